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
#include <set>
#include <string>
#include <string_view>
#include <tuple>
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
        // A CONT or CONC line continues the line one level above it; at any other level it is a
        // line of its own, and one deeper is the level jump it is.
        const BOOL bCont = m_ahead.m_token == "CONT";
        if ((!bCont && m_ahead.m_token != "CONC") || m_ahead.m_nLevel != current.m_nLevel + 1)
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
    uint32_t nNumber = 0;   // 0: the name as the file has it
    uint8_t bNameLine = 0;  // it has a NAME line (which may still give no name)
};

// What tells an individual from another of its name, read only where the database holds animals
// it may be: the first BIRT line's DATE as yyyymmdd (month and day 0 where the date gives none; 0:
// no date), and its SEX line.
struct CGedcomBirth {
    uint32_t nBorn = 0;
    uint8_t nSex = 0;  // 0 not given, 1 M, 2 F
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
    std::vector<CGedcomBirth> births;  // by individual, where ReadFamilies is asked for them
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
        std::vector<CGedcomBirth>().swap(births);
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

// bBirths: each individual's sex and birth date are read too (CGedcomFamilies::births).
void ReadFamilies(const CGedcomText& text, CGedcomFamilies& families, CImportReport& report,
                  const CImportContext& context, BOOL bBirths)
{
    CGedcomLineReader reader(text.text, text.name);
    // The warnings go to the report once every line was read: damaged text is refused alone.
    std::vector<std::pair<int, CString>> warnings;
    enum { none, indi, fam } state = none;
    BOOL bInBirth = FALSE;  // the individual's level-1 line is a BIRT line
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
            bInBirth = FALSE;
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
                if (bBirths)
                    families.births.emplace_back();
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
        if (bInBirth && line.m_nLevel == 2 && line.m_token == "DATE") {
            CGedcomBirth& birth = families.births.back();
            CDateYMD born;
            if (birth.nBorn == 0 && ReadGedcomDate(ToCString(line.m_value), born) == EGedcomDate::held &&
                born.m_year > 0)
                birth.nBorn = static_cast<uint32_t>(born.m_year * 10000 + born.m_month * 100 + born.m_day);
        }
        if (line.m_nLevel != 1)
            continue;
        bInBirth = bBirths && state == indi && line.m_token == "BIRT";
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
            individual.bNameLine = 1;
        } else if (bBirths && state == indi && line.m_token == "SEX") {
            const std::string_view sex = Trimmed(line.m_value);
            CGedcomBirth& birth = families.births.back();
            if (EqualsNoCase(sex, "M"))
                birth.nSex = 1;
            else if (EqualsNoCase(sex, "F"))
                birth.nSex = 2;
        }
    }
    if (state == fam)
        closeFamily();
    for (const auto& [nLine, message] : warnings)
        report.Warn(context.GetPlace(nLine), message);
}

// What tells an individual of the file from another of its name, and an animal of the database
// from another: the sex, the birth date and the parents' names. Each is unknown (0, or empty) or
// known; two known ones agree or differ.
struct CIdentity {
    int nSex = 0;               // 0 unknown, 1 male, 2 female
    CDateYMD born;              // year 0: unknown; month or day 0: not given
    CString sireName, damName;  // empty: unknown

    // -1 when a known part differs (another individual), else the number of known parts alike.
    int Agreement(const CIdentity& other) const
    {
        int n = 0;
        if (nSex && other.nSex) {
            if (nSex != other.nSex)
                return -1;
            ++n;
        }
        if (born.m_year && other.born.m_year) {
            // A date given more closely on one side agrees with the part the other gives.
            const BOOL bDiffer = born.m_year != other.born.m_year ||
                                 (born.m_month && other.born.m_month && born.m_month != other.born.m_month) ||
                                 (born.m_day && other.born.m_day && born.m_day != other.born.m_day);
            if (bDiffer)
                return -1;
            ++n;
        }
        for (const auto& [mine, theirs] : {std::pair{&sireName, &other.sireName}, std::pair{&damName, &other.damName}})
            if (!mine->IsEmpty() && !theirs->IsEmpty()) {
                if (!MatchText(*mine, *theirs, MT_EXACT | MT_NOCASE))
                    return -1;
                ++n;
            }
        return n;
    }
};

// A name the import gives an individual beyond the first of its name: the name followed by
// "(n)", n from 2. nNumber is n, 0 for a name without one.
CString StripNameNumber(const CString& name, int& nNumber)
{
    nNumber = 0;
    const int n = name.GetLength();
    if (n < 4 || name[n - 1] != ')')
        return name;
    int open = n - 2;
    while (open > 0 && name[open] >= '0' && name[open] <= '9')
        --open;
    if (name[open] != '(' || open == n - 2 || open == 0 || name[open + 1] == '0' || n - 2 - open > 9)
        return name;
    int number = 0;
    if (!StrToInt(name.Mid(open + 1, n - 2 - open), number) || number < 2)
        return name;
    nNumber = number;
    return name.Left(open);
}

// Gives each individual of the file the name its animal will have. An individual is found again
// in the database by what identifies it: among the animals of its name (and of its name with a
// number, as an earlier import made them), the one whose sex, birth date and parents agree with
// it, the most of them known; never by its place in the file. Individuals no animal is are new
// animals: the first of its name keeps the name where no animal has it, the others get "(2)",
// "(3)" ..., the first that no individual and no animal has, and are named in the report. Where
// animals agree alike, the user chooses in manual mode ("Resolve Ambiguity"), and in automatic
// mode the first is taken and the report says so. nameOf gives the name the animal will have (the
// name column's reading of the individual's name; null: the name itself).
class CGedcomNaming {
public:
    CGedcomNaming(CGedcomFamilies& families, const CGedcomText& text,
                  const std::function<CString(const CString&)>& nameOf, CReg& animals, const CImportContext& context)
        : m_families(families), m_text(text), m_nameOf(nameOf), m_animals(animals), m_context(context),
          m_report(context.m_report)
    {}

    void Run()
    {
        ReadAnimalNames();
        IndexNames();
        if (m_byHash.empty())
            return;
        ReadCandidates();
        // The runs of one hash, and in each the groups of one name, in file order.
        for (size_t run = 0; run < m_byHash.size();) {
            size_t end = run + 1;
            while (end < m_byHash.size() && m_byHash[end].first == m_byHash[run].first)
                ++end;
            // Most names are an individual's own: nothing to decide.
            if (end == run + 1 && !m_candidates.count(m_byHash[run].first)) {
                run = end;
                continue;
            }
            std::vector<BOOL> grouped(end - run, FALSE);
            for (size_t j = run; j < end; ++j) {
                if (grouped[j - run])
                    continue;
                std::vector<size_t> group;
                const CString name = AnimalName(m_byHash[j].second);
                for (size_t k = j; k < end; ++k)
                    if (!grouped[k - run] && Same(AnimalName(m_byHash[k].second), name)) {
                        grouped[k - run] = TRUE;
                        group.push_back(m_byHash[k].second);
                    }
                if (group.size() > 1 || m_candidates.count(m_byHash[j].first))
                    NameGroup(m_byHash[j].first, name, group);
            }
            run = end;
        }
        EmitMessages();
    }

private:
    struct CCandidate {
        int nEntry = ENTRY_NONE;
        int nNumber = 0;  // the "(n)" of its name, 0 for none
        CString base;     // its name without that
    };
    struct CMessage {
        size_t nIndividual;
        EImportSeverity severity;
        CString text;  // with nOther: the text before that individual's line, and tail after it
        size_t nOther = SIZE_MAX;
        CString tail;
    };

    static BOOL Same(const CString& a, const CString& b) { return MatchText(a, b, MT_EXACT | MT_NOCASE); }
    void Say(size_t i, EImportSeverity severity, const CString& text)
    {
        m_messages.push_back({i, severity, text, SIZE_MAX, CString()});
    }
    static uint64_t HashOf(const CString& s) { return CImportKeyIndex::FoldedHash(s.GetString(), s.GetLength()); }

    CString AnimalName(size_t i) const { return m_nameOf ? m_read[i] : ToCString(m_families.FileName(i)); }
    // The name the animal of an individual will have with the number (0: none).
    CString NumberedName(size_t i, int nNumber) const
    {
        if (nNumber == 0)
            return AnimalName(i);
        CString suffix;
        suffix.Format("(%d)", nNumber);
        const CString fileName = ToCString(m_families.FileName(i)) + suffix;
        return m_nameOf ? m_nameOf(fileName) : fileName;
    }

    // The name column's reading of every individual's name, once each.
    void ReadAnimalNames()
    {
        if (!m_nameOf)
            return;
        m_read.resize(m_families.individuals.size());
        for (size_t i = 0; i < m_families.individuals.size(); ++i)
            if (m_families.HasName(i))
                m_read[i] = m_nameOf(ToCString(m_families.FileName(i)));
    }
    void IndexNames()
    {
        for (size_t i = 0; i < m_families.individuals.size(); ++i)
            if (m_families.HasName(i)) {
                const CString name = AnimalName(i);
                if (!name.IsEmpty())
                    m_byHash.emplace_back(HashOf(name), i);
            }
        std::sort(m_byHash.begin(), m_byHash.end());
    }
    BOOL IsFileHash(uint64_t h) const
    {
        const auto it = std::lower_bound(m_byHash.begin(), m_byHash.end(), std::make_pair(h, size_t(0)));
        return it != m_byHash.end() && it->first == h;
    }
    // The animals of the database whose name, or whose name without its number, an individual's
    // name may be: one read of every animal's name, keeping only those.
    void ReadCandidates()
    {
        if (m_animals.GetEntCount() == 0)
            return;
        CEntFieldValPtr holder;
        for (int e = m_animals.m_allocMap.FindNextEnt(0); e != ENTRY_NONE;
             e = m_animals.m_allocMap.FindNextEnt(e + 1)) {
            m_animals.GetEntFieldVal(holder, e, a_str_name);
            const auto* pName = dynamic_cast<const CTextFieldVal*>(holder.Get());
            if (!pName || pName->IsNull() || pName->m_strText.IsEmpty())
                continue;
            // An animal is of its whole name, and of its name without a number.
            const CString& name = pName->m_strText;
            int nNumber = 0;
            const CString base = StripNameNumber(name, nNumber);
            AddCandidate(e, 0, name);
            if (nNumber > 0)
                AddCandidate(e, nNumber, base);
        }
    }

    void AddCandidate(int nEntry, int nNumber, const CString& base)
    {
        const uint64_t h = HashOf(base);
        if (IsFileHash(h))
            m_candidates[h].push_back({nEntry, nNumber, base});
    }

    CIdentity IdentityOfIndividual(size_t i) const
    {
        CIdentity id;
        const CGedcomIndividual& individual = m_families.individuals[i];
        if (i < m_families.births.size()) {
            const CGedcomBirth& birth = m_families.births[i];
            id.nSex = birth.nSex;
            if (birth.nBorn)
                id.born = CDateYMD(static_cast<int>(birth.nBorn / 10000), static_cast<int>(birth.nBorn / 100 % 100),
                                   static_cast<int>(birth.nBorn % 100));
        }
        // The families name the first individual of a reference only.
        if (m_families.IsFirstOfId(i)) {
            const CGedcomFamilies::CRefInfo& info = m_families.byRef[individual.nRef];
            for (const auto& [nRef, pName] :
                 {std::pair{info.nFather, &id.sireName}, std::pair{info.nMother, &id.damName}}) {
                const uint32_t nParent = m_families.FirstOf(nRef);
                if (nParent != kNone && m_families.HasName(nParent))
                    *pName = AnimalName(nParent);
            }
        }
        return id;
    }
    CIdentity IdentityOfAnimal(int nEntry)
    {
        CIdentity id;
        CEnt* pEnt = m_animals.GetEnt(nEntry);
        if (!pEnt)
            return id;
        if (!pEnt->IsFieldEmpty(a_flag_male))
            id.nSex = pEnt->GetBOOLFieldVal(a_flag_male) ? 1 : 2;
        if (!pEnt->IsFieldEmpty(a_date_birth)) {
            int y = 0, m = 0, d = 0;
            pEnt->GetDateFieldVal(a_date_birth, y, m, d);
            id.born = CDateYMD(y, m, d);
        }
        for (const auto& [link, pName] :
             {std::pair{a_refanimal_father, &id.sireName}, std::pair{a_refanimal_mother, &id.damName}}) {
            const int nParent = pEnt->GetRefOrDefault(link, ENTRY_NONE);
            if (nParent != ENTRY_NONE && m_animals.IsEntAllocated(nParent)) {
                int nNumber = 0;
                *pName = StripNameNumber(m_animals.GetEnt(nParent)->GetTextFieldVal(a_str_name), nNumber);
            }
        }
        return id;
    }

    // The individuals of one name (in file order) and the animals they may be.
    void NameGroup(uint64_t hash, const CString& name, const std::vector<size_t>& group)
    {
        std::vector<CCandidate> candidates;
        std::set<int> numbersTaken;  // by animals of the database
        for (const CCandidate& c : m_candidates[hash])
            if (Same(c.base, name)) {
                numbersTaken.insert(c.nNumber);
                // Of animals of one name, the index finds the first.
                if (std::none_of(candidates.begin(), candidates.end(),
                                 [&](const CCandidate& o) { return o.nNumber == c.nNumber; }))
                    candidates.push_back(c);
            }
        // Of animals alike, the one of the lowest number is the first.
        std::sort(candidates.begin(), candidates.end(),
                  [](const CCandidate& a, const CCandidate& b) { return a.nNumber < b.nNumber; });
        std::vector<int> chosen(group.size(), -1);  // the candidate each individual is, -1 none
        if (!candidates.empty())
            Match(group, candidates, chosen);

        // The new animals: the first keeps the name where no animal has it.
        BOOL bNameFree = !numbersTaken.count(0);
        size_t nFirstNew = SIZE_MAX;
        for (size_t g = 0; g < group.size(); ++g) {
            const size_t i = group[g];
            if (chosen[g] >= 0) {
                const CCandidate& c = candidates[static_cast<size_t>(chosen[g])];
                m_families.individuals[i].nNumber = static_cast<uint32_t>(c.nNumber);
                if ((group.size() > 1 || candidates.size() > 1) && group.size() * candidates.size() <= kMaxPairs) {
                    CString message;
                    message.Format(ExpandTermsInFormat("%s: found in the database as the ~animal~ \"%s\", whose sex, "
                                                       "birth date and parents agree with this individual."),
                                   AnimalName(i).GetString(), NumberedName(i, c.nNumber).GetString());
                    Say(i, importNote, message);
                }
                continue;
            }
            if (bNameFree) {
                bNameFree = FALSE;
                nFirstNew = i;
                continue;
            }
            int& n = m_nextNumber.try_emplace(group[0], 2).first->second;
            CString unique;
            for (;; ++n) {
                unique = NumberedName(i, n);
                if (!numbersTaken.count(n) && !unique.IsEmpty() && !Taken(unique))
                    break;
            }
            m_families.individuals[i].nNumber = static_cast<uint32_t>(n);
            ++n;
            m_made.emplace(HashOf(unique), unique);
            CString message;
            if (nFirstNew != SIZE_MAX) {
                // A warning, so that the report is shown: the animal's name is not the file's.
                m_messages.push_back({i, importWarning, AnimalName(i) + ": another individual of the file (line ",
                                      nFirstNew, ") has the same name; this one was imported as \"" + unique + "\"."});
            } else {
                message.Format(ExpandTermsInFormat("%s: no ~animal~ of this name in the database has the sex, birth "
                                                   "date and parents of this individual; it was imported as "
                                                   "\"%s\"."),
                               AnimalName(i).GetString(), unique.GetString());
                Say(i, importWarning, message);
            }
        }
    }

    // Groups of more pairs than this are matched by whole agreement alone, without questions (a
    // file of thousands of "Unknown" individuals found again among as many animals), so that the
    // time grows with the group, not with its square.
    static constexpr size_t kMaxPairs = 4096;

    // Which individual is which animal: the pairs that agree, the most known parts first; an
    // individual that two free animals fit alike is a tie.
    void Match(const std::vector<size_t>& group, std::vector<CCandidate>& candidates, std::vector<int>& chosen)
    {
        std::vector<CIdentity> animalIds;
        for (const CCandidate& c : candidates)
            animalIds.push_back(IdentityOfAnimal(c.nEntry));
        auto isFree = [&](const std::vector<BOOL>& taken, size_t c) {
            return !taken[c] && !m_claimed.count(candidates[c].nEntry);
        };
        std::vector<BOOL> taken(candidates.size(), FALSE);
        auto take = [&](size_t g, size_t c) {
            chosen[g] = static_cast<int>(c);
            taken[c] = TRUE;
            m_claimed.insert(candidates[c].nEntry);
        };
        if (group.size() * candidates.size() > kMaxPairs) {
            // The animals by all that identifies them, each taken by the first individual alike.
            using CKey = std::tuple<int, int, int, int, uint64_t, uint64_t>;
            auto keyOf = [](const CIdentity& id) {
                return CKey(id.nSex, id.born.m_year, id.born.m_month, id.born.m_day, HashOf(id.sireName),
                            HashOf(id.damName));
            };
            std::map<CKey, std::deque<size_t>> byKey;
            for (size_t c = 0; c < candidates.size(); ++c)
                byKey[keyOf(animalIds[c])].push_back(c);
            int nFound = 0;
            for (size_t g = 0; g < group.size(); ++g) {
                auto it = byKey.find(keyOf(IdentityOfIndividual(group[g])));
                while (it != byKey.end() && !it->second.empty() && !isFree(taken, it->second.front()))
                    it->second.pop_front();
                if (it != byKey.end() && !it->second.empty()) {
                    take(g, it->second.front());
                    ++nFound;
                }
            }
            if (nFound > 0) {
                CString message;
                message.Format(ExpandTermsInFormat("%s: %d individuals of this name were found again among the %d "
                                                   "~animals~ of this name in the database, each as one whose sex, "
                                                   "birth date and parents are all as the individual's."),
                               AnimalName(group[0]).GetString(), nFound, static_cast<int>(candidates.size()));
                Say(group[0], importWarning, message);
            }
            return;
        }
        struct CPair {
            int nAgree;
            size_t g, c;
        };
        std::vector<CPair> pairs;
        std::vector<std::vector<CPair>> fits(group.size());  // each individual's pairs
        for (size_t g = 0; g < group.size(); ++g) {
            const CIdentity id = IdentityOfIndividual(group[g]);
            for (size_t c = 0; c < candidates.size(); ++c) {
                const int n = id.Agreement(animalIds[c]);
                if (n >= 0) {
                    pairs.push_back({n, g, c});
                    fits[g].push_back(pairs.back());
                }
            }
        }
        std::stable_sort(pairs.begin(), pairs.end(),
                         [](const CPair& a, const CPair& b) { return a.nAgree > b.nAgree; });
        std::vector<BOOL> decided(group.size(), FALSE);
        for (const CPair& p : pairs) {
            if (decided[p.g] || !isFree(taken, p.c))
                continue;
            std::vector<size_t> alike;
            for (const CPair& q : fits[p.g])
                if (q.nAgree == p.nAgree && isFree(taken, q.c))
                    alike.push_back(q.c);
            const int c = alike.size() > 1 ? ResolveTie(group[p.g], candidates, alike) : static_cast<int>(p.c);
            decided[p.g] = TRUE;
            if (c >= 0)
                take(p.g, static_cast<size_t>(c));  // else the user chose a new animal
        }
    }

    // The animal of those alike that the individual is: asked in manual mode, the first in
    // automatic mode; -1 for a new animal.
    int ResolveTie(size_t i, const std::vector<CCandidate>& candidates, const std::vector<size_t>& alike)
    {
        CString names;
        for (size_t k = 0; k < alike.size(); ++k) {
            if (k > 0)
                names += k + 1 == alike.size() ? " and " : ", ";
            names += "\"" + NumberedName(i, candidates[alike[k]].nNumber) + "\"";
        }
        const int nFirst = static_cast<int>(alike[0]);
        CRegIndex* pIndex = m_animals.FindIndex("d-uniq");
        if (m_context.m_options.bAutomaticMode || !pIndex) {
            CString message;
            message.Format(ExpandTermsInFormat("%s: the ~animals~ %s of the database agree with this individual "
                                               "alike; it was taken for \"%s\"."),
                           AnimalName(i).GetString(), names.GetString(),
                           NumberedName(i, candidates[alike[0]].nNumber).GetString());
            Say(i, importWarning, message);
            return nFirst;
        }
        CString message;
        message.Format(ExpandTermsInFormat("The individual \"%s\" of line %d agrees alike with the ~animals~ %s of "
                                           "the database. Please select the ~animal~ that it is.\n\nNOTE: If it is "
                                           "none of them, click Cancel and it is imported as a new ~animal~."),
                       AnimalName(i).GetString(), FindIndividualLines(m_text, {i})[0], names.GetString());
        const int nChosen = m_context.m_questions.SelectRecord(m_animals, *pIndex, candidates[alike[0]].nEntry,
                                                               ENTRY_NONE, "Resolve Ambiguity", message);
        for (size_t c : alike)
            if (candidates[c].nEntry == nChosen)
                return static_cast<int>(c);
        return -1;
    }

    // Whether an individual of the file has the name, or this import gave it already.
    BOOL Taken(const CString& name) const
    {
        const uint64_t h = HashOf(name);
        for (auto it = std::lower_bound(m_byHash.begin(), m_byHash.end(), std::make_pair(h, size_t(0)));
             it != m_byHash.end() && it->first == h; ++it)
            if (Same(AnimalName(it->second), name))
                return TRUE;
        const auto range = m_made.equal_range(h);
        for (auto it = range.first; it != range.second; ++it)
            if (Same(it->second, name))
                return TRUE;
        return FALSE;
    }

    // The messages in file order, each with the lines it names, found in one pass.
    void EmitMessages()
    {
        if (m_messages.empty())
            return;
        std::stable_sort(m_messages.begin(), m_messages.end(),
                         [](const CMessage& a, const CMessage& b) { return a.nIndividual < b.nIndividual; });
        std::vector<size_t> named;
        for (const CMessage& m : m_messages)
            named.insert(named.end(), {m.nIndividual, m.nOther == SIZE_MAX ? m.nIndividual : m.nOther});
        const std::vector<int> lines = FindIndividualLines(m_text, named);
        for (size_t k = 0; k < m_messages.size(); ++k) {
            const CMessage& m = m_messages[k];
            const CString text = m.nOther == SIZE_MAX ? m.text : m.text + IntToStr(lines[2 * k + 1]) + m.tail;
            m_report.Add(m.severity, m_context.GetPlace(lines[2 * k]), text);
        }
    }

    CGedcomFamilies& m_families;
    const CGedcomText& m_text;
    const std::function<CString(const CString&)>& m_nameOf;
    CReg& m_animals;
    const CImportContext& m_context;
    CImportReport& m_report;
    std::vector<CString> m_read;                        // the animals' names, where they are not the file's
    std::vector<std::pair<uint64_t, size_t>> m_byHash;  // the names by their folded hash, then file order
    std::unordered_map<uint64_t, std::vector<CCandidate>> m_candidates;  // by the hash of their name
    std::set<int> m_claimed;                                             // animals found as an individual
    std::unordered_multimap<uint64_t, CString> m_made;                   // the names given here
    // The next number to try for each name, by its first individual: a number tried before stays
    // taken, so that a name that many individuals share is made unique in time that grows with them.
    std::unordered_map<size_t, int> m_nextNumber;
    std::vector<CMessage> m_messages;
};

// A file that makes an individual its own ancestor would give a pedigree without end: the link
// that closes each cycle is left out, and the report names the two.
void BreakParentCycles(CGedcomFamilies& families, CImportReport& report, const CImportContext& context)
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
                // Named with the CHIL line of the family that gave the link, as a loop through
                // the database is.
                const uint32_t nLine = frame.nNext == 1 ? info.nSireLine : info.nDamLine;
                report.Warn(context.GetPlace(static_cast<int>(nLine)), message);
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
                ++(m_families.individuals[nIndex].bNameLine ? m_nEmptyName : m_nWithoutName);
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
        if (m_nWithoutName > 0)
            m_report.Note(place, FormatQuantity(m_nWithoutName, "individual", "individuals") + " without a NAME line " +
                                     (m_nWithoutName == 1 ? "was" : "were") + " skipped.");
        if (m_nEmptyName > 0)
            m_report.Note(place, FormatQuantity(m_nEmptyName, "individual", "individuals") +
                                     " whose NAME line gives no name (such as \"/ /\") " +
                                     (m_nEmptyName == 1 ? "was" : "were") + " skipped.");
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
    int m_nEmptyName = 0;                  // whose NAME line gives no name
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
        // An individual is told from an animal of its name by its sex and birth date: read where the
        // database holds animals.
        ReadFamilies(text, families, report, context, reg.GetEntCount() > 0);
    } catch (CImportException& e) {
        report.AddException(e);
        return FALSE;
    }
    {
        const CGedcomNamer namer(context, settings, columns);
        std::function<CString(const CString&)> nameOf;
        if (!namer.IsIdentity())
            nameOf = [&namer](const CString& name) { return namer(name); };
        CGedcomNaming(families, text, nameOf, reg, context).Run();
    }
    BreakParentCycles(families, report, context);

    CGedcomSource source(context, reg, columns, text, families);
    CImportSourcePass pass;
    pass.nReg = breg_animals;
    const CImportEngine* pEngine = nullptr;
    pass.source = [&source, &pEngine](CImportEngine& engine) {
        pEngine = &engine;
        return source.Next(engine);
    };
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
    // The individuals written into animals that were in the database, with the fields they give
    // otherwise and that the animals kept.
    struct CMatched {
        int nEntry, nRecordNumber;
        CFieldArray givenOtherwise;
    };
    std::vector<CMatched> matched;
    pass.onMatchWritten = [&](int nEntry, int nRecordNumber) {
        matched.push_back({nEntry, nRecordNumber, {}});
        if (pEngine)
            for (const EField field : pEngine->GetFieldsGivenOtherwise())
                if (!matched.back().givenOtherwise.Contains(field))
                    matched.back().givenOtherwise.AddField(field);
    };
    CImportOutcome outcome;
    CImportContext inner = context;
    inner.m_pOutcome = &outcome;
    const BOOL bKept = RunImportSources(inner, {pass}, settings);
    if (context.m_pOutcome)
        *context.m_pOutcome = outcome;

    if (bKept) {
        // The animals that were there and took something from the file, or that the file gives
        // otherwise than they are and that kept their own data, each with its individual.
        std::vector<const CMatched*> told;
        for (const CMatched& m : matched)
            if ((outcome.updatedEnts[breg_animals].IsSet(m.nEntry) || m.givenOtherwise.GetSize() > 0) &&
                reg.IsEntAllocated(m.nEntry))
                told.push_back(&m);
        std::vector<size_t> indexes;
        for (const CMatched* m : told)
            indexes.push_back(static_cast<size_t>(m->nRecordNumber - 1));
        const std::vector<int> lines = FindIndividualLines(text, indexes);
        for (size_t i = 0; i < told.size(); ++i) {
            const CMatched& m = *told[i];
            const CString name = reg.GetEnt(m.nEntry)->GetTextFieldVal(a_str_name);
            const BOOL bUpdated = outcome.updatedEnts[breg_animals].IsSet(m.nEntry);
            CString message;
            if (m.givenOtherwise.GetSize() == 0)
                message.Format(ExpandTermsInFormat("The ~animal~ \"%s\" already in the database was updated from "
                                                   "this individual."),
                               name.GetString());
            else
                message.Format(ExpandTermsInFormat(bUpdated ? "The ~animal~ \"%s\" already in the database was updated "
                                                              "from this individual, but kept its %s, which this "
                                                              "individual gives otherwise."
                                                            : "The ~animal~ \"%s\" already in the database was left as "
                                                              "it was: it kept its %s, which this individual gives "
                                                              "otherwise."),
                               name.GetString(), reg.DescribeFieldList(m.givenOtherwise).GetString());
            report.Note(context.GetPlace(lines[i]), message);
        }
    }
    source.ReportSkipped();
    return bKept;
}
