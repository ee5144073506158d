// The exchange file's reader (COPSXReader: Expat's events to records, with the limits) and its
// import (RunOPSXImport: each record's values made field values of its register and handed to
// the import engine). The file's layout is on the page at the top of OPSXExport.cpp.
#include "exchange/xml/OPSXImport.h"

#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"

#include "database/EntConfig.h"
#include "database/FieldIds.h"
#include "database/RegDoc.h"
#include "fields/BOOLFieldVal.h"
#include "fields/CurrencyFieldVal.h"
#include "fields/DateFieldVal.h"
#include "fields/FieldValHost.h"
#include "fields/IntFieldVal.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

#include "exchange/ImportReport.h"
#include "exchange/import/ImportEngine.h"
#include "exchange/import/ImportFields.h"
#include "exchange/import/ImportHelpers.h"
#include "exchange/xml/OPSXFields.h"
#include "exchange/xml/XmlText.h"
#include "records/RegisterNumbers.h"
#include "records/contact/ContactEnt.h"

#include <algorithm>
#include <cstring>
#include <expat.h>
#include <functional>
#include <map>

// The base settings go in as one packed item, so that their own list can change without touching
// the count of five that FromString checks.
CString CImportOPSXSettings::ToString() const
{
    CStringArray items;
    items.Add("a");
    items.Add(CImportSettings::ToString());
    items.Add(Bool3ToStr(m_bImportContacts));
    items.Add(Bool3ToStr(m_bIncludeCountryInAddress));
    items.Add(m_strDefaultCountry);
    return PackStringArray(items);
}

// The text is taken whole or not at all: five items, the mark "a" and two flags that read as at
// most 1. These checks come before the first assignment, so that a refused text leaves the
// defaults and no mixture.
void CImportOPSXSettings::FromString(const CString& text)
{
    CStringArray items;
    int nContacts = 0, nCountry = 0;
    if (!UnpackStringArray(text, items) || items.GetSize() != 5 || items[0] != "a" ||
        !StrToBool3(items[2], nContacts) || !StrToBool3(items[3], nCountry) || nContacts > 1 || nCountry > 1) {
        SetDefaults();
        return;
    }
    CImportSettings::FromString(items[1]);
    m_bImportContacts = nContacts;
    m_bIncludeCountryInAddress = nCountry;
    m_strDefaultCountry = items[4];
}

// ---- The value forms -----------------------------------------------------------------------------

namespace {
CString Trimmed(CString s)
{
    s.Trim();
    return s;
}
// Signs and blanks are refused too, which atoi would let through: "+1240315" has eight characters
// but is no date.
BOOL AllDigits(const CString& s)
{
    if (s.IsEmpty())
        return FALSE;
    for (int i = 0; i < s.GetLength(); ++i)
        if (s[i] < '0' || s[i] > '9')
            return FALSE;
    return TRUE;
}
}  // namespace

// Eight digits after trimming: "20240315" gives 2024, 3 and 15. Month and day may be 0, so
// "20240000" passes as a year alone, while year 0 is refused. The outputs are set before the range
// test, so a caller must not use them after FALSE.
BOOL ParseOPSXDate(const CString& text, int& year, int& month, int& day)
{
    const CString s = Trimmed(text);
    if (s.GetLength() != 8 || !AllDigits(s))
        return FALSE;
    year = atoi(s.Left(4));
    month = atoi(s.Mid(4, 2));
    day = atoi(s.Mid(6, 2));
    return year != 0 && month <= 12 && day <= 31;
}

// One character after trimming, so "yes" and "true" are refused. On FALSE the value is untouched.
BOOL ParseOPSXBool(const CString& text, BOOL& value)
{
    const CString s = Trimmed(text);
    if (s.GetLength() != 1)
        return FALSE;
    switch (s[0]) {
    case '0':
    case 'F':
    case 'f':
    case 'N':
    case 'n':
        value = FALSE;
        return TRUE;
    case '1':
    case 'T':
    case 't':
    case 'Y':
    case 'y':
        value = TRUE;
        return TRUE;
    default:
        return FALSE;
    }
}

namespace {
// ParseOPSXInt over bytes, so that the reader parses its attributes without making texts.
BOOL ParseOPSXIntChars(const char* p, size_t n, int& value)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (n > 0 && blank(*p))
        ++p, --n;
    while (n > 0 && blank(p[n - 1]))
        --n;
    // The sign is noted before it is stepped over; a lone "-" then leaves n at 0 and is refused.
    const BOOL bNegative = n > 0 && *p == '-';
    if (n > 0 && (*p == '-' || *p == '+'))
        ++p, --n;
    // Twelve digits cannot overflow the 64-bit v, and leading zeros pass: "000000000042" is 42. A
    // number such as 1000000000 gets through here and is refused by the bound below, which keeps
    // the result within int for either sign.
    if (n == 0 || n > 12)
        return FALSE;
    long long v = 0;
    for (size_t i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return FALSE;
        v = v * 10 + (p[i] - '0');
    }
    if (v > 999999999)
        return FALSE;
    value = static_cast<int>(bNegative ? -v : v);
    return TRUE;
}
}  // namespace

BOOL ParseOPSXInt(const CString& text, int& value)
{
    return ParseOPSXIntChars(text.GetString(), static_cast<size_t>(text.GetLength()), value);
}

// Walks the format and the text side by side: "%a" takes the units, "%b" the hundredths, a letter
// stands for the currency symbol, "." for the decimal point, and other characters are optional
// literals. With "%a.%b", "-12.5" gives the minus and 12 at "%a", passes the point, and the 5 at
// "%b" becomes 50 hundredths. The amount is set only on TRUE.
BOOL ParseOPSXCurrency(const CString& text, const CString& format, DWORD& amount)
{
    const CString fmt = format.IsEmpty() ? CString("$%a.%b") : format;
    const CString s = Trimmed(text);
    int at = 0;
    BOOL bNegative = FALSE, bSymbolSeen = FALSE, bUnits = FALSE;
    unsigned long long units = 0, hundredths = 0;
    auto skipBlanks = [&] {
        while (at < s.GetLength() && s[at] == ' ')
            ++at;
    };
    // One minus is taken, at whichever of its places it stands. A second is not: "--5" finds no
    // digit at "%a" and is refused.
    auto minus = [&] {
        skipBlanks();
        if (at < s.GetLength() && s[at] == '-' && !bNegative) {
            bNegative = TRUE;
            ++at;
        }
    };
    for (int i = 0; i < fmt.GetLength(); ++i) {
        const char c = fmt[i];
        if (c == '%' && i + 1 < fmt.GetLength() && (fmt[i + 1] == 'a' || fmt[i + 1] == 'b')) {
            const BOOL bWhole = fmt[i + 1] == 'a';
            ++i;
            if (bWhole)
                minus();
            skipBlanks();
            int n = 0;
            unsigned long long v = 0;
            // The limit of 12 digits keeps v from overflowing. A longer run leaves digits unread,
            // and with "%a.%b" the point is then not found and the text is refused.
            while (at < s.GetLength() && s[at] >= '0' && s[at] <= '9' && n < 12) {
                v = v * 10 + static_cast<unsigned>(s[at] - '0');
                ++at, ++n;
            }
            if (bWhole) {
                if (n == 0)
                    return FALSE;
                units = v, bUnits = TRUE;
            } else {
                // A single digit is tenths: "5" is 50 hundredths, "05" is 5. No digit at all is 0,
                // so "12." reads as 12.00.
                if (n > 2)
                    return FALSE;
                hundredths = n == 1 ? v * 10 : v;
            }
        } else if (isalpha(static_cast<unsigned char>(c))) {
            if (bSymbolSeen)
                continue;  // only the first letter stands for the symbol
            // In the format "EUR%a" the E stands for the symbol and the U and R are passed over.
            // The symbol in the text may be longer or another one: everything up to a digit, a
            // minus or a point is skipped.
            bSymbolSeen = TRUE;
            minus();
            while (at < s.GetLength() && !(s[at] >= '0' && s[at] <= '9') && s[at] != '-' && s[at] != '.')
                ++at;
        } else if (c == '.') {
            // The decimal point and what follows may be left out of a whole amount.
            if (at >= s.GetLength())
                break;
            if (s[at] != '.')
                return FALSE;
            ++at;
        } else {
            // A minus may stand on either side of the symbol: "-$5.00" gives it up here, "$-5.00"
            // at the "%a" that follows.
            if (c == '$' || c == ' ')
                minus();
            if (at < s.GetLength() && s[at] == c)
                ++at;  // a literal of the format is optional
        }
    }
    // A trailing minus counts as well: "5.00-" is minus 5.
    minus();
    skipBlanks();
    // Units are required and nothing may be left unread, so "12.50 kg" is refused rather than cut
    // short. The bound is tested before the cast to DWORD, which could drop high bits.
    if (!bUnits || at != s.GetLength() || units > CURRENCY_MAX_UNITS)
        return FALSE;
    // Zero gets no sign: "-0.00" becomes plain 0, just as the writer gives zero without a minus.
    amount = MakeCurrencyAmount(static_cast<DWORD>(units), static_cast<DWORD>(hundredths),
                                bNegative && (units != 0 || hundredths != 0));
    return TRUE;
}

// ---- The reader ---------------------------------------------------------------------------------

struct COPSXReader::CState {
    // The elements the file's layout names; every other is eOther.
    enum EName : BYTE { eOther, eOpsg, eData, eT, eRecord, eF, eG };
    // One open element; nTid is read for a t alone and stays 0 for the others.
    struct CElement {
        EName name = eOther;
        int nTid = 0;
    };

    COPSXReader& m_reader;
    XML_Parser m_parser = nullptr;
    // Empty means that every table is wanted.
    std::vector<int> m_wanted;
    // The open elements from the root down, unknown names included, so that an element's depth is
    // its index here. What lies inside a passed-over table is counted in m_nSkipDepth instead.
    std::vector<CElement> m_stack;
    BOOL m_bRootSeen = FALSE;
    // TRUE once the root proved to be an opsg of a version above 1. Until then Start keeps the
    // stack and reads no record.
    BOOL m_bAccepted = FALSE;
    // The record being read: its depth in the stack (-1 outside), whether it is kept.
    int m_nRecordDepth = -1;
    BOOL m_bKeep = FALSE;
    // Depth of the open f, -1 outside one. While it is set, inner elements are neither values nor
    // groups, but their text joins the value: an f with "a" and then an inner element with "c"
    // reads as "ac".
    int m_nFieldDepth = -1;
    // Numbers of the open g elements, innermost last. They count from 1 in each record, so two g
    // elements side by side are 1 and 2; a value outside any group gets 0.
    std::vector<int> m_groups;
    int m_nNextGroup = 1;
    COPSXRecord m_record;
    // Expat may hand over one value in several pieces; they gather here until the f ends.
    std::string m_text;
    // Records complete but not yet fetched. One block of the file can end many of them, and
    // COPSXReader::Next hands them out in file order.
    std::deque<COPSXRecord> m_queue;
    // Elements inside a table whose records are not wanted, below its t element: passed over by
    // handlers of their own that only count them.
    int m_nSkipDepth = 0;
    // Records of other tables kept for a later pass, while they fit the budget.
    std::vector<int> m_others;
    // Null when nothing is to be kept: KeepOtherRecords was not called, the budget was passed, or
    // the store has been taken.
    std::unique_ptr<COPSXRecordStore> m_pOthers;
    size_t m_nOthersBudget = 0;
    BOOL m_bOther = FALSE;  // the record being read is one of them

    BOOL IsWanted(int nTid) const
    {
        return m_wanted.empty() || std::find(m_wanted.begin(), m_wanted.end(), nTid) != m_wanted.end();
    }
    // FALSE for every table once the store is gone, so that the later tables are passed over
    // whole.
    BOOL IsKeptOther(int nTid) const
    {
        return m_pOthers && std::find(m_others.begin(), m_others.end(), nTid) != m_others.end();
    }

    explicit CState(COPSXReader& reader) : m_reader(reader) {}

    // The first error stays, with its line. XML_FALSE makes the stop final: the parser cannot be
    // resumed after it.
    void Fail(const char* text)
    {
        if (!m_reader.m_strError.IsEmpty())
            return;
        m_reader.m_strError.Format("XML format error: %s", text);
        m_reader.m_nErrorLine = static_cast<int>(XML_GetCurrentLineNumber(m_parser));
        XML_StopParser(m_parser, XML_FALSE);
    }
    // Expat may still make some calls after XML_StopParser, which is why Start, End, Text and
    // SkippedStart ask this first.
    BOOL Failed() const { return !m_reader.m_strError.IsEmpty(); }

    // Names and attribute names compare ignoring the case of ASCII letters.
    static bool NameIs(const char* p, const char* lower)
    {
        // A shorter p differs at its null character, so it is not read past its end. The test
        // after the loop refuses a longer one, such as "data2" for "data".
        for (; *lower; ++p, ++lower) {
            const char c = *p >= 'A' && *p <= 'Z' ? static_cast<char>(*p - 'A' + 'a') : *p;
            if (c != *lower)
                return false;
        }
        return *p == 0;
    }
    static EName NameOf(const char* p)
    {
        static const std::pair<const char*, EName> kNames[] = {{"opsg", eOpsg},     {"data", eData}, {"t", eT},
                                                               {"record", eRecord}, {"f", eF},       {"g", eG}};
        for (const auto& [name, code] : kNames)
            if (NameIs(p, name))
                return code;
        return eOther;
    }
    // The first attribute of the name, as the file gives it (null when absent).
    static const char* Attribute(const char** atts, const char* name)
    {
        for (int i = 0; atts[i]; i += 2)
            if (NameIs(atts[i], name))
                return atts[i + 1];
        return nullptr;
    }
    static CString AttributeText(const char* p)
    {
        CString text(p ? p : "");
        text.Trim();
        return text;
    }
    // Absent or unreadable counts as 0: an opsg without a version is refused like version 0, and a
    // t without a tid is table 0.
    static int AttributeInt(const char* p)
    {
        int n = 0;
        return p && ParseOPSXIntChars(p, strlen(p), n) ? n : 0;
    }

    // Below the opsg root and its data element, outside any t: where a table's t stands.
    BOOL AtTableLevel() const
    {
        // Runs before the new t is on the stack, and ignores unknown elements in between. With
        // opsg and data open the answer is TRUE; with opsg alone it is FALSE, and also with opsg,
        // data and t, where the new t lies inside an open table.
        int step = 0;
        for (const CElement& e : m_stack) {
            if ((step == 0 && e.name == eOpsg) || (step == 1 && e.name == eData))
                ++step;
            else if (step == 2 && e.name == eT)
                return FALSE;
        }
        return step == 2;
    }

    // Decides by what is already open: first the root, then a table to pass over, then a record,
    // then the values and groups in it. A path that returns without an error must have pushed its
    // element, because End pops one for each end tag.
    void Start(const char* pszName, const char** atts)
    {
        if (Failed())
            return;
        if (static_cast<int>(m_stack.size()) >= nMaxDepth) {
            Fail("stack overflow");
            return;
        }
        CElement e;
        e.name = NameOf(pszName);
        if (e.name == eT)
            e.nTid = AttributeInt(Attribute(atts, "tid"));
        if (!m_bRootSeen) {
            // Another root is no error here: m_bAccepted stays FALSE, the parser runs on to the
            // end of the file, and Next yields no record.
            m_stack.push_back(e);
            m_bRootSeen = TRUE;
            if (e.name != eOpsg)
                return;  // not an exchange file: nothing of it is read
            // The writer puts out version 2; higher versions are read in the same way.
            m_reader.m_nVersion = AttributeInt(Attribute(atts, "version"));
            if (m_reader.m_nVersion <= 1) {
                Fail("invalid/unsupported version seen");
                return;
            }
            // When this is FALSE, End drops the values with negative ids other than -116 and -117.
            m_reader.m_bFromThisProgram = AttributeText(Attribute(atts, "source")).CompareNoCase("pedivar") == 0;
            m_bAccepted = TRUE;
            return;
        }
        // A table of records nobody asked for is passed over whole.
        if (m_bAccepted && e.name == eT && m_nRecordDepth < 0 && !IsWanted(e.nTid) && !IsKeptOther(e.nTid) &&
            AtTableLevel()) {
            // The t itself goes on the stack and SkippedEnd takes it off, so that the depths are
            // right afterwards. With no text handler set, Expat makes no calls for the text inside
            // the table.
            m_stack.push_back(e);
            m_nSkipDepth = 0;
            XML_SetElementHandler(m_parser, &CState::OnSkippedStart, &CState::OnSkippedEnd);
            XML_SetCharacterDataHandler(m_parser, nullptr);
            return;
        }
        m_stack.push_back(e);
        if (!m_bAccepted)
            return;
        const int depth = static_cast<int>(m_stack.size()) - 1;
        if (m_nRecordDepth < 0) {
            if (e.name != eRecord)
                return;
            // Below an opsg, a data and a t element, in that order.
            int nTid = 0, step = 0;
            // The outermost t below data gives the table number; a t nested in it changes nothing,
            // since the loop ends at step 3.
            for (int i = 0; i < depth && step < 3; ++i) {
                const CElement& at = m_stack[static_cast<size_t>(i)];
                if ((step == 0 && at.name == eOpsg) || (step == 1 && at.name == eData))
                    ++step;
                else if (step == 2 && at.name == eT) {
                    nTid = at.nTid;
                    ++step;
                }
            }
            if (step < 3)
                return;
            m_nRecordDepth = depth;
            m_bOther = !IsWanted(nTid) && IsKeptOther(nTid);
            // A record that is neither wanted nor kept turns up when the store was dropped in the
            // middle of its table. Its depth is still tracked, so that nothing inside it is taken
            // for a record of its own.
            m_bKeep = IsWanted(nTid) || m_bOther;
            m_record = COPSXRecord();
            m_record.m_values.reserve(16);
            m_record.m_nTid = nTid;
            m_record.m_nLine = static_cast<int>(XML_GetCurrentLineNumber(m_parser));
            m_groups.clear();
            m_nNextGroup = 1;
            m_nFieldDepth = -1;
            return;
        }
        // Nothing inside an f opens a value or a group. End passes over the end tags of such
        // elements in the same way, which keeps m_groups matched.
        if (!m_bKeep || m_nFieldDepth >= 0)
            return;
        if (e.name == eF) {
            if (m_record.m_values.size() >= nMaxRecordValues) {
                Fail("a record holds too many values");
                return;
            }
            m_nFieldDepth = depth;
            SExchangeValue v;
            const char* pType = nullptr;
            const char* pFormat = nullptr;
            const char* pShort = nullptr;
            const char* pFid = nullptr;
            // One pass over the attributes; the first of a name counts.
            for (int i = 0; atts[i]; i += 2) {
                const char* n = atts[i];
                if (!pFid && NameIs(n, "fid"))
                    pFid = atts[i + 1];
                else if (!pType && NameIs(n, "type"))
                    pType = atts[i + 1];
                else if (!pFormat && NameIs(n, "format"))
                    pFormat = atts[i + 1];
                else if (!pShort && NameIs(n, "short"))
                    pShort = atts[i + 1];
            }
            // The id is read before the type is settled, because a missing or blank type falls
            // back on the default for that id.
            v.m_nFid = AttributeInt(pFid);
            if (pType)
                v.m_strType = AttributeText(pType);
            if (v.m_strType.IsEmpty())
                v.m_strType = GetDefaultOPSXType(v.m_nFid);
            if (pFormat)
                v.m_strFormat = AttributeText(pFormat);
            if (pShort)
                v.m_strShort = AttributeText(pShort);
            v.m_nGroup = m_groups.empty() ? 0 : m_groups.back();
            // The value goes in before its text is known. End completes back(), which is still
            // this value because no other f is taken while this one is open.
            m_record.m_values.push_back(std::move(v));
            m_text.clear();
        } else if (e.name == eG)
            m_groups.push_back(m_nNextGroup++);
    }

    void SkippedStart()
    {
        if (Failed())
            return;
        // The stack and the skipped depth count together, so the limit inside a passed-over table
        // is the same as outside.
        if (static_cast<int>(m_stack.size()) + m_nSkipDepth >= nMaxDepth) {
            Fail("stack overflow");
            return;
        }
        ++m_nSkipDepth;
    }
    void SkippedEnd()
    {
        // For a table with one record of one f the depth goes 1, 2, 1, 0; the next end tag is then
        // the table's.
        if (m_nSkipDepth > 0) {
            --m_nSkipDepth;
            return;
        }
        // The table's own end: its records were none of ours.
        m_stack.pop_back();
        // From the next tag on Start and End work again, with the stack as it was before the
        // table.
        XML_SetElementHandler(m_parser, &CState::OnStart, &CState::OnEnd);
        XML_SetCharacterDataHandler(m_parser, &CState::OnText);
    }

    void End()
    {
        if (Failed() || m_stack.empty())
            return;
        // Taken before the pop, so that it equals the depth Start gave the same element. The
        // comparisons with m_nFieldDepth and m_nRecordDepth below depend on that.
        const int depth = static_cast<int>(m_stack.size()) - 1;
        const EName name = m_stack.back().name;
        m_stack.pop_back();
        if (m_nRecordDepth < 0 || !m_bKeep) {
            if (depth == m_nRecordDepth)
                m_nRecordDepth = -1;
            return;
        }
        if (depth == m_nFieldDepth) {
            m_nFieldDepth = -1;
            SExchangeValue& v = m_record.m_values.back();
            v.m_strText = CString(m_text.data(), static_cast<int>(m_text.size()));
            // A line break in a value comes as CR (the writer's "&#013;") or LF.
            if (m_text.find('\r') != std::string::npos) {
                // The pairs go first; the other way round each CR LF would become two line breaks.
                v.m_strText.Replace("\r\n", "\n");
                v.m_strText.Replace('\r', '\n');
            }
            // Fields only this program has are taken only from its files; the title styles are
            // left to the animal's hook, which checks them against the database.
            if (v.m_nFid < 0 && !m_reader.m_bFromThisProgram && v.m_nFid != -116 && v.m_nFid != -117)
                m_record.m_values.pop_back();
            return;
        }
        if (m_nFieldDepth >= 0)
            return;
        if (depth == m_nRecordDepth) {
            m_nRecordDepth = -1;
            if (!m_groups.empty()) {
                Fail("record terminated within group");
                return;
            }
            if (!m_bOther)
                m_queue.push_back(std::move(m_record));
            else if (m_pOthers) {
                // The size is tested after the addition, so the store can pass the budget by one
                // record before it is dropped. From then on no record goes into it.
                m_pOthers->Add(m_record);
                if (m_pOthers->GetBytes() > m_nOthersBudget)
                    m_pOthers.reset();  // the later pass reads the file itself
            }
            // The move may have left anything in the old values, so a new record takes their
            // place.
            m_record = COPSXRecord();
            return;
        }
        if (name == eG) {
            if (m_groups.empty()) {
                Fail("invalid group end tag");
                return;
            }
            m_groups.pop_back();
        }
    }

    void Text(const char* s, int len)
    {
        if (Failed() || m_nFieldDepth < 0 || !m_bKeep || len <= 0)
            return;
        // Tested before appending, so that m_text stays within the limit however Expat divides the
        // value.
        if (m_text.size() + static_cast<size_t>(len) > nMaxValueBytes) {
            Fail("a value is longer than 1 MiB");
            return;
        }
        m_text.append(s, static_cast<size_t>(len));
    }

    // Expat calls plain functions; p is the CState given to XML_SetUserData, to which the event is
    // passed on.
    static void XMLCALL OnStart(void* p, const XML_Char* name, const XML_Char** atts)
    {
        static_cast<CState*>(p)->Start(name, atts);
    }
    static void XMLCALL OnEnd(void* p, const XML_Char*) { static_cast<CState*>(p)->End(); }
    static void XMLCALL OnText(void* p, const XML_Char* s, int len) { static_cast<CState*>(p)->Text(s, len); }
    static void XMLCALL OnSkippedStart(void* p, const XML_Char*, const XML_Char**)
    {
        static_cast<CState*>(p)->SkippedStart();
    }
    static void XMLCALL OnSkippedEnd(void* p, const XML_Char*) { static_cast<CState*>(p)->SkippedEnd(); }
    static void XMLCALL OnDoctype(void* p, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        // No document type: no entity of any kind can be declared, so none can expand.
        static_cast<CState*>(p)->Fail("a document type declaration is not accepted");
    }
    static void XMLCALL OnEntity(void* p, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*,
                                 const XML_Char*, const XML_Char*)
    {
        static_cast<CState*>(p)->Fail("an entity declaration is not accepted");
    }
    static int XMLCALL OnExternalEntity(XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*)
    {
        // This value tells Expat that the entity could not be handled, which ends the parse with
        // an error.
        return XML_STATUS_ERROR;
    }
    // ISO-8859-15, named in any case. Bytes 0x80-0x9F, which the set leaves to controls, are
    // read as Windows-1252, in which older versions of the program wrote them.
    static int XMLCALL OnUnknownEncoding(void*, const XML_Char* name, XML_Encoding* info)
    {
        // Expat reads UTF-8, UTF-16, ISO-8859-1 and US-ASCII by itself and asks here about others.
        // Refusing the name ends the parse with an error.
        if (CString(name).CompareNoCase("ISO-8859-15") != 0)
            return XML_STATUS_ERROR;
        static const char32_t k1252[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                           0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
        for (int b = 0; b < 256; ++b)
            info->map[b] =
                static_cast<int>(b >= 0x80 && b <= 0x9F ? k1252[b - 0x80] : Latin9ToUnicode(static_cast<BYTE>(b)));
        // Each byte stands for one character, so no converter for longer sequences is needed and
        // there is nothing to release.
        info->data = nullptr;
        info->convert = nullptr;
        info->release = nullptr;
        return XML_STATUS_OK;
    }
};

// The bytes are not copied and must outlive the reader. Nothing is parsed before the first Next.
// If no parser can be made, m_strError is set, so Next returns FALSE at once and the destructor
// frees none.
COPSXReader::COPSXReader(const BYTE* pData, size_t nSize, std::vector<int> wantedTids)
    : m_p(std::make_unique<CState>(*this)), m_pData(pData), m_nSize(nSize)
{
    m_p->m_wanted = std::move(wantedTids);
    // With null the encoding is taken from the file's own XML declaration.
    m_p->m_parser = XML_ParserCreate(nullptr);
    if (!m_p->m_parser) {
        m_strError = "Unable to allocate XML parser";
        return;
    }
    XML_Parser p = m_p->m_parser;
    XML_SetUserData(p, m_p.get());
    XML_SetElementHandler(p, &CState::OnStart, &CState::OnEnd);
    XML_SetCharacterDataHandler(p, &CState::OnText);
    XML_SetStartDoctypeDeclHandler(p, &CState::OnDoctype);
    XML_SetEntityDeclHandler(p, &CState::OnEntity);
    XML_SetExternalEntityRefHandler(p, &CState::OnExternalEntity);
    XML_SetParamEntityParsing(p, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetUnknownEncodingHandler(p, &CState::OnUnknownEncoding, nullptr);
}

COPSXReader::~COPSXReader()
{
    if (m_p->m_parser)
        XML_ParserFree(m_p->m_parser);
}

// To be called before the first Next, since tables already passed over do not come back. A table
// that is itself wanted goes to the queue and not to the store.
void COPSXReader::KeepOtherRecords(std::vector<int> tids, size_t nBudgetBytes)
{
    m_p->m_others = std::move(tids);
    m_p->m_nOthersBudget = nBudgetBytes;
    m_p->m_pOthers = std::make_unique<COPSXRecordStore>();
}

std::unique_ptr<COPSXRecordStore> COPSXReader::TakeOtherRecords()
{
    // Only a reading told the end of the bytes, without an error, has met every record.
    if (m_nFed <= m_nSize || !m_strError.IsEmpty())
        return nullptr;
    // Null too when the budget was passed, and on a second call, since the store has then moved
    // out.
    return std::move(m_p->m_pOthers);
}

// Feeds the parser block by block until a record is complete, then returns the oldest one waiting.
// Records finished before an error are still handed out, so a caller should ask for the error
// after FALSE.
BOOL COPSXReader::Next(COPSXRecord& record)
{
    while (m_p->m_queue.empty() && m_strError.IsEmpty() && m_nFed <= m_nSize && m_p->m_parser) {
        const size_t n = std::min(nBlockBytes, m_nSize - m_nFed);
        // With no data at all n is 0 and this is TRUE in the first round, so that Expat gets to
        // report the missing root element.
        const BOOL bFinal = m_nFed + n == m_nSize;
        const XML_Status status =
            XML_Parse(m_p->m_parser, reinterpret_cast<const char*>(m_pData + m_nFed), static_cast<int>(n), bFinal);
        m_nFed += n;
        // A stop made by Fail also comes back with this status. Its message is already set then
        // and is not replaced by Expat's general one.
        if (status == XML_STATUS_ERROR && m_strError.IsEmpty()) {
            m_nErrorLine = static_cast<int>(XML_GetCurrentLineNumber(m_p->m_parser));
            m_strError.Format("XML parse error near line %d: %s", m_nErrorLine,
                              XML_ErrorString(XML_GetErrorCode(m_p->m_parser)));
        }
        if (bFinal) {
            m_nFed = m_nSize + 1;  // told the end: nothing more to feed
            break;
        }
    }
    if (m_p->m_queue.empty())
        return FALSE;
    record = std::move(m_p->m_queue.front());
    m_p->m_queue.pop_front();
    return TRUE;
}

// ---- The record store ------------------------------------------------------------------------
// Each record: its tid, line and number of values; each value its fid and group and its four
// texts (type, format, short name, text), each a length and its bytes.

void COPSXRecordStore::PutInt(int n)
{
    m_bytes.append(reinterpret_cast<const char*>(&n), sizeof n);
}

void COPSXRecordStore::PutText(const CString& text)
{
    PutInt(text.GetLength());
    m_bytes.append(text.GetString(), static_cast<size_t>(text.GetLength()));
}

int COPSXRecordStore::TakeInt()
{
    int n = 0;
    // Copied byte by byte because an int that follows a text may stand at any offset, not just an
    // aligned one.
    std::memcpy(&n, m_bytes.data() + m_nRead, sizeof n);
    m_nRead += sizeof n;
    return n;
}

CString COPSXRecordStore::TakeText()
{
    const int n = TakeInt();
    CString text(m_bytes.data() + m_nRead, n);
    m_nRead += static_cast<size_t>(n);
    return text;
}

// The order must match Next item by item, since the bytes carry no marks of their own. A record
// without values is three ints.
void COPSXRecordStore::Add(const COPSXRecord& record)
{
    PutInt(record.m_nTid);
    PutInt(record.m_nLine);
    PutInt(static_cast<int>(record.m_values.size()));
    for (const SExchangeValue& v : record.m_values) {
        PutInt(v.m_nFid);
        PutInt(v.m_nGroup);
        for (const CString* p : {&v.m_strType, &v.m_strFormat, &v.m_strShort, &v.m_strText})
            PutText(*p);
    }
}

// Reads on from m_nRead and frees nothing: the records pass once, in the order in which they were
// added.
BOOL COPSXRecordStore::Next(COPSXRecord& record)
{
    if (m_nRead >= m_bytes.size())
        return FALSE;
    record = COPSXRecord();
    record.m_nTid = TakeInt();
    record.m_nLine = TakeInt();
    const int n = TakeInt();
    record.m_values.resize(static_cast<size_t>(n));
    for (SExchangeValue& v : record.m_values) {
        v.m_nFid = TakeInt();
        v.m_nGroup = TakeInt();
        for (CString* p : {&v.m_strType, &v.m_strFormat, &v.m_strShort, &v.m_strText})
            *p = TakeText();
    }
    return TRUE;
}

// ---- The import ------------------------------------------------------------------------------

namespace {

// These two must equal the table numbers the writer uses in OPSXExport.cpp.
constexpr int kAnimalTid = 1;
constexpr int kContactTid = 2;

// The values of one imported record: each a field value of the register it belongs to, keyed
// by the link field through which it belongs to a linked record (FIELD_NONE: the record's own).
class CCachedRecord {
public:
    // A second value for the same field and key replaces the first, so the last one counts. The
    // surnames of an animal's owner and breeder share a field but have different keys, so both are
    // held.
    void SetField(std::unique_ptr<CFieldVal> pValue, EField key)
    {
        for (size_t i = 0; i < m_values.size(); ++i)
            if (m_values[i]->GetField() == pValue->GetField() && m_keys[i] == key) {
                m_values[i] = std::move(pValue);
                return;
            }
        m_values.push_back(std::move(pValue));
        m_keys.push_back(key);
    }
    // The pointer holds until SetField replaces that value or the value is moved to the engine.
    const CFieldVal* FindField(EField field, EField key) const
    {
        for (size_t i = 0; i < m_values.size(); ++i)
            if (m_values[i]->GetField() == field && m_keys[i] == key)
                return m_values[i].get();
        return nullptr;
    }
    std::vector<std::unique_ptr<CFieldVal>> m_values;
    // Runs parallel to m_values: entry i is the key of value i.
    std::vector<EField> m_keys;
};

// Makes a value of the field's kind from a text read by its type; none when the text does not
// read as the field's kind needs (*pbUnreadable set) or gives nothing.
std::unique_ptr<CFieldVal> MakeValue(CReg& reg, EField field, const SExchangeValue& v, BOOL* pbUnreadable = nullptr)
{
    if (pbUnreadable)
        *pbUnreadable = FALSE;
    // A blank text counts as nothing given and does not set the flag.
    const auto unreadable = [&]() -> std::unique_ptr<CFieldVal> {
        if (pbUnreadable && !Trimmed(v.m_strText).IsEmpty())
            *pbUnreadable = TRUE;
        return nullptr;
    };
    std::unique_ptr<CFieldVal> p(reg.GetConfig()->NewFieldVal(field));
    if (!p)
        return nullptr;
    const CString defaultType = v.m_strType.IsEmpty() ? CString(GetDefaultOPSXType(v.m_nFid)) : CString();
    // Refers to one of two texts, which spares a copy for each value; defaultType has to live as
    // long as this does.
    const CString& type = v.m_strType.IsEmpty() ? defaultType : v.m_strType;
    int y = 0, m = 0, d = 0, n = 0;
    BOOL b = FALSE;
    DWORD amount = 0;
    // A text field takes values of any type. Dates and money are first read in the file's form and
    // then turned into the text their own field kinds give, so that "20240315" is not stored as it
    // stands.
    if (auto* pText = dynamic_cast<CTextFieldVal*>(p.get())) {
        CString text;
        // Most values are plain strings: a type whose first letter is none of those of "date",
        // "currency", "int" and "bool", even ignoring case, is none of them.
        const char first = type.IsEmpty() ? 0 : static_cast<char>(toupper(static_cast<unsigned char>(type[0])));
        // This is a shortcut and changes no result: an unknown type that it sends on, such as
        // "double", ends in the last branch below and is treated as a string all the same.
        const BOOL bPlain = static_cast<unsigned char>(type.IsEmpty() ? 0 : type[0]) < 0x80 && first != 'D' &&
                            first != 'C' && first != 'I' && first != 'B';
        if (bPlain) {
            text = v.m_strText;
            text.Replace("\n", "\r\n");  // the program's texts end their lines with CR LF
        } else if (type.CompareNoCase("date") == 0) {
            if (!ParseOPSXDate(v.m_strText, y, m, d))
                return unreadable();
            CDateFieldVal date(field);
            date.SetDate(y, m, d);
            text = date.GetText(&reg);
        } else if (type.CompareNoCase("currency") == 0) {
            if (!ParseOPSXCurrency(v.m_strText, v.m_strFormat, amount))
                return unreadable();
            CCurrencyFieldVal money(field);
            money.SetAmount(amount);
            text = money.GetText(&reg);
        } else if (type.CompareNoCase("int") == 0) {
            if (!ParseOPSXInt(v.m_strText, n))
                return unreadable();
            text.Format("%d", n);
        } else if (type.CompareNoCase("bool") == 0) {
            if (!ParseOPSXBool(v.m_strText, b))
                return unreadable();
            text = b ? "t" : "f";
        } else {
            text = v.m_strText;
            // The program's texts end their lines with CR LF.
            text.Replace("\n", "\r\n");
        }
        // An empty text sets no field and is not reported as unreadable.
        if (text.IsEmpty())
            return nullptr;
        pText->SetText(text);
        return p;
    }
    // From here on the field's own kind decides how the text is read, and the file's type is not
    // looked at: "42" marked as a string still fills a number field.
    if (auto* pFlag = dynamic_cast<CBOOLFieldVal*>(p.get())) {
        // A sex also as the sex column reads it (the terms' letters, M and F).
        if (!ParseOPSXBool(v.m_strText, b) && !(IsSexField(field) && ReadSexText(v.m_strText, b)))
            return unreadable();
        pFlag->SetBOOL(b);
        return p;
    }
    if (auto* pDate = dynamic_cast<CDateFieldVal*>(p.get())) {
        if (!ParseOPSXDate(v.m_strText, y, m, d))
            return unreadable();
        pDate->SetDate(y, m, d);
        return p;
    }
    if (auto* pMoney = dynamic_cast<CCurrencyFieldVal*>(p.get())) {
        if (!ParseOPSXCurrency(v.m_strText, v.m_strFormat, amount))
            return unreadable();
        pMoney->SetAmount(amount);
        return p;
    }
    if (auto* pCount = dynamic_cast<CIntFieldVal*>(p.get())) {
        if (!ParseOPSXInt(v.m_strText, n))
            return unreadable();
        pCount->SetInt(n);
        return p;
    }
    return nullptr;
}

// With the type "string" nothing is parsed, so a text field gets no value only when the text is
// empty.
std::unique_ptr<CFieldVal> MakeText(CReg& reg, EField field, const CString& text)
{
    SExchangeValue v;
    v.m_strType = "string";
    v.m_strText = text;
    return MakeValue(reg, field, v);
}

// One importer serves the whole run, so that the numbering is made once for each register.
// Settings and hooks are held by reference and must outlive it.
class COPSXImporter {
public:
    COPSXImporter(const CImportOPSXSettings& settings, const COPSXImportHooks& hooks)
        : m_settings(settings), m_hooks(hooks)
    {}

    // A value that its field cannot hold: its link field (FIELD_NONE: the record's own), field
    // and text.
    using UnreadableValue = std::function<void(EField linkField, EField field, const CString& text)>;

    // The record's values into the cache, then the kind's extras; a value its field cannot hold
    // goes to unreadable. FALSE when nothing came of it.
    BOOL Build(CReg& reg, const COPSXRecord& record, BOOL bFromThisProgram, CCachedRecord& cached,
               const UnreadableValue& unreadable)
    {
        // The table's numbering, made once a register.
        CFieldChoices& choices = m_choices[&reg];
        if (choices.byFid.empty()) {
            CDWordArray opens, closes;
            // The user-defined fields are asked for in any case, since the settings of the import
            // do not tell whether the file has them.
            GetOPSXFieldChoices(reg, choices.codes, choices.fields, choices.subFields, opens, closes, TRUE);
            // Goes backwards so that the first of several rows with one id wins: for rows 3 and 9,
            // 9 is stored first and then overwritten by 3.
            for (INT_PTR i = choices.codes.GetSize() - 1; i >= 0; --i)
                choices.byFid[static_cast<int>(choices.codes[i])] = i;
        }
        const auto& byFid = choices.byFid;
        const CFieldArray& fields = choices.fields;
        const CDWordArray& subFields = choices.subFields;
        for (const SExchangeValue& v : record.m_values) {
            // An id without a row is passed over here, yet the extras below still see it in the
            // record.
            auto it = byFid.find(v.m_nFid);
            if (it == byFid.end())
                continue;
            const EField field = fields[it->second];
            const EField sub = static_cast<EField>(subFields[it->second]);
            // For a linked field the value belongs to the other register: sub is the field there,
            // and the link field becomes the key in the cache.
            CReg* pTarget = sub != FIELD_NONE ? GetLinkTarget(reg, field) : &reg;
            if (!pTarget)
                continue;
            Take(*pTarget, sub != FIELD_NONE ? sub : field, sub != FIELD_NONE ? field : FIELD_NONE, v, cached,
                 unreadable);
        }
        // The extras have to follow the numbered values, because ContactExtras fills only what
        // these left open.
        if (record.m_nTid == kAnimalTid)
            AnimalExtras(reg, record, bFromThisProgram, cached, unreadable);
        else
            ContactExtras(reg, record, cached);
        return !cached.m_values.empty();
    }

private:
    static void Take(CReg& target, EField field, EField key, const SExchangeValue& v, CCachedRecord& cached,
                     const UnreadableValue& unreadable)
    {
        // There are three outcomes: the value is stored, an unreadable text goes to the callback,
        // and a blank text or a field without a usable kind is dropped without a word.
        BOOL bUnreadable = FALSE;
        if (auto p = MakeValue(target, field, v, &bUnreadable))
            cached.SetField(std::move(p), key);
        else if (bUnreadable)
            unreadable(key, field, Trimmed(v.m_strText));
    }

    void AnimalExtras(CReg& reg, const COPSXRecord& record, BOOL bFromThisProgram, CCachedRecord& cached,
                      const UnreadableValue& unreadable)
    {
        std::vector<SExchangeAssignment> out;
        // A hook that is set takes the place of the database's own list of styles. Without one, a
        // style exists when its tht_style text is not empty.
        auto hasStyle = m_hooks.hasTitleStyle ? m_hooks.hasTitleStyle : [&reg](const CString& name) {
            return !GetFieldValHost(&reg).GetTitleHighlightText(tht_style, name).IsEmpty();
        };
        ReadAnimalExchangeRecord(record.m_values, bFromThisProgram, hasStyle, out);
        for (const SExchangeAssignment& a : out) {
            CReg* pTarget = a.m_linkField != FIELD_NONE ? GetLinkTarget(reg, a.m_linkField) : &reg;
            if (!pTarget)
                continue;
            // Made just to learn the field's kind; Take makes the value that is kept.
            std::unique_ptr<CFieldVal> pKind(pTarget->GetConfig()->NewFieldVal(a.m_field));
            SExchangeValue v;
            v.m_strType = dynamic_cast<CDateFieldVal*>(pKind.get()) ? "date" : "string";
            v.m_strText = a.m_strText;
            // MakeValue puts a CR before every LF, so line ends must come as LF alone here; CR LF
            // would turn into CR CR LF.
            v.m_strText.Replace("\r\n", "\n");
            Take(*pTarget, a.m_field, a.m_linkField, v, cached, unreadable);
        }
    }

    void ContactExtras(CReg& reg, const COPSXRecord& record, CCachedRecord& cached)
    {
        // The first value of an id counts here, whereas in the cache it is the last. Asking this
        // map for an id the record lacks gives an empty text, which set below treats as not given.
        std::map<int, CString> values;
        for (const SExchangeValue& v : record.m_values)
            if (!values.count(v.m_nFid))
                values[v.m_nFid] = Trimmed(v.m_strText);
        auto has = [&](EField field) { return cached.FindField(field, FIELD_NONE) != nullptr; };
        // Fills gaps alone: a value the record already brought stays, and an empty text sets
        // nothing.
        auto set = [&](EField field, const CString& text) {
            if (!text.IsEmpty() && !has(field))
                if (auto p = MakeText(reg, field, text))
                    cached.SetField(std::move(p), FIELD_NONE);
        };
        // The name from the full name when the parts did not come.
        if (!has(c_str_surname) && values.count(cfid_fullname)) {
            // The parts go in one by one through set, so a title or forename that came by itself
            // is not replaced by the one from the full name.
            CString surname, title, forenames;
            if (SplitPersonName(values[cfid_fullname], surname, title, forenames)) {
                set(c_str_surname, surname);
                set(c_str_title, title);
                set(c_str_forename, forenames);
            }
        }
        CString address, country, form;
        const CString& defaultCountry = m_settings.m_strDefaultCountry;
        // The parts the record lacks go in as empty texts. Address, country and form are set one
        // by one, so each gives way to a value that came as a numbered field.
        FormatAddressByCountry(values[cfid_street1], values[cfid_street2], values[cfid_street3], values[cfid_city],
                               values[cfid_state], values[cfid_postcode], values[cfid_country],
                               m_settings.m_bIncludeCountryInAddress, defaultCountry, address, country, form);
        set(c_strmulti_addr, address);
        set(c_str_country, country);
        set(c_str_addrmask, form);
        const auto lookup = [&reg](const CString& name, CString& stringForm) {
            return GetFieldValHost(&reg).LookupTextFieldMask(c_str_phonemask, name, stringForm);
        };
        // Each pair joins the id of a number in the file with the field for its format. The format
        // is looked up from the number's text, and when no name is found the field stays unset.
        static const std::pair<int, EField> kPhones[] = {
            {213, c_str_phonemask}, {215, c_str_mobilemask}, {216, c_str_faxmask}};
        for (const auto& [fid, formatField] : kPhones) {
            CString name;
            FindPhoneMaskName(lookup, values[fid], name);
            set(formatField, name);
        }
    }

    struct CFieldChoices {
        CDWordArray codes, subFields;
        CFieldArray fields;
        // From an exchange id to its row in the three lists; empty until Build has made them.
        std::map<int, INT_PTR> byFid;
    };

    const CImportOPSXSettings& m_settings;
    const COPSXImportHooks& m_hooks;
    std::map<CReg*, CFieldChoices> m_choices;
};

}  // namespace

// Lines up the contacts before the animals as passes over the same bytes, which have to stay in
// place until the end. Each pass returns 1 when it has handed a record to the engine and 0 when
// there are no more.
BOOL RunOPSXImport(const CImportContext& context, const CImportOPSXSettings& settings, const BYTE* pData, size_t nSize,
                   const COPSXImportHooks& hooks)
{
    CRegDoc& doc = context.m_doc;
    CImportReport& report = context.m_report;
    const CImportPlace place = context.GetPlace();
    CReg* pAnimals = doc.GetReg(breg_animals);
    // Null when contacts are not wanted and also when their register is missing; the animals are
    // then imported alone, without an error.
    CReg* pContacts = settings.m_bImportContacts ? doc.GetReg(breg_contacts) : nullptr;
    if (!pAnimals) {
        report.Error(place, "There is no such register.");
        return FALSE;
    }
    COPSXImporter importer(settings, hooks);
    // The contacts' pass reads the whole file; it keeps the animals it meets on the way (within
    // the file's own size), so that the animals' pass does not read the file again.
    std::unique_ptr<COPSXReader> pContactReader;
    std::unique_ptr<COPSXReader> pAnimalReader;
    std::unique_ptr<COPSXRecordStore> pKeptAnimals;
    if (pContacts) {
        pContactReader = std::make_unique<COPSXReader>(pData, nSize, std::vector<int>{kContactTid});
        // Has to be set before the contacts' pass begins to read.
        pContactReader->KeepOtherRecords({kAnimalTid}, nSize);
    }
    // The line of each record handed to the engine, by pass and record number.
    CImportRecordLines contactLines, animalLines;
    // Turns one record into values for the engine. On FALSE the pass goes on to the next record,
    // so that a record which yields nothing does not end the import.
    auto deliver = [&](CImportEngine& engine, CReg& reg, COPSXRecord& record, BOOL bFromThisProgram,
                       CImportRecordLines& lines) {
        report.CountRead();
        CCachedRecord cached;
        // Set before Build, because Build already reports left-out values through the engine.
        engine.m_nRecordNumber = lines.Add(record.m_nLine);
        const BOOL bBuilt = importer.Build(reg, record, bFromThisProgram, cached,
                                           [&](EField linkField, EField field, const CString& text) {
                                               engine.ReportValueLeftOut(linkField, field, text, {record.m_nLine, ""});
                                           });
        if (!bBuilt) {
            report.CountSkipped();
            return FALSE;
        }
        // The values move to the engine together with their keys, and the cache is of no use
        // afterwards.
        for (size_t i = 0; i < cached.m_values.size(); ++i)
            engine.AddImportValue(std::move(cached.m_values[i]), cached.m_keys[i]);
        return TRUE;
    };
    // An error is reported where the records run out, after those before it have been handed on.
    auto readFrom = [&](COPSXReader& reader, COPSXRecord& record) {
        if (reader.Next(record))
            return TRUE;
        if (!reader.GetError().IsEmpty()) {
            CImportPlace at = place;
            at.m_nLine = reader.GetErrorLine();
            report.Error(at, reader.GetError());
        }
        return FALSE;
    };
    std::vector<CImportSourcePass> passes;
    if (pContacts)
        passes.push_back(
            {breg_contacts, [&](CImportEngine& engine) -> int {
                 COPSXRecord record;
                 while (readFrom(*pContactReader, record))
                     if (deliver(engine, *pContacts, record, pContactReader->IsFromThisProgram(), contactLines))
                         return 1;
                 return 0;
             }});
    // The kept animals can be taken only when the contacts' reader has come to the end of the
    // file. That is why it is done at this pass's first call and not while the list of passes is
    // made.
    BOOL bAnimalsStarted = FALSE;
    passes.push_back({breg_animals, [&](CImportEngine& engine) -> int {
                          if (!bAnimalsStarted) {
                              bAnimalsStarted = TRUE;
                              if (pContactReader)
                                  pKeptAnimals = pContactReader->TakeOtherRecords();
                              // There is no store when contacts were not imported, the budget was
                              // passed or the first reading failed. The animals then get a reader
                              // of their own, which starts at the beginning of the file.
                              if (!pKeptAnimals)
                                  pAnimalReader =
                                      std::make_unique<COPSXReader>(pData, nSize, std::vector<int>{kAnimalTid});
                          }
                          COPSXRecord record;
                          for (;;) {
                              BOOL bFromThisProgram = FALSE;
                              if (pKeptAnimals) {
                                  if (!pKeptAnimals->Next(record))
                                      return 0;
                                  // The kept records do not carry the file's origin; the reader
                                  // that met the root element still knows it, so it must live
                                  // through this pass too.
                                  bFromThisProgram = pContactReader->IsFromThisProgram();
                              } else {
                                  if (!readFrom(*pAnimalReader, record))
                                      return 0;
                                  bFromThisProgram = pAnimalReader->IsFromThisProgram();
                              }
                              if (deliver(engine, *pAnimals, record, bFromThisProgram, animalLines))
                                  return 1;
                          }
                      }});
    // A link the engine leaves out is named with the line of its record.
    for (CImportSourcePass& pass : passes)
        pass.placeOfLink = (pass.nReg == breg_contacts ? contactLines : animalLines).PlaceOf(context);
    // The passes refer to the readers, the store and the line lists above by reference, so they
    // must be run before this function returns.
    return RunImportSources(context, passes, settings);
}
