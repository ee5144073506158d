// The first-run choices of a new database: import, sample data, test data for the population
// analyses, or empty; the tutorials offered with them; the sample contact values by country.
#include "foundation/LocaleSettings.h"
#include "foundation/MsgBox.h"
#include "foundation/NamedMaps.h"
#include "foundation/Preferences.h"
#include "foundation/Terms.h"

#include "database/RegDocSettings.h"
#include "database/RegIndex.h"

#include "breeding/document/PvDocConfigObjectMapMgr.h"
#include "breeding/document/PvDocLookups.h"
#include "breeding/document/PvDocProgram.h"
#include "breeding/document/SampleData.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/support/ScopedTerms.h"

#include <algorithm>
#include <ctime>
#include <gtest/gtest.h>

namespace {
// Runs OnNewDocument against a scripted host and checks the boxes it showed, the imports it
// started and the records it left. A test first fills the host's queues of start choices, import
// kinds and import results, then calls New with the answers for the message boxes. New returns the
// texts of the boxes in the order asked. One fixture document serves several calls of New within a
// test, so later calls also show that the earlier database was replaced. The last test needs no
// document: it checks the sample contact values country by country.
class PvDocNewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PedivarRegisterResources(); }
    void SetUp() override
    {
        // The box settings and the tutorial flag live outside the fixture, so without this reset a
        // test would depend on those that ran before it.
        ResetMessageBoxSettings();
        PvDocProgramValues().m_bTutorialOpened = FALSE;
        m_doc.SetHost(&m_host);
    }
    // The texts of the boxes a New asked, answered from the list.
    std::vector<CString> New(std::initializer_list<int> answers, BOOL* pResult = nullptr)
    {
        // The script lives for this one call, so its record covers a single New. An empty answer
        // list does not forbid boxes: the cancelled import below passes none and still gets the
        // note.
        CMessageBoxScript script(answers);
        const BOOL bOk = m_doc.OnNewDocument();
        if (pResult)
            *pResult = bOk;
        // The texts are copied out because the script and its record end with this function.
        std::vector<CString> texts;
        for (const auto& a : script.GetAsked())
            texts.push_back(a.text);
        return texts;
    }
    static bool Begins(const std::vector<CString>& texts, size_t i, const char* start)
    {
        // An index past the end gives false, so a missing box fails the expectation instead of
        // reading beyond the vector. Find returning 0 means that the text starts with the given
        // words.
        return i < texts.size() && texts[i].Find(start) == 0;
    }

    CPvDoc m_doc;
    CPvTestHost m_host;
};

int ThisYear()
{
    const time_t now = time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);
    // tm_year counts from 1900, so 124 stands for 2024.
    return local.tm_year + 1900;
}

TEST_F(PvDocNewTest, SampleDataIsAddedWithoutTheAutoSaveNote)
{
    m_host.m_starts = {CPvDocHost::startSampleData};
    BOOL bOk = FALSE;
    const auto texts = New({}, &bOk);
    EXPECT_TRUE(bOk);
    EXPECT_TRUE(texts.empty());
    EXPECT_TRUE(m_doc.m_bSampleData);
    // The sample breeder whose cattery name the sample animals carry; not saved yet.
    CReg& contacts = *m_doc.GetReg(breg_contacts);
    CRegIndex* pBreeders = contacts.FindIndex("d-c-breeders");
    ASSERT_NE(pBreeders, nullptr);
    // Exactly one breeder is required, which makes entry 0 of the index the one that the animals
    // must link to.
    ASSERT_EQ(pBreeders->GetCount(), 1);
    const int breeder = pBreeders->GetEntryAt(0);
    CEnt* pBreeder = contacts.GetEnt(breeder);
    EXPECT_EQ(pBreeder->GetTextFieldVal(c_str_prefixes), "Bramblewick");
    EXPECT_TRUE(pBreeder->GetBOOLFieldVal(c_flag_breeder));
    EXPECT_FALSE(pBreeder->IsFieldEmpty(c_str_surname));

    // The 30 sample animals, linked by name to their parents, breeders, owners, vets and
    // buyers, which are made where the sample contact does not name them.
    CReg& animals = *m_doc.GetReg(breg_animals);
    ASSERT_EQ(animals.GetEntCount(), 30);
    CStringArray names, sampleTexts, added;
    GetPvDocLookupSampleValues(names, sampleTexts, added);
    CNamedStringMap values;
    AddSampleValues(values, names, sampleTexts);
    // Turns a sample animal's number into its entry: 2 gives the term "~animal2name~", which is
    // expanded to the name and then searched for among all animals. An animal that is not found
    // gives ENTRY_NONE.
    auto animal = [&](int n) {
        // The sample names hold the breeder's prefix as a term of its own.
        CString term;
        term.Format("~animal%dname~", n);
        // The first pass replaces the animal's term and the second the prefix term inside the
        // result. A '~' still left means that a term had no value.
        const CString name = ExpandTerms(ExpandTerms(term, &values), &values);
        EXPECT_EQ(name.Find('~'), -1) << name.GetString();
        CRegIndex* pAll = animals.FindIndex("");
        for (int i = 0; i < pAll->GetCount(); ++i)
            if (animals.GetEnt(pAll->GetEntryAt(i))->GetTextFieldVal(a_str_name) == name)
                return pAll->GetEntryAt(i);
        // The cast gives both returns of the lambda the same type, which its deduced return type
        // requires.
        return int(ENTRY_NONE);
    };
    const int first = animal(1);
    // ENTRY_NONE compares above the real entry numbers, so "less than" means that the animal was
    // found.
    ASSERT_LT(first, ENTRY_NONE);
    CEnt* p1 = animals.GetEnt(first);
    // A missing link and a missing animal both read as ENTRY_NONE, so these comparisons lean on
    // the loop below, which asserts that all 30 animals exist.
    EXPECT_EQ(p1->GetRefOrDefault(a_refanimal_father, ENTRY_NONE), animal(2));
    EXPECT_EQ(p1->GetRefOrDefault(a_refanimal_mother, ENTRY_NONE), animal(30));
    EXPECT_EQ(p1->GetBOOLFieldVal(a_flag_male), FALSE);
    EXPECT_EQ(p1->GetRefOrDefault(a_refcontact_breeder, ENTRY_NONE), breeder);
    // Animal 1 was sold: its owner is someone other than the breeder, and the same contact as the
    // buyer.
    EXPECT_NE(p1->GetRefOrDefault(a_refcontact_owner, ENTRY_NONE), breeder);
    EXPECT_EQ(p1->GetRefOrDefault(a_refcontact_soldto, ENTRY_NONE),
              p1->GetRefOrDefault(a_refcontact_owner, ENTRY_NONE));
    int year = 0, month = 0, day = 0;
    p1->GetDateFieldVal(a_date_sold, year, month, day);
    // Packing the date into one number compares year, month and day at once: 19 November of last
    // year reads 20231119 in a 2024 run.
    EXPECT_EQ(year * 10000 + month * 100 + day, (ThisYear() - 1) * 10000 + 1119);
    // Animal 2 came later than the link to it and is whole: a male with its own parents.
    CEnt* p2 = animals.GetEnt(animal(2));
    EXPECT_TRUE(p2->GetBOOLFieldVal(a_flag_male));
    EXPECT_EQ(p2->GetRefOrDefault(a_refanimal_father, ENTRY_NONE), animal(28));
    EXPECT_FALSE(p2->IsFieldEmpty(a_refcontact_usualvet));
    // Animal 22 was bought abroad from its breeder.
    CEnt* p22 = animals.GetEnt(animal(22));
    EXPECT_EQ(p22->GetRefOrDefault(a_refcontact_purchasedfrom, ENTRY_NONE),
              p22->GetRefOrDefault(a_refcontact_breeder, ENTRY_NONE));
    EXPECT_FALSE(p22->IsFieldEmpty(a_str_countryimportedfrom));
    // Every animal has its name, sex and breeder.
    for (int n = 1; n <= 30; ++n) {
        ASSERT_LT(animal(n), ENTRY_NONE) << n;
        CEnt* p = animals.GetEnt(animal(n));
        // Tests that the sex was set, not its value, because FALSE is a valid entry: animal 1 is
        // not male.
        EXPECT_FALSE(p->IsFieldEmpty(a_flag_male)) << n;
        EXPECT_FALSE(p->IsFieldEmpty(a_refcontact_breeder)) << n;
    }
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_host.m_nInitialUpdates, 1);
}

// The sample records name the animal with the program's own word: the shows and the clubs,
// and the categories of the accounting records, which are then the types a user picks from.
TEST_F(PvDocNewTest, TheSampleDataUsesTheProgramsWordForTheAnimal)
{
    // In place before New, because the sample records get their wording during that call.
    CScopedTerms terms;
    m_host.m_starts = {CPvDocHost::startSampleData};
    ASSERT_TRUE(New({}).empty());
    auto texts = [&](int nReg, EField field) {
        std::vector<CString> out;
        CReg& reg = *m_doc.GetReg(nReg);
        CRegIndex* pAll = reg.FindIndex("");
        // Without an index the list stays empty, and the checks for particular names then fail
        // instead of crashing.
        for (int i = 0; pAll && i < pAll->GetCount(); ++i)
            out.push_back(reg.GetEnt(pAll->GetEntryAt(i))->GetTextFieldVal(field));
        return out;
    };
    auto holds = [](const std::vector<CString>& v, const char* text) {
        return std::find(v.begin(), v.end(), CString(text)) != v.end();
    };
    const std::vector<CString> shows = texts(breg_showings, s_str_showname);
    for (const char* name : {"Mainshire Cavy Show", "Cavyshire Cavy and Pup Show", "Puptown Cavy Show"})
        EXPECT_TRUE(holds(shows, name)) << name;
    EXPECT_TRUE(holds(texts(breg_contacts, c_str_surname), "Cavyshire Cavy Club"));

    const std::vector<CString> categories = texts(breg_accts, ac_str_category);
    EXPECT_TRUE(holds(categories, "Pup/Cavy Sale"));
    EXPECT_TRUE(holds(categories, "Pup/Cavy Purchase"));
    const CRegDocConfigObjectMapMgr* pIncome = m_doc.GetPvList(pvlist_incometypes);
    const CRegDocConfigObjectMapMgr* pExpense = m_doc.GetPvList(pvlist_expensetypes);
    ASSERT_TRUE(pIncome && pExpense);
    // A category may stand in either list, since the sample records hold both income and expenses.
    // The two checks above ensure that the loop has something to go through.
    for (const CString& category : categories) {
        CString definition;
        EXPECT_TRUE(pIncome->m_definitions.Lookup(category, definition) ||
                    pExpense->m_definitions.Lookup(category, definition))
            << category.GetString();
    }
}

TEST_F(PvDocNewTest, TestDataAddsTwentyAnimalsWithTheirIndexesAndPreferencesOrTheNoteWhenDeclined)
{
    m_host.m_starts = {CPvDocHost::startTestData};
    // The No answers the test data question. The note that follows is the one shown for an empty
    // database.
    auto texts = New({IDNO});
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(Begins(texts, 0, "The mate selection, kinship and population analysis tutorial requires"));
    EXPECT_TRUE(Begins(texts, 1, "PLEASE NOTE:"));
    EXPECT_EQ(m_doc.GetReg(breg_animals)->GetEntCount(), 0);

    // Each New uses up the start choices, so the queue is filled again for the second round.
    m_host.m_starts = {CPvDocHost::startTestData};
    texts = New({IDYES});
    EXPECT_EQ(texts.size(), 1u);
    CReg& animals = *m_doc.GetReg(breg_animals);
    EXPECT_EQ(animals.GetEntCount(), 20);
    EXPECT_TRUE(m_doc.m_bSampleData);
    // These two values are the program's preferences, while the one after them is read from the
    // document's own settings. The test data has to set both kinds.
    EXPECT_EQ(Prefs().m_nInbreedingGens, 8);
    EXPECT_EQ(Prefs().m_nPopLimitF, 50);
    EXPECT_EQ(m_doc.GetSettings()->GetRegInt(breg_animals, "AncHighlight", 0), 2);
    EXPECT_EQ(animals.GetFieldLabel(g_str_u1), "Attributes");

    struct {
        const char* title;
        int count;
    } indexes[] = {{"Available", 11}, {"Influence Desired", 1}, {"Influence Unwanted", 1}};
    for (const auto& ix : indexes) {
        // Stays null when no index has the title, which the assertion catches before the count is
        // read.
        CRegIndex* pFound = nullptr;
        for (int i = 0; i < animals.GetIndexCount(); ++i)
            if (animals.GetIndex(i)->GetTitle() == ix.title)
                pFound = animals.GetIndex(i);
        ASSERT_NE(pFound, nullptr) << ix.title;
        EXPECT_EQ(pFound->GetCount(), ix.count) << ix.title;
    }
    // The years step back by two: "Y4" was last year, "Y1" seven years ago.
    CRegIndex* pAll = animals.FindIndex("");
    ASSERT_NE(pAll, nullptr);
    // Both start outside the range of real years, so the first animal replaces them. A birth date
    // that left y at 0 would pull the oldest year to 0 and fail the check.
    int oldest = 9999, youngest = 0;
    for (int i = 0; i < pAll->GetCount(); ++i) {
        int y = 0, m = 0, d = 0;
        animals.GetEnt(pAll->GetEntryAt(i))->GetDateFieldVal(a_date_birth, y, m, d);
        oldest = std::min(oldest, y);
        youngest = std::max(youngest, y);
    }
    // Four year groups two years apart, the last one being last year, put the first at 1 + 3 * 2 =
    // 7 years ago: 2018 and 2024 in a 2025 run.
    EXPECT_EQ(oldest, ThisYear() - 7);
    EXPECT_EQ(youngest, ThisYear() - 1);
}

TEST_F(PvDocNewTest, CancellingAnImportStartsAgainOnAnEmptiedDatabase)
{
    // Import, then Cancel on the kinds question: the start question again (empty this time).
    m_host.m_starts = {CPvDocHost::startImport, CPvDocHost::startEmpty};
    // The -1 is the Cancel on the kinds question, so no import may have been started.
    m_host.m_importKinds = {-1};
    auto texts = New({});
    EXPECT_TRUE(m_host.m_imports.empty());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(Begins(texts, 0, "PLEASE NOTE:"));

    // Contacts and animals: the contacts' import cancelled starts again; the second time both
    // imports go through.
    m_host.m_starts = {CPvDocHost::startImport, CPvDocHost::startImport};
    m_host.m_importKinds = {1, 1};
    // One result for each import in turn: the contacts are cancelled, which leads back to the
    // second start choice, then contacts and animals both succeed. Hence the contacts register
    // appears twice in the list below.
    m_host.m_importResults = {FALSE, TRUE, TRUE};
    BOOL bOk = FALSE;
    New({}, &bOk);
    EXPECT_TRUE(bOk);
    EXPECT_EQ(m_host.m_imports, (std::vector<int>{breg_contacts, breg_contacts, breg_animals}));
    // An empty queue shows that the cancelled import really asked the start question a second
    // time.
    EXPECT_TRUE(m_host.m_starts.empty());
}

TEST_F(PvDocNewTest, ATutorialIsOfferedOnceInARunAndAPdfWithAHelpFileBesideItIsChosen)
{
    const CString folder = TempFolder("tutorials");
    const CString pdf = folder + "/Importing.pdf";
    // A single byte is enough, as the host only notes which path it was asked to open.
    WriteFileBytes(pdf, {'%'});
    // The help file has the PDF's folder and base name and differs only in its extension, which is
    // how it gets offered instead.
    WriteFileBytes(folder + "/Importing.chm", {'x'});
    m_host.m_importTutorial = pdf;
    m_host.m_popTutorial = folder + "/Population.pdf";

    m_host.m_starts = {CPvDocHost::startImport};
    m_host.m_importKinds = {0};
    m_host.m_importResults = {TRUE};
    // Yes to the tutorial, No to the PDF: the help file opens.
    auto texts = New({IDYES, IDNO});
    ASSERT_GE(texts.size(), 2u);
    EXPECT_TRUE(Begins(texts, 0, "Would you like to read a tutorial that demonstrates how to import"));
    EXPECT_NE(texts[1].Find("Would you like to display the PDF version?"), -1);
    EXPECT_EQ(texts[1].Find("Would you like to see the PDF version?"), -1);
    EXPECT_EQ(m_host.m_opened, std::vector<CString>{folder + "/Importing.chm"});

    // Opened once: neither tutorial is offered again in this run.
    m_host.m_starts = {CPvDocHost::startTestData};
    texts = New({IDNO});
    // The tutorial question would come before this one, so finding the test data question first
    // shows that no tutorial was offered. The single No then answers this question.
    EXPECT_TRUE(Begins(texts, 0, "The mate selection"));
}

TEST(SampleContactsTest, TheContactTableFollowsTheCountry)
{
    // Country 81 shows that the US table serves more than country 1, and 33 that a country with
    // neither the UK nor the US table gets the international one.
    struct {
        int country;
        ESampleContactTable table;
        const char* addressMask;
        const char* phoneMask;
    } cases[] = {
        {44, sampleContactsUK, "UK-4line", "Area Num"},
        {33, sampleContactsInternational, "International-5line", "Country Area-Num"},
        {1, sampleContactsUS, "USA-2line", "Area-Exchg-Num"},
        {81, sampleContactsUS, "USA-2line", "Area-Exchg-Num"},
    };
    for (const auto& c : cases) {
        CRegionalSettings settings;
        settings.m_nCountry = c.country;
        SetRegionalSettings(settings);
        ASSERT_EQ(GetSampleContactTableForCountry(), c.table) << c.country;
        CStringArray names, values;
        GetSampleContactValues(c.table, names, values);
        // Each of the three tables has to supply the same number of names, so an entry added to
        // one belongs in the others too.
        ASSERT_EQ(names.GetSize(), 122) << c.country;
        CNamedStringMap map(1009);
        AddSampleValues(map, names, values);
        CString value;
        // The lookups are asserted because a failed one could leave the previous text in the
        // shared variable, and the next comparison would then judge the wrong value.
        ASSERT_TRUE(map.Lookup("DomesticBreeder1AddrMask", value));
        EXPECT_EQ(value, c.addressMask) << c.country;
        ASSERT_TRUE(map.Lookup("Vet1PhoneMask", value));
        EXPECT_EQ(value, c.phoneMask) << c.country;
        // The name has to be in the table even though its value is empty, so the lookup and the
        // emptiness are checked separately.
        ASSERT_TRUE(map.Lookup("DomesticBreeder1Email", value));
        EXPECT_TRUE(value.IsEmpty());
        // References between "!" are expanded from the map when the value is stored.
        if (c.table == sampleContactsInternational) {
            ASSERT_TRUE(map.Lookup("Vet1Address", value));
            EXPECT_EQ(value.Find('!'), -1);
            CString country;
            map.Lookup("DomesticCountry", country);
            // Ending with the country's own text shows that the reference was replaced by its
            // value and not merely removed.
            EXPECT_EQ(value.Right(country.GetLength()), country);
        }
        CStringArray masks;
        // Names and values are parallel arrays, so names[i] belongs to values[i]. The last eight
        // characters pick out the address masks, such as "DomesticBreeder1AddrMask", and none of
        // them may be empty.
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            if (names[i].Right(8) == "AddrMask")
                masks.Add(values[i]);
        for (INT_PTR i = 0; i < masks.GetSize(); ++i)
            EXPECT_FALSE(masks[i].IsEmpty());
    }
    // The regional settings outlive this test, so they are put back for those that run after it.
    ResetRegionalSettings();
}
}  // namespace
