// Views, panes and frames whose creation is refused in WM_CREATE: the window made and gone
// again has cleaned up its object, which the caller must not delete a second time.
#include "platform/window/DocView.h"
#include "platform/window/Frame.h"

#include <gtest/gtest.h>

namespace {

int g_viewsGone = 0;

// A view that refuses to be made; as every view, it deletes itself when its window goes.
class CRefusingView : public CView {
    DECLARE_DYNCREATE(CRefusingView)
public:
    ~CRefusingView() override { ++g_viewsGone; }
    void OnDraw(CDC*) override {}

protected:
    int OnCreate(LPCREATESTRUCT) { return -1; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CRefusingView, CView)
BEGIN_MESSAGE_MAP(CRefusingView, CView)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(CreationFailure, RefusedViewsCleanUpOnce)
{
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Frame"));
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CRefusingView);
    context.m_pCurrentFrame = frame;
    g_viewsGone = 0;
    EXPECT_EQ(frame->CreateView(&context), nullptr);
    EXPECT_EQ(g_viewsGone, 1);

    CSplitterWnd split;
    ASSERT_TRUE(split.CreateStatic(frame, 1, 2));
    EXPECT_FALSE(split.CreateView(0, 0, RUNTIME_CLASS(CRefusingView), CSize(50, 50), &context));
    EXPECT_EQ(g_viewsGone, 2);
    EXPECT_EQ(split.GetPane(0, 0), nullptr);
    frame->DestroyWindow();
}

int g_framesGone = 0;

// A frame that refuses to be made; frames delete themselves when their window goes.
class CRefusingFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CRefusingFrame)
public:
    ~CRefusingFrame() override { ++g_framesGone; }

protected:
    int OnCreate(LPCREATESTRUCT) { return -1; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CRefusingFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(CRefusingFrame, CFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(CreationFailure, RefusedFrameOfATemplateCleansUpOnce)
{
    CSingleDocTemplate tmpl(0, RUNTIME_CLASS(CDocument), RUNTIME_CLASS(CRefusingFrame), RUNTIME_CLASS(CView));
    CDocument doc;
    g_framesGone = 0;
    EXPECT_EQ(tmpl.CreateNewFrame(&doc, nullptr), nullptr);
    EXPECT_EQ(g_framesGone, 1);
}

}  // namespace
