// The base population of an analysis dialog: the individuals of the chosen records that pass
// the dialog's input filter, and the sentences of the summary that describe that choice. And
// the run of a founder-analysis report over the base population and its ancestors.
#pragma once

#include "platform/base/String.h"

#include "population/Pop.h"
#include "population/PopFounderAnalysis.h"
#include "population/PopInputs.h"
#include "population/PopRecordSource.h"
#include "population/PopTracking.h"

#include <functional>
#include <vector>

class CEntIterator;
class CPopReport;
class CPopResponsivenessHandler;
class CReg;

// The summary text: section list A, then B; the blank line only when both have text.
CString JoinPopSummary(const CString& a, const CString& b);
// The lines of a section list joined with single spaces.
CString GetPopSectionsText(const CPopInputDescriptions& sections);

// The record kind of a register number (1 animals, 2 matings, 4 trial matings); animals for
// any other.
EPopKind GetPopKindOfReg(int nReg);
// The kind's names in title case, terms expanded: "Animal"/"Animals" ...
void GetPopKindNames(EPopKind kind, CString& singular, CString& plural);

// The filter sentence (section A1): the description, or "All ... as chosen above will be
// included" when it is empty; the breeding-pool wording adds " in the breeding pool".
CString FormatPopFilterSentence(EPopKind kind, const CString& description, bool bBreedingPool);
// The selected-count sentence (section B1): "12 animals selected" ...
CString FormatPopSelectedSentence(EPopKind kind, int nCount, bool bBreedingPool);
// "3 ~animals~ (1 tag matched)": the count with its word, the tag-matched count when above 0.
CString FormatPopCountWithTagMatched(int nCount, int nTagged, LPCTSTR singular, LPCTSTR plural);

// The individuals of the scope's records of the kind, in scope order: records without an
// individual are skipped, and so are those the test refuses (no test: all pass). The list
// grows as records come, so a scope that yields more records than it counted loses none.
void CollectPopBasePopulation(const CPop& pop, EPopKind kind, CEntIterator& scope,
                              const std::function<bool(int)>& passes, std::vector<int>& base);

// A founder-analysis report (effective ancestors, founder metrics) over the base population as
// its reference group, the analysed members being the base and its ancestors within the
// generations. Empty text on success, else the collection's text; the report keeps its own
// error text. The peak memory of the run goes to nPeak.
template <typename Report>
CString RunPopFounderReport(Report& report, CPopResponsivenessHandler& handler, const CPop& pop,
                            const std::vector<int>& base, const CPopGens& ancestors, const CPopGeneDropParams& params,
                            long long& nPeak);

// The summary above a result: the report's summary lines that have text, joined with ", ".
CString FormatPopResultSummary(const CPopReport& report);
// The notes under a result: the report's notes, then "Memory usage: ..." when the peak is above
// 0, joined with ". ".
CString FormatPopResultNotes(const CStringArray& notes, long long nPeak);

// The same for any computation over the reference groups: generate(groups) fills the report.
template <typename Generate>
CString RunPopGroupsReport(CPopResponsivenessHandler& handler, const CPop& pop, const std::vector<int>& base,
                           const CPopGens& ancestors, long long& nPeak, Generate generate)
{
    nPeak = 0;
    CPopTrackerScope tracker;
    CPopAncestry members;
    const CString text =
        CollectIndividualsAncestry(handler, pop, base.data(), static_cast<int>(base.size()), ancestors, members);
    if (!text.IsEmpty())
        return text;
    CPopReferenceGroups groups;
    groups.m_groups.Add(base.data(), static_cast<int>(base.size()));
    groups.m_pMembers = members.GetList();
    groups.m_nMembers = members.GetCount();
    generate(groups);
    nPeak = tracker.GetPeak();
    return CString();
}

template <typename Report>
CString RunPopFounderReport(Report& report, CPopResponsivenessHandler& handler, const CPop& pop,
                            const std::vector<int>& base, const CPopGens& ancestors, const CPopGeneDropParams& params,
                            long long& nPeak)
{
    return RunPopGroupsReport(handler, pop, base, ancestors, nPeak, [&](const CPopReferenceGroups& groups) {
        report.Generate(handler, pop, groups, params);
    });
}
