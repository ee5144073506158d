// The breed database's record kind: one standard breed with its names, group, variety, coat,
// eye, ear, tail and fur descriptions, gestation period and default genotypes (common to both
// sexes, or for males and females apart).
#pragma once

#include "breeding/LookupEnt.h"

// Layout version of stored breed records; layouts 0 to 3 held fewer text fields.
constexpr BYTE BREED_LAYOUT_VERSION = 4;

// One genotype kind of a breed entry: its common, male and female fields, and the left
// (male or common) and right (female) edits of the Genotype page.
struct BreedGenotypeGroup {
    const char* m_label;  // with ~terms~
    EField m_common;
    EField m_male;
    EField m_female;
    UINT m_nLeftEditId;
    UINT m_nRightEditId;
};

// The six genotype kinds, in page order.
const BreedGenotypeGroup& GetBreedGenotypeGroup(int i);
int GetBreedGenotypeGroupCount();

class CBreedEnt : public CLookupEnt {
    DECLARE_DYNCREATE(CBreedEnt)

public:
    void CreateStandardIndexes(CReg* pReg) override;
    // Layouts up to 3 held the user flag and the older text fields.
    void GetOlderLayoutFields(EPackedValueKind kind, BYTE version, CFieldArray& fields) const override;
    // Appends the full and short breed, group, variety, eye and coat colour columns.
    void AddStandardColumns(CRegIndexColItemArray& columns) override;
    // The base defaults, then the gestation period "68".
    BOOL ApplyDefaultFieldValues() override;
};

// The breed schema, filled once.
CEntConfig& GetBreedEntConfig();
// Fills the breed schema (start-up, before any breed database is opened).
void InitBreedEntFields();
