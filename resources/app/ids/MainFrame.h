// Ids of the main frame and its standard texts (resources/app/MainFrame.rc).
#pragma once

// The main frame's menu, accelerators and title, and the document template's strings.
#define IDR_MAINFRAME 103

// The frame's idle message and the status bar's indicators (the class library's numbers).
#define AFX_IDS_IDLEMESSAGE 0xE001
#define ID_INDICATOR_CAPS 0xE700
#define ID_INDICATOR_NUM 0xE701
#define ID_INDICATOR_SCRL 0xE702

// Prompts of the standard commands: status bar text, then after "\n" the tool tip.
#define ID_FILE_NEW 0xE100
#define ID_FILE_OPEN 0xE101
#define ID_FILE_CLOSE 0xE102
#define ID_FILE_SAVE 0xE103
#define ID_FILE_SAVE_AS 0xE104
#define ID_FILE_MRU_FILE1 0xE110
#define ID_APP_ABOUT 0xE140
#define ID_APP_EXIT 0xE141
#define ID_VIEW_TOOLBAR 0xE800
#define ID_VIEW_STATUS_BAR 0xE801

// Where the main frame puts the configuration data's import and reset submenus, the record
// kinds' text imports and their Go to entries (items that only mark the place).
#define ID_CONFIG_DATA_IMPORT_PLACE 33301
#define ID_CONFIG_DATA_RESET_PLACE 33302
#define ID_PVDOC_IMPORT_TEXT_PLACE 33303
#define ID_PVDOC_GOTO_PLACE 33304

// The main frame's own commands: the next queued message, and the status bar's clock pane
// (its string is the pane's widest text).
#define ID_SHOW_DEFERRED_MESSAGE 33142
#define ID_INDICATOR_CLOCK 33193
// The small tool bar (the large one is the frame's standard bar, ID_VIEW_TOOLBAR).
#define ID_SMALL_TOOLBAR 90
// The tool bars' own commands: customising each bar.
#define ID_CUSTOMISE_LARGE_TOOLBAR 33126
#define ID_CUSTOMISE_SMALL_TOOLBAR 33127
// The debug menu's test command (the menu shows while the "Config" value "EnableDebugMenu" is
// set).
#define ID_DEBUG_TEST 33276
