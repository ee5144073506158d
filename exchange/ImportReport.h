// What an import or export tells the user afterwards: its messages, each with its place in
// the input (file and line, or record), the counts of records read, added, updated, skipped,
// refused (records the import could not take) and written, the values of the source it could
// not read, and whether the changes must be rolled back. An error, or the user's Cancel, rolls
// the whole import back: a file is imported completely or not at all.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "exchange/ImportInput.h"

#include <vector>

class CException;

enum EImportSeverity { importNote, importWarning, importError };

struct CImportMessage {
    EImportSeverity m_severity = importNote;
    CImportPlace m_place;
    CString m_strText;

    // "name, line 3: Warning: text".
    CString Format() const;
};

class CImportReport {
public:
    // Messages kept; later ones are only counted, so that a damaged file with a fault on
    // every line cannot fill the memory.
    static constexpr size_t nMaxMessages = 1000;

    void Add(EImportSeverity severity, const CImportPlace& place, const CString& text);
    void Note(const CImportPlace& place, const CString& text) { Add(importNote, place, text); }
    void Warn(const CImportPlace& place, const CString& text) { Add(importWarning, place, text); }
    void Error(const CImportPlace& place, const CString& text) { Add(importError, place, text); }
    // An exception that ended the work, as an error: damage with its place, any other with its
    // message. A CUserException (the user cancelled, or was told already) counts as Cancel.
    void AddException(const CException& e);

    void CountRead(int n = 1) { m_nRead += n; }
    void CountAdded(int n = 1) { m_nAdded += n; }
    void CountUpdated(int n = 1) { m_nUpdated += n; }
    void CountSkipped(int n = 1) { m_nSkipped += n; }
    void CountRefused(int n = 1) { m_nRefused += n; }
    void CountWritten(int n = 1) { m_nWritten += n; }
    // A value of the source that its field could not hold, left out (named by a message).
    void CountValueLeftOut(int n = 1) { m_nValuesLeftOut += n; }
    int GetRead() const { return m_nRead; }
    int GetAdded() const { return m_nAdded; }
    int GetUpdated() const { return m_nUpdated; }
    int GetSkipped() const { return m_nSkipped; }
    int GetRefused() const { return m_nRefused; }
    int GetWritten() const { return m_nWritten; }
    int GetValuesLeftOut() const { return m_nValuesLeftOut; }

    void Cancel() { m_bCancelled = TRUE; }
    BOOL IsCancelled() const { return m_bCancelled; }
    int GetErrorCount() const { return m_nErrors; }
    int GetWarningCount() const { return m_nWarnings; }
    // Whether nothing of the work may be kept: an error was reported or the user cancelled.
    BOOL MustRollBack() const { return m_nErrors > 0 || m_bCancelled; }

    const std::vector<CImportMessage>& GetMessages() const { return m_messages; }
    // Messages beyond nMaxMessages, counted but not kept.
    int GetDroppedCount() const { return m_nDropped; }
    // What a failed or cancelled export leaves where it wrote, said in place of "Nothing was
    // kept." (an export of several files says what their folder now holds).
    void SetOutcome(const CString& text) { m_strOutcome = text; }
    // The messages, one a line, then a line for those dropped, the counts that are not 0 and the
    // number of values left out.
    CString Format() const;

private:
    std::vector<CImportMessage> m_messages;
    int m_nDropped = 0;
    int m_nErrors = 0;
    int m_nWarnings = 0;
    int m_nRead = 0;
    int m_nAdded = 0;
    int m_nUpdated = 0;
    int m_nSkipped = 0;
    int m_nRefused = 0;
    int m_nWritten = 0;
    int m_nValuesLeftOut = 0;
    BOOL m_bCancelled = FALSE;
    CString m_strOutcome;
};
