// What the kinds' sample records share. Samples that name the sample animals are added only
// beside them: from bare names the register would make animals without their pedigrees. A table
// of rows of texts, one text per field, becomes the field list and the texts the register's
// sample routine takes.
#pragma once

#include "foundation/NamedMaps.h"

#include "database/EntConfig.h"
#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "records/RegisterNumbers.h"

#include <cstddef>

// Whether the register's database holds the sample animals' register with records in it.
inline bool HasSampleAnimals(CReg& reg)
{
    CRegDoc* pDoc = reg.GetDoc();
    CReg* pAnimals = pDoc && pDoc->GetRegCount() > breg_animals ? pDoc->GetReg(breg_animals) : nullptr;
    return pAnimals && pAnimals->GetEntCount() > 0;
}

// Whether the register's database holds the contacts' register with its kind: a sample column of
// contacts is left out (its field 0) while the register holds none.
inline bool HasContactKind(CReg& reg)
{
    CRegDoc* pDoc = reg.GetDoc();
    CReg* pContacts = pDoc && pDoc->GetRegCount() > breg_contacts ? pDoc->GetReg(breg_contacts) : nullptr;
    return pContacts && pContacts->GetConfig() && pContacts->GetConfig()->GetFieldCount() > 0;
}

// Adds one sample record per row; the texts are terms of the sample values.
template <std::size_t nRows, std::size_t nFields>
void AddSampleRows(CReg& reg, const CNamedStringMap& values, const EField (&fields)[nFields],
                   const char* const (&rows)[nRows][nFields])
{
    CFieldArray list;
    for (EField f : fields)
        list.Add(f);
    CStringArray texts;
    for (const auto& row : rows)
        for (const char* text : row)
            texts.Add(text);
    reg.AddSampleRecords(&values, list, texts, static_cast<int>(nRows), nullptr);
}
