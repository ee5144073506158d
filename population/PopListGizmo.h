// The list gizmos: what a result list window asks about its rows. A gizmo says which columns
// exist and are shown (through column groups the user switches on and off), what each cell
// shows, in which orders the rows can be listed and how two rows compare, and which rows are
// ticked; it keeps the chosen groups and order in the display strings between showings.
// Sources of rows: bare population individuals, an individuals report, a pairings report.
#pragma once

#include "platform/base/String.h"

#include "population/PopReport.h"
#include "population/PopResultColumns.h"

#include <memory>
#include <vector>

class CPop;
class CPopTabbedText;
class CPopReport_Individuals;
class CPopReport_Pairings;

// One list column: its id, how values are shown and its title (empty: the catalogue's).
struct CPopColumnDesc {
    int m_nId = 0;
    int m_nFlags = 0;      // EPopColumnFlags
    int m_nDecimals = -1;  // -1: the inbreeding precision
    CString m_strZero;     // the text of an integer 0; empty: the number format decides
    CString m_strNonZero;  // the text of any other integer; empty: the number
    CString m_strTitle;

    CPopColumnDesc() : CPopColumnDesc(0, PCF_DEFAULT, -1) {}
    // PCF_DEFAULT in the flags takes the column's default flags.
    CPopColumnDesc(int nId, int nFlags, int nDecimals = -1);
};

// A number with at most so many decimals (-1: the inbreeding precision), trailing zeros dropped.
CString FormatPopDecimal(double value, int nDecimals);
// A decimal or integer value as the column shows it; bExport gives plain numbers.
CString FormatPopRealCell(const CPopColumnDesc& column, double value, bool bExport);
CString FormatPopIntCell(const CPopColumnDesc& column, int value, bool bExport);

// The text of a bare individual column (3 to 26) for one individual.
CString GetPopIndividualCellText(const CPop& pop, int nPop, int nColumnId, bool bExport);
// The order of two individuals for a bare individual sort key (2 to 25); 0 for others.
int ComparePopPidsBySortKey(const CPop& pop, int nSortKey, int a, int b);

class CPopDisplayVectorGizmo {
public:
    struct CGroup {
        int m_nId;
        int m_nPosition;
        int m_nState;  // POP_COLUMN_GROUP_FIXED, POP_COLUMN_GROUP_VISIBLE
    };
    struct CSortKey {
        int m_nId;
        int m_nPosition;
    };

    explicit CPopDisplayVectorGizmo(const CPop& pop);
    virtual ~CPopDisplayVectorGizmo();

    // Nothing when the group is offered already.
    void AddColumnGroup(int nId, int nPosition, int nState);
    // The first key added becomes the current one.
    void AddSortKey(int nId, int nPosition);
    // The groups and sort keys offered for individuals: bit 1 the sex, bit 2 the parents,
    // bit 4 the parents' dates of birth.
    void AddIndividualColumnGroups(unsigned options);
    void AddIndividualSortKeys(unsigned options);

    // The rows, in their own order.
    void SetRows(int nRows);
    int GetRowCount() const { return m_nRows; }
    int GetRowAt(int position) const { return m_order[static_cast<size_t>(position)]; }
    int GetPositionOf(int row) const { return m_positions[static_cast<size_t>(row)]; }

    int GetCurrentSortKey() const { return m_nSortKey; }
    void SetCurrentSortKey(int nSortKey) { m_nSortKey = nSortKey; }
    // The explicit default when set, else the first key at position 0, then 1, else the first.
    int GetDefaultSortKey() const;
    // The sort keys as "Order by" lists them: by position, equal positions in offering order.
    std::vector<int> GetListedSortKeys() const;
    // Orders the rows by the current sort key; the positions follow the order.
    void Sort();

    std::vector<CGroup>& GetColumnGroups() { return m_groups; }
    const std::vector<CSortKey>& GetSortKeys() const { return m_sortKeys; }
    // The codes of the groups the user chose, in offering order, joined by ",".
    CString GetChosenGroupsText() const;
    // Reads (bSave false) or writes the chosen groups ("_COLGROUPS") and the order ("_SORTBY")
    // under the key; reading ends with a sort. An empty key reads nothing and sorts by the
    // default key.
    void ExchangeState(LPCTSTR key, bool bSave);

    // The shown columns: the tick column, the current key's columns, then the shown groups'
    // columns ordered by rank (stable), each id once.
    void RebuildColumns();
    const std::vector<CPopColumnDesc>& GetShownColumns() const { return m_shown; }
    const CPopColumnDesc* FindShownColumn(int nId) const;
    CString GetShownColumnTitle(const CPopColumnDesc& column) const;

    // Tick sets: one bit per row. The marker follows the rank of a row ticked in set 0.
    void SetTickSetCount(int n);
    int GetTickSetCount() const { return static_cast<int>(m_ticks.size()); }
    void SetTick(int set, int row, bool bTicked);
    bool IsTicked(int set, int row) const;
    int GetTickedCount(int set) const;
    CString m_strTickMarker;
    int m_nTickColumnFlags = 0;  // bit 0: show the tick column
    CString m_strTickColumnTitle, m_strTicked, m_strUnticked;

    virtual void GetGroupColumns(int nGroup, std::vector<CPopRankedColumn>& out) const;
    virtual void GetSortKeyColumns(int nSortKey, std::vector<int>& out) const;
    // The text of a cell of a row (not a display position); bExport for an export file.
    virtual CString GetCellText(int row, int nColumnId, bool bExport) const;
    // The details pane's text for a row: empty for a bare list.
    virtual void FillRowDetails(CPopTabbedText& text, int row) const;

    const CPop& GetPop() const { return m_pop; }
    bool m_bDetailsShowSex = true;
    bool m_bDetailsShowRank = true;
    int m_nExplicitDefaultSortKey = 0;

protected:
    // The individual of every row, for the order by name that is worked out from sort keys of
    // the names once (long lists); false when the rows are not individuals.
    virtual bool GetRowIndividuals(std::vector<int>& pids) const
    {
        (void)pids;
        return false;
    }
    virtual void BeginSort() {}
    virtual int CompareRows(int a, int b) const = 0;
    virtual void EndSort() {}
    // Between BeginSort and EndSort: each row's value that CompareRows orders by first (a
    // smaller one first), when it orders by one value; false otherwise.
    virtual bool GetLeadingValues(std::vector<double>& values) const
    {
        (void)values;
        return false;
    }

    const CPop& m_pop;
    std::vector<CGroup> m_groups;
    std::vector<CSortKey> m_sortKeys;
    int m_nSortKey = 0;
    std::vector<CPopColumnDesc> m_shown;
    std::vector<int> m_order, m_positions;
    int m_nRows = 0;
    std::vector<std::vector<bool>> m_ticks;
    std::vector<int> m_tickCounts;
};

// Rows of population individuals.
class CPopDisplayVectorGizmo_BarePIDs : public CPopDisplayVectorGizmo {
public:
    using CPopDisplayVectorGizmo::CPopDisplayVectorGizmo;
    // The individuals, one per row; the rows become these.
    void SetIndividuals(std::vector<int> pids);
    void GetGroupColumns(int nGroup, std::vector<CPopRankedColumn>& out) const override;
    void GetSortKeyColumns(int nSortKey, std::vector<int>& out) const override;
    CString GetCellText(int row, int nColumnId, bool bExport) const override;

protected:
    bool GetRowIndividuals(std::vector<int>& pids) const override
    {
        pids = m_pids;
        return true;
    }
    int CompareRows(int a, int b) const override;
    std::vector<int> m_pids;
};

// Rows of a list report.
class CPopDisplayVectorGizmo_ListReport : public CPopDisplayVectorGizmo {
public:
    using CPopDisplayVectorGizmo::CPopDisplayVectorGizmo;
    // Appends the report's groups and sort keys, takes its default key and makes its rows.
    void AttachReport(const CPopReport_List& report);
    // A title, the rank (when shown) and every value of the row's report columns.
    void FillRowDetails(CPopTabbedText& text, int row) const override;
    void GetGroupColumns(int nGroup, std::vector<CPopRankedColumn>& out) const override;
    void GetSortKeyColumns(int nSortKey, std::vector<int>& out) const override;
    CString GetCellText(int row, int nColumnId, bool bExport) const override;

protected:
    void BeginSort() override;
    int CompareRows(int a, int b) const override;
    void EndSort() override;
    bool GetLeadingValues(std::vector<double>& values) const override;
    CString FormatReportValue(int row, int column, const CPopColumnDesc& desc, bool bExport) const;

    const CPopReport_List* m_pReport = nullptr;
    std::unique_ptr<CPopReport_List::CSortState> m_pSortState;
};

class CPopDisplayVectorGizmo_IndividualsReport : public CPopDisplayVectorGizmo_ListReport {
public:
    // Option bits as AddIndividualColumnGroups; the sex (bit 1) is always offered.
    CPopDisplayVectorGizmo_IndividualsReport(const CPop& pop, unsigned options);
    void SetIndividualsReport(const CPopReport_Individuals& report);
    // The report's lines, then the individual's details and offspring by mate.
    void FillRowDetails(CPopTabbedText& text, int row) const override;
    void GetGroupColumns(int nGroup, std::vector<CPopRankedColumn>& out) const override;
    void GetSortKeyColumns(int nSortKey, std::vector<int>& out) const override;
    CString GetCellText(int row, int nColumnId, bool bExport) const override;

protected:
    bool GetRowIndividuals(std::vector<int>& pids) const override;
    void BeginSort() override;
    int CompareRows(int a, int b) const override;

private:
    const CPopReport_Individuals* m_pIndividuals = nullptr;
};

class CPopDisplayVectorGizmo_PairingsReport : public CPopDisplayVectorGizmo_ListReport {
public:
    explicit CPopDisplayVectorGizmo_PairingsReport(const CPop& pop);
    // Binds the report and one tick set, whose rows show the marker " *" after their rank.
    void SetPairingsReport(const CPopReport_Pairings& report);
    // The report's lines, then the father's and the mother's details.
    void FillRowDetails(CPopTabbedText& text, int row) const override;
    CString GetCellText(int row, int nColumnId, bool bExport) const override;
    int GetFather(int row) const;
    int GetMother(int row) const;

private:
    const CPopReport_Pairings* m_pPairings = nullptr;
};
