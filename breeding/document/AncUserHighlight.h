// Custom ancestor highlights of a breeding database: named rules by which a rectangular
// ancestor chart colours the ancestors it shows. A highlight marks alike the ancestors that
// share a field value (method 0), that give the same output text (method 1), or that meet the
// conditions of one of its items (method 2); an item has a fill for the matching ancestor and,
// per range of generations behind it, fills for the ancestors there.
//
// The database file holds the highlights in the breeding block (their archive form, without
// the ranges) and the ranges of each highlight as one text in the registers block's named
// strings under "ancuserhighrng_" and the highlight's name (FileFormat.h, section 3a).
#pragma once

#include "platform/base/String.h"

#include "foundation/BackgroundHighlight.h"
#include "foundation/Cloneable.h"
#include "foundation/OwningArray.h"

#include "database/EntMatchData.h"
#include "fields/FieldId.h"

class CArchive;
class CReg;

class CPvRectAncUserHighlightItemAncestryRange : public CCloneableObject {
public:
    CPvRectAncUserHighlightItemAncestryRange() = default;

    void Reset();
    void CopyFrom(const CPvRectAncUserHighlightItemAncestryRange& other);
    CCloneableObject* Clone() const override;
    BOOL IsEqual(const CCloneableObject& other) const override;

    // "generation 3" or "generations 1-2".
    CString GetShortDescription() const;
    // "In generation 3 behind the ancestor" or "Within generations 1-2 behind the ancestor".
    CString GetLongDescription() const;
    // A new or edited range clashes with another when its minimum or maximum lies within the
    // other's range (both ends included).
    BOOL ClashesWith(const CPvRectAncUserHighlightItemAncestryRange& other) const;

    // The packed list "a", the fill's text, the minimum and the maximum.
    CString ToText() const;
    // FALSE (and the defaults) unless the text is that form with 0 <= minimum <= maximum.
    BOOL FromText(const CString& text);

    CBackgroundHighlight m_fill;
    int m_nMinGen = 1;
    int m_nMaxGen = 2;
};

class CPvRectAncUserHighlightItem : public CCloneableObject {
public:
    CPvRectAncUserHighlightItem() = default;
    CPvRectAncUserHighlightItem(const CPvRectAncUserHighlightItem&) = delete;
    CPvRectAncUserHighlightItem& operator=(const CPvRectAncUserHighlightItem&) = delete;

    void Reset();
    void CopyFrom(const CPvRectAncUserHighlightItem& other);
    CCloneableObject* Clone() const override;
    BOOL IsEqual(const CCloneableObject& other) const override;
    // WORD version 0, the conditions, the own fill; the ranges are not part of it. A later
    // version is refused with the load error 8123.
    void Serialize(CArchive& ar) override;

    int GetRangeCount() const { return static_cast<int>(m_ranges.GetSize()); }
    CPvRectAncUserHighlightItemAncestryRange* GetRange(int i) const
    {
        return static_cast<CPvRectAncUserHighlightItemAncestryRange*>(m_ranges.GetAt(i));
    }
    // Takes ownership.
    void AddRange(CPvRectAncUserHighlightItemAncestryRange* pRange) { m_ranges.Add(pRange); }
    void RemoveRange(int i);
    // By minimum generation; equal minima keep their order.
    void SortRanges();
    // The conditions in one line, and " (including 'behind' ancestry)" when it has ranges.
    CString GetDescription(CReg* pReg) const;

    // Empty without ranges, else the packed list "a", the number of ranges and each range's text.
    CString GetRangesText() const;
    // An empty text leaves no ranges; a text that does not read leaves no ranges either.
    void ApplyRangesText(const CString& text);

    CEntMatchData m_conditions;  // with its all-or-any flag
    CBackgroundHighlight m_fill;
    COwningObArray m_ranges;  // CPvRectAncUserHighlightItemAncestryRange
};

class CPvRectAncUserHighlight : public CCloneableObject {
public:
    enum EMethod { methodFieldInCommon = 0, methodOutputInCommon = 1, methodConditions = 2 };
    // The animal field a new highlight compares.
    static constexpr EField DEFAULT_FIELD = static_cast<EField>(72);
    static constexpr int MAX_OUTPUT_TEXT = 32767;
    static constexpr WORD ARCHIVE_VERSION = 2;

    CPvRectAncUserHighlight() = default;
    CPvRectAncUserHighlight(const CPvRectAncUserHighlight&) = delete;
    CPvRectAncUserHighlight& operator=(const CPvRectAncUserHighlight&) = delete;

    void Reset();
    void CopyFrom(const CPvRectAncUserHighlight& other);
    CCloneableObject* Clone() const override;
    BOOL IsEqual(const CCloneableObject& other) const override;
    // WORD version 2, name, method, field, output text, item count and the items. A method
    // outside 0..2 reads as 2, a field outside 1..480 as 72; a later version is refused with
    // the load error 8122. A failed read leaves the defaults.
    void Serialize(CArchive& ar) override;

    int GetItemCount() const { return static_cast<int>(m_items.GetSize()); }
    CPvRectAncUserHighlightItem* GetItem(int i) const
    {
        return static_cast<CPvRectAncUserHighlightItem*>(m_items.GetAt(i));
    }
    // Takes ownership.
    void AddItem(CPvRectAncUserHighlightItem* pItem) { m_items.Add(pItem); }

    // Empty when no item has a range; else the packed list "a", the number of items and each
    // item's ranges text (empty ones included).
    CString GetRangesText() const;
    // A text that does not fit the highlight (not that form, another number of items) is not
    // applied; everything else of the highlight stays as it is.
    void ApplyRangesText(const CString& text);

    CString m_strName;
    int m_nMethod = methodFieldInCommon;
    EField m_field = DEFAULT_FIELD;
    CString m_strOutputText;
    COwningObArray m_items;  // CPvRectAncUserHighlightItem
};

// The key of a highlight's ranges text among the database's named strings.
CString GetAncHighlightRangesKey(const CString& name);
constexpr LPCTSTR ANC_HIGHLIGHT_RANGES_PREFIX = "ancuserhighrng_";

// What a rectangular ancestor chart's highlight choice names: 0 "None" to 5, then 6 + i for
// the custom highlight at position i (a choice past the list reads as 0).
enum { ANC_HIGHLIGHT_FIRST_CUSTOM = 6 };
