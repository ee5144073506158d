// Ids of the text dialogs (resources/toolkit/TextPrintDialog.rc): a generated text shown for
// copying and printing, informing (OK or Close) or asking (Yes and No), normal or wide, with
// or without Help.
#pragma once

#define IDD_TEXT_PRINT 136  // informs, with Help
#define IDD_TEXT_PRINT_WIDE 137
#define IDD_TEXT_ASK_HELP 138
#define IDD_TEXT_ASK_WIDE_HELP 139
#define IDD_TEXT_INFORM 473
#define IDD_TEXT_INFORM_WIDE 474
#define IDD_TEXT_ASK 475
#define IDD_TEXT_ASK_WIDE 476
#define IDC_TEXT_PRINT_COPY 40187
#define IDC_TEXT_PRINT_HEADING 40188
#define IDC_TEXT_PRINT_TEXT 40189
#define IDC_TEXT_PRINT_NO 40190
#define IDC_TEXT_PRINT_PRINT 40191
#define IDC_TEXT_PRINT_YES 40192
