// The text form pane: CTextFormWnd makes the text of a text form for the record shown (the
// title and the body expanded, blank lines tidied, lines wrapped) and paints it as a page of
// plain text; CTextFormView holds it in the form pane and carries the Form menu's commands of
// text forms (copy, print, print with a recently used form, save to a file).
#pragma once

#include "platform/gdi/GdiObject.h"

#include "forms/TextForm.h"
#include "forms/window/EntFormView.h"
#include "forms/window/FormWnd.h"

class CTextFormWnd : public CFormWnd {
    DECLARE_DYNAMIC(CTextFormWnd)
public:
    // The message the window sends its parent for every mouse button event and the context
    // menu request: lParam points to four ints, the kind (1 left down, 2 left up, 3 right down,
    // 4 right up, 5 left double-click, 6 context menu), the key flags, x and y.
    static constexpr UINT WM_TEXTFORM_MOUSE = WM_USER + 18;
    static constexpr int kMargin = 10;

    explicit CTextFormWnd(BOOL bUserForms = TRUE) : CFormWnd(bUserForms) {}

    void ResetLayout() override;
    void OnDraw(CDC* pDC) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Makes the text and its layout on the context; FALSE when there is nothing to show (no
    // register, no record, no form, a form that does not read).
    BOOL Layout(CDC* pDC);
    BOOL IsLaidOut() const { return m_bLaidOut; }
    const CString& GetTitle() const { return m_strTitle; }
    const CStringArray& GetLines() const { return m_lines; }
    const CTextForm& GetForm() const { return m_form; }
    // The body lines joined by "\r\n", as they are copied.
    CString GetBodyText() const;
    // The page's colour: white, or black when the text is white.
    COLORREF GetPageColour() const;

    CTextForm m_form;
    CString m_strTitle;
    CSize m_titleExtent{0, 0};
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

class CTextFormView : public CEntFormView {
    DECLARE_DYNCREATE(CTextFormView)
public:
    CTextFormView();

    int GetFormType() const override { return FORMTYPE_TEXT; }
    void ShowForm(const CString& name) override;
    // The record in its pane, "Text" in the status bar's free pane.
    void UpdateStatusText() override;
    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CTextFormWnd& GetFormWnd() { return m_wnd; }
    // Makes the form window once.
    void CreateFormWnd();
    // The record set the records to print come from: the register's current index.
    class CRegIndex* GetRecordIndex() const;
    // The form text of the named text form (the database's, then the built-in ones); FALSE
    // with the message for a name that has none.
    BOOL LookUpForm(const CString& name, LPCTSTR pszMessage, CString& definition) const;
    // The context menu at a screen point.
    void ShowContextMenu(CPoint ptScreen);

    // The form menu's actions.
    void CopyToClipboard();
    void Print();
    void PrintWithRecentForm();
    void SaveAs();
    // Prints the named form for the record without showing the print dialog (the print
    // button's drop-down of recently used forms).
    BOOL PrintNow(const CString& name);

protected:
    BOOL ApplyLayout(int left, int top, int right, int bottom) override;
    void OnRecordChanged() override;
    void OnRegisterAttached() override;

    CTextFormWnd m_wnd;
};

// The form pane's view of text forms (CUserFormServices::formViewClass(1)), the properties
// dialog, the template wizard, the text forms' lists, and the print jobs of the text dialogs.
void InstallTextFormWindows();
