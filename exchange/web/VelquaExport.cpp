// The web database file set. Every line ends in LF (Linux server) or CR LF (Windows server);
// byte offsets count from 0 and grow by each line's length and its line end.
//
//   .DBW  one line per animal, in name order (record numbers 0, 1, ...):
//         record number|name|date of birth and COI|sire's record number|dam's record number|
//         URL|title|registration|breed|sex (M N F S)|awards|e-mail|web[|extra fields]
//         (a parent outside the export is -1), or the line template's expansion, whose
//         first field and fields 4 and 5 become record numbers as above when it has at least
//         six fields and which is written as it expands otherwise.
//   .IXW  record number|offset of its .DBW line
//   .BRW  sire's record number|keys of his breedings; then the same for each dam; then each
//         breeding: key|sire's record number|dam's record number|offspring's record numbers
//         (a breeding key is "11" and a number unique in the export)
//   .BXW  key of a .BRW line|its offset (the offsets run on through the three sections)
//   .KXW  keyword|record numbers of the animals whose name holds it
//
// Rules: (1) templates are expanded with the animal's field tokens, then bracket expressions;
// "|" is removed from a field and it is trimmed. (2) A line keeps only characters that fold to
// an ASCII letter and blank | 0-9 " _ - ' @ $ % * ( ) + = [ ] { } # ~ ; : . , / ?. (3) Animals
// whose sex is not set are left out and counted. (4) The set is complete or not written.
#include "exchange/web/VelquaExport.h"

#include "platform/base/FileSet.h"
#include "platform/base/FileSystem.h"

#include "foundation/BracketExpr.h"
#include "foundation/CharTables.h"
#include "foundation/FileSetNotice.h"
#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"
#include "foundation/Preferences.h"
#include "foundation/StringUtil.h"

#include "database/FieldIds.h"
#include "registers/FieldTokens.h"
#include "registers/Reg.h"
#include "registers/UnreliableEnts.h"

#include "exchange/ExportOutput.h"
#include "exchange/ImportReport.h"
#include "records/animal/AnimalPrefs.h"
#include "records/animal/BatchInbreeding.h"
#include "records/animal/Breedings.h"
#include "records/animal/Inbreeding.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

CString CExportVelquaSettings::DefaultLineTemplate()
{
    return "<RecordID>|<Name>|<DateOfBirth> COI: <InbreedingCoefficient>|[e-1,,<FatherRecordID>]|[e-1,,"
           "<MotherRecordID>]|<PictureFileName1,filename>|<ShortTitle>|<RegBody> <RegNo>|<Type>|<SexAndStatus,M,N,F,"
           "S>|[j<AdditionalTitles>]|<$LicencedUser1Email>|<$LicencedUser1Website>";
}

CString CExportVelquaSettings::ToString() const
{
    CStringArray items;
    items.Add("d");
    items.Add(m_strDbwFileName);
    items.Add(Bool3ToStr(m_bExportBreedings));
    items.Add(Bool3ToStr(m_bIncludeMissingParents));
    items.Add(Bool3ToStr(m_bLinux));
    items.Add(Bool3ToStr(m_bExportKeywords));
    items.Add(Bool3ToStr(m_bUseTextExpansion));
    items.Add(m_strLineTemplate);
    items.Add(IntToStr(m_nUrlMode));
    items.Add(IntToStr(m_nPictureNumber));
    items.Add(Bool3ToStr(m_bUseUrlPrefix));
    for (const CString* p : {&m_strUrlPrefix, &m_strOtherUrl, &m_strBreedTemplate, &m_strAwardsTemplate,
                             &m_strNameTemplate, &m_strExtraTemplate, &m_strRegTemplate, &m_strDobTemplate,
                             &m_strTitleTemplate, &m_strEmailTemplate, &m_strWebTemplate})
        items.Add(*p);
    items.Add(Bool3ToStr(m_bRemoveDiacriticsFromRecords));
    items.Add(Bool3ToStr(m_bRemoveDiacriticsFromKeywords));
    return PackStringArray(items);
}

void CExportVelquaSettings::FromString(const CString& text)
{
    SetDefaults();
    CStringArray items;
    if (!UnpackStringArray(text, items))
        return;
    const bool c = items.GetSize() == 22 && items[0] == "c", d = items.GetSize() == 24 && items[0] == "d";
    if (!c && !d)
        return;
    CExportVelquaSettings s;
    int flags[8] = {};
    const int flagItems[] = {2, 3, 4, 5, 6, 10, 22, 23};
    bool ok = true;
    for (int i = 0; i < (d ? 8 : 6); ++i)
        ok = ok && StrToBool3(items[flagItems[i]], flags[i]);
    ok = ok && StrToInt(items[8], s.m_nUrlMode) && StrToInt(items[9], s.m_nPictureNumber) && s.m_nUrlMode >= 0 &&
         s.m_nUrlMode <= 2 && s.m_nPictureNumber >= 1 && s.m_nPictureNumber <= 4;
    if (!ok)
        return;
    s.m_strDbwFileName = items[1];
    s.m_bExportBreedings = flags[0];
    s.m_bIncludeMissingParents = flags[1];
    s.m_bLinux = flags[2];
    s.m_bExportKeywords = flags[3];
    s.m_bUseTextExpansion = flags[4];
    s.m_strLineTemplate = items[7];
    s.m_bUseUrlPrefix = flags[5];
    CString* strings[] = {&s.m_strUrlPrefix,     &s.m_strOtherUrl,      &s.m_strBreedTemplate, &s.m_strAwardsTemplate,
                          &s.m_strNameTemplate,  &s.m_strExtraTemplate, &s.m_strRegTemplate,   &s.m_strDobTemplate,
                          &s.m_strTitleTemplate, &s.m_strEmailTemplate, &s.m_strWebTemplate};
    for (int i = 0; i < 11; ++i)
        *strings[i] = items[11 + i];
    if (d) {
        s.m_bRemoveDiacriticsFromRecords = flags[6];
        s.m_bRemoveDiacriticsFromKeywords = flags[7];
    }
    *this = s;
}

void GetVelquaFileNames(const CString& dbwName, CString (&names)[vf_count])
{
    // The extension is that of the file name: a "." in a folder's name is not one.
    const int slash = std::max(dbwName.ReverseFind('/'), dbwName.ReverseFind('\\'));
    const int dot = dbwName.ReverseFind('.');
    const CString base = dot > slash ? dbwName.Left(dot) : dbwName;
    names[vf_dbw] = dbwName;
    names[vf_ixw] = base + ".ixw";
    names[vf_brw] = base + ".brw";
    names[vf_bxw] = base + ".bxw";
    names[vf_kxw] = base + ".kxw";
}

namespace {

CString Clean(CString text)
{
    text.Remove('|');
    text.Trim();
    return text;
}

// Rule 2: what a web server's scripts can take.
CString FilterChars(const CString& text)
{
    static const char kKept[] = " |0123456789\"_-'@$%*()+=[]{}#~;:.,/?";
    std::string out;
    out.reserve(static_cast<size_t>(text.GetLength()));
    const char* s = text.GetString();
    const int len = text.GetLength();
    for (int pos = 0; pos < len;) {
        const int start = pos;
        const char32_t cp = Utf8Decode(s, len, pos);
        if (pos <= start)
            pos = start + 1;
        const uint32_t folded = AccentFoldChar(cp);
        const bool bLetter = (folded >= 'A' && folded <= 'Z') || (folded >= 'a' && folded <= 'z');
        if (bLetter || (cp < 0x80 && cp != 0 && std::strchr(kKept, static_cast<int>(cp))))
            out.append(s + start, static_cast<size_t>(pos - start));
    }
    return CString(out.data(), static_cast<int>(out.size()));
}

CString AddHttp(const CString& url)
{
    return url.IsEmpty() || url.Find("://") >= 0 ? url : "http://" + url;
}

class CVelquaWriter {
public:
    CVelquaWriter(CReg& reg, const CExportVelquaSettings& s, CExportOutput* (&outputs)[vf_count], CImportReport& report,
                  const VelquaProgress& progress)
        : m_reg(reg), m_s(s), m_out(outputs), m_report(report), m_progress(progress), m_inbreeding(reg)
    {
        GetVelquaFileNames(s.m_strDbwFileName, m_names);
    }

    BOOL Run(const std::vector<int>& scope, CVelquaOutcome& outcome);

    // The damaged animals exported.
    CUnreliableEnts m_damaged;

private:
    CString Expand(int nEntry, const CString& tmpl) const
    {
        return ExpandBracketExpressions(m_reg.ExpandFieldTokens(nEntry, Coefficient(nEntry, SexAndStatus(nEntry, tmpl)),
                                                                nullptr, nullptr, FIELDTOKENS_ESCAPE_BRACKETS));
    }
    // "<InbreedingCoefficient>" with the default generations and method: from the one pass over
    // the pedigree where it gives the calculator's answer, else from the calculator.
    CString Coefficient(int nEntry, const CString& tmpl) const;
    // The calculator's coefficient where the pass cannot give it; empty, with a warning, for
    // one that cannot be computed.
    CString CalculatedCoefficient(int nEntry) const;
    // "<SexAndStatus,M,N,F,S>": the text for an entire (or not known) male, a neutered male, an
    // entire female, a neutered female.
    CString SexAndStatus(int nEntry, const CString& tmpl) const
    {
        static const char kToken[] = "<SexAndStatus,";
        int at = tmpl.Find(kToken);
        if (at < 0)
            return tmpl;
        CString out = tmpl;
        CEnt* pEnt = m_reg.GetEnt(nEntry);
        for (; at >= 0; at = out.Find(kToken, at)) {
            const int end = out.Find('>', at);
            if (end < 0)
                break;
            CStringArray options;
            SplitString(out.Mid(at + 14, end - at - 14), options, ',', SPLIT_KEEPEMPTY);
            int n = 0;
            if (pEnt && !pEnt->IsFieldEmpty(a_flag_male)) {
                const BOOL bMale = pEnt->GetFieldVal(a_flag_male)->GetCanonicalText() == "t";
                const BOOL bNeutered =
                    !pEnt->IsFieldEmpty(a_flag_entire) && pEnt->GetFieldVal(a_flag_entire)->GetCanonicalText() == "f";
                n = (bMale ? 0 : 2) + (bNeutered ? 1 : 0);
            } else
                n = -1;
            const CString value = n >= 0 && n < options.GetSize() ? options[n] : CString();
            out = out.Left(at) + value + out.Mid(end + 1);
            at += value.GetLength();
        }
        return out;
    }
    // A template whose only token is document-wide expands once for every animal.
    CString Global(const CString& tmpl) const
    {
        const int lt = tmpl.Find('<');
        if (lt < 0 || tmpl.Mid(lt + 1, 1) != "$" || tmpl.Find('<', lt + 1) >= 0)
            return tmpl;
        return m_reg.ExpandFieldTokens(ENTRY_NONE, tmpl);
    }
    BOOL Step(int& nDone)
    {
        if (m_progress && !m_progress(++nDone, m_nTotal)) {
            m_report.Cancel();
            return FALSE;
        }
        return TRUE;
    }
    void Line(EVelquaFile file, const CString& text, LONGLONG& offset)
    {
        std::string bytes(text.GetString(), static_cast<size_t>(text.GetLength()));
        bytes += m_s.m_bLinux ? "\n" : "\r\n";
        m_out[file]->Write(bytes.data(), bytes.size());
        offset += static_cast<LONGLONG>(bytes.size());
    }
    void IndexLine(EVelquaFile file, const CString& key, LONGLONG offset)
    {
        CString line;
        line.Format("%s|%lld", key.GetString(), offset);
        LONGLONG ignored = 0;
        Line(file, line, ignored);
    }
    BOOL IsExported(int nEntry) const
    {
        return nEntry >= 0 && static_cast<size_t>(nEntry) < m_exported.size() &&
               m_exported[static_cast<size_t>(nEntry)];
    }
    // The record number, -1 outside the export.
    int NumberOf(int nEntry) const
    {
        return nEntry >= 0 && static_cast<size_t>(nEntry) < m_numberOf.size() ? m_numberOf[static_cast<size_t>(nEntry)]
                                                                              : -1;
    }
    CString RecordNo(int nEntry) const { return IntToStr(NumberOf(nEntry)); }
    // The record number of a record ID as the record-number index holds it: the entry number
    // written as IntToStr writes it; -1 for any other text.
    int NumberOfId(const CString& id) const
    {
        int n = 0;
        return StrToInt(id, n) && IntToStr(n) == id ? NumberOf(n) : -1;
    }
    CString RecordLine(int nEntry, const CString& email, const CString& web) const;
    // The name template's expansion, made once in the check.
    CString NameOf(int nEntry) const
    {
        return IsExported(nEntry) ? m_expandedNames[static_cast<size_t>(nEntry)]
                                  : Expand(nEntry, m_s.m_strNameTemplate);
    }
    // What "[e-1,,<FatherRecordID>]|[e-1,,<MotherRecordID>]" gives: the parents' record IDs, -1
    // for none.
    CString ParentIds(int nEntry) const
    {
        CEnt* pEnt = m_reg.GetEnt(nEntry);
        CString out;
        for (EField link : {a_refanimal_father, a_refanimal_mother}) {
            const int n = pEnt ? pEnt->GetRefOrDefault(link, ENTRY_NONE) : ENTRY_NONE;
            out += (link == a_refanimal_mother ? "|" : "") + (n == ENTRY_NONE ? CString("-1") : IntToStr(n));
        }
        return out;
    }
    CString PictureUrl(int nEntry) const;
    BOOL Renumber(CString& line, CString& recordNo);

    CReg& m_reg;
    const CExportVelquaSettings& m_s;
    CExportOutput* (&m_out)[vf_count];
    CImportReport& m_report;
    const VelquaProgress& m_progress;
    CString m_names[vf_count];
    int m_nTotal = 0;
    // By entry number: whether the animal is exported, its record number (-1: none) and its
    // name template's expansion, made once in the check.
    std::vector<char> m_exported;
    std::vector<int> m_numberOf;
    std::vector<CString> m_expandedNames;
    mutable CBatchInbreeding m_inbreeding;
    mutable std::unordered_set<int> m_uncomputed;  // animals whose coefficient was reported missing
};

CString CVelquaWriter::Coefficient(int nEntry, const CString& tmpl) const
{
    static const char kName[] = "InbreedingCoefficient";
    constexpr int nName = sizeof kName - 1;
    CString out;
    int copied = 0, depth = 0;
    const int n = tmpl.GetLength();
    for (int i = 0; i < n; ++i) {
        const char c = tmpl[i];
        if (c == '>' && depth > 0)
            --depth;
        if (c != '<')
            continue;
        // A token at the template's own level, not one written literally ("\<") or nested in a
        // token's name.
        const bool bToken = depth == 0 && (i == 0 || tmpl[i - 1] != '\\');
        ++depth;
        if (!bToken || i + nName + 1 >= n || tmpl[i + nName + 1] != '>' ||
            tmpl.Mid(i + 1, nName).CompareNoCase(kName) != 0)
            continue;
        CString value;
        if (!m_inbreeding.GetCoefficientText(nEntry, value))
            value = CalculatedCoefficient(nEntry);
        out += tmpl.Mid(copied, i - copied) + value;
        copied = i + nName + 2;
        i = copied - 1;
        depth = 0;
    }
    return copied == 0 ? tmpl : out + tmpl.Mid(copied);
}

CString CVelquaWriter::CalculatedCoefficient(int nEntry) const
{
    CICData result;
    GetAnimalInbreeding(m_reg, nEntry, animalpref::InbreedingGens(), animalpref::InbreedingOptimization(), result);
    if (!result.HasError())
        return result.FormatCoefficient();
    // The calculator's error code would read as a value in the web database: the place stays
    // empty and the report says which animal and why.
    CString why = result.IsTooManyAncestors() ? CString("too many ancestors") : result.m_strCircularity;
    why.Replace("\r\n", " ");
    why.Replace("\n", " ");
    why.Trim();
    if (m_uncomputed.insert(nEntry).second) {
        CString message;
        message.Format("'%s': the inbreeding coefficient cannot be computed (%s), so none is given.",
                       m_reg.GetEntName(nEntry).GetString(), why.GetString());
        m_report.Warn(CImportPlace(), message);
    }
    return CString();
}

CString CVelquaWriter::PictureUrl(int nEntry) const
{
    static const EField kPictures[] = {a_strpath_picture1, a_strpath_picture2, a_strpath_picture3, a_strpath_picture4};
    const int n = m_s.m_nPictureNumber >= 1 && m_s.m_nPictureNumber <= 4 ? m_s.m_nPictureNumber : 1;
    CEnt* pEnt = m_reg.GetEnt(nEntry);
    const EField field = kPictures[n - 1];
    const CString path = pEnt && !pEnt->IsFieldEmpty(field) ? pEnt->GetTextFieldVal(field) : CString();
    if (path.IsEmpty())
        return path;
    if (m_s.m_bUseUrlPrefix) {
        int cut = path.ReverseFind('\\');
        if (cut < 0)
            cut = path.ReverseFind('/');
        return m_s.m_strUrlPrefix + path.Mid(cut + 1);
    }
    const CString folder = Prefs().m_strDefaultPictureFolder;
    CString resolved = folder.IsEmpty() ? path : ResolveRelativePath(path, folder);
    resolved.Replace('\\', '/');
    return resolved;
}

CString CVelquaWriter::RecordLine(int nEntry, const CString& email, const CString& web) const
{
    if (m_s.m_bUseTextExpansion)
        return Expand(nEntry, m_s.m_strLineTemplate);
    auto templ = [&](const CString& t) { return t.IsEmpty() ? CString() : Clean(Expand(nEntry, t)); };
    CString url;
    if (m_s.m_nUrlMode == 1)
        url = PictureUrl(nEntry);
    else if (m_s.m_nUrlMode == 2 && !m_s.m_strOtherUrl.IsEmpty())
        url = Expand(nEntry, m_s.m_strOtherUrl);
    CString line = IntToStr(nEntry);
    for (const CString& field :
         {Clean(NameOf(nEntry)), Expand(nEntry, m_s.m_strDobTemplate), ParentIds(nEntry), url,
          templ(m_s.m_strTitleTemplate), templ(m_s.m_strRegTemplate), templ(m_s.m_strBreedTemplate),
          Expand(nEntry, "<SexAndStatus,M,N,F,S>"), templ(m_s.m_strAwardsTemplate), templ(email),
          web.IsEmpty() ? CString() : Clean(AddHttp(Expand(nEntry, web)))})
        line += "|" + field;
    if (!m_s.m_strExtraTemplate.IsEmpty()) {
        CString extra = Expand(nEntry, m_s.m_strExtraTemplate);
        extra.Trim();
        line += "|" + extra;
    }
    return line;
}

// The record ID and the parents' IDs become record numbers.
BOOL CVelquaWriter::Renumber(CString& line, CString& recordNo)
{
    // The places of the first five separators: fields 1 to 5 and the rest.
    int bars[5];
    int nBars = 0;
    for (int i = 0; i < line.GetLength() && nBars < 5; ++i)
        if (line[i] == '|')
            bars[nBars++] = i;
    if (nBars == 0) {
        recordNo.Empty();
        return TRUE;
    }
    CString id = line.Left(bars[0]);
    id.Trim();
    const int number = NumberOfId(id);
    if (number < 0) {
        CString message;
        message.Format("Invalid record ID '%s' seen - probably you have an invalid custom string set", id.GetString());
        m_report.Error(CImportPlace(), message);
        return FALSE;
    }
    recordNo = IntToStr(number);
    // A line of fewer than six fields is written as the template made it; its index line still
    // carries the record number.
    if (nBars < 5)
        return TRUE;
    CString parents[2];
    for (int i = 0; i < 2; ++i) {
        CString parent = line.Mid(bars[2 + i] + 1, bars[3 + i] - bars[2 + i] - 1);
        parent.Trim();
        int n = 0;
        if (parent.IsEmpty() || parent == "-1")
            parents[i] = parent;
        else if (StrToInt(parent, n) && n >= 0 && n < ENTRY_NONE && IsExported(n)) {
            const int p = NumberOfId(parent);
            if (p < 0) {
                CString message;
                message.Format(i == 0 ? "Invalid sire ID '%s' seen - probably you have an invalid custom string set"
                                      : "Invalid dam ID '%s' seen - probably you have an invalid custom string set",
                               parent.GetString());
                m_report.Error(CImportPlace(), message);
                return FALSE;
            }
            parents[i] = IntToStr(p);
        } else
            parents[i] = "-1";  // a parent outside the export
    }
    line = recordNo + line.Mid(bars[0], bars[2] - bars[0] + 1) + parents[0] + "|" + parents[1] + line.Mid(bars[4]);
    return TRUE;
}

BOOL CVelquaWriter::Run(const std::vector<int>& scope, CVelquaOutcome& outcome)
{
    // Checking: the sex must be set and the name template give a name.
    std::vector<int> order;
    for (int nEntry : scope) {
        CEnt* pEnt = m_reg.IsEntAllocated(nEntry) ? m_reg.GetEnt(nEntry) : nullptr;
        if (!pEnt || IsExported(nEntry))
            continue;
        if (pEnt->IsFieldEmpty(a_flag_male)) {
            ++outcome.nIgnored;
            continue;
        }
        CString name = Expand(nEntry, m_s.m_strNameTemplate);
        if (Clean(name).IsEmpty())
            continue;
        const size_t at = static_cast<size_t>(nEntry);
        if (at >= m_exported.size()) {
            const size_t size = std::max(at + 1, 2 * m_exported.size());
            m_exported.resize(size, 0);
            m_expandedNames.resize(size);
        }
        m_exported[at] = 1;
        m_expandedNames[at] = name;
        order.push_back(nEntry);
    }
    // In entry order, then by name through the case table (CompareCollatedNoCase), compared as
    // sort keys made once per animal.
    std::sort(order.begin(), order.end());
    std::vector<std::pair<std::string, int>> keyed;
    keyed.reserve(order.size());
    for (int nEntry : order) {
        CEnt* pEnt = m_reg.GetEnt(nEntry);
        const CString name = pEnt->IsFieldEmpty(a_str_name) ? CString() : pEnt->GetTextFieldVal(a_str_name);
        keyed.emplace_back(std::string(), nEntry);
        AppendTextSortKey(name, name.GetLength(), CT_NOCASE, keyed.back().first);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const int n = static_cast<int>(keyed.size());
    m_numberOf.assign(m_exported.size(), -1);
    for (int i = 0; i < n; ++i) {
        order[static_cast<size_t>(i)] = keyed[static_cast<size_t>(i)].second;
        m_numberOf[static_cast<size_t>(order[static_cast<size_t>(i)])] = i;
    }
    outcome.nExported = n;
    for (int nEntry : order)
        m_damaged.Note(m_reg, nEntry);
    m_nTotal = 2 * n + (m_s.m_bExportBreedings ? n : 0) + (m_s.m_bExportKeywords ? n : 0);
    int nDone = 0, nSinceTrim = 0;
    auto trim = [&] {
        if (++nSinceTrim >= 100) {
            m_reg.TrimResidentEnts(FALSE);
            nSinceTrim = 0;
        }
    };

    // The breedings of the exported animals.
    CBreedingsList breedings;
    if (m_s.m_bExportBreedings) {
        for (int nEntry : order) {
            CEnt* pEnt = m_reg.GetEnt(nEntry);
            if (!pEnt->IsFieldEmpty(a_date_birth)) {
                int y = 0, m = 0, d = 0;
                pEnt->GetDateFieldVal(a_date_birth, y, m, d);
                int father = pEnt->GetRefOrDefault(a_refanimal_father, ENTRY_NONE);
                int mother = pEnt->GetRefOrDefault(a_refanimal_mother, ENTRY_NONE);
                if (!IsExported(father))
                    father = ENTRY_NONE;
                if (!IsExported(mother))
                    mother = ENTRY_NONE;
                const bool bBoth = father != ENTRY_NONE && mother != ENTRY_NONE;
                if ((father != ENTRY_NONE || mother != ENTRY_NONE) && (bBoth || m_s.m_bIncludeMissingParents))
                    breedings.Add(nullptr, nEntry, father, mother, CDateYMD(y, m, d));
                trim();
            }
            if (!Step(nDone))
                return FALSE;
        }
        breedings.Flush();
    }

    // The keywords of the names: one entry for every word, parenthesised groups whole; words
    // that differ only in accents or case are one keyword, written as it was first met. Words
    // are found by their sort key (CompareText with CT_NOCASE and CT_EMPTYLAST) and listed in
    // its order.
    struct CKeyword {
        CString word;
        std::vector<int> entries;
    };
    std::vector<CKeyword> keywords;
    std::unordered_map<std::string, size_t> keywordOf;
    std::string key;
    if (m_s.m_bExportKeywords) {
        for (int nEntry : order) {
            CString text = m_expandedNames[static_cast<size_t>(nEntry)];
            if (m_s.m_bRemoveDiacriticsFromKeywords)
                text = FilterChars(FoldAccents(text, TRUE));
            CStringArray parts;
            SplitString(text, parts, ' ', 0, 0, '(', ')');
            for (INT_PTR i = 0; i < parts.GetSize(); ++i) {
                CString word = Clean(parts[i]);
                if (word.IsEmpty())
                    continue;
                word.MakeLower();
                key.clear();
                AppendTextSortKey(word, word.GetLength(), CT_NOCASE | CT_EMPTYLAST, key);
                const auto [it, bNew] = keywordOf.emplace(key, keywords.size());
                if (bNew)
                    keywords.push_back({word, {}});
                keywords[it->second].entries.push_back(nEntry);
            }
            trim();
            if (!Step(nDone))
                return FALSE;
        }
    }
    nDone += n;  // the record numbers were assigned with the order

    // The records and their offsets.
    const CString email = Global(m_s.m_strEmailTemplate), web = Global(m_s.m_strWebTemplate);
    LONGLONG offset = 0;
    for (int nEntry : order) {
        CString line = RecordLine(nEntry, email, web), recordNo;
        if (!Renumber(line, recordNo))
            return FALSE;
        if (m_s.m_bRemoveDiacriticsFromRecords)
            line = FoldAccents(line, TRUE);
        line = FilterChars(line);
        line.Trim();
        IndexLine(vf_ixw, recordNo, offset);
        Line(vf_dbw, line, offset);
        trim();
        if (!Step(nDone))
            return FALSE;
    }

    // The breedings by sire, by dam, and each with its offspring.
    if (m_s.m_bExportBreedings) {
        std::unordered_map<const CBreeding*, int> keys;
        for (size_t i = 0; i < breedings.m_master.size(); ++i)
            keys[breedings.m_master[i]] = static_cast<int>(i) + 1;
        auto keyOf = [&](const CBreeding* b) {
            CString k;
            k.Format("11%d", keys[b]);
            return k;
        };
        LONGLONG brwOffset = 0;
        CBreedingRefs byDam;
        for (int pass = 0; pass < 2; ++pass) {
            CBreedingRefs sorted = breedings.m_master;
            SortBreedings(sorted, pass == 0 ? bo_father_mother_date : bo_mother_father_date);
            if (pass == 1)
                byDam = sorted;
            CString line, key;
            int previous = ENTRY_NONE;
            for (const CBreeding* b : sorted) {
                const int parent = pass == 0 ? b->m_nFather : b->m_nMother;
                if (parent == ENTRY_NONE)
                    continue;
                if (parent != previous) {
                    if (!line.IsEmpty()) {
                        IndexLine(vf_bxw, key, brwOffset);
                        Line(vf_brw, line, brwOffset);
                    }
                    key = RecordNo(parent);
                    line = key + "|";
                    previous = parent;
                } else
                    line += ",";
                line += keyOf(b);
            }
            if (!line.IsEmpty()) {
                IndexLine(vf_bxw, key, brwOffset);
                Line(vf_brw, line, brwOffset);
            }
        }
        for (const CBreeding* b : byDam) {
            CString offspring;
            for (INT_PTR i = 0; i < b->m_offspring.GetSize(); ++i)
                offspring += (i ? "," : "") + RecordNo(static_cast<int>(b->m_offspring[i]));
            const CString key = keyOf(b);
            IndexLine(vf_bxw, key, brwOffset);
            Line(vf_brw, key + "|" + RecordNo(b->m_nFather) + "|" + RecordNo(b->m_nMother) + "|" + offspring,
                 brwOffset);
        }
    }

    if (m_s.m_bExportKeywords) {
        std::vector<std::pair<const std::string*, size_t>> sorted;
        sorted.reserve(keywords.size());
        for (const auto& [k, at] : keywordOf)
            sorted.emplace_back(&k, at);
        std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return *a.first < *b.first; });
        LONGLONG ignored = 0;
        for (const auto& [k, at] : sorted) {
            const CKeyword& keyword = keywords[at];
            CString line = keyword.word + "|";
            for (size_t i = 0; i < keyword.entries.size(); ++i)
                line += (i ? "," : "") + RecordNo(keyword.entries[i]);
            Line(vf_kxw, line, ignored);
        }
    }
    return TRUE;
}

}  // namespace

BOOL WriteVelquaFiles(CReg& animals, const std::vector<int>& scope, const CExportVelquaSettings& settings,
                      CExportOutput* (&outputs)[vf_count], CImportReport& report, CVelquaOutcome* pOutcome,
                      const VelquaProgress& progress)
{
    CVelquaOutcome outcome;
    const bool bMissing = !outputs[vf_dbw] || !outputs[vf_ixw] ||
                          (settings.m_bExportBreedings && (!outputs[vf_brw] || !outputs[vf_bxw])) ||
                          (settings.m_bExportKeywords && !outputs[vf_kxw]);
    if (bMissing) {
        report.Error(CImportPlace(), "No file to write to.");
        return FALSE;
    }
    CVelquaWriter writer(animals, settings, outputs, report, progress);
    const BOOL bDone = writer.Run(scope, outcome) && !report.MustRollBack();
    if (pOutcome)
        *pOutcome = outcome;
    if (bDone)
        WarnOfUnreliableEnts(writer.m_damaged, report);
    if (bDone && outcome.nIgnored > 0) {
        CString message;
        message.Format("%d record(s) ignored because the sex was not set.", outcome.nIgnored);
        report.Note(CImportPlace(), message);
    }
    return bDone;
}

BOOL ExportVelquaFiles(CReg& animals, const std::vector<int>& scope, const CExportVelquaSettings& settings,
                       CImportReport& report, CVelquaOutcome* pOutcome, const VelquaProgress& progress)
{
    CString names[vf_count];
    GetVelquaFileNames(settings.m_strDbwFileName, names);
    const bool bWanted[vf_count] = {true, true, !!settings.m_bExportBreedings, !!settings.m_bExportBreedings,
                                    !!settings.m_bExportKeywords};
    // A viewer of the set reads the records by the offsets of the other files: the set is
    // replaced whole or not at all, also across a kill (CSaveFileSet).
    CSaveFileSet set;
    // What the set found at its journal's names and could not use, told once its first file is
    // made (or when that failed).
    bool bToldNotices = false;
    const auto tellNotices = [&] {
        for (const CFileSetNotice& notice : set.GetNotices())
            report.Warn(CImportPlace(), DescribeFileSetNotice(notice));
        bToldNotices = true;
    };
    try {
        std::unique_ptr<CExportFile> files[vf_count];
        CExportOutput* outputs[vf_count] = {};
        for (int i = 0; i < vf_count; ++i)
            if (bWanted[i]) {
                files[i] = std::make_unique<CExportFile>(set.Add(names[i]));
                outputs[i] = files[i].get();
                if (!bToldNotices)
                    tellNotices();
            }
        if (WriteVelquaFiles(animals, scope, settings, outputs, report, pOutcome, progress)) {
            for (auto& file : files)
                if (file)
                    file->Flush();
            set.Commit();
            return TRUE;
        }
    } catch (CException& e) {
        if (!bToldNotices)
            tellNotices();
        report.AddException(e);
    }
    set.Discard();
    const CString folder = GetPathFolder(MakeAbsolutePath(names[vf_dbw]));
    CString outcome;
    if (set.IsLeftUnfinished())
        outcome.Format("The files in %s are not all of one export: putting the earlier ones back failed. It is "
                       "tried again when the web database is next exported there and when the program next starts.",
                       folder.GetString());
    else
        outcome.Format("The files in %s are as they were before the export.", folder.GetString());
    report.SetOutcome(outcome);
    return FALSE;
}
