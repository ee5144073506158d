#include "forms/window/DocFormTemplateDlg.h"

#include "resources/forms/ids/DocFormTemplateDialogs.h"
#include "resources/forms/ids/FormsDialogs.h"

#include "foundation/ConfigObjectMapMgr.h"

#include "database/RegDoc.h"
#include "database/RegDocConfigObjectMapMgr.h"
#include "registers/Reg.h"

#include <algorithm>
#include <vector>

DocFormSampleFactoryFn& DocFormSampleFactory()
{
    static DocFormSampleFactoryFn factory;
    return factory;
}

namespace {
CConfigObjectMapMgr* PrinterConfigs(CRegDoc* pDoc)
{
    return pDoc ? pDoc->GetConfigObjectMapMgr(CRegDoc::configPrinters) : nullptr;
}
}  // namespace

CDocFormTemplateDlg::CDocFormTemplateDlg(CReg* pReg, CDocFormTemplate& tmpl, const CString& layout, int nStyle,
                                         BOOL bForForm, CWnd* pParent)
    : CFormTemplateDlg(pReg, tmpl, layout, nStyle, bForForm, pParent, UINT(tmpl.m_nWizardDialog)), m_docTemplate(tmpl),
      m_pDoc(pReg ? pReg->GetDoc() : nullptr)
{
    // A choice of another kind is made over with the chosen layout's form data.
    if (!dynamic_cast<CDocFormTemplateChoice*>(m_ctrls.m_pData.get())) {
        const CString chosen = m_ctrls.m_pData->m_strLayout;
        const int style = m_ctrls.m_pData->m_nStyle;
        m_ctrls.m_pData = tmpl.CreateChoice(chosen, style);
    }
}

CDocFormData& CDocFormTemplateDlg::FormData()
{
    return static_cast<CDocFormTemplateChoice&>(*m_ctrls.m_pData).m_formData;
}

BOOL CDocFormTemplateDlg::OnInitDialog()
{
    m_bUpdating = TRUE;
    const BOOL result = CFormTemplateDlg::OnInitDialog();
    if (DocFormSampleFactory()) {
        CWnd* placeholder = GetDlgItem(IDC_DOC_FORM_TEMPLATE_PLACEHOLDER);
        CRect rect;
        placeholder->GetWindowRect(&rect);
        ScreenToClient(&rect);
        m_pSample = DocFormSampleFactory()(this, rect, IDC_DOC_FORM_TEMPLATE_SAMPLE,
                                           GetDlgItem(IDC_DOC_FORM_TEMPLATE_DESCRIPTION));
        if (m_pSample)
            placeholder->ShowWindow(SW_HIDE);
    }
    RefreshSample();
    m_bUpdating = FALSE;
    return result;
}

void CDocFormTemplateDlg::FillPrinterConfigs(const CString& selected)
{
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_DOC_FORM_TEMPLATE_PRINTER));
    if (!combo)
        return;
    combo->ResetContent();
    std::vector<CString> names;
    if (CConfigObjectMapMgr* list = PrinterConfigs(m_pDoc)) {
        for (POSITION pos = list->m_definitions.GetStartPosition(); pos;) {
            CString name, definition;
            list->m_definitions.GetNextAssoc(pos, name, definition);
            names.push_back(name);
        }
    }
    // A configuration the database lacks is still the form's.
    if (!selected.IsEmpty() && std::find(names.begin(), names.end(), selected) == names.end())
        names.push_back(selected);
    std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    for (const CString& name : names)
        combo->AddString(name);
    combo->SelectString(-1, selected);
}

CString CDocFormTemplateDlg::GetSelectedPrinterConfig() const
{
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_DOC_FORM_TEMPLATE_PRINTER));
    CString text;
    if (combo && combo->GetCurSel() >= 0)
        combo->GetLBText(combo->GetCurSel(), text);
    return text;
}

void CDocFormTemplateDlg::DoDataExchange(CDataExchange* pDX)
{
    CFormTemplateDlg::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate) {
        const BOOL updating = m_bUpdating;
        m_bUpdating = TRUE;
        FillPrinterConfigs(FormData().m_printerConfig);
        m_bUpdating = updating;
    } else {
        const CString chosen = GetSelectedPrinterConfig();
        if (!chosen.IsEmpty())
            FormData().SetPrinterConfigName(chosen);
    }
}

void CDocFormTemplateDlg::OnLayoutChanged()
{
    if (m_ctrls.m_bInitialising)
        return;
    const CString layout = m_ctrls.GetChosenLayout();
    m_ctrls.m_pData->m_strLayout = layout;
    FormData() = m_docTemplate.GetLayoutFormData(layout);
    m_bUpdating = TRUE;
    FillPrinterConfigs(FormData().m_printerConfig);
    m_bUpdating = FALSE;
    RefreshSample();
}

void CDocFormTemplateDlg::RefreshSample()
{
    if (m_pSample)
        m_pSample->ShowDefinition(
            m_docTemplate.BuildSampleDefinition(m_ctrls.GetChosenLayout(), GetSelectedPrinterConfig()));
}

void CDocFormTemplateDlg::OnPrinterConfigs()
{
    CConfigObjectMapMgr* list = PrinterConfigs(m_pDoc);
    if (!list)
        return;
    CString chosen;
    // The sample keeps the previous paper until the next change, as the form's own list does
    // not redraw it either.
    if (list->ShowListDialog(m_pDoc, &chosen, GetSelectedPrinterConfig()) && !chosen.IsEmpty()) {
        m_bUpdating = TRUE;
        FillPrinterConfigs(chosen);
        m_bUpdating = FALSE;
    }
}

BOOL CDocFormTemplateDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDC_FORM_TEMPLATE_LAYOUT && code == CBN_SELCHANGE) {
        OnLayoutChanged();
        return TRUE;
    }
    if (id == IDC_DOC_FORM_TEMPLATE_PRINTER && code == CBN_SELCHANGE) {
        if (!m_bUpdating)
            RefreshSample();
        return TRUE;
    }
    if (code == BN_CLICKED && id == ID_DOC_FORM_TEMPLATE_PRINTER_CONFIGS) {
        OnPrinterConfigs();
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_DOC_FORM_TEMPLATE_PRINTER_EDIT) {
        const CString name = GetSelectedPrinterConfig();
        if (CConfigObjectMapMgr* list = PrinterConfigs(m_pDoc); list && !name.IsEmpty())
            list->EditByName(name, this, m_pDoc, 0);
        return TRUE;
    }
    return CFormTemplateDlg::OnCommand(wParam, lParam);
}

bool RunDocFormTemplateWizard(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                              std::unique_ptr<CFormTemplateData>& choice)
{
    auto* docTemplate = dynamic_cast<CDocFormTemplate*>(&tmpl);
    if (!docTemplate)
        return RunFormTemplateWizard(pParent, pReg, tmpl, bForForm, choice);
    CDocFormTemplateDlg dlg(pReg, *docTemplate, choice ? choice->m_strLayout : CString(),
                            choice ? choice->m_nStyle : -1, bForForm, pParent);
    if (dlg.DoModal() != IDOK)
        return false;
    choice = std::move(dlg.m_ctrls.m_pData);
    return true;
}
