// The Find box places the typed text by the index's comparison of its first key, through a
// link by the linked record's field, and a date typed in part by the start of its text.
#include "foundation/DateYMD.h"

#include "database/RegIndex.h"
#include "fields/FieldValHost.h"
#include "fields/RefFieldVal.h"
#include "fields/TextFieldVal.h"
#include "registers/IndexFind.h"

#include "tests/registers/RegTestDoc.h"

#include <gtest/gtest.h>

namespace {

struct Row {
    const char* name;
    int count;             // -1: not set
    int year, month, day;  // year 0: not set
};

// Names, counts and dates in orders where the display texts sort otherwise than the values.
const Row kRows[] = {
    {"Abel", 2, 2001, 3, 5}, {"bea", 9, 1999, 12, 31}, {"Carl", 10, 2001, 3, 4},
    {"dora", 100, 0, 0, 0},  {"", -1, 2010, 1, 1},
};

struct Case {
    EField field;
    BOOL bAscending;
    CString typed;
    int expected;  // row of kRows, -1: none (a beep), FIND_UNREADABLE
};

TEST(IndexFindTest, PlacesTypedTextByTheIndexComparison)
{
    CTestRegDoc doc;
    CReg& reg = doc.Reg(0);
    std::vector<int> entries;
    for (const Row& r : kRows) {
        CEnt* e = reg.NewEnt();
        e->SetTextOrNull(TK_NAME, r.name);
        if (r.count >= 0)
            e->SetIntFieldVal(TK_COUNT, r.count);
        e->SetDateFieldVal(TK_DATE, r.year, r.month, r.day);
        entries.push_back(e->GetEntryNo());
        reg.AddNewEnt(e);
    }
    // Fathers whose names sort otherwise than their records: Abel's is Carl, bea's dora,
    // Carl's Abel, the unnamed record's bea; dora has none.
    for (auto [child, father] : {std::pair{0, 2}, {1, 3}, {2, 0}, {4, 1}}) {
        CEnt* p = reg.BeginEditEnt(entries[size_t(child)]);
        ASSERT_NE(p, nullptr);
        p->SetRefFieldVal(TK_PARENT, entries[size_t(father)]);
        reg.EndEditEnt(p, TRUE);
    }
    const CString dateFormat = GetDateFormatPreference("OutputDateFormat");
    const CString typedDate = CDateYMD(2001, 3, 5).Format(dateFormat);
    const CString earlyDate = CDateYMD(2000, 1, 1).Format(dateFormat);
    const CString lateDate = CDateYMD(2011, 1, 1).Format(dateFormat);

    const Case cases[] = {
        // Texts by their start, ignoring case; between two texts, the next one.
        {TK_NAME, TRUE, "b", 1},
        {TK_NAME, TRUE, "BE", 1},
        {TK_NAME, TRUE, "abel", 0},
        {TK_NAME, TRUE, "Cb", 3},
        {TK_NAME, TRUE, "z", -1},  // only the unnamed record is after it
        {TK_NAME, FALSE, "c", 2},
        {TK_NAME, FALSE, "bz", 1},
        // Numbers as numbers: "10" is after 9, "3" between 2 and 9.
        {TK_COUNT, TRUE, "10", 2},
        {TK_COUNT, TRUE, "3", 1},
        {TK_COUNT, TRUE, "0", 0},
        {TK_COUNT, TRUE, "101", -1},
        {TK_COUNT, TRUE, "ten", -1},
        {TK_COUNT, FALSE, "50", 2},
        {TK_COUNT, FALSE, "100", 3},
        {TK_COUNT, FALSE, "1", -1},
        // Dates as dates, whatever their text.
        {TK_DATE, TRUE, typedDate, 0},
        {TK_DATE, TRUE, earlyDate, 2},
        {TK_DATE, TRUE, lateDate, -1},
        {TK_DATE, FALSE, earlyDate, 1},
        {TK_DATE, TRUE, "", FIND_UNREADABLE},
        // A date typed in part: the first row, in the index's order, whose date starts so.
        {TK_DATE, TRUE, "04/03", 2},
        {TK_DATE, FALSE, "3", 1},
        {TK_DATE, TRUE, "01/11", -1},
        // A link ordered by the linked record's name: by the father's name.
        {TK_PARENT, TRUE, "c", 0},
        {TK_PARENT, TRUE, "BE", 4},
        {TK_PARENT, TRUE, "abel", 2},
        {TK_PARENT, FALSE, "c", 0},
        {TK_PARENT, TRUE, "z", -1},
    };
    for (const Case& c : cases) {
        CEntCompareData order;
        CFieldCompareData* pKey = c.field == TK_PARENT
                                      ? new CRefFieldCompareData(TK_PARENT, TRUE, new CTextFieldCompareData(TK_NAME))
                                      : reg.NewFieldCompareData(c.field, 0);
        pKey->SetAscending(c.bAscending);
        order.AddKey(pKey);
        CRegIndex index(&reg);
        index.m_matchData.m_nMode = 1;
        index.m_compareData.CopyFrom(order);
        index.Rebuild();
        ASSERT_EQ(index.GetCount(), 5);
        const int row = FindIndexRow(
            &reg, order, index.GetCount(), [&](int n) { return index.GetEntryAt(n); }, c.typed);
        const int found = row < 0 ? row : index.GetEntryAt(row);
        const int expected = c.expected < 0 ? c.expected : entries[c.expected];
        EXPECT_EQ(found, expected) << "field " << c.field << (c.bAscending ? " ascending" : " descending")
                                   << ", typed \"" << c.typed.GetString() << "\"";
    }
}

// Accented names are placed by their letters, as the index orders them (accents ignored): a row
// is cut to as many characters as were typed, never inside one, so "e" finds "Ébène" first.
TEST(IndexFindTest, AccentedNamesArePlacedByWholeLetters)
{
    CTestRegDoc doc;
    CReg& reg = doc.Reg(0);
    std::vector<int> entries;
    for (const char* name : {"Abel",
                             "\xC3\x89"
                             "b\xC3\xA8ne",
                             "Ebony", "Zo\xC3\xAB", "Zoey"}) {
        CEnt* e = reg.NewEnt();
        e->SetTextOrNull(TK_NAME, name);
        entries.push_back(e->GetEntryNo());
        reg.AddNewEnt(e);
    }
    CEntCompareData order;
    order.AddKey(reg.NewFieldCompareData(TK_NAME, 0));
    CRegIndex index(&reg);
    index.m_matchData.m_nMode = 1;
    index.m_compareData.CopyFrom(order);
    index.Rebuild();
    ASSERT_EQ(index.GetCount(), 5);
    ASSERT_EQ(index.GetEntryAt(1), entries[1]);  // Ébène before Ebony
    const struct {
        const char* typed;
        int expected;
    } cases[] = {{"e", 1}, {"\xC3\xA9", 1}, {"eb\xC3\xA8", 1}, {"ebo", 2}, {"zo\xC3\xAB", 3}, {"Zoe", 3}, {"zoey", 4}};
    for (const auto& c : cases) {
        const int row = FindIndexRow(
            &reg, order, index.GetCount(), [&](int n) { return index.GetEntryAt(n); }, c.typed);
        ASSERT_GE(row, 0) << c.typed;
        EXPECT_EQ(index.GetEntryAt(row), entries[size_t(c.expected)]) << c.typed;
    }
}

}  // namespace
