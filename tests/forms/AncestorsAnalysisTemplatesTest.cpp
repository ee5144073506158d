// The Ancestors templates: style codes, the text of a new form, the listing tokens and what they
// produce for animals and matings (Ruzaridave Info most of all), and the registration with a
// record kind.
#include "foundation/Terms.h"

#include "database/EntConfig.h"

#include "forms/AncestorsAnalysisTemplates.h"
#include "forms/TextBoxes.h"
#include "records/animal/Ancestry.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/forms/support/CountText.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Builds the argument list in the form the token parser takes, so that cases can be written
// inline. Args({}) stands for a token with no arguments.
CStringArray Args(std::initializer_list<const char*> items)
{
    CStringArray a;
    for (const char* s : items)
        a.Add(s);
    return a;
}

// Splits at '\n' and drops the separators. A final newline adds no empty line, but empty lines in
// between are kept: "a\n\nb\n" gives "a", "" and "b". A '\r' would stay at the end of its line, so
// the expected lists below also fix that listings use a bare '\n'.
std::vector<CString> Lines(const CString& text)
{
    std::vector<CString> lines;
    int start = 0;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] == '\n') {
            lines.push_back(text.Mid(start, i - start));
            start = i + 1;
        }
    if (start < text.GetLength())
        lines.push_back(text.Mid(start));
    return lines;
}

}  // namespace

TEST(AncestorsStyleCode, PacksListingAndSortKeyAndRefusesWhatIsOutside)
{
    // The code is listing + 4 * key, with listings 0 to 3 and keys 0 to 5. So 23 is 5 * 4 + 3, the
    // highest valid code, and 24 would need key 6. The value -4 matters because its remainder by 4
    // is 0, a valid listing; only a check of the sign or the key refuses it.
    struct Case {
        int code;
        BOOL ok;
        int listing, key;
    } cases[] = {
        {0, TRUE, 0, 0},   {3, TRUE, 3, 0},   {AncestorsStyleCode(1, 3), TRUE, 1, 3},
        {23, TRUE, 3, 5},  {24, FALSE, 0, 0}, {-1, FALSE, 0, 0},
        {-4, FALSE, 0, 0},
    };
    for (const Case& c : cases) {
        // Neither value can come out of a decode, so finding -7 afterwards shows that a refused
        // code left the listing untouched.
        int listing = -7, key = -7;
        EXPECT_EQ(DecodeAncestorsStyleCode(c.code, listing, key), c.ok) << c.code;
        if (c.ok) {
            EXPECT_EQ(listing, c.listing) << c.code;
            EXPECT_EQ(key, c.key) << c.code;
        } else {
            EXPECT_EQ(listing, -7) << c.code;
        }
    }
}

TEST(AncestorsAnalysisSpec, ParsesNamesAndKeysWithoutCaseAndFallsBackToDefaults)
{
    // A generation count outside 2 to 32 is not clamped to the nearer limit but replaced by the
    // default: both "40" and "1" give 2, as does "six". An unknown sort key falls back to 0, by
    // name. Only an unknown listing name makes Parse fail.
    struct Case {
        const char* name;
        CStringArray args;
        BOOL ok;
        int listing, key, gens;
        const char* extra;
    } cases[] = {
        {"commonancestors", Args({"blood", "6"}), TRUE, al_common_ancestors, 3, 6, ""},
        {"AllAncestors", Args({"Name", "40"}), TRUE, al_all_ancestors, 0, 2, ""},
        {"AncestorAnalysis", Args({"SexLink", "32", "<Colour>"}), TRUE, al_ancestors_analysis, 5, 32, "<Colour>"},
        {"RuzaridaveInfo", Args({"Occurrences", "1"}), TRUE, al_ruzaridave_info, 4, 2, ""},
        {"AllAncestors", Args({"Nonsense", "six"}), TRUE, al_all_ancestors, 0, 2, ""},
        // A bare token is a listing with the defaults.
        {"CommonAncestors", Args({}), TRUE, al_common_ancestors, 0, 2, ""},
        {"AncestorsAnalysis", Args({"Name", "4"}), FALSE, 0, 0, 2, ""},
        {"Name", Args({"Name", "4"}), FALSE, 0, 0, 2, ""},
    };
    for (const Case& c : cases) {
        CAncestorsAnalysisSpec spec;
        // A value no case expects, so that a Parse which leaves the count alone is noticed. A
        // refused name must reset the fields to the defaults as well.
        spec.m_nGenerations = 9;
        EXPECT_EQ(spec.Parse(c.name, c.args), c.ok) << c.name;
        EXPECT_EQ(spec.m_nListing, c.listing) << c.name;
        EXPECT_EQ(spec.m_nSortKey, c.key) << c.name;
        EXPECT_EQ(spec.m_nGenerations, c.gens) << c.name;
        EXPECT_EQ(spec.m_strExtra, c.extra) << c.name;
    }
}

TEST(AncestorsFormText, HeadingInbreedingLineAndTokenForEachListing)
{
    // Code 1 is Common Ancestors by name. The form text ends its lines with "\r\n", unlike the
    // listings that its token is later replaced by. The heading uses translated terms, while the
    // token keeps its fixed English words so that Parse can read it.
    const CString common = BuildAncestorsFormText("<FullTitledName>", AncestorsStyleCode(1, 0), 8, "");
    CString expected;
    expected.Format("<FullTitledName> - %s, 8 %s, %s %s\r\n%s: <InbreedingCoefficient>\r\n\r\n"
                    "<CommonAncestors,Name,8>",
                    ExpandTerms("~CommonAncestors~").GetString(), ExpandTerms("~generations~").GetString(),
                    ExpandTerms("~sortedby~").GetString(), ExpandTerms("~name~").GetString(),
                    ExpandTerms("~Inbreeding~").GetString());
    EXPECT_EQ(common, expected);

    // The options text overrides the count argument when it is a valid count: "12" wins over 4.
    // "40" and "x" are ignored and 6 stays. Code 99 does not decode, so the form becomes All
    // Ancestors by name. Only the analysis is set in the table font code, and Ruzaridave Info has
    // no sort phrase, since its lines follow the pedigree positions.
    struct Case {
        int code, gens;
        const char* options;
        const char* tokenEnd;
        bool table, sortPhrase;
    } cases[] = {
        {AncestorsStyleCode(2, 3), 4, "", "{fDocument Table}<AncestorAnalysis,Blood,4>", true, true},
        {AncestorsStyleCode(3, 0), 4, "12", "<RuzaridaveInfo,Name,12>", false, false},
        // Options that are no count, and a style code that does not decode.
        {AncestorsStyleCode(0, 1), 6, "40", "<AllAncestors,Distance,6>", false, true},
        {99, 6, "x", "<AllAncestors,Name,6>", false, true},
    };
    for (const Case& c : cases) {
        const CString text = BuildAncestorsFormText("S", c.code, c.gens, c.options);
        // Comparing the end of the text also shows that nothing follows the token.
        EXPECT_EQ(text.Right(int(strlen(c.tokenEnd))), c.tokenEnd) << c.code;
        EXPECT_EQ(text.Find("{fDocument Table}") >= 0, c.table) << c.code;
        EXPECT_EQ(text.Find(ExpandTerms("~sortedby~")) >= 0, c.sortPhrase) << c.code;
    }
}

// ---- Listings on a database -----------------------------------------------------------------------

class AncestorsListingTest : public ::testing::Test {
protected:
    // Granddam is the mother of both Sire and Dam, which makes her the one ancestor Pup has on
    // both sides. Dam has no father, so there is a gap at that position, and Great Grandsire lies
    // three generations back, just beyond a listing of two. Ancestors are added first because
    // their entry numbers are passed on to their offspring.
    void SetUp() override
    {
        MakeEmptyDatabase(m_doc, m_host);
        m_ggs = AddTestAnimal(m_doc, "Great Grandsire", 1);
        m_gs = AddTestAnimal(m_doc, "Grandsire", 1, m_ggs);
        m_gd = AddTestAnimal(m_doc, "Granddam", 0);
        m_sire = AddTestAnimal(m_doc, "Sire", 1, m_gs, m_gd);
        m_dam = AddTestAnimal(m_doc, "Dam", 0, ENTRY_NONE, m_gd);
        m_pup = AddTestAnimal(m_doc, "Pup", 0, m_sire, m_dam);
    }
    CReg& Animals() { return *m_doc.GetReg(breg_animals); }
    // Adds a mating in a batch of its own and returns its entry number. ENTRY_NONE leaves that
    // parent's field as NewEnt made it. The number is read before the entry is handed to the
    // register.
    int AddMating(int father, int mother)
    {
        CRegDocBatch batch(&m_doc);
        CReg& matings = *m_doc.GetReg(breg_matings);
        CEnt* e = matings.NewEnt();
        if (father != ENTRY_NONE)
            e->SetRefFieldVal(m_refanimal_father, father);
        if (mother != ENTRY_NONE)
            e->SetRefFieldVal(m_refanimal_mother, mother);
        const int n = e->GetEntryNo();
        matings.AddNewEnt(e);
        batch.Commit();
        return n;
    }

    // The host is declared before the document, so it is destroyed after it and stays valid for as
    // long as the document exists.
    CPvTestHost m_host;
    CPvDoc m_doc;
    int m_ggs = 0, m_gs = 0, m_gd = 0, m_sire = 0, m_dam = 0, m_pup = 0;
};

// A request for 40 generations falls back to 2, so grandparents are listed and great-grandparents
// are not. Asking for 3 then brings in Great Grandsire, which shows that the count, not the
// pedigree, was the limit.
TEST_F(AncestorsListingTest, AllAncestorsAskedForFortyGenerationsListsTwo)
{
    CString out;
    ASSERT_TRUE(ResolveAncestorsTokenForAnimal(Animals(), m_pup, "AllAncestors", Args({"Name", "40"}), out));
    for (const char* name : {"Sire", "Dam", "Grandsire", "Granddam"})
        EXPECT_GE(out.Find(name), 0) << name;
    EXPECT_LT(out.Find("Great Grandsire"), 0);

    CString deeper;
    ASSERT_TRUE(ResolveAncestorsTokenForAnimal(Animals(), m_pup, "AllAncestors", Args({"Name", "3"}), deeper));
    EXPECT_GE(deeper.Find("Great Grandsire"), 0);

    // The parents of a mating are the first generation; the same ancestors over one fewer step.
    CString parents;
    // Counting from the parents, two generations reach the grandparents. Granddam is found through
    // both Sire and Dam and is common; Grandsire is found through Sire alone and is left out.
    ASSERT_TRUE(
        ResolveAncestorsTokenForParents(Animals(), m_sire, m_dam, "CommonAncestors", Args({"Name", "2"}), parents));
    EXPECT_GE(parents.Find("Granddam"), 0);
    EXPECT_LT(parents.Find("Grandsire"), 0);
    // A name that is no listing gives FALSE, which lets the caller treat the token as not its own.
    EXPECT_FALSE(ResolveAncestorsTokenForAnimal(Animals(), m_pup, "Descendants", Args({"Name"}), out));
}

TEST_F(AncestorsListingTest, RuzaridaveInfoOfAnAnimalListsEveryPositionFromTheSubject)
{
    CAncestorsAnalysisSpec spec;
    ASSERT_TRUE(spec.Parse("RuzaridaveInfo", Args({"Name", "2"})));
    const CString f = ExpandTerms("~FemaleLetter~"), m = ExpandTerms("~MaleLetter~");
    const std::vector<CString> lines = Lines(spec.GenerateForAnimal(Animals(), m_pup, asx_female, asl_from_dam));
    // The subject's line has only the sex letter. Generation n then has 2^n lines, in pairs of
    // father and mother: Sire's parents, then Dam's. Dam's unknown father keeps his line with
    // nothing after the dash, and Granddam is printed twice because positions are listed, not
    // distinct animals.
    const std::vector<CString> expected = {
        " " + f,
        "--G1------",
        " " + m + "-Sire",
        " " + f + "-Dam",
        "--G2------",
        " " + m + "-Grandsire",
        " " + f + "-Granddam",
        " " + m + "-",
        " " + f + "-Granddam",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(AncestorsListingTest, RuzaridaveInfoCarriesRecordDetailsAsWritten)
{
    int sire = ENTRY_NONE;
    {
        CRegDocBatch batch(&m_doc);
        // The animal is entered by hand because it needs a registration number. Its brackets,
        // braces and underscore could be taken for formatting codes, so they must come through the
        // listing unchanged.
        CEnt* e = Animals().NewEnt();
        e->SetTextFieldVal(a_str_name, "Sire");
        e->SetBOOLFieldVal(a_flag_male, true);
        e->SetTextFieldVal(a_str_regno, "R[1]{b}_x");
        sire = e->GetEntryNo();
        Animals().AddNewEnt(e);
        batch.Commit();
    }
    const int pup = AddTestAnimal(m_doc, "Pup 2", 0, sire);
    CAncestorsAnalysisSpec spec;
    // The third argument is a field text expanded for each animal listed, here giving its name a
    // second time.
    ASSERT_TRUE(spec.Parse("RuzaridaveInfo", Args({"Name", "2", "<Name>"})));
    const std::vector<CString> lines = Lines(spec.GenerateForAnimal(Animals(), pup, asx_female, asl_from_dam));
    ASSERT_GE(lines.size(), 3u);
    const CString m = ExpandTerms("~MaleLetter~");
    EXPECT_EQ(lines[2].Left(1 + m.GetLength()), " " + m);
    EXPECT_GE(lines[2].Find("-Sire - R"), 0) << lines[2].GetString();
    EXPECT_GE(lines[2].Find("R[1]{b}_x"), 0) << lines[2].GetString();
    // The extra details follow the standard ones.
    EXPECT_EQ(lines[2].Right(7), " - Sire") << lines[2].GetString();
}

TEST_F(AncestorsListingTest, RuzaridaveInfoOfAMatingStartsAtItsParents)
{
    CAncestorsAnalysisSpec spec;
    ASSERT_TRUE(spec.Parse("RuzaridaveInfo", Args({"Name", "2"})));
    const CString f = ExpandTerms("~FemaleLetter~"), m = ExpandTerms("~MaleLetter~");
    // The lines are those of Pup's own listing without the subject line, since a mating has no
    // animal to start from.
    EXPECT_EQ(
        Lines(spec.GenerateForParents(Animals(), m_sire, m_dam)),
        (std::vector<CString>{"--G1------", " " + m + "-Sire", " " + f + "-Dam", "--G2------", " " + m + "-Grandsire",
                              " " + f + "-Granddam", " " + m + "-", " " + f + "-Granddam"}));
    // A missing father still gives every position; no parent at all gives nothing.
    EXPECT_EQ(Lines(spec.GenerateForParents(Animals(), ENTRY_NONE, m_dam)),
              (std::vector<CString>{"--G1------", " " + m + "-", " " + f + "-Dam", "--G2------", " " + m + "-",
                                    " " + f + "-", " " + m + "-", " " + f + "-Granddam"}));
    EXPECT_TRUE(spec.GenerateForParents(Animals(), ENTRY_NONE, ENTRY_NONE).IsEmpty());
    // An entry number that no animal has counts as no parent, just like ENTRY_NONE.
    EXPECT_TRUE(spec.GenerateForParents(Animals(), 99999, ENTRY_NONE).IsEmpty());

    // Through the mating's own record, as a mating's form asks.
    const int mating = AddMating(m_sire, m_dam);
    CEnt* pMating = m_doc.GetReg(breg_matings)->GetEnt(mating);
    ASSERT_TRUE(pMating);
    CString out;
    // The token name is in lower case here, so this also covers the matching without case on the
    // way through the resolver.
    ASSERT_TRUE(ResolveAncestorsTokenForParents(Animals(), pMating->GetRefFieldVal(m_refanimal_father),
                                                pMating->GetRefFieldVal(m_refanimal_mother), "ruzaridaveinfo",
                                                Args({"Name", "2"}), out));
    EXPECT_EQ(out, spec.GenerateForParents(Animals(), m_sire, m_dam));
}

TEST_F(AncestorsListingTest, FormTokensOfAnimalsAndMatingsGiveTheirListings)
{
    // Once installed, the tokens are expanded by the registers themselves. An animal's token
    // starts from that animal; a mating's starts from the two parents its record refers to, so its
    // result must equal GenerateForParents for the same pair.
    InstallAncestorsTokens();
    InstallAncestorsTokens();  // once is enough; a second call changes nothing
    CAncestorsAnalysisSpec spec;
    ASSERT_TRUE(spec.Parse("RuzaridaveInfo", Args({"Name", "3"})));
    const int mating = AddMating(m_sire, m_dam);
    CReg& matings = *m_doc.GetReg(breg_matings);
    EXPECT_EQ(matings.ExpandFieldTokens(mating, "<RuzaridaveInfo,Name,3>"),
              spec.GenerateForParents(Animals(), m_sire, m_dam));
    // With no father set in the record, the token must still give the listing with empty
    // positions, not fail or show as unknown.
    const int fatherless = AddMating(ENTRY_NONE, m_dam);
    EXPECT_EQ(matings.ExpandFieldTokens(fatherless, "<RuzaridaveInfo,Name,3>"),
              spec.GenerateForParents(Animals(), ENTRY_NONE, m_dam));

    CString direct;
    ASSERT_TRUE(ResolveAncestorsTokenForAnimal(Animals(), m_pup, "AllAncestors", Args({"Name", "40"}), direct));
    // The fallback from 40 to 2 generations must apply in the same way through a form as through
    // the direct call.
    EXPECT_EQ(Animals().ExpandFieldTokens(m_pup, "<AllAncestors,Name,40>"), direct);
    // Other names still show as unknown.
    EXPECT_EQ(Animals().ExpandFieldTokens(m_pup, "<NoSuchListing,Name>"), "!NoSuchListing");
}

TEST_F(AncestorsListingTest, RuzaridaveInfoStopsAtSixteenGenerations)
{
    CAncestorsAnalysisSpec spec;
    ASSERT_TRUE(spec.Parse("RuzaridaveInfo", Args({"Name", "32"})));
    // Parse accepts 32 for this listing as for the others; the limit of 16 is applied when the
    // text is generated. The number of positions doubles with each generation, so 32 generations
    // would mean 2^33 - 2 lines.
    EXPECT_EQ(spec.m_nGenerations, 32);
    const CString text = spec.GenerateForAnimal(Animals(), m_pup, asx_female, asl_from_dam);
    EXPECT_GE(text.Find("--G16------"), 0);
    EXPECT_LT(text.Find("--G17------"), 0);
    // The subject line, 16 generation lines and 2 + 4 + ... + 2^16 positions.
    EXPECT_EQ(CountOccurrences(text, "\n"), 1 + RUZARIDAVE_MAX_GENERATIONS + ((2 << RUZARIDAVE_MAX_GENERATIONS) - 2));
}

// ---- Templates and registration ---------------------------------------------------------------

TEST(AncestorsFormTemplates, RegisteredListingsHaveTheirSampleFormsAndTitles)
{
    CEntConfig config;
    RegisterAncestorsFormTemplates(config, 2);
    ASSERT_EQ(config.GetFormTemplateCount(FORMTYPE_DOCUMENT), 1);
    ASSERT_EQ(config.GetFormTemplateCount(FORMTYPE_TEXT), 1);
    // One call registers a template in each form type's list, and the casts check that each list
    // received its own class.
    auto* pDoc = dynamic_cast<CAncestorsDocFormTemplate*>(config.GetFormTemplate(FORMTYPE_DOCUMENT, 0));
    auto* pText = dynamic_cast<CAncestorsTextFormTemplate*>(config.GetFormTemplate(FORMTYPE_TEXT, 0));
    ASSERT_TRUE(pDoc && pText);
    EXPECT_EQ(pDoc->GetName(), "Ancestors");
    EXPECT_EQ(pDoc->GetFormKindNumber(), 82);
    EXPECT_EQ(pDoc->GetDescription(), "Ancestors - Document Forms");
    EXPECT_EQ(pText->GetDescription(), "Ancestors");
    EXPECT_EQ(pDoc->m_nWizardDialog, 944);
    EXPECT_EQ(pDoc->m_nMinGenerations, 2);
    EXPECT_EQ(pDoc->m_nMaxGenerations, 32);

    // Three listings by six orders and Ruzaridave Info once, each for 2 to 32 generations.
    CArray<int, int> groups;
    CStringArray names;
    // Each style appears once here, although it has 16 sample rows: 3 * 6 + 1 = 19 groups.
    config.GetSampleFormGroups(pDoc, groups, names);
    ASSERT_EQ(groups.GetSize(), 19);
    EXPECT_EQ(names[0], "All Ancestors - By Name");
    // The groups follow a display order, not the key numbers: the third is sort key 4, with code 0
    // + 4 * 4 = 16.
    EXPECT_EQ(groups[2], AncestorsStyleCode(0, 4));
    EXPECT_EQ(names[18], "Ruzaridave Info");
    EXPECT_EQ(groups[18], 3);
    // Even counts from 2 to 32 make 16 per style, so there are 19 * 16 = 304 rows in each form
    // type.
    EXPECT_EQ(config.GetSampleFormCount(FORMTYPE_DOCUMENT), 19 * 16);
    EXPECT_EQ(config.GetSampleFormCount(FORMTYPE_TEXT), 19 * 16);

    CString display, param2, param4, object;
    int group = -1;
    // The checks in the loop run only when their row turns up. Without these flags a renamed or
    // missing row would skip them and the test would still pass.
    bool sawRuzaridave = false, sawAnalysisTitle = false;
    for (int row = 0; row < config.GetSampleFormCount(FORMTYPE_DOCUMENT); ++row) {
        config.GetSampleFormRow(FORMTYPE_DOCUMENT, row, nullptr, nullptr, &display, &group, &param2, nullptr, &param4,
                                &object);
        if (display == "Ancestors - Ancestors Analysis - By Name - 4 G") {
            EXPECT_EQ(param2, "Default-Landscape");
            // This text is the generation count of the row. It is what a form's creation receives
            // as its last argument, as in the next test.
            EXPECT_EQ(param4, "4");
            EXPECT_EQ(object, "Ancestors - Document Forms - 4 G Analysis, By Name");
            sawAnalysisTitle = true;
        }
        // The Ruzaridave titles belong to the text forms only.
        if (display == "Ancestors - Ruzaridave Info - 8 G") {
            EXPECT_TRUE(object.IsEmpty());
            sawRuzaridave = true;
        }
    }
    EXPECT_TRUE(sawAnalysisTitle && sawRuzaridave);
    // Stays false both when the row is missing and when its title is wrong, so one check after the
    // loop covers the two.
    bool textTitle = false;
    for (int row = 0; row < config.GetSampleFormCount(FORMTYPE_TEXT); ++row) {
        config.GetSampleFormRow(FORMTYPE_TEXT, row, nullptr, nullptr, &display, nullptr, nullptr, nullptr, nullptr,
                                &object);
        if (display == "Ancestors - Ruzaridave Info - 8 G")
            textTitle = object == "Ancestors - 8 G Ruzaridave Info";
    }
    EXPECT_TRUE(textTitle);
}

TEST(AncestorsFormTemplates, FormsTakeTheSampleCountAndTheRecordKindsSubject)
{
    CEntConfig config;
    // The second argument decides whose name heads the form: with 10 it is the father's and
    // mother's names joined by "x", with 2, further down, the animal's own "<FullTitledName>".
    RegisterAncestorsFormTemplates(config, 10);
    auto* pDoc = dynamic_cast<CAncestorsDocFormTemplate*>(config.GetFormTemplate(FORMTYPE_DOCUMENT, 0));
    auto* pText = dynamic_cast<CAncestorsTextFormTemplate*>(config.GetFormTemplate(FORMTYPE_TEXT, 0));
    ASSERT_TRUE(pDoc && pText);

    // The style comes from the choice and the count from the sample's text: listing 1 and key 3
    // with "8" end in "<CommonAncestors,Blood,8>".
    auto choice = pDoc->CreateChoice("", AncestorsStyleCode(1, 3));
    CDocForm form;
    pDoc->CreateFormForView(0, nullptr, form, *choice, "8");
    auto* box = dynamic_cast<CSimpleTextBox*>(form.FindBox("Text"));
    ASSERT_TRUE(box);
    // Only the first 44 characters are compared, which cuts the mother's token short; that is
    // enough to show both parents and their order.
    EXPECT_EQ(box->m_simpleData.m_strText.Left(44), "<FatherShortTitledName> x <MotherShortTitled");
    EXPECT_EQ(box->m_simpleData.m_strText.Right(25), "<CommonAncestors,Blood,8>");

    // Without a count the wizard's own (4 until changed) is used.
    auto textChoice = pText->CreateChoice("", AncestorsStyleCode(3, 0));
    CTextForm text;
    pText->CreateFormForView(0, nullptr, text, *textChoice, "");
    EXPECT_EQ(text.m_strText.Right(23), "<RuzaridaveInfo,Name,4>");
    // The new form carries the template's form kind number as its id.
    EXPECT_EQ(text.m_nId, 82);

    CEntConfig animals;
    RegisterAncestorsFormTemplates(animals, 2);
    auto* pAnimalText = dynamic_cast<CAncestorsTextFormTemplate*>(animals.GetFormTemplate(FORMTYPE_TEXT, 0));
    ASSERT_TRUE(pAnimalText);
    CTextForm animalForm;
    // Style 0 is All Ancestors by name. Only the start of the heading is checked, since the
    // subject is all that differs by record kind here.
    pAnimalText->CreateFormForView(0, nullptr, animalForm, *pAnimalText->CreateChoice("", 0), "6");
    EXPECT_EQ(animalForm.m_strText.Left(18), "<FullTitledName> -");
}
