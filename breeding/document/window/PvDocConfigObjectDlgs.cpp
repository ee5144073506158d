#include "breeding/document/window/PvDocConfigObjectDlgs.h"

#include "platform/window/WinApp.h"

#include "resources/lookup/ids/LookupListDialogs.h"

#include "breeding/RegisteringBody.h"
#include "breeding/document/PvDoc.h"
#include "breeding/document/window/AncHighlightDlgs.h"

namespace {
constexpr UINT HELP_REGISTERING_BODIES = 1036;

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
    SetKindListDlgFactory(RUNTIME_CLASS(CRegisteringBody), MakeRegisteringBodiesDlg);
    SetAncHighlightListRunner(RunAncHighlightList);
}
