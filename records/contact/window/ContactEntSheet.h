// The window a contact is viewed and edited in, in two forms: the standard form (one simplified
// General page with the common fields) and the advanced form (a larger General page and a More
// page), each followed by the Notes, User Fields and Admin pages. The preference
// "UseSimplifiedContactEntSheet" picks the form when the opener does not.
//
// Map: window flags and the factory (RegisterContactEntDlgs) · what the General pages share (the
// title box and its check, the breeder question) · the advanced General page · the More page · the
// simplified page · the sheet.
#pragma once

#include "resources/contact/ids/ContactDialogs.h"

#include "registers/window/EntSheet.h"

#include "ui/DateButton.h"
#include "ui/controls/MyEdit.h"
#include "ui/controls/MyListBox.h"
#include "ui/pages/EntStandardPages.h"

// The flag word an opener passes to the contact's record window.
enum EContactWindowFlag : DWORD {
    cwf_names_fixed = 0x1,  // title, forenames and surname shown but not editable
    cwf_full_sheet = 0x1000000,
    cwf_simplified_sheet = 0x2000000,
    cwf_other_sheet = 0x4000000,
};

// Makes the contact's window the record dialog of the contact kind.
void RegisterContactEntDlgs();
// The layout flag the window will use for these flags.
DWORD ChooseContactWindowLayout(DWORD dwFlags);

// What both General pages do: the title box (its list from the database, a typed title that is
// not in it offered for adding), the titles' list window and the breeder question on saving.
class CContactEntPageBase : public CPvDocEntPage {
public:
    CContactEntPageBase(CEnt* pEnt, UINT nIDTemplate);
    // The title box's row of the binding table.
    CEntBinding TitleRow();
    // On saving: a typed title that is not in the list is offered for adding; FALSE fails.
    BOOL CheckTitle(CDataExchange* pDX);
    // On saving, when the record is not marked as a breeder: the question; FALSE fails.
    BOOL AskBreeder(CDataExchange* pDX);
    // The contact titles' list window; the box then lists the titles, the chosen one selected.
    void OnContactTitles();
    // The database's names of one of its lists, sorted.
    void GetListNames(int nList, CStringArray& names) const;
    // The box lists the names again, keeping its text.
    void RefillBox(CMyComboBox& box, int nList, BOOL bEmptyFirst);

    CMyComboBox* m_pTitleBox = nullptr;  // the page's own
    BOOL m_bBreederAccepted = FALSE;     // the sheet stores a page more than once on OK
};

class CContactEntGeneralPage_Pv : public CContactEntPageBase {
public:
    explicit CContactEntGeneralPage_Pv(CEnt* pEnt);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void OnAddressFormats();
    void OnPhoneFormats();
    BOOL FormatsEnabled() const { return m_bFormats; }

    CMyComboBox m_countryCombo;
    CMyComboBox m_titleCombo;
    CMyComboBox m_addressFormatCombo;
    CMyComboBox m_phoneFormatCombo;
    CMyComboBox m_faxFormatCombo;
    CMyComboBox m_mobileFormatCombo;
    CDateButton m_studEnqDateButton;
    CDateButton m_saleEnqDateButton;
    int m_initialised = 0;

protected:
    BOOL m_bFormats = FALSE;
    DECLARE_MESSAGE_MAP()
};

class CContactEntMorePage_Pv : public CPvDocEntPage {
public:
    explicit CContactEntMorePage_Pv(CEnt* pEnt);
    CMyEdit m_edits[5];
};

class CContactEntSimplifiedPage_Pv : public CContactEntPageBase {
public:
    explicit CContactEntSimplifiedPage_Pv(CEnt* pEnt);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnWantMoreFields();

    CMyComboBox m_countryCombo;
    CMyComboBox m_titleCombo;
    CMyEdit m_judgeOfEdit;
    CMyEdit m_breederOfEdit;

protected:
    DECLARE_MESSAGE_MAP()
};

class CContactEntSheet : public CPvDocEntSheet {
public:
    CContactEntSheet(CEnt* pEnt, BOOL bNew, DWORD dwFlags, LPCTSTR pszCaption, CWnd* pParent = nullptr);

    CContactEntSimplifiedPage_Pv m_simplified;
    CContactEntGeneralPage_Pv m_general;
    CContactEntMorePage_Pv m_more;
    CEntNotesPage m_notes;
    CEntUserFieldsPage m_userFields;
    CEntAdminPage m_admin;
};
