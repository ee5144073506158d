// The settings store that stands in for the registry: a tree of keys, each with named values
// of three kinds (text, 32-bit number, binary of any length). Key paths are written as the
// program writes registry paths, with '\' between the names ("Software\Company\App\Settings");
// empty names between separators are ignored. Key and value names are compared without
// regard to letter case, and keep the case they were first written with.
//
// The store lives in memory. Load() reads it from one file and Save()/Flush() write it back
// atomically (a temporary file in the same folder, synced, then renamed over the old one).
// Nothing is written on its own: the program calls Flush() whenever settings should reach the
// disk; SaveAtExit() makes the program's store flush itself when the process exits (also
// through exit() after a fatal error).
//
// The file ($XDG_CONFIG_HOME, else ~/.config, then <company>/<program>.settings, mode 0600) is
// UTF-8 text, one item a line:
//   ; comment                       lines starting with ';' or '#', and blank lines, are skipped
//   [Software\Company\App\Prefs]    a key: names separated by '\'; in each name the characters
//                                    '%', '\', '[', ']', control characters and bytes that are not
//                                    UTF-8 are written %XX (two hexadecimal digits)
//   "Name"="text"                   a text value of the key above; in names and texts '"', '\',
//                                    control characters and non-UTF-8 bytes are written as C
//                                    escapes: \" \\ \n \r \t \xHH
//   "Count"=dword:0000002a           a 32-bit number, hexadecimal
//   "Placement"=hex:2c000000ff       binary, two hexadecimal digits per byte
// Every key is written, also an empty one, parents before children. Reading is defensive: a
// line that does not parse is skipped (with the values under a bad key line), and a file over
// 64 MiB is not read at all.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// Value kinds, numbered as the registry numbers them.
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;

class CSettingsStore {
public:
    CSettingsStore();
    ~CSettingsStore();
    CSettingsStore(const CSettingsStore&) = delete;
    CSettingsStore& operator=(const CSettingsStore&) = delete;

    // The program's store.
    static CSettingsStore& Get();
    // Flushes the program's store when the process exits. Later calls do nothing.
    static void SaveAtExit();

    // The file: $XDG_CONFIG_HOME (else ~/.config) / company / program ".settings". Names are
    // used as single folder and file names ('/' becomes '_').
    static CString DefaultFilePath(LPCTSTR pszCompany, LPCTSTR pszProgram);
    void SetFilePath(LPCTSTR pszPath) { m_path = pszPath ? pszPath : ""; }
    CString GetFilePath() const { return m_path; }

    // Replaces the contents by those of the file. A missing file gives an empty store and
    // TRUE; FALSE when the file exists but cannot be read (the store is then empty), with the
    // reason in GetLoadError (an error number for SystemErrorText: a FIFO or a device at the
    // file's name is not read, nor waited for).
    BOOL Load();
    int GetLoadError() const { return m_nLoadError; }
    // Parses file text (the same rules as Load).
    void LoadFromText(const char* pText, size_t nLength);
    // Writes the file atomically (making its folder when needed); TRUE when written.
    BOOL Save();
    // Saves when anything changed since the last load or save.
    BOOL Flush();
    BOOL IsModified() const { return m_modified; }
    void Clear();
    std::string SaveToText() const;

    // Keys.
    BOOL KeyExists(LPCTSTR pszKey) const;
    BOOL CreateKey(LPCTSTR pszKey);
    BOOL DeleteKey(LPCTSTR pszKey);  // with everything below it; FALSE when absent
    // Copies every value and sub-key of the source into the destination (made when missing;
    // values of the same name are overwritten). FALSE when the source is absent or the
    // destination lies inside it.
    BOOL CopyKey(LPCTSTR pszSource, LPCTSTR pszDest);
    // Names in the store's order (sorted, ignoring case); FALSE when the key is absent.
    BOOL GetSubKeyNames(LPCTSTR pszKey, std::vector<CString>& names) const;
    BOOL GetValueNames(LPCTSTR pszKey, std::vector<CString>& names) const;

    // Values. Query gives the kind and the bytes (text without terminator; a number as four
    // bytes, least significant first). SetValue makes the key when bCreateKey is set, else
    // fails when it is absent.
    BOOL QueryValue(LPCTSTR pszKey, LPCTSTR pszName, DWORD* pType, std::string* pData) const;
    BOOL SetValue(LPCTSTR pszKey, LPCTSTR pszName, DWORD dwType, const void* pData, size_t nLength,
                  BOOL bCreateKey = TRUE);
    BOOL DeleteValue(LPCTSTR pszKey, LPCTSTR pszName);

    struct Node;  // one key (defined in Settings.cpp)

private:
    Node* Find(LPCTSTR pszKey) const;
    Node* Make(LPCTSTR pszKey);

    std::unique_ptr<Node> m_root;
    CString m_path;
    bool m_modified = false;
    int m_nLoadError = 0;
    // The key looked up last and what was found (null: no such key). The program reads a few
    // keys very often (a record's preferences, record by record, often from a key that does not
    // exist); a key made or deleted, and the store cleared or read again, forget it.
    mutable std::string m_strFoundKey;
    mutable Node* m_pFound = nullptr;
    mutable bool m_bFoundKnown = false;
};

// An open key of the program's store, held by its path: operations on a key that was deleted
// meanwhile fail, as they do on a registry key.
class CSettingsKey {
public:
    CSettingsKey() = default;

    BOOL Open(LPCTSTR pszPath);    // an existing key
    BOOL Create(LPCTSTR pszPath);  // made when missing
    BOOL Open(const CSettingsKey& parent, LPCTSTR pszSubKey);
    BOOL Create(const CSettingsKey& parent, LPCTSTR pszSubKey);
    void Close()
    {
        m_path.Empty();
        m_open = false;
    }
    BOOL IsOpen() const { return m_open; }
    CString GetPath() const { return m_path; }

    // FALSE when the value is missing or of another kind.
    BOOL QueryString(LPCTSTR pszName, CString& value) const;
    BOOL QueryDword(LPCTSTR pszName, DWORD& value) const;
    BOOL QueryBinary(LPCTSTR pszName, std::vector<BYTE>& value) const;
    BOOL QueryValueInfo(LPCTSTR pszName, DWORD* pType, DWORD* pSize) const;
    BOOL SetString(LPCTSTR pszName, LPCTSTR pszValue);  // a null text is written as empty
    BOOL SetDword(LPCTSTR pszName, DWORD value);
    BOOL SetBinary(LPCTSTR pszName, const void* pData, UINT nBytes);
    BOOL DeleteValue(LPCTSTR pszName);
    BOOL DeleteSubKey(LPCTSTR pszSubKey);  // with its whole tree

    // Enumeration by index (FALSE past the end), as the registry enumerates.
    BOOL EnumSubKey(int nIndex, CString& name) const;
    BOOL EnumValue(int nIndex, CString& name, DWORD* pType = nullptr) const;

private:
    CString SubPath(LPCTSTR pszSubKey) const;
    CString m_path;
    bool m_open = false;
};

// A key name made from outside text (a file name, a record name): '%', '\', '/' and control
// characters become %XX, so the name is always exactly one key below its parent. An empty
// text gives "%". DecodeKeyName reverses it.
CString EncodeKeyName(LPCTSTR pszText);
CString DecodeKeyName(LPCTSTR pszName);

// The application's profile: sections are keys below a root key. SetRegistryKey(company,
// profile) makes the root "Software\<company>\<profile>"; before that it is "Software\Pedivar".
// CWinApp forwards its profile functions here.
class CProfile {
public:
    static CProfile& Get();

    void SetRegistryKey(LPCTSTR pszCompany, LPCTSTR pszProfileName);
    void SetRoot(LPCTSTR pszRootKey) { m_root = pszRootKey ? pszRootKey : ""; }
    CString GetRoot() const { return m_root; }
    CString GetSectionKey(LPCTSTR pszSection) const;

    // A number, or a text holding a decimal number; else the default.
    UINT GetProfileInt(LPCTSTR pszSection, LPCTSTR pszEntry, int nDefault) const;
    CString GetProfileString(LPCTSTR pszSection, LPCTSTR pszEntry, LPCTSTR pszDefault = nullptr) const;
    // The bytes in a new BYTE[] array the caller deletes (delete[]); FALSE when missing.
    BOOL GetProfileBinary(LPCTSTR pszSection, LPCTSTR pszEntry, LPBYTE* ppData, UINT* pBytes) const;
    BOOL WriteProfileInt(LPCTSTR pszSection, LPCTSTR pszEntry, int nValue);
    // A null value deletes the entry; a null entry deletes the whole section.
    BOOL WriteProfileString(LPCTSTR pszSection, LPCTSTR pszEntry, LPCTSTR pszValue);
    BOOL WriteProfileBinary(LPCTSTR pszSection, LPCTSTR pszEntry, const BYTE* pData, UINT nBytes);

private:
    CString m_root = "Software\\Pedivar";
};
