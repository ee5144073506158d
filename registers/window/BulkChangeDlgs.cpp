// Map: the scope combo; the operation dialog base; change case; transfer field; the commands.
#include "registers/window/BulkChangeDlgs.h"

#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"

#include "resources/registers/ids/BulkChangeDialogs.h"
#include "resources/storage/ids/CriteriaDialogs.h"

#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "database/RegDoc.h"
#include "database/RegDocSettings.h"
#include "fields/window/FieldCombo.h"
#include "registers/Reg.h"

// ---- Scope combo ------------------------------------------------------------------------------

void FillScopeChoices(const CMultipleEntryScope& scope, CWnd* pDlg, UINT nID)
{
    // A dialog without this combo is left as it is.
    auto* pCombo = static_cast<CComboBox*>(pDlg->GetDlgItem(nID));
    if (!pCombo)
        return;
    CStringArray texts;
    CArray<int, int> codes;
    scope.MakeChoices(texts, codes);
    pCombo->ResetContent();
    // The data is set at the index AddString returns, not at i: a sorting combo may put the text
    // elsewhere, and the code must stay with its text.
    for (INT_PTR i = 0; i < texts.GetSize(); ++i)
        pCombo->SetItemData(pCombo->AddString(texts[i]), static_cast<DWORD_PTR>(codes[i]));
}

void DDX_Scope(CDataExchange* pDX, UINT nID, CMultipleEntryScope& scope)
{
    auto* pCombo = static_cast<CComboBox*>(pDX->m_pDlgWnd->GetDlgItem(nID));
    // An unfilled combo has no codes to read, so the scope keeps the value it had.
    if (!pCombo || pCombo->GetCount() == 0)
        return;
    if (pDX->m_bSaveAndValidate) {
        const int i = pCombo->GetCurSel();
        // With nothing selected the first item counts as chosen.
        scope.m_nScope = static_cast<int>(pCombo->GetItemData(i >= 0 ? i : 0));
        return;
    }
    // The scope asked for may not be on offer; the member is then brought into line with the first
    // item, so that it holds a code the combo has.
    if (!SelectComboItemByData(*pCombo, static_cast<DWORD_PTR>(scope.m_nScope)))
        scope.m_nScope = static_cast<int>(pCombo->GetItemData(0));
}

namespace {
CString TitleCasePlural(const CReg* pReg)
{
    // Without a register or its configuration the caption falls back on the general word
    // "records".
    const CEntConfig* pConfig = pReg ? pReg->GetConfig() : nullptr;
    return ToTitleCase(pConfig ? ExpandTerms(pConfig->m_strPluralName) : CString("records"));
}
}  // namespace

// ---- The operation dialog base ----------------------------------------------------------------

IMPLEMENT_DYNAMIC(CMultipleEntryOpDlg, CMyDialog)

CMultipleEntryOpDlg::CMultipleEntryOpDlg(UINT nIDTemplate, CWnd* pParent, CRegIndex* pIndex, int nSelected,
                                         int nRequest)
    : CMyDialog(nIDTemplate, pParent), m_scope(pIndex, nSelected, nRequest), m_pIndex(pIndex),
      m_pReg(pIndex ? pIndex->m_pReg : nullptr), m_pDoc(m_pReg ? m_pReg->GetDoc() : nullptr)
{}

BOOL CMultipleEntryOpDlg::OnInitDialog()
{
    // Without an index the combo stays empty, and DDX_Scope then leaves m_scope alone.
    if (m_pIndex) {
        CString caption;
        GetWindowText(caption);
        if (caption.Find("%s") >= 0) {
            caption.Replace("%s", TitleCasePlural(m_pReg));
            SetCaption(caption);
        }
        FillScopeChoices(m_scope, this, IDC_MULTIPLE_ENTRY_SCOPE);
    }
    // Comes last because the base runs the first data exchange, which needs the scope combo filled
    // to select the current choice.
    return CMyDialog::OnInitDialog();
}

void CMultipleEntryOpDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Scope(pDX, IDC_MULTIPLE_ENTRY_SCOPE, m_scope);
}

// ---- Change case ------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CChangeCaseDlg, CMyDialog)

CChangeCaseDlg::CChangeCaseDlg(CWnd* pParent, const CMultipleEntryScope& scope)
    : CMyDialog(IDD_CHANGE_CASE, pParent), m_scope(scope), m_pReg(scope.GetReg())
{
    // Gathered before the window exists. Without a register the list stays empty, and OnInitDialog
    // closes the dialog.
    if (m_pReg)
        GetChangeCaseFields(*m_pReg, m_fields);
}

BOOL CChangeCaseDlg::OnInitDialog()
{
    // With no field to change, the dialog ends as if cancelled, and RegChangeCase returns without
    // storing options or changing records.
    if (m_fields.GetSize() == 0) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // The options may come from remembered text and name a field that is not offered here; the
    // first one offered takes its place.
    if (!m_fields.Contains(static_cast<EField>(m_options.m_nField)))
        m_options.m_nField = m_fields[0];
    FillScopeChoices(m_scope, this, IDC_MULTIPLE_ENTRY_SCOPE);
    return CMyDialog::OnInitDialog();
}

void CChangeCaseDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Scope(pDX, IDC_MULTIPLE_ENTRY_SCOPE, m_scope);
    EField field = static_cast<EField>(m_options.m_nField);
    DDX_FieldCombo(pDX, IDC_CHANGE_CASE_FIELD, field, m_fields, m_pReg);
    m_options.m_nField = field;
    // The cases count from 1 and the radio buttons from 0: case 2 selects the second button, and
    // that button is read back as 1 and stored as 2.
    int nRadio = m_options.m_nCase - 1;
    DDX_Radio(pDX, IDC_CHANGE_CASE_UPPER, nRadio);
    if (pDX->m_bSaveAndValidate)
        m_options.m_nCase = nRadio + 1;
}

// ---- Transfer field ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CTransferFieldDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CTransferFieldDlg, CMyDialog)
    ON_CBN_SELCHANGE(IDC_TRANSFER_SOURCE, &CTransferFieldDlg::OnSourceChange)
END_MESSAGE_MAP()

CTransferFieldDlg::CTransferFieldDlg(CWnd* pParent, const CMultipleEntryScope& scope)
    : CMyDialog(IDD_TRANSFER_FIELD, pParent), m_scope(scope), m_pReg(scope.GetReg())
{
    // RefillDestinations and DoDataExchange use m_pReg without a test. They can rely on it because
    // a null register leaves no sources, and the dialog then closes before either runs.
    if (m_pReg)
        GetTransferSourceFields(*m_pReg, m_sources);
}

BOOL CTransferFieldDlg::OnInitDialog()
{
    if (m_sources.GetSize() == 0) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    if (!m_sources.Contains(static_cast<EField>(m_options.m_nSource)))
        m_options.m_nSource = m_sources[0];
    FillScopeChoices(m_scope, this, IDC_MULTIPLE_ENTRY_SCOPE);
    FillFieldCombo(*static_cast<CComboBox*>(GetDlgItem(IDC_TRANSFER_SOURCE)), m_sources, m_pReg);
    // Must follow the choice of a valid source above, since the destinations depend on it, and
    // come before the first data exchange, which takes m_destinations.
    RefillDestinations(static_cast<EField>(m_options.m_nSource));
    return CMyDialog::OnInitDialog();
}

void CTransferFieldDlg::RefillDestinations(EField source)
{
    GetTransferDestinationFields(*m_pReg, source, m_destinations);
    // The destination chosen before is kept if the new source allows it; otherwise the first one
    // is taken, or 0 when there is none.
    if (!m_destinations.Contains(static_cast<EField>(m_options.m_nDestination)))
        m_options.m_nDestination = m_destinations.GetSize() > 0 ? m_destinations[0] : 0;
    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_TRANSFER_DESTINATION));
    FillFieldCombo(*pCombo, m_destinations, m_pReg);
    SelectComboItemByData(*pCombo, static_cast<DWORD_PTR>(m_options.m_nDestination));
    // Moving would empty the source, which a required field does not allow, so copying is forced.
    const BOOL bRequired = IsRequiredField(*m_pReg, source);
    if (bRequired) {
        // Both the option and the button are set: the first data exchange sets the buttons from
        // the option, while a later change of source has no exchange to do so.
        m_options.m_bCopy = TRUE;
        CheckRadioButton(IDC_TRANSFER_MOVE, IDC_TRANSFER_COPY, IDC_TRANSFER_COPY);
    }
    // Both buttons come back for a source that is not required, with the copy choice left standing
    // if it was forced before.
    GetDlgItem(IDC_TRANSFER_MOVE)->EnableWindow(!bRequired);
    GetDlgItem(IDC_TRANSFER_COPY)->EnableWindow(!bRequired);
}

void CTransferFieldDlg::OnSourceChange()
{
    auto* pSource = static_cast<CComboBox*>(GetDlgItem(IDC_TRANSFER_SOURCE));
    auto* pDest = static_cast<CComboBox*>(GetDlgItem(IDC_TRANSFER_DESTINATION));
    // The destination shown is saved before the refill, which picks its selection from m_options.
    // Without this a choice made since the last data exchange would be lost.
    const int nDest = pDest->GetCurSel();
    if (nDest >= 0)
        m_options.m_nDestination = static_cast<int>(pDest->GetItemData(nDest));
    const int nSource = pSource->GetCurSel();
    if (nSource >= 0)
        RefillDestinations(static_cast<EField>(pSource->GetItemData(nSource)));
}

void CTransferFieldDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Scope(pDX, IDC_MULTIPLE_ENTRY_SCOPE, m_scope);
    // The options hold plain ints, so the exchange works on EField copies that are written back
    // afterwards.
    EField source = static_cast<EField>(m_options.m_nSource);
    EField destination = static_cast<EField>(m_options.m_nDestination);
    DDX_FieldCombo(pDX, IDC_TRANSFER_SOURCE, source, m_sources, m_pReg);
    DDX_FieldCombo(pDX, IDC_TRANSFER_DESTINATION, destination, m_destinations, m_pReg);
    m_options.m_nSource = source;
    m_options.m_nDestination = destination;
    // Button order gives the meaning: 0 moves and 1 copies; below, 0 fills empty destinations and
    // 1 overwrites.
    int nCopy = m_options.m_bCopy ? 1 : 0;
    int nAlways = m_options.m_bOverwrite ? 1 : 0;
    DDX_Radio(pDX, IDC_TRANSFER_MOVE, nCopy);
    DDX_Radio(pDX, IDC_TRANSFER_IF_EMPTY, nAlways);
    if (pDX->m_bSaveAndValidate) {
        // The rule for required sources is applied again to the source just read, whatever the
        // buttons say.
        m_options.m_bCopy = nCopy == 1 || IsRequiredField(*m_pReg, source);
        m_options.m_bOverwrite = nAlways == 1;
    }
}

// ---- Find + Replace ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CQuickReplaceDlg, CFieldReplaceDlg)

CQuickReplaceDlg::CQuickReplaceDlg(CWnd* pParent, const CMultipleEntryScope& scope)
    : CFieldReplaceDlg(IDD_QUICK_REPLACE, pParent, scope.GetReg()), m_scope(scope)
{}

BOOL CQuickReplaceDlg::OnInitDialog()
{
    // Filled before the base call for the same reason as in the other dialogs: the exchange needs
    // the choices in place.
    FillScopeChoices(m_scope, this, IDC_MULTIPLE_ENTRY_SCOPE);
    return CFieldReplaceDlg::OnInitDialog();
}

void CQuickReplaceDlg::DoDataExchange(CDataExchange* pDX)
{
    CFieldReplaceDlg::DoDataExchange(pDX);
    DDX_Scope(pDX, IDC_MULTIPLE_ENTRY_SCOPE, m_scope);
}

// ---- The commands -----------------------------------------------------------------------------

namespace {
CString RememberedText(CRegDocSettings* pSettings, int nOperation, const CReg& reg)
{
    // Without settings the options are read from an empty text, and Remember stores nothing.
    if (!pSettings)
        return CString();
    switch (nOperation) {
    case bulk_changecase:
        return pSettings->GetChangeCaseData(reg.GetRegNo());
    case bulk_transfer:
        return pSettings->GetTransferFieldData(reg.GetRegNo());
    // Find and replace has no case of its own and is served here; Remember must pair the
    // operations with the same settings.
    default:
        return pSettings->GetQuickReplaceData(reg.GetRegNo());
    }
}

void Remember(CRegDocSettings* pSettings, int nOperation, const CReg& reg, const CString& text)
{
    if (!pSettings)
        return;
    switch (nOperation) {
    case bulk_changecase:
        pSettings->SetChangeCaseData(reg.GetRegNo(), text);
        break;
    case bulk_transfer:
        pSettings->SetTransferFieldData(reg.GetRegNo(), text);
        break;
    default:
        pSettings->SetQuickReplaceData(reg.GetRegNo(), text);
        break;
    }
}

std::vector<int> RunOnScope(CReg& reg, const CMultipleEntryScope& scope, CBulkChange& change, CWnd* pParent)
{
    // Made after the dialog has closed, so it walks the records of the scope the user chose and
    // not of the one first proposed.
    CEntIterator it = scope.MakeIterator();
    return RunBulkChange(reg, it, change, pParent);
}
}  // namespace

std::vector<int> RegChangeCase(CWnd* pParent, CReg& reg, CRegIndex* pIndex, int nSelected, CRegDocSettings* pSettings)
{
    CChangeCaseDlg dlg(pParent, CMultipleEntryScope(&reg, pIndex, nSelected, CMultipleEntryScope::scopeBest));
    // Must come before DoModal, where OnInitDialog checks the remembered field against those on
    // offer.
    dlg.m_options.FromText(RememberedText(pSettings, bulk_changecase, reg));
    if (dlg.DoModal() != IDOK)
        return {};
    // Reached after OK alone, so cancelling keeps the options remembered earlier.
    Remember(pSettings, bulk_changecase, reg, dlg.m_options.ToText());
    CChangeCaseChange change(reg, static_cast<EField>(dlg.m_options.m_nField), dlg.m_options.m_nCase);
    return RunOnScope(reg, dlg.m_scope, change, pParent);
}

std::vector<int> RegTransferField(CWnd* pParent, CReg& reg, CRegIndex* pIndex, int nSelected,
                                  CRegDocSettings* pSettings)
{
    CTransferFieldDlg dlg(pParent, CMultipleEntryScope(&reg, pIndex, nSelected, CMultipleEntryScope::scopeBest));
    dlg.m_options.FromText(RememberedText(pSettings, bulk_transfer, reg));
    if (dlg.DoModal() != IDOK)
        return {};
    // Stored before the question below: declining it changes no record, but the options are still
    // there next time.
    Remember(pSettings, bulk_transfer, reg, dlg.m_options.ToText());
    // The question concerns the destination, the field that receives the values.
    if (!ConfirmBulkChangeOfDupDetectField(reg, static_cast<EField>(dlg.m_options.m_nDestination), bulk_transfer))
        return {};
    CTransferChange change(reg, dlg.m_options);
    return RunOnScope(reg, dlg.m_scope, change, pParent);
}

std::vector<int> RegFindReplace(CWnd* pParent, CReg& reg, CRegIndex* pIndex, int nSelected, CRegDocSettings* pSettings)
{
    CQuickReplaceDlg dlg(pParent, CMultipleEntryScope(&reg, pIndex, nSelected, CMultipleEntryScope::scopeBest));
    dlg.m_settings.FromText(RememberedText(pSettings, bulk_findreplace, reg));
    // The change below is built from m_pData, so an OK that left none is treated as a cancel.
    if (dlg.DoModal() != IDOK || !dlg.m_pData)
        return {};
    Remember(pSettings, bulk_findreplace, reg, dlg.m_settings.ToText());
    if (!ConfirmBulkChangeOfDupDetectField(reg, dlg.m_pData->GetField(), bulk_findreplace))
        return {};
    CFindReplaceChange change(reg, *dlg.m_pData);
    return RunOnScope(reg, dlg.m_scope, change, pParent);
}
