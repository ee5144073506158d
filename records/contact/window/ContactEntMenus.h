// The contact's menus: its own popup items (the associated-records submenus), the items a link to
// a contact adds to another record's popup menu, and its entries of the main window's Record, Tag
// and Tools menus.
#pragma once

#include "database/window/EntMenus.h"

#include <vector>

// The items of "Associated Records" (bTag FALSE) or "Tag Associated Records", and of "Add
// Associated Record", in menu order.
std::vector<CEntMenuEntry> GetContactSubsetMenuEntries(BOOL bTag);
std::vector<CEntMenuEntry> GetContactCreateMenuEntries();

class CContactEntMenuBuilder : public CEntMenuBuilder {
public:
    void AddKindPopupItems(CEnt& ent, CMenu& menu) override;
    void AddRelationMenus(CEnt& ent, CMenu& menu) override;
    void FillRecordMenu(CEnt& ent, CMenu& menu, CMenu* pDataEntry, CMenu* pAdvanced) override;
    void FillTagMenu(CEnt& ent, CMenu& menu, CMenu* pAdvanced) override;
    void FillToolsMenu(CEnt& ent, CMenu& menu, CMenu* pAdvanced) override;
};
