#include "population/window/PopPairingsInputDlgs.h"

#include "platform/window/Controls.h"

#include "resources/population/ids/PopPairingsDialogs.h"

#include "foundation/Terms.h"

#include "database/EntMatchData.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"

#include "ui/MyDDX.h"
#include "ui/controls/ControlDDX.h"

#include "population/PopReferenceDate.h"
#include "population/window/PopInputFilterDlgs.h"

// ---- Restrict Parents ---------------------------------------------------------------------

CPopPairingsAnalysisParentFilterDataDlg::CPopPairingsAnalysisParentFilterDataDlg(UINT nIDTemplate, CReg* pReg,
                                                                                 CWnd* pParent)
    : CMyDialog(nIDTemplate, pParent), m_pReg(pReg)
{
    CSection& f = m_sides[0];
    f.m_bShown = nIDTemplate != IDD_POP_RESTRICT_MOTHERS;
    f.m_bFathers = true;
    f.m_pData = &m_data.m_sire;
    f.m_active = IDC_POP_FATHERS_ACTIVE;
    f.m_tagged = IDC_POP_FATHERS_TAGGED;
    f.m_minAge = IDC_POP_FATHERS_MIN_AGE;
    f.m_minCount = IDC_POP_FATHERS_MIN_COUNT;
    f.m_minUnit = IDC_POP_FATHERS_MIN_UNIT;
    f.m_maxAge = IDC_POP_FATHERS_MAX_AGE;
    f.m_maxCount = IDC_POP_FATHERS_MAX_COUNT;
    f.m_maxUnit = IDC_POP_FATHERS_MAX_UNIT;
    f.m_notDead = IDC_POP_FATHERS_NOT_DEAD;
    f.m_notNeutered = IDC_POP_FATHERS_NOT_NEUTERED;
    f.m_conditions = IDC_POP_FATHERS_CONDITIONS;
    f.m_conditionsEdit = IDC_POP_FATHERS_CONDITIONS_EDIT;
    f.m_conditionsText = IDC_POP_FATHERS_CONDITIONS_TEXT;
    CSection& m = m_sides[1];
    m.m_bShown = nIDTemplate != IDD_POP_RESTRICT_FATHERS;
    m.m_bFathers = false;
    m.m_pData = &m_data.m_dam;
    m.m_active = IDC_POP_MOTHERS_ACTIVE;
    m.m_tagged = IDC_POP_MOTHERS_TAGGED;
    m.m_minAge = IDC_POP_MOTHERS_MIN_AGE;
    m.m_minCount = IDC_POP_MOTHERS_MIN_COUNT;
    m.m_minUnit = IDC_POP_MOTHERS_MIN_UNIT;
    m.m_maxAge = IDC_POP_MOTHERS_MAX_AGE;
    m.m_maxCount = IDC_POP_MOTHERS_MAX_COUNT;
    m.m_maxUnit = IDC_POP_MOTHERS_MAX_UNIT;
    m.m_notDead = IDC_POP_MOTHERS_NOT_DEAD;
    m.m_notNeutered = IDC_POP_MOTHERS_NOT_NEUTERED;
    m.m_conditions = IDC_POP_MOTHERS_CONDITIONS;
    m.m_conditionsEdit = IDC_POP_MOTHERS_CONDITIONS_EDIT;
    m.m_conditionsText = IDC_POP_MOTHERS_CONDITIONS_TEXT;
}

BOOL CPopPairingsAnalysisParentFilterDataDlg::OnInitDialog()
{
    SetDlgItemText(IDC_POP_RESTRICT_HEADER, ExpandTerms(m_strHeader) + ":");
    for (CSection& s : m_sides) {
        s.m_strPlural = ExpandTerms(s.m_bFathers ? "~fathers~" : "~mothers~");
        s.m_strSingular = ExpandTerms(s.m_bFathers ? "~Father~" : "~Mother~");
        s.m_strLower = ExpandTerms(s.m_bFathers ? "~father~" : "~mother~");
    }
    CMyDialog::OnInitDialog();
    for (CSection& s : m_sides) {
        if (!s.m_bShown)
            continue;
        if (m_bTagImplied) {
            CheckDlgButton(s.m_tagged, BST_CHECKED);
            GetDlgItem(s.m_tagged)->EnableWindow(FALSE);
        }
        s.m_bInitialised = true;
        ShowConditions(s);
        UpdateEnabling(s);
    }
    m_bInitialised = TRUE;
    return TRUE;
}

void CPopPairingsAnalysisParentFilterDataDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    for (CSection& s : m_sides)
        if (s.m_bShown)
            Exchange(pDX, s);
}

void CPopPairingsAnalysisParentFilterDataDlg::Exchange(CDataExchange* pDX, CSection& s)
{
    int& flags = s.m_pData->m_nFlags;
    DDX_CheckBit(pDX, s.m_active, flags, CPopFilterSpec::AnimalActive);
    // With tagged records only the box is fixed and the flag keeps its value.
    if (!m_bTagImplied)
        DDX_CheckBit(pDX, s.m_tagged, flags, CPopFilterSpec::ParentTagged);
    DDX_CheckBit(pDX, s.m_minAge, flags, CPopFilterSpec::AnimalMinAge);
    DDX_CheckBit(pDX, s.m_maxAge, flags, CPopFilterSpec::AnimalMaxAge);
    CString message;
    message.Format("You need to enter a valid duration when selecting '%s no younger than'.",
                   static_cast<LPCTSTR>(s.m_strLower));
    DDX_PopAge(pDX, s.m_minCount, s.m_minUnit, flags, CPopFilterSpec::AnimalMinAge, s.m_pData->m_strMin, message);
    message.Format("You need to enter a valid duration when selecting '%s no older than'.",
                   static_cast<LPCTSTR>(s.m_strLower));
    DDX_PopAge(pDX, s.m_maxCount, s.m_maxUnit, flags, CPopFilterSpec::AnimalMaxAge, s.m_pData->m_strMax, message);
    DDX_CheckBit(pDX, s.m_notDead, flags, CPopFilterSpec::AnimalNotDead);
    DDX_CheckBit(pDX, s.m_notNeutered, flags, CPopFilterSpec::AnimalNotNeutered);
    DDX_CheckBit(pDX, s.m_conditions, flags, CPopFilterSpec::AnimalConditions);
}

BOOL CPopPairingsAnalysisParentFilterDataDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED)
        for (CSection& s : m_sides) {
            if (!s.m_bShown)
                continue;
            if (nID == s.m_conditions) {
                OnConditionsCheck(s);
                return TRUE;
            }
            if (nID == s.m_conditionsEdit) {
                EditConditions(s);
                return TRUE;
            }
            for (UINT box : {s.m_active, s.m_tagged, s.m_minAge, s.m_maxAge, s.m_notDead, s.m_notNeutered})
                if (nID == box) {
                    UpdateEnabling(s);
                    return TRUE;
                }
        }
    return CMyDialog::OnCommand(wParam, lParam);
}

void CPopPairingsAnalysisParentFilterDataDlg::UpdateEnabling(CSection& s)
{
    if (!s.m_bInitialised)
        return;
    const bool bYearMode = IsPopYearMode();
    const BOOL bMin = IsDlgButtonChecked(s.m_minAge), bMax = IsDlgButtonChecked(s.m_maxAge);
    const BOOL bConditions = IsDlgButtonChecked(s.m_conditions);
    GetDlgItem(s.m_minCount)->EnableWindow(bMin);
    GetDlgItem(s.m_minUnit)->EnableWindow(bMin && !bYearMode);
    GetDlgItem(s.m_maxCount)->EnableWindow(bMax);
    GetDlgItem(s.m_maxUnit)->EnableWindow(bMax && !bYearMode);
    GetDlgItem(s.m_conditionsEdit)->EnableWindow(bConditions);
    GetDlgItem(s.m_conditionsText)->EnableWindow(bConditions);
}

void CPopPairingsAnalysisParentFilterDataDlg::ShowConditions(CSection& s)
{
    SetDlgItemText(s.m_conditionsText,
                   DescribePopFilterConditions(m_pReg, s.m_pData->m_strConditions, "(no specific conditions set)"));
}

void CPopPairingsAnalysisParentFilterDataDlg::OnConditionsCheck(CSection& s)
{
    if (!s.m_bInitialised)
        return;
    if (IsDlgButtonChecked(s.m_conditions) && s.m_pData->m_strConditions.IsEmpty()) {
        EditConditions(s);
        // Closed without a condition, however it was closed: nothing to match.
        if (s.m_pData->m_strConditions.IsEmpty())
            CheckDlgButton(s.m_conditions, BST_UNCHECKED);
    }
    UpdateEnabling(s);
}

void CPopPairingsAnalysisParentFilterDataDlg::EditConditions(CSection& s)
{
    CEntMatchData search;
    search.FromText(s.m_pData->m_strConditions);
    CString caption;
    caption.Format("Specify conditions to filter the %s.", static_cast<LPCTSTR>(s.m_strPlural));
    if (!EditPopFilterConditions(this, m_pReg, caption, search))
        return;
    s.m_pData->m_strConditions = search.GetConditionCount() > 0 ? search.ToText() : CString();
    ShowConditions(s);
    UpdateEnabling(s);
}

// ---- The animals of desired or unwanted influence -----------------------------------------

BEGIN_MESSAGE_MAP(CPopPairingsAnalysisInfluenceDataDlg, CMyDialog)
    ON_BN_CLICKED(IDC_POP_INFLUENCE_MIN_AGE, &CPopPairingsAnalysisInfluenceDataDlg::OnChange)
    ON_BN_CLICKED(IDC_POP_INFLUENCE_MAX_AGE, &CPopPairingsAnalysisInfluenceDataDlg::OnChange)
    ON_CBN_SELCHANGE(IDC_POP_INFLUENCE_INDEX, &CPopPairingsAnalysisInfluenceDataDlg::OnChange)
    ON_BN_CLICKED(IDC_POP_INFLUENCE_CONDITIONS, &CPopPairingsAnalysisInfluenceDataDlg::OnConditionsCheck)
    ON_BN_CLICKED(IDC_POP_INFLUENCE_CONDITIONS_EDIT, &CPopPairingsAnalysisInfluenceDataDlg::OnConditions)
END_MESSAGE_MAP()

CPopPairingsAnalysisInfluenceDataDlg::CPopPairingsAnalysisInfluenceDataDlg(CWnd* pParent, CReg* pReg, LPCTSTR kind)
    : CMyDialog(IDD_POP_INFLUENCE, pParent), m_pReg(pReg), m_strKind(kind), m_strKindLower(kind),
      m_strAnimals(ExpandTerms("~Animals~")), m_strAnimalsLower(ExpandTerms("~Animals~"))
{
    m_strKindLower.MakeLower();
    m_strAnimalsLower.MakeLower();
}

BOOL CPopPairingsAnalysisInfluenceDataDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    CString caption;
    caption.Format("Specify %s With %s Influence", static_cast<LPCTSTR>(m_strAnimals), static_cast<LPCTSTR>(m_strKind));
    SetWindowText(caption);
    CString text;
    text.Format("Select %s with %s influence from index:", static_cast<LPCTSTR>(m_strAnimalsLower),
                static_cast<LPCTSTR>(m_strKindLower));
    SetDlgItemText(IDC_POP_INFLUENCE_INDEX_LABEL, text);
    text.Format("Restrict the %s with %s influence as follows:", static_cast<LPCTSTR>(m_strAnimalsLower),
                static_cast<LPCTSTR>(m_strKindLower));
    SetDlgItemText(IDC_POP_INFLUENCE_RESTRICT_LABEL, text);

    // The indexes the user can pick (named, not the immediate ones the link lists use), then
    // "None"; an index name that is gone selects "None" and is cleared.
    auto& combo = *static_cast<CComboBox*>(GetDlgItem(IDC_POP_INFLUENCE_INDEX));
    combo.ResetContent();
    int selected = -1;
    for (int i = 0; m_pReg && i < m_pReg->GetIndexCount(); ++i) {
        CRegIndex* pIndex = m_pReg->GetIndex(i);
        if (!pIndex || pIndex->GetName().IsEmpty() || pIndex->m_nSortKind == sortkind_immediate)
            continue;
        const CString title = ExpandTerms(pIndex->GetTitle().IsEmpty() ? pIndex->GetName() : pIndex->GetTitle());
        const int item = combo.AddString(title);
        combo.SetItemDataPtr(item, pIndex);
        if (!m_data.m_strIndex.IsEmpty() && pIndex->GetName() == m_data.m_strIndex)
            selected = item;
    }
    text.Format("None - do not use %s influence", static_cast<LPCTSTR>(m_strKindLower));
    const int none = combo.AddString(text);
    combo.SetItemDataPtr(none, nullptr);
    combo.SetCurSel(selected >= 0 ? selected : none);
    if (selected < 0)
        m_data.m_strIndex.Empty();

    m_bInitialised = TRUE;
    ShowConditions();
    UpdateEnabling();
    return TRUE;
}

void CPopPairingsAnalysisInfluenceDataDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_CheckBit(pDX, IDC_POP_INFLUENCE_TAGGED, m_data.m_nFlags, CPopInfluenceFilterSpec::InfluenceTagged);
    DDX_CheckBit(pDX, IDC_POP_INFLUENCE_MIN_AGE, m_data.m_nFlags, CPopInfluenceFilterSpec::InfluenceMinAge);
    DDX_CheckBit(pDX, IDC_POP_INFLUENCE_MAX_AGE, m_data.m_nFlags, CPopInfluenceFilterSpec::InfluenceMaxAge);
    DDX_PopAge(pDX, IDC_POP_INFLUENCE_MIN_COUNT, IDC_POP_INFLUENCE_MIN_UNIT, m_data.m_nFlags,
               CPopInfluenceFilterSpec::InfluenceMinAge, m_data.m_strMin,
               "You need to enter a valid duration when selecting 'no younger than'.");
    DDX_PopAge(pDX, IDC_POP_INFLUENCE_MAX_COUNT, IDC_POP_INFLUENCE_MAX_UNIT, m_data.m_nFlags,
               CPopInfluenceFilterSpec::InfluenceMaxAge, m_data.m_strMax,
               "You need to enter a valid duration when selecting 'no older than'.");
    DDX_CheckBit(pDX, IDC_POP_INFLUENCE_CONDITIONS, m_data.m_nFlags, CPopInfluenceFilterSpec::InfluenceConditions);
    if (pDX->m_bSaveAndValidate) {
        auto& combo = *static_cast<CComboBox*>(GetDlgItem(IDC_POP_INFLUENCE_INDEX));
        const int item = combo.GetCurSel();
        auto* pIndex = item >= 0 ? static_cast<CRegIndex*>(combo.GetItemDataPtr(item)) : nullptr;
        m_data.m_strIndex = pIndex ? pIndex->GetName() : CString();
    }
}

bool CPopPairingsAnalysisInfluenceDataDlg::IsUsed()
{
    auto& combo = *static_cast<CComboBox*>(GetDlgItem(IDC_POP_INFLUENCE_INDEX));
    const int item = combo.GetCurSel();
    return item >= 0 && combo.GetItemDataPtr(item) != nullptr;
}

void CPopPairingsAnalysisInfluenceDataDlg::UpdateEnabling()
{
    if (!m_bInitialised)
        return;
    const BOOL bUsed = IsUsed();
    const bool bYearMode = IsPopYearMode();
    const BOOL bMin = IsDlgButtonChecked(IDC_POP_INFLUENCE_MIN_AGE);
    const BOOL bMax = IsDlgButtonChecked(IDC_POP_INFLUENCE_MAX_AGE);
    const BOOL bConditions = IsDlgButtonChecked(IDC_POP_INFLUENCE_CONDITIONS);
    for (UINT id : {IDC_POP_INFLUENCE_RESTRICT_LABEL, IDC_POP_INFLUENCE_TAGGED, IDC_POP_INFLUENCE_MIN_AGE,
                    IDC_POP_INFLUENCE_MAX_AGE, IDC_POP_INFLUENCE_CONDITIONS})
        GetDlgItem(id)->EnableWindow(bUsed);
    GetDlgItem(IDC_POP_INFLUENCE_MIN_COUNT)->EnableWindow(bUsed && bMin);
    GetDlgItem(IDC_POP_INFLUENCE_MIN_UNIT)->EnableWindow(bUsed && bMin && !bYearMode);
    GetDlgItem(IDC_POP_INFLUENCE_MAX_COUNT)->EnableWindow(bUsed && bMax);
    GetDlgItem(IDC_POP_INFLUENCE_MAX_UNIT)->EnableWindow(bUsed && bMax && !bYearMode);
    GetDlgItem(IDC_POP_INFLUENCE_CONDITIONS_EDIT)->EnableWindow(bUsed && bConditions);
    GetDlgItem(IDC_POP_INFLUENCE_CONDITIONS_TEXT)->EnableWindow(bUsed && bConditions);
}

void CPopPairingsAnalysisInfluenceDataDlg::ShowConditions()
{
    SetDlgItemText(IDC_POP_INFLUENCE_CONDITIONS_TEXT,
                   DescribePopFilterConditions(m_pReg, m_data.m_strConditions, "(no additional conditions set)"));
}

void CPopPairingsAnalysisInfluenceDataDlg::OnConditionsCheck()
{
    if (!m_bInitialised)
        return;
    if (IsDlgButtonChecked(IDC_POP_INFLUENCE_CONDITIONS) && m_data.m_strConditions.IsEmpty()) {
        OnConditions();
        // Closed without a condition, however it was closed: nothing to match.
        if (m_data.m_strConditions.IsEmpty())
            CheckDlgButton(IDC_POP_INFLUENCE_CONDITIONS, BST_UNCHECKED);
    }
    UpdateEnabling();
}

void CPopPairingsAnalysisInfluenceDataDlg::OnConditions()
{
    CEntMatchData search;
    search.FromText(m_data.m_strConditions);
    CString caption;
    caption.Format("Specify additional conditions to filter the %s with %s influence.",
                   static_cast<LPCTSTR>(m_strAnimalsLower), static_cast<LPCTSTR>(m_strKindLower));
    if (!EditPopFilterConditions(this, m_pReg, caption, search))
        return;
    if (search.GetConditionCount() > 0) {
        m_data.m_strConditions = search.ToText();
    } else {
        m_data.m_strConditions.Empty();
        CheckDlgButton(IDC_POP_INFLUENCE_CONDITIONS, BST_UNCHECKED);
    }
    ShowConditions();
    UpdateEnabling();
}
