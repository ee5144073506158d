// Command ids of backups and the database locator (resources/safety/SafetyCommands.rc).
#pragma once

#define ID_PVDOC_BACKUP 33136
#define ID_PVDOC_RESTORE 33140
#define ID_PVDOC_TEST_BACKUP 33141
#define ID_PVDOC_LOCATE_DATABASE 34480
