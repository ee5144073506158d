// The editors of amounts and times of day.
#include "resources/storage/ids/FieldEditors.h"

#include "foundation/CurrencyText.h"
#include "foundation/TimeOfDay.h"

#include "fields/window/FieldEditDlgs.h"
#include "fields/window/FieldEditors.h"

#include "ui/controls/ControlDDX.h"
#include "ui/popups/CurrencyButton.h"
#include "ui/popups/CurrencyEntry.h"
#include "ui/popups/TimeOfDayDlg.h"

namespace {
// A null dialog or a control the dialog doesn't have is passed over, so callers can name each
// control of a template without testing for it first.
void EnableItem(CWnd* pDlg, int nID, BOOL bEnable)
{
    if (CWnd* pItem = pDlg ? pDlg->GetDlgItem(nID) : nullptr)
        pItem->EnableWindow(bEnable);
}

// With the condition not chosen the edit may be empty or half typed, and the unchecked flag keeps
// that text from failing the host's exchange.
UINT CurrencyFlags(BOOL bChecked)
{
    return bChecked ? UINT(currencyRequired) : UINT(currencyNoCheck);
}

UINT TimeFlags(BOOL bChecked)
{
    return bChecked ? UINT(timeOfDayRequired) : UINT(timeOfDayNoCheck);
}
}  // namespace

void CCurrencyFieldMatchDataEditor::DoDataExchange(CDataExchange* pDX, BOOL bSpecific)
{
    AttachCurrencyButton(pDX, IDC_CURRENCY_MATCH_VALUE, m_calculator, nullptr);
    DDX_Currency(pDX, IDC_CURRENCY_MATCH_VALUE, m_data.m_operand, CurrencyFlags(bSpecific));
    // The six operator buttons exchange as an index from 0 to 5, stored straight in the operator
    // member.
    DDX_IndexWithBase(pDX, IDC_CURRENCY_MATCH_OPERATOR, 0, 5, m_data.m_nOperator);
}

void CCurrencyFieldMatchDataEditor::OnDestroy(CWnd*)
{
    // The calculator is a member of the editor and can outlive the window: a link's editor keeps
    // this object for reuse after destroying its controls. It must let go of the button here,
    // before the control disappears.
    m_calculator.DetachButton();
}

UINT CCurrencyFieldMatchDataEditor::GetTemplateId() const
{
    return IDD_CURRENCY_MATCH;
}

// Each popup button is a window of its own, so disabling the edit doesn't disable it. Edit and
// button therefore get the same flag, or a calculator could still change a disabled value.
void CCurrencyFieldReplaceDataEditor::EnableControls(CWnd* pDlg, BOOL bFind, BOOL bReplacement)
{
    EnableOperatorButtons(pDlg, IDC_CURRENCY_FIND_OPERATOR, bFind);
    EnableItem(pDlg, IDC_CURRENCY_FIND_VALUE, bFind);
    EnableItem(pDlg, IDC_CURRENCY_FIND_BUTTON, bFind);
    EnableItem(pDlg, IDC_CURRENCY_REPLACEMENT, bReplacement);
    EnableItem(pDlg, IDC_CURRENCY_REPLACEMENT_BUTTON, bReplacement);
}

void CCurrencyFieldReplaceDataEditor::DoDataExchange(CDataExchange* pDX, BOOL bFind, BOOL bReplacement)
{
    AttachCurrencyButton(pDX, IDC_CURRENCY_FIND_VALUE, m_findCalculator, nullptr);
    AttachCurrencyButton(pDX, IDC_CURRENCY_REPLACEMENT, m_replacementCalculator, nullptr);
    DDX_IndexWithBase(pDX, IDC_CURRENCY_FIND_OPERATOR, 0, 5, m_data.m_nOperator);
    // Each value is checked by its own flag. With bFind FALSE and bReplacement TRUE, only the
    // replacement has to be a proper amount.
    DDX_Currency(pDX, IDC_CURRENCY_FIND_VALUE, m_data.m_find, CurrencyFlags(bFind));
    DDX_Currency(pDX, IDC_CURRENCY_REPLACEMENT, m_data.m_replacement, CurrencyFlags(bReplacement));
}

void CCurrencyFieldReplaceDataEditor::OnDestroy(CWnd*)
{
    m_findCalculator.DetachButton();
    m_replacementCalculator.DetachButton();
}

UINT CCurrencyFieldReplaceDataEditor::GetTemplateId() const
{
    return IDD_CURRENCY_REPLACE;
}

void CTimeOfDayFieldMatchDataEditor::DoDataExchange(CDataExchange* pDX, BOOL bSpecific)
{
    DDX_TimeOfDay(pDX, IDC_TIME_MATCH_VALUE, m_data.m_nMinutes, TimeFlags(bSpecific));
    DDX_IndexWithBase(pDX, IDC_TIME_MATCH_OPERATOR, 0, 5, m_data.m_nOperator);
}

UINT CTimeOfDayFieldMatchDataEditor::GetTemplateId() const
{
    return IDD_TIME_MATCH;
}

// These are defaults only: NewMoneyAndTimeReplaceDataEditor calls SetData right afterwards, which
// replaces them with the given criterion.
CTimeOfDayFieldReplaceDataEditor::CTimeOfDayFieldReplaceDataEditor(void* pHost, BOOL bMayBeNotSet)
    : CFieldReplaceDataEditorOf(pHost, bMayBeNotSet)
{
    m_data.m_nOperator = fcmp_equal;
    GetCurrentTimeOfDay(m_data.m_nFind);
    // Copied from the find time instead of asking the clock again, so both start equal even when
    // the minute changes in between.
    m_data.m_nReplacement = m_data.m_nFind;
}

void CTimeOfDayFieldReplaceDataEditor::EnableControls(CWnd* pDlg, BOOL bFind, BOOL bReplacement)
{
    EnableOperatorButtons(pDlg, IDC_TIME_FIND_OPERATOR, bFind);
    EnableItem(pDlg, IDC_TIME_FIND_VALUE, bFind);
    EnableItem(pDlg, IDC_TIME_REPLACEMENT, bReplacement);
}

void CTimeOfDayFieldReplaceDataEditor::DoDataExchange(CDataExchange* pDX, BOOL bFind, BOOL bReplacement)
{
    DDX_TimeOfDay(pDX, IDC_TIME_FIND_VALUE, m_data.m_nFind, TimeFlags(bFind));
    DDX_TimeOfDay(pDX, IDC_TIME_REPLACEMENT, m_data.m_nReplacement, TimeFlags(bReplacement));
    DDX_IndexWithBase(pDX, IDC_TIME_FIND_OPERATOR, 0, 5, m_data.m_nOperator);
}

UINT CTimeOfDayFieldReplaceDataEditor::GetTemplateId() const
{
    return IDD_TIME_REPLACE;
}

// Picks the editor by the criterion's run-time type and returns null for other kinds, which
// callers have to test. The editor comes from new and belongs to the caller.
CFieldMatchDataEditor* NewMoneyAndTimeMatchDataEditor(const CFieldMatchData& data, void* pHost)
{
    CFieldMatchDataEditor* pEditor = nullptr;
    if (dynamic_cast<const CCurrencyFieldMatchData*>(&data))
        pEditor = new CCurrencyFieldMatchDataEditor(pHost);
    else if (dynamic_cast<const CTimeOfDayFieldMatchData*>(&data))
        pEditor = new CTimeOfDayFieldMatchDataEditor(pHost);
    // SetData repeats the cast that chose the editor, so the criterion is sure to match the
    // working copy's type.
    if (pEditor)
        pEditor->SetData(data);
    return pEditor;
}

CFieldReplaceDataEditor* NewMoneyAndTimeReplaceDataEditor(const CFieldReplaceData& data, void* pHost, BOOL bMayBeNotSet)
{
    CFieldReplaceDataEditor* pEditor = nullptr;
    if (dynamic_cast<const CCurrencyFieldReplaceData*>(&data))
        pEditor = new CCurrencyFieldReplaceDataEditor(pHost, bMayBeNotSet);
    else if (dynamic_cast<const CTimeOfDayFieldReplaceData*>(&data))
        pEditor = new CTimeOfDayFieldReplaceDataEditor(pHost, bMayBeNotSet);
    if (pEditor)
        pEditor->SetData(data);
    return pEditor;
}

// TRUE only after OK on an amount or a time. FALSE covers both a cancelled dialog and a value of
// another kind, and in either case the value is unchanged.
BOOL EditMoneyOrTimeInDialog(CFieldVal& value, CWnd* pParent)
{
    if (auto* pAmount = dynamic_cast<CCurrencyFieldVal*>(&value)) {
        CCurrencyDlg dlg(pParent);
        dlg.SetCaption("Edit Field");
        // A null amount has no pair to show, so the dialog keeps its own starting value.
        if (!pAmount->IsNull())
            dlg.m_value = pAmount->GetPair();
        if (dlg.DoModal() != IDOK)
            return FALSE;
        pAmount->SetPair(dlg.m_value);
        return TRUE;
    }
    if (auto* pTime = dynamic_cast<CTimeOfDayFieldVal*>(&value)) {
        CTimeOfDayDlg dlg(pParent);
        dlg.SetCaption("Edit Field");
        // Null travels as -1: a time stored as 510 goes in as 510, an unset one as -1. The result
        // comes back through the same member.
        dlg.m_nTime = pTime->IsNull() ? -1 : pTime->m_nMinutes;
        if (dlg.DoModal() != IDOK)
            return FALSE;
        pTime->SetMinutesOrNull(dlg.m_nTime);
        return TRUE;
    }
    return FALSE;
}
