// The show record kind's entries of the database's menus: its text file import, the first of its
// eleven Configuration Data and its eleven Reset Configuration Data entries
// (breeding/document/ConfigKinds.h gives their order), and the show records data entry tool of its
// tool bar and Tools menu.
#pragma once

#define ID_PVDOC_IMPORT_TEXT_SHOWINGS 35297
#define ID_CONFIG_IMPORT_SHOWINGS_FIRST 35075
#define ID_CONFIG_RESET_SHOWINGS_FIRST 35150
#define ID_PVDOC_SHOW_WIZARD 35302
