// The window an accounting record is entered in: the General page (income or expense with its
// category, date and invoice number, net amount, VAT and VAT code, description, payee, user,
// animal, payment) and the shared Notes, User Fields and Admin pages. The page keeps the
// record's amount rules while the user types: the VAT follows the net amount and the rate, and
// OK stores gross = net + VAT on the chosen side only.
#pragma once

#include "resources/acct/ids/AcctDialogs.h"

#include "registers/window/EntSheet.h"
#include "registers/window/RefCtrls.h"

#include "ui/DateButton.h"
#include "ui/pages/EntStandardPages.h"
#include "ui/popups/CurrencyButton.h"

struct SAcctDocParts;

void RegisterAcctEntDlgs();

class CAcctEntGeneralPage : public CPvDocEntPage {
public:
    explicit CAcctEntGeneralPage(CEnt* pEnt);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The handlers of the page's controls.
    void OnSideClicked();
    void OnPaidClicked();
    void OnVATAutoClicked();
    void OnNumberChanged();
    // The VAT of the typed net amount at the typed rate, when VAT is used and "Auto" is checked.
    void OnAmountOrRateChanged();
    void OnVATCodeSelected();
    void OnIncomeTypes();
    void OnExpenseTypes();
    // The button beside the VAT code box: the database's VAT codes list, where the chosen code
    // (a default one too) is edited; its letter and rate then follow the code chosen there.
    void OnVATCodes();

    CRefCtrls m_animal;
    CRefCtrls m_payee;
    CRefCtrls m_user;
    CDateButton m_calendar;
    CDateButton m_paidCalendar;
    CCurrencyButton m_netCalculator;
    CCurrencyButton m_vatCalculator;

protected:
    BOOL GetParts(SAcctDocParts& parts) const;
    BOOL IsVATOn() const;
    BOOL IsChecked(int nIDC) const;
    void Enable(int nIDC, BOOL bEnable);
    // Fills a category box from a list of the database and selects the name (or the default).
    void FillCategoryBox(int nIDC, BOOL bExpense, const CString& select);
    // Fills the VAT code box and selects the code of the record's letter ("Standard" when it has
    // none, with a warning when no code has it).
    void FillVATCodeBox();
    void FillVATCodeNames(const CString& select);
    // Opens the database's income or expense types list; a change refills the box.
    void OpenTypesList(BOOL bExpense);
    void TakeNumberAfterChecks();

    // Set while the page is being set up, so that no handler reacts before the controls are
    // filled: side, payment, VAT "Auto", automatic VAT, number.
    BOOL m_bInitSide = TRUE;
    BOOL m_bInitPaid = TRUE;
    BOOL m_bInitVATAuto = TRUE;
    BOOL m_bInitAutoVAT = TRUE;
    BOOL m_bInitNumber = TRUE;
    // One answer per OK about the missing user: the sheet exchanges the page again on closing.
    BOOL m_bNoUserAccepted = FALSE;

    DECLARE_MESSAGE_MAP()
};

class CAcctEntSheet : public CPvDocEntSheet {
public:
    CAcctEntSheet(CEnt* pEnt, BOOL bNew, DWORD dwFlags, LPCTSTR pszCaption, CWnd* pParent = nullptr);
    // A new record's empty date is today and its empty user the database owner's contact.
    BOOL OnInitDialog() override;

    CAcctEntGeneralPage m_general;
    CEntNotesPage m_notes;
    CEntUserFieldsPage m_userFields;
    CEntAdminPage m_admin;
};
