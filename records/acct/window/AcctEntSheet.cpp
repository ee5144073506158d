#include "records/acct/window/AcctEntSheet.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/CurrencyText.h"
#include "foundation/Decimal.h"
#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "registers/Reg.h"
#include "registers/window/EntDlgRunner.h"

#include "ui/MyDialog.h"
#include "ui/controls/MyToolTipCtrl.h"

#include "breeding/document/OwnUsers.h"
#include "breeding/document/PvDoc.h"
#include "breeding/document/RecentContacts.h"
#include "records/ListNames.h"
#include "records/acct/AcctConfig.h"
#include "records/acct/AcctDocParts.h"
#include "records/acct/AcctEnt.h"
#include "records/acct/VATCode.h"

#include <algorithm>
#include <vector>

namespace {
const char kAnimalTip[] =
    "Click here to optionally select ~aanimal~. You should do this if the transaction is associated with a specific "
    "~animal~ e.g. sale of ~achild~.\r\n\r\nTIP: By filling in this field you can easily display lists of "
    "transactions relating to any particular ~animal~. To see such a list, first display the record for the ~animal~ "
    "concerned (switch to ~Animal~ Records), then right-click over the name of the ~animal~ in the record list, then "
    "select Associated Records, and then Accounting Records. This option will be disabled (~greyed~ out) if there "
    "are no accounting records associated with this ~animal~.";
const char kPayeeTip[] =
    "Click here to select the other party to the transaction.\r\n\r\nTIP: You can easily display lists of "
    "transactions relating to any particular contact. To see such a list, first display the record for the contact "
    "concerned (switch to Contact Records), then right-click over the name of the contact in the record list, then "
    "select Associated Records, and then Accounting Records Concerning. This option will be disabled (~greyed~ out) "
    "if there are no accounting records associated with this contact.";
const char kUserTip[] =
    "Click here to select the user on whose behalf this transaction is kept: one of the people this database is "
    "kept for. Invoices and receipts print the user's name and address.";
const char kNumberAutoTip[] =
    "Check this box to give this income item the next invoice number when you click OK. The numbering is set up in "
    "the Accounts Setup window (from the Configure menu, select 'Accounts' and then 'Setup').";

const std::pair<int, const char*> kTips[] = {
    {IDC_ACCT_INCOME, "Click here if this accounting record is for an income item."},
    {IDC_ACCT_EXPENSE, "Click here if this accounting record is for an expense item."},
    {IDC_ACCT_INCOME_TYPES, "Click here to ~customise~ the list of standard income types."},
    {IDC_ACCT_EXPENSE_TYPES, "Click here to ~customise~ the list of standard expense types."},
    {IDC_ACCT_VAT_AUTO,
     "If you have enabled taxes for the accounts, you can use this box to control whether or not the ~vat~ is "
     "automatically calculated from the selected rate, or whether you want to manually enter it.\r\n\r\nTaxes are "
     "enabled using the Accounts Setup window (from the Configure menu, select 'Accounts' and then 'Setup')."},
    {IDC_ACCT_NUM_AUTO, kNumberAutoTip},
};

CEntBindingOptions Link(CRefCtrls* pGroup, LPCTSTR pszIndex, LPCTSTR pszTip)
{
    CRefCtrlsOptions link;
    link.dwStyle = 0x3;
    link.strListIndex = pszIndex;
    return {.pszTip = pszTip, .pGroup = pGroup, .link = link};
}

CCurrencyAmount GetAmount(CEnt& ent, EField field)
{
    CCurrencyAmount value;
    if (!ent.IsFieldEmpty(field))
        ent.GetCurrencyFieldVal(field, value.m_dwAmount, value.m_dwPresent);
    return value;
}

CString AmountText(const CCurrencyAmount& value)
{
    return value.IsSet() ? FormatCurrencyAmount(value, currencyDataEntry) : CString();
}

// The names of a list of the database, in the order the user reads them.
void SortedNames(const CConfigObjectMapMgr* pList, std::vector<CString>& names)
{
    names = pList ? SortedListNames(*pList) : std::vector<CString>();
}

// A percentage as the rate edit holds it: the text up to its first character other than a
// digit, "." or "-" ("17.5%" reads 17.5).
BOOL ParseRate(const CString& text, CDecimal& rate)
{
    CString number;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-'))
            break;
        number += c;
    }
    return rate.SetFromText(number);
}
}  // namespace

BEGIN_MESSAGE_MAP(CAcctEntGeneralPage, CPvDocEntPage)
    ON_BN_CLICKED(IDC_ACCT_INCOME, &CAcctEntGeneralPage::OnSideClicked)
    ON_BN_CLICKED(IDC_ACCT_EXPENSE, &CAcctEntGeneralPage::OnSideClicked)
    ON_BN_CLICKED(IDC_ACCT_PAID, &CAcctEntGeneralPage::OnPaidClicked)
    ON_BN_CLICKED(IDC_ACCT_VAT_AUTO, &CAcctEntGeneralPage::OnVATAutoClicked)
    ON_BN_CLICKED(IDC_ACCT_NUM_AUTO, &CAcctEntGeneralPage::OnNumberChanged)
    ON_EN_CHANGE(IDC_ACCT_NUM, &CAcctEntGeneralPage::OnNumberChanged)
    ON_EN_CHANGE(IDC_ACCT_NET, &CAcctEntGeneralPage::OnAmountOrRateChanged)
    ON_EN_CHANGE(IDC_ACCT_VATRATE, &CAcctEntGeneralPage::OnAmountOrRateChanged)
    ON_CBN_SELCHANGE(IDC_ACCT_VATCODE_CHOICE, &CAcctEntGeneralPage::OnVATCodeSelected)
    ON_BN_CLICKED(IDC_ACCT_INCOME_TYPES, &CAcctEntGeneralPage::OnIncomeTypes)
    ON_BN_CLICKED(IDC_ACCT_INCOME_CATEGORY_LIST, &CAcctEntGeneralPage::OnIncomeTypes)
    ON_BN_CLICKED(IDC_ACCT_EXPENSE_TYPES, &CAcctEntGeneralPage::OnExpenseTypes)
    ON_BN_CLICKED(IDC_ACCT_EXPENSE_CATEGORY_LIST, &CAcctEntGeneralPage::OnExpenseTypes)
    ON_BN_CLICKED(IDC_ACCT_VATCODE_CHOICE_LIST, &CAcctEntGeneralPage::OnVATCodes)
END_MESSAGE_MAP()

CAcctEntGeneralPage::CAcctEntGeneralPage(CEnt* pEnt) : CPvDocEntPage(pEnt, IDD_ACCT_GENERAL_PAGE, UINT(0))
{
    BindFields({
        {IDC_ACCT_ANIMAL, ac_refanimal_link, entRef, Link(&m_animal, "d-uniq", kAnimalTip)},
        {IDC_ACCT_PAYEE, ac_refcontact_link, entRef, Link(&m_payee, "d-uniq", kPayeeTip)},
        {IDC_ACCT_USER, ac_refcontact_user, entRef, Link(&m_user, "d-c-aha", kUserTip)},
        {IDC_ACCT_DATE, ac_date_acct, entDate, {.pCalendar = &m_calendar}},
        {IDC_ACCT_DESCRIPTION, ac_str_description, entText},
        {IDC_ACCT_NUM, ac_str_num, entText},
        {IDC_ACCT_VATRATE, ac_str_vatrate, entText},
        {IDC_ACCT_VATCODE, ac_str_vatcode, entText},
        {IDC_ACCT_PAID, ac_flag_paid, entCheck},
        {IDC_ACCT_PAIDON, ac_date_paid, entDate, {.pCalendar = &m_paidCalendar}},
    });
}

BOOL CAcctEntGeneralPage::GetParts(SAcctDocParts& parts) const
{
    CEnt* pEnt = const_cast<CAcctEntGeneralPage*>(this)->GetEnt();
    CRegDoc* pDoc = pEnt && pEnt->GetReg() ? pEnt->GetReg()->GetDoc() : nullptr;
    return GetAcctDocParts(pDoc, parts) && parts.pConfig;
}

BOOL CAcctEntGeneralPage::IsVATOn() const
{
    SAcctDocParts parts;
    return GetParts(parts) && parts.pConfig->m_bVATEnabled;
}

BOOL CAcctEntGeneralPage::IsChecked(int nIDC) const
{
    return IsDlgButtonChecked(nIDC) == BST_CHECKED;
}

void CAcctEntGeneralPage::Enable(int nIDC, BOOL bEnable)
{
    if (CWnd* p = GetDlgItem(nIDC))
        p->EnableWindow(bEnable);
}

BOOL CAcctEntGeneralPage::OnInitDialog()
{
    m_bInitSide = m_bInitPaid = m_bInitVATAuto = m_bInitAutoVAT = m_bInitNumber = TRUE;
    const BOOL bResult = CPvDocEntPage::OnInitDialog();

    if (CWnd* pNet = GetDlgItem(IDC_ACCT_NET))
        m_netCalculator.Create(this, nullptr, pNet);
    if (CWnd* pVAT = GetDlgItem(IDC_ACCT_VAT))
        m_vatCalculator.Create(this, ExpandTerms("Enter the amount of ~vat~ here."), pVAT);

    CheckDlgButton(IDC_ACCT_VAT_AUTO, BST_CHECKED);

    // What the opener fixed stays as given.
    auto lock = [this](CRefCtrls& group, int nIDC) {
        group.m_bEnabled = FALSE;
        Enable(nIDC, FALSE);
        group.UpdateButtonStates();
    };
    if (m_dwSheetFlags & acs_lockanimal)
        lock(m_animal, IDC_ACCT_ANIMAL);
    if (m_dwSheetFlags & acs_lockcontact)
        lock(m_payee, IDC_ACCT_PAYEE);
    if (m_dwSheetFlags & acs_lockuser)
        lock(m_user, IDC_ACCT_USER);

    m_bInitSide = m_bInitPaid = m_bInitVATAuto = FALSE;
    OnSideClicked();
    OnPaidClicked();
    OnVATAutoClicked();
    CEnt* pEnt = GetEnt();
    if (pEnt && pEnt->IsFieldEmpty(ac_str_vatcode))
        OnVATCodeSelected();

    CheckDlgButton(IDC_ACCT_NUM_AUTO, (m_dwSheetFlags & acs_noautonumber) ? BST_UNCHECKED : BST_CHECKED);
    m_bInitNumber = FALSE;
    OnNumberChanged();
    m_bInitAutoVAT = FALSE;

    if (CMyToolTipCtrl* pTips = GetDialogToolTip(this))
        for (const auto& [id, text] : kTips)
            if (CWnd* pCtrl = GetDlgItem(id))
                pTips->AddTool(pCtrl, ExpandTerms(text));
    return bResult;
}

void CAcctEntGeneralPage::OnSideClicked()
{
    if (m_bInitSide)
        return;
    const BOOL bEditable = !(m_dwSheetFlags & acs_lockside);
    const BOOL bExpense = IsChecked(IDC_ACCT_EXPENSE);
    for (int id : {IDC_ACCT_INCOME_CATEGORY, IDC_ACCT_INCOME_CATEGORY_LIST, IDC_ACCT_INCOME_TYPES})
        Enable(id, bEditable && !bExpense);
    for (int id : {IDC_ACCT_EXPENSE_CATEGORY, IDC_ACCT_EXPENSE_CATEGORY_LIST, IDC_ACCT_EXPENSE_TYPES})
        Enable(id, bEditable && bExpense);
    Enable(IDC_ACCT_INCOME, bEditable);
    Enable(IDC_ACCT_EXPENSE, bEditable);
    OnNumberChanged();
}

void CAcctEntGeneralPage::OnNumberChanged()
{
    if (m_bInitNumber)
        return;
    BOOL bEdit = TRUE, bAuto = FALSE;
    if (!IsChecked(IDC_ACCT_EXPENSE)) {
        CString num;
        GetDlgItemText(IDC_ACCT_NUM, num);
        SAcctDocParts parts;
        if (num.Trim().IsEmpty() && GetParts(parts) && parts.pConfig->m_bAutoInvoiceNumbers) {
            bAuto = TRUE;
            bEdit = !IsChecked(IDC_ACCT_NUM_AUTO);
        }
    }
    Enable(IDC_ACCT_NUM, bEdit);
    Enable(IDC_ACCT_NUM_AUTO, bAuto);
}

void CAcctEntGeneralPage::OnPaidClicked()
{
    if (m_bInitPaid)
        return;
    const BOOL bPaid = IsChecked(IDC_ACCT_PAID);
    for (int id : {IDC_ACCT_PAIDON_LABEL, IDC_ACCT_PAIDON, IDC_ACCT_PAIDON_CALENDAR})
        Enable(id, bPaid);
}

void CAcctEntGeneralPage::OnVATAutoClicked()
{
    if (m_bInitVATAuto)
        return;
    const BOOL bVAT = IsVATOn();
    const BOOL bAuto = IsChecked(IDC_ACCT_VAT_AUTO);
    Enable(IDC_ACCT_VAT, bVAT && !bAuto);
    Enable(IDC_ACCT_VAT_CALCULATOR, bVAT && !bAuto);
    for (int id : {IDC_ACCT_VAT_AUTO, IDC_ACCT_VATCODE, IDC_ACCT_VATCODE_LABEL, IDC_ACCT_VATRATE,
                   IDC_ACCT_VATRATE_LABEL, IDC_ACCT_VATCODE_CHOICE, IDC_ACCT_VATCODE_CHOICE_LIST})
        Enable(id, bVAT);
    OnAmountOrRateChanged();
}

void CAcctEntGeneralPage::OnAmountOrRateChanged()
{
    if (m_bInitAutoVAT || !IsVATOn() || !IsChecked(IDC_ACCT_VAT_AUTO))
        return;
    CString text;
    GetDlgItemText(IDC_ACCT_NET, text);
    CCurrencyAmount net;
    const CCurrencySettings& settings = GetCurrencySettings();
    CString rateText;
    GetDlgItemText(IDC_ACCT_VATRATE, rateText);
    CDecimal rate(CDecimal::PERCENT_PLACES);
    // The VAT shown is always that of the amount and rate shown: while either does not read (an
    // amount too large, a rate half typed) it shows nothing rather than an earlier figure.
    if (!ParseCurrencyAmount(net, text, settings.m_strPositive[currencyDataEntry],
                             settings.m_strNegative[currencyDataEntry]) ||
        !ParseRate(rateText, rate)) {
        SetDlgItemText(IDC_ACCT_VAT, "");
        return;
    }
    SetDlgItemText(IDC_ACCT_VAT, AmountText(CAcctEnt::ComputeVATAmount(net, rate)));
}

void CAcctEntGeneralPage::OnVATCodeSelected()
{
    auto* pBox = static_cast<CComboBox*>(GetDlgItem(IDC_ACCT_VATCODE_CHOICE));
    if (!pBox || pBox->GetCurSel() < 0)
        return;
    CString name;
    pBox->GetLBText(pBox->GetCurSel(), name);
    SAcctDocParts parts;
    CVATCode code;
    if (name.IsEmpty() || !GetParts(parts) || !parts.pVATCodes || !FindVATCode(*parts.pVATCodes, name, code))
        return;
    SetDlgItemText(IDC_ACCT_VATCODE, code.m_strCode);
    // The rate edit's change works the VAT out again.
    SetDlgItemText(IDC_ACCT_VATRATE, code.GetRateText());
}

void CAcctEntGeneralPage::FillCategoryBox(int nIDC, BOOL bExpense, const CString& select)
{
    auto* pBox = static_cast<CComboBox*>(GetDlgItem(nIDC));
    if (!pBox)
        return;
    SAcctDocParts parts;
    std::vector<CString> names;
    if (GetParts(parts))
        SortedNames(bExpense ? parts.pExpenseTypes : parts.pIncomeTypes, names);
    pBox->ResetContent();
    for (const CString& name : names)
        pBox->AddString(name);
    const CString wanted = select.IsEmpty() ? CString(bExpense ? "Misc Expense" : "Misc Income") : select;
    int n = pBox->FindStringExact(-1, wanted);
    // A category the list no longer has is kept, not replaced by another.
    if (n < 0 && !select.IsEmpty())
        n = pBox->InsertString(0, select);
    pBox->SetCurSel(n);
}

void CAcctEntGeneralPage::FillVATCodeNames(const CString& select)
{
    auto* pBox = static_cast<CComboBox*>(GetDlgItem(IDC_ACCT_VATCODE_CHOICE));
    if (!pBox)
        return;
    SAcctDocParts parts;
    std::vector<CString> names;
    if (GetParts(parts))
        SortedNames(parts.pVATCodes, names);
    pBox->ResetContent();
    for (const CString& name : names)
        pBox->AddString(name);
    pBox->SetCurSel(pBox->FindStringExact(-1, select));
}

void CAcctEntGeneralPage::OnVATCodes()
{
    SAcctDocParts parts;
    auto* pBox = static_cast<CComboBox*>(GetDlgItem(IDC_ACCT_VATCODE_CHOICE));
    if (!pBox || !GetParts(parts) || !parts.pVATCodes)
        return;
    CString current, chosen;
    if (pBox->GetCurSel() >= 0)
        pBox->GetLBText(pBox->GetCurSel(), current);
    if (!parts.pVATCodes->ShowListDialog(this, &chosen, current))
        return;
    FillVATCodeNames(chosen.IsEmpty() ? current : chosen);
    OnVATCodeSelected();
}

void CAcctEntGeneralPage::FillVATCodeBox()
{
    SAcctDocParts parts;
    std::vector<CString> names;
    if (GetParts(parts))
        SortedNames(parts.pVATCodes, names);
    CEnt* pEnt = GetEnt();
    const CString letter = pEnt ? pEnt->GetTextOrDefault(ac_str_vatcode, "") : CString();
    CString select = VATCODE_STANDARD;
    if (!letter.IsEmpty()) {
        BOOL bFound = FALSE;
        for (const CString& name : names) {
            CVATCode code;
            if (parts.pVATCodes && FindVATCode(*parts.pVATCodes, name, code) && code.m_strCode == letter) {
                select = name;
                bFound = TRUE;
                break;
            }
        }
        if (!bFound)
            WarningMsg(nullptr, 0,
                       "~VAT~ Code %s is not in the list of standard ~vat~ codes.\n\nYou should probably add it to "
                       "the ~vat~ code list.",
                       letter);
    }
    FillVATCodeNames(select);
}

void CAcctEntGeneralPage::OpenTypesList(BOOL bExpense)
{
    if (m_dwSheetFlags & acs_lockside)
        return;
    SAcctDocParts parts;
    CConfigObjectMapMgr* pList = nullptr;
    if (GetParts(parts))
        pList = bExpense ? parts.pExpenseTypes : parts.pIncomeTypes;
    if (!pList)
        return;
    const int nIDC = bExpense ? IDC_ACCT_EXPENSE_CATEGORY : IDC_ACCT_INCOME_CATEGORY;
    CString current;
    if (auto* pBox = static_cast<CComboBox*>(GetDlgItem(nIDC)); pBox && pBox->GetCurSel() >= 0)
        pBox->GetLBText(pBox->GetCurSel(), current);
    CString chosen;
    if (pList->ShowListDialog(this, &chosen, current))
        FillCategoryBox(nIDC, bExpense, chosen.IsEmpty() ? current : chosen);
}

void CAcctEntGeneralPage::OnIncomeTypes()
{
    if (!IsChecked(IDC_ACCT_EXPENSE))
        OpenTypesList(FALSE);
}

void CAcctEntGeneralPage::OnExpenseTypes()
{
    if (IsChecked(IDC_ACCT_EXPENSE))
        OpenTypesList(TRUE);
}

void CAcctEntGeneralPage::DoDataExchange(CDataExchange* pDX)
{
    CPvDocEntPage::DoDataExchange(pDX);
    auto* pEnt = dynamic_cast<CAcctEnt*>(GetEnt());
    if (!pEnt)
        return;
    const BOOL bSave = pDX->m_bSaveAndValidate;
    SAcctDocParts parts;
    const BOOL bParts = GetParts(parts);
    const BOOL bVAT = bParts && parts.pConfig->m_bVATEnabled;

    // Income or expense.
    if (bSave)
        pEnt->SetBOOLFieldVal(ac_flag_expense, IsChecked(IDC_ACCT_EXPENSE));
    const BOOL bExpense = pEnt->IsExpense();
    if (!bSave) {
        CheckDlgButton(IDC_ACCT_INCOME, bExpense ? BST_UNCHECKED : BST_CHECKED);
        CheckDlgButton(IDC_ACCT_EXPENSE, bExpense ? BST_CHECKED : BST_UNCHECKED);
    }
    const SAcctSide side = AcctSideFields(bExpense);
    const SAcctSide other = AcctSideFields(!bExpense);

    // The amounts: net as typed, gross = net + VAT, the other side cleared.
    if (!bSave) {
        CCurrencyAmount gross = GetAmount(*pEnt, side.gross);
        CCurrencyAmount net = GetAmount(*pEnt, side.net);
        if (!bVAT && gross.IsSet())
            net = gross;
        if (!net.IsSet())
            net = CCurrencyAmount(0, 1);
        // A record without a gross amount shows no VAT, never minus its net.
        const LONGLONG vat =
            gross.IsSet() ? CurrencyAmountToHundredths(gross.m_dwAmount) - CurrencyAmountToHundredths(net.m_dwAmount)
                          : 0;
        SetDlgItemText(IDC_ACCT_NET, AmountText(net));
        SetDlgItemText(IDC_ACCT_VAT, AmountText(CCurrencyAmount(CurrencyAmountFromHundredths(vat), 1)));
    } else {
        CString text, message;
        CCurrencyAmount net;
        GetDlgItemText(IDC_ACCT_NET, text);
        if (!CheckCurrencyEntry(net, text, 0, message)) {
            pDX->PrepareEditCtrl(IDC_ACCT_NET);
            WarningMsg(nullptr, 0, "%s", message);
            pDX->Fail();
        }
        if (!net.IsSet()) {
            pDX->PrepareEditCtrl(IDC_ACCT_NET);
            WarningMsg(nullptr, 0, "You have not entered an amount.");
            pDX->Fail();
        }
        CCurrencyAmount vat;
        GetDlgItemText(IDC_ACCT_VAT, text);
        if (!CheckCurrencyEntry(vat, text, 0, message)) {
            pDX->PrepareEditCtrl(IDC_ACCT_VAT);
            WarningMsg(nullptr, 0, "%s", message);
            pDX->Fail();
        }
        const DWORD vatAmount = vat.IsSet() ? vat.m_dwAmount : 0;
        pEnt->ClearFieldVal(other.gross);
        pEnt->ClearFieldVal(other.net);
        pEnt->ClearFieldVal(other.vat);
        pEnt->SetCurrencyFieldVal(side.net, net.m_dwAmount, 1);
        pEnt->SetCurrencyFieldVal(side.vat, vatAmount, 1);
        pEnt->SetCurrencyFieldVal(side.gross, AddCurrencyAmounts(net.m_dwAmount, vatAmount), 1);
    }

    // Payment.
    if (bSave) {
        if (!pEnt->GetBOOLFieldVal(ac_flag_paid))
            pEnt->ClearFieldVal(ac_date_paid);
        else if (pEnt->IsFieldEmpty(ac_date_paid)) {
            pDX->PrepareEditCtrl(IDC_ACCT_PAIDON);
            WarningMsg(nullptr, 0, "You need to give the date on which payment was made.");
            pDX->Fail();
        }
    }

    // Category and VAT code.
    if (!bSave) {
        const CString category = pEnt->GetTextOrDefault(ac_str_category, "");
        FillCategoryBox(IDC_ACCT_INCOME_CATEGORY, FALSE, bExpense ? CString() : category);
        FillCategoryBox(IDC_ACCT_EXPENSE_CATEGORY, TRUE, bExpense ? category : CString());
        FillVATCodeBox();
    } else {
        auto* pBox =
            static_cast<CComboBox*>(GetDlgItem(bExpense ? IDC_ACCT_EXPENSE_CATEGORY : IDC_ACCT_INCOME_CATEGORY));
        CString category;
        if (pBox && pBox->GetCurSel() >= 0)
            pBox->GetLBText(pBox->GetCurSel(), category);
        pEnt->SetTextFieldVal(ac_str_category, category);
    }

    if (!bSave)
        return;
    // The user, asked once per OK.
    if (pEnt->IsFieldEmpty(ac_refcontact_user) && !m_bNoUserAccepted) {
        const char* question =
            bExpense ? "You have not set up the user field.\n\nDo you want to continue without having set the user?"
                     : "You have not set up the user field.\n\nYou should set this if you want to print any invoice, "
                       "receipt or other form that includes the user details (i.e, name & address).\n\nDo you want "
                       "to continue without having set the user?";
        if (!YesNoMsgDefaultNo(nullptr, 0, question)) {
            pDX->PrepareCtrl(IDC_ACCT_USER);
            pDX->Fail();
        }
        m_bNoUserAccepted = TRUE;
    }
    TakeNumberAfterChecks();
}

// The invoice number is asked for here and taken when the record is stored, after every check
// of the window: a record the user cancels uses no number.
void CAcctEntGeneralPage::TakeNumberAfterChecks()
{
    auto* pEnt = dynamic_cast<CAcctEnt*>(GetEnt());
    SAcctDocParts parts;
    const BOOL bWanted = pEnt && !pEnt->IsExpense() && IsChecked(IDC_ACCT_NUM_AUTO) &&
                         pEnt->GetTextOrDefault(ac_str_num, "").Trim().IsEmpty() && GetParts(parts) &&
                         parts.pConfig->m_bAutoInvoiceNumbers;
    if (pEnt)
        pEnt->SetNumberOnInsert(bWanted);
    // A stored record the user changed nothing else in is stored all the same, so that it
    // takes its number.
    if (bWanted)
        for (CWnd* p = GetParent(); p; p = p->GetParent())
            if (auto* pSheet = dynamic_cast<CAcctEntSheet*>(p)) {
                if (!pSheet->IsNew())
                    pSheet->m_bChanged = TRUE;
                break;
            }
}

CAcctEntSheet::CAcctEntSheet(CEnt* pEnt, BOOL bNew, DWORD dwFlags, LPCTSTR pszCaption, CWnd* pParent)
    : CPvDocEntSheet(pEnt, bNew, dwFlags, pszCaption, pParent), m_general(pEnt), m_notes(pEnt), m_userFields(pEnt),
      m_admin(pEnt)
{
    AddPage(&m_general);
    AddPage(&m_notes);
    AddPage(&m_userFields);
    AddPage(&m_admin);
}

BOOL CAcctEntSheet::OnInitDialog()
{
    CEnt* pEnt = GetEnt();
    if (IsNew() && pEnt) {
        if (pEnt->IsFieldEmpty(ac_date_acct)) {
            const CDateYMD today = CDateYMD::Today();
            pEnt->SetDateFieldVal(ac_date_acct, today.m_year, today.m_month, today.m_day);
        }
        auto* pDoc = pEnt->GetReg() ? dynamic_cast<CPvDoc*>(pEnt->GetReg()->GetDoc()) : nullptr;
        const std::vector<SOwnUser> owners = GetOwnUsers();
        if (pDoc && pEnt->IsFieldEmpty(ac_refcontact_user) && !owners.empty()) {
            const SOwnUser& owner = owners.front();
            const int n = FindContactByName(*pDoc, owner.title, owner.forenames, owner.surname);
            if (n != ENTRY_NONE)
                pEnt->SetRefFieldVal(ac_refcontact_user, n);
        }
    }
    return CPvDocEntSheet::OnInitDialog();
}

void RegisterAcctEntDlgs()
{
    RegisterEntDlgFactory(&GetAcctEntConfig(), [](const CEntDlgRequest& request) -> std::unique_ptr<CEntDlgRunner> {
        return std::make_unique<CEntDlgRunnerOf<CAcctEntSheet>>(std::make_unique<CAcctEntSheet>(
            request.pEnt, request.bNew, request.dwFlags, request.strCaption, request.pParent));
    });
}
