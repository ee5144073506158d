/*
 * Checks what a record reports about its own fields: required ones left empty, a combination of
 * unique fields shared with another record, and a text field that repeats another record's value.
 * Each check returns a message, or an empty string when there is nothing to report, and can also
 * hand back the fields or the record concerned. Add stores records for comparison, while
 * candidates come from NewEnt and are dropped with DiscardNewEnt without being stored. The
 * required and unique lists belong to the shared test kind, so CFieldListGuard replaces them for
 * one test and puts them back.
 */
#include "registers/TextFieldSettings.h"

#include "tests/registers/EditFixture.h"

#include <gtest/gtest.h>

namespace {
// Sets a list of the shared test kind for one test.
class CFieldListGuard {
public:
    // Copies the old entries before emptying the list. The list is held by reference and must
    // outlive the guard.
    CFieldListGuard(CFieldArray& list, std::initializer_list<EField> fields) : m_list(list)
    {
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            m_saved.push_back(list[i]);
        m_list.RemoveAll();
        for (EField f : fields)
            m_list.Add(f);
    }
    // Runs also when an ASSERT leaves the test early, so the next test finds the list as it was.
    ~CFieldListGuard()
    {
        m_list.RemoveAll();
        for (EField f : m_saved)
            m_list.Add(f);
    }

private:
    CFieldArray& m_list;
    std::vector<EField> m_saved;
};

class ValidationTest : public ::testing::Test {
protected:
    // A null name or notes, or a negative count, leaves that field not set, which is different
    // from an empty text or a count of 0.
    int Add(LPCTSTR name, int count, LPCTSTR notes = nullptr)
    {
        CEnt* e = reg.NewEnt();
        if (name)
            e->SetTextFieldVal(TK_NAME, name);
        if (count >= 0)
            e->SetIntFieldVal(TK_COUNT, count);
        if (notes)
            e->SetTextFieldVal(TK_NOTES, notes);
        // The number is read before the record is handed to the register, so e is not used after
        // that.
        const int n = e->GetEntryNo();
        reg.AddNewEnt(e);
        return n;
    }
    CEditTestDoc doc;
    CReg& reg = doc.Reg();
};
}  // namespace

TEST_F(ValidationTest, RequiredFieldsAreNamedInOneSentence)
{
    // The message names the missing fields in the order of this list. With name and date missing
    // it reads "Name and Date of Birth"; with all three missing, commas come before the final
    // "and".
    CFieldListGuard required(GetTestKindConfig().m_required, {TK_NAME, TK_NOTES, TK_DATE});
    CEnt* e = reg.GetEnt(Add("Bramble", 1, "calm"));
    e->ClearFieldVal(TK_NAME);
    CFieldArray missing;
    EXPECT_EQ(e->CheckRequiredFields(&missing), "The Name and Date of Birth fields must be specified.");
    ASSERT_EQ(missing.GetSize(), 2);
    e->SetDateFieldVal(TK_DATE, 2001, 2, 3);
    EXPECT_EQ(e->CheckRequiredFields(), "The Name field must be specified.");
    e->ClearFieldVal(TK_DATE);
    e->ClearFieldVal(TK_NOTES);
    EXPECT_EQ(e->CheckRequiredFields(), "The Name, Notes and Date of Birth fields must be specified.");
    e->SetTextFieldVal(TK_NAME, "x");
    e->SetTextFieldVal(TK_NOTES, "y");
    e->SetDateFieldVal(TK_DATE, 2001, 2, 3);
    EXPECT_EQ(e->CheckRequiredFields(), "");
}

TEST_F(ValidationTest, UniqueFieldsClashButNeverWithTheRecordItself)
{
    CFieldListGuard unique(GetTestKindConfig().m_unique, {TK_NAME, TK_COUNT});
    CRegIndex* pUniq = AddTestIndex(reg, "d-uniq", sortkind_immediate, {{TK_NAME, TRUE}, {TK_COUNT, TRUE}});
    pUniq->m_strTitle.Empty();
    const int a = Add("Bramble", -1);
    const int b = Add("Clover", 3);
    CEnt* pa = reg.GetEnt(a);
    EXPECT_EQ(pa->CheckUniqueFields(), "");

    // A new record equal on the name and with the count not set in both: not set matches not set.
    CEnt* pNew = reg.NewEnt();
    pNew->SetTextFieldVal(TK_NAME, "Bramble");
    int clash = 0;
    EXPECT_EQ(pNew->CheckUniqueFields(&clash), "The Name and Count fields must be unique. There is another Cavy "
                                               "('Bramble') that matches these fields.");
    EXPECT_EQ(clash, a);
    // The name now equals Bramble's and the count equals Clover's, but no single record has both,
    // so there is no clash. The out parameter is set back to ENTRY_NONE and does not keep the
    // earlier number.
    pNew->SetIntFieldVal(TK_COUNT, 3);
    EXPECT_EQ(pNew->CheckUniqueFields(&clash), "");
    EXPECT_EQ(clash, ENTRY_NONE);
    reg.DiscardNewEnt(pNew);
    // Clover is stored and in the index, so a lookup of its own values finds Clover itself; that
    // must not count as a clash.
    EXPECT_EQ(reg.GetEnt(b)->CheckUniqueFields(), "");

    // The note is added to the message after a blank line. It sits in the shared kind settings,
    // outside the guard, so it is emptied again below.
    GetTestKindConfig().m_strUniqueNote = "Use a suffix.";
    CEnt* pTwin = reg.NewEnt();
    pTwin->SetTextFieldVal(TK_NAME, "Clover");
    pTwin->SetIntFieldVal(TK_COUNT, 3);
    EXPECT_NE(pTwin->CheckUniqueFields().Find("these fields.\n\nUse a suffix."), -1);
    GetTestKindConfig().m_strUniqueNote.Empty();
    reg.DiscardNewEnt(pTwin);
}

TEST_F(ValidationTest, DuplicateDetectedTextFields)
{
    // The check needs this index on the notes field; it is added before the records.
    reg.AddIndex(NewDupDetectIndex(&reg, TK_NOTES));
    const int a = Add("Bramble", 1, "Calm");
    const int b = Add("Clover", 2, "Lively");
    EXPECT_EQ(reg.GetEnt(a)->CheckDupDetectFields(), "");
    CEnt* e = reg.NewEnt();
    e->SetTextFieldVal(TK_NOTES, "Lively");
    EField field = FIELD_NONE;
    int clash = 0;
    EXPECT_EQ(e->CheckDupDetectFields(&field, &clash),
              "The 'Notes' field should be unique.\n\nThere is another Cavy ('Clover') that matches this field.");
    EXPECT_EQ(field, TK_NOTES);
    EXPECT_EQ(clash, b);
    // A record made from another loses its duplicate-detected fields unless kept.
    CFieldArray keep;
    // keep is empty, so the notes are cleared. The check then passes, since an empty field is not
    // reported as a duplicate.
    e->ClearDupDetectFieldsExcept(keep);
    EXPECT_TRUE(e->IsFieldEmpty(TK_NOTES, 0));
    EXPECT_EQ(e->CheckDupDetectFields(), "");
    reg.DiscardNewEnt(e);
}
