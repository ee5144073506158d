// The completion word list.
#include "foundation/AutocompleteData.h"

#include <gtest/gtest.h>

namespace {

TEST(AutocompleteTest, WordsAndCompletions)
{
    CAutocompleteData words;
    EXPECT_FALSE(words.AddWord("bred"));  // 4 characters
    EXPECT_FALSE(words.AddWord(nullptr));
    EXPECT_EQ(words.GetSize(), 0);
    EXPECT_TRUE(words.AddWord("breeding"));
    EXPECT_FALSE(words.AddWord("breeding"));
    EXPECT_TRUE(words.AddWord("brother"));
    EXPECT_TRUE(words.AddWord("breeder"));
    ASSERT_EQ(words.GetSize(), 3);
    EXPECT_STREQ(words[0], "breeder");
    EXPECT_STREQ(words[2], "brother");

    CString result;
    EXPECT_TRUE(words.FindCompletion("bree", result));
    EXPECT_STREQ(result, "breeder");
    EXPECT_FALSE(words.FindCompletion("bre", result));      // three characters
    EXPECT_FALSE(words.FindCompletion("breeder", result));  // nothing longer
    EXPECT_FALSE(words.FindCompletion("xylophone", result));

    // Split at blanks, commas and full stops, not at hyphens or underscores.
    CAutocompleteData more;
    EXPECT_TRUE(more.AddWordsFromText("self-coloured, agouti_gold. rex"));
    ASSERT_EQ(more.GetSize(), 2);  // "rex" is too short
    EXPECT_STREQ(more[0], "agouti_gold");
    EXPECT_STREQ(more[1], "self-coloured");
    EXPECT_FALSE(more.AddWordsFromText("rex cavy agouti_gold"));
    EXPECT_TRUE(CAutocompleteData::IsWordChar('-'));
    EXPECT_FALSE(CAutocompleteData::IsWordChar('.'));
}

}  // namespace
