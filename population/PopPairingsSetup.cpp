// Map of the parts:
//   SelectPopProspectiveParents ...   the parents of the base population and their sentences
//   SelectPopInfluenceAnimals ...     the influence animals of an index and their sentences
//   PreparePopPairingRequest          the lists a ranking works on
//   CollectPopTickedPairings ...      the chosen pairings of a result
//   AddPopPairingRecords              matings and trial matings made from them
//   CPopChosenPairingsTable           their export
#include "population/PopPairingsSetup.h"

#include "foundation/NumberText.h"
#include "foundation/Terms.h"

#include "database/FieldIds.h"
#include "database/RegDoc.h"
#include "database/RegDocBatch.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"
#include "registers/TextFieldSettings.h"

#include "population/PopBasePopulation.h"
#include "population/PopListGizmo.h"
#include "population/PopMatrixGizmo.h"
#include "population/PopMatrixReport.h"
#include "population/PopMetrics.h"
#include "population/PopPreferences.h"
#include "population/PopReferenceDate.h"
#include "population/PopResultColumns.h"
#include "population/PopTabbedText.h"

#include <algorithm>
#include <new>
#include <unordered_map>

namespace {
// The functions here return empty text for success, so this text must never be empty or a failed
// allocation would pass as a finished list.
constexpr char OUT_OF_MEMORY[] = "Out of memory.";
}  // namespace

// Reserves the lists first, places the focus animal, walks the base once, then sorts the lists and
// drops repeats. With base {3 male, 5 female, 7 female} and the female 7 as focus, the fathers
// become {3}, the mothers {7} and m_all {3, 7}; 5 is left out because the focus holds that side
// alone.
CString SelectPopProspectiveParents(CPopRecordFetchCounter& counter, const CPop& pop, const std::vector<int>& base,
                                    const CPopPairingsFocus& focus, const CPopParentFilter* pFilter, int nReference,
                                    CPopProspectiveParents& out)
{
    out.Clear();
    // An empty base ends in success with three empty lists, even when a focus animal is set: it is
    // not added on its own.
    if (base.empty())
        return CString();
    try {
        // Room for the whole base and the focus animal, which need not be part of it.
        out.m_all.reserve(base.size() + 1);
        // With a male focus the walk adds no father, so one place is enough; the mothers' line
        // below mirrors this. Each base entry is pushed at most once per list, so the pushes that
        // follow stay within the reserved room.
        out.m_fathers.reserve(focus.IsMale() ? 1 : base.size() + 1);
        out.m_mothers.reserve(focus.IsFemale() ? 1 : base.size() + 1);
    } catch (const std::bad_alloc&) {
        out.Clear();
        return OUT_OF_MEMORY;
    }
    // The focus animal goes in without being put to the filter.
    if (focus.m_nPop > 0) {
        (focus.m_bMale ? out.m_fathers : out.m_mothers).push_back(focus.m_nPop);
        out.m_all.push_back(focus.m_nPop);
    }
    for (int n : base) {
        const CPop::CIndi* p = pop.GetIndi(n);
        // The focus animal is already in its list. Skipping it here also keeps it off the other
        // side, should its recorded sex differ from m_bMale.
        if (!p || !p->IsAnimal() || n == focus.m_nPop)
            continue;
        // The cheap sex and focus tests come before the filter, so the filter is asked only about
        // animals that could still be chosen. An animal that is neither male nor female joins no
        // list.
        if (p->IsMale() && !focus.IsMale()) {
            if (!pFilter || pFilter->MatchesSire(counter, pop, n, nReference)) {
                out.m_fathers.push_back(n);
                out.m_all.push_back(n);
            }
        } else if (p->IsFemale() && !focus.IsFemale()) {
            if (!pFilter || pFilter->MatchesDam(counter, pop, n, nReference)) {
                out.m_mothers.push_back(n);
                out.m_all.push_back(n);
            }
        }
    }
    // The base may come in any order and with repeats: {9, 4, 9} ends as {4, 9}. std::unique drops
    // only neighbouring repeats, so the sort must come first.
    for (auto* list : {&out.m_fathers, &out.m_mothers, &out.m_all}) {
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    return CString();
}

CString DescribePopParentRestrictions(CReg* pReg, const CPopParentFilter& filter, const CPopPairingsFocus& focus,
                                      const CString& parentsWord)
{
    const CString text = filter.Describe(pReg, !focus.IsMale(), !focus.IsFemale());
    if (!text.IsEmpty())
        return text;
    return "No additional restrictions on prospective " + parentsWord;
}

CString FormatPopParentCounts(int nFathers, int nMothers, const CPopPairingsFocus& focus)
{
    CString text;
    // Without a focus both IsMale and IsFemale are false, so both counts and the " and " appear.
    // With a male focus and 30 mothers only "30 ~mothers~ selected" remains.
    if (!focus.IsMale())
        text = FormatQuantity(nFathers, "~father~", "~fathers~");
    if (focus.m_nPop <= 0)
        text += " and ";
    if (!focus.IsFemale())
        text += FormatQuantity(nMothers, "~mother~", "~mothers~");
    return text + " selected";
}

CString SelectPopInfluenceAnimals(CPopRecordFetchCounter& counter, const CPop& pop, const CRegIndex& index,
                                  const CPopInfluenceFilter& filter, int nReference, std::vector<int>& out)
{
    out.clear();
    const int nCount = index.GetCount();
    if (nCount <= 0)
        return CString();
    try {
        // Each index entry adds at most one number, so this room suffices for the whole loop.
        out.reserve(static_cast<size_t>(nCount));
    } catch (const std::bad_alloc&) {
        return OUT_OF_MEMORY;
    }
    for (int i = 0; i < nCount; ++i) {
        // A result of 0 or less means the entry has no place in the population; it is dropped
        // before the filter is asked.
        const int n = pop.FindAnimal(index.GetEntryAt(i));
        if (n > 0 && filter.Matches(counter, pop, n, nReference))
            out.push_back(n);
    }
    // Two index entries may lead to the same animal; sorting brings the repeats together so that
    // one of them stays.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return CString();
}

CString DescribePopInfluenceChoice(CReg* pReg, const CPopInfluenceFilter& filter, const CString& indexTitle)
{
    // FormatPopInfluenceSections takes this empty text as the sign that no conditions were
    // defined.
    if (filter.m_strIndex.IsEmpty())
        return CString();
    CString text;
    text.Format("are selected from the '%s' index", static_cast<LPCTSTR>(indexTitle));
    const CString own = filter.Describe(pReg);
    if (!own.IsEmpty())
        text += ", " + own;
    return text;
}

// The text in chosenFrom follows "influence " directly, so it has to start with its verb, as
// DescribePopInfluenceChoice writes it. The count in b is written in either case, also when it is
// 0.
void FormatPopInfluenceSections(LPCTSTR kind, const CString& chosenFrom, int nCount, CString& a, CString& b)
{
    CString singular, plural;
    GetPopKindNames(popAnimal, singular, plural);
    // The names keep their own capitals where they open a sentence; the lowered copies serve
    // inside one.
    CString lowerSingular = singular, lowerPlural = plural;
    lowerSingular.MakeLower();
    lowerPlural.MakeLower();
    if (chosenFrom.IsEmpty())
        a = "No conditions for selecting " + lowerPlural + " with " + kind + " influence have been defined";
    else
        a = plural + " with " + kind + " influence " + chosenFrom;
    b = FormatQuantity(nCount, lowerSingular, lowerPlural) + " with " + kind + " influence";
}

// ---- The lists of a ranking ---------------------------------------------------------------

CString PreparePopPairingRequest(CPopResponsivenessHandler& handler, const CPop& pop, EPopPairingsAnalysis analysis,
                                 const std::vector<int>& base, const CPopProspectiveParents& parents,
                                 const std::vector<int>& desired, const std::vector<int>& unwanted,
                                 const CPopGens& ancestors, CPopPairingRequest& out)
{
    // Starting from a fresh request keeps lists of an earlier run out. After a failure the request
    // may be partly filled, so the caller must look at the returned text before using it.
    out = CPopPairingRequest();
    out.m_sires = parents.m_fathers;
    out.m_dams = parents.m_mothers;
    // The parents are collected from themselves: their own generation does not count.
    CPopGens parentGens = ancestors;
    // Only the copy changes: the breeding pool and the influence animals are still collected with
    // the caller's own setting.
    parentGens.m_bAboveStart = 0;
    CPopAncestry collected;
    CString text;
    // The first two analyses need one collection and return from their case, leaving the desired
    // and unwanted lists empty. Only the analysis by influence goes on to the union below.
    switch (analysis) {
    case EPopPairingsAnalysis::byGeneDiversity:
        out.m_pool = base;
        text =
            CollectIndividualsAncestry(handler, pop, base.data(), static_cast<int>(base.size()), ancestors, collected);
        // The collection is local and ends with this call, so its list is copied into the request,
        // and only when the collecting succeeded.
        if (text.IsEmpty())
            out.m_poolAncestry.assign(collected.GetList(), collected.GetList() + collected.GetCount());
        return text;
    case EPopPairingsAnalysis::byInbreeding:
        text = CollectPairingAncestry(handler, pop, out.m_sires.data(), static_cast<int>(out.m_sires.size()),
                                      out.m_dams.data(), static_cast<int>(out.m_dams.size()), parentGens, collected);
        if (text.IsEmpty())
            out.m_analysisSet.assign(collected.GetList(), collected.GetList() + collected.GetCount());
        return text;
    case EPopPairingsAnalysis::byInfluence:
        break;
    }
    out.m_desired = desired;
    out.m_unwanted = unwanted;
    // The union of the three collections: one mark per population number, 1 to N.
    std::vector<bool> taken;
    try {
        // One mark more than the population count lets the highest number be used directly as an
        // index: 500 individuals need 501 marks, and mark 0 stays unused.
        taken.assign(static_cast<size_t>(pop.GetCount()) + 1, false);
    } catch (const std::bad_alloc&) {
        return OUT_OF_MEMORY;
    }
    // The entries refer to the lists and generations without copying them; all of these outlive
    // the loop. The sets are collected separately because the parents use other generation
    // settings than the influence animals.
    const struct {
        const std::vector<int>& list;
        const CPopGens& gens;
    } sets[] = {{parents.m_all, parentGens}, {desired, ancestors}, {unwanted, ancestors}};
    for (const auto& set : sets) {
        CPopAncestry part;
        text = CollectIndividualsAncestry(handler, pop, set.list.data(), static_cast<int>(set.list.size()), set.gens,
                                          part);
        // Stops at the first collection that fails; numbers gathered from earlier sets are then
        // still in m_analysisSet.
        if (!text.IsEmpty())
            return text;
        for (int i = 0; i < part.GetCount(); ++i) {
            const int n = part.GetList()[i];
            // The range test must come first, since it guards the index into the marks.
            if (n >= 1 && n <= pop.GetCount() && !taken[static_cast<size_t>(n)]) {
                taken[static_cast<size_t>(n)] = true;
                out.m_analysisSet.push_back(n);
            }
        }
    }
    // The marks have already kept repeats out, so sorting is enough. Collections {2, 5}, {5, 8}
    // and {1, 8} are pushed as 2, 5, 8, 1 and end as 1, 2, 5, 8.
    std::sort(out.m_analysisSet.begin(), out.m_analysisSet.end());
    return CString();
}

// ---- Chosen pairings ----------------------------------------------------------------------

std::vector<int> CollectPopTickedPairings(const CPopDisplayVectorGizmo& list)
{
    std::vector<int> rows;
    // Tick set 0 is read only when the list has a tick set at all; without one nothing is chosen.
    // The list's row number is used as the report's row number.
    if (list.GetTickSetCount() < 1)
        return rows;
    for (int row = 0; row < list.GetRowCount(); ++row)
        if (list.IsTicked(0, row))
            rows.push_back(row);
    return rows;
}

int CountPopTicks(const CPopDisplayVectorGizmo& list)
{
    return list.GetTickSetCount() < 1 ? 0 : list.GetTickedCount(0);
}

int CountPopMarks(const CPopDisplayMatrixGizmo& matrix)
{
    // Counts each marked cell, also those that CollectPopMarkedPairings passes over, so this
    // number can be larger than that of the pairings chosen.
    int n = 0;
    for (int r = 0; r < matrix.GetRowCount(); ++r)
        for (int c = 0; c < matrix.GetColumnCount(); ++c)
            n += matrix.GetCellMark(r, c) ? 1 : 0;
    return n;
}

// Indexes the report's rows by their parents, then turns each marked cell into a father and a
// mother and looks the pair up. Rows and columns are compared by population number because the
// matrix and the report order their animals independently.
std::vector<int> CollectPopMarkedPairings(const CPopReport_Pairings& report, const CPopDisplayMatrixGizmo& matrix)
{
    std::vector<int> rows;
    if (!matrix.HasMarks())
        return rows;
    // The pairing of each (father, mother), both population numbers.
    std::unordered_map<long long, int> byParents;
    for (int row = 0; row < report.GetRowCount(); ++row) {
        const long long father = report.m_sires.GetIndividual(report.GetSireSlot(row));
        const long long mother = report.m_dams.GetIndividual(report.GetDamSlot(row));
        // The father fills the upper 32 bits and the mother the lower: father 3 and mother 7 give
        // 3 * 4294967296 + 7 = 12884901895. The father has to be a long long before the shift, as
        // a 32-bit int cannot be shifted by 32. If a pair occurred twice, emplace would keep its
        // first row.
        byParents.emplace((father << 32) | mother, row);
    }
    const CPopReport_Matrix& cells = matrix.GetReport();
    for (int r = 0; r < matrix.GetRowCount(); ++r) {
        if (!matrix.IsRowIndividual(r))
            continue;
        for (int c = 0; c < matrix.GetColumnCount(); ++c) {
            if (!matrix.IsColumnIndividual(c) || !matrix.GetCellMark(r, c))
                continue;
            // Marks are read by displayed position, cell contents and ids by report position; the
            // two must not be mixed.
            const int reportRow = matrix.GetReportRow(r), reportColumn = matrix.GetReportColumn(c);
            if (cells.IsCellEmpty(reportRow, reportColumn))
                continue;
            // Mothers are the rows, fathers the columns.
            const long long mother = cells.GetRowId(reportRow), father = cells.GetColumnId(reportColumn);
            const auto found = byParents.find((father << 32) | mother);
            if (found != byParents.end())
                rows.push_back(found->second);
        }
    }
    // The cells were walked mother by mother, so the rows found are put back into the report's
    // order.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// ---- Records ------------------------------------------------------------------------------

int AddPopPairingRecords(CRegDoc& doc, const CPop& pop, const CPopReport_Pairings& report, const std::vector<int>& rows,
                         unsigned options, const CDateYMD& today, const std::function<bool()>& step, bool& bCancelled)
{
    // Set before anything else, so the caller's flag is right even when there are no rows and
    // step() is never asked.
    bCancelled = false;
    // The population's own registers of the two kinds.
    CReg* pMatings = (options & PopFollowUpMatings) ? pop.GetReg(popMating) : nullptr;
    // A kind that was not asked for leaves a null register, which makes add() do nothing for it.
    CReg* pTrialMatings = (options & PopFollowUpTrialMatings) ? pop.GetReg(popTrialMating) : nullptr;
    int nAdded = 0;
    // Opened before the first record, so that everything added below is kept or undone together.
    CRegDocBatch batch(&doc, changes_interactive);
    auto add = [&](CReg* pReg, EField father, EField mother, EField date, int nFather, int nMother) {
        if (!pReg)
            return;
        CEnt* pEnt = pReg->NewEnt();
        if (!pEnt)
            return;
        // The defaults go in first, so the date and parents set next take precedence over them.
        pEnt->SetDefaultValues(avm_insert);
        // A field of 0 means the record gets no date; trial matings are added this way.
        if (date != 0)
            pEnt->SetDateFieldVal(date, today.m_year, today.m_month, today.m_day);
        pEnt->SetRefFieldVal(father, nFather);
        pEnt->SetRefFieldVal(mother, nMother);
        pEnt->SetCreatedStamp();
        pReg->AddNewEnt(pEnt);
        ++nAdded;
    };
    for (int row : rows) {
        // Asked before each row, also before rows that are then passed over.
        if (!step()) {
            bCancelled = true;
            break;
        }
        if (row < 0 || row >= report.GetRowCount())
            continue;
        // The population's numbers only serve to find the parents; the records refer to them by
        // m_nEntry, their number in the register.
        const CPop::CIndi* pFather = pop.GetIndi(report.m_sires.GetIndividual(report.GetSireSlot(row)));
        const CPop::CIndi* pMother = pop.GetIndi(report.m_dams.GetIndividual(report.GetDamSlot(row)));
        if (!pFather || !pMother || !pFather->IsAnimal() || !pMother->IsAnimal())
            continue;
        // With both options one pairing yields two records, so three pairings can return 6: the
        // count is of records, not pairings.
        add(pMatings, m_refanimal_father, m_refanimal_mother, m_date_start, pFather->m_nEntry, pMother->m_nEntry);
        add(pTrialMatings, tm_refanimal_father, tm_refanimal_mother, EField(0), pFather->m_nEntry, pMother->m_nEntry);
    }
    // A stop undoes what was already added: halted at the third of five pairings, the two matings
    // made before it are rolled back and 0 is returned.
    if (nAdded > 0 && !bCancelled) {
        batch.Commit();
        return nAdded;
    }
    batch.Rollback();
    return 0;
}

// ---- Export -------------------------------------------------------------------------------

CPopChosenPairingsTable::CPopChosenPairingsTable(const CPop& pop, const CPopReport_Pairings& report,
                                                 std::vector<int> rows)
    : m_pop(pop), m_report(report), m_rows(std::move(rows)),
      m_pValues(std::make_unique<CPopDisplayVectorGizmo_PairingsReport>(pop))
{
    // The formatter needs the report before GetCellText can ask it for a pairing's values. The
    // table itself only refers to the population and the report, so both must outlive it.
    m_pValues->SetPairingsReport(report);
    const bool bYearMode = IsPopYearMode();
    CPopPreferences prefs;
    prefs.Load();
    const unsigned symbols = prefs.m_bUseSymbols ? PMN_CODE : 0u;
    const CPopResultCatalogue catalogue(pop);
    // Each entry gives the kind, the father flag, the id and the heading. The kind decides in
    // GetCellText how the id is read; where the kind needs none it is 0.
    m_columns.push_back({colRank, false, 0, GetPopMetricName(42, symbols, bYearMode)});
    m_columns.push_back({colName, true, 0, ExpandTerms("~Father~")});
    m_columns.push_back({colName, false, 0, ExpandTerms("~Mother~")});
    for (const CPopReport_List::CColumn& column : report.GetColumns())
        m_columns.push_back({colPairing, false, column.m_nId, catalogue.GetColumnTitle(column.m_nId)});
    // The parent columns the report keeps per father and per mother.
    static const int parentColumns[] = {Pairing_ParentF, Pairing_ParentPCI, Pairing_ParentMK, Pairing_ParentGU,
                                        Pairing_ParentVx};
    // The father's whole block comes first, then the mother's in the same order.
    for (const bool bFather : {true, false}) {
        const CString prefix = ExpandTerms(bFather ? "~Father~" : "~Mother~") + " ";
        m_columns.push_back({colBare, bFather, 4, prefix + GetPopMetricName(29, symbols, bYearMode)});
        m_columns.push_back({colBare, bFather, 20, prefix + GetPopMetricName(30, symbols, bYearMode)});
        m_columns.push_back({colBare, bFather, 22, prefix + GetPopMetricName(31, symbols, bYearMode)});
        // The ids run on from 5, so the third label gets id 7. The count is held to MAX_AUG even
        // if the population reports more.
        for (int i = 0; i < pop.GetAugCount() && i < CPop::MAX_AUG; ++i)
            m_columns.push_back({colBare, bFather, 5 + i, prefix + pop.GetAugLabels()[i]});
        m_columns.push_back({colBreeder, bFather, 0, prefix + ExpandTerms("~Breeder~")});
        m_columns.push_back({colOwner, bFather, 0, prefix + ExpandTerms("~Owner~")});
        // A parent column is added only for a side on which the report keeps it, so the two blocks
        // can differ in length.
        for (int id : parentColumns)
            if ((bFather ? report.FindSireColumn(id) : report.FindDamColumn(id)) >= 0)
                m_columns.push_back({colParent, bFather, id, prefix + catalogue.GetColumnTitle(id)});
    }
}

// Defined here because the header only declares the formatter's class, and unique_ptr needs the
// complete type to delete it.
CPopChosenPairingsTable::~CPopChosenPairingsTable() = default;

CString CPopChosenPairingsTable::GetHeadingText(int column) const
{
    return column >= 0 && column < GetColumnCount() ? m_columns[static_cast<size_t>(column)].m_strHeading : CString();
}

// Takes a row of the report, not a position in the export; GetCellText converts before calling.
int CPopChosenPairingsTable::GetParent(int row, bool bFather) const
{
    return bFather ? m_report.m_sires.GetIndividual(m_report.GetSireSlot(row))
                   : m_report.m_dams.GetIndividual(m_report.GetDamSlot(row));
}

CString CPopChosenPairingsTable::GetCellText(int position, int column) const
{
    if (position < 0 || position >= GetRowCount() || column < 0 || column >= GetColumnCount())
        return CString();
    // From here on the report's row counts, not the position: with chosen rows {4, 9}, position 1
    // reads row 9 and its rank is written as "10".
    const int row = m_rows[static_cast<size_t>(position)];
    const CColumn& c = m_columns[static_cast<size_t>(column)];
    switch (c.m_kind) {
    case colRank: {
        CString text;
        text.Format("%d", row + 1);
        return text;
    }
    case colName:
        return GetPopIndividualCellText(m_pop, GetParent(row, c.m_bFather), 3, true);
    case colPairing:
        return m_pValues->GetCellText(row, c.m_nId, true);
    case colBare:
        return GetPopIndividualCellText(m_pop, GetParent(row, c.m_bFather), c.m_nId, true);
    case colBreeder:
        return GetPopBreederName(m_pop, GetParent(row, c.m_bFather));
    case colOwner:
        return GetPopOwnerName(m_pop, GetParent(row, c.m_bFather));
    case colParent: {
        const int slot = c.m_bFather ? m_report.GetSireSlot(row) : m_report.GetDamSlot(row);
        // The constructor added this column only after finding it on the same side, so the lookup
        // is expected to succeed as long as the report's columns stay as they were then.
        const int index = c.m_bFather ? m_report.FindSireColumn(c.m_nId) : m_report.FindDamColumn(c.m_nId);
        const float value = c.m_bFather ? m_report.GetSireValue(slot, index) : m_report.GetDamValue(slot, index);
        return FormatPopRealCell(CPopColumnDesc(c.m_nId, PCF_DEFAULT), value, true);
    }
    }
    return CString();
}
