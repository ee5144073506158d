// The dialogs of the import from another database of this program.
#pragma once

#define IDD_IMPORT_PV 5614
#define IDD_IMPORT_PV_OPTIONS 5615

// Import ~AppName~ Database.
#define IDC_PV_IMPORT_FILE_NAME 45640
#define IDC_PV_IMPORT_BROWSE 45641  // made after the file name box
// The record kinds' check boxes: the first's place is the model of the others, which are made
// beside it, three to a column (the kind's place: SRecordKindPlaces::nImportChoice).
#define IDC_PV_IMPORT_KIND_FIRST 45700
#define IDC_PV_IMPORT_KIND_LAST 45731
#define IDC_PV_IMPORT_AUTOMATIC 45651
#define IDC_PV_IMPORT_MANUAL 45652
#define IDC_PV_IMPORT_OPTIONS 45653
#define IDC_PV_IMPORT_HELP 57670  // ID_HELP: the dialog's help

// Import ~AppName~ Database Options.
#define IDC_PV_OPTIONS_TAGGED_ONLY 45660
#define IDC_PV_OPTIONS_AUTO_ADD_TITLES 45661
#define IDC_PV_OPTIONS_PROMPT_AMBIGUITIES 45662
#define IDC_PV_OPTIONS_TAG_INSERTED 45663
#define IDC_PV_OPTIONS_TAG_UPDATED 45664
#define IDC_PV_OPTIONS_REMOVE_ACCENTS 45665
#define IDC_PV_OPTIONS_HELP 57670  // ID_HELP: the dialog's help
