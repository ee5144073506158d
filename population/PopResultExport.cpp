/*
 * Turns a result table into quoted CSV or tab-separated text on disk and holds small window-free
 * calculations for the result dialogs. An export runs from WritePopResultsExport, which watches
 * the register document, into WritePopExport, which formats each row with FormatPopExportLine,
 * gathers it in a CLineWriter and commits a temporary file to the target path. The outcome comes
 * back as an enum, with error text and damaged-record text in separate strings. The path, width,
 * column-choice and scrolling helpers keep no state.
 */
#include "population/PopResultExport.h"

#include "platform/base/Exceptions.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TempFile.h"

#include "foundation/CopyFiles.h"
#include "foundation/NumberText.h"

#include "database/RegDoc.h"
#include "registers/Reg.h"
#include "registers/UnreliableEnts.h"

#include "population/Pop.h"

#include <algorithm>
#include <cerrno>
#include <string>

EPopExportFormat GetPopExportFormat(LPCTSTR pszPath)
{
    // Only the last four characters count: "list.Csv" gives csv, while "list.csv.bak" gives none.
    // A null path is taken as empty and gives none too.
    CString ext = CString(pszPath ? pszPath : "").Right(4);
    ext.MakeUpper();
    if (ext == ".CSV")
        return EPopExportFormat::csv;
    if (ext == ".TXT")
        return EPopExportFormat::txt;
    return EPopExportFormat::none;
}

void FormatPopExportLine(EPopExportFormat format, const std::vector<CString>& fields, CString& line)
{
    std::string out;
    // Any format but csv, none included, takes the tab-separated branch.
    const bool csv = format == EPopExportFormat::csv;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += csv ? ',' : '\t';
        LPCTSTR p = fields[i];
        if (csv) {
            out += '"';
            for (; *p; ++p) {
                // The field a"b comes out as "a""b". Line breaks inside the field are kept, since
                // the quotes hold them within it.
                if (*p == '"')
                    out += '"';
                out += *p;
            }
            out += '"';
        } else {
            for (; *p; ++p)
                out += (*p == '\t' || *p == '\r' || *p == '\n') ? ' ' : *p;
        }
    }
    line = out.c_str();
}

namespace {

// Lines are gathered and written in blocks: one system call per line is slow on long lists.
class CLineWriter {
public:
    // Keeps a reference, so the file must outlive the writer. Nothing is flushed on destruction:
    // lines still buffered are lost unless Flush is called.
    explicit CLineWriter(CFile& file) : m_file(file) {}
    void Add(const CString& line)
    {
        m_buffer.append(static_cast<LPCTSTR>(line), static_cast<size_t>(line.GetLength()));
        m_buffer += "\r\n";
        // Tested after the append, so a block can exceed 65536 bytes by part of a line.
        if (m_buffer.size() >= 1 << 16)
            Flush();
    }
    void Flush()
    {
        if (!m_buffer.empty())
            m_file.Write(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
        m_buffer.clear();
    }

private:
    CFile& m_file;
    std::string m_buffer;
};

int ErrnoOf(const CFileException& e)
{
    // An exception without a system error code is reported as a general I/O error, so the message
    // always has an errno to work from.
    return e.m_lOsError > 0 ? static_cast<int>(e.m_lOsError) : EIO;
}

}  // namespace

EPopExportResult WritePopExport(const CPopExportTable& table, LPCTSTR pszPath, EPopExportFormat format,
                                const PopExportProgress& progress, CString& message)
{
    message.Empty();
    CSaveTempFile temp;
    try {
        temp.Create(pszPath);
    } catch (const CFileException& e) {
        message = FormatFileError(EFileErrorOp::openWrite, pszPath, ErrnoOf(e));
        return EPopExportResult::failed;
    }

    // A negative count becomes 0 here, before the cast to size_t would turn it into a huge vector
    // size.
    const int nColumns = std::max(0, table.GetColumnCount());
    const int nRows = std::max(0, table.GetRowCount());
    std::vector<CString> fields(static_cast<size_t>(nColumns));
    CString line;
    CLineWriter writer(temp.GetFile());
    try {
        if (table.HasHeadings()) {
            for (int c = 0; c < nColumns; ++c)
                fields[static_cast<size_t>(c)] = table.GetHeadingText(c);
            FormatPopExportLine(format, fields, line);
            writer.Add(line);
        }
        for (int r = 0; r < nRows; ++r) {
            for (int c = 0; c < nColumns; ++c)
                fields[static_cast<size_t>(c)] = table.GetCellText(r, c);
            FormatPopExportLine(format, fields, line);
            writer.Add(line);
            // The row may still be in the buffer at this point. An empty progress function is
            // skipped, and a false answer after the last row still discards the export.
            if (progress && !progress(r + 1)) {
                temp.Discard();
                return EPopExportResult::cancelled;
            }
        }
        // Writes the last partial block. It has to come before the commit, and inside this try so
        // that a failure is reported as a write error.
        writer.Flush();
    } catch (const CFileException& e) {
        temp.Discard();
        message = FormatFileError(EFileErrorOp::write, pszPath, ErrnoOf(e));
        return EPopExportResult::failed;
    }
    try {
        temp.CommitReplace(pszPath);
    } catch (const CFileException& e) {
        // The commit removes the temporary file itself when it fails.
        message = FormatFileError(EFileErrorOp::close, pszPath, ErrnoOf(e));
        return EPopExportResult::failed;
    }
    return EPopExportResult::saved;
}

CString ResolvePopExportPath(LPCTSTR pszStored, LPCTSTR pszDocuments)
{
    CString stored = pszStored ? pszStored : "";
    if (stored.IsEmpty())
        return pszDocuments ? pszDocuments : "";
    // An absolute path returns before the replacement below, so a backslash in one of its names
    // survives.
    if (stored[0] == '/')
        return stored;
    // Paths stored by older versions separate folders with backslashes.
    stored.Replace('\\', '/');
    return JoinPath(pszDocuments ? pszDocuments : "", stored);
}

EPopExportResult WritePopResultsExport(const CPop& pop, const CPopExportTable& table, LPCTSTR pszPath,
                                       EPopExportFormat format, const PopExportProgress& progress, CString& message,
                                       CString& warning)
{
    // The first kind that has a register supplies the document; it stays null when none has.
    CRegDoc* pDoc = nullptr;
    for (int kind = 0; kind < popKindCount && !pDoc; ++kind)
        if (const CReg* pReg = pop.GetReg(static_cast<EPopKind>(kind)))
            pDoc = pReg->GetDoc();
    CUnreliableEnts damaged;
    EPopExportResult result;
    {
        // The inner block ends the watch before the collected records are read below.
        CUnreliableReadWatch watch(pDoc, damaged);
        result = WritePopExport(table, pszPath, format, progress, message);
    }
    // Adds the records already noted by the population to those met during the export. The warning
    // is filled in for cancelled and failed exports as well.
    damaged.NoteEach(pop.GetUnreliableEnts());
    warning = GetPopResultsWarning(damaged);
    return result;
}

CString GetPopResultsWarning(const CUnreliableEnts& damaged)
{
    // Records named before the others are given by number.
    constexpr int kNamed = 8;
    return damaged.IsEmpty()
               ? CString()
               : "Warning: " + damaged.GetWarning("were read for the population these results come from", kNamed);
}

CString FormatPopExportSaved(int rows, LPCTSTR pszPath, LPCTSTR pszWarning)
{
    CString text;
    text.Format("%s saved to '%s'.", static_cast<LPCTSTR>(FormatQuantity(rows, "row", "rows")), pszPath);
    if (pszWarning && *pszWarning)
        text += CString("\n\n") + pszWarning;
    return text;
}

int GetPopColumnDefaultWidth(int id)
{
    // A column id above 119 needs this limit raised, or its width is 0. Ids within the limit that
    // no list below names get 6.
    if (id < 1 || id > 119)
        return 0;
    if (id == 1 || id == 21)
        return 4;
    if (id == 2 || id == 22 || (id >= 30 && id <= 37) || id == 48 || id == 49 || id == 59 || id == 68)
        return 8;
    if (id == 3 || id == 23 || id == 24 || id == 56 || id == 65)
        return 28;
    if ((id >= 4 && id <= 20) || id == 25 || id == 26 || id == 38 || id == 50 || id == 53 || id == 55 || id == 57 ||
        id == 58 || id == 64 || id == 66 || id == 67 || (id >= 73 && id <= 102) || id == 110 || id == 111 ||
        (id >= 115 && id <= 117) || id == 119)
        return 10;
    return 6;
}

std::vector<CPopColumnChoice> CollectPopColumnChoices(const std::vector<CPopReport_List::CColumnGroup>& groups)
{
    std::vector<std::pair<int, CPopColumnChoice>> entries;
    for (size_t i = 0; i < groups.size(); ++i) {
        const auto& g = groups[i];
        if (g.m_nState & POP_COLUMN_GROUP_FIXED)
            continue;
        // The index is taken before sorting, so it still points into the caller's table
        // afterwards.
        entries.push_back(
            {g.m_nPosition, {g.m_nId, static_cast<int>(i), (g.m_nState & POP_COLUMN_GROUP_VISIBLE) != 0}});
    }
    // Only positions are compared: entries 0, 1, 2 at positions 3, 1, 3 come out as 1, 0, 2.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<CPopColumnChoice> choices;
    for (const auto& e : entries) {
        // Cutting after the sort means the groups dropped are those with the highest positions.
        if (choices.size() >= POP_MAX_COLUMN_CHOICES)
            break;
        choices.push_back(e.second);
    }
    return choices;
}

int GetPopDefaultSplitPos(int w)
{
    // For w = 400 this gives 300; for w = 240 three quarters is 180, so the minimum of 200
    // applies.
    return std::max(200, 3 * w / 4);
}

int PopTabbedTextScrollTarget(int code, int c, int l, int s, int m, int track)
{
    // The wider type keeps a sum of two large ints from overflowing before it is clamped.
    long long pos = c;
    switch (code) {
    case 0:
        pos = static_cast<long long>(c) - l;
        break;
    case 1:
        pos = static_cast<long long>(c) + l;
        break;
    case 2:
        pos = static_cast<long long>(c) - s;
        break;
    case 3:
        pos = static_cast<long long>(c) + s;
        break;
    case 5:
        pos = track;
        break;
    case 6:
        pos = 0;
        break;
    case 7:
        pos = m;
        break;
    default:
        break;
    }
    // From 95 with a line of 10 and a maximum of 100, line down gives 105 and ends at 100. The
    // lower bound is applied last, so a negative maximum still yields 0.
    if (pos > m)
        pos = m;
    if (pos < 0)
        pos = 0;
    return static_cast<int>(pos);
}
