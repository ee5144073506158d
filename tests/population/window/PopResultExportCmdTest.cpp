// "Export..." of a result dialog driven as a user would: the save dialog, the messages, the
// file and the remembered path.
#include "platform/base/MessageBox.h"
#include "platform/window/DialogDriver.h"

#include "population/PopDisplayStrings.h"
#include "population/PopResultExport.h"
#include "population/window/PopResultExportCmd.h"

#include "tests/population/PopTestRecords.h"
#include "tests/support/FailingDisk.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>

namespace {

// Fixed table with known output. Column 0 holds names and column 1 holds "3.25" in both rows; row
// 1's name contains a comma and quotes, so a CSV writer has to quote the field and double the
// inner quotes.
class CTwoRows : public CPopExportTable {
public:
    int GetRowCount() const override { return 2; }
    int GetColumnCount() const override { return 2; }
    bool HasHeadings() const override { return true; }
    CString GetHeadingText(int c) const override { return c ? "F" : "Name"; }
    CString GetCellText(int r, int c) const override { return c ? "3.25" : (r ? "Ash, \"Red\"" : "Birch"); }
};

// Binary mode keeps the "\r\n" line ends as written on every platform, so the comparison sees the
// exact bytes. A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// While it lives, answers each file save dialog with the typed path and OK. The hook captures
// this, so the object must stay where it was built until the destructor puts the previous hook
// back.
struct CExportRun {
    std::vector<CString> titles;
    CString startName;
    explicit CExportRun(const std::string& typed)
    {
        m_before = AfxSetDialogDriverHook([this, typed](CDialogDriver& d) {
            // Dialogs of another kind are neither recorded nor answered here.
            if (d.GetKind() != CDialogDriver::FileSave)
                return;
            titles.push_back(d.GetTitle());
            // Read before SetFileName replaces it; this is the name the dialog opened with.
            startName = d.GetFileName();
            d.SetFileName(typed.c_str());
            d.Click(IDOK);
        });
    }
    ~CExportRun() { AfxSetDialogDriverHook(m_before); }
    AfxDialogDriverHook m_before;
};

}  // namespace

TEST(PopResultExportCmdTest, SavesRemembersAndRefuses)
{
    // PEDIVAR_TEST_ROOT must be set, since a std::string cannot be built from a null pointer.
    const std::string dir = std::string(getenv("PEDIVAR_TEST_ROOT")) + "/exports";
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/results.csv";
    CTwoRows table;
    CTestRecords records;
    {
        CExportRun run(path);
        CMessageBoxScript script({IDOK});
        EXPECT_TRUE(RunPopResultExport(nullptr, *records.pop, table, "Key Metrics", "PDD_I_KM_LIST_DLG"));
        ASSERT_EQ(1u, run.titles.size());
        EXPECT_EQ("Export Key Metrics", run.titles[0]);
        ASSERT_EQ(1u, script.GetAsked().size());
        EXPECT_EQ(CString("2 rows saved to '") + path.c_str() + "'.", script.GetAsked()[0].text);
    }
    EXPECT_EQ("\"Name\",\"F\"\r\n\"Birch\",\"3.25\"\r\n\"Ash, \"\"Red\"\"\",\"3.25\"\r\n", ReadAll(path));
    // The path is remembered under the key passed to the export plus "_ExportPath".
    EXPECT_EQ(CString(path.c_str()), GetPopDisplayString("PDD_I_KM_LIST_DLG_ExportPath"));

    // The next export starts at the remembered file; ".xls" is refused and changes nothing.
    {
        CExportRun run(dir + "/results.xls");
        CMessageBoxScript script({IDOK});
        EXPECT_FALSE(RunPopResultExport(nullptr, *records.pop, table, "Key Metrics", "PDD_I_KM_LIST_DLG"));
        // Only the file name is looked for, so the test does not depend on how the dialog spells
        // the folder.
        EXPECT_NE(-1, run.startName.Find("results.csv")) << run.startName;
        ASSERT_EQ(1u, script.GetAsked().size());
        EXPECT_NE(-1, script.GetAsked()[0].text.Find("You need to enter either a text or CSV file name."));
    }
    EXPECT_FALSE(std::filesystem::exists(dir + "/results.xls"));
    EXPECT_EQ(CString(path.c_str()), GetPopDisplayString("PDD_I_KM_LIST_DLG_ExportPath"));

    // A write that fails on the disk: a warning naming the file, no file, the path kept.
    {
        CExportRun run(dir + "/failed.txt");
        CMessageBoxScript script({IDOK});
        CFailingDisk disk(dir.c_str(), 1);
        EXPECT_FALSE(RunPopResultExport(nullptr, *records.pop, table, "Key Metrics", "PDD_I_KM_LIST_DLG"));
        EXPECT_TRUE(disk.Fired());
        ASSERT_EQ(1u, script.GetAsked().size());
        EXPECT_NE(-1, script.GetAsked()[0].text.Find("failed.txt")) << script.GetAsked()[0].text;
        EXPECT_FALSE(std::filesystem::exists(dir + "/failed.txt"));
        // Counts what is left in the folder: just results.csv from the first export, so the failed
        // write left no partial or temporary file under another name either. This needs a folder
        // that was empty when the test began.
        EXPECT_EQ(1u, static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir),
                                                        std::filesystem::directory_iterator())));
    }
    // Neither the refusal nor the failed write replaced the path stored by the one successful
    // export.
    EXPECT_EQ(CString(path.c_str()), GetPopDisplayString("PDD_I_KM_LIST_DLG_ExportPath"));
}
