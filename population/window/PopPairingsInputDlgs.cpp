/*
 * Runs two input dialogs: one restricts the fathers and mothers taken into an analysis, the other
 * picks an index of animals plus restrictions on it. The parents dialog drives both sides with the
 * same code, through a section per side that holds control ids and a pointer into the dialog's own
 * data. Boxes and ages travel between controls and data in DoDataExchange, while the conditions
 * text is edited straight in the data and shown again after each edit. Both dialogs hold back
 * their enabling logic until the controls have been filled.
 */
#include "population/window/PopPairingsInputDlgs.h"

#include "platform/window/Controls.h"

#include "resources/population/ids/PopPairingsDialogs.h"

#include "foundation/Terms.h"

#include "database/RegIndex.h"
#include "registers/Reg.h"

#include "ui/MyDDX.h"
#include "ui/controls/ControlDDX.h"

#include "population/PopReferenceDate.h"

// ---- Restrict Parents ---------------------------------------------------------------------

namespace {
// The controls of each side: its boxes, then its conditions and ages.
struct SSideControls {
    // SIDES fills these by position, so the order here must match the order of its initialisers;
    // as all are UINT, a swap would compile without complaint.
    UINT active, tagged, notDead, notNeutered;
    CPopFilterControls ids;
};
// Entry 0 is the fathers' side and entry 1 the mothers', the same order as m_sides, because the
// constructor pairs the two arrays by index.
const SSideControls SIDES[2] = {
    {IDC_POP_FATHERS_ACTIVE,
     IDC_POP_FATHERS_TAGGED,
     IDC_POP_FATHERS_NOT_DEAD,
     IDC_POP_FATHERS_NOT_NEUTERED,
     {IDC_POP_FATHERS_CONDITIONS,
      IDC_POP_FATHERS_CONDITIONS_EDIT,
      IDC_POP_FATHERS_CONDITIONS_TEXT,
      {IDC_POP_FATHERS_MIN_AGE, IDC_POP_FATHERS_MIN_COUNT, IDC_POP_FATHERS_MIN_UNIT},
      {IDC_POP_FATHERS_MAX_AGE, IDC_POP_FATHERS_MAX_COUNT, IDC_POP_FATHERS_MAX_UNIT}}},
    {IDC_POP_MOTHERS_ACTIVE,
     IDC_POP_MOTHERS_TAGGED,
     IDC_POP_MOTHERS_NOT_DEAD,
     IDC_POP_MOTHERS_NOT_NEUTERED,
     {IDC_POP_MOTHERS_CONDITIONS,
      IDC_POP_MOTHERS_CONDITIONS_EDIT,
      IDC_POP_MOTHERS_CONDITIONS_TEXT,
      {IDC_POP_MOTHERS_MIN_AGE, IDC_POP_MOTHERS_MIN_COUNT, IDC_POP_MOTHERS_MIN_UNIT},
      {IDC_POP_MOTHERS_MAX_AGE, IDC_POP_MOTHERS_MAX_COUNT, IDC_POP_MOTHERS_MAX_UNIT}}},
};
}  // namespace

CPopPairingsAnalysisParentFilterDataDlg::CPopPairingsAnalysisParentFilterDataDlg(UINT nIDTemplate, CReg* pReg,
                                                                                 CWnd* pParent)
    : CMyDialog(nIDTemplate, pParent), m_pReg(pReg)
{
    // Sets up both sides whatever the template, so m_pData is never null; m_bShown then keeps the
    // other methods away from a side without controls.
    for (int k = 0; k < 2; ++k) {
        CSection& s = m_sides[k];
        const SSideControls& c = SIDES[k];
        s.m_bFathers = k == 0;
        // A side is hidden only by the template made for the other one. With
        // IDD_POP_RESTRICT_MOTHERS, k = 0 compares equal and the fathers are hidden, while k = 1
        // is compared with IDD_POP_RESTRICT_FATHERS, differs and is shown. Any other template
        // shows both.
        s.m_bShown = nIDTemplate != (s.m_bFathers ? IDD_POP_RESTRICT_MOTHERS : IDD_POP_RESTRICT_FATHERS);
        // Points into this dialog's own m_data, so a caller may assign m_data after construction
        // and the section sees the new values. A copied dialog would still point into the one it
        // was copied from.
        s.m_pData = s.m_bFathers ? &m_data.m_sire : &m_data.m_dam;
        s.m_active = c.active;
        s.m_tagged = c.tagged;
        s.m_notDead = c.notDead;
        s.m_notNeutered = c.notNeutered;
        s.m_ids = c.ids;
    }
}

BOOL CPopPairingsAnalysisParentFilterDataDlg::OnInitDialog()
{
    SetDlgItemText(IDC_POP_RESTRICT_HEADER, ExpandTerms(m_strHeader) + ":");
    // The terms must be expanded before the base OnInitDialog, because that runs the first data
    // exchange and Exchange puts m_strLower into its messages.
    for (CSection& s : m_sides) {
        s.m_strPlural = ExpandTerms(s.m_bFathers ? "~fathers~" : "~mothers~");
        s.m_strSingular = ExpandTerms(s.m_bFathers ? "~Father~" : "~Mother~");
        s.m_strLower = ExpandTerms(s.m_bFathers ? "~father~" : "~mother~");
    }
    CMyDialog::OnInitDialog();
    for (CSection& s : m_sides) {
        // The template has no controls for a hidden side, so the GetDlgItem call below would
        // return null for it.
        if (!s.m_bShown)
            continue;
        // Done after the base call, when the controls exist and the first exchange is over.
        // Exchange skips this box when the tag is implied, so the tick set here never reaches the
        // flags.
        if (m_bTagImplied) {
            CheckDlgButton(s.m_tagged, BST_CHECKED);
            GetDlgItem(s.m_tagged)->EnableWindow(FALSE);
        }
        // Must be set before UpdateEnabling, which returns at once for a section that is not
        // initialised and would leave the controls in the template's state.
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
    // A hidden side is not exchanged, so its restrictions stay as the caller supplied them: OK in
    // the fathers' dialog hands back the mothers' part unchanged.
    for (CSection& s : m_sides)
        if (s.m_bShown)
            Exchange(pDX, s);
}

void CPopPairingsAnalysisParentFilterDataDlg::Exchange(CDataExchange* pDX, CSection& s)
{
    // A reference into m_data, so the exchanges below work on the spec itself and not on a copy.
    int& flags = s.m_pData->m_nFlags;
    DDX_CheckBit(pDX, s.m_active, flags, CPopFilterSpec::AnimalActive);
    // With tagged records only the box is fixed and the flag keeps its value.
    if (!m_bTagImplied)
        DDX_CheckBit(pDX, s.m_tagged, flags, CPopFilterSpec::ParentTagged);
    // The two age boxes are exchanged ahead of their durations, so that on saving DDX_PopAge is
    // given flags that already reflect the current ticks.
    DDX_CheckBit(pDX, s.m_ids.m_min.m_box, flags, CPopFilterSpec::AnimalMinAge);
    DDX_CheckBit(pDX, s.m_ids.m_max.m_box, flags, CPopFilterSpec::AnimalMaxAge);
    CString message;
    // The message names the side, since both can be on screen at once: the fathers' section gives
    // the expansion of "~father~" followed by "no younger than".
    message.Format("You need to enter a valid duration when selecting '%s no younger than'.",
                   static_cast<LPCTSTR>(s.m_strLower));
    DDX_PopAge(pDX, s.m_ids.m_min.m_count, s.m_ids.m_min.m_unit, flags, CPopFilterSpec::AnimalMinAge,
               s.m_pData->m_strMin, message);
    message.Format("You need to enter a valid duration when selecting '%s no older than'.",
                   static_cast<LPCTSTR>(s.m_strLower));
    DDX_PopAge(pDX, s.m_ids.m_max.m_count, s.m_ids.m_max.m_unit, flags, CPopFilterSpec::AnimalMaxAge,
               s.m_pData->m_strMax, message);
    DDX_CheckBit(pDX, s.m_notDead, flags, CPopFilterSpec::AnimalNotDead);
    DDX_CheckBit(pDX, s.m_notNeutered, flags, CPopFilterSpec::AnimalNotNeutered);
    DDX_CheckBit(pDX, s.m_ids.m_conditions, flags, CPopFilterSpec::AnimalConditions);
}

// Handles the clicks of both sides by looking ids up in the sections, which spares a message map
// entry and a handler per side. A click that matches no shown section, such as OK or Cancel, goes
// on to the base class.
BOOL CPopPairingsAnalysisParentFilterDataDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED)
        for (CSection& s : m_sides) {
            if (!s.m_bShown)
                continue;
            if (nID == s.m_ids.m_conditions) {
                OnConditionsCheck(s);
                return TRUE;
            }
            if (nID == s.m_ids.m_conditionsEdit) {
                EditConditions(s);
                return TRUE;
            }
            // These boxes need no action of their own beyond refreshing the enabled state; their
            // values are read later, in Exchange.
            for (UINT box :
                 {s.m_active, s.m_tagged, s.m_ids.m_min.m_box, s.m_ids.m_max.m_box, s.m_notDead, s.m_notNeutered})
                if (nID == box) {
                    UpdateEnabling(s);
                    return TRUE;
                }
        }
    return CMyDialog::OnCommand(wParam, lParam);
}

void CPopPairingsAnalysisParentFilterDataDlg::UpdateEnabling(CSection& s)
{
    // Only the dialog and the control ids are passed on, so call this after a box has been
    // changed, not before.
    if (s.m_bInitialised)
        EnablePopFilterControls(*this, s.m_ids);
}

void CPopPairingsAnalysisParentFilterDataDlg::ShowConditions(CSection& s)
{
    // The description is not part of the data exchange, so it has to be refreshed here whenever
    // m_strConditions changes.
    SetDlgItemText(s.m_ids.m_conditionsText,
                   DescribePopFilterConditions(m_pReg, s.m_pData->m_strConditions, "(no specific conditions set)"));
}

void CPopPairingsAnalysisParentFilterDataDlg::OnConditionsCheck(CSection& s)
{
    if (!s.m_bInitialised)
        return;
    // The editor opens only when the box has just been ticked and there is nothing to apply yet.
    // Unticking keeps the conditions, so ticking again brings them back without opening the
    // editor.
    if (IsDlgButtonChecked(s.m_ids.m_conditions) && s.m_pData->m_strConditions.IsEmpty()) {
        EditConditions(s);
        // Closed without a condition, however it was closed: nothing to match.
        if (s.m_pData->m_strConditions.IsEmpty())
            CheckDlgButton(s.m_ids.m_conditions, BST_UNCHECKED);
    }
    // Comes last because the box may have been unticked again just above.
    UpdateEnabling(s);
}

void CPopPairingsAnalysisParentFilterDataDlg::EditConditions(CSection& s)
{
    CString caption;
    caption.Format("Specify conditions to filter the %s.", static_cast<LPCTSTR>(s.m_strPlural));
    // Unlike the other filters, the box stays checked when Edit leaves no condition.
    if (!EditPopFilterConditions(this, m_pReg, caption, s.m_pData->m_strConditions))
        return;
    // Reached only when the editor reports success; otherwise the description and the enabling
    // stay as they were.
    ShowConditions(s);
    UpdateEnabling(s);
}

// ---- The animals of desired or unwanted influence -----------------------------------------

BEGIN_MESSAGE_MAP(CPopPairingsAnalysisInfluenceDataDlg, CPopFilterDlg)
    ON_BN_CLICKED(IDC_POP_INFLUENCE_MIN_AGE, &CPopPairingsAnalysisInfluenceDataDlg::OnCheck)
    ON_BN_CLICKED(IDC_POP_INFLUENCE_MAX_AGE, &CPopPairingsAnalysisInfluenceDataDlg::OnCheck)
    ON_CBN_SELCHANGE(IDC_POP_INFLUENCE_INDEX, &CPopPairingsAnalysisInfluenceDataDlg::OnCheck)
    ON_BN_CLICKED(IDC_POP_INFLUENCE_CONDITIONS, &CPopPairingsAnalysisInfluenceDataDlg::OnConditionsCheck)
    ON_BN_CLICKED(IDC_POP_INFLUENCE_CONDITIONS_EDIT, &CPopPairingsAnalysisInfluenceDataDlg::OnConditions)
END_MESSAGE_MAP()

CPopPairingsAnalysisInfluenceDataDlg::CPopPairingsAnalysisInfluenceDataDlg(CWnd* pParent, CReg* pReg, LPCTSTR kind)
    : CPopFilterDlg(
          IDD_POP_INFLUENCE, pParent, pReg,
          CPopFilterControls{IDC_POP_INFLUENCE_CONDITIONS,
                             IDC_POP_INFLUENCE_CONDITIONS_EDIT,
                             IDC_POP_INFLUENCE_CONDITIONS_TEXT,
                             {IDC_POP_INFLUENCE_MIN_AGE, IDC_POP_INFLUENCE_MIN_COUNT, IDC_POP_INFLUENCE_MIN_UNIT},
                             {IDC_POP_INFLUENCE_MAX_AGE, IDC_POP_INFLUENCE_MAX_COUNT, IDC_POP_INFLUENCE_MAX_UNIT}},
          "(no additional conditions set)"),
      m_strKind(kind), m_strKindLower(kind), m_strAnimals(ExpandTerms("~Animals~")),
      m_strAnimalsLower(ExpandTerms("~Animals~"))
{
    // The constructor stores each term twice and lowers one copy: the window caption uses the
    // capitalised form, the labels and messages the lower case one.
    m_strKindLower.MakeLower();
    m_strAnimalsLower.MakeLower();
}

// Fills the texts and the index list. Each combo item carries its CRegIndex pointer, null for
// "None", and IsUsed and DoDataExchange rely on that.
void CPopPairingsAnalysisInfluenceDataDlg::InitControls()
{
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
    // Without a register the loop adds nothing and "None" is the only choice.
    for (int i = 0; m_pReg && i < m_pReg->GetIndexCount(); ++i) {
        CRegIndex* pIndex = m_pReg->GetIndex(i);
        if (!pIndex || pIndex->GetName().IsEmpty() || pIndex->m_nSortKind == sortkind_immediate)
            continue;
        // The title is only for display and falls back to the name when empty; the saved choice is
        // matched by name below.
        const CString title = ExpandTerms(pIndex->GetTitle().IsEmpty() ? pIndex->GetName() : pIndex->GetTitle());
        const int item = combo.AddString(title);
        combo.SetItemDataPtr(item, pIndex);
        if (!m_data.m_strIndex.IsEmpty() && pIndex->GetName() == m_data.m_strIndex)
            selected = item;
    }
    text.Format("None - do not use %s influence", static_cast<LPCTSTR>(m_strKindLower));
    const int none = combo.AddString(text);
    combo.SetItemDataPtr(none, nullptr);
    // With two indexes added as items 0 and 1, "None" is item 2: a saved name matching the second
    // selects 1, while no match leaves selected at -1 and selects 2.
    combo.SetCurSel(selected >= 0 ? selected : none);
    if (selected < 0)
        m_data.m_strIndex.Empty();
}

void CPopPairingsAnalysisInfluenceDataDlg::DoDataExchange(CDataExchange* pDX)
{
    // Calls CMyDialog directly and passes over CPopFilterDlg, so an exchange added to that class
    // would not run here.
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
    // The index is only read back here; its initial selection is made in InitControls. The
    // restrictions above are saved even when "None" is chosen, in which case m_strIndex becomes
    // empty.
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
    // GetCurSel gives -1 when nothing is selected, which counts as unused just as "None" does.
    const int item = combo.GetCurSel();
    return item >= 0 && combo.GetItemDataPtr(item) != nullptr;
}

void CPopPairingsAnalysisInfluenceDataDlg::UpdateEnabling()
{
    if (!m_bInitialised)
        return;
    // Also runs on each change of the index, through OnCheck. The boxes themselves are switched
    // first, then bUsed is passed on for the controls that belong to them.
    const BOOL bUsed = IsUsed();
    for (UINT id : {IDC_POP_INFLUENCE_RESTRICT_LABEL, IDC_POP_INFLUENCE_TAGGED, IDC_POP_INFLUENCE_MIN_AGE,
                    IDC_POP_INFLUENCE_MAX_AGE, IDC_POP_INFLUENCE_CONDITIONS})
        GetDlgItem(id)->EnableWindow(bUsed);
    EnablePopFilterControls(*this, m_ids, bUsed);
}

CString CPopPairingsAnalysisInfluenceDataDlg::GetConditionsCaption() const
{
    CString caption;
    caption.Format("Specify additional conditions to filter the %s with %s influence.",
                   static_cast<LPCTSTR>(m_strAnimalsLower), static_cast<LPCTSTR>(m_strKindLower));
    return caption;
}
