/*
 * Collects the messages and counts of an import or export and turns them into the text shown to
 * the user. Errors and cancellation both feed MustRollBack, which decides whether the text ends
 * with a line on what was kept.
 */
#include "exchange/ImportReport.h"

#include "platform/base/Exceptions.h"

#include "foundation/NumberText.h"

CString CImportMessage::Format() const
{
    // Indexed by the severity, so the entries follow the order of EImportSeverity; a note gets no
    // prefix.
    static constexpr LPCTSTR kSeverity[] = {"", "Warning: ", "Error: "};
    const CString place = m_place.Format();
    CString text;
    if (place.IsEmpty())
        text.Format("%s%s", kSeverity[m_severity], m_strText);
    else
        text.Format("%s: %s%s", place, kSeverity[m_severity], m_strText);
    return text;
}

void CImportReport::Add(EImportSeverity severity, const CImportPlace& place, const CString& text)
{
    // Counted before the limit is checked, so an error whose message is dropped still forces the
    // rollback.
    if (severity == importError)
        ++m_nErrors;
    else if (severity == importWarning)
        ++m_nWarnings;
    if (m_messages.size() >= nMaxMessages) {
        ++m_nDropped;
        return;
    }
    m_messages.push_back({severity, place, text});
}

void CImportReport::AddException(const CException& e)
{
    if (dynamic_cast<const CUserException*>(&e)) {
        Cancel();
        return;
    }
    // Reason and place are passed apart because Format puts the place in front; the exception's
    // own text already holds it and would show it twice.
    if (const auto* pDamage = dynamic_cast<const CImportException*>(&e)) {
        Error(pDamage->m_place, "Corrupt file (" + pDamage->m_strReason + ")");
        return;
    }
    CString text;
    if (!e.GetErrorMessage(text) || text.IsEmpty())
        text = "The operation could not be completed.";
    Error(CImportPlace(), text);
}

CString CImportReport::Format() const
{
    CString text;
    for (const CImportMessage& message : m_messages)
        text += message.Format() + "\n";
    if (m_nDropped > 0)
        text += FormatQuantity(1, "further message", "further messages", m_nDropped) + " not shown\n";
    const struct {
        int n;
        LPCTSTR what;
    } counts[] = {{m_nRead, "read"},       {m_nAdded, "added"},     {m_nUpdated, "updated"},
                  {m_nSkipped, "skipped"}, {m_nRefused, "refused"}, {m_nWritten, "written"}};
    CString line;
    for (const auto& c : counts) {
        if (c.n == 0)
            continue;
        CString part;
        part.Format("%s %s", FormatQuantity(1, "record", "records", c.n), c.what);
        line += line.IsEmpty() ? part : ", " + part;
    }
    if (!line.IsEmpty())
        text += line + "\n";
    if (m_nValuesLeftOut > 0)
        text += FormatQuantity(1, "value that could not be read was", "values that could not be read were",
                               m_nValuesLeftOut) +
                " left out.\n";
    // After success the text ends here, so an outcome set with SetOutcome shows only when the work
    // failed or was cancelled.
    if (!MustRollBack())
        return text;
    if (!m_strOutcome.IsEmpty())
        text += (m_bCancelled ? "Cancelled. " : "") + m_strOutcome + "\n";
    else if (m_bCancelled)
        text += "Cancelled: nothing was kept.\n";
    else
        text += "Nothing was kept.\n";
    return text;
}
