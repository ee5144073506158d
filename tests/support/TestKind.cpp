/*
 * Builds the schemas of two test record kinds, each on the first call and kept for the life of the
 * program, so a change a test makes through the returned reference stays for later tests. Both
 * builders add their fields first, then call BuildIndexes, then name the primary field. The sheet
 * kind also has a record class of its own, whose child count uses the same ref_a_father as the
 * schema's parent link and whose subset of cage mates needs a register index called "d-uniq".
 */
#include "tests/support/TestKind.h"

#include "database/Ent.h"
#include "database/EntMatchData.h"
#include "database/RegIndexColItem.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

namespace {
// Counts the records whose parent link points here; the records of its cage are related.
class CTestSheetKindEnt : public CEnt {
    // Gives the class the runtime information that RUNTIME_CLASS in the sheet kind's schema takes,
    // and lets objects be made from it; it needs the matching IMPLEMENT_DYNCREATE below.
    DECLARE_DYNCREATE(CTestSheetKindEnt)
public:
    void GetCompositeFieldParts(EField field, CRefArray& refs) const override
    {
        // Emptied first, so a caller's reused array comes back empty for fields other than
        // TK_CHILDREN.
        refs.RemoveAll();
        if (field == TK_CHILDREN)
            refs.Add(ref_a_father);
    }
    // Subset 0: the records of the same cage, over the register's index "d-uniq".
    BOOL GetRelatedSubset(int nSubset, CEntMatchData& search, CRegIndex*& pIndex, CString* pTitle) override
    {
        // The order matters: the register is tested before FindIndex is called on it, and an empty
        // cage goes to the base class, as it would give the condition below no value to match.
        if (nSubset != 0 || !GetReg() || IsFieldEmpty(TK_CAGE))
            return CEnt::GetRelatedSubset(nSubset, search, pIndex, pTitle);
        pIndex = GetReg()->FindIndex("d-uniq");
        auto* pCondition = new CTextFieldMatchData(TK_CAGE);
        pCondition->SetFromValue(*GetFieldVal(TK_CAGE));
        search.AddCondition(pCondition);
        if (pTitle)
            *pTitle = "Cage Mates";
        // Without such an index the result is FALSE, though the condition and title are already
        // set.
        return pIndex != nullptr;
    }
};
IMPLEMENT_DYNCREATE(CTestSheetKindEnt, CEnt)
}  // namespace

CEntConfig& GetTestKindConfig()
{
    static CEntConfig* pConfig = [] {
        auto* c = new CEntConfig;
        c->m_strSingularName = "Cavy";
        c->m_strPluralName = "Cavies";
        // Layout version 1 with the integer-encoding byte, so that counts pack and unpack.
        c->m_wKindAttributes = 0x0001;
        c->AddTextField(TK_NAME, 0x43E, "Name\nName\nName\nName\n20", nullptr);
        c->AddTextField(TK_NOTES, 0x1000C, "Notes\nNotes\nNotes\nNotes\n0", nullptr);
        c->AddBOOLField(TK_FLAG, 0x2010E, "Male\nMale\nMale\nMale\n4", "Yes", "No", -1, -1, -1);
        c->AddDateField(TK_DATE, 0x10E, "Born\nDate of Birth\nBorn\nBorn\n10");
        c->AddTimeField(TK_TIME, 0x10E, "Time\nTime\nTime\nTime\n8");
        c->AddCurrencyField(TK_AMOUNT, 0x10E, "Price\nSale Price\nPrice\nPrice\n10");
        c->AddCountField(TK_COUNT, 0x10E, "Count\nCount\nCount\nCount\n6");
        c->AddRefField(TK_PARENT, 0x40E, "Father\nFather\nFather\nFather\n20", 0, ref_a_father, "father", 0, 1, 0);
        c->AddField(TK_CHILDREN, 0x200001, "Offspring\nOffspring Count\n#\nOffspringCount\n4");
        c->SetTitleTemplate("<Name>");
        // Predefined columns: class 0 the name and the count, class 1 a custom column.
        c->AddNamedInt(0, CRegIndexColItem(TK_NAME).ToString());
        c->AddNamedInt(0, CRegIndexColItem(TK_COUNT, "~Cavy~ count").ToString());
        c->AddNamedInt(1, CRegIndexColItem::Custom("Both", "<Name> <Count>").ToString());
        c->AddNamedInt(1, "not a column");
        c->m_tokenStoreFields.Add(TK_NAME);
        c->BuildIndexes();
        c->m_primaryField = TK_NAME;
        c->m_sampleNameFields.Add(TK_NAME);  // sample links name the records as animals do
        return c;
    }();
    return *pConfig;
}

// No line here adds TK_TIME or TK_COUNT by name; look in the standard and user field groups before
// adding either.
CEntConfig& GetTestSheetKindConfig()
{
    static CEntConfig* pConfig = [] {
        auto* c = new CEntConfig;
        c->m_strSingularName = "Cavy";
        c->m_strPluralName = "Cavies";
        // Ties this schema to CTestSheetKindEnt; GetTestKindConfig sets no class, so its records
        // don't get this child count or the cage mates.
        c->m_pEntClass = RUNTIME_CLASS(CTestSheetKindEnt);
        c->m_wKindAttributes = 0x0001;
        c->AddTextField(TK_NAME, 0x43E, "Name\nName\nName\nName\n20", nullptr);
        c->AddTextField(TK_NOTES, 0x1000C, "Notes\nNotes\nNotes\nNotes\n0", nullptr);
        c->AddTextField(TK_CAGE, 0x10E, "Cage\nCage\nCage\nCage\n8", nullptr);
        c->AddBOOLField(TK_FLAG, 0x2010E, "Male\nMale\nMale\nMale\n4", "Yes", "No", -1, -1, -1);
        c->AddBOOLField(TK_ENTIRE, 0x10010E, "Entire\nEntire\nEntire\nEntire\n4", "Yes", "No", -1, -1, -1);
        c->AddDateField(TK_DATE, 0x8010E, "Born\nDate of Birth\nBorn\nBorn\n10");
        c->AddCurrencyField(TK_AMOUNT, 0x10E, "Price\nSale Price\nPrice\nPrice\n10");
        c->AddRefField(TK_PARENT, 0x40E, "Father\nFather\nFather\nFather\n20", 0, ref_a_father, "father", 0, 1, 0);
        c->AddField(TK_CHILDREN, 0x200001, "Offspring\nOffspring Count\n#\nOffspringCount\n4");
        c->AddStandardFields();
        c->AddUserFields1To3();
        c->AddUserFields4And5();
        c->AddUserDateFields();
        c->AddUserFlagFields();
        c->AddUserCurrencyFields();
        c->AddUserCountFields();
        c->SetTitleTemplate("<Name>");
        c->m_tokenStoreFields.Add(TK_NAME);
        c->BuildIndexes();
        c->m_primaryField = TK_NAME;
        return c;
    }();
    return *pConfig;
}
