// Resizable dialogs: registered controls follow the window's size by their anchoring flags;
// the dialog splitter keeps its first column's width in the settings.
#include "platform/base/Settings.h"
#include "platform/window/Dialog.h"
#include "platform/window/WinApp.h"

#include "foundation/window/WindowUtil.h"

#include "ui/MyDialog.h"
#include "ui/layout/SplitterWndForDlg.h"

#include "tests/support/GeometryPrint.h"

#include <gtest/gtest.h>

namespace {

using RC = CResizableControlsMixin;

enum : UINT { IDC_A = 101, IDC_B, IDC_C, IDC_D, IDC_E };

class ResizableControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Pixels come from dialog units; the controls' places are read back after creation.
        m_tmpl.SetHeader("Resize", WS_POPUP | WS_CAPTION | WS_THICKFRAME, 0, 0, 200, 100);
        for (UINT id = IDC_A; id <= IDC_E; ++id)
            m_tmpl.AddItem("BUTTON", "", id, 10, 10 + int(id - IDC_A) * 16, 40, 12, WS_VISIBLE);
        ASSERT_TRUE(m_dlg.CreateIndirect(m_tmpl.Get(), nullptr));
        m_dlg.ShowWindow(SW_SHOW);
        m_dlg.GetWindowRect(&m_design);
        m_dlg.GetClientRect(&m_client);
        for (UINT id = IDC_A; id <= IDC_E; ++id)
            m_start[id - IDC_A] = RectOf(id);
    }
    void TearDown() override { m_dlg.DestroyWindow(); }
    std::string Rect(UINT id) { return RectText(GetWindowRectInParent(m_dlg.GetDlgItem(int(id)))); }
    CRect RectOf(UINT id) { return GetWindowRectInParent(m_dlg.GetDlgItem(int(id))); }
    CRect Start(UINT id) { return m_start[id - IDC_A]; }
    void Grow(int dx, int dy)
    {
        // The desktop's frame lies outside the window: its client size is what is set.
        m_dlg.MoveWindow(m_design.left, m_design.top, m_client.Width() + dx, m_client.Height() + dy);
    }

    CDialogTemplateData m_tmpl;
    CMyDialog m_dlg;
    CRect m_design;
    CRect m_client;
    CRect m_start[5];
};

TEST_F(ResizableControlsTest, EdgesMoveScaleOrStay)
{
    m_dlg.RecordDesignSize();
    ASSERT_TRUE(m_dlg.AddControl(IDC_A, RC::RC_RIGHT_MOVE | RC::RC_BOTTOM_MOVE));  // grows
    ASSERT_TRUE(m_dlg.AddControl(IDC_B, RC::RC_MOVE_WITH_CORNER));                 // moves
    ASSERT_TRUE(m_dlg.AddControl(IDC_C, RC::RC_LEFT_SCALE | RC::RC_RIGHT_SCALE));  // keeps its share
    ASSERT_TRUE(m_dlg.AddControl(IDC_D, RC::RC_RIGHT_MOVE | RC::RC_LEFT_FOLLOWS_RIGHT));
    EXPECT_FALSE(m_dlg.AddControl(999, RC::RC_LEFT_MOVE));

    Grow(60, 30);
    const int w = m_design.Width();
    EXPECT_EQ(Rect(IDC_A),
              RectText(CRect(Start(IDC_A).left, Start(IDC_A).top, Start(IDC_A).right + 60, Start(IDC_A).bottom + 30)));
    CRect b = Start(IDC_B);
    b.OffsetRect(60, 30);
    EXPECT_EQ(Rect(IDC_B), RectText(b));
    EXPECT_EQ(RectOf(IDC_C).left, Start(IDC_C).left * (w + 60) / w);
    EXPECT_EQ(RectOf(IDC_C).right, Start(IDC_C).right * (w + 60) / w);
    EXPECT_EQ(RectOf(IDC_C).top, Start(IDC_C).top);
    CRect d = Start(IDC_D);
    d.OffsetRect(60, 0);
    EXPECT_EQ(Rect(IDC_D), RectText(d));
    EXPECT_EQ(Rect(IDC_E), RectText(Start(IDC_E)));  // not registered

    // Back to the design size puts everything back.
    Grow(0, 0);
    for (UINT id = IDC_A; id <= IDC_D; ++id)
        EXPECT_EQ(Rect(id), RectText(Start(id))) << id;
}

TEST_F(ResizableControlsTest, ReferencesWaitForTheirControl)
{
    m_dlg.RecordDesignSize();
    // A registered before the B it refers to: placed in a later pass, after B.
    ASSERT_TRUE(m_dlg.AddControl(IDC_A, RC::RC_LEFT_REF | RC::RC_RIGHT_FOLLOWS_LEFT, IDC_B));
    ASSERT_TRUE(m_dlg.AddControl(IDC_B, RC::RC_LEFT_MOVE | RC::RC_RIGHT_MOVE));
    // A reference that does not exist leaves the edge where it was.
    ASSERT_TRUE(m_dlg.AddControl(IDC_C, RC::RC_LEFT_REF | RC::RC_RIGHT_FOLLOWS_LEFT, 999));
    // References in a circle: both stay.
    ASSERT_TRUE(m_dlg.AddControl(IDC_D, RC::RC_TOP_REF | RC::RC_BOTTOM_FOLLOWS_TOP, 0, IDC_E));
    ASSERT_TRUE(m_dlg.AddControl(IDC_E, RC::RC_TOP_REF | RC::RC_BOTTOM_FOLLOWS_TOP, 0, IDC_D));

    Grow(40, 40);
    CRect a = Start(IDC_A);
    a.OffsetRect(40, 0);
    EXPECT_EQ(Rect(IDC_A), RectText(a));
    EXPECT_EQ(Rect(IDC_C), RectText(Start(IDC_C)));
    EXPECT_EQ(Rect(IDC_D), RectText(Start(IDC_D)));
    EXPECT_EQ(Rect(IDC_E), RectText(Start(IDC_E)));
}

TEST_F(ResizableControlsTest, NothingMovesBeforeAControlIsRegistered)
{
    m_dlg.RecordDesignSize();
    EXPECT_FALSE(m_dlg.IsResizeActive());
    Grow(50, 50);
    m_dlg.RepositionControls();
    EXPECT_EQ(Rect(IDC_A), RectText(Start(IDC_A)));
}

// ---- The dialog splitter ----------------------------------------------------------------

class CPaneWnd : public CWnd {
    DECLARE_DYNCREATE(CPaneWnd)

protected:
    void PostNcDestroy() override { delete this; }
};
IMPLEMENT_DYNCREATE(CPaneWnd, CWnd)

TEST(SplitterWndForDlgTest, KeepsTheFirstColumnWidthOnlyWhenAskedAndChanged)
{
    CProfile& profile = CProfile::Get();
    profile.WriteProfileInt("Preferences", "Test_SplitPos", 0);
    CSplitterWndForDlg split;
    // A stored 0 gives the default; a default that is not positive gives 20.
    EXPECT_EQ(split.SetProfileEntry("Preferences", "Test_SplitPos", 120), 120);
    EXPECT_EQ(split.SetProfileEntry("Preferences", "Test_SplitPos", -5), 20);
    profile.WriteProfileInt("Preferences", "Test_SplitPos", -3);
    EXPECT_EQ(split.SetProfileEntry("Preferences", "Test_SplitPos", 150), 150);

    CDialogTemplateData tmpl("Split", WS_POPUP | WS_CAPTION, 0, 0, 300, 150);
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(tmpl.Get(), nullptr));
    ASSERT_TRUE(split.CreateStatic(&dlg, 1, 2, WS_CHILD | WS_VISIBLE, 300));
    split.MoveWindow(0, 0, 400, 200);
    ASSERT_TRUE(split.CreateView(0, 0, RUNTIME_CLASS(CPaneWnd), CSize(50, 50), nullptr));
    ASSERT_TRUE(split.CreateView(0, 1, RUNTIME_CLASS(CPaneWnd), CSize(50, 50), nullptr));
    split.SetColumnInfo(0, 150, 20);
    split.RecalcLayout();
    EXPECT_EQ(int(profile.GetProfileInt("Preferences", "Test_SplitPos", 0)), 150);
    // The same width again: nothing written.
    profile.WriteProfileInt("Preferences", "Test_SplitPos", 999);
    split.RecalcLayout();
    EXPECT_EQ(int(profile.GetProfileInt("Preferences", "Test_SplitPos", 0)), 999);
    split.SetColumnInfo(0, 170, 20);
    split.RecalcLayout();
    EXPECT_EQ(int(profile.GetProfileInt("Preferences", "Test_SplitPos", 0)), 170);
    // Read back by a later splitter.
    CSplitterWndForDlg next;
    EXPECT_EQ(next.SetProfileEntry("Preferences", "Test_SplitPos", 200), 170);
    // Without a section and entry nothing is kept.
    EXPECT_EQ(split.SetProfileEntry("", "Test_SplitPos", 90), 90);
    split.SetColumnInfo(0, 60, 20);
    split.RecalcLayout();
    EXPECT_EQ(int(profile.GetProfileInt("Preferences", "Test_SplitPos", 0)), 170);
    dlg.DestroyWindow();
}

}  // namespace
