/*
 * Reads animals, matings and trial matings out of three registers indexed by EPopKind, where a
 * null register is allowed. The record readers reset their output and then look the entry up, so a
 * missing register or entry yields a default record rather than an error. An animal's parents and
 * inbreeding lock come from the register's transient state when there is one, otherwise from the
 * stored fields.
 */
#include "population/PopRecordSource.h"

#include "database/Ent.h"
#include "database/FieldIds.h"
#include "fields/EntryNo.h"
#include "registers/Reg.h"

#include "records/animal/AnimalRegTransientState.h"

namespace {
// The fields of each kind that the building reads.
constexpr EField PAIR_FATHER[popKindCount] = {a_refanimal_father, m_refanimal_father, tm_refanimal_father};
// Indexed by EPopKind, as is PAIR_FATHER, so the order must stay animal, mating, trial mating.
constexpr EField PAIR_MOTHER[popKindCount] = {a_refanimal_mother, m_refanimal_mother, tm_refanimal_mother};

// A flag field as 0, 1, or 2 when it is not recorded.
int ReadFlag(CEnt& ent, EField field)
{
    // Emptiness is tested first, so that an unrecorded flag is not reported as 0.
    return ent.IsFieldEmpty(field) ? 2 : (ent.GetBOOLFieldVal(field) ? 1 : 0);
}

void ReadDate(CEnt& ent, EField field, CDateYMD& date)
{
    // The zeros are the defaults for an unrecorded date, giving the year 0 that marks it as such.
    ent.GetDateOrDefault(field, date.m_year, date.m_month, date.m_day, 0, 0, 0);
}
}  // namespace

CPopRegRecordSource::CPopRegRecordSource(CReg* pAnimals, CReg* pMatings, CReg* pTrialMatings)
    : m_pRegs{pAnimals, pMatings, pTrialMatings}
{}

void CPopRegRecordSource::ReadAnimal(int entry, CPopAnimalRecord& out)
{
    out = CPopAnimalRecord();
    CEnt* pEnt = m_pRegs[popAnimal] ? m_pRegs[popAnimal]->GetEnt(entry) : nullptr;
    if (!pEnt)
        return;
    out.m_strName = pEnt->GetTextOrDefault(a_str_name, "");
    out.m_nSex = ReadFlag(*pEnt, a_flag_male);
    out.m_nEntire = ReadFlag(*pEnt, a_flag_entire);
    out.m_nActive = ReadFlag(*pEnt, a_flag_isactive);
    ReadDate(*pEnt, a_date_birth, out.m_birth);
    ReadDate(*pEnt, a_date_death, out.m_death);
    // The parents as the animal register's linkage holds them (a link to anything but an
    // animal of the register is no parent); read from the records where there is none.
    if (const CAnimalRegTransientState* pState = GetAnimalState(*m_pRegs[popAnimal])) {
        out.m_bInbreedingLock = pState->IsInbreedingLocked(entry);
        out.m_nFather = pState->GetSire(entry);
        out.m_nMother = pState->GetDam(entry);
    } else {
        // Comparing with 1 matters: an unrecorded flag reads as 2, which would otherwise count as
        // locked.
        out.m_bInbreedingLock = ReadFlag(*pEnt, a_flag_inbreedinglock) == 1;
        out.m_nFather = pEnt->GetRefOrDefault(a_refanimal_father, ENTRY_NONE);
        out.m_nMother = pEnt->GetRefOrDefault(a_refanimal_mother, ENTRY_NONE);
    }
}

BOOL CPopRegRecordSource::GetAnimalText(int entry, EField field, CString& text)
{
    // Cleared before the lookup, so FALSE comes with an empty text.
    text.Empty();
    CEnt* pEnt = m_pRegs[popAnimal] ? m_pRegs[popAnimal]->GetEnt(entry) : nullptr;
    if (!pEnt || pEnt->IsFieldEmpty(field))
        return FALSE;
    text = pEnt->GetTextOrDefault(field, "");
    return TRUE;
}

void CPopRegRecordSource::ReadPair(EPopKind kind, int entry, CPopPairRecord& out)
{
    out = CPopPairRecord();
    CEnt* pEnt = m_pRegs[kind] ? m_pRegs[kind]->GetEnt(entry) : nullptr;
    if (!pEnt)
        return;
    out.m_nFather = pEnt->GetRefOrDefault(PAIR_FATHER[kind], ENTRY_NONE);
    out.m_nMother = pEnt->GetRefOrDefault(PAIR_MOTHER[kind], ENTRY_NONE);
    // For the other kinds m_birth keeps its value from the reset record.
    if (kind == popMating)
        ReadDate(*pEnt, m_date_birth, out.m_birth);
}

BOOL CPopRegRecordSource::IsTagged(EPopKind kind, int entry)
{
    // The null test must come first, since it guards the access to the tagged set.
    return m_pRegs[kind] && m_pRegs[kind]->m_tagMatched.IsSet(entry);
}

CString CPopRegRecordSource::GetDisplayName(EPopKind kind, int entry)
{
    return m_pRegs[kind] ? m_pRegs[kind]->GetEntName(entry) : CString();
}

CString CPopRegRecordSource::GetAnimalFieldLabel(EField field)
{
    return m_pRegs[popAnimal] ? m_pRegs[popAnimal]->GetFieldLongLabel(field) : CString();
}
