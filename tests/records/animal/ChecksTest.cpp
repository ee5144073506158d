// The animal register's consistency checks and its similar-name search.
#include "foundation/ItemVector.h"
#include "foundation/ProgressDisplay.h"
#include "foundation/TextUtil.h"

#include "database/InconsistencyReport.h"

#include "genetics/GeneConfigLoader.h"
#include "records/animal/InbreedingEngine.h"

#include "tests/records/animal/AnimalTestDoc.h"

#include <gtest/gtest.h>

namespace {

using S = CAnimalRegTransientState;

// A small mating kind in register 2: one link to the mother (the checks read its back-links).
CEntConfig& MatingKind()
{
    // Built on the first call and then shared by every CCheckDoc. It is never deleted, so the
    // registers of all documents can go on referring to it.
    static CEntConfig* pConfig = [] {
        auto* c = new CEntConfig;
        c->m_strSingularName = "Mating";
        c->m_strPluralName = "Matings";
        c->AddTextField(m_str_tag, 0x10E, "Tag\nTag\nTag\nTag\n10", nullptr);
        c->AddRefField(m_refanimal_mother, 0xE, "Mother\nMother\nMother\nMother\n20", breg_animals, ref_m_mother,
                       "~mother~", 0, 2, 0);
        c->SetTitleTemplate("<Tag>");
        c->BuildIndexes();
        c->m_primaryField = m_str_tag;
        return c;
    }();
    return *pConfig;
}

class CCheckDoc : public CAnimalTestDoc {
public:
    explicit CCheckDoc(bool bIndexes = true) : CAnimalTestDoc(bIndexes)
    {
        // The pointer is not kept: Init ties the register to this document, and AddMating reaches
        // it again through GetReg.
        auto* pReg = new CReg;
        pReg->Init(this, &MatingKind());
        for (int k = 0; k < CReg::nListManagers; ++k)
            pReg->AddListManager(new CConfigObjectMapMgr);
    }
    // Stores the mother's entry number without looking at the animal's sex, which is what lets a
    // test record a male as mother.
    void AddMating(const char* tag, int mother)
    {
        CRegDocBatch batch(this);
        CEnt* e = GetReg(breg_matings)->NewEnt();
        e->SetTextFieldVal(m_str_tag, tag);
        e->SetRefFieldVal(m_refanimal_mother, mother);
        GetReg(breg_matings)->AddNewEnt(e);
        batch.End(1, 0, 0);
    }
};

// Copies the report into a vector so that a test can compare all lines, and their order, in one
// expectation.
std::vector<CString> Lines(const CInconsistencyReport& report)
{
    std::vector<CString> lines;
    for (INT_PTR i = 0; i < report.GetSize(); ++i)
        lines.push_back(report[i]);
    return lines;
}

TEST(AnimalChecksTest, ParentLinksAgainstTheParentsSex)
{
    CCheckDoc doc;
    // A negative parent is a 1-based position in this list, the father coming before the mother:
    // -1 makes Rex the mother of Pup and Kit, and -4 makes Nobody the father of Cub.
    const auto e = AddAnimals(doc, {{"Rex", sex_male},
                                    {"Pup", sex_male, ENTRY_NONE, -1},
                                    {"Kit", sex_female, ENTRY_NONE, -1},
                                    {"Nobody"},
                                    {"Cub", sex_male, -4}});
    doc.AddMating("M1", e[0]);
    CInconsistencyReport report(&doc);
    CScriptedProgress progress;
    const DWORD flags = S::check_sex_animals | S::check_sex_matings | S::check_unknown_sex;
    EXPECT_TRUE(doc.State().DetectInconsistencies(&progress, flags, &report));
    // The leading letter is the severity, E for an error. Lines are grouped by the parent they are
    // about, with animals that refer to it before matings, and the bare "sex unknown" line follows
    // the references.
    EXPECT_EQ(Lines(report),
              (std::vector<CString>{"E'Rex' is male, but animal 'Pup' refers to it as mother",
                                    "E'Rex' is male, but animal 'Kit' refers to it as mother",
                                    "E'Rex' is male, but mating 'M1' refers to it as mother",
                                    "E'Nobody' is of unknown sex, but animal 'Cub' refers to it as father",
                                    "E'Nobody' sex unknown"}));
    // The record holding the link is marked too, not just the parent the line begins with. M1 is
    // the first mating added, hence entry 0.
    EXPECT_TRUE(report.IsMarked(breg_animals, e[1]));
    EXPECT_TRUE(report.IsMarked(breg_matings, 0));
    EXPECT_TRUE(report.IsMarked(breg_animals, e[4]));
    // Every record accounts for the weight of the checks it ran.
    EXPECT_EQ(progress.m_nSteps, doc.State().EstimateCheckWork(flags));
    EXPECT_EQ(S::GetCheckWeight(flags), 2);
}

TEST(AnimalChecksTest, GenerationGapsBirthsBeforeParentsAndCircularity)
{
    // Both end months count, so dates twelve months apart give 13. By the same count January to
    // June is 6, just enough for the minimum set below, and January to May is 5, too few.
    EXPECT_EQ(GenerationGapMonths(2021, 3, 2020, 3), 13);
    CScopedPref minGap("MinGenGap", 6);
    CCheckDoc doc;
    // May has both parents, Dad as -2 and Mum as -1. Year has only a birth year; its month and day
    // are 0.
    const auto e = AddAnimals(doc, {{"Mum", sex_female, ENTRY_NONE, ENTRY_NONE, 2020, 1, 15},
                                    {"Dad", sex_male, ENTRY_NONE, ENTRY_NONE, 2020, 6, 1},
                                    {"June", sex_female, ENTRY_NONE, -1, 2020, 6, 1},
                                    {"May", sex_female, -2, -1, 2020, 5, 30},
                                    {"Year", sex_male, ENTRY_NONE, -1, 2021, 0, 0}});
    CStringArray lines;
    doc.Ent(e[2]).CheckGenerationGaps(lines);
    EXPECT_EQ(lines.GetSize(), 0);
    doc.Ent(e[3]).CheckGenerationGaps(lines);
    // One line for each parent: May is too close to her mother and was born before her father.
    ASSERT_EQ(lines.GetSize(), 2);
    EXPECT_EQ(lines[0], CString("Generation gap is less than the minimum when compared to the dateofbirth of the "
                                "mother of this animal (min. 6 month(s))"));
    EXPECT_NE(lines[1].Find("of the father of this animal"), -1);
    doc.Ent(e[4]).CheckGenerationGaps(lines);
    // The array still held May's two lines, so the zero shows that the call empties it first, and
    // that a birth known only by its year gives no line here.
    EXPECT_EQ(lines.GetSize(), 0);

    CInconsistencyReport report(&doc);
    doc.State().DetectInconsistencies(nullptr, S::check_born_before_parent | S::check_gengaps, &report);
    // May is born before her father, both of them too close; June is six months after her mother.
    const auto lines3 = Lines(report);
    // Two gap lines for May and one for her birth before Dad. The report puts the severity and the
    // animal's name in front of the text that CheckGenerationGaps gave.
    ASSERT_EQ(lines3.size(), 3u);
    EXPECT_EQ(lines3[0], CString("E'May' Generation gap is less than the minimum when compared to the dateofbirth of "
                                 "the mother of this animal (min. 6 month(s))"));
    EXPECT_EQ(lines3[2], CString("E'May' born before father 'Dad'"));
    // Twin has Dad's own birthday. The check counts an equal date as born before the parent, so
    // the report holds two lines, May's and Twin's.
    const int twin = AddAnimal(doc, {"Twin", sex_male, e[1], ENTRY_NONE, 2020, 6, 1});
    CInconsistencyReport same(&doc);
    doc.State().DetectInconsistencies(nullptr, S::check_born_before_parent, &same);
    EXPECT_EQ(same.GetSize(), 2);
    EXPECT_TRUE(same.IsMarked(breg_animals, twin));

    // A loop of 20 generations: beyond 16, within 32. With both bits only the deeper check runs.
    CCheckDoc loop;
    std::vector<SAnimal> chain{{"A0", sex_male}};
    // Each animal's father is the one before it in the list: -1 is A0 for A1, up to -19, which is
    // A18 for A19.
    for (int i = 1; i < 20; ++i) {
        chain.push_back({"", sex_male, -i});
        chain.back().name.Format("A%d", i);
    }
    const auto c = AddAnimals(loop, chain);
    // Closes the loop by making A19 the father of A0. It is a separate edit because A19's entry
    // number is known only after the animals are added.
    EditAnimal(loop, c[0], [&](CEnt& ent) { ent.SetRefFieldVal(a_refanimal_father, c[19]); });
    for (DWORD flags : {DWORD(S::check_circular16), DWORD(S::check_circular16 | S::check_circular32)}) {
        CInconsistencyReport r(&loop);
        CScriptedProgress progress;
        loop.State().DetectInconsistencies(&progress, flags, &r);
        // Every animal lies on the loop, so the deeper check reports all 20 of them, while the
        // 16-generation check alone finds none.
        EXPECT_EQ(r.GetSize(), flags & S::check_circular32 ? 20 : 0) << flags;
        // The estimate has to follow the same choice of check as the run, or the progress total
        // would not match the steps taken.
        EXPECT_EQ(progress.m_nSteps, loop.State().EstimateCheckWork(flags));
    }
    // A loop search that the user stops looked at nothing: the check stops as cancelled
    // instead of reporting the animals free of loops.
    const long long before = CInbreedingEngine::s_nProgressAfterSteps;
    CInbreedingEngine::s_nProgressAfterSteps = 0;
    // The cancelling comes from the display made here, not from the one passed to
    // DetectInconsistencies below, which is given no limit. This covers a stop inside the loop
    // search itself.
    ProgressDisplayFactory old =
        SetProgressDisplayFactory([] { return std::unique_ptr<CProgressDisplay>(new CScriptedProgress(0)); });
    CInconsistencyReport stopped(&loop);
    CScriptedProgress progress;
    const BOOL bFinished = loop.State().DetectInconsistencies(&progress, S::check_circular32, &stopped);
    // Put back before the expectations, so the global state is restored whatever they find.
    SetProgressDisplayFactory(old);
    CInbreedingEngine::s_nProgressAfterSteps = before;
    EXPECT_FALSE(bFinished);
    EXPECT_EQ(stopped.GetSize(), 0);
}

TEST(AnimalChecksTest, SimilarNamesAreReportedOncePerPairAndCancelStopsTheScan)
{
    CCheckDoc doc;
    const auto e = AddAnimals(doc, {{"Bella"}, {"Rex"}, {"Bela"}, {"Bellaa"}});
    CInconsistencyReport report(&doc);
    CScopedPref threshold("SimilarityThreshold", 50);
    EXPECT_TRUE(doc.State().DetectInconsistencies(nullptr, S::check_similar_names, &report));
    ASSERT_GE(report.GetSize(), 2);
    int bellaBela = 0;
    // Position 1 is right after the severity letter, so only lines that begin with this pair are
    // counted.
    for (const CString& line : Lines(report))
        bellaBela += line.Find("'Bella' is similar to 'Bela'") == 1 ? 1 : 0;
    EXPECT_EQ(bellaBela, 1);
    // Highest first.
    int last = 101;
    // The starting value 101 lies above any percentage, so the first line always passes and each
    // later one is held against its predecessor.
    for (const CString& line : Lines(report)) {
        EXPECT_EQ(line.Left(1), CString("W"));
        // The percentage follows the last opening bracket; atoi stops at the first character that
        // is not a digit.
        const int percent = atoi(line.Mid(line.ReverseFind('(') + 1));
        EXPECT_LE(percent, last);
        last = percent;
    }
    // Rex shares no letter pair with the other names, so nothing refers to it.
    EXPECT_FALSE(report.IsMarked(breg_animals, e[1]));

    CInconsistencyReport cancelled(&doc);
    // This display cancels partway through the scan. The report must then stay empty, with no
    // partial list of matches.
    CScriptedProgress progress(2);
    EXPECT_FALSE(doc.State().DetectInconsistencies(&progress, S::check_similar_names, &cancelled));
    EXPECT_EQ(cancelled.GetSize(), 0);
}

TEST(AnimalChecksTest, OptionsAndTheGenotypeCheck)
{
    std::vector<S::SCheckOption> options;
    S::GetCheckOptions(options);
    ASSERT_EQ(options.size(), 11u);
    EXPECT_EQ(options[0].m_dwBit, DWORD(S::check_sex_animals));
    EXPECT_EQ(options[10].m_dwBit, DWORD(S::check_similar_names));
    // Without genetics and without generation-gap limits those two cannot be chosen.
    for (const auto& o : options)
        EXPECT_EQ(o.m_bEnabled, o.m_dwBit != S::check_genotypes && o.m_dwBit != S::check_gengaps) << o.m_dwBit;
    // With no gene configuration loaded the genotype check has no weight; once it is loaded,
    // further down, the weight is 10.
    EXPECT_EQ(S::GetCheckWeight(S::check_genotypes), 0);
    EXPECT_EQ(S::GetCheckWeight(S::check_circular8 | S::check_circular16 | S::check_circular32 | S::check_gengaps),
              102);

    // With the gene configuration loaded the genotype check is offered and run: its lines
    // become errors and warnings under the animal's name.
    ASSERT_TRUE(ReloadGeneConfiguration(TRUE, FALSE));
    CCheckDoc doc;
    const auto e = AddAnimals(doc, {{"Ada", sex_female}, {"Bea", sex_female}});
    // Only Ada gets a genotype. The report has a single line, about 'qq', and Bea, whose field is
    // empty, is not marked.
    EditAnimal(doc, e[0], [](CEnt& ent) { ent.SetTextFieldVal(a_str_breeddb_coatcolourgenotype, "qq zz"); });
    CInconsistencyReport report(&doc);
    doc.State().DetectInconsistencies(nullptr, S::check_genotypes, &report);
    EXPECT_EQ(Lines(report), std::vector<CString>{"E'Ada' unknown allele or range symbol 'qq'"});
    EXPECT_TRUE(report.IsMarked(breg_animals, e[0]));
    EXPECT_FALSE(report.IsMarked(breg_animals, e[1]));
    EXPECT_EQ(S::GetCheckWeight(S::check_genotypes), 10);
    S::GetCheckOptions(options);
    // The same vector is passed again and entry 5 is now enabled, so GetCheckOptions replaces the
    // old contents and does not append to them.
    EXPECT_TRUE(options[5].m_bEnabled);
    // The configuration is global. Left loaded, it would break the expectations at the start of
    // this test if it ran again.
    DeleteCurrentGeneConfiguration();
}

// Joins the two parallel result vectors into (entry, percent) pairs, keeping the order of the
// search. Pass pMore to learn whether matches were left out.
std::vector<std::pair<int, int>> Similar(CCheckDoc& doc, int n, BOOL* pMore = nullptr)
{
    CSignedDWordVector entries;
    CSignedByteVector percents;
    BOOL bMore = FALSE;
    doc.State().FindSimilarEnts(n, entries, percents, &bMore);
    if (pMore)
        *pMore = bMore;
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < entries.GetCount(); ++i)
        out.push_back({entries.GetAt(i), percents.GetAt(i)});
    return out;
}

TEST(SimilarNamesTest, MatchesAboveTheThresholdBestFirstThenByName)
{
    CCheckDoc doc;
    // Two of four letter pairs shared: one half; three of four: three quarters.
    const auto e = AddAnimals(doc, {{"ABCD"}, {"abce"}, {"X"}, {"Abcdy"}, {"abcdx"}, {"ABCD"}});
    CCharPairSignature a, b;
    MakeCharPairSignature(a, "ABCD");
    MakeCharPairSignature(b, "ABCE");
    // AB and BC are shared out of AB, BC, CD and CE, giving exactly 0.5. The threshold tests below
    // rest on this value sitting right on the limit.
    ASSERT_EQ(SignatureSimilarity(a, b), 0.5);
    const int exact = 50;
    {
        // At a threshold of 50 the 50% match 'abce' is left out: a match has to lie above the
        // threshold, not on it.
        CScopedPref threshold("SimilarityThreshold", exact);
        const auto m = Similar(doc, e[0]);
        for (const auto& [entry, percent] : m)
            EXPECT_NE(entry, e[1]);
        // The animal itself never; the same name 100%; the two alike at one percent, by name.
        ASSERT_EQ(m.size(), 3u);
        EXPECT_EQ(m[0], std::make_pair(e[5], 100));
        // 'abcdx' comes before 'Abcdy' although it was added later and starts with a small letter,
        // so the order by name ignores case.
        EXPECT_EQ(m[1].first, e[4]);
        EXPECT_EQ(m[2].first, e[3]);
        EXPECT_EQ(m[1].second, 75);
        EXPECT_EQ(m[2].second, 75);
    }
    CScopedPref threshold("SimilarityThreshold", exact - 1);
    // One point lower, 'abce' joins the three matches from before.
    EXPECT_EQ(Similar(doc, e[0]).size(), 4u);
    // A one-letter name has no letter pairs, so it matches nothing.
    EXPECT_TRUE(Similar(doc, e[2]).empty());
}

TEST(SimilarNamesTest, AtMostAThousandMatchesWithTheFlagBeyond)
{
    // Tests both sides of the limit: 1000 other animals just fill the result and leave the flag
    // off, while 1200 give the same 1000 matches with the flag on.
    for (int others : {1000, 1200}) {
        CCheckDoc doc(false);
        // One more than the number of others, since the animal searched for is never among its own
        // matches.
        std::vector<SAnimal> animals(static_cast<size_t>(others) + 1, SAnimal{"Bella"});
        const auto e = AddAnimals(doc, animals);
        BOOL bMore = FALSE;
        EXPECT_EQ(Similar(doc, e[0], &bMore).size(), 1000u);
        EXPECT_EQ(bMore, others > 1000) << others;
    }
}

}  // namespace
