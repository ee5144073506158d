// The mating kind: its schema and stored layouts, its computed texts (due date, ready date and
// period, mating dates, total charge), its litter with the litter tokens, the pair's inbreeding
// and relationship, and the reset of a duplicated mating.
#include "platform/base/Settings.h"

#include "foundation/CurrencyText.h"

#include "database/EntConfig.h"

#include "records/animal/Inbreeding.h"

#include "tests/records/mating/MatingTestDoc.h"

#include <gtest/gtest.h>

namespace {

// The value stays in the profile after the test that wrote it, which is why the fixture writes
// both of its preferences again before each test.
void SetPreference(LPCTSTR key, int value)
{
    CProfile::Get().WriteProfileInt("Preferences", key, value);
}

class MatingEntTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The 68 days are the basis of the due dates below. A default of 0 ready days means that a
        // mating without its own period has no ready date.
        SetPreference("DefaultDaysGestation", 68);
        SetPreference("DefaultDaysReadyWhen", 0);
        sire = doc.AddAnimal("Bramble Sire", sex_male);
        dam = doc.AddAnimal("Clover Dam", sex_female);
    }
    CMatingTestDoc doc;
    int sire = ENTRY_NONE;
    int dam = ENTRY_NONE;
};

TEST(MatingSchemaTest, StoredLayoutAndTokens)
{
    const CEntConfig& c = GetMatingEntConfig();
    EXPECT_EQ(c.m_kindCodeByte, 149);
    EXPECT_EQ(c.m_wKindAttributes, 0x104);
    // The order matters as much as the content: a field inserted in the middle would move the ones
    // after it to other positions. The size is asserted first so that the loop stays within both
    // lists.
    const EField texts[] = {
        g_str_u1,          g_str_u2,      g_str_u3,           g_strmulti_notes,       m_str_tag,
        m_str_costsreason, m_str_numlive, m_str_numstillborn, m_str_numdiedinnesting, m_strmulti_mothersdiet,
        m_str_readywhen,   g_str_u4,      g_str_u5,           g_str_source,           g_strmulti_history};
    ASSERT_EQ(c.m_textFields.GetSize(), INT_PTR(std::size(texts)));
    for (size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(c.m_textFields[INT_PTR(i)], texts[i]) << i;
    ASSERT_EQ(c.m_countFields.GetSize(), 7);
    // Position 5 is the sixth of the seven count fields; the version 3 layout in the next test
    // ends with the matching field for females at position 6.
    EXPECT_EQ(c.m_countFields[5], m_int_survivingmales);
    EXPECT_EQ(c.m_boolFields[0], m_flag_hasaddedstudfeeandcostsacctent);

    CString label;
    EXPECT_TRUE(c.LookupToken("ExpectedDateOfBirth", label));
    EXPECT_TRUE(c.LookupToken("FatherShortTitledName", label));
    EXPECT_TRUE(c.LookupToken("MotherShortTitledName", label));
    EXPECT_TRUE(c.LookupToken("ReadyIn", label));
    // The stud-fee mark is internal: no token.
    EXPECT_FALSE(c.LookupToken("HasAddedStudFeeAndCostsAccountingRecord", label));
}

TEST(MatingSchemaTest, OlderLayoutsReadTheirOwnFieldLists)
{
    CMatingEnt e;
    // One array serves all cases, so each call has to replace what the previous one left. The
    // currency case leaves 2 fields, and the int case of version 1 right after it must give 0.
    CFieldArray fields;
    struct SCase {
        EPackedValueKind kind;
        BYTE version;
        INT_PTR count;
    };
    // Each kind has its own range of older versions. References have a list for version 0 while
    // texts have none, and version 4 gives no fields for either of them.
    const SCase cases[] = {
        {pk_bool, 1, 1},     {pk_bool, 2, 6}, {pk_text, 1, 11}, {pk_text, 3, 13}, {pk_date, 2, 8},
        {pk_currency, 1, 2}, {pk_int, 1, 0},  {pk_int, 2, 5},   {pk_int, 3, 7},   {pk_time, 3, 0},
        {pk_ref, 0, 2},      {pk_ref, 3, 2},  {pk_ref, 4, 0},   {pk_text, 4, 0},  {pk_text, 0, 0},
    };
    for (const SCase& c : cases) {
        e.GetOlderLayoutFields(c.kind, c.version, fields);
        EXPECT_EQ(fields.GetSize(), c.count) << c.kind << " v" << int(c.version);
    }
    // Asked again because the last case of the loop left the array empty.
    e.GetOlderLayoutFields(pk_int, 3, fields);
    EXPECT_EQ(fields[6], m_int_survivingfemales);
}

TEST_F(MatingEntTest, DueDateReadyDateAndMatingDates)
{
    const int n = doc.AddMating(sire, dam, 2027, 3, 1);
    // 1 March plus 68 days: 30 days reach 31 March, 60 reach 30 April, and the other 8 give 8 May.
    EXPECT_EQ(doc.Token(n, "<ExpectedDateOfBirth>"), CString("08/05/2027"));
    EXPECT_EQ(doc.Token(n, "<ReadyWhenDate>"), CString());
    EXPECT_EQ(doc.Token(n, "<ReadyWhenPeriod>"), CString());
    // Without an end date the text is the start date alone, with no "to".
    EXPECT_EQ(doc.Token(n, "<MatingDates>"), CString("01/03/2027"));
    // The parents' own tokens through the links.
    EXPECT_EQ(doc.Token(n, "<MotherName>"), CString("Clover Dam"));

    // The mother's own gestation period wins; the ready period counts from the due date, or
    // from the litter's birth once it is known.
    const int dam2 = doc.AddAnimal("Daisy Dam", sex_female, ENTRY_NONE, ENTRY_NONE, 0, 0, 0,
                                   [](CEnt& e) { e.SetTextFieldVal(a_str_breeddb_gestation, "60"); });
    const int m = doc.AddMating(sire, dam2, 2027, 3, 1, [](CEnt& e) {
        e.SetTextFieldVal(m_str_readywhen, "42");
        e.SetDateFieldVal(m_date_end, 2027, 3, 3);
    });
    // The mother's 60 days replace the default 68, so 1 March leads to 30 April.
    EXPECT_EQ(doc.Token(m, "<ExpectedDateOfBirth>"), CString("30/04/2027"));
    // 42 days from the due date of 30 April: 31 days reach 31 May, and 11 more give 11 June.
    EXPECT_EQ(doc.Token(m, "<ReadyWhenDate>"), CString("11/06/2027"));
    EXPECT_EQ(doc.Token(m, "<MatingDates>"), CString("01/03/2027 to 03/03/2027"));
    {
        // The birth is stored through an edit of the existing mating, so the next check shows that
        // the ready date is worked out again and not kept from the earlier reading.
        CRegDocBatch batch(&doc, 1);
        CEnt* e = doc.Matings().BeginEditEnt(m);
        e->SetDateFieldVal(m_date_birth, 2027, 5, 2);
        doc.Matings().StoreEditedEnt(e);
        batch.End(1, 0, 0);
    }
    // The count now starts at the birth on 2 May instead of the due date, and 42 days later is 13
    // June.
    EXPECT_EQ(doc.Token(m, "<ReadyWhenDate>"), CString("13/06/2027"));

    // The default ready period serves a mating without its own.
    SetPreference("DefaultDaysReadyWhen", 7);
    // The due date of 8 May plus 7 days. The mating itself was not edited, so the preference is
    // read when the token is asked for.
    EXPECT_EQ(doc.Token(n, "<ReadyWhenDate>"), CString("15/05/2027"));
    // The default feeds the date only; the period text reports nothing but the mating's own entry.
    EXPECT_EQ(doc.Token(n, "<ReadyWhenPeriod>"), CString());
}

TEST_F(MatingEntTest, ReadyPeriodInWeeksAndDays)
{
    // The number at the start of the text is split into weeks of 7 days and a remainder, so 45
    // gives 6 weeks and 3 days. A part that is zero is left out and a part of one is in the
    // singular. Zero, a negative number, or text without a number gives an empty period, while "10
    // days" is read as 10.
    const struct {
        const char* readyIn;
        const char* text;
    } cases[] = {{"42", "6 weeks"},
                 {"45", "6 weeks, 3 days"},
                 {"0", ""},
                 {"", ""},
                 {"1", "1 day"},
                 {"8", "1 week, 1 day"},
                 {"-5", ""},
                 {"soon", ""},
                 {"10 days", "1 week, 3 days"}};
    for (const auto& c : cases) {
        const int n =
            doc.AddMating(sire, dam, 2027, 3, 1, [&](CEnt& e) { e.SetTextOrNullStr(m_str_readywhen, c.readyIn); });
        EXPECT_EQ(doc.Token(n, "<ReadyWhenPeriod>"), CString(c.text)) << c.readyIn;
    }
}

TEST_F(MatingEntTest, TotalChargeAddsWhatIsSet)
{
    const DWORD fee = MakeCurrencyAmount(120, 0, false), costs = MakeCurrencyAmount(10, 50, false);
    // The three matings differ in their day as well as in their charges: neither amount, the costs
    // alone, and both.
    const int none = doc.AddMating(sire, dam, 2027, 1, 10);
    const int onlyCosts =
        doc.AddMating(sire, dam, 2027, 1, 11, [&](CEnt& e) { e.SetCurrencyFieldVal(m_currency_costs, costs, 1); });
    const int both = doc.AddMating(sire, dam, 2027, 1, 12, [&](CEnt& e) {
        e.SetCurrencyFieldVal(m_currency_fee, fee, 1);
        e.SetCurrencyFieldVal(m_currency_costs, costs, 1);
    });
    // With neither amount set the total is empty text, not a formatted zero.
    EXPECT_EQ(doc.Token(none, "<TotalCharge>"), CString());
    EXPECT_EQ(doc.Token(onlyCosts, "<TotalCharge>"), FormatCurrencyAmount(CCurrencyAmount(costs, 1), currencyOutput));
    // 120.00 plus 10.50 makes 130.50. The expected text comes from the same formatter, so the
    // check does not depend on how currency is written.
    EXPECT_EQ(doc.Token(both, "<TotalCharge>"),
              FormatCurrencyAmount(CCurrencyAmount(MakeCurrencyAmount(130, 50, false), 1), currencyOutput));
}

TEST_F(MatingEntTest, LitterOfSeventeenInNameOrder)
{
    // Pups named so that name order differs from the order they were added in.
    std::vector<CString> names;
    // Counts down so that the last name is added first. The two-digit numbers make text order
    // agree with number order, as "Pup 2" would otherwise sort after "Pup 10".
    for (int i = 17; i >= 1; --i) {
        CString name;
        name.Format("Pup %02d", i);
        names.push_back(name);
        // Multiples of 3 have an unknown sex: 3, 6, 9, 12 and 15. These five count in the litter
        // of 17 but in neither the 6 males nor the 6 females.
        const int sex = i % 3 == 0 ? sex_unknown : (i % 2 ? sex_male : sex_female);
        // Only pups 1 to 4 are marked for registration, which gives the RegLitterMate tokens a
        // shorter list than the plain ones.
        doc.AddAnimal(name, sex, sire, dam, 2027, 5, 8,
                      [&](CEnt& e) { e.SetBOOLFieldVal(a_flag_includeinregistrationdocs, i <= 4); });
    }
    // Same parents, another day: another litter.
    doc.AddAnimal("Pup 00 later", sex_male, sire, dam, 2027, 9, 1);
    // The birth date picks the litter. "Pup 00 later" sorts before every other name, so if it were
    // let in, it would move each numbered token by one as well as raise the count.
    const int n = doc.AddMating(sire, dam, 2027, 3, 1, [](CEnt& e) { e.SetDateFieldVal(m_date_birth, 2027, 5, 8); });

    EXPECT_EQ(doc.Token(n, "<LitterMateCount>"), CString("17"));
    // Males: odd numbers not divisible by 3 (1 5 7 11 13 17); females: even ones (2 4 8 10 14 16).
    EXPECT_EQ(doc.Token(n, "<LitterMateMales>"), CString("6"));
    EXPECT_EQ(doc.Token(n, "<LitterMateFemales>"), CString("6"));
    EXPECT_EQ(doc.Token(n, "<RegLitterMateCount>"), CString("4"));
    // Numbers count from 1, and 0 is taken as 1. A number past the end gives empty text, and so
    // does one too large for 32 bits, which must not wrap round to some pup. Token names ignore
    // case, and the part after the number can be a token of the pup's own, such as its mother's
    // name.
    const struct {
        const char* token;
        const char* value;
    } cases[] = {{"<LitterMate16Name>", "Pup 16"},    {"<LitterMate0Name>", "Pup 01"},
                 {"<LitterMate1Name>", "Pup 01"},     {"<LitterMate17Name>", "Pup 17"},
                 {"<LitterMate99Name>", ""},          {"<littermate2name>", "Pup 02"},
                 {"<RegLitterMate4Name>", "Pup 04"},  {"<RegLitterMate5Name>", ""},
                 {"<LitterMate99999999999Name>", ""}, {"<LitterMate3MotherName>", "Clover Dam"}};
    for (const auto& c : cases)
        EXPECT_EQ(doc.Token(n, c.token), CString(c.value)) << c.token;

    // The litter follows changes to the animals.
    doc.AddAnimal("Pup 18", sex_male, sire, dam, 2027, 5, 8);
    EXPECT_EQ(doc.Token(n, "<LitterMateCount>"), CString("18"));
    EXPECT_EQ(doc.Token(n, "<LitterMate18Name>"), CString("Pup 18"));
}

TEST_F(MatingEntTest, TheLitterFollowsABatchThatIsUndone)
{
    doc.AddAnimal("Pup A", sex_male, sire, dam, 2027, 5, 8);
    const int n = doc.AddMating(sire, dam, 2027, 3, 1, [](CEnt& e) { e.SetDateFieldVal(m_date_birth, 2027, 5, 8); });
    // Read before the batch on purpose, so that a litter has already been worked out when the
    // animals change and are then put back.
    EXPECT_EQ(doc.Token(n, "<LitterMateCount>"), CString("1"));
    {
        CRegDocBatch batch(&doc);
        CEnt* e = doc.Animals().NewEnt();
        e->SetTextFieldVal(a_str_name, "Pup B");
        e->SetRefFieldVal(a_refanimal_father, sire);
        e->SetRefFieldVal(a_refanimal_mother, dam);
        e->SetDateFieldVal(a_date_birth, 2027, 5, 8);
        doc.Animals().AddNewEnt(e);
        batch.Rollback();
    }
    // The undone pup must be gone. This reading also comes between the two batches, so the next
    // one has a fresh result to replace.
    EXPECT_EQ(doc.Token(n, "<LitterMateCount>"), CString("1"));
    {
        // Another change that brings the register's counter to where the undone one had it.
        CRegDocBatch batch(&doc);
        CEnt* e = doc.Animals().NewEnt();
        e->SetTextFieldVal(a_str_name, "Pup C");
        e->SetRefFieldVal(a_refanimal_father, sire);
        e->SetRefFieldVal(a_refanimal_mother, dam);
        e->SetDateFieldVal(a_date_birth, 2027, 5, 8);
        doc.Animals().AddNewEnt(e);
        batch.Commit();
    }
    // Pup A and Pup C. A result of 1 would mean that the litter from before the second batch was
    // still in use.
    EXPECT_EQ(doc.Token(n, "<LitterMateCount>"), CString("2"));
    EXPECT_EQ(doc.Token(n, "<LitterMate2Name>"), CString("Pup C"));
}

TEST_F(MatingEntTest, NoDateOfBirthNoLitter)
{
    doc.AddAnimal("Pup", sex_male, sire, dam, 2027, 5, 8);
    // The due date works out at 8 May, the very day the pup was born, yet the litter stays empty:
    // only a recorded birth date counts.
    const int n = doc.AddMating(sire, dam, 2027, 3, 1);
    // The count gives "0" for no litter, whereas a pup's name gives empty text.
    EXPECT_EQ(doc.Token(n, "<LitterMateCount>"), CString("0"));
    EXPECT_EQ(doc.Token(n, "<LitterMate1Name>"), CString());
    CEntMatchData search;
    CRegIndex* pIndex = nullptr;
    // The title is optional, so a caller who needs only the search can pass null for it.
    EXPECT_FALSE(doc.Mating(n).GetRelatedSubset(CMatingEnt::subset_litter, search, pIndex, nullptr));
}

TEST_F(MatingEntTest, PairInbreedingAndRelationshipAreTheEnginesFigures)
{
    // Half-siblings by the same sire.
    const int other = doc.AddAnimal("Other Dam", sex_female);
    const int son = doc.AddAnimal("Son", sex_male, sire, dam, 2025, 1, 1);
    const int daughter = doc.AddAnimal("Daughter", sex_female, sire, other, 2025, 2, 1);
    const int n = doc.AddMating(son, daughter, 2027, 3, 1);
    CStringArray none;
    const CString f = doc.Token(n, "<InbreedingCoefficient>");
    // The mother goes first here and the father second; the relationship call further down takes
    // them the other way round.
    EXPECT_EQ(f, FormatPairInbreedingToken(doc.Animals(), daughter, son, none));
    CICData data;
    GetMatingInbreeding(doc.Animals(), daughter, son, 10, icm_strict_min, data);
    // The only path runs from son to sire to daughter, three animals, and the sire is not inbred:
    // one half to the third power is 0.125.
    EXPECT_NEAR(data.m_dCoefficient, 0.125, 1e-9);
    EXPECT_EQ(doc.Token(n, "<RelationshipCoefficient>"),
              FormatRelationshipCoefficient(doc.Animals(), son, daughter, none));
    // Needed because the comparison above would also hold if both sides were empty.
    EXPECT_FALSE(doc.Token(n, "<RelationshipCoefficient>").IsEmpty());
    // Without a mother there is no pair.
    const int alone = doc.AddMating(son, ENTRY_NONE, 2027, 3, 2);
    EXPECT_EQ(doc.Token(alone, "<InbreedingCoefficient>"), CString());
}

TEST_F(MatingEntTest, DuplicatedMatingLosesTheStudFeeMark)
{
    const int n = doc.AddMating(sire, dam, 2027, 3, 1,
                                [](CEnt& e) { e.SetBOOLFieldVal(m_flag_hasaddedstudfeeandcostsacctent, TRUE); });
    // Clone hands over a new object that the caller must delete. The copy is never added to the
    // register.
    std::unique_ptr<CMatingEnt> copy(doc.Mating(n).Clone());
    // Cloning alone keeps the mark, so it is the reset that removes it.
    EXPECT_TRUE(copy->GetBOOLFieldVal(m_flag_hasaddedstudfeeandcostsacctent));
    copy->ResetAfterCopy();
    // The reset stores an explicit FALSE; the field is not left empty.
    EXPECT_FALSE(copy->IsFieldEmpty(m_flag_hasaddedstudfeeandcostsacctent));
    EXPECT_FALSE(copy->GetBOOLFieldVal(m_flag_hasaddedstudfeeandcostsacctent));
    // The reset leaves the parents alone.
    EXPECT_EQ(copy->GetRefFieldVal(m_refanimal_father), sire);
}

}  // namespace
