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
