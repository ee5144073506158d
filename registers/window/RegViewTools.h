// The record view's Database and Tools commands: what they call in the export and report parts,
// and the steps of "Detect Database Inconsistencies" around the record kinds' checks.
#pragma once

#include "platform/base/Types.h"

#include <functional>

class CRegDoc;
class CRegView;

// The text-file export of the listed records and the tabular report of them, installed by the
// export and report parts at start.
struct CRegViewToolServices {
    std::function<void(CRegView& view)> exportTextFile;
    std::function<void(CRegView& view)> printReport;
};
CRegViewToolServices& RegViewToolServices();

// The check bits of the animal register that the command itself treats apart: the three depths
// of the circularity check, which are alternatives, and the similar-names check, which warns.
// (The duplicate check every register runs is CRegTransientState::checkDuplicates.)
enum ERegCheckBits : DWORD {
    regcheck_circularity8 = 0x80,
    regcheck_circularity16 = 0x100,
    regcheck_circularity32 = 0x200,
    regcheck_similarnames = 0x1000,
};

// The stored choice as it is preselected: of the circularity depths only the deepest.
DWORD ReduceStoredChecks(DWORD dwStored);

// Estimated work above which the checks warn before they start.
constexpr int kInconsistencyWarnWork = 20000;
// The warning before checks of that much estimated work; empty when none is needed.
CString GetInconsistencyWarning(CRegDoc& doc, DWORD dwChecks, int nWork);

// The whole command: the choice of checks, the warning, the checks with progress, the list of
// what they found and the offer to tag the records with issues.
void DetectDatabaseInconsistencies(CRegDoc& doc, CRegView* pView);
