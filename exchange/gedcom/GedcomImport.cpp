#include "exchange/gedcom/GedcomImport.h"

#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"
#include "foundation/Terms.h"

#include "database/FieldIds.h"
#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "exchange/ImportInput.h"
#include "exchange/ImportReport.h"
#include "exchange/gedcom/GedcomText.h"
#include "exchange/import/ImportEngine.h"
#include "records/RegisterNumbers.h"

#include <map>
#include <string>
#include <unordered_map>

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

}  // namespace

BOOL ParseGedcomLine(const CString& text, CGedcomLine& line)
{
    const char* p = text.GetString();
    const char* pEnd = p + text.GetLength();
    while (p < pEnd && IsSpace(*p))
        ++p;
    if (p == pEnd || *p < '0' || *p > '9')
        return FALSE;
    int level = *p++ - '0';
    if (p < pEnd && *p >= '0' && *p <= '9')
        level = level * 10 + (*p++ - '0');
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

CString CleanName(const CString& value)
{
    CString name = value;
    name.Remove('/');
    name.Trim();
    return name;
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

// What the first pass learns: the names, and each child's sire and dam by identifier.
struct CGedcomFamilies {
    std::unordered_map<std::string, CString> names;
    std::unordered_map<std::string, std::string> father, mother;
    std::vector<std::string> individuals;  // in file order
};

void ReadFamilies(const std::vector<CGedcomLine>& lines, CGedcomFamilies& families)
{
    enum { none, indi, fam } state = none;
    std::string id, husband, wife;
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
                id = Key(line.m_strToken);
                families.individuals.push_back(id);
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
            families.names[id] = CleanName(line.m_strValue);
        }
    }
    if (state == fam)
        closeFamily();
}

// A file that makes an individual its own ancestor would give a pedigree without end: the link
// that closes each cycle is left out, and the report names the two.
void BreakParentCycles(CGedcomFamilies& families, CImportReport& report, const CImportPlace& place)
{
    enum : char { white = 0, grey, black };
    std::unordered_map<std::string, char> colour;
    auto nameOf = [&](const std::string& id) {
        auto it = families.names.find(id);
        return it != families.names.end() && !it->second.IsEmpty() ? it->second : CString(id.c_str());
    };
    struct CFrame {
        std::string id;
        int nNext;  // 0: sire next, 1: dam next, 2: done
    };
    for (const std::string& start : families.individuals) {
        if (colour[start] != white)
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

CString ColumnText(EField field, EField sub)
{
    CString s;
    s.Format("+;%d;%d;1;1;", static_cast<int>(field), static_cast<int>(sub));
    return s;
}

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
    const CReg& reg = *pReg;

    // The columns: those the user mapped to tag paths, and the built-in ones.
    CImportTextItems columns;
    for (INT_PTR i = 0; i < settings.m_importFields.GetSize(); ++i) {
        std::unique_ptr<CImportTextItem> column = CImportTextItem::Create(settings.m_importFields[i], reg);
        const EField f = column ? column->m_field : FIELD_NONE;
        if (!column || column->m_strTag.IsEmpty() || f == a_str_name || f == x_titledanimal || f == x_sexandstatus ||
            f == a_refanimal_father || f == a_refanimal_mother) {
            report.Error(place, "Invalid import field");
            return FALSE;
        }
        columns.push_back(std::move(column));
    }
    auto builtIn = [&](EField field, EField sub) { return CImportTextItem::Create(ColumnText(field, sub), reg); };
    const auto nameColumn = builtIn(settings.m_bNamesIncludeTitles ? x_titledanimal : a_str_name, FIELD_NONE);
    const auto sexColumn = builtIn(x_sexandstatus, FIELD_NONE);
    const auto fatherColumn = builtIn(a_refanimal_father, settings.m_bNamesIncludeTitles ? x_titledanimal : a_str_name);
    const auto motherColumn = builtIn(a_refanimal_mother, settings.m_bNamesIncludeTitles ? x_titledanimal : a_str_name);
    if (!nameColumn || !sexColumn || !fatherColumn || !motherColumn) {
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
    ReadFamilies(lines, families);
    BreakParentCycles(families, report, place);

    const CString maleLetter = ExpandTerms("~MaleAnimalLetter~");
    const CString femaleLetter = ExpandTerms("~FemaleAnimalLetter~");
    size_t next = 0;
    int nRecord = 0, nWithoutName = 0;
    std::map<CString, int> skippedTags;  // level-1 tags that no field takes
    std::vector<CString> path(100);      // levels 0-99
    const ImportRecordSource source = [&](CImportEngine& engine) -> int {
        for (;;) {
            while (next < lines.size() && !IsRecordType(lines[next], "INDI"))
                ++next;
            if (next >= lines.size())
                return 0;
            const std::string id = Key(lines[next].m_strToken);
            ++next;
            report.CountRead();
            engine.ResetRecord();
            engine.m_nRecordNumber = nRecord + 1;
            CString name, sex;
            int previous = 0;
            for (; next < lines.size() && lines[next].m_nLevel != 0; ++next) {
                const CGedcomLine& line = lines[next];
                if (line.m_nLevel > previous + 1) {
                    CImportPlace at = place;
                    at.m_nLine = line.m_nLine;
                    CString message;
                    message.Format("Error in GEDCOM input: a level %d line followed a level %d line", line.m_nLevel,
                                   previous);
                    report.Error(at, message);
                    next = lines.size();
                    return 0;
                }
                previous = line.m_nLevel;
                path[static_cast<size_t>(line.m_nLevel)] = line.m_strToken;
                CString linePath;
                for (int l = 1; l <= line.m_nLevel; ++l) {
                    if (l > 1)
                        linePath += '|';
                    linePath += path[static_cast<size_t>(l)];
                }
                BOOL bMatched = FALSE;
                for (const auto& column : columns) {
                    if (column->m_strTag.CompareNoCase(linePath) != 0)
                        continue;
                    BOOL bCancel = FALSE;
                    if (!engine.DecodeColumnValue(*column, line.m_strValue, bCancel))
                        return -1;
                    bMatched = TRUE;
                    break;
                }
                if (bMatched || line.m_nLevel != 1)
                    continue;
                if (line.m_strToken == "NAME")
                    name = CleanName(line.m_strValue);
                else if (line.m_strToken == "SEX")
                    sex = line.m_strValue == "F" ? femaleLetter : line.m_strValue == "M" ? maleLetter : CString();
                else
                    ++skippedTags[line.m_strToken];
            }
            if (name.IsEmpty()) {
                // An individual without a name cannot be matched or linked: it is left out.
                ++nWithoutName;
                report.CountSkipped();
                continue;
            }
            ++nRecord;
            BOOL bCancel = FALSE;
            if (!engine.DecodeColumnValue(*nameColumn, name, bCancel))
                return -1;
            if (!sex.IsEmpty() && !engine.DecodeColumnValue(*sexColumn, sex, bCancel))
                return -1;
            const std::pair<const std::unordered_map<std::string, std::string>*, const CImportTextItem*> parents[] = {
                {&families.father, fatherColumn.get()}, {&families.mother, motherColumn.get()}};
            for (const auto& [map, column] : parents) {
                auto it = map->find(id);
                if (it == map->end())
                    continue;
                auto named = families.names.find(it->second);
                if (named != families.names.end() && !named->second.IsEmpty() &&
                    !engine.DecodeColumnValue(*column, named->second, bCancel))
                    return -1;
            }
            return 1;
        }
    };
    const BOOL bKept = RunImportSource(context, breg_animals, settings, source);
    if (nWithoutName > 0) {
        CString message;
        message.Format("%d individuals without a NAME line were skipped.", nWithoutName);
        report.Note(place, message);
    }
    if (!skippedTags.empty()) {
        CString message = "Tags that no import field takes were skipped:";
        for (const auto& [tag, count] : skippedTags) {
            CString item;
            item.Format(" %s (%d)", tag.GetString(), count);
            message += item;
        }
        report.Note(place, message);
    }
    return bKept;
}
