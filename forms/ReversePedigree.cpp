/*
 * Draws an animal's or a pair's descendants as a tree of text lines with the root in the middle.
 * Build draws half of the first generation above the root line and half below it, and DrawBranch
 * repeats that split for the children of each entry down to the last generation. DrawLine appends
 * to the shared text and counts line breaks; KeepGoing reads that count before each entry and sets
 * the truncated or cancelled flag, which ends the whole recursion. The two functions at the end
 * find and sort the first generation, gather the descendants for a deduplicated chart and then
 * call Build.
 */
#include "forms/ReversePedigree.h"

#include "foundation/DateYMD.h"
#include "foundation/Preferences.h"
#include "foundation/ProgressDisplay.h"
#include "foundation/Terms.h"

#include "database/ArchiveWithProgress.h"
#include "database/Ent.h"
#include "database/FieldIds.h"
#include "registers/Reg.h"

#include "records/animal/AnimalEnt.h"
#include "records/animal/AnimalGenetics.h"
#include "records/animal/Descendants.h"
#include "records/animal/Inbreeding.h"

#include <algorithm>

namespace {

// The pieces the chart is drawn with.
const char* const kConnectorEnd = "+-- ";    // the root and the outer entry of a group
// Has the same width as the other connector, so names in a group line up.
const char* const kConnectorInner = "|-- ";  // every other entry
// Bar and blank segment are both seven characters wide, one segment for each generation, so a
// connector's column depends on its level alone: 3 for the first generation, 10 for the second.
const char* const kSegmentBar = "  |    ";
const char* const kSegmentBlank = "       ";
const char* const kRootIndent = " ";
// The bar stands in column 3, where the connectors of the first generation are.
const char* const kRootContinuation = "   |";
const char* const kMarker = "*";

// The 64-bit one matters: shifting a plain int would fail for the higher generations. n has to
// stay below 64.
uint64_t Bit(int n)
{
    return uint64_t(1) << n;
}

int CountLineBreaks(const CString& text)
{
    int count = 0;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] == '\n')
            ++count;
    return count;
}

}  // namespace

CReversePedigree::CReversePedigree(CReg& animals, const CReversePedigreeOptions& options)
    : m_animals(animals), m_options(options)
{
    // DrawBranch keeps one mask bit for each level and uses bits up to the number of generations,
    // so the maximum has to stay below 64.
    m_options.m_nGenerations = std::clamp(m_options.m_nGenerations, 1, REVERSE_PEDIGREE_MAX_GENERATIONS);
}

CReversePedigree::~CReversePedigree() = default;

// With an odd count the extra entry goes to the lower half: five entries give two above and three
// below, and an only child stands below its parent.
void CReversePedigree::SplitInHalves(const std::vector<int>& list, std::vector<int>& upper, std::vector<int>& lower)
{
    const size_t half = list.size() / 2;
    upper.assign(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(half));
    lower.assign(list.begin() + static_cast<std::ptrdiff_t>(half), list.end());
}

// The names and dates are read once before sorting, so that comparing does not load records again
// and again.
void CReversePedigree::SortEntries(std::vector<int>& entries)
{
    struct SKey {
        int entry;
        CString name;
        CDateYMD born;
    };
    std::vector<SKey> keys;
    keys.reserve(entries.size());
    for (int entry : entries) {
        SKey key{entry, CString(), CDateYMD()};
        // An entry whose record cannot be read stays in the list, with an empty name and date.
        if (CEnt* pEnt = m_animals.GetEnt(entry)) {
            key.name = pEnt->GetTextFieldVal(a_str_name);
            pEnt->GetDateFieldVal(a_date_birth, key.born.m_year, key.born.m_month, key.born.m_day);
        }
        keys.push_back(key);
    }
    // Every other value of the option sorts by name, which also settles equal birth dates.
    const bool byBirth = m_options.m_nSortOrder == 1;
    std::stable_sort(keys.begin(), keys.end(), [byBirth](const SKey& a, const SKey& b) {
        if (byBirth) {
            const int c = a.born.Compare(b.born);
            if (c != 0)
                return c > 0;  // latest first
        }
        return a.name.Collate(b.name) < 0;
    });
    for (size_t i = 0; i < keys.size(); ++i)
        entries[i] = keys[i].entry;
}

void CReversePedigree::GetSortedChildren(int nEntry, std::vector<int>& children)
{
    GetChildren(m_animals, nEntry, children);
    SortEntries(children);
}

// Puts the details into one line separated by commas. Parts that are empty leave no comma behind,
// and a record that cannot be read gives an empty text.
CString CReversePedigree::BuildDetails(int nEntry)
{
    CString details;
    auto add = [&details](const CString& part) {
        if (part.IsEmpty())
            return;
        if (!details.IsEmpty())
            details += ", ";
        details += part;
    };
    CEnt* pEnt = m_animals.GetEnt(nEntry);
    if (!pEnt)
        return details;
    CDateYMD born;
    pEnt->GetDateFieldVal(a_date_birth, born.m_year, born.m_month, born.m_day);
    add(born.Format(Prefs().m_strOutputDateFormat));
    const CString inbreeding = FormatInbreedingToken(m_animals, nEntry, CStringArray());
    if (!inbreeding.IsEmpty())
        add(inbreeding + " " + ExpandTerms("~InbreedPercent~%"));
    if (m_options.m_bGenetics)
        add(GetGenotypeText(m_animals, nEntry));
    // The record may have been released by the calls above: read it again.
    if ((pEnt = m_animals.GetEnt(nEntry)) != nullptr)
        add(pEnt->GetTextFieldVal(a_str_breeddb_full));
    if (!m_options.m_strCustomText.IsEmpty())
        add(m_animals.ExpandFieldTokens(nEntry, m_options.m_strCustomText));
    return details;
}

// The name is copied out of the record before BuildDetails runs, because the calls in there may
// release the record. An entry that is not an animal gets no name but can still carry the marker.
CString CReversePedigree::BuildEntryText(int nEntry, bool bMarked, int nFlags, const CString& indent,
                                         const CString& continuation)
{
    CString text;
    if (auto* pAnimal = dynamic_cast<CAnimalEnt*>(m_animals.GetEnt(nEntry)))
        text = pAnimal->GetShortTitledName() + " " + pAnimal->GetSexLetter();
    if (bMarked)
        text += kMarker;
    const CString details = BuildDetails(nEntry);
    if (details.IsEmpty())
        return text;
    if (nFlags & rpf_compact)
        return text + ", " + details;
    // The details stand on a second line, four columns right of the name.
    CString second = continuation;
    while (second.GetLength() < indent.GetLength() + 4)
        second += ' ';
    return text + "\n" + second + "    " + details;
}

// The break goes in front of an entry, not behind it. An entry that is neither compact nor flagged
// as last is followed by a line holding only the bars, so with details on their own line it adds
// three breaks: before the name, before the details and before the bars.
void CReversePedigree::DrawLine(int nFlags, const CString& indent, const CString& continuation, const CString& text)
{
    CString line;
    if (!(nFlags & rpf_first_line))
        line += "\n";
    line += indent;
    line += (nFlags & (rpf_top_of_group | rpf_bottom_of_group | rpf_root)) ? kConnectorEnd : kConnectorInner;
    line += text;
    if (!(nFlags & rpf_last_line) && !(nFlags & rpf_compact) && !continuation.IsEmpty())
        line += "\n" + continuation;
    // Counts the breaks inside the entry's text as well, since the limit in KeepGoing is on lines,
    // not on entries.
    m_nLines += CountLineBreaks(line);
    m_text += line;
}

// Once it has returned false it keeps doing so until Build resets the flags.
bool CReversePedigree::KeepGoing()
{
    if (m_bTruncated || m_bCancelled)
        return false;
    // Tested before an entry is drawn, so the chart can pass the limit by the lines of one entry.
    if (m_nLines >= REVERSE_PEDIGREE_MAX_LINES) {
        m_bTruncated = true;
        return false;
    }
    // Until the line count reaches the first checkpoint nothing is shown, so short charts do not
    // open a progress display.
    if (m_nLines < m_nNextProgressCheck)
        return true;
    m_nNextProgressCheck = m_nLines + REVERSE_PEDIGREE_PROGRESS_STEP;
    // The display is asked for once; when there is none the drawing goes on without it.
    if (!m_bProgressTried) {
        m_bProgressTried = true;
        m_pProgress = NewProgressDisplay();
        if (m_pProgress) {
            m_pProgress->Start(nullptr, 0, ExpandTerms("Drawing the ~ReversePedigree~..."),
                               CArchiveWithProgressDlg::styleProgress);
            m_pProgress->SetRange(0, REVERSE_PEDIGREE_MAX_LINES);
        }
    }
    if (m_pProgress) {
        m_pProgress->Advance(REVERSE_PEDIGREE_PROGRESS_STEP);
        if (m_pProgress->PumpMessages())
            m_bCancelled = true;
    }
    // Records may be released here, which is why DrawBranch holds entry numbers and no record
    // pointers across its calls.
    m_animals.TrimResidentEnts(FALSE);
    return !m_bCancelled;
}

// Draws each entry of one group between its own upper and lower children. Bit n of sideMask says
// that the path at level n lies above its parent, and bits beyond nLevel are 0 on entry. Bit n of
// lineMask says that the path's entry at level n is not the outermost of its group, so its bar has
// to run on past it.
void CReversePedigree::DrawBranch(int nFlags, uint64_t sideMask, uint64_t lineMask, int nLevel,
                                  const std::vector<int>& list)
{
    const int generations = m_options.m_nGenerations;
    if (nLevel >= generations)
        return;
    const bool lastLevel = nLevel == generations - 1;
    const bool above = (sideMask & Bit(nLevel)) != 0;
    const bool expandable = nLevel + 1 < generations;
    const uint64_t pathBits = Bit(nLevel + 1) - 1;  // bits 0 to nLevel
    const size_t count = list.size();
    std::vector<int> children, upper, lower;
    for (size_t i = 0; i < count; ++i) {
        if (!KeepGoing())
            return;
        const int entry = list[i];
        // The entry farthest from the parent: the first of a group above it, the last of a group
        // below it.
        const bool outermost = above ? i == 0 : i + 1 == count;
        if (outermost)
            lineMask &= ~Bit(nLevel);
        else
            lineMask |= Bit(nLevel);

        bool marked = false;
        if (nFlags & rpf_deduplicated) {
            // Each animal is drawn with its children once, at its lowest generation. One listed
            // with generation 1 but met at level 2 gets the marker and no children, and so does a
            // second meeting at the same level. An animal not in the list is drawn in full where
            // it is met first.
            const CDescendent* pFound = m_pDescendants ? m_pDescendants->Find(entry) : nullptr;
            if ((pFound && pFound->m_nLowestGeneration != nLevel) || m_drawn.count(entry))
                marked = true;
            else
                m_drawn.insert(entry);
        }
        upper.clear();
        lower.clear();
        if (!marked && expandable) {
            GetSortedChildren(entry, children);
            SplitInHalves(children, upper, lower);
        }
        DrawBranch(nFlags, sideMask | Bit(nLevel + 1), lineMask, nLevel + 1, upper);
        // The recursion may have ended early; without this test the entry would still be added
        // after the point where the chart was cut.
        if (m_bTruncated || m_bCancelled)
            return;

        CString indent(kRootIndent);
        for (int level = 0; level < nLevel; ++level) {
            // Where the path turns from above to below or back, the bar joins the entry at that
            // level to its parent and crosses this line, even if that entry is the outermost. An
            // outermost entry above the root thus has a bar beside its lower children and none
            // beside its upper ones.
            const bool changesSide = ((sideMask >> level) & 1) != ((sideMask >> (level + 1)) & 1);
            indent += changesSide || (lineMask & Bit(level)) ? kSegmentBar : kSegmentBlank;
        }
        CString continuation = indent;
        indent += "  ";
        // An entry above its parent always needs the bar down to it; one below needs it only when
        // more of its group follow.
        continuation += above || !outermost ? kSegmentBar : kSegmentBlank;
        continuation += "  ";
        // Starts the line to the lower children, in the column where their connectors will stand.
        if (!lower.empty() && expandable)
            continuation += "|";

        int lineFlags = nFlags | (above ? rpf_above : rpf_below);
        if (lastLevel) {
            if (i == 0 && (sideMask & pathBits) == pathBits)
                lineFlags |= rpf_first_line;
            else if (i + 1 == count && sideMask == 0)
                lineFlags |= rpf_last_line;
        }
        if (above && i == 0)
            lineFlags |= rpf_top_of_group;
        if (!above && i + 1 == count)
            lineFlags |= rpf_bottom_of_group;
        DrawLine(lineFlags, indent, continuation, BuildEntryText(entry, marked, nFlags, indent, continuation));

        // The mask is passed on unchanged: its bit for the next level is 0, which means below.
        DrawBranch(nFlags, sideMask, lineMask, nLevel + 1, lower);
        if (m_bTruncated || m_bCancelled)
            return;
    }
}

// Expects the children already sorted and resets the text, counters and flags of an earlier call.
// The descendants are borrowed and have to live until it returns; null leaves a deduplicated chart
// to go by first meeting alone.
EReversePedigreeResult CReversePedigree::Build(CString& out, const std::vector<int>& children,
                                               const CDescendentList* pDescendants, const CString& rootName)
{
    m_text.Empty();
    m_nLines = 0;
    m_nNextProgressCheck = REVERSE_PEDIGREE_PROGRESS_AFTER;
    m_bTruncated = m_bCancelled = false;
    m_drawn.clear();
    m_pDescendants = pDescendants;

    int flags = 0;
    if (m_options.m_bCompact)
        flags |= rpf_compact;
    if (m_options.m_bDeduplicated)
        flags |= rpf_deduplicated;
    std::vector<int> upper, lower;
    SplitInHalves(children, upper, lower);
    DrawBranch(flags, 1, 0, 0, upper);
    if (KeepGoing())
        DrawLine(flags | rpf_root, kRootIndent, kRootContinuation, rootName);
    // After a cut or a cancel this returns at its first check, so nothing follows the point where
    // the chart stopped.
    DrawBranch(flags, 0, 0, 0, lower);
    m_pProgress.reset();

    // A cancelled chart is replaced by the message, whereas a truncated one keeps what was drawn
    // and gets a note.
    if (m_bCancelled) {
        out = ExpandTerms("The ~ReversePedigree~ was cancelled.");
        return EReversePedigreeResult::cancelled;
    }
    out = m_text;
    if (m_bTruncated) {
        CString note;
        note.Format("\n\nThe chart stops here: it has reached %d lines.", REVERSE_PEDIGREE_MAX_LINES);
        if (!m_options.m_bDeduplicated)
            note += " A deduplicated chart draws each animal's descendants only once.";
        out += ExpandTerms(note);
        return EReversePedigreeResult::truncated;
    }
    return EReversePedigreeResult::done;
}

EReversePedigreeResult BuildReversePedigreeOfAnimal(CString& out, CReg& animals, int nEntry,
                                                    const CReversePedigreeOptions& options)
{
    CReversePedigree chart(animals, options);
    CString rootName;
    // When there is no such animal the root line has no name, but the chart is still built.
    if (auto* pAnimal = dynamic_cast<CAnimalEnt*>(animals.IsEntAllocated(nEntry) ? animals.GetEnt(nEntry) : nullptr))
        rootName = pAnimal->GetFullTitledName();
    std::vector<int> children;
    chart.GetSortedChildren(nEntry, children);
    CDescendentList descendants;
    // Counting from 0 gives the animal's children the same number as their level in DrawBranch,
    // which compares the two.
    if (options.m_bDeduplicated)
        CollectDescendantsWithCounts(animals, nEntry, 0, std::clamp(options.m_nGenerations, 1, 30), descendants);
    return chart.Build(out, children, options.m_bDeduplicated ? &descendants : nullptr, rootName);
}

EReversePedigreeResult BuildReversePedigreeOfPair(CString& out, CReg& animals, int nFather, int nMother,
                                                  const CDateYMD& born, const CReversePedigreeOptions& options)
{
    out.Empty();
    auto* pFather = dynamic_cast<CAnimalEnt*>(animals.IsEntAllocated(nFather) ? animals.GetEnt(nFather) : nullptr);
    // Copied before the mother's record is read; after that the pointers are only tested for null.
    const CString father = pFather ? pFather->GetShortTitledName() : CString();
    auto* pMother = dynamic_cast<CAnimalEnt*>(animals.IsEntAllocated(nMother) ? animals.GetEnt(nMother) : nullptr);
    const CString mother = pMother ? pMother->GetShortTitledName() : CString();
    // If either parent is missing the chart is empty, yet the result is done.
    if (!pFather || !pMother)
        return EReversePedigreeResult::done;
    CDWordArray found;
    // An incomplete birth date is not used to narrow the search; null is passed in its place.
    FindChildrenOfPair(found, animals, nFather, nMother, born.IsComplete() ? &born : nullptr, cop_both);
    std::vector<int> children;
    for (INT_PTR i = 0; i < found.GetSize(); ++i)
        children.push_back(int(found[i]));
    CReversePedigree chart(animals, options);
    chart.SortEntries(children);
    // The pair's offspring are its first generation, their descendants the next ones.
    CDescendentList descendants;
    if (options.m_bDeduplicated)
        for (int child : children) {
            // The children are entered by hand as generation 0, since the call below gathers what
            // comes after them. With four generations it starts at 1 and gets the remaining three.
            descendants.FindOrAdd(child).AddOccurrences(0, 1);
            CollectDescendantsWithCounts(animals, child, 1, std::clamp(options.m_nGenerations, 1, 30) - 1, descendants);
        }
    return chart.Build(out, children, options.m_bDeduplicated ? &descendants : nullptr, father + " x " + mother);
}
