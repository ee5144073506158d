// The preferences the breeding database reads (Prefs()) and, for its test data and the
// auto-save offer, sets: a value set by name is written to the settings store and the
// program's values are read from there again.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

// Sets values in the settings store's "Preferences" section; they take effect together at
// ApplyPvPrefs.
void SetPvPrefInt(LPCTSTR name, int nValue);
void SetPvPrefString(LPCTSTR name, LPCTSTR pszValue);
void ApplyPvPrefs();

// Minutes after the last change before an automatic save; 0: never.
int GetAutoSaveMinutes();
// How many numbered previous versions a save keeps: 1 to 9.
int GetBackupCount();
// A changed database is saved on closing without a question.
BOOL GetDontPromptToSave();
// Tax is called VAT (else "Tax").
BOOL GetTaxIsVAT();
// Text fields use their input formats.
BOOL GetMaskFieldsEnabled();
