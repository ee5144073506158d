// The genetics engine's view of the animal register: parents, sex, genotype texts, fields,
// names and children of the animals, read through the register and its linkage.
#pragma once

#include "genetics/GeneticsRecords.h"

class CReg;

class CAnimalGeneticsRecords : public CGeneticsRecords {
public:
    explicit CAnimalGeneticsRecords(CReg& animals) : m_animals(animals) {}

    int GetFather(int entry) const override;
    int GetMother(int entry) const override;
    int GetSex(int entry) const override;
    CString GetGenotypeText(int entry) const override;
    BOOL GetFieldText(int entry, EField field, CString& text) const override;
    // Stores the record at once (inside the caller's batch when one is open).
    void SetFieldTextOrNull(int entry, EField field, const CString& text) override;
    CString GetEntName(int entry) const override;
    CString GetFieldLongLabel(EField field) const override;
    void CollectChildren(std::vector<int>& out, int entry) const override;
    void CollectSiblings(std::vector<int>& out, int father, int mother, int kind) const override;
    void TrimResidentEnts() const override;

private:
    CReg& m_animals;
};

// The animal's genotype fields that hold a value, joined by blanks.
CString GetGenotypeText(CReg& animals, int nEntry);
