// The mating's menus: its popup items (the litter mates, the parents' shortcuts, the associated
// records and the records its parents link to) and its entries of the main window's Record and
// Tag menus.
#pragma once

#include "database/window/EntMenus.h"

#include <vector>

// The items of "Associated Records" (bTag FALSE) or "Tag Associated Records", in menu order.
std::vector<CEntMenuEntry> GetMatingSubsetMenuEntries(BOOL bTag);

class CMatingEntMenuBuilder : public CEntMenuBuilder {
public:
    void AddKindPopupItems(CEnt& ent, CMenu& menu) override;
    void AddRelationMenus(CEnt& ent, CMenu& menu) override;
    void FillRecordMenu(CEnt& ent, CMenu& menu, CMenu* pDataEntry, CMenu* pAdvanced) override;
    void FillTagMenu(CEnt& ent, CMenu& menu, CMenu* pAdvanced) override;

private:
    void AppendParentMenus(CEnt& ent, CMenu& menu);
    void AppendPopulationMenu(CEnt& ent, CMenu& menu);
    void AppendParentLinkedRecords(CEnt& ent, CMenu& menu);
};
