// Templates and control ids of the mating record window (resources/mating/MatingDialogs.rc).
#pragma once

#define IDD_MATING_GENERAL_PAGE 956

// Fields.
#define IDC_MATING_COSTS 41521
#define IDC_MATING_REASON_FOR_COSTS 41522
#define IDC_MATING_DOB 41524
#define IDC_MATING_END 41525
#define IDC_MATING_FATHER 41526
#define IDC_MATING_FEE 41527
#define IDC_MATING_MOTHER 41529
#define IDC_MATING_DIET 41530
#define IDC_MATING_DIED_IN_NESTING 41531
#define IDC_MATING_LIVE 41532
#define IDC_MATING_STILLBORN 41533
#define IDC_MATING_READY_IN 41534
#define IDC_MATING_START 41535
#define IDC_MATING_SURVIVING_FEMALES 41536
#define IDC_MATING_SURVIVING_MALES 41537
#define IDC_MATING_TAG 41538

// The link groups' small buttons, the calendar and calculator buttons and the spins.
#define IDC_MATING_FATHER_CLEAR 41560
#define IDC_MATING_FATHER_DETAILS 41561
#define IDC_MATING_FATHER_NEW 41562
#define IDC_MATING_MOTHER_CLEAR 41563
#define IDC_MATING_MOTHER_DETAILS 41564
#define IDC_MATING_MOTHER_NEW 41565
#define IDC_MATING_START_CALENDAR 41566
#define IDC_MATING_END_CALENDAR 41567
#define IDC_MATING_DOB_CALENDAR 41568
#define IDC_MATING_FEE_BUTTON 41569
#define IDC_MATING_COSTS_BUTTON 41570
#define IDC_MATING_READY_IN_SPIN 41571
#define IDC_MATING_SURVIVING_MALES_SPIN 41572
#define IDC_MATING_SURVIVING_FEMALES_SPIN 41573

// The kind's command menu and tool bar (one id): the texts of its commands for the command-text
// map, and the commands whose pictures menus show (resources/registers/KindCommandPictures.h).
#define IDR_MATING_COMMANDS 202
