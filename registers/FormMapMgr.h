// The six form lists of a register: for each form type (document, text, HTML) a templates
// manager (the user's and the built-in templates that forms are copied from) and a forms
// manager (the forms that are printed, shown and exported). A built-in entry has an empty
// definition; its definition is made on demand from the record kind's sample template entries
// or stock forms. Built-in templates are never stored; built-in forms are stored empty.
#pragma once

#include "database/FormTemplate.h"
#include "registers/RegConfigObjectMapMgr.h"

#include <functional>

class CFormMapMgr : public CRegConfigObjectMapMgr, public CFormManager {
public:
    // Hash-table sizes: every forms manager 103, the templates managers by form type.
    static constexpr UINT kFormsHashSize = 103;
    static constexpr UINT kTemplatesHashSize[FORMTYPE_COUNT] = {10007, 1009, 503};

    CFormMapMgr(int nFormType, BOOL bHoldsForms, CReg* pReg = nullptr);

    int GetFormType() const { return m_nFormType; }
    BOOL HoldsForms() const { return m_bHoldsForms; }

    // A templates manager stores only its user templates (non-empty definition and a number);
    // its built-in entries stay in memory, also when storing fails.
    void Serialize(CArchive& ar) override;
    // Forms manager: the sample forms, only while it is empty. Templates manager: the
    // built-in templates afresh, keeping every user template.
    void CreateDefaults(DWORD dwKindArg) override;
    void GetFixedNames(CStringArray& names) const override;
    // The fixed names and the protected ones: not renamed or deleted.
    void GetUndeletableNames(CStringArray& names) const override;

    // The number (and unless bNumberOnly the definition) of the record kind's sample template
    // entry of the manager's form type; FALSE when the entry names no registered template.
    BOOL MakeSampleEntry(BOOL bNumberOnly, int nEntry, int& nNumber, CString& definition);
    // As MakeSampleEntry for the entry of that name; FALSE (outputs untouched) for none.
    BOOL GetBuiltInDefinition(BOOL bNumberOnly, const CString& name, int& nNumber, CString& definition);
    // Everything, or only the built-in entries (the user's own stay).
    void RemoveObjects(BOOL bAll);
    // Removes the name from both maps; TRUE only when both held it.
    BOOL RemoveObject(const CString& name);

    // The register's definition of a built-in entry: the templates manager's, else the stock
    // form's of that name; empty when none.
    static CString GetRegBuiltInDefinition(CReg& reg, int nFormType, const CString& name);
    // The definition a new database gives its own form of that name (the record kind's sample
    // form made under that name, else its stock form); empty when the kind has none.
    static CString GetRegDefaultFormDefinition(CReg& reg, int nFormType, const CString& name);

    // CFormManager: a sample form for the record kind's table (the forms manager's defaults).
    BOOL CreateFormFromSampleRow(int nFormType, int nRow, CString& definition, int& nId) override;

    // Makes the form lists of a register; each form type installs its own manager class (with
    // its list dialog) here. Without one the plain manager is made.
    using CFactory = std::function<CFormMapMgr*(int nFormType, BOOL bHoldsForms)>;
    static CFactory& Factory(int nFormType);
    static CFormMapMgr* Create(int nFormType, BOOL bHoldsForms);

protected:
    const class CEntConfig* GetConfig() const;
    // The templates manager of the same type in the same register.
    CFormMapMgr* GetTemplatesMgr() const;

    int m_nFormType;
    BOOL m_bHoldsForms;
};
