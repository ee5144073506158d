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

BEGIN_MESSAGE_MAP(CPopAnalysisAnimalInputFilterDataDlg, CMyDialog)
    ON_BN_CLICKED(IDC_POP_FILTER_ACTIVE, &CPopAnalysisAnimalInputFilterDataDlg::OnCheck)
    ON_BN_CLICKED(IDC_POP_FILTER_MIN_AGE, &CPopAnalysisAnimalInputFilterDataDlg::OnCheck)
    ON_BN_CLICKED(IDC_POP_FILTER_MAX_AGE, &CPopAnalysisAnimalInputFilterDataDlg::OnCheck)
    ON_BN_CLICKED(IDC_POP_FILTER_NOT_DEAD, &CPopAnalysisAnimalInputFilterDataDlg::OnCheck)
    ON_BN_CLICKED(IDC_POP_FILTER_NOT_NEUTERED, &CPopAnalysisAnimalInputFilterDataDlg::OnCheck)
    ON_BN_CLICKED(IDC_POP_FILTER_CONDITIONS, &CPopAnalysisAnimalInputFilterDataDlg::OnConditionsCheck)
    ON_BN_CLICKED(IDC_POP_FILTER_CONDITIONS_EDIT, &CPopAnalysisAnimalInputFilterDataDlg::OnConditions)
END_MESSAGE_MAP()

namespace {
// The units in the order of their numbers: 0 years, 1 months, 2 weeks, 3 days.
const LPCTSTR UNITS[] = {"Years", "Months", "Weeks", "Days"};
}  // namespace

void DDX_PopAge(CDataExchange* pDX, int nCountID, int nUnitID, int flags, int bit, CString& text, LPCTSTR message)
{
    const bool bYearMode = IsPopYearMode();
    CPopAgeLimit age;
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
    if (bYearMode)
        age.m_nUnit = 0;
    if (!(flags & bit))
        return;
    if (age.m_nAmount <= 0) {
        AfxMessageBox(message);
        pDX->PrepareEditCtrl(nCountID);
        pDX->Fail();
    }
    // The stored form the filters read back: the count and the unit's letter ("10y", "6m").
    text.Format("%d%c", age.m_nAmount, "ymwd"[age.m_nUnit >= 0 && age.m_nUnit <= 3 ? age.m_nUnit : 1]);
}

CPopAnalysisAnimalInputFilterDataDlg::CPopAnalysisAnimalInputFilterDataDlg(CWnd* pParent, CReg* pReg)
    : CMyDialog(IDD_POP_ANIMAL_INPUT_FILTER, pParent), m_pReg(pReg)
{}

BOOL CPopAnalysisAnimalInputFilterDataDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    SetDlgItemText(IDC_POP_FILTER_HEADING, m_strHeading + ":");
    SetWindowText("Filter " + m_strTitle);
    m_bInitialised = TRUE;
    UpdateConditionsSummary();
    UpdateEnabling();
    return TRUE;
}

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

void CPopAnalysisAnimalInputFilterDataDlg::UpdateEnabling()
{
    if (!m_bInitialised)
        return;
    const bool bYearMode = IsPopYearMode();
    const BOOL bMin = IsDlgButtonChecked(IDC_POP_FILTER_MIN_AGE);
    const BOOL bMax = IsDlgButtonChecked(IDC_POP_FILTER_MAX_AGE);
    const BOOL bConditions = IsDlgButtonChecked(IDC_POP_FILTER_CONDITIONS);
    GetDlgItem(IDC_POP_FILTER_MIN_COUNT)->EnableWindow(bMin);
    GetDlgItem(IDC_POP_FILTER_MIN_UNIT)->EnableWindow(bMin && !bYearMode);
    GetDlgItem(IDC_POP_FILTER_MAX_COUNT)->EnableWindow(bMax);
    GetDlgItem(IDC_POP_FILTER_MAX_UNIT)->EnableWindow(bMax && !bYearMode);
    GetDlgItem(IDC_POP_FILTER_CONDITIONS_EDIT)->EnableWindow(bConditions);
    GetDlgItem(IDC_POP_FILTER_CONDITIONS_TEXT)->EnableWindow(bConditions);
}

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
        const BOOL result = CEntMatchDlg::OnInitDialog();
        if (!m_strCaption.IsEmpty())
            SetWindowText(m_strCaption);
        return result;
    }

private:
    CString m_strCaption;
};
}  // namespace

BOOL EditPopFilterConditions(CWnd* pParent, CReg* pReg, const CString& caption, CEntMatchData& search)
{
    CPopConditionsDlg dlg(pReg, search, pParent, caption);
    return dlg.DoModal() == IDOK;
}

void CPopAnalysisAnimalInputFilterDataDlg::UpdateConditionsSummary()
{
    SetDlgItemText(IDC_POP_FILTER_CONDITIONS_TEXT,
                   DescribePopFilterConditions(m_pReg, m_data.m_strConditions, "(no additional conditions set)"));
}

void CPopAnalysisAnimalInputFilterDataDlg::OnConditionsCheck()
{
    if (!m_bInitialised)
        return;
    // Checked with nothing to match yet: the conditions are asked for at once.
    if (IsDlgButtonChecked(IDC_POP_FILTER_CONDITIONS) && m_data.m_strConditions.IsEmpty()) {
        OnConditions();
        // Closed without a condition, however it was closed: nothing to match.
        if (m_data.m_strConditions.IsEmpty())
            CheckDlgButton(IDC_POP_FILTER_CONDITIONS, BST_UNCHECKED);
    }
    UpdateEnabling();
}

void CPopAnalysisAnimalInputFilterDataDlg::OnConditions()
{
    CEntMatchData search;
    search.FromText(m_data.m_strConditions);
    if (!EditPopFilterConditions(this, m_pReg, "Specify additional conditions to filter the " + m_strName + ".",
                                 search))
        return;
    if (search.GetConditionCount() > 0) {
        m_data.m_strConditions = search.ToText();
    } else {
        m_data.m_strConditions.Empty();
        CheckDlgButton(IDC_POP_FILTER_CONDITIONS, BST_UNCHECKED);
    }
    UpdateConditionsSummary();
    UpdateEnabling();
}

// ---- Matings ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPopAnalysisMatingInputFilterDataDlg, CMyDialog)
    ON_BN_CLICKED(IDC_POP_MFILTER_MIN_AGE, &CPopAnalysisMatingInputFilterDataDlg::OnCheck)
    ON_BN_CLICKED(IDC_POP_MFILTER_MAX_AGE, &CPopAnalysisMatingInputFilterDataDlg::OnCheck)
    ON_BN_CLICKED(IDC_POP_MFILTER_CONDITIONS, &CPopAnalysisMatingInputFilterDataDlg::OnConditionsCheck)
    ON_BN_CLICKED(IDC_POP_MFILTER_CONDITIONS_EDIT, &CPopAnalysisMatingInputFilterDataDlg::OnConditions)
END_MESSAGE_MAP()

CPopAnalysisMatingInputFilterDataDlg::CPopAnalysisMatingInputFilterDataDlg(CWnd* pParent, CReg* pReg)
    : CMyDialog(IDD_POP_MATING_INPUT_FILTER, pParent), m_pReg(pReg)
{}

BOOL CPopAnalysisMatingInputFilterDataDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    SetDlgItemText(IDC_POP_MFILTER_HEADING, m_strHeading + ":");
    SetWindowText("Filter " + m_strTitle);
    m_bInitialised = TRUE;
    UpdateConditionsSummary();
    UpdateEnabling();
    return TRUE;
}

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

void CPopAnalysisMatingInputFilterDataDlg::UpdateEnabling()
{
    if (!m_bInitialised)
        return;
    const bool bYearMode = IsPopYearMode();
    const BOOL bMin = IsDlgButtonChecked(IDC_POP_MFILTER_MIN_AGE);
    const BOOL bMax = IsDlgButtonChecked(IDC_POP_MFILTER_MAX_AGE);
    const BOOL bConditions = IsDlgButtonChecked(IDC_POP_MFILTER_CONDITIONS);
    GetDlgItem(IDC_POP_MFILTER_MIN_COUNT)->EnableWindow(bMin);
    GetDlgItem(IDC_POP_MFILTER_MIN_UNIT)->EnableWindow(bMin && !bYearMode);
    GetDlgItem(IDC_POP_MFILTER_MAX_COUNT)->EnableWindow(bMax);
    GetDlgItem(IDC_POP_MFILTER_MAX_UNIT)->EnableWindow(bMax && !bYearMode);
    GetDlgItem(IDC_POP_MFILTER_CONDITIONS_EDIT)->EnableWindow(bConditions);
    GetDlgItem(IDC_POP_MFILTER_CONDITIONS_TEXT)->EnableWindow(bConditions);
}

void CPopAnalysisMatingInputFilterDataDlg::UpdateConditionsSummary()
{
    SetDlgItemText(IDC_POP_MFILTER_CONDITIONS_TEXT,
                   DescribePopFilterConditions(m_pReg, m_data.m_strConditions, "(no additional conditions set)"));
}

void CPopAnalysisMatingInputFilterDataDlg::OnConditionsCheck()
{
    if (!m_bInitialised)
        return;
    if (IsDlgButtonChecked(IDC_POP_MFILTER_CONDITIONS) && m_data.m_strConditions.IsEmpty()) {
        OnConditions();
        // Closed without a condition, however it was closed: nothing to match.
        if (m_data.m_strConditions.IsEmpty())
            CheckDlgButton(IDC_POP_MFILTER_CONDITIONS, BST_UNCHECKED);
    }
    UpdateEnabling();
}

void CPopAnalysisMatingInputFilterDataDlg::OnConditions()
{
    CEntMatchData search;
    search.FromText(m_data.m_strConditions);
    if (!EditPopFilterConditions(this, m_pReg, "Specify additional conditions to filter the " + m_strName + ".",
                                 search))
        return;
    if (search.GetConditionCount() > 0) {
        m_data.m_strConditions = search.ToText();
    } else {
        m_data.m_strConditions.Empty();
        CheckDlgButton(IDC_POP_MFILTER_CONDITIONS, BST_UNCHECKED);
    }
    UpdateConditionsSummary();
    UpdateEnabling();
}

// ---- Trial matings ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPopAnalysisTrialMatingInputFilterDataDlg, CMyDialog)
    ON_BN_CLICKED(IDC_POP_TFILTER_CONDITIONS, &CPopAnalysisTrialMatingInputFilterDataDlg::OnConditionsCheck)
    ON_BN_CLICKED(IDC_POP_TFILTER_CONDITIONS_EDIT, &CPopAnalysisTrialMatingInputFilterDataDlg::OnConditions)
END_MESSAGE_MAP()

CPopAnalysisTrialMatingInputFilterDataDlg::CPopAnalysisTrialMatingInputFilterDataDlg(CWnd* pParent, CReg* pReg)
    : CMyDialog(IDD_POP_TRIAL_MATING_INPUT_FILTER, pParent), m_pReg(pReg)
{}

BOOL CPopAnalysisTrialMatingInputFilterDataDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    SetDlgItemText(IDC_POP_TFILTER_HEADING, m_strHeading + ":");
    SetWindowText("Filter " + m_strTitle);
    m_bInitialised = TRUE;
    UpdateConditionsSummary();
    UpdateEnabling();
    return TRUE;
}

void CPopAnalysisTrialMatingInputFilterDataDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_CheckBit(pDX, IDC_POP_TFILTER_CONDITIONS, m_data.m_nFlags, CPopTrialMatingFilterSpec::TrialMatingConditions);
}

void CPopAnalysisTrialMatingInputFilterDataDlg::UpdateEnabling()
{
    if (!m_bInitialised)
        return;
    const BOOL bConditions = IsDlgButtonChecked(IDC_POP_TFILTER_CONDITIONS);
    GetDlgItem(IDC_POP_TFILTER_CONDITIONS_EDIT)->EnableWindow(bConditions);
    GetDlgItem(IDC_POP_TFILTER_CONDITIONS_TEXT)->EnableWindow(bConditions);
}

void CPopAnalysisTrialMatingInputFilterDataDlg::UpdateConditionsSummary()
{
    SetDlgItemText(IDC_POP_TFILTER_CONDITIONS_TEXT,
                   DescribePopFilterConditions(m_pReg, m_data.m_strConditions, "(no conditions set)"));
}

void CPopAnalysisTrialMatingInputFilterDataDlg::OnConditionsCheck()
{
    if (!m_bInitialised)
        return;
    if (IsDlgButtonChecked(IDC_POP_TFILTER_CONDITIONS) && m_data.m_strConditions.IsEmpty()) {
        OnConditions();
        // Closed without a condition, however it was closed: nothing to match.
        if (m_data.m_strConditions.IsEmpty())
            CheckDlgButton(IDC_POP_TFILTER_CONDITIONS, BST_UNCHECKED);
    }
    UpdateEnabling();
}

void CPopAnalysisTrialMatingInputFilterDataDlg::OnConditions()
{
    CEntMatchData search;
    search.FromText(m_data.m_strConditions);
    if (!EditPopFilterConditions(this, m_pReg, "Specify conditions to filter the " + m_strName + ".", search))
        return;
    if (search.GetConditionCount() > 0) {
        m_data.m_strConditions = search.ToText();
    } else {
        m_data.m_strConditions.Empty();
        CheckDlgButton(IDC_POP_TFILTER_CONDITIONS, BST_UNCHECKED);
    }
    UpdateConditionsSummary();
    UpdateEnabling();
}
