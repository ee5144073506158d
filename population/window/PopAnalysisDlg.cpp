/*
 * Runs the population analysis dialogs, from the choice of records to the result window.
 * CPopAnalysisDlg turns scope, filter and reference date into m_base, the population's numbers of
 * the chosen records; RecomputeBasePopulation does this and also refreshes the summary and the
 * Display buttons. Display reads the controls, loads the preferences and calls the derived
 * dialog's RunAnalysis, which computes a report under a progress window and hands it to the result
 * window. SetPopulation has to come before the dialog opens. The result window and the dialog
 * maker are reached through function pointers that stay null until installed.
 */
#include "population/window/PopAnalysisDlg.h"

#include "platform/window/Menu.h"
#include "platform/window/WinApp.h"

#include "resources/population/ids/PopulationCommands.h"
#include "resources/population/ids/PopulationDialogs.h"
#include "resources/toolkit/ids/ToolkitDialogs.h"
#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/MsgBox.h"

#include "database/RegDoc.h"
#include "registers/EntIterator.h"
#include "registers/Reg.h"
#include "registers/window/BulkChangeDlgs.h"
#include "registers/window/RegView.h"

#include "ui/DateDlg.h"
#include "ui/GetTextDlg.h"
#include "ui/controls/ControlDDX.h"

#include "population/Pop.h"
#include "population/PopBasePopulation.h"
#include "population/PopFilters.h"
#include "population/PopFounderResults.h"
#include "population/PopKeyMetrics.h"
#include "population/PopMatrixReport.h"
#include "population/PopMetrics.h"
#include "population/PopPreferences.h"
#include "population/PopReportIndividuals.h"
#include "population/PopResponsiveness.h"
#include "population/PopText.h"
#include "population/window/PopGensDlg.h"
#include "population/window/PopInputFilterDlgs.h"
#include "population/window/PopPairingsDlg.h"
#include "population/window/PopResultDisplay.h"

#include <algorithm>
#include <memory>

// Returns a reference so that the installer can assign the hook. Until then it is null, and the
// caller tests it: an analysis would then compute its report and show nothing.
PopResultShower& PopResultWindow()
{
    static PopResultShower shower = nullptr;
    return shower;
}

PopIndividualsLister& PopIndividualsListWindow()
{
    static PopIndividualsLister lister = nullptr;
    return lister;
}

PopPreferencesShower& PopPreferencesSheet()
{
    static PopPreferencesShower shower = nullptr;
    return shower;
}

// True tells the caller to stop; an empty text means success and shows nothing. The progress
// window's "cancelled" becomes "Operation cancelled."; other texts are shown as they came.
bool WarnPopRunFailed(const CString& text)
{
    if (text.IsEmpty())
        return false;
    // Cancel in the progress window: the user's own word for it.
    const CString shown = text == POP_CANCELLED ? CString(POP_OPERATION_CANCELLED) : text;
    WarningMsg(nullptr, 0, "%s", shown);
    return true;
}

// One map serves all the templates: a control that a template lacks sends no message.
BEGIN_MESSAGE_MAP(CPopAnalysisDlg, CMyDialog)
    ON_CBN_SELCHANGE(IDC_POP_SCOPE, &CPopAnalysisDlg::OnSelChangeScope)
    ON_BN_CLICKED(IDC_POP_FILTER, &CPopAnalysisDlg::OnFilter)
    ON_BN_CLICKED(IDC_POP_ANCGENS_CHANGE, &CPopAnalysisDlg::OnChangeAncestors)
    ON_BN_CLICKED(IDC_POP_REFDATE_CHANGE, &CPopAnalysisDlg::OnChangeReferenceDate)
    ON_BN_CLICKED(IDC_POP_VIEW, &CPopAnalysisDlg::OnView)
    ON_BN_CLICKED(IDC_POP_PREFERENCES, &CPopAnalysisDlg::OnPreferences)
    ON_BN_CLICKED(IDC_POP_DISPLAY, &CPopAnalysisDlg::OnDisplay)
    ON_BN_CLICKED(IDC_POP_DISPLAY_KINSHIP, &CPopAnalysisDlg::OnDisplayKinship)
    ON_BN_CLICKED(IDC_POP_DESCGENS_CHANGE, &CPopAnalysisDlg::OnChangeDescendants)
END_MESSAGE_MAP()

CPopAnalysisDlg::CPopAnalysisDlg(UINT nIDTemplate, CWnd* pParent, CReg* pReg, CRegIndex* pIndex, int nSelected,
                                 int nInputChoice)
    : CMyDialog(nIDTemplate, pParent), m_scope(pReg, pIndex, nSelected, nInputChoice), m_pReg(pReg),
      m_kind(GetPopKindOfReg(pReg ? pReg->GetRegNo() : 1))
{
    // Starting values. The command's helper may overwrite them through GetInputs before the dialog
    // opens.
    m_inputs.m_nInputChoice = m_scope.m_nScope;
    m_inputs.m_referenceDate.SetToday();
    m_inputs.m_animalFilter.m_nFlags = CPopFilterSpec::ANIMAL_DEFAULT_FLAGS;
    // The flag steers wording here, not which records are collected. Derived constructors can
    // clear it afterwards, as their body runs after this one.
    m_bBreedingPool = m_kind == popAnimal;
}

// A dialog on one record: there is no index to walk and the scope is fixed to the selected entry.
// RecomputeBasePopulation then looks up m_nEntry and skips scope and filter.
CPopAnalysisDlg::CPopAnalysisDlg(UINT nIDTemplate, CWnd* pParent, CReg* pReg, int nEntry)
    : CPopAnalysisDlg(nIDTemplate, pParent, pReg, nullptr, nEntry, CMultipleEntryScope::scopeSelected)
{
    m_bRecordLevel = TRUE;
    m_nEntry = nEntry;
    m_bBreedingPool = FALSE;
}

CPopAnalysisDlg::~CPopAnalysisDlg() = default;

// Keeps the pointer without owning it, so the population has to outlive the dialog. An empty
// return means the dialog may open; the notes are stored for the summary just in that case.
CString CPopAnalysisDlg::SetPopulation(CPop* pPop, const CString& buildError, const CString& notes)
{
    m_pPop = pPop;
    if (!pPop)
        return "Internal Error: population object not found";
    if (!buildError.IsEmpty())
        return buildError;
    m_sectionsB.SetLine(6, notes);
    return CString();
}

BOOL CPopAnalysisDlg::OnInitDialog()
{
    // Ancestors always count: a saved None is shown as All.
    if (m_inputs.m_ancestors.m_nKind == CPopGens::kindNone)
        m_inputs.m_ancestors.m_nKind = CPopGens::kindAll;
    // A saved scope that names a set of records; a request code was resolved at construction.
    const int choice = m_inputs.m_nInputChoice;
    // Values outside this range leave m_scope as its constructor resolved it.
    if (choice >= CMultipleEntryScope::scopeSelected && choice <= CMultipleEntryScope::scopeAll)
        m_scope.m_nScope = choice;
    // The combo box needs its items before the base class's OnInitDialog, where the data exchange
    // lets DDX_Scope select one of them.
    FillScopeChoices(m_scope, this, IDC_POP_SCOPE);
    CMyDialog::OnInitDialog();
    if (GetDlgItem(IDC_POP_REFDATE_LABEL))
        SetDlgItemText(IDC_POP_REFDATE_LABEL, IsPopYearMode() ? "Reference year:" : "Reference date (e.g. today):");
    CString singular, plural;
    GetPopKindNames(m_kind, singular, plural);
    plural.MakeLower();
    if (GetDlgItem(IDC_POP_SCOPE_LABEL) && !m_strScopeLabel.IsEmpty())
        SetDlgItemText(IDC_POP_SCOPE_LABEL, m_strScopeLabel + ":");
    else if (GetDlgItem(IDC_POP_SCOPE_LABEL))
        SetDlgItemText(IDC_POP_SCOPE_LABEL,
                       "Select the " + (m_bBreedingPool ? CString("breeding pool") : plural + " to be included") + ":");
    // Matings or trial matings are named just when the dialog works on them and the population
    // holds some; the animals are counted in either case.
    if (m_pPop) {
        CString counts = FormatPopCountWithTagMatched(m_pPop->GetKindCount(popAnimal),
                                                      m_pPop->GetTaggedCount(popAnimal), "~animal~", "~animals~");
        if (m_kind == popMating && m_pPop->GetKindCount(popMating) > 0)
            counts += " and " + FormatPopCountWithTagMatched(m_pPop->GetKindCount(popMating),
                                                             m_pPop->GetTaggedCount(popMating), "mating", "matings");
        if (m_kind == popTrialMating && m_pPop->GetKindCount(popTrialMating) > 0)
            counts += " and " + FormatPopCountWithTagMatched(m_pPop->GetKindCount(popTrialMating),
                                                             m_pPop->GetTaggedCount(popTrialMating), "trial mating",
                                                             "trial matings");
        m_sectionsB.SetLine(5, counts + " in base population");
    }
    // Set once the controls are filled. The handlers return early before this, so messages sent
    // during the set-up cannot start a recomputation on half-filled controls.
    m_bInitialised = TRUE;
    UpdateSummaryText();
    RecomputeBasePopulation();
    // GetCaption reads the window text, so the record's name also reaches results titled with it:
    // a dialog "X" on record "Rex" gives "X - Rex" and then "X - Rex - Results".
    if (m_bRecordLevel && m_pReg) {
        CString caption;
        GetWindowText(caption);
        SetWindowText(caption + " - " + m_pReg->GetEntName(m_nEntry));
    }
    return TRUE;
}

void CPopAnalysisDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Scope(pDX, IDC_POP_SCOPE, m_scope);
    // Date and generations go to the screen only. They are changed through their own dialogs,
    // whose handlers write to m_inputs at once, so there is nothing to read back.
    if (!pDX->m_bSaveAndValidate) {
        if (GetDlgItem(IDC_POP_REFDATE))
            SetDlgItemText(IDC_POP_REFDATE, m_inputs.m_referenceDate.GetText());
        if (GetDlgItem(IDC_POP_ANCGENS))
            SetDlgItemText(IDC_POP_ANCGENS, GetPopGensText(m_inputs.m_ancestors));
        if (GetDlgItem(IDC_POP_DESCGENS))
            SetDlgItemText(IDC_POP_DESCGENS, GetPopGensText(m_inputs.m_descendants));
    }
    if (GetDlgItem(IDC_POP_VIEW))
        DDX_MyControl(pDX, IDC_POP_VIEW, m_viewButton);
    if (GetDlgItem(IDC_POP_INCLUDE_ANCESTORS))
        DDX_Check(pDX, IDC_POP_INCLUDE_ANCESTORS, m_inputs.m_nIncludeAncestors);
}

void CPopAnalysisDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The other inputs are already in m_inputs; the scope lives in m_scope until here. After
    // Cancel, RunPopAnalysisDialog does not take the inputs back, so edits made in the dialog are
    // dropped.
    m_inputs.m_nInputChoice = m_scope.m_nScope;
    EndDialog(IDOK);
}

CString CPopAnalysisDlg::GetSummaryText() const
{
    return JoinPopSummary(GetPopSectionsText(m_sectionsA), GetPopSectionsText(m_sectionsB));
}

void CPopAnalysisDlg::UpdateSummaryText()
{
    if (m_bInitialised && GetDlgItem(IDC_POP_SUMMARY))
        SetDlgItemText(IDC_POP_SUMMARY, GetSummaryText());
}

// Reads the combo box itself, because a change of selection arrives before any data exchange has
// updated m_scope. The scope is the item's data, not its position; without a box or a selection
// the present scope stays.
int CPopAnalysisDlg::GetChosenScope()
{
    if (auto* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_POP_SCOPE))) {
        const int i = pCombo->GetCurSel();
        if (i >= 0)
            return static_cast<int>(pCombo->GetItemData(i));
    }
    return m_scope.m_nScope;
}

void CPopAnalysisDlg::RecomputeBasePopulation()
{
    // Emptied first, so that without a population, or when nothing is found, the list stays empty
    // and the Display buttons end up disabled.
    m_base.clear();
    m_scope.m_nScope = GetChosenScope();
    if (m_pPop && m_bRecordLevel) {
        // The record alone, when the population holds it; no filter applies.
        const int n = m_pPop->Find(m_kind, m_nEntry);
        // A number above 0 is an entry of the population; otherwise the population does not hold
        // the record.
        if (n > 0)
            m_base.push_back(n);
    } else if (m_pPop) {
        const bool bYearMode = IsPopYearMode();
        const int nReference = m_inputs.m_referenceDate.GetReferencePoint();
        CRegDoc* pDoc = m_pReg ? m_pReg->GetDoc() : nullptr;
        CPopRecordFetchCounter counter(pDoc, 100);
        std::function<bool(int)> passes;
        CString description;
        // The three filters are declared outside the switch because passes keeps a reference to
        // the one it uses, and it is called later, by CollectPopBasePopulation. Declared inside a
        // case, the filter would be gone by then.
        CPopAnimalFilter animals;
        CPopMatingFilter matings;
        CPopTrialMatingFilter trialMatings;
        switch (m_kind) {
        case popAnimal:
            animals.Build(m_inputs.m_animalFilter, bYearMode);
            description = animals.Describe(m_pReg);
            passes = [&](int n) { return animals.Matches(counter, *m_pPop, n, nReference); };
            break;
        case popMating:
            matings.Build(m_inputs.m_matingFilter, bYearMode);
            description = matings.Describe(m_pReg);
            passes = [&](int n) { return matings.Matches(counter, *m_pPop, n, nReference); };
            break;
        default:
            trialMatings.Build(m_inputs.m_trialMatingFilter);
            description = trialMatings.Describe(m_pReg);
            passes = [&](int n) { return trialMatings.Matches(counter, *m_pPop, n, nReference); };
            break;
        }
        if (m_bIndividualsViewLists)
            m_sectionsA.SetLine(1, FormatPopFilterSentence(m_kind, description, m_bBreedingPool));
        CEntIterator scope = m_scope.MakeIterator();
        CollectPopBasePopulation(*m_pPop, m_kind, scope, passes, m_base);
        if (pDoc)
            pDoc->UpdateRegs();
    }
    if (!m_bRecordLevel && m_bShowSelectedCount)
        m_sectionsB.SetLine(1, FormatPopSelectedSentence(m_kind, static_cast<int>(m_base.size()), m_bBreedingPool));
    UpdateSummaryText();
    for (UINT id : {IDC_POP_DISPLAY, IDC_POP_DISPLAY_KINSHIP})
        if (CWnd* pButton = GetDlgItem(id))
            pButton->EnableWindow(!m_base.empty());
    // Called last, so the hook sees the final m_base, summary and button state.
    OnBasePopulationChanged();
}

CString CPopAnalysisDlg::GetCaption()
{
    CString caption;
    GetWindowText(caption);
    return caption;
}

void CPopAnalysisDlg::OnSelChangeScope()
{
    if (m_bInitialised)
        RecomputeBasePopulation();
}

// Opens the filter dialog for the kind of record in use. The breeding pool has its own wording:
// heading "Restrict the breeding pool as follows", title "Breeding Pool"; otherwise both use the
// kind's plural, in lower case in the heading.
void CPopAnalysisDlg::OnFilter()
{
    if (!m_bInitialised)
        return;
    CString singular, plural;
    GetPopKindNames(m_kind, singular, plural);
    CString name = plural;
    name.MakeLower();
    if (m_bBreedingPool)
        name = "breeding pool";
    const CString title = m_bBreedingPool ? CString("Breeding Pool") : plural;
    CString heading;
    heading.Format("Restrict the %s as follows", static_cast<LPCTSTR>(name));
    // Generic, because the three filter dialogs and their data are different types with the same
    // member names. The dialog edits a copy: OK copies it back and recomputes, anything else
    // leaves the inputs and m_base as they were.
    auto run = [&](auto& dlg, auto& data) {
        dlg.m_data = data;
        dlg.m_strName = name;
        dlg.m_strTitle = title;
        dlg.m_strHeading = heading;
        if (dlg.DoModal() != IDOK)
            return;
        data = dlg.m_data;
        RecomputeBasePopulation();
    };
    if (m_kind == popMating) {
        CPopAnalysisMatingInputFilterDataDlg dlg(this, m_pReg);
        run(dlg, m_inputs.m_matingFilter);
    } else if (m_kind == popTrialMating) {
        CPopAnalysisTrialMatingInputFilterDataDlg dlg(this, m_pReg);
        run(dlg, m_inputs.m_trialMatingFilter);
    } else {
        CPopAnalysisAnimalInputFilterDataDlg dlg(this, m_pReg);
        run(dlg, m_inputs.m_animalFilter);
    }
}

void CPopAnalysisDlg::ChangeGens(bool bAncestors)
{
    if (!m_bInitialised)
        return;
    CPopGens& gens = bAncestors ? m_inputs.m_ancestors : m_inputs.m_descendants;
    CPopGensDlg dlg(bAncestors ? IDD_POP_ANCESTOR_GENERATIONS : IDD_POP_DESCENDANT_GENERATIONS, this);
    dlg.m_value = gens;
    // Ancestors always count; descendants may be none.
    dlg.m_bAncestors = bAncestors;
    dlg.m_bNoneNotAllowed = bAncestors;
    if (dlg.DoModal() != IDOK)
        return;
    gens = dlg.m_value;
    // No recomputation follows: generations play no part in choosing the base population and are
    // read when a list or an analysis is run.
    SetDlgItemText(bAncestors ? IDC_POP_ANCGENS : IDC_POP_DESCGENS, GetPopGensText(gens));
}

namespace {
// The toolkit's date and text dialogs under the captions of the reference date.
template <typename Dlg> class CTitled : public Dlg {
public:
    template <typename... A> explicit CTitled(LPCTSTR title, A... args) : Dlg(args...), m_strTitle(title) {}
    BOOL OnInitDialog() override
    {
        // The title is set after the toolkit's own OnInitDialog, so a caption set there does not
        // win.
        const BOOL result = Dlg::OnInitDialog();
        this->SetWindowText(m_strTitle);
        return result;
    }

private:
    CString m_strTitle;
};
constexpr int MAX_REFERENCE_YEAR = 2999;
}  // namespace

void CPopAnalysisDlg::OnChangeReferenceDate()
{
    if (!m_bInitialised)
        return;
    const CDateYMD today = CDateYMD::Today();
    if (IsPopYearMode()) {
        CTitled<CGetTextDlg> dlg("Change Reference Year", IDD_GET_TEXT, this);
        dlg.SetPrompt("Enter year:");
        dlg.SetAllowedChars("0123456789");
        CString year;
        // A year that is not above 0 counts as unset, and today's year is offered instead.
        year.Format("%d", m_inputs.m_referenceDate.m_nYear > 0 ? m_inputs.m_referenceDate.m_nYear : today.m_year);
        dlg.SetInitialText(year);
        if (dlg.DoModal() != IDOK)
            return;
        const CString text = dlg.GetText().Trim();
        // More than four characters give 0, so atoi sees at most four digits. "2999" passes;
        // "3000", an empty text and "02024" are refused with the message.
        const int nYear = text.GetLength() <= 4 ? atoi(text) : 0;
        if (nYear < 1 || nYear > MAX_REFERENCE_YEAR) {
            WarningMsg(nullptr, 0, "Please enter a year between 1 and %d.", MAX_REFERENCE_YEAR);
            return;
        }
        // Year mode keeps a full date as well: 2024 is stored as 1 January 2024.
        m_inputs.m_referenceDate.Set(CDateYMD(nYear, 1, 1));
    } else {
        CTitled<CDateDlg> dlg("Change Reference Date", this);
        const CDateYMD current = m_inputs.m_referenceDate.GetDateOrToday(today);
        dlg.m_nYear = current.m_year;
        dlg.m_nMonth = current.m_month;
        dlg.m_nDay = current.m_day;
        if (dlg.DoModal() != IDOK || dlg.m_nYear <= 0)
            return;  // an empty date changes nothing
        // A date without month or day is filled up with 1: 2024, 0, 0 becomes 1 January 2024.
        m_inputs.m_referenceDate.Set(CDateYMD(dlg.m_nYear, std::max(dlg.m_nMonth, 1), std::max(dlg.m_nDay, 1)));
    }
    SetDlgItemText(IDC_POP_REFDATE, m_inputs.m_referenceDate.GetText());
    // The filters are matched against the reference point, so a new date can change the base
    // population.
    RecomputeBasePopulation();
}

// Adds two entries for the View menu: the chosen records, and the same list marked for its
// ancestors to be added. m_base is copied, so the entries show the state at the time of this call
// and do not follow a later recomputation.
void CPopAnalysisDlg::AddViewLists()
{
    if (m_bRecordLevel || !m_bIndividualsViewLists)
        return;
    CString singular, plural;
    GetPopKindNames(m_kind, singular, plural);
    const CString name = m_bBreedingPool ? CString("Breeding Pool") : plural;
    CPopInputSection chosen;
    chosen.m_nFlags = CPopInputSection::ShowCount | CPopInputSection::ListOption;
    chosen.m_list = m_base;
    chosen.m_strName = name;
    m_viewLists.push_back(chosen);
    chosen.m_nFlags = CPopInputSection::AddAncestors | CPopInputSection::AboveStart | CPopInputSection::ListOption;
    m_viewLists.push_back(std::move(chosen));
}

void CPopAnalysisDlg::OnView()
{
    if (!m_bInitialised || !m_pPop)
        return;
    const std::vector<CPopInputSection>& lists = GetViewLists();
    if (lists.empty())
        return;
    CMenu menu;
    menu.CreatePopupMenu();
    // The menu id is ID_POP_VIEW_FIRST plus the index, which is how the choice is turned back into
    // a section below. The cap limits how many ids are used from there.
    for (size_t i = 0; i < lists.size() && i < size_t(POP_MAX_INPUT_SECTIONS); ++i) {
        const UINT nID = ID_POP_VIEW_FIRST + static_cast<UINT>(i);
        menu.AppendMenu(MF_STRING | (IsPopViewItemEnabled(nID, lists) ? 0u : UINT(MF_GRAYED)), nID,
                        GetPopViewMenuText(lists[i]));
    }
    CRect rc;
    GetDlgItem(IDC_POP_VIEW)->GetWindowRect(&rc);
    // TPM_RETURNCMD makes the menu return the chosen id, or 0 when it is dismissed. The check has
    // to come before the id is used as an index.
    const UINT nChosen =
        static_cast<UINT>(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, rc.left, rc.bottom, this));
    if (!IsPopViewItemEnabled(nChosen, lists))
        return;
    const CPopInputSection& section = lists[nChosen - ID_POP_VIEW_FIRST];
    std::vector<int> list;
    CString caption, text;
    {
        // The inner block ends the progress window before a warning or the list window opens.
        CPopResponsivenessHandlerWithProgressWnd progress(m_pPop, this, "Please wait...", TRUE);
        text = CollectPopViewIndividuals(progress, *m_pPop, section, m_inputs.m_ancestors, list, caption);
    }
    if (WarnPopRunFailed(text))
        return;
    const int nOptions = (section.m_nFlags & CPopInputSection::ListOption) ? 1 : 0;
    if (PopIndividualsListWindow())
        PopIndividualsListWindow()(this, caption, *m_pPop, list, nOptions);
}

void CPopAnalysisDlg::OnPreferences()
{
    CReg* pAnimals = m_pReg && m_pReg->GetDoc() ? m_pReg->GetDoc()->GetReg(1) : nullptr;
    if (PopPreferencesSheet())
        PopPreferencesSheet()(this, pAnimals);
}

void CPopAnalysisDlg::OnDisplay()
{
    StartDisplay(0);
}

void CPopAnalysisDlg::OnDisplayKinship()
{
    StartDisplay(1);
}

void CPopAnalysisDlg::StartDisplay(int nChoice)
{
    // 0 comes from Display and 1 from Display Kinship; CPopRelationshipMatrixDlg reads it to
    // choose its matrix.
    m_nDisplayChoice = nChoice;
    // The exchange brings the last state of the controls, such as the ancestors check box, into
    // m_inputs before the run.
    if (m_base.empty() || !UpdateData(TRUE))
        return;
    RefreshAnalysisParameters();
    RunAnalysis();
}

void CPopAnalysisDlg::RefreshAnalysisParameters()
{
    // Loaded at each run, so changed preferences count from the next Display on.
    CPopPreferences prefs;
    prefs.Load();
    // The preference counts thousands: 10 means 10000 drops.
    m_geneDrop.m_nDrops = prefs.m_nGenedropRounds * 1000;
    m_geneDrop.m_nThreshold = prefs.m_nGenedropThresholdGU;
    // At least 2 generations, then no more than the ancestor generations when those are a set
    // number: a preference of 6 with 4 generations gives 4, a preference of 1 with 4 gives 2.
    m_nMaxPCIGens = std::max(2, prefs.m_nPCIMaxGens);
    if (m_inputs.m_ancestors.m_nKind == CPopGens::kindSpecific)
        m_nMaxPCIGens = std::min(m_nMaxPCIGens, m_inputs.m_ancestors.m_n);
}

// ---- The individuals analyses -------------------------------------------------------------

namespace {

// The run shared by the individuals analyses: computed under a progress window with Cancel
// (compute(handler, peak) gives the run's text), then handed with its summary and notes to the
// result window.
template <typename Compute>
void RunReportDialog(CPopAnalysisDlg& dlg, CPop* pPop, CPopReport& report, const CString& caption, Compute compute)
{
    long long nPeak = 0;
    CString text;
    {
        CPopResponsivenessHandlerWithProgressWnd progress(pPop, &dlg, "Please wait...", TRUE);
        // compute answers in two ways: the returned text, and nPeak, which it fills by reference
        // for the notes.
        text = compute(progress, nPeak);
    }
    // The returned text comes first. Some computations return an empty one whatever happens and
    // leave their failure in the report, so a run has succeeded just when both are empty.
    if (text.IsEmpty())
        text = report.GetErrorText();
    if (WarnPopRunFailed(text))
        return;
    const CString summary = FormatPopResultSummary(report);
    const CString notes = FormatPopResultNotes(report.m_notes, nPeak);
    // The report is a local of the calling RunAnalysis, so the window must have finished with it
    // when this call returns.
    if (PopResultWindow())
        PopResultWindow()(&dlg, caption + " - Results", *pPop, report, summary, notes);
}

// The common path of four analyses. Report is a template parameter so that RunPopFounderReport
// receives the concrete type, not the base CPopReport.
template <typename Report>
void RunFounderReportDialog(CPopAnalysisDlg& dlg, CPop* pPop, Report& report, const std::vector<int>& base,
                            const CPopGens& ancestors, const CPopGeneDropParams& params, const CString& caption)
{
    RunReportDialog(dlg, pPop, report, caption, [&](CPopResponsivenessHandler& handler, long long& nPeak) {
        return RunPopFounderReport(report, handler, *pPop, base, ancestors, params, nPeak);
    });
}

CWnd* MainWindow()
{
    return AfxGetMainWnd();
}

// The template of an analysis by the register the dialog works on.
UINT ByRegister(CReg* pReg, UINT nAnimals, UINT nMatings, UINT nTrialMatings)
{
    // Works from the argument, as it is called while the base class is still to be constructed. A
    // missing register counts as register 1, the same as in that constructor, so template and
    // m_kind agree.
    switch (GetPopKindOfReg(pReg ? pReg->GetRegNo() : 1)) {
    case popMating:
        return nMatings;
    case popTrialMating:
        return nTrialMatings;
    default:
        return nAnimals;
    }
}

}  // namespace

CPopEffectiveAncestorsDlg::CPopEffectiveAncestorsDlg(CWnd* pParent, CReg* pReg, CRegIndex* pIndex, int nSelected,
                                                     int nInputChoice)
    : CPopAnalysisDlg(ByRegister(pReg, IDD_POP_EFFECTIVE_ANCESTORS, IDD_POP_EFFECTIVE_ANCESTORS_MATINGS,
                                 IDD_POP_EFFECTIVE_ANCESTORS_TRIAL_MATINGS),
                      pParent, pReg, pIndex, nSelected, nInputChoice)
{}

void CPopEffectiveAncestorsDlg::RunAnalysis()
{
    CPopReport_EffectiveAncestors report;
    RunFounderReportDialog(*this, m_pPop, report, m_base, m_inputs.m_ancestors, m_geneDrop, GetCaption());
}

CPopFounderMetricsDlg::CPopFounderMetricsDlg(CWnd* pParent, CReg* pReg, CRegIndex* pIndex, int nSelected,
                                             int nInputChoice)
    : CPopAnalysisDlg(ByRegister(pReg, IDD_POP_FOUNDER_METRICS, IDD_POP_FOUNDER_METRICS_MATINGS,
                                 IDD_POP_FOUNDER_METRICS_TRIAL_MATINGS),
                      pParent, pReg, pIndex, nSelected, nInputChoice)
{
    // The base constructor sets the flag for animals; clearing it makes the scope label ask for
    // the records to be included instead of the breeding pool.
    m_bBreedingPool = FALSE;
}

CPopFounderMetricsDlg::CPopFounderMetricsDlg(CWnd* pParent, CReg* pReg, int nEntry)
    : CPopAnalysisDlg(ByRegister(pReg, IDD_POP_FOUNDER_METRICS_RECORD, IDD_POP_FOUNDER_METRICS_MATING,
                                 IDD_POP_FOUNDER_METRICS_TRIAL_MATING),
                      pParent, pReg, nEntry)
{}

void CPopFounderMetricsDlg::RunAnalysis()
{
    CPopReport_FounderMetrics report;
    RunFounderReportDialog(*this, m_pPop, report, m_base, m_inputs.m_ancestors, m_geneDrop, GetCaption());
}

CPopFounderContributionsMatrixDlg::CPopFounderContributionsMatrixDlg(CWnd* pParent, CReg* pReg, CRegIndex* pIndex,
                                                                     int nSelected, int nInputChoice)
    : CPopAnalysisDlg(ByRegister(pReg, IDD_POP_FOUNDER_CONTRIBUTIONS, IDD_POP_FOUNDER_CONTRIBUTIONS_MATINGS,
                                 IDD_POP_FOUNDER_CONTRIBUTIONS_TRIAL_MATINGS),
                      pParent, pReg, pIndex, nSelected, nInputChoice)
{}

void CPopFounderContributionsMatrixDlg::RunAnalysis()
{
    CPopReport_FounderContributionsMatrix report;
    RunFounderReportDialog(*this, m_pPop, report, m_base, m_inputs.m_ancestors, m_geneDrop, GetCaption());
}

CPopFounderGenomeUniquenessesMatrixDlg::CPopFounderGenomeUniquenessesMatrixDlg(CWnd* pParent, CReg* pReg,
                                                                               CRegIndex* pIndex, int nSelected,
                                                                               int nInputChoice)
    : CPopAnalysisDlg(ByRegister(pReg, IDD_POP_FOUNDER_GENOME_UNIQUENESSES, IDD_POP_FOUNDER_GENOME_UNIQUENESSES_MATINGS,
                                 IDD_POP_FOUNDER_GENOME_UNIQUENESSES_TRIAL_MATINGS),
                      pParent, pReg, pIndex, nSelected, nInputChoice)
{}

void CPopFounderGenomeUniquenessesMatrixDlg::RunAnalysis()
{
    CPopReport_FounderGenomeUniquenessesMatrix report;
    RunFounderReportDialog(*this, m_pPop, report, m_base, m_inputs.m_ancestors, m_geneDrop, GetCaption());
}

CPopGeneDiversityMetricsDlg::CPopGeneDiversityMetricsDlg(CWnd* pParent, CReg* pReg, CRegIndex* pIndex, int nSelected,
                                                         int nInputChoice)
    : CPopAnalysisDlg(ByRegister(pReg, IDD_POP_GENE_DIVERSITY_METRICS, IDD_POP_GENE_DIVERSITY_METRICS_MATINGS,
                                 IDD_POP_GENE_DIVERSITY_METRICS_TRIAL_MATINGS),
                      pParent, pReg, pIndex, nSelected, nInputChoice)
{}

void CPopGeneDiversityMetricsDlg::RunAnalysis()
{
    CPopReport_GeneDiversityMetrics report;
    CPopPreferences prefs;
    prefs.Load();
    // The weights' own message is not shown here: a text that does not read keeps the defaults.
    CPopReproductiveValueWeights weights;
    ResetReproductiveValueWeights(weights);
    ParseReproductiveValueWeights(weights, prefs.m_strReproductiveWeightDefaults, IsPopYearMode());
    const int nReference = m_inputs.m_referenceDate.GetReferencePoint();
    int K = m_nMaxPCIGens;
    RunReportDialog(*this, m_pPop, report, GetCaption(), [&](CPopResponsivenessHandler& handler, long long& nPeak) {
        // RunPopGroupsReport supplies the reference groups to the inner lambda, which fills the
        // report from them. Failures come back as the returned text or in the report, and
        // RunReportDialog looks at both.
        return RunPopGroupsReport(handler, *m_pPop, m_base, m_inputs.m_ancestors, nPeak,
                                  [&](const CPopReferenceGroups& groups) {
                                      report.Generate(handler, *m_pPop, groups, m_geneDrop, K, weights, nReference);
                                  });
    });
}

CPopKeyMetricsDlg::CPopKeyMetricsDlg(CWnd* pParent, CReg* pReg, CRegIndex* pIndex, int nSelected, int nInputChoice)
    : CPopAnalysisDlg(IDD_POP_KEY_METRICS, pParent, pReg, pIndex, nSelected, nInputChoice)
{
    m_bBreedingPool = FALSE;
}

void CPopKeyMetricsDlg::RunAnalysis()
{
    CPopReport_KeyMetrics report;
    RunReportDialog(*this, m_pPop, report, GetCaption(), [&](CPopResponsivenessHandler& handler, long long& nPeak) {
        // The tracker has to exist before the work starts and be read before the lambda ends, as
        // it counts just what is allocated or released while it is on the chain.
        CPopTrackerScope tracker;
        CPopIndividualsRequest request;
        request.m_pChosen = m_base.data();
        request.m_nChosen = static_cast<int>(m_base.size());
        request.m_ancestors = m_inputs.m_ancestors;
        request.m_geneDrop = m_geneDrop;
        ComputeKeyMetrics(report, handler, *m_pPop, request, m_nMaxPCIGens);
        nPeak = tracker.GetPeak();
        // No text of its own: RunReportDialog finds an error in the report.
        return CString();
    });
}

CPopRelationshipMatrixDlg::CPopRelationshipMatrixDlg(CWnd* pParent, CReg* pReg, CRegIndex* pIndex, int nSelected,
                                                     int nInputChoice)
    : CPopAnalysisDlg(ByRegister(pReg, IDD_POP_RELATIONSHIP_MATRIX, IDD_POP_RELATIONSHIP_MATRIX_MATINGS,
                                 IDD_POP_RELATIONSHIP_MATRIX_TRIAL_MATINGS),
                      pParent, pReg, pIndex, nSelected, nInputChoice)
{
    m_bBreedingPool = FALSE;
}

CPopRelationshipMatrixDlg::CPopRelationshipMatrixDlg(CWnd* pParent, CReg* pReg, int nEntry)
    : CPopAnalysisDlg(ByRegister(pReg, IDD_POP_RELATIONSHIP_MATRIX_RECORD, IDD_POP_RELATIONSHIP_MATRIX_MATING,
                                 IDD_POP_RELATIONSHIP_MATRIX_TRIAL_MATING),
                      pParent, pReg, nEntry)
{}

void CPopRelationshipMatrixDlg::RunAnalysis()
{
    CPopReport_RelationshipMatrix report;
    report.m_bKinship = m_nDisplayChoice == 1;
    // The caption names the matrix, not the dialog, since both buttons start from the same window.
    const CString caption = m_nDisplayChoice == 1 ? "Kinship Matrix" : "Relationship Matrix";
    RunReportDialog(*this, m_pPop, report, caption, [&](CPopResponsivenessHandler& handler, long long& nPeak) {
        CPopRelationshipRequest request;
        request.m_pChosen = m_base.data();
        request.m_nChosen = static_cast<int>(m_base.size());
        request.m_pAncestors = &m_inputs.m_ancestors;
        request.m_pDescendants = &m_inputs.m_descendants;
        // Without the ancestors the matrix is limited to the base population itself.
        const bool bLimited = !m_inputs.m_nIncludeAncestors;
        CPopTrackerScope tracker;
        // A null list with count 0 stands for no limit. With 3 records chosen and the ancestors
        // box clear, the call gets those 3 records and the count 3.
        ComputeRelationshipMatrixReport(report, handler, *m_pPop, request, bLimited ? m_base.data() : nullptr,
                                        bLimited ? static_cast<int>(m_base.size()) : 0);
        nPeak = tracker.GetPeak();
        return CString();
    });
}

namespace {
// Makes the dialog for a command id. Ids without a case go to MakePopPairingsDialog, so a new
// individuals analysis needs a case here besides its row in the command table. Without a register
// the result is null, which RunPopAnalysisDialog answers with FALSE after getting the population.
std::unique_ptr<CPopAnalysisDlgHost> MakePopAnalysisDialog(UINT nCommand, CRegView& view, CRegIndex* pIndex,
                                                           int nInputChoice)
{
    CReg* pReg = view.GetReg();
    if (!pReg)
        return nullptr;
    switch (nCommand) {
    case ID_POP_EFFECTIVE_ANCESTORS:
        return std::make_unique<CPopEffectiveAncestorsDlg>(MainWindow(), pReg, pIndex, view.GetSelectedEnt(),
                                                           nInputChoice);
    case ID_POP_FOUNDER_METRICS:
        return std::make_unique<CPopFounderMetricsDlg>(MainWindow(), pReg, pIndex, view.GetSelectedEnt(), nInputChoice);
    case ID_POP_FOUNDER_CONTRIBUTIONS:
        return std::make_unique<CPopFounderContributionsMatrixDlg>(MainWindow(), pReg, pIndex, view.GetSelectedEnt(),
                                                                   nInputChoice);
    case ID_POP_FOUNDER_GENOME_UNIQUENESSES:
        return std::make_unique<CPopFounderGenomeUniquenessesMatrixDlg>(MainWindow(), pReg, pIndex,
                                                                        view.GetSelectedEnt(), nInputChoice);
    case ID_POP_GENE_DIVERSITY_METRICS:
        return std::make_unique<CPopGeneDiversityMetricsDlg>(MainWindow(), pReg, pIndex, view.GetSelectedEnt(),
                                                             nInputChoice);
    case ID_POP_RELATIONSHIP_MATRIX:
        return std::make_unique<CPopRelationshipMatrixDlg>(MainWindow(), pReg, pIndex, view.GetSelectedEnt(),
                                                           nInputChoice);
    case ID_POP_KEY_METRICS:
        return std::make_unique<CPopKeyMetricsDlg>(MainWindow(), pReg, pIndex, view.GetSelectedEnt(), nInputChoice);
    default:
        return MakePopPairingsDialog(nCommand, MainWindow(), pReg, pIndex, view.GetSelectedEnt(), nInputChoice);
    }
}
}  // namespace

// Has to run before the first analysis command: with no maker a command ends after getting the
// population, and no dialog opens.
void InstallPopulationAnalysisDialogs()
{
    PopAnalysisDialogs() = &MakePopAnalysisDialog;
    PopResultWindow() = &ShowPopAnalysisResult;
}
