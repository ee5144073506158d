#pragma once
// The "Mating Predictions" templates of matings and trial matings: the sire's and dam's
// genetic details as field codes, then the offspring the gene configuration predicts, through
// the tag <ExpectedOffspring,kind,format>, which the record kinds expand with
// CExpectedOffspringTag.
#include "platform/base/Array.h"
#include "platform/base/String.h"

#include "forms/MiscFormTemplates.h"

class CEntConfig;
class CRegDoc;

constexpr int MATING_PREDICTIONS_FORM_KIND_NUMBER = 100;

// The field-code text of a new form for a style (0-5); the other arguments are not used.
void BuildMatingPredictionsText(CString& out, const CString& recordTerm, int nFormType, int nStyle,
                                const CString& param);
// The ten detail lines of a parent ("Father" or "Mother"), each printing nothing when its
// field is empty; also the polygenic analysis's.
CString BuildParentGeneticsLines(LPCTSTR pszParent);

class CMatingPredictionsDocFormTemplate : public CMiscDocFormTemplate {
    DECLARE_DYNAMIC(CMatingPredictionsDocFormTemplate)
public:
    CMatingPredictionsDocFormTemplate();
    void AdjustNewForm(CReg* pReg, CForm& form, int nStyle, const CString& param) override;
};

class CMatingPredictionsTextFormTemplate : public CMiscTextFormTemplate {
    DECLARE_DYNAMIC(CMatingPredictionsTextFormTemplate)
public:
    CMatingPredictionsTextFormTemplate();
    void AdjustNewForm(CReg* pReg, CForm& form, int nStyle, const CString& param) override;
};

// CEntConfig::AddSampleForms with one empty entry, for the document template, then the text
// template.
void AddSampleFormsForBoth(CEntConfig& config, CFormTemplate* pDoc, CFormTemplate* pText, int nStyle, LPCTSTR name);

// Both templates with their six styles (the mating and trial mating kinds).
void RegisterMatingPredictionsTemplates(CEntConfig& config);

// One <ExpectedOffspring,kind,format> tag: kind 1 genotypes, 2 phenotypes, 3 phenotypes with
// carried traits, 4 genotypes with their phenotypes, 5 carried traits; format 1 one per line,
// 2 ", ", 3 "; ".
class CExpectedOffspringTag {
public:
    // TRUE for the tag's name (any case); arguments out of range give kind 2 and format 2.
    BOOL Parse(const CString& name, const CStringArray& args);
    // The prediction for the pair of the document's animals; "unavailable - " and the reason
    // when it cannot be made.
    void Expand(CString& out, CRegDoc& doc, int nSire, int nDam) const;

    int m_nKind = 2;
    int m_nFormat = 2;
};
