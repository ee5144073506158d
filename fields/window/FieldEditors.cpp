// The criteria editors: the bases' defaults, then each kind's match and replace editor.
#include "fields/window/FieldEditors.h"

#include "platform/window/Controls.h"

#include "resources/storage/ids/FieldEditors.h"

#include "foundation/MsgBox.h"

#include "fields/FieldValHost.h"
#include "fields/window/RefFieldEditors.h"

#include "ui/MyDDX.h"
#include "ui/MyDialog.h"
#include "ui/controls/ControlDDX.h"

#include <memory>

namespace {
// Nine digits, which stay inside a 32-bit int (up to 2147483647). The spin buttons and the checks
// of typed numbers share these limits.
constexpr int kIntMin = -999999999, kIntMax = 999999999;

CString FlagText(CReg* pReg, EField field, int i)
{
    const CFlagFieldTexts& texts = GetFieldValHost(pReg).GetFlagFieldTexts(field);
    return i < texts.m_texts.GetSize() ? texts.m_texts[i] : CString();
}

// The two radio buttons of a pair: the one given and the next.
void SetPairCaptions(CWnd* pDlg, int nFirst, const CString& first, const CString& second)
{
    CWnd* pFirst = pDlg ? pDlg->GetDlgItem(nFirst) : nullptr;
    if (!pFirst)
        return;
    pFirst->SetWindowText(first);
    // The second button is simply the window after the first, so the template must keep the two
    // next to each other and in this order.
    if (CWnd* pSecond = pFirst->GetWindow(GW_HWNDNEXT))
        pSecond->SetWindowText(second);
}

void EnablePair(CWnd* pDlg, int nFirst, BOOL bEnable)
{
    CWnd* pFirst = pDlg ? pDlg->GetDlgItem(nFirst) : nullptr;
    if (!pFirst)
        return;
    pFirst->EnableWindow(bEnable);
    if (CWnd* pSecond = pFirst->GetWindow(GW_HWNDNEXT))
        pSecond->EnableWindow(bEnable);
}

void EnableItem(CWnd* pDlg, int nID, BOOL bEnable)
{
    if (CWnd* pItem = pDlg ? pDlg->GetDlgItem(nID) : nullptr)
        pItem->EnableWindow(bEnable);
}

// An edit with the spin button after it.
void EnableWithSpin(CWnd* pDlg, int nID, BOOL bEnable)
{
    CWnd* pEdit = pDlg ? pDlg->GetDlgItem(nID) : nullptr;
    if (!pEdit)
        return;
    pEdit->EnableWindow(bEnable);
    if (CWnd* pSpin = pEdit->GetWindow(GW_HWNDNEXT))
        pSpin->EnableWindow(bEnable);
}

BOOL IsChecked(CWnd* pDlg, int nID)
{
    return pDlg && pDlg->GetDlgItem(nID) && pDlg->IsDlgButtonChecked(nID) == BST_CHECKED;
}
}  // namespace

void AttachDateButtonAfter(CDataExchange* pDX, int nIDEdit, CDateButton& button)
{
    // Callers give only the edit box: the calendar button is the window after it, and its id is
    // taken from there. Without such a window the button stays unattached, which the date editors
    // test with IsAttached.
    CWnd* pEdit = pDX->m_pDlgWnd ? pDX->m_pDlgWnd->GetDlgItem(nIDEdit) : nullptr;
    if (CWnd* pNext = pEdit ? pEdit->GetWindow(GW_HWNDNEXT) : nullptr)
        DDX_DateButton(pDX, pNext->GetDlgCtrlID(), button);
}

void EnableOperatorButtons(CWnd* pDlg, int nFirstId, BOOL bEnable)
{
    CWnd* pButton = pDlg ? pDlg->GetDlgItem(nFirstId) : nullptr;
    // Six buttons in template order, matching the operator values 0 to 5 that the exchanges use;
    // the walk stops early when the siblings run out.
    for (int i = 0; i < 6 && pButton; ++i, pButton = pButton->GetWindow(GW_HWNDNEXT))
        pButton->EnableWindow(bEnable);
}

// ---- Bases -----------------------------------------------------------------------------------------------

BOOL CFieldMatchDataEditor::BeforeInitDialog(CWnd*)
{
    // The base answers let an editor override only what its controls need: the number match
    // editor, for example, sets its spin range in OnInitDialog and leaves the other hooks alone.
    return TRUE;
}

BOOL CFieldMatchDataEditor::OnInitDialog(CWnd*)
{
    return TRUE;
}

void CFieldMatchDataEditor::EnableControls(CWnd*, BOOL) {}

void CFieldMatchDataEditor::OnDestroy(CWnd*) {}

BOOL CFieldMatchDataEditor::AdjustConditionCaption(int, CString&)
{
    return FALSE;
}

BOOL CFieldMatchDataEditor::OnDialogMessage(CWnd*, UINT, WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}

BOOL CFieldReplaceDataEditor::BeforeInitDialog(CWnd*)
{
    return TRUE;
}

BOOL CFieldReplaceDataEditor::OnInitDialog(CWnd*)
{
    return TRUE;
}

void CFieldReplaceDataEditor::EnableControls(CWnd*, BOOL, BOOL) {}

void CFieldReplaceDataEditor::OnDestroy(CWnd*) {}

BOOL CFieldReplaceDataEditor::OnDialogMessage(CWnd*, UINT, WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}

// ---- Flags ---------------------------------------------------------------------------------------------------

BOOL CBOOLFieldMatchDataEditor::OnInitDialog(CWnd* pDlg)
{
    // Text 0 goes to the first button and text 1 to the second, in step with DDX_Radio, which
    // stores the checked button's position in m_nValue: 0 for false, 1 for true.
    SetPairCaptions(pDlg, IDC_BOOL_MATCH_VALUE, FlagText(GetReg(), m_data.m_field, 0),
                    FlagText(GetReg(), m_data.m_field, 1));
    return TRUE;
}

void CBOOLFieldMatchDataEditor::DoDataExchange(CDataExchange* pDX, BOOL)
{
    DDX_Radio(pDX, IDC_BOOL_MATCH_VALUE, m_data.m_nValue);
}

UINT CBOOLFieldMatchDataEditor::GetTemplateId() const
{
    return IDD_BOOL_MATCH;
}

BOOL CBOOLFieldReplaceDataEditor::OnInitDialog(CWnd* pDlg)
{
    const CString no = FlagText(GetReg(), m_data.m_field, 0), yes = FlagText(GetReg(), m_data.m_field, 1);
    SetPairCaptions(pDlg, IDC_BOOL_FIND_VALUE, no, yes);
    SetPairCaptions(pDlg, IDC_BOOL_REPLACEMENT, no, yes);
    // This button's caption is itself a format that takes the yes text first and then the no text.
    // It is used up here, so this may run only once per window.
    if (CWnd* pAny = pDlg ? pDlg->GetDlgItem(IDC_FIELD_FIND_ANY) : nullptr) {
        CString format, caption;
        pAny->GetWindowText(format);
        caption.Format(format, yes.GetString(), no.GetString());
        pAny->SetWindowText(caption);
    }
    return TRUE;
}

void CBOOLFieldReplaceDataEditor::EnableControls(CWnd* pDlg, BOOL bFind, BOOL bReplacement)
{
    EnablePair(pDlg, IDC_BOOL_FIND_VALUE, bFind);
    EnablePair(pDlg, IDC_BOOL_REPLACEMENT, bReplacement);
}

void CBOOLFieldReplaceDataEditor::DoDataExchange(CDataExchange* pDX, BOOL, BOOL)
{
    DDX_Radio(pDX, IDC_BOOL_FIND_VALUE, m_data.m_bFind);
    DDX_Radio(pDX, IDC_BOOL_REPLACEMENT, m_data.m_bReplacement);
}

UINT CBOOLFieldReplaceDataEditor::GetTemplateId() const
{
    return IDD_BOOL_REPLACE;
}

// ---- Whole numbers ------------------------------------------------------------------------------------------

BOOL CIntFieldMatchDataEditor::OnInitDialog(CWnd* pDlg)
{
    SetSpinRangeAfterControl(pDlg, IDC_INT_MATCH_VALUE, kIntMin, kIntMax);
    return TRUE;
}

void CIntFieldMatchDataEditor::DoDataExchange(CDataExchange* pDX, BOOL bSpecific)
{
    // The number is required only when bSpecific is set; otherwise the box is not in use, and
    // DDXINT_NOCHECK keeps its content from blocking the exchange.
    DDX_IntRange(pDX, IDC_INT_MATCH_VALUE, m_data.m_nValue, kIntMin, kIntMax,
                 bSpecific ? UINT(DDXINT_REQUIRED) : UINT(DDXINT_NOCHECK));
    DDX_IndexWithBase(pDX, IDC_INT_MATCH_OPERATOR, 0, 5, m_data.m_nOperator);
}

UINT CIntFieldMatchDataEditor::GetTemplateId() const
{
    return IDD_INT_MATCH;
}

BOOL CIntFieldReplaceDataEditor::OnInitDialog(CWnd* pDlg)
{
    SetSpinRangeAfterControl(pDlg, IDC_INT_FIND_VALUE, kIntMin, kIntMax);
    SetSpinRangeAfterControl(pDlg, IDC_INT_REPLACEMENT, kIntMin, kIntMax);
    return TRUE;
}

void CIntFieldReplaceDataEditor::EnableControls(CWnd* pDlg, BOOL bFind, BOOL bReplacement)
{
    EnableOperatorButtons(pDlg, IDC_INT_FIND_OPERATOR, bFind);
    EnableWithSpin(pDlg, IDC_INT_FIND_VALUE, bFind);
    EnableWithSpin(pDlg, IDC_INT_REPLACEMENT, bReplacement);
}

void CIntFieldReplaceDataEditor::DoDataExchange(CDataExchange* pDX, BOOL bFind, BOOL bReplacement)
{
    // Find value and replacement are judged apart: with bFind off and bReplacement on, only the
    // replacement has to be filled in.
    DDX_IntRange(pDX, IDC_INT_FIND_VALUE, m_data.m_nFind, kIntMin, kIntMax,
                 bFind ? UINT(DDXINT_REQUIRED) : UINT(DDXINT_NOCHECK));
    DDX_IntRange(pDX, IDC_INT_REPLACEMENT, m_data.m_nReplacement, kIntMin, kIntMax,
                 bReplacement ? UINT(DDXINT_REQUIRED) : UINT(DDXINT_NOCHECK));
    DDX_IndexWithBase(pDX, IDC_INT_FIND_OPERATOR, 0, 5, m_data.m_nOperator);
}

UINT CIntFieldReplaceDataEditor::GetTemplateId() const
{
    return IDD_INT_REPLACE;
}

// ---- Texts -----------------------------------------------------------------------------------------------------

namespace {
// The match kinds (bits 0-1 of the flags) in the order of their radio buttons: exact,
// contains, left match, right match.
constexpr UINT kKindOrder[4] = {0, 3, 1, 2};

void ExchangeMatchKind(CDataExchange* pDX, int nIDC, UINT& flags)
{
    int index = 0;
    // Maps the two kind bits to a button: flags 5 has kind bits 1, found at kKindOrder[2], so the
    // third button is checked.
    for (int i = 0; i < 4; ++i)
        if (kKindOrder[i] == (flags & 3))
            index = i;
    DDX_Radio(pDX, nIDC, index);
    // Only the kind bits are replaced: index 1 turns flags 5 into (5 & ~3) | 3 = 7, so bit 4
    // survives. With no button checked index is -1 and the flags stay.
    if (pDX->m_bSaveAndValidate && index >= 0 && index < 4)
        flags = (flags & ~3u) | kKindOrder[index];
}

// The question about leading or trailing spaces; FALSE when the user answers No (and has not
// switched the question off).
BOOL ConfirmSpaces(const CString& text, LPCTSTR pszWhat)
{
    // The empty test comes first, as an empty text has no character at GetLength() - 1. "name " is
    // asked about, "first name" is not.
    if (text.IsEmpty() ||
        (text[0] != ' ' && text[0] != '\t' && text[text.GetLength() - 1] != ' ' && text[text.GetLength() - 1] != '\t'))
        return TRUE;
    if (!GetMessageBoxSetting("WarnOnFindReplaceWhitespace"))
        return TRUE;
    return YesNoMsgDefaultNo("WarnOnFindReplaceWhitespace", 0,
                             "The %s text contains leading/trailing space(s).\n\nAre you sure you intended this?",
                             pszWhat);
}
}  // namespace

void CTextFieldMatchDataEditor::DoDataExchange(CDataExchange* pDX, BOOL bSpecific)
{
    // A text used as a condition needs 1 to 200 characters; an unused one may be empty or as long
    // as 32767, so leftovers in the box do not block the dialog.
    DDV_TextLength(pDX, IDC_TEXT_MATCH_PATTERN, m_data.m_strPattern, bSpecific ? 1 : 0, bSpecific ? 200 : 32767);
    ExchangeMatchKind(pDX, IDC_TEXT_MATCH_KIND, m_data.m_nFlags);
    // DDX_CheckBit changes a DWORD, a different type from the UINT of m_nFlags, hence the copy. It
    // is taken after ExchangeMatchKind so that writing it back keeps the newly chosen kind; bit 4
    // lies outside the kind bits.
    DWORD flags = m_data.m_nFlags;
    DDX_CheckBit(pDX, IDC_TEXT_MATCH_IGNORE_CASE, flags, 4);
    m_data.m_nFlags = flags;
}

UINT CTextFieldMatchDataEditor::GetTemplateId() const
{
    return IDD_TEXT_MATCH;
}

void CTextFieldReplaceDataEditor::EnableControls(CWnd* pDlg, BOOL bFind, BOOL bReplacement)
{
    // While the counter is above 0, OnDialogMessage ignores clicks, so the CheckDlgButton calls
    // below cannot ask for another round of enabling. A counter rather than a flag also holds for
    // nested calls.
    ++m_nEnabling;
    EnableItem(pDlg, IDC_TEXT_FIND_IGNORE_CASE, bFind);
    for (int id : {IDC_TEXT_FIND_KIND, IDC_TEXT_FIND_KIND_CONTAINS, IDC_TEXT_FIND_KIND_LEFT, IDC_TEXT_FIND_KIND_RIGHT})
        EnableItem(pDlg, id, bFind);
    EnableItem(pDlg, IDC_TEXT_FIND_TEXT, bFind);
    const BOOL bMatches = IsChecked(pDlg, IDC_FIELD_FIND_SPECIFIC);
    // Replacing a part needs a text to look for, so without one the mode is set back to
    // overwriting the whole value.
    if (!bMatches && pDlg) {
        pDlg->CheckDlgButton(IDC_TEXT_OVERWRITE, BST_CHECKED);
        pDlg->CheckDlgButton(IDC_TEXT_REPLACE_PART, BST_UNCHECKED);
    }
    // Read after the forced change above, so the state used below is the new one.
    const BOOL bPart = IsChecked(pDlg, IDC_TEXT_REPLACE_PART);
    EnableItem(pDlg, IDC_TEXT_OVERWRITE, bReplacement);
    EnableItem(pDlg, IDC_TEXT_REPLACE_PART, bReplacement && bMatches);
    EnableItem(pDlg, IDC_TEXT_NEW_VALUE, bReplacement && !bPart);
    // With a specific contains match, a replacement wanted and part mode, this box and
    // IDC_TEXT_REPLACEMENT are open and IDC_TEXT_NEW_VALUE is grey; changing the match kind to
    // left turns only this box grey.
    EnableItem(pDlg, IDC_TEXT_ALL_OCCURRENCES,
               bReplacement && bMatches && IsChecked(pDlg, IDC_TEXT_FIND_KIND_CONTAINS) && bPart);
    EnableItem(pDlg, IDC_TEXT_REPLACEMENT, bReplacement && bMatches && bPart);
    --m_nEnabling;
}

void CTextFieldReplaceDataEditor::DoDataExchange(CDataExchange* pDX, BOOL bValidate, BOOL bReplacement)
{
    ExchangeMatchKind(pDX, IDC_TEXT_FIND_KIND, m_data.m_nFlags);
    DWORD flags = m_data.m_nFlags;
    DDX_CheckBit(pDX, IDC_TEXT_FIND_IGNORE_CASE, flags, 4);
    m_data.m_nFlags = flags;
    DDX_Text(pDX, IDC_TEXT_FIND_TEXT, m_data.m_strFind);
    // The pattern test and the question about spaces are for a validating save only; any other
    // exchange takes the text unasked.
    if (pDX->m_bSaveAndValidate && bValidate && IsValidatingExchange(pDX)) {
        if (IsChecked(pDX->m_pDlgWnd, IDC_FIELD_FIND_SPECIFIC) && m_data.m_strFind.IsEmpty()) {
            WarningMsg(nullptr, 0, "Match pattern must be supplied");
            pDX->Fail();
        }
        if (!ConfirmSpaces(m_data.m_strFind, "match"))
            pDX->Fail();
    }
    DDX_Radio(pDX, IDC_TEXT_OVERWRITE, m_data.m_nReplaceMode);
    DDX_Text(pDX, IDC_TEXT_REPLACEMENT, m_data.m_strReplacement);
    if (pDX->m_bSaveAndValidate && bReplacement && IsValidatingExchange(pDX) &&
        !ConfirmSpaces(m_data.m_strReplacement, "replacement"))
        pDX->Fail();
    DDX_Check(pDX, IDC_TEXT_ALL_OCCURRENCES, m_data.m_bAllOccurrences);
    // Uses the mode just read from the radio buttons, so this must follow their exchange. Mode 0
    // overwrites the whole value and needs 1 to 255 characters; in part mode the box may be empty.
    const BOOL bNewValueNeeded = bReplacement && m_data.m_nReplaceMode == 0;
    DDV_TextLength(pDX, IDC_TEXT_NEW_VALUE, m_data.m_strNewValue, bNewValueNeeded ? 1 : 0, 255);
}

UINT CTextFieldReplaceDataEditor::GetTemplateId() const
{
    return IDD_TEXT_REPLACE;
}

BOOL CTextFieldReplaceDataEditor::OnDialogMessage(CWnd* pDlg, UINT message, WPARAM wParam, LPARAM, LRESULT*)
{
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED || m_nEnabling || !pDlg)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDC_TEXT_FIND_KIND:
    case IDC_TEXT_FIND_KIND_CONTAINS:
    case IDC_TEXT_FIND_KIND_LEFT:
    case IDC_TEXT_FIND_KIND_RIGHT:
    case IDC_TEXT_OVERWRITE:
    case IDC_TEXT_REPLACE_PART:
        // Posted rather than sent, so the enabling runs after this click has been dealt with, when
        // the radio buttons show their new state.
        pDlg->PostMessage(WM_UPDATE_ENABLING);
        break;
    default:
        break;
    }
    return FALSE;
}

// ---- Dates -------------------------------------------------------------------------------------------------------

void CDateFieldMatchDataEditor::DoDataExchange(CDataExchange* pDX, BOOL bSpecific)
{
    // The exchange runs on loading and again on saving, but the button is attached just the first
    // time. OnDestroy detaches it, so a later window can attach it anew.
    if (!m_calendar.IsAttached())
        AttachDateButtonAfter(pDX, IDC_DATE_MATCH_VALUE, m_calendar);
    // A condition may name a partial date, so DDXDATE_PARTIAL is always on; the replace editor
    // leaves it out.
    DDX_Date(pDX, IDC_DATE_MATCH_VALUE, m_data.m_date,
             UINT(DDXDATE_PARTIAL) | (bSpecific ? UINT(DDXDATE_REQUIRED) : UINT(DDXDATE_NOCHECK)));
    DDX_IndexWithBase(pDX, IDC_DATE_MATCH_OPERATOR, 0, 5, m_data.m_nOperator);
}

void CDateFieldMatchDataEditor::OnDestroy(CWnd*)
{
    // The button is a member of the editor and may outlast the dialog window, so it is let go when
    // the window is destroyed.
    if (m_calendar.IsAttached())
        m_calendar.DetachButton();
}

UINT CDateFieldMatchDataEditor::GetTemplateId() const
{
    return IDD_DATE_MATCH;
}

void CDateFieldReplaceDataEditor::EnableControls(CWnd* pDlg, BOOL bFind, BOOL bReplacement)
{
    EnableOperatorButtons(pDlg, IDC_DATE_FIND_OPERATOR, bFind);
    // An attached button switches the edit box along with itself; without one the box has to be
    // switched directly.
    if (m_findCalendar.IsAttached())
        m_findCalendar.EnableWithBuddies(bFind);
    else
        EnableItem(pDlg, IDC_DATE_FIND_VALUE, bFind);
    if (m_replacementCalendar.IsAttached())
        m_replacementCalendar.EnableWithBuddies(bReplacement);
    else
        EnableItem(pDlg, IDC_DATE_REPLACEMENT, bReplacement);
}

void CDateFieldReplaceDataEditor::DoDataExchange(CDataExchange* pDX, BOOL bFind, BOOL bReplacement)
{
    if (!m_findCalendar.IsAttached())
        AttachDateButtonAfter(pDX, IDC_DATE_FIND_VALUE, m_findCalendar);
    if (!m_replacementCalendar.IsAttached())
        AttachDateButtonAfter(pDX, IDC_DATE_REPLACEMENT, m_replacementCalendar);
    // Full dates only: the buttons are set to agree with the DDX_Date calls below, which get no
    // DDXDATE_PARTIAL.
    m_findCalendar.m_bPartialDates = FALSE;
    m_replacementCalendar.m_bPartialDates = FALSE;
    DDX_IndexWithBase(pDX, IDC_DATE_FIND_OPERATOR, 0, 5, m_data.m_nOperator);
    DDX_Date(pDX, IDC_DATE_FIND_VALUE, m_data.m_find, bFind ? UINT(DDXDATE_REQUIRED) : UINT(DDXDATE_NOCHECK));
    DDX_Date(pDX, IDC_DATE_REPLACEMENT, m_data.m_replacement,
             bReplacement ? UINT(DDXDATE_REQUIRED) : UINT(DDXDATE_NOCHECK));
}

void CDateFieldReplaceDataEditor::OnDestroy(CWnd*)
{
    for (CDateButton* pButton : {&m_findCalendar, &m_replacementCalendar})
        if (pButton->IsAttached())
            pButton->DetachButton();
}

UINT CDateFieldReplaceDataEditor::GetTemplateId() const
{
    return IDD_DATE_REPLACE;
}

// ---- Making editors ------------------------------------------------------------------------------------------

namespace {
template <class TEditor> CFieldMatchDataEditor* MakeMatchEditor(const CFieldMatchData& data, void* pHost)
{
    // SetData receives the base type, so TEditor must fit the data's real kind; the dynamic_cast
    // before each call sees to that. The caller owns the new editor.
    auto* pEditor = new TEditor(pHost);
    pEditor->SetData(data);
    return pEditor;
}

template <class TEditor>
CFieldReplaceDataEditor* MakeReplaceEditor(const CFieldReplaceData& data, void* pHost, BOOL bMayBeNotSet)
{
    auto* pEditor = new TEditor(pHost, bMayBeNotSet);
    pEditor->SetData(data);
    return pEditor;
}
}  // namespace

CFieldMatchDataEditor* NewKindMatchDataEditor(const CFieldMatchData& data, void* pHost)
{
    if (dynamic_cast<const CBOOLFieldMatchData*>(&data))
        return MakeMatchEditor<CBOOLFieldMatchDataEditor>(data, pHost);
    if (dynamic_cast<const CIntFieldMatchData*>(&data))
        return MakeMatchEditor<CIntFieldMatchDataEditor>(data, pHost);
    if (dynamic_cast<const CTextFieldMatchData*>(&data))
        return MakeMatchEditor<CTextFieldMatchDataEditor>(data, pHost);
    if (dynamic_cast<const CDateFieldMatchData*>(&data))
        return MakeMatchEditor<CDateFieldMatchDataEditor>(data, pHost);
    if (dynamic_cast<const CRefFieldMatchData*>(&data))
        return MakeMatchEditor<CRefFieldMatchDataEditor>(data, pHost);
    return NewMoneyAndTimeMatchDataEditor(data, pHost);
}

namespace {
// Stays null until SetRefReplaceEditorMaker is called; up to then NewKindReplaceDataEditor returns
// null for a reference field's replace data, which its callers must expect.
RefReplaceEditorMaker g_refReplaceEditorMaker = nullptr;
}

void SetRefReplaceEditorMaker(RefReplaceEditorMaker maker)
{
    g_refReplaceEditorMaker = maker;
}

CFieldReplaceDataEditor* NewKindReplaceDataEditor(const CFieldReplaceData& data, void* pHost, EField field)
{
    CReg* pReg = static_cast<CReg*>(pHost);
    // Dates, references, amounts and times may be not set whenever the field is not required;
    // flags, numbers and texts ask their own data class instead.
    const BOOL bNotRequired = !GetFieldValHost(pReg).IsRequiredField(field);
    if (dynamic_cast<const CBOOLFieldReplaceData*>(&data))
        return MakeReplaceEditor<CBOOLFieldReplaceDataEditor>(data, pHost,
                                                              CBOOLFieldReplaceData::MayBeNotSet(pReg, field));
    if (dynamic_cast<const CIntFieldReplaceData*>(&data))
        return MakeReplaceEditor<CIntFieldReplaceDataEditor>(data, pHost,
                                                             CIntFieldReplaceData::MayBeNotSet(pReg, field));
    if (dynamic_cast<const CTextFieldReplaceData*>(&data))
        return MakeReplaceEditor<CTextFieldReplaceDataEditor>(data, pHost,
                                                              CTextFieldReplaceData::MayBeNotSet(pReg, field));
    if (dynamic_cast<const CDateFieldReplaceData*>(&data))
        return MakeReplaceEditor<CDateFieldReplaceDataEditor>(data, pHost, bNotRequired);
    if (const auto* pRef = dynamic_cast<const CRefFieldReplaceData*>(&data))
        return g_refReplaceEditorMaker ? g_refReplaceEditorMaker(*pRef, pHost, bNotRequired) : nullptr;
    return NewMoneyAndTimeReplaceDataEditor(data, pHost, bNotRequired);
}
