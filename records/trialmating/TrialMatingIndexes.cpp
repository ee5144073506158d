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

#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"
#include "records/trialmating/TrialMatingEnt.h"

#include <functional>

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
const int s_userFields[] = {g_str_u1, g_str_u2, g_str_u3, g_str_u4, g_str_u5, 378, 379, 380, 381, 382, 383, 384, 385,
                            386,      387,      388,      389,      390,      391, 392, 393, 394, 395, 396, 397, 0};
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

struct SIndexDef {
    const char* m_key;
    const char* m_title;
    std::function<void(CEntCompareData&)> m_sort;
    bool m_bEveryRecord;
    CRegIndexColItemArray m_extra;
    bool m_bSetExtra;
    bool m_bStandard;
    int m_nOptions;
};

CRegIndexColItemArray Columns(std::initializer_list<std::pair<const char*, const char*>> items)
{
    CRegIndexColItemArray columns;
    for (const auto& [title, expression] : items)
        columns.Add(CRegIndexColItem::Custom(ExpandTerms(title), expression));
    return columns;
}

CRegIndexColItemArray Concat(std::initializer_list<CRegIndexColItemArray> parts)
{
    CRegIndexColItemArray out;
    for (const auto& part : parts)
        out.Append(part);
    return out;
}

void ByParents(CEntCompareData& order, bool bMotherFirst)
{
    AddAnimalNameSortKey(order, bMotherFirst ? tm_refanimal_mother : tm_refanimal_father);
    AddAnimalNameSortKey(order, bMotherFirst ? tm_refanimal_father : tm_refanimal_mother);
}

CRegIndex* MakeIndex(CReg& reg, const SIndexDef& def)
{
    CEntCompareData order;
    if (def.m_sort)
        def.m_sort(order);
    CEntMatchData search;
    if (def.m_bEveryRecord)
        search.m_nMode = 1;
    CRegIndexDef d;
    d.m_strName = def.m_key;
    d.m_strTitle = def.m_title ? ExpandTerms(def.m_title) : CString();
    d.m_nSortKind = sortkind_deferred;
    d.m_options = BYTE(def.m_nOptions);
    d.m_pCompareData = &order;
    d.m_pMatchData = &search;
    CRegIndexColItemArray none;
    d.m_pColumns = &none;
    auto* pIndex = new CRegIndex(&reg, d);
    pIndex->m_columns.RemoveAll();
    pIndex->m_defaultColumns.RemoveAll();
    return pIndex;
}

void SetStandardMark(CRegIndex& index, bool bStandard)
{
    if (bStandard)
        index.m_nFlag |= 1;
    else
        index.m_nFlag &= ~1;
}

CReg* RegisterAt(CReg* pOwn, int nRegister)
{
    CRegDoc* pDoc = pOwn ? pOwn->GetDoc() : nullptr;
    return pDoc && nRegister < pDoc->GetRegCount() ? pDoc->GetReg(nRegister) : nullptr;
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
    const CRegIndexColItemArray inbreedingCols = Columns({{"~ShortInbreedingCoefficient~", "<InbreedingCoefficient,0>"},
                                                          {"~RelationshipCoefficient~", "<RelationshipCoefficient,0>"},
                                                          {"Generations Found", "<InbreedingCoefficient,1>"},
                                                          {"Full Generations", "<InbreedingCoefficient,2>"},
                                                          {"Ancestors Found", "<InbreedingCoefficient,4>"},
                                                          {"Unique Ancestors", "<InbreedingCoefficient,5>"},
                                                          {"Common Ancestors", "<InbreedingCoefficient,6>"},
                                                          {"CPU", "<InbreedingCoefficient,8>"}});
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
    const SIndexDef defs[] = {
        {"", "By ~father~ & ~mother~", byFather, true, pairCols, true, true, kIndexOptions},
        {"allfields", "All columns", byFather, true, allFields, true, true, kIndexOptions},
        {"userfields", "User defined fields", byFather, true, CRegIndexColItemArray(s_userFields), true, true,
         kIndexOptions},
        {"mother", "By ~mother~ & ~father~", byMother, true, pairCols, true, true, kIndexOptions},
        {"subset", "Search Results", byFather, false, pairCols, true, false, kSubsetOptions},
        {"s-tm-all-byfather", nullptr, byFather, true, none, false, false, kIndexOptions},
        {"s-tm-all-bymother", nullptr, byMother, true, none, false, false, kIndexOptions},
        {"bycreationdate", "By date of creation", byStamp(g_date_created, g_tod_created), true, none, true, true,
         kIndexOptions},
        {"byupdatedate", "By date of last update", byStamp(g_date_updated, g_tod_updated), true, none, true, true,
         kIndexOptions},
        {"byfatherandmotherwithinbreeding", "Inbreeding table", byFather, true, inbreedingCols, true, true,
         kIndexOptions},
    };
    for (const SIndexDef& def : defs) {
        CRegIndex* pIndex = reg.FindIndex(def.m_key);
        const bool bCreated = pIndex == nullptr;
        if (bCreated) {
            pIndex = MakeIndex(reg, def);
            SetStandardMark(*pIndex, def.m_bStandard);
            reg.AddIndex(pIndex, 0);
        }
        if (def.m_bStandard)
            SetStandardMark(*pIndex, true);
        if (def.m_bSetExtra)
            pIndex->m_fixedColumns.Copy(def.m_extra);
        if (bCreated) {
            pIndex->m_bResetColumns = TRUE;
            pIndex->UpdateColumns();
            pIndex->m_bResetColumns = FALSE;
            pIndex->m_defaultColumns.Copy(pIndex->m_columns);
        }
    }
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
