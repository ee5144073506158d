// The window a show entry is entered in: the simplified sheet (General) or the full one (Entry,
// Show, Class), then Results and the shared Notes, User Fields and Admin pages. The caller's
// flags word chooses the style (EShowingSheetFlag) and locks show and class fields by bit.
#pragma once

#include "resources/showing/ids/ShowingDialogs.h"

#include "registers/window/EntSheet.h"
#include "registers/window/RefCtrls.h"

#include "ui/DateButton.h"
#include "ui/controls/MyListBox.h"
#include "ui/pages/EntStandardPages.h"
#include "ui/popups/CurrencyButton.h"

#include <functional>
#include <memory>
#include <vector>

void RegisterShowingEntDlgs();
// The style a plain request gets from the preference "UseSimplifiedShowingEntSheet" (on).
DWORD ChooseShowingSheetStyle(DWORD dwFlags);

// The one-name lists of the combo boxes (show placings, class types, kinds of show, show
// statuses): their names, and the window that lets the user change a list, giving the chosen
// name (empty: none). Installed where the lists are kept, at the program's start, which checks
// them; without them (a test of the sheet alone) the combo boxes offer only what the record
// holds and the list buttons do nothing.
enum EShowingList : int { slist_placings, slist_classtypes, slist_showkinds, slist_showstatuses };
struct SShowingListHooks {
    std::function<void(CEnt* pEnt, EShowingList list, CStringArray& names)> names;
    std::function<CString(CWnd* pParent, EShowingList list, const CString& current)> edit;
};
SShowingListHooks& ShowingListHooks();

// A page of the show sheet: its binding table, the locks of its fields and its list buttons.
class CShowingEntPage : public CPvDocEntPage {
public:
    CShowingEntPage(CEnt* pEnt, UINT nIDTemplate);
    BOOL OnInitDialog() override;

    CRefCtrls m_animal, m_judge, m_bobJudge, m_bisJudge, m_manager, m_body;
    CDateButton m_showDate, m_closingDate, m_enteredDate;
    CCurrencyButton m_fee, m_prize;
    // The page's editable combo boxes (names offered, any text kept), in binding order.
    std::vector<std::unique_ptr<CMyComboBox>> m_combos;

protected:
    // Binding rows of the fields the pages share.
    void BindAnimal();
    void BindShowName();
    void BindShowDate();
    void BindBISJudge();
    void BindKindAndStatus();
    void BindClassName();
    void BindClassNumber();
    void BindJudges();
    void BindSex();
    void BindType();
    void BindCombo(int nIDC, EField field, std::function<void(CStringArray&)> items);
    void ApplyLocks();
    void OnListButton(UINT nID);
    CRefCtrls* GroupOf(int nIDC);

    DECLARE_MESSAGE_MAP()
};

class CShowingEntSimplifiedPage : public CShowingEntPage {
public:
    explicit CShowingEntSimplifiedPage(CEnt* pEnt);
};
class CShowingEntEntryPage : public CShowingEntPage {
public:
    explicit CShowingEntEntryPage(CEnt* pEnt);
};
class CShowingEntShowPage : public CShowingEntPage {
public:
    explicit CShowingEntShowPage(CEnt* pEnt);
};
class CShowingEntClassPage : public CShowingEntPage {
public:
    explicit CShowingEntClassPage(CEnt* pEnt);
};
class CShowingEntResultsPage : public CShowingEntPage {
public:
    explicit CShowingEntResultsPage(CEnt* pEnt);
};

class CShowingEntSheet : public CPvDocEntSheet {
public:
    CShowingEntSheet(CEnt* pEnt, BOOL bNew, DWORD dwFlags, LPCTSTR pszCaption, CWnd* pParent = nullptr);

    CShowingEntSimplifiedPage m_simplified;
    CShowingEntEntryPage m_entry;
    CShowingEntShowPage m_show;
    CShowingEntClassPage m_class;
    CShowingEntResultsPage m_results;
    CEntNotesPage m_notes;
    CEntUserFieldsPage m_userFields;
    CEntAdminPage m_admin;
};
