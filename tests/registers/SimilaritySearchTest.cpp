/*
 * Runs the similarity search on small registers built record by record and checks its parameters,
 * matches and report. A scan fills a CSimilaritySearchResult with entry numbers and scores in
 * scope order; OrderSimilarityMatches then sorts it, and FormatSimilarityReport turns it into
 * text. Ordering is a separate step, so tests that look at sorted positions call it after the
 * scan. Several tests reuse one result for successive scans, and their counts hold only because a
 * scan drops what the result held before.
 */
#include "foundation/PackedArray.h"
#include "foundation/ProgressDisplay.h"

#include "registers/EntIterator.h"
#include "registers/SimilaritySearch.h"

#include "tests/registers/RegTestDoc.h"

#include <gtest/gtest.h>

namespace {

// Adds one record and returns its entry number, which is how the tests recognise it among the
// matches. The number is read before AddNewEnt, so the pointer is not used after the record is
// handed over.
int AddNamed(CReg& reg, const char* name, const char* notes = nullptr)
{
    CEnt* e = reg.NewEnt();
    e->SetTextFieldVal(TK_NAME, name);
    if (notes)
        e->SetTextFieldVal(TK_NOTES, notes);
    const int n = e->GetEntryNo();
    reg.AddNewEnt(e);
    return n;
}

// The threshold is a whole percentage. Texts equal to the search text are skipped unless
// ignoreExact is given as 0.
CSimilaritySearchParams Params(EField field, const char* text, int threshold, int ignoreExact = 1)
{
    CSimilaritySearchParams p;
    p.m_field = field;
    p.m_strText = text;
    p.m_threshold = CDecimal::Constant(threshold);
    p.m_bIgnoreExact = ignoreExact;
    return p;
}

std::vector<int> Entries(const CSimilaritySearchResult& r)
{
    std::vector<int> out;
    for (const SSimilarityMatch& m : r.m_matches)
        out.push_back(m.m_nEntry);
    return out;
}

// Cancels after a number of records.
class CCancellingProgress : public CProgressDisplay {
public:
    explicit CCancellingProgress(int after) : m_nLeft(after) {}
    void Start(CWnd*, UINT, LPCTSTR, DWORD) override { m_bStarted = TRUE; }
    void SetRange(int, int nMax) override { m_nMax = nMax; }
    void SetMessageId(UINT) override {}
    void SetMessage(LPCTSTR psz) override { m_strMessage = psz; }
    // Each poll counts down, and TRUE means cancel. With a start of 10 the first nine calls return
    // FALSE and the tenth returns TRUE.
    BOOL PumpMessages() override { return --m_nLeft <= 0; }
    int m_nLeft;
    int m_nMax = 0;
    BOOL m_bStarted = FALSE;
    CString m_strMessage;
};

}  // namespace

TEST(SimilaritySearch, ParamsStringRoundTripsAndMalformedResets)
{
    // An accented letter, a line break and a fractional threshold are the values most easily
    // damaged on the way through a string; 62.5 also shows that the threshold is not cut to a
    // whole number.
    CSimilaritySearchParams p = Params(TK_NOTES, "Rosé\n1", 65, 0);
    p.m_threshold.SetFromDouble(62.5);
    CSimilaritySearchParams q;
    ASSERT_TRUE(q.LoadFromString(p.SaveToString()));
    EXPECT_EQ(q.m_field, TK_NOTES);
    EXPECT_EQ(q.m_strText, p.m_strText);
    EXPECT_EQ(q.m_threshold, p.m_threshold);
    EXPECT_EQ(q.m_bIgnoreExact, 0);

    auto packed = [](std::initializer_list<const char*> items) {
        CStringArray a;
        for (const char* s : items)
            a.Add(s);
        return PackStringArray(a);
    };
    // Apart from the first two, each string differs from the good one at the end of this test in a
    // single item: the leading tag, the number of items (four or six instead of five), the field
    // number, the threshold or the flag.
    const CString bad[] = {
        "",
        "not packed",
        packed({"b", "15", "6162", "80_0_f_5", "t"}),
        packed({"a", "15", "6162", "80_0_f_5"}),
        packed({"a", "15", "6162", "80_0_f_5", "t", "x"}),
        packed({"a", "0", "6162", "80_0_f_5", "t"}),
        packed({"a", "481", "6162", "80_0_f_5", "t"}),
        packed({"a", "15", "6162", "", "t"}),
        packed({"a", "15", "6162", "80_0_f_5", "maybe"}),
    };
    for (const CString& s : bad) {
        // Starts from values that all differ from the defaults, so the checks below prove that a
        // failed load resets every member and does not just leave the object alone.
        CSimilaritySearchParams r = Params(TK_NOTES, "keep", 50, 0);
        EXPECT_FALSE(r.LoadFromString(s)) << LPCTSTR(s);
        EXPECT_EQ(r.m_field, invalid);
        EXPECT_TRUE(r.m_strText.IsEmpty());
        EXPECT_EQ(r.m_threshold, CDecimal::Constant(80));
        EXPECT_EQ(r.m_bIgnoreExact, 1);
    }
    CSimilaritySearchParams ok;
    EXPECT_TRUE(ok.LoadFromString(packed({"a", "15", "6162", "80_0_f_5", "t"})));
    // The search text is stored as hexadecimal bytes: 61 and 62 are "a" and "b".
    EXPECT_EQ(ok.m_strText, "ab");
}

TEST(SimilaritySearch, OrdersByScoreThenTextAndReports)
{
    CTestRegDoc doc;
    CReg& reg = doc.Reg(0);
    const int exact = AddNamed(reg, "Rosemary");
    const int upper = AddNamed(reg, "ROSEMARY");
    const int b = AddNamed(reg, "rosemary");
    const int a = AddNamed(reg, "Rosemarie");
    const int c = AddNamed(reg, "rosemarie");
    AddNamed(reg, "Pepper");
    AddNamed(reg, "");

    CSimilaritySearchResult r;
    ScanForSimilarRecords(reg, CEntIterator::All(&reg), Params(TK_NAME, "Rosemary", 30), nullptr, r);
    OrderSimilarityMatches(reg, r);
    // The exact text is skipped; one differing in case is compared (pairs ignore case, so it
    // scores 100); equal scores follow the names without regard to case.
    const std::vector<int> found = Entries(r);
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(r.m_matches[0].m_nScore, 100);
    EXPECT_EQ(r.m_matches[1].m_nScore, 100);
    // The two names are equal when case is ignored, so either order is right and the test must not
    // fix one.
    EXPECT_TRUE((found[0] == upper && found[1] == b) || (found[0] == b && found[1] == upper));
    EXPECT_LT(r.m_matches[2].m_nScore, 100);
    EXPECT_EQ(r.m_matches[2].m_nScore, r.m_matches[3].m_nScore);
    EXPECT_TRUE((found[2] == a && found[3] == c) || (found[2] == c && found[3] == a));
    EXPECT_EQ(std::count(found.begin(), found.end(), exact), 0);

    const CString report = FormatSimilarityReport(reg, TK_NAME, r);
    EXPECT_EQ(report.Left(report.Find('\n')), "4 matches found:");
    CString line;
    // Rebuilds the expected line from the match itself, with a line break on both sides, so it
    // must stand as a complete line of the report.
    line.Format("\n%d%% - %s\n", int(r.m_matches[2].m_nScore), LPCTSTR(reg.GetEntName(found[2])));
    EXPECT_NE(report.Find(line), -1) << LPCTSTR(report);

    // Without skipping exact texts the record itself scores 100.
    ScanForSimilarRecords(reg, CEntIterator::All(&reg), Params(TK_NAME, "Rosemary", 30, 0), nullptr, r);
    // The four matches from before plus the record "Rosemary" itself. A scan that added to the old
    // result would give nine.
    EXPECT_EQ(r.m_matches.size(), 5u);
}

TEST(SimilaritySearch, ThresholdIsStrictAndTextNeedsAPair)
{
    CTestRegDoc doc;
    CReg& reg = doc.Reg(0);
    const int n = AddNamed(reg, "Pip", "Hay and water");
    AddNamed(reg, "Pepper", "Hay and wafer");
    CSimilaritySearchResult r;
    const struct {
        const char* text;
        int threshold;
        size_t count;
    } cases[] = {
        {"H", 0, 0},                // one character holds no pair
        {"Hay and water", 100, 0},  // similarity never exceeds 1
        {"Hay and water", 99, 1},   // the exact text scores 100 and is kept
        {"zzzz", 0, 0},             // no shared pair scores 0, not above 0
    };
    for (const auto& c : cases) {
        // The exact texts are kept here (last argument 0), since two of the cases depend on the
        // record whose notes equal the search text.
        ScanForSimilarRecords(reg, CEntIterator::All(&reg), Params(TK_NOTES, c.text, c.threshold, 0), nullptr, r);
        EXPECT_EQ(r.m_matches.size(), c.count) << c.text << " " << c.threshold;
    }
    ScanForSimilarRecords(reg, CEntIterator::All(&reg), Params(TK_NOTES, "Hay and water", 99, 0), nullptr, r);
    ASSERT_EQ(r.m_matches.size(), 1u);
    EXPECT_EQ(r.m_matches[0].m_nEntry, n);
    // The notes are outside the uniqueness fields: the report names the text too.
    OrderSimilarityMatches(reg, r);
    EXPECT_EQ(FormatSimilarityReport(reg, TK_NOTES, r),
              "1 match found:\n100% - " + reg.GetEntName(n) + ": Hay and water");
}

TEST(SimilaritySearch, KeepsAThousandAndStopsOnCancel)
{
    CTestRegDoc doc;
    CReg& reg = doc.Reg(0);
    // Five more than the limit of a thousand, so the scan has to stop before the end of the scope.
    for (int i = 0; i < 1005; ++i)
        AddNamed(reg, "Highfield Clover");
    CSimilaritySearchResult r;
    // Far more polls than there are records, so this one watches the progress calls without ever
    // cancelling.
    CCancellingProgress never(1 << 30);
    ScanForSimilarRecords(reg, CEntIterator::All(&reg), Params(TK_NAME, "Highfield Clovers", 50), &never, r);
    EXPECT_TRUE(never.m_bStarted);
    EXPECT_EQ(never.m_nMax, 1005);
    EXPECT_EQ(never.m_strMessage, "Searching...");
    EXPECT_EQ(r.m_matches.size(), 1000u);
    EXPECT_TRUE(r.m_bMore);
    // The 1001st match stopped the scan: the first thousand in scope order are kept.
    EXPECT_EQ(r.m_matches.back().m_nEntry, CEntIterator::All(&reg).First() + 999);
    const CString report = FormatSimilarityReport(reg, TK_NAME, r);
    EXPECT_EQ(report.Left(report.Find('\n')), "More than 1,000 matches were found (only showing the first 1,000):");

    CCancellingProgress soon(10);
    // The result still holds a thousand matches and a set m_bMore from the scan before; both must
    // be gone afterwards.
    ScanForSimilarRecords(reg, CEntIterator::All(&reg), Params(TK_NAME, "Highfield Clovers", 50), &soon, r);
    EXPECT_TRUE(r.m_bCancelled);
    EXPECT_FALSE(r.m_bMore);
    // Every record matches, so ten matches for ten polls show that the record polled last is still
    // compared, and that the matches found before a cancel are kept.
    EXPECT_EQ(r.m_matches.size(), 10u);
}
