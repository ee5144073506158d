// The animal's texts for forms: the named attributes beyond its stored fields, the form tags
// the templates answer, and the summary template.
#include "foundation/Terms.h"

#include "records/animal/AnimalDetailsLayouts.h"
#include "records/animal/AnimalTexts.h"

#include "tests/records/animal/AnimalTestDoc.h"

#include <gtest/gtest.h>

namespace {
// Checks the texts an animal supplies to forms, mostly by storing a record with EditAnimal and
// asking it for a named attribute through this helper, which packs the arguments into the string
// array the record expects. A name that nothing answers comes back with an exclamation mark in
// front, while a known name without a value gives an empty text. Form tag handlers and the current
// gene configuration are shared by the whole program, so the tests that set them also reset them.
// The sample texts and the details layouts come from functions that need no document.
CString Attribute(CAnimalTestDoc& doc, int n, const char* name, std::initializer_list<const char*> args = {})
{
    CStringArray params;
    for (const char* a : args)
        params.Add(a);
    return doc.Ent(n).GetAttribute(name, params);
}

// Stores a contact in a batch of its own and returns its entry number, which the animals' breeder
// and owner links take. The contacts here are the tests' own record kind, so the name goes into
// TK_NAME.
int AddContact(CAnimalTestDoc& doc, const char* name)
{
    CRegDocBatch batch(&doc);
    CReg& reg = *doc.GetReg(breg_contacts);
    CEnt* e = reg.NewEnt();
    e->SetTextFieldVal(TK_NAME, name);
    const int n = e->GetEntryNo();
    reg.AddNewEnt(e);
    batch.End(1, 0, 0);
    return n;
}
}  // namespace

TEST(AnimalTextsTest, SexAndStatusPicksOneOfFourTextsAndNothingWithoutSex)
{
    CAnimalTestDoc doc;
    const auto e = AddAnimals(doc, {{"Boar", sex_male}, {"Sow", sex_female}, {"Unsexed"}});
    // The arguments replace the defaults by position: male, neutered male, female, spayed female.
    // With only two given, a sow finds none at her positions and falls back to "F". An animal
    // without a sex gives nothing, whatever its status.
    struct Case {
        int animal;
        int status;  // 2: never set
        std::initializer_list<const char*> args;
        const char* text;
    } cases[] = {
        {0, 2, {}, "M"},  // a status never set counts as set
        {0, 1, {}, "M"},
        {0, 0, {}, "MN"},
        {1, 1, {}, "F"},
        {1, 0, {}, "FN"},
        {0, 0, {"Boar", "Neutered boar", "Sow", "Spayed sow"}, "Neutered boar"},
        {1, 0, {"Boar", "Neutered boar", "Sow", "Spayed sow"}, "Spayed sow"},
        {1, 1, {"Boar", "Neutered boar"}, "F"},  // the female texts keep their defaults
        {2, 1, {}, ""},
    };
    for (const Case& c : cases) {
        EditAnimal(doc, e[size_t(c.animal)], [&](CEnt& ent) {
            // The cases share three records, so a status left by an earlier case has to be cleared
            // to get back to one that was never set.
            if (c.status == 2)
                ent.ClearFieldVal(a_flag_entire);
            else
                ent.SetBOOLFieldVal(a_flag_entire, c.status);
        });
        EXPECT_EQ(Attribute(doc, e[size_t(c.animal)], "SexAndStatus", c.args), CString(c.text))
            << c.animal << " " << c.status;
    }
    // The boar's last case stored status 0, hence "MN" here.
    EXPECT_EQ(Attribute(doc, e[0], "sexandstatus"), CString("MN"));  // names ignore case
}

TEST(AnimalTextsTest, VarietyDropsAGroupThatEndsTheFullBreed)
{
    CAnimalTestDoc doc;
    const int n = AddAnimal(doc, {"Rex", sex_male});
    // The group is cut only from the very end and only with the same case, then the rest is
    // trimmed: "Golden Agouti" loses "Agouti", and "Golden " becomes "Golden". A breed that
    // consists of its group alone stays whole, and an empty group cuts nothing.
    struct Case {
        const char* full;
        const char* group;
        const char* variety;
    } cases[] = {
        {"Golden Agouti", "Agouti", "Golden"},
        {"Golden  Agouti", "Agouti", "Golden"},        // trimmed
        {"Golden agouti", "Agouti", "Golden agouti"},  // case differs
        {"Agouti Golden", "Agouti", "Agouti Golden"},  // not at the end
        {"Agouti", "Agouti", "Agouti"},                // nothing would be left
        {"Golden Agouti", "", "Golden Agouti"},
        {"", "Agouti", ""},
    };
    for (const Case& c : cases) {
        EditAnimal(doc, n, [&](CEnt& ent) {
            ent.SetTextOrNullStr(a_str_breeddb_full, c.full);
            ent.SetTextOrNullStr(a_str_breeddb_group, c.group);
        });
        EXPECT_EQ(Attribute(doc, n, "Variety"), CString(c.variety)) << c.full << "/" << c.group;
    }
}

TEST(AnimalTextsTest, GestationComesFromTheBreedOrThePreferenceAndNotForMales)
{
    CAnimalTestDoc doc;
    const auto e = AddAnimals(doc, {{"Sow", sex_female}, {"Boar", sex_male}, {"Unsexed"}});
    // 68 days are 9 weeks of 7 days, which is 63, and 5 days over.
    CScopedPref gestation("DefaultDaysGestation", 68);
    // The breed's gestation is a text, so "x" and "0" give no usable number of days and fall back
    // to the preference. A part that is zero is left out: 14 days read "2 weeks" and 3 days read
    // "3 days". A male gets no text even with days stored, but an animal of unknown sex does.
    struct Case {
        int animal;
        const char* days;
        const char* text;
    } cases[] = {
        {0, "", "9 weeks, 5 days"},  // the preference
        {0, "x", "9 weeks, 5 days"}, {0, "0", "9 weeks, 5 days"}, {0, "10", "1 week, 3 days"},
        {0, "14", "2 weeks"},        {2, "3", "3 days"},          {1, "10", ""},
    };
    for (const Case& c : cases) {
        EditAnimal(doc, e[size_t(c.animal)], [&](CEnt& ent) { ent.SetTextOrNullStr(a_str_breeddb_gestation, c.days); });
        EXPECT_EQ(Attribute(doc, e[size_t(c.animal)], "GestationPeriodDescription"), CString(c.text)) << c.days;
    }
    // This second object remembers 68 and is destroyed first, so the first one can still restore
    // the value from before the test.
    CScopedPref none("DefaultDaysGestation", 0);
    // The sow still has "14" from her last case, which would win over the preference; it must go
    // before the preference of 0 can show its empty text.
    EditAnimal(doc, e[0], [&](CEnt& ent) { ent.ClearFieldVal(a_str_breeddb_gestation); });
    EXPECT_EQ(Attribute(doc, e[0], "GestationPeriodDescription"), CString());
}

TEST(AnimalTextsTest, BreedersAndOwnersListTheContactsThatAreSet)
{
    CAnimalTestDoc doc;
    const int ann = AddContact(doc, "Ann"), bob = AddContact(doc, "Bob"), cy = AddContact(doc, "Cy");
    const int n = AddAnimal(doc, {"Rex", sex_male});
    EXPECT_EQ(Attribute(doc, n, "AllBreeders"), CString());
    // Gaps are left on purpose: no second breeder and no first owner. An empty place must not
    // leave a stray comma, and the order is that of the places, so Cy as second owner comes before
    // Ann as third.
    EditAnimal(doc, n, [&](CEnt& ent) {
        ent.SetRefFieldVal(a_refcontact_breeder, ann);
        ent.SetRefFieldVal(a_refcontact_breeder3, bob);
        ent.SetRefFieldVal(a_refcontact_owner2, cy);
        ent.SetRefFieldVal(a_refcontact_owner3, ann);
    });
    EXPECT_EQ(Attribute(doc, n, "AllBreeders"), CString("Ann, Bob"));
    EXPECT_EQ(Attribute(doc, n, "AdditionalBreeders"), CString("Bob"));
    EXPECT_EQ(Attribute(doc, n, "AllOwners"), CString("Cy, Ann"));
    // Without a first owner the additional owners are the same as all owners.
    EXPECT_EQ(Attribute(doc, n, "AdditionalOwners"), CString("Cy, Ann"));
}

TEST(AnimalTextsTest, CountsTitledNamesAndTheAncestorLabel)
{
    CAnimalTestDoc doc;
    const auto e = AddAnimals(doc, {{"Dam", sex_female}, {"A", sex_male, ENTRY_NONE, -1}, {"B", sex_unknown}});
    EXPECT_EQ(Attribute(doc, e[0], "OffspringCount"), CString("1"));
    // A count of zero is given as an empty text and not as "0".
    EXPECT_EQ(Attribute(doc, e[1], "OffspringCount"), CString());  // none: empty
    EXPECT_EQ(Attribute(doc, e[0], "MatingCount"), CString());
    EditAnimal(doc, e[1], [](CEnt& ent) { ent.SetTextFieldVal(a_str_namesuffix, "II"); });
    EXPECT_EQ(Attribute(doc, e[1], "FullTitledName"), CString("A II"));
    // The expected label is expanded from the same term, so the test holds whatever wording the
    // terms give for a parent.
    EXPECT_EQ(Attribute(doc, e[0], "GenderAsAncestor"), ExpandTerms("~Mother~"));
    EXPECT_EQ(Attribute(doc, e[1], "GenderAsAncestor"), ExpandTerms("~Father~"));
    EXPECT_EQ(Attribute(doc, e[2], "GenderAsAncestor"), CString());
    EXPECT_EQ(Attribute(doc, e[2], "AncestorBkHTMLOn"), CString());
    // Unlike the empty texts above, a name that is not known is echoed with the mark, so a
    // mistyped code shows up in the form.
    EXPECT_EQ(Attribute(doc, e[2], "NoSuchThing"), CString("!NoSuchThing"));
}

TEST(AnimalTextsTest, FormTagsOfTheTemplatesAnswerInTheOrderAddedWithWindowsLineEnds)
{
    CAnimalTestDoc doc;
    const int n = AddAnimal(doc, {"Rex", sex_male});
    // This handler answers one name and returns FALSE for the others, which passes the question on
    // to the next handler.
    AddAnimalFormTagHandler([](CAnimalEnt& ent, const CString& name, const CStringArray& params, CString& text) {
        if (name != "Descendants")
            return FALSE;
        // The text mixes a bare "\n" with a complete "\r\n". The first must gain its "\r" and the
        // second must not get another one.
        text = ent.GetTextFieldVal(a_str_name) + "\n" + (params.GetSize() > 0 ? params[0] : CString()) + "\r\nend";
        return TRUE;
    });
    // This one answers every name. It would hide the first handler if it were asked before it, so
    // the answer to "Descendants" shows that the order of adding counts.
    AddAnimalFormTagHandler([](CAnimalEnt&, const CString&, const CStringArray&, CString& text) {
        text = "second";
        return TRUE;
    });
    EXPECT_EQ(Attribute(doc, n, "Descendants", {"4"}), CString("Rex\r\n4\r\nend"));
    EXPECT_EQ(Attribute(doc, n, "Breedings"), CString("second"));
    // Handlers outlive the document; left in place, the second would also answer the unknown names
    // other tests ask for.
    ClearAnimalFormTagHandlers();
    EXPECT_EQ(Attribute(doc, n, "Breedings"), CString("!Breedings"));
}

TEST(AnimalTextsTest, TheGeneProbabilitiesTokenReportsOrSaysWhyNot)
{
    CAnimalTestDoc doc;
    CString error;
    // The probabilities need a current gene configuration, so it is loaded before the attribute is
    // asked for.
    ASSERT_TRUE(LoadStandardGeneConfiguration(error)) << error.GetString();
    // Pup names the first and second animal of the list, -1 and -2, as father and mother.
    const auto e = AddAnimals(doc, {{"Sire", sex_male}, {"Dam", sex_female}, {"Pup", sex_female, -1, -2}});
    const CString text = Attribute(doc, e[2], "geneinheritanceprobabilities", {"2", "1", "1", "1", "1"});
    EXPECT_FALSE(text.IsEmpty());
    // An exclamation mark would be the sign of an unanswered name, so its absence shows that the
    // token was handled.
    EXPECT_EQ(text.Find("!"), -1) << text.GetString();
    // Every line ends "\r\n" as forms print them.
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] == '\n') {
            // The test on i comes first, so that a line end at the very start fails the check and
            // does not read before the text.
            EXPECT_TRUE(i > 0 && text[i - 1] == '\r');
        }
    }
    SetCurrentGeneConfiguration(nullptr);  // the other tests start without one
}

TEST(AnimalTextsTest, TheSummaryListsTheMainFieldsWithTheirLabels)
{
    CAnimalTestDoc doc;
    const CString summary = doc.Ent(AddAnimal(doc, {"Rex"})).GetSummaryTemplate();
    // The summary is still a template here: terms stand between tildes and attribute names between
    // angle brackets, none of them expanded. Position 0 makes the name its first line.
    EXPECT_EQ(summary.Find("    ~Name~: <Name>\n"), 0);
    EXPECT_NE(summary.Find("    ~Father~: <FatherFullTitledName>\n"), -1);
    // The last line has 35 characters, so the 30 compared begin at "~Offspring~" and show that
    // nothing follows the line.
    EXPECT_EQ(summary.Right(30), CString("    #~Offspring~: <OffspringCount>\n").Right(30));
}

TEST(AnimalTextsTest, SampleLetterAndAgreementTextsByVariant)
{
    const CString letter = GetAnimalSampleLetterText(0);
    // The letter must begin with an empty line and then the date, hence position 0 and not merely
    // a match somewhere.
    EXPECT_EQ(letter.Find("\r\n<$Date>\r\n\r\n"), 0);
    // Each example code as written, then its value for the record shown.
    EXPECT_NE(letter.Find("{b+}\\<FullTitledName>{b-} is the ~fulltitledname~ of the ~animal~[e, (here: "
                          "%),[m[j<FullTitledName>]]]."),
              -1);
    EXPECT_NE(letter.Find("{b+}\\<BreederFullName>{b-} is the full name of the ~animal~'s breeder[e, (here: "
                          "%),[m[j<BreederFullName>]]]."),
              -1);
    EXPECT_TRUE(GetAnimalSampleLetterText(1).IsEmpty());

    const CString contract = GetAnimalSampleAgreementText(0);
    EXPECT_NE(contract.Find("~Child~ Sales Contract"), -1);
    // Each part is searched for on its own, so their order in the contract is not checked; the
    // message names the part that is missing.
    for (const char* part :
         {"Between <BreederFullName> (the 'Vendor') of [e*** Breeder Address Not Given ***,,[m[j<BreederAddress>]]]",
          "<OwnerFullName> (the 'Purchaser') of [e*** Owner Address Not Given ***,,[m[j<OwnerAddress>]]].",
          "Whereby it is agreed as follows:", "<SalePrice>", "<FullTitledName>[e, (%),<PetName>]", "<DateOfBirth>",
          "~neuteredorspayed~", "~neuteringorspaying~", "{T60}", "SIGNED by the above mentioned Vendor:{t}",
          "SIGNED by the above mentioned Purchaser(s):{t}", "DATE:{t}<$Date>"})
        EXPECT_NE(contract.Find(part), -1) << part;
    // There are two agreements but only one letter: variant 1 exists here, and variant 2 is the
    // first empty one.
    EXPECT_NE(GetAnimalSampleAgreementText(1).Find("\\<FullTitledName>"), -1);
    EXPECT_TRUE(GetAnimalSampleAgreementText(2).IsEmpty());
}

TEST(AnimalDetailsLayoutsTest, FourteenLayoutsWithTheirItemsLabelsAndPictureTexts)
{
    const auto& layouts = GetAnimalDetailsLayouts();
    ASSERT_EQ(layouts.size(), size_t(ANIMAL_DETAILS_LAYOUTS));
    const char* names[] = {
        "General",     "Breed",       "Mendelian Genetics",  "Health",     "Transfer",   "Admin",
        "All Details", "Notes",       "User Defined Fields", "Picture #1", "Picture #2", "Picture #3",
        "Picture #4",  "All Pictures"};
    for (int n = 0; n < ANIMAL_DETAILS_LAYOUTS; ++n) {
        // Number and position must agree, because the layouts are picked by number as an index
        // into this list.
        EXPECT_EQ(layouts[size_t(n)].m_nNumber, n);
        EXPECT_EQ(layouts[size_t(n)].m_strName, CString(names[n]));
        // Every layout but the pictures starts with the header.
        EXPECT_EQ(!layouts[size_t(n)].m_items.empty() && layouts[size_t(n)].m_items[0].m_kind == adi_header, n < 9)
            << n;
    }
    // Returns the first item with the key, or null when the layout has none. The pointer leads
    // into the shared layouts and stays valid because they are held by reference.
    auto find = [&](int n, const char* key) -> const SAnimalDetailsItem* {
        for (const auto& item : layouts[size_t(n)].m_items)
            if (item.m_strKey == key)
                return &item;
        return nullptr;
    };
    ASSERT_NE(find(0, "RegNoAlt"), nullptr);
    EXPECT_EQ(find(0, "RegNoAlt")->m_strLabel, CString("~ShortRegistrationNo~ (~ShortAlternative~)"));
    EXPECT_TRUE(find(0, "Sex")->m_strLabel.IsEmpty());  // the field table's label
    EXPECT_EQ(find(0, "Father")->m_kind, adi_titled_link);
    EXPECT_EQ(find(0, "PictureFileName3")->m_nPicture, 3);
    EXPECT_EQ(find(4, "ExportToCountry")->m_strLabel, CString("~ExportedTo~ ~Country~"));
    EXPECT_EQ(find(2, "InbreedingCoefficient")->m_kind, adi_attribute);
    EXPECT_EQ(find(1, "Faults")->m_kind, adi_section);
    // "All Details": the bodies of 0-5 between the header and the notes and user fields.
    const auto& all = layouts[6].m_items;
    // One field and one record count are taken as samples of the collected bodies. The notes and
    // the user fields must be the last two items, in that order.
    EXPECT_NE(find(6, "SoldTo"), nullptr);
    EXPECT_NE(find(6, "AppointmentRecordCount"), nullptr);
    EXPECT_EQ(all[all.size() - 2].m_kind, adi_notes);
    EXPECT_EQ(all.back().m_kind, adi_user_fields);

    // Layouts 9 to 12 show pictures 1 to 4, so layout 9 speaks of picture #1 and PictureFileName1.
    EXPECT_EQ(GetAnimalPictureDetailsText(9),
              CString("[e[m~Picture~ #1 ~notgiven~],{p%|||nw}\r\n([u[m<PictureFileName1,filename>]]),"
                      "[u[m<PictureFileName1>]]]"));
    // Layout 13 joins the four single texts with a line end between them and none after the last.
    EXPECT_EQ(GetAnimalPictureDetailsText(13),
              GetAnimalPictureDetailsText(9) + "\r\n" + GetAnimalPictureDetailsText(10) + "\r\n" +
                  GetAnimalPictureDetailsText(11) + "\r\n" + GetAnimalPictureDetailsText(12));
    EXPECT_TRUE(GetAnimalPictureDetailsText(8).IsEmpty());
    // This function takes the picture's own number, 2, where the texts above take the layout
    // number, which would be 10 for the same picture.
    EXPECT_EQ(GetAnimalPictureLineValue(2), CString("[u[m<PictureFileName2>]]"));
}
