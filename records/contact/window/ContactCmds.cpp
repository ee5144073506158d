/*
 * Runs what a user picks for a contact from the Record, Tag and Tools menus. The tables at the end
 * tie each command ID to a command class, and one class serves many IDs: the row tables at the top
 * tell it which register, link field or subset an ID stands for. IsEnabled decides whether a
 * command is offered, and Execute reads the contact again when it runs. New records go through the
 * target register with a preset link back to the contact, while mail and web commands check the
 * text first and then note it in the document's recent lists.
 */
#include "records/contact/window/ContactCmds.h"

#include "foundation/MsgBox.h"
#include "foundation/Terms.h"
#include "foundation/window/ShellOpen.h"

#include "database/EntMatchData.h"
#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "fields/RefFieldVal.h"
#include "registers/Reg.h"
#include "registers/window/EntDlgRunner.h"

#include "ui/questions/CheckSelDlg.h"

#include "breeding/document/PvDoc.h"
#include "records/RegisterNumbers.h"
#include "records/animal/window/SubsetShowOrTag.h"
#include "records/contact/ContactEnt.h"
#include "records/contact/ContactRegTransientState.h"

namespace {
// One "add a linked record" command: the ID picks the row, nRegister the kind of record to create,
// and link the field of the new record that will point back to the contact.
struct SCreateCommand {
    UINT nID;
    const char* pszWhat;
    int nRegister;
    EField link;
    // Handed on as it is to NewEntBasedOn, so its bits must be ones the target kind's window
    // understands.
    DWORD dwWindowFlags;
};
// The two animal rows open the same register and differ in the link field, breeder or owner, and
// in their window flags.
const SCreateCommand kCreates[] = {
    {ID_CONTACT_NEW_APPT, "appointment/task", breg_appts, ap_refcontact_link, 2},
    {ID_CONTACT_NEW_ACCT, "accounting", breg_accts, ac_refcontact_link, 2},
    {ID_CONTACT_NEW_ANIMAL_BRED, "~animal~", breg_animals, a_refcontact_breeder, 0xA0},
    {ID_CONTACT_NEW_ANIMAL_OWNED, "~animal~", breg_animals, a_refcontact_owner, 0x10},
};

// A search command and a tag command share one row because they work on the same subset.
// CContactSubsetCmd tells them apart by which of the two IDs matched.
struct SSubsetCommand {
    UINT nSearch;
    UINT nTag;
    int nSubset;
};
const SSubsetCommand kSubsets[] = {
    {ID_CONTACT_SEARCH_OWNED, ID_CONTACT_TAG_OWNED, CContactEnt::subset_owned},
    {ID_CONTACT_SEARCH_BRED, ID_CONTACT_TAG_BRED, CContactEnt::subset_bred},
    {ID_CONTACT_SEARCH_PURCHASED, ID_CONTACT_TAG_PURCHASED, CContactEnt::subset_purchasedfrom},
    {ID_CONTACT_SEARCH_SOLD, ID_CONTACT_TAG_SOLD, CContactEnt::subset_soldto},
    {ID_CONTACT_SEARCH_VACCINATIONS, ID_CONTACT_TAG_VACCINATIONS, CContactEnt::subset_vaccinations},
    {ID_CONTACT_SEARCH_VETRECS, ID_CONTACT_TAG_VETRECS, CContactEnt::subset_vetrecs},
    {ID_CONTACT_SEARCH_APPTS, ID_CONTACT_TAG_APPTS, CContactEnt::subset_appts},
    {ID_CONTACT_SEARCH_ACCTS, ID_CONTACT_TAG_ACCTS, CContactEnt::subset_accts},
    {ID_CONTACT_SEARCH_SHOWINGS, ID_CONTACT_TAG_SHOWINGS, CContactEnt::subset_judged},
};

// Gives an empty string for an empty field, so that callers need no check of their own before
// using a title or forename the contact may not have.
CString TextOf(CContactEnt& ent, EField field)
{
    return ent.IsFieldEmpty(field) ? CString() : ent.GetTextFieldVal(field);
}

// Null when the contact has no register or its document is not a CPvDoc. The callers then just
// skip the recent lists.
CPvDoc* PvDocOf(CContactEnt& ent)
{
    return ent.GetReg() ? dynamic_cast<CPvDoc*>(ent.GetReg()->GetDoc()) : nullptr;
}
}  // namespace

// A null pointer and a contact without a register also count as not real, so the commands below
// may use GetReg() once this has returned TRUE.
BOOL IsRealContact(const CContactEnt* pEnt)
{
    return pEnt && pEnt->GetReg() && pEnt != pEnt->GetReg()->GetSampleEnt();
}

// ---- Adding linked records --------------------------------------------------------------------------

CContactEntCreateRecordCmd::CContactEntCreateRecordCmd(CContactEnt* pEnt, UINT nID) : CCmd<CContactEnt>(pEnt, nID) {}

BOOL CContactEntCreateRecordCmd::IsEnabled()
{
    return CCmdBase::IsEnabled() && IsRealContact(m_pOwner);
}

// Relies on IsEnabled having been asked first: the owner and its register are used here without a
// check.
void CContactEntCreateRecordCmd::Execute()
{
    const SCreateCommand* c = nullptr;
    for (const SCreateCommand& row : kCreates)
        if (row.nID == m_nID)
            c = &row;
    CRegDoc* pDoc = m_pOwner->GetReg()->GetDoc();
    // The register number is compared with the document's count before the lookup, so a document
    // with fewer registers gives null here and the command ends quietly.
    CReg* pTarget = c && pDoc && c->nRegister < pDoc->GetRegCount() ? pDoc->GetReg(c->nRegister) : nullptr;
    // Every kind's record window is installed at start (the start-up checks it).
    if (!c || !pTarget || !HasEntDlgFactory(pTarget->GetConfig()))
        return;
    // The preset holds the contact's entry number in the row's link field. For
    // ID_CONTACT_NEW_ACCT, for example, the new accounting record starts with ac_refcontact_link
    // pointing at this contact.
    CFieldValArray presets;
    auto* pLink = new CRefFieldVal(c->link);
    pLink->SetEntryNo(m_pOwner->GetEntryNo());
    presets.Add(pLink);
    // Declared outside the call so that a lock placed in it is held until Execute ends, past the
    // deletion of the presets.
    std::unique_ptr<CRegDocUpdateLock> lock;
    pTarget->NewEntBasedOn(nullptr, &presets, 0, c->dwWindowFlags, 0, &lock, nullptr);
    // The link value was made with new and is freed here. The early return above comes before the
    // allocation, so it has nothing to free.
    presets.DeleteAll();
}

// ---- E-mail and web site ------------------------------------------------------------------------------

CContactEntSendEmailCmd::CContactEntSendEmailCmd(CContactEnt* pEnt, UINT nID) : CCmd<CContactEnt>(pEnt, nID) {}

BOOL CContactEntSendEmailCmd::IsEnabled()
{
    return CCmdBase::IsEnabled() && IsRealContact(m_pOwner) && !m_pOwner->IsFieldEmpty(c_stremail_email);
}

void CContactEntSendEmailCmd::Execute()
{
    const CString address = TextOf(*m_pOwner, c_stremail_email);
    CString link;
    // A text that is not a plain address could make the mail link say more than the address.
    if (!MakeMailLink(address, nullptr, link)) {
        WarningMsg(nullptr, 0, "The e-mail address '%s' cannot be used: it is not a plain e-mail address.", address);
        return;
    }
    // The link made above serves only as the test; the mail program is opened from the address
    // itself.
    OpenMailLink(address);
    // Reached only after the address has passed the test, so a refused text never enters the
    // recent addresses.
    if (CPvDoc* pDoc = PvDocOf(*m_pOwner))
        pDoc->AddRecentEmailAddress(TextOf(*m_pOwner, c_str_title), TextOf(*m_pOwner, c_str_forename),
                                    TextOf(*m_pOwner, c_str_surname), address);
}

CContactEntVisitWebSiteCmd::CContactEntVisitWebSiteCmd(CContactEnt* pEnt, UINT nID) : CCmd<CContactEnt>(pEnt, nID) {}

BOOL CContactEntVisitWebSiteCmd::IsEnabled()
{
    return CCmdBase::IsEnabled() && IsRealContact(m_pOwner) && !m_pOwner->IsFieldEmpty(c_strwebsite_website);
}

void CContactEntVisitWebSiteCmd::Execute()
{
    const CString site = TextOf(*m_pOwner, c_strwebsite_website);
    // A field can count as filled and still give an empty text, which ends the command without a
    // message.
    if (site.IsEmpty())
        return;
    CString address;
    if (!MakeWebLinkAddress(site, address)) {
        WarningMsg(nullptr, 0, "The web site '%s' cannot be opened: only http and https addresses are opened.", site);
        return;
    }
    OpenWebLink(address);
    // The list gets the site as the record has it, not the address MakeWebLinkAddress built from
    // it.
    if (CPvDoc* pDoc = PvDocOf(*m_pOwner))
        pDoc->AddRecentWebSite(TextOf(*m_pOwner, c_str_title), TextOf(*m_pOwner, c_str_forename),
                               TextOf(*m_pOwner, c_str_surname), site);
}

// ---- Related records ---------------------------------------------------------------------------------

CContactSubsetCmd::CContactSubsetCmd(CContactEnt* pEnt, UINT nID) : CCmd<CContactEnt>(pEnt, nID)
{
    // ID_CONTACT_TAG_SOLD, for example, gives subset_soldto with m_bTag set, and
    // ID_CONTACT_SEARCH_SOLD the same subset without it. An ID in no row leaves m_nSubset at -1,
    // which keeps the command disabled.
    for (const SSubsetCommand& s : kSubsets)
        if (s.nSearch == nID || s.nTag == nID) {
            m_nSubset = s.nSubset;
            m_bTag = s.nTag == nID;
        }
}

// Enabled only when at least one related record exists, so the user is not sent to an empty
// result. This costs an index lookup each time the state is asked for.
BOOL CContactSubsetCmd::IsEnabled()
{
    if (!CCmdBase::IsEnabled() || !IsRealContact(m_pOwner) || m_nSubset < 0)
        return FALSE;
    CEntMatchData search;
    CRegIndex* pIndex = nullptr;
    if (!m_pOwner->GetRelatedSubset(m_nSubset, search, pIndex, nullptr) || !pIndex)
        return FALSE;
    // One match from the start of the index is enough; the matches are not counted.
    return pIndex->FindMatch(search, 0, ENTRY_NONE) >= 0;
}

void CContactSubsetCmd::Execute()
{
    ShowOrTagRelatedSubset(*m_pOwner, m_nSubset, m_bTag);
}

// ---- Tables ---------------------------------------------------------------------------------------------

namespace {
// Record menu: "Associated Records" and "Add Associated Record".
const SCmdRow<CEnt> kRecordMenu[] = {
    {ID_CONTACT_SEARCH_OWNED, &Make<CContactSubsetCmd>},
    {ID_CONTACT_SEARCH_BRED, &Make<CContactSubsetCmd>},
    {ID_CONTACT_SEARCH_PURCHASED, &Make<CContactSubsetCmd>},
    {ID_CONTACT_SEARCH_SOLD, &Make<CContactSubsetCmd>},
    {ID_CONTACT_SEARCH_VACCINATIONS, &Make<CContactSubsetCmd>},
    {ID_CONTACT_SEARCH_VETRECS, &Make<CContactSubsetCmd>},
    {ID_CONTACT_SEARCH_APPTS, &Make<CContactSubsetCmd>},
    {ID_CONTACT_SEARCH_ACCTS, &Make<CContactSubsetCmd>},
    {ID_CONTACT_SEARCH_SHOWINGS, &Make<CContactSubsetCmd>},
    {ID_CONTACT_NEW_APPT, &Make<CContactEntCreateRecordCmd>},
    {ID_CONTACT_NEW_ACCT, &Make<CContactEntCreateRecordCmd>},
    {ID_CONTACT_NEW_ANIMAL_BRED, &Make<CContactEntCreateRecordCmd>},
    {ID_CONTACT_NEW_ANIMAL_OWNED, &Make<CContactEntCreateRecordCmd>},
};
// Tag menu: "Tag Associated Records".
const SCmdRow<CEnt> kTagMenu[] = {
    {ID_CONTACT_TAG_OWNED, &Make<CContactSubsetCmd>},        {ID_CONTACT_TAG_BRED, &Make<CContactSubsetCmd>},
    {ID_CONTACT_TAG_PURCHASED, &Make<CContactSubsetCmd>},    {ID_CONTACT_TAG_SOLD, &Make<CContactSubsetCmd>},
    {ID_CONTACT_TAG_VACCINATIONS, &Make<CContactSubsetCmd>}, {ID_CONTACT_TAG_VETRECS, &Make<CContactSubsetCmd>},
    {ID_CONTACT_TAG_APPTS, &Make<CContactSubsetCmd>},        {ID_CONTACT_TAG_ACCTS, &Make<CContactSubsetCmd>},
    {ID_CONTACT_TAG_SHOWINGS, &Make<CContactSubsetCmd>},
};
// Tools menu: "Send Email..." and "Visit Website...".
const SCmdRow<CEnt> kToolsMenu[] = {
    {ID_CONTACT_SEND_EMAIL, &Make<CContactEntSendEmailCmd>},
    {ID_CONTACT_VISIT_WEBSITE, &Make<CContactEntVisitWebSiteCmd>},
};
}  // namespace

// The array is static so that the tables are still there after the return. An ID offered in a menu
// needs a row in one of them to get its command.
CCmdTables<CEnt> GetContactEntCmds()
{
    static const CCmdTable<CEnt> tables[] = {kRecordMenu, kTagMenu, kToolsMenu};
    return tables;
}

void AddContactCheckOptions(CCheckSelDlg& dlg)
{
    dlg.AddOption(CContactRegTransientState::GetCheckOptionText(), CContactRegTransientState::checkDuplicateCatteries);
}
