// The calculator popup. Map: buttons and layout, the arithmetic (entering digits, operators,
// showing the accumulator), painting, mouse and keys, the currency popup.
#include "ui/popups/CalcPopupWnd.h"

#include "platform/gdi/DC.h"
#include "platform/window/WindowDC.h"

#include "foundation/StringUtil.h"
#include "foundation/window/ToolkitGlobals.h"
#include "foundation/window/WindowUtil.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// A COLORREF has blue in its highest colour byte and red in its lowest, so 0x8B0000 is blue.
constexpr COLORREF kDigitColour = 0x8B0000;     // dark blue
constexpr COLORREF kOperatorColour = 0x00008B;  // dark red
constexpr COLORREF kEditColour = 0x800080;      // purple

// One button of the table below; CreateButtons turns it into a CCalcBtn, and Open places the
// buttons in table order.
struct ButtonSpec {
    const char* caption;
    int command;
    // How many button widths it covers, the gaps between them included.
    int span;
    // Each character in the string is a key of its own, so a lowered caption of several letters
    // answers to all of them: OK to o and k. Del and CE name their keys, as their captions would
    // also claim letters such as d and c.
    const char* keys;  // null: the caption in lower case
    UINT virtKey;
    // Also the index into the colours array of CreateButtons.
    int colour;  // 0 digit, 1 operator, 2 edit, 3 button text
    bool newRow;
};

// The order matters twice: it is the layout, row by row, and for a typed character the first match
// wins. Digit commands must be calcDigit0 plus the digit, since RunCommand gets the digit back by
// subtraction.
constexpr ButtonSpec kButtons[] = {
    {"7", 16, 1, nullptr, 0, 0, true},
    {"8", 17, 1, nullptr, 0, 0, false},
    {"9", 18, 1, nullptr, 0, 0, false},
    {"*", calcMultiply, 1, nullptr, 0, 1, false},
    {"+", calcAdd, 1, nullptr, 0, 1, false},
    {"4", 13, 1, nullptr, 0, 0, true},
    {"5", 14, 1, nullptr, 0, 0, false},
    {"6", 15, 1, nullptr, 0, 0, false},
    {"/", calcDivide, 1, nullptr, 0, 1, false},
    {"-", calcSubtract, 1, nullptr, 0, 1, false},
    {"1", 10, 1, nullptr, 0, 0, true},
    {"2", 11, 1, nullptr, 0, 0, false},
    {"3", 12, 1, nullptr, 0, 0, false},
    {"%", calcPercent, 1, nullptr, 0, 1, false},
    {"Del", calcBackspace, 1, "\b", VK_DELETE, 2, false},
    {"0", calcDigit0, 2, nullptr, 0, 0, true},
    {".", calcPoint, 1, nullptr, 0, 0, false},
    {"C", calcClear, 1, nullptr, 0, 2, false},
    {"CE", calcClearEntry, 1, "e", 0, 2, false},
    {"=", calcEquals, 4, "=", VK_RETURN, 1, true},
    {"OK", calcAccept, 1, nullptr, 0, 3, false},
};
static_assert(sizeof kButtons / sizeof kButtons[0] == 21, "the calculator's buttons");

// Writes at most the given number of decimals: 12.5 with 4 places goes from 12.5000 to 12.5, and 3
// with 2 places keeps just its point. With 0 places there is no point and nothing is stripped, so
// 100 keeps its zeros.
CString FormatFixed(double value, int places)
{
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", std::max(0, places), value);
    CString s(buf);
    if (s.Find('.') >= 0) {
        // Trailing zeros go; the point stays.
        int n = s.GetLength();
        while (n > 0 && s[n - 1] == '0')
            --n;
        s = s.Left(n);
    }
    return s;
}

// Digits before and after the point, a minus sign not counted.
void CountDigits(const CString& s, int& integerDigits, int& decimals)
{
    // A zero before the point counts as an integer digit: 0.25 gives 1 and 2. That is why the
    // callers allow such numbers 16 digits instead of 15.
    integerDigits = decimals = 0;
    bool after = false;
    for (int i = 0; i < s.GetLength(); ++i) {
        const char c = s[i];
        if (c == '.')
            after = true;
        else if (c >= '0' && c <= '9')
            ++(after ? decimals : integerDigits);
    }
}

}  // namespace

// Splits the 64 bits of the double over the two message parameters, which works even where each
// has only 32 bits. 1.0 is 0x3FF0000000000000 and travels as 0 and 0x3FF00000. The bits are
// copied, not converted, so the value arrives exactly.
void PackCalcResult(double value, WPARAM& wParam, LPARAM& lParam)
{
    unsigned long long bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    wParam = WPARAM(bits & 0xFFFFFFFFu);
    lParam = LPARAM(bits >> 32);
}

double UnpackCalcResult(WPARAM wParam, LPARAM lParam)
{
    // The high half comes from lParam. The DWORD casts keep just the 32 bits of each half before
    // they are joined.
    const unsigned long long bits =
        (static_cast<unsigned long long>(DWORD(lParam)) << 32) | static_cast<unsigned long long>(DWORD(wParam));
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// ---- Building -----------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CCalcPopupWnd, CPopupWnd)

BEGIN_MESSAGE_MAP(CCalcPopupWnd, CPopupWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_CANCELMODE()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

CCalcPopupWnd::CCalcPopupWnd() = default;
CCalcPopupWnd::~CCalcPopupWnd() = default;

// Makes the object ready to be opened again. The old buttons must go, since CreateButtons appends;
// -1 means that no button is held. m_nDecimalPlaces is left alone here.
void CCalcPopupWnd::ClearAll()
{
    m_dwState = 0;
    m_dAccumulator = 0;
    m_nPending = calcNone;
    m_bNewEntry = FALSE;
    m_strDisplay.Empty();
    m_nHeld = -1;
    m_buttons.clear();
}

namespace {

// The font made again as the owner window's font (the toolkit's when it has none).
void CopyOwnerFont(CFont& font, CWnd* pOwner)
{
    // A separate font is built from the description, so the popup does not depend on how long the
    // owner's font lives.
    LOGFONT lf{};
    CFont* ownerFont = pOwner ? pOwner->GetFont() : nullptr;
    (ownerFont ? ownerFont : GetToolkitFont())->GetLogFont(&lf);
    // The member may still hold the font of an earlier opening, which has to go first.
    font.DeleteObject();
    font.CreateFontIndirect(&lf);
}

}  // namespace

void CCalcPopupWnd::CreateButtons(CWnd* pOwner)
{
    CopyOwnerFont(m_buttonFont, pOwner);
    const CSize size = DialogUnitsToPixels(16, 14, pOwner);
    m_cxButton = size.cx;
    m_cyButton = size.cy;
    const COLORREF colours[] = {kDigitColour, kOperatorColour, kEditColour, GetToolkitSysColor(COLOR_BTNTEXT)};
    for (const ButtonSpec& spec : kButtons) {
        auto b = std::make_unique<CCalcBtn>();
        b->m_pFont = &m_buttonFont;
        b->m_crText = colours[spec.colour];
        b->m_strCaption = spec.caption;
        b->m_strKeys = spec.keys ? CString(spec.keys) : ToLowerText(spec.caption);
        b->m_nVirtKey = spec.virtKey;
        b->m_nSpan = spec.span;
        b->m_nCommand = spec.command;
        b->m_dwFlags = spec.newRow ? DWORD(CCalcBtn::flagNewRow) : 0u;
        m_buttons.push_back(std::move(b));
    }
}

void CCalcPopupWnd::CreateDisplayFont(CWnd* pOwner)
{
    CopyOwnerFont(m_displayFont, pOwner);
}

// Measures the font, lays out the buttons, derives the popup's size from them and only then
// creates the window. The start value comes last, when there is a window to show it in. On failure
// it returns FALSE with stateCreateFailed set.
BOOL CCalcPopupWnd::Open(POINT ptBelow, POINT ptAbove, CWnd* pOwner, double dStart)
{
    ClearAll();
    m_hOwnerButton = pOwner ? pOwner->GetSafeHwnd() : nullptr;
    CreateButtons(pOwner);
    CreateDisplayFont(pOwner);

    CDC measure;
    measure.CreateCompatibleDC(nullptr);
    CFont* old = measure.SelectObject(&m_displayFont);
    // The 4 pixels are the two frame lines that DrawDisplay draws above and below the text.
    const int displayHeight = measure.GetTextExtent("T").cy + 4;
    const int cxPoint = measure.GetTextExtent(".").cx;
    const int cxZero = std::max(1, int(measure.GetTextExtent("0").cx));
    measure.SelectObject(old);

    // Rows of buttons under the display; a row starts at the left margin.
    int x = m_nMarginLeft, y = m_nMarginTop + displayHeight + m_nGapY - (m_cyButton + m_nGapY);
    int widest = 0;
    for (auto& b : m_buttons) {
        // y began one row too high, so the first button's row flag brings it to the first row; the
        // table must therefore begin with a new row.
        if (b->m_dwFlags & CCalcBtn::flagNewRow) {
            x = m_nMarginLeft;
            y += m_cyButton + m_nGapY;
        }
        // A wide button also takes in the gaps it bridges, which keeps it in line with the
        // columns: with a width of 30 and a gap of 4, a span of 2 gives 64.
        const int cx = b->m_nSpan * m_cxButton + (b->m_nSpan - 1) * m_nGapX;
        b->m_rect = CRect(x, y, x + cx, y + m_cyButton);
        widest = std::max(widest, int(b->m_rect.right) - m_nMarginLeft);
        x += cx + m_nGapX;
    }
    m_rectDisplay = CRect(m_nMarginLeft, m_nMarginTop, m_nMarginLeft + widest, m_nMarginTop + displayHeight);
    // The room left after the point and the frame, counted in zeros, less one: a display 150 wide
    // with a point of 4 and zeros of 8 gives 142 / 8 = 17, so 16 digits.
    m_nDisplayDigits = (m_rectDisplay.Width() - cxPoint - 4) / cxZero - 1;
    m_nDecimalPlaces = std::min(m_nDecimalPlaces, m_nDisplayDigits);

    const int cx = widest + 2 * m_nMarginLeft;
    const int cy = (m_buttons.empty() ? m_rectDisplay.bottom : int(m_buttons.back()->m_rect.bottom)) + m_nMarginTop;
    CRect place;
    PlacePopupRectOnScreen(place, ptBelow.x, ptBelow.y, ptAbove.x, ptAbove.y, cx, cy);
    if (!CreatePopup(pOwner, place, WS_POPUP | WS_VISIBLE | WS_BORDER)) {
        m_dwState |= stateCreateFailed;
        return FALSE;
    }
    m_dAccumulator = dStart;
    ShowAccumulator();
    UpdateWindow();
    return TRUE;
}

int CCalcPopupWnd::FindButton(int nCommand) const
{
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i]->m_nCommand == nCommand)
            return int(i);
    return -1;
}

// ---- The arithmetic -----------------------------------------------------------------------

void CCalcPopupWnd::ShowAccumulator()
{
    // Only the text is shortened to fit the display; the accumulator keeps its full value.
    CString s = FormatFixed(m_dAccumulator, m_nDecimalPlaces);
    // A double carries about 15 reliable decimal digits. Between -1 and 1 the leading zero is
    // counted as a digit too, so 16 are allowed.
    const int capacity = std::min(m_nDisplayDigits, (m_dAccumulator > -1 && m_dAccumulator < 1) ? 16 : 15);
    int integerDigits = 0, decimals = 0;
    CountDigits(s, integerDigits, decimals);
    // Decimals can be given up but integer digits cannot, so a number too large becomes an error
    // and m_strDisplay stays as it was.
    if (capacity < integerDigits || integerDigits > MAX_INTEGER_DIGITS) {
        m_dwState |= stateError;
    } else {
        // Cuts the decimals to the room left: with a capacity of 10, 1234567.12345 has 12 digits,
        // so it is written again with 10 - 7 = 3 decimals as 1234567.123. Rounding can add an
        // integer digit, hence the loop; the break ends it when the decimals no longer shrink.
        while (capacity < integerDigits + decimals) {
            s = FormatFixed(m_dAccumulator, capacity - integerDigits);
            const int before = decimals;
            CountDigits(s, integerDigits, decimals);
            if (decimals >= before)
                break;
        }
        m_strDisplay = s;
    }
    if (GetSafeHwnd())
        InvalidateRect(&m_rectDisplay, FALSE);
}

void CCalcPopupWnd::EnterDigit(int nDigit)
{
    if (IsError()) {
        DefaultBeep();
        return;
    }
    // After an operator or equals the display still holds the result; the next digit replaces it.
    if (m_bNewEntry) {
        m_strDisplay.Empty();
        m_bNewEntry = FALSE;
    }
    // Leading zeros are swallowed, as GetShownText already shows an empty entry as zero.
    if (nDigit == 0 && m_strDisplay.IsEmpty())
        return;
    CString digits = m_strDisplay;
    // The sign has to go before the first character is compared with 0 below.
    digits.Remove('-');
    int integerDigits = 0, decimals = 0;
    CountDigits(digits, integerDigits, decimals);
    const bool hasPoint = digits.Find('.') >= 0;
    const int limit = std::min(digits.Left(1) == "0" ? 16 : 15, m_nDisplayDigits);
    // Three limits, each refused with a beep and the entry unchanged: decimals after the point,
    // integer digits before it, and digits in all. With 2 decimal places, 1.25 takes no further
    // digit.
    if ((hasPoint && decimals >= m_nDecimalPlaces) || (!hasPoint && integerDigits >= MAX_INTEGER_DIGITS) ||
        integerDigits + decimals >= limit) {
        DefaultBeep();
        return;
    }
    m_strDisplay += char('0' + nDigit);
    InvalidateRect(&m_rectDisplay, FALSE);
}

void CCalcPopupWnd::EnterPoint()
{
    if (IsError()) {
        DefaultBeep();
        return;
    }
    if (m_bNewEntry) {
        m_strDisplay.Empty();
        m_bNewEntry = FALSE;
    }
    if (m_strDisplay.Find('.') >= 0)
        return;
    m_strDisplay += m_strDisplay.IsEmpty() ? "0." : ".";
    InvalidateRect(&m_rectDisplay, FALSE);
}

void CCalcPopupWnd::Backspace()
{
    if (IsError()) {
        DefaultBeep();
        return;
    }
    // A result cannot be shortened, only a number being typed.
    if (m_bNewEntry || m_strDisplay.IsEmpty())
        return;
    m_strDisplay = m_strDisplay.Left(m_strDisplay.GetLength() - 1);
    InvalidateRect(&m_rectDisplay, FALSE);
}

// Carries out the operation that was waiting, then leaves nCommand waiting for the next number, so
// a chain runs from left to right without precedence. In 12 + 3 * 2 = the * adds 3 to 12 and shows
// 15, and the = then gives 30.
void CCalcPopupWnd::ApplyOperation(int nCommand)
{
    if (IsError()) {
        DefaultBeep();
        return;
    }
    // An empty display counts as 0.
    double x = 0;
    if (!m_strDisplay.IsEmpty() && std::sscanf(m_strDisplay, "%lf", &x) != 1)
        return;
    int pending = m_nPending;
    if (nCommand == calcPercent) {
        // After a multiplication sign, percent takes the shown number as a share of the
        // accumulator and finishes the calculation: 200 * 15 % gives 15 * 200 / 100 = 30.
        x = (pending == calcMultiply || pending == calcDivide) ? x * m_dAccumulator / 100 : 0;
        pending = calcNone;
    }
    // With nothing waiting, the shown number itself becomes the accumulator, as for the first
    // operand.
    double result = x;
    switch (pending) {
    case calcMultiply:
        result = m_dAccumulator * x;
        break;
    case calcAdd:
        result = m_dAccumulator + x;
        break;
    case calcSubtract:
        result = m_dAccumulator - x;
        break;
    case calcDivide:
        // Division by zero leaves the accumulator and the waiting operation as they were. The
        // error state then refuses digits and operators with a beep until C or CE.
        if (x == 0)
            m_dwState |= stateError;
        else
            result = m_dAccumulator / x;
        break;
    default:
        break;
    }
    if (!IsError()) {
        m_dAccumulator = result;
        m_bNewEntry = TRUE;
        m_nPending = (nCommand == calcEquals || nCommand == calcPercent) ? int(calcNone) : nCommand;
        ShowAccumulator();
    }
    // Needed for the error case, where ShowAccumulator did not run.
    if (GetSafeHwnd())
        InvalidateRect(&m_rectDisplay, FALSE);
}

void CCalcPopupWnd::RunCommand(int nCommand)
{
    if (nCommand >= calcDigit0 && nCommand <= calcDigit9) {
        EnterDigit(nCommand - calcDigit0);
        return;
    }
    switch (nCommand) {
    case calcPoint:
        EnterPoint();
        break;
    case calcBackspace:
        Backspace();
        break;
    case calcClear:
        m_dAccumulator = 0;
        m_strDisplay.Empty();
        m_dwState &= ~stateError;
        m_bNewEntry = TRUE;
        m_nPending = calcNone;
        InvalidateRect(&m_rectDisplay, FALSE);
        break;
    case calcClearEntry:
        // In the error state CE does all of C, since clearing just the entry would leave the error
        // standing.
        if (IsError()) {
            RunCommand(calcClear);
        } else {
            m_strDisplay.Empty();
            m_bNewEntry = TRUE;
            InvalidateRect(&m_rectDisplay, FALSE);
        }
        break;
    case calcMultiply:
    case calcAdd:
    case calcSubtract:
    case calcDivide:
    case calcPercent:
    case calcEquals:
        ApplyOperation(nCommand);
        break;
    // Posted, so that the popup closes only after the handling of the current button has finished;
    // PreTranslateMessage picks the key up and runs calcEquals and OnPopupAccept.
    case calcAccept:
        // As Enter: equals, then the answer.
        PostMessage(WM_KEYDOWN, VK_RETURN, 0);
        break;
    default:
        break;
    }
}

CString CCalcPopupWnd::GetShownText() const
{
    if (IsError())
        return "Error ";
    if (m_strDisplay.IsEmpty())
        return "0.";
    return m_strDisplay.Find('.') >= 0 ? m_strDisplay : m_strDisplay + ".";
}

// The owner gets the accumulator, not the display text, which is why PreTranslateMessage runs
// calcEquals first to take in a number still being typed. The check keeps the owner from being
// told twice.
void CCalcPopupWnd::OnPopupAccept()
{
    if (!IsOwnerNotified()) {
        WPARAM w = 0;
        LPARAM l = 0;
        PackCalcResult(m_dAccumulator, w, l);
        NotifyOwnerAccepted(w, l);
    }
    Accept();
}

// ---- Painting -----------------------------------------------------------------------------

void CCalcPopupWnd::OnPaint()
{
    CPaintDC dc(this);
    Paint(&dc);
}

void CCalcPopupWnd::Paint(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    // Fills the whole client area, so the other methods can invalidate without erasing.
    pDC->FillSolidRect(&client, GetToolkitSysColor(COLOR_3DFACE));
    DrawDisplay(pDC);
    for (const auto& b : m_buttons)
        DrawButton(pDC, *b);
}

void CCalcPopupWnd::DrawDisplay(CDC* pDC)
{
    CRect r = m_rectDisplay;
    pDC->Draw3dRect(&r, GetToolkitSysColor(COLOR_BTNSHADOW), GetToolkitSysColor(COLOR_3DHILIGHT));
    r.DeflateRect(1, 1);
    pDC->Draw3dRect(&r, GetToolkitSysColor(COLOR_WINDOWFRAME), GetToolkitSysColor(COLOR_3DFACE));
    r.DeflateRect(1, 1);
    pDC->FillSolidRect(&r, GetToolkitSysColor(COLOR_3DFACE));
    CFont* old = pDC->SelectObject(&m_displayFont);
    pDC->SetTextColor(GetToolkitSysColor(COLOR_BTNTEXT));
    pDC->SetBkMode(TRANSPARENT);
    r.right -= 2;
    pDC->DrawText(GetShownText(), &r, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The old font goes back, so that the display font is not left selected in the device context.
    pDC->SelectObject(old);
}

CRect CCalcPopupWnd::GetCaptionRect(const CCalcBtn& btn)
{
    // Inside the two outer frame lines, over the raised edge: in the dialog font a button of
    // 16 dialog units leaves only about three characters' room inside the edge.
    CRect r = btn.m_rect;
    r.DeflateRect(2, 2);
    if (btn.m_dwFlags & CCalcBtn::flagPressed)
        r.OffsetRect(2, 2);
    return r;
}

void CCalcPopupWnd::DrawButton(CDC* pDC, const CCalcBtn& btn)
{
    CRect r = btn.m_rect;
    const bool pressed = (btn.m_dwFlags & CCalcBtn::flagPressed) != 0;
    // An outer sunken frame, then the window-frame line.
    pDC->Draw3dRect(&r, GetToolkitSysColor(COLOR_BTNSHADOW), GetToolkitSysColor(COLOR_3DHILIGHT));
    r.DeflateRect(1, 1);
    pDC->Draw3dRect(&r, GetToolkitSysColor(COLOR_WINDOWFRAME), GetToolkitSysColor(COLOR_WINDOWFRAME));
    r.DeflateRect(1, 1);
    // When pressed, one dark line replaces the two lines of the raised edge; the ring inside it
    // keeps the face colour that Paint has filled in.
    if (pressed) {
        pDC->Draw3dRect(&r, GetToolkitSysColor(COLOR_BTNSHADOW), GetToolkitSysColor(COLOR_BTNSHADOW));
    } else {
        pDC->Draw3dRect(&r, GetToolkitSysColor(COLOR_3DHILIGHT), GetToolkitSysColor(COLOR_BTNSHADOW));
        CRect inner = r;
        inner.DeflateRect(1, 1);
        pDC->Draw3dRect(&inner, GetToolkitSysColor(COLOR_3DLIGHT), GetToolkitSysColor(COLOR_BTNSHADOW));
    }
    r.DeflateRect(2, 2);
    pDC->FillSolidRect(&r, GetToolkitSysColor(COLOR_3DFACE));
    r = GetCaptionRect(btn);
    CFont* old = pDC->SelectObject(btn.m_pFont ? btn.m_pFont : &m_buttonFont);
    pDC->SetTextColor(btn.m_crText);
    pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(btn.m_strCaption, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    pDC->SelectObject(old);
}

// ---- Mouse and keys -----------------------------------------------------------------------

int CCalcPopupWnd::ButtonAt(CPoint point) const
{
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i]->m_rect.PtInRect(point))
            return int(i);
    return -1;
}

// Ignores an index out of range, so callers may pass -1, and does nothing when the state stays the
// same, which spares repaints while the mouse moves. UpdateWindow paints at once, so PressButton
// shows the button down before its command runs.
void CCalcPopupWnd::SetPressed(int nIndex, BOOL bPressed)
{
    if (nIndex < 0 || nIndex >= GetButtonCount())
        return;
    CCalcBtn& b = *m_buttons[size_t(nIndex)];
    const DWORD flags = bPressed ? (b.m_dwFlags | CCalcBtn::flagPressed) : (b.m_dwFlags & ~CCalcBtn::flagPressed);
    if (flags == b.m_dwFlags)
        return;
    b.m_dwFlags = flags;
    if (GetSafeHwnd()) {
        InvalidateRect(&b.m_rect, FALSE);
        UpdateWindow();
    }
}

// The button is let up after the command, so the window has to outlive RunCommand; calcAccept
// keeps to this by posting its key.
void CCalcPopupWnd::PressButton(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetButtonCount())
        return;
    const int command = m_buttons[size_t(nIndex)]->m_nCommand;
    SetPressed(nIndex, TRUE);
    RunCommand(command);
    SetPressed(nIndex, FALSE);
}

void CCalcPopupWnd::OnLButtonDown(UINT, CPoint point)
{
    // Without the focus, a press outside the client area is dropped, and one inside takes the
    // focus so that keys arrive here.
    if (GetFocus() != this) {
        CRect client;
        GetClientRect(&client);
        if (!client.PtInRect(point))
            return;
        SetFocus();
    }
    const int i = ButtonAt(point);
    if (i < 0)
        return;
    // With the capture, the release arrives even when the pointer has left the popup.
    SetCapture();
    m_dwState |= stateHeld;
    m_nHeld = i;
    SetPressed(i, TRUE);
}

void CCalcPopupWnd::OnMouseMove(UINT, CPoint point)
{
    if (!(m_dwState & stateHeld) || m_nHeld < 0)
        return;
    // The held button looks pressed only while the pointer is over it, which shows whether letting
    // go would run it.
    SetPressed(m_nHeld, m_buttons[size_t(m_nHeld)]->m_rect.PtInRect(point));
}

void CCalcPopupWnd::OnLButtonUp(UINT, CPoint point)
{
    if (!(m_dwState & stateHeld))
        return;
    // The held state is cleared before the capture goes and the command runs, so neither finds a
    // button still held. Letting go anywhere but over the same button runs nothing.
    const int held = m_nHeld;
    m_dwState &= ~stateHeld;
    m_nHeld = -1;
    if (GetCapture() == this)
        ReleaseCapture();
    SetPressed(held, FALSE);
    if (held >= 0 && m_buttons[size_t(held)]->m_rect.PtInRect(point))
        RunCommand(m_buttons[size_t(held)]->m_nCommand);
}

void CCalcPopupWnd::OnCancelMode()
{
    CPopupWnd::OnCancelMode();
    if (!(m_dwState & stateHeld))
        return;
    m_dwState &= ~stateHeld;
    if (GetCapture() == this)
        ReleaseCapture();
    // The button comes up without running its command. The index is reset only afterwards, as
    // SetPressed needs it.
    SetPressed(m_nHeld, FALSE);
    m_nHeld = -1;
}

void CCalcPopupWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_RETURN) {
        ApplyOperation(calcEquals);
    } else if (nChar == VK_SPACE) {
        OnPopupAccept();
        return;  // gone
    } else {
        // A Delete key that passed PreTranslateMessage arrives as VK_BACK and is handled in
        // OnChar; the loop serves key messages that did not pass there.
        for (int i = 0; i < GetButtonCount(); ++i)
            if (m_buttons[size_t(i)]->m_nVirtKey && m_buttons[size_t(i)]->m_nVirtKey == nChar) {
                PressButton(i);
                return;
            }
    }
    CPopupWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CCalcPopupWnd::OnChar(UINT nChar, UINT, UINT)
{
    // The key strings are in lower case, so C and c press the same button.
    if (nChar >= 'A' && nChar <= 'Z')
        nChar += 'a' - 'A';
    if (nChar == 0 || nChar > 0x7F)
        return;
    for (int i = 0; i < GetButtonCount(); ++i)
        if (m_buttons[size_t(i)]->m_strKeys.Find(char(nChar)) >= 0) {
            PressButton(i);
            return;
        }
}

// Keeps a surrounding dialog from taking Enter and other keys for itself.
UINT CCalcPopupWnd::OnGetDlgCode()
{
    return DLGC_WANTALLKEYS | DLGC_WANTCHARS;
}

BOOL CCalcPopupWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd) {
        // Enter finishes the calculation and closes the popup. The message ends here, because the
        // window may be gone by then.
        if (pMsg->wParam == VK_RETURN) {
            ApplyOperation(calcEquals);
            OnPopupAccept();
            return TRUE;
        }
        // Changed before the key is translated into a character, so that the backspace character
        // that follows finds the Del button in OnChar.
        if (pMsg->wParam == VK_DELETE)
            pMsg->wParam = VK_BACK;
    }
    return CPopupWnd::PreTranslateMessage(pMsg);
}

// ---- The currency popup -------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CCurrencyPopupWnd, CCalcPopupWnd)

BOOL CCurrencyPopupWnd::Open(POINT ptBelow, POINT ptAbove, CWnd* pOwner, const CCurrencyAmount& value)
{
    // An amount that is not set starts the calculator at 0.
    const double start = value.IsSet() ? CurrencyAmountToDouble(value.m_dwAmount) : 0.0;
    return CCalcPopupWnd::Open(ptBelow, ptAbove, pOwner, start);
}
