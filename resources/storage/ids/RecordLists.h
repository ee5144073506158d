// Ids of the record lists' dialogs: the record choice dialog, the records dialogs and the
// index pickers, the column editors (resources/storage/RecordLists.rc).
#pragma once

#define IDC_RECORD_LIST_HELP 57670

// ---- Select Record --------------------------------------------------------------------------------
#define IDD_SELECT_RECORD 649
#define IDC_SELECT_RECORD_MESSAGE 40035
#define IDC_SELECT_RECORD_LIST 40065

// ---- Records dialogs and index pickers -----------------------------------------------------------
#define IDD_SEND_EMAIL_PICKER 651
#define IDD_VISIT_WEBSITE_PICKER 681
#define IDC_INDEX_PICKER_LIST 40041
#define IDC_INDEX_PICKER_PROMPT 40042
#define IDC_ENTS_DLG_ADD 40044
#define IDC_ENTS_DLG_DUPLICATE 40045
#define IDC_ENTS_DLG_DELETE 40046
#define IDC_ENTS_DLG_LIST 40047
#define IDC_ENTS_DLG_UPDATE 40048

// ---- Column editors ----------------------------------------------------------------------------------
#define IDD_INDEX_COLUMNS 439
#define IDD_ANIMAL_POPUP_COLUMNS 484
#define IDD_CONTACT_POPUP_COLUMNS 505
#define IDD_DEFAULT_INDEX_COLUMNS 512
#define IDD_SEARCH_RESULTS_COLUMNS 644
#define IDD_CUSTOMISE_COLUMN 460
#define IDC_COLS_AVAILABLE 39817
#define IDC_COLS_ADD 39820
#define IDC_COLS_DOWN 39825
#define IDC_COLS_DISPLAYED 39826
#define IDC_COLS_REMOVE 39827
#define IDC_COLS_UP 39828
#define IDC_COLS_CHANGE 40036
#define IDC_COLS_COMMON_ONLY 40529
#define IDC_COLS_RESET 40566
#define IDC_COLS_CLEAR 40567
#define IDC_COLS_CAPTION 40593
#define IDC_COLUMN_TITLE 40037
#define IDC_COLUMN_LABEL 40038
#define IDC_COLUMN_OUTPUT 40040
