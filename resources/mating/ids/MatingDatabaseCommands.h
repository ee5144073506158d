// The mating kind's entries of the database's menus: its text file import, the first of its eleven
// Configuration Data and its eleven Reset Configuration Data entries
// (breeding/document/ConfigKinds.h gives their order).
#pragma once

#define ID_PVDOC_IMPORT_TEXT_MATINGS 35296
#define ID_CONFIG_IMPORT_MATINGS_FIRST 35061
#define ID_CONFIG_RESET_MATINGS_FIRST 35137
