// Dialog, control and command ids of the vaccination record kind (resources/jabrec/JabRecDialogs.rc).
#pragma once

#define IDD_JABREC_GENERAL_PAGE 952

// Row n (1 to 8): Clear 41480 + n, batch numbers 41492 + n, brand 41500 + n, type 41508 + n.
#define IDC_JABREC_CLEAR1 41481
#define IDC_JABREC_CLEAR8 41488
#define IDC_JABREC_DATE 41489
#define IDC_JABREC_TYPES 41490
#define IDC_JABREC_ANIMAL 41491
#define IDC_JABREC_VET 41492
#define IDC_JABREC_BATCH1 41493
#define IDC_JABREC_BATCH8 41500
#define IDC_JABREC_BRAND1 41501
#define IDC_JABREC_BRAND8 41508
#define IDC_JABREC_TYPE1 41509
#define IDC_JABREC_TYPE8 41516
#define IDC_JABREC_DATE_CALENDAR 41517
#define IDC_JABREC_ANIMAL_CLEAR 41518
#define IDC_JABREC_ANIMAL_DETAILS 41519
#define IDC_JABREC_ANIMAL_NEW 41520
#define IDC_JABREC_VET_CLEAR 41521
#define IDC_JABREC_VET_DETAILS 41522
#define IDC_JABREC_VET_NEW 41523

#define ID_JABREC_SEARCH_ANIMAL 35230
#define ID_JABREC_SEARCH_VET 35231
#define ID_JABREC_TAG_ANIMAL 35232
#define ID_JABREC_TAG_VET 35233

// The kind's command menu and tool bar (one id): the texts of its commands for the command-text
// map, and the commands whose pictures menus show (resources/registers/KindCommandPictures.h).
#define IDR_JABREC_COMMANDS 201
