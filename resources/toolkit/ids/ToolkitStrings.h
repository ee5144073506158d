// String-table ids of the toolkit's dialogs (resources/toolkit/ToolkitStrings.rc).
#pragma once

#define IDS_MUST_ENTER_TEXT 2008
