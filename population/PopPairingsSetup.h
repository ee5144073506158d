// What the prospective matings analyses settle before they rank: the prospective fathers and
// mothers drawn from the base population (a focus animal being the only parent of its side),
// the animals of desired and unwanted influence taken from an index, the summary sentences
// that describe them, the lists each ranking works on, and, afterwards, the pairings the user
// ticked in a result with the records and the export file made from them.
#pragma once

#include "platform/base/String.h"

#include "foundation/DateYMD.h"

#include "population/Pop.h"
#include "population/PopFilters.h"
#include "population/PopPairings.h"
#include "population/PopResultExport.h"

#include <functional>
#include <memory>
#include <vector>

class CRegDoc;
class CRegIndex;
class CPopDisplayMatrixGizmo;
class CPopDisplayVectorGizmo;
class CPopDisplayVectorGizmo_PairingsReport;
class CPopReport_PairingsMatrix;

// The animal the matings are sought for: its population number (0 none) and its side. An
// animal whose sex is not male counts as female.
struct CPopPairingsFocus {
    int m_nPop = 0;
    bool m_bMale = false;
    bool IsMale() const { return m_nPop > 0 && m_bMale; }
    bool IsFemale() const { return m_nPop > 0 && !m_bMale; }
};

// The prospective parents, each list ascending; every father and every mother is in m_all.
struct CPopProspectiveParents {
    std::vector<int> m_fathers, m_mothers, m_all;
    void Clear()
    {
        m_fathers.clear();
        m_mothers.clear();
        m_all.clear();
    }
};

// The fathers and mothers of the base population: animals only, the focus animal alone on its
// side, the others through the filter's side tests at the reference point (no filter: all
// pass). Empty text on success, "Out of memory." when the lists cannot be had (they are then
// empty).
CString SelectPopProspectiveParents(CPopRecordFetchCounter& counter, const CPop& pop, const std::vector<int>& base,
                                    const CPopPairingsFocus& focus, const CPopParentFilter* pFilter, int nReference,
                                    CPopProspectiveParents& out);

// Section A2: the restrictions of the sides that apply (the fathers' unless the focus is male,
// the mothers' unless it is female), or "No additional restrictions on prospective " + the
// parents' word ("parents", or the mates' plural with a focus animal).
CString DescribePopParentRestrictions(CReg* pReg, const CPopParentFilter& filter, const CPopPairingsFocus& focus,
                                      const CString& parentsWord);
// Section B2: "12 ~fathers~ and 30 ~mothers~ selected"; a side of the focus is left out.
CString FormatPopParentCounts(int nFathers, int nMothers, const CPopPairingsFocus& focus);

// The animals of the index that are in the population and pass the filter, ascending.
CString SelectPopInfluenceAnimals(CPopRecordFetchCounter& counter, const CPop& pop, const CRegIndex& index,
                                  const CPopInfluenceFilter& filter, int nReference, std::vector<int>& out);
// Sections A3/A4 and B3/B4 of one kind of influence ("desired" or "unwanted"): where they are
// chosen from (empty when no index is used: then "No conditions for selecting ~animals~ with
// ... influence have been defined") and their count.
void FormatPopInfluenceSections(LPCTSTR kind, const CString& chosenFrom, int nCount, CString& a, CString& b);
// "are selected from the 'Champions' index" (the index as the user knows it: its title) and the
// filter's own description after ", "; empty when the filter names no index.
CString DescribePopInfluenceChoice(CReg* pReg, const CPopInfluenceFilter& filter, const CString& indexTitle);

enum class EPopPairingsAnalysis { byGeneDiversity, byInbreeding, byInfluence };

// The lists a ranking works on. By gene diversity: the base population is the breeding pool,
// analysed with its ancestors within the generations. By inbreeding: the parents with their
// ancestors. By influence: the same, and the influence animals with theirs, as one ascending
// set. Empty text on success, else the collection's text or "Out of memory.".
CString PreparePopPairingRequest(CPopResponsivenessHandler& handler, const CPop& pop, EPopPairingsAnalysis analysis,
                                 const std::vector<int>& base, const CPopProspectiveParents& parents,
                                 const std::vector<int>& desired, const std::vector<int>& unwanted,
                                 const CPopGens& ancestors, CPopPairingRequest& out);

// ---- Follow-up of a result ---------------------------------------------------------------

// The options of the follow-up question.
enum EPopFollowUp : unsigned {
    PopFollowUpMatings = 0x1,
    PopFollowUpTrialMatings = 0x2,
    PopFollowUpExport = 0x4,
};

// The pairings (report rows, in rank order) ticked in the list (tick set 0), or marked in the
// matrix; a marked cell that shows no pairing of the report chooses nothing.
std::vector<int> CollectPopTickedPairings(const CPopDisplayVectorGizmo& list);
std::vector<int> CollectPopMarkedPairings(const CPopReport_Pairings& report, const CPopDisplayMatrixGizmo& matrix);
// The ticks or marks the user made: rows of the list, cells of the matrix.
int CountPopTicks(const CPopDisplayVectorGizmo& list);
int CountPopMarks(const CPopDisplayMatrixGizmo& matrix);

// Adds a mating (start date today, father, mother) and/or a trial mating (father, mother) for
// each chosen pairing in one change batch; a pairing with a parent that is not an animal adds
// nothing. The batch is kept only when a record was added and step() never said stop (false);
// otherwise it is undone. Gives the records kept.
int AddPopPairingRecords(CRegDoc& doc, const CPop& pop, const CPopReport_Pairings& report, const std::vector<int>& rows,
                         unsigned options, const CDateYMD& today, const std::function<bool()>& step, bool& bCancelled);

// The chosen pairings as the export writes them: the rank, the parents' names, the pairing's
// columns, then for each parent its dates, offspring, identifiers, breeder, owner and columns.
class CPopChosenPairingsTable : public CPopExportTable {
public:
    CPopChosenPairingsTable(const CPop& pop, const CPopReport_Pairings& report, std::vector<int> rows);
    ~CPopChosenPairingsTable() override;
    int GetRowCount() const override { return static_cast<int>(m_rows.size()); }
    int GetColumnCount() const override { return static_cast<int>(m_columns.size()); }
    bool HasHeadings() const override { return true; }
    CString GetHeadingText(int column) const override;
    CString GetCellText(int row, int column) const override;

private:
    enum EKind { colRank, colName, colPairing, colBare, colBreeder, colOwner, colParent };
    struct CColumn {
        EKind m_kind;
        bool m_bFather;
        int m_nId;  // the pairing column, the bare column or the parent column
        CString m_strHeading;
    };
    int GetParent(int row, bool bFather) const;

    const CPop& m_pop;
    const CPopReport_Pairings& m_report;
    std::vector<int> m_rows;
    std::vector<CColumn> m_columns;
    std::unique_ptr<CPopDisplayVectorGizmo_PairingsReport> m_pValues;  // formats the pairing columns
};
