#include "registers/window/UserFormsDlg.h"

#include "platform/window/Menu.h"

#include "resources/registers/ids/RecordViewDialogs.h"

#include "foundation/MsgBox.h"
#include "foundation/UserFeedback.h"

#include "ui/ConfigObjectPrompt.h"
#include "ui/GetTextDlg.h"
#include "ui/controls/ControlDDX.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CUserFormsDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CUserFormsDlg, CMyDialog)
    ON_COMMAND(IDC_USER_FORMS_NEW, &CUserFormsDlg::NewForm)
    ON_COMMAND(IDC_USER_FORMS_DUPLICATE, &CUserFormsDlg::Duplicate)
    ON_COMMAND(IDC_USER_FORMS_PROPERTIES, &CUserFormsDlg::EditProperties)
    ON_COMMAND(IDC_USER_FORMS_DELETE, &CUserFormsDlg::DeleteSelected)
    ON_COMMAND(IDC_USER_FORMS_RENAME, &CUserFormsDlg::Rename)
    ON_COMMAND(IDC_USER_FORMS_PREVIEW_MENU, &CUserFormsDlg::PreviewMenu)
    ON_LBN_DBLCLK(IDC_USER_FORMS_LIST, &CUserFormsDlg::OnListDblClk)
END_MESSAGE_MAP()

namespace {

// Sets the flag for the length of one operation.
class CBusy {
public:
    explicit CBusy(BOOL& flag) : m_flag(flag) { m_flag = TRUE; }
    ~CBusy() { m_flag = FALSE; }

private:
    BOOL& m_flag;
};

}  // namespace

CUserFormsDlg::CUserFormsDlg(CReg* pReg, CWnd* pParent) : CMyDialog(IDD_USER_FORMS, pParent), m_pReg(pReg) {}

CUserFormsDlg::~CUserFormsDlg() = default;

CUserFormServices& CUserFormsDlg::Services()
{
    static CUserFormServices services;
    return services;
}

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

BOOL CUserFormsDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    // Kind by kind, each in name order.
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
            if (!m_ids[kind].Lookup(name, elt.m_nId))
                elt.m_nId = -1;
            AddElt(elt);
        }
    }
    m_list.SetCurSel(GetEltCount() > 0 ? 0 : -1);
    // New forms come from the forms' templates.
    if (!Services().newForm)
        GetDlgItem(IDC_USER_FORMS_NEW)->EnableWindow(FALSE);
    return TRUE;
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

void CUserFormsDlg::UpdateMaps()
{
    for (int kind = 0; kind < nKinds; ++kind) {
        m_definitions[kind].RemoveAll();
        m_ids[kind].RemoveAll();
    }
    for (int i = 0; i < GetEltCount(); ++i) {
        const CElt* pElt = GetElt(i);
        m_definitions[pElt->m_nKind].SetAt(pElt->m_strName, pElt->m_strDefinition);
        m_ids[pElt->m_nKind].SetAt(pElt->m_strName, pElt->m_nId);
    }
}

void CUserFormsDlg::AddElt(const CElt& elt)
{
    m_elts.push_back(std::make_unique<CElt>(elt));
    const int item = m_list.AddItem(elt.m_strName);
    m_list.SetItemData(item, reinterpret_cast<DWORD_PTR>(m_elts.back().get()));
    m_list.SetCurSel(item);
}

void CUserFormsDlg::DeleteSelected()
{
    if (m_bBusy)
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
        ask.SetAllowedChars(CONFIG_OBJECT_NAME_CHARS);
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
    if (m_bBusy)
        return;
    CBusy busy(m_bBusy);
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
    if (m_bBusy)
        return;
    CBusy busy(m_bBusy);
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
    const int item = m_list.InsertString(sel, name);
    m_list.SetItemData(item, reinterpret_cast<DWORD_PTR>(pElt));
    m_list.SetCurSel(item);
}

void CUserFormsDlg::EditProperties()
{
    if (m_bBusy)
        return;
    CBusy busy(m_bBusy);
    const CElt* pSel = GetSelectedElt();
    if (!pSel || pSel->m_nKind == kindHtml || !m_pReg)
        return;
    if (!Services().editProperties) {
        InfoMsg(nullptr, "Form properties cannot be shown in this version: forms are not available yet.");
        return;
    }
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
    if (m_bBusy || !Services().newForm || !m_pReg)
        return;
    CBusy busy(m_bBusy);
    UpdateMaps();
    int kind = kindDocument, nId = -1;
    CString name, definition;
    if (!Services().newForm(this, *m_pReg, m_definitions, m_ids, kind, name, definition, nId) || definition.IsEmpty() ||
        kind < 0 || kind >= nKinds)
        return;
    m_definitions[kind].SetAt(name, definition);
    m_ids[kind].SetAt(name, nId);
    AddElt({name, kind, definition, nId});
    if (kind == kindDocument)
        InfoMsg("DesignModePrompt",
                "It is possible to make other ~customisations~ to your new form by use of the Design Mode "
                "feature:\n\n1. Close this window.\n2. Check that your new form is the one displayed.\n3. Select "
                "'Design Mode' from the Form menu.\n4. Double-click the part of the form you want to "
                "change.\n5. Select 'Design Mode' again when you have finished.");
    else if (kind == kindText)
        InfoMsg("TextFormPropertiesPrompt",
                "It is possible to make further ~customisations~ to your new form by use of the Form Properties "
                "window:\n\n1. Close this window.\n2. Check that your new form is the one displayed.\n3. Select "
                "'Form Properties' from the Form menu.");
}

void CUserFormsDlg::PreviewMenu()
{
    if (m_bBusy)
        return;
    CBusy busy(m_bBusy);
    if (GetEltCount() == 0) {
        UserBeep();
        return;
    }
    CMenu menu;
    menu.CreatePopupMenu();
    for (int i = 0; i < GetEltCount(); ++i)
        menu.AppendMenu(MF_STRING, UINT_PTR(1 + i), GetElt(i)->m_strName);
    CRect rect;
    m_previewButton.GetWindowRect(&rect);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, rect.left, rect.bottom, this);
}

void CUserFormsDlg::OnListDblClk()
{
    EditProperties();
}
