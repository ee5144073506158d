/*
 * Builds a new register index whose match data selects the animals of one father, one mother and
 * one birth date. Both parents write their own search condition and the date is added as a third;
 * the default index then lends its compare data and its columns, less a fixed list of field
 * numbers. The caller gets the index as the return value and its base index through the reference
 * parameter.
 */
#include "records/animal/LitterMatesIndex.h"

#include "database/EntMatchData.h"
#include "database/RegIndex.h"
#include "fields/DateFieldVal.h"
#include "registers/Reg.h"

#include "records/animal/AnimalEnt.h"

#include <algorithm>
#include <iterator>

namespace {
// The columns the litter's list leaves out: the parents and what litter mates share, the
// pictures, counts, stamps and user fields.
const int s_removedFields[] = {
    2,   3,   4,   5,   16,  18,  19,  20,  21,  22,  23,  24,  25,  26,  27,  28,  33,  36,  41,  42,  43,
    44,  45,  47,  48,  49,  50,  51,  52,  53,  54,  61,  62,  63,  64,  65,  66,  67,  68,  70,  71,  73,
    74,  75,  76,  77,  82,  83,  84,  85,  86,  87,  89,  90,  91,  92,  376, 377, 378, 379, 380, 381, 382,
    383, 384, 385, 386, 387, 388, 389, 390, 391, 392, 393, 394, 395, 396, 397, 398, 399, 400, 401, 402, 403,
    404, 405, 416, 417, 418, 419, 420, 421, 425, 426, 427, 428, 429, 435, 436, 437, 438, 439, 440, 458, 459,
    460, 461, 462, 463, 464, 466, 467, 468, 469, 470, 471, 472, 473, 474, 475, 476, 477,
};
// Adding or dropping a number above stops the build until this count is changed with it.
static_assert(std::size(s_removedFields) == 122, "the litter's list leaves out 122 fields");

// Gives null for no entry, for a number that is not allocated and for a record that is not an
// animal; the allocation test has to come before GetEnt.
CAnimalEnt* ParentOf(CReg& animals, int nEntry)
{
    return nEntry != ENTRY_NONE && animals.IsEntAllocated(nEntry) ? dynamic_cast<CAnimalEnt*>(animals.GetEnt(nEntry))
                                                                  : nullptr;
}
}  // namespace

CRegIndex* CreateLitterMatesIndex(CReg& animals, CRegIndex*& pBaseIndex, int nFather, int nMother, const CDateYMD& born)
{
    // Cleared before the first check, so every null return also leaves the caller without a base
    // index.
    pBaseIndex = nullptr;
    if (!born.IsComplete())
        return nullptr;
    CAnimalEnt* pFather = ParentOf(animals, nFather);
    CAnimalEnt* pMother = ParentOf(animals, nMother);
    CRegIndex* pBase = animals.FindIndex("s-a-all-bymother");
    CRegIndex* pDefault = animals.FindIndex("");
    if (!pFather || !pMother || !pBase || !pDefault)
        return nullptr;
    CEntMatchData search;
    if (!pFather->BuildFindMatchData(search, a_refanimal_father) ||
        !pMother->BuildFindMatchData(search, a_refanimal_mother))
        return nullptr;
    auto* pBorn = new CDateFieldMatchData(a_date_birth, fcond_specific);
    pBorn->m_nOperator = fcmp_equal;
    pBorn->m_date = born;
    search.AddCondition(pBorn);
    search.m_nMode = 0;

    CRegIndexColItemArray columns;
    for (INT_PTR i = 0; i < pDefault->m_columns.GetSize(); ++i) {
        const int field = static_cast<int>(pDefault->m_columns[i].m_field);
        // Columns are copied in the default index's order, and a field that is not in the list
        // stays, so a new default column shows up here unless its number is added.
        if (std::find(std::begin(s_removedFields), std::end(s_removedFields), field) == std::end(s_removedFields))
            columns.Add(pDefault->m_columns[i]);
    }
    CRegIndexDef def;
    def.m_strName = "s-a-littermates";
    def.m_nSortKind = sortkind_deferred;
    def.m_pCompareData = &pDefault->m_compareData;
    // The definition only points at the two locals and at the default index's compare data, so all
    // three must be alive while the index is constructed.
    def.m_pMatchData = &search;
    def.m_pColumns = &columns;
    auto* pIndex = new CRegIndex(&animals, def);
    pIndex->m_columns.Copy(columns);
    pBaseIndex = pBase;
    return pIndex;
}
