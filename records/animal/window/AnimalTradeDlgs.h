// Recording the purchase of an animal by one of the own users, or its sale by one: the two
// dialogs (date, price, the other party), the change written into the animal and the other
// party's contact in one change group, and the accounting record offered for a price. The rules
// (who may trade, the dialog's checks, what the animal takes) are AnimalTrade.h's.
#pragma once

#include "foundation/Currency.h"
#include "foundation/DateYMD.h"

#include "registers/window/RefCtrls.h"
#include "registers/window/SelectRefDlg.h"

#include "ui/Cmd.h"
#include "ui/DateButton.h"
#include "ui/popups/CurrencyButton.h"

#include "records/animal/AnimalTrade.h"

class CAnimalEnt;

// Who owns the animal decides: an owner who is not an own user sells to one, an own user sells
// to anyone; without an owner or own users nothing can be recorded.
bool CanRecordTradeOf(CAnimalEnt& animal, EAnimalTrade kind);

class CAnimalEntTradeDlg : public CRefCtrlsBaseDlg {
    DECLARE_DYNAMIC(CAnimalEntTradeDlg)
public:
    CAnimalEntTradeDlg(EAnimalTrade kind, CAnimalEnt& animal, CWnd* pParent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    CString GetToolTipText(UINT nID) override;

    // The other party's link group: the buyer of a purchase, to whom a sale goes.
    CRefCtrls& OtherParty() { return m_other; }

    // What ends the dialog at once for an animal that does not qualify: neither OK nor Cancel.
    static constexpr int kNotQualified = 3;

    CDateYMD m_date;
    CCurrencyAmount m_price;
    int m_nOther = ENTRY_NONE;  // the buyer
    int m_nExistingOwner = ENTRY_NONE;

private:
    struct SIds;
    const SIds& Ids() const;

    EAnimalTrade m_kind;
    CAnimalEnt& m_animal;
    CRefCtrls m_other;
    CDateButton m_calendar;
    CCurrencyButton m_calculator;
};

class CAnimalEntBuyDlg : public CAnimalEntTradeDlg {
public:
    CAnimalEntBuyDlg(CAnimalEnt& animal, CWnd* pParent) : CAnimalEntTradeDlg(trade_purchase, animal, pParent) {}
};

class CAnimalEntSellDlg : public CAnimalEntTradeDlg {
public:
    CAnimalEntSellDlg(CAnimalEnt& animal, CWnd* pParent) : CAnimalEntTradeDlg(trade_sale, animal, pParent) {}
};

// The whole trade: the dialog, the animal and the contact stored, the accounting record offered
// (and for a sale the invoice and receipt); TRUE when the trade was recorded.
BOOL RecordAnimalTrade(CAnimalEnt& animal, EAnimalTrade kind, CWnd* pOwner);

class CAnimalEntBuyCmd : public CCmd<CAnimalEnt> {
public:
    CAnimalEntBuyCmd(CAnimalEnt* pEnt, UINT nID) : CCmd<CAnimalEnt>(pEnt, nID) {}
    BOOL IsEnabled() override;
    void Execute() override;
};

class CAnimalEntSellCmd : public CCmd<CAnimalEnt> {
public:
    CAnimalEntSellCmd(CAnimalEnt* pEnt, UINT nID) : CCmd<CAnimalEnt>(pEnt, nID) {}
    BOOL IsEnabled() override;
    void Execute() override;
};
