// The accounting kind's entries of the database's menus: its text file import, the first of its
// eleven Configuration Data and its eleven Reset Configuration Data entries
// (breeding/document/ConfigKinds.h gives their order).
#pragma once

#define ID_PVDOC_IMPORT_TEXT_ACCTS 35294
#define ID_CONFIG_IMPORT_ACCTS_FIRST 35036
#define ID_CONFIG_RESET_ACCTS_FIRST 35112
