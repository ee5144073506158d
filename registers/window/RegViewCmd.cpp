#include "registers/window/RegViewCmd.h"

#include "database/RegIndex.h"
#include "fields/EntryNo.h"
#include "registers/Reg.h"
#include "registers/window/RegView.h"
#include "registers/window/RegViewCmdGroups.h"

BOOL CRegViewRequiresIndexCmd::IsEnabled()
{
    return CCmd<CRegView>::IsEnabled() && m_pOwner->HasListWnd() && m_pOwner->GetCurrentIndex();
}

BOOL CRegViewRequiresSelectedEntCmd::IsEnabled()
{
    return CRegViewRequiresIndexCmd::IsEnabled() && IsEntryNo(m_pOwner->GetSelectedEnt());
}

namespace {
BOOL ShowsSearchResults(CRegView& view)
{
    const CRegIndex* pIndex = view.GetCurrentIndex();
    return pIndex && pIndex->GetName() == kSearchResultsIndexName;
}
}  // namespace

BOOL CRegViewNotSearchResultsIndexCmd::IsEnabled()
{
    return CRegViewRequiresIndexCmd::IsEnabled() && !ShowsSearchResults(*m_pOwner);
}

BOOL CRegViewRequiresSelectedEntButNotSearchResultsIndexCmd::IsEnabled()
{
    return CRegViewRequiresSelectedEntCmd::IsEnabled() && !ShowsSearchResults(*m_pOwner);
}

BOOL CRegViewTagsColumnDisplayCmd::IsEnabled()
{
    return CRegViewRequiresIndexCmd::IsEnabled() && m_pOwner->GetCurrentIndex()->GetCount() > 0;
}

BOOL CRegViewTagsColumnDisplayCmd::IsChecked()
{
    return m_pOwner->GetReg() && m_pOwner->GetReg()->GetShowTagColumn() == m_nMode;
}

std::unique_ptr<CCmdBase> NewRegViewCmd(CRegView& view, UINT nID)
{
    using Group = std::unique_ptr<CCmdBase> (*)(CRegView&, UINT);
    static constexpr Group groups[] = {NewRegViewEditCmd,      NewRegViewFindCmd, NewRegViewTagCmd,  NewRegViewIndexCmd,
                                       NewRegViewConfigureCmd, NewRegViewFormCmd, NewRegViewToolsCmd};
    for (Group group : groups)
        if (std::unique_ptr<CCmdBase> pCmd = group(view, nID))
            return pCmd;
    return nullptr;
}
