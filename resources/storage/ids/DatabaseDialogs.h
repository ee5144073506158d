// Ids of the database's own dialogs (resources/storage/DatabaseDialogs.rc): its properties and
// its autocompletion terms.
#pragma once

#define IDD_REGDOC_PROPERTIES 511
#define IDC_REGDOC_PROPERTIES_DETAILS 39169
#define IDC_REGDOC_PROPERTIES_NAME 39170
#define IDC_REGDOC_PROPERTIES_DATA_FOLDER 40570
#define IDD_AUTOCOMPLETE_TERMS 531
