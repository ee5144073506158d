// Ids of the record view's own command dialogs (resources/registers/RecordViewCmdDialogs.rc).
#pragma once

// Deleting several records: the "Select records:" combo chooses which.
#define IDD_DELETE_MULTIPLE 513
// The conditions of a search whose matching records are tagged (the search editor's controls).
#define IDD_SEARCH_AND_TAG 643
