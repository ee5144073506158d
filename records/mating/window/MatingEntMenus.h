// The mating's menus: its popup items (the litter mates, the parents' shortcuts, the associated
// records and the records its parents link to) and its entries of the main window's Record and
// Tag menus.
#pragma once

#include "records/mating/window/PairEntMenus.h"

#include <vector>

// The items of "Associated Records" (bTag FALSE) or "Tag Associated Records", in menu order.
std::vector<CEntMenuEntry> GetMatingSubsetMenuEntries(BOOL bTag);

class CMatingEntMenuBuilder : public CPairEntMenuBuilder {
public:
    CMatingEntMenuBuilder();
};
