// The register of one record kind in a database document. Records are kept packed, 32 to a
// cluster, and unpacked into record objects only when they are used; a register limits how
// many are unpacked at once and releases the least recently loaded clusters first. Besides
// its records a register owns its indexes, tags, saved searches, token stores, lists of
// configurable objects, settings and the record kind's transient state, and writes all of
// them as one block of the database file.
#pragma once

#include "platform/base/Object.h"
#include "platform/base/String.h"

#include "foundation/ItemVector.h"
#include "foundation/NamedMaps.h"
#include "foundation/OwningArray.h"
#include "foundation/TokenStore.h"

#include "database/Ent.h"
#include "database/EntCompareData.h"
#include "database/EntConfig.h"
#include "database/EntMatchData.h"
#include "database/RegDocBatch.h"
#include "database/RegIndex.h"
#include "database/RegMap.h"
#include "database/SavedSearch.h"
#include "registers/FormHierarchy.h"
#include "registers/RegBatch.h"
#include "registers/RegTags.h"
#include "registers/TextFieldSettings.h"

#include <functional>
#include <memory>
#include <vector>

class CIndexKeyTable;
class CCluster;
class CFileImage;
class CProgressDisplay;
class CWaitCursorScope;
class CEntIterator;
class CRegDocUpdateLock;
class CFieldValHost;
class CConfigObjectMapMgr;
class CRegDoc;
class CUnreliableEnts;
class CRefFieldVal;
class CRegTransientState;

// A field value that a caller may own or only borrow from a resident record.
class CEntFieldValPtr {
public:
    CEntFieldValPtr() = default;
    ~CEntFieldValPtr() { Reset(); }
    CEntFieldValPtr(const CEntFieldValPtr&) = delete;
    CEntFieldValPtr& operator=(const CEntFieldValPtr&) = delete;

    void Reset(CFieldVal* pVal = nullptr, BOOL bOwned = FALSE);
    CFieldVal* Get() const { return m_pVal; }
    CFieldVal* operator->() const { return m_pVal; }
    BOOL IsOwned() const { return m_bOwned; }
    BOOL IsSet() const;

    // Each gives the default when the value is not set.
    int GetInt(int nDefault) const;
    int GetRef(int nDefault) const;
    void GetRefPair(int& nAmount, int& nPresent, int nDefaultAmount, int nDefaultPresent) const;
    void GetDate(int& nYear, int& nMonth, int& nDay, int nDefaultYear, int nDefaultMonth, int nDefaultDay) const;
    CString GetText(LPCTSTR pszDefault) const;

private:
    CFieldVal* m_pVal = nullptr;
    BOOL m_bOwned = FALSE;
};

class CReg : public CObject {
    DECLARE_DYNAMIC(CReg)

public:
    // Text field settings and sequence numbers: one per field id, the end marker excepted.
    enum { nListManagers = 9, nOldListCount = 5, nTextFieldSettings = FIELD_ID_COUNT - 1 };
    enum EChangeSlot { slotReplace = 0, slotInsert = 1, slotRemove = 2 };
    // The list managers in the register's order, which is the order of the file; files of
    // register-block version 0 hold the first nOldListCount. Form templates are the sample
    // forms a form is made from.
    enum EListManager {
        listReportLayouts = 0,
        listExportLayouts = 1,
        listDocFormTemplates = 2,
        listTextFormTemplates = 3,
        listHtmlFormTemplates = 4,
        listDocForms = 5,
        listTextForms = 6,
        listHtmlForms = 7,
        listImportLayouts = 8,
    };

    CReg();
    ~CReg() override;
    CReg(const CReg&) = delete;
    CReg& operator=(const CReg&) = delete;

    // Binds a new register to its schema and appends it to the document, which owns it from
    // then on; makes the token stores and the sample record, then empties the register.
    void Init(CRegDoc* pDoc, CEntConfig* pConfig);
    // Empties the register (also before loading and when it is destroyed).
    void Clear();

    CEntConfig* GetConfig() const { return m_pConfig; }
    int GetRegNo() const { return m_nRegNo; }
    CRegDoc* GetDoc() const { return m_pDoc; }
    CEnt* GetSampleEnt() const { return m_pSampleEnt.get(); }
    CRegTransientState* GetTransientState() const { return m_pTransientState.get(); }
    const CString& GetTitle() const { return m_strTitle; }
    const CString& GetKindName() const { return m_strKindName; }
    BOOL IsModified() const { return m_bModified; }
    void SetModified(BOOL bModified = TRUE) { m_bModified = bModified; }

    // ---- Records ---------------------------------------------------------------------------
    // Inline: whole-register scans ask it for every entry.
    BOOL IsEntAllocated(int nEntry) const { return m_allocMap.IsSet(nEntry); }
    int GetEntCount() { return m_allocMap.GetCount(); }
    // The record object, unpacked when needed; null for an entry that holds no record. It stays
    // the caller's until the register's next trim point (TrimResidentEnts, CRegDoc::UpdateRegs),
    // and in a change batch, for a record the batch did not add, until the batch ends.
    CEnt* GetEnt(int nEntry);
    CEnt* GetEnt(int nEntry) const { return const_cast<CReg*>(this)->GetEnt(nEntry); }
    // The record when it is already unpacked, without unpacking it.
    CEnt* GetResidentEnt(int nEntry) const;
    WORD GetEntFlags(int nEntry) const;
    // Back-link words of the record whose link kind is in the set, read without unpacking.
    int CountEntBackLinks(int nEntry, const CRefArray& refs) const;
    // The kinds of link the back-link count field counts, by the sample record.
    void BackRefPartsOf(EField field, CRefArray& refs) const;
    // One field of a record that is not unpacked; a new value the caller owns, or null when
    // the packed bytes are damaged.
    CFieldVal* UnpackEntField(int nEntry, EField field) const;
    // The value of a field of a record in the given view (a CEnt mode), owned by the
    // holder or borrowed from the resident record.
    void GetEntFieldVal(CEntFieldValPtr& holder, int nEntry, EField field, int nView = CEnt::modeCurrent);
    // A copy of the record's current value of the field (null when the record or the value
    // is missing).
    std::unique_ptr<CFieldVal> GetEntFieldVal(int nEntry, EField field) const;
    // Whether a record that is not unpacked meets the search, its fields read where they lie;
    // FALSE in bRead (and as the answer) when the record is unpacked, a field cannot be read so
    // (a count of back-links) or the bytes are damaged: the record itself must be tested then.
    BOOL MatchesStored(int nEntry, const CEntMatchData& search, void* pContext, BOOL& bRead);
    // A record whose stored bytes cannot be read (pszWhat: what no longer reads, in the user's
    // words, to follow "The database <file> is damaged: "). The program goes on: the record is
    // kept out of edits and its bytes are kept; the document tells the user and offers the
    // check and repair (CRegDoc::ReportDamagedEnt).
    void ReportDamagedEnt(int nEntry, LPCTSTR pszWhat);
    // Whether the record is damaged (it is unpacked to find out); the user is told.
    BOOL IsEntDamaged(int nEntry);
    // Whether the record's values cannot be vouched for, asked without a word to the user and
    // without unpacking it: it lies in a damaged cluster (whose checksum covers all its records,
    // so that any of them may have taken the damage), or its own bytes were found unreadable.
    // Every list, record window, export and print marks such a record by this one answer.
    BOOL IsEntUnreliable(int nEntry) const;
    // Every such record, in entry order.
    void GetUnreliableEnts(std::vector<int>& entries) const;
    // Whether any record of the register is such a record (it stops at the first).
    BOOL HoldsUnreliableEnts() const;
    // The records that note every unreliable record whose values are read from now on (GetEnt,
    // PeekEnt, PeekFields, GetEntFieldVal, UnpackEntField), null for none; the one noting
    // before is returned. CUnreliableReadWatch sets it for a print or an output.
    CUnreliableEnts* SetReadWatch(CUnreliableEnts* pWatch);
    // The first record that the last read of the register's block found damaged (a damaged
    // cluster or a slot that cannot hold a record of this kind), ENTRY_NONE when none, with
    // the damage's message.
    int GetDamageFoundOnLoad(CString* pWhat = nullptr) const
    {
        if (pWhat)
            *pWhat = m_strLoadDamage;
        return m_nLoadDamagedEntry;
    }
    // The indexes the last read of the register's block found damaged (an index is made from
    // the records alone, so damage to one costs no record): those whose definition could be
    // read keep it and are built again from the records once the whole file is read
    // (RebuildDamagedIndexes); the others were left out, and the record kind makes its
    // standard ones again as for a file without them. The name and title as read, when read
    // (bRead: its definition was read whole, though perhaps not as written).
    struct CDamagedIndex {
        CString name, title;
        BOOL bRead = FALSE;
        BOOL bDefinitionKept = FALSE;
    };
    const std::vector<CDamagedIndex>& GetDamagedIndexes() const { return m_damagedIndexes; }
    void RebuildDamagedIndexes();
    // The damaged indexes whose definitions read whole but for their checksums, held aside
    // while the record kind makes its standard indexes again (those not among the names
    // before): one the kind made stands in for its own, under its name or its title (the held
    // one's name damaged); every other is added and built, and stays when the build gives the
    // entries it was stored with, which its sort order and search then must have been. The
    // names of those added join the names before.
    void AdoptHeldIndexes(std::vector<CString>& namesBefore);
    // The default condition on one of the register's fields: the condition its value kind
    // makes (null for a field the kind keeps no value for).
    CFieldMatchData* NewMatchDataForField(EField field);

    // Marks a resident record as changed, so that it is packed again.
    void MarkEntChanged(int nEntry);
    // Puts a record into the slot of n (replace), into a free slot (insert) or takes it out
    // (remove); returns the record that left the slot, which the caller owns.
    CEnt* ChangeSlot(EChangeSlot op, int nEntry, CEnt* pEnt);
    // Clears n in the allocation map, its tag mask and the tag-matched set.
    void FreeEntNo(int nEntry);
    // Called before the tag masks change: in a batch, the first change copies them as the batch
    // found them, for its rollback (a batch that changes no tag copies nothing).
    void KeepTagMasksForRollback();
    // The link value of the field in the record's current values when it is there and set.
    static const CRefFieldVal* PeekSetLink(const CEnt& ent, EField field);
    // The register that the records' link ref points into; null when the document has none.
    CReg* GetLinkTargetReg(ERef ref);
    // The register that a link field of this kind points into; null for a field that is no link
    // of the kind or a kind the document does not hold.
    CReg* GetLinkedReg(EField linkField) const;
    // The sequence numbers that the record took in this batch: kept for good when it is
    // stored, handed back (where still the latest given) when it is dropped.
    void KeepSequenceNumbers(int nEntry);
    void ReturnSequenceNumbers(int nEntry);

    // ---- Residency -------------------------------------------------------------------------
    // Lets go of unpacked records down to the trim target once there are more than the limit:
    // the unchanged ones of the clusters used longest ago first, then packs whole clusters.
    // A record being made (NewEnt) or edited (BeginEditEnt) is its caller's and stays unpacked,
    // with the cluster's other records packed around it.
    int TrimResidentEnts(BOOL bForce);
    // Packs every cluster that holds changed records, as a save packs it, and lets go of its
    // records: the clusters with a record being made or edited stay as they are. For the end of
    // a large batch, whose changed records would otherwise stay unpacked until the save.
    void PackChangedClusters();
    int GetResidentCount() const { return m_nResident; }
    int GetResidentLimit() const { return m_nResidentLimit; }
    int GetTrimTarget() const { return m_nTrimTarget; }
    void SetResidentLimit(int nLimit, int nTarget)
    {
        m_nResidentLimit = nLimit;
        m_nTrimTarget = nTarget;
    }
    // The limit by the "MaxCacheSize" preference, else by the machine's memory class.
    void ComputeResidentLimit();
    void SetNoTrim(BOOL bNoTrim) { m_bNoTrim = bNoTrim; }
    // A register of a database opened only as the source of an import keeps few records.
    void SetImportSourceLimit() { SetResidentLimit(100, 50); }
    // For the length of a run that makes or changes record after record (an import), the
    // register keeps few records unpacked: each is packed while its values are still in the
    // processor's caches, instead of long after, when every value has to be fetched again and
    // the records held meanwhile have made every other step of the run wait longer on memory.
    // Its budget of before-images stays what its own limit gives.
    class CBulkRunScope {
    public:
        explicit CBulkRunScope(CReg& reg);
        ~CBulkRunScope() { End(); }
        CBulkRunScope(const CBulkRunScope&) = delete;
        CBulkRunScope& operator=(const CBulkRunScope&) = delete;
        // Gives the register its own limits back, before the scope ends.
        void End();

    private:
        CReg* m_pReg;
        int m_nLimit, m_nTarget;
    };
    BOOL IsNoTrim() const { return m_bNoTrim; }
    CCluster* GetCluster(int nCluster) const;
    int GetHighestCluster() const { return static_cast<int>(m_clusters.size()) - 1; }
    // The file read into memory that the records opened from it still lie in; null when none.
    const std::shared_ptr<CFileImage>& GetFileImage() const { return m_pFileImage; }
    CCluster* GetResidentHead() const { return m_pResidentHead; }
    CCluster* GetResidentTail() const { return m_pResidentTail; }

    // The records whose tag mask has any bit of the mask.
    int CountTagged(DWORD dwMask) const;
    // The text fields that have a duplicate-detection index, in index order.
    void GetDupDetectFields(CFieldArray& fields) const;
    // The settings of a text field, read from the settings map on first use.
    const CTextFieldSettings& GetTextFieldSettings(EField field);
    // FALSE when equal to the field's settings; otherwise stores them and adds or removes
    // the field's duplicate-detection index to match.
    BOOL SetTextFieldSettings(EField field, const CTextFieldSettings& settings);
    // The field's duplicate-detection index, or none.
    CRegIndex* GetDupDetectIndex(EField field) const;
    // The fields that get automatic values when records are added (0), updated (1) or
    // imported (2).
    void GetAutoValueFields(int nMode, CFieldArray& fields);
    // Empties the history field of every record, one progress step per record; FALSE when the
    // user cancelled in the progress display.
    BOOL ClearHistoryFields(CProgressDisplay* pProgress, int& nDone, int nTotal);

    // ---- Indexes ---------------------------------------------------------------------------
    int GetIndexCount() const { return static_cast<int>(m_indexes.GetSize()); }
    CRegIndex* GetIndex(int i) const { return static_cast<CRegIndex*>(m_indexes.GetAt(i)); }
    // Appends an index, owned from now on.
    void AddIndex(CRegIndex* pIndex);
    // The first index of that name, case ignored.
    CRegIndex* FindIndex(LPCTSTR pszName) const;
    CRegIndex* GetIndexByName(LPCTSTR pszName) const { return FindIndex(pszName); }
    CRegIndex* FindIndexByTitleExcept(LPCTSTR pszTitle, const CRegIndex* pExcept) const;
    CString MakeUniqueIndexName() const;
    void DeleteAllIndexes();
    BOOL AreIndexesChanged() const { return m_bIndexesChanged; }
    void SetIndexesChanged(BOOL bChanged = TRUE) { m_bIndexesChanged = bChanged; }

    // ---- Token stores ----------------------------------------------------------------------
    const CFieldArray& GetTokenStoreFields() const { return m_tokenStoreFields; }
    CTokenStore* FindTokenStore(EField field) const;
    // What the field values of this register ask of it (token stores, other records).
    CFieldValHost* GetFieldValHost() const { return m_pHost.get(); }

    // ---- Fields ----------------------------------------------------------------------------
    // The field whose internal name (fourth description line, terms expanded, case ignored)
    // is the text; 0 when none.
    EField FindFieldByKey(const CString& key) const;
    // The register's own text of a token for a record: the value of the field whose key the
    // token names; empty for an unknown token or no record.
    CString GetTokenValue(int nEntry, const CString& token, UINT flags = 0) const;

    // Field tokens and labels (registers/FieldTokens.h).
    CString ExpandFieldTokens(int entry, LPCTSTR pszTemplate, LPCTSTR pszDefaultPrefix = nullptr,
                              LPCTSTR pszCaretPrefix = nullptr, UINT flags = 0) const;
    CString GetFieldLabel(EField field) const;
    CString GetFieldLongLabel(EField field) const;
    CString GetFieldShortLabel(EField field) const;
    CString GetFieldInternalName(EField field) const;
    int GetFieldWidth(EField field) const;
    CString DescribeFieldList(const CFieldArray& fields) const;
    CString GetEntName(int entry) const;
    CString GetEntText(int entry) const;
    // The sort key of a field as the sample record's value makes it (for a link, option 1
    // orders by entry number, 0 by the linked record's principal field); null when none.
    CFieldCompareData* NewFieldCompareData(EField field, int nOption) const;

    // ---- File block ------------------------------------------------------------------------
    void Serialize(CArchive& ar) override;
    void CountSerializedBytes(CArchive& ar) override;
    // Reads a register block only to look at a file: indexes are dropped, settings not taken.
    void ReadForPreview(CArchive& ar);
    // What a read of the register's block fills (the records, indexes, tags, searches, token
    // stores, lists, settings, the kind's transient state, and what the read found damaged)
    // changes places with that of the other register, of the same kind in another document,
    // each part told the register it now belongs to: the content of a file read into one
    // document becomes another's without being read twice. The register's own set-up (its
    // kind, document and limits, what the kind set up in it) stays. Neither has a batch open.
    void SwapContents(CReg& other);
    CConfigObjectMapMgr* GetListManager(int i) const;
    int GetListManagerCount() const { return static_cast<int>(m_listManagers.GetSize()); }
    // Appends a list manager (owned from now on; a register-bound one is told the register); a
    // record kind's register gets nine.
    void AddListManager(CConfigObjectMapMgr* pMgr);

    // ---- Record edit protocol (RegEdit.cpp) ------------------------------------------------
    // A new record of the kind, in its slot with a free entry number until it is added or
    // discarded; copied from pBasedOn when one is given. Null when the register is full (the
    // error text, when asked for, says so).
    CEnt* NewEnt(const CEnt* pBasedOn, const CFieldValArray* pPresets, DWORD dwPresetFlags, CString* pError);
    CEnt* NewEnt() { return NewEnt(nullptr, nullptr, 0, nullptr); }
    void AddNewEnt(CEnt* pEnt);
    void DiscardNewEnt(CEnt* pEnt);
    void EndNewEnt(CEnt* pEnt, BOOL bAdd);
    // An editable copy of the record, which takes its slot until it is stored or cancelled;
    // null for a damaged record (the user is told).
    CEnt* BeginEditEnt(int nEntry);
    // The bytes the before-images of a batch may take in memory; the others go to the page file.
    size_t GetBeforeImageBudget() const;
    // A batch beyond the resident limit packs the records it added that no caller can hold:
    // those of the clusters used longest ago first, down to the trim target, never a record
    // being made or edited, one handed out through GetEnt since the last trim point (with
    // bCallersHold; the end of the batch passes FALSE), the record nExcept (the one just handed
    // back) or a record the batch changed (its edit snapshot lives in its record object). The
    // record a caller made is its own until AddNewEnt or DiscardNewEnt, an edited copy until
    // StoreEditedEnt or CancelEditEnt; after that it is asked for again by its entry number.
    // With bAll it packs every one it may, however few are unpacked.
    void PackBatchNewEnts(int nExcept, BOOL bCallersHold, BOOL bAll = FALSE);
    void StoreEditedEnt(CEnt* pCopy);
    void CancelEditEnt(CEnt* pCopy);
    void EndEditEnt(CEnt* pCopy, BOOL bStore);
    // Deletes the record at once, with the links to it: linking records are pointed at the
    // replacement, cleared, or deleted with it when their link says so and there is none.
    BOOL DeleteEnt(CEnt* pEnt, int nReplacement = ENTRY_NONE);
    BOOL DeleteEntNo(int nEntry, int nReplacement = ENTRY_NONE);
    void DeleteAllEnts();
    int NextSeqNo(EField field, CEnt* pEnt);
    // The indexes UpdateIndexesForEnt moves a record in, and which way.
    enum EIndexSet { idxAll = 2, idxImmediate = 3, idxDeferred = 4 };
    // idxRefile takes a stored record from where its keys filed it to where they place it now,
    // leaving it where it stands when they agree (CRegIndex::KeepsPlaceOf).
    enum EIndexOp { idxInsert = 0, idxRemove = 1, idxRefile = 2 };
    // nView is the record's view its key is read in (CEnt::modeCurrent, modePrevious or
    // modeEditSnapshot); idxRefile reads the previous and the current view.
    void UpdateIndexesForEnt(int nEntry, EIndexSet which, EIndexOp op, int nView);
    // The record's outgoing links: each linked record is given this record's back-link, or
    // has it taken away.
    enum EBackLinkOp { backlinkAdd = 1, backlinkRemove = 2 };
    // With bIntoStored, the back-links given to linked records that are not unpacked wait in their
    // registers (KeepStoredBackLink) until WriteStoredBackLinks writes them into their bytes.
    void UpdateOutgoingBackLinks(CEnt& ent, EBackLinkOp op, BOOL bIntoStored = FALSE);
    // A back-link for a record that is not unpacked (or one with back-links waiting already),
    // kept to be written into its bytes; FALSE when the record must be unpacked to take it (its
    // cluster is damaged, say).
    BOOL KeepStoredBackLink(int nEntry, DWORD dwWord);
    // Writes the waiting back-links: into the bytes of each cluster once, or into the record when
    // it has been unpacked meanwhile.
    void WriteStoredBackLinks();
    // Whether a changed record links to the records its before-image linked to, each of which
    // holds its back-link already: taking the back-links away and giving them again would
    // change nothing but make every linked record be packed anew.
    BOOL AreOutgoingBackLinksKept(const CEnt& before, const CEnt& now);
    // Whether record n holds the back-link word, read from its packed form when not resident.
    BOOL HoldsBackLink(int nEntry, DWORD dwWord) const;
    // Marks every record that links to this one as touched in its own register.
    void TouchLinkingEnts(const CEnt& ent);
    BOOL IsLinkDeleteField(EField field) const;
    BOOL RelinkField(CEnt& ent, int nOldTarget, EField field, int nNewTarget);
    void ReleaseIncomingLinks(int nEntry, int nReplacement);
    // The questions before one record is deleted; FALSE when the user declines. The record
    // that replaces links to it is chosen through the hook (none: the links are not replaced).
    BOOL DeleteEntInteractive(int nEntry);
    CString BuildCascadeDeleteText() const;
    static std::function<int(CReg* pReg, int nExcluded, const CString& message)>& ReplacementPicker();

    // ---- Record commands (RegDialogCommands.cpp) ------------------------------------------
    // Shows a record's sheet (new or existing, the sheet flags and parameter, the title,
    // read-only) and gives its modal result; *pModified tells whether the active page
    // changed the record. Installed by the user interface; without one no sheet is shown.
    using EntSheetRunner = std::function<int(CEnt* pEnt, BOOL bNew, DWORD dwSheetFlags, const CString& title,
                                             LPARAM lParam, BOOL bReadOnly, BOOL* pModified)>;
    static EntSheetRunner& SheetRunner();
    // The record's sheet inside the caller's batch: OK adds the record, anything else
    // discards it. A lock holder that is empty receives a display lock. Without a title the
    // sheet is the new record's (GetNewEntTitle).
    BOOL NewEntViaDlg(CEnt* pEnt, DWORD dwSheetFlags, LPARAM lParam, std::unique_ptr<CRegDocUpdateLock>* pLockHolder,
                      int* pEntryOut, const CString* pTitle = nullptr);
    // The title of a new record's sheet: "New" and the kind's name in title case ("New
    // Accounting Record"), however the sheet is opened.
    CString GetNewEntTitle() const;
    BOOL CreateAndEditEnt(const CFieldValArray* pPresets, DWORD dwPresetFlags, DWORD dwSheetFlags, LPARAM lParam,
                          std::unique_ptr<CRegDocUpdateLock>* pLockHolder, int* pEntryOut);
    // In a batch of its own (of the mode given), committed when the sheet ends with OK.
    BOOL NewEntBasedOn(CEnt* pBasedOn, const CFieldValArray* pPresets, DWORD dwPresetFlags, DWORD dwSheetFlags,
                       LPARAM lParam, std::unique_ptr<CRegDocUpdateLock>* pLockHolder, int* pEntryOut,
                       DWORD dwChangesMode = changes_interactive);
    // In a batch of its own (of the mode given); TRUE when the batch held a change. The sheet
    // flags choose the dialog's style and the page it opens on.
    // A damaged record is shown as it reads, its title marked (kUnreliableTitleMark), and is not
    // changed.
    BOOL EditEntViaDlg(int nEntry, BOOL bReadOnly, LPARAM lParam, std::unique_ptr<CRegDocUpdateLock>* pLockHolder,
                       LPCTSTR pszSubtitle = nullptr, DWORD dwSheetFlags = 0,
                       DWORD dwChangesMode = changes_interactive);
    static constexpr const char* kUnreliableTitleMark = " - Damaged: Its Values May Be Wrong and Cannot Be Changed";
    static constexpr const char* kDamagedNotChangedText =
        "This record is damaged and cannot be changed. Run the database check and repair to mend the database.";
    // Points the record's link field at the entry (ENTRY_NONE clears it), sets the update
    // stamp and stores the record; the caller holds the change batch.
    void StoreEntLink(int nEntry, EField field, int nTarget);
    // After a stored change: when this is the register of the active view and the view's index
    // no longer holds the record, says so (prompt "AddOrUpdateRecordNotInIndex") and gives
    // FALSE. Every view is then updated and the navigation history recorded.
    BOOL CheckChangedEntShown(int nEntry);
    // Whether the record's related subset (its search over the target index) holds a record
    // other than the record itself.
    static BOOL HasRelatedSubset(CEnt& ent, int nSubset);
    // Shows the record's related subset as the target register's "subset" index (in the order
    // of the index the subset runs over, with the subset's own columns); FALSE when the kind
    // has no such subset or the register no "subset" index.
    static BOOL ShowRelatedSubset(CEnt& ent, int nSubset);
    // The damaged record's sheet over a copy of it, read-only (EditEntViaDlg); FALSE.
    BOOL ShowDamagedEntViaDlg(const CEnt& stored, LPARAM lParam, std::unique_ptr<CRegDocUpdateLock>* pLockHolder,
                              LPCTSTR pszSubtitle, DWORD dwSheetFlags);
    // Asks once, then deletes every record of the scope.
    BOOL DeleteEntsInteractive(CEntIterator& scope, std::unique_ptr<CRegDocUpdateLock>* pLockHolder,
                               CProgressDisplay* pProgress = nullptr);

    // ---- Change batches (RegBatch.cpp) -----------------------------------------------------
    void BeginEntChanges(DWORD dwMode);
    // The end of a batch runs phase 0 .. nBatchEndPhases - 1 in every register in turn.
    enum { nBatchEndPhases = 6 };
    void EndEntChangesPhase(BOOL bCommit, int nPhase, BOOL bForce);
    BOOL IsBatchOpen() const { return m_bBatchOpen; }
    void MarkTouched(int nEntry);
    BOOL IsTouched(int nEntry) const;
    // A record's links as it stands, read without keeping it unpacked: the resident record, else
    // its links and back-links read into the scratch record (made here on first use). Null for an
    // entry that holds no record; damaged bytes are reported as GetEnt reports them.
    CEnt* PeekEntLinks(int nEntry, std::unique_ptr<CEnt>& pScratch);
    void RemoveTouchedFromIndexes(BOOL bForce);
    void ReinsertTouchedIntoIndexes(BOOL bForce);
    // The end of a batch that refreshes the deferred indexes record by record: first their
    // keys are made sure of while they still place every record as before the batch, then each
    // touched record is put where its keys now place it (nothing moves that stays). A record
    // the batch neither added nor stored (it only links to one it changed) is looked at only
    // in the indexes whose keys or searches read links.
    void KeepIndexKeysForBatchEnd();
    void PlaceTouchedInIndexes(BOOL bForce);
    // A bit per entry the last committed batch added or stored (its totals).
    std::vector<bool> GetBatchTotalsMap() const;
    // The register's step at the end of a bulk change: its touched records go back into its
    // deferred indexes.
    void EndBulkUpdate(BOOL bForce) { ReinsertTouchedIntoIndexes(bForce); }
    void ClearTouchedMaps();
    int GetChangeCounter() const { return m_nChangeCounter; }
    CRegBatchState& GetBatch() { return m_batch; }

    // ---- Tags and settings (RegTagOps.cpp) -------------------------------------------------
    BOOL IsTagMatch(DWORD dwTagMask) const;
    DWORD GetEntTagBits(int nEntry) const;
    // nOperation is an ERegTagOp; TRUE when the mask changed.
    BOOL UpdateEntTagBits(int nEntry, DWORD dwBits, int nOperation, BOOL bUpdateIndexes);
    BOOL UpdateTagBitsOfAll(DWORD dwBits, int nOperation);
    BOOL UpdateTagBitsOfList(const CSmartEntNoArray& list, DWORD dwBits, int nOperation);
    void SetTagMatchPattern(DWORD dwMask, BYTE nMode);
    // The tag column mode of the register's lists: the database's setting for its number (0, no
    // tag column, without settings or beyond the stored list).
    int GetShowTagColumn() const;
    CString GetSetting(LPCTSTR pszName, LPCTSTR pszDefault = nullptr) const;
    void SetSetting(LPCTSTR pszName, LPCTSTR pszText);
    void SetSettingInt(LPCTSTR pszName, int nValue);
    // The value under the name that the format makes of the argument.
    void SetSettingFormatted(LPCTSTR pszFormat, int nArg, int nValue);
    void SetSettingBOOL(LPCTSTR pszName, BOOL bValue) { SetSettingInt(pszName, bValue ? 1 : 0); }
    int GetSettingInt(LPCTSTR pszName, int nDefault) const;
    // Each replaces the member when different, marks the document modified and gives TRUE.
    BOOL SetTypicalColumns(const CRegIndexColItemArray& columns);
    BOOL SetPopupColumns(const CRegIndexColItemArray& columns);
    BOOL SetSimpleSearchFields(const CDWordArray& values);
    BOOL SetSimpleSearchQuery(LPCTSTR pszText);
    // The simple search fields that still name a searchable text field of this kind (low word
    // 0) or of the kind a link field leads to (low word that field).
    void GetSimpleSearchFields(CDWordArray& out) const;
    void GetLinkFieldsForSearch(CFieldArray& out) const;
    void GetTextFieldsForSearch(CFieldArray& out) const;
    BOOL ConfirmDupDetectFieldChange(EField field, LPCTSTR pszAction);

    // ---- Bulk creation (RegSampleRecords.cpp) ----------------------------------------------
    // Creates nRecords records from the field ids and, per record, one text per field (a
    // field id of 0 skips its text; ~terms~ are expanded with the map, or the program's terms
    // without one). A record that clashes with an existing one on the unique fields updates
    // that record instead. The entries added or updated go to the list when one is given.
    void AddSampleRecords(const CMapStringToString* pTerms, const CFieldArray& fields, const CStringArray& texts,
                          int nRecords, CDWordArray* pEntries);

    // ---- Index services (RegServices.cpp) --------------------------------------------------
    // Flags 1: not filled now; 2: the document is not marked modified. Gives the position.
    int AddIndex(CRegIndex* pIndex, DWORD dwFlags);
    BOOL RemoveIndex(LPCTSTR pszName, BOOL bMarkModified, BOOL bAllowEmptyName = FALSE);
    // FALSE for an empty title, an unknown index or a title another index has.
    BOOL SetIndexTitle(LPCTSTR pszName, LPCTSTR pszTitle);
    CRegIndex* BuildUniqueIndex(const CRegIndexColItemArray& columns);
    // Of the indexes of the sort kind that list every record, the one whose range for the
    // search is smallest (the earlier on a tie); null when none.
    CRegIndex* FindBestIndex(int nSortKind, const CEntMatchData& search, int* pCount = nullptr);
    BOOL IndexHasEntNotIn(const CRegIndex& index, const CSmartEntNoArray& list) const;
    // The sort order for records found by a search.
    void MakeSearchSortOrder(const CEntMatchData& search, CEntCompareData& order) const;

    // ---- Display columns, idle work and default lists (RegColumns.cpp) -----------------------
    // The kind's predefined columns whose class, masked, equals the value (0 and 0: all of
    // them); each valid one gets its heading (its own, terms expanded, or the field's label).
    void MakeColumnArray(CRegIndexColItemArray& out, int nValue, int nMask) const;
    // The columns implied by a sort order and a search (either may be null), the typical
    // columns, the extra columns and the index's fixed columns; without bKeep the index's
    // excluded columns are left out (except the extra ones).
    void MakeDisplayColumns(const CEntCompareData* pOrder, const CEntMatchData* pSearch, const CRegIndex* pIndex,
                            const CRegIndexColItemArray* pExtra, BOOL bKeep, CRegIndexColItemArray& out) const;
    // Brings the columns of the saved searches and deferred indexes in step with their sort
    // orders and searches.
    void RefreshDerivedColumns();
    // The record kind's idle step, then a trim of the resident records.
    int RunIdleWork(int nPhase);
    // The kind's default report layouts and every list manager's default set.
    void CreateDefaultLists();
    // This register's index name kept in the database's own settings (empty without them).
    CString GetDocSettingsString() const;
    void SetDocSettingsString(LPCTSTR pszText);

    // ---- Index building and checks (RegIndexBuild.cpp) -------------------------------------
    // Builds every index of the list in one pass over the records; trims resident records
    // every 100 records (forced with bTrim). Large intermediate results go to private
    // temporary files.
    // pWaitHolder: where a wait cursor goes when the register holds 200 records or more (the
    // caller ends it); none when null or already holding one.
    void BuildIndexesWithTempFiles(const std::vector<CRegIndex*>& indexes, CProgressDisplay* pProgress, void* pContext,
                                   BOOL bTrim, std::unique_ptr<CWaitCursorScope>* pWaitHolder = nullptr);
    // The indexes after a batch that changed a large share of the register: the touched
    // records (changed, new, or linking to changed ones) are taken out and merged back at
    // their places by their new keys, where an index keeps its keys; the other indexes are
    // built again. Trims resident records as the build does (forced).
    void MergeTouchedIntoIndexes(const std::vector<CRegIndex*>& indexes);
    // The merge of some of the indexes (MergeTouchedIntoIndexes holds the keys they read anew
    // within a bound by merging a few at a time).
    void MergeSomeTouchedIntoIndexes(const std::vector<CRegIndex*>& indexes);
    // Merges the batch's records (moved: slots of the moving keys in order, slotEntries their
    // entries) into an index that keeps no keys, walking it once and reading each record that
    // stays where it lies; an order unlike the keys is put right by sorting every record.
    void MergeByWalk(CRegIndex* pIndex, CIndexKeyTable& moving, const std::vector<int>& moved,
                     const std::vector<int>& slotEntries, CRegMap& leaving);
    // Before a batch commits, while its before-images are at hand: the deferred indexes that
    // keep no keys and whose records all stay where they are, as far as the images tell (a
    // search without conditions, keys of the records' own fields, no record added). Each image
    // then takes out those whose keys it gives otherwise than its record does now. The merge
    // at the batch's end reads no keys for those left.
    void BeginKeyChangeCheck();
    void CheckKeysOfBeforeImage(const CBeforeImages::CImage& image, std::unique_ptr<CEnt>& pScratch);
    // The record as it stands, for reading it without keeping it unpacked: the resident
    // record, else its packed form unpacked into the scratch record (made here on first use
    // and used again for the next one). Null for an entry that holds no record; damaged bytes
    // are reported as GetEnt reports them.
    CEnt* PeekEnt(int nEntry, std::unique_ptr<CEnt>& pScratch);
    // The same where only the fields given are read (as PeekEnt gives them, a resident record
    // whole): from a packed record only those fields are read into the scratch record, whose
    // other values are left as they were. bInEntryOrder: the records are read in entry order, and
    // those after this one are asked for.
    CEnt* PeekFields(int nEntry, std::unique_ptr<CEnt>& pScratch, const std::vector<EField>& fields,
                     BOOL bInEntryOrder = TRUE);
    // The same for a record's stored form (a before-image): the scratch record filled from it
    // (with bLinksOnly its links and back-links alone), or null when its packed fields cannot be
    // read.
    CEnt* PeekStored(std::unique_ptr<CEnt>& pScratch, int nEntry, DWORD dwFlags, int nBackLinkCount,
                     const BYTE* pBackLinks, size_t nBackLinks, const BYTE* pPacked, size_t nPacked,
                     BOOL bLinksOnly = FALSE);
    BOOL CheckIndexesStep(BOOL& bRebuild);
    // Every index of the register built afresh (RegRepair.cpp).
    void RebuildAllIndexes(CProgressDisplay* pProgress = nullptr);
    void RestartIndexCheck() { m_nCheckCursor = -1; }

    // ---- Integrity check and repair (RegRepair.cpp) ----------------------------------------
    void SetCheckPhaseText(int nPhase, CProgressDisplay* pProgress) const;
    void RunCheckPhase(int nPhase, CProgressDisplay* pProgress, BOOL& bOk, BOOL& bChanged, CStringArray& messages);
    // Work units of the phases before nPhase and of all five phases.
    void GetCheckWork(int nPhase, int& nBefore, int& nTotal);

private:
    // Deletes a record the repair cannot keep, reports it with the line (register, entry and
    // name) and tells the document, so that the records linking to it name it.
    void RemoveInRepair(int nEntry, LPCTSTR pszLine, CStringArray& messages);
    // The records of the cluster that cannot be vouched for (all of a damaged cluster's, else
    // those whose bytes do not unpack), as the user decides for each: kept as they read,
    // deleted, or left as they are, marked. A damaged cluster is made whole again only when
    // none is left undecided.
    void DecideUnreliableEnts(CCluster& cluster, const std::vector<int>& entries, CStringArray& messages);

public:
    // ---- Forms (RegForms.cpp) -----------------------------------------------------------------
    // The list managers of the user forms and of the sample forms of a form type.
    // Null for a form type other than 0, 1 and 2.
    CConfigObjectMapMgr* GetUserFormMapMgr(int nFormType) const
    {
        return nFormType >= 0 && nFormType <= 2 ? GetListManager(5 + nFormType) : nullptr;
    }
    CConfigObjectMapMgr* GetSampleFormMapMgr(int nFormType) const
    {
        return nFormType >= 0 && nFormType <= 2 ? GetListManager(2 + nFormType) : nullptr;
    }
    // The hierarchy of the user forms, built on the first request after the register was
    // emptied.
    CFormHierarchy& GetFormHierarchy();
    void BuildFormHierarchy();
    // Drops the hierarchy so that the next request builds it again.
    void ResetFormHierarchy() { m_formHierarchy.RemoveAll(); }
    // Set when the indexes or the rows the record view lists changed: its next update fills
    // its index box again.
    void SetRebuildView(BOOL bRebuild = TRUE) { m_bRebuildView = bRebuild; }
    BOOL GetRebuildView() const { return m_bRebuildView; }
    // The text of the named item of the sample forms of the form type; without one, the kind's
    // stock form of that second name (ByName: of that name).
    CString GetSampleFormItemText(int nFormType, LPCTSTR pszItem) const;
    CString GetSampleFormItemTextByName(int nFormType, LPCTSTR pszItem) const;

    // ---- Members used by the operations of other files -------------------------------------
    CRegMap m_allocMap;
    DWORD m_dwActiveTags = 1;
    CItemVector m_tagMasks;  // one DWORD per entry
    CRegTagPattern m_tagPattern;
    CRegMap m_tagMatched;
    CRegTagDefs m_tagDefs;

    CNamedStringMap m_namedStrings;  // the user's changed field definitions
    CEntMatchData m_searchCriteria;
    CFieldMatchData* m_pFieldCondition = nullptr;  // owned
    COwningObArray m_savedSearches[2];             // CSavedSearch
    CNamedStringMap m_settings;                    // stored with the register
    CRegIndexColItemArray m_typicalColumns;
    CRegIndexColItemArray m_popupColumns;
    CRegIndexColItemArray m_defaultTypicalColumns;
    CRegIndexColItemArray m_defaultPopupColumns;
    CEntCompareData m_defaultSortKeys;
    CFieldArray m_fieldList;
    CStringArray m_popupIndexNames;
    CDWordArray m_simpleSearchFields;
    CString m_strSimpleSearchQuery;
    int m_nPicture[2] = {-1, -1};
    int m_nCheckCursor = -1;
    int m_nChangeCounter = 0;
    int m_nSavedChangeCounter = 0;
    CTextFieldSettingsCache m_textFieldSettings;  // read from the settings map on demand
    int m_nextSequence[nTextFieldSettings];
    int m_committedSequence[nTextFieldSettings];

    CFormHierarchy m_formHierarchy;
    BOOL m_bRebuildView = TRUE;
    CRegBatchState m_batch;                   // the open change batch (RegBatch.cpp)
    CUnreliableEnts* m_pReadWatch = nullptr;  // SetReadWatch
    // A record's values are read: noted when a watch is set (a register without unreliable
    // records never has one).
    void NoteRead(int nEntry) const
    {
        if (m_pReadWatch)
            NoteWatchedRead(nEntry);
    }
    void NoteWatchedRead(int nEntry) const;
    // The indexes BeginKeyChangeCheck found whose records stay where they are, and the records
    // whose before-images had a say.
    std::vector<const CRegIndex*> m_indexesKeptInPlace;
    CRegMap m_keyImagesChecked;
    BOOL m_bBatchOpen = FALSE;

private:
    friend class CCluster;
    CEnt* CreateEnt() const;
    // The slots of the cluster whose records are being made or edited: a trim leaves them be.
    DWORD HeldSlots(const CCluster& cluster) const;
    // PeekEnt, or PeekEntLinks with bLinksOnly (no read ahead then).
    CEnt* PeekEntAs(int nEntry, std::unique_ptr<CEnt>& pScratch, BOOL bLinksOnly);
    // For reads of records in order: asks for what the next records read will need.
    void PrefetchAhead(const CCluster* pCluster, int nEntry, DWORD dwStart) const;
    // For a read of a record out of entry order (PeekFields) some records on: stage 0 asks for
    // where its bytes lie, stage 1 (a while after) for the bytes.
    void PrefetchStored(int nEntry, int nStage) const;
    // The copy an edit of a record that is not unpacked starts from, unpacked from the record's
    // stored form, which goes to the source; null when the record is unpacked or its bytes
    // cannot be read (the record object is then copied, and damage reported as ever).
    CEnt* UnpackStoredForEdit(int nEntry, CEditSource& source);
    // The before-image of a record stored for the first time in the batch: its source in its
    // stored form, in memory within the budget, else in the page file; the copy's snapshot
    // reads it from there, or takes its own values first.
    void KeepBeforeImage(CEditSource& source, CEnt& copy);
    // Where the stored form an edit was unpacked from (source) lies in the file read into memory,
    // back-links and fields one after the other in the record's cluster, as the source holds
    // them: that place; else null.
    const BYTE* StoredBytesInFile(int nEntry, const CEditSource& source) const;
    // Records are unpacked and released by the thousand when a register is read through: a
    // record released unchanged is kept (as many as a trim releases, the resident limit less its target) and filled again for the
    // next record unpacked (CEnt::UnpackFieldsAgain), so that its value objects and their
    // texts' room serve again instead of being freed and made anew.
    CEnt* TakeEntToLoad(bool& bAgain);
    void ReleaseEnt(CEnt* pEnt);
    void DeleteSpareEnts();
    void DeleteClusters();
    void ReadBlock(CArchive& ar, BOOL bPreview);
    // The parts of the block after the clusters: the indexes (RegIndexRecovery.cpp), where the
    // file is in memory stepping over one that cannot be read; then the rest of the block
    // (ReadTail), and whether what follows at the archive's place reads as that rest, into
    // nothing of the register's (IsTailAt).
    void ReadIndexes(CArchive& ar, WORD nIndexes, WORD nVersion, BOOL bPreview);
    void ReadTail(CArchive& ar, WORD nVersion, BOOL bPreview);
    BOOL IsTailAt(CArchive& ar, WORD nVersion) const;
    void NoteDamagedIndex(const CRegIndex* pIndex, BOOL bDefinitionKept);
    // Steps over an index that does not read at start (RegIndexRecovery.cpp): TRUE when the
    // reading goes on with another index, FALSE when the rest of the register's block follows.
    BOOL RecoverIndex(CArchive& ar, size_t start, WORD nVersion, BOOL bPreview);
    void StoreSettingsIntoMap();
    void TakeSettingsFromMap();
    void CheckLoadedEntries();

    CEntConfig* m_pConfig = nullptr;
    std::unique_ptr<CRegTransientState> m_pTransientState;
    CString m_strTitle;
    CString m_strKindName;
    int m_nRegNo = -1;
    BOOL m_bModified = FALSE;
    CRegDoc* m_pDoc = nullptr;
    std::unique_ptr<CEnt> m_pSampleEnt;

    std::vector<std::unique_ptr<CCluster>> m_clusters;
    // The file the register was read from, in memory, while clusters still point into it.
    std::shared_ptr<CFileImage> m_pFileImage;
    // A cluster stops pointing into the file (its bytes were written anew, or it went).
    void ReleaseFileBytes(const BYTE* p, size_t n);
    int m_nLoadDamagedEntry = ENTRY_NONE;
    CString m_strLoadDamage;
    std::vector<CDamagedIndex> m_damagedIndexes;
    std::vector<CRegIndex*> m_indexesToRebuild;  // among m_indexes, until RebuildDamagedIndexes
    // Read whole though their definitions' checksums failed, until AdoptHeldIndexes: each with the
    // entries it was stored with and its note.
    struct CHeldIndex {
        std::unique_ptr<CRegIndex> pIndex;
        std::vector<int> stored;
        size_t nNote = 0;
    };
    std::vector<CHeldIndex> m_heldIndexes;
    // The records found unreadable since the file was opened (ReportDamagedEnt), sorted: a record
    // of a cluster that is not damaged shows its damage only when it is read.
    std::vector<int> m_unreadableEnts;
    int m_nResident = 0;
    CCluster* m_pResidentHead = nullptr;
    CCluster* m_pResidentTail = nullptr;
    int m_nResidentLimit = 5000;
    int m_nTrimTarget = 2500;
    // The register's own limit while a bulk run keeps fewer records (CBulkRunScope), else -1.
    int m_nOwnResidentLimit = -1;
    BOOL m_bNoTrim = FALSE;
    std::vector<CEnt*> m_spareEnts;  // released records kept for filling again (TakeEntToLoad)

    COwningObArray m_indexes;  // CRegIndex
    BOOL m_bIndexesChanged = FALSE;
    CNamedIntMap m_fieldKeys;  // internal name in upper case -> field id
    CFieldArray m_tokenStoreFields;
    std::vector<std::unique_ptr<CTokenStore>> m_tokenStores;
    COwningObArray m_listManagers;  // CConfigObjectMapMgr
    std::unique_ptr<CFieldValHost> m_pHost;
};

// A sample name text "part^part^last" in nParts parts: split at '^' from the front, the last
// part taking the rest; a text without '^' is the last part alone.
void SplitSampleName(const CString& text, int nParts, CStringArray& parts);
// A full name "title^forenames^surname" in its three parts.
void SplitFullName(const CString& text, CString& title, CString& forenames, CString& surname);
// The record of the register named by the sample text in its kind's name fields
// (CEntConfig::m_sampleNameFields), found through the uniqueness index or added; ENTRY_NONE
// when the kind has no name fields or the text leaves the last one empty.
int FindOrAddByName(CReg& reg, const CString& text);
