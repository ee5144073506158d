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
#include <utility>
#include <vector>

class CEnt;
class CFileImage;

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

// The records a batch handed out to callers since the last trim point, with the list of them,
// so that letting go of them does not walk a map of the whole register.
struct CBatchHandOuts {
    CRegMap map;
    std::vector<int> list;

    void Note(int nEntry)
    {
        if (map.Set(nEntry))
            list.push_back(nEntry);
    }
    BOOL Contains(int nEntry) const { return map.IsSet(nEntry); }
    void Clear()
    {
        for (const int e : list)
            map.Reset(e);
        list.clear();
    }
};

// The first before-images of the batch's changed records kept in memory, in the stored form a
// cluster holds them in (database/FileFormat.h), in chunks that stay where they are until the
// batch ends: the edit snapshots of the changed records read their values there. An image whose
// bytes lie in the file read into memory stays there instead, held in it until the batch ends.
class CBeforeImages {
public:
    struct CImage {
        int nEntry;
        DWORD dwFlags;
        int nBackLinkCount;
        DWORD nBackLinkBytes;
        DWORD nPackedBytes;
        bool bInFile;        // its bytes lie in the file read into memory, held there
        const BYTE* pBytes;  // the back-link bytes, then the packed fields
        const BYTE* GetPacked() const { return pBytes + nBackLinkBytes; }
    };

    CBeforeImages();
    ~CBeforeImages();
    CBeforeImages(const CBeforeImages&) = delete;
    CBeforeImages& operator=(const CBeforeImages&) = delete;

    const CImage& Add(int nEntry, DWORD dwFlags, int nBackLinkCount, const BYTE* pBackLinks, size_t nBackLinks,
                      const BYTE* pPacked, size_t nPacked);
    // An image whose back-link bytes and packed fields follow each other in the file read into
    // memory: it is held there, not copied, until Clear. It takes as much of the budget as a copy.
    const CImage& AddInFile(int nEntry, DWORD dwFlags, int nBackLinkCount, const BYTE* pBytes, size_t nBackLinks,
                            size_t nPacked, const std::shared_ptr<CFileImage>& pFile);
    size_t GetCount() const { return m_images.size(); }
    const CImage& GetAt(size_t i) const { return m_images[i]; }
    // The memory the images take (less what is left of the last chunk).
    size_t GetBytes() const { return m_nBytes; }
    // What an image of that many bytes adds to it.
    static size_t BytesFor(size_t nBytes) { return nBytes + sizeof(CImage); }
    void Clear();

private:
    std::vector<CImage> m_images;
    std::vector<std::unique_ptr<BYTE[]>> m_chunks;
    std::shared_ptr<CFileImage> m_pFile;  // the file the images in it lie in
    BYTE* m_pNext = nullptr;
    size_t m_nLeft = 0;
    size_t m_nBytes = 0;
};

// The record an open edit replaced in its slot: the record object when it was unpacked, else
// its stored form copied out of its cluster (the edit's copy was unpacked from it).
struct CEditSource {
    int nEntry = -1;
    std::unique_ptr<CEnt> pEnt;
    std::vector<BYTE> stored;  // the back-link bytes, then the packed fields
    DWORD nBackLinkBytes = 0;
    int nBackLinkCount = 0;
    DWORD dwFlags = 0;

    const BYTE* GetPacked() const { return stored.data() + nBackLinkBytes; }
    int GetPackedLength() const { return static_cast<int>(stored.size() - nBackLinkBytes); }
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
    void ForgetPacking();

    DWORD dwMode = 0;
    CBatchOpenList pendingNew;
    CBatchEntList newEnts;
    CBatchEntList newForFollowUp;
    CBatchOpenList openEdits;
    CBatchEntList changed;
    CBatchEntList changedForFollowUp;
    CSmartEntNoArray totalNew;      // every entry added by the last committed batch
    CSmartEntNoArray totalChanged;  // every entry changed by it
    // The records that open edits replaced in their slots.
    std::vector<CEditSource> editSources;
    // First before-images of changed records kept in memory, up to the register's budget for
    // them (CReg::GetBeforeImageBudget).
    CBeforeImages beforeImages;
    // Positions of the other before-images in the document's page file, in writing order.
    std::vector<DWORD> pagePositions;
    // A batch that adds more records than the register keeps unpacked packs those it added
    // (CReg::PackBatchNewEnts) that no caller can hold: not one being made or edited, nor one
    // handed out through GetEnt since the register last trimmed (a trim point lets go of every
    // record handed out before it, as outside a batch). Counted while nWatchHandOuts > 0: from
    // the batch's begin to its end, except within the register's own steps of adding and
    // storing a record.
    mutable CBatchHandOuts handedOut;
    int nWatchHandOuts = 0;
    // The number of unpacked records beyond which the next pack looks again.
    int nPackAt = 0;
    // The flag words of the clusters the batch packed new records into, as the batch found
    // them: a rollback gives them back to the slots it empties again.
    struct CClusterFlags {
        int nCluster;
        WORD flags[32];
    };
    std::vector<CClusterFlags> flagsBefore;
    CRegMap flagsKept;  // by cluster number
    // Back-links the commit gives to records of this register that are not unpacked, in the
    // order given (entry, back-link word), written into their bytes once the batch's new records
    // have all given theirs (CReg::WriteStoredBackLinks); every later one to the same record
    // waits with them, so that each record takes its back-links in order.
    std::vector<std::pair<int, DWORD>> storedBackLinks;
    CRegMap backLinksWaiting;
    // Sequence numbers the records of the batch took, by entry: one int per field id
    // (CReg::nTextFieldSettings), -1 none.
    std::map<int, std::vector<int>> seqNos;

    // Snapshot taken when the batch began; the tag masks when the batch first changes one.
    CRegMap snapAlloc;
    CItemVector snapTagMasks;
    BOOL bTagMasksKept = FALSE;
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
