// Map: the helpers of the lines; the names of NAME lines; the lines of individuals; the first
// pass; the cycles of the file's pedigree.
#include "exchange/gedcom/GedcomFamilies.h"

#include "exchange/ImportReport.h"
#include "exchange/gedcom/GedcomDate.h"
#include "exchange/import/ImportContext.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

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

namespace {

// The name of a NAME line: the slashes around the surname stand between words, and runs of white
// space fold to one space ("Églises/LUTECE/" gives "Églises LUTECE"). Appended to out.
void AppendCleanName(std::string_view value, std::string& out)
{
    const size_t nStart = out.size();
    BOOL bGap = FALSE;
    for (const char c : value) {
        if (c == '/' || IsGedcomBlank(c)) {
            bGap = TRUE;
            continue;
        }
        if (bGap && out.size() > nStart)
            out += ' ';
        bGap = FALSE;
        out += c;
    }
}

}  // namespace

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
