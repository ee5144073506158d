// The text form pane: CTextFormWnd makes the text of a text form for the record shown (the
// title and the body expanded, blank lines tidied, lines wrapped) and paints it as a page of
// plain text; CTextFormView holds it in the form pane and carries the Form menu's commands of
// text forms (copy, print, print with a recently used form, save to a file).
#pragma once

#include "forms/TextForm.h"
#include "forms/window/LineFormView.h"

class CTextFormWnd : public CLineFormWnd {
    DECLARE_DYNAMIC(CTextFormWnd)
public:
    static constexpr UINT WM_TEXTFORM_MOUSE = WM_USER + 18;

    explicit CTextFormWnd(BOOL bUserForms = TRUE) : CLineFormWnd(bUserForms, WM_TEXTFORM_MOUSE) {}

    const CTextForm& GetForm() const { return m_form; }

    CTextForm m_form;

protected:
    BOOL LookUpDefinition(const CString& name, CString& definition) const override;
    BOOL MakeLines(const CString& definition) override;
    void GetPageStyle(CTextStyle& style) const override;
};

class CTextFormView : public CLineFormView {
    DECLARE_DYNCREATE(CTextFormView)
public:
    CTextFormView();

    int GetFormType() const override { return FORMTYPE_TEXT; }
    CTextFormWnd& GetFormWnd() override { return m_wnd; }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // The record set the records to print come from: the register's current index.
    class CRegIndex* GetRecordIndex() const;
    // The form text of the named text form (the database's, then the built-in ones); FALSE
    // with the message for a name that has none.
    BOOL LookUpForm(const CString& name, LPCTSTR pszMessage, CString& definition) const;

    // The form menu's own actions.
    void Print();
    void PrintWithRecentForm();
    // Offers the form's own file kind, and plain text beside it.
    void SaveAs() override;
    // Prints the named form for the record without showing the print dialog (the print
    // button's drop-down of recently used forms).
    BOOL PrintNow(const CString& name);

protected:
    void AppendFormEntries(CMenu& menu) override;

    CTextFormWnd m_wnd;
};

// The form pane's view of text forms (CUserFormServices::formViewClass(1)), the properties
// dialog, the template wizard, the text forms' lists, and the print jobs of the text dialogs.
void InstallTextFormWindows();
