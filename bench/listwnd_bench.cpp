// A multi-column list window of 100,000 rows: the time to fill it (rows and column widths),
// to paint it, and to scroll through it by pages, by the thumb and by the selection keys,
// each step painted as the user would see it.
#include "platform/gdi/DC.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "ui/lists/ColumnListWnd.h"

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

constexpr int kRows = 100000;

// Cells drawn from the row and column number, as a record list draws its fields.
class CBenchList : public CColumnListWnd {
public:
    long long cells = 0;
    void DrawCell(CDC* pDC, const CRect& rect, BOOL, COLORREF crText, COLORREF crBackground, int nRow, int nColumn,
                  int) override
    {
        ++cells;
        CString text;
        text.Format(nColumn == 0 ? "Animal %06d" : "Field %d of record %d with some more text", nColumn, nRow);
        DrawCellText(pDC, rect, crText, crBackground, text);
    }
};

}  // namespace

int main()
{
    AfxUseOffscreenWithoutDesktop();
    if (!AfxWinInit(0, nullptr))
        return 1;
    CWnd frame;
    frame.CreateEx(0, AfxRegisterWndClass(0), "Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700), nullptr,
                   0);
    CBenchList list;
    list.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 880, 660), &frame, 1);
    for (int c = 0; c < 6; ++c) {
        CString caption, key;
        caption.Format("Column %d", c);
        key.Format("Bench_Column%d", c);
        list.AddColumn(caption, 12 + c * 2, 0, key);
    }

    auto t = Clock::now();
    list.SetItemCount(kRows);
    list.RecalcColumnWidths();
    const double fill = msSince(t);

    t = Clock::now();
    list.InvalidateAll();
    list.UpdateWindow();
    AfxPumpMessages();
    const double firstPaint = msSince(t);

    // Page by page to the end, each page painted.
    list.SetFocus();
    int pages = 0;
    t = Clock::now();
    while (list.GetCurSel() < kRows - 1) {
        AfxSimulateKey(list.m_hWnd, VK_NEXT);
        list.UpdateWindow();
        ++pages;
    }
    const double paging = msSince(t);

    // The thumb dragged to 200 places over the whole list.
    t = Clock::now();
    for (int i = 0; i < 200; ++i) {
        const int top = int((long long)(i * 7919 % 200) * kRows / 200);
        list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0), 0);
        list.ScrollTo(0, top);
        list.InvalidateAll(FALSE);
        list.UpdateWindow();
    }
    const double thumb = msSince(t);

    // Row by row: 500 presses of Up.
    t = Clock::now();
    for (int i = 0; i < 500; ++i) {
        AfxSimulateKey(list.m_hWnd, VK_UP);
        list.UpdateWindow();
    }
    const double rows = msSince(t);

    // Home and End.
    t = Clock::now();
    for (int i = 0; i < 50; ++i) {
        AfxSimulateKey(list.m_hWnd, i % 2 ? VK_END : VK_HOME);
        list.UpdateWindow();
    }
    const double ends = msSince(t);

    std::printf("list window of %d rows x %d columns\n", kRows, list.GetColumnCount());
    std::printf("  fill (rows and column widths)  %8.2f ms\n", fill);
    std::printf("  first paint                    %8.2f ms\n", firstPaint);
    std::printf("  page down to the end           %8.2f ms  (%d pages, %.3f ms a page)\n", paging, pages,
                pages ? paging / pages : 0.0);
    std::printf("  thumb to 200 places            %8.2f ms  (%.3f ms a place)\n", thumb, thumb / 200);
    std::printf("  500 rows up                    %8.2f ms  (%.3f ms a row)\n", rows, rows / 500);
    std::printf("  50 Home/End                    %8.2f ms  (%.3f ms each)\n", ends, ends / 50);
    std::printf("  cells drawn                    %lld\n", list.cells);
    std::printf("  selection at the end           %d (last row %d)\n", list.GetCurSel(), kRows - 1);
    frame.DestroyWindow();
    AfxWinTerm();
    return 0;
}
