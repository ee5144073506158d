// The sire/dam linkage of the animal register: in step with added, stored and deleted records
// through batches, in the database file, after damage and in old files; and the name
// signatures it caches.
#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"

#include "resources/Resources.h"
#include "resources/animal/ids/AnimalLoadErrors.h"

#include "foundation/ItemVector.h"
#include "foundation/ProgressDisplay.h"
#include "foundation/TextUtil.h"

#include "tests/foundation/ArchiveFixture.h"
#include "tests/records/animal/AnimalTestDoc.h"

#include <gtest/gtest.h>

namespace {
using namespace testing_archive;

// Checks that the parent and lock tables kept beside the animal records agree with those records.
// Tests of live changes edit or delete records through the register and read the state in two
// ways: its own getters show the changes of an open batch, while GetCommitted() shows them only
// once the batch is committed. Tests of loading feed the state bytes, either its own output with a
// byte altered or a form built by StoredForm, and check whether the values are taken, refused or
// replaced by what the records say. In the lists given to AddAnimals a negative parent is a
// position: -1 is the first animal, -2 the second.
class LinkageTest : public ::testing::Test {
protected:
    // GoogleTest runs this once, before the first test of the suite, so the resources are
    // registered by the time a test expects a message id.
    static void SetUpTestSuite() { PedivarRegisterResources(); }
};

// A stored form written the way the format page describes it, with the tables given.
Bytes StoredForm(const std::vector<int>& dams, const std::vector<int>& sires, BYTE marker = 0xA5)
{
    return Store([&](CArchive& ar) {
        ar << BYTE(0xA4) << BYTE(0);
        ar.BeginCrcBlock();
        ar << ar.EndCrcBlock();
        // Marker and version stand between the two checksum blocks, so neither checksum covers
        // them and a wrong value can be reported for what it is.
        ar << marker << BYTE(0);
        ar.BeginCrcBlock();
        // The dams come first. Both tables have the same layout, so swapping them would turn dams
        // into sires without an error.
        for (const auto* table : {&dams, &sires}) {
            CSignedDWordVector items;
            for (int v : *table)
                items.Add(v);
            ar << WORD(0xFD09) << WORD(0);
            items.Serialize(ar);
        }
        ar << BYTE(1) << DWORD(dams.size());
        // One bit per animal, rounded up to whole bytes: nine animals take (9 + 7) / 8 = 2 bytes.
        // All bits are zero, so nobody is locked.
        for (size_t i = 0; i < (dams.size() + 7) / 8; ++i)
            ar << BYTE(0);
        ar << DWORD(0);
        ar << ar.EndCrcBlock();
    });
}

TEST_F(LinkageTest, ParentsAreHeldPlusOne)
{
    CAnimalTestDoc doc;
    const auto e = AddAnimals(doc, {{"Dam", sex_female}, {"Pup", sex_male, ENTRY_NONE, -1}});
    ASSERT_EQ(e[0], 0);
    const CAnimalRegTransientState& state = doc.State();
    // Dam is entry 0, so the raw table holds 0 + 1 = 1. The shift frees the value 0 to mean "no
    // parent", which the getter turns into ENTRY_NONE.
    EXPECT_EQ(state.GetCommitted().m_dams[size_t(e[1])], 1);
    EXPECT_EQ(state.GetDam(e[1]), 0);
    EXPECT_EQ(state.GetCommitted().m_dams[size_t(e[0])], 0);
    EXPECT_EQ(state.GetDam(e[0]), ENTRY_NONE);
    EXPECT_EQ(state.GetSire(e[1]), ENTRY_NONE);
    // An entry number past the end of the table gives ENTRY_NONE instead of an access out of
    // range.
    EXPECT_EQ(state.GetDam(5000), ENTRY_NONE);
}

TEST_F(LinkageTest, BatchShowsItsChangesAtOnceAndCommitsOrRollsThemBack)
{
    CAnimalTestDoc doc;
    const auto e = AddAnimals(doc, {{"Old", sex_male}, {"New", sex_male}, {"Pup", sex_female, -1}});
    CReg& reg = doc.Animals();
    CAnimalRegTransientState& state = doc.State();
    // The rollback has to come first: after the committed pass the committed sire is e[1], and the
    // check for e[0] inside the batch would no longer hold.
    for (BOOL bCommit : {FALSE, TRUE}) {
        CRegDocBatch batch(&doc);
        CEnt* pup = reg.BeginEditEnt(e[2]);
        pup->SetRefFieldVal(a_refanimal_father, e[1]);
        pup->SetBOOLFieldVal(a_flag_inbreedinglock, TRUE);
        reg.StoreEditedEnt(pup);
        EXPECT_EQ(state.GetSire(e[2]), e[1]);
        EXPECT_TRUE(state.IsInbreedingLocked(e[2]));
        EXPECT_EQ(state.GetCommitted().GetSire(e[2]), e[0]);
        batch.End(bCommit, 0, 0);
        EXPECT_EQ(state.GetSire(e[2]), bCommit ? e[1] : e[0]);
        EXPECT_EQ(state.IsInbreedingLocked(e[2]), bCommit);
        EXPECT_EQ(state.GetCommitted().m_locks.GetSetCount(), bCommit ? 1 : 0);
    }
    // A record kept outside a batch is committed at once.
    CEnt* pup = reg.BeginEditEnt(e[2]);
    pup->ClearFieldVal(a_refanimal_father);
    reg.StoreEditedEnt(pup);
    EXPECT_EQ(state.GetSire(e[2]), ENTRY_NONE);
}

TEST_F(LinkageTest, DeletingAParentUnlinksOrRelinksItsChildren)
{
    CAnimalTestDoc doc;
    const auto e = AddAnimals(doc, {{"Sire", sex_male},
                                    {"Dam", sex_female},
                                    {"Other", sex_female},
                                    {"A", sex_male, -1, -2},
                                    {"B", sex_female, -1, -2},
                                    {"C", sex_female, -1, -2}});
    CReg& reg = doc.Animals();
    CAnimalRegTransientState& state = doc.State();
    // The dam gets a lock and a mother of her own, so that deleting her must clear her own row as
    // well as the links of her children.
    EditAnimal(doc, e[1], [](CEnt& ent) { ent.SetBOOLFieldVal(a_flag_inbreedinglock, TRUE); });
    EditAnimal(doc, e[1], [&](CEnt& ent) { ent.SetRefFieldVal(a_refanimal_mother, e[2]); });
    ASSERT_TRUE(reg.DeleteEntNo(e[1]));
    for (int child : {e[3], e[4], e[5]}) {
        EXPECT_EQ(state.GetDam(child), ENTRY_NONE);
        // Only the link to the deleted parent goes; the other parent of each child is kept.
        EXPECT_EQ(state.GetSire(child), e[0]);
    }
    EXPECT_EQ(state.GetCommitted().m_dams[size_t(e[1])], 0);
    EXPECT_FALSE(state.IsInbreedingLocked(e[1]));
    EXPECT_EQ(state.GetCommitted().m_locks.GetSetCount(), 0);

    // Deleting the sire with another animal replacing him moves the links: the table follows.
    ASSERT_TRUE(reg.DeleteEntNo(e[0], e[2]));
    EXPECT_EQ(state.GetSire(e[3]), e[2]);
    EXPECT_EQ(reg.GetEnt(e[3])->GetRefOrDefault(a_refanimal_father, ENTRY_NONE), e[2]);

    reg.DeleteAllEnts();
    EXPECT_EQ(state.GetCommitted().GetSize(), 0);
}

TEST_F(LinkageTest, NameSignaturesAreCachedOutsideBatchesOnly)
{
    CAnimalTestDoc doc;
    const auto e = AddAnimals(doc, {{"Bella"}, {"X"}});
    CAnimalRegTransientState& state = doc.State();
    CCharPairSignature buffer;
    // The one-letter name has no signature, and asking a second time gives the same answer.
    EXPECT_EQ(state.GetNameSignature(e[1], buffer), nullptr);
    EXPECT_EQ(state.GetNameSignature(e[1], buffer), nullptr);
    // The returned pointer tells where the signature came from: the first request builds it in the
    // caller's buffer, the next returns the kept one, which lies elsewhere.
    EXPECT_EQ(state.GetNameSignature(e[0], buffer), &buffer);
    const CCharPairSignature* cached = state.GetNameSignature(e[0], buffer);
    EXPECT_NE(cached, &buffer);
    EXPECT_TRUE(cached->m_bNotEmpty);
    // A stored name drops its signature; inside a batch it is built but not kept.
    {
        CRegDocBatch batch(&doc);
        CEnt* ent = doc.Animals().BeginEditEnt(e[0]);
        ent->SetTextFieldVal(a_str_name, "Bela");
        doc.Animals().StoreEditedEnt(ent);
        EXPECT_EQ(state.GetNameSignature(e[0], buffer), &buffer);
        EXPECT_EQ(state.GetNameSignature(e[0], buffer), &buffer);
        batch.End(1, 0, 0);
    }
    // The batch kept nothing, so the first request after it builds again and only the second finds
    // a kept signature.
    EXPECT_EQ(state.GetNameSignature(e[0], buffer), &buffer);
    EXPECT_NE(state.GetNameSignature(e[0], buffer), &buffer);
    CScopedPref off("UseNameSimilarityCache", 0);
    // Dropping the signatures removes the one just kept for e[0]; with the preference at 0,
    // repeated requests then go on using the buffer.
    state.DropAllNameSignatures();
    EXPECT_EQ(state.GetNameSignature(e[0], buffer), &buffer);
    EXPECT_EQ(state.GetNameSignature(e[0], buffer), &buffer);
}

TEST_F(LinkageTest, DatabaseFileKeepsTheLinkage)
{
    const CString path = CString(TempPath("linkage.pdb").c_str());
    {
        CAnimalTestDoc doc;
        AddAnimals(doc, {{"Sire", sex_male}, {"Dam", sex_female}, {"Pup", sex_male, -1, -2}});
        // Entries are numbered from 0 in the order they are added, so 2 is Pup.
        EditAnimal(doc, 2, [](CEnt& ent) { ent.SetBOOLFieldVal(a_flag_inbreedinglock, TRUE); });
        ASSERT_TRUE(doc.OnSaveDocument(path));
    }
    CAnimalTestDoc back(false);
    ASSERT_TRUE(back.OnOpenDocument(path));
    EXPECT_EQ(back.State().GetSire(2), 0);
    EXPECT_EQ(back.State().GetDam(2), 1);
    EXPECT_TRUE(back.State().IsInbreedingLocked(2));
    EXPECT_EQ(back.State().GetCommitted().GetSize(), 3);

    // An empty register writes empty tables and reads them back.
    CAnimalTestDoc empty;
    const Bytes bytes = Store([&](CArchive& ar) { empty.State().Serialize(ar); });
    CAnimalTestDoc emptyBack;
    Load(bytes, [&](CArchive& ar) { emptyBack.State().Serialize(ar); });
    EXPECT_EQ(emptyBack.State().GetCommitted().GetSize(), 0);
}

TEST_F(LinkageTest, DamagedStoredFormsFailWithTheirMessages)
{
    CAnimalTestDoc doc;
    AddAnimals(doc, {{"Sire", sex_male}, {"Dam", sex_female}, {"Pup", sex_male, -1, -2}});
    const Bytes good = Store([&](CArchive& ar) { doc.State().Serialize(ar); });
    ASSERT_EQ(good[4], 0xA5);

    Bytes marker = good;
    // Offset 4 is the second marker, as asserted above, and offset 5 the version byte that follows
    // it.
    marker[4] = 0xA6;
    CAnimalTestDoc a;
    // The same three animals are added here so that the table has rows before the load; the size
    // of 0 afterwards shows that the failed load emptied it.
    AddAnimals(a, {{"Sire", sex_male}, {"Dam", sex_female}, {"Pup", sex_male, -1, -2}});
    EXPECT_EQ(PromptError([&] { Load(marker, [&](CArchive& ar) { a.State().Serialize(ar); }); }).first,
              UINT(IDS_LOADERR_ANIMAL_TRANSIENT_EXPECTED));
    EXPECT_EQ(a.State().GetCommitted().GetSize(), 0);

    Bytes version = good;
    version[5] = 1;
    EXPECT_EQ(PromptError([&] { Load(version, [&](CArchive& ar) { a.State().Serialize(ar); }); }).first,
              UINT(IDS_LOADERR_ANIMAL_TRANSIENT_FORMAT));

    // A changed bit of the lock table, inside the checksum block: the markers are intact.
    Bytes bit = good;
    // Counted from the end: two bytes of checksum, four of the closing DWORD, then the single byte
    // that holds the lock bits of three animals.
    bit[bit.size() - 7] ^= 0x01;
    EXPECT_THROW(Load(bit, [&](CArchive& ar) { a.State().Serialize(ar); }), CArchiveException);
    EXPECT_EQ(a.State().GetCommitted().GetSize(), 0);
}

TEST_F(LinkageTest, LoadedValuesStayInsideTheRegister)
{
    // A parent at the highest entry number is stored one above it, and reads back.
    CAnimalRegTransientState loose;
    Load(StoredForm({0, ENTRY_NONE}, {0, 0}), [&](CArchive& ar) { loose.Serialize(ar); });
    EXPECT_EQ(loose.GetDam(1), ENTRY_MAX);

    // A parent that is no animal of the register: the table is built from the records.
    CAnimalTestDoc doc;
    AddAnimals(doc, {{"Dam", sex_female}, {"Pup", sex_male, ENTRY_NONE, -1}});
    // A stored 5 means entry 4, but the register has only entries 0 and 1. The dam read back is
    // entry 0, which is what Pup's record says.
    Load(StoredForm({0, 5}, {0, 0}), [&](CArchive& ar) { doc.State().Serialize(ar); });
    EXPECT_EQ(doc.State().GetDam(1), 0);
    // Five rows for two records do not fit the register either, and the rebuilt table has one row
    // per record.
    Load(StoredForm({0, 1, 0, 0, 9}, {0, 0, 0, 0, 1}), [&](CArchive& ar) { doc.State().Serialize(ar); });
    EXPECT_EQ(doc.State().GetCommitted().GetSize(), 2);
    // A value beyond every entry number is damage.
    EXPECT_EQ(PromptError([&] {
                  Load(StoredForm({0, ENTRY_NONE + 1}, {0, 0}), [&](CArchive& ar) { doc.State().Serialize(ar); });
              }).second,
              3);
}

TEST_F(LinkageTest, OldFilesBuildTheTableOnceWithProgressAboveAThousand)
{
    // The factory is shared by the whole process, so the former one is kept and put back at the
    // end of the test.
    ProgressDisplayFactory before =
        SetProgressDisplayFactory([] { return std::unique_ptr<CProgressDisplay>(new CScriptedProgress); });
    for (int count : {1000, 1001}) {
        CAnimalTestDoc doc;
        std::vector<SAnimal> animals(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            animals[size_t(i)].name.Format("A%d", i);
            // Position i - 1 is written as -i, so each animal is the child of the one before it
            // and the last has the dam count - 2.
            animals[size_t(i)].mother = i > 0 ? -i : ENTRY_NONE;
        }
        AddAnimals(doc, animals);
        // As after loading a file without the table.
        CAnimalRegTransientState& state = doc.State();
        // Loading empty tables clears the rows that AddAnimals filled and, unlike the mismatched
        // tables above, does not rebuild them.
        Load(StoredForm({}, {}), [&](CArchive& ar) { state.Serialize(ar); });
        ASSERT_EQ(state.GetCommitted().GetSize(), 0);
        CScriptedProgress::s_nStarted = 0;
        // The archive has no bytes, so everything the table gets here comes from the records.
        Load(Bytes(), [&](CArchive& ar) { state.ReadOldFormat(ar); });
        EXPECT_EQ(state.GetDam(count - 1), count - 2);
        EXPECT_EQ(CScriptedProgress::s_nStarted, count > 1000 ? 1 : 0);
        CScriptedProgress::s_nStarted = 0;
        // The table is filled by now, so a second call does not build it again, and no progress
        // display starts even for 1001 animals.
        Load(Bytes(), [&](CArchive& ar) { state.ReadOldFormat(ar); });
        EXPECT_EQ(CScriptedProgress::s_nStarted, 0);
    }
    SetProgressDisplayFactory(before);
    CAnimalTestDoc empty;
    Load(Bytes(), [&](CArchive& ar) { empty.State().ReadOldFormat(ar); });
    EXPECT_EQ(empty.State().GetCommitted().GetSize(), 0);
}

}  // namespace
