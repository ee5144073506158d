// The trial mating kind's entries of the database's menus: its text file import, the first of its
// eleven Configuration Data and its eleven Reset Configuration Data entries
// (breeding/document/ConfigKinds.h gives their order).
#pragma once

#define ID_PVDOC_IMPORT_TEXT_TRIALMATINGS 35298
#define ID_CONFIG_IMPORT_TRIALMATINGS_FIRST 35089
#define ID_CONFIG_RESET_TRIALMATINGS_FIRST 35165
