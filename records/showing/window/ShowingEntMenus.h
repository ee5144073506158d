// The show record's menus: its own popup item (the data entry tool), the associated-records and
// tag submenus of its five subsets, its linked records, and its entries of the Record and Tag
// menus.
#pragma once

#include "database/window/EntMenus.h"

#include <vector>

// The items of "Associated Records" (bTag FALSE) or "Tag Associated Records", in menu order.
std::vector<CEntMenuEntry> GetShowingSubsetMenuEntries(BOOL bTag);

class CShowingEntMenuBuilder : public CEntMenuBuilder {
public:
    void AddKindPopupItems(CEnt& ent, CMenu& menu) override;
    void AddRelationMenus(CEnt& ent, CMenu& menu) override;
    void FillRecordMenu(CEnt& ent, CMenu& menu, CMenu* pDataEntry, CMenu* pAdvanced) override;
    void FillTagMenu(CEnt& ent, CMenu& menu, CMenu* pAdvanced) override;
};
