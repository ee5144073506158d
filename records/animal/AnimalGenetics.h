// The genetics engine's view of the animal register: parents, sex, genotype texts, fields,
// names and children of the animals, read through the register and its linkage.
#pragma once

#include "genetics/GeneticsRecords.h"

class CAnimalEnt;
class CReg;

class CAnimalGeneticsRecords : public CGeneticsRecords {
public:
    explicit CAnimalGeneticsRecords(CReg& animals) : m_pAnimals(&animals) {}
    // The register of the record (none for a record outside any register), with the record's
    // own values standing for its entry: a record being edited answers with what the user
    // has entered, not with what is stored.
    explicit CAnimalGeneticsRecords(CAnimalEnt& own);

    int GetFather(int entry) const override;
    int GetMother(int entry) const override;
    int GetSex(int entry) const override;
    CString GetGenotypeText(int entry) const override;
    BOOL GetFieldText(int entry, EField field, CString& text) const override;
    // Another record is stored at once (inside the caller's batch when one is open); the own
    // record is only changed, its owner stores it.
    void SetFieldTextOrNull(int entry, EField field, const CString& text) override;
    CString GetEntName(int entry) const override;
    CString GetFieldLongLabel(EField field) const override;
    void CollectChildren(std::vector<int>& out, int entry) const override;
    void CollectSiblings(std::vector<int>& out, int father, int mother, int kind) const override;
    // Nothing while an own record is held: it may be one of the register's resident records.
    void TrimResidentEnts() const override;

private:
    bool IsOwn(int entry) const;
    bool IsAnimal(int entry) const;
    int GetParent(int entry, bool bFather) const;

    CReg* m_pAnimals = nullptr;
    CAnimalEnt* m_pOwn = nullptr;
};

// The animal's genotype fields that hold a value, joined by blanks.
CString GetGenotypeText(CReg& animals, int nEntry);
