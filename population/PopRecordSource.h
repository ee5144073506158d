// What the building of a population reads of the records. The population reads animals,
// matings and trial matings through this interface only, so that it never depends on how
// a record kind keeps them; the breeding document gives a source over its registers
// (breeding/document/AnalysisPopulation.h).
#pragma once

#include "platform/base/String.h"

#include "foundation/DateYMD.h"

#include "fields/EntryNo.h"
#include "fields/FieldId.h"

class CReg;

// The record kinds of a population.
enum EPopKind { popAnimal = 0, popMating = 1, popTrialMating = 2, popKindCount = 3 };

// The fields of an animal that the population needs.
struct CPopAnimalRecord {
    CString m_strName;  // empty when not recorded
    int m_nSex = 2;     // 0 female, 1 male, 2 not recorded
    int m_nEntire = 2;  // the Status flag: 0 neutered, 1 entire, 2 not recorded
    int m_nActive = 2;  // IsActive: 0, 1, 2 not recorded
    CDateYMD m_birth;   // year 0 when not recorded
    CDateYMD m_death;
    BOOL m_bInbreedingLock = FALSE;  // its parents are ignored
    int m_nFather = ENTRY_NONE;      // entry numbers
    int m_nMother = ENTRY_NONE;
};

// A mating or trial mating: its parents and, for a mating, its litter's date of birth.
struct CPopPairRecord {
    int m_nFather = ENTRY_NONE;
    int m_nMother = ENTRY_NONE;
    CDateYMD m_birth;
};

class CPopRecordSource {
public:
    virtual ~CPopRecordSource() = default;
    virtual void ReadAnimal(int entry, CPopAnimalRecord& out) = 0;
    // The text of a field of an animal; FALSE when it is not recorded.
    virtual BOOL GetAnimalText(int entry, EField field, CString& text) = 0;
    virtual void ReadPair(EPopKind kind, int entry, CPopPairRecord& out) = 0;
    // Whether the record is in its register's tagged set.
    virtual BOOL IsTagged(EPopKind kind, int entry) = 0;
    // The record's display name, as its register names it in messages.
    virtual CString GetDisplayName(EPopKind kind, int entry) = 0;
    // The animal register's long label of a field.
    virtual CString GetAnimalFieldLabel(EField field) = 0;
    // The register that holds the kind's records, for the filters' search conditions; null
    // when the records are not kept in one (the conditions then match nothing).
    virtual CReg* GetReg(EPopKind kind) const
    {
        (void)kind;
        return nullptr;
    }
};
