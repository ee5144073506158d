// Show Info and the base it shares with Class Info (ShowInfoDlg.h).
#include "records/showing/window/ShowInfoDlg.h"

#include "platform/window/Controls.h"

#include "resources/showing/ids/ShowingDialogs.h"

#include "foundation/DateYMD.h"
#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "fields/BOOLFieldVal.h"
#include "registers/Reg.h"

#include "ui/MyDDX.h"
#include "ui/controls/ControlDDX.h"

#include "breeding/document/PvDoc.h"
#include "records/contact/ContactEnt.h"
#include "records/showing/window/ShowingLists.h"

// ---- The base --------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CShowingInfoDlgBase, CRefCtrlsBaseDlg)

CShowingInfoDlgBase::CShowingInfoDlgBase(UINT nIDTemplate, CWnd* pParent, CReg* pContacts)
    : CRefCtrlsBaseDlg(nIDTemplate, pParent), m_pContacts(pContacts),
      m_pDoc(pContacts ? dynamic_cast<CPvDoc*>(pContacts->GetDoc()) : nullptr)
{}

// m_refCtrls keeps the address of the group, and LayOutLinks walks it later, so the group must
// outlive this call; Show Info passes its own members.
void CShowingInfoDlgBase::SetUpContactLink(CRefCtrls& group, int nIDC, LPCTSTR pszRoleIndex, DWORD dwRole,
                                           LPCTSTR pszTip)
{
    // A contact made new from the group takes the role, so that it is listed there next time.
    CFieldValArray* pPresets = nullptr;
    // Each call takes the next of the three presets, and m_nPresets never goes back: in Show Info
    // the manager gets slot 0, the body slot 1 and the BIS judge slot 2. A fourth link would find
    // no slot left and be created with null presets.
    if (m_nPresets < int(m_rolePresets.size())) {
        pPresets = &m_rolePresets[size_t(m_nPresets++)];
        const EField roleField = GetContactRoleField(dwRole);
        // A role without a field of its own leaves the array empty, and an array that already
        // holds a value gets no second one.
        if (roleField != FIELD_NONE && pPresets->GetSize() == 0) {
            auto* pRole = new CBOOLFieldVal(roleField);
            pRole->SetBOOL(TRUE);
            pPresets->Add(pRole);
        }
    }
    group.Create(this, nIDC, m_pContacts, CRefCtrls::styleDetailsUsable | CRefCtrls::styleNewUsable, pPresets, 0, "",
                 "d-uniq", pszRoleIndex);
    group.m_dwPresetFlags = dwRole;
    group.SetTipSuffix(ExpandTerms(pszTip));
    m_refCtrls.Add(&group);
}

// Covers just the groups that SetUpContactLink has added, so it has to run after the last of those
// calls.
void CShowingInfoDlgBase::LayOutLinks()
{
    for (INT_PTR i = 0; i < m_refCtrls.GetSize(); ++i) {
        m_refCtrls[i]->Layout();
        m_refCtrls[i]->UpdateButtonStates();
    }
}

// A combo that already has entries is left alone, so repeated calls neither double the names nor
// disturb the choice. While the list is empty, each call looks the names up again.
void CShowingInfoDlgBase::FillNameCombo(int nIDC, EShowingList list)
{
    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(nIDC));
    if (!pCombo || pCombo->GetCount() > 0)
        return;
    CStringArray names;
    GetShowingListNames(m_pDoc, list, names);
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        pCombo->AddString(names[i]);
}

// Without the combo the list's window still opens, with an empty name to start from, and its
// result is dropped.
void CShowingInfoDlgBase::EditNameList(int nIDC, EShowingList list)
{
    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(nIDC));
    CString current;
    if (pCombo)
        pCombo->GetWindowText(current);
    const CString chosen = EditShowingList(m_pDoc, list, current);
    if (!pCombo)
        return;
    // The list may have changed: the combo offers it afresh and keeps what was typed.
    pCombo->ResetContent();
    FillNameCombo(nIDC, list);
    // ResetContent also cleared the edit part, so the text is always put back. With "Open" typed
    // and nothing chosen in the window, "Open" returns; a chosen name replaces it.
    pCombo->SetWindowText(chosen.IsEmpty() ? current : chosen);
}

void CShowingInfoDlgBase::ExchangeWordEdit(CDataExchange* pDX, int nIDC, CMyEdit& edit, CString& text, int nMin)
{
    // The window handle marks the first exchange: once the edit is subclassed, later exchanges
    // skip this step, as a control can't be attached twice. Without a document the edit works but
    // has no words to offer.
    if (!edit.GetSafeHwnd()) {
        DDX_MyControl(pDX, nIDC, edit);
        if (m_pDoc)
            edit.SetWordList(&m_pDoc->GetAutocompleteData(), FALSE);
    }
    DDV_TextLength(pDX, nIDC, text, nMin, 32767);
}

// ---- Show Info -------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CShowInfoDlg, CShowingInfoDlgBase)

BEGIN_MESSAGE_MAP(CShowInfoDlg, CShowingInfoDlgBase)
    ON_BN_CLICKED(IDC_SHOWINFO_KINDS, &CShowInfoDlg::OnKinds)
    ON_BN_CLICKED(IDC_SHOWINFO_STATUSES, &CShowInfoDlg::OnStatuses)
END_MESSAGE_MAP()

CShowInfoDlg::CShowInfoDlg(CWnd* pParent, CReg* pContacts) : CShowingInfoDlgBase(IDD_SHOW_INFO, pParent, pContacts) {}

// The links are created before the base call because that runs the first DoDataExchange, which
// already uses the three groups in DDX_Ref.
BOOL CShowInfoDlg::OnInitDialog()
{
    m_refCtrls.RemoveAll();
    SetUpContactLink(m_manager, IDC_SHOWINFO_MANAGER, "d-c-showmanagers", crole_showmanager,
                     "Click here to select the ~showmanager~ for the show. Optional.");
    SetUpContactLink(m_body, IDC_SHOWINFO_BODY, "d-c-showorganisingbodies", crole_organisingbody,
                     "Click here to select the ~organising~ body for the show. Optional.");
    SetUpContactLink(m_bisJudge, IDC_SHOWINFO_BISJUDGE, "d-c-judges", crole_judge,
                     "Click here to select the BIS judge. Optional.");
    FillNameCombo(IDC_SHOWINFO_KIND, slist_showkinds);
    FillNameCombo(IDC_SHOWINFO_STATUS, slist_showstatuses);
    CShowingInfoDlgBase::OnInitDialog();
    LayOutLinks();
    if (CWnd* pName = GetDlgItem(IDC_SHOWINFO_NAME))
        pName->SetFocus();
    // FALSE tells the dialog manager to leave the focus on the name, where it was just set.
    return FALSE;
}

void CShowInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    CShowingInfoDlgBase::DoDataExchange(pDX);
    FillNameCombo(IDC_SHOWINFO_KIND, slist_showkinds);
    FillNameCombo(IDC_SHOWINFO_STATUS, slist_showstatuses);
    // The exchange runs on loading and on every save, so each calendar button is attached on the
    // first pass alone.
    if (!m_dateButton.IsAttached())
        m_dateButton.Attach(this, IDC_SHOWINFO_DATE_CALENDAR, GetExchangeToolTip(pDX),
                            "Enter the date of the show here. This is required.");
    if (!m_closingButton.IsAttached())
        m_closingButton.Attach(this, IDC_SHOWINFO_CLOSINGDATE_CALENDAR, GetExchangeToolTip(pDX),
                               "Enter the closing date for show entries here. This is optional.");
    // The dates pass through local values: on loading they carry the numbers of m_show to the
    // controls, on saving they bring back what was typed, which reaches m_show further down.
    CDateYMD date(m_show.m_nYear, m_show.m_nMonth, m_show.m_nDay);
    DDX_Date(pDX, IDC_SHOWINFO_DATE, date, DDXDATE_REQUIRED | DDXDATE_PARTIAL);
    CDateYMD closing(m_show.m_nClosingYear, m_show.m_nClosingMonth, m_show.m_nClosingDay);
    DDX_Date(pDX, IDC_SHOWINFO_CLOSINGDATE, closing, 0);
    // The minimum of 1 makes the name compulsory, while 0 lets the location stay empty.
    ExchangeWordEdit(pDX, IDC_SHOWINFO_NAME, m_name, m_show.m_strName, 1);
    ExchangeWordEdit(pDX, IDC_SHOWINFO_LOCATION, m_location, m_show.m_strLocation, 0);
    m_manager.DDX_Ref(pDX, IDC_SHOWINFO_MANAGER, m_show.m_nManager, ExpandTerms("~showmanager~"));
    m_body.DDX_Ref(pDX, IDC_SHOWINFO_BODY, m_show.m_nOrganisingBody, ExpandTerms("~organising~ body"));
    m_bisJudge.DDX_Ref(pDX, IDC_SHOWINFO_BISJUDGE, m_show.m_nBISJudge, "Best In Show judge");
    DDX_CBString(pDX, IDC_SHOWINFO_STATUS, m_show.m_strStatus);
    DDX_CBString(pDX, IDC_SHOWINFO_KIND, m_show.m_strKind);
    if (!pDX->m_bSaveAndValidate)
        return;
    // Trimming comes before Validate, so the check sees the text in the form the caller will read
    // from m_show.
    m_show.m_strName.Trim();
    m_show.m_strLocation.Trim();
    m_show.m_strStatus.Trim();
    m_show.m_strKind.Trim();
    m_show.m_nYear = date.m_year, m_show.m_nMonth = date.m_month, m_show.m_nDay = date.m_day;
    m_show.m_nClosingYear = closing.m_year, m_show.m_nClosingMonth = closing.m_month;
    m_show.m_nClosingDay = closing.m_day;
    CString message;
    if (!m_show.Validate(&message)) {
        // The message is an argument and not the format, so a percent sign in it is shown as it
        // stands.
        WarningMsg(nullptr, 0, "%s", message);
        pDX->PrepareEditCtrl(IDC_SHOWINFO_NAME);
        // Fail throws, which ends the exchange and keeps the dialog open; PrepareEditCtrl has to
        // come first, as it names the control that gets the focus.
        pDX->Fail();
    }
}

void CShowInfoDlg::OnKinds()
{
    EditNameList(IDC_SHOWINFO_KIND, slist_showkinds);
}

void CShowInfoDlg::OnStatuses()
{
    EditNameList(IDC_SHOWINFO_STATUS, slist_showstatuses);
}
