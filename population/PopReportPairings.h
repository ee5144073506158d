// The report of prospective matings: one row per pairing of a sire with a dam (its rank, the
// sire's and the dam's slots), and two parent tables that keep each sire's and each dam's own
// figures once.
#pragma once

#include "population/PopReport.h"

#include <initializer_list>

class CPopReport_Pairings : public CPopReport_List {
public:
    static constexpr int FIXED_ROW_SIZE = 12;  // the rank, the sire's slot, the dam's slot

    // One slot per distinct sire or dam: its population number, then one 4-byte cell per
    // column of the table.
    class CParentTable {
    public:
        int AddColumn(int nId, int nKind);
        int FindColumn(int nId) const;
        // The slot of every population number (none at first); false when refused.
        bool Open(int nPopulationCount);
        // Frees the population map and fits the storage to the slots; false when refused.
        bool Close();
        // The individual's slot, added with zeroed cells when new; -1 when it cannot grow.
        int FindOrAdd(int nPop, bool& bNew);
        int GetCount() const { return m_nSlots; }
        int GetIndividual(int slot) const { return *reinterpret_cast<const int*>(Slot(slot)); }
        float GetValue(int slot, int column) const;
        void SetValue(int slot, int column, float value);

    private:
        const BYTE* Slot(int slot) const
        {
            return static_cast<const BYTE*>(m_storage.GetData()) + static_cast<size_t>(slot) * SlotSize();
        }
        BYTE* Slot(int slot)
        {
            return static_cast<BYTE*>(m_storage.GetData()) + static_cast<size_t>(slot) * SlotSize();
        }
        int SlotSize() const { return 4 + m_nDataSize; }

        std::vector<CPopReport_List::CColumn> m_columns;
        int m_nDataSize = 0;
        int m_nSlots = 0;
        int m_nCapacity = 0;
        CTrackedBuffer m_storage;
        CTrackedArray<int> m_slotOf;  // population number -> slot, -1; while open
    };

    CPopReport_Pairings();
    // The pairs S x D must be at least one each way and at most the limit (taken in 64
    // bits); otherwise the error text says which. False when it set an error.
    bool CheckPairingCounts(int nSires, int nDams, long long nLimit);
    // The notes of the pairs the thresholds left out (PCI, inbreeding, reproductive value),
    // or, without rows, the text that nothing was found (and why).
    void ReportIgnoredPairings(int nInbreeding, int nPCI, int nZeroReproductive, int nLimitFPercent,
                               int nLimitPCIPercent);
    // The values a ranking declares, each with its column group and sort keys; each returns its
    // column. The ranking value (its id) comes first, with the order by rank. A value of the pairs has its
    // group at the position (0 fixed, 1 visible) and its sort keys at their own position; a value
    // of the parents goes into both tables, its group fixed and its keys at the group's position.
    int DeclareRankingValue(int nColumnId);
    int DeclarePairingValue(int nColumnId, int nGroupId, int nPosition, std::initializer_list<int> keys,
                            int nKeyPosition);
    int DeclareParentValue(int nColumnId, int nGroupId, int nPosition, std::initializer_list<int> keys);
    // Starts the filling: ranking column, direction and row limit, and opens both tables.
    void BeginPairings(const CPop& pop, int nRankingColumn, bool bAscending, int nRowLimit);
    // The slot of a sire (or dam); -1, with the error "R-P-AS-1", when the table cannot grow,
    // and at once when the report has an error.
    int FindOrAddSire(int nPop, bool& bNew);
    int FindOrAddDam(int nPop, bool& bNew);
    // A row for the pairing of the two slots; -1 when none could be added.
    int AddPairing(int nSireSlot, int nDamSlot);
    // With a row limit, cuts the rows back to it once they pass twice the limit.
    void TrimPairings(const CPop& pop) { PruneRows(pop); }
    // Sorts, cuts to the limit, numbers the rows and closes both tables.
    void EndPairings(const CPop& pop);
    int GetSireSlot(int row) const { return reinterpret_cast<const int*>(GetRow(row))[1]; }
    int GetDamSlot(int row) const { return reinterpret_cast<const int*>(GetRow(row))[2]; }
    int FindSireColumn(int nId) const { return m_sires.FindColumn(nId); }
    int FindDamColumn(int nId) const { return m_dams.FindColumn(nId); }
    float GetDamValue(int slot, int column) const { return m_dams.GetValue(slot, column); }
    float GetSireValue(int slot, int column) const { return m_sires.GetValue(slot, column); }
    void SetSireValue(int slot, int column, float value) { m_sires.SetValue(slot, column, value); }
    void SetDamValue(int slot, int column, float value) { m_dams.SetValue(slot, column, value); }
    // The notes of pairings left out, each only when the count is above 0.
    void NoteInbreedingLimit(int nCount, int nLimitPercent);
    void NotePCIThreshold(int nCount, int nThresholdPercent);
    void NoteZeroReproductiveValue(int nCount);

    int CompareRowsByName(const CPop& pop, int a, int b) const override;
    int GetSortKeyColumns(int nSortKey, std::vector<int>& out) const override;
    int GetGroupColumns(int nGroup, std::vector<CPopRankedColumn>& out) const override;
    std::unique_ptr<CSortState> CreateSortState(int nSortKey) const override;
    void AppendSummaryLines(CStringArray& lines) const override;

    CParentTable m_sires, m_dams;
    int m_nPopulation = 0;
    CString m_strDescription;  // the ranking's "ranked by" line
};
