// The entries windows of the breed and title databases, worked as a user works them: entries
// added, changed and deleted through their record dialogs, the result saved to the data file
// only on OK; the commands' states, the default entry, finding, the pop-up menus.
#include "platform/base/FileSystem.h"
#include "platform/window/Menu.h"
#include "platform/window/PropertySheet.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/lookup/ids/LookupDialogs.h"
#include "resources/storage/ids/RecordLists.h"
#include "resources/toolkit/ids/ToolkitDialogs.h"
#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/CharTables.h"
#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

#include "ui/Cmd.h"
#include "ui/controls/MyMenu.h"

#include "breeding/TitleHighLight.h"
#include "breeding/window/BreedEntSheet.h"
#include "breeding/window/LookupConfigure.h"
#include "breeding/window/LookupDocEntsDlg.h"
#include "breeding/window/LookupDropDownValuesDlg.h"
#include "breeding/window/LookupSelectorList.h"
#include "breeding/window/LookupWindowServices.h"
#include "breeding/window/TitleEntDlg.h"

#include "tests/breeding/LookupTestUtil.h"
#include "tests/ui/DialogScript.h"
#include "tests/ui/controls/Pixels.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {
// Works the windows as they open: the entries window, then each record dialog it opens.
class CDriver {
public:
    // The one driver serves nested windows: a record dialog opens while onEnts is still working
    // the entries window, and the same function is then entered again for it. It captures this, so
    // the object must stay where it is until its destructor removes the driver.
    CDriver()
    {
        LookupWindowServices().dialogDriver = [this](CWnd& w) {
            if (auto* pEnts = dynamic_cast<CLookupDocEntsDlg*>(&w)) {
                // The entries window is ended here, not by the handler, so it closes even when a
                // failed ASSERT leaves onEnts early or when no handler is set.
                if (onEnts)
                    onEnts(*pEnts);
                pEnts->EndDialog(entsResult);
            } else if (auto* pSheet = dynamic_cast<CBreedEntSheet*>(&w)) {
                // Counted whether or not a handler is set; title dialogs add to the same count. A
                // record dialog without a handler is cancelled, but a handler that is set must end
                // the dialog itself.
                ++sheets;
                if (onSheet)
                    onSheet(*pSheet);
                else
                    pSheet->PressButton(PSBTN_CANCEL);
            } else if (auto* pTitle = dynamic_cast<CTitleEntDlg*>(&w)) {
                ++sheets;
                if (onTitle)
                    onTitle(*pTitle);
                else
                    pTitle->EndDialog(IDCANCEL);
            } else if (onOther) {
                // Windows of other kinds are not counted and not closed, so the handler has to end
                // them.
                onOther(w);
            }
        };
    }
    ~CDriver() { LookupWindowServices().dialogDriver = nullptr; }

    // The handlers are looked up each time a window opens, so a test may replace onSheet or
    // onTitle from inside onEnts between two commands.
    std::function<void(CLookupDocEntsDlg&)> onEnts;
    std::function<void(CBreedEntSheet&)> onSheet;
    std::function<void(CTitleEntDlg&)> onTitle;
    std::function<void(CWnd&)> onOther;  // any other window of the lookup
    // Read only after onEnts has returned. IDOK asks for the changes to be saved, IDCANCEL for
    // them to be dropped.
    int entsResult = IDOK;
    int sheets = 0;
};

// Chooses the command from the next pop-up menu, and remembers the menu's texts.
class CMenuChoice {
public:
    // The hook stands in for the user at the pop-up menu: it notes the items and returns nChoice
    // as the chosen command. Tests pass 0 to look at a menu without choosing from it.
    explicit CMenuChoice(UINT nChoice)
    {
        // The hook is program-wide and the call hands back the one it replaces. The destructor
        // restores that one, so choices may be nested as long as they end in reverse order, as
        // local objects do.
        m_old = AfxSetPopupMenuHook([this, nChoice](CMenu* pMenu) {
            // The texts are read through CMyMenu. For another kind of menu the loop does not run
            // and the lists stay empty, but the choice is still returned.
            auto* pMyMenu = dynamic_cast<CMyMenu*>(pMenu);
            for (int i = 0; pMyMenu && i < static_cast<int>(pMenu->GetMenuItemCount()); ++i) {
                CString text;
                pMyMenu->GetItemText(static_cast<UINT>(i), text, MF_BYPOSITION);
                // Separators get an entry too, so an index into texts is the position in the menu,
                // and enabled runs parallel to it.
                texts.push_back(text.GetString());
                enabled.push_back(!(pMenu->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED));
            }
            return nChoice;
        });
    }
    ~CMenuChoice() { AfxSetPopupMenuHook(m_old); }
    std::vector<std::string> texts;
    std::vector<bool> enabled;

private:
    AfxPopupMenuHook m_old;
};

CString WindowTextOf(CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    return text;
}

// The control must exist, since its pointer is used unchecked. The pump lets the click's command
// run before the caller looks at the result.
void Click(CWnd& dlg, int id)
{
    AfxSimulateClick(dlg.GetDlgItem(id)->GetSafeHwnd());
    AfxPumpFor(5);
}

// Asks the command and not a control, so it also works for commands such as ID_ENTS_NEW that are
// reached through a menu.
BOOL Enabled(CLookupDocEntsDlg& dlg, int id)
{
    return CreateLookupDocEntsDlgCmd(&dlg, static_cast<UINT>(id))->IsEnabled();
}

// Goes from name to entry number and from there to the row in the index on show. The row depends
// on the sorting and on entries added or deleted, so tests ask again instead of keeping it.
int RowOf(CLookupDocEntsDlg& dlg, const char* full)
{
    const int entry = dlg.m_pDoc->FindEntByKeyText(a_str_breeddb_full, full);
    return dlg.GetList().GetIndex()->FindEnt(entry);
}

// Presses OK on the sheet once its first page is up.
void PressOK(CPropertySheet& sheet)
{
    sheet.PressButton(PSBTN_OK);
}

// Pixels of red text (smoothed edges included) in the rectangle.
int RedPixels(const CPixelReader& shot, const CRect& rect)
{
    int n = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) {
            const COLORREF c = shot.Pixel(x, y);
            // Counts strong red only: pure red (255, 0, 0) passes, black fails on red and white
            // fails on green and blue. An edge mixed with white counts while green and blue stay
            // below 100, so (255, 90, 90) does and (255, 128, 128) does not.
            n += GetRValue(c) > 160 && GetGValue(c) < 100 && GetBValue(c) < 100;
        }
    return n;
}

using EntsDlgTest = LookupTest;
}  // namespace

// One run of the window does all three kinds of change, and the row count follows them: 17 at
// first, 18 after the new breed, 17 after the deletion. The checks after the window closes then
// look at what reached the file.
TEST_F(EntsDlgTest, BreedsAddedChangedAndDeletedAreSavedOnOK)
{
    CMessageBoxScript script;
    EnsureBreedDatabaseOpen();
    // Kept only to compare the address later; it is not used to reach the database once the window
    // has saved.
    CBreedDoc* pOld = GetBreedDatabase();
    CDriver driver;
    driver.onEnts = [&](CLookupDocEntsDlg& dlg) {
        CString caption;
        dlg.GetWindowText(caption);
        EXPECT_EQ(CString("Configure Breeds"), caption);
        // The Sort list offers the key fields' indexes; the first is shown.
        EXPECT_EQ(2, dlg.m_indexCombo.GetCount());
        EXPECT_EQ(17, dlg.GetList().GetRowCount());
        // The first row is current, and the details show it.
        EXPECT_EQ(dlg.GetList().GetRowEnt(0), dlg.GetSelectedEnt());
        EXPECT_FALSE(dlg.GetDetailsText().IsEmpty());

        // Add, then New: the new entry's sheet shows the default gestation period.
        driver.onSheet = [&](CBreedEntSheet& sheet) {
            CString gestation;
            sheet.m_breedPage.GetDlgItemText(IDC_BREED_GESTATION, gestation);
            // Read before anything is typed, so the 68 is what a new entry starts with.
            EXPECT_EQ(CString("68"), gestation);
            sheet.m_breedPage.SetDlgItemText(IDC_BREED_FULL, "Satin Gold");
            sheet.m_breedPage.SetDlgItemText(IDC_BREED_SHORT, "Sat Gold");
            sheet.m_breedPage.SetDlgItemText(IDC_BREED_EARTYPE, "Rose");
            PressOK(sheet);
        };
        {
            // The block ends the choice right after the click, so later menus in this test are not
            // answered with New.
            CMenuChoice choice(ID_ENTS_NEW);
            Click(dlg, IDC_ENTS_ADD);
            // Stops here if the menu is shorter, because the lines below read positions 0 to 2.
            ASSERT_EQ(3u, choice.texts.size());
            EXPECT_EQ("New Breed...", choice.texts[0]);
            EXPECT_EQ("Additional Standard Breeds...", choice.texts[2]);
            EXPECT_TRUE(choice.enabled[1]);  // the current row may be duplicated
        }
        EXPECT_EQ(18, dlg.GetList().GetRowCount());
        const int gold = dlg.m_pDoc->FindEntByKeyText(a_str_breeddb_full, "Satin Gold");
        // ENTRY_NONE is what a failed search returns, and entry numbers lie below it, so "less
        // than" means that the name was found.
        ASSERT_LT(gold, ENTRY_NONE);
        EXPECT_EQ(gold, dlg.GetSelectedEnt());
        // The flag marks entries that the user added or changed. An update confirmed without a
        // change must leave it unset, which the next test checks.
        EXPECT_TRUE(dlg.m_pReg->GetEnt(gold)->GetBOOLOrDefault(l_flag_user, FALSE));
        // The details: each detail field that holds a value, with its label.
        EXPECT_EQ(ExpandTerms("~FullBreed~: Satin Gold\r\n~ShortBreed~: Sat Gold"), dlg.GetDetailsText());
        CStringArray ears;
        // "Rose" was typed into the new entry only, so finding it shows that the drop-down values
        // are collected from entries added in this window too.
        dlg.m_pDoc->GetDropDownValues(a_str_breeddb_eartype, ears, FALSE);
        EXPECT_GE(FindStringInArray(ears, "Rose", TRUE), 0);

        // Update opens the selected entry's sheet; the change is kept.
        dlg.GetList().SelectRow(RowOf(dlg, "Rex"));
        dlg.OnListSelChange();
        // Replaces the handler for the new entry; from here on the sheet that opens is the one for
        // Rex.
        driver.onSheet = [&](CBreedEntSheet& sheet) {
            EXPECT_EQ(CString("Breed Details"), WindowTextOf(sheet));
            sheet.m_breedPage.SetDlgItemText(IDC_BREED_VARIETY, "Teddy");
            PressOK(sheet);
        };
        dlg.SendMessage(WM_COMMAND, IDC_ENTS_UPDATE);
        const int rex = dlg.m_pDoc->FindEntByKeyText(a_str_breeddb_full, "Rex");
        EXPECT_EQ(CString("Teddy"), GetLookupFieldText(*dlg.m_pReg->GetEnt(rex), a_str_breeddb_var));
        EXPECT_TRUE(dlg.m_pReg->GetEnt(rex)->GetBOOLOrDefault(l_flag_user, FALSE));

        // Delete after confirmation: the row that takes its place is current.
        const int texelRow = RowOf(dlg, "Texel");
        dlg.GetList().SelectRow(texelRow);
        // The answer is queued first, because the question comes up while the click is still being
        // handled.
        script.Answer(IDYES);
        Click(dlg, IDC_ENTS_DELETE);
        EXPECT_EQ(17, dlg.GetList().GetRowCount());
        // After the deletion the last row is 16. Had Texel stood in row 17, no row would move up
        // into its place, and the new last row is then the expected one.
        EXPECT_EQ(dlg.GetList().GetRowEnt(std::min(texelRow, 16)), dlg.GetSelectedEnt());
    };
    ASSERT_TRUE(ConfigureBreedDataFile(nullptr, nullptr, FALSE));
    // The new entry and the update opened one sheet each; the deletion asks its question without
    // one.
    EXPECT_EQ(2, driver.sheets);
    ASSERT_EQ(1u, script.GetAsked().size());
    EXPECT_EQ(std::string("Are you sure you want to remove the breed 'Texel' permanently?"), AskedTexts(script)[0]);

    // The saved file and the program-wide instance hold the changes.
    EXPECT_NE(pOld, GetBreedDatabase());
    // A second document read from disk shows what was really written, apart from the instance in
    // memory.
    CBreedDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(DataPath("cavybreeds.dat")));
    EXPECT_EQ(17, reread.GetLookupReg()->GetEntCount());
    // The entry was stored as "Sat Gold", so this also shows that the key search ignores case.
    EXPECT_LT(reread.FindEntByKeyText(a_str_breeddb_short, "sat gold"), ENTRY_NONE);
    EXPECT_EQ(ENTRY_NONE, reread.FindEntByKeyText(a_str_breeddb_full, "Texel"));
}

// The window is run twice, once with OK but no change and once with a change but Cancel. Neither
// may replace the program-wide instance or touch the file, which is compared byte by byte.
TEST_F(EntsDlgTest, CancelOrNoChangeLeavesTheFile)
{
    CMessageBoxScript script;
    EnsureBreedDatabaseOpen();
    CBreedDoc* pOld = GetBreedDatabase();
    const Bytes before = ReadFileBytes(DataPath("cavybreeds.dat"));
    CDriver driver;
    // An update confirmed without a change marks nothing.
    driver.onEnts = [&](CLookupDocEntsDlg& dlg) {
        dlg.GetList().SelectRow(0);
        driver.onSheet = [](CBreedEntSheet& sheet) { PressOK(sheet); };
        dlg.SendMessage(WM_COMMAND, IDC_ENTS_UPDATE);
        // OK on the record's sheet alone is not enough: without a difference neither the document
        // nor the entry is marked.
        EXPECT_FALSE(dlg.m_pDoc->IsModified());
        EXPECT_FALSE(dlg.m_pReg->GetEnt(dlg.GetSelectedEnt())->GetBOOLOrDefault(l_flag_user, FALSE));
    };
    // The entries window ended with IDOK here, so FALSE comes from there being nothing to save.
    EXPECT_FALSE(ConfigureBreedDataFile(nullptr, nullptr, FALSE));
    // A change ended with Cancel is dropped.
    driver.entsResult = IDCANCEL;
    driver.onEnts = [&](CLookupDocEntsDlg& dlg) {
        dlg.GetList().SelectRow(0);
        dlg.OnListSelChange();
        script.Answer(IDYES);
        dlg.SendMessage(WM_COMMAND, IDC_ENTS_DELETE);
        // Confirms that there really was a change for Cancel to drop; without it the checks after
        // the window would prove nothing.
        EXPECT_TRUE(dlg.m_pDoc->IsModified());
    };
    EXPECT_FALSE(ConfigureBreedDataFile(nullptr, nullptr, FALSE));
    EXPECT_EQ(pOld, GetBreedDatabase());
    EXPECT_EQ(before, ReadFileBytes(DataPath("cavybreeds.dat")));
}

// The list keeps a current row while it has rows; emptied, only the commands that need no
// entry stay enabled.
TEST_F(EntsDlgTest, CommandStatesWithoutASelection)
{
    CMessageBoxScript script;
    EnsureBreedDatabaseOpen();
    CDriver driver;
    // The test deletes every breed, so the window must end with Cancel to keep the data file.
    driver.entsResult = IDCANCEL;
    driver.onEnts = [&](CLookupDocEntsDlg& dlg) {
        EXPECT_TRUE(dlg.GetDlgItem(IDC_ENTS_UPDATE)->IsWindowEnabled());
        // Disabled although a row is current, because nothing has been searched for yet.
        EXPECT_FALSE(dlg.GetDlgItem(IDC_ENTS_FIND_NEXT)->IsWindowEnabled());
        script.Answer(IDYES);
        {
            CMenuChoice choice(ID_ENTS_DELETE_ALL);
            Click(dlg, IDC_ENTS_ADVANCED);
        }
        // The states below are meant for an empty list, so a deletion that did not happen ends the
        // handler here.
        ASSERT_EQ(0, dlg.GetList().GetRowCount());
        EXPECT_EQ(ENTRY_NONE, dlg.GetSelectedEnt());
        EXPECT_TRUE(dlg.GetDetailsText().IsEmpty());
        for (int id : {IDC_ENTS_ADD, IDC_ENTS_ADVANCED, IDC_ENTS_FIELD_LISTS, ID_ENTS_NEW, ID_ENTS_ADD_STANDARD,
                       ID_ENTS_IMPORT_TEXT, ID_ENTS_FIELD_LIST_FIRST})
            EXPECT_TRUE(Enabled(dlg, id)) << id;
        for (int id : {ID_ENTS_DUPLICATE, IDC_ENTS_UPDATE, IDC_ENTS_DELETE, ID_ENTS_DELETE_ALL, IDC_ENTS_FIND,
                       IDC_ENTS_FIND_NEXT, ID_ENTS_IMPORT_LAYOUTS, ID_ENTS_FIND_REPLACE, ID_ENTS_CHANGE_CASE,
                       ID_ENTS_TRANSFER_FIELD, ID_ENTS_SELECTOR_LIST, ID_ENTS_SET_DEFAULT, ID_ENTS_CLEAR_DEFAULT})
            EXPECT_FALSE(Enabled(dlg, id)) << id;
        // The buttons follow.
        EXPECT_FALSE(dlg.GetDlgItem(IDC_ENTS_UPDATE)->IsWindowEnabled());
    };
    ConfigureBreedDataFile(nullptr, nullptr, FALSE);
    // One question covers the deletion of all the entries; it is not asked for each of them.
    ASSERT_EQ(1u, script.GetAsked().size());
    EXPECT_EQ(std::string("Are you sure you want to delete all breeds?"), AskedTexts(script)[0]);
}

TEST_F(EntsDlgTest, DefaultEntryIsRedAndNamedInTheMenu)
{
    EnsureBreedDatabaseOpen();
    CDriver driver;
    driver.onEnts = [&](CLookupDocEntsDlg& dlg) {
        {
            // The choice 0 runs no command, so this block only reads the menu as it stands before
            // a default is set.
            CMenuChoice choice(0);
            Click(dlg, IDC_ENTS_ADVANCED);
            // Positions 0 to 6 are the items and 7 is the separator, which puts the default items
            // at 8 and 9. The count is asserted because those positions are read next.
            ASSERT_EQ(10u, choice.texts.size());  // seven items, a separator and the two default items
            EXPECT_EQ("Set Displayed Entry As Default (Currently: none)", choice.texts[8]);
            EXPECT_FALSE(choice.enabled[9]);  // no default to clear
        }
        dlg.GetList().SelectRow(RowOf(dlg, "Coronet"));
        dlg.OnListSelChange();
        // Lives to the end of the handler. The later choice named again is laid over it and
        // removed first, so the hooks are restored in the right order.
        CMenuChoice choice(ID_ENTS_SET_DEFAULT);
        Click(dlg, IDC_ENTS_ADVANCED);
        const int coronet = dlg.m_pDoc->FindEntByKeyText(a_str_breeddb_full, "Coronet");
        EXPECT_EQ(coronet, dlg.m_pDoc->GetDefaultEntNo());
        // A COLORREF keeps red in its lowest byte, so 0x0000FF is pure red. The last argument is
        // the colour that comes back when the entry is not the default one.
        EXPECT_EQ(COLORREF(0x0000FF), GetLookupRowColour(*dlg.m_pDoc, coronet, 0));
        EXPECT_EQ(COLORREF(0x123456), GetLookupRowColour(*dlg.m_pDoc, RowOf(dlg, "Rex"), 0x123456));
        // Drawn: with another row current, the default entry's row has red text and a plain row none.
        CLookupDocIndexColumnListWnd& list = dlg.GetList();
        const int plainRow = RowOf(dlg, "Rex");
        list.SelectRow(plainRow == 0 ? 1 : 0);
        for (int row : {RowOf(dlg, "Coronet"), plainRow}) {
            list.SelectRow(row);
            // Row 0 hands the selection to row 1 and any other row to row 0, so the row being
            // measured is never the current one when the picture is taken.
            list.SelectRow(row == 0 ? 1 : 0);
            CShot shot(list);
            ASSERT_TRUE(shot.IsValid());
            // The left side is true for the Coronet row, which must have red pixels, and false for
            // the plain row, which must have none.
            EXPECT_EQ(row != plainRow, RedPixels(shot, list.GetRowRect(row)) > 0) << row;
        }
        CMenuChoice again(0);
        Click(dlg, IDC_ENTS_ADVANCED);
        EXPECT_EQ("Set Displayed Entry As Default (Currently: Coronet)", again.texts[8]);
        EXPECT_TRUE(again.enabled[9]);
    };
    // The default entry counts as a change to save. Its number is looked up afresh by name in the
    // database that is in place afterwards.
    ASSERT_TRUE(ConfigureBreedDataFile(nullptr, nullptr, FALSE));
    EXPECT_EQ(GetBreedDatabase()->FindEntByKeyText(a_str_breeddb_full, "Coronet"),
              GetBreedDatabase()->GetDefaultEntNo());

    // The title window offers no default entry.
    EnsureTitleDatabaseOpen();
    driver.entsResult = IDCANCEL;
    driver.onEnts = [&](CLookupDocEntsDlg& dlg) {
        // Field lists belong to the breed window; in the title window the button does not exist at
        // all, so it is not merely disabled.
        EXPECT_EQ(nullptr, dlg.GetDlgItem(IDC_ENTS_FIELD_LISTS));
        CMenuChoice choice(0);
        Click(dlg, IDC_ENTS_ADVANCED);
        // The seven items alone: without the default items there is no separator either.
        EXPECT_EQ(7u, choice.texts.size());
    };
    ConfigureTitleDataFile(nullptr, nullptr);
}

// The Field Lists button's menu opens the field's list beside the values the entries hold; a
// value added there is saved with the database, and Cancel keeps the list as it was.
TEST_F(EntsDlgTest, FieldListValuesAreEditedBesideTheEntriesValues)
{
    EnsureBreedDatabaseOpen();
    // Puts the field list dialog into the window services, from which the menu command opens it.
    // The entry is cleared again after the window closes so that other tests do not inherit it.
    InstallLookupDropDownValuesDlg();
    // The first drop-down field, which matches ID_ENTS_FIELD_LIST_FIRST, the command chosen from
    // the menu below.
    const EField field = GetBreedDatabase()->GetDropDownFields()[0];
    CStringArray entryValues;
    GetBreedDatabase()->GetDropDownValues(field, entryValues, FALSE);
    // With no values the comparison of the list box with them would hold for an empty box as well.
    ASSERT_GT(entryValues.GetSize(), 0);
    CDriver driver;
    driver.onEnts = [&](CLookupDocEntsDlg& dlg) {
        // Steps are used up in the order in which dialogs open: the list dialog, the text dialog
        // that its Add button opens, then the list dialog of the second pass.
        CDialogSteps steps;
        steps.Add([&](CMyDialog& d) {
            ASSERT_NE(nullptr, dynamic_cast<CLookupDocDropDownValuesDlg*>(&d));
            EXPECT_EQ(CString("Field List Values - ") + dlg.m_pReg->GetFieldLongLabel(field), WindowTextOf(d));
            auto* values = static_cast<CListBox*>(d.GetDlgItem(IDC_LOOKUP_ENTRY_VALUES));
            EXPECT_EQ(entryValues.GetSize(), values->GetCount());
            BOOL bLabel = FALSE;
            // The label is looked for by its text among all the child windows, so the test does
            // not depend on its control number.
            for (CWnd* p = d.GetWindow(GW_CHILD); p; p = p->GetWindow(GW_HWNDNEXT))
                bLabel |= WindowTextOf(*p) == "Values from existing Breed database records:";
            EXPECT_TRUE(bLabel);
            // The second step works the text dialog while this one is still running, so "Zebra" is
            // in the list by the time OnOK accepts it.
            Click(d, IDC_STRING_ARRAY_ADD);
            d.OnOK();
        });
        steps.Add([](CMyDialog& d) {
            TypeInto(d, IDC_GET_TEXT_EDIT, "Zebra");
            d.OnOK();
        });
        // The third: Cancel, after the list has been emptied.
        steps.Add([](CMyDialog& d) {
            d.SendMessage(WM_COMMAND, IDC_STRING_ARRAY_DELETE_ALL);
            d.EndDialog(IDCANCEL);
        });
        // The first pass adds a value and ends with OK, the second empties the list and ends with
        // Cancel.
        for (int pass = 0; pass < 2; ++pass) {
            CMenuChoice choice(ID_ENTS_FIELD_LIST_FIRST);
            Click(dlg, IDC_ENTS_FIELD_LISTS);
        }
        EXPECT_EQ(3u, steps.GetDoneCount());
        EXPECT_TRUE(dlg.m_pDoc->IsModified());
    };
    ASSERT_TRUE(ConfigureBreedDataFile(nullptr, nullptr, FALSE));
    LookupWindowServices().editDropDownValues = nullptr;
    CBreedDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(DataPath("cavybreeds.dat")));
    // "Zebra" in the file proves two things: OK stored it, and the later emptying was dropped by
    // Cancel.
    EXPECT_GE(FindStringInArray(reread.GetUserList(field), "Zebra", TRUE), 0);
}

// A larger window gives the list the room; the details keep below it, the buttons beside it.
TEST_F(EntsDlgTest, ResizingGrowsTheList)
{
    EnsureTitleDatabaseOpen();
    CDriver driver;
    driver.entsResult = IDCANCEL;
    driver.onEnts = [&](CLookupDocEntsDlg& dlg) {
        // Client coordinates keep the figures independent of where the window stands on the screen
        // and of its frame.
        auto rectOf = [&](int id) {
            CRect r;
            dlg.GetDlgItem(id)->GetWindowRect(&r);
            dlg.ScreenToClient(&r);
            return r;
        };
        // The order must match that of the expected table, as both are read with the same index.
        const std::vector<int> ids = {IDC_ENTS_LIST, IDC_ENTS_LEGEND, IDC_ENTS_DETAILS, IDC_ENTS_UPDATE, IDOK};
        std::vector<CRect> before;
        for (int id : ids)
            before.push_back(rectOf(id));
        dlg.ShowWindow(SW_SHOW);  // the driver works the window before it first shows
        CRect window;
        dlg.GetWindowRect(&window);
        // Only the size changes: 100 wider and 80 higher, the amounts the expected table is built
        // from.
        dlg.SetWindowPos(nullptr, 0, 0, window.Width() + 100, window.Height() + 80, SWP_NOMOVE | SWP_NOZORDER);
        AfxPumpFor(5);
        struct Expect {
            int dLeft, dTop, dRight, dBottom;
        };
        // Each row gives the shift of the left, top, right and bottom edges. The list keeps its
        // upper left corner and grows by 100 and 80, the legend only moves down 80, the details
        // move down and widen by 100, the Update button moves right, and OK moves both ways.
        const Expect expected[] = {
            {0, 0, 100, 80}, {0, 80, 0, 80}, {0, 80, 100, 80}, {100, 0, 100, 0}, {100, 80, 100, 80}};
        for (size_t i = 0; i < ids.size(); ++i) {
            const CRect after = rectOf(ids[i]);
            EXPECT_EQ(before[i].left + expected[i].dLeft, after.left) << ids[i];
            EXPECT_EQ(before[i].top + expected[i].dTop, after.top) << ids[i];
            EXPECT_EQ(before[i].right + expected[i].dRight, after.right) << ids[i];
            EXPECT_EQ(before[i].bottom + expected[i].dBottom, after.bottom) << ids[i];
        }
    };
    ConfigureTitleDataFile(nullptr, nullptr);
}

// Configure Selector List: a column taken off the Displayed Fields page leaves the selector list
// and is saved; Cancel changes nothing.
TEST_F(EntsDlgTest, SelectorListColumnsAreChosenOnTheirPage)
{
    EnsureBreedDatabaseOpen();
    InstallLookupSelectorListSheet();
    // The index with the empty name holds the columns of the selector list. At least two are
    // needed so that one remains after the removal.
    const int before = int(GetBreedDatabase()->GetLookupReg()->FindIndex("")->m_columns.GetSize());
    ASSERT_GT(before, 1);
    CDriver driver;
    CString removed;
    // A count of its own, because the driver counts record dialogs only and this sheet arrives
    // through onOther.
    int sheets = 0;
    driver.onOther = [&](CWnd& w) {
        auto& sheet = dynamic_cast<CPropertySheet&>(w);
        // Match conditions, sort order, then the columns.
        ASSERT_EQ(3, sheet.GetPageCount());
        EXPECT_NE(nullptr, dynamic_cast<CLookupDocMatchPage*>(sheet.GetActivePage()));
        EXPECT_NE(nullptr, dynamic_cast<CLookupDocComparePage*>(sheet.GetPage(1)));
        sheet.SetActivePage(2);
        AfxPumpFor(5);
        auto* pPage = dynamic_cast<CLookupDocColsPage*>(sheet.GetActivePage());
        ASSERT_NE(nullptr, pPage);
        EXPECT_EQ(CString("Breed Selector List - Displayed Fields"), [&] {
            CString text;
            pPage->GetWindowText(text);
            return text;
        }());
        CListBox* pShown = pPage->GetDisplayedList();
        // The second sheet must already lack the column taken off in the first, though the entries
        // window has not been saved yet.
        EXPECT_EQ(sheets == 0 ? before : before - 1, pShown->GetCount());
        if (++sheets == 2) {  // the second time: Cancel after the same change
            pShown->SetCurSel(0);
            pPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_COLS_REMOVE, BN_CLICKED));
            sheet.PressButton(PSBTN_CANCEL);
            // Leaves before the label is read again, so removed keeps the column that OK took off
            // the first time.
            return;
        }
        // The label has to be read before the removal, after which another column stands in
        // position 0.
        pShown->GetText(0, removed);
        pShown->SetCurSel(0);
        pPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_COLS_REMOVE, BN_CLICKED));
        EXPECT_EQ(before - 1, pShown->GetCount());
        sheet.PressButton(PSBTN_OK);
    };
    driver.onEnts = [&](CLookupDocEntsDlg& dlg) {
        for (int pass = 0; pass < 2; ++pass) {
            CMenuChoice choice(ID_ENTS_SELECTOR_LIST);
            Click(dlg, IDC_ENTS_ADVANCED);
        }
        EXPECT_EQ(2, sheets);
        // One column fewer and not two, so the removal on the cancelled sheet did not count.
        EXPECT_EQ(before - 1, dlg.m_pReg->FindIndex("")->m_columns.GetSize());
    };
    ASSERT_TRUE(ConfigureBreedDataFile(nullptr, nullptr, FALSE));
    LookupWindowServices().selectorListPages = nullptr;
    CBreedDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(DataPath("cavybreeds.dat")));
    const CRegIndexColItemArray& columns = reread.GetLookupReg()->FindIndex("")->m_columns;
    ASSERT_EQ(before - 1, columns.GetSize());
    // The count alone would not tell which column went; its label must be gone from the saved list
    // too.
    for (INT_PTR i = 0; i < columns.GetSize(); ++i)
        EXPECT_NE(removed, columns[i].GetListLabel(reread.GetLookupReg()));
}

TEST_F(EntsDlgTest, FindAndFindNext)
{
    EnsureBreedDatabaseOpen();
    // Stands in for the find dialog: it supplies the condition and returns TRUE as if the user had
    // pressed OK. The condition matches full names that begin with "self" in any case, such as
    // "Self Black".
    LookupWindowServices().quickFind = [](CWnd*, CReg&, CEntMatchData& condition, BOOL& bFromStart) {
        // Drops the remembered condition first, so that exactly one is left to be counted at the
        // end, however often Find is clicked.
        condition.RemoveAll();
        auto* p = new CTextFieldMatchData(a_str_breeddb_full, fcond_specific);
        p->m_nFlags = MT_LEFT | MT_NOCASE;
        p->m_strPattern = "self";
        condition.AddCondition(p);
        // The search begins at the top of the list and not at the current row, so the first match
        // is the same each time.
        bFromStart = TRUE;
        return TRUE;
    };
    CDriver driver;
    driver.onEnts = [&](CLookupDocEntsDlg& dlg) {
        dlg.GetList().SelectRow(0);
        dlg.OnListSelChange();
        Click(dlg, IDC_ENTS_FIND);
        EXPECT_TRUE(dlg.m_bLastFindOK);
        EXPECT_EQ(dlg.GetSelectedEnt(), dlg.m_pDoc->FindEntByKeyText(a_str_breeddb_full, "Self Black"));
        Click(dlg, IDC_ENTS_FIND_NEXT);
        EXPECT_EQ(dlg.GetSelectedEnt(), dlg.m_pDoc->FindEntByKeyText(a_str_breeddb_full, "Self Cream"));
        Click(dlg, IDC_ENTS_FIND_NEXT);
        Click(dlg, IDC_ENTS_FIND_NEXT);  // past the last one: a beep
        // A failed search clears the flag, and Find Next is disabled with it until a new Find
        // succeeds.
        EXPECT_FALSE(dlg.m_bLastFindOK);
        EXPECT_FALSE(Enabled(dlg, IDC_ENTS_FIND_NEXT));
        // A changed index clears the last find.
        Click(dlg, IDC_ENTS_FIND);
        // With two indexes, 1 minus the current position switches to the other one: 0 gives 1 and
        // 1 gives 0.
        dlg.m_indexCombo.SetCurSel(1 - dlg.m_indexCombo.GetCurSel());
        // Called directly, because a selection set in code sends no change notification to the
        // dialog.
        dlg.OnIndexChanged();
        EXPECT_FALSE(dlg.m_bLastFindOK);
    };
    ASSERT_TRUE(ConfigureBreedDataFile(nullptr, nullptr, FALSE));  // the remembered condition changed
    LookupWindowServices().quickFind = nullptr;
    EXPECT_EQ(1, GetBreedDatabase()->GetLookupReg()->m_searchCriteria.GetConditionCount());
}

// The title window takes its styles from the breeding document passed to it. The test first stores
// an empty style, then types an unknown one and answers No to adding it.
TEST_F(EntsDlgTest, NewTitleStartsWithTheDefaultStyleAndUnknownStylesMayBeAdded)
{
    CMessageBoxScript script;
    EnsureTitleDatabaseOpen();
    CRegDoc breeding;
    // Gives the document the list of highlight styles that the title dialog offers. The new object
    // is handed over and not deleted here.
    breeding.ReplaceConfigObjectMapMgr(TITLE_HIGHLIGHT_LIST, new CTitleHighLightMapMgr);
    breeding.UpdateAllRegs();
    CDriver driver;
    driver.onEnts = [&](CLookupDocEntsDlg& dlg) {
        driver.onTitle = [&](CTitleEntDlg& title) {
            EXPECT_EQ(CString("Default"), title.m_styleCombo.GetCurSelText());
            EXPECT_EQ(5, title.m_styleCombo.GetCount());
            title.SetDlgItemText(IDC_TITLE_FULL, "Best in Show");
            title.SetDlgItemText(IDC_TITLE_SHORT, "BIS");
            // The selection is taken away before the text is cleared, so the dialog ends with no
            // style chosen and an empty box.
            title.m_styleCombo.SetCurSel(-1);
            title.m_styleCombo.SetWindowText("");
            title.OnOK();
        };
        dlg.SendMessage(WM_COMMAND, ID_ENTS_NEW);
        const int bis = dlg.m_pDoc->FindEntByKeyText(a_str_title_short, "BIS");
        ASSERT_LT(bis, ENTRY_NONE);
        CEnt& entry = *dlg.m_pReg->GetEnt(bis);
        // A style left empty on purpose is stored as such, so it can be told apart from a field
        // that was never filled.
        EXPECT_FALSE(entry.IsFieldEmpty(a_str_title_highlightstyle));  // set, to the empty text
        EXPECT_TRUE(GetLookupFieldText(entry, a_str_title_highlightstyle).IsEmpty());

        // A style the database does not know: "No" keeps the typed name without adding it.
        driver.onTitle = [&](CTitleEntDlg& title) {
            title.m_styleCombo.SetWindowText("Gold");
            // Queued before OnOK, since the question about the unknown style is asked while OnOK
            // runs.
            script.Answer(IDNO);
            title.OnOK();
        };
        // Selects by entry number, so the row that the new title was sorted into does not matter.
        dlg.GetList().SelectEnt(bis);
        dlg.SendMessage(WM_COMMAND, IDC_ENTS_UPDATE);
        EXPECT_EQ(CString("Gold"), GetLookupFieldText(*dlg.m_pReg->GetEnt(bis), a_str_title_highlightstyle));
    };
    ASSERT_TRUE(ConfigureTitleDataFile(&breeding, nullptr));
    ASSERT_EQ(1u, script.GetAsked().size());
    EXPECT_NE(std::string::npos, AskedTexts(script)[0].find("'Gold' is not known"));
    CString stored;
    // The name was kept in the title, but the answer No must leave the document's list of styles
    // as it was.
    EXPECT_FALSE(breeding.GetConfigObjectMapMgr(TITLE_HIGHLIGHT_LIST)->m_definitions.Lookup("Gold", stored));
    CTitleDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(DataPath("cavytitles.dat")));
    EXPECT_EQ(3, reread.GetLookupReg()->GetEntCount());
}

// The same window is opened twice. Left at its default, the last argument gives the window an
// explanation; FALSE must leave the key empty, and the second run has to overwrite the key noted
// by the first.
TEST_F(EntsDlgTest, ExplanationUnlessInstalling)
{
    EnsureBreedDatabaseOpen();
    CDriver driver;
    driver.entsResult = IDCANCEL;
    CString key;
    driver.onEnts = [&](CLookupDocEntsDlg& dlg) { key = dlg.GetExplanationKey(); };
    ConfigureBreedDataFile(nullptr, nullptr);
    EXPECT_EQ(CString("PromptConfigureBreeds"), key);
    ConfigureBreedDataFile(nullptr, nullptr, FALSE);
    EXPECT_TRUE(key.IsEmpty());
}

// For a person to look at: the two entries windows and the title dialog as the user sees them.
TEST_F(EntsDlgTest, Pictures)
{
    const char* folder = std::getenv("PEDIVAR_TEST_PICTURES");
    if (!folder)
        GTEST_SKIP() << "PEDIVAR_TEST_PICTURES names no folder";
    EnsureBreedDatabaseOpen();
    EnsureTitleDatabaseOpen();
    CDriver driver;
    // The pictures need a default entry that is set only for show, so both windows end with Cancel
    // and nothing is saved.
    driver.entsResult = IDCANCEL;
    // The driver gets a window before it is first shown, so it is shown and given time to paint
    // before the picture is taken.
    auto shoot = [&](CWnd& w, const char* name) {
        w.ShowWindow(SW_SHOW);
        AfxPumpFor(20);
        w.RenderToPng(CString(folder) + "/" + name);
    };
    driver.onEnts = [&](CLookupDocEntsDlg& dlg) {
        dlg.GetList().SelectRow(4);
        dlg.OnListSelChange();
        // The default is the entry in row 1 while row 4 is current, so the picture shows the red
        // text on a row that is not selected.
        dlg.m_pDoc->SetDefaultEntNo(dlg.GetList().GetIndex()->GetEntryAt(1));
        shoot(dlg, "ConfigureBreeds.png");
    };
    ConfigureBreedDataFile(nullptr, nullptr, FALSE);
    CRegDoc breeding;
    breeding.ReplaceConfigObjectMapMgr(TITLE_HIGHLIGHT_LIST, new CTitleHighLightMapMgr);
    breeding.UpdateAllRegs();
    driver.onEnts = [&](CLookupDocEntsDlg& dlg) {
        dlg.GetList().SelectRow(0);
        dlg.OnListSelChange();
        shoot(dlg, "ConfigureTitles.png");
        // Set before the update command is sent, because the title dialog opens while that command
        // runs. The handler must also end the dialog, as the driver does so only when no handler
        // is set.
        driver.onTitle = [&](CTitleEntDlg& title) {
            shoot(title, "TitleEntry.png");
            title.EndDialog(IDCANCEL);
        };
        dlg.SendMessage(WM_COMMAND, IDC_ENTS_UPDATE);
    };
    ConfigureTitleDataFile(&breeding, nullptr);
}
