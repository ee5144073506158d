// Per-database settings in the settings store: their key, the values' round trip, old zoom
// codes, numbered lists and malformed values.
#include "platform/base/Settings.h"

#include "foundation/PackedArray.h"
#include "foundation/ProfileExchange.h"

#include "database/RegDocSettings.h"
#include "fields/EntryNo.h"

#include <gtest/gtest.h>

namespace {
// Each test starts from an emptied settings store. The store is shared through
// CSettingsStore::Get(), so without the clearing, values saved by one test could show up in the
// next one's loads.
class RegDocSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { CSettingsStore::Get().Clear(); }
};

TEST_F(RegDocSettingsTest, KeyIsTheFileNameAsOneKey)
{
    const CString base = GetRegistryBaseKey() + "DocSettings\\";
    // The folder is dropped and the name lowercased, so "/home/a/Cavies.PDB" ends in "cavies.pdb".
    EXPECT_EQ(CRegDocSettings::GetKeyPath("/home/a/Cavies.PDB"), base + "cavies.pdb");
    // Two databases whose paths differ only in folder share one key.
    EXPECT_EQ(CRegDocSettings::GetKeyPath("/home/a/Cavies.PDB"), CRegDocSettings::GetKeyPath("/srv/b/cavies.pdb"));
    // Whatever the name holds, it stays one key below "DocSettings".
    for (const char* path : {"/x/..", "/x/a\\..\\..\\Prefs", "/x/%5C.pdb", "/x/line\nbreak.pdb"}) {
        const CString key = CRegDocSettings::GetKeyPath(path);
        ASSERT_EQ(key.Left(base.GetLength()), base) << path;
        // A backslash separates key levels, so one left in the name would place the settings
        // deeper or, with "..", outside their parent.
        EXPECT_EQ(key.Mid(base.GetLength()).Find('\\'), -1) << path;
    }
    CRegDocSettings s;
    // An empty path names no database, so saving reports failure.
    EXPECT_FALSE(s.LoadOrSave("", FALSE));
}

TEST_F(RegDocSettingsTest, ValuesSurviveSavingAndLoading)
{
    CRegDocSettings s;
    // Setting number 2 first leaves 0 and 1 unset; the list must take a number beyond its end.
    s.SetIndexName(2, "byname");
    s.SetDataView(1, 2);
    s.SetForm(0, 1, "Stud card");
    s.SetRegValue(0, 2, "card.html");
    s.SetZoom(3, 14);
    s.SetShowTagColumn(1, 2);
    s.SetTagInsertedRecords(0, 1);
    s.GetMRUDocFormPrint(1).Add("Pedigree");
    s.SetIndexPosition(1, "byname", 42);
    s.SetRegInt(0, "Columns", 7);
    s.SetRegBool3(1, "Wrap", 2);
    s.SetTransferFieldData(15, "a,b");
    // Number 15 is kept but 16 is dropped without an error, and reads back as an empty string
    // below.
    s.SetTransferFieldData(16, "ignored");
    s.SetDocViewOption(1, "AncHighlight", 3);
    // The value for a new database is 1, so 0 is the one that shows it was really stored.
    s.m_dwAllowTagDisplayInForms = 0;
    ASSERT_TRUE(s.LoadOrSave("/data/cavies.pdb", FALSE));

    CRegDocSettings t;
    // Another folder and other letter case lead to the same key, so this loads what was saved
    // above.
    ASSERT_TRUE(t.LoadOrSave("/other/CAVIES.pdb", TRUE));
    EXPECT_EQ(t.GetIndexName(2), CString("byname"));
    EXPECT_EQ(t.GetIndexName(9), CString());
    EXPECT_EQ(t.GetDataView(1), 2);
    EXPECT_EQ(t.GetForm(0, 1), CString("Stud card"));
    EXPECT_EQ(t.GetRegValue(0, 2), CString("card.html"));
    EXPECT_EQ(t.GetZoom(3), 14);
    EXPECT_EQ(t.GetShowTagColumn(1), 2);
    EXPECT_EQ(t.GetTagInsertedRecords(0), 1);
    ASSERT_EQ(t.GetMRUDocFormPrint(1).GetCount(), 1);
    EXPECT_EQ(t.GetMRUDocFormPrint(1).GetAt(0), CString("Pedigree"));
    EXPECT_EQ(t.GetIndexPosition(1, "byname"), 42);
    EXPECT_EQ(t.GetIndexPosition(1, "other"), ENTRY_NONE);
    // The fallback passed here differs from the stored 7, so a lost value cannot pass for a loaded
    // one.
    EXPECT_EQ(t.GetRegInt(0, "Columns", -1), 7);
    EXPECT_EQ(t.GetRegBool3(1, "Wrap", 0), 2);
    EXPECT_EQ(t.GetTransferFieldData(15), CString("a,b"));
    EXPECT_EQ(t.GetTransferFieldData(16), CString());
    EXPECT_EQ(t.GetDocViewOption(1, "AncHighlight", 9), 3u);
    EXPECT_EQ(t.m_dwAllowTagDisplayInForms, 0u);

    // A database never opened before has empty lists and shows tags in forms.
    CRegDocSettings u;
    // Loading succeeds even though nothing was ever saved under this name.
    ASSERT_TRUE(u.LoadOrSave("/data/new.pdb", TRUE));
    EXPECT_EQ(u.m_dwAllowTagDisplayInForms, 1u);
    EXPECT_EQ(u.GetIndexPosition(0, "byname"), ENTRY_NONE);
}

TEST_F(RegDocSettingsTest, ShorterNumberedListsDoNotComeBack)
{
    CRegDocSettings s;
    for (int r = 0; r < 3; ++r)
        s.GetMRUTextFormPrint(r).Add("Label");
    ASSERT_TRUE(s.LoadOrSave("/d/a.pdb", FALSE));
    s.m_mruTextFormPrint.resize(1);
    // The second save has to remove the two lists that are gone; if their values stayed in the
    // store, the load below would find three again.
    ASSERT_TRUE(s.LoadOrSave("/d/a.pdb", FALSE));
    CRegDocSettings t;
    ASSERT_TRUE(t.LoadOrSave("/d/a.pdb", TRUE));
    EXPECT_EQ(t.m_mruTextFormPrint.size(), 1u);

    // A gap in the numbers ends the list.
    CRegKeyHolder key;
    ASSERT_TRUE(key.Create(CRegDocSettings::GetKeyPath("/d/a.pdb")));
    // Only list 0 is stored at this point, so number 2 stands after a missing 1 and must not be
    // reached. Loading into the already filled t also shows that a load replaces its lists instead
    // of adding to them.
    key.WriteString("MRUTextFormPrint_2", s.m_mruTextFormPrint[0].SaveToString());
    ASSERT_TRUE(t.LoadOrSave("/d/a.pdb", TRUE));
    EXPECT_EQ(t.m_mruTextFormPrint.size(), 1u);
}

TEST_F(RegDocSettingsTest, OldAndMalformedValues)
{
    CRegKeyHolder key;
    ASSERT_TRUE(key.Create(CRegDocSettings::GetKeyPath("/d/old.pdb")));
    // No "Schema": zoom codes of the old numbering.
    CUIntArray zooms;
    for (UINT z : {2u, 11u, 13u, 0u})
        zooms.Add(z);
    // Without a schema value the load converts these codes: 2, 11 and 13 become 5, 18 and 20,
    // while 0 stays 0.
    key.WriteString("Zooms", PackUIntArray(zooms));
    CStringArray odd;
    odd.Add("0_byname");
    odd.Add("4");
    // Names and positions alternate, so this third item has no position. The odd count makes the
    // load discard the complete pair before it too: "byname" gives ENTRY_NONE below.
    odd.Add("1_x");
    key.WriteString("IndexPositions", PackStringArray(odd));
    CStringArray misc;
    misc.Add("0_Columns");
    // Text that is no number makes GetRegInt return its fallback, yet GetRegString still returns
    // it.
    misc.Add("many");
    key.WriteString("MiscSettings", PackStringArray(misc));
    key.WriteString("Indexes", "not a packed list\x01");

    CRegDocSettings s;
    // Malformed values do not fail the load; each one is handled by itself, and the zoom codes
    // still arrive.
    ASSERT_TRUE(s.LoadOrSave("/d/old.pdb", TRUE));
    EXPECT_EQ(s.GetZoom(0), 5);
    EXPECT_EQ(s.GetZoom(1), 18);
    EXPECT_EQ(s.GetZoom(2), 20);
    EXPECT_EQ(s.GetZoom(3), 0);
    EXPECT_EQ(s.GetZoom(4), CRegDocSettings::ZOOM_NONE);  // nothing stored for it
    // A later register's choice gives the registers before it the whole page.
    s.SetZoom(6, 16);
    // Only the registers without an entry, 4 and 5, are filled in; the stored 0 of register 3
    // stays.
    EXPECT_EQ(s.GetZoom(3), 0);
    EXPECT_EQ(s.GetZoom(4), CRegDocSettings::ZOOM_WHOLE_PAGE);
    EXPECT_EQ(s.GetZoom(5), CRegDocSettings::ZOOM_WHOLE_PAGE);
    EXPECT_EQ(s.GetZoom(6), 16);
    EXPECT_EQ(s.GetIndexPosition(0, "byname"), ENTRY_NONE);
    EXPECT_EQ(s.GetRegInt(0, "Columns", -3), -3);
    EXPECT_EQ(s.GetRegString(0, "Columns", "d"), CString("many"));
    EXPECT_EQ(s.GetIndexName(0), CString());
}

TEST_F(RegDocSettingsTest, ViewOptionsReplaceOrAppend)
{
    CRegDocSettings s;
    s.SetDocViewOption(0, "AncHighlight", 0);
    s.SetDocViewOption(0, "Zoom", 3);
    // Setting a name again rewrites its entry in place, so "AncHighlight" stays ahead of "Zoom"
    // and the list holds two entries, not three.
    s.SetDocViewOption(0, "AncHighlight", 1);
    CStringArray entries;
    ASSERT_TRUE(UnpackStringArray(s.m_docViewOptions[0], entries));
    ASSERT_EQ(entries.GetSize(), 2);
    EXPECT_EQ(entries[0], CString("AncHighlight.1"));
    EXPECT_EQ(entries[1], CString("Zoom.3"));
    // Option names are matched with their letter case, so this spelling finds nothing and the
    // fallback 7 comes back instead of 1.
    EXPECT_EQ(s.GetDocViewOption(0, "anchighlight", 7), 7u);
    EXPECT_EQ(s.GetDocViewOption(5, "Zoom", 7), 7u);
}
}  // namespace
