// Every record kind of records/RecordKinds.h gives all its descriptors ask for: the headless one
// (SRecordKind: register, schema, sample records, report layouts, its names, commands and places
// in the lists of every kind, its Go to command as the main window's menu and tool bars show it),
// its forms share's (SKindForms) and its windows' (SEntKindWindows). One case per kind; the
// kinds' places and command ids are theirs alone.
#include "platform/base/StringTable.h"
#include "platform/window/Menu.h"
#include "platform/window/Messages.h"

#include "resources/Resources.h"

#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/FormTemplate.h"
#include "registers/window/EntKindWindows.h"

#include "breeding/document/ConfigKinds.h"
#include "breeding/document/InitialUpdate.h"
#include "breeding/document/PvDocKinds.h"
#include "breeding/document/window/PvDocCmds.h"
#include "breeding/document/window/PvDocument.h"
#include "forms/KindFormTemplates.h"
#include "records/KindReportLayouts.h"
#include "records/RecordKinds.h"

#include "app/frame/MainToolBars.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#define PEDIVAR_DECLARE_KIND_WINDOWS(Name, ...) const SEntKindWindows& Get##Name##KindWindows();
PEDIVAR_RECORD_KINDS(PEDIVAR_DECLARE_KIND_WINDOWS)
#undef PEDIVAR_DECLARE_KIND_WINDOWS

namespace {
struct SKindRow {
    const char* name;
    // The parts a kind may do without, as each kind has them.
    bool bCheckOptions;  // SEntKindWindows::pfnAddCheckOptions
    bool bWindowsHooks;  // SEntKindWindows::pfnInstall
    bool bFormsHooks;    // SKindForms::pfnInstall
    const SRecordKind& (*pfnKind)();
    const SKindForms& (*pfnForms)();
    const SEntKindWindows& (*pfnWindows)();
};

#define KIND(Name, checks, windowHooks, formHooks)                                                                     \
    SKindRow                                                                                                           \
    {                                                                                                                  \
#Name, checks, windowHooks, formHooks, &Get##Name##RecordKind, &Get##Name##KindForms, &Get##Name##KindWindows  \
    }
const SKindRow kKinds[] = {
    KIND(Animal, true, true, true),        KIND(Contact, true, true, false), KIND(Mating, false, true, false),
    KIND(TrialMating, false, true, false), KIND(Appt, false, true, false),   KIND(JabRec, false, true, false),
    KIND(VetRec, false, true, false),      KIND(Acct, false, false, false),  KIND(Showing, true, true, false),
};
#undef KIND

void PrintTo(const SKindRow& row, std::ostream* os)
{
    *os << row.name;
}

class RecordKindsTest : public ::testing::TestWithParam<SKindRow> {
protected:
    static void SetUpTestSuite() { PedivarRegisterResources(); }
};

// The main window's record views as far as the Go to commands see them.
class CGotoViews : public CPvDocViews {
public:
    int GetActiveRegNo() override { return m_nActive; }
    void ActivateRegView(int nReg) override { m_nActive = nReg; }
    int m_nActive = -1;
};

// The command's place among the bar's Go to buttons (those of the record kinds),
// -1 when the bar has none.
int GotoButtonPlace(const SMainToolBar& bar, UINT nCommand)
{
    int place = 0;
    for (int i = 0; i < bar.nButtons; ++i) {
        const UINT id = UINT(bar.pButtons[i].nCommand);
        if (id == nCommand)
            return place;
        for (const SRecordKind* pKind : GetRecordKinds())
            if (id && id == pKind->goTo.nCommand)
                ++place;
    }
    return -1;
}

TEST_P(RecordKindsTest, EveryPartOfTheKindsDescriptorsIsGiven)
{
    const SKindRow& row = GetParam();
    const SRecordKind& kind = row.pfnKind();

    // The register, held by the breeding document as this kind.
    ASSERT_GE(kind.nRegNo, 0);
    ASSERT_LT(kind.nRegNo, PVDOC_REG_COUNT);
    EXPECT_TRUE(IsPvDocRecordKindBuilt(kind.nRegNo));
    ASSERT_NE(kind.pfnConfig, nullptr);
    EXPECT_EQ(GetPvDocRecordKind(kind.nRegNo).pfnConfig, kind.pfnConfig);
    const CEntConfig& config = kind.pfnConfig();
    EXPECT_FALSE(config.m_strKindKey.IsEmpty());
    EXPECT_NE(kind.pfnAddSampleRecords, nullptr);

    // The standard report layouts: each with a name and columns of a width.
    ASSERT_NE(kind.pfnReportLayouts, nullptr);
    const SKindReportLayouts layouts = kind.pfnReportLayouts();
    EXPECT_FALSE(layouts.layouts.empty());
    for (const SReportLayoutDef& layout : layouts.layouts) {
        EXPECT_NE(CString(layout.name), "");
        EXPECT_FALSE(layout.columns.empty()) << layout.name;
        for (const SReportColumn& column : layout.columns)
            EXPECT_GT(column.width, 0) << layout.name << " " << column.token;
    }

    // Its names and commands in the database's menus, each command with its prompt.
    ASSERT_NE(kind.pszMenuName, nullptr);
    EXPECT_NE(CString(kind.pszMenuName), "");
    CString prompt;
    EXPECT_TRUE(AfxLoadString(kind.nImportTextCmd, prompt)) << kind.nImportTextCmd;
    for (LPCTSTR name : {kind.config.pszLayoutsName, kind.config.pszListsName, kind.config.pszDescribed}) {
        ASSERT_NE(name, nullptr);
        EXPECT_NE(CString(name), "");
    }
    // Its Go to command, the schema's own, with its prompt: the Go to menu's entry at its place,
    // a button with its picture at its place among the Go to buttons of both main tool bars and
    // a first-run removal of the large one; sent to the database, it shows the kind's register.
    ASSERT_NE(kind.goTo.nCommand, 0u);
    EXPECT_EQ(config.m_nKindCommandId, kind.goTo.nCommand);
    EXPECT_TRUE(AfxLoadString(kind.goTo.nCommand, prompt)) << kind.goTo.nCommand;
    ASSERT_NE(kind.goTo.pszMenuText, nullptr);
    EXPECT_NE(CString(kind.goTo.pszMenuText).Find('&'), -1) << "a mnemonic";
    ASSERT_NE(kind.goTo.pszPicture, nullptr);
    EXPECT_NE(CString(kind.goTo.pszPicture), "");
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    BuildGotoMenu(menu.GetSafeHmenu());
    EXPECT_EQ(menu.GetMenuItemCount(), int(GetRecordKinds().size()));
    EXPECT_EQ(menu.GetMenuItemID(kind.places.nGotoMenu), kind.goTo.nCommand);
    CString text;
    menu.GetMenuString(UINT(kind.places.nGotoMenu), text, MF_BYPOSITION);
    EXPECT_EQ(text, ExpandTerms(kind.goTo.pszMenuText));
    for (const SMainToolBar* pBar : {&GetLargeToolBar(), &GetSmallToolBar()})
        EXPECT_EQ(GotoButtonPlace(*pBar, kind.goTo.nCommand), kind.places.nGotoButton) << pBar->pszStateValue;
    const SMainToolBar& large = GetLargeToolBar();
    EXPECT_EQ(
        std::count(large.pFirstRunRemovals, large.pFirstRunRemovals + large.nFirstRunRemovals, kind.goTo.nCommand), 1);
    {
        CPvDocument doc;
        CGotoViews views;
        CPvDocument::SetRecordViews(&views);
        doc.OnCmdMsg(kind.goTo.nCommand, static_cast<int>(CN_COMMAND), nullptr, nullptr);
        EXPECT_EQ(views.m_nActive, kind.nRegNo);
        CCmdUIState state;
        state.m_nID = kind.goTo.nCommand;
        doc.OnCmdMsg(kind.goTo.nCommand, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr);
        EXPECT_EQ(state.m_nCheck, 1);
        CPvDocument::SetRecordViews(nullptr);
    }

    // Its block of configuration data kinds starts with its first command ids.
    const int block = GetConfigKindBlock(kind.nRegNo);
    EXPECT_EQ(block, pvmm_firstblock + PVDOC_BLOCK_SIZE * kind.places.nConfigBlock);
    EXPECT_EQ(GetConfigKindReg(block), kind.nRegNo);
    EXPECT_EQ(GetConfigImportCmdId(block + pvoff_exportlayouts), kind.config.nImportFirstCmd);
    EXPECT_EQ(GetConfigResetCmdId(block + pvoff_exportlayouts), kind.config.nResetFirstCmd);
    EXPECT_EQ(IsConfigLeafKind(block + pvoff_htmlforms), kind.config.bHtmlForms);

    // Its forms share: the templates of its register, and its hooks where it has them.
    const SKindForms& forms = row.pfnForms();
    EXPECT_EQ(forms.nRegNo, kind.nRegNo);
    ASSERT_NE(forms.pfnRegisterFormTemplates, nullptr);
    CEntConfig templates;
    forms.pfnRegisterFormTemplates(templates);
    EXPECT_GT(templates.GetFormTemplateCount(FORMTYPE_DOCUMENT), 0);
    EXPECT_EQ(forms.pfnInstall != nullptr, row.bFormsHooks);

    // Its windows, found by the same schema.
    const SEntKindWindows& windows = row.pfnWindows();
    EXPECT_EQ(windows.pfnConfig, kind.pfnConfig);
    EXPECT_NE(windows.pfnRegisterDialogs, nullptr);
    EXPECT_NE(windows.pfnCmdTables, nullptr);
    EXPECT_NE(windows.pfnNewMenuBuilder, nullptr);
    EXPECT_EQ(windows.pfnAddCheckOptions != nullptr, row.bCheckOptions);
    EXPECT_EQ(windows.pfnInstall != nullptr, row.bWindowsHooks);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, RecordKindsTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<SKindRow>& info) { return std::string(info.param.name); });

// The table above has a row for every kind of records/RecordKinds.h; the kinds' registers, their
// places in each list of every kind and their command ids are each kind's own.
TEST(RecordKindsListTest, EachKindHasARowAndItsPlacesAndIdsAreItsOwn)
{
    std::set<const SRecordKind*> rows;
    for (const SKindRow& row : kKinds)
        rows.insert(&row.pfnKind());
    const std::set<const SRecordKind*> kinds(GetRecordKinds().begin(), GetRecordKinds().end());
    EXPECT_EQ(rows, kinds);

    const int count = static_cast<int>(GetRecordKinds().size());
    const struct {
        const char* list;
        int SRecordKindPlaces::*place;
    } lists[] = {
        {"configuration data blocks", &SRecordKindPlaces::nConfigBlock},
        {"configuration data groups", &SRecordKindPlaces::nConfigGroup},
        {"configuration data menus", &SRecordKindPlaces::nConfigMenu},
        {"import passes", &SRecordKindPlaces::nImportPass},
        {"import choices", &SRecordKindPlaces::nImportChoice},
        {"Go to menu", &SRecordKindPlaces::nGotoMenu},
        {"Go to buttons", &SRecordKindPlaces::nGotoButton},
    };
    for (const auto& l : lists) {
        std::set<int> places;
        for (const SRecordKind* pKind : GetRecordKinds())
            places.insert(pKind->places.*l.place);
        EXPECT_EQ(int(places.size()), count) << l.list << ": two kinds share a place";
        EXPECT_EQ(*places.begin(), 0) << l.list;
        EXPECT_EQ(*places.rbegin(), count - 1) << l.list;
    }

    std::set<int> registers;
    std::set<UINT> ids;
    for (const SRecordKind* pKind : GetRecordKinds()) {
        registers.insert(pKind->nRegNo);
        ids.insert(pKind->nImportTextCmd);
        EXPECT_TRUE(ids.insert(pKind->goTo.nCommand).second) << "Go to command " << pKind->goTo.nCommand;
    }
    EXPECT_EQ(int(registers.size()), count);
    // Every configuration data command is one kind's, and none is a kind's text import.
    for (int k = 0; k < GetConfigKindCount(); ++k)
        for (UINT id : {GetConfigImportCmdId(k), GetConfigResetCmdId(k)})
            EXPECT_TRUE(ids.insert(id).second) << "configuration data kind " << k << " shares its id " << id;
    EXPECT_EQ(GetConfigKindCount(), pvmm_firstblock + PVDOC_BLOCK_SIZE * count);
}
}  // namespace
