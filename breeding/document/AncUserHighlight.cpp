/*
 * Holds the rules by which a rectangular ancestor chart picks ancestors to colour, as a tree: a
 * highlight owns items, and an item owns ranges of generations. The tree is stored along two
 * paths. Serialize writes and reads the highlight and its items through the archive, while the
 * ranges travel as packed text nested one list per level. On loading, the archive has to be read
 * first, because ApplyRangesText hands the texts to the items by position and refuses a text made
 * for another number of items. CopyFrom, Clone and IsEqual work down the same tree, ranges
 * included.
 */
#include "breeding/document/AncUserHighlight.h"

#include "platform/base/Archive.h"

#include "resources/breeding/ids/BreedingLoadErrors.h"

#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"
#include "foundation/PromptException.h"

#include "database/FieldIds.h"
#include "registers/FieldTokens.h"

#include <memory>

namespace {
CString IntText(int n)
{
    CString s;
    s.Format("%d", n);
    return s;
}
}  // namespace

// ---- A range of generations behind the matching ancestor ----------------------------------

void CPvRectAncUserHighlightItemAncestryRange::Reset()
{
    m_fill.SetDefaults();
    m_nMinGen = 1;
    m_nMaxGen = 2;
}

void CPvRectAncUserHighlightItemAncestryRange::CopyFrom(const CPvRectAncUserHighlightItemAncestryRange& other)
{
    m_fill = other.m_fill;
    m_nMinGen = other.m_nMinGen;
    m_nMaxGen = other.m_nMaxGen;
}

// The caller owns the new object. The copying is left to CopyFrom, so a member added to the class
// has to be added there, and in IsEqual, to survive cloning and be compared.
CCloneableObject* CPvRectAncUserHighlightItemAncestryRange::Clone() const
{
    auto* p = new CPvRectAncUserHighlightItemAncestryRange;
    p->CopyFrom(*this);
    return p;
}

// An object of another class gives a null cast and so compares as unequal, with no error.
BOOL CPvRectAncUserHighlightItemAncestryRange::IsEqual(const CCloneableObject& other) const
{
    const auto* p = dynamic_cast<const CPvRectAncUserHighlightItemAncestryRange*>(&other);
    return p && m_fill == p->m_fill && m_nMinGen == p->m_nMinGen && m_nMaxGen == p->m_nMaxGen;
}

CString CPvRectAncUserHighlightItemAncestryRange::GetShortDescription() const
{
    CString s;
    if (m_nMinGen == m_nMaxGen)
        s.Format("generation %d", m_nMinGen);
    else
        s.Format("generations %d-%d", m_nMinGen, m_nMaxGen);
    return s;
}

CString CPvRectAncUserHighlightItemAncestryRange::GetLongDescription() const
{
    CString s;
    if (m_nMinGen == m_nMaxGen)
        s.Format("In generation %d behind the ancestor", m_nMinGen);
    else
        s.Format("Within generations %d-%d behind the ancestor", m_nMinGen, m_nMaxGen);
    return s;
}

BOOL CPvRectAncUserHighlightItemAncestryRange::ClashesWith(const CPvRectAncUserHighlightItemAncestryRange& other) const
{
    // Both ends count as inside: a range of 2-4 clashes with one of 4-6, because its maximum 4 is
    // the other's minimum, while 2-3 against 4-6 does not clash.
    auto within = [&](int n) { return n >= other.m_nMinGen && n <= other.m_nMaxGen; };
    return within(m_nMinGen) || within(m_nMaxGen);
}

CString CPvRectAncUserHighlightItemAncestryRange::ToText() const
{
    CStringArray items;
    items.Add("a");
    items.Add(m_fill.ToText());
    items.Add(IntText(m_nMinGen));
    items.Add(IntText(m_nMaxGen));
    return PackStringArray(items);
}

BOOL CPvRectAncUserHighlightItemAncestryRange::FromText(const CString& text)
{
    CStringArray items;
    // The generations are parsed into locals and reach the members only when the whole text has
    // passed, so a text with minimum 3 and maximum 2 is refused without either number being
    // stored.
    int lo = 0, hi = 0;
    if (UnpackStringArray(text, items) && items.GetSize() == 4 && items[0] == "a" && m_fill.FromText(items[1]) &&
        ParseIntValue(items[2], lo) && ParseIntValue(items[3], hi) && lo >= 0 && lo <= hi) {
        m_nMinGen = lo;
        m_nMaxGen = hi;
        return TRUE;
    }
    // The fill is read straight into the member before the numbers are checked, so a text that
    // fails later may already have changed it. Reset brings back the default fill along with
    // generations 1-2.
    Reset();
    return FALSE;
}

// ---- An item: conditions and fills ----------------------------------------------------------

void CPvRectAncUserHighlightItem::Reset()
{
    m_conditions.RemoveAll();
    m_conditions.m_nMode = 0;
    m_fill.SetDefaults();
    m_ranges.RemoveAndDeleteAll();
}

void CPvRectAncUserHighlightItem::CopyFrom(const CPvRectAncUserHighlightItem& other)
{
    if (this == &other)
        return;
    m_conditions.CopyFrom(other.m_conditions);
    m_fill = other.m_fill;
    m_ranges.CloneFrom(other.m_ranges);
}

CCloneableObject* CPvRectAncUserHighlightItem::Clone() const
{
    auto* p = new CPvRectAncUserHighlightItem;
    p->CopyFrom(*this);
    return p;
}

BOOL CPvRectAncUserHighlightItem::IsEqual(const CCloneableObject& other) const
{
    const auto* p = dynamic_cast<const CPvRectAncUserHighlightItem*>(&other);
    if (!p || !m_conditions.IsEqual(p->m_conditions) || !(m_fill == p->m_fill) || GetRangeCount() != p->GetRangeCount())
        return FALSE;
    // Ranges are compared pair by pair in their stored order, so two items with the same ranges in
    // a different order are unequal. The counts were compared above, which keeps GetRange(i) valid
    // on both sides.
    for (int i = 0; i < GetRangeCount(); ++i)
        if (!GetRange(i)->IsEqual(*p->GetRange(i)))
            return FALSE;
    return TRUE;
}

void CPvRectAncUserHighlightItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << WORD(0);
        m_conditions.Serialize(ar);
        m_fill.Serialize(ar);
        return;
    }
    WORD version = 0;
    ar >> version;
    // Zero is the one version read here. The check comes before the conditions and the fill, so
    // nothing is read from a layout this code does not know.
    if (version > 0)
        ThrowPromptException(IDS_LOADERR_ANC_HIGHLIGHT_ITEM_FORMAT, 2);
    m_conditions.Serialize(ar);
    m_fill.Serialize(ar);
}

void CPvRectAncUserHighlightItem::RemoveRange(int i)
{
    m_ranges.RemoveAndDeleteAt(i);
}

void CPvRectAncUserHighlightItem::SortRanges()
{
    // Adjacent pairs swapped until a pass swaps none: equal minima keep their order.
    for (BOOL bSwapped = TRUE; bSwapped;) {
        bSwapped = FALSE;
        for (int i = 0; i + 1 < GetRangeCount(); ++i)
            if (GetRange(i + 1)->m_nMinGen < GetRange(i)->m_nMinGen) {
                // Only the pointers change places; both ranges are still held by the array
                // afterwards, so ownership is unaffected.
                CObject* p = m_ranges[i];
                m_ranges[i] = m_ranges[i + 1];
                m_ranges[i + 1] = p;
                bSwapped = TRUE;
            }
    }
}

CString CPvRectAncUserHighlightItem::GetDescription(CReg* pReg) const
{
    CString s = DescribeMatchData(m_conditions, pReg);
    if (GetRangeCount() > 0)
        s += " (including 'behind' ancestry)";
    return s;
}

CString CPvRectAncUserHighlightItem::GetRangesText() const
{
    if (GetRangeCount() == 0)
        return CString();
    CStringArray items;
    items.Add("a");
    items.Add(IntText(GetRangeCount()));
    for (int i = 0; i < GetRangeCount(); ++i)
        items.Add(GetRange(i)->ToText());
    return PackStringArray(items);
}

// The old ranges go first, so whatever the outcome, the item holds either the ranges of the text
// or none.
void CPvRectAncUserHighlightItem::ApplyRangesText(const CString& text)
{
    m_ranges.RemoveAndDeleteAll();
    if (text.IsEmpty())
        return;
    CStringArray items;
    int count = 0;
    // The count may be lower than the number of entries after it, but not higher. With five
    // entries and a count of 2, entries 2 and 3 are read and entry 4 is ignored; a count of 4 is
    // refused, since items[i + 2] would run past the end.
    if (!UnpackStringArray(text, items) || items.GetSize() < 2 || items[0] != "a" || !ParseIntValue(items[1], count) ||
        count < 0 || count > items.GetSize() - 2)
        return;
    for (int i = 0; i < count; ++i) {
        auto pRange = std::make_unique<CPvRectAncUserHighlightItemAncestryRange>();
        // One range that does not read drops them all.
        if (!pRange->FromText(items[i + 2])) {
            m_ranges.RemoveAndDeleteAll();
            return;
        }
        // The array takes over the range only once it has been read; until then the unique_ptr
        // deletes it on the early return.
        m_ranges.Add(pRange.release());
    }
}

// ---- A highlight ----------------------------------------------------------------------------

void CPvRectAncUserHighlight::Reset()
{
    m_strName.Empty();
    m_nMethod = methodFieldInCommon;
    m_field = DEFAULT_FIELD;
    m_strOutputText.Empty();
    m_items.RemoveAndDeleteAll();
}

void CPvRectAncUserHighlight::CopyFrom(const CPvRectAncUserHighlight& other)
{
    if (this == &other)
        return;
    m_strName = other.m_strName;
    m_nMethod = other.m_nMethod;
    m_field = other.m_field;
    m_strOutputText = other.m_strOutputText;
    m_items.CloneFrom(other.m_items);
}

CCloneableObject* CPvRectAncUserHighlight::Clone() const
{
    auto* p = new CPvRectAncUserHighlight;
    p->CopyFrom(*this);
    return p;
}

BOOL CPvRectAncUserHighlight::IsEqual(const CCloneableObject& other) const
{
    const auto* p = dynamic_cast<const CPvRectAncUserHighlight*>(&other);
    if (!p || m_strName != p->m_strName || m_nMethod != p->m_nMethod || m_field != p->m_field ||
        m_strOutputText != p->m_strOutputText || GetItemCount() != p->GetItemCount())
        return FALSE;
    // Items are compared by position too, so their order is part of what makes two highlights
    // equal.
    for (int i = 0; i < GetItemCount(); ++i)
        if (!GetItem(i)->IsEqual(*p->GetItem(i)))
            return FALSE;
    return TRUE;
}

void CPvRectAncUserHighlight::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The order and widths here are the file format and must match the reading below. A new
        // field needs a higher ARCHIVE_VERSION and its own version test when reading.
        ar << ARCHIVE_VERSION << m_strName << DWORD(m_nMethod) << DWORD(m_field) << m_strOutputText;
        ar << DWORD(GetItemCount());
        for (int i = 0; i < GetItemCount(); ++i)
            GetItem(i)->Serialize(ar);
        return;
    }
    // Older versions hold less: version 0 ends after the name and version 1 has no items. What
    // they lack keeps the defaults set here.
    Reset();
    try {
        WORD version = 0;
        ar >> version;
        // The number says which check failed, as every load error's does (2: the version).
        if (version > ARCHIVE_VERSION)
            ThrowPromptException(IDS_LOADERR_ANC_HIGHLIGHT_FORMAT, 2);
        ar >> m_strName;
        if (version >= 1) {
            DWORD method = 0, field = 0;
            ar >> method >> field >> m_strOutputText;
            // A stored value above the int range turns negative in the cast and fails the lower
            // bound, so it is replaced like any other out-of-range number. Method 7 becomes 2, and
            // field 0 or 481 becomes 72.
            const int m = static_cast<int>(method);
            m_nMethod = m >= methodFieldInCommon && m <= methodConditions ? m : methodConditions;
            const int f = static_cast<int>(field);
            m_field = f > 0 && f <= 480 ? static_cast<EField>(f) : DEFAULT_FIELD;
        }
        if (version >= 2) {
            DWORD count = 0;
            ar >> count;
            // An item takes at least its version word and the conditions' header.
            if (count > ar.GetRemainingBytes() / 8)
                ThrowPromptException(IDS_LOADERR_PVDOC_DATA, 5);
            for (DWORD i = 0; i < count; ++i) {
                // A fresh item per round starts from the defaults, and the array owns a clone of
                // it. If reading throws, the local item is destroyed on the way out and the clones
                // already added are removed by the Reset below.
                CPvRectAncUserHighlightItem item;
                item.Serialize(ar);
                m_items.Add(item.Clone());
            }
        }
    } catch (...) {
        Reset();
        throw;
    }
}

CString CPvRectAncUserHighlight::GetRangesText() const
{
    BOOL bAny = FALSE;
    for (int i = 0; i < GetItemCount() && !bAny; ++i)
        bAny = GetItem(i)->GetRangeCount() > 0;
    if (!bAny)
        return CString();
    CStringArray items;
    items.Add("a");
    items.Add(IntText(GetItemCount()));
    // Items without ranges add an empty entry to keep the positions. For two items of which only
    // the second has ranges, the list is "a", "2", an empty text and the second item's text.
    for (int i = 0; i < GetItemCount(); ++i)
        items.Add(GetItem(i)->GetRangesText());
    return PackStringArray(items);
}

void CPvRectAncUserHighlight::ApplyRangesText(const CString& text)
{
    if (text.IsEmpty())
        return;
    CStringArray items;
    int count = 0;
    // Unlike the item's own list, this one must fit exactly: a highlight with two items takes a
    // list of four entries and no other length.
    if (!UnpackStringArray(text, items) || items.GetSize() < 2 || items[0] != "a" || !ParseIntValue(items[1], count) ||
        count != GetItemCount() || items.GetSize() != count + 2 || count < 1)
        return;
    // From here each item decides for itself: an entry that does not read leaves that item without
    // ranges, and the others still get theirs.
    for (int i = 0; i < count; ++i)
        GetItem(i)->ApplyRangesText(items[i + 2]);
}

CString GetAncHighlightRangesKey(const CString& name)
{
    // The key follows the name, so a highlight that is renamed has a different key from the one
    // its ranges were stored under.
    return CString(ANC_HIGHLIGHT_RANGES_PREFIX) + name;
}
