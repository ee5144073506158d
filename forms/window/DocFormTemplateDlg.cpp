/*
 * Runs the template wizard's document controls: a combo of printer/paper configurations and a
 * sample of the chosen layout on the chosen paper. One set of controls serves both the dialog and
 * the wizard page, which forward their initialisation, data exchange and commands to it. A layout
 * change loads that layout's form data, refills the combo and redraws the sample; a printer change
 * redraws the sample alone, and the combo's choice enters the form data when the dialog is saved.
 * The owner's own initialisation has to run between BeforeInit and AfterInit, since an updating
 * flag mutes the combo in that span.
 */
#include "forms/window/DocFormTemplateDlg.h"

#include "platform/window/Controls.h"
#include "platform/window/ResourceData.h"

#include "resources/forms/ids/DocFormTemplateDialogs.h"
#include "resources/forms/ids/FormsDialogs.h"

#include "foundation/ConfigObjectMapMgr.h"

#include "database/RegDoc.h"
#include "database/RegDocConfigObjectMapMgr.h"
#include "registers/Reg.h"

#include "ui/MyDialog.h"

#include "forms/DocFormZoom.h"
#include "forms/window/DocFormWnd.h"

#include <algorithm>
#include <vector>

// A function-local static returned by reference, so a caller can assign another factory through
// it. It starts empty, and AfterInit then uses CreateDocFormWndSample.
DocFormSampleFactoryFn& DocFormSampleFactory()
{
    static DocFormSampleFactoryFn factory;
    return factory;
}

namespace {

// The form window in sample display: the layout drawn without a record, the whole page in view,
// the printer and paper told in the description beneath it.
class CDocFormWndSample : public CDocFormSample {
public:
    CDocFormWndSample(CReg* pReg) : m_pReg(pReg) {}
    // Not part of CDocFormSample, so it is called on the concrete type before the object is handed
    // out. The description and the sample mode are set before the window exists. FALSE means there
    // is no window and the object must be dropped.
    BOOL Create(CWnd* pParent, const RECT& rect, UINT nId, CWnd* pDescription)
    {
        m_wnd.AttachControls(nullptr, nullptr, static_cast<CStatic*>(pDescription), FALSE, TRUE, nullptr,
                             DOCZOOM_WHOLE_PAGE);
        m_wnd.SetDisplayMode(CDocFormWnd::modeSample, FALSE);
        if (!m_wnd.CreateEx(WS_EX_CLIENTEDGE, AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW), "Sample",
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, rect, pParent, nId))
            return FALSE;
        m_wnd.SetScrollSizes(1, 1);
        return TRUE;
    }
    // Definition and record are both in place before the single Refresh, so the layout is drawn
    // once from a matching pair.
    void ShowDefinition(const CString& definition) override
    {
        m_wnd.SetFormDefinition(definition, FALSE);
        // No record: the register alone lets the window load the layout.
        m_wnd.SetRecord(m_pReg, ENTRY_NONE);
        m_wnd.Refresh();
    }

private:
    CReg* m_pReg;
    CDocFormWnd m_wnd;
};

// Null without a database, which happens when the wizard has no register. Callers test the result
// before they use it.
CConfigObjectMapMgr* PrinterConfigs(CRegDoc* pDoc)
{
    return pDoc ? pDoc->GetConfigObjectMapMgr(CRegDoc::configPrinters) : nullptr;
}
}  // namespace

// Null when the window cannot be created; the half-made sample is destroyed here and AfterInit
// leaves the placeholder visible.
std::unique_ptr<CDocFormSample> CreateDocFormWndSample(CReg* pReg, CWnd* pParent, const RECT& rect, UINT nId,
                                                       CWnd* pDescription)
{
    auto sample = std::make_unique<CDocFormWndSample>(pReg);
    if (!sample->Create(pParent, rect, nId, pDescription))
        return nullptr;
    return sample;
}

// ---- the controls -----------------------------------------------------------------------------

CDocFormTemplateCtrls::CDocFormTemplateCtrls(CFormTemplateCtrls& base, CDocFormTemplate& tmpl, CReg* pReg)
    : m_base(base), m_template(tmpl), m_pReg(pReg), m_pDoc(pReg ? pReg->GetDoc() : nullptr)
{
    // A choice of another kind is made over with the chosen layout's form data.
    if (!dynamic_cast<CDocFormTemplateChoice*>(base.m_pData.get())) {
        // Layout and style are copied first, because the assignment to m_pData below destroys the
        // choice they are read from.
        const CString chosen = base.m_pData->m_strLayout;
        const int style = base.m_pData->m_nStyle;
        base.m_pData = tmpl.CreateChoice(chosen, style);
    }
}

// The unchecked cast rests on the constructor, which replaces a choice of another type. Whoever
// assigns m_base.m_pData later must keep it a CDocFormTemplateChoice.
CDocFormData& CDocFormTemplateCtrls::FormData()
{
    return static_cast<CDocFormTemplateChoice&>(*m_base.m_pData).m_formData;
}

// Must precede the owner's base initialisation: the first data exchange fills the combo through
// m_pOwner, and FillPrinterConfigs does nothing while that is null.
void CDocFormTemplateCtrls::BeforeInit(CWnd* pOwner)
{
    m_pOwner = pOwner;
    m_bUpdating = TRUE;
}

void CDocFormTemplateCtrls::AfterInit()
{
    if (CWnd* placeholder = m_pOwner->GetDlgItem(IDC_DOC_FORM_TEMPLATE_PLACEHOLDER)) {
        CRect rect;
        placeholder->GetWindowRect(&rect);
        m_pOwner->ScreenToClient(&rect);
        CWnd* pDescription = m_pOwner->GetDlgItem(IDC_DOC_FORM_TEMPLATE_DESCRIPTION);
        // An installed factory wins even when there is a register. With neither factory nor
        // register there is no sample, and RefreshSample does nothing.
        if (DocFormSampleFactory())
            m_pSample = DocFormSampleFactory()(m_pOwner, rect, IDC_DOC_FORM_TEMPLATE_SAMPLE, pDescription);
        else if (m_pReg)
            m_pSample = CreateDocFormWndSample(m_pReg, m_pOwner, rect, IDC_DOC_FORM_TEMPLATE_SAMPLE, pDescription);
        // Hidden only once something has taken its place; otherwise the dialog keeps the
        // placeholder.
        if (m_pSample)
            placeholder->ShowWindow(SW_HIDE);
    }
    RefreshSample();
    m_bUpdating = FALSE;
}

// Rebuilds the combo from the database's configurations and selects the given one. With "A4" and
// "Letter" stored and "Draft" selected, the list becomes A4, Draft, Letter with Draft chosen. It
// does not touch the form data or m_bUpdating; callers raise the flag around it.
void CDocFormTemplateCtrls::FillPrinterConfigs(const CString& selected)
{
    auto* combo = m_pOwner ? static_cast<CComboBox*>(m_pOwner->GetDlgItem(IDC_DOC_FORM_TEMPLATE_PRINTER)) : nullptr;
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
    // The map yields its names in no useful order. Sorting also matters to SelectString below,
    // which takes the first entry that begins with the text: "A4" sorts before "A4 Landscape", so
    // the shorter name is found first.
    std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    for (const CString& name : names)
        combo->AddString(name);
    combo->SelectString(-1, selected);
}

// Empty when there is no combo or nothing is selected; callers read that as no choice made.
CString CDocFormTemplateCtrls::GetSelectedPrinterConfig() const
{
    auto* combo = m_pOwner ? static_cast<CComboBox*>(m_pOwner->GetDlgItem(IDC_DOC_FORM_TEMPLATE_PRINTER)) : nullptr;
    CString text;
    if (combo && combo->GetCurSel() >= 0)
        combo->GetLBText(combo->GetCurSel(), text);
    return text;
}

void CDocFormTemplateCtrls::DoDataExchange(CDataExchange* pDX)
{
    if (!pDX->m_bSaveAndValidate) {
        // The earlier value is restored instead of FALSE, because the first load runs between
        // BeforeInit and AfterInit, where the flag has to stay raised.
        const BOOL updating = m_bUpdating;
        m_bUpdating = TRUE;
        FillPrinterConfigs(FormData().m_printerConfig);
        m_bUpdating = updating;
    } else {
        const CString chosen = GetSelectedPrinterConfig();
        // With nothing selected, the configuration already in the form data stays.
        if (!chosen.IsEmpty())
            FormData().SetPrinterConfigName(chosen);
    }
}

void CDocFormTemplateCtrls::OnLayoutChanged()
{
    if (m_base.m_bInitialising)
        return;
    const CString layout = m_base.GetChosenLayout();
    m_base.m_pData->m_strLayout = layout;
    // The layout's form data replace the current ones whole, so a printer picked earlier gives way
    // to the layout's own configuration. The combo is refilled afterwards to match.
    FormData() = m_template.GetLayoutFormData(layout);
    m_bUpdating = TRUE;
    FillPrinterConfigs(FormData().m_printerConfig);
    m_bUpdating = FALSE;
    RefreshSample();
}

// Reads the controls and not the form data, so it shows a printer choice that DoDataExchange has
// not saved yet.
void CDocFormTemplateCtrls::RefreshSample()
{
    if (m_pSample)
        m_pSample->ShowDefinition(
            m_template.BuildSampleDefinition(m_base.GetChosenLayout(), GetSelectedPrinterConfig()));
}

void CDocFormTemplateCtrls::OnPrinterConfigs()
{
    CConfigObjectMapMgr* list = PrinterConfigs(m_pDoc);
    if (!list)
        return;
    // Cancelling the list, or leaving it without a name, keeps the combo's current choice.
    CString chosen;
    // The sample keeps the previous paper until the next change.
    if (list->ShowListDialog(m_pDoc, &chosen, GetSelectedPrinterConfig()) && !chosen.IsEmpty()) {
        m_bUpdating = TRUE;
        FillPrinterConfigs(chosen);
        m_bUpdating = FALSE;
    }
}

// FALSE passes the command on to the owner's base class; TRUE ends its handling in the owner's
// OnCommand.
BOOL CDocFormTemplateCtrls::OnCommand(UINT nId, UINT nCode)
{
    if ((nId == IDC_FORM_TEMPLATE_LAYOUT && nCode == CBN_SELCHANGE) ||
        (nId == IDC_FORM_TEMPLATE_LAYOUT_TREE && nCode == TVN_SELCHANGED)) {
        OnLayoutChanged();
        return TRUE;
    }
    if (nId == IDC_DOC_FORM_TEMPLATE_PRINTER && nCode == CBN_SELCHANGE) {
        if (!m_bUpdating)
            RefreshSample();
        return TRUE;
    }
    if (nCode == BN_CLICKED && nId == ID_DOC_FORM_TEMPLATE_PRINTER_CONFIGS) {
        OnPrinterConfigs();
        return TRUE;
    }
    if (nCode == BN_CLICKED && nId == IDC_DOC_FORM_TEMPLATE_PRINTER_EDIT) {
        const CString name = GetSelectedPrinterConfig();
        if (CConfigObjectMapMgr* list = PrinterConfigs(m_pDoc); list && !name.IsEmpty())
            list->EditByName(name, m_pOwner, m_pDoc, 0);
        return TRUE;
    }
    return FALSE;
}

// ---- the dialog -------------------------------------------------------------------------------

namespace {
// A template whose own wizard script is not in the program yet (one that another template's
// wizard brings) shows the document templates' wizard, which has every control it could need.
UINT WizardDialogOf(const CDocFormTemplate& tmpl)
{
    const UINT nID = UINT(tmpl.m_nWizardDialog);
    return AfxFindDialogResource(nID) ? nID : UINT(IDD_DOC_FORM_TEMPLATE_WIZARD);
}
}  // namespace

CDocFormTemplateDlg::CDocFormTemplateDlg(CReg* pReg, CDocFormTemplate& tmpl, const CString& layout, int nStyle,
                                         BOOL bForForm, CWnd* pParent)
    : CFormTemplateDlg(pReg, tmpl, layout, nStyle, bForForm, pParent, WizardDialogOf(tmpl)),
      m_docCtrls(m_ctrls, tmpl, pReg)
{}

// BeforeInit gives the controls their owner before the base class exchanges data. AfterInit
// follows because the sample needs the chosen layout and the filled combo.
BOOL CDocFormTemplateDlg::OnInitDialog()
{
    m_docCtrls.BeforeInit(this);
    const BOOL result = CFormTemplateDlg::OnInitDialog();
    m_docCtrls.AfterInit();
    return result;
}

void CDocFormTemplateDlg::DoDataExchange(CDataExchange* pDX)
{
    CFormTemplateDlg::DoDataExchange(pDX);
    m_docCtrls.DoDataExchange(pDX);
}

BOOL CDocFormTemplateDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_docCtrls.OnCommand(LOWORD(wParam), HIWORD(wParam)))
        return TRUE;
    return CFormTemplateDlg::OnCommand(wParam, lParam);
}

// ---- the page ---------------------------------------------------------------------------------

CDocFormTemplatePage::CDocFormTemplatePage(UINT nIDTemplate, CReg* pReg, CDocFormTemplate& tmpl, const CString& layout,
                                           int nStyle, BOOL bForForm)
    : CMyPropertyPage(nIDTemplate), m_bForForm(bForForm), m_ctrls(pReg, tmpl, layout, nStyle, bForForm),
      m_docCtrls(m_ctrls, tmpl, pReg)
{}

// The page does for itself what the dialog gets from its base class: it attaches the layout and
// style controls and initialises them. InitControls comes before AfterInit, whose sample asks
// those controls for the chosen layout.
BOOL CDocFormTemplatePage::OnInitDialog()
{
    m_ctrls.Attach(this);
    m_docCtrls.BeforeInit(this);
    const BOOL result = CMyPropertyPage::OnInitDialog();
    ExpandWindowTerms(this);
    m_ctrls.InitControls(this);
    m_docCtrls.AfterInit();
    return result;
}

void CDocFormTemplatePage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    m_ctrls.DoDataExchange(pDX);
    m_docCtrls.DoDataExchange(pDX);
}

BOOL CDocFormTemplatePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_docCtrls.OnCommand(LOWORD(wParam), HIWORD(wParam)))
        return TRUE;
    return CMyPropertyPage::OnCommand(wParam, lParam);
}

// A template that is not a document template goes to the general wizard. An existing choice
// supplies the starting layout and style; without one the wizard starts with an empty layout and
// style -1. Cancel leaves the caller's choice untouched.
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
    // Ownership moves out of the finished dialog. The constructor of its document controls has
    // made sure that this is a CDocFormTemplateChoice.
    choice = std::move(dlg.m_ctrls.m_pData);
    return true;
}
