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
