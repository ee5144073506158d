/*
 * Builds a new accounting record from the details the mating follow-up gathered and opens it in
 * the accounting dialog. Links, texts, net amount and dates go in first, then CompleteAmounts
 * works on them, and NewEntViaDlg shows the result and reports the new entry's number. FALSE comes
 * back when the accounts register is unsuitable, the record cannot be made or the dialog adds
 * nothing, and the follow-up then does not mark the mating.
 */
#include "records/mating/MatingStudFeeRecord.h"

#include "foundation/DateYMD.h"
#include "foundation/EntryNo.h"
#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "records/RegisterNumbers.h"
#include "records/acct/AcctEnt.h"

#include <memory>

BOOL AddStudFeeAcctRecord(CMatingRegTransientState& state, const SStudFeeRecord& record)
{
    CReg* pMatings = state.GetReg();
    CRegDoc* pDoc = pMatings ? pMatings->GetDoc() : nullptr;
    CReg* pAccts = pDoc && breg_accts < pDoc->GetRegCount() ? pDoc->GetReg(breg_accts) : nullptr;
    // A database whose accounts register holds another kind has nowhere to put the record.
    if (!pAccts || pAccts->GetConfig() != &GetAcctEntConfig())
        return FALSE;
    CString error;
    auto* pAcct = static_cast<CAcctEnt*>(pAccts->NewEnt(nullptr, nullptr, 0, &error));
    if (!pAcct) {
        WarningMsg(nullptr, 0, "Unable to add new %s: %s", ExpandTerms(pAccts->GetConfig()->m_strSingularName), error);
        return FALSE;
    }
    const CDateYMD today = CDateYMD::Today();
    pAcct->SetDateFieldVal(ac_date_acct, today.m_year, today.m_month, today.m_day);
    // A link without a valid entry number is left unset.
    if (IsEntryNo(record.nContact))
        pAcct->SetRefFieldVal(ac_refcontact_link, record.nContact);
    if (IsEntryNo(record.nLicUser))
        pAcct->SetRefFieldVal(ac_refcontact_user, record.nLicUser);
    if (IsEntryNo(record.nAnimal))
        pAcct->SetRefFieldVal(ac_refanimal_link, record.nAnimal);
    pAcct->SetTextFieldVal(ac_str_category, record.strCategory);
    pAcct->SetTextFieldVal(ac_str_description, record.strDescription);
    pAcct->SetCurrencyFieldVal(record.bIncome ? ac_currency_incomenet : ac_currency_expensenet, record.dwTotal, 1);
    if (record.bPaid)
        pAcct->SetDateFieldVal(ac_date_paid, today.m_year, today.m_month, today.m_day);
    // Runs after the net income or expense is set, as it completes the amounts from what the
    // record holds.
    pAcct->CompleteAmounts(0);
    // A local, so whatever the dialog puts in it is held through the invoice prompts and released
    // on return.
    std::unique_ptr<CRegDocUpdateLock> lock;
    int nAdded = ENTRY_NONE;
    if (!pAccts->NewEntViaDlg(pAcct, ACCT_SHEET_FOLLOWUP, 0, &lock, &nAdded))
        return FALSE;
    // A stud fee received is invoiced: the invoice (and, when paid, receipt) prompts follow.
    if (record.bIncome && IsEntryNo(nAdded) && pAccts->IsEntAllocated(nAdded))
        if (auto* pStored = dynamic_cast<CAcctEnt*>(pAccts->GetEnt(nAdded)))
            pStored->PromptPrintInvoiceAndReceipt();
    return TRUE;
}
