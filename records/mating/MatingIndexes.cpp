// The mating register's field order, default sort and columns, and its standard indexes:
// created when missing, refreshed (marks, extra columns) when found, so that a loaded database
// keeps the user's sorts and conditions. Also the records related to a mating: its litter and
// the matings and trial matings of the same parents.
#include "foundation/Terms.h"

#include "database/EntMatchData.h"
#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "fields/BOOLFieldVal.h"
#include "fields/DateFieldVal.h"
#include "fields/TimeOfDayFieldVal.h"
#include "registers/Reg.h"

#include "records/KindIndexes.h"
#include "records/RegisterNumbers.h"
#include "records/UserFields.h"
#include "records/animal/AnimalEnt.h"
#include "records/mating/MatingEnt.h"

#include <functional>

using namespace kindindex;

namespace {
// The mating's own fields; kFieldOrderEnd follows.
const int s_fieldOrder[] = {m_date_start,
                            m_refanimal_father,
                            m_refanimal_mother,
                            m_date_birth,
                            m_date_end,
                            m_str_tag,
                            m_currency_fee,
                            m_currency_costs,
                            m_str_costsreason,
                            g_str_u1,
                            g_str_u2,
                            g_str_u3,
                            g_str_u4,
                            g_str_u5,
                            m_str_numlive,
                            m_str_numstillborn,
                            m_str_numdiedinnesting,
                            m_strmulti_mothersdiet,
                            m_str_readywhen,
                            m_flag_hasaddedstudfeeandcostsacctent,
                            m_int_survivingmales,
                            m_int_survivingfemales,
                            0};

// The columns of "All columns" are cut in two lists so that the register's own column array can
// stand between them. Both lists end at the 0.
const int s_allFieldsLinks[] = {m_date_start, m_refanimal_father, m_refanimal_mother, m_date_end, m_date_birth, 0};
const int s_allFieldsRest[] = {m_str_tag,
                               m_currency_fee,
                               m_currency_costs,
                               m_str_costsreason,
                               m_str_numlive,
                               m_str_numstillborn,
                               m_str_numdiedinnesting,
                               m_strmulti_mothersdiet,
                               m_str_readywhen,
                               m_flag_hasaddedstudfeeandcostsacctent,
                               m_int_survivingmales,
                               m_int_survivingfemales,
                               0};

// Index options of every index, and of the search results.
constexpr int kIndexOptions = 0x23;
// Used by the "subset" row alone; the other indexes take kIndexOptions.
constexpr int kSubsetOptions = 0x25;
// New indexes go first; only a row's own columns are set again on later set-ups.
const SKindIndexPolicy kPolicy{0, false, true};

// The default sort: the father's name, the latest mating first, the mother's name.
void AddDefaultSort(CEntCompareData& order)
{
    // Keys are compared in the order they are added, so the date matters only between matings of
    // one father, and the mother's name only between those that also started on the same day.
    AddAnimalNameSortKey(order, m_refanimal_father);
    order.AddKey(new CDateFieldCompareData(m_date_start, FALSE));
    AddAnimalNameSortKey(order, m_refanimal_mother);
}

}  // namespace

// Sets the register's field order, columns and default sort first, then describes the indexes as a
// table and leaves it to EnsureIndexes to create or refresh them. A null register is ignored.
void CMatingEnt::CreateStandardIndexes(CReg* pReg)
{
    if (!pReg)
        return;
    CReg& reg = *pReg;
    // 1. Field order, the register's columns and its default sort.
    SetFieldOrder(reg, s_fieldOrder);
    const CRegIndexColItemArray typical = Fields({m_refanimal_father, m_date_start, m_refanimal_mother});
    SetDefaultColumns(reg, typical, &typical);
    // Emptied first because this set-up can run again on a register that already has its keys;
    // without it each run would append the same three once more.
    reg.m_defaultSortKeys.RemoveAll();
    AddDefaultSort(reg.m_defaultSortKeys);

    // 2. The indexes.
    const CRegIndexColItemArray matingCols =
        Columns({{"~DueDate~", "<ExpectedDateOfBirth>"},
                 {"~ShortInbreedingCoefficient~", "<InbreedingCoefficient>"},
                 {"~ShortRelationshipCoefficient~", "<RelationshipCoefficient,0>"}});
    const CRegIndexColItemArray inbreedingCols = PairInbreedingColumns();
    CRegIndexColItemArray named;
    reg.MakeColumnArray(named, 0, 0);
    // The order of the parts is the order of the columns: computed texts, dates and parents, the
    // register's array, then the remaining fields.
    const CRegIndexColItemArray allFields = Concat({matingCols, CRegIndexColItemArray(s_allFieldsLinks), named,
                                                    CRegIndexColItemArray(s_allFieldsRest), AllColumnsEnd()});
    // An empty column list for the rows that bring no columns of their own.
    const CRegIndexColItemArray none;

    auto byDefault = [](CEntCompareData& o) { AddDefaultSort(o); };
    // The first text of a row is the name the index is looked up by, the second its label.
    // GetRelatedSubset asks for "s-m-all-byfather" and "s-m-all-bymother" by name, so a renamed
    // row must be renamed there too. These two have no label.
    const SKindIndexDef defs[] = {
        {"", "By ~father~", byDefault, EveryRecord, true, matingCols, true, kIndexOptions},
        {"allfields", "All columns", byDefault, EveryRecord, true, allFields, true, kIndexOptions},
        {"userfields", "User defined fields", byDefault, EveryRecord, true, UserDefinedFieldColumns(), true,
         kIndexOptions},
        {"subset", "Search Results", byDefault, nullptr, false, matingCols, true, kSubsetOptions},
        {"bymother", "By ~mother~",
         [](CEntCompareData& o) {
             // The father is not a key here: matings of one mother follow each other from the
             // latest start to the earliest.
             AddAnimalNameSortKey(o, m_refanimal_mother);
             o.AddKey(new CDateFieldCompareData(m_date_start, FALSE));
         },
         EveryRecord, true, matingCols, true, kIndexOptions},
        {"byduedate", "By date",
         [](CEntCompareData& o) {
             // TRUE puts the earliest start first, the reverse of the default sort; matings begun
             // on the same day follow the mother's name.
             o.AddKey(new CDateFieldCompareData(m_date_start, TRUE));
             AddAnimalNameSortKey(o, m_refanimal_mother);
         },
         EveryRecord, true, matingCols, true, kIndexOptions},
        {"s-m-all-byfather", nullptr,
         [](CEntCompareData& o) {
             // Keeps all matings of one father together, ordered by mother, for the subset of the
             // same father.
             AddAnimalNameSortKey(o, m_refanimal_father);
             AddAnimalNameSortKey(o, m_refanimal_mother);
         },
         EveryRecord, false, none, false, kIndexOptions},
        {"s-m-all-bymother", nullptr,
         [](CEntCompareData& o) {
             // The mirror of the index above; it serves both the subset of the same mother and
             // that of the same parents.
             AddAnimalNameSortKey(o, m_refanimal_mother);
             AddAnimalNameSortKey(o, m_refanimal_father);
         },
         EveryRecord, false, none, false, kIndexOptions},
        {"bycreationdate", "By date of creation", SortBy({ByCreation, AddDefaultSort}), EveryRecord, true, none, true,
         kIndexOptions},
        {"byupdatedate", "By date of last update", SortBy({ByUpdate, AddDefaultSort}), EveryRecord, true, none, true,
         kIndexOptions},
        {"bydateplusinbreeding", "Inbreeding table", byDefault, EveryRecord, true, inbreedingCols, true, kIndexOptions},
    };

    EnsureIndexes(reg, defs, CEntCompareData(), kPolicy);
}

// Each case fills search with conditions and chooses a target register, an index of that register
// and a title; FindSubsetIndex then completes the result. Conditions may already have been added
// when a later step fails, so search is meaningful only after TRUE.
BOOL CMatingEnt::GetRelatedSubset(int nSubset, CEntMatchData& search, CRegIndex*& pIndex, CString* pTitle)
{
    ClearSubset(search, pTitle);
    // The parents are records of the animals' register, so even the subsets made of matings need
    // it.
    CReg* pAnimals = RegisterAt(m_pReg, breg_animals);
    if (!pAnimals)
        return FALSE;
    // A parent adds the condition that the link leads to it; null when it is not set.
    auto parent = [&](EField own) { return LinkedAnimal(*this, *pAnimals, own); };
    // Goes by the link's entry number, and gives an empty name when the link is not set.
    auto parentName = [&](EField own) {
        const int entry = GetRefOrDefault(own, ENTRY_NONE);
        return entry != ENTRY_NONE ? pAnimals->GetEntName(entry) : CString();
    };
    CAnimalEnt* pFather = parent(m_refanimal_father);
    CAnimalEnt* pMother = parent(m_refanimal_mother);
    const CString name = m_pReg ? m_pReg->GetEntName(GetEntryNo()) : CString();

    // Set by the chosen case and read only by the final call; a case that breaks out of the switch
    // must have set all three.
    CReg* pTarget = nullptr;
    const char* index = nullptr;
    CString title;
    // The matings, or the trial matings, of the same father or mother: the condition that the
    // target's link leads to the parent, asked of the trial matings' register only when it is
    // there with its index.
    auto sameParent = [&](CAnimalEnt* pParent, EField own, bool bTrial) {
        // The field of the mating's own link tells the two parents apart, and from it follow the
        // index, the title and the field to search.
        const bool bFather = own == m_refanimal_father;
        if (!pParent)
            return false;
        if (!bTrial) {
            // The field passed is the link in the target's records. Matings are searched here, so
            // the mating's own field fits; trial matings need their tm_ fields, and the litter the
            // a_ fields of animals.
            if (!pParent->BuildFindMatchData(search, own))
                return false;
            pTarget = m_pReg;
            index = bFather ? "s-m-all-byfather" : "s-m-all-bymother";
            title.Format(bFather ? "Matings where %s is the ~father~" : "Matings where %s is the ~mother~",
                         parentName(own).GetString());
            return true;
        }
        pTarget = RegisterAt(m_pReg, breg_trialmatings);
        index = bFather ? "s-tm-all-byfather" : "s-tm-all-bymother";
        // The register is tested before its index is asked for, and both before a condition is
        // added, so a database without trial matings simply has no such subset.
        if (!pTarget || !pTarget->GetIndexByName(index) ||
            !pParent->BuildFindMatchData(search, bFather ? tm_refanimal_father : tm_refanimal_mother))
            return false;
        title.Format(bFather ? "Trial matings where %s is the ~father~" : "Trial matings where %s is the ~mother~",
                     parentName(own).GetString());
        return true;
    };
    switch (nSubset) {
    case subset_litter:
    case subset_reglitter: {
        // Both parents and the birth date are required. Without the date, the conditions would
        // also fit the pair's other litters.
        if (!pFather || !pMother || IsFieldEmpty(m_date_birth))
            return FALSE;
        if (!pFather->BuildFindMatchData(search, a_refanimal_father) ||
            !pMother->BuildFindMatchData(search, a_refanimal_mother))
            return FALSE;
        int y = 0, m = 0, d = 0;
        GetDateFieldVal(m_date_birth, y, m, d);
        // The condition is allocated here and handed to search, and this method does not delete
        // it. It asks for the exact day: for a mating with a birth on 3 May, an animal of the same
        // parents born on 4 May is not in the litter.
        auto* pBorn = new CDateFieldMatchData(a_date_birth, fcond_specific);
        pBorn->m_nOperator = fcmp_equal;
        pBorn->m_date = CDateYMD(y, m, d);
        search.AddCondition(pBorn);
        // Comes on top of the parents and the date, so the registration litter is drawn from the
        // same animals as the full one.
        if (nSubset == subset_reglitter) {
            auto* pForRegistration = new CBOOLFieldMatchData(a_flag_includeinregistrationdocs, fcond_specific);
            pForRegistration->m_nValue = 1;
            search.AddCondition(pForRegistration);
        }
        search.m_nMode = 0;
        pTarget = pAnimals;
        // The name of an index in the animals' register, not one of those created above.
        index = "s-a-all-bymother";
        title.Format(nSubset == subset_litter ? "~Litter~ resulting from %s"
                                              : "~Litter~ resulting from %s (for registration only)",
                     name.GetString());
        break;
    }
    case subset_samefather:
    case subset_trialsamefather:
        // One case body serves two subsets: number 2 searches the matings, number 5 the trial
        // matings, both by the father.
        if (!sameParent(pFather, m_refanimal_father, nSubset == subset_trialsamefather))
            return FALSE;
        break;
    case subset_samemother:
    case subset_trialsamemother:
        if (!sameParent(pMother, m_refanimal_mother, nSubset == subset_trialsamemother))
            return FALSE;
        break;
    case subset_sameparents:
        // The second condition is built only if the first succeeded. None of the conditions leaves
        // out the mating itself, so it is among the matings of its own parents.
        if (!pFather || !pMother || !pFather->BuildFindMatchData(search, m_refanimal_father) ||
            !pMother->BuildFindMatchData(search, m_refanimal_mother))
            return FALSE;
        pTarget = m_pReg;
        index = "s-m-all-bymother";
        title.Format("Matings where %s & %s are the parents", parentName(m_refanimal_father).GetString(),
                     parentName(m_refanimal_mother).GetString());
        break;
    default:
        // Numbers outside the listed subsets end here, with search and title already cleared.
        return FALSE;
    }
    return FindSubsetIndex(pTarget, index, title, search, pIndex, pTitle);
}
