// Erasing before a paint: a window of a class with a background brush is covered with it
// once per paint (WM_ERASEBKGND), by the first device context its paint opens, or after a
// paint that opened none; what the paint draws stays on top.
#include "platform/gdi/DC.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"
#include "platform/window/WindowDC.h"

#include "tests/ui/lists/ListWindowFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kBrush = RGB(0, 120, 0);
constexpr COLORREF kInk = RGB(200, 0, 0);
constexpr int kWidth = 100, kHeight = 60;

enum class EPaint { defaultOnly, paintDC, beginPaint, clientDC, twoContexts };

// Paints ink into its left half in the way asked, and counts its paints and erasings.
class CErasedWnd : public CWnd {
public:
    explicit CErasedWnd(EPaint how) : m_how(how) {}
    int paints = 0, erasings = 0;

protected:
    void OnPaint()
    {
        ++paints;
        const CRect left(0, 0, kWidth / 2, kHeight);
        switch (m_how) {
        case EPaint::defaultOnly:
            Default();
            break;
        case EPaint::paintDC: {
            CPaintDC dc(this);
            dc.FillSolidRect(&left, kInk);
            break;
        }
        case EPaint::beginPaint: {
            PAINTSTRUCT ps;
            HDC h = ::BeginPaint(m_hWnd, &ps);
            CDC::FromHandle(h)->FillSolidRect(&left, kInk);
            ::EndPaint(m_hWnd, &ps);
            break;
        }
        case EPaint::clientDC: {
            CClientDC dc(this);
            dc.FillSolidRect(&left, kInk);
            break;
        }
        case EPaint::twoContexts: {
            // The second context must not erase what the first drew.
            CPaintDC dc(this);
            dc.FillSolidRect(0, 0, kWidth / 4, kHeight, kInk);
            CClientDC more(this);
            more.FillSolidRect(kWidth / 4, 0, kWidth / 4, kHeight, kInk);
            break;
        }
        }
    }
    BOOL OnEraseBkgnd(CDC* pDC)
    {
        ++erasings;
        return CWnd::OnEraseBkgnd(pDC);
    }
    DECLARE_MESSAGE_MAP()

private:
    EPaint m_how;
};
BEGIN_MESSAGE_MAP(CErasedWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

class EraseBackgroundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            m_host.CreateEx(0, nullptr, "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    }
    void TearDown() override { m_host.DestroyWindow(); }
    static LPCTSTR BrushClass()
    {
        static CBrush brush(kBrush);
        return AfxRegisterWndClass(0, nullptr, HBRUSH(brush.m_hObject));
    }
    CWnd m_host;
};

TEST_F(EraseBackgroundTest, TheClassBrushLiesUnderWhatEveryKindOfPaintDraws)
{
    const struct {
        EPaint how;
        const char* name;
        COLORREF left;
    } cases[] = {
        {EPaint::defaultOnly, "a paint that opens no context", kBrush},
        {EPaint::paintDC, "a paint context", kInk},
        {EPaint::beginPaint, "BeginPaint", kInk},
        {EPaint::clientDC, "a client context in the paint", kInk},
        {EPaint::twoContexts, "two contexts in one paint", kInk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CErasedWnd wnd(c.how);
        ASSERT_TRUE(wnd.CreateEx(0, BrushClass(), "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 10 + kWidth, 10 + kHeight),
                                 &m_host, 1));
        AfxPumpMessages();
        EXPECT_EQ(WindowPixel(wnd, 5, 30), c.left);
        EXPECT_EQ(WindowPixel(wnd, kWidth / 2 - 5, 30), c.left);
        EXPECT_EQ(WindowPixel(wnd, kWidth - 5, 30), kBrush);
        EXPECT_GT(wnd.paints, 0);
        EXPECT_EQ(wnd.erasings, wnd.paints) << "erased once in every paint";
        wnd.DestroyWindow();
    }
}

}  // namespace
