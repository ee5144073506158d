/*
 * Checks how rows of sample text become records, from splitting caret-joined names to filling
 * fields, linking registers and reporting links that cannot be kept. The record tests put contacts
 * in register 0 and animals in register 1, then pass AddSampleRecords a list of columns and a flat
 * list of texts. They call it between BeginEntChanges and EndEntChanges, and it gives back one
 * entry number per row. The assertions use these numbers to find the records, and follow link
 * fields from one register into the other.
 */
#include "platform/base/MessageBox.h"

#include "foundation/Currency.h"

#include "tests/registers/EditFixture.h"

#include <gtest/gtest.h>

namespace {
// Both kinds use the same field number: in an animal TK_PARENT leads to a contact, in a contact it
// leads to an animal. The register a record belongs to decides which is meant.
constexpr EField C_FAVOURITE = TK_PARENT;  // a contact's link to an animal (register 1)

// Built on the first call and kept for the rest of the run, so the address handed to Init stays
// valid across tests.
CEntConfig& ContactConfig()
{
    static CEntConfig* pConfig = [] {
        auto* c = new CEntConfig;
        c->m_strSingularName = "Contact";
        c->m_strPluralName = "Contacts";
        c->m_wKindAttributes = 0x0001;
        c->AddTextField(c_str_title, 0x2E, "Title\nTitle\nTitle\nTitle\n6", nullptr);
        c->AddTextField(c_str_forename, 0x2E, "Forenames\nForenames\nForenames\nForenames\n20", nullptr);
        c->AddTextField(c_str_surname, 0x2E, "Surname\nSurname\nSurname\nSurname\n20", nullptr);
        c->AddTextField(c_strmulti_addr, 0x1000C, "Address\nAddress\nAddress\nAddress\n0", nullptr);
        c->AddRefField(C_FAVOURITE, 0x40E, "Favourite\nFavourite\nFavourite\nFavourite\n20", 1, ref_a_father, "animal",
                       0, 1, 0);
        c->AddStandardFields();
        c->BuildIndexes();
        c->m_primaryField = c_str_surname;
        // Named by "title^forenames^surname"; the address is written with commas.
        c->m_sampleNameFields.Add(c_str_title);
        // The order of these three decides which part of a name goes where: "Mr^John^Smith" puts
        // "Mr" in the title, "John" in the forenames and "Smith" in the surname.
        c->m_sampleNameFields.Add(c_str_forename);
        c->m_sampleNameFields.Add(c_str_surname);
        c->m_sampleLineFields.Add(c_strmulti_addr);
        return c;
    }();
    return *pConfig;
}

class SampleRecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Init attaches the registers to the document in turn, so the order fixes their numbers.
        // The accessors below and the link fields of both kinds count on contacts being 0 and
        // animals 1.
        auto* pContacts = new CReg;
        pContacts->Init(&doc, &ContactConfig());
        auto* pAnimals = new CReg;
        pAnimals->Init(&doc, &GetTestKindConfig());
        pContacts->BuildUniqueIndex(CRegIndexColItemArray());
        pAnimals->BuildUniqueIndex(CRegIndexColItemArray());
    }
    CRegDoc doc;
    CReg& contacts() { return *doc.GetReg(0); }
    CReg& animals() { return *doc.GetReg(1); }
};
}  // namespace

TEST(SplitFullNameTest, ThreeParts)
{
    struct Case {
        const char* text;
        const char* title;
        const char* forenames;
        const char* surname;
    };
    // Carets alone divide the text, so "Ann Marie" stays one part. A missing part comes out empty
    // rather than shifting the others: "^^Jones" is a surname only, and "Dr^Ann Marie^" has none.
    for (const Case& c : {Case{"Mr^John^Smith", "Mr", "John", "Smith"}, Case{"^^Jones", "", "", "Jones"},
                          Case{"", "", "", ""}, Case{"Dr^Ann Marie^", "Dr", "Ann Marie", ""}}) {
        CString t, f, s;
        SplitFullName(c.text, t, f, s);
        EXPECT_EQ(t, c.title) << c.text;
        EXPECT_EQ(f, c.forenames) << c.text;
        EXPECT_EQ(s, c.surname) << c.text;
    }
}

TEST(SplitFullNameTest, AsManyPartsAsTheKindHasNameFields)
{
    struct Case {
        const char* text;
        int nParts;
        std::vector<std::string> parts;
    };
    // A text without a caret goes to the last part, so "Smith" in three is a surname. With carets
    // the parts fill from the front, and the last one keeps any surplus: "Mr^John^Smith^Jr" ends
    // in "Smith^Jr", while "Mr^John" leaves the last empty. One part takes the text whole, carets
    // included, and zero parts give an empty array.
    for (const Case& c : {Case{"Rex^II", 1, {"Rex^II"}}, Case{"Smith", 3, {"", "", "Smith"}},
                          Case{"Mr^John^Smith^Jr", 3, {"Mr", "John", "Smith^Jr"}},
                          Case{"Mr^John", 3, {"Mr", "John", ""}}, Case{"Mr^John", 0, {}}}) {
        CStringArray parts;
        SplitSampleName(c.text, c.nParts, parts);
        // Copied to a standard vector so that one comparison covers both the number of parts and
        // their contents.
        std::vector<std::string> got;
        for (INT_PTR i = 0; i < parts.GetSize(); ++i)
            got.emplace_back(parts[i].GetString());
        EXPECT_EQ(got, c.parts) << c.text << " in " << c.nParts;
    }
}

TEST_F(SampleRecordsTest, RecordsWithLinksByNameAndUpdatesOfClashingRecords)
{
    // One pair of Begin and End spans both AddSampleRecords calls, although the second adds to the
    // other register.
    doc.BeginEntChanges(1);
    CFieldArray fields;
    fields.Add(TK_NAME);
    fields.Add(TK_PARENT);  // links to a contact by full name
    fields.Add(TK_DATE);
    // A column for no field is skipped, but its text still takes a place in each row, so every row
    // below has five texts.
    fields.Add(FIELD_NONE);
    fields.Add(TK_FLAG);
    CStringArray texts;
    // Texts run row by row: with five columns, the text of row r and column c is at r * 5 + c, so
    // the last date is at 2 * 5 + 2 = 12. Dates are day first, which makes 31/02/2021 a day that
    // does not exist.
    for (const char* t : {"Apricot", "Mr^John^Smith", "03/04/2021", "ignored", "Y",  //
                          "Bramble", "Mr^John^Smith", "31/02/2021", "", "N",         //
                          "Apricot", "^^Jones", "05/06/2022", "", "U"})
        texts.Add(t);
    CDWordArray entries;
    animals().AddSampleRecords(nullptr, fields, texts, 3, &entries);

    CFieldArray cfields;
    // This single column fills three fields: "Mrs^Ann^Brown" is split over title, forenames and
    // surname.
    cfields.Add(x_fullcontactname);
    cfields.Add(c_strmulti_addr);
    cfields.Add(C_FAVOURITE);
    CStringArray ctexts;
    // In the address a plain comma starts a new line, while a comma after a backslash or inside
    // brackets stays in the text. The backslash itself is dropped, and so is the space after a
    // comma that breaks the line.
    for (const char* t : {"Mrs^Ann^Brown", "1 High St\\, Flat 2, Oxford (near, the park)", "Clover"})
        ctexts.Add(t);
    CDWordArray centries;
    contacts().AddSampleRecords(nullptr, cfields, ctexts, 1, &centries);
    doc.EndEntChanges(1, 0, 0);

    // The third record clashes with the first on the name: the first is updated.
    ASSERT_EQ(entries.GetSize(), 3);
    // A row that updates a record still gets its own place in the entries, holding the number of
    // the record it updated.
    EXPECT_EQ(entries[2], entries[0]);
    EXPECT_EQ(animals().GetEntCount(), 3);  // Apricot, Bramble and Clover (made by the link)
    CEnt* apricot = animals().GetEnt(static_cast<int>(entries[0]));
    int y, m, d;
    apricot->GetDateFieldVal(TK_DATE, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20220605);
    // The first row set the flag with "Y", and the "U" of the third empties it again. So "U" is a
    // value that clears, unlike an unreadable date, which changes nothing.
    EXPECT_TRUE(apricot->IsFieldEmpty(TK_FLAG, 0));
    // A date that does not read leaves the field alone.
    EXPECT_TRUE(animals().GetEnt(static_cast<int>(entries[1]))->IsFieldEmpty(TK_DATE, 0));
    EXPECT_FALSE(animals().GetEnt(static_cast<int>(entries[1]))->GetBOOLFieldVal(TK_FLAG));

    // Both animals named John Smith as their contact share one contact record.
    const int smith = animals().GetEnt(static_cast<int>(entries[1]))->GetRefFieldVal(TK_PARENT);
    EXPECT_EQ(contacts().GetEnt(smith)->GetTextFieldVal(c_str_surname), "Smith");
    EXPECT_EQ(contacts().GetEnt(smith)->GetTextFieldVal(c_str_title), "Mr");
    // The update replaced Apricot's link to John Smith by one to Jones, so only Bramble still
    // leads to Smith.
    const int jones = apricot->GetRefFieldVal(TK_PARENT);
    EXPECT_NE(jones, smith);
    EXPECT_TRUE(contacts().GetEnt(jones)->IsFieldEmpty(c_str_forename, 0));

    ASSERT_EQ(centries.GetSize(), 1);
    CEnt* brown = contacts().GetEnt(static_cast<int>(centries[0]));
    EXPECT_EQ(brown->GetTextFieldVal(c_strmulti_addr), "1 High St, Flat 2\r\nOxford (near, the park)");
    EXPECT_EQ(brown->GetTextFieldVal(c_str_forename), "Ann");
    // The animal named by the link did not exist: it was made with only its name.
    CEnt* clover = animals().GetEnt(brown->GetRefFieldVal(C_FAVOURITE));
    EXPECT_EQ(clover->GetTextFieldVal(TK_NAME), "Clover");
    EXPECT_TRUE(clover->IsFieldEmpty(TK_DATE, 0));
    // Smith, Jones and Brown. A second Smith made for Bramble's link would bring the count to
    // four.
    EXPECT_EQ(contacts().GetEntCount(), 3);
}

// A contact register whose kind is not built yet (a kind with names and no fields): an animal's
// link to a contact stays empty, the animal is still added, and the user is told once.
TEST(SampleRecordsUnbuiltKindTest, ALinkToAKindThatCannotHoldItStaysEmptyAndIsReported)
{
    // It has no fields and no m_sampleNameFields, so there is nowhere to put any part of a
    // contact's name.
    static CEntConfig placeholder;
    placeholder.m_strSingularName = "Contact";
    placeholder.m_strPluralName = "Contacts";
    CRegDoc doc;
    auto* pContacts = new CReg;
    pContacts->Init(&doc, &placeholder);
    auto* pAnimals = new CReg;
    pAnimals->Init(&doc, &GetTestKindConfig());
    pAnimals->BuildUniqueIndex(CRegIndexColItemArray());
    CFieldArray fields;
    fields.Add(TK_NAME);
    fields.Add(TK_PARENT);
    CStringArray texts;
    // The third updates the first (the same name): its link is counted once.
    for (const char* t : {"Apricot", "Mr^John^Smith", "Bramble", "", "Apricot", "^^Jones"})
        texts.Add(t);
    CDWordArray entries;
    // Must exist before the records are added, since it collects the messages shown from here on.
    CMessageBoxScript script;
    doc.BeginEntChanges(1);
    EXPECT_NO_THROW(pAnimals->AddSampleRecords(nullptr, fields, texts, 3, &entries));
    doc.EndEntChanges(1, 0, 0);
    ASSERT_EQ(entries.GetSize(), 3);
    for (INT_PTR i = 0; i < entries.GetSize(); ++i)
        EXPECT_TRUE(pAnimals->GetEnt(static_cast<int>(entries[i]))->IsFieldEmpty(TK_PARENT, 0)) << i;
    EXPECT_EQ(pContacts->GetEntCount(), 0);
    ASSERT_EQ(script.GetAsked().size(), 1u);
    // Two rows carry a link text, "Mr^John^Smith" and "^^Jones", and both count although they
    // belong to the one record Apricot. Bramble's text is empty and asks for no link.
    EXPECT_NE(script.GetAsked()[0].text.Find("2 links of the sample"), -1) << script.GetAsked()[0].text;
}

namespace {
// An animal kind with the fields whose texts the lookups follow up, and an amount.
CEntConfig& LookupKindConfig()
{
    static CEntConfig* pConfig = [] {
        auto* c = new CEntConfig;
        c->m_strSingularName = "Cavy";
        c->m_strPluralName = "Cavies";
        c->m_wKindAttributes = 0x0001;
        c->AddTextField(TK_NAME, 0x43E, "Name\nName\nName\nName\n20", nullptr);
        c->AddTextField(a_strpath_picture1, 0x0E, "Picture\nPicture\nPicture\nPicture\n20", nullptr);
        c->AddTextField(a_str_breeddb_full, 0x0E, "Breed\nBreed\nBreed\nBreed\n20", nullptr);
        c->AddTextField(a_str_title_full, 0x0E, "Title\nTitle\nTitle\nTitle\n20", nullptr);
        c->AddTextField(a_str_title_short, 0x0E, "Short\nShort\nShort\nShort\n8", nullptr);
        c->AddCurrencyField(TK_AMOUNT, 0x10E, "Price\nSale Price\nPrice\nPrice\n10");
        c->BuildIndexes();
        c->m_primaryField = TK_NAME;
        return c;
    }();
    return *pConfig;
}

// A document whose lookups write down what they are asked and answer a title.
class CLookupDoc : public CRegDoc {
public:
    void OnSampleTextSet(CReg&, CEnt& ent, EField field, const CString& text) override
    {
        // Only these three fields are written down; a call for another field, such as the name or
        // the amount, passes without a trace. The entries quote the record's name, so it must be
        // set by the time the call comes.
        if (field == a_strpath_picture1)
            asked.push_back("picture " + Name(ent));
        else if (field == a_str_breeddb_full)
            asked.push_back("breed " + std::string(text.GetString()) + " for " + Name(ent));
        else if (field == a_str_title_full) {
            asked.push_back("title " + std::string(text.GetString()));
            // Writes to the record while its row is still being added; the test reads the short
            // title afterwards to see that it lasts.
            ent.SetTextFieldVal(a_str_title_short, "Ch.");
        }
    }
    static std::string Name(CEnt& ent) { return ent.GetTextFieldVal(TK_NAME).GetString(); }
    std::vector<std::string> asked;
};
}  // namespace

TEST(SampleRecordsLookupTest, PicturesBreedsAndTitlesAreFollowedUpAndAmountsOfEitherSignRead)
{
    CLookupDoc doc;
    // No column here links to a contact, but this register keeps the animals at number 1, where
    // the contact kind's link field leads.
    auto* pContacts = new CReg;
    pContacts->Init(&doc, &ContactConfig());
    auto* pAnimals = new CReg;
    pAnimals->Init(&doc, &LookupKindConfig());
    pContacts->BuildUniqueIndex(CRegIndexColItemArray());
    pAnimals->BuildUniqueIndex(CRegIndexColItemArray());
    CFieldArray fields;
    for (EField f : {TK_NAME, a_strpath_picture1, a_str_breeddb_full, a_str_title_full, TK_AMOUNT})
        fields.Add(f);
    CStringArray texts;
    for (const char* t : {"Apricot", "apricot.jpg", "Abyssinian", "Champion", "25.00",  //
                          "Bramble", "", "", "", "-3.50"})
        texts.Add(t);
    CDWordArray entries;
    doc.BeginEntChanges(1);
    pAnimals->AddSampleRecords(nullptr, fields, texts, 2, &entries);
    doc.EndEntChanges(1, 0, 0);

    // The whole list is compared, so order matters and Bramble's empty texts must not lead to a
    // call.
    EXPECT_EQ(doc.asked,
              (std::vector<std::string>{"picture Apricot", "breed Abyssinian for Apricot", "title Champion"}));
    ASSERT_EQ(entries.GetSize(), 2);
    CEnt* apricot = pAnimals->GetEnt(static_cast<int>(entries[0]));
    EXPECT_EQ(apricot->GetTextFieldVal(a_str_title_short), "Ch.");
    // Amounts of either sign are read: "25.00" and "-3.50".
    CEnt* bramble = pAnimals->GetEnt(static_cast<int>(entries[1]));
    for (auto [pEnt, expected] : {std::pair<CEnt*, double>{apricot, 25.0}, {bramble, -3.5}}) {
        DWORD amount = 0, present = 0;
        pEnt->GetCurrencyFieldVal(TK_AMOUNT, amount, present);
        // The amount alone cannot tell an unset field from a price of zero, hence the separate
        // check that a value is present.
        EXPECT_NE(present, 0u) << expected;
        EXPECT_DOUBLE_EQ(CurrencyAmountToDouble(amount), expected);
    }
}
