// The renditions of a merge field: flag marks, one line and several lines of text, with the
// character-cell grid and the ruled lines that official forms need.
#include "platform/gdi/DC.h"
#include "platform/gdi/DrawHelpers.h"
#include "platform/gdi/GdiObject.h"

#include "foundation/Measurement.h"
#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"
#include "foundation/StringUtil.h"
#include "foundation/TextUtil.h"

#include "forms/GizmoElements.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

// The two text renditions name CGizmoBoxItemElt_Rendition as their base, because the class between
// them, CGizmoBoxItemElt_Rendition_TextBase, declares no run-time class. A run-time type test can
// therefore ask for either text rendition, but not for their common base.
IMPLEMENT_DYNAMIC(CGizmoBoxItemElt_Rendition_BOOL, CGizmoBoxItemElt_Rendition)
IMPLEMENT_DYNAMIC(CGizmoBoxItemElt_Rendition_Text, CGizmoBoxItemElt_Rendition)
IMPLEMENT_DYNAMIC(CGizmoBoxItemElt_Rendition_TextMulti, CGizmoBoxItemElt_Rendition)

namespace {

const COLORREF GRID_COLOUR = RGB(40, 40, 40);
const COLORREF GRID_OVERFLOW_COLOUR = RGB(255, 0, 0);
// DT_NOPREFIX keeps an ampersand in a value as a character; without it DrawText would swallow it
// and underline the next one.
constexpr UINT TEXT_FORMAT = DT_WORDBREAK | DT_NOPREFIX;

CDecimal Inches(double v)
{
    // Default and scaled lengths both pass through here, so they are held with the same number of
    // places.
    CDecimal d(CDecimal::GENERIC_PLACES);
    d.SetFromDouble(v);
    return d;
}

CString UIntText(UINT v)
{
    CString s;
    // The mode must be written as unsigned: ModeCells alone is 0x80000000, which gives 2147483648
    // here but would come out negative as a signed number.
    s.Format("%u", v);
    return s;
}

CString CaseCode(int textCase)
{
    // A position in this list is the value of m_textCase, and the letters are stored with the
    // item. The order must match the string in ReadCaseCode. A value outside 0 to 5 is written as
    // "n".
    static const char* codes[] = {"n", "u", "l", "s", "t", "o"};
    return textCase >= 0 && textCase <= 5 ? codes[textCase] : "n";
}

BOOL ReadCaseCode(const CString& text, int& textCase)
{
    static const char* codes = "nulsto";
    if (text.GetLength() != 1)
        return FALSE;
    // Capitals are accepted too: "U" and "u" both give 1. The cast matters because tolower is
    // undefined for a negative char.
    const char* p = std::strchr(codes, std::tolower(static_cast<unsigned char>(text[0])));
    // strchr also finds the closing zero of the string when asked for a zero character; testing *p
    // keeps that from counting as a sixth code.
    if (!p || !*p)
        return FALSE;
    textCase = int(p - codes);
    return TRUE;
}

int Floor(double v)
{
    // A plain cast would cut towards zero. Rounding down treats both sides of the origin alike:
    // -0.5 becomes -1, not 0.
    return int(std::floor(v));
}

// A one-pixel outline of the cell, clipped to the item, red where the cell reaches past it.
void OutlineCell(CDC* pDC, const RECT& cell, const RECT& item)
{
    // Only the right and bottom edges are tested, since both grids start at the item's top left
    // corner and grow from there.
    const bool over = cell.right > item.right || cell.bottom > item.bottom;
    RECT r{std::max(cell.left, item.left), std::max(cell.top, item.top), std::min(cell.right, item.right),
           std::min(cell.bottom, item.bottom)};
    // Nothing is left of the cell after clipping, so there is no outline to draw.
    if (r.left >= r.right || r.top >= r.bottom)
        return;
    CBrush brush(over ? GRID_OVERFLOW_COLOUR : GRID_COLOUR);
    pDC->FrameRect(&r, &brush);
}

// Selects the item font, a hollow brush, the colour and a transparent background, and puts
// them back when it goes.
class CTextDrawScope {
public:
    CTextDrawScope(CDC* pDC, const CGizmoFont& font, const CGizmoScale& scale, COLORREF colour) : m_pDC(pDC)
    {
        CreateItemFont(font, scale, m_font);
        m_pOldFont = pDC->SelectObject(&m_font);
        m_pOldBrush = pDC->SelectStockObject(HOLLOW_BRUSH);
        m_oldColour = pDC->SetTextColor(colour);
        m_oldMode = pDC->SetBkMode(TRANSPARENT);
    }
    // The old font goes back here, before m_font is destroyed with the other members: a font must
    // not be deleted while a device context still has it selected.
    ~CTextDrawScope()
    {
        m_pDC->SetBkMode(m_oldMode);
        m_pDC->SetTextColor(m_oldColour);
        if (m_pOldBrush)
            m_pDC->SelectObject(m_pOldBrush);
        if (m_pOldFont)
            m_pDC->SelectObject(m_pOldFont);
    }
    // A copy would put the old settings back a second time, so copying is ruled out.
    CTextDrawScope(const CTextDrawScope&) = delete;
    CTextDrawScope& operator=(const CTextDrawScope&) = delete;

private:
    CDC* m_pDC;
    CFont m_font;
    CFont* m_pOldFont = nullptr;
    CGdiObject* m_pOldBrush = nullptr;
    COLORREF m_oldColour = 0;
    int m_oldMode = 0;
};

}  // namespace

void CreateItemFont(const CGizmoFont& font, const CGizmoScale& scale, CFont& out)
{
    LOGFONT lf = font.lf;
    // Only the zoom changes the size; unitsX and unitsY play no part. A height of 20 at a zoom of
    // 3 to 2 becomes 30. Fractions in the zoom numbers are cut off, and a denominator below 1
    // counts as 1, which avoids a division by zero.
    lf.lfWidth = MulDiv(font.aveCharWidth, int(scale.zoomNumX), std::max(1, int(scale.zoomDenomX)));
    lf.lfHeight = MulDiv(font.charHeight, int(scale.zoomNumY), std::max(1, int(scale.zoomDenomY)));
    if (!out.CreateFontIndirect(&lf))
        out.CreateStockObject(DEFAULT_GUI_FONT);
}

void DrawTextAnchored(CDC* pDC, const RECT& rect, const CString& text, int position, UINT format)
{
    // The rectangle starts with the item's full width and no height. DT_CALCRECT draws nothing but
    // fits it to the text, so a short text in an item 200 wide may come back as 80 by 16, and that
    // size is what gets placed. Both DrawText calls need the same format, or the text could break
    // differently from how it was measured.
    RECT measured{rect.left, rect.top, rect.right, rect.top};
    pDC->DrawText(text, text.GetLength(), &measured, format | DT_CALCRECT);
    RECT placed =
        PositionRectInRect(measured.right - measured.left, measured.bottom - measured.top, rect, 0, 0, position);
    pDC->DrawText(text, text.GetLength(), &placed, format);
}

// ---- flag ------------------------------------------------------------------------------------

void CGizmoBoxItemElt_Rendition_BOOL::ResetToDefaults()
{
    CGizmoBoxItemElt_Rendition::ResetToDefaults();
    m_trueMark = GIZMOMARK_TICK;
    m_falseMark = GIZMOMARK_NOTHING;
    m_notGivenMark = GIZMOMARK_NOTHING;
}

void CGizmoBoxItemElt_Rendition_BOOL::CopyFrom(const CGizmoBoxItemElt_Rendition_BOOL& o)
{
    // A setting added to this class also belongs in IsEqual, ResetToDefaults, SaveToString and
    // LoadFromString. Nothing fails visibly when one of them is forgotten.
    m_renditionOptions = o.m_renditionOptions;
    m_trueMark = o.m_trueMark;
    m_falseMark = o.m_falseMark;
    m_notGivenMark = o.m_notGivenMark;
}

BOOL CGizmoBoxItemElt_Rendition_BOOL::IsEqual(const CGizmoBoxItemElt_Rendition_BOOL& o) const
{
    return m_renditionOptions == o.m_renditionOptions && m_trueMark == o.m_trueMark && m_falseMark == o.m_falseMark &&
           m_notGivenMark == o.m_notGivenMark;
}

CString CGizmoBoxItemElt_Rendition_BOOL::SaveToString() const
{
    CStringArray items;
    // There are five items: the version letter, the text of the base class, then the three marks.
    // LoadFromString finds the marks by position, so their order is part of the stored form.
    for (const CString& s : {CString("a"), CGizmoBoxItemElt_Rendition::SaveToString(), IntToStr(m_trueMark),
                             IntToStr(m_falseMark), IntToStr(m_notGivenMark)})
        items.Add(s);
    return PackStringArray(items);
}

BOOL CGizmoBoxItemElt_Rendition_BOOL::LoadFromString(LPCTSTR text)
{
    // The old settings are gone from here on. When the text turns out to be wrong, the marks read
    // before the bad item stay set and the others keep their defaults.
    ResetToDefaults();
    CStringArray items;
    if (!UnpackStringArray(text, items) || items.GetSize() != 5 || items[0] != "a" ||
        !CGizmoBoxItemElt_Rendition::LoadFromString(items[1]))
        return FALSE;
    int* marks[] = {&m_trueMark, &m_falseMark, &m_notGivenMark};
    for (int i = 0; i < 3; ++i) {
        int v = 0;
        // The marks run from 0 (GIZMOMARK_TICK) to 5 (GIZMOMARK_BLACKOUT). A new mark needs a
        // higher limit here as well as a case in Draw.
        if (!StrToInt(items[2 + i], v) || v < 0 || v > 5)
            return FALSE;
        *marks[i] = v;
    }
    return TRUE;
}

void CGizmoBoxItemElt_Rendition_BOOL::Draw(int state, CDC* pDC, const RECT& rect, COLORREF colour, UINT drawFlags) const
{
    const int mark = state == 1 ? m_trueMark : state == 0 ? m_falseMark : m_notGivenMark;
    if (mark == GIZMOMARK_NOTHING || !(drawFlags & 2) || !pDC)
        return;
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    const int m = std::min(w, h);
    // The pen width doubles as the distance kept from the edges, so that thick strokes do not
    // spill over. In an item of 60 by 24 a tick gets a pen of 4 and a strikeout one of 2. In a
    // tiny item the division gives 0, which GDI draws one pixel wide.
    const int p = (mark == GIZMOMARK_STRIKEOUT || mark == GIZMOMARK_ENCIRCLE) ? m / 12 : m / 6;
    CPen pen;
    if (!pen.CreatePen(PS_SOLID, p, colour))
        pen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* pOldPen = pDC->SelectObject(&pen);
    // The hollow brush leaves the inside of the ellipse unpainted, so what it encircles stays
    // visible.
    CGdiObject* pOldBrush = pDC->SelectStockObject(HOLLOW_BRUSH);
    switch (mark) {
    case GIZMOMARK_TICK:
        // In an item of 60 by 24 at the origin, with a pen of 4, the tick runs from (4, 12) down
        // to (30, 20) and up to (56, 4).
        pDC->MoveTo(rect.left + p, rect.top + 2 * h / 3 - p);
        pDC->LineTo(rect.left + w / 2, rect.bottom - p);
        pDC->LineTo(rect.right - p, rect.top + p);
        break;
    case GIZMOMARK_CROSS:
        pDC->MoveTo(rect.left + p, rect.top + p);
        pDC->LineTo(rect.right - p, rect.bottom - p);
        pDC->MoveTo(rect.left + p, rect.bottom - p);
        pDC->LineTo(rect.right - p, rect.top + p);
        break;
    case GIZMOMARK_STRIKEOUT:
        pDC->MoveTo(rect.left + p, rect.top + h / 2);
        pDC->LineTo(rect.right - p, rect.top + h / 2);
        break;
    case GIZMOMARK_ENCIRCLE:
        pDC->Ellipse(&rect);
        break;
    case GIZMOMARK_BLACKOUT: {
        // Black whatever the style's colour: it hides what is printed under it.
        CBrush black(RGB(0, 0, 0));
        pDC->FillRect(&rect, &black);
        break;
    }
    default:
        break;
    }
    // The old brush and pen are selected again before the local pen is destroyed at the end of the
    // method.
    if (pOldBrush)
        pDC->SelectObject(pOldBrush);
    if (pOldPen)
        pDC->SelectObject(pOldPen);
}

// ---- text ------------------------------------------------------------------------------------

void CGizmoBoxItemElt_Rendition_TextBase::ResetToDefaults()
{
    CGizmoBoxItemElt_Rendition::ResetToDefaults();
    m_cellWidth = Inches(0.25);
    m_notGivenText.Empty();
    m_mode = 0;
    m_textCase = 0;
}

void CGizmoBoxItemElt_Rendition_TextBase::CopyTextFrom(const CGizmoBoxItemElt_Rendition_TextBase& o)
{
    m_renditionOptions = o.m_renditionOptions;
    m_cellWidth = o.m_cellWidth;
    m_notGivenText = o.m_notGivenText;
    m_mode = o.m_mode;
    m_textCase = o.m_textCase;
}

BOOL CGizmoBoxItemElt_Rendition_TextBase::IsEqualText(const CGizmoBoxItemElt_Rendition_TextBase& o) const
{
    return m_renditionOptions == o.m_renditionOptions && m_cellWidth.Compare(o.m_cellWidth) == 0 &&
           m_notGivenText == o.m_notGivenText && m_mode == o.m_mode && m_textCase == o.m_textCase;
}

CString CGizmoBoxItemElt_Rendition_TextBase::ShownText(const CString& value) const
{
    // The replacement text goes through the change of case just like a real value. Only a value of
    // no length is replaced; one made of blanks counts as given.
    return ChangeTextCase(value.IsEmpty() ? m_notGivenText : value, m_textCase);
}

// ---- one line of text ------------------------------------------------------------------------

void CGizmoBoxItemElt_Rendition_Text::ResetToDefaults()
{
    CGizmoBoxItemElt_Rendition_TextBase::ResetToDefaults();
    m_cellGap = Inches(0.1);
}

void CGizmoBoxItemElt_Rendition_Text::CopyFrom(const CGizmoBoxItemElt_Rendition_Text& o)
{
    CopyTextFrom(o);
    m_cellGap = o.m_cellGap;
}

BOOL CGizmoBoxItemElt_Rendition_Text::IsEqual(const CGizmoBoxItemElt_Rendition_Text& o) const
{
    return IsEqualText(o) && m_cellGap.Compare(o.m_cellGap) == 0;
}

CString CGizmoBoxItemElt_Rendition_Text::SaveToString() const
{
    CStringArray items;
    // The case code comes last because version "a" has none: the earlier items keep the same
    // places in both versions.
    for (const CString& s : {CString("b"), CGizmoBoxItemElt_Rendition::SaveToString(), MeasurementToText(m_cellWidth),
                             MeasurementToText(m_cellGap), m_notGivenText, UIntText(m_mode), CaseCode(m_textCase)})
        items.Add(s);
    return PackStringArray(items);
}

BOOL CGizmoBoxItemElt_Rendition_Text::LoadFromString(LPCTSTR text)
{
    ResetToDefaults();
    CStringArray items;
    if (!UnpackStringArray(text, items) || items.GetSize() == 0)
        return FALSE;
    // The letter and the number of items must agree: version "a" has six, version "b" adds the
    // case code as the seventh.
    const bool a = items[0] == "a" && items.GetSize() == 6;
    const bool b = items[0] == "b" && items.GetSize() == 7;
    if ((!a && !b) || !CGizmoBoxItemElt_Rendition::LoadFromString(items[1]) ||
        !ParseMeasurement(items[2], m_cellWidth) || !ParseMeasurement(items[3], m_cellGap))
        return FALSE;
    m_notGivenText = items[4];
    if (!ParseUnsignedValue(items[5], m_mode))
        return FALSE;
    // For version "a" the case stays at 0, as set by the reset above.
    return a || ReadCaseCode(items[6], m_textCase);
}

void CGizmoBoxItemElt_Rendition_Text::Scale(double fx, double)
{
    // The height factor is ignored: a single line takes its cell height from the item's rectangle
    // when it is drawn.
    m_cellWidth = Inches(m_cellWidth.ToDouble() * fx);
    m_cellGap = Inches(m_cellGap.ToDouble() * fx);
}

void CGizmoBoxItemElt_Rendition_Text::Draw(const CString& value, const CGizmoFont& font, int position, CDC* pDC,
                                           const RECT& rect, const CGizmoScale& scale, COLORREF colour) const
{
    const CString text = ShownText(value);
    // The cells are as high as the item and the options are 0, so only the first line of the value
    // is shown. At 96 units to the inch and no zoom, the default cell of 0.25 inch is 24 units
    // wide and the gap of 0.1 inch is 9.6.
    if (m_mode & ModeCells)
        DrawTextInCells(text, font, position, pDC, rect, scale, colour, scale.ToDeviceX(m_cellWidth.ToDouble()),
                        rect.bottom - rect.top, scale.ToDeviceX(m_cellGap.ToDouble()), 0, 0, CString());
    else
        DrawTextLines(text, font, position, pDC, rect, scale, colour, 0, 0, FALSE);
}

// ---- several lines of text -------------------------------------------------------------------

void CGizmoBoxItemElt_Rendition_TextMulti::ResetToDefaults()
{
    CGizmoBoxItemElt_Rendition_TextBase::ResetToDefaults();
    m_cellGapX = Inches(0.1);
    m_cellHeight = Inches(0.25);
    m_cellGapY = Inches(0.2);
    m_joinText = ", ";
}

void CGizmoBoxItemElt_Rendition_TextMulti::CopyFrom(const CGizmoBoxItemElt_Rendition_TextMulti& o)
{
    CopyTextFrom(o);
    m_cellGapX = o.m_cellGapX;
    m_cellHeight = o.m_cellHeight;
    m_cellGapY = o.m_cellGapY;
    m_joinText = o.m_joinText;
}

BOOL CGizmoBoxItemElt_Rendition_TextMulti::IsEqual(const CGizmoBoxItemElt_Rendition_TextMulti& o) const
{
    return IsEqualText(o) && m_cellGapX.Compare(o.m_cellGapX) == 0 && m_cellHeight.Compare(o.m_cellHeight) == 0 &&
           m_cellGapY.Compare(o.m_cellGapY) == 0 && m_joinText == o.m_joinText;
}

CString CGizmoBoxItemElt_Rendition_TextMulti::SaveToString() const
{
    CStringArray items;
    for (const CString& s :
         {CString("c"), CGizmoBoxItemElt_Rendition::SaveToString(), MeasurementToText(m_cellWidth),
          MeasurementToText(m_cellGapX), MeasurementToText(m_cellHeight), MeasurementToText(m_cellGapY), m_notGivenText,
          UIntText(m_mode), m_joinText, CaseCode(m_textCase)})
        items.Add(s);
    return PackStringArray(items);
}

BOOL CGizmoBoxItemElt_Rendition_TextMulti::LoadFromString(LPCTSTR text)
{
    ResetToDefaults();
    CStringArray items;
    if (!UnpackStringArray(text, items) || items.GetSize() == 0)
        return FALSE;
    const int n = int(items.GetSize());
    // Version "a" ends with the mode, "b" adds the joining text and "c" the case code, giving 8, 9
    // and 10 items. Items are only ever added at the end here, so the first eight are read alike
    // for all three.
    const bool a = items[0] == "a" && n == 8;
    const bool b = items[0] == "b" && n == 9;
    const bool c = items[0] == "c" && n == 10;
    if ((!a && !b && !c) || !CGizmoBoxItemElt_Rendition::LoadFromString(items[1]) ||
        !ParseMeasurement(items[2], m_cellWidth) || !ParseMeasurement(items[3], m_cellGapX) ||
        !ParseMeasurement(items[4], m_cellHeight) || !ParseMeasurement(items[5], m_cellGapY))
        return FALSE;
    m_notGivenText = items[6];
    if (!ParseUnsignedValue(items[7], m_mode))
        return FALSE;
    // The joining text stays at ", " and the case at 0, as the reset left them.
    if (a)
        return TRUE;
    m_joinText = items[8];
    return b || ReadCaseCode(items[9], m_textCase);
}

void CGizmoBoxItemElt_Rendition_TextMulti::Scale(double fx, double fy)
{
    m_cellWidth = Inches(m_cellWidth.ToDouble() * fx);
    m_cellGapX = Inches(m_cellGapX.ToDouble() * fx);
    m_cellHeight = Inches(m_cellHeight.ToDouble() * fy);
    m_cellGapY = Inches(m_cellGapY.ToDouble() * fy);
}

void CGizmoBoxItemElt_Rendition_TextMulti::Draw(const CString& value, const CGizmoFont& font, int position, CDC* pDC,
                                                const RECT& rect, const CGizmoScale& scale, COLORREF colour) const
{
    CString text = ShownText(value);
    // In cells, ModeLined has no effect; outside them, ModeWordWrap has none, as DrawTextLines
    // breaks the text anyway. Joining is passed on as an option here, because DrawTextInCells
    // splits and joins the lines itself.
    if (m_mode & ModeCells) {
        UINT options = GIZMOCELLS_MULTI_LINE;
        if (m_mode & ModeWordWrap)
            options |= GIZMOCELLS_WORD_WRAP;
        if (m_mode & ModeJoinLines)
            options |= GIZMOCELLS_JOIN;
        DrawTextInCells(text, font, position, pDC, rect, scale, colour, scale.ToDeviceX(m_cellWidth.ToDouble()),
                        scale.ToDeviceY(m_cellHeight.ToDouble()), scale.ToDeviceX(m_cellGapX.ToDouble()),
                        scale.ToDeviceY(m_cellGapY.ToDouble()), options, m_joinText);
        return;
    }
    if (m_mode & ModeJoinLines) {
        CStringArray lines;
        // Empty lines at the end are dropped first, so that no joining text trails behind: "A" and
        // "B" followed by two empty lines give "A, B".
        SplitLinesDropTrailingEmpty(text, lines);
        text = JoinStrings(lines, m_joinText);
    }
    // The line height and gap count only with ModeLined; otherwise DrawTextLines returns before it
    // uses them.
    DrawTextLines(text, font, position, pDC, rect, scale, colour, scale.ToDeviceY(m_cellHeight.ToDouble()),
                  scale.ToDeviceY(m_cellGapY.ToDouble()), (m_mode & ModeLined) != 0);
}

// ---- shared drawing ----------------------------------------------------------------------------

void WrapLinesIntoCells(const CStringArray& lines, int columns, CStringArray& rows)
{
    // The result is emptied first, so the caller must not pass the same array as lines and rows.
    rows.RemoveAll();
    for (int i = 0; i < int(lines.GetSize()); ++i) {
        const CString& line = lines[i];
        CString current;
        int k = 0;
        const int n = line.GetLength();
        while (k < n) {
            // Each line is cut into runs that are wholly blank or wholly not. The cast is needed
            // because isspace is undefined for a negative char.
            const bool space = std::isspace(static_cast<unsigned char>(line[k])) != 0;
            int e = k;
            while (e < n && (std::isspace(static_cast<unsigned char>(line[e])) != 0) == space)
                ++e;
            const CString run = line.Mid(k, e - k);
            k = e;
            // A blank run always joins the current row, even past the last column, so a row does
            // not start with the blanks between two words. A word longer than the columns is taken
            // whole into an empty row. With 5 columns, "ab cd ef" gives "ab cd " and "ef": "cd"
            // just fits (3 + 2), "ef" does not (6 + 2).
            if (current.IsEmpty() || space || current.GetLength() + run.GetLength() <= columns)
                current += run;
            else {
                rows.Add(current);
                current = run;
            }
        }
        // An empty line leaves no row behind, so the rows after it move up.
        if (!current.IsEmpty())
            rows.Add(current);
    }
}

void DrawTextInCells(const CString& text, const CGizmoFont& font, int position, CDC* pDC, const RECT& rect,
                     const CGizmoScale& scale, COLORREF colour, double cellWidth, double cellHeight, double gapX,
                     double gapY, UINT options, const CString& joinText)
{
    // A cell narrower or lower than half a device unit would round to nothing, so nothing is
    // drawn.
    if (!pDC || cellWidth + 0.5 < 1 || cellHeight + 0.5 < 1)
        return;
    const double pitchX = cellWidth + gapX, pitchY = cellHeight + gapY;
    // The cells have passed the test above, so only a negative gap can fail here. Such a pitch
    // would keep x or y from moving on in the loops below.
    if (pitchX + 0.5 < 1 || pitchY + 0.5 < 1)
        return;
    CTextDrawScope scope(pDC, font, scale, colour);
    CStringArray lines;
    SplitLinesDropTrailingEmpty(text, lines);
    if (options & GIZMOCELLS_JOIN) {
        // Joining comes before the trimming, so blanks at the end of the inner lines are kept and
        // only the end of the joined text is trimmed.
        const CString joined = JoinStrings(lines, joinText);
        lines.RemoveAll();
        lines.Add(joined);
    }
    for (int i = 0; i < int(lines.GetSize()); ++i)
        TrimStringRight(lines[i]);
    const bool multi = (options & GIZMOCELLS_MULTI_LINE) != 0;
    if (multi && (options & GIZMOCELLS_WORD_WRAP)) {
        const double width = rect.right - rect.left;
        int columns = int(std::floor(width / pitchX));
        // The last cell needs no gap after it. In a width of 100 with cells of 24 and gaps of 9.6,
        // two pitches take 67.2 and the remaining 32.8 still hold a third cell.
        if (width - columns * pitchX >= cellWidth)
            ++columns;
        CStringArray rows;
        WrapLinesIntoCells(lines, columns, rows);
        lines.Copy(rows);
    }
    // A one-line item shows its first line and drops the others.
    if (!multi && lines.GetSize() > 1)
        lines.SetSize(1);

    // The grid is drawn before the characters, so that they lie on top of it.
    if (IsFormDesignMode()) {
        for (double y = rect.top; Floor(y + 0.5) < rect.bottom; y += pitchY) {
            // x and y stay fractional and are rounded for each cell, so errors do not add up. With
            // a pitch of 33.6 from 0 the cells start at 0, 34, 67 and 101; adding a rounded 34
            // each time would reach 102. The text loop rounds in the same way, which keeps the
            // characters inside the outlines.
            for (double x = rect.left; Floor(x + 0.5) < rect.right; x += pitchX) {
                RECT cell{Floor(x + 0.5), Floor(y + 0.5), Floor(x + cellWidth + 0.5), Floor(y + cellHeight + 0.5)};
                OutlineCell(pDC, cell, rect);
            }
            if (!multi)
                break;
        }
    }
    double y = rect.top;
    for (int i = 0; i < int(lines.GetSize()) && Floor(y + 0.5) < rect.bottom; ++i, y += pitchY) {
        const CString& line = lines[i];
        double x = rect.left;
        // A character is drawn when its cell starts inside the item, even if the cell reaches past
        // the edge. Characters after that are left out.
        for (int j = 0; j < line.GetLength() && Floor(x + 0.5) < rect.right; ++j, x += pitchX) {
            RECT cell{Floor(x + 0.5), Floor(y + 0.5), Floor(x + cellWidth + 0.5), Floor(y + cellHeight + 0.5)};
            DrawTextAnchored(pDC, cell, line.Mid(j, 1), position, TEXT_FORMAT);
        }
    }
}

void BreakLinesToWidth(const CString& text, int width, const std::function<int(const CString&)>& measure,
                       CStringArray& out)
{
    CStringArray lines;
    SplitLinesDropTrailingEmpty(text, lines);
    // The first pass breaks at commas and the second breaks its results at blanks, so a line is
    // split inside a comma part only where that part alone is too wide. Counting characters, a
    // width of 10 turns "one two 3, four, five" into "one two 3" and "four, five".
    for (int pass = 0; pass < 2; ++pass) {
        const char separator = pass == 0 ? ',' : ' ';
        const char* joiner = pass == 0 ? ", " : " ";
        CStringArray next;
        for (int i = 0; i < int(lines.GetSize()); ++i) {
            CStringArray pieces;
            SplitString(lines[i], pieces, separator, pass == 0 ? UINT(SPLIT_TRIM) : 0u, 0, '(', ')');
            // Without empty pieces, repeated commas or blanks shrink to a single joiner when the
            // pieces are put together again.
            RemoveEmptyStrings(pieces);
            CString current;
            bool any = false;
            for (int k = 0; k < int(pieces.GetSize()); ++k) {
                const CString candidate = any ? current + joiner + pieces[k] : pieces[k];
                // The first piece is taken without measuring. A word wider than the line thus gets
                // a line of its own, and no empty line is put before it.
                if (!any || measure(candidate) <= width) {
                    current = candidate;
                    any = true;
                } else {
                    // The separator at the break goes: a line broken at a comma does not end in
                    // one.
                    next.Add(current);
                    current = pieces[k];
                }
            }
            // A line without pieces, such as an empty one, adds nothing to the result.
            if (any)
                next.Add(current);
        }
        lines.Copy(next);
    }
    out.Copy(lines);
}

void DrawTextLines(const CString& text, const CGizmoFont& font, int position, CDC* pDC, const RECT& rect,
                   const CGizmoScale& scale, COLORREF colour, double lineHeight, double gap, BOOL lined)
{
    if (!pDC)
        return;
    CTextDrawScope scope(pDC, font, scale, colour);
    if (!lined) {
        // DT_WORDBREAK in the format does the wrapping here; the line height and gap are not used.
        DrawTextAnchored(pDC, rect, text, position, TEXT_FORMAT);
        return;
    }
    // Without a line height nothing can be ruled or written.
    if (lineHeight + gap <= 0)
        return;
    if (IsFormDesignMode()) {
        for (double y = rect.top; Floor(y) < rect.bottom; y += lineHeight + gap) {
            RECT slot{rect.left, Floor(y), rect.right, Floor(y + lineHeight)};
            OutlineCell(pDC, slot, rect);
        }
    }
    CStringArray lines;
    // The width is measured with the font that the scope above has selected, so this must come
    // after it; another font would put the breaks in the wrong places.
    BreakLinesToWidth(
        text, rect.right - rect.left, [pDC](const CString& s) { return int(pDC->GetTextExtent(s).cx); }, lines);
    double y = rect.top;
    // A line is written while its slot starts above the item's bottom edge; the last slot may
    // reach past it, and further lines are left out.
    for (int i = 0; i < int(lines.GetSize()) && Floor(y) < rect.bottom; ++i, y += lineHeight + gap) {
        RECT slot{rect.left, Floor(y), rect.right, Floor(y + lineHeight)};
        DrawTextAnchored(pDC, slot, lines[i], position, TEXT_FORMAT);
    }
}
