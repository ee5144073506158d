// The show record's sheet and pages (ShowingEntSheet.h).
#include "records/showing/window/ShowingEntSheet.h"

#include "platform/base/Settings.h"

#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "registers/Reg.h"
#include "registers/window/EntDlgRunner.h"

#include "ui/controls/MyToolTipCtrl.h"

#include "records/appt/window/CarePages.h"
#include "records/showing/ShowingEnt.h"
#include "records/showing/ShowingRegTransientState.h"

namespace {
const char kAnimalTip[] =
    "Click here to select the ~animal~ that this show entry relates to. You must fill in this field.";
const char kJudgeTip[] = "Click here to select the judge. This is optional.";
const char kBOBJudgeTip[] = "Click here to select the BOB judge. This is optional.";
const char kBISJudgeTip[] = "Click here to select the BIS judge. Optional.";
const char kManagerTip[] = "Click here to select the ~showmanager~ for the show. Optional.";
const char kBodyTip[] = "Click here to select the ~organising~ body for the show. Optional.";

// The controls each lock bit disables (a date's and the sex's further buttons follow them).
struct SLock {
    // The bit is a position, not a mask: ApplyLocks shifts 1 by it, so 3 tests 0x8 of the sheet's
    // flags word and 20 tests 0x100000.
    int nBit;
    int nIDC;
    // Zero in either extra column means no further control. ApplyLocks skips a zero before it asks
    // for a window.
    int nExtra1;
    int nExtra2;
};
// One table serves all the pages, and a control that the current page lacks is passed over.
// Positions without a row, such as 6, 14, 15 and 17, disable nothing here. A new lockable field
// needs a row, and if it is a link it also needs a case in GroupOf, or its group stays enabled.
const SLock s_locks[] = {
    {0, IDC_SHOWING_SHOWNAME, 0, 0},
    {1, IDC_SHOWING_SHOWDATE, IDC_SHOWING_SHOWDATE_CALENDAR, 0},
    {2, IDC_SHOWING_LOCATION, 0, 0},
    {3, IDC_SHOWING_CLOSINGDATE, IDC_SHOWING_CLOSINGDATE_CALENDAR, 0},
    {4, IDC_SHOWING_MANAGER, 0, 0},
    {5, IDC_SHOWING_ORGANISINGBODY, 0, 0},
    {7, IDC_SHOWING_BISJUDGE, 0, 0},
    {8, IDC_SHOWING_CLASSNAME, 0, 0},
    {9, IDC_SHOWING_CLASSNUMBER, 0, 0},
    {10, IDC_SHOWING_NUMENTERED, 0, 0},
    {11, IDC_SHOWING_NUMSHOWN, 0, 0},
    {12, IDC_SHOWING_SPONSOR, 0, 0},
    {13, IDC_SHOWING_JUDGE, 0, 0},
    {16, IDC_SHOWING_BOBJUDGE, 0, 0},
    {18, IDC_SHOWING_SEX, IDC_SHOWING_SEX_MALE, IDC_SHOWING_SEX_EITHER},
    {19, IDC_SHOWING_TYPE, 0, 0},
    {20, IDC_SHOWING_ANIMAL, 0, 0},
};

// The record's own text stays choosable even when the list does not have it.
void AddOwn(CEnt* pEnt, EField field, CStringArray& names)
{
    // Without a record the text counts as empty, so nothing is added and the offered list stays as
    // it was.
    const CString own = pEnt ? pEnt->GetTextOrDefault(field, "") : CString();
    // The comparison ignores case: with "Open" in the record and "OPEN" in the list, nothing is
    // added and the list's spelling is the one offered.
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        if (own.IsEmpty() || names[i].CompareNoCase(own) == 0)
            return;
    // The test is repeated because the loop body never runs for an empty list, and an empty text
    // would otherwise be added there.
    if (!own.IsEmpty())
        names.Add(own);
}

// Gives a function for the combo box to call later, not the names themselves. It looks up the hook
// and the page's record at each call, so hooks installed after the page was built still count. It
// holds a bare page pointer and must not be called once the page is gone.
std::function<void(CStringArray&)> ListItems(CShowingEntPage* pPage, EShowingList list, EField field)
{
    return [pPage, list, field](CStringArray& names) {
        // Cleared here as well as in the installed hook, because without a hook nothing else would
        // remove the names of an earlier call.
        names.RemoveAll();
        if (auto& hook = ShowingListHooks().names)
            hook(pPage->GetEnt(), list, names);
        // Must follow the hook, which empties the array before filling it. A list of "1st" and
        // "2nd" with "3rd" in the record ends as "", "1st", "2nd", "3rd": the record's own text
        // goes last, outside the sorting.
        AddOwn(pPage->GetEnt(), field, names);
        names.InsertAt(0, "");  // the empty first entry stands for none
    };
}

// The register's show or class names (title case, each once).
std::function<void(CStringArray&)> NameItems(CShowingEntPage* pPage, bool bShows)
{
    // Like ListItems, this runs at call time, but its names come from the register's transient
    // state and need no hook.
    return [pPage, bShows](CStringArray& names) {
        names.RemoveAll();
        CEnt* pEnt = pPage->GetEnt();
        CReg* pReg = pEnt ? pEnt->GetReg() : nullptr;
        // A missing record, a missing register or a transient state of another class all end in
        // null. The combo box then offers just the empty entry and the record's own text.
        if (auto* pState = pReg ? dynamic_cast<CShowingRegTransientState*>(pReg->GetTransientState()) : nullptr) {
            if (bShows)
                pState->GetShowNames(names);
            else
                pState->GetClassNames(names);
        }
        AddOwn(pEnt, bShows ? s_str_showname : s_str_classname, names);
        names.InsertAt(0, "");
    };
}
}  // namespace

SShowingListHooks& ShowingListHooks()
{
    // Created on the first call and shared by the whole program. Callers get a reference, so
    // assigning to its members is how the hooks are installed.
    static SShowingListHooks hooks;
    return hooks;
}

// ---- Pages ------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CShowingEntPage, CPvDocEntPage)
    ON_COMMAND_RANGE(IDC_SHOWING_TYPES, IDC_SHOWING_TYPES, &CShowingEntPage::OnListButton)
    ON_COMMAND_RANGE(IDC_SHOWING_PLACINGS, IDC_SHOWING_PLACINGS, &CShowingEntPage::OnListButton)
    ON_COMMAND_RANGE(IDC_SHOWING_KINDS, IDC_SHOWING_KINDS, &CShowingEntPage::OnListButton)
    ON_COMMAND_RANGE(IDC_SHOWING_STATUSES, IDC_SHOWING_STATUSES, &CShowingEntPage::OnListButton)
END_MESSAGE_MAP()

CShowingEntPage::CShowingEntPage(CEnt* pEnt, UINT nIDTemplate) : CPvDocEntPage(pEnt, nIDTemplate, UINT(0)) {}

void CShowingEntPage::BindAnimal()
{
    // The row keeps the address of the page's own link group, the same object that GroupOf returns
    // when the field is locked.
    BindFields({{IDC_SHOWING_ANIMAL, s_refanimal_animal, entRef, CareLinkBinding(&m_animal, nullptr, kAnimalTip)}});
}
void CShowingEntPage::BindShowDate()
{
    BindFields({{IDC_SHOWING_SHOWDATE, s_date_show, entDate, {.pCalendar = &m_showDate}}});
}
void CShowingEntPage::BindShowName()
{
    BindCombo(IDC_SHOWING_SHOWNAME, s_str_showname, NameItems(this, true));
}
void CShowingEntPage::BindBISJudge()
{
    BindFields({{IDC_SHOWING_BISJUDGE, s_refcontact_bisjudge, entRef,
                 CareLinkBinding(&m_bisJudge, "d-c-judges", kBISJudgeTip)}});
}
void CShowingEntPage::BindKindAndStatus()
{
    BindCombo(IDC_SHOWING_KIND, s_str_showkind, ListItems(this, slist_showkinds, s_str_showkind));
    BindCombo(IDC_SHOWING_STATUS, s_str_showstatus, ListItems(this, slist_showstatuses, s_str_showstatus));
}
void CShowingEntPage::BindClassName()
{
    BindCombo(IDC_SHOWING_CLASSNAME, s_str_classname, NameItems(this, false));
}
void CShowingEntPage::BindClassNumber()
{
    BindFields({{IDC_SHOWING_CLASSNUMBER, s_str_classnumber, entText}});
}
void CShowingEntPage::BindJudges()
{
    BindFields({
        {IDC_SHOWING_JUDGE, s_refcontact_judge, entRef, CareLinkBinding(&m_judge, "d-c-judges", kJudgeTip)},
        {IDC_SHOWING_BOBJUDGE, s_refcontact_bobjudge, entRef, CareLinkBinding(&m_bobJudge, "d-c-judges", kBOBJudgeTip)},
    });
}
void CShowingEntPage::BindSex()
{
    // "f", "m" and "ei" as the window names them: female, male, either (not set).
    BindFields({{IDC_SHOWING_SEX, s_flag_male, entRadio, {.bOwnLabel = TRUE}}});
}
void CShowingEntPage::BindType()
{
    BindCombo(IDC_SHOWING_TYPE, s_str_type, ListItems(this, slist_classtypes, s_str_type));
}

void CShowingEntPage::BindCombo(int nIDC, EField field, std::function<void(CStringArray&)> items)
{
    // Each combo box has its own heap object because the binding row below stores its bare
    // address. When the vector grows it moves the owning pointers and not the boxes, so the
    // addresses in earlier rows stay valid.
    m_combos.push_back(std::make_unique<CMyComboBox>());
    BindFields({{nIDC, field, entCombo, {.pCombo = m_combos.back().get(), .items = std::move(items)}}});
}

// Finds the link group behind a link field's control, or null for any other control. It answers
// from the id alone, even for a link that the current page does not bind, so the caller has to
// check that the control is on the page.
CRefCtrls* CShowingEntPage::GroupOf(int nIDC)
{
    switch (nIDC) {
    case IDC_SHOWING_ANIMAL:
        return &m_animal;
    case IDC_SHOWING_JUDGE:
        return &m_judge;
    case IDC_SHOWING_BOBJUDGE:
        return &m_bobJudge;
    case IDC_SHOWING_BISJUDGE:
        return &m_bisJudge;
    case IDC_SHOWING_MANAGER:
        return &m_manager;
    case IDC_SHOWING_ORGANISINGBODY:
        return &m_body;
    default:
        return nullptr;
    }
}

// Only ever disables. A clear bit leaves the control as the base page set it up, so calling this
// again with fewer bits would not unlock anything.
void CShowingEntPage::ApplyLocks()
{
    for (const SLock& lock : s_locks) {
        if (!(m_dwSheetFlags & (DWORD(1) << lock.nBit)))
            continue;
        for (int id : {lock.nIDC, lock.nExtra1, lock.nExtra2})
            if (CWnd* p = id ? GetDlgItem(id) : nullptr)
                p->EnableWindow(FALSE);
        // A link field has more than the window disabled above: its group keeps its own enabled
        // flag and button states. The flag is set first so that the update works from the new
        // value.
        if (CRefCtrls* pGroup = GetDlgItem(lock.nIDC) ? GroupOf(lock.nIDC) : nullptr) {
            pGroup->m_bEnabled = FALSE;
            pGroup->UpdateButtonStates();
        }
    }
}

BOOL CShowingEntPage::OnInitDialog()
{
    // The base page sets up its controls first. Locking before that would let the set-up work on
    // controls that are already disabled and perhaps enable them again.
    const BOOL bResult = CPvDocEntPage::OnInitDialog();
    ApplyLocks();
    // The list buttons of the page say which list they open.
    static const std::pair<int, const char*> kListTips[] = {
        {IDC_SHOWING_TYPES, "Click here to ~customise~ the list of choices available for the class/ring Type."},
        {IDC_SHOWING_PLACINGS, "Click here to ~customise~ the list of choices available for the Placing."},
        {IDC_SHOWING_STATUSES, "Click here to ~customise~ the list of choices available for the Show Status."},
        {IDC_SHOWING_KINDS, "Click here to ~customise~ the list of choices available for the Kind of Show."},
    };
    // The table covers the buttons of all the pages, so each id is checked against this page
    // first. The ~words~ are expanded each time a page opens; the static table keeps the raw
    // texts.
    if (CMyToolTipCtrl* pTips = GetDialogToolTip(this))
        for (const auto& [nID, pszTip] : kListTips)
            if (GetDlgItem(nID))
                pTips->AddControlTip(this, nID, ExpandTerms(pszTip));
    // MFC takes this value as its cue whether to set the focus itself, so the base page's answer
    // is passed on unchanged.
    return bResult;
}

// Handles all four list buttons. The message map uses ranges of a single id because a range
// handler is given the id, which a plain ON_COMMAND handler is not.
void CShowingEntPage::OnListButton(UINT nID)
{
    struct SButton {
        UINT nID;
        EShowingList list;
        int nCombo;
    };
    static const SButton buttons[] = {
        {IDC_SHOWING_TYPES, slist_classtypes, IDC_SHOWING_TYPE},
        {IDC_SHOWING_PLACINGS, slist_placings, IDC_SHOWING_PLACING},
        {IDC_SHOWING_KINDS, slist_showkinds, IDC_SHOWING_KIND},
        {IDC_SHOWING_STATUSES, slist_showstatuses, IDC_SHOWING_STATUS},
    };
    for (const SButton& b : buttons) {
        if (b.nID != nID)
            continue;
        // May be null when the page has the button without its combo box. The list can still be
        // edited then, starting from an empty current name.
        CWnd* pCombo = GetDlgItem(b.nCombo);
        // Installed with the kind's windows at start (the start checks it).
        if (!ShowingListHooks().edit)
            return;
        CString current;
        if (pCombo)
            pCombo->GetWindowText(current);
        // Only the window's text changes; the record takes it when the page is exchanged.
        const CString chosen = ShowingListHooks().edit(this, b.list, current);
        // An empty answer, as on Cancel, leaves the box alone, so text typed before the button was
        // pressed is kept.
        if (!chosen.IsEmpty() && pCombo)
            pCombo->SetWindowText(chosen);
    }
}

CShowingEntSimplifiedPage::CShowingEntSimplifiedPage(CEnt* pEnt) : CShowingEntPage(pEnt, IDD_SHOWING_GENERAL_PAGE)
{
    // The order of these calls fixes the places in m_combos: show name 0, kind 1, status 2, class
    // name 3, type 4.
    BindAnimal();
    BindShowDate();
    BindShowName();
    BindBISJudge();
    BindKindAndStatus();
    BindClassName();
    BindClassNumber();
    BindJudges();
    BindSex();
    BindType();
}

CShowingEntEntryPage::CShowingEntEntryPage(CEnt* pEnt) : CShowingEntPage(pEnt, IDD_SHOWING_ENTRY_PAGE)
{
    BindFields({{IDC_SHOWING_ENTEREDDATE, s_date_entered, entDate, {.pCalendar = &m_enteredDate}}});
    BindAnimal();
    BindFields({
        {IDC_SHOWING_ENTRYFEE, s_currency_entryfee, entCurrency, {.pCalculator = &m_fee}},
        {IDC_SHOWING_CATALOGNUMBER, s_str_catalognumber, entText},
    });
}

CShowingEntShowPage::CShowingEntShowPage(CEnt* pEnt) : CShowingEntPage(pEnt, IDD_SHOWING_SHOW_PAGE)
{
    BindShowDate();
    BindShowName();
    BindBISJudge();
    BindKindAndStatus();
    BindFields({
        {IDC_SHOWING_CLOSINGDATE, s_date_closing, entDate, {.pCalendar = &m_closingDate}},
        {IDC_SHOWING_LOCATION, s_strmulti_location, entText},
        {IDC_SHOWING_MANAGER, s_refcontact_manager, entRef,
         CareLinkBinding(&m_manager, "d-c-showmanagers", kManagerTip)},
        {IDC_SHOWING_ORGANISINGBODY, s_refcontact_organisingbody, entRef,
         CareLinkBinding(&m_body, "d-c-showorganisingbodies", kBodyTip)},
    });
}

CShowingEntClassPage::CShowingEntClassPage(CEnt* pEnt) : CShowingEntPage(pEnt, IDD_SHOWING_CLASS_PAGE)
{
    BindClassName();
    BindClassNumber();
    BindJudges();
    BindSex();
    BindType();
    BindFields({
        {IDC_SHOWING_SPONSOR, s_str_sponsor, entText},
        {IDC_SHOWING_NUMENTERED, s_str_numentered, entText},
        {IDC_SHOWING_NUMSHOWN, s_str_numshown, entText},
    });
}

CShowingEntResultsPage::CShowingEntResultsPage(CEnt* pEnt) : CShowingEntPage(pEnt, IDD_SHOWING_RESULTS_PAGE)
{
    // No row of s_locks names a control bound on this page, so results can be entered even when
    // the show and class fields are locked.
    BindCombo(IDC_SHOWING_PLACING, s_str_placing, ListItems(this, slist_placings, s_str_placing));
    BindFields({
        {IDC_SHOWING_OTHERAWARDS, s_str_otheraward, entText},
        {IDC_SHOWING_COMMENTS, s_strmulti_judgescomments, entText},
        {IDC_SHOWING_CC, s_flag_cc, entCheck, {.bOwnLabel = TRUE}},
        {IDC_SHOWING_CCRESERVE, s_flag_cc_reserve, entCheck, {.bOwnLabel = TRUE}},
        {IDC_SHOWING_GCC, s_flag_gcc, entCheck, {.bOwnLabel = TRUE}},
        {IDC_SHOWING_GCCRESERVE, s_flag_gcc_reserve, entCheck, {.bOwnLabel = TRUE}},
        {IDC_SHOWING_BOB, s_flag_bob, entCheck, {.bOwnLabel = TRUE}},
        {IDC_SHOWING_RBOB, s_flag_bob_reserve, entCheck, {.bOwnLabel = TRUE}},
        {IDC_SHOWING_BIS, s_flag_bis, entCheck, {.bOwnLabel = TRUE}},
        {IDC_SHOWING_RBIS, s_flag_bis_reserve, entCheck, {.bOwnLabel = TRUE}},
        {IDC_SHOWING_POINTS, s_str_points, entText},
        {IDC_SHOWING_PRIZEMONEY, s_currency_prizemoney, entCurrency, {.pCalculator = &m_prize}},
    });
}

// ---- The sheet ----------------------------------------------------------------------------------

CShowingEntSheet::CShowingEntSheet(CEnt* pEnt, BOOL bNew, DWORD dwFlags, LPCTSTR pszCaption, CWnd* pParent)
    : CPvDocEntSheet(pEnt, bNew, dwFlags, pszCaption, pParent), m_simplified(pEnt), m_entry(pEnt), m_show(pEnt),
      m_class(pEnt), m_results(pEnt), m_notes(pEnt), m_userFields(pEnt), m_admin(pEnt)
{
    // Every page is constructed as a member, but only those added here appear: five in the
    // simplified style, seven in the full one. The General page binds many of the same fields as
    // Show and Class, so adding both sets would let two pages edit one field.
    if (dwFlags & ssf_simplified) {
        AddPage(&m_simplified);
    } else {
        AddPage(&m_entry);
        AddPage(&m_show);
        AddPage(&m_class);
    }
    AddPage(&m_results);
    AddPage(&m_notes);
    AddPage(&m_userFields);
    AddPage(&m_admin);
}

DWORD ChooseShowingSheetStyle(DWORD dwFlags)
{
    // The default of 1 makes the simplified sheet the choice when the preference was never stored.
    // It is read at each call, so a change shows in the next sheet opened.
    const BOOL bSimplified = CProfile::Get().GetProfileInt("Preferences", "UseSimplifiedShowingEntSheet", 1) != 0;
    return CShowingEnt::ChooseSheetStyle(dwFlags, bSimplified);
}

void RegisterShowingEntDlgs()
{
    RegisterEntDlgFactory(&GetShowingEntConfig(), [](const CEntDlgRequest& request) -> std::unique_ptr<CEntDlgRunner> {
        // The style has to be settled before the sheet is built, because the sheet's constructor
        // picks its pages from these flags.
        const DWORD dwFlags = ChooseShowingSheetStyle(request.dwFlags);
        return std::make_unique<CEntDlgRunnerOf<CShowingEntSheet>>(std::make_unique<CShowingEntSheet>(
            request.pEnt, request.bNew, dwFlags, request.strCaption, request.pParent));
    });
}
