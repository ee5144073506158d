// Printing a tabular report of records with a report layout: one row per record, one column
// per output field, headings, grid lines, a running balance for the kinds that keep one, and
// nested groups with a header block each. Columns that do not fit the page width continue on
// further pages to the right ("column pages"). The report draws through a print job, which
// keeps the bands, pages and labels.
#pragma once

#include "platform/base/Map.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"
#include "platform/gdi/GdiTypes.h"

#include "forms/ReportLayout.h"

#include <functional>
#include <memory>
#include <vector>

class CBrush;
class CDC;
class CReg;
class CTypesetter;

// The print job as the report sees it: it moves from label to label and draws the bands; the
// report asks it for room on the body and draws its rows there.
class CReportPrintJob {
public:
    virtual ~CReportPrintJob() = default;
    virtual CDC* GetPrintDC() = 0;
    // The database's text styles.
    virtual const CMapStringToString* GetTextStyles() = 0;
    // The current label's body (the label's printable part less the bands).
    virtual RECT GetBodyRect() = 0;
    // The next free y of the body; starts a new label when none is open or the body is full
    // (and says so).
    virtual int GetCurrentY(BOOL* pbNewLabel = nullptr) = 0;
    // The body bottom makes the next GetCurrentY start a new label.
    virtual void SetCurrentY(int y) = 0;
    // The job stopped or the user pressed Cancel.
    virtual BOOL IsStopped() = 0;
    virtual void ShowStatus(const CString& text) = 0;
};

// Record values enter the report's typeset text escaped, so that they print as written.
CString ExpandReportText(const CReg& reg, int nEntry, const CString& templ);

class CReportPrinter {
public:
    // The records in the scope's order; the balance type is the one of the index the report
    // was asked from. Colour: the printer configuration prints in colour.
    CReportPrinter(CReg& reg, const CReportLayout& layout, std::vector<int> entries, int nBalanceType, BOOL bColour);
    ~CReportPrinter();
    CReportPrinter(const CReportPrinter&) = delete;
    CReportPrinter& operator=(const CReportPrinter&) = delete;

    // Whether every column and grouping level of the layout reads.
    static BOOL IsLayoutValid(const CReportLayout& layout);

    // One copy. The columns are laid out by the first copy and kept for the later ones; when
    // they need several column pages the user is asked once whether to go on. FALSE stops the
    // job (that answer was No).
    BOOL PrintCopy(CReportPrintJob& job);

    // The column page being drawn: the job's bands show their texts on page 0 only.
    int GetColumnPage() const { return m_nColumnPage; }
    const CReportLayout& GetLayout() const { return m_layout; }
    const std::vector<int>& GetEntries() const { return m_entries; }
    const std::vector<int>& GetColumnPageStarts() const { return m_columnPageStarts; }
    const std::vector<int>& GetColumnPositions() const { return m_columnPositions; }
    int GetGapX() const { return m_gapX; }
    int GetGapY() const { return m_gapY; }
    int GetCellInsetX() const { return m_cellInsetX; }
    int GetFirstColumnOffset() const { return m_firstColumnOffset; }
    // How many times the group keys of all records were made (one pass per grouping level).
    int GetKeyPasses() const { return m_nKeyPasses; }

private:
    struct SRow {
        int nEntry = -1;
        int nHeight = 0;
        std::vector<CString> texts;  // one per column
        // The cells as measured, drawn as they are (the balance column's is made when drawn).
        std::vector<std::unique_ptr<CTypesetter>> layouts;
    };

    BOOL LayOutColumns(CReportPrintJob& job);
    int Dev(double inches, int dots) const;
    int ColumnWidth(size_t c) const;
    void Typeset(CTypesetter& ts, CReportPrintJob& job, const CString& text, int maxWidth, int maxHeight,
                 LPCTSTR style) const;
    int TextHeight(CReportPrintJob& job, const CString& text, int width, LPCTSTR style) const;
    void DrawCell(CReportPrintJob& job, const CString& text, const RECT& cell, LPCTSTR style) const;
    void DrawLaidOut(CReportPrintJob& job, CTypesetter& ts, const RECT& cell) const;
    void MakeRow(CReportPrintJob& job, SRow& row, BOOL bFirstOfCall);
    void Fill(CDC* pDC, int left, int top, int right, int bottom) const;
    // All text black unless the printer configuration prints in colour.
    UINT DrawFlags() const;
    BOOL PrintRecords(CReportPrintJob& job, const std::vector<int>& entries, const CString* pHeader,
                      LPCTSTR headerStyle);
    BOOL PrintGroup(CReportPrintJob& job, const std::vector<int>& entries, const CString& header, int nLevel);

    CReg& m_reg;
    CReportLayout m_layout;
    std::vector<int> m_entries;
    int m_nBalanceType;
    BOOL m_bColour;

    std::vector<std::unique_ptr<CReportLayoutOutputField>> m_columns;
    std::vector<int> m_columnPageStarts;
    std::vector<int> m_columnPositions;
    int m_nDotsX = 96, m_nDotsY = 96;
    int m_gapX = 0, m_gapY = 0, m_lineWidth = 0, m_lineHeight = 0;
    int m_firstColumnOffset = 0, m_topOffset = 0, m_cellInsetX = 0, m_cellInsetY = 0;
    int m_headingHeight = 0;
    int m_nColumnPage = 0;
    int m_nBlocks = 0;
    int m_nKeyPasses = 0;
    std::unique_ptr<CBrush> m_pGridBrush;
    std::vector<BYTE> m_balance;  // the running balance of the current PrintRecords call
};
