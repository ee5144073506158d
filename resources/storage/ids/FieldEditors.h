// Ids of the value kinds' dialogs: the condition and replace editors, the "Edit Field" dialogs,
// the import column dialogs and the text field format dialog (resources/storage/FieldEditors.rc).
#pragma once

// ---- Shared by the condition editors: the host dialog's own controls -------------------------
#define IDC_FIELD_MATCH_PROMPT 39454
#define IDC_FIELD_MATCH_GROUP 39456
// The three choices are consecutive, 39457 to 39459, so they can be handled as one range. 39455,
// just below the group, belongs to the Find dialog's field (IDC_MATCH_FIELD) and is not free.
#define IDC_FIELD_MATCH_ANY 39457
#define IDC_FIELD_MATCH_NOTSET 39458
#define IDC_FIELD_MATCH_SPECIFIC 39459
// ... and of the replace editors.
#define IDC_FIELD_FIND_ANY 39464
// The replace editors have their own "find" ids instead of reusing the match ones: any, not set
// and specific are 39464 to 39466 here, against 39457 to 39459 above. The two replacement choices
// follow at 39467 and 39468.
#define IDC_FIELD_FIND_NOTSET 39465
#define IDC_FIELD_FIND_SPECIFIC 39466
#define IDC_FIELD_REPLACE_VALUE 39467
#define IDC_FIELD_REPLACE_NOTHING 39468
// Starts a second run of numbers, 40700 to 40717, which goes on through the spins, calendars and
// buttons of the sections below and ends with the import labels.
#define IDC_FIELD_REPLACE_PROMPT 40700

// ---- Flags ---------------------------------------------------------------------------------------
#define IDD_BOOL_FIELD 487
// A match dialog edits one condition, while a replace dialog holds a condition and a new value.
// That is why the value ids below come in match, find and replacement variants.
#define IDD_BOOL_MATCH 488
#define IDD_BOOL_REPLACE 489
#define IDC_BOOL_MATCH_VALUE 39068
#define IDC_BOOL_FIND_VALUE 39069
#define IDC_BOOL_REPLACEMENT 39070
#define IDC_BOOL_FIELD_VALUE 39071

// ---- Whole numbers -----------------------------------------------------------------------------
#define IDD_INT_FIELD 453
#define IDD_INT_MATCH 589
#define IDD_INT_REPLACE 590
// An operator id names only the first button of its group; the other five are counted from
// IDC_OPERATOR_MORE_FIRST.
#define IDC_INT_MATCH_OPERATOR 39798
#define IDC_INT_MATCH_VALUE 39799
#define IDC_INT_FIND_OPERATOR 39800
#define IDC_INT_FIND_VALUE 39801
#define IDC_INT_REPLACEMENT 39802
#define IDC_INT_FIELD_VALUE 39803
// One spin for each of the four number edits above, in a different order from theirs: the field's
// spin comes first here, but its edit comes last.
#define IDC_INT_FIELD_SPIN 40701
#define IDC_INT_MATCH_SPIN 40702
#define IDC_INT_FIND_SPIN 40703
#define IDC_INT_REPLACEMENT_SPIN 40704

// ---- Texts ------------------------------------------------------------------------------------------
#define IDD_TEXT_MATCH 664
#define IDD_TEXT_REPLACE 665
#define IDD_TEXT_FIELD_MULTILINE 666
#define IDD_TEXT_FIELD 667
#define IDC_TEXT_MATCH_KIND 40161
#define IDC_TEXT_MATCH_PATTERN 40162
#define IDC_TEXT_MATCH_IGNORE_CASE 40433
// The find kinds are not one unbroken range: IDC_TEXT_FIND_IGNORE_CASE, 40165, lies between
// "contains" (40164) and "left" (40166). A call that treats 40163 to 40167 as one radio group
// would also take in that control.
#define IDC_TEXT_FIND_KIND 40163
#define IDC_TEXT_FIND_KIND_CONTAINS 40164
#define IDC_TEXT_FIND_IGNORE_CASE 40165
#define IDC_TEXT_FIND_KIND_LEFT 40166
#define IDC_TEXT_FIND_KIND_RIGHT 40167
#define IDC_TEXT_FIND_TEXT 40168
#define IDC_TEXT_ALL_OCCURRENCES 40169
#define IDC_TEXT_OVERWRITE 40170
#define IDC_TEXT_NEW_VALUE 40171
#define IDC_TEXT_REPLACE_PART 40172
#define IDC_TEXT_REPLACEMENT 40173
#define IDC_TEXT_FIELD_VALUE 40174

// ---- Dates --------------------------------------------------------------------------------------------
#define IDD_DATE_MATCH 509
// Dates, amounts and times have only match and replace templates here; flags, whole numbers and
// texts also have one for editing a field.
#define IDD_DATE_REPLACE 510
#define IDC_DATE_MATCH_VALUE 39162
#define IDC_DATE_MATCH_OPERATOR 39163
#define IDC_DATE_FIND_VALUE 39164
#define IDC_DATE_FIND_OPERATOR 39165
#define IDC_DATE_REPLACEMENT 39166
#define IDC_DATE_MATCH_CALENDAR 40705
#define IDC_DATE_FIND_CALENDAR 40706
#define IDC_DATE_REPLACEMENT_CALENDAR 40707

// ---- Amounts ----------------------------------------------------------------------------------------
#define IDD_CURRENCY_MATCH 506
#define IDD_CURRENCY_REPLACE 507
#define IDC_CURRENCY_MATCH_VALUE 39152
#define IDC_CURRENCY_MATCH_OPERATOR 39153
#define IDC_CURRENCY_FIND_VALUE 39154
#define IDC_CURRENCY_FIND_OPERATOR 39155
#define IDC_CURRENCY_REPLACEMENT 39156
#define IDC_CURRENCY_MATCH_BUTTON 40708
#define IDC_CURRENCY_FIND_BUTTON 40709
#define IDC_CURRENCY_REPLACEMENT_BUTTON 40710

// ---- Times of day -------------------------------------------------------------------------------
#define IDD_TIME_MATCH 675
#define IDD_TIME_REPLACE 676
#define IDC_TIME_MATCH_OPERATOR 40218
// The order of operator and value differs between the two halves: the match operator (40218)
// precedes its value, but the find operator (40221) follows its value. Use the names, not offsets
// from a neighbour.
#define IDC_TIME_MATCH_VALUE 40219
#define IDC_TIME_FIND_VALUE 40220
#define IDC_TIME_FIND_OPERATOR 40221
#define IDC_TIME_REPLACEMENT 40222

// The second to sixth operator buttons of each operator group: FIRST + 6 g + i (i 0 to 4).
#define IDC_OPERATOR_MORE_FIRST 40720

// ---- Import columns -------------------------------------------------------------------------------
#define IDD_IMPORT_ITEM 570
#define IDD_IMPORT_ITEM_BOOL 572
#define IDD_IMPORT_ITEM_DATE 573
#define IDD_IMPORT_ITEM_TEXT 574
// Each edit is followed directly by its spin: 40711 and 40712 for the column, 40713 and 40714 for
// the width. With the three word labels the run ends at 40717, just short of the operator buttons
// that start at 40720; for operator group 1 those are 40726 to 40730.
#define IDC_IMPORT_COLUMN 40711
#define IDC_IMPORT_COLUMN_SPIN 40712
#define IDC_IMPORT_WIDTH 40713
#define IDC_IMPORT_WIDTH_SPIN 40714
#define IDC_IMPORT_FALSE_WORDS 39737
#define IDC_IMPORT_TRUE_WORDS 39738
#define IDC_IMPORT_NOTSET_WORDS 39739
#define IDC_IMPORT_FALSE_LABEL 40715
#define IDC_IMPORT_TRUE_LABEL 40716
#define IDC_IMPORT_NOTSET_LABEL 40717
#define IDC_IMPORT_DATE_FORMAT 39740
#define IDC_IMPORT_CASE 39744
#define IDC_IMPORT_LOOKUP 39745
#define IDC_IMPORT_LOOKUP_BROWSE 39746
#define IDC_IMPORT_LOOKUP_LABEL 39747
#define IDC_IMPORT_SPLIT_LABEL 39748
#define IDC_IMPORT_SPLIT 39751
#define IDC_IMPORT_EXTERNAL_KEY 40565

// ---- Text field formats ----------------------------------------------------------------------------
#define IDD_TEXT_MASK_ADDRESS 661
#define IDD_TEXT_MASK_PEDIGREE 662
#define IDD_TEXT_MASK_PHONE 663
#define IDC_TEXT_MASK_DEFINITION 40160

// The same number as IDC_LOOKUP_HELP, the framework's help command. It must keep this value for
// the button to raise that command, so it cannot be renumbered like the control ids above.
#define ID_HELP_BUTTON 57670
