/*
 * A title highlight style is edited on the dialog's own copy. EditTitleHighLightInDialog copies
 * the style in, runs the dialog and copies it back only after OK, so a cancel leaves the caller's
 * style as it was; InstallTitleHighLightEditor registers that function as the editor.
 */
#include "breeding/window/TitleHighLightDlg.h"

#include "resources/lookup/ids/LookupDialogs.h"

#include "breeding/window/LookupWindowServices.h"

CTitleHighLightDlg::CTitleHighLightDlg(CWnd* pParent) : CMyDialog(IDD_TITLE_HIGHLIGHT, pParent)
{
    // The exchange is given these control ids, so they must be set before the dialog first loads
    // its data.
    m_ctrls.m_nBoldId = IDC_HIGHLIGHT_BOLD;
    m_ctrls.m_nItalicId = IDC_HIGHLIGHT_ITALIC;
    m_ctrls.m_nUnderlineId = IDC_HIGHLIGHT_UNDERLINE;
    m_ctrls.m_nSmallCapsId = IDC_HIGHLIGHT_SMALLCAPS;
    m_ctrls.m_nAllCapsId = IDC_HIGHLIGHT_ALLCAPS;
    m_ctrls.m_nBiggerId = IDC_HIGHLIGHT_BIGGER;
    m_ctrls.m_nColourId = IDC_HIGHLIGHT_COLOUR;
}

BOOL CTitleHighLightDlg::OnInitDialog()
{
    const BOOL result = CMyDialog::OnInitDialog();
    ExpandWindowTerms(*this);
    DriveLookupWindow(*this);
    return result;
}

void CTitleHighLightDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    // Fixed width has no box: it passes through unchanged.
    DDX_TextStyleFlags(pDX, m_ctrls, m_style.m_effects);
}

BOOL EditTitleHighLightInDialog(CTitleHighLight& style, CWnd* pParent, const CString& caption)
{
    CTitleHighLightDlg dlg(pParent);
    dlg.m_style.m_nId = style.m_nId;
    dlg.m_style.m_effects = style.m_effects;
    // An empty caption keeps the one the dialog already has.
    if (!caption.IsEmpty())
        dlg.SetCaption(caption);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    style.m_nId = dlg.m_style.m_nId;
    style.m_effects = dlg.m_style.m_effects;
    return TRUE;
}

void InstallTitleHighLightEditor()
{
    SetTitleHighLightEditor(EditTitleHighLightInDialog);
}
