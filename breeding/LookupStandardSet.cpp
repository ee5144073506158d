// Reading a standard set from its clear-text file, and its options and sample groups.
#include "breeding/LookupStandardSet.h"

#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/base/Folders.h"

#include "foundation/ProgressDisplay.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "database/EntConfig.h"

#include <algorithm>

namespace {
// A set's file is a few kilobytes; anything far larger is not one.
constexpr ULONGLONG kMaxFileSize = 16u * 1024u * 1024u;
// Building the options of a set of more entries than this shows a wait window: the program's
// picture, no bar and no Cancel.
constexpr int kLargeSet = 2000;
constexpr UINT kWaitPicture = 103;
constexpr DWORD kWaitStyle = 0;

// Text without a "~" has no terms to expand and is returned as it is.
CString Expanded(const CString& text)
{
    return text.Find('~') >= 0 ? ExpandTerms(text) : text;
}

CString LineError(int nLine, LPCTSTR pszWhat)
{
    CString s;
    s.Format("line %d: %s", nLine, pszWhat);
    return s;
}
}  // namespace

CLookupStandardSet::CLookupStandardSet(LPCTSTR pszFileName, LPCTSTR pszSelectionPrompt)
    : m_strFileName(pszFileName ? pszFileName : ""), m_strPrompt(pszSelectionPrompt ? pszSelectionPrompt : "")
{}

CString CLookupStandardSet::GetFilePath() const
{
    return AppendPath(AppendPath(GetResourcesFolder(), "lookup"), m_strFileName);
}

// Empties what parsing and BuildOptions fill, but leaves the decoded flag, the result and the
// error text alone; the callers set those afterwards.
void CLookupStandardSet::Clear()
{
    m_fields.RemoveAll();
    m_cells.clear();
    m_optionNames.RemoveAll();
    m_optionCounts.clear();
    m_entOptions.clear();
    m_bOptionsBuilt = FALSE;
    for (auto& group : m_sampleGroups)
        group.clear();
    m_listFields.RemoveAll();
    m_listTexts.RemoveAll();
}

// The first outcome is kept, failure included: a file that could not be opened is not tried again,
// and the schema of a later call is not looked at.
BOOL CLookupStandardSet::Decode(const CEntConfig& schema, CString* pError)
{
    if (!m_bDecoded) {
        CString text, error;
        const CString path = GetFilePath();
        try {
            CFile file;
            if (!file.Open(path, CFile::modeRead))
                error = "the file " + path + " cannot be opened";
            else if (file.GetLength() > kMaxFileSize)
                error = "the file " + path + " is too large";
            else {
                std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
                // An empty file skips the read and goes on as empty text, which Parse then refuses
                // because it names no fields.
                if (!bytes.empty())
                    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
                text = CString(std::string_view(bytes));
            }
        } catch (CException&) {
            error = "the file " + path + " cannot be read";
        }
        // DecodeText is not reached when the file could not be had, so the failed state it would
        // otherwise record is set here.
        if (!error.IsEmpty()) {
            Clear();
            m_bDecoded = TRUE;
            m_bDecodeResult = FALSE;
            m_strDecodeError = error;
        } else
            DecodeText(schema, text, nullptr);
    }
    if (pError)
        *pError = m_strDecodeError;
    return m_bDecodeResult;
}

// Unlike Decode, this parses on every call and replaces whatever the set held before, including
// built options.
BOOL CLookupStandardSet::DecodeText(const CEntConfig& schema, const CString& text, CString* pError)
{
    Clear();
    CString error;
    m_bDecodeResult = Parse(schema, text, error);
    // Parse fills the members line by line, so an error halfway would otherwise leave the earlier
    // entries behind in a failed set.
    if (!m_bDecodeResult)
        Clear();
    m_strDecodeError = error;
    m_bDecoded = TRUE;
    if (pError)
        *pError = error;
    return m_bDecodeResult;
}

BOOL CLookupStandardSet::Parse(const CEntConfig& schema, const CString& text, CString& error)
{
    CStringArray lines;
    SplitLinesAtAnyBreak(lines, text);
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        // Counted from 1 over all lines, skipped ones included, so the number matches what a text
        // editor shows.
        const int nLine = static_cast<int>(i) + 1;
        const CString& line = lines[i];
        if (line.IsEmpty() || line[0] == '#')
            continue;
        CStringArray parts;
        // Empty parts are kept because position decides the field: two tabs in a row mean an empty
        // value, not a shift of the later ones.
        SplitString(line, parts, '\t', SPLIT_KEEPEMPTY);
        const CString kind = parts[0];
        if (kind == "Fields") {
            // Entry rows are sized and read by the field list, so it must not change once an entry
            // has been stored.
            if (m_fields.GetSize() > 0 || !m_cells.empty()) {
                error = LineError(nLine, "the fields are given twice or after the entries");
                return FALSE;
            }
            for (INT_PTR p = 1; p < parts.GetSize(); ++p) {
                const EField field = schema.FindFieldByKey(parts[p]);
                if (field == FIELD_NONE || m_fields.Contains(field)) {
                    error = LineError(nLine, "unknown or repeated field '" + parts[p] + "'");
                    return FALSE;
                }
                m_fields.Add(field);
            }
        } else if (kind == "Entry") {
            if (m_fields.GetSize() == 0) {
                error = LineError(nLine, "an entry before the fields");
                return FALSE;
            }
            // The extra one is the option name: with 3 fields, an entry may have up to 4 parts
            // after its kind.
            if (parts.GetSize() - 1 > m_fields.GetSize() + 1) {
                error = LineError(nLine, "more values than fields");
                return FALSE;
            }
            if (m_cells.size() >= nMaxEnts) {
                error = LineError(nLine, "too many entries");
                return FALSE;
            }
            CStringArray row;
            for (INT_PTR p = 1; p < parts.GetSize(); ++p)
                row.Add(parts[p]);
            // Every row gets exactly F + 1 cells, which lets GetCellText check a column against
            // the field count alone. With 3 fields, an option and one value are followed by two
            // empty cells.
            while (row.GetSize() < m_fields.GetSize() + 1)
                row.Add(CString());
            // A leading "*" would leave an empty name once BuildOptions cuts the text at the star.
            if (row[0].IsEmpty() || row[0][0] == '*') {
                error = LineError(nLine, "an entry without an option name");
                return FALSE;
            }
            m_cells.push_back(std::move(row));
        } else if (kind == "List") {
            // The field is looked up in the schema, not among the set's own fields, so a list
            // value may be for a field that the entries do not fill, and may stand before the
            // "Fields" line.
            const EField field = parts.GetSize() == 3 ? schema.FindFieldByKey(parts[1]) : FIELD_NONE;
            if (field == FIELD_NONE) {
                error = LineError(nLine, "a list value needs a known field and one value");
                return FALSE;
            }
            if (m_listFields.GetSize() >= nMaxListValues) {
                error = LineError(nLine, "too many list values");
                return FALSE;
            }
            m_listFields.Add(field);
            m_listTexts.Add(parts[2]);
        } else {
            error = LineError(nLine, "unknown line kind '" + kind + "'");
            return FALSE;
        }
    }
    if (m_fields.GetSize() == 0) {
        error = "the set names no fields";
        return FALSE;
    }

    // Sample groups: the numbers after the first "*" of column 0, separated by ":" (a ":"
    // inside round brackets does not separate).
    for (size_t e = 0; e < m_cells.size(); ++e) {
        const CString& first = m_cells[e][0];
        const int star = first.Find('*');
        if (star < 0)
            continue;
        CStringArray pieces;
        SplitString(first.Mid(star + 1), pieces, ':', 0, 0, '(', ')');
        for (INT_PTR p = 0; p < pieces.GetSize(); ++p) {
            CString piece = pieces[p];
            piece.Trim();
            // Numbers outside 1 to 9, and pieces that do not start with a number (atoi gives 0),
            // are ignored without an error. For "X*2:5(a:b):12" the pieces are "2", "5(a:b)" and
            // "12": the entry joins groups 2 and 5, and 12 is dropped.
            const int g = atoi(piece);
            if (g >= 1 && g <= nSampleGroups)
                m_sampleGroups[g - 1].push_back(static_cast<int>(e));
        }
    }
    return TRUE;
}

CString CLookupStandardSet::GetCellText(int nEntry, int nColumn) const
{
    // A column equal to the field count is valid, since column 0 is the option and the values run
    // from 1 to F.
    if (nEntry < 0 || nEntry >= GetEntCount() || nColumn < 0 || nColumn > GetFieldCount())
        AfxThrowInvalidArgException();
    return Expanded(m_cells[static_cast<size_t>(nEntry)][nColumn]);
}

CString CLookupStandardSet::GetListValueText(int i) const
{
    if (i < 0 || i >= GetListValueCount())
        AfxThrowInvalidArgException();
    return Expanded(m_listTexts[i]);
}

const std::vector<int>& CLookupStandardSet::GetSampleGroup(int nGroup) const
{
    if (nGroup < 1 || nGroup > nSampleGroups)
        AfxThrowInvalidArgException();
    return m_sampleGroups[nGroup - 1];
}

// Needs a decoded set. Run on an empty one it still counts as built, and only the Clear of a later
// decode lets it run again.
void CLookupStandardSet::BuildOptions()
{
    if (m_bOptionsBuilt)
        return;
    m_bOptionsBuilt = TRUE;
    // Sorting the options of a large set takes a moment: say so meanwhile.
    std::unique_ptr<CProgressDisplay> wait;
    if (GetEntCount() > kLargeSet && (wait = NewProgressDisplay()) != nullptr)
        wait->Start(nullptr, kWaitPicture, "Please wait...", kWaitStyle);
    CStringArray entOptionNames;
    for (int e = 0; e < GetEntCount(); ++e) {
        // The star is looked for in the expanded text, so "X*1:3" gives the option name "X".
        CString name = GetCellText(e, 0);
        const int star = name.Find('*');
        if (star >= 0)
            name = name.Left(star);
        entOptionNames.Add(name);
    }
    // The names are copied before sorting because entOptionNames must stay in entry order for the
    // second loop.
    m_optionNames.Copy(entOptionNames);
    SortStringArray(m_optionNames, FALSE);
    RemoveDuplicateStrings(m_optionNames, FALSE);
    m_optionCounts.assign(static_cast<size_t>(m_optionNames.GetSize()), 0);
    m_entOptions.assign(static_cast<size_t>(GetEntCount()), 0);
    for (int e = 0; e < GetEntCount(); ++e) {
        // The search finds every name, as the list was made from these same names, and it must
        // treat case as the removal of duplicates did. Entries of options "A", "B" and "a" give
        // two options, entry options 0, 1, 0 and counts 2 and 1.
        const int option = FindStringInArray(m_optionNames, entOptionNames[e], FALSE);
        m_entOptions[static_cast<size_t>(e)] = option;
        ++m_optionCounts[static_cast<size_t>(option)];
    }
}
