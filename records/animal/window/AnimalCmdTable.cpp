/*
 * Maps each command id on an animal's menus to a function that makes the command object.
 * NewAnimalEntCmd looks an id up in the tables that GetAnimalEntCmds gathers, and the matching
 * row's Make builds the object for the record. Many ids share one class, because the object is
 * given the id and works out from it what to do. The tables hold constant data only; whether a
 * command is enabled, and what it does, is left to the command classes.
 */
#include "records/animal/window/AnimalCmdTable.h"

#include "resources/animal/ids/AnimalCommands.h"
#include "resources/animal/ids/AnimalGeneticsPage.h"
#include "resources/population/ids/PopulationCommands.h"

#include "records/animal/AnimalEnt.h"
#include "records/animal/window/AnimalEntCmds.h"
#include "records/animal/window/AnimalGeneticsCmds.h"
#include "records/animal/window/AnimalPopCmds.h"
#include "records/animal/window/AnimalRelatedRecords.h"
#include "records/animal/window/AnimalTradeDlgs.h"

namespace {

// Record menu: the father, mother, breeder and owner submenus, "Associated Records" and "Add
// Associated Record".
const SCmdRow<CEnt> kRecordMenu[] = {
    {ID_ANIMAL_FATHER_SET, &Make<CAnimalEntRefShortcutCmd>},
    {ID_ANIMAL_FATHER_DETAILS, &Make<CAnimalEntRefShortcutCmd>},
    {ID_ANIMAL_FATHER_GOTO, &Make<CAnimalEntRefShortcutCmd>},
    {ID_ANIMAL_MOTHER_SET, &Make<CAnimalEntRefShortcutCmd>},
    {ID_ANIMAL_MOTHER_DETAILS, &Make<CAnimalEntRefShortcutCmd>},
    {ID_ANIMAL_MOTHER_GOTO, &Make<CAnimalEntRefShortcutCmd>},
    {ID_ANIMAL_BREEDER_SET, &Make<CAnimalEntRefShortcutCmd>},
    {ID_ANIMAL_BREEDER_DETAILS, &Make<CAnimalEntRefShortcutCmd>},
    {ID_ANIMAL_BREEDER_GOTO, &Make<CAnimalEntRefShortcutCmd>},
    {ID_ANIMAL_OWNER_SET, &Make<CAnimalEntRefShortcutCmd>},
    {ID_ANIMAL_OWNER_DETAILS, &Make<CAnimalEntRefShortcutCmd>},
    {ID_ANIMAL_OWNER_GOTO, &Make<CAnimalEntRefShortcutCmd>},
    {ID_ANIMAL_SEARCH_ACCTS, &Make<CAnimalSubsetCmd>},
    {ID_ANIMAL_SEARCH_APPTS, &Make<CAnimalSubsetCmd>},
    {ID_ANIMAL_SEARCH_DESCENDANTS, &Make<CAnimalSubsetCmd>},
    {ID_ANIMAL_SEARCH_FULLSIBS, &Make<CAnimalSubsetCmd>},
    {ID_ANIMAL_SEARCH_FATHERSIBS, &Make<CAnimalSubsetCmd>},
    {ID_ANIMAL_SEARCH_VACCINATIONS, &Make<CAnimalSubsetCmd>},
    {ID_ANIMAL_SEARCH_LITTERSIBS, &Make<CAnimalSubsetCmd>},
    {ID_ANIMAL_SEARCH_MATINGS, &Make<CAnimalSubsetCmd>},
    {ID_ANIMAL_SEARCH_MOTHERSIBS, &Make<CAnimalSubsetCmd>},
    {ID_ANIMAL_SEARCH_SHOWINGS, &Make<CAnimalSubsetCmd>},
    {ID_ANIMAL_SEARCH_TRIALMATINGS, &Make<CAnimalSubsetCmd>},
    {ID_ANIMAL_SEARCH_VETRECS, &Make<CAnimalSubsetCmd>},
    {ID_ANIMAL_NEW_MATING, &Make<CAnimalEntCreateRecordCmd>},
    {ID_ANIMAL_NEW_TRIAL_MATING, &Make<CAnimalEntCreateRecordCmd>},
    {ID_ANIMAL_NEW_VACCINATION, &Make<CAnimalEntCreateRecordCmd>},
    {ID_ANIMAL_NEW_VETREC, &Make<CAnimalEntCreateRecordCmd>},
    {ID_ANIMAL_NEW_APPT, &Make<CAnimalEntCreateRecordCmd>},
    {ID_ANIMAL_NEW_ACCT, &Make<CAnimalEntCreateRecordCmd>},
    {ID_ANIMAL_NEW_SHOWING, &Make<CAnimalEntCreateRecordCmd>},
};

// Tag menu: "Tag Associated Records", and "Tag Ancestors..." and "Tag Descendants..." of its
// "Advanced" submenu.
const SCmdRow<CEnt> kTagMenu[] = {
    {ID_ANIMAL_TAG_ACCTS, &Make<CAnimalSubsetCmd>},
    {ID_ANIMAL_TAG_APPTS, &Make<CAnimalSubsetCmd>},
    {ID_ANIMAL_TAG_DESCENDANTS, &Make<CAnimalSubsetCmd>},
    {ID_ANIMAL_TAG_FULLSIBS, &Make<CAnimalSubsetCmd>},
    {ID_ANIMAL_TAG_FATHERSIBS, &Make<CAnimalSubsetCmd>},
    {ID_ANIMAL_TAG_VACCINATIONS, &Make<CAnimalSubsetCmd>},
    {ID_ANIMAL_TAG_LITTERSIBS, &Make<CAnimalSubsetCmd>},
    {ID_ANIMAL_TAG_MATINGS, &Make<CAnimalSubsetCmd>},
    {ID_ANIMAL_TAG_MOTHERSIBS, &Make<CAnimalSubsetCmd>},
    {ID_ANIMAL_TAG_SHOWINGS, &Make<CAnimalSubsetCmd>},
    {ID_ANIMAL_TAG_TRIALMATINGS, &Make<CAnimalSubsetCmd>},
    {ID_ANIMAL_TAG_VETRECS, &Make<CAnimalSubsetCmd>},
    {ID_ANIMAL_TAG_ANCESTORS, &Make<CAnimalEntTagRelativesCmd>},
    {ID_ANIMAL_TAG_DESCENDANTS_GENS, &Make<CAnimalEntTagRelativesCmd>},
};

// Tools menu: the genetic analyses of its "Mendelian Genetics" submenu.
const SCmdRow<CEnt> kToolsMenu[] = {
    {ID_ANIMAL_COVARIANCE_RELATIVES, &Make<CAnimalEntCovarianceAnalysisBetweenRelativesCmd>},
    {ID_ANIMAL_COVARIANCE_TRAITS, &Make<CAnimalEntCovarianceAnalysisBetweenTraitsCmd>},
    {ID_ANIMAL_GENE_FREQ_ANALYSIS, &Make<CAnimalEntGeneFreqAnalysisCmd>},
    {ID_ANIMAL_GENE_PROB_ANALYSIS, &Make<CAnimalEntGeneProbabilitiesAnalysisCmd>},
};

// Popup menu: the purchase and sale of this animal, and its population analyses.
const SCmdRow<CEnt> kPopupMenu[] = {
    {ID_ANIMAL_RECORD_PURCHASE, &Make<CAnimalEntBuyCmd>},
    {ID_ANIMAL_RECORD_SALE, &Make<CAnimalEntSellCmd>},
    {ID_POP_ANIMAL_PAIRINGS_BY_INBREEDING, &Make<CAnimalEntPopPairingsByInbreedingCmd>},
    {ID_POP_ANIMAL_PAIRINGS_BY_INFLUENCE, &Make<CAnimalEntPopPairingsByInfluenceCmd>},
    {ID_POP_ANIMAL_PAIRINGS_BY_GENE_DIVERSITY_METRICS, &Make<CAnimalEntPopPairingsByGeneDiversityMetricsCmd>},
    {ID_POP_ANIMAL_FOUNDER_METRICS, &Make<CAnimalEntPopFounderMetricsCmd>},
    {ID_POP_ANIMAL_RELATIONSHIP_MATRIX, &Make<CAnimalEntPopRelationshipMatrixCmd>},
};

}  // namespace

// A command is reachable here only through a row in one of these tables, so a new command needs a
// row and a new menu table needs a place in the array. Several rows may name the same class: the
// tag and search ids both lead to CAnimalSubsetCmd, which learns from the id whether to show or to
// tag.
CCmdTables<CEnt> GetAnimalEntCmds()
{
    // The array is static, so it is built on the first call and outlives the return, whatever the
    // returned object keeps of it. The four row tables are constants of this file and last as long
    // as the program.
    static const CCmdTable<CEnt> tables[] = {kRecordMenu, kTagMenu, kToolsMenu, kPopupMenu};
    return tables;
}

// Taking a CAnimalEnt here matters because the tables are typed for CEnt, while command classes
// such as CAnimalSubsetCmd are constructed from a CAnimalEnt. The rows must therefore be used with
// animal records only.
std::unique_ptr<CCmdBase> NewAnimalEntCmd(CAnimalEnt* pEnt, UINT nID)
{
    // For ID_ANIMAL_TAG_MATINGS, for example, the row is in kTagMenu and gives a CAnimalSubsetCmd
    // for pEnt. An object is returned even if the command cannot run at the moment; its IsEnabled
    // answers that.
    return NewCmdFromTables<CEnt>(GetAnimalEntCmds(), pEnt, nID);
}
