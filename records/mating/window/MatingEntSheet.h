// The window a mating is entered and changed in: a General page (parents, dates, charges, the
// litter), then the Notes, User Fields and Admin pages.
#pragma once

#include "resources/mating/ids/MatingDialogs.h"

#include "registers/window/EntSheet.h"
#include "registers/window/RefCtrls.h"

#include "ui/DateButton.h"
#include "ui/controls/MyEdit.h"
#include "ui/pages/EntStandardPages.h"
#include "ui/popups/CurrencyButton.h"

// The flag word an opener passes to the mating's window: the parents it fixes.
enum EMatingWindowFlag : DWORD {
    mwf_father_fixed = 0x1,
    mwf_mother_fixed = 0x2,
};

// Makes the mating's window the record dialog of the mating kind.
void RegisterMatingEntDlgs();

class CMatingEntGeneralPage : public CPvDocEntPage {
public:
    explicit CMatingEntGeneralPage(CEnt* pEnt);
    BOOL OnInitDialog() override;

    // On saving: the end not before the start, the birth not before either; FALSE after the
    // warning, the focus on the date refused.
    BOOL CheckDates(CDataExchange* pDX, BOOL bWithBirth);

    CRefCtrls m_father;
    CRefCtrls m_mother;
    CDateButton m_startCalendar;
    CDateButton m_endCalendar;
    CDateButton m_birthCalendar;
    CCurrencyButton m_feeButton;
    CCurrencyButton m_costsButton;
    CMyEdit m_diet;
    CMyEdit m_tag;
    DWORD m_dwLockFlags = 0;  // EMatingWindowFlag
};

class CMatingEntSheet : public CPvDocEntSheet {
public:
    CMatingEntSheet(CEnt* pEnt, BOOL bNew, DWORD dwFlags, LPCTSTR pszCaption, CWnd* pParent = nullptr);
    // A new mating without a start date starts today.
    CMatingEntGeneralPage m_general;
    CEntNotesPage m_notes;
    CEntUserFieldsPage m_userFields;
    CEntAdminPage m_admin;
};
