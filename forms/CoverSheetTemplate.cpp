/*
 * Builds a fixed set of page layouts when the template is constructed, each a form laid out in
 * percentages and stored as text under a name such as "Folded+Logo+Picture". A wizard choice
 * starts with the details style for its overall style, and making a form from that choice puts the
 * style into the box named "Details". Registration pairs option sets with layouts by those same
 * layout names. So box names, and the order in which a layout name is put together, must agree
 * between the layout code, the form code and the sample tables.
 */
#include "forms/CoverSheetTemplate.h"

#include "platform/base/Folders.h"

#include "foundation/StringUtil.h"

#include "database/EntConfig.h"

#include "forms/DetailsBox.h"
#include "forms/LogoBox.h"
#include "forms/PictureBox.h"
#include "forms/TextBoxes.h"
#include "typeset/StyleConfig.h"

#include <iterator>

IMPLEMENT_DYNAMIC(CCoverSheetDocFormTemplate, CDocFormTemplate)

namespace {

// The picture choices of the layouts.
enum EPictures : int {
    // The order matters: the constructor walks from picNone to picSireAndDam and treats everything
    // from picSire on as a picture for pairs.
    picNone = 0,
    picFixed = 1,
    picRecord = 2,
    picSire = 3,
    picDam = 4,
    picSireAndDam = 5,
};

// A negative percentage, the default, gives a fixed spacing of zero.
CBoxPosition Place(int kind, int refId = 0, int spacingPercent = -1)
{
    CBoxPosition p;
    p.m_kind = kind;
    p.m_spacing = spacingPercent < 0 ? CBoxAmount::Fixed(0) : CBoxAmount::Percent(spacingPercent);
    p.m_refId = refId;
    return p;
}

void Size(CBox& box, int widthPercent, int heightPercent)
{
    box.m_data.m_width = CBoxAmount::Percent(widthPercent);
    box.m_data.m_height = CBoxAmount::Percent(heightPercent);
}

// The name has to be set before atBottom sees the box, as it becomes part of the layout's name.
std::unique_ptr<CPictureBox> ParentPicture(LPCTSTR name, LPCTSTR source)
{
    auto box = std::make_unique<CPictureBox>();
    box->m_data.m_name = name;
    box->SetPictureSource(source);
    box->m_picture.SetCaptionCode("<ShortTitledName>");
    return box;
}

}  // namespace

CCoverSheetDocFormTemplate::CCoverSheetDocFormTemplate(LPCTSTR pszName, int nStyleKind)
    : CDocFormTemplate(kFormKindNumber, pszName), m_nStyleKind(nStyleKind)
{
    m_strWizardTitlePattern = "Pedigree Cover Sheet %sWizard";
    m_nWizardDialog = kWizardDialog;
    // For animals j is used as 0, 1 and 2, for pairs as 0, 1, 3, 4 and 5. Folded cases are added
    // twice, without and with the reverse text, so animals get 2 x (3 + 6) = 18 layouts and pairs
    // 2 x (5 + 10) = 30.
    for (bool bLogo : {false, true}) {
        for (bool bFolded : {false, true}) {
            for (int j = picNone; j <= picSireAndDam; ++j) {
                // Animals have a picture of their own; pairs have those of the sire and dam.
                if ((j == picRecord && !IsAnimalFamily()) || (j >= picSire && IsAnimalFamily()))
                    continue;
                AddCoverLayout(bLogo, bFolded, j, false);
                if (bFolded)
                    AddCoverLayout(bLogo, bFolded, j, true);
            }
        }
    }
}

// The constructor and the registration both ask this, which keeps the samples to layouts the
// family has.
BOOL CCoverSheetDocFormTemplate::IsAnimalFamily() const
{
    return StyleKindGroup(m_nStyleKind) == 1;
}

// Puts the form together box by box and its name alongside, in the order fold, logo, pictures,
// reverse. A box is filled in before it is moved into the form, since the local pointer is empty
// afterwards; later boxes refer to it by the id AddBox returned.
void CCoverSheetDocFormTemplate::AddCoverLayout(bool bLogo, bool bFolded, int nPictures, bool bBack)
{
    CDocForm form;
    form.m_data.SetPrinterConfigName(bFolded ? "Default-Landscape" : "Default-Portrait");
    // Folded, the cover is the right half of the sheet whatever its size.
    const int W = bFolded ? 48 : 100;
    // Two halves of 48 leave a strip of 4 percent at the fold: the cover runs from 52 to 100, the
    // reverse text from 0 to 48.
    const int column = bFolded ? CBoxPosition::posPageEnd : CBoxPosition::posPageStart;
    CString name = bFolded ? "Folded" : "Unfolded";

    int logoId = 0;
    if (bLogo) {
        auto logo = std::make_unique<CLogoBox>();
        logo->m_data.m_name = "Logo";
        logo->m_data.m_horz = Place(column);
        logo->m_data.m_vert = Place(CBoxPosition::posPageStart);
        Size(*logo, W, 20);
        logoId = form.AddBox(std::move(logo));
        name += "+Logo";
    }

    auto details = std::make_unique<CDetailsBox>(m_nStyleKind);
    details->m_data.m_name = "Details";
    details->m_data.m_horz = Place(column);
    // The logo takes the top 20 percent, so starting 21 below its top leaves a gap of 1.
    details->m_data.m_vert = bLogo ? Place(CBoxPosition::posAlignStart, logoId, 21) : Place(CBoxPosition::posPageStart);
    // Pictures take the bottom 50 percent, with 1 more kept as a gap. The height is 100 alone, 79
    // under a logo, 49 above pictures and 28 with both: 21 + 28 = 49, just short of the pictures
    // at 50.
    Size(*details, W, 100 - (bLogo ? 21 : 0) - (nPictures != picNone ? 51 : 0));
    const int detailsId = form.AddBox(std::move(details));

    auto atBottom = [&](CBox& box, int horz, int refId, int width) {
        box.m_data.m_horz = Place(horz, refId);
        box.m_data.m_vert = Place(CBoxPosition::posPageEnd);
        Size(box, width, 50);
        name += "+" + box.m_data.m_name;
    };
    // Folded, 24 + 24 fill the cover's 48 with no gap; unfolded, 49 + 49 leave 2 percent between
    // the pictures.
    const int pairWidth = bFolded ? 24 : 49;
    if (nPictures == picFixed) {
        auto fixed = std::make_unique<CLogoBox>();
        fixed->m_data.m_name = "Fixed Picture";
        fixed->m_logo.m_nKind = CLogoBoxData::kindPicture;
        fixed->m_logo.m_strPicturePath = AppendPath(GetProgramArtworkFolder(), kFixedPicture);
        atBottom(*fixed, column, 0, W);
        form.AddBox(std::move(fixed));
    } else if (nPictures == picRecord) {
        auto picture = std::make_unique<CPictureBox>();
        picture->m_data.m_name = "Picture";
        atBottom(*picture, column, 0, W);
        form.AddBox(std::move(picture));
    }
    if (nPictures == picSire || nPictures == picSireAndDam) {
        auto sire = ParentPicture("Sire Picture", "Father");
        // Two pictures share the column: the sire's starts where the details start.
        if (nPictures == picSire)
            atBottom(*sire, column, 0, W);
        else
            atBottom(*sire, CBoxPosition::posAlignStart, detailsId, pairWidth);
        form.AddBox(std::move(sire));
    }
    // Not an else: picSireAndDam passes through both blocks, sire first, which gives "+Sire
    // Picture+Dam Picture" as the sample table spells it. The dam's picture keeps to the page end,
    // clear of the sire's.
    if (nPictures == picDam || nPictures == picSireAndDam) {
        auto dam = ParentPicture("Dam Picture", "Mother");
        if (nPictures == picDam)
            atBottom(*dam, column, 0, W);
        else
            atBottom(*dam, CBoxPosition::posPageEnd, 0, pairWidth);
        form.AddBox(std::move(dam));
    }
    // Reached only for folded layouts, so W is 48 here and the text fills the left half of the
    // sheet.
    if (bBack) {
        auto back = std::make_unique<CTextBox>();
        back->m_data.m_name = "Reverse";
        back->m_data.m_horz = Place(CBoxPosition::posPageStart);
        back->m_data.m_vert = Place(CBoxPosition::posPageStart);
        Size(*back, W, 100);
        CDecimal line(CDecimal::GENERIC_PLACES), pad(CDecimal::GENERIC_PLACES);
        line.SetFromDouble(0.005);
        pad.SetFromDouble(0.02);
        back->m_data.m_frame.SetPlainBorder(line, pad, 0x000000);
        form.AddBox(std::move(back));
        name += "+Reverse";
    }
    // The reverse text makes no difference to this value. A layout with 0 is still added, and the
    // samples below name some of them, such as "Unfolded+Logo+Picture".
    const bool listed =
        bFolded && bLogo && (nPictures == picFixed || nPictures == picRecord || nPictures == picSireAndDam);
    AddLayout(name, form.SaveToString(), -1, 1, listed ? 1 : 0);
}

void CCoverSheetDocFormTemplate::ResetStyle(CStyleSpec& style, int nStyle) const
{
    InitStyleConfigForKind(m_nStyleKind, nStyle, style);
}

// Copies the base's choice into the base part of a cover sheet choice, the only type
// CreateFormForView accepts. The cast is unchecked and relies on the base returning a
// CDocFormTemplateChoice. The style is reset last because it depends on the m_nStyle just copied;
// a negative one falls back to kDefaultStyle, 2.
std::unique_ptr<CFormTemplateData> CCoverSheetDocFormTemplate::CreateChoice(const CString& layout, int nStyle) const
{
    auto base = CDocFormTemplate::CreateChoice(layout, nStyle);
    auto choice = std::make_unique<CCoverSheetDocFormTemplateChoice>();
    static_cast<CDocFormTemplateChoice&>(*choice) = static_cast<const CDocFormTemplateChoice&>(*base);
    choice->m_details = m_coverData;
    ResetStyle(choice->m_details.m_style, choice->m_nStyle >= 0 ? choice->m_nStyle : kDefaultStyle);
    return choice;
}

void CCoverSheetDocFormTemplate::CreateFormForView(DWORD dwFlags, CReg* pReg, CForm& form,
                                                   const CFormTemplateData& choice, const CString& param)
{
    const auto* pCover = dynamic_cast<const CCoverSheetDocFormTemplateChoice*>(&choice);
    auto* pDocForm = dynamic_cast<CDocForm*>(&form);
    if (!pCover || !pDocForm)
        return;
    // Template data carried by the choice takes precedence over the template's own.
    CreateForm(dwFlags, pReg, *pDocForm, choice, pCover->m_templateData ? *pCover->m_templateData : m_templateData,
               pCover->m_formData, param);
    if (dwFlags & FORM_MAKE_NUMBER_ONLY)
        return;
    // The layouts are shared by all styles, so the chosen one can go in only now that the form has
    // its boxes.
    if (auto* pDetails = dynamic_cast<CDetailsBox*>(pDocForm->FindBox("Details"))) {
        pDetails->m_details.m_nUseCustomStyle = 0;
        pDetails->m_details.m_style = pCover->m_details.m_style;
    }
}

void RegisterCoverSheetFormTemplate(CEntConfig& config, int nStyleKind)
{
    auto* pTemplate = new CCoverSheetDocFormTemplate("Pedigree Cover Sheet", nStyleKind);
    pTemplate->SetDescription("Pedigree Cover Sheet");
    pTemplate->m_strSingularCategory = "Pedigree Cover Sheet";
    pTemplate->m_strPluralCategory = "Pedigree Cover Sheets";

    struct CSample {
        int nSet;
        const char* layout;
        const char* name;
    };
    constexpr int kDefault = CCoverSheetDocFormTemplate::kDefaultStyle;
    // nSet is the default set with further bits added: 2 | 0x40 is 66 and 2 | 0x60 is 98. The
    // layout has to be a name that AddCoverLayout builds, with its parts in the same order.
    static const CSample kAnimal[] = {
        {kDefault | 0x40, "Folded+Logo+Picture", "Folded, Logo, Picture, Inbreeding"},
        {kDefault | 0x40, "Folded+Logo+Fixed Picture", "Folded, Logo, Fixed Picture, Inbreeding"},
        {kDefault, "Unfolded+Logo+Picture", "Unfolded, Logo, Picture"},
        {kDefault | 0x60, "Folded+Logo+Picture", "Folded, Logo, Picture, Inbreeding, Reg. No.s"},
    };
    static const CSample kPairs[] = {
        {kDefault | 0x40, "Folded+Logo+Sire Picture", "Folded, Logo, Sire Picture, Inbreeding"},
        {kDefault | 0x40, "Folded+Logo+Sire Picture+Dam Picture", "Folded, Logo, Sire & Dam Pictures, Inbreeding"},
        {kDefault, "Unfolded+Logo+Sire Picture", "Unfolded, Logo, Sire Picture"},
        {kDefault | 0x60, "Folded+Logo+Sire Picture", "Folded, Logo, Sire Picture, Inbreeding, Reg. No.s"},
        {kDefault | 0x60, "Folded+Logo+Sire Picture+Dam Picture",
         "Folded, Logo, Sire & Dam Pictures, Inbreeding, Reg. No.s"},
    };
    CArray<int, int> sets, basic, sampleSets, titleFlags;
    CStringArray names, sampleLayouts, sampleNames;
    ListStyleConfigOptions(sets, names, basic, 0);
    // The four arrays run in parallel, entry i of each belonging to the same sample, so they must
    // grow together.
    auto addSamples = [&](const CSample* samples, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            sampleSets.Add(samples[i].nSet);
            sampleLayouts.Add(samples[i].layout);
            sampleNames.Add(samples[i].name);
            titleFlags.Add(0);
        }
    };
    if (pTemplate->IsAnimalFamily())
        addSamples(kAnimal, std::size(kAnimal));
    else
        addSamples(kPairs, std::size(kPairs));
    // The only call that passes the new template to the config, made once its categories and
    // samples are complete.
    pTemplate->RegisterSampleForms(config, sets, names, basic, sampleSets, sampleLayouts, sampleNames, titleFlags);
}
