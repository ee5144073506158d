// Map: the copied editor controls; the sort direction dialog; the one-field condition dialog;
// the field and condition dialog (Find); the field and replace dialog.
#include "fields/window/CriteriaDlgs.h"

#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"

#include "resources/storage/ids/CriteriaDialogs.h"
#include "resources/storage/ids/FieldEditors.h"

#include "foundation/MsgBox.h"
#include "foundation/window/WindowUtil.h"

#include "database/Ent.h"
#include "database/EntConfig.h"
#include "fields/FieldCriteria.h"
#include "fields/FieldVal.h"
#include "fields/window/FieldCombo.h"
#include "fields/window/FieldEditors.h"
#include "fields/window/RefFieldEditors.h"
#include "registers/Reg.h"

#include <algorithm>

namespace {
// Handled in CFieldReplaceDlg::WindowProc, where it reruns UpdateEnabling. The value lies in the
// WM_USER range (0x0400 + 0x1F), so it must not clash with another private message sent to the
// same dialog.
constexpr UINT WM_UPDATE_ENABLING = 0x041F;
// The order specific, any, not set matters: index 0, 1 or 2 is turned into a condition in
// CFieldMatchDataDlg::OnCondition, and CFieldMatchDlg keeps its saved captions under the same
// indexes.
const UINT conditionIds[3] = {IDC_FIELD_MATCH_SPECIFIC, IDC_FIELD_MATCH_ANY, IDC_FIELD_MATCH_NOTSET};

CString LongLabel(CReg* pReg, EField field)
{
    return pReg ? pReg->GetFieldLongLabel(field) : CString();
}

// The sample record's value of the field (made when missing), which makes new criteria.
CFieldVal* SampleValue(CReg* pReg, EField field)
{
    CEnt* pSample = pReg ? pReg->GetSampleEnt() : nullptr;
    return pSample ? pSample->GetFieldVal(field) : nullptr;
}

// The item's own text is the format. A missing item, or a text without "%s", is left alone, so a
// second call normally does nothing because the first one used up the placeholder.
void FormatItem(CWnd* pDlg, UINT nID, const CString& arg)
{
    CWnd* pItem = pDlg->GetDlgItem(nID);
    if (!pItem)
        return;
    CString format, text;
    pItem->GetWindowText(format);
    if (format.Find("%s") < 0)
        return;
    text.Format(format, arg.GetString());
    pItem->SetWindowText(text);
}

// Null when the dialog has no such control. The cast is not checked, so the id must belong to a
// combo box.
CComboBox* ComboOf(CWnd* pDlg, UINT nID)
{
    return static_cast<CComboBox*>(pDlg->GetDlgItem(nID));
}

// OK on a field whose kind has no editor here: the user is told and the dialog stays.
void RefuseWithoutEditor(CDataExchange* pDX, BOOL bGuard)
{
    // Only a real save is refused. Filling the controls, and the guarded exchanges made while
    // editors are switched, must pass without a message.
    if (!pDX->m_bSaveAndValidate || bGuard)
        return;
    InfoMsg(nullptr, "Conditions on this field cannot be set here yet. Please choose another field.");
    // Fail throws, which makes UpdateData return FALSE, so the OK handling stops before the dialog
    // closes.
    pDX->Fail();
}

// An exchange of the editor's controls only: the dialog's own exchange is skipped while the
// guard is set. Saving keeps what does not read as it was.
void ExchangeEditorOnly(CMyDialog& dlg, BOOL& bGuard, BOOL bSave)
{
    // The DoDataExchange methods of the field and replace dialogs test this flag, so the field
    // combo is not touched and m_pData is not replaced while it is set.
    bGuard = TRUE;
    if (bSave)
        dlg.UpdateDataPartial(TRUE, FALSE);
    else
        dlg.UpdateData(FALSE);
    bGuard = FALSE;
}

// The cached editor of the field, made for the data when it is new (null for a kind that has
// none); the current editor is detached, saving what its controls hold, when it changes.
template <class TEditor, class TData, class TMake, class TDetach>
TEditor* SwitchCachedEditor(std::map<EField, std::unique_ptr<TEditor>>& editors, const TData& data, TEditor* pCurrent,
                            TMake make, TDetach detach)
{
    // The cache is keyed by field and SetData runs only for a new editor. Going from field A to B
    // and back to A returns A's first editor with the values it held, not the data passed in now.
    const EField field = data.GetField();
    auto it = editors.find(field);
    if (it == editors.end()) {
        std::unique_ptr<TEditor> pNew(make());
        if (!pNew) {
            // Nothing is cached for a kind without an editor, so make is asked again the next time
            // the field is chosen.
            detach();
            return nullptr;
        }
        pNew->SetData(data);
        it = editors.emplace(field, std::move(pNew)).first;
    }
    // detach works on the caller's current editor pointer, which the caller replaces only after
    // this function returns. So it is still the old editor that is saved and destroyed here.
    if (it->second.get() != pCurrent)
        detach();
    return it->second.get();
}

// Detaching an editor: its values taken from its controls first when asked, then its controls go.
template <class TEditor>
void DetachEditorFrom(CMyDialog& dlg, TEditor* pEditor, CCopiedEditorControls& controls, BOOL& bGuard, BOOL bSave)
{
    if (!pEditor)
        return;
    // Without copied controls, for example after a template that did not load, there is nothing to
    // read and the editor keeps the values it has.
    if (bSave && !controls.IsEmpty())
        ExchangeEditorOnly(dlg, bGuard, TRUE);
    // The editor is told first, while its controls still exist. The editor object itself stays in
    // the cache for a later return to the field.
    pEditor->OnDestroy(&dlg);
    controls.Destroy();
}

// The combo's item data holds the field. No combo or no selection gives FIELD_NONE, which callers
// treat as nothing to do.
EField SelectedFieldOf(CWnd* pDlg, UINT nID)
{
    CComboBox* pCombo = ComboOf(pDlg, nID);
    const int i = pCombo ? pCombo->GetCurSel() : -1;
    return i >= 0 ? static_cast<EField>(pCombo->GetItemData(i)) : FIELD_NONE;
}
}  // namespace

// ---- Copied editor controls -------------------------------------------------------------------

void CCopiedEditorControls::Create(CWnd* pDlg, const std::vector<UINT>& omit, CPoint offset, CWnd* pAfter)
{
    // The controls of the last editor go first, so two editors never share the area and control
    // ids are not doubled.
    Destroy();
    HWND hAfter = pAfter ? pAfter->GetSafeHwnd() : nullptr;
    for (int i = 0; i < m_template.GetControlCount(); ++i) {
        const UINT nID = m_template.GetControl(i).m_nID;
        if (std::find(omit.begin(), omit.end(), nID) != omit.end())
            continue;
        HWND h = m_template.CreateControl(i, pDlg, offset);
        if (!h)
            continue;
        // Each new control goes directly behind the one made before it, which keeps the template's
        // tab order. With pAfter = P and template controls A, OK, B where OK is omitted, the order
        // becomes P, A, B.
        if (hAfter)
            ::SetWindowPos(h, hAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // An up-down control took the last window of the dialog as its buddy when it was made:
        // its buddy is the control before it in the template.
        const CDlgTemplate::CControlTemplate& c = m_template.GetControl(i);
        if ((c.m_dwStyle & UDS_AUTOBUDDY) && c.m_strClass.CompareNoCase("msctls_updown32") == 0 && hAfter)
            ::SendMessage(h, UDM_SETBUDDY, WPARAM(hAfter), 0);
        // Moved on only after the buddy is set, since until here hAfter is still the preceding
        // control. Omitted controls and controls that could not be made never become hAfter.
        hAfter = h;
        ::ShowWindow(h, SW_SHOW);
        // The list owns these windows: Destroy, which the destructor also calls, is what removes
        // them.
        m_windows.push_back(h);
    }
}

void CCopiedEditorControls::Destroy()
{
    for (HWND h : m_windows)
        ::DestroyWindow(h);
    // Clearing the list makes a second Destroy harmless and lets IsEmpty report that no editor is
    // shown.
    m_windows.clear();
}

void CCopiedEditorControls::EnableAll(BOOL bEnable) const
{
    for (HWND h : m_windows)
        ::EnableWindow(h, bEnable);
}

// ---- Sort direction ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CFieldCompareDataDlg, CMyDialog)

CFieldCompareDataDlg::CFieldCompareDataDlg(CWnd* pParent, CReg* pReg, EField field, CFieldCompareData* pData,
                                           UINT nTemplateId)
    : CMyDialog(nTemplateId ? nTemplateId : IDD_FIELD_COMPARE, pParent), m_pReg(pReg), m_field(field), m_pData(pData)
{}

INT_PTR CFieldCompareDataDlg::DoModal()
{
    // Direction is the position of the radio in its group: ascending data gives 1, descending
    // gives 0. Without data the member keeps its default of 1 and the caller can read the result
    // from it.
    if (m_pData)
        m_nDirection = m_pData->IsAscending() ? 1 : 0;
    const INT_PTR result = CMyDialog::DoModal();
    // The data changes only on OK, so Cancel leaves the caller's object as it was.
    if (result == IDOK && m_pData)
        m_pData->SetAscending(m_nDirection == 1);
    return result;
}

BOOL CFieldCompareDataDlg::OnInitDialog()
{
    FormatItem(this, IDC_FIELD_COMPARE_PROMPT, LongLabel(m_pReg, m_field));
    return CMyDialog::OnInitDialog();
}

void CFieldCompareDataDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    // DDX_Radio starts at the descending button and counts from there, so descending must be the
    // first radio of the group and ascending the next for 0 and 1 to hold.
    DDX_Radio(pDX, IDC_FIELD_COMPARE_DESCENDING, m_nDirection);
}

BOOL EditFieldCompareData(CFieldCompareData& data, CReg* pReg, CWnd* pParent)
{
    // The more derived kind is tested first, because the plain dialog below would accept it too
    // and offer the direction only.
    if (auto* pRef = dynamic_cast<CRefFieldCompareData*>(&data)) {
        CRefFieldCompareDataDlg dlg(pParent, pReg, *pRef);
        return dlg.DoModal() == IDOK;
    }
    CFieldCompareDataDlg dlg(pParent, pReg, data.GetField(), &data);
    return dlg.DoModal() == IDOK;
}

// ---- The condition on one field ---------------------------------------------------------------

IMPLEMENT_DYNAMIC(CFieldMatchDataDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CFieldMatchDataDlg, CMyDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FIELD_MATCH_ANY, IDC_FIELD_MATCH_SPECIFIC, &CFieldMatchDataDlg::OnCondition)
END_MESSAGE_MAP()

CFieldMatchDataDlg::CFieldMatchDataDlg(CWnd* pParent, CReg* pReg, CFieldMatchDataEditor* pEditor)
    : CMyDialog(pEditor->GetTemplateId(), pParent), m_pEditor(pEditor), m_pReg(pReg)
{}

BOOL CFieldMatchDataDlg::OnInitDialog()
{
    // The editor's first own control: the first of its template that the host does not own.
    CCopiedEditorControls copy;
    // Only the template is read through this object. Create is never called on it, so its
    // destructor has no windows to destroy.
    if (copy.Load(this, m_pEditor->GetTemplateId())) {
        const UINT hostIds[] = {IDC_FIELD_MATCH_PROMPT,
                                IDOK,
                                IDCANCEL,
                                ID_HELP_BUTTON,
                                IDC_FIELD_MATCH_GROUP,
                                IDC_FIELD_MATCH_SPECIFIC,
                                IDC_FIELD_MATCH_ANY,
                                IDC_FIELD_MATCH_NOTSET};
        const CDlgTemplate& t = copy.GetTemplate();
        // The loop stops at the first id that is not a host id. If there is none, m_nFirstEditorId
        // stays 0 and UpdateEnabling leaves everything to the editor.
        for (int i = 0; i < t.GetControlCount() && !m_nFirstEditorId; ++i)
            if (std::find(std::begin(hostIds), std::end(hostIds), t.GetControl(i).m_nID) == std::end(hostIds))
                m_nFirstEditorId = t.GetControl(i).m_nID;
    }
    m_pEditor->BeforeInitDialog(this);
    // Read before the base class initialises the dialog, so that the first exchange to the
    // controls already checks the right radio.
    m_nCondition = m_pEditor->GetWorkingData().m_nCondition;
    const BOOL result = CMyDialog::OnInitDialog();
    FormatItem(this, IDC_FIELD_MATCH_PROMPT, LongLabel(m_pReg, m_pEditor->GetWorkingData().GetField()));
    m_pEditor->OnInitDialog(this);
    // Set last: until now WindowProc passes no messages to the editor and OnCondition ignores
    // clicks, because the editor's controls are not fully set up.
    m_bInitialised = TRUE;
    UpdateEnabling();
    return result;
}

void CFieldMatchDataDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    // DDX_Radio gives the zero-based position in the group, and the result is compared with the
    // fcond_ values. The radios' tab order must therefore match those values. On a save this line
    // must run before the editor's exchange below, which depends on the condition.
    DDX_Radio(pDX, IDC_FIELD_MATCH_SPECIFIC, m_nCondition);
    if (!pDX->m_bSaveAndValidate)
        for (UINT nID : conditionIds) {
            CString caption;
            GetDlgItemText(nID, caption);
            if (m_pEditor->AdjustConditionCaption(int(nID), caption))
                SetDlgItemText(nID, caption);
        }
    // The flag is TRUE only for a save with the specific condition. With any or not set chosen,
    // the editor is told that its values are not the ones in force.
    m_pEditor->DoDataExchange(pDX, pDX->m_bSaveAndValidate && m_nCondition == fcond_specific);
    if (pDX->m_bSaveAndValidate)
        m_pEditor->GetWorkingData().m_nCondition = m_nCondition;
}

// The id argument is not used; the state of the radios decides. The message map catches this as a
// range from the any button to the specific button, so the ids of all the condition radios must
// lie within it.
void CFieldMatchDataDlg::OnCondition(UINT)
{
    if (!m_bInitialised)
        return;
    for (int i = 0; i < 3; ++i)
        if (IsDlgButtonChecked(conditionIds[i]) == BST_CHECKED)
            m_nCondition = i == 0 ? fcond_specific : i == 1 ? fcond_any : fcond_notset;
    UpdateEnabling();
}

void CFieldMatchDataDlg::UpdateEnabling()
{
    const BOOL bSpecific = m_nCondition == fcond_specific;
    if (m_nFirstEditorId) {
        // Every control from the editor's first one up to the OK button.
        BOOL bInRange = FALSE;
        // Sibling order is the tab order, so the template must place the editor's controls
        // together and before OK. Anything between them that belongs to the host would be switched
        // as well.
        for (CWnd* p = GetWindow(GW_CHILD); p; p = p->GetWindow(GW_HWNDNEXT)) {
            const UINT nID = static_cast<UINT>(p->GetDlgCtrlID());
            if (nID == m_nFirstEditorId)
                bInRange = TRUE;
            if (nID == IDOK)
                break;
            if (bInRange)
                p->EnableWindow(bSpecific);
        }
    }
    // Comes after the sweep, which enables or disables the whole range alike. The editor can then
    // make exceptions, such as a control that depends on another one.
    m_pEditor->EnableControls(this, bSpecific);
}

LRESULT CFieldMatchDataDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // The editor sees each message first once the dialog is initialised. One that it handles does
    // not reach the base class, and so not the message map either.
    if (m_pEditor && m_bInitialised && m_pEditor->OnDialogMessage(this, message, wParam, lParam, &result))
        return result;
    // A parent gets WM_DESTROY before its child windows are destroyed, so the editor can still
    // reach its controls here.
    if (message == WM_DESTROY && m_pEditor)
        m_pEditor->OnDestroy(this);
    return CMyDialog::WindowProc(message, wParam, lParam);
}

// FALSE means either Cancel or a kind without an editor; in both cases data is unchanged. The
// editor is declared before the dialog and so outlives it, which the dialog's raw pointer needs.
BOOL EditFieldMatchData(CFieldMatchData& data, CReg* pReg, CWnd* pParent)
{
    std::unique_ptr<CFieldMatchDataEditor> pEditor(data.NewEditor(pReg));
    if (!pEditor)
        return FALSE;
    pEditor->SetData(data);
    CFieldMatchDataDlg dlg(pParent, pReg, pEditor.get());
    if (dlg.DoModal() != IDOK)
        return FALSE;
    pEditor->GetData(data);
    return TRUE;
}

// ---- The offered fields ------------------------------------------------------------------------

void CCommonFieldChoice::Load(CReg* pReg)
{
    // Emptied first, so that a register without a configuration offers no fields rather than those
    // of an earlier load.
    m_all.RemoveAll();
    m_common.RemoveAll();
    const CEntConfig* pConfig = pReg ? pReg->GetConfig() : nullptr;
    if (!pConfig)
        return;
    m_all = pConfig->m_visibleSearchable;
    // The common fields follow the order of the searchable list, not that of the first list.
    // Searchable A, B, C with first list C, A gives A, C; a first-list field that is not
    // searchable is dropped.
    for (int i = 0; i < m_all.GetSize(); ++i)
        if (pConfig->m_firstList.Contains(m_all[i]))
            m_common.AddField(m_all[i]);
}

// Without common fields the whole list is returned even if m_bCommonOnly is still TRUE, as it is
// by default. The reference is to a member whose content changes with the next Load.
const CFieldArray& CCommonFieldChoice::Offered() const
{
    return m_bCommonOnly && HasCommon() ? m_common : m_all;
}

// The preferred field is looked up among all fields, not just the common ones. With A, B, C and
// common C: preferring B gives B, preferring nothing gives C. FIELD_NONE comes back only when no
// field is offered.
EField CCommonFieldChoice::FirstChoice(EField preferred) const
{
    if (preferred != FIELD_NONE && m_all.Contains(preferred))
        return preferred;
    return HasCommon() ? m_common[0] : m_all.GetSize() > 0 ? m_all[0] : FIELD_NONE;
}

void CCommonFieldChoice::InitFor(CWnd* pDlg, UINT nCheckId, EField field)
{
    if (CWnd* pCheck = pDlg->GetDlgItem(nCheckId))
        pCheck->EnableWindow(HasCommon());
    // Unticking the box for an uncommon field makes Offered return the full list, so the combo can
    // show that field. This must therefore run before the first exchange fills the combo.
    m_bCommonOnly = m_common.Contains(field);
}

// The field is passed by value, so a choice read on saving does not reach the caller. The dialogs
// follow the combo through their OnFieldChange instead.
void CCommonFieldChoice::DoDataExchange(CDataExchange* pDX, UINT nComboId, UINT nCheckId, EField field, CReg* pReg)
{
    DDX_FieldCombo(pDX, nComboId, field, Offered(), pReg);
    if (HasCommon())
        DDX_Check(pDX, nCheckId, m_bCommonOnly);
}

// Refilling replaces the combo's items, so callers read the selected field beforehand and pass it
// in to be selected again.
BOOL CCommonFieldChoice::OnToggle(CWnd* pDlg, UINT nComboId, UINT nCheckId, EField field, CReg* pReg)
{
    m_bCommonOnly = pDlg->IsDlgButtonChecked(nCheckId) == BST_CHECKED;
    CComboBox* pCombo = ComboOf(pDlg, nComboId);
    FillFieldCombo(*pCombo, Offered(), pReg);
    return SelectComboItemByData(*pCombo, static_cast<DWORD_PTR>(field));
}

// ---- A field and its condition ----------------------------------------------------------------

IMPLEMENT_DYNAMIC(CFieldMatchDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CFieldMatchDlg, CMyDialog)
    ON_CBN_SELCHANGE(IDC_MATCH_FIELD, &CFieldMatchDlg::OnFieldChange)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FIELD_MATCH_ANY, IDC_FIELD_MATCH_SPECIFIC, &CFieldMatchDlg::OnCondition)
    ON_BN_CLICKED(IDC_MATCH_COMMON_ONLY, &CFieldMatchDlg::OnCommonOnly)
END_MESSAGE_MAP()

CFieldMatchDlg::CFieldMatchDlg(UINT nTemplateId, CWnd* pParent, CReg* pReg)
    : CMyDialog(nTemplateId, pParent), m_pReg(pReg)
{}

// Defaulted here and not in the header, where the data and editor classes held by unique_ptr are
// only declared; deleting them needs the full types.
CFieldMatchDlg::~CFieldMatchDlg() = default;

EField CFieldMatchDlg::SelectedField() const
{
    return SelectedFieldOf(const_cast<CFieldMatchDlg*>(this), IDC_MATCH_FIELD);
}

// m_pData becomes null when there is no register, no sample record or no value for the field, so
// callers test it afterwards.
void CFieldMatchDlg::NewDataForField(EField field)
{
    CFieldVal* pSample = SampleValue(m_pReg, field);
    m_pData.reset(pSample ? pSample->NewMatchData(field, m_pReg, nullptr) : nullptr);
}

BOOL CFieldMatchDlg::OnInitDialog()
{
    m_fields.Load(m_pReg);
    // The caller may preset a condition before the dialog opens. It is kept only if this register
    // offers its field; otherwise the first choice replaces it.
    if (m_pData && !m_fields.IsOffered(m_pData->GetField()))
        m_pData.reset();
    if (!m_pData)
        if (const EField field = m_fields.FirstChoice(FIELD_NONE); field != FIELD_NONE)
            NewDataForField(field);
    // With no field to set a condition on, the dialog closes as cancelled before any controls are
    // filled.
    if (!m_pData) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_fields.InitFor(this, IDC_MATCH_COMMON_ONLY, m_pData->GetField());
    m_nCondition = m_pData->m_nCondition;
    // Taken before an editor can change the captions. SwitchEditor puts these back for editors
    // that do not adjust them.
    for (int i = 0; i < 3; ++i)
        GetDlgItemText(conditionIds[i], m_conditionCaptions[i]);
    const BOOL result = CMyDialog::OnInitDialog();
    // Runs after the base initialisation. During that first exchange m_pEditor is still null, so
    // only the field combo, the box and the radios are filled.
    SwitchEditor();
    m_bInitialised = TRUE;
    return result;
}

void CFieldMatchDlg::SwitchEditor()
{
    // A kind without an editor leaves nothing of the last field's editor.
    m_pEditor = SwitchCachedEditor(
        m_editors, *m_pData, m_pEditor, [&] { return m_pData->NewEditor(m_pReg); }, [&] { DetachEditor(TRUE); });
    if (!m_pEditor)
        return;
    // The editor's controls, placed as its template places them against the specific condition.
    if (!m_controls.Load(this, m_pEditor->GetTemplateId()))
        return;
    const CDlgTemplate& t = m_controls.GetTemplate();
    CPoint offset(0, 0);
    const int nSpecific = t.FindControlIndex(IDC_FIELD_MATCH_SPECIFIC);
    // The offset makes the two specific radios coincide. With the host's at (20, 60) and the
    // template's at (10, 30) it is (10, 30), so an editor control at (25, 45) lands at (35, 75).
    // If either radio is missing, the offset stays (0, 0).
    if (CWnd* pHost = GetDlgItem(IDC_FIELD_MATCH_SPECIFIC); pHost && nSpecific >= 0)
        offset = CPoint(GetWindowRectInParent(pHost).TopLeft() - t.GetControl(nSpecific).m_rect.TopLeft());
    CString templateCaptions[3];
    for (int i = 0; i < 3; ++i) {
        const int k = t.FindControlIndex(conditionIds[i]);
        templateCaptions[i] = k >= 0 ? t.GetControl(k).m_strText : CString();
    }
    m_pEditor->BeforeInitDialog(this);
    m_controls.Create(this,
                      {IDOK, IDCANCEL, ID_HELP_BUTTON, IDC_FIELD_MATCH_PROMPT, IDC_FIELD_MATCH_GROUP,
                       IDC_FIELD_MATCH_SPECIFIC, IDC_FIELD_MATCH_ANY, IDC_FIELD_MATCH_NOTSET},
                      offset, GetDlgItem(IDC_FIELD_MATCH_NOTSET));  // after the condition radios' group
    // The editor is given its own template's caption to adjust. If it declines, the host's
    // original text is set, which also removes a caption left by the previous field's editor.
    for (int i = 0; i < 3; ++i) {
        CString caption = templateCaptions[i];
        SetDlgItemText(conditionIds[i], m_pEditor->AdjustConditionCaption(int(conditionIds[i]), caption)
                                            ? caption
                                            : m_conditionCaptions[i]);
    }
    ExchangeEditorOnly(*this, m_bGuard, FALSE);
    m_pEditor->OnInitDialog(this);
    UpdateEnabling();
}

void CFieldMatchDlg::DetachEditor(BOOL bSave)
{
    DetachEditorFrom(*this, m_pEditor, m_controls, m_bGuard, bSave);
}

void CFieldMatchDlg::UpdateEnabling()
{
    if (!m_pEditor)
        return;
    const BOOL bSpecific = m_nCondition == fcond_specific;
    // All controls are switched alike first; the editor then refines that, so the two calls must
    // keep this order.
    m_controls.EnableAll(bSpecific);
    m_pEditor->EnableControls(this, bSpecific);
}

void CFieldMatchDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    if (!m_bGuard) {
        EField field = m_pData ? m_pData->GetField() : FIELD_NONE;
        m_fields.DoDataExchange(pDX, IDC_MATCH_FIELD, IDC_MATCH_COMMON_ONLY, field, m_pReg);
        DDX_Radio(pDX, IDC_FIELD_MATCH_SPECIFIC, m_nCondition);
    }
    if (!m_pEditor) {
        RefuseWithoutEditor(pDX, m_bGuard);
        return;
    }
    m_pEditor->DoDataExchange(pDX, pDX->m_bSaveAndValidate && !m_bGuard && m_nCondition == fcond_specific);
    // The result is cloned, so m_pData does not depend on the cached editors. A guarded save must
    // not do this: during a switch m_pData already belongs to the new field while m_pEditor is
    // still the old one.
    if (pDX->m_bSaveAndValidate && !m_bGuard) {
        m_pData.reset(m_pEditor->GetWorkingData().Clone());
        if (m_pData)
            m_pData->m_nCondition = m_nCondition;
    }
}

void CFieldMatchDlg::OnFieldChange()
{
    if (!m_bInitialised)
        return;
    const EField field = SelectedField();
    if (field == FIELD_NONE || (m_pData && m_pData->GetField() == field))
        return;
    // The new data brings its own condition, but m_nCondition is left alone, so the radio the user
    // chose stays in force for the new field.
    NewDataForField(field);
    if (m_pData)
        SwitchEditor();
}

void CFieldMatchDlg::OnCondition(UINT nID)
{
    if (!m_bInitialised)
        return;
    m_nCondition = nID == IDC_FIELD_MATCH_SPECIFIC ? fcond_specific
                   : nID == IDC_FIELD_MATCH_ANY    ? fcond_any
                                                   : fcond_notset;
    UpdateEnabling();
}

void CFieldMatchDlg::OnCommonOnly()
{
    if (!m_bInitialised)
        return;
    // FALSE means the shown field is no longer in the list, so the editor has to follow whatever
    // the combo now selects.
    if (!m_fields.OnToggle(this, IDC_MATCH_FIELD, IDC_MATCH_COMMON_ONLY, SelectedField(), m_pReg))
        OnFieldChange();
}

LRESULT CFieldMatchDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (m_pEditor && m_pEditor->OnDialogMessage(this, message, wParam, lParam, &result))
        return result;
    // Nothing is saved here: OK has already stored its result through the exchange, and after
    // Cancel the typed values are not wanted.
    if (message == WM_DESTROY)
        DetachEditor(FALSE);
    return CMyDialog::WindowProc(message, wParam, lParam);
}

IMPLEMENT_DYNAMIC(CQuickFindDlg, CFieldMatchDlg)

CQuickFindDlg::CQuickFindDlg(CWnd* pParent, CReg* pReg) : CFieldMatchDlg(IDD_QUICK_FIND, pParent, pReg) {}

void CQuickFindDlg::DoDataExchange(CDataExchange* pDX)
{
    CFieldMatchDlg::DoDataExchange(pDX);
    // The box is optional in the template. If the base exchange fails, its exception leaves before
    // this and m_bStartAtTop stays as it was.
    if (GetDlgItem(IDC_MATCH_START_AT_TOP))
        DDX_Check(pDX, IDC_MATCH_START_AT_TOP, m_bStartAtTop);
}

// ---- A field, what to find and what to put in its place ---------------------------------------

IMPLEMENT_DYNAMIC(CFieldReplaceDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CFieldReplaceDlg, CMyDialog)
    ON_CBN_SELCHANGE(IDC_REPLACE_FIELD, &CFieldReplaceDlg::OnFieldChange)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FIELD_FIND_ANY, IDC_FIELD_FIND_SPECIFIC, &CFieldReplaceDlg::OnFindCondition)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FIELD_REPLACE_VALUE, IDC_FIELD_REPLACE_NOTHING, &CFieldReplaceDlg::OnReplaceKind)
    ON_BN_CLICKED(IDC_REPLACE_COMMON_ONLY, &CFieldReplaceDlg::OnCommonOnly)
END_MESSAGE_MAP()

CFieldReplaceDlg::CFieldReplaceDlg(UINT nTemplateId, CWnd* pParent, CReg* pReg)
    : CMyDialog(nTemplateId, pParent), m_pReg(pReg)
{}

CFieldReplaceDlg::~CFieldReplaceDlg() = default;

EField CFieldReplaceDlg::SelectedField() const
{
    return SelectedFieldOf(const_cast<CFieldReplaceDlg*>(this), IDC_REPLACE_FIELD);
}

BOOL CFieldReplaceDlg::MayBeNotSet() const
{
    return m_pEditor && m_pEditor->MayBeNotSet();
}

void CFieldReplaceDlg::NewDataForField(EField field)
{
    CFieldVal* pSample = SampleValue(m_pReg, field);
    m_pData.reset(pSample ? pSample->NewReplaceData(field, m_pReg, nullptr) : nullptr);
    if (m_pData) {
        m_pData->LoadSettings(m_settings);
        // Set after the load, so that the data is for the field asked for whatever field the
        // remembered settings name.
        m_pData->m_field = field;
    }
}

BOOL CFieldReplaceDlg::OnInitDialog()
{
    // While m_nBusy is not 0 the change handlers return at once, so notifications caused by
    // filling the controls are not taken for user input.
    m_nBusy = 1;
    m_fields.Load(m_pReg);
    if (m_pData && !m_fields.IsOffered(m_pData->GetField()))
        m_pData.reset();
    // The field remembered in the settings is preferred if this register still offers it.
    if (!m_pData)
        if (const EField field = m_fields.FirstChoice(m_settings.m_field); field != FIELD_NONE)
            NewDataForField(field);
    if (!m_pData) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_fields.InitFor(this, IDC_REPLACE_COMMON_ONLY, m_pData->GetField());
    m_nFindCondition = m_pData->m_nFindCondition;
    m_bReplaceWithNothing = m_pData->m_bReplaceWithNothing;
    const BOOL result = CMyDialog::OnInitDialog();
    SwitchEditor();
    m_nBusy = 0;
    UpdateEnabling();
    return result;
}

void CFieldReplaceDlg::SwitchEditor()
{
    const EField field = m_pData->GetField();
    m_pEditor = SwitchCachedEditor(
        m_editors, *m_pData, m_pEditor, [&] { return m_pData->NewEditor(m_pReg, field); }, [&] { DetachEditor(TRUE); });
    if (!m_pEditor)
        return;
    CFieldReplaceData& working = m_pEditor->GetWorkingData();
    // A cached editor still holds the values from its last use. Loading the settings again brings
    // in what was saved from the previous field's editor, so the criteria carry over from field to
    // field.
    working.LoadSettings(m_settings);
    working.m_field = field;
    m_nFindCondition = working.m_nFindCondition;
    m_bReplaceWithNothing = working.m_bReplaceWithNothing;
    if (!m_controls.Load(this, m_pEditor->GetTemplateId()))
        return;
    CPoint offset(0, 0);
    // The template's origin goes to the corner of the area, 4 lower. An area at (12, 40) gives the
    // offset (12, 44), and a control at (5, 5) lands at (17, 49).
    if (CWnd* pArea = GetDlgItem(IDC_REPLACE_AREA))
        offset = GetWindowRectInParent(pArea).TopLeft() + CPoint(0, 4);
    m_pEditor->BeforeInitDialog(this);
    m_controls.Create(this, {IDOK, IDCANCEL, ID_HELP_BUTTON}, offset, GetDlgItem(IDC_REPLACE_FIELD));
    // Looked up after Create, so a prompt that came with the editor's template is found as well.
    if (CWnd* pPrompt = GetDlgItem(IDC_FIELD_REPLACE_PROMPT)) {
        CString text;
        text.Format("Find records where the '%s' field currently:", LongLabel(m_pReg, field).GetString());
        pPrompt->SetWindowText(text);
    }
    // Counted rather than set, because OnInitDialog calls this with m_nBusy already 1 and must
    // still be busy afterwards.
    ++m_nBusy;
    ExchangeEditorOnly(*this, m_bGuard, FALSE);
    --m_nBusy;
    m_pEditor->OnInitDialog(this);
    UpdateEnabling();
}

void CFieldReplaceDlg::DetachEditor(BOOL bSave)
{
    DetachEditorFrom(*this, m_pEditor, m_controls, m_bGuard, bSave);
}

void CFieldReplaceDlg::UpdateEnabling()
{
    if (!m_pEditor)
        return;
    // Finding unset values and replacing with nothing both need a field that can be empty, so the
    // two radios are enabled together.
    const BOOL bMay = MayBeNotSet();
    if (CWnd* p = GetDlgItem(IDC_FIELD_FIND_NOTSET))
        p->EnableWindow(bMay);
    if (CWnd* p = GetDlgItem(IDC_FIELD_REPLACE_NOTHING))
        p->EnableWindow(bMay);
    m_pEditor->EnableControls(this, m_nFindCondition == fcond_specific, !m_bReplaceWithNothing);
}

void CFieldReplaceDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    if (!m_bGuard) {
        EField field = m_pData ? m_pData->GetField() : FIELD_NONE;
        m_fields.DoDataExchange(pDX, IDC_REPLACE_FIELD, IDC_REPLACE_COMMON_ONLY, field, m_pReg);
    }
    if (!m_pEditor) {
        RefuseWithoutEditor(pDX, m_bGuard);
        return;
    }
    const BOOL bMay = MayBeNotSet();
    if (pDX->m_bSaveAndValidate) {
        // The radios are in the order specific, any, not set.
        if (IsDlgButtonChecked(IDC_FIELD_FIND_SPECIFIC) == BST_CHECKED)
            m_nFindCondition = fcond_specific;
        else if (IsDlgButtonChecked(IDC_FIELD_FIND_ANY) == BST_CHECKED)
            m_nFindCondition = fcond_any;
        else if (IsDlgButtonChecked(IDC_FIELD_FIND_NOTSET) == BST_CHECKED)
            m_nFindCondition = fcond_notset;
        m_bReplaceWithNothing =
            GetDlgItem(IDC_FIELD_REPLACE_VALUE) && IsDlgButtonChecked(IDC_FIELD_REPLACE_NOTHING) == BST_CHECKED;
    }
    // Settings carried over from another field may ask for something this one cannot do. For
    // example, a remembered not set becomes specific here, before the radios are checked or the
    // data is stored.
    if (!bMay) {
        if (m_nFindCondition == fcond_notset)
            m_nFindCondition = fcond_specific;
        m_bReplaceWithNothing = FALSE;
    }
    if (!pDX->m_bSaveAndValidate) {
        CheckRadioButton(IDC_FIELD_FIND_ANY, IDC_FIELD_FIND_SPECIFIC,
                         m_nFindCondition == fcond_specific ? IDC_FIELD_FIND_SPECIFIC
                         : m_nFindCondition == fcond_any    ? IDC_FIELD_FIND_ANY
                                                            : IDC_FIELD_FIND_NOTSET);
        CheckRadioButton(IDC_FIELD_REPLACE_VALUE, IDC_FIELD_REPLACE_NOTHING,
                         m_bReplaceWithNothing ? IDC_FIELD_REPLACE_NOTHING : IDC_FIELD_REPLACE_VALUE);
    } else if (!m_bGuard && m_nFindCondition == fcond_notset && m_bReplaceWithNothing) {
        // Replacing an unset value with nothing would change no record, so this pair is refused. A
        // guarded save lets it pass, since the user is only changing fields.
        InfoMsg(nullptr, "Please specify a replacement value.");
        pDX->Fail();
    }
    const BOOL bSaving = pDX->m_bSaveAndValidate && !m_bGuard;
    m_pEditor->DoDataExchange(pDX, bSaving && m_nFindCondition == fcond_specific, bSaving && !m_bReplaceWithNothing);
    if (pDX->m_bSaveAndValidate) {
        CFieldReplaceData& working = m_pEditor->GetWorkingData();
        working.m_nFindCondition = m_nFindCondition;
        working.m_bReplaceWithNothing = m_bReplaceWithNothing;
        // Done on guarded saves too: this is how values typed for one field reach the settings
        // that the next field loads. Only a real save replaces m_pData.
        working.SaveSettings(m_settings);
        if (!m_bGuard)
            m_pData.reset(working.Clone());
    }
}

void CFieldReplaceDlg::OnFieldChange()
{
    if (m_nBusy)
        return;
    const EField field = SelectedField();
    if (field == FIELD_NONE || (m_pData && m_pData->GetField() == field))
        return;
    // What was typed for the kind so far goes to the remembered settings first.
    if (m_pEditor && !m_controls.IsEmpty())
        ExchangeEditorOnly(*this, m_bGuard, TRUE);
    NewDataForField(field);
    if (m_pData)
        SwitchEditor();
}

void CFieldReplaceDlg::OnFindCondition(UINT)
{
    if (m_nBusy)
        return;
    if (IsDlgButtonChecked(IDC_FIELD_FIND_SPECIFIC) == BST_CHECKED)
        m_nFindCondition = fcond_specific;
    else if (IsDlgButtonChecked(IDC_FIELD_FIND_ANY) == BST_CHECKED)
        m_nFindCondition = fcond_any;
    else
        m_nFindCondition = MayBeNotSet() ? fcond_notset : fcond_specific;
    UpdateEnabling();
}

void CFieldReplaceDlg::OnReplaceKind(UINT)
{
    if (m_nBusy)
        return;
    m_bReplaceWithNothing = MayBeNotSet() && IsDlgButtonChecked(IDC_FIELD_REPLACE_NOTHING) == BST_CHECKED;
    UpdateEnabling();
}

void CFieldReplaceDlg::OnCommonOnly()
{
    if (m_nBusy)
        return;
    // Refilling the combo may send selection changes that are not the user's. The count must drop
    // again before OnFieldChange is called, as that returns at once while busy.
    ++m_nBusy;
    const BOOL bKept = m_fields.OnToggle(this, IDC_REPLACE_FIELD, IDC_REPLACE_COMMON_ONLY, SelectedField(), m_pReg);
    --m_nBusy;
    if (!bKept)
        OnFieldChange();
}

LRESULT CFieldReplaceDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (m_pEditor && m_pEditor->OnDialogMessage(this, message, wParam, lParam, &result))
        return result;
    // Lets the enabling be refreshed by a message to the dialog. The editor is asked first and can
    // take the message itself.
    if (message == WM_UPDATE_ENABLING) {
        UpdateEnabling();
        return 0;
    }
    // The editor is released and its controls destroyed while the dialog's child windows still
    // exist; the settings are not updated from them.
    if (message == WM_DESTROY)
        DetachEditor(FALSE);
    return CMyDialog::WindowProc(message, wParam, lParam);
}
