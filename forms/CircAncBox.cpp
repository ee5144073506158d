/*
 * Lays out and draws an animal's pedigree as a circle: a centre surrounded by rings, with
 * generation g split into 2^g sectors. Slot 0 of the templates is the centre and slot g is
 * generation g. SetRecord expands the templates into texts, LayoutContents typesets them, and Draw
 * paints the rings and then the texts. The sector texts and typesetters share one flat order,
 * outermost generation first, which all three methods must keep. Bent outlines are cached between
 * draws and dropped when the record or layout changes.
 */
#include "forms/CircAncBox.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/DrawHelpers.h"

#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"

#include "registers/FieldTokens.h"
#include "registers/Reg.h"

#include "typeset/DetailsMarkup.h"
#include "typeset/Typesetter.h"

#include <algorithm>
#include <bit>
#include <cmath>

IMPLEMENT_DYNAMIC(CCircAncBox, CBox)

namespace {

constexpr int PLACEHOLDER_POINTS = 8;
constexpr COLORREF PLACEHOLDER_GREY = 0x7F7F7F;

BOOL ValidCount(int n)
{
    return n >= CIRCANC_MIN_GENERATIONS && n <= CIRCANC_MAX_GENERATIONS;
}

// The bits of the centre and the shown generations.
UINT ShownMask(int n)
{
    return (2u << std::clamp(n, 0, CIRCANC_MAX_GENERATIONS)) - 1;
}

}  // namespace

CCircAncBox::CCircAncBox() : m_centre(std::make_unique<CTypesetter>())
{
    Reset();
}

// The typesetters are held by unique_ptr, so each is made anew and filled with CopyFrom. The
// outline cache is not copied.
CCircAncBox::CCircAncBox(const CCircAncBox& o)
    : CAncBox(o), m_settings(o.m_settings), m_customTexts(o.m_customTexts), m_customStyles(o.m_customStyles),
      m_radii(o.m_radii), m_centreSide(o.m_centreSide), m_chartSquare(o.m_chartSquare), m_centreText(o.m_centreText),
      m_centre(std::make_unique<CTypesetter>()), m_lineX(o.m_lineX), m_lineY(o.m_lineY), m_lineLayout(o.m_lineLayout)
{
    m_sectorTexts.Copy(o.m_sectorTexts);
    m_centre->CopyFrom(*o.m_centre);
    for (const auto& ts : o.m_sectors) {
        m_sectors.push_back(std::make_unique<CTypesetter>());
        m_sectors.back()->CopyFrom(*ts);
    }
}

CCircAncBox::~CCircAncBox() = default;

BOOL CCircAncBox::IsEqual(const CCloneableObject& other) const
{
    auto* o = dynamic_cast<const CCircAncBox*>(&other);
    if (!o || !IsEqualAncBase(*o) || !m_settings.IsEqual(o->m_settings))
        return FALSE;
    // Texts are compared only in slots that are both custom and shown, so leftovers in other slots
    // do not make two boxes differ.
    const UINT mask = m_nCustomMask & ShownMask(m_settings.GetGenerations());
    for (int i = 0; i < CIRCANC_TEXT_SLOTS; ++i)
        if ((mask & (1u << i)) && (m_customTexts[size_t(i)] != o->m_customTexts[size_t(i)] ||
                                   m_customStyles[size_t(i)] != o->m_customStyles[size_t(i)]))
            return FALSE;
    return TRUE;
}

void CCircAncBox::Reset()
{
    CBox::Reset();
    ResetContents();
}

// Leaves out CBox::Reset, so that LoadFromString can clear the chart without resetting the general
// box data.
void CCircAncBox::ResetContents()
{
    m_settings.Reset();
    m_settings.ResetCommon();
    m_settings.SetDefaults();
    ResetAncBase();
    ClearLayout();
}

// Drops what the last layout made but keeps m_sectorTexts and m_centreText, so the box can be laid
// out again without another SetRecord.
void CCircAncBox::ClearLayout()
{
    m_sectors.clear();
    if (m_centre)
        m_centre->ResetLayout();
    m_chartSquare = RECT{};
    m_radii = CCircAncRadii{};
    m_centreSide = 0;
    m_lineX = m_lineY = 0;
    m_lineLayout = 0;
    m_outlines.clear();
    m_outlinesValid = FALSE;
}

void CCircAncBox::ResetLayout()
{
    CBox::ResetLayout();
    ClearLayout();
}

CString CCircAncBox::SaveToString() const
{
    CStringArray items;
    SaveStoredHead(items, m_settings.ToString(), m_nCustomMask);
    // Bits of generations no longer shown stay in the mask but store no texts.
    const UINT shown = m_nCustomMask & ShownMask(m_settings.GetGenerations());
    for (int i = 0; i < CIRCANC_TEXT_SLOTS; ++i)
        if (shown & (1u << i)) {
            items.Add(m_customTexts[size_t(i)]);
            items.Add(m_customStyles[size_t(i)]);
        }
    return PackStringArray(items);
}

// The box is reset before parsing, so a failed load does not bring back its earlier contents.
BOOL CCircAncBox::LoadFromString(LPCTSTR text)
{
    ResetContents();
    CStringArray items;
    SStoredHead head;
    if (!LoadStoredHead(text, items, m_settings, head))
        return FALSE;
    const UINT mask = head.mask;
    const UINT shown = mask & ShownMask(m_settings.GetGenerations());
    // The count must match exactly, which also keeps the reads below within the array. With three
    // generations and mask bits 0 and 4, only bit 0 is shown, so exactly two items must follow the
    // head.
    if (items.GetSize() != head.first + 2 * std::popcount(shown))
        return FALSE;
    int k = head.first;
    for (int i = 0; i < CIRCANC_TEXT_SLOTS; ++i)
        if (shown & (1u << i)) {
            m_customTexts[size_t(i)] = items[k++];
            m_customStyles[size_t(i)] = items[k++];
        }
    // The whole mask is kept, hidden bits included, so saving again writes the same mask.
    m_nCustomMask = mask;
    if (head.DrewLinesWithFrame())
        TakeLinesFromFrame(m_settings);
    return TRUE;
}

// ---- texts -------------------------------------------------------------------------------------

void CCircAncBox::BuildDefaultGenerationText(CString* pText, CString* pStyle, int index, int n, const CStyleSpec& spec)
{
    CString text;
    if (index == 0) {
        text = "[\r\nj" + BuildDetailsNameMarkup(spec, 2, 3, nullptr, "^") + "\r\n" +
               BuildDetailsMarkup(0, 2, spec, 3, 0, 0) + "]";
    } else {
        text = BuildAncestorMarkupWithPicture(spec, 3, nullptr, "^");
        // Slot g asks for details with g - 1 as the last argument. The joiner depends on the ring:
        // slots 1 and 2 put a line break before the details, slots from 3 on a colon and a space.
        // If the name part is empty, the details stand alone without a joiner.
        const CString details = BuildAncestorDetailsMarkup(spec, index >= 3 ? 3 : 2, 0, 0, "", "", index - 1);
        if (!details.IsEmpty()) {
            if (text.IsEmpty())
                text = details;
            else
                text += (index <= 2 ? "[e,\r\n,[m" : "[:e:, :[m") + details + "]]";
        }
    }
    if (pText)
        *pText = text;
    if (pStyle)
        *pStyle = GetCircAncStyleName(index, n);
}

void CCircAncBox::GetGenerationTemplate(int index, CString* pText, CString* pStyle) const
{
    // An index out of range leaves both outputs untouched, so callers should pass empty strings.
    if (index < 0 || index >= CIRCANC_TEXT_SLOTS)
        return;
    if (m_nCustomMask & (1u << index)) {
        if (pText)
            *pText = m_customTexts[size_t(index)];
        if (pStyle)
            *pStyle = m_customStyles[size_t(index)];
        return;
    }
    // The centre has its own style, so generation g uses element g - 1 of m_styles.
    const CStyleSpec& spec = index == 0 ? m_settings.m_centreStyle : m_settings.m_styles[size_t(index - 1)];
    BuildDefaultGenerationText(pText, pStyle, index, m_settings.GetGenerations(), spec);
}

void CCircAncBox::SetRecord(CReg* pReg, DWORD entry)
{
    m_sectorTexts.RemoveAll();
    m_centreText.Empty();
    m_outlines.clear();
    m_outlinesValid = FALSE;
    const int n = m_settings.GetGenerations();
    if (!ValidCount(n))
        return;
    const int e = int(entry);
    // ENTRY_NONE is accepted without an allocation check; other entries must be in range and
    // allocated. Otherwise the templates are kept unexpanded and the chart shows them as written.
    const BOOL bRecord = pReg && (e == ENTRY_NONE || (e >= 0 && e <= ENTRY_MAX && pReg->IsEntAllocated(e)));
    auto expand = [&](const CString& text, const CString& prefix, const CString& root) {
        return bRecord ? pReg->ExpandFieldTokens(e, text, prefix, root, FIELDTOKENS_ESCAPE_MARKUP) : text;
    };
    // For three generations this gives 8 + 4 + 2 = 14 texts: generation 3 at 0 to 7, generation 2
    // at 8 to 11 and generation 1 at 12 and 13. LayoutContents picks them up by the same running
    // index.
    for (int g = n; g >= 1; --g) {
        CString text;
        GetGenerationTemplate(g, &text, nullptr);
        for (int s = 0; s < (1 << g); ++s)
            m_sectorTexts.Add(expand(text, AncestorPathPrefix(g, s), AncestorRootPrefix(g, s)));
    }
    CString centre;
    GetGenerationTemplate(0, &centre, nullptr);
    m_centreText = expand(centre, m_fatherPathPrefix, m_fatherRootPrefix);
}

// ---- layout and drawing ------------------------------------------------------------------------

SIZE CCircAncBox::LayoutContents(void*, const CBoxLayoutHost& form, CDC* pDC, int contentWidth, int height, int, int)
{
    ClearLayout();
    // While stretching (height -1) the chart keeps the height its amount gives: nothing to typeset.
    if (height < 0 || !ComputeCircAncRadii(m_settings, contentWidth, height, m_radii))
        return SIZE{0, 0};
    int ppiX = 0, ppiY = 0;
    GetLayoutPPI(form, ppiX, ppiY);
    m_lineX = int(std::floor(m_settings.m_thickness.ToDouble() * ppiX + 0.5));
    m_lineY = int(std::floor(m_settings.m_thickness.ToDouble() * ppiY + 0.5));
    // The line width is kept unrounded here for drawing the rings, while m_lineX and m_lineY are
    // whole units: a thickness of 0.01 at 96 per inch gives 0.96 here and 1 there.
    m_lineLayout = std::max(0.0, m_settings.m_thickness.ToDouble() * ppiX);
    const int D = m_radii.side;
    // Centres the square in the content area: a side of 300 in 400 by 300 gives left 50 and top 0.
    const int left = (contentWidth - D) / 2, top = (height - D) / 2;
    m_chartSquare = RECT{left, top, left + D, top + D};
    // Without a DC the size is still reported, but no sectors are typeset, so Draw paints no
    // sector texts until a later layout has one.
    if (D <= 0 || !pDC)
        return SIZE{D, D};

    const CMapStringToString* pStyles = form.GetTextStyles();
    const int n = m_radii.n;
    int k = 0;
    // Each text is set smaller where it would not fit its place: an ancestor's the arc of its
    // sector between the dividers and the ring's thickness, the centre's the square inside the
    // centre circle. Drawing squeezes what still does not fit into its place.
    for (int g = n; g >= 1; --g) {
        const int inner = m_radii.r[size_t(g - 1)];
        // The width is the arc at the inner radius, the sector's shortest, less the divider room
        // on both sides. For inner radius 100 and g = 2 the arc is 628.3 / 4, rounded to 157.
        const int width = int(std::floor(inner * 2 * 3.1415926535 / (1 << g) + 0.5)) -
                          int(std::ceil(2 * CircAncDividerRoom(m_lineX, ppiX)));
        const int h = m_radii.r[size_t(g)] - inner - m_lineX;
        CString style;
        GetGenerationTemplate(g, nullptr, &style);
        for (int s = 0; s < (1 << g); ++s, ++k) {
            auto ts = std::make_unique<CTypesetter>();
            // Texts can be too few when SetRecord has not run for this generation count. An empty
            // text still gets a typesetter, so the number of sectors stays complete.
            const CString text = k < m_sectorTexts.GetSize() ? m_sectorTexts[k] : CString();
            TypesetToFit(*ts, pStyles, pDC, width, h, text, style, 1);
            m_sectors.push_back(std::move(ts));
        }
    }
    // The side of the square inscribed in the centre circle, twice the radius times the sine of 45
    // degrees: a radius of 100 gives 141.
    m_centreSide = int(std::floor(std::sin(0.785398163375) * m_radii.r[0] * 2 + 0.5));
    CString style;
    GetGenerationTemplate(0, nullptr, &style);
    TypesetToFit(*m_centre, pStyles, pDC, m_centreSide, m_centreSide, m_centreText, style, 1);
    return SIZE{D, D};
}

void CCircAncBox::Draw(void*, CDC* pDC, int offsetX, int offsetY, const RECT& content, const RECT& clip, UINT drawFlags,
                       LPARAM colourFlags, LPARAM)
{
    const UINT flags = BoxTextDrawFlags(drawFlags, colourFlags);
    if (!pDC || m_radii.side <= 0)
        return;
    // Rectangles come in the form's output space; the DC's origin is at the offset.
    const int dx = content.left - offsetX, dy = content.top - offsetY;
    const RECT c{clip.left - offsetX, clip.top - offsetY, clip.right - offsetX, clip.bottom - offsetY};
    RECT square = ScaleRectToOutput(m_chartSquare);
    square = RECT{square.left + dx, square.top + dy, square.right + dx, square.bottom + dy};
    const BOOL colourOff = (colourFlags & BOXCOLOUR_OFF) != 0;
    // The rings are painted before the texts, which would otherwise be covered. The returned
    // device geometry places the centre text and the sector texts.
    CCircAncDeviceRings dev =
        DrawCircAncRings(pDC, m_settings, m_radii, square, m_lineLayout, colourOff, GetAutoTextColour(pDC));
    dev.ppi = m_outPPIX;
    if (dev.side <= 0)
        return;

    int W = m_centre->GetWidth(), H = m_centre->GetHeight();
    // Rotated text takes up its height across and its width down, so the two are exchanged before
    // being limited to the centre square.
    if (m_centre->IsRotated())
        std::swap(W, H);
    const SIZE cs = ScaleSizeToOutput(SIZE{std::min(W, m_centreSide), std::min(H, m_centreSide)});
    if (cs.cx > 0 && cs.cy > 0) {
        // The right and bottom edges are computed from the left and top plus the full size, so
        // halving loses nothing: a width of 101 runs from 50 left of the centre to 51 right of it.
        const RECT r{dev.cx - int(cs.cx) / 2, dev.cy - int(cs.cy) / 2, dev.cx - int(cs.cx) / 2 + int(cs.cx),
                     dev.cy - int(cs.cy) / 2 + int(cs.cy)};
        // What is squeezed into the centre square keeps inside it.
        RECT inside;
        if (IntersectRect(&inside, &r, &c))
            m_centre->Draw(pDC, r, inside, nullptr, flags);
    }
    // Drawing needs one typesetter per sector from the last layout.
    if (int(m_sectors.size()) != CircAncSectorCount(m_radii.n))
        return;
    // Repaints at the same place and size reuse the bent outlines: typesetting every sector's
    // outlines again is by far the slowest part of a redraw.
    if (m_outlinesValid && EqualRect(&m_outlineSquare, &square) && m_outlineFlags == flags) {
        FillCircAncOutlines(pDC, m_outlines);
        return;
    }
    m_outlines.clear();
    size_t k = 0;
    // Walks generations and sectors in the order LayoutContents stored them; a different order
    // would put ancestors' texts in the wrong sectors. Each call also adds its outlines to the
    // cache.
    for (int g = m_radii.n; g >= 1; --g)
        for (int j = 0; j < (1 << g); ++j)
            DrawCircAncSectorText(pDC, *m_sectors[k++], dev, g, j, flags, &m_outlines);
    m_outlineSquare = square;
    m_outlineFlags = flags;
    // Set last, once the outlines, square and flags all belong together. SetRecord and ClearLayout
    // unset it, because new texts or a new layout need new outlines.
    m_outlinesValid = TRUE;
}

// Draws a placeholder with the box's name, needing neither a record nor a layout. It fills the
// largest centred square: a box of 200 by 120 gives a side of 120, starting 40 in from the left.
void CCircAncBox::DrawAt(CDC* pDC, POINT offset, const RECT& box, const RECT&, UINT, LPARAM, LPARAM)
{
    RECT r{box.left - offset.x, box.top - offset.y, box.right - offset.x, box.bottom - offset.y};
    const int side = std::min(r.right - r.left, r.bottom - r.top);
    const int left = r.left + (r.right - r.left - side) / 2, top = r.top + (r.bottom - r.top - side) / 2;
    r = RECT{left, top, left + side, top + side};
    DrawPlaceholderShape(pDC, r, m_data.m_name, PLACEHOLDER_POINTS, TRUE, PLACEHOLDER_GREY, 0xffffff, 0xff000000);
}

void RegisterCircAncBoxKind()
{
    // Each call of the registered function makes a new box with default settings, owned by the
    // caller.
    RegisterBoxKind('c', []() -> std::unique_ptr<CBox> { return std::make_unique<CCircAncBox>(); });
}
