// The breeding database's lists chosen from the Configure menu of the running program, as a user
// chooses them: each opens its list window bound to the open database; OK keeps the changes and
// marks the database changed, Cancel changes nothing.
#include "platform/base/MessageBox.h"
#include "platform/window/Menu.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/breeding/ids/BreedingDialogs.h"
#include "resources/toolkit/ids/ConfigObjectDialogs.h"
#include "resources/toolkit/ids/ToolkitDialogs.h"

#include "foundation/Terms.h"

#include "ui/config/RegDocConfigObjectDlgs.h"
#include "ui/controls/MyListBox.h"

#include "breeding/document/AncUserHighlight.h"
#include "breeding/document/PvDocConfigObjectMapMgr.h"
#include "breeding/document/window/AncHighlightDlgs.h"
#include "breeding/document/window/PvDocConfigObjectDlgs.h"
#include "breeding/document/window/PvDocument.h"
#include "breeding/window/LookupListDlgs.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/ui/DialogScript.h"

#include "StartupFixture.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Drives the configuration windows from the menu bar of the started program and checks what they
// leave in the open database. A test first queues its dialog steps, then calls Choose, which finds
// the menu item by its text and sends its command; the steps run while that command is being
// handled, and the results are read once Choose has returned. Boxes opened from inside a window
// get their own inner queue, made before the click that opens them. A message box script records
// the questions asked on the way.
CString MenuText(CMenu* pMenu, int nPos)
{
    CString text;
    pMenu->GetMenuString(nPos, text, MF_BYPOSITION);
    text.Replace("&", "");
    // The shortcut after the tab is cut off, so "&Open...\tCtrl+O" compares as "Open...".
    const int tab = text.Find('\t');
    return tab >= 0 ? text.Left(tab) : text;
}

// Starts the program for each test and holds its open document, so a change made by one test isn't
// carried in m_pDoc to the next.
class ConfigureListsTest : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        NoTip();
        // Lives until SetUp returns, so messages of the start-up don't count among those a test
        // reads from its own script.
        CMessageBoxScript script;
        ASSERT_TRUE(Start());
        // The cast gives null when the active document is missing or of another class; the
        // assertion then ends the test before Db() can dereference it.
        m_pDoc = dynamic_cast<CPvDocument*>(static_cast<CFrameWnd*>(m_app->m_pMainWnd)->GetActiveDocument());
        ASSERT_NE(m_pDoc, nullptr);
    }

    // Chooses the item of the menu bar by its path ("Configure", "Accounts", "Expense Types...",
    // the terms as the menu shows them); FALSE when the menu has no such item.
    BOOL Choose(std::vector<LPCTSTR> path)
    {
        CMenu* pMenu = CMenu::FromHandle(::GetMenu(m_app->m_pMainWnd->m_hWnd));
        for (size_t level = 0; pMenu && level < path.size(); ++level) {
            // The menu shows terms already expanded, so a path part such as "~VAT~ Codes..." must
            // be expanded before it is compared.
            const CString wanted = ExpandTerms(path[level]);
            int found = -1;
            for (int i = 0; i < pMenu->GetMenuItemCount() && found < 0; ++i)
                if (MenuText(pMenu, i) == wanted)
                    found = i;
            if (found < 0)
                return FALSE;
            // Before the last part the item must open a submenu. GetSubMenu gives null for a plain
            // command, which ends the loop and returns FALSE.
            if (level + 1 < path.size()) {
                pMenu = pMenu->GetSubMenu(found);
                continue;
            }
            // SendMessage returns after the command has been handled, so a modal window opened by
            // it has closed again by then. The dialog steps must therefore be queued before Choose
            // is called, and may refer to the caller's locals.
            m_app->m_pMainWnd->SendMessage(WM_COMMAND, pMenu->GetMenuItemID(found));
            return TRUE;
        }
        return FALSE;
    }

    CPvDoc& Db() { return m_pDoc->GetPvDoc(); }

    CPvDocument* m_pDoc = nullptr;
};

// Selects the row of the text, or of the name, in a list window (a row may show more than its
// name).
BOOL SelectRow(CWnd& d, LPCTSTR name)
{
    auto* pList = static_cast<CMyListBox*>(d.GetDlgItem(IDC_CONFIG_OBJECTS_LIST));
    // Null for a window of another class; the row text alone then decides the match.
    auto* pDlg = dynamic_cast<CConfigObjectsDlg*>(&d);
    int row = -1;
    for (int i = 0; i < pList->GetCount() && row < 0; ++i) {
        CString text;
        pList->GetText(i, text);
        if (text == name || (pDlg && pDlg->GetRowName(i) == name))
            row = i;
    }
    if (row < 0)
        return FALSE;
    pList->SetCurSel(row);
    // SetCurSel sends no LBN_SELCHANGE of its own. Without this message the dialog would not learn
    // of the new selection as it does from a user's click.
    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CONFIG_OBJECTS_LIST, LBN_SELCHANGE), LPARAM(pList->m_hWnd));
    return TRUE;
}

// Returns after the click is handled, including any box the button opens, so the answers to that
// box must be queued first.
void Click(CWnd& d, int nID)
{
    AfxSimulateClick(::GetDlgItem(d.m_hWnd, nID));
}

// The name-entry box of New, Duplicate and Rename, answered with the name.
CDialogSteps::Step EnterName(LPCTSTR name)
{
    // The step keeps the pointer and not a copy of the text, so the name must outlive the step;
    // string literals do.
    return [name](CMyDialog& n) {
        TypeInto(n, IDC_GET_TEXT_EDIT, name);
        Click(n, IDOK);
    };
}

// Runs thirteen lists through two passes each, deleting a planted entry and leaving with Cancel,
// then with OK.
TEST_F(ConfigureListsTest, EachListOfTheDatabaseOpensBoundToItAndKeepsOnlyWhatOKKeeps)
{
    CPrefScope formats("MaskFieldsEnabled", 1);  // the address and phone formats need it
    struct {
        std::vector<LPCTSTR> path;
        int list;
    } cases[] = {
        {{"Configure", "Accounts", "Expense Types..."}, pvlist_expensetypes},
        {{"Configure", "Accounts", "Income Types..."}, pvlist_incometypes},
        {{"Configure", "Accounts", "~VAT~ Codes..."}, pvlist_vatcodes},
        {{"Configure", "Vaccination Types..."}, pvlist_jabtypes},
        {{"Configure", "Registering Bodies..."}, pvlist_regbodies},
        {{"Configure", "Advanced", "Contact ~ContactTitles~..."}, pvlist_contacttitles},
        {{"Configure", "Show Record Lists", "Class Placings..."}, pvlist_showclassplacings},
        {{"Configure", "Show Record Lists", "Class Types..."}, pvlist_showclasstypes},
        {{"Configure", "Show Record Lists", "Kinds of Show..."}, pvlist_showkinds},
        {{"Configure", "Show Record Lists", "Show Statuses..."}, pvlist_showstatuses},
        {{"Configure", "Advanced", "Address Field Formats..."}, pvlist_addressformats},
        {{"Configure", "Advanced", "Phone Field Formats..."}, pvlist_phoneformats},
        {{"Configure", "Advanced", "Text Pedigree Decoding Formats..."}, pvlist_textpedformats},
    };
    for (const auto& c : cases) {
        const CString item = c.path.back();
        CRegDocConfigObjectMapMgr* pList = Db().GetPvList(c.list);
        ASSERT_NE(pList, nullptr) << item;
        // The entry goes into both maps, names to definitions and names to ids, so that it is
        // present in each of them before the window opens.
        pList->m_definitions.SetAt("Zed Test", "");
        pList->m_ids.SetAt("Zed Test", 0);
        // Planting the entry must not count as a change. The flag is cleared once for both passes,
        // so the Cancel pass has to leave it clear.
        Db().SetModifiedFlag(FALSE);
        // Cancel comes first because it must leave the entry in place; the OK pass then deletes
        // that same entry.
        for (const BOOL bOK : {FALSE, TRUE}) {
            CMessageBoxScript script;
            CDialogSteps steps;
            BOOL bBound = FALSE;
            steps.Add([&](CMyDialog& d) {
                auto* pDlg = dynamic_cast<CPvDocConfigObjectsDlg*>(&d);
                bBound = pDlg && pDlg->m_pPvDoc == &Db() && pDlg->m_pDoc == &Db() && SelectRow(d, "Zed Test");
                // The list's name as the user calls it ("~VAT~ Codes" ...).
                CString caption, label;
                d.GetWindowText(caption);
                // The label has no lookup by id here: it is taken as the window just before the
                // list in the dialog's order, so moving controls in the template can break this
                // check.
                d.GetDlgItem(IDC_CONFIG_OBJECTS_LIST)->GetWindow(GW_HWNDPREV)->GetWindowText(label);
                EXPECT_EQ(caption.Find("Configure "), 0) << item;
                EXPECT_EQ((caption + label).Find('~'), -1) << caption << " / " << label;
                Click(d, IDC_CONFIG_OBJECTS_DELETE);
                Click(d, bOK ? IDOK : IDCANCEL);
            });
            ASSERT_TRUE(Choose(c.path)) << item;
            // Shows that a window really opened; otherwise the step would not run and the
            // unchanged list would look like a correct Cancel.
            EXPECT_EQ(steps.GetDoneCount(), 1u) << item;
            EXPECT_TRUE(bBound) << item;
            EXPECT_TRUE(script.GetAsked().empty()) << item;  // no "not available", no question
            CString definition;
            // Lookup succeeds after Cancel (bOK FALSE, expected TRUE) and fails after OK, when the
            // deletion has been kept.
            EXPECT_EQ(pList->m_definitions.Lookup("Zed Test", definition), !bOK) << item;
            EXPECT_EQ(Db().IsModified(), bOK) << item;
        }
    }
}

// A list named by an abbreviation keeps its capitals inside its sentences.
TEST_F(ConfigureListsTest, TheVATCodesListWritesVATInCapitals)
{
    CMessageBoxScript script;
    CDialogSteps steps;
    std::vector<CString> texts;
    steps.Add([&](CMyDialog& d) {
        // Gathers the text of every direct child window, so the sentences are found wherever they
        // stand in the dialog.
        for (CWnd* p = d.GetWindow(GW_CHILD); p; p = p->GetWindow(GW_HWNDNEXT)) {
            CString text;
            p->GetWindowText(text);
            texts.push_back(text);
        }
        Click(d, IDCANCEL);
    });
    ASSERT_TRUE(Choose({"Configure", "Accounts", "~VAT~ Codes..."}));
    // The "4" is the number of codes in the database the program starts with, so a change to those
    // defaults changes this text too.
    for (const char* wanted : {"Existing VAT codes:", "4 VAT codes", "Selected VAT code:"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), CString(wanted)), texts.end()) << wanted;
}

TEST_F(ConfigureListsTest, RegisteringBodiesAndTitleHighlightStylesOpenTheirOwnWindows)
{
    {
        CMessageBoxScript script;
        CDialogSteps steps;
        steps.Add([&](CMyDialog& d) {
            auto* pDlg = dynamic_cast<CRegisteringBodiesDlg*>(&d);
            ASSERT_NE(pDlg, nullptr);
            EXPECT_EQ(pDlg->m_pPvDoc, &Db());
            EXPECT_EQ(pDlg->m_nHelpId, 1036u);
            CString caption;
            d.GetWindowText(caption);
            EXPECT_STREQ(caption, "Configure Registering Bodies");
            // Bare names, which may hold punctuation.
            {
                // Queued before the click, as New opens the name box and waits for it inside
                // Click.
                CDialogSteps names;
                names.Add(EnterName("B&W (North), Ltd"));
                Click(d, IDC_CONFIG_OBJECTS_NEW);
            }
            EXPECT_STREQ(pDlg->GetSelectedName(), "B&W (North), Ltd");
            Click(d, IDOK);
        });
        ASSERT_TRUE(Choose({"Configure", "Registering Bodies..."}));
        EXPECT_EQ(steps.GetDoneCount(), 1u);
        int id = 0;
        EXPECT_TRUE(Db().GetPvList(pvlist_regbodies)->m_ids.Lookup("B&W (North), Ltd", id));
        EXPECT_TRUE(Db().IsModified());
    }
    // The first window's OK has marked the database changed; clearing the flag lets the last check
    // speak for the second window alone.
    Db().SetModifiedFlag(FALSE);
    CDialogSteps steps;
    steps.Add([](CMyDialog& d) {
        EXPECT_NE(dynamic_cast<CTitleHighLightsDlg*>(&d), nullptr);
        EXPECT_EQ(d.m_nHelpId, 1043u);
        Click(d, IDCANCEL);
    });
    ASSERT_TRUE(Choose({"Configure", "~AnimalTitle~ Highlight Styles..."}));
    EXPECT_EQ(steps.GetDoneCount(), 1u);
    EXPECT_FALSE(Db().IsModified());
}

TEST_F(ConfigureListsTest, CustomAncestorHighlightsAreListedNewDuplicatedAndRenamedThroughTheListDialog)
{
    // A highlight of a method of its own, entered in its dialog: ancestors with output in common.
    auto outputInCommon = [](LPCTSTR text) {
        return [text](CMyDialog& h) {
            Click(h, IDC_ANCHL_METHOD_OUTPUT);
            TypeInto(h, IDC_ANCHL_OUTPUT_TEXT, text);
            Click(h, IDOK);
        };
    };
    // Spans both parts of the test, so the final check covers the messages of the editing and of
    // the cancelled deletion.
    CMessageBoxScript script;
    {
        CDialogSteps steps;
        steps.Add([&](CMyDialog& d) {
            ASSERT_NE(dynamic_cast<CPvRectAncUserHighlightsDlg*>(&d), nullptr);
            EXPECT_EQ(d.m_nHelpId, 1030u);
            CString caption, button;
            d.GetWindowText(caption);
            EXPECT_STREQ(caption, "Configure Custom Ancestor Highlights");
            d.GetDlgItemText(IDC_CONFIG_OBJECTS_NEW, button);
            EXPECT_STREQ(button, "&New Highlight...");
            {
                CDialogSteps inner;
                // New opens two boxes, first the name and then the highlight's own dialog; the
                // steps must be queued in that order.
                inner.Add(EnterName("Dams"));
                inner.Add(outputInCommon("Dam line"));
                Click(d, IDC_CONFIG_OBJECTS_NEW);
                EXPECT_EQ(inner.GetDoneCount(), 2u);
            }
            {
                // The duplicate starts as Dams and keeps what its dialog changes.
                CDialogSteps inner;
                inner.Add(EnterName("Sires"));
                inner.Add([](CMyDialog& h) {
                    CString text;
                    h.GetDlgItemText(IDC_ANCHL_OUTPUT_TEXT, text);
                    EXPECT_STREQ(text, "Dam line");
                    TypeInto(h, IDC_ANCHL_OUTPUT_TEXT, "Sire line");
                    Click(h, IDOK);
                });
                ASSERT_TRUE(SelectRow(d, "Dams"));
                Click(d, IDC_CONFIG_OBJECTS_DUPLICATE);
                EXPECT_EQ(inner.GetDoneCount(), 2u);
            }
            // Writes a picture of the list when the variable names a folder; the messages are
            // pumped first so that pending drawing can finish.
            if (const char* folder = std::getenv("PEDIVAR_TEST_PICTURES")) {
                AfxPumpFor(20);
                d.RenderToPng(CString(folder) + "/AncHighlightsList.png");
            }
            {
                CDialogSteps inner;
                inner.Add(EnterName("Mothers"));
                // Rename works on the selected row, so Dams is selected again instead of relying
                // on where Duplicate left the selection.
                ASSERT_TRUE(SelectRow(d, "Dams"));
                Click(d, IDC_CONFIG_OBJECTS_RENAME);
            }
            Click(d, IDOK);
        });
        ASSERT_TRUE(Choose({"Configure", "Custom Ancestor Highlights..."}));
        EXPECT_EQ(steps.GetDoneCount(), 1u);
    }
    // Guards the two index reads below: with fewer highlights the test stops here.
    ASSERT_EQ(Db().GetHighlightCount(), 2);
    EXPECT_EQ(Db().GetHighlight(0)->m_strName, "Mothers");
    EXPECT_EQ(Db().GetHighlight(0)->m_strOutputText, "Dam line");
    EXPECT_EQ(Db().GetHighlight(1)->m_strName, "Sires");
    EXPECT_EQ(Db().GetHighlight(1)->m_strOutputText, "Sire line");
    // The Sires step changed just the text, so this method can only have come from the duplicated
    // Dams.
    EXPECT_EQ(Db().GetHighlight(1)->m_nMethod, CPvRectAncUserHighlight::methodOutputInCommon);
    EXPECT_TRUE(Db().IsModified());

    // Deleting and then cancelling leaves the database's highlights as they were.
    Db().SetModifiedFlag(FALSE);
    CDialogSteps steps;
    steps.Add([](CMyDialog& d) {
        ASSERT_TRUE(SelectRow(d, "Sires"));
        Click(d, IDC_CONFIG_OBJECTS_DELETE);
        Click(d, IDCANCEL);
    });
    ASSERT_TRUE(Choose({"Configure", "Custom Ancestor Highlights..."}));
    EXPECT_EQ(Db().GetHighlightCount(), 2);
    EXPECT_FALSE(Db().IsModified());
    EXPECT_TRUE(script.GetAsked().empty());
}

TEST_F(ConfigureListsTest, ContactTitlesMayHoldAmpersandsAndBracketsButNoExclamationMark)
{
    CMessageBoxScript script;
    CRegDocConfigObjectMapMgr* pTitles = Db().GetPvList(pvlist_contacttitles);
    ASSERT_NE(pTitles, nullptr);
    CDialogSteps steps;
    steps.Add([&](CMyDialog& d) {
        CDialogSteps inner;
        inner.Add([](CMyDialog& n) {
            TypeInto(n, IDC_GET_TEXT_EDIT, "Hon!");
            EXPECT_FALSE(n.GetDlgItem(IDOK)->IsWindowEnabled());
            // OnOK is called directly because the disabled OK button would not take a click.
            n.OnOK();  // Enter: refused with its message, the box stays open
            EXPECT_TRUE(n.ContinueModal());
            TypeInto(n, IDC_GET_TEXT_EDIT, "Mr & Mrs (retd.)");
            Click(n, IDOK);
        });
        Click(d, IDC_CONFIG_OBJECTS_NEW);
        // One step done for two attempts: the second name was typed into the box that had refused
        // the first.
        EXPECT_EQ(inner.GetDoneCount(), 1u);
        Click(d, IDOK);
    });
    ASSERT_TRUE(Choose({"Configure", "Advanced", "Contact ~ContactTitles~..."}));
    EXPECT_EQ(steps.GetDoneCount(), 1u);
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_STREQ(script.GetAsked()[0].text, "You may not use the ! character here.");
    CString definition;
    EXPECT_TRUE(pTitles->m_definitions.Lookup("Mr & Mrs (retd.)", definition));
    EXPECT_FALSE(pTitles->m_definitions.Lookup("Hon!", definition));
}

TEST_F(ConfigureListsTest, FixedExpenseTypesKeepTheirNamesAndOnlyTheShowListsTakeASlash)
{
    // Expense types: "Vet Fee" and "Interest" carry the mark and may be neither deleted nor
    // renamed; a new name with "/" is refused although a default holds one.
    CMessageBoxScript script;
    std::vector<BOOL> changeable;
    CDialogSteps steps;
    steps.Add([&](CMyDialog& d) {
        for (const char* fixed : {"Vet Fee*", "Interest*", "Food"}) {
            EXPECT_TRUE(SelectRow(d, fixed)) << fixed;
            // Brings the buttons' enabled state up to date at once, without waiting for idle time;
            // FALSE leaves controls without an update handler as they are.
            d.UpdateDialogControls(&d, FALSE);
            for (int button : {IDC_CONFIG_OBJECTS_DELETE, IDC_CONFIG_OBJECTS_RENAME})
                changeable.push_back(d.GetDlgItem(button)->IsWindowEnabled());
        }
        CDialogSteps inner;
        inner.Add([](CMyDialog& n) {
            TypeInto(n, IDC_GET_TEXT_EDIT, "Hay/Straw");
            n.OnOK();
            EXPECT_TRUE(n.ContinueModal());  // refused, the box stays open
            TypeInto(n, IDC_GET_TEXT_EDIT, "Hay");
            Click(n, IDOK);
        });
        Click(d, IDC_CONFIG_OBJECTS_NEW);
        EXPECT_EQ(inner.GetDoneCount(), 1u);
        Click(d, IDOK);
    });
    ASSERT_TRUE(Choose({"Configure", "Accounts", "Expense Types..."}));
    EXPECT_EQ(steps.GetDoneCount(), 1u);
    // Pairs of Delete and Rename in the order of the names above: two FALSE for "Vet Fee*", two
    // for "Interest*", two TRUE for "Food".
    EXPECT_EQ(changeable, (std::vector<BOOL>{FALSE, FALSE, FALSE, FALSE, TRUE, TRUE}));
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_STREQ(script.GetAsked()[0].text, "You may not use the / character here.");
    CString definition;
    EXPECT_TRUE(Db().GetPvList(pvlist_expensetypes)->m_definitions.Lookup("Hay", definition));

    // A placing may hold one.
    CDialogSteps placings;
    placings.Add([&](CMyDialog& d) {
        CDialogSteps inner;
        inner.Add(EnterName("1st/2nd"));
        Click(d, IDC_CONFIG_OBJECTS_NEW);
        EXPECT_EQ(inner.GetDoneCount(), 1u);
        Click(d, IDOK);
    });
    ASSERT_TRUE(Choose({"Configure", "Show Record Lists", "Class Placings..."}));
    EXPECT_EQ(placings.GetDoneCount(), 1u);
    // Still the one refusal from "Hay/Straw", so "1st/2nd" was accepted without a message.
    EXPECT_EQ(script.GetAsked().size(), 1u);
    EXPECT_TRUE(Db().GetPvList(pvlist_showclassplacings)->m_definitions.Lookup("1st/2nd", definition));
}

}  // namespace
