#include "records/acct/AcctTrade.h"

#include "foundation/Terms.h"

#include "records/acct/AcctEnt.h"

void FillAcctTradeRecord(CAcctEnt& acct, const SAcctTrade& t)
{
    acct.SetDateOrNull(ac_date_acct, t.nYear, t.nMonth, t.nDay);
    CString description = ExpandTerms(t.bSale ? "~SaleOf~ %s" : "~PurchaseOf~ %s");
    description.Replace("%s", t.animalName);
    acct.SetTextFieldVal(ac_str_description, description);
    acct.SetRefOrNull(ac_refcontact_user, t.nUser);
    acct.SetRefOrNull(ac_refcontact_link, t.nContact);
    acct.SetRefOrNull(ac_refanimal_link, t.nAnimal);
    acct.SetTextExpanded(ac_str_category, t.bSale ? "~Child~/~Animal~ Sale" : "~Child~/~Animal~ Purchase");
    acct.SetCurrencyFieldVal(t.bSale ? ac_currency_incomenet : ac_currency_expensenet, t.dwPrice, 1);
    if (t.bPaid)
        acct.SetDateOrNull(ac_date_paid, t.nYear, t.nMonth, t.nDay);
    acct.CompleteAmounts(0);
}
