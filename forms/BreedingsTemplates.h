#pragma once
// The "Breedings" templates: document and text forms that list the breedings (litters) of an
// animal, or of a mating's or trial mating's pair: every group of offspring with the same
// father, mother and date of birth, in one of six orders. The form holds a heading and one
// field code, <Breedings,N> (N the sort order + 1), which the record kind hands to
// CBreedingsFormTemplate when the form is filled.
#include "platform/base/Array.h"
#include "platform/base/String.h"

#include "forms/DocFormTemplate.h"
#include "forms/TextFormTemplate.h"

class CEntConfig;
class CReg;

constexpr int BREEDINGS_FORM_KIND_NUMBER = 122;
constexpr int BREEDINGS_STYLE_COUNT = 6;

// The sort order of a style number (the remainder by 6, with the dividend's sign); FALSE and
// sort order 0 when that is not 0-5.
BOOL DecodeBreedingsStyle(int nStyle, int& nSortOrder);
// The text of a new form: the name token, "Breedings", the table style and the field code.
void BuildBreedingsFormText(CString& out, const CString& nameToken, int nFormType, int nStyle, const CString& param);

// The document template; its form text names the record by the name token it was given.
class CBreedingsDocFormTemplate : public CDocFormTemplate {
    DECLARE_DYNAMIC(CBreedingsDocFormTemplate)
public:
    explicit CBreedingsDocFormTemplate(LPCTSTR pszNameToken);
    // Only a document choice makes a form: the base's, then (unless only the number is asked)
    // the form text in the box "Text".
    void CreateFormForView(DWORD dwFlags, CReg* pReg, CForm& form, const CFormTemplateData& choice,
                           const CString& param) override;
    CString m_strNameToken;
};

class CBreedingsTextFormTemplate : public CTextFormTemplate {
    DECLARE_DYNAMIC(CBreedingsTextFormTemplate)
public:
    CBreedingsTextFormTemplate(LPCTSTR pszPrintedTitle, LPCTSTR pszNameToken);
    // Only a text choice makes a form: the base's, word wrapping off, then the form text.
    void CreateFormForView(DWORD dwFlags, CReg* pReg, CForm& form, const CFormTemplateData& choice,
                           const CString& param) override;
    CString m_strNameToken;
};

// SetSampleFormTitle for the document template, then for the text template.
void SetSampleFormTitles(CEntConfig& config, CFormTemplate* pDoc, CFormTemplate* pText, LPCTSTR entryName,
                         LPCTSTR title, BOOL bRecord);

// Creates both templates, adds them to the record kind with the six styles and titles the
// two usual ones (bAnimals: the animals' titles, else the pairs').
void CreateBreedingsFormTemplates(CEntConfig& config, LPCTSTR pszPrintedTitle, LPCTSTR pszNameToken, BOOL bAnimals);
// The record kinds' registrations.
void RegisterAnimalBreedingsFormTemplates(CEntConfig& config);
void RegisterMatingBreedingsFormTemplates(CEntConfig& config);
void RegisterTrialMatingBreedingsFormTemplates(CEntConfig& config);

// The options of one <Breedings,...> field code and the offspring it lists.
class CBreedingsFormTemplate {
public:
    enum EFixedParents : int { fixedFather = 1, fixedMother = 2, fixedBoth = 3 };

    CBreedingsFormTemplate() { Init(); }
    void Init();
    // TRUE for "Breedings" (any case). Argument 1: the sort order + 1 (1-6, else 0); 2: the
    // parents' details markup; 3: the offspring's.
    BOOL ParseKind(const CString& name, const CStringArray& args);
    // An animal's breedings by its sex: "Sex not set" when it has none.
    void GetBreedingsTextForAnimal(CString& out, CReg& animals, int nEntry);
    // A pair's; empty when either parent is missing.
    void GetBreedingsText(CString& out, CReg& animals, int nFather, int nMother);
    // The offspring held, grouped into breedings and listed.
    void BuildBreedingsListing(CString& out, CReg& animals, int nFixedParents);

    int m_nSortOrder = 0;
    CString m_strParentsMarkup;
    CString m_strOffspringMarkup;
    CDWordArray m_offspring;
};

// The markups used when the field code gives none (terms not yet expanded).
extern const char* const kBreedingsParentsMarkup;
extern const char* const kBreedingsOffspringMarkup;
