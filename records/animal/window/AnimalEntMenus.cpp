/*
 * Extends the generic record menus with the animal items, appending to a CMenu that the caller
 * passes in. Where an override extends a base method, the base adds its items first and the free
 * functions here append the rest. The subset table is turned into entries once with search ids and
 * once with tag ids, so both submenus keep one order. Each popup is built in a local CMenu, then
 * detached into its parent. The items carry only ids and texts; no command runs here.
 */
#include "records/animal/window/AnimalEntMenus.h"

#include "resources/animal/ids/AnimalCommands.h"
#include "resources/animal/ids/AnimalGeneticsPage.h"
#include "resources/population/ids/PopulationCommands.h"

#include "foundation/Terms.h"

#include "records/animal/AnimalCommands.h"
#include "records/animal/AnimalEnt.h"
#include "records/animal/window/AnimalPopCmds.h"
#include "records/animal/window/AnimalRelatedRecords.h"

// Yields 14 entries: the 12 commands and two separators, which stand as -1 in the order table.
// bTag changes only the id, so a subset has the same text in both submenus.
std::vector<CEntMenuEntry> GetSubsetMenuEntries(BOOL bTag)
{
    using A = CAnimalEnt;
    // In menu order: the descendants, the siblings, the records of other kinds.
    static const int order[] = {A::subset_descendants,
                                -1,
                                A::subset_fathersibs,
                                A::subset_mothersibs,
                                A::subset_fullsibs,
                                A::subset_littersibs,
                                -1,
                                A::subset_vaccinations,
                                A::subset_vetrecs,
                                A::subset_matings,
                                A::subset_trialmatings,
                                A::subset_appts,
                                A::subset_accts,
                                A::subset_showings};
    std::vector<CEntMenuEntry> entries;
    for (int subset : order) {
        CEntMenuEntry entry;
        // For -1 the entry keeps its default values, which mark a separator.
        if (subset >= 0) {
            const SSubsetCommand& command = GetSubsetCommand(subset);
            entry.nID = bTag ? command.nTagId : command.nSearchId;
            entry.text = ExpandTerms(command.pszMenuText);
        }
        entries.push_back(entry);
    }
    return entries;
}

void CAnimalEntMenuBuilder::AddRelationMenus(CEnt& ent, CMenu& menu)
{
    // The separator is only wanted between groups; in an empty menu it would be the first line.
    if (menu.GetMenuItemCount() > 0)
        menu.AppendMenu(MF_SEPARATOR);
    AddAssociatedRecordsMenuItem(ent, menu, GetSubsetMenuEntries(FALSE));
    AddAddAssociatedRecordMenuItem(ent, menu, GetCreateMenuEntries());
    AddTagAssociatedRecordsMenuItem(ent, menu, GetSubsetMenuEntries(TRUE));
    AddAnimalLinkedRecordsMenu(ent, menu);
}

namespace {
// Both callers append submenus straight after these two items, so the closing separator belongs
// here.
void AppendTradeItems(CMenu& menu)
{
    menu.AppendMenu(MF_STRING, ID_ANIMAL_RECORD_PURCHASE, ExpandTerms("Record Purchase Of This ~Child~/~Animal~..."));
    menu.AppendMenu(MF_STRING, ID_ANIMAL_RECORD_SALE, ExpandTerms("Record Sale Of This ~Child~/~Animal~..."));
    menu.AppendMenu(MF_SEPARATOR);
}
}  // namespace

void CAnimalEntMenuBuilder::FillToolsMenu(CEnt& ent, CMenu& menu, CMenu* pAdvanced)
{
    // The base gets both menus; the animal items below go into the main one, and pAdvanced is only
    // passed on.
    CEntMenuBuilder::FillToolsMenu(ent, menu, pAdvanced);
    AppendTradeItems(menu);
    AppendPopulationAnalysisMenus(menu);
    CMenu sub;
    sub.CreatePopupMenu();
    sub.AppendMenu(MF_STRING, ID_ANIMAL_COVARIANCE_RELATIVES, "Covariance Analysis - Between Relatives...");
    sub.AppendMenu(MF_STRING, ID_ANIMAL_COVARIANCE_TRAITS, "Covariance Analysis - Between Traits...");
    sub.AppendMenu(MF_STRING, ID_ANIMAL_GENE_FREQ_ANALYSIS, "Gene Frequency Analysis...");
    sub.AppendMenu(MF_STRING, ID_ANIMAL_GENE_PROB_ANALYSIS, "Gene Probability Analysis...");
    // Detach gives the popup's handle to the parent menu. Without it the destructor of sub would
    // destroy the popup at the end of the function and leave the item with a dead handle.
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), "Mendelian Genetics");
}

void CAnimalEntMenuBuilder::AddKindPopupItems(CEnt& ent, CMenu& menu)
{
    CEntMenuBuilder::AddKindPopupItems(ent, menu);
    // Counted after the base call, so items from the caller and from the base are both set off
    // from the trade items.
    if (menu.GetMenuItemCount() > 0)
        menu.AppendMenu(MF_SEPARATOR);
    AppendTradeItems(menu);
    AppendAnimalPopulationAnalysisMenus(menu);
}

void AppendPopulationAnalysisMenus(CMenu& menu)
{
    struct SItem {
        UINT id;
        const char* text;
    };
    const CString prioritised = ExpandTerms("~Prioritised~");
    CMenu matings;
    matings.CreatePopupMenu();
    for (const SItem& item : {SItem{ID_POP_PAIRINGS_BY_INBREEDING, " By Inbreeding..."},
                              SItem{ID_POP_PAIRINGS_BY_INFLUENCE, " By Influence..."},
                              SItem{ID_POP_PAIRINGS_BY_GENE_DIVERSITY_METRICS, " By Gene Diversity Metrics..."}})
        matings.AppendMenu(MF_STRING, item.id, prioritised + item.text);
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(matings.Detach()), "Prospective Matings");
    CMenu analyses;
    analyses.CreatePopupMenu();
    for (const SItem& item :
         {SItem{ID_POP_KEY_METRICS, "Key Metrics..."}, SItem{ID_POP_FOUNDER_METRICS, "Founder Metrics..."},
          SItem{ID_POP_FOUNDER_CONTRIBUTIONS, "Founder Contributions..."},
          SItem{ID_POP_FOUNDER_GENOME_UNIQUENESSES, "Founder Genome Uniquenesses..."},
          SItem{ID_POP_RELATIONSHIP_MATRIX, "Relationship/Kinship Matrix..."},
          SItem{ID_POP_GENE_DIVERSITY_METRICS, "Gene Diversity Metrics..."},
          SItem{ID_POP_EFFECTIVE_ANCESTORS, "Effective Ancestors..."}})
        analyses.AppendMenu(MF_STRING, item.id, item.text);
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(analyses.Detach()), "Population Analysis");
}

void AppendRefShortcutMenus(CMenu& menu)
{
    struct SLink {
        const char* title;
        UINT firstId;
        const char* key;
    };
    static const SLink links[] = {{"~Father~", ID_ANIMAL_FATHER_SET, "F2"},
                                  {"~Mother~", ID_ANIMAL_MOTHER_SET, "F3"},
                                  {"Breeder", ID_ANIMAL_BREEDER_SET, "F4"},
                                  {"Owner", ID_ANIMAL_OWNER_SET, "F5"}};
    // The three commands of a link are taken as firstId, firstId + 1 and firstId + 2, so the ids
    // for set, details and go to must stay consecutive in that order. For the father the keys
    // shown are F2, Ctrl+F2 and Shift+F2.
    for (const SLink& link : links) {
        CMenu sub;
        sub.CreatePopupMenu();
        const CString key(link.key);
        // The text after the tab is only displayed, in the menu's key column; it does not make the
        // key work.
        sub.AppendMenu(MF_STRING, link.firstId, "Set/Change...\t" + key);
        sub.AppendMenu(MF_STRING, link.firstId + 1, "Details...\tCtrl+" + key);
        sub.AppendMenu(MF_STRING, link.firstId + 2, "Go To...\tShift+" + key);
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), ExpandTerms(link.title));
    }
}
