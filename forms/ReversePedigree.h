#pragma once
// The reverse pedigree: the descendants of an animal or of a pair drawn as a plain-text tree,
// a pedigree chart turned round. The root stands in the middle, the first half of its
// children above it and the second half below, and every child in turn has the first half of
// its own children above it and the rest below, down to the generations asked. It is the body
// of the descendants forms' reverse pedigree kinds, meant for a fixed-pitch table style.
#include "platform/base/String.h"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

class CReg;
class CDateYMD;
class CDescendentList;
class CProgressDisplay;

// Flags of a chart line, passed down the drawing and to each line.
enum EReversePedigreeFlag : int {
    rpf_compact = 0x1,           // one line per animal, no connector lines between entries
    rpf_last_line = 0x2,         // no continuation line after it
    rpf_above = 0x4,             // the entry lies above its parent
    rpf_below = 0x8,             // ... below it
    rpf_first_line = 0x10,       // no line break before it
    rpf_deduplicated = 0x20,     // an animal reached along several lines is expanded once
    rpf_top_of_group = 0x40,     // topmost entry of a group above its parent
    rpf_bottom_of_group = 0x80,  // bottom-most entry of a group below its parent
    rpf_root = 0x100,
};

// A chart of every line of descent grows as the breeding goes on, so it stops at this many
// lines and says so.
constexpr int REVERSE_PEDIGREE_MAX_LINES = 100000;
// Lines drawn before the progress display (with its Cancel) opens, and between two looks at it.
constexpr int REVERSE_PEDIGREE_PROGRESS_AFTER = 5000;
constexpr int REVERSE_PEDIGREE_PROGRESS_STEP = 500;
// The most generations a descendants form asks for.
constexpr int REVERSE_PEDIGREE_MAX_GENERATIONS = 30;

// What the descendants form asks of the chart.
struct CReversePedigreeOptions {
    int m_nGenerations = 1;  // 1 to 30: the root's children alone at 1
    // 0 name, 1 date of birth (latest first), 2 closest generation, 3 occurrences; the
    // children collected for one animal are all of one generation and found once, so the
    // last two order them by name.
    int m_nSortOrder = 0;
    CString m_strCustomText;   // expanded for each animal and added to its details
    BOOL m_bGenetics = FALSE;  // the genotype is among the details (a gene set is loaded)
    BOOL m_bCompact = FALSE;
    BOOL m_bDeduplicated = FALSE;
};

enum class EReversePedigreeResult { done, truncated, cancelled };

class CReversePedigree {
public:
    CReversePedigree(CReg& animals, const CReversePedigreeOptions& options);
    virtual ~CReversePedigree();
    CReversePedigree(const CReversePedigree&) = delete;
    CReversePedigree& operator=(const CReversePedigree&) = delete;

    // The chart below the root: children are the root's children in the options' order, and
    // descendants every descendant found to the generations asked (the deduplicated chart
    // expands an animal only at its closest generation, and only once; it may be null for the
    // other charts). A chart that reaches the line limit ends with a note; a cancelled one is
    // the cancellation note alone.
    EReversePedigreeResult Build(CString& out, const std::vector<int>& children, const CDescendentList* pDescendants,
                                 const CString& rootName);

    // The animal's children (an animal of unset sex has none) in the options' order.
    void GetSortedChildren(int nEntry, std::vector<int>& children);
    void SortEntries(std::vector<int>& entries);
    // An entry's text: short titled name, sex letter, the marker "*" when it is not expanded
    // here, then its details after ", " (compact) or on a second line under the name.
    CString BuildEntryText(int nEntry, bool bMarked, int nFlags, const CString& indent, const CString& continuation);
    // The details of an entry joined by ", ": date of birth, inbreeding, genotype (with a
    // gene set), full breed and the custom text, each only when not empty.
    virtual CString BuildDetails(int nEntry);

    // The lines drawn so far.
    int GetLineCount() const { return m_nLines; }

    // Splits a list: the first half (count / 2 entries) goes above its parent, the rest below.
    static void SplitInHalves(const std::vector<int>& list, std::vector<int>& upper, std::vector<int>& lower);

private:
    void DrawBranch(int nFlags, uint64_t sideMask, uint64_t lineMask, int nLevel, const std::vector<int>& list);
    void DrawLine(int nFlags, const CString& indent, const CString& continuation, const CString& text);
    // False once the chart must stop: the line limit is reached or the user cancelled.
    bool KeepGoing();

    CReg& m_animals;
    CReversePedigreeOptions m_options;
    const CDescendentList* m_pDescendants = nullptr;
    std::unordered_set<int> m_drawn;  // the deduplicated chart's expanded animals
    CString m_text;
    int m_nLines = 0;
    int m_nNextProgressCheck = REVERSE_PEDIGREE_PROGRESS_AFTER;
    bool m_bTruncated = false;
    bool m_bCancelled = false;
    std::unique_ptr<CProgressDisplay> m_pProgress;
    bool m_bProgressTried = false;
};

// The chart of an animal's descendants (root: its full titled name) to the options'
// generations, without the count line of the form.
EReversePedigreeResult BuildReversePedigreeOfAnimal(CString& out, CReg& animals, int nEntry,
                                                    const CReversePedigreeOptions& options);
// The same for the offspring of a pair (root: "father x mother" by their short titled names);
// a complete date of birth keeps only the offspring born that day. Empty without both parents.
EReversePedigreeResult BuildReversePedigreeOfPair(CString& out, CReg& animals, int nFather, int nMother,
                                                  const CDateYMD& born, const CReversePedigreeOptions& options);
