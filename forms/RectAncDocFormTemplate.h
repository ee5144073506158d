#pragma once
// The template of the pedigree forms that carry a rectangular ancestor chart: animal
// pedigrees, mating and litter certificates, litter pedigrees and trial-mating pedigrees. Its
// wizard's settings (the chart's generations, widths, styles, colours and lines, and the style
// of the form's main details) go into the "Ancestors" and "Details" boxes of the form it makes;
// a layout code ("t3", "k5" ...) picks the grid and the generation count of a named variant.
#include "platform/base/Array.h"
#include "platform/base/String.h"

#include "forms/DocFormTemplate.h"
#include "forms/RectAncBoxData.h"

class CEntConfig;

class CRectAncDocFormTemplateData : public CDocFormTemplateData {
public:
    CRectAncDocFormTemplateData() { m_mainDetails.m_nDefaultAlign = 8; }
    // Three generations, the main details cleared, the default widths.
    void ResetForTemplate();

    CRectAncBoxData m_settings;
    CStyleSpec m_mainDetails;
};

// The choice of the template's wizard: the base's with the chart's settings.
class CRectAncDocFormTemplateChoice : public CDocFormTemplateChoice {
public:
    CRectAncDocFormTemplateData m_details;
};

// The kinds of pedigree form, which also style the main details.
enum ERectAncTemplateType : int {
    ratt_pedigree1 = 1,
    ratt_pedigree = 2,
    ratt_mating_certificate = 7,
    ratt_litter_certificate = 8,
    ratt_litter_pedigree = 10,
    ratt_trial_mating_pedigree = 12,
};

// What CreateStandardForms registers: per style set (a style code) its name and whether it is
// the default set; per stock form the style set, the variant's name ("Table, Logo+Details -
// 3 G"), its title and flags.
struct CRectAncStandardForms {
    CArray<int, int> m_generations;
    int m_nDefaultGenerations = 3;
    CString m_strPrinterConfig;
    CArray<int, int> m_styleSets;
    CStringArray m_styleNames;
    CArray<int, int> m_styleIsDefault;
    CArray<int, int> m_stockStyleSets;
    CStringArray m_stockNames;
    CStringArray m_stockTitles;
    CArray<DWORD, DWORD> m_stockFlags;
};

class CRectAncDocFormTemplate : public CDocFormTemplate {
    DECLARE_DYNAMIC(CRectAncDocFormTemplate)
public:
    CRectAncDocFormTemplate(int nType, int nFormKindNumber, LPCTSTR pszName);

    int GetTemplateType() const { return m_nType; }
    // The choice carries the template's chart settings.
    std::unique_ptr<CFormTemplateData> CreateChoice(const CString& layout, int nStyle) const override;
    // A rectangular pedigree choice makes the form with its settings and the layout code.
    void CreateFormForView(DWORD dwFlags, CReg* pReg, CForm& form, const CFormTemplateData& choice,
                           const CString& param) override;

    // The base's form from the chosen layout; then, unless only the number is wanted, the
    // settings (changed by the layout code) into the "Ancestors" box and the main-details
    // style into the "Details" box, where the form has them.
    void MakeForm(DWORD dwFlags, CReg* pReg, CDocForm& form, const CDocFormTemplateChoice& choice,
                  const CRectAncDocFormTemplateData& details, const CString& layoutCode);
    // The chart settings a layout code gives: its first letter the grid ("x" Boxes, "t" Table,
    // "v" Variable Table, "k" Bracketed; others keep it), the rest a count of 3 to 8 (with the
    // default widths and the overall style's styles; others are ignored).
    static void ApplyLayoutCode(CRectAncBoxData& settings, const CString& layoutCode, int nOverallStyle);
    // Resets every generation's style for the overall style and the main details for the
    // template's type.
    void ResetStyles(CRectAncDocFormTemplateData& data, int nOverallStyle) const;

    // Registers the template with the record kind (which owns it from then on) and the named
    // variants of its layouts: each style set's default combination and the stock-listed ones.
    void CreateStandardForms(CEntConfig& config, const CRectAncStandardForms& forms);

    CRectAncDocFormTemplateData m_ancData;

private:
    int m_nType;
};
