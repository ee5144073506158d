// The appointment/task kind's entries of the database's menus: its text file import, the first of
// its eleven Configuration Data and its eleven Reset Configuration Data entries
// (breeding/document/ConfigKinds.h gives their order).
#pragma once

#define ID_PVDOC_IMPORT_TEXT_APPTS 33280
#define ID_CONFIG_IMPORT_APPTS_FIRST 33027
#define ID_CONFIG_RESET_APPTS_FIRST 33078
