// What a register keeps for the change batch that is open: the records created, added,
// handed out for editing and stored, their before-images (in memory, or in the document's
// page file beyond the resident limit), the snapshot that a rollback restores, and the maps
// that drive the refreshing of the indexes that are brought up to date when the batch ends.
#pragma once

#include "platform/base/Types.h"

#include "foundation/ItemVector.h"

#include "database/RegMap.h"
#include "database/SmartEntNoArray.h"
#include "registers/RegTags.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

class CEnt;

// An entry-number list of the batch with a bitmap beside it, so that asking whether an entry
// is in it does not walk the list.
struct CBatchEntList {
    CSmartEntNoArray list;
    CRegMap map;

    void Add(int nEntry)
    {
        list.Add(nEntry);
        map.Set(nEntry);
    }
    BOOL Contains(int nEntry) const { return IsEntryNo(nEntry) && map.IsSet(nEntry); }
    BOOL Remove(int nEntry)
    {
        if (!Contains(nEntry))
            return FALSE;
        map.Reset(nEntry);
        return list.Remove(nEntry);
    }
    void RemoveAll()
    {
        list.RemoveAll();
        map.Clear(FALSE);
    }
    int GetCount() const { return list.GetCount(); }
    int GetAt(int nPos) const { return list.GetAt(nPos); }
};

// The records of the batch that are being made or edited: one or two at a time, added and
// taken out again for every record, so the list keeps its room when it empties (a list that
// gave its memory back would take it again for the next record).
struct CBatchOpenList {
    std::vector<int> list;
    CRegMap map;

    void Add(int nEntry)
    {
        list.push_back(nEntry);
        map.Set(nEntry);
    }
    BOOL Contains(int nEntry) const { return IsEntryNo(nEntry) && map.IsSet(nEntry); }
    BOOL Remove(int nEntry)
    {
        if (!Contains(nEntry))
            return FALSE;
        map.Reset(nEntry);
        // The record added last is the one most often ended first.
        auto it = !list.empty() && list.back() == nEntry ? list.end() - 1 : std::find(list.begin(), list.end(), nEntry);
        if (it != list.end())
            list.erase(it);
        return TRUE;
    }
    void RemoveAll()
    {
        list.clear();
        map.Clear(FALSE);
    }
    int GetCount() const { return static_cast<int>(list.size()); }
    int GetAt(int nPos) const { return list[static_cast<size_t>(nPos)]; }
};

struct CRegBatchState {
    CRegBatchState();
    ~CRegBatchState();
    CRegBatchState(const CRegBatchState&) = delete;
    CRegBatchState& operator=(const CRegBatchState&) = delete;

    // Deletes the record objects held and empties every list and map.
    void Clear();
    // Forgets the changed records with their before-images, and the new records, once the
    // batch has committed or rolled them back.
    void ForgetChanged();
    void ForgetNew();

    DWORD dwMode = 0;
    CBatchOpenList pendingNew;
    CBatchEntList newEnts;
    CBatchEntList newForFollowUp;
    CBatchOpenList openEdits;
    CBatchEntList changed;
    CBatchEntList changedForFollowUp;
    CSmartEntNoArray totalNew;      // every entry added by the last committed batch
    CSmartEntNoArray totalChanged;  // every entry changed by it
    // The records that open edits replaced in their slots, owned.
    std::vector<std::unique_ptr<CEnt>> editSources;
    // First before-images of changed records kept in memory, owned.
    std::vector<std::unique_ptr<CEnt>> beforeImages;
    // Positions of the other before-images in the document's page file, in writing order.
    std::vector<DWORD> pagePositions;
    // Sequence numbers the records of the batch took, by entry: one int per field id
    // (CReg::nTextFieldSettings), -1 none.
    std::map<int, std::vector<int>> seqNos;

    // Snapshot taken when the batch began.
    CRegMap snapAlloc;
    CItemVector snapTagMasks;
    CRegTagPattern snapTagPattern;
    CRegMap snapTagMatched;

    // Entries whose places in the deferred indexes must be refreshed, and those already out.
    CRegMap touched;
    CRegMap removed;
    // Changed records whose outgoing back-links stay as they are when the batch commits.
    CRegMap linksKept;
    BOOL bRebuild = FALSE;
    BOOL bSavedModified = FALSE;  // the register's modified flag when the batch began
};
