// The trial mating register's field order, default sort and columns, and its standard indexes:
// created when missing, refreshed (marks, extra columns) when found. Also the records related to
// a trial mating: the actual matings and the trial matings that share a parent.
#include "foundation/Terms.h"

#include "database/EntMatchData.h"
#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"

#include "records/KindIndexes.h"
#include "records/RegisterNumbers.h"
#include "records/UserFields.h"
#include "records/animal/AnimalEnt.h"
#include "records/trialmating/TrialMatingEnt.h"

using namespace kindindex;

namespace {
// The trial mating's own fields; kFieldOrderEnd follows.
const int s_fieldOrder[] = {
    tm_refanimal_father, tm_refanimal_mother, g_str_u1, g_str_u2, g_str_u3, g_str_u4, g_str_u5, 0};

constexpr int kIndexOptions = 0x23;
// Used by the "subset" row alone. It shares the bits 0x21 with kIndexOptions, but has 0x04 set
// where that has 0x02.
constexpr int kSubsetOptions = 0x25;
// New indexes go first; only a row's own columns are set again on later set-ups.
const SKindIndexPolicy kPolicy{0, false, true};

// Adds two keys to whatever the order already holds: the father's name first, then the mother's to
// settle ties. Trial matings of one father therefore stand together, sorted by mother.
void ByFather(CEntCompareData& order)
{
    AddAnimalNameSortKey(order, tm_refanimal_father);
    AddAnimalNameSortKey(order, tm_refanimal_mother);
}
// The same two keys the other way round, so that the trial matings of one mother stand together.
void ByMother(CEntCompareData& order)
{
    AddAnimalNameSortKey(order, tm_refanimal_mother);
    AddAnimalNameSortKey(order, tm_refanimal_father);
}

}  // namespace

// Sets the register's field order, default columns and default sort, then hands the whole table of
// standard indexes to EnsureIndexes. Without a register it does nothing.
void CTrialMatingEnt::CreateStandardIndexes(CReg* pReg)
{
    if (!pReg)
        return;
    CReg& reg = *pReg;
    SetFieldOrder(reg, s_fieldOrder);
    const CRegIndexColItemArray parents = Fields({tm_refanimal_father, tm_refanimal_mother});
    SetDefaultColumns(reg, parents, &parents);
    // ByFather adds keys and removes none, so the list is emptied first; otherwise a second set-up
    // of the same register would leave the two keys in it twice.
    reg.m_defaultSortKeys.RemoveAll();
    ByFather(reg.m_defaultSortKeys);

    // Each pair is a column heading, written as a term, and the field code that fills the column.
    // Three indexes show exactly these two columns, and "All columns" starts with them.
    const CRegIndexColItemArray pairCols = Columns({{"~ShortInbreedingCoefficient~", "<InbreedingCoefficient>"},
                                                    {"~ShortRelationshipCoefficient~", "<RelationshipCoefficient,0>"}});
    const CRegIndexColItemArray inbreedingCols = PairInbreedingColumns();
    CRegIndexColItemArray named;
    reg.MakeColumnArray(named, 0, 0);
    // The order here is the order of the columns: the two coefficients, the parents, what the
    // register itself put into the array, then the end part.
    const CRegIndexColItemArray allFields = Concat({pairCols, parents, named, AllColumnsEnd()});
    const CRegIndexColItemArray none;

    // The first value of a row is the key by which an index is found again, the second its title.
    // GetRelatedSubset asks for "s-tm-all-byfather" and "s-tm-all-bymother" by these exact
    // strings, so a key changed here must be changed there too. Those two rows have neither title
    // nor columns.
    const SKindIndexDef defs[] = {
        {"", "By ~father~ & ~mother~", ByFather, EveryRecord, true, pairCols, true, kIndexOptions},
        {"allfields", "All columns", ByFather, EveryRecord, true, allFields, true, kIndexOptions},
        {"userfields", "User defined fields", ByFather, EveryRecord, true, UserDefinedFieldColumns(), true,
         kIndexOptions},
        {"mother", "By ~mother~ & ~father~", ByMother, EveryRecord, true, pairCols, true, kIndexOptions},
        {"subset", "Search Results", ByFather, nullptr, false, pairCols, true, kSubsetOptions},
        {"s-tm-all-byfather", nullptr, ByFather, EveryRecord, false, none, false, kIndexOptions},
        {"s-tm-all-bymother", nullptr, ByMother, EveryRecord, false, none, false, kIndexOptions},
        {"bycreationdate", "By date of creation", SortBy({ByCreation, ByFather}), EveryRecord, true, none, true,
         kIndexOptions},
        {"byupdatedate", "By date of last update", SortBy({ByUpdate, ByFather}), EveryRecord, true, none, true,
         kIndexOptions},
        {"byfatherandmotherwithinbreeding", "Inbreeding table", ByFather, EveryRecord, true, inbreedingCols, true,
         kIndexOptions},
    };
    EnsureIndexes(reg, defs, CEntCompareData(), kPolicy);
}

// Each case does three things: it adds the parent's conditions to the search, picks the register
// and the index to walk, and words the title. FindSubsetIndex then finishes the work for all of
// them. The result is FALSE when there is no animal register, when a parent the case needs is
// missing or cannot give its conditions, and for an unknown subset number.
BOOL CTrialMatingEnt::GetRelatedSubset(int nSubset, CEntMatchData& search, CRegIndex*& pIndex, CString* pTitle)
{
    // Comes before the first return, so that a call that fails early does not leave the caller
    // with the conditions or title of a previous subset.
    ClearSubset(search, pTitle);
    CReg* pAnimals = RegisterAt(m_pReg, breg_animals);
    if (!pAnimals)
        return FALSE;
    // Takes one of this record's own link fields, whereas on() below takes the link field of the
    // records searched for. The two differ for matings (tm_refanimal_father here,
    // m_refanimal_father there) and agree for trial matings.
    auto parent = [&](EField own) { return LinkedAnimal(*this, *pAnimals, own); };
    auto name = [&](EField own) { return pAnimals->GetEntName(GetRefOrDefault(own, ENTRY_NONE)); };
    CAnimalEnt* pFather = parent(tm_refanimal_father);
    CAnimalEnt* pMother = parent(tm_refanimal_mother);
    CReg* pTarget = nullptr;
    const char* index = nullptr;
    CString title;
    // The conditions a parent adds on the target's link; FALSE when it cannot.
    auto on = [&](CAnimalEnt* pParent, EField link) { return pParent && pParent->BuildFindMatchData(search, link); };
    switch (nSubset) {
    case subset_matingssameparents:
        // Both calls add to the same search, so a mating has to meet the father's and the mother's
        // conditions together. If the father fails, the mother is not tried.
        if (!on(pFather, m_refanimal_father) || !on(pMother, m_refanimal_mother))
            return FALSE;
        pTarget = RegisterAt(m_pReg, breg_matings);
        index = "s-m-all-byfather";
        // Format takes a plain character pointer for %s, hence GetString. The names are
        // temporaries that live until the end of this statement, so the pointers must not be kept
        // beyond it.
        title.Format("Matings where %s is the ~father~ and %s is the ~mother~", name(tm_refanimal_father).GetString(),
                     name(tm_refanimal_mother).GetString());
        break;
    case subset_matingssamefather:
        if (!on(pFather, m_refanimal_father))
            return FALSE;
        pTarget = RegisterAt(m_pReg, breg_matings);
        index = "s-m-all-byfather";
        title.Format("Matings where %s is the ~father~", name(tm_refanimal_father).GetString());
        break;
    case subset_matingssamemother:
        if (!on(pMother, m_refanimal_mother))
            return FALSE;
        pTarget = RegisterAt(m_pReg, breg_matings);
        index = "s-m-all-bymother";
        title.Format("Matings where %s is the ~mother~", name(tm_refanimal_mother).GetString());
        break;
    case subset_trialssamefather:
        if (!on(pFather, tm_refanimal_father))
            return FALSE;
        // Trial matings are searched in the record's own register, so no register number is looked
        // up, and the link is the same tm_ field that this record uses.
        pTarget = m_pReg;
        index = "s-tm-all-byfather";
        title.Format("Trial matings where %s is the ~father~", name(tm_refanimal_father).GetString());
        break;
    case subset_trialssamemother:
        if (!on(pMother, tm_refanimal_mother))
            return FALSE;
        pTarget = m_pReg;
        index = "s-tm-all-bymother";
        title.Format("Trial matings where %s is the ~mother~", name(tm_refanimal_mother).GetString());
        break;
    default:
        return FALSE;
    }
    return FindSubsetIndex(pTarget, index, title, search, pIndex, pTitle);
}
