/*
 * Feeds the shared pair menu builder with what is particular to matings: command ids, texts and
 * the two parent fields. Two constant tables hold the subset menus, and Entries turns one of them
 * into menu entries each time a menu asks. The settings table near the end carries a pointer to
 * GetMatingSubsetMenuEntries, so the builder gets either list without knowing the record kind.
 */
#include "records/mating/window/MatingEntMenus.h"

#include "foundation/Terms.h"

#include "records/mating/window/MatingCmds.h"
#include "records/mating/window/MatingPopCmds.h"

namespace {
struct SItem {
    UINT nID;  // 0: a separator
    const char* text;
};
// kTag below has the same eight rows in the same order with tag ids; a subset added to one table
// needs its counterpart in the other for the two menus to keep matching.
const SItem kAssociated[] = {
    {ID_MATING_SEARCH_CHILDREN, "~Children~"},
    {0, nullptr},
    {ID_MATING_SEARCH_SAME_FATHER, "Matings With The Same ~Father~"},
    {ID_MATING_SEARCH_SAME_MOTHER, "Matings With The Same ~Mother~"},
    {ID_MATING_SEARCH_SAME_PARENTS, "Matings With The Same Parents"},
    {0, nullptr},
    {ID_MATING_SEARCH_TRIALS_SAME_FATHER, "Trial Matings With The Same ~Father~"},
    {ID_MATING_SEARCH_TRIALS_SAME_MOTHER, "Trial Matings With The Same ~Mother~"},
};
const SItem kTag[] = {
    {ID_MATING_TAG_CHILDREN, "~Children~"},
    {0, nullptr},
    {ID_MATING_TAG_SAME_FATHER, "Matings With The Same ~Father~"},
    {ID_MATING_TAG_SAME_MOTHER, "Matings With The Same ~Mother~"},
    {ID_MATING_TAG_SAME_PARENTS, "Matings With The Same Parents"},
    {0, nullptr},
    {ID_MATING_TAG_TRIALS_SAME_FATHER, "Trial Matings With The Same ~Father~"},
    {ID_MATING_TAG_TRIALS_SAME_MOTHER, "Trial Matings With The Same ~Mother~"},
};

// Terms are expanded on each call, not when the tables are set up. A separator has a null text,
// which is turned into an empty string here and never reaches ExpandTerms.
std::vector<CEntMenuEntry> Entries(const SItem* pItems, size_t n)
{
    std::vector<CEntMenuEntry> entries;
    for (size_t i = 0; i < n; ++i)
        entries.push_back({pItems[i].nID, pItems[i].text ? ExpandTerms(pItems[i].text) : CString()});
    return entries;
}

}  // namespace

std::vector<CEntMenuEntry> GetMatingSubsetMenuEntries(BOOL bTag)
{
    return bTag ? Entries(kTag, std::size(kTag)) : Entries(kAssociated, std::size(kAssociated));
}

namespace {
const SPairEntMenus kMatingMenus = {
    ID_MATING_LITTER_MATES,
    "~Litter~ Mates...",
    ID_MATING_FATHER_SET,
    ID_MATING_MOTHER_SET,
    ID_MATING_POP_FOUNDER_METRICS,
    ID_MATING_POP_RELATIONSHIP_MATRIX,
    "Founder Metrics For This ~Mating~...",
    "Relationship/Kinship Matrix For This ~Mating~...",
    m_refanimal_father,
    m_refanimal_mother,
    &GetMatingSubsetMenuEntries,
    true,
};
}  // namespace

CMatingEntMenuBuilder::CMatingEntMenuBuilder() : CPairEntMenuBuilder(kMatingMenus) {}
