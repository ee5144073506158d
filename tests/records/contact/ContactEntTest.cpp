// The contact record's own rules: its full name and roles, its presets, the flags that follow the
// e-mail address and web site, the format fields, the stored layouts of older versions and its
// texts for forms.
#include "platform/base/Settings.h"

#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "fields/TextFieldVal.h"

#include "tests/records/contact/ContactTestDoc.h"

#include <gtest/gtest.h>

namespace {

// Sets the default country for as long as the object lives. It must exist before NewEnt is called,
// as the presets are filled in there. At the end the entry is removed, not put back to an earlier
// value.
class CScopedCountry {
public:
    explicit CScopedCountry(LPCTSTR country)
    {
        CProfile::Get().WriteProfileString("Preferences", "DefaultCountry", country);
    }
    // Writing a null text deletes the entry, which is not the same as storing an empty country.
    ~CScopedCountry() { CProfile::Get().WriteProfileString("Preferences", "DefaultCountry", nullptr); }
};

// Runs each combination through both GetFullName and the "fullname" attribute, which must agree.
// Missing parts leave no stray blanks: "Dr" and "Smith" give "Dr Smith".
TEST(ContactEntTest, FullNameJoinsTheNamesThatAreSetAndNeedsASurname)
{
    struct SCase {
        const char* title;
        const char* forenames;
        const char* surname;
        const char* expected;
    };
    const SCase
        cases
            [] =
                {
                    {"Mrs", "Ann", "Smith", "Mrs Ann Smith"},
                    {"", "", "Smith", "Smith"},
                    {"Dr", "", "Smith", "Dr Smith"},
                    {"", "Ann", "Smith", "Ann Smith"},
                    {"Mrs", "Ann", "", ""},  // no surname: no full name, whatever else is set
                };
    CContactTestDoc doc;
    for (const SCase& c : cases) {
        // The row without a surname is added with "x" and loses it in the edit below, so the
        // contact under test once had a surname and has none now.
        const int n = AddContact(doc, {c.title, c.forenames, CString(c.surname).IsEmpty() ? "x" : c.surname});
        if (CString(c.surname).IsEmpty()) {
            EditEnt(doc, doc.Contacts(), n, [](CEnt& e) { e.ClearFieldVal(c_str_surname); });
        }
        EXPECT_EQ(doc.Contact(n).GetFullName(), CString(c.expected)) << c.expected;
        EXPECT_EQ(doc.Contact(n).GetAttribute("fullname", CStringArray()), CString(c.expected));
    }
    // Lists and link controls show the full name.
    const int n = AddContact(doc, {"Mr", "John", "Brown"});
    EXPECT_EQ(doc.Contacts().GetEntName(n), CString("Mr John Brown"));
}

// The edits set only the address texts and never the flags. What the flags and the two indexes
// show afterwards is therefore the work of saving.
TEST(ContactEntTest, SavingKeepsTheEmailAndWebsiteFlagsInStep)
{
    CContactTestDoc doc;
    const int n = AddContact(doc, {"", "", "Smith"});
    CContactEnt& c = doc.Contact(n);
    // An unset flag also reads as FALSE, so the check for an empty field is what tells a stored
    // "no" from no value.
    ASSERT_FALSE(c.IsFieldEmpty(c_flag_hasemailaddress));  // stored as no, not as unset
    EXPECT_FALSE(c.GetBOOLFieldVal(c_flag_hasemailaddress));
    EXPECT_FALSE(c.GetBOOLFieldVal(c_flag_haswebsite));

    EditEnt(doc, doc.Contacts(), n, [](CEnt& e) {
        e.SetTextFieldVal(c_stremail_email, "ann@example.org");
        e.SetTextFieldVal(c_strwebsite_website, "example.org");
    });
    // After an edit the contact is fetched again by its number, so the checks do not depend on the
    // reference taken earlier.
    EXPECT_TRUE(doc.Contact(n).GetBOOLFieldVal(c_flag_hasemailaddress));
    EXPECT_TRUE(doc.Contact(n).GetBOOLFieldVal(c_flag_haswebsite));
    EXPECT_EQ(doc.Contacts().FindIndex("s-c-withemailaddresses-byname")->GetCount(), 1);

    // Clears the e-mail address alone: the contact must leave the e-mail index and stay in the web
    // site index.
    EditEnt(doc, doc.Contacts(), n, [](CEnt& e) { e.ClearFieldVal(c_stremail_email); });
    ASSERT_FALSE(doc.Contact(n).IsFieldEmpty(c_flag_hasemailaddress));
    EXPECT_FALSE(doc.Contact(n).GetBOOLFieldVal(c_flag_hasemailaddress));
    EXPECT_EQ(doc.Contacts().FindIndex("s-c-withemailaddresses-byname")->GetCount(), 0);
    EXPECT_EQ(doc.Contacts().FindIndex("s-c-withwebsites-byname")->GetCount(), 1);

    // A web site or e-mail address stored as an empty text is none: the contact leaves the lists.
    EditEnt(doc, doc.Contacts(), n, [](CEnt& e) {
        // Setting an empty text is not the same as clearing: the field then holds a value, as the
        // assertion below confirms, but the flag must still be no.
        e.SetTextFieldVal(c_strwebsite_website, "");
        e.SetTextFieldVal(c_stremail_email, "");
    });
    ASSERT_FALSE(doc.Contact(n).IsFieldEmpty(c_strwebsite_website));
    EXPECT_FALSE(doc.Contact(n).GetBOOLFieldVal(c_flag_haswebsite));
    EXPECT_FALSE(doc.Contact(n).GetBOOLFieldVal(c_flag_hasemailaddress));
    EXPECT_EQ(doc.Contacts().FindIndex("s-c-withwebsites-byname")->GetCount(), 0);
    EXPECT_EQ(doc.Contacts().FindIndex("s-c-withemailaddresses-byname")->GetCount(), 0);
}

// Only a contact with an address to write to or visit is among those with one: blanks are none.
TEST(ContactEntTest, OnlyARealAddressListsTheContactAmongThoseWithOne)
{
    const struct {
        const char* text;
        // Whether the contact should be listed. Blanks round a real address do not matter, while
        // blanks or tabs alone count as no address.
        BOOL bListed;
    } cases[] = {{"", FALSE}, {"   ", FALSE}, {"\t ", FALSE}, {"example.org", TRUE}, {" example.org ", TRUE}};
    for (const auto& c : cases) {
        // A new document for each case, so an index count of 1 or 0 can only be about this
        // contact.
        CContactTestDoc doc;
        const int n = AddContact(doc, {"", "", "Smith"});
        EditEnt(doc, doc.Contacts(), n, [&](CEnt& e) {
            e.SetTextFieldVal(c_strwebsite_website, c.text);
            e.SetTextFieldVal(c_stremail_email, c.text);
        });
        EXPECT_EQ(doc.Contact(n).GetBOOLFieldVal(c_flag_haswebsite), c.bListed) << "'" << c.text << "'";
        EXPECT_EQ(doc.Contacts().FindIndex("s-c-withwebsites-byname")->GetCount(), c.bListed ? 1 : 0) << c.text;
        EXPECT_EQ(doc.Contacts().FindIndex("s-c-withemailaddresses-byname")->GetCount(), c.bListed ? 1 : 0) << c.text;
    }
}

TEST(ContactEntTest, RoleMaskPresetsTheRoleFlagsAndTheDefaultCountry)
{
    CContactTestDoc doc;
    {
        // The new record is held here only while it is looked at. It is never added to the
        // register, and has to be handed back through DiscardNewEnt.
        std::unique_ptr<CEnt> e(doc.Contacts().NewEnt(nullptr, nullptr, crole_breeder | crole_vet, nullptr));
        // Pins the two role bits, 0x01 and 0x20, so that a renumbering of the roles shows up here.
        ASSERT_EQ(crole_breeder | crole_vet, 0x21u);
        EXPECT_TRUE(e->GetBOOLFieldVal(c_flag_breeder));
        EXPECT_TRUE(e->GetBOOLFieldVal(c_flag_vet));
        // A role that was not asked for may be unset or stored as no; both are accepted.
        EXPECT_TRUE(e->IsFieldEmpty(c_flag_judge) || !e->GetBOOLFieldVal(c_flag_judge));
        EXPECT_TRUE(e->IsFieldEmpty(c_str_country));  // no default country
        // release() gives up ownership first, so the record is not deleted a second time when the
        // pointer goes out of scope.
        doc.Contacts().DiscardNewEnt(e.release());
    }
    {
        CScopedCountry country("Wales");
        // A mask of 0 asks for no role at all, yet the country is still preset, because it does
        // not depend on the mask.
        std::unique_ptr<CEnt> e(doc.Contacts().NewEnt(nullptr, nullptr, 0, nullptr));
        for (EField f : {c_flag_breeder, c_flag_vet, c_flag_judge, c_flag_other})
            EXPECT_TRUE(e->IsFieldEmpty(f) || !e->GetBOOLFieldVal(f)) << f;
        EXPECT_EQ(e->GetTextFieldVal(c_str_country), CString("Wales"));
        CFieldArray fields;
        doc.Contacts().GetSampleEnt()->GetPresetFields(crole_studowner, fields);
        EXPECT_TRUE(fields.Contains(c_flag_studowner));
        EXPECT_TRUE(fields.Contains(c_str_country));
        doc.Contacts().DiscardNewEnt(e.release());
    }
    // A role the list already holds is listed once.
    CFieldArray fields;
    // The flag is put in the list beforehand, so a preset that simply appended its fields would be
    // counted twice below.
    fields.AddField(c_flag_studowner);
    doc.Contacts().GetSampleEnt()->GetPresetFields(crole_studowner, fields);
    int count = 0;
    for (INT_PTR i = 0; i < fields.GetSize(); ++i)
        count += fields[i] == c_flag_studowner;
    EXPECT_EQ(count, 1);
}

TEST(ContactEntTest, FormatFieldsAndAttributes)
{
    EXPECT_EQ(CContactEnt::GetFormatField(c_strtel_phone), c_str_phonemask);
    EXPECT_EQ(CContactEnt::GetFormatField(c_strtel_phone2), c_str_phonemask);
    EXPECT_EQ(CContactEnt::GetFormatField(c_strtel_fax), c_str_faxmask);
    EXPECT_EQ(CContactEnt::GetFormatField(c_strtel_mobile), c_str_mobilemask);
    EXPECT_EQ(CContactEnt::GetFormatField(c_strmulti_addr), c_str_addrmask);
    // The second e-mail address has no format field, and FIELD_NONE says so.
    EXPECT_EQ(CContactEnt::GetFormatField(c_stremail_email2), FIELD_NONE);

    CContactTestDoc doc;
    const int none = AddContact(doc, {"", "", "Nobody"});
    const int other = AddContact(doc, {"", "", "Other"});
    // The roles are given as vet and breeder, but the text below names the breeder first: the
    // order is the record's own.
    const int two = AddContact(doc, {"", "", "Both", "", crole_vet | crole_breeder});
    // This flag is set by an edit and not through the role mask, and it must appear among the
    // attributes all the same.
    EditEnt(doc, doc.Contacts(), other, [](CEnt& e) { e.SetBOOLFieldVal(c_flag_other, TRUE); });
    // A contact without roles gives an empty text. The attribute's name is found in either case,
    // as "Attributes" here and "attributes" on the next line show.
    EXPECT_EQ(doc.Contact(none).GetAttribute("Attributes", CStringArray()), CString());
    // The words between tildes are terms, so the expected text goes through the same expansion and
    // follows the wording in use.
    EXPECT_EQ(doc.Contact(other).GetAttribute("attributes", CStringArray()), ExpandTerms("~Other~"));
    EXPECT_EQ(doc.Contact(two).GetAttributesText(), ExpandTerms("~Breeder~, ~Vet~"));
    // No appointments: an empty text, not "0".
    EXPECT_EQ(doc.Contact(two).GetAttribute("AppointmentRecordCount", CStringArray()), CString());
}

TEST(ContactEntTest, BredCountCountsTheFirstBreederOnly)
{
    CContactTestDoc doc;
    const int c = AddContact(doc, {"", "", "Smith"});
    // Both animals name the contact as breeder and only Queen names it as owner, hence 2 bred and
    // 1 owned.
    AddAnimals(doc, {{"Rex", c}, {"Queen", c, c}});
    EXPECT_EQ(doc.Contact(c).GetAttribute("BredCount", CStringArray()), CString("2"));
    EXPECT_EQ(doc.Contact(c).GetAttribute("OwnedCount", CStringArray()), CString("1"));
    // A count of zero comes out as an empty text, not as "0".
    EXPECT_EQ(doc.Contact(c).GetAttribute("SoldToCount", CStringArray()), CString());
}

TEST(ContactEntTest, OlderLayoutsHoldTheFieldsOfTheirVersion)
{
    CContactTestDoc doc;
    const CEnt& e = *doc.Contacts().GetSampleEnt();
    CFieldArray flags, texts, dates;
    // Asks for one kind of value at a time, here as version 3 stored them. That version had 15
    // flags, 18 texts and no dates.
    e.GetOlderLayoutFields(pk_bool, 3, flags);
    e.GetOlderLayoutFields(pk_text, 3, texts);
    e.GetOlderLayoutFields(pk_date, 3, dates);
    ASSERT_EQ(flags.GetSize(), 15);
    // The position in the list is checked as well as the number of fields, so a reordered layout
    // fails too.
    EXPECT_EQ(flags[11], c_flag_showorganisingbody);
    EXPECT_EQ(flags[14], c_flag_haswebsite);
    ASSERT_EQ(texts.GetSize(), 18);
    EXPECT_EQ(texts[0], c_str_surname);
    EXPECT_EQ(texts[17], c_strmulti_animalsjudged);
    EXPECT_EQ(dates.GetSize(), 0);
    // Every version from 0 to 8 reads; 9 is the current layout and has no lists.
    const INT_PTR expectedTexts[] = {14, 18, 18, 18, 18, 19, 25, 26, 29};
    // The same array is used for each version, and the call must replace its contents: version 1
    // gives 18 texts, not 14 + 18 = 32.
    for (BYTE v = 0; v < 9; ++v) {
        e.GetOlderLayoutFields(pk_text, v, texts);
        EXPECT_EQ(texts.GetSize(), expectedTexts[v]) << int(v);
    }
    // Dates are present by version 6, with 7 of them, where version 3 had none.
    e.GetOlderLayoutFields(pk_date, 6, dates);
    EXPECT_EQ(dates.GetSize(), 7);
    for (EPackedValueKind k : {pk_bool, pk_text, pk_date, pk_currency, pk_int, pk_ref, pk_time}) {
        // flags still holds the 15 fields of version 3 on the first round, so a size of 0 shows
        // that the call empties the array even when it has nothing to put in.
        e.GetOlderLayoutFields(k, 9, flags);
        EXPECT_EQ(flags.GetSize(), 0);
        // A version number far beyond the current one is answered with an empty list as well.
        e.GetOlderLayoutFields(k, 200, flags);
        EXPECT_EQ(flags.GetSize(), 0);
    }
    EXPECT_EQ(doc.Contacts().GetConfig()->m_kindCodeByte, 0x82);
    EXPECT_EQ(doc.Contacts().GetConfig()->m_wKindAttributes, 0x509);
}

TEST(ContactEntTest, LettersSummaryAndListingHeadings)
{
    const CString change = CContactEnt::GetSampleFormText(2);
    const CString sample = CContactEnt::GetSampleFormText(1);
    // Under the addressee's name stands the addressee's address, not the sender's.
    EXPECT_EQ(change.GetLength(), 447);
    // The 58 characters are a line break (2), the name (10), a line break (2), the address with
    // its fallback (42) and a line break (2).
    EXPECT_EQ(change.Left(58), CString("\r\n<FullName>\r\n[e*** Address Not Given ***,,[m<Address>]]\r\n"));
    EXPECT_EQ(sample.GetLength(), 1574);
    EXPECT_EQ(change.Right(29), CString("\r\n<$LicencedUserFullName>\r\n\r\n"));
    EXPECT_EQ(sample.Right(25), CString("used to create this form."));
    EXPECT_NE(sample.Find("{b+}\\<FullName>{b-}"), -1);
    // Only 1 and 2 have a sample form; the numbers on either side give an empty text.
    EXPECT_EQ(CContactEnt::GetSampleFormText(0), CString());
    EXPECT_EQ(CContactEnt::GetSampleFormText(3), CString());

    const CString bought = CContactEnt::GetAssociatedAnimalsFormText(13);
    EXPECT_NE(bought.Find("<BoughtFrom,Mother>"), -1);
    EXPECT_NE(bought.Find("<FullName>"), -1);
    // Unlike the sample forms, an unknown number here falls back to form 3, the list of animals
    // bred, whether it is too large or negative.
    EXPECT_EQ(CContactEnt::GetAssociatedAnimalsFormText(21), CContactEnt::GetAssociatedAnimalsFormText(3));
    EXPECT_EQ(CContactEnt::GetAssociatedAnimalsFormText(-4), CContactEnt::GetAssociatedAnimalsFormText(3));
    EXPECT_NE(CContactEnt::GetAssociatedAnimalsFormText(3).Find("<BredBy,Name>"), -1);

    CContactTestDoc doc;
    EXPECT_EQ(doc.Contacts().GetSampleEnt()->GetSummaryTemplate().Left(30), CString("    ~ContactTitle~: <Title>\n  "));
}

TEST(ContactEntTest, ExchangeFieldTableAndExtraFields)
{
    CContactTestDoc doc;
    CDWordArray codes, subFields, opens, closes;
    CFieldArray fields;
    // Fills codes and fields side by side: the code at one position belongs to the field at the
    // same position.
    doc.Contacts().GetSampleEnt()->GetFieldChoices(codes, fields, subFields, opens, closes, FALSE);
    auto fidOf = [&](EField f) {
        for (INT_PTR i = 0; i < fields.GetSize(); ++i)
            if (fields[i] == f)
                return static_cast<int>(codes[i]);
        // 0 stands for a field that is not in the table.
        return 0;
    };
    EXPECT_EQ(fidOf(c_str_title), 202);
    EXPECT_EQ(fidOf(c_str_surname), 204);
    // The codes are kept as unsigned values, so -221 is held as 4294967075 and becomes negative
    // again through the cast in fidOf. The sign matters, as 221 belongs to another field.
    EXPECT_EQ(fidOf(c_strmulti_animalsbred), -221);
    EXPECT_EQ(fidOf(c_str_prefixnumber), 221);
    EXPECT_EQ(fidOf(c_str_country), 0);  // the country travels as an extra field only
    const SContactExtraField* pExtra = nullptr;
    // The call points pExtra at the table and returns its length. The length must be right before
    // entry 7 is read.
    ASSERT_EQ(GetContactExtraExchangeFields(pExtra), 8);
    EXPECT_EQ(pExtra[0].m_nFid, int(cfid_fullname));
    EXPECT_STREQ(pExtra[7].m_name, "Postcode or Zip");
}

}  // namespace
