// What the contact's forms are made of: the details layouts and the envelope and label texts.
#include "foundation/Terms.h"

#include "records/contact/ContactForms.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace {

// The tokens of the text, each found after the one before.
void ExpectInOrder(const CString& text, std::initializer_list<const char*> tokens, const char* what)
{
    // The position from which the next token is searched; it only moves forward, which is what
    // makes the check one of order.
    int at = 0;
    for (const char* token : tokens) {
        const int found = text.Find(token, at);
        EXPECT_GE(found, at) << what << ": " << token << " missing or out of order";
        // A missing token leaves the position alone, so it costs one failure and the tokens after
        // it are still checked. Going one past the start of a match is enough to make a repeated
        // token need a second occurrence.
        if (found >= 0)
            at = found + 1;
    }
}

TEST(ContactFormsTest, DetailsLayoutsHoldTheirFieldsInOrder)
{
    // Pairs of form type and layout type that have no layout must give an empty text. For form
    // type 0 the layout types in use here are 0 to 3, so 4 and -1 lie just outside on either side.
    for (const auto& [formType, type] : {std::pair{0, 4}, std::pair{0, -1}, std::pair{1, 4}, std::pair{2, 1}})
        EXPECT_TRUE(BuildContactDetailsFormSpec(formType, type).IsEmpty()) << formType << " " << type;

    // Tab stop: the longest stored label ("~Phone~ (~ShortAlternative~)", 28 characters) + 10.
    const CString all = BuildContactDetailsFormSpec(0, 1);
    EXPECT_EQ(all.Left(5), "{T38}");
    // The closing bracket belongs to the token: "<Phone>" cannot be met by "<PhoneAlt>". A u or j
    // in front of a field is checked along with it.
    ExpectInOrder(all,
                  {"<Title>",
                   "<Forenames>",
                   "<Surname>",
                   "<Prefixes>",
                   "<PrefixNo>",
                   "<Attributes>",
                   "<SaleEnqDate>",
                   "<StudEnqDate>",
                   "<Phone>",
                   "<PhoneAlt>",
                   "<Fax>",
                   "<Mobile>",
                   "[u<Email>]",
                   "[u<EmailAlt>]",
                   "[u<Website>]",
                   "j<BreederOf>",
                   "j<ClubSecretaryOf>",
                   "j<ShowManagerOf>",
                   "j<JudgeOf>",
                   "j<MemberOf>",
                   "j<Address>",
                   "<Country>",
                   "<User1>",
                   "<UserCount5>",
                   "<Notes>",
                   "<Source>",
                   "<History>",
                   "<OwnedCount>",
                   "<BredCount>",
                   "<PurchasedFromCount>",
                   "<SoldToCount>",
                   "<VetRecordCount>",
                   "<VaccinationRecordCount>",
                   "<AccountingRecordCount>",
                   "<AppointmentRecordCount>"},
                  "All Details");
    // Labels are expanded in document markup, and a link's value is set off as a block.
    EXPECT_NE(all.Find("[m" + ExpandTerms("~Address~") + "]:{b-}{t}{L"), -1);
    EXPECT_NE(all.Find("%{L0}\r\n,[m[{v0}j<Address>]]]"), -1);

    // An initializer_list only refers to its tokens. Initialising the array directly, as here,
    // keeps them alive as long as parts itself; a list assigned to a member later would not be
    // kept.
    const struct {
        int type;
        std::initializer_list<const char*> has;
        std::initializer_list<const char*> lacks;
    } parts[] = {
        {0, {"<Surname>", "<Source>", "<AppointmentRecordCount>"}, {"<Prefixes>", "<Notes>", "<User1>"}},
        {2, {"<Surname>", "<Notes>"}, {"<Source>", "<User1>", "<Phone>"}},
        {3, {"<Surname>", "<User1>", "<UserAttributes>", "<UserCount5>"}, {"<Notes>", "<Source>"}},
    };
    for (const auto& p : parts) {
        const CString text = BuildContactDetailsFormSpec(0, p.type);
        ExpectInOrder(text, p.has, "layout");
        for (const char* token : p.lacks)
            EXPECT_EQ(text.Find(token), -1) << p.type << " " << token;
    }

    // Text forms: labels padded to the longest label + 1 ("~Date~ ~Record~ ~Created~" in
    // "Admin"), a blank line after the names, continuation lines under the values.
    const CString admin = BuildContactDetailsFormSpec(1, 0);
    // Position 0 means that the text starts with this line. The width 26 is the 25 characters of
    // the longest stored label, tildes included, plus 1.
    EXPECT_EQ(admin.Find("[e,[m[26r~ContactTitle~:]] %\r\n,[m<Title>]]"), 0) << admin.GetString();
    EXPECT_NE(admin.Find("[m<Surname>]]\r\n[e,[m[26r~Source~:]]"), -1) << admin.GetString();
    const CString allText = BuildContactDetailsFormSpec(1, 1);
    // The 30 blanks bring the address under the other values: the longest label of 28 characters
    // plus 1 gives a width of 29, and one blank follows the label.
    EXPECT_NE(allText.Find("[\r\n" + CString(' ', 30) + "j<Address>]"), -1);
    // Text forms are aligned with blanks alone, unlike form type 0, which sets a tab stop.
    EXPECT_EQ(allText.Find('\t'), -1);
}

TEST(ContactFormsTest, EnvelopeAndLabelTextsFollowTheirStyles)
{
    const CString plain = GetContactPrintStyleText(true, 0);
    // This style is compared whole, so a change to any bracket or line break shows here; the other
    // styles are checked by pieces or against each other.
    EXPECT_EQ(plain, "[\r\nj<FullName>\r\n[e*** Address ***\r\n*** Not Given ***,,[m<Address>]]]");
    EXPECT_EQ(GetContactPrintStyleText(false, 0), plain);
    EXPECT_NE(GetContactPrintStyleText(true, 1).Find("\r\n<Country>]"), -1);
    // A style number has no meaning without the flag: the text with the country is style 1 for
    // true but style 2 for false.
    EXPECT_EQ(GetContactPrintStyleText(false, 2), GetContactPrintStyleText(true, 1));
    const CString phone = GetContactPrintStyleText(false, 1);
    EXPECT_NE(phone.Find("[m" + ExpandTerms("~Phone~") + "]: ,[m<Phone>]"), -1);
    // A tilde left over would mean that a label was put in without its terms being expanded.
    EXPECT_EQ(phone.Find('~'), -1);
    // Each kind ends at its own number: true has styles 0 and 1, false has 0 to 2, and the next
    // number gives an empty text.
    EXPECT_TRUE(GetContactPrintStyleText(true, 2).IsEmpty());
    EXPECT_TRUE(GetContactPrintStyleText(false, 3).IsEmpty());
    EXPECT_EQ(GetContactPrintTemplate(true).nFormKind, 44);
    EXPECT_EQ(GetContactPrintTemplate(false).layouts.size(), 1u);
}

}  // namespace
