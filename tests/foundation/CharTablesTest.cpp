#include "foundation/CharTables.h"

#include <gtest/gtest.h>
#include <string>

TEST(CharTables, FoldAccents)
{
    EXPECT_STREQ((LPCTSTR)FoldAccents("Cr\xC3\xA8me Br\xC3\xBBl\xC3\xA9"
                                      "e"),
                 "Creme Brulee");
    EXPECT_STREQ((LPCTSTR)FoldAccents("\xC3\x86sop \xC5\x92uvre Stra\xC3\x9F"
                                      "e"),
                 "AEsop OEuvre Strasse");
    EXPECT_STREQ((LPCTSTR)FoldAccents("\xC3\x86sop Stra\xC3\x9F"
                                      "e",
                                      FALSE),
                 "Asop Strase");
    // Letters outside Windows-1252 and the upper-case cedilla fold as well.
    EXPECT_STREQ((LPCTSTR)FoldAccents("\xC5\x81\xC3\xB3"
                                      "d\xC5\xBA \xC3\x87"
                                      "a"),
                 "Lodz Ca");
    // Other characters stay as they are.
    EXPECT_STREQ((LPCTSTR)FoldAccents("\xC3\xB7 \xE2\x82\xAC \xCE\xB1"), "\xC3\xB7 \xE2\x82\xAC \xCE\xB1");
    // A stray legacy byte is read as its Windows-1252 letter.
    EXPECT_STREQ((LPCTSTR)FoldAccents("caf\xE9"), "cafe");
}

TEST(CharTables, CompareText)
{
    struct {
        const char* a;
        const char* b;
        UINT flags;
        int expected;
    } cases[] = {
        {"abc", "abd", 0, -1},
        {"abc", "abc", 0, 0},
        {"ab", "abc", 0, -1},  // a prefix sorts first
        {"abc", "ab", 0, 1},
        {"Abc", "abc", 0, -1},  // case counts without flag 1
        {"Abc", "abc", CT_NOCASE, 0},
        {"caf\xC3\xA9", "cafe", 0, 0},  // accents fold away
        {"\xC3\x89"
         "cole",
         "ecole", CT_NOCASE, 0},
        {"\xC3\xA9", "f", 0, -1},  // e-acute sorts with e, before f
        {"", "a", 0, -1},
        {"", "a", CT_EMPTYLAST, 1},
        {"a", "", CT_EMPTYLAST, -1},
        {"", "", CT_EMPTYLAST, 0},
        {"ab", "abc", CT_PREFIX, 0},  // up to the shorter length
        {"abc", "ab", CT_PREFIX, 0},
        {"abx", "aby", CT_PREFIX, -1},
        {"abc", "ab", CT_SECONDLEN, 0},  // as many characters as the second text
        {"ab", "abc", CT_SECONDLEN, -1},
        {"xbc", "abc", CT_FROMEND, 1},
        {"abz", "xyz", CT_FROMEND, -1},  // b before y, read from the end
        {"Smith", "smyth", CT_NOCASE | CT_FROMEND, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompareText(c.a, c.b, c.flags), c.expected) << c.a << " / " << c.b << " flags " << c.flags;
    // Lengths limit the texts compared.
    EXPECT_EQ(CompareText("abcdef", "abcxyz", 0, 3, 3), 0);
    EXPECT_EQ(CompareText(nullptr, "", 0), 0);
    EXPECT_EQ(CompareCollatedNoCase("m\xC3\xBCller", "MULLER"), 0);
    EXPECT_LT(CompareCollated("Muller", "muller"), 0);
}

TEST(CharTables, MatchAndFind)
{
    EXPECT_TRUE(MatchText("Bramble", "bramble", MT_EXACT | MT_NOCASE));
    EXPECT_FALSE(MatchText("Bramble", "bramble", MT_EXACT));
    EXPECT_TRUE(MatchText("Bramble", "Bram", MT_LEFT));
    EXPECT_TRUE(MatchText("Bramble", "BLE", MT_RIGHT | MT_NOCASE));
    EXPECT_TRUE(MatchText("Bramble", "amb", MT_CONTAINS));
    EXPECT_TRUE(MatchText("Ren\xC3\xA9"
                          "e",
                          "renee", MT_EXACT | MT_NOCASE));
    EXPECT_FALSE(MatchText("Br", "Bram", MT_CONTAINS));
    EXPECT_FALSE(MatchText("Bramble", "", MT_CONTAINS));
    EXPECT_TRUE(MatchText("", "", MT_EXACT));

    const char* text = "Grand \xC3\x89lan Sire";
    EXPECT_EQ(FindTextIgnoreCase(text, "elan"), text + 6);
    EXPECT_EQ(FindTextMatchCase(text, "elan"), nullptr);
    EXPECT_EQ(FindTextMatchCase(text, "Elan"), text + 6);
    EXPECT_EQ(FindTextIgnoreCase(text, ""), text);
    EXPECT_EQ(FindTextIgnoreCase(text, "sires"), nullptr);
}

TEST(CharTables, CaseMapping)
{
    EXPECT_EQ(UpperChar(0xE9), 0xC9u);
    EXPECT_EQ(LowerChar(0x178), 0xFFu);
    EXPECT_EQ(UpperChar(0x3B1), 0x391u);  // Greek alpha
    EXPECT_TRUE(IsLetterChar(0xE9));
    EXPECT_FALSE(IsLetterChar('1'));
}

// Keys compared byte by byte order texts as CompareText does, for plain ASCII, accented and
// mixed texts (a key written partly by the ASCII run and partly character by character).
TEST(CharTables, SortKeysOrderAsCompareText)
{
    const char* texts[] = {"",
                           "a",
                           "A",
                           "ab",
                           "abc",
                           "Abd",
                           "abc def",
                           "caf\xC3\xA9",
                           "cafe",
                           "cafF",
                           "Caf\xC3\xA9s",
                           "\xC3\x89"
                           "cole",
                           "ecole",
                           "Stra\xC3\x9F"
                           "e",
                           "strasse",
                           "M\xC3\xBCller",
                           "muller",
                           "x\xC2\xB5y",
                           "\xE2\x82\xAC 5",
                           "~tilde",
                           "[bracket",
                           "_under",
                           "\x7F",
                           "Zebra of line 12 #3.0",
                           "zebra of line 12 #3.1"};
    const UINT flagSets[] = {0, CT_NOCASE, CT_EMPTYLAST, CT_NOCASE | CT_EMPTYLAST, CT_FROMEND, CT_NOCASE | CT_FROMEND};
    const auto sign = [](int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); };
    for (const UINT flags : flagSets)
        for (const char* a : texts)
            for (const char* b : texts) {
                std::string ka = "prefix", kb;
                const size_t na = AppendTextSortKey(a, -1, flags, ka);
                AppendTextSortKey(b, -1, flags, kb);
                ASSERT_EQ(na, ka.size() - 6) << a;
                ka.erase(0, 6);
                EXPECT_EQ(sign(ka.compare(kb)), sign(CompareText(a, b, flags)))
                    << '"' << a << "\" / \"" << b << "\" flags " << flags;
            }
    // Every ASCII character alone, and after a plain run, keys as the character does: after a
    // short run, and at every place of a run long enough to be keyed eight characters at a time.
    for (int c = 1; c < 0x80; ++c) {
        const char one[2] = {static_cast<char>(c), 0};
        for (const UINT flags : {0u, static_cast<UINT>(CT_NOCASE)}) {
            std::string k1;
            AppendTextSortKey(one, -1, flags, k1);
            std::string ab;
            AppendTextSortKey("ab", -1, flags, ab);
            std::string k2;
            AppendTextSortKey((std::string("ab") + one).c_str(), -1, flags, k2);
            EXPECT_EQ(k2, ab + k1) << c;
            const std::string run = "azAZ@[`{mM0~ aZq";
            for (size_t at = 0; at <= run.size(); ++at) {
                const std::string text = run.substr(0, at) + one + run.substr(at);
                std::string whole, parts;
                AppendTextSortKey(text.c_str(), -1, flags, whole);
                for (const char ch : text) {
                    const char single[2] = {ch, 0};
                    AppendTextSortKey(single, -1, flags, parts);
                }
                EXPECT_EQ(whole, parts) << c << " at " << at << " flags " << flags;
            }
        }
    }
}
