/*
 * Ties the controls of the mating's General page to the record's fields, checks the order of the
 * three dates on saving, and puts the four pages together into the sheet. The sheet's constructor
 * prepares the record and hands the parent locks to the page; the page's OnInitDialog later
 * applies them to the parent controls. The factory registered at the end builds a sheet from each
 * dialog request.
 */
#include "records/mating/window/MatingEntSheet.h"

#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"

#include "foundation/DateYMD.h"
#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "registers/Reg.h"
#include "registers/window/EntDlgRunner.h"

#include "records/animal/AnimalPrefs.h"
#include "records/animal/window/AnimalEntSheet.h"
#include "records/mating/MatingEnt.h"

namespace {
// An empty field leaves the date as constructed, and CheckDates recognises that with IsEmpty and
// skips the comparison.
CDateYMD DateOf(CEnt& ent, EField field)
{
    CDateYMD date;
    if (!ent.IsFieldEmpty(field))
        ent.GetDateFieldVal(field, date.m_year, date.m_month, date.m_day);
    return date;
}

// Year, month, day in that order; a missing month or day counts as 0.
bool IsLater(const CDateYMD& a, const CDateYMD& b)
{
    // The first part that differs decides: 5 January 2021 is later than 31 December 2020 by the
    // year alone. Equal dates give false, so a mating may start, end and have its litter on one
    // day.
    if (a.m_year != b.m_year)
        return a.m_year > b.m_year;
    if (a.m_month != b.m_month)
        return a.m_month > b.m_month;
    return a.m_day > b.m_day;
}

// Ready after: a whole number of days from 0 to 1000, checked as the class library checks
// numbers; the field keeps it as text.
constexpr int kMaxReadyDays = 1000;
}  // namespace

// ---- General page ------------------------------------------------------------------------------

CMatingEntGeneralPage::CMatingEntGeneralPage(CEnt* pEnt) : CPvDocEntPage(pEnt, IDD_MATING_GENERAL_PAGE, UINT(0))
{
    // The date checks hang on the end and birth rows and read the dates from the record, not from
    // the controls. Keep the start row before the end row and both before the birth row, so that a
    // check finds the dates it compares already stored.
    BindFields({
        {IDC_MATING_START, m_date_start, entDate, {.pCalendar = &m_startCalendar}},
        {IDC_MATING_END,
         m_date_end,
         entDate,
         {.pCalendar = &m_endCalendar, .then = [this](CDataExchange* pDX) { CheckDates(pDX, FALSE); }}},
        {IDC_MATING_DOB,
         m_date_birth,
         entDate,
         {.pCalendar = &m_birthCalendar, .then = [this](CDataExchange* pDX) { CheckDates(pDX, TRUE); }}},
        {IDC_MATING_FATHER, m_refanimal_father, entRef, ParentLinkBinding(&m_father, TRUE)},
        {IDC_MATING_MOTHER, m_refanimal_mother, entRef, ParentLinkBinding(&m_mother, FALSE)},
        {IDC_MATING_FEE, m_currency_fee, entCurrency, {.pCalculator = &m_feeButton}},
        {IDC_MATING_COSTS, m_currency_costs, entCurrency, {.pCalculator = &m_costsButton}},
        {IDC_MATING_REASON_FOR_COSTS, m_str_costsreason, entText},
        {IDC_MATING_TAG, m_str_tag, entText, {.pEdit = &m_tag}},
        {IDC_MATING_LIVE, m_str_numlive, entText},
        {IDC_MATING_STILLBORN, m_str_numstillborn, entText},
        {IDC_MATING_DIED_IN_NESTING, m_str_numdiedinnesting, entText},
        {IDC_MATING_DIET, m_strmulti_mothersdiet, entText, {.pEdit = &m_diet}},
        {IDC_MATING_READY_IN,
         m_str_readywhen,
         entText,
         {.then =
              [](CDataExchange* pDX) {
                  if (!pDX->m_bSaveAndValidate)
                      return;
                  int days = 0;
                  // The number serves the check only and is dropped afterwards; the binding itself
                  // handles the text. Both limits are allowed, so 0 and 1000 pass and 1001 is
                  // refused.
                  DDX_Text(pDX, IDC_MATING_READY_IN, days);
                  DDV_MinMaxInt(pDX, days, 0, kMaxReadyDays);
              }}},
        {IDC_MATING_SURVIVING_MALES, m_int_survivingmales, entNumber, {.nMin = 0, .nMax = 100}},
        {IDC_MATING_SURVIVING_FEMALES, m_int_survivingfemales, entNumber, {.nMin = 0, .nMax = 100}},
    });
}

// Without bWithBirth only start and end are compared; with it only the birth is compared, against
// both. A date that is not set takes part in no comparison. Loading the controls checks nothing.
BOOL CMatingEntGeneralPage::CheckDates(CDataExchange* pDX, BOOL bWithBirth)
{
    if (!pDX->m_bSaveAndValidate)
        return TRUE;
    CEnt& ent = *GetEnt();
    const CDateYMD start = DateOf(ent, m_date_start), end = DateOf(ent, m_date_end);
    auto refuse = [&](int nIDC, LPCTSTR text) {
        // Fail puts the focus on the control prepared last, so this call has to come before it. In
        // MFC Fail also throws, so control leaves CheckDates at the first refused date and a
        // second warning cannot follow.
        pDX->PrepareEditCtrl(nIDC);
        WarningMsg(nullptr, 0, "%s", ExpandTerms(text));
        pDX->Fail();
    };
    if (!bWithBirth) {
        if (!start.IsEmpty() && !end.IsEmpty() && IsLater(start, end))
            refuse(IDC_MATING_END, "The end date cannot be earlier than the start date!");
        return TRUE;
    }
    const CDateYMD birth = DateOf(ent, m_date_birth);
    if (birth.IsEmpty())
        return TRUE;
    // With an end of 12 March and a birth on 11 March, the end is the later one and the birth is
    // refused here.
    if (!end.IsEmpty() && IsLater(end, birth))
        refuse(IDC_MATING_DOB, "The ~dateofbirth~ cannot be earlier than the end date!");
    // Still needed after the end check, because a mating may have a start date and no end date.
    if (!start.IsEmpty() && IsLater(start, birth))
        refuse(IDC_MATING_DOB, "The ~dateofbirth~ cannot be earlier than the start date!");
    return TRUE;
}

BOOL CMatingEntGeneralPage::OnInitDialog()
{
    // A mating without its own ready period shows the default one.
    CEnt* pEnt = GetEnt();
    // The default goes into the record's field, not just into the control, and must be there
    // before the base class's OnInitDialog runs. Without the preference the text is "0".
    if (pEnt && pEnt->IsFieldEmpty(m_str_readywhen)) {
        CString days;
        days.Format("%d", animalpref::GetInt("DefaultDaysReadyWhen", 0));
        pEnt->GetFieldValForEdit(m_str_readywhen);
        pEnt->SetTextFieldVal(m_str_readywhen, days);
    }
    const BOOL bResult = CPvDocEntPage::OnInitDialog();
    // The spin control stops at the same limits that the check on saving uses, so its arrows
    // cannot produce a refused number.
    if (CSpinButtonCtrl* pSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_MATING_READY_IN_SPIN)))
        pSpin->SetRange32(0, kMaxReadyDays);
    FixParentLinks(m_father, m_mother, (m_dwLockFlags & mwf_father_fixed) != 0,
                   (m_dwLockFlags & mwf_mother_fixed) != 0);
    return bResult;
}

// ---- The sheet ---------------------------------------------------------------------------------

CMatingEntSheet::CMatingEntSheet(CEnt* pEnt, BOOL bNew, DWORD dwFlags, LPCTSTR pszCaption, CWnd* pParent)
    : CPvDocEntSheet(pEnt, bNew, dwFlags, pszCaption, pParent), m_general(pEnt), m_notes(pEnt), m_userFields(pEnt),
      m_admin(pEnt)
{
    // Only the two parent bits are passed on: flags of 0x6 leave 0x2, which fixes the mother and
    // not the father.
    m_general.m_dwLockFlags = dwFlags & (mwf_father_fixed | mwf_mother_fixed);
    // A new mating without a start date starts today (before the pages load their controls).
    if (bNew && pEnt && pEnt->IsFieldEmpty(m_date_start)) {
        const CDateYMD today = CDateYMD::Today();
        pEnt->SetDateFieldVal(m_date_start, today.m_year, today.m_month, today.m_day);
    }
    // The pages are members of the sheet and so live as long as it does, which matters because
    // AddPage keeps pointers to them. The order of the calls is the order of the tabs.
    AddPage(&m_general);
    AddPage(&m_notes);
    AddPage(&m_userFields);
    AddPage(&m_admin);
}

void RegisterMatingEntDlgs()
{
    // The lambda captures nothing and takes all it needs from the request; the runner it returns
    // owns the new sheet.
    RegisterEntDlgFactory(&GetMatingEntConfig(), [](const CEntDlgRequest& request) -> std::unique_ptr<CEntDlgRunner> {
        return std::make_unique<CEntDlgRunnerOf<CMatingEntSheet>>(std::make_unique<CMatingEntSheet>(
            request.pEnt, request.bNew, request.dwFlags, request.strCaption, request.pParent));
    });
}
