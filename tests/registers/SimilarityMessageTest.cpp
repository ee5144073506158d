/*
 * Compares the whole text from FormatSimilarityMessage for one, two, three, open-ended and no
 * similar names, so a change to a single character of the wording fails here.
 */
#include "registers/SimilarityMessage.h"

#include <gtest/gtest.h>

TEST(SimilarityMessageTest, NamesUpToTwoRecordsAndMarksTheRest)
{
    const CString tail = "\n\nWould you like to tag these cavies?";
    EXPECT_EQ(FormatSimilarityMessage("Ann", {"Anne"}, FALSE, "cavy", "cavies"),
              "'Ann' is similar to 'Anne'.\n\nIf these records are for the same cavy, you should probably delete one "
              "of them." +
                  tail);
    const CString many = ".\n\nIf any of these records are for the same cavy, you should probably delete at least "
                         "one of them." +
                         tail;
    EXPECT_EQ(FormatSimilarityMessage("Ann", {"Anne", "Anna"}, FALSE, "cavy", "cavies"),
              "'Ann' is similar to 2 records: 'Anne', 'Anna'" + many);
    EXPECT_EQ(FormatSimilarityMessage("Ann", {"Anne", "Anna", "Annie"}, FALSE, "cavy", "cavies"),
              "'Ann' is similar to 3 records: 'Anne', 'Anna', .." + many);
    // TRUE marks the list as incomplete: the count gains a "+" and ".." follows, although both
    // names given fit the limit of two.
    EXPECT_EQ(FormatSimilarityMessage("Ann", {"Anne", "Anna"}, TRUE, "cavy", "cavies"),
              "'Ann' is similar to 2+ records: 'Anne', 'Anna', .." + many);
    // With no similar names the text is empty, without even the closing question about tagging.
    EXPECT_EQ(FormatSimilarityMessage("Ann", {}, FALSE, "cavy", "cavies"), "");
}
