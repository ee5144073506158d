// The vaccination register's field order, columns and standard indexes, and the related-record
// subsets: the vaccination records of the same animal or of the same vet.
#include "foundation/Terms.h"

#include "database/RegIndex.h"
#include "fields/DateFieldVal.h"
#include "fields/TimeOfDayFieldVal.h"
#include "registers/Reg.h"

#include "records/KindIndexes.h"
#include "records/RegisterNumbers.h"
#include "records/jabrec/JabRecEnt.h"

using namespace kindindex;

namespace {
CRegIndexColItemArray SlotFields(int first, int last, bool bWithMark)
{
    CRegIndexColItemArray out;
    for (int f = first; f <= last; ++f)
        out.Add(CRegIndexColItem(static_cast<EField>(f)));
    if (bWithMark)
        out.Add(CRegIndexColItem(j_flag_hasaddedvetent));
    return out;
}

void ByDateTime(CEntCompareData& o, EField date, EField time)
{
    o.AddKey(new CDateFieldCompareData(date, FALSE));
    o.AddKey(new CTimeOfDayFieldCompareData(time, FALSE));
}
}  // namespace

void CJabRecEnt::CreateStandardIndexes(CReg* pReg)
{
    if (!pReg)
        return;
    CReg& reg = *pReg;
    CFieldArray order;
    for (int f : {j_refanimal_animal, j_refcontact_vet, j_date_jab})
        order.Add(static_cast<EField>(f));
    for (int f = j_str_type1; f <= j_str_batchnos4; ++f)
        order.Add(static_cast<EField>(f));
    order.Add(j_flag_hasaddedvetent);
    for (int f = j_str_type5; f <= j_str_batchnos8; ++f)
        order.Add(static_cast<EField>(f));
    for (int f : {g_str_u1, g_str_u2, g_str_u3, g_str_u4, g_str_u5})
        order.Add(static_cast<EField>(f));
    for (int f = 378; f <= 397; ++f)
        order.Add(static_cast<EField>(f));
    for (int f = g_date_created; f <= g_str_source; ++f)
        order.Add(static_cast<EField>(f));
    order.Add(g_strmulti_history);
    order.Add(g_strmulti_notes);
    reg.m_fieldList = order;

    CRegIndexColItemArray typical = Fields({j_refanimal_animal, j_date_jab});
    typical.Add(CRegIndexColItem::Custom(ExpandTerms("~Summary~"), "<Summary>"));
    reg.m_defaultTypicalColumns.Copy(typical);
    if (reg.m_typicalColumns.GetSize() == 0)
        reg.SetTypicalColumns(typical);

    // The animal's name, then the latest vaccinations first.
    CEntCompareData standard;
    AddAnimalNameSortKey(standard, j_refanimal_animal);
    standard.AddKey(new CDateFieldCompareData(j_date_jab, FALSE));
    reg.m_defaultSortKeys.RemoveAll();
    reg.m_defaultSortKeys.CopyFrom(standard);

    CRegIndexColItemArray named;
    reg.MakeColumnArray(named, 0, 0);
    const CRegIndexColItemArray all = Concat(
        {Fields({j_date_jab, j_refanimal_animal, j_refcontact_vet}), named, SlotFields(232, 243, false),
         SlotFields(446, 457, true), Fields({g_str_u1, g_str_u2, g_str_u3, g_str_u4, g_str_u5, g_strmulti_notes}),
         SlotFields(378, 397, false), SlotFields(g_date_created, g_str_source, false)});
    const CRegIndexColItemArray user =
        Concat({Fields({g_str_u1, g_str_u2, g_str_u3, g_str_u4, g_str_u5}), SlotFields(378, 397, false)});
    const CRegIndexColItemArray none;

    const SKindIndexDef defs[] = {
        {"", "By ~animal~", nullptr, EveryRecord, true, none, true},
        {"allfields", "All columns", nullptr, EveryRecord, true, all, true},
        {"userfields", "User defined fields", nullptr, EveryRecord, true, user, true},
        {"subset", "Search Results", nullptr, NoRecordUntilSearched, false, none, true, 37},
        {"bydate", "By date", [](CEntCompareData& o) { o.AddKey(new CDateFieldCompareData(j_date_jab, FALSE)); },
         EveryRecord, true, none, false},
        {"s-j-all-byanimal", "", nullptr, EveryRecord, false, none, false},
        {"s-j-all-byvet", "", [](CEntCompareData& o) { AddContactNameSortKeys(o, j_refcontact_vet); }, EveryRecord,
         false, none, false},
        {"bycreationdate", "By date of creation",
         [](CEntCompareData& o) { ByDateTime(o, g_date_created, g_tod_created); }, EveryRecord, true, none, false},
        {"byupdatedate", "By date of last update",
         [](CEntCompareData& o) { ByDateTime(o, g_date_updated, g_tod_updated); }, EveryRecord, true, none, false},
    };
    EnsureIndexes(reg, defs, standard);
}

BOOL CJabRecEnt::GetRelatedSubset(int nSubset, CEntMatchData& search, CRegIndex*& pIndex, CString* pTitle)
{
    // By subset number: the records of the same animal, of the same contact.
    static_assert(subset_animal == 0 && subset_vet == 1, "the rows are in subset order");
    static const SLinkSubset subsets[] = {{j_refanimal_animal, breg_animals, "s-j-all-byanimal"},
                                          {j_refcontact_vet, breg_contacts, "s-j-all-byvet"}};
    return GetLinkSubset(*this, subsets, nSubset, "Vaccination records concerning %s", search, pIndex, pTitle);
}
