// A tool bar the user arranges in the customisation dialog: the owner gives every button that
// may appear and where the arrangement is kept; resetting brings back the full set less the
// hidden commands, separators are tidied, and the arrangement is saved when the bar closes.
#pragma once

#include "platform/base/Array.h"
#include "platform/window/ToolBar.h"

#include <vector>

// One button the user may put on the bar; command 0 is a separator.
struct MYTOOLBARBUTTON {
    int nCommand;
    BYTE fsStyle;  // TBSTYLE_ bits, TBSTYLE_DROPDOWN for a drop-down
    int nData;     // a drop-down button's value
};

class CMyToolBar : public CToolBar {
    DECLARE_DYNAMIC(CMyToolBar)
public:
    CMyToolBar() = default;
    ~CMyToolBar() override;

    void SetAllButtons(const MYTOOLBARBUTTON* pButtons, int nCount);
    // The settings key of the arrangement; an empty subkey keeps nothing.
    void SetStateKey(LPCTSTR lpszSubKey, LPCTSTR lpszValueName, HKEY hRoot = nullptr);
    // Commands that a reset takes off the bar again (zeros skipped).
    void SetHiddenCommands(const UINT* pCommands, int nCount);
    // Brings back the saved arrangement (nothing without a key).
    void RestoreState();
    // Deletes separators at the start and separators that follow a separator.
    void RemoveDoubleSeparators();

    int GetAllButtonCount() const { return int(m_allButtons.size()); }
    const CUIntArray& GetHiddenCommands() const { return m_hiddenCommands; }

    BOOL OnGetButtonInfo(NMHDR* pNMHDR, LRESULT* pResult);
    BOOL OnQueryChange(NMHDR* pNMHDR, LRESULT* pResult);
    BOOL OnIgnored(NMHDR* pNMHDR, LRESULT* pResult);
    BOOL OnToolBarChange(NMHDR* pNMHDR, LRESULT* pResult);
    BOOL OnEndAdjust(NMHDR* pNMHDR, LRESULT* pResult);
    BOOL OnReset(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDestroy();

protected:
    void AfterChange();

    std::vector<TBBUTTON> m_allButtons;
    HKEY m_hRoot = nullptr;
    CString m_strSubKey;
    CString m_strValueName;
    CUIntArray m_hiddenCommands;

    DECLARE_MESSAGE_MAP()
};
