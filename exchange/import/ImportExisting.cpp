/*
 * Gathers, while an import pass runs, the existing records it writes into, and turns them into
 * report notes afterwards. Follow wraps the callbacks of the pass, the wrappers fill m_records
 * through RecordOf, and Report reads that list without changing it. Follow has to come before the
 * pass runs, and this object must live as long as the callbacks, which hold its pointer.
 */
#include "exchange/import/ImportExisting.h"

#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "registers/Reg.h"

#include "exchange/ImportReport.h"
#include "exchange/import/ImportEngine.h"
#include "exchange/import/ImportRun.h"

// The first call for an entry fixes its place in the list and its record number; later calls
// return the same record. The reference holds only until the next new entry, as the vector may
// move its elements.
CImportExistingRecords::CRecord& CImportExistingRecords::RecordOf(int nEntry, int nRecordNumber)
{
    // The size before the append is the index of the record about to be added: with two records
    // held, a new entry maps to 2.
    const auto [it, bNew] = m_byEntry.try_emplace(nEntry, m_records.size());
    if (bNew) {
        m_records.emplace_back();
        m_records.back().nEntry = nEntry;
        m_records.back().nRecordNumber = nRecordNumber;
    }
    return m_records[it->second];
}

void CImportExistingRecords::Follow(CImportSourcePass& pass)
{
    // Copied before the member is replaced, or the wrapper would end up calling itself.
    const ImportRecordSource source = pass.source;
    pass.source = [this, source](CImportEngine& engine) {
        m_pEngine = &engine;
        return source(engine);
    };
    const auto written = pass.onRecordWritten;
    const int nReg = pass.nReg;
    pass.onRecordWritten = [this, written, nReg](int nEntry, int nRecordNumber, BOOL bNew) {
        if (written)
            written(nEntry, nRecordNumber, bNew);
        // A record that an earlier source record added is no record that was there.
        if (bNew || (m_pEngine && m_pEngine->GetAddedEnts(nReg).IsSet(nEntry)))
            return;
        // Made even when no field follows, so that Report can name an unchanged record.
        CRecord& record = RecordOf(nEntry, nRecordNumber);
        if (m_pEngine)
            for (const EField field : m_pEngine->GetFieldsGivenOtherwise())
                if (!record.givenOtherwise.Contains(field))
                    record.givenOtherwise.AddField(field);
    };
    const auto changed = pass.onExistingChanged;
    pass.onExistingChanged = [this, changed](int nEntry, int nRecordNumber, const std::vector<EField>& fields) {
        if (changed)
            changed(nEntry, nRecordNumber, fields);
        CRecord& record = RecordOf(nEntry, nRecordNumber);
        for (const EField field : fields)
            if (!record.changed.Contains(field))
                record.changed.AddField(field);
    };
}

void CImportExistingRecords::Report(
    CImportReport& report, const CReg& reg,
    const std::function<std::vector<CImportPlace>(const std::vector<int>& recordNumbers)>& placesOf, LPCTSTR pszSource,
    BOOL bNameUnchanged) const
{
    std::vector<const CRecord*> told;
    // An entry no longer allocated is passed over, since its name could not be read.
    for (const CRecord& record : m_records)
        if ((record.changed.GetSize() > 0 || record.givenOtherwise.GetSize() > 0 || bNameUnchanged) &&
            reg.IsEntAllocated(record.nEntry))
            told.push_back(&record);
    if (told.empty())
        return;
    std::vector<int> recordNumbers;
    for (const CRecord* pRecord : told)
        recordNumbers.push_back(pRecord->nRecordNumber);
    // Places are paired with the records by position, so both lists keep one order.
    const std::vector<CImportPlace> places = placesOf(recordNumbers);
    const CString kind = ExpandTerms(reg.GetConfig()->m_strSingularName.GetString());
    for (size_t i = 0; i < told.size(); ++i) {
        const CRecord& record = *told[i];
        const CString name = "The " + kind + " \"" + reg.GetEntName(record.nEntry) + "\"";
        // Empty when nothing was kept; the choice of message below relies on that.
        const CString kept = record.givenOtherwise.GetSize() > 0
                                 ? "it kept its " + reg.DescribeFieldList(record.givenOtherwise) + ", which " +
                                       pszSource + " gives otherwise"
                                 : CString();
        CString message;
        if (record.changed.GetSize() > 0)
            message = name + " already in the database was updated from " + pszSource + ": its " +
                      reg.DescribeFieldList(record.changed) + " changed" + (kept.IsEmpty() ? "" : "; " + kept) + ".";
        else if (!kept.IsEmpty())
            message = name + " already in the database was left as it was: " + kept + ".";
        else
            message = name + " was in the database already as " + pszSource + " gives it.";
        report.Note(i < places.size() ? places[i] : CImportPlace(), message);
    }
}
