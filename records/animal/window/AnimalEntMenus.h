// The animal kind's menus: the relation submenus of its record popup menu (its related-record
// searches and their tag commands) and the Record menu's submenus of the father, mother,
// breeder and owner shortcuts.
#pragma once

#include "database/window/EntMenus.h"

class CAnimalEntMenuBuilder : public CEntMenuBuilder {
public:
    // "Associated Records", "Add Associated Record", "Tag Associated Records" and "Linked
    // Records", after a separator when the menu already has items.
    void AddRelationMenus(CEnt& ent, CMenu& menu) override;
    // The main Tools menu's entries for the animal register: the population analyses, then
    // "Mendelian Genetics" with the four genetic analyses.
    void FillToolsMenu(CEnt& ent, CMenu& menu, CMenu* pAdvanced) override;
    // The kind's own popup items, then the analyses for this animal: "Prospective Matings" and
    // "Population Analysis".
    void AddKindPopupItems(CEnt& ent, CMenu& menu) override;

protected:
    // "Linked Records": the animal's links as the record window in use shows them.
    void AddAnimalLinkedRecordsMenu(CEnt& ent, CMenu& menu);
};

// The register-wide population analyses: submenus "Prospective Matings" and "Population
// Analysis", in the order the Tools menu shows them.
void AppendPopulationAnalysisMenus(CMenu& menu);

// The twelve subset commands of a relation submenu in menu order (0: a separator).
std::vector<CEntMenuEntry> GetSubsetMenuEntries(BOOL bTag);

// "~Father~", "~Mother~", "Breeder" and "Owner" submenus, each with "Set/Change...",
// "Details..." and "Go To..." and their keys.
void AppendRefShortcutMenus(CMenu& menu);
