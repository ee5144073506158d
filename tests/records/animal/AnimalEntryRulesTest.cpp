// The entry rules that need no window: automatic names, name keys, registering bodies and
// catteries read from texts, and the ancestor boxes' table and layout.
#include "records/animal/AnimalEntryRules.h"

#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <string>
#include <vector>

TEST(AnimalEntryRulesTest, AutoNamesAdvanceFromTheLastLetterOrDigit)
{
    const std::pair<const char*, const char*> cases[] = {
        {"A0001", "A0002"}, {"A9999", "B0000"}, {"ZZ", "AA"}, {"Kit 9", "Kiu 0"},
        {"x-9", "y-0"},     {"99", "00"},       {"-", "-"},   {"", ""},
    };
    for (const auto& [before, after] : cases)
        EXPECT_EQ(AdvanceAutoName(before), after) << before;
}

TEST(AnimalEntryRulesTest, NameKeysCarryTheGuidAndTheirChecksum)
{
    EXPECT_EQ(NameKeyChecksum("abc"), 0xca6598d0u);
    GUID guid{0x01234567, 0x89ab, 0xcdef, {0x10, 0x32, 0x54, 0x76, 0x98, 0xba, 0xdc, 0xfe}};
    const CString key = MakeAnimalNameKey("Fluffy", guid);
    const CString body = "Fluffy-01234567cdef89ab76543210fedcba98";
    CString check;
    check.Format("-%08x", NameKeyChecksum(body));
    EXPECT_EQ(key, body + check);
    // An empty name: the key begins with the hyphen.
    GUID random{};
    ASSERT_TRUE(CreateGuid(random));
    EXPECT_TRUE(std::regex_match(std::string(MakeAnimalNameKey("", random).GetString()),
                                 std::regex("-[0-9a-f]{32}-[0-9a-f]{8}")));
}

TEST(AnimalEntryRulesTest, TheFirstRegisteringBodyNamedInTheNumberIsFound)
{
    CStringArray bodies;
    bodies.Add("BCC");
    bodies.Add("ACBA");
    bodies.Add("CC");
    EXPECT_EQ(FindRegisteringBodyInRegNo("acba-1234", bodies), 1);
    EXPECT_EQ(FindRegisteringBodyInRegNo(" x bcc 12 ", bodies), 0);  // both BCC and CC match: list order
    EXPECT_EQ(FindRegisteringBodyInRegNo("12345", bodies), -1);
    EXPECT_EQ(FindRegisteringBodyInRegNo("   ", bodies), -1);
}

TEST(AnimalEntryRulesTest, CatteriesAreReadFromPrefixAndAffix)
{
    const std::map<std::string, int> catteries = {{"smith", 1}, {"van dyke", 2}, {"fluffy", 3}};
    std::vector<std::string> asked;
    SCatteryLookup lookup;
    lookup.nMaxExtraWords = 1;  // "Van Dyke" has one blank
    lookup.findContact = [&](const CString& text) {
        CString lower = text;
        lower.MakeLower();
        asked.push_back(text.GetString());
        auto it = catteries.find(lower.GetString());
        return it == catteries.end() ? ENTRY_NONE : it->second;
    };
    // One word names nothing, even a cattery's.
    SCatteryMatch m = FindCatteriesInName("  Fluffy ", lookup);
    EXPECT_EQ(m.nBreeder, ENTRY_NONE);
    EXPECT_EQ(m.nOwner, ENTRY_NONE);
    EXPECT_TRUE(asked.empty());

    m = FindCatteriesInName("Smith's Fluffy", lookup);
    EXPECT_EQ(m.nBreeder, 1);
    EXPECT_EQ(asked.front(), "Smith");

    asked.clear();
    m = FindCatteriesInName("Van Dyke Bramble", lookup);
    EXPECT_EQ(m.nBreeder, 2);
    EXPECT_EQ(m.nOwner, ENTRY_NONE);
    EXPECT_EQ(asked, (std::vector<std::string>{"Van", "Van Dyke", "Bramble", "Dyke Bramble"}));

    asked.clear();
    m = FindCatteriesInName("Bramble of Van Dyke", lookup);
    EXPECT_EQ(m.nBreeder, ENTRY_NONE);
    EXPECT_EQ(m.nOwner, 2);
    EXPECT_EQ(asked, (std::vector<std::string>{"Bramble", "Bramble of", "Dyke", "Van Dyke"}));
}

TEST(AnimalEntryRulesTest, AncestorBoxesAreLaidOutAsAPedigree)
{
    // 600 pixels below the "Show Missing Ancestors As" box.
    const CRect client(0, 0, 800, 640);
    const SAncestorLayout layout = ComputeAncestorLayout(client, 40, 12);
    EXPECT_EQ(layout.f, 33);
    EXPECT_EQ(layout.nHeights[3], 33);
    EXPECT_EQ(layout.nHeights[2], 70);
    EXPECT_EQ(layout.nHeights[1], 144);
    EXPECT_EQ(layout.nHeights[0], 292);
    EXPECT_EQ(client.bottom - layout.rects[29].bottom, 9);  // DDDD, the last box
    // Every box spans from the top of its father box to the bottom of its mother box.
    for (int row = 0; row < ANCESTOR_ROWS; ++row) {
        const SAncestorRow& r = GetAncestorRow(row);
        if (r.nFatherRow < 0)
            continue;
        EXPECT_EQ(layout.rects[row].top, layout.rects[r.nFatherRow].top) << r.pszLabel;
        EXPECT_EQ(layout.rects[row].bottom, layout.rects[r.nMotherRow].bottom) << r.pszLabel;
        EXPECT_EQ(layout.rects[row].right + 4, layout.rects[r.nFatherRow].left) << r.pszLabel;
    }
    // Columns of 15, 15, 30 percent and the rest of the 794 usable pixels.
    EXPECT_EQ(layout.rects[ANCESTOR_ROW_SIRE].left, 3);
    EXPECT_EQ(layout.rects[ANCESTOR_ROW_SIRE].Width(), 119 - 4);
    EXPECT_EQ(layout.rects[0].right, 797);
    // A narrow page keeps each column three buttons wide.
    const SAncestorLayout narrow = ComputeAncestorLayout(CRect(0, 0, 100, 640), 40, 12);
    EXPECT_EQ(narrow.rects[ANCESTOR_ROW_SIRE].Width(), 3 * 12 + 4 - 4);
}
