/*
 * Turns individuals and report results into a list that can be sorted, ticked and shown by
 * columns. The base gizmo holds the column groups, sort keys, row order and ticks, and asks its
 * derived classes for columns, cell texts and comparisons. Setting a report or a list of
 * individuals fixes the row count; Sort then orders row numbers without moving any data, and
 * RebuildColumns works out the columns to show. Cell requests go from the most derived class down
 * to the base, each level answering the column numbers it knows. The free functions at the top
 * format values and individuals for all of them.
 */
#include "population/PopListGizmo.h"

#include "platform/base/Settings.h"

#include "foundation/CharTables.h"
#include "foundation/DateYMD.h"
#include "foundation/NumberText.h"
#include "foundation/Preferences.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"
#include "foundation/TextUtil.h"

#include "population/Pop.h"
#include "population/PopDisplayStrings.h"
#include "population/PopMetrics.h"
#include "population/PopReferenceDate.h"
#include "population/PopReportIndividuals.h"
#include "population/PopReportPairings.h"
#include "population/PopSortStates.h"
#include "population/PopTabbedText.h"

#include <algorithm>
#include <cmath>
#include <string>

// ---- Column descriptors and cell formats ------------------------------------------------------

CPopColumnDesc::CPopColumnDesc(int nId, int nFlags, int nDecimals)
    : m_nId(nId),
      m_nFlags((nFlags & PCF_DEFAULT) ? CPopResultCatalogue::GetDefaultColumnFlags(nId) : (nFlags & ~PCF_DEFAULT)),
      m_nDecimals(nDecimals)
{}

namespace {

// Smaller magnitudes count as zero, so the residue of floating-point sums gets the blank or dash
// of a true zero. A small real value such as 0.00001 is still printed.
constexpr double ZERO_LIMIT = 1e-12;

bool ShowZeroAsDash()
{
    return CProfile::Get().GetProfileInt("Preferences", "PopShowZeroProbabilityAsDash", 0) != 0;
}

}  // namespace

// A negative number of decimals means the inbreeding precision from the preferences.
CString FormatPopDecimal(double value, int nDecimals)
{
    const int d = nDecimals < 0 ? GetInbreedingPrecision() : nDecimals;
    // Whole numbers are rounded here, 2.6 to 3, because a 0 passed on to DoubleToStr asks for the
    // number itself, as the export of real cells does.
    if (d <= 0)
        return DoubleToStr(std::round(value), 1);
    return DoubleToStr(value, d);
}

// The order of the tests matters: export comes before all formatting, and the inbreeding format
// before the blanking of zeros. An inbreeding of 0 therefore shows as a dash or a zero percentage,
// not as an empty cell.
CString FormatPopRealCell(const CPopColumnDesc& column, double value, bool bExport)
{
    // A file gets the number itself, for a spreadsheet to read: no percent, dash or blank.
    if (bExport)
        return DoubleToStr(value, 0);
    const int d = column.m_nDecimals;
    const bool zero = std::fabs(value) < ZERO_LIMIT;
    if (column.m_nFlags & PCF_INBREEDING) {
        if (zero && ShowZeroAsDash())
            return "-";
        // Values are fractions: 0.125 is shown as 12.5 with a percent sign, to the column's
        // decimals.
        return FormatPopDecimal(value * 100.0, d) + "%";
    }
    if (zero && !(column.m_nFlags & PCF_SHOW_ZERO))
        return CString();
    if (column.m_nFlags & PCF_PERCENT) {
        CString text = FormatPopDecimal(value * 100.0, d);
        if (!(column.m_nFlags & PCF_NO_PERCENT_SIGN))
            text += "%";
        return text;
    }
    return FormatPopDecimal(value, d);
}

// A column can replace its numbers by words: m_strZero stands for 0 and m_strNonZero for any other
// value. These words go into an export too, unlike the count format, which is for the screen only.
CString FormatPopIntCell(const CPopColumnDesc& column, int value, bool bExport)
{
    if (value == 0) {
        if (!column.m_strZero.IsEmpty())
            return column.m_strZero;
        // Without a zero text, 0 leaves the cell blank unless one of these two flags asks for it
        // to be seen.
        if (!(column.m_nFlags & (PCF_SHOW_ZERO | PCF_INBREEDING)))
            return CString();
    } else if (!column.m_strNonZero.IsEmpty()) {
        return column.m_strNonZero;
    }
    if ((column.m_nFlags & PCF_COUNT) && !bExport)
        return FormatCountText(0, value);
    return IntToStr(value);
}

// ---- Individuals ------------------------------------------------------------------------------

namespace {

// Zero stands for no date. In year mode the stored number is the year itself and is printed as it
// is; otherwise it is a day number, written in the user's date format.
CString DateText(int date)
{
    if (date == 0)
        return CString();
    if (IsPopYearMode())
        return IntToStr(date);
    CDateYMD ymd;
    ymd.SetFromDayNumber(date);
    return ymd.Format(Prefs().m_strOutputDateFormat);
}

// Entries that are not animals stand for matings. They have no death date, sex, offspring count or
// extra field texts to show, so those cells stay empty.
bool IsProxy(const CPop::CIndi& indi)
{
    return !indi.IsAnimal();
}

}  // namespace

// Answers the columns that depend on the individual alone, numbers 3 to 26. A number without an
// individual gives an empty text, as does an unknown column.
CString GetPopIndividualCellText(const CPop& pop, int nPop, int id, bool bExport)
{
    const CPop::CIndi* indi = pop.GetIndi(nPop);
    if (!indi)
        return CString();
    if (id >= 5 && id <= 19) {
        // Columns 5 to 19 are the extra fields 0 to 14. The field must exist in this population,
        // lie within the fixed array and have a text for this individual.
        const int i = id - 5;
        if (IsProxy(*indi) || i >= pop.GetAugCount() || i >= CPop::MAX_AUG || !indi->m_pAug[i])
            return CString();
        return indi->m_pAug[i];
    }
    switch (id) {
    case 3:
        return pop.GetName(nPop);
    case 4:
        // A trial mating that is not also flagged as a mating has no date to show.
        return (indi->m_nFlags & CPop::IndiTrialMating) && !(indi->m_nFlags & CPop::IndiMating)
                   ? CString()
                   : DateText(indi->m_nDate);
    case 20:
        return IsProxy(*indi) ? CString() : DateText(indi->m_nDateOfDeath);
    case 21:
        if (IsProxy(*indi))
            return CString();
        return ExpandTerms((indi->m_nFlags & CPop::IndiMale) ? "~MaleLetter~" : "~FemaleLetter~");
    case 22:
        if (IsProxy(*indi))
            return CString();
        // A file gets the 0 written out, while the screen leaves the cell blank for an individual
        // without offspring.
        if (bExport)
            return IntToStr(indi->m_nOffspring);
        return indi->m_nOffspring > 0 ? FormatCountText(0, indi->m_nOffspring) : CString();
    case 23:
        // A parent number of 0 or less means the parent is unknown.
        return indi->m_nSire > 0 ? CString(pop.GetName(indi->m_nSire)) : CString();
    case 24:
        return indi->m_nDam > 0 ? CString(pop.GetName(indi->m_nDam)) : CString();
    case 25:
        // The parent's own date cell is reused, so the rules for proxies and missing dates hold
        // here as well. Column 4 asks for no further cell, so this goes one level deep.
        return indi->m_nSire > 0 ? GetPopIndividualCellText(pop, indi->m_nSire, 4, bExport) : CString();
    case 26:
        return indi->m_nDam > 0 ? GetPopIndividualCellText(pop, indi->m_nDam, 4, bExport) : CString();
    default:
        return CString();
    }
}

namespace {

// Takes a long long so that the difference of two ints can be passed without overflowing.
int Sign(long long v)
{
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

}  // namespace

// Negative, zero or positive as a sorts before, with or after b. Sort keys have numbers of their
// own: the extra fields, columns 5 to 19, are keys 4 to 18 here. An unknown key gives 0, which
// leaves the rows as they stand under a stable sort.
int ComparePopPidsBySortKey(const CPop& pop, int key, int a, int b)
{
    int order = 0;
    switch (key) {
    case 2:
        return ComparePopIndividuals(pop, a, b);
    case 3:
        order = ComparePopBirthKeys(pop, a, b);
        break;
    case 19:
        order = ComparePopDeathKeys(pop, a, b);
        break;
    case 20:
        order = ComparePopSexes(pop, a, b);
        break;
    case 21:
        order = ComparePopOffspringCounts(pop, a, b);
        break;
    case 22:
        order = ComparePopIndividuals(pop, pop.GetSire(a), pop.GetSire(b));
        break;
    case 23:
        order = ComparePopIndividuals(pop, pop.GetDam(a), pop.GetDam(b));
        break;
    case 24:
        // Three steps: the sires' births, then the sires themselves, so that offspring of
        // different sires born on one day don't mix, and at the end the two individuals.
        order = ComparePopBirthKeys(pop, pop.GetSire(a), pop.GetSire(b));
        if (!order)
            order = ComparePopIndividuals(pop, pop.GetSire(a), pop.GetSire(b));
        break;
    case 25:
        order = ComparePopBirthKeys(pop, pop.GetDam(a), pop.GetDam(b));
        if (!order)
            order = ComparePopIndividuals(pop, pop.GetDam(a), pop.GetDam(b));
        break;
    default:
        if (key >= 4 && key <= 18) {
            // Key 4 is extra field 0, key 18 is field 14.
            order = ComparePopExtraFieldTexts(pop, a, b, key - 4);
            break;
        }
        return 0;
    }
    // Equal values fall back to the individuals' own order, which keeps the result independent of
    // the order before.
    return order ? order : ComparePopIndividuals(pop, a, b);
}

// ---- The vector gizmo ------------------------------------------------------------------------

CPopDisplayVectorGizmo::CPopDisplayVectorGizmo(const CPop& pop) : m_pop(pop) {}

CPopDisplayVectorGizmo::~CPopDisplayVectorGizmo() = default;

// The first entry for a group wins. A group set up by a constructor thus keeps its position and
// state when an attached report offers the same one again.
void CPopDisplayVectorGizmo::AddColumnGroup(int nId, int nPosition, int nState)
{
    for (const auto& g : m_groups)
        if (g.m_nId == nId)
            return;
    m_groups.push_back({nId, nPosition, nState});
}

void CPopDisplayVectorGizmo::AddSortKey(int nId, int nPosition)
{
    // The first key added becomes the current one, so the list has a sort key even before any
    // state is loaded.
    if (m_sortKeys.empty())
        m_nSortKey = nId;
    m_sortKeys.push_back({nId, nPosition});
}

// Bits 1, 2 and 4 of the options add groups 22, 3 and 4. Groups added with state 0 are on offer
// but hidden until chosen.
void CPopDisplayVectorGizmo::AddIndividualColumnGroups(unsigned options)
{
    AddColumnGroup(2, 0, POP_COLUMN_GROUP_FIXED);
    AddColumnGroup(5, 1, 0);
    // The limit of 15 keeps these groups at 6 to 20, clear of group 21 below. Three extra fields
    // give groups 6, 7 and 8.
    for (int i = 0; i < std::min(m_pop.GetAugCount(), 15); ++i)
        AddColumnGroup(6 + i, 1, 0);
    if (options & 1)
        AddColumnGroup(22, 1, POP_COLUMN_GROUP_VISIBLE);
    AddColumnGroup(21, 2, 0);
    if (options & 2)
        AddColumnGroup(3, 0, POP_COLUMN_GROUP_VISIBLE);
    if (options & 4)
        AddColumnGroup(4, 1, 0);
    AddColumnGroup(23, 1, 0);
}

void CPopDisplayVectorGizmo::AddIndividualSortKeys(unsigned options)
{
    AddSortKey(2, 0);
    AddSortKey(3, 1);
    // These take keys 4 to 18 at most; 19 already belongs to the next key.
    for (int i = 0; i < std::min(m_pop.GetAugCount(), 15); ++i)
        AddSortKey(4 + i, 1);
    AddSortKey(19, 2);
    if (options & 1)
        AddSortKey(20, 2);
    if (options & 2) {
        AddSortKey(22, 2);
        AddSortKey(23, 2);
    }
    if (options & 4) {
        AddSortKey(24, 2);
        AddSortKey(25, 2);
    }
    AddSortKey(21, 2);
}

// Starts the list afresh: rows in their natural order and no ticks, though the number of tick sets
// stays. The order must be made again with Sort afterwards.
void CPopDisplayVectorGizmo::SetRows(int nRows)
{
    m_nRows = std::max(0, nRows);
    m_order.resize(static_cast<size_t>(m_nRows));
    m_positions.resize(static_cast<size_t>(m_nRows));
    for (int i = 0; i < m_nRows; ++i)
        m_order[static_cast<size_t>(i)] = m_positions[static_cast<size_t>(i)] = i;
    for (auto& set : m_ticks)
        set.assign(static_cast<size_t>(m_nRows), false);
    std::fill(m_tickCounts.begin(), m_tickCounts.end(), 0);
}

// An explicit key comes first, 0 meaning none. After it comes the earliest added key at position
// 0, then at position 1, then simply the first key; a list without keys gives 0.
int CPopDisplayVectorGizmo::GetDefaultSortKey() const
{
    if (m_nExplicitDefaultSortKey)
        return m_nExplicitDefaultSortKey;
    for (int position : {0, 1})
        for (const auto& k : m_sortKeys)
            if (k.m_nPosition == position)
                return k.m_nId;
    return m_sortKeys.empty() ? 0 : m_sortKeys.front().m_nId;
}

std::vector<int> CPopDisplayVectorGizmo::GetListedSortKeys() const
{
    std::vector<CSortKey> keys = m_sortKeys;
    // A stable sort, so keys at the same position stay in the order they were added.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const CSortKey& a, const CSortKey& b) { return a.m_nPosition < b.m_nPosition; });
    std::vector<int> ids;
    for (const auto& k : keys)
        ids.push_back(k.m_nId);
    return ids;
}

// Sorts m_order, which holds row numbers by place, starting from its present state, so rows that
// compare equal keep their previous order. Key 2 takes a quick path when the rows' individuals are
// known; other cases go through CompareRows.
void CPopDisplayVectorGizmo::Sort()
{
    std::vector<int> pids;
    if (m_nSortKey == 2 && m_nRows >= 2 && GetRowIndividuals(pids) && static_cast<int>(pids.size()) == m_nRows) {
        // By name: each name's sort key made once orders exactly as the comparison of names.
        std::vector<std::string> keys(static_cast<size_t>(m_nRows));
        for (int row = 0; row < m_nRows; ++row) {
            const CPop::CIndi* indi = m_pop.GetIndi(pids[static_cast<size_t>(row)]);
            std::string& key = keys[static_cast<size_t>(row)];
            // The kind first: individuals, mating proxies, trial mating proxies, then none.
            const int kind = !indi                                      ? 3
                             : (indi->m_nFlags & CPop::IndiMating)      ? 1
                             : (indi->m_nFlags & CPop::IndiTrialMating) ? 2
                                                                        : 0;
            // As the first byte of the key, the kind decides before any letter of the name. A row
            // without an individual has just this byte, 3, and so ends up last.
            key.push_back(static_cast<char>(kind));
            if (!indi)
                continue;
            LPCTSTR name = m_pop.GetName(pids[static_cast<size_t>(row)]);
            AppendTextSortKey(name ? name : "", -1, CT_NOCASE | CT_EMPTYLAST, key);
        }
        std::stable_sort(m_order.begin(), m_order.end(),
                         [&keys](int a, int b) { return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)]; });
    } else {
        // Must come before GetLeadingValues and CompareRows, since derived classes prepare here
        // what both of them read.
        BeginSort();
        std::vector<double> leading;
        if (m_nRows >= 2 && GetLeadingValues(leading)) {
            // The same order, with each row's first value read once: the full comparison only
            // decides between rows whose first values are equal.
            std::stable_sort(m_order.begin(), m_order.end(), [this, &leading](int a, int b) {
                const double x = leading[static_cast<size_t>(a)], y = leading[static_cast<size_t>(b)];
                // Smaller first: a class that supplies leading values must have a CompareRows that
                // orders by them ascending, or the two ways of sorting would disagree.
                if (x != y)
                    return x < y;
                return CompareRows(a, b) < 0;
            });
        } else if (m_nRows >= 2) {
            std::stable_sort(m_order.begin(), m_order.end(), [this](int a, int b) { return CompareRows(a, b) < 0; });
        }
        EndSort();
    }
    // Makes the inverse table. With m_order 2, 0, 1 the positions of rows 0, 1 and 2 become 1, 2
    // and 0.
    for (int i = 0; i < m_nRows; ++i)
        m_positions[static_cast<size_t>(m_order[static_cast<size_t>(i)])] = i;
}

// Joins the codes of the visible groups with commas, the form ExchangeState reads back. A group
// that is fixed but not marked visible is left out, since it is shown in any case.
CString CPopDisplayVectorGizmo::GetChosenGroupsText() const
{
    const CPopResultCatalogue catalogue(m_pop);
    CString text;
    for (const auto& g : m_groups) {
        if (!(g.m_nState & POP_COLUMN_GROUP_VISIBLE))
            continue;
        if (!text.IsEmpty())
            text += ",";
        text += catalogue.GetColumnGroupCode(g.m_nId);
    }
    return text;
}

// Saves or loads the chosen groups and the sort key under names built from the key. Loading ends
// with a sort, but the columns are not rebuilt here. With an empty key nothing is stored, and
// loading just applies the default sort key.
void CPopDisplayVectorGizmo::ExchangeState(LPCTSTR key, bool bSave)
{
    const CString base = key ? key : "";
    if (base.IsEmpty()) {
        if (!bSave) {
            m_nSortKey = GetDefaultSortKey();
            Sort();
        }
        return;
    }
    const CPopResultCatalogue catalogue(m_pop);
    if (bSave) {
        SetPopDisplayString(base + "_COLGROUPS", GetChosenGroupsText());
        if (m_nSortKey)
            SetPopDisplayString(base + "_SORTBY", catalogue.GetSortKeyCode(m_nSortKey));
        return;
    }
    const CString groups = GetPopDisplayString(base + "_COLGROUPS");
    // With nothing stored, the groups keep the state they were added with.
    if (!groups.IsEmpty()) {
        CStringArray codes;
        int start = 0;
        // The end itself is allowed as a start so that the last code is taken too. For "A,B" the
        // starts are 0 and 2, giving A and B, and the next start, 4, ends the loop.
        while (start <= groups.GetLength()) {
            int comma = groups.Find(',', start);
            if (comma < 0)
                comma = groups.GetLength();
            codes.Add(groups.Mid(start, comma - start));
            start = comma + 1;
        }
        for (auto& g : m_groups) {
            // Only the visible bit is cleared, so a fixed group stays fixed whatever was stored.
            g.m_nState &= ~POP_COLUMN_GROUP_VISIBLE;
            const CString code = catalogue.GetColumnGroupCode(g.m_nId);
            for (INT_PTR i = 0; i < codes.GetSize(); ++i)
                if (!code.IsEmpty() && codes[i] == code)
                    g.m_nState |= POP_COLUMN_GROUP_VISIBLE;
        }
    }
    // The key is stored as a code and looked up among this list's own keys. A code that none of
    // them has leaves chosen at 0, and the default is used.
    const CString sortBy = GetPopDisplayString(base + "_SORTBY");
    int chosen = 0;
    if (!sortBy.IsEmpty())
        for (const auto& k : m_sortKeys)
            if (catalogue.GetSortKeyCode(k.m_nId) == sortBy) {
                chosen = k.m_nId;
                break;
            }
    m_nSortKey = chosen ? chosen : GetDefaultSortKey();
    Sort();
}

// Collects the shown columns: the tick column, those of the sort key, then those of the fixed and
// visible groups by rank. It reads the current sort key and group states, so it has to be called
// again when either changes.
void CPopDisplayVectorGizmo::RebuildColumns()
{
    m_shown.clear();
    auto add = [this](int id) {
        if (!FindShownColumn(id))
            m_shown.emplace_back(id, PCF_DEFAULT);
    };
    if (!m_ticks.empty() && (m_nTickColumnFlags & 1)) {
        add(1);
        // The list was empty before, so the last column is the tick column just added.
        m_shown.back().m_strTitle = m_strTickColumnTitle;
    }
    // The sort key's columns go before the groups' columns, and add() skips them when a group
    // names them again.
    if (m_nSortKey) {
        std::vector<int> ids;
        GetSortKeyColumns(m_nSortKey, ids);
        for (int id : ids)
            add(id);
    }
    std::vector<CPopRankedColumn> merged;
    for (const auto& g : m_groups) {
        if (!(g.m_nState & (POP_COLUMN_GROUP_FIXED | POP_COLUMN_GROUP_VISIBLE)))
            continue;
        std::vector<CPopRankedColumn> columns;
        GetGroupColumns(g.m_nId, columns);
        for (const auto& c : columns) {
            auto it = std::find_if(merged.begin(), merged.end(), [&c](const auto& m) { return m.m_nId == c.m_nId; });
            if (it == merged.end())
                merged.push_back(c);
            else
                it->m_nRank = std::min(it->m_nRank, c.m_nRank);
        }
    }
    // Stable, so columns of equal rank follow the order of their groups.
    std::stable_sort(merged.begin(), merged.end(), [](const auto& a, const auto& b) { return a.m_nRank < b.m_nRank; });
    for (const auto& c : merged)
        add(c.m_nId);
}

// The pointer leads into m_shown and is good only until the next RebuildColumns. Null means the
// column is not shown.
const CPopColumnDesc* CPopDisplayVectorGizmo::FindShownColumn(int nId) const
{
    for (const auto& c : m_shown)
        if (c.m_nId == nId)
            return &c;
    return nullptr;
}

// A title set on the column itself wins over the catalogue's.
CString CPopDisplayVectorGizmo::GetShownColumnTitle(const CPopColumnDesc& column) const
{
    if (!column.m_strTitle.IsEmpty())
        return column.m_strTitle;
    return CPopResultCatalogue(m_pop).GetColumnTitle(column.m_nId);
}

// Drops all former ticks and sizes the new sets to the current row count, with a negative n taken
// as 0.
void CPopDisplayVectorGizmo::SetTickSetCount(int n)
{
    m_ticks.assign(static_cast<size_t>(std::max(0, n)), std::vector<bool>(static_cast<size_t>(m_nRows), false));
    m_tickCounts.assign(m_ticks.size(), 0);
}

void CPopDisplayVectorGizmo::SetTick(int set, int row, bool bTicked)
{
    if (set < 0 || set >= GetTickSetCount() || row < 0 || row >= m_nRows)
        return;
    // For a vector of bool this is a proxy, not a copy, so assigning to it below changes the
    // stored tick.
    auto bit = m_ticks[static_cast<size_t>(set)][static_cast<size_t>(row)];
    // Setting a tick that is already set must stop here, or the count would go up twice for one
    // row.
    if (bit == bTicked)
        return;
    bit = bTicked;
    m_tickCounts[static_cast<size_t>(set)] += bTicked ? 1 : -1;
}

// A set or row out of range counts as not ticked, so callers can ask about set 0 even when the
// list has no tick sets.
bool CPopDisplayVectorGizmo::IsTicked(int set, int row) const
{
    if (set < 0 || set >= GetTickSetCount() || row < 0 || row >= m_nRows)
        return false;
    return m_ticks[static_cast<size_t>(set)][static_cast<size_t>(row)];
}

int CPopDisplayVectorGizmo::GetTickedCount(int set) const
{
    return set >= 0 && set < GetTickSetCount() ? m_tickCounts[static_cast<size_t>(set)] : 0;
}

// The base knows no columns and leaves the output alone, so a group that no class answers adds
// nothing to the list.
void CPopDisplayVectorGizmo::GetGroupColumns(int, std::vector<CPopRankedColumn>&) const {}

void CPopDisplayVectorGizmo::GetSortKeyColumns(int, std::vector<int>&) const {}

// The last stop for cell requests: column 1 shows the tick of set 0, and a column nobody knew is
// empty.
CString CPopDisplayVectorGizmo::GetCellText(int row, int nColumnId, bool) const
{
    if (nColumnId == 1)
        return IsTicked(0, row) ? m_strTicked : m_strUnticked;
    return CString();
}

void CPopDisplayVectorGizmo::FillRowDetails(CPopTabbedText& text, int) const
{
    text.Clear();
}

// ---- Bare individuals ------------------------------------------------------------------------

namespace {

// The three number ranges differ, although all of them concern single individuals: groups 2 to 23,
// sort keys 2 to 25, columns 3 to 26. Column 2 is not among them, because it is the rank of a list
// report.
bool IsBareGroup(int id)
{
    return id >= 2 && id <= 23;
}
bool IsBareKey(int id)
{
    return id >= 2 && id <= 25;
}
bool IsBareColumn(int id)
{
    return id >= 3 && id <= 26;
}

}  // namespace

// Each row stands for the individual at the same index, so the row count must be set along with
// the list. This also resets order and ticks.
void CPopDisplayVectorGizmo_BarePIDs::SetIndividuals(std::vector<int> pids)
{
    m_pids = std::move(pids);
    SetRows(static_cast<int>(m_pids.size()));
}

void CPopDisplayVectorGizmo_BarePIDs::GetGroupColumns(int nGroup, std::vector<CPopRankedColumn>& out) const
{
    if (IsBareGroup(nGroup))
        CPopResultCatalogue::GetBareGroupColumns(nGroup, out);
}

void CPopDisplayVectorGizmo_BarePIDs::GetSortKeyColumns(int nSortKey, std::vector<int>& out) const
{
    if (IsBareKey(m_nSortKey))
        CPopResultCatalogue::GetBareSortKeyColumns(nSortKey, out);
}

// The row must be within the list; it is used as an index without a check.
CString CPopDisplayVectorGizmo_BarePIDs::GetCellText(int row, int nColumnId, bool bExport) const
{
    if (IsBareColumn(nColumnId))
        return GetPopIndividualCellText(m_pop, m_pids[static_cast<size_t>(row)], nColumnId, bExport);
    return CPopDisplayVectorGizmo::GetCellText(row, nColumnId, bExport);
}

// Any other key makes all rows equal, so the stable sort leaves their order alone.
int CPopDisplayVectorGizmo_BarePIDs::CompareRows(int a, int b) const
{
    if (!IsBareKey(m_nSortKey))
        return 0;
    return ComparePopPidsBySortKey(m_pop, m_nSortKey, m_pids[static_cast<size_t>(a)], m_pids[static_cast<size_t>(b)]);
}

// ---- List reports ------------------------------------------------------------------------------

void CPopDisplayVectorGizmo_ListReport::AttachReport(const CPopReport_List& report)
{
    // Only the address is kept, so the report must outlive its use by the gizmo.
    m_pReport = &report;
    for (const auto& g : report.GetColumnGroups())
        AddColumnGroup(g.m_nId, g.m_nPosition, g.m_nState);
    for (const auto& k : report.GetSortKeys())
        AddSortKey(k.m_nId, k.m_nPosition);
    // A 0 from the report leaves the choice to the key positions in GetDefaultSortKey.
    m_nExplicitDefaultSortKey = report.GetDefaultSortKey();
    // The rows now stand in the report's order, and stay so until Sort is called.
    SetRows(report.GetRowCount());
}

// The report is asked first. If it is absent or doesn't know the group, group 1 still gets the
// rank column, number 2.
void CPopDisplayVectorGizmo_ListReport::GetGroupColumns(int nGroup, std::vector<CPopRankedColumn>& out) const
{
    if ((!m_pReport || !m_pReport->GetGroupColumns(nGroup, out)) && nGroup == 1)
        out.push_back({2, 0});
}

void CPopDisplayVectorGizmo_ListReport::GetSortKeyColumns(int nSortKey, std::vector<int>& out) const
{
    if ((!m_pReport || !m_pReport->GetSortKeyColumns(nSortKey, out)) && nSortKey == 1)
        out.push_back(2);
}

// Here column is an index into the report's columns, not a column number. The kind picks the real
// or the integer format, and other kinds give an empty text.
CString CPopDisplayVectorGizmo_ListReport::FormatReportValue(int row, int column, const CPopColumnDesc& desc,
                                                             bool bExport) const
{
    const int kind = m_pReport->GetColumns()[static_cast<size_t>(column)].m_nKind;
    if (kind == CPopReport_List::kindFloat)
        return FormatPopRealCell(desc, m_pReport->GetRowValue(row, column), bExport);
    if (kind == CPopReport_List::kindInt)
        return FormatPopIntCell(desc, m_pReport->GetRowInteger(row, column), bExport);
    return CString();
}

CString CPopDisplayVectorGizmo_ListReport::GetCellText(int row, int nColumnId, bool bExport) const
{
    if (!m_pReport)
        return CPopDisplayVectorGizmo::GetCellText(row, nColumnId, bExport);
    // The shown column brings its own flags and texts. A column that isn't shown can be asked for
    // as well and gets the catalogue's default flags.
    const CPopColumnDesc* shown = FindShownColumn(nColumnId);
    const CPopColumnDesc desc = shown ? *shown : CPopColumnDesc(nColumnId, PCF_DEFAULT);
    // The rank is not among the value columns, so it is handled apart, with the marker added for a
    // row ticked in set 0.
    if (nColumnId == 2) {
        CString text = FormatPopIntCell(desc, m_pReport->GetRank(row), bExport);
        if (GetTickSetCount() > 0 && IsTicked(0, row))
            text += m_strTickMarker;
        return text;
    }
    const int column = m_pReport->FindValueColumn(nColumnId);
    if (column >= 0) {
        const int kind = m_pReport->GetColumns()[static_cast<size_t>(column)].m_nKind;
        if (kind == CPopReport_List::kindFloat || kind == CPopReport_List::kindInt)
            return FormatReportValue(row, column, desc, bExport);
    }
    // Reached when the report has no such value column, as for the tick column.
    return CPopDisplayVectorGizmo::GetCellText(row, nColumnId, bExport);
}

// Writes a title line and one line per value that isn't empty. Derived classes call this first and
// add to it, because it clears the text.
void CPopDisplayVectorGizmo_ListReport::FillRowDetails(CPopTabbedText& text, int row) const
{
    text.Clear();
    if (!m_pReport || row < 0 || row >= m_pReport->GetRowCount())
        return;
    const CPopResultCatalogue catalogue(m_pop);
    CString title;
    title.Format("%s %d", static_cast<LPCTSTR>(m_pReport->m_strRowNoun), m_pReport->GetRank(row));
    text.AddLine(title, CPopTabbedText::styleSpanning | CPopTabbedText::styleBold);
    if (m_bDetailsShowRank)
        text.AddLine(catalogue.GetColumnTitle(2) + "\t" + IntToStr(m_pReport->GetRank(row)), CPopTabbedText::styleBold);
    const auto& columns = m_pReport->GetColumns();
    for (size_t i = 0; i < columns.size(); ++i) {
        const CString value =
            FormatReportValue(row, static_cast<int>(i), CPopColumnDesc(columns[i].m_nId, PCF_DEFAULT), false);
        if (!value.IsEmpty())
            text.AddLine(catalogue.GetColumnTitle(columns[i].m_nId) + "\t" + value, CPopTabbedText::styleBold);
    }
}

void CPopDisplayVectorGizmo_ListReport::BeginSort()
{
    // The state may be null, for a key the report has none for; CompareRows then falls back to the
    // rank or to equality.
    m_pSortState = m_pReport ? m_pReport->CreateSortState(m_nSortKey) : nullptr;
}

// Gives the full order only between BeginSort and EndSort, while the sort state exists.
int CPopDisplayVectorGizmo_ListReport::CompareRows(int a, int b) const
{
    if (m_pSortState)
        return m_pSortState->Compare(m_pop, a, b);
    if (m_nSortKey == 1 && m_pReport)
        return Sign(static_cast<long long>(m_pReport->GetRank(a)) - m_pReport->GetRank(b));
    return 0;
}

void CPopDisplayVectorGizmo_ListReport::EndSort()
{
    m_pSortState.reset();
}

// False sends Sort back to plain comparisons, and anything already written to values is then
// ignored. The row counts must match, because Sort indexes the values by its own rows.
bool CPopDisplayVectorGizmo_ListReport::GetLeadingValues(std::vector<double>& values) const
{
    if (!m_pSortState || !m_pSortState->HasLeadingValue() || !m_pReport || m_pReport->GetRowCount() != m_nRows)
        return false;
    values.resize(static_cast<size_t>(m_nRows));
    for (int row = 0; row < m_nRows; ++row) {
        values[static_cast<size_t>(row)] = m_pSortState->GetLeadingValue(row);
        // A value that is no number orders nowhere: leave such a list to the comparison.
        if (std::isnan(values[static_cast<size_t>(row)]))
            return false;
    }
    return true;
}

// ---- Individuals reports -----------------------------------------------------------------------

CPopDisplayVectorGizmo_IndividualsReport::CPopDisplayVectorGizmo_IndividualsReport(const CPop& pop, unsigned options)
    : CPopDisplayVectorGizmo_ListReport(pop)
{
    // Bit 1 is forced on, so group 22 and key 20, which compares sexes, are part of every
    // individuals report whatever the caller passes.
    AddIndividualColumnGroups(options | 1);
    AddIndividualSortKeys(options | 1);
    m_bDetailsShowRank = false;
}

void CPopDisplayVectorGizmo_IndividualsReport::SetIndividualsReport(const CPopReport_Individuals& report)
{
    // The same report is held twice: here by its own type, to get each row's individual, and in
    // the base as a plain list report.
    m_pIndividuals = &report;
    AttachReport(report);
}

// The two kinds of group share one numbering: the bare range goes to the catalogue, the rest to
// the report.
void CPopDisplayVectorGizmo_IndividualsReport::GetGroupColumns(int nGroup, std::vector<CPopRankedColumn>& out) const
{
    if (IsBareGroup(nGroup))
        CPopResultCatalogue::GetBareGroupColumns(nGroup, out);
    else
        CPopDisplayVectorGizmo_ListReport::GetGroupColumns(nGroup, out);
}

void CPopDisplayVectorGizmo_IndividualsReport::GetSortKeyColumns(int nSortKey, std::vector<int>& out) const
{
    if (IsBareKey(nSortKey))
        CPopResultCatalogue::GetBareSortKeyColumns(nSortKey, out);
    else
        CPopDisplayVectorGizmo_ListReport::GetSortKeyColumns(nSortKey, out);
}

// Columns of the individual itself are answered from the population, the computed values by the
// list report.
CString CPopDisplayVectorGizmo_IndividualsReport::GetCellText(int row, int nColumnId, bool bExport) const
{
    if (IsBareColumn(nColumnId) && m_pIndividuals)
        return GetPopIndividualCellText(m_pop, m_pIndividuals->GetRowIndividual(row), nColumnId, bExport);
    return CPopDisplayVectorGizmo_ListReport::GetCellText(row, nColumnId, bExport);
}

void CPopDisplayVectorGizmo_IndividualsReport::FillRowDetails(CPopTabbedText& text, int row) const
{
    CPopDisplayVectorGizmo_ListReport::FillRowDetails(text, row);
    // The base returns quietly for a bad row, so the check is needed again before the row is used
    // here.
    if (!m_pIndividuals || row < 0 || row >= m_pIndividuals->GetRowCount())
        return;
    const int pid = m_pIndividuals->GetRowIndividual(row);
    text.SetHeading(CPopTabbedText::paraRule, CPopTabbedText::OneCell(m_pop.GetName(pid)),
                    CPopTabbedText::styleSpanning | CPopTabbedText::styleBold);
    AppendPopIndividualDetails(text, m_pop, pid, m_bDetailsShowSex);
    AppendOffspringByMate(text, m_pop, pid);
}

// Lets Sort order by name with keys made once per row. Without a report it returns false and Sort
// compares row by row.
bool CPopDisplayVectorGizmo_IndividualsReport::GetRowIndividuals(std::vector<int>& pids) const
{
    if (!m_pIndividuals)
        return false;
    pids.resize(static_cast<size_t>(m_pIndividuals->GetRowCount()));
    for (int row = 0; row < m_pIndividuals->GetRowCount(); ++row)
        pids[static_cast<size_t>(row)] = m_pIndividuals->GetRowIndividual(row);
    return true;
}

void CPopDisplayVectorGizmo_IndividualsReport::BeginSort()
{
    // Bare keys compare individuals directly and need no sort state. With none made,
    // GetLeadingValues returns false and Sort uses CompareRows.
    if (!IsBareKey(m_nSortKey))
        CPopDisplayVectorGizmo_ListReport::BeginSort();
}

int CPopDisplayVectorGizmo_IndividualsReport::CompareRows(int a, int b) const
{
    if (IsBareKey(m_nSortKey) && m_pIndividuals)
        return ComparePopPidsBySortKey(m_pop, m_nSortKey, m_pIndividuals->GetRowIndividual(a),
                                       m_pIndividuals->GetRowIndividual(b));
    return CPopDisplayVectorGizmo_ListReport::CompareRows(a, b);
}

// ---- Pairings reports --------------------------------------------------------------------------

CPopDisplayVectorGizmo_PairingsReport::CPopDisplayVectorGizmo_PairingsReport(const CPop& pop)
    : CPopDisplayVectorGizmo_ListReport(pop)
{
    // One field fewer than for individuals: 14 fields take groups 41 to 54 and sort keys 58 to
    // 141, below the fixed numbers 56 and 143 that follow.
    const int nAug = std::min(pop.GetAugCount(), 14);
    AddColumnGroup(39, 0, POP_COLUMN_GROUP_FIXED);
    AddColumnGroup(40, 1, 0);
    for (int i = 0; i < nAug; ++i)
        AddColumnGroup(41 + i, 1, 0);
    AddColumnGroup(56, 2, 0);
    AddColumnGroup(57, 2, 0);
    // Key 54 is added first and at position 0, which makes it the starting key and the default
    // when the report names none.
    for (int key : {54, 55})
        AddSortKey(key, 0);
    for (int key : {56, 57, 205, 216, 206, 217, 207, 218})
        AddSortKey(key, 1);
    for (int i = 0; i < nAug; ++i)
        for (int v = 0; v < 6; ++v)
            AddSortKey(58 + 6 * i + v, 1);
    AddSortKey(143, 2);
    AddSortKey(144, 2);
    m_bDetailsShowSex = false;
}

void CPopDisplayVectorGizmo_PairingsReport::SetPairingsReport(const CPopReport_Pairings& report)
{
    m_pPairings = &report;
    // Attached before the tick set is made, so that the set is sized to this report's rows.
    AttachReport(report);
    // The pairings the user ticks are those to act on; a ticked one's rank shows " *".
    SetTickSetCount(1);
    m_strTickMarker = " *";
}

// A row holds a slot in the report's list of sires, which leads to the population number. Without
// a report the result is 0, taken as no father in FillRowDetails.
int CPopDisplayVectorGizmo_PairingsReport::GetFather(int row) const
{
    return m_pPairings ? m_pPairings->m_sires.GetIndividual(m_pPairings->GetSireSlot(row)) : 0;
}

int CPopDisplayVectorGizmo_PairingsReport::GetMother(int row) const
{
    return m_pPairings ? m_pPairings->m_dams.GetIndividual(m_pPairings->GetDamSlot(row)) : 0;
}

void CPopDisplayVectorGizmo_PairingsReport::FillRowDetails(CPopTabbedText& text, int row) const
{
    CPopDisplayVectorGizmo_ListReport::FillRowDetails(text, row);
    if (!m_pPairings || row < 0 || row >= m_pPairings->GetRowCount())
        return;
    const struct {
        const char* term;
        int pid;
    } parents[] = {{"~Father~", GetFather(row)}, {"~Mother~", GetMother(row)}};
    for (const auto& p : parents) {
        // An unknown parent gets no section of its own.
        if (p.pid <= 0)
            continue;
        text.SetHeading(CPopTabbedText::paraRule,
                        CPopTabbedText::OneCell(ExpandTerms(p.term) + ": " + m_pop.GetName(p.pid)),
                        CPopTabbedText::styleSpanning | CPopTabbedText::styleBold);
        AppendPopIndividualDetails(text, m_pop, p.pid, m_bDetailsShowSex);
    }
}

// Maps the pairing's columns to those of the father or mother. What is not about a single parent
// goes on to the list report.
CString CPopDisplayVectorGizmo_PairingsReport::GetCellText(int row, int id, bool bExport) const
{
    if (!m_pPairings)
        return CPopDisplayVectorGizmo_ListReport::GetCellText(row, id, bExport);
    static const int bareOf[] = {3, 4, 20, 22};
    // Both parents use the same small table: 56 and 65 are the names (column 3), 57 and 66 the
    // dates (column 4), then death date and offspring count.
    if (id >= 56 && id <= 59)
        return GetPopIndividualCellText(m_pop, GetFather(row), bareOf[id - 56], bExport);
    if (id >= 65 && id <= 68)
        return GetPopIndividualCellText(m_pop, GetMother(row), bareOf[id - 65], bExport);
    if (id >= 74 && id <= 102) {
        // Father and mother alternate here. Column 77 is 3 past 74, so odd and the mother's, and 5
        // + 3 / 2 = 6 is her second extra field.
        const int parent = (id - 74) % 2 == 0 ? GetFather(row) : GetMother(row);
        return GetPopIndividualCellText(m_pop, parent, 5 + (id - 74) / 2, bExport);
    }
    static const int parentColumn[] = {106, 107, 108, 109, 111};
    const bool father = id >= 60 && id <= 64, mother = id >= 69 && id <= 73;
    if (father || mother) {
        // Columns 62 and 71 both have index 2 and lead to column 108, looked up among the sires'
        // values for the one and the dams' for the other.
        const int parentId = parentColumn[father ? id - 60 : id - 69];
        const int column = father ? m_pPairings->FindSireColumn(parentId) : m_pPairings->FindDamColumn(parentId);
        // If the report holds no such value for its parents, the request falls through to the list
        // report.
        if (column >= 0) {
            const CPopColumnDesc* shown = FindShownColumn(id);
            const CPopColumnDesc desc = shown ? *shown : CPopColumnDesc(id, PCF_DEFAULT);
            const float value = father ? m_pPairings->GetSireValue(m_pPairings->GetSireSlot(row), column)
                                       : m_pPairings->GetDamValue(m_pPairings->GetDamSlot(row), column);
            return FormatPopRealCell(desc, value, bExport);
        }
    }
    return CPopDisplayVectorGizmo_ListReport::GetCellText(row, id, bExport);
}
