// The form view without scrolling, the view manager of an empty pane and the placeholder
// views.
#include "platform/gdi/DC.h"
#include "platform/window/Dialog.h"
#include "platform/window/WinApp.h"

#include "foundation/window/ToolkitGlobals.h"

#include "ui/views/NoScrollFormView.h"
#include "ui/views/PlaceholderViews.h"

#include "tests/ui/lists/ListWindowFixture.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

enum : UINT { IDD_TEST_FORM = 64100, IDD_TEST_EMPTY_FORM = 64101, IDC_FIRST = 100, IDC_SECOND = 101 };

// Builds a dialog template in memory, with two edit controls or none, and registers it under the
// id that a form later passes to its constructor.
const AFX_DIALOG_RES* RegisterForm(UINT id, bool withControls)
{
    // Registration takes a raw pointer, so the resources have to outlive this function; the static
    // lists keep them until the program ends.
    static std::vector<std::unique_ptr<CDialogTemplateData>> templates;
    static std::vector<std::unique_ptr<AFX_DIALOG_RES>> resources;
    auto t = std::make_unique<CDialogTemplateData>("", WS_CHILD, 0, 0, 150, 60);
    if (withControls) {
        t->AddItem("EDIT", "", IDC_FIRST, 5, 5, 100, 12, WS_VISIBLE | WS_TABSTOP | WS_BORDER);
        t->AddItem("EDIT", "", IDC_SECOND, 5, 20, 100, 12, WS_VISIBLE | WS_TABSTOP | WS_BORDER);
    }
    // The resource is a copy so that it can be given its own id before it is registered.
    auto res = std::make_unique<AFX_DIALOG_RES>(*t->Get());
    res->id = id;
    AfxRegisterDialogResource(res.get());
    templates.push_back(std::move(t));
    // Moving the unique_ptr does not move the resource itself, and neither does growth of the
    // list, so the registered address stays valid.
    resources.push_back(std::move(res));
    return resources.back().get();
}

class CTestForm : public CNoScrollFormView {
public:
    explicit CTestForm(UINT id) : CNoScrollFormView(id) {}
    int loads = 0;
    void DoDataExchange(CDataExchange* pDX) override
    {
        // The exchange runs in both directions; only the one from data to controls counts as a
        // load.
        if (!pDX->m_bSaveAndValidate)
            ++loads;
    }
};

class ViewsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterForm(IDD_TEST_FORM, true);
        RegisterForm(IDD_TEST_EMPTY_FORM, false);
    }
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.CreateEx(0, AfxRegisterWndClass(0), "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                     CRect(0, 0, 500, 400), nullptr, 0));
    }
    void TearDown() override { m_frame.DestroyWindow(); }
    CWnd m_frame;
};

TEST_F(ViewsTest, TheFormPutsTheFocusBackAndLoadsItsControlsOnce)
{
    auto* form = new CTestForm(IDD_TEST_FORM);
    // The style passed is 0, yet the form must come up visible and as a child with id 5, so it
    // cannot rely on the caller for these styles.
    ASSERT_TRUE(form->Create(nullptr, "", 0, CRect(0, 0, 300, 120), &m_frame, 5));
    EXPECT_TRUE(form->IsWindowVisible());
    EXPECT_EQ(form->GetDlgCtrlID(), 5);
    form->OnInitialUpdate();
    // The initial update and this further one must add up to a single load.
    form->OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(form->loads, 1);

    CWnd* second = form->GetDlgItem(IDC_SECOND);
    second->SetFocus();
    // This has to come while the second control still has the focus, since that is the control the
    // view is to remember. After the frame takes the focus it could no longer be found.
    form->OnActivateFrame(WA_INACTIVE, nullptr);  // another view comes up
    EXPECT_EQ(form->GetFocusControl(), second->m_hWnd);
    m_frame.SetFocus();
    // Back again: the focus arrives at the view, which hands it on.
    form->SendMessage(WM_SETFOCUS, WPARAM(m_frame.m_hWnd));
    EXPECT_EQ(::GetFocus(), second->m_hWnd);

    // Tab moves among the controls as in a dialog.
    MSG tab{second->m_hWnd, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    // The focus is on the last tab stop, so Tab wraps round to the first. TRUE means the key was
    // used up and must not be dispatched again.
    EXPECT_TRUE(form->PreTranslateMessage(&tab));
    EXPECT_EQ(::GetFocus(), form->GetDlgItem(IDC_FIRST)->m_hWnd);
}

TEST_F(ViewsTest, AFormWithoutControlsTranslatesNoKeys)
{
    auto* form = new CTestForm(IDD_TEST_EMPTY_FORM);
    ASSERT_TRUE(form->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 120), &m_frame, 6));
    form->SetFocus();
    MSG tab{form->m_hWnd, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    // With no control to move to, the key is left for normal dispatch.
    EXPECT_FALSE(form->PreTranslateMessage(&tab));
    auto* missing = new CTestForm(4242);
    EXPECT_FALSE(missing->Create(nullptr, "", 0, CRect(0, 0, 10, 10), &m_frame, 7));
    // Creation failed because no template has this id, so there is no window whose end would
    // delete the view; the test deletes it itself.
    delete missing;
}

TEST_F(ViewsTest, TheEmptyPaneHoldsOneEmptyViewInTheButtonFace)
{
    auto* manager = new CNoUIViewManager;  // deletes itself with its window
    ASSERT_TRUE(manager->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_frame, 0xE900));
    ASSERT_EQ(manager->GetCount(), 1);
    EXPECT_TRUE(manager->GetItem(0)->m_strLabel.IsEmpty());
    auto* view = dynamic_cast<CEmptyView*>(manager->GetViewWnd(0));
    ASSERT_NE(view, nullptr);
    // Two points far apart in the 400 by 300 pane show that the colour fills the view and not just
    // a corner.
    EXPECT_EQ(WindowPixel(*view, 20, 20), GetToolkitSysColor(COLOR_3DFACE));
    EXPECT_EQ(WindowPixel(*view, 300, 200), GetToolkitSysColor(COLOR_3DFACE));
}

// Keeps what is written.
class CTextRecorderDC : public CDC {
public:
    std::vector<std::string> written;
    BOOL TextOut(int x, int y, LPCTSTR s, int n) override
    {
        // The length is passed explicitly because the text need not end with a null at n.
        written.emplace_back(s, size_t(n));
        return CDC::TextOut(x, y, s, n);
    }
};

TEST_F(ViewsTest, TheDummyViewDrawsItsSizeInHundredthsOfAMillimetre)
{
    auto* view = new CDummyView1;
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &m_frame, 8));
    CTextRecorderDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    // A client area of 10 cm by 5 cm at the context's resolution.
    const int ppi = dc.GetDeviceCaps(LOGPIXELSX);
    // An inch has 2540 hundredths of a millimetre, and adding 1270, half of that, rounds to the
    // nearest pixel. At 96 pixels per inch the width is 961270 / 2540 = 378 pixels and the height
    // 189.
    view->MoveWindow(0, 0, (10000 * ppi + 1270) / 2540, (5000 * ppi + 1270) / 2540);
    // Preparing the context comes before drawing, the order in which the framework paints a view.
    view->OnPrepareDC(&dc);
    view->OnDraw(&dc);
    ASSERT_EQ(dc.written.size(), 2u);
    EXPECT_EQ(dc.written[0], "CDummyView1");
    int w = 0, h = 0;
    ASSERT_EQ(std::sscanf(dc.written[1].c_str(), "Rect: %d,%d", &w, &h), 2) << dc.written[1];
    // The tolerance covers the rounding to whole pixels: at 96 per inch one pixel is about 26
    // units, so half a pixel is about 13.
    EXPECT_NEAR(w, 10000, 15);
    // The height reported is about 500 units, or 5 mm, less than the 5000 the window was given.
    EXPECT_NEAR(h, 4500, 15);
    EXPECT_EQ(CDummyView().m_strText, "dummy view text not set");
}

}  // namespace
