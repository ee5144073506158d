// Ids of the Hutch Card template's "Details" wizard page.
#pragma once

#define IDD_CAGE_CARD_TEMPLATE_DETAILS 496
#define IDC_CAGE_CARD_DETAILS_LABEL 40242
#define IDC_CAGE_CARD_DETAILS_TEXT 39100
// The "Change" button follows the description.
#define IDC_CAGE_CARD_DETAILS_CHANGE 39102
#define IDC_CAGE_CARD_RESET 39101
