// The accounting record an animal's purchase or sale offers: an expense to the seller for a
// purchase, an income from the buyer for a sale, for the own user who buys or sells.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "database/Ent.h"

class CAcctEnt;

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
