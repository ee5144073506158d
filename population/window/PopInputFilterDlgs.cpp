/*
 * Edits the filters that narrow the animals, matings and trial matings of a population analysis.
 * Flags and age limits travel between the controls and m_data through each dialog's
 * DoDataExchange, with DDX_PopAge turning a count and a unit into text and back. Conditions take
 * another path: OnConditions opens the match conditions dialog and writes its result straight into
 * the string GetConditions returns. The control ids each constructor hands to CPopFilterDlg let
 * the shared code refresh the summary and grey what an unchecked box makes irrelevant.
 */
#include "population/window/PopInputFilterDlgs.h"

#include "platform/window/Controls.h"

#include "resources/population/ids/PopPairingsDialogs.h"
#include "resources/population/ids/PopulationDialogs.h"

#include "database/EntMatchData.h"
#include "registers/window/EntCriteriaEditors.h"

#include "ui/MyDDX.h"
#include "ui/controls/ControlDDX.h"

#include "population/PopFilters.h"
#include "population/PopReferenceDate.h"

namespace {
// The units in the order of their numbers: 0 years, 1 months, 2 weeks, 3 days.
const LPCTSTR UNITS[] = {"Years", "Months", "Weeks", "Days"};
}  // namespace

// Exchanges one age limit between its stored text and a count edit with a unit list. Call it after
// the DDX_CheckBit of the same box: flags comes by value, and on saving the bit must already show
// whether the limit is in use. With the bit clear it returns without touching text, so unchecking
// a box keeps the earlier limit.
void DDX_PopAge(CDataExchange* pDX, int nCountID, int nUnitID, int flags, int bit, CString& text, LPCTSTR message)
{
    const bool bYearMode = IsPopYearMode();
    CPopAgeLimit age;
    // On saving, the old text only supplies a unit in case the list has no selection; its count is
    // replaced by the edit's.
    if (!pDX->m_bSaveAndValidate)
        age.Parse(text, bYearMode);
    else
        age.Parse(text, false);
    if (bYearMode && !pDX->m_bSaveAndValidate)
        age.m_nUnit = 0;
    // The unit list is a plain drop-down list of the dialog: filled on first use, its position
    // the unit.
    if (auto* pUnit = static_cast<CComboBox*>(CWnd::FromHandle(pDX->PrepareCtrl(nUnitID)))) {
        if (!pDX->m_bSaveAndValidate) {
            // A second load must not add the units again. The list must not sort either:
            // alphabetical order would put Days at position 0, which is read as years.
            if (pUnit->GetCount() == 0)
                for (LPCTSTR unit : UNITS)
                    pUnit->AddString(unit);
            pUnit->SetCurSel(age.m_nUnit >= 0 && age.m_nUnit <= 3 ? age.m_nUnit : 1);
        } else if (pUnit->GetCurSel() >= 0) {
            age.m_nUnit = pUnit->GetCurSel();
        }
    }
    DDX_Text(pDX, nCountID, age.m_nAmount);
    if (!pDX->m_bSaveAndValidate)
        return;
    // In year mode the count is in years whatever the list holds: 3 with Weeks selected is stored
    // as "3y", not "3w".
    if (bYearMode)
        age.m_nUnit = 0;
    if (!(flags & bit))
        return;
    // Fail throws, so a count of 0 or less does not reach the line that builds the text;
    // PrepareEditCtrl names the edit that gets the focus back.
    if (age.m_nAmount <= 0) {
        AfxMessageBox(message);
        pDX->PrepareEditCtrl(nCountID);
        pDX->Fail();
    }
    // The stored form the filters read back: the count and the unit's letter ("10y", "6m").
    text.Format("%d%c", age.m_nAmount, "ymwd"[age.m_nUnit >= 0 && age.m_nUnit <= 3 ? age.m_nUnit : 1]);
}

// Text that cannot be read and text that holds no condition both give the words passed as none.
CString DescribePopFilterConditions(CReg* pReg, const CString& conditions, LPCTSTR none)
{
    CEntMatchData search;
    if (search.FromText(conditions) && search.GetConditionCount() > 0)
        return DescribePopSearch(pReg, search);
    return none;
}

namespace {
// The toolkit's match conditions dialog under the caption its caller gives.
class CPopConditionsDlg : public CEntMatchDlg {
public:
    CPopConditionsDlg(CReg* pReg, CEntMatchData& search, CWnd* pParent, const CString& caption)
        : CEntMatchDlg(pReg, search, pParent), m_strCaption(caption)
    {}
    BOOL OnInitDialog() override
    {
        // The base runs first so that a caption it sets is replaced by this one; an empty caption
        // leaves the base's in place.
        const BOOL result = CEntMatchDlg::OnInitDialog();
        if (!m_strCaption.IsEmpty())
            SetWindowText(m_strCaption);
        return result;
    }

private:
    CString m_strCaption;
};
}  // namespace

// TRUE means the dialog was closed with OK, not that conditions exist: an OK with none left
// empties the string and still returns TRUE, so callers test the string as well. Cancel returns
// FALSE and leaves conditions as they were, because the dialog works on search, a separate object
// built from the text.
BOOL EditPopFilterConditions(CWnd* pParent, CReg* pReg, const CString& caption, CString& conditions)
{
    CEntMatchData search;
    search.FromText(conditions);
    CPopConditionsDlg dlg(pReg, search, pParent, caption);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    conditions = search.GetConditionCount() > 0 ? search.ToText() : CString();
    return TRUE;
}

// Greys the controls that hang on the age and conditions boxes; the boxes themselves are not
// touched. With bUsed FALSE they are greyed whatever the boxes say. An id of 0 is skipped, which
// lets a filter without age limits pass empty ids for them.
void EnablePopFilterControls(CWnd& dlg, const CPopFilterControls& ids, BOOL bUsed)
{
    const bool bYearMode = IsPopYearMode();
    auto enable = [&](UINT nID, BOOL bEnable) {
        if (nID)
            dlg.GetDlgItem(nID)->EnableWindow(bUsed && bEnable);
    };
    auto checked = [&](UINT nID) { return nID && dlg.IsDlgButtonChecked(nID); };
    for (const CPopFilterControls::CAge& age : {ids.m_min, ids.m_max}) {
        const BOOL bAge = checked(age.m_box);
        enable(age.m_count, bAge);
        enable(age.m_unit, bAge && !bYearMode);
    }
    const BOOL bConditions = checked(ids.m_conditions);
    enable(ids.m_conditionsEdit, bConditions);
    enable(ids.m_conditionsText, bConditions);
}

// ---- The filter dialogs' conditions -------------------------------------------------------

CPopFilterDlg::CPopFilterDlg(UINT nIDTemplate, CWnd* pParent, CReg* pReg, const CPopFilterControls& ids, LPCTSTR none)
    : CMyDialog(nIDTemplate, pParent), m_pReg(pReg), m_ids(ids), m_pszNoConditions(none)
{}

// The base call loads the check boxes that UpdateEnabling reads, and m_bInitialised has to be set
// before UpdateEnabling, which otherwise returns at once.
BOOL CPopFilterDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    InitControls();
    m_bInitialised = TRUE;
    UpdateConditionsSummary();
    UpdateEnabling();
    return TRUE;
}

void CPopFilterDlg::UpdateEnabling()
{
    if (m_bInitialised)
        EnablePopFilterControls(*this, m_ids);
}

void CPopFilterDlg::UpdateConditionsSummary()
{
    SetDlgItemText(m_ids.m_conditionsText, DescribePopFilterConditions(m_pReg, GetConditions(), m_pszNoConditions));
}

// Unchecking keeps the conditions text, so checking the box again brings the earlier conditions
// back without opening the dialog.
void CPopFilterDlg::OnConditionsCheck()
{
    if (!m_bInitialised)
        return;
    // Checked with nothing to match yet: the conditions are asked for at once.
    if (IsDlgButtonChecked(m_ids.m_conditions) && GetConditions().IsEmpty()) {
        OnConditions();
        // Closed without a condition, however it was closed: nothing to match.
        if (GetConditions().IsEmpty())
            CheckDlgButton(m_ids.m_conditions, BST_UNCHECKED);
    }
    // Needed even after OnConditions, which on Cancel returns before its own update;
    // CheckDlgButton sends no click that would bring one about.
    UpdateEnabling();
}

void CPopFilterDlg::OnConditions()
{
    if (!EditPopFilterConditions(this, m_pReg, GetConditionsCaption(), GetConditions()))
        return;
    // OK with the last condition removed also unchecks the box, and UpdateEnabling then greys the
    // edit button.
    if (GetConditions().IsEmpty())
        CheckDlgButton(m_ids.m_conditions, BST_UNCHECKED);
    UpdateConditionsSummary();
    UpdateEnabling();
}

CPopInputFilterDlg::CPopInputFilterDlg(UINT nIDTemplate, CWnd* pParent, CReg* pReg, UINT nHeadingID,
                                       const CPopFilterControls& ids, LPCTSTR noConditions, LPCTSTR conditionsPrompt)
    : CPopFilterDlg(nIDTemplate, pParent, pReg, ids, noConditions), m_nHeadingID(nHeadingID),
      m_pszConditionsPrompt(conditionsPrompt)
{}

// Reads m_strHeading and m_strTitle, so both have to be set before the dialog is shown: a title of
// "animals" gives the caption "Filter animals".
void CPopInputFilterDlg::InitControls()
{
    SetDlgItemText(m_nHeadingID, m_strHeading + ":");
    SetWindowText("Filter " + m_strTitle);
}

// ---- Animals ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPopAnalysisAnimalInputFilterDataDlg, CPopInputFilterDlg)
    ON_BN_CLICKED(IDC_POP_FILTER_ACTIVE, &CPopAnalysisAnimalInputFilterDataDlg::OnCheck)
    ON_BN_CLICKED(IDC_POP_FILTER_MIN_AGE, &CPopAnalysisAnimalInputFilterDataDlg::OnCheck)
    ON_BN_CLICKED(IDC_POP_FILTER_MAX_AGE, &CPopAnalysisAnimalInputFilterDataDlg::OnCheck)
    ON_BN_CLICKED(IDC_POP_FILTER_NOT_DEAD, &CPopAnalysisAnimalInputFilterDataDlg::OnCheck)
    ON_BN_CLICKED(IDC_POP_FILTER_NOT_NEUTERED, &CPopAnalysisAnimalInputFilterDataDlg::OnCheck)
    ON_BN_CLICKED(IDC_POP_FILTER_CONDITIONS, &CPopAnalysisAnimalInputFilterDataDlg::OnConditionsCheck)
    ON_BN_CLICKED(IDC_POP_FILTER_CONDITIONS_EDIT, &CPopAnalysisAnimalInputFilterDataDlg::OnConditions)
END_MESSAGE_MAP()

CPopAnalysisAnimalInputFilterDataDlg::CPopAnalysisAnimalInputFilterDataDlg(CWnd* pParent, CReg* pReg)
    : CPopInputFilterDlg(
          IDD_POP_ANIMAL_INPUT_FILTER, pParent, pReg, IDC_POP_FILTER_HEADING,
          CPopFilterControls{IDC_POP_FILTER_CONDITIONS,
                             IDC_POP_FILTER_CONDITIONS_EDIT,
                             IDC_POP_FILTER_CONDITIONS_TEXT,
                             {IDC_POP_FILTER_MIN_AGE, IDC_POP_FILTER_MIN_COUNT, IDC_POP_FILTER_MIN_UNIT},
                             {IDC_POP_FILTER_MAX_AGE, IDC_POP_FILTER_MAX_COUNT, IDC_POP_FILTER_MAX_UNIT}},
          "(no additional conditions set)", "Specify additional conditions to filter the ")
{}

// The age boxes go before DDX_PopAge so that it sees their new bits. Outside year mode, checking
// "no younger than" with 6 and Months saves AnimalMinAge in the flags and "6m" in m_strMin.
void CPopAnalysisAnimalInputFilterDataDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_CheckBit(pDX, IDC_POP_FILTER_ACTIVE, m_data.m_nFlags, CPopFilterSpec::AnimalActive);
    DDX_CheckBit(pDX, IDC_POP_FILTER_MIN_AGE, m_data.m_nFlags, CPopFilterSpec::AnimalMinAge);
    DDX_CheckBit(pDX, IDC_POP_FILTER_MAX_AGE, m_data.m_nFlags, CPopFilterSpec::AnimalMaxAge);
    DDX_PopAge(pDX, IDC_POP_FILTER_MIN_COUNT, IDC_POP_FILTER_MIN_UNIT, m_data.m_nFlags, CPopFilterSpec::AnimalMinAge,
               m_data.m_strMin, "You need to enter a valid duration when selecting 'no younger than'.");
    DDX_PopAge(pDX, IDC_POP_FILTER_MAX_COUNT, IDC_POP_FILTER_MAX_UNIT, m_data.m_nFlags, CPopFilterSpec::AnimalMaxAge,
               m_data.m_strMax, "You need to enter a valid duration when selecting 'no older than'.");
    DDX_CheckBit(pDX, IDC_POP_FILTER_NOT_DEAD, m_data.m_nFlags, CPopFilterSpec::AnimalNotDead);
    DDX_CheckBit(pDX, IDC_POP_FILTER_NOT_NEUTERED, m_data.m_nFlags, CPopFilterSpec::AnimalNotNeutered);
    DDX_CheckBit(pDX, IDC_POP_FILTER_CONDITIONS, m_data.m_nFlags, CPopFilterSpec::AnimalConditions);
}

// ---- Matings ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPopAnalysisMatingInputFilterDataDlg, CPopInputFilterDlg)
    ON_BN_CLICKED(IDC_POP_MFILTER_MIN_AGE, &CPopAnalysisMatingInputFilterDataDlg::OnCheck)
    ON_BN_CLICKED(IDC_POP_MFILTER_MAX_AGE, &CPopAnalysisMatingInputFilterDataDlg::OnCheck)
    ON_BN_CLICKED(IDC_POP_MFILTER_CONDITIONS, &CPopAnalysisMatingInputFilterDataDlg::OnConditionsCheck)
    ON_BN_CLICKED(IDC_POP_MFILTER_CONDITIONS_EDIT, &CPopAnalysisMatingInputFilterDataDlg::OnConditions)
END_MESSAGE_MAP()

CPopAnalysisMatingInputFilterDataDlg::CPopAnalysisMatingInputFilterDataDlg(CWnd* pParent, CReg* pReg)
    : CPopInputFilterDlg(
          IDD_POP_MATING_INPUT_FILTER, pParent, pReg, IDC_POP_MFILTER_HEADING,
          CPopFilterControls{IDC_POP_MFILTER_CONDITIONS,
                             IDC_POP_MFILTER_CONDITIONS_EDIT,
                             IDC_POP_MFILTER_CONDITIONS_TEXT,
                             {IDC_POP_MFILTER_MIN_AGE, IDC_POP_MFILTER_MIN_COUNT, IDC_POP_MFILTER_MIN_UNIT},
                             {IDC_POP_MFILTER_MAX_AGE, IDC_POP_MFILTER_MAX_COUNT, IDC_POP_MFILTER_MAX_UNIT}},
          "(no additional conditions set)", "Specify additional conditions to filter the ")
{}

// The limits bound the age of the offspring, under the Period flags. An unchecked limit leaves its
// string as it was, so the flag, not the string, tells whether it applies.
void CPopAnalysisMatingInputFilterDataDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_CheckBit(pDX, IDC_POP_MFILTER_MIN_AGE, m_data.m_nFlags, CPopFilterSpec::MatingMinPeriod);
    DDX_CheckBit(pDX, IDC_POP_MFILTER_MAX_AGE, m_data.m_nFlags, CPopFilterSpec::MatingMaxPeriod);
    DDX_PopAge(pDX, IDC_POP_MFILTER_MIN_COUNT, IDC_POP_MFILTER_MIN_UNIT, m_data.m_nFlags,
               CPopFilterSpec::MatingMinPeriod, m_data.m_strMin,
               "You need to enter a valid duration when selecting the minimum age of offspring.");
    DDX_PopAge(pDX, IDC_POP_MFILTER_MAX_COUNT, IDC_POP_MFILTER_MAX_UNIT, m_data.m_nFlags,
               CPopFilterSpec::MatingMaxPeriod, m_data.m_strMax,
               "You need to enter a valid duration when selecting the maximum age of offspring.");
    DDX_CheckBit(pDX, IDC_POP_MFILTER_CONDITIONS, m_data.m_nFlags, CPopFilterSpec::MatingConditions);
}

// ---- Trial matings ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPopAnalysisTrialMatingInputFilterDataDlg, CPopInputFilterDlg)
    ON_BN_CLICKED(IDC_POP_TFILTER_CONDITIONS, &CPopAnalysisTrialMatingInputFilterDataDlg::OnConditionsCheck)
    ON_BN_CLICKED(IDC_POP_TFILTER_CONDITIONS_EDIT, &CPopAnalysisTrialMatingInputFilterDataDlg::OnConditions)
END_MESSAGE_MAP()

CPopAnalysisTrialMatingInputFilterDataDlg::CPopAnalysisTrialMatingInputFilterDataDlg(CWnd* pParent, CReg* pReg)
    : CPopInputFilterDlg(
          IDD_POP_TRIAL_MATING_INPUT_FILTER, pParent, pReg, IDC_POP_TFILTER_HEADING,
          CPopFilterControls{
              IDC_POP_TFILTER_CONDITIONS, IDC_POP_TFILTER_CONDITIONS_EDIT, IDC_POP_TFILTER_CONDITIONS_TEXT, {}, {}},
          "(no conditions set)", "Specify conditions to filter the ")
{}

// There are no age limits here: the constructor passes empty age ids, and the conditions flag is
// the one value exchanged.
void CPopAnalysisTrialMatingInputFilterDataDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_CheckBit(pDX, IDC_POP_TFILTER_CONDITIONS, m_data.m_nFlags, CPopTrialMatingFilterSpec::TrialMatingConditions);
}
