// Animal records held in memory for the genetics engine: pedigrees built by code (tests,
// benchmarks, previews) rather than read from a register.
#pragma once

#include "genetics/GeneticsRecords.h"

#include <map>
#include <vector>

// Entries are only ever appended, so a number returned by Add stays valid for the life of the
// object. Code that changes a father or mother must also clear m_indexed.
class CMemoryGeneticsRecords : public CGeneticsRecords {
public:
    // Adds an animal and returns its entry number (0, 1, 2 ...).
    int Add(LPCTSTR name, int sex, int father = ENTRY_NONE, int mother = ENTRY_NONE, LPCTSTR genotype = nullptr);
    void SetField(int entry, EField field, LPCTSTR text);
    void SetParents(int entry, int father, int mother);
    int GetCount() const { return static_cast<int>(m_animals.size()); }

    int GetFather(int entry) const override;
    int GetMother(int entry) const override;
    int GetSex(int entry) const override;
    CString GetGenotypeText(int entry) const override;
    BOOL GetFieldText(int entry, EField field, CString& text) const override;
    void SetFieldTextOrNull(int entry, EField field, const CString& text) override;
    CString GetEntName(int entry) const override;
    CString GetFieldLongLabel(EField field) const override;
    void CollectChildren(std::vector<int>& out, int entry) const override;
    // Both collectors append to out without clearing it.
    void CollectSiblings(std::vector<int>& out, int father, int mother, int kind) const override;

private:
    struct Animal {
        CString name;
        // 1 is male and 0 female; 2 is also what GetSex answers for an unknown entry.
        int sex = 2;
        int father = ENTRY_NONE;
        int mother = ENTRY_NONE;
        // Keyed by EField value; a missing key means the field has no text.
        std::map<int, CString> fields;
    };
    const Animal* Find(int entry) const;
    void ChildrenOf(std::vector<int>& out, int parent, bool viaFather) const;
    void Index() const;

    std::vector<Animal> m_animals;
    // Parent entry to child entry, one pair per child. Meaningful only while m_indexed is true, so
    // call Index before reading them.
    mutable std::multimap<int, int> m_byFather, m_byMother;
    mutable bool m_indexed = false;
};
