/*
 * Composes the text of the mating prediction forms and expands the tag inside it that yields the
 * predictions. Both templates, document and text, take their text from BuildMatingPredictionsText:
 * the genetics lines of father and mother, then one ExpectedOffspring tag for the chosen style, or
 * all five. CExpectedOffspringTag reads the tag's arguments in Parse, and Expand then asks the
 * genetics code for the result for a given sire and dam.
 */
#include "forms/MatingPredictionTemplates.h"

#include "foundation/NumberText.h"
#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "forms/TextForm.h"
#include "genetics/MatingPrediction.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalGenetics.h"

IMPLEMENT_DYNAMIC(CMatingPredictionsDocFormTemplate, CMiscDocFormTemplate)
IMPLEMENT_DYNAMIC(CMatingPredictionsTextFormTemplate, CMiscTextFormTemplate)

namespace {

const char* const kName = "Mating Predictions";
// The style number indexes both tables below, so their order must agree; the last style has no
// section of its own. The tag's first argument is not simply the style plus one: style 3 asks for
// kind 5 and style 4 for kind 4.
constexpr int kStyles = 6;
const char* const kStyleNames[kStyles] = {
    "~Genotypes~",
    "~Phenotypes~",
    "~PhenotypesWithCarriedTraits~",
    "~CarriedTraits~",
    "~GenotypesWithAssociatedPhenotypes~",
    "All Information",
};
// The prediction section of each style 0-4; "All Information" prints them all in this order.
const char* const kSections[kStyles - 1] = {
    "~Expected~ ~genotypes~:\r\n<ExpectedOffspring,1,1>\r\n\r\n",
    "~Expected~ ~phenotypes~:\r\n<ExpectedOffspring,2,1>\r\n\r\n",
    "~Expected~ ~phenotypeswithcarriedtraits~:\r\n<ExpectedOffspring,3,1>\r\n\r\n",
    "~Expected~ ~carriedtraits~:\r\n<ExpectedOffspring,5,1>\r\n\r\n",
    "~Expected~ ~genotypeswithassociatedphenotypes~:\r\n<ExpectedOffspring,4,1>\r\n\r\n",
};

// The text depends on the style alone; the other arguments are blanks that the builder ignores.
CString FormText(int nStyle)
{
    CString text;
    BuildMatingPredictionsText(text, CString(), 0, nStyle, CString());
    return text;
}

}  // namespace

CString BuildParentGeneticsLines(LPCTSTR pszParent)
{
    // Each row holds a caption and the field name that follows the parent's prefix.
    static const char* const kLines[][2] = {
        {"~FullBreed~", "Type"},
        {"~Breed~ ~Genotype~", "BreedGenotype"},
        {"~CoatPattern~ ~Genotype~", "CoatPatternGenotype"},
        {"~CoatColour~ ~Genotype~", "CoatColourGenotype"},
        {"~EyeColour~ ~Genotype~", "EyeColourGenotype"},
        {"~Other~ ~Genotype~", "Genotype"},
        {"~Disease~ ~Genotype~", "DiseaseGenotype"},
        {"~Assumed~ ~Genotype~", "AssumedGenotype"},
        {"~Phenotype~", "Phenotype"},
        {"~CarriedTraits~", "CarriedTraits"},
    };
    CString out;
    for (const auto& line : kLines) {
        CString one;
        // For "Father" the second row gives a caption of ~Breed~ ~Genotype~ and the field
        // <FatherBreedGenotype>. The doubled percent sign comes out as a single one. Terms between
        // tildes are left for the caller to expand.
        one.Format("[e,[m%s]: %%\r\n,[m<%s%s>]]", line[0], pszParent, line[1]);
        out += one;
    }
    return out;
}

void BuildMatingPredictionsText(CString& out, const CString&, int, int nStyle, const CString&)
{
    CString text = "~MatingPredictions~\r\n\r\n~Father~: <FatherFullTitledName>\r\n";
    text += BuildParentGeneticsLines("Father");
    text += "\r\n\r\n~Mother~: <MotherFullTitledName>\r\n";
    text += BuildParentGeneticsLines("Mother");
    text += "\r\n \r\n \r\n";
    // A style outside 0 to 5 adds no section, which leaves just the two parents' lines.
    if (nStyle >= 0 && nStyle < kStyles - 1) {
        text += kSections[nStyle];
    } else if (nStyle == kStyles - 1) {
        for (const char* section : kSections)
            text += section;
    }
    // Terms are expanded once the text is complete, so captions, parent lines and sections are all
    // covered. Earlier content of out is replaced.
    out = ExpandTerms(text);
}

// ---- Templates --------------------------------------------------------------------------------

CMatingPredictionsDocFormTemplate::CMatingPredictionsDocFormTemplate()
    : CMiscDocFormTemplate(kName, MATING_PREDICTIONS_FORM_KIND_NUMBER)
{
    SetDescription("Mating Predictions - Document Forms");
}

void CMatingPredictionsDocFormTemplate::AdjustNewForm(CReg*, CForm& form, int nStyle, const CString&)
{
    // The register is not consulted: the parents and predictions stay in the text as field codes.
    // A form of another class is left unchanged.
    if (auto* pDocForm = dynamic_cast<CDocForm*>(&form))
        pDocForm->SetTextBoxText(FormText(nStyle));
}

CMatingPredictionsTextFormTemplate::CMatingPredictionsTextFormTemplate()
    : CMiscTextFormTemplate(kName, MATING_PREDICTIONS_FORM_KIND_NUMBER, nullptr)
{
    SetDescription(kName);
}

void CMatingPredictionsTextFormTemplate::AdjustNewForm(CReg*, CForm& form, int nStyle, const CString&)
{
    if (auto* pText = dynamic_cast<CTextForm*>(&form))
        pText->m_strText = ExpandTerms(FormText(nStyle));
}

void AddSampleFormsForBoth(CEntConfig& config, CFormTemplate* pDoc, CFormTemplate* pText, int nStyle, LPCTSTR name)
{
    // One style number and name goes to both templates, so the two offer the same choices.
    config.AddSampleForms(pDoc, nStyle, name, nullptr);
    config.AddSampleForms(pText, nStyle, name, nullptr);
}

void RegisterMatingPredictionsTemplates(CEntConfig& config)
{
    auto* pDoc = new CMatingPredictionsDocFormTemplate;
    config.AddFormTemplate(pDoc);
    auto* pText = new CMatingPredictionsTextFormTemplate;
    config.AddFormTemplate(pText);
    // The order in which the sample forms are added: genotypes, genotypes with phenotypes, then
    // the rest. It changes only the sequence, not the style numbers, and each entry must be a
    // valid index into kStyleNames.
    static const int kOrder[kStyles] = {0, 4, 1, 2, 3, 5};
    for (int style : kOrder)
        AddSampleFormsForBoth(config, pDoc, pText, style, kStyleNames[style]);
    for (int style : kOrder) {
        CString entry;
        // Style 0 is addressed as "Mating Predictions - ~Genotypes~" and gets the title
        // "~Genotypes~", without the template's name.
        entry.Format("%s - %s", kName, kStyleNames[style]);
        config.SetSampleFormTitle(pDoc, entry, kStyleNames[style], FALSE);
        config.SetSampleFormTitle(pText, entry, kStyleNames[style], FALSE);
    }
}

// ---- The tag ----------------------------------------------------------------------------------

BOOL CExpectedOffspringTag::Parse(const CString& name, const CStringArray& args)
{
    // The defaults are set first because a missing, unreadable or out-of-range argument is
    // ignored, not refused: kind 9 with format 1 gives kind 2, format 1. Only a different tag name
    // returns FALSE.
    m_nKind = 2;
    m_nFormat = 2;
    if (name.CompareNoCase("ExpectedOffspring") != 0)
        return FALSE;
    int n = 0;
    if (args.GetSize() > 0 && StrToInt(args[0], n) && n >= 1 && n <= 5)
        m_nKind = n;
    if (args.GetSize() > 1 && StrToInt(args[1], n) && n >= 1 && n <= 3)
        m_nFormat = n;
    return TRUE;
}

void CExpectedOffspringTag::Expand(CString& out, CRegDoc& doc, int nSire, int nDam) const
{
    CReg* pAnimals = doc.GetReg(breg_animals);
    if (!pAnimals) {
        out.Empty();
        return;
    }
    // The litter numbers its lists its own way: 1 genotypes with their phenotypes, 4 the bare
    // genotypes.
    static const int kLitterKind[] = {0, 4, 2, 3, 1, 5};
    // Kinds 1 and 4 change places on the way: a tag of kind 1 is passed on as 4, and 4 as 1. Parse
    // keeps m_nKind within 1 to 5, so entry 0 is just a filler. The dam is passed before the sire
    // here, the reverse of this method's own parameters.
    out = PredictMatingText(CAnimalGeneticsRecords(*pAnimals), nDam, nSire, kLitterKind[m_nKind], m_nFormat);
}
