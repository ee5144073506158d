// HTML forms: a named form of one record kind whose text is an HTML page with field tokens and
// bracket expressions where the record's data goes. Shown for a record it is expanded and
// offered as raw HTML (copied, previewed, saved). The register's two HTML form lists are
// CHtmlFormMapMgr managers once InstallHtmlForms installed their factory.
//
// Stored text (packed string array): ["a", CForm's own part ["a"], the data part ["a"], the
// HTML text unchanged]. Reading succeeds only for exactly that shape.
#pragma once

#include "database/FormTemplate.h"
#include "registers/FormMapMgr.h"

class CHtmlForm : public CForm {
    DECLARE_DYNCREATE(CHtmlForm)
public:
    CHtmlForm() = default;
    CHtmlForm(const CHtmlForm& other) : CForm() { *this = other; }
    CHtmlForm& operator=(const CHtmlForm& other)
    {
        m_nId = other.m_nId;
        m_strHtml = other.m_strHtml;
        return *this;
    }

    CConfigObject* Clone() const override { return new CHtmlForm(*this); }
    BOOL IsEqual(const CCloneableObject& other) const override;
    void Reset() override;
    CString SaveToString() const override;
    BOOL LoadFromString(const CString& text) override;
    CString GetSummary() const override { return CString(); }
    int GetFormType() const override { return FORMTYPE_HTML; }
    // The program has no editor for the text of an HTML form: nothing to change.
    BOOL EditFormProperties(CWnd*, const CString&, CReg*, BOOL, LPARAM) override { return TRUE; }

    // The data part: no fields of its own, stored as ["a"].
    static CString SaveDataPart();
    static BOOL LoadDataPart(const CString& text);

    CString m_strHtml;
};

class CHtmlFormMapMgr : public CFormMapMgr {
public:
    // bHoldsForms: the database's own HTML forms; FALSE: the HTML form templates.
    explicit CHtmlFormMapMgr(BOOL bHoldsForms, CReg* pReg = nullptr);

    static const CString& GetTemplateKindName();
    static CString GetDescription(BOOL bHoldsForms);
};

// Makes the registers' HTML form lists CHtmlFormMapMgr managers (the form-list factory).
void InstallHtmlForms();

// The stored text of the named HTML form: the register's own forms then the kind's built-in
// ones (bUserForms), or the templates then the built-in templates. FALSE for none.
BOOL LookUpHtmlFormDefinition(const CReg& reg, const CString& name, BOOL bUserForms, CString& definition);
// The definition of the kind's built-in HTML form of that name (the user-forms dialog fills in
// a form stored without its text from it); empty for none.
CString GetSampleHtmlFormText(const CReg& reg, const CString& name);

// The page for record nEntry: field tokens with the record's values as HTML text (only the
// template's tags and the title-highlight tags are live), then bracket expressions, then any
// typesetter codes removed.
CString ExpandHtmlFormText(const CReg& reg, int nEntry, const CString& html);
// The page as the form window shows, copies and saves it: split at its line breaks, lines
// longer than kHtmlFormLineLength wrapped at word boundaries.
constexpr int kHtmlFormLineLength = 80;
void MakeHtmlFormLines(const CString& expanded, CStringArray& lines);
// The lines of the page for record nEntry (ExpandHtmlFormText, MakeHtmlFormLines) as the form
// window shows, copies, saves and previews them: a page that included the values of records
// read from a damaged part of the database (a linked breeder, an ancestor) warns of them and
// names them in a paragraph at the top of its body.
void MakeWarnedHtmlFormLines(const CReg& reg, int nEntry, const CString& html, CStringArray& lines);
