// Command objects: their state through the command-UI managers and through the message map.
#include "platform/window/WinApp.h"

#include "ui/Cmd.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

constexpr UINT ID_TEST_A = 40001, ID_TEST_B = 40002, ID_TEST_C = 40003;

// A manager that decides from fixed answers, as a design-mode manager would.
class CFixedManager : public CMultiCmdUIManager {
public:
    explicit CFixedManager(const UINT* ids) : CMultiCmdUIManager(ids) {}
    BOOL IsEnabled(UINT) override { return enabled; }
    BOOL IsChecked(UINT) override { return checked; }
    BOOL IsRadioSet(UINT) override { return radio; }
    BOOL enabled = FALSE, checked = FALSE, radio = FALSE;
};

struct Owner {
    int runs = 0;
};

class CCountCmd : public CCmd<Owner> {
public:
    using CCmd::CCmd;
    void Execute() override { ++m_pOwner->runs; }
};

TEST(CmdTest, StateComesFromTheManagerThatKnowsTheId)
{
    Owner owner;
    // No manager: enabled, checked and set.
    CCountCmd check(&owner, ID_TEST_A, CCmdBase::uiCheck, "Show &Pictures");
    CCmdUIState ui;
    check.UpdateCmdUI(&ui);
    EXPECT_TRUE(ui.m_bEnabled);
    EXPECT_EQ(ui.m_nCheck, 1);
    EXPECT_STREQ(ui.m_strText, "Show &Pictures");
    EXPECT_TRUE(check.ExecuteIfEnabled());
    EXPECT_EQ(owner.runs, 1);

    const UINT ids[] = {ID_TEST_A, ID_TEST_B, 0};
    CFixedManager manager(ids);
    ASSERT_TRUE(manager.Register());
    EXPECT_EQ(FindCmdUIManager(ID_TEST_B), &manager);
    EXPECT_EQ(FindCmdUIManager(ID_TEST_C), nullptr);

    CCmdUIState off;
    check.UpdateCmdUI(&off);
    EXPECT_FALSE(off.m_bEnabled);
    EXPECT_EQ(off.m_nCheck, 0);
    EXPECT_FALSE(check.ExecuteIfEnabled());
    EXPECT_EQ(owner.runs, 1);

    // Radio style sets the radio mark.
    manager.enabled = TRUE;
    manager.radio = TRUE;
    CCountCmd radio(&owner, ID_TEST_B, CCmdBase::uiRadio);
    CCmdUIState r;
    radio.UpdateCmdUI(&r);
    EXPECT_TRUE(r.m_bEnabled);
    EXPECT_TRUE(r.m_bRadio);
    EXPECT_FALSE(r.m_bTextSet);  // no text: left as it is

    // An id the manager does not know keeps the defaults.
    CCountCmd other(&owner, ID_TEST_C);
    EXPECT_TRUE(other.ExecuteIfEnabled());
    EXPECT_EQ(owner.runs, 2);

    AddCommandIds(&manager, ID_TEST_C, 0);
    EXPECT_EQ(FindCmdUIManager(ID_TEST_C), &manager);
    manager.Unregister();
    EXPECT_EQ(FindCmdUIManager(ID_TEST_A), nullptr);
}

TEST(CmdTest, AtMostFourManagers)
{
    std::vector<std::unique_ptr<CMultiCmdUIManager>> managers;
    for (int i = 0; i < 4; ++i) {
        managers.push_back(std::make_unique<CMultiCmdUIManager>());
        EXPECT_TRUE(managers.back()->Register());
    }
    CMultiCmdUIManager fifth;
    EXPECT_FALSE(fifth.Register());
    managers.pop_back();  // its destructor frees the slot
    EXPECT_TRUE(fifth.Register());
}

// A window whose message map builds one command object per call, as the program's windows do.
class CCmdWnd : public CWnd {
public:
    Owner owner;
    void OnTestA()
    {
        CCountCmd cmd(&owner, ID_TEST_A);
        cmd.ExecuteIfEnabled();
    }
    void OnUpdateTestA(CCmdUI* pCmdUI)
    {
        CCountCmd cmd(&owner, ID_TEST_A, CCmdBase::uiCheck);
        cmd.UpdateCmdUI(pCmdUI);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCmdWnd, CWnd)
    ON_COMMAND(ID_TEST_A, &CCmdWnd::OnTestA)
    ON_UPDATE_COMMAND_UI(ID_TEST_A, &CCmdWnd::OnUpdateTestA)
END_MESSAGE_MAP()

TEST(CmdTest, ThroughTheMessageMap)
{
    CCmdWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    const UINT ids[] = {ID_TEST_A, 0};
    CFixedManager manager(ids);
    manager.Register();

    CCmdUIState ui;
    ui.m_nID = ID_TEST_A;
    ui.DoUpdate(&wnd, TRUE);
    EXPECT_FALSE(ui.m_bEnabled);
    wnd.SendMessage(WM_COMMAND, ID_TEST_A);
    EXPECT_EQ(wnd.owner.runs, 0);

    manager.enabled = manager.checked = TRUE;
    CCmdUIState on;
    on.m_nID = ID_TEST_A;
    on.DoUpdate(&wnd, TRUE);
    EXPECT_TRUE(on.m_bEnabled);
    EXPECT_EQ(on.m_nCheck, 1);
    wnd.SendMessage(WM_COMMAND, ID_TEST_A);
    EXPECT_EQ(wnd.owner.runs, 1);
    wnd.DestroyWindow();
}

}  // namespace
