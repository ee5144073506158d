/*
 * Three modal dialogs for searching and setting up a register, each moving its data through
 * DoDataExchange. The simple search checks its words as a query before OK can close it, and
 * rereads the register's field pairs after Configure. The text field dialog shows one field at a
 * time: the shown field's controls are saved into a working copy before another field replaces
 * them, and OK saves the last one and applies the whole copy to the register. The advanced find
 * leaves its conditions to its base class and adds a note and a start option.
 */
#include "registers/window/SearchDialogs.h"

#include "platform/window/Controls.h"

#include "resources/registers/ids/SearchDialogs.h"

#include "foundation/MsgBox.h"

#include "database/EntConfig.h"
#include "fields/window/FieldCombo.h"
#include "registers/Reg.h"
#include "registers/SimpleSearch.h"
#include "registers/window/EntCriteriaEditors.h"

namespace {
// Counts characters, not words: it is the limit passed to DDV_MaxChars for the whole search text.
constexpr int MAX_SEARCH_WORDS = 32767;
}  // namespace

// ---- Simple search ----------------------------------------------------------------------------

CRegSimpleSearchDlg::CRegSimpleSearchDlg(CReg& reg, CWnd* pParent)
    : CMyDialog(IDD_REG_SIMPLE_SEARCH, pParent), m_reg(reg)
{
    m_reg.GetSimpleSearchFields(m_fieldPairs);
}

BOOL CRegSimpleSearchDlg::OnInitDialog()
{
    const BOOL bResult = CMyDialog::OnInitDialog();
    ShowNote();
    return bResult;
}

void CRegSimpleSearchDlg::ShowNote()
{
    // This dialog is never shown here; it is made only for its PairText, which turns each stored
    // pair into readable text for the note.
    CRegSimpleSearchFieldPairsDlg texts(m_reg);
    CStringArray pairTexts;
    for (INT_PTR i = 0; i < m_fieldPairs.GetSize(); ++i)
        pairTexts.Add(texts.PairText(m_fieldPairs[i]));
    SetDlgItemText(IDC_SIMPLE_SEARCH_NOTE, FormatSimpleSearchNote(pairTexts));
}

void CRegSimpleSearchDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SIMPLE_SEARCH_WORDS, m_strWords);
    DDV_MaxChars(pDX, m_strWords, MAX_SEARCH_WORDS);
    // With null for both outputs the parse serves as a check only. It is limited to saving so that
    // opening the dialog with empty or half-finished words raises no warning.
    if (pDX->m_bSaveAndValidate && !ParseSimpleSearchQuery(m_strWords, nullptr, nullptr)) {
        WarningMsg(nullptr, 0, "Please enter a valid search query");
        pDX->PrepareEditCtrl(IDC_SIMPLE_SEARCH_WORDS);
        // Fail throws, which abandons the exchange and keeps the dialog open. PrepareEditCtrl has
        // to come before it so that the focus returns to the words.
        pDX->Fail();
    }
}

BOOL CRegSimpleSearchDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_SIMPLE_SEARCH_CONFIGURE && HIWORD(wParam) == BN_CLICKED) {
        CRegSimpleSearchFieldPairsDlg dlg(m_reg, this);
        if (dlg.DoModal() == IDOK) {
            // The nested dialog is given the register, not this copy of the pairs, so the copy
            // must be read again before the note is rebuilt. After Cancel both stay as they were.
            m_reg.GetSimpleSearchFields(m_fieldPairs);
            ShowNote();
        }
        return TRUE;
    }
    return CMyDialog::OnCommand(wParam, lParam);
}

// ---- Text field settings ----------------------------------------------------------------------

namespace {
// These limits serve both the spin buttons' ranges and the checks in ExchangeSettings, so arrows
// and typed numbers obey the same bounds.
constexpr int MAX_NEXT_NUMBER = 999999999;
constexpr int MAX_PADDING = 15;
}  // namespace

CTextFieldSettingsDlg::CTextFieldSettingsDlg(CReg& reg, CWnd* pParent)
    : CMyDialog(IDD_TEXT_FIELD_SETTINGS, pParent), m_reg(reg)
{
    // Without a configuration both lists stay empty and m_field stays FIELD_NONE. m_common is
    // built as a subset of m_all, in the same order.
    if (const CEntConfig* pConfig = m_reg.GetConfig()) {
        m_all = pConfig->m_textFields;
        for (int i = 0; i < m_all.GetSize(); ++i)
            if (pConfig->m_firstList.Contains(m_all[i]))
                m_common.AddField(m_all[i]);
    }
    m_settings.Load(m_reg, m_all);
    if (m_all.GetSize() > 0)
        m_field = m_all[0];
}

// A linear search of the working copy; -1 tells ExchangeSettings that there is nothing to load or
// save for the field.
int CTextFieldSettingsDlg::IndexOf(EField field) const
{
    for (int i = 0; i < m_settings.GetCount(); ++i)
        if (m_settings.GetField(i) == field)
            return i;
    return -1;
}

BOOL CTextFieldSettingsDlg::OnInitDialog()
{
    // Settled before the base call, whose data exchange fills the combo from Offered() and selects
    // m_field. With no common fields the filter would offer an empty list, so it is switched off;
    // otherwise the first common field is shown, whatever m_field held.
    if (m_common.GetSize() == 0)
        m_bCommonOnly = FALSE;
    else
        m_field = m_common[0];
    const BOOL bResult = CMyDialog::OnInitDialog();
    if (m_common.GetSize() == 0)
        GetDlgItem(IDC_TFS_COMMON_ONLY)->EnableWindow(FALSE);
    static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_TFS_NEXT_NUMBER_SPIN))->SetRange32(0, MAX_NEXT_NUMBER);
    static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_TFS_PADDING_SPIN))->SetRange32(0, MAX_PADDING);
    // DoDataExchange covers only the tick box and the field combo, so the settings of the first
    // field are loaded separately.
    ExchangeSettings(FALSE);
    m_bSetUp = TRUE;
    UpdateEnables();
    return bResult;
}

void CTextFieldSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    if (m_common.GetSize() > 0)
        DDX_Check(pDX, IDC_TFS_COMMON_ONLY, m_bCommonOnly);
    DDX_FieldCombo(pDX, IDC_TFS_FIELD, m_field, Offered(), &m_reg);
}

// Works on a copy of the field's settings, so a value refused halfway leaves the working copy
// untouched. This exchange is run by hand rather than through UpdateData, so the exception thrown
// by a failed check must be caught here and turned into FALSE. A field without settings counts as
// success, letting callers carry on.
BOOL CTextFieldSettingsDlg::ExchangeSettings(BOOL bSave)
{
    const int nIndex = IndexOf(m_field);
    if (nIndex < 0)
        return TRUE;
    CTextFieldSettings settings = m_settings.At(nIndex);
    CDataExchange dx(this, bSave);
    try {
        DDX_Check(&dx, IDC_TFS_DUP_DETECT, settings.m_bDupDetection);
        DDX_Check(&dx, IDC_TFS_ON_INSERT, settings.m_bSetOnInsert);
        DDX_Check(&dx, IDC_TFS_ON_UPDATE, settings.m_bSetOnUpdate);
        DDX_Check(&dx, IDC_TFS_ON_IMPORT, settings.m_bSetOnImport);
        DDX_Text(&dx, IDC_TFS_TEXT, settings.m_strValue);
        DDV_MaxChars(&dx, settings.m_strValue, 32767);
        DDX_Check(&dx, IDC_TFS_USE_SEQ, settings.m_bUseSeq);
        DDX_Text(&dx, IDC_TFS_NEXT_NUMBER, settings.m_nNextSeq);
        DDV_MinMaxInt(&dx, settings.m_nNextSeq, 0, MAX_NEXT_NUMBER);
        DDX_Text(&dx, IDC_TFS_PADDING, settings.m_nSeqPadding);
        DDV_MinMaxInt(&dx, settings.m_nSeqPadding, 0, MAX_PADDING);
        if (bSave) {
            // An empty string means the settings are acceptable; anything else is the message to
            // show, and the store below is not reached.
            const CString refusal = settings.CheckForSave();
            if (!refusal.IsEmpty()) {
                WarningMsg(nullptr, 0, "%s", refusal);
                dx.PrepareEditCtrl(IDC_TFS_TEXT);
                dx.Fail();
            }
            m_settings.At(nIndex) = settings;
        }
    } catch (CUserException&) {
        return FALSE;
    }
    return TRUE;
}

void CTextFieldSettingsDlg::UpdateEnables()
{
    if (!m_bSetUp)
        return;
    // The initial value matters only when at least one of the three occasions is ticked, and the
    // numbering only when Use Seq is ticked too. With On Insert ticked and Use Seq clear, the text
    // and Use Seq are enabled while next number and padding stay disabled.
    const BOOL bSetOn = IsDlgButtonChecked(IDC_TFS_ON_INSERT) == BST_CHECKED ||
                        IsDlgButtonChecked(IDC_TFS_ON_UPDATE) == BST_CHECKED ||
                        IsDlgButtonChecked(IDC_TFS_ON_IMPORT) == BST_CHECKED;
    const BOOL bSeq = bSetOn && IsDlgButtonChecked(IDC_TFS_USE_SEQ) == BST_CHECKED;
    GetDlgItem(IDC_TFS_TEXT)->EnableWindow(bSetOn);
    GetDlgItem(IDC_TFS_USE_SEQ)->EnableWindow(bSetOn);
    for (UINT nID : {IDC_TFS_NEXT_NUMBER, IDC_TFS_NEXT_NUMBER_SPIN, IDC_TFS_PADDING, IDC_TFS_PADDING_SPIN})
        GetDlgItem(int(nID))->EnableWindow(bSeq);
}

void CTextFieldSettingsDlg::OnFieldChosen()
{
    CComboBox& combo = *static_cast<CComboBox*>(GetDlgItem(IDC_TFS_FIELD));
    if (combo.GetCurSel() < 0)
        return;
    const EField chosen = static_cast<EField>(combo.GetItemData(combo.GetCurSel()));
    if (chosen == m_field)
        return;
    // m_field still names the old field here, so the controls are saved under it; changing m_field
    // first would store them under the newly chosen one. On failure the combo is put back to the
    // old field.
    if (!ExchangeSettings(TRUE)) {  // the entries of the field shown stay until mended
        SelectComboItemByData(combo, m_field);
        return;
    }
    m_field = chosen;
    ExchangeSettings(FALSE);
    UpdateEnables();
}

void CTextFieldSettingsDlg::OnCommonOnly()
{
    m_bCommonOnly = IsDlgButtonChecked(IDC_TFS_COMMON_ONLY) == BST_CHECKED;
    // A field that is still offered stays on show with its unsaved entries. Unticking the box
    // cannot drop the shown field, because the common fields are part of the full list.
    if (!Offered().Contains(m_field)) {
        if (!ExchangeSettings(TRUE)) {
            // Both the box and the member go back, since Offered() reads the member and must agree
            // with what the box shows.
            CheckDlgButton(IDC_TFS_COMMON_ONLY, m_bCommonOnly ? BST_UNCHECKED : BST_CHECKED);
            m_bCommonOnly = !m_bCommonOnly;
            return;
        }
        m_field = Offered().GetSize() > 0 ? Offered()[0] : FIELD_NONE;
        ExchangeSettings(FALSE);
    }
    CComboBox& combo = *static_cast<CComboBox*>(GetDlgItem(IDC_TFS_FIELD));
    // The field is selected again by its data because its position differs between the lists: the
    // third of all fields may be the first common one.
    FillFieldCombo(combo, Offered(), &m_reg);
    SelectComboItemByData(combo, m_field);
    UpdateEnables();
}

BOOL CTextFieldSettingsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_TFS_FIELD:
        if (HIWORD(wParam) == CBN_SELCHANGE)
            OnFieldChosen();
        break;
    case IDC_TFS_COMMON_ONLY:
        if (HIWORD(wParam) == BN_CLICKED)
            OnCommonOnly();
        break;
    case IDC_TFS_ON_INSERT:
    case IDC_TFS_ON_UPDATE:
    case IDC_TFS_ON_IMPORT:
    case IDC_TFS_USE_SEQ:
        if (HIWORD(wParam) == BN_CLICKED)
            UpdateEnables();
        break;
    default:
        break;
    }
    return CMyDialog::OnCommand(wParam, lParam);
}

void CTextFieldSettingsDlg::OnOK()
{
    // Only the shown field still needs saving, as the others were stored when they were left. A
    // refused entry keeps the dialog open and nothing reaches the register.
    if (!ExchangeSettings(TRUE))
        return;
    m_bChanged = m_settings.Apply(m_reg);
    CMyDialog::OnOK();
}

// ---- Advanced find ----------------------------------------------------------------------------

CPowerFindDlg::CPowerFindDlg(CReg* pReg, CEntMatchData& match, CWnd* pParent)
    : CEntCriteriaHost(pReg, match, IDD_POWER_FIND, pParent)
{}

BOOL CPowerFindDlg::OnInitDialog()
{
    const BOOL bResult = CEntCriteriaHost::OnInitDialog();
    // The note's control exists only once the base class has initialised the dialog.
    SetDlgItemText(IDC_POWER_FIND_NOTE, m_strNote);
    return bResult;
}

void CPowerFindDlg::DoDataExchange(CDataExchange* pDX)
{
    CEntCriteriaHost::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_POWER_FIND_START_AT_TOP, m_bStartAtTop);
}
