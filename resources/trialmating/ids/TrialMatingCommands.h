// Command ids of the trial mating kind's record commands
// (records/trialmating/window/TrialMatingCmds.h) and of its shortcuts;
// resources/trialmating/TrialMatingDialogs.rc gives their texts. The analyses of the pair are
// the mating's (resources/mating/ids/MatingCommands.h).
#pragma once

#define ID_TRIALMATING_NEW_MATING 35303

// Search for the related records (subsets 0 to 4 of CTrialMatingEnt), then tag them.
#define ID_TRIALMATING_SEARCH_SAME_PARENTS 35304
#define ID_TRIALMATING_SEARCH_SAME_FATHER 35305
#define ID_TRIALMATING_SEARCH_SAME_MOTHER 35306
#define ID_TRIALMATING_SEARCH_TRIALS_SAME_FATHER 35307
#define ID_TRIALMATING_SEARCH_TRIALS_SAME_MOTHER 35308
#define ID_TRIALMATING_TAG_SAME_PARENTS 35309
#define ID_TRIALMATING_TAG_SAME_FATHER 35310
#define ID_TRIALMATING_TAG_SAME_MOTHER 35311
#define ID_TRIALMATING_TAG_TRIALS_SAME_FATHER 35312
#define ID_TRIALMATING_TAG_TRIALS_SAME_MOTHER 35313
#define ID_TRIALMATING_SEARCH_FIRST ID_TRIALMATING_SEARCH_SAME_PARENTS
#define ID_TRIALMATING_SEARCH_LAST ID_TRIALMATING_SEARCH_TRIALS_SAME_MOTHER
#define ID_TRIALMATING_TAG_FIRST ID_TRIALMATING_TAG_SAME_PARENTS
#define ID_TRIALMATING_TAG_LAST ID_TRIALMATING_TAG_TRIALS_SAME_MOTHER

// The parents' shortcuts (F2 and F3, with Shift for go to); the numbers of the animal's father
// and mother shortcuts, as the keys are the same.
#define ID_TRIALMATING_FATHER_SET 35318
#define ID_TRIALMATING_FATHER_GOTO 35320
#define ID_TRIALMATING_MOTHER_SET 35321
#define ID_TRIALMATING_MOTHER_GOTO 35323

// The population analyses of one trial mating.
#define ID_TRIALMATING_POP_FOUNDER_METRICS 35352
#define ID_TRIALMATING_POP_RELATIONSHIP_MATRIX 35353
