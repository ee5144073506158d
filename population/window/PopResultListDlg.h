// The list result dialog of the population analyses: the rows of a list gizmo in a column
// list, ordered by the "Order by" choice, with the optional columns chosen by "Columns...",
// rows ticked by double-clicking them, the current row's details beside the list, the summary
// and notes below, and "Export...".
#pragma once

#include "ui/lists/ColumnListWnd.h"

#include "population/PopListGizmo.h"
#include "population/window/PopResultDisplayDlg.h"

#include <memory>

class CPopDisplayVectorDlg;

class CPopDisplayVectorWnd : public CColumnListWnd {
public:
    // Column widths are remembered under the key + "_" + the column's key; none when empty.
    void SetStateKey(LPCTSTR key) { m_strStateKey = key; }
    void SetOwner(CPopDisplayVectorDlg* pOwner) { m_pOwner = pOwner; }
    // Shows the gizmo's rows and columns.
    void SetGizmo(CPopDisplayVectorGizmo* pGizmo);
    void RebuildColumns();
    CPopDisplayVectorGizmo* GetGizmo() const { return m_pGizmo; }

protected:
    void DrawCell(CDC* pDC, const CRect& rect, BOOL bSelected, COLORREF crText, COLORREF crBackground, int nRow,
                  int nColumn, int nFlags) override;
    void OnActivate(UINT nKeyFlags, int nRow) override;
    void NotifyParent() override;

private:
    CString m_strStateKey;
    CPopDisplayVectorDlg* m_pOwner = nullptr;
    CPopDisplayVectorGizmo* m_pGizmo = nullptr;
};

class CPopDisplayVectorDlg : public CPopDisplayDlg {
public:
    // stateKey: "PDD_IKM_LIST" and the like; placementKey: "PopIndiListDlg" and the like.
    CPopDisplayVectorDlg(BOOL bWithDetails, LPCTSTR stateKey, LPCTSTR placementKey, CPopDisplayVectorGizmo& gizmo,
                         CWnd* pParent = nullptr);
    ~CPopDisplayVectorDlg() override;

    BOOL OnInitDialog() override;
    void OnOrderChanged();
    void OnColumns();
    void OnExport();
    void OnToggleMark();
    void OnDestroy();
    // The details of the current row (none without a selection).
    void UpdateDetailsPane() override;

    CPopDisplayVectorWnd* GetListWnd() { return m_pList.get(); }

    // The export reads what the list shows, in its order.
    int GetRowCount() const override { return m_gizmo.GetRowCount(); }
    int GetColumnCount() const override { return static_cast<int>(m_gizmo.GetShownColumns().size()); }
    bool HasHeadings() const override { return true; }
    CString GetHeadingText(int column) const override;
    CString GetCellText(int row, int column) const override;

protected:
    DECLARE_MESSAGE_MAP()
    bool CreateResultWindow(CWnd* pParent, const CRect& rect, UINT nID) override;

private:
    CPopDisplayVectorGizmo& m_gizmo;
    std::unique_ptr<CPopDisplayVectorWnd> m_pList;
    bool m_bListReady = false;
};
