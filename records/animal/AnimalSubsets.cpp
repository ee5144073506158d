// The records that stand in a fixed relation to an animal: its direct descendants, its four
// kinds of siblings and the records of other kinds that concern it, each a search over an
// index of the target register with a title and, for some, extra columns.
#include "database/EntMatchData.h"
#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "fields/DateFieldVal.h"
#include "registers/Reg.h"

#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"

namespace {
// The subsets of other registers: the target kind's animal link and its index.
struct SOtherSubset {
    // Compared with the subset asked for in GetRelatedSubset; a subset without a row in the table
    // is refused there.
    int m_nSubset;
    int m_nRegister;
    // The field of the target record that points back to the animal. It has to belong to the same
    // register as m_nRegister and m_index, since the search condition is built on it.
    EField m_link;
    const char* m_index;
    // A Format pattern with exactly one %s, which takes the animal's name.
    const char* m_title;
};
// A further kind of record that links to an animal needs only a new row here, as long as its
// register has an index by animal.
const SOtherSubset s_others[] = {
    {CAnimalEnt::subset_showings, breg_showings, s_refanimal_animal, "s-s-all-byanimal", "Show records concerning %s"},
    {CAnimalEnt::subset_vaccinations, breg_vaccinations, j_refanimal_animal, "s-j-all-byanimal",
     "Vaccination records concerning %s"},
    {CAnimalEnt::subset_vetrecs, breg_vetrecs, v_refanimal_animal, "s-v-all-byanimal", "Vet records concerning %s"},
    {CAnimalEnt::subset_appts, breg_appts, ap_refanimal_link, "s-ap-all-byanimal", "Appointments/Tasks concerning %s"},
    {CAnimalEnt::subset_accts, breg_accts, ac_refanimal_link, "s-ac-all-byanimal", "Accounting records concerning %s"},
};

// Gives nullptr when there is no own register, no document or fewer registers than the number
// needs. The caller then ends with FALSE, so a document lacking a register simply has no such
// subset.
CReg* RegisterAt(CReg* pOwn, int nRegister)
{
    CRegDoc* pDoc = pOwn ? pOwn->GetDoc() : nullptr;
    return pDoc && nRegister < pDoc->GetRegCount() ? pDoc->GetReg(nRegister) : nullptr;
}
}  // namespace

// On TRUE the search, the index and the title belong together. On FALSE pIndex keeps its old value
// and the title is empty, but the search may already hold conditions, for example the father's
// when the mother's could not be built, so it must not be used then.
BOOL CAnimalEnt::GetRelatedSubset(int nSubset, CEntMatchData& search, CRegIndex*& pIndex, CString* pTitle)
{
    if (pTitle)
        pTitle->Empty();
    search.RemoveAll();
    search.m_nMode = 0;
    const int sex = GetSex();
    // Also false for an unknown sex. Without the test that follows, such an animal would be looked
    // up as a mother.
    const bool bMale = sex == sex_male;
    if ((nSubset == subset_descendants || nSubset == subset_matings || nSubset == subset_trialmatings) &&
        sex == sex_unknown)
        return FALSE;

    CReg* pTarget = nullptr;
    const char* index = nullptr;
    CString title;
    // Without a register the name stays empty, and the titles simply end after "of ".
    const CString name = m_pReg ? m_pReg->GetEntName(GetEntryNo()) : CString();
    // A parent's record adds its own name condition; FALSE when it has none or no name.
    auto parentCondition = [&](EField link) {
        // An empty link comes back as ENTRY_NONE. The entry is checked as allocated before it is
        // fetched, so a link to a record that is gone counts as no parent.
        const int parent = GetRefOrDefault(link, ENTRY_NONE);
        auto* pParent =
            m_pReg && m_pReg->IsEntAllocated(parent) ? dynamic_cast<CAnimalEnt*>(m_pReg->GetEnt(parent)) : nullptr;
        // Called on the parent, not on this animal: the condition asks for records whose link
        // names that parent. The animal itself has the same parent, and no condition here leaves
        // it out.
        return pParent && pParent->BuildFindMatchData(search, link);
    };
    switch (nSubset) {
    case subset_descendants:
        // The descendants are the records that name this animal as father or mother, so the link
        // field and the index below must be chosen by the same sex.
        if (!BuildFindMatchData(search, bMale ? a_refanimal_father : a_refanimal_mother))
            return FALSE;
        pTarget = m_pReg;
        index = bMale ? "s-a-all-byfather" : "s-a-all-bymother";
        title.Format("Direct descendants of %s", name.GetString());
        break;
    case subset_fathersibs:
        if (!parentCondition(a_refanimal_father))
            return FALSE;
        pTarget = m_pReg;
        index = "s-a-all-byfather";
        title.Format("~Father~ sibs of %s", name.GetString());
        break;
    case subset_mothersibs:
        if (!parentCondition(a_refanimal_mother))
            return FALSE;
        pTarget = m_pReg;
        index = "s-a-all-bymother";
        title.Format("~Mother~ sibs of %s", name.GetString());
        break;
    case subset_fullsibs:
    case subset_littersibs:
        // Both conditions go into the one search, father first. If either parent is missing the
        // subset is refused, as half sibs would otherwise be listed as full ones.
        if (!parentCondition(a_refanimal_father) || !parentCondition(a_refanimal_mother))
            return FALSE;
        if (nSubset == subset_littersibs) {
            // Litter sibs are full sibs born on the same day, so without a birth date the litter
            // can't be told.
            if (IsFieldEmpty(a_date_birth))
                return FALSE;
            int y = 0, m = 0, d = 0;
            GetDateFieldVal(a_date_birth, y, m, d);
            // Made with new and handed to the search below; nothing here deletes it, so no early
            // return may be put between the two.
            auto* pBorn = new CDateFieldMatchData(a_date_birth, fcond_specific);
            pBorn->m_nOperator = fcmp_equal;
            pBorn->m_date = CDateYMD(y, m, d);
            search.AddCondition(pBorn);
        }
        pTarget = m_pReg;
        // The mother's index serves both kinds; the father is held to by his search condition
        // alone.
        index = "s-a-all-bymother";
        title.Format(nSubset == subset_fullsibs ? "Full sibs of %s" : "~Litter~ sibs of %s", name.GetString());
        break;
    case subset_matings:
    case subset_trialmatings: {
        const bool bMating = nSubset == subset_matings;
        // Link and index are picked by the same two questions, kind of mating and sex. A female's
        // trial matings give tm_refanimal_mother here and "s-tm-all-bymother" below.
        const EField link = bMating ? (bMale ? m_refanimal_father : m_refanimal_mother)
                                    : (bMale ? tm_refanimal_father : tm_refanimal_mother);
        if (!BuildFindMatchData(search, link))
            return FALSE;
        pTarget = RegisterAt(m_pReg, bMating ? breg_matings : breg_trialmatings);
        index = bMating ? (bMale ? "s-m-all-byfather" : "s-m-all-bymother")
                        : (bMale ? "s-tm-all-byfather" : "s-tm-all-bymother");
        title.Format(bMating ? "Matings where %s is the %s" : "Trial matings where %s is the %s", name.GetString(),
                     bMale ? "~father~" : "~mother~");
        break;
    }
    default:
        // A number that no row knows leaves target and index null, so it ends in FALSE below.
        for (const SOtherSubset& other : s_others) {
            if (other.m_nSubset != nSubset)
                continue;
            if (!BuildFindMatchData(search, other.m_link))
                return FALSE;
            pTarget = RegisterAt(m_pReg, other.m_nRegister);
            index = other.m_index;
            title.Format(other.m_title, name.GetString());
        }
        break;
    }
    // One test covers a missing register, an unknown subset and a register without an index of
    // that name.
    CRegIndex* pFound = pTarget && index ? pTarget->GetIndexByName(index) : nullptr;
    if (!pFound)
        return FALSE;
    pIndex = pFound;
    if (pTitle)
        *pTitle = title;
    return TRUE;
}

// The base class's columns come first and these are added behind them. The returned reference is
// the caller's own array.
CRegIndexColItemArray& CAnimalEnt::GetSubsetColumns(CRegIndexColItemArray& columns, int nSubset) const
{
    CEnt::GetSubsetColumns(columns, nSubset);
    switch (nSubset) {
    case subset_descendants: {
        const int sex = const_cast<CAnimalEnt*>(this)->GetSex();
        // The column shows the other parent, as this animal is the same one in each row: a male's
        // descendants are listed with their mothers. With the sex unknown no column is added. The
        // 0 ends the list of fields.
        if (sex != sex_unknown)
            columns.AppendFields(sex == sex_male ? a_refanimal_mother : a_refanimal_father, a_date_birth, 0);
        break;
    }
    case subset_fathersibs:
        columns.AppendFields(a_refanimal_mother, a_date_birth, 0);
        break;
    case subset_mothersibs:
        columns.AppendFields(a_refanimal_father, a_date_birth, 0);
        break;
    case subset_fullsibs:
        // Full sibs share both parents, so only the birth date tells them apart. Litter sibs share
        // that as well and get no extra column.
        columns.AppendFields(a_date_birth, 0);
        break;
    default:
        break;
    }
    return columns;
}
