// Ids of the record search dialogs (resources/registers/SearchDialogs.rc): the simple word
// search and the text field settings.
#pragma once

#define IDD_REG_SIMPLE_SEARCH 631
#define IDC_SIMPLE_SEARCH_WORDS 40603
#define IDC_SIMPLE_SEARCH_NOTE 40604
#define IDC_SIMPLE_SEARCH_CONFIGURE 40605

// 703 is the toolkit's string list editor.
#define IDD_TEXT_FIELD_SETTINGS 708
#define IDC_TFS_FIELD 40520
#define IDC_TFS_DUP_DETECT 40521
#define IDC_TFS_TEXT 40522
#define IDC_TFS_ON_UPDATE 40523
#define IDC_TFS_ON_IMPORT 40524
#define IDC_TFS_ON_INSERT 40525
#define IDC_TFS_NEXT_NUMBER 40526
#define IDC_TFS_PADDING 40527
#define IDC_TFS_USE_SEQ 40528
#define IDC_TFS_COMMON_ONLY 40572
#define IDC_TFS_INITIAL_VALUE 39912
#define IDC_TFS_NEXT_NUMBER_SPIN 40576
#define IDC_TFS_PADDING_SPIN 40577

// "Advanced Find": the match condition editor's controls (ids/EntCriteriaEditors.h) and
// where the search starts.
#define IDD_POWER_FIND 615
#define IDC_POWER_FIND_START_AT_TOP 39942
// What Advanced Find is for, set by its caller.
#define IDC_POWER_FIND_NOTE 39943
