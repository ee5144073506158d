// What the schemas of the kinds that pair a father with a mother (matings, trial matings) share:
// the parents' names under their prefixes, the pedigree analyses of the pair as named texts,
// and the inbreeding columns lists may show.
#pragma once

#include "records/KindSchemaRows.h"
#include "records/PedigreeAnalysisTexts.h"

// The pair's relationship and the analyses of its pedigree; each kind lists its own named texts
// before them.
inline void AddParentPairAnalysisTexts(CEntConfig& c)
{
    c.AddNamedString("~RelationshipCoefficient~", "RelationshipCoefficient", TRUE, FALSE);
    AddPedigreeAnalysisTexts(c, "AncestorAnalysis");
}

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

// The parents' tokens: <FatherName>, <MotherShortTitledName> and the others, the animals' named
// texts (their schema, GetAnimalEntConfig) under the parents' prefixes.
inline void AddParentNames(CEntConfig& c, const CEntConfig& animals)
{
    animals.CopyNamedStringsTo(c, "~Father~", "Father", FALSE);
    animals.CopyNamedStringsTo(c, "~Mother~", "Mother", FALSE);
}
