#pragma once
// The associated-animals templates of the contacts: document and text forms that list the
// animals sold to a contact, bought from it, owned or bred by it, in one of five orders. The
// form holds a heading and one field code such as <SoldTo,Name>, which the contact kind hands
// to CAssociatedAnimalsFormTemplate when the form is filled: a count line and a space-aligned
// table.
#include "platform/base/Object.h"
#include "platform/base/String.h"

#include "forms/DocFormTemplate.h"
#include "forms/TextFormTemplate.h"

#include <memory>
#include <vector>

class CEntConfig;
class CReg;

constexpr int ASSOCIATED_ANIMALS_FORM_KIND_NUMBER = 9;
constexpr int ASSOCIATED_ANIMALS_RELATIONS = 4;
constexpr int ASSOCIATED_ANIMALS_SORTS = 5;

// Style = relation + 4 x sort order; FALSE (relation 3, sort order 0) for a negative style or
// one whose sort part is above 4.
int EncodeAssociatedAnimalsStyle(int nRelation, int nSortOrder);
BOOL DecodeAssociatedAnimalsStyle(int nStyle, int& nRelation, int& nSortOrder);
// The text of a new form for a style.
void MakeAssociatedAnimalsFormText(CString& out, const CString& nameToken, int nFormType, int nStyle,
                                   const CString& param);

class CAssociatedAnimalsDocFormTemplate : public CDocFormTemplate {
    DECLARE_DYNAMIC(CAssociatedAnimalsDocFormTemplate)
public:
    explicit CAssociatedAnimalsDocFormTemplate(LPCTSTR pszNameToken);
    void CreateFormForView(DWORD dwFlags, CReg* pReg, CForm& form, const CFormTemplateData& choice,
                           const CString& param) override;
    CString m_strNameToken;
};

class CAssociatedAnimalsTextFormTemplate : public CTextFormTemplate {
    DECLARE_DYNAMIC(CAssociatedAnimalsTextFormTemplate)
public:
    CAssociatedAnimalsTextFormTemplate(LPCTSTR pszPrintedTitle, LPCTSTR pszNameToken);
    void CreateFormForView(DWORD dwFlags, CReg* pReg, CForm& form, const CFormTemplateData& choice,
                           const CString& param) override;
    CString m_strNameToken;
};

// Creates both templates with their 20 styles and titles the usual samples.
void CreateAssociatedAnimalsFormTemplates(CEntConfig& config, LPCTSTR pszPrintedTitle);
// The contact kind's registration ("<FullName>").
void RegisterContactAssociatedAnimalsFormTemplates(CEntConfig& config);

// One listed animal, read once from its record.
class CAssociatedAnimal : public CObject {
public:
    CAssociatedAnimal() = default;
    CAssociatedAnimal(CReg& animals, int nEntry);
    void Reset();

    CString m_strName;
    int m_nYear = 0, m_nMonth = 0, m_nDay = 0;
    CString m_strSex;
    CString m_strShortTitledName;
    CString m_strFatherName, m_strFatherShortTitledName;
    CString m_strMotherName, m_strMotherShortTitledName;
    CString m_strBreed;
};
using CAssociatedAnimals = std::vector<std::unique_ptr<CAssociatedAnimal>>;

void SortAssociatedAnimals(CAssociatedAnimals& animals, int nSortOrder);

// The options of one field code.
class CAssociatedAnimalsFormTemplate {
public:
    CAssociatedAnimalsFormTemplate() { Init(); }
    void Init();
    // TRUE for "SoldTo", "BoughtFrom", "OwnedBy", "BredBy" (any case); the first argument is
    // the sort key ("Name", "DateOfBirth", "Father", "Mother", "Type"), others give "Name".
    BOOL ParseKind(const CString& name, const CStringArray& args);
    // The listing for the contact record; empty for no record.
    void BuildAssociatedAnimalsFormText(CString& out, CReg& contacts, int nEntry);

    int m_nRelation = 3;
    int m_nSortOrder = 0;
    int m_nLinkKind = 5;
};
