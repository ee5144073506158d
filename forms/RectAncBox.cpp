// The rectangular ancestor box: stored form, default texts, binding to a record, measuring
// and drawing. The highlights are in RectAncHighlight.cpp.
#include "forms/RectAncBox.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/DrawHelpers.h"
#include "platform/gdi/GdiObject.h"

#include "foundation/ColourText.h"
#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"
#include "foundation/Terms.h"

#include "database/FieldIds.h"
#include "registers/FieldTokens.h"
#include "registers/Reg.h"

#include "records/RegisterNumbers.h"
#include "records/animal/Ancestry.h"
#include "typeset/DetailsMarkup.h"
#include "typeset/StyleConfig.h"
#include "typeset/TextStyle.h"
#include "typeset/TextStyleSet.h"

#include <algorithm>
#include <bit>
#include <cmath>

IMPLEMENT_DYNAMIC(CRectAncBox, CBox)

namespace {

// Masks hold one bit per generation, bit g for generation g counted from 0. 0xff covers all eight,
// and the 7 below is binary 111, generations 0 to 2.
constexpr UINT ALL_GENERATIONS = 0xff;
constexpr UINT LABEL_GENERATIONS = 7;  // the "Father"/"Mother" label on the first three only
constexpr int PLACEHOLDER_POINTS = 8;
constexpr COLORREF PLACEHOLDER_GREY = 0x7F7F7F;

// Indexed by generation and spliced into the style names, which are looked up by their full text.
// A changed word or order therefore yields names that existing style lists do not hold.
const char* const kGenerationWords[RECTANC_MAX_GENERATIONS] = {"Parents", "G-Parents", "GG-P",     "GGG-P",
                                                               "GGGG-P",  "GGGGG-P",   "GGGGGG-P", "GGGGGGG-P"};
const char* const kKindWords[3] = {"Name", "Details", "Label"};

BOOL ValidCount(int n)
{
    return n >= RECTANC_MIN_GENERATIONS && n <= RECTANC_MAX_GENERATIONS;
}

int Rnd(double x)
{
    // Halves of the non-negative sizes used here go up: 12.5 becomes 13.0 and is cut to 13, while
    // 12.4 becomes 12.9 and is cut to 12.
    return int(std::trunc(x + 0.5));
}

// The point size of a named style: the form's list first, then the built-in list.
int StyleSize(const CMapStringToString* pStyles, const CString& name)
{
    CTextStyle style;
    if (CTextStyle::FromStringOrName(pStyles, name, style))
        return style.m_nSize;
    int count = 0;
    const STextStyleDefault* defaults = GetTextStyleDefaults(count);
    for (int i = 0; i < count; ++i)
        if (name == defaults[i].m_name && style.LoadFromString(defaults[i].m_definition))
            return style.m_nSize;
    // When neither list supplies the style, the size the local style object holds at this point is
    // returned, so the caller gets a number without a separate failure case.
    return style.m_nSize;
}

// The reference fields of a register's father and mother; FALSE for registers without them.
BOOL ParentFields(int regNo, EField& father, EField& mother)
{
    // For other registers father and mother are left untouched, so callers initialise them and
    // look at the result before using them.
    switch (regNo) {
    case breg_animals:
        father = a_refanimal_father;
        mother = a_refanimal_mother;
        return TRUE;
    case breg_matings:
        father = m_refanimal_father;
        mother = m_refanimal_mother;
        return TRUE;
    case breg_trialmatings:
        father = tm_refanimal_father;
        mother = tm_refanimal_mother;
        return TRUE;
    default:
        return FALSE;
    }
}

// A reference of a record; ENTRY_NONE when unset or naming no record of the target register.
int ReadRef(CReg& reg, int entry, EField field, CReg* pTarget)
{
    // Accepting ENTRY_NONE as the entry lets a gap spread: an unknown parent fed back in by
    // SetRecord gives unknown grandparents, with no test needed in its loop.
    if (entry == ENTRY_NONE || !reg.IsEntAllocated(entry))
        return ENTRY_NONE;
    CEntFieldValPtr value;
    reg.GetEntFieldVal(value, entry, field);
    const int ref = value.GetRef(ENTRY_NONE);
    return pTarget && pTarget->IsEntAllocated(ref) ? ref : ENTRY_NONE;
}

RECT Offset(const RECT& r, int dx, int dy)
{
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

RECT Deflate(const RECT& r, int mx, int my)
{
    return RECT{r.left + mx, r.top + my, r.right - mx, r.bottom - my};
}

}  // namespace

// ---- default texts ---------------------------------------------------------------------------

CString GetRectAncStyleName(int kind, int g, int n)
{
    CString name;
    // Out-of-range kinds or generations give an empty name instead of reading past the word
    // tables. n is not checked, as it is just printed.
    if (kind < 0 || kind > 2 || g < 0 || g >= RECTANC_MAX_GENERATIONS)
        return name;
    // Kind 0, g 1 and n 4 give "4G - G-Parents Name". The count is part of the name, so the same
    // generation can be styled differently in charts of different depth.
    name.Format("%dG - %s %s", n, kGenerationWords[g], kKindWords[kind]);
    return name;
}

void AddRectAncTextPiece(CTextArea& area, int g, int n, UINT mask, int position, int kind, const CString& text,
                         BOOL bInline)
{
    // The tests on g come before the shift by g, so a negative generation is turned away before it
    // can be used as a shift count.
    if (text.IsEmpty() || g >= n || g < 0 || !(mask & (1u << g)) || position < 0 || position >= TEXT_AREA_POSITIONS)
        return;
    const CString style = GetRectAncStyleName(kind, g, n);
    CString& slot = area.m_texts[size_t(position)];
    // The first piece to reach an anchor sets that anchor's style and stands there unwrapped.
    // Later pieces carry their own style name inside the markup, so the order of calls decides
    // whose style the anchor has.
    if (slot.IsEmpty()) {
        area.m_styles[size_t(position)] = style;
        slot = text;
        return;
    }
    // The piece follows in its own style, and only when it expands to something.
    CString piece;
    // An inline piece is joined with a comma and a space, the other form with a line break. Both
    // sit inside the conditional markup, so an empty expansion leaves no stray separator.
    if (bInline)
        piece.Format("[:e:, {f%s}:[m%s]]", style.GetString(), text.GetString());
    else
        piece.Format("[e,{f%s}\r\n,[m%s]]", style.GetString(), text.GetString());
    slot += piece;
}

void BuildRectAncDefaultText(CTextArea& area, int g, int n, const CStyleSpec& style, int gridStyle)
{
    // The anchors must start empty, because AddRectAncTextPiece takes an empty slot as the sign of
    // a first piece. Label, name and details are then added in that order, so at the centre the
    // name comes before the details.
    area.Reset();
    const BOOL bracketed = gridStyle == rag_bracketed;
    if (!bracketed && !AncestorStyleExcludesParentLabel(style))
        AddRectAncTextPiece(area, g, n, LABEL_GENERATIONS, gravNorthWest, 2, "<GenderAsAncestor>", FALSE);
    // The name with the missing-animal test and the title highlight; "<^" tokens take the
    // half's root prefix.
    AddRectAncTextPiece(area, g, n, ALL_GENERATIONS, gravCentre, 0, BuildAncestorMarkupWithPicture(style, 3, "", "^"),
                        FALSE);
    // Each anchor's details, on lines of their own up to the grandparents, joined beyond.
    for (int i = 0; i < TEXT_AREA_POSITIONS; ++i) {
        const CString details = BuildAncestorDetailsMarkup(style, g > 1 ? 1 : 0, TRUE, i, "", "", g);
        // In an unbracketed chart, generation 2 keeps each anchor's details at that anchor, while
        // from generation 3 on they all go to the centre after the name. A bracketed chart uses
        // the centre in every generation.
        const int position = (g > 2 || bracketed) ? gravCentre : i;
        AddRectAncTextPiece(area, g, n, ALL_GENERATIONS, position, 1, details, g > 1);
    }
}

// ---- the box's own operations ------------------------------------------------------------------

BOOL CRectAncBox::IsEqual(const CCloneableObject& other) const
{
    auto* o = dynamic_cast<const CRectAncBox*>(&other);
    if (!o || !IsEqualAncBase(*o) || !m_settings.IsEqual(o->m_settings))
        return FALSE;
    // A text whose mask bit is clear is not in use, so a leftover difference there does not make
    // two boxes unequal. Cells, entries, highlight mode and layouts are not compared here either.
    for (int g = 0; g < RECTANC_MAX_GENERATIONS; ++g)
        if ((m_nCustomMask & (1u << g)) && !m_customTexts[size_t(g)].IsEqual(o->m_customTexts[size_t(g)]))
            return FALSE;
    return TRUE;
}

void CRectAncBox::Reset()
{
    CBox::Reset();
    ResetOwnState();
}

// Covers what this class adds to the box, including the highlight mode, so loading a stored box
// also switches the highlight off.
void CRectAncBox::ResetOwnState()
{
    m_cells.clear();
    m_entries.clear();
    m_nHighlightMode = rah_none;
    m_occurrences.clear();
    m_repeatCodes.clear();
    m_commonCodes.clear();
    ClearHighlightCaches();
    m_settings.ResetAll();
    for (CTextArea& t : m_customTexts)
        t.Reset();
    ResetAncBase();
    m_pReg = nullptr;
    ClearLayouts();
}

void CRectAncBox::ClearLayouts()
{
    // The pixel sizes below belong to the last measurement and are cleared with the layouts. The
    // typeset texts in the cells stay as they are until LayoutContents measures them again.
    m_measure.Clear();
    m_drawing.Clear();
    m_titleHeight = m_nominalWidth = m_nominalHeight = 0;
    m_lineX = m_lineY = m_marginX = m_marginY = 0;
}

void CRectAncBox::ResetLayout()
{
    CBox::ResetLayout();
    ClearLayouts();
}

CString CRectAncBox::SaveToString() const
{
    // The clamp keeps the shift on the next line and the loop within bounds. Mask bits from n
    // upwards are dropped: with n 4, a mask of 0x3f is stored as 0x0f.
    const int n = std::clamp(m_settings.GetGenerations(), 0, RECTANC_MAX_GENERATIONS);
    const UINT mask = m_nCustomMask & ((1u << n) - 1);
    CStringArray items;
    SaveStoredHead(items, m_settings.ToString(), mask);
    for (int g = 0; g < n; ++g)
        if (mask & (1u << g))
            items.Add(m_customTexts[size_t(g)].ToString());
    return PackStringArray(items);
}

BOOL CRectAncBox::LoadFromString(LPCTSTR text)
{
    // The box is cleared before the text is examined, so a FALSE result does not bring back its
    // former contents.
    Reset();
    CStringArray items;
    SStoredHead head;
    if (!LoadStoredHead(text, items, m_settings, head))
        return FALSE;
    const int n = m_settings.GetGenerations();
    const UINT mask = head.mask & ((1u << n) - 1);
    // There must be exactly one item per set bit after the head. With head.first 5 and mask 5
    // (generations 0 and 2), 7 items are required, and a missing or extra one fails the load.
    if (items.GetSize() != head.first + std::popcount(mask))
        return FALSE;
    int k = head.first;
    // Texts are stored without their generation number, so they must be read in the ascending bit
    // order that SaveToString writes.
    for (int g = 0; g < n; ++g)
        if ((mask & (1u << g)) && !m_customTexts[size_t(g)].FromString(items[k++]))
            return FALSE;
    m_nCustomMask = mask;
    if (head.DrewLinesWithFrame()) {
        // The frame's padding was the cells' spacing.
        m_settings.m_spacing = m_data.m_frame.m_padX;
        TakeLinesFromFrame(m_settings);
    }
    return TRUE;
}

const CTextArea& CRectAncBox::GetGenerationArea(int g, CTextArea& area) const
{
    // The result refers either to the member or to the caller's area, so that area must live as
    // long as the reference is used.
    if (g >= 0 && g < RECTANC_MAX_GENERATIONS && (m_nCustomMask & (1u << g)))
        return m_customTexts[size_t(g)];
    // Generations without a style slot of their own are built from a default-constructed style.
    const CStyleSpec style = g >= 0 && g < GEN_STYLE_SLOTS ? m_settings.m_styles[size_t(g)] : CStyleSpec();
    BuildRectAncDefaultText(area, g, m_settings.GetGenerations(), style, m_settings.m_nGridStyle);
    return area;
}

const CTextArea* CRectAncBox::GetCellText(int index) const
{
    // The pointer leads into m_cells, so it must not be kept across SetRecord or Reset, which
    // empty that vector.
    return index >= 0 && size_t(index) < m_cells.size() ? &m_cells[size_t(index)].m_area : nullptr;
}

// ---- binding to a record -----------------------------------------------------------------------

void CRectAncBox::SetRecord(CReg* pReg, DWORD entry)
{
    // Everything derived from the former record goes first, so each early return below leaves a
    // consistent box: no cells at all, or cells whose entries are ENTRY_NONE.
    m_cells.clear();
    m_entries.clear();
    m_occurrences.clear();
    m_repeatCodes.clear();
    m_commonCodes.clear();
    ClearHighlightCaches();
    m_pReg = pReg;
    ClearLayouts();
    const int n = m_settings.GetGenerations();
    if (!ValidCount(n))
        return;
    const size_t count = size_t(RectAncCellCount(n));
    m_cells.resize(count);
    m_entries.assign(count, ENTRY_NONE);

    const int e = int(entry);
    // ENTRY_NONE with a register still has its tokens expanded, as for a blank record. With no
    // register, or an entry that is not allocated, the cells keep the unexpanded template text.
    const BOOL bRecord = pReg && (e == ENTRY_NONE || (e >= 0 && e <= ENTRY_MAX && pReg->IsEntAllocated(e)));
    for (int g = 0; g < n; ++g) {
        CTextArea scratch;
        const CTextArea& area = GetGenerationArea(g, scratch);
        // Generation g has 2 << g cells, stored after those of the earlier generations. Three
        // generations take 2 + 4 + 8 = 14 cells, starting at indexes 0, 2 and 6.
        for (int j = 0; j < (2 << g); ++j) {
            CTextArea& cell = m_cells[size_t(RectAncCellCount(g) + j)].m_area;
            cell = area;
            if (!bRecord)
                continue;
            const CString prefix = AncestorPathPrefix(g + 1, j);
            const CString& root = AncestorRootPrefix(g + 1, j);
            for (size_t i = 0; i < cell.m_texts.size(); ++i)
                if (!area.m_texts[i].IsEmpty())
                    cell.m_texts[i] =
                        pReg->ExpandFieldTokens(e, area.m_texts[i], prefix, root, FIELDTOKENS_ESCAPE_MARKUP);
        }
    }

    // From here on real ancestors are looked up. A blank record has its texts by now and keeps
    // ENTRY_NONE in every cell.
    if (!pReg || e == ENTRY_NONE || !pReg->IsEntAllocated(e))
        return;
    CRegDoc* pDoc = pReg->GetDoc();
    // A database without an animals register has no ancestors to find (GetReg would throw).
    CReg* pAnimals = pDoc && breg_animals < pDoc->GetRegCount() ? pDoc->GetReg(breg_animals) : nullptr;
    if (!pAnimals)
        return;
    const int regNo = pReg->GetRegNo();
    EField father = EField(0), mother = EField(0);
    const BOOL hasParents = ParentFields(regNo, father, mother);
    // A half whose prefix is "Father" or "Mother" starts at that parent of the record.
    auto root = [&](const CString& prefix, CReg*& pRootReg) {
        // Any other prefix starts the half at the record itself. If both prefixes are "Father",
        // cells 0 and 1 are the parents of the record's father, and the chart is his pedigree.
        pRootReg = pReg;
        if (hasParents && (prefix == "Father" || prefix == "Mother")) {
            pRootReg = pAnimals;
            return ReadRef(*pReg, e, prefix == "Father" ? father : mother, pAnimals);
        }
        return e;
    };
    CReg* pFatherRootReg = nullptr;
    CReg* pMotherRootReg = nullptr;
    const int fatherRoot = root(m_fatherPathPrefix, pFatherRootReg);
    const int motherRoot = root(m_motherPathPrefix, pMotherRootReg);
    auto parentOf = [&](CReg* pRootReg, int rootEntry, BOOL bFather) {
        EField f = EField(0), m = EField(0);
        // The root may be in the bound register or in the animals register, so the field pair is
        // chosen again from the root's own register.
        if (rootEntry == ENTRY_NONE || !ParentFields(pRootReg->GetRegNo(), f, m))
            return ENTRY_NONE;
        return ReadRef(*pRootReg, rootEntry, bFather ? f : m, pAnimals);
    };
    m_entries[0] = parentOf(pFatherRootReg, fatherRoot, TRUE);
    m_entries[1] = parentOf(pMotherRootReg, motherRoot, FALSE);
    // Each generation reads the entries of the one before, so the order must run outwards. Cell j
    // descends to cell j / 2: for g 2 and j 5, index 6 + 5 = 11 is the mother, j being odd, of
    // index 2 + 2 = 4.
    for (int g = 1; g < n; ++g)
        for (int j = 0; j < (2 << g); ++j) {
            const int child = m_entries[size_t(RectAncCellCount(g - 1) + j / 2)];
            m_entries[size_t(RectAncCellCount(g) + j)] =
                ReadRef(*pAnimals, child, (j & 1) ? a_refanimal_mother : a_refanimal_father, pAnimals);
        }
    // Comes last because the maps describe the ancestors in the chart, which are complete only
    // now.
    RebuildHighlightMaps();
}

// ---- measuring ---------------------------------------------------------------------------------

SIZE CRectAncBox::LayoutContents(void*, const CBoxLayoutHost& form, CDC* pDC, int contentWidth, int height, int, int)
{
    const int n = m_settings.GetGenerations();
    // Done before the checks, so a call that returns early leaves no measurement of an earlier
    // size behind.
    ClearLayouts();
    if (!ValidCount(n) || !pDC)
        return SIZE{contentWidth, height};
    const CMapStringToString* pStyles = form.GetTextStyles();
    CString titleStyle;
    titleStyle.Format("%dG - Gen. Titles", n);
    int ppiX = 0, ppiY = 0;
    GetLayoutPPI(form, ppiX, ppiY);
    // The size measured here is the reference that Draw scales from. It and the line and title
    // sizes must be set before LayoutInput, which copies them.
    m_nominalWidth = contentWidth;
    m_nominalHeight = height;
    // Inches to pixels, rounded for each axis. The default 0.005 inch gives 3 pixels at 600 ppi,
    // but at 96 ppi 0.48 + 0.5 is cut to 0.
    m_lineX = int(std::trunc(m_settings.m_thickness.ToDouble() * ppiX + 0.5));
    m_lineY = int(std::trunc(m_settings.m_thickness.ToDouble() * ppiY + 0.5));
    m_marginX = int(std::trunc(m_settings.m_spacing.ToDouble() * ppiX + 0.5));
    m_marginY = int(std::trunc(m_settings.m_spacing.ToDouble() * ppiY + 0.5));
    // One point more than the type size, plus a margin above and below: 11 points at 96 ppi give
    // 12 * 96 / 72 = 16 pixels and twice m_marginY, which must be set by now.
    m_titleHeight = Rnd((StyleSize(pStyles, titleStyle) + 1) * ppiY / 72.0) + 2 * m_marginY;

    m_measure.Compute(FALSE, m_settings, LayoutInput(pDC, contentWidth, height));

    if (m_measure.IsValid() && !m_cells.empty()) {
        for (int i = 0; i < RectAncCellCount(n); ++i) {
            const RECT& r = m_measure.m_cellRects[size_t(i)];
            int g = 0;
            // Finds the generation holding cell i. For i 7 the counts 2 and 6 are passed and 14 is
            // not, so g is 2.
            while (RectAncCellCount(g + 1) <= i)
                ++g;
            const UINT flags = g < m_settings.m_nSideways ? UINT(TYPESET_ROTATED) : 0u;
            CCell& cell = m_cells[size_t(i)];
            // Texts are typeset once, for the nominal cell less its margins, and Draw only scales
            // the result. The floor of 0 keeps a cell narrower than its margins from giving a
            // negative size.
            cell.m_layout.MeasureText(pStyles, pDC, std::max(0, int(r.right - r.left) - 2 * m_marginX),
                                      std::max(0, int(r.bottom - r.top) - 2 * m_marginY), 0, 0, cell.m_area, flags,
                                      TRUE);
        }
    }
    if (m_measure.IsValid() && m_settings.m_nShowTitles) {
        for (int g = 0; g < n; ++g) {
            CTextArea& title = m_titles[size_t(g)].m_area;
            title.Reset();
            title.m_styles[0] = titleStyle;
            title.m_texts[0] = ExpandTerms(GetParentGenerationWord(g, TRUE));
            for (size_t i = 0; i < title.m_texts.size(); ++i) {
                if (title.m_texts[i].IsEmpty())
                    continue;
                CString prefix;
                // Colour and underline go in as markup ahead of the text, so the shared title
                // style stays unchanged. An automatic colour adds nothing.
                if (m_settings.m_crTitleText != CLR_AUTOMATIC)
                    prefix.Format("{r%s}", ColourToStr(m_settings.m_crTitleText).GetString());
                if (m_settings.m_nGridStyle == rag_bracketed)
                    prefix += "{u+}";
                title.m_texts[i] = prefix + title.m_texts[i];
            }
            const RECT& r = m_measure.m_titleRects[size_t(g)];
            m_titles[size_t(g)].m_layout.MeasureText(pStyles, pDC, std::max(0, int(r.right - r.left) - 2 * m_marginX),
                                                     std::max(0, int(r.bottom - r.top) - 2 * m_marginY), 0, 0, title, 0,
                                                     TRUE);
        }
    }
    // The chart takes the size it was given and does not ask for more. Whether it fits shows in
    // the validity of the layout.
    return SIZE{contentWidth, height};
}

// ---- drawing -----------------------------------------------------------------------------------

CRectAncBoxLayout::CInput CRectAncBox::LayoutInput(CDC* pDC, int width, int height) const
{
    CRectAncBoxLayout::CInput in;
    in.width = width;
    in.height = height;
    in.nominalWidth = m_nominalWidth;
    in.nominalHeight = m_nominalHeight;
    in.lineX = m_lineX;
    in.lineY = m_lineY;
    in.titleHeight = m_titleHeight;
    // Automatic is resolved against the device context here, so the layout receives an actual
    // colour.
    in.lineColour = m_settings.m_crLine == CLR_AUTOMATIC ? GetAutoTextColour(pDC) : m_settings.m_crLine;
    in.boxBackground = m_data.m_background;
    in.fatherPrefix = m_fatherPathPrefix;
    in.motherPrefix = m_motherPathPrefix;
    return in;
}

void CRectAncBox::Draw(void*, CDC* pDC, int offsetX, int offsetY, const RECT& content, const RECT& clip, UINT drawFlags,
                       LPARAM colourFlags, LPARAM)
{
    if (!pDC)
        return;
    const UINT flags = BoxTextDrawFlags(drawFlags, colourFlags);
    const RECT rect{content.left - offsetX, content.top - offsetY, content.right - offsetX, content.bottom - offsetY};
    const RECT c{clip.left - offsetX, clip.top - offsetY, clip.right - offsetX, clip.bottom - offsetY};
    const int W = rect.right - rect.left, H = rect.bottom - rect.top;
    // A chart with no room draws nothing at all, not even its placeholder.
    if (W <= 0 || H <= 0)
        return;
    // The drawing layout is kept between paints and recomputed for a new output size. Any other
    // change must go through ClearLayouts, or the old geometry stays in use.
    if (!m_drawing.IsValid() || m_drawing.m_width != W || m_drawing.m_height != H)
        m_drawing.Compute(TRUE, m_settings, LayoutInput(pDC, W, H));
    if (!m_drawing.IsValid()) {
        DrawPlaceholderShape(pDC, rect, "Too Small To Show", PLACEHOLDER_POINTS, FALSE, PLACEHOLDER_GREY, 0xffffff,
                             0xff000000);
        return;
    }
    // Whatever width or height the layout leaves over is split evenly, so 4 spare pixels put the
    // chart 2 pixels in. SetCursorAt repeats this sum and must stay in step with it.
    const int dx = rect.left + (W - m_drawing.m_totalWidth) / 2;
    const int dy = rect.top + (H - m_drawing.m_totalHeight) / 2;
    // Margins follow the output size: 4 pixels at half the nominal width become 2. A positive
    // margin stays at least 1 pixel, and a missing nominal size leaves it unscaled.
    auto scaled = [](int margin, int drawn, int nominal) {
        if (margin <= 0 || nominal <= 0)
            return margin;
        return std::max(1, MulDiv(margin, drawn, nominal));
    };
    const int mx = scaled(m_marginX, W, m_nominalWidth), my = scaled(m_marginY, H, m_nominalHeight);
    // These fractions scale the typeset text to the output. The minimum of 1 keeps the
    // denominators from being zero.
    const int numX = W, denomX = std::max(1, m_nominalWidth), numY = H, denomY = std::max(1, m_nominalHeight);

    {
        CBrush brush;
        COLORREF current = 0;
        BOOL made = FALSE;
        for (size_t i = 0; i < m_drawing.m_lineRects.size(); ++i) {
            const COLORREF colour = m_drawing.m_lineColours[i];
            if (colour == COLORREF(-1))
                continue;
            // The brush is reused while the colour repeats. The made flag is needed because
            // current starts at 0, which is also black, so a black first line would otherwise find
            // no brush.
            if (!made || colour != current) {
                brush.DeleteObject();
                brush.CreateSolidBrush(colour);
                current = colour;
                made = TRUE;
            }
            const RECT r = Offset(m_drawing.m_lineRects[i], dx, dy);
            pDC->FillRect(&r, &brush);
        }
    }
    if (m_settings.m_nShowTitles)
        for (size_t g = 0; g < m_drawing.m_titleRects.size(); ++g) {
            const RECT r = Offset(m_drawing.m_titleRects[g], dx, dy);
            if (m_drawing.m_titleColours[g] != -1)
                pDC->FillSolidRect(&r, COLORREF(m_drawing.m_titleColours[g]));
            m_titles[g].m_layout.Draw(pDC, Deflate(r, mx, my), c, flags, numX, denomX, numY, denomY);
        }
    // Cells and rectangles are paired by index, so cells bound for another number of generations
    // are left out.
    if (!m_cells.empty() && m_cells.size() == m_drawing.m_cellRects.size()) {
        if (m_nHighlightMode != rah_none)
            PrepareHighlight();
        for (size_t i = 0; i < m_cells.size(); ++i) {
            const RECT r = Offset(m_drawing.m_cellRects[i], dx, dy);
            const int colour = m_drawing.m_cellColours[i];
            // A highlight replaces the cell's own background. Cells without a known ancestor then
            // get no fill, though their text is still drawn.
            if (m_nHighlightMode == rah_none) {
                if (colour != -1)
                    pDC->FillSolidRect(&r, COLORREF(colour));
            } else if (m_entries[i] != ENTRY_NONE) {
                DrawHighlight(pDC, r, m_entries[i]);
            }
            m_cells[i].m_layout.Draw(pDC, Deflate(r, mx, my), c, flags, numX, denomX, numY, denomY);
        }
    }
}

BOOL CRectAncBox::SetCursorAt(int x, int y, UINT, CString& path, CString& text, UINT& cursorId)
{
    // Before the first drawing there are no cell positions to test, and a zero box size could not
    // serve as the divisor below.
    if (!m_drawing.IsValid() || m_width < 1 || m_height < 1)
        return FALSE;
    // The point is in layout pixels from the box's corner; the cells are where the chart was
    // last drawn, at its output size inside the frame's insets.
    x = MulDiv(x, m_targetWidth, m_width);
    y = MulDiv(y, m_targetHeight, m_height);
    // The insets are in layout pixels, so they are scaled to the output like the point before
    // being subtracted.
    if (HasFrame()) {
        x -= MulDiv(m_insets.left, m_targetWidth, m_width);
        y -= MulDiv(m_insets.top, m_targetHeight, m_height);
    }
    x -= (m_drawing.m_width - m_drawing.m_totalWidth) / 2;
    y -= (m_drawing.m_height - m_drawing.m_totalHeight) / 2;
    for (size_t i = 0; i < m_drawing.m_cellRects.size(); ++i) {
        const RECT& r = m_drawing.m_cellRects[i];
        // Right and bottom edges are excluded, so a point on the edge shared by two touching cells
        // belongs to one of them.
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
            path = m_drawing.m_cellPaths[i];
            text.Empty();
            cursorId = CURSOR_ANCESTOR;
            return TRUE;
        }
    }
    return FALSE;
}

// ---- the factory -------------------------------------------------------------------------------

void RegisterRectAncBoxKind()
{
    // The letter must agree with GetKindLetter.
    RegisterBoxKind('r', []() -> std::unique_ptr<CBox> { return std::make_unique<CRectAncBox>(); });
}
