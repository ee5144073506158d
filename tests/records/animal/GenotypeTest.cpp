// The genotype services of the animal record and the genetics engine over a real animal
// register, with the standard cavy configuration.
#include "genetics/AnimalGenotype.h"
#include "genetics/GeneConfigLoader.h"
#include "genetics/GeneProbability.h"
#include "genetics/GeneticAnalyses.h"
#include "genetics/Genome.h"
#include "genetics/MatingPrediction.h"
#include "records/animal/AnimalGenetics.h"

#include "tests/records/animal/AnimalTestDoc.h"

#include <gtest/gtest.h>

namespace {

// An animal with its genotype fields.
struct SGenotyped {
    SAnimal animal;
    std::vector<std::pair<EField, const char*>> fields;
};

std::vector<CString> Lines(const CStringArray& lines)
{
    return std::vector<CString>(lines.GetData(), lines.GetData() + lines.GetSize());
}

class GenotypeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CString error;
        ASSERT_TRUE(LoadStandardGeneConfiguration(error)) << error;
    }
    void TearDown() override { DeleteCurrentGeneConfiguration(); }

    // Adds the animals in one batch (parents named by list index as AddAnimals does).
    std::vector<int> Add(const std::vector<SGenotyped>& animals)
    {
        std::vector<SAnimal> plain;
        for (const SGenotyped& a : animals)
            plain.push_back(a.animal);
        const std::vector<int> entries = AddAnimals(m_doc, plain);
        for (size_t i = 0; i < animals.size(); ++i)
            if (!animals[i].fields.empty())
                SetGenotype(entries[i], animals[i].fields);
        return entries;
    }
    void SetGenotype(int n, const std::vector<std::pair<EField, const char*>>& fields)
    {
        EditAnimal(m_doc, n, [&](CEnt& e) {
            for (const auto& [field, text] : fields)
                e.SetTextOrNullStr(field, text);
        });
    }
    CAnimalEnt& Ent(int n) { return m_doc.Ent(n); }
    std::vector<CString> Parents(int n)
    {
        CStringArray messages;
        Ent(n).VerifyGenotypeAgainstParents(messages);
        return Lines(messages);
    }

    CAnimalTestDoc m_doc;
};

constexpr EField kColour = a_str_breeddb_coatcolourgenotype;
constexpr EField kOther = a_str_breeddb_othergenotype;

}  // namespace

// The genotype comes from all six fields in the breed database's order; the errors say which
// parent they are about when asked to.
TEST_F(GenotypeTest, DetermineGenotype)
{
    const auto e = Add({
        {{"Sow", sex_female},
         {{kColour, "aa BB"},
          {a_str_breeddb_eyecolourgenotype, "Pp"},
          {kOther, "Rr"},
          {a_str_breeddb_breedgenotype, "X1,X2"},
          {a_str_breeddb_coatpatterngenotype, "Ss"}}},
        {{"Nosex"}, {{kColour, "aa"}}},
        {{"Empty", sex_male}, {}},
        {{"Bad", sex_male}, {{kColour, "aa qq"}}},
    });
    CString text, canonical, error;
    CAllelePairList genotype, assumed;
    const CGenome *section = nullptr, *genes = nullptr;
    ASSERT_TRUE(Ent(e[0]).DetermineGenotype(sex_female, text, &canonical, genotype, &section, &genes, &assumed, error,
                                            nullptr, DG_ADDASSUMED))
        << error;
    EXPECT_STREQ("X1,X2 Rr Ss aa BB Pp", text);
    EXPECT_STREQ("Standard", section->GetName());
    EXPECT_STREQ("Cavy", genes->GetName());
    EXPECT_STREQ("aa BB CC Pp rnrn Ss Rr LL RxRx SaSa HrHr X1X2", canonical);
    EXPECT_STREQ("CC rnrn LL RxRx SaSa HrHr", assumed.ToText(*genes, 0));
    EXPECT_STREQ(text, Ent(e[0]).GetGenotypeText());

    struct SCase {
        int entry;
        int sex;
        UINT options;
        const char* error;
    } cases[] = {
        {e[1], sex_unknown, 0, "cannot determine genotype when the sex is not known"},
        {e[2], sex_male, 0, "cannot determine genotype"},
        {e[2], sex_male, DG_NAMEPARENT, "cannot determine genotype of father"},
        {e[3], sex_male, 0, "error in genotype 'aa qq' - unknown allele or range symbol 'qq'"},
        {e[3], sex_male, DG_NAMEPARENT, "error in father genotype 'aa qq' - unknown allele or range symbol 'qq'"},
    };
    for (const SCase& c : cases) {
        EXPECT_FALSE(Ent(c.entry).DetermineGenotype(c.sex, text, &canonical, genotype, &section, &genes, nullptr, error,
                                                    nullptr, c.options));
        EXPECT_STREQ(c.error, error) << c.entry << " " << c.options;
        EXPECT_TRUE(text.IsEmpty() && canonical.IsEmpty() && !section && !genes);
    }
    // An empty genotype is allowed when asked; the assumed pairs then make up all of it.
    ASSERT_TRUE(Ent(e[2]).DetermineGenotype(sex_male, text, nullptr, genotype, nullptr, &genes, &assumed, error,
                                            nullptr, DG_ALLOWEMPTY | DG_ADDASSUMED));
    EXPECT_STREQ("CC PP rnrn SS rr LL RxRx SaSa HrHr Y1 X1", assumed.ToText(*genes, 0));
    EXPECT_EQ(assumed.GetCount(), genotype.GetCount());
}

// Rules that apply to none of the animals: every service says so.
TEST_F(GenotypeTest, NoRulesForTheAnimal)
{
    CString error;
    auto set = LoadGeneConfigurationText("[genes Rex]\nusefor Variety=Rex\ngene A A:50, a:50\n", error);
    ASSERT_TRUE(set) << error;
    SetCurrentGeneConfiguration(std::move(set));
    const auto e = Add({
        {{"Boar", sex_male}, {{kOther, "Aa"}}},
        {{"Sow", sex_female}, {{kOther, "aa"}}},
        {{"Pup", sex_female, -1, -2}, {{kOther, "Aa"}}},
    });
    CString text;
    CAllelePairList genotype;
    EXPECT_FALSE(Ent(e[1]).DetermineGenotype(sex_female, text, nullptr, genotype, nullptr, nullptr, nullptr, error,
                                             nullptr, DG_NAMEPARENT));
    const CString unable = "unable to determine gene rules for mother. You may need to set up other fields e.g. "
                           "Breed fields in order for the correct genetic rules to be located.";
    EXPECT_STREQ(unable, error);
    CString unnamed = unable;
    unnamed.Replace(" for mother", "");
    Ent(e[2]).GetPhenotypeText(text, 1, FALSE);
    EXPECT_STREQ(unnamed, text);
    CStringArray problems;
    Ent(e[2]).VerifyGenotypeAgainstFields(problems);
    EXPECT_EQ(Lines(problems), (std::vector<CString>{"Eunable to determine gene rules"}));
    EXPECT_EQ(Parents(e[2]), (std::vector<CString>{"E" + unnamed}));
}

// The phenotype texts and the merge tokens that show them.
TEST_F(GenotypeTest, PhenotypeAndAssumedTexts)
{
    const auto e = Add({
        {{"Sow", sex_female}, {{kColour, "Aa Bb EE"}}},
        {{"Nosex"}, {{kColour, "aa"}}},
        {{"Bad", sex_male}, {{kColour, "aa qq"}}},
        {{"Bare", sex_male}, {}},
    });
    struct SCase {
        int entry;
        int mode;
        const char* loud;
        const char* quiet;
    } cases[] = {
        {e[0], 1, "golden agouti", "golden agouti"},
        {e[0], 2, "golden agouti carrying chocolate + self", "golden agouti carrying chocolate + self"},
        {e[0], 3, "chocolate + self", "chocolate + self"},
        {e[0], 4, "", ""},
        {e[1], 1, "unavailable - sex not specified", ""},
        {e[2], 1, "error in genotype 'aa qq' - unknown allele or range symbol 'qq'", ""},
        {e[3], 2, "", ""},
    };
    CString text, assumed;
    for (const SCase& c : cases) {
        Ent(c.entry).GetPhenotypeText(text, c.mode, FALSE);
        EXPECT_STREQ(c.loud, text) << c.entry << " mode " << c.mode;
        Ent(c.entry).GetPhenotypeText(text, c.mode, TRUE);
        EXPECT_STREQ(c.quiet, text) << c.entry << " mode " << c.mode;
    }
    Ent(e[0]).GetPhenotypeText(text, 1, TRUE, &assumed);
    EXPECT_STREQ("CC PP rnrn SS rr LL RxRx SaSa HrHr X1X1", assumed);

    // The assumed genotype only when the user has it shown.
    EXPECT_STREQ("", Ent(e[0]).GetAssumedGenotypeText());
    {
        CScopedPref shown("DisplayAssumedGenotypes", 1);
        EXPECT_STREQ(assumed, Ent(e[0]).GetAssumedGenotypeText());
        EXPECT_STREQ("unavailable - sex not specified", Ent(e[1]).GetAssumedGenotypeText());
        EXPECT_STREQ("error in genotype 'aa qq' - unknown allele or range symbol 'qq'",
                     Ent(e[2]).GetAssumedGenotypeText());
        const CStringArray none;
        const struct {
            const char* token;
            const char* text;
        } tokens[] = {
            {"Phenotype", "golden agouti"},
            {"PHENOTYPEWITHCARRIEDTRAITS", "golden agouti carrying chocolate + self"},
            {"CarriedTraits", "chocolate + self"},
            {"AllGenotypes", "Aa Bb EE"},
            {"AssumedGenotype", "CC PP rnrn SS rr LL RxRx SaSa HrHr X1X1"},
        };
        for (const auto& t : tokens)
            EXPECT_STREQ(t.text, Ent(e[0]).GetAttribute(t.token, none)) << t.token;
        // A form leaves out why there is no phenotype.
        EXPECT_STREQ("", Ent(e[1]).GetAttribute("Phenotype", none));
    }

    // Without a gene configuration: why, unless quiet; nothing assumed.
    DeleteCurrentGeneConfiguration();
    Ent(e[0]).GetPhenotypeText(text, 1, FALSE);
    EXPECT_STREQ(GetGeneticsUnavailableText(), text);
    EXPECT_FALSE(text.IsEmpty());
    Ent(e[0]).GetPhenotypeText(text, 1, TRUE);
    EXPECT_STREQ("", text);
    CScopedPref shown("DisplayAssumedGenotypes", 1);
    EXPECT_STREQ("", Ent(e[0]).GetAssumedGenotypeText());
}

// The animal's genotype against the litter its parents can have.
TEST_F(GenotypeTest, VerifyAgainstParents)
{
    const auto e = Add({
        {{"Boar", sex_male}, {{kColour, "Aa EE"}}},
        {{"Sow", sex_female}, {{kColour, "aa EE"}}},
        {{"Half", sex_female, -1, -2}, {{kColour, "A? B? EE"}}},
        {{"Open", sex_female, -1, -2}, {{kColour, "a? EE"}}},
        {{"Wrong", sex_male, -1, -2}, {{kColour, "AA EE"}}},
        {{"Bad", sex_female}, {{kColour, "qq"}}},
        {{"Odd", sex_female, -1, -6}, {{kColour, "aa"}}},
        {{"Bare", sex_female}, {}},
        {{"NoFather", sex_female, ENTRY_NONE, -2}, {{kColour, "A?"}}},
        {{"NoMother", sex_female, -1}, {{kColour, "A?"}}},
        {{"BareMother", sex_female, -1, -8}, {{kColour, "A?"}}},
        {{"BareSelf", sex_female, -1, -2}, {}},
        {{"NoSex", sex_unknown, -1, -2}, {{kColour, "A?"}}},
    });
    // A half-known pair that the parents can complete one way only gets a hint; one they can
    // complete two ways (Open's a) or a gene the litter lacks (Half's B) gets none.
    EXPECT_EQ(Parents(e[2]),
              (std::vector<CString>{"Wthe genotypes of the parents suggest that A- should be replaced with Aa"}));
    EXPECT_TRUE(Parents(e[3]).empty());
    EXPECT_EQ(Parents(e[4]),
              (std::vector<CString>{"Ethe genotype of this animal does not match any of the possible genotypes "
                                    "that can arise according to the parent genotypes"}));
    EXPECT_EQ(Parents(e[6]),
              (std::vector<CString>{"Eunable to determine genetic makeup of offspring that could be obtained "
                                    "from parents - error in mother genotype 'qq' - unknown allele or range "
                                    "symbol 'qq'"}));
    for (int n : {e[8], e[9], e[10], e[11], e[12]})
        EXPECT_TRUE(Parents(n).empty()) << n;
    // Messages are appended; the litter is handed back.
    CStringArray messages;
    messages.Add("kept");
    CPotentialLitter litter;
    Ent(e[4]).VerifyGenotypeAgainstParents(messages, &litter);
    EXPECT_EQ(2, messages.GetSize());
    EXPECT_STREQ("50.00%  Aa EE - carries self (Standard)\n50.00%  aa EE - Unknown phenotype",
                 litter.GetResultText(1, 1));

    // A record being entered is judged by what it holds, before the register knows its parents.
    CRegDocBatch batch(&m_doc);
    auto* pNew = static_cast<CAnimalEnt*>(m_doc.Animals().NewEnt());
    FillAnimal(*pNew, {"New", sex_male, e[0], e[1]});
    pNew->SetTextFieldVal(kColour, "A? EE");
    EXPECT_EQ(Parents(e[2]).size(), 1u);
    messages.RemoveAll();
    pNew->VerifyGenotypeAgainstParents(messages);
    EXPECT_EQ(Lines(messages),
              (std::vector<CString>{"Wthe genotypes of the parents suggest that A- should be replaced with Aa"}));
    m_doc.Animals().DiscardNewEnt(pNew);
    batch.Rollback();
}

// The descriptive fields against what the genotype implies, and a genotype written back into
// the fields of a stored record and of one being edited.
TEST_F(GenotypeTest, GenotypeAndOtherFields)
{
    const auto e = Add({
        {{"Plain", sex_female}, {{kColour, "caca aa BB EE"}}},
        {{"Named", sex_female}, {{kColour, "caca aa BB EE"}, {kOther, "hrhr"}}},
    });
    EditAnimal(m_doc, e[1], [](CEnt& ent) {
        ent.SetTextFieldVal(a_str_breeddb_var, "himalayan");
        ent.SetTextFieldVal(a_str_breeddb_furtype, "Rex");
    });
    CStringArray problems, consistent;
    Ent(e[0]).VerifyGenotypeAgainstFields(problems, &consistent);
    EXPECT_EQ(Lines(problems),
              (std::vector<CString>{"EVariety field is empty, but the gene configuration suggests it should be "
                                    "'Himalayan'"}));
    EXPECT_TRUE(consistent.IsEmpty());
    // The same text in other letters is consistent.
    Ent(e[1]).VerifyGenotypeAgainstFields(problems, &consistent);
    EXPECT_EQ(Lines(problems),
              (std::vector<CString>{"EFurType field is 'Rex', but the gene configuration suggests it should be "
                                    "'Hairless'"}));
    EXPECT_EQ(Lines(consistent), (std::vector<CString>{"Variety"}));

    CAllelePairList genotype;
    const CGenome& cavy = *GetCurrentGeneConfiguration()->GetGenome(0);
    ASSERT_STREQ("", genotype.Parse("aa BB Ss Rr X1,X2 weight=900", cavy, sex_female, 0));
    {
        CRegDocBatch batch(&m_doc);
        CAnimalGeneticsRecords records(m_doc.Animals());
        cavy.GenotypeToFieldTexts(genotype, records, e[0], sex_female);
        batch.Commit();
    }
    // Every pair goes to its gene's field; the fields it has no pairs for are emptied.
    EXPECT_STREQ("X1X2 Rr weight=900 Ss aa BB", Ent(e[0]).GetGenotypeText());
    EXPECT_STREQ("aa BB", Ent(e[0]).GetTextFieldVal(kColour));
    EXPECT_TRUE(Ent(e[0]).IsFieldEmpty(a_str_breeddb_eyecolourgenotype));
    // The record being edited takes the genotype itself; storing it is its owner's choice.
    CRegDocBatch batch(&m_doc);
    auto* pCopy = static_cast<CAnimalEnt*>(m_doc.Animals().BeginEditEnt(e[1]));
    CAnimalGeneticsRecords own(*pCopy);
    cavy.GenotypeToFieldTexts(genotype, own, e[1], sex_female);
    EXPECT_STREQ("X1X2 Rr weight=900 Ss aa BB", pCopy->GetGenotypeText());
    batch.Rollback();
    EXPECT_STREQ("hrhr caca aa BB EE", GetGenotypeText(m_doc.Animals(), e[1]));
}

// Litters of two recorded animals, and the chances of an allele from what the ancestors have
// recorded.
TEST_F(GenotypeTest, PredictionAndProbabilitiesFromAncestors)
{
    const auto e = Add({
        {{"Sow", sex_female}, {{kColour, "Aa Bb Ee"}}},
        {{"Boar", sex_male}, {{kColour, "aa bb ee"}}},
        {{"LineSow", sex_female}, {{kColour, "aa BB EE"}, {a_str_breeddb_breedgenotype, "X2,X1"}}},
        {{"LineBoar", sex_male}, {{kColour, "aa BB EE"}, {a_str_breeddb_breedgenotype, "X1 Y2"}}},
        {{"Grandsire", sex_male}, {{kColour, "AA BB EE"}, {kOther, "weight=1200"}}},
        {{"Sire", sex_male, -5}, {}},
        {{"Dam", sex_female}, {{kColour, "aa BB EE"}}},
    });
    CPotentialLitter litter;
    ASSERT_STREQ("", PredictMatingOfRecords(CAnimalGeneticsRecords(m_doc.Animals()), e[0], e[1], litter));
    CStringArray lines;
    litter.GetGenotypeLines(lines);
    ASSERT_EQ(8, lines.GetSize());
    EXPECT_STREQ("12.50%  Aa Bb Ee - golden agouti carrying chocolate + self + red (Standard)", lines[0]);
    const CString lineText = PredictMatingText(CAnimalGeneticsRecords(m_doc.Animals()), e[2], e[3], 1, 1);
    // A daughter gets the boar's X1 and either X of the sow (the sex letter follows).
    EXPECT_NE(-1, lineText.Find("25.00%  aa BB EE X1X2 - black (Standard) (")) << lineText;
    EXPECT_STREQ("unavailable - mother not defined",
                 PredictMatingText(CAnimalGeneticsRecords(m_doc.Animals()), ENTRY_NONE, e[3], 1, 1));

    // The sire has no genotype: one generation leaves his A to the background frequency (40%),
    // two find the grandsire's AA behind his paternal allele.
    const CAnimalGeneticsRecords records(m_doc.Animals());
    const int sire = e[5], dam = e[6];
    EXPECT_NEAR(0.4, GeneInheritanceProbability(records, 0, ENTRY_NONE, dam, sire, 1, nullptr, "A", GP_PRESENT), 1e-9);
    EXPECT_NEAR(0.7, GeneInheritanceProbability(records, 0, ENTRY_NONE, dam, sire, 2, nullptr, "A", GP_PRESENT), 1e-9);
    EXPECT_NEAR(0, GeneInheritanceProbability(records, 0, ENTRY_NONE, dam, sire, 2, nullptr, "A", GP_HOMOZYGOUS), 1e-9);
    EXPECT_NEAR(1050, GeneInheritanceProbability(records, 2, ENTRY_NONE, dam, sire, 2, "weight", nullptr, 0), 1e-9);
    const CString report = FormatGeneInheritanceProbabilities(records, 0, ENTRY_NONE, dam, sire, 2, "A", nullptr, 1, 1);
    EXPECT_NE(-1, report.Find("\n70.00%  probability of A present\n")) << report;
}

// The analyses read relatives through the register's linkage.
TEST_F(GenotypeTest, AnalysesOverTheRegister)
{
    const auto e = Add({
        {{"Sire", sex_male}, {{kOther, "weight=800"}, {kColour, "AA"}}},
        {{"Dam", sex_female}, {{kOther, "weight=900"}, {kColour, "aa"}}},
        {{"Other", sex_female}, {{kOther, "weight=1000"}}},
        {{"P1", sex_male, -1, -2}, {{kOther, "weight=700"}, {kColour, "Aa"}}},
        {{"P2", sex_female, -1, -2}, {{kOther, "weight=850"}, {kColour, "aA"}}},
        {{"P3", sex_female, -1, -2}, {{kOther, "weight=1000"}, {kColour, "A?"}}},
        {{"H1", sex_male, -1, -3}, {{kOther, "weight=1100"}}},
        {{"H2", sex_female, ENTRY_NONE, -3}, {}},
    });
    const CAnimalGeneticsRecords records(m_doc.Animals());
    const int sire = e[0], dam = e[1], other = e[2];
    std::vector<int> out;
    const struct {
        int kind;
        std::vector<int> siblings;
    } kinds[] = {
        {1, {e[3], e[4], e[5]}},
        {2, {e[3], e[4], e[5], e[6], e[3], e[4], e[5]}},
        {3, {e[3], e[4], e[5], e[6]}},
        {4, {e[3], e[4], e[5]}},
        {5, {e[6]}},
    };
    for (const auto& k : kinds) {
        records.CollectSiblings(out, sire, dam, k.kind);
        std::vector<int> got = out, want = k.siblings;
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(want, got) << k.kind;
    }
    records.CollectChildren(out, other);
    EXPECT_EQ(2u, out.size());
    records.CollectChildren(out, e[7]);
    EXPECT_TRUE(out.empty());

    const CGenome& cavy = *GetCurrentGeneConfiguration()->GetGenome(0);
    // The sire's four children and the dam's three; the three full siblings pair up three ways.
    const CString children =
        cavy.AnalyseCovarianceBetweenRelatives(records, {sire, dam}, 2, FALSE, 0, "weight", nullptr);
    EXPECT_EQ(0, children.Find("Sample size: 7/7 (100.00%)\n")) << children;
    const CString sibs =
        cavy.AnalyseCovarianceBetweenRelatives(records, {e[3], e[4], e[5]}, 2, FALSE, 1, "weight", nullptr);
    EXPECT_EQ(0, sibs.Find("Sample size: 3/3 (100.00%)\n")) << sibs;

    const CString familial = RunPolygenicFamilialAnalysis(records, {e[3], e[4], e[5], e[7]}, 0, "weight");
    EXPECT_EQ(0, familial.Find("Polygene: weight\n- 3 animals with this gene specified, 75.00% of sample\n"))
        << familial;

    const CString frequencies =
        cavy.AnalyseGeneFrequencies(records, {e[3], e[4], e[5]}, 2, FALSE, 1, {cavy.FindGeneIndex("A")});
    EXPECT_NE(-1, frequencies.Find("   Aa: 2/3 = 66.6667%\n")) << frequencies;

    CGeneProbabilityScope scope;
    scope.entries = {e[3], e[6], e[7]};
    const CString ranked = RunGeneProbabilityAnalysis(records, scope, 2, GP_HOMOZYGOUS, nullptr, "a", 2, 0);
    // H2's unknown father and genotype-less mother each pass a with the background 60%.
    EXPECT_STREQ("GeneProbabilityAnalysis\n\nAllele 'a' homozygous\n3 animals, descendingorder\n\n"
                 "36.00% H2\n0.00% P1\n0.00% H1\n",
                 ranked);
}
