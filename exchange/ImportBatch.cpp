#include "exchange/ImportBatch.h"

#include "platform/base/Exceptions.h"

#include "database/RegDoc.h"
#include "database/RegDocBatch.h"
#include "registers/Reg.h"

#include "exchange/ImportReport.h"

#include <deque>

BOOL RunImportBatch(CRegDoc* pDoc, CImportReport& report, const std::function<void()>& read)
{
    CRegDocBatch batch(pDoc, changes_bulk);
    {
        // The import writes record after record: each register keeps few unpacked while it
        // reads, and its own limit again for the batch's end.
        std::deque<CReg::CBulkRunScope> scopes;
        for (int r = 0; pDoc && r < pDoc->GetRegCount(); ++r)
            if (CReg* pReg = pDoc->GetReg(r))
                scopes.emplace_back(*pReg);
        try {
            read();
        } catch (CException& e) {
            report.AddException(e);
        }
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
