// Ids of the sort order and match condition editors (resources/registers/EntCriteriaEditors.rc),
// as dialogs and as pages of a search's results sheet. The two lists, Add, Remove, Up and Down
// are the list pair's (ui/MyListBoxPair.h).
#pragma once

#define IDD_ENT_COMPARE 440
#define IDD_ENT_MATCH 447
#define IDD_ENT_COMPARE_PAGE 645
#define IDD_ENT_MATCH_PAGE 646

#define IDC_CRITERIA_LEFT 39817
#define IDC_CRITERIA_ADD 39820
#define IDC_CRITERIA_DOWN 39825
#define IDC_CRITERIA_RIGHT 39826
#define IDC_CRITERIA_REMOVE 39827
#define IDC_CRITERIA_UP 39828
#define IDC_CRITERIA_COMMON_ONLY 40529
#define IDC_COMPARE_CHANGE 39375
#define IDC_COMPARE_DEFAULTS 40568
#define IDC_COMPARE_CLEAR 40569
#define IDC_MATCH_CHANGE 39376
#define IDC_MATCH_RESTRICTIVE 39377
#define IDC_MATCH_RELAXED 40886

// The fields the simple search looks in: fields of the register and fields of linked records.
#define IDD_SIMPLE_SEARCH_FIELDS 632
