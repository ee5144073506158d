#include "forms/window/NewUserFormSheet.h"

#include "resources/forms/ids/FormsDialogs.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/MsgBox.h"

#include "database/EntConfig.h"
#include "registers/Reg.h"
#include "registers/window/FormHierarchyCtrls.h"

#include "ui/MyDDX.h"

namespace {
constexpr int kRadios[FORMTYPE_COUNT] = {IDC_NEW_FORM_DOCUMENT, IDC_NEW_FORM_TEXT, IDC_NEW_FORM_HTML};
constexpr int kNotes[FORMTYPE_COUNT] = {IDC_NEW_FORM_DOCUMENT_NOTE, IDC_NEW_FORM_TEXT_NOTE, IDC_NEW_FORM_HTML_NOTE};
// The radio group's order on the page is document, text, HTML: the form types themselves.

CString LoadCaption()
{
    CString text;
    if (!text.LoadString(IDS_NEW_FORM_CAPTION))
        text = "New Form";
    return text;
}
}  // namespace

// ==== The sheet ================================================================================

CNewUserFormSheet::CNewUserFormSheet(CWnd* pParent)
    : CMyPropertySheet(nullptr, LoadCaption(), pParent), m_typeAndNamePage(*this), m_contentPage(*this)
{
    AddPage(&m_typeAndNamePage);
    AddPage(&m_contentPage);
    SetWizardMode();
    m_bFinishIsOK = TRUE;
}

BOOL CNewUserFormSheet::HasTemplates(int nFormType) const
{
    const CEntConfig* pConfig = m_pReg ? m_pReg->GetConfig() : nullptr;
    return pConfig && pConfig->GetFormTemplateCount(nFormType) > 0;
}

INT_PTR CNewUserFormSheet::DoModal()
{
    if (m_nFormType == FORMTYPE_DOCUMENT && !HasTemplates(FORMTYPE_DOCUMENT))
        m_nFormType = FORMTYPE_TEXT;
    if (m_nFormType == FORMTYPE_TEXT && !HasTemplates(FORMTYPE_TEXT))
        m_nFormType = FORMTYPE_HTML;
    if (m_nFormType == FORMTYPE_HTML && !HasTemplates(FORMTYPE_HTML))
        m_nFormType = FORMTYPE_DOCUMENT;
    return CMyPropertySheet::DoModal();
}

// ==== Type and name ============================================================================

CNewUserFormTypeAndNamePage::CNewUserFormTypeAndNamePage(CNewUserFormSheet& sheet)
    : CNewUserFormBasePage(sheet, IDD_NEW_FORM_TYPE_AND_NAME)
{}

BOOL CNewUserFormTypeAndNamePage::OnInitDialog()
{
    const BOOL bResult = CNewUserFormBasePage::OnInitDialog();
    BOOL bFocused = FALSE;
    for (int type = 0; type < FORMTYPE_COUNT; ++type) {
        const BOOL bHas = m_sheet.HasTemplates(type);
        if (CWnd* pRadio = GetDlgItem(kRadios[type])) {
            pRadio->EnableWindow(bHas);
            if (bHas && !bFocused) {
                pRadio->SetFocus();
                bFocused = TRUE;
            }
        }
        if (CWnd* pNote = GetDlgItem(kNotes[type]))
            pNote->EnableWindow(bHas);
    }
    return bResult && !bFocused;
}

BOOL CNewUserFormTypeAndNamePage::OnSetActive()
{
    m_sheet.SetWizardButtons(PSWIZB_NEXT);
    return CNewUserFormBasePage::OnSetActive();
}

void CNewUserFormTypeAndNamePage::DoDataExchange(CDataExchange* pDX)
{
    CNewUserFormBasePage::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_NEW_FORM_DOCUMENT, m_sheet.m_nFormType);
    DDX_Text(pDX, IDC_NEW_FORM_NAME, m_sheet.m_strFormName);
    DDV_TextLength(pDX, IDC_NEW_FORM_NAME, m_sheet.m_strFormName, 1, 255);
    if (!pDX->m_bSaveAndValidate)
        return;
    const CString message = CheckNewFormName(m_sheet.m_strFormName, m_sheet.m_maps);
    if (!message.IsEmpty()) {
        pDX->PrepareEditCtrl(IDC_NEW_FORM_NAME);
        WarningMsg(nullptr, 0, "%s", message);
        pDX->Fail();
    }
}

// ==== Content ==================================================================================

CNewUserFormContentPage::CNewUserFormContentPage(CNewUserFormSheet& sheet)
    : CNewUserFormBasePage(sheet, IDD_NEW_FORM_CONTENT)
{}

BOOL CNewUserFormContentPage::OnInitDialog()
{
    const BOOL bResult = CNewUserFormBasePage::OnInitDialog();
    m_bInitialised = TRUE;
    FillLists();
    return bResult;
}

BOOL CNewUserFormContentPage::OnSetActive()
{
    if (!CNewUserFormBasePage::OnSetActive())
        return FALSE;
    FillLists();
    return TRUE;
}

void CNewUserFormContentPage::FillLists()
{
    // The page's controls exist only once it was made.
    if (!m_bInitialised)
        return;
    const int type = m_sheet.m_nFormType;
    if (type != m_nFilledType) {
        m_nFilledType = type;
        m_list.ResetContent();
        const CEntConfig* pConfig = m_sheet.m_pReg ? m_sheet.m_pReg->GetConfig() : nullptr;
        BOOL bKnown = FALSE;
        for (int i = 0; pConfig && i < pConfig->GetFormTemplateCount(type); ++i) {
            const CFormTemplate* pTemplate = pConfig->GetFormTemplate(type, i);
            m_list.SetItemData(m_list.AddString(pTemplate->GetName()), DWORD_PTR(pTemplate->GetFormKindNumber()));
            bKnown = bKnown || pTemplate->GetName() == m_sheet.m_strTemplateName;
        }
        if (!bKnown && m_list.GetCount() > 0)
            m_list.GetText(0, m_sheet.m_strTemplateName);
        m_list.SelectString(-1, m_sheet.m_strTemplateName);

        m_hierarchy.RemoveAll();
        if (const CConfigObjectMapMgr* pTemplates =
                m_sheet.m_pReg ? m_sheet.m_pReg->GetSampleFormMapMgr(type) : nullptr)
            m_hierarchy.AddFormLeaves(*pTemplates, type);
        m_hierarchy.GroupLeaves();
        m_tree.DeleteAllItems();
        InsertFormHierarchyIntoTree(m_hierarchy, m_tree);

        const BOOL bHasUserTemplates = m_tree.GetCount() > 0;
        if (CWnd* pCopy = GetDlgItem(IDC_NEW_FORM_COPY))
            pCopy->EnableWindow(bHasUserTemplates);
        const BOOL bCreate = m_sheet.m_bCreateNew || !bHasUserTemplates;
        CheckRadioButton(IDC_NEW_FORM_COPY, IDC_NEW_FORM_CREATE, bCreate ? IDC_NEW_FORM_CREATE : IDC_NEW_FORM_COPY);
    }
    UpdateEnabling();
}

void CNewUserFormContentPage::UpdateEnabling()
{
    if (!m_bInitialised)
        return;
    const BOOL bCreate = IsDlgButtonChecked(IDC_NEW_FORM_CREATE) == BST_CHECKED;
    m_list.EnableWindow(bCreate);
    m_tree.EnableWindow(!bCreate);
    // A template's wizard follows a new form.
    m_sheet.SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    m_sheet.SetFinishText(bCreate ? "Continue" : "Finish");
}

BOOL CNewUserFormContentPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if ((id == IDC_NEW_FORM_CREATE || id == IDC_NEW_FORM_COPY) && code == BN_CLICKED) {
        UpdateEnabling();
        return TRUE;
    }
    if (id == IDC_NEW_FORM_TEMPLATES && code == LBN_DBLCLK) {
        m_sheet.PressButton(PSBTN_FINISH);
        return TRUE;
    }
    return CNewUserFormBasePage::OnCommand(wParam, lParam);
}

void CNewUserFormContentPage::DoDataExchange(CDataExchange* pDX)
{
    CNewUserFormBasePage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NEW_FORM_TEMPLATES, m_list);
    DDX_Control(pDX, IDC_NEW_FORM_USER_TEMPLATES, m_tree);
    if (!pDX->m_bSaveAndValidate)
        return;
    m_sheet.m_bCreateNew = IsDlgButtonChecked(IDC_NEW_FORM_CREATE) == BST_CHECKED;
    const int sel = m_list.GetCurSel();
    if (sel >= 0)
        m_list.GetText(sel, m_sheet.m_strTemplateName);
    m_sheet.m_strUserTemplateName.Empty();
    if (HTREEITEM hItem = m_tree.GetSelectedItem()) {
        CString name;
        int type = 0;
        if (m_hierarchy.GetNodeInfo(int(m_tree.GetItemData(hItem)), &name, &type, nullptr, nullptr))
            m_sheet.m_strUserTemplateName = name;
    }
    if (!m_sheet.m_bCreateNew && m_sheet.m_strUserTemplateName.IsEmpty()) {
        pDX->PrepareCtrl(IDC_NEW_FORM_USER_TEMPLATES);
        WarningMsg(nullptr, 0, "Please select %s.", "a form template");
        pDX->Fail();
    }
}
