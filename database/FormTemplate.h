// Forms and the templates that make them, as the record-kind schemas register and ask them.
// A form is a named configuration object of one form type (0 document, 1 text, 2 HTML); a
// template knows how to make forms of its type from named layouts (ready-made definition
// strings) and a choice of layout and style. A template's wizard only fills that choice, so a
// form can be made without any window (the sample forms of a new database are). The form
// types derive their forms and templates from these bases.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"

#include "foundation/ConfigObject.h"
#include "foundation/NamedMaps.h"

#include <functional>
#include <memory>

class CReg;
class CFormTemplate;

enum : int { FORMTYPE_DOCUMENT = 0, FORMTYPE_TEXT = 1, FORMTYPE_HTML = 2, FORMTYPE_COUNT = 3 };

// Bit 0 of the making flags: only the form kind number is wanted, not the definition.
constexpr DWORD FORM_MAKE_NUMBER_ONLY = 0x1;

// The choice a template's wizard starts from and returns: a layout name and a style number
// (-1: none). Templates that need more derive their own choice from it.
class CFormTemplateData {
public:
    virtual ~CFormTemplateData() = default;
    CString m_strLayout;
    int m_nStyle = -1;
};

// The base of every document template's own choice.
class CDocFormTemplateData {
public:
    virtual ~CDocFormTemplateData() = default;
};

// The base of the document, text and HTML forms. Its own part of a form's definition is the
// packed list ["a"], which each form type embeds in its own list.
class CForm : public CConfigObject {
    DECLARE_DYNAMIC(CForm)
public:
    static constexpr const char* kOwnPartVersion = "a";

    void Reset() override {}
    CString GetSummary() const override { return CString(); }
    // A new form runs the template wizard, any other its properties; bit 0 of lUser says that
    // the object is a form (not a template).
    BOOL EditProperties(CWnd* pParent, const CString& caption, BOOL bNew, void* pOwner, LPARAM lUser) override;

    virtual int GetFormType() const = 0;
    // Makes the named printer/paper configuration the form's; FALSE for forms that keep none
    // (only document forms do).
    virtual BOOL SetPrinterPaperName(const CString&) { return FALSE; }
    // Lets the user choose one of the record kind's templates of the form's type and its
    // wizard, then fills this form from the choice; FALSE when either was cancelled or the
    // template made nothing (the form is unchanged then).
    virtual BOOL RunTemplateWizard(CWnd* pParent, const CString& caption, CReg* pReg, BOOL bForForm, LPARAM lFlags);
    virtual BOOL EditFormProperties(CWnd* pParent, const CString& caption, CReg* pReg, BOOL bForForm,
                                    LPARAM lFlags) = 0;

    // The own part: ["a"], and back (FALSE for anything else).
    static CString SaveOwnPart();
    static BOOL LoadOwnPart(const CString& text);

    // What RunTemplateWizard shows: the choice of a template (false: cancelled), then the
    // template's wizard over the choice (false: cancelled). The form windows install it; until
    // then no template can be chosen.
    struct CWizardHooks {
        std::function<bool(CWnd* pParent, CReg* pReg, int nFormType, BOOL bForForm, CString& templateName)>
            chooseTemplate;
        std::function<bool(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                           std::unique_ptr<CFormTemplateData>& choice)>
            runWizard;
    };
    static CWizardHooks& WizardHooks();
};

class CFormTemplate : public CObject {
    DECLARE_DYNAMIC(CFormTemplate)

public:
    CFormTemplate() { Reset(); }
    CFormTemplate(int nFormKindNumber, LPCTSTR pszName)
    {
        Reset();
        m_nFormKindNumber = nFormKindNumber;
        SetName(pszName);
    }
    ~CFormTemplate() override;

    // ---- What each form type and template provides ---------------------------------------------
    // The form type of the template's forms: 0, 1 or 2.
    virtual int GetFormType() const = 0;
    // A new empty form of the template's type.
    virtual std::unique_ptr<CForm> CreateFormObject() const = 0;
    // Whether the template shows a wizard before it makes a form; without one the defaults
    // make it.
    virtual BOOL HasWizard() const { return TRUE; }
    // The choice the wizard starts from: the given layout (empty: the default) and style
    // (-1: the default). Templates with their own choice return their own class.
    virtual std::unique_ptr<CFormTemplateData> CreateChoice(const CString& layout, int nStyle) const;
    // Fills the form from the choice; with FORM_MAKE_NUMBER_ONLY only its number. The base
    // makes it from the chosen layout (CreateFormFromLayout).
    virtual void CreateFormForView(DWORD dwFlags, CReg* pReg, CForm& form, const CFormTemplateData& choice,
                                   const CString& param);
    // A template may change a new form after its layout text was loaded.
    virtual void AdjustNewForm(CReg* pReg, CForm& form, int nStyle, const CString& param);
    // A template may build its layouts on first use.
    virtual void SetUpLayouts() {}
    // A template whose full set of layouts is costly may build the one named layout alone;
    // TRUE when it added that layout.
    virtual BOOL SetUpLayout(const CString&) { return FALSE; }
    // The form type of the sample forms registered with the given parameter text; the
    // template's own unless a template says otherwise.
    virtual int GetFormTypeForParam(const CString& param) const;

    // ---- Layouts -----------------------------------------------------------------------------
    void Reset();
    // Adds or replaces a layout under its terminology-expanded name; -1 takes the template's
    // form kind number. The first layout added becomes the default.
    void AddLayout(LPCTSTR pszName, const CString& text, int nNumber = -1, int nListed = 1, int nListValue = 0);
    BOOL HasLayouts() const { return m_layouts.GetCount() > 0; }
    // Every layout: the template's set-up runs unless it has run (or layouts were added).
    void CallSetUpIfNoLayouts();
    // Only what the named layout needs: that layout alone where the template can build it so,
    // else every layout. An empty name is the default layout.
    void CallSetUpForLayout(const CString& name);
    // The layouts that are listed, with their listing values, in a stable order.
    void GetLayouts(CStringArray& names, CArray<int, int>& values);
    // Every layout name (listed or not) with its number, sorted by name.
    void GetAllLayouts(CStringArray& names, CArray<int, int>& numbers);
    // The layout's form kind number, or the template's own for a name it lacks.
    int GetLayoutNumber(const CString& name) const;
    CString GetLayoutText(const CString& name) const;

    // ---- Making forms ------------------------------------------------------------------------
    // Makes a form from the choice: its definition (empty with FORM_MAKE_NUMBER_ONLY) and its
    // number.
    void GenerateFormDefinition(DWORD dwFlags, CReg* pReg, const CFormTemplateData& choice, CString& definition,
                                int& nNumber, const CString& param);
    // The common step of every form type: the number of the chosen layout, then (unless only
    // the number is wanted) the layout's text loaded into the form and AdjustNewForm.
    void CreateFormFromLayout(DWORD dwFlags, CReg* pReg, CForm& form, const CFormTemplateData& choice,
                              const CString& param);

    // ---- Names -------------------------------------------------------------------------------
    CString GetWizardTitle(BOOL bForForm) const;
    const CString& GetName() const { return m_strName; }
    // The name; also the description while that is empty.
    void SetName(LPCTSTR pszName);
    const CString& GetDescription() const { return m_strDescription; }
    void SetDescription(LPCTSTR pszText) { m_strDescription = pszText ? pszText : ""; }
    int GetFormKindNumber() const { return m_nFormKindNumber; }

    // ---- Members, in order ---------------------------------------------------------------------
    CString m_strName;
    int m_nFormKindNumber = -1;
    CNamedStringMap m_layouts;
    CNamedIntMap m_layoutNumbers;
    CNamedIntMap m_listingFlags;
    CNamedIntMap m_listingValues;
    CFormTemplateData m_data;  // the default layout (the first added) and style
    CString m_strDescription;
    CString m_strWizardTitlePattern;
    CString m_strSingularCategory;
    CString m_strPluralCategory;
    CString m_strThirdCategory;

private:
    // Only layouts built one by one are held: the full set-up has yet to run.
    BOOL m_bPartialLayouts = FALSE;
};

// Makes the definition of a new form from a row of a schema's sample-form table.
class CFormManager {
public:
    virtual ~CFormManager() = default;
    // FALSE when no form can be made from the row.
    virtual BOOL CreateFormFromSampleRow(int nFormType, int nRow, CString& definition, int& nId) = 0;
};

// One sample-form entry: the six parts joined by ":" (the flags in decimal).
CString FormatSampleFormSpec(LPCTSTR name, LPCTSTR title, LPCTSTR param2, DWORD flags, LPCTSTR param4,
                             LPCTSTR objectName);
// Sample-form entries joined by ";".
CString JoinWithSemicolons(const CStringArray& entries);
