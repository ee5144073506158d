/*
 * Builds label forms for one animal and registers templates with their sample forms. The
 * constructor saves its layouts as strings; CreateChoice makes a wizard choice carrying a details
 * style, and CreateFormForView builds the form from that choice and puts the style into its
 * details box. The box is found by name, so the layouts and CreateFormForView must agree on it.
 * RegisterSampleForms belongs to the base class and works from parallel arrays, adding the
 * template first, then the sample forms, then their titles.
 */
#include "forms/CageCardTemplate.h"

#include "database/EntConfig.h"

#include "forms/DetailsBox.h"
#include "typeset/StyleConfig.h"

IMPLEMENT_DYNAMIC(CCageCardDocFormTemplate, CDocFormTemplate)

namespace {

CBoxPosition FromMargin(int kind)
{
    CBoxPosition pos;
    pos.m_kind = kind;
    pos.m_spacing = CBoxAmount::Fixed(0);
    return pos;
}

std::unique_ptr<CDetailsBox> MakeDetailsBox(int nStyleKind, int nWidthPercent)
{
    auto box = std::make_unique<CDetailsBox>(nStyleKind);
    // CreateFormForView looks the box up by this exact name; under another name the chosen style
    // would not reach the form.
    box->m_data.m_name = "Details";
    box->m_data.m_horz = FromMargin(CBoxPosition::posPageStart);
    box->m_data.m_vert = FromMargin(CBoxPosition::posPageStart);
    box->m_data.m_width = CBoxAmount::Percent(nWidthPercent);
    box->m_data.m_height = CBoxAmount::Percent(100);
    CDecimal none(CDecimal::GENERIC_PLACES), pad(CDecimal::GENERIC_PLACES);
    pad.SetFromDouble(0.02);
    box->m_data.m_frame.Clear();
    box->m_data.m_frame.SetPlainBorder(none, pad, 0x000000);
    return box;
}

}  // namespace

// Returns a reference to the one shared maker, so a caller can replace or empty it. The
// constructor reads it once, so a change affects only templates constructed afterwards.
CCageCardDocFormTemplate::PictureBoxMaker& CCageCardDocFormTemplate::PictureBoxFactory()
{
    // The picture box kind registers with the other built-in kinds, so a Hutch Card has its
    // picture whichever code makes the template first.
    static PictureBoxMaker maker = [] { return CreateBoxFromKindLetter('p'); };
    return maker;
}

CCageCardDocFormTemplate::CCageCardDocFormTemplate(LPCTSTR pszName, int nStyleKind)
    : CDocFormTemplate(kFormKindNumber, pszName), m_nStyleKind(nStyleKind)
{
    m_strWizardTitlePattern = "Hutch Card %sWizard";

    CDocForm details;
    details.m_data.SetPrinterConfigName(kPrinterConfig);
    details.AddBox(MakeDetailsBox(nStyleKind, 100));
    AddLayout("Details", details.SaveToString(), -1, 1, 1);

    // Calling an empty std::function throws, hence this test before the call; the maker may also
    // return null, which is tested separately. In both cases only the first layout is added.
    if (PictureBoxFactory()) {
        std::unique_ptr<CBox> picture = PictureBoxFactory()();
        if (picture) {
            CDocForm both;
            both.m_data.SetPrinterConfigName(kPrinterConfig);
            both.AddBox(MakeDetailsBox(nStyleKind, 50));
            // Flush right whatever the page width; the 2 % left over is the gap.
            picture->m_data.m_name = "Picture";
            picture->m_data.m_horz = FromMargin(CBoxPosition::posPageEnd);
            picture->m_data.m_vert = FromMargin(CBoxPosition::posPageStart);
            picture->m_data.m_width = CBoxAmount::Percent(48);
            picture->m_data.m_height = CBoxAmount::Percent(100);
            both.AddBox(std::move(picture));
            AddLayout("Details+Picture", both.SaveToString(), -1, 1, 1);
        }
    }
}

void CCageCardDocFormTemplate::ResetStyle(CStyleSpec& style, int nStyle) const
{
    InitStyleConfigForKind(m_nStyleKind, nStyle, style);
}

// The base makes a plain document choice, whose members are copied into the derived object by
// assigning just the base part. The cast is unchecked, so the base must go on returning a
// CDocFormTemplateChoice.
std::unique_ptr<CFormTemplateData> CCageCardDocFormTemplate::CreateChoice(const CString& layout, int nStyle) const
{
    auto base = CDocFormTemplate::CreateChoice(layout, nStyle);
    auto choice = std::make_unique<CCageCardDocFormTemplateChoice>();
    static_cast<CDocFormTemplateChoice&>(*choice) = static_cast<const CDocFormTemplateChoice&>(*base);
    choice->m_details = m_cageData;
    // The style is read from the copied choice, not from nStyle, so it follows whatever the base
    // stored: -1 there gives style 2, while 0 stays 0.
    ResetStyle(choice->m_details.m_style, choice->m_nStyle >= 0 ? choice->m_nStyle : kDefaultStyle);
    return choice;
}

void CCageCardDocFormTemplate::CreateFormForView(DWORD dwFlags, CReg* pReg, CForm& form,
                                                 const CFormTemplateData& choice, const CString& param)
{
    const auto* pCard = dynamic_cast<const CCageCardDocFormTemplateChoice*>(&choice);
    auto* pDocForm = dynamic_cast<CDocForm*>(&form);
    if (!pCard || !pDocForm)
        return;
    // Template data carried by the choice takes precedence over the template's own.
    CreateForm(dwFlags, pReg, *pDocForm, choice, pCard->m_templateData ? *pCard->m_templateData : m_templateData,
               pCard->m_formData, param);
    if (dwFlags & FORM_MAKE_NUMBER_ONLY)
        return;
    // A layout without a details box of this type keeps the form as the base made it.
    if (auto* pDetails = dynamic_cast<CDetailsBox*>(pDocForm->FindBox("Details"))) {
        pDetails->m_details.m_nUseCustomStyle = 0;
        pDetails->m_details.m_style = pCard->m_details.m_style;
    }
}

// ---- Registering a template with its sample forms --------------------------------------------

void CDocFormTemplate::RegisterSampleForms(CEntConfig& config, const CArray<int, int>& optionSets,
                                           const CStringArray& optionNames, const CArray<int, int>& basicMarks,
                                           const CArray<int, int>& sampleOptionSets, const CStringArray& sampleLayouts,
                                           const CStringArray& sampleNames, const CArray<int, int>& sampleTitleFlags)
{
    config.AddFormTemplate(this);
    CStringArray layouts;
    CArray<int, int> values;
    GetLayouts(layouts, values);
    for (INT_PTR i = 0; i < optionSets.GetSize(); ++i) {
        const int set = optionSets[i];
        // basicMarks may be shorter than optionSets; sets beyond its end count as unmarked.
        const bool basic = i < basicMarks.GetSize() && basicMarks[i] != 0;
        CStringArray specs;
        for (INT_PTR l = 0; l < layouts.GetSize(); ++l) {
            bool wanted = basic && values[l] != 0;
            // A layout is wanted either through the basic mark or because a sample pair names this
            // set and layout. With nonzero values for layouts A and B, option sets 0 and 1, marks
            // 1 and 0, and the single sample pair (1, A), set 0 gets A and B while set 1 gets A
            // alone.
            for (INT_PTR k = 0; !wanted && k < sampleOptionSets.GetSize() && k < sampleLayouts.GetSize(); ++k)
                wanted = sampleOptionSets[k] == set && sampleLayouts[k] == layouts[l];
            if (wanted)
                specs.Add(FormatSampleFormSpec(layouts[l], " - " + layouts[l], "", 0, "", ""));
        }
        config.AddSampleForms(this, set, i < optionNames.GetSize() ? optionNames[i] : CString(),
                              JoinWithSemicolons(specs));
    }
    // Titles are set after the sample forms of every option set have been added. The display text
    // ends in the same " - " and layout name that the specs above carry. Missing names become
    // empty and missing flags FALSE.
    for (INT_PTR k = 0; k < sampleOptionSets.GetSize() && k < sampleLayouts.GetSize(); ++k) {
        const CString display =
            GetName() + " - " + DescribeStyleOptions(sampleOptionSets[k]) + " - " + sampleLayouts[k];
        config.SetSampleFormTitle(this, display, k < sampleNames.GetSize() ? sampleNames[k] : CString(),
                                  k < sampleTitleFlags.GetSize() ? BOOL(sampleTitleFlags[k]) : FALSE);
    }
}
