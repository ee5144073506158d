#include "population/window/PopInputFilterDlgs.h"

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
constexpr char UNITS[] = "Years,Months,Weeks,Days";

// One age of the filter: its check bit, the duration text, and the message for a count that is
// not above 0.
void DDX_Age(CDataExchange* pDX, int nCountID, int nUnitID, int flags, int bit, CString& text, LPCTSTR message)
{
    const bool bYearMode = IsPopYearMode();
    CPopAgeLimit age;
    if (!pDX->m_bSaveAndValidate)
        age.Parse(text, bYearMode);
    else
        age.Parse(text, false);
    if (bYearMode && !pDX->m_bSaveAndValidate)
        age.m_nUnit = 0;
    DDX_ComboListValue(pDX, nUnitID, 0, 3, age.m_nUnit, UNITS);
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
}  // namespace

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
    DDX_Age(pDX, IDC_POP_FILTER_MIN_COUNT, IDC_POP_FILTER_MIN_UNIT, m_data.m_nFlags, CPopFilterSpec::AnimalMinAge,
            m_data.m_strMin, "You need to enter a valid duration when selecting 'no younger than'.");
    DDX_Age(pDX, IDC_POP_FILTER_MAX_COUNT, IDC_POP_FILTER_MAX_UNIT, m_data.m_nFlags, CPopFilterSpec::AnimalMaxAge,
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

void CPopAnalysisAnimalInputFilterDataDlg::UpdateConditionsSummary()
{
    CEntMatchData search;
    CString text = "(no additional conditions set)";
    if (search.FromText(m_data.m_strConditions) && search.GetConditionCount() > 0)
        text = DescribePopSearch(m_pReg, search);
    SetDlgItemText(IDC_POP_FILTER_CONDITIONS_TEXT, text);
}

void CPopAnalysisAnimalInputFilterDataDlg::OnConditionsCheck()
{
    if (!m_bInitialised)
        return;
    // Checked with nothing to match yet: the conditions are asked for at once.
    if (IsDlgButtonChecked(IDC_POP_FILTER_CONDITIONS) && m_data.m_strConditions.IsEmpty())
        OnConditions();
    UpdateEnabling();
}

void CPopAnalysisAnimalInputFilterDataDlg::OnConditions()
{
    CEntMatchData search;
    search.FromText(m_data.m_strConditions);
    CEntMatchDlg dlg(m_pReg, search, this);
    if (dlg.DoModal() != IDOK)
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
