// The dialogs of tagging ancestors and descendants (resources/animal/TagRelativesDialogs.rc).
#pragma once

#define IDD_TAG_ANCESTORS 992
#define IDD_TAG_DESCENDANTS 993

#define IDC_TAG_RELATIVES_SELECTION 41695  // first of the group: every record located
#define IDC_TAG_RELATIVES_GENERATIONS 41696
#define IDC_TAG_RELATIVES_WHICH 41697
#define IDC_TAG_RELATIVES_HOW_MANY 41698
#define IDC_TAG_RELATIVES_SHARED_BY_ALL 41699
#define IDC_TAG_RELATIVES_SHARED_BY_TWO 41700
#define IDC_TAG_RELATIVES_ALL_ANCESTORS 41701  // first of the group
#define IDC_TAG_RELATIVES_COMMON_ONLY 41702
// Found by the code through their own ids only.
#define IDC_TAG_RELATIVES_SPIN 41703
#define IDC_TAG_RELATIVES_WHICH_TAGGED 41704
