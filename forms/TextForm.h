// Text forms: a named form of one record kind whose output is plain text, a title and a body,
// both templates expanded for one record. The register's two text form lists (its own forms
// and the templates they are made from) are CTextFormMapMgr managers.
//
// Stored text (packed string arrays):
//   CTextFormData  ["a", title, maximum line length in decimal, file kind code]
//   CTextForm      ["a", CForm's own part ["a"], the form data's packed text, body text]
// Reading starts from the defaults and succeeds only for exactly four items led by "a".
#pragma once

#include "foundation/FileKinds.h"

#include "database/FormTemplate.h"
#include "registers/FormMapMgr.h"

#include <functional>

class CRegDoc;
class CTextStyle;

class CTextFormData {
public:
    static constexpr int kDefaultMaxLineLength = 80;
    // What the dialogs accept for the maximum line length (0: no word wrapping).
    static constexpr int kMaxLineLengthLimit = 1024;

    virtual ~CTextFormData() = default;

    void Reset();
    CString SaveToString() const;
    // FALSE for a text that does not read (the fields read before the failing item stay).
    BOOL LoadFromString(const CString& text);
    bool operator==(const CTextFormData& other) const
    {
        return m_strTitle == other.m_strTitle && m_nMaxLineLength == other.m_nMaxLineLength &&
               m_nFileKind == other.m_nFileKind;
    }

    CString m_strTitle;
    int m_nMaxLineLength = kDefaultMaxLineLength;
    int m_nFileKind = FILEKIND_TEXT;
};

class CTextForm : public CForm {
    DECLARE_DYNCREATE(CTextForm)
public:
    CTextForm() = default;
    CTextForm(const CTextForm& other);
    CTextForm& operator=(const CTextForm& other);

    CConfigObject* Clone() const override { return new CTextForm(*this); }
    BOOL IsEqual(const CCloneableObject& other) const override;
    void Reset() override;
    CString SaveToString() const override;
    BOOL LoadFromString(const CString& text) override;
    CString GetSummary() const override { return CString(); }
    int GetFormType() const override { return FORMTYPE_TEXT; }
    BOOL EditFormProperties(CWnd* pParent, const CString& caption, CReg* pReg, BOOL bForForm, LPARAM lFlags) override;

    // The properties dialog, installed by the form windows: TRUE after OK with the edited
    // values in the form. Without one the properties cannot be shown.
    using CPropertiesDialogFn =
        std::function<BOOL(CWnd* pParent, const CString& caption, CReg* pReg, BOOL bForForm, CTextForm& form)>;
    static CPropertiesDialogFn& PropertiesDialog();

    CTextFormData m_data;
    CString m_strText;
};

class CTextFormMapMgr : public CFormMapMgr {
public:
    // bHoldsForms: the database's own text forms; FALSE: the text form templates.
    explicit CTextFormMapMgr(BOOL bHoldsForms, CReg* pReg = nullptr);

    static const CString& GetTemplateKindName();
    static CString GetDescription(BOOL bHoldsForms);
};

// Makes the registers' text form lists CTextFormMapMgr managers (the form-list factory).
void InstallTextForms();

// ---- Looking forms up ---------------------------------------------------------------------
// The stored text of the named text form: the register's own forms then the kind's built-in
// ones (bUserForms), or the templates then the built-in templates. FALSE for none.
BOOL LookUpTextFormDefinition(const CReg& reg, const CString& name, BOOL bUserForms, CString& definition);
// Whether the register's own text forms hold the name.
BOOL IsUserTextForm(const CReg& reg, const CString& name);
// Whether the register's own text form of the name is its kind's stock form as built in: held
// without a text of its own, or with the built-in text unchanged. A form the user changed, or a
// copy under another name, is the user's own.
BOOL IsStockTextForm(const CReg& reg, const CString& name);

// ---- Generating the text for a record -----------------------------------------------------
// A title or body template for record nEntry: field tokens (record values escaped, so that a
// value is printed as written), then bracket expressions, then typesetting codes removed.
CString ExpandTextFormTemplate(const CReg& reg, int nEntry, const CString& text);
// The body as the form window shows it and as it is printed: blank lines tidied (at most one
// empty line between paragraphs, none at either end), split into lines and wrapped at
// nMaxLineLength (0: not).
void MakeTextFormLines(const CString& expandedBody, int nMaxLineLength, CStringArray& lines);
// The body template expanded for record nEntry and made into lines as the form window shows,
// copies and saves them: headed by a warning when the text includes values of a damaged record,
// whichever way it reached it (the record itself, a linked record, an ancestor), naming each.
void MakeWarnedTextFormLines(const CReg& reg, int nEntry, const CString& text, int nMaxLineLength, CStringArray& lines);

// The style of text forms on screen and paper: the database's "Text Form" style, else a
// fixed-pitch Courier New of 10 points.
constexpr const char* TEXT_FORM_STYLE_NAME = "Text Form";
constexpr const char* TEXT_FORM_FALLBACK_STYLE = "Courier New,10,FixedWidth";
void GetTextFormStyle(const CRegDoc* pDoc, CTextStyle& style);

// ---- Recently used text forms ---------------------------------------------------------------
// The register's recently used text forms that still exist among its own text forms.
void GetRecentTextForms(const CReg& reg, CStringArray& names);
// Puts one of the register's own text forms at the front of its list (others are ignored).
void AddToRecentTextForms(const CReg& reg, const CString& name);

// ---- Print settings -------------------------------------------------------------------------
// What the text form print dialog keeps per register: ["a", printer/paper configuration,
// page numbers "t"/"f", date/time "t"/"f"]; any other text gives the defaults.
struct CTextFormPrintSettings {
    static constexpr const char* kDefaultPrinter = "Default-Portrait";
    CString m_strPrinter = kDefaultPrinter;
    BOOL m_bPageNumbers = TRUE;
    BOOL m_bDateTime = TRUE;

    void LoadFromString(const CString& text);
    CString SaveToString() const;
    void LoadForReg(const CReg& reg);
    void SaveForReg(const CReg& reg) const;
};
