// Building several indexes of a register in one pass over its records, and the idle check
// of its indexes.
#include "foundation/ProgressDisplay.h"
#include "foundation/TempFile.h"
#include "foundation/UserFeedback.h"

#include "database/IndexKeyTable.h"
#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"

#include <malloc.h>

namespace {
// A list of entry numbers moved out to a private temporary file while the key caches are
// prepared; it stays in memory when the file cannot be made or written.
struct CMembers {
    std::vector<int> entries;
    std::unique_ptr<CTempFile> file;
    size_t count = 0;

    void MoveOut()
    {
        count = entries.size();
        try {
            file = std::make_unique<CTempFile>("tmp");
            CFile& f = file->GetFile();
            if (!entries.empty())
                f.Write(entries.data(), static_cast<UINT>(entries.size() * sizeof(int)));
        } catch (const CException&) {
            file.reset();
            return;
        }
        std::vector<int>().swap(entries);
    }

    // FALSE when the file cannot be read back whole.
    BOOL MoveIn()
    {
        if (!file)
            return TRUE;
        BOOL bOk = TRUE;
        try {
            CFile& f = file->GetFile();
            if (f.GetLength() != count * sizeof(int))
                bOk = FALSE;
            else {
                entries.resize(count);
                f.SeekToBegin();
                if (count > 0 && f.Read(entries.data(), static_cast<UINT>(count * sizeof(int))) != count * sizeof(int))
                    bOk = FALSE;
            }
        } catch (const CException&) {
            bOk = FALSE;
        }
        file.reset();
        return bOk;
    }
};
}  // namespace

void CReg::BuildIndexesWithTempFiles(const std::vector<CRegIndex*>& indexes, CProgressDisplay* pProgress,
                                     void* pContext, BOOL bTrim, std::unique_ptr<CWaitCursorScope>* pWaitHolder)
{
    if (indexes.empty())
        return;
    if (pWaitHolder && !*pWaitHolder && m_allocMap.GetCount() >= 200)
        *pWaitHolder = std::make_unique<CWaitCursorScope>();
    CRegDocUpdateLock lock(m_pDoc);
    for (CRegIndex* pIndex : indexes) {
        pIndex->m_entries.RemoveAll();
        pIndex->ClearTagged();
        pIndex->m_nLowestChanged = 0;
        pIndex->RestartCheck();
    }
    const int nEntries = m_allocMap.GetHighestEntry() + 1;
    auto table = std::make_unique<CIndexKeyTable>(nEntries, this, pContext);
    std::vector<std::vector<int>> rows;
    for (CRegIndex* pIndex : indexes)
        rows.push_back(table->AddOrder(pIndex->m_compareData));
    table->Alloc();

    std::vector<CMembers> members(indexes.size());
    int scanned = 0;
    for (int e = m_allocMap.FindNextEnt(0); e < ENTRY_NONE; e = m_allocMap.FindNextEnt(e + 1)) {
        if (pProgress)
            pProgress->Advance(1);
        CEnt* pEnt = GetEnt(e);
        if (!pEnt)
            continue;
        BOOL bAny = FALSE;
        for (size_t i = 0; i < indexes.size(); ++i) {
            if (indexes[i]->m_matchData.Matches(*pEnt, pContext)) {
                members[i].entries.push_back(e);
                bAny = TRUE;
            }
        }
        if (bAny)
            table->Fill(e, *pEnt);
        if (++scanned % 100 == 0)
            TrimResidentEnts(bTrim);
    }
    for (auto& m : members)
        m.MoveOut();
    table->Prepare();
    malloc_trim(0);

    std::vector<std::unique_ptr<CTempFile>> sorted(indexes.size());
    std::vector<BOOL> redo(indexes.size(), FALSE);
    for (size_t i = 0; i < indexes.size(); ++i) {
        CRegIndex* pIndex = indexes[i];
        if (!members[i].MoveIn()) {
            // The source of every index is the records themselves: an index whose
            // intermediate file cannot be read back is built again on its own.
            redo[i] = TRUE;
            continue;
        }
        std::vector<int>& list = members[i].entries;
        table->Sort(list, rows[i]);
        pIndex->m_entries.Assign(list);
        std::vector<int>().swap(list);
        if (pIndex->m_entries.GetCount() >= 10000) {
            try {
                auto file = std::make_unique<CTempFile>("tmp");
                if (pIndex->SaveToTempFile(*file))
                    sorted[i] = std::move(file);
            } catch (const CException&) {}
        }
        if (pProgress)
            pProgress->Advance(m_allocMap.GetCount());
    }
    table.reset();
    members.clear();
    malloc_trim(0);

    for (size_t i = 0; i < indexes.size(); ++i) {
        if (sorted[i] && !indexes[i]->ReloadFromTempFile(*sorted[i]))
            redo[i] = TRUE;
        sorted[i].reset();
    }
    for (size_t i = 0; i < indexes.size(); ++i) {
        if (!redo[i])
            continue;
        // Once more without intermediate files, in memory only.
        CRegIndex* pIndex = indexes[i];
        CIndexKeyTable single(nEntries, this, pContext);
        const std::vector<int> r = single.AddOrder(pIndex->m_compareData);
        single.Alloc();
        std::vector<int> list;
        for (int e = m_allocMap.FindNextEnt(0); e < ENTRY_NONE; e = m_allocMap.FindNextEnt(e + 1)) {
            CEnt* pEnt = GetEnt(e);
            if (pEnt && pIndex->m_matchData.Matches(*pEnt, pContext)) {
                list.push_back(e);
                single.Fill(e, *pEnt);
            }
            if (list.size() % 100 == 0)
                TrimResidentEnts(bTrim);
        }
        single.Prepare();
        single.Sort(list, r);
        pIndex->m_entries.Assign(list);
    }
}

BOOL CReg::CheckIndexesStep(BOOL& bRebuild)
{
    const int count = GetIndexCount();
    if (m_nCheckCursor >= 0 && m_nCheckCursor < count) {
        if (GetIndex(m_nCheckCursor)->CheckNoDuplicates(bRebuild))
            return TRUE;
    }
    ++m_nCheckCursor;
    while (m_nCheckCursor < count && !GetIndex(m_nCheckCursor)->RestartCheck())
        ++m_nCheckCursor;
    return m_nCheckCursor < count;
}
