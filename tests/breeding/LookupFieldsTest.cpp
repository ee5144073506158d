// Entries looked up by key text, fields copied in and out, drop-down values, the user-defined
// mark, the breed kind's defaults and the additions that pages and imports make.
#include "resources/lookup/ids/LookupDialogs.h"

#include "foundation/StringUtil.h"

#include "database/RegDocBatch.h"
#include "fields/FieldArray.h"
#include "registers/Reg.h"

#include "breeding/BreedEnt.h"

#include "tests/breeding/LookupTestUtil.h"

namespace {
// A breed database made from the standard set in the test's data folder.
CBreedDoc& OpenBreeds()
{
    // The reference is to the program-wide instance. ReplaceBreedDatabase puts another object in
    // its place, so a test that changes the data file fetches the pointer again instead of keeping
    // this one.
    EnsureBreedDatabaseOpen();
    return *GetBreedDatabase();
}
}  // namespace

using LookupFieldsTest = LookupTest;

TEST_F(LookupFieldsTest, FetchByKeyTextTakesTheStoredText)
{
    CBreedDoc& doc = OpenBreeds();
    LinkedFieldItem items[3];
    items[0].Init(a_str_breeddb_group, nullptr);
    items[1].Init(a_str_breeddb_var, nullptr);
    items[2].Init(breeddb_flag_hassexspecificgenotypes, nullptr);
    // The key is passed by reference: the search ignores case, and on success the text is
    // overwritten with the stored spelling, so "dutch RED" comes back as "Dutch Red".
    CString key = "dutch RED";
    ASSERT_TRUE(doc.FetchEntFields(a_str_breeddb_full, key, 3, items));
    EXPECT_EQ(CString("Dutch Red"), key);
    EXPECT_EQ(CString("Dutch"), items[0].m_strText);
    EXPECT_EQ(CString("Red"), items[1].m_strText);
    EXPECT_EQ(0, items[2].m_nRef);  // a flag's value as a number

    // Empty and unknown keys change nothing.
    for (const char* text : {"", "Dutch", "Dutch Red "}) {
        // "Dutch" is only the start of a stored name and "Dutch Red " has a space too many, so a
        // match needs the whole text, untrimmed. The copy lets the test see that a failed search
        // leaves the key alone.
        CString other = text;
        items[0].m_strText = "kept";
        EXPECT_FALSE(doc.FetchEntFields(a_str_breeddb_full, other, 1, items)) << text;
        EXPECT_EQ(CString(text), other);
        EXPECT_EQ(CString("kept"), items[0].m_strText);
    }
    CString variety, eyes;
    // The short name works as a key too. The arguments after it are pairs of a field and the
    // string that receives its text, and the closing 0 ends the list.
    ASSERT_TRUE(doc.FetchEntFieldValues(a_str_breeddb_short, "himi chocolate", a_str_breeddb_var, &variety,
                                        a_str_breeddb_eyecolour, &eyes, 0));
    EXPECT_EQ(CString("Chocolate"), variety);
    EXPECT_EQ(CString("Pink"), eyes);
}

TEST_F(LookupFieldsTest, ItemsToAndFromRecords)
{
    CBreedDoc& doc = OpenBreeds();
    CReg& reg = *doc.GetLookupReg();
    LinkedFieldItem items[20];
    // The fields named here count as already present, so the call fills the items with the
    // remaining linked fields only. That is why the count below is two less than the number of
    // linked fields.
    CFieldArray have(a_str_breeddb_full, a_str_breeddb_short, 0);
    const int n = doc.AddMissingLinkedFields(items, have);
    EXPECT_EQ(doc.GetLinkedFieldCount() - 2, n);
    EXPECT_EQ(a_str_breeddb_gestation, items[0].m_field);
    // An item filled this way also carries its field definition, through which the dialog control
    // is found.
    EXPECT_EQ(IDC_BREED_GESTATION, items[0].m_pDef->m_controlId);

    // A record's values go into the items and back into another record; empty texts clear.
    const int red = doc.FindEntByKeyText(a_str_breeddb_full, "Dutch Red");
    doc.LoadItemsFromRecord(n, items, *reg.GetEnt(red));
    CRegDocBatch batch(&doc);
    CEnt* pOther = reg.BeginEditEnt(doc.FindEntByKeyText(a_str_breeddb_full, "Rex"));
    pOther->SetTextFieldVal(a_str_breeddb_var, "Teddy");
    // Dutch Red has no tail type, so this value shows that an empty item clears a field instead of
    // being skipped: "Long" becomes empty, just as "Teddy" becomes "Red".
    pOther->SetTextFieldVal(a_str_breeddb_tailtype, "Long");
    doc.ApplyFetchedFields(n, items, pOther);
    EXPECT_EQ(CString("Red"), GetLookupFieldText(*pOther, a_str_breeddb_var));
    EXPECT_EQ(CString("Dutch"), GetLookupFieldText(*pOther, a_str_breeddb_group));
    EXPECT_TRUE(GetLookupFieldText(*pOther, a_str_breeddb_tailtype).IsEmpty());
    // The edit is dropped before the batch is rolled back, so Rex keeps its stored values.
    reg.CancelEditEnt(pOther);
    batch.Rollback();
}

TEST_F(LookupFieldsTest, DropDownValuesAndUserLists)
{
    // A document of its own, never saved here, so the entries and lists below reach neither the
    // data file nor the program-wide instance.
    CBreedDoc doc;
    doc.OnNewDocument();
    doc.UpdateAllRegs();
    doc.NotifyEntKinds();
    const LookupFieldText a[] = {{a_str_breeddb_full, "A"}, {a_str_breeddb_eyecolour, "Ruby"}};
    const LookupFieldText b[] = {{a_str_breeddb_full, "B"}, {a_str_breeddb_eyecolour, "ruby"}};
    doc.AddEntWithTexts(2, a);
    doc.AddEntWithTexts(2, b);
    // The value sets are gathered from the stored entries, so they are rebuilt once both entries
    // are in.
    doc.RebuildValueSets();
    CStringArray values;
    doc.GetDropDownValues(a_str_breeddb_eyecolour, values, FALSE);
    EXPECT_EQ(2, values.GetSize());  // the value set tells case apart

    CStringArray user;
    user.Add("Pink");
    user.Add("RUBY");
    doc.SetUserListValues(a_str_breeddb_eyecolour, user);
    // TRUE brings in the user list beside the value set. "Ruby" and "ruby" from the entries and
    // "Pink" and "RUBY" from the user fold into two texts, one for each colour.
    doc.GetDropDownValues(a_str_breeddb_eyecolour, values, TRUE);
    ASSERT_EQ(2, values.GetSize());  // each text once, whatever its case
    EXPECT_EQ(CString("Pink"), values[0]);

    CStringArray more;
    more.Add("Dark");
    more.Add("Pink");
    more.Add("pink");
    // Two texts are already there and three come in, which makes five. The second exact "Pink"
    // goes, while "pink" stays because case counts here, so four remain.
    doc.MergeUserListValues(a_str_breeddb_eyecolour, more);
    const CStringArray& merged = doc.GetUserList(a_str_breeddb_eyecolour);
    ASSERT_EQ(4, merged.GetSize());  // sorted, exact duplicates only removed
    EXPECT_EQ(CString("Dark"), merged[0]);

    const LookupFieldText pairs[] = {
        {a_str_breeddb_eartype, "Rose"}, {a_str_breeddb_eartype, ""}, {a_str_breeddb_full, "not a list"}};
    // The count limits the call to the first two pairs: "Rose" is added and the empty text is
    // passed over. With a count of three, the full name is reached, which has no drop-down list,
    // and the call returns FALSE.
    EXPECT_TRUE(doc.AddUserListValues(2, pairs));
    EXPECT_EQ(1, doc.GetUserList(a_str_breeddb_eartype).GetSize());
    EXPECT_FALSE(doc.AddUserListValues(3, pairs));
}

TEST_F(LookupFieldsTest, UserDefinedMark)
{
    CBreedDoc& doc = OpenBreeds();
    CReg& reg = *doc.GetLookupReg();
    CRegDocBatch batch(&doc);
    // Added by the user: marked.
    CEnt* pNew = reg.NewEnt();
    pNew->SetTextFieldVal(a_str_breeddb_full, "Lunkarya");
    // The number is read while the entry is still held by pNew. After the add, the entry is looked
    // up in the register by this number.
    const int added = pNew->GetEntryNo();
    reg.AddNewEnt(pNew);
    EXPECT_TRUE(reg.GetEnt(added)->GetBOOLOrDefault(l_flag_user, FALSE));
    // Changed by hand in the entries window: marked, and its values join the value sets.
    const int rex = doc.FindEntByKeyText(a_str_breeddb_full, "Rex");
    CEnt* pEdit = reg.BeginEditEnt(rex);
    // Entries from the standard set start without the mark.
    EXPECT_FALSE(pEdit->GetBOOLOrDefault(l_flag_user, FALSE));
    pEdit->SetTextFieldVal(a_str_breeddb_eartype, "Lopped");
    // The mark goes into the edited copy, so this call must come before the copy is stored. Called
    // later, it would miss the stored entry.
    doc.NoteEditedEnt(pEdit);
    reg.StoreEditedEnt(pEdit);
    EXPECT_TRUE(reg.GetEnt(rex)->GetBOOLOrDefault(l_flag_user, FALSE));
    CStringArray ears;
    // The new value is listed without a call to RebuildValueSets.
    doc.GetDropDownValues(a_str_breeddb_eartype, ears, FALSE);
    EXPECT_EQ(CString("Lopped"), ears[0]);
    batch.Commit();
}

TEST_F(LookupFieldsTest, NewBreedEntryDefaultsToGestation68)
{
    CBreedDoc& doc = OpenBreeds();
    CRegDocBatch batch(&doc);
    CEnt* pNew = doc.GetLookupReg()->NewEnt();
    pNew->ApplyDefaultFieldValues();
    EXPECT_EQ(CString("68"), GetLookupFieldText(*pNew, a_str_breeddb_gestation));
    // The entry was never added to the register, so it has to be handed back here.
    doc.GetLookupReg()->DiscardNewEnt(pNew);
}

TEST_F(LookupFieldsTest, PagesAddAndUpdateBreedEntries)
{
    CMessageBoxScript script;
    OpenBreeds();
    LinkedFieldItem items[2];
    items[0].Init(a_str_breeddb_var, nullptr);
    items[0].m_strText = "Cream";
    items[1].Init(a_str_breeddb_group, nullptr);
    items[1].m_strText = "Satin";
    ASSERT_TRUE(AddBreedDataFileEntry("Satin Cream", "Sat Cream", 2, items));
    // Fetched only after the add, since a change to the data file may put a new instance in place.
    CBreedDoc* pDoc = GetBreedDatabase();
    const int added = pDoc->FindEntByKeyText(a_str_breeddb_full, "Satin Cream");
    // ENTRY_NONE lies above the valid entry numbers, so "less than" means that the entry was
    // found.
    ASSERT_LT(added, ENTRY_NONE);
    EXPECT_EQ(CString("Satin"), GetLookupFieldText(*pDoc->GetLookupReg()->GetEnt(added), a_str_breeddb_group));

    // "Save As Breed Default": texts and the sex-specific flag by its number.
    LinkedFieldItem genotype[2];
    genotype[0].Init(a_str_breeddb_breedgenotype_male, nullptr);
    genotype[0].m_strText = "Aa";
    genotype[1].Init(breeddb_flag_hassexspecificgenotypes, nullptr);
    // A flag travels as a number in m_nRef, where a text field uses m_strText.
    genotype[1].m_nRef = 1;
    ASSERT_TRUE(UpdateBreedDataFileEntry("satin cream", 2, genotype));
    CEnt& stored = *GetBreedDatabase()->GetLookupReg()->GetEnt(added);
    EXPECT_EQ(CString("Aa"), GetLookupFieldText(stored, a_str_breeddb_breedgenotype_male));
    EXPECT_TRUE(stored.GetBOOLOrDefault(breeddb_flag_hassexspecificgenotypes, FALSE));
    EXPECT_TRUE(script.GetAsked().empty());

    // Failures warn and leave the instance as it was.
    CBreedDoc* pBefore = GetBreedDatabase();
    // Two calls fail for different reasons: the first names a breed that is not there, the second
    // a field without a drop-down list. Each shows one box, hence the two counted below.
    EXPECT_FALSE(UpdateBreedDataFileEntry("No Such Breed", 2, genotype));
    LinkedFieldItem notList[1];
    notList[0].Init(a_str_breeddb_full, nullptr);
    notList[0].m_strText = "x";
    EXPECT_FALSE(AddBreedDataFileListValues(1, notList));
    EXPECT_EQ(pBefore, GetBreedDatabase());
    ASSERT_EQ(2u, script.GetAsked().size());
    EXPECT_EQ(std::string("Failed to update breed data file."), AskedTexts(script)[0]);

    LinkedFieldItem ears[1];
    ears[0].Init(a_str_breeddb_eartype, nullptr);
    ears[0].m_strText = "Lopped";
    ASSERT_TRUE(AddBreedDataFileListValues(1, ears));
    EXPECT_GE(FindStringInArray(GetBreedDatabase()->GetUserList(a_str_breeddb_eartype), "Lopped", TRUE), 0);
}

TEST_F(LookupFieldsTest, ImportedTitleIsAddedWithItsStyle)
{
    OpenBreeds();
    EnsureTitleDatabaseOpen();
    LinkedFieldItem style[1];
    style[0].Init(a_str_title_highlightstyle, nullptr);
    style[0].m_strText = "Default";
    ASSERT_TRUE(AddTitleDataFileEntry("Supreme Champion", "Sup Ch", 1, style));
    CTitleDoc& titles = *GetTitleDatabase();
    // The title was added with the short name "Sup Ch"; the lower-case search shows that titles
    // ignore case just as breeds do.
    const int n = titles.FindEntByKeyText(a_str_title_short, "sup ch");
    ASSERT_LT(n, ENTRY_NONE);
    EXPECT_EQ(CString("Default"), GetLookupFieldText(*titles.GetLookupReg()->GetEnt(n), a_str_title_highlightstyle));
}

TEST_F(LookupFieldsTest, LinkedFieldsEnterThePageSet)
{
    CBreedDoc& doc = OpenBreeds();
    CFieldBitSet set;
    doc.AddLinkedFieldsToSet(lff_mainpage, set);
    EXPECT_EQ(11, set.GetCount());
    // The call adds to what the set already holds. The main page fields are passed a second time
    // and change nothing, so the genetics flag accounts for the step from 11 to 17.
    doc.AddLinkedFieldsToSet(lff_mainpage | lff_genetics, set);
    EXPECT_EQ(17, set.GetCount());
    EXPECT_TRUE(set.Contains(a_str_breeddb_eyecolourgenotype));
    EXPECT_EQ(6, doc.GetFlaggedFields().GetSize());
    EXPECT_EQ(a_str_breeddb_breedgenotype, doc.GetFlaggedFields()[0]);
    EXPECT_EQ(2, doc.GetKeyFields().GetSize());
}
