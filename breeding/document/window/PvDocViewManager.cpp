#include "breeding/document/window/PvDocViewManager.h"

#include "platform/window/WinApp.h"

#include "registers/window/RegView.h"

#include "ui/views/RecordKindFrame.h"

#include "breeding/document/PvDoc.h"
#include "breeding/document/PvDocSettings.h"

IMPLEMENT_DYNCREATE(CPvDocViewManager, CRegDocViewManager)

BEGIN_MESSAGE_MAP(CPvDocViewManager, CRegDocViewManager)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

CRecordKindFrame* MainRecordKindFrame()
{
    return dynamic_cast<CRecordKindFrame*>(AfxGetMainWnd());
}

}  // namespace

CPvDocViewManager::CPvDocViewManager()
{
    m_strLabelText = " Work With:";
}

CPvDocViewManager::~CPvDocViewManager() = default;

BOOL CPvDocViewManager::CreateChildControls()
{
    if (!CRegDocViewManager::CreateChildControls())
        return FALSE;
    m_toolTip.AddWindowTip(&m_combo,
                           "Click here to switch between record types - e.g. to switch from ~animals~ to contacts.");
    m_toolTip.Deactivate();
    return TRUE;
}

void CPvDocViewManager::CreateViews(CCreateContext* pContext)
{
    CRegDocViewManager::CreateViews(pContext);
    SwitchComboLeft() = GetComboRect().left;
}

void CPvDocViewManager::OnViewSelected(int nOld, int nNew)
{
    // The views are made afresh at each opening, which selects the first again: only a real
    // switch is the user's choice of record kind, and only then does the split shown belong
    // to the kind left (after an opening it may still be another database's kind).
    const BOOL bSwitch = nOld >= 0 && nOld != nNew;
    auto* first = dynamic_cast<CRegView*>(GetViewWnd(0));
    if (auto* pDoc = first ? dynamic_cast<CPvDoc*>(first->GetRegDoc()) : nullptr; pDoc && bSwitch)
        pDoc->GetPvSettings().m_nLastReg = nNew;
    CRecordKindFrame* frame = MainRecordKindFrame();
    if (frame && bSwitch)
        frame->SaveSplitterPosition(nOld);
    CRegDocViewManager::OnViewSelected(nOld, nNew);
    if (frame)
        frame->RestoreSplitterPosition(nNew);
}

void CPvDocViewManager::OnDestroy()
{
    if (CRecordKindFrame* frame = MainRecordKindFrame(); frame && m_nCurrent >= 0)
        frame->SaveSplitterPosition(m_nCurrent);
    CRegDocViewManager::OnDestroy();
}
