// Ids of the dialogs of changes to many records (resources/registers/BulkChangeDialogs.rc):
// change case and transfer field, with the "Select records:" combo they share with the other
// operations over several records.
#pragma once

#define IDD_CHANGE_CASE 499
#define IDD_TRANSFER_FIELD 677

#define IDC_MULTIPLE_ENTRY_SCOPE 40066

// Change case: the field and the five cases (radios in this order).
#define IDC_CHANGE_CASE_FIELD 39108
#define IDC_CHANGE_CASE_UPPER 39109
#define IDC_CHANGE_CASE_LOWER 40880
#define IDC_CHANGE_CASE_SENTENCE 40881
#define IDC_CHANGE_CASE_TITLE 40882
#define IDC_CHANGE_CASE_TOGGLE 40883

// Transfer field: source and destination, transfer or copy, only into an empty field or always.
#define IDC_TRANSFER_SOURCE 40228
#define IDC_TRANSFER_DESTINATION 40225
#define IDC_TRANSFER_MOVE 40226
#define IDC_TRANSFER_COPY 40884
#define IDC_TRANSFER_IF_EMPTY 40227
#define IDC_TRANSFER_ALWAYS 40885
