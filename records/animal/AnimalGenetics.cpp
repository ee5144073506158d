#include "records/animal/AnimalGenetics.h"

#include "database/FieldIds.h"
#include "registers/Reg.h"

namespace {
CAnimalGeneticsServices* s_pServices = nullptr;
}  // namespace

CAnimalGeneticsServices* SetAnimalGeneticsServices(CAnimalGeneticsServices* pServices)
{
    CAnimalGeneticsServices* pBefore = s_pServices;
    s_pServices = pServices;
    return pBefore;
}

CAnimalGeneticsServices* GetAnimalGeneticsServices()
{
    return s_pServices;
}

CString GetGeneticsUnavailableText()
{
    if (!s_pServices)
        return "The genetics features are not available in this version yet.";
    return s_pServices->GetUnavailableText();
}

CString GetGenotypeText(CReg& animals, int nEntry)
{
    // The genotype fields in the order the breed data lists them.
    static const EField fields[] = {a_str_breeddb_breedgenotype,      a_str_breeddb_coatpatterngenotype,
                                    a_str_breeddb_coatcolourgenotype, a_str_breeddb_eyecolourgenotype,
                                    a_str_breeddb_othergenotype,      a_str_breeddb_diseasegenotype};
    CString text;
    for (EField field : fields) {
        CEntFieldValPtr value;
        animals.GetEntFieldVal(value, nEntry, field);
        const CString part = value.GetText("");
        if (part.IsEmpty())
            continue;
        if (!text.IsEmpty())
            text += ' ';
        text += part;
    }
    return text;
}
