// "Export Web Database" driven as a user drives it: the defaults of a first use, the options that
// switch other controls on and off, a line template that must be given, and the file set written.
#include "platform/base/FileFault.h"
#include "platform/base/MessageBox.h"

#include "resources/exchange/ids/WebDatabaseDialogs.h"

#include "exchange/window/WebDatabaseDlg.h"

#include "tests/records/animal/AnimalTestDoc.h"
#include "tests/support/CancellingProgress.h"
#include "tests/ui/DialogScript.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/stat.h>

TEST(WebDatabaseDlgTest, DefaultsEnableRulesARequiredLineTemplateAndTheFilesWritten)
{
    CAnimalTestDoc doc;
    const std::vector<int> e = AddAnimals(doc, {{"Sire", sex_male}, {"Dam", sex_female}, {"Unsexed"}});
    const std::string dbw = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/web.dbw";
    CString stored;
    CMessageBoxScript boxes{IDOK, IDOK};
    CScripted<CExportVelquaDlg> dlg(nullptr, doc.Animals().FindIndex("s-a-all-byname"), e[0], stored);
    dlg.script = [&](CScripted<CExportVelquaDlg>& d) {
        auto enabled = [&](int id) { return d.GetDlgItem(id)->IsWindowEnabled(); };
        // A first use: breedings and keywords on, Linux, URLs from picture 1, the default templates.
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_VELQUA_BREEDINGS), BST_CHECKED);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_VELQUA_LINUX), BST_CHECKED);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_VELQUA_URL_PICTURE), BST_CHECKED);
        EXPECT_EQ(d.ItemText(IDC_VELQUA_PICTURE), "1");
        EXPECT_EQ(d.ItemText(IDC_VELQUA_NAME), "<Name>");
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_VELQUA_DIACRITICS_KEYWORDS), BST_CHECKED);
        EXPECT_FALSE(enabled(IDC_VELQUA_URL_PREFIX));
        EXPECT_FALSE(enabled(IDC_VELQUA_OTHER_URL));
        d.ClickItem(IDC_VELQUA_BREEDINGS);
        EXPECT_FALSE(enabled(IDC_VELQUA_MISSING_PARENTS));
        d.ClickItem(IDC_VELQUA_BREEDINGS);
        d.ClickItem(IDC_VELQUA_URL_OTHER);
        EXPECT_TRUE(enabled(IDC_VELQUA_OTHER_URL));
        EXPECT_FALSE(enabled(IDC_VELQUA_PICTURE));
        d.ClickItem(IDC_VELQUA_URL_NONE);
        // Text expansion: the field templates go off and the line template must be given.
        d.ClickItem(IDC_VELQUA_USE_LINE_TEMPLATE);
        EXPECT_FALSE(enabled(IDC_VELQUA_NAME));
        EXPECT_TRUE(enabled(IDC_VELQUA_LINE_TEMPLATE));
        TypeInto(d, IDC_VELQUA_FILE_NAME, dbw.c_str());
        TypeInto(d, IDC_VELQUA_LINE_TEMPLATE, "");
        d.ClickItem(IDOK);
        EXPECT_TRUE(d.GetSafeHwnd() && (d.m_nFlags & CWnd::WF_CONTINUEMODAL)) << "closed without a line template";
        d.ClickItem(IDC_VELQUA_USE_LINE_TEMPLATE);
        d.ClickItem(IDC_VELQUA_WINDOWS);
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK) << dlg.m_strLastReport.GetString();
    std::ifstream in(dbw, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "0|Dam| COI: 0%|-1|-1|||||F|||\r\n1|Sire| COI: 0%|-1|-1|||||M|||\r\n");
    std::ifstream keywords(dbw.substr(0, dbw.size() - 4) + ".kxw");
    EXPECT_TRUE(keywords.good());
    // The unsexed animal was left out, and the user was told; the settings stay with the database.
    ASSERT_FALSE(boxes.GetAsked().empty());
    EXPECT_NE(boxes.GetAsked().back().text.Find("1 record(s) ignored because the sex was not set."), -1);
    CExportVelquaSettings kept;
    kept.FromString(stored);
    EXPECT_FALSE(kept.m_bLinux);
    EXPECT_EQ(kept.m_nUrlMode, 0);
    EXPECT_EQ(kept.m_strDbwFileName, CString(dbw.c_str()));
}

// An animal whose pedigree loops has no coefficient to give: the files are written without one
// and the user is told which animal and why.
TEST(WebDatabaseDlgTest, TheUserIsToldWhichCoefficientsCannotBeComputed)
{
    CAnimalTestDoc doc;
    const std::vector<int> e = AddAnimals(doc, {{"Gran", sex_female}, {"Sire", sex_male, ENTRY_NONE, -1}});
    EditAnimal(doc, e[0], [&](CEnt& a) { a.SetRefFieldVal(a_refanimal_father, e[1]); });
    const std::string dbw = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/loop.dbw";
    CString stored;
    CMessageBoxScript boxes{IDOK, IDOK};
    CScripted<CExportVelquaDlg> dlg(nullptr, doc.Animals().FindIndex("s-a-all-byname"), e[0], stored);
    dlg.script = [&](CScripted<CExportVelquaDlg>& d) {
        TypeInto(d, IDC_VELQUA_FILE_NAME, dbw.c_str());
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK) << dlg.m_strLastReport.GetString();
    std::ifstream in(dbw, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "0|Gran| COI: |1|-1|||||F|||\n1|Sire| COI: |-1|0|||||M|||\n");
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    const CString told = boxes.GetAsked()[0].text;
    EXPECT_NE(told.Find("'Gran': the inbreeding coefficient cannot be computed (Circularity detected"), -1) << told;
    EXPECT_NE(told.Find("'Sire': the inbreeding coefficient cannot be computed"), -1) << told;
}

TEST(WebDatabaseDlgTest, CancelInTheProgressWindowLeavesNoFile)
{
    CAnimalTestDoc doc;
    std::vector<SAnimal> herd;
    for (int i = 0; i < 120; ++i)
        herd.push_back({"Cavy", i % 2 ? sex_male : sex_female});
    const std::vector<int> e = AddAnimals(doc, herd);
    const std::string dbw = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/cancelled.dbw";
    std::remove(dbw.c_str());
    const ProgressDisplayFactory previous =
        SetProgressDisplayFactory([] { return std::make_unique<CCancellingProgress>(1); });
    CString stored;
    CScripted<CExportVelquaDlg> dlg(nullptr, doc.Animals().FindIndex("s-a-all-byname"), e[0], stored);
    dlg.script = [&](CScripted<CExportVelquaDlg>& d) {
        TypeInto(d, IDC_VELQUA_FILE_NAME, dbw.c_str());
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    SetProgressDisplayFactory(previous);
    EXPECT_FALSE(std::ifstream(dbw).good());
    EXPECT_FALSE(stored.IsEmpty());  // the settings were kept all the same
}

// A disk that fails while the new files take the old ones' names: the old files are put back,
// and the user is told so, with the failure, in place of "Nothing was kept."
TEST(WebDatabaseDlgTest, AFailedReplacementTellsTheUserThatTheFolderHoldsTheEarlierFiles)
{
    CAnimalTestDoc doc;
    const std::vector<int> e = AddAnimals(doc, {{"Sire", sex_male}, {"Dam", sex_female}});
    const std::string folder = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/failing-web";
    mkdir(folder.c_str(), 0700);
    const char* names[] = {"herd.dbw", "herd.ixw", "herd.brw", "herd.bxw", "herd.kxw"};
    for (const char* name : names)
        std::ofstream(folder + "/" + name, std::ios::binary) << "earlier";
    CString stored;
    CMessageBoxScript boxes{IDYES, IDOK};  // the earlier files are replaced
    CScripted<CExportVelquaDlg> dlg(nullptr, doc.Animals().FindIndex("s-a-all-byname"), e[0], stored);
    dlg.script = [&](CScripted<CExportVelquaDlg>& d) {
        TypeInto(d, IDC_VELQUA_FILE_NAME, (folder + "/herd.dbw").c_str());
        d.ClickItem(IDOK);
    };
    // The index's new file cannot take its name.
    const FileFaultHook previous = SetFileFaultHook([](EFileOp op, LPCTSTR path) {
        return op == EFileOp::rename && std::strstr(path, "/.herd.ixw.pv-unsaved~") ? EIO : 0;
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    SetFileFaultHook(previous);
    for (const char* name : names) {
        std::ifstream in(folder + "/" + name, std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "earlier")
            << name;
    }
    ASSERT_EQ(boxes.GetAsked().size(), 2u);
    const CString told = boxes.GetAsked()[1].text;
    EXPECT_NE(told.Find(("herd.ixw\". (" + std::string(std::strerror(EIO)) + ")").c_str()), -1) << told;
    EXPECT_NE(told.Find(("The files in " + folder + " are as they were before the export.").c_str()), -1) << told;
    EXPECT_EQ(told.Find("Nothing was kept"), -1) << told;
}
