/*
 * Hosts link groups in a dialog and returns the record picked in one of them. The base class
 * passes tooltips, painting and button updates on to each group listed in m_refCtrls, which it
 * does not own. The derived dialog creates and owns a single group, which must be created and
 * listed before the base initialisation exchanges data with it.
 */
#include "registers/window/SelectRefDlg.h"

#include "platform/window/WindowDC.h"

#include "foundation/MsgBox.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "registers/Reg.h"
#include "registers/window/RefCtrls.h"

IMPLEMENT_DYNAMIC(CRefCtrlsBaseDlg, CMyDialog)
IMPLEMENT_DYNAMIC(CSelectRefDlg, CRefCtrlsBaseDlg)

BEGIN_MESSAGE_MAP(CRefCtrlsBaseDlg, CMyDialog)
    ON_WM_PAINT()
    ON_MESSAGE(WM_KICKIDLE, &CRefCtrlsBaseDlg::OnKickIdle)
END_MESSAGE_MAP()

CString CRefCtrlsBaseDlg::GetToolTipText(UINT nID)
{
    // The first group with a tip for the control wins; the base class answers when none has one.
    for (INT_PTR i = 0; i < m_refCtrls.GetSize(); ++i) {
        const CString text = m_refCtrls[i]->GetTipText(nID);
        if (!text.IsEmpty())
            return text;
    }
    return CMyDialog::GetToolTipText(nID);
}

void CRefCtrlsBaseDlg::UpdateControlStates()
{
    CMyDialog::UpdateControlStates();
    for (INT_PTR i = 0; i < m_refCtrls.GetSize(); ++i)
        m_refCtrls[i]->UpdateButtonStates();
}

void CRefCtrlsBaseDlg::OnPaint()
{
    // The paint DC is needed even with no groups, since constructing it validates the window's
    // dirty area and stops further WM_PAINT messages.
    CPaintDC dc(this);
    for (INT_PTR i = 0; i < m_refCtrls.GetSize(); ++i)
        m_refCtrls[i]->Paint(&dc);
}

LRESULT CRefCtrlsBaseDlg::OnKickIdle(WPARAM, LPARAM)
{
    for (INT_PTR i = 0; i < m_refCtrls.GetSize(); ++i)
        m_refCtrls[i]->UpdateButtonStates();
    // FALSE tells the modal loop that no more idle work is wanted until new messages arrive.
    return FALSE;
}

CSelectRefDlg::CSelectRefDlg(UINT nIDTemplate, CWnd* pParent, CReg* pReg, LPCTSTR pszName, DWORD dwStyle,
                             const CFieldValArray* pPreset, DWORD dwDialogFlags, LPCTSTR pszPlaceholder,
                             LPCTSTR pszListIndex, LPCTSTR pszPreferredIndex)
    : CRefCtrlsBaseDlg(nIDTemplate, pParent), m_pReg(pReg), m_strName(pszName ? pszName : ""), m_dwStyle(dwStyle),
      m_pPreset(pPreset), m_dwDialogFlags(dwDialogFlags), m_strPlaceholder(pszPlaceholder ? pszPlaceholder : ""),
      m_strListIndex(pszListIndex ? pszListIndex : ""), m_strPreferredIndex(pszPreferredIndex ? pszPreferredIndex : "")
{
    // The linked kind may have its own group class.
    const CEntConfig* pConfig = pReg ? pReg->GetConfig() : nullptr;
    if (pConfig && pConfig->m_pRefCtrlsClass)
        m_pRefCtrls.reset(dynamic_cast<CRefCtrls*>(pConfig->m_pRefCtrlsClass->CreateObject()));
    // The plain group stands in when no special one was made, so m_pRefCtrls can be used without
    // null checks from here on.
    if (!m_pRefCtrls)
        m_pRefCtrls = std::make_unique<CRefCtrls>();
}

// Defined here because the header only declares CRefCtrls, and the unique_ptr needs the complete
// type to delete it.
CSelectRefDlg::~CSelectRefDlg() = default;

BOOL CSelectRefDlg::OnInitDialog()
{
    m_pRefCtrls->Create(this, IDC_SELECT, m_pReg, m_dwStyle, m_pPreset, m_dwDialogFlags, m_strPlaceholder,
                        m_strListIndex, m_strPreferredIndex);
    m_refCtrls.Add(m_pRefCtrls.get());
    const BOOL bResult = CRefCtrlsBaseDlg::OnInitDialog();
    m_pRefCtrls->Layout();
    const CString name = ExpandTerms(m_strName);
    SetCaption("Select " + ToTitleCase(name));
    // The label is found as the control just before IDC_SELECT in the window order, so the
    // template must keep the two adjacent. For "breeder" it reads "Please select the breeder:".
    if (CWnd* pSelect = GetDlgItem(IDC_SELECT))
        if (CWnd* pLabel = pSelect->GetWindow(GW_HWNDPREV))
            pLabel->SetWindowText("Please select the " + name + ":");
    m_pRefCtrls->UpdateButtonStates();
    return bResult;
}

void CSelectRefDlg::DoDataExchange(CDataExchange* pDX)
{
    CRefCtrlsBaseDlg::DoDataExchange(pDX);
    m_pRefCtrls->DDX_Ref(pDX, IDC_SELECT, m_nSelected, ExpandTerms(m_strName));
    // Tested after DDX_Ref, which brings the choice into m_nSelected, and only on saving, so the
    // dialog can open with nothing selected.
    if (pDX->m_bSaveAndValidate && m_nSelected == ENTRY_NONE) {
        WarningMsg(nullptr, 0, "You must specify the %s.", ExpandTerms(m_strName));
        pDX->Fail();
    }
}
