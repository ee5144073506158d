// The contact's extra fields of the exchange file: what is written for a contact (its full name,
// its address in parts by its address format, its country) and what an imported contact gets
// from them (names split from the full name, the address and the phone formats).
#include "fields/TextFieldMask.h"

#include "tests/records/contact/ContactTestDoc.h"

#include <gtest/gtest.h>

namespace {

// Runs the contact exchange code without a file: the writing side sends its lines into SWritten,
// and the reading side gets its values and callbacks from the test. The writer's two callbacks
// share one SWritten, so a change of indent shows in the lines that follow it. They hold a pointer
// to that object, which therefore has to outlive the writer. Assigning a fresh SWritten between
// two runs clears the lines, the indent and the failure point together.
struct SWritten {
    std::vector<CString> lines;
    int nIndent = 0;
    int nFailAt = -1;  // the line that cannot be written
    SContactExchangeWriter Writer()
    {
        return {[this](const CString& line) {
                    // nFailAt counts from 0 and is compared with the number of lines taken so far;
                    // its start value -1 matches no count, so nothing fails. A refused line is not
                    // stored, so the count stays there and later lines would be refused too.
                    if (int(lines.size()) == nFailAt)
                        return FALSE;
                    lines.push_back(CString(' ', nIndent) + line);
                    return TRUE;
                },
                [this](int delta) { nIndent += delta; }};
    }
};

// The address formats of the test: a five-line one with the third and fourth street lines.
BOOL Formats(const CString& name, CString& stringForm)
{
    if (name != "Five")
        return FALSE;
    CTextFieldMask mask;
    // The last line holds two fields parted by a comma, so "Westshire, ZZ1 4QT" gives a region and
    // a postcode.
    mask.m_strDefinition = "Street1-*-1\nStreet3-*-1\nStreet4-*-1\nTownOrCity-*-1\nStateOrRegion-*-1,ZipOrPostcode-*-0";
    stringForm = mask.ToString();
    return TRUE;
}

TEST(ContactExchangeTest, DeclarationsNameTheEightExtraFields)
{
    SWritten out;
    ASSERT_TRUE(WriteContactExchangeDeclarations(out.Writer()));
    ASSERT_EQ(out.lines.size(), 8u);
    EXPECT_EQ(out.lines[0], "<field name='Full Name' fid='201' type='string'/>");
    EXPECT_EQ(out.lines[7], "<field name='Postcode or Zip' fid='212' type='string'/>");
    SWritten failing;
    failing.nFailAt = 3;
    EXPECT_FALSE(WriteContactExchangeDeclarations(failing.Writer()));
    EXPECT_EQ(failing.lines.size(), 3u);
}

TEST(ContactExchangeTest, ARecordWritesItsNameAndTheAddressPartsItHas)
{
    CContactTestDoc doc;
    const int plain = AddContact(doc, {"Mrs", "Ann", "Smith & Co <UK>"});
    SWritten out;
    ASSERT_TRUE(WriteContactExchangeRecord(doc.Contact(plain), out.Writer(), Formats));
    ASSERT_EQ(out.lines.size(), 1u);  // no address, no country: no group
    EXPECT_EQ(out.lines[0], "<f fid='201'>Mrs Ann Smith &#038; Co &#060;UK&#062;</f>");

    const int abroad = AddContact(doc, {"", "", "Jones"});
    EditEnt(doc, doc.Contacts(), abroad, [](CEnt& e) {
        e.SetTextFieldVal(c_str_country, "Wales");
        e.SetTextFieldVal(c_strmulti_addr, "1 Lane\nTown");  // no format: no parts
    });
    out = SWritten();
    ASSERT_TRUE(WriteContactExchangeRecord(doc.Contact(abroad), out.Writer(), Formats));
    // The group's tags stand at the margin and its content two blanks in, so the indent must be
    // raised after the opening tag and taken back before the closing one.
    EXPECT_EQ(out.lines, (std::vector<CString>{"<f fid='201'>Jones</f>", "<g>", "  <f fid='211'>Wales</f>", "</g>"}));

    EditEnt(doc, doc.Contacts(), abroad, [](CEnt& e) {
        e.SetTextFieldVal(c_str_addrmask, "Five");
        e.SetTextFieldVal(c_strmulti_addr, "Rose Cottage\nMill Lane\nUpper End\nHarwood\nWestshire, ZZ1 4QT");
    });
    out = SWritten();
    ASSERT_TRUE(WriteContactExchangeRecord(doc.Contact(abroad), out.Writer(), Formats));
    // Five address lines give five fields: the third and fourth street lines share field 208,
    // joined by a comma, and the last line is split into 210 and 212. The country has a field of
    // its own and is placed by number between those two.
    EXPECT_EQ(out.lines, (std::vector<CString>{"<f fid='201'>Jones</f>", "<g>", "  <f fid='206'>Rose Cottage</f>",
                                               "  <f fid='208'>Mill Lane, Upper End</f>", "  <f fid='209'>Harwood</f>",
                                               "  <f fid='210'>Westshire</f>", "  <f fid='211'>Wales</f>",
                                               "  <f fid='212'>ZZ1 4QT</f>", "</g>"}));

    // A contact without a surname has no full name: that line is not written.
    EditEnt(doc, doc.Contacts(), abroad, [](CEnt& e) { e.ClearFieldVal(c_str_surname); });
    out = SWritten();
    ASSERT_TRUE(WriteContactExchangeRecord(doc.Contact(abroad), out.Writer(), Formats));
    EXPECT_EQ(out.lines[0], "<g>");
    out = SWritten();
    out.nFailAt = 2;
    EXPECT_FALSE(WriteContactExchangeRecord(doc.Contact(abroad), out.Writer(), Formats));
}

TEST(ContactExchangeTest, AnImportedContactGetsItsNamesFromTheFullName)
{
    struct SCase {
        const char* full;
        const char* surname;
        const char* title;
        const char* forenames;
    };
    // The surname is the last word, but "3rd" is passed over and dropped. "Ann" is no title and
    // stays a forename. In "Mr & Mrs Jones" just the first word becomes the title and "& Mrs" is
    // left to the forenames.
    const SCase cases[] = {
        {"Dr John Smith", "Smith", "Dr", "John"},
        {"Smith", "Smith", "", ""},
        {"Mr & Mrs Jones", "Jones", "Mr", "& Mrs"},
        {"  Ann  Lee 3rd ", "Lee", "", "Ann"},
    };
    for (const SCase& c : cases) {
        CString surname, title, forenames;
        ASSERT_TRUE(SplitPersonName(c.full, surname, title, forenames)) << c.full;
        EXPECT_EQ(surname, c.surname) << c.full;
        EXPECT_EQ(title, c.title) << c.full;
        EXPECT_EQ(forenames, c.forenames) << c.full;
    }
    CString s, t, f;
    EXPECT_FALSE(SplitPersonName(" 123 ", s, t, f));

    CContactTestDoc doc;
    std::unique_ptr<CContactEnt> pNew(static_cast<CContactEnt*>(doc.Contacts().NewEnt()));
    SContactExchangeInput input;
    input.values = {{201, "Dr John Smith"}, {211, " Wales "}, {213, "01632 960123"}, {215, "none"}};
    // The country arrives in the last of the seven parts and is passed on unchanged, so the blanks
    // around " Wales " have to be removed outside this callback.
    input.formatAddress = [](const CString(&parts)[7], CString& address, CString& country, CString& format) {
        address = parts[0];
        country = parts[6];
        format = country.IsEmpty() ? CString() : CString("International-4line");
    };
    // "01632 960123" begins with 0 and gets a format; "none" gets an empty one, which must leave
    // the format field empty.
    input.detectPhoneFormat = [](const CString& number) { return number[0] == '0' ? CString("Area Num") : CString(); };
    EXPECT_TRUE(ReadContactExchangeRecord(*pNew, input));
    EXPECT_EQ(pNew->GetFullName(), "Dr John Smith");
    EXPECT_EQ(pNew->GetTextFieldVal(c_str_country), "Wales");
    EXPECT_EQ(pNew->GetTextFieldVal(c_str_addrmask), "International-4line");
    EXPECT_EQ(pNew->GetTextFieldVal(c_str_phonemask), "Area Num");
    EXPECT_TRUE(pNew->IsFieldEmpty(c_str_mobilemask));  // no format fits

    // A record with a surname keeps its names; one with forenames keeps them.
    std::unique_ptr<CContactEnt> pNamed(static_cast<CContactEnt*>(doc.Contacts().NewEnt()));
    pNamed->SetTextFieldVal(c_str_surname, "Brown");
    EXPECT_TRUE(ReadContactExchangeRecord(*pNamed, input));
    EXPECT_EQ(pNamed->GetFullName(), "Brown");
    std::unique_ptr<CContactEnt> pPart(static_cast<CContactEnt*>(doc.Contacts().NewEnt()));
    // Only the gaps are filled: title and surname come from "Dr John Smith", while "John" does not
    // replace "Jack".
    pPart->SetTextFieldVal(c_str_forename, "Jack");
    EXPECT_TRUE(ReadContactExchangeRecord(*pPart, input));
    EXPECT_EQ(pPart->GetFullName(), "Dr Jack Smith");
    // These records were never added to the register. release() gives up the pointers' ownership
    // first, so that they do not delete what the register discards.
    for (auto* p : {pNew.release(), pNamed.release(), pPart.release()})
        doc.Contacts().DiscardNewEnt(p);
}

}  // namespace
