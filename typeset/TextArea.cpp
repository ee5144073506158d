#include "typeset/TextArea.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/DrawHelpers.h"

#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"
#include "foundation/Terms.h"

#include <algorithm>

namespace {
// Rows top to bottom; in each the middle, left and right positions.
constexpr int kRows[3][3] = {{1, 6, 5}, {0, 4, 3}, {2, 8, 7}};
}  // namespace

void CTextArea::Reset()
{
    m_nSpacing = 0;
    for (int i = 0; i < TEXT_AREA_POSITIONS; ++i) {
        m_styles[size_t(i)] = "Default";
        m_texts[size_t(i)].Empty();
        m_justifications[size_t(i)] = (i <= 2) ? 1 : 0;  // centre, north and south are centred
    }
}

BOOL CTextArea::IsEqual(const CTextArea& other) const
{
    return m_nSpacing == other.m_nSpacing && m_styles == other.m_styles && m_texts == other.m_texts &&
           m_justifications == other.m_justifications;
}

BOOL CTextArea::IsEmpty() const
{
    return std::all_of(m_texts.begin(), m_texts.end(), [](const CString& t) { return t.IsEmpty(); });
}

CString CTextArea::ToString() const
{
    CStringArray items;
    items.Add("a");
    items.Add(IntToStr(m_nSpacing, -1));
    for (const CString& t : m_texts)
        items.Add(t);
    for (int j : m_justifications)
        items.Add(IntToStr(j, -1));
    for (const CString& s : m_styles)
        items.Add(s);
    return PackStringArray(items);
}

BOOL CTextArea::FromString(const CString& text)
{
    CStringArray items;
    if (!UnpackStringArray(text, items) || items.GetSize() != TEXT_AREA_STRING_ITEMS || items[0] != "a")
        return FALSE;
    CTextArea read;
    if (!StrToInt(items[1], read.m_nSpacing) || read.m_nSpacing < 0)
        return FALSE;
    for (int i = 0; i < TEXT_AREA_POSITIONS; ++i) {
        read.m_texts[size_t(i)] = items[2 + i];
        int j = 0;
        if (!StrToInt(items[2 + TEXT_AREA_POSITIONS + i], j) || j < 0 || j > 2)
            return FALSE;
        read.m_justifications[size_t(i)] = j;
        read.m_styles[size_t(i)] = items[2 + 2 * TEXT_AREA_POSITIONS + i];
    }
    *this = read;
    return TRUE;
}

void CTextArea::PrefixFieldTokens(const CString& prefix)
{
    if (prefix.IsEmpty())
        return;
    for (CString& t : m_texts) {
        if (t.Find('<') < 0)
            continue;
        CString out;
        for (int i = 0; i < t.GetLength(); ++i) {
            out += t[i];
            if (t[i] == '<' && !(i > 0 && t[i - 1] == '\\'))
                out += prefix;
        }
        t = out;
    }
}

void CTextArea::SetEntry(int nPosition, LPCTSTR pszStyle, LPCTSTR pszText)
{
    if (nPosition < 0 || nPosition >= TEXT_AREA_POSITIONS)
        return;
    m_styles[size_t(nPosition)] = (pszStyle && *pszStyle) ? CString(pszStyle) : CString();
    m_texts[size_t(nPosition)] = (pszText && *pszText) ? ExpandTerms(pszText) : CString();
}

// ---- CTextAreaLayout --------------------------------------------------------------------------

void CTextAreaLayout::Reset()
{
    for (auto& t : m_typesetters)
        t.reset();
}

SIZE CTextAreaLayout::MeasureText(const CMapStringToString* pStyles, CDC* pDC, int width, int height, int firstBreak,
                                  int breakPitch, const CTextArea& area, UINT typesetFlags, BOOL bFixedHeight)
{
    Reset();
    if (!(firstBreak == -1 || firstBreak > 0))
        firstBreak = 0;
    if (!(firstBreak == -1 && breakPitch == -1))
        breakPitch = std::max(1, breakPitch);
    const bool countdownActive = firstBreak != -1;
    int countdown = firstBreak == 0 ? breakPitch : firstBreak;

    const bool rotated = (typesetFlags & TYPESET_ROTATED) != 0;
    auto blockWidth = [&](const CTypesetter& t) { return rotated ? t.GetHeight() : t.GetWidth(); };
    auto blockHeight = [&](const CTypesetter& t) { return rotated ? t.GetWidth() : t.GetHeight(); };

    int remaining = height < 0 ? -1 : height;
    int total = 0, overall = 0;
    for (const auto& row : kRows) {
        if (std::all_of(std::begin(row), std::end(row), [&](int p) { return area.m_texts[size_t(p)].IsEmpty(); }))
            continue;
        if (!(remaining > 0 || remaining == -1))
            break;
        int rowHeight = 0;
        auto typeset = [&](int pos, int w) -> CTypesetter* {
            if (area.m_texts[size_t(pos)].IsEmpty())
                return nullptr;
            auto t = std::make_unique<CTypesetter>();
            t->Typeset(pStyles, pDC, std::max(0, w), remaining, area.m_nSpacing, area.m_texts[size_t(pos)],
                       area.m_styles[size_t(pos)], countdownActive ? countdown : -1, countdownActive ? breakPitch : -1,
                       typesetFlags);
            t->AlignLines(area.m_justifications[size_t(pos)]);
            rowHeight = std::max(rowHeight, blockHeight(*t));
            overall = std::max(overall, blockWidth(*t));
            m_typesetters[size_t(pos)] = std::move(t);
            return m_typesetters[size_t(pos)].get();
        };
        const CTypesetter* middle = typeset(row[0], width);
        const int middleWidth = middle ? blockWidth(*middle) : 0;
        const CTypesetter* left = typeset(row[1], middle ? (width - middleWidth) / 2 : width);
        const int leftWidth = left ? blockWidth(*left) : 0;
        typeset(row[2], middle ? (width - middleWidth) / 2 : width - leftWidth);
        if (countdownActive) {
            countdown -= rowHeight;
            while (countdown <= 0)
                countdown += breakPitch;
        }
        total += rowHeight;
        if (!bFixedHeight && remaining != -1)
            remaining = std::max(0, remaining - rowHeight);
    }
    SIZE size{overall, total};
    if (height >= 0)
        size.cy = bFixedHeight ? height : std::min(total, height);
    return size;
}

int CTextAreaLayout::DropTrailingSpace(int nPosition)
{
    if (nPosition < 0 || nPosition >= TEXT_AREA_POSITIONS)
        return -1;
    CTypesetter* t = m_typesetters[size_t(nPosition)].get();
    if (!t || t->IsRotated() || t->GetLines().empty())
        return -1;
    t->ClampToSize(t->GetWidth(), int(t->GetLines().back().m_rect.bottom));
    return t->GetHeight();
}

void CTextAreaLayout::Draw(CDC* pDC, const RECT& box, const RECT& clip, UINT drawFlags, int numX, int denomX, int numY,
                           int denomY)
{
    for (int pos = 0; pos < TEXT_AREA_POSITIONS; ++pos) {
        CTypesetter* t = m_typesetters[size_t(pos)].get();
        if (!t)
            continue;
        SIZE size{t->GetWidth(), t->GetHeight()};
        if (t->IsRotated())
            std::swap(size.cx, size.cy);
        size = MulDivSize(size, numX, denomX, numY, denomY);
        if (size.cx > 0 || size.cy > 0) {
            size.cx = std::max<LONG>(size.cx, 1);
            size.cy = std::max<LONG>(size.cy, 1);
        }
        const RECT placed = PositionRectInRect(size.cx, size.cy, box, 0, 0, pos);
        RECT meet;
        if (IntersectRect(&meet, &placed, &clip))
            t->Draw(pDC, placed, clip, nullptr, drawFlags);
    }
}

int CTextAreaLayout::RealizePalette(CWnd* pWnd, BOOL bForeground) const
{
    int total = -1;
    for (const auto& t : m_typesetters) {
        if (!t)
            continue;
        const int changed = t->RealizePalette(pWnd, bForeground);
        if (changed > 0) {
            total = std::max(total, 0) + changed;
            bForeground = FALSE;
        }
    }
    return total;
}

void CTextAreaLayout::CopyLayoutFrom(const CTextAreaLayout& other)
{
    for (int pos = 0; pos < TEXT_AREA_POSITIONS; ++pos) {
        m_typesetters[size_t(pos)].reset();
        if (const CTypesetter* t = other.m_typesetters[size_t(pos)].get()) {
            m_typesetters[size_t(pos)] = std::make_unique<CTypesetter>();
            m_typesetters[size_t(pos)]->CopyFrom(*t);
        }
    }
}
