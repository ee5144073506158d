// How the population results were last shown (column groups, sort keys, the value a matrix
// shows, cell sizes, the split, the last export path): one map of named texts for the whole
// program, kept with the settings as the single value "Strings" of the section "PopDisplay".
#pragma once

#include "platform/base/String.h"

// The text stored under the key, or the default when there is none.
CString GetPopDisplayString(LPCTSTR key, LPCTSTR pszDefault = "");
// Stores the text only when it differs from the stored one (a missing key counting as
// empty), and then marks the settings as changed.
void SetPopDisplayString(LPCTSTR key, LPCTSTR value);
// The settings exchanger of the map: reads it from (TRUE) or writes it to the store.
BOOL ExchangePopDisplayStrings(BOOL bLoad);
// Makes ExchangePopDisplayStrings one of the exchangers the program runs when it loads and
// saves its settings (once, however often it is called). The program does so at start; the
// map does so itself at its first use, reading itself from the store, for a program that
// did not.
void RegisterPopDisplayStrings();
