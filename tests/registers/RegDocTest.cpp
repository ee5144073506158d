// The database document around its file: old versions, failed and cancelled saves, the
// progress display, the display lock, the navigation history and the register's residency.
#include "platform/base/Archive.h"
#include "platform/base/Assert.h"
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"

#include "resources/Resources.h"

#include "database/ArchiveWithProgress.h"
#include "database/EntMatchData.h"
#include "database/RegIndex.h"
#include "database/RegViewSite.h"
#include "fields/TextFieldVal.h"
#include "registers/Cluster.h"

#include "tests/registers/RegTestDoc.h"

#include <gtest/gtest.h>
#include <memory>

namespace {
// A list manager whose stored form cannot be written.
class CFailingMgr : public CRegDocConfigObjectMapMgr {
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            AfxThrowFileException(CFileException::diskFull);
        CRegDocConfigObjectMapMgr::Serialize(ar);
    }
};

// A stand-in for the progress window.
struct CProgressLog {
    int starts = 0, ranges = 0, pumps = 0, ends = 0;
    int cancelAfter = -1;
    int lastMax = 0;
};

class CStandInProgress : public CProgressDisplay {
public:
    explicit CStandInProgress(CProgressLog& log) : m_log(log) {}
    ~CStandInProgress() override { ++m_log.ends; }
    void Start(CWnd*, UINT, LPCTSTR, DWORD) override { ++m_log.starts; }
    void SetRange(int, int nMax) override
    {
        ++m_log.ranges;
        m_log.lastMax = nMax;
    }
    void SetMessageId(UINT) override {}
    void SetMessage(LPCTSTR) override {}
    BOOL PumpMessages() override { return ++m_log.pumps == m_log.cancelAfter; }

private:
    CProgressLog& m_log;
};

class RegDocTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PedivarRegisterResources(); }
};

// A file of document version 1: lists with a count but no presence byte, no reserved block,
// no flags and no named strings.
void WriteVersion1File(CTestRegDoc& doc, const CString& path)
{
    CFile f(path, CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&f, CArchive::store);
    ar << WORD(0xFD0C) << WORD(1) << WORD(doc.GetConfigObjectMapMgrCount());
    for (int i = 0; i < doc.GetConfigObjectMapMgrCount(); ++i)
        doc.GetConfigObjectMapMgr(i)->Serialize(ar);
    for (int i = 0; i < doc.GetRegCount(); ++i)
        doc.Reg(i).Serialize(ar);
    ar.WriteCount(1);
    ar << CString("Rex");
    ar.Close();
}

// Save rule 12 (database/FileFormat.h).
TEST_F(RegDocTest, DecliningAnOldFileLeavesTheDocumentAsItWas)
{
    const CString path = TempFolder("old") + "/old.pdb";
    {
        CTestRegDoc doc;
        for (int i = 0; i < 3; ++i)
            AddTestRecord(doc.Reg(0), i);
        auto* pIndex = new CRegIndex(&doc.Reg(0));
        pIndex->m_strName = "all";
        pIndex->m_entries.Add(0);
        doc.Reg(0).AddIndex(pIndex);
        WriteVersion1File(doc, path);
    }

    CTestRegDoc doc;
    AddTestRecord(doc.Reg(1), 7);
    doc.SetNamedString("Owner", "A. Breeder");
    {
        CMessageBoxScript script({IDNO});
        EXPECT_FALSE(doc.OnOpenDocument(path));
        ASSERT_EQ(script.GetAsked().size(), 1u);
        EXPECT_NE(script.GetAsked()[0].text.Find("was written by an old version of the software"), -1);
        EXPECT_EQ(script.GetAsked()[0].nType & MB_DEFMASK, UINT(MB_DEFBUTTON2));
    }
    EXPECT_EQ(doc.GetNamedString("Owner"), CString("A. Breeder"));
    EXPECT_EQ(doc.Reg(1).GetEntCount(), 1);

    CMessageBoxScript script({IDYES});
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(doc.Reg(0).GetEntCount(), 3);
    EXPECT_EQ(doc.Reg(1).GetEntCount(), 0);
    EXPECT_EQ(doc.Reg(0).GetIndexCount(), 0);
    EXPECT_TRUE(doc.Reg(0).AreIndexesChanged());
    EXPECT_TRUE(doc.GetIndexRebuildFlag());
    EXPECT_EQ(doc.GetDocFlags(), 0u);
    EXPECT_EQ(doc.GetAutocompleteData().GetSize(), 1);
}

// Save rules 2 and 6 (database/FileFormat.h).
// A text emptied by the user is a set, empty text after the database is saved and opened
// again, in a field coded by a token store (the name) as in a plain one, in every read of the
// record; a field never given stays not set.
TEST_F(RegDocTest, AnEmptiedTextStaysEmptyAfterSaveAndOpen)
{
    const CString path = TempFolder("emptied") + "/emptied.pdb";
    CTestRegDoc doc;
    const int n = AddTestRecord(doc.Reg(0), 1);
    CEnt* e = doc.Reg(0).BeginEditEnt(n);
    ASSERT_TRUE(e);
    e->SetTextFieldVal(TK_NAME, "");
    e->SetTextFieldVal(TK_NOTES, "");
    doc.Reg(0).StoreEditedEnt(e);
    const int never = AddTestRecord(doc.Reg(0), 2);
    ASSERT_TRUE(doc.OnSaveDocument(path));

    CTestRegDoc back;
    ASSERT_TRUE(back.OnOpenDocument(path));
    for (EField field : {TK_NAME, TK_NOTES}) {
        EXPECT_FALSE(back.Reg(0).GetEnt(n)->IsFieldEmpty(field, CEnt::modeCurrent)) << int(field);
        EXPECT_EQ(back.Reg(0).GetEnt(n)->GetTextFieldVal(field), "") << int(field);
    }
    EXPECT_TRUE(back.Reg(0).GetEnt(never)->IsFieldEmpty(TK_NOTES, CEnt::modeCurrent));

    // Every read of a field from the stored bytes, the record not unpacked, sees the same: the
    // field read alone, copied out, and tested by a search on the stored record ("not set"
    // does not match an emptied text, "any value" does).
    CReg& reg = back.Reg(0);
    for (EField field : {TK_NAME, TK_NOTES}) {
        for (const int entry : {n, never}) {
            const bool bSet = entry == n || field == TK_NAME;  // every record has a name
            if (entry == never && field == TK_NAME)
                continue;
            SCOPED_TRACE(testing::Message() << "field " << int(field) << ", entry " << entry);
            reg.TrimResidentEnts(TRUE);
            std::unique_ptr<CFieldVal> alone(reg.UnpackEntField(entry, field));
            EXPECT_EQ(alone && !alone->IsNull(), bSet);
            const std::unique_ptr<CFieldVal> copy = reg.GetEntFieldVal(entry, field);
            EXPECT_EQ(copy && !copy->IsNull(), bSet);
            for (const int condition : {int(fcond_notset), int(fcond_any)}) {
                CEntMatchData search;
                search.AddCondition(new CTextFieldMatchData(field, condition));
                reg.TrimResidentEnts(TRUE);
                BOOL bRead = FALSE;
                const BOOL bMatch = reg.MatchesStored(entry, search, nullptr, bRead);
                if (bRead) {
                    EXPECT_EQ(bMatch != FALSE, (condition == fcond_any) == bSet) << "condition " << condition;
                }
                EXPECT_EQ(reg.GetEnt(entry)->Matches(search) != FALSE, (condition == fcond_any) == bSet)
                    << "condition " << condition;
            }
        }
    }
}

TEST_F(RegDocTest, FailedSaveLeavesTheOldFile)
{
    const CString folder = TempFolder("save");
    const CString path = folder + "/cavies.pdb";
    CTestRegDoc good;
    AddTestRecord(good.Reg(0), 1);
    ASSERT_TRUE(good.OnSaveDocument(path));
    const auto before = ReadFileBytes(path);

    CTestRegDoc failing;
    AddTestRecord(failing.Reg(0), 2);
    failing.AddConfigObjectMapMgr(new CFailingMgr);
    CMessageBoxScript script({IDOK});
    EXPECT_FALSE(failing.OnSaveDocument(path));
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_EQ(script.GetAsked()[0].text, "Error saving " + path + ". Destination disk drive is full.");
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_EQ(FilesIn(folder), std::vector<CString>{"cavies.pdb"});
    EXPECT_TRUE(failing.IsModified());

    // A folder that does not exist is named with the step and the system's reason.
    const CString missing = folder + "/none/cavies.pdb";
    EXPECT_FALSE(good.OnSaveDocument(missing));
    ASSERT_EQ(script.GetAsked().size(), 2u);
    EXPECT_EQ(script.GetAsked()[1].text, "Error saving " + missing + ". Failed to make a new file beside " + missing +
                                             " (No such file or directory)");
}

TEST_F(RegDocTest, ProgressDisplayFollowsAndCancels)
{
    const CString folder = TempFolder("progress");
    const CString path = folder + "/big.pdb";
    CTestRegDoc doc;
    for (int i = 0; i < 3000; ++i)
        AddTestRecord(doc.Reg(0), i);

    CProgressLog log;
    SetProgressDisplayFactory([&] { return std::make_unique<CStandInProgress>(log); });
    ASSERT_TRUE(doc.OnSaveDocument(path));
    EXPECT_EQ(log.starts, 1);
    EXPECT_EQ(log.ends, 1);
    EXPECT_GT(log.pumps, 10);
    const auto saved = ReadFileBytes(path);

    CTestRegDoc back;
    log = CProgressLog();
    ASSERT_TRUE(back.OnOpenDocument(path));
    EXPECT_EQ(log.starts, 1);
    EXPECT_EQ(log.lastMax, static_cast<int>(saved.size()));
    EXPECT_EQ(back.Reg(0).GetEntCount(), 3000);

    // Cancelling ends the save without a message and without touching the file (save rules 2
    // and 6).
    log = CProgressLog();
    log.cancelAfter = 3;
    AddTestRecord(doc.Reg(0), 5000);
    {
        CMessageBoxScript script;
        EXPECT_FALSE(doc.OnSaveDocument(path));
        EXPECT_TRUE(script.GetAsked().empty());
    }
    EXPECT_EQ(log.ends, 1);
    EXPECT_EQ(ReadFileBytes(path), saved);
    EXPECT_EQ(FilesIn(folder).size(), 1u);

    // Without a total there is no display.
    log = CProgressLog();
    CArchiveWithProgressDlg ar(nullptr, CArchive::store | CArchive::bNoFlushOnDelete);
    ar.OnBeginProgress(0, 0);
    ar.OnProgress(5, 0);
    EXPECT_EQ(log.starts, 0);
    ar.m_bNoProgress = TRUE;
    ar.OnBeginProgress(0, 100);
    EXPECT_EQ(log.starts, 0);
    ar.Abort();
    SetProgressDisplayFactory(nullptr);
}

TEST_F(RegDocTest, IndexNamingAMissingRecordIsRebuiltFromTheRecords)
{
    const CString path = TempFolder("crafted") + "/crafted.pdb";
    CTestRegDoc doc;
    AddTestRecord(doc.Reg(0), 1);
    auto* pIndex = new CRegIndex(&doc.Reg(0));
    pIndex->m_strName = "ghost";
    pIndex->m_matchData.m_nMode = 1;  // every record
    pIndex->m_entries.Add(0);
    pIndex->m_entries.Add(9);
    doc.Reg(0).AddIndex(pIndex);
    ASSERT_TRUE(doc.OnSaveDocument(path));

    CTestRegDoc back;
    CMessageBoxScript script({IDOK});
    ASSERT_TRUE(back.OnOpenDocument(path));
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_NE(script.GetAsked()[0].text.Find("rebuilt from the records:\n" + back.Reg(0).GetTitle() + ": 'ghost'"), -1)
        << script.GetAsked()[0].text.GetString();
    EXPECT_EQ(back.CountAllEnts(), 1);
    const CRegIndex* pGhost = back.Reg(0).FindIndex("ghost");
    ASSERT_NE(pGhost, nullptr);
    ASSERT_EQ(pGhost->GetCount(), 1);
    EXPECT_EQ(pGhost->GetEntryAt(0), 0);
}

TEST_F(RegDocTest, OpeningAFileRestartsTheIdleIndexCheckAtTheFirstRegister)
{
    const CString path = TempFolder("idlecheck") + "/idle.pdb";
    CTestRegDoc doc;
    AddTestRecord(doc.Reg(0), 1);
    ASSERT_TRUE(doc.OnSaveDocument(path));
    BOOL bRepair = FALSE;
    ASSERT_TRUE(doc.CheckIndexesIdleStep(bRepair));
    ASSERT_EQ(doc.GetIdleCheckReg(), 1);
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(doc.GetIdleCheckReg(), -1);
}

TEST_F(RegDocTest, HeaderReadLeavesNoIndexes)
{
    const CString path = TempFolder("preview") + "/preview.pdb";
    CTestRegDoc doc;
    AddTestRecord(doc.Reg(0), 1);
    auto* pIndex = new CRegIndex(&doc.Reg(0));
    pIndex->m_strName = "all";
    pIndex->m_entries.Add(0);
    doc.Reg(0).AddIndex(pIndex);
    doc.Reg(0).m_strSimpleSearchQuery = "x";
    ASSERT_TRUE(doc.OnSaveDocument(path));

    CTestRegDoc preview;
    CFile f(path, CFile::modeRead);
    CArchive ar(&f, CArchive::load);
    ar.SetFormatFlag(TRUE);
    preview.ReadHeader(ar);
    EXPECT_EQ(preview.Reg(0).GetEntCount(), 1);
    EXPECT_EQ(preview.Reg(0).GetIndexCount(), 0);
    EXPECT_TRUE(preview.Reg(0).m_strSimpleSearchQuery.IsEmpty());
}

class CLockDoc : public CTestRegDoc {
public:
    void RepaintActiveView() override { ++repaints; }
    int repaints = 0;
};

TEST_F(RegDocTest, UpdateLockNeverGoesBelowZero)
{
    CLockDoc doc;
    {
        CRegDocUpdateLock outer(&doc);
        {
            CRegDocUpdateLock inner(&doc);
            EXPECT_EQ(doc.GetUpdateLockCount(), 2);
        }
        EXPECT_EQ(doc.repaints, 0);
    }
    EXPECT_EQ(doc.repaints, 1);
    CRegDocUpdateLock none(nullptr);
    if (PV_ASSERTS_ON) {
        // A stray release is a caller's mistake, stopped where it happens.
        EXPECT_DEATH(doc.UnlockUpdates(), "assertion failed: m_nUpdateLocks > 0");
        return;
    }
    doc.UnlockUpdates();
    EXPECT_EQ(doc.GetUpdateLockCount(), 0);
    // Where asserts are off, a stray release does not make the next lock's release come early.
    doc.LockUpdates();
    doc.LockUpdates();
    doc.UnlockUpdates();
    EXPECT_EQ(doc.GetUpdateLockCount(), 1);
}

// A batch releases the lock for every record it stores: the active view is drawn again once,
// at the end of the batch, kept or undone, not at each release inside it.
TEST_F(RegDocTest, ABatchRepaintsTheActiveViewOnceAtItsEnd)
{
    for (DWORD dwCommit : {changes_commit, changes_rollback}) {
        SCOPED_TRACE(dwCommit);
        CLockDoc doc;
        doc.BeginEntChanges(changes_bulk);
        for (int i = 0; i < 3; ++i) {
            CEnt* pEnt = doc.Reg(0).NewEnt();
            ASSERT_NE(pEnt, nullptr);
            doc.Reg(0).AddNewEnt(pEnt);
        }
        EXPECT_EQ(doc.repaints, 0);
        doc.EndEntChanges(dwCommit, 0, 0);
        EXPECT_EQ(doc.repaints, 1);
    }
}

// A window that drew nothing while the lock was held is told once, at the outermost release;
// one destroyed before then (it is forgotten) is not told at all.
TEST_F(RegDocTest, WindowsThatSkippedDrawingAreToldAtTheOutermostRelease)
{
    struct CClient : CRegDocRepaintClient {
        void RepaintAfterUnlock() override { ++told; }
        int told = 0;
    } skipped, gone;
    CLockDoc doc;
    {
        CRegDocUpdateLock outer(&doc);
        {
            CRegDocUpdateLock inner(&doc);
            doc.RepaintAfterUnlock(&skipped);
            doc.RepaintAfterUnlock(&gone);
        }
        doc.RepaintAfterUnlock(&skipped);  // a second skip asks nothing more
        EXPECT_EQ(skipped.told, 0);
        doc.ForgetRepaintClient(&gone);
    }
    EXPECT_EQ(skipped.told, 1);
    EXPECT_EQ(gone.told, 0);
    // Told once: the next release does not tell it again.
    {
        CRegDocUpdateLock again(&doc);
    }
    EXPECT_EQ(skipped.told, 1);
    EXPECT_EQ(doc.repaints, 2);
    // A window that outlives the database it waited for leaves that database alone.
    CClient outlives;
    {
        CLockDoc brief;
        brief.RepaintAfterUnlock(&outlives);
    }
    EXPECT_EQ(outlives.told, 0);
}

// A document whose "active view" is set by the test.
class CHistoryDoc : public CTestRegDoc {
public:
    int GetActiveRegNo() const override { return m_nActiveReg; }
    BOOL GetActiveViewPosition(CString& index, int& nEntry) const override
    {
        index = m_strIndex;
        nEntry = m_nEntry;
        return TRUE;
    }
    BOOL ShowHistoryElt(const CRegDocHistoryElt& elt) override
    {
        m_nActiveReg = elt.m_nRegNo;
        m_strIndex = elt.m_strIndex;
        m_nEntry = elt.m_nEntry;
        return TRUE;
    }
    void Visit(int nEntry, const char* index = "byname")
    {
        m_nActiveReg = 0;
        m_strIndex = index;
        m_nEntry = nEntry;
        UpdateAllViewsAndHistory();
    }
    int m_nActiveReg = -1;
    CString m_strIndex;
    int m_nEntry = ENTRY_NONE;
};

TEST_F(RegDocTest, HistoryKeepsSixteenPlacesAndDropsTheForwardPart)
{
    CHistoryDoc doc;
    for (int i = 0; i < 30; ++i)
        AddTestRecord(doc.Reg(0), i);
    for (int i = 0; i < 20; ++i)
        doc.Visit(i);
    EXPECT_EQ(doc.GetHistorySize(), 16);
    EXPECT_EQ(doc.GetHistoryPos(), 16);
    EXPECT_EQ(doc.GetHistoryElt(0).m_nEntry, 3);
    EXPECT_EQ(doc.GetHistoryElt(15).m_nEntry, 18);

    // The same place twice adds nothing.
    doc.Visit(19);
    EXPECT_EQ(doc.GetHistorySize(), 16);

    // Back from the newest place keeps it, so that forward returns to it.
    doc.GoBack();
    EXPECT_EQ(doc.m_nEntry, 18);
    EXPECT_TRUE(doc.CanGoForward());
    doc.GoForward();
    EXPECT_EQ(doc.m_nEntry, 19);
    doc.GoBack();
    doc.GoBack();
    EXPECT_EQ(doc.m_nEntry, 17);
    doc.UpdateAllViewsAndHistory();
    // Somewhere new: the places after the current point go.
    doc.Visit(25);
    EXPECT_FALSE(doc.CanGoForward());
    EXPECT_EQ(doc.GetHistoryElt(doc.GetHistorySize() - 1).m_nEntry, 17);

    // A deleted record leaves the history; places before the position move it back.
    const int pos = doc.GetHistoryPos();
    doc.Reg(0).FreeEntNo(5);
    doc.RemoveEntHistory(0, 5);
    EXPECT_EQ(doc.GetHistoryPos(), pos - 1);
    for (int i = 0; i < doc.GetHistorySize(); ++i)
        EXPECT_NE(doc.GetHistoryElt(i).m_nEntry, 5);

    CStringArray texts;
    doc.GetHistoryMenuTexts(FALSE, texts);
    ASSERT_GT(texts.GetSize(), 0);
    EXPECT_EQ(texts[0], CString("Cavy 17 of the Highfield line"));
    doc.AddHistoryElt(CRegDocHistoryElt(0, "a&b", ENTRY_NONE));
    doc.GetHistoryMenuTexts(FALSE, texts);
    EXPECT_EQ(texts[0], CString("'a&&b' index - empty"));
}

TEST_F(RegDocTest, ResidentRecordsAreTrimmedOldestFirst)
{
    CTestRegDoc doc;
    CReg& reg = doc.Reg(0);
    reg.SetResidentLimit(1000, 500);
    for (int i = 0; i < 1200; ++i)
        AddTestRecord(reg, i);
    EXPECT_EQ(reg.GetResidentCount(), 1200);
    // Entries 31 and 32 live in different clusters.
    EXPECT_NE(reg.GetCluster(31 / 32), reg.GetCluster(32 / 32));

    reg.SetNoTrim(TRUE);
    EXPECT_EQ(reg.TrimResidentEnts(FALSE), 0);
    EXPECT_EQ(reg.GetResidentCount(), 1200);
    reg.SetNoTrim(FALSE);
    // Every slot is new, so nothing goes in the first pass and the clusters are packed.
    EXPECT_LE(reg.TrimResidentEnts(FALSE), 500);
    EXPECT_EQ(reg.GetCluster(0)->GetResidentCount(), 0);
    EXPECT_EQ(reg.GetCluster(0)->GetDirtyMask(), 0u);
    EXPECT_GT(reg.GetCluster(37)->GetResidentCount(), 0);

    // Unpacked again on demand, with the same values.
    EXPECT_EQ(reg.GetEnt(3)->GetTextFieldVal(TK_NAME), CString("Cavy 3 of the Highfield line"));
    EXPECT_EQ(reg.GetResidentHead(), reg.GetCluster(0));
    // Reading a resident record again does not move its cluster; loading another does.
    reg.GetEnt(1000);
    EXPECT_EQ(reg.GetResidentHead(), reg.GetCluster(0));
    reg.GetEnt(100);
    EXPECT_EQ(reg.GetResidentHead(), reg.GetCluster(3));

    // Unchanged records go in the first pass; packed data stays as it was.
    const size_t before = reg.GetCluster(0)->GetData().GetSize();
    for (int i = 0; i < 1200; ++i)
        reg.GetEnt(i);
    EXPECT_LE(reg.TrimResidentEnts(FALSE), 500);
    EXPECT_EQ(reg.GetCluster(0)->GetData().GetSize(), before);
    EXPECT_EQ(reg.GetEnt(ENTRY_MAX), nullptr);

    // The source of an import keeps at most 100 records unpacked.
    CTestRegDoc source;
    source.SetImportSource();
    EXPECT_EQ(source.Reg(1).GetResidentLimit(), 100);
    EXPECT_EQ(source.Reg(1).GetTrimTarget(), 50);
}
}  // namespace

namespace {
TEST_F(RegDocTest, RecordsOfAnotherKindAreDamage)
{
    const CString path = TempFolder("kind") + "/kind.pdb";
    CTestRegDoc doc;
    AddTestRecord(doc.Reg(0), 1);
    ASSERT_TRUE(doc.OnSaveDocument(path));

    // Packed records whose kind code is not the register's are found when the file is read:
    // the file opens, the damage is reported once, and the record is kept out of edits.
    CEntConfig& config = GetTestKindConfig();
    const BYTE code = config.m_kindCodeByte;
    config.m_kindCodeByte = static_cast<BYTE>(code + 7);
    CTestRegDoc back;
    CMessageBoxScript script({IDNO});
    const BOOL bOpened = back.OnOpenDocument(path);
    const BOOL bDamaged = bOpened && back.Reg(0).GetEnt(0)->m_bDamaged;
    const BOOL bEditable = bOpened && back.Reg(0).BeginEditEnt(0) != nullptr;
    config.m_kindCodeByte = code;
    EXPECT_TRUE(bOpened);
    EXPECT_TRUE(bDamaged);
    EXPECT_FALSE(bEditable);
    ASSERT_GE(script.GetAsked().size(), 1u);
    EXPECT_NE(script.GetAsked()[0].text.Find(" is damaged: a record's stored values cannot be read.\n\n1 record is "
                                             "damaged. It is kept as it was stored"),
              -1)
        << script.GetAsked()[0].text.GetString();
    EXPECT_NE(script.GetAsked()[0].text.Find("\n\nCavies: 0"), -1);
}
}  // namespace

namespace {
TEST_F(RegDocTest, ClearingHistoryFieldsAsksFirst)
{
    CLockDoc doc;
    {
        CMessageBoxScript script({IDNO});
        EXPECT_FALSE(doc.ClearHistoryFields());
        ASSERT_EQ(script.GetAsked().size(), 1u);
        EXPECT_EQ(script.GetAsked()[0].nType & MB_DEFMASK, UINT(MB_DEFBUTTON2));
    }
    EXPECT_EQ(doc.repaints, 0);

    // An empty database still shows the progress display, with range 0, and repaints.
    CProgressLog log;
    SetProgressDisplayFactory([&] { return std::make_unique<CStandInProgress>(log); });
    CMessageBoxScript script({IDYES});
    EXPECT_TRUE(doc.ClearHistoryFields());
    SetProgressDisplayFactory(nullptr);
    EXPECT_EQ(log.starts, 1);
    EXPECT_EQ(log.lastMax, 0);
    EXPECT_EQ(log.ends, 1);
    EXPECT_EQ(doc.repaints, 1);
}
}  // namespace

#include "database/InconsistencyReport.h"
#include "registers/RegTransientState.h"
#include "registers/TextFieldSettings.h"

namespace {
TEST_F(RegDocTest, DuplicateCheckReportsEveryRecordOfARunOnce)
{
    CTestRegDoc doc;
    CReg& reg = doc.Reg(0);
    const char* names[] = {"Bramble", "bramble", "BRAMBLE", "Clover", "Dandelion", "Dandelion"};
    auto* pIndex = new CRegIndex(&reg);
    pIndex->m_strName = GetDupDetectIndexName(TK_NAME);
    for (const char* name : names) {
        CEnt* e = reg.NewEnt();
        e->SetTextFieldVal(TK_NAME, name);
        const int n = e->GetEntryNo();
        reg.AddNewEnt(e);
        pIndex->m_entries.Add(n);
    }
    reg.AddIndex(pIndex);
    CRegTransientState& state = *reg.GetTransientState();
    EXPECT_EQ(state.EstimateCheckWork(CRegTransientState::checkDuplicates), 6);
    EXPECT_EQ(state.EstimateCheckWork(0), 0);

    CInconsistencyReport report(&doc);
    CProgressLog log;
    CStandInProgress progress(log);
    EXPECT_TRUE(state.DetectInconsistencies(&progress, 0, &report));
    EXPECT_EQ(report.GetSize(), 0);
    EXPECT_TRUE(state.DetectInconsistencies(&progress, CRegTransientState::checkDuplicates, &report));
    ASSERT_EQ(report.GetSize(), 5);
    EXPECT_EQ(report[0], CString("E'Bramble' Name 'Bramble' is not unique"));
    EXPECT_EQ(report[2], CString("E'BRAMBLE' Name 'BRAMBLE' is not unique"));
    EXPECT_TRUE(report.IsMarked(0, 4));
    EXPECT_FALSE(report.IsMarked(0, 3));

    // Cancelling in the progress display ends the check.
    log.cancelAfter = log.pumps + 2;
    CInconsistencyReport second(&doc);
    EXPECT_FALSE(state.DetectInconsistencies(&progress, CRegTransientState::checkDuplicates, &second));

    // Warnings and errors beyond 5000 lines are only counted.
    CInconsistencyReport full;
    AddWarningF(full, "%d %s", 3, "records have no date");
    EXPECT_EQ(full[0], CString("W3 records have no date"));
    while (full.GetSize() < CInconsistencyReport::nMaxLines)
        full.AddError("%s", "x");
    AddWarningF(full, "late");
    full.AddError("late");
    EXPECT_EQ(full.GetSize(), CInconsistencyReport::nMaxLines);
    EXPECT_EQ(full.m_nWarningOverflow, 1);
    EXPECT_EQ(full.m_nErrorOverflow, 1);
}
}  // namespace

namespace {
TEST_F(RegDocTest, TaggingTheRecordsOfAnIndexThatMatch)
{
    CTestRegDoc doc;
    CReg& reg = doc.Reg(0);
    auto* pIndex = new CRegIndex(&reg);
    pIndex->m_strName = "all";
    for (int i = 0; i < 5; ++i)
        pIndex->m_entries.Add(AddTestRecord(reg, i));
    reg.AddIndex(pIndex);
    CEntMatchData everything;
    everything.m_nMode = 1;

    {
        CMessageBoxScript script({IDCANCEL});
        EXPECT_FALSE(doc.TagMatchingEnts(&reg, everything, pIndex));
        EXPECT_EQ(reg.CountTagged(0xFF), 0);
    }
    CMessageBoxScript script({IDYES, IDOK});
    EXPECT_TRUE(doc.TagMatchingEnts(&reg, everything, pIndex));
    EXPECT_EQ(reg.CountTagged(1), 5);
    ASSERT_EQ(script.GetAsked().size(), 2u);
    EXPECT_NE(script.GetAsked()[1].text.Find("5 Cavies tagged"), -1);
    AddTestRecord(doc.Reg(1), 9);
    EXPECT_TRUE(doc.UpdateAllTagBits(0x2, 0));
    EXPECT_EQ(doc.CountTaggedAll(0x2), 6);
    EXPECT_TRUE(doc.UpdateAllTagBits(0x3, 1));
    EXPECT_FALSE(doc.UpdateAllTagBits(0x3, 1));
    EXPECT_EQ(doc.CountTaggedAll(0xFF), 0);

    // A search that matches nothing tags nothing and says nothing.
    CEntMatchData nothing;
    CMessageBoxScript quiet({IDYES});
    EXPECT_FALSE(doc.TagMatchingEnts(&reg, nothing, pIndex));
    EXPECT_EQ(quiet.GetAsked().size(), 1u);
}
}  // namespace

#include "database/RegDocSettings.h"

// A record kind that makes one standard index in its register.
class CStdIndexEnt : public CEnt {
    DECLARE_DYNCREATE(CStdIndexEnt)

public:
    void CreateStandardIndexes(CReg* pReg) override
    {
        auto* pIndex = new CRegIndex(pReg);
        pIndex->m_strName = "standard";
        pReg->AddIndex(pIndex);
    }
};
IMPLEMENT_DYNCREATE(CStdIndexEnt, CEnt)

TEST_F(RegDocTest, EveryKindMakesItsStandardIndexes)
{
    CEntConfig& config = GetTestKindConfig();
    CRuntimeClass* pOld = config.m_pEntClass;
    config.m_pEntClass = RUNTIME_CLASS(CStdIndexEnt);
    CTestRegDoc doc;
    config.m_pEntClass = pOld;
    doc.NotifyEntKinds();
    for (int r = 0; r < doc.GetRegCount(); ++r) {
        ASSERT_NE(doc.Reg(r).GetIndexByName("standard"), nullptr);
        EXPECT_EQ(doc.Reg(r).GetIndexByName("standard")->m_pReg, &doc.Reg(r));
    }
}

TEST_F(RegDocTest, IndexRemembersItsRecordInTheSettings)
{
    CTestRegDoc doc;
    auto* pIndex = new CRegIndex(&doc.Reg(1));
    pIndex->m_strName = "byname";
    doc.Reg(1).AddIndex(pIndex);
    // No settings yet: nothing is remembered and nothing is kept.
    pIndex->SetRememberedEnt(7);
    EXPECT_EQ(pIndex->GetRememberedEnt(), ENTRY_NONE);

    doc.SetSettings(new CRegDocSettings);
    EXPECT_EQ(pIndex->GetRememberedEnt(), ENTRY_NONE);
    pIndex->SetRememberedEnt(7);
    EXPECT_EQ(pIndex->GetRememberedEnt(), 7);
    EXPECT_EQ(doc.GetSettings()->GetIndexPosition(1, "byname"), 7);
    EXPECT_EQ(doc.GetSettings()->GetIndexPosition(0, "byname"), ENTRY_NONE);
}

TEST_F(RegDocTest, BulkUpdateEndsOnlyAtTheOutermostLevel)
{
    CTestRegDoc doc;
    doc.BeginDeletion();
    doc.BeginDeletion();
    doc.EndBulkUpdate(FALSE);
    EXPECT_EQ(doc.m_batchDoc.nDeletionDepth, 1);
    doc.EndBulkUpdate(FALSE);
    doc.EndBulkUpdate(FALSE);
    EXPECT_EQ(doc.m_batchDoc.nDeletionDepth, 0);
}
