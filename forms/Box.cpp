// Map: amounts and positions (texts, device units); box data; the box head; the layout
// step and its dependency test; drawing; the factory.
#include "forms/Box.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/DrawHelpers.h"
#include "platform/gdi/GdiObject.h"

#include "foundation/ColourText.h"
#include "foundation/Measurement.h"
#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"

#include "forms/CircAncBox.h"
#include "forms/DetailsBox.h"
#include "forms/GizmoBox.h"
#include "forms/LogoBox.h"
#include "forms/PictureBox.h"
#include "forms/RectAncBox.h"
#include "forms/TextBoxes.h"
#include "typeset/Typesetter.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

// Stores boxes as text, works out where they stand on a form's pages, and draws them. Amounts and
// positions may refer to other boxes by id, so layout is incremental: ResolveLayoutStep settles
// what it can for one box, records it in the bits of m_resolved and reports progress, and is
// repeated over the boxes as their references become known. DrawBox then needs the finished size,
// from which it scales to any target rectangle before calling the virtual Draw. Derived kinds are
// made through a table of makers indexed by a kind letter.
IMPLEMENT_DYNAMIC(CBox, CObject)

namespace {

// The counts include the leading version letter. The newer head has one item more, the frame at
// index 14.
constexpr int BOX_HEAD_ITEMS_A = 14;
constexpr int BOX_HEAD_ITEMS_B = 15;
constexpr COLORREF PLACEHOLDER_GREY = 0x7F7F7F;
constexpr int PLACEHOLDER_POINTS = 8;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A run of decimal digits from pos, at least one, without overflow; pos moves past it.
bool ReadUInt(const CString& s, int& pos, int& value)
{
    // The wider type lets the next digit be added before the limit is tested: 2147483648 is formed
    // here and then refused, where an int would already have overflowed.
    long long n = 0;
    int start = pos;
    while (pos < s.GetLength() && IsDigit(s[pos])) {
        n = n * 10 + (s[pos] - '0');
        if (n > INT_MAX)
            return false;
        ++pos;
    }
    // Without a digit the read fails, so an empty text or a leading sign is refused.
    if (pos == start)
        return false;
    value = int(n);
    return true;
}

// A whole text that is a non-negative decimal number.
bool ParseId(const CString& s, int& value)
{
    int pos = 0;
    // The second test refuses trailing characters: "12x" reads 12 but stops at position 2 of 3.
    return ReadUInt(s, pos, value) && pos == s.GetLength();
}

CString PercentText(const CDecimal& d)
{
    return d.ToString() + "%";
}

// A letter's index is the m_kind value it stands for, both when writing and reading. Reordering
// the letters would change the meaning of saved positions.
const char POSITION_LETTERS[] = "pPlLuU";

}  // namespace

// Rounds half up for amounts that are not negative: 0.25 inches at 150 ppi is 37.5 and becomes 38.
int DecimalToDevice(const CDecimal& inches, int ppi)
{
    return int(inches.ToDouble() * ppi + 0.5);
}

// ---- amounts -----------------------------------------------------------------------------

bool CBoxAmount::operator==(const CBoxAmount& o) const
{
    if (m_kind != o.m_kind)
        return false;
    // Only the fields that the kind uses are compared, so a leftover percentage in a fixed length
    // makes no difference.
    switch (m_kind) {
    case kindFixed:
        return m_length.Compare(o.m_length) == 0;
    case kindBox:
        return m_percent.Compare(o.m_percent) == 0 && m_refId == o.m_refId;
    default:
        return m_percent.Compare(o.m_percent) == 0;
    }
}

// The second letter names the kind: "aa" and a measurement, "ab3,50%" for half the size of box 3,
// "ap50%" for half the printable page. FromString depends on these prefixes.
CString CBoxAmount::ToString() const
{
    CString s;
    switch (m_kind) {
    case kindFixed:
        return "aa" + MeasurementToText(m_length);
    case kindBox:
        s.Format("ab%d,", m_refId);
        return s + PercentText(m_percent);
    default:
        return "ap" + PercentText(m_percent);
    }
}

// Starts from a default amount, so earlier values do not survive. After a FALSE result the amount
// may be partly filled and should not be used.
BOOL CBoxAmount::FromString(LPCTSTR text)
{
    *this = CBoxAmount();
    CString s = text ? text : "";
    if (s.GetLength() < 2 || s[0] != 'a')
        return FALSE;
    CString rest = s.Mid(2);
    switch (s[1]) {
    case 'a': {
        // A fixed length must carry a number; the unit is optional.
        bool digit = false;
        for (int i = 0; i < rest.GetLength() && !digit; ++i)
            digit = IsDigit(rest[i]);
        if (!digit)
            return FALSE;
        m_kind = kindFixed;
        return ParseMeasurement(rest, m_length);
    }
    case 'b': {
        int pos = 0;
        // The id must be positive and be followed by a comma, so "ab0,50%" and "ab3" are both
        // refused.
        if (!ReadUInt(rest, pos, m_refId) || m_refId <= 0 || pos >= rest.GetLength() || rest[pos] != ',')
            return FALSE;
        m_kind = kindBox;
        return m_percent.SetFromText(rest.Mid(pos + 1));
    }
    case 'p':
        m_kind = kindPage;
        return m_percent.SetFromText(rest);
    default:
        return FALSE;
    }
}

// Gives the size in device units along one axis. The value is meaningful for a box reference only
// after IsReady has said yes, since an unresolved box still has size 0.
int CBoxAmount::ToDevice(const CBoxLayoutHost& form, bool x) const
{
    long long v = 0;
    bool zero = false;
    switch (m_kind) {
    case kindFixed:
        v = DecimalToDevice(m_length, x ? form.GetLayoutPPIX() : form.GetLayoutPPIY());
        zero = m_length.IsZero();
        break;
    case kindBox: {
        const CBox* ref = form.FindBoxById(m_refId);
        int size = ref ? (x ? ref->m_width : ref->m_height) : 0;
        // Percentages are cut and not rounded: 50 percent of 101 units is 50.5 and gives 50.
        v = (long long)(m_percent.ToDouble() * size / 100.0);
        zero = m_percent.IsZero();
        break;
    }
    default:
        v = (long long)(m_percent.ToDouble() * (x ? form.GetPrintableWidth() : form.GetPrintableHeight()) / 100.0);
        zero = m_percent.IsZero();
        break;
    }
    // An amount that is not zero but comes out below one unit is raised to 1, so a thin line or
    // gap does not vanish at low resolution. 0.02 inches at 20 ppi computes to 0 and returns 1,
    // while a true zero stays 0.
    if (v <= 0)
        return zero ? 0 : 1;
    // The cap leaves headroom, so that adding a few such amounts to each other still fits an int.
    return int(std::min<long long>(v, INT_MAX / 4));
}

// Fixed lengths and page percentages need no other box. A box percentage waits for that box's size
// on the same axis, so a reference to a box that does not exist, or to the box's own size, stays
// unready.
BOOL CBoxAmount::IsReady(const CBoxLayoutHost& form, bool x) const
{
    if (m_kind != kindBox)
        return TRUE;
    const CBox* ref = form.FindBoxById(m_refId);
    return ref && (ref->m_resolved & (x ? BOXRESOLVED_WIDTH : BOXRESOLVED_HEIGHT)) != 0;
}

CBoxAmount CBoxAmount::Percent(int percent)
{
    CBoxAmount a;
    a.m_kind = kindPage;
    a.m_percent = CDecimal::Constant(percent);
    return a;
}

CBoxAmount CBoxAmount::Fixed(double inches)
{
    CBoxAmount a;
    a.m_kind = kindFixed;
    a.m_length.SetFromDouble(inches);
    return a;
}

// Indexes 0 to 100 are page percentages equal to the index, and 101 to 111 are the fixed lengths,
// so 105 is 0.5 inches. Out of range indexes are clamped to the ends. The table is built once, so
// the returned reference stays valid while the program runs.
const CBoxAmount& StandardBoxAmount(int index)
{
    static const std::vector<CBoxAmount> table = [] {
        std::vector<CBoxAmount> t;
        for (int i = 0; i <= 100; ++i)
            t.push_back(CBoxAmount::Percent(i));
        // With the 101 percentages this makes 112 entries. STANDARD_BOX_AMOUNT_COUNT must not
        // exceed that, because the clamp below relies on it.
        for (double inches : {0.0, 0.02, 0.1, 0.25, 0.5, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0})
            t.push_back(CBoxAmount::Fixed(inches));
        return t;
    }();
    return table[size_t(std::clamp(index, 0, STANDARD_BOX_AMOUNT_COUNT - 1))];
}

// ---- positions ---------------------------------------------------------------------------

CString CBoxPosition::ToString() const
{
    CString s;
    // The clamp keeps the lookup inside the six letters even if the kind holds a stray value.
    int kind = std::clamp(m_kind, 0, 5);
    s.Format("%c%d:", POSITION_LETTERS[kind], m_refId);
    return s + m_spacing.ToString();
}

// Reads the form written by ToString: a kind letter, a reference id, a colon, then the spacing as
// an amount. Like the amount's reader, it may leave a partly filled position when it fails.
BOOL CBoxPosition::FromString(LPCTSTR text)
{
    *this = CBoxPosition();
    CString s = text ? text : "";
    if (s.IsEmpty())
        return FALSE;
    const char* letter = std::strchr(POSITION_LETTERS, s[0]);
    // strchr also finds the terminating zero, so a match on it must be refused as well as no
    // match.
    if (!letter || !*letter)
        return FALSE;
    int pos = 1;
    int ref = 0;
    if (!ReadUInt(s, pos, ref) || pos >= s.GetLength() || s[pos] != ':')
        return FALSE;
    m_kind = int(letter - POSITION_LETTERS);
    m_refId = ref;
    // The kinds from posBefore upwards are measured from another box and need a positive id. The
    // page kinds below it are written with whatever id they hold, usually 0, so 0 must pass for
    // them.
    if (m_kind >= posBefore && m_refId <= 0)
        return FALSE;
    return m_spacing.FromString(s.Mid(pos + 1));
}

// ---- box data ----------------------------------------------------------------------------

void CBoxData::Reset()
{
    m_name.Empty();
    m_id = 0;
    m_horz = CBoxPosition();
    m_vert = CBoxPosition();
    m_width = CBoxAmount();
    m_height = CBoxAmount();
    m_allowPageSpan = 0;
    m_stretchToFit = 0;
    // This value means no background: DrawBox turns it into "do not fill". Black itself is 0 and
    // is a real colour.
    m_background = 0xff000000;
    m_frame.Clear();
}

BOOL CBoxData::IsEqual(const CBoxData& o) const
{
    // The two flags are compared as yes or no, so different nonzero values count as equal.
    return m_id == o.m_id && m_name == o.m_name && m_horz == o.m_horz && m_vert == o.m_vert && m_width == o.m_width &&
           m_height == o.m_height && (m_allowPageSpan != 0) == (o.m_allowPageSpan != 0) &&
           (m_stretchToFit != 0) == (o.m_stretchToFit != 0) && m_background == o.m_background &&
           m_frame.IsEqual(o.m_frame);
}

// Only place and size are changed; the name, id, colours, frame and flags stay as they were.
void CBoxData::SetFillPrintablePage()
{
    m_horz = CBoxPosition();
    m_vert = CBoxPosition();
    m_horz.m_spacing = CBoxAmount::Fixed(0);
    m_vert.m_spacing = CBoxAmount::Fixed(0);
    m_width = StandardBoxAmount(100);
    m_height = StandardBoxAmount(100);
}

// ---- the box -----------------------------------------------------------------------------

CBox::CBox(const CBox& other)
    : CCloneableObject(other), m_data(other.m_data), m_resolved(other.m_resolved), m_rect(other.m_rect), m_x(other.m_x),
      m_y(other.m_y), m_width(other.m_width), m_height(other.m_height), m_ppiX(other.m_ppiX), m_ppiY(other.m_ppiY),
      m_insets(other.m_insets)
{}

BOOL CBox::IsEqual(const CCloneableObject& other) const
{
    (void)other;
    return FALSE;
}

void CBox::Reset()
{
    m_data.Reset();
    ResetLayout();
}

// Has to run before a fresh layout, because ResolveLayoutStep skips whatever already has its bit
// in m_resolved and would keep the old numbers.
void CBox::ResetLayout()
{
    m_resolved = 0;
    m_x = m_y = m_width = m_height = 0;
    m_ppiX = m_ppiY = 0;
    m_rect = RECT{};
    m_insets = RECT{};
}

// Writes the newer head of 15 items. The empty texts at 2, 8, 9 and 12 hold places, so the
// remaining items keep the indexes that LoadFromString uses for both versions.
CString CBox::SaveToString() const
{
    CStringArray items;
    CString id;
    id.Format("%d", m_data.m_id);
    for (const CString& item :
         {CString("b"), m_data.m_name, CString(), id, m_data.m_horz.ToString(), m_data.m_vert.ToString(),
          m_data.m_width.ToString(), m_data.m_height.ToString(), CString(), CString(),
          Bool3ToStr(m_data.m_allowPageSpan), Bool3ToStr(m_data.m_stretchToFit), CString(),
          ColourToStr(m_data.m_background), m_data.m_frame.SaveToString()})
        items.Add(item);
    return PackStringArray(items);
}

// Accepts the older head "a" and the newer head "b". The data is reset first and filled item by
// item, so after a FALSE result it may be a mixture of read and default values. The layout results
// are not touched.
BOOL CBox::LoadFromString(LPCTSTR text)
{
    m_data.Reset();
    CStringArray items;
    if (!UnpackStringArray(text, items) || items.GetSize() == 0)
        return FALSE;
    int n = int(items.GetSize());
    // The letter and the item count must agree, which is what makes the fixed indexes below valid.
    bool versionA = items[0] == "a" && n == BOX_HEAD_ITEMS_A;
    bool versionB = items[0] == "b" && n == BOX_HEAD_ITEMS_B;
    if (!versionA && !versionB)
        return FALSE;
    CBoxData& d = m_data;
    d.m_name = items[1];
    if (!ParseId(items[3], d.m_id))
        return FALSE;
    if (!d.m_horz.FromString(items[4]) || !d.m_vert.FromString(items[5]) || !d.m_width.FromString(items[6]) ||
        !d.m_height.FromString(items[7]))
        return FALSE;
    CDecimal oldWidth(CDecimal::GENERIC_PLACES), oldPad(CDecimal::GENERIC_PLACES);
    // Items 8, 9 and 12 are parsed for the older head only. In the newer one they are empty, and
    // parsing them could fail a good text.
    if (versionA && (!ParseMeasurement(items[8], oldWidth) || !ParseMeasurement(items[9], oldPad)))
        return FALSE;
    if (!StrToBool3(items[10], d.m_allowPageSpan) || !StrToBool3(items[11], d.m_stretchToFit))
        return FALSE;
    COLORREF oldColour = 0;
    if (versionA && !StrToColour(items[12], oldColour))
        return FALSE;
    if (!StrToColour(items[13], d.m_background))
        return FALSE;
    // The older head has no frame item, so its line width, padding and colour are turned into a
    // plain border.
    if (versionA) {
        d.m_frame.SetPlainBorder(oldWidth, oldPad, oldColour);
        return TRUE;
    }
    return d.m_frame.LoadFromString(items[14]);
}

// A plain box has no content, so stretching adds no more than the space of its frame. Kinds with
// content override this to report the height they need.
SIZE CBox::LayoutContents(void*, const CBoxLayoutHost&, CDC*, int, int, int, int)
{
    return SIZE{0, 0};
}

void CBox::Draw(void*, CDC*, int, int, const RECT&, const RECT&, UINT, LPARAM, LPARAM) {}

UINT BoxTextDrawFlags(UINT drawFlags, LPARAM colourFlags)
{
    // The caller's own black bit is dropped first, so the colour flags alone decide whether text
    // is drawn in black.
    return (drawFlags & ~UINT(TSDRAW_BLACK)) | ((colourFlags & BOXCOLOUR_OFF) ? UINT(TSDRAW_BLACK) : 0u);
}

void CBox::DrawAt(CDC* pDC, POINT offset, const RECT& box, const RECT& clip, UINT, LPARAM, LPARAM)
{
    (void)clip;
    // The rectangle comes in the coordinates of the whole output, and taking off the offset moves
    // it to those of the device context.
    RECT r{box.left - offset.x, box.top - offset.y, box.right - offset.x, box.bottom - offset.y};
    DrawPlaceholderShape(pDC, r, m_data.m_name, PLACEHOLDER_POINTS, FALSE, PLACEHOLDER_GREY, 0xffffff, 0xff000000);
}

void CBox::SetRecord(CReg*, DWORD) {}

BOOL CBox::AddAskControls(CReg*, DWORD, void*, UINT, void*)
{
    // Having nothing to ask counts as success; the same goes for ResolveData below.
    return TRUE;
}

BOOL CBox::ResolveData(CReg*, DWORD, void*, UINT, void*)
{
    return TRUE;
}

// ---- layout ------------------------------------------------------------------------------

BOOL CBox::ResolveLayoutStep(void* context, const CBoxLayoutHost& form, CDC* pDC, UINT flags)
{
    // Kept for the comparison at the end. A TRUE result means that this step settled something, so
    // boxes that refer to this one may have become ready. A full round in which no box returns
    // TRUE cannot be improved by repeating it.
    const int entry = m_resolved;
    m_ppiX = form.GetLayoutPPIX();
    m_ppiY = form.GetLayoutPPIY();
    const CBoxData& d = m_data;

    // Sizes come before positions, since several position kinds need the box's own size and can
    // then be settled in the same step.
    if (!(m_resolved & BOXRESOLVED_WIDTH) && d.m_width.IsReadyX(form)) {
        m_width = d.m_width.ToDeviceX(form);
        m_resolved |= BOXRESOLVED_WIDTH;
    }
    bool stretch = d.m_stretchToFit != 0;
    // A stretching box waits for its width, which bounds the content, and for its top, which
    // decides the room left on the page. It therefore needs a vertical position that does not
    // depend on its own height.
    if (!(m_resolved & BOXRESOLVED_HEIGHT) && d.m_height.IsReadyY(form) &&
        (!stretch || ((m_resolved & BOXRESOLVED_Y) && (m_resolved & BOXRESOLVED_WIDTH)))) {
        m_height = d.m_height.ToDeviceY(form);
        m_resolved |= BOXRESOLVED_HEIGHT;
        // With the no-stretch flag the height stays at the amount computed above, and the content
        // is not measured.
        if (stretch && !(flags & BOXLAYOUT_NO_STRETCH)) {
            int contentHeight = 0;
            RECT in{};
            if (m_width > 0) {
                // The content lies inside the frame, so the frame's insets at this
                // resolution bound it on every side.
                if (HasFrame())
                    in = d.m_frame.GetInsets(m_ppiX, m_ppiY);
                int page = form.GetPageHeight();
                // The room is what remains of the current page below the box's top. With a page
                // height of 1000, a top at 2300, a bottom margin of 50 and no frame, it is 1000 -
                // 300 - 50 = 650. Without a page height it is 0, which also avoids a division by
                // zero.
                int room = page > 0 ? page - (m_y % page) - form.GetBottomMargin() - in.top - in.bottom : 0;
                SIZE need = LayoutContents(context, form, pDC, m_width - in.left - in.right, -1, room,
                                           form.GetPrintableHeight() - in.top - in.bottom);
                contentHeight = int(need.cy);
            }
            // The configured height acts as a minimum: content and frame can make the box taller
            // but not shorter.
            m_height = std::max(m_height, int(in.top + in.bottom + contentHeight));
        }
    }

    // Settles one axis. It returns true only when the position was set by this very call, and the
    // page check below depends on that to avoid moving a box twice.
    auto place = [&](const CBoxPosition& p, bool horz, int own, int ownBit, int& out, int outBit) -> bool {
        if ((m_resolved & outBit) || !(horz ? p.m_spacing.IsReadyX(form) : p.m_spacing.IsReadyY(form)))
            return false;
        const int b = horz ? p.m_spacing.ToDeviceX(form) : p.m_spacing.ToDeviceY(form);
        const int margin = horz ? form.GetLeftMargin() : form.GetTopMargin();
        const int printable = horz ? form.GetPrintableWidth() : form.GetPrintableHeight();
        const bool hasOwn = (m_resolved & ownBit) != 0;
        // The page kinds get no reference even if an id is stored. A missing box gives null, and
        // the kinds that need it then wait without a result.
        const CBox* ref = p.UsesReference() ? form.FindBoxById(p.m_refId) : nullptr;
        const int refPosBit = horz ? BOXRESOLVED_X : BOXRESOLVED_Y;
        const int refSizeBit = horz ? BOXRESOLVED_WIDTH : BOXRESOLVED_HEIGHT;
        const bool refPos = ref && (ref->m_resolved & refPosBit);
        const bool refSize = ref && (ref->m_resolved & refSizeBit);
        const int rp = ref ? (horz ? ref->m_x : ref->m_y) : 0;
        const int rs = ref ? (horz ? ref->m_width : ref->m_height) : 0;
        switch (p.m_kind) {
        case CBoxPosition::posPageStart:
            out = margin + b;
            break;
        case CBoxPosition::posPageEnd:
            if (!hasOwn)
                return false;
            // Measured back from the end of the printable area: with 900 printable, a margin of
            // 50, an own size of 200 and a spacing of 10, the start is 740 and the end 940, 10
            // short of 950.
            out = printable - own + margin - b;
            break;
        case CBoxPosition::posBefore:
            if (!hasOwn || !refPos)
                return false;
            // The box ends the spacing ahead of the reference's start. A reference at 500, an own
            // size of 200 and a spacing of 10 give 290.
            out = rp - own - b;
            break;
        case CBoxPosition::posAlignStart:
            if (!refPos)
                return false;
            out = rp + b;
            break;
        case CBoxPosition::posAlignEnd:
            if (!hasOwn || !refPos || !refSize)
                return false;
            // Lines up the two ends, moved inwards by the spacing: a reference at 100 with size
            // 300, an own size of 80 and a spacing of 5 give 315, so the box ends at 395.
            out = rp + rs - own - b;
            break;
        default:
            if (!refPos || !refSize)
                return false;
            out = rp + rs + b;
            break;
        }
        m_resolved |= outBit;
        return true;
    };

    place(d.m_horz, true, m_width, BOXRESOLVED_WIDTH, m_x, BOXRESOLVED_X);
    // The page check runs only in the step that settles the top, and only if the height is known
    // by then.
    if (place(d.m_vert, false, m_height, BOXRESOLVED_HEIGHT, m_y, BOXRESOLVED_Y) && (m_resolved & BOXRESOLVED_HEIGHT) &&
        d.m_allowPageSpan == 0) {
        // A box that may not span pages starts on the next page when it would cross the
        // page's end or run below its printable bottom.
        const long long P = form.GetPageHeight();
        const int top = form.GetTopMargin();
        if (P > 0 && m_height > 0) {
            long long y = m_y, last = y + m_height - 1;
            long long topPage = y / P, bottomPage = last / P;
            // The last row is tested against the printable end of its own page. With pages of
            // 1000, a top margin of 50 and 900 printable, a last row at 960 lies below it, even
            // though the box crosses no page.
            bool below = (last % P) >= top + form.GetPrintableHeight();
            // A box that already starts at the top of a printable area stays there, since a box
            // too tall for one page would not fit on the next either.
            bool atTop = ((y - top) % P) == 0;
            if ((topPage < bottomPage || below) && !atTop && y >= 0)
                m_y = int(std::min<long long>((topPage + 1) * P, INT_MAX / 2));
        }
    }
    // The rectangle is written only once all four values are known, so until then it must not be
    // used as the box's place.
    if (m_resolved == BOXRESOLVED_ALL)
        m_rect = RECT{m_x, m_y, m_x + m_width, m_y + m_height};
    return m_resolved != entry;
}

// Tries out the dependencies without a device context and without computing any size or position:
// only the bits in m_resolved change. Because these bits are the ones the real layout reads,
// ResetLayout has to come between a test and a layout.
BOOL CBox::TestLayoutStep(const CBoxLayoutHost& form)
{
    const int entry = m_resolved;
    const CBoxData& d = m_data;
    if (!(m_resolved & BOXRESOLVED_WIDTH) && d.m_width.IsReadyX(form))
        m_resolved |= BOXRESOLVED_WIDTH;
    if (!(m_resolved & BOXRESOLVED_HEIGHT) && d.m_height.IsReadyY(form) &&
        (!d.m_stretchToFit || ((m_resolved & BOXRESOLVED_Y) && (m_resolved & BOXRESOLVED_WIDTH))))
        m_resolved |= BOXRESOLVED_HEIGHT;
    auto test = [&](const CBoxPosition& p, bool horz) {
        const int outBit = horz ? BOXRESOLVED_X : BOXRESOLVED_Y;
        if (m_resolved & outBit)
            return;
        const bool own = (m_resolved & (horz ? BOXRESOLVED_WIDTH : BOXRESOLVED_HEIGHT)) != 0;
        const CBox* ref = p.UsesReference() ? form.FindBoxById(p.m_refId) : nullptr;
        const bool refPos = ref && (ref->m_resolved & outBit);
        const bool refSize = ref && (ref->m_resolved & (horz ? BOXRESOLVED_WIDTH : BOXRESOLVED_HEIGHT));
        bool ok = false;
        switch (p.m_kind) {
        case CBoxPosition::posPageStart:
            ok = true;
            break;
        case CBoxPosition::posPageEnd:
            ok = own;
            break;
        case CBoxPosition::posBefore:
            ok = own && refPos;
            break;
        case CBoxPosition::posAlignStart:
            ok = refPos;
            break;
        case CBoxPosition::posAlignEnd:
            ok = own && refPos && refSize;
            break;
        default:
            ok = refPos && refSize;
            break;
        }
        if (ok)
            m_resolved |= outBit;
    };
    // The positions are tested after the sizes, so a kind that needs the box's own size can pass
    // in the same step.
    test(d.m_horz, true);
    test(d.m_vert, false);
    return m_resolved != entry;
}

// ---- drawing -----------------------------------------------------------------------------

RECT CBox::ScaleRectToOutput(const RECT& r) const
{
    // Without a layout size there is nothing to scale by, and MulDiv would divide by zero. The
    // target size is set by DrawBox, so the method is for use while drawing. The result is still
    // relative to the box, without the target's own left and top.
    if (m_width <= 0 || m_height <= 0)
        return r;
    RECT o{MulDiv(r.left, m_targetWidth, m_width), MulDiv(r.top, m_targetHeight, m_height),
           MulDiv(r.right, m_targetWidth, m_width), MulDiv(r.bottom, m_targetHeight, m_height)};
    // Something with an extent in the layout keeps at least one unit in the output. Scaling 1000
    // down to 100 turns 12..14 into 1..1, which becomes 1..2.
    if (r.right > r.left && o.right <= o.left)
        o.right = o.left + 1;
    if (r.bottom > r.top && o.bottom <= o.top)
        o.bottom = o.top + 1;
    return o;
}

SIZE CBox::ScaleSizeToOutput(SIZE s) const
{
    if (m_width <= 0 || m_height <= 0)
        return s;
    SIZE o{MulDiv(int(s.cx), m_targetWidth, m_width), MulDiv(int(s.cy), m_targetHeight, m_height)};
    // The minimum of one unit applies only if both sides were positive, so an empty size stays
    // empty.
    if (s.cx > 0 && s.cy > 0) {
        o.cx = std::max<LONG>(o.cx, 1);
        o.cy = std::max<LONG>(o.cy, 1);
    }
    return o;
}

// Sets up the members that describe the current target, then draws placeholder or frame,
// background and content in that order. Draw overrides and the scaling helpers read these members,
// so they must be set before any of them is called.
void CBox::DrawBox(const CBoxDrawRequest& req)
{
    const RECT& t = req.target;
    const RECT& c = req.clip;
    // The size test also protects the divisions by m_width and m_height further down.
    if (m_width < 1 || m_height < 1 || !req.pDC || c.left >= c.right || c.top >= c.bottom)
        return;
    RECT both{std::max(t.left, c.left), std::max(t.top, c.top), std::min(t.right, c.right),
              std::min(t.bottom, c.bottom)};
    if (both.left >= both.right || both.top >= both.bottom)
        return;
    // The stored "no background" value becomes COLORREF(-1), which is what the fill below tests
    // for.
    m_fillColour = m_data.m_background == 0xff000000 ? COLORREF(-1) : m_data.m_background;
    m_target = t;
    m_targetLeft = t.left;
    m_targetTop = t.top;
    m_targetWidth = t.right - t.left;
    m_targetHeight = t.bottom - t.top;
    // The resolution at which the content appears in the target. A box laid out 600 wide at 300
    // ppi and drawn 200 wide gives 100, as in a reduced preview.
    m_outPPIX = double(m_ppiX) * m_targetWidth / m_width;
    m_outPPIY = double(m_ppiY) * m_targetHeight / m_height;

    // The placeholder replaces frame and content alike, unless the contents are requested too, in
    // which case they win.
    if ((req.flags & BOXDRAW_PLACEHOLDER) && !(req.flags & BOXDRAW_CONTENTS)) {
        DrawAt(req.pDC, POINT{req.offsetX, req.offsetY}, t, c, req.flags, req.value1, req.value2);
        m_fillColour = 0xff000000;
        return;
    }
    RECT content = t;
    if (HasFrame()) {
        RECT in{MulDiv(m_insets.left, m_targetWidth, m_width), MulDiv(m_insets.top, m_targetHeight, m_height),
                MulDiv(m_insets.right, m_targetWidth, m_width), MulDiv(m_insets.bottom, m_targetHeight, m_height)};
        m_data.m_frame.Draw(req.pDC, t, both, POINT{req.offsetX, req.offsetY}, in, m_outPPIX, m_outPPIY);
        content.left += in.left;
        content.top += in.top;
        content.right -= in.right;
        content.bottom -= in.bottom;
    }
    // The background and the content are limited to what is both inside the frame and inside the
    // clip. If the frame leaves nothing visible, Draw is not called.
    RECT inside{std::max(content.left, c.left), std::max(content.top, c.top), std::min(content.right, c.right),
                std::min(content.bottom, c.bottom)};
    if (inside.left < inside.right && inside.top < inside.bottom) {
        if (m_fillColour != COLORREF(-1)) {
            // The fill goes straight to the device context, so the offset is taken off here. Draw
            // gets its rectangles without that step and the offset beside them.
            RECT fill{inside.left - req.offsetX, inside.top - req.offsetY, inside.right - req.offsetX,
                      inside.bottom - req.offsetY};
            CBrush brush(m_fillColour);
            req.pDC->FillRect(&fill, &brush);
        }
        Draw(req.context, req.pDC, req.offsetX, req.offsetY, content, inside, req.flags, req.value1, req.value2);
    }
    m_fillColour = 0xff000000;
}

// ---- the factory -------------------------------------------------------------------------

namespace {

// A letter's index is its slot in the table of makers. A new kind needs its letter here first,
// since RegisterBoxKind ignores letters it does not find.
const char KIND_LETTERS[] = "tcrlpdsz";

BoxMaker& MakerFor(int index)
{
    // A local static is built on first use, so kinds can register during the start of other
    // modules, whatever the order. Slots without a maker are null.
    static BoxMaker makers[sizeof(KIND_LETTERS) - 1] = {};
    return makers[index];
}

int KindIndex(char letter)
{
    // strchr would find the terminating zero and give index 8, one past the last slot.
    if (letter == 0)
        return -1;
    const char* p = std::strchr(KIND_LETTERS, letter);
    return p ? int(p - KIND_LETTERS) : -1;
}

}  // namespace

// A later registration for the same letter replaces the earlier one, and an unknown letter is
// silently ignored.
void RegisterBoxKind(char letter, BoxMaker maker)
{
    int i = KindIndex(letter);
    if (i >= 0)
        MakerFor(i) = maker;
}

std::unique_ptr<CBox> CreateBoxFromKindLetter(char letter)
{
    // The kinds built in the forms library register on first use; others (charts, merge
    // fields, pictures) register themselves when their libraries start.
    static const bool builtIn = [] {
        // Runs once, at the first box created. A maker registered before that for one of the same
        // letters is replaced here.
        RegisterTextBoxKinds();
        RegisterDetailsBoxKind();
        RegisterRectAncBoxKind();
        RegisterCircAncBoxKind();
        RegisterGizmoBoxKind();
        RegisterLogoBoxKind();
        RegisterPictureBoxKind();
        return true;
    }();
    (void)builtIn;
    int i = KindIndex(letter);
    // Null means an unknown letter or a kind that has not been registered so far, so callers have
    // to test the result. Otherwise the caller owns the new box.
    if (i < 0 || !MakerFor(i))
        return nullptr;
    return MakerFor(i)();
}
