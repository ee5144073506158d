// The vaccination register's field order, columns and standard indexes, and the related-record
// subsets: the vaccination records of the same animal or of the same vet.
#include "foundation/Terms.h"

#include "database/RegIndex.h"
#include "fields/DateFieldVal.h"
#include "registers/Reg.h"

#include "records/KindIndexes.h"
#include "records/RegisterNumbers.h"
#include "records/UserFields.h"
#include "records/animal/AnimalEnt.h"
#include "records/jabrec/JabRecEnt.h"

using namespace kindindex;

void CJabRecEnt::CreateStandardIndexes(CReg* pReg)
{
    // Without a register there is nothing to set up, and the call does nothing.
    if (!pReg)
        return;
    CReg& reg = *pReg;
    CFieldArray order;
    for (int f : {j_refanimal_animal, j_refcontact_vet, j_date_jab})
        order.Add(static_cast<EField>(f));
    // This loop and the one for slots 5 to 8 walk the field numbers themselves, so each group must
    // stay contiguous: a field inserted between j_str_type1 and j_str_batchnos4 would join the
    // order here.
    for (int f = j_str_type1; f <= j_str_batchnos4; ++f)
        order.Add(static_cast<EField>(f));
    // The mark's place in the order is between the two groups of slots, which is why they cannot
    // be added in one loop.
    order.Add(j_flag_hasaddedvetent);
    for (int f = j_str_type5; f <= j_str_batchnos8; ++f)
        order.Add(static_cast<EField>(f));
    for (int f : {g_str_u1, g_str_u2, g_str_u3, g_str_u4, g_str_u5})
        order.Add(static_cast<EField>(f));
    order.AddFields(kFieldOrderEnd);
    reg.m_fieldList = order;

    CRegIndexColItemArray typical = Fields({j_refanimal_animal, j_date_jab});
    typical.Add(CRegIndexColItem::Custom(ExpandTerms("~Summary~"), "<Summary>"));
    SetDefaultColumns(reg, typical);

    // The animal's name, then the latest vaccinations first.
    CEntCompareData standard;
    AddAnimalNameSortKey(standard, j_refanimal_animal);
    standard.AddKey(new CDateFieldCompareData(j_date_jab, FALSE));
    // Keys set earlier are dropped before the copy, so the default order is just the animal's name
    // and then the date.
    reg.m_defaultSortKeys.RemoveAll();
    reg.m_defaultSortKeys.CopyFrom(standard);

    CRegIndexColItemArray named;
    reg.MakeColumnArray(named, 0, 0);
    // The slots' fields, 1 to 4 and 5 to 8, then the vet-record mark.
    const CRegIndexColItemArray all = Concat(
        {Fields({j_date_jab, j_refanimal_animal, j_refcontact_vet}), named, FieldRange(j_str_type1, j_str_batchnos4),
         FieldRange(j_str_type5, j_str_batchnos8), Fields({j_flag_hasaddedvetent}), AllColumnsEnd()});
    const CRegIndexColItemArray none;

    // A null in the third place means that the row brings no sort keys of its own; the standard
    // order is handed to EnsureIndexes beside the rows. The two "s-j-" rows have no title.
    // GetRelatedSubset refers to them by these names, so a rename has to be made in both places.
    const SKindIndexDef defs[] = {
        {"", "By ~animal~", nullptr, EveryRecord, true, none, true},
        {"allfields", "All columns", nullptr, EveryRecord, true, all, true},
        {"userfields", "User defined fields", nullptr, EveryRecord, true, UserDefinedFieldColumns(), true},
        {"subset", "Search Results", nullptr, NoRecordUntilSearched, false, none, true, 37},
        {"bydate", "By date", [](CEntCompareData& o) { o.AddKey(new CDateFieldCompareData(j_date_jab, FALSE)); },
         EveryRecord, true, none, false},
        {"s-j-all-byanimal", "", nullptr, EveryRecord, false, none, false},
        {"s-j-all-byvet", "", [](CEntCompareData& o) { AddContactNameSortKeys(o, j_refcontact_vet); }, EveryRecord,
         false, none, false},
        {"bycreationdate", "By date of creation", ByCreation, EveryRecord, true, none, false},
        {"byupdatedate", "By date of last update", ByUpdate, EveryRecord, true, none, false},
    };
    EnsureIndexes(reg, defs, standard);
}

BOOL CJabRecEnt::GetRelatedSubset(int nSubset, CEntMatchData& search, CRegIndex*& pIndex, CString* pTitle)
{
    // By subset number: the records of the same animal, of the same contact.
    static_assert(subset_animal == 0 && subset_vet == 1, "the rows are in subset order");
    // Each row joins a link field, the register it points into and the index for that link. Subset
    // 1, subset_vet, is the second row: j_refcontact_vet, breg_contacts and "s-j-all-byvet". A new
    // subset needs its row at the position of its number, and the assertion above extended. The
    // vet row gives no condition function and leaves that member at its default.
    static const SLinkSubset subsets[] = {{j_refanimal_animal, breg_animals, "s-j-all-byanimal", &AnimalLinkCondition},
                                          {j_refcontact_vet, breg_contacts, "s-j-all-byvet"}};
    return GetLinkSubset(*this, subsets, nSubset, "Vaccination records concerning %s", search, pIndex, pTitle);
}
