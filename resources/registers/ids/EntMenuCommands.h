// Command ids of a record's own menus (database/window/EntMenus.h): its popup menu's go-to,
// update and tag items bound to the record, and the submenus of its linked and associated
// records. resources/registers/RegViewCommands.rc gives the prompts of the bound items.
#pragma once

#define ID_ENT_LINKED_RECORDS 33196
#define ID_ENT_DUPLICATE 33210
#define ID_ENT_ADD_ASSOCIATED 33211
#define ID_ENT_DELETE 33215
#define ID_ENT_GOTO 33220
#define ID_ENT_ASSOCIATED 33224
#define ID_ENT_UPDATE 33229
#define ID_ENT_UPDATE_BOUND 33230
#define ID_ENT_TAG_ASSOCIATED 33237
#define ID_ENT_TAG 33241
#define ID_ENT_TAG_BOUND 33244
