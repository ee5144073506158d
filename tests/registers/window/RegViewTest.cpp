// The register pane of the main window with its record views: one view per register, the
// switch between registers (refused while a form is designed), and the database going to
// records and indexes through the real views.
#include "platform/base/MessageBox.h"
#include "platform/window/Frame.h"
#include "platform/window/Simulate.h"

#include "resources/app/ids/MainFrame.h"
#include "resources/registers/ids/RegViewCommands.h"

#include "foundation/window/ToolkitGlobals.h"

#include "database/RegDocBatch.h"
#include "database/RegDocSettings.h"
#include "database/window/EntMenus.h"
#include "database/window/RegDocViewManager.h"
#include "registers/window/EntCmdRouting.h"
#include "registers/window/RegView.h"
#include "registers/window/RegViewCmd.h"

#include "tests/registers/window/RecordViewCmdFixture.h"

#include <gtest/gtest.h>

namespace {

class RegViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_entries = m_doc.AddNames({"Tom", "Smith", "Anna", "Bert"});
        m_doc.AddNameIndex("", {TK_NAME});
        m_doc.AddNameIndex("byname", {TK_NAME, TK_COUNT});
        auto* pMain = new CRegIndex(m_doc.GetReg(1));
        pMain->m_matchData.m_nMode = 1;
        m_doc.GetReg(1)->AddIndex(pMain, 1);
        MakeRegisterPane(m_doc, m_frame, m_manager);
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

namespace {
// A record command that notes the record it ran for.
class CProbeEntCmd : public CCmdBase {
public:
    CProbeEntCmd(CEnt* pEnt, UINT nID, std::vector<CEnt*>& log) : CCmdBase(nID), m_pEnt(pEnt), m_log(log) {}
    void Execute() override { m_log.push_back(m_pEnt); }

private:
    CEnt* m_pEnt;
    std::vector<CEnt*>& m_log;
};

// The tests' kind answers these ids for its records while it lives.
class CProbeKindCommands {
public:
    explicit CProbeKindCommands(std::initializer_list<UINT> ids) : m_ids(ids)
    {
        RegisterEntCmdFactory(&GetTestKindConfig(), [this](CEnt* pEnt, UINT nID) -> std::unique_ptr<CCmdBase> {
            if (std::find(m_ids.begin(), m_ids.end(), nID) == m_ids.end())
                return nullptr;
            return std::make_unique<CProbeEntCmd>(pEnt, nID, ran);
        });
    }
    ~CProbeKindCommands() { RegisterEntCmdFactory(&GetTestKindConfig(), nullptr); }

    std::vector<CEnt*> ran;

private:
    std::vector<UINT> m_ids;
};

void ChooseInViewBox(CRegView& view, int i)
{
    view.GetViewBox().SetCurSel(i);
    view.SendMessage(WM_COMMAND, MAKEWPARAM(CRegView::kViewBoxID, CBN_SELCHANGE), LPARAM(view.GetViewBox().m_hWnd));
}
}  // namespace

TEST_F(RegViewTest, TheViewBoxOffersTheTitledIndexesAndChoosingOneShowsIt)
{
    CReg& reg = *m_doc.GetReg(0);
    reg.FindIndex("")->m_strTitle = "By Entry";
    CRegIndex& pick = m_doc.AddNameIndex("pick", {TK_NAME});
    pick.m_nSortKind = sortkind_immediate;  // kept for the program's own lists
    reg.SetRebuildView();
    CRegView& view = View(0);
    view.OnUpdate(nullptr, 0, nullptr);
    CMyComboBox& box = view.GetViewBox();
    ASSERT_EQ(box.GetDlgCtrlID(), int(CRegView::kViewBoxID));
    ASSERT_EQ(box.GetCount(), 2);
    CString text;
    box.GetLBText(0, text);
    EXPECT_EQ(text, "By Entry");
    box.GetLBText(1, text);
    EXPECT_EQ(text, "byname");
    EXPECT_EQ(box.GetCurSel(), 0);
    EXPECT_FALSE(reg.GetRebuildView());

    // The database showing another index selects it in the box too.
    view.SetCurrentIndex("byname");
    EXPECT_EQ(box.GetCurSel(), 1);
    view.SetCurrentIndex("");
    EXPECT_EQ(box.GetCurSel(), 0);

    ChooseInViewBox(view, 1);
    EXPECT_EQ(view.GetCurrentIndexName(), "byname");
    EXPECT_EQ(reg.GetDocSettingsString(), "byname");
    EXPECT_EQ(view.GetList().GetIndex(), reg.FindIndex("byname"));

    // While a form is designed the choice is undone with a word why.
    CRegDocViewManager::DesignModeHooks() = {[] { return TRUE; }, [] {}};
    {
        CMessageBoxScript script;
        ChooseInViewBox(view, 0);
        ASSERT_EQ(script.GetAsked().size(), 1u);
        EXPECT_EQ(script.GetAsked()[0].text.Find("You need to finish designing the form before you can do this"), 0);
    }
    EXPECT_EQ(box.GetCurSel(), 1);
    EXPECT_EQ(view.GetCurrentIndexName(), "byname");
    CRegDocViewManager::DesignModeHooks() = {};

    // Listing only the tag-matched records says so after the index's name.
    m_doc.GetSettings()->SetListTagPatternMatchingOnly(0, 1);
    view.OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(box.GetItemSuffix(), " (tag matched only)");
    EXPECT_TRUE(view.GetList().IsTaggedOnly());
    m_doc.GetSettings()->SetListTagPatternMatchingOnly(0, 0);
    view.OnUpdate(nullptr, 0, nullptr);
    EXPECT_TRUE(box.GetItemSuffix().IsEmpty());
    EXPECT_FALSE(view.GetList().IsTaggedOnly());
}

TEST_F(RegViewTest, AStoredIndexThatIsGoneGivesTheMainIndexAndARegisterWithNeitherRetriesLater)
{
    CReg& reg = *m_doc.GetReg(0);
    reg.SetDocSettingsString("gone");
    reg.SetRebuildView();
    View(0).OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(View(0).GetCurrentIndexName(), "");
    EXPECT_EQ(View(0).GetList().GetIndex(), reg.FindIndex(""));
    EXPECT_EQ(reg.GetDocSettingsString(), "");

    CReg& other = *m_doc.GetReg(1);
    ASSERT_TRUE(other.RemoveIndex("", FALSE, TRUE));
    other.SetRebuildView();
    View(1).OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(View(1).GetList().GetIndex(), nullptr);
    EXPECT_TRUE(other.GetRebuildView());  // the next update tries again
}

TEST_F(RegViewTest, CommandsReachThePopupsRecordThenTheSelectedRecordThenTheSampleRecord)
{
    constexpr UINT kProbe = 40900;
    CProbeKindCommands kind({kProbe});
    CRegView& view = View(0);
    CReg& reg = *m_doc.GetReg(0);
    view.SetCurrentIndex("byname");
    view.ClearSelection();
    view.SendMessage(WM_COMMAND, kProbe);
    ASSERT_EQ(kind.ran.size(), 1u);
    EXPECT_EQ(kind.ran[0], reg.GetSampleEnt());  // nothing selected: the register's sample

    ASSERT_TRUE(view.GetList().SelectEnt(m_entries[2]));
    view.SendMessage(WM_COMMAND, kProbe);
    ASSERT_EQ(kind.ran.size(), 2u);
    EXPECT_EQ(kind.ran[1], reg.GetEnt(m_entries[2]));

    // An item of an open popup menu stands for its own record, whatever is selected.
    view.GetPopupTable().m_pDoc = &m_doc;
    const UINT nItem = view.GetPopupTable().Add(m_entries[0], 0, kProbe);
    view.SendMessage(WM_COMMAND, nItem);
    ASSERT_EQ(kind.ran.size(), 3u);
    EXPECT_EQ(kind.ran[2], reg.GetEnt(m_entries[0]));
    view.GetPopupTable().Empty();

    // A record being changed in a batch takes no command.
    {
        CRegDocBatch batch(&m_doc);
        view.SendMessage(WM_COMMAND, kProbe);
    }
    EXPECT_EQ(kind.ran.size(), 3u);
}

TEST_F(RegViewTest, DoubleClickingARowOpensItsRecordAsEnterDoes)
{
    CProbeKindCommands kind({33229});
    CRegView& view = View(0);
    view.SetCurrentIndex("byname");  // Anna, Bert, Smith, Tom
    CRegIndexColumnListWnd& list = view.GetList();
    const CRect row = list.GetRowRect(1);
    ASSERT_FALSE(row.IsRectEmpty());
    AfxSimulateClick(list.m_hWnd, row.CenterPoint(), FALSE, TRUE);
    AfxPumpMessages();
    ASSERT_EQ(kind.ran.size(), 1u);
    EXPECT_EQ(kind.ran[0], m_doc.GetReg(0)->GetEnt(m_entries[3]));  // Bert
}

TEST_F(RegViewTest, ARightClickOffersTheRecordsMenuAndItsChoiceGoesToThatRecord)
{
    CProbeKindCommands kind({ID_ENT_UPDATE});
    CRegView& view = View(0);
    view.SetCurrentIndex("byname");
    CRegIndexColumnListWnd& list = view.GetList();
    UINT offered = 0;
    AfxPopupMenuHook before = AfxSetPopupMenuHook([&](CMenu* pMenu) {
        for (int i = 0; i < pMenu->GetMenuItemCount(); ++i)
            if (pMenu->GetMenuItemID(i) == ID_ENT_UPDATE)
                offered = ID_ENT_UPDATE;
        return offered;
    });
    const CRect row = list.GetRowRect(2);
    ASSERT_FALSE(row.IsRectEmpty());
    AfxSimulateClick(list.m_hWnd, row.CenterPoint(), TRUE);
    AfxPumpMessages();
    AfxSetPopupMenuHook(before);
    EXPECT_EQ(offered, UINT(ID_ENT_UPDATE));
    ASSERT_EQ(kind.ran.size(), 1u);
    EXPECT_EQ(kind.ran[0], m_doc.GetReg(0)->GetEnt(m_entries[1]));  // Smith
}

namespace {
// The tests' kind adds an entry to each of the Record menu's parts while it lives.
class CKindMenus : public CEntMenuBuilder {
public:
    void FillRecordMenu(CEnt&, CMenu& menu, CMenu* pDataEntry, CMenu*) override
    {
        menu.AppendMenu(MF_STRING, 40950, "Kind's Entry");
        if (pDataEntry)
            pDataEntry->AppendMenu(MF_STRING, 40951, "Kind's Data Entry");
    }
    void FillTagMenu(CEnt&, CMenu& menu, CMenu*) override { menu.AppendMenu(MF_STRING, 40952, "Kind's Tag Entry"); }
    void FillToolsMenu(CEnt&, CMenu& menu, CMenu*) override { menu.AppendMenu(MF_STRING, 40953, "Kind's Tools Entry"); }
};

// The main menu's submenu of that title.
CMenu* MainSubMenu(CMenu& bar, LPCTSTR title)
{
    for (int i = 0; i < bar.GetMenuItemCount(); ++i) {
        CString text;
        bar.GetMenuString(UINT(i), text, MF_BYPOSITION);
        if (text == title)
            return bar.GetSubMenu(i);
    }
    return nullptr;
}
}  // namespace

TEST_F(RegViewTest, TheRecordKindsMenuEntriesComeBeforeTheAdvancedSubmenuOnceEachTime)
{
    RegisterEntMenuBuilderFactory(&GetTestKindConfig(), [] { return std::make_unique<CKindMenus>(); });
    CMenu bar;
    ASSERT_TRUE(bar.LoadMenu(IDR_MAINFRAME));
    CMenu* pRecord = nullptr;
    for (int i = 0; i < bar.GetMenuItemCount() && !pRecord; ++i) {
        CString text;
        bar.GetMenuString(UINT(i), text, MF_BYPOSITION);
        if (text == "&Record")
            pRecord = bar.GetSubMenu(i);
    }
    ASSERT_NE(pRecord, nullptr);
    const int nOwn = pRecord->GetMenuItemCount();
    CMenu* pDataEntry = pRecord->GetSubMenu(2);
    const int nDataEntry = pDataEntry->GetMenuItemCount();
    for (int round = 0; round < 2; ++round) {
        CCmdUIState state;
        state.m_pMenu = pRecord;
        state.m_nID = ID_REGVIEW_FIND_NEXT;
        const int nBefore = pRecord->GetMenuItemCount();
        AddRecordKindMenuEntries(View(0), &state, kindMenuRecord);
        // Own entries without "Advanced", the kind's entry, a separator, "Advanced".
        ASSERT_EQ(pRecord->GetMenuItemCount(), nOwn + 2) << round;
        EXPECT_EQ(pRecord->GetMenuItemID(nOwn - 1), 40950u);
        EXPECT_TRUE(pRecord->GetMenuState(UINT(nOwn), MF_BYPOSITION) & MF_SEPARATOR);
        CString text;
        pRecord->GetMenuString(UINT(nOwn + 1), text, MF_BYPOSITION);
        EXPECT_EQ(text, "Advanced");
        MENUITEMINFO info;
        info.fMask = MIIM_ID;
        ASSERT_TRUE(::GetMenuItemInfo(pRecord->m_hMenu, UINT(nOwn + 1), TRUE, &info));
        EXPECT_EQ(info.wID, UINT(ID_REGVIEW_ADVANCED_SUBMENU));
        EXPECT_EQ(pRecord->GetMenuItemID(nOwn + 1), UINT(-1));  // still a submenu
        EXPECT_EQ(pRecord->GetSubMenu(nOwn + 1)->GetMenuItemID(0), UINT(ID_REGVIEW_CHANGE_CASE));
        EXPECT_EQ(pDataEntry->GetMenuItemCount(), nDataEntry + 1);
        // The menu's update, which counts added items as if before this one, goes on with the
        // item after Find Next.
        const int nNext = int(state.m_nIndex) + pRecord->GetMenuItemCount() - nBefore + 1;
        EXPECT_EQ(pRecord->GetMenuItemID(nNext), UINT(ID_REGVIEW_POWER_FIND)) << round;
    }
    RegisterEntMenuBuilderFactory(&GetTestKindConfig(), nullptr);
}

TEST_F(RegViewTest, UntagAllAndPrintReportLetTheRecordKindFillTheTagAndToolsMenus)
{
    RegisterEntMenuBuilderFactory(&GetTestKindConfig(), [] { return std::make_unique<CKindMenus>(); });
    CMenu bar;
    ASSERT_TRUE(bar.LoadMenu(IDR_MAINFRAME));
    const struct {
        LPCTSTR menu;
        UINT command;
        UINT kindEntry;
    } cases[] = {
        {"&Tag", ID_REGVIEW_UNTAG_ALL, 40952},
        {"Too&ls", ID_REGVIEW_PRINT_REPORT, 40953},
    };
    for (const auto& c : cases) {
        CMenu* pMenu = MainSubMenu(bar, c.menu);
        ASSERT_NE(pMenu, nullptr) << c.menu;
        CCmdUIState state;
        state.m_pMenu = pMenu;
        state.m_nID = c.command;
        state.m_nIndexMax = UINT(pMenu->GetMenuItemCount());
        for (int i = 0; i < pMenu->GetMenuItemCount(); ++i)
            if (pMenu->GetMenuItemID(i) == c.command)
                state.m_nIndex = UINT(i);
        ASSERT_TRUE(View(0).OnCmdMsg(c.command, CN_UPDATE_COMMAND_UI, &state, nullptr)) << c.menu;
        BOOL found = FALSE;
        for (int i = 0; i < pMenu->GetMenuItemCount(); ++i)
            found = found || pMenu->GetMenuItemID(i) == c.kindEntry;
        EXPECT_TRUE(found) << c.menu;
        CString last;
        pMenu->GetMenuString(UINT(pMenu->GetMenuItemCount() - 1), last, MF_BYPOSITION);
        EXPECT_EQ(last, "Advanced") << c.menu;
    }
    RegisterEntMenuBuilderFactory(&GetTestKindConfig(), nullptr);
}

TEST(RegViewCmdMenus, SavedSearchEntriesFollowTheSubmenusOwnTwoAndTheUpdateGoesOn)
{
    CMenu sub;
    sub.CreatePopupMenu();
    sub.AppendMenu(MF_STRING, ID_REGVIEW_SEARCH_SAVED_ADD_LAST, "Save Last Search...");
    sub.AppendMenu(MF_STRING, ID_REGVIEW_SEARCH_SAVED_ORGANISE, "Organise Saved Searches...");
    CStringArray names;
    for (int i = 0; i < 31; ++i) {
        CString name;
        name.Format("Search %d", i);
        names.Add(name);
    }
    for (int round = 0; round < 2; ++round) {
        CCmdUIState state;
        state.m_pMenu = &sub;
        state.m_nID = ID_REGVIEW_SEARCH_SAVED_ADD_LAST;
        state.m_nIndexMax = UINT(sub.GetMenuItemCount());
        const int nBefore = sub.GetMenuItemCount();
        RebuildSavedSearchEntries(&state, ID_REGVIEW_SEARCH_SAVED_EXECUTE_FIRST, names);
        // Thirty at most, after a separator, named in order.
        ASSERT_EQ(sub.GetMenuItemCount(), 2 + 1 + 30) << round;
        EXPECT_TRUE(sub.GetMenuState(2, MF_BYPOSITION) & MF_SEPARATOR);
        EXPECT_EQ(sub.GetMenuItemID(3), UINT(ID_REGVIEW_SEARCH_SAVED_EXECUTE_FIRST));
        EXPECT_EQ(sub.GetMenuItemID(32), UINT(ID_REGVIEW_SEARCH_SAVED_EXECUTE_LAST));
        CString text;
        sub.GetMenuString(32, text, MF_BYPOSITION);
        EXPECT_EQ(text, "Search 29");
        // The update goes on with "Organise", the item after this one.
        EXPECT_EQ(int(state.m_nIndex) + sub.GetMenuItemCount() - nBefore + 1, 1) << round;
    }
    CCmdUIState state;
    state.m_pMenu = &sub;
    state.m_nID = ID_REGVIEW_SEARCH_SAVED_ADD_LAST;
    RebuildSavedSearchEntries(&state, ID_REGVIEW_SEARCH_SAVED_EXECUTE_FIRST, CStringArray());
    EXPECT_EQ(sub.GetMenuItemCount(), 2);  // none saved: no separator either
}

namespace {
// The tests' kind offers, in each record's popup, a submenu going to another record.
class CLinkedRecordMenus : public CEntMenuBuilder {
public:
    explicit CLinkedRecordMenus(CEnt* pOther) : m_pOther(pOther) {}
    void AddRelationMenus(CEnt&, CMenu& menu) override
    {
        CMenu sub;
        sub.CreatePopupMenu();
        AddGotoTagUpdateItems(*m_pOther, sub, ENTMENU_GOTO);
        menu.AppendMenu(MF_POPUP, UINT_PTR(sub.Detach()), "Linked");
    }

private:
    CEnt* m_pOther;
};

UINT FindItemStarting(CMenu& menu, LPCTSTR text)
{
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        if (CMenu* pSub = menu.GetSubMenu(i)) {
            if (const UINT nID = FindItemStarting(*pSub, text))
                return nID;
            continue;
        }
        CString item;
        menu.GetMenuString(UINT(i), item, MF_BYPOSITION);
        if (item.Find(text) == 0)
            return menu.GetMenuItemID(i);
    }
    return 0;
}
}  // namespace

TEST_F(RegViewTest, APopupItemBoundToAnotherRecordGoesToThatRecord)
{
    CProbeKindCommands kind({ID_ENT_GOTO, ID_ENT_DELETE});
    CEnt* pOther = m_doc.GetReg(0)->GetEnt(m_entries[0]);  // Tom
    RegisterEntMenuBuilderFactory(&GetTestKindConfig(),
                                  [pOther] { return std::make_unique<CLinkedRecordMenus>(pOther); });
    CRegView& view = View(0);
    view.SetCurrentIndex("byname");  // Anna, Bert, Smith, Tom
    CRegIndexColumnListWnd& list = view.GetList();
    LPCTSTR pick = "Go To";
    AfxPopupMenuHook before = AfxSetPopupMenuHook([&pick](CMenu* pMenu) { return FindItemStarting(*pMenu, pick); });
    AfxSimulateClick(list.m_hWnd, list.GetRowRect(0).CenterPoint(), TRUE);  // Anna
    AfxPumpMessages();
    ASSERT_EQ(kind.ran.size(), 1u);
    EXPECT_EQ(kind.ran[0], pOther);
    // An item of the record itself still acts on the record clicked.
    pick = "Delete";
    AfxSimulateClick(list.m_hWnd, list.GetRowRect(1).CenterPoint(), TRUE);  // Bert
    AfxPumpMessages();
    AfxSetPopupMenuHook(before);
    RegisterEntMenuBuilderFactory(&GetTestKindConfig(), nullptr);
    ASSERT_EQ(kind.ran.size(), 2u);
    EXPECT_EQ(kind.ran[1], m_doc.GetReg(0)->GetEnt(m_entries[3]));
    EXPECT_EQ(view.GetPopupTable().GetCount(), 0);
}

TEST_F(RegViewTest, AnIndexDeletedOrMadeWithoutAskingStillGivesTheViewBoxAfresh)
{
    CReg& reg = *m_doc.GetReg(0);
    CRegView& view = View(0);
    m_doc.AddNameIndex("second", {TK_NAME});
    view.Refresh();
    ASSERT_EQ(view.GetViewBox().GetCount(), 2);  // byname, second
    ASSERT_TRUE(reg.RemoveIndex("byname", FALSE));
    view.OnUpdate(nullptr, 0, nullptr);
    ASSERT_EQ(view.GetViewBox().GetCount(), 1);
    EXPECT_EQ(view.GetViewBox().GetItemData(0), DWORD_PTR(reg.FindIndex("second")));
}

TEST_F(RegViewTest, TheStatusBarCountsTheIndexAndTheTaggedAndHiddenRecords)
{
    CRegView& view = View(0);
    CReg& reg = *m_doc.GetReg(0);
    ASSERT_TRUE(view.GetStatusBar().GetSafeHwnd());
    EXPECT_TRUE(view.GetStatusBar().IsSimple());
    EXPECT_EQ(view.GetStatusText(), "4 Cavies");
    EXPECT_EQ(View(1).GetStatusText(), "0 Cavies");

    // The refresh after tagging updates the views, and with them the text.
    reg.SetTagMatchPattern(1, 0);
    reg.UpdateEntTagBits(m_entries[2], 1, tagop_set, TRUE);  // Anna
    view.OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(view.GetStatusText(), "4 Cavies (1 tag matched)");

    m_doc.GetSettings()->SetListTagPatternMatchingOnly(0, 1);
    view.OnUpdate(nullptr, 1, nullptr);
    EXPECT_EQ(view.GetStatusText(), "4 Cavies (1 tag matched; 3 hidden)");

    // The search that filled an index follows; another index tells its own tagged count.
    CRegIndex& found = m_doc.AddNameIndex("found", {TK_NAME});
    found.m_strDescription = "Name starts with T";
    reg.UpdateEntTagBits(m_entries[0], 1, tagop_set, TRUE);  // Tom
    m_doc.GetSettings()->SetListTagPatternMatchingOnly(0, 0);
    view.SetCurrentIndex("found");
    EXPECT_EQ(view.GetStatusText(), "4 Cavies (2 tag matched): Name starts with T");
}
