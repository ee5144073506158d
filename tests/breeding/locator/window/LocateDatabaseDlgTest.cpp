// The Database Locator worked as a user works it, and the check of the recently used list.
#include "platform/base/File.h"
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"
#include "platform/window/Controls.h"
#include "platform/window/DocView.h"
#include "platform/window/WinApp.h"

#include "resources/safety/ids/SafetyDialogs.h"

#include "breeding/locator/window/LocateDatabaseDlg.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/ui/DialogScript.h"

#include <gtest/gtest.h>

namespace {
// Saves a new database with nAnimals animals at path. The modified time is set last, because the
// save itself would change it, and the locator sorts by it.
CString SaveHerd(const CString& path, int nAnimals, std::time_t modified)
{
    CPvDoc doc;
    CPvTestHost host;
    MakeEmptyDatabase(doc, host);
    for (int i = 0; i < nAnimals; ++i)
        AddTestAnimal(doc, CString("Oakridge ") + char('A' + i));
    CMessageBoxScript script;
    EXPECT_TRUE(doc.OnSaveDocument(path));
    SetFileModifiedTime(path, CTime(modified));
    return path;
}

// Gives each test a home folder with two databases of different age and size, a text file posing
// as a third, and a mount table of its own, so that the drives of the machine running the tests do
// not show up in the dialog.
class LocateDatabaseDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_home = TempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        CreateFolder(m_home + "/Documents/old");
        m_newer = SaveHerd(m_home + "/Documents/herd.vdb", 3, 1'700'000'000);
        m_older = SaveHerd(m_home + "/Documents/old/herd.vd1", 1, 1'600'000'000);
        // Has the right extension but no database inside: the search has to leave it out and the
        // check of the recent list has to remove it.
        CFile fake(m_home + "/Documents/notes.vdb", CFile::modeCreate | CFile::modeWrite);
        fake.Write("just text", 9);
        m_mounts = m_home + "/mounts";
        // The unnamed CFile creates the table and closes it again at once. With no line in it, the
        // home folder is the only place offered.
        CFile(m_mounts, CFile::modeCreate | CFile::modeWrite);
    }
    CString m_home, m_mounts, m_newer, m_older;
};

TEST_F(LocateDatabaseDlgTest, SearchListsTheDatabasesNewestFirstAndOpenTakesTheSelected)
{
    CRecentFileList recent(0, "Recent File List", "File%d", 4);
    CScripted<CLocateDatabaseDlg> dlg(nullptr, &recent);
    // The home folder and the mount table have to be set before DoModal, as the script already
    // finds the list of places filled.
    dlg.m_strHome = m_home;
    dlg.m_strMountTable = m_mounts;
    // Runs while the dialog is open, inside DoModal, and ends by clicking Open, which closes the
    // dialog with IDOK.
    dlg.script = [this](CScripted<CLocateDatabaseDlg>& d) {
        auto* pPlaces = static_cast<CListBox*>(d.GetDlgItem(IDC_LOCATE_LOCATIONS));
        EXPECT_EQ(pPlaces->GetCount(), 1);  // the home folder: no aggregates, no recent list
        EXPECT_EQ(d.ItemText(IDC_LOCATE_FOUND_LABEL), "0 Databases Found:");
        EXPECT_EQ(d.ItemText(IDC_LOCATE_FILE), "No database selected - click 'Search'");
        EXPECT_FALSE(d.GetDlgItem(IDC_LOCATE_OPEN)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(IDC_LOCATE_SAVE_AS)->IsWindowEnabled());
        {
            CMessageBoxScript script{IDNO};  // the search's question: No searches nothing
            d.ClickItem(IDC_LOCATE_SEARCH);
            EXPECT_EQ(d.GetGrid().GetRowCount(), 0);
        }
        CMessageBoxScript script{IDYES};
        d.ClickItem(IDC_LOCATE_SEARCH);
        // Two rows from three files with a database extension: notes.vdb was looked into and
        // rejected.
        EXPECT_EQ(d.GetGrid().GetRowCount(), 2);
        EXPECT_EQ(d.ItemText(IDC_LOCATE_FOUND_LABEL), "2 Databases Found:");
        // Nothing has been selected by hand yet. The search itself selects the first row, which is
        // the newest database, and enables Open.
        EXPECT_EQ(d.ItemText(IDC_LOCATE_FILE), "File:\therd.vdb\nPath:\t" + m_home + "/Documents");
        EXPECT_EQ(d.ItemText(IDC_LOCATE_SUMMARY).Find("This database contains 0 contacts, 3 animals"), 0);
        EXPECT_TRUE(d.GetDlgItem(IDC_LOCATE_OPEN)->IsWindowEnabled());
        // The picture goes to the folder named in PEDIVAR_TEST_PICTURES, or to TMPDIR when that is
        // not set.
        const char* folder = getenv("PEDIVAR_TEST_PICTURES");
        EXPECT_TRUE(d.RenderToPng(CString(folder ? folder : getenv("TMPDIR")) + "/DatabaseLocator.png"));
        // A larger window: the found list takes the room, the buttons keep to the corner.
        CRect window, list, ok, listAfter, okAfter;
        d.GetWindowRect(&window);
        d.GetDlgItem(IDC_LOCATE_FOUND)->GetWindowRect(&list);
        d.GetDlgItem(IDOK)->GetWindowRect(&ok);
        // The window grows by 100 by 60 and keeps its top left corner (SWP_NOMOVE), so each change
        // of position measured below comes from the layout alone.
        d.SetWindowPos(nullptr, 0, 0, window.Width() + 100, window.Height() + 60, SWP_NOMOVE | SWP_NOZORDER);
        d.GetDlgItem(IDC_LOCATE_FOUND)->GetWindowRect(&listAfter);
        d.GetDlgItem(IDOK)->GetWindowRect(&okAfter);
        EXPECT_GE(listAfter.Width() - list.Width(), 96);  // the window's growth, give or take its frame
        EXPECT_GE(listAfter.Height() - list.Height(), 56);
        // The button has to move by exactly what the list gained, which keeps the gap between
        // them, and its height must not change.
        EXPECT_EQ(okAfter.left - ok.left, listAfter.Width() - list.Width());
        EXPECT_EQ(okAfter.top - ok.top, listAfter.Height() - list.Height());
        EXPECT_EQ(okAfter.Height(), ok.Height());
        // Row 1 is the older database, as the newest comes first. The selection is made in code,
        // so the details are brought up to date by a call of their own.
        d.GetGrid().GetListWnd().SetCurSel(1);
        d.UpdateSelectionDetails();
        EXPECT_EQ(d.GetSelectedPath(), m_older);
        d.ClickItem(IDC_LOCATE_OPEN);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The chosen path is read after the dialog has closed, so it has to be kept in the dialog
    // object and not in its controls.
    EXPECT_EQ(dlg.m_strOpenPath, m_older);
}

TEST_F(LocateDatabaseDlgTest, TheRecentListLosesEntriesThatAreNoDatabase)
{
    CRecentFileList recent(0, "Recent File List", "File%d", 4);
    // One entry for each reason to be removed: gone.vdb does not exist, and notes.vdb exists but
    // is no database.
    recent.m_files = {m_home + "/gone.vdb", m_home + "/Documents/notes.vdb"};
    BOOL bRemoved = FALSE;
    CString text = CheckRecentDatabaseList(recent, bRemoved);
    EXPECT_TRUE(bRemoved);
    EXPECT_EQ(recent.GetCount(), 0);
    // A position of 0 means that the text starts with these words. What follows them is left open,
    // apart from the second note looked for below.
    EXPECT_EQ(text.Find("The recently used database list contained 2 entries, none of which currently exist or "
                        "appear to be AppName databases.\r\n\r\nThe following 2 entries have been removed from the "
                        "list:\r\n- " +
                        m_home + "/gone.vdb\r\n- " + m_home + "/Documents/notes.vdb\r\n\r\nNOTES:\r\n1. The checks"),
              0)
        << text.GetString();
    EXPECT_GE(text.Find("\r\n2. When entries are removed"), 0);

    // The blank entry is neither counted nor removed. The text speaks of 2 entries with one of
    // them gone, while the list keeps 2 of its 3: the herd and the blank.
    recent.m_files = {m_newer, " ", m_home + "/gone.vdb"};
    text = CheckRecentDatabaseList(recent, bRemoved);
    EXPECT_EQ(recent.GetCount(), 2);
    EXPECT_EQ(text.Find("The recently used database list contained 2 entries, one of which did not exist or did not "
                        "appear to be a AppName database.\r\n\r\nThe following entry has been removed from the list:"),
              0)
        << text.GetString();

    recent.m_files = {m_newer};
    text = CheckRecentDatabaseList(recent, bRemoved);
    // Nothing here resets bRemoved between the calls, so the check has to clear it itself when it
    // removes no entry.
    EXPECT_FALSE(bRemoved);
    // With nothing removed, the note about removed entries is dropped, and the one left stands
    // under "NOTE:" without a number.
    EXPECT_EQ(text.Find("The recently used database list contains 1 entry which currently exists and appears to be a "
                        "AppName database.\r\n\r\nNOTE:\r\nThe checks"),
              0)
        << text.GetString();
    recent.m_files.clear();
    EXPECT_EQ(CheckRecentDatabaseList(recent, bRemoved), "The recently used database list is empty.");
}

TEST_F(LocateDatabaseDlgTest, SaveAsNeverCopiesOntoItselfOrTheOpenDatabase)
{
    const CString open = m_home + "/Open.vdb";
    // The same file is named in three ways: as it is, in other letter case, and by way of "..".
    // Comparing the plain texts would catch only the first, and the copy would then write over its
    // own source.
    const struct {
        CString destination;
        const char* refusal;
    } cases[] = {
        {m_newer, "Source and destination file paths are the same."},
        {m_home + "/Documents/HERD.VDB", "Source and destination file paths are the same."},
        {m_home + "/Documents/old/../herd.vdb", "Source and destination file paths are the same."},
        {m_home + "/open.VDB", "You cannot use this feature to overwrite the currently open database."},
        {m_home + "/copy.vdb", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckLocatorSaveAs(m_newer, c.destination, open).Find(c.refusal), 0) << c.destination.GetString();
    // The loop only checks how each answer begins. That an accepted destination gives no text at
    // all is checked here.
    EXPECT_TRUE(CheckLocatorSaveAs(m_newer, m_home + "/copy.vdb", open).IsEmpty());
    EXPECT_TRUE(CheckLocatorSaveAs(m_newer, m_home + "/copy.vdb", "").IsEmpty());  // a database never saved
}

}  // namespace
