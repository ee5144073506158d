// Ids of the toolkit's windows and their dialogs (resources/toolkit/ToolkitWindows.rc and the
// scripts beside it): control metrics, question dialogs, list dialogs, popups, run-time
// dialogs and the errors-and-warnings list.
#pragma once

// ---- The hidden dialog that measures the standard controls ---------------------------------
#define IDD_DISCOVER_CONTROL_METRICS 515
#define IDC_METRICS_CHECK1 39175
#define IDC_METRICS_CHECK2 39176
#define IDC_METRICS_COMBO 39177
#define IDC_METRICS_DROPLIST 39178
#define IDC_METRICS_EDIT 39179
#define IDC_METRICS_LABEL 39180
#define IDC_METRICS_GROUP 39181
#define IDC_METRICS_TAB 39182

// ---- Question dialogs --------------------------------------------------------------------
// Options to tick: the prompt above the boxes (with and without Help), or below them.
#define IDD_CHECK_SEL 700
#define IDD_CHECK_SEL_NO_HELP 701
#define IDD_CHECK_SEL_PROMPT_BELOW 702
#define IDC_CHECK_SEL_PROMPT 39110
// Option i (from 0) has the id IDC_CHECK_SEL_FIRST + i; the template holds the first two.
#define IDC_CHECK_SEL_FIRST 40530
#define IDC_CHECK_SEL_SECOND 40531
#define IDC_CHECK_SEL_LAST 40561
// One answer of several: the first radio button of the caller's template and the message.
#define IDC_RADIO_QUESTION_FIRST 40029
#define IDC_RADIO_QUESTION_MESSAGE 40030
// The Help button of the toolkit's dialogs.
#define IDC_DIALOG_HELP 57670

// ---- The string-array editor -------------------------------------------------------------
// A sorted list with Delete All, and an ordered list with move buttons.
#define IDD_STRING_ARRAY_EDIT 703
#define IDD_STRING_ARRAY_EDIT_ORDERED 704
#define IDC_STRING_ARRAY_ADD 40087
#define IDC_STRING_ARRAY_DELETE 40088
#define IDC_STRING_ARRAY_DELETE_ALL 40089
#define IDC_STRING_ARRAY_DOWN 40090
#define IDC_STRING_ARRAY_LIST 40091
#define IDC_STRING_ARRAY_UPDATE 40092
#define IDC_STRING_ARRAY_UP 40093

// ---- List, multiple-selection and two-measurement dialogs --------------------------------
#define IDD_LIST 600
#define IDC_LIST_LIST 39849
#define IDC_LIST_PROMPT 39850
#define IDD_MULTI_SEL_STRING 601
#define IDD_SELECT_IMPORT_CONFIGURATION 568
#define IDC_SELECT_IMPORT_CANCEL_ALL 91
#define IDC_MULTI_SEL_LIST 39905
#define IDC_MULTI_SEL_PROMPT 39906
#define IDC_MULTI_SEL_SELECT_ALL 39907
#define IDD_XY_MEASUREMENT 682
#define IDC_XY_PROMPT 40237
#define IDC_XY_X_EDIT 40238
#define IDC_XY_X_LABEL 40239
#define IDC_XY_Y_EDIT 40240
#define IDC_XY_Y_LABEL 40241

// ---- Amounts and times of day ------------------------------------------------------------
#define IDD_CURRENCY 426
#define IDC_CURRENCY_PROMPT 39156
#define IDC_CURRENCY_EDIT 39157
#define IDC_CURRENCY_CALCULATOR 39158
#define IDD_TIME_OF_DAY 478
#define IDC_TIME_OF_DAY_EDIT 40223
#define IDC_TIME_OF_DAY_PROMPT 40224

// ---- The background highlight dialog -------------------------------------------------------
#define IDD_BACKGROUND_HIGHLIGHT 705
#define IDC_HIGHLIGHT_HATCH 40510
#define IDC_HIGHLIGHT_LINE_COLOUR 40511
#define IDC_HIGHLIGHT_PREVIEW 40512
#define IDC_HIGHLIGHT_FILL_COLOUR 40513
#define IDC_HIGHLIGHT_FILL_COLOUR_BUTTON 40514
#define IDC_HIGHLIGHT_LINE_COLOUR_BUTTON 40515

// ---- Dialogs built at run time -----------------------------------------------------------
// The prototype dialog: one control of each kind that run-time items copy.
#define IDD_DYN_DATA 438
// The pages of a run-time sheet, one template each (they are alike).
#define IDD_DYN_DATA_PAGE_FIRST 428
#define IDD_DYN_DATA_PAGE_LAST 437
#define IDC_DYN_CHECK 39355
#define IDC_DYN_CHECK3 39356
#define IDC_DYN_COMBO_INDEX_SORTED 39359
#define IDC_DYN_COMBO_INDEX 39360
#define IDC_DYN_COMBO_SORTED 39357
#define IDC_DYN_COMBO 39358
#define IDC_DYN_CALCULATOR 39361
#define IDC_DYN_CALENDAR 39362
#define IDC_DYN_EDIT 39363
#define IDC_DYN_MULTI_EDIT 39364
#define IDC_DYN_GROUP 39365
#define IDC_DYN_RADIO 39366
#define IDC_DYN_SPIN 39367
#define IDC_DYN_LABEL 39368
#define IDC_DYN_LINK_BUTTON 39369
#define IDC_DYN_LINK_BUTTON_NARROW 39370
#define IDC_DYN_LINK_BUTTON_WIDE 39371
#define IDC_DYN_LINK 39372
#define IDC_DYN_LINK_NARROW 39373
#define IDC_DYN_LINK_WIDE 39374
#define IDC_DYN_PUSH 39353
#define IDC_DYN_PUSH_OWNER_DRAWN 39354
// The controls made for the items are numbered from here, in the order they are made.
#define IDC_DYN_FIRST_ITEM_CONTROL 39352
// Menu commands that reach a run-time dialog or page.
#define ID_DYN_MENU_FIRST 39252
#define ID_DYN_MENU_LAST 39351

// ---- The errors-and-warnings list ----------------------------------------------------------
#define IDD_ERRORS 442
#define IDD_ERRORS_TALL 443
#define IDD_ERRORS_QUESTION 444
#define IDD_ERRORS_QUESTION_TALL 445
#define IDC_ERRORS_COPY 39424
#define IDC_ERRORS_LIST 39425
#define IDC_ERRORS_NO 39426
#define IDC_ERRORS_PRINT 39427
#define IDC_ERRORS_SUMMARY 39428
#define IDC_ERRORS_YES 39429
