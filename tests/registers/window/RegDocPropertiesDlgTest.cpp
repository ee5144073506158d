// The database properties: the record counts of each kind, the file size line only once the
// file was written, the bytes per record only above 999 records, and what the dialog shows.
#include "platform/base/Folders.h"

#include "resources/storage/ids/DatabaseDialogs.h"

#include "database/RegDocProperties.h"
#include "database/window/RegDocPropertiesDlg.h"

#include "tests/registers/window/RecordListFixture.h"
#include "tests/ui/DialogScript.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The process id in the name keeps two test runs at the same time from writing the same file. The
// caller removes the file itself.
CString TempPath(const char* name)
{
    // TMPDIR goes first; /tmp is used only when the variable is not set at all.
    const char* dir = std::getenv("TMPDIR");
    CString path;
    path.Format("%s/%s_%d.pdb", dir ? dir : "/tmp", name, int(getpid()));
    return path;
}

}  // namespace

TEST(RegDocProperties, SizeLineOnlyOnceWrittenAndPerRecordAbove999)
{
    CNamedRecordsDoc doc;
    doc.AddNames({"Tom"});
    EXPECT_EQ(FormatRegDocDetails(doc), " 1 Cavy\r\n");
    doc.AddNames({"Anna"});
    EXPECT_EQ(FormatRegDocDetails(doc), " 2 Cavies\r\n");

    const CString path = TempPath("props_small");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    ASSERT_GT(doc.GetLastFileSize(), 0u);
    CString details = FormatRegDocDetails(doc);
    EXPECT_EQ(details.Left(15), " File size was ");
    EXPECT_EQ(details.Find("bytes per record"), -1);
    // The tail is compared whole, so with two records nothing may stand after the size sentence
    // except the blank line and the count.
    EXPECT_EQ(details.Mid(details.Find(" when")), " when last written\r\n\r\n 2 Cavies\r\n");
    ::unlink(path);

    // The two records from above and these 998 make exactly 1,000, the first count above 999.
    for (int i = 0; i < 998; ++i)
        doc.AddNames({"Clover"});
    ASSERT_TRUE(doc.OnSaveDocument(path));
    details = FormatRegDocDetails(doc);
    CString perRecord;
    // The share is rounded up: a file of 123,001 bytes gives (123,001 + 999) / 1000 = 124.
    perRecord.Format(" (%llu bytes per record)", (doc.GetLastFileSize() + 999) / 1000);
    EXPECT_NE(details.Find(perRecord + "\r\n\r\n 1,000 Cavies\r\n"), -1) << LPCTSTR(details);
    ::unlink(path);
}

TEST(RegDocProperties, DialogShowsNameDetailsAndDataFolder)
{
    CNamedRecordsDoc doc;
    doc.AddNames({"Tom", "Anna", "Smith"});
    CScripted<CRegDocPropertiesDlg> dlg(&doc);
    dlg.m_strTitle = "Untitled";
    dlg.script = [&](CScripted<CRegDocPropertiesDlg>& d) {
        EXPECT_EQ(d.ItemText(IDC_REGDOC_PROPERTIES_NAME), "Untitled");
        // This document was never saved, so the details hold the count line alone.
        EXPECT_EQ(d.ItemText(IDC_REGDOC_PROPERTIES_DETAILS), " 3 Cavies\r\n");
        EXPECT_EQ(d.ItemText(IDC_REGDOC_PROPERTIES_DATA_FOLDER), GetDataFolder(FALSE));
        // The click ends DoModal, so it comes after the checks; its id is what DoModal returns
        // below.
        d.ClickItem(IDCANCEL);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}
