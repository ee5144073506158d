// The accounting records other kinds' follow-ups offer: an animal's purchase or sale (an expense
// to the seller for a purchase, an income from the buyer for a sale, for the own user who buys or
// sells), and the record a vet or show record's save opens from its presets.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "database/Ent.h"

class CAcctEnt;
class CFieldValArray;
class CReg;

struct SAcctTrade {
    bool bSale = false;
    int nYear = 0, nMonth = 0, nDay = 0;
    DWORD dwPrice = 0;
    int nContact = ENTRY_NONE;  // the other party: the seller of a purchase, the buyer of a sale
    int nUser = ENTRY_NONE;     // the own user's contact
    int nAnimal = ENTRY_NONE;
    CString animalName;  // the animal's short titled name
    bool bPaid = false;
};

// Fills a new record and completes its amounts and VAT from the price; the caller shows it in
// its new-record dialog (ACCT_SHEET_FOLLOWUP).
void FillAcctTradeRecord(CAcctEnt& acct, const SAcctTrade& trade);

// The accounting record a follow-up offers: made from the presets, its side, VAT, gross amount
// and paid flag completed by the kind's rules (CAcctEnt::CompleteAmounts with the flags), then
// opened as a new record whose animal, payee and side stay as given (ACCT_SHEET_FOLLOWUP). TRUE
// when the user saved it; a record that cannot be made is reported.
BOOL AddFollowUpAcctRecord(CReg& accts, const CFieldValArray& presets, DWORD dwCompleteFlags);
