// The menus of a record that names a father and a mother (a mating, a trial mating): its own
// first item and the population analyses of the pair in the popup, the parents' shortcuts,
// the associated records and the records its parents link to, and its entries of the main
// window's Record and Tag menus. Each kind gives its ids, texts and fields.
#pragma once

#include "database/window/EntMenus.h"

#include <vector>

struct SPairEntMenus {
    UINT nFirstItem;  // the kind's own first item: litter mates, a mating with the same parents
    const char* firstItemText;
    UINT nFatherFirst;  // set/change, details, go to: three ids in a row
    UINT nMotherFirst;
    UINT nFounderMetrics;
    UINT nRelationshipMatrix;
    const char* founderMetricsText;
    const char* relationshipMatrixText;
    EField father;
    EField mother;
    std::vector<CEntMenuEntry> (*subsetEntries)(BOOL bTag);
    bool bFirstItemInTools;  // the Tools menu starts with the kind's own first item
};

class CPairEntMenuBuilder : public CEntMenuBuilder {
public:
    explicit CPairEntMenuBuilder(const SPairEntMenus& menus) : m_menus(menus) {}

    void AddKindPopupItems(CEnt& ent, CMenu& menu) override;
    void AddRelationMenus(CEnt& ent, CMenu& menu) override;
    void FillRecordMenu(CEnt& ent, CMenu& menu, CMenu* pDataEntry, CMenu* pAdvanced) override;
    void FillTagMenu(CEnt& ent, CMenu& menu, CMenu* pAdvanced) override;
    // The register-wide population analyses and the pair's "Mendelian Genetics".
    void FillToolsMenu(CEnt& ent, CMenu& menu, CMenu* pAdvanced) override;

private:
    void AppendFirstItems(CEnt& ent, CMenu& menu);
    void AppendParentMenus(CEnt& ent, CMenu& menu);
    void AppendParentLinkedRecords(CEnt& ent, CMenu& menu);

    const SPairEntMenus& m_menus;
};
