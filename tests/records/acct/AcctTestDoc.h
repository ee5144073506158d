// A breeding database for the tests of the accounting kind, with helpers that add records as
// the program's creators do: a new record, the creator's fields, CompleteAmounts, then added
// in a change batch of its own.
#pragma once

#include "platform/base/MessageBox.h"

#include "foundation/Currency.h"
#include "foundation/Decimal.h"
#include "foundation/Terms.h"

#include "database/RegDocBatch.h"
#include "registers/Reg.h"

#include "breeding/document/PvDoc.h"
#include "breeding/document/PvDocConfigObjectMapMgr.h"
#include "records/RegisterNumbers.h"
#include "records/acct/AcctEnt.h"
#include "records/acct/VATCode.h"

#include "tests/breeding/document/PvDocTestSupport.h"

inline DWORD Money(double value)
{
    return CurrencyAmountFromDouble(value);
}

// The amount as text, "-" for none: "120.00", "-2.00".
inline CString AmountText(CEnt& e, EField field)
{
    DWORD amount = 0, present = 0;
    e.GetCurrencyFieldVal(field, amount, present);
    if (!present || e.IsFieldEmpty(field))
        return "-";
    CString text;
    text.Format("%s%u.%02u", IsNegativeCurrencyAmount(amount) ? "-" : "", unsigned(CurrencyUnits(amount)),
                unsigned(CurrencyHundredths(amount)));
    return text;
}

class CAcctTestDoc {
public:
    CAcctTestDoc()
    {
        PedivarRegisterResources();
        MakeEmptyDatabase(m_doc, m_host);
    }
    CReg& Accts() { return *m_doc.GetReg(breg_accts); }
    CAcctEnt& Ent(int n) { return *static_cast<CAcctEnt*>(Accts().GetEnt(n)); }
    CAcctConfig& Config() { return m_doc.m_acctConfig; }
    CConfigObjectMapMgr& VATCodes() { return *m_doc.GetPvList(pvlist_vatcodes); }
    void SetStandardRate(LPCTSTR rate)
    {
        CDecimal r(CDecimal::PERCENT_PLACES);
        r.SetFromText(rate);
        VATCodes().m_definitions.SetAt(VATCODE_STANDARD, CVATCode("S", r).SaveToString());
    }

    // A new record with the net amount on the side the sign of bIncome says, completed with the
    // flags; the caller adds or discards it.
    CAcctEnt* NewCompleted(double net, BOOL bIncome, DWORD dwFlags = 0, int nAnimal = ENTRY_NONE)
    {
        auto* e = static_cast<CAcctEnt*>(Accts().NewEnt());
        e->SetDateFieldVal(ac_date_acct, 2026, 3, 14);
        e->SetTextFieldVal(ac_str_category, bIncome ? "Misc Income" : "Misc Expense");
        e->SetCurrencyFieldVal(bIncome ? ac_currency_incomenet : ac_currency_expensenet, Money(net), 1);
        if (nAnimal != ENTRY_NONE)
            e->SetRefFieldVal(ac_refanimal_link, nAnimal);
        e->CompleteAmounts(dwFlags);
        return e;
    }
    int Add(CEnt* e)
    {
        CRegDocBatch batch(&m_doc);
        const int n = e->GetEntryNo();
        Accts().AddNewEnt(e);
        batch.Commit();
        return n;
    }
    int AddCompleted(double net, BOOL bIncome, DWORD dwFlags = 0, int nAnimal = ENTRY_NONE)
    {
        return Add(NewCompleted(net, bIncome, dwFlags, nAnimal));
    }

    CPvDoc m_doc;
    CPvTestHost m_host;
};
