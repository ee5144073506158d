// Saving a database on a failing disk: each write, fsync and rename of a save fails in turn,
// and every time the old file is left byte for byte or the new one is complete (the save rules
// of database/FileFormat.h).
#include "platform/base/Archive.h"
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"

#include "resources/Resources.h"

#include "database/RegIndex.h"

#include "tests/registers/RegTestDoc.h"
#include "tests/support/FailingDisk.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {
// The bytes a save of the document writes, made without the save path.
std::vector<BYTE> FileImage(CTestRegDoc& doc, const CString& path)
{
    {
        CFile f(path, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&f, CArchive::store);
        doc.SerializeFile(ar);
        ar.Close();
    }
    return ReadFileBytes(path);
}

const char* NameOf(EFileOp op)
{
    return op == EFileOp::write ? "write" : op == EFileOp::fsync ? "fsync" : "rename";
}

// How the message of a save begins after "Error saving <path>. ": the step that failed, with
// the new file beside the database, or the database's name the new file was to take.
CString StepOf(EFileOp op, const CString& path)
{
    const CString temp = GetPathFolder(path) + "/." + GetPathName(path) + ".pv-unsaved~";
    return op == EFileOp::write   ? "Failed to write to file " + temp
           : op == EFileOp::fsync ? "Failed to write file " + temp
                                  : "Failed to rename the new file to " + path;
}

TEST(SaveFaultTest, EveryFailingWriteFsyncOrRenameLeavesTheOldFileOrTheNewOne)
{
    PedivarRegisterResources();
    const CString folder = TempFolder("faults");
    const CString path = folder + "/cavies.pdb";

    // The old file: a few hundred records, so that the save takes several writes.
    CTestRegDoc doc;
    for (int i = 0; i < 300; ++i)
        AddTestRecord(doc.Reg(0), i, i > 0 && i % 4 == 0 ? 1 : ENTRY_NONE);
    for (int i = 0; i < 20; ++i)
        AddTestRecord(doc.Reg(1), 500 + i);
    ASSERT_TRUE(doc.OnSaveDocument(path));
    const std::vector<BYTE> oldFile = ReadFileBytes(path);

    // Changes since: new records, an index, a changed name.
    for (int i = 300; i < 340; ++i)
        AddTestRecord(doc.Reg(0), i);
    auto* pIndex = new CRegIndex(&doc.Reg(0));
    pIndex->m_strName = "all";
    for (int n = 0; n < 340; ++n)
        pIndex->m_entries.Add(n);
    doc.Reg(0).AddIndex(pIndex);
    doc.SetNamedString("Owner", "R. Breeder");
    ASSERT_TRUE(doc.IsModified());
    const std::vector<BYTE> newFile = FileImage(doc, TempFolder("reference") + "/cavies.pdb");
    ASSERT_NE(newFile, oldFile);

    int failed[3] = {};
    for (int k = 1;; ++k) {
        ASSERT_LT(k, 1000) << "the save never succeeded";
        CMessageBoxScript script({IDOK});
        CFailingDisk disk(folder, k);
        const BOOL saved = doc.OnSaveDocument(path);
        // No temporary file is left behind, whatever failed (save rule 2).
        EXPECT_EQ(FilesIn(folder), std::vector<CString>{"cavies.pdb"}) << "k = " << k;
        if (saved) {
            // The new file is complete (save rules 3 and 4); a failed sync of the folder after
            // the rename is the only fault a save lets pass (save rule 5).
            EXPECT_EQ(ReadFileBytes(path), newFile) << "k = " << k;
            EXPECT_TRUE(script.GetAsked().empty());
            EXPECT_FALSE(doc.IsModified());
            if (disk.Fired()) {
                EXPECT_EQ(disk.FailedOp(), EFileOp::fsync);
                EXPECT_EQ(disk.FailedPath(), folder);
            }
            break;
        }
        // A save fails only where the disk failed, and then leaves the old file as it was
        // (save rules 1 and 2), says why once and keeps the changes to be saved (save rule 6).
        ASSERT_TRUE(disk.Fired()) << "k = " << k;
        const char* op = NameOf(disk.FailedOp());
        ++failed[static_cast<int>(disk.FailedOp())];
        EXPECT_EQ(ReadFileBytes(path), oldFile) << "failed " << op << ", k = " << k;
        EXPECT_TRUE(doc.IsModified()) << op;
        ASSERT_EQ(script.GetAsked().size(), 1u) << op;
        const CString& text = script.GetAsked()[0].text;
        EXPECT_EQ(text.Find("Error saving " + path + ". " + StepOf(disk.FailedOp(), path)), 0) << text;
        const CString reason = CString(" (") + std::strerror(CFailingDisk::ErrorFor(disk.FailedOp())) + ")";
        EXPECT_EQ(text.Right(reason.GetLength()), reason) << text;
    }
    // Every kind of call failed on the way: the writes of the archive, the sync of the new file
    // and its rename.
    EXPECT_GE(failed[static_cast<int>(EFileOp::write)], 3);
    EXPECT_EQ(failed[static_cast<int>(EFileOp::fsync)], 1);
    EXPECT_EQ(failed[static_cast<int>(EFileOp::rename)], 1);

    CTestRegDoc back;
    ASSERT_TRUE(back.OnOpenDocument(path));
    EXPECT_EQ(back.Reg(0).GetEntCount(), 340);
    EXPECT_EQ(back.Reg(0).GetIndexCount(), 1);
    EXPECT_EQ(back.GetNamedString("Owner"), CString("R. Breeder"));
}
}  // namespace
