// The reports the population analyses fill: the report base with its error text and notes,
// and the list report, a table of fixed-size rows with typed value columns that is ranked by
// one column and cut to a row limit.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

#include "population/PopResultColumns.h"
#include "population/PopTracking.h"

#include <memory>
#include <vector>

class CPop;

class CPopReport {
public:
    virtual ~CPopReport() = default;
    // Appends the lines shown above the result.
    virtual void AppendSummaryLines(CStringArray& lines) const { (void)lines; }
    // Appends the lines that describe the analysis (its inputs, its memory usage).
    virtual void AppendDescriptionLines(CStringArray& lines) const
    {
        for (INT_PTR i = 0; i < m_description.GetSize(); ++i)
            lines.Add(m_description[i]);
    }

    // A non-empty text ends the report's use; an empty (or null) one makes it valid again.
    void SetErrorText(LPCTSTR text) { m_strError = text ? text : ""; }
    const CString& GetErrorText() const { return m_strError; }
    bool HasError() const { return !m_strError.IsEmpty(); }

    CStringArray m_notes;        // what the analysis left out
    CStringArray m_description;  // the description lines the run adds

private:
    CString m_strError;
};

class CPopReport_List : public CPopReport {
public:
    enum EColumnKind { kindFloat = 1, kindInt = 2 };
    struct CColumn {
        int m_nId;
        int m_nKind;
        int m_nOffset;  // in the column part of a row
    };
    struct CColumnGroup {
        int m_nId;
        int m_nPosition;
        int m_nState;  // 0x1 fixed, 0x2 visible
    };
    struct CSortKey {
        int m_nId;
        int m_nPosition;
    };

    // The fixed part of a row: the rank, then what the concrete report keeps.
    explicit CPopReport_List(int nFixedRowSize);

    // Appends a column (id, kind) and gives its index; each adds 4 bytes to a row.
    int AddColumn(int nId, int nKind);
    // The index of the first column with the id; -1 when none.
    int FindValueColumn(int nId) const;
    void AddColumnGroup(int nId, int nPosition, int nState) { m_groups.push_back({nId, nPosition, nState}); }
    void AddSortKey(int nId, int nPosition) { m_sortKeys.push_back({nId, nPosition}); }
    // The engine starts filling: the default sort key, the ranking column and direction and the
    // row limit (0 or -1: none).
    void BeginRanking(int nDefaultSortKey, int nRankingColumn, bool bAscending, int nRowLimit);

    // A new row (contents undefined) or -1 when the storage cannot grow (the error text then
    // says so). It does not test the error text.
    int AllocRow();
    // Room for n rows, the existing ones copied (never fewer than the rows in use); n <= 0
    // frees the storage and leaves the row count. FALSE, with the error "R-L-RR-1" and the
    // old storage kept, when the memory is refused.
    bool ReserveRows(int n);
    // Cell writes; nothing once the report has an error.
    void SetRowValue(int row, int column, float value);
    void SetRowInteger(int row, int column, int value);
    float GetRowValue(int row, int column) const;
    int GetRowInteger(int row, int column) const;
    int GetRank(int row) const { return *reinterpret_cast<const int*>(GetRow(row)); }

    // Orders the rows by the ranking column, then by the report's comparison of names.
    void SortRows(const CPop& pop);
    // With a row limit and more than twice as many rows: sorts and keeps the limit.
    void PruneRows(const CPop& pop);
    // Ends the filling: sorts, cuts to the limit, fits the storage, numbers the ranks.
    void FinishRows(const CPop& pop);
    // The ranking column scaled to 0 (worst) .. 1 (best).
    void NormaliseRankingValues();
    // "No results found." when the report is valid and has no rows.
    void SetNoResultsText();

    // How the list orders its rows by a sort key: Compare < 0 when row a comes first. It
    // resolves its columns once and must not outlive the report.
    class CSortState {
    public:
        CSortState(const CPopReport_List& report, int nSortKey) : m_pReport(&report), m_nSortKey(nSortKey) {}
        virtual ~CSortState() = default;
        virtual int Compare(const CPop& pop, int a, int b) const = 0;
        int GetSortKey() const { return m_nSortKey; }
        // When Compare starts with one column of the row: that column's value of a row, negated
        // when larger values come first, so that a smaller leading value always comes first and
        // Compare need only be asked on ties. A long list reads each row's value once.
        bool HasLeadingValue() const { return m_leading.m_nIndex >= 0; }
        double GetLeadingValue(int row) const;

    protected:
        // The column of the id with its kind; index -1 when the report lacks it.
        struct CColumnRef {
            int m_nIndex = -1;
            int m_nKind = 0;
        };
        CColumnRef ResolveColumn(int nId) const;
        // Smaller first (< 0 when a's value is smaller); 0 for a missing column.
        int CompareColumn(int a, int b, const CColumnRef& column) const;
        // The first step of Compare is CompareColumn on this column (negated when bLargerFirst).
        void SetLeadingColumn(const CColumnRef& column, bool bLargerFirst);

        const CPopReport_List* m_pReport;
        int m_nSortKey;

    private:
        CColumnRef m_leading;
        bool m_bLeadingLargerFirst = false;
    };
    // Slot 3: appends the columns a sort key of this report puts in front; 1 when the key is
    // one of the report's.
    virtual int GetSortKeyColumns(int nSortKey, std::vector<int>& out) const
    {
        (void)nSortKey;
        (void)out;
        return 0;
    }
    // Slot 4: appends the ranked columns of one of the report's column groups; 1 when it is.
    virtual int GetGroupColumns(int nGroup, std::vector<CPopRankedColumn>& out) const
    {
        (void)nGroup;
        (void)out;
        return 0;
    }
    // Slot 5: the sort state of one of the report's sort keys; none for any other key.
    virtual std::unique_ptr<CSortState> CreateSortState(int nSortKey) const
    {
        (void)nSortKey;
        return nullptr;
    }

    // Slot 2: < 0 when row a comes first on equal ranking values.
    virtual int CompareRowsByName(const CPop& pop, int a, int b) const
    {
        (void)pop;
        (void)a;
        (void)b;
        return 0;
    }

    int GetRowCount() const { return m_nRows; }
    int GetRowCapacity() const { return m_nCapacity; }
    int GetDroppedRows() const { return m_nDropped; }
    int GetRowSize() const { return m_nFixedSize + m_nColumnSize; }
    bool IsFilling() const { return m_bFilling; }
    const std::vector<CColumn>& GetColumns() const { return m_columns; }
    const std::vector<CColumnGroup>& GetColumnGroups() const { return m_groups; }
    const std::vector<CSortKey>& GetSortKeys() const { return m_sortKeys; }
    int GetDefaultSortKey() const { return m_nDefaultSortKey; }
    const BYTE* GetRow(int row) const { return static_cast<const BYTE*>(m_rows.GetData()) + RowOffset(row); }
    BYTE* GetRow(int row) { return static_cast<BYTE*>(m_rows.GetData()) + RowOffset(row); }

    CString m_strRowNoun = "Result";
    CString m_strRowNounPlural = "Results";

protected:
    size_t RowOffset(int row) const { return static_cast<size_t>(row) * static_cast<size_t>(GetRowSize()); }
    int CompareRows(const CPop& pop, int a, int b) const;

    bool m_bNotRanked = true;
    bool m_bFilling = false;
    int m_nFixedSize;
    int m_nColumnSize = 0;
    std::vector<CColumn> m_columns;
    int m_nRows = 0;
    int m_nCapacity = 0;
    CTrackedBuffer m_rows;
    int m_nDropped = 0;
    int m_nRankingColumn = 0;
    int m_nSortColumn = -2;  // the ranking column's index while SortRows runs; -2 otherwise
    bool m_bAscending = false;
    int m_nRowLimit = 0;
    std::vector<CColumnGroup> m_groups;
    std::vector<CSortKey> m_sortKeys;
    int m_nDefaultSortKey = 0;
};

// The report's description lines without the empty ones, joined with ", ".
void JoinPopReportDescription(const CPopReport& report, CString& out);

// An axis of a matrix report: the identifiers (population numbers, or negative for summary
// lines) at positions 1..count, and the same sorted for lookup.
class CPopMatrixAxis {
public:
    void SetIdentifiers(const std::vector<int>& identifiers) { m_ids = identifiers; }
    int GetCount() const { return static_cast<int>(m_ids.size()); }
    int GetIdentifier(int position) const { return m_ids[static_cast<size_t>(position - 1)]; }
    // (identifier of position p, p) for p = 1..count, ascending by identifier.
    void SortIdentifierPairs();
    // The position of the identifier; 0 when absent.
    int FindPosition(int identifier) const;

private:
    std::vector<int> m_ids;
    std::vector<std::pair<int, int>> m_pairs;
};
