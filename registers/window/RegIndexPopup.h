// The popup list of records that a link group's select button opens. The record list windows
// supply the full popup (columns, greyed records, title highlights) through the opener; until
// one is installed, a plain list of the index's record names serves.
#pragma once

#include "platform/base/Array.h"
#include "platform/window/Controls.h"

#include "fields/EntryNo.h"

#include "ui/PopupWnd.h"

#include <functional>
#include <vector>

class CReg;
class CRegIndex;

// What the popup is opened with. Its answer goes to the owner: WM_POPUP_ACCEPTED with the
// chosen entry number in lParam, or WM_POPUP_CANCELLED.
struct CRegIndexPopupRequest {
    CWnd* pOwner = nullptr;
    POINT ptAnchor{0, 0};  // screen point under which the list opens (its top left)
    int nWidth = 0;
    int nMaxHeight = 0;
    CRegIndex* pIndex = nullptr;
    int nInitialEntry = ENTRY_NONE;
    const CDWordArray* pExcluded = nullptr;  // records that may not be chosen
    UINT nFirstChar = 0;                     // a letter typed to open it, 0 for none
    BOOL bFirstColumnOnly = FALSE;
};

// Opens the popup; the window it made (null when it could not).
using RegIndexPopupOpener = std::function<HWND(const CRegIndexPopupRequest& request)>;
// Returns the opener installed before.
RegIndexPopupOpener SetRegIndexPopupOpener(RegIndexPopupOpener opener);
HWND OpenRegIndexPopup(const CRegIndexPopupRequest& request);

// The plain list: the names of the index's records that may be chosen, in index order. A
// letter moves to the first name beginning with the letters typed so far; Enter, a click or a
// double click chooses, Esc cancels.
class CRegIndexPlainPopup : public CPopupWnd {
    DECLARE_DYNAMIC(CRegIndexPlainPopup)
public:
    enum { IDC_POPUP_LIST = 100 };

    BOOL Open(const CRegIndexPopupRequest& request);
    int GetRowCount() const { return static_cast<int>(m_entries.size()); }
    int GetRowEntry(int nRow) const { return m_entries.at(static_cast<size_t>(nRow)); }
    // The entry of the current row, ENTRY_NONE when none.
    int GetSelectedEntry() const;
    void SelectRow(int nRow);
    // The type-ahead search: the character joins the text typed so far.
    void AppendFindChar(UINT nChar);
    const CString& GetFindText() const { return m_strFind; }

    void OnPopupAccept() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The list's own keys and clicks.
    class CList : public CListBox {
    public:
        CRegIndexPlainPopup* m_pPopup = nullptr;
        void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
        void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
        void OnLButtonUp(UINT nFlags, CPoint point);
        void OnKillFocus(CWnd* pNewWnd);

    protected:
        DECLARE_MESSAGE_MAP()
    };

private:
    CList m_list;
    std::vector<int> m_entries;
    CString m_strFind;
};
