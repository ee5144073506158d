/*
 * Builds the forms that analyse an animal's or a pair's relatives by polygene category, and
 * expands the tag those forms contain. The three register functions add a document and a text
 * template with named samples; AdjustNewForm then fills a new form with the text for its style.
 * That text ends in a tag holding relation and category, which Parse reads back and Expand turns
 * into the analysis. Styles, tags and the genetics engine each number the categories differently,
 * so a change to one order affects the conversion tables.
 */
#include "forms/PolygenicTemplates.h"

#include "foundation/NumberText.h"
#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "forms/MatingPredictionTemplates.h"
#include "forms/TextForm.h"
#include "genetics/GeneticAnalyses.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalGenetics.h"

#include <vector>

IMPLEMENT_DYNAMIC(CPolygenicFamilialAnalysisDocFormTemplate, CMiscDocFormTemplate)
IMPLEMENT_DYNAMIC(CPolygenicFamilialAnalysisTextFormTemplate, CMiscTextFormTemplate)

namespace {

const char* const kName = "Polygenic Familial Analysis";
constexpr int kRelations = 5;
constexpr int kCategories = 7;

const char* const kRelationTexts[kRelations] = {
    "~Full~ ~Siblings~",          "~All~ ~Siblings~",  "~Father~ ~Side~ ~Siblings~",
    "~Mother~ ~Side~ ~Siblings~", "~Half~ ~Siblings~",
};
// Same order as kRelationTexts: the index plus 1 is the relation number in the tag, so neither
// list may be reordered alone.
const char* const kChildrenTexts[kRelations] = {
    "~Children~ of ~Father~ and ~Mother~",
    "~Children~ of ~Father~ or ~Mother~",
    "~Children~ of ~Father~",
    "~Children~ of ~Mother~",
    "~Children~ of ~Father~ or ~Mother~ (one only)",
};
// By style category (v div 5): the category's words and its number in the tag.
const char* const kCategoryTexts[kCategories] = {
    "~All~ ~Polygenes~",     "~CoatColour~ ~Polygenes~", "~CoatPattern~ ~Polygenes~", "~EyeColour~ ~Polygenes~",
    "~Disease~ ~Polygenes~", "~Breed~ ~Polygenes~",      "~Other~ ~Polygenes~",
};
// The last two are crossed: style category 5 is breed, tag number 7, and style category 6 is
// other, tag number 6.
const int kTagCategoryOfStyle[kCategories] = {1, 2, 3, 4, 5, 7, 6};

CString FormText(const CString& heading, int nStyle)
{
    CString text;
    BuildPolygenicFamilialAnalysisText(text, heading, 0, nStyle, CString());
    return text;
}

}  // namespace

int TagCategoryToGenetics(int nTagCategory)
{
    // Indexed by tag number. Slot 0 is a filler, since the range test sends 0 to 1 anyway. Tag 7
    // (breed) gives 2 and tag 5 (disease) gives 7.
    static const int kGenetics[kCategories + 1] = {1, 1, 3, 4, 5, 7, 6, 2};
    return nTagCategory >= 1 && nTagCategory <= kCategories ? kGenetics[nTagCategory] : 1;
}

// Style 27 gives 27 mod 5 + 1 = 3, the father's side, and 27 div 5 = 5, breed, so its tag ends in
// 3,7. A style out of range keeps relation 1 and category 1 but leaves both label texts empty. The
// form type and the last parameter have no effect.
void BuildPolygenicFamilialAnalysisText(CString& out, const CString& heading, int, int nStyle, const CString&)
{
    int relation = 1, category = 1;
    CString relationText, categoryText;
    if (nStyle >= 0 && nStyle < POLYGENIC_STYLE_COUNT) {
        relation = nStyle % kRelations + 1;
        category = kTagCategoryOfStyle[nStyle / kRelations];
        relationText = kRelationTexts[relation - 1];
        categoryText = kCategoryTexts[nStyle / kRelations];
    }
    CString text, line;
    line.Format("%s ~PolygenicFamilialAnalysis~\r\n", heading.GetString());
    text += line;
    line.Format("~Relation~: %s\r\n", relationText.GetString());
    text += line;
    line.Format("~Category~: %s\r\n", categoryText.GetString());
    text += line;
    text += "\r\n\r\n";
    // A one-sided relation shows just the parent it depends on: 4 leaves out the father, 3 the
    // mother.
    if (relation != 4)
        text += "~Father~: <FatherFullTitledName>\r\n" + BuildParentGeneticsLines("Father");
    if (relation != 3)
        text += "\r\n\r\n~Mother~: <MotherFullTitledName>\r\n" + BuildParentGeneticsLines("Mother");
    text += "\r\n \r\n";
    line.Format("<PolygenicFamilialAnalysis,%d,%d>\r\n", relation, category);
    text += line;
    out = ExpandTerms(text);
}

// ---- Templates --------------------------------------------------------------------------------

CPolygenicFamilialAnalysisDocFormTemplate::CPolygenicFamilialAnalysisDocFormTemplate(LPCTSTR pszHeading)
    : CMiscDocFormTemplate(kName, POLYGENIC_FORM_KIND_NUMBER), m_strHeading(pszHeading ? pszHeading : "")
{
    SetDescription("Mendelian Genetics - Document Forms");
}

void CPolygenicFamilialAnalysisDocFormTemplate::AdjustNewForm(CReg*, CForm& form, int nStyle, const CString&)
{
    if (auto* pDocForm = dynamic_cast<CDocForm*>(&form))
        pDocForm->SetTextBoxText(FormText(m_strHeading, nStyle));
}

CPolygenicFamilialAnalysisTextFormTemplate::CPolygenicFamilialAnalysisTextFormTemplate(LPCTSTR pszHeading)
    : CMiscTextFormTemplate(kName, POLYGENIC_FORM_KIND_NUMBER, nullptr), m_strHeading(pszHeading ? pszHeading : "")
{
    SetDescription("Mendelian Genetics");
}

void CPolygenicFamilialAnalysisTextFormTemplate::AdjustNewForm(CReg*, CForm& form, int nStyle, const CString&)
{
    if (auto* pText = dynamic_cast<CTextForm*>(&form))
        pText->m_strText = ExpandTerms(FormText(m_strHeading, nStyle));
}

void AddPolygenicFamilialAnalysisTemplates(CEntConfig& config, LPCTSTR pszHeading, BOOL bSiblingNames)
{
    auto* pDoc = new CPolygenicFamilialAnalysisDocFormTemplate(pszHeading);
    config.AddFormTemplate(pDoc);
    auto* pText = new CPolygenicFamilialAnalysisTextFormTemplate(pszHeading);
    config.AddFormTemplate(pText);
    const char* const* relations = bSiblingNames ? kRelationTexts : kChildrenTexts;
    // The relation changes fastest: styles 0 to 4 are the five relations for all polygenes, 5 to 9
    // those for coat colour. This split must match the one in BuildPolygenicFamilialAnalysisText,
    // or a sample's name would not fit its content.
    for (int v = 0; v < POLYGENIC_STYLE_COUNT; ++v) {
        CString name;
        name.Format("%s - %s", relations[v % kRelations], kCategoryTexts[v / kRelations]);
        AddSampleFormsForBoth(config, pDoc, pText, v, name);
    }
    // The all-polygenes samples: full, half, all, father-side, mother-side.
    for (int r : {0, 4, 1, 2, 3}) {
        CString entry, title;
        entry.Format("%s - %s - All Polygenes", kName, relations[r]);
        title.Format("Polygenic Analysis - %s", relations[r]);
        config.SetSampleFormTitle(pDoc, entry, title, FALSE);
        config.SetSampleFormTitle(pText, entry, title, FALSE);
    }
}

void RegisterAnimalPolygenicFormTemplates(CEntConfig& config)
{
    // The heading is a field code, so it names the record shown; the mating kinds below pass a
    // term instead, which is replaced when the form's text is built.
    AddPolygenicFamilialAnalysisTemplates(config, "<FullTitledName>", TRUE);
}

void RegisterMatingPolygenicFormTemplates(CEntConfig& config)
{
    AddPolygenicFamilialAnalysisTemplates(config, "~Mating~", FALSE);
}

void RegisterTrialMatingPolygenicFormTemplates(CEntConfig& config)
{
    AddPolygenicFamilialAnalysisTemplates(config, "~TrialMating~", FALSE);
}

// ---- The tag ----------------------------------------------------------------------------------

BOOL CPolygenicFamilialAnalysisTag::Parse(const CString& name, const CStringArray& args)
{
    // Defaults are set first, so a refused name or missing arguments leave nothing over from an
    // earlier tag.
    m_nRelation = 1;
    m_nCategory = 1;
    m_strCategoryName.Empty();
    if (name.CompareNoCase("PolygenicFamilialAnalysis") != 0)
        return FALSE;
    int n = 0;
    if (args.GetSize() > 0 && StrToInt(args[0], n) && n >= 1 && n <= kRelations)
        m_nRelation = n;
    if (args.GetSize() > 1) {
        // Numbers are converted here, so Expand finds the engine's numbering in m_nCategory: "2"
        // (coat colour) is stored as 3. An empty argument keeps 1, all polygenes.
        if (StrToInt(args[1], n)) {
            m_nCategory = TagCategoryToGenetics(n);
        } else if (!args[1].IsEmpty()) {
            m_nCategory = 0;
            m_strCategoryName = args[1];
        }
    }
    return TRUE;
}

void CPolygenicFamilialAnalysisTag::Expand(CString& out, CRegDoc& doc, int nSire, int nDam) const
{
    out.Empty();
    // Full siblings need both parents, relations 3 and 4 only their own one; 2 and 5 go on even
    // with a parent missing. If both are unknown, relation 1 reports the father, who is tested
    // first.
    if ((m_nRelation == 1 || m_nRelation == 3) && nSire == ENTRY_NONE) {
        out = ExpandTerms("~Father~ ~unknown~");
        return;
    }
    if ((m_nRelation == 1 || m_nRelation == 4) && nDam == ENTRY_NONE) {
        out = ExpandTerms("~Mother~ ~unknown~");
        return;
    }
    // Without an animal register the result stays empty.
    CReg* pAnimals = doc.GetReg(breg_animals);
    if (!pAnimals)
        return;
    const CAnimalGeneticsRecords records(*pAnimals);
    std::vector<int> relatives;
    records.CollectSiblings(relatives, nSire, nDam, m_nRelation);
    out = RunPolygenicFamilialAnalysis(records, relatives, m_nCategory, m_strCategoryName);
}
