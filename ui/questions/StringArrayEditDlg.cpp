#include "ui/questions/StringArrayEditDlg.h"

#include "resources/toolkit/ids/ToolkitStrings.h"
#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/MsgBox.h"
#include "foundation/StringUtil.h"
#include "foundation/window/WindowUtil.h"

#include "ui/GetTextDlg.h"
#include "ui/ToolkitDialogs.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CStringArrayEditDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CStringArrayEditDlg, CMyDialog)
    ON_BN_CLICKED(IDC_STRING_ARRAY_ADD, &CStringArrayEditDlg::OnAdd)
    ON_BN_CLICKED(IDC_STRING_ARRAY_UPDATE, &CStringArrayEditDlg::OnUpdateEntry)
    ON_BN_CLICKED(IDC_STRING_ARRAY_DELETE, &CStringArrayEditDlg::OnDeleteEntry)
    ON_COMMAND(IDC_STRING_ARRAY_DELETE_ALL, &CStringArrayEditDlg::OnDeleteAll)
    ON_UPDATE_COMMAND_UI(IDC_STRING_ARRAY_DELETE_ALL, &CStringArrayEditDlg::OnUpdateDeleteAll)
    ON_BN_CLICKED(IDC_STRING_ARRAY_UP, &CStringArrayEditDlg::OnMoveUp)
    ON_BN_CLICKED(IDC_STRING_ARRAY_DOWN, &CStringArrayEditDlg::OnMoveDown)
    ON_LBN_SELCHANGE(IDC_STRING_ARRAY_LIST, &CStringArrayEditDlg::OnListSelChange)
    ON_LBN_DBLCLK(IDC_STRING_ARRAY_LIST, &CStringArrayEditDlg::OnListDblClk)
END_MESSAGE_MAP()

CStringArrayEditDlg::CStringArrayEditDlg(UINT nIDTemplate, CWnd* pParent) : CMyDialog(nIDTemplate, pParent) {}

int CStringArrayEditDlg::GetListCount() const
{
    return m_list.GetSafeHwnd() ? m_list.GetCount() : int(m_entries.GetSize());
}

BOOL CStringArrayEditDlg::IsSortedList() const
{
    return m_list.GetSafeHwnd() && (m_list.GetStyle() & LBS_SORT);
}

BOOL CStringArrayEditDlg::OnInitDialog()
{
    m_strSingularLower = ToLowerText(m_strSingular);
    m_strSingularTitle = ToTitleCase(m_strSingular);
    m_strPluralLower = ToLowerText(m_strPlural);
    m_strPluralTitle = ToTitleCase(m_strPlural);
    m_bHasMoveButtons = GetDlgItem(IDC_STRING_ARRAY_UP) && GetDlgItem(IDC_STRING_ARRAY_DOWN);

    CMyDialog::OnInitDialog();
    if (m_pFont && m_list.GetSafeHwnd())
        m_list.SetFont(m_pFont);
    UpdateButtons();
    m_list.SetFocus();
    return FALSE;
}

void CStringArrayEditDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    if (!m_list.GetSafeHwnd())
        DDX_Control(pDX, IDC_STRING_ARRAY_LIST, m_list);
    if (!pDX->m_bSaveAndValidate) {
        m_list.ResetContent();
        for (INT_PTR i = 0; i < m_entries.GetSize(); ++i)
            m_list.AddString(m_entries[i]);
        return;
    }
    m_entries.RemoveAll();
    for (int i = 0; i < m_list.GetCount(); ++i) {
        CString s;
        m_list.GetText(i, s);
        m_entries.Add(s);
    }
}

void CStringArrayEditDlg::UpdateButtons()
{
    if (!m_list.GetSafeHwnd())
        return;
    const int count = m_list.GetCount();
    const int sel = m_list.GetCurSel();
    const BOOL selected = count >= 1 && sel >= 0;
    EnableControlList(this, selected, IDC_STRING_ARRAY_UPDATE, IDC_STRING_ARRAY_DELETE, 0);
    if (m_bHasMoveButtons) {
        EnableControlList(this, count >= 2 && sel > 0, IDC_STRING_ARRAY_UP, 0);
        EnableControlList(this, count >= 2 && sel >= 0 && sel < count - 1, IDC_STRING_ARRAY_DOWN, 0);
    }
    UpdateControlStates();
}

void CStringArrayEditDlg::SelectEntry(int nIndex)
{
    m_list.SetCurSel(nIndex);
    UpdateButtons();
}

BOOL CStringArrayEditDlg::AskForText(LPCTSTR lpszCaption, LPCTSTR lpszPrompt, LPCTSTR lpszInitial,
                                     LPCTSTR lpszOKCaption, CString& text)
{
    CGetTextDlg dlg(IDD_GET_TEXT_MULTILINE, this);
    dlg.SetCaption(lpszCaption);
    dlg.SetPrompt(lpszPrompt);
    dlg.SetForbiddenChars(m_strForbiddenChars);
    dlg.SetAllowEmpty(FALSE, IDS_MUST_ENTER_TEXT);
    dlg.SetInitialText(lpszInitial);
    if (lpszOKCaption)
        dlg.SetOKCaption(lpszOKCaption);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    text = dlg.GetText();
    return TRUE;
}

int CStringArrayEditDlg::FindDuplicate(const CString& text, int nSkip) const
{
    for (int i = 0; i < m_list.GetCount(); ++i) {
        if (i == nSkip)
            continue;
        CString s;
        m_list.GetText(i, s);
        if (CompareNoCase(s, text) != 0)
            continue;
        // Equal but for letter case: a duplicate when case is ignored, else only when exact.
        if (m_bCaseBlindDuplicates || s == text)
            return i;
    }
    return -1;
}

void CStringArrayEditDlg::RefuseDuplicate(const CString& text) const
{
    WarningMsg(nullptr, 0, "Sorry, but there is an existing %s that matches '%s'", m_strSingularLower, text);
}

void CStringArrayEditDlg::OnAdd()
{
    const int sel = m_list.GetCurSel();
    CString text;
    CString caption, prompt;
    caption.Format("New %s", LPCTSTR(m_strSingularTitle));
    prompt.Format("Enter the new %s below:", LPCTSTR(m_strSingularLower));
    if (!AskForText(caption, prompt, "", "Add", text))
        return;
    if (text.IsEmpty()) {
        DefaultBeep();
        return;
    }
    if (FindDuplicate(text, -1) >= 0) {
        RefuseDuplicate(text);
        return;
    }
    const int at = IsSortedList() ? m_list.AddString(text) : m_list.InsertString(sel, text);
    if (at < 0) {
        DefaultBeep();
        return;
    }
    SelectEntry(at);
}

void CStringArrayEditDlg::Modify(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_list.GetCount()) {
        DefaultBeep();
        return;
    }
    CString old;
    m_list.GetText(nIndex, old);
    CString caption, prompt, text;
    caption.Format("Modify %s", LPCTSTR(m_strSingularTitle));
    prompt.Format("Modify the %s as required:", LPCTSTR(m_strSingularLower));
    if (!AskForText(caption, prompt, old, nullptr, text))
        return;
    if (text == old)
        return;
    // An entry equal but for letter case (the entry itself when only its case changed).
    int blind = -1;
    for (int i = 0; i < m_list.GetCount() && blind < 0; ++i) {
        CString s;
        m_list.GetText(i, s);
        if (CompareNoCase(s, text) == 0)
            blind = i;
    }
    if (blind >= 0 && (m_bCaseBlindDuplicates || FindDuplicate(text, -1) >= 0)) {
        RefuseDuplicate(text);
        return;
    }
    // With a match of another case the entry keeps its place, in a sorted list too.
    m_list.SetRedraw(FALSE);
    m_list.DeleteString(UINT(nIndex));
    const int at = IsSortedList() && blind < 0 ? m_list.AddString(text) : m_list.InsertString(nIndex, text);
    m_list.SetRedraw(TRUE);
    m_list.Invalidate();
    if (at < 0) {
        DefaultBeep();
        return;
    }
    SelectEntry(at);
}

void CStringArrayEditDlg::OnUpdateEntry()
{
    Modify(m_list.GetCurSel());
}

void CStringArrayEditDlg::OnListDblClk()
{
    Modify(m_list.GetCurSel());
}

void CStringArrayEditDlg::OnDeleteEntry()
{
    const int sel = m_list.GetCurSel();
    if (sel < 0) {
        DefaultBeep();
        return;
    }
    m_list.DeleteString(UINT(sel));
    const int count = m_list.GetCount();
    SelectEntry(count == 0 ? -1 : std::min(sel, count - 1));
}

void CStringArrayEditDlg::OnDeleteAll()
{
    CStringArrayEditDlgDeleteAllCmd(this).ExecuteIfEnabled();
}

void CStringArrayEditDlg::OnUpdateDeleteAll(CCmdUI* pCmdUI)
{
    CStringArrayEditDlgDeleteAllCmd(this).UpdateCmdUI(pCmdUI);
}

void CStringArrayEditDlg::OnMoveUp()
{
    const int sel = m_list.GetCurSel();
    if (sel <= 0 || IsSortedList())
        return;
    CString s;
    m_list.GetText(sel, s);
    m_list.DeleteString(UINT(sel));
    SelectEntry(m_list.InsertString(sel - 1, s));
}

void CStringArrayEditDlg::OnMoveDown()
{
    const int sel = m_list.GetCurSel();
    if (sel < 0 || sel >= m_list.GetCount() - 1 || IsSortedList())
        return;
    CString s;
    m_list.GetText(sel, s);
    m_list.DeleteString(UINT(sel));
    SelectEntry(m_list.InsertString(sel + 1, s));
}

void CStringArrayEditDlg::OnListSelChange()
{
    UpdateButtons();
}

// ---- Delete All --------------------------------------------------------------------------

CStringArrayEditDlgDeleteAllCmd::CStringArrayEditDlgDeleteAllCmd(CStringArrayEditDlg* pDlg)
    : CCmd<CStringArrayEditDlg>(pDlg, IDC_STRING_ARRAY_DELETE_ALL)
{}

BOOL CStringArrayEditDlgDeleteAllCmd::IsEnabled()
{
    return CCmdBase::IsEnabled() && m_pOwner->GetListCount() >= 1;
}

void CStringArrayEditDlgDeleteAllCmd::Execute()
{
    if (CWnd* list = m_pOwner->GetDlgItem(IDC_STRING_ARRAY_LIST))
        list->SendMessage(LB_RESETCONTENT);
    m_pOwner->OnListSelChange();
}
