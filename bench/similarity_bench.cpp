// The similarity search over 200,000 records of the tests' record kind: the scan of all
// records by name at two thresholds, the ordering of the kept matches and the report, with
// a check that the order and the cap hold.
#include "database/RegDoc.h"
#include "registers/EntIterator.h"
#include "registers/Reg.h"
#include "registers/SimilaritySearch.h"

#include "tests/support/TestKind.h"

#include "bench/BenchDoc.h"

#include <chrono>
#include <cstdio>

namespace {
constexpr int kRecords = 200000;

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Compares each match with the one before it: scores must not rise, and equal scores must have
// sort texts in ascending order, case ignored. Two matches at 80 with "Ash" then "birch" pass, the
// reverse fails. Equal texts pass, as do lists of none or one. m_sortTexts must run parallel to
// m_matches.
bool Ordered(const CSimilaritySearchResult& r)
{
    for (size_t i = 1; i < r.m_matches.size(); ++i) {
        const int a = r.m_matches[i - 1].m_nScore, b = r.m_matches[i].m_nScore;
        if (a < b || (a == b && r.m_sortTexts[i - 1].CompareNoCase(r.m_sortTexts[i]) > 0))
            return false;
    }
    return true;
}
}  // namespace

int main()
{
    CBenchDoc doc;
    CReg& reg = *doc.GetReg(0);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRecords; ++i) {
        CEnt* e = reg.NewEnt();
        CString name;
        name = BenchRecordName(i);
        e->SetTextFieldVal(TK_NAME, name);
        reg.AddNewEnt(e);
        // Trims at i = 999, 1999 and so on, within the build time. The last record, 199,999, also
        // meets the condition, so the first scan starts right after a trim.
        if (i % 1000 == 999)
            reg.TrimResidentEnts(FALSE);
    }
    std::printf("built %d records: %.2f s\n", kRecords, Seconds(start));

    int failures = 0;
    const struct {
        const char* text;
        int threshold;
    } runs[] = {{"Clover of Highfeild 1234", 60}, {"Clover of Highfeild", 50}, {"Clovr", 30}};
    for (const auto& run : runs) {
        CSimilaritySearchParams params;
        params.m_field = TK_NAME;
        params.m_strText = run.text;
        params.m_threshold = CDecimal::Constant(run.threshold);
        // A new result for each run, so no matches or m_bMore carry over from the previous search.
        CSimilaritySearchResult result;
        start = std::chrono::steady_clock::now();
        ScanForSimilarRecords(reg, CEntIterator::All(&reg), params, nullptr, result);
        const double scan = Seconds(start);
        start = std::chrono::steady_clock::now();
        // Must come before the report, the check by Ordered and the use of m_matches[0] as the
        // best match.
        OrderSimilarityMatches(reg, result);
        const CString report = FormatSimilarityReport(reg, TK_NAME, result);
        const double order = Seconds(start);
        // The last condition ties the flag to the cap: m_bMore is accepted only with a full list,
        // while a full list without m_bMore is fine too.
        const bool ok = Ordered(result) && result.m_matches.size() <= CSimilaritySearchResult::nMaxMatches &&
                        (!result.m_bMore || result.m_matches.size() == CSimilaritySearchResult::nMaxMatches);
        // A failed run is counted and the remaining ones still go ahead; any failure makes the
        // exit code 1.
        failures += ok ? 0 : 1;
        std::printf("\"%s\" above %d%%: %zu matches%s, scan %.3f s, order and report %.3f s, best %d%%: %s\n", run.text,
                    run.threshold, result.m_matches.size(), result.m_bMore ? " (more exist)" : "", scan, order,
                    result.m_matches.empty() ? 0 : int(result.m_matches[0].m_nScore),
                    ok ? "order and cap hold" : "ORDER OR CAP BROKEN");
        (void)report;
    }
    return failures == 0 ? 0 : 1;
}
