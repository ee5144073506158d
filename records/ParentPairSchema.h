// What the schemas of the kinds that pair a father with a mother (matings, trial matings) share:
// the parents' names under their prefixes, the pedigree analyses of the pair as named texts,
// and the inbreeding columns lists may show.
#pragma once

#include "records/KindSchemaRows.h"
#include "records/animal/AnimalEnt.h"

// The analyses of the pair's pedigree; each kind lists its own named texts before them.
inline constexpr SNamedTextDef kParentPairAnalysisTexts[] = {
    {"RelationshipCoefficient", "~RelationshipCoefficient~", TRUE, FALSE},
    {"CommonAncestors", "~CommonAncestors~", FALSE, FALSE},
    {"AllAncestors", "~AllAncestors~", FALSE, FALSE},
    {"AncestorAnalysis", "~AncestorsAnalysis~", FALSE, FALSE},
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

// The record id and the pair's inbreeding figures; each kind lists its own columns after them.
inline constexpr SExtraColumnDef kParentPairExtraColumns[] = {
    {"Record ID", "<RecordID>", 0},
    {"~ShortInbreedingCoefficient~", "<InbreedingCoefficient>", 3},
    {"~RelationshipCoefficient~", "<RelationshipCoefficient>", 3},
    {"Generations Found", "<InbreedingCoefficient,1>", 2},
    {"Full Generations", "<InbreedingCoefficient,2>", 2},
    {"Ancestors Found", "<InbreedingCoefficient,4>", 2},
    {"Unique Ancestors", "<InbreedingCoefficient,5>", 2},
    {"Common Ancestors", "<InbreedingCoefficient,6>", 2},
};

// The parents' tokens: <FatherName>, <MotherShortTitledName> and the others.
inline void AddParentNames(CEntConfig& c)
{
    GetAnimalEntConfig().CopyNamedStringsTo(c, "~Father~", "Father", FALSE);
    GetAnimalEntConfig().CopyNamedStringsTo(c, "~Mother~", "Mother", FALSE);
}
