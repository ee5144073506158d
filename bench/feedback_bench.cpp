// Cost of drag feedback drawn on a window outside its paint (an inverted line erased and drawn
// again for every mouse move), against repainting the window for every move.
#include "platform/gdi/DC.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"
#include "platform/window/WindowDC.h"

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// A window whose paint is moderately busy, as a matrix of cells would be.
class CGridWnd : public CWnd {
public:
    // Only ever counts up; main takes the difference around each phase.
    int paints = 0;
    void OnPaint()
    {
        ++paints;
        // Constructing CPaintDC validates the update region. Without it the window would stay
        // invalid and WM_PAINT would keep coming.
        CPaintDC dc(this);
        CRect r;
        GetClientRect(&r);
        dc.FillSolidRect(&r, RGB(255, 255, 255));
        for (int x = 0; x < r.right; x += 40)
            for (int y = 0; y < r.bottom; y += 20)
                dc.FillSolidRect(x + 1, y + 1, 38, 18, RGB(230, 230 - (x / 40) % 50, 240));
    }

protected:
    DECLARE_MESSAGE_MAP()
};
// Routes WM_PAINT to OnPaint; without the entry the paint counts would stay 0.
BEGIN_MESSAGE_MAP(CGridWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void invertLine(CWnd& w, int x)
{
    CClientDC dc(&w);
    // R2_NOT inverts the pixels under the line, so drawing the same line a second time restores
    // them. Nothing is invalidated by this.
    dc.SetROP2(R2_NOT);
    dc.MoveTo(x, 0);
    dc.LineTo(x, 800);
}

}  // namespace

int main()
{
    AfxUseOffscreenWithoutDesktop();
    if (!AfxWinInit(0, nullptr))
        return 1;
    CGridWnd grid;
    if (!grid.CreateEx(0, nullptr, "Grid", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1200, 800), nullptr, 0))
        return 1;
    grid.ShowWindow(SW_SHOW);
    // Lets the messages from showing the window be handled before the first round is timed.
    AfxPumpFor(50);
    const int moves = 300;
    for (int round = 1; round <= 3; ++round) {
        auto t = Clock::now();
        int paintsBefore = grid.paints;
        invertLine(grid, 100);
        // Each move erases the line at 100 + i and draws it at 101 + i. After the last move it
        // stands at 400, where the call below the loop removes it.
        for (int i = 0; i < moves; ++i) {
            invertLine(grid, 100 + i);
            invertLine(grid, 101 + i);
            grid.UpdateWindow();
        }
        invertLine(grid, 100 + moves);
        double feedback = msSince(t);
        int feedbackPaints = grid.paints - paintsBefore;
        t = Clock::now();
        paintsBefore = grid.paints;
        for (int i = 0; i < moves; ++i) {
            // No background erase is needed, as OnPaint fills the whole client area. UpdateWindow
            // then paints at once; otherwise the 300 invalidations would merge into fewer paints.
            grid.Invalidate(FALSE);
            grid.UpdateWindow();
        }
        double repaint = msSince(t);
        int repaintPaints = grid.paints - paintsBefore;
        std::printf("round %d: %d moves of inverted feedback %.3f ms each (%d paints); full repaint %.3f ms each "
                    "(%d paints)\n",
                    round, moves, feedback / moves, feedbackPaints, repaint / moves, repaintPaints);
    }
    grid.DestroyWindow();
    AfxWinTerm();
    return 0;
}
