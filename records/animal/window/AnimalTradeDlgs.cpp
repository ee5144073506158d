/*
 * Records the purchase or sale of an animal, from the enabled test of a command to the stored
 * records. RecordAnimalTrade opens a batch, runs the dialog, writes the result into an edited copy
 * of the animal, flags the other contact and offers an accounting record before it commits. Both
 * kinds share one dialog class, whose control ids and texts come from a table chosen by the kind.
 * CanRecordTradeOf decides eligibility for the commands and again when the dialog opens.
 */
#include "records/animal/window/AnimalTradeDlgs.h"

#include "platform/window/WinApp.h"

#include "resources/animal/ids/AnimalTradeDialogs.h"

#include "foundation/LocaleSettings.h"
#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "database/RegDocBatch.h"
#include "registers/Reg.h"

#include "ui/MyDDX.h"
#include "ui/popups/CurrencyEntry.h"

#include "breeding/document/OwnUsers.h"
#include "breeding/document/PvDoc.h"
#include "breeding/document/RecentContacts.h"
#include "records/RegisterNumbers.h"
#include "records/acct/AcctEnt.h"
#include "records/acct/AcctTrade.h"
#include "records/animal/AnimalEnt.h"

#include <memory>

namespace {

// Gives null when the animal has no register or document, or when the document has too few
// registers to reach this number, so callers test the result.
CReg* Register(CEnt& ent, int nRegister)
{
    CRegDoc* pDoc = ent.GetReg() ? ent.GetReg()->GetDoc() : nullptr;
    return pDoc && nRegister < pDoc->GetRegCount() ? pDoc->GetReg(nRegister) : nullptr;
}

// The number is checked before the slot is looked up, so ENTRY_NONE and a link to an unallocated
// entry both come back as null, the same as no contact.
CEnt* ContactOf(CEnt& animal, int nContact)
{
    CReg* pContacts = Register(animal, breg_contacts);
    return pContacts && IsEntryNo(nContact) && pContacts->IsEntAllocated(nContact) ? pContacts->GetEnt(nContact)
                                                                                   : nullptr;
}

CString TextOrEmpty(CEnt& ent, EField field)
{
    return ent.IsFieldEmpty(field) ? CString() : ent.GetTextFieldVal(field);
}

// The match is made on title, forename and surname, not on the entry number, so renaming a contact
// can change whether it counts as an own user.
bool IsOwnUserContact(CEnt& contact)
{
    return FindOwnerName(TextOrEmpty(contact, c_str_title), TextOrEmpty(contact, c_str_forename),
                         TextOrEmpty(contact, c_str_surname)) >= 0;
}

// Title, forenames and surname joined with single blanks.
CString ContactNames(CEnt& contact)
{
    CString names;
    for (EField field : {c_str_title, c_str_forename, c_str_surname}) {
        const CString part = TextOrEmpty(contact, field);
        // Skipped before the blank is added: title Mrs, no forename and surname Hill give "Mrs
        // Hill" with one blank between.
        if (part.IsEmpty())
            continue;
        if (!names.IsEmpty())
            names += ' ';
        names += part;
    }
    return names;
}

// The contact of the first own user, found as the look-ups by name find it.
int PrimaryOwnUserContact(CEnt& animal)
{
    // The look-up by name needs a CPvDoc. Another kind of document, or an empty list of own users,
    // gives ENTRY_NONE and the buyer starts unselected.
    auto* pDoc = dynamic_cast<CPvDoc*>(animal.GetReg() ? animal.GetReg()->GetDoc() : nullptr);
    const std::vector<SOwnUser> users = GetOwnUsers();
    return pDoc && !users.empty() ? FindContactByName(*pDoc, users[0].title, users[0].forenames, users[0].surname)
                                  : ENTRY_NONE;
}

// Sets a contact's flag, stamped and stored; a contact that cannot be edited is left.
void FlagContact(CReg& contacts, int nContact, EField flag)
{
    if (!IsEntryNo(nContact) || !contacts.IsEntAllocated(nContact))
        return;
    CEnt* pCopy = contacts.BeginEditEnt(nContact);
    if (!pCopy)
        return;
    pCopy->SetBOOLFieldVal(flag, TRUE);
    pCopy->SetUpdatedStamp();
    contacts.StoreEditedEnt(pCopy);
}

// The accounting record of a priced trade, when the user wants one; a sale that is added goes
// on to the invoice and receipt.
void OfferTradeAccounting(CRegDoc& doc, const SAcctTrade& trade)
{
    CReg* pAccts = breg_accts < doc.GetRegCount() ? doc.GetReg(breg_accts) : nullptr;
    // The configuration is compared by address. A match is what allows the static_cast to CAcctEnt
    // further down, so the test must stay ahead of it.
    if (!pAccts || pAccts->GetConfig() != &GetAcctEntConfig())
        return;
    if (!YesNoMsg(nullptr, 0, "Do you want to add an accounting record for this %s?",
                  trade.bSale ? "sale" : "purchase"))
        return;
    // A copy, because the answer about payment has to be added and the caller's trade is const.
    SAcctTrade filled = trade;
    filled.bPaid = YesNoMsg(nullptr, 0, "%s", ExpandTerms("Has payment been made for this ~animal~?")) != FALSE;
    CString error;
    auto* pAcct = static_cast<CAcctEnt*>(pAccts->NewEnt(nullptr, nullptr, 0, &error));
    if (!pAcct) {
        WarningMsg(nullptr, 0, "Unable to add new %s: %s", ExpandTerms(pAccts->GetConfig()->m_strSingularName), error);
        return;
    }
    // Filled before the window opens, so the user sees the trade's values there and can still
    // change them.
    FillAcctTradeRecord(*pAcct, filled);
    // Declared at function level so that a lock handed back by NewEntViaDlg lasts until the
    // invoice and receipt prompt is over.
    std::unique_ptr<CRegDocUpdateLock> lock;
    int nAdded = ENTRY_NONE;
    const CString title = "New " + ExpandTerms(pAccts->GetConfig()->m_strSingularName);
    if (!pAccts->NewEntViaDlg(pAcct, ACCT_SHEET_FOLLOWUP, 0, &lock, &nAdded, &title) || !filled.bSale)
        return;
    // The stored record is fetched again by its number; pAcct is not used once it has been given
    // to NewEntViaDlg.
    if (IsEntryNo(nAdded) && pAccts->IsEntAllocated(nAdded))
        if (auto* pStored = dynamic_cast<CAcctEnt*>(pAccts->GetEnt(nAdded)))
            pStored->PromptPrintInvoiceAndReceipt();
}

}  // namespace

bool CanRecordTradeOf(CAnimalEnt& animal, EAnimalTrade kind)
{
    const int nOwner = animal.GetRefOrDefault(a_refcontact_owner, ENTRY_NONE);
    CEnt* pOwner = ContactOf(animal, nOwner);
    return CanRecordAnimalTrade(kind, pOwner != nullptr, !GetOwnUsers().empty(), pOwner && IsOwnUserContact(*pOwner));
}

// ---- The dialogs ---------------------------------------------------------------------------------

struct CAnimalEntTradeDlg::SIds {
    UINT nTemplate;
    // In both dialogs "other" is the control that picks the buyer, while "owner" only displays the
    // present owner's names.
    int date, calendar, price, calculator, other, animal, owner;
    const char* dateTip;
    const char* priceTip;
    const char* otherTip;
    const char* listIndex;
    DWORD dwStyle;
};

// The tables are filled by position, so their values must keep the order of the SIds members. The
// tip texts stay unexpanded here and go through ExpandTerms where they are used.
const CAnimalEntTradeDlg::SIds& CAnimalEntTradeDlg::Ids() const
{
    static const SIds purchase = {IDD_ANIMAL_BUY,
                                  IDC_BUY_DATE,
                                  IDC_BUY_DATE_CALENDAR,
                                  IDC_BUY_PRICE,
                                  IDC_BUY_PRICE_CALCULATOR,
                                  IDC_BUY_BUYER,
                                  IDC_BUY_ANIMAL,
                                  IDC_BUY_OWNER,
                                  "The date on which the ~animal~ was bought.",
                                  "The purchase price.",
                                  "The own user who is buying this ~animal~: the buyer must be one of the people "
                                  "this database is kept for.",
                                  "d-c-aha",
                                  CRefCtrls::styleDetailsUsable};
    // Beyond the details style that both kinds have, the sale adds styleNewUsable; the purchase
    // leaves it out because its buyer has to be an existing own user.
    static const SIds sale = {IDD_ANIMAL_SELL,
                              IDC_SELL_DATE,
                              IDC_SELL_DATE_CALENDAR,
                              IDC_SELL_PRICE,
                              IDC_SELL_PRICE_CALCULATOR,
                              IDC_SELL_BUYER,
                              IDC_SELL_ANIMAL,
                              IDC_SELL_OWNER,
                              "The date on which the ~animal~ was sold.",
                              "The sale price.",
                              "The contact to whom you are selling this ~animal~.",
                              "d-uniq",
                              CRefCtrls::styleDetailsUsable | CRefCtrls::styleNewUsable};
    return m_kind == trade_sale ? sale : purchase;
}

IMPLEMENT_DYNAMIC(CAnimalEntTradeDlg, CRefCtrlsBaseDlg)

CAnimalEntTradeDlg::CAnimalEntTradeDlg(EAnimalTrade kind, CAnimalEnt& animal, CWnd* pParent)
    : CRefCtrlsBaseDlg(kind == trade_sale ? IDD_ANIMAL_SELL : IDD_ANIMAL_BUY, pParent), m_kind(kind), m_animal(animal)
{
    m_date = CDateYMD::Today();
    // Read once here; both the owner shown in the dialog and the check against selling to the
    // owner use this value.
    m_nExistingOwner = animal.GetRefOrDefault(a_refcontact_owner, ENTRY_NONE);
}

BOOL CAnimalEntTradeDlg::OnInitDialog()
{
    // Set again on opening, so a date assigned between construction and DoModal is lost, whereas
    // m_nOther keeps what the caller put there.
    m_date = CDateYMD::Today();
    // Tested before any control is set up, since RecordAnimalTrade can be called without going
    // through a command. The result is not IDOK, so the caller rolls its batch back.
    if (!CanRecordTradeOf(m_animal, m_kind)) {
        MessageBeep(0);
        EndDialog(kNotQualified);
        return FALSE;
    }
    const SIds& ids = Ids();
    // The link group must exist and be registered in m_refCtrls before the base OnInitDialog,
    // because the first data exchange already works on m_other.
    m_other.Create(this, ids.other, Register(m_animal, breg_contacts), ids.dwStyle, nullptr, 0, "Nobody selected.",
                   ids.listIndex, ids.listIndex);
    m_other.SetTipSuffix(ExpandTerms(ids.otherTip));
    m_refCtrls.RemoveAll();
    m_refCtrls.Add(&m_other);
    const BOOL bResult = CRefCtrlsBaseDlg::OnInitDialog();
    m_other.Layout();
    m_other.UpdateButtonStates();
    SetDlgItemText(ids.animal, m_animal.GetReg() ? m_animal.GetReg()->GetEntName(m_animal.GetEntryNo()) : CString());
    CEnt* pOwner = ContactOf(m_animal, m_nExistingOwner);
    SetDlgItemText(ids.owner, pOwner ? ContactNames(*pOwner) : CString());
    return bResult;
}

CString CAnimalEntTradeDlg::GetToolTipText(UINT nID)
{
    // Only the date is answered here: the price tip is given to the calculator button and the
    // buyer's tip to m_other.
    if (nID == UINT(Ids().date))
        return ExpandTerms(Ids().dateTip);
    return CRefCtrlsBaseDlg::GetToolTipText(nID);
}

void CAnimalEntTradeDlg::DoDataExchange(CDataExchange* pDX)
{
    CRefCtrlsBaseDlg::DoDataExchange(pDX);
    const SIds& ids = Ids();
    DDX_DateButton(pDX, ids.calendar, m_calendar);
    AttachCurrencyButton(pDX, ids.price, m_calculator, ExpandTerms(ids.priceTip));
    DDX_Date(pDX, ids.date, m_date, DDXDATE_REQUIRED);
    const bool bSale = m_kind == trade_sale;
    // The place of the price exchange sets which message comes first. A purchase checks the price
    // before the buyer, a sale only after the buyer has passed.
    if (!bSale)
        DDX_Currency(pDX, ids.price, m_price, 0);
    m_other.DDX_Ref(pDX, ids.other, m_nOther, "buyer");
    if (!pDX->m_bSaveAndValidate) {
        // When loading, the function returns before the sale's later price exchange, so the price
        // is shown from here.
        if (bSale)
            DDX_Currency(pDX, ids.price, m_price, 0);
        return;
    }
    switch (CheckAnimalTrade(m_kind, m_nOther, m_nExistingOwner, true)) {
    case trade_no_buyer:
        WarningMsg(nullptr, 0, "%s",
                   ExpandTerms(bSale ? "You must specify to whom the ~child~/~animal~ is to be sold."
                                     : "You must specify which of the own users is buying the ~child~/~animal~."));
        pDX->Fail();
        return;
    case trade_sell_to_owner:
        WarningMsg(nullptr, 0, "You may not sell to the existing owner(s)!");
        pDX->Fail();
        return;
    default:
        break;
    }
    if (bSale)
        DDX_Currency(pDX, ids.price, m_price, 0);
    // A missing price is allowed once confirmed. The default answer is No, which fails the
    // exchange and keeps the dialog open.
    if (!m_price.IsSet() &&
        !YesNoMsgDefaultNo(nullptr, 0, "You have not entered a %s price.\n\nDid you mean to do this?",
                           bSale ? "sale" : "purchase"))
        pDX->Fail();
}

// ---- Recording the trade ---------------------------------------------------------------------------

BOOL RecordAnimalTrade(CAnimalEnt& animal, EAnimalTrade kind, CWnd* pOwner)
{
    CReg* pAnimals = animal.GetReg();
    CRegDoc* pDoc = pAnimals ? pAnimals->GetDoc() : nullptr;
    CReg* pContacts = Register(animal, breg_contacts);
    if (!pDoc || !pContacts)
        return FALSE;
    const bool bSale = kind == trade_sale;
    // Opened before the dialog, so that what is stored in the document while it is up belongs to
    // the same batch and goes with a rollback.
    CRegDocBatch batch(pDoc);
    std::unique_ptr<CAnimalEntTradeDlg> pDlg;
    if (bSale)
        pDlg = std::make_unique<CAnimalEntSellDlg>(animal, pOwner);
    else
        pDlg = std::make_unique<CAnimalEntBuyDlg>(animal, pOwner);
    CAnimalEntTradeDlg& dlg = *pDlg;
    // Must follow construction and precede DoModal. A sale has no such suggestion and starts with
    // nobody selected.
    if (!bSale)
        dlg.m_nOther = PrimaryOwnUserContact(animal);
    // Covers Cancel and kNotQualified alike.
    if (dlg.DoModal() != IDOK) {
        batch.Rollback();
        return FALSE;
    }
    // The animal's copy takes its slot while it is edited: what is needed of it is read first.
    const int nAnimal = animal.GetEntryNo();
    const CString name = animal.GetShortTitledName();
    SAnimalTrade trade;
    trade.kind = kind;
    trade.nYear = dlg.m_date.m_year;
    trade.nMonth = dlg.m_date.m_month;
    trade.nDay = dlg.m_date.m_day;
    trade.dwPrice = dlg.m_price.m_dwAmount;
    trade.dwPricePresent = dlg.m_price.m_dwPresent;
    trade.nSeller = animal.GetRefOrDefault(a_refcontact_owner, ENTRY_NONE);
    trade.nBuyer = dlg.m_nOther;
    // The party who is not the own user. With owner 12 and chosen buyer 30, a sale gives nOther 30
    // and accounting user 12; a purchase gives nOther 12 and accounting user 30.
    const int nOther = bSale ? trade.nBuyer : trade.nSeller;
    if (CEnt* pOther = ContactOf(animal, nOther))
        trade.otherCountry = TextOrEmpty(*pOther, c_str_country);

    CEnt* pCopy = pAnimals->BeginEditEnt(nAnimal);
    // Without an editable copy the contact flag and the accounting offer are skipped too, and the
    // result is FALSE.
    if (pCopy) {
        ApplyAnimalTrade(*pCopy, trade, GetLocaleCountryName());
        pCopy->SetUpdatedStamp();
        pAnimals->StoreEditedEnt(pCopy);
        FlagContact(*pContacts, nOther, bSale ? c_flag_boughtanimalsfromyou : c_flag_boughtanimalsfromthem);
        // Offered after the animal is stored. OfferTradeAccounting returns nothing, so declining
        // or cancelling the accounting record leaves the trade in place.
        if (AnimalTradeOffersAccounting(trade.dwPrice, trade.dwPricePresent)) {
            SAcctTrade acct;
            acct.bSale = bSale;
            acct.nYear = trade.nYear;
            acct.nMonth = trade.nMonth;
            acct.nDay = trade.nDay;
            acct.dwPrice = trade.dwPrice;
            acct.nContact = nOther;
            acct.nUser = bSale ? trade.nSeller : trade.nBuyer;
            acct.nAnimal = nAnimal;
            acct.animalName = name;
            OfferTradeAccounting(*pDoc, acct);
        }
    }
    batch.Commit();
    return pCopy != nullptr;
}

// ---- The commands ----------------------------------------------------------------------------------

namespace {
// The register is tested before its sample entry is asked for. The sample is refused because it is
// not a real animal.
bool CanTrade(CAnimalEnt* pAnimal, EAnimalTrade kind)
{
    return pAnimal && pAnimal->GetReg() && pAnimal != pAnimal->GetReg()->GetSampleEnt() &&
           CanRecordTradeOf(*pAnimal, kind);
}

void RunTrade(CAnimalEnt& animal, EAnimalTrade kind)
{
    // Fetched before the trade, because storing the edited copy may replace the entry behind this
    // reference. The register is used untested, so the animal must have passed CanTrade. Views are
    // refreshed after a cancelled trade as well.
    CRegDoc* pDoc = animal.GetReg()->GetDoc();
    RecordAnimalTrade(animal, kind, AfxGetMainWnd());
    if (pDoc)
        pDoc->UpdateAllViewsAndHistory();
}
}  // namespace

BOOL CAnimalEntBuyCmd::IsEnabled()
{
    // Here m_pOwner is the animal the command belongs to, not the contact who owns it; CanTrade
    // copes with null.
    return CCmd<CAnimalEnt>::IsEnabled() && CanTrade(m_pOwner, trade_purchase);
}

void CAnimalEntBuyCmd::Execute()
{
    RunTrade(*m_pOwner, trade_purchase);
}

BOOL CAnimalEntSellCmd::IsEnabled()
{
    return CCmd<CAnimalEnt>::IsEnabled() && CanTrade(m_pOwner, trade_sale);
}

void CAnimalEntSellCmd::Execute()
{
    RunTrade(*m_pOwner, trade_sale);
}
