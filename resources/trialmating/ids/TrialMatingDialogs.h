// Templates and control ids of the trial mating record window
// (resources/trialmating/TrialMatingDialogs.rc).
#pragma once

#define IDD_TRIALMATING_GENERAL_PAGE 1000

#define IDC_TRIALMATING_FATHER 41710
#define IDC_TRIALMATING_MOTHER 41711
#define IDC_TRIALMATING_FATHER_CLEAR 41712
#define IDC_TRIALMATING_FATHER_DETAILS 41713
#define IDC_TRIALMATING_FATHER_NEW 41714
#define IDC_TRIALMATING_MOTHER_CLEAR 41715
#define IDC_TRIALMATING_MOTHER_DETAILS 41716
#define IDC_TRIALMATING_MOTHER_NEW 41717

// The kind's command menu and tool bar (one id): the texts of its commands for the command-text
// map, and the commands whose pictures menus show (resources/registers/KindCommandPictures.h).
#define IDR_TRIALMATING_COMMANDS 204
