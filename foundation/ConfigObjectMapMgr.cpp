/*
 * Keeps the definitions and ids of one kind of setting in two maps and connects them to dialogs,
 * callbacks and archives. Adding, editing and validating go through installed function pointers
 * that receive both maps; without the pointer nothing happens, and on success OnChanged is called.
 * The list dialog edits working copies and comes from a factory registered for the object class,
 * or else from the stock one; both registrations are shared by all managers. Serialize passes
 * definitions through StoreTransform and LoadTransform, and ends a load by making both maps hold
 * the same names.
 */
#include "foundation/ConfigObjectMapMgr.h"

#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"

#include "foundation/ConfigObjectListDlg.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <zlib.h>

namespace {
// Definitions up to this length are always stored as they are.
constexpr int kPlainMaxLength = 99;

// A stored count needs at least this many bytes per entry behind it; a count that the rest of
// the archive cannot hold is damage.
void CheckCount(CArchive& ar, DWORD count, ULONGLONG minBytesPerEntry)
{
    // The product is formed in 64 bits, so a huge count cannot wrap round to a small one and pass.
    // Ten entries of at least 5 bytes need 50 bytes.
    if (ULONGLONG(count) * minBytesPerEntry > ar.GetRemainingBytes())
        AfxThrowArchiveException(CArchiveException::badIndex);
}

// Reads digits up to the stop character and leaves pos just behind it: "12,7" read from 0 gives 12
// and pos 3. No digits, a missing stop or a value above 32 bits fails; value is then untouched,
// though pos may have moved.
bool ReadDecimal(std::string_view s, size_t& pos, char stop, DWORD& value)
{
    const size_t start = pos;
    ULONGLONG v = 0;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
        v = v * 10 + static_cast<ULONGLONG>(s[pos] - '0');
        // Checked after each digit, so v cannot grow far enough to overflow its own 64 bits.
        if (v > 0xFFFFFFFFull)
            return false;
        ++pos;
    }
    if (pos == start || pos >= s.size() || s[pos] != stop)
        return false;
    ++pos;
    value = static_cast<DWORD>(v);
    return true;
}
}  // namespace

CConfigObjectMapMgr::CConfigObjectMapMgr(UINT nHashSize) : m_definitions(nHashSize), m_ids(nHashSize) {}

void CConfigObjectMapMgr::RemoveAll()
{
    m_definitions.RemoveAll();
    m_ids.RemoveAll();
}

void CConfigObjectMapMgr::CreateDefaults(DWORD) {}

BOOL CConfigObjectMapMgr::ShowListDialog(void* pOwner, CString* pSelectedName, const CString& preselect)
{
    std::unique_ptr<CConfigObjectListDlg> pDlg(CreateListDialog(0, pOwner));
    if (!pDlg)
        return FALSE;
    GetFixedNames(pDlg->m_fixedNames);
    GetUndeletableNames(pDlg->m_undeletableNames);
    // The dialog works on copies, so leaving it without OK keeps both maps as they were.
    CopyNamedMap(pDlg->m_workingDefinitions, m_definitions);
    CopyNamedMap(pDlg->m_workingIds, m_ids);
    pDlg->m_strPreselect = preselect;
    if (!pDlg->RunListDialog())
        return FALSE;
    if (pSelectedName)
        *pSelectedName = pDlg->m_strSelected;
    // Each map is compared and copied back on its own. OnChanged runs at most once, and OK without
    // a change still returns TRUE.
    BOOL bChanged = FALSE;
    if (!NamedMapsEqual<CNamedStringMap, CString>(pDlg->m_workingDefinitions, m_definitions)) {
        CopyNamedMap(m_definitions, pDlg->m_workingDefinitions);
        bChanged = TRUE;
    }
    if (!NamedMapsEqual<CNamedIntMap, int>(pDlg->m_workingIds, m_ids)) {
        CopyNamedMap(m_ids, pDlg->m_workingIds);
        bChanged = TRUE;
    }
    if (bChanged)
        OnChanged(pOwner);
    return TRUE;
}

void CConfigObjectMapMgr::GetFixedNames(CStringArray& names) const
{
    names.RemoveAll();
}

void CConfigObjectMapMgr::GetUndeletableNames(CStringArray& names) const
{
    GetFixedNames(names);
}

// Hands both maps to the prompt callback and passes its answer on; unlike AddNew it does not call
// OnChanged.
BOOL CConfigObjectMapMgr::PromptForNewName(CString& name, CWnd* pParent, LPARAM lUser)
{
    if (!m_pfnPrompt)
        return FALSE;
    return m_pfnPrompt(name, pParent, m_definitions, m_ids, m_pfnDefaultDefinition, lUser);
}

BOOL CConfigObjectMapMgr::AddNew(const CString& name, CWnd* pParent, void* pOwner, LPARAM lUser)
{
    if (!m_pfnAdd || !m_pfnAdd(name, pParent, m_definitions, m_ids, m_pfnDefaultDefinition, pOwner, lUser))
        return FALSE;
    OnChanged(pOwner);
    return TRUE;
}

BOOL CConfigObjectMapMgr::EditByName(const CString& name, CWnd* pParent, void* pOwner, LPARAM lUser)
{
    if (!m_pfnEdit)
        return FALSE;
    CStringArray fixed;
    GetFixedNames(fixed);
    if (!m_pfnEdit(fixed, name, pParent, m_definitions, m_ids, m_pfnDefaultDefinition, pOwner, lUser))
        return FALSE;
    OnChanged(pOwner);
    return TRUE;
}

// FALSE does not mean that the name is unknown: a callback built on CheckConfigObjectNameOrAdd
// also returns it for a known name, and OnChanged then stays uncalled.
BOOL CConfigObjectMapMgr::CheckNameOrAdd(const CString& name, CWnd* pParent, void* pOwner, LPARAM lUser)
{
    if (!m_pfnCheckOrAdd ||
        !m_pfnCheckOrAdd(name, pParent, m_definitions, m_ids, m_pfnDefaultDefinition, pOwner, lUser))
        return FALSE;
    OnChanged(pOwner);
    return TRUE;
}

BOOL CConfigObjectMapMgr::ValidateName(CString& name, CDataExchange* pDX, int nIDC, void* pOwner, LPARAM lUser)
{
    if (!m_pfnValidate || !m_pfnValidate(name, pDX, nIDC, m_definitions, m_ids, m_pfnDefaultDefinition, pOwner, lUser))
        return FALSE;
    OnChanged(pOwner);
    return TRUE;
}

void CConfigObjectMapMgr::SetUpSelector(CDataExchange* pDX, int nIDC, CString& value, CConfigObjectRefCtrls* pCtrls,
                                        DWORD dwFlags, void* pOwner, LPARAM lUser1, LPARAM lUser2)
{
    if (!m_pfnSelector)
        return;
    CStringArray fixed;
    GetFixedNames(fixed);
    m_pfnSelector(fixed, pDX, nIDC, value, pCtrls, dwFlags, m_definitions, m_ids, pOwner, lUser1, lUser2);
}

CConfigObjectListDlg* CConfigObjectMapMgr::CreateListDialog(int, void* pOwner)
{
    // The kind's own factory wins; a null object class finds none and so ends at the stock one.
    ConfigObjectListDlgFactory factory = GetKindListDlgFactory(m_listOptions.pObjectClass);
    if (!factory)
        factory = GetConfigObjectListDlgFactory();
    return factory ? factory(*this, pOwner) : nullptr;
}

namespace {
ConfigObjectListDlgFactory g_listDlgFactory = nullptr;

std::map<const CRuntimeClass*, ConfigObjectListDlgFactory>& KindFactories()
{
    // Built on the first call, so a registration made while other static objects are still being
    // initialised finds a live map.
    static std::map<const CRuntimeClass*, ConfigObjectListDlgFactory> factories;
    return factories;
}
}  // namespace

void SetKindListDlgFactory(const CRuntimeClass* pObjectClass, ConfigObjectListDlgFactory factory)
{
    if (!pObjectClass)
        return;
    if (factory)
        KindFactories()[pObjectClass] = factory;
    else
        KindFactories().erase(pObjectClass);
}

ConfigObjectListDlgFactory GetKindListDlgFactory(const CRuntimeClass* pObjectClass)
{
    if (!pObjectClass)
        return nullptr;
    // A find, unlike the index operator, adds no null entry for a class that was never registered.
    auto it = KindFactories().find(pObjectClass);
    return it == KindFactories().end() ? nullptr : it->second;
}

ConfigObjectListDlgFactory SetConfigObjectListDlgFactory(ConfigObjectListDlgFactory factory)
{
    // Returning the previous factory lets a caller put it back.
    ConfigObjectListDlgFactory before = g_listDlgFactory;
    g_listDlgFactory = factory;
    return before;
}

ConfigObjectListDlgFactory GetConfigObjectListDlgFactory()
{
    return g_listDlgFactory;
}

void CConfigObjectMapMgr::OnChanged(void*) {}

// The first character tells LoadTransform the form: 'u' for plain text, 'c' for packed text; an
// empty definition has neither. A failed compress falls back to plain text, so the definition is
// still stored.
CString CConfigObjectMapMgr::StoreTransform(const CString& definition)
{
    const int length = definition.GetLength();
    if (length == 0)
        return CString();
    if (length <= kPlainMaxLength)
        return "u" + definition;

    const uLong sourceLen = static_cast<uLong>(length) + 1;  // with the terminating zero
    // Leaves room for text that does not shrink: 100 characters make 101 bytes and a buffer of
    // 116. compress then sets destLen to the size used.
    uLongf destLen = sourceLen * 101 / 100 + 14;
    std::vector<Bytef> packed(destLen);
    if (compress(packed.data(), &destLen, reinterpret_cast<const Bytef*>(definition.GetString()), sourceLen) != Z_OK)
        return "u" + definition;
    const ULONGLONG p = destLen;
    const ULONGLONG encodedLength = (p + 2) / 3 * 4;
    // The header takes at most 23 characters: 'c', two numbers of up to ten digits and two commas.
    // With 1000 characters, 600 packed bytes encode to 800 and are used, since 1000 is not below
    // 824; 750 packed bytes encode to 1000, and the text stays plain.
    if (static_cast<ULONGLONG>(length) < encodedLength + 24)
        return "u" + definition;

    // With p = 4 there are two groups, which read up to index 5, so six bytes must exist. The
    // header still states 4.
    packed.resize(destLen + 2, 0);  // two zero bytes complete the last group
    std::string out;
    out.reserve(static_cast<size_t>(encodedLength) + 24);
    out += 'c';
    out += std::to_string(p);
    out += ',';
    out += std::to_string(sourceLen);
    out += ',';
    for (ULONGLONG g = 0; g < (p + 2) / 3; ++g) {
        // Three bytes become four 6-bit values, each raised by 33 into the printable range 33 to
        // 96. Bytes 1, 2, 3 give 0, 16, 8, 3 and so the characters !1)$.
        const Bytef b0 = packed[g * 3], b1 = packed[g * 3 + 1], b2 = packed[g * 3 + 2];
        out += static_cast<char>((b0 >> 2) + 33);
        out += static_cast<char>((((b0 & 3) << 4) | (b1 >> 4)) + 33);
        out += static_cast<char>((((b1 & 15) << 2) | (b2 >> 6)) + 33);
        out += static_cast<char>((b2 & 63) + 33);
    }
    return CString(std::string_view(out));
}

// Undoes StoreTransform. A text it cannot read gives an empty definition instead of an archive
// exception, so one damaged entry does not stop the load.
CString CConfigObjectMapMgr::LoadTransform(const CString& stored)
{
    const std::string_view s = stored.View();
    if (s.empty())
        return CString();
    if (s[0] == 'u')
        return CString(s.substr(1));
    if (s[0] != 'c')
        return CString();

    size_t pos = 1;
    DWORD p = 0, u = 0;
    if (!ReadDecimal(s, pos, ',', p) || !ReadDecimal(s, pos, ',', u) || p == 0 || u == 0)
        return CString();
    // The stated size is checked before anything is allocated for it.
    if (u > CONFIG_DEFINITION_MAX_SIZE)
        return CString();
    const ULONGLONG groups = (ULONGLONG(p) + 2) / 3;
    // Checked before the buffer is made, so its size follows from the characters really present; p
    // = 4 needs exactly 8.
    if (s.size() - pos != groups * 4)
        return CString();

    std::vector<Bytef> packed(static_cast<size_t>(groups) * 3);
    for (ULONGLONG g = 0; g < groups; ++g) {
        DWORD v = 0;
        for (int k = 0; k < 4; ++k) {
            const int c = static_cast<unsigned char>(s[pos + g * 4 + static_cast<size_t>(k)]) - 33;
            if (c < 0 || c > 63)
                return CString();
            v = (v << 6) | static_cast<DWORD>(c);
        }
        // The values 0, 16, 8, 3 have made 0x010203, whose three bytes are taken from the top
        // down.
        packed[g * 3] = static_cast<Bytef>(v >> 16);
        packed[g * 3 + 1] = static_cast<Bytef>(v >> 8);
        packed[g * 3 + 2] = static_cast<Bytef>(v);
    }
    std::vector<Bytef> text(u);
    uLongf textLen = u;
    // textLen goes in as the capacity and comes back as the real size, so a text longer or shorter
    // than stated is rejected.
    if (uncompress(text.data(), &textLen, packed.data(), p) != Z_OK || textLen != u)
        return CString();
    // u counts the terminating zero that was packed with the text, hence one character less.
    return CString(reinterpret_cast<const char*>(text.data()), static_cast<int>(u - 1));
}

// Reading must follow the order of writing: the leading map, the version, the ids, the
// definitions. Loading does not empty the maps first; a name read again replaces its entry.
void CConfigObjectMapMgr::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(0);  // the empty string map of older readers
        ar << WORD(1);
        // In the order of the names: a map read back holds its names in another order than
        // the one they were read in, and the same lists must give the same bytes (save rule 7).
        std::vector<std::pair<CString, int>> ids;
        ids.reserve(static_cast<size_t>(m_ids.GetCount()));
        for (POSITION pos = m_ids.GetStartPosition(); pos;) {
            CString name;
            int id = 0;
            m_ids.GetNextAssoc(pos, name, id);
            ids.emplace_back(name, id);
        }
        std::sort(ids.begin(), ids.end(), [](const auto& a, const auto& b) { return a.first.Compare(b.first) < 0; });
        ar.WriteCount(static_cast<DWORD>(ids.size()));
        for (const auto& [name, id] : ids) {
            ar << name;
            ar << static_cast<LONG>(id);
        }
        std::vector<std::pair<CString, CString>> definitions;
        definitions.reserve(static_cast<size_t>(m_definitions.GetCount()));
        for (POSITION pos = m_definitions.GetStartPosition(); pos;) {
            CString name, definition;
            m_definitions.GetNextAssoc(pos, name, definition);
            definitions.emplace_back(name, definition);
        }
        std::sort(definitions.begin(), definitions.end(),
                  [](const auto& a, const auto& b) { return a.first.Compare(b.first) < 0; });
        ar.WriteCount(static_cast<DWORD>(definitions.size()));
        for (const auto& [name, definition] : definitions) {
            ar << name;
            ar << StoreTransform(definition);
        }
        return;
    }

    CNamedStringMap first;
    // This map has to be read even when it is empty, because the version stands behind it. Its
    // definitions are used only for version 0, and as they stand, without LoadTransform.
    DWORD count = ar.ReadCount();
    CheckCount(ar, count, 2);
    for (DWORD i = 0; i < count; ++i) {
        CString name, value;
        ar >> name;
        ar >> value;
        first.SetAt(name, value);
    }

    if (!ar.GetFormatFlag()) {
        for (POSITION pos = m_definitions.GetStartPosition(); pos;) {
            CString name, definition;
            m_definitions.GetNextAssoc(pos, name, definition);
            m_ids.SetAt(name, -1);
        }
    } else {
        WORD version = 0;
        ar >> version;
        count = ar.ReadCount();
        // A name takes at least its length byte and an id four bytes, hence 5; a pair of strings
        // takes at least 2.
        CheckCount(ar, count, 5);
        for (DWORD i = 0; i < count; ++i) {
            CString name;
            LONG id = 0;
            ar >> name;
            ar >> id;
            m_ids.SetAt(name, static_cast<int>(id));
        }
        if (version >= 1) {
            count = ar.ReadCount();
            CheckCount(ar, count, 2);
            for (DWORD i = 0; i < count; ++i) {
                CString name, stored;
                ar >> name;
                ar >> stored;
                m_definitions.SetAt(name, LoadTransform(stored));
            }
        } else {
            for (POSITION pos = first.GetStartPosition(); pos;) {
                CString name, definition;
                first.GetNextAssoc(pos, name, definition);
                m_definitions.SetAt(name, definition);
            }
        }
    }

    // A name must be in both maps.
    CStringArray drop;
    // Names are collected first and removed afterwards, so no map is altered while a position
    // walks it. With definitions for A and B and ids for B and C, A leaves the first map and C the
    // second, and only B remains.
    for (POSITION pos = m_definitions.GetStartPosition(); pos;) {
        CString name, definition;
        m_definitions.GetNextAssoc(pos, name, definition);
        int id = 0;
        if (!m_ids.Lookup(name, id))
            drop.Add(name);
    }
    for (INT_PTR i = 0; i < drop.GetSize(); ++i)
        m_definitions.RemoveKey(drop[i]);
    drop.RemoveAll();
    for (POSITION pos = m_ids.GetStartPosition(); pos;) {
        CString name;
        int id = 0;
        m_ids.GetNextAssoc(pos, name, id);
        CString definition;
        if (!m_definitions.Lookup(name, definition))
            drop.Add(name);
    }
    for (INT_PTR i = 0; i < drop.GetSize(); ++i)
        m_ids.RemoveKey(drop[i]);
}

BOOL CConfigObjectMapMgr::HasListDialog() const
{
    // Asks the same two registrations as CreateListDialog, without making a dialog.
    return GetKindListDlgFactory(m_listOptions.pObjectClass) || GetConfigObjectListDlgFactory();
}
