// The contact kind's entries of the database's menus: its text file import, the first of its
// eleven Configuration Data and its eleven Reset Configuration Data entries
// (breeding/document/ConfigKinds.h gives their order).
#pragma once

#define ID_PVDOC_IMPORT_TEXT_CONTACTS 33281
#define ID_CONFIG_IMPORT_CONTACTS_FIRST 33039
#define ID_CONFIG_RESET_CONTACTS_FIRST 33090
