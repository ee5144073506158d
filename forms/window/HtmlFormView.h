// The HTML form pane: CHtmlFormWnd expands an HTML form for the record shown and paints the
// page's raw HTML text, wrapped at 80 characters, on a white page; CHtmlFormView holds it in
// the form pane and carries the HTML forms' commands: copy the text, preview it in the web
// browser, save it to a file.
#pragma once

#include "platform/gdi/GdiObject.h"

#include "forms/HtmlForm.h"
#include "forms/window/EntFormView.h"
#include "forms/window/FormWnd.h"

class CHtmlFormWnd : public CFormWnd {
    DECLARE_DYNAMIC(CHtmlFormWnd)
public:
    // The message the window sends its parent for every mouse button event and the context
    // menu request: lParam points to four ints, the kind (1 left down, 2 left up, 3 right down,
    // 4 right up, 5 left double-click, 6 context menu), the key flags, x and y.
    static constexpr UINT WM_HTMLFORM_MOUSE = WM_USER + 19;
    static constexpr int kMargin = 10;

    explicit CHtmlFormWnd(BOOL bUserForms = TRUE) : CFormWnd(bUserForms) {}

    void ResetLayout() override;
    void OnDraw(CDC* pDC) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Expands the form for the record and lays its lines out on the context; FALSE when there
    // is nothing to show (no register, no record, no form, a form that does not read).
    BOOL RealizeForm(CDC* pDC);
    BOOL IsLaidOut() const { return m_bLaidOut; }
    const CStringArray& GetLines() const { return m_lines; }
    // The lines joined by "\r\n", as they are copied.
    CString GetText() const;
    // White, or black when the text is white.
    COLORREF GetPageColour() const;

    CHtmlForm m_form;
    CStringArray m_lines;
    CArray<CSize, CSize> m_extents;
    CRect m_margins{0, 0, 0, 0};
    CSize m_page{0, 0};
    TEXTMETRIC m_tm{};
    CFont m_font;
    COLORREF m_textColour = 0;
    BOOL m_bLaidOut = FALSE;
    BOOL m_bWasLaidOut = FALSE;
};

class CHtmlFormView : public CEntFormView {
    DECLARE_DYNCREATE(CHtmlFormView)
public:
    // The file the preview writes in the data folder, rewritten at every preview.
    static constexpr const char* kPreviewFileName = "htmlform.html";
    // Where Save Form As keeps the path it used last among the register's values.
    static constexpr int kSaveAsPathSetting = 2;

    CHtmlFormView();

    int GetFormType() const override { return FORMTYPE_HTML; }
    void ShowForm(const CString& name) override;
    void UpdateStatusText() override;
    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CHtmlFormWnd& GetFormWnd() { return m_wnd; }
    void CreateFormWnd();
    void ShowContextMenu(CPoint ptScreen);

    // The Form menu's actions on the lines shown.
    void CopyToClipboard();
    void Preview();
    void SaveAs();
    // The preview's file: the data folder's kPreviewFileName.
    static CString GetPreviewPath();

protected:
    BOOL ApplyLayout(int left, int top, int right, int bottom) override;
    void OnRecordChanged() override;
    void OnRegisterAttached() override;

    CHtmlFormWnd m_wnd;
};

// The form pane's view of HTML forms (CUserFormServices::formViewClass(2)), the HTML forms'
// lists and the wizards of the HTML templates.
void InstallHtmlFormWindows();
