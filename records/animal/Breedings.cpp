/*
 * Groups animals into breedings by father, mother and date, and orders and searches the lists that
 * hold them. An animal first looks for its breeding in the sorted list of its category; if there
 * is none, a new one waits in the pending list until a merge joins equal ones and hands them to
 * the sorted and master lists. Search, sort and merge of one category must use the same order. The
 * lists are complete only after FlushPendingBreedings, which has to follow the last animal.
 */
#include "records/animal/Breedings.h"

#include "foundation/CharTables.h"

#include "database/FieldIds.h"
#include "registers/Reg.h"

#include <algorithm>

namespace {
// Pending breedings of a category are merged once there are more than this many.
constexpr size_t nMaxPending = 10000;

int Sign(int n)
{
    return n < 0 ? -1 : n > 0 ? 1 : 0;
}

int CompareNames(const CString& a, const CString& b)
{
    return CompareText(a, b, CT_NOCASE | CT_EMPTYLAST);
}

int CompareDates(const CDateYMD& a, const CDateYMD& b)
{
    // Exactly one missing year gives 1 or -1, so the dated one comes first; two missing years are
    // equal.
    if (a.m_year == 0 || b.m_year == 0)
        return (a.m_year == 0) - (b.m_year == 0);
    if (a.m_year != b.m_year)
        return Sign(a.m_year - b.m_year);
    // A month or day missing on either side ends the comparison as equal: 2010-05 without a day
    // matches 2010-05-12, while 2010-04 still comes before both.
    if (a.m_month == 0 || b.m_month == 0)
        return 0;
    if (a.m_month != b.m_month)
        return Sign(a.m_month - b.m_month);
    if (a.m_day == 0 || b.m_day == 0)
        return 0;
    return Sign(a.m_day - b.m_day);
}

CString NameOf(CReg* pReg, int nEntry)
{
    if (!pReg || !pReg->IsEntAllocated(nEntry))
        return CString();
    CEntFieldValPtr name;
    pReg->GetEntFieldVal(name, nEntry, a_str_name);
    return name.GetText("");
}
}  // namespace

// The copy constructor goes through here as well, and AddAnimalToBreedings copies its working
// breeding into the pending list. A new member that is not copied here would be lost on that way.
CBreeding& CBreeding::operator=(const CBreeding& other)
{
    if (this == &other)
        return *this;
    m_nFather = other.m_nFather;
    m_strFatherName = other.m_strFatherName;
    m_nMother = other.m_nMother;
    m_strMotherName = other.m_strMotherName;
    m_date = other.m_date;
    m_offspring.Copy(other.m_offspring);
    m_offspringNames.Copy(other.m_offspringNames);
    return *this;
}

void CBreeding::SetFather(int nEntry, LPCTSTR pszName)
{
    m_nFather = nEntry;
    m_strFatherName = pszName ? pszName : "";
}

void CBreeding::SetMother(int nEntry, LPCTSTR pszName)
{
    m_nMother = nEntry;
    m_strMotherName = pszName ? pszName : "";
}

void CBreeding::AddOffspring(int nEntry, const CString& name)
{
    // The two arrays run in parallel: the name at an index belongs to the entry at the same index,
    // so both must grow together.
    m_offspring.Add(DWORD(nEntry));
    m_offspringNames.Add(name);
}

int CompareBreedings(const CBreeding& a, const CBreeding& b, int nMode)
{
    enum EKey { fathername, mothername, father, mother, date };
    // The row number is the value of EBreedingOrder, so rows and enumerators have to change
    // together. Within a row the first key that differs decides.
    static const EKey keys[12][3] = {
        {fathername, mothername, date}, {fathername, date, mothername}, {mothername, date, fathername},
        {mothername, fathername, date}, {date, fathername, mothername}, {date, mothername, fathername},
        {father, mother, date},         {father, date, mother},         {mother, date, father},
        {mother, father, date},         {date, father, mother},         {date, mother, father},
    };
    // An order outside the table makes any two breedings equal; a merge in such an order would
    // join the whole pending list into one.
    if (nMode < 0 || nMode >= 12)
        return 0;
    for (EKey key : keys[nMode]) {
        int c = 0;
        switch (key) {
        case fathername:
            c = CompareNames(a.m_strFatherName, b.m_strFatherName);
            break;
        case mothername:
            c = CompareNames(a.m_strMotherName, b.m_strMotherName);
            break;
        case father:
            c = Sign(a.m_nFather - b.m_nFather);
            break;
        case mother:
            c = Sign(a.m_nMother - b.m_nMother);
            break;
        case date:
            c = CompareDates(a.m_date, b.m_date);
            break;
        }
        if (c != 0)
            return c;
    }
    return 0;
}

int FindBreeding(const CBreeding& breeding, const CBreedingPtrs& sorted, int nMode)
{
    // The list must already be sorted in nMode, otherwise the halving can miss a breeding that is
    // there.
    int lo = 0, hi = static_cast<int>(sorted.size()) - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        const int c = CompareBreedings(*sorted[size_t(mid)], breeding, nMode);
        if (c == 0)
            return mid;
        if (c < 0)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return -1;
}

void SortBreedings(CBreedingPtrs& list, int nMode)
{
    std::stable_sort(list.begin(), list.end(),
                     [nMode](const std::unique_ptr<CBreeding>& a, const std::unique_ptr<CBreeding>& b) {
                         return CompareBreedings(*a, *b, nMode) < 0;
                     });
}

void SortBreedings(CBreedingRefs& list, int nMode)
{
    std::stable_sort(list.begin(), list.end(),
                     [nMode](const CBreeding* a, const CBreeding* b) { return CompareBreedings(*a, *b, nMode) < 0; });
}

void MergePendingBreedings(CBreedingRefs& master, CBreedingPtrs& sorted, CBreedingPtrs& pending, int nMode)
{
    // Sorting brings equal breedings side by side, so one run over the list can join them. Three
    // pending entries for father 10, mother 20 and the same date become one breeding with three
    // offspring.
    SortBreedings(pending, nMode);
    for (size_t i = 0; i < pending.size();) {
        std::unique_ptr<CBreeding> current = std::move(pending[i]);
        size_t j = i + 1;
        // AddAnimalToBreedings gives each pending breeding exactly one animal, so taking over the
        // first offspring is enough.
        for (; j < pending.size() && CompareBreedings(*pending[j], *current, nMode) == 0; ++j)
            if (pending[j]->m_offspring.GetSize() > 0)
                current->AddOffspring(static_cast<int>(pending[j]->m_offspring[0]), pending[j]->m_offspringNames[0]);
        // The master list takes the plain pointer before ownership moves to the sorted list.
        // Moving or sorting the owning pointers does not move the breeding itself, so the
        // reference holds as long as the sorted list keeps it.
        master.push_back(current.get());
        sorted.push_back(std::move(current));
        i = j;
    }
    pending.clear();
    SortBreedings(sorted, nMode);
}

void AddAnimalToBreedings(CReg* pReg, int nAnimal, int nFather, int nMother, const CDateYMD& date,
                          CBreedingRefs& master, CBreedingPtrs& fatherSorted, CBreedingPtrs& fatherPending,
                          CBreedingPtrs& motherSorted, CBreedingPtrs& motherPending, CBreedingPtrs& bothSorted,
                          CBreedingPtrs& bothPending)
{
    const bool bFather = nFather != ENTRY_NONE, bMother = nMother != ENTRY_NONE;
    if (!bFather && !bMother)
        return;
    CBreeding working;
    if (bFather)
        working.SetFather(nFather, NameOf(pReg, nFather));
    if (bMother)
        working.SetMother(nMother, NameOf(pReg, nMother));
    working.m_date = date;
    CBreedingPtrs& sorted = bFather && bMother ? bothSorted : bFather ? fatherSorted : motherSorted;
    CBreedingPtrs& pending = bFather && bMother ? bothPending : bFather ? fatherPending : motherPending;
    // FlushPendingBreedings merges with the same choice of order: father first wherever a father
    // is known, mother first otherwise. Changing it in one place only would break the search
    // below.
    const int mode = bFather ? bo_father_mother_date : bo_mother_father_date;
    const CString name = NameOf(pReg, nAnimal);
    // Only the sorted list is searched. An equal breeding that is still pending is not noticed, so
    // a second one is added and the two are joined at the merge.
    const int at = FindBreeding(working, sorted, mode);
    if (at >= 0) {
        sorted[size_t(at)]->AddOffspring(nAnimal, name);
        return;
    }
    working.AddOffspring(nAnimal, name);
    pending.push_back(std::make_unique<CBreeding>(working));
    if (pending.size() > nMaxPending)
        MergePendingBreedings(master, sorted, pending, mode);
}

void FlushPendingBreedings(CBreedingRefs& master, CBreedingPtrs& fatherSorted, CBreedingPtrs& fatherPending,
                           CBreedingPtrs& motherSorted, CBreedingPtrs& motherPending, CBreedingPtrs& bothSorted,
                           CBreedingPtrs& bothPending)
{
    if (!bothPending.empty())
        MergePendingBreedings(master, bothSorted, bothPending, bo_father_mother_date);
    if (!fatherPending.empty())
        MergePendingBreedings(master, fatherSorted, fatherPending, bo_father_mother_date);
    if (!motherPending.empty())
        MergePendingBreedings(master, motherSorted, motherPending, bo_mother_father_date);
}
