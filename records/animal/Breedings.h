// The breedings the animal records reveal: a father, a mother and a date of birth with the
// animals born of that pair on that date. Built by passing every animal through
// AddAnimalToBreedings; new breedings wait in pending lists that are sorted and merged into
// the searchable sorted lists only every 10,000 breedings and at the end.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"

#include "foundation/DateYMD.h"

#include "fields/EntryNo.h"

#include <memory>
#include <vector>

class CReg;

class CBreeding : public CObject {
public:
    CBreeding() = default;
    CBreeding(const CBreeding& other) : CObject() { *this = other; }
    CBreeding& operator=(const CBreeding& other);

    // The entry and, when one is given and not empty, the name; otherwise the name is empty.
    void SetFather(int nEntry, LPCTSTR pszName = nullptr);
    void SetMother(int nEntry, LPCTSTR pszName = nullptr);
    void AddOffspring(int nEntry, const CString& name);

    int m_nFather = ENTRY_NONE;
    CString m_strFatherName;
    int m_nMother = ENTRY_NONE;
    CString m_strMotherName;
    CDateYMD m_date;  // year 0: no date; month or day 0: not given
    CDWordArray m_offspring;
    CStringArray m_offspringNames;
};

// Lists that own their breedings (the sorted and pending lists), and the master list that
// refers to every finished breeding.
using CBreedingPtrs = std::vector<std::unique_ptr<CBreeding>>;
using CBreedingRefs = std::vector<CBreeding*>;

// The orders of CompareBreedings: names (0-5) or entry numbers (6-11) of father and mother,
// and the date, in the order the mode's name says.
enum EBreedingOrder : int {
    bo_fathername_mothername_date = 0,
    bo_fathername_date_mothername = 1,
    bo_mothername_date_fathername = 2,
    bo_mothername_fathername_date = 3,
    bo_date_fathername_mothername = 4,
    bo_date_mothername_fathername = 5,
    bo_father_mother_date = 6,
    bo_father_date_mother = 7,
    bo_mother_date_father = 8,
    bo_mother_father_date = 9,
    bo_date_father_mother = 10,
    bo_date_mother_father = 11,
};

// Names without regard to case with an empty name last; entries as numbers; an undated
// breeding after a dated one, dates by year, then month and day where both give them.
int CompareBreedings(const CBreeding& a, const CBreeding& b, int nMode);
// The position of a breeding equal to the one given, found by halving; -1 when none.
int FindBreeding(const CBreeding& breeding, const CBreedingPtrs& sorted, int nMode);
// Stable, so that breedings that compare equal keep their order.
void SortBreedings(CBreedingPtrs& list, int nMode);
void SortBreedings(CBreedingRefs& list, int nMode);

// One animal with its parents and date of birth into the lists of its category: both parents
// known, only the father, only the mother. With a register the names are read from it.
void AddAnimalToBreedings(CReg* pReg, int nAnimal, int nFather, int nMother, const CDateYMD& date,
                          CBreedingRefs& master, CBreedingPtrs& fatherSorted, CBreedingPtrs& fatherPending,
                          CBreedingPtrs& motherSorted, CBreedingPtrs& motherPending, CBreedingPtrs& bothSorted,
                          CBreedingPtrs& bothPending);
// Sorts the pending list, joins the offspring of equal breedings into one, moves the result
// into the sorted and master lists and sorts the sorted list.
void MergePendingBreedings(CBreedingRefs& master, CBreedingPtrs& sorted, CBreedingPtrs& pending, int nMode);
// Merges every non-empty pending list: both parents, father only, mother only.
void FlushPendingBreedings(CBreedingRefs& master, CBreedingPtrs& fatherSorted, CBreedingPtrs& fatherPending,
                           CBreedingPtrs& motherSorted, CBreedingPtrs& motherPending, CBreedingPtrs& bothSorted,
                           CBreedingPtrs& bothPending);

// The lists of one build, for callers that want them together.
struct CBreedingsList {
    CBreedingRefs m_master;
    CBreedingPtrs m_fatherSorted, m_fatherPending, m_motherSorted, m_motherPending, m_bothSorted, m_bothPending;

    void Add(CReg* pReg, int nAnimal, int nFather, int nMother, const CDateYMD& date)
    {
        AddAnimalToBreedings(pReg, nAnimal, nFather, nMother, date, m_master, m_fatherSorted, m_fatherPending,
                             m_motherSorted, m_motherPending, m_bothSorted, m_bothPending);
    }
    void Flush()
    {
        FlushPendingBreedings(m_master, m_fatherSorted, m_fatherPending, m_motherSorted, m_motherPending, m_bothSorted,
                              m_bothPending);
    }
};
