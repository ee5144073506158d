// Ids of the index management wizard (resources/registers/IndexWizard.rc): two menu pages whose
// radio options each lead to their own pages, and the pages that name, rename or delete an
// index and edit its match conditions, sort order and columns.
#pragma once

#define IDS_INDEX_WIZARD_CAPTION 2009

#define IDD_INDEX_WIZ_CHANGE_MENU 581
#define IDD_INDEX_WIZ_COLUMNS 582
#define IDD_INDEX_WIZ_SORT_ORDER 583
#define IDD_INDEX_WIZ_DELETE 584
#define IDD_INDEX_WIZ_MATCH 585
#define IDD_INDEX_WIZ_NEW 586
#define IDD_INDEX_WIZ_RENAME 587
#define IDD_INDEX_WIZ_START_MENU 588

// The read-only name of the index every page but "New Index" shows.
#define IDC_INDEX_WIZ_NAME 39795
#define IDC_INDEX_WIZ_NEW_NAME 39796
#define IDC_INDEX_WIZ_RENAME 39797

// The menu pages' three options.
#define IDC_INDEX_WIZ_OPTION1 40236
#define IDC_INDEX_WIZ_OPTION2 40026
#define IDC_INDEX_WIZ_OPTION3 40027
