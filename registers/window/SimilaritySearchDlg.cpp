/*
 * Asks for a field, a text and a threshold, scans the chosen records for similar text and reports
 * the matches. RunSimilaritySearch prepares the parameters from the remembered string and the
 * selected record, runs the dialog, then scans, orders and shows the results.
 * RunSimilaritySearchCommand wraps it with the document's settings and passes the records found on
 * for tagging. Within the dialog, m_bCommonOnly decides which of two field lists the combo offers,
 * so it has to be settled before each fill.
 */
#include "registers/window/SimilaritySearchDlg.h"

#include "resources/registers/ids/RecordViewDialogs.h"

#include "foundation/MsgBox.h"
#include "foundation/StringUtil.h"

#include "database/EntConfig.h"
#include "database/RegDoc.h"
#include "database/RegDocSettings.h"
#include "database/RegIndex.h"
#include "fields/window/FieldCombo.h"
#include "registers/EntIterator.h"
#include "registers/Reg.h"
#include "registers/window/BulkChangeDlgs.h"

#include "ui/MyDDX.h"
#include "ui/controls/ControlDDX.h"
#include "ui/print/TextPrintDlg.h"

IMPLEMENT_DYNAMIC(CSimilaritySearchDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CSimilaritySearchDlg, CMyDialog)
    ON_COMMAND(IDC_SIMILARITY_COMMON_ONLY, &CSimilaritySearchDlg::OnCommonOnly)
END_MESSAGE_MAP()

CSimilaritySearchDlg::CSimilaritySearchDlg(CWnd* pParent, CReg* pReg, CRegIndex* pIndex, int nSelected)
    : CMyDialog(IDD_SIMILARITY_SEARCH, pParent),
      m_scope(pReg, pIndex, nSelected, CMultipleEntryScope::scopeIndexOrAll, TRUE, TRUE, TRUE), m_pReg(pReg)
{}

BOOL CSimilaritySearchDlg::OnInitDialog()
{
    const CEntConfig* pConfig = m_pReg ? m_pReg->GetConfig() : nullptr;
    if (pConfig)
        m_textFields = pConfig->m_textFields;
    // Without a configuration m_textFields is empty, so the loop body never reaches the null
    // pConfig.
    for (INT_PTR i = 0; i < m_textFields.GetSize(); ++i)
        if (pConfig->m_firstList.Contains(m_textFields[i]))
            m_commonFields.Add(m_textFields[i]);
    m_bHasCommon = m_commonFields.GetSize() > 0;
    if (m_textFields.GetSize() > 0) {
        // A remembered field is kept if it is still a text field of this kind; otherwise the first
        // common field is taken, or the first text field when none is common. A remembered field
        // outside the common ones clears the box, so that the combo's list contains it.
        if (m_params.m_field == invalid || !m_textFields.Contains(m_params.m_field)) {
            m_params.m_field = m_bHasCommon ? m_commonFields[0] : m_textFields[0];
            m_bCommonOnly = m_bHasCommon;
        } else if (!m_commonFields.Contains(m_params.m_field)) {
            m_bCommonOnly = 0;
        }
    }
    if (!m_bHasCommon)
        m_bCommonOnly = 0;
    // The choices must be in place before the base call, whose data exchange selects the current
    // scope among them.
    FillScopeChoices(m_scope, this, IDC_SIMILARITY_SCOPE);
    CMyDialog::OnInitDialog();
    // A kind without text fields has nothing to compare.
    if (m_textFields.GetSize() == 0) {
        // Ending the dialog here makes DoModal return IDCANCEL, which RunSimilaritySearch treats
        // like a cancelled search.
        EndDialog(IDCANCEL);
        return FALSE;
    }
    if (CWnd* pBox = GetDlgItem(IDC_SIMILARITY_COMMON_ONLY))
        pBox->EnableWindow(m_bHasCommon);
    return TRUE;
}

void CSimilaritySearchDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    if (GetDlgItem(IDC_SIMILARITY_SCOPE))
        DDX_Scope(pDX, IDC_SIMILARITY_SCOPE, m_scope);
    DDX_MyComboBox(pDX, IDC_SIMILARITY_FIELD, m_fieldCombo);
    // Without common fields the box is left out of the exchange and m_bCommonOnly keeps the 0 set
    // in OnInitDialog.
    if (m_bHasCommon) {
        DDX_MyControl(pDX, IDC_SIMILARITY_COMMON_ONLY, m_commonButton);
        DDX_Check(pDX, IDC_SIMILARITY_COMMON_ONLY, m_bCommonOnly);
    }
    // Comes after the box's exchange, so that on saving the list picked here agrees with the box.
    DDX_FieldCombo(pDX, IDC_SIMILARITY_FIELD, m_params.m_field, m_bCommonOnly ? m_commonFields : m_textFields, m_pReg);
    DDX_Text(pDX, IDC_SIMILARITY_TEXT, m_params.m_strText);
    DDX_MyControl(pDX, IDC_SIMILARITY_THRESHOLD, m_thresholdEdit);
    DDX_Percentage(pDX, IDC_SIMILARITY_THRESHOLD, m_params.m_threshold);
    // Thresholds from 5 to 100 percent are accepted; anything outside fails the check and keeps
    // the dialog open.
    DDV_PercentageRange(pDX, m_params.m_threshold, CDecimal::Constant(5), CDecimal::Constant(100));
    // DDX_Radio stores the position within the button group: 0 for the "no" button, 1 for the one
    // after it, which fits the flag directly.
    DDX_Radio(pDX, IDC_SIMILARITY_IGNORE_NO, m_params.m_bIgnoreExact);
}

void CSimilaritySearchDlg::OnCommonOnly()
{
    m_bCommonOnly = IsDlgButtonChecked(IDC_SIMILARITY_COMMON_ONLY) ? 1 : 0;
    const int sel = m_fieldCombo.GetCurSel();
    // Refilling the combo loses its selection, so the field is held by its item data; its position
    // may differ in the other list.
    const DWORD_PTR current = sel >= 0 ? m_fieldCombo.GetItemData(sel) : 0;
    FillFieldCombo(m_fieldCombo, m_bCommonOnly ? m_commonFields : m_textFields, m_pReg);
    SelectComboItemByData(m_fieldCombo, current);
}

// ---- The search command --------------------------------------------------------------------

namespace {

CString EntFieldText(CReg& reg, int nEntry, EField field)
{
    CEntFieldValPtr value;
    reg.GetEntFieldVal(value, nEntry, field);
    return value.GetText("");
}

}  // namespace

CSignedDWordVector RunSimilaritySearch(CReg& reg, CWnd* pParent, CRegIndex* pIndex, int nSelected,
                                       CRegDocSettings* pSettings)
{
    CSignedDWordVector found;
    CSimilaritySearchDlg dlg(pParent, &reg, pIndex, nSelected);
    const int nReg = reg.GetRegNo();
    if (pSettings)
        dlg.SetParamsString(pSettings->GetSimilaritySearchData(nReg));
    CSimilaritySearchParams& params = dlg.m_params;
    // The entry number is tested for ENTRY_NONE first, so IsEntAllocated is asked only about an
    // actual selection.
    const BOOL bRecord = nSelected != ENTRY_NONE && reg.IsEntAllocated(nSelected);
    // The kind names the field that suits a first search best (an animal's name, a contact's
    // surname).
    const CEntConfig& config = *reg.GetConfig();
    const EField preferred = config.m_similarityField;
    // No usable field was remembered, so the kind's preferred one is set before the dialog opens;
    // OnInitDialog would otherwise fall back on the first common or text field. The selected
    // record's text is filled in only where no search text exists yet.
    if (params.m_field == invalid) {
        if (preferred != invalid && config.m_textFields.Contains(preferred)) {
            params.m_field = preferred;
            if (bRecord && params.m_strText.IsEmpty())
                params.m_strText = EntFieldText(reg, nSelected, preferred);
        }
    }
    // For some kinds (animals) the selected record's text is what is searched for, whatever was
    // remembered.
    if (config.m_bSimilarityOfSelected && preferred != invalid && params.m_field == preferred && bRecord)
        params.m_strText = EntFieldText(reg, nSelected, preferred);

    // Cancelling returns an empty list and leaves the remembered parameters as they were.
    if (dlg.DoModal() != IDOK)
        return found;
    // Stored before the scan, so the parameters are remembered even when nothing matches.
    if (pSettings)
        pSettings->SetSimilaritySearchData(nReg, dlg.GetParamsString());

    CSimilaritySearchResult result;
    ScanForSimilarRecords(reg, dlg.MakeScope(), params, nullptr, result);
    if (result.m_matches.empty()) {
        DispatchMessageBox("No similarity matches were found.", nullptr, MB_OK | MB_ICONINFORMATION, 0, 0, 0, nullptr);
        return found;
    }
    // Ordering comes before both the report and the copying of entry numbers, so the two list the
    // matches in the same order.
    OrderSimilarityMatches(reg, result);
    CTextPrintDlg report(reg.GetDoc(), 0, pParent);
    report.SetCaption("Similarity Search Results");
    report.SetTextString("Similarity Search");
    report.m_nHelpId = HID_SIMILARITY_RESULTS;
    report.SetText(ConvertLFToCRLF(FormatSimilarityReport(reg, params.m_field, result)));
    report.DoModal();
    // The entry numbers are collected after the report is closed; how it was closed makes no
    // difference to the result.
    for (const SSimilarityMatch& m : result.m_matches)
        found.Add(m.m_nEntry);
    return found;
}

CSignedDWordVector RunSimilaritySearchCommand(CReg& reg, CWnd* pParent, CRegIndex* pIndex, int nSelected)
{
    CRegDoc* pDoc = reg.GetDoc();
    // Without a document the search still runs, but with null settings: nothing is remembered, and
    // the tagging below is skipped.
    CSignedDWordVector found =
        RunSimilaritySearch(reg, pParent, pIndex, nSelected, pDoc ? pDoc->GetSettings() : nullptr);
    // An empty result, whether from cancelling or from finding no match, brings no tagging.
    if (pDoc && found.GetCount() > 0) {
        std::vector<int> entries;
        for (int i = 0; i < found.GetCount(); ++i)
            entries.push_back(found.GetAt(i));
        pDoc->TagLocatedEnts(&reg, entries,
                             {"Similarity Search", "PromptTagRecordsAfterSimilaritySearch",
                              "PromptSelectTagAfterSimilaritySearch", "PromptClearTagsAfterSimilaritySearch"});
    }
    // The caller gets the full list of matches whatever came of the tagging.
    return found;
}
