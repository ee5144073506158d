// The window that shows a document form as the printer would print it: the pages one below
// the other, each as white paper with a shadow, the printable area marked at its corners, the
// boxes and the page border, scaled by the zoom choice. In design display it adds rulers and
// the selection mark of the selected box. Mouse and key input becomes box selection and
// notifications (WM_DOCFORM_NOTIFY) to the parent view, which does the rest.
#pragma once

#include "platform/base/String.h"
#include "platform/window/Controls.h"

#include "forms/DocForm.h"
#include "forms/DocFormWatermark.h"
#include "forms/DocFormZoom.h"
#include "forms/window/FormWnd.h"

#include <functional>
#include <memory>

class CDocFormView;
class CPrinterConfig;
class CRegDoc;

// The window's notification to its parent view: WPARAM 0, LPARAM the DesignEvent.
constexpr UINT WM_DOCFORM_NOTIFY = 0x411;

enum EDocFormEvent : int {
    DOCFORMEVENT_LBUTTONDOWN = 1,
    DOCFORMEVENT_LBUTTONUP = 2,
    DOCFORMEVENT_RBUTTONDOWN = 3,
    DOCFORMEVENT_RBUTTONUP = 4,
    DOCFORMEVENT_DBLCLK = 5,  // also Enter on the selected box
    DOCFORMEVENT_CONTEXTMENU = 6,
    DOCFORMEVENT_RECORDQUERY = 7,  // does the item path lead to a record?
    DOCFORMEVENT_DELETEKEY = 8,
};

// One mouse or key event of the form window, as the view and the selected box see it.
struct DesignEvent {
    int nKind = 0;
    CString boxName;
    CBox* pBox = nullptr;  // the laid-out box of the window under the point (or selected)
    UINT nFlags = 0;       // key and mouse-button flags (MK_SHIFT 4, MK_CONTROL 8)
    int x = 0, y = 0;      // window client coordinates (screen ones for a context-menu message)
    CString itemPath;
    CString itemText;
    CWnd* pWnd = nullptr;
    int scrollX = 0, scrollY = 0;
    CDocFormView* pView = nullptr;  // set by the view while it dispatches the event
};

// The page of the printer a form lays out on: by default from the printer data of the form's
// printer/paper configuration (the printable area of its first page or label, the
// configuration's margins, the printer's unprintable right and bottom strips).
struct CDocFormPrinterPage {
    CDocFormPageGeometry geometry;
    CString description;   // "printer, paper size, paper type"
    UINT colourFlags = 0;  // bit 0: colour output disabled
    int colourBits = 24;   // the printer's bits per pixel
};
using DocFormPrinterPageFn = std::function<BOOL(const CRegDoc* pDoc, const CPrinterConfig& config, UINT printerFlags,
                                                CDocFormPrinterPage& page, CString& error)>;
DocFormPrinterPageFn& DocFormPrinterPageSource();

class CDocFormWnd : public CFormWnd {
    DECLARE_DYNAMIC(CDocFormWnd)
public:
    enum EMode { modeNormal = 0, modeDesign = 1, modeSample = 2 };

    explicit CDocFormWnd(BOOL bUserForms = TRUE);
    ~CDocFormWnd() override;

    // Controls that live in the parent view; the window fills and reads them.
    void AttachControls(CStatic* pOptionLabel, CComboBox* pOptionCombo, CStatic* pDescription, BOOL bConfigPrefix,
                        BOOL bPrinterPrefix, CComboBox* pZoomCombo, int nDefaultZoom);

    void SetDisplayMode(int nMode, BOOL bRefresh);
    int GetDisplayMode() const { return m_nMode; }
    // Repaints the old and the new selection; TRUE when it changed. Empty: none.
    BOOL SelectBox(const CString& name);
    const CString& GetSelectedBox() const { return m_strSelected; }
    // The placement check of the form laid out for the record (empty when it cannot be laid
    // out or every box sits well).
    CString CheckLayout();
    // Loads and lays the form out now when it is not; TRUE when laid out.
    BOOL EnsureLaidOut();
    BOOL IsLaidOut() const { return m_bLaidOut; }
    CDocForm& GetForm() { return m_form; }
    const CDocFormZoom& GetZoom() const { return m_zoom; }
    const CDocFormPrinterPage& GetPage() const { return m_page; }
    // The zoom combo's choice changed: the zoom is worked out again and the form redrawn.
    void OnZoomChanged();
    // The option combo's choice changed: the charts take it and the form is redrawn. The
    // choice is kept while other records and forms show, and printing uses it too.
    void OnViewOptionChanged();
    const CString& GetViewOptionName() const { return m_strViewOption; }
    int GetViewOptionValue() const { return m_nViewOption; }
    // The box under a surface point (scrolled coordinates): its index, or -1.
    int HitTest(CPoint surface, CString* pPath = nullptr, CString* pText = nullptr, UINT* pCursor = nullptr);
    // A box's rectangle in client coordinates of the window at the current zoom.
    CRect GetBoxClientRect(const CBox& box) const;
    // Draws the pages that meet the clip rectangle (client coordinates) into a device context.
    void DrawPages(CDC* pDC, const CRect& clip);

    void ResetLayout() override;
    void OnDraw(CDC* pDC) override;
    BOOL CanStartDrag(int x, int y, UINT nFlags) override;
    // Over an item that leads to a record, the pointing hand; else the scroll window's cursor.
    UINT GetDragCursor(int x, int y, UINT nFlags) override;

    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    UINT OnGetDlgCode();

protected:
    DECLARE_MESSAGE_MAP()

private:
    void FillViewOptions();
    void QueueFormReminders();
    BOOL Load();
    BOOL LoadAndLayOut();
    void ComputeZoom();
    void DrawRulers(CDC* pDC, const RECT& paper);
    void DrawWatermark(CDC* pDC, const RECT& paper, const RECT& printable, const RECT& clip);
    void DrawRuler(CDC* pDC, const RECT& strip, BOOL bVertical, BOOL bFarSide, double pixelsPerInch);
    LRESULT Notify(int nKind, UINT nFlags, CPoint client, int nBox, const CString& path, const CString& text);
    void InvalidateBox(const CString& name);
    CString GetDefinitionToShow();

    CDocForm m_form;
    CDocFormWatermark m_watermark;
    std::unique_ptr<CPrinterConfig> m_pPrinterConfig;
    CDocFormPrinterPage m_page;
    CDocFormZoom m_zoom;
    int m_nMode = modeNormal;
    int m_nDefaultZoom = DOCZOOM_PAGE_WIDTH;
    BOOL m_bLaidOut = FALSE;
    BOOL m_bLoading = FALSE;
    BOOL m_bBusy = FALSE;
    CString m_strViewOption;  // empty while the form offers none
    int m_nViewOption = 0;
    CString m_strSelected;
    CStatic* m_pOptionLabel = nullptr;
    CComboBox* m_pOptionCombo = nullptr;
    CStatic* m_pDescription = nullptr;
    CComboBox* m_pZoomCombo = nullptr;
    BOOL m_bConfigPrefix = FALSE;
    BOOL m_bPrinterPrefix = TRUE;
};
