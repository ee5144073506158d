// Ids of "Import Text Pedigree" and "Verify Pedigree". The source controls are the text
// import's (TextExchangeDialogs.h).
#pragma once

#include "TextExchangeDialogs.h"

#define IDD_IMPORT_TEXT_PEDIGREE 5616
#define IDD_VERIFY_TEXT_PEDIGREE 5617

#define IDC_TEXTPED_AUTOMATIC 41467
#define IDC_TEXTPED_DATE_FORMAT 41468
#define IDC_TEXTPED_IGNORE 41469
#define IDC_TEXTPED_FORMAT 41470
#define IDC_TEXTPED_FORMAT_EDIT 41471
#define IDC_TEXTPED_FORMATS 41472
#define IDC_TEXTPED_GENERATIONS 41473
#define IDC_TEXTPED_SPECIFIC 41474
#define IDC_TEXTPED_GENERATIONS_SPIN 41479

#define IDC_TEXTPED_VERIFY_TEXT 39904
