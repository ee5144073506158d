// The simple search's words and the one-line descriptions of searches.
#include "foundation/CharTables.h"

#include "fields/RefFieldVal.h"
#include "fields/TextFieldVal.h"
#include "registers/SimpleSearch.h"

#include "tests/registers/EditFixture.h"

#include <gtest/gtest.h>
#include <vector>

TEST(SimpleSearchTest, QueryWordsAndTheirOperators)
{
    // A star at the end means "begins with", one at the start "ends with", and one at both ends
    // the same as none. Text in parentheses stays one word, with its parentheses and inner space.
    // Words made only of stars are dropped.
    const struct {
        const char* query;
        std::vector<const char*> words;
        std::vector<int> ops;
    } cases[] = {
        {"fred", {"fred"}, {sso_contains}},
        {"fred*", {"fred"}, {sso_beginswith}},
        {"*fred", {"fred"}, {sso_endswith}},
        {"*fred*", {"fred"}, {sso_contains}},
        {"fred ginger", {"fred", "ginger"}, {sso_contains, sso_contains}},
        {"(fred ginger)", {"(fred ginger)"}, {sso_contains}},
        {"* ** ", {}, {}},
        {"", {}, {}},
    };
    for (const auto& c : cases) {
        CStringArray words;
        CArray<int, int> ops;
        // The return value tells whether at least one word was found, so a query of nothing but
        // stars counts as empty.
        EXPECT_EQ(ParseSimpleSearchQuery(c.query, &words, &ops), !c.words.empty()) << c.query;
        ASSERT_EQ(words.GetSize(), INT_PTR(c.words.size())) << c.query;
        for (size_t i = 0; i < c.words.size(); ++i) {
            EXPECT_STREQ(words[INT_PTR(i)], c.words[i]) << c.query;
            EXPECT_EQ(ops[INT_PTR(i)], c.ops[i]) << c.query;
        }
    }
    // Both output arrays may be null when the caller only wants to know whether the query holds a
    // word.
    EXPECT_TRUE(ParseSimpleSearchQuery("x", nullptr, nullptr));
}

TEST(SimpleSearchTest, SearchDescriptions)
{
    CEditTestDoc doc;
    CReg& reg = doc.Reg();
    // A search field is packed in one DWORD: the register's field in the high word and, for a
    // link, the linked record's field in the low word. A low word of 0 means the field itself.
    reg.m_simpleSearchFields.Add(DWORD(TK_NAME) << 16);
    CDWordArray pairs;
    reg.GetSimpleSearchFields(pairs);
    ASSERT_EQ(pairs.GetSize(), 1);

    CEntMatchData search;
    // The third argument is the text for a search without conditions. GetMatchSummaryText has no
    // such argument and gives an empty text.
    EXPECT_STREQ(FormatLinkSummary(search, reg, "No search data set", TRUE), "No search data set");
    EXPECT_STREQ(GetMatchSummaryText(search, reg), "");
    // Makes a condition of the form BuildSimpleSearch produces: a text match on the name, with the
    // position of the word in the flags and case ignored.
    auto word = [](const char* pattern, int kind) {
        auto* p = new CTextFieldMatchData(TK_NAME, fcond_specific);
        p->m_nFlags = kind | MT_NOCASE;
        p->m_strPattern = pattern;
        return p;
    };
    search.AddCondition(word("Fred", MT_LEFT));
    EXPECT_STREQ(FormatLinkSummary(search, reg, nullptr, TRUE), "'Fred*'");
    // With FALSE the search is described by field and condition even where it could be shown as
    // typed words. The text is kept because the longer descriptions below begin with it.
    const CString plain = FormatLinkSummary(search, reg, nullptr, FALSE);
    EXPECT_STREQ(plain, "Name " + search.GetCondition(0).Describe(&reg));
    search.AddCondition(word("Hazel", MT_RIGHT));
    search.AddCondition(word("pen", MT_CONTAINS));
    // With one search field each condition stands for one word, and its kind decides the star:
    // MT_LEFT gives "Fred*", MT_RIGHT gives "*Hazel" and MT_CONTAINS gives plain "pen".
    EXPECT_STREQ(FormatLinkSummary(search, reg, nullptr, TRUE), "'Fred* *Hazel pen'");
    // Only the first condition is spelled out and the others are counted: three conditions give
    // "+2 more".
    EXPECT_STREQ(FormatLinkSummary(search, reg, nullptr, FALSE), plain + " +2 more");
    EXPECT_STREQ(GetMatchSummaryText(search, reg), "Name, " + search.GetCondition(0).Describe(&reg) + "...");

    // Two pairs and three conditions: not the simple search's.
    reg.m_simpleSearchFields.Add(DWORD(TK_NOTES) << 16);
    reg.GetSimpleSearchFields(pairs);
    ASSERT_EQ(pairs.GetSize(), 2);
    // The simple search makes one condition per word and field, so two fields need an even number
    // of conditions. Three cannot be turned back into words, and TRUE falls back to the field
    // description.
    EXPECT_STREQ(FormatLinkSummary(search, reg, nullptr, TRUE), plain + " +2 more");
}

TEST(SimpleSearchTest, TheWordsBecomeOneRelaxedConditionPerWordAndSearchField)
{
    CEditTestDoc doc;
    CReg& reg = doc.Reg();
    CEntMatchData search;
    // No search field: no condition.
    BuildSimpleSearch("Fred*", reg, search);
    EXPECT_EQ(search.GetConditionCount(), 0);
    // The name itself, and the name of the record the parent field links to.
    reg.m_simpleSearchFields.Add(DWORD(TK_NAME) << 16);
    reg.m_simpleSearchFields.Add(DWORD(TK_PARENT) << 16 | DWORD(TK_NAME));
    CDWordArray pairs;
    reg.GetSimpleSearchFields(pairs);
    ASSERT_EQ(pairs.GetSize(), 2);
    // Two words times two search fields make four conditions. All fields of the first word come
    // before those of the second, the order the table below relies on.
    BuildSimpleSearch("Fred* *son", reg, search);
    // Any mode lets a record match through a single condition, so "Fred" in the name is enough
    // without the other word or field.
    EXPECT_TRUE(search.IsAnyMode());
    ASSERT_EQ(search.GetConditionCount(), 4);
    const struct {
        EField field;
        BOOL bLink;
        const char* pattern;
        UINT kind;
    } expected[] = {
        {TK_NAME, FALSE, "Fred", MT_LEFT},
        {TK_PARENT, TRUE, "Fred", MT_LEFT},
        {TK_NAME, FALSE, "son", MT_RIGHT},
        {TK_PARENT, TRUE, "son", MT_RIGHT},
    };
    for (int i = 0; i < 4; ++i) {
        const CFieldMatchData& c = search.GetCondition(i);
        EXPECT_EQ(c.GetField(), expected[i].field) << i;
        // For a link the outer condition only names the link field; pattern and flags sit in the
        // condition on the linked record, so the checks step down to that one.
        const CFieldMatchData* pText = &c;
        if (expected[i].bLink) {
            const auto* pRef = dynamic_cast<const CRefFieldMatchData*>(&c);
            ASSERT_TRUE(pRef && pRef->m_pLinked) << i;
            pText = pRef->m_pLinked;
            EXPECT_EQ(pText->GetField(), TK_NAME) << i;
        }
        const auto* p = dynamic_cast<const CTextFieldMatchData*>(pText);
        ASSERT_NE(p, nullptr) << i;
        EXPECT_STREQ(p->m_strPattern, expected[i].pattern) << i;
        EXPECT_EQ(p->m_nFlags, expected[i].kind | MT_NOCASE) << i;
    }
    // The results' title gives the words back.
    EXPECT_STREQ(FormatLinkSummary(search, reg, nullptr, TRUE), "'Fred* *son'");
    // The search still holds four conditions here. A query without words must clear them, not
    // leave the previous search in place.
    BuildSimpleSearch("  * ", reg, search);
    EXPECT_EQ(search.GetConditionCount(), 0);
}

TEST(SimpleSearchTest, NoteNamesTheSearchedFields)
{
    const CString tail = "\n3. Use * as a wildcard at the start or end of words. E.g. 'Fred*' will match field "
                         "values starting with 'Fred'.\n4. For more specific searching use 'Advanced Search' on "
                         "the Record menu.";
    const CString configure = ".\n2. Click Configure to adjust the search field(s).";
    struct Case {
        std::vector<const char*> pairs;
        CString expected;
    };
    // One or two fields are named in full. From three on only the first is named and the rest are
    // counted, so three fields give "Name and 2 other fields".
    const Case cases[] = {
        {{}, "NOTE:\n1. No search fields have been defined. Click Configure to select the search field(s)." + tail},
        {{"Name"}, "NOTE:\n1. This will search against the Name field" + configure + tail},
        {{"Name", "Breeder / Name"}, "NOTE:\n1. This will search against Name and Breeder / Name" + configure + tail},
        {{"Name", "Colour", "Breed"}, "NOTE:\n1. This will search against Name and 2 other fields" + configure + tail},
    };
    for (const Case& c : cases) {
        CStringArray pairs;
        for (const char* p : c.pairs)
            pairs.Add(p);
        EXPECT_EQ(FormatSimpleSearchNote(pairs), c.expected) << c.pairs.size();
    }
}
