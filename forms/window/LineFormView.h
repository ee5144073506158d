// The form pane's views of the forms shown as lines of plain text, text forms and HTML forms.
// CLineFormWnd lays the lines of the record's form out under an optional title on a white
// page and paints them; CLineFormView holds it in the form pane with what the two share: the
// child window, the status bar's kind of form, the context menu and its routing, Copy and Save
// Form As. Each form type says how it finds and reads its form, makes the lines, picks its
// text style, and adds its own commands.
#pragma once

#include "platform/gdi/GdiObject.h"

#include "ui/Cmd.h"

#include "forms/window/EntFormView.h"
#include "forms/window/FormWnd.h"

class CMenu;
class CTextStyle;

class CLineFormWnd : public CFormWnd {
    DECLARE_DYNAMIC(CLineFormWnd)
public:
    static constexpr int kMargin = 10;

    // nMouseMessage: the message the window sends its parent for every mouse button event and
    // the context menu request: lParam points to four ints, the kind (1 left down, 2 left up,
    // 3 right down, 4 right up, 5 left double-click, 6 context menu), the key flags, x and y.
    CLineFormWnd(BOOL bUserForms, UINT nMouseMessage) : CFormWnd(bUserForms), m_nMouseMessage(nMouseMessage) {}

    void ResetLayout() override;
    void OnDraw(CDC* pDC) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Makes the record's lines (and title) and lays them out on the context; FALSE when there
    // is nothing to show (no register, no record, no form, a form that does not read) or the
    // document holds its display lock.
    BOOL Layout(CDC* pDC);
    BOOL IsLaidOut() const { return m_bLaidOut; }
    const CString& GetTitle() const { return m_strTitle; }
    const CStringArray& GetLines() const { return m_lines; }
    // The lines joined by "\r\n", as they are copied; the title is not among them.
    CString GetText() const;
    // White, or black when the text is white.
    COLORREF GetPageColour() const;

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

protected:
    // The form type's steps of Layout: the definition of the named form, the form read from
    // it with the lines (and the title) it makes for the record (FALSE when it does not read),
    // and the text style of the page.
    virtual BOOL LookUpDefinition(const CString& name, CString& definition) const = 0;
    virtual BOOL MakeLines(const CString& definition) = 0;
    virtual void GetPageStyle(CTextStyle& style) const = 0;

    // Blank lines are drawn as a space, as they are measured.
    BOOL m_bDrawBlankAsSpace = FALSE;

private:
    const UINT m_nMouseMessage;
};

class CLineFormView : public CEntFormView {
    DECLARE_DYNAMIC(CLineFormView)
public:
    // pszKind: the status bar's name of the kind of form; the child window's name, id and
    // mouse message (CLineFormWnd).
    CLineFormView(LPCTSTR pszKind, LPCTSTR pszWndName, UINT nWndID, UINT nMouseMessage)
        : m_pszKind(pszKind), m_pszWndName(pszWndName), m_nWndID(nWndID), m_nMouseMessage(nMouseMessage)
    {}

    virtual CLineFormWnd& GetFormWnd() = 0;
    void ShowForm(const CString& name) override;
    // The record in its pane, the kind of form in the status bar's free pane.
    void UpdateStatusText() override;
    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Makes the form window once.
    void CreateFormWnd();
    // The context menu at a screen point: the form type's entries, then the record's menu. A
    // command the view does not take goes to the form pane (Form Properties).
    void ShowContextMenu(CPoint ptScreen);
    // Whether the form's commands can run: a record shown, forms of the view's type, and the
    // window laid out.
    BOOL IsFormShown();

    void CopyToClipboard();
    virtual void SaveAs() = 0;

protected:
    BOOL ApplyLayout(int left, int top, int right, int bottom) override;
    void OnRecordChanged() override;
    void OnRegisterAttached() override;
    // The form type's entries of the context menu.
    virtual void AppendFormEntries(CMenu& menu) = 0;
    // Save Form As: the dialog offers nKind, and nLinesKind beside it when that is another kind;
    // the lines are written as the kind the chosen name's extension says, else as nLinesKind.
    // The path is kept among the register's values at nPathSetting.
    void SaveLinesAs(int nPathSetting, int nKind, int nLinesKind);

private:
    LPCTSTR m_pszKind;
    LPCTSTR m_pszWndName;
    UINT m_nWndID;
    UINT m_nMouseMessage;
};

// A command of a line form view that needs the form shown (CLineFormView::IsFormShown).
template <class TView> class CLineFormViewCmd : public CCmd<TView> {
public:
    using CCmd<TView>::CCmd;
    BOOL IsEnabled() override { return CCmdBase::IsEnabled() && this->m_pOwner->IsFormShown(); }
};
