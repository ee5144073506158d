// The forms the litter mates window prints with, remembered per database.
#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "database/RegDocSettings.h"
#include "registers/Reg.h"

#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"

namespace {

const char kPedigreeKey[] = "LitterPedigreeFormName";
const char kAgreementKey[] = "LitterSaleAgreementFormName";

// Null comes back both for a record outside any register and for a register without a document, so
// each caller tests the result before using it.
CRegDocSettings* SettingsOf(CEnt& ent)
{
    CRegDoc* pDoc = ent.GetReg() ? ent.GetReg()->GetDoc() : nullptr;
    return pDoc ? pDoc->GetSettings() : nullptr;
}

CString Remembered(CEnt& ent, LPCTSTR key)
{
    CRegDocSettings* pSettings = SettingsOf(ent);
    return pSettings ? pSettings->GetRegString(breg_animals, key, "") : CString();
}

void Remember(CEnt& ent, LPCTSTR key, const CString& name)
{
    // An empty name leaves the remembered one as it was, so passing one to a setter does not bring
    // the default back.
    if (name.IsEmpty())
        return;
    if (CRegDocSettings* pSettings = SettingsOf(ent))
        pSettings->SetRegString(breg_animals, key, name);
}

}  // namespace

CString CAnimalEnt::GetLitterPedigreeFormName()
{
    const CString remembered = Remembered(*this, kPedigreeKey);
    // An empty answer means either that nothing was remembered or that no settings could be
    // reached; both give the default.
    return remembered.IsEmpty() ? CString("Pedigree - 3 G Grid, Logo, Inbreeding") : remembered;
}

CString CAnimalEnt::GetLitterSaleAgreementFormName()
{
    const CString remembered = Remembered(*this, kAgreementKey);
    // Only the default passes through ExpandTerms; a remembered name is returned as it was stored.
    return remembered.IsEmpty() ? ExpandTerms("Agreements - Sale Agreement") : remembered;
}

void CAnimalEnt::SetLitterPedigreeFormName(const CString& name)
{
    Remember(*this, kPedigreeKey, name);
}

void CAnimalEnt::SetLitterSaleAgreementFormName(const CString& name)
{
    Remember(*this, kAgreementKey, name);
}
