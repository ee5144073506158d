#include "ui/config/ConfigObjectRefCtrls.h"

#include "foundation/MsgBox.h"
#include "foundation/TextUtil.h"
#include "foundation/UserFeedback.h"
#include "foundation/window/WindowUtil.h"

#include "ui/ConfigObjectPrompt.h"
#include "ui/MyDialog.h"
#include "ui/controls/ControlDDX.h"
#include "ui/controls/MyToolTipCtrl.h"

namespace {
int IdOf(const CNamedIntMap* pIds, const CString& name)
{
    int nId = -1;
    if (pIds)
        pIds->Lookup(name, nId);
    return nId;
}
}  // namespace

IMPLEMENT_DYNAMIC(CConfigObjectRefEditButton, CMyButton)

BOOL CConfigObjectRefEditButton::OnClick(CMyButton*)
{
    if (m_pCtrls)
        m_pCtrls->OnEditButton();
    return TRUE;
}

IMPLEMENT_DYNAMIC(CConfigObjectRefCtrls, CObject)

CConfigObjectRefCtrls::CConfigObjectRefCtrls()
{
    m_button.m_pCtrls = this;
}

CConfigObjectRefCtrls::~CConfigObjectRefCtrls() = default;

void CConfigObjectRefCtrls::SetupFromMgr(CConfigObjectMapMgr& mgr, CDataExchange* pDX, int nIDC, int nButtonId,
                                         CString& selected, void* pOwner, LPARAM lUser, DWORD dwFlags)
{
    CStringArray fixed;
    mgr.GetFixedNames(fixed);
    Setup(mgr.m_listOptions.pObjectClass, fixed, pDX, nIDC, nButtonId, selected, mgr.m_strKindName, mgr.m_strNote,
          mgr.m_pfnAdd, mgr.m_pfnEdit, &mgr.m_definitions, &mgr.m_ids, mgr.m_pfnDefaultDefinition, pOwner, lUser,
          dwFlags);
}

void CConfigObjectRefCtrls::Setup(CRuntimeClass* pObjectClass, const CStringArray& fixedNames, CDataExchange* pDX,
                                  int nIDC, int nButtonId, CString& selected, LPCTSTR kindName, LPCTSTR hint,
                                  ConfigObjectAddFn addFn, ConfigObjectEditFn editFn, CNamedStringMap* pDefinitions,
                                  CNamedIntMap* pIds, ConfigObjectDefaultDefinitionFn defaultFn, void* pOwner,
                                  LPARAM lUser, DWORD dwFlags)
{
    m_fixedNames.Copy(fixedNames);
    m_pObjectClass = pObjectClass;
    m_nControlId = nIDC;
    m_nButtonId = nButtonId;
    m_strKindName = kindName ? kindName : "";
    m_pfnAdd = addFn;
    m_pfnEdit = editFn;
    m_pDefinitions = pDefinitions;
    m_pIds = pIds;
    m_pfnDefaultDefinition = defaultFn;
    m_pOwner = pOwner;
    m_lUser = lUser;
    if (!m_pObject && pObjectClass)
        m_pObject.reset(dynamic_cast<CConfigObject*>(pObjectClass->CreateObject()));

    CWnd* pDlg = pDX->m_pDlgWnd;
    CMyToolTipCtrl* pToolTip = GetExchangeToolTip(pDX);
    const CString tipText(hint ? hint : "");
    if (!pDX->m_bSaveAndValidate) {
        HWND hCtrl = pDX->PrepareCtrl(nIDC);
        CString className;
        if (CWnd* pCtrl = CWnd::FromHandle(hCtrl))
            className = pCtrl->GetClassName();
        className.MakeUpper();
        m_bComboForm = className.Find("COMBO") >= 0;
        if (!m_bComboForm && !m_list.GetSafeHwnd()) {
            m_list.m_bOwnsItems = !(dwFlags & corf_plainitems);
            DDX_MyControlWithFont(pDX, nIDC, m_list);
            FillNames();
            m_list.AutoSetTabStops();
            if (pToolTip && !tipText.IsEmpty())
                pToolTip->AddControlTip(pDlg, nIDC, tipText);
        } else if (m_bComboForm && !m_combo.GetSafeHwnd()) {
            m_combo.m_bOwnsItems = !(dwFlags & corf_plainitems);
            DDX_MyComboBox(pDX, nIDC, m_combo);
            FillNames();
            if (pToolTip && !tipText.IsEmpty())
                pToolTip->AddControlTip(pDlg, nIDC,
                                        tipText + "\r\n\r\nTo select a different " + LowerCaseInSentence(kindName) +
                                            ", click the arrow at the right hand side.");
        }
    }

    if (nButtonId != 0 && !m_button.GetSafeHwnd()) {
        DDX_Control(pDX, nButtonId, m_button);
        if (m_bComboForm && m_combo.GetSafeHwnd()) {
            const CRect combo = GetWindowRectInParent(&m_combo);
            const CRect button = GetWindowRectInParent(&m_button);
            // Only the closed box's height: a drop-down list's window is as tall as the field.
            m_button.MoveWindow(button.left, combo.top, button.Width(), combo.Height());
        }
        if (pToolTip && m_pObject)
            pToolTip->AddControlTip(pDlg, nButtonId, m_pObject->GetPropertiesTip(kindName, lUser));
    }

    const int fallback = (dwFlags & corf_allowempty) ? -1 : 0;
    if (m_bComboForm) {
        DDX_MyCBString(pDX, nIDC, selected, fallback);
        // A name typed into an editable box counts as chosen.
        if (pDX->m_bSaveAndValidate && selected.IsEmpty() && m_combo.GetSafeHwnd() &&
            (m_combo.GetStyle() & 0x3) != CBS_DROPDOWNLIST) {
            m_combo.GetWindowText(selected);
            selected.Trim();
        }
    } else
        DDX_MyLBString(pDX, nIDC, selected, fallback);

    if (!pDX->m_bSaveAndValidate)
        return;
    if (!selected.IsEmpty()) {
        if (!(dwFlags & corf_nonamecheck) && m_pDefinitions && m_pIds)
            DDV_ConfigObjectName(selected, pDX, nIDC, kindName, addFn, *m_pDefinitions, *m_pIds, defaultFn, pOwner,
                                 lUser);
        return;
    }
    if (dwFlags & corf_allowempty)
        return;
    WarningMsg(nullptr, 0, "You need to enter or select a %s here", LowerCaseInSentence(kindName));
    pDX->PrepareCtrl(nIDC);
    pDX->Fail();
}

void CConfigObjectRefCtrls::FillNames(LPCTSTR pszSelect)
{
    CString select = pszSelect ? CString(pszSelect) : GetSelectedName();
    CStringArray names;
    if (m_pDefinitions)
        for (POSITION pos = m_pDefinitions->GetStartPosition(); pos;) {
            CString name, definition;
            m_pDefinitions->GetNextAssoc(pos, name, definition);
            names.Add(name);
        }
    if (!Control().GetSafeHwnd())
        return;
    CListBoxOrComboBoxMixin& box =
        m_bComboForm ? static_cast<CListBoxOrComboBoxMixin&>(m_combo) : static_cast<CListBoxOrComboBoxMixin&>(m_list);
    box.ResetContent();
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        box.AddItemWithData(names[i], -1, DWORD_PTR(IdOf(m_pIds, names[i])));
    SelectName(select);
}

CString CConfigObjectRefCtrls::GetSelectedName()
{
    if (m_bComboForm) {
        if (!m_combo.GetSafeHwnd())
            return CString();
        CString text;
        const int sel = m_combo.GetCurSel();
        if (sel >= 0)
            m_combo.GetLBText(sel, text);
        else
            m_combo.GetWindowText(text);
        return text;
    }
    return m_list.GetSafeHwnd() ? m_list.GetCurSelText() : CString();
}

void CConfigObjectRefCtrls::SelectName(const CString& name)
{
    if (m_bComboForm) {
        if (m_combo.GetSafeHwnd())
            m_combo.SetCurSel(m_combo.FindStringExact(-1, name));
    } else if (m_list.GetSafeHwnd()) {
        m_list.SetCurSel(m_list.FindStringExact(-1, name));
    }
}

void CConfigObjectRefCtrls::EnableWindow(BOOL bEnable)
{
    if (Control().GetSafeHwnd())
        Control().EnableWindow(bEnable);
    if (m_button.GetSafeHwnd())
        m_button.EnableWindow(bEnable);
}

void CConfigObjectRefCtrls::OnEditButton()
{
    const CString name = GetSelectedName();
    if (name.IsEmpty()) {
        UserBeep();
        return;
    }
    if (!m_pDefinitions || !m_pIds)
        return;
    CWnd* pParent = Control().GetParent();
    CString known;
    BOOL bChanged = FALSE;
    if (m_pDefinitions->Lookup(name, known)) {
        if (!m_pfnEdit || !m_pObject) {
            UserBeep();
            return;
        }
        bChanged = EditConfigObjectByName(m_fixedNames, name, pParent, m_strKindName, *m_pObject, *m_pDefinitions,
                                          *m_pIds, m_pfnDefaultDefinition, m_pOwner, m_lUser);
    } else {
        if (!m_pfnAdd) {
            UserBeep();
            return;
        }
        bChanged = CheckConfigObjectNameOrAdd(name, pParent, m_strKindName, m_pfnAdd, *m_pDefinitions, *m_pIds,
                                              m_pfnDefaultDefinition, m_pOwner, m_lUser);
    }
    if (!bChanged)
        return;
    OnChanged();
    if (CWnd* pButtonParent = m_button.GetParent())
        pButtonParent->PostMessage(WM_CONFIG_OBJECT_CHANGED, WPARAM(m_nButtonId), 0);
}
