/*
 * Builds the menus of a show record: popup items, relation submenus, and the additions to the
 * Record and Tag menus. The fixed tables kSubsets and kLinks feed them all, so the popup and the
 * main menus offer the same subsets and links. The builder keeps no state of its own and appends
 * to the menu it is given, so the order of the calls is the order on screen.
 */
#include "records/showing/window/ShowingEntMenus.h"

#include "platform/base/Settings.h"

#include "resources/registers/ids/RegViewCommands.h"
#include "resources/showing/ids/ShowingDatabaseCommands.h"
#include "resources/showing/ids/ShowingDialogs.h"

#include "foundation/Terms.h"

#include "database/Ent.h"

#include <iterator>

namespace {
const char kWizardText[] = "Show Records Data Entry Tool...";

// One text serves both ids, which keeps the search and the tag submenu alike in wording and order.
// The ids have to match rows in the command tables of ShowingCmds.cpp.
struct SItem {
    UINT nSearch;
    UINT nTag;
    const char* text;
};
// In the order of the kind's command menu.
const SItem kSubsets[] = {
    {ID_SHOWING_SEARCH_ANIMAL, ID_SHOWING_TAG_ANIMAL, "Show Records Concerning The Same ~Animal~"},
    {ID_SHOWING_SEARCH_JUDGE, ID_SHOWING_TAG_JUDGE, "Show Records Concerning The Same Judge"},
    {ID_SHOWING_SEARCH_ANIMALJUDGE, ID_SHOWING_TAG_ANIMALJUDGE, "Show Records Concerning The Same ~Animal~ And Judge"},
    {ID_SHOWING_SEARCH_SHOW, ID_SHOWING_TAG_SHOW, "Show Records Of The Same Show"},
    {ID_SHOWING_SEARCH_SHOWCLASS, ID_SHOWING_TAG_SHOWCLASS, "Show Records Of The Same Show And Class"},
};
// One animal link and five contact links. The callers take the count from std::size, so a new row
// needs no other change here.
const CEntLinkMenuEntry kLinks[] = {
    {s_refanimal_animal},    {s_refcontact_judge},   {s_refcontact_bobjudge},
    {s_refcontact_bisjudge}, {s_refcontact_manager}, {s_refcontact_organisingbody},
};
}  // namespace

// The texts are expanded on each call and not kept, so the entries follow the terms in force when
// the menu is built.
std::vector<CEntMenuEntry> GetShowingSubsetMenuEntries(BOOL bTag)
{
    std::vector<CEntMenuEntry> entries;
    for (const SItem& item : kSubsets)
        entries.push_back({bTag ? item.nTag : item.nSearch, ExpandTerms(item.text)});
    return entries;
}

void CShowingEntMenuBuilder::AddKindPopupItems(CEnt&, CMenu& menu)
{
    // The separator is added only below existing items, so an empty menu does not start with a
    // line.
    if (menu.GetMenuItemCount() > 0)
        menu.AppendMenu(MF_SEPARATOR);
    AppendItem(menu, ID_PVDOC_SHOW_WIZARD, kWizardText);
}

// The popup gets the search and the tag submenu together; for the main menus FillRecordMenu and
// FillTagMenu add one each.
void CShowingEntMenuBuilder::AddRelationMenus(CEnt& ent, CMenu& menu)
{
    if (menu.GetMenuItemCount() > 0)
        menu.AppendMenu(MF_SEPARATOR);
    AddAssociatedRecordsMenuItem(ent, menu, GetShowingSubsetMenuEntries(FALSE));
    AddTagAssociatedRecordsMenuItem(ent, menu, GetShowingSubsetMenuEntries(TRUE));
    AppendLinkedRecordMenus(ent, menu, static_cast<int>(std::size(kLinks)), kLinks);
}

void CShowingEntMenuBuilder::FillRecordMenu(CEnt& ent, CMenu& menu, CMenu* pDataEntry, CMenu*)
{
    AppendItem(menu, ID_PVDOC_SHOW_WIZARD, kWizardText);
    // No check for an empty menu is needed, as the tool's item has just been added above.
    menu.AppendMenu(MF_SEPARATOR);
    // The full window stays at hand while the simplified one is the default.
    if (pDataEntry && CProfile::Get().GetProfileInt("Preferences", "UseSimplifiedShowingEntSheet", 1)) {
        pDataEntry->AppendMenu(MF_SEPARATOR);
        pDataEntry->AppendMenu(MF_STRING, ID_REGVIEW_EDIT_ADVANCED_ADD_RECORD, "Advanced Data Entry: Add Record...");
        pDataEntry->AppendMenu(MF_STRING, ID_REGVIEW_EDIT_ADVANCED_CLONE_RECORD,
                               "Advanced Data Entry: Duplicate Record...");
        pDataEntry->AppendMenu(MF_STRING, ID_REGVIEW_EDIT_ADVANCED_UPDATE_RECORD,
                               "Advanced Data Entry: Update Record...");
    }
    AddAssociatedRecordsMenuItem(ent, menu, GetShowingSubsetMenuEntries(FALSE));
    AppendLinkedRecordMenus(ent, menu, static_cast<int>(std::size(kLinks)), kLinks);
    menu.AppendMenu(MF_SEPARATOR);
}

void CShowingEntMenuBuilder::FillTagMenu(CEnt& ent, CMenu& menu, CMenu*)
{
    AddTagAssociatedRecordsMenuItem(ent, menu, GetShowingSubsetMenuEntries(TRUE));
    // The closing separator sets off whatever is appended to the menu next.
    menu.AppendMenu(MF_SEPARATOR);
}
