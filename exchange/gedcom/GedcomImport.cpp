// Map: the settings; the line reader; the first pass over the lines (the individuals and their
// families, names made distinct, cycles of the file broken); the walk up the database's pedigree;
// the lines some field took; the columns; the individuals as the engine reads them; the import.
#include "exchange/gedcom/GedcomImport.h"

#include "foundation/CharTables.h"
#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"
#include "foundation/Terms.h"

#include "database/Ent.h"
#include "database/FieldIds.h"
#include "database/RegDoc.h"
#include "fields/DateFieldVal.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

#include "exchange/ImportInput.h"
#include "exchange/ImportReport.h"
#include "exchange/gedcom/GedcomDate.h"
#include "exchange/gedcom/GedcomText.h"
#include "exchange/import/ImportEngine.h"
#include "exchange/import/ImportFields.h"
#include "exchange/import/ImportKeyIndex.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalRegTransientState.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

CString CImportGedcomSettings::ToString() const
{
    CStringArray items;
    items.Add("a");
    items.Add(CImportSettings::ToString());
    items.Add(PackStringArray(m_importFields));
    items.Add(Bool3ToStr(m_bNamesIncludeTitles));
    return PackStringArray(items);
}

void CImportGedcomSettings::FromString(const CString& text)
{
    CStringArray items, fields;
    int nTitles = 0;
    if (!UnpackStringArray(text, items) || items.GetSize() != 4 || items[0] != "a" ||
        !UnpackStringArray(items[2], fields) || !StrToBool3(items[3], nTitles)) {
        SetDefaults();
        return;
    }
    CImportSettings::FromString(items[1]);
    m_importFields.RemoveAll();
    m_importFields.Append(fields);
    m_bNamesIncludeTitles = nTitles;
}

namespace {

BOOL IsSpace(char c)
{
    return c == ' ' || c == '\t';
}

// The largest value that CONT and CONC lines may build: as long as one line may be.
constexpr size_t nMaxValue = CImportInput::nMaxLineLength;
// The deepest level of a line that the import reads.
constexpr int kMaxLevel = 99;

}  // namespace

BOOL ParseGedcomLine(std::string_view text, CGedcomLine& line)
{
    const char* p = text.data();
    const char* pEnd = p + text.size();
    while (p < pEnd && IsSpace(*p))
        ++p;
    if (p == pEnd || *p < '0' || *p > '9')
        return FALSE;
    // Every digit counts, so that a level past the deepest is named as it is.
    int level = 0;
    while (p < pEnd && *p >= '0' && *p <= '9') {
        if (level < 1000000)
            level = level * 10 + (*p - '0');
        ++p;
    }
    while (p < pEnd && IsSpace(*p))
        ++p;
    if (p == pEnd)
        return FALSE;
    const char* pToken = p;
    while (p < pEnd && !IsSpace(*p))
        ++p;
    line.m_nLevel = level;
    line.m_token = std::string_view(pToken, static_cast<size_t>(p - pToken));
    if (p < pEnd)
        ++p;  // exactly one separator: the value keeps its own leading spaces
    line.m_value = std::string_view(p, static_cast<size_t>(pEnd - p));
    return TRUE;
}

CGedcomLineReader::CGedcomLineReader(std::string_view text, LPCTSTR pszName)
    : m_input(reinterpret_cast<const BYTE*>(text.data()), text.size(), pszName)
{}

BOOL CGedcomLineReader::ReadParsed(CGedcomLine& line)
{
    const char* p = nullptr;
    size_t n = 0;
    while (m_input.ReadLine(p, n)) {
        if (ParseGedcomLine(std::string_view(p, n), line)) {
            line.m_nLine = m_input.GetLine();
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CGedcomLineReader::Next(CGedcomLine& line)
{
    if (!m_bStarted) {
        m_bStarted = TRUE;
        m_bAhead = ReadParsed(m_ahead);
    }
    if (!m_bAhead)
        return FALSE;
    // The line read ahead is a view of the text; the lines that continue it follow.
    CGedcomLine current = m_ahead;
    BOOL bJoined = FALSE;
    for (;;) {
        m_bAhead = ReadParsed(m_ahead);
        if (!m_bAhead)
            break;
        const BOOL bCont = m_ahead.m_token == "CONT";
        if (!bCont && m_ahead.m_token != "CONC")
            break;
        if (!bJoined) {
            m_joined.assign(current.m_value);
            bJoined = TRUE;
        }
        if (m_joined.size() + m_ahead.m_value.size() + 1 > nMaxValue)
            m_input.Fail("a value continued past 1 MiB");
        if (bCont)
            m_joined += '\n';
        m_joined += m_ahead.m_value;
    }
    if (bJoined)
        current.m_value = m_joined;
    if (current.m_nLevel == 0 && current.m_token == "TRLR") {
        m_bAhead = FALSE;  // nothing after it is read
        return FALSE;
    }
    line = current;
    return TRUE;
}

namespace {

constexpr uint32_t kNone = UINT32_MAX;

// The file's text in UTF-8 and its name, which every pass over its lines reads from.
struct CGedcomText {
    std::string_view text;
    CString name;
};

// The name of a NAME line: the slashes around the surname stand between words, and runs of white
// space fold to one space ("Églises/LUTECE/" gives "Églises LUTECE"). Appended to out.
void AppendCleanName(std::string_view value, std::string& out)
{
    const size_t nStart = out.size();
    BOOL bGap = FALSE;
    for (const char c : value) {
        if (c == '/' || IsSpace(c)) {
            bGap = TRUE;
            continue;
        }
        if (bGap && out.size() > nStart)
            out += ' ';
        bGap = FALSE;
        out += c;
    }
}

CString ToCString(std::string_view s)
{
    return CString(s.data(), static_cast<int>(s.size()));
}

// Whether a value equals the word, case aside (as CString::CompareNoCase has it).
BOOL EqualsNoCase(std::string_view value, const char* word)
{
    const size_t n = std::strlen(word);
    BOOL bAscii = TRUE;
    for (const char c : value)
        if (static_cast<unsigned char>(c) >= 0x80 || c == 0)
            bAscii = FALSE;
    if (!bAscii)
        return ToCString(value).CompareNoCase(word) == 0;
    if (value.size() != n)
        return FALSE;
    for (size_t i = 0; i < n; ++i)
        if ((value[i] | 0x20) != (word[i] | 0x20))
            return FALSE;
    return TRUE;
}

BOOL IsRecordType(const CGedcomLine& line, const char* type)
{
    return line.m_nLevel == 0 && EqualsNoCase(line.m_value, type);
}

// The value without the white space around it (as CString::Trim has it).
std::string_view Trimmed(std::string_view s)
{
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return s;
}

// The references of the file, the individuals' own and those the families name, each by a
// number from 0 in the order first met: a reference is a view of the text, or of a copy where
// continued lines built it.
class CGedcomRefs {
public:
    explicit CGedcomRefs(std::string_view text) : m_text(text) {}

    // The reference's number, a new one when it is new.
    uint32_t Intern(std::string_view ref)
    {
        if (2 * (m_refs.size() + 1) > m_slots.size())
            Grow();
        const size_t mask = m_slots.size() - 1;
        for (size_t s = Hash(ref) & mask;; s = (s + 1) & mask) {
            if (m_slots[s] == 0) {
                if (ref.data() < m_text.data() || ref.data() + ref.size() > m_text.data() + m_text.size()) {
                    m_owned.emplace_back(ref);
                    ref = m_owned.back();
                }
                m_refs.push_back(ref);
                m_slots[s] = static_cast<uint32_t>(m_refs.size());
                return m_slots[s] - 1;
            }
            if (m_refs[m_slots[s] - 1] == ref)
                return m_slots[s] - 1;
        }
    }
    // kNone when the file has no such reference.
    uint32_t Find(std::string_view ref) const
    {
        if (m_slots.empty())
            return kNone;
        const size_t mask = m_slots.size() - 1;
        for (size_t s = Hash(ref) & mask; m_slots[s] != 0; s = (s + 1) & mask)
            if (m_refs[m_slots[s] - 1] == ref)
                return m_slots[s] - 1;
        return kNone;
    }
    std::string_view Text(uint32_t n) const { return m_refs[n]; }
    size_t Count() const { return m_refs.size(); }
    void Clear()
    {
        std::vector<std::string_view>().swap(m_refs);
        std::vector<uint32_t>().swap(m_slots);
        std::deque<std::string>().swap(m_owned);
    }

private:
    static size_t Hash(std::string_view s) { return std::hash<std::string_view>()(s); }
    void Grow()
    {
        std::vector<uint32_t> slots(std::max<size_t>(64, m_slots.size() * 2), 0);
        const size_t mask = slots.size() - 1;
        for (uint32_t n = 0; n < m_refs.size(); ++n) {
            size_t s = Hash(m_refs[n]) & mask;
            while (slots[s] != 0)
                s = (s + 1) & mask;
            slots[s] = n + 1;
        }
        m_slots.swap(slots);
    }

    std::string_view m_text;
    std::vector<std::string_view> m_refs;
    std::vector<uint32_t> m_slots;  // reference number + 1 (0: empty); a power of two, at most half full
    std::deque<std::string> m_owned;
};

// An individual of the file: its reference, and what the name column reads (the NAME line's
// name, made unique within the file by a number in brackets after it).
struct CGedcomIndividual {
    uint64_t nNameAt = 0;  // in the names' text
    uint32_t nNameLength = 0;
    uint32_t nRef = kNone;
    uint32_t nNumber = 0;  // 0: the name as the file has it
};

// What the first pass learns: the individuals in file order, and each child's sire and dam by
// reference, in numbers and one text of names, so that a file of a million individuals holds
// some tens of bytes for each.
struct CGedcomFamilies {
    struct CRefInfo {
        uint32_t nFirst = kNone;                    // the first individual of the reference: the one the families mean
        uint32_t nFirstLine = 0;                    // its INDI line
        uint32_t nFather = kNone, nMother = kNone;  // the reference's sire and dam
        // The CHIL line naming the reference in the last family with a HUSB (WIFE) line: the line
        // a message about its sire (dam) names; 0 for none.
        uint32_t nSireLine = 0, nDamLine = 0;
    };

    explicit CGedcomFamilies(std::string_view text) : refs(text) {}

    CGedcomRefs refs;
    std::vector<CRefInfo> byRef;
    std::vector<CGedcomIndividual> individuals;
    std::string names;

    uint32_t Intern(std::string_view ref)
    {
        const uint32_t n = refs.Intern(ref);
        if (n >= byRef.size())
            byRef.resize(n + 1);
        return n;
    }
    BOOL HasName(size_t i) const { return individuals[i].nNameLength > 0; }
    // The name as the file gives it.
    std::string_view FileName(size_t i) const
    {
        return std::string_view(names).substr(individuals[i].nNameAt, individuals[i].nNameLength);
    }
    // The name the import gives the animal: unique within the file.
    CString Name(size_t i) const
    {
        CString name = ToCString(FileName(i));
        if (individuals[i].nNumber > 0) {
            CString suffix;
            suffix.Format("(%u)", individuals[i].nNumber);
            name += suffix;
        }
        return name;
    }
    // The first individual of the reference (kNone for none).
    uint32_t FirstOf(uint32_t nRef) const { return nRef == kNone ? kNone : byRef[nRef].nFirst; }
    BOOL IsFirstOfId(size_t nIndex) const { return byRef[individuals[nIndex].nRef].nFirst == nIndex; }

    // The CHIL line that gave the individual its sire (dam); 0 for none.
    int ChildLine(size_t nIndex, BOOL bSire) const
    {
        if (!linkLines.empty())
            return static_cast<int>(bSire ? linkLines[nIndex].first : linkLines[nIndex].second);
        const CRefInfo& info = byRef[individuals[nIndex].nRef];
        return static_cast<int>(bSire ? info.nSireLine : info.nDamLine);
    }
    // Once every individual was read: only the lines of ChildLine are kept, for the links the
    // pass completes at its end, and the rest is freed before the batch's commit takes memory.
    void KeepOnlyChildLines()
    {
        if (individuals.empty())
            return;
        linkLines.resize(individuals.size());
        for (size_t i = 0; i < individuals.size(); ++i) {
            const CRefInfo& info = byRef[individuals[i].nRef];
            linkLines[i] = {info.nSireLine, info.nDamLine};
        }
        std::vector<CGedcomIndividual>().swap(individuals);
        std::vector<CRefInfo>().swap(byRef);
        std::string().swap(names);
        refs.Clear();
    }

    std::vector<std::pair<uint32_t, uint32_t>> linkLines;  // by individual, once the rest is freed
};

// The INDI lines of the individuals at the indexes (in file order), in one pass over the lines:
// the lines of the few individuals a message names are looked up, not kept for every one.
std::vector<int> FindIndividualLines(const CGedcomText& text, const std::vector<size_t>& indexes)
{
    CGedcomLineReader reader(text.text, text.name);
    std::vector<size_t> wanted = indexes;
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    std::unordered_map<size_t, int> found;
    size_t nIndividual = 0, w = 0;
    for (CGedcomLine line; w < wanted.size() && reader.Next(line);) {
        if (!IsRecordType(line, "INDI"))
            continue;
        if (nIndividual == wanted[w])
            found[wanted[w++]] = line.m_nLine;
        ++nIndividual;
    }
    std::vector<int> out;
    for (size_t i : indexes)
        out.push_back(found.count(i) ? found[i] : 0);
    return out;
}

void ReadFamilies(const CGedcomText& text, CGedcomFamilies& families, CImportReport& report,
                  const CImportContext& context)
{
    CGedcomLineReader reader(text.text, text.name);
    // The warnings go to the report once every line was read: damaged text is refused alone.
    std::vector<std::pair<int, CString>> warnings;
    enum { none, indi, fam } state = none;
    uint32_t husband = kNone, wife = kNone;
    BOOL bHusbandLine = FALSE, bWifeLine = FALSE;         // a HUSB (WIFE) line that names someone
    std::vector<std::pair<uint32_t, uint32_t>> children;  // with their CHIL lines
    auto closeFamily = [&] {
        for (const auto& [child, nLine] : children) {
            CGedcomFamilies::CRefInfo& info = families.byRef[child];
            // A later family replaces what an earlier one gave.
            if (husband != kNone)
                info.nFather = husband;
            if (wife != kNone)
                info.nMother = wife;
            if (bHusbandLine)
                info.nSireLine = nLine;
            if (bWifeLine)
                info.nDamLine = nLine;
        }
        children.clear();
    };
    auto refOf = [&](std::string_view value) {
        const std::string_view ref = Trimmed(value);
        return ref.empty() ? kNone : families.Intern(ref);
    };
    for (CGedcomLine line; reader.Next(line);) {
        if (line.m_nLevel == 0) {
            if (state == fam)
                closeFamily();
            state = none;
            if (IsRecordType(line, "FAM")) {
                state = fam;
                husband = wife = kNone;
                bHusbandLine = bWifeLine = FALSE;
            } else if (IsRecordType(line, "INDI")) {
                state = indi;
                CGedcomIndividual individual;
                individual.nRef = families.Intern(line.m_token);
                const uint32_t nIndex = static_cast<uint32_t>(families.individuals.size());
                families.individuals.push_back(individual);
                CGedcomFamilies::CRefInfo& info = families.byRef[individual.nRef];
                if (info.nFirst == kNone) {
                    info.nFirst = nIndex;
                    info.nFirstLine = static_cast<uint32_t>(line.m_nLine);
                } else {
                    // The families cannot tell the individuals of one reference apart.
                    CString message;
                    message.Format("%s is the reference of the individual of line %u too; the families that name it "
                                   "link to that one only.",
                                   ToCString(line.m_token).GetString(), info.nFirstLine);
                    warnings.emplace_back(line.m_nLine, message);
                }
            }
            continue;
        }
        if (line.m_nLevel != 1)
            continue;
        if (state == fam) {
            if (line.m_token == "HUSB") {
                husband = refOf(line.m_value);
                bHusbandLine = bHusbandLine || husband != kNone;
            } else if (line.m_token == "WIFE") {
                wife = refOf(line.m_value);
                bWifeLine = bWifeLine || wife != kNone;
            } else if (line.m_token == "CHIL") {
                const uint32_t child = refOf(line.m_value);
                if (child != kNone)
                    children.emplace_back(child, static_cast<uint32_t>(line.m_nLine));
            }
        } else if (state == indi && line.m_token == "NAME") {
            CGedcomIndividual& individual = families.individuals.back();
            const size_t nAt = families.names.size();
            AppendCleanName(line.m_value, families.names);
            individual.nNameAt = nAt;
            individual.nNameLength = static_cast<uint32_t>(families.names.size() - nAt);
        }
    }
    if (state == fam)
        closeFamily();
    for (const auto& [nLine, message] : warnings)
        report.Warn(context.GetPlace(nLine), message);
}

// Individuals of the file are distinct records, even when the register holds their names equal
// (case and accents aside): each one after the first of such a name gets the name followed by
// "(2)", "(3)" ..., the first of these that no other individual has, and is named in the report.
// nameOf gives the name the animal will have (the name column's reading of the individual's
// name; null: the name itself); it is asked once for each individual and once for each name tried.
void MakeNamesDistinct(CGedcomFamilies& families, const CGedcomText& text,
                       const std::function<CString(const CString&)>& nameOf, CImportReport& report,
                       const CImportContext& context)
{
    auto same = [](const CString& a, const CString& b) { return MatchText(a, b, MT_EXACT | MT_NOCASE); };
    auto hashOf = [](std::string_view s) { return CImportKeyIndex::FoldedHash(s.data(), static_cast<int>(s.size())); };
    // The names the animals will have, where they are not the file's: one text, and where each is.
    std::string read;
    std::vector<std::pair<uint64_t, uint32_t>> readAt;
    if (nameOf)
        readAt.resize(families.individuals.size());
    auto nameAt = [&](size_t i) {
        return nameOf ? std::string_view(read).substr(readAt[i].first, readAt[i].second) : families.FileName(i);
    };
    std::vector<std::pair<uint64_t, uint32_t>> byHash;  // the names by their folded hash, then file order
    for (size_t i = 0; i < families.individuals.size(); ++i) {
        if (!families.HasName(i))
            continue;
        if (nameOf) {
            const CString name = nameOf(ToCString(families.FileName(i)));
            readAt[i] = {read.size(), static_cast<uint32_t>(name.GetLength())};
            read.append(name.GetString(), static_cast<size_t>(name.GetLength()));
        }
        const std::string_view name = nameAt(i);
        if (!name.empty())
            byHash.emplace_back(hashOf(name), static_cast<uint32_t>(i));
    }
    std::sort(byHash.begin(), byHash.end());
    // The individuals whose name an earlier one has: (the later, the earlier).
    std::vector<std::pair<size_t, size_t>> repeats;
    for (size_t run = 0; run < byHash.size();) {
        size_t end = run + 1;
        while (end < byHash.size() && byHash[end].first == byHash[run].first)
            ++end;
        for (size_t j = run + 1; j < end; ++j) {
            const CString later = ToCString(nameAt(byHash[j].second));
            for (size_t k = run; k < j; ++k)
                if (same(ToCString(nameAt(byHash[k].second)), later)) {
                    repeats.emplace_back(byHash[j].second, byHash[k].second);
                    break;
                }
        }
        run = end;
    }
    if (repeats.empty())
        return;
    std::sort(repeats.begin(), repeats.end());
    std::vector<size_t> named;
    for (const auto& [later, earlier] : repeats)
        named.insert(named.end(), {later, earlier});
    const std::vector<int> namedLines = FindIndividualLines(text, named);
    std::unordered_multimap<uint64_t, CString> made;  // the names given here
    auto taken = [&](const CString& name) {
        const uint64_t h = hashOf(std::string_view(name.GetString(), static_cast<size_t>(name.GetLength())));
        for (auto it = std::lower_bound(byHash.begin(), byHash.end(), std::make_pair(h, uint32_t(0)));
             it != byHash.end() && it->first == h; ++it)
            if (same(ToCString(nameAt(it->second)), name))
                return TRUE;
        const auto range = made.equal_range(h);
        for (auto it = range.first; it != range.second; ++it)
            if (same(it->second, name))
                return TRUE;
        return FALSE;
    };
    // The next number to try for each name, by its first individual: a number tried before stays
    // taken, so that a name that many individuals share is made unique in time that grows with them.
    std::unordered_map<size_t, int> nextNumber;
    for (size_t r = 0; r < repeats.size(); ++r) {
        const auto [later, earlier] = repeats[r];
        const CString fileName = ToCString(families.FileName(later));
        CString suffix, unique;
        int& n = nextNumber.try_emplace(earlier, 2).first->second;
        for (;; ++n) {
            suffix.Format("(%d)", n);
            unique = nameOf ? nameOf(fileName + suffix) : fileName + suffix;
            if (!unique.IsEmpty() && !taken(unique))
                break;
        }
        families.individuals[later].nNumber = static_cast<uint32_t>(n);
        ++n;
        made.emplace(hashOf(std::string_view(unique.GetString(), static_cast<size_t>(unique.GetLength()))), unique);
        CString message;
        message.Format("%s: another individual of the file (line %d) has the same name; this one was imported as "
                       "\"%s\".",
                       ToCString(nameAt(later)).GetString(), namedLines[2 * r + 1], unique.GetString());
        // A warning, so that the report is shown: the animal's name is not the file's.
        report.Warn(context.GetPlace(namedLines[2 * r]), message);
    }
}

// A file that makes an individual its own ancestor would give a pedigree without end: the link
// that closes each cycle is left out, and the report names the two.
void BreakParentCycles(CGedcomFamilies& families, CImportReport& report, const CImportPlace& place)
{
    enum : char { white = 0, grey, black };
    std::vector<char> colour(families.byRef.size(), white);
    auto nameOf = [&](uint32_t nRef) {
        const uint32_t nIndividual = families.FirstOf(nRef);
        return nIndividual != kNone && families.HasName(nIndividual) ? families.Name(nIndividual)
                                                                     : ToCString(families.refs.Text(nRef));
    };
    struct CFrame {
        uint32_t nRef;
        int nNext;  // 0: sire next, 1: dam next, 2: done
    };
    std::vector<CFrame> stack;
    for (size_t i = 0; i < families.individuals.size(); ++i) {
        const uint32_t start = families.individuals[i].nRef;
        if (!families.IsFirstOfId(i) || colour[start] != white)
            continue;
        stack.assign(1, {start, 0});
        colour[start] = grey;
        while (!stack.empty()) {
            CFrame& frame = stack.back();
            if (frame.nNext == 2) {
                colour[frame.nRef] = black;
                stack.pop_back();
                continue;
            }
            CGedcomFamilies::CRefInfo& info = families.byRef[frame.nRef];
            uint32_t& link = frame.nNext == 0 ? info.nFather : info.nMother;
            ++frame.nNext;
            if (link == kNone)
                continue;
            const uint32_t parent = link;
            const char c = colour[parent];
            if (c == grey) {
                const CString child = nameOf(frame.nRef), parentName = nameOf(parent);
                CString message;
                message.Format("%s and %s are each other's ancestors; the link from %s to its parent %s was left out.",
                               child.GetString(), parentName.GetString(), child.GetString(), parentName.GetString());
                report.Warn(place, message);
                link = kNone;
            } else if (c == white) {
                colour[parent] = grey;
                stack.push_back({parent, 0});
            }
        }
    }
}

// Whether the animal is nFrom or one of its ancestors in the database as it stands: a link from
// the animal to nFrom as its parent would run in a loop.
class CPedigreeWalk {
public:
    explicit CPedigreeWalk(CReg& animals) : m_animals(animals), m_pState(GetAnimalState(animals)) {}

    BOOL IsAncestorOrSelf(int nAnimal, int nFrom)
    {
        if (nAnimal == nFrom)
            return TRUE;
        m_todo.assign(1, nFrom);
        m_seen.clear();
        m_seen.insert(nFrom);
        while (!m_todo.empty()) {
            const int n = m_todo.back();
            m_todo.pop_back();
            for (const int parent : {SireOf(n), DamOf(n)}) {
                if (parent == nAnimal)
                    return TRUE;
                if (parent != ENTRY_NONE && m_seen.insert(parent).second)
                    m_todo.push_back(parent);
            }
        }
        return FALSE;
    }

private:
    // From the register's linkage tables, which follow every record a change batch stores.
    int SireOf(int n) const { return m_pState ? m_pState->GetSire(n) : LinkOf(n, a_refanimal_father); }
    int DamOf(int n) const { return m_pState ? m_pState->GetDam(n) : LinkOf(n, a_refanimal_mother); }
    int LinkOf(int n, EField link) const
    {
        CEnt* pEnt = m_animals.IsEntAllocated(n) ? m_animals.GetEnt(n) : nullptr;
        return pEnt ? pEnt->GetRefOrDefault(link, ENTRY_NONE) : ENTRY_NONE;
    }

    CReg& m_animals;
    CAnimalRegTransientState* m_pState;
    std::vector<int> m_todo;
    std::unordered_set<int> m_seen;
};

// Which lines of an individual some field took, so that the report lists only what none took:
// a line is taken when a field took its value or a line under it was taken. Lines open and
// close in file order; a line that closes untaken is listed by its path once its parent is
// known to be taken (the individual itself always is).
class CTakenLines {
public:
    explicit CTakenLines(std::map<CString, int>& skipped) : m_skipped(skipped) {}

    void Open(int nLevel, const CString& path, BOOL bTaken)
    {
        CloseTo(nLevel);
        m_open.push_back({path, bTaken, {}});
    }
    // At the end of the individual.
    void CloseAll() { CloseTo(1); }

private:
    struct COpen {
        CString path;
        BOOL bTaken;
        std::vector<CString> untaken;  // the paths of its lines that closed untaken
    };
    // Closes the lines of the level and deeper (levels from 1: the level's line is m_open[level - 1]).
    void CloseTo(int nLevel)
    {
        while (static_cast<int>(m_open.size()) >= nLevel && !m_open.empty()) {
            COpen line = std::move(m_open.back());
            m_open.pop_back();
            COpen* pParent = m_open.empty() ? nullptr : &m_open.back();
            if (line.bTaken) {
                for (const CString& path : line.untaken)
                    ++m_skipped[path];
                if (pParent)
                    pParent->bTaken = TRUE;
            } else if (pParent)
                pParent->untaken.push_back(line.path);
            else
                ++m_skipped[line.path];
        }
    }

    std::map<CString, int>& m_skipped;
    std::vector<COpen> m_open;
};

// The parts of a NAME line's name, and the family links of an individual, which the families
// give: what they hold is taken with the name and the families.
BOOL IsTakenWithTheName(int nLevel, std::string_view token, const CString& parent)
{
    if (nLevel == 1)
        return token == "NAME" || token == "FAMC" || token == "FAMS";
    return nLevel == 2 && parent == "NAME" &&
           (token == "GIVN" || token == "SURN" || token == "NPFX" || token == "SPFX" || token == "NSFX");
}

CString ColumnText(EField field, EField sub)
{
    CString s;
    s.Format("+;%d;%d;1;1;", static_cast<int>(field), static_cast<int>(sub));
    return s;
}

// The label of a column's field as the record shows it ("Date of Birth", "Sire Name").
CString ColumnLabel(const CReg& reg, const CImportTextItem& column)
{
    CString label = reg.GetFieldLongLabel(column.m_field);
    if (const CReg* pTarget = IsLinkField(reg, column.m_field) ? GetLinkTarget(reg, column.m_field) : nullptr)
        label += " " + pTarget->GetFieldLongLabel(column.m_subField);
    return label;
}

// The columns of an import: those the user mapped to tag paths, and the built-in ones.
struct CGedcomColumns {
    CImportTextItems mapped;
    std::unique_ptr<CImportTextItem> name, sex, father, mother;

    // FALSE when a column does not convert (or a mapped one is a built-in field).
    BOOL Create(const CImportGedcomSettings& settings, const CReg& reg)
    {
        for (INT_PTR i = 0; i < settings.m_importFields.GetSize(); ++i) {
            std::unique_ptr<CImportTextItem> column = CImportTextItem::Create(settings.m_importFields[i], reg);
            const EField f = column ? column->m_field : FIELD_NONE;
            if (!column || column->m_strTag.IsEmpty() || f == a_str_name || f == x_titledanimal ||
                f == x_sexandstatus || f == a_refanimal_father || f == a_refanimal_mother)
                return FALSE;
            mapped.push_back(std::move(column));
        }
        const EField nameField = settings.m_bNamesIncludeTitles ? x_titledanimal : a_str_name;
        auto builtIn = [&](EField field, EField sub) { return CImportTextItem::Create(ColumnText(field, sub), reg); };
        name = builtIn(nameField, FIELD_NONE);
        sex = builtIn(x_sexandstatus, FIELD_NONE);
        father = builtIn(a_refanimal_father, nameField);
        mother = builtIn(a_refanimal_mother, nameField);
        return name && sex && father && mother;
    }
};

// The individuals of the file, one a call, as the import engine reads them (ImportRecordSource).
class CGedcomSource {
public:
    CGedcomSource(const CImportContext& context, const CReg& reg, const CGedcomColumns& columns,
                  const CGedcomText& text, CGedcomFamilies& families)
        : m_context(context), m_report(context.m_report), m_reg(reg), m_columns(columns),
          m_reader(text.text, text.name), m_families(families), m_taken(m_skippedTags), m_path(kMaxLevel + 1)
    {}

    // 1 when an individual was read, 0 at the end (or after a level error), -1 when the user
    // cancelled.
    int Next(CImportEngine& engine)
    {
        if (!m_bStarted) {
            m_bStarted = TRUE;
            m_bLine = m_reader.Next(m_line);
        }
        for (;;) {
            while (m_bLine && !IsRecordType(m_line, "INDI"))
                m_bLine = m_reader.Next(m_line);
            if (!m_bLine) {
                m_families.KeepOnlyChildLines();
                return 0;
            }
            const size_t nIndex = m_nIndividual++;
            m_bLine = m_reader.Next(m_line);
            m_report.CountRead();
            engine.ResetRecord();
            // The record number says which individual a link came from.
            engine.m_nRecordNumber = static_cast<int>(m_nIndividual);
            CString sex;
            int previous = 0;
            for (; m_bLine && m_line.m_nLevel != 0; m_bLine = m_reader.Next(m_line)) {
                const int n = ReadLine(engine, m_line, previous, sex);
                if (n <= 0)
                    return n;
            }
            m_taken.CloseAll();
            if (!m_families.HasName(nIndex)) {
                // An individual without a name cannot be matched or linked: it is left out.
                ++m_nWithoutName;
                m_report.CountSkipped();
                continue;
            }
            return GiveNameSexAndParents(engine, nIndex, sex) ? 1 : -1;
        }
    }

    // The notes of what was left out: the individuals without a name, the lines no field took.
    void ReportSkipped() const
    {
        const CImportPlace place = m_context.GetPlace();
        if (m_nWithoutName > 0) {
            CString message;
            message.Format("%d individuals without a NAME line were skipped.", m_nWithoutName);
            m_report.Note(place, message);
        }
        if (!m_skippedTags.empty()) {
            CString message = "Tags that no import field takes were skipped:";
            for (const auto& [tag, count] : m_skippedTags) {
                CString item;
                item.Format(" %s (%d)", tag.GetString(), count);
                message += item;
            }
            m_report.Note(place, message);
        }
    }

private:
    // One line of the individual: 1 to go on, 0 after a level error (the data ends there), -1
    // when the user cancelled.
    int ReadLine(CImportEngine& engine, const CGedcomLine& line, int& previous, CString& sex)
    {
        if (line.m_nLevel > previous + 1 || line.m_nLevel > kMaxLevel) {
            CString message;
            if (line.m_nLevel > previous + 1)
                message.Format("Error in GEDCOM input: a level %d line followed a level %d line", line.m_nLevel,
                               previous);
            else
                message.Format("Error in GEDCOM input: a level %d line is deeper than the levels go (%d)",
                               line.m_nLevel, kMaxLevel);
            m_report.Error(m_context.GetPlace(line.m_nLine), message);
            m_bLine = FALSE;  // the data ends here
            return 0;
        }
        previous = line.m_nLevel;
        m_path[static_cast<size_t>(line.m_nLevel)] = ToCString(line.m_token);
        CString linePath;
        for (int l = 1; l <= line.m_nLevel; ++l) {
            if (l > 1)
                linePath += '|';
            linePath += m_path[static_cast<size_t>(l)];
        }
        BOOL bTaken =
            IsTakenWithTheName(line.m_nLevel, line.m_token,
                               line.m_nLevel > 1 ? m_path[static_cast<size_t>(line.m_nLevel - 1)] : CString());
        for (const auto& column : m_columns.mapped) {
            if (column->m_strTag.CompareNoCase(linePath) != 0)
                continue;
            bTaken = TRUE;
            BOOL bCancel = FALSE;
            if (!TakeMappedValue(engine, *column, line, linePath, bCancel))
                return -1;
            break;
        }
        if (!bTaken && line.m_nLevel == 1 && line.m_token == "SEX") {
            // GEDCOM's M and F are given to the sex field as the species' letters for the sexes,
            // which it reads before any other (a mare's "M" is no male).
            CString value = ToCString(line.m_value);
            value.Trim();
            value.MakeUpper();
            if (value == "M" || value == "F" || value == "U") {
                sex = value == "M"   ? ExpandTerms("~MaleAnimalLetter~")
                      : value == "F" ? ExpandTerms("~FemaleAnimalLetter~")
                                     : value;
                bTaken = TRUE;
            }
        }
        m_taken.Open(line.m_nLevel, linePath, bTaken);
        return 1;
    }

    // A mapped column's value: a date as GEDCOM writes dates, else decoded by the column. A value
    // the field cannot hold is named with its line and field. FALSE when the user cancelled.
    BOOL TakeMappedValue(CImportEngine& engine, const CImportTextItem& column, const CGedcomLine& line,
                         const CString& linePath, BOOL& bCancel)
    {
        BOOL bHeld = TRUE;
        const CString value = ToCString(line.m_value);
        CDateYMD date;
        const auto* pDate = dynamic_cast<const CDateFieldVal*>(column.m_pPrototype.get());
        const EGedcomDate kind = pDate ? ReadGedcomDate(value, date) : EGedcomDate::notGedcom;
        if (kind == EGedcomDate::held) {
            std::unique_ptr<CDateFieldVal> pValue(static_cast<CDateFieldVal*>(pDate->Clone()));
            pValue->SetValue(date);
            engine.AddImportValue(std::move(pValue), IsLinkField(m_reg, column.m_field) ? column.m_field : FIELD_NONE);
        } else if (kind == EGedcomDate::notHeld) {
            bHeld = FALSE;
        } else {
            BOOL bUndecodable = FALSE;
            if (!engine.DecodeColumnValue(column, value, bCancel, &bUndecodable))
                return FALSE;
            bHeld = !bUndecodable;
        }
        if (!bHeld) {
            CString message;
            message.Format("The %s field cannot hold \"%s\" (%s); it was left out.",
                           ColumnLabel(m_reg, column).GetString(), value.GetString(), linePath.GetString());
            m_report.Warn(m_context.GetPlace(line.m_nLine), message);
        }
        return TRUE;
    }

    // The built-in columns: the name, the sex, and the parents' names from the families. FALSE
    // when the user cancelled.
    BOOL GiveNameSexAndParents(CImportEngine& engine, size_t nIndex, const CString& sex)
    {
        BOOL bCancel = FALSE;
        if (!engine.DecodeColumnValue(*m_columns.name, m_families.Name(nIndex), bCancel))
            return FALSE;
        if (!sex.IsEmpty() && !engine.DecodeColumnValue(*m_columns.sex, sex, bCancel))
            return FALSE;
        if (!m_families.IsFirstOfId(nIndex))
            return TRUE;
        const CGedcomFamilies::CRefInfo& info = m_families.byRef[m_families.individuals[nIndex].nRef];
        const std::pair<uint32_t, const CImportTextItem*> parents[] = {{info.nFather, m_columns.father.get()},
                                                                       {info.nMother, m_columns.mother.get()}};
        for (const auto& [nParentRef, column] : parents) {
            const uint32_t nParent = m_families.FirstOf(nParentRef);
            if (nParent != kNone && m_families.HasName(nParent) &&
                !engine.DecodeColumnValue(*column, m_families.Name(nParent), bCancel))
                return FALSE;
        }
        return TRUE;
    }

    const CImportContext& m_context;
    CImportReport& m_report;
    const CReg& m_reg;
    const CGedcomColumns& m_columns;
    CGedcomLineReader m_reader;
    CGedcomLine m_line;  // the line read last
    BOOL m_bLine = FALSE;
    BOOL m_bStarted = FALSE;
    CGedcomFamilies& m_families;
    size_t m_nIndividual = 0;
    int m_nWithoutName = 0;
    std::map<CString, int> m_skippedTags;  // the paths of the lines that no field took
    CTakenLines m_taken;
    std::vector<CString> m_path;  // the tokens of the open lines by level
};

// The name an animal will have: the name itself, or what is left when the titles are split off
// it (by the title database, as the name column does).
class CGedcomNamer {
public:
    CGedcomNamer(const CImportContext& context, const CImportGedcomSettings& settings, const CGedcomColumns& columns)
        : m_column(*columns.name)
    {
        if (settings.m_bNamesIncludeTitles)
            m_pEngine = std::make_unique<CImportEngine>(context.m_doc, breg_animals, settings, context.m_questions,
                                                        context.m_pLookups);
    }
    // Whether every name is its own.
    BOOL IsIdentity() const { return !m_pEngine; }
    CString operator()(const CString& name) const
    {
        if (!m_pEngine)
            return name;
        m_pEngine->ResetRecord();
        BOOL bCancel = FALSE;
        m_pEngine->DecodeColumnValue(m_column, name, bCancel);
        for (int i = 0; i < m_pEngine->GetValueCount(); ++i)
            if (m_pEngine->GetValue(i).GetField() == a_str_name && !m_pEngine->GetValue(i).IsNull())
                return static_cast<const CTextFieldVal&>(m_pEngine->GetValue(i)).m_strText;
        return CString();
    }

private:
    const CImportTextItem& m_column;
    std::unique_ptr<CImportEngine> m_pEngine;
};

}  // namespace

BOOL RunGedcomImport(const CImportContext& context, const CImportGedcomSettings& settings, const BYTE* pData,
                     size_t nSize)
{
    CImportReport& report = context.m_report;
    const CImportPlace place = context.GetPlace();
    CReg* pReg = context.m_doc.GetReg(breg_animals);
    if (!pReg) {
        report.Error(place, "There is no such register.");
        return FALSE;
    }
    CReg& reg = *pReg;
    CGedcomColumns columns;
    if (!columns.Create(settings, reg)) {
        report.Error(place, "Invalid import field");
        return FALSE;
    }

    // The text in UTF-8 (the file's own bytes where they are UTF-8 already) and the families. The
    // lines are read from the text again for each pass, not kept; the first pass reads them all,
    // so that damage is found before anything changes.
    std::string converted;
    const CGedcomText text{GedcomTextAsUtf8(pData, nSize, DetectGedcomCharset(pData, nSize), converted),
                           place.m_strSource};
    CGedcomFamilies families(text.text);
    try {
        ReadFamilies(text, families, report, context);
    } catch (CImportException& e) {
        report.AddException(e);
        return FALSE;
    }
    {
        const CGedcomNamer namer(context, settings, columns);
        std::function<CString(const CString&)> nameOf;
        if (!namer.IsIdentity())
            nameOf = [&namer](const CString& name) { return namer(name); };
        MakeNamesDistinct(families, text, nameOf, report, context);
    }
    BreakParentCycles(families, report, place);

    CGedcomSource source(context, reg, columns, text, families);
    CImportSourcePass pass;
    pass.nReg = breg_animals;
    pass.source = [&source](CImportEngine& engine) { return source.Next(engine); };
    // As the Ancestors page, no sire or dam may make an animal its own ancestor in the database.
    CPedigreeWalk walk(reg);
    pass.acceptLink = [&](int nChild, EField linkField, int nParent, int nRecordNumber) -> BOOL {
        if (!walk.IsAncestorOrSelf(nChild, nParent))
            return TRUE;
        const int nChildLine =
            families.ChildLine(static_cast<size_t>(nRecordNumber - 1), linkField != a_refanimal_mother);
        CString message;
        message.Format("%s would become its own ancestor through the %s link to %s; that link was left out.",
                       reg.GetEnt(nChild)->GetTextFieldVal(a_str_name).GetString(),
                       reg.GetFieldLongLabel(linkField).GetString(),
                       reg.GetEnt(nParent)->GetTextFieldVal(a_str_name).GetString());
        report.Warn(
            context.GetPlace(nChildLine ? nChildLine : FindIndividualLines(text, {size_t(nRecordNumber - 1)})[0]),
            message);
        return FALSE;
    };
    // The individuals written into animals that were in the database: record, individual.
    std::vector<std::pair<int, int>> matched;
    pass.onMatchWritten = [&](int nEntry, int nRecordNumber) { matched.emplace_back(nEntry, nRecordNumber); };
    CImportOutcome outcome;
    CImportContext inner = context;
    inner.m_pOutcome = &outcome;
    const BOOL bKept = RunImportSources(inner, {pass}, settings);
    if (context.m_pOutcome)
        *context.m_pOutcome = outcome;

    if (bKept) {
        // The animals that were there and took something from the file, each with its individual.
        std::vector<std::pair<int, size_t>> updated;
        for (const auto& [nEntry, nRecordNumber] : matched)
            if (outcome.updatedEnts[breg_animals].IsSet(nEntry) && reg.IsEntAllocated(nEntry))
                updated.emplace_back(nEntry, static_cast<size_t>(nRecordNumber - 1));
        std::vector<size_t> indexes;
        for (const auto& u : updated)
            indexes.push_back(u.second);
        const std::vector<int> updatedLines = FindIndividualLines(text, indexes);
        for (size_t i = 0; i < updated.size(); ++i) {
            CString message;
            message.Format(ExpandTermsInFormat("The ~animal~ \"%s\" already in the database was updated from this "
                                               "individual."),
                           reg.GetEnt(updated[i].first)->GetTextFieldVal(a_str_name).GetString());
            report.Note(context.GetPlace(updatedLines[i]), message);
        }
    }
    source.ReportSkipped();
    return bKept;
}
