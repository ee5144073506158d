// Writing a shown result (a list or a matrix) to a CSV or text file, and the small rules of
// the result dialogs that need no window: default column widths, the choices of "Columns...",
// the first split position and the scrolling of the details pane.
#pragma once

#include "platform/base/String.h"

#include "population/PopReport.h"

#include <functional>
#include <vector>

// What a result view shows, in display order: the dialog's view answers these for the export.
class CPopExportTable {
public:
    virtual ~CPopExportTable() = default;
    virtual int GetRowCount() const = 0;
    virtual int GetColumnCount() const = 0;
    virtual bool HasHeadings() const = 0;
    virtual CString GetHeadingText(int column) const = 0;
    virtual CString GetCellText(int row, int column) const = 0;
};

enum class EPopExportFormat { none, csv, txt };

// The form the name's extension asks for (".csv" or ".txt", any case); none for any other.
EPopExportFormat GetPopExportFormat(LPCTSTR pszPath);

// One line without its line break. CSV quotes every field and doubles the quotes inside it;
// a text file separates fields by tabs, so a tab, CR or LF inside a field becomes a blank to
// keep the row one line of its own columns.
void FormatPopExportLine(EPopExportFormat format, const std::vector<CString>& fields, CString& line);

// Called after each row with the rows written; false cancels the export.
using PopExportProgress = std::function<bool(int rowsDone)>;

enum class EPopExportResult { saved, cancelled, failed };

// Writes the table to the path through a temporary file beside it that is renamed into place
// only when everything was written, so a failure or Cancel leaves no new file and an older
// file unchanged. On failure the message is the file error text.
EPopExportResult WritePopExport(const CPopExportTable& table, LPCTSTR pszPath, EPopExportFormat format,
                                const PopExportProgress& progress, CString& message);

class CPop;
class CUnreliableEnts;
// WritePopExport of results that come from the population, with the registers watched while
// it writes (CUnreliableReadWatch). The warning names the damaged records that were read for
// the population or by the export itself, "Warning: 2 damaged records were read for ...";
// it is empty when there are none.
// The warning of damaged records that results of a population carry (CPop::GetUnreliableEnts
// and any read after), as the export's message and the result dialogs give it: "Warning: 2
// damaged records were read for the population these results come from; ..." and the
// registers' lines; empty when there are none.
CString GetPopResultsWarning(const CUnreliableEnts& damaged);
EPopExportResult WritePopResultsExport(const CPop& pop, const CPopExportTable& table, LPCTSTR pszPath,
                                       EPopExportFormat format, const PopExportProgress& progress, CString& message,
                                       CString& warning);

// The folder the save dialog starts in: the stored export path, a relative one taken inside
// the documents folder; the documents folder when nothing is stored.
CString ResolvePopExportPath(LPCTSTR pszStored, LPCTSTR pszDocuments);

// "12 rows saved to '/a/b.csv'.", then the warning after a blank line when there is one.
CString FormatPopExportSaved(int rows, LPCTSTR pszPath, LPCTSTR pszWarning = nullptr);

// The default width of a result column, in characters (0 for ids outside 1..119).
int GetPopColumnDefaultWidth(int nColumnId);

// A column group offered by "Columns...".
struct CPopColumnChoice {
    int m_nGroupId;
    int m_nEntry;  // index in the report's group table
    bool m_bVisible;
};
enum { POP_MAX_COLUMN_CHOICES = 32 };

// The groups that are not fixed, ordered by position (equal positions keep their order), at
// most the 32 the check-selection dialog holds.
std::vector<CPopColumnChoice> CollectPopColumnChoices(const std::vector<CPopReport_List::CColumnGroup>& groups);

// The result pane's first width in a placeholder w pixels wide: max(200, 3w/4).
int GetPopDefaultSplitPos(int nPlaceholderWidth);

// The new scroll position of the details pane for a scroll-bar code (0 line up, 1 line down,
// 2 page up, 3 page down, 4 thumb position, 5 thumb track, 6 top, 7 bottom), from the current position, the line size, the client size along the bar,
// the bar's maximum and the tracking position; clamped to 0..maximum.
int PopTabbedTextScrollTarget(int code, int current, int line, int client, int maximum, int track);
