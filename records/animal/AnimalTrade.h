// The purchase and sale of an animal: when each may be recorded, the checks of its dialog, and
// what it writes into the animal. Own users, contacts and accounting records are the window
// side's business; these rules only take their answers.
#pragma once

#include "platform/base/String.h"

#include "database/Ent.h"

enum EAnimalTrade { trade_purchase, trade_sale };

// A purchase needs an owner who is not one of the own users, a sale an owner who is one; both
// need at least one own user.
bool CanRecordAnimalTrade(EAnimalTrade kind, bool bHasOwner, bool bAnyOwnUser, bool bOwnerIsOwnUser);

// What the dialog says on OK, in the order it checks.
enum ETradeCheck {
    trade_ok,
    trade_no_buyer,       // nobody chosen: warning, the dialog stays open
    trade_sell_to_owner,  // a sale to the present owner: warning, the dialog stays open
    trade_ask_no_price,   // no price entered: Yes/No, default No
};
ETradeCheck CheckAnimalTrade(EAnimalTrade kind, int nBuyer, int nExistingOwner, bool bPriceEntered);

// The country kept with the animal: the other party's when it is not empty and differs from the
// user's own, otherwise none.
CString AnimalTradeCountry(const CString& otherCountry, const CString& ownCountry);

// An accounting record is offered only for a price that was entered and is not zero.
bool AnimalTradeOffersAccounting(DWORD dwPrice, DWORD dwPresent);

struct SAnimalTrade {
    EAnimalTrade kind = trade_purchase;
    int nYear = 0, nMonth = 0, nDay = 0;
    DWORD dwPrice = 0, dwPricePresent = 0;
    int nSeller = ENTRY_NONE;  // the present owner
    int nBuyer = ENTRY_NONE;
    CString otherCountry;  // the seller's on a purchase, the buyer's on a sale
};

// Writes the trade into an animal being edited: the buyer becomes the only owner.
void ApplyAnimalTrade(CEnt& animal, const SAnimalTrade& trade, const CString& ownCountry);
