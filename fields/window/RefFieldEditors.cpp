/*
 * Edits a search condition on a field of the record a link leads to, and the sort key and
 * direction of a link. The match editor hosts a second editor: the field chosen in the combo gives
 * a linked criterion, whose kind selects an editor that is built once, kept, and shown below the
 * combo. On saving, typed values pass from the controls to that editor's working copy, and a clone
 * of it becomes the linked part of m_data. OnInitDialog must come first, as it sets the placement
 * point and the dialog the other methods use. The sort dialog changes the caller's criterion only
 * after OK.
 */
#include "fields/window/RefFieldEditors.h"

#include "platform/window/Controls.h"

#include "resources/storage/ids/CriteriaDialogs.h"
#include "resources/storage/ids/FieldEditors.h"

#include "foundation/window/WindowUtil.h"

#include "database/Ent.h"
#include "database/EntConfig.h"
#include "fields/FieldVal.h"
#include "fields/window/FieldCombo.h"
#include "registers/Reg.h"

// m_data isn't constructed yet when its address is passed on; the base only stores the pointer and
// must not read through it in its constructor.
CRefFieldMatchDataEditor::CRefFieldMatchDataEditor(void* pHost) : CFieldMatchDataEditor(pHost, &m_data) {}

CRefFieldMatchDataEditor::~CRefFieldMatchDataEditor() = default;

// Looked up afresh from the working copy's field on each call, so it stays right after SetData.
// Callers allow for a null result.
CReg* CRefFieldMatchDataEditor::TargetReg() const
{
    return GetRefFieldHost().GetTargetReg(GetReg(), m_data.GetField());
}

void CRefFieldMatchDataEditor::SetData(const CFieldMatchData& data)
{
    const auto* p = dynamic_cast<const CRefFieldMatchData*>(&data);
    if (!p || p == &m_data)
        return;
    m_data.m_field = p->m_field;
    m_data.m_nCondition = p->m_nCondition;
    // Cloned so that the working copy and the caller's criterion each have their own linked part,
    // and editing one leaves the other alone.
    m_data.SetLinked(p->m_pLinked ? p->m_pLinked->Clone() : nullptr);
}

void CRefFieldMatchDataEditor::GetData(CFieldMatchData& data) const
{
    auto* p = dynamic_cast<CRefFieldMatchData*>(&data);
    if (!p || p == &m_data)
        return;
    p->m_field = m_data.m_field;
    p->m_nCondition = m_data.m_nCondition;
    p->SetLinked(m_data.m_pLinked ? m_data.m_pLinked->Clone() : nullptr);
}

BOOL CRefFieldMatchDataEditor::BeforeInitDialog(CWnd*)
{
    TargetReg();  // raises the invalid-argument error for a field that is no link
    return TRUE;
}

BOOL CRefFieldMatchDataEditor::OnInitDialog(CWnd* pDlg)
{
    m_pDlg = pDlg;
    CWnd* pLabel = pDlg->GetDlgItem(IDC_REF_MATCH_FIELD_LABEL);
    CWnd* pCombo = pDlg->GetDlgItem(IDC_REF_MATCH_FIELD);
    // Leaving here skips m_bInitialised too, so later combo messages are ignored.
    if (!pLabel || !pCombo)
        return TRUE;
    // The linked field's controls go below the combo, at the left edge of its label.
    m_place = CPoint(GetWindowRectInParent(pLabel).left, GetWindowRectInParent(pCombo).bottom + 4);
    CString format, text;
    pLabel->GetWindowText(format);
    // The label's text serves as the format; a label without %s keeps its wording.
    if (format.Find("%s") >= 0) {
        text.Format(format, GetReg()->GetFieldLongLabel(m_data.GetField()).GetString());
        pLabel->SetWindowText(text);
    }
    CReg* pTarget = TargetReg();
    const CEntConfig* pConfig = pTarget ? pTarget->GetConfig() : nullptr;
    // With no linked criterion yet, the first searchable field supplies one, made by the sample
    // record's value so that it has the right kind.
    if (!m_data.m_pLinked && pConfig && pConfig->m_visibleSearchable.GetSize() > 0) {
        const EField first = pConfig->m_visibleSearchable[0];
        CFieldVal* pSample = pTarget->GetSampleEnt() ? pTarget->GetSampleEnt()->GetFieldVal(first) : nullptr;
        if (pSample)
            m_data.SetLinked(pSample->NewMatchData(first, pTarget, nullptr));
    }
    if (pConfig) {
        EField linked = m_data.m_pLinked ? m_data.m_pLinked->GetField() : FIELD_NONE;
        CDataExchange dx(pDlg, FALSE);
        DDX_FieldCombo(&dx, IDC_REF_MATCH_FIELD, linked, pConfig->m_visibleSearchable, pTarget);
    }
    InstallLinkedEditor(pDlg);
    // Set last, so that OnDialogMessage ignores the combo until the linked editor is in place.
    m_bInitialised = TRUE;
    return TRUE;
}

// Brings the shown editor into line with m_data.m_pLinked. Editors are kept by criterion type, so
// two amount fields share one: switching between them keeps the controls and what was typed, and
// only the field changes.
void CRefFieldMatchDataEditor::InstallLinkedEditor(CWnd* pDlg)
{
    if (!m_data.m_pLinked)
        return;
    CReg* pTarget = TargetReg();
    const std::type_index kind(typeid(*m_data.m_pLinked));
    auto it = m_editors.find(kind);
    if (it == m_editors.end()) {
        std::unique_ptr<CFieldMatchDataEditor> pNew(m_data.m_pLinked->NewEditor(pTarget));
        if (!pNew)
            return;
        pNew->SetData(*m_data.m_pLinked);
        it = m_editors.emplace(kind, std::move(pNew)).first;
    }
    // A kept editor doesn't go through SetData again, so the field must be set here or its next
    // save would name the previous one.
    it->second->GetWorkingData().m_field = m_data.m_pLinked->GetField();
    if (it->second.get() == m_pLinkedEditor)
        return;
    // Saves the outgoing editor's values first, so they reappear when its kind is chosen again.
    DetachLinkedEditor(pDlg, TRUE);
    m_pLinkedEditor = it->second.get();
    if (!m_controls.Load(pDlg, m_pLinkedEditor->GetTemplateId()))
        return;
    // The linked editor's controls without its own texts, buttons and condition choice, its
    // first control at the placement point.
    const std::vector<UINT> omit = {IDC_FIELD_MATCH_PROMPT,
                                    IDOK,
                                    IDCANCEL,
                                    ID_HELP_BUTTON,
                                    IDC_FIELD_MATCH_SPECIFIC,
                                    IDC_FIELD_MATCH_ANY,
                                    IDC_FIELD_MATCH_NOTSET,
                                    IDC_FIELD_MATCH_GROUP};
    const CDlgTemplate& t = m_controls.GetTemplate();
    // Finds the top left corner of the controls that are kept. Controls at (20,30) and (50,18)
    // give (20,18); with m_place at (12,64), Create gets the offset (-8,46).
    CPoint topLeft(INT_MAX, INT_MAX);
    for (int i = 0; i < t.GetControlCount(); ++i)
        if (std::find(omit.begin(), omit.end(), t.GetControl(i).m_nID) == omit.end()) {
            topLeft.x = std::min(topLeft.x, static_cast<int>(t.GetControl(i).m_rect.left));
            topLeft.y = std::min(topLeft.y, static_cast<int>(t.GetControl(i).m_rect.top));
        }
    // With every control omitted the corner is still INT_MAX, which would spoil the subtraction
    // below.
    if (topLeft.x == INT_MAX)
        topLeft = CPoint(0, 0);
    m_pLinkedEditor->BeforeInitDialog(pDlg);
    m_controls.Create(pDlg, omit, CPoint(m_place.x - topLeft.x, m_place.y - topLeft.y),
                      pDlg->GetDlgItem(IDC_REF_MATCH_FIELD));
    // Filling controls can send notifications that lead the host back into DoDataExchange; the
    // guard makes that call return at once.
    m_bGuard = TRUE;
    CDataExchange dx(pDlg, FALSE);
    m_pLinkedEditor->DoDataExchange(&dx, FALSE);
    m_bGuard = FALSE;
    m_pLinkedEditor->OnInitDialog(pDlg);
}

// The order matters: values are read while the controls exist, the editor's popups let go, and
// then the controls are destroyed. The editor itself stays in m_editors.
void CRefFieldMatchDataEditor::DetachLinkedEditor(CWnd* pDlg, BOOL bSave)
{
    if (!m_pLinkedEditor)
        return;
    if (bSave && !m_controls.IsEmpty()) {
        m_bGuard = TRUE;
        CDataExchange dx(pDlg, TRUE);
        // A failed exchange throws; catching it lets the user change fields with a half-typed
        // value and makes sure the guard is cleared.
        try {
            m_pLinkedEditor->DoDataExchange(&dx, FALSE);
        } catch (...) {
            // What does not read stays as it was.
        }
        m_bGuard = FALSE;
    }
    m_pLinkedEditor->OnDestroy(pDlg);
    m_controls.Destroy();
    m_pLinkedEditor = nullptr;
}

void CRefFieldMatchDataEditor::EnableControls(CWnd*, BOOL bSpecific)
{
    m_controls.EnableAll(bSpecific);
    if (m_pDlg)
        if (CWnd* pCombo = m_pDlg->GetDlgItem(IDC_REF_MATCH_FIELD))
            pCombo->EnableWindow(bSpecific);
}

void CRefFieldMatchDataEditor::DoDataExchange(CDataExchange* pDX, BOOL bSpecific)
{
    if (!m_pLinkedEditor || m_bGuard)
        return;
    m_pLinkedEditor->DoDataExchange(pDX, bSpecific && pDX->m_bSaveAndValidate);
    if (pDX->m_bSaveAndValidate) {
        // The linked criterion is always saved as specific, because its own condition buttons were
        // left out of the controls; the link's condition decides about "any" and "not set".
        CFieldMatchData* pCopy = m_pLinkedEditor->GetWorkingData().Clone();
        if (pCopy)
            pCopy->m_nCondition = fcond_specific;
        m_data.SetLinked(pCopy);
    }
}

void CRefFieldMatchDataEditor::OnDestroy(CWnd* pDlg)
{
    // Nothing is saved here: m_data keeps what the last saving exchange gave it.
    DetachLinkedEditor(pDlg, FALSE);
    m_bInitialised = FALSE;
}

UINT CRefFieldMatchDataEditor::GetTemplateId() const
{
    return IDD_REF_MATCH;
}

// Puts the target's record name in place of the "!". With "Is any ! at all" and the name
// "invoice", bang is 7 and the caption becomes "Is any invoice at all". A "!" missing or in first
// place leaves the caption alone.
BOOL CRefFieldMatchDataEditor::AdjustConditionCaption(int nConditionId, CString& caption)
{
    const int bang = caption.Find('!');
    if (nConditionId != IDC_FIELD_MATCH_ANY || bang < 1)
        return FALSE;
    CReg* pTarget = TargetReg();
    const CEntConfig* pConfig = pTarget ? pTarget->GetConfig() : nullptr;
    caption = caption.Left(bang) + (pConfig ? ExpandTerms(pConfig->m_strSingularName) : CString("record")) +
              caption.Mid(bang + 1);
    return TRUE;
}

BOOL CRefFieldMatchDataEditor::OnDialogMessage(CWnd* pDlg, UINT message, WPARAM wParam, LPARAM, LRESULT* pResult)
{
    if (message != WM_COMMAND || LOWORD(wParam) != IDC_REF_MATCH_FIELD || HIWORD(wParam) != CBN_SELCHANGE ||
        !m_bInitialised)
        return FALSE;
    auto* pCombo = static_cast<CComboBox*>(pDlg->GetDlgItem(IDC_REF_MATCH_FIELD));
    const int i = pCombo->GetCurSel();
    CReg* pTarget = TargetReg();
    if (i < 0 || !pTarget || !pTarget->GetSampleEnt())
        return FALSE;
    const EField field = static_cast<EField>(pCombo->GetItemData(i));
    CFieldVal* pSample = pTarget->GetSampleEnt()->GetFieldVal(field);
    std::unique_ptr<CFieldMatchData> pNew(pSample ? pSample->NewMatchData(field, pTarget, nullptr) : nullptr);
    if (!pNew)
        return FALSE;
    pNew->m_nCondition = fcond_specific;
    // The new criterion's values only reach an editor built for it now; a kept editor of that kind
    // takes over just the field.
    m_data.SetLinked(pNew->Clone());
    InstallLinkedEditor(pDlg);
    *pResult = 0;
    return TRUE;
}

// ---- Sort direction of a link -----------------------------------------------------------------

IMPLEMENT_DYNAMIC(CRefFieldCompareDataDlg, CFieldCompareDataDlg)

CRefFieldCompareDataDlg::CRefFieldCompareDataDlg(CWnd* pParent, CReg* pReg, CRefFieldCompareData& data)
    : CFieldCompareDataDlg(pParent, pReg, data.GetField(), nullptr, IDD_REF_COMPARE), m_ref(data)
{
    m_nDirection = data.IsAscending() ? 1 : 0;
    m_linkedField = data.m_pLinked ? data.m_pLinked->GetField() : FIELD_NONE;
}

BOOL CRefFieldCompareDataDlg::OnInitDialog()
{
    // Needed before the base set-up, whose loading exchange fills the combo from the target's
    // sortable fields.
    m_pTarget = GetRefFieldHost().GetTargetReg(m_pReg, m_field);
    const BOOL result = CFieldCompareDataDlg::OnInitDialog();
    if (CWnd* pLabel = GetDlgItem(IDC_REF_COMPARE_FIELD_LABEL)) {
        CString format, text;
        pLabel->GetWindowText(format);
        text.Format(format, m_pReg->GetFieldLongLabel(m_field).GetString());
        pLabel->SetWindowText(text);
    }
    return result;
}

void CRefFieldCompareDataDlg::DoDataExchange(CDataExchange* pDX)
{
    CFieldCompareDataDlg::DoDataExchange(pDX);
    if (m_pTarget && m_pTarget->GetConfig())
        DDX_FieldCombo(pDX, IDC_REF_COMPARE_FIELD, m_linkedField, m_pTarget->GetConfig()->m_visibleSortable, m_pTarget);
}

INT_PTR CRefFieldCompareDataDlg::DoModal()
{
    const INT_PTR result = CFieldCompareDataDlg::DoModal();
    if (result != IDOK)
        return result;
    // A new key is made only when the field changed or there was none, so an unchanged key keeps
    // its settings.
    if (m_pTarget && m_linkedField != FIELD_NONE &&
        (!m_ref.m_pLinked || m_ref.m_pLinked->GetField() != m_linkedField)) {
        CFieldVal* pSample =
            m_pTarget->GetSampleEnt() ? m_pTarget->GetSampleEnt()->GetFieldVal(m_linkedField) : nullptr;
        if (CFieldCompareData* pKey = pSample ? pSample->NewCompareData(m_linkedField, m_pTarget, 0) : nullptr)
            m_ref.SetLinked(pKey);
    }
    m_ref.SetAscending(m_nDirection == 1);
    return result;
}
