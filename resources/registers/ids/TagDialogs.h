// Ids of the tag dialogs (resources/registers/TagDialogs.rc): the tag definitions and the
// tag selections (match pattern, active tags, system tags to clear).
#pragma once

#define IDD_REG_TAG_DEFS 633
#define IDD_REG_TAG_PATTERN 634
#define IDD_REG_TAG_ACTIVE 635
#define IDD_REG_TAG_IMPORT_PATTERN 577
#define IDD_REG_TAG_CLEAR_SYSTEM 728
#define IDD_REG_TAG_CLEAR_SYSTEM_INDEX 729

// Per tag row k (0 to 11) of the definitions: the label edit, the colour button and the shape
// combo at these bases + 3k; the colour field before each colour button at its own base + k.
#define IDC_REG_TAG_LABEL 40458
#define IDC_REG_TAG_COLOUR_BUTTON 40459
#define IDC_REG_TAG_SHAPE 40460
#define IDC_REG_TAG_COLOUR 40520

// The selections: a check box per tag (tags 1 to 12), the restrictive and relaxed radios and
// the prompt of the import's pattern.
#define IDC_REG_TAG_CHECK 40494
#define IDC_REG_TAG_RESTRICTIVE 40506
#define IDC_REG_TAG_PROMPT 40507
#define IDC_REG_TAG_RELAXED 40508
