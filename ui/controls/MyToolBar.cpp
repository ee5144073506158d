/*
 * Keeps the full list of buttons a user may put on the bar and answers the tool bar control's
 * customisation notifications from it. SetAllButtons fills m_allButtons; OnGetButtonInfo hands its
 * entries to the control by index and OnReset rebuilds the bar from them, so the list has to be
 * set before either runs. Edits in the dialog end in AfterChange, which lays the frame out again.
 * RestoreState and OnDestroy read and write the arrangement under the key from SetStateKey, which
 * therefore has to be set first.
 */
#include "ui/controls/MyToolBar.h"

#include "platform/window/Frame.h"

#include "foundation/StringUtil.h"

#include "ui/controls/MyMenu.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CMyToolBar, CToolBar)

BEGIN_MESSAGE_MAP(CMyToolBar, CToolBar)
    ON_NOTIFY_REFLECT_EX(TBN_GETBUTTONINFO, &CMyToolBar::OnGetButtonInfo)
    ON_NOTIFY_REFLECT_EX(TBN_QUERYINSERT, &CMyToolBar::OnQueryChange)
    ON_NOTIFY_REFLECT_EX(TBN_QUERYDELETE, &CMyToolBar::OnQueryChange)
    ON_NOTIFY_REFLECT_EX(TBN_BEGINDRAG, &CMyToolBar::OnIgnored)
    ON_NOTIFY_REFLECT_EX(TBN_ENDDRAG, &CMyToolBar::OnIgnored)
    ON_NOTIFY_REFLECT_EX(TBN_BEGINADJUST, &CMyToolBar::OnIgnored)
    ON_NOTIFY_REFLECT_EX(TBN_CUSTHELP, &CMyToolBar::OnIgnored)
    ON_NOTIFY_REFLECT_EX(TBN_TOOLBARCHANGE, &CMyToolBar::OnToolBarChange)
    ON_NOTIFY_REFLECT_EX(TBN_ENDADJUST, &CMyToolBar::OnEndAdjust)
    ON_NOTIFY_REFLECT_EX(TBN_RESET, &CMyToolBar::OnReset)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CMyToolBar::~CMyToolBar() = default;

// Replaces the whole list. A null array or a count of zero leaves it empty, and a reset would then
// leave the bar empty too.
void CMyToolBar::SetAllButtons(const MYTOOLBARBUTTON* pButtons, int nCount)
{
    m_allButtons.clear();
    int picture = 0;
    for (int i = 0; i < nCount && pButtons; ++i) {
        const MYTOOLBARBUTTON& d = pButtons[i];
        TBBUTTON b{};
        b.idCommand = d.nCommand;
        // Pictures are numbered over the commands only: commands 10, 0, 20 get picture 0, none and
        // picture 1. The order of the array therefore has to match the order of the pictures.
        b.iBitmap = d.nCommand ? picture++ : 0;
        b.fsState = TBSTATE_ENABLED;
        b.fsStyle = d.nCommand ? d.fsStyle : BYTE(TBSTYLE_SEP);
        b.iString = -1;
        if (d.fsStyle & TBSTYLE_DROPDOWN) {
            b.dwData = DWORD_PTR(d.nData);
            // A button of that command already on the bar becomes a drop-down too.
            if (GetSafeHwnd()) {
                TBBUTTONINFO info{};
                info.cbSize = sizeof info;
                info.dwMask = TBIF_STYLE | TBIF_LPARAM;
                // The result is negative when the command is not on the bar. The current style is
                // read first so that the drop-down bit joins the bits already set.
                if (GetToolBarCtrl().GetButtonInfo(d.nCommand, &info) >= 0) {
                    info.fsStyle |= BYTE(TBSTYLE_DROPDOWN);
                    info.lParam = DWORD_PTR(d.nData);
                    GetToolBarCtrl().SetButtonInfo(d.nCommand, &info);
                }
            }
        }
        m_allButtons.push_back(b);
    }
}

void CMyToolBar::SetStateKey(LPCTSTR lpszSubKey, LPCTSTR lpszValueName, HKEY hRoot)
{
    m_strSubKey = lpszSubKey ? lpszSubKey : "";
    m_strValueName = lpszValueName ? lpszValueName : "";
    m_hRoot = hRoot;
}

// Zeros are left out because command 0 marks a separator, and OnReset would otherwise look one up
// and delete it.
void CMyToolBar::SetHiddenCommands(const UINT* pCommands, int nCount)
{
    m_hiddenCommands.RemoveAll();
    for (int i = 0; i < nCount && pCommands; ++i)
        if (pCommands[i])
            m_hiddenCommands.Add(pCommands[i]);
}

void CMyToolBar::RestoreState()
{
    if (!m_strSubKey.IsEmpty())
        GetToolBarCtrl().SaveRestore(FALSE, m_hRoot, m_strSubKey, m_strValueName);
}

// With | for a separator, "| | A | | B |" becomes "A | B |": the last button is never tested, so
// one separator at the end stays.
void CMyToolBar::RemoveDoubleSeparators()
{
    CToolBarCtrl& bar = GetToolBarCtrl();
    int n = bar.GetButtonCount();
    for (int i = 0; i < n - 1;) {
        TBBUTTON here{}, next{};
        bar.GetButton(i, &here);
        bar.GetButton(i + 1, &next);
        if (here.idCommand != 0 || (i > 0 && next.idCommand != 0)) {
            ++i;
            continue;
        }
        // The next button moves into this place, so i stays and only the count goes down.
        bar.DeleteButton(i);
        --n;
    }
}

BOOL CMyToolBar::OnGetButtonInfo(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* nm = reinterpret_cast<NMTOOLBAR*>(pNMHDR);
    *pResult = FALSE;
    // The control asks with rising indexes until the result is FALSE, so an index past the end is
    // the normal finish.
    if (nm->iItem < 0 || nm->iItem >= int(m_allButtons.size()))
        return TRUE;
    const TBBUTTON& b = m_allButtons[size_t(nm->iItem)];
    nm->tbButton.iBitmap = b.iBitmap;
    nm->tbButton.idCommand = b.idCommand;
    nm->tbButton.fsState = b.fsState;
    nm->tbButton.fsStyle = b.fsStyle;
    nm->tbButton.iString = b.iString;
    // The caption is the command's menu text without its mnemonic and accelerator.
    CString caption;
    LookupMenuCommandText(UINT(b.idCommand), caption);
    // "&Open\tCtrl+O" becomes "Open".
    if (const int tab = caption.Find('\t'); tab >= 0)
        caption = caption.Left(tab);
    RemoveCharsInPlace(caption, "&");
    if (nm->pszText && nm->cchText > 0)
        Utf8CopyCut(nm->pszText, size_t(nm->cchText), caption.GetString(), size_t(caption.GetLength()));
    *pResult = TRUE;
    return TRUE;
}

BOOL CMyToolBar::OnQueryChange(NMHDR*, LRESULT* pResult)
{
    // A floating bar keeps its buttons.
    *pResult = !IsFloating();
    return TRUE;
}

BOOL CMyToolBar::OnIgnored(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    return TRUE;
}

void CMyToolBar::AfterChange()
{
    if (CWnd* parent = GetParentFrame())
        if (auto* frame = dynamic_cast<CFrameWnd*>(parent))
            frame->RecalcLayout();
    GetToolBarCtrl().AutoSize();
    Invalidate();
}

BOOL CMyToolBar::OnToolBarChange(NMHDR*, LRESULT* pResult)
{
    AfterChange();
    *pResult = 0;
    return TRUE;
}

BOOL CMyToolBar::OnEndAdjust(NMHDR*, LRESULT* pResult)
{
    // Separators are tidied when the dialog ends, not in OnToolBarChange, so the bar is not
    // altered under the user between two edits.
    RemoveDoubleSeparators();
    AfterChange();
    *pResult = 0;
    return TRUE;
}

BOOL CMyToolBar::OnReset(NMHDR*, LRESULT* pResult)
{
    CToolBarCtrl& bar = GetToolBarCtrl();
    for (int n = bar.GetButtonCount(); n > 0; --n)
        bar.DeleteButton(0);
    if (!m_allButtons.empty())
        bar.AddButtons(int(m_allButtons.size()), m_allButtons.data());
    // Each index is looked up afresh because every deletion shifts the buttons behind it. A
    // command that is not in the full list gives a negative index and is passed over.
    for (int i = 0; i < m_hiddenCommands.GetSize(); ++i) {
        const int at = int(bar.CommandToIndex(m_hiddenCommands[i]));
        if (at >= 0)
            bar.DeleteButton(at);
    }
    // This has to follow the removal of the hidden commands, which can leave two separators side
    // by side.
    RemoveDoubleSeparators();
    AfterChange();
    *pResult = 0;
    return TRUE;
}

void CMyToolBar::OnDestroy()
{
    // Saved before the base handler runs, while the window still holds its buttons.
    if (!m_strSubKey.IsEmpty())
        GetToolBarCtrl().SaveRestore(TRUE, m_hRoot, m_strSubKey, m_strValueName);
    CToolBar::OnDestroy();
}
