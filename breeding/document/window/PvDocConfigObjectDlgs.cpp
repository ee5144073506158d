#include "breeding/document/window/PvDocConfigObjectDlgs.h"

#include "platform/window/WinApp.h"

#include "resources/lookup/ids/LookupListDialogs.h"
#include "resources/toolkit/ids/ConfigObjectDialogs.h"

#include "breeding/RegisteringBody.h"
#include "breeding/document/PvDoc.h"
#include "breeding/document/PvDocConfigObjectMapMgr.h"
#include "breeding/document/window/AcctDialogs.h"
#include "breeding/document/window/AncHighlightDlgs.h"

namespace {
constexpr UINT HELP_REGISTERING_BODIES = 1036;

// The list dialog of the lists that have none of their own, kept to hand the lists that are
// not the breeding database's back to it.
ConfigObjectListDlgFactory g_stockFactory = nullptr;

// The breeding database's list the manager is, or -1.
int FindPvList(const CPvDoc& doc, const CConfigObjectMapMgr& mgr)
{
    for (int i = 0; i < PVDOC_LIST_COUNT; ++i)
        if (doc.GetPvList(i) == &mgr)
            return i;
    return -1;
}

// The breeding database's own lists in its list dialog: the accounts' and vaccination lists
// with the summary line's template, the contact and show lists as bare names in the shorter
// one. A list of another database goes to the stock dialog.
CConfigObjectListDlg* MakePvDocListDlg(CConfigObjectMapMgr& mgr, void* pOwner)
{
    auto* pDocMgr = dynamic_cast<CRegDocConfigObjectMapMgr*>(&mgr);
    CPvDoc* pDoc = pDocMgr ? dynamic_cast<CPvDoc*>(pDocMgr->GetDoc()) : nullptr;
    const int nList = pDoc ? FindPvList(*pDoc, mgr) : -1;
    if (nList < 0)
        return g_stockFactory ? g_stockFactory(mgr, pOwner) : nullptr;
    const BOOL bBareNames = nList >= pvlist_contacttitles && nList <= pvlist_showstatuses;
    auto* pDlg =
        new CPvDocConfigObjectsDlg(pDoc, bBareNames ? IDD_REGISTERING_BODIES : IDD_CONFIG_OBJECTS, AfxGetMainWnd());
    pDlg->m_nObjectKind = pDocMgr->GetObjectKind();
    pDlg->m_pOwnerContext = pOwner;
    pDlg->ConfigureFrom(mgr);
    if (bBareNames)
        pDlg->m_bPlainList = TRUE;  // the shorter template's list keeps its texts itself
    return pDlg;
}

CConfigObjectListDlg* MakeRegisteringBodiesDlg(CConfigObjectMapMgr& mgr, void* pOwner)
{
    auto* pDocMgr = dynamic_cast<CRegDocConfigObjectMapMgr*>(&mgr);
    auto* pDlg =
        new CRegisteringBodiesDlg(pDocMgr ? dynamic_cast<CPvDoc*>(pDocMgr->GetDoc()) : nullptr, AfxGetMainWnd());
    if (pDocMgr)
        pDlg->m_nObjectKind = pDocMgr->GetObjectKind();
    pDlg->m_pOwnerContext = pOwner;
    pDlg->ConfigureFrom(mgr);
    return pDlg;
}
}  // namespace

IMPLEMENT_DYNAMIC(CPvDocConfigObjectsDlg, CRegDocConfigObjectsDlg)
IMPLEMENT_DYNAMIC(CRegisteringBodiesDlg, CPvDocConfigObjectsDlg)

CPvDocConfigObjectsDlg::CPvDocConfigObjectsDlg(CPvDoc* pDoc, UINT nIDTemplate, CWnd* pParent, LPARAM lUser)
    : CRegDocConfigObjectsDlg(0, pDoc, pDoc, nIDTemplate, pParent, lUser), m_pPvDoc(pDoc)
{}

CRegisteringBodiesDlg::CRegisteringBodiesDlg(CPvDoc* pDoc, CWnd* pParent)
    : CPvDocConfigObjectsDlg(pDoc, IDD_REGISTERING_BODIES, pParent)
{
    m_nHelpId = HELP_REGISTERING_BODIES;
}

void InstallPvDocListWindows()
{
    if (GetConfigObjectListDlgFactory() != MakePvDocListDlg)
        g_stockFactory = SetConfigObjectListDlgFactory(MakePvDocListDlg);
    SetKindListDlgFactory(RUNTIME_CLASS(CRegisteringBody), MakeRegisteringBodiesDlg);
    SetAncHighlightListRunner(RunAncHighlightList);
    InstallVATCodeDialog();
}
