// Changes to many records on a register of 200,000 records of the tests' record kind with a
// deferred index by name: find and replace over every record (kept, and cancelled half-way so
// that every change is undone), and a change of case over every record.
#include "platform/base/MessageBox.h"

#include "foundation/CharTables.h"
#include "foundation/ProgressDisplay.h"

#include "database/RegDoc.h"
#include "database/RegDocBatch.h"
#include "database/RegIndex.h"
#include "fields/TextFieldVal.h"
#include "registers/BulkChange.h"
#include "registers/Reg.h"

#include "tests/support/CancellingProgress.h"
#include "tests/support/TestKind.h"

#include <chrono>
#include <cstdio>
#include <memory>

namespace {
constexpr int kRecords = 200000;

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main()
{
    CRegDoc doc;
    auto* pReg = new CReg;
    pReg->Init(&doc, &GetTestKindConfig());
    CReg& reg = *pReg;
    auto* pIndex = new CRegIndex(&reg);
    pIndex->m_strName = "byname";
    // The sort kind is set before the index joins the register, and the index joins while the
    // register is still empty, so it is in place when the records are added.
    pIndex->m_nSortKind = sortkind_deferred;
    pIndex->m_matchData.m_nMode = 1;
    pIndex->m_compareData.AddKey(reg.NewFieldCompareData(TK_NAME, 1));
    reg.AddIndex(pIndex);
    {
        // A single batch spans the whole build and is committed once, after the last record.
        CRegDocBatch batch(&doc);
        for (int i = 0; i < kRecords; ++i) {
            CEnt* e = reg.NewEnt();
            CString name;
            // Every name holds "of pen", as "cavy 100 of pen 3" does for i = 100, so the
            // replacement below matches every record and the expected count is simply kRecords.
            name.Format("cavy %d of pen %d", i, i % 97);
            e->SetTextFieldVal(TK_NAME, name);
            reg.AddNewEnt(e);
        }
        batch.Commit();
    }
    CMessageBoxScript boxes;  // the summaries are answered OK

    CTextFieldReplaceData replace(TK_NAME);
    replace.m_nFindCondition = fcond_specific;
    replace.SetFind(MT_CONTAINS, "of pen");
    replace.m_nReplaceMode = 1;
    replace.m_strReplacement = "of run";
    CFindReplaceChange change(reg, replace);

    // This must be set before the first run, which asks to be cancelled at 100,000 of the 200,000
    // records.
    SetProgressDisplayFactory([] { return std::make_unique<CCancellingProgress>(kRecords / 2); });
    auto t = std::chrono::steady_clock::now();
    CEntIterator all = CEntIterator::All(&reg);
    // The result lists the records whose change was kept, so a cancelled run that was fully undone
    // gives 0.
    const size_t nCancelled = RunBulkChange(reg, all, change, nullptr).size();
    std::printf("find and replace, cancelled half-way and undone: %.3f s (%zu kept)\n", Seconds(t), nCancelled);
    // Without this the two runs below would be cancelled half-way too.
    SetProgressDisplayFactory(nullptr);

    // This run relies on the undo above: a name left as "of run" would no longer match, and the
    // count would fall short of kRecords. The same iterator and change object serve again.
    t = std::chrono::steady_clock::now();
    const size_t nChanged = RunBulkChange(reg, all, change, nullptr).size();
    std::printf("find and replace over all %d records: %.3f s (%zu changed)\n", kRecords, Seconds(t), nChanged);

    // The names now read like "cavy 100 of run 3", with small letters in each, so a change of case
    // has something to alter in every record.
    CChangeCaseChange upper(reg, TK_NAME, 1);
    t = std::chrono::steady_clock::now();
    const size_t nUpper = RunBulkChange(reg, all, upper, nullptr).size();
    std::printf("change case over all %d records: %.3f s (%zu changed)\n", kRecords, Seconds(t), nUpper);
    // Only the counts decide the exit code; the times are printed and not judged.
    return nChanged == size_t(kRecords) && nUpper == size_t(kRecords) && nCancelled == 0 ? 0 : 1;
}
