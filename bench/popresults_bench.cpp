// Times the list result display's headless share on 100,000 individuals: opening a key
// metrics list with all its column groups shown (bind the report, read the state, sort by
// name, format the first page of cells), sorting it again by inbreeding beside std::sort of
// the same keys (the ratio is the figure to watch), and formatting the cells of one page.
// Drawing through the list window is not timed here. Medians of three runs in the thread's
// processor time.
//   popresults_bench
#include "platform/base/MessageBox.h"

#include "population/PopListGizmo.h"
#include "population/PopReportIndividuals.h"

#include "tests/population/PopTestRecords.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <random>
#include <vector>

namespace {

double ThreadSeconds()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double Median3(const std::function<void()>& run)
{
    double times[3];
    for (double& t : times) {
        const double start = ThreadSeconds();
        run();
        t = ThreadSeconds() - start;
    }
    std::sort(times, times + 3);
    return times[1];
}

constexpr int kRows = 100000;
constexpr int kPageRows = 40;

size_t FormatPage(const CPopDisplayVectorGizmo& g, int top)
{
    size_t bytes = 0;
    for (int i = top; i < std::min(top + kPageRows, g.GetRowCount()); ++i)
        for (const auto& c : g.GetShownColumns())
            bytes += size_t(g.GetCellText(g.GetRowAt(i), c.m_nId, false).GetLength());
    return bytes;
}

}  // namespace

int main()
{
    std::mt19937 rng(2024);
    CTestRecords r;
    for (int k = 1; k <= kRows; ++k) {
        char name[32];
        snprintf(name, sizeof name, "Cavy %06u", unsigned(rng() % 1000000));
        r.Animal(k, name, int(k % 2), k > 1000 ? int(1 + rng() % 500) * 2 - 1 : ENTRY_NONE,
                 k > 1000 ? int(1 + rng() % 500) * 2 : ENTRY_NONE, 2000 + int(rng() % 20));
    }
    {
        CMessageBoxScript script;
        if (!r.Build().IsEmpty()) {
            printf("building the population failed\n");
            return 1;
        }
    }
    const CPop& pop = *r.pop;
    CPopReport_KeyMetrics report;
    std::vector<int> columns;
    for (int id = 27; id <= 40; ++id)
        columns.push_back(
            report.AddColumn(id, id >= 30 && id <= 37 ? CPopReport_List::kindInt : CPopReport_List::kindFloat));
    for (int group = 24; group <= 28; ++group)
        report.AddColumnGroup(group, 1, 0x2);
    for (int key = 26; key <= 39; ++key)
        report.AddSortKey(key, 1);
    std::uniform_real_distribution<float> unit(0.0f, 0.5f);
    for (int n = 1; n <= pop.GetCount(); ++n) {
        const int row = report.AddIndividualRow(n);
        for (size_t c = 0; c < columns.size(); ++c) {
            if (report.GetColumns()[c].m_nKind == CPopReport_List::kindInt)
                report.SetRowInteger(row, columns[c], int(rng() % 12));
            else
                report.SetRowValue(row, columns[c], unit(rng));
        }
    }
    printf("list result display, %d rows, medians of 3 runs in processor time\n", report.GetRowCount());

    size_t shown = 0;
    const double open = Median3([&] {
        CPopDisplayVectorGizmo_IndividualsReport g(pop, 6);
        g.SetIndividualsReport(report);
        for (auto& group : g.GetColumnGroups())
            group.m_nState |= 0x2;
        g.ExchangeState("PDD_BENCH_LIST_DLG_GIZ", false);
        g.RebuildColumns();
        shown = g.GetShownColumns().size();
        FormatPage(g, 0);
    });
    printf("  open (bind, state, sort by name, first page), %zu columns: %.1f ms (goal 300 ms)\n", shown, open * 1e3);

    CPopDisplayVectorGizmo_IndividualsReport g(pop, 6);
    g.SetIndividualsReport(report);
    for (auto& group : g.GetColumnGroups())
        group.m_nState |= 0x2;
    g.ExchangeState("", false);
    g.RebuildColumns();
    const int fColumn = report.FindValueColumn(27);
    const double resort = Median3([&] {
        g.SetCurrentSortKey(g.GetCurrentSortKey() == 26 ? 2 : 26);
        g.Sort();
    });
    const double plain = Median3([&] {
        std::vector<std::pair<float, int>> keys(size_t(report.GetRowCount()));
        for (int i = 0; i < report.GetRowCount(); ++i)
            keys[size_t(i)] = {report.GetRowValue(i, fColumn), i};
        std::sort(keys.begin(), keys.end());
    });
    printf("  sort again by another key: %.1f ms (goal 150 ms); std::sort of the same keys %.1f ms, ratio %.1f\n",
           resort * 1e3, plain * 1e3, resort / plain);

    size_t bytes = 0;
    const double page = Median3([&] { bytes += FormatPage(g, kRows / 2); });
    printf("  cells of one page (%d rows x %zu columns): %.2f ms (%zu bytes)\n", kPageRows, g.GetShownColumns().size(),
           page * 1e3, bytes);
    return 0;
}
