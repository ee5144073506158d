// The dialogs of the XML exchange file: its export, its import and the import's options.
#pragma once

#define IDD_EXPORT_OPSX 5610
#define IDD_IMPORT_OPSX 5611
#define IDD_IMPORT_OPSX_OPTIONS 5612

// Export To Lineovo.
#define IDC_OPSX_EXPORT_SCOPE 40066  // the scope combo of every multiple-record dialog
#define IDC_OPSX_EXPORT_FILE_NAME 45610
#define IDC_OPSX_EXPORT_BROWSE 45611  // made after the file name box
#define IDC_OPSX_EXPORT_CONTACTS 45612
#define IDC_OPSX_EXPORT_USER_FIELDS 45613
#define IDC_OPSX_EXPORT_DESCRIPTION 45614
#define IDC_OPSX_EXPORT_HELP 57670  // ID_HELP: the dialog's help

// Import From Lineovo.
#define IDC_OPSX_IMPORT_FILE_NAME 45620
#define IDC_OPSX_IMPORT_BROWSE 45621  // made after the file name box
#define IDC_OPSX_IMPORT_AUTOMATIC 45622
#define IDC_OPSX_IMPORT_MANUAL 45623
#define IDC_OPSX_IMPORT_OPTIONS 45624
#define IDC_OPSX_IMPORT_HELP 57670  // ID_HELP: the dialog's help

// Import From Lineovo Options.
#define IDC_OPSX_OPTIONS_CONTACTS 45630
#define IDC_OPSX_OPTIONS_COUNTRY_IN_ADDRESS 45631
#define IDC_OPSX_OPTIONS_DEFAULT_COUNTRY 45632
#define IDC_OPSX_OPTIONS_PROMPT_AMBIGUITIES 45633
#define IDC_OPSX_OPTIONS_TAG_INSERTED 45634
#define IDC_OPSX_OPTIONS_TAG_UPDATED 45635
#define IDC_OPSX_OPTIONS_REMOVE_ACCENTS 45636
#define IDC_OPSX_OPTIONS_AUTO_ADD_TITLES 45637
#define IDC_OPSX_OPTIONS_HELP 57670  // ID_HELP: the dialog's help
