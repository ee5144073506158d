/*
 * Connects the pane of record views with the document's settings, the main window's splitter and
 * the opening steps. Creating the controls installs the inner CKindViews object as the document's
 * record views, and destroying the window takes it out again. A change of view stores the splitter
 * position under the index left before the base class switches, and applies that of the new index
 * afterwards. The inner object forwards its questions to the pane and treats record kind numbers
 * as view indexes.
 */
#include "breeding/document/window/PvDocViewManager.h"

#include "platform/window/WinApp.h"

#include "resources/app/ids/AppCommands.h"

#include "registers/window/RegView.h"

#include "ui/views/RecordKindFrame.h"

#include "breeding/document/PvDoc.h"
#include "breeding/document/PvDocSettings.h"
#include "breeding/document/window/PvDocument.h"

IMPLEMENT_DYNCREATE(CPvDocViewManager, CRegDocViewManager)

BEGIN_MESSAGE_MAP(CPvDocViewManager, CRegDocViewManager)
    ON_WM_DESTROY()
    ON_MESSAGE(WM_INITIALUPDATE, &CPvDocViewManager::OnInitialUpdate)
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
    // Views installed before (a test's) stay.
    if (!CPvDocument::GetInstalledRecordViews())
        CPvDocument::SetRecordViews(&m_kindViews);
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
    // The document is reached through view 0 whichever view is selected; if that is no CRegView,
    // the choice is not stored.
    auto* first = dynamic_cast<CRegView*>(GetViewWnd(0));
    if (auto* pDoc = first ? dynamic_cast<CPvDoc*>(first->GetRegDoc()) : nullptr; pDoc && bSwitch)
        pDoc->GetPvSettings().m_nLastReg = nNew;
    // Selecting 0 after -1 at an opening saves nothing and only restores 0; going from 0 to 1
    // saves the split under 0 first and then restores 1.
    CRecordKindFrame* frame = MainRecordKindFrame();
    if (frame && bSwitch)
        frame->SaveSplitterPosition(nOld);
    CRegDocViewManager::OnViewSelected(nOld, nNew);
    if (frame)
        frame->RestoreSplitterPosition(nNew);
}

LRESULT CPvDocViewManager::OnInitialUpdate(WPARAM wParam, LPARAM lParam)
{
    if (CRecordKindFrame* frame = MainRecordKindFrame(); frame && m_nCurrent >= 0)
        frame->SaveSplitterPosition(m_nCurrent);
    return CRegDocViewManager::OnInitialUpdate(wParam, lParam);
}

void CPvDocViewManager::OnDestroy()
{
    // The installed pointer leads to a member of this pane, so it must not outlive it; views that
    // somebody else installed are left alone.
    if (CPvDocument::GetInstalledRecordViews() == &m_kindViews)
        CPvDocument::SetRecordViews(nullptr);
    if (CRecordKindFrame* frame = MainRecordKindFrame(); frame && m_nCurrent >= 0)
        frame->SaveSplitterPosition(m_nCurrent);
    CRegDocViewManager::OnDestroy();
}

// ==== The record views of the opening steps =====================================================

BOOL CPvDocViewManager::CKindViews::HasRecordKindViews()
{
    return m_pane.GetCount() > 0;
}

BOOL CPvDocViewManager::CKindViews::IsMainWindowEnabled()
{
    CWnd* pMain = AfxGetMainWnd();
    // A modal dialog disables its owner, so this also answers no while one is open over the main
    // window.
    return pMain && pMain->IsWindowEnabled();
}

int CPvDocViewManager::CKindViews::GetViewCount()
{
    return m_pane.GetCount();
}

void CPvDocViewManager::CKindViews::SelectView(int nView)
{
    // The qualified name calls the base class's version directly, without virtual dispatch.
    m_pane.CRegDocViewManager::SelectView(nView);
}

BOOL CPvDocViewManager::CKindViews::IsRecordListView(int nView)
{
    return dynamic_cast<CRegView*>(m_pane.GetViewWnd(nView)) != nullptr;
}

void CPvDocViewManager::CKindViews::RebuildList(int nReg, int)
{
    // The form pane takes the data view from the database's settings itself.
    if (auto* view = dynamic_cast<CRegView*>(m_pane.GetViewWnd(nReg)))
        view->Refresh();
}

int CPvDocViewManager::CKindViews::GetCurrentRecord(int nReg)
{
    auto* view = dynamic_cast<CRegView*>(m_pane.GetViewWnd(nReg));
    // A view whose list window does not exist has no selection to ask for, so it answers
    // ENTRY_NONE just as a missing view does.
    return view && view->HasListWnd() ? view->GetSelectedEnt() : ENTRY_NONE;
}

int CPvDocViewManager::CKindViews::GetActiveRegNo()
{
    return m_pane.GetCurrentIndex();
}

void CPvDocViewManager::CKindViews::ActivateRegView(int nReg)
{
    m_pane.CRegDocViewManager::SelectView(nReg);
}

void CPvDocViewManager::CKindViews::PostCommandLineJump()
{
    // Posted, not sent, so the jump runs from the message loop after the current step has
    // returned.
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->PostMessage(WM_COMMAND, ID_COMMAND_LINE_JUMP);
}
