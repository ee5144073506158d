#include "registers/window/UserFormsDlg.h"

#include "platform/window/Menu.h"

#include "resources/registers/ids/RecordViewDialogs.h"
#include "resources/toolkit/ToolkitPictures.h"

#include "foundation/ConfigObject.h"
#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/MsgBox.h"
#include "foundation/UserFeedback.h"

#include "database/EntConfig.h"
#include "database/RegDoc.h"
#include "registers/Reg.h"
#include "registers/window/FormHierarchyCtrls.h"

#include "ui/Cmd.h"
#include "ui/CmdTable.h"
#include "ui/GetTextDlg.h"
#include "ui/controls/ControlDDX.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CUserFormsDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CUserFormsDlg, CMyDialog)
    ON_LBN_DBLCLK(IDC_USER_FORMS_LIST, &CUserFormsDlg::OnListDblClk)
    ON_LBN_SELCHANGE(IDC_USER_FORMS_LIST, &CUserFormsDlg::OnListSelChange)
END_MESSAGE_MAP()

namespace {

// Raises the dialog's busy counter for the length of one operation.
class CBusy {
public:
    explicit CBusy(int& counter) : m_counter(counter) { ++m_counter; }
    ~CBusy() { --m_counter; }
    CBusy(const CBusy&) = delete;
    CBusy& operator=(const CBusy&) = delete;

private:
    int& m_counter;
};

// The buttons' commands: each runs the dialog's operation of the same name.
class CUserFormsDlgNewCmd : public CCmd<CUserFormsDlg> {
public:
    using CCmd::CCmd;
    // New forms come from the forms' templates.
    BOOL IsEnabled() override { return CCmdBase::IsEnabled() && bool(CUserFormsDlg::Services().newForm); }
    void Execute() override { m_pOwner->NewForm(); }
};

class CUserFormsDlgCloneCmd : public CCmd<CUserFormsDlg> {
public:
    using CCmd::CCmd;
    void Execute() override { m_pOwner->Duplicate(); }
};

class CUserFormsDlgEditCmd : public CCmd<CUserFormsDlg> {
public:
    using CCmd::CCmd;
    // HTML forms have no properties here.
    BOOL IsEnabled() override
    {
        const CUserFormsDlg::CElt* pSel = m_pOwner->GetSelectedElt();
        return CCmdBase::IsEnabled() && pSel && pSel->m_nKind != CUserFormsDlg::kindHtml;
    }
    void Execute() override { m_pOwner->EditProperties(); }
};

class CUserFormsDlgDeleteCmd : public CCmd<CUserFormsDlg> {
public:
    using CCmd::CCmd;
    // The register keeps at least one form.
    BOOL IsEnabled() override
    {
        return CCmdBase::IsEnabled() && m_pOwner->GetSelectedElt() && m_pOwner->GetEltCount() > 1;
    }
    void Execute() override { m_pOwner->DeleteSelected(); }
};

class CUserFormsDlgRenameCmd : public CCmd<CUserFormsDlg> {
public:
    using CCmd::CCmd;
    void Execute() override { m_pOwner->Rename(); }
};

class CUserFormsDlgMenuPreviewCmd : public CCmd<CUserFormsDlg> {
public:
    using CCmd::CCmd;
    void Execute() override { m_pOwner->PreviewMenu(); }
};

// The dialog's buttons.
const SCmdRow<CUserFormsDlg> kButtons[] = {
    {IDC_USER_FORMS_NEW, &Make<CUserFormsDlgNewCmd>},
    {IDC_USER_FORMS_DUPLICATE, &Make<CUserFormsDlgCloneCmd>},
    {IDC_USER_FORMS_PROPERTIES, &Make<CUserFormsDlgEditCmd>},
    {IDC_USER_FORMS_DELETE, &Make<CUserFormsDlgDeleteCmd>},
    {IDC_USER_FORMS_RENAME, &Make<CUserFormsDlgRenameCmd>},
    {IDC_USER_FORMS_PREVIEW_MENU, &Make<CUserFormsDlgMenuPreviewCmd>},
};

// The record kind's built-in definition of a form of that kind and name; empty for none.
CString BuiltInDefinition(const CReg* pReg, int nKind, const CString& name)
{
    const CEntConfig* pConfig = pReg ? pReg->GetConfig() : nullptr;
    return pConfig ? pConfig->GetNamedEntryText(nKind, name) : CString();
}

}  // namespace

CUserFormsDlg::CUserFormsDlg(CReg* pReg, CWnd* pParent) : CMyDialog(IDD_USER_FORMS, pParent), m_pReg(pReg) {}

CUserFormsDlg::~CUserFormsDlg() = default;

CUserFormServices& CUserFormsDlg::Services()
{
    static CUserFormServices services;
    return services;
}

// ==== The register's maps =====================================================================

void CUserFormsDlg::CopyFromReg()
{
    for (int kind = 0; kind < nKinds; ++kind) {
        const CConfigObjectMapMgr* pForms = m_pReg ? m_pReg->GetUserFormMapMgr(kind) : nullptr;
        m_definitions[kind].RemoveAll();
        m_ids[kind].RemoveAll();
        if (!pForms)
            continue;
        CopyNamedMap(m_definitions[kind], pForms->m_definitions);
        CopyNamedMap(m_ids[kind], pForms->m_ids);
    }
}

BOOL CUserFormsDlg::TakeIntoReg(BOOL bLinkBuiltIns)
{
    BOOL bTaken = FALSE;
    for (int kind = 0; kind < nKinds; ++kind) {
        CConfigObjectMapMgr* pForms = m_pReg ? m_pReg->GetUserFormMapMgr(kind) : nullptr;
        if (!pForms)
            continue;
        CNamedStringMap definitions;
        CopyNamedMap(definitions, m_definitions[kind]);
        if (bLinkBuiltIns) {
            POSITION pos = m_definitions[kind].GetStartPosition();
            while (pos) {
                CString name, definition;
                m_definitions[kind].GetNextAssoc(pos, name, definition);
                if (!definition.IsEmpty() && definition == BuiltInDefinition(m_pReg, kind, name))
                    definitions.SetAt(name, CString());
            }
        }
        if (!NamedMapsEqual<CNamedStringMap, CString>(definitions, pForms->m_definitions)) {
            CopyNamedMap(pForms->m_definitions, definitions);
            bTaken = TRUE;
        }
        if (!NamedMapsEqual<CNamedIntMap, int>(m_ids[kind], pForms->m_ids)) {
            CopyNamedMap(pForms->m_ids, m_ids[kind]);
            bTaken = TRUE;
        }
    }
    if (bTaken) {
        if (CRegDoc* pDoc = m_pReg->GetDoc())
            pDoc->SetModifiedFlag();
        m_pReg->m_formHierarchy.RemoveAll();
    }
    return bTaken;
}

BOOL CUserFormsDlg::RunNewFormWizard(CWnd* pParent, int& nKind, CString& name)
{
    if (!Services().newForm || !m_pReg)
        return FALSE;
    int kind = kindDocument, nId = -1;
    CString definition;
    if (!Services().newForm(pParent, *m_pReg, m_definitions, m_ids, kind, name, definition, nId) ||
        definition.IsEmpty() || kind < 0 || kind >= nKinds || name.IsEmpty())
        return FALSE;
    m_definitions[kind].SetAt(name, definition);
    m_ids[kind].SetAt(name, nId);
    nKind = kind;
    return TRUE;
}

void CUserFormsDlg::ShowCustomiseHint(int nKind, BOOL bFromDialog)
{
    if (nKind == kindDocument && !bFromDialog)
        InfoMsg("DesignModePrompt",
                "To make further ~customisations~ to this form, use the Design Mode feature:\n\n1. Select 'Design "
                "Mode' from the Form menu.\n2. Point at the part of the form you want to ~customise~, double-click "
                "and make changes. Repeat as necessary.\n3. When finished, select 'Design Mode' again from the Form "
                "menu.\n\nNOTES:\n1. If this is a 'merge' form, you should first open the 'Form Properties' window "
                "(use the Form menu) and then select the name of the image file that contains the form layout. When "
                "doing this you should also:\n- (a) switch to the 'Default-Landscape' printer layout if the form is "
                "landscape oriented;\n- (b) set the alignment to North-West;\n- (c) turn OFF the 'Stretch' "
                "option;\n- (d) turn ON the 'Bleed' option\n2. If this is not a 'merge' form, but you would like to "
                "use a 'watermark' image as a background, select 'Form Properties' (also on the Form menu) and enter "
                "the image file name.");
    else if (nKind == kindText && !bFromDialog)
        InfoMsg("TextFormPropertiesPrompt",
                "To make further ~customisations~ to this form, select 'Form Properties' from the Form menu.");
    else if (nKind == kindDocument)
        InfoMsg("DesignModePrompt",
                "It is possible to make other ~customisations~ to your new form by use of the Design Mode "
                "feature:\n\n1. First, close the ~Organise~ Forms window that you're currently using.\n2. Check that "
                "your new form is displayed in the main window. If not, click the 'Display' button, locate your new "
                "form and select it.\n3. Now select 'Design Mode' from the Form menu.\n4. Point at the part of the "
                "form you want to ~customise~ and double-click to make changes. Repeat as necessary.\n5. When "
                "finished, select 'Design Mode' again from the Form menu.");
    else if (nKind == kindText)
        InfoMsg("TextFormPropertiesPrompt",
                "It is possible to make further ~customisations~ to your new form by use of the Form Properties "
                "window:\n\n1. First, close the ~Organise~ Forms window that you're currently using.\n2. Check that "
                "your new form is displayed in the main window. If not, click the 'Display' button, locate your new "
                "form and select it.\n3. Now select 'Form Properties' from the Form menu.");
}

// ==== The list ================================================================================

int CUserFormsDlg::GetEltCount()
{
    return m_list.GetSafeHwnd() ? m_list.GetCount() : 0;
}

const CUserFormsDlg::CElt* CUserFormsDlg::GetElt(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetEltCount())
        return nullptr;
    return reinterpret_cast<const CElt*>(m_list.GetItemData(nIndex));
}

const CUserFormsDlg::CElt* CUserFormsDlg::GetSelectedElt()
{
    return m_list.GetSafeHwnd() ? GetElt(m_list.GetCurSel()) : nullptr;
}

CString CUserFormsDlg::LineText(const CElt& elt)
{
    if (elt.m_nKind == kindText)
        return elt.m_strName + " [text]";
    if (elt.m_nKind == kindHtml)
        return elt.m_strName + " [html]";
    return elt.m_strName;
}

BOOL CUserFormsDlg::OnInitDialog()
{
    CBusy busy(m_nBusy);
    CMyDialog::OnInitDialog();
    int preselect = -1;
    // Kind by kind, each in name order; an empty definition stands for the built-in one.
    for (int kind = 0; kind < nKinds; ++kind) {
        std::vector<CString> names;
        POSITION pos = m_definitions[kind].GetStartPosition();
        while (pos) {
            CString name, definition;
            m_definitions[kind].GetNextAssoc(pos, name, definition);
            names.push_back(name);
        }
        std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
        for (const CString& name : names) {
            CElt elt;
            elt.m_strName = name;
            elt.m_nKind = kind;
            m_definitions[kind].Lookup(name, elt.m_strDefinition);
            if (elt.m_strDefinition.IsEmpty())
                elt.m_strDefinition = BuiltInDefinition(m_pReg, kind, name);
            if (!m_ids[kind].Lookup(name, elt.m_nId))
                elt.m_nId = -1;
            AddElt(elt);
            if (kind == m_nPreselectKind && name == m_strPreselectName)
                preselect = GetEltCount() - 1;
        }
    }
    m_list.SetCurSel(preselect >= 0 ? preselect : (GetEltCount() > 0 ? 0 : -1));
    m_list.SetFocus();
    m_previewButton.SetToolkitImage(PIC_POPUP_ARROW);
    UpdateControlStates();
    return FALSE;  // the list has the focus
}

void CUserFormsDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_MyControl(pDX, IDC_USER_FORMS_LIST, m_list);
    DDX_MyControl(pDX, IDC_USER_FORMS_PREVIEW_MENU, m_previewButton);
    if (pDX->m_bSaveAndValidate) {
        const CElt* pSel = GetSelectedElt();
        m_strSelectedName = pSel ? pSel->m_strName : CString();
        m_nSelectedKind = pSel ? pSel->m_nKind : -1;
        UpdateMaps();
    }
}

BOOL CUserFormsDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (UINT(nCode) == UINT(CN_UPDATE_COMMAND_UI) && pExtra && IsFormHierarchyCommandId(int(nID)) &&
        m_previewTree.FindById(int(nID))) {
        static_cast<CCmdUI*>(pExtra)->Enable(m_previewTree.GetNodeInfo(int(nID), nullptr, nullptr, nullptr, nullptr));
        return TRUE;
    }
    if (std::unique_ptr<CCmdBase> cmd = NewCmdFromTable<CUserFormsDlg>(kButtons, this, nID)) {
        if (UINT(nCode) == UINT(CN_COMMAND) && IsBusy())
            return TRUE;
        if (RouteCmdObject(cmd.get(), nCode, pExtra, pHandlerInfo)) {
            if (UINT(nCode) == UINT(CN_COMMAND))
                UpdateControlStates();
            return TRUE;
        }
    }
    return CMyDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CUserFormsDlg::UpdateMaps()
{
    for (int kind = 0; kind < nKinds; ++kind) {
        m_definitions[kind].RemoveAll();
        m_ids[kind].RemoveAll();
    }
    for (int i = 0; i < GetEltCount(); ++i) {
        const CElt* pElt = GetElt(i);
        m_definitions[pElt->m_nKind].SetAt(pElt->m_strName, pElt->m_strDefinition);
        // -1 is a form without a value: the maps then have none either.
        if (pElt->m_nId != -1)
            m_ids[pElt->m_nKind].SetAt(pElt->m_strName, pElt->m_nId);
    }
}

void CUserFormsDlg::AddElt(const CElt& elt)
{
    m_elts.push_back(std::make_unique<CElt>(elt));
    const int item = m_list.AddItem(LineText(elt));
    m_list.SetItemData(item, reinterpret_cast<DWORD_PTR>(m_elts.back().get()));
    m_list.SetCurSel(item);
}

// ==== The operations ==========================================================================

void CUserFormsDlg::DeleteSelected()
{
    if (IsBusy())
        return;
    const int sel = m_list.GetCurSel();
    if (sel < 0)
        return;
    m_list.DeleteString(sel);
    const int count = m_list.GetCount();
    m_list.SetCurSel(count == 0 ? -1 : std::min(sel, count - 1));
}

BOOL CUserFormsDlg::NameTakenByOther(const CString& name, const CElt* pExcept)
{
    for (int i = 0; i < GetEltCount(); ++i) {
        const CElt* pElt = GetElt(i);
        if (pElt != pExcept && pElt->m_strName == name)
            return TRUE;
    }
    return FALSE;
}

BOOL CUserFormsDlg::AskName(LPCTSTR caption, const CString& prompt, CString& name, const CElt* pExcept)
{
    for (;;) {
        CGetTextDlg ask(IDD_GET_TEXT, this);
        ask.SetCaption(caption);
        ask.SetPrompt(prompt);
        ask.SetInitialText(name);
        ask.SetAllowedChars(FORM_NAME_CHARS);
        if (ask.DoModal() != IDOK)
            return FALSE;
        name = ask.GetText();
        if (!NameTakenByOther(name, pExcept))
            return TRUE;
        InfoMsg(nullptr, "There is already a form named '%s'.\n\nPlease choose a different name.", name);
    }
}

void CUserFormsDlg::Duplicate()
{
    if (IsBusy())
        return;
    CBusy busy(m_nBusy);
    const CElt* pSel = GetSelectedElt();
    if (!pSel)
        return;
    CString name = "Copy of " + pSel->m_strName;
    if (!AskName("Duplicate Form", "Enter a name for the new form:", name, nullptr))
        return;
    CElt copy = *pSel;
    copy.m_strName = name;
    AddElt(copy);
}

void CUserFormsDlg::Rename()
{
    if (IsBusy())
        return;
    CBusy busy(m_nBusy);
    const int sel = m_list.GetCurSel();
    const CElt* pSel = GetElt(sel);
    if (!pSel)
        return;
    CString prompt;
    prompt.Format("Enter the new name for the form currently named '%s':", LPCTSTR(pSel->m_strName));
    CString name = pSel->m_strName;
    if (!AskName("Rename Form", prompt, name, pSel) || name == pSel->m_strName)
        return;
    CElt* pElt = const_cast<CElt*>(pSel);
    pElt->m_strName = name;
    m_list.DeleteString(sel);
    const int item = m_list.InsertString(sel, LineText(*pElt));
    m_list.SetItemData(item, reinterpret_cast<DWORD_PTR>(pElt));
    m_list.SetCurSel(item);
}

void CUserFormsDlg::EditProperties()
{
    if (IsBusy())
        return;
    CBusy busy(m_nBusy);
    const CElt* pSel = GetSelectedElt();
    if (!pSel || pSel->m_nKind == kindHtml || !m_pReg)
        return;
    // Installed with the form windows at start (the start-up checks it).
    if (!Services().editProperties)
        return;
    CString definition = pSel->m_strDefinition;
    int nId = pSel->m_nId;
    if (!Services().editProperties(this, *m_pReg, pSel->m_nKind, definition, nId))
        return;
    CElt* pElt = const_cast<CElt*>(pSel);
    pElt->m_strDefinition = definition;
    pElt->m_nId = nId;
}

void CUserFormsDlg::NewForm()
{
    if (IsBusy())
        return;
    CBusy busy(m_nBusy);
    m_list.SetCurSel(-1);
    UpdateMaps();
    int kind = kindDocument;
    CString name;
    if (!RunNewFormWizard(this, kind, name))
        return;
    CElt elt{name, kind, CString(), -1};
    m_definitions[kind].Lookup(name, elt.m_strDefinition);
    m_ids[kind].Lookup(name, elt.m_nId);
    AddElt(elt);
    ShowCustomiseHint(kind, TRUE);
}

void CUserFormsDlg::PreviewMenu()
{
    if (IsBusy())
        return;
    CBusy busy(m_nBusy);
    if (GetEltCount() == 0) {
        UserBeep();
        return;
    }
    // The forms menu as the listed forms would make it.
    UpdateMaps();
    m_previewTree.RemoveAll();
    for (int kind = 0; kind < nKinds; ++kind) {
        CConfigObjectMapMgr forms;
        CopyNamedMap(forms.m_definitions, m_definitions[kind]);
        m_previewTree.AddFormLeaves(forms, kind);
    }
    if (m_pReg && m_pReg->GetConfig())
        m_previewTree.AddReminders(*m_pReg->GetConfig());
    CMenu menu;
    menu.CreatePopupMenu();
    AppendFormHierarchyMenu(m_previewTree.GetRoot(), menu);
    CRect rect;
    m_previewButton.GetWindowRect(&rect);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, rect.left, rect.bottom, this);
}

void CUserFormsDlg::OnListDblClk()
{
    CUserFormsDlgEditCmd(this, IDC_USER_FORMS_PROPERTIES).ExecuteIfEnabled();
}

void CUserFormsDlg::OnListSelChange()
{
    UpdateControlStates();
}
