/*
 * Orders the rows of the population result lists. The free comparisons at the top work on
 * individual numbers and share one kind order, so that individuals and proxies are grouped alike
 * whatever the criterion. The sort states work on row numbers: they compare cells and go from a
 * row to its individuals when a step or a tie calls for names, dates or texts. CreateSortState
 * maps a key to such a state with its columns already looked up, or gives a null pointer for a key
 * outside the report. Throughout, a negative result puts a first and zero leaves the decision to
 * the next criterion.
 */
#include "population/PopSortStates.h"

#include "platform/base/Assert.h"

#include "foundation/CharTables.h"

#include "population/Pop.h"
#include "population/PopFounderResults.h"
#include "population/PopReportIndividuals.h"
#include "population/PopReportPairings.h"

namespace {

// The lower rank sorts first. The mating flag is tested before the trial flag, so an entry
// carrying both ranks 1.
int KindRank(const CPop::CIndi& indi)
{
    if (indi.m_nFlags & CPop::IndiMating)
        return 1;
    if (indi.m_nFlags & CPop::IndiTrialMating)
        return 2;
    return 0;
}

// The kind order that starts every comparison: true when it decided (result in order).
bool CompareKinds(const CPop& pop, int a, int b, const CPop::CIndi*& pa, const CPop::CIndi*& pb, int& order)
{
    pa = pop.GetIndi(a);
    pb = pop.GetIndi(b);
    // Settled before any flag is read, since either pointer may be null here. If only a is missing
    // the order is 1 and it goes behind b; two missing ones tie. After a return of false both
    // pointers are non-null and of equal rank, which the callers rely on.
    if (!pa || !pb) {
        order = (!pa && !pb) ? 0 : !pa ? 1 : -1;
        return true;
    }
    const int ka = KindRank(*pa), kb = KindRank(*pb);
    if (ka != kb) {
        order = ka < kb ? -1 : 1;
        return true;
    }
    return false;
}

// Takes a long long so that callers can widen before they subtract: the difference between
// 2000000000 and -2000000000 does not fit a 32-bit int and would come out with the wrong sign.
int Sign(long long v)
{
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

// Earlier first, no date (0) last.
int CompareDates(int x, int y)
{
    // Zero needs its own case because a plain subtraction would put it ahead of every positive
    // date. With x = 0 and y set the result is 1, so x goes last; two zeros tie.
    if (x == 0 || y == 0)
        return x == y ? 0 : x == 0 ? 1 : -1;
    return Sign(static_cast<long long>(x) - y);
}

// The kind order, then compare(a, b) for two animals; two proxies of one kind are equal.
template <class Compare> int CompareAnimals(const CPop& pop, int a, int b, Compare compare)
{
    const CPop::CIndi *pa, *pb;
    int order;
    if (CompareKinds(pop, a, b, pa, pb, order))
        return order;
    // Asking pa alone is enough: CompareKinds has already separated entries of different rank, so
    // both are present and of one kind here.
    return pa->IsAnimal() ? compare(*pa, *pb) : 0;
}

}  // namespace

// Within a kind the names decide, for proxies as well as for animals, ignoring case and with empty
// names last. Two entries of one kind with the same name tie.
int ComparePopIndividuals(const CPop& pop, int a, int b)
{
    const CPop::CIndi *pa, *pb;
    int order;
    if (CompareKinds(pop, a, b, pa, pb, order))
        return order;
    return CompareText(pop.GetName(a), pop.GetName(b), CT_NOCASE | CT_EMPTYLAST);
}

int ComparePopOffspringCounts(const CPop& pop, int a, int b)
{
    return CompareAnimals(pop, a, b, [](const CPop::CIndi& x, const CPop::CIndi& y) {
        // The operands are swapped to put the larger count first: with 5 for x and 2 for y, 2 - 5
        // is negative and x leads.
        return Sign(static_cast<long long>(y.m_nOffspring) - x.m_nOffspring);
    });
}

int ComparePopExtraFieldTexts(const CPop& pop, int a, int b, int i)
{
    // Checked once, against both the population's count and MAX_AUG, because the lambda uses i as
    // an index. With an invalid field the kind order still applies and only the animals tie.
    const bool bField = i >= 0 && i < pop.GetAugCount() && i < CPop::MAX_AUG;
    return CompareAnimals(pop, a, b, [&](const CPop::CIndi& x, const CPop::CIndi& y) {
        if (!bField)
            return 0;
        // A null pointer stands for an empty text, so animals without an entry in this field go to
        // the end together.
        return CompareText(x.m_pAug[i] ? x.m_pAug[i] : "", y.m_pAug[i] ? y.m_pAug[i] : "", CT_NOCASE | CT_EMPTYLAST);
    });
}

int ComparePopBirthKeys(const CPop& pop, int a, int b)
{
    const CPop::CIndi *pa, *pb;
    int order;
    if (CompareKinds(pop, a, b, pa, pb, order))
        return order;
    // Both have the same rank here, so testing pa covers pb too. Mating proxies go on to the date
    // comparison just as animals do, which is why this function does not use CompareAnimals, where
    // they would tie.
    if (KindRank(*pa) == 2)
        return 0;
    return CompareDates(pa->m_nDate, pb->m_nDate);
}

int ComparePopDeathKeys(const CPop& pop, int a, int b)
{
    return CompareAnimals(pop, a, b, [](const CPop::CIndi& x, const CPop::CIndi& y) {
        return CompareDates(x.m_nDateOfDeath, y.m_nDateOfDeath);
    });
}

int ComparePopSexes(const CPop& pop, int a, int b)
{
    return CompareAnimals(pop, a, b, [](const CPop::CIndi& x, const CPop::CIndi& y) {
        const bool mx = x.m_nFlags & CPop::IndiMale, my = y.m_nFlags & CPop::IndiMale;
        // Only IndiMale is looked at: an animal without the flag sorts behind those with it, and
        // two with equal flags tie.
        return mx == my ? 0 : mx ? -1 : 1;
    });
}

// ---- The sort state base ------------------------------------------------------------------

CPopReport_List::CSortState::CColumnRef CPopReport_List::CSortState::ResolveColumn(int nId) const
{
    // When the lookup gives a negative index the kind keeps its default, and CompareColumn then
    // treats the column as a tie instead of reading a cell.
    CColumnRef ref;
    ref.m_nIndex = m_pReport->FindValueColumn(nId);
    if (ref.m_nIndex >= 0)
        ref.m_nKind = m_pReport->GetColumns()[static_cast<size_t>(ref.m_nIndex)].m_nKind;
    return ref;
}

// Compares smaller first in the type the column holds; the direction is left to the callers. An
// unresolved column or one of another kind gives 0, so the next criterion decides.
int CPopReport_List::CSortState::CompareColumn(int a, int b, const CColumnRef& column) const
{
    if (column.m_nIndex < 0)
        return 0;
    if (column.m_nKind == kindFloat) {
        const float x = m_pReport->GetRowValue(a, column.m_nIndex), y = m_pReport->GetRowValue(b, column.m_nIndex);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (column.m_nKind == kindInt) {
        const int x = m_pReport->GetRowInteger(a, column.m_nIndex), y = m_pReport->GetRowInteger(b, column.m_nIndex);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    return 0;
}

void CPopReport_List::CSortState::SetLeadingColumn(const CColumnRef& column, bool bLargerFirst)
{
    // Only a column whose values CompareColumn orders: others compare equal throughout.
    m_leading = column.m_nKind == kindFloat || column.m_nKind == kindInt ? column : CColumnRef();
    m_bLeadingLargerFirst = bLargerFirst;
}

// Turns the leading cell into a number that sorts in ascending order whichever way the key runs.
// With larger first, 0.5 and 0.25 become -0.5 and -0.25, so the 0.5 row still comes first. Call it
// only while HasLeadingValue holds.
double CPopReport_List::CSortState::GetLeadingValue(int row) const
{
    PV_ASSERT(HasLeadingValue());
    const double value = m_leading.m_nKind == kindFloat ? double(m_pReport->GetRowValue(row, m_leading.m_nIndex))
                                                        : double(m_pReport->GetRowInteger(row, m_leading.m_nIndex));
    return m_bLeadingLargerFirst ? -value : value;
}

// ---- The individuals reports ----------------------------------------------------------------

namespace {

// One column (the key's id + 1), then the names.
class CIndividualsSortState : public CPopReport_List::CSortState {
public:
    // The column's id is the key plus 1, so key 26 sorts by column 27. SetLeadingColumn gets the
    // same direction that Compare applies, so that the leading values and the comparisons agree on
    // the order.
    CIndividualsSortState(const CPopReport_Individuals& report, int nSortKey, bool bLargerFirst)
        : CSortState(report, nSortKey), m_report(report), m_column(ResolveColumn(nSortKey + 1)),
          m_bLargerFirst(bLargerFirst)
    {
        SetLeadingColumn(m_column, bLargerFirst);
    }
    int Compare(const CPop& pop, int a, int b) const override
    {
        // Only the column's order is reversed; the names that break a tie run forwards in both
        // directions. An unresolved column gives 0 and leaves the whole order to the names.
        int order = CompareColumn(a, b, m_column);
        if (m_bLargerFirst)
            order = -order;
        if (order)
            return order;
        return ComparePopIndividuals(pop, m_report.GetRowIndividual(a), m_report.GetRowIndividual(b));
    }

private:
    // Held by reference, so the report must outlive the sort state.
    const CPopReport_Individuals& m_report;
    CColumnRef m_column;
    bool m_bLargerFirst;
};

// The keys and groups an individuals report answers for, and which keys sort smaller first.
struct CIndividualsRange {
    // Both ends of each range are included.
    int firstKey, lastKey, firstGroup, lastGroup;
    int firstSmaller, lastSmaller;  // keys sorted smaller first
};
constexpr CIndividualsRange KEY_METRICS{26, 39, 24, 28, 26, 27};
// The pair 0, -1 is an empty range: no key can lie in it, so keys 40 to 42 all sort larger first.
constexpr CIndividualsRange FOUNDER_METRICS{40, 42, 29, 31, 0, -1};
// Keys 43 to 45 sort smaller first, 46 to 52 larger first.
constexpr CIndividualsRange GENE_DIVERSITY{43, 52, 32, 37, 43, 45};
constexpr CIndividualsRange EFFECTIVE_ANCESTORS{53, 53, 38, 38, 0, -1};

// For a key outside the range the result is 0 and out is left untouched; otherwise the catalogue
// is asked and the result is 1.
int SortKeyColumns(const CIndividualsRange& r, int key, std::vector<int>& out)
{
    if (key < r.firstKey || key > r.lastKey)
        return 0;
    CPopResultCatalogue::GetSortKeyColumns(key, out);
    return 1;
}

int GroupColumns(const CIndividualsRange& r, int group, std::vector<CPopRankedColumn>& out)
{
    if (group < r.firstGroup || group > r.lastGroup)
        return 0;
    CPopResultCatalogue::GetGroupColumns(group, out);
    return 1;
}

// For KEY_METRICS, key 27 lies within 26 to 27 and sorts smaller first, while key 28 sorts larger
// first. A key outside the report's range gives a null pointer, which callers must expect.
std::unique_ptr<CPopReport_List::CSortState> SortState(const CIndividualsRange& r, const CPopReport_Individuals& report,
                                                       int key)
{
    if (key < r.firstKey || key > r.lastKey)
        return nullptr;
    const bool smaller = key >= r.firstSmaller && key <= r.lastSmaller;
    return std::make_unique<CIndividualsSortState>(report, key, !smaller);
}

}  // namespace

// Defines the three member functions of one report class, which differ only in the range they pass
// on. The state made by the last one keeps a reference to *this.
#define POP_INDIVIDUALS_SLOTS(Class, Range)                                                                            \
    int Class::GetSortKeyColumns(int nSortKey, std::vector<int>& out) const                                            \
    {                                                                                                                  \
        return SortKeyColumns(Range, nSortKey, out);                                                                   \
    }                                                                                                                  \
    int Class::GetGroupColumns(int nGroup, std::vector<CPopRankedColumn>& out) const                                   \
    {                                                                                                                  \
        return GroupColumns(Range, nGroup, out);                                                                       \
    }                                                                                                                  \
    std::unique_ptr<CPopReport_List::CSortState> Class::CreateSortState(int nSortKey) const                            \
    {                                                                                                                  \
        return SortState(Range, *this, nSortKey);                                                                      \
    }

POP_INDIVIDUALS_SLOTS(CPopReport_KeyMetrics, KEY_METRICS)
POP_INDIVIDUALS_SLOTS(CPopReport_FounderMetrics, FOUNDER_METRICS)
POP_INDIVIDUALS_SLOTS(CPopReport_GeneDiversityMetrics, GENE_DIVERSITY)
POP_INDIVIDUALS_SLOTS(CPopReport_EffectiveAncestors, EFFECTIVE_ANCESTORS)

// ---- The prospective matings report ---------------------------------------------------------

namespace {

// A sort key of the pairings report is a list of these steps, tried in turn until one tells the
// two rows apart.
enum EStep {
    stepFathers,
    stepMothers,
    stepRank,
    stepFatherText,  // m_nParam: the extra field
    stepMotherText,
    stepColumn,  // m_nParam: the column id
    stepFatherColumn,
    stepMotherColumn,
    stepFatherOffspring,
    stepMotherOffspring,
    stepFatherBirth,
    stepMotherBirth,
};

// m_bLargerFirst matters only to the three column steps, as the others have a fixed direction. The
// zero default of m_nParam also marks an absent second step in the table within PairingSteps.
struct CStep {
    EStep m_step;
    int m_nParam = 0;
    bool m_bLargerFirst = false;
};

constexpr int COL_F = 112, COL_PCI = 114, COL_AF = 113, COL_DI = 103, COL_UI = 104, COL_MK = 105, COL_DELTA_GD = 110,
              COL_MEAN_PMK = 116, COL_DELTA_PMK = 115, COL_MIN_PMK = 117, COL_MEAN_PGU = 118, COL_MAX_PGU = 119;
constexpr int COL_PARENT_F = 106, COL_PARENT_PCI = 107, COL_PARENT_MK = 108, COL_PARENT_GU = 109, COL_PARENT_VX = 111;

// The steps of a key, in order; empty for a key the report does not offer.
std::vector<CStep> PairingSteps(int key)
{
    const CStep fathers{stepFathers}, mothers{stepMothers}, rank{stepRank};
    if (key == 54)
        return {fathers, mothers};
    if (key == 55)
        return {mothers, fathers};
    if (key == 56)
        return {fathers, rank};
    if (key == 57)
        return {mothers, rank};
    // These 84 keys are six for each of the extra fields 0 to 13. Key 61 gives i = 0 and remainder
    // 3: the mother's text, then the father's, then the rank.
    if (key >= 58 && key <= 141) {
        const int i = (key - 58) / 6;
        const CStep fx{stepFatherText, i}, mx{stepMotherText, i};
        switch ((key - 58) % 6) {
        case 0:
            return {fx, rank};
        case 1:
            return {mx, rank};
        case 2:
            return {fx, mx, rank};
        case 3:
            return {mx, fx, rank};
        case 4:
            return {fx, mothers, rank};
        default:
            return {mx, fathers, rank};
        }
    }
    // Field 14 has this single key, outside the pattern of six.
    if (key == 142)
        return {CStep{stepFatherText, 14}, rank};
    if (key == 143)
        return {CStep{stepFatherOffspring}, rank};
    if (key == 144)
        return {CStep{stepMotherOffspring}, rank};
    if (key >= 145 && key <= 204) {
        // Twenty rows with three keys each cover 145 to 204. A row with one column leaves its
        // second element at the defaults, recognised by m_nParam being 0, so a column id in this
        // table must not be 0. The position of a row fixes its keys: inserting one in the middle
        // would shift the meaning of those behind it.
        static const CStep triples[][2] = {
            {{stepColumn, COL_F, false}},
            {{stepColumn, COL_PCI, true}},
            {{stepColumn, COL_AF, false}},
            {{stepColumn, COL_DI, true}},
            {{stepColumn, COL_DI, true}, {stepColumn, COL_F, false}},
            {{stepColumn, COL_F, false}, {stepColumn, COL_DI, true}},
            {{stepColumn, COL_DI, true}, {stepColumn, COL_PCI, true}},
            {{stepColumn, COL_PCI, true}, {stepColumn, COL_DI, true}},
            {{stepColumn, COL_UI, false}},
            {{stepColumn, COL_UI, false}, {stepColumn, COL_F, false}},
            {{stepColumn, COL_F, false}, {stepColumn, COL_UI, false}},
            {{stepColumn, COL_UI, false}, {stepColumn, COL_PCI, true}},
            {{stepColumn, COL_PCI, true}, {stepColumn, COL_UI, false}},
            {{stepColumn, COL_MK, false}},
            {{stepColumn, COL_DELTA_GD, true}},
            {{stepColumn, COL_MEAN_PMK, false}},
            {{stepColumn, COL_DELTA_PMK, false}},
            {{stepColumn, COL_MIN_PMK, false}},
            {{stepColumn, COL_MEAN_PGU, true}},
            {{stepColumn, COL_MAX_PGU, true}},
        };
        // Key 158 gives 13 / 3 = 4, the row with COL_DI larger first and then COL_F smaller first,
        // and 13 % 3 = 1, which appends the mothers and then the fathers.
        const CStep* t = triples[(key - 145) / 3];
        std::vector<CStep> steps{t[0]};
        if (t[1].m_nParam)
            steps.push_back(t[1]);
        switch ((key - 145) % 3) {
        case 0:
            steps.insert(steps.end(), {fathers, mothers});
            break;
        case 1:
            steps.insert(steps.end(), {mothers, fathers});
            break;
        default:
            steps.push_back(rank);
            break;
        }
        return steps;
    }
    // A parent's name follows its birth key, so that rows of differently named parents born on the
    // same date do not mix.
    const CStep fb{stepFatherBirth}, mb{stepMotherBirth};
    switch (key) {
    case 205:
        return {fb, fathers, rank};
    case 206:
        return {fb, fathers, mb, mothers, rank};
    case 207:
        return {fb, fathers, mothers, rank};
    case 216:
        return {mb, mothers, rank};
    case 217:
        return {mb, mothers, fb, fathers, rank};
    case 218:
        return {mb, mothers, fathers, rank};
    default:
        break;
    }
    // Each entry serves four keys: father and father + 1 sort by the father's value, mother and
    // mother + 1 by the mother's. The first of a pair breaks ties by both parents' names, the
    // second by that one parent's name and then the rank. Key 213 thus gives COL_PARENT_MK of the
    // father, the father's name, the rank.
    struct CParentKey {
        int father, mother, column;
        bool larger;
    };
    static const CParentKey parents[] = {
        {208, 219, COL_PARENT_F, false}, {210, 221, COL_PARENT_PCI, true}, {212, 223, COL_PARENT_MK, false},
        {214, 225, COL_PARENT_GU, true}, {227, 229, COL_PARENT_VX, true},
    };
    for (const auto& p : parents) {
        if (key == p.father || key == p.father + 1) {
            const CStep c{stepFatherColumn, p.column, p.larger};
            return key == p.father ? std::vector<CStep>{c, fathers, mothers} : std::vector<CStep>{c, fathers, rank};
        }
        if (key == p.mother || key == p.mother + 1) {
            const CStep c{stepMotherColumn, p.column, p.larger};
            return key == p.mother ? std::vector<CStep>{c, mothers, fathers} : std::vector<CStep>{c, mothers, rank};
        }
    }
    return {};
}

// Runs a key's steps in order and stops at the first that separates the rows. m_refs runs parallel
// to m_steps, so the constructor adds one reference for each step, even for those that read no
// column.
class CPairingsSortState : public CPopReport_List::CSortState {
public:
    CPairingsSortState(const CPopReport_Pairings& report, int nSortKey, std::vector<CStep> steps)
        : CSortState(report, nSortKey), m_report(report), m_steps(std::move(steps))
    {
        // Columns are looked up once here; each comparison then reads the cells directly.
        for (auto& s : m_steps) {
            CColumnRef ref;
            // The parents' columns come from the report's own sire and dam lookups, so only the
            // index is set for them. Their kind keeps its default, which does no harm because Step
            // reads those values as floats without consulting it.
            if (s.m_step == stepColumn)
                ref = ResolveColumn(s.m_nParam);
            else if (s.m_step == stepFatherColumn)
                ref.m_nIndex = report.FindSireColumn(s.m_nParam);
            else if (s.m_step == stepMotherColumn)
                ref.m_nIndex = report.FindDamColumn(s.m_nParam);
            m_refs.push_back(ref);
        }
        // Only a list column in first place can supply the leading value; behind another step it
        // would not reflect the main order.
        if (!m_steps.empty() && m_steps.front().m_step == stepColumn)
            SetLeadingColumn(m_refs.front(), m_steps.front().m_bLargerFirst);
    }

    int Compare(const CPop& pop, int a, int b) const override
    {
        int order = 0;
        for (size_t i = 0; i < m_steps.size(); ++i) {
            order = Step(pop, a, b, m_steps[i], m_refs[i]);
            if (order)
                break;
        }
        return order;
    }

private:
    // A row refers to its parents by slot, and the slot leads to the individual number that the
    // population comparisons take.
    int Father(int row) const { return m_report.m_sires.GetIndividual(m_report.GetSireSlot(row)); }
    int Mother(int row) const { return m_report.m_dams.GetIndividual(m_report.GetDamSlot(row)); }

    int Step(const CPop& pop, int a, int b, const CStep& s, const CColumnRef& ref) const
    {
        int order = 0;
        switch (s.m_step) {
        case stepFathers:
            return ComparePopIndividuals(pop, Father(a), Father(b));
        case stepMothers:
            return ComparePopIndividuals(pop, Mother(a), Mother(b));
        case stepRank:
            // The smaller rank number comes first; widening before the subtraction rules out an
            // overflow.
            return Sign(static_cast<long long>(m_report.GetRank(a)) - m_report.GetRank(b));
        case stepFatherText:
            return ComparePopExtraFieldTexts(pop, Father(a), Father(b), s.m_nParam);
        case stepMotherText:
            return ComparePopExtraFieldTexts(pop, Mother(a), Mother(b), s.m_nParam);
        case stepFatherOffspring:
            return ComparePopOffspringCounts(pop, Father(a), Father(b));
        case stepMotherOffspring:
            return ComparePopOffspringCounts(pop, Mother(a), Mother(b));
        case stepFatherBirth:
            return ComparePopBirthKeys(pop, Father(a), Father(b));
        case stepMotherBirth:
            return ComparePopBirthKeys(pop, Mother(a), Mother(b));
        case stepColumn:
            order = CompareColumn(a, b, ref);
            break;
        case stepFatherColumn:
        case stepMotherColumn: {
            // A negative index must not reach the value getters; the tie passes the rows on to the
            // next step.
            if (ref.m_nIndex < 0)
                return 0;
            const bool father = s.m_step == stepFatherColumn;
            const float x = father ? m_report.GetSireValue(m_report.GetSireSlot(a), ref.m_nIndex)
                                   : m_report.GetDamValue(m_report.GetDamSlot(a), ref.m_nIndex);
            const float y = father ? m_report.GetSireValue(m_report.GetSireSlot(b), ref.m_nIndex)
                                   : m_report.GetDamValue(m_report.GetDamSlot(b), ref.m_nIndex);
            order = x < y ? -1 : x > y ? 1 : 0;
            break;
        }
        }
        // Reached by the column steps alone, since the others have returned already, so names,
        // ranks, texts and births are never reversed.
        return s.m_bLargerFirst ? -order : order;
    }

    const CPopReport_Pairings& m_report;
    std::vector<CStep> m_steps;
    std::vector<CColumnRef> m_refs;
};

}  // namespace

int CPopReport_Pairings::GetSortKeyColumns(int nSortKey, std::vector<int>& out) const
{
    // The pairings keys run up to the catalogue's highest id, so a key added at the end is
    // accepted here but sorts only once PairingSteps knows it too.
    if (nSortKey < 54 || nSortKey > POP_MAX_SORT_KEY_ID)
        return 0;
    CPopResultCatalogue::GetSortKeyColumns(nSortKey, out);
    return 1;
}

int CPopReport_Pairings::GetGroupColumns(int nGroup, std::vector<CPopRankedColumn>& out) const
{
    if (nGroup < 39 || nGroup > POP_MAX_COLUMN_GROUP_ID)
        return 0;
    CPopResultCatalogue::GetGroupColumns(nGroup, out);
    return 1;
}

// The steps are moved into the new state, which also keeps a reference to this report; the report
// must therefore outlive it.
std::unique_ptr<CPopReport_List::CSortState> CPopReport_Pairings::CreateSortState(int nSortKey) const
{
    std::vector<CStep> steps = PairingSteps(nSortKey);
    if (steps.empty())
        return nullptr;
    return std::make_unique<CPairingsSortState>(*this, nSortKey, std::move(steps));
}
