/*
 * Builds the list of prospective matings and words its notes and errors. Each ranked row holds two
 * slot numbers that lead into two parent tables, so a sire used in many pairings stores its own
 * figures once. The columns are declared first, because they fix the size of a slot; then come
 * BeginPairings, the parents and pairings, and EndPairings. An error set on the way makes the
 * parent lookups give -1 and keeps EndPairings from closing the tables.
 */
#include "population/PopReportPairings.h"

#include "platform/base/Assert.h"

#include "foundation/CharTables.h"
#include "foundation/NumberText.h"
#include "foundation/Terms.h"

#include "population/Pop.h"
#include "population/PopText.h"

#include <algorithm>
#include <climits>
#include <cstring>

// ---- Parent tables --------------------------------------------------------------------------

int CPopReport_Pairings::CParentTable::AddColumn(int nId, int nKind)
{
    // The offset is the data size so far, so three float columns get 0, 4 and 8, and their cells
    // lie at bytes 4, 8 and 12 of a slot, behind the population number. A column of another kind
    // takes no room. Adding a float or int column once slots exist would change SlotSize and
    // misplace what is stored.
    m_columns.push_back({nId, nKind, m_nDataSize});
    if (nKind == kindFloat || nKind == kindInt)
        m_nDataSize += 4;
    return static_cast<int>(m_columns.size()) - 1;
}

// Searches in the order of declaration, so of two columns with the same id the first is found.
int CPopReport_Pairings::CParentTable::FindColumn(int nId) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].m_nId == nId)
            return static_cast<int>(i);
    return -1;
}

bool CPopReport_Pairings::CParentTable::Open(int nPopulationCount)
{
    // One entry more than the population, so that every number from 0 to the count itself is a
    // valid index: 5 individuals give 6 entries. A negative count is taken as 0.
    if (!m_slotOf.Allocate(static_cast<size_t>(std::max(nPopulationCount, 0)) + 1))
        return false;
    m_slotOf.Fill(-1);
    return true;
}

bool CPopReport_Pairings::CParentTable::Close()
{
    // FindOrAdd needs this map, so no parent can be added from here on, even if the fitting below
    // is refused. Lookups by slot still work, as each slot carries its population number.
    m_slotOf.Release();
    if (!m_nSlots) {
        m_storage.Release();
        m_nCapacity = 0;
        return true;
    }
    // Copies the used slots into a buffer of their exact size, so for a moment both buffers exist.
    // A refusal leaves the old storage and capacity in place.
    CTrackedBuffer fitted;
    if (!fitted.Allocate(static_cast<size_t>(m_nSlots) * SlotSize(), false))
        return false;
    memcpy(fitted.GetData(), m_storage.GetData(), static_cast<size_t>(m_nSlots) * SlotSize());
    m_storage = std::move(fitted);
    m_nCapacity = m_nSlots;
    return true;
}

// bNew is true just for the call that creates the slot, so a caller can work out a parent's
// figures once. A known individual is found through the map without a search.
int CPopReport_Pairings::CParentTable::FindOrAdd(int nPop, bool& bNew)
{
    bNew = false;
    PV_ASSERT(!m_slotOf.IsEmpty() && nPop >= 0 && static_cast<size_t>(nPop) < m_slotOf.GetCount());
    if (m_slotOf[nPop] >= 0)
        return m_slotOf[nPop];
    if (m_nSlots == m_nCapacity) {
        // Grows like the rows: by twice the count, at least 1000 and at most 10,000 slots.
        const long long s = m_nSlots;
        // From an empty table the capacity goes to 1000, 3000, 9000 and 19,000: at 1000 slots the
        // step is 2000, at 9000 it is held to 10,000.
        long long capacity = s + std::min(std::max(1000LL, 2 * s), 10000LL);
        // Keeps the size in bytes within an int. Once this bound is no longer above the slot
        // count, the table cannot grow and the call fails.
        capacity = std::min(capacity, static_cast<long long>(INT_MAX / SlotSize()));
        CTrackedBuffer bigger;
        if (capacity <= s || !bigger.Allocate(static_cast<size_t>(capacity) * SlotSize(), false)) {
            m_storage.Release();
            m_nCapacity = 0;
            return -1;
        }
        if (m_nSlots)
            memcpy(bigger.GetData(), m_storage.GetData(), static_cast<size_t>(m_nSlots) * SlotSize());
        m_storage = std::move(bigger);
        m_nCapacity = static_cast<int>(capacity);
    }
    BYTE* p = Slot(m_nSlots);
    // All cells start as zero bits, so a value that is not set later reads as 0.0.
    memset(p, 0, static_cast<size_t>(SlotSize()));
    memcpy(p, &nPop, 4);
    m_slotOf[nPop] = m_nSlots;
    bNew = true;
    return m_nSlots++;
}

float CPopReport_Pairings::CParentTable::GetValue(int slot, int column) const
{
    float value;
    // The four bytes are taken as a float without conversion, so this suits kindFloat columns, not
    // kindInt ones.
    memcpy(&value, Slot(slot) + 4 + m_columns[static_cast<size_t>(column)].m_nOffset, 4);
    return value;
}

void CPopReport_Pairings::CParentTable::SetValue(int slot, int column, float value)
{
    memcpy(Slot(slot) + 4 + m_columns[static_cast<size_t>(column)].m_nOffset, &value, 4);
}

// ---- The report -----------------------------------------------------------------------------

CPopReport_Pairings::CPopReport_Pairings() : CPopReport_List(FIXED_ROW_SIZE)
{
    m_strRowNoun = ExpandTerms("Prospective Mating");
    m_strRowNounPlural = ExpandTerms("Prospective Matings");
}

int CPopReport_Pairings::DeclareRankingValue(int nColumnId)
{
    AddColumnGroup(1, 0, 1);
    AddSortKey(1, 0);
    return AddColumn(nColumnId, kindFloat);
}

int CPopReport_Pairings::DeclarePairingValue(int nColumnId, int nGroupId, int nPosition,
                                             std::initializer_list<int> keys, int nKeyPosition)
{
    const int column = AddColumn(nColumnId, kindFloat);
    AddColumnGroup(nGroupId, nPosition, nPosition + 1);
    for (int key : keys)
        AddSortKey(key, nKeyPosition);
    return column;
}

int CPopReport_Pairings::DeclareParentValue(int nColumnId, int nGroupId, int nPosition, std::initializer_list<int> keys)
{
    // Both tables must get the same columns in the same order, because the one index returned here
    // is used for sires and dams alike. A column added to one table alone would put the later
    // indexes out of step.
    const int column = m_sires.AddColumn(nColumnId, kindFloat);
    m_dams.AddColumn(nColumnId, kindFloat);
    AddColumnGroup(nGroupId, nPosition, 1);
    for (int key : keys)
        AddSortKey(key, nPosition);
    return column;
}

bool CPopReport_Pairings::CheckPairingCounts(int nSires, int nDams, long long nLimit)
{
    // The sires are tested first, so when both counts are 0 the text names the fathers.
    if (nSires < 1) {
        SetErrorText(ExpandTerms("No ~fathers~ specified."));
        return false;
    }
    if (nDams < 1) {
        SetErrorText(ExpandTerms("No ~mothers~ specified."));
        return false;
    }
    // Widened before multiplying: 100,000 sires and 100,000 dams make 10,000,000,000 pairs, more
    // than an int holds. A number of pairs equal to the limit passes.
    const long long pairs = static_cast<long long>(nSires) * nDams;
    if (pairs <= nLimit)
        return true;
    CString text;
    text.Format("Too many prospective matings to consider (%s and %s would generate %s). The limit is %s.",
                FormatQuantity(0, "~father~", "~fathers~", nSires).GetString(),
                FormatQuantity(0, "~mother~", "~mothers~", nDams).GetString(),
                FormatQuantity(0, "prospective mating", "prospective matings", pairs).GetString(),
                FormatCountText(0, nLimit).GetString());
    SetErrorText(text);
    return false;
}

void CPopReport_Pairings::ReportIgnoredPairings(int nInbreeding, int nPCI, int nZeroReproductive, int nLimitFPercent,
                                                int nLimitPCIPercent)
{
    // An earlier error stands, and neither notes nor a "not found" text are added to it.
    if (HasError())
        return;
    if (GetRowCount() > 0) {
        NotePCIThreshold(nPCI, nLimitPCIPercent);
        NoteInbreedingLimit(nInbreeding, nLimitFPercent);
        NoteZeroReproductiveValue(nZeroReproductive);
    } else if (!nInbreeding && !nPCI && !nZeroReproductive) {
        // No pair was left out by a threshold, so advice to change the preferences would not help
        // here.
        SetErrorText("No prospective matings found.");
    } else {
        SetErrorText("No prospective matings found that meet the threshold limits and/or have parents with non-zero "
                     "reproductive values.\n\nTo adjust the limits, click 'Preferences' and change the 'Prospective "
                     "Mating Thresholds'.");
    }
}

void CPopReport_Pairings::BeginPairings(const CPop& pop, int nRankingColumn, bool bAscending, int nRowLimit)
{
    BeginRanking(GetDefaultSortKey(), nRankingColumn, bAscending, nRowLimit);
    // Leaves both tables unopened when the ranking itself could not start.
    if (HasError())
        return;
    if (!m_sires.Open(pop.GetCount())) {
        SetErrorText(PopInsufficientMemory("R-P-BDP-1"));
        return;
    }
    if (!m_dams.Open(pop.GetCount())) {
        SetErrorText(PopInsufficientMemory("R-P-BDP-2"));
        return;
    }
    m_nPopulation = pop.GetCount();
}

int CPopReport_Pairings::FindOrAddSire(int nPop, bool& bNew)
{
    // Cleared before the error test, so a caller that gets -1 does not also see a new parent.
    bNew = false;
    if (HasError())
        return -1;
    const int slot = m_sires.FindOrAdd(nPop, bNew);
    if (slot < 0)
        SetErrorText(PopInsufficientMemory("R-P-AS-1"));
    return slot;
}

int CPopReport_Pairings::FindOrAddDam(int nPop, bool& bNew)
{
    bNew = false;
    if (HasError())
        return -1;
    const int slot = m_dams.FindOrAdd(nPop, bNew);
    if (slot < 0)
        SetErrorText(PopInsufficientMemory("R-P-AS-1"));
    return slot;
}

// Fills ints 1 and 2 of the row; the rank in int 0 is set when the rows are numbered at the end.
// Nothing here looks for an existing row, so the same pair given twice makes two rows.
int CPopReport_Pairings::AddPairing(int nSireSlot, int nDamSlot)
{
    const int row = AllocRow();
    if (row >= 0) {
        int* p = reinterpret_cast<int*>(GetRow(row));
        p[1] = nSireSlot;
        p[2] = nDamSlot;
    }
    return row;
}

void CPopReport_Pairings::EndPairings(const CPop& pop)
{
    // A pairing cut by the row limit leaves its parents' slots in the tables.
    FinishRows(pop);
    if (HasError())
        return;
    if (!m_sires.Close()) {
        SetErrorText(PopInsufficientMemory("R-P-EDP-1"));
        return;
    }
    if (!m_dams.Close())
        SetErrorText(PopInsufficientMemory("R-P-EDP-2"));
}

void CPopReport_Pairings::NoteInbreedingLimit(int nCount, int nLimitPercent)
{
    if (nCount <= 0)
        return;
    CString note;
    note.Format("%s ignored as the inbreeding limit (%d%%) was exceeded",
                FormatQuantity(0, "mating", "matings", nCount).GetString(), nLimitPercent);
    m_notes.Add(note);
}

void CPopReport_Pairings::NotePCIThreshold(int nCount, int nThresholdPercent)
{
    if (nCount <= 0)
        return;
    CString note;
    note.Format("%s ignored as the minimum pedigree completeness index (PCI) threshold (%d%%) was not reached",
                FormatQuantity(0, "mating", "matings", nCount).GetString(), nThresholdPercent);
    m_notes.Add(note);
}

void CPopReport_Pairings::NoteZeroReproductiveValue(int nCount)
{
    if (nCount <= 0)
        return;
    m_notes.Add(FormatQuantity(0, "mating", "matings", nCount) +
                " ignored because one or both parents had zero reproductive value");
}

// Goes from the row to the slot, the population number and then the name. The sires' names decide,
// and the dams' names are compared on a tie.
int CPopReport_Pairings::CompareRowsByName(const CPop& pop, int a, int b) const
{
    const int order = CompareText(pop.GetName(m_sires.GetIndividual(GetSireSlot(a))),
                                  pop.GetName(m_sires.GetIndividual(GetSireSlot(b))), CT_NOCASE | CT_EMPTYLAST);
    if (order)
        return order;
    return CompareText(pop.GetName(m_dams.GetIndividual(GetDamSlot(a))),
                       pop.GetName(m_dams.GetIndividual(GetDamSlot(b))), CT_NOCASE | CT_EMPTYLAST);
}

void CPopReport_Pairings::AppendSummaryLines(CStringArray& lines) const
{
    // When rows were dropped, the total is passed too: 100 rows kept and 250 dropped give 100 and
    // 350. Otherwise -1 takes its place.
    lines.Add(FormatQuantity(0, "%s prospective mating", "%s prospective matings", GetRowCount(),
                             GetDroppedRows() ? GetRowCount() + GetDroppedRows() : -1));
    // Counts slots, not rows, so a sire whose pairings were all cut by the row limit is still
    // included.
    lines.Add(FormatQuantity(0, "%s ~father~", "%s ~fathers~", m_sires.GetCount()));
    lines.Add(FormatQuantity(0, "%s ~mother~", "%s ~mothers~", m_dams.GetCount()));
    if (!m_strDescription.IsEmpty())
        lines.Add(m_strDescription);
}
