// The record list over 200,000 records of the tests' record kind, sorted by name: the time to
// fill it (bind the index and lay out the rows), to paint it, to page through part of it and
// to jump to the end, and of a type-ahead search.
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/Resources.h"

#include "foundation/window/ToolkitGlobals.h"

#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"
#include "registers/window/RegIndexListWnd.h"

#include "tests/support/TestKind.h"

#include "bench/BenchDoc.h"

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRecords = 200000;

double msSince(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

}  // namespace

int main()
{
    AfxUseOffscreenWithoutDesktop();
    if (!AfxWinInit(0, nullptr))
        return 1;
    PedivarRegisterResources();
    InitToolkitGlobals();

    CBenchDoc doc;
    CReg& reg = *doc.GetReg(0);
    // Names repeat by design: i / 12 gives twelve records in a row the same number, so records
    // 19992 to 20003 carry 1666, the number the search below looks for. Changing this formula or
    // kRecords can leave that search without a match.
    for (int i = 0; i < kRecords; ++i) {
        CEnt* e = reg.NewEnt();
        CString name;
        name.Format("%s %d", BenchGivenName(i), i / 12);
        e->SetTextFieldVal(TK_NAME, name);
        e->SetIntFieldVal(TK_COUNT, i % 9);
        // Years run from 1990 to 2024, and days stop at 28 so that each date exists in every
        // month, February included.
        e->SetDateFieldVal(TK_DATE, 1990 + i % 35, 1 + i % 12, 1 + i % 28);
        reg.AddNewEnt(e);
        // Runs after records 999, 1999 and so on, 200 times in all, rather than once at the end of
        // the fill.
        if (i % 1000 == 999)
            reg.TrimResidentEnts(FALSE);
    }
    auto* pIndex = new CRegIndex(&reg);
    pIndex->m_strName = "byname";
    pIndex->m_matchData.m_nMode = 1;
    pIndex->m_compareData.AddKey(reg.NewFieldCompareData(TK_NAME, 0));
    pIndex->m_columns.AppendFields(TK_NAME, TK_DATE, TK_COUNT, 0);
    reg.AddIndex(pIndex, 1);
    // The records are all in the register by now, so this times Rebuild() alone, not their
    // creation or AddIndex().
    auto t = Clock::now();
    pIndex->Rebuild();
    const double build = msSince(t);

    CWnd frame;
    frame.CreateEx(0, AfxRegisterWndClass(0), "Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 700, 600), nullptr,
                   0);
    CRegIndexListWnd list;
    list.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 680, 560),
                  &frame, 1);

    // The index is already built, so its cost stays out of this figure.
    t = Clock::now();
    list.SetIndex(pIndex, ENTRY_NONE, nullptr);
    list.LayoutRows();
    const double fill = msSince(t);

    t = Clock::now();
    list.UpdateWindow();
    AfxPumpMessages();
    const double firstPaint = msSince(t);

    list.SetFocus();
    constexpr int kPages = 200;
    t = Clock::now();
    // Painting inside the loop makes each page count; otherwise the invalid areas would merge into
    // fewer paints.
    for (int i = 0; i < kPages; ++i) {
        AfxSimulateKey(list.m_hWnd, VK_NEXT);
        list.UpdateWindow();
    }
    const double paging = msSince(t);

    // Starts from where the 200 page-downs left the list, not from its top.
    t = Clock::now();
    AfxSimulateKey(list.m_hWnd, VK_END);
    list.UpdateWindow();
    const double toEnd = msSince(t);

    t = Clock::now();
    list.FindText("Lupin 1666");
    list.UpdateWindow();
    const double find = msSince(t);
    // The selection is checked first so that GetEnt() never gets ENTRY_NONE. Left(10) covers
    // exactly the ten characters of the search text, so a longer number such as 16660 after the
    // same name also counts as found.
    const BOOL found = list.GetSelectedEnt() != ENTRY_NONE &&
                       reg.GetEnt(list.GetSelectedEnt())->GetTextFieldVal(TK_NAME).Left(10) == "Lupin 1666";

    std::printf("record list over %d records\n", kRecords);
    std::printf("  index built:          %8.1f ms\n", build);
    std::printf("  list filled:          %8.1f ms\n", fill);
    std::printf("  first paint:          %8.1f ms\n", firstPaint);
    std::printf("  %d pages, painted:   %8.1f ms (%.2f ms a page)\n", kPages, paging, paging / kPages);
    std::printf("  to the end, painted:  %8.1f ms\n", toEnd);
    std::printf("  type-ahead search:    %8.1f ms (%s)\n", find, found ? "found" : "NOT FOUND");
    list.DestroyWindow();
    frame.DestroyWindow();
    AfxWinTerm();
    // Only the search decides the exit code; slow times do not fail the run.
    return found ? 0 : 1;
}
