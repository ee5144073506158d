// The named texts of the analyses of a pedigree, which an animal offers and so do the pairs of
// parents of matings and trial matings: the ancestors' listings, the descendants, the reverse
// pedigrees, the breedings and the genetics.
#pragma once

#include "records/KindSchemaRows.h"

// Those after the ancestors' analysis.
inline constexpr SNamedTextDef kPedigreeAnalysisTexts[] = {
    {"RuzaridaveInfo", "~RuzaridaveInfo~", FALSE, FALSE},
    {"Descendants", "~DescendantsListing~", FALSE, FALSE},
    {"DescendantsAnalysis", "~DescendantsAnalysis~", FALSE, FALSE},
    {"ReversePedigree", "~ReversePedigree~", FALSE, FALSE},
    {"ReversePedigreeCompact", "~ReversePedigree~ ~Compact~", FALSE, FALSE},
    {"ReversePedigreeDeduplicated", "~ReversePedigree~ ~Deduplicated~", FALSE, FALSE},
    {"ReversePedigreeCompactDeduplicated", "~ReversePedigree~ ~Compact~ & ~Deduplicated~", FALSE, FALSE},
    {"Breedings", "Breedings", FALSE, FALSE},
    {"GeneInheritanceProbabilities", "~GeneInheritanceProbabilities~", FALSE, FALSE},
    {"PolygenicFamilialAnalysis", "~PolygenicFamilialAnalysis~", FALSE, FALSE},
    {"AllGenotypes", "~AllGenotypes~", FALSE, FALSE},
    {"Phenotype", "~Phenotype~", FALSE, FALSE},
    {"PhenotypeWithCarriedTraits", "~Phenotype~ + ~CarriedTraits~", FALSE, FALSE},
    {"CarriedTraits", "~CarriedTraits~", FALSE, FALSE},
    {"AssumedGenotype", "~Assumed~ ~Genotype~", FALSE, FALSE},
};

// All of them in order; the ancestors' analysis goes by the kind's key (stored forms name it:
// "AncestorsAnalysis" for animals, "AncestorAnalysis" for the pairs).
inline void AddPedigreeAnalysisTexts(CEntConfig& c, const char* pszAncestorsAnalysisKey)
{
    const SNamedTextDef ancestors[] = {
        {"CommonAncestors", "~CommonAncestors~", FALSE, FALSE},
        {"AllAncestors", "~AllAncestors~", FALSE, FALSE},
        {pszAncestorsAnalysisKey, "~AncestorsAnalysis~", FALSE, FALSE},
    };
    AddNamedTexts(c, ancestors);
    AddNamedTexts(c, kPedigreeAnalysisTexts);
}
