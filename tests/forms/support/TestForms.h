// A small form type and templates of the tests' own, until the real form types arrive: text
// forms (["t", own part, text]) and document forms (["d", own part, text, printer/paper]), a
// text template "Record Details" with three layouts (one not listed) and a wizard, a document
// template "Custom Form" with one layout, their sample entries and stock forms, and a register
// of a small record kind in a document with settings and the six form lists.
#pragma once

#include "database/EntConfig.h"
#include "database/FormTemplate.h"
#include "database/RegDoc.h"
#include "registers/Reg.h"

#include <functional>
#include <memory>

class CTestForm : public CForm {
public:
    explicit CTestForm(int nType) : m_nType(nType) {}
    int GetFormType() const override { return m_nType; }
    CString SaveToString() const override;
    BOOL LoadFromString(const CString& text) override;
    BOOL SetPrinterPaperName(const CString& name) override;
    BOOL EditFormProperties(CWnd* pParent, const CString& caption, CReg* pReg, BOOL bForForm, LPARAM lFlags) override;

    // What "Form Properties..." does with a test form: TRUE after a change.
    static std::function<BOOL(CTestForm& form)>& PropertiesHook();

    int m_nType;
    CString m_strText;
    CString m_strPrinterPaper;
};

class CTestFormTemplate : public CFormTemplate {
public:
    CTestFormTemplate(int nType, int nNumber, LPCTSTR name) : CFormTemplate(nNumber, name), m_nType(nType) {}
    int GetFormType() const override { return m_nType; }
    std::unique_ptr<CForm> CreateFormObject() const override { return std::make_unique<CTestForm>(m_nType); }
    BOOL HasWizard() const override { return m_bWizard; }
    void SetUpLayouts() override;
    // The style and the parameter text go into the form's text, so that tests see them.
    void AdjustNewForm(CReg* pReg, CForm& form, int nStyle, const CString& param) override;

    struct SLayout {
        CString name;
        int number;
        int listed;
    };
    int m_nType;
    BOOL m_bWizard = TRUE;
    std::vector<SLayout> m_layoutsToAdd;
    int m_nSetUps = 0;
};

// A document template of a class of its own: styles are registered per template class.
class CTestDocFormTemplate : public CTestFormTemplate {
    DECLARE_DYNAMIC(CTestDocFormTemplate)
public:
    CTestDocFormTemplate(int nNumber, LPCTSTR name) : CTestFormTemplate(FORMTYPE_DOCUMENT, nNumber, name) {}
};

// The tests' record kind with the templates above (built once).
CEntConfig& GetFormsTestConfig();
// The text template "Record Details" and the document template "Custom Form" of that kind.
CTestFormTemplate& DetailsTemplate();
CTestFormTemplate& CustomTemplate();

// A document with settings and one register of the kind, whose nine lists are the program's
// (the six form lists are form managers).
struct CFormsTestDoc {
    CFormsTestDoc();
    CRegDoc doc;
    CReg* reg;
};
