// The animal kind's entries of the database's menus: its text file import, the first of its eleven
// Configuration Data and its eleven Reset Configuration Data entries
// (breeding/document/ConfigKinds.h gives their order).
#pragma once

#define ID_PVDOC_IMPORT_TEXT_ANIMALS 33279
#define ID_CONFIG_IMPORT_ANIMALS_FIRST 33016
#define ID_CONFIG_RESET_ANIMALS_FIRST 33067
