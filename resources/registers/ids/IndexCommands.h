// Ids of the record view's index dialogs (resources/registers/IndexCommands.rc).
#pragma once

// An index's match conditions, with a help text above the editor (whose ids are those of
// ids/EntCriteriaEditors.h).
#define IDD_INDEX_MATCH 448
#define IDC_INDEX_HELP_TEXT 40592
