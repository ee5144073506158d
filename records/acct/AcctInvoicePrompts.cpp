#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "database/RegDocSettings.h"
#include "registers/Reg.h"

#include "records/RegisterNumbers.h"
#include "records/acct/AcctConfig.h"
#include "records/acct/AcctDocParts.h"
#include "records/acct/AcctEnt.h"

namespace {
CAcctEnt::FormPrinter g_printer = nullptr;

const char kInvoiceKey[] = "InvoiceFormName";
const char kReceiptKey[] = "ReceiptFormName";

CRegDocSettings* SettingsOf(CEnt& ent)
{
    CRegDoc* pDoc = ent.GetReg() ? ent.GetReg()->GetDoc() : nullptr;
    return pDoc ? pDoc->GetSettings() : nullptr;
}

CString Remembered(CEnt& ent, LPCTSTR key)
{
    CRegDocSettings* pSettings = SettingsOf(ent);
    return pSettings ? pSettings->GetRegString(breg_accts, key, "") : CString();
}

void Remember(CEnt& ent, LPCTSTR key, const CString& name)
{
    if (name.IsEmpty())
        return;
    if (CRegDocSettings* pSettings = SettingsOf(ent))
        pSettings->SetRegString(breg_accts, key, name);
}

// Asks, prints with the form the name preselects and remembers the form used.
void OfferForm(CAcctEnt& ent, LPCTSTR question, const CString& formName, void (CAcctEnt::*remember)(const CString&))
{
    if (!g_printer || !YesNoMsg(nullptr, 0, question))
        return;
    CString used;
    if (g_printer(ent, formName, used))
        (ent.*remember)(used);
}
}  // namespace

void CAcctEnt::SetFormPrinter(FormPrinter printer)
{
    g_printer = printer;
}

BOOL CAcctEnt::HasFormPrinter()
{
    return g_printer != nullptr;
}

CString CAcctEnt::GetInvoiceFormName()
{
    const CString remembered = Remembered(*this, kInvoiceKey);
    if (!remembered.IsEmpty())
        return remembered;
    SAcctDocParts parts;
    const BOOL bVAT = GetAcctDocParts(GetReg() ? GetReg()->GetDoc() : nullptr, parts) && parts.pConfig &&
                      parts.pConfig->m_bVATEnabled;
    // The stock invoice forms are named after the tax term: "Invoice (VAT)", "Invoice (Non-VAT)".
    return ExpandTerms(bVAT ? "Invoice - Invoice (~VAT~)" : "Invoice - Invoice (Non-~VAT~)");
}

CString CAcctEnt::GetReceiptFormName()
{
    const CString remembered = Remembered(*this, kReceiptKey);
    return remembered.IsEmpty() ? CString("Invoice - Receipt") : remembered;
}

void CAcctEnt::RememberInvoiceFormName(const CString& name)
{
    Remember(*this, kInvoiceKey, name);
}

void CAcctEnt::RememberReceiptFormName(const CString& name)
{
    Remember(*this, kReceiptKey, name);
}

void CAcctEnt::PromptPrintInvoiceAndReceipt()
{
    OfferForm(*this, "Do you want to print an invoice right now?", GetInvoiceFormName(),
              &CAcctEnt::RememberInvoiceFormName);
    if (!IsFieldEmpty(ac_flag_paid) && GetBOOLFieldVal(ac_flag_paid))
        OfferForm(*this, "Do you want to print a receipt right now?", GetReceiptFormName(),
                  &CAcctEnt::RememberReceiptFormName);
}
