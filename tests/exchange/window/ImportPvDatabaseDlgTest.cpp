// "Import ~AppName~ Database" driven as a user drives it: a database file chosen, animals and
// contacts ticked, automatic mode, and the records there afterwards with the choices kept.
#include "resources/exchange/ids/OwnDatabaseDialogs.h"
#include "resources/registers/ids/TagDialogs.h"

#include "registers/RegTags.h"

#include "exchange/window/ImportLegalWarning.h"
#include "exchange/window/ImportPvDatabaseDlg.h"

#include "tests/records/contact/ContactTestDoc.h"
#include "tests/ui/DialogScript.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

TEST(ImportPvDatabaseDlgTest, AnimalsAndContactsOfAnotherDatabaseInAutomaticMode)
{
    SetImportLegalWarningShown(TRUE);  // the rights reminder has its own test
    const std::string path = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/other.vdb";
    {
        CContactTestDoc other;
        const int hill = AddContact(other, {"Mr", "Tom", "Hill"});
        AddAnimals(other, {{"Sire", hill}, {"Dam"}});
        ASSERT_TRUE(other.OnSaveDocument(path.c_str()));
    }
    CContactTestDoc doc;
    CString stored;
    CScripted<CImportPvDlg> dlg(
        doc, stored, [] { return std::make_unique<CContactTestDoc>(); }, nullptr);
    dlg.script = [&](CScripted<CImportPvDlg>& d) {
        // A first use: the animals only, record by record.
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_PV_IMPORT_ANIMALS), BST_CHECKED);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_PV_IMPORT_CONTACTS), BST_UNCHECKED);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_PV_IMPORT_MANUAL), BST_CHECKED);
        TypeInto(d, IDC_PV_IMPORT_FILE_NAME, path.c_str());
        d.ClickItem(IDC_PV_IMPORT_CONTACTS);
        d.ClickItem(IDC_PV_IMPORT_AUTOMATIC);
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK) << dlg.m_strLastReport.GetString();
    EXPECT_EQ(doc.Animals().GetEntCount(), 2);
    EXPECT_EQ(doc.Contacts().GetEntCount(), 1);
    CImportPvSettings kept;
    kept.FromString(stored);
    EXPECT_EQ(kept.m_dwRecordKinds, 3u);
    EXPECT_EQ(kept.m_strFileName, CString(path.c_str()));
}

// Options: only tagged records; the import then asks which tags, and brings those records.
TEST(ImportPvDatabaseDlgTest, TaggedRecordsOnlyThroughTheOptions)
{
    SetImportLegalWarningShown(TRUE);
    const std::string path = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/tagged.vdb";
    {
        CContactTestDoc other;
        const std::vector<int> e = AddAnimals(other, {{"Shown"}, {"Home"}});
        other.Animals().UpdateEntTagBits(e[0], 0x02, tagop_set, TRUE);
        ASSERT_TRUE(other.OnSaveDocument(path.c_str()));
    }
    CContactTestDoc doc;
    CString stored;
    CDialogSteps steps;
    steps.Add([](CMyDialog& options) {
        EXPECT_EQ(options.IsDlgButtonChecked(IDC_PV_OPTIONS_TAGGED_ONLY), BST_UNCHECKED);
        AfxSimulateClick(::GetDlgItem(options.m_hWnd, IDC_PV_OPTIONS_TAGGED_ONLY));
        AfxSimulateClick(::GetDlgItem(options.m_hWnd, IDOK));
    });
    steps.Add([](CMyDialog& tags) {  // which tags
        AfxSimulateClick(::GetDlgItem(tags.m_hWnd, IDC_REG_TAG_CHECK + 1));
        AfxSimulateClick(::GetDlgItem(tags.m_hWnd, IDOK));
    });
    CScripted<CImportPvDlg> dlg(
        doc, stored, [] { return std::make_unique<CContactTestDoc>(); }, nullptr);
    dlg.script = [&](CScripted<CImportPvDlg>& d) {
        TypeInto(d, IDC_PV_IMPORT_FILE_NAME, path.c_str());
        d.ClickItem(IDC_PV_IMPORT_OPTIONS);
        d.ClickItem(IDC_PV_IMPORT_AUTOMATIC);
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK) << dlg.m_strLastReport.GetString();
    EXPECT_EQ(steps.GetDoneCount(), 2u);
    ASSERT_EQ(doc.Animals().GetEntCount(), 1);
    EXPECT_EQ(doc.Animals().GetEnt(doc.Animals().m_allocMap.FindNextEnt(0))->GetTextFieldVal(a_str_name), "Shown");
    CImportPvSettings kept;
    kept.FromString(stored);
    EXPECT_TRUE(kept.m_bTaggedOnly);
    EXPECT_EQ(kept.m_strFileName, CString(path.c_str()));
}
