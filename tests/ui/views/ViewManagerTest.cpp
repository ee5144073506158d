// View managers: the first view is current and active, later ones wait hidden and disabled; a
// switch the manager refuses leaves the old view shown and the list on its entry; layout
// waits for a real size.
#include "platform/window/DocView.h"
#include "platform/window/Frame.h"

#include "foundation/window/ToolkitGlobals.h"

#include "ui/views/ComboViewManager.h"
#include "ui/views/PlaceholderViews.h"

#include <gtest/gtest.h>

namespace {

class CTwoViewManager : public CComboViewManager {
public:
    BOOL m_bRefuse = FALSE;
    int m_nSelected = -1;
    void CreateViews(CCreateContext* pContext) override
    {
        AddView(3 << 8, "First", RUNTIME_CLASS(CEmptyView), pContext);
        AddView(5 << 8, "Second", RUNTIME_CLASS(CEmptyView), pContext);
    }
    BOOL CanSwitchView(int, int) override { return !m_bRefuse; }
    void OnViewSelected(int nOld, int nNew) override
    {
        m_nSelected = nNew;
        CComboViewManager::OnViewSelected(nOld, nNew);
    }
};

class ViewManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitToolkitGlobals();
        m_frame = new CFrameWnd;  // deletes itself
        ASSERT_TRUE(m_frame->Create(nullptr, "Panes", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400)));
        m_frame->ShowWindow(SW_SHOW);
        m_manager = new CTwoViewManager;  // deletes itself with its window
        m_manager->m_strLabelText = "Kind:";
        ASSERT_TRUE(m_manager->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), m_frame, 0xE900));
    }
    void TearDown() override
    {
        if (::IsWindow(m_frame->m_hWnd))
            m_frame->DestroyWindow();
    }
    // Chooses an entry of the list as the user does.
    void Choose(int i)
    {
        m_manager->GetCombo().SetCurSel(i);
        m_manager->SendMessage(WM_COMMAND, MAKEWPARAM(CComboViewManager::kComboID, CBN_SELCHANGE),
                               LPARAM(m_manager->GetCombo().m_hWnd));
    }
    CFrameWnd* m_frame = nullptr;
    CTwoViewManager* m_manager = nullptr;
};

TEST_F(ViewManagerTest, TheFirstViewIsCurrentAndActiveTheSecondWaits)
{
    ASSERT_EQ(m_manager->GetCount(), 2);
    CWnd* first = m_manager->GetViewWnd(0);
    CWnd* second = m_manager->GetViewWnd(1);
    EXPECT_EQ(m_manager->GetCurrentViewWnd(), first);
    EXPECT_EQ(m_frame->GetActiveView(), first);
    EXPECT_TRUE(first->IsWindowVisible());
    EXPECT_FALSE(second->IsWindowVisible());
    EXPECT_FALSE(second->IsWindowEnabled());
    EXPECT_EQ(m_manager->FindView(second), 1);
    EXPECT_EQ(m_manager->FindView(m_frame), 2);
    EXPECT_EQ(m_manager->GetViewWnd(2), nullptr);
    EXPECT_EQ(ViewManagerIcon(m_manager->GetItem(1)->m_nValue), 5);
    // The list holds the labels, the first chosen; the views sit below it.
    ASSERT_EQ(m_manager->GetCombo().GetCount(), 2);
    EXPECT_EQ(m_manager->GetCombo().GetCurSel(), 0);
    CRect view, combo = m_manager->GetComboRect();
    first->GetWindowRect(&view);
    m_manager->ScreenToClient(&view);
    EXPECT_GE(view.top, combo.top);
    EXPECT_GT(combo.Width(), 0);

    Choose(1);
    EXPECT_EQ(m_manager->GetCurrentViewWnd(), second);
    EXPECT_TRUE(second->IsWindowVisible());
    EXPECT_TRUE(second->IsWindowEnabled());
    EXPECT_FALSE(first->IsWindowVisible());
    EXPECT_EQ(m_frame->GetActiveView(), second);
    EXPECT_EQ(m_manager->m_nSelected, 1);
}

TEST_F(ViewManagerTest, ARefusedSwitchKeepsTheOldViewAndPutsTheListBack)
{
    m_manager->m_bRefuse = TRUE;
    Choose(1);
    EXPECT_EQ(m_manager->GetCurrentIndex(), 0);
    EXPECT_TRUE(m_manager->GetViewWnd(0)->IsWindowVisible());
    EXPECT_EQ(m_manager->GetCombo().GetCurSel(), 0);
    EXPECT_FALSE(m_manager->SelectView(1));
    EXPECT_FALSE(m_manager->SelectView(7));
    // Selecting the current view again asks nothing.
    EXPECT_TRUE(m_manager->SelectView(0));
}

TEST_F(ViewManagerTest, ASizeOfNothingIsNotLaidOut)
{
    CWnd* first = m_manager->GetViewWnd(0);
    CRect before;
    first->GetWindowRect(&before);
    m_manager->MoveWindow(0, 0, 0, 300);
    CRect after;
    first->GetWindowRect(&after);
    EXPECT_EQ(after.Size(), before.Size());
    m_manager->MoveWindow(0, 0, 200, 250);
    first->GetWindowRect(&after);
    EXPECT_EQ(after.Width(), 200);
}

}  // namespace
