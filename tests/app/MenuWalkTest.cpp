// Every command of the record view's menus and tool bars is reachable and enabled and checked
// by its rules, in the situations that decide them: no record selected, a record selected,
// records tagged, the search results shown, thirty saved searches, the tags column's modes.
// The rules are one table, which names every command of the view's command tables; a command
// whose group is not in the program yet is checked through the base class the table names (its
// menu item stays grey until the group comes). The command tables of the application, the
// breeding database and the animal kind are walked too: each row reaches its command through
// the main window and has its menu item.
#include "platform/base/MessageBox.h"
#include "platform/base/StringTable.h"
#include "platform/gdi/Picture.h"
#include "platform/window/Frame.h"
#include "platform/window/Menu.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/Resources.h"
#include "resources/animal/ids/AnimalCommands.h"
#include "resources/app/ids/AppCommands.h"
#include "resources/app/ids/MainFrame.h"
#include "resources/breeding/ids/BreedingCommands.h"
#include "resources/population/ids/PopulationCommands.h"
#include "resources/registers/ids/RegViewCommands.h"
#include "resources/showing/ids/ShowingDatabaseCommands.h"

#include "foundation/window/ToolkitGlobals.h"

#include "database/RegDocSettings.h"
#include "database/RegIndex.h"
#include "database/SavedSearch.h"
#include "database/window/RegDocCmds.h"
#include "database/window/RegDocViewManager.h"
#include "registers/Reg.h"
#include "registers/RegTags.h"
#include "registers/window/EntCmdRouting.h"
#include "registers/window/EntViewManager.h"
#include "registers/window/RegView.h"
#include "registers/window/RegViewCmd.h"

#include "breeding/document/ConfigKinds.h"
#include "breeding/document/window/PvDocCmds.h"
#include "breeding/document/window/PvDocument.h"
#include "records/RegisterNumbers.h"
#include "records/animal/window/AnimalCmdTable.h"
#include "records/animal/window/AnimalEntCmds.h"

#include "app/frame/MainFrame.h"
#include "app/startup/AppCommands.h"

#include "tests/support/window/IconTheme.h"

#include "StartupFixture.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>

namespace {

// The decision of a command's base class (the Data model of the view's commands).
enum EBase {
    B_RV,    // an index is shown
    B_RS,    // and a record is selected
    B_NS,    // an index other than the search results
    B_RSNS,  // a record selected, not the search results
    B_TC,    // the tags column's mode: the index lists records; checked on the register's mode
    B_C,     // the base test only (the view's or the document's plain commands)
};

enum ESituation { S_NONE_SELECTED, S_SELECTED, S_TAGGED, S_SEARCH_RESULTS, S_SAVED_SEARCHES, S_EMPTY_INDEX, S_COUNT };
const char* const kSituationNames[] = {"no record selected",   "a record selected", "records tagged",
                                       "search results shown", "30 saved searches", "an index with no records"};
static_assert(std::size(kSituationNames) == S_COUNT);

// What a command's own rule adds to its base in the walk's situations, where the walk can
// know it: "never" for commands that need a last find or search (none is run here).
enum EOwn {
    O_BASE,   // the base decides
    O_NEVER,  // grey throughout the walk
    O_OPEN,   // decided by data the walk does not pin, or grey until a later part of the
              // program (forms, printing, export) is there: checked through the base only
};

struct SRule {
    UINT nID;
    EBase base;
    EOwn own;
    int nMode;     // the tags column's mode of B_TC
    BOOL bInMenu;  // has a place in the main menu
};

// The record view's commands and the database commands of its menus.
const SRule kRules[] = {
    {ID_REGVIEW_EDIT_ADD_RECORD, B_RV, O_BASE, 0, TRUE},
    {ID_REGVIEW_EDIT_CLONE_RECORD, B_RS, O_BASE, 0, TRUE},
    {ID_REGVIEW_EDIT_UPDATE_RECORD, B_RS, O_BASE, 0, TRUE},
    {ID_REGVIEW_EDIT_COMPACT_ADD_RECORD, B_RV, O_BASE, 0, FALSE},
    {ID_REGVIEW_EDIT_COMPACT_CLONE_RECORD, B_RS, O_BASE, 0, FALSE},
    {ID_REGVIEW_EDIT_COMPACT_UPDATE_RECORD, B_RS, O_BASE, 0, FALSE},
    {ID_REGVIEW_EDIT_ADVANCED_ADD_RECORD, B_RV, O_BASE, 0, FALSE},
    {ID_REGVIEW_EDIT_ADVANCED_CLONE_RECORD, B_RS, O_BASE, 0, FALSE},
    {ID_REGVIEW_EDIT_ADVANCED_UPDATE_RECORD, B_RS, O_BASE, 0, FALSE},
    {ID_REGVIEW_EDIT_UPDATE_NOTES, B_RS, O_BASE, 0, TRUE},
    {ID_REGVIEW_EDIT_UPDATE_USER_FIELDS, B_RS, O_BASE, 0, TRUE},
    {ID_REGVIEW_EDIT_DELETE_RECORD, B_RS, O_BASE, 0, TRUE},
    {ID_REGVIEW_EDIT_DELETE_MULTI, B_RS, O_BASE, 0, TRUE},
    {ID_REGVIEW_CHANGE_CASE, B_RS, O_BASE, 0, TRUE},
    {ID_REGVIEW_TRANSFER_FIELD, B_RS, O_BASE, 0, TRUE},
    {ID_REGVIEW_QUICK_REPLACE, B_RS, O_BASE, 0, TRUE},
    {ID_REGVIEW_SIMILARITY_SEARCH, B_RS, O_BASE, 0, TRUE},
    {ID_REGVIEW_QUICK_FIND, B_RS, O_BASE, 0, TRUE},
    {ID_REGVIEW_POWER_FIND, B_RS, O_BASE, 0, TRUE},
    {ID_REGVIEW_FIND_NEXT, B_RS, O_NEVER, 0, TRUE},
    {ID_REGVIEW_SEARCH, B_C, O_OPEN, 0, TRUE},
    {ID_REGVIEW_POWER_SEARCH, B_C, O_OPEN, 0, TRUE},
    {ID_REGVIEW_SEARCH_SAVED_ADD_LAST, B_C, O_NEVER, 0, TRUE},
    {ID_REGVIEW_SEARCH_SAVED_ORGANISE, B_C, O_BASE, 0, TRUE},
    {ID_REGVIEW_TAG, B_RS, O_BASE, 0, TRUE},
    {ID_REGVIEW_TAG_CMD_ALL, B_RS, O_BASE, 0, TRUE},
    {ID_REGVIEW_TAG_ALL_INDEX, B_RS, O_BASE, 0, TRUE},
    {ID_REGVIEW_UNTAG_ALL, B_RS, O_BASE, 0, TRUE},
    {ID_REGVIEW_UNTAG_ALL_INDEX, B_RS, O_BASE, 0, TRUE},
    {ID_REGVIEW_TAG_CMD_FLIP_ALL, B_RS, O_BASE, 0, TRUE},
    {ID_REGVIEW_TAG_CMD_FLIP_ALL_CMD_INDEX, B_RS, O_BASE, 0, TRUE},
    {ID_REGVIEW_TAG_CMD_CLEAR_SYSTEM_ALL, B_RS, O_BASE, 0, TRUE},
    {ID_REGVIEW_TAG_CMD_CLEAR_SYSTEM_ALL_CMD_INDEX, B_RS, O_BASE, 0, TRUE},
    {ID_REGVIEW_TAG_PAIRS_INDEX, B_RS, O_BASE, 0, TRUE},
    {ID_REGVIEW_GOTO_TAG_FIRST, B_RS, O_OPEN, 0, TRUE},
    {ID_REGVIEW_GOTO_TAG_LAST, B_RS, O_OPEN, 0, TRUE},
    {ID_REGVIEW_GOTO_TAG_NEXT, B_RS, O_OPEN, 0, TRUE},
    {ID_REGVIEW_GOTO_TAG_PREV, B_RS, O_OPEN, 0, TRUE},
    {ID_REGVIEW_TOGGLE_LIST_TAG_PATTERN_MATCHING_ONLY, B_TC, O_OPEN, -1, TRUE},
    {ID_REGVIEW_TOGGLE_TAG_INSERTED_RECORDS, B_C, O_BASE, 0, TRUE},
    {ID_REGVIEW_TOGGLE_TAG_UPDATED_RECORDS, B_C, O_BASE, 0, TRUE},
    {ID_REGVIEW_TAGS_COLUMN_DISPLAY_NONE, B_TC, O_BASE, 0, TRUE},
    {ID_REGVIEW_TAGS_COLUMN_DISPLAY_SYMBOLS, B_TC, O_BASE, 1, TRUE},
    {ID_REGVIEW_TAGS_COLUMN_DISPLAY_NAMES, B_TC, O_BASE, 2, TRUE},
    {ID_REGVIEW_TAGS_COLUMN_DISPLAY_SYMBOLS_AND_NAMES, B_TC, O_BASE, 3, TRUE},
    {ID_REGVIEW_TAG_DEFS, B_C, O_BASE, 0, TRUE},
    {ID_REGVIEW_TAG_MATCH_PATTERN, B_C, O_BASE, 0, TRUE},
    {ID_REGVIEW_TAG_CHOOSE_ACTIVE, B_C, O_BASE, 0, TRUE},
    {ID_REGVIEW_TOGGLE_ALLOW_TAG_DISPLAY_IN_FORMS, B_C, O_BASE, 0, TRUE},
    {ID_REGVIEW_SEARCH_AND_TAG, B_RSNS, O_BASE, 0, TRUE},
    {ID_REGVIEW_SEARCH_AND_TAG_SAVED_ADD_LAST, B_C, O_NEVER, 0, TRUE},
    {ID_REGVIEW_SEARCH_AND_TAG_SAVED_ORGANISE, B_C, O_BASE, 0, TRUE},
    {ID_REGVIEW_INDEX_COLS, B_RV, O_BASE, 0, TRUE},
    {ID_REGVIEW_INDEX_SELECT, B_NS, O_BASE, 0, TRUE},
    {ID_REGVIEW_INDEX_SORT, B_RV, O_BASE, 0, TRUE},
    {ID_REGVIEW_INDEX_WIZARD, B_NS, O_BASE, 0, TRUE},
    {ID_REGVIEW_CONFIGURE_REPORT_LAYOUTS, B_RS, O_OPEN, 0, TRUE},
    {ID_REGDOC_CONFIGURE_PRINTER_CONFIGS, B_C, O_OPEN, 0, TRUE},
    {ID_REGDOC_CONFIGURE_TEXT_STYLES, B_C, O_OPEN, 0, TRUE},
    {ID_REGVIEW_CONFIGURE_TEXT_FIELD_SETTINGS, B_C, O_OPEN, 0, TRUE},
    {ID_REGVIEW_CONFIGURE_DEFAULT_INDEX_COLUMNS, B_RV, O_BASE, 0, TRUE},
    {ID_REGVIEW_CONFIGURE_ANIMAL_POPUP_COLUMNS, B_RV, O_BASE, 0, TRUE},
    {ID_REGVIEW_CONFIGURE_CONTACT_POPUP_COLUMNS, B_RV, O_BASE, 0, TRUE},
    {ID_REGVIEW_CONFIGURE_FIELD_NAMES, B_C, O_OPEN, 0, TRUE},
    {ID_REGDOC_CONFIGURE_LABEL_SHEET_TYPES, B_C, O_OPEN, 0, TRUE},
    {ID_REGVIEW_CONFIGURE_EXPORT_LAYOUTS, B_C, O_OPEN, 0, TRUE},
    {ID_REGVIEW_CONFIGURE_IMPORT_LAYOUTS, B_C, O_OPEN, 0, TRUE},
    {ID_REGVIEW_CONFIGURE_SIMPLE_SEARCH_FIELD_PAIRS, B_RV, O_BASE, 0, TRUE},
    {ID_REGDOC_EDIT_AUTO_COMPLETE_DATA, B_C, O_OPEN, 0, TRUE},
    {ID_ENTVIEW_NEW_USER_FORM, B_C, O_OPEN, 0, TRUE},
    {ID_ENTVIEW_ORGANIZE_USER_FORMS, B_C, O_OPEN, 0, TRUE},
    {ID_REGVIEW_ORGANIZE_DOC_FORM_TEMPLATES, B_C, O_OPEN, 0, TRUE},
    {ID_REGVIEW_ORGANIZE_HTML_FORM_TEMPLATES, B_C, O_OPEN, 0, TRUE},
    {ID_REGVIEW_ORGANIZE_TEXT_FORM_TEMPLATES, B_C, O_OPEN, 0, TRUE},
    {ID_FILE_SAVE, B_C, O_BASE, 0, TRUE},
    {ID_FILE_SAVE_AS, B_C, O_BASE, 0, TRUE},
    {ID_REGDOC_DETECT_DATABASE_PROPERTIES, B_C, O_BASE, 0, TRUE},
    {ID_REGVIEW_EXPORT, B_RS, O_OPEN, 0, TRUE},
    {ID_REGVIEW_PRINT_REPORT, B_RS, O_OPEN, 0, TRUE},
    {ID_REGVIEW_DETECT_DATABASE_REPAIR, B_C, O_BASE, 0, TRUE},
    {ID_REGDOC_CLEAR_HISTORY_FIELDS, B_C, O_BASE, 0, TRUE},
    {ID_REGVIEW_DETECT_DATABASE_INCONSISTENCIES, B_C, O_BASE, 0, TRUE},
    {ID_REGDOC_RECORD_BACK, B_C, O_OPEN, 0, FALSE},
    {ID_REGDOC_RECORD_FORWARD, B_C, O_OPEN, 0, FALSE},
    {ID_REGDOC_JUMP_TO_FIND_BOX, B_C, O_BASE, 0, FALSE},
    // The population analyses: a selected record of the animal register (the prospective
    // matings) or of the animal, mating and trial mating registers (the others); in the
    // animal register's Tools menu only.
    {ID_POP_EFFECTIVE_ANCESTORS, B_RS, O_OPEN, 0, FALSE},
    {ID_POP_FOUNDER_CONTRIBUTIONS, B_RS, O_OPEN, 0, FALSE},
    {ID_POP_GENE_DIVERSITY_METRICS, B_RS, O_OPEN, 0, FALSE},
    {ID_POP_FOUNDER_GENOME_UNIQUENESSES, B_RS, O_OPEN, 0, FALSE},
    {ID_POP_FOUNDER_METRICS, B_RS, O_OPEN, 0, FALSE},
    {ID_POP_KEY_METRICS, B_RS, O_OPEN, 0, FALSE},
    {ID_POP_RELATIONSHIP_MATRIX, B_RS, O_OPEN, 0, FALSE},
    {ID_POP_PAIRINGS_BY_GENE_DIVERSITY_METRICS, B_RS, O_OPEN, 0, FALSE},
    {ID_POP_PAIRINGS_BY_INBREEDING, B_RS, O_OPEN, 0, FALSE},
    {ID_POP_PAIRINGS_BY_INFLUENCE, B_RS, O_OPEN, 0, FALSE},
};

// A command of a base class with nothing to do, to ask the base what it decides.
template <class TBase> class CProbe : public TBase {
public:
    using TBase::TBase;
    void Execute() override {}
};

struct SState {
    BOOL bEnabled = FALSE;
    BOOL bChecked = FALSE;
};

// Opens every popup of the menu as a user would (its update handlers run, so the record kind's
// entries are there) and notes the state of each command item.
void WalkMenu(CWnd* pFrame, CMenu* pMenu, std::map<UINT, SState>& out)
{
    for (int i = 0; i < pMenu->GetMenuItemCount(); ++i) {
        CMenu* pSub = pMenu->GetSubMenu(i);
        if (!pSub)
            continue;
        AfxInitMenuPopup(pFrame->m_hWnd, pSub->m_hMenu, UINT(i));
        for (int j = 0; j < pSub->GetMenuItemCount(); ++j) {
            const UINT nID = pSub->GetMenuItemID(j);
            if (nID == 0 || nID == UINT(-1))
                continue;
            const UINT state = pSub->GetMenuState(UINT(j), MF_BYPOSITION);
            out[nID] = {!(state & MF_GRAYED), (state & MF_CHECKED) != 0};
        }
        WalkMenu(pFrame, pSub, out);
    }
}

class MenuWalkTest : public StartupTest {
protected:
    void Open(int nRegNo = 0)
    {
        NoTip();
        const CString path = JoinPath(getenv("TMPDIR"), "walk.vdb");
        MakeDatabaseFile(path);
        ASSERT_TRUE(Start({path, "-disablecheck"}));
        m_frame = dynamic_cast<CMainFrame*>(m_app->m_pMainWnd);
        ASSERT_NE(m_frame, nullptr);
        auto* pane = dynamic_cast<CRegDocViewManager*>(m_frame->GetRegViewManager());
        ASSERT_NE(pane, nullptr);
        m_pDoc = &GetOpenPvDocument()->GetPvDoc();
        // What the opening posted (the register shown last) is done before the walk shows
        // the first register.
        AfxPumpMessages();
        ASSERT_TRUE(m_pDoc->ActivateRegView(nRegNo));
        m_pReg = m_pDoc->GetReg(nRegNo);
        m_view = dynamic_cast<CRegView*>(pane->GetViewWnd(nRegNo));
        ASSERT_NE(m_view, nullptr);
        // Three records listed by a main index, and the search results' index with one.
        for (int i = 0; i < 3; ++i) {
            CEnt* pEnt = m_pReg->NewEnt();
            m_entries.push_back(pEnt->GetEntryNo());
            m_pReg->AddNewEnt(pEnt);
        }
        m_pMain = m_pReg->FindIndex("");
        if (!m_pMain) {
            m_pMain = new CRegIndex(m_pReg);
            m_pMain->m_matchData.m_nMode = 1;
            m_pReg->AddIndex(m_pMain, 1);
        }
        m_pMain->m_strTitle = "All";
        m_pMain->Rebuild();
        m_pSubset = m_pReg->FindIndex(kSearchResultsIndexName);
        if (!m_pSubset) {
            m_pSubset = new CRegIndex(m_pReg);
            m_pSubset->m_strName = kSearchResultsIndexName;
            m_pReg->AddIndex(m_pSubset, 1);
        }
        // As if a search had found every record (a kind's own search results list none).
        m_pSubset->m_matchData.m_nMode = 1;
        m_pSubset->m_strTitle = "Search Results - walk";
        m_pSubset->Rebuild();
        auto* pEmpty = new CRegIndex(m_pReg);
        pEmpty->m_strName = "empty";
        pEmpty->m_strTitle = "Empty";
        pEmpty->m_matchData.m_nMode = 0;  // matches nothing
        m_pReg->AddIndex(pEmpty, 1);
        pEmpty->Rebuild();
        m_pReg->SetRebuildView();
        m_view->OnUpdate(nullptr, 0, nullptr);
    }

    void Enter(ESituation s)
    {
        m_view->SetCurrentIndex(s == S_SEARCH_RESULTS ? kSearchResultsIndexName : s == S_EMPTY_INDEX ? "empty" : "");
        m_view->ClearSelection();
        if (s != S_NONE_SELECTED && s != S_EMPTY_INDEX) {
            ASSERT_TRUE(m_view->GetList().SelectEnt(m_view->GetList().GetRowEnt(0))) << kSituationNames[s];
        }
        if (s == S_TAGGED)
            m_pReg->UpdateEntTagBits(m_entries[1], 1, tagop_set, TRUE);
        if (s == S_SAVED_SEARCHES)
            for (int i = 0; i < 30; ++i) {
                auto* pSearch = new CSavedSearch;
                pSearch->m_strName.Format("Search %d", i);
                m_pReg->m_savedSearches[0].Add(pSearch);
            }
    }

    // What the base class decides for the command in the view as it is.
    SState BaseDecides(const SRule& rule)
    {
        std::unique_ptr<CCmdBase> pCmd;
        switch (rule.base) {
        case B_RV:
            pCmd = std::make_unique<CProbe<CRegViewRequiresIndexCmd>>(m_view, rule.nID);
            break;
        case B_RS:
            pCmd = std::make_unique<CProbe<CRegViewRequiresSelectedEntCmd>>(m_view, rule.nID);
            break;
        case B_NS:
            pCmd = std::make_unique<CProbe<CRegViewNotSearchResultsIndexCmd>>(m_view, rule.nID);
            break;
        case B_RSNS:
            pCmd = std::make_unique<CProbe<CRegViewRequiresSelectedEntButNotSearchResultsIndexCmd>>(m_view, rule.nID);
            break;
        case B_TC:
            pCmd = std::make_unique<CProbe<CRegViewTagsColumnDisplayCmd>>(m_view, rule.nID, rule.nMode);
            break;
        case B_C:
            pCmd = std::make_unique<CProbe<CCmd<CRegView>>>(m_view, rule.nID);
            break;
        }
        return {pCmd->IsEnabled(), rule.base == B_TC && rule.nMode >= 0 && pCmd->IsChecked()};
    }

    // The table's rule in the situation: enabled and checked, from what the walk set up.
    SState Expected(const SRule& rule, ESituation s, int nTagMode) const
    {
        const BOOL bSelected = s != S_NONE_SELECTED && s != S_EMPTY_INDEX;
        const BOOL bSubset = s == S_SEARCH_RESULTS;
        const BOOL bListsRecords = s != S_EMPTY_INDEX;
        switch (rule.base) {
        case B_RV:
        case B_C:
            return {TRUE, FALSE};
        case B_RS:
            return {bSelected, FALSE};
        case B_NS:
            return {!bSubset, FALSE};
        case B_RSNS:
            return {bSelected && !bSubset, FALSE};
        case B_TC:
            return {bListsRecords, rule.nMode >= 0 && rule.nMode == nTagMode};
        }
        return {};
    }

    CMainFrame* m_frame = nullptr;
    CPvDoc* m_pDoc = nullptr;
    CReg* m_pReg = nullptr;
    CRegView* m_view = nullptr;
    CRegIndex* m_pMain = nullptr;
    CRegIndex* m_pSubset = nullptr;
    std::vector<int> m_entries;
};

}  // namespace

TEST_F(MenuWalkTest, EveryCommandIsInItsMenuAndEnabledAndCheckedByItsRules)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    // Every command of the view's tables has its rule: a row added to a table needs one here.
    std::set<UINT> ruled;
    for (const SRule& rule : kRules)
        ruled.insert(rule.nID);
    for (CCmdTable<CRegView> table : GetRegViewCmdTables())
        for (const SCmdRow<CRegView>& row : table) {
            // The saved searches' entries come and go with the searches (a situation below).
            if (row.GetLastID() != row.nID)
                continue;
            EXPECT_TRUE(ruled.count(row.nID)) << row.nID << " has no rule";
        }

    CMenu* pBar = CMenu::FromHandle(::GetMenu(m_frame->m_hWnd));
    ASSERT_NE(pBar, nullptr);
    int pending = 0;
    for (int s = 0; s < S_COUNT; ++s) {
        const auto situation = ESituation(s);
        Enter(situation);
        // The register shows its tags column by names: exactly one mode is checked.
        const int nTagMode = situation == S_TAGGED ? 2 : 0;
        m_pDoc->GetSettings()->SetShowTagColumn(0, nTagMode);
        std::map<UINT, SState> shown;
        WalkMenu(m_frame, pBar, shown);
        int checkedModes = 0;
        for (const SRule& rule : kRules) {
            const char* where = kSituationNames[s];
            if (rule.bInMenu) {
                ASSERT_TRUE(shown.count(rule.nID)) << rule.nID << " has no menu item";
            }
            const SState expected = Expected(rule, situation, nTagMode);
            const SState base = BaseDecides(rule);
            EXPECT_EQ(base.bEnabled, expected.bEnabled) << rule.nID << ", " << where;
            EXPECT_EQ(base.bChecked, expected.bChecked) << rule.nID << ", " << where;
            checkedModes += rule.base == B_TC && rule.nMode >= 0 && base.bChecked;

            // The menu item, where the command is in the program already; until then it is grey.
            AFX_CMDHANDLERINFO info{};
            const BOOL bLanded = m_frame->OnCmdMsg(rule.nID, int(CN_COMMAND), nullptr, &info);
            if (!rule.bInMenu)
                continue;
            const SState item = shown[rule.nID];
            if (!bLanded) {
                EXPECT_FALSE(item.bEnabled) << rule.nID << ", " << where;
                ++pending;
                continue;
            }
            if (rule.own == O_OPEN) {
                EXPECT_TRUE(!item.bEnabled || expected.bEnabled) << rule.nID << ", " << where;
            } else {
                EXPECT_EQ(item.bEnabled, rule.own == O_NEVER ? FALSE : expected.bEnabled) << rule.nID << ", " << where;
            }
            if (rule.base == B_TC && rule.nMode >= 0) {
                EXPECT_EQ(item.bChecked, expected.bChecked) << rule.nID << ", " << where;
            }
        }
        EXPECT_EQ(checkedModes, 1) << kSituationNames[s];
        if (situation == S_SAVED_SEARCHES)
            m_pReg->m_savedSearches[0].RemoveAndDeleteAll();
    }
    // The tool bars show their commands as the menu does.
    for (CMyToolBar* pBarWnd : {&m_frame->m_wndToolBar, &m_frame->m_wndToolBar2}) {
        pBarWnd->OnUpdateCmdUI(m_frame, TRUE);
        for (int i = 0; i < pBarWnd->GetToolBarCtrl().GetButtonCount(); ++i) {
            const UINT nID = pBarWnd->GetItemID(i);
            if (nID == 0)
                continue;
            CCmdUIState state;
            state.m_nID = nID;
            state.DoUpdate(m_frame, TRUE);
            EXPECT_EQ(pBarWnd->GetToolBarCtrl().IsButtonEnabled(int(nID)) != 0, state.m_bEnabled != 0) << nID;
        }
    }
    RecordProperty("CommandsNotInTheProgramYet", pending);
}

TEST(MenuWalkPrompts, EveryCommandHasItsStatusBarPromptButThoseThatHaveNone)
{
    PedivarRegisterResources();
    const std::set<UINT> none = {ID_REGVIEW_TRANSFER_FIELD,
                                 ID_REGVIEW_SEARCH_SAVED_ADD_LAST,
                                 ID_REGVIEW_SEARCH_SAVED_ORGANISE,
                                 ID_REGVIEW_TAG_CMD_CLEAR_SYSTEM_ALL,
                                 ID_REGVIEW_TAG_CMD_CLEAR_SYSTEM_ALL_CMD_INDEX,
                                 ID_REGVIEW_SEARCH_AND_TAG_SAVED_ADD_LAST,
                                 ID_REGVIEW_SEARCH_AND_TAG_SAVED_ORGANISE,
                                 ID_REGDOC_JUMP_TO_FIND_BOX};
    for (const SRule& rule : kRules) {
        CString prompt;
        AfxLoadString(rule.nID, prompt);
        EXPECT_EQ(prompt.IsEmpty(), none.count(rule.nID) != 0) << rule.nID;
    }
    CString prompt;
    ASSERT_TRUE(AfxLoadString(ID_REGVIEW_FIND_NEXT, prompt));
    EXPECT_EQ(prompt, "Find the next record matching the most recently specified condition(s) in the currently "
                      "displayed index\nFind Next Record");
}

TEST_F(MenuWalkTest, KeysRunTheirCommandsOnlyWhenEnabled)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    std::vector<UINT> ran;
    // The record kind answers Update Record for its records (a record's own command comes
    // before the view's).
    struct CNoteCmd : CCmdBase {
        CNoteCmd(UINT nID, std::vector<UINT>& log) : CCmdBase(nID), m_log(log) {}
        void Execute() override { m_log.push_back(m_nID); }
        std::vector<UINT>& m_log;
    };
    RegisterEntCmdFactory(m_pReg->GetConfig(), [&ran](CEnt*, UINT nID) -> std::unique_ptr<CCmdBase> {
        if (nID != ID_REGVIEW_EDIT_UPDATE_RECORD && nID != ID_REGVIEW_EDIT_COMPACT_ADD_RECORD)
            return nullptr;
        return std::make_unique<CNoteCmd>(nID, ran);
    });
    Enter(S_SELECTED);
    m_view->GetList().SetFocus();
    CMessageBoxScript script;
    AfxSimulateKey(m_view->GetList().m_hWnd, VK_RETURN);
    AfxSimulateKey(m_view->GetList().m_hWnd, VK_ADD, FALSE, TRUE);  // Ctrl and the keypad's +
    AfxPumpMessages();
    EXPECT_EQ(ran, (std::vector<UINT>{ID_REGVIEW_EDIT_UPDATE_RECORD, ID_REGVIEW_EDIT_COMPACT_ADD_RECORD}));
    // Find Next before any find: nothing happens and nothing is said.
    ran.clear();
    AfxSimulateKey(m_view->GetList().m_hWnd, 'N', FALSE, TRUE);
    AfxPumpMessages();
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(script.GetAsked().empty());
    // In the Find box the keypad's + is a character.
    m_view->GetFindBox().SetFocus();
    AfxSimulateKey(m_view->GetFindBox().m_hWnd, VK_ADD);
    AfxPumpMessages();
    CString text;
    m_view->GetFindBox().GetWindowText(text);
    EXPECT_EQ(text, "+");
    AfxSimulateKey(m_view->GetFindBox().m_hWnd, VK_ADD, FALSE, TRUE);  // with Ctrl: the command
    AfxPumpMessages();
    EXPECT_EQ(ran, std::vector<UINT>{ID_REGVIEW_EDIT_COMPACT_ADD_RECORD});
    RegisterEntCmdFactory(m_pReg->GetConfig(), nullptr);
}

// The animal's father, mother, breeder and owner keys are in the main window's key table.
TEST_F(MenuWalkTest, FunctionKeysReachTheSelectedAnimalsShortcuts)
{
    Open(breg_animals);
    ASSERT_FALSE(HasFatalFailure());
    std::vector<CString> offered;
    CAnimalCmdHooks::Get().pickRecord = [&offered](CReg&, const SRefShortcut& s, int, const CDWordArray&, int&) {
        offered.push_back(s.pszIndex ? s.pszIndex : "");
        return FALSE;
    };
    Enter(S_SELECTED);
    m_view->GetList().SetFocus();
    CMessageBoxScript script;
    AfxSimulateKey(m_view->GetList().m_hWnd, VK_F2);
    AfxSimulateKey(m_view->GetList().m_hWnd, VK_F3);
    // Details and Go To of a father the animal does not have are disabled: nothing happens.
    AfxSimulateKey(m_view->GetList().m_hWnd, VK_F2, FALSE, TRUE);
    AfxSimulateKey(m_view->GetList().m_hWnd, VK_F2, TRUE);
    AfxPumpMessages();
    CAnimalCmdHooks::Get().pickRecord = nullptr;
    EXPECT_EQ(offered, (std::vector<CString>{"d-a-male-byname", "d-a-female-byname"}));
    EXPECT_TRUE(script.GetAsked().empty());
}

// The item of the command (or, with bSubmenu, the submenu item whose submenu holds it).
BOOL FindMenuItem(HMENU hMenu, UINT nID, BOOL bSubmenu, HMENU& owner, int& pos)
{
    for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
        if (HMENU sub = ::GetSubMenu(hMenu, i)) {
            if (bSubmenu)
                for (int k = 0; k < ::GetMenuItemCount(sub); ++k)
                    if (::GetMenuItemID(sub, k) == nID) {
                        owner = hMenu;
                        pos = i;
                        return TRUE;
                    }
            if (FindMenuItem(sub, nID, bSubmenu, owner, pos))
                return TRUE;
        } else if (!bSubmenu && ::GetMenuItemID(hMenu, i) == nID) {
            owner = hMenu;
            pos = i;
            return TRUE;
        }
    }
    return FALSE;
}

// The pixels of the picture the main menu shows beside the item; empty when it has none.
std::vector<uint32_t> MenuPicture(HMENU hBar, UINT nID, BOOL bSubmenu = FALSE)
{
    HMENU owner = nullptr;
    int pos = -1;
    MENUITEMINFO info;
    info.fMask = MIIM_BITMAP;
    CDib picture;
    if (!FindMenuItem(hBar, nID, bSubmenu, owner, pos) || !::GetMenuItemInfo(owner, UINT(pos), TRUE, &info) ||
        !info.hbmpItem || !picture.FromBitmap(info.hbmpItem))
        return {};
    std::vector<uint32_t> pixels;
    for (int y = 0; y < picture.GetHeight(); ++y)
        pixels.insert(pixels.end(), picture.GetRow(y), picture.GetRow(y) + picture.GetWidth());
    return pixels;
}

TEST_F(MenuWalkTest, MenuItemsShowTheToolBarsPictures)
{
    if (!HaveIconTheme())
        GTEST_SKIP() << "no icon theme installed";
    Open();
    ASSERT_FALSE(HasFatalFailure());
    HMENU bar = ::GetMenu(m_frame->m_hWnd);
    const std::vector<uint32_t> search = MenuPicture(bar, ID_REGVIEW_SEARCH);
    ASSERT_EQ(search.size(), 16u * 16u);
    const uint32_t menu = search[0];
    EXPECT_TRUE(std::any_of(search.begin(), search.end(), [menu](uint32_t p) { return p != menu; }));
    EXPECT_NE(MenuPicture(bar, ID_REGVIEW_TAG_CMD_ALL), search);
    // Aliases: a command shows its alias's picture, a submenu the one its first command names.
    EXPECT_EQ(MenuPicture(bar, ID_REGVIEW_TAG_ALL_INDEX), MenuPicture(bar, ID_REGVIEW_TAG_CMD_ALL));
    EXPECT_EQ(MenuPicture(bar, ID_REGVIEW_SEARCH_SAVED_ORGANISE, TRUE), search);
    // A command that no bar has and no alias names shows none.
    EXPECT_TRUE(MenuPicture(bar, ID_REGVIEW_CHANGE_CASE).empty());
    // Entries that a menu's update adds get theirs when the menu opens: a saved search.
    HMENU saved = nullptr;
    int pos = -1;
    ASSERT_TRUE(FindMenuItem(bar, ID_REGVIEW_SEARCH_SAVED_ORGANISE, FALSE, saved, pos));
    for (LPCTSTR name : {"Boars", "Sows", "Pups", "Roans", "Satins"}) {
        auto* pSearch = new CSavedSearch;
        pSearch->m_strName = name;
        m_pReg->m_savedSearches[0].Add(pSearch);
    }
    EXPECT_TRUE(MenuPicture(bar, ID_REGVIEW_SEARCH_SAVED_EXECUTE_FIRST + 4).empty());
    m_frame->SendMessage(WM_INITMENUPOPUP, WPARAM(saved), 0);
    EXPECT_EQ(MenuPicture(bar, ID_REGVIEW_SEARCH_SAVED_EXECUTE_FIRST + 4), search);
    m_pReg->m_savedSearches[0].RemoveAndDeleteAll();
}

TEST_F(MenuWalkTest, TheFormPaneFollowsTheListsSelectionAtOnce)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    auto* pForms = dynamic_cast<CEntViewManager*>(m_frame->GetSplitter().GetPane(0, 1));
    ASSERT_NE(pForms, nullptr);
    Enter(S_NONE_SELECTED);
    m_view->Refresh();
    EXPECT_NE(pForms->GetCaption().Find("(no record to display)"), -1);
    CRegIndexColumnListWnd& list = m_view->GetList();
    list.SetFocus();
    AfxSimulateKey(list.m_hWnd, VK_DOWN);  // no idle time in between
    ASSERT_GE(list.GetSelectedRow(), 0);
    EXPECT_EQ(pForms->GetCaption().Find("(no record to display)"), -1);
}

// Every row of the application's, the main window's, the database documents' and the animal
// kind's command tables reaches its command through the main window's routing (an animal
// selected), and every command that is not only posted by the program or on a tool bar has its
// item in the main menu once the menus have been opened; every item of those menus reaches its
// handler.
TEST_F(MenuWalkTest, EveryRowOfTheOtherCommandTablesIsRoutedAndInTheMenu)
{
    Open(breg_animals);
    ASSERT_FALSE(HasFatalFailure());
    Enter(S_SELECTED);
    CMenu* pBar = CMenu::FromHandle(::GetMenu(m_frame->m_hWnd));
    ASSERT_NE(pBar, nullptr);
    std::map<UINT, SState> shown;
    WalkMenu(m_frame, pBar, shown);
    std::set<UINT> onToolBars;
    for (CMyToolBar* pBarWnd : {&m_frame->m_wndToolBar, &m_frame->m_wndToolBar2})
        for (int i = 0; i < pBarWnd->GetToolBarCtrl().GetButtonCount(); ++i)
            onToolBars.insert(pBarWnd->GetItemID(i));
    // Without a menu item: what the program posts itself, the drop-down arrows of tool-bar
    // buttons, the Find box's key, the help files' entries (the Help menu has them only where
    // the files are installed), the Debug menu (only where the settings ask for it) and the
    // commands that no menu offers.
    const std::set<UINT> noMenu = {
        ID_SHOW_DEFERRED_MESSAGE, ID_APP_DEFERRED_OPEN, ID_COMMAND_LINE_JUMP, ID_PVDOC_AUTOSAVE, ID_PVDOC_INIT_UPDATE,
        ID_PVDOC_EMAIL_DROPDOWN, ID_PVDOC_WEBSITES_DROPDOWN, ID_REGDOC_RECORD_BACK_DROP_DOWN,
        ID_REGDOC_RECORD_FORWARD_DROP_DOWN, ID_REGDOC_JUMP_TO_FIND_BOX, ID_HELP_TUTORIAL, ID_HELP_USER_GUIDE,
        ID_HELP_REF_PDF, ID_DEBUG_TEST, ID_PVDOC_IMPORT_ADB, ID_PVDOC_ADD_LITTER, ID_PVDOC_SHOW_WIZARD,
        // the analyses for one animal sit in its record popup menu
        ID_POP_ANIMAL_PAIRINGS_BY_INBREEDING, ID_POP_ANIMAL_PAIRINGS_BY_INFLUENCE,
        ID_POP_ANIMAL_PAIRINGS_BY_GENE_DIVERSITY_METRICS, ID_POP_ANIMAL_FOUNDER_METRICS,
        ID_POP_ANIMAL_RELATIONSHIP_MATRIX};
    std::vector<UINT> ids;
    for (CCmdTable<CPvApp> table : GetAppCmdTables())
        for (const SCmdRow<CPvApp>& row : table)
            ids.push_back(row.nID);
    for (CCmdTable<CMainFrame> table : GetMainFrameCmdTables())
        for (const SCmdRow<CMainFrame>& row : table)
            ids.push_back(row.nID);
    for (CCmdTable<CRegDoc> table : GetRegDocCmdTables())
        for (const SCmdRow<CRegDoc>& row : table)
            ids.push_back(row.nID);
    for (CCmdTable<CPvDocument> table : GetPvDocCmdTables())
        for (const SCmdRow<CPvDocument>& row : table)
            for (UINT nID = row.nID; nID <= row.GetLastID(); ++nID)
                if (NewPvDocCmd(*GetOpenPvDocument(), nID))
                    ids.push_back(nID);
    // The configuration data's submenus: every kind's import and reset entry.
    for (int nKind = 0; nKind < GetConfigKindCount(); ++nKind)
        for (UINT nID : {GetConfigImportCmdId(nKind), GetConfigResetCmdId(nKind)})
            if (std::find(ids.begin(), ids.end(), nID) == ids.end())
                ids.push_back(nID);
    for (CCmdTable<CEnt> table : GetAnimalEntCmds())
        for (const SCmdRow<CEnt>& row : table)
            ids.push_back(row.nID);
    // And the other way round: every item of the opened menus reaches a handler, so a command
    // whose row went missing from its table shows here.
    for (const auto& [nID, state] : shown) {
        AFX_CMDHANDLERINFO info{};
        EXPECT_TRUE(m_frame->OnCmdMsg(nID, int(CN_COMMAND), nullptr, &info)) << nID << " has no handler";
    }
    for (UINT nID : ids) {
        AFX_CMDHANDLERINFO info{};
        EXPECT_TRUE(m_frame->OnCmdMsg(nID, int(CN_COMMAND), nullptr, &info)) << nID << " is not routed";
        if (!noMenu.count(nID) && !onToolBars.count(nID)) {
            EXPECT_TRUE(shown.count(nID)) << nID << " has no menu item";
        }
    }
}
