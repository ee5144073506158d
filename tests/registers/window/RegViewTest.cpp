// The register pane of the main window with its record views: one view per register, the
// switch between registers (refused while a form is designed), and the database going to
// records and indexes through the real views.
#include "platform/base/MessageBox.h"
#include "platform/window/Frame.h"
#include "platform/window/Simulate.h"

#include "foundation/window/ToolkitGlobals.h"

#include "database/RegDocSettings.h"
#include "database/window/RegDocViewManager.h"
#include "registers/window/RegView.h"

#include "tests/registers/window/RecordListFixture.h"

#include <gtest/gtest.h>

namespace {

class CTwoRegistersDoc : public CNamedRecordsDoc {
public:
    CTwoRegistersDoc()
    {
        SetSettings(new CRegDocSettings);
        auto* pReg = new CReg;
        pReg->Init(this, &GetTestKindConfig());
        for (int k = 0; k < CReg::nListManagers; ++k)
            pReg->AddListManager(new CConfigObjectMapMgr);
    }
};

class RegViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitToolkitGlobals();
        InstallRecordViews();
        m_entries = m_doc.AddNames({"Tom", "Smith", "Anna", "Bert"});
        m_doc.AddNameIndex("", {TK_NAME});
        m_doc.AddNameIndex("byname", {TK_NAME, TK_COUNT});
        auto* pMain = new CRegIndex(m_doc.GetReg(1));
        pMain->m_matchData.m_nMode = 1;
        m_doc.GetReg(1)->AddIndex(pMain, 1);
        m_frame = new CFrameWnd;  // deletes itself
        ASSERT_TRUE(m_frame->Create(nullptr, "Database", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400)));
        m_frame->ShowWindow(SW_SHOW);
        m_manager = new CRegDocViewManager;  // deletes itself with its window
        ASSERT_TRUE(m_manager->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), m_frame, 0xE900));
        ASSERT_TRUE(m_manager->CreateRegViews(&m_doc));
    }
    void TearDown() override
    {
        CRegDocViewManager::DesignModeHooks() = {};
        if (::IsWindow(m_frame->m_hWnd))
            m_frame->DestroyWindow();
        EXPECT_EQ(m_doc.FindRegView(0), nullptr);  // the views went with the window
    }
    CRegView& View(int n) { return *dynamic_cast<CRegView*>(m_manager->GetViewWnd(n)); }
    void Choose(int i)
    {
        m_manager->GetCombo().SetCurSel(i);
        m_manager->SendMessage(WM_COMMAND, MAKEWPARAM(CComboViewManager::kComboID, CBN_SELCHANGE),
                               LPARAM(m_manager->GetCombo().m_hWnd));
    }

    CTwoRegistersDoc m_doc;
    std::vector<int> m_entries;  // Tom, Smith, Anna, Bert; by name: Anna, Bert, Smith, Tom
    CFrameWnd* m_frame = nullptr;
    CRegDocViewManager* m_manager = nullptr;
};

}  // namespace

TEST_F(RegViewTest, EachRegisterHasARecordViewListingItsMainIndex)
{
    ASSERT_EQ(m_manager->GetCount(), 2);
    ASSERT_EQ(m_manager->GetCombo().GetCount(), 2);
    for (int n = 0; n < 2; ++n) {
        EXPECT_EQ(m_manager->GetItem(n)->m_strLabel, m_doc.GetReg(n)->GetTitle());
        EXPECT_EQ(View(n).GetReg(), m_doc.GetReg(n));
        EXPECT_EQ(m_doc.FindRegView(n), static_cast<CRegViewSite*>(&View(n)));
    }
    EXPECT_EQ(View(0).GetList().GetDlgCtrlID(), int(CRegView::kListID));
    EXPECT_EQ(View(0).GetList().GetRowCount(), 4);
    EXPECT_EQ(View(0).GetList().GetCellText(0, 0), CString("Anna"));
    EXPECT_EQ(View(1).GetList().GetRowCount(), 0);
    EXPECT_TRUE(View(0).IsActiveTab());
    EXPECT_FALSE(View(1).IsActiveTab());
    EXPECT_TRUE(View(0).IsWindowVisible());
    EXPECT_FALSE(View(1).IsWindowVisible());
}

TEST_F(RegViewTest, SwitchingRegistersIsRefusedWhileAFormIsDesigned)
{
    Choose(1);
    EXPECT_TRUE(View(1).IsActiveTab());
    EXPECT_TRUE(View(1).IsWindowVisible());
    int focused = 0;
    CRegDocViewManager::DesignModeHooks() = {[] { return TRUE; }, [&focused] { ++focused; }};
    Choose(0);
    EXPECT_TRUE(View(1).IsActiveTab());
    EXPECT_EQ(m_manager->GetCombo().GetCurSel(), 1);
    EXPECT_EQ(focused, 1);
    CRegDocViewManager::DesignModeHooks() = {};
    Choose(0);
    EXPECT_TRUE(View(0).IsActiveTab());
}

TEST_F(RegViewTest, GoingToARecordSwitchesIndexAndRegisterInTheViews)
{
    Choose(1);
    // From the main index to "byname", named by the caller: no question, the record selected.
    ASSERT_TRUE(m_doc.GotoEnt(m_doc.GetReg(0), "byname", m_entries[1]));
    EXPECT_TRUE(View(0).IsActiveTab());
    EXPECT_EQ(View(0).GetCurrentIndexName(), CString("byname"));
    EXPECT_EQ(m_doc.GetReg(0)->GetDocSettingsString(), CString("byname"));
    EXPECT_EQ(View(0).GetList().GetIndex(), m_doc.GetReg(0)->FindIndex("byname"));
    EXPECT_EQ(View(0).GetList().GetSelectedEnt(), m_entries[1]);
    EXPECT_EQ(View(0).GetList().GetCellText(View(0).GetList().GetSelectedRow(), 0), CString("Smith"));
    // Going to no record selects none.
    ASSERT_TRUE(m_doc.GotoEnt(m_doc.GetReg(0), nullptr, ENTRY_NONE));
    EXPECT_EQ(View(0).GetList().GetSelectedRow(), -1);
    // The other register through its number.
    ASSERT_TRUE(m_doc.ActivateRegView(1));
    EXPECT_TRUE(View(1).IsActiveTab());
}

TEST_F(RegViewTest, DeletingTheSelectedRecordAsksFirstAndThenSelectsNothing)
{
    CRegView& view = View(0);
    ASSERT_TRUE(view.GetList().SelectEnt(m_entries[1]));  // Smith
    {
        CMessageBoxScript declined({IDNO});
        EXPECT_FALSE(view.DeleteSelectedRecord());
        EXPECT_EQ(declined.GetAsked().size(), 1u);
    }
    EXPECT_EQ(view.GetList().GetRowCount(), 4);
    EXPECT_EQ(view.GetList().GetSelectedEnt(), m_entries[1]);
    {
        CMessageBoxScript confirmed({IDYES});
        EXPECT_TRUE(view.DeleteSelectedRecord());
    }
    EXPECT_FALSE(m_doc.Reg().IsEntAllocated(m_entries[1]));
    EXPECT_EQ(view.GetList().GetRowCount(), 3);
    EXPECT_EQ(view.GetList().GetSelectedRow(), -1);
    EXPECT_FALSE(view.DeleteSelectedRecord());  // nothing selected
}

TEST_F(RegViewTest, TypingInTheFindBoxGoesToTheFirstRecordAtOrAfterTheText)
{
    CRegView& view = View(0);
    view.SetCurrentIndex("byname");  // Anna, Bert, Smith, Tom
    CEdit& find = view.GetFindBox();
    ASSERT_EQ(find.GetDlgCtrlID(), int(CRegView::kFindBoxID));
    CRegIndexColumnListWnd& list = view.GetList();
    auto type = [&](LPCTSTR text) {
        AfxSimulateTyping(find.m_hWnd, text);
        AfxPumpMessages();
    };
    type("b");
    EXPECT_EQ(list.GetSelectedEnt(), m_entries[3]);  // Bert
    type("O");
    EXPECT_EQ(list.GetSelectedEnt(), m_entries[1]);  // after "Bo": Smith
    AfxSimulateKey(find.m_hWnd, VK_BACK);
    AfxPumpMessages();
    EXPECT_EQ(list.GetSelectedEnt(), m_entries[3]);
    type("z");  // "bz": Smith again
    EXPECT_EQ(list.GetSelectedEnt(), m_entries[1]);
    find.SetWindowText("");
    type("zz");  // after every name: the selection stays
    EXPECT_EQ(list.GetSelectedEnt(), m_entries[1]);
    // Another index empties the box.
    view.SetCurrentIndex("");
    CString text;
    find.GetWindowText(text);
    EXPECT_TRUE(text.IsEmpty());
}
