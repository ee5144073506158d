// Ids of the record view's dialogs (resources/registers/RecordViewDialogs.rc): the similarity
// search.
#pragma once

#define IDD_SIMILARITY_SEARCH 652
#define IDC_SIMILARITY_SCOPE 40066
#define IDC_SIMILARITY_FIELD 40515
#define IDC_SIMILARITY_TEXT 40516
#define IDC_SIMILARITY_THRESHOLD 40517
#define IDC_SIMILARITY_IGNORE_NO 40562
#define IDC_SIMILARITY_IGNORE_YES 40563
#define IDC_SIMILARITY_COMMON_ONLY 40573

// Help of the similarity search's results.
#define HID_SIMILARITY_RESULTS 721
