// How the genotype selection window splits a section's elements into pages: a page per "tab"
// that a shown control follows, at most 13 controls a page (further ones go on "Colour 2",
// "Colour 3" ...), and the group title each control starts.
#pragma once

#include "platform/base/String.h"

#include <vector>

class CGenome;

// The controls of one page: an element index of the section and the group title it starts.
struct CGenotypeSelectPagePlan {
    CString title;
    std::vector<int> elements;
    std::vector<CString> groups;
};

// Controls a page holds before a continuation page starts.
constexpr int GENOTYPE_SELECT_PAGE_CONTROLS = 13;
// Pages a selection sheet can hold (its page templates).
constexpr int GENOTYPE_SELECT_MAX_PAGES = 10;

// The page names that shown controls follow (continuation pages not counted): none means
// nothing to select, one a single-page dialog, more a sheet.
int CountGenotypeSelectPages(const CGenome& section, int sex);
// The single page of the dialog: every element, the "tab" lines giving only their group.
void PlanGenotypeSelectDialog(const CGenome& section, int sex, CGenotypeSelectPagePlan& page);
// The pages of the sheet, continuation pages included.
void PlanGenotypeSelectSheet(const CGenome& section, int sex, std::vector<CGenotypeSelectPagePlan>& pages);
