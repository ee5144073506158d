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

BOOL ParseGedcomLine(const CString& text, CGedcomLine& line)
{
    const char* p = text.GetString();
    const char* pEnd = p + text.GetLength();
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
    line.m_strToken = CString(pToken, static_cast<int>(p - pToken));
    if (p < pEnd)
        ++p;  // exactly one separator: the value keeps its own leading spaces
    line.m_strValue = CString(p, static_cast<int>(pEnd - p));
    return TRUE;
}

void ReadGedcomLines(CImportInput& input, std::vector<CGedcomLine>& lines)
{
    CString text;
    CGedcomLine line;
    while (input.ReadLine(text)) {
        if (!ParseGedcomLine(text, line))
            continue;
        line.m_nLine = input.GetLine();
        const BOOL bCont = line.m_strToken == "CONT";
        if ((bCont || line.m_strToken == "CONC") && !lines.empty()) {
            CString& value = lines.back().m_strValue;
            if (static_cast<size_t>(value.GetLength()) + line.m_strValue.GetLength() + 1 > nMaxValue)
                input.Fail("a value continued past 1 MiB");
            if (bCont)
                value += '\n';
            value += line.m_strValue;
            continue;
        }
        if (!lines.empty() && lines.back().m_strToken == "TRLR" && lines.back().m_nLevel == 0)
            break;
        lines.push_back(line);
    }
    if (!lines.empty() && lines.back().m_strToken == "TRLR" && lines.back().m_nLevel == 0)
        lines.pop_back();
}

namespace {

// The name of a NAME line: the slashes around the surname stand between words, and runs of white
// space fold to one space ("Églises/LUTECE/" gives "Églises LUTECE").
CString CleanName(const CString& value)
{
    std::string name;
    const char* p = value.GetString();
    const char* const pEnd = p + value.GetLength();
    BOOL bGap = FALSE;
    for (; p < pEnd; ++p) {
        if (*p == '/' || IsSpace(*p)) {
            bGap = TRUE;
            continue;
        }
        if (bGap && !name.empty())
            name += ' ';
        bGap = FALSE;
        name += *p;
    }
    return CString(name.data(), static_cast<int>(name.size()));
}

BOOL IsRecordType(const CGedcomLine& line, LPCTSTR type)
{
    return line.m_nLevel == 0 && line.m_strValue.CompareNoCase(type) == 0;
}

std::string Key(const CString& s)
{
    return std::string(s.GetString(), static_cast<size_t>(s.GetLength()));
}

std::string TrimmedKey(const CString& s)
{
    CString t = s;
    t.Trim();
    return Key(t);
}

struct CGedcomIndividual {
    std::string id;
    // What the name column reads: the NAME line's name, made unique within the file.
    CString name;
};

// The first individual of a reference (the one the families mean by it), and its INDI line.
struct CFirstOfId {
    uint32_t nIndex = 0;
    uint32_t nLine = 0;
};

// What the first pass learns: the individuals in file order, and each child's sire and dam by
// reference.
struct CGedcomFamilies {
    std::vector<CGedcomIndividual> individuals;
    // By reference; the keys are the individuals' own (their vector never moves once read).
    std::unordered_map<std::string_view, CFirstOfId> byId;
    std::unordered_map<std::string, std::string> father, mother;

    const CGedcomIndividual* Find(const std::string& id) const
    {
        auto it = byId.find(id);
        return it == byId.end() ? nullptr : &individuals[it->second.nIndex];
    }
    BOOL IsFirstOfId(size_t nIndex) const
    {
        auto it = byId.find(individuals[nIndex].id);
        return it != byId.end() && it->second.nIndex == nIndex;
    }
};

// The INDI lines of the individuals at the indexes (in file order), in one pass over the lines:
// the lines of the few individuals a message names are looked up, not kept for every one.
std::vector<int> FindIndividualLines(const std::vector<CGedcomLine>& lines, const std::vector<size_t>& indexes)
{
    std::vector<size_t> wanted = indexes;
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    std::unordered_map<size_t, int> found;
    size_t nIndividual = 0, w = 0;
    for (const CGedcomLine& line : lines) {
        if (w == wanted.size())
            break;
        if (line.m_nLevel != 0 || line.m_strValue.CompareNoCase("INDI") != 0)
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

void ReadFamilies(const std::vector<CGedcomLine>& lines, CGedcomFamilies& families, CImportReport& report,
                  const CImportContext& context)
{
    size_t nIndividuals = 0;
    for (const CGedcomLine& line : lines)
        if (IsRecordType(line, "INDI"))
            ++nIndividuals;
    families.individuals.reserve(nIndividuals);
    enum { none, indi, fam } state = none;
    std::string husband, wife;
    std::vector<std::string> children;
    auto closeFamily = [&] {
        for (const std::string& child : children) {
            // A later family replaces what an earlier one gave.
            if (!husband.empty())
                families.father[child] = husband;
            if (!wife.empty())
                families.mother[child] = wife;
        }
        children.clear();
    };
    for (const CGedcomLine& line : lines) {
        if (line.m_nLevel == 0) {
            if (state == fam)
                closeFamily();
            state = none;
            if (IsRecordType(line, "FAM")) {
                state = fam;
                husband.clear();
                wife.clear();
            } else if (IsRecordType(line, "INDI")) {
                state = indi;
                families.individuals.push_back({Key(line.m_strToken), CString()});
                const CGedcomIndividual& individual = families.individuals.back();
                const CFirstOfId first{static_cast<uint32_t>(families.individuals.size() - 1),
                                       static_cast<uint32_t>(line.m_nLine)};
                const auto [it, bNew] = families.byId.emplace(individual.id, first);
                if (!bNew) {
                    // The families cannot tell the individuals of one reference apart.
                    CString message;
                    message.Format("%s is the reference of the individual of line %u too; the families that name it "
                                   "link to that one only.",
                                   individual.id.c_str(), it->second.nLine);
                    report.Warn(context.GetPlace(line.m_nLine), message);
                }
            }
            continue;
        }
        if (line.m_nLevel != 1)
            continue;
        if (state == fam) {
            if (line.m_strToken == "HUSB")
                husband = TrimmedKey(line.m_strValue);
            else if (line.m_strToken == "WIFE")
                wife = TrimmedKey(line.m_strValue);
            else if (line.m_strToken == "CHIL")
                children.push_back(TrimmedKey(line.m_strValue));
        } else if (state == indi && line.m_strToken == "NAME") {
            families.individuals.back().name = CleanName(line.m_strValue);
        }
    }
    if (state == fam)
        closeFamily();
}

// Individuals of the file are distinct records, even when the register holds their names equal
// (case and accents aside): each one after the first of such a name gets the name followed by
// "(2)", "(3)" ..., the first of these that no other individual has, and is named in the report.
// nameOf gives the name the animal will have (the name column's reading of the individual's
// name); it is asked once for each individual and once for each name tried.
void MakeNamesDistinct(CGedcomFamilies& families, const std::vector<CGedcomLine>& lines,
                       const std::function<CString(const CString&)>& nameOf, CImportReport& report,
                       const CImportContext& context)
{
    auto same = [](const CString& a, const CString& b) { return MatchText(a, b, MT_EXACT | MT_NOCASE); };
    auto hashOf = [](const CString& s) { return CImportKeyIndex::FoldedHash(s.GetString(), s.GetLength()); };
    std::vector<CString> names(families.individuals.size());
    std::vector<std::pair<uint64_t, size_t>> byHash;  // the names by their folded hash, then file order
    for (size_t i = 0; i < families.individuals.size(); ++i) {
        if (families.individuals[i].name.IsEmpty())
            continue;
        names[i] = nameOf(families.individuals[i].name);
        if (!names[i].IsEmpty())
            byHash.emplace_back(hashOf(names[i]), i);
    }
    std::sort(byHash.begin(), byHash.end());
    // The individuals whose name an earlier one has: (the later, the earlier).
    std::vector<std::pair<size_t, size_t>> repeats;
    for (size_t run = 0; run < byHash.size();) {
        size_t end = run + 1;
        while (end < byHash.size() && byHash[end].first == byHash[run].first)
            ++end;
        for (size_t j = run + 1; j < end; ++j)
            for (size_t k = run; k < j; ++k)
                if (same(names[byHash[k].second], names[byHash[j].second])) {
                    repeats.emplace_back(byHash[j].second, byHash[k].second);
                    break;
                }
        run = end;
    }
    if (repeats.empty())
        return;
    std::sort(repeats.begin(), repeats.end());
    std::vector<size_t> named;
    for (const auto& [later, earlier] : repeats)
        named.insert(named.end(), {later, earlier});
    const std::vector<int> namedLines = FindIndividualLines(lines, named);
    std::unordered_multimap<uint64_t, CString> made;  // the names given here
    auto taken = [&](const CString& name) {
        const uint64_t h = hashOf(name);
        for (auto it = std::lower_bound(byHash.begin(), byHash.end(), std::make_pair(h, size_t(0)));
             it != byHash.end() && it->first == h; ++it)
            if (same(names[it->second], name))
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
        CGedcomIndividual& individual = families.individuals[later];
        CString suffix, unique;
        int& n = nextNumber.try_emplace(earlier, 2).first->second;
        for (;; ++n) {
            suffix.Format("(%d)", n);
            unique = nameOf(individual.name + suffix);
            if (!unique.IsEmpty() && !taken(unique))
                break;
        }
        ++n;
        made.emplace(hashOf(unique), unique);
        CString message;
        message.Format("%s: another individual of the file (line %d) has the same name; this one was imported as "
                       "\"%s\".",
                       names[later].GetString(), namedLines[2 * r + 1], unique.GetString());
        // A warning, so that the report is shown: the animal's name is not the file's.
        report.Warn(context.GetPlace(namedLines[2 * r]), message);
        individual.name += suffix;
    }
}

// A file that makes an individual its own ancestor would give a pedigree without end: the link
// that closes each cycle is left out, and the report names the two.
void BreakParentCycles(CGedcomFamilies& families, CImportReport& report, const CImportPlace& place)
{
    enum : char { white = 0, grey, black };
    std::unordered_map<std::string, char> colour;
    auto nameOf = [&](const std::string& id) {
        const CGedcomIndividual* p = families.Find(id);
        return p && !p->name.IsEmpty() ? p->name : CString(id.c_str());
    };
    struct CFrame {
        std::string id;
        int nNext;  // 0: sire next, 1: dam next, 2: done
    };
    for (size_t i = 0; i < families.individuals.size(); ++i) {
        const std::string& start = families.individuals[i].id;
        if (!families.IsFirstOfId(i) || colour[start] != white)
            continue;
        std::vector<CFrame> stack{{start, 0}};
        colour[start] = grey;
        while (!stack.empty()) {
            CFrame& frame = stack.back();
            if (frame.nNext == 2) {
                colour[frame.id] = black;
                stack.pop_back();
                continue;
            }
            auto& parents = frame.nNext == 0 ? families.father : families.mother;
            ++frame.nNext;
            auto it = parents.find(frame.id);
            if (it == parents.end())
                continue;
            const std::string parent = it->second;
            const char c = colour[parent];
            if (c == grey) {
                CString message;
                message.Format("%s and %s are each other's ancestors; the link from %s to its parent %s was left out.",
                               nameOf(frame.id).GetString(), nameOf(parent).GetString(), nameOf(frame.id).GetString(),
                               nameOf(parent).GetString());
                report.Warn(place, message);
                parents.erase(it);
            } else if (c == white) {
                colour[parent] = grey;
                stack.push_back({parent, 0});
            }
        }
    }
}

// The line of the CHIL line that gave the child its sire (or dam): that of the last family naming
// the child with one, as the families are read; 0 for none. Asked only for a link left out.
int FindChildLine(const std::vector<CGedcomLine>& lines, const std::string& child, BOOL bSire)
{
    int nFound = 0, nChild = 0;
    BOOL bFam = FALSE, bParent = FALSE;
    auto close = [&] {
        if (bFam && bParent && nChild)
            nFound = nChild;
    };
    for (const CGedcomLine& line : lines) {
        if (line.m_nLevel == 0) {
            close();
            bFam = IsRecordType(line, "FAM");
            bParent = FALSE;
            nChild = 0;
        } else if (bFam && line.m_nLevel == 1) {
            if (line.m_strToken == (bSire ? "HUSB" : "WIFE") && !TrimmedKey(line.m_strValue).empty())
                bParent = TRUE;
            else if (line.m_strToken == "CHIL" && TrimmedKey(line.m_strValue) == child)
                nChild = line.m_nLine;
        }
    }
    close();
    return nFound;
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
BOOL IsTakenWithTheName(int nLevel, const CString& token, const CString& parent)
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
                  const std::vector<CGedcomLine>& lines, const CGedcomFamilies& families)
        : m_context(context), m_report(context.m_report), m_reg(reg), m_columns(columns), m_lines(lines),
          m_families(families), m_taken(m_skippedTags), m_path(kMaxLevel + 1)
    {}

    // 1 when an individual was read, 0 at the end (or after a level error), -1 when the user
    // cancelled.
    int Next(CImportEngine& engine)
    {
        for (;;) {
            while (m_next < m_lines.size() && !IsRecordType(m_lines[m_next], "INDI"))
                ++m_next;
            if (m_next >= m_lines.size())
                return 0;
            const size_t nIndex = m_nIndividual++;
            const CGedcomIndividual& individual = m_families.individuals[nIndex];
            ++m_next;
            m_report.CountRead();
            engine.ResetRecord();
            // The record number says which individual a link came from.
            engine.m_nRecordNumber = static_cast<int>(m_nIndividual);
            CString sex;
            int previous = 0;
            for (; m_next < m_lines.size() && m_lines[m_next].m_nLevel != 0; ++m_next) {
                const int n = ReadLine(engine, m_lines[m_next], previous, sex);
                if (n <= 0)
                    return n;
            }
            m_taken.CloseAll();
            if (individual.name.IsEmpty()) {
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
            m_next = m_lines.size();
            return 0;
        }
        previous = line.m_nLevel;
        m_path[static_cast<size_t>(line.m_nLevel)] = line.m_strToken;
        CString linePath;
        for (int l = 1; l <= line.m_nLevel; ++l) {
            if (l > 1)
                linePath += '|';
            linePath += m_path[static_cast<size_t>(l)];
        }
        BOOL bTaken =
            IsTakenWithTheName(line.m_nLevel, line.m_strToken,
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
        if (!bTaken && line.m_nLevel == 1 && line.m_strToken == "SEX") {
            // The sex field's own letters, whatever the species calls its sexes.
            CString value = line.m_strValue;
            value.Trim();
            value.MakeUpper();
            if (value == "M" || value == "F" || value == "U") {
                sex = value;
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
        CDateYMD date;
        const auto* pDate = dynamic_cast<const CDateFieldVal*>(column.m_pPrototype.get());
        const EGedcomDate kind = pDate ? ReadGedcomDate(line.m_strValue, date) : EGedcomDate::notGedcom;
        if (kind == EGedcomDate::held) {
            std::unique_ptr<CDateFieldVal> pValue(static_cast<CDateFieldVal*>(pDate->Clone()));
            pValue->SetValue(date);
            engine.AddImportValue(std::move(pValue), IsLinkField(m_reg, column.m_field) ? column.m_field : FIELD_NONE);
        } else if (kind == EGedcomDate::notHeld) {
            bHeld = FALSE;
        } else {
            BOOL bUndecodable = FALSE;
            if (!engine.DecodeColumnValue(column, line.m_strValue, bCancel, &bUndecodable))
                return FALSE;
            bHeld = !bUndecodable;
        }
        if (!bHeld) {
            CString message;
            message.Format("The %s field cannot hold \"%s\" (%s); it was left out.",
                           ColumnLabel(m_reg, column).GetString(), line.m_strValue.GetString(), linePath.GetString());
            m_report.Warn(m_context.GetPlace(line.m_nLine), message);
        }
        return TRUE;
    }

    // The built-in columns: the name, the sex, and the parents' names from the families. FALSE
    // when the user cancelled.
    BOOL GiveNameSexAndParents(CImportEngine& engine, size_t nIndex, const CString& sex)
    {
        const CGedcomIndividual& individual = m_families.individuals[nIndex];
        BOOL bCancel = FALSE;
        if (!engine.DecodeColumnValue(*m_columns.name, individual.name, bCancel))
            return FALSE;
        if (!sex.IsEmpty() && !engine.DecodeColumnValue(*m_columns.sex, sex, bCancel))
            return FALSE;
        if (!m_families.IsFirstOfId(nIndex))
            return TRUE;
        const std::pair<const std::unordered_map<std::string, std::string>*, const CImportTextItem*> parents[] = {
            {&m_families.father, m_columns.father.get()}, {&m_families.mother, m_columns.mother.get()}};
        for (const auto& [map, column] : parents) {
            auto it = map->find(individual.id);
            if (it == map->end())
                continue;
            const CGedcomIndividual* pParent = m_families.Find(it->second);
            if (pParent && !pParent->name.IsEmpty() && !engine.DecodeColumnValue(*column, pParent->name, bCancel))
                return FALSE;
        }
        return TRUE;
    }

    const CImportContext& m_context;
    CImportReport& m_report;
    const CReg& m_reg;
    const CGedcomColumns& m_columns;
    const std::vector<CGedcomLine>& m_lines;
    const CGedcomFamilies& m_families;
    size_t m_next = 0;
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

    // The text in UTF-8, its logical lines and the families: damage here changes nothing yet.
    const std::string text = GedcomTextToUtf8(pData, nSize, DetectGedcomCharset(pData, nSize));
    std::vector<CGedcomLine> lines;
    CGedcomFamilies families;
    try {
        CImportInput input(reinterpret_cast<const BYTE*>(text.data()), text.size(), place.m_strSource);
        ReadGedcomLines(input, lines);
    } catch (CImportException& e) {
        report.AddException(e);
        return FALSE;
    }
    ReadFamilies(lines, families, report, context);
    {
        const CGedcomNamer namer(context, settings, columns);
        MakeNamesDistinct(
            families, lines, [&namer](const CString& name) { return namer(name); }, report, context);
    }
    BreakParentCycles(families, report, place);

    CGedcomSource source(context, reg, columns, lines, families);
    CImportSourcePass pass;
    pass.nReg = breg_animals;
    pass.source = [&source](CImportEngine& engine) { return source.Next(engine); };
    // As the Ancestors page, no sire or dam may make an animal its own ancestor in the database.
    CPedigreeWalk walk(reg);
    pass.acceptLink = [&](int nChild, EField linkField, int nParent, int nRecordNumber) -> BOOL {
        if (!walk.IsAncestorOrSelf(nChild, nParent))
            return TRUE;
        const CGedcomIndividual& individual = families.individuals[static_cast<size_t>(nRecordNumber - 1)];
        const int nChildLine = FindChildLine(lines, individual.id, linkField != a_refanimal_mother);
        CString message;
        message.Format("%s would become its own ancestor through the %s link to %s; that link was left out.",
                       reg.GetEnt(nChild)->GetTextFieldVal(a_str_name).GetString(),
                       reg.GetFieldLongLabel(linkField).GetString(),
                       reg.GetEnt(nParent)->GetTextFieldVal(a_str_name).GetString());
        report.Warn(
            context.GetPlace(nChildLine ? nChildLine : FindIndividualLines(lines, {size_t(nRecordNumber - 1)})[0]),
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
        const std::vector<int> updatedLines = FindIndividualLines(lines, indexes);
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
