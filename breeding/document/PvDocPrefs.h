// The preferences the breeding database reads and, for its test data, sets: values of the
// settings store's "Preferences" section, with the defaults the Preferences sheet gives them.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

int GetPvPrefInt(LPCTSTR name, int nDefault);
CString GetPvPrefString(LPCTSTR name, LPCTSTR pszDefault);
void SetPvPrefInt(LPCTSTR name, int nValue);
void SetPvPrefString(LPCTSTR name, LPCTSTR pszValue);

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
