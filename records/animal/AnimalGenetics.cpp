/*
 * Answers the genetics engine's questions about animals from two sources: the record handed in,
 * when the entry asked about is its own, and otherwise the register. Reads of parents, sex and
 * field texts test IsOwn first, so that unsaved values win, and then IsAnimal, so that an entry
 * without a record gives an empty answer. The CAnimalEnt methods at the end wrap the record in a
 * temporary adapter and pass it, with the record's entry number, to the genetics functions.
 */
#include "records/animal/AnimalGenetics.h"

#include "foundation/DateYMD.h"

#include "registers/Reg.h"

#include "genetics/AnimalGenotype.h"
#include "records/animal/AnimalEnt.h"
#include "records/animal/AnimalPrefs.h"
#include "records/animal/AnimalRegTransientState.h"
#include "records/animal/Descendants.h"

CAnimalGeneticsRecords::CAnimalGeneticsRecords(CAnimalEnt& own) : m_pAnimals(own.GetReg()), m_pOwn(&own) {}

bool CAnimalGeneticsRecords::IsOwn(int entry) const
{
    // The IsEntryNo test keeps a request for no animal from matching an own record that has no
    // valid entry number yet.
    return m_pOwn && IsEntryNo(entry) && entry == m_pOwn->GetEntryNo();
}

bool CAnimalGeneticsRecords::IsAnimal(int entry) const
{
    return m_pAnimals && m_pAnimals->IsEntAllocated(entry);
}

int CAnimalGeneticsRecords::GetParent(int entry, bool bFather) const
{
    if (IsOwn(entry)) {
        const int parent = m_pOwn->GetRefOrDefault(bFather ? a_refanimal_father : a_refanimal_mother, ENTRY_NONE);
        // The record may still refer to an animal that is no longer allocated; such a parent
        // counts as none. Without a register IsAnimal is false throughout, so both parents are
        // then ENTRY_NONE.
        return IsAnimal(parent) ? parent : ENTRY_NONE;
    }
    // Parents of the other animals come from the register's transient state, without fetching the
    // animal's record.
    CAnimalRegTransientState* pState = m_pAnimals ? GetAnimalState(*m_pAnimals) : nullptr;
    if (!pState || !IsAnimal(entry))
        return ENTRY_NONE;
    return bFather ? pState->GetSire(entry) : pState->GetDam(entry);
}

int CAnimalGeneticsRecords::GetFather(int entry) const
{
    return GetParent(entry, true);
}

int CAnimalGeneticsRecords::GetMother(int entry) const
{
    return GetParent(entry, false);
}

int CAnimalGeneticsRecords::GetSex(int entry) const
{
    if (IsOwn(entry))
        return m_pOwn->GetSex();
    // A failed cast gives null, just as an unallocated entry does, and both end as sex_unknown.
    auto* pEnt = IsAnimal(entry) ? dynamic_cast<CAnimalEnt*>(m_pAnimals->GetEnt(entry)) : nullptr;
    return pEnt ? pEnt->GetSex() : sex_unknown;
}

CString CAnimalGeneticsRecords::GetGenotypeText(int entry) const
{
    std::vector<EField> fields;
    GetGenotypeFields(fields);
    CString text, part;
    // The blank is added only between parts that hold text: "Aa", an empty field and "Bb" give "Aa
    // Bb", with no double or trailing blank.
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
    // Emptied first, so that a FALSE return never leaves the previous field's text with a caller
    // that reuses the string, as GetGenotypeText does with part.
    text.Empty();
    // Fields outside the configured text fields are refused here, before either source is asked
    // for a text value.
    if (!GetAnimalEntConfig().m_textFields.Contains(field))
        return FALSE;
    if (IsOwn(entry)) {
        if (m_pOwn->IsFieldEmpty(field))
            return FALSE;
        text = m_pOwn->GetTextFieldVal(field);
        return TRUE;
    }
    if (!IsAnimal(entry))
        return FALSE;
    CEntFieldValPtr value;
    m_pAnimals->GetEntFieldVal(value, entry, field);
    if (!value.IsSet())
        return FALSE;
    text = value.GetText("");
    return TRUE;
}

void CAnimalGeneticsRecords::SetFieldTextOrNull(int entry, EField field, const CString& text)
{
    if (IsOwn(entry)) {
        m_pOwn->SetTextOrNullStr(field, text);
        return;
    }
    if (!IsAnimal(entry))
        return;
    // The edit is opened and stored as a pair around the single change; when it cannot be opened,
    // nothing is stored.
    CEnt* pEnt = m_pAnimals->BeginEditEnt(entry);
    if (!pEnt)
        return;  // a damaged record, which the user has been told of
    pEnt->SetTextOrNullStr(field, text);
    m_pAnimals->StoreEditedEnt(pEnt);
}

CString CAnimalGeneticsRecords::GetEntName(int entry) const
{
    return IsAnimal(entry) ? m_pAnimals->GetEntName(entry) : CString();
}

CString CAnimalGeneticsRecords::GetFieldLongLabel(EField field) const
{
    return m_pAnimals ? m_pAnimals->GetFieldLongLabel(field) : CString();
}

void CAnimalGeneticsRecords::CollectChildren(std::vector<int>& out, int entry) const
{
    out.clear();
    if (m_pAnimals)
        GetChildren(*m_pAnimals, entry, out);
}

void CAnimalGeneticsRecords::CollectSiblings(std::vector<int>& out, int father, int mother, int kind) const
{
    // Cleared before the register is tested, so that without one the caller gets an empty list and
    // not the results of an earlier call.
    out.clear();
    if (!m_pAnimals)
        return;
    CDWordArray children;
    FindChildrenOfPair(children, *m_pAnimals, father, mother, nullptr, kind);
    for (INT_PTR i = 0; i < children.GetSize(); ++i)
        out.push_back(static_cast<int>(children[i]));
}

void CAnimalGeneticsRecords::TrimResidentEnts() const
{
    if (m_pAnimals && !m_pOwn)
        m_pAnimals->TrimResidentEnts(FALSE);
}

CString GetGenotypeText(CReg& animals, int nEntry)
{
    // No own record is given here, so every value comes from the register.
    return CAnimalGeneticsRecords(animals).GetGenotypeText(nEntry);
}

// ---- The animal record's genotype services ------------------------------------------------
// Each reads the record itself for its own values, so that a record being edited is judged by
// what it holds now.

CString CAnimalEnt::GetGenotypeText()
{
    return CAnimalGeneticsRecords(*this).GetGenotypeText(GetEntryNo());
}

BOOL CAnimalEnt::DetermineGenotype(int sex, CString& genotypeText, CString* canonicalText, CAllelePairList& genotype,
                                   const CGenome** sectionOut, const CGenome** genesOut, CAllelePairList* assumedOut,
                                   CString& error, CStringArray* warnings, UINT options)
{
    // The leading :: is needed: inside the class the bare name would find this method and not the
    // genetics function. The same holds for the two Verify methods below.
    return ::DetermineGenotype(CAnimalGeneticsRecords(*this), GetEntryNo(), sex, genotypeText, canonicalText, genotype,
                               sectionOut, genesOut, assumedOut, error, warnings, options);
}

void CAnimalEnt::GetPhenotypeText(CString& text, int mode, BOOL quiet, CString* assumedTextOut)
{
    text = GetAnimalPhenotypeText(CAnimalGeneticsRecords(*this), GetEntryNo(), mode, quiet, assumedTextOut);
}

CString CAnimalEnt::GetAssumedGenotypeText()
{
    return GetAnimalAssumedGenotypeText(CAnimalGeneticsRecords(*this), GetEntryNo(),
                                        animalpref::DisplayAssumedGenotypes());
}

void CAnimalEnt::VerifyGenotypeAgainstParents(CStringArray& messages, CPotentialLitter* litterOut)
{
    ::VerifyGenotypeAgainstParents(CAnimalGeneticsRecords(*this), GetEntryNo(), messages, litterOut);
}

void CAnimalEnt::VerifyGenotypeAgainstFields(CStringArray& problems, CStringArray* consistent)
{
    ::VerifyGenotypeAgainstFields(CAnimalGeneticsRecords(*this), GetEntryNo(), problems, consistent);
}
