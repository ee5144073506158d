// The animal register's entries of the main Tools menu: the population analyses' submenus.
#include "platform/window/Menu.h"

#include "resources/population/ids/PopulationCommands.h"

#include "foundation/Terms.h"

#include "records/animal/window/AnimalEntMenus.h"

#include <gtest/gtest.h>
#include <vector>

// Fills an empty popup through AppendPopulationAnalysisMenus and reads it back by position: first
// the two titles, then the command ids of both submenus in order. The term is added before the
// menus are appended, so that the last text checked can show "Ranked" for "Prioritised", and is
// removed again at the end.
TEST(AnimalToolsMenuTest, PopulationAnalysisSubmenusInMenuOrder)
{
    AddTerm("Prioritised", "Ranked");
    CMenu menu;
    menu.CreatePopupMenu();
    AppendPopulationAnalysisMenus(menu);
    ASSERT_EQ(menu.GetMenuItemCount(), 2);
    CString title;
    menu.GetMenuString(0, title, MF_BYPOSITION);
    EXPECT_EQ(title, "Prospective Matings");
    menu.GetMenuString(1, title, MF_BYPOSITION);
    EXPECT_EQ(title, "Population Analysis");
    struct SExpected {
        int submenu;
        std::vector<UINT> ids;
    } expected[] = {
        {0, {ID_POP_PAIRINGS_BY_INBREEDING, ID_POP_PAIRINGS_BY_INFLUENCE, ID_POP_PAIRINGS_BY_GENE_DIVERSITY_METRICS}},
        {1,
         {ID_POP_KEY_METRICS, ID_POP_FOUNDER_METRICS, ID_POP_FOUNDER_CONTRIBUTIONS, ID_POP_FOUNDER_GENOME_UNIQUENESSES,
          ID_POP_RELATIONSHIP_MATRIX, ID_POP_GENE_DIVERSITY_METRICS, ID_POP_EFFECTIVE_ANCESTORS}},
    };
    for (const SExpected& e : expected) {
        CMenu* pSub = menu.GetSubMenu(e.submenu);
        ASSERT_NE(pSub, nullptr);
        // The count covers separators too, so an item added between the listed commands fails here
        // before the ids are compared one by one.
        ASSERT_EQ(pSub->GetMenuItemCount(), int(e.ids.size()));
        for (size_t i = 0; i < e.ids.size(); ++i)
            EXPECT_EQ(pSub->GetMenuItemID(int(i)), e.ids[i]);
    }
    CString text;
    menu.GetSubMenu(0)->GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(text, "Ranked By Inbreeding...");
    RemoveTerm("Prioritised");
}
