#include "exchange/ImportBatch.h"

#include "platform/base/Exceptions.h"

#include "database/RegDoc.h"
#include "database/RegDocBatch.h"

#include "exchange/ImportReport.h"

BOOL RunImportBatch(CRegDoc* pDoc, CImportReport& report, const std::function<void()>& read)
{
    CRegDocBatch batch(pDoc, changes_bulk);
    try {
        read();
    } catch (CException& e) {
        report.AddException(e);
    }
    if (report.MustRollBack()) {
        batch.Rollback();
        return FALSE;
    }
    batch.Commit();
    if (pDoc && pDoc->WasLastBatchFailed()) {
        report.Error(CImportPlace(), "The changes could not be kept; they have been undone.");
        return FALSE;
    }
    return TRUE;
}
