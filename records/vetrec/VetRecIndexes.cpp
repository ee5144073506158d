// The vet register's field order, columns and standard indexes, and the related-record subsets:
// the vet records of the same animal or of the same vet.
#include "foundation/Terms.h"

#include "database/RegIndex.h"
#include "fields/DateFieldVal.h"
#include "registers/Reg.h"

#include "records/KindIndexes.h"
#include "records/RegisterNumbers.h"
#include "records/UserFields.h"
#include "records/animal/AnimalEnt.h"
#include "records/vetrec/VetRecEnt.h"

using namespace kindindex;

namespace {
// The vet record's own fields; kFieldOrderEnd follows.
const int s_fieldOrder[] = {v_refanimal_animal,
                            v_refcontact_vet,
                            v_date_visit,
                            v_str_summary,
                            v_currency_fee,
                            v_flag_hasaddedacctent,
                            v_flag_hasaddedapptent,
                            g_str_u1,
                            g_str_u2,
                            g_str_u3,
                            g_str_u4,
                            g_str_u5,
                            0};
}  // namespace

// Sets the field order and default columns, builds the standard sort, then hands that sort and a
// table of index definitions to EnsureIndexes.
void CVetRecEnt::CreateStandardIndexes(CReg* pReg)
{
    if (!pReg)
        return;
    CReg& reg = *pReg;
    SetFieldOrder(reg, s_fieldOrder);
    SetDefaultColumns(reg, Fields({v_refanimal_animal, v_date_visit, v_str_summary}));

    // By animal: the animal's name, then the newest visit first.
    CEntCompareData standard;
    AddAnimalNameSortKey(standard, v_refanimal_animal);
    // FALSE turns the date order round: of two visits by one animal, on 3 May and 10 June, the
    // June one is listed first.
    standard.AddKey(new CDateFieldCompareData(v_date_visit, FALSE));
    // The old list is emptied before the copy, so no key from an earlier setup can survive in the
    // default sort.
    reg.m_defaultSortKeys.RemoveAll();
    reg.m_defaultSortKeys.CopyFrom(standard);

    CRegIndexColItemArray named;
    reg.MakeColumnArray(named, 0, 0);
    // Seven of the kind's own fields come first, then the columns the register supplied in named,
    // then the closing columns.
    const CRegIndexColItemArray all = Concat({Fields({v_date_visit, v_refanimal_animal, v_refcontact_vet, v_str_summary,
                                                      v_currency_fee, v_flag_hasaddedacctent, v_flag_hasaddedapptent}),
                                              named, AllColumnsEnd()});
    const CRegIndexColItemArray none;

    // Each row starts with the index's key and its title. The third value is the row's own sort,
    // or nullptr where it brings none. GetRelatedSubset refers to the two "s-v-all" rows by key,
    // so a key changed here has to change there too.
    const SKindIndexDef defs[] = {
        {"", "By ~animal~", nullptr, EveryRecord, true, none, true},
        {"allfields", "All columns", nullptr, EveryRecord, true, all, true},
        {"userfields", "User defined fields", nullptr, EveryRecord, true, UserDefinedFieldColumns(), true},
        {"date", "By date", [](CEntCompareData& o) { o.AddKey(new CDateFieldCompareData(v_date_visit, FALSE)); },
         EveryRecord, true, none, false},
        {"subset", "Search Results", nullptr, NoRecordUntilSearched, false, none, true, 37},
        {"s-v-all-byanimal", "", nullptr, EveryRecord, false, none, false},
        {"s-v-all-byvet", "", [](CEntCompareData& o) { AddContactNameSortKeys(o, v_refcontact_vet); }, EveryRecord,
         false, none, false},
        {"bycreationdate", "By date of creation", ByCreation, EveryRecord, true, none, false},
        {"byupdatedate", "By date of last update", ByUpdate, EveryRecord, true, none, false},
    };
    EnsureIndexes(reg, defs, standard);
}

// The subset number picks a row, and the row names the link field, the register it points into and
// the key of the index to use. GetLinkSubset does the rest for this record.
BOOL CVetRecEnt::GetRelatedSubset(int nSubset, CEntMatchData& search, CRegIndex*& pIndex, CString* pTitle)
{
    // By subset number: the records of the same animal, of the same contact.
    static_assert(subset_animal == 0 && subset_vet == 1, "the rows are in subset order");
    // Rows are found by position, so a new subset needs its number and its row in the same place.
    // Only the animal row names a condition function; the vet row leaves that member at its
    // default.
    static const SLinkSubset subsets[] = {{v_refanimal_animal, breg_animals, "s-v-all-byanimal", &AnimalLinkCondition},
                                          {v_refcontact_vet, breg_contacts, "s-v-all-byvet"}};
    return GetLinkSubset(*this, subsets, nSubset, "Vet records concerning %s", search, pIndex, pTitle);
}
