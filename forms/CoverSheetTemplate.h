#pragma once
// "Pedigree Cover Sheet": a whole page ("Unfolded") or the front half of a landscape sheet
// folded in two ("Folded") with an optional logo, the record's details, optional pictures and,
// folded, an optional text for the back. Like the Hutch Card, the wizard's choice carries the
// details style, which goes into the new form's "Details" box.
#include "platform/base/String.h"

#include "foundation/StyleSpec.h"

#include "forms/DocFormTemplate.h"

class CEntConfig;

class CCoverSheetDocFormTemplateData {
public:
    CStyleSpec m_style;
};

// The wizard's choice: the base's with the details style of the Details page.
class CCoverSheetDocFormTemplateChoice : public CDocFormTemplateChoice {
public:
    CCoverSheetDocFormTemplateData m_details;
};

class CCoverSheetDocFormTemplate : public CDocFormTemplate {
    DECLARE_DYNAMIC(CCoverSheetDocFormTemplate)
public:
    static constexpr int kFormKindNumber = 42;
    static constexpr int kDefaultStyle = 2;
    static constexpr int kWizardDialog = 687;  // the document wizard's controls with instructions
    // The picture shown by the "Fixed Picture" layouts, under the program's folder.
    static constexpr const char* kFixedPicture = "SamplePictures/SampleWatermark.tgf";

    // The style kind (animal 5, mating 9, trial mating 13) chooses the details box's kind and
    // the family: animals get the record's own picture, pairs those of the sire and dam.
    CCoverSheetDocFormTemplate(LPCTSTR pszName, int nStyleKind);

    int GetStyleKind() const { return m_nStyleKind; }
    BOOL IsAnimalFamily() const;
    // The details style the wizard starts from for an overall style (its option set).
    void ResetStyle(CStyleSpec& style, int nStyle) const;
    std::unique_ptr<CFormTemplateData> CreateChoice(const CString& layout, int nStyle) const override;
    // Only a cover sheet choice makes a form: the base's form from the layout, then (unless
    // only the number is asked) the choice's details style in the box "Details".
    void CreateFormForView(DWORD dwFlags, CReg* pReg, CForm& form, const CFormTemplateData& choice,
                           const CString& param) override;

    CCoverSheetDocFormTemplateData m_coverData;

private:
    void AddCoverLayout(bool bLogo, bool bFolded, int nPictures, bool bBack);

    int m_nStyleKind = 0;
};

// Adds a "Pedigree Cover Sheet" of the style kind (5 animals, 9 matings, 13 trial matings) to
// the record kind with one style per details option set and the kind's named samples.
void RegisterCoverSheetFormTemplate(CEntConfig& config, int nStyleKind);
