// The tests' record sheet: a general page with every value kind through its own control, then
// the standard Admin, Notes and User Fields pages; and a single record dialog with a number
// and a paired yes/no group. RegisterTestKindDialogs makes them the dialogs of the tests'
// sheet kind.
#pragma once

#include "database/RegDoc.h"
#include "registers/Reg.h"
#include "registers/window/EntDlg.h"
#include "registers/window/EntSheet.h"
#include "registers/window/RefCtrls.h"

#include "ui/DateButton.h"
#include "ui/controls/MyEdit.h"
#include "ui/controls/MyListBox.h"
#include "ui/pages/EntStandardPages.h"
#include "ui/popups/CurrencyButton.h"

#include <deque>
#include <functional>
#include <vector>

// Two registers of the tests' sheet kind (the first is the one its link points at), each with
// an index "d-uniq" by name kept up to date at once and a "subset" index. The places the view is
// asked to show are recorded.
class CTestSheetDoc : public CRegDoc {
public:
    CTestSheetDoc();
    CReg& Reg(int n = 0) const { return *GetReg(n); }
    BOOL ShowHistoryElt(const CRegDocHistoryElt& elt) override
    {
        m_shown.push_back(elt);
        return CRegDoc::ShowHistoryElt(elt);
    }
    std::vector<CRegDocHistoryElt> m_shown;
};
// Adds a record of that name in a batch of its own; its entry number.
int AddSheetRecord(CReg& reg, LPCTSTR name, int nParent = ENTRY_NONE);

// Its fields are one binding table: the form a record kind's pages copy.
class CTestGeneralPage : public CEntPage {
public:
    explicit CTestGeneralPage(CEnt* pEnt);

    CMyEdit m_name;
    CMyComboBox m_cage;
    CDateButton m_calendar;
    CCurrencyButton m_calculator;
    CRefCtrls m_father;
    CStringArray m_cages;
    CRefCtrlsOptions m_fatherOptions;
};

class CTestKindSheet : public CEntSheet {
public:
    CTestKindSheet(CEnt* pEnt, BOOL bNew, DWORD dwFlags, LPCTSTR pszCaption, CWnd* pParent = nullptr);

    CTestGeneralPage m_general;
    CEntAdminPage m_admin;
    CEntNotesPage m_notes;
    CEntUserFieldsPage m_userFields;
    // Runs once the sheet is up (the test's user), then the sheet ends with Cancel unless the
    // body ended it.
    std::function<void(CTestKindSheet&)> body;
    BOOL OnInitDialog() override;
    LRESULT OnRunBody(WPARAM, LPARAM);

protected:
    DECLARE_MESSAGE_MAP()
};

class CTestKindDlg : public CEntDlg {
public:
    CTestKindDlg(CEnt* pEnt, BOOL bNew, CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    std::function<void(CTestKindDlg&)> body;
    LRESULT OnRunBody(WPARAM, LPARAM);

    CMyEdit m_name;

protected:
    DECLARE_MESSAGE_MAP()
};

// Makes CTestKindSheet the dialog of the tests' sheet kind (and registers the test dialogs'
// resources). Each sheet the factory makes runs the first of the queued bodies (the test's
// user of the nested dialogs), or ends with Cancel when none is queued.
void RegisterTestKindDialogs();
std::deque<std::function<void(CTestKindSheet&)>>& TestSheetBodies();
