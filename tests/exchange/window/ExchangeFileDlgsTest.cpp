// "Export To Lineovo" and "Import From Lineovo" driven as a user drives them: the animals to a
// file without their contacts, the file back into another database with the contacts table
// switched off in the options, and the settings there again when the dialogs open anew.
#include "platform/base/MessageBox.h"

#include "resources/exchange/ids/ExchangeFileDialogs.h"

#include "database/FieldIds.h"

#include "exchange/window/ExchangeFileDlgs.h"
#include "exchange/window/ImportLegalWarning.h"

#include "tests/records/contact/ContactTestDoc.h"
#include "tests/ui/DialogScript.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

std::string TempPath(const char* name)
{
    return std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/" + name;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// A name with a control character, which XML cannot carry: the file is written without it and
// the user is told which record lost what.
TEST(ExchangeFileDlgsTest, AnExportThatLeftOutControlCharactersSaysWhichRecords)
{
    CContactTestDoc source;
    const std::vector<int> e = AddAnimals(source, {{"Ace\x01"}, {"Bea"}});
    const std::string path = TempPath("controls.xml");
    std::remove(path.c_str());
    CString stored;
    CMessageBoxScript boxes;
    CScripted<CExportOPSXDlg> exportDlg(nullptr, source.Animals().FindIndex("s-a-all-byname"), e[0], stored);
    exportDlg.script = [&](CScripted<CExportOPSXDlg>& d) {
        TypeInto(d, IDC_OPSX_EXPORT_FILE_NAME, path.c_str());
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(exportDlg.DoModal(), IDOK);
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_NE(boxes.GetAsked()[0].text.Find("'Ace': 1 control character left out, which XML cannot hold, from Name"),
              -1)
        << boxes.GetAsked()[0].text.GetString();
    EXPECT_NE(ReadFile(path).find("<f fid='500'>Ace</f>"), std::string::npos);
}

// In the program's own words (a boar is "B"), the sexes come back as they were.
TEST(ExchangeFileDlgsTest, AnimalsExportedWithoutContactsImportIntoAnotherDatabaseWithTheOptionsKept)
{
    SetImportLegalWarningShown(TRUE);  // the rights reminder has its own test
    CContactTestDoc source;
    const int breeder = AddContact(source, {"Mr", "Tom", "Hill"});
    const std::vector<int> e =
        AddAnimals(source, {{"Ace", breeder, ENTRY_NONE, sex_male}, {"Bea", ENTRY_NONE, ENTRY_NONE, sex_female}});
    const std::string path = TempPath("herd.xml");
    std::remove(path.c_str());

    CString stored;
    CScripted<CExportOPSXDlg> exportDlg(nullptr, source.Animals().FindIndex("s-a-all-byname"), e[0], stored);
    exportDlg.script = [&](CScripted<CExportOPSXDlg>& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_OPSX_EXPORT_CONTACTS), BST_CHECKED);  // the default
        TypeInto(d, IDC_OPSX_EXPORT_FILE_NAME, path.c_str());
        d.ClickItem(IDC_OPSX_EXPORT_CONTACTS);
        TypeInto(d, IDC_OPSX_EXPORT_DESCRIPTION, "Spring <show>");
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(exportDlg.DoModal(), IDOK);
    EXPECT_TRUE(exportDlg.m_strLastReport.Find("Error") < 0) << exportDlg.m_strLastReport.GetString();
    const std::string file = ReadFile(path);
    EXPECT_NE(file.find("description='Spring &#060;show&#062;'"), std::string::npos);
    EXPECT_EQ(file.find("tid='2'"), std::string::npos);
    EXPECT_NE(file.find("<f fid='633'>Hill</f>"), std::string::npos);  // the breeder by name

    // Opened again, the dialog shows what was chosen.
    CScripted<CExportOPSXDlg> again(nullptr, source.Animals().FindIndex("s-a-all-byname"), e[0], stored);
    again.script = [&](CScripted<CExportOPSXDlg>& d) {
        EXPECT_EQ(d.ItemText(IDC_OPSX_EXPORT_FILE_NAME), CString(path.c_str()));
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_OPSX_EXPORT_CONTACTS), BST_UNCHECKED);
        d.ClickItem(IDCANCEL);
    };
    EXPECT_EQ(again.DoModal(), IDCANCEL);

    CContactTestDoc target;
    CString importStored;
    CDialogSteps steps;
    steps.Add([](CMyDialog& options) {
        EXPECT_EQ(options.IsDlgButtonChecked(IDC_OPSX_OPTIONS_CONTACTS), BST_CHECKED);
        AfxSimulateClick(::GetDlgItem(options.m_hWnd, IDC_OPSX_OPTIONS_CONTACTS));
        AfxSimulateClick(::GetDlgItem(options.m_hWnd, IDC_OPSX_OPTIONS_TAG_INSERTED));
        AfxSimulateClick(::GetDlgItem(options.m_hWnd, IDOK));
    });
    CScripted<CImportOPSXDlg> importDlg(target, importStored, nullptr);
    importDlg.script = [&](CScripted<CImportOPSXDlg>& d) {
        TypeInto(d, IDC_OPSX_IMPORT_FILE_NAME, path.c_str());
        d.ClickItem(IDC_OPSX_IMPORT_OPTIONS);
        d.ClickItem(IDC_OPSX_IMPORT_AUTOMATIC);
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(importDlg.DoModal(), IDOK) << importDlg.m_strLastReport.GetString();
    EXPECT_EQ(steps.GetDoneCount(), 1u);
    ASSERT_EQ(target.Animals().GetEntCount(), 2);
    for (const auto& [name, sex] : {std::pair{"Ace", sex_male}, std::pair{"Bea", sex_female}}) {
        const int n = FindNamedAnimal(target, name);
        ASSERT_NE(n, ENTRY_NONE) << name;
        EXPECT_EQ(static_cast<CAnimalEnt*>(target.Animals().GetEnt(n))->GetSex(), sex) << name;
    }
    // The breeder comes from the animal's name group, the contacts table being off.
    ASSERT_EQ(target.Contacts().GetEntCount(), 1);
    CImportOPSXSettings kept;
    kept.FromString(importStored);
    EXPECT_FALSE(kept.m_bImportContacts);
    EXPECT_TRUE(kept.m_bTagInserted);
    EXPECT_EQ(kept.m_strFileName, CString(path.c_str()));
}

TEST(ExchangeFileDlgsTest, AFileThatIsNotAnExchangeFileIsReportedAndChangesNothing)
{
    SetImportLegalWarningShown(TRUE);  // the rights reminder has its own test
    const std::string path = TempPath("broken.xml");
    std::ofstream(path, std::ios::binary) << "<?xml version='1.0'?>\n<opsg version='2'><data><t tid='1'>\n<record>";
    CContactTestDoc doc;
    CString stored;
    CMessageBoxScript boxes{IDOK};
    CScripted<CImportOPSXDlg> dlg(doc, stored, nullptr);
    dlg.script = [&](CScripted<CImportOPSXDlg>& d) {
        TypeInto(d, IDC_OPSX_IMPORT_FILE_NAME, path.c_str());
        d.ClickItem(IDOK);
        EXPECT_EQ(d.ItemText(IDCANCEL), "&Close");
        d.ClickItem(IDCANCEL);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(doc.Animals().GetEntCount(), 0);
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_NE(boxes.GetAsked()[0].text.Find("broken.xml, line 3: Error: XML parse error near line 3"), -1)
        << boxes.GetAsked()[0].text.GetString();
}
