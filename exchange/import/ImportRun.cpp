/*
 * Runs an import from one or more record sources into the document's registers as a single batch.
 * For each source an engine is set up with its callbacks, and a pass then reads, completes and
 * writes record after record, either unattended or as the user's answers direct. Links that had to
 * wait are set once a pass completes, before the next source starts. When every pass is through,
 * the engines' entry maps are merged into counts, tags and an outcome. A cancel or damage in a
 * later pass ends the whole import, so earlier passes do not stand alone.
 */
#include "exchange/import/ImportRun.h"

#include "foundation/Machine.h"
#include "foundation/NumberText.h"

#include "database/RegDoc.h"
#include "registers/Reg.h"
#include "registers/RegTags.h"

#include "exchange/ImportBatch.h"
#include "exchange/ImportReport.h"
#include "exchange/import/ImportEngine.h"
#include "exchange/import/LookupTable.h"

// Memory size picks the record count at which Add All warns, and the advised chunk is half of it.
// A size of zero or less is taken as 4096. With 200 the threshold is 50000 and the chunk 25000;
// exactly 256 already falls into the next step, 100000 and 50000.
void GetAddAllThreshold(int nMegabytes, int& nThreshold, int& nChunk)
{
    const int m = nMegabytes > 0 ? nMegabytes : 4096;
    nThreshold = m < 128 ? 10000 : m < 256 ? 50000 : m < 512 ? 100000 : 250000;
    nChunk = nThreshold / 2;
}

// The limits are tested from the largest down, so the first that holds decides: 20001 gets the
// longest warning, 20000 the middle one, 2000 the shortest, and 250 or fewer an empty text.
CString GetImportWaitText(int n)
{
    if (n >= 20001)
        return "As you have imported a very large amount of data, this step may take many minutes. Please be patient.";
    if (n >= 2001)
        return "As you have imported a lot of data, this step may take a few minutes. Please be patient.";
    if (n >= 251)
        return "This step may take a few seconds.";
    return CString();
}

namespace {

// One pass over the source, record by record, as the step-through dialog runs it. A record
// that is not written is counted: skipped (passed over, ignored or skipped by the user) or
// refused (the import could not take it, and the user skipped it).
class CImportPass {
public:
    // Apart from its own counters and flags the pass holds only references, so the engine, the
    // source and what the context refers to must outlive it.
    CImportPass(CImportEngine& engine, const ImportRecordSource& source, const CImportContext& context)
        : m_engine(engine), m_source(source), m_questions(context.m_questions), m_doc(context.m_doc),
          m_options(context.m_options), m_report(context.m_report)
    {}

    // TRUE when the pass completed (end of data, end of a range or Skip All); FALSE when the
    // user cancelled. Damage throws.
    BOOL Run();
    // Records the engine took, including those it took and then ignored; a record passed over by a
    // range or skipped by the user is not in it.
    int m_nProcessed = 0;

private:
    // The next source record into the engine; FALSE at the end (or when the user cancelled
    // on a field error: m_bCancelled).
    BOOL ReadNext();
    // The record shown is left: skipped, or refused when the import could not take it.
    void CountLeft()
    {
        // The flag lasts from a failed attempt until the next read, so a record that failed once
        // and is then skipped counts as refused, even if the user edited it in between.
        if (m_bRefused)
            m_report.CountRefused();
        else
            m_report.CountSkipped();
    }
    // ProcessRecord for the record shown; FALSE when it stays shown.
    BOOL Process()
    {
        // On failure nothing is counted yet: the record is still shown, and may be edited and
        // added after all. CountLeft settles it if the user gives it up. An ignored record counts
        // as skipped in the report, yet also as processed here.
        if (!m_engine.ProcessRecord()) {
            m_bRefused = TRUE;
            return FALSE;
        }
        if (m_engine.WasIgnored())
            m_report.CountSkipped();
        ++m_nProcessed;
        return TRUE;
    }

    CImportEngine& m_engine;
    const ImportRecordSource& m_source;
    CImportQuestions& m_questions;
    CRegDoc& m_doc;
    const CImportRunOptions& m_options;
    CImportReport& m_report;
    BOOL m_bCancelled = FALSE;
    BOOL m_bRefused = FALSE;  // the record shown could not be written
    int m_nSinceTrim = 0;
};

BOOL CImportPass::ReadNext()
{
    m_bRefused = FALSE;
    m_engine.ResetRecord();
    // The source answers with a positive number for a record, zero at its end and a negative
    // number for a cancel. The last two both stop the loop in Run, and m_bCancelled is what tells
    // them apart there.
    const int n = m_source(m_engine);
    if (n < 0)
        m_bCancelled = TRUE;
    return n > 0;
}

BOOL CImportPass::Run()
{
    // Zero means no bound on that side. The bounds outlive a run that stops at a refused record,
    // until the next Add All or Add Range sets them anew.
    int rangeStart = 0, rangeEnd = 0;
    BOOL bHave = ReadNext();
    // A turn that neither reads nor returns leaves bHave TRUE, so the same record comes round
    // again and is completed anew before it is processed or shown.
    while (bHave) {
        m_engine.CompleteRecord();
        if (m_engine.m_bAutomaticMode || m_engine.m_bRunning) {
            // The end of a range shows only once the record after it has been read. With the range
            // 5 to 10, records before 5 are counted as left, 5 to 10 are processed, and record 11
            // is counted as left and ends the pass as completed; what follows it is never read.
            if (rangeEnd > 0 && rangeEnd < m_engine.m_nRecordNumber) {
                CountLeft();
                return TRUE;
            }
            if (!m_questions.ContinueRun(m_engine.m_nRecordNumber))
                return FALSE;
            if (rangeStart <= 0 || m_engine.m_nRecordNumber >= rangeStart) {
                if (!Process()) {
                    m_engine.m_bRunning = FALSE;  // the record stays shown for the user
                    continue;
                }
            } else
                CountLeft();
            bHave = ReadNext();
            // Counts records of unattended stretches only, passed over ones included. The test is
            // made after the increment, so the registers are updated on the turn after nTrimEvery
            // records, once the next record has been read.
            if (++m_nSinceTrim > CImportEngine::nTrimEvery) {
                m_doc.UpdateRegs(FALSE);
                m_nSinceTrim = 0;
            }
            continue;
        }
        // A match already found is kept when the record is shown again; the search runs only while
        // there is none.
        if (m_engine.GetMatchedEnt() == ENTRY_NONE)
            m_engine.FindMatchForDisplay();
        const CImportStep step = m_questions.AskStep(m_engine);
        switch (step.m_kind) {
        case CImportStep::Add:
            if (Process())
                bHave = ReadNext();
            break;
        case CImportStep::Skip:
            CountLeft();
            bHave = ReadNext();
            break;
        // Only the record shown is counted; the rest of the source is not read and appears in no
        // count. The pass counts as completed, so what was added before stays in the import.
        case CImportStep::SkipAll:
            CountLeft();
            return TRUE;
        case CImportStep::EditField:
            if (!m_engine.EditValueText(step.m_nValue, step.m_strText))
                m_questions.ShowMessage("The text could not be taken for this field.");
            break;
        case CImportStep::AddAll: {
            if (m_options.bWarnBeforeAddAll && !m_engine.m_bAutomaticMode) {
                int threshold = 0, chunk = 0;
                GetAddAllThreshold(m_options.nMemoryMegabytes > 0 ? m_options.nMemoryMegabytes : GetPhysicalMemoryMB(),
                                   threshold, chunk);
                CString message;
                message.Format("If you are about to import a large number of records - say %s or more - you are "
                               "recommended to not attempt to import them all at once. Instead, you should import "
                               "the data in chunks of, say, %s records at a time. You can do this by clicking the NO "
                               "button below and then using 'Add Range' instead of 'Add All'.\n\nClick 'Yes' to "
                               "proceed to import all records, 'No' to cancel.",
                               FormatCountText(FCT_GROUPED, threshold).GetString(),
                               FormatCountText(FCT_GROUPED, chunk).GetString());
                // A "No" leaves the switch without starting a run, so the user is asked again
                // about the same record.
                if (!m_questions.AskAddAll(message))
                    break;
            }
            // Bounds of an earlier range would otherwise cut this run short. Nothing is read here:
            // the record now shown is the first the run processes.
            rangeStart = rangeEnd = 0;
            m_engine.m_bRunning = TRUE;
            break;
        }
        case CImportStep::AddRange:
            // An end of 0 means to the end of the data, so it is not compared with the start.
            if (step.m_nRangeEnd > 0 && step.m_nRangeEnd < step.m_nRangeStart) {
                m_questions.ShowMessage("Ending record number may not be less than the starting record number.");
                break;
            }
            rangeStart = step.m_nRangeStart;
            rangeEnd = step.m_nRangeEnd;
            m_engine.m_bRunning = TRUE;
            break;
        case CImportStep::Cancel:
        default:
            return FALSE;
        }
    }
    return !m_bCancelled;
}

}  // namespace

BOOL RunImportSource(const CImportContext& context, int nReg, const CImportSettings& settings,
                     const ImportRecordSource& source, const ImportExternalKeyTest& isExternalKey)
{
    return RunImportSources(context, {{nReg, source}}, settings, isExternalKey);
}

BOOL RunImportSources(const CImportContext& context, const std::vector<CImportSourcePass>& passes,
                      const CImportSettings& settings, const ImportExternalKeyTest& isExternalKey)
{
    CRegDoc& doc = context.m_doc;
    CImportQuestions& questions = context.m_questions;
    CImportReport& report = context.m_report;
    CImportLookups* const pLookups = context.m_pLookups;
    const CImportRunOptions& options = context.m_options;
    CImportOutcome outcome;
    // Filled inside the batch but handed to the lookups only after it was kept, so that a
    // cancelled import leaves no titles behind.
    std::vector<std::vector<CString>> newTitles;
    // Each import reads its lookup table files afresh: the user may have changed them.
    ClearLookupTables();
    // Must be noted before the batch starts, while the registers do not yet hold imported records.
    for (int r = 0; r < doc.GetRegCount(); ++r)
        outcome.regWasEmpty.push_back(doc.GetReg(r)->GetEntCount() == 0);
    const BOOL bKept = RunImportBatch(&doc, report, [&] {
        // Tags of an earlier import are cleared inside the batch, so that a cancelled import
        // gives them back.
        DWORD dwMask = 0;
        // The mask holds only the tags this import will set itself; tags of the other kind are
        // neither asked about nor cleared.
        if (settings.m_bTagUpdated)
            dwMask |= REG_TAG_UPDATED_BY_IMPORT;
        if (settings.m_bTagInserted)
            dwMask |= REG_TAG_INSERTED_BY_IMPORT;
        if (dwMask) {
            int nTagged = 0;
            for (int r = 0; r < doc.GetRegCount(); ++r)
                nTagged += doc.GetReg(r)->CountTagged(dwMask);
            if (nTagged > 0) {
                CString message;
                message.Format("There are already tagged records(%s) in the database. Do you want to clear those "
                               "tags before proceeding?",
                               FormatCountText(FCT_GROUPED, nTagged).GetString());
                const EImportAnswer answer = questions.AskClearTags(message);
                if (answer == EImportAnswer::Cancel) {
                    report.Cancel();
                    return;
                }
                // With "No" the import goes on and the old tags stay, so records of both imports
                // then carry them.
                if (answer == EImportAnswer::Yes || answer == EImportAnswer::YesToAll)
                    for (int r = 0; r < doc.GetRegCount(); ++r)
                        doc.GetReg(r)->UpdateTagBitsOfAll(dwMask, tagop_clear);
            }
        }

        // The engines are kept until all passes are done, since the merged counts, the field
        // counters and the new titles are read from them afterwards.
        std::vector<std::unique_ptr<CImportEngine>> engines;
        for (const CImportSourcePass& source : passes) {
            engines.push_back(std::make_unique<CImportEngine>(doc, source.nReg, settings, questions, pLookups));
            CImportEngine& engine = *engines.back();
            engine.m_bAutomaticMode = options.bAutomaticMode;
            engine.m_isExternalKeyColumn = isExternalKey;
            engine.m_acceptLink = source.acceptLink;
            engine.m_onRecordWritten = source.onRecordWritten;
            engine.m_onExistingChanged = source.onExistingChanged;
            // The place of what the report says of a source record: the line the source gave, else
            // the record's own place.
            const auto placeOf = [&context, &source](int nRecordNumber, EField linkField, int nLine) {
                CImportPlace place = context.GetPlace();
                if (nLine > 0)
                    place = context.GetPlace(nLine);
                else if (source.placeOfLink)
                    place = source.placeOfLink(nRecordNumber, linkField);
                else
                    place.m_nRecord = nRecordNumber;
                return place;
            };
            engine.m_onLinkLeftOut = [&report, placeOf](const CString& message, int nRecordNumber, EField linkField) {
                report.Warn(placeOf(nRecordNumber, linkField, 0), message);
            };
            engine.m_onKindKept = engine.m_onLinkLeftOut;
            engine.m_onValueLeftOut = [&report, placeOf](const CString& message, int nRecordNumber, int nLine) {
                report.Warn(placeOf(nRecordNumber, FIELD_NONE, nLine), message);
                report.CountValueLeftOut();
            };

            CImportPass pass(engine, source.source, context);
            BOOL bCompleted = FALSE;
            try {
                bCompleted = pass.Run();
            } catch (CImportException& e) {
                report.AddException(e);
                return;
            }
            // Runs only after a completed pass; if it fails, the import is treated as cancelled
            // like one stopped by the user.
            if (bCompleted && !engine.CompleteDeferredLinks())
                bCompleted = FALSE;
            outcome.bCompleted = bCompleted;
            outcome.nRecordsProcessed += pass.m_nProcessed;
            outcome.bSomethingImported = outcome.bSomethingImported || engine.HasCounts();
            const CString counts = engine.FormatCounts();
            if (!counts.IsEmpty())
                outcome.strCounts += (outcome.strCounts.IsEmpty() ? "" : ", ") + counts;
            if (!bCompleted) {
                report.Cancel();
                return;
            }
            // A source that reported damage is not read again by the passes that follow.
            if (report.MustRollBack())
                return;
        }
        // The counts: a record added is not counted as updated too, and a record a source record
        // matched and left as it was is skipped.
        outcome.addedEnts.resize(static_cast<size_t>(doc.GetRegCount()));
        outcome.updatedEnts.resize(static_cast<size_t>(doc.GetRegCount()));
        // These count records of the database, not of the source: two source records that match
        // the same unchanged entry add one.
        int nLeftAsTheyWere = 0, nLeftOtherwise = 0;
        for (int r = 0; r < doc.GetRegCount(); ++r) {
            CRegMap& added = outcome.addedEnts[static_cast<size_t>(r)];
            CRegMap& updated = outcome.updatedEnts[static_cast<size_t>(r)];
            CRegMap kept, keptOtherwise;
            // The maps are united, so an entry touched by several passes counts once.
            for (const auto& engine : engines) {
                added.OrWith(engine->GetAddedEnts(r));
                updated.OrWith(engine->GetUpdatedEnts(r));
                kept.OrWith(engine->GetKeptEnts(r));
                keptOtherwise.OrWith(engine->GetKeptOtherwiseEnts(r));
            }
            // An entry inserted by the first pass and changed by the second is in both maps; it is
            // taken out here, and so also gets only the inserted tag below.
            for (int e = updated.FindNextEnt(0); e != ENTRY_NONE; e = updated.FindNextEnt(e + 1))
                if (added.IsSet(e))
                    updated.Reset(e);
            report.CountAdded(added.GetCount());
            report.CountUpdated(updated.GetCount());
            for (int e = keptOtherwise.FindNextEnt(0); e != ENTRY_NONE; e = keptOtherwise.FindNextEnt(e + 1))
                if (!added.IsSet(e) && !updated.IsSet(e))
                    ++nLeftOtherwise;
            // Each entry falls into one class: added goes before updated, then left otherwise,
            // then left as it was.
            for (int e = kept.FindNextEnt(0); e != ENTRY_NONE; e = kept.FindNextEnt(e + 1))
                if (!added.IsSet(e) && !updated.IsSet(e) && !keptOtherwise.IsSet(e))
                    ++nLeftAsTheyWere;
        }
        if (nLeftAsTheyWere > 0) {
            report.CountSkipped(nLeftAsTheyWere);
            report.Note(context.GetPlace(),
                        FormatQuantity(1, "record was", "records were", nLeftAsTheyWere) +
                            " in the database already as the import gives them, and left as they were.");
        }
        if (nLeftOtherwise > 0) {
            report.CountSkipped(nLeftOtherwise);
            report.Note(context.GetPlace(),
                        FormatQuantity(1, "record was", "records were", nLeftOtherwise) +
                            " in the database already and left as the database has them, though the import gives "
                            "them otherwise: the existing data has priority.");
        }
        // Records that are all in the database already are no fault of the import: it says so.
        if (!outcome.bSomethingImported && nLeftAsTheyWere + nLeftOtherwise > 0) {
            report.Warn(context.GetPlace(),
                        nLeftOtherwise > 0 ? CString("The import holds nothing new: each record it gives is in the "
                                                     "database already, and those it gives otherwise were left as "
                                                     "the database has them.")
                                           : CString("The import holds nothing new: each record it gives is in the "
                                                     "database already as it gives it."));
            return;
        }
        if (!outcome.bSomethingImported) {
            report.Error(context.GetPlace(),
                         "No data was imported.\n\nPossible reasons for this include:\n- the imported data is "
                         "empty\n- or, the imported data is no different to existing records in your "
                         "database\n- or, the data is not in the expected format\n- or, you cancelled the "
                         "import");
            return;
        }
        // Tags are set once all passes are merged and still inside the batch. An entry in the maps
        // may no longer be allocated, hence the test before each tag.
        for (int r = 0; r < doc.GetRegCount(); ++r) {
            CReg& reg = *doc.GetReg(r);
            const CRegMap& added = outcome.addedEnts[static_cast<size_t>(r)];
            const CRegMap& updated = outcome.updatedEnts[static_cast<size_t>(r)];
            if (settings.m_bTagInserted)
                for (int e = added.FindNextEnt(0); e != ENTRY_NONE; e = added.FindNextEnt(e + 1))
                    if (reg.IsEntAllocated(e))
                        reg.UpdateEntTagBits(e, REG_TAG_INSERTED_BY_IMPORT, tagop_set, TRUE);
            if (settings.m_bTagUpdated)
                for (int e = updated.FindNextEnt(0); e != ENTRY_NONE; e = updated.FindNextEnt(e + 1))
                    if (reg.IsEntAllocated(e))
                        reg.UpdateEntTagBits(e, REG_TAG_UPDATED_BY_IMPORT, tagop_set, TRUE);
            std::vector<EField> fields;
            for (int f = 1; f < CImportEngine::nCountedFields; ++f)
                for (const auto& engine : engines)
                    if (engine->GetFieldCounter(r, static_cast<EField>(f)) > 0) {
                        fields.push_back(static_cast<EField>(f));
                        // One engine with a count is enough; going on would list the field once
                        // for each engine.
                        break;
                    }
            // Pushed even when empty, so that the position in importedFields is the register
            // number.
            outcome.importedFields.push_back(fields);
        }
        for (const auto& engine : engines)
            newTitles.insert(newTitles.end(), engine->GetNewTitles().begin(), engine->GetNewTitles().end());
    });
    outcome.bKept = bKept;
    if (bKept && pLookups)
        for (const auto& title : newTitles)
            pLookups->AddTitle(title[0], title[1], title[2]);
    // Without the batch the entry maps would name records that are not there. The processed count
    // and the counts text stay in the outcome, which the caller gets either way.
    if (!bKept) {
        outcome.importedFields.clear();
        outcome.addedEnts.clear();
        outcome.updatedEnts.clear();
    } else
        doc.SetModifiedFlag(TRUE);
    if (context.m_pOutcome)
        *context.m_pOutcome = outcome;
    return bKept;
}

std::function<CImportPlace(int nRecordNumber, EField linkField)>
CImportRecordLines::PlaceOf(const CImportContext& context) const
{
    return [this, &context](int nRecordNumber, EField) {
        const BOOL bKnown = nRecordNumber >= 1 && nRecordNumber <= static_cast<int>(m_lines.size());
        return context.GetPlace(bKnown ? m_lines[static_cast<size_t>(nRecordNumber - 1)] : 0);
    };
}
