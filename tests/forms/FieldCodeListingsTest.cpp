// The listings the field-code templates build, asked as a printed form asks them: a field
// code of a record expanded through its kind (animals, matings, trial matings, contacts).
#include "foundation/NumberText.h"
#include "foundation/StringUtil.h"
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

// Counts line ends, not lines: "a\nb" gives 1, since text after the last line end is not counted.
int CountLines(const CString& text)
{
    int n = 0;
    for (int at = text.Find('\n'); at >= 0; at = text.Find('\n', at + 1))
        ++n;
    return n;
}

class FieldCodeListingsTest : public ::testing::Test {
protected:
    // Run once before the first test of the suite. The listings are reached through the registers'
    // field-code expansion, so they have to be installed before any code is expanded.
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
            // Runs last, so it can add fields this helper has no parameter for, or replace those
            // set above.
            if (more)
                more(e);
        });
    }
    // Creates, fills and commits one entry in its own batch, so that later entries can refer to it
    // by the number returned.
    int Add(int regNo, const std::function<void(CEnt&)>& fill)
    {
        CRegDocBatch batch(&m_doc);
        CEnt* e = Reg(regNo).NewEnt();
        fill(*e);
        // Read before the entry is handed to the register; the pointer is not used after that.
        const int n = e->GetEntryNo();
        Reg(regNo).AddNewEnt(e);
        batch.Commit();
        return n;
    }
    // The field code as a form expands it, line ends as "\n".
    CString Code(int regNo, int n, const CString& code)
    {
        // The same call serves every register, so a test picks the kind of listing by the register
        // number as well as by the code.
        CString text = Reg(regNo).ExpandFieldTokens(n, code);
        text.Replace("\r\n", "\n");
        return text;
    }

    // Declared before the document, so the host is built first and is still there while the
    // document is destroyed.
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
    // The full date joins the litter of the partial one, and the litter is headed by the partial
    // date, 05/2020.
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
    // Four offspring make three breedings: Pup A with Pup B, Pup C alone, and Stray alone under an
    // empty date. The term for the young is plural for the first and singular for the other two.
    EXPECT_EQ(text, expected);
    EXPECT_EQ(text.Find(father), -1);  // his own breedings name no father
}

TEST_F(FieldCodeListingsTest, BreedingsOfFemalesPairsAndTheCasesWithoutAny)
{
    const int sire = Animal("Sire", 1), dam = Animal("Dam", 0), none = Animal("Unsexed", 2);
    Animal("Only", 0, sire, dam, 2022, 3, 4);
    Animal("Fatherless", 0, ENTRY_NONE, dam, 2023, 1, 1);
    // Three kinds of pair: a mating with both parents, a mating with a father only, and a trial
    // mating, which has parent fields of its own but must give the same text as the first.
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
    // The listing is the dam's own, so naming her as the mother in each breeding would say nothing
    // new; only the other parent is shown.
    EXPECT_EQ(female.Find(ExpandTerms("~Mother~")), -1);
    EXPECT_NE(female.Find(ExpandTerms("1/2: 04/03/2022\n  ~Father~ Sire \n  1 ~Child~:\n    1: Only\n")), -1) << female;
    // The count of young follows straight after the date line, which shows that the father line is
    // left out and not printed empty.
    EXPECT_NE(female.Find("2/2: 01/01/2023\n  1 "), -1) << female;

    // A pair names both parents first, then its one breeding.
    const CString pair = ExpandTerms("~Father~\n~Mother~\n1 breeding located\n\n1/1: 04/03/2022\n  1 ~Child~:\n"
                                     "    1: Only\n\n");
    EXPECT_EQ(Code(breg_matings, mating, "<Breedings,1>"), pair);
    EXPECT_EQ(Code(breg_trialmatings, trial, "<Breedings>"), pair);
    // A pair without a mother has no breedings to look for and expands to empty text, not to a
    // message.
    EXPECT_EQ(Code(breg_matings, half, "<Breedings>"), "");
    EXPECT_EQ(Code(breg_animals, none, "<Breedings>"), "Sex not set");
    // Unlike the unsexed animal above, this one can be searched for; it just has no offspring, so
    // it gets a different message.
    EXPECT_EQ(Code(breg_animals, Animal("Young", 1), "<Breedings>"), "No breedings found");
}

TEST_F(FieldCodeListingsTest, TheSortArgumentPicksTheOrderAndOddOnesFallBackToTheFirst)
{
    const int sire = Animal("Sire", 1), zed = Animal("Zed", 0), amy = Animal("Amy", 0);
    Animal("P1", 0, sire, zed, 2019, 1, 1);
    Animal("P2", 0, sire, amy, 2021, 1, 1);
    Animal("P3", 0, sire, amy, 2018, 1, 1);
    // Reduces a listing to the text positions of the three names. Two listings in the same order
    // give the same string, and a changed order moves at least some of the names.
    auto order = [&](const char* code) {
        const CString text = Code(breg_animals, sire, code);
        CString names;
        for (const char* p : {"P1", "P2", "P3"})
            names += IntToStr(text.Find(p)) + " ";
        return names;
    };
    const CString byMother = order("<Breedings,1>");  // father, mother, date
    // 7 is beyond the known orders and "x" is no number, so both must match the listing of order
    // 1. The 5 is a valid order, and its code is in small letters to show that case does not
    // matter.
    struct Case {
        const char* code;
        bool sameAsFirst;
    } cases[] = {{"<Breedings,7>", true}, {"<Breedings,x>", true}, {"<breedings,5>", false}};
    for (const Case& c : cases)
        EXPECT_EQ(order(c.code) == byMother, c.sameAsFirst) << c.code;
    // By date alone the litters run 2018, 2019, 2021, which is P3, P1, P2, whoever the mother is.
    const CString byDate = Code(breg_animals, sire, "<breedings,5>");
    EXPECT_LT(byDate.Find("P3"), byDate.Find("P1"));
    EXPECT_LT(byDate.Find("P1"), byDate.Find("P2"));
    // By mother first, Amy's litters of 2018 and 2021 come before Zed's of 2019, which is P3, P2,
    // P1.
    const CString first = Code(breg_animals, sire, "<Breedings,1>");
    EXPECT_LT(first.Find("P3"), first.Find("P2"));  // Amy's litters by date, before Zed's
    EXPECT_LT(first.Find("P2"), first.Find("P1"));
}

TEST_F(FieldCodeListingsTest, RecordValuesInListingsPrintAsWritten)
{
    // The names and registration numbers hold brackets, braces and underscores like those of field
    // codes and text styles. They are record data, so the listing must print them unchanged.
    const int sire = Animal("Sire [e,x,y] {H+}", 1, ENTRY_NONE, ENTRY_NONE, 0, 0, 0,
                            [](CEnt& e) { e.SetTextFieldVal(a_str_regno, "{b+}Re_g"); });
    const int dam = Animal("Dam_1", 0);
    Animal("Pup {i+}", 0, sire, dam, 2020, 1, 1, [](CEnt& e) { e.SetTextFieldVal(a_str_regno, "[e,a,b]"); });
    const CString breedings = Code(breg_animals, dam, "<Breedings>");
    EXPECT_NE(breedings.Find(ExpandTerms("~Father~ Sire [e,x,y] {H+}  - ~ShortRegistrationNo~: {b+}Re_g\n")), -1)
        << breedings;
    EXPECT_NE(breedings.Find("1: Pup {i+}"), -1);
    // The custom text's tokens (written in parentheses) take each descendant's values.
    const CString listing = Code(breg_animals, sire, "<Descendants,Name,1,#(RegNo)>");
    EXPECT_NE(listing.Find(ExpandTerms("Pup {i+}, ~DOB~ 01/01/2020, 1 ")), -1) << listing;
    // The "#" of the custom text is kept and "(RegNo)" is replaced by the pup's value. That value
    // is itself in brackets and must not be expanded a second time.
    EXPECT_NE(listing.Find(", #[e,a,b]"), -1) << listing;
    const CString analysis = Code(breg_animals, dam, "<DescendantsAnalysis,Name,1,(RegNo)>");
    // Cells of the table are followed by at least two spaces, so the value is looked for together
    // with its gap.
    EXPECT_NE(analysis.Find("Pup {i+}  "), -1) << analysis;
    EXPECT_NE(analysis.Find("[e,a,b]  "), -1) << analysis;
}

// ---- Descendants ----------------------------------------------------------------------------------

TEST_F(FieldCodeListingsTest, DescendantsCountEachAnimalOnceAndEveryLineOfDescent)
{
    // Root's son and daughter are the parents of Inbred: one descendant reached twice.
    const int root = Animal("Root", 1), mate = Animal("Mate", 0), mate2 = Animal("Mate2", 1);
    // Son and Daughter share both parents. Inbred descends from Root through each of them, while
    // Grandchild has Mate2 as father and so reaches Root through Daughter alone.
    const int son = Animal("Son", 1, root, mate, 2020, 1, 1);
    const int daughter = Animal("Daughter", 0, root, mate, 2020, 0, 0);
    Animal("Inbred", 0, son, daughter, 0, 0, 0);
    Animal("Grandchild", 1, mate2, daughter, 2022, 6, 7);
    const CString one = ExpandTerms("~occurrence~"), two = ExpandTerms("~occurrences~");
    const CString away = ExpandTerms("~shortgeneration~ ~away~"), aways = ExpandTerms("~shortgenerations~ ~away~");

    const CString byName = Code(breg_animals, root, "<Descendants,Name,3>");
    // Daughter, Grandchild and Son count once and Inbred twice: 4 descendants with 5 occurrences.
    const CString head = FormatQuantity(4, "~descendant~ found", "~descendants~ found") + " (" +
                         FormatQuantity(5, "~occurrence~", "~occurrences~") + ")\n\n";
    // Inbred has no birth date, so its line has no date part at all, and Daughter's date shows
    // just the year that is known. The last line has no line end.
    EXPECT_EQ(byName, head + ExpandTerms("Daughter, ~DOB~ 2020") + ", 1 " + one + ", 1 " + away + "\n" +
                          ExpandTerms("Grandchild, ~DOB~ 07/06/2022") + ", 1 " + one + ", 2 " + aways + "\n" +
                          "Inbred, 2 " + two + ", 2 " + aways + "\n" + ExpandTerms("Son, ~DOB~ 01/01/2020") + ", 1 " +
                          one + ", 1 " + away);

    // Grouped by distance and by occurrences, each group under its heading.
    const CString byDistance = Code(breg_animals, root, "<Descendants,Distance,3>");
    const CString g1 = FormatQuantity(1, "~ShortGeneration~ ~Away~", "~ShortGenerations~ ~Away~") + ":\n";
    const CString g2 = FormatQuantity(2, "~ShortGeneration~ ~Away~", "~ShortGenerations~ ~Away~") + ":\n";
    EXPECT_NE(byDistance.Find(g1 + ExpandTerms("Daughter, ~DOB~ 2020, 1 ") + one + "\n"), -1) << byDistance;
    EXPECT_LT(byDistance.Find(g1), byDistance.Find(g2));
    // The distance stands in the group headings, so the lines themselves leave it out. The search
    // term is the small-letter form, which does not match the capitalised headings.
    EXPECT_EQ(byDistance.Find(away), -1);
    // The larger count comes first. The "2" after Inbred is now its distance, since its two
    // occurrences are already in the heading.
    const CString byCount = Code(breg_animals, root, "<Descendants,Occurrences,3>");
    EXPECT_LT(byCount.Find(FormatQuantity(2, "~Occurrence~", "~Occurrences~") + ":\nInbred, 2 " + aways),
              byCount.Find(FormatQuantity(1, "~Occurrence~", "~Occurrences~") + ":\n"))
        << byCount;

    // Latest first by date, the undated under their own heading last.
    const CString byDate = Code(breg_animals, root, "<Descendants,DateOfBirth,3>");
    const CString unknown = ToTitleCase(ExpandTerms("~DateOfBirth~")) + ExpandTerms(" ~unknown~") + ":\n";
    EXPECT_LT(byDate.Find("07/06/2022:\nGrandchild"), byDate.Find("01/01/2020:\nSon"));
    // Son and Daughter were both born in 2020; the date with a day and month comes before the one
    // that gives the year alone.
    EXPECT_LT(byDate.Find("01/01/2020:\nSon"), byDate.Find("2020:\nDaughter"));
    EXPECT_NE(byDate.Find(unknown + "Inbred"), -1) << byDate;

    // One generation: the children only; an odd sort key sorts by name; 31 generations is 1.
    for (const char* code : {"<Descendants,Colour>", "<Descendants,Name,31>", "<descendants,name,1>"})
        EXPECT_EQ(Code(breg_animals, root, code), FormatQuantity(2, "~descendant~ found", "~descendants~ found") +
                                                      "\n\n" + ExpandTerms("Daughter, ~DOB~ 2020, 1 ") + one + ", 1 " +
                                                      away + "\n" + ExpandTerms("Son, ~DOB~ 01/01/2020, 1 ") + one +
                                                      ", 1 " + away)
            << code;
    // A childless animal gets the term for none, without a count or heading.
    EXPECT_EQ(Code(breg_animals, Animal("Alone", 1), "<Descendants>"), ExpandTerms("~None~"));

    // The reverse pedigrees are drawn by the builder their code installs at start; no body says
    // that they are missing.
    CDescendentsFormTemplate::ReversePedigreeBuilder() = nullptr;
    for (const char* code : {"<ReversePedigree,Name,2>", "<reversepedigreecompact>", "<ReversePedigreeDeduplicated>",
                             "<ReversePedigreeCompactDeduplicated,Distance,3>"})
        EXPECT_EQ(Code(breg_animals, root, code).Find("not available"), -1) << code;
    int built = 0;
    CDescendentsFormTemplate::ReversePedigreeBuilder() = [&](CString& out, CReg&, CDescendentsFormTemplate& options,
                                                             const CString& rootName, BOOL bCompact, BOOL bDedup) {
        ++built;
        out.Format("%s %d %d %d %d", rootName.GetString(), options.m_nGenerations, int(options.m_descendants.size()),
                   bCompact, bDedup);
    };
    // Three generations, all 4 descendants, compact on and deduplication off.
    EXPECT_NE(Code(breg_animals, root, "<ReversePedigreeCompact,Name,3>").Find("Root 3 4 1 0"), -1);
    // One generation leaves the 2 children, and the other flag is now the one set.
    EXPECT_NE(Code(breg_animals, root, "<ReversePedigreeDeduplicated,Name,1>").Find("Root 1 2 0 1"), -1);
    CDescendentsFormTemplate::ReversePedigreeBuilder() = nullptr;
    EXPECT_EQ(built, 2);
}

TEST_F(FieldCodeListingsTest, APairsDescendantsTakeTheLitterOfACompleteDateOnly)
{
    const int sire = Animal("Sire", 1), dam = Animal("Dam", 0);
    const int early = Animal("Early", 0, sire, dam, 2020, 5, 1);
    Animal("Late", 0, sire, dam, 2020, 5, 12);
    // Grand descends from the pair through Early, so it appears only if Early's litter is part of
    // the listing.
    Animal("Grand", 0, sire, early, 2021, 1, 1);
    // Adds a mating of the same pair with the given birth date. A year of 0 leaves the date unset,
    // and bMother set to false leaves the pair incomplete.
    auto mating = [&](int y, int m, int d, bool bMother = true) {
        return Add(breg_matings, [&](CEnt& e) {
            e.SetRefFieldVal(m_refanimal_father, sire);
            if (bMother)
                e.SetRefFieldVal(m_refanimal_mother, dam);
            if (y)
                e.SetDateFieldVal(m_date_birth, y, m, d);
        });
    };
    // The day is missing, so the date cannot pick a litter and the pair's offspring of both days
    // are listed, with Grand in the second generation.
    const CString all = Code(breg_matings, mating(2020, 5, 0), "<Descendants,Name,2>");
    EXPECT_NE(all.Find("Early"), -1);
    EXPECT_NE(all.Find("Late"), -1);
    EXPECT_NE(all.Find("Grand"), -1) << all;
    // A complete date narrows the listing to the litter born that day, so Early of 1 May drops out
    // and Late of 12 May stays.
    const CString day = Code(breg_matings, mating(2020, 5, 12), "<Descendants,Name,2>");
    EXPECT_EQ(day.Find("Early"), -1);
    EXPECT_NE(day.Find("Late"), -1) << day;
    // Without a mother there is no pair, and the code expands to empty text.
    EXPECT_EQ(Code(breg_matings, mating(0, 0, 0, false), "<Descendants>"), "");
}

TEST_F(FieldCodeListingsTest, TheAnalysisTableStartsWithTheSortColumnAndAlignsItsCells)
{
    const int root = Animal("Root", 1), mate = Animal("Mate", 0);
    Animal("A-very-long-name", 0, root, mate, 2020, 1, 1,
           [](CEnt& e) { e.SetTextFieldVal(a_str_breeddb_full, "Texel"); });
    Animal("Bo", 1, root, mate);
    // The custom column is the letter x followed by the animal's name, which makes its cells easy
    // to tell from those of the ordinary name column.
    const CString text = Code(breg_animals, root, "<DescendantsAnalysis,Distance,1,x(Name)>");
    CStringArray lines;
    // Splits at the line ends and keeps empty lines, so the indexes are fixed: 0 is the count, 1
    // is blank, 2 is the header and the animals start at 3.
    for (int start = 0, end; (end = text.Find('\n', start)) >= 0; start = end + 1)
        lines.Add(text.Mid(start, end - start));
    // Count, blank line, header and two animals; the lines up to index 4 are read below, so the
    // test has to stop here if there are fewer.
    ASSERT_GE(lines.GetSize(), 5) << text;
    const CString header = lines[2];
    // Closest generation first, then the rest without it; the custom column last, untitled.
    EXPECT_EQ(header.Find(ExpandTerms("~ClosestGeneration~")), 0) << header;
    EXPECT_LT(header.Find(ExpandTerms("~Name~")), header.Find(ExpandTerms("~Sex~")));
    EXPECT_LT(header.Find(ExpandTerms("~Count~")), header.Find(ExpandTerms("~InbreedPercent~%")));
    EXPECT_LT(header.Find(ExpandTerms("~InbreedPercent~%")), header.Find(ExpandTerms("~FullBreed~")));
    // The name column is as wide as its longest cell and 2; every row as long as the header.
    const int nameAt = header.Find(ExpandTerms("~Name~"));
    // "A-very-long-name" has 16 characters, and with the gap of 2 the column is 18 wide. "Bo" is
    // filled up with 16 spaces to the same width.
    EXPECT_EQ(lines[3].Mid(nameAt, 18), "A-very-long-name  ");
    EXPECT_EQ(lines[4].Mid(nameAt, 18), "Bo                ");
    // The custom column has no title, but its width still counts in the header, so both lines end
    // at the same place.
    EXPECT_EQ(lines[3].GetLength(), header.GetLength());
    EXPECT_EQ(lines[3].Right(int(strlen("xA-very-long-name  "))), "xA-very-long-name  ");
    EXPECT_NE(lines[3].Find("Texel"), -1);
}

// ---- Associated animals ---------------------------------------------------------------------------

TEST_F(FieldCodeListingsTest, AContactListsItsAnimalsByRelationWithTheSortColumnFirst)
{
    const int breeder = Add(breg_contacts, [](CEnt& e) { e.SetTextFieldVal(c_str_surname, "Breeder"); });
    const int nobody = Add(breg_contacts, [](CEnt& e) { e.SetTextFieldVal(c_str_surname, "Nobody"); });
    const int sire = Animal("Sire", 1), dam = Animal("Dam", 0);
    // Passed as the extra step of Animal to link each of the three to the breeder.
    auto bred = [&](CEnt& e) { e.SetRefFieldVal(a_refcontact_breeder, breeder); };
    Animal("Zora", 0, sire, dam, 2019, 0, 0, bred);
    Animal("Abel", 1, ENTRY_NONE, dam, 2019, 3, 0, bred);
    // Mia is linked to the contact both as bred and as owned, which lets the test show that each
    // code follows its own link.
    Animal("Mia", 0, sire, ENTRY_NONE, 2021, 4, 5, [&](CEnt& e) {
        bred(e);
        e.SetRefFieldVal(a_refcontact_owner, breeder);
    });
    const CString header = ExpandTerms("~Father~") + "  ";  // the sort column first

    // By father: the fatherless animal after those with one; Father, then the others in order.
    const CString byFather = Code(breg_contacts, breeder, "<BredBy,Father>");
    EXPECT_EQ(
        byFather.Find(FormatQuantity(3, ExpandTerms("~animal~"), ExpandTerms("~animals~")) + " found\n\n" + header), 0)
        << byFather;
    // Mia and Zora have Sire as father and Abel has none, so Abel comes last although his name is
    // first in the alphabet.
    EXPECT_LT(byFather.Find("Mia"), byFather.Find("Abel"));
    EXPECT_LT(byFather.Find("Zora"), byFather.Find("Abel"));

    // By date: latest year first; the same year without a month goes by name.
    const CString byDate = Code(breg_contacts, breeder, "<bredby,dateofbirth>");
    EXPECT_LT(byDate.Find("Mia"), byDate.Find("Abel"));
    // Abel was born in March 2019 and Zora some time in 2019. One month is unknown, so the two
    // cannot be ordered by date and the name decides.
    EXPECT_LT(byDate.Find("Abel"), byDate.Find("Zora"));
    // The header starts right after the blank line, so finding the date title there shows that the
    // sort column has moved to the front.
    EXPECT_EQ(byDate.Find(ExpandTerms("~DOB~")), byDate.Find("\n\n") + 2) << byDate;

    // An argument that is no sort key sorts by name; the relation picks the link.
    const CString owned = Code(breg_contacts, breeder, "<OwnedBy,Colour>");
    EXPECT_NE(owned.Find("Mia"), -1);
    // Zora is bred by this contact but not owned, so she must be missing here.
    EXPECT_EQ(owned.Find("Zora"), -1);
    EXPECT_EQ(owned.Find(ExpandTerms("~Name~")), owned.Find("\n\n") + 2);
    // No animals: the count for 0 and the header row alone.
    const CString empty = Code(breg_contacts, nobody, "<SoldTo>");
    EXPECT_EQ(empty.Find(FormatQuantity(0, ExpandTerms("~animal~"), ExpandTerms("~animals~")) + " found\n\n"), 0);
    EXPECT_EQ(empty.Right(1), "\n");
    // The count, the blank line and the header, each with its line end; no row follows.
    EXPECT_EQ(CountLines(empty), 3);
}

// ---- Genetics tags ----------------------------------------------------------------------------------

TEST_F(FieldCodeListingsTest, GeneticsTagsOfAPairNameAMissingParentOrAskTheEngine)
{
    const int sire = Animal("Sire", 1), dam = Animal("Dam", 0);
    Animal("Kit", 0, sire, dam);
    // One pair for each gap: a mating without a father, a trial mating without a mother, and a
    // mating with neither.
    const int noSire = Add(breg_matings, [&](CEnt& e) { e.SetRefFieldVal(m_refanimal_mother, dam); });
    const int noDam = Add(breg_trialmatings, [&](CEnt& e) { e.SetRefFieldVal(tm_refanimal_father, sire); });
    const int neither = Add(breg_matings, [](CEnt&) {});
    // The first argument decides whether a missing parent is reported. The pair without a father
    // gets the message with no argument or with 3 but not with 4, while the pair without a mother
    // gets it with 4 as well. With both missing, neither is named.
    struct Case {
        int regNo, entry;
        const char* code;
        CString expected;  // empty: the engine's own text, not a missing parent
    } cases[] = {
        {breg_matings, noSire, "<PolygenicFamilialAnalysis>", ExpandTerms("~Father~ ~unknown~")},
        {breg_matings, noSire, "<PolygenicFamilialAnalysis,3>", ExpandTerms("~Father~ ~unknown~")},
        {breg_matings, noSire, "<PolygenicFamilialAnalysis,4>", CString()},
        {breg_trialmatings, noDam, "<PolygenicFamilialAnalysis,1,2>", ExpandTerms("~Mother~ ~unknown~")},
        {breg_trialmatings, noDam, "<PolygenicFamilialAnalysis,4>", ExpandTerms("~Mother~ ~unknown~")},
        {breg_matings, neither, "<PolygenicFamilialAnalysis,2>", CString()},
        {breg_matings, neither, "<PolygenicFamilialAnalysis,5,Roan>", CString()},
    };
    for (const Case& c : cases) {
        const CString text = Code(c.regNo, c.entry, c.code);
        if (c.expected.IsEmpty()) {
            // The engine's own wording is not fixed by this test, so it is enough that the text
            // does not report an unknown parent.
            EXPECT_EQ(text.Find(ExpandTerms("~unknown~")), -1) << c.code << ": " << text;
        } else {
            EXPECT_EQ(text, c.expected) << c.code;
        }
    }
    // An animal answers the analysis of its own parents' relatives, not the predictions.
    EXPECT_EQ(Code(breg_animals, Animal("Orphan", 1), "<PolygenicFamilialAnalysis>"),
              ExpandTerms("~Father~ ~unknown~"));
    // A code the register does not answer comes back as "!" and its name. The pair below must not
    // get this text, which tells a listing that could not be made from a code that was not
    // recognised.
    EXPECT_EQ(Code(breg_animals, sire, "<ExpectedOffspring>"), "!ExpectedOffspring");
    // A pair's predictions come from the engine: a reason when it cannot make them.
    const int pair = Add(breg_matings, [&](CEnt& e) {
        e.SetRefFieldVal(m_refanimal_father, sire);
        e.SetRefFieldVal(m_refanimal_mother, dam);
    });
    const CString predicted = Code(breg_matings, pair, "<ExpectedOffspring,1,1>");
    EXPECT_NE(predicted, "!ExpectedOffspring");
    // The pair has no father, so the code is recognised but gives no prediction; the text begins
    // with "unavailable - ", ahead of the reason.
    EXPECT_EQ(Code(breg_matings, noSire, "<ExpectedOffspring>").Find("unavailable - "), 0);
}
