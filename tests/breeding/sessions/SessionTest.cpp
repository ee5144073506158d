// The session copy written when the desktop session ends, and its recovery at the next start.
#include "platform/base/File.h"
#include "platform/base/FileFault.h"
#include "platform/base/FileSystem.h"

#include "foundation/ProfileExchange.h"

#include "breeding/sessions/SessionRecovery.h"
#include "breeding/sessions/SessionSave.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/breeding/sessions/FileBytes.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Ends sessions with unsaved changes, runs the recovery and checks what is left on disk.
// CPvDocSessionSave writes a copy of the database and a -desc file beside it into the data folder;
// RecoverPreviousSession finds the pair there and asks its host what to do. Scripted hosts stand
// in for the desktop and the dialogs, recording what they are told and handing out queued answers.
// Copies are named by time, so the fixture fixes the clock. A copy is judged by opening it in a
// fresh document and counting its animals.
int AnimalsIn(const CString& path)
{
    CPvDoc doc;
    CPvTestHost host;
    doc.SetHost(&host);
    CMessageBoxScript script;
    EXPECT_TRUE(doc.OnOpenDocument(path)) << path.GetString();
    return doc.GetReg(breg_animals)->GetEntCount();
}

class CTestEndHost : public CSessionEndHost {
public:
    void SetShutdownBlockReason(LPCTSTR pszReason) override { m_reasons.push_back(pszReason); }
    void ClearShutdownBlockReason() override { ++m_nCleared; }
    BOOL IsSettingsChanged() override { return m_bSettingsChanged; }
    void SaveSettingsIfChanged() override
    {
        // Clearing the flag after counting makes a second call do nothing, and lets a later
        // QueryEndSession find no unsaved settings.
        if (m_bSettingsChanged)
            ++m_nSettingsSaved;
        m_bSettingsChanged = FALSE;
    }
    std::vector<CString> m_reasons;
    int m_nCleared = 0;
    BOOL m_bSettingsChanged = FALSE;
    int m_nSettingsSaved = 0;
};

// Answers the recovery question from a queue. When the queue is empty the host reports that all
// dialogs are closing and returns -1; without that, a recovery that asks again after a Cancel or a
// failure would not return. m_bClosing then stays TRUE, so a test that uses the host twice has to
// reset it.
class CTestRecoveryHost : public CSessionRecoveryHost {
public:
    int AskRestoreSession(BOOL bDatabaseExists, const CString& note) override
    {
        m_asked.push_back({bDatabaseExists, note});
        if (m_choices.empty()) {
            m_bClosing = TRUE;  // as the desktop ending the session would
            return -1;
        }
        const int c = m_choices.front();
        m_choices.pop_front();
        return c;
    }
    BOOL ChooseSavePath(CString& path) override
    {
        path = m_savePath;
        return !path.IsEmpty();
    }
    BOOL IsClosingAllDialogs() override { return m_bClosing; }

    // The index counts the options shown. When there is no database to restore over, one option is
    // missing and the tests pass the constant minus one.
    std::deque<int> m_choices;  // option indexes as the dialog returns them
    std::vector<std::pair<BOOL, CString>> m_asked;
    CString m_savePath;
    BOOL m_bClosing = FALSE;
};

class SessionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PedivarRegisterResources(); }
    void SetUp() override
    {
        m_data = TempFolder((CString(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-data"));
        m_docs = TempFolder((CString(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-docs"));
        s_now = 1'750'000'000;
        // The lambda captures nothing and so reads the static s_now. With the time standing still,
        // a test can work out the name of a copy beforehand, and two saves fall within the same
        // second.
        CPvDocSessionSave::s_pfnNow = [] { return s_now; };
    }
    void TearDown() override { CPvDocSessionSave::s_pfnNow = nullptr; }

    // A database saved with two animals, then changed by a third that is not saved.
    CString MakeChangedDatabase(CPvDoc& doc, CPvTestHost& host)
    {
        MakeEmptyDatabase(doc, host);
        AddTestAnimal(doc, "Oakridge Bramble", 1);
        AddTestAnimal(doc, "Oakridge Clover", 0);
        const CString path = m_docs + "/herd.vdb";
        CMessageBoxScript script;
        EXPECT_TRUE(doc.OnSaveDocument(path));
        AddTestAnimal(doc, "Oakridge Pippin", 2);
        EXPECT_TRUE(doc.IsModified());
        return path;
    }
    // A changed database whose session ended: its copy is in the data folder; the database's path.
    CString EndSessionWithChanges()
    {
        CPvDoc doc;
        CPvTestHost host;
        const CString path = MakeChangedDatabase(doc, host);
        CTestEndHost end;
        CPvDocSessionSave(doc, end, m_data).SaveSession(TRUE);
        return path;
    }
    // Writes the copies as well as their -desc files. Such a copy is plain text, enough where it
    // is listed, copied or deleted but not opened.
    CString WriteDescriptor(LPCTSTR name, LPCTSTR text)
    {
        const CString path = m_data + "/" + name;
        CFile f(path, CFile::modeCreate | CFile::modeWrite);
        f.Write(text, UINT(strlen(text)));
        return path;
    }

    static inline LONGLONG s_now = 0;
    CString m_data, m_docs;
};

TEST_F(SessionTest, TheSessionCopyHoldsEveryChangeAndLeavesTheDatabaseAlone)
{
    CPvDoc doc;
    CPvTestHost host;
    const CString path = MakeChangedDatabase(doc, host);
    const std::string before = ReadBytes(path);
    CTestEndHost end;
    CPvDocSessionSave save(doc, end, m_data);
    EXPECT_FALSE(save.QueryEndSession());
    const CString copy = save.SaveSession(TRUE);
    ASSERT_FALSE(copy.IsEmpty());
    EXPECT_EQ(GetPathName(copy), CPvDocSessionSave::MakeSessionFileName(s_now, 1));
    EXPECT_EQ(GetPathName(copy).Find("savedsession-"), 0);
    // The reason of the question stays while the copy is written, and goes at the end.
    EXPECT_EQ(end.m_reasons, (std::vector<CString>{"The database and/or settings need to be saved."}));
    EXPECT_EQ(end.m_nCleared, 1);
    EXPECT_FALSE(save.IsShutdownBlockReasonSet());
    // The copy must not act as Save or Save As: the file keeps its bytes, and the document keeps
    // its path and its modified flag.
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), path);
    // The descriptor is compared whole: three lines in this order, each ended by CR LF. The path
    // is what later lets the recovery put the copy back.
    EXPECT_EQ(ReadBytes(copy + "-desc"), "path=" + std::string(path.GetString()) + "\r\nrecords=3\r\nchanges=3\r\n");
    EXPECT_EQ(AnimalsIn(copy), 3);

    // Within the same second the next copy takes the next number.
    end.m_reasons.clear();
    const CString second = save.SaveSession(TRUE);
    EXPECT_EQ(GetPathName(second), CPvDocSessionSave::MakeSessionFileName(s_now, 2));
    // The first save cleared the earlier reason and no question came before this one, so
    // SaveSession sets its own. During the first save the reason of QueryEndSession was still
    // there and no second one was added.
    EXPECT_EQ(end.m_reasons, (std::vector<CString>{"The database is being saved."}));
    EXPECT_EQ(AnimalsIn(copy), 3);  // the first is not written over
}

TEST_F(SessionTest, NothingIsCopiedUnlessTheSessionEndsWithChanges)
{
    CPvDoc doc;
    CPvTestHost host;
    MakeEmptyDatabase(doc, host);
    doc.SetModifiedFlag(FALSE);
    CTestEndHost end;
    end.m_bSettingsChanged = TRUE;
    CPvDocSessionSave save(doc, end, m_data);
    EXPECT_FALSE(save.QueryEndSession());            // the settings are unsaved
    EXPECT_TRUE(save.SaveSession(FALSE).IsEmpty());  // the user cancelled the log-out
    // A cancelled log-out still has to take the reason back, since the session goes on; the
    // settings stay unsaved.
    EXPECT_EQ(end.m_nCleared, 1);
    EXPECT_EQ(end.m_nSettingsSaved, 0);
    EXPECT_TRUE(save.SaveSession(TRUE).IsEmpty());
    EXPECT_EQ(end.m_nSettingsSaved, 1);
    EXPECT_TRUE(save.QueryEndSession());
    CStringArray found;
    FindSessionCopies(m_data, found);
    EXPECT_EQ(found.GetSize(), 0);
}

TEST_F(SessionTest, ANewDatabaseAndAnOpenBatch)
{
    CPvDoc doc;
    CPvTestHost host;
    MakeEmptyDatabase(doc, host);
    AddTestAnimal(doc, "Oakridge Bramble");
    // An operation is half done when the session ends: the copy holds what was before it.
    doc.BeginEntChanges(changes_interactive);
    // BeginEntChanges has no matching end here. SaveSession has to close the batch itself and take
    // back the added entry, so of the two animals just Oakridge Bramble reaches the copy.
    CReg& reg = *doc.GetReg(breg_animals);
    CEnt* e = reg.NewEnt();
    e->SetTextFieldVal(a_str_name, "Unfinished");
    reg.AddNewEnt(e);
    CTestEndHost end;
    CPvDocSessionSave save(doc, end, m_data);
    const CString copy = save.SaveSession(TRUE);
    EXPECT_FALSE(doc.IsChangesInProgress());
    // Seven characters are "path=" and CR LF, so this shows an empty path: the database was never
    // saved.
    EXPECT_EQ(ReadBytes(copy + "-desc").substr(0, 7), "path=\r\n");
    EXPECT_EQ(AnimalsIn(copy), 1);
}

TEST_F(SessionTest, RestorePutsTheCopyInTheDatabasesPlaceAndKeepsThePrevious)
{
    const CString path = EndSessionWithChanges();
    const std::string saved = ReadBytes(path);
    // Both previous names are taken: the database moves to the third.
    {
        CFile(m_docs + "/herd-Previous.vdb", CFile::modeCreate | CFile::modeWrite);
        CFile(m_docs + "/herd-Previous-2.vdb", CFile::modeCreate | CFile::modeWrite);
    }
    CTestRecoveryHost host;
    host.m_choices = {-1, sessionRestore};  // Cancel first: the question comes again
    CMessageBoxScript script;
    EXPECT_TRUE(RecoverPreviousSession(m_data, host));
    ASSERT_EQ(host.m_asked.size(), 2u);
    EXPECT_TRUE(host.m_asked[0].first);
    EXPECT_EQ(host.m_asked[0].second,
              "NOTE: You were previously using the database 'herd.vdb' in the folder '" + m_docs +
                  "' when the application was shutdown. The temporary recovered copy of this database contains 3 "
                  "record(s), and there had been 3 record changes/additions/deletions since the last save.");
    EXPECT_TRUE(script.GetAsked().empty());
    EXPECT_EQ(AnimalsIn(path), 3);
    EXPECT_EQ(ReadBytes(m_docs + "/herd-Previous-3.vdb"), saved);
    CStringArray left;
    FindSessionCopies(m_data, left);
    EXPECT_EQ(left.GetSize(), 0);
    EXPECT_FALSE(PathExists(m_data + "/" + CPvDocSessionSave::MakeSessionFileName(s_now, 1) + "-desc"));
}

TEST_F(SessionTest, AFailedRestoreLeavesTheDatabaseWhereItWas)
{
    const CString path = EndSessionWithChanges();
    const std::string saved = ReadBytes(path);
    CTestRecoveryHost host;
    CMessageBoxScript script;
    {
        // A full disk: every write fails.
        const FileFaultHook previous =
            SetFileFaultHook([](EFileOp op, LPCTSTR) { return op == EFileOp::write ? ENOSPC : 0; });
        // One choice for two questions: the restore fails, the question comes again, and the empty
        // queue makes the host close.
        host.m_choices = {sessionRestore};
        EXPECT_TRUE(RecoverPreviousSession(m_data, host));  // ends at the second question
        // Taken off before the ASSERT below, which can leave the test early and would otherwise
        // keep later writes failing.
        SetFileFaultHook(previous);
    }
    ASSERT_GE(script.GetAsked().size(), 1u);
    EXPECT_GE(script.GetAsked().back().text.Find("Your database has been left as it was."), 0);
    EXPECT_EQ(host.m_asked.size(), 2u);
    EXPECT_EQ(ReadBytes(path), saved);
    // The next Restore, with room on the disk, works.
    host.m_bClosing = FALSE;
    host.m_choices = {sessionRestore};
    EXPECT_TRUE(RecoverPreviousSession(m_data, host));
    EXPECT_EQ(AnimalsIn(path), 3);
    EXPECT_EQ(ReadBytes(m_docs + "/herd-Previous.vdb"), saved);
}

TEST_F(SessionTest, OnlyTheProgramsOwnCopiesAreOfferedOldestFirst)
{
    // The later copy is written first, so the order of creation cannot give the expected order by
    // chance. The names sort by their time: 20251231235959 comes before 20260101120000.
    const CString later = WriteDescriptor("savedsession-20260101120000-1.vdb", "x");
    const CString earlier = WriteDescriptor("savedsession-20251231235959-1.vdb", "x");
    WriteDescriptor("savedsession-20260101120000-1.vdb-desc", "path=\nrecords=1\nchanges=1\n");
    WriteDescriptor("savedsession-20251231235959-1.vdb-desc", "path=\n");
    // Left out for want of a descriptor; mine.vdb below has one but not the savedsession- name.
    // Both conditions have to hold.
    WriteDescriptor("savedsession-20240101000000-1.vdb", "no descriptor");
    WriteDescriptor("mine.vdb", "the user's own database");
    WriteDescriptor("mine.vdb-desc", "path=\n");
    CStringArray found;
    FindSessionCopies(m_data, found);
    ASSERT_EQ(found.GetSize(), 2);
    EXPECT_EQ(found[0], earlier);
    EXPECT_EQ(found[1], later);

    // Discard, No: asked again; Discard, Yes: gone. Then Exit leaves the second in place.
    CTestRecoveryHost host;
    // The two Discards are both about the earlier copy, as the first is refused with IDNO. Exit
    // then answers for the later one, and makes the recovery return FALSE.
    host.m_choices = {sessionDiscard - 1, sessionDiscard - 1, sessionExit - 1};
    CMessageBoxScript script{IDNO, IDYES};
    EXPECT_FALSE(RecoverPreviousSession(m_data, host));
    EXPECT_EQ(host.m_asked.size(), 3u);
    EXPECT_FALSE(host.m_asked[0].first);  // three options: there is no database to restore over
    EXPECT_FALSE(PathExists(earlier));
    EXPECT_FALSE(PathExists(earlier + "-desc"));
    EXPECT_TRUE(PathExists(later));
    EXPECT_TRUE(PathExists(m_data + "/mine.vdb"));
    // An empty path gives the text for a new database, and the note then leaves out the number of
    // changes although the descriptor has changes=1.
    EXPECT_EQ(host.m_asked[2].second, "NOTE: You were previously using a new database that you had not saved when the "
                                      "application was shutdown. The temporary recovered copy of this database "
                                      "contains 1 record(s).");
}

TEST_F(SessionTest, SaveElsewhereCopiesAndNeverOntoTheCopyItself)
{
    const CString session = WriteDescriptor("savedsession-20260101120000-1.vdb", "the copy");
    WriteDescriptor("savedsession-20260101120000-1.vdb-desc", "path=\n");
    CTestRecoveryHost host;
    // The user picks the copy itself as the target. Going on would risk the only file that holds
    // the unsaved work, so it has to keep its content.
    host.m_savePath = session;
    host.m_choices = {sessionSaveElsewhere - 1};
    {
        CMessageBoxScript script;
        EXPECT_TRUE(RecoverPreviousSession(m_data, host));
        ASSERT_GE(script.GetAsked().size(), 1u);
        EXPECT_EQ(script.GetAsked()[0].text.Find("Source and destination file paths are the same."), 0);
    }
    EXPECT_EQ(ReadBytes(session), "the copy");
    // The first call ran out of choices and left the host closing.
    host.m_bClosing = FALSE;
    host.m_savePath = m_docs + "/saved.vdb";
    host.m_choices = {sessionSaveElsewhere - 1};
    CMessageBoxScript script;
    EXPECT_TRUE(RecoverPreviousSession(m_data, host));
    EXPECT_EQ(ReadBytes(m_docs + "/saved.vdb"), "the copy");
    EXPECT_FALSE(PathExists(session));
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_EQ(script.GetAsked()[0].text.Find("The database has been saved as the file you chose"), 0);
}

TEST(SessionDescriptorTest, KeysAndCounts)
{
    // The base path is the path without its extension, so /d/herd.vdb gives /d/herd. Keys ignore
    // case and surrounding spaces, a count that is negative or no number becomes 0, and an empty
    // path is valid, as it stands for a database never saved. Counts are read even when the
    // descriptor is invalid.
    const struct {
        std::vector<const char*> lines;
        bool valid;
        const char* base;
        int records, changes;
    } cases[] = {
        {{"path=/d/herd.vdb", "records=12", "changes=4"}, true, "/d/herd", 12, 4},
        {{"  PATH= /d/herd.vdb ", "  Records=7", "CHANGES=2"}, true, "/d/herd", 7, 2},
        {{"path=", "records=-3", "changes=x"}, true, "", 0, 0},
        {{"path=/d/herd.vdb", "changes=5"}, true, "/d/herd", 0, 5},
        {{"path=/d.old/herd"}, false, "", 0, 0},  // a '.' in a folder is no extension
        {{"records=3", "changes=3"}, false, "", 3, 3},
        {{"path=/a.vdb", "path=/b/c.vdb"}, true, "/b/c", 0, 0},  // a later line wins
    };
    for (const auto& c : cases) {
        CStringArray lines;
        for (const char* l : c.lines)
            lines.Add(l);
        // A fresh descriptor for each case, so a count with no line shows its default 0 and not
        // the value of the case before.
        CSessionDescriptor desc;
        ParseSessionDescriptor(lines, desc);
        EXPECT_EQ(bool(desc.m_bValid), c.valid) << c.lines[0];
        if (c.valid) {
            EXPECT_STREQ(desc.m_strBasePath, c.base) << c.lines[0];
        }
        EXPECT_EQ(desc.m_nRecords, c.records) << c.lines[0];
        EXPECT_EQ(desc.m_nChanges, c.changes) << c.lines[0];
    }
}

}  // namespace
