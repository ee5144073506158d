/*
 * Walks a section's selection elements in index order and works out, for one sex, how many pages
 * they need and which controls and group titles each page gets. Each function holds a pending page
 * name or group title that the next shown control takes and empties, so a tab with no shown
 * control after it leaves no page. The plans store element indexes, which fit only the section
 * they were made from.
 */
#include "genetics/GenotypeSelectPages.h"

#include "genetics/Genome.h"
#include "genetics/GenotypeSelect.h"

namespace {
const CGenotypeSelectNewPageElt* AsTab(const CGenotypeSelectBaseElt* element)
{
    return dynamic_cast<const CGenotypeSelectNewPageElt*>(element);
}
}  // namespace

int CountGenotypeSelectPages(const CGenome& section, int sex)
{
    CString pageName = "General";
    std::vector<CString> pages;
    for (int i = 0; i < section.GetSelectionElementCount(); ++i) {
        const CGenotypeSelectBaseElt* element = section.GetSelectionElement(i);
        if (const CGenotypeSelectNewPageElt* tab = AsTab(element)) {
            pageName = tab->label;
        } else if (element->IsShownFor(section, sex)) {
            // Only the first shown control after a tab counts its name: tab A with two controls
            // and tab B with none give 1.
            if (!pageName.IsEmpty())
                pages.push_back(pageName);
            pageName.Empty();
        }
    }
    return static_cast<int>(pages.size());
}

void PlanGenotypeSelectDialog(const CGenome& section, int sex, CGenotypeSelectPagePlan& page)
{
    page = CGenotypeSelectPagePlan();
    page.title = "General";
    CString inherited;
    for (int i = 0; i < section.GetSelectionElementCount(); ++i) {
        const CGenotypeSelectBaseElt* element = section.GetSelectionElement(i);
        if (const CGenotypeSelectNewPageElt* tab = AsTab(element)) {
            inherited = tab->group;
            continue;
        }
        if (!element->IsShownFor(section, sex))
            continue;
        page.elements.push_back(i);
        // Pushed for every element, empty or not, so that groups and elements stay the same
        // length.
        page.groups.push_back(inherited);
        inherited.Empty();
    }
}

void PlanGenotypeSelectSheet(const CGenome& section, int sex, std::vector<CGenotypeSelectPagePlan>& pages)
{
    pages.clear();
    CString pageName = "General", baseName = "General", group = "Genes", baseGroup = "Genes";
    int continuation = 0, controlsOnPage = 0;
    for (int i = 0; i < section.GetSelectionElementCount(); ++i) {
        const CGenotypeSelectBaseElt* element = section.GetSelectionElement(i);
        if (const CGenotypeSelectNewPageElt* tab = AsTab(element)) {
            // A "tab" without a label names no page: its controls go on with the current one.
            pageName = baseName = tab->label;
            baseGroup = tab->group;
            continuation = 0;
            continue;
        }
        if (!element->IsShownFor(section, sex))
            continue;
        // With 30 controls under "Colour", the 14th and the 27th start "Colour 2" and "Colour 3",
        // which leaves pages of 13, 13 and 4. The test for no pages lets an unlabelled first tab
        // open "General".
        if (pageName.IsEmpty() && (pages.empty() || controlsOnPage >= GENOTYPE_SELECT_PAGE_CONTROLS)) {
            if (!pages.empty())
                ++continuation;
            pageName = baseName.IsEmpty() ? CString("General") : baseName;
        }
        if (!pageName.IsEmpty()) {
            // Taken from baseGroup for each new page, so a continuation page repeats the group
            // title.
            group = baseGroup;
            CGenotypeSelectPagePlan page;
            if (continuation)
                page.title.Format("%s %d", pageName.GetString(), continuation + 1);
            else
                page.title = pageName;
            pages.push_back(page);
            pageName.Empty();
            controlsOnPage = 0;
        }
        pages.back().elements.push_back(i);
        pages.back().groups.push_back(group);
        group.Empty();
        ++controlsOnPage;
    }
}
