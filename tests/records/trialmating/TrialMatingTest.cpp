// The trial mating kind: its schema and stored layouts, the pair's inbreeding with its
// generations clamped to 2..60, the most heterozygosity lost over the generation counts, the
// relationship of the parents, its indexes and the records that share a parent.
#include "foundation/ConfigObjectMapMgr.h"

#include "database/EntConfig.h"
#include "database/EntMatchData.h"
#include "database/RegDoc.h"
#include "database/RegDocBatch.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"

#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"
#include "records/animal/AnimalTexts.h"
#include "records/animal/Inbreeding.h"
#include "records/contact/ContactEnt.h"
#include "records/mating/MatingEnt.h"
#include "records/trialmating/TrialMatingEnt.h"

#include "tests/support/TestKind.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Registers 0 to 4 as the breeding database has them; register 3 stands in for the
// vaccination records.
class CTrialTestDoc : public CRegDoc {
public:
    // Init is given no register number, so a register's number follows from its place in this
    // list. Animals(), Trials() and Matings() look registers up by the breg_ numbers, so a kind
    // moved or left out here would make them return the wrong register.
    CTrialTestDoc()
    {
        for (CEntConfig* pConfig : {&GetContactEntConfig(), &GetAnimalEntConfig(), &GetMatingEntConfig(),
                                    &GetTestKindConfig(), &GetTrialMatingEntConfig()}) {
            auto* pReg = new CReg;
            pReg->Init(this, pConfig);
            // Each register gets as many list managers as CReg::nListManagers asks for, before any
            // record is added to it.
            for (int k = 0; k < CReg::nListManagers; ++k)
                pReg->AddListManager(new CConfigObjectMapMgr);
        }
        // This comes after the loop, when all five registers have their kinds. The kinds refer to
        // one another, as a trial mating does to its animals.
        NotifyEntKinds();
    }
    CReg& Animals() const { return *GetReg(breg_animals); }
    CReg& Trials() const { return *GetReg(breg_trialmatings); }
    CReg& Matings() const { return *GetReg(breg_matings); }
    // Stores one animal in a batch of its own and returns its entry number. A parent given as
    // ENTRY_NONE is left not set. Parents are named by entry number, so they have to be added
    // before their offspring.
    int AddAnimal(const CString& name, BOOL bMale, int father = ENTRY_NONE, int mother = ENTRY_NONE)
    {
        CRegDocBatch batch(this, 1);
        CEnt* e = Animals().NewEnt();
        e->SetTextFieldVal(a_str_name, name);
        e->SetBOOLFieldVal(a_flag_male, bMale);
        if (father != ENTRY_NONE)
            e->SetRefFieldVal(a_refanimal_father, father);
        if (mother != ENTRY_NONE)
            e->SetRefFieldVal(a_refanimal_mother, mother);
        // The number is read while the record is still in hand, before AddNewEnt passes it to the
        // register.
        const int n = e->GetEntryNo();
        Animals().AddNewEnt(e);
        batch.End(1, 0, 0);
        return n;
    }
    // Stores a record that links two parents and returns its entry number. The caller passes the
    // link fields along with the register, because matings and trial matings have different field
    // ids for father and mother. The fields must belong to the kind that reg holds.
    int AddPair(CReg& reg, EField fatherLink, EField motherLink, int father, int mother)
    {
        CRegDocBatch batch(this, 1);
        CEnt* e = reg.NewEnt();
        if (father != ENTRY_NONE)
            e->SetRefFieldVal(fatherLink, father);
        if (mother != ENTRY_NONE)
            e->SetRefFieldVal(motherLink, mother);
        // The registers are told apart by address. Only a mating gets a start date here, and a
        // trial mating is stored with its parents alone.
        if (&reg == &Matings())
            e->SetDateFieldVal(m_date_start, 2027, 3, 1);
        const int n = e->GetEntryNo();
        reg.AddNewEnt(e);
        batch.End(1, 0, 0);
        return n;
    }
    int AddTrial(int father, int mother)
    {
        return AddPair(Trials(), tm_refanimal_father, tm_refanimal_mother, father, mother);
    }
    // Gives the text of a token for trial mating n by way of the kind's config. The name and its
    // arguments are passed as one string with commas between them, such as
    // "InbreedingCoefficient,0,1".
    CString Token(int n, const CString& token)
    {
        CString value;
        Trials().GetConfig()->GetTokenValue(value, &Trials(), n, token, 0);
        return value;
    }
};

TEST(TrialMatingTest, SchemaAndOlderLayouts)
{
    const CEntConfig& c = GetTrialMatingEntConfig();
    EXPECT_EQ(c.m_kindCodeByte, 156);
    CString label;
    EXPECT_TRUE(c.LookupToken("AncestorAnalysis", label));
    EXPECT_TRUE(c.LookupToken("FatherShortTitledName", label));
    // This record belongs to no register or document. That is enough here, since the fields of an
    // older layout depend only on the value kind and the version asked for.
    CTrialMatingEnt e;
    CFieldArray fields;
    struct SCase {
        EPackedValueKind kind;
        BYTE version;
        INT_PTR count;
    };
    // Each row is a value kind, a layout version and the number of fields that layout held. The
    // texts grow from 4 in version 0 to 6 in version 1, the flags from none to 5, and the two
    // links stay as they are. Version 2 is expected to give an empty list.
    const SCase cases[] = {{pk_text, 0, 4}, {pk_text, 1, 6}, {pk_bool, 0, 0}, {pk_bool, 1, 5},
                           {pk_ref, 0, 2},  {pk_ref, 1, 2},  {pk_int, 1, 5},  {pk_text, 2, 0}};
    for (const SCase& k : cases) {
        // The same array serves every row, so each call has to replace what the last one left. If
        // the fields were appended, the second row would count 4 + 6 = 10 instead of 6.
        e.GetOlderLayoutFields(k.kind, k.version, fields);
        EXPECT_EQ(fields.GetSize(), k.count) << k.kind << " v" << int(k.version);
    }
}

TEST(TrialMatingTest, InbreedingGenerationsAreClampedAndRelationshipNeedsBothParents)
{
    CTrialTestDoc doc;
    // Sire and dam are half-siblings through their father: F of their offspring is 1/8.
    const int grandsire = doc.AddAnimal("Grandsire", TRUE);
    const int g1 = doc.AddAnimal("Granddam One", FALSE);
    const int g2 = doc.AddAnimal("Granddam Two", FALSE);
    const int sire = doc.AddAnimal("Sire", TRUE, grandsire, g1);
    const int dam = doc.AddAnimal("Dam", FALSE, grandsire, g2);
    const int n = doc.AddTrial(sire, dam);
    // These are the arguments that the clamp should arrive at: a token asking for 1 generation
    // must read like one asking for 2, and 100 must read like 60.
    CStringArray two, sixty;
    two.Add("0");
    two.Add("2");
    sixty.Add("0");
    sixty.Add("60");
    // The expected texts come from the function for a pair, called directly with the dam before
    // the sire, while AddTrial takes the father first. The last row has no arguments at all, so
    // its token must match the function's result for an empty list.
    const struct {
        const char* token;
        CString expected;
    } cases[] = {
        {"InbreedingCoefficient,0,1", FormatPairInbreedingToken(doc.Animals(), dam, sire, two)},
        {"InbreedingCoefficient,0,100", FormatPairInbreedingToken(doc.Animals(), dam, sire, sixty)},
        {"InbreedingCoefficient", FormatPairInbreedingToken(doc.Animals(), dam, sire, CStringArray())},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(doc.Token(n, c.token), c.expected) << c.token;
    }
    // One path joins the parents: sire, grandsire, dam. Its three animals give (1/2)^3 = 0.125,
    // with nothing added for the grandsire, whose own parents are not set.
    CICData data;
    GetMatingInbreeding(doc.Animals(), dam, sire, 10, icm_strict_min, data);
    EXPECT_NEAR(data.m_dCoefficient, 0.125, 1e-9);
    // The rate of inbreeding per generation over 10 generations: 1 - (7/8)^(1/10).
    EXPECT_EQ(doc.Token(n, "InbreedingCoefficient,10,10"), "1.3%");
    EXPECT_FALSE(doc.Token(n, "RelationshipCoefficient").IsEmpty());

    // With no mother there is no pair to relate, and the token gives an empty text instead of a
    // zero.
    const int onlyFather = doc.AddTrial(sire, ENTRY_NONE);
    EXPECT_TRUE(doc.Token(onlyFather, "RelationshipCoefficient").IsEmpty());
}

TEST(TrialMatingTest, TheMostHeterozygosityLostIsTheBestGenerationCountAndTheSmallestOnATie)
{
    CTrialTestDoc doc;
    // Half-siblings (their common ancestor two generations up), first cousins (three up) and an
    // unrelated pair, whose loss is nil at every count: a tie that the smallest count wins.
    const int grandsire = doc.AddAnimal("Grandsire", TRUE);
    const int g1 = doc.AddAnimal("Granddam One", FALSE);
    const int g2 = doc.AddAnimal("Granddam Two", FALSE);
    // The half-siblings share only the grandsire, as each has a different dam. The cousins below
    // descend from them, one through his father and the other through her mother, so the shared
    // ancestor is reached through either parent.
    const int halfBrother = doc.AddAnimal("Half Brother", TRUE, grandsire, g1);
    const int halfSister = doc.AddAnimal("Half Sister", FALSE, grandsire, g2);
    const int m1 = doc.AddAnimal("Mate One", FALSE);
    const int m2 = doc.AddAnimal("Mate Two", TRUE);
    const int cousinMale = doc.AddAnimal("Cousin Male", TRUE, halfBrother, m1);
    const int cousinFemale = doc.AddAnimal("Cousin Female", FALSE, m2, halfSister);
    const int stranger = doc.AddAnimal("Stranger", FALSE);
    const struct {
        int father, mother;
        int best;  // the generation count shown
    } cases[] = {{halfBrother, halfSister, 2}, {cousinMale, cousinFemale, 3}, {m2, stranger, 2}};
    for (const auto& c : cases) {
        const int n = doc.AddTrial(c.father, c.mother);
        // The loss of heterozygosity (figure 11) at each count from 2 to 10.
        double bestLoss = -1;
        CString expected;
        for (int g = 2; g <= 10; ++g) {
            CString token;
            token.Format("InbreedingCoefficient,11,%d", g);
            const CString loss = doc.Token(n, token);
            // Only a strictly greater loss replaces the best, so the smallest count is kept on a
            // tie. The start at -1 lets a loss of 0 at count 2 be taken, which is how the
            // unrelated pair ends with 2. The losses are compared as read back from the shown
            // text, so two that round alike count as a tie.
            if (atof(loss) > bestLoss) {
                bestLoss = atof(loss);
                expected.Format("%s (%d)", loss.GetString(), g);
            }
        }
        CString shown;
        shown.Format(" (%d)", c.best);
        // The end of the expected text is held against the table first. The token is then compared
        // with a count known from the pedigree, not just with whatever the loop picked.
        EXPECT_EQ(expected.Right(shown.GetLength()), shown) << expected.GetString();
        EXPECT_EQ(doc.Token(n, "InbreedingCoefficient,13,10"), expected);
    }
}

TEST(TrialMatingTest, IndexesAndRecordsSharingAParent)
{
    CTrialTestDoc doc;
    CReg& trials = doc.Trials();
    // This is an ASSERT because the next line takes index 9, the last of the ten.
    ASSERT_EQ(trials.GetIndexCount(), 10);
    EXPECT_EQ(trials.GetIndex(9)->GetName(), CString("byfatherandmotherwithinbreeding"));
    const int sire = doc.AddAnimal("Sire", TRUE);
    const int sire2 = doc.AddAnimal("Other Sire", TRUE);
    const int dam = doc.AddAnimal("Dam", FALSE);
    const int trial = doc.AddTrial(sire, dam);
    const int trial2 = doc.AddTrial(sire2, dam);
    const int mating = doc.AddPair(doc.Matings(), m_refanimal_father, m_refanimal_mother, sire, dam);
    // This mating shares only the dam with the first trial mating. It should count among the
    // matings with the same mother but not among those with the same parents.
    doc.AddPair(doc.Matings(), m_refanimal_father, m_refanimal_mother, sire2, dam);

    // Returns the entry numbers of the records in a subset related to trial mating n, or an empty
    // list if the record has no such subset. GetRelatedSubset gives an index and a search; the
    // index may hold more than the subset, so each record in it is tested with Matches.
    auto matches = [&](int n, int subset) {
        std::vector<int> out;
        CEntMatchData search;
        CRegIndex* pIndex = nullptr;
        CString title;
        auto* pEnt = dynamic_cast<CTrialMatingEnt*>(trials.GetEnt(n));
        if (!pEnt->GetRelatedSubset(subset, search, pIndex, &title))
            return out;
        // Records are fetched through the index's own register, because a subset of matings is
        // indexed in a different register from the trial mating it starts from.
        for (int i = 0; i < pIndex->GetCount(); ++i)
            if (pIndex->m_pReg->GetEnt(pIndex->GetEntryAt(i))->Matches(search))
                out.push_back(pIndex->GetEntryAt(i));
        // The index has its own order, so the numbers are sorted to compare with fixed lists.
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(matches(trial, CTrialMatingEnt::subset_matingssameparents), std::vector<int>{mating});
    EXPECT_EQ(matches(trial, CTrialMatingEnt::subset_matingssamemother).size(), 2u);
    // The trial mating itself is part of the subset, so trial appears beside trial2. In the same
    // way trial2, the only one by its sire, finds just itself in the next check.
    EXPECT_EQ(matches(trial, CTrialMatingEnt::subset_trialssamemother), (std::vector<int>{trial, trial2}));
    EXPECT_EQ(matches(trial2, CTrialMatingEnt::subset_trialssamefather), std::vector<int>{trial2});
    // Number 5 leads to no subset for this record, and the lambda returns its empty list.
    EXPECT_TRUE(matches(trial, 5).empty());
}

}  // namespace

TEST(TrialMatingTest, TheGeneProbabilitiesTokenIsThatOfThePairsOffspring)
{
    CTrialTestDoc doc;
    const int sire = doc.AddAnimal("Sire", TRUE);
    const int dam = doc.AddAnimal("Dam", FALSE);
    const int n = doc.AddTrial(sire, dam);
    CStringArray args;
    args.Add("2");
    CString expected;
    // The expected text is asked for an animal without a record: its entry is ENTRY_NONE, its sex
    // is unknown, and only its sire and dam are given.
    ASSERT_TRUE(FormatGeneProbabilitiesToken(&doc.Animals(), "GeneInheritanceProbabilities", args, sex_unknown,
                                             ENTRY_NONE, sire, dam, expected));
    // Without this check, two empty texts would compare equal and the test would pass having shown
    // nothing.
    EXPECT_FALSE(expected.IsEmpty());
    EXPECT_EQ(doc.Token(n, "GeneInheritanceProbabilities,2"), expected);
}
