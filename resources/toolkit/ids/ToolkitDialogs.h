// Ids of the toolkit's own dialogs and their controls (resources/toolkit/ToolkitDialogs.rc).
#pragma once

#define IDD_DATE 427
#define IDD_GET_TEXT_MULTILINE 449
#define IDD_GET_TEXT 451
#define IDD_GET_PERCENTAGE 452
#define IDD_MULTILINE_TEXT_EDIT 39530

#define IDC_GET_TEXT_PROMPT 39519
#define IDC_GET_TEXT_EDIT 39520
#define IDC_MULTILINE_TEXT_EDIT 39521
#define IDC_DATE_PROMPT 39522
#define IDC_DATE_EDIT 39523
#define IDC_DATE_CALENDAR 39524
