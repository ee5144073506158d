// The rows each record kind adds to the check-options dialog of "Detect Database
// Inconsistencies": its checks, each with its bit, the ones that cannot run disabled.
#pragma once

#include <functional>

class CCheckSelDlg;
class CEntConfig;
class CReg;

using RegCheckOptionsFiller = std::function<void(CCheckSelDlg& dlg)>;
// An empty filler takes the kind's entry out.
void RegisterRegCheckOptions(const CEntConfig* pConfig, RegCheckOptionsFiller filler);
// The register's kind adds its rows; nothing for a kind that registered none.
void AddRegCheckOptions(CReg& reg, CCheckSelDlg& dlg);
