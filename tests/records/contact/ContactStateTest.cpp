// The contact register's working state: cattery names split and looked up, the breeder and owner
// offers after a save, and the check for cattery names two contacts share.
#include "platform/base/MessageBox.h"

#include "foundation/Terms.h"

#include "database/InconsistencyReport.h"

#include "tests/records/contact/ContactTestDoc.h"

#include <gtest/gtest.h>

namespace {

// Answers the offers from a queue (IDYES once it is empty) and records what was asked.
class COfferScript {
public:
    // The question handler is static, so it serves every document while the script lives, and it
    // points back to this object. Two scripts must not overlap: the second replaces the first
    // one's handler, and the end of either leaves none set.
    explicit COfferScript(std::vector<int> answers = {}) : m_answers(std::move(answers))
    {
        CContactRegTransientState::SetOfferQuestion([this](const CString& text, BOOL bMore) {
            // The question is recorded before an answer is chosen, so the tests see it whatever
            // the answer is.
            m_asked.push_back({text, bMore});
            if (m_answers.empty())
                return int(IDYES);
            const int answer = m_answers.front();
            m_answers.erase(m_answers.begin());
            return answer;
        });
    }
    // The handler must go with the object, or a later offer would call into a script that no
    // longer exists.
    ~COfferScript() { CContactRegTransientState::SetOfferQuestion(nullptr); }
    struct SAsked {
        CString text;
        BOOL bMore;
    };
    std::vector<SAsked> m_asked;

private:
    std::vector<int> m_answers;
};

TEST(ContactStateTest, CatteryNamesSplitAtCommasOutsideParentheses)
{
    struct SCase {
        const char* prefixes;
        std::vector<CString> names;
    };
    // Parentheses are counted by depth: in "A (b (c, d), e), F" the comma before e follows a
    // closing parenthesis but is still inside the outer pair, so only the one before F splits.
    // Pieces are trimmed and empty ones dropped, and a blank inside a name does not split it.
    const SCase cases[] = {
        {"Abc (Def, Ghi), Xyz", {"Abc (Def, Ghi)", "Xyz"}},
        {" Abc ,, , Def ", {"Abc", "Def"}},
        {"A (b (c, d), e), F", {"A (b (c, d), e)", "F"}},
        {"", {}},
        {"Van Dyke", {"Van Dyke"}},
    };
    for (const SCase& c : cases) {
        CStringArray names;
        SplitCatteryNames(c.prefixes, names);
        std::vector<CString> got;
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            got.push_back(names[i]);
        EXPECT_EQ(got, c.names) << c.prefixes;
    }
}

TEST(ContactStateTest, LookupFindsTheLatestHolderAndFollowsChanges)
{
    CContactTestDoc doc;
    CContactRegTransientState& state = doc.State();
    // Mode 1, the program's own, keeps the breeder and owner offers out of this test, which
    // installs no script.
    const int first = AddContact(doc, {"", "", "First", "abc"}, 1);
    const int later = AddContact(doc, {"", "", "Later", " ABC , Van der Berg"}, 1);
    // Both contacts hold the name in different letter case, and the one added later wins.
    EXPECT_EQ(state.FindContactByCatteryName("Abc"), later);
    EXPECT_EQ(state.FindContactByCatteryName("van der berg"), later);
    // "Van der Berg" has two blanks, the most of any name held.
    EXPECT_EQ(state.GetMaxCatteryNameBlanks(), 2);
    EXPECT_EQ(state.FindContactByCatteryName(""), ENTRY_NONE);
    EXPECT_EQ(state.FindContactByCatteryName("Xyz"), ENTRY_NONE);
    EXPECT_TRUE(state.IsCatteryMapBuilt());

    EditEnt(
        doc, doc.Contacts(), later, [](CEnt& e) { e.SetTextFieldVal(c_str_prefixes, "Xyz"); }, 1);
    // The edit only drops the map. This has to be checked before the next lookup, which needs the
    // map again and finds the changed names.
    EXPECT_FALSE(state.IsCatteryMapBuilt());
    // The later contact has given the name up, so the earlier holder comes to light again.
    EXPECT_EQ(state.FindContactByCatteryName("abc"), first);
    EXPECT_EQ(state.FindContactByCatteryName("XYZ"), later);
    // The figure is worked out afresh and falls from 2 to 0, since "abc" and "Xyz" have no blanks.
    EXPECT_EQ(state.GetMaxCatteryNameBlanks(), 0);
    doc.Contacts().DeleteEntNo(first);
    EXPECT_EQ(state.FindContactByCatteryName("abc"), ENTRY_NONE);
}

TEST(ContactStateTest, NewCatteryNameOffersBreederAndOwnerOfTheAnimalsThatCarryIt)
{
    CContactTestDoc doc;
    // The first two start with the cattery name as a word of its own, the second with a possessive
    // ending, and count for the breeder. "Abcde" only begins with the same letters and counts for
    // nothing. "Rex of Abc" ends with the name and counts for the owner.
    const auto animals = AddAnimals(doc, {{"Abc Rex"}, {"abc's Queen"}, {"Abcde"}, {"Rex of Abc"}});
    // The offers come while the contact is being added, so both the animals and the script must be
    // there before it.
    COfferScript script;
    const int c = AddContact(doc, {"Mrs", "Ann", "Smith", "Abc"});
    // The name reaches both commit hooks; it is offered once each way.
    ASSERT_EQ(script.m_asked.size(), 2u);
    EXPECT_NE(script.m_asked[0].text.Find("set the breeder of all " + ExpandTerms("~animals~") + " (2)"), -1);
    EXPECT_NE(script.m_asked[0].text.Find("'Abc', to be Mrs Ann Smith?"), -1);
    // One name is pending, so there are no further offers that a "to all" answer could cover.
    EXPECT_FALSE(script.m_asked[0].bMore);
    EXPECT_NE(script.m_asked[1].text.Find("set the owner of all " + ExpandTerms("~animals~") + " (1)"), -1);
    auto breeder = [&](int n) { return doc.Animals().GetEnt(n)->GetRefOrDefault(a_refcontact_breeder, ENTRY_NONE); };
    auto owner = [&](int n) { return doc.Animals().GetEnt(n)->GetRefOrDefault(a_refcontact_owner, ENTRY_NONE); };
    EXPECT_EQ(breeder(animals[0]), c);
    EXPECT_EQ(breeder(animals[1]), c);
    EXPECT_EQ(breeder(animals[2]), ENTRY_NONE);
    EXPECT_EQ(owner(animals[3]), c);
    EXPECT_EQ(owner(animals[0]), ENTRY_NONE);
    // Names that have been offered must leave the queue, or the next save would offer them again.
    EXPECT_EQ(doc.State().GetPendingCount(), 0);
}

TEST(ContactStateTest, NoAndNoToAllSkipAndTheProgramsOwnChangesAskNothing)
{
    CContactTestDoc doc;
    const auto animals = AddAnimals(doc, {{"Abc Rex"}, {"Def Rex"}, {"Rex of Def"}});
    {
        // Each script has a block of its own, so that its handler is removed before the next
        // script sets one.
        COfferScript script({IDNO});
        AddContact(doc, {"", "", "Smith", "Abc"});
        // No animal is called "of Abc", so there is no owner offer to add to the count.
        EXPECT_EQ(script.m_asked.size(), 1u);  // asked once, not again as a Yes/No question
        EXPECT_EQ(doc.Animals().GetEnt(animals[0])->GetRefOrDefault(a_refcontact_breeder, ENTRY_NONE), ENTRY_NONE);
    }
    {
        // Two names pending: the first question offers the "to all" answers.
        COfferScript script({CContactRegTransientState::answerNoToAll});
        AddContact(doc, {"", "", "Jones", "Abc, Def"});
        // The refusal covers "Def Rex" without a question. The owner offer for "Rex of Def" is
        // then answered with yes, because the queue of answers is empty.
        ASSERT_EQ(script.m_asked.size(), 2u);  // the breeder offers end; the owner offer still comes
        EXPECT_TRUE(script.m_asked[0].bMore);
        EXPECT_NE(script.m_asked[1].text.Find("owner"), -1);
    }
    {
        COfferScript script;
        AddContact(doc, {"", "", "Brown", "Abc"}, 1);
        EXPECT_TRUE(script.m_asked.empty());
    }
}

TEST(ContactStateTest, ChangingLetterCaseIsNoNewName)
{
    CContactTestDoc doc;
    const int c = AddContact(doc, {"", "", "Smith", "Abc"}, 1);
    CSmartEntNoArray none, changed;
    changed.Add(c);
    CRegDocBatch batch(&doc, 1);
    CEnt* e = doc.Contacts().BeginEditEnt(c);
    e->SetTextFieldVal(c_str_prefixes, "abc, Def");
    doc.Contacts().StoreEditedEnt(e);
    // The names are collected by hand while the batch is still open, with the contact passed as
    // changed and not as added. "abc" equals the old "Abc" but for letter case, so only "Def" is
    // new.
    doc.State().CollectNewCatteryNames(none, changed);
    ASSERT_EQ(doc.State().GetPendingCount(), 1);
    EXPECT_EQ(doc.State().GetPendingName(0), CString("Def"));
    EXPECT_EQ(doc.State().GetPendingContact(0), c);
    batch.End(1, 0, 0);
}

TEST(ContactStateTest, DuplicateCatteryNamesAreReportedAgainstTheirFirstHolder)
{
    CContactTestDoc doc;
    const int a = AddContact(doc, {"", "", "Ames", "abc"}, 1);
    const int b = AddContact(doc, {"", "", "Bell", " ABC "}, 1);
    const int self = AddContact(doc, {"", "", "Cole", "Xyz, xyz"}, 1);
    CContactRegTransientState& state = doc.State();
    const DWORD flags = CContactRegTransientState::checkDuplicateCatteries;
    // The check adds one unit of work for each of the three contacts.
    EXPECT_EQ(state.EstimateCheckWork(flags), state.EstimateCheckWork(0) + 3);

    CInconsistencyReport report(&doc);
    EXPECT_TRUE(state.DetectInconsistencies(nullptr, flags, &report));
    // One entry is for Bell, whose name Ames already holds, and one for Cole, who holds the same
    // name twice. Ames, as first holder, gets no entry of its own.
    ASSERT_EQ(report.GetSize(), 2);
    EXPECT_NE(report[0].Find("'Bell' and 'Ames' both have the same"), -1);
    // The name is reported as the later holder spells it, without the blanks around it.
    EXPECT_NE(report[0].Find("name 'ABC'"), -1);
    EXPECT_NE(report[1].Find("'Cole' and 'Cole'"), -1);
    // Both sides of a pair are marked, so the first holder is marked too although the entry is
    // made for the second.
    EXPECT_TRUE(report.IsMarked(breg_contacts, a));
    EXPECT_TRUE(report.IsMarked(breg_contacts, b));
    EXPECT_TRUE(report.IsMarked(breg_contacts, self));

    CInconsistencyReport unasked(&doc);
    // Without the flag the check still succeeds but reports nothing, though the duplicates are
    // there.
    EXPECT_TRUE(state.DetectInconsistencies(nullptr, 0, &unasked));
    EXPECT_EQ(unasked.GetSize(), 0);
    CStringArray choices;
    state.AddCheckChoices(choices);
    EXPECT_EQ(choices[choices.GetSize() - 1], ExpandTerms("Detect duplicate ~cattery~ names in contact records"));
}

}  // namespace
