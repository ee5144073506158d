#include "typeset/window/TextStyleDlg.h"

#include "platform/base/MessageBox.h"
#include "platform/gdi/DC.h"
#include "platform/window/Controls.h"
#include "platform/window/WinApp.h"

#include "resources/toolkit/ids/ConfigObjectDialogs.h"
#include "resources/typeset/ids/TypesetDialogs.h"

#include "foundation/Terms.h"

#include "ui/MyDDX.h"
#include "ui/controls/ControlDDX.h"

#include <set>

namespace {

int AddFace(const LOGFONT* lf, const TEXTMETRIC*, DWORD, LPARAM lParam)
{
    reinterpret_cast<std::set<CString>*>(lParam)->insert(lf->lfFaceName);
    return 1;
}

CConfigObjectListDlg* MakeTextStylesDlg(CConfigObjectMapMgr& mgr, void* pOwner)
{
    auto* pDocMgr = dynamic_cast<CRegDocConfigObjectMapMgr*>(&mgr);
    auto* pDlg = new CTextStylesDlg(pDocMgr ? pDocMgr->GetDoc() : nullptr, pOwner, AfxGetMainWnd());
    if (pDocMgr)
        pDlg->m_nObjectKind = pDocMgr->GetObjectKind();
    pDlg->ConfigureFrom(mgr);
    return pDlg;
}

}  // namespace

void DDX_FaceNameCombo(CDataExchange* pDX, int nIDC, CString& face, BOOL bFixedPitchOnly)
{
    HWND hCombo = pDX->PrepareCtrl(nIDC);
    CComboBox* pCombo = static_cast<CComboBox*>(CWnd::FromHandle(hCombo));
    if (!pDX->m_bSaveAndValidate && pCombo->GetCount() == 0) {
        std::set<CString> faces;
        LOGFONT filter{};
        if (bFixedPitchOnly)
            filter.lfPitchAndFamily = FIXED_PITCH;
        EnumFontFamiliesEx(nullptr, &filter, AddFace, reinterpret_cast<LPARAM>(&faces), 0);
        for (const CString& name : faces)
            pCombo->AddString(name);
    }
    DDX_CBString(pDX, nIDC, face);
    if (pDX->m_bSaveAndValidate) {
        face.Trim();
        if (face.IsEmpty()) {
            AfxMessageBox(ExpandTerms("Please choose a font"));
            pDX->Fail();
        }
    }
}

CTextStyleDlg::CTextStyleDlg(CWnd* pParent) : CMyDialog(IDD_TEXT_STYLE, pParent)
{
    m_ctrls.m_nBoldId = IDC_TEXT_STYLE_BOLD;
    m_ctrls.m_nItalicId = IDC_TEXT_STYLE_ITALIC;
    m_ctrls.m_nUnderlineId = IDC_TEXT_STYLE_UNDERLINE;
    m_ctrls.m_nSmallCapsId = IDC_TEXT_STYLE_SMALLCAPS;
    m_ctrls.m_nAllCapsId = IDC_TEXT_STYLE_ALLCAPS;
    m_ctrls.m_nColourId = IDC_TEXT_STYLE_COLOUR;
}

BOOL CTextStyleDlg::OnInitDialog()
{
    const BOOL result = CMyDialog::OnInitDialog();
    ExpandWindowTerms(this);
    return result;
}

void CTextStyleDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_FaceNameCombo(pDX, IDC_TEXT_STYLE_FACE, m_style.m_strFace, (m_style.m_effects.m_wFlags & tsf_fixedwidth) != 0);
    DDX_SetSpinRange(pDX, IDC_TEXT_STYLE_SIZE, 4, 72);
    DDX_IntRange(pDX, IDC_TEXT_STYLE_SIZE, m_style.m_nSize, 4, 72, DDXINT_REQUIRED);
    // Bigger and fixed width have no box: they pass through unchanged.
    DDX_TextStyleFlags(pDX, m_ctrls, m_style.m_effects);
}

BOOL EditTextStyleInDialog(CTextStyle& style, CWnd* pParent, const CString& caption)
{
    CTextStyleDlg dlg(pParent);
    dlg.m_style = style;
    if (!caption.IsEmpty())
        dlg.SetCaption(caption);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    style = dlg.m_style;
    return TRUE;
}

IMPLEMENT_DYNAMIC(CTextStylesDlg, CRegDocConfigObjectsDlg)

CTextStylesDlg::CTextStylesDlg(CRegDoc* pDoc, void* pOwner, CWnd* pParent)
    : CRegDocConfigObjectsDlg(TEXT_STYLE_LIST, pDoc, pOwner, IDD_CONFIG_OBJECTS, pParent)
{}

void InstallTextStyleWindows()
{
    SetTextStyleEditor(EditTextStyleInDialog);
    SetKindListDlgFactory(RUNTIME_CLASS(CTextStyle), MakeTextStylesDlg);
}
