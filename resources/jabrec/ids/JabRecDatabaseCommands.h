// The vaccination record kind's entries of the database's menus: its text file import, the first
// of its eleven Configuration Data and its eleven Reset Configuration Data entries
// (breeding/document/ConfigKinds.h gives their order).
#pragma once

#define ID_PVDOC_IMPORT_TEXT_JABRECS 35295
#define ID_CONFIG_IMPORT_JABRECS_FIRST 35049
#define ID_CONFIG_RESET_JABRECS_FIRST 35125
