// Map: settings; the built-in formats; preparing and decoding the text (values, paths, missing
// ancestors, columns); the verification text; the import, one animal per path.
#include "exchange/textped/TextPedigreeImport.h"

#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"
#include "foundation/Sort.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "database/FieldIds.h"
#include "database/RegDoc.h"
#include "fields/DateFieldVal.h"
#include "fields/FieldValHost.h"
#include "fields/TextFieldMask.h"
#include "registers/Reg.h"

#include "exchange/ImportReport.h"
#include "exchange/import/ImportEngine.h"
#include "exchange/import/ImportExisting.h"
#include "forms/TextPedigreeTemplate.h"
#include "records/RegisterNumbers.h"
#include "typeset/StyleConfig.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kDefaultIgnorePrefixes[] = {"deadend", "ignore", "missing", "unknown", "not known", "no info on"};

CString ColumnText(EField field, EField sub, const CString& params)
{
    CString s;
    s.Format("+;%d;%d;1;1;", static_cast<int>(field), static_cast<int>(sub));
    return s + params;
}

// The ancestor path of an element name: what comes before its first "_", when that is made of
// "S" and "D" only; FALSE for any other name.
BOOL PathOfElement(const CString& name, CString& path)
{
    const int underscore = name.Find('_');
    if (underscore < 0)
        return FALSE;
    for (int i = 0; i < underscore; ++i)
        if (name[i] != 'S' && name[i] != 'D')
            return FALSE;
    path = name.Left(underscore);
    return TRUE;
}

BOOL StartsWithNoCase(const CString& text, const CString& prefix)
{
    return !prefix.IsEmpty() && text.GetLength() >= prefix.GetLength() &&
           text.Left(prefix.GetLength()).CompareNoCase(prefix) == 0;
}

BOOL Lookup(const CMapStringToString& map, const CString& key, CString& value)
{
    return map.Lookup(key, value);
}

}  // namespace

// ---- Settings ------------------------------------------------------------------------------------

CImportTextPedSettings::CImportTextPedSettings()
{
    m_bFromClipboard = TRUE;
    for (const char* p : kDefaultIgnorePrefixes)
        m_ignorePrefixes.Add(p);
    m_strDateFormat = GetDateFormatPreference("ImportTextDateFormat");
}

CString CImportTextPedSettings::ToString() const
{
    CStringArray items;
    items.Add("d");
    items.Add(CImportSettings::ToString());
    items.Add(m_strFormatName);
    items.Add(Bool3ToStr(m_bDecodeAutomatically));
    CString n;
    n.Format("%d", m_nGenerations);
    items.Add(n);
    items.Add(PackStringArray(m_ignorePrefixes));
    items.Add(m_strDateFormat);
    return PackStringArray(items);
}

void CImportTextPedSettings::FromString(const CString& text)
{
    SetDefaults();
    CStringArray items;
    if (!UnpackStringArray(text, items) || items.GetSize() != 7 || items[0] != "d")
        return;
    CImportTextPedSettings read;
    read.CImportSettings::FromString(items[1]);
    read.m_strFormatName = items[2];
    int flag = 0, n = 0;
    CStringArray prefixes;
    if (!StrToBool3(items[3], flag) || !StrToInt(items[4], n) || n < TEXTPED_IMPORT_MIN_GENERATIONS ||
        n > TEXTPED_IMPORT_MAX_GENERATIONS || !UnpackStringArray(items[5], prefixes))
        return;
    read.m_bDecodeAutomatically = flag != 0;
    read.m_nGenerations = n;
    read.m_ignorePrefixes.Copy(prefixes);
    read.m_strDateFormat = items[6];
    *this = read;
}

// ---- The built-in formats ------------------------------------------------------------------------

CString MakeImportableTreeMask(int nGenerations)
{
    CAncTextFormTemplateData data;
    data.m_nImportable = data.m_nCompact = 1;
    data.m_nGenerations = std::clamp(nGenerations, TEXTPED_IMPORT_MIN_GENERATIONS, TEXTPED_IMPORT_MAX_GENERATIONS);
    data.ApplyToAll(STYLECODE_IMPORTABLE);
    // An ancestor the printing database did not know is a line without a name: only the
    // subject's name is required.
    CString mask = BuildDecodingMask(data);
    mask.Replace("_TitledName-*-1-0", "_TitledName-*-0-0");
    mask.Replace("+-- _TitledName-*-0-0", "+-- _TitledName-*-1-0");
    return mask;
}

CString MakeLinePerAncestorMask(int nGenerations, int nMaxLines)
{
    const int n = std::clamp(nGenerations, TEXTPED_IMPORT_MIN_GENERATIONS, TEXTPED_IMPORT_MAX_GENERATIONS);
    const CString female = ExpandTerms("~FemaleLetter~"), male = ExpandTerms("~MaleLetter~");
    // Every character of a letter escaped, so that the format reads it as text.
    const auto literal = [](const CString& word) {
        CString out;
        for (int i = 0; i < word.GetLength(); ++i)
            out += CString("\\") + word[i];
        return out;
    };
    const CString femaleLiteral = literal(female), maleLiteral = literal(male);
    // The subject's four lines always; the ancestors' lines as far as a text of nMaxLines can
    // reach (sixteen generations are 131,070 lines, and the elements of lines no text line meets
    // capture nothing).
    std::string mask = "_TitledName-*-1-0 - Ignore-*-0-0\nIgnore-*-0-0\n\n";
    CString line;
    line.Format("_Sex-*-1-0-#%s:%s# - Ignore-*-0-0\n", female.GetString(), male.GetString());
    mask += line.GetString();
    int nLines = 4;
    for (int g = 1; g <= n && nLines < nMaxLines; ++g) {
        mask += "--\\GIgnore-*-0-0\n";
        ++nLines;
        for (DWORD j = 0; j < (DWORD(1) << g) && nLines < nMaxLines; ++j, ++nLines) {
            mask += ' ';
            mask += ((j & 1) ? femaleLiteral : maleLiteral).GetString();
            mask += '-';
            for (int bit = g - 1; bit >= 0; --bit)
                mask += (j >> bit) & 1 ? 'D' : 'S';
            mask += "_TitledName-*-0-0 -Ignore-*-0-0\n";
        }
    }
    return CString(std::string_view(mask));
}

void MakeAutoImportMasks(int nGenerations, CStringArray& masks)
{
    masks.RemoveAll();
    masks.Add(MakeImportableTreeMask(nGenerations));
    masks.Add(MakeLinePerAncestorMask(nGenerations));
}

// ---- Decoding ------------------------------------------------------------------------------------

namespace {

// A line of the importable tree (the text trimmed): bars and blanks, then "+--".
bool IsTreeLine(const CString& line)
{
    int i = 0;
    while (i < line.GetLength() && (line[i] == '|' || line[i] == ' '))
        ++i;
    return line.Mid(i, 3) == "+--" && (i + 3 == line.GetLength() || line[i + 3] == ' ');
}

// Where the text holds the importable tree the text pedigree form prints: its first line, and
// its generations from its number of lines (2^(n+1) - 1); FALSE without one.
BOOL FindImportableTree(const CStringArray& lines, int& nFirst, int& nCount, int& nGenerations)
{
    nFirst = 0;
    while (nFirst < lines.GetSize() && !IsTreeLine(lines[nFirst]))
        ++nFirst;
    nCount = 0;
    while (nFirst + nCount < lines.GetSize() && IsTreeLine(lines[nFirst + nCount]))
        ++nCount;
    for (int n = TEXTPED_IMPORT_MIN_GENERATIONS; n <= TEXTPED_IMPORT_MAX_GENERATIONS; ++n)
        if (nCount == (2 << n) - 1) {
            nGenerations = n;
            return TRUE;
        }
    return FALSE;
}

// A decoding format matched against a text: its elements, and whether it matched without an
// error.
struct CMatchedMask {
    CTextFieldMaskHelper helper;
    BOOL bMatched = FALSE;

    // Without skipping, the format's lines meet the text's lines one for one.
    void Match(const CString& definition, const CString& text, BOOL bSkipLeadingLines)
    {
        bMatched = helper.Parse(definition).IsEmpty() && helper.Match(text, bSkipLeadingLines).IsEmpty();
    }
    // The named elements that captured a value, for ancestors up to nGenerations.
    int CountCaptured(int nGenerations) const
    {
        int captured = 0;
        for (int i = 0; i < helper.GetCount(); ++i) {
            const auto& e = helper.GetAt(i);
            CString path;
            if (!e.IsLiteral() && !e.m_strValue.IsEmpty() &&
                (!PathOfElement(e.m_strName, path) || path.GetLength() <= nGenerations))
                ++captured;
        }
        return captured;
    }
};

// The decoding parameters of a column whose element gives none: a date in the import's date
// format, any other field as its kind starts.
CString DefaultColumnParams(const CFieldVal& prototype, const CImportTextPedSettings& settings)
{
    if (dynamic_cast<const CDateFieldVal*>(&prototype) && !settings.m_strDateFormat.IsEmpty())
        return "A:" + settings.m_strDateFormat;
    return prototype.GetDefaultImportParams(nullptr);
}

// The parts of a tree line's text between its separators; a separator that ended the line (and
// lost its blank to the trimming) leaves an empty last part.
std::vector<CString> SplitAtSeparator(const CString& text, const CString& separator)
{
    std::vector<CString> parts;
    int start = 0;
    for (int at = text.Find(separator); at >= 0; at = text.Find(separator, start)) {
        parts.push_back(text.Mid(start, at - start));
        start = at + separator.GetLength();
    }
    CString last = text.Mid(start);
    CString bare = separator;
    bare.Trim();
    if (!bare.IsEmpty() && last.GetLength() >= bare.GetLength() && last.Right(bare.GetLength()) == bare) {
        parts.push_back(last.Left(last.GetLength() - bare.GetLength()));
        last.Empty();
    }
    parts.push_back(last);
    for (CString& part : parts)
        part.Trim();
    return parts;
}

// A line of the tree is an animal's name and then its details, each after ", ". A name may hold
// ", " itself ("Smith, Rex"), where the format, which reads each element up to the next
// separator, cuts it and hands the rest on to the details: such a line is read again, the name
// keeping as many separators as leave the date of birth a date or empty, as the tree was printed.
// values holds the value of every element of the helper, changed where a line is read again.
void KeepSeparatorsInNames(const CTextFieldMaskHelper& helper, const CImportTextPedSettings& settings,
                           std::vector<CString>& values)
{
    using CElement = CTextFieldMaskHelper::CTextFieldMatchElt;
    const auto fieldOf = [&](int i) {
        const CString& name = helper.GetAt(i).m_strName;
        return name.Mid(name.Find('_') + 1);
    };
    for (int first = 0; first < helper.GetCount();) {
        // The named elements of one line, and the separator after the first of them.
        std::vector<int> line;
        int end = first;
        while (end < helper.GetCount() && helper.GetAt(end).m_nLine == helper.GetAt(first).m_nLine) {
            if (!helper.GetAt(end).IsLiteral())
                line.push_back(end);
            ++end;
        }
        first = end;
        if (line.size() < 2 || (fieldOf(line[0]) != "TitledName" && fieldOf(line[0]) != "Name"))
            continue;
        size_t d = 1;
        while (d < line.size() && fieldOf(line[d]) != "DateOfBirth")
            ++d;
        if (d == line.size())
            continue;
        CString separator;
        for (int i = line[0] + 1; i < line[1]; ++i)
            separator += helper.GetAt(i).m_strLiteral;
        CString bare = separator;
        if (bare.Trim().IsEmpty())
            continue;
        CDateFieldVal date(a_date_birth);
        const CElement& dateElement = helper.GetAt(line[d]);
        const CString dateParams =
            dateElement.m_strParam.IsEmpty() ? DefaultColumnParams(date, settings) : dateElement.m_strParam;
        const auto readsAsDate = [&](const CString& text) {
            CFieldValArray decoded;
            const BOOL bDate = text.IsEmpty() || date.ImportFromText(nullptr, text, dateParams, decoded) > 0;
            decoded.DeleteAll();
            return bDate;
        };
        if (readsAsDate(values[static_cast<size_t>(line[d])]))
            continue;
        CString text;
        for (size_t k = 0; k < line.size(); ++k)
            text += (k ? separator : CString()) + values[static_cast<size_t>(line[k])];
        const std::vector<CString> parts = SplitAtSeparator(text, separator);
        const auto join = [&](size_t from, size_t to) {
            CString joined;
            for (size_t k = from; k < to && k < parts.size(); ++k)
                joined += (k > from ? separator : CString()) + parts[k];
            return joined;
        };
        for (size_t j = 1; parts.size() > line.size() && j <= parts.size() - line.size(); ++j) {
            if (!readsAsDate(parts[d + j]))
                continue;
            values[static_cast<size_t>(line[0])] = join(0, j + 1);
            for (size_t k = 1; k + 1 < line.size(); ++k)
                values[static_cast<size_t>(line[k])] = parts[k + j];
            values[static_cast<size_t>(line.back())] = join(line.size() - 1 + j, parts.size());
            break;
        }
    }
}

}  // namespace

CString PrepareTextPedigree(const CString& text)
{
    CString normal = text;
    normal.Replace("\r\n", "\n");
    normal.Replace('\r', '\n');
    CStringArray lines;
    int start = 0;
    for (int i = 0; i <= normal.GetLength(); ++i)
        if (i == normal.GetLength() || normal[i] == '\n') {
            CString line = normal.Mid(start, i - start);
            line.Trim();
            if (!line.IsEmpty() || lines.GetSize() > 0)
                lines.Add(line);
            start = i + 1;
        }
    while (lines.GetSize() > 0 && lines[lines.GetSize() - 1].IsEmpty())
        lines.RemoveAt(lines.GetSize() - 1);
    if (lines.GetSize() == 0)
        return CString();
    std::string out;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        out.append(lines[i].GetString(), static_cast<size_t>(lines[i].GetLength()));
        out += '\n';
    }
    return CString(std::string_view(out));
}

CString DecodeTextPedigree(const CString& text, const CImportTextPedSettings& settings, const CString& formatDefinition,
                           const CReg& animals, CTextPedDecoded& out)
{
    out.m_values.RemoveAll();
    out.m_paths.RemoveAll();
    out.m_columns.clear();
    out.m_nGenerations = 0;
    if (text.IsEmpty())
        return "The imported text appears to be empty";

    // The importable tree is matched on its own lines, one for one; any other format passes
    // over leading lines that are not the pedigree's (a title, the heading).
    CStringArray lines;
    SplitLinesDropTrailingEmpty(text, lines);
    int nTreeFirst = 0, nTreeLines = 0, nTreeGenerations = 0;
    const BOOL bTree = FindImportableTree(lines, nTreeFirst, nTreeLines, nTreeGenerations);
    CString treeText;
    if (bTree) {
        std::string joined;
        for (int i = nTreeFirst; i < nTreeFirst + nTreeLines; ++i) {
            joined.append(lines[i].GetString(), static_cast<size_t>(lines[i].GetLength()));
            joined += '\n';
        }
        treeText = CString(std::string_view(joined));
    }
    constexpr BOOL kSkipLeadingLines = TRUE;
    // Ancestors beyond the generations asked for are not read.
    int nMaxPath = TEXTPED_IMPORT_MAX_GENERATIONS;
    std::unique_ptr<CMatchedMask> chosen;
    BOOL bTreeMatched = FALSE;  // the tree's lines read one for one
    if (settings.m_bDecodeAutomatically) {
        nMaxPath = settings.m_nGenerations;
        // The importable tree at the size the text has, then one line per ancestor as far as the
        // text reaches: what either builds grows with the text, never with 2^generations alone.
        auto tree = std::make_unique<CMatchedMask>();
        if (bTree)
            tree->Match(MakeImportableTreeMask(nTreeGenerations), treeText, FALSE);
        auto listing = std::make_unique<CMatchedMask>();
        listing->Match(MakeLinePerAncestorMask(settings.m_nGenerations, static_cast<int>(lines.GetSize())), text,
                       kSkipLeadingLines);
        // On equal counts the importable tree is used.
        if (tree->bMatched &&
            (!listing->bMatched || tree->CountCaptured(nMaxPath) >= listing->CountCaptured(nMaxPath))) {
            chosen = std::move(tree);
            bTreeMatched = TRUE;
        } else if (listing->bMatched)
            chosen = std::move(listing);
        else
            return "Unable to decode pedigree";
    } else {
        chosen = std::make_unique<CMatchedMask>();
        const CString error = chosen->helper.Parse(formatDefinition);
        if (!error.IsEmpty())
            return error;
        // A format drawn as the tree reads the tree; a pedigree with missing ancestors leaves
        // elements unmatched, and what was seen is used.
        CStringArray formatLines;
        SplitLinesDropTrailingEmpty(formatDefinition, formatLines);
        int nFormatFirst = 0;
        while (nFormatFirst < formatLines.GetSize() && formatLines[nFormatFirst].Trim().IsEmpty())
            ++nFormatFirst;
        const BOOL bTreeFormat = nFormatFirst < formatLines.GetSize() && IsTreeLine(formatLines[nFormatFirst]);
        bTreeMatched = bTree && bTreeFormat;
        if (bTreeMatched)
            chosen->helper.Match(treeText, FALSE);
        else
            chosen->helper.Match(text, kSkipLeadingLines);
    }
    const CTextFieldMaskHelper& helper = chosen->helper;
    std::vector<CString> values(static_cast<size_t>(helper.GetCount()));
    for (int i = 0; i < helper.GetCount(); ++i)
        values[static_cast<size_t>(i)] = helper.GetAt(i).m_strValue;
    if (bTreeMatched)
        KeepSeparatorsInNames(helper, settings, values);

    // The values by animal: the paths in character order, each once (the subject, then "D",
    // "DD", "DS", "S" ...), and each path's element names.
    using CElement = CTextFieldMaskHelper::CTextFieldMatchElt;
    std::map<CString, std::vector<const CElement*>> elementsByPath;
    // A table as large as the values, so that a large pedigree is not read through long chains.
    out.m_values.InitHashTable(static_cast<UINT>(std::max(17, helper.GetCount() | 1)));
    for (int i = 0; i < helper.GetCount(); ++i) {
        const CElement& e = helper.GetAt(i);
        const CString& value = values[static_cast<size_t>(i)];
        CString path;
        if (e.IsLiteral() || value.IsEmpty() || !PathOfElement(e.m_strName, path) || path.GetLength() > nMaxPath)
            continue;
        // Element names are unique in a format that parsed.
        elementsByPath[path].push_back(&e);
        out.m_values.SetAt(e.m_strName, value);
    }

    // Missing ancestors: their names are emptied and, without any name left, the animal goes;
    // its own ancestors stay.
    std::vector<CString> kept;
    for (const auto& [path, elements] : elementsByPath) {
        bool named = false;
        for (const char* field : {"_Name", "_TitledName"}) {
            CString value;
            if (!Lookup(out.m_values, path + field, value))
                continue;
            for (INT_PTR k = 0; k < settings.m_ignorePrefixes.GetSize(); ++k)
                if (StartsWithNoCase(value, settings.m_ignorePrefixes[k])) {
                    value.Empty();
                    out.m_values.SetAt(path + field, value);
                    break;
                }
            named = named || !value.IsEmpty();
        }
        if (named) {
            kept.push_back(path);
            continue;
        }
        for (const CElement* pElement : elements)
            out.m_values.RemoveKey(pElement->m_strName);
    }

    // The columns of every value, checked animal by animal.
    for (const CString& path : kept) {
        out.m_paths.Add(path);
        CImportTextItems animalColumns;
        const CString prefix = path + "_";
        for (const CElement* pElement : elementsByPath[path]) {
            const CString& name = pElement->m_strName;
            const CString fieldName = name.Mid(prefix.GetLength());
            EField field = FIELD_NONE, sub = FIELD_NONE;
            if (fieldName == "Name") {
                field = a_str_name;
            } else if (fieldName == "TitledName") {
                field = x_titledanimal;
            } else {
                int first = 0, second = 0;
                if (!FindAncestorFieldIds(fieldName, first, second)) {
                    CString message;
                    message.Format("'%s' was seen in the import format, but is not a valid import field",
                                   name.GetString());
                    return message;
                }
                field = first ? static_cast<EField>(first) : ignore;
                sub = static_cast<EField>(second);
            }
            const CString& columnParams = pElement->m_strParam;
            std::unique_ptr<CImportTextItem> column =
                CImportTextItem::Create(ColumnText(field, sub, columnParams), animals);
            if (!column) {
                CString message;
                message.Format("'%s' was seen in the import format, but is not a valid import field", name.GetString());
                return message;
            }
            if (columnParams.IsEmpty() && column->m_pPrototype)
                column->m_strParams = DefaultColumnParams(*column->m_pPrototype, settings);
            animalColumns.push_back(std::unique_ptr<CImportTextItem>(column->Clone()));
            out.m_columns[name] = std::move(column);
        }
        const CString complaint = CheckImportColumns(animalColumns, animals);
        if (!complaint.IsEmpty()) {
            CString message;
            message.Format("%s: %s", path.GetString(), complaint.GetString());
            return message;
        }
    }

    for (const CString& path : kept)
        out.m_nGenerations = std::max(out.m_nGenerations, path.GetLength());
    // The pedigree of an animal with no known parent is that animal alone, and imports as it.
    if (kept.empty())
        return "Insufficient ancestors located in this text pedigree";
    return CString();
}

CString BuildTextPedigreeVerifyText(const CTextPedDecoded& decoded)
{
    CAncTextFormTemplateData data;
    data.m_nGenerations =
        std::clamp(decoded.m_nGenerations, TEXTPED_IMPORT_MIN_GENERATIONS, TEXTPED_IMPORT_MAX_GENERATIONS);
    return RenderDecodedPedigree(data, decoded.m_values);
}

// ---- Importing -------------------------------------------------------------------------------------

BOOL RunTextPedigreeImport(const CImportContext& context, const CImportTextPedSettings& settings,
                           const CTextPedDecoded& decoded, int* pSubject)
{
    if (pSubject)
        *pSubject = ENTRY_NONE;
    CImportReport& report = context.m_report;
    const CImportPlace place = context.GetPlace();
    CReg* pReg = context.m_doc.GetReg(breg_animals);
    if (!pReg) {
        report.Error(place, "There is no such register.");
        return FALSE;
    }
    const CReg& reg = *pReg;
    auto builtIn = [&](EField field, EField sub) { return CImportTextItem::Create(ColumnText(field, sub, ""), reg); };
    const auto fatherByTitled = builtIn(a_refanimal_father, x_titledanimal);
    const auto fatherByName = builtIn(a_refanimal_father, a_str_name);
    const auto motherByTitled = builtIn(a_refanimal_mother, x_titledanimal);
    const auto motherByName = builtIn(a_refanimal_mother, a_str_name);
    const auto sexColumn = builtIn(x_sexandstatus, FIELD_NONE);
    if (!fatherByTitled || !fatherByName || !motherByTitled || !motherByName || !sexColumn) {
        report.Error(place, "Invalid import field");
        return FALSE;
    }
    const CString maleLetter = ExpandTerms("~MaleAnimalLetter~");
    const CString femaleLetter = ExpandTerms("~FemaleAnimalLetter~");

    INT_PTR next = 0;
    const ImportRecordSource source = [&](CImportEngine& engine) -> int {
        if (next >= decoded.m_paths.GetSize())
            return 0;
        const CString path = decoded.m_paths[next++];
        report.CountRead();
        engine.ResetRecord();
        engine.m_nRecordNumber = int(next);
        BOOL bCancel = FALSE;
        // The animal's columns stand together: their names start with its path and "_".
        const CString prefix = path + "_";
        for (auto it = decoded.m_columns.lower_bound(prefix);
             it != decoded.m_columns.end() && it->first.Left(prefix.GetLength()) == prefix; ++it) {
            CString value;
            decoded.m_values.Lookup(it->first, value);
            if (!engine.DecodeColumnValue(*it->second, value, bCancel))
                return -1;
        }
        // The parents by titled name, else by name; an emptied name links nothing.
        const std::pair<const char*, std::pair<const CImportTextItem*, const CImportTextItem*>> parents[] = {
            {"S", {fatherByTitled.get(), fatherByName.get()}}, {"D", {motherByTitled.get(), motherByName.get()}}};
        for (const auto& [letter, columns] : parents) {
            CString value;
            const CImportTextItem* pColumn = nullptr;
            if (decoded.m_values.Lookup(path + letter + "_TitledName", value))
                pColumn = columns.first;
            else if (decoded.m_values.Lookup(path + letter + "_Name", value))
                pColumn = columns.second;
            if (pColumn && !value.IsEmpty() && !engine.DecodeColumnValue(*pColumn, value, bCancel))
                return -1;
        }
        // An ancestor's sex is its place in the pedigree; the subject's only what the text says.
        if (!path.IsEmpty() &&
            !engine.DecodeColumnValue(*sexColumn, path.Right(1) == "S" ? maleLetter : femaleLetter, bCancel))
            return -1;
        return 1;
    };
    CImportSourcePass pass;
    pass.nReg = breg_animals;
    pass.source = source;
    int nFirst = ENTRY_NONE;
    pass.onRecordWritten = [&nFirst](int nEntry, int nRecordNumber, BOOL) {
        if (nRecordNumber == 1)
            nFirst = nEntry;
    };
    // The animals that were in the database already are named, with what the pedigree changed.
    CImportExistingRecords existing;
    existing.Follow(pass);
    if (!RunImportSources(context, {pass}, settings))
        return FALSE;
    existing.Report(
        report, reg,
        [&](const std::vector<int>& recordNumbers) { return std::vector<CImportPlace>(recordNumbers.size(), place); },
        "the pedigree", TRUE);
    if (pSubject && reg.IsEntAllocated(nFirst))
        *pSubject = nFirst;
    return TRUE;
}
