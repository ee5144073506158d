// Map: settings; the built-in formats; preparing and decoding the text (values, paths, missing
// ancestors, columns); the verification text; the import, one animal per path.
#include "exchange/textped/TextPedigreeImport.h"

#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"
#include "foundation/Sort.h"
#include "foundation/Terms.h"

#include "database/FieldIds.h"
#include "database/RegDoc.h"
#include "fields/DateFieldVal.h"
#include "fields/FieldValHost.h"
#include "fields/TextFieldMask.h"
#include "registers/Reg.h"

#include "exchange/ImportReport.h"
#include "exchange/import/ImportEngine.h"
#include "forms/TextPedigreeTemplate.h"
#include "records/RegisterNumbers.h"
#include "typeset/StyleConfig.h"

#include <algorithm>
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

void MakeAutoImportMasks(int nGenerations, CStringArray& masks)
{
    masks.RemoveAll();
    const int n = std::clamp(nGenerations, TEXTPED_IMPORT_MIN_GENERATIONS, TEXTPED_IMPORT_MAX_GENERATIONS);

    // The importable text pedigree of the text pedigree form.
    CAncTextFormTemplateData data;
    data.m_nImportable = data.m_nCompact = 1;
    data.m_nGenerations = n;
    data.ApplyToAll(STYLECODE_IMPORTABLE);
    masks.Add(BuildDecodingMask(data));

    // One line per ancestor, generation by generation.
    const CString female = ExpandTerms("~FemaleLetter~"), male = ExpandTerms("~MaleLetter~");
    // Every character of a letter escaped, so that the format reads it as text.
    const auto literal = [](const CString& word) {
        CString out;
        for (int i = 0; i < word.GetLength(); ++i)
            out += CString("\\") + word[i];
        return out;
    };
    const CString femaleLiteral = literal(female), maleLiteral = literal(male);
    // Built in a standard string: sixteen generations are 131,070 lines.
    std::string mask = "_TitledName-*-1-0 - Ignore-*-0-0\nIgnore-*-0-0\n\n";
    CString line;
    line.Format("_Sex-*-1-0-#%s:%s# - Ignore-*-0-0\n", female.GetString(), male.GetString());
    mask += line.GetString();
    for (int g = 1; g <= n; ++g) {
        mask += "--\\GIgnore-*-0-0\n";
        for (DWORD j = 0; j < (DWORD(1) << g); ++j) {
            CString path;
            for (int bit = g - 1; bit >= 0; --bit)
                path += (j >> bit) & 1 ? 'D' : 'S';
            mask += ' ';
            mask += ((j & 1) ? femaleLiteral : maleLiteral).GetString();
            mask += '-';
            mask += path.GetString();
            mask += "_TitledName-*-0-0 -Ignore-*-0-0\n";
        }
    }
    masks.Add(CString(std::string_view(mask)));
}

// ---- Decoding ------------------------------------------------------------------------------------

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
    CString out;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        out += lines[i] + "\n";
    return out;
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

    // Leading lines that are not the pedigree's (a title, the heading) are passed over.
    constexpr BOOL kSkipLeadingLines = TRUE;
    CTextFieldMaskHelper chosen;
    if (settings.m_bDecodeAutomatically) {
        CStringArray masks;
        MakeAutoImportMasks(settings.m_nGenerations, masks);
        int best = -1;
        for (INT_PTR m = 0; m < masks.GetSize(); ++m) {
            CTextFieldMaskHelper helper;
            if (!helper.Parse(masks[m]).IsEmpty() || !helper.Match(text, kSkipLeadingLines).IsEmpty())
                continue;
            int captured = 0;
            for (int i = 0; i < helper.GetCount(); ++i)
                captured += !helper.GetAt(i).IsLiteral() && !helper.GetAt(i).m_strValue.IsEmpty() ? 1 : 0;
            if (captured > best) {
                best = captured;
                chosen.Parse(masks[m]);
                chosen.Match(text, kSkipLeadingLines);
            }
        }
        if (best < 0)
            return "Unable to decode pedigree";
    } else {
        const CString error = chosen.Parse(formatDefinition);
        if (!error.IsEmpty())
            return error;
        // A pedigree with missing ancestors leaves elements unmatched; what was seen is used.
        chosen.Match(text, kSkipLeadingLines);
    }

    std::map<CString, CString> params;
    for (int i = 0; i < chosen.GetCount(); ++i) {
        const auto& e = chosen.GetAt(i);
        CString path;
        if (e.IsLiteral() || e.m_strValue.IsEmpty() || !PathOfElement(e.m_strName, path))
            continue;
        out.m_values.SetAt(e.m_strName, e.m_strValue);
        params[e.m_strName] = e.m_strParam;
    }

    // The paths in character order, each once: the subject, then "D", "DD", "DS", "S" ...
    std::vector<CString> paths;
    for (POSITION pos = out.m_values.GetStartPosition(); pos;) {
        CString name, value, path;
        out.m_values.GetNextAssoc(pos, name, value);
        PathOfElement(name, path);
        paths.push_back(path);
    }
    std::sort(paths.begin(), paths.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());

    // Missing ancestors: their names are emptied and, without any name left, the animal goes;
    // its own ancestors stay.
    std::vector<CString> kept;
    for (const CString& path : paths) {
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
        std::vector<CString> gone;
        for (POSITION pos = out.m_values.GetStartPosition(); pos;) {
            CString name, value;
            out.m_values.GetNextAssoc(pos, name, value);
            if (name.Left(path.GetLength() + 1) == path + "_")
                gone.push_back(name);
        }
        for (const CString& name : gone)
            out.m_values.RemoveKey(name);
    }

    // The columns of every value, checked animal by animal.
    for (const CString& path : kept) {
        out.m_paths.Add(path);
        CImportTextItems animalColumns;
        for (POSITION pos = out.m_values.GetStartPosition(); pos;) {
            CString name, value;
            out.m_values.GetNextAssoc(pos, name, value);
            const CString prefix = path + "_";
            if (name.GetLength() <= prefix.GetLength() || name.Left(prefix.GetLength()) != prefix)
                continue;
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
            CString columnParams = params[name];
            std::unique_ptr<CImportTextItem> column =
                CImportTextItem::Create(ColumnText(field, sub, columnParams), animals);
            if (!column) {
                CString message;
                message.Format("'%s' was seen in the import format, but is not a valid import field", name.GetString());
                return message;
            }
            if (columnParams.IsEmpty() && column->m_pPrototype) {
                if (dynamic_cast<CDateFieldVal*>(column->m_pPrototype.get()) && !settings.m_strDateFormat.IsEmpty())
                    column->m_strParams = "A:" + settings.m_strDateFormat;
                else
                    column->m_strParams = column->m_pPrototype->GetDefaultImportParams(nullptr);
            }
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

    for (POSITION pos = out.m_values.GetStartPosition(); pos;) {
        CString name, value, path;
        out.m_values.GetNextAssoc(pos, name, value);
        if (!value.IsEmpty() && PathOfElement(name, path))
            out.m_nGenerations = std::max(out.m_nGenerations, path.GetLength());
    }
    if (out.m_nGenerations == 0)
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
                           const CTextPedDecoded& decoded)
{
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
        for (const auto& [name, column] : decoded.m_columns) {
            if (name.GetLength() <= path.GetLength() + 1 || name.Left(path.GetLength() + 1) != path + "_")
                continue;
            CString value;
            decoded.m_values.Lookup(name, value);
            if (!engine.DecodeColumnValue(*column, value, bCancel))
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
    return RunImportSource(context, breg_animals, settings, source);
}
