/*
 * Lets the user change the program's terms, one at a time, beside a list of all of them. Keys,
 * labels, values, comments and case flags are parallel arrays, and each list row carries its
 * term's index as item data. Typing goes straight into the values array and redraws the row. The
 * counter m_nBusy marks changes made by the code itself, so that the notifications they cause are
 * not taken for user input.
 */
#include "app/terms/TermsDlg.h"

#include "platform/window/Controls.h"

#include "resources/app/ids/AppDialogs.h"

#include "foundation/TermTables.h"

IMPLEMENT_DYNAMIC(CTermsDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CTermsDlg, CMyDialog)
    ON_LBN_SELCHANGE(IDC_TERMS_LIST, &CTermsDlg::OnSelChange)
    ON_EN_CHANGE(IDC_TERMS_VALUE, &CTermsDlg::OnValueChanged)
    ON_BN_CLICKED(IDC_TERMS_RESET, &CTermsDlg::OnResetTerm)
    ON_BN_CLICKED(IDC_TERMS_RESET_ALL, &CTermsDlg::OnResetAll)
END_MESSAGE_MAP()

CTermsDlg::CTermsDlg(CWnd* pParent) : CMyDialog(IDD_TERMS, pParent) {}

// A key without an entry in m_defaults is its own default.
CString CTermsDlg::GetDefault(int i) const
{
    CString text;
    if (!m_defaults.Lookup(m_keys[i], text))
        text = m_keys[i];
    return text;
}

CString CTermsDlg::LineOf(int i) const
{
    return m_labels[i] + ":\t" + m_values[i];
}

// Gives the term's index, not the row, and -1 when nothing is selected or the item data is out of
// range.
int CTermsDlg::SelectedTerm() const
{
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_TERMS_LIST));
    const int sel = list->GetCurSel();
    if (sel < 0)
        return -1;
    const int i = int(list->GetItemData(sel));
    return i >= 0 && i < m_values.GetSize() ? i : -1;
}

void CTermsDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_TERMS_SAVE_WITH_DB, m_bSaveWithDatabase);
}

BOOL CTermsDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    // The values line up after the longest labels.
    int tab = 160;
    static_cast<CListBox*>(GetDlgItem(IDC_TERMS_LIST))->SetTabStops(1, &tab);
    FillList(0);
    return TRUE;
}

void CTermsDlg::FillList(int nSelect)
{
    ++m_nBusy;
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_TERMS_LIST));
    list->ResetContent();
    for (int i = 0; i < m_labels.GetSize(); ++i)
        list->SetItemData(list->AddString(LineOf(i)), DWORD_PTR(i));
    list->SetCurSel(nSelect);
    // Back down before the call below, since OnSelChange returns at once while the counter is set
    // and the fields would keep their old texts.
    --m_nBusy;
    OnSelChange();
}

void CTermsDlg::OnSelChange()
{
    if (m_nBusy)
        return;
    const int i = SelectedTerm();
    if (i < 0)
        return;
    // Filling the value field raises its change notification; without the counter, OnValueChanged
    // would store the text again and rebuild the row.
    ++m_nBusy;
    SetDlgItemText(IDC_TERMS_NAME, m_labels[i]);
    SetDlgItemText(IDC_TERMS_VALUE, m_values[i]);
    CString comments = m_comments[i];
    // The "NOTE: " lead-in separates the hint from a comment before it, so a term without a
    // comment shows the hint alone.
    if (m_caseFlags[i] & TERMFLAG_CASEVARIANTS) {
        if (!comments.IsEmpty())
            comments += "\n\nNOTE: ";
        comments += "Enter the value in Title Case, i.e. with the first letter of each word in capitals.";
    }
    SetDlgItemText(IDC_TERMS_COMMENTS, comments);
    const CString def = GetDefault(i);
    SetDlgItemText(IDC_TERMS_DEFAULT, def.IsEmpty() ? CString("no default") : "''" + def + "''");
    --m_nBusy;
}

void CTermsDlg::OnValueChanged()
{
    if (m_nBusy)
        return;
    CString text;
    GetDlgItemText(IDC_TERMS_VALUE, text);
    SetTerm(text, FALSE);
}

// bSetEdit is FALSE when the text came from the edit field, because writing it back while the user
// types would move the caret.
void CTermsDlg::SetTerm(LPCTSTR text, BOOL bSetEdit)
{
    const int i = SelectedTerm();
    if (i < 0)
        return;
    ++m_nBusy;
    m_values[i] = text;
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_TERMS_LIST));
    const int line = list->GetCurSel();
    // A list box cannot change a row's text in place, so the row is deleted and inserted at the
    // same position. That loses its item data and the selection, and both are set again.
    list->DeleteString(UINT(line));
    list->InsertString(line, LineOf(i));
    list->SetItemData(line, DWORD_PTR(i));
    list->SetCurSel(line);
    if (bSetEdit)
        SetDlgItemText(IDC_TERMS_VALUE, text);
    --m_nBusy;
}

void CTermsDlg::OnResetTerm()
{
    if (m_nBusy)
        return;
    const int i = SelectedTerm();
    if (i >= 0)
        SetTerm(GetDefault(i), TRUE);
}

void CTermsDlg::OnResetAll()
{
    if (m_nBusy)
        return;
    for (int i = 0; i < m_values.GetSize(); ++i)
        m_values[i] = GetDefault(i);
    // The row is read before FillList empties the list, and selecting it again also refreshes the
    // edit field. With no selection, the first row is taken.
    const int sel = static_cast<CListBox*>(GetDlgItem(IDC_TERMS_LIST))->GetCurSel();
    FillList(sel < 0 ? 0 : sel);
}
