/*
 * Edits a working copy of the own users' names, which ConfigureOwnUsers stores only when the
 * dialog ends with OK. The list box shows the copy row for row, so a row number is also the index
 * into m_users. The add, replace, remove and move-up handlers change the copy and then call
 * Refill, which rebuilds the rows, sets the selection and calls OnSelChange to bring the edits and
 * buttons in step.
 */
#include "breeding/document/window/OwnUsersDlg.h"

#include "platform/window/Controls.h"
#include "platform/window/WinApp.h"

#include "resources/breeding/ids/OwnUsersDialog.h"

#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "breeding/document/PvDoc.h"

namespace {
CString DisplayName(const SOwnUser& user)
{
    CString text;
    for (const CString* part : {&user.title, &user.forenames, &user.surname}) {
        if (part->IsEmpty())
            continue;
        // The space goes in only between two filled parts: the title Dr, no forenames and the
        // surname Smith give "Dr Smith".
        if (!text.IsEmpty())
            text += ' ';
        text += *part;
    }
    return text;
}

CString Trimmed(CString text)
{
    text.Trim();
    return text;
}
}  // namespace

IMPLEMENT_DYNAMIC(COwnUsersDlg, CMyDialog)

BEGIN_MESSAGE_MAP(COwnUsersDlg, CMyDialog)
    ON_LBN_SELCHANGE(IDC_OWN_USERS_LIST, &COwnUsersDlg::OnSelChange)
    ON_BN_CLICKED(IDC_OWN_USERS_ADD, &COwnUsersDlg::OnAdd)
    ON_BN_CLICKED(IDC_OWN_USERS_REPLACE, &COwnUsersDlg::OnReplace)
    ON_BN_CLICKED(IDC_OWN_USERS_REMOVE, &COwnUsersDlg::OnRemove)
    ON_BN_CLICKED(IDC_OWN_USERS_UP, &COwnUsersDlg::OnMoveUp)
END_MESSAGE_MAP()

COwnUsersDlg::COwnUsersDlg(CWnd* pParent) : CMyDialog(IDD_OWN_USERS, pParent), m_users(GetOwnUsers()) {}

CListBox* COwnUsersDlg::List()
{
    return static_cast<CListBox*>(GetDlgItem(IDC_OWN_USERS_LIST));
}

BOOL COwnUsersDlg::OnInitDialog()
{
    const BOOL bResult = CMyDialog::OnInitDialog();
    Refill(m_users.empty() ? -1 : 0);
    return bResult;
}

void COwnUsersDlg::Refill(int nSelect)
{
    CListBox* pList = List();
    if (!pList)
        return;
    pList->ResetContent();
    for (const SOwnUser& user : m_users)
        pList->AddString(DisplayName(user));
    pList->SetCurSel(nSelect);
    // SetCurSel sends no selection message to the dialog, so the edits and buttons are updated by
    // a direct call.
    OnSelChange();
}

void COwnUsersDlg::OnSelChange()
{
    const int n = List() ? List()->GetCurSel() : -1;
    const bool bSelected = n >= 0 && n < int(m_users.size());
    // With no row selected, this empty user clears the three edits.
    const SOwnUser none;
    const SOwnUser& user = bSelected ? m_users[size_t(n)] : none;
    SetDlgItemText(IDC_OWN_USERS_TITLE, user.title);
    SetDlgItemText(IDC_OWN_USERS_FORENAMES, user.forenames);
    SetDlgItemText(IDC_OWN_USERS_SURNAME, user.surname);
    for (int id : {IDC_OWN_USERS_REPLACE, IDC_OWN_USERS_REMOVE})
        if (CWnd* p = GetDlgItem(id))
            p->EnableWindow(bSelected);
    if (CWnd* p = GetDlgItem(IDC_OWN_USERS_UP))
        p->EnableWindow(bSelected && n > 0);
}

BOOL COwnUsersDlg::ReadTyped(SOwnUser& user)
{
    CString title, forenames, surname;
    GetDlgItemText(IDC_OWN_USERS_TITLE, title);
    GetDlgItemText(IDC_OWN_USERS_FORENAMES, forenames);
    GetDlgItemText(IDC_OWN_USERS_SURNAME, surname);
    user = {Trimmed(title), Trimmed(forenames), Trimmed(surname)};
    // A title alone does not make a name; one of the other two parts must be filled after
    // trimming.
    if (user.forenames.IsEmpty() && user.surname.IsEmpty()) {
        WarningMsg(nullptr, 0, "%s", ExpandTerms("Please type the ~forenames~ or the ~surname~ first."));
        GotoDlgCtrl(GetDlgItem(IDC_OWN_USERS_SURNAME));
        return FALSE;
    }
    return TRUE;
}

void COwnUsersDlg::OnAdd()
{
    SOwnUser user;
    if (!ReadTyped(user))
        return;
    m_users.push_back(user);
    Refill(int(m_users.size()) - 1);
}

void COwnUsersDlg::OnReplace()
{
    const int n = List() ? List()->GetCurSel() : -1;
    SOwnUser user;
    if (n < 0 || n >= int(m_users.size()) || !ReadTyped(user))
        return;
    m_users[size_t(n)] = user;
    Refill(n);
}

void COwnUsersDlg::OnRemove()
{
    const int n = List() ? List()->GetCurSel() : -1;
    if (n < 0 || n >= int(m_users.size()))
        return;
    m_users.erase(m_users.begin() + n);
    // The selection stays at the same position or falls back to the new last row: with three
    // names, removing row 2 leaves two and selects min(2, 1) = 1.
    Refill(m_users.empty() ? -1 : std::min(n, int(m_users.size()) - 1));
}

void COwnUsersDlg::OnMoveUp()
{
    const int n = List() ? List()->GetCurSel() : -1;
    if (n <= 0 || n >= int(m_users.size()))
        return;
    // The order carries meaning: a name swapped into row 0 becomes the owner.
    std::swap(m_users[size_t(n)], m_users[size_t(n - 1)]);
    Refill(n - 1);
}

void COwnUsersDlg::OnOK()
{
    // Names typed but not added would be lost without a word.
    CString typed;
    for (int id : {IDC_OWN_USERS_TITLE, IDC_OWN_USERS_FORENAMES, IDC_OWN_USERS_SURNAME}) {
        CString part;
        GetDlgItemText(id, part);
        typed += Trimmed(part);
    }
    // A selected row fills the edits itself, so only text typed with no row selected is asked
    // about.
    const int n = List() ? List()->GetCurSel() : -1;
    if (!typed.IsEmpty() && n < 0 &&
        YesNoMsg(nullptr, 0, "The name you have typed has not been added to the list.\n\nDo you want to add it?")) {
        SOwnUser user;
        // A title typed alone also leads here; ReadTyped refuses it and the dialog stays open.
        if (!ReadTyped(user))
            return;
        m_users.push_back(user);
    }
    CMyDialog::OnOK();
}

void ConfigureOwnUsers(CPvDoc* pDoc)
{
    COwnUsersDlg dlg(AfxGetMainWnd());
    if (dlg.DoModal() != IDOK)
        return;
    // The names are stored even when no database is open; only the contacts and views need one.
    SetOwnUsers(dlg.m_users);
    if (pDoc) {
        EnsureOwnerContactRecords(*pDoc);
        pDoc->UpdateAllViewsAndHistory();
    }
}
