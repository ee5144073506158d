// The animal register's rows of the check-options dialog of "Detect Database Inconsistencies":
// one box per check with its bit, the checks that cannot run here disabled, and the depths of
// the circularity check choosable one at a time.
#pragma once

class CCheckSelDlg;

void AddAnimalCheckOptions(CCheckSelDlg& dlg);
