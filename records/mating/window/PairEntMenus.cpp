/*
 * Builds the menus of a pair record from m_menus, a table of ids, texts and fields, so that kinds
 * of pairs differ in data and not in code. The same private steps fill both the popup menu and the
 * main window's Record menu, while the Tag and Tools menus have their own. Items that act on the
 * record are bound to its register and entry number. Each submenu is filled first, then detached
 * and hung into its parent menu.
 */
#include "records/mating/window/PairEntMenus.h"

#include "platform/base/Settings.h"

#include "resources/population/ids/PopulationCommands.h"

#include "database/Ent.h"
#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "records/RegisterNumbers.h"
#include "records/mating/window/PairAnalysisCmds.h"

namespace {
// The parents, then the contacts each parent links to; the short list while the animal window
// is the simplified one.
const EField kFullParentLinks[] = {a_refcontact_breeder, a_refcontact_breeder2, a_refcontact_breeder3,
                                   a_refcontact_owner,   a_refcontact_owner2,   a_refcontact_owner3};
// The length of this list may differ from the full one, because LinkTable deduces it from the
// array.
const EField kSimplifiedParentLinks[] = {a_refcontact_breeder, a_refcontact_owner};

// Lists each parent, then that parent with each of its links, and an empty row between the two
// parents. The simplified list gives 3 + 1 + 3 = 7 rows, the full one 7 + 1 + 7 = 15.
template <size_t N> std::vector<CEntLinkMenuEntry> LinkTable(EField father, EField mother, const EField (&links)[N])
{
    std::vector<CEntLinkMenuEntry> table;
    for (EField parent : {father, mother}) {
        // Only the second parent finds rows already there, so the table never begins with a
        // separator.
        if (!table.empty())
            table.push_back({});
        table.push_back({parent});
        for (EField link : links)
            table.push_back({parent, link});
    }
    return table;
}

// A parent's link, and the parent's own link when one is named, both set.
bool IsLinkSet(CEnt& ent, const CEntLinkMenuEntry& link)
{
    // A father without a breeder keeps his own row and loses the breeder row; without a father all
    // his rows drop out.
    const int nParent = ent.GetRefOrDefault(link.field, ENTRY_NONE);
    if (nParent == ENTRY_NONE)
        return false;
    if (!link.secondField)
        return true;
    CRegDoc* pDoc = ent.GetReg() ? ent.GetReg()->GetDoc() : nullptr;
    CReg* pAnimals = pDoc && breg_animals < pDoc->GetRegCount() ? pDoc->GetReg(breg_animals) : nullptr;
    // The link may name an entry that is not allocated in the animals register. The parent's own
    // row has been accepted above by then, but the rows for its contacts are dropped.
    CEnt* pParent = pAnimals && pAnimals->IsEntAllocated(nParent) ? pAnimals->GetEnt(nParent) : nullptr;
    return pParent && pParent->GetRefOrDefault(link.secondField, ENTRY_NONE) != ENTRY_NONE;
}

// Only the set links, with a separator between the parents when both have some.
std::vector<CEntLinkMenuEntry> SetLinks(CEnt& ent, const std::vector<CEntLinkMenuEntry>& table)
{
    return KeepSetLinks(table.data(), table.size(), [&](const CEntLinkMenuEntry& e) { return IsLinkSet(ent, e); });
}
}  // namespace

void CPairEntMenuBuilder::AppendFirstItems(CEnt& ent, CMenu& menu)
{
    AppendItem(menu, m_menus.nFirstItem, m_menus.firstItemText);
    // The binding names the menu by its handle, so an item is bound on the menu that holds it:
    // this one on the menu itself, the two analyses below on their submenu.
    Bind(menu.m_hMenu, m_menus.nFirstItem, ent.GetReg(), ent.GetEntryNo());
    CMenu sub;
    sub.CreatePopupMenu();
    AppendItem(sub, m_menus.nFounderMetrics, m_menus.founderMetricsText);
    AppendItem(sub, m_menus.nRelationshipMatrix, m_menus.relationshipMatrixText);
    for (UINT nID : {m_menus.nFounderMetrics, m_menus.nRelationshipMatrix})
        Bind(sub.m_hMenu, nID, ent.GetReg(), ent.GetEntryNo());
    // Detach gives up the handle, since a CMenu destroys the menu it still holds when it goes out
    // of scope; the popup would vanish from its parent at the end of this function.
    AppendPopup(menu, sub.Detach(), "Population Analysis");
}

void CPairEntMenuBuilder::AppendParentMenus(CEnt& ent, CMenu& menu)
{
    // Set/change, details and go to; the keys are those of the main window's accelerators.
    const struct {
        const char* title;
        // The three commands of a parent must have consecutive ids in the order of the texts:
        // nFirst sets or changes, nFirst + 1 shows the details, nFirst + 2 goes to the record.
        UINT nFirst;
        const char* texts[3];
    } parents[] = {
        {"~Father~", m_menus.nFatherFirst, {"Set/Change...\tF2", "Details...\tCtrl+F2", "Go To...\tShift+F2"}},
        {"~Mother~", m_menus.nMotherFirst, {"Set/Change...\tF3", "Details...\tCtrl+F3", "Go To...\tShift+F3"}},
    };
    for (const auto& parent : parents) {
        CMenu sub;
        sub.CreatePopupMenu();
        for (UINT i = 0; i < 3; ++i) {
            AppendItem(sub, parent.nFirst + i, parent.texts[i]);
            Bind(sub.m_hMenu, parent.nFirst + i, ent.GetReg(), ent.GetEntryNo());
        }
        AppendPopup(menu, sub.Detach(), parent.title);
    }
}

void CPairEntMenuBuilder::AppendParentLinkedRecords(CEnt& ent, CMenu& menu)
{
    // Read each time the menu is built, so a changed preference shows in the next menu. If the
    // preference is missing, the default of 1 selects the short list.
    const bool bSimplified = CProfile::Get().GetProfileInt("Preferences", "UseSimplifiedAnimalEntSheet", 1) != 0;
    const std::vector<CEntLinkMenuEntry> table = bSimplified
                                                     ? LinkTable(m_menus.father, m_menus.mother, kSimplifiedParentLinks)
                                                     : LinkTable(m_menus.father, m_menus.mother, kFullParentLinks);
    // Filtered for this very record, so the same table can give a different menu for each pair.
    const std::vector<CEntLinkMenuEntry> links = SetLinks(ent, table);
    CMenu linked;
    linked.CreatePopupMenu();
    AppendLinkedRecordMenus(ent, linked, static_cast<int>(links.size()), links.data());
    AddLinkedRecordsMenu(menu, linked.Detach());
}

void CPairEntMenuBuilder::AddKindPopupItems(CEnt& ent, CMenu& menu)
{
    // The popup may arrive empty or with items; the separator is added only in the second case, so
    // that the popup does not open with one.
    if (menu.GetMenuItemCount() > 0)
        menu.AppendMenu(MF_SEPARATOR);
    AppendFirstItems(ent, menu);
}

void CPairEntMenuBuilder::AddRelationMenus(CEnt& ent, CMenu& menu)
{
    if (menu.GetMenuItemCount() > 0)
        menu.AppendMenu(MF_SEPARATOR);
    AppendParentMenus(ent, menu);
    AddAssociatedRecordsMenuItem(ent, menu, m_menus.subsetEntries(FALSE));
    AddTagAssociatedRecordsMenuItem(ent, menu, m_menus.subsetEntries(TRUE));
    AppendParentLinkedRecords(ent, menu);
}

// Unlike the popup, this menu leaves out the tag items, which FillTagMenu supplies, and it ends
// with a separator for whatever is appended next. The last two menus passed in are not used.
void CPairEntMenuBuilder::FillRecordMenu(CEnt& ent, CMenu& menu, CMenu*, CMenu*)
{
    AppendFirstItems(ent, menu);
    menu.AppendMenu(MF_SEPARATOR);
    AppendParentMenus(ent, menu);
    AddAssociatedRecordsMenuItem(ent, menu, m_menus.subsetEntries(FALSE));
    AppendParentLinkedRecords(ent, menu);
    menu.AppendMenu(MF_SEPARATOR);
}

void CPairEntMenuBuilder::FillTagMenu(CEnt& ent, CMenu& menu, CMenu* pAdvanced)
{
    AddTagAssociatedRecordsMenuItem(ent, menu, m_menus.subsetEntries(TRUE));
    menu.AppendMenu(MF_SEPARATOR);
    // The caller may have no advanced submenu; tagging ancestors and descendants is then not
    // offered here.
    if (!pAdvanced)
        return;
    pAdvanced->AppendMenu(MF_SEPARATOR);
    // These two are not bound to the record here; CPairTagRelativesCmd works from the selection in
    // the active view.
    AppendItem(*pAdvanced, ID_PAIR_TAG_ANCESTORS, "Tag Ancestors...");
    AppendItem(*pAdvanced, ID_PAIR_TAG_DESCENDANTS, "Tag Descendants...");
}

void CPairEntMenuBuilder::FillToolsMenu(CEnt& ent, CMenu& menu, CMenu* pAdvanced)
{
    CEntMenuBuilder::FillToolsMenu(ent, menu, pAdvanced);
    // The mating's table sets this, so its litter mates item appears in the Tools menu as well as
    // in the Record menu and the popup.
    if (m_menus.bFirstItemInTools) {
        AppendItem(menu, m_menus.nFirstItem, m_menus.firstItemText);
        Bind(menu.m_hMenu, m_menus.nFirstItem, ent.GetReg(), ent.GetEntryNo());
    }
    CMenu analyses;
    analyses.CreatePopupMenu();
    // These ids are not the pair's own ones from AppendFirstItems, and the items are not bound to
    // the record, although the submenu has the same title. Of the two submenus built here, only
    // the gene probability item is bound.
    const struct {
        UINT nID;
        const char* text;
    } kAnalyses[] = {{ID_POP_FOUNDER_METRICS, "Founder Metrics..."},
                     {ID_POP_FOUNDER_CONTRIBUTIONS, "Founder Contributions..."},
                     {ID_POP_FOUNDER_GENOME_UNIQUENESSES, "Founder Genome Uniquenesses..."},
                     {ID_POP_RELATIONSHIP_MATRIX, "Relationship/Kinship Matrix..."},
                     {ID_POP_GENE_DIVERSITY_METRICS, "Gene Diversity Metrics..."},
                     {ID_POP_EFFECTIVE_ANCESTORS, "Effective Ancestors..."}};
    for (const auto& item : kAnalyses)
        AppendItem(analyses, item.nID, item.text);
    AppendPopup(menu, analyses.Detach(), "Population Analysis");
    CMenu genetics;
    genetics.CreatePopupMenu();
    AppendItem(genetics, ID_PAIR_GENE_PROBABILITY, "Gene Probability Analysis...");
    Bind(genetics.m_hMenu, ID_PAIR_GENE_PROBABILITY, ent.GetReg(), ent.GetEntryNo());
    AppendPopup(menu, genetics.Detach(), "Mendelian Genetics");
    menu.AppendMenu(MF_SEPARATOR);
}
