// The HTML form pane: CHtmlFormWnd expands an HTML form for the record shown and paints the
// page's raw HTML text, wrapped at 80 characters, on a white page; CHtmlFormView holds it in
// the form pane and carries the HTML forms' commands: copy the text, preview it in the web
// browser, save it to a file.
#pragma once

#include "forms/HtmlForm.h"
#include "forms/window/LineFormView.h"

class CHtmlFormWnd : public CLineFormWnd {
    DECLARE_DYNAMIC(CHtmlFormWnd)
public:
    static constexpr UINT WM_HTMLFORM_MOUSE = WM_USER + 19;

    explicit CHtmlFormWnd(BOOL bUserForms = TRUE);

    CHtmlForm m_form;

protected:
    BOOL LookUpDefinition(const CString& name, CString& definition) const override;
    BOOL MakeLines(const CString& definition) override;
    void GetPageStyle(CTextStyle& style) const override;
};

class CHtmlFormView : public CLineFormView {
    DECLARE_DYNCREATE(CHtmlFormView)
public:
    // The file the preview writes in the data folder, rewritten at every preview.
    static constexpr const char* kPreviewFileName = "htmlform.html";
    // Where Save Form As keeps the path it used last among the register's values.
    static constexpr int kSaveAsPathSetting = 2;

    CHtmlFormView();

    int GetFormType() const override { return FORMTYPE_HTML; }
    CHtmlFormWnd& GetFormWnd() override { return m_wnd; }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // The Form menu's own action on the lines shown.
    void Preview();
    void SaveAs() override;
    // The preview's file: the data folder's kPreviewFileName.
    static CString GetPreviewPath();

protected:
    void AppendFormEntries(CMenu& menu) override;

    CHtmlFormWnd m_wnd;
};

// The form pane's view of HTML forms (CUserFormServices::formViewClass(2)), the HTML forms'
// lists and the wizards of the HTML templates.
void InstallHtmlFormWindows();
