// The record menus of the care kinds (appointments, vaccination records, vet records), which
// differ only in their data: the kind's own command, the "Associated Records" and "Tag
// Associated Records" submenus of its two related subsets, and the linked records (the animal,
// the animal's breeders and owners, then the contact or vet). The subset commands are one class
// per subset number.
#pragma once

#include "database/window/EntMenus.h"
#include "registers/window/EntCmds.h"

#include <vector>

// A subset command of a kind: search or tag (TBase) of subset nSubset.
template <class TBase, int nSubset> class CCareSubsetCmd : public TBase {
public:
    CCareSubsetCmd(CEnt* pOwner, UINT nID) : TBase(pOwner, nID, nSubset) {}
};

struct SCareKindMenuData {
    UINT nKindCommand = 0;  // 0: none
    const char* pszKindCommand = nullptr;
    std::vector<CEntMenuEntry> subsets;  // the search commands, then the tag commands
    std::vector<CEntMenuEntry> tags;
    EField animalLink = invalid;
    EField contactLink = invalid;
};

class CCareKindMenus : public CEntMenuBuilder {
public:
    explicit CCareKindMenus(SCareKindMenuData data) : m_data(std::move(data)) {}

    void AddKindPopupItems(CEnt& ent, CMenu& menu) override;
    void AddRelationMenus(CEnt& ent, CMenu& menu) override;
    void FillRecordMenu(CEnt& ent, CMenu& menu, CMenu* pDataEntry, CMenu* pAdvanced) override;
    void FillTagMenu(CEnt& ent, CMenu& menu, CMenu* pAdvanced) override;

    // The linked records that are set, as the "Linked Records" submenu; the animal's second and
    // third breeders and owners only without the simplified animal sheet.
    void AddCareLinkedRecordsMenu(CEnt& ent, CMenu& menu);

private:
    SCareKindMenuData m_data;
};
