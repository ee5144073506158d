/*
 * Edits or shows one record in a property sheet, or in a wizard. CEntSheet::DoModal opens the
 * edit, picks the first page and closes the edit with the result, while each CEntPage moves its
 * bound fields between controls and record. OK stores the active page and then runs ValidateEnt; a
 * wizard reaches the same checks through OnWizardFinish. On a read-only sheet the read-only look
 * is put back after notifications and when idle, and OK acts as Cancel.
 */
#include "registers/window/EntSheet.h"

#include "platform/window/WinApp.h"
#include "platform/window/WindowDC.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/MsgBox.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "database/Ent.h"
#include "fields/TextFieldMask.h"
#include "registers/Reg.h"
#include "registers/window/EntDlg.h"

#include "ui/controls/MyToolTipCtrl.h"

IMPLEMENT_DYNAMIC(CEntSheet, CMyPropertySheet)
IMPLEMENT_DYNAMIC(CEntPage, CMyPropertyPage)
IMPLEMENT_DYNAMIC(CPvDocEntSheet, CEntSheet)
IMPLEMENT_DYNAMIC(CPvDocEntPage, CEntPage)

// ---- CEntSheet ---------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CEntSheet, CMyPropertySheet)
    ON_MESSAGE(WM_KICKIDLE, &CEntSheet::OnKickIdle)
    ON_MESSAGE(CEntDlgOrPageMixin::WM_SHOW_READ_ONLY, &CEntSheet::OnShowReadOnly)
END_MESSAGE_MAP()

CEntSheet::CEntSheet(CEnt* pEnt, BOOL bNew, DWORD dwFlags, LPCTSTR pszCaption, CWnd* pParent, UINT iFirstPage)
    : CMyPropertySheet(pEnt, pszCaption, pParent), CEntDlgOrPageMixin(pEnt), m_dwFlags(dwFlags)
{
    m_bNew = bNew;
    // Only a first choice: DoModal replaces it when a flag asks for the notes or user fields page
    // and there is one.
    m_psh.nStartPage = iFirstPage;
}

CEntSheet::~CEntSheet() = default;

void CEntSheet::AddPage(CPropertyPage* pPage)
{
    // The flags are copied as the page is added, so the page has them before its window exists.
    // Pages of other classes are added unchanged.
    if (auto* pEntPage = dynamic_cast<CEntPage*>(pPage))
        pEntPage->m_dwSheetFlags = m_dwFlags;
    CMyPropertySheet::AddPage(pPage);
}

// Pages have to be added before this call, since it hands m_bNew to them and looks among them for
// the start page.
INT_PTR CEntSheet::DoModal()
{
    BeginEdit();
    int nNotes = -1, nUserFields = -1;
    for (int i = 0; i < GetPageCount(); ++i) {
        auto* pPage = dynamic_cast<CEntPage*>(GetPage(i));
        if (!pPage)
            continue;
        pPage->m_bNew = m_bNew;
        // The test for a negative index keeps the first page of a kind when there are several.
        if (nNotes < 0 && pPage->GetPageKind() == CEntPage::pageNotes)
            nNotes = i;
        if (nUserFields < 0 && pPage->GetPageKind() == CEntPage::pageUserFields)
            nUserFields = i;
    }
    // Notes win when both flags are set. A flag whose page is absent falls through: with both
    // flags and no notes page, the sheet opens on the user fields.
    if ((m_dwFlags & flagOpenOnNotes) && nNotes >= 0)
        m_psh.nStartPage = UINT(nNotes);
    else if ((m_dwFlags & flagOpenOnUserFields) && nUserFields >= 0)
        m_psh.nStartPage = UINT(nUserFields);
    const INT_PTR nResult = CMyPropertySheet::DoModal();
    // Called for every result, so that the edit begun above is closed after a cancel too.
    EndEdit(nResult);
    return nResult;
}

BOOL CEntSheet::OnInitDialog()
{
    ShowEntDialogIcon(this, m_nEntIconId, GetConfig());
    // The first page is shown after this, with whatever its kind enables.
    if (m_bReadOnly)
        PostMessage(WM_SHOW_READ_ONLY);
    const BOOL bResult = CMyPropertySheet::OnInitDialog();
    // Comes after the base initialisation, when the sheet's buttons are in place.
    if (m_bReadOnly)
        OfferCloseOnly(this);
    return bResult;
}

BOOL CEntSheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The base class goes first, as a notification may change the active page; the page that is
    // active afterwards is the one to treat.
    const BOOL bHandled = CMyPropertySheet::OnNotify(wParam, lParam, pResult);
    ShowActivePageReadOnly();
    return bHandled;
}

void CEntSheet::ShowActivePageReadOnly()
{
    // An editable sheet, or one without a window, gives null here, which makes the calls from
    // notifications and idle time cheap.
    CPropertyPage* pPage = m_bReadOnly && GetSafeHwnd() ? GetActivePage() : nullptr;
    if (!pPage || !pPage->GetSafeHwnd())
        return;
    // A record page knows its own fields and is told of the state through its flag; a page of
    // another class just has its controls set.
    if (auto* pEntPage = dynamic_cast<CEntPage*>(pPage)) {
        pEntPage->m_bReadOnly = TRUE;
        pEntPage->ShowReadOnly(pEntPage);
    } else
        ShowControlsReadOnly(pPage);
}

LRESULT CEntSheet::OnKickIdle(WPARAM, LPARAM)
{
    // Whatever changed a control's state since is undone before the user can use it.
    ShowActivePageReadOnly();
    return FALSE;
}

LRESULT CEntSheet::OnShowReadOnly(WPARAM, LPARAM)
{
    ShowActivePageReadOnly();
    return 0;
}

BOOL CEntSheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const HWND hFrom = reinterpret_cast<HWND>(lParam);
    // A null handle means the command came from the keyboard or a menu. The parent test keeps out
    // a control deeper down, on a page for example, that happens to share the identifier IDOK.
    const bool bOwnButton = !hFrom || ::GetParent(hFrom) == m_hWnd;
    // Enter closes a window that only shows its record.
    if (m_bReadOnly && LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED && bOwnButton) {
        // The command is passed on with the Cancel button's handle, so the base class sees what a
        // real click on that button would send.
        CWnd* pClose = GetDlgItem(IDCANCEL);
        return CMyPropertySheet::OnCommand(MAKEWPARAM(IDCANCEL, BN_CLICKED),
                                           reinterpret_cast<LPARAM>(pClose ? pClose->m_hWnd : nullptr));
    }
    // Wizards are left out because their Finish button is checked in CEntPage::OnWizardFinish.
    // Returning TRUE without calling the base class keeps the sheet open.
    if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED && bOwnButton && !IsWizard()) {
        // The active page is stored first, so that the checks see what the user typed.
        if (!LeaveActivePage() || !ValidateEnt())
            return TRUE;
    }
    return CMyPropertySheet::OnCommand(wParam, lParam);
}

// When several pages show the field, the first in tab order is returned; null means that no record
// page shows it.
CEntPage* CEntSheet::FindPageShowingField(EField field) const
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (auto* pPage = dynamic_cast<CEntPage*>(GetPage(i)); pPage && pPage->GetPageFields().Contains(field))
            return pPage;
    return nullptr;
}

// Gives one sentence for each page concerned. Three missing fields A, B and C on a page called
// Address give "The A, B and C fields are located on the 'Address' tab." The active page is left
// out, as the user is already looking at it.
CString CEntSheet::DescribeFieldLocations(const CFieldArray& fields)
{
    CReg* pReg = GetReg();
    CString out;
    for (int i = 0; i < GetPageCount(); ++i) {
        auto* pPage = dynamic_cast<CEntPage*>(GetPage(i));
        if (!pPage || i == GetActiveIndex())
            continue;
        CStringArray labels;
        // Comparing with the first page that shows the field names it once at most. A field whose
        // first page is the active one is not mentioned, even if another page shows it too.
        for (INT_PTR k = 0; k < fields.GetSize(); ++k)
            if (FindPageShowingField(fields[k]) == pPage)
                labels.Add(pReg ? pReg->GetFieldLongLabel(fields[k]) : CString());
        if (labels.IsEmpty())
            continue;
        CString subject;
        for (INT_PTR k = 0; k < labels.GetSize(); ++k) {
            // With three labels, k = 1 adds a comma and k = 2, the last, adds "and"; with two
            // labels only "and" is used.
            if (k > 0)
                subject += k + 1 == labels.GetSize() ? " and " : ", ";
            subject += labels[k];
        }
        subject += labels.GetSize() == 1 ? " field is" : " fields are";
        CString sentence;
        sentence.Format("The %s located on the '%s' tab.", subject.GetString(), pPage->GetTabText().GetString());
        if (!out.IsEmpty())
            out += " ";
        out += sentence;
    }
    return out;
}

// The three checks run in order, required fields, unique fields, then likely duplicates, and each
// runs only if the ones before it gave no message. The user thus sees one problem at a time. The
// checks read the record, not the controls, so the active page must have been stored first.
BOOL CEntSheet::ValidateEnt()
{
    CFieldArray missing;
    EField dupField = FIELD_NONE;
    CString message = m_pEnt ? m_pEnt->CheckRequiredFields(&missing) : CString();
    if (!message.IsEmpty()) {
        const CString where = DescribeFieldLocations(missing);
        if (!where.IsEmpty())
            message += "\n\nNOTE: " + where;
    }
    if (message.IsEmpty() && m_pEnt)
        message = m_pEnt->CheckUniqueFields();
    if (message.IsEmpty() && m_pEnt) {
        message = m_pEnt->CheckDupDetectFields(&dupField);
        // dupField stays FIELD_NONE when the check names no field, and then there is no tab to
        // point to.
        if (!message.IsEmpty() && dupField != FIELD_NONE) {
            CFieldArray one;
            one.Add(dupField);
            const CString where = DescribeFieldLocations(one);
            if (!where.IsEmpty())
                message += "\n\nNOTE: " + where;
        }
    }
    if (message.IsEmpty())
        return TRUE;
    // The message goes in as an argument, so a percent sign in a field's label is not read as a
    // format code.
    WarningMsgCaption(GetTitle(), "%s", message);
    return FALSE;
}

// ---- CEntPage ----------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CEntPage, CMyPropertyPage)
    ON_WM_PAINT()
    ON_MESSAGE(WM_KICKIDLE, &CEntPage::OnKickIdle)
END_MESSAGE_MAP()

CEntPage::CEntPage(CEnt* pEnt, UINT nIDTemplate, UINT nIDCaption)
    : CMyPropertyPage(nIDTemplate, nIDCaption), CEntDlgOrPageMixin(pEnt)
{}

// For a caption given as text: the resource identifier is 0 and the text is kept in m_strCaption,
// where null counts as empty.
CEntPage::CEntPage(CEnt* pEnt, UINT nIDTemplate, LPCTSTR pszCaption)
    : CMyPropertyPage(nIDTemplate, 0), CEntDlgOrPageMixin(pEnt)
{
    m_strCaption = pszCaption ? pszCaption : "";
}

CEntPage::~CEntPage() = default;

CEntSheet* CEntPage::GetEntSheet() const
{
    // Gives null when the page stands in a sheet of another class, so callers have to test the
    // result.
    return dynamic_cast<CEntSheet*>(GetParentSheet());
}

CString CEntPage::GetTabText() const
{
    const AFX_DIALOG_RES* pTemplate = GetTemplate();
    // A caption in the template comes before the page's own. The ampersand that marks the access
    // key is taken out, since this text is quoted in messages.
    CString text = pTemplate && pTemplate->caption ? CString(pTemplate->caption) : GetCaption();
    RemoveChar(text, '&');
    return ExpandTerms(text);
}

// The order matters: the fields are marked as shown before the base initialisation, which loads
// the controls through DoDataExchange, and the labels follow it. The read-only look comes last, so
// that it covers what the earlier steps enabled.
BOOL CEntPage::OnInitDialog()
{
    ShowBoundFields(this);
    const BOOL bResult = CMyPropertyPage::OnInitDialog();
    UpdateRefCtrlsButtonStates();
    LabelBoundFields(this);
    // The sheet's state is only ever added: a page that was made read-only by itself stays so in
    // an editable sheet.
    if (const CEntSheet* pSheet = GetEntSheet(); pSheet && pSheet->IsReadOnly())
        m_bReadOnly = TRUE;
    ShowReadOnly(this);
    return bResult;
}

void CEntPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    DDX_BoundFields(pDX);
}

BOOL CEntPage::OnSetActive()
{
    const BOOL bResult = CMyPropertyPage::OnSetActive();
    // Repeated at each activation, as the base class or a derived page may have changed controls
    // meanwhile.
    ShowReadOnly(this);
    return bResult;
}

BOOL CEntPage::OnQueryCancel()
{
    return ConfirmEntDialogCancel(m_pEnt, GetParentSheet() ? GetParentSheet()->GetTitle() : CString());
}

BOOL CEntPage::OnWizardFinish()
{
    // The base class goes first and may refuse; the record is checked only after that. Outside a
    // CEntSheet there is nothing more to check.
    if (!CMyPropertyPage::OnWizardFinish())
        return FALSE;
    CEntSheet* pSheet = GetEntSheet();
    return !pSheet || pSheet->ValidateEnt();
}

CString CEntPage::GetToolTipText(UINT nID)
{
    return GetRefCtrlsTip(nID);
}

void CEntPage::UpdateControlStates()
{
    // FALSE leaves controls without an update handler as they are, instead of disabling them.
    if (GetSafeHwnd())
        UpdateDialogControls(this, FALSE);
    UpdateRefCtrlsButtonStates();
    ShowReadOnly(this);
}

void CEntPage::OnPaint()
{
    // Constructing CPaintDC also marks the area as painted; without it Windows would go on sending
    // WM_PAINT.
    CPaintDC dc(this);
    PaintRefCtrls(&dc);
}

LRESULT CEntPage::OnKickIdle(WPARAM, LPARAM)
{
    // Button states are worked out first and the read-only look is laid over them; the other way
    // round, an update could enable a button again.
    UpdateRefCtrlsButtonStates();
    ShowReadOnly(this);
    return FALSE;
}

// Returns the whole message for the user, or an empty string when the text fits. It is also empty
// when there is nothing to check: no format list, an empty text or no chosen format.
CString CheckFieldFormat(CEnt& ent, EField textField, EField formatField, CConfigObjectMapMgr* pFormats)
{
    if (!pFormats || ent.IsFieldEmpty(textField) || ent.IsFieldEmpty(formatField))
        return CString();
    const CString formatName = ent.GetTextFieldVal(formatField);
    CString stored;
    CTextFieldMask mask;
    // A format name that is not in the list, or whose stored definition cannot be read, counts as
    // no format, so it does not stop the user from saving.
    if (!pFormats->m_definitions.Lookup(formatName, stored) || !mask.FromString(stored))
        return CString();
    // FormatText is used here for its error text alone, and an empty one means the text matches
    // the mask.
    const CString error = mask.FormatText(ent.GetTextFieldVal(textField));
    if (error.IsEmpty())
        return CString();
    CReg* pReg = ent.GetReg();
    CString message;
    message.Format("What you've entered for the %s field doesn't match the chosen format, '%s': %s.\n",
                   pReg ? pReg->GetFieldLongLabel(textField).GetString() : "", formatName.GetString(),
                   error.GetString());
    if (!mask.m_strExample.IsEmpty()) {
        message += "\nAn example of valid data for this format would be:\n";
        CStringArray lines;
        // The example may have several lines, as an address does; each is indented by two spaces
        // to set it off from the explanation.
        SplitLinesAtAnyBreak(lines, mask.m_strExample);
        for (INT_PTR i = 0; i < lines.GetSize(); ++i)
            message += "  " + lines[i] + "\n";
    }
    message += "\nTo fix this, either:\n(a) change the data so it matches the chosen format; or\n"
               "(b) select a different field format.\n\nNOTES:\n"
               "1. You can disable the use of formats for this field in this specific record by selecting the "
               "format 'Not Used'.\n"
               "2. You can change the format that will be initially assumed for all new records - select "
               "'Advanced' on the Configure menu, and then choose 'Formats'.\n"
               "3. In general, you only need to use field formats at all if you also use 'merge' forms (such "
               "as registration or show entry forms) that include separate boxes for the components of "
               "addresses or telephone numbers.";
    return message;
}

// Wraps CheckFieldFormat for use by a page: TRUE lets the page go on, FALSE follows a warning the
// user has already seen. A page without a record passes.
BOOL CEntPage::ValidateFieldFormat(EField textField, EField formatField, CConfigObjectMapMgr* pFormats)
{
    const CString message = m_pEnt ? CheckFieldFormat(*m_pEnt, textField, formatField, pFormats) : CString();
    if (message.IsEmpty())
        return TRUE;
    // The message is already whole: no capital or full stop added by the box's formatting.
    WarningMsgCaption(GetParentSheet() ? GetParentSheet()->GetTitle() : CString(), "%s", message);
    return FALSE;
}
