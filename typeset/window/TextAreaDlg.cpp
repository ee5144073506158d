/*
 * Edits the texts of a text area, each position having a text, a justification and a text style.
 * CTextAreaCtrls does the work on the controls of whatever dialog it is given, and CTextAreaDlg
 * passes its exchange and its button clicks on to it. The style selectors are filled from the
 * document's style map on loading and again after the style list has been opened.
 */
#include "typeset/window/TextAreaDlg.h"

#include "platform/window/Controls.h"

#include "resources/typeset/ids/TypesetDialogs.h"

#include "foundation/Preferences.h"

#include "database/RegDoc.h"
#include "database/RegDocConfigObjectMapMgr.h"

#include "ui/GetTextDlg.h"
#include "ui/controls/ControlDDX.h"

#include "typeset/TextStyle.h"

#include <set>

namespace {
// Texts of a position are the edit box's limit.
constexpr int MAX_TEXT = 32767;

}  // namespace

// The place in this comma-separated list is the stored value, 0 to 2, so both spellings keep the
// same order.
CString GetJustificationLabels()
{
    return Prefs().m_nAmericanEnglish ? "Left Justified,Center Justified,Right Justified"
                                      : "Left Justified,Centre Justified,Right Justified";
}

// A double click in a multiline box opens its text in a larger editor with the same font; other
// messages, and single-line boxes, behave as usual.
LRESULT CTextAreaEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_LBUTTONDBLCLK || !(GetStyle() & ES_MULTILINE))
        return CMyEdit::WindowProc(message, wParam, lParam);
    CMultilineTextEditDlg dlg("Edit Text", GetParent());
    GetWindowText(dlg.m_strText);
    dlg.m_pFont = GetFont();
    if (dlg.DoModal() == IDOK) {
        SetWindowText(dlg.m_strText);
        // Setting the text from code does not count as a change by the user, so the box is marked
        // as modified here.
        SetModify(TRUE);
    }
    return 0;
}

// The controls of a position repeat every four ids, so TextId(2) is the first text's id plus 8.
// The resource ids have to keep this step, and OnCommand divides by it to get the position back.
int CTextAreaCtrls::TextId(int nPosition)
{
    return IDC_TEXT_AREA_TEXT_0 + 4 * nPosition;
}
int CTextAreaCtrls::JustifyId(int nPosition)
{
    return IDC_TEXT_AREA_JUSTIFY_0 + 4 * nPosition;
}
int CTextAreaCtrls::StyleId(int nPosition)
{
    return IDC_TEXT_AREA_STYLE_0 + 4 * nPosition;
}
int CTextAreaCtrls::StylesButtonId(int nPosition)
{
    return IDC_TEXT_AREA_STYLES_0 + 4 * nPosition;
}

void FillTextStyleCombo(CComboBox* pCombo, CRegDoc* pDoc, const CString& selected)
{
    if (!pCombo)
        return;
    pCombo->ResetContent();
    // The set sorts the names and keeps a name that is added twice from appearing twice.
    std::set<CString> names;
    if (const CMapStringToString* pStyles = GetTextStyleMap(pDoc)) {
        POSITION pos = pStyles->GetStartPosition();
        while (pos) {
            CString name, definition;
            pStyles->GetNextAssoc(pos, name, definition);
            names.insert(name);
        }
    }
    // A name the list lacks (a style string, or a style deleted since) stays selectable.
    if (!selected.IsEmpty())
        names.insert(selected);
    for (const CString& name : names)
        pCombo->AddString(name);
    // No match gives -1, which leaves the selector without a selection; GetSelectedTextStyle reads
    // that as "Default".
    pCombo->SetCurSel(pCombo->FindStringExact(-1, selected));
}

CString GetSelectedTextStyle(CComboBox* pCombo)
{
    CString name;
    if (pCombo && pCombo->GetCurSel() >= 0)
        pCombo->GetLBText(pCombo->GetCurSel(), name);
    return name.IsEmpty() ? CString("Default") : name;
}

BOOL ChooseTextStyleFromList(CRegDoc* pDoc, CString& name)
{
    // The count is checked before the index is used; without a document or a style list the choice
    // simply fails.
    CRegDocConfigObjectMapMgr* pMgr = pDoc && pDoc->GetConfigObjectMapMgrCount() > TEXT_STYLE_LIST
                                          ? pDoc->GetConfigObjectMapMgr(TEXT_STYLE_LIST)
                                          : nullptr;
    CString chosen;
    // The name changes only when a style was really chosen, so callers can pass the current one
    // and ignore the result.
    if (!pMgr || !pMgr->ShowListDialog(pDoc, &chosen, name) || chosen.IsEmpty())
        return FALSE;
    name = chosen;
    return TRUE;
}

void CTextAreaCtrls::DoDataExchange(CDataExchange* pDX, CTextArea& area)
{
    for (int p = 0; p < TEXT_AREA_POSITIONS; ++p) {
        // The exchange runs many times, but an edit box is bound only on the first.
        if (!m_edits[p].GetSafeHwnd())
            DDX_Control(pDX, TextId(p), m_edits[p]);
        if (!pDX->m_bSaveAndValidate) {
            pDX->m_pDlgWnd->SendDlgItemMessage(TextId(p), EM_LIMITTEXT, MAX_TEXT, 0);
            // The style selector has no exchange call of its own: filling it selects the style on
            // loading, and the last step of the loop reads it back on saving.
            FillTextStyleCombo(static_cast<CComboBox*>(pDX->m_pDlgWnd->GetDlgItem(StyleId(p))), m_pDoc,
                               area.m_styles[size_t(p)]);
        }
        DDX_Text(pDX, TextId(p), area.m_texts[size_t(p)]);
        DDX_MyComboBox(pDX, JustifyId(p), m_justify[p]);
        DDX_ComboListValue(pDX, JustifyId(p), 0, 2, area.m_justifications[size_t(p)], GetJustificationLabels());
        if (pDX->m_bSaveAndValidate)
            area.m_styles[size_t(p)] =
                GetSelectedTextStyle(static_cast<CComboBox*>(pDX->m_pDlgWnd->GetDlgItem(StyleId(p))));
    }
}

BOOL CTextAreaCtrls::OnCommand(CWnd* pDialog, UINT nId)
{
    // The range also covers the other controls of the positions between, so the remainder picks
    // out the styles buttons: the first id plus 4 is position 1, plus 1 is no styles button.
    if (nId < UINT(IDC_TEXT_AREA_STYLES_0) || nId > UINT(IDC_TEXT_AREA_STYLES_8) ||
        (nId - IDC_TEXT_AREA_STYLES_0) % 4 != 0)
        return FALSE;
    const int p = int(nId - IDC_TEXT_AREA_STYLES_0) / 4;
    CString current = GetSelectedTextStyle(static_cast<CComboBox*>(pDialog->GetDlgItem(StyleId(p))));
    ChooseTextStyleFromList(m_pDoc, current);
    // The list may have changed: every selector is filled again.
    for (int q = 0; q < TEXT_AREA_POSITIONS; ++q) {
        auto* pOther = static_cast<CComboBox*>(pDialog->GetDlgItem(StyleId(q)));
        // The old selection is read before the selector is emptied, so the other positions keep
        // their styles. Position p gets the chosen name, or its former one after a cancel.
        FillTextStyleCombo(pOther, m_pDoc, q == p ? current : GetSelectedTextStyle(pOther));
    }
    return TRUE;
}

// Controls a dialog does not have are skipped.
void CTextAreaCtrls::EnableWindow(CWnd* pDialog, BOOL bEnable)
{
    for (int p = 0; p < TEXT_AREA_POSITIONS; ++p)
        for (int id : {TextId(p), JustifyId(p), StyleId(p), StylesButtonId(p)})
            if (CWnd* pCtrl = pDialog->GetDlgItem(id))
                pCtrl->EnableWindow(bEnable);
}

CTextAreaDlg::CTextAreaDlg(CRegDoc* pDoc, CWnd* pParent) : CMyDialog(IDD_TEXT_AREA, pParent)
{
    m_ctrls.m_pDoc = pDoc;
}

BOOL CTextAreaDlg::OnInitDialog()
{
    const BOOL result = CMyDialog::OnInitDialog();
    ExpandWindowTerms(this);
    return result;
}

void CTextAreaDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    m_ctrls.DoDataExchange(pDX, m_area);
}

BOOL CTextAreaDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Clicks other than those on the styles buttons, OK and Cancel among them, go on to the base
    // class.
    if (HIWORD(wParam) == BN_CLICKED && m_ctrls.OnCommand(this, LOWORD(wParam)))
        return TRUE;
    return CMyDialog::OnCommand(wParam, lParam);
}
