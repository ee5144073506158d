#include "ui/pages/EntStandardPages.h"

#include "foundation/TimeOfDay.h"

#include "database/Ent.h"
#include "registers/Reg.h"
#include "registers/window/UserDefinedFieldNamesSheet.h"

#include "ui/MyDDX.h"
#include "ui/controls/ControlDDX.h"

// ---- Admin -----------------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CEntAdminPage, CEntPage)
IMPLEMENT_DYNAMIC(CEntNotesPage, CEntPage)
IMPLEMENT_DYNAMIC(CEntUserFieldsPage, CEntPage)

BEGIN_MESSAGE_MAP(CEntAdminPage, CEntPage)
    ON_BN_CLICKED(IDC_ENT_CREATED_AUTO, &CEntAdminPage::OnCreatedAuto)
    ON_BN_CLICKED(IDC_ENT_UPDATED_AUTO, &CEntAdminPage::OnUpdatedAuto)
END_MESSAGE_MAP()

CEntAdminPage::CEntAdminPage(CEnt* pEnt, UINT nIDCaption) : CEntPage(pEnt, IDD_ENT_ADMIN_PAGE, nIDCaption)
{
    for (EField field :
         {g_str_source, g_date_created, g_tod_created, g_date_updated, g_tod_updated, g_strmulti_history})
        DeclarePageField(field);
}

CEntDlgOrPageMixin& CEntAdminPage::GetStampOwner()
{
    if (CEntSheet* pSheet = GetEntSheet())
        return *pSheet;
    return *this;
}

BOOL CEntAdminPage::OnInitDialog()
{
    MarkDateFieldShown(this, IDC_ENT_CREATED_DATE, g_date_created, &m_createdCalendar);
    MarkTimeOfDayFieldShown(this, IDC_ENT_CREATED_TIME, g_tod_created);
    MarkDateFieldShown(this, IDC_ENT_UPDATED_DATE, g_date_updated, &m_updatedCalendar);
    MarkTimeOfDayFieldShown(this, IDC_ENT_UPDATED_TIME, g_tod_updated);
    MarkTextFieldShown(this, IDC_ENT_SOURCE, g_str_source, &m_source);
    MarkSelectedTextFieldShown(this, IDC_ENT_HISTORY, g_strmulti_history, &m_history);
    const BOOL bResult = CEntPage::OnInitDialog();
    SetDateFieldLabel(this, IDC_ENT_CREATED_DATE, g_date_created, &m_createdCalendar);
    SetTimeOfDayFieldLabel(this, IDC_ENT_CREATED_TIME, g_tod_created);
    SetDateFieldLabel(this, IDC_ENT_UPDATED_DATE, g_date_updated, &m_updatedCalendar);
    SetTimeOfDayFieldLabel(this, IDC_ENT_UPDATED_TIME, g_tod_updated);
    SetTextFieldLabel(this, IDC_ENT_SOURCE, g_str_source, &m_source);
    SetSelectedTextFieldLabel(this, IDC_ENT_HISTORY, g_strmulti_history, &m_history);
    m_bInitialised = TRUE;
    OnCreatedAuto();
    OnUpdatedAuto();
    return bResult;
}

void CEntAdminPage::DoDataExchange(CDataExchange* pDX)
{
    CEntPage::DoDataExchange(pDX);
    CEntDlgOrPageMixin& owner = GetStampOwner();
    DDX_MyControl(pDX, IDC_ENT_CREATED_AUTO, m_createdAuto);
    DDX_Check(pDX, IDC_ENT_CREATED_AUTO, owner.m_bAutoCreatedStamp);
    DDX_EntDate(pDX, IDC_ENT_CREATED_DATE, g_date_created, &m_createdCalendar);
    DDX_EntTimeOfDay(pDX, IDC_ENT_CREATED_TIME, g_tod_created);
    DDX_MyControl(pDX, IDC_ENT_UPDATED_AUTO, m_updatedAuto);
    DDX_Check(pDX, IDC_ENT_UPDATED_AUTO, owner.m_bAutoUpdatedStamp);
    DDX_EntDate(pDX, IDC_ENT_UPDATED_DATE, g_date_updated, &m_updatedCalendar);
    DDX_EntTimeOfDay(pDX, IDC_ENT_UPDATED_TIME, g_tod_updated);
    DDX_EntText(pDX, IDC_ENT_SOURCE, g_str_source, &m_source);
    if (pDX->m_bSaveAndValidate)
        return;
    // The history is kept by the program: shown, never stored from here.
    DDX_EntSelectedText(pDX, IDC_ENT_HISTORY, g_strmulti_history, &m_history);
    if (GetDlgItem(IDC_ENT_LINK_COUNT_FIRST))
        ExchangeLinkCounts();
}

void CEntAdminPage::ExchangeLinkCounts()
{
    const CEntConfig* pConfig = GetConfig();
    CReg* pReg = GetReg();
    const INT_PTR nFields = pConfig ? pConfig->m_backRefs.GetSize() : 0;
    for (int i = 0; i < LINK_COUNTS; ++i) {
        CWnd* pEdit = GetDlgItem(IDC_ENT_LINK_COUNT_FIRST + i);
        if (!pEdit)
            continue;
        CWnd* pLabel = pEdit->GetWindow(GW_HWNDPREV);
        if (i < nFields && m_pEnt) {
            const EField field = pConfig->m_backRefs[i];
            if (pLabel)
                pLabel->SetWindowText((pReg ? pReg->GetFieldLongLabel(field) : CString()) + ":");
            pEdit->SetWindowText(m_pEnt->GetLinkCountText(field));
            continue;
        }
        for (CWnd* pWnd : {pLabel, pEdit}) {
            if (!pWnd)
                continue;
            pWnd->ShowWindow(SW_HIDE);
            pWnd->EnableWindow(FALSE);
        }
    }
}

void CEntAdminPage::ApplyAuto(int nCheck, int nDate, int nTime, const CDateYMD& date, int nSavedTime)
{
    if (!m_bInitialised)
        return;
    const BOOL bAuto = IsDlgButtonChecked(nCheck) == BST_CHECKED;
    CWnd* pDate = GetDlgItem(nDate);
    CWnd* pTime = GetDlgItem(nTime);
    if (!pDate || !pTime)
        return;
    // The date edit, the time edit and everything between them: the calendar button and the
    // time's label.
    for (CWnd* pWnd = pDate; pWnd; pWnd = pWnd->GetWindow(GW_HWNDNEXT)) {
        pWnd->EnableWindow(!bAuto);
        if (pWnd == pTime)
            break;
    }
    if (!bAuto)
        return;
    pDate->SetWindowText(date.IsEmpty() ? CString() : date.Format(GetDataEntryDateFormat()));
    pTime->SetWindowText(FormatTimeOfDay(nSavedTime));
}

void CEntAdminPage::OnCreatedAuto()
{
    CEntDlgOrPageMixin& owner = GetStampOwner();
    ApplyAuto(IDC_ENT_CREATED_AUTO, IDC_ENT_CREATED_DATE, IDC_ENT_CREATED_TIME, owner.m_savedCreatedDate,
              owner.m_nSavedCreatedTime);
}

void CEntAdminPage::OnUpdatedAuto()
{
    CEntDlgOrPageMixin& owner = GetStampOwner();
    ApplyAuto(IDC_ENT_UPDATED_AUTO, IDC_ENT_UPDATED_DATE, IDC_ENT_UPDATED_TIME, owner.m_savedUpdatedDate,
              owner.m_nSavedUpdatedTime);
}

// ---- Notes -----------------------------------------------------------------------------------------------

CEntNotesPage::CEntNotesPage(CEnt* pEnt, UINT nIDCaption) : CEntPage(pEnt, IDD_ENT_NOTES_PAGE, nIDCaption)
{
    DeclarePageField(g_strmulti_notes);
}

BOOL CEntNotesPage::OnInitDialog()
{
    MarkSelectedTextFieldShown(this, IDC_ENT_NOTES, g_strmulti_notes, &m_notes);
    const BOOL bResult = CEntPage::OnInitDialog();
    SetSelectedTextFieldLabel(this, IDC_ENT_NOTES, g_strmulti_notes, &m_notes);
    // Tabbing into the notes must not select them all.
    m_notes.m_bNoSelectionOnFocus = TRUE;
    return bResult;
}

void CEntNotesPage::DoDataExchange(CDataExchange* pDX)
{
    CEntPage::DoDataExchange(pDX);
    DDX_EntSelectedText(pDX, IDC_ENT_NOTES, g_strmulti_notes, &m_notes);
}

// ---- User Fields -------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CEntUserFieldsPage, CEntPage)
    ON_BN_CLICKED(IDC_ENT_RENAME_FIELDS, &CEntUserFieldsPage::OnRenameFields)
END_MESSAGE_MAP()

EField CEntUserFieldsPage::TextField(int i)
{
    static const EField fields[PER_KIND] = {g_str_u1, g_str_u2, g_str_u3, g_str_u4, g_str_u5};
    return fields[i];
}

CEntUserFieldsPage::CEntUserFieldsPage(CEnt* pEnt, UINT nIDCaption)
    : CEntPage(pEnt, IDD_ENT_USER_FIELDS_PAGE, nIDCaption)
{
    for (int i = 0; i < PER_KIND; ++i)
        DeclarePageField(TextField(i));
    for (auto field : {&DateField, &FlagField, &CurrencyField, &CountField})
        for (int i = 0; i < PER_KIND; ++i)
            DeclarePageField(field(i));
}

BOOL CEntUserFieldsPage::OnInitDialog()
{
    for (int i = 0; i < PER_KIND; ++i) {
        MarkTextFieldShown(this, IDC_ENT_USER_TEXT_FIRST + i, TextField(i), &m_texts[i]);
        MarkDateFieldShown(this, IDC_ENT_USER_DATE_FIRST + i, DateField(i), &m_calendars[i]);
        MarkCheckFieldShown(this, IDC_ENT_USER_FLAG_FIRST + i, FlagField(i));
        MarkCurrencyFieldShown(this, IDC_ENT_USER_CURRENCY_FIRST + i, CurrencyField(i), &m_calculators[i]);
        MarkNumberFieldShown(this, IDC_ENT_USER_COUNT_FIRST + i, CountField(i), USER_COUNT_MIN, USER_COUNT_MAX);
    }
    const BOOL bResult = CEntPage::OnInitDialog();
    SetLabels();
    return bResult;
}

void CEntUserFieldsPage::SetLabels()
{
    for (int i = 0; i < PER_KIND; ++i) {
        SetTextFieldLabel(this, IDC_ENT_USER_TEXT_FIRST + i, TextField(i), &m_texts[i]);
        SetDateFieldLabel(this, IDC_ENT_USER_DATE_FIRST + i, DateField(i), &m_calendars[i]);
        SetCheckFieldLabel(this, IDC_ENT_USER_FLAG_FIRST + i, FlagField(i));
        SetCurrencyFieldLabel(this, IDC_ENT_USER_CURRENCY_FIRST + i, CurrencyField(i), &m_calculators[i]);
        SetNumberFieldLabel(this, IDC_ENT_USER_COUNT_FIRST + i, CountField(i), USER_COUNT_MIN, USER_COUNT_MAX);
    }
}

void CEntUserFieldsPage::DoDataExchange(CDataExchange* pDX)
{
    CEntPage::DoDataExchange(pDX);
    for (int i = 0; i < PER_KIND; ++i)
        DDX_EntText(pDX, IDC_ENT_USER_TEXT_FIRST + i, TextField(i), &m_texts[i]);
    for (int i = 0; i < PER_KIND; ++i)
        DDX_EntDate(pDX, IDC_ENT_USER_DATE_FIRST + i, DateField(i), &m_calendars[i]);
    for (int i = 0; i < PER_KIND; ++i)
        DDX_EntCheck(pDX, IDC_ENT_USER_FLAG_FIRST + i, FlagField(i));
    for (int i = 0; i < PER_KIND; ++i)
        DDX_EntCurrency(pDX, IDC_ENT_USER_CURRENCY_FIRST + i, CurrencyField(i), &m_calculators[i]);
    for (int i = 0; i < PER_KIND; ++i)
        DDX_EntNumber(pDX, IDC_ENT_USER_COUNT_FIRST + i, CountField(i), USER_COUNT_MIN, USER_COUNT_MAX);
}

void CEntUserFieldsPage::OnRenameFields()
{
    if (RenameUserDefinedFields(GetReg(), this))
        SetLabels();
}
