// Ids of the toolkit's windows and their dialogs (resources/toolkit/ToolkitWindows.rc and the
// scripts beside it): control metrics, question dialogs, list dialogs, popups, run-time
// dialogs and the errors-and-warnings list.
#pragma once

// ---- The hidden dialog that measures the standard controls ---------------------------------
#define IDD_DISCOVER_CONTROL_METRICS 515
#define IDC_METRICS_CHECK1 39175
#define IDC_METRICS_CHECK2 39176
#define IDC_METRICS_COMBO 39177
#define IDC_METRICS_DROPLIST 39178
#define IDC_METRICS_EDIT 39179
#define IDC_METRICS_LABEL 39180
#define IDC_METRICS_GROUP 39181
#define IDC_METRICS_TAB 39182
