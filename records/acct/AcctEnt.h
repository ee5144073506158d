// The accounting record: one money transaction of the breeder, an income item or an expense,
// with its net amount, VAT and gross amount, the VAT code and rate, the invoice number, the
// payee, the user on whose behalf it is kept and optionally the animal it concerns. Every value
// is a field of the base record; the kind adds its schema, the amount rules that every creator
// of a record follows (CompleteAmounts), the rules re-applied on every store, the running
// balances of its lists and its standard indexes.
//
// Map: AcctEnt.cpp (record, amounts, stored layouts), AcctBalances.cpp (running balances),
// AcctEntConfig.cpp (schema), AcctIndexes.cpp (indexes and subsets), AcctDetailsLayouts.cpp
// (Record Details layouts).
#pragma once

#include "foundation/Currency.h"

#include "database/Ent.h"
#include "database/FieldIds.h"

class CDecimal;

// The layout version the kind writes; records of versions 0 to 2 are read through the stored
// field lists of GetOlderLayoutFields.
constexpr int ACCT_LAYOUT_VERSION = 3;

// The balances a list of accounting records can run.
enum EAcctBalanceType : int {
    acctbal_gross = 0,
    acctbal_net = 1,
    acctbal_vat = 2,
};

// Flags of CompleteAmounts.
enum EAcctCompleteFlag : DWORD {
    acf_nonumber = 0x1,       // no invoice number is taken
    acf_notregistered = 0x2,  // the default code is "Not Registered", not "Standard"
};

// Option flags of the record sheet (bit n has the value 2^n).
enum EAcctSheetFlag : DWORD {
    acs_lockanimal = 0x1,
    acs_lockcontact = 0x2,
    acs_lockuser = 0x4,
    acs_lockside = 0x8,       // the income/expense choice and both category lists
    acs_noautonumber = 0x10,  // the number's "Auto" box starts unchecked
};
// What a record made by another kind's follow-up is opened with: its animal, payee and side
// are the creator's.
constexpr DWORD ACCT_SHEET_FOLLOWUP = acs_lockanimal | acs_lockcontact | acs_lockside;
static_assert(ACCT_SHEET_FOLLOWUP == 11, "follow-up records open with the sheet flags 11");

// The kind's "Record Details" layouts (the styles of both details templates).
enum EAcctDetailsLayout : int {
    acctdetails_admin = 0,
    acctdetails_vat = 1,     // all details, with the VAT of each side
    acctdetails_nonvat = 2,  // all details, gross amounts only
    acctdetails_notes = 3,
    acctdetails_userfields = 4,
    ACCT_DETAILS_LAYOUTS = 5,
};

class CAcctEnt : public CEnt {
    DECLARE_DYNCREATE(CAcctEnt)

public:
    CAcctEnt();
    ~CAcctEnt() override = default;

    // A new record of the same entry number and equal values; the caller owns it.
    CAcctEnt* Clone() const;

    // ---- Amounts -------------------------------------------------------------------------
    // Derives the side, the invoice number (income only, unless acf_nonumber), the VAT code,
    // rate and amount, the gross amount and Paid from the net amount the caller set, by the
    // database's accounts configuration. A missing default code is reported and leaves gross =
    // net without VAT.
    void CompleteAmounts(DWORD dwFlags);
    // Re-derived on every store: an expense unless the net income is set and not zero; paid
    // exactly when the payment date is set; the entered date and time when missing.
    void NormaliseDerivedFields();
    // The VAT of a net amount (null counts as 0) at the percentage rate, rounded half up to
    // the hundredth in whole numbers; always set.
    static CCurrencyAmount ComputeVATAmount(const CCurrencyAmount& net, const CDecimal& rate);
    // Whether the record is an expense by its flag.
    BOOL IsExpense() { return GetBOOLFieldVal(ac_flag_expense); }
    // An income record asked to be numbered takes the next invoice number when it is added to
    // the register, after every check of its dialog: a cancelled record leaves no gap. The
    // wish goes with the record's copies but is never stored.
    void SetNumberOnInsert(BOOL bNumber) { m_bNumberOnInsert = bNumber; }
    BOOL GetNumberOnInsert() const { return m_bNumberOnInsert; }
    // Takes the next invoice number into Num when the record is income, Num is empty and the
    // database numbers automatically; TRUE when it took one.
    BOOL TakeInvoiceNumber();

    // ---- Base record operations ------------------------------------------------------------
    void CopyFrom(const CEnt& other) override;
    void InitNewRecord(const CFieldValArray* pPresets, DWORD dwFlags) override;
    void BeforeInsert() override;
    void BeforeUpdate() override;
    void CreateStandardIndexes(CReg* pReg) override;
    void GetOlderLayoutFields(EPackedValueKind kind, BYTE version, CFieldArray& fields) const override;
    CString GetSummaryTemplate() override;
    // The markup of a "Record Details" layout (EAcctDetailsLayout); AcctDetailsLayouts.cpp.
    CString GetDetailsFormSpec(int nFormType, int nStyle, const CString& param) override;
    // The Invoice template's sample texts (0 receipt, 1 VAT invoice, 2 non-VAT invoice, 3 sample)
    // and the Letter template's sample letter (style 0); AcctLetterTexts.cpp.
    CString GetLetterFormText(int nFormType, int nStyle, const CString& param) override;
    CString GetSecondLetterFormText(int nFormType, int nStyle, const CString& param) override;

    // ---- Related subsets (AcctIndexes.cpp) --------------------------------------------------
    enum ESubset : int {
        subset_sameanimal = 0,
        subset_samecontact = 1,
    };
    BOOL GetRelatedSubset(int nSubset, CEntMatchData& search, CRegIndex*& pIndex, CString* pTitle) override;

    // ---- Running balances (AcctBalances.cpp) ------------------------------------------------
    int GetMaxBalanceType() const override { return acctbal_vat; }
    int GetBalanceValueSize() const override { return int(sizeof(CCurrencyAmount)); }
    void ComputeFirstBalance(int nType, BYTE* pBalance, CReg* pReg, int nEntry) override;
    void ComputeNextBalance(int nType, const BYTE* pPrevious, BYTE* pBalance, CReg* pReg, int nEntry) override;
    CString GetBalanceTitle(int nType) const override;
    CString GetBalanceKey(int nType) const override;
    int GetBalanceColumnWidth(int nType) const override;
    CString FormatBalance(int nType, const BYTE* pBalance, CReg* pReg) const override;
    CString GetBalanceCellText(int nType, const BYTE* pBalance, CString& colourName) const override;
    // The income minus the expense amount of the type, nulls counting as 0, in hundredths.
    static LONGLONG SignedAmount(CEnt& ent, int nType);

    // ---- Invoice and receipt prompts (AcctInvoicePrompts.cpp) ---------------------------------
    // After another kind's follow-up stored this income record: offers to print an invoice and,
    // when paid, a receipt, each through the form printer with the remembered or stock form.
    void PromptPrintInvoiceAndReceipt();
    CString GetInvoiceFormName();
    CString GetReceiptFormName();
    // An empty name is not remembered.
    void RememberInvoiceFormName(const CString& name);
    void RememberReceiptFormName(const CString& name);
    // Prints the record with the form preselected by name; TRUE when it printed, with the name
    // of the form used. The forms' window layer installs it at the program's start, which checks
    // that it is there; without one (a test of this layer alone) the prompts offer nothing.
    using FormPrinter = BOOL (*)(CAcctEnt& ent, const CString& preselected, CString& used);
    static void SetFormPrinter(FormPrinter printer);
    static BOOL HasFormPrinter();

private:
    BOOL m_bNumberOnInsert = FALSE;
};

// A balance value as the list's cell shows it: the list's positive pattern for an amount that
// is not negative, else the negative one; the colour named after "#" in that pattern (empty:
// the list's own text colour).
CString BalanceCellText(const CCurrencyAmount& value, CString* pColourName);

// The amount fields of a record's side: the expense's or the income's gross, net and VAT.
struct SAcctSide {
    EField gross, net, vat;
};
SAcctSide AcctSideFields(BOOL bExpense);

// The accounting schema, filled on first use.
CEntConfig& GetAcctEntConfig();
