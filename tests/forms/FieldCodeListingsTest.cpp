// The listings the field-code templates build, asked as a printed form asks them: a field
// code of a record expanded through its kind (animals, matings, trial matings, contacts).
#include "foundation/NumberText.h"
#include "foundation/Terms.h"

#include "database/FieldIds.h"
#include "database/RegDocBatch.h"
#include "registers/FieldTokens.h"
#include "registers/Reg.h"

#include "breeding/document/PvDoc.h"
#include "forms/AssociatedAnimalsTemplates.h"
#include "forms/BreedingsTemplates.h"
#include "forms/DescendantsTemplates.h"
#include "forms/FieldCodeListings.h"
#include "forms/MatingPredictionTemplates.h"
#include "forms/PolygenicTemplates.h"
#include "records/FieldCodeListings.h"
#include "records/RegisterNumbers.h"

#include "tests/breeding/document/PvDocTestSupport.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

class FieldCodeListingsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallFieldCodeListings(); }
    void SetUp() override { MakeEmptyDatabase(m_doc, m_host); }
    CReg& Animals() { return *m_doc.GetReg(breg_animals); }
    CReg& Reg(int n) { return *m_doc.GetReg(n); }

    // sex 1 male, 0 female, 2 not set.
    int Animal(LPCTSTR name, int sex, int father = ENTRY_NONE, int mother = ENTRY_NONE, int y = 0, int m = 0, int d = 0,
               const std::function<void(CEnt&)>& more = nullptr)
    {
        return Add(breg_animals, [&](CEnt& e) {
            e.SetTextFieldVal(a_str_name, name);
            if (sex != 2)
                e.SetBOOLFieldVal(a_flag_male, sex == 1);
            if (father != ENTRY_NONE)
                e.SetRefFieldVal(a_refanimal_father, father);
            if (mother != ENTRY_NONE)
                e.SetRefFieldVal(a_refanimal_mother, mother);
            if (y)
                e.SetDateFieldVal(a_date_birth, y, m, d);
            if (more)
                more(e);
        });
    }
    int Add(int regNo, const std::function<void(CEnt&)>& fill)
    {
        CRegDocBatch batch(&m_doc);
        CEnt* e = Reg(regNo).NewEnt();
        fill(*e);
        const int n = e->GetEntryNo();
        Reg(regNo).AddNewEnt(e);
        batch.Commit();
        return n;
    }
    // The field code as a form expands it, line ends as "\n".
    CString Code(int regNo, int n, const CString& code)
    {
        CString text = Reg(regNo).ExpandFieldTokens(n, code);
        text.Replace("\r\n", "\n");
        return text;
    }

    CPvTestHost m_host;
    CPvDoc m_doc;
};

}  // namespace

// ---- Breedings --------------------------------------------------------------------------------

TEST_F(FieldCodeListingsTest, AMalesBreedingsGroupLittersByMotherAndDateWithPartialDatesJoined)
{
    const int sire =
        Animal("Sire", 1, ENTRY_NONE, ENTRY_NONE, 2018, 1, 2, [](CEnt& e) { e.SetTextFieldVal(a_str_regno, "R1"); });
    const int dam = Animal("Dam", 0), other = Animal("Other", 0);
    // 2020-05 (day not given) and 2020-05-12 are one litter; the second mother's is another.
    Animal("Pup A", 0, sire, dam, 2020, 5, 0);
    Animal("Pup B", 1, sire, dam, 2020, 5, 12, [](CEnt& e) { e.SetTextFieldVal(a_str_regno, "R7"); });
    Animal("Pup C", 1, sire, other, 2021, 1, 2);
    // No mother recorded: the mother line stays, with nothing after the term.
    Animal("Stray", 1, sire);
    const CString father = ExpandTerms("~Father~"), mother = ExpandTerms("~Mother~");
    const CString text = Code(breg_animals, sire, "<Breedings,6>");
    // His own details first, then the count; sorted by date, then mother, undated last.
    const CString expected = ExpandTerms(" - ~ShortRegistrationNo~: R1 - ~DOB~: 02/01/2018\n"
                                         "3 breedings located\n\n"
                                         "1/3: 05/2020\n  ~Mother~ Dam \n  2 ~Children~:\n    1: Pup A\n"
                                         "    2: Pup B - ~ShortRegistrationNo~: R7\n\n"
                                         "2/3: 02/01/2021\n  ~Mother~ Other \n  1 ~Child~:\n    1: Pup C\n\n"
                                         "3/3: \n  ~Mother~ \n  1 ~Child~:\n    1: Stray\n\n");
    EXPECT_EQ(text, expected);
    EXPECT_EQ(text.Find(father), -1);  // his own breedings name no father
}

TEST_F(FieldCodeListingsTest, BreedingsOfFemalesPairsAndTheCasesWithoutAny)
{
    const int sire = Animal("Sire", 1), dam = Animal("Dam", 0), none = Animal("Unsexed", 2);
    Animal("Only", 0, sire, dam, 2022, 3, 4);
    Animal("Fatherless", 0, ENTRY_NONE, dam, 2023, 1, 1);
    const int mating = Add(breg_matings, [&](CEnt& e) {
        e.SetRefFieldVal(m_refanimal_father, sire);
        e.SetRefFieldVal(m_refanimal_mother, dam);
    });
    const int half = Add(breg_matings, [&](CEnt& e) { e.SetRefFieldVal(m_refanimal_father, sire); });
    const int trial = Add(breg_trialmatings, [&](CEnt& e) {
        e.SetRefFieldVal(tm_refanimal_father, sire);
        e.SetRefFieldVal(tm_refanimal_mother, dam);
    });

    // A female's breeding without a father shows no father line at all.
    const CString female = Code(breg_animals, dam, "<Breedings>");
    EXPECT_EQ(female.Find(ExpandTerms("~Mother~")), -1);
    EXPECT_NE(female.Find(ExpandTerms("1/2: 04/03/2022\n  ~Father~ Sire \n  1 ~Child~:\n    1: Only\n")), -1) << female;
    EXPECT_NE(female.Find("2/2: 01/01/2023\n  1 "), -1) << female;

    // A pair names both parents first, then its one breeding.
    const CString pair = ExpandTerms("~Father~\n~Mother~\n1 breeding located\n\n1/1: 04/03/2022\n  1 ~Child~:\n"
                                     "    1: Only\n\n");
    EXPECT_EQ(Code(breg_matings, mating, "<Breedings,1>"), pair);
    EXPECT_EQ(Code(breg_trialmatings, trial, "<Breedings>"), pair);
    EXPECT_EQ(Code(breg_matings, half, "<Breedings>"), "");
    EXPECT_EQ(Code(breg_animals, none, "<Breedings>"), "Sex not set");
    EXPECT_EQ(Code(breg_animals, Animal("Young", 1), "<Breedings>"), "No breedings found");
}

TEST_F(FieldCodeListingsTest, TheSortArgumentPicksTheOrderAndOddOnesFallBackToTheFirst)
{
    const int sire = Animal("Sire", 1), zed = Animal("Zed", 0), amy = Animal("Amy", 0);
    Animal("P1", 0, sire, zed, 2019, 1, 1);
    Animal("P2", 0, sire, amy, 2021, 1, 1);
    Animal("P3", 0, sire, amy, 2018, 1, 1);
    auto order = [&](const char* code) {
        const CString text = Code(breg_animals, sire, code);
        CString names;
        for (const char* p : {"P1", "P2", "P3"})
            names += IntToStr(text.Find(p)) + " ";
        return names;
    };
    const CString byMother = order("<Breedings,1>");  // father, mother, date
    struct Case {
        const char* code;
        bool sameAsFirst;
    } cases[] = {{"<Breedings,7>", true}, {"<Breedings,x>", true}, {"<breedings,5>", false}};
    for (const Case& c : cases)
        EXPECT_EQ(order(c.code) == byMother, c.sameAsFirst) << c.code;
    const CString byDate = Code(breg_animals, sire, "<breedings,5>");
    EXPECT_LT(byDate.Find("P3"), byDate.Find("P1"));
    EXPECT_LT(byDate.Find("P1"), byDate.Find("P2"));
    const CString first = Code(breg_animals, sire, "<Breedings,1>");
    EXPECT_LT(first.Find("P3"), first.Find("P2"));  // Amy's litters by date, before Zed's
    EXPECT_LT(first.Find("P2"), first.Find("P1"));
}

TEST_F(FieldCodeListingsTest, RecordValuesInListingsPrintAsWritten)
{
    const int sire = Animal("Sire [e,x,y] {H+}", 1, ENTRY_NONE, ENTRY_NONE, 0, 0, 0,
                            [](CEnt& e) { e.SetTextFieldVal(a_str_regno, "{b+}Re_g"); });
    const int dam = Animal("Dam_1", 0);
    Animal("Pup {i+}", 0, sire, dam, 2020, 1, 1, [](CEnt& e) { e.SetTextFieldVal(a_str_regno, "[e,a,b]"); });
    const CString breedings = Code(breg_animals, dam, "<Breedings>");
    EXPECT_NE(breedings.Find(ExpandTerms("~Father~ Sire [e,x,y] {H+}  - ~ShortRegistrationNo~: {b+}Re_g\n")), -1)
        << breedings;
    EXPECT_NE(breedings.Find("1: Pup {i+}"), -1);
    const CString listing = Code(breg_animals, sire, "<Descendants,Name,1,[e,(,<RegNo>]>");
    EXPECT_NE(listing.Find("Pup {i+}"), -1) << listing;
    const CString analysis = Code(breg_animals, dam, "<DescendantsAnalysis,Name,1,<RegNo>>");
    EXPECT_NE(analysis.Find("Pup {i+}"), -1) << analysis;
}
