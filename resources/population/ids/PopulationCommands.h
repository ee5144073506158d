// The record view's population analysis commands (Tools menu, submenus "Prospective Matings"
// and "Population Analysis").
#pragma once

#define ID_POP_EFFECTIVE_ANCESTORS 35335
#define ID_POP_FOUNDER_CONTRIBUTIONS 35336
#define ID_POP_GENE_DIVERSITY_METRICS 35337
#define ID_POP_FOUNDER_GENOME_UNIQUENESSES 35338
#define ID_POP_FOUNDER_METRICS 35339
#define ID_POP_PAIRINGS_BY_INBREEDING 35340
#define ID_POP_PAIRINGS_BY_INFLUENCE 35341
#define ID_POP_PAIRINGS_BY_GENE_DIVERSITY_METRICS 35342
#define ID_POP_RELATIONSHIP_MATRIX 35344
#define ID_POP_KEY_METRICS 35354

// The View menu of a population analysis window: ID_POP_VIEW_FIRST + the input section's index
// (population/PopInputSections.h).
#define ID_POP_VIEW_FIRST 41935

// The same analyses for one animal (its popup menu).
#define ID_POP_ANIMAL_PAIRINGS_BY_INBREEDING 35345
#define ID_POP_ANIMAL_PAIRINGS_BY_INFLUENCE 35346
#define ID_POP_ANIMAL_PAIRINGS_BY_GENE_DIVERSITY_METRICS 35347
#define ID_POP_ANIMAL_FOUNDER_METRICS 35348
#define ID_POP_ANIMAL_RELATIONSHIP_MATRIX 35349
