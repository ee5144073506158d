// Command ids of the mating kind's record commands (records/mating/window/MatingCmds.h), of
// the analyses a mating and a trial mating share (records/mating/window/PairAnalysisCmds.h,
// MatingPopCmds.h) and of the mating's shortcuts; resources/mating/MatingDialogs.rc gives their
// texts.
#pragma once

#define ID_MATING_LITTER_MATES 35234

// Search for the related records (subsets of CMatingEnt), then tag them.
#define ID_MATING_SEARCH_CHILDREN 35235
#define ID_MATING_SEARCH_SAME_FATHER 35236
#define ID_MATING_SEARCH_SAME_MOTHER 35237
#define ID_MATING_SEARCH_SAME_PARENTS 35238
#define ID_MATING_SEARCH_TRIALS_SAME_FATHER 35239
#define ID_MATING_SEARCH_TRIALS_SAME_MOTHER 35240
#define ID_MATING_TAG_CHILDREN 35241
#define ID_MATING_TAG_SAME_FATHER 35242
#define ID_MATING_TAG_SAME_MOTHER 35243
#define ID_MATING_TAG_SAME_PARENTS 35244
#define ID_MATING_TAG_TRIALS_SAME_FATHER 35245
#define ID_MATING_TAG_TRIALS_SAME_MOTHER 35246

// The parents' shortcuts (F2 and F3, with Ctrl for details and Shift for go to); the numbers of
// the animal's father and mother shortcuts, as the keys are the same.
#define ID_MATING_FATHER_SET 35318
#define ID_MATING_FATHER_DETAILS 35319
#define ID_MATING_FATHER_GOTO 35320
#define ID_MATING_MOTHER_SET 35321
#define ID_MATING_MOTHER_DETAILS 35322
#define ID_MATING_MOTHER_GOTO 35323

// The population analyses of one mating.
#define ID_MATING_POP_FOUNDER_METRICS 35350
#define ID_MATING_POP_RELATIONSHIP_MATRIX 35351

// The analyses of a pair's offspring, shared with the trial mating; the numbers of the animal's
// commands of the same analyses (resources/animal/ids/AnimalCommands.h, AnimalGeneticsPage.h).
#define ID_PAIR_TAG_ANCESTORS 35261
#define ID_PAIR_TAG_DESCENDANTS 35262
#define ID_PAIR_COVARIANCE_RELATIVES 35285
#define ID_PAIR_COVARIANCE_TRAITS 35286
#define ID_PAIR_GENE_FREQUENCY 35288
#define ID_PAIR_GENE_PROBABILITY 35289
