// Ids of the shell's dialogs and their controls (resources/app/*.rc).
#pragma once

// The program's icon (the information windows name it).
#define IDR_PROGRAM_ICON 103

// Tutorials.
#define IDD_TUTORIALS 678
#define IDC_TUTORIAL_LIST 40644
#define IDC_TUTORIAL_ONLINE 40645
#define IDC_TUTORIAL_DISPLAY1 40646
#define IDC_TUTORIAL_DISPLAY2 40647

// Terminology.
#define IDD_TERMS 656
#define IDC_TERMS_COMMENTS 40103
#define IDC_TERMS_DEFAULT 40104
#define IDC_TERMS_LIST 40105
#define IDC_TERMS_NAME 40106
#define IDC_TERMS_RESET 40107
#define IDC_TERMS_RESET_ALL 40108
#define IDC_TERMS_SAVE_WITH_DB 40109
#define IDC_TERMS_VALUE 40110

// Tip of the Day.
#define IDD_TIP_OF_THE_DAY 674
#define IDC_TIP_COUNTER 40208
#define IDC_TIP_FOOTER 40209
#define IDC_TIP_HEADER 40210
#define IDC_TIP_PICTURE 40211
#define IDC_TIP_NEXT 40213
#define IDC_TIP_PREVIOUS 40214
#define IDC_TIP_FRAME 40215
#define IDC_TIP_SHOW_AT_STARTUP 40216
#define IDC_TIP_PLACEHOLDER 40217
