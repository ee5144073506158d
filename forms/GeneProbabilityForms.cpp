/*
 * Builds the text of the gene probability forms and registers a document and a text template with
 * their sample forms. Registration numbers each sample family by category and view and gives it
 * one form per generation count. AdjustNewForm gets that number as the style and the count as a
 * text, and both templates pass them to the same text builder. The builder splits the number into
 * table rows again, so registration and text depend on the same two tables and their order.
 */
#include "forms/GeneProbabilityForms.h"

#include "foundation/NumberText.h"
#include "foundation/Preferences.h"
#include "foundation/Terms.h"

#include "database/EntConfig.h"

#include "forms/DocForm.h"
#include "forms/TextForm.h"
#include "genetics/GeneProbabilitiesToken.h"

IMPLEMENT_DYNAMIC(CGeneProbabilitiesDocFormTemplate, CMiscDocFormTemplate)
IMPLEMENT_DYNAMIC(CGeneProbabilitiesTextFormTemplate, CMiscTextFormTemplate)

namespace {
// The sample families' gene categories in sample order, with their texts.
struct SCategory {
    int m_nGeneCategory;
    const char* m_text;
};
// A row's place, not its gene category, goes into the sample index: index = row * 6 + view, so 0
// to 5 are all genes and 6 to 11 coat colour. Moving a row changes what the indexes mean.
const SCategory s_categories[] = {
    {1, "~All~ ~Genes~"},     {3, "~CoatColour~ ~Genes~"}, {4, "~CoatPattern~ ~Genes~"}, {5, "~EyeColour~ ~Genes~"},
    {7, "~Disease~ ~Genes~"}, {2, "~Breed~ ~Genes~"},      {6, "~Other~ ~Genes~"},
};
// The views of a family: sample name, the phrase of the form's text, the token's kinds and view.
struct SView {
    const char* m_suffix;
    const char* m_phrase;
    int m_nKinds;
    int m_nView;
};
// Suffixes go into sample names as they stand, while the phrases carry terms between tildes that
// are expanded with the whole form text.
const SView s_views[] = {
    {" - Alleles Present", ", ~Alleles~ ~Present~", 1, 1},
    {" - Homozygous Alleles", ", ~Homozygous~ ~Alleles~", 1, 2},
    {" - Heterozygous Alleles", ", ~Heterozygous~ ~Alleles~", 1, 3},
    {" - All Allele Permutations", ", ~All~ ~Allele~ ~Permutations~", 1, 4},
    {" - Polygenes", ", ~Polygenes~", 2, 1},
    {" - All Allele Permutations and Polygenes", ", ~All~ ~Allele~ ~Permutations~ ~and~ ~Polygenes~", 3, 4},
};
// Must equal the number of rows in s_views: the assertion multiplies this constant with the
// categories, 7 * 6 = 42, and does not measure s_views itself.
constexpr int kViews = 6;
static_assert(std::size(s_categories) * kViews == GENE_PROBABILITIES_SAMPLES);

// The parent's details, each line only when the field has a value.
const char* const s_detailLines[] = {
    "[e,[m~FullBreed~]: %\r\n,[m<@Type>]]",
    "[e,[m~Breed~ ~Genotype~]: %\r\n,[m<@BreedGenotype>]]",
    "[e,[m~CoatPattern~ ~Genotype~]: %\r\n,[m<@CoatPatternGenotype>]]",
    "[e,[m~CoatColour~ ~Genotype~]: %\r\n,[m<@CoatColourGenotype>]]",
    "[e,[m~EyeColour~ ~Genotype~]: %\r\n,[m<@EyeColourGenotype>]]",
    "[e,[m~Disease~ ~Genotype~]: %\r\n,[m<@DiseaseGenotype>]]",
    "[e,[m~Other~ ~Genotype~]: %\r\n,[m<@Genotype>]]",
    "[e,[m~Assumed~ ~Genotype~]: %\r\n,[m<@AssumedGenotype>]]",
    "[e,[m~Phenotype~]: %\r\n,[m<@Phenotype>]]",
    "[e,[m~CarriedTraits~]: %\r\n,[m<@CarriedTraits>]]",
};

// Puts the parent's word in place of the "@" in each line, so "<@Type>" becomes "<FatherType>" for
// "Father".
CString ParentLines(const char* parent)
{
    CString text;
    for (const char* line : s_detailLines) {
        CString l(line);
        l.Replace("@", parent);
        text += l;
    }
    return text;
}

CString SampleBaseName(int index)
{
    return ExpandTerms(s_categories[index / kViews].m_text) + s_views[index % kViews].m_suffix;
}
}  // namespace

CString MakeGeneProbabilitiesFormText(const CString& titleExpression, int, int nSampleIndex,
                                      const CString& generationsText)
{
    int generations = 0;
    if (generationsText.IsEmpty())
        generations = Prefs().m_nInbreedingGens;
    else if (!StrToInt(generationsText, generations))
        generations = 3;  // not a number: the token's own default
    CString text;
    text.Format("%s ~GeneInheritanceProbabilities~ ~BasedOn~ %d %s ~of~ ~Ancestors~\r\n", titleExpression.GetString(),
                generations, generations <= 1 ? "~Generation~" : "~Generations~");
    text += "~Category~: ";
    int token = 1, kinds = 3, view = 1;
    if (nSampleIndex >= 0 && nSampleIndex < GENE_PROBABILITIES_SAMPLES) {
        const SCategory& category = s_categories[nSampleIndex / kViews];
        const SView& v = s_views[nSampleIndex % kViews];
        text += CString(category.m_text) + v.m_phrase;
        token = GeneCategoryToTokenNumber(category.m_nGeneCategory);
        kinds = v.m_nKinds;
        view = v.m_nView;
    }
    text += "\r\n\r\n";
    // The parents' lines contain bare percent signs, so they are appended with + and must not be
    // passed to Format or AppendFormat as the format text.
    text += "~Father~: <FatherFullTitledName>\r\n" + ParentLines("Father");
    text += "\r\n\r\n~Mother~: <MotherFullTitledName>\r\n" + ParentLines("Mother");
    text += "\r\n \r\n";
    // With index 40 and generations "4" the first argument is 4 and the last two are 2 and 1, from
    // the polygenes row (40 % 6 = 4).
    text.AppendFormat("<GeneInheritanceProbabilities,%d,1,%d,%d,%d>\r\n", generations, token, kinds, view);
    // Terms are expanded last, over the whole text, so a title expression such as "~Mating~" is
    // replaced as well.
    return ExpandTerms(text);
}

CGeneProbabilitiesDocFormTemplate::CGeneProbabilitiesDocFormTemplate(const CGeneProbabilitiesContext& context)
    : CMiscDocFormTemplate("Gene Probabilities", GENE_PROBABILITIES_TEMPLATE), m_context(context)
{
    SetDescription("Mendelian Genetics - Document Forms");
}

void CGeneProbabilitiesDocFormTemplate::AdjustNewForm(CReg*, CForm& form, int nStyle, const CString& param)
{
    // Only a CDocForm has the text box to fill; a form of another class is left as it came.
    if (auto* pDocForm = dynamic_cast<CDocForm*>(&form))
        pDocForm->SetTextBoxText(
            MakeGeneProbabilitiesFormText(m_context.m_strTitleExpression, FORMTYPE_DOCUMENT, nStyle, param));
}

CGeneProbabilitiesTextFormTemplate::CGeneProbabilitiesTextFormTemplate(const CGeneProbabilitiesContext& context)
    : CMiscTextFormTemplate("Gene Probabilities", GENE_PROBABILITIES_TEMPLATE, ""), m_context(context)
{
    SetDescription("Mendelian Genetics");
}

void CGeneProbabilitiesTextFormTemplate::AdjustNewForm(CReg*, CForm& form, int nStyle, const CString& param)
{
    if (auto* pText = dynamic_cast<CTextForm*>(&form))
        pText->m_strText = MakeGeneProbabilitiesFormText(m_context.m_strTitleExpression, FORMTYPE_TEXT, nStyle, param);
}

void RegisterGeneProbabilitiesFormTemplates(CEntConfig& config, const CGeneProbabilitiesContext& context)
{
    // Both pointers are used again below for the samples and titles, so the configuration has to
    // keep the templates alive after AddFormTemplate.
    auto* pDoc = new CGeneProbabilitiesDocFormTemplate(context);
    config.AddFormTemplate(pDoc);
    auto* pText = new CGeneProbabilitiesTextFormTemplate(context);
    config.AddFormTemplate(pText);
    for (int index = 0; index < GENE_PROBABILITIES_SAMPLES; ++index) {
        CStringArray specs;
        for (int n = 2; n <= 8; ++n) {
            CString title, generations;
            title.Format(" - %d G", n);
            generations.Format("%d", n);
            // The generation count goes along as a text of its own, "4" beside the title " - 4 G",
            // so that nothing has to be parsed out of the title.
            specs.Add(FormatSampleFormSpec("", title, "", 0, generations, ""));
        }
        const CString spec = JoinWithSemicolons(specs);
        const CString base = SampleBaseName(index);
        config.AddSampleForms(pDoc, index, base, spec);
        config.AddSampleForms(pText, index, base, spec);
    }
    static const char* const kTitled[][2] = {
        {"Gene Probabilities - All Genes - All Allele Permutations - 4 G",
         "Gene Probabilities, All Allele Permutations"},
        {"Gene Probabilities - All Genes - Alleles Present - 4 G", "Gene Probabilities, Alleles Present"},
        {"Gene Probabilities - All Genes - Heterozygous Alleles - 4 G", "Gene Probabilities, Heterozygous Alleles"},
        {"Gene Probabilities - All Genes - Polygenes - 4 G", "Gene Probabilities, Polygenes"},
    };
    // The casts give both pointers one type, without which the element type of the braced list
    // could not be deduced.
    for (CFormTemplate* pTemplate : {static_cast<CFormTemplate*>(pDoc), static_cast<CFormTemplate*>(pText)})
        for (const auto& t : kTitled)
            config.SetSampleFormTitle(pTemplate, t[0], t[1], FALSE);
}
