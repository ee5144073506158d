/*
 * Connects two kinds of configurable object, title highlight styles and registering bodies, to
 * their list windows. Installation registers a MakeList factory under each kind's runtime class.
 * The Configure functions find the document's manager by type, show its list and refresh the views
 * if that succeeds.
 */
#include "breeding/window/LookupListDlgs.h"

#include "platform/window/WinApp.h"

#include "resources/lookup/ids/LookupListDialogs.h"
#include "resources/toolkit/ids/ConfigObjectDialogs.h"

#include "database/RegDoc.h"

#include "breeding/RegisteringBody.h"
#include "breeding/TitleHighLight.h"

namespace {
constexpr UINT HELP_TITLE_HIGHLIGHTS = 1043;
constexpr UINT HELP_REGISTERING_BODIES = 1036;

// Instantiated per dialog class, which needs a constructor taking document, owner and parent. The
// dialog is made with new and handed back as a raw pointer.
template <class TDlg> CConfigObjectListDlg* MakeList(CConfigObjectMapMgr& mgr, void* pOwner)
{
    // A manager that isn't tied to a document gives a null cast: the dialog then gets no document
    // and keeps its own object kind.
    auto* pDocMgr = dynamic_cast<CRegDocConfigObjectMapMgr*>(&mgr);
    auto* pDlg = new TDlg(pDocMgr ? pDocMgr->GetDoc() : nullptr, pOwner, AfxGetMainWnd());
    if (pDocMgr)
        pDlg->m_nObjectKind = pDocMgr->GetObjectKind();
    pDlg->ConfigureFrom(mgr);
    return pDlg;
}

// The document's list of that manager class, or null.
template <class TMgr> TMgr* FindList(CRegDoc& doc)
{
    // The first manager of the type wins; later ones aren't looked at.
    for (int i = 0; i < doc.GetConfigObjectMapMgrCount(); ++i)
        if (auto* pMgr = dynamic_cast<TMgr*>(doc.GetConfigObjectMapMgr(i)))
            return pMgr;
    return nullptr;
}

BOOL ShowList(CRegDoc& doc, CConfigObjectMapMgr* pMgr)
{
    // The null test must come first: FindList returns null when the document has no such manager,
    // and the result is then FALSE with no window shown.
    if (!pMgr || !pMgr->ShowListDialog(&doc, nullptr, CString()))
        return FALSE;
    doc.UpdateAllViews(1);
    return TRUE;
}
}  // namespace

IMPLEMENT_DYNAMIC(CTitleHighLightsDlg, CRegDocConfigObjectsDlg)
IMPLEMENT_DYNAMIC(CRegisteringBodiesDlg, CRegDocConfigObjectsDlg)

CTitleHighLightsDlg::CTitleHighLightsDlg(CRegDoc* pDoc, void* pOwner, CWnd* pParent)
    : CRegDocConfigObjectsDlg(0, pDoc, pOwner, IDD_CONFIG_OBJECTS, pParent)
{
    m_nHelpId = HELP_TITLE_HIGHLIGHTS;
}

CRegisteringBodiesDlg::CRegisteringBodiesDlg(CRegDoc* pDoc, void* pOwner, CWnd* pParent)
    : CRegDocConfigObjectsDlg(0, pDoc, pOwner, IDD_REGISTERING_BODIES, pParent)
{
    m_nHelpId = HELP_REGISTERING_BODIES;
}

void InstallLookupListWindows()
{
    SetKindListDlgFactory(RUNTIME_CLASS(CTitleHighLight), MakeList<CTitleHighLightsDlg>);
    SetKindListDlgFactory(RUNTIME_CLASS(CRegisteringBody), MakeList<CRegisteringBodiesDlg>);
}

BOOL ConfigureTitleHighLights(CRegDoc& doc)
{
    return ShowList(doc, FindList<CTitleHighLightMapMgr>(doc));
}

BOOL ConfigureRegisteringBodies(CRegDoc& doc)
{
    return ShowList(doc, FindList<CRegisteringBodyMapMgr>(doc));
}
