// Highlights of the rectangular ancestor box: repeated and common ancestors, inbreeding
// coefficients on a colour ramp, and the database's custom highlights (shared field values or
// output texts, or items with conditions and generation ranges behind the ancestor). Maps are
// built when a record is bound; the costlier caches when a mode is first drawn.
#include "platform/gdi/DC.h"
#include "platform/gdi/DrawHelpers.h"
#include "platform/gdi/HatchLines.h"

#include "database/FieldIds.h"
#include "fields/FieldVal.h"
#include "registers/Reg.h"

#include "breeding/document/AncUserHighlight.h"
#include "breeding/document/PvDoc.h"
#include "forms/DocForm.h"
#include "forms/RectAncBox.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalPrefs.h"
#include "records/animal/Inbreeding.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Covers the sixteen fills and eight hatch colours below in two hatch directions: 16 * 8 * 2.
constexpr int CODE_LIMIT = 256;        // codes repeat their colours after 256; higher ones are not drawn
// Item 2 matching by itself gets 131072, and through its third range 131075. An int holds this for
// item indexes up to 32767 and up to 65535 ranges per item.
constexpr int ITEM_CODE_STEP = 65536;  // item i's codes are i * 65536 + its range (0: the item itself)
constexpr int INBREEDING_STEPS = 20;
// Generation ranges behind an ancestor are walked this far at most: deeper ones are taken as
// this deep, so that a damaged range cannot make the walk run on.
constexpr int MAX_RANGE_GENERATIONS = 64;

// The position in this list is the mode's value: GetViewOptions reads it for the numbers below
// rah_first_custom, so names and modes have to keep the same order and count.
const char* const kModeNames[] = {
    "None", "Repeat", "Common", "Inbreeding - 20% Ceiling", "Inbreeding - 40% Ceiling", "Inbreeding - 80% Ceiling"};

// A mode other than the first two gets 0.8, so callers must pass an inbreeding mode.
double CeilingOf(int mode)
{
    return mode == rah_inbreeding20 ? 0.2 : mode == rah_inbreeding40 ? 0.4 : 0.8;
}

// The animals are reached through the document, so the box may be bound to a record of another
// register. Callers take null as having nothing to highlight.
CReg* AnimalsOf(CReg* pReg)
{
    CRegDoc* pDoc = pReg ? pReg->GetDoc() : nullptr;
    return pDoc ? pDoc->GetReg(breg_animals) : nullptr;
}

// Each distinct ancestor of the animal within the generations (0 = its parents) with the
// nearest and farthest generation it appears in, over all its places in the pedigree.
std::map<int, std::pair<int, int>> CollectAncestorGenerations(CReg& animals, int entry, int generations)
{
    std::map<int, std::pair<int, int>> found;
    // Holding a generation as a set means an animal reached by several lines is expanded once, so
    // the work follows the number of distinct animals and not 2^g places. The generation limit
    // also ends the walk if the parent references form a loop.
    std::set<int> level{entry};
    for (int g = 0; g < generations && !level.empty(); ++g) {
        std::set<int> parents;
        for (int child : level) {
            if (!animals.IsEntAllocated(child))
                continue;
            for (EField f : {a_refanimal_father, a_refanimal_mother}) {
                CEntFieldValPtr value;
                animals.GetEntFieldVal(value, child, f);
                const int p = value.GetRef(ENTRY_NONE);
                if (animals.IsEntAllocated(p))
                    parents.insert(p);
            }
        }
        // Generations are met in rising order, so the first one stays as the nearest and later
        // ones overwrite the farthest. An animal that is both a grandparent and a
        // great-grandparent ends with 1 and 2.
        for (int p : parents) {
            auto it = found.find(p);
            if (it == found.end())
                found.emplace(p, std::make_pair(g, g));
            else
                it->second.second = g;
        }
        level = std::move(parents);
    }
    return found;
}

}  // namespace

const COLORREF CRectAncBox::kFills[16] = {0x7575FF, 0xD68549, 0x70A86C, 0xE386FF, 0xF7FE5F, 0xFE27A8,
                                          0x78FE4B, 0x1BD1CD, 0xBBBBFF, 0xE6B48E, 0xA9CAA6, 0xECACFF,
                                          0xFCFFB5, 0xFE98D6, 0xBAFEA3, 0x93F0EE};
const COLORREF CRectAncBox::kHatches[8] = {0, 0x009300, 0xFF0000, 0x000000, 0x0000FF, 0xFFFFFF, 0x808000, 0x800080};

// ---- maps of one binding ---------------------------------------------------------------------

void CRectAncBox::ClearHighlightCaches()
{
    // The Prepare methods compare the mode, field, text or items with the last ones, but not the
    // animals. These caches must therefore be cleared whenever m_occurrences is filled anew, which
    // RebuildHighlightMaps does not do itself. The value -1 equals no mode, so the next
    // preparation runs.
    m_nInbreedingMode = -1;
    m_inbreeding.clear();
    m_bFieldKeySet = FALSE;
    m_fieldKey = EField(0);
    m_fieldTextKey.Empty();
    m_fieldCodes.clear();
    m_pItemsCopy.reset();
    m_itemCodes.clear();
}

// Needs m_entries filled for the current generation count. The animal the chart belongs to is not
// among the cells, so it is not counted.
void CRectAncBox::RebuildHighlightMaps()
{
    m_occurrences.clear();
    m_repeatCodes.clear();
    m_commonCodes.clear();
    std::set<int> fatherSide, motherSide;
    const int n = m_settings.GetGenerations();
    for (int g = 0; g < n; ++g)
        for (int j = 0; j < (2 << g); ++j) {
            // Generation g has 2 << g cells, and the first half of them descends from the father:
            // in generation 1 cells 0 and 1 are his parents, 2 and 3 the mother's.
            const int e = m_entries[size_t(RectAncCellCount(g) + j)];
            if (e == ENTRY_NONE)
                continue;
            ++m_occurrences[e];
            (j < (1 << g) ? fatherSide : motherSide).insert(e);
        }
    // The map is sorted by entry, so codes follow entry numbers and not places in the chart. An
    // ancestor twice on the father's side alone gets a repeat code but no common one; one found on
    // both sides gets both.
    int repeat = 0, common = 0;
    for (const auto& [entry, count] : m_occurrences) {
        if (count > 1)
            m_repeatCodes[entry] = repeat++;
        if (fatherSide.count(entry) && motherSide.count(entry))
            m_commonCodes[entry] = common++;
    }
}

// The result -1 means the ancestor appears once or not at all; DrawHighlightCode then draws
// nothing.
int CRectAncBox::GetRepeatCode(int entry) const
{
    auto it = m_repeatCodes.find(entry);
    return it == m_repeatCodes.end() ? -1 : it->second;
}

int CRectAncBox::GetCommonCode(int entry) const
{
    auto it = m_commonCodes.find(entry);
    return it == m_commonCodes.end() ? -1 : it->second;
}

int CRectAncBox::GetOccurrenceCount(int entry) const
{
    auto it = m_occurrences.find(entry);
    return it == m_occurrences.end() ? 0 : it->second;
}

// ---- the view option -------------------------------------------------------------------------

BOOL CRectAncBox::GetViewOptions(CBoxViewOption& option, const CRegDoc* pRegDoc)
{
    const auto* pDoc = dynamic_cast<const CPvDoc*>(pRegDoc);
    option = CBoxViewOption();
    option.m_name = "AncHighlight";
    option.m_value = 0;
    for (int i = 0; i < rah_first_custom; ++i) {
        option.m_choices.Add(kModeNames[i]);
        option.m_values.Add(UINT(i));
    }
    // Custom highlights follow the built-in modes, numbered by their position in the document.
    // Other documents offer the built-in modes alone.
    if (pDoc)
        for (int k = 0; k < pDoc->GetHighlightCount(); ++k) {
            option.m_choices.Add(pDoc->GetHighlight(k)->m_strName);
            option.m_values.Add(UINT(rah_first_custom + k));
        }
    // Asking for the options also resets the chosen mode to match the value offered, so a stored
    // choice has to be applied with SetViewOption afterwards.
    m_nHighlightMode = rah_none;
    return TRUE;
}

void CRectAncBox::SetViewOption(const CString& name, int value, const CRegDoc* pRegDoc)
{
    const auto* pDoc = dynamic_cast<const CPvDoc*>(pRegDoc);
    if (name != "AncHighlight")
        return;
    // A custom value is accepted while the document still has a highlight at that position. One
    // left from a longer list, or a call without such a document, falls back to no highlight.
    if (value >= 0 && value < rah_first_custom)
        m_nHighlightMode = value;
    else if (value >= rah_first_custom && pDoc && value - rah_first_custom < pDoc->GetHighlightCount())
        m_nHighlightMode = value;
    else
        m_nHighlightMode = rah_none;
}

// ---- caches of a mode ------------------------------------------------------------------------

int CRectAncBox::InbreedingColourIndex(double F, double ceiling)
{
    // The negated tests also catch a value that is not a number, which would fail a plain
    // comparison with zero.
    if (!(ceiling > 0) || !(F > 0))
        return 0;
    // With a ceiling of 0.2 a coefficient of 0.05 gives 0.25 * 20 = 5. At the ceiling and above
    // the result is 20, which the clamp brings to 19, the last colour.
    const int index = int(std::trunc(std::min(F, ceiling) / ceiling * INBREEDING_STEPS));
    return std::clamp(index, 0, INBREEDING_STEPS - 1);
}

const COLORREF* CRectAncBox::GetInbreedingColours(int mode)
{
    struct CTables {
        COLORREF t[3][INBREEDING_STEPS];
        CTables()
        {
            BuildColourGradient(0xFFFFFF, 0x00A000, INBREEDING_STEPS, t[0]);
            BuildColourGradient(0xFFFFFF, 0xF00000, INBREEDING_STEPS, t[1]);
            BuildColourGradient(0xFFFFFF, 0x0000A0, INBREEDING_STEPS, t[2]);
        }
    };
    // Built on the first call and kept for the life of the program, so the returned pointer stays
    // valid.
    static const CTables tables;
    // Relies on the three inbreeding modes having consecutive values; the clamp keeps the table
    // index valid for other modes.
    const int k = std::clamp(mode - rah_inbreeding20, 0, 2);
    return tables.t[k];
}

void CRectAncBox::PrepareInbreeding(int mode)
{
    if (mode == m_nInbreedingMode)
        return;
    // The mode is recorded before the register is looked up, so a failed lookup is not repeated
    // until the caches are cleared.
    m_nInbreedingMode = mode;
    m_inbreeding.clear();
    CReg* pAnimals = AnimalsOf(m_pReg);
    if (!pAnimals)
        return;
    const double ceiling = CeilingOf(mode);
    for (const auto& entry : m_occurrences) {
        CICData result;
        GetAnimalInbreeding(*pAnimals, entry.first, animalpref::InbreedingGens(), animalpref::InbreedingOptimization(),
                            result);
        // Just the colour index is kept, not the coefficient, so a different ceiling means
        // calculating the animals again.
        m_inbreeding[entry.first] = InbreedingColourIndex(result.m_dCoefficient, ceiling);
    }
}

int CRectAncBox::GetInbreedingIndex(int entry) const
{
    auto it = m_inbreeding.find(entry);
    return it == m_inbreeding.end() ? -1 : it->second;
}

// Works on a field, or on an output text when the field is 0. Both belong to the key, so changing
// either one rebuilds the codes.
void CRectAncBox::PrepareFieldValue(EField field, const CString& text)
{
    if (m_bFieldKeySet && field == m_fieldKey && text == m_fieldTextKey)
        return;
    m_bFieldKeySet = TRUE;
    m_fieldKey = field;
    m_fieldTextKey = text;
    m_fieldCodes.clear();
    CReg* pAnimals = AnimalsOf(m_pReg);
    if (!pAnimals)
        return;
    // Two passes are needed, since it is known only after all values are read which of them are
    // shared.
    std::map<int, CString> values;
    std::map<CString, int> owners;
    for (const auto& entry : m_occurrences) {
        const int X = entry.first;
        CString value;
        if (field != EField(0)) {
            if (CEnt* pEnt = pAnimals->IsEntAllocated(X) ? pAnimals->GetEnt(X) : nullptr)
                if (CFieldVal* pVal = pEnt->GetFieldVal(field))
                    value = pVal->GetText(pAnimals);
        } else {
            value = pAnimals->ExpandFieldTokens(X, text);
        }
        // Empty values are left out, or ancestors lacking the value would count as having it in
        // common.
        if (value.IsEmpty())
            continue;
        values[X] = value;
        // An ancestor is counted once however many cells it fills, so a value is shared only when
        // two different animals have it.
        ++owners[value];
    }
    // Codes go to the values that at least two ancestors share, in the order they are met.
    std::map<CString, int> codes;
    // Entries 3, 5, 8, 9 and 12 with values A, B, A, C and B give code 0 to 3 and 8, code 1 to 5
    // and 12, and none to 9.
    for (const auto& [X, value] : values) {
        if (owners[value] < 2)
            continue;
        auto it = codes.find(value);
        // The size before the insertion is the next free code, so codes run 0, 1, 2 without gaps.
        if (it == codes.end())
            it = codes.emplace(value, int(codes.size())).first;
        m_fieldCodes[X] = it->second;
    }
}

int CRectAncBox::GetFieldValueCode(int entry) const
{
    auto it = m_fieldCodes.find(entry);
    return it == m_fieldCodes.end() ? -1 : it->second;
}

// The codes refer to items by position. Drawing therefore uses the copy made here, so that codes
// and items still fit together when the document's list is edited later.
void CRectAncBox::PrepareItemList(const COwningObArray& items)
{
    if (m_pItemsCopy && m_pItemsCopy->HasSameClassesAs(items))
        return;
    auto copy = std::make_shared<COwningObArray>();
    copy->CloneFrom(items);
    m_pItemsCopy = copy;
    m_itemCodes.clear();
    CReg* pAnimals = AnimalsOf(m_pReg);
    if (!pAnimals)
        return;
    // The farthest generation named by any item, so that one walk per ancestor can serve all the
    // items.
    int R = 0;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        auto* pItem = static_cast<const CPvRectAncUserHighlightItem*>(items.GetAt(i));
        for (int r = 0; r < pItem->GetRangeCount(); ++r)
            R = std::max(R, pItem->GetRange(r)->m_nMaxGen);
    }
    R = std::min(R, MAX_RANGE_GENERATIONS);
    for (const auto& entry : m_occurrences) {
        const int X = entry.first;
        CEnt* pX = pAnimals->IsEntAllocated(X) ? pAnimals->GetEnt(X) : nullptr;
        if (!pX)
            continue;
        std::vector<int> codes;
        // The walk is costly, so it is put off until an item with ranges fails to match the
        // ancestor itself, and its result is then shared by the remaining items.
        BOOL walked = FALSE;
        std::map<int, std::pair<int, int>> behind;
        for (INT_PTR i = 0; i < items.GetSize(); ++i) {
            auto* pItem = static_cast<const CPvRectAncUserHighlightItem*>(items.GetAt(i));
            // A match on the ancestor itself takes precedence over the item's ranges, which are
            // then not examined.
            if (pItem->m_conditions.Matches(*pX, nullptr)) {
                codes.push_back(int(i) * ITEM_CODE_STEP);
                continue;
            }
            if (pItem->GetRangeCount() == 0)
                continue;
            if (!walked) {
                behind = CollectAncestorGenerations(*pAnimals, X, R);
                walked = TRUE;
            }
            // Each distinct ancestor counts once, at its nearest and its farthest generation.
            int best = -1;
            for (const auto& [Y, gens] : behind) {
                CEnt* pY = pAnimals->GetEnt(Y);
                if (!pY || !pItem->m_conditions.Matches(*pY, nullptr))
                    continue;
                // The lowest range index found wins, so earlier ranges have priority and the
                // search stops at the best one so far. The walk numbers parents 0 while ranges
                // number them 1: with ranges 1 to 2 and 3 to 5, an ancestor at walk generation 3
                // counts as 4 and gives r 1, and one at 0 improves that to r 0.
                for (int r = 0; r < pItem->GetRangeCount() && (best < 0 || r < best); ++r) {
                    const auto* pRange = pItem->GetRange(r);
                    for (int g : {gens.first, gens.second})
                        if (pRange->m_nMinGen <= g + 1 && g + 1 <= pRange->m_nMaxGen) {
                            best = r;
                            break;
                        }
                }
            }
            if (best >= 0)
                codes.push_back(int(i) * ITEM_CODE_STEP + best + 1);
        }
        // Empty lists are not stored, which DrawItemCodes relies on when it divides the width by
        // the number of codes.
        if (!codes.empty())
            m_itemCodes[X] = std::move(codes);
    }
}

const std::vector<int>* CRectAncBox::GetItemCodes(int entry) const
{
    auto it = m_itemCodes.find(entry);
    return it == m_itemCodes.end() ? nullptr : &it->second;
}

// Has to run before DrawHighlight, which only reads the caches. The repeat and common modes need
// nothing here, as their maps come from RebuildHighlightMaps.
void CRectAncBox::PrepareHighlight()
{
    const int mode = m_nHighlightMode;
    if (mode >= rah_inbreeding20 && mode <= rah_inbreeding80) {
        PrepareInbreeding(mode);
        return;
    }
    if (mode < rah_first_custom)
        return;
    auto* pDoc = dynamic_cast<CPvDoc*>(m_pReg ? m_pReg->GetDoc() : nullptr);
    const int k = mode - rah_first_custom;
    if (!pDoc || k >= pDoc->GetHighlightCount())
        return;
    const CPvRectAncUserHighlight* h = pDoc->GetHighlight(k);
    // The methods must be split between field codes and item lists in the same way as in
    // DrawHighlight, or it would look in a cache that was not filled.
    if (h->m_nMethod <= CPvRectAncUserHighlight::methodFieldInCommon)
        PrepareFieldValue(h->m_field, CString());
    else if (h->m_nMethod == CPvRectAncUserHighlight::methodOutputInCommon)
        PrepareFieldValue(EField(0), h->m_strOutputText);
    else
        PrepareItemList(h->m_items);
}

// ---- drawing ---------------------------------------------------------------------------------

void CRectAncBox::DrawHighlightCode(CDC* pDC, const RECT& rect, int code) const
{
    if (code < 0 || code >= CODE_LIMIT)
        return;
    pDC->FillSolidRect(&rect, GetHighlightFill(code));
    // Bits 4 to 6 are zero for codes 0 to 15, which stay plain fills; code 16 is the first with
    // hatch lines.
    if ((code >> 4) & 7) {
        // Scales the lines with the output resolution: 1200 gives 3, while 96 gives 0 and is
        // raised to 1 so that the lines do not vanish.
        const int w = std::max(1, int(m_outPPIX) / 400);
        DrawHatchLines(pDC, GetHighlightHatch(code), rect, w, 7 * w, code >= 128);
    }
}

void CRectAncBox::DrawItemCodes(CDC* pDC, const RECT& rect, const std::vector<int>& codes,
                                const COwningObArray& items) const
{
    const int count = int(codes.size());
    // The codes share the cell as strips side by side, and the last one takes the rest of the
    // truncated division: 100 units for three codes become 33, 33 and 34.
    const int strip = (rect.right - rect.left) / count;
    const int w = std::max(1, int(m_outPPIX) / 400);
    for (int k = 0; k < count; ++k) {
        // Reverses the packing: 131075 gives item 2 and s 3, which is range index 2. An s beyond
        // the item's ranges falls back to the item's own fill.
        const int i = codes[size_t(k)] / ITEM_CODE_STEP, s = codes[size_t(k)] % ITEM_CODE_STEP;
        if (i >= items.GetSize())
            continue;
        auto* pItem = static_cast<const CPvRectAncUserHighlightItem*>(items.GetAt(i));
        const CBackgroundHighlight& style =
            (s == 0 || s > pItem->GetRangeCount()) ? pItem->m_fill : pItem->GetRange(s - 1)->m_fill;
        RECT r{rect.left + k * strip, rect.top, k == count - 1 ? rect.right : rect.left + (k + 1) * strip, rect.bottom};
        pDC->FillSolidRect(&r, style.m_crFill);
        if (style.m_nHatch > 0)
            DrawHatchLines(pDC, style.m_crLine, r, w, 7 * w, style.m_nHatch == CBackgroundHighlight::hatchForward);
    }
}

// An entry absent from the maps, such as that of an empty cell, draws nothing in any mode.
void CRectAncBox::DrawHighlight(CDC* pDC, const RECT& rect, int entry)
{
    const int mode = m_nHighlightMode;
    if (mode == rah_repeat || mode == rah_common) {
        DrawHighlightCode(pDC, rect, mode == rah_repeat ? GetRepeatCode(entry) : GetCommonCode(entry));
    } else if (mode >= rah_inbreeding20 && mode <= rah_inbreeding80) {
        const int index = GetInbreedingIndex(entry);
        if (index >= 0)
            pDC->FillSolidRect(&rect, GetInbreedingColours(mode)[std::min(index, INBREEDING_STEPS - 1)]);
    } else if (mode >= rah_first_custom) {
        auto* pDoc = dynamic_cast<CPvDoc*>(m_pReg ? m_pReg->GetDoc() : nullptr);
        const int k = mode - rah_first_custom;
        // Checked again here because the document's highlights may have become fewer since the
        // mode was set.
        if (!pDoc || k >= pDoc->GetHighlightCount())
            return;
        if (pDoc->GetHighlight(k)->m_nMethod >= CPvRectAncUserHighlight::methodConditions) {
            const std::vector<int>* codes = GetItemCodes(entry);
            if (codes && m_pItemsCopy)
                DrawItemCodes(pDC, rect, *codes, *m_pItemsCopy);
        } else {
            DrawHighlightCode(pDC, rect, GetFieldValueCode(entry));
        }
    }
}
