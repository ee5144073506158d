/*
 * Lets the user edit the stored show flag and substitute answer of each registered message prompt.
 * The constructor copies the stored settings into m_states, the handlers change only those copies,
 * and OnOK writes them back, so leaving by Cancel drops the edits. ShowSelected is the one place
 * that fills the controls from a state, and the handlers for selection, show box and reset end by
 * calling it. A prompt is known by its position alone: list row, m_states entry and registered
 * prompt share one index.
 */
#include "ui/MessagePromptsDlg.h"

#include "platform/base/MessageBox.h"
#include "platform/window/Controls.h"

#include "resources/toolkit/ids/MessagePrompts.h"

#include "foundation/MsgBox.h"

IMPLEMENT_DYNAMIC(CMyMessageBoxManagerDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CMyMessageBoxManagerDlg, CMyDialog)
    ON_LBN_SELCHANGE(IDC_PROMPT_LIST, &CMyMessageBoxManagerDlg::OnSelChange)
    ON_BN_CLICKED(IDC_PROMPT_SHOW, &CMyMessageBoxManagerDlg::OnShowClicked)
    ON_CBN_SELCHANGE(IDC_PROMPT_ANSWER, &CMyMessageBoxManagerDlg::OnAnswerChange)
    ON_BN_CLICKED(IDC_PROMPT_RESET_ALL, &CMyMessageBoxManagerDlg::OnShowAll)
END_MESSAGE_MAP()

namespace {

// Title and description of a registered text ("description\ntitle").
void SplitPromptText(const CString& text, CString& title, CString& description)
{
    // "Delete it?\nDelete" has its line feed at 10, so the first ten characters become the
    // description and "Delete" the title. Without a line feed the whole text serves as both.
    const int nl = text.Find('\n');
    description = nl >= 0 ? text.Left(nl) : text;
    title = nl >= 0 ? text.Mid(nl + 1) : text;
}

}  // namespace

CString GetMessageBoxButtonName(int nAnswer)
{
    switch (nAnswer) {
    case IDOK:
        return "OK";
    case IDCANCEL:
        return "Cancel";
    case IDABORT:
        return "Abort";
    case IDRETRY:
        return "Retry";
    case IDIGNORE:
        return "Ignore";
    case IDYES:
        return "Yes";
    case IDNO:
        return "No";
    default:
        return CString();
    }
}

CMyMessageBoxManagerDlg::CMyMessageBoxManagerDlg(CWnd* pParent) : CMyDialog(IDD_MESSAGE_PROMPTS, pParent)
{
    // Filled in registration order, because OnOK later pairs states and prompts by index.
    for (const CMyMsgType& t : GetRegisteredMessagePrompts()) {
        CState s;
        s.bShow = GetMessageBoxSetting(t.key, &s.nAnswer);
        m_states.push_back(s);
    }
}

INT_PTR CMyMessageBoxManagerDlg::DoModal()
{
    if (GetRegisteredMessagePrompts().empty())
        return IDCANCEL;
    return CMyDialog::DoModal();
}

BOOL CMyMessageBoxManagerDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_PROMPT_LIST));
    for (const CMyMsgType& t : GetRegisteredMessagePrompts()) {
        CString title, description;
        SplitPromptText(t.text, title, description);
        // The row number is used as the index into m_states, so the list box must keep the order
        // of insertion and not sort.
        list->AddString(title);
    }
    list->SetCurSel(0);
    ShowSelected();
    return TRUE;
}

// Gives -1 for no selection as well as for a row without a state, so callers need a single test
// before indexing.
int CMyMessageBoxManagerDlg::Selected() const
{
    const int sel = static_cast<CListBox*>(GetDlgItem(IDC_PROMPT_LIST))->GetCurSel();
    return sel >= 0 && sel < int(m_states.size()) ? sel : -1;
}

void CMyMessageBoxManagerDlg::ShowSelected()
{
    const int i = Selected();
    auto* answer = static_cast<CComboBox*>(GetDlgItem(IDC_PROMPT_ANSWER));
    answer->ResetContent();
    if (i < 0)
        return;
    const CMyMsgType& t = GetRegisteredMessagePrompts()[size_t(i)];
    CString title, description;
    SplitPromptText(t.text, title, description);
    SetDlgItemText(IDC_PROMPT_DESCRIPTION, description);
    CheckDlgButton(IDC_PROMPT_SHOW, m_states[size_t(i)].bShow ? BST_CHECKED : BST_UNCHECKED);
    int buttons[3];
    const int n = AfxGetMessageBoxButtons(t.nType, buttons);
    for (int b = 0; b < n; ++b) {
        const int item = answer->AddString(GetMessageBoxButtonName(buttons[b]));
        // The button code travels as item data, so reading an answer back depends neither on the
        // label nor on the item's position.
        answer->SetItemData(item, DWORD_PTR(buttons[b]));
        if (buttons[b] == m_states[size_t(i)].nAnswer)
            answer->SetCurSel(item);
    }
    // A stored answer that matches none of the message's buttons falls back to the first one. Only
    // the display changes here; the state keeps its old answer until a handler stores the
    // selection.
    if (answer->GetCurSel() < 0)
        answer->SetCurSel(0);
    // The answer matters only while the message is not shown.
    answer->EnableWindow(!m_states[size_t(i)].bShow && n > 1);
    GetDlgItem(IDC_PROMPT_ANSWER_LABEL)->EnableWindow(!m_states[size_t(i)].bShow && n > 1);
}

void CMyMessageBoxManagerDlg::OnSelChange()
{
    ShowSelected();
}

void CMyMessageBoxManagerDlg::OnShowClicked()
{
    const int i = Selected();
    if (i < 0)
        return;
    m_states[size_t(i)].bShow = IsDlgButtonChecked(IDC_PROMPT_SHOW) == BST_CHECKED;
    auto* answer = static_cast<CComboBox*>(GetDlgItem(IDC_PROMPT_ANSWER));
    // Switching a message off also stores the answer on display, which turns a fallback choice
    // made by ShowSelected into the real one. It must happen before ShowSelected empties the combo
    // box.
    if (!m_states[size_t(i)].bShow && answer->GetCurSel() >= 0)
        m_states[size_t(i)].nAnswer = int(answer->GetItemData(answer->GetCurSel()));
    ShowSelected();
}

void CMyMessageBoxManagerDlg::OnAnswerChange()
{
    const int i = Selected();
    auto* answer = static_cast<CComboBox*>(GetDlgItem(IDC_PROMPT_ANSWER));
    if (i >= 0 && answer->GetCurSel() >= 0)
        m_states[size_t(i)].nAnswer = int(answer->GetItemData(answer->GetCurSel()));
}

void CMyMessageBoxManagerDlg::OnShowAll()
{
    for (CState& s : m_states)
        s.bShow = TRUE;
    ShowSelected();
}

void CMyMessageBoxManagerDlg::OnOK()
{
    const auto& prompts = GetRegisteredMessagePrompts();
    // Both sizes bound the loop, so a prompt registered after the constructor ran has no state and
    // is left alone.
    for (size_t i = 0; i < prompts.size() && i < m_states.size(); ++i)
        SetMessageBoxSetting(prompts[i].key, m_states[i].bShow, m_states[i].nAnswer);
    CMyDialog::OnOK();
}
