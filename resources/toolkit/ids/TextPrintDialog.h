// Ids of the text dialog (resources/toolkit/TextPrintDialog.rc): a generated text shown for
// copying and printing.
#pragma once

#define IDD_TEXT_PRINT 136
#define IDC_TEXT_PRINT_COPY 40187
#define IDC_TEXT_PRINT_HEADING 40188
#define IDC_TEXT_PRINT_TEXT 40189
#define IDC_TEXT_PRINT_PRINT 40191
