// The frame every population result dialog shares: the result window in the placeholder's
// place, split with the details pane on its right when asked, the summary and notes below it,
// the warning that names the damaged records the population was built from below them (only
// when there are any), and the dialog's size, position and splitter width kept under its
// placement key.
#pragma once

#include "ui/MyDialog.h"

#include "population/PopResultExport.h"

#include <memory>

class CPop;
class CPopTabbedText;
class CPopTabbedTextWnd;
class CSplitterWndForDlg;

class CPopDisplayDlg : public CMyDialog, public CPopExportTable {
public:
    // stateKey: "PDD_IKM_LIST" and the like; placementKey: "PopIndiListDlg" and the like
    // (empty: neither placement nor splitter width is kept). The results come from the
    // population.
    CPopDisplayDlg(UINT nTemplate, BOOL bWithDetails, const CPop& pop, LPCTSTR stateKey, LPCTSTR placementKey,
                   CWnd* pParent);
    ~CPopDisplayDlg() override;

    void SetSummaryText(LPCTSTR text) { m_strSummary = text ? text : ""; }
    void SetNotesText(LPCTSTR text) { m_strNotes = text ? text : ""; }

    // Fills the details pane from the current row or cell.
    virtual void UpdateDetailsPane() {}

    CPopTabbedTextWnd* GetDetailsWnd() { return m_pDetails.get(); }
    CSplitterWndForDlg* GetSplitter() { return m_pSplitter.get(); }

    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();

protected:
    DECLARE_MESSAGE_MAP()

    // Makes the result window as a child of the parent in the rectangle with the id, bound to
    // the dialog's gizmo; false when it could not be made.
    virtual bool CreateResultWindow(CWnd* pParent, const CRect& rect, UINT nID) = 0;
    // Makes a window as a result window: sunken, taking double clicks and the focus by Tab, with
    // the extra styles; false when it could not be made.
    static bool CreateResultWnd(CWnd& wnd, DWORD dwExtraStyle, CWnd* pParent, const CRect& rect, UINT nID);
    // Makes the result window in the placeholder's place: with details, as the left pane of a
    // splitter whose right pane is the details pane. A failure shows a warning and returns
    // false: the caller ends the dialog with IDABORT.
    bool CreateResultArea(UINT nResultId);
    // Hands a filled text to the details pane (nothing without one).
    void ShowDetails(CPopTabbedText& text);
    // The saved size and position; none smaller than the template.
    void RestorePlacement();

    // The key of the gizmo's state; empty (nothing kept) without a state key.
    CString GetGizmoKey() const { return m_strDlgKey.IsEmpty() ? CString() : m_strDlgKey + "_GIZ"; }

    // Empty without a state key: then nothing of the result's display is read or kept.
    CString m_strDlgKey, m_strDataWndKey, m_strPlacementKey;
    CString m_strSummary, m_strNotes;
    CString m_strWarning;  // of the population's damaged records; empty without
    BOOL m_bWithDetails;

private:
    void LayoutResultTexts(CRect& area);
    void SavePlacement();

    std::unique_ptr<CSplitterWndForDlg> m_pSplitter;
    std::unique_ptr<CPopTabbedTextWnd> m_pDetails;
};
