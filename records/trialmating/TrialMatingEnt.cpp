// The trial mating's own rules: the pair's inbreeding and relationship, and its stored layouts
// of older versions.
#include "records/trialmating/TrialMatingEnt.h"

#include "database/EntConfig.h"
#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "records/FieldCodeListings.h"
#include "records/KindEntCopy.h"
#include "records/RegisterNumbers.h"
#include "records/UserFields.h"
#include "records/animal/AnimalEnt.h"
#include "records/animal/AnimalTexts.h"
#include "records/animal/Inbreeding.h"

IMPLEMENT_DYNCREATE(CTrialMatingEnt, CEnt)

namespace {
CReg* AnimalRegister(CReg* pOwn)
{
    CRegDoc* pDoc = pOwn ? pOwn->GetDoc() : nullptr;
    return pDoc && breg_animals < pDoc->GetRegCount() ? pDoc->GetReg(breg_animals) : nullptr;
}
}  // namespace

CTrialMatingEnt::CTrialMatingEnt()
{
    SetConfig(&GetTrialMatingEntConfig());
}

CTrialMatingEnt* CTrialMatingEnt::Clone() const
{
    return CopyOfKindEnt(*this);
}

CString CTrialMatingEnt::GetAttribute(LPCTSTR pszName, const CStringArray& params)
{
    const CString name(pszName ? pszName : "");
    // The listings and analyses of the pair come first, as the form templates build them.
    CString listing;
    if (GetFieldCodeListing(*this, name, params, listing))
        return listing;
    const int father = GetRefOrDefault(tm_refanimal_father, ENTRY_NONE);
    const int mother = GetRefOrDefault(tm_refanimal_mother, ENTRY_NONE);
    CReg* pAnimals = AnimalRegister(m_pReg);
    // The probabilities of the pair's offspring.
    CString probabilities;
    if (FormatGeneProbabilitiesToken(pAnimals, name, params, sex_unknown, ENTRY_NONE, father, mother, probabilities))
        return probabilities;
    // The calculator keeps its answers per pair, generations and method until the animals
    // change, so a table of many figures of one pair computes each once.
    if (name.CompareNoCase("InbreedingCoefficient") == 0)
        return pAnimals ? FormatPairInbreedingToken(*pAnimals, mother, father, params) : CString();
    if (name.CompareNoCase("RelationshipCoefficient") == 0)
        return pAnimals && father != ENTRY_NONE && mother != ENTRY_NONE
                   ? FormatRelationshipCoefficient(*pAnimals, father, mother, params)
                   : CString();
    return CEnt::GetAttribute(pszName, params);
}

CString CTrialMatingEnt::GetSummaryTemplate()
{
    return "    ~Father~: <FatherFullTitledName>\n    ~Mother~: <MotherFullTitledName>\n"
           "    ~OfTheFather~ ~DateOfBirth~: <FatherDateOfBirth>\n";
}

void CTrialMatingEnt::GetOlderLayoutFields(EPackedValueKind kind, BYTE version, CFieldArray& fields) const
{
    fields.RemoveAll();
    if (version > 1)
        return;
    switch (kind) {
    case pk_ref:
        fields.SetFields(tm_refanimal_father, tm_refanimal_mother, 0);
        break;
    case pk_text:
        fields.SetFields(g_str_u1, g_str_u2, g_str_u3, g_strmulti_notes, 0);
        break;
    default:  // the other kinds had no fields of their own
        break;
    }
    // Layout 1 added the user fields.
    if (version == 1)
        AddUserFieldsOfKind(kind, fields);
}
