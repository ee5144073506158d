/*
 * Turns the ids of result columns, column groups and sort keys into titles, short codes and the
 * lists of columns they use. Fixed ids are looked up in constant tables, by position or by a
 * search, while the ranges for a population's extra fields are worked out by arithmetic from the
 * field's number. Titles from the tables join a prefix and a metric name, whose form depends on
 * the symbol and year settings, and then pass through Finish. The two Parse methods reverse the
 * code methods by trying the ids in turn, so the codes must stay distinct.
 */
#include "population/PopResultColumns.h"

#include "platform/base/Settings.h"

#include "foundation/Terms.h"

#include "population/Pop.h"
#include "population/PopMetrics.h"

#include <cstring>

namespace {

// A column: key name, literal prefix, metric (0: the prefix alone), default flags.
struct CColumnEntry {
    const char* key;
    // May hold ~terms~, which Finish expands. Before a metric the prefix ends in a space, because
    // the metric's name is appended directly: "~Father~ " and then metric 29.
    const char* prefix;
    int metric;
    int flags;
};

// Ids 1 to 119; extra-field ids (5 to 19, 74 to 102) are built apart and have null keys here.
const CColumnEntry COLUMNS[POP_MAX_COLUMN_ID + 1] = {
    {"", "none", 0, 0},
    {"StatusBit0", "?", 0, 0},
    {"Result_Ranking", "", 42, 8},
    {"PID_Name", "Name", 0, 0},
    {"PID_DOB", "", 29, 0},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},  // 5 to 19
    {"PID_AnimalDOD", "", 30, 0},
    {"PID_AnimalSex", "~Sex~", 0, 0},
    {"PID_AnimalOffspringCount", "", 31, 8},
    {"PID_SireName", "~Father~", 0, 0},
    {"PID_DamName", "~Mother~", 0, 0},
    {"PID_SireDOB", "~Father~ ", 29, 0},
    {"PID_DamDOB", "~Mother~ ", 29, 0},
    {"KeyMetrics_F", "", 25, 4},
    {"KeyMetrics_AF", "", 27, 4},
    {"KeyMetrics_GU", "", 17, 4},
    {"KeyMetrics_FullSibs", "", 36, 8},
    {"KeyMetrics_LitterSibs", "", 37, 8},
    {"KeyMetrics_HalfSibs", "", 38, 8},
    {"KeyMetrics_SireSibs", "", 39, 8},
    {"KeyMetrics_DamSibs", "", 40, 8},
    {"KeyMetrics_AllSibs", "", 41, 8},
    {"KeyMetrics_FullGens", "", 32, 8},
    {"KeyMetrics_MaxGens", "", 33, 8},
    {"KeyMetrics_ECG", "", 34, 1},
    {"KeyMetrics_PC", "", 35, 4},
    {"KeyMetrics_PCI", "", 26, 4},
    {"FounderMetrics_ExactC", "", 19, 4},
    {"FounderMetrics_AR", "", 22, 4},
    {"FounderMetrics_FGU", "", 18, 4},
    {"GeneDiversityMetrics_MK", "", 23, 4},
    {"GeneDiversityMetrics_F", "", 25, 4},
    {"GeneDiversityMetrics_AF", "", 27, 4},
    {"GeneDiversityMetrics_GU", "", 17, 4},
    {"GeneDiversityMetrics_FullGens", "", 32, 8},
    {"GeneDiversityMetrics_MaxGens", "", 33, 8},
    {"GeneDiversityMetrics_ECG", "", 34, 1},
    {"GeneDiversityMetrics_PC", "", 35, 4},
    {"GeneDiversityMetrics_PCI", "", 26, 4},
    {"GeneDiversityMetrics_Vx", "", 24, 1},
    {"EffectiveAncestors_MarginalC", "", 20, 4},
    {"Pairing_RankingValue", "", 43, 35},
    {"Pairing_SireName", "~Father~", 0, 0},
    {"Pairing_SireDOB", "~Father~ ", 29, 0},
    {"Pairing_SireDOD", "~Father~ ", 30, 0},
    {"Pairing_SireOffspringCount", "~Father~ ", 31, 8},
    {"Pairing_SireF", "~Father~ ", 25, 4},
    {"Pairing_SirePCI", "~Father~ ", 26, 4},
    {"Pairing_SireMK", "~Father~ ", 23, 4},
    {"Pairing_SireGU", "~Father~ ", 17, 4},
    {"Pairing_SireVx", "~Father~ ", 24, 1},
    {"Pairing_DamName", "~Mother~", 0, 0},
    {"Pairing_DamDOB", "~Mother~ ", 29, 0},
    {"Pairing_DamDOD", "~Mother~ ", 30, 0},
    {"Pairing_DamOffspringCount", "~Mother~ ", 31, 8},
    {"Pairing_DamF", "~Mother~ ", 25, 4},
    {"Pairing_DamPCI", "~Mother~ ", 26, 4},
    {"Pairing_DamMK", "~Mother~ ", 23, 4},
    {"Pairing_DamGU", "~Mother~ ", 17, 4},
    {"Pairing_DamVx", "~Mother~ ", 24, 1},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},  // 74 to 88
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},  // 89 to 102
    {"Pairing_DI", "", 11, 4},
    {"Pairing_UI", "", 12, 4},
    {"Pairing_MK", "", 10, 4},
    {"Pairing_ParentF", "", 25, 4},
    {"Pairing_ParentPCI", "", 26, 4},
    {"Pairing_ParentMK", "", 23, 4},
    {"Pairing_ParentGU", "", 17, 4},
    {"Pairing_DeltaGD", "", 1, 3},
    {"Pairing_ParentVx", "", 24, 1},
    {"Pairing_F", "", 7, 4},
    {"Pairing_AF", "", 9, 4},
    {"Pairing_PCI", "", 8, 4},
    {"Pairing_DeltaParentalMK", "", 2, 4},
    {"Pairing_MeanParentalMK", "", 3, 4},
    {"Pairing_MinParentalMK", "", 4, 4},
    {"Pairing_MeanParentalGU", "", 5, 4},
    {"Pairing_MaxParentalGU", "", 6, 4},
};

// Ids 5 to 19 are the extra fields of the individual itself; 74 to 102 are those of its parents,
// even for the father and odd for the mother.
bool IsExtraColumn(int id)
{
    return (id >= 5 && id <= 19) || (id >= 74 && id <= 102);
}

// A group that is not an extra-field group: code, prefix, metric, plural, up to six columns.
struct CGroupEntry {
    const char* code;
    const char* prefix;
    int metric;
    bool plural;
    // Copied to each of the group's columns by GetGroupColumns.
    int rank;
    // In the order they are given out. 0 marks an unused place, so a shorter group needs no count.
    int columns[6];
};

// The position is the group's id, and the code is independent of it: "C0" stands at 33, between
// "B6" and "B7". Inserting or removing a line would shift all later groups, which is why the
// extra-field ids keep empty entries. The order of columns matters too: group 4 gives 23, 25, 24,
// 26, so that each parent's name is followed by that parent's metric 29.
const CGroupEntry GROUPS[POP_MAX_COLUMN_GROUP_ID + 1] = {
    {"none", "", 0, false, 0, {}},
    {"A0", "", 42, false, 0, {2}},
    {"A1", "Name", 0, false, 0, {3}},
    {"A2", "~Father~ and ~Mother~", 0, false, 1, {23, 24}},
    {"A3", "~Father~ and ~Mother~ ", 29, false, 1, {23, 25, 24, 26}},
    {"A4", "", 29, false, 1, {4}},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},  // 6 to 20
    {"A5", "", 30, false, 2, {20}},
    {"A6", "~Sex~", 0, false, 0, {21}},
    {"A7", "", 31, false, 1, {22}},
    {"A8", "", 25, false, 1, {27}},
    {"A9", "", 27, false, 1, {28}},
    {"B0", "", 17, false, 1, {29}},
    {"B1", "Sib Counts", 0, false, 1, {30, 31, 32, 33, 34, 35}},
    {"B2", "Completeness Metrics", 0, false, 1, {36, 37, 38, 39, 40}},
    {"B3", "", 19, false, 1, {41}},
    {"B4", "", 22, false, 1, {42}},
    {"B5", "", 18, false, 1, {43}},
    {"B6", "", 23, false, 1, {44}},
    {"C0", "", 24, false, 1, {53}},
    {"B7", "", 25, false, 1, {45}},
    {"B8", "", 27, false, 1, {46}},
    {"B9", "", 17, false, 1, {47}},
    {"C1", "Completeness Metrics", 0, false, 1, {48, 49, 50, 51, 52}},
    {"C2", "", 20, false, 1, {54}},
    {"C4", "~Father~ and ~Mother~", 0, false, 0, {56, 65}},
    {"C5", "~Father~ and ~Mother~ ", 29, false, 1, {57, 66}},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},  // 41 to 55
    {"C6", "~Father~ and ~Mother~ ", 30, false, 2, {58, 67}},
    {"C7", "~Father~ and ~Mother~ ", 31, false, 1, {59, 68}},
    {"C8", "", 11, false, 0, {103}},
    {"C9", "", 12, false, 0, {104}},
    {"D0", "", 7, false, 0, {112}},
    {"E0", "", 8, false, 0, {114}},
    {"E1", "", 9, false, 1, {113}},
    {"D1", "", 10, false, 1, {105}},
    {"D2", "", 1, false, 1, {110}},
    {"E2", "~Father~ and ~Mother~ ", 25, true, 2, {60, 69}},
    {"E3", "~Father~ and ~Mother~ ", 26, true, 2, {61, 70}},
    {"D3", "~Father~ and ~Mother~ ", 23, true, 2, {62, 71}},
    {"D4", "~Father~ and ~Mother~ ", 17, true, 2, {63, 72}},
    {"E4", "~Father~ and ~Mother~ ", 24, true, 2, {64, 73}},
    {"D5", "", 3, false, 1, {116}},
    {"D6", "", 2, false, 1, {115}},
    {"D7", "", 4, false, 1, {117}},
    {"D8", "", 5, false, 1, {118}},
    {"D9", "", 6, false, 1, {119}},
};

// Ids 6 to 20 are the groups of the individual's own extra fields, 41 to 55 those of the same
// fields for father and mother.
bool IsExtraGroup(int id)
{
    return (id >= 6 && id <= 20) || (id >= 41 && id <= 55);
}

// Sort keys 26 to 53: code and metric; the column is id + 1, then the name.
struct CReportKey {
    const char* code;
    int metric;
};
// Indexed by id - 26, and the column is not stored, so an entry must keep its place for both rules
// to hold. Key 43 is entry 17 with metric 23 and uses column 44, which has the same metric. A
// metric can occur twice for different columns: 25 is "B0" for column 27 and "C8" for column 45.
const CReportKey REPORT_KEYS[] = {
    {"B0", 25}, {"B1", 27}, {"B2", 17}, {"B8", 36}, {"B9", 37}, {"C0", 38}, {"C1", 39},
    {"C2", 40}, {"C3", 41}, {"B3", 32}, {"B4", 33}, {"B5", 34}, {"B6", 35}, {"B7", 26},  // 26 to 39
    {"C4", 19}, {"C5", 22}, {"C6", 18},                                                  // 40 to 42
    {"C7", 23}, {"C8", 25}, {"C9", 27}, {"D0", 17}, {"D1", 32}, {"D2", 33}, {"D3", 34},
    {"D4", 35}, {"D5", 26}, {"D6", 24},  // 43 to 52
    {"D7", 20},                          // 53
};

// Bare sort keys 2 to 25 (other than the extra fields 4 to 18).
struct CBareKey {
    // Stored because the ids jump from 3 to 19; the table is searched, not indexed.
    int id;
    const char* code;
    const char* prefix;
    int metric;
    // In sort order, ending with the individual's name (3). 0 marks an unused place.
    int columns[3];
};
const CBareKey BARE_KEYS[] = {
    {2, "A1", "name", 0, {3}},
    {3, "A2", "", 29, {4, 3}},
    {19, "A3", "", 30, {20, 3}},
    {20, "A4", "~sex~", 0, {21, 3}},
    {21, "A5", "", 31, {22, 3}},
    {22, "A6", "~father~", 0, {23, 3}},
    {23, "A7", "~mother~", 0, {24, 3}},
    {24, "A8", "~father~ ", 29, {25, 23, 3}},
    {25, "A9", "~mother~ ", 29, {26, 24, 3}},
};

// Keys 145 to 204 in threes: the metric phrase's metrics and columns.
struct CTriple {
    int metrics[2];
    // A second metric and column of 0 mean that the key has just one.
    int columns[2];
};
// Each entry serves three ids that differ in what settles a tie: father then mother, mother then
// father, or the rank. Key 158 is entry (158 - 145) / 3 = 4 with remainder 1: metrics 11 and 7, so
// columns 103 and 112, followed by the mother's and the father's name. The same two metrics in the
// other order are an entry of their own.
const CTriple TRIPLES[] = {
    {{7}, {112}},          {{8}, {114}},          {{9}, {113}},          {{11}, {103}}, {{11, 7}, {103, 112}},
    {{7, 11}, {112, 103}}, {{11, 8}, {103, 114}}, {{8, 11}, {114, 103}}, {{12}, {104}}, {{12, 7}, {104, 112}},
    {{7, 12}, {112, 104}}, {{12, 8}, {104, 114}}, {{8, 12}, {114, 104}}, {{10}, {105}}, {{1}, {110}},
    {{3}, {116}},          {{2}, {115}},          {{4}, {117}},          {{5}, {118}},  {{6}, {119}},
};

// Keys 208 to 230 on a parent's column: code, parent metric, parent column, father's key.
struct CParentKey {
    int id;
    const char* code;
    int metric;
    int column;
    // Whose figure is sorted on. Without byRank, ties go to the other parent's name.
    bool father;
    bool byRank;
};
// Ids 216 to 218 are missing because the title, code and column methods handle them in branches of
// their own. The codes do not follow the ids throughout (227 is "L9"), so they are stored.
const CParentKey PARENT_KEYS[] = {
    {208, "L1", 25, 60, true, false},  {209, "L2", 25, 60, true, true},   {210, "L3", 26, 61, true, false},
    {211, "L4", 26, 61, true, true},   {212, "L5", 23, 62, true, false},  {213, "L6", 23, 62, true, true},
    {214, "L7", 17, 63, true, false},  {215, "L8", 17, 63, true, true},   {219, "M1", 25, 69, false, false},
    {220, "M2", 25, 69, false, true},  {221, "M3", 26, 70, false, false}, {222, "M4", 26, 70, false, true},
    {223, "M5", 23, 71, false, false}, {224, "M6", 23, 71, false, true},  {225, "M7", 17, 72, false, false},
    {226, "M8", 17, 72, false, true},  {227, "L9", 24, 64, true, false},  {228, "M0", 24, 64, true, true},
    {229, "M9", 24, 73, false, false}, {230, "N0", 24, 73, false, true},
};

const CParentKey* FindParentKey(int id)
{
    for (const auto& k : PARENT_KEYS)
        if (k.id == id)
            return &k;
    return nullptr;
}

const CBareKey* FindBareKey(int id)
{
    for (const auto& k : BARE_KEYS)
        if (k.id == id)
            return &k;
    return nullptr;
}

// Ids of COLUMNS that the sort keys refer to, so they must change with that table. 56 and 65 are
// the parents' names in a pairing; the bare keys use 23 and 24 for the parents of an individual.
constexpr int COL_RANK = 2, COL_NAME = 3, COL_SIRE = 56, COL_DAM = 65;

}  // namespace

// The title methods index both label arrays directly by field number, so these need an entry for
// each of the 15 extra-field ids. The keys may be fewer, as ExtraKey tests the range.
CPopResultCatalogue::CPopResultCatalogue(const CStringArray& keys, const CStringArray& labels,
                                         const CStringArray& lower, bool bSymbols, bool bYearMode)
    : m_keys(keys), m_labels(labels), m_lower(lower), m_bSymbols(bSymbols), m_bYearMode(bYearMode)
{}

// Both settings are read here, with 0 (off) when they are absent, so the titles follow the values
// found at this moment.
CPopResultCatalogue::CPopResultCatalogue(const CPop& pop)
    : CPopResultCatalogue(pop.GetAugKeys(), pop.GetAugLabels(), pop.GetAugLabelsLower(),
                          CProfile::Get().GetProfileInt("Preferences", "PopUseSymbols", 0) != 0,
                          CProfile::Get().GetProfileInt("Preferences", "PopYearMode", 0) != 0)
{}

// Sort keys take the lower-case form, and only groups can take the plural. Without symbols,
// columns and groups ask for the same name; with them, groups add PMN_WITH_CODE to the code that
// columns use.
CString CPopResultCatalogue::Metric(int metric, EStyle style, bool plural) const
{
    unsigned bits = plural ? unsigned{PMN_PLURAL} : 0u;
    switch (style) {
    case styleColumn:
        bits |= m_bSymbols ? unsigned{PMN_CODE} : 0u;
        break;
    case styleGroup:
        bits |= m_bSymbols ? (PMN_CODE | PMN_WITH_CODE) : 0;
        break;
    case styleSort:
        bits |= PMN_LOWER | (m_bSymbols ? unsigned{PMN_CODE} : 0u);
        break;
    }
    return GetPopMetricName(metric, bits, m_bYearMode);
}

// Callers test for the empty string and return it as it is, so a missing field does not end up
// with a bare "X" or "Y" as its code.
CString CPopResultCatalogue::ExtraKey(int i) const
{
    // Past the population's fields there is no key, and so no code.
    return i >= 0 && i < m_keys.GetSize() ? m_keys[i] : CString();
}

// Terms are expanded before the test for an empty title, so one that expands to nothing also gets
// the fallback. The fallback shows the id, such as "?COL(-1)".
CString CPopResultCatalogue::Finish(CString title, LPCTSTR fallbackFormat, int id) const
{
    if (title.Find('~') >= 0)
        title = ExpandTerms(title);
    if (title.IsEmpty())
        title.Format(fallbackFormat, id);
    return title;
}

CString CPopResultCatalogue::GetColumnTitle(int id) const
{
    // Id 0 is let through and gives "none", whereas GetColumnKeyName and GetDefaultColumnFlags
    // start at 1.
    if (id < 0 || id > POP_MAX_COLUMN_ID)
        return Finish("", "?COL(%d)", id);
    // The label is returned as it stands, without Finish: a '~' in it is not expanded and an empty
    // label stays empty.
    if (id >= 5 && id <= 19)
        return m_labels[id - 5];
    // Two ids share a field: 76 and 77 both give (id - 74) / 2 = 1, the second field, and the even
    // one is the father's.
    if (id >= 74 && id <= 102)
        return Finish(ExpandTerms(id % 2 == 0 ? "~Father~" : "~Mother~") + " " + m_labels[(id - 74) / 2], "?COL(%d)",
                      id);
    const CColumnEntry& c = COLUMNS[id];
    CString title = c.prefix;
    if (c.metric)
        title += Metric(c.metric, styleColumn);
    return Finish(title, "?COL(%d)", id);
}

CString CPopResultCatalogue::GetColumnKeyName(int id) const
{
    if (id < 1 || id > POP_MAX_COLUMN_ID)
        return CString();
    if (id >= 5 && id <= 19) {
        CString key = ExtraKey(id - 5);
        return key.IsEmpty() ? key : "X" + key;
    }
    // Column 77 with the field key "K" gives "Y1_K": the digit is 0 for the father and 1 for the
    // mother. The individual's own column for that field, 6, gives "XK".
    if (id >= 74 && id <= 102) {
        CString key = ExtraKey((id - 74) / 2);
        if (key.IsEmpty())
            return key;
        CString name;
        name.Format("Y%d_%s", (id - 74) % 2, static_cast<LPCTSTR>(key));
        return name;
    }
    return COLUMNS[id].key;
}

int CPopResultCatalogue::GetDefaultColumnFlags(int id)
{
    if (id < 1 || id > POP_MAX_COLUMN_ID || IsExtraColumn(id))
        return 0;
    return COLUMNS[id].flags;
}

CString CPopResultCatalogue::GetColumnGroupTitle(int id) const
{
    if (id < 1 || id > POP_MAX_COLUMN_GROUP_ID)
        return Finish("", "?COLGROUP(%d)", id);
    if (id >= 6 && id <= 20)
        return m_labels[id - 6];
    if (id >= 41 && id <= 55)
        return Finish(ExpandTerms("~Father~ and ~Mother~") + " " + m_labels[id - 41], "?COLGROUP(%d)", id);
    const CGroupEntry& g = GROUPS[id];
    CString title = g.prefix;
    // With metric 0 the prefix is the whole title, as "Sib Counts" for group 27.
    if (g.metric)
        title += Metric(g.metric, styleGroup, g.plural);
    return Finish(title, "?COLGROUP(%d)", id);
}

CString CPopResultCatalogue::GetColumnGroupCode(int id) const
{
    if (id < 0 || id > POP_MAX_COLUMN_GROUP_ID)
        return CString();
    if (IsExtraGroup(id)) {
        // Groups 6 and 41 use the same field key and differ by "X" and "Y". The fixed codes begin
        // with A to E, apart from "none", so the prefixes keep the population's own keys from
        // clashing with them.
        CString key = ExtraKey(id >= 41 ? id - 41 : id - 6);
        return key.IsEmpty() ? key : (id >= 41 ? "Y" : "X") + key;
    }
    return GROUPS[id].code;
}

// Appends to the list without clearing it, so several groups can be gathered in one. An id out of
// range adds nothing.
void CPopResultCatalogue::GetGroupColumns(int id, std::vector<CPopRankedColumn>& out)
{
    if (id < 1 || id > POP_MAX_COLUMN_GROUP_ID)
        return;
    if (id >= 6 && id <= 20) {
        // Group 6 is column 5, so the two ranges are one apart.
        out.push_back({id - 1, 0});
        return;
    }
    if (id >= 41 && id <= 55) {
        // Group 43 is field 2 and gives columns 78 and 79, the father's and the mother's.
        out.push_back({74 + 2 * (id - 41), 1});
        out.push_back({75 + 2 * (id - 41), 1});
        return;
    }
    const CGroupEntry& g = GROUPS[id];
    for (int c : g.columns)
        if (c)
            out.push_back({c, g.rank});
}

void CPopResultCatalogue::GetBareGroupColumns(int id, std::vector<CPopRankedColumn>& out)
{
    // Group 1, the ranking value, and the groups from 24 up add nothing here. The groups let
    // through use columns 3 to 26.
    if (id >= 2 && id <= 23)
        GetGroupColumns(id, out);
}

// The ids are tested range by range, and one that no branch claims leaves the title empty, so that
// Finish gives "?SORTORDER(id)". From key 54 on, the title names its parts in the order in which
// GetSortKeyColumns lists the columns, so the two must be changed together.
CString CPopResultCatalogue::GetSortKeyTitle(int id) const
{
    const char* fallback = "?SORTORDER(%d)";
    if (id < 1 || id > POP_MAX_SORT_KEY_ID)
        return Finish("", fallback, id);
    const CString rank = Metric(42, styleSort);
    if (id == 1)
        return Finish(rank, fallback, id);
    // Sort key 4 is the first extra field, one below its column id of 5. The lower-case label is
    // returned without Finish.
    if (id >= 4 && id <= 18)
        return m_lower[id - 4];
    if (const CBareKey* k = FindBareKey(id)) {
        CString title = k->prefix;
        if (k->metric)
            title += Metric(k->metric, styleSort);
        return Finish(title, fallback, id);
    }
    if (id >= 26 && id <= 53)
        return Finish(Metric(REPORT_KEYS[id - 26].metric, styleSort), fallback, id);
    const CString father = ExpandTerms("~father~"), mother = ExpandTerms("~mother~");
    CString title;
    if (id >= 54 && id <= 57) {
        // The last two end in a comma because the rank is appended for 56 and 57; the first two
        // are complete.
        const char* titles[] = {"~father~, ~mother~", "~mother~, ~father~", "~father~, ", "~mother~, "};
        title = titles[id - 54];
        if (id >= 56)
            title += rank;
    } else if (id >= 58 && id <= 142) {
        // Each extra field takes a run of six ids. Key 66 gives i = 1 and v = 2: the second field,
        // the father's value, then the mother's, then the rank. GetSortKeyCode and
        // GetSortKeyColumns split the id the same way, so the meaning of the cases must agree.
        const int i = (id - 58) / 6, v = (id - 58) % 6;
        const CString L = m_lower[i];
        const CString fl = father + " " + L, ml = mother + " " + L;
        switch (v) {
        case 0:
            title = fl + ", " + rank;
            break;
        case 1:
            title = ml + ", " + rank;
            break;
        case 2:
            title = fl + ", " + ml + ", " + rank;
            break;
        case 3:
            title = ml + ", " + fl + ", " + rank;
            break;
        case 4:
            title = fl + ", " + mother + ", " + rank;
            break;
        default:
            title = ml + ", " + father + ", " + rank;
            break;
        }
    } else if (id == 143 || id == 144) {
        title = (id == 143 ? "~father~ " : "~mother~ ") + Metric(31, styleSort) + ", " + rank;
    } else if (id >= 145 && id <= 204) {
        const CTriple& t = TRIPLES[(id - 145) / 3];
        title = Metric(t.metrics[0], styleSort);
        if (t.metrics[1])
            title += ", " + Metric(t.metrics[1], styleSort);
        switch ((id - 145) % 3) {
        case 0:
            title += ", ~father~, ~mother~";
            break;
        case 1:
            title += ", ~mother~, ~father~";
            break;
        default:
            title += ", " + rank;
            break;
        }
    } else if (id >= 205 && id <= 207) {
        // Keys 205 to 207 start with the father's metric 29; 206 adds the mother's, 207 the
        // mother's name, and all three end with the rank. Keys 216 to 218 do the same with the
        // parents exchanged.
        const CString dob = Metric(29, styleSort);
        title = "~father~ " + dob + ", ";
        if (id == 206)
            title += "~mother~ " + dob + ", ";
        else if (id == 207)
            title += "~mother~, ";
        title += rank;
    } else if (id >= 216 && id <= 218) {
        const CString dob = Metric(29, styleSort);
        title = "~mother~ " + dob + ", ";
        if (id == 217)
            title += "~father~ " + dob + ", ";
        else if (id == 218)
            title += "~father~, ";
        title += rank;
    } else if (const CParentKey* p = FindParentKey(id)) {
        // Key 208 names the father's metric 25 and then the mother; 209 has the same metric and
        // then the rank.
        title = CString(p->father ? "~father~ " : "~mother~ ") + Metric(p->metric, styleSort) + ", ";
        title += p->byRank ? rank : CString(p->father ? "~mother~" : "~father~");
    }
    return Finish(title, fallback, id);
}

// Unlike the titles, the codes do not depend on the symbol or year setting: they come from the
// tables, the literals here and the population's keys. An id without a code gives an empty string.
CString CPopResultCatalogue::GetSortKeyCode(int id) const
{
    if (id == 1)
        return "A0";
    if (id >= 4 && id <= 18) {
        CString key = ExtraKey(id - 4);
        return key.IsEmpty() ? key : "X" + key;
    }
    if (const CBareKey* k = FindBareKey(id))
        return k->code;
    if (id >= 26 && id <= 53)
        return REPORT_KEYS[id - 26].code;
    if (id >= 54 && id <= 57) {
        const char* codes[] = {"D9", "E0", "E1", "E2"};
        return codes[id - 54];
    }
    if (id >= 58 && id <= 142) {
        // Key 66 with the field key "K" gives "Y2_K", the digit being the variant from 0 to 5.
        CString key = ExtraKey((id - 58) / 6);
        if (key.IsEmpty())
            return key;
        CString code;
        code.Format("Y%d_%s", (id - 58) % 6, static_cast<LPCTSTR>(key));
        return code;
    }
    if (id == 143)
        return "E9";
    if (id == 144)
        return "F0";
    if (id >= 145 && id <= 204) {
        // The position, counted from 1, is split into tens, added to 'F', and units: key 158 is
        // position 14 and gives "G4", key 204 is position 60 and gives "L0". Counting from 1
        // leaves "F0" to key 144, and "L1" begins PARENT_KEYS.
        const int pos = id - 145 + 1;
        char code[3] = {static_cast<char>('F' + pos / 10), static_cast<char>('0' + pos % 10), 0};
        return code;
    }
    // The father's and the mother's keys alternate in code though not in id: "E3", "E5" and "E7"
    // are the father's, "E4", "E6" and "E8" the mother's.
    switch (id) {
    case 205:
        return "E3";
    case 206:
        return "E5";
    case 207:
        return "E7";
    case 216:
        return "E4";
    case 217:
        return "E6";
    case 218:
        return "E8";
    default:
        break;
    }
    if (const CParentKey* p = FindParentKey(id))
        return p->code;
    return CString();
}

// The first column listed decides the order and the later ones settle ties. The ids are appended
// to what the list already holds, and an unknown key adds nothing.
void CPopResultCatalogue::GetSortKeyColumns(int id, std::vector<int>& out)
{
    auto add = [&out](std::initializer_list<int> ids) { out.insert(out.end(), ids); };
    if (id == 1)
        add({COL_RANK});
    else if (id >= 2 && id <= 25)
        GetBareSortKeyColumns(id, out);
    else if (id >= 26 && id <= 53)
        add({id + 1, COL_NAME});
    else if (id == 54)
        add({COL_SIRE, COL_DAM});
    else if (id == 55)
        add({COL_DAM, COL_SIRE});
    else if (id == 56)
        add({COL_SIRE, COL_RANK});
    else if (id == 57)
        add({COL_DAM, COL_RANK});
    else if (id >= 58 && id <= 142) {
        // For key 66, F is 76 and D is 77, so the list is 76, 77 and the rank, column 2.
        const int i = (id - 58) / 6, F = 74 + 2 * i, D = 75 + 2 * i;
        switch ((id - 58) % 6) {
        case 0:
            add({F, COL_RANK});
            break;
        case 1:
            add({D, COL_RANK});
            break;
        case 2:
            add({F, D, COL_RANK});
            break;
        case 3:
            add({D, F, COL_RANK});
            break;
        case 4:
            add({F, COL_DAM, COL_RANK});
            break;
        default:
            add({D, COL_SIRE, COL_RANK});
            break;
        }
    } else if (id == 143)
        add({59, COL_RANK});
    else if (id == 144)
        add({68, COL_RANK});
    else if (id >= 145 && id <= 204) {
        const CTriple& t = TRIPLES[(id - 145) / 3];
        out.push_back(t.columns[0]);
        if (t.columns[1])
            out.push_back(t.columns[1]);
        switch ((id - 145) % 3) {
        case 0:
            add({COL_SIRE, COL_DAM});
            break;
        case 1:
            add({COL_DAM, COL_SIRE});
            break;
        default:
            add({COL_RANK});
            break;
        }
    } else if (id == 205)
        add({57, COL_RANK});
    else if (id == 206)
        add({57, 66, COL_RANK});
    else if (id == 207)
        add({57, COL_DAM, COL_RANK});
    else if (id == 216)
        add({66, COL_RANK});
    else if (id == 217)
        add({66, 57, COL_RANK});
    else if (id == 218)
        add({66, COL_SIRE, COL_RANK});
    else if (const CParentKey* p = FindParentKey(id))
        add({p->column, p->byRank ? COL_RANK : (p->father ? COL_DAM : COL_SIRE)});
}

// Handles keys 2 to 25 and adds nothing for others. An extra field is followed by the name to
// settle ties, so key 4 gives columns 5 and 3.
void CPopResultCatalogue::GetBareSortKeyColumns(int id, std::vector<int>& out)
{
    if (id >= 4 && id <= 18) {
        out.push_back(id + 1);
        out.push_back(COL_NAME);
    } else if (const CBareKey* k = FindBareKey(id)) {
        for (int c : k->columns)
            if (c)
                out.push_back(c);
    }
}

// Gives the lowest id whose code matches, or 0 when none does. The search starts at 1, so "none",
// the code of group 0, also comes back as 0.
int CPopResultCatalogue::ParseColumnGroupCode(LPCTSTR code) const
{
    // An empty code is turned away first, because a group whose extra field has no key also has an
    // empty code and would match it.
    if (!code || !*code)
        return 0;
    for (int id = 1; id <= POP_MAX_COLUMN_GROUP_ID; ++id)
        if (GetColumnGroupCode(id) == code)
            return id;
    return 0;
}

int CPopResultCatalogue::ParseSortKeyCode(LPCTSTR code) const
{
    // Extra-field keys past the population's fields have an empty code too, so an empty text must
    // not reach the search.
    if (!code || !*code)
        return 0;
    // The codes of extra fields follow the field's key, not its place: "XK" finds key 4 where "K"
    // is the population's first field and key 7 where it is the fourth.
    for (int id = 1; id <= POP_MAX_SORT_KEY_ID; ++id)
        if (GetSortKeyCode(id) == code)
            return id;
    return 0;
}
