// Ids of the record pages shared by many record sheets, the record selection dialog and the
// user field names page (resources/storage/RecordDialogs.rc).
#pragma once

// ---- Pages and their captions ----------------------------------------------------------------
#define IDD_ENT_ADMIN_PAGE 770
#define IDD_ENT_NOTES_PAGE 771
#define IDD_ENT_USER_FIELDS_PAGE 772
#define IDS_ENT_ADMIN_PAGE 7701
#define IDS_ENT_NOTES_PAGE 7702
#define IDS_ENT_USER_FIELDS_PAGE 7703

// Admin page: the "Auto" check boxes, the stamps, source, history and the ten linked-record
// counts (each edit after its static label).
#define IDC_ENT_CREATED_AUTO 39380
#define IDC_ENT_UPDATED_AUTO 39381
#define IDC_ENT_CREATED_DATE 39382
#define IDC_ENT_UPDATED_DATE 39383
#define IDC_ENT_HISTORY 39384
#define IDC_ENT_SOURCE 39385
#define IDC_ENT_LINK_COUNT_FIRST 39386
#define IDC_ENT_LINK_COUNT_LAST 39395
#define IDC_ENT_CREATED_TIME 39396
#define IDC_ENT_UPDATED_TIME 39397
#define IDC_ENT_CREATED_CALENDAR 39424
#define IDC_ENT_UPDATED_CALENDAR 39425

// Notes page.
#define IDC_ENT_NOTES 39398

// User Fields page: five of each kind, in field order.
#define IDC_ENT_USER_CURRENCY_FIRST 39399
#define IDC_ENT_USER_DATE_FIRST 39404
#define IDC_ENT_USER_FLAG_FIRST 39409
#define IDC_ENT_USER_COUNT_FIRST 39414
#define IDC_ENT_USER_TEXT_FIRST 39419
#define IDC_ENT_RENAME_FIELDS 40637
#define IDC_ENT_USER_DATE_CALENDAR_FIRST 39426
#define IDC_ENT_USER_CURRENCY_BUTTON_FIRST 39431
#define IDC_ENT_USER_COUNT_SPIN_FIRST 39436

// ---- Record selection dialog -----------------------------------------------------------------
#define IDD_SELECT_REF 648
#define IDC_SELECT_REF_LABEL 40063
#define IDC_SELECT_REF 40064
#define IDC_SELECT_REF_CLEAR 40067
#define IDC_SELECT_REF_DETAILS 40068
#define IDC_SELECT_REF_NEW 40069

// ---- User defined field names page -----------------------------------------------------------
#define IDD_USER_FIELD_NAMES_PAGE 679
#define IDC_UFN_HEADING_FIELD 40610
#define IDC_UFN_HEADING_NAME 40611
#define IDC_UFN_HEADING_COLUMN 40612
#define IDC_UFN_HEADING_CODE 40613
// Row r (0 to 4) has its label, name edit, column label edit and code at FIRST + 4 r + 0..3.
#define IDC_UFN_ROW_FIRST 40614
#define IDC_UFN_EXPLANATION 40634
#define IDS_UFN_TEXT_FIELDS 7704
#define IDS_UFN_DATE_FIELDS 7705
#define IDS_UFN_FLAG_FIELDS 7706
#define IDS_UFN_CURRENCY_FIELDS 7707
#define IDS_UFN_COUNT_FIELDS 7708
