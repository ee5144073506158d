/*
 * Checks the per-field text settings: how they are kept as strings in a map, how they produce
 * automatic values, and how duplicate detection is tied to an index. CTextFieldSettingsCache
 * stands between callers and the map, so a write made directly to the map has to be followed by
 * Invalidate. The first tests use a bare map and cache. The later ones go through a register,
 * where changing a setting also adds or removes the field's index, and through the working copy,
 * which loads several fields and hands them back together.
 */
#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"
#include "registers/TextFieldSettings.h"

#include "tests/support/TestKind.h"

#include <gtest/gtest.h>

TEST(TextFieldSettings, StoredInTheSettingsMap)
{
    CMapStringToString map;
    CTextFieldSettingsCache cache;
    // An empty map gives the defaults. This is a reference obtained from the cache, so its values
    // are checked before Set is called for the same field.
    const CTextFieldSettings& fresh = cache.Get(map, TK_NAME);
    EXPECT_FALSE(fresh.m_bDupDetection);
    EXPECT_TRUE(fresh.m_strValue.IsEmpty());
    EXPECT_FALSE(fresh.m_bSetOnInsert || fresh.m_bSetOnUpdate || fresh.m_bSetOnImport || fresh.m_bUseSeq);
    EXPECT_EQ(fresh.m_nNextSeq, 1);
    EXPECT_EQ(fresh.m_nSeqPadding, 0);

    CTextFieldSettings s;
    s.m_bSetOnInsert = TRUE;
    s.m_bUseSeq = TRUE;
    s.m_nNextSeq = 41;
    s.m_nSeqPadding = 3;
    EXPECT_TRUE(cache.Set(map, TK_NAME, s));
    EXPECT_FALSE(cache.Set(map, TK_NAME, s));  // the same settings change nothing
    CString text;
    // A key is the prefix, the field number (15 for TK_NAME) and the setting's name. Flags are
    // stored as "t" or "f", and a flag that is off is written too, as dupdetection shows.
    ASSERT_TRUE(map.Lookup("txtfldsetting_15_useseq", text));
    EXPECT_EQ(text, "t");
    ASSERT_TRUE(map.Lookup("txtfldsetting_15_nextseq", text));
    EXPECT_EQ(text, "41");
    ASSERT_TRUE(map.Lookup("txtfldsetting_15_dupdetection", text));
    EXPECT_EQ(text, "f");

    // Three-state texts read in any of their forms; anything else gives the default.
    CMapStringToString other;
    // "Y" is read as true, but "yes" is none of the accepted forms and leaves the flag off. "12x"
    // is not read as 12: trailing characters spoil the whole number, and the default of 1 applies.
    other.SetAt("txtfldsetting_2_useseq", "Y");
    other.SetAt("txtfldsetting_2_setvalueoninsert", "yes");
    other.SetAt("txtfldsetting_2_nextseq", "12x");
    CTextFieldSettings read;
    read.Load(other, g_str_u1);
    EXPECT_TRUE(read.m_bUseSeq);
    EXPECT_FALSE(read.m_bSetOnInsert);
    EXPECT_EQ(read.m_nNextSeq, 1);

    CTextFieldSettings back;
    // Reads the map without the cache, which shows that Set wrote every setting through and did
    // not only remember it.
    back.Load(map, TK_NAME);
    EXPECT_TRUE(back == s);
}

TEST(TextFieldSettings, AutomaticValuesAndTheDialogsChecks)
{
    CMapStringToString map;
    CTextFieldSettingsCache cache;
    CTextFieldSettings numbered;
    numbered.m_bSetOnInsert = TRUE;
    numbered.m_bUseSeq = TRUE;
    numbered.m_nSeqPadding = 3;
    cache.Set(map, TK_NAME, numbered);
    CTextFieldSettings text;
    text.m_bSetOnUpdate = TRUE;
    text.m_strValue = "New";
    cache.Set(map, TK_NOTES, text);
    CFieldArray fields;
    fields.AddField(TK_NAME);
    fields.AddField(TK_NOTES);
    CFieldArray out;
    // Lists the given fields whose flag for this mode is set: the name is set on insert and the
    // notes on update. The output array is replaced by each call, not added to.
    GetAutoValueFields(avm_insert, fields, cache, map, out);
    ASSERT_EQ(out.GetSize(), 1);
    EXPECT_EQ(out[0], TK_NAME);
    GetAutoValueFields(avm_update, fields, cache, map, out);
    ASSERT_EQ(out.GetSize(), 1);
    EXPECT_EQ(out[0], TK_NOTES);
    // A mode value without a matching flag gives an empty list and also clears what the array
    // held.
    GetAutoValueFields(3, fields, cache, map, out);
    EXPECT_EQ(out.GetSize(), 0);
    // The lists follow a setting changed after they were read, through the cache or in the map.
    text.m_bSetOnInsert = TRUE;
    // The insert list has already been read once. A change made through the cache must renew it
    // without a call to Invalidate.
    cache.Set(map, TK_NOTES, text);
    GetAutoValueFields(avm_insert, fields, cache, map, out);
    EXPECT_EQ(out.GetSize(), 2);
    // This write goes past the cache, which cannot notice it. Without the Invalidate that follows,
    // the old list with both fields could still be returned.
    map.SetAt(CTextFieldSettings::MakeKey(TK_NAME, "setvalueoninsert"), "f");
    cache.Invalidate();
    GetAutoValueFields(avm_insert, fields, cache, map, out);
    ASSERT_EQ(out.GetSize(), 1);
    EXPECT_EQ(out[0], TK_NOTES);
    // Another list is read anew.
    CFieldArray names;
    names.AddField(TK_NAME);
    // The update list for both fields held the notes. It must not be given back for a list that
    // contains only the name.
    GetAutoValueFields(avm_update, names, cache, map, out);
    EXPECT_EQ(out.GetSize(), 0);

    // An empty text with sequence numbering receives the plain number.
    EXPECT_EQ(numbered.MakeAutoValue(7), "007");
    numbered.m_strValue = "CV-*/*";
    // Each star is replaced by the number, padded with zeros to three digits, so 12 appears twice
    // as "012".
    EXPECT_EQ(numbered.MakeAutoValue(12), "CV-012/012");
    EXPECT_TRUE(numbered.CheckForSave().IsEmpty());
    numbered.m_strValue = "CV";
    // Without a star the number would have no place in the text, and each record would receive the
    // same "CV".
    EXPECT_EQ(numbered.CheckForSave(),
              "When using sequence numbering, the initial value text should be either empty, or it should contain a "
              "'*'");
    CTextFieldSettings empty;
    empty.m_bSetOnUpdate = TRUE;
    // A text is required only when some automatic setting is on and numbering is off; once the
    // update flag is cleared below, the empty text is accepted.
    EXPECT_EQ(empty.CheckForSave(), "Initial value text not given");
    empty.m_bSetOnUpdate = FALSE;
    EXPECT_TRUE(empty.CheckForSave().IsEmpty());
}

TEST(TextFieldSettings, DuplicateDetectionIndexes)
{
    CFieldArray textFields;
    textFields.AddField(TK_NAME);
    EXPECT_EQ(GetDupDetectIndexName(TK_NAME), "d-dupdetect-15");
    // The prefix is compared without regard to case, and the number must belong to one of the text
    // fields passed in.
    EXPECT_EQ(ParseDupDetectIndexName("D-DupDetect-15", textFields), TK_NAME);
    // The names fail for different reasons: no number, nothing after the prefix, a field outside
    // the list, characters after the number, and another prefix.
    for (const char* name : {"d-dupdetect-abc", "d-dupdetect-", "d-dupdetect-30", "d-dupdetect-15x", "x-dupdetect-15"})
        EXPECT_EQ(ParseDupDetectIndexName(name, textFields), FIELD_NONE) << name;

    CRegDoc doc;
    CReg* pReg = new CReg;
    pReg->Init(&doc, &GetTestKindConfig());
    // The new index is not added to the register here, so the test owns it and must delete it.
    std::unique_ptr<CRegIndex> index(NewDupDetectIndex(pReg, TK_NAME));
    EXPECT_EQ(index->GetName(), "d-dupdetect-15");
    // No conditions and a single key: the index takes in records without a filter and sorts them
    // by the field, which brings equal texts next to each other.
    EXPECT_EQ(index->m_matchData.GetConditionCount(), 0);
    EXPECT_TRUE(index->m_matchData.IsAnyMode());
    ASSERT_EQ(index->m_compareData.GetKeyCount(), 1);
    EXPECT_EQ(index->m_compareData.GetKey(0).GetField(), TK_NAME);
    EXPECT_EQ(index->m_columns.GetSize(), 0);
    EXPECT_TRUE(index->m_strDescription.IsEmpty());
}

#include "tests/registers/RegTestDoc.h"

TEST(TextFieldSettings, DuplicateDetectionAddsAndRemovesTheFieldsIndex)
{
    CTestRegDoc doc;
    CReg& reg = doc.Reg(0);
    for (int i = 0; i < 3; ++i)
        AddTestRecord(reg, i);
    // Adding the records may have marked the document as modified. Clearing the flag makes the
    // later check prove that the settings change marks it.
    doc.SetModifiedFlag(FALSE);

    CTextFieldSettings s = reg.GetTextFieldSettings(TK_NAME);
    s.m_bDupDetection = TRUE;
    ASSERT_TRUE(reg.SetTextFieldSettings(TK_NAME, s));
    CRegIndex* pIndex = reg.GetDupDetectIndex(TK_NAME);
    ASSERT_NE(pIndex, nullptr);
    EXPECT_EQ(pIndex->GetCount(), 3);  // filled when added
    EXPECT_TRUE(doc.IsModified());
    CFieldArray fields;
    reg.GetDupDetectFields(fields);
    ASSERT_EQ(fields.GetSize(), 1);
    EXPECT_EQ(fields[0], TK_NAME);

    // The same settings again change nothing; another change keeps the index.
    EXPECT_FALSE(reg.SetTextFieldSettings(TK_NAME, s));
    s.m_strValue = "x";
    s.m_bSetOnInsert = TRUE;
    EXPECT_TRUE(reg.SetTextFieldSettings(TK_NAME, s));
    // The same pointer shows that the index was neither removed nor built again, since the
    // duplicate detection flag did not change.
    EXPECT_EQ(reg.GetDupDetectIndex(TK_NAME), pIndex);
    // Mode 0 lists fields set on insert and mode 1 those set on update; only the insert flag was
    // switched on.
    reg.GetAutoValueFields(0, fields);
    ASSERT_EQ(fields.GetSize(), 1);
    reg.GetAutoValueFields(1, fields);
    EXPECT_EQ(fields.GetSize(), 0);

    s.m_bDupDetection = FALSE;
    EXPECT_TRUE(reg.SetTextFieldSettings(TK_NAME, s));
    // Switching the flag off removes the index from the register, so pIndex must not be used from
    // here on.
    EXPECT_EQ(reg.GetDupDetectIndex(TK_NAME), nullptr);
    EXPECT_FALSE(reg.GetTextFieldSettings(TK_NAME).m_bDupDetection);
}

TEST(TextFieldSettings, WorkingCopyLoadsAndHandsBackEveryListedField)
{
    CTestRegDoc doc;
    CReg& reg = doc.Reg(0);
    // Only the second field gets settings of its own, so the check of At(1) shows that the copy
    // keeps the order of the field list.
    CTextFieldSettings cage = reg.GetTextFieldSettings(TK_CAGE);
    cage.m_strValue = "pen *";
    cage.m_bUseSeq = TRUE;
    ASSERT_TRUE(reg.SetTextFieldSettings(TK_CAGE, cage));

    CFieldArray fields;
    fields.AddField(TK_NAME);
    fields.AddField(TK_CAGE);
    CTextFieldSettingsWorkingCopy copy;
    copy.Load(reg, fields);
    ASSERT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(copy.At(1), cage);
    EXPECT_FALSE(copy.Apply(reg));  // nothing changed

    // A change in the first field does not keep the second from being handed back.
    copy.At(0).m_bDupDetection = TRUE;
    copy.At(1).m_nSeqPadding = 3;
    EXPECT_TRUE(copy.Apply(reg));
    EXPECT_TRUE(reg.GetTextFieldSettings(TK_NAME).m_bDupDetection);
    // Handing the copy back has the same effect as setting the field directly on the register: the
    // index for duplicate detection now exists.
    EXPECT_NE(reg.GetDupDetectIndex(TK_NAME), nullptr);
    EXPECT_EQ(reg.GetTextFieldSettings(TK_CAGE).m_nSeqPadding, 3);
}
