/*
 * Supplies what the shared pair menu builder needs to make a trial mating's menus. A constant
 * table holds the command numbers, texts, parent fields and a function for the entries of related
 * records; the builder's constructor passes it to the base class, which does the rest. The entries
 * for searching and for tagging come from one list of texts and differ in their first command
 * number.
 */
#include "records/trialmating/window/TrialMatingEntMenus.h"

#include "foundation/Terms.h"

#include "records/mating/window/MatingPopCmds.h"
#include "records/trialmating/window/TrialMatingCmds.h"

namespace {
struct SItem {
    UINT nID;  // 0: a separator
    const char* text;
};
// The position of a text is its distance from the first command, and MakeSubsetCmd turns that
// distance back into the subset number, so the order must match the command numbers.
const char* const kSubsetTexts[] = {
    "Matings With The Same Parents",        "Matings With The Same ~Father~",       "Matings With The Same ~Mother~",
    "Trial Matings With The Same ~Father~", "Trial Matings With The Same ~Mother~",
};
// Stops the build when a search command is added without its text, or the other way round. The tag
// range is not covered by this check.
static_assert(std::size(kSubsetTexts) == ID_TRIALMATING_SEARCH_LAST - ID_TRIALMATING_SEARCH_FIRST + 1);

}  // namespace

std::vector<CEntMenuEntry> GetTrialMatingSubsetMenuEntries(BOOL bTag)
{
    // The matings, a separator, then the trial matings.
    const UINT nFirst = bTag ? ID_TRIALMATING_TAG_FIRST : ID_TRIALMATING_SEARCH_FIRST;
    std::vector<CEntMenuEntry> entries;
    for (UINT i = 0; i < std::size(kSubsetTexts); ++i) {
        // Position 3 is the first text about trial matings. The separator is an empty entry and
        // uses up no number: the entry after it is still nFirst + 3.
        if (i == 3)
            entries.push_back({});
        entries.push_back({nFirst + i, ExpandTerms(kSubsetTexts[i])});
    }
    return entries;
}

namespace {
const SPairEntMenus kTrialMatingMenus = {
    ID_TRIALMATING_NEW_MATING,
    "Add Mating With Same Parents...",
    ID_TRIALMATING_FATHER_SET,
    ID_TRIALMATING_MOTHER_SET,
    ID_TRIALMATING_POP_FOUNDER_METRICS,
    ID_TRIALMATING_POP_RELATIONSHIP_MATRIX,
    "Founder Metrics For This ~Trial Mating~...",
    "Relationship/Kinship Matrix For This ~Trial Mating~...",
    tm_refanimal_father,
    tm_refanimal_mother,
    &GetTrialMatingSubsetMenuEntries,
    false,
};
}  // namespace

CTrialMatingEntMenuBuilder::CTrialMatingEntMenuBuilder() : CPairEntMenuBuilder(kTrialMatingMenus) {}
