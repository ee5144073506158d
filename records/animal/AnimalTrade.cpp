/*
 * Decides whether a purchase or sale may be recorded, checks what was entered and writes the trade
 * into the animal's fields. The functions keep no state: the caller passes in the answers and
 * values, and only ApplyAnimalTrade writes. It repeats none of the checks, so they have to come
 * first.
 */
#include "records/animal/AnimalTrade.h"

#include "foundation/Currency.h"

#include "records/animal/AnimalEnt.h"

bool CanRecordAnimalTrade(EAnimalTrade kind, bool bHasOwner, bool bAnyOwnUser, bool bOwnerIsOwnUser)
{
    if (!bHasOwner || !bAnyOwnUser)
        return false;
    return kind == trade_sale ? bOwnerIsOwnUser : !bOwnerIsOwnUser;
}

ETradeCheck CheckAnimalTrade(EAnimalTrade kind, int nBuyer, int nExistingOwner, bool bPriceEntered)
{
    if (nBuyer == ENTRY_NONE)
        return trade_no_buyer;
    if (kind == trade_sale && nBuyer == nExistingOwner)
        return trade_sell_to_owner;
    return bPriceEntered ? trade_ok : trade_ask_no_price;
}

CString AnimalTradeCountry(const CString& otherCountry, const CString& ownCountry)
{
    if (otherCountry.IsEmpty() || otherCountry == ownCountry)
        return CString();
    return otherCountry;
}

bool AnimalTradeOffersAccounting(DWORD dwPrice, DWORD dwPresent)
{
    return dwPresent != 0 && CurrencyMagnitude(dwPrice) != 0;
}

void ApplyAnimalTrade(CEnt& animal, const SAnimalTrade& t, const CString& ownCountry)
{
    const bool bSale = t.kind == trade_sale;
    // A purchase keeps the seller and a sale the buyer; the fields of the other direction stay as
    // they were. nSeller has to be filled in before the call, since the owner is replaced on the
    // next line.
    animal.SetRefOrNull(bSale ? a_refcontact_soldto : a_refcontact_purchasedfrom, bSale ? t.nBuyer : t.nSeller);
    animal.SetRefOrNull(a_refcontact_owner, t.nBuyer);
    animal.SetRefOrNull(a_refcontact_owner2, ENTRY_NONE);
    animal.SetRefOrNull(a_refcontact_owner3, ENTRY_NONE);
    animal.SetDateOrNull(bSale ? a_date_sold : a_date_purchased, t.nYear, t.nMonth, t.nDay);
    // No price entered stores no price; an explicit zero is kept.
    animal.SetCurrencyOrNull(bSale ? a_currency_saleprice : a_currency_purchaseprice, t.dwPrice, t.dwPricePresent);
    animal.SetTextOrNullStr(bSale ? a_str_countryexportedto : a_str_countryimportedfrom,
                            AnimalTradeCountry(t.otherCountry, ownCountry));
}
