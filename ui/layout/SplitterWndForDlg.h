// A splitter that lives inside a dialog: what it does not handle goes to the dialog, its
// active pane is the one with the focus, it tracks without a frame window, and it can keep
// the width of its first column in the settings.
#pragma once

#include "platform/window/Frame.h"

class CSplitterWndForDlg : public CSplitterWnd {
    DECLARE_DYNAMIC(CSplitterWndForDlg)
public:
    CSplitterWndForDlg() = default;

    // Where the first column's width is kept (both empty: nowhere) and the width to use when
    // nothing positive is kept (20 for a width that is not positive). Returns the width to
    // use; when the window exists it takes it at once.
    int SetProfileEntry(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefaultWidth);
    // Writes (bSave) or reads the kept width.
    void ExchangeWidth(BOOL bSave);

    int GetStoredWidth() const { return m_nWidth; }
    int GetDefaultWidth() const { return m_nDefaultWidth; }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    CWnd* GetActivePane(int* pRow = nullptr, int* pCol = nullptr) override;
    void SetActivePane(int row, int col, CWnd* pWnd = nullptr) override;
    void StartTracking(int ht) override;
    void RecalcLayout() override;

private:
    BOOL HasProfileEntry() const { return !m_strSection.IsEmpty() && !m_strEntry.IsEmpty(); }

    CString m_strSection;
    CString m_strEntry;
    int m_nDefaultWidth = 50;
    int m_nWidth = 50;
};
