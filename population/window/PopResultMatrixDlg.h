// The matrix result dialogs of the population analyses: a matrix gizmo's cells in a grid window
// with row and column headers, the orderings, the value shown, the colour gradients and the
// extra header bands above it, the current cell's details beside it, the summary and notes
// below, and "Export...".
#pragma once

#include "ui/controls/ColourButton.h"
#include "ui/lists/MatrixWnd.h"

#include "population/PopMatrixGizmo.h"
#include "population/window/PopResultDisplayDlg.h"

#include <functional>
#include <memory>
#include <vector>

class CPopDisplayMatrixDlg;

class CPopDisplayMatrixWnd : public CMatrixWnd {
public:
    ~CPopDisplayMatrixWnd() override;
    // The cell and header sizes are kept under the key + "_CELLWIDTH" and the like; none
    // when empty.
    void SetStateKey(LPCTSTR key) { m_strStateKey = key; }
    // Takes the gizmo, the remembered sizes and the gizmo's numbers of rows and columns.
    void SetGizmo(CPopDisplayMatrixGizmo* pGizmo);
    // Keeps the sizes now shown (the destructor does too).
    void SaveSizes();
    void SetOwner(CPopDisplayMatrixDlg* pOwner) { m_pOwner = pOwner; }
    CPopDisplayMatrixGizmo* GetGizmo() const { return m_pGizmo; }

protected:
    void NotifyCellEvent(int nEvent, int nRow, int nColumn) override;
    void NotifyChange() override;
    CString GetHeaderText(BOOL bRow, int nIndex, int nStyle) override;
    // Summary lines ("Unknown Founders") are named in the gizmo's colour for them.
    COLORREF GetHeaderTextColour(BOOL bRow, int nIndex, COLORREF crDefault) override;
    // The extra bands show what their axis is ordered by; their corners say what that is.
    CString GetFarHeaderText(BOOL bRow, int nIndex, int nStyle) override;
    CString GetCornerText(int nCorner) override;
    CString GetCellText(int nRow, int nColumn) override;
    COLORREF GetCellTextColour(int nRow, int nColumn, COLORREF crDefault) override;
    COLORREF GetCellBackground(int nRow, int nColumn, COLORREF crDefault) override;

private:
    CString m_strStateKey;
    CPopDisplayMatrixDlg* m_pOwner = nullptr;
    CPopDisplayMatrixGizmo* m_pGizmo = nullptr;
};

class CPopDisplayMatrixDlg : public CPopDisplayDlg {
public:
    // A gradient's colour button: a chosen colour goes to the dialog's gradient at once.
    class CGradientColourButton : public CColourButton {
    public:
        void OnPopupAccepted(WPARAM wParam, LPARAM lParam) override;
        CPopDisplayMatrixDlg* m_pOwner = nullptr;
    };
    // The controls of one colour gradient: ten ids from the gradient check box on, in the
    // templates' order (see the offsets), and the gradient of the value that they edit.
    enum EGradientControl {
        gcGradient,
        gcAutoFrom,
        gcFrom,
        gcFromColour,
        gcFromButton,
        gcToLabel,
        gcTo,
        gcAutoTo,
        gcToColour,
        gcToButton,
        gcCount
    };
    struct CGradientGroup {
        int m_nFirstId = 0;
        int m_nIndex = 0;  // the datum's gradient: 0, or 1 for the symmetric diagonal
        CGradientColourButton m_fromButton, m_toButton;
    };

    // stateKey: "PDD_IRM_MATRIX" and the like; placementKey: "PopIndiMatrixDlg" and the like.
    CPopDisplayMatrixDlg(UINT nTemplate, LPCTSTR stateKey, LPCTSTR placementKey, CPopDisplayMatrixGizmo& gizmo,
                         CWnd* pParent);
    ~CPopDisplayMatrixDlg() override;

    CPopDisplayMatrixWnd* GetMatrixWnd() { return m_pMatrix.get(); }
    CPopDisplayMatrixGizmo& GetGizmo() { return m_gizmo; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnExport();
    void OnToggleMark();
    void OnHeaderBands();
    // Clicks of a gradient's check boxes and changes of its value edits.
    void OnGradientClicked(UINT nID);
    void OnGradientEdited(UINT nID);
    virtual void OnGradientColourChanged(CGradientColourButton* pButton);
    CGradientGroup* FindGradientGroup(UINT nID);
    void OnDestroy();
    // The details of the current cell (none without one).
    void UpdateDetailsPane() override;

    // The export writes the header row and column and each cell's main value, as ordered.
    // An asymmetric matrix adds the band its rows' (columns') ordering gives as a last column
    // (row), shown or not.
    int GetRowCount() const override { return m_gizmo.GetRowCount() + 1 + (HasExportBand(false) ? 1 : 0); }
    int GetColumnCount() const override { return m_gizmo.GetColumnCount() + 1 + (HasExportBand(true) ? 1 : 0); }
    bool HasHeadings() const override { return false; }
    CString GetHeadingText(int) const override { return CString(); }
    CString GetCellText(int row, int column) const override;

protected:
    DECLARE_MESSAGE_MAP()
    bool CreateResultWindow(CWnd* pParent, const CRect& rect, UINT nID) override;
    bool HasExportBand(bool bRows) const { return !m_gizmo.IsSymmetric() && m_gizmo.HasBandValues(bRows); }
    void FillOrderCombo(int id, const std::vector<CPopMatrixOrdering>& orderings, int current, LPCTSTR prefix);
    int GetComboData(int id);
    // Runs the sort and keeps the current cell on its individuals; false when nothing sorted.
    bool Reorder(const std::function<bool()>& sort);
    virtual void InitControls() = 0;
    // Shows the gradient of the datum that the group edits.
    void LoadGradientGroup(CGradientGroup& group);
    void UpdateGradientStates(CGradientGroup& group);
    void GradientChanged();

    std::vector<CGradientGroup*> m_gradientGroups;
    bool m_bLoadingGradient = false;

    CPopDisplayMatrixGizmo& m_gizmo;
    std::unique_ptr<CPopDisplayMatrixWnd> m_pMatrix;
    bool m_bShowRight = false, m_bShowBottom = false;
    bool m_bMatrixReady = false;
};

// Rows and columns of different individuals (template 964).
class CPopDisplayMatrixDlg_Asymmetric : public CPopDisplayMatrixDlg {
public:
    CPopDisplayMatrixDlg_Asymmetric(LPCTSTR stateKey, LPCTSTR placementKey, CPopDisplayMatrixGizmo_Asymmetric& gizmo,
                                    CWnd* pParent = nullptr);
    void OnRowOrderChanged();
    void OnColumnOrderChanged();
    void OnValueChanged();
    void OnDisplayAlways();

protected:
    DECLARE_MESSAGE_MAP()
    void InitControls() override;
    // The shown value's Display Always box and gradient.
    void ShowDatumSettings();
    CGradientGroup m_gradient;
};

// One set of individuals on both axes (template 965).
class CPopDisplayMatrixDlg_Symmetric : public CPopDisplayMatrixDlg {
public:
    CPopDisplayMatrixDlg_Symmetric(LPCTSTR stateKey, LPCTSTR placementKey, CPopDisplayMatrixGizmo_Symmetric& gizmo,
                                   CWnd* pParent = nullptr);
    void OnOrderChanged();

protected:
    DECLARE_MESSAGE_MAP()
    void InitControls() override;
    CGradientGroup m_offDiagonalGradient, m_diagonalGradient;
};
