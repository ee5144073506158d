// The accounting record: the amount rules and the stored layouts of older versions.
#include "records/acct/AcctEnt.h"

#include "platform/base/Time.h"

#include "foundation/Decimal.h"
#include "foundation/MsgBox.h"
#include "foundation/VatAmount.h"

#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "records/KindEntCopy.h"
#include "records/acct/AcctConfig.h"
#include "records/acct/AcctDocParts.h"
#include "records/acct/VATCode.h"

// Lets a record be created from its runtime class, which the schema keeps in m_pEntClass; this
// needs the default constructor to stay.
IMPLEMENT_DYNCREATE(CAcctEnt, CEnt)

CAcctEnt::CAcctEnt()
{
    SetConfig(&GetAcctEntConfig());
}

CAcctEnt* CAcctEnt::Clone() const
{
    return CopyOfKindEnt(*this);
}

void CAcctEnt::CopyFrom(const CEnt& other)
{
    CEnt::CopyFrom(other);
    // The numbering wish is a member of this class and not a field, so the base copy cannot carry
    // it. A source of another kind leaves this record's own wish as it was.
    if (const auto* pOther = dynamic_cast<const CAcctEnt*>(&other))
        m_bNumberOnInsert = pOther->m_bNumberOnInsert;
}

// ---- Amounts ---------------------------------------------------------------------------------

namespace {
// The amount, not set when the field is null (a cleared value keeps its old amount).
CCurrencyAmount GetAmount(CEnt& ent, EField field)
{
    CCurrencyAmount value;
    if (ent.IsFieldEmpty(field))
        return value;
    ent.GetCurrencyFieldVal(field, value.m_dwAmount, value.m_dwPresent);
    // A value marked as not present gets amount 0, so callers may read m_dwAmount without asking
    // IsSet first.
    if (!value.m_dwPresent)
        value.m_dwAmount = 0;
    return value;
}

void SetAmount(CEnt& ent, EField field, DWORD amount)
{
    ent.SetCurrencyFieldVal(field, amount, 1);
}

// Both values come from one reading of the clock, so date and time still belong together around
// midnight. The time is stored as minutes of the day: 14:35 becomes 14 * 60 + 35 = 875.
void StoreNow(CEnt& ent, BOOL bDate, BOOL bTime)
{
    const CTime now = CTime::GetCurrentTime();
    if (bDate)
        ent.SetDateFieldVal(ac_date_entered, now.GetYear(), now.GetMonth(), now.GetDay());
    if (bTime)
        ent.SetTimeOfDayFieldVal(ac_tod_entered, now.GetHour() * 60 + now.GetMinute());
}
}  // namespace

SAcctSide AcctSideFields(BOOL bExpense)
{
    return bExpense ? SAcctSide{ac_currency_expensegross, ac_currency_expensenet, ac_currency_expensevat}
                    : SAcctSide{ac_currency_incomegross, ac_currency_incomenet, ac_currency_incomevat};
}

CCurrencyAmount CAcctEnt::ComputeVATAmount(const CCurrencyAmount& net, const CDecimal& rate)
{
    return CCurrencyAmount(ComputeVATOnAmount(net.IsSet() ? net.m_dwAmount : 0, rate), 1);
}

// Reads the stored side flag, so the flag must be derived before the call, as BeforeInsert and
// BeforeUpdate do. All checks come before TakeNextInvoiceNumber, so a refused record uses up no
// number. A number of blanks counts as empty; one the user typed is kept.
BOOL CAcctEnt::TakeInvoiceNumber()
{
    if (IsExpense() || !GetTextFieldVal(ac_str_num).Trim().IsEmpty())
        return FALSE;
    CRegDoc* pDoc = m_pReg ? m_pReg->GetDoc() : nullptr;
    SAcctDocParts parts;
    if (!GetAcctDocParts(pDoc, parts) || !parts.pConfig->m_bAutoInvoiceNumbers)
        return FALSE;
    SetTextFieldVal(ac_str_num, parts.pConfig->TakeNextInvoiceNumber());
    // The number came out of the document's own configuration, so the document has to be saved
    // with it. pDoc is not null here, because GetAcctDocParts returns FALSE for a null document.
    pDoc->SetModifiedFlag(TRUE);
    return TRUE;
}

// The caller sets the net amount of one side first. A set net income decides for income, even when
// a net expense is there too, and the expense amounts are then cleared; with neither set the
// record is an expense. The invoice number is not taken here: only the wish is noted, and
// BeforeInsert or BeforeUpdate acts on it.
void CAcctEnt::CompleteAmounts(DWORD dwFlags)
{
    // 1-2. The side is the one the caller put the net amount on.
    const BOOL bExpense = IsFieldEmpty(ac_currency_incomenet);
    SetBOOLFieldVal(ac_flag_expense, bExpense);
    const SAcctSide side = AcctSideFields(bExpense);
    // Only one side carries amounts.
    const SAcctSide other = AcctSideFields(!bExpense);
    for (EField f : {other.gross, other.net, other.vat})
        ClearFieldVal(f);
    SAcctDocParts parts;
    const BOOL bParts = GetAcctDocParts(m_pReg ? m_pReg->GetDoc() : nullptr, parts);

    // 3. Income is numbered when it is added, so that a record the user cancels takes none.
    m_bNumberOnInsert = !bExpense && !(dwFlags & acf_nonumber);

    // 4-6. VAT and gross from the net amount.
    if (IsFieldEmpty(side.net)) {
        // Without a net amount there is nothing to derive from; the VAT code and rate texts stay
        // as they are.
        ClearFieldVal(side.gross);
        ClearFieldVal(side.vat);
    } else if (bParts && parts.pConfig->m_bVATEnabled) {
        const CCurrencyAmount net = GetAmount(*this, side.net);
        CVATCode code;
        const CString name = (dwFlags & acf_notregistered) ? VATCODE_NOT_REGISTERED : VATCODE_STANDARD;
        // The list of codes is tested on its own, because GetAcctDocParts promises only the
        // configuration.
        if (parts.pVATCodes && FindVATCode(*parts.pVATCodes, name, code)) {
            SetTextFieldVal(ac_str_vatrate, code.GetRateText());
            SetTextFieldVal(ac_str_vatcode, code.m_strCode);
            // With a net amount of 100.00 and a rate of 20 the VAT is 20.00 and the gross amount
            // 120.00.
            const CCurrencyAmount vat = ComputeVATAmount(net, code.m_rate);
            SetAmount(*this, side.vat, vat.m_dwAmount);
            SetAmount(*this, side.gross, AddCurrencyAmounts(net.m_dwAmount, vat.m_dwAmount));
        } else {
            WarningMsg(nullptr, 0,
                       "Cannot find default ~vat~ code - please check your ~vat~ codes (on the Configure menu, "
                       "select 'Accounts', then '~VAT~ Codes')");
            SetAmount(*this, side.gross, net.m_dwAmount);
            ClearFieldVal(side.vat);
        }
    } else {
        // Reached when VAT is switched off and also when the database has no accounts
        // configuration: gross equals net, and the record carries the rate "0%" and the code "N".
        SetAmount(*this, side.gross, GetAmount(*this, side.net).m_dwAmount);
        ClearFieldVal(side.vat);
        SetTextFieldVal(ac_str_vatrate, "0%");
        SetTextFieldVal(ac_str_vatcode, "N");
    }
    // 7.
    SetBOOLFieldVal(ac_flag_paid, !IsFieldEmpty(ac_date_paid));
}

void CAcctEnt::NormaliseDerivedFields()
{
    const CCurrencyAmount income = GetAmount(*this, ac_currency_incomenet);
    // A net income of 0.00 makes the record an expense here, so TakeInvoiceNumber gives it no
    // number.
    SetBOOLFieldVal(ac_flag_expense, !income.IsSet() || CurrencyMagnitude(income.m_dwAmount) == 0);
    SetBOOLFieldVal(ac_flag_paid, !IsFieldEmpty(ac_date_paid));
    // Date and time are filled separately and only when missing, so storing a record again keeps
    // its first entry time.
    StoreNow(*this, IsFieldEmpty(ac_date_entered), IsFieldEmpty(ac_tod_entered));
}

// ---- Base record operations ----------------------------------------------------------------

void CAcctEnt::InitNewRecord(const CFieldValArray* pPresets, DWORD dwFlags)
{
    CEnt::InitNewRecord(pPresets, dwFlags);
    // These values are set after the base call and so replace whatever it put into the same
    // fields. The expense flag agrees with what NormaliseDerivedFields derives while no net income
    // is set.
    SetBOOLFieldVal(ac_flag_paid, FALSE);
    SetBOOLFieldVal(ac_flag_expense, TRUE);
    StoreNow(*this, TRUE, TRUE);
}

void CAcctEnt::BeforeInsert()
{
    // The side must be derived first, since TakeInvoiceNumber numbers income only and reads the
    // flag.
    NormaliseDerivedFields();
    if (m_bNumberOnInsert)
        TakeInvoiceNumber();
    m_bNumberOnInsert = FALSE;
}

void CAcctEnt::BeforeUpdate()
{
    // A stored income record the user asked to number gets its number as a new one does.
    NormaliseDerivedFields();
    if (m_bNumberOnInsert)
        TakeInvoiceNumber();
    // The wish ends here whether or not a number was taken, so a later store does not try again
    // unless it is set anew.
    m_bNumberOnInsert = FALSE;
}

CString CAcctEnt::GetSummaryTemplate()
{
    // The names in angle brackets, such as Date and Description, are field keys of the schema; a
    // key renamed there has to be renamed here too.
    return "    ~Date~: <Date>\n    ~Contact~: <ContactFullName>\n    ~Description~: <Description>\n";
}

// ---- Stored layouts of versions 0 to 2 -------------------------------------------------------

namespace {
// Version 2 added the user fields of every kind, version 1 the user link.
const int s_flags01[] = {ac_flag_expense, ac_flag_paid, 0};
// The lists from here on end at 0 and describe records that are already stored, so a later change
// of the schema must not alter them.
const int s_flags2[] = {ac_flag_expense, ac_flag_paid, 383, 384, 385, 386, 387, 0};
const int s_texts01[] = {ac_str_category, ac_str_description, ac_str_num, ac_str_vatcode,   ac_str_vatrate,
                         g_str_u1,        g_str_u2,           g_str_u3,   g_strmulti_notes, 0};
// User texts 4 and 5 stand after the notes and not beside text 3.
const int s_texts2[] = {ac_str_category, ac_str_description, ac_str_num,       ac_str_vatcode, ac_str_vatrate, g_str_u1,
                        g_str_u2,        g_str_u3,           g_strmulti_notes, g_str_u4,       g_str_u5,       0};
const int s_dates01[] = {ac_date_acct, ac_date_paid, ac_date_entered, 0};
const int s_dates2[] = {ac_date_acct, ac_date_paid, ac_date_entered, 378, 379, 380, 381, 382, 0};
const int s_times[] = {ac_tod_entered, 0};
const int s_amounts01[] = {ac_currency_expensegross,
                           ac_currency_expensenet,
                           ac_currency_expensevat,
                           ac_currency_incomegross,
                           ac_currency_incomenet,
                           ac_currency_incomevat,
                           0};
const int s_amounts2[] = {ac_currency_expensegross,
                          ac_currency_expensenet,
                          ac_currency_expensevat,
                          ac_currency_incomegross,
                          ac_currency_incomenet,
                          ac_currency_incomevat,
                          388,
                          389,
                          390,
                          391,
                          392,
                          0};
const int s_refs0[] = {ac_refcontact_link, ac_refanimal_link, 0};
const int s_refs12[] = {ac_refcontact_link, ac_refanimal_link, ac_refcontact_user, 0};
const int s_ints2[] = {393, 394, 395, 396, 397, 0};
const int s_none[] = {0};

// Picks the list for one kind of value and one version. Versions 0 and 1 differ in their links
// only: for pk_ref version 0 gives two fields, versions 1 and 2 give three, and version 3 gives
// the empty list. The result is never null and points to static data, so nobody frees it.
const int* OlderFields(EPackedValueKind kind, BYTE version)
{
    const bool v01 = version <= 1, v2 = version == 2;
    switch (kind) {
    case pk_bool:
        return v01 ? s_flags01 : v2 ? s_flags2 : s_none;
    case pk_text:
        return v01 ? s_texts01 : v2 ? s_texts2 : s_none;
    case pk_date:
        return v01 ? s_dates01 : v2 ? s_dates2 : s_none;
    case pk_time:
        return version <= 2 ? s_times : s_none;
    case pk_currency:
        return v01 ? s_amounts01 : v2 ? s_amounts2 : s_none;
    case pk_ref:
        return version == 0 ? s_refs0 : version <= 2 ? s_refs12 : s_none;
    case pk_int:
        return v2 ? s_ints2 : s_none;
    default:
        return s_none;
    }
}
}  // namespace

void CAcctEnt::GetOlderLayoutFields(EPackedValueKind kind, BYTE version, CFieldArray& fields) const
{
    // Emptied first, so that nothing from an earlier kind or version stays in the caller's array.
    fields.RemoveAll();
    fields.SetFields(OlderFields(kind, version));
}
