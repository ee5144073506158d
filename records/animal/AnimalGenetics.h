// What the animal kind asks of the genetics: whether a gene configuration can be used, the
// genotype checks of an animal, and its genotype text. The genetics sit above the animal kind
// (they walk its pedigree), so they plug themselves in here when they start; until then the
// genetics features read as unavailable.
#pragma once

#include "platform/base/String.h"

class CReg;
class CStringArray;

class CAnimalGeneticsServices {
public:
    virtual ~CAnimalGeneticsServices() = default;
    // Empty when the genetics can be used, else why not.
    virtual CString GetUnavailableText() = 0;
    // Lines beginning 'E' (error) or 'W' (warning) appended for the animal's genotype against
    // its own fields, and against its parents'.
    virtual void VerifyGenotypeAgainstFields(CReg& animals, int nEntry, CStringArray& lines) = 0;
    virtual void VerifyGenotypeAgainstParents(CReg& animals, int nEntry, CStringArray& lines) = 0;
};

// Installs the genetics (null: none); returns the one installed before.
CAnimalGeneticsServices* SetAnimalGeneticsServices(CAnimalGeneticsServices* pServices);
// Empty when the genetics are installed and can be used.
CString GetGeneticsUnavailableText();
// The installed genetics, or null.
CAnimalGeneticsServices* GetAnimalGeneticsServices();

// The animal's genotype fields that hold a value, joined by blanks.
CString GetGenotypeText(CReg& animals, int nEntry);
