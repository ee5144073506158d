#include "registers/window/SearchDialogs.h"

#include "resources/registers/ids/SearchDialogs.h"

#include "foundation/MsgBox.h"

#include "registers/Reg.h"
#include "registers/SimpleSearch.h"
#include "registers/window/EntCriteriaEditors.h"

namespace {
constexpr int MAX_SEARCH_WORDS = 32767;
}  // namespace

// ---- Simple search ----------------------------------------------------------------------------

CRegSimpleSearchDlg::CRegSimpleSearchDlg(CReg& reg, CWnd* pParent)
    : CMyDialog(IDD_REG_SIMPLE_SEARCH, pParent), m_reg(reg)
{
    m_reg.GetSimpleSearchFields(m_fieldPairs);
}

BOOL CRegSimpleSearchDlg::OnInitDialog()
{
    const BOOL bResult = CMyDialog::OnInitDialog();
    ShowNote();
    return bResult;
}

void CRegSimpleSearchDlg::ShowNote()
{
    CRegSimpleSearchFieldPairsDlg texts(m_reg);
    CStringArray pairTexts;
    for (INT_PTR i = 0; i < m_fieldPairs.GetSize(); ++i)
        pairTexts.Add(texts.PairText(m_fieldPairs[i]));
    SetDlgItemText(IDC_SIMPLE_SEARCH_NOTE, FormatSimpleSearchNote(pairTexts));
}

void CRegSimpleSearchDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SIMPLE_SEARCH_WORDS, m_strWords);
    DDV_MaxChars(pDX, m_strWords, MAX_SEARCH_WORDS);
    if (pDX->m_bSaveAndValidate && !ParseSimpleSearchQuery(m_strWords, nullptr, nullptr)) {
        WarningMsg(nullptr, 0, "Please enter a valid search query");
        pDX->PrepareEditCtrl(IDC_SIMPLE_SEARCH_WORDS);
        pDX->Fail();
    }
}

BOOL CRegSimpleSearchDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_SIMPLE_SEARCH_CONFIGURE && HIWORD(wParam) == BN_CLICKED) {
        CRegSimpleSearchFieldPairsDlg dlg(m_reg, this);
        if (dlg.DoModal() == IDOK) {
            m_reg.GetSimpleSearchFields(m_fieldPairs);
            ShowNote();
        }
        return TRUE;
    }
    return CMyDialog::OnCommand(wParam, lParam);
}
