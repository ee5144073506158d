// The trial mating register's field order, default sort and columns, and its standard indexes:
// created when missing, refreshed (marks, extra columns) when found. Also the records related to
// a trial mating: the actual matings and the trial matings that share a parent.
#include "foundation/Terms.h"

#include "database/EntMatchData.h"
#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "fields/DateFieldVal.h"
#include "fields/TimeOfDayFieldVal.h"
#include "registers/Reg.h"

#include "records/KindIndexes.h"
#include "records/RegisterNumbers.h"
#include "records/UserFields.h"
#include "records/animal/AnimalEnt.h"
#include "records/trialmating/TrialMatingEnt.h"

#include <functional>

using namespace kindindex;

namespace {
const int s_fieldOrder[] = {tm_refanimal_father,
                            tm_refanimal_mother,
                            g_str_u1,
                            g_str_u2,
                            g_str_u3,
                            g_str_u4,
                            g_str_u5,
                            378,
                            379,
                            380,
                            381,
                            382,
                            383,
                            384,
                            385,
                            386,
                            387,
                            388,
                            389,
                            390,
                            391,
                            392,
                            393,
                            394,
                            395,
                            396,
                            397,
                            436,
                            437,
                            438,
                            439,
                            440,
                            g_strmulti_history,
                            g_strmulti_notes,
                            0};
const int s_allFieldsRest[] = {g_str_u1,
                               g_str_u2,
                               g_str_u3,
                               g_str_u4,
                               g_str_u5,
                               g_strmulti_notes,
                               378,
                               379,
                               380,
                               381,
                               382,
                               383,
                               384,
                               385,
                               386,
                               387,
                               388,
                               389,
                               390,
                               391,
                               392,
                               393,
                               394,
                               395,
                               396,
                               397,
                               g_date_created,
                               g_tod_created,
                               g_date_updated,
                               g_tod_updated,
                               g_str_source,
                               0};

constexpr int kIndexOptions = 0x23;
constexpr int kSubsetOptions = 0x25;
// New indexes go first; only a row's own columns are set again on later set-ups.
const SKindIndexPolicy kPolicy{0, false, true};

void ByParents(CEntCompareData& order, bool bMotherFirst)
{
    AddAnimalNameSortKey(order, bMotherFirst ? tm_refanimal_mother : tm_refanimal_father);
    AddAnimalNameSortKey(order, bMotherFirst ? tm_refanimal_father : tm_refanimal_mother);
}

}  // namespace

void CTrialMatingEnt::CreateStandardIndexes(CReg* pReg)
{
    if (!pReg)
        return;
    CReg& reg = *pReg;
    reg.m_fieldList.SetFields(s_fieldOrder);
    CRegIndexColItemArray typical;
    for (EField f : {tm_refanimal_father, tm_refanimal_mother})
        typical.Add(CRegIndexColItem(f));
    reg.m_defaultTypicalColumns.Copy(typical);
    reg.m_defaultPopupColumns.Copy(typical);
    if (reg.m_typicalColumns.GetSize() == 0) {
        reg.SetTypicalColumns(typical);
        reg.SetPopupColumns(typical);
    }
    reg.m_defaultSortKeys.RemoveAll();
    ByParents(reg.m_defaultSortKeys, false);

    const CRegIndexColItemArray pairCols = Columns({{"~ShortInbreedingCoefficient~", "<InbreedingCoefficient>"},
                                                    {"~ShortRelationshipCoefficient~", "<RelationshipCoefficient,0>"}});
    const CRegIndexColItemArray inbreedingCols = PairInbreedingColumns();
    CRegIndexColItemArray named;
    reg.MakeColumnArray(named, 0, 0);
    CRegIndexColItemArray parents;
    parents.Add(CRegIndexColItem(tm_refanimal_father));
    parents.Add(CRegIndexColItem(tm_refanimal_mother));
    const CRegIndexColItemArray allFields = Concat({pairCols, parents, named, CRegIndexColItemArray(s_allFieldsRest)});
    const CRegIndexColItemArray none;

    auto byFather = [](CEntCompareData& o) { ByParents(o, false); };
    auto byMother = [](CEntCompareData& o) { ByParents(o, true); };
    auto byStamp = [](EField date, EField time) {
        return [date, time](CEntCompareData& o) {
            o.AddKey(new CDateFieldCompareData(date, FALSE));
            o.AddKey(new CTimeOfDayFieldCompareData(time, FALSE));
            ByParents(o, false);
        };
    };
    const SKindIndexDef defs[] = {
        {"", "By ~father~ & ~mother~", byFather, EveryRecord, true, pairCols, true, kIndexOptions},
        {"allfields", "All columns", byFather, EveryRecord, true, allFields, true, kIndexOptions},
        {"userfields", "User defined fields", byFather, EveryRecord, true, UserDefinedFieldColumns(), true,
         kIndexOptions},
        {"mother", "By ~mother~ & ~father~", byMother, EveryRecord, true, pairCols, true, kIndexOptions},
        {"subset", "Search Results", byFather, nullptr, false, pairCols, true, kSubsetOptions},
        {"s-tm-all-byfather", nullptr, byFather, EveryRecord, false, none, false, kIndexOptions},
        {"s-tm-all-bymother", nullptr, byMother, EveryRecord, false, none, false, kIndexOptions},
        {"bycreationdate", "By date of creation", byStamp(g_date_created, g_tod_created), EveryRecord, true, none, true,
         kIndexOptions},
        {"byupdatedate", "By date of last update", byStamp(g_date_updated, g_tod_updated), EveryRecord, true, none,
         true, kIndexOptions},
        {"byfatherandmotherwithinbreeding", "Inbreeding table", byFather, EveryRecord, true, inbreedingCols, true,
         kIndexOptions},
    };
    EnsureIndexes(reg, defs, CEntCompareData(), kPolicy);
}

BOOL CTrialMatingEnt::GetRelatedSubset(int nSubset, CEntMatchData& search, CRegIndex*& pIndex, CString* pTitle)
{
    if (pTitle)
        pTitle->Empty();
    search.RemoveAll();
    search.m_nMode = 0;
    CReg* pAnimals = RegisterAt(m_pReg, breg_animals);
    if (!pAnimals)
        return FALSE;
    auto parent = [&](EField own) -> CAnimalEnt* {
        const int entry = GetRefOrDefault(own, ENTRY_NONE);
        return entry != ENTRY_NONE && pAnimals->IsEntAllocated(entry)
                   ? dynamic_cast<CAnimalEnt*>(pAnimals->GetEnt(entry))
                   : nullptr;
    };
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
        if (!on(pFather, m_refanimal_father) || !on(pMother, m_refanimal_mother))
            return FALSE;
        pTarget = RegisterAt(m_pReg, breg_matings);
        index = "s-m-all-byfather";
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
    CRegIndex* pFound = pTarget && index ? pTarget->GetIndexByName(index) : nullptr;
    if (!pFound) {
        search.RemoveAll();
        return FALSE;
    }
    pIndex = pFound;
    if (pTitle)
        *pTitle = ExpandTerms(title);
    return TRUE;
}
