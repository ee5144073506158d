// Times the population result displays. The list: a key metrics list of 100,000 individuals
// with all its column groups shown, headless (bind the report, read the state, sort by name,
// format the first page of cells) and in its list window (the same with the first paint), sorted
// again by inbreeding beside std::sort of the same keys, and paged down, each page painted,
// beside a bare list window drawing the same texts formatted beforehand. The matrix: a 2,000 x
// 2,000 relationship matrix with both gradients on, paged down and across in its result window
// beside a bare matrix window drawing preformatted texts. The ratios are the figures to watch.
// Headless figures are medians of three runs in the thread's processor time; window figures
// are wall-clock time on the offscreen platform, the median page and the total of all pages.
// The machine's load average is printed before and after, and which build ran (build/ is a test
// build with the PV_ASSERT checks; a release build without them measures the shipped program).
//   popresults_bench
#include "platform/base/MessageBox.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "ui/lists/ColumnListWnd.h"
#include "ui/lists/MatrixWnd.h"

#include "population/PopListGizmo.h"
#include "population/PopMatrixGizmo.h"
#include "population/PopMatrixReport.h"
#include "population/PopReportIndividuals.h"
#include "population/window/PopResultListDlg.h"
#include "population/window/PopResultMatrixDlg.h"

#include "tests/population/PopTestRecords.h"

#include "bench/BenchFigures.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <random>
#include <vector>

namespace {

// Processor time of the calling thread alone, so time spent waiting, and work done on other
// threads, does not count. The two parts are joined into one figure: 2 s and 500,000,000 ns give
// 2.5.
double ThreadSeconds()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Calls `run` three times and returns the middle time in seconds: 5, 9 and 6 give 6. `run` must
// therefore be repeatable, and whatever it writes to captured variables holds the last run's
// result. `setup`, if given, is called before the start is read, so restoring the starting state
// costs nothing in the figure.
double Median3(const std::function<void()>& run, const std::function<void()>& setup = {})
{
    double times[3];
    for (double& t : times) {
        if (setup)
            setup();
        const double start = ThreadSeconds();
        run();
        t = ThreadSeconds() - start;
    }
    std::sort(times, times + 3);
    return times[1];
}

// The timed page count is also printed by PrintPages, so every PerPage call whose result goes
// there has to use it.
constexpr int kRows = 100000;
constexpr int kPageRows = 40;
constexpr int kPagesTimed = 60;

// Formats the cells of up to kPageRows display positions from `top` and returns the summed text
// length. GetRowAt turns a position in the current order into a report row, so the cells follow
// the last sort. The range stops at the row count: a `top` of 99,980 in 100,000 rows formats 20
// rows, and one past the end returns 0.
size_t FormatPage(const CPopDisplayVectorGizmo& g, int top)
{
    size_t bytes = 0;
    for (int i = top; i < std::min(top + kPageRows, g.GetRowCount()); ++i)
        for (const auto& c : g.GetShownColumns())
            bytes += size_t(g.GetCellText(g.GetRowAt(i), c.m_nId, false).GetLength());
    return bytes;
}

using Clock = std::chrono::steady_clock;

// Wall-clock milliseconds, unlike ThreadSeconds. The steady clock is not moved by changes to the
// system time.
double MsSince(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// The bare list: the texts of the rows it will show, formatted before it draws.
class CBareList : public CColumnListWnd {
public:
    // Indexed by display position, then by shown column. It has to be filled in the order the real
    // list shows, or the two windows would not draw the same texts.
    std::vector<std::vector<CString>> texts;
    void DrawCell(CDC* pDC, const CRect& rect, BOOL, COLORREF crText, COLORREF crBackground, int nRow, int nColumn,
                  int) override
    {
        // The window is told of kRows items while texts are kept only for the first part of them,
        // so a row or column past the stored ones draws as an empty string. A negative index
        // becomes a huge size_t and fails the same test.
        const CString* text = size_t(nRow) < texts.size() && size_t(nColumn) < texts[size_t(nRow)].size()
                                  ? &texts[size_t(nRow)][size_t(nColumn)]
                                  : nullptr;
        DrawCellText(pDC, rect, crText, crBackground, text ? static_cast<LPCTSTR>(*text) : "");
    }
};

// The bare matrix: headers and cells from texts formatted once.
class CBareMatrix : public CMatrixWnd {
public:
    std::vector<CString> texts;
    // Spreads the stored texts over the cells so that neighbours differ: with 4096 texts, row 200
    // and column 5 give 6205, which wraps to text 2109. `texts` must not be empty when a cell or
    // header is asked for, as its size is the divisor.
    CString GetCellText(int nRow, int nColumn) override { return texts[size_t(nRow * 31 + nColumn) % texts.size()]; }
    CString GetHeaderText(BOOL, int nIndex, int) override { return texts[size_t(nIndex) % texts.size()]; }
};

struct CPages {
    double median = 0, total = 0;  // ms
};

// Pages n times, each page painted: the median page and the total.
template <typename Step> CPages PerPage(CWnd& wnd, int n, Step step)
{
    // `n` must be at least 1, since the median is read from this vector without a check for an
    // empty one.
    std::vector<double> times;
    for (int i = 0; i < n; ++i) {
        const auto t = Clock::now();
        step();
        // Paints the invalidated area at once, inside the timed span. Otherwise the paint would
        // wait for a later message and the step would be timed without it.
        wnd.UpdateWindow();
        times.push_back(MsSince(t));
    }
    CPages pages;
    for (double t : times)
        pages.total += t;
    std::sort(times.begin(), times.end());
    // With an even count this is the upper of the two middle values: for 60 pages, the 31st
    // smallest.
    pages.median = times[times.size() / 2];
    return pages;
}

// The goal mark judges the shown window's median alone; the bare window enters only through the
// ratio, which is taken between the two medians and not the totals.
void PrintPages(const char* what, const CPages& shown, const CPages& bare, const char* bareName)
{
    printf("  %s, painted: %.2f ms a page, median (goal <= 16 ms) %s, %.0f ms for %d pages; %s %.2f ms, %.0f ms; "
           "ratio %.2f\n",
           what, shown.median, benchfigures::GoalMark(shown.median <= 16), shown.total, kPagesTimed, bareName,
           bare.median, bare.total, shown.median / bare.median);
}

double LoadAverage()
{
    return benchfigures::ReadLoadAverage().d1;
}

}  // namespace

int main()
{
    AfxUseOffscreenWithoutDesktop();
    if (!AfxWinInit(0, nullptr))
        return 1;
#ifdef PEDIVAR_ASSERTS
    const char* build = "test build, PV_ASSERT checks on";
#else
    const char* build = "release build, no PV_ASSERT checks";
#endif
    printf("popresults_bench: %s; load average %.2f\n", build, LoadAverage());
    // The fixed seed repeats the same number sequence on each run. Names, parents, report values
    // and matrix cells all draw from this one generator in turn, so an added or removed draw
    // changes everything generated after it.
    std::mt19937 rng(2024);
    CTestRecords r;
    for (int k = 1; k <= kRows; ++k) {
        char name[32];
        snprintf(name, sizeof name, "Cavy %06u", unsigned(rng() % 1000000));
        // The first 1000 animals have no parents. Each later one takes an odd-numbered father from
        // 1 to 999 and an even-numbered mother from 2 to 1000: a draw of 7 gives father 13 or
        // mother 14. Odd numbers carry sex 1, which agrees with this, and as parents are always
        // numbered below their offspring no loop can arise.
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
    // Fourteen value columns: ids 30 to 37 hold integers, the other six floats. AddColumn's
    // results are kept because the rows are filled through them.
    for (int id = 27; id <= 40; ++id)
        columns.push_back(
            report.AddColumn(id, id >= 30 && id <= 37 ? CPopReport_List::kindInt : CPopReport_List::kindFloat));
    for (int group = 24; group <= 28; ++group)
        report.AddColumnGroup(group, 1, 0x2);
    // Sort key numbers run one below the column ids, so key 26 goes with column 27. The resort
    // timing below relies on that pairing.
    for (int key = 26; key <= 39; ++key)
        report.AddSortKey(key, 1);
    std::uniform_real_distribution<float> unit(0.0f, 0.5f);
    for (int n = 1; n <= pop.GetCount(); ++n) {
        const int row = report.AddIndividualRow(n);
        for (size_t c = 0; c < columns.size(); ++c) {
            // `c` indexes the report's columns directly, which works because these columns were
            // added first and in this order. The kind decides the setter: integers get 0 to 11,
            // floats a value from 0 up to 0.5.
            if (report.GetColumns()[c].m_nKind == CPopReport_List::kindInt)
                report.SetRowInteger(row, columns[c], int(rng() % 12));
            else
                report.SetRowValue(row, columns[c], unit(rng));
        }
    }
    printf("list result display, %d rows, medians of 3 runs in processor time\n", report.GetRowCount());

    size_t shown = 0;
    // The gizmo is created and destroyed inside the timed function, so each of the three runs
    // opens from nothing and no sorted order or column list carries over.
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
    printf("  open (bind, state, sort by name, first page), %zu columns: %.1f ms (goal <= 300 ms) %s\n", shown,
           open * 1e3, benchfigures::GoalMark(open * 1e3 <= 300));

    // This gizmo outlives the timings: the sorts, the page of cells and the list window below all
    // use it, each finding it in the order the step before left.
    CPopDisplayVectorGizmo_IndividualsReport g(pop, 6);
    g.SetIndividualsReport(report);
    for (auto& group : g.GetColumnGroups())
        group.m_nState |= 0x2;
    g.ExchangeState("", false);
    g.RebuildColumns();
    // The column behind sort key 26, so that std::sort below works on the same values as the
    // resort.
    const int fColumn = report.FindValueColumn(27);
    // Each run starts from the order by name and sorts by inbreeding; then the way back.
    const double resort = Median3(
        [&] {
            g.SetCurrentSortKey(26);
            g.Sort();
        },
        [&] {
            g.SetCurrentSortKey(2);
            g.Sort();
        });
    // The mirror of the timing above, with setup and run exchanged. Its last run leaves `g` in
    // name order, which the page formatting and the list windows below then show.
    const double byName = Median3(
        [&] {
            g.SetCurrentSortKey(2);
            g.Sort();
        },
        [&] {
            g.SetCurrentSortKey(26);
            g.Sort();
        });
    printf("  sort again by name: %.1f ms\n", byName * 1e3);
    // Filling the vector counts as part of the yardstick. The row index travels with each key, so
    // the result is a usable row order, and equal keys fall in row order.
    const double plain = Median3([&] {
        std::vector<std::pair<float, int>> keys(size_t(report.GetRowCount()));
        for (int i = 0; i < report.GetRowCount(); ++i)
            keys[size_t(i)] = {report.GetRowValue(i, fColumn), i};
        std::sort(keys.begin(), keys.end());
    });
    printf("  sort again by another key: %.1f ms (goal <= 150 ms) %s; std::sort of the same keys %.1f ms, ratio %.1f\n",
           resort * 1e3, benchfigures::GoalMark(resort * 1e3 <= 150), plain * 1e3, resort / plain);

    size_t bytes = 0;
    const double page = Median3([&] { bytes += FormatPage(g, kRows / 2); });
    printf("  cells of one page (%d rows x %zu columns): %.2f ms (%zu bytes)\n", kPageRows, g.GetShownColumns().size(),
           page * 1e3, bytes);

    // ---- The list window ----
    CWnd frame;
    // Parent of every window timed below, so it is destroyed last.
    frame.CreateEx(0, AfxRegisterWndClass(0), "Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 760),
                   nullptr, 0);
    double open2 = 0;
    {
        // One wall-clock measurement, not a median. It starts before the gizmo exists, so binding
        // and sorting count, and is read after the first paint and the queued messages but before
        // the window is destroyed.
        const auto t = Clock::now();
        // A gizmo of its own, so that the opening gains nothing from the order already built in
        // `g`. It is declared before the window that shows it and so outlives it.
        CPopDisplayVectorGizmo_IndividualsReport shown(pop, 6);
        shown.SetIndividualsReport(report);
        for (auto& group : shown.GetColumnGroups())
            group.m_nState |= 0x2;
        shown.ExchangeState("PDD_BENCH_LIST_DLG_GIZ", false);
        CPopDisplayVectorWnd list;
        list.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 980, 720), &frame, 1);
        list.SetGizmo(&shown);
        list.InvalidateAll();
        list.UpdateWindow();
        AfxPumpMessages();
        open2 = MsSince(t);
        list.DestroyWindow();
    }
    printf("  open in the list window (bind, state, sort by name, first paint): %.1f ms (goal <= 300 ms) %s\n", open2,
           benchfigures::GoalMark(open2 <= 300));

    CPopDisplayVectorWnd list;
    list.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 980, 720), &frame, 1);
    list.SetGizmo(&g);
    list.InvalidateAll();
    // The first paint and its messages are finished here, so they do not fall into the first timed
    // page.
    list.UpdateWindow();
    AfxPumpMessages();
    list.SetFocus();
    const CPages listPage = PerPage(list, kPagesTimed, [&] { AfxSimulateKey(list.m_hWnd, VK_NEXT); });
    // The selected row after the last page down tells how far the paging went, and so how many
    // rows of text the bare list needs.
    const int reached = list.GetCurSel();
    // Hidden and not destroyed, because its columns are still read to set up the bare list, which
    // takes the same rectangle.
    list.ShowWindow(SW_HIDE);

    CBareList bare;
    bare.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 980, 720), &frame, 2);
    // Captions come from the window and widths from the gizmo by the same index, so both must list
    // the shown columns in the same order.
    for (int c = 0; c < list.GetColumnCount(); ++c)
        bare.AddColumn(list.GetColumn(c).m_strCaption, GetPopColumnDefaultWidth(g.GetShownColumns()[size_t(c)].m_nId));
    bare.RecalcColumnWidths();
    // Rows for the distance paged plus a margin of 280, capped at the list's length: a last
    // selection of 1,800 gives 2,080 rows.
    bare.texts.resize(size_t(std::min(kRows, reached + 2 * kPageRows + 200)));
    for (size_t row = 0; row < bare.texts.size(); ++row)
        for (const auto& c : g.GetShownColumns())
            bare.texts[row].push_back(g.GetCellText(g.GetRowAt(int(row)), c.m_nId, false));
    // The full count, although fewer rows have texts, so that both lists scroll over the same
    // range.
    bare.SetItemCount(kRows);
    bare.InvalidateAll();
    bare.UpdateWindow();
    AfxPumpMessages();
    bare.SetFocus();
    const CPages barePage = PerPage(bare, kPagesTimed, [&] { AfxSimulateKey(bare.m_hWnd, VK_NEXT); });
    PrintPages("page down in the list window", listPage, barePage, "the bare list window drawing the same texts");
    bare.DestroyWindow();
    list.DestroyWindow();

    // ---- The matrix window ----
    constexpr int kMatrix = 2000;
    CPopReport_RelationshipMatrix matrix;
    matrix.m_pPop = &pop;
    std::vector<int> axis;
    for (int n = 1; n <= kMatrix; ++n)
        axis.push_back(n);
    matrix.m_axis.SetIdentifiers(axis);
    matrix.m_axis.SortIdentifierPairs();
    if (!matrix.m_cells.Allocate(kMatrix)) {
        printf("the matrix could not be allocated\n");
        return 1;
    }
    std::uniform_real_distribution<float> rel(0.0f, 1.0f);
    // Only the diagonal and one side of it are set, 2,001,000 cells for 2000 animals. The diagonal
    // gets 1.0 to 1.25 and the rest 0 to 0.5, the two ranges the gradients below span.
    for (int i = 1; i <= kMatrix; ++i)
        for (int j = i; j <= kMatrix; ++j)
            matrix.SetCellValue(i, j, 1, i == j ? 1.0 + rel(rng) / 4 : rel(rng) / 2);
    CPopDisplayMatrixGizmo_Symmetric mg(pop, matrix);
    CPopMatrixDatum& datum = mg.GetShownDatum();
    for (int i = 0; i < 2; ++i) {
        datum.m_bGradientOffered[i] = datum.m_bGradientOn[i] = true;
        // With the automatic ends off, the fixed ranges apply: 0 to 0.5 for the first gradient,
        // 1.0 to 1.25 for the second.
        datum.m_bUseAutoFrom[i] = datum.m_bUseAutoTo[i] = false;
        datum.m_gradient[i] = CPopGradient{i ? 1.0 : 0.0, i ? 1.25 : 0.5, RGB(255, 255, 255), RGB(255, 0, 0), 50};
    }
    // Comes after the gradients are set and before the window paints with them.
    mg.ComputeColourScales();
    CPopDisplayMatrixWnd mw;
    mw.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL,
                CRect(0, 0, 980, 720), &frame, 3);
    mw.m_nSelectionMode = CMatrixWnd::selectCells;
    mw.SetGizmo(&mg);
    mw.UpdateWindow();
    AfxPumpMessages();
    // SendMessage returns only when the scroll has been handled, so PerPage's paint already shows
    // the new position.
    const CPages matrixDown = PerPage(mw, kPagesTimed, [&] { mw.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0); });
    // Starts from the row the downward pass ended on. The bare matrix is paged in the same order,
    // so the two stay comparable.
    const CPages matrixAcross = PerPage(mw, kPagesTimed, [&] { mw.SendMessage(WM_HSCROLL, SB_PAGEDOWN, 0); });
    const int visible = mw.GetVisibleRows() * mw.GetVisibleColumns();
    mw.ShowWindow(SW_HIDE);

    CBareMatrix bm;
    // Evenly spaced texts, such as 0.500 for k = 2048. They are made before the window exists,
    // since its cells and headers are looked up by a remainder of their count.
    for (int k = 0; k < 4096; ++k) {
        CString text;
        text.Format("%.3f", double(k) / 4096.0);
        bm.texts.push_back(text);
    }
    bm.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL,
                CRect(0, 0, 980, 720), &frame, 4);
    bm.m_nSelectionMode = CMatrixWnd::selectCells;
    bm.SetSymmetric(TRUE, FALSE);
    bm.SetRowsAndColumns(kMatrix, kMatrix);
    bm.UpdateWindow();
    AfxPumpMessages();
    const CPages bareDown = PerPage(bm, kPagesTimed, [&] { bm.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0); });
    const CPages bareAcross = PerPage(bm, kPagesTimed, [&] { bm.SendMessage(WM_HSCROLL, SB_PAGEDOWN, 0); });
    printf("relationship matrix %d x %d with both gradients, %d cells a page\n", kMatrix, kMatrix, visible);
    PrintPages("page down", matrixDown, bareDown, "a bare matrix window drawing preformatted texts");
    PrintPages("page across", matrixAcross, bareAcross, "the bare matrix window");
    // The window objects live until main returns, so their windows are destroyed by hand, children
    // before the frame, ahead of AfxWinTerm.
    bm.DestroyWindow();
    mw.DestroyWindow();
    frame.DestroyWindow();
    printf("load average %.2f\n", LoadAverage());
    AfxWinTerm();
    // A missed goal shows only in the printed marks; the exit code is 1 only when the setup fails.
    return 0;
}
