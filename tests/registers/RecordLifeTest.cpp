// A record's life in its register as the stored file and the user see it: a new record's
// defaults and what a copy leaves behind, entry numbers handed out again after deletions, and
// the navigation history after a register is emptied.
#include "resources/Resources.h"

#include "database/Ent.h"

#include "tests/registers/RegTestDoc.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {
// A kind that fills a default of its own and resets a follow-up mark on copies.
class CResettingEnt : public CEnt {
    DECLARE_DYNCREATE(CResettingEnt)
public:
    BOOL ApplyDefaultFieldValues() override
    {
        CEnt::ApplyDefaultFieldValues();
        SetTextFieldVal(TK_NOTES, "Kept in the big run");
        return TRUE;
    }
    void ResetAfterCopy() override { SetBOOLFieldVal(TK_FLAG, FALSE); }
};
IMPLEMENT_DYNCREATE(CResettingEnt, CEnt)

class RecordLifeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PedivarRegisterResources(); }
};

TEST_F(RecordLifeTest, ANewRecordTakesTheKindsDefaultsAndACopyResetsWhatTheKindSays)
{
    CRuntimeClass* const pOld = GetTestKindConfig().m_pEntClass;
    GetTestKindConfig().m_pEntClass = RUNTIME_CLASS(CResettingEnt);
    {
        CTestRegDoc doc;
        CReg& reg = doc.Reg(0);
        CEnt* pNew = reg.NewEnt();
        EXPECT_EQ(pNew->GetTextFieldVal(TK_NOTES), CString("Kept in the big run"));
        pNew->SetTextFieldVal(TK_NAME, "Original");
        pNew->SetTextFieldVal(TK_NOTES, "Own notes");
        pNew->SetBOOLFieldVal(TK_FLAG, TRUE);
        reg.AddNewEnt(pNew);

        CEnt* pCopy = reg.NewEnt(reg.GetEnt(0), nullptr, 0, nullptr);
        ASSERT_TRUE(pCopy);
        EXPECT_EQ(pCopy->GetTextFieldVal(TK_NAME), CString("Original"));
        EXPECT_EQ(pCopy->GetTextFieldVal(TK_NOTES), CString("Own notes"));
        EXPECT_FALSE(pCopy->GetBOOLFieldVal(TK_FLAG));
        EXPECT_FALSE(pCopy->IsFieldEmpty(TK_FLAG));
        EXPECT_TRUE(reg.GetEnt(0)->GetBOOLFieldVal(TK_FLAG));
        reg.DiscardNewEnt(pCopy);
    }
    GetTestKindConfig().m_pEntClass = pOld;
}

// The allocation map in the file: BYTE 0x8E, BYTE 0, [DWORD count, DWORD next entry to try,
// DWORD last word index, DWORD highest entry, the words], WORD checksum, at +8 of the
// register's block.
TEST_F(RecordLifeTest, DeletedEntryNumbersAreHandedOutAgainAndTheFileSaysSo)
{
    const CString path = TempFolder("entrynumbers") + "/numbers.pdb";
    CTestRegDoc doc;
    CReg& reg = doc.Reg(0);
    for (int i = 0; i < 120; ++i)
        AddTestRecord(reg, i);
    ASSERT_TRUE(reg.DeleteEntNo(110));
    ASSERT_TRUE(reg.DeleteEntNo(103));
    ASSERT_TRUE(doc.OnSaveDocument(path));

    const std::vector<BYTE> bytes = ReadFileBytes(path);
    const BYTE start[] = {0x05, 0xFD, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x8E, 0x00};
    const auto at = std::search(bytes.begin(), bytes.end(), std::begin(start), std::end(start));
    ASSERT_NE(at, bytes.end());
    const size_t map = static_cast<size_t>(at - bytes.begin()) + 10;
    EXPECT_EQ(ReadLE32At(bytes, map), 118u);       // count
    EXPECT_EQ(ReadLE32At(bytes, map + 4), 103u);   // next entry to try: the last one freed
    EXPECT_EQ(ReadLE32At(bytes, map + 8), 3u);     // last word index
    EXPECT_EQ(ReadLE32At(bytes, map + 12), 119u);  // highest entry
    WORD crc = 0;
    for (int i = 0; i < 4; ++i)
        crc = FoldDword(crc, ReadLE32At(bytes, map + 4 * i));
    crc = FoldBytes(crc, &bytes[map + 16], 16);
    EXPECT_EQ(bytes[map + 32] | bytes[map + 33] << 8, crc);

    // The numbers go out again, the last freed first, then upward from it.
    CTestRegDoc back;
    ASSERT_TRUE(back.OnOpenDocument(path));
    EXPECT_EQ(AddTestRecord(back.Reg(0), 200), 103);
    EXPECT_EQ(AddTestRecord(back.Reg(0), 201), 110);
    EXPECT_EQ(AddTestRecord(back.Reg(0), 202), 120);
}

// However few records the register keeps unpacked, a trim lets go of those read around a record
// a caller is making or editing, never of that record itself.
TEST_F(RecordLifeTest, ATrimNeverFreesARecordBeingMadeOrEdited)
{
    CTestRegDoc doc;
    CReg& reg = doc.Reg(0);
    for (int i = 0; i < 70; ++i)
        AddTestRecord(reg, i);
    reg.SetResidentLimit(2, 1);
    reg.TrimResidentEnts(FALSE);

    CEnt* pNew = reg.NewEnt();  // shares its cluster with records 64 to 69
    pNew->SetTextFieldVal(TK_NAME, "Hazel");
    const int made = pNew->GetEntryNo();
    CEnt* pEdit = reg.BeginEditEnt(3);
    ASSERT_TRUE(pEdit);
    pEdit->SetTextFieldVal(TK_NAME, "Sorrel");
    CEnt* pDropped = reg.NewEnt();
    const int dropped = pDropped->GetEntryNo();
    for (int n = 0; n < 70; ++n) {
        ASSERT_TRUE(reg.GetEnt(n));
        reg.TrimResidentEnts(FALSE);
    }
    EXPECT_EQ(reg.GetResidentEnt(made), pNew);
    EXPECT_EQ(reg.GetResidentEnt(3), pEdit);
    EXPECT_EQ(reg.GetResidentEnt(dropped), pDropped);
    EXPECT_EQ(reg.GetResidentCount(), 3);

    reg.DiscardNewEnt(pDropped);
    reg.AddNewEnt(pNew);
    reg.StoreEditedEnt(pEdit);
    reg.TrimResidentEnts(FALSE);
    EXPECT_EQ(reg.GetEntCount(), 71);
    EXPECT_FALSE(reg.IsEntAllocated(dropped));
    EXPECT_EQ(reg.GetEnt(made)->GetTextFieldVal(TK_NAME), CString("Hazel"));
    EXPECT_EQ(reg.GetEnt(3)->GetTextFieldVal(TK_NAME), CString("Sorrel"));
    EXPECT_EQ(reg.GetEnt(4)->GetTextFieldVal(TK_NAME), CString("Cavy 4 of the Highfield line"));
}

TEST_F(RecordLifeTest, EmptyingARegisterDropsItsPlacesFromTheHistory)
{
    CTestRegDoc doc;
    for (int i = 0; i < 3; ++i) {
        AddTestRecord(doc.Reg(0), i);
        AddTestRecord(doc.Reg(1), i);
    }
    doc.AddHistoryElt(CRegDocHistoryElt(0, "byname", 1));
    doc.AddHistoryElt(CRegDocHistoryElt(1, "byname", 2));
    doc.AddHistoryElt(CRegDocHistoryElt(0, "byname", 2));
    doc.Reg(0).DeleteAllEnts();
    ASSERT_EQ(doc.GetHistorySize(), 1);
    EXPECT_EQ(doc.GetHistoryElt(0).m_nRegNo, 1);
    EXPECT_EQ(doc.GetHistoryPos(), 1);
}
}  // namespace
