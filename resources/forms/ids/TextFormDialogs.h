// Ids of the text forms' dialogs (resources/forms/TextFormDialogs.rc) and of the text form
// view's own command.
#pragma once

#define IDD_TEXT_FORM_PROPERTIES 541
#define IDD_TEXT_FORM_WIZARD 542
#define IDD_TEXT_FORM_PRINT 543
// The wizard page of text templates whose wizard is a sheet: the same controls as 542.
#define IDD_TEXT_FORM_TEMPLATE_PAGE 544

#define IDC_TEXT_FORM_TITLE 39480
#define IDC_TEXT_FORM_TEXT 39481
#define IDC_TEXT_FORM_MAX_LINE 39482
#define IDC_TEXT_FORM_MAX_LINE_SPIN 39483
#define IDC_TEXT_FORM_TIP 39484

// The text form print dialog's printer/paper controls.
#define IDC_TEXT_FORM_PRINT_PAPER_BIN 40177
#define IDC_TEXT_FORM_PRINT_PAPER_SIZE 40178
#define IDC_TEXT_FORM_PRINT_PAPER_TYPE 40179
#define IDC_TEXT_FORM_PRINT_PRINTER 40180
#define IDC_TEXT_FORM_PRINT_CONFIG_EDIT 40181
#define IDC_TEXT_FORM_PRINT_CONFIG 40182
#define IDC_TEXT_FORM_PRINT_PAGE_NUMBERS 40016
#define IDC_TEXT_FORM_PRINT_DATE_TIME 40017

// The text form window inside its view.
#define IDC_TEXT_FORM_WINDOW 40185
// Form/Copy To Clipboard of the text form view.
#define ID_TEXT_FORM_COPY 33153

// The form print dialog base's controls.
#define IDC_FORM_PRINT_COPIES 40015
#define IDC_FORM_PRINT_NAME 39471
