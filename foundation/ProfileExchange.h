#pragma once
// Settings exchange: reading and writing the program's settings in the settings store,
// the settings-changed flag and the exchangers that save everything at once.
#include "platform/base/Array.h"
#include "platform/base/Settings.h"
#include "platform/base/String.h"

#include <functional>
#include <map>

// --- The settings-changed flag and the exchangers --------------------------------------
// Set whenever an exchange below writes a value that differs from the stored one.
BOOL GetSettingsChangedFlag();
// Setting the flag saves the settings at once (SaveSettingsIfChanged) while the program saves
// them as they change: a program killed afterwards has lost none of them.
void SetSettingsChangedFlag(BOOL bChanged = TRUE);
// Once the program has read every group of its settings it saves them as they change (and at
// once, when they changed while they were read); before that a save would write the groups not
// read yet with their defaults.
void SaveSettingsWhenChanged(BOOL bOn);
// A routine that loads (TRUE) or saves (FALSE) one group of settings ("ListWindows",
// "MatrixWindows", the message-box answers ...); returns TRUE when anything changed.
using SettingsExchanger = std::function<BOOL(BOOL bLoad)>;
// Registering gives a number that takes the exchanger out again when what it saves goes.
UINT RegisterSettingsExchanger(SettingsExchanger exchanger);
void UnregisterSettingsExchanger(UINT nId);
BOOL RunSettingsExchangers(BOOL bLoad);
// When the flag is set: with bAsk, asks first (prompt "PromptSaveSettings"; Cancel gives
// FALSE, No gives TRUE without saving); then saves through every exchanger, writes the
// store to disk and clears the flag. TRUE otherwise.
BOOL SaveSettingsIfChanged(BOOL bAsk = FALSE);

// --- Profile values ---------------------------------------------------------------------
// Each reads the value (the default when it is missing) or writes it.
void ExchangeProfileInt(LPCTSTR section, LPCTSTR entry, int nDefault, int& value, BOOL bLoad);
void ExchangeProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR pszDefault, CString& value, BOOL bLoad);
// After loading, a value not in the allowed list becomes the default.
void ExchangeProfileStringInList(LPCTSTR section, LPCTSTR entry, LPCTSTR pszDefault, CString& value, BOOL bLoad,
                                 const CStringArray& allowed);
// A colour stored as the decimal digits of the unsigned value; a text that is no number
// reads as the default.
void ExchangeProfileColour(LPCTSTR section, LPCTSTR entry, COLORREF nDefault, COLORREF& value, BOOL bLoad);

// A map of named integers (or texts) stored as one value of a section: a packed list of
// alternating names and values. Loading sets the entries found (others stay); a missing
// or malformed value leaves the map unchanged and gives FALSE. Saving writes the whole map.
BOOL ExchangeProfileNamedInts(BOOL bLoad, LPCTSTR section, LPCTSTR entry, std::map<CString, int>& values);
BOOL ExchangeProfileNamedStrings(BOOL bLoad, LPCTSTR section, LPCTSTR entry, std::map<CString, CString>& values);

// --- Keys below the program's key -------------------------------------------------------
// The program's key path, ending in "\".
CString GetRegistryBaseKey();

// An open key with the value operations the program uses.
class CRegKeyHolder {
public:
    BOOL Open(LPCTSTR path) { return m_key.Open(path); }
    BOOL Create(LPCTSTR path) { return m_key.Create(path); }
    BOOL IsOpen() const { return m_key.IsOpen(); }
    void Close() { m_key.Close(); }
    CSettingsKey& GetKey() { return m_key; }

    BOOL ReadDword(LPCTSTR name, DWORD& value) const;
    // FALSE when missing, not a text, or empty.
    BOOL ReadString(LPCTSTR name, CString& value) const;
    BOOL WriteString(LPCTSTR name, LPCTSTR value);  // null is written as empty
    BOOL WriteDword(LPCTSTR name, DWORD value);
    BOOL DeleteValue(LPCTSTR name);

private:
    CSettingsKey m_key;
};

// Opens (creating when missing) the key below the program's key.
BOOL OpenAppRegistryKey(CRegKeyHolder& key, LPCTSTR subKey, BOOL bCreate = TRUE);

// Write the variable, or read it (the default when missing; for the range form also when
// outside the range). A failed write clears bOK; a failed read never does.
void RegExchangeDword(BOOL& bOK, BOOL bSave, CRegKeyHolder& key, LPCTSTR name, DWORD& value, DWORD nDefault);
void RegExchangeIntInRange(BOOL& bOK, BOOL bSave, CRegKeyHolder& key, LPCTSTR name, int& value, int nMin, int nMax,
                           int nDefault);
void RegExchangeString(BOOL& bOK, BOOL bSave, CRegKeyHolder& key, LPCTSTR name, CString& value, LPCTSTR pszDefault);

// An object that keeps itself in a key of the settings store.
class CRegPersistObject {
public:
    virtual ~CRegPersistObject() = default;
    virtual BOOL ExchangeRegistry(BOOL bSave, CRegKeyHolder& key) = 0;
};
