// The three pages that the record sheets of many record kinds share: "Admin" (the creation and
// update stamps with their "Auto" boxes, the source, the history and the counts of linking
// records), "Notes" and "User Fields" (five user-defined fields of each kind and "Rename
// Fields..."). Each lists its fields as one binding table in its constructor and works only
// through the record mixin's typed operations.
#pragma once

#include "resources/storage/ids/RecordDialogs.h"

#include "registers/window/EntSheet.h"

#include "ui/DateButton.h"
#include "ui/controls/MyButton.h"
#include "ui/controls/MyEdit.h"
#include "ui/popups/CurrencyButton.h"

class CEntAdminPage : public CEntPage {
    DECLARE_DYNAMIC(CEntAdminPage)
public:
    enum { LINK_COUNTS = 10 };

    explicit CEntAdminPage(CEnt* pEnt, UINT nIDCaption = IDS_ENT_ADMIN_PAGE);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The "Auto" boxes: checked, the stamp's controls are disabled and show the stamp saved
    // when the sheet opened.
    void OnCreatedAuto();
    void OnUpdatedAuto();

    CDateButton m_createdCalendar;
    CDateButton m_updatedCalendar;
    CMyButton m_createdAuto;
    CMyButton m_updatedAuto;
    CMyEdit m_source;
    CMyEdit m_history;
    CMyEdit m_linkCounts[LINK_COUNTS];
    BOOL m_bInitialised = FALSE;

protected:
    // The mixin whose stamps and "Auto" flags the page shows: the sheet's.
    CEntDlgOrPageMixin& GetStampOwner();
    void ApplyAuto(int nCheck, int nDate, int nTime, const CDateYMD& date, int nSavedTime);
    void ExchangeLinkCounts();

    DECLARE_MESSAGE_MAP()
};

class CEntNotesPage : public CEntPage {
    DECLARE_DYNAMIC(CEntNotesPage)
public:
    explicit CEntNotesPage(CEnt* pEnt, UINT nIDCaption = IDS_ENT_NOTES_PAGE);
    int GetPageKind() const override { return pageNotes; }
    BOOL OnInitDialog() override;

    CMyEdit m_notes;
};

class CEntUserFieldsPage : public CEntPage {
    DECLARE_DYNAMIC(CEntUserFieldsPage)
public:
    enum { PER_KIND = 5 };

    explicit CEntUserFieldsPage(CEnt* pEnt, UINT nIDCaption = IDS_ENT_USER_FIELDS_PAGE);
    int GetPageKind() const override { return pageUserFields; }
    // Runs the user field names sheet and shows the new names at once.
    void OnRenameFields();
    // The labels of all 25 fields again (the check boxes' own texts).
    void SetLabels();

    CMyEdit m_texts[PER_KIND];
    CDateButton m_calendars[PER_KIND];
    CCurrencyButton m_calculators[PER_KIND];

    static EField TextField(int i);
    static EField DateField(int i) { return static_cast<EField>(g_date_u1 + i); }
    static EField FlagField(int i) { return static_cast<EField>(g_flag_u1 + i); }
    static EField CurrencyField(int i) { return static_cast<EField>(g_currency_u1 + i); }
    static EField CountField(int i) { return static_cast<EField>(g_int_u1 + i); }

protected:
    DECLARE_MESSAGE_MAP()
};

// The range of the user count fields.
constexpr int USER_COUNT_MIN = -999999999;
constexpr int USER_COUNT_MAX = 999999999;
