/*
 * Lets the user edit a list of texts, with the list box as the working copy. The loading exchange
 * copies m_entries into the list, the edits touch only the list, and the saving exchange copies it
 * back, so a cancelled dialog leaves m_entries as it was. Add and Modify share the same steps: ask
 * for a text, refuse a duplicate, change the list, then call SelectEntry to refresh the buttons.
 * Delete and the moves run through handlers bound to the list, and Delete All through a command
 * object.
 */
#include "ui/questions/StringArrayEditDlg.h"

#include "resources/toolkit/ids/ToolkitStrings.h"
#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/MsgBox.h"
#include "foundation/StringUtil.h"
#include "foundation/window/WindowUtil.h"

#include "ui/GetTextDlg.h"
#include "ui/ToolkitDialogs.h"
#include "ui/controls/ControlDDX.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CStringArrayEditDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CStringArrayEditDlg, CMyDialog)
    ON_BN_CLICKED(IDC_STRING_ARRAY_ADD, &CStringArrayEditDlg::OnAdd)
    ON_COMMAND(IDC_STRING_ARRAY_DELETE_ALL, &CStringArrayEditDlg::OnDeleteAll)
    ON_UPDATE_COMMAND_UI(IDC_STRING_ARRAY_DELETE_ALL, &CStringArrayEditDlg::OnUpdateDeleteAll)
END_MESSAGE_MAP()

CStringArrayEditDlg::CStringArrayEditDlg(UINT nIDTemplate, CWnd* pParent) : CMyDialog(nIDTemplate, pParent) {}

int CStringArrayEditDlg::GetListCount() const
{
    // Until the list window exists, the entries still waiting in m_entries are counted.
    return m_list.GetSafeHwnd() ? m_list.GetCount() : int(m_entries.GetSize());
}

BOOL CStringArrayEditDlg::IsSortedList() const
{
    // The template decides the order: its list either has the sort style or keeps entries where
    // they are put.
    return m_list.GetSafeHwnd() && (m_list.GetStyle() & LBS_SORT);
}

BOOL CStringArrayEditDlg::OnInitDialog()
{
    m_strSingularLower = ToLowerText(m_strSingular);
    m_strSingularTitle = ToTitleCase(m_strSingular);
    m_strPluralLower = ToLowerText(m_strPlural);
    m_strPluralTitle = ToTitleCase(m_strPlural);
    // Must be known before the base call below, whose exchange attaches the move buttons only when
    // this is set.
    m_bHasMoveButtons = GetDlgItem(IDC_STRING_ARRAY_UP) && GetDlgItem(IDC_STRING_ARRAY_DOWN);

    CMyDialog::OnInitDialog();
    // The list is attached by the exchange in the base call, so the font and the handlers can only
    // be set after it.
    if (m_pFont && m_list.GetSafeHwnd())
        m_list.SetFont(m_pFont);
    // Update and Delete need a selected entry; Move Up one that is not the first, Move Down
    // one that is not the last.
    const UINT selected = DEPRULE_ONE_SELECTED | DEPRULE_MANY_SELECTED;
    m_update.SetListBoxHandler(&m_list, &m_modifyHandler, selected, 1);
    m_delete.SetListBoxHandler(&m_list, &m_deleteHandler, selected, 1);
    if (m_bHasMoveButtons) {
        m_up.SetListBoxHandler(&m_list, &m_upHandler, selected | DEPRULE_NOT_FIRST, 2);
        m_down.SetListBoxHandler(&m_list, &m_downHandler, selected | DEPRULE_NOT_LAST, 2);
    }
    m_list.m_pDblClkHandler = &m_modifyHandler;
    m_list.SetFocus();
    return FALSE;
}

void CStringArrayEditDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_MyControlWithFont(pDX, IDC_STRING_ARRAY_LIST, m_list);
    DDX_MyControl(pDX, IDC_STRING_ARRAY_UPDATE, m_update);
    DDX_MyControl(pDX, IDC_STRING_ARRAY_DELETE, m_delete);
    if (m_bHasMoveButtons) {
        DDX_MyControl(pDX, IDC_STRING_ARRAY_UP, m_up);
        DDX_MyControl(pDX, IDC_STRING_ARRAY_DOWN, m_down);
    }
    if (!pDX->m_bSaveAndValidate) {
        CFillItemsDescriptor items;
        items.pStrings = &m_entries;
        m_list.FillItems(items);
        m_list.AutoSetTabStops();
        return;
    }
    // Takes the entries in list order, so a sorted list hands them back sorted.
    m_entries.RemoveAll();
    for (int i = 0; i < m_list.GetCount(); ++i) {
        CString s;
        m_list.GetText(i, s);
        m_entries.Add(s);
    }
}

void CStringArrayEditDlg::SelectEntry(int nIndex)
{
    m_list.SetCurSel(nIndex);
    // A selection set by code sends no change notification, so the buttons have to be brought up
    // to date here.
    m_list.Update();
    UpdateControlStates();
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
    // The caller's text is written only after OK; on cancel it keeps its value.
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
    // Read before the prompt opens; an unsorted list gets the new entry at this index.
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
    // Nothing is left out of the search, since the new text has no entry of its own yet.
    if (FindDuplicate(text, -1) >= 0) {
        RefuseDuplicate(text);
        return;
    }
    const int at = IsSortedList() ? m_list.AddItem(text) : m_list.InsertItem(sel, text);
    // A negative index means the list did not take the entry.
    if (at < 0) {
        DefaultBeep();
        return;
    }
    SelectEntry(at);
}

void CStringArrayEditDlg::Modify(int nIndex)
{
    // The index comes from outside, so one that names no entry, such as -1 for no selection, ends
    // here.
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
    // An unchanged text must leave before the duplicate search, which would find the entry itself.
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
    // In exact mode a case variant alone is no obstacle: changing "bolt" to "Bolt" sets blind, but
    // FindDuplicate finds no exact match and the change goes on.
    if (blind >= 0 && (m_bCaseBlindDuplicates || FindDuplicate(text, -1) >= 0)) {
        RefuseDuplicate(text);
        return;
    }
    // With a match of another case the entry keeps its place, in a sorted list too.
    m_list.SetRedraw(FALSE);
    m_list.DeleteString(nIndex);
    // The old entry is already gone, so nIndex is its former place: for the last of 3 entries, 2
    // remain and inserting at 2 puts the text at the end again.
    const int at = IsSortedList() && blind < 0 ? m_list.AddItem(text) : m_list.InsertItem(nIndex, text);
    // Drawing was off so that removal and insertion appear as one change; what happened meanwhile
    // was not painted, hence the Invalidate.
    m_list.SetRedraw(TRUE);
    m_list.Invalidate();
    if (at < 0) {
        DefaultBeep();
        return;
    }
    SelectEntry(at);
}

void CStringArrayEditDlg::OnDeleteAll()
{
    // The click and the state update build the same command, so both depend on one IsEnabled.
    CStringArrayEditDlgDeleteAllCmd(this).ExecuteIfEnabled();
}

void CStringArrayEditDlg::OnUpdateDeleteAll(CCmdUI* pCmdUI)
{
    CStringArrayEditDlgDeleteAllCmd(this).UpdateCmdUI(pCmdUI);
}

UINT CStringArrayEditDlg::CModifyHandler::HandleItem(int nIndex, const CString&, int, DWORD_PTR)
{
    m_pDlg->Modify(nIndex);
    // Modify has already changed the list and the selection, so no action is left for the list,
    // unlike the delete handler, which asks it to do the removal.
    return LISTACTION_NONE;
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
    CMyListBox& list = m_pOwner->GetList();
    if (!list.GetSafeHwnd())
        return;
    list.ResetContent();
    // Clears the selection and refreshes the buttons, which would otherwise keep the state of the
    // deleted entry. m_entries stays full until the saving exchange.
    m_pOwner->SelectEntry(-1);
}
