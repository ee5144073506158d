// What the genetics engine reads of (and writes to) the animal records: parents, sex,
// genotype text, named fields, display names and relatives. The animal register supplies
// the real one; CMemoryGeneticsRecords holds records made in memory.
#pragma once

#include "platform/base/String.h"

#include "database/FieldIds.h"
#include "fields/EntryNo.h"

#include <vector>

class CGeneticsRecords {
public:
    virtual ~CGeneticsRecords() = default;

    virtual int GetFather(int entry) const = 0;  // ENTRY_NONE when none
    virtual int GetMother(int entry) const = 0;
    // 0 female, 1 male, 2 not set.
    virtual int GetSex(int entry) const = 0;
    // The genotype fields joined with blanks; empty when none is set.
    virtual CString GetGenotypeText(int entry) const = 0;
    // FALSE when the record has no value for the field.
    virtual BOOL GetFieldText(int entry, EField field, CString& text) const = 0;
    virtual void SetFieldTextOrNull(int entry, EField field, const CString& text) = 0;
    virtual CString GetEntName(int entry) const = 0;
    virtual CString GetFieldLongLabel(EField field) const = 0;
    // Children of the animal: through the father link when it is male, the mother link when
    // female; none when its sex is not set.
    virtual void CollectChildren(std::vector<int>& out, int entry) const = 0;
    // kind 1 children of both, 2 the father's then the mother's, 3 the father's, 4 the
    // mother's, 5 the children of exactly one of them.
    virtual void CollectSiblings(std::vector<int>& out, int father, int mother, int kind) const = 0;
    // The genotype fields in their order (the breed database's flagged fields).
    virtual void GetGenotypeFields(std::vector<EField>& fields) const;
    // Lets the register release records it keeps in memory beyond its limit.
    virtual void TrimResidentEnts() const {}
    // The breed database's entry whose field equals the text, with the linked fields'
    // values; FALSE when the breed database has no drop-down linked fields (the implied text
    // is then taken directly).
    virtual BOOL HasBreedLookup() const { return FALSE; }
    virtual BOOL FetchBreedFields(EField field, const CString& text, std::vector<EField>& fieldsOut,
                                  std::vector<CString>& valuesOut) const;
};

// The six genotype fields in the breed database's order: breed, other, disease, coat pattern,
// coat colour, eye colour.
void GetStandardGenotypeFields(std::vector<EField>& fields);
