// The matrix gizmos: bind a matrix report to a matrix result window. They hold the order of
// the rows and columns, the orderings offered and chosen, the value shown in the cells, the
// colour gradients and scales, and the cell marks of the prospective matings matrix.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "population/PopColourScale.h"

#include <vector>

class CPop;
class CPopReport_Matrix;
struct CPopMatrixInfoColumn;
struct CPopMatrixLineOrdering;
class CPopReport_AsymmetricMatrix;
class CPopReport_PairingsMatrix;
class CPopReport_SymmetricMatrix;
class CPopTabbedText;

// The settings of one value a cell can show.
struct CPopMatrixDatum {
    int m_nId = 0;
    bool m_bDisplayAlways = true;
    bool m_bGradientOffered[2] = {true, true};
    bool m_bGradientOn[2] = {true, true};
    CPopGradient m_gradient[2];
    double m_fAutoFrom[2] = {0, 0}, m_fAutoTo[2] = {0, 0};
    bool m_bUseAutoFrom[2] = {true, true}, m_bUseAutoTo[2] = {true, true};
};
// The code the datum's settings are stored under; empty for an id without one.
CString GetPopMatrixDatumCode(int id);
// The packed text "a", display-always, then per gradient: on, gradient, auto from, auto to.
CString PopMatrixDatumToText(const CPopMatrixDatum& datum);
// False for a text that is not version "a" with 10 items; stops at the first bad item.
bool PopMatrixDatumFromText(LPCTSTR text, CPopMatrixDatum& datum);

struct CPopMatrixOrdering {
    int m_nId;
    CString m_strTitle;
};

// An ordering by the smallest or largest value of one datum along each row or column.
struct CPopMatrixValueOrdering {
    int m_nId, m_nDatum;
    bool m_bMax;
};

// Display rows and columns count from 0; the report's from 1.
class CPopDisplayMatrixGizmo {
public:
    enum { ORDER_ANCESTRY = 1 };
    static constexpr COLORREF OTHER_TEXT_COLOUR = RGB(0, 0, 255);

    CPopDisplayMatrixGizmo(const CPop& pop, CPopReport_Matrix& report);
    virtual ~CPopDisplayMatrixGizmo() = default;
    CPopDisplayMatrixGizmo(const CPopDisplayMatrixGizmo&) = delete;
    CPopDisplayMatrixGizmo& operator=(const CPopDisplayMatrixGizmo&) = delete;

    const CPop& GetPop() const { return m_pop; }
    CPopReport_Matrix& GetReport() const { return m_report; }
    virtual bool IsSymmetric() const = 0;

    int GetRowCount() const { return static_cast<int>(m_rowOrder.size()); }
    int GetColumnCount() const { return static_cast<int>(m_columnOrder.size()); }
    // The report row or column at a display position.
    int GetReportRow(int row) const { return m_rowOrder[static_cast<size_t>(row)]; }
    int GetReportColumn(int column) const { return m_columnOrder[static_cast<size_t>(column)]; }
    // Whether a display row or column stands for an individual (summary lines do not).
    bool IsRowIndividual(int row) const;
    bool IsColumnIndividual(int column) const;
    CString GetRowHeaderText(int row) const;
    CString GetColumnHeaderText(int column) const;

    // The orderings offered for each axis (the symmetric gizmo offers the row list for both).
    const std::vector<CPopMatrixOrdering>& GetRowOrderings() const { return m_rowOrderings; }
    const std::vector<CPopMatrixOrdering>& GetColumnOrderings() const { return m_columnOrderings; }
    int GetRowOrdering() const { return m_nRowOrdering; }
    int GetColumnOrdering() const { return m_nColumnOrdering; }
    // False (nothing changed) for an ordering not offered.
    virtual bool SetRowOrdering(int id);
    virtual bool SetColumnOrdering(int id);

    // The individual attribute an ordering sorts by, as the bare sort key of the lists (3 the
    // birth, 4 to 18 an extra field, 19 the death, 20 the sex, 21 the offspring); 0 for others.
    virtual int GetOrderingAttribute(int ordering) const = 0;
    // The text an ordering is stored under (empty: not stored), and back.
    virtual CString GetOrderingCode(bool bRows, int ordering) const = 0;
    int FindOrderingByCode(bool bRows, const CString& code) const;
    // What the extra band (right of the rows, below the columns) shows for a display row or
    // column: the attribute or the largest or smallest value its axis is ordered by; empty
    // under another ordering. The title goes in the band's corner.
    bool HasBandValues(bool bRows) const;
    CString GetBandText(bool bRows, int index) const;
    CString GetBandTitle(bool bRows) const;

    // The value ordering of an axis with this id, or null.
    const CPopMatrixValueOrdering* FindValueOrdering(bool bRows, int ordering) const;

    // The value ids of the report, the main value (1) first.
    const std::vector<CPopMatrixDatum>& GetDatums() const { return m_datums; }
    CPopMatrixDatum* FindDatum(int id);
    int GetCurrentValue() const { return m_nCurrentValue; }
    bool SetCurrentValue(int id);
    CString GetValueName(int id) const;

    // Text of a cell: the main value, the marker when marked and, on screen, the other values
    // shown under it. bExport: only the main value and the marker.
    virtual CString GetCellText(int row, int column, bool bExport) const;
    // The gradient colour of the cell, or crNormal; crDefault for a summary row or column.
    virtual COLORREF GetCellBackColour(COLORREF crDefault, int row, int column, COLORREF crNormal);
    COLORREF GetCellTextColour(COLORREF crDefault, int row, int column, COLORREF crNormal);
    // Gradient i of the datum whose colours are shown (the current one; symmetric: 0
    // off-diagonal, 1 diagonal) changed: the scale takes it again.
    virtual void ComputeColourScales();
    CPopMatrixDatum& GetShownDatum();
    // A gradient end as its edit shows it (a zero too), and an edit's text read back: a
    // percentage's "%" taken off and the number divided by 100; text that is no number is 0.
    CString FormatGradientValue(int id, double value) const;
    double ParseGradientValue(int id, LPCTSTR text) const;

    // Marks (prospective matings chosen); only with a marker set.
    void EnableMarks(LPCTSTR marker);
    bool HasMarks() const { return !m_strMarker.IsEmpty(); }
    bool GetCellMark(int row, int column) const;
    // Display positions; out of range changes nothing.
    void ToggleCellMark(int row, int column);
    // Whether the report has a value in the cell at display positions (false out of range).
    bool HasCellValue(int row, int column) const
    {
        return row >= 0 && column >= 0 && row < GetRowCount() && column < GetColumnCount() && !IsEmpty(row, column);
    }

    // The details of one cell: its row and column individuals, the pairing's rank, every
    // value, then each individual's details and offspring (one individual on the diagonal);
    // nothing for an empty cell of two different individuals.
    void FillCellDetails(CPopTabbedText& text, int row, int column) const;
    bool m_bDetailsShowSex = true;

    // The settings under the key: datums, current value, orderings.
    void LoadState(const CString& key);
    void SaveState(const CString& key) const;

protected:
    double GetValue(int row, int column, int id) const;
    bool IsEmpty(int row, int column) const;
    CString FormatValue(int id, double value, bool bExport) const;
    void SortAxis(std::vector<int>& order, bool bRows, int ordering);
    // Offers the attribute orderings from firstId on (birth, extra fields, death, sex, offspring).
    void AddAttributeOrderings(std::vector<CPopMatrixOrdering>& list, int firstId, bool bSex = true);
    // The report's numbers of the axis's individuals that an ordering sorts by (an index
    // ordering: the parents' inbreeding and the like); null for another ordering.
    const CPopMatrixInfoColumn* FindIndexOrdering(bool bRows, int ordering) const;
    // The largest (smallest) value of the datum along a report row or column, over the cells
    // of individuals only; false when it has none.
    bool GetExtremeValue(bool bRows, const CPopMatrixValueOrdering& by, int index, double& value) const;
    // The report's ordering of an axis by one line of the other, or null.
    const CPopMatrixLineOrdering* FindLineOrdering(bool bRows, int ordering) const;
    // The smallest (ascending) or largest value of a report row or column in one line of the
    // other axis; false when it has none.
    bool GetLineValue(bool bRows, const CPopMatrixLineOrdering& by, int index, double& value) const;

    const CPop& m_pop;
    CPopReport_Matrix& m_report;
    std::vector<int> m_rowOrder, m_columnOrder;
    std::vector<CPopMatrixOrdering> m_rowOrderings, m_columnOrderings;
    std::vector<CPopMatrixValueOrdering> m_rowValueOrderings, m_columnValueOrderings;
    int m_nRowOrdering = ORDER_ANCESTRY, m_nColumnOrdering = ORDER_ANCESTRY;
    std::vector<CPopMatrixDatum> m_datums;
    int m_nCurrentValue = 1;
    CPopColourScale m_scales[2];
    CString m_strMarker;
    std::vector<bool> m_marks;
};

// Rows and columns of different individuals: orderings for each axis (ancestry, name, the
// individuals' attributes and numbers, the report's own orderings, the smallest and largest of
// each value), a choice of value, one gradient.
class CPopDisplayMatrixGizmo_Asymmetric : public CPopDisplayMatrixGizmo {
public:
    // Orderings 5 to 23 are the individuals' attributes (the symmetric ids + 2).
    enum { ORDER_NAME = 4, ORDER_BIRTH = 5, ORDER_DEATH = 21, ORDER_SEX = 22, ORDER_OFFSPRING = 23 };
    // Orderings 24 to 28 are the report's numbers of the individuals (inbreeding, completeness,
    // mean kinship, genome uniqueness, reproductive value), where it gives them.
    enum { ORDER_INDEX_FIRST = 24, ORDER_INDEX_LAST = 28 };
    // The smallest and largest main value; the report numbers those of its other values from 29
    // on (rows) or 33 on (columns), and its own orderings of the columns 29 to 32.
    enum { ORDER_VALUE_MIN = 2, ORDER_VALUE_MAX = 3 };
    enum { ORDER_REPORT_FIRST = 29, ORDER_REPORT_LAST = 32 };
    // bSexOrdering: offer the order by sex (not for a matrix of dams by sires).
    CPopDisplayMatrixGizmo_Asymmetric(const CPop& pop, CPopReport_AsymmetricMatrix& report, bool bSexOrdering = true);
    bool IsSymmetric() const override { return false; }
    // The title of one of the report's own orderings (29 to 32), and of an ordering by a metric.
    static CString GetLineOrderingTitle(int ordering);
    static CString GetLineOrderingTitleOfMetric(int metric);
    int GetOrderingAttribute(int ordering) const override;
    CString GetOrderingCode(bool bRows, int ordering) const override;
};

// The prospective matings matrix (dams by sires): its marks are the matings the user chose,
// shown with " *".
class CPopDisplayMatrixGizmo_PairingsMatrixReport : public CPopDisplayMatrixGizmo_Asymmetric {
public:
    CPopDisplayMatrixGizmo_PairingsMatrixReport(const CPop& pop, CPopReport_PairingsMatrix& report);
};

// One set of individuals on both axes: one ordering, gradient 0 off the diagonal, 1 on it.
class CPopDisplayMatrixGizmo_Symmetric : public CPopDisplayMatrixGizmo {
public:
    // Orderings 3 to 21 are the individuals' attributes, numbered as the lists' sort keys.
    enum { ORDER_NAME = 2, ORDER_BIRTH = 3, ORDER_DEATH = 19, ORDER_SEX = 20, ORDER_OFFSPRING = 21 };
    CPopDisplayMatrixGizmo_Symmetric(const CPop& pop, CPopReport_SymmetricMatrix& report);
    bool IsSymmetric() const override { return true; }
    int GetOrderingAttribute(int ordering) const override;
    CString GetOrderingCode(bool bRows, int ordering) const override;
    bool SetRowOrdering(int id) override;
    bool SetColumnOrdering(int id) override { return SetRowOrdering(id); }
    COLORREF GetCellBackColour(COLORREF crDefault, int row, int column, COLORREF crNormal) override;
    void ComputeColourScales() override;
};
