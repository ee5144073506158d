// Dialog, control and command ids of the vet record kind (resources/vetrec/VetRecDialogs.rc).
#pragma once

#define IDD_VETREC_GENERAL_PAGE 1006

#define IDC_VETREC_FEE 41714
#define IDC_VETREC_DATE 41715
#define IDC_VETREC_ANIMAL 41716
#define IDC_VETREC_VET 41717
#define IDC_VETREC_SUMMARY 41718
#define IDC_VETREC_DATE_CALENDAR 41719
#define IDC_VETREC_FEE_CALCULATOR 41720
#define IDC_VETREC_ANIMAL_CLEAR 41721
#define IDC_VETREC_ANIMAL_DETAILS 41722
#define IDC_VETREC_ANIMAL_NEW 41723
#define IDC_VETREC_VET_CLEAR 41724
#define IDC_VETREC_VET_DETAILS 41725
#define IDC_VETREC_VET_NEW 41726

#define ID_VETREC_SEARCH_ANIMAL 35314
#define ID_VETREC_SEARCH_VET 35315
#define ID_VETREC_TAG_ANIMAL 35316
#define ID_VETREC_TAG_VET 35317

// The kind's command menu: the texts of its commands for the command-text map.
#define IDR_VETREC_COMMANDS 205
