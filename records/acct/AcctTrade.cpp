#include "records/acct/AcctTrade.h"

#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "records/acct/AcctEnt.h"

#include <memory>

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

BOOL AddFollowUpAcctRecord(CReg& accts, const CFieldValArray& presets, DWORD dwCompleteFlags)
{
    const CString singular = ExpandTerms(accts.GetConfig()->m_strSingularName);
    CString error;
    CEnt* pAcct = accts.NewEnt(nullptr, &presets, 0, &error);
    if (!pAcct) {
        WarningMsg(nullptr, 0, "Unable to add new %s: %s", singular, error);
        return FALSE;
    }
    if (auto* p = dynamic_cast<CAcctEnt*>(pAcct))
        p->CompleteAmounts(dwCompleteFlags);
    std::unique_ptr<CRegDocUpdateLock> lock;
    return accts.NewEntViaDlg(pAcct, ACCT_SHEET_FOLLOWUP, 0, &lock, nullptr);
}
