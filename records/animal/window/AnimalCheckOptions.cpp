/*
 * Fills the dialog from the register's own list of checks.
 */
#include "records/animal/window/AnimalCheckOptions.h"

#include "ui/questions/CheckSelDlg.h"

#include "records/animal/AnimalRegTransientState.h"

#include <vector>

void AddAnimalCheckOptions(CCheckSelDlg& dlg)
{
    std::vector<CAnimalRegTransientState::SCheckOption> options;
    CAnimalRegTransientState::GetCheckOptions(options);
    for (const auto& option : options) {
        // The first row the dialog refuses ends the list.
        if (!dlg.AddOption(option.m_strText, option.m_dwBit))
            break;
        if (!option.m_bEnabled)
            dlg.m_dwDisabled |= option.m_dwBit;
    }
    // The mask covers the circularity bits, making those boxes exclude one another.
    dlg.m_exclusionMasks.Add(CAnimalRegTransientState::check_circular_any);
}
