#include "records/animal/AnimalGenetics.h"

#include "foundation/DateYMD.h"

#include "registers/Reg.h"

#include "records/animal/AnimalEnt.h"
#include "records/animal/AnimalRegTransientState.h"
#include "records/animal/Descendants.h"

int CAnimalGeneticsRecords::GetFather(int entry) const
{
    CAnimalRegTransientState* pState = GetAnimalState(m_animals);
    return pState && m_animals.IsEntAllocated(entry) ? pState->GetSire(entry) : ENTRY_NONE;
}

int CAnimalGeneticsRecords::GetMother(int entry) const
{
    CAnimalRegTransientState* pState = GetAnimalState(m_animals);
    return pState && m_animals.IsEntAllocated(entry) ? pState->GetDam(entry) : ENTRY_NONE;
}

int CAnimalGeneticsRecords::GetSex(int entry) const
{
    auto* pEnt = m_animals.IsEntAllocated(entry) ? dynamic_cast<CAnimalEnt*>(m_animals.GetEnt(entry)) : nullptr;
    return pEnt ? pEnt->GetSex() : sex_unknown;
}

CString CAnimalGeneticsRecords::GetGenotypeText(int entry) const
{
    std::vector<EField> fields;
    GetGenotypeFields(fields);
    CString text, part;
    for (EField field : fields) {
        if (!GetFieldText(entry, field, part) || part.IsEmpty())
            continue;
        if (!text.IsEmpty())
            text += ' ';
        text += part;
    }
    return text;
}

BOOL CAnimalGeneticsRecords::GetFieldText(int entry, EField field, CString& text) const
{
    text.Empty();
    if (!m_animals.IsEntAllocated(entry) || !m_animals.GetConfig()->m_textFields.Contains(field))
        return FALSE;
    CEntFieldValPtr value;
    m_animals.GetEntFieldVal(value, entry, field);
    if (!value.IsSet())
        return FALSE;
    text = value.GetText("");
    return TRUE;
}

void CAnimalGeneticsRecords::SetFieldTextOrNull(int entry, EField field, const CString& text)
{
    if (!m_animals.IsEntAllocated(entry))
        return;
    CEnt* pEnt = m_animals.BeginEditEnt(entry);
    pEnt->SetTextOrNullStr(field, text);
    m_animals.StoreEditedEnt(pEnt);
}

CString CAnimalGeneticsRecords::GetEntName(int entry) const
{
    return m_animals.IsEntAllocated(entry) ? m_animals.GetEntName(entry) : CString();
}

CString CAnimalGeneticsRecords::GetFieldLongLabel(EField field) const
{
    return m_animals.GetFieldLongLabel(field);
}

void CAnimalGeneticsRecords::CollectChildren(std::vector<int>& out, int entry) const
{
    GetChildren(m_animals, entry, out);
}

void CAnimalGeneticsRecords::CollectSiblings(std::vector<int>& out, int father, int mother, int kind) const
{
    CDWordArray children;
    FindChildrenOfPair(children, m_animals, father, mother, nullptr, kind);
    out.clear();
    for (INT_PTR i = 0; i < children.GetSize(); ++i)
        out.push_back(static_cast<int>(children[i]));
}

void CAnimalGeneticsRecords::TrimResidentEnts() const
{
    m_animals.TrimResidentEnts(FALSE);
}

CString GetGenotypeText(CReg& animals, int nEntry)
{
    return CAnimalGeneticsRecords(animals).GetGenotypeText(nEntry);
}
