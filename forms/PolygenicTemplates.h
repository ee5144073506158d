#pragma once
// The "Polygenic Familial Analysis" templates of animals, matings and trial matings: a heading,
// the relation and polygene category, the sire's and dam's genetic details, and the tag
// <PolygenicFamilialAnalysis,relation,category>, which the record kinds expand with
// CPolygenicFamilialAnalysisTag: the relatives gathered and analysed by the genetics engine.
#include "platform/base/Array.h"
#include "platform/base/String.h"

#include "forms/MiscFormTemplates.h"

class CEntConfig;
class CRegDoc;

constexpr int POLYGENIC_FORM_KIND_NUMBER = 102;
constexpr int POLYGENIC_STYLE_COUNT = 35;

// The field-code text of a new form for style v (0-34): relation (v mod 5) + 1, category by
// v div 5; the heading is a field code or a term.
void BuildPolygenicFamilialAnalysisText(CString& out, const CString& heading, int nFormType, int nStyle,
                                        const CString& param);
// The tag's category number (1 all, 2 coat colour, 3 coat pattern, 4 eye colour, 5 disease,
// 6 other, 7 breed) in the genetics engine's numbering (1 all, 2 breed, 3 coat colour, 4 coat
// pattern, 5 eye colour, 6 other, 7 disease); 1 for a number out of range.
int TagCategoryToGenetics(int nTagCategory);

class CPolygenicFamilialAnalysisDocFormTemplate : public CMiscDocFormTemplate {
    DECLARE_DYNAMIC(CPolygenicFamilialAnalysisDocFormTemplate)
public:
    explicit CPolygenicFamilialAnalysisDocFormTemplate(LPCTSTR pszHeading);
    void AdjustNewForm(CReg* pReg, CForm& form, int nStyle, const CString& param) override;
    CString m_strHeading;
};

class CPolygenicFamilialAnalysisTextFormTemplate : public CMiscTextFormTemplate {
    DECLARE_DYNAMIC(CPolygenicFamilialAnalysisTextFormTemplate)
public:
    explicit CPolygenicFamilialAnalysisTextFormTemplate(LPCTSTR pszHeading);
    void AdjustNewForm(CReg* pReg, CForm& form, int nStyle, const CString& param) override;
    CString m_strHeading;
};

// Both templates with their 35 styles, named as siblings (bSiblingNames, the animals) or as
// children of the pair (the matings).
void AddPolygenicFamilialAnalysisTemplates(CEntConfig& config, LPCTSTR pszHeading, BOOL bSiblingNames);
void RegisterAnimalPolygenicFormTemplates(CEntConfig& config);
void RegisterMatingPolygenicFormTemplates(CEntConfig& config);
void RegisterTrialMatingPolygenicFormTemplates(CEntConfig& config);

// One <PolygenicFamilialAnalysis,relation,category> tag. Relations: 1 full siblings, 2 all
// siblings, 3 the sire's children, 4 the dam's, 5 half siblings.
class CPolygenicFamilialAnalysisTag {
public:
    // TRUE for the tag's name (any case). A relation outside 1-5 gives 1; a category number
    // outside 1-7 gives all polygenes; a word names the category.
    BOOL Parse(const CString& name, const CStringArray& args);
    // The analysis of the relatives of the pair of the document's animals.
    void Expand(CString& out, CRegDoc& doc, int nSire, int nDam) const;

    int m_nRelation = 1;
    int m_nCategory = 1;  // the genetics engine's numbering; 0: by name
    CString m_strCategoryName;
};
