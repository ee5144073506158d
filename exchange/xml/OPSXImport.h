// The reader of the XML exchange file: its animal records and, when asked, its contact records
// go to the import engine, the contacts first so that the animals find their breeders and owners,
// all in one change batch. Expat reads the bytes in blocks and is told where they end, so a cut
// file stops with a message naming its line; a document type declaration (and with it every
// entity) is refused, element nesting, value lengths and values per record are bounded.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "exchange/import/ImportRun.h"
#include "exchange/layouts/TextLayouts.h"
#include "records/animal/AnimalExchange.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct CImportOPSXSettings : CImportSettings {
    BOOL m_bImportContacts = TRUE;
    BOOL m_bIncludeCountryInAddress = FALSE;
    CString m_strDefaultCountry;

    void SetDefaults() { *this = CImportOPSXSettings(); }
    // "a", the common settings, the contacts and country flags, the default country.
    CString ToString() const;
    // Anything but that form gives the defaults.
    void FromString(const CString& text);
};

// One record of the file as read: the tid of its table, its values in file order, and the line
// where it began.
struct COPSXRecord {
    int m_nTid = 0;
    int m_nLine = 0;
    std::vector<SExchangeValue> m_values;
};

// Records of a file packed one after another, in the order the reader met them: what a later
// pass over the same file takes instead of reading its bytes again.
class COPSXRecordStore {
public:
    // The next record; FALSE after the last.
    BOOL Next(COPSXRecord& record);
    size_t GetBytes() const { return m_bytes.size(); }

private:
    friend class COPSXReader;
    void Add(const COPSXRecord& record);
    void PutInt(int n);
    void PutText(const CString& text);
    int TakeInt();
    CString TakeText();

    std::string m_bytes;
    size_t m_nRead = 0;
};

// Reads the records of a file one at a time. Every count is bounded: nesting (25 elements),
// the text of one value (1 MiB), the values of one record.
class COPSXReader {
public:
    static constexpr int nMaxDepth = 25;
    static constexpr size_t nMaxValueBytes = 1 << 20;
    static constexpr size_t nMaxRecordValues = 100000;
    static constexpr size_t nBlockBytes = 64 << 10;

    // Over bytes the caller keeps alive; records of the wanted tids only (empty: every tid).
    COPSXReader(const BYTE* pData, size_t nSize, std::vector<int> wantedTids = {});
    ~COPSXReader();
    COPSXReader(const COPSXReader&) = delete;
    COPSXReader& operator=(const COPSXReader&) = delete;

    // The next record; FALSE at the end of the data or at an error (GetError then says what,
    // GetErrorLine where).
    BOOL Next(COPSXRecord& record);
    const CString& GetError() const { return m_strError; }
    int GetErrorLine() const { return m_nErrorLine; }
    // While the reader goes through the file for its own records, it also keeps the records of
    // these other tids, packed, up to the budget in bytes: the pass that wants them next takes
    // them from TakeOtherRecords instead of reading the file again.
    void KeepOtherRecords(std::vector<int> tids, size_t nBudgetBytes);
    // Once the reader has read to the end without an error: the other records, all of them;
    // null when the budget did not hold them, the reading stopped short, or none were asked for.
    std::unique_ptr<COPSXRecordStore> TakeOtherRecords();
    // The root was accepted and names this program as the source.
    BOOL IsFromThisProgram() const { return m_bFromThisProgram; }
    int GetVersion() const { return m_nVersion; }

    struct CState;

private:
    std::unique_ptr<CState> m_p;
    const BYTE* m_pData;
    size_t m_nSize;
    size_t m_nFed = 0;
    CString m_strError;
    int m_nErrorLine = 0;
    BOOL m_bFromThisProgram = FALSE;
    int m_nVersion = 0;
    friend struct CState;
};

// What the import needs besides the settings: whether the database has a title highlight style
// (a style named by the file is kept only then); none: the animal register's styles decide.
struct COPSXImportHooks {
    std::function<BOOL(const CString& style)> hasTitleStyle;
};

// Imports the file's bytes. TRUE when kept.
BOOL RunOPSXImport(const CImportContext& context, const CImportOPSXSettings& settings, const BYTE* pData, size_t nSize,
                   const COPSXImportHooks& hooks = {});

// ---- The value forms, by the type names of the file --------------------------------------------
// yyyymmdd with a year; a month or day may be 0 (not known).
BOOL ParseOPSXDate(const CString& text, int& year, int& month, int& day);
// One of 0 F N (false) or 1 T Y (true), case ignored.
BOOL ParseOPSXBool(const CString& text, BOOL& value);
// A decimal integer from -999999999 to 999999999.
BOOL ParseOPSXInt(const CString& text, int& value);
// An amount by the format attribute ("%a.%b" when empty: "$%a.%b"): %a the whole units
// (ungrouped, a minus sign before them or the symbol), %b the hundredths, the first letter the
// currency symbol, anything else itself.
BOOL ParseOPSXCurrency(const CString& text, const CString& format, DWORD& amount);
