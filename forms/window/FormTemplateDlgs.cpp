/*
 * Lets the user pick one of a register's form templates, and then the layout and style a form is
 * made with. The control block edits a choice of its own: its constructor creates it, the exchange
 * moves it to and from whichever layout and style controls the host dialog has, and
 * RunFormTemplateWizard takes it out only after OK. A host attaches the block before its first
 * exchange and calls InitControls afterwards, as CFormTemplateDlg does.
 */
#include "forms/window/FormTemplateDlgs.h"

#include "resources/forms/ids/FormsDialogs.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "registers/Reg.h"
#include "registers/window/FormHierarchyCtrls.h"

// ==== CChooseFormTemplateDlg ====================================================================

CChooseFormTemplateDlg::CChooseFormTemplateDlg(CReg& reg, int nFormType, BOOL bForForm, CWnd* pParent)
    : CMyDialog(IDD_CHOOSE_FORM_TEMPLATE, pParent), m_bForForm(bForForm)
{
    // A register without a configuration leaves both arrays empty, which DoModal answers with
    // IDCANCEL. The arrays run in parallel: entry i of each belongs to the same template.
    if (const CEntConfig* pConfig = reg.GetConfig())
        for (int i = 0; i < pConfig->GetFormTemplateCount(nFormType); ++i) {
            const CFormTemplate* pTemplate = pConfig->GetFormTemplate(nFormType, i);
            m_names.Add(pTemplate->GetName());
            m_numbers.Add(pTemplate->GetFormKindNumber());
        }
}

INT_PTR CChooseFormTemplateDlg::DoModal()
{
    // Nothing to choose from a single template.
    if (m_names.GetSize() == 1) {
        m_strChosen = m_names[0];
        return IDOK;
    }
    // The exchange refuses OK without a selection, so an empty list could only be cancelled
    // anyway.
    if (m_names.GetSize() == 0)
        return IDCANCEL;
    return CMyDialog::DoModal();
}

BOOL CChooseFormTemplateDlg::OnInitDialog()
{
    const CString word = m_bForForm ? "form" : "template";
    CString caption, text;
    GetWindowText(caption);
    CString formatted;
    // The caption from the resource serves as the format string, so its wording has to keep one
    // placeholder for the word. The prompt below works the same way.
    formatted.Format(caption, word.GetString());
    SetWindowText(ToTitleCase(formatted));
    if (CWnd* pPrompt = GetDlgItem(IDC_CHOOSE_TEMPLATE_PROMPT)) {
        pPrompt->GetWindowText(text);
        formatted.Format(text, word.GetString());
        pPrompt->SetWindowText(formatted);
    }
    return CMyDialog::OnInitDialog();
}

void CChooseFormTemplateDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CHOOSE_TEMPLATE_LIST, m_list);
    if (!pDX->m_bSaveAndValidate) {
        // Filled only while empty, so a second exchange to the controls does not add the names
        // twice. The number goes to the index AddString returned, which need not be i if the list
        // box sorts.
        if (m_list.GetCount() == 0)
            for (INT_PTR i = 0; i < m_names.GetSize(); ++i)
                m_list.SetItemData(m_list.AddString(m_names[i]), DWORD_PTR(m_numbers[i]));
        if (m_strChosen.IsEmpty() && m_names.GetSize() > 0)
            m_strChosen = m_names[0];
        m_list.SelectString(-1, m_strChosen);
        return;
    }
    const int sel = m_list.GetCurSel();
    // Fail throws, so OK without a selection keeps the dialog open and GetText is not reached with
    // index -1.
    if (sel < 0)
        pDX->Fail();
    m_list.GetText(sel, m_strChosen);
}

// ==== CFormTemplateCtrls =======================================================================

CFormTemplateCtrls::CFormTemplateCtrls(CReg* pReg, CFormTemplate& tmpl, const CString& layout, int nStyle,
                                       BOOL bForForm)
    : m_template(tmpl), m_pReg(pReg), m_bForForm(bForForm)
{
    // Has to come first: the layout controls and the count that InitControls tests are taken from
    // the template's layouts.
    tmpl.CallSetUpIfNoLayouts();
    m_pData = tmpl.CreateChoice(layout, nStyle);
    // Without a register or configuration the style arrays stay empty. The style box is then empty
    // and disabled, and the choice keeps the style it was created with.
    if (const CEntConfig* pConfig = pReg ? pReg->GetConfig() : nullptr)
        pConfig->GetSampleFormGroups(&tmpl, m_styleNumbers, m_styleNames);
}

void CFormTemplateCtrls::Attach(CWnd* pOwner)
{
    // Control finds nothing until the owner is set, so an exchange before this would silently skip
    // the controls.
    m_pOwner = pOwner;
    m_bInitialising = TRUE;
}

CWnd* CFormTemplateCtrls::Control(int nIDC) const
{
    return m_pOwner ? m_pOwner->GetDlgItem(nIDC) : nullptr;
}

void CFormTemplateCtrls::DoDataExchange(CDataExchange* pDX)
{
    // The host may have a combo box, a tree or neither for the layout; a missing control is
    // skipped and leaves the choice alone. The casts are unchecked, so a dialog that uses these
    // ids must give them controls of these kinds.
    if (auto* pLayouts = static_cast<CComboBox*>(Control(IDC_FORM_TEMPLATE_LAYOUT))) {
        if (!pDX->m_bSaveAndValidate && pLayouts->GetCount() == 0) {
            CStringArray names;
            CArray<int, int> numbers;
            m_template.GetAllLayouts(names, numbers);
            for (INT_PTR i = 0; i < names.GetSize(); ++i)
                pLayouts->SetItemData(pLayouts->AddString(names[i]), DWORD_PTR(numbers[i]));
        }
        DDX_CBStringExact(pDX, IDC_FORM_TEMPLATE_LAYOUT, m_pData->m_strLayout);
    }
    if (auto* pTree = static_cast<CTreeCtrl*>(Control(IDC_FORM_TEMPLATE_LAYOUT_TREE))) {
        if (!pDX->m_bSaveAndValidate && pTree->GetCount() == 0) {
            if (!m_pHierarchy)
                m_pHierarchy = std::make_unique<CFormHierarchy>();
            // Item data in the tree is looked up in this hierarchy by GetNodeInfo, so the two are
            // rebuilt together and the hierarchy must stay as it is while the tree shows it.
            m_pHierarchy->RemoveAll();
            // The layouts as the leaves of a list of their own, nested at " - " in their names.
            CConfigObjectMapMgr layouts;
            CopyNamedMap(layouts.m_definitions, m_template.m_layouts);
            m_pHierarchy->AddFormLeaves(layouts, m_template.GetFormType());
            m_pHierarchy->GroupLeaves();
            InsertFormHierarchyIntoTree(*m_pHierarchy, *pTree);
        }
        if (pDX->m_bSaveAndValidate) {
            // No selection keeps the layout as it was.
            const CString chosen = TreeSelection();
            if (!chosen.IsEmpty())
                m_pData->m_strLayout = chosen;
        } else {
            m_pHierarchy->MarkForm(m_template.GetFormType(), m_pData->m_strLayout);
            // Walks the whole tree until the stored layout is found. With group A holding B and C,
            // followed by D, the order is A, B, C, D: C has no child or sibling, so the inner loop
            // climbs to A and takes its sibling D. After the last item the climb ends at a null
            // parent, which ends both loops.
            for (HTREEITEM h = pTree->GetRootItem(); h;) {
                CString name;
                if (m_pHierarchy->GetNodeInfo(int(pTree->GetItemData(h)), &name, nullptr, nullptr, nullptr) &&
                    name == m_pData->m_strLayout) {
                    pTree->SelectItem(h);
                    break;
                }
                // Depth first: children, then the next sibling of this item or of a parent.
                HTREEITEM next = pTree->GetChildItem(h);
                while (!next && h) {
                    next = pTree->GetNextSiblingItem(h);
                    if (!next)
                        h = pTree->GetParentItem(h);
                }
                h = next;
            }
        }
    }
    if (auto* pStyles = static_cast<CComboBox*>(Control(IDC_FORM_TEMPLATE_STYLE))) {
        if (pDX->m_bSaveAndValidate) {
            const int sel = pStyles->GetCurSel();
            // With nothing selected the choice keeps its number, so a style that is not in the
            // list survives an OK.
            if (sel >= 0)
                m_pData->m_nStyle = int(pStyles->GetItemData(sel));
        } else {
            if (pStyles->GetCount() == 0)
                for (INT_PTR i = 0; i < m_styleNames.GetSize(); ++i)
                    pStyles->SetItemData(pStyles->AddString(m_styleNames[i]), DWORD_PTR(m_styleNumbers[i]));
            for (int i = 0; i < pStyles->GetCount(); ++i)
                if (int(pStyles->GetItemData(i)) == m_pData->m_nStyle)
                    pStyles->SetCurSel(i);
        }
    }
}

void CFormTemplateCtrls::InitControls(CWnd* pOwner)
{
    m_pOwner = pOwner;
    // A single layout is still shown, but in a disabled control.
    if (CWnd* pLayouts = Control(IDC_FORM_TEMPLATE_LAYOUT))
        pLayouts->EnableWindow(m_template.m_layouts.GetCount() > 1);
    if (CWnd* pTree = Control(IDC_FORM_TEMPLATE_LAYOUT_TREE))
        pTree->EnableWindow(m_template.m_layouts.GetCount() > 1);
    if (CWnd* pStyles = Control(IDC_FORM_TEMPLATE_STYLE))
        pStyles->EnableWindow(m_styleNames.GetSize() > 1);
    if (CWnd* pNote = Control(IDC_FORM_TEMPLATE_NOTE); pNote && !m_bForForm)
        pNote->SetWindowText(ExpandTerms("When you subsequently create a form from this template, you can then make "
                                         "further ~customisations~ using Design Mode (on the Form menu)."));
    m_bInitialising = FALSE;
}

// Reads the controls as they stand now, without waiting for an exchange into m_pData. The combo
// box comes before the tree, and the stored layout is returned only where the dialog has neither.
// A control without a selection gives an empty string.
CString CFormTemplateCtrls::GetChosenLayout() const
{
    if (auto* pLayouts = static_cast<CComboBox*>(Control(IDC_FORM_TEMPLATE_LAYOUT))) {
        CString text;
        const int sel = pLayouts->GetCurSel();
        if (sel >= 0)
            pLayouts->GetLBText(sel, text);
        return text;
    }
    if (Control(IDC_FORM_TEMPLATE_LAYOUT_TREE))
        return TreeSelection();
    return m_pData->m_strLayout;
}

CString CFormTemplateCtrls::TreeSelection() const
{
    auto* pTree = static_cast<CTreeCtrl*>(Control(IDC_FORM_TEMPLATE_LAYOUT_TREE));
    HTREEITEM hItem = pTree ? pTree->GetSelectedItem() : nullptr;
    CString name;
    // The hierarchy is null until an exchange has filled the tree.
    if (!hItem || !m_pHierarchy ||
        !m_pHierarchy->GetNodeInfo(int(pTree->GetItemData(hItem)), &name, nullptr, nullptr, nullptr))
        return CString();
    return name;
}

// Unlike the layout, a style box without a selection falls back to the stored style.
int CFormTemplateCtrls::GetChosenStyle() const
{
    if (auto* pStyles = static_cast<CComboBox*>(Control(IDC_FORM_TEMPLATE_STYLE))) {
        const int sel = pStyles->GetCurSel();
        return sel >= 0 ? int(pStyles->GetItemData(sel)) : m_pData->m_nStyle;
    }
    return m_pData->m_nStyle;
}

// ==== CFormTemplateDlg =========================================================================

CFormTemplateDlg::CFormTemplateDlg(CReg* pReg, CFormTemplate& tmpl, const CString& layout, int nStyle, BOOL bForForm,
                                   CWnd* pParent, UINT nIDTemplate)
    : CMyDialog(nIDTemplate ? nIDTemplate : IDD_FORM_TEMPLATE_WIZARD, pParent), m_bForForm(bForForm),
      m_ctrls(pReg, tmpl, layout, nStyle, bForForm)
{}

BOOL CFormTemplateDlg::OnInitDialog()
{
    m_ctrls.Attach(this);
    SetWindowText(m_ctrls.m_template.GetWizardTitle(m_bForForm));
    const BOOL bResult = CMyDialog::OnInitDialog();
    m_ctrls.InitControls(this);
    return bResult;
}

void CFormTemplateDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    m_ctrls.DoDataExchange(pDX);
}

bool RunFormTemplateWizard(CWnd* pParent, CReg* pReg, CFormTemplate& tmpl, BOOL bForForm,
                           std::unique_ptr<CFormTemplateData>& choice)
{
    // With no choice yet, the template's CreateChoice gets an empty layout and style -1.
    CFormTemplateDlg dlg(pReg, tmpl, choice ? choice->m_strLayout : CString(), choice ? choice->m_nStyle : -1, bForForm,
                         pParent);
    if (dlg.DoModal() != IDOK)
        return false;
    // Moving the data out leaves the dialog's control block without a choice, so its methods must
    // not be used after this. On a cancel the edited data goes with the dialog and the caller's
    // choice is untouched.
    choice = std::move(dlg.m_ctrls.m_pData);
    return true;
}
