// Ids of the criteria dialogs (resources/storage/CriteriaDialogs.rc): the sort direction of one
// field, the Find dialog, and the controls the Find + Replace dialog of a register shares
// with them (its template is with the register's bulk changes).
#pragma once

#define IDD_FIELD_COMPARE 446
#define IDC_FIELD_COMPARE_PROMPT 39452
#define IDC_FIELD_COMPARE_DESCENDING 39451
#define IDC_FIELD_COMPARE_ASCENDING 39450

#define IDD_QUICK_FIND 626
#define IDC_MATCH_FIELD 39455
#define IDC_MATCH_AREA 40023
#define IDC_MATCH_START_AT_TOP 40024
#define IDC_MATCH_COMMON_ONLY 40571

#define IDD_QUICK_REPLACE 627
#define IDC_REPLACE_FIELD 39462
#define IDC_REPLACE_AREA 39461
#define IDC_REPLACE_COMMON_ONLY 40575

// The condition on a link: the linked record's field and that field's own condition.
#define IDD_REF_MATCH 629
#define IDC_REF_MATCH_FIELD_LABEL 40887
#define IDC_REF_MATCH_FIELD 40032

// The sort direction of a link, and the linked record's field to sort on.
#define IDD_REF_COMPARE 628
#define IDC_REF_COMPARE_FIELD_LABEL 40888
#define IDC_REF_COMPARE_FIELD 40031

// Find and replace on a link: the record to find and the record to put in its place, each
// chosen from a record list of the linked register.
#define IDD_REF_REPLACE 630
#define IDC_REF_REPLACE_FIND_LIST 40033
#define IDC_REF_REPLACE_REPLACEMENT_LIST 40034
