/*
 * Gathers the population numbers behind a dialog's chosen records and words the texts shown around
 * its analysis. CollectPopBasePopulation turns the scope's records into population numbers, which
 * RunPopGroupsReport takes both as the start set of the ancestry and as the reference group. The
 * filter and selected-count sentences share GetPopKindNames, so a kind has the same name in both.
 * The joining functions pass over empty parts, so a separator stands only between two texts.
 * Nothing is kept between calls.
 */
#include "population/PopBasePopulation.h"

#include "foundation/EntryNo.h"
#include "foundation/NumberText.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "registers/EntIterator.h"

#include "population/PopReport.h"
#include "population/PopText.h"

#include <algorithm>

CString JoinPopSummary(const CString& a, const CString& b)
{
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return a + "\r\n\r\n" + b;
}

CString GetPopSectionsText(const CPopInputDescriptions& sections)
{
    // By section number; equal numbers keep the order they were set in.
    std::vector<std::pair<int, CString>> lines = sections.GetLines();
    // Works on a copy, so the sections keep their own order.
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    CString text;
    for (const auto& line : lines) {
        if (line.second.IsEmpty())
            continue;
        if (!text.IsEmpty())
            text += ' ';
        text += line.second;
    }
    return text;
}

EPopKind GetPopKindOfReg(int nReg)
{
    switch (nReg) {
    case 2:
        return popMating;
    case 4:
        return popTrialMating;
    default:
        return popAnimal;
    }
}

void GetPopKindNames(EPopKind kind, CString& singular, CString& plural)
{
    switch (kind) {
    case popMating:
        singular = "Mating";
        plural = "Matings";
        break;
    case popTrialMating:
        singular = "Trial Mating";
        plural = "Trial Matings";
        break;
    default:
        singular = ToTitleCase(ExpandTerms("~animal~"));
        plural = ToTitleCase(ExpandTerms("~animals~"));
        break;
    }
}

CString FormatPopFilterSentence(EPopKind kind, const CString& description, bool bBreedingPool)
{
    CString singular, plural;
    GetPopKindNames(kind, singular, plural);
    const CString pool = bBreedingPool ? " in the breeding pool" : "";
    if (description.IsEmpty()) {
        CString lower = plural;
        lower.MakeLower();
        return "All " + lower + " as chosen above will be included" + pool;
    }
    // With a description, only the animal sentence is in the plural and takes the pool wording; a
    // mating one is the singular name and the description.
    if (kind == popAnimal)
        return plural + pool + " " + description;
    return singular + " " + description;
}

CString FormatPopSelectedSentence(EPopKind kind, int nCount, bool bBreedingPool)
{
    CString singular, plural;
    GetPopKindNames(kind, singular, plural);
    singular.MakeLower();
    plural.MakeLower();
    return FormatQuantity(nCount, singular, plural) + " selected" + (bBreedingPool ? " in the breeding pool" : "");
}

CString FormatPopCountWithTagMatched(int nCount, int nTagged, LPCTSTR singular, LPCTSTR plural)
{
    CString text = FormatQuantity(nCount, ExpandTerms(singular), ExpandTerms(plural));
    if (nTagged > 0)
        text += " (" + FormatCountText(0, nTagged) + " tag matched)";
    return text;
}

void CollectPopBasePopulation(const CPop& pop, EPopKind kind, CEntIterator& scope,
                              const std::function<bool(int)>& passes, std::vector<int>& base)
{
    base.clear();
    // The count only sizes the first reservation; the loop goes by First and Next, and a count of
    // 0 or less still walks the scope.
    const int nCounted = scope.GetCount();
    if (nCounted > 0)
        base.reserve(static_cast<size_t>(nCounted));
    for (int entry = scope.First(); IsEntryNo(entry); entry = scope.Next()) {
        const int n = pop.Find(kind, entry);
        if (n <= 0)
            continue;
        // An empty function lets all pass, and calling one would throw, so it is tested first.
        if (passes && !passes(n))
            continue;
        base.push_back(n);
    }
    base.shrink_to_fit();
}

CString FormatPopResultSummary(const CPopReport& report)
{
    CStringArray lines;
    report.AppendSummaryLines(lines);
    CString summary;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        if (lines[i].IsEmpty())
            continue;
        if (!summary.IsEmpty())
            summary += ", ";
        summary += lines[i];
    }
    return summary;
}

CString FormatPopResultNotes(const CStringArray& notes, long long nPeak)
{
    CString text;
    for (INT_PTR i = 0; i < notes.GetSize(); ++i) {
        if (notes[i].IsEmpty())
            continue;
        if (!text.IsEmpty())
            text += ". ";
        text += notes[i];
    }
    // Formatted apart from the notes, so that the separator is added only once there is something
    // to put after it.
    CString memory;
    FormatPopMemoryUsage(memory, nPeak);
    if (!memory.IsEmpty()) {
        if (!text.IsEmpty())
            text += ". ";
        text += memory;
    }
    return text;
}
