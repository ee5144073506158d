// The dialogs of the GEDCOM import.
#pragma once

#define IDD_IMPORT_GEDCOM 561
#define IDD_IMPORT_GEDCOM_OPTIONS 5618  // the common import options (TextExchangeDialogs.h ids)

// Import GEDCOM.
#define IDC_GEDCOM_FILE_NAME 40540
#define IDC_GEDCOM_BROWSE 40541  // made after the file name box
#define IDC_GEDCOM_AVAILABLE 40542
#define IDC_GEDCOM_COMMON_ONLY 40543
#define IDC_GEDCOM_ADD 40544
#define IDC_GEDCOM_REMOVE 40545
#define IDC_GEDCOM_UP 40546
#define IDC_GEDCOM_DOWN 40547
#define IDC_GEDCOM_CURRENT 40548
#define IDC_GEDCOM_EDIT 40549
#define IDC_GEDCOM_TITLES 40550
#define IDC_GEDCOM_AUTOMATIC 40551
#define IDC_GEDCOM_MANUAL 40552
#define IDC_GEDCOM_OPTIONS 40553
#define IDC_GEDCOM_HELP 57670  // ID_HELP: the dialog's help

// Import GEDCOM Options: the controls of the common import options.
#define IDC_GEDCOM_OPTIONS_HELP 57670  // ID_HELP: the dialog's help
