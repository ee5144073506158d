/*
 * Takes the terminology through its whole course: registering identity and spelling terms, loading
 * the defaults, editing values, saving redefinitions and taking over terms from a database. The
 * registered terms, the editable tables and the settings key outlive a single test, so the fixture
 * clears all three before and after each one. SetUp registers identity and spelling terms before
 * it loads the defaults, and the restart check repeats that order. Tests change a term with
 * SetValue and read what is shown with Term.
 */
#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"

#include "foundation/ProfileExchange.h"
#include "foundation/TermTables.h"
#include "foundation/Terms.h"

#include <gtest/gtest.h>

namespace {

// Wraps the token in tildes and expands it. An unknown token comes back as its bare name, not as
// an empty string.
CString Term(LPCTSTR token)
{
    CString s("~");
    s += token;
    s += "~";
    return ExpandTerms(s);
}

CString TerminologyKey()
{
    return GetRegistryBaseKey() + "Terminology";
}

class TermTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reset();
        SetProductIdentityTerms();
        RegisterSpellingTerms(FALSE, TRUE);
        LoadDefaultTerminology("/opt/pedivar");
    }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        RemoveAllTerms();
        ResetTerminologyTables();
        // Without this, redefinitions saved by one test would be read back when the next one loads
        // the defaults.
        CSettingsStore::Get().DeleteKey(TerminologyKey());
    }
    static void SetValue(LPCTSTR key, LPCTSTR text)
    {
        const int i = EditableTerms().Find(key);
        // A failed ASSERT returns from this function only, which is why it must be void. It
        // prevents a write at index -1, but the calling test goes on.
        ASSERT_GE(i, 0) << key;
        // Changes the editable list only. A test that expands the term afterwards first calls
        // ApplyEditableTerms.
        EditableTerms().values[i] = text;
    }
};

TEST(SpellingTermsTest, BritishOrAmericanWithCaseVariantsAndTax)
{
    // The lower-case variant lowers just the first letter: "surname" gives "last Name". The
    // abbreviation VAT is an exception and keeps its capitals even for "vat", while its substitute
    // "Tax" does become "tax".
    struct {
        BOOL american, vat;
        const char* token;
        const char* text;
    } cases[] = {
        {FALSE, TRUE, "Colour", "Colour"},
        {FALSE, TRUE, "colours", "colours"},
        {TRUE, TRUE, "Colour", "Color"},
        {TRUE, TRUE, "colours", "colors"},
        {FALSE, TRUE, "Licenced", "Licensed"},  // American in both spellings
        {FALSE, TRUE, "licencing", "licensing"},
        {TRUE, TRUE, "Surname", "Last Name"},
        {TRUE, TRUE, "surname", "last Name"},
        {TRUE, TRUE, "Advertised", "Advertized"},
        {TRUE, FALSE, "Mobile", "Cellphone"},
        {FALSE, TRUE, "VAT", "VAT"},
        {FALSE, FALSE, "VAT", "Tax"},
        {FALSE, FALSE, "vat", "tax"},
        {FALSE, TRUE, "vat", "VAT"},
    };
    for (const auto& c : cases) {
        // Cleared for each row, so that no text from the previous spelling can satisfy the next
        // one.
        RemoveAllTerms();
        RegisterSpellingTerms(c.american, c.vat);
        EXPECT_STREQ(Term(c.token), c.text) << c.token << " american=" << c.american;
    }
    AddTerm("TaxCode", "Code", TRUE);
    // Registers again without clearing: the VAT term left by the last row must turn into "Tax",
    // while the separately added TaxCode keeps its text.
    RegisterSpellingTerms(FALSE, FALSE);
    EXPECT_STREQ(ExpandTerms("~VAT~ ~TaxCode~"), "Tax Code");
    RemoveAllTerms();
}

TEST_F(TermTablesTest, DefaultsSpeciesWordsAndDerivedTexts)
{
    // A generation's names are 24 comma-separated texts: six relations from parent to daughter,
    // each as short and long singular, then short and long plural. In generation 0 short and long
    // are alike; in generation 1 they differ, as in "G-Parent,Grandparent,G-Parents,Grandparents".
    struct {
        const char* token;
        const char* text;
    } cases[] = {
        {"MaleAnimals", "Boars"},  // the species block replaces the general word
        {"MaleAnimalsLetter", "B"},
        {"maleAnimal", "boar"},
        {"Aanimal", "A cavy"},
        {"FullBreed", "Full Breed Description"},
        {"AccountingRecord", "Accounting Record"},
        {"DOB", "DOB"},
        {"Country_NewZealand", "New Zealand"},
        {"CoatColour", "Colour"},
        {"EyeColours", "Eye Colours"},
        {"GestationPeriodDescription", "Gestation Period Description"},
        {"InstDir", "/opt/pedivar"},
        {"AppDir", "Pedivar for Cavies 6"},
        {"Gen0Names", "Parent,Parent,Parents,Parents,Sire,Sire,Sires,Sires,Dam,Dam,Dams,Dams,Child,Child,Children,"
                      "Children,Son,Son,Sons,Sons,Daughter,Daughter,Daughters,Daughters"},
        {"Gen1Names", "G-Parent,Grandparent,G-Parents,Grandparents,G-Sire,Grandsire,G-Sires,Grandsires,G-Dam,"
                      "Granddam,G-Dams,Granddams,G-Child,Grandchild,G-Children,Grandchildren,G-Son,Grandson,G-Sons,"
                      "Grandsons,G-Daughter,Granddaughter,G-Daughters,Granddaughters"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(Term(c.token), c.text) << c.token;
    // Generation 3 has three letters G in the short form, and two "Great" before "Grand" in the
    // long one. Find returns -1 when the text is absent.
    EXPECT_NE(Term("Gen3Names").Find("GGG-Children,Great Great Grandchildren"), -1);
}

// Texts as the program shows them: the animal reads "Cavy" beside "Cavies", and a term written
// all in lower case reads as that term in lower case.
TEST_F(TermTablesTest, ShownTextsReadInTheTerminology)
{
    // A token that is no term loses its tildes but keeps its letters as written, so the last row
    // shows both spellings unchanged.
    struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"~Animal~ Details", "Cavy Details"},
        {"1 ~animal~, 2 ~animals~", "1 cavy, 2 cavies"},
        {"~FixedAnimal~ Database", "Cavy Database"},
        {"By ~dateofbirth~", "By date of birth"},
        {"By ~brandmark~", "By ear #"},
        {"By ~animaltitle~", "By title"},
        {"Backup breeds and ~animal~ ~animaltitles~ as well", "Backup breeds and cavy titles as well"},
        {"~ShortInbreedingCoefficient~", "Inbreeding"},
        {"~ShortLossOfHeterozygosity~", "Loss Of Heterozygosity"},
        {"Open this ~AppName~ database", "Open this Pedivar database"},
        {"~NoSuchTerm~ and ~nosuchterm~", "NoSuchTerm and nosuchterm"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(ExpandTerms(c.text), c.shown) << c.text;
}

TEST_F(TermTablesTest, EditableListLabelsCommentsAndCaseFlags)
{
    const CEditableTerms& t = EditableTerms();
    // Values, labels and flags run parallel to the keys, so one index from Find serves them all.
    // Adding or removing an editable term changes these counts and the last index checked below,
    // 475 = 476 - 1.
    ASSERT_EQ(t.GetCount(), 476);
    ASSERT_EQ(t.values.GetSize(), 476);
    ASSERT_EQ(t.labels.GetSize(), 476);
    ASSERT_EQ(t.flags.GetSize(), 476);
    // Counts the terms without a lower-case variant; country names and generation names such as
    // Country_Mexico and Gen2Names are among them.
    int caseless = 0;
    for (int i = 0; i < t.GetCount(); ++i)
        caseless += (t.flags[i] & TERMFLAG_CASEVARIANTS) ? 0 : 1;
    EXPECT_EQ(caseless, 48);
    struct {
        const char* key;
        const char* label;
        const char* commentStart;
        UINT flags;
    } rows[] = {
        {"MaleAnimals", "Male cavies", "", TERMFLAG_CASEVARIANTS},
        {"FullBreedCompact", "Full Breed Description (concise variant)", "A concise version", TERMFLAG_CASEVARIANTS},
        {"Weight", "Weight", "", TERMFLAG_CASEVARIANTS},  // no label: named by its text
        {"Country_Mexico", "Mexico", "The name of the country that is called 'Mexico' in English", 0},
        {"Gen2Names", "Generation 2 ancestor/descendant names", "This specifies names for generation 2", 0},
        {"Balance", "Balance", "As in Gross Balance", TERMFLAG_CASEVARIANTS},
        {"Colour", "Colour", "", TERMFLAG_CASEVARIANTS},  // a spelling term
    };
    for (const auto& r : rows) {
        const int i = t.Find(r.key);
        ASSERT_GE(i, 0) << r.key;
        EXPECT_STREQ(t.labels[i], r.label) << r.key;
        // A result of 0 means that the comment begins with this text; a match further on would not
        // do.
        EXPECT_EQ(t.comments[i].Find(r.commentStart), 0) << r.key << ": " << (LPCTSTR)t.comments[i];
        EXPECT_EQ(t.flags[i], r.flags) << r.key;
    }
    EXPECT_EQ(t.Find("Animal"), 0);
    EXPECT_EQ(t.Find("Gen7Names"), 475);
}

TEST_F(TermTablesTest, ValuesKeepTheirTextAndFollowersFollow)
{
    // A redefined term changes; texts built from it before keep what they had.
    SetValue("Breed", "Variety Group");
    SetValue("GestationPeriod", "Carrying Time");
    ApplyEditableTerms();
    EXPECT_STREQ(Term("Breed"), "Variety Group");
    EXPECT_STREQ(Term("breed"), "variety Group");
    // FullBreed was built from Breed while the defaults were loaded and keeps that text, whereas
    // GestationPeriodDescription below follows its redefined term.
    EXPECT_STREQ(Term("FullBreed"), "Full Breed Description");
    EXPECT_STREQ(Term("GestationPeriodDescription"), "Carrying Time Description");
    CString def;
    // The default stays available beside the redefinition, which is what lets a changed term be
    // told from an unchanged one.
    ASSERT_TRUE(LookupDefaultTerm("Breed", def));
    EXPECT_STREQ(def, "Breed");
}

TEST_F(TermTablesTest, SettingsStoreHoldsOnlyRedefinedTerms)
{
    SaveTerminology();  // nothing redefined: nothing written
    std::vector<CString> names;
    CSettingsStore::Get().GetValueNames(TerminologyKey(), names);
    EXPECT_TRUE(names.empty());

    SetValue("Tattoo", "Ear Tag");
    SetValue("Litter", "Brood");
    SaveTerminology();
    CSettingsKey key;
    ASSERT_TRUE(key.Open(TerminologyKey()));
    CString text;
    EXPECT_TRUE(key.QueryString("Tattoo", text));
    EXPECT_STREQ(text, "Ear Tag");

    SetValue("Tattoo", "Tattoo/Tag");  // back to the default: its value goes
    // Saving also removes: a value equal to its default again loses its entry, while Litter, still
    // redefined, keeps its own.
    SaveTerminology();
    EXPECT_FALSE(key.QueryString("Tattoo", text));
    EXPECT_TRUE(key.QueryString("Litter", text));

    // The next start reads the redefinition back.
    RemoveAllTerms();
    // The fixture's Reset would not do here, because it also deletes the settings key that this
    // start has to read.
    ResetTerminologyTables();
    SetProductIdentityTerms();
    RegisterSpellingTerms(FALSE, TRUE);
    LoadDefaultTerminology("/opt/pedivar");
    EXPECT_STREQ(Term("Litter"), "Brood");
    EXPECT_STREQ(Term("litter"), "brood");
    ASSERT_TRUE(LookupDefaultTerm("Litter", text));
    EXPECT_STREQ(text, "Litter");  // the default is the built-in text

    CMapStringToString changed;
    // Tattoo went back to its default, so Litter is the only term left that differs.
    CollectChangedTerms(changed);
    EXPECT_EQ(changed.GetCount(), 1);
    EXPECT_TRUE(changed.Lookup("Litter", text));
}

TEST_F(TermTablesTest, DatabaseTermsAskOnceAndApplyAll)
{
    CMapStringToString stored;
    stored.SetAt("Tattoo", "Tattoo/Tag");  // equal to the default: nothing to ask
    stored.SetAt("NoSuchTerm", "x");       // not an editable term: ignored
    {
        // No answers are scripted, since nothing in the map differs from the current terms and no
        // box may appear.
        CMessageBoxScript script;
        EXPECT_FALSE(ApplyDatabaseTerminology(stored));
        EXPECT_TRUE(script.GetAsked().empty());
    }
    stored.SetAt("Litter", "Brood");
    stored.SetAt("Weight", "Mass");
    {
        // Two terms differ, yet only one question is asked for both. Answering no leaves the terms
        // as they were.
        CMessageBoxScript script({IDNO});
        EXPECT_FALSE(ApplyDatabaseTerminology(stored));
        EXPECT_EQ(script.GetAsked().size(), 1u);
        EXPECT_STREQ(Term("Litter"), "Litter");
    }
    {
        // The answers are used in the order of the boxes: yes to the question, then OK to the
        // restart notice.
        CMessageBoxScript script({IDYES, IDOK});
        EXPECT_TRUE(ApplyDatabaseTerminology(stored));
        ASSERT_EQ(script.GetAsked().size(), 2u);  // one question, one restart notice
        EXPECT_NE(script.GetAsked()[0].text.Find("is redefined as"), -1);
        EXPECT_NE(script.GetAsked()[1].text.Find("restart Pedivar"), -1);
    }
    EXPECT_STREQ(Term("Litter"), "Brood");
    EXPECT_STREQ(Term("Weight"), "Mass");
    CSettingsKey key;
    CString text;
    ASSERT_TRUE(key.Open(TerminologyKey()));
    // Accepted terms are also written to the settings store, so they are there for the next start.
    EXPECT_TRUE(key.QueryString("Weight", text));
    // Offered again, the same terms ask nothing.
    CMessageBoxScript script;
    // Litter and Weight now equal the stored texts, so no difference is left to ask about and the
    // result is FALSE.
    EXPECT_FALSE(ApplyDatabaseTerminology(stored));
    EXPECT_TRUE(script.GetAsked().empty());
}

}  // namespace
