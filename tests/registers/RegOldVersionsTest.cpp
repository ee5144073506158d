// Files of older layouts: the registers document of versions 2 to 5 and register blocks of
// versions 0 to 5 are read with the parts their versions hold.
#include "platform/base/Archive.h"
#include "platform/base/MessageBox.h"

#include "resources/Resources.h"

#include "foundation/PromptException.h"

#include "database/RegIndex.h"
#include "fields/FieldCriteria.h"
#include "registers/Cluster.h"
#include "registers/RegTransientState.h"

#include "tests/registers/RegTestDoc.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {
CString TempPath(const char* name)
{
    // Without TMPDIR in the environment the file goes to /tmp. It stays there after the run, and
    // each pass of a test's version loop writes over the one before it.
    const char* dir = std::getenv("TMPDIR");
    CString path;
    path.Format("%s/%s", dir ? dir : "/tmp", name);
    return path;
}

// A register block in the layout of version v, written from a register's parts.
void WriteOldRegBlock(CArchive& ar, CReg& reg, WORD v)
{
    // The version in this header tells the reader which of the parts below to expect, so every
    // later test of v has to agree with it.
    ar << WORD(0xFD05) << v << DWORD(0);
    reg.m_allocMap.Serialize(ar);
    reg.m_tagMatched.Serialize(ar);
    for (int j = 0; j <= reg.m_allocMap.GetLastWordIndex(); ++j) {
        // An allocation word of zero has no cluster in the block, which is why each stored cluster
        // is preceded by its index.
        if (!reg.m_allocMap.GetWord(j))
            continue;
        ar << DWORD(j);
        CCluster* pCluster = reg.GetCluster(j);
        pCluster->Pack(reg.m_allocMap.GetWord(j));
        pCluster->Serialize(ar);
    }
    ar << WORD(0);
    ar.WriteCount(0);
    reg.m_searchCriteria.Serialize(ar);
    CFieldMatchData* pNone = nullptr;
    SerializeMatchDataPtr(ar, pNone, TRUE);
    if (v >= 3)
        ar << DWORD(0) << DWORD(0);
    // The list of fields goes out first and the token stores follow in its order, so both steps
    // work from the same copy.
    CFieldArray fields;
    fields.Copy(reg.GetTokenStoreFields());
    fields.Serialize(ar);
    for (INT_PTR i = 0; i < fields.GetSize(); ++i)
        reg.FindTokenStore(fields[i])->Serialize(ar);
    if (v >= 5)
        ar << BYTE(1);
    // Version 0 has no list count in the block, so exactly nOldListCount lists must follow. From
    // version 1 on the count is written, and 11 lists can stand there.
    const int lists = v == 0 ? CReg::nOldListCount : 11;  // two more than the register knows
    if (v >= 1)
        ar << WORD(lists);
    for (int i = 0; i < lists; ++i) {
        CConfigObjectMapMgr mgr;
        // Only list 1 has content. Finding "Export" again in list manager 1 shows that the lists
        // were read in step.
        if (i == 1) {
            mgr.m_definitions.SetAt("Export", "a,1");
            mgr.m_ids.SetAt("Export", 1);
        }
        mgr.Serialize(ar);
    }
    if (v >= 2) {
        ar.WriteCount(1);
        ar << CString("simplesearchquery") << CString("oak");
    }
    if (v >= 4)
        reg.GetTransientState()->Serialize(ar);
}

// Builds the file by hand, so that the versions of the document and of its register blocks can be
// chosen separately. Nothing here writes a length ahead of a part: one part too many or too few
// shifts all that follows.
void WriteOldDoc(CTestRegDoc& doc, const CString& path, WORD docVersion, WORD regVersion)
{
    CFile f(path, CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&f, CArchive::store);
    ar << WORD(0xFD0C) << docVersion;
    if (docVersion == 6)
        ar << BYTE(1);
    ar << WORD(doc.GetConfigObjectMapMgrCount() + 1);
    // The loop runs through the manager count itself, not one short of it, to match the count plus
    // one just written.
    for (int i = 0; i <= doc.GetConfigObjectMapMgrCount(); ++i) {
        CRegDocConfigObjectMapMgr mgr;
        if (i == 0) {
            mgr.m_definitions.SetAt("Avery", "a,2x7");
            mgr.m_ids.SetAt("Avery", 4);
        }
        mgr.Serialize(ar);
    }
    // Twelve bytes (1+1+1+4+1+4) that stand before the register blocks from version 5 on.
    if (docVersion >= 5)
        ar << BYTE(0) << BYTE(0) << BYTE(1) << DWORD(0) << BYTE(1) << DWORD(0);
    // No register count is written, so the reader must expect as many blocks as the document has
    // registers.
    for (int r = 0; r < doc.GetRegCount(); ++r)
        WriteOldRegBlock(ar, doc.Reg(r), regVersion);
    ar.WriteCount(0);
    if (docVersion >= 3)
        ar << DWORD(0x40);
    if (docVersion >= 4) {
        ar.WriteCount(1);
        ar << CString("Owner") << CString("Highfield");
    }
    // Flushes the archive's buffer while the file under it is still open.
    ar.Close();
}

class RegOldVersionsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PedivarRegisterResources(); }
};

TEST_F(RegOldVersionsTest, DocumentVersionsHoldTheirParts)
{
    const CString path = TempPath("olddoc.pdb");
    for (WORD v : {2, 3, 4, 5, 6}) {
        CTestRegDoc doc;
        for (int i = 0; i < 3; ++i)
            AddTestRecord(doc.Reg(0), i);
        // The register version stays at 5, so a failure here points to the document version.
        WriteOldDoc(doc, path, v, 6 - 1);
        CTestRegDoc back;
        // The script holds no answers and records each question, so an empty list means that the
        // file opened silently.
        CMessageBoxScript script;
        ASSERT_TRUE(back.OnOpenDocument(path)) << v;
        EXPECT_TRUE(script.GetAsked().empty());
        EXPECT_EQ(back.Reg(0).GetEntCount(), 3) << v;
        EXPECT_EQ(back.GetDocFlags(), v >= 3 ? 0x40u : 0u) << v;
        EXPECT_EQ(back.GetNamedString("Owner"), CString(v >= 4 ? "Highfield" : "")) << v;
        CString value;
        // The fifth list of the file is one the document does not know: it is dropped.
        EXPECT_TRUE(back.GetConfigObjectMapMgr(0)->m_definitions.Lookup("Avery", value)) << v;
    }
}

TEST_F(RegOldVersionsTest, RegisterVersionsHoldTheirParts)
{
    const CString path = TempPath("oldreg.pdb");
    for (WORD v : {0, 1, 2, 3, 4, 5}) {
        CTestRegDoc doc;
        for (int i = 0; i < 40; ++i)
            AddTestRecord(doc.Reg(0), i);
        // Set straight in the map and not through UpdateEntTagBits, so this test gives the record
        // a match bit but no tag mask.
        doc.Reg(0).m_tagMatched.Set(33);
        WriteOldDoc(doc, path, 6, v);
        CTestRegDoc back;
        ASSERT_TRUE(back.OnOpenDocument(path)) << v;
        CReg& reg = back.Reg(0);
        EXPECT_EQ(reg.GetEntCount(), 40) << v;
        EXPECT_EQ(reg.GetEnt(33)->GetTextFieldVal(TK_NAME), CString("Cavy 33 of the Highfield line"));
        // Without stored tag masks the tag-matched records come back with tag 1.
        EXPECT_EQ(reg.m_tagMasks.GetDWordAt(33), 1u) << v;
        // The neighbour without a match bit must not gain a tag.
        EXPECT_EQ(reg.m_tagMasks.GetDWordAt(32), 0u) << v;
        EXPECT_EQ(reg.m_dwActiveTags, 1u);
        EXPECT_EQ(reg.m_strSimpleSearchQuery, CString(v >= 2 ? "oak" : "")) << v;
        CString value;
        EXPECT_TRUE(reg.GetListManager(1)->m_definitions.Lookup("Export", value)) << v;
    }
}
}  // namespace
