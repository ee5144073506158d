/*
 * Provides the appointment's commands and describes its menus. Two tables bind command ids to
 * classes, one for completing and searching, one for tagging. NewApptMenuBuilder puts the same ids
 * into menu data, from which CCareKindMenus builds the menus.
 */
#include "records/appt/window/ApptCmds.h"

#include "resources/appt/ids/ApptDialogs.h"

#include "foundation/Terms.h"

#include "registers/Reg.h"

#include "records/appt/ApptEnt.h"
#include "records/appt/window/CareKindMenus.h"

CApptEntMarkAsDoneCmd::CApptEntMarkAsDoneCmd(CEnt* pEnt, UINT nID)
    : CCmd<CEnt>(pEnt, nID, uiPlain, "Mark Appointment/Task As Complete")
{}

BOOL CApptEntMarkAsDoneCmd::IsEnabled()
{
    if (!CCmdBase::IsEnabled() || !m_pOwner || !m_pOwner->GetReg() || m_pOwner == m_pOwner->GetReg()->GetSampleEnt())
        return FALSE;
    // An empty flag counts as not complete and is tested first, so the value is read only from a
    // filled field.
    return m_pOwner->IsFieldEmpty(ap_flag_done) || !m_pOwner->GetBOOLFieldVal(ap_flag_done);
}

void CApptEntMarkAsDoneCmd::Execute()
{
    // Needs an owner with a register, which IsEnabled asks for before the command is offered.
    CApptEnt::MarkAsDone(*m_pOwner->GetReg(), m_pOwner->GetEntryNo());
}

namespace {
using CSearchAnimal = CCareSubsetCmd<CSearchSubsetFromEntCmd, CApptEnt::subset_animal>;
using CSearchContact = CCareSubsetCmd<CSearchSubsetFromEntCmd, CApptEnt::subset_contact>;
using CTagAnimal = CCareSubsetCmd<CTagSubsetFromEntCmd, CApptEnt::subset_animal>;
using CTagContact = CCareSubsetCmd<CTagSubsetFromEntCmd, CApptEnt::subset_contact>;

const SCmdRow<CEnt> kRecordMenu[] = {
    {ID_APPT_MARK_DONE, &Make<CApptEntMarkAsDoneCmd>},
    {ID_APPT_SEARCH_ANIMAL, &Make<CSearchAnimal>},
    {ID_APPT_SEARCH_CONTACT, &Make<CSearchContact>},
};
const SCmdRow<CEnt> kTagMenu[] = {
    {ID_APPT_TAG_ANIMAL, &Make<CTagAnimal>},
    {ID_APPT_TAG_CONTACT, &Make<CTagContact>},
};
}  // namespace

CCmdTables<CEnt> GetApptEntCmds()
{
    static const CCmdTable<CEnt> tables[] = {kRecordMenu, kTagMenu};
    return tables;
}

std::unique_ptr<CEntMenuBuilder> NewApptMenuBuilder()
{
    SCareKindMenuData data;
    data.nKindCommand = ID_APPT_MARK_DONE;
    data.pszKindCommand = "Mark Appointment/Task As Complete";
    const CString animal = ExpandTerms("Appointments/Tasks Concerning The Same ~Animal~");
    const CString contact = "Appointments/Tasks Concerning The Same Contact";
    // Each id must also stand in kRecordMenu or kTagMenu above, or its menu item has no command
    // behind it. Search and tag share their texts.
    data.subsets = {{ID_APPT_SEARCH_ANIMAL, animal}, {ID_APPT_SEARCH_CONTACT, contact}};
    data.tags = {{ID_APPT_TAG_ANIMAL, animal}, {ID_APPT_TAG_CONTACT, contact}};
    data.animalLink = ap_refanimal_link;
    data.contactLink = ap_refcontact_link;
    return std::make_unique<CCareKindMenus>(std::move(data));
}
