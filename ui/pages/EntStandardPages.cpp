/*
 * Fills three shared record pages from binding tables that pair a control with a record field,
 * leaving the transfer to the base page. The admin page adds what its table does not hold: the two
 * Auto flags, kept by the stamp owner, and the counts of linking records, which are only shown.
 * Its OnInitDialog, DoDataExchange and Auto box handlers all work on that same owner. The user
 * fields page builds its table in loops and sets its labels again after a rename.
 */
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
    BindFields({
        {IDC_ENT_CREATED_DATE, g_date_created, entDate, {.pCalendar = &m_createdCalendar}},
        {IDC_ENT_CREATED_TIME, g_tod_created, entTimeOfDay},
        {IDC_ENT_UPDATED_DATE, g_date_updated, entDate, {.pCalendar = &m_updatedCalendar}},
        {IDC_ENT_UPDATED_TIME, g_tod_updated, entTimeOfDay},
        {IDC_ENT_SOURCE, g_str_source, entText, {.pEdit = &m_source}},
        // The history is kept by the program: shown, never stored from here.
        {IDC_ENT_HISTORY, g_strmulti_history, entSelectedText, {.pEdit = &m_history, .bShowOnly = TRUE}},
    });
}

// A page that stands outside a sheet uses its own mixin, so the callers get an owner for the flags
// and saved stamps in both cases.
CEntDlgOrPageMixin& CEntAdminPage::GetStampOwner()
{
    if (CEntSheet* pSheet = GetEntSheet())
        return *pSheet;
    return *this;
}

BOOL CEntAdminPage::OnInitDialog()
{
    const BOOL bResult = CEntPage::OnInitDialog();
    // Set only after the base class has loaded the controls, because ApplyAuto does nothing
    // before. Loading a check box sends no click, so both handlers are called by hand to give the
    // stamp controls their first state.
    m_bInitialised = TRUE;
    OnCreatedAuto();
    OnUpdatedAuto();
    return bResult;
}

void CEntAdminPage::DoDataExchange(CDataExchange* pDX)
{
    // The "Auto" boxes (the sheet's flags, no fields), then the table.
    CEntDlgOrPageMixin& owner = GetStampOwner();
    DDX_MyControl(pDX, IDC_ENT_CREATED_AUTO, m_createdAuto);
    DDX_Check(pDX, IDC_ENT_CREATED_AUTO, owner.m_bAutoCreatedStamp);
    DDX_MyControl(pDX, IDC_ENT_UPDATED_AUTO, m_updatedAuto);
    DDX_Check(pDX, IDC_ENT_UPDATED_AUTO, owner.m_bAutoUpdatedStamp);
    CEntPage::DoDataExchange(pDX);
    // Only on loading, as nothing is read back from the counts, and only where the dialog has the
    // count controls.
    if (!pDX->m_bSaveAndValidate && GetDlgItem(IDC_ENT_LINK_COUNT_FIRST))
        ExchangeLinkCounts();
}

// Pairs the edit at position i with back reference i of the configuration. With 3 references,
// edits 0 to 2 get a label and a count and edits 3 to 9 are hidden; without a configuration or a
// record all ten are hidden. References past the tenth are not shown.
void CEntAdminPage::ExchangeLinkCounts()
{
    const CEntConfig* pConfig = GetConfig();
    CReg* pReg = GetReg();
    const INT_PTR nFields = pConfig ? pConfig->m_backRefs.GetSize() : 0;
    for (int i = 0; i < LINK_COUNTS; ++i) {
        CWnd* pEdit = GetDlgItem(IDC_ENT_LINK_COUNT_FIRST + i);
        if (!pEdit)
            continue;
        // The label is found as the window just before its edit, so the two must stay neighbours
        // in the dialog's order.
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

// Unchecking only enables the controls; the text they show stays as the starting point for
// editing.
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
        // The walk ends here, so the time edit has to come after the date edit in the dialog's
        // order; otherwise it would run on to the last sibling.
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
    BindFields({{IDC_ENT_NOTES, g_strmulti_notes, entSelectedText, {.pEdit = &m_notes}}});
}

BOOL CEntNotesPage::OnInitDialog()
{
    const BOOL bResult = CEntPage::OnInitDialog();
    // Tabbing into the notes must not select them all.
    m_notes.m_bNoSelectionOnFocus = TRUE;
    return bResult;
}

// ---- User Fields -------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CEntUserFieldsPage, CEntPage)
    ON_BN_CLICKED(IDC_ENT_RENAME_FIELDS, &CEntUserFieldsPage::OnRenameFields)
END_MESSAGE_MAP()

EField CEntUserFieldsPage::TextField(int i)
{
    // A list, so these five need not be adjacent, while the other kinds are computed as the first
    // field plus i. The index must be 0 to 4.
    static const EField fields[PER_KIND] = {g_str_u1, g_str_u2, g_str_u3, g_str_u4, g_str_u5};
    return fields[i];
}

CEntUserFieldsPage::CEntUserFieldsPage(CEnt* pEnt, UINT nIDCaption)
    : CEntPage(pEnt, IDD_ENT_USER_FIELDS_PAGE, nIDCaption)
{
    // Control numbers run in step with the fields: i = 2 binds IDC_ENT_USER_TEXT_FIRST + 2 to
    // g_str_u3.
    for (int i = 0; i < PER_KIND; ++i)
        BindField({IDC_ENT_USER_TEXT_FIRST + i, TextField(i), entText, {.pEdit = &m_texts[i]}});
    for (int i = 0; i < PER_KIND; ++i)
        BindField({IDC_ENT_USER_DATE_FIRST + i, DateField(i), entDate, {.pCalendar = &m_calendars[i]}});
    for (int i = 0; i < PER_KIND; ++i)
        BindField({IDC_ENT_USER_FLAG_FIRST + i, FlagField(i), entCheck});
    for (int i = 0; i < PER_KIND; ++i)
        BindField({IDC_ENT_USER_CURRENCY_FIRST + i, CurrencyField(i), entCurrency, {.pCalculator = &m_calculators[i]}});
    for (int i = 0; i < PER_KIND; ++i)
        BindField(
            {IDC_ENT_USER_COUNT_FIRST + i, CountField(i), entNumber, {.nMin = USER_COUNT_MIN, .nMax = USER_COUNT_MAX}});
}

void CEntUserFieldsPage::SetLabels()
{
    LabelBoundFields(this);
}

void CEntUserFieldsPage::OnRenameFields()
{
    if (RenameUserDefinedFields(GetReg(), this))
        SetLabels();
}
