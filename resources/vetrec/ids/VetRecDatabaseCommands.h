// The vet record kind's entries of the database's menus: its text file import, the first of its
// eleven Configuration Data and its eleven Reset Configuration Data entries
// (breeding/document/ConfigKinds.h gives their order).
#pragma once

#define ID_PVDOC_IMPORT_TEXT_VETRECS 35299
#define ID_CONFIG_IMPORT_VETRECS_FIRST 35101
#define ID_CONFIG_RESET_VETRECS_FIRST 35177
