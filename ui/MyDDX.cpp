/*
 * Moves typed values between dialog controls and variables, in the direction given by
 * m_bSaveAndValidate, and refuses bad input when saving. Apart from DDX_CheckBit, the public
 * functions wrap a static Impl function in ExchangeRefusable, and the Impl reports bad input
 * through RefuseExchange. The Impl code is written on the footing that RefuseExchange does not
 * return: the statements after it would otherwise store the refused value. The range checks and
 * DDV_MinTextLength look at the variable and not at the control, so they belong after the exchange
 * that fills it.
 */
#include "ui/MyDDX.h"

#include "platform/base/Settings.h"

#include "foundation/MsgBox.h"
#include "foundation/NumberText.h"
#include "foundation/StringUtil.h"

#include "ui/ExchangeRefusal.h"
#include "ui/MyDialog.h"

#include <cmath>

namespace {

// A control that does not exist reads as an empty text.
CString ControlText(CDataExchange* pDX, int nIDC)
{
    CString text;
    HWND h = ::GetDlgItem(pDX->m_pDlgWnd->GetSafeHwnd(), nIDC);
    if (h)
        CWnd::FromHandle(h)->GetWindowText(text);
    return text;
}

void SetControlText(CDataExchange* pDX, int nIDC, LPCTSTR text)
{
    HWND h = ::GetDlgItem(pDX->m_pDlgWnd->GetSafeHwnd(), nIDC);
    if (h)
        ::SetWindowText(h, text);
}

// Signs and points are accepted at any position here; whether the whole forms a number is left to
// CDecimal::SetFromText.
bool IsNumberChar(char c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == '-';
}

}  // namespace

// ---- Dates ---------------------------------------------------------------------------------

CString GetDataEntryDateFormat()
{
    CString format = CProfile::Get().GetProfileString("Preferences", "DataEntryDateFormat", "dd/mm/yyyy");
    // A stored but empty preference gets the default too, so callers always have a format to work
    // with.
    return format.IsEmpty() ? CString("dd/mm/yyyy") : format;
}

// DDXDATE_NOCHECK outranks DDXDATE_REQUIRED: with both set, an empty box simply empties the date.
static void DDX_DateImpl(CDataExchange* pDX, int nIDC, CDateYMD& date, UINT nMode)
{
    pDX->PrepareEditCtrl(nIDC);
    const CString format = GetDataEntryDateFormat();
    if (!pDX->m_bSaveAndValidate) {
        SetControlText(pDX, nIDC, date.Format(format));
        return;
    }
    CString text = ControlText(pDX, nIDC);
    TrimString(text);
    const bool check = !(nMode & DDXDATE_NOCHECK);
    if (text.IsEmpty()) {
        if (check && (nMode & DDXDATE_REQUIRED))
            RefuseExchange(pDX, "A date is required here");
        date.SetEmpty();
    } else {
        // The text is read into a copy, so a failed read cannot leave the caller's date half
        // changed.
        CDateYMD read = date;
        CString error;
        if (read.SetFromText(text, format, (nMode & DDXDATE_PARTIAL) ? TRUE : FALSE, &error))
            date = read;
        else if (check)
            RefuseExchange(pDX, "%s", error.IsEmpty() ? CString("Invalid date") : error);
    }
    // Reached with NOCHECK after an unreadable text as well; the box then goes back to showing the
    // old date.
    SetControlText(pDX, nIDC, date.Format(format));
}

// ---- Whole numbers -------------------------------------------------------------------------

static void DDX_IntRangeImpl(CDataExchange* pDX, int nIDC, int& value, int nMin, int nMax, UINT nFlags)
{
    // DDX_INT_NONE is the in-memory form of an empty box in both directions. It is stored without
    // a range check, so a caller must test for it before calculating with the value.
    pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        SetControlText(pDX, nIDC, value == DDX_INT_NONE ? CString() : IntToStr(value));
        return;
    }
    CString text = ControlText(pDX, nIDC);
    TrimString(text);
    // NOCHECK drops the range limits as well as the messages: with limits 1 to 100, a typed 150 is
    // stored. Unreadable text leaves the value as it was.
    const bool check = !(nFlags & DDXINT_NOCHECK);
    if (text.IsEmpty()) {
        if (check && (nFlags & DDXINT_REQUIRED))
            RefuseExchange(pDX, "A number is expected here");
        value = DDX_INT_NONE;
        return;
    }
    // The text is already trimmed, so a blank found now lies inside it: "12 3" is rejected
    // whatever StrToInt makes of it.
    int read = 0;
    // The whole text must be the number.
    bool ok = StrToInt(text, read) && text.FindOneOf(" \t") < 0;
    if (!ok) {
        if (check)
            RefuseExchange(pDX, "A number is expected here");
        return;
    }
    if (check && read > nMax)
        RefuseExchange(pDX, "The maximum value you may enter here is %s", FormatCountText(FCT_GROUPED, nMax));
    if (check && read < nMin)
        RefuseExchange(pDX, "The minimum value you may enter here is %s", FormatCountText(FCT_GROUPED, nMin));
    value = read;
}

// ---- Measurements --------------------------------------------------------------------------

static void DDX_MeasurementImpl(CDataExchange* pDX, int nIDC, CDecimal& value, UINT nFlags)
{
    // The sign flags work without DDXMEAS_STRICT, but only on a text that reads. Without STRICT an
    // unreadable text is dropped silently, and the closing SetControlText puts the old value back
    // in the box.
    pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        CDecimal read = value;
        if (ParseMeasurement(ControlText(pDX, nIDC), read)) {
            // Zero is built with the same number of places as the value compared with it. A typed
            // 0 is refused under DDXMEAS_POSITIVE and passes under DDXMEAS_NONNEGATIVE.
            CDecimal zero(read.GetPlaces());
            if ((nFlags & DDXMEAS_POSITIVE) && read.Compare(zero) <= 0)
                RefuseExchange(pDX, "A positive measurement is expected here.");
            if ((nFlags & DDXMEAS_NONNEGATIVE) && read.Compare(zero) < 0)
                RefuseExchange(pDX, "A non-negative measurement is expected here.");
            value = read;
        } else if (nFlags & DDXMEAS_STRICT) {
            RefuseExchange(pDX, "Invalid measurement");
        }
    }
    // Runs in both directions: it fills the box when loading, and when saving it rewrites what was
    // typed in the standard form.
    SetControlText(pDX, nIDC, MeasurementToText(value));
}

static void DDV_MeasurementRangeImpl(CDataExchange* pDX, const CDecimal& value, const CDecimal& minimum,
                                     const CDecimal& maximum)
{
    if (!pDX->m_bSaveAndValidate)
        return;
    // Both limits are allowed values; only what lies beyond them is refused.
    if (value.Compare(minimum) < 0 || value.Compare(maximum) > 0)
        RefuseExchange(pDX, "a measurement between %s and %s is expected", MeasurementToText(minimum),
                       MeasurementToText(maximum));
}

// ---- Percentages ---------------------------------------------------------------------------

namespace {
// The text of a percentage without the blanks around it and its "%".
CString BarePercentText(const CString& text)
{
    // Trims twice because a blank may stand before the sign: " 35 % " becomes "35 %", then "35 ",
    // then "35". Only one sign is removed, so "35%%" keeps one and fails the character test in
    // ReadPercentText.
    CString bare = text;
    TrimString(bare);
    if (!bare.IsEmpty() && bare[bare.GetLength() - 1] == '%') {
        bare = bare.Left(bare.GetLength() - 1);
        TrimString(bare);
    }
    return bare;
}
}  // namespace

BOOL ReadPercentText(const CString& text, CDecimal& value)
{
    const CString bare = BarePercentText(text);
    if (bare.IsEmpty())
        return FALSE;
    for (int i = 0; i < bare.GetLength(); ++i)
        if (!IsNumberChar(bare[i]))
            return FALSE;
    // Takes over the number of places of the caller's value, and is assigned to it only after a
    // successful read.
    CDecimal read(value.GetPlaces());
    if (!read.SetFromText(bare))
        return FALSE;
    value = read;
    return TRUE;
}

static void DDX_PercentageImpl(CDataExchange* pDX, int nIDC, CDecimal& value, UINT nFlags)
{
    pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        SetControlText(pDX, nIDC, value.ToString());
        return;
    }
    // A lone "%" counts as empty, since the test is made on the bare text. Empty gives zero with
    // the value's own number of places, unless flag 1 refuses it.
    const CString text = ControlText(pDX, nIDC);
    // An empty box is no percentage where one is required, else none (0).
    if (BarePercentText(text).IsEmpty()) {
        if (nFlags & 1)
            RefuseExchange(pDX, "Invalid percentage");
        value = CDecimal(value.GetPlaces());
        return;
    }
    if (!ReadPercentText(text, value))
        RefuseExchange(pDX, "Invalid percentage");
}

static void DDV_PercentageRangeImpl(CDataExchange* pDX, const CDecimal& value, const CDecimal& minimum,
                                    const CDecimal& maximum)
{
    if (!pDX->m_bSaveAndValidate)
        return;
    // The limits themselves pass: with 0 and 100, a value of 100 is accepted.
    if (value.Compare(minimum) < 0 || value.Compare(maximum) > 0)
        RefuseExchange(pDX, "a percentage between %s and %s is expected", minimum.ToString(), maximum.ToString());
}

// ---- Texts and flags -----------------------------------------------------------------------

namespace {

// Does the exchange as well as the check, so it needs no separate text exchange beside it. No
// length is checked when loading.
void TextLength(CDataExchange* pDX, int nIDC, CString& text, int nMin, int nMax, bool bothEnds)
{
    pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        SetControlText(pDX, nIDC, text);
        return;
    }
    CString read = ControlText(pDX, nIDC);
    if (bothEnds)
        TrimString(read);
    else
        TrimStringRight(read);
    // Counts characters of UTF-8 and not bytes, after trimming: "  ab " has 2 when trimmed at both
    // ends and 4 when trimmed at the right only. Blanks alone count as 0.
    int length = Utf8CharCount(read, read.GetLength());
    if (length < nMin || length > nMax)
        RefuseExchange(pDX, "Please enter between %d and %d characters.", nMin, nMax);
    text = read;
}

}  // namespace

static void DDV_TextLengthImpl(CDataExchange* pDX, int nIDC, CString& text, int nMin, int nMax)
{
    TextLength(pDX, nIDC, text, nMin, nMax, true);
}

static void DDV_TextLengthTrimRightImpl(CDataExchange* pDX, int nIDC, CString& text, int nMin, int nMax)
{
    TextLength(pDX, nIDC, text, nMin, nMax, false);
}

static void DDV_MinTextLengthImpl(CDataExchange* pDX, const CString& text, int n)
{
    if (!pDX->m_bSaveAndValidate)
        return;
    if (Utf8CharCount(text, text.GetLength()) < n) {
        // For n below 2 the singular message must end the function, or the plural one would follow
        // it.
        if (n < 2)
            RefuseExchange(pDX, "Please enter at least %d character.", n);
        RefuseExchange(pDX, "Please enter at least %d characters.", n);
    }
}

// With several bits, loading and saving are not symmetrical. For bits 3 and flags 1 the box shows
// checked, and saving it untouched gives flags 3. The third state of a check box saves as cleared.
void DDX_CheckBit(CDataExchange* pDX, int nIDC, DWORD& flags, DWORD bits)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h)
        return;
    if (!pDX->m_bSaveAndValidate) {
        ::SendMessage(h, BM_SETCHECK, (flags & bits) ? BST_CHECKED : BST_UNCHECKED, 0);
        return;
    }
    if (::SendMessage(h, BM_GETCHECK, 0, 0) == BST_CHECKED)
        flags |= bits;
    else
        flags &= ~bits;
}

void DDX_CheckBit(CDataExchange* pDX, int nIDC, int& flags, int bits)
{
    // Works on a DWORD copy, as an int cannot bind to the DWORD reference. When loading, the copy
    // comes back unchanged.
    DWORD f = DWORD(flags);
    DDX_CheckBit(pDX, nIDC, f, DWORD(bits));
    flags = int(f);
}

void DDX_Date(CDataExchange* pDX, int nIDC, CDateYMD& date, UINT nMode)
{
    // The lambda captures by reference, so the Impl writes straight into the caller's variable.
    ExchangeRefusable([&] { DDX_DateImpl(pDX, nIDC, date, nMode); });
}

void DDX_IntRange(CDataExchange* pDX, int nIDC, int& value, int nMin, int nMax, UINT nFlags)
{
    ExchangeRefusable([&] { DDX_IntRangeImpl(pDX, nIDC, value, nMin, nMax, nFlags); });
}

void DDX_Measurement(CDataExchange* pDX, int nIDC, CDecimal& value, UINT nFlags)
{
    ExchangeRefusable([&] { DDX_MeasurementImpl(pDX, nIDC, value, nFlags); });
}

void DDV_MeasurementRange(CDataExchange* pDX, const CDecimal& value, const CDecimal& minimum, const CDecimal& maximum)
{
    ExchangeRefusable([&] { DDV_MeasurementRangeImpl(pDX, value, minimum, maximum); });
}

void DDX_Percentage(CDataExchange* pDX, int nIDC, CDecimal& value, UINT nFlags)
{
    ExchangeRefusable([&] { DDX_PercentageImpl(pDX, nIDC, value, nFlags); });
}

void DDV_PercentageRange(CDataExchange* pDX, const CDecimal& value, const CDecimal& minimum, const CDecimal& maximum)
{
    ExchangeRefusable([&] { DDV_PercentageRangeImpl(pDX, value, minimum, maximum); });
}

void DDV_TextLength(CDataExchange* pDX, int nIDC, CString& text, int nMin, int nMax)
{
    ExchangeRefusable([&] { DDV_TextLengthImpl(pDX, nIDC, text, nMin, nMax); });
}

void DDV_TextLengthTrimRight(CDataExchange* pDX, int nIDC, CString& text, int nMin, int nMax)
{
    ExchangeRefusable([&] { DDV_TextLengthTrimRightImpl(pDX, nIDC, text, nMin, nMax); });
}

void DDV_MinTextLength(CDataExchange* pDX, const CString& text, int n)
{
    ExchangeRefusable([&] { DDV_MinTextLengthImpl(pDX, text, n); });
}
