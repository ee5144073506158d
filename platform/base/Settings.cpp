/*
 * Keeps settings as an in-memory tree of keys, turns that tree into text and back, and offers two
 * ways in: a key object bound to a path, and a profile that maps sections to keys below a root.
 * Both reach the single program-wide store and pass a path with every call, so neither holds a
 * pointer into the tree. Reads walk the tree through Find, which remembers its last result, and
 * writes that may add keys go through Make. Changes set a modified flag, which decides whether
 * Flush writes the file; loading and saving clear it.
 */
#include "platform/base/Settings.h"

#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Folders.h"
#include "platform/base/TempFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// One key, owning its whole subtree. Both maps are indexed by the folded name, while the name
// member keeps the spelling to show and to save. Children are held by pointer, so a node keeps its
// address when siblings are added or removed; the remembered lookup in Find relies on that.
struct CSettingsStore::Node {
    struct Value {
        CString name;
        DWORD type = REG_NONE;
        std::string data;
    };
    CString name;
    std::map<std::string, std::unique_ptr<Node>> children;  // by folded name
    std::map<std::string, Value> values;                    // by folded name
};

namespace {

constexpr size_t kMaxFileSize = 64u << 20;
// Bounds the number of names in a path, both in Make and when a key line is read. Destroying and
// copying a tree recurse once per level, so this also limits stack use.
constexpr size_t kMaxDepth = 256;

// The form under which names are stored and compared. Every map access must use it: an unfolded
// name would miss an existing entry or add a second one. Null counts as the empty name.
std::string Fold(LPCTSTR psz)
{
    CString s(psz ? psz : "");
    s.MakeLower();
    return std::string(s.GetString(), static_cast<size_t>(s.GetLength()));
}

// Cuts a path into its names and drops empty ones, so "\Software\\App\" gives Software and App. A
// null, empty or separators-only path gives an empty list, which the callers take as the root key.
std::vector<CString> SplitKey(LPCTSTR pszKey)
{
    std::vector<CString> parts;
    if (!pszKey)
        return parts;
    const char* start = pszKey;
    // The terminator is handled like a separator before the loop ends, so the last name is added
    // without extra code after the loop.
    for (const char* p = pszKey;; ++p) {
        if (*p == '\\' || *p == '\0') {
            if (p > start)
                parts.emplace_back(start, static_cast<int>(p - start));
            if (*p == '\0')
                break;
            start = p + 1;
        }
    }
    return parts;
}

const char kHex[] = "0123456789ABCDEF";

// Length of the valid UTF-8 sequence at p (within end), 0 when the bytes are not one.
size_t Utf8SequenceLength(const unsigned char* p, const unsigned char* end)
{
    // The lead byte fixes the length and gives the top bits of the code point. C0 and C1 could
    // only start overlong forms, and F5 and above would pass 10FFFF, so they are refused here
    // along with stray continuation bytes.
    unsigned char c = *p;
    size_t n;
    unsigned int cp;
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    // Checked before any continuation byte is read, so a sequence cut off by the end of the text
    // does not lead to a read past it.
    if (static_cast<size_t>(end - p) < n)
        return 0;
    for (size_t i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: C3 A9 starts with 3, and 3 << 6 | 29 (hexadecimal)
        // gives E9.
        cp = cp << 6 | (p[i] & 0x3F);
    }
    // Refuses overlong forms, surrogates and values above 10FFFF, which the lead byte alone does
    // not rule out. E0 80 80, for instance, decodes to 0 in three bytes and is rejected.
    if ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
        return 0;
    return n;
}

// Escapes for key names: %XX.
void AppendKeyName(std::string& out, const std::string& name)
{
    const auto* p = reinterpret_cast<const unsigned char*>(name.data());
    const auto* end = p + name.size();
    while (p < end) {
        size_t n = Utf8SequenceLength(p, end);
        unsigned char c = *p;
        if (n == 0 || c < 0x20 || c == 0x7F || c == '%' || c == '\\' || c == '[' || c == ']') {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
            // Only the one bad byte is escaped, then checking starts again at the next one, so
            // valid characters after a broken sequence stay readable.
            ++p;
            continue;
        }
        out.append(reinterpret_cast<const char*>(p), n);
        p += n;
    }
}

// Turns each %XX into one byte and copies everything else. It fails on a percent sign without two
// hexadecimal digits after it, and out then holds the part decoded so far, so callers must look at
// the result first. The decoded name may hold a backslash or a zero byte; LoadFromText checks for
// those itself.
bool ParseKeyName(const char* p, const char* end, std::string& out)
{
    out.clear();
    while (p < end) {
        if (*p == '%') {
            if (end - p < 3)
                return false;
            int hi = HexDigitValue(p[1]), lo = HexDigitValue(p[2]);
            if (hi < 0 || lo < 0)
                return false;
            out += static_cast<char>(hi << 4 | lo);
            p += 3;
        } else {
            out += *p++;
        }
    }
    return true;
}

// Escapes for names and texts: C style inside double quotes.
void AppendQuoted(std::string& out, const std::string& text)
{
    out += '"';
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        unsigned char c = *p;
        size_t n = Utf8SequenceLength(p, end);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (n == 0 || c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out.append(reinterpret_cast<const char*>(p), n);
            p += n;
            continue;
        }
        // Reached by the escaped cases, which each use up one byte; the plain case has already
        // moved past its whole sequence.
        ++p;
    }
    out += '"';
}

// Reads a quoted text at p; moves p past the closing quote.
bool ParseQuoted(const char*& p, const char* end, std::string& out)
{
    out.clear();
    if (p >= end || *p != '"')
        return false;
    ++p;
    while (p < end) {
        char c = *p++;
        if (c == '"')
            return true;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (p >= end)
            return false;
        char e = *p++;
        switch (e) {
        case '"':
            out += '"';
            break;
        case '\\':
            out += '\\';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'x': {
            if (end - p < 2)
                return false;
            int hi = HexDigitValue(p[0]), lo = HexDigitValue(p[1]);
            if (hi < 0 || lo < 0)
                return false;
            out += static_cast<char>(hi << 4 | lo);
            p += 2;
            break;
        }
        default:
            return false;
        }
    }
    return false;
}

// Stores a number least significant byte first by shifting, so the layout does not depend on the
// machine: 0x2A becomes the bytes 2A 00 00 00.
std::string DwordBytes(DWORD v)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

// The reverse of DwordBytes. It reads exactly four bytes without checking, so the caller must make
// sure the string holds at least that many.
DWORD BytesDword(const std::string& s)
{
    DWORD v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(s[static_cast<size_t>(i)]);
    return v;
}

bool StartsWith(const char* p, const char* end, const char* prefix)
{
    size_t n = std::strlen(prefix);
    return static_cast<size_t>(end - p) >= n && std::memcmp(p, prefix, n) == 0;
}

// One value line; FALSE when it does not parse.
bool ParseValueLine(const char* p, const char* end, std::string& name, DWORD& type, std::string& data)
{
    if (!ParseQuoted(p, end, name) || p >= end || *p != '=')
        return false;
    ++p;
    if (p < end && *p == '"') {
        if (!ParseQuoted(p, end, data) || p != end)
            return false;
        type = REG_SZ;
        return true;
    }
    if (StartsWith(p, end, "dword:")) {
        p += 6;
        // One to eight digits, so the value cannot overflow 32 bits. Short forms typed by hand
        // work too: "dword:2a" gives 42.
        if (end - p < 1 || end - p > 8)
            return false;
        DWORD v = 0;
        for (; p < end; ++p) {
            int d = HexDigitValue(*p);
            if (d < 0)
                return false;
            v = v << 4 | static_cast<DWORD>(d);
        }
        type = REG_DWORD;
        data = DwordBytes(v);
        return true;
    }
    if (StartsWith(p, end, "hex:")) {
        p += 4;
        // Two digits make one byte, so an odd count is an error. No digits at all is accepted and
        // gives an empty binary value, which is also how an empty one is saved.
        if ((end - p) % 2 != 0)
            return false;
        data.clear();
        data.reserve(static_cast<size_t>(end - p) / 2);
        for (; p < end; p += 2) {
            int hi = HexDigitValue(p[0]), lo = HexDigitValue(p[1]);
            if (hi < 0 || lo < 0)
                return false;
            data += static_cast<char>(hi << 4 | lo);
        }
        type = REG_BINARY;
        return true;
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// CSettingsStore

CSettingsStore::CSettingsStore() : m_root(std::make_unique<Node>()) {}

// Defined here, where Node is complete; the header only declares it, and destroying the root
// pointer needs the full type.
CSettingsStore::~CSettingsStore() = default;

CSettingsStore& CSettingsStore::Get()
{
    static CSettingsStore store;
    return store;
}

void CSettingsStore::SaveAtExit()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    Get();  // made first, so that it is destroyed after the handler has run
    // Static, so that the handler below can read it without a capture; atexit takes a plain
    // function, and a lambda that captures does not convert to one.
    static pid_t owner = getpid();
    // A forked child that calls exit() is not the program shutting down.
    std::atexit([] {
        if (getpid() == owner)
            Get().Flush();
    });
}

CString CSettingsStore::DefaultFilePath(LPCTSTR pszCompany, LPCTSTR pszProgram)
{
    CString company = SafeFileName(pszCompany);
    CString program = SafeFileName(pszProgram);
    return JoinPath(JoinPath(GetConfigFolder(), company), program + ".settings");
}

// Returns the node of a path, the root for an empty path, or null when some name on the way is
// absent. It never adds keys, but even this const call overwrites the remembered lookup.
CSettingsStore::Node* CSettingsStore::Find(LPCTSTR pszKey) const
{
    const char* key = pszKey ? pszKey : "";
    // Compares the path as written, without folding, so the same key in another letter case just
    // costs a fresh walk. A remembered null is a valid answer too: it saves the walk for keys that
    // do not exist.
    if (m_bFoundKnown && m_strFoundKey == key)
        return m_pFound;
    Node* node = m_root.get();
    for (const CString& part : SplitKey(pszKey)) {
        auto it = node->children.find(Fold(part));
        if (it == node->children.end()) {
            node = nullptr;
            break;
        }
        node = it->second.get();
    }
    m_strFoundKey = key;
    m_pFound = node;
    m_bFoundKnown = true;
    return node;
}

// Walks the path and adds each missing key on the way. The first spelling of a name is kept, so
// asking later for "software" finds "Software" and leaves its name alone. A path that is too deep
// is refused before anything is added.
CSettingsStore::Node* CSettingsStore::Make(LPCTSTR pszKey)
{
    m_bFoundKnown = false;  // a key looked up in vain may exist now
    std::vector<CString> parts = SplitKey(pszKey);
    if (parts.size() > kMaxDepth)
        return nullptr;
    Node* node = m_root.get();
    for (const CString& part : parts) {
        // The map access inserts an empty pointer for a new name, and the block below fills it at
        // once. The rest of the code follows child pointers without a null check, so none may stay
        // empty.
        std::unique_ptr<Node>& child = node->children[Fold(part)];
        if (!child) {
            child = std::make_unique<Node>();
            child->name = part;
            m_modified = true;
        }
        node = child.get();
    }
    return node;
}

void CSettingsStore::Clear()
{
    m_bFoundKnown = false;
    m_root = std::make_unique<Node>();
    m_modified = true;
}

BOOL CSettingsStore::KeyExists(LPCTSTR pszKey) const
{
    return Find(pszKey) ? TRUE : FALSE;
}

BOOL CSettingsStore::CreateKey(LPCTSTR pszKey)
{
    return Make(pszKey) ? TRUE : FALSE;
}

// Walks to the parent rather than to the key itself, because the entry must be erased from the
// parent's map. Erasing it destroys the whole subtree.
BOOL CSettingsStore::DeleteKey(LPCTSTR pszKey)
{
    std::vector<CString> parts = SplitKey(pszKey);
    if (parts.empty())
        return FALSE;  // the root stays
    CString last = parts.back();
    parts.pop_back();
    Node* parent = m_root.get();
    for (const CString& part : parts) {
        auto it = parent->children.find(Fold(part));
        if (it == parent->children.end())
            return FALSE;
        parent = it->second.get();
    }
    m_bFoundKnown = false;  // the key found may be the one deleted or below it
    if (parent->children.erase(Fold(last)) == 0)
        return FALSE;
    m_modified = true;
    return TRUE;
}

namespace {

// Merges one key into another: values with the same folded name are replaced, sub-keys are merged
// in turn, and what exists only in the destination stays. A sub-key that already exists there
// keeps its own spelling.
void CopyNode(const CSettingsStore::Node& from, CSettingsStore::Node& to)
{
    for (const auto& [key, value] : from.values)
        to.values[key] = value;
    for (const auto& [key, child] : from.children) {
        std::unique_ptr<CSettingsStore::Node>& target = to.children[key];
        if (!target) {
            target = std::make_unique<CSettingsStore::Node>();
            target->name = child->name;
        }
        CopyNode(*child, *target);
    }
}

}  // namespace

BOOL CSettingsStore::CopyKey(LPCTSTR pszSource, LPCTSTR pszDest)
{
    // A destination inside the source would copy without end.
    std::vector<CString> src = SplitKey(pszSource), dst = SplitKey(pszDest);
    // The destination is inside when its first names equal all names of the source. Copying "A\B"
    // to "a\b\C" is refused, and so is copying a key onto itself. An empty source path is the
    // root, which contains everything, so that is refused as well.
    if (dst.size() >= src.size()) {
        bool inside = true;
        for (size_t i = 0; i < src.size() && inside; ++i)
            inside = Fold(src[i]) == Fold(dst[i]);
        if (inside)
            return FALSE;
    }
    Node* from = Find(pszSource);
    if (!from)
        return FALSE;
    // Made only after the source is known to exist, so a failed copy leaves no empty destination
    // behind. Adding keys does not move existing nodes, so the source pointer stays valid.
    Node* to = Make(pszDest);
    if (!to)
        return FALSE;
    CopyNode(*from, *to);
    m_modified = true;
    return TRUE;
}

BOOL CSettingsStore::GetSubKeyNames(LPCTSTR pszKey, std::vector<CString>& names) const
{
    names.clear();
    const Node* node = Find(pszKey);
    if (!node)
        return FALSE;
    for (const auto& [key, child] : node->children)
        names.push_back(child->name);
    return TRUE;
}

BOOL CSettingsStore::GetValueNames(LPCTSTR pszKey, std::vector<CString>& names) const
{
    names.clear();
    const Node* node = Find(pszKey);
    if (!node)
        return FALSE;
    for (const auto& [key, value] : node->values)
        names.push_back(value.name);
    return TRUE;
}

// Either output pointer may be null when the caller does not want that part. On failure neither is
// written, so callers must test the result before they use them.
BOOL CSettingsStore::QueryValue(LPCTSTR pszKey, LPCTSTR pszName, DWORD* pType, std::string* pData) const
{
    const Node* node = Find(pszKey);
    if (!node)
        return FALSE;
    auto it = node->values.find(Fold(pszName));
    if (it == node->values.end())
        return FALSE;
    if (pType)
        *pType = it->second.type;
    if (pData)
        *pData = it->second.data;
    return TRUE;
}

BOOL CSettingsStore::SetValue(LPCTSTR pszKey, LPCTSTR pszName, DWORD dwType, const void* pData, size_t nLength,
                              BOOL bCreateKey)
{
    if (dwType != REG_SZ && dwType != REG_DWORD && dwType != REG_BINARY)
        return FALSE;
    // Reading and saving a number take exactly four bytes from the data, so another length is
    // refused here.
    if (dwType == REG_DWORD && nLength != 4)
        return FALSE;
    Node* node = bCreateKey ? Make(pszKey) : Find(pszKey);
    if (!node)
        return FALSE;
    Node::Value& v = node->values[Fold(pszName)];
    // Empty for a value just added, so only the first write sets the spelling. The unnamed value
    // has an empty name, and this sets it to empty again.
    if (v.name.IsEmpty())
        v.name = pszName ? pszName : "";
    // A value may change its kind; kind and bytes are replaced together. The store counts as
    // modified even when the new bytes equal the old ones.
    v.type = dwType;
    v.data.assign(static_cast<const char*>(pData), nLength);
    m_modified = true;
    return TRUE;
}

BOOL CSettingsStore::DeleteValue(LPCTSTR pszKey, LPCTSTR pszName)
{
    Node* node = Find(pszKey);
    if (!node || node->values.erase(Fold(pszName)) == 0)
        return FALSE;
    m_modified = true;
    return TRUE;
}

std::string CSettingsStore::SaveToText() const
{
    std::string out = "; Pedivar settings\n";
    // Depth first, parents before children.
    struct Frame {
        const Node* node;
        std::string path;
    };
    std::vector<Frame> stack;
    // Pushed in reverse because the last one pushed is taken first; keys therefore come out in map
    // order, and the same contents give the same text.
    for (auto it = m_root->children.rbegin(); it != m_root->children.rend(); ++it) {
        std::string path;
        AppendKeyName(path, std::string(it->second->name.GetString()));
        stack.push_back({it->second.get(), path});
    }
    while (!stack.empty()) {
        Frame f = stack.back();
        stack.pop_back();
        out += '[';
        out += f.path;
        out += "]\n";
        for (const auto& [key, v] : f.node->values) {
            AppendQuoted(out, std::string(v.name.GetString()));
            out += '=';
            if (v.type == REG_SZ) {
                AppendQuoted(out, v.data);
            } else if (v.type == REG_DWORD) {
                char buf[16];
                std::snprintf(buf, sizeof buf, "dword:%08x", static_cast<unsigned>(BytesDword(v.data)));
                out += buf;
            } else {
                out += "hex:";
                for (unsigned char c : v.data) {
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                }
            }
            out += '\n';
        }
        for (auto it = f.node->children.rbegin(); it != f.node->children.rend(); ++it) {
            std::string path = f.path + "\\";
            AppendKeyName(path, std::string(it->second->name.GetString()));
            stack.push_back({it->second.get(), path});
        }
    }
    return out;
}

void CSettingsStore::LoadFromText(const char* pText, size_t nLength)
{
    // Forgotten before the old tree goes, since the remembered pointer leads into it.
    m_bFoundKnown = false;
    m_root = std::make_unique<Node>();
    const char* p = pText;
    const char* end = pText + (pText ? nLength : 0);
    // The key that value lines belong to. It stays null until a valid key line is read and becomes
    // null again at a bad one, so the values below that line are skipped instead of landing in the
    // key before it.
    Node* current = nullptr;
    std::string name, data, part;
    while (p < end) {
        // The search is bounded by the length, so the text needs no terminator and its last line
        // needs no line break.
        const char* eol = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        const char* lineEnd = eol ? eol : end;
        const char* next = eol ? eol + 1 : end;
        // Accepts files with CRLF line ends. A carriage return that belongs to a value is written
        // as an escape, so none is lost here.
        if (lineEnd > p && lineEnd[-1] == '\r')
            --lineEnd;
        if (p == lineEnd || *p == ';' || *p == '#') {
            p = next;
            continue;
        }
        if (*p == '[') {
            current = nullptr;
            if (lineEnd - p >= 2 && lineEnd[-1] == ']') {
                // Split at '\' first (escaped names hold none), then decode each name.
                CString path;
                bool ok = true;
                size_t depth = 0;
                const char* s = p + 1;
                const char* stop = lineEnd - 1;
                // Runs while s <= stop, not s < stop, so that an empty last name is still seen and
                // refused: "[A\]" and "[]" are bad lines. After the last name s is stop + 1, which
                // ends the loop.
                while (ok && s <= stop) {
                    const char* sep = static_cast<const char*>(std::memchr(s, '\\', static_cast<size_t>(stop - s)));
                    const char* partEnd = sep ? sep : stop;
                    // A decoded backslash would make Make split the name into two keys, and a zero
                    // byte would cut it short, so both are refused although they can be written as
                    // %5C and %00.
                    ok = ParseKeyName(s, partEnd, part) && !part.empty() && part.find('\\') == std::string::npos &&
                         part.find('\0') == std::string::npos && ++depth <= kMaxDepth;
                    if (ok) {
                        if (!path.IsEmpty())
                            path += '\\';
                        path += CString(part.c_str());
                    }
                    s = partEnd + 1;
                }
                if (ok && depth > 0)
                    current = Make(path);
            }
        } else if (current) {
            DWORD type = REG_NONE;
            if (ParseValueLine(p, lineEnd, name, type, data) && name.find('\0') == std::string::npos) {
                // A key or value that occurs twice in the file is merged into the first one; the
                // last value read wins, and the first spelling stays.
                Node::Value& v = current->values[Fold(name.c_str())];
                if (v.name.IsEmpty())
                    v.name = name.c_str();
                v.type = type;
                // Swapping avoids copying large values. The scratch string then holds the old
                // contents, which the parser replaces on the next line.
                v.data.swap(data);
            }
        }
        p = next;
    }
    // Make sets the flag while the tree is built, but the tree now matches the text it came from.
    m_modified = false;
}

BOOL CSettingsStore::Load()
{
    // The store is emptied before the file is opened, so each failure below leaves it empty and
    // unmodified. Flush then writes nothing over the unreadable file until a setting is changed.
    m_bFoundKnown = false;
    m_root = std::make_unique<Node>();
    m_modified = false;
    m_nLoadError = 0;
    if (m_path.IsEmpty())
        return FALSE;
    const int fd = OpenOrdinaryFile(m_path, O_RDONLY);
    if (fd < 0) {
        // No file yet, as on a first run: success with an empty store.
        if (errno == ENOENT)
            return TRUE;
        m_nLoadError = errno;
        return FALSE;
    }
    std::string text;
    struct stat st;
    if (fstat(fd, &st) != 0)
        m_nLoadError = errno;
    else if (static_cast<unsigned long long>(st.st_size) > kMaxFileSize)
        m_nLoadError = EFBIG;
    char buf[65536];
    while (m_nLoadError == 0) {
        ssize_t r = read(fd, buf, sizeof buf);
        // A signal interrupted the read before any data came; this is no error, so it is tried
        // again.
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            m_nLoadError = errno;
        else if (r == 0)
            break;
        else if (text.size() + static_cast<size_t>(r) > kMaxFileSize)
            m_nLoadError = EFBIG;  // grew while being read
        else
            text.append(buf, static_cast<size_t>(r));
    }
    close(fd);
    if (m_nLoadError != 0)
        return FALSE;
    LoadFromText(text.data(), text.size());
    return TRUE;
}

BOOL CSettingsStore::Save()
{
    if (m_path.IsEmpty())
        return FALSE;
    std::string text = SaveToText();
    CString folder = GetPathFolder(m_path);
    if (!folder.IsEmpty() && !CreateFolder(folder, 0700))
        return FALSE;
    // File errors arrive as exceptions and end here as FALSE. The modified flag is then still set,
    // so a later Flush tries again.
    try {
        CSaveTempFile temp;
        temp.Create(m_path);
        temp.SetMode(0600);  // settings may hold private paths and names
        temp.GetFile().Write(text.data(), static_cast<UINT>(text.size()));
        temp.CommitReplace(m_path);
    } catch (CFileException&) {
        return FALSE;
    }
    m_modified = false;
    return TRUE;
}

BOOL CSettingsStore::Flush()
{
    return m_modified ? Save() : TRUE;
}

// ---------------------------------------------------------------------------------------------
// CSettingsKey

BOOL CSettingsKey::Open(LPCTSTR pszPath)
{
    Close();
    if (!CSettingsStore::Get().KeyExists(pszPath))
        return FALSE;
    m_path = pszPath;
    m_open = true;
    return TRUE;
}

BOOL CSettingsKey::Create(LPCTSTR pszPath)
{
    Close();
    if (!CSettingsStore::Get().CreateKey(pszPath))
        return FALSE;
    m_path = pszPath;
    m_open = true;
    return TRUE;
}

// Joins the key's path and a name below it; a null or empty name gives the key's own path.
CString CSettingsKey::SubPath(LPCTSTR pszSubKey) const
{
    CString path = m_path;
    if (pszSubKey && *pszSubKey) {
        path += '\\';
        path += pszSubKey;
    }
    return path;
}

BOOL CSettingsKey::Open(const CSettingsKey& parent, LPCTSTR pszSubKey)
{
    // The parent is looked up again because it may have been deleted since it was opened. On
    // failure this object is closed as well, so it does not go on pointing to its earlier key.
    if (!parent.IsOpen() || !CSettingsStore::Get().KeyExists(parent.m_path)) {
        Close();
        return FALSE;
    }
    // The joined path is a string of its own, made before the other Open empties this object, so a
    // key may be opened relative to itself.
    return Open(parent.SubPath(pszSubKey));
}

BOOL CSettingsKey::Create(const CSettingsKey& parent, LPCTSTR pszSubKey)
{
    // Without this check a deleted parent would be made again, since Make adds every missing key
    // on the path.
    if (!parent.IsOpen() || !CSettingsStore::Get().KeyExists(parent.m_path)) {
        Close();
        return FALSE;
    }
    return Create(parent.SubPath(pszSubKey));
}

BOOL CSettingsKey::QueryString(LPCTSTR pszName, CString& value) const
{
    DWORD type;
    std::string data;
    // The order matters: type is set only when QueryValue succeeds, so it is compared last. A
    // failure leaves the caller's value as it was.
    if (!m_open || !CSettingsStore::Get().QueryValue(m_path, pszName, &type, &data) || type != REG_SZ)
        return FALSE;
    value = CString(data.data(), static_cast<int>(data.size()));
    return TRUE;
}

BOOL CSettingsKey::QueryDword(LPCTSTR pszName, DWORD& value) const
{
    DWORD type;
    std::string data;
    if (!m_open || !CSettingsStore::Get().QueryValue(m_path, pszName, &type, &data) || type != REG_DWORD ||
        data.size() != 4)
        return FALSE;
    value = BytesDword(data);
    return TRUE;
}

BOOL CSettingsKey::QueryBinary(LPCTSTR pszName, std::vector<BYTE>& value) const
{
    DWORD type;
    std::string data;
    if (!m_open || !CSettingsStore::Get().QueryValue(m_path, pszName, &type, &data) || type != REG_BINARY)
        return FALSE;
    value.assign(data.begin(), data.end());
    return TRUE;
}

BOOL CSettingsKey::QueryValueInfo(LPCTSTR pszName, DWORD* pType, DWORD* pSize) const
{
    DWORD type;
    std::string data;
    if (!m_open || !CSettingsStore::Get().QueryValue(m_path, pszName, &type, &data))
        return FALSE;
    if (pType)
        *pType = type;
    if (pSize)
        *pSize = static_cast<DWORD>(data.size());
    return TRUE;
}

BOOL CSettingsKey::SetString(LPCTSTR pszName, LPCTSTR pszValue)
{
    const char* v = pszValue ? pszValue : "";
    // The last argument keeps the store from making the key, so writing through a key deleted
    // meanwhile fails instead of bringing it back.
    return m_open && CSettingsStore::Get().SetValue(m_path, pszName, REG_SZ, v, std::strlen(v), FALSE);
}

BOOL CSettingsKey::SetDword(LPCTSTR pszName, DWORD value)
{
    std::string data = DwordBytes(value);
    return m_open && CSettingsStore::Get().SetValue(m_path, pszName, REG_DWORD, data.data(), 4, FALSE);
}

BOOL CSettingsKey::SetBinary(LPCTSTR pszName, const void* pData, UINT nBytes)
{
    // A null pointer is accepted only with a length of zero, which stores an empty binary value.
    if (!pData && nBytes)
        return FALSE;
    return m_open && CSettingsStore::Get().SetValue(m_path, pszName, REG_BINARY, pData, nBytes, FALSE);
}

BOOL CSettingsKey::DeleteValue(LPCTSTR pszName)
{
    return m_open && CSettingsStore::Get().DeleteValue(m_path, pszName);
}

BOOL CSettingsKey::DeleteSubKey(LPCTSTR pszSubKey)
{
    // An empty name would give this key's own path, and the key would delete itself.
    if (!m_open || !pszSubKey || !*pszSubKey)
        return FALSE;
    return CSettingsStore::Get().DeleteKey(SubPath(pszSubKey));
}

// Builds the full sorted list on each call, so an index holds only while the key is unchanged.
// With A, B and C, deleting A after index 0 makes index 1 return C; to delete all of them, keep
// asking for index 0.
BOOL CSettingsKey::EnumSubKey(int nIndex, CString& name) const
{
    std::vector<CString> names;
    if (!m_open || nIndex < 0 || !CSettingsStore::Get().GetSubKeyNames(m_path, names) ||
        static_cast<size_t>(nIndex) >= names.size())
        return FALSE;
    name = names[static_cast<size_t>(nIndex)];
    return TRUE;
}

BOOL CSettingsKey::EnumValue(int nIndex, CString& name, DWORD* pType) const
{
    std::vector<CString> names;
    if (!m_open || nIndex < 0 || !CSettingsStore::Get().GetValueNames(m_path, names) ||
        static_cast<size_t>(nIndex) >= names.size())
        return FALSE;
    name = names[static_cast<size_t>(nIndex)];
    // The name comes from the list just read, so this lookup finds the value whose name was
    // returned.
    if (pType)
        CSettingsStore::Get().QueryValue(m_path, name, pType, nullptr);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Key names from outside text

CString EncodeKeyName(LPCTSTR pszText)
{
    // An empty name would vanish when the path is split, so empty text gets a mark of its own. It
    // cannot clash with other text, because a real percent sign becomes "%25".
    if (!pszText || !*pszText)
        return CString("%");
    std::string out;
    for (const char* p = pszText; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        // Saving escapes the percent sign once more: the text "A/B" is the key "A%2FB" in memory
        // and "A%252FB" in the file, and loading takes off just that outer layer.
        if (c < 0x20 || c == 0x7F || c == '%' || c == '\\' || c == '/') {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return CString(out.c_str());
}

CString DecodeKeyName(LPCTSTR pszName)
{
    if (!pszName || std::strcmp(pszName, "%") == 0)
        return CString();
    std::string out;
    // A name that is not validly encoded, such as "100%", comes back unchanged instead of failing.
    if (!ParseKeyName(pszName, pszName + std::strlen(pszName), out))
        return CString(pszName);
    return CString(out.data(), static_cast<int>(out.size()));
}

// ---------------------------------------------------------------------------------------------
// CProfile

CProfile& CProfile::Get()
{
    static CProfile profile;
    return profile;
}

void CProfile::SetRegistryKey(LPCTSTR pszCompany, LPCTSTR pszProfileName)
{
    // A null company or profile name adds nothing between the separators, and splitting the path
    // skips the gap, so the root simply has one level less.
    m_root = "Software";
    m_root += '\\';
    m_root += pszCompany ? pszCompany : "";
    m_root += '\\';
    m_root += pszProfileName ? pszProfileName : "";
}

CString CProfile::GetSectionKey(LPCTSTR pszSection) const
{
    CString key = m_root;
    // A null or empty section means the root key itself, so its entries lie directly below the
    // root.
    if (pszSection && *pszSection) {
        key += '\\';
        key += pszSection;
    }
    return key;
}

UINT CProfile::GetProfileInt(LPCTSTR pszSection, LPCTSTR pszEntry, int nDefault) const
{
    DWORD type;
    std::string data;
    if (!CSettingsStore::Get().QueryValue(GetSectionKey(pszSection), pszEntry, &type, &data))
        return static_cast<UINT>(nDefault);
    if (type == REG_DWORD && data.size() == 4)
        return BytesDword(data);
    if (type == REG_SZ && !data.empty()) {
        char* end = nullptr;
        // strtoll reports overflow only through errno and does not reset it on success, so it must
        // be cleared first.
        errno = 0;
        long long v = std::strtoll(data.c_str(), &end, 10);
        // The whole text must be a number, and signed as well as unsigned 32-bit values pass: "-1"
        // gives 4294967295 and "3000000000" is kept, while "12x" gives the default.
        if (errno == 0 && end && *end == '\0' && v >= INT32_MIN && v <= UINT32_MAX)
            return static_cast<UINT>(v);
    }
    return static_cast<UINT>(nDefault);
}

CString CProfile::GetProfileString(LPCTSTR pszSection, LPCTSTR pszEntry, LPCTSTR pszDefault) const
{
    DWORD type;
    std::string data;
    if (!CSettingsStore::Get().QueryValue(GetSectionKey(pszSection), pszEntry, &type, &data) || type != REG_SZ)
        return CString(pszDefault ? pszDefault : "");
    return CString(data.data(), static_cast<int>(data.size()));
}

BOOL CProfile::GetProfileBinary(LPCTSTR pszSection, LPCTSTR pszEntry, LPBYTE* ppData, UINT* pBytes) const
{
    // Both outputs are cleared first, so after a failure the caller holds null and 0 and can
    // delete the pointer without harm.
    if (ppData)
        *ppData = nullptr;
    if (pBytes)
        *pBytes = 0;
    DWORD type;
    std::string data;
    if (!ppData || !pBytes || !CSettingsStore::Get().QueryValue(GetSectionKey(pszSection), pszEntry, &type, &data) ||
        type != REG_BINARY)
        return FALSE;
    *ppData = new BYTE[data.empty() ? 1 : data.size()];
    // The array has at least one byte even for an empty value, so success always gives a non-null
    // pointer, with the true size in pBytes.
    std::memcpy(*ppData, data.data(), data.size());
    *pBytes = static_cast<UINT>(data.size());
    return TRUE;
}

BOOL CProfile::WriteProfileInt(LPCTSTR pszSection, LPCTSTR pszEntry, int nValue)
{
    std::string data = DwordBytes(static_cast<DWORD>(nValue));
    return CSettingsStore::Get().SetValue(GetSectionKey(pszSection), pszEntry, REG_DWORD, data.data(), 4);
}

BOOL CProfile::WriteProfileString(LPCTSTR pszSection, LPCTSTR pszEntry, LPCTSTR pszValue)
{
    CSettingsStore& store = CSettingsStore::Get();
    if (!pszEntry) {
        // Deleting the whole section; an absent one is already gone.
        if (!pszSection || !*pszSection)
            return FALSE;
        store.DeleteKey(GetSectionKey(pszSection));
        return TRUE;
    }
    // Deleting an entry that is not there counts as success, because the wanted state is already
    // reached.
    if (!pszValue) {
        store.DeleteValue(GetSectionKey(pszSection), pszEntry);
        return TRUE;
    }
    return store.SetValue(GetSectionKey(pszSection), pszEntry, REG_SZ, pszValue, std::strlen(pszValue));
}

BOOL CProfile::WriteProfileBinary(LPCTSTR pszSection, LPCTSTR pszEntry, const BYTE* pData, UINT nBytes)
{
    if (!pData && nBytes)
        return FALSE;
    return CSettingsStore::Get().SetValue(GetSectionKey(pszSection), pszEntry, REG_BINARY, pData, nBytes);
}
