// The record database document: one register per record kind, the configurable objects that
// belong to the whole database, the per-database settings, the autocomplete words, named
// strings, document flags and the navigation history. It reads and writes the registers
// document block of the database file.
//
// The registers live in registers/, beside this folder in the record storage layer; the
// document owns them and reaches them through CReg. Views are not part of this layer: the
// record view answers the document through the overridable view operations below.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"

#include "foundation/AutocompleteData.h"
#include "foundation/NamedMaps.h"
#include "foundation/OwningArray.h"

#include "database/RegDocBatch.h"
#include "fields/EntryNo.h"
#include "fields/FieldId.h"
#include "registers/RegTags.h"

#include <functional>
#include <memory>
#include <vector>

class CArchive;
class CException;
class CReg;
class CEnt;
class CRegDocSettings;
class CRegDocConfigObjectMapMgr;
class CConfigObjectMapMgr;
class CEntMatchData;
class CEntCompareData;
class CRegIndexColItemArray;
class CRegDocRepaintClient;
class CRegViewSite;
class CRegViewSource;
class CRegIndex;
class CProgressDisplay;

// One place the user has looked at: a register, the index shown and the selected record.
class CRegDocHistoryElt : public CObject {
public:
    CRegDocHistoryElt() = default;
    CRegDocHistoryElt(int nRegNo, const CString& index, int nEntry)
        : m_nRegNo(nRegNo), m_strIndex(index), m_nEntry(nEntry)
    {}
    CRegDocHistoryElt(const CRegDocHistoryElt& other) : CObject() { *this = other; }
    CRegDocHistoryElt& operator=(const CRegDocHistoryElt& other)
    {
        if (this != &other) {
            m_nRegNo = other.m_nRegNo;
            m_strIndex = other.m_strIndex;
            m_nEntry = other.m_nEntry;
        }
        return *this;
    }
    BOOL IsSamePlace(const CRegDocHistoryElt& other) const
    {
        return m_nRegNo == other.m_nRegNo && m_nEntry == other.m_nEntry && m_strIndex == other.m_strIndex;
    }
    // Word 0xFD15, then register number, index name and entry number.
    void Serialize(CArchive& ar) override;

    int m_nRegNo = -1;
    CString m_strIndex;
    int m_nEntry = ENTRY_NONE;
};

class CRegDoc : public CObject {
public:
    enum { docflagNoConfigLists = 0x8 };
    // The document's own configuration lists, in the order of the file.
    enum EConfigList { configLabelSheets = 0, configPrinters = 1, configTextStyles = 2, configTitleHighlights = 3 };
    enum { nMaxHistory = 16 };
    static constexpr WORD REGDOC_MAGIC = 0xFD0C;
    static constexpr WORD REGDOC_VERSION = 6;

    CRegDoc();
    ~CRegDoc() override;
    CRegDoc(const CRegDoc&) = delete;
    CRegDoc& operator=(const CRegDoc&) = delete;

    // ---- Registers ------------------------------------------------------------------------
    // Appends a register (owned from now on) and returns its number.
    int AddRegister(CReg* pReg);
    // The register with that number; a number outside the document raises the
    // invalid-argument exception.
    CReg* GetReg(int n) const;
    int GetRegCount() const { return static_cast<int>(m_regs.GetSize()); }
    // Lets every register release unchanged records beyond its resident limit.
    void UpdateRegs(BOOL bForce = FALSE);
    // The sum of the records of all registers.
    int CountAllEnts() const;
    // The records of the whole document whose tag mask has any bit of the mask.
    int CountTaggedAll(DWORD dwMask) const;
    // Every configuration list of the document and of each register makes its default set.
    void UpdateAllRegs();
    // Every register's record kind makes its standard indexes in it.
    void NotifyEntKinds();
    // A document opened only as the source of an import: every register keeps few records
    // unpacked. Set right after construction, before opening.
    void SetImportSource();
    BOOL IsImportSource() const { return m_bImportSource; }
    // The register the idle index check is in, -1 when it starts again at the first.
    int GetIdleCheckReg() const { return m_batchDoc.nCheckReg; }

    // ---- Configurable objects --------------------------------------------------------------
    // Appends a manager (owned from now on) and binds it to this document.
    void AddConfigObjectMapMgr(CRegDocConfigObjectMapMgr* pMgr);
    // A document kind's own manager of a list in place of the plain one at that position (the
    // stored form is the same); the old one is deleted.
    void ReplaceConfigObjectMapMgr(int i, CRegDocConfigObjectMapMgr* pMgr);
    int GetConfigObjectMapMgrCount() const { return static_cast<int>(m_configMgrs.GetSize()); }
    CRegDocConfigObjectMapMgr* GetConfigObjectMapMgr(int i) const;
    // How many lists a file of version 0 holds: 4 for this document.
    virtual int GetVersion0ListCount() const { return 4; }

    // ---- Settings, words, strings, flags ---------------------------------------------------
    CRegDocSettings* GetSettings() const { return m_pSettings.get(); }
    void SetSettings(CRegDocSettings* pSettings);
    // The words that the record dialogs' edit boxes complete, kept with the database.
    CAutocompleteData& GetAutocompleteData() { return m_autocomplete; }
    CNamedStringMap& GetNamedStrings() { return m_namedStrings; }
    CString GetNamedString(LPCTSTR pszName, LPCTSTR pszDefault = nullptr) const;
    void SetNamedString(LPCTSTR pszName, LPCTSTR pszText);
    DWORD GetDocFlags() const { return m_dwDocFlags; }
    void SetDocFlags(DWORD dwFlags) { m_dwDocFlags = dwFlags; }
    BOOL GetAllowTagDisplayInForms() const;
    void SetAllowTagDisplayInForms(BOOL bAllow);
    BOOL IsModified() const;
    // Clearing the flag (after a save) clears the extensive-changes flag too.
    void SetModifiedFlag(BOOL bModified = TRUE)
    {
        m_bModified = bModified;
        if (!bModified)
            m_batchDoc.bExtensiveChanges = FALSE;
    }
    const CString& GetPathName() const { return m_strPathName; }
    void SetPathName(LPCTSTR pszPath) { m_strPathName = pszPath ? pszPath : ""; }
    // The size of the file when it was last written (read back when it is opened); 0 for a
    // database never written.
    unsigned long long GetLastFileSize() const { return m_nLastFileSize; }

    // ---- Display lock ---------------------------------------------------------------------
    int GetUpdateLockCount() const { return m_nUpdateLocks; }
    void LockUpdates() { ++m_nUpdateLocks; }
    // Only after a LockUpdates (asserted; never below 0); the last release repaints the
    // active view once, and every window that skipped drawing while the lock was held.
    void UnlockUpdates();
    // A window that skipped drawing under the lock; told once, at the outermost release (it
    // waits for this document alone from then on). A window destroyed before then forgets
    // itself (its base class does), and one that outlives the document is let go.
    void RepaintAfterUnlock(CRegDocRepaintClient* pClient);
    void ForgetRepaintClient(CRegDocRepaintClient* pClient);

    // ---- The file --------------------------------------------------------------------------
    void Serialize(CArchive& ar) override;
    void CountSerializedBytes(CArchive& ar) override;
    // The whole file: this document writes nothing before its block, and its configuration
    // lists are always of the newer form. Document kinds with a header of their own override it.
    virtual void SerializeFile(CArchive& ar);
    // Reads only the start of the block and each register's block, to look at a file.
    void ReadHeader(CArchive& ar);
    // Tells the user, once a file is open, which of its indexes were damaged and have been
    // built again from the records (CReg::GetDamagedIndexes), and those left out that could not
    // be (a definition that could not be read, of no standard index); nothing when none were.
    void ReportDamagedIndexesOnLoad();
    // Empties the document before loading.
    virtual void ClearAll();
    virtual void DeleteContents() { ClearAll(); }
    // A new, empty database: cleared, the configuration lists' default sets made and the
    // record kinds' standard indexes; not modified.
    virtual BOOL OnNewDocument();
    // Loads the file at the path (with a progress display); FALSE after an error, which has
    // been reported, or when the user cancelled. The document is then empty unless the user
    // declined to open an old file, which leaves it as it was. Unless the document is an
    // import source, the printer configurations are then checked (or removed, under the
    // reset-printers option) and the default sets and standard indexes made where missing.
    virtual BOOL OnOpenDocument(LPCTSTR pszPath);
    // The idle work of every register (at most once a second for phases above 0); TRUE when
    // any register did work.
    virtual BOOL DoIdleWork(int nPhase);
    // The clock of the idle work and of what falls due in it (seconds since 1970, local time
    // read from it); the breeding document's can be set by tests.
    virtual long long GetClockNow() const;
    // Set by the loading steps when they changed the database (a repair, rebuilt indexes): the
    // open then marks the document modified.
    void SetChangedWhileLoading(BOOL b = TRUE) { m_bChangedWhileLoading = b; }
    BOOL IsChangedWhileLoading() const { return m_bChangedWhileLoading; }
    // The command line's reset-printers option: opening a database removes its printer
    // configurations instead of checking them.
    static BOOL& ResetPrintersOption();
    // Checks one stored printer configuration against the printers of this computer: FALSE
    // when it is usable; TRUE when it was reset (the definition then holds the reset one).
    // Installed by the printing; without a checker (or without a default printer, which the
    // checker reports by answering FALSE) nothing is checked.
    using PrinterConfigChecker = BOOL (*)(const CString& name, CString& definition);
    static PrinterConfigChecker& PrinterConfigCheck();
    // The open database at the address (a dialog's owner context), null when it is none.
    static CRegDoc* FindOpenDoc(const void* p);
    // The list of printer/paper configurations (the second of the document's own lists).
    CRegDocConfigObjectMapMgr* GetPrinterConfigMapMgr() const { return GetConfigObjectMapMgr(1); }
    // After a successful open of a file that cannot be written: the information that changes
    // cannot be saved there (prompt "WarnOpenReadOnlyFile"). TRUE when the file is read-only.
    BOOL WarnIfReadOnly(LPCTSTR pszPath);
    // Saves to the path through a new file beside it that replaces the old one only when
    // everything was written; FALSE after an error, which has been reported. An existing file
    // that cannot be written is never replaced: the user is told and offered Save As.
    virtual BOOL OnSaveDocument(LPCTSTR pszPath);
    // What saves of the path that were killed left beside it; deleted here (save rule 8a).
    virtual void HandleStaleSaveFiles(LPCTSTR pszPath);
    // After a file was read, before the printer configurations are checked: the document
    // kind's own steps.
    virtual void OnFileLoaded() {}
    // Save As: asks for another file and saves there; the application's document answers it.
    // FALSE (nothing saved) here.
    virtual BOOL DoSaveAs() { return FALSE; }
    // Save: Save As when the database has no file yet, else a save to its file.
    virtual BOOL DoFileSave();
    // The message of a load or save error, shown in a warning box.
    void ReportSaveLoadException(LPCTSTR pszPath, CException* e, BOOL bSaving, UINT nDefaultId);
    virtual CString GetFileTypeName() const { return CString(); }
    // Drops whatever the document kind computes from the records.
    virtual void InvalidateDerivedData() {}
    // Asked while loading a file of version 0 or 1; TRUE goes on.
    virtual BOOL ConfirmOldVersion(LPCTSTR pszPath);
    DWORD GetLastFilePosition() const { return m_dwFilePosition; }
    int GetLastRecordTotal() const { return m_nRecordTotal; }
    BOOL GetIndexRebuildFlag() const { return m_bIndexRebuild; }
    void SetIndexRebuildFlag(BOOL b) { m_bIndexRebuild = b; }

    // ---- Views (answered by the record view) -------------------------------------------------
    // The register whose view is active, -1 when none: here the one whose record view is the
    // active tab.
    virtual int GetActiveRegNo() const;
    // The index name and selected entry of the active view; FALSE when there is none.
    virtual BOOL GetActiveViewPosition(CString& index, int& nEntry) const;
    virtual void UpdateAllViews(LPARAM lHint = 0) { (void)lHint; }
    // The text colour of the document's title highlight of that style name; 0xFF000000
    // (automatic) when there is none or no title highlights are installed.
    COLORREF GetTitleHighlightColour(const CString& styleName) const;
    // Asks the active register's view to draw itself again (CRegViewSite::Repaint).
    virtual void RepaintActiveView();
    // Activates the register's view and shows the record in the named index (GotoEnt); a
    // register that no longer exists beeps. FALSE when nothing was shown.
    virtual BOOL ShowHistoryElt(const CRegDocHistoryElt& elt);
    // Whether the register can be shown (its record kind is part of the program).
    virtual BOOL CanShowRegister(int nRegNo) const { return nRegNo >= 0 && nRegNo < GetRegCount(); }

    // ---- Going to records and search results (RegDocGoto.cpp) -----------------------------
    // The register's record view: the view source's, none without one (a document without
    // views).
    virtual CRegViewSite* FindRegView(int nRegNo) const;
    // Where the record views are found; null when the views go (the holder clears it).
    void SetRegViewSource(CRegViewSource* pSource) { m_pRegViewSource = pSource; }
    CRegViewSource* GetRegViewSource() const { return m_pRegViewSource; }
    // Shows the record in the named index (null: the view's, or the main index when that does
    // not hold the record; another index than "subset" is asked about first), remembers it
    // as the index's record and activates the register's tab. FALSE when nothing was shown.
    BOOL GotoEnt(CReg* pReg, LPCTSTR pszIndex, int nEntry);
    // Shows the records of the search in the given order and columns as the register's
    // "subset" index, titled "Search Results - " and the title. Refilled only when the search
    // or the order changed.
    BOOL ShowSubset(CReg* pReg, const CEntMatchData& search, const CEntCompareData& order,
                    const CRegIndexColItemArray& columns, DWORD dwOptions, LPCTSTR pszTitle);
    // Makes the register's tab the active one (history not recorded meanwhile) and refreshes
    // its view; FALSE for an invalid number or no view.
    virtual BOOL ActivateRegView(int nRegNo);
    // Beeps for a register number outside the document; otherwise GotoEnt.
    BOOL ActivateRegisterByIndex(int nRegNo, LPCTSTR pszIndex, int nEntry);

    // Sets, clears or toggles (ERegTagOp) the tag bits of every record of every register;
    // TRUE when any record changed.
    BOOL UpdateAllTagBits(DWORD dwBits, int nOperation);
    // Tags the records of the index (the one the register's view shows) that satisfy the
    // search, after asking which tags to set and whether to untag the records tagged before;
    // FALSE when nothing was tagged or the user cancelled.
    BOOL TagMatchingEnts(CReg* pReg, const CEntMatchData& match, CRegIndex* pIndex);
    // After a search that located records: asks under its prompt keys whether to tag them,
    // which tags to set and whether to untag the records tagged before (the question's caption
    // names the search); FALSE when nothing was tagged or the user declined.
    struct CTagLocatedPrompts {
        LPCTSTR pszCaption;
        LPCTSTR pszTag;
        LPCTSTR pszSelect;
        LPCTSTR pszClear;
    };
    BOOL TagLocatedEnts(CReg* pReg, const std::vector<int>& entries, const CTagLocatedPrompts& prompts);
    // Lets the user choose other active tags (the tag selection dialog); FALSE when cancelled.
    virtual BOOL ChooseActiveTags(CReg* pReg, DWORD& dwActive)
    {
        return pReg && ChooseActiveTagsOfReg(*pReg, dwActive);
    }
    // After a tag change: the register's view selects the remembered record again or says it is
    // hidden (nothing without a view).
    virtual void CheckTagChangeVisibility(int nRegNo, int nEntry);

    // The value of a document-wide token (a name that followed '$'): empty for an empty name,
    // else the program-wide value. Document kinds answer their own names first.
    virtual void GetGlobalTokenValue(CString& value, const CString& name, const CStringArray& options, UINT flags);

    // The list of text-field formats (name -> stored form) a register's format field chooses
    // from; null where the document keeps none (here: none).
    virtual const CConfigObjectMapMgr* FindTextFieldMaskList(const CReg& reg, EField formatField) const
    {
        (void)reg;
        (void)formatField;
        return nullptr;
    }

    // ---- Follow-ups of bulk record creation (CReg::AddSampleRecords) ----------------------
    // A seam the breeding document fills once the lookup databases exist (a picture file
    // joins the record pictures' index; a breed or a title brings the lookup database's data
    // of it into the record); nothing here. Called after a text field of the record was set to
    // a text that is not empty.
    virtual void OnSampleTextSet(CReg& reg, CEnt& ent, EField field, const CString& text)
    {
        (void)reg;
        (void)ent;
        (void)field;
        (void)text;
    }

    // Asks, then empties the history field of every record of every register with a progress
    // display; FALSE when the user said No or cancelled.
    BOOL ClearHistoryFields();

    // ---- Navigation history -------------------------------------------------------------------
    // The places the user left (at most nMaxHistory), the position in them and the place
    // remembered last. The record view records the place at each refresh of its list.
    void UpdateAllViewsAndHistory(LPARAM lHint = 0);
    void RecordHistory();
    void AddHistoryElt(const CRegDocHistoryElt& elt);
    void TrimHistory();
    void RemoveRegHistory(int nRegNo);
    void RemoveEntHistory(int nRegNo, int nEntry);
    void RemoveSubsetHistory(int nRegNo);
    void ResetHistory();
    void SuspendHistory() { ++m_nHistorySuspend; }
    void ResumeHistory()
    {
        if (m_nHistorySuspend > 0)
            --m_nHistorySuspend;
    }
    BOOL CanGoBack() const { return m_nHistoryPos > 0; }
    BOOL CanGoForward() const { return m_nHistoryPos < static_cast<int>(m_history.size()) - 1; }
    // Shows the place at that position; the current place is kept first when the position is
    // at the end, so that Forward comes back to it.
    void GoToHistory(int nPos);
    void GoBack() { GoToHistory(m_nHistoryPos - 1); }
    void GoForward();
    // Forward to a later position (a choice of the forward drop-down).
    void GoForwardTo(int nPos);
    // The texts of the back or forward drop-down menu, nearest first: the record's name, or
    // "'<index title>' index - empty" for a place without a record; "&" doubled.
    void GetHistoryMenuTexts(BOOL bForward, CStringArray& texts) const;
    // The position a drop-down choice leads to (-1 for no choice).
    int GetHistoryMenuPosition(BOOL bForward, int nChoice) const;
    int GetHistoryPos() const { return m_nHistoryPos; }
    int GetHistorySize() const { return static_cast<int>(m_history.size()); }
    const CRegDocHistoryElt& GetHistoryElt(int i) const { return m_history[static_cast<size_t>(i)]; }
    const CRegDocHistoryElt& GetLastPosition() const { return m_lastPosition; }

    // ---- Change batches (RegDocBatch.cpp) --------------------------------------------------
    // Opens a batch over every register; mode 1 for changes the program makes by itself or
    // in bulk (no follow-up questions).
    virtual void BeginEntChanges(DWORD dwMode);
    // Commits (1) or rolls back (0) the batch. A batch whose page file could not be written
    // is rolled back whatever is asked, and the error is reported.
    virtual void EndEntChanges(DWORD dwCommit, DWORD dwForce, DWORD dwTag);
    BOOL IsChangesInProgress() const { return m_batchDoc.bChangesInProgress; }
    DWORD GetBatchMode() const { return m_batchDoc.dwMode; }
    // Records added or stored in the open batch, over all registers.
    int SumRegCounters() const;
    void BeginDeletion() { ++m_batchDoc.nDeletionDepth; }
    void EndDeletion(BOOL bForce);
    // The bulk-update nesting count is the deletion nesting count: ending the outermost one
    // runs every register's end-of-update step.
    void EndBulkUpdate(BOOL bForce) { EndDeletion(bForce); }
    CPageFile& GetPageFile() { return m_batchDoc.pageFile; }
    // A before-image could not be written: the batch can no longer be kept.
    void OnPageFileFailure(const CString& strError);
    // TRUE when the last EndEntChanges undid the batch because of a failure.
    BOOL WasLastBatchFailed() const { return m_batchDoc.bLastFailed; }
    BOOL IsExtensiveChanges() const { return m_batchDoc.bExtensiveChanges; }
    void SetExtensiveChanges(BOOL b) { m_batchDoc.bExtensiveChanges = b; }
    // Whether a committed batch tags its records as inserted or updated manually (the
    // breeding database document does).
    virtual BOOL TagsManualChanges() const { return FALSE; }
    // One step of the idle index check; TRUE while more remains. bRepair is set when the
    // user asked for the damaged indexes to be rebuilt through the repair.
    BOOL CheckIndexesIdleStep(BOOL& bRepair);

    // ---- Check and repair (RegDocRepair.cpp) -----------------------------------------------
    // A record whose stored bytes cannot be read (pszWhat: what no longer reads, in the user's
    // words, to follow "The database <file> is damaged: "). The first time since the database
    // was opened or repaired the user is told, and may ask for the check and repair, which the
    // next idle step hands to its caller (CheckIndexesIdleStep's bRepair): a repair cannot run
    // in the middle of whatever was reading the record.
    void ReportDamagedEnt(int nRegNo, int nEntry, LPCTSTR pszWhat);
    // The same report when reading the file found damage (damaged clusters, slots that cannot
    // hold a record of their register's kind, records that did not unpack while the file was
    // opened): it names every damaged record, register by register, up to
    // kDamagedNamedInMessage by name and the others by number.
    void ReportDamageFoundOnLoad();
    enum { kDamagedNamedInMessage = 40 };
    // The file the damage messages name: the one being opened while it is, else the document's.
    const CString& GetDamagedFilePath() const { return m_strOpeningPath.IsEmpty() ? m_strPathName : m_strOpeningPath; }
    BOOL IsDamageReported() const { return m_bDamageReported; }
    BOOL IsRepairRequested() const { return m_bRepairRequested; }
    // bCheck: the check needed before a database can be used, else the user's repair. FALSE
    // when the user declined.
    BOOL CheckAndRepair(BOOL bCheck, CProgressDisplay* pProgress = nullptr);
    void RunCheckPhase(int nPhase, CProgressDisplay* pProgress, BOOL& bContinue, BOOL& bChanged,
                       CStringArray& messages);
    // What the repair does with a record of a damaged cluster whose fields read: keep it as it
    // reads, delete it, or leave it as it is, marked as damaged.
    enum EDamagedEntChoice { damagedKeep, damagedDelete, damagedLeave };
    // Asked by a register's first repair phase for each such record: the user sees its values
    // and chooses (unless the repair's first question chose for all of them). Leaving one leaves
    // every record not yet asked about too.
    EDamagedEntChoice AskAboutDamagedEnt(CReg& reg, int nEntry);
    // The records the repair deleted, so that the records that linked to them can name them.
    void NoteRemovedByRepair(const CReg& reg, int nEntry, const CString& name);
    BOOL FindRemovedByRepair(const CReg& reg, int nEntry, CString& name) const;
    // The records of damaged parts that the user chose to keep as they read: a field they may
    // not be without, left empty by the damage, does not cost them.
    void NoteKeptByRepair(const CReg& reg, int nEntry);
    BOOL IsKeptByRepair(const CReg& reg, int nEntry) const;
    // The name of a record that linked to one the repair deleted, as it was before.
    void NoteLinkerNameInRepair(const CReg& reg, int nEntry, const CString& name);
    BOOL FindLinkerNameInRepair(const CReg& reg, int nEntry, CString& name) const;
    // The end of a check or repair, run also after a cancel: the indexes rebuilt (unless the
    // phase that rebuilds them ran to its end) and the document's loading steps finished.
    // Document kinds add their own steps.
    virtual void CompleteLoad(BOOL bRebuildIndexes);
    // Shows the lines the repair collected: in the list of errors that the user interface
    // installs (RepairMessagesWindow), which scrolls however many there are; without one, in a
    // message box.
    virtual void ShowRepairMessages(const CStringArray& messages);
    using RepairMessagesShower = std::function<void(CRegDoc& doc, const CStringArray& messages)>;
    static RepairMessagesShower& RepairMessagesWindow();
    // The user declined the check a database needs before it can be used: the program ends.
    virtual void OnCheckDeclined();
    CRegDocBatchState m_batchDoc;

    // Tags the records with the active tags after offering to untag those tagged before; FALSE
    // when nothing was tagged or the user cancelled.
    BOOL TagEntList(CReg* pReg, const std::vector<int>& entries, LPCTSTR pszClearPrompt);

protected:
    void ReadBlockStart(CArchive& ar, WORD& v, BOOL bHeaderOnly);
    // OnOpenDocument in its two steps: the file read into the document, its errors reported as
    // OnOpenDocument reports them; then what an open does after the read (bOk: it succeeded).
    BOOL ReadDatabaseFile(LPCTSTR pszPath);
    BOOL FinishOpening(LPCTSTR pszPath, BOOL bOk);
    // From the read of a file to the end of its open, in the document read and in the one it
    // becomes: damaged records that reading meets are gathered to be named once
    // (m_bGatheringDamage), and the damage messages name the file being opened.
    class COpeningScope {
    public:
        COpeningScope(CRegDoc& doc, LPCTSTR pszPath);
        ~COpeningScope();
        COpeningScope(const COpeningScope&) = delete;
        COpeningScope& operator=(const COpeningScope&) = delete;

    private:
        CRegDoc& m_doc;
    };
    // What a read of a file fills in the document changes places with that of the other, a
    // document of the same record kinds and lists: a file read into a document of its own
    // becomes this one's without being read again. A document kind adds its own part.
    virtual void SwapDatabase(CRegDoc& other);
    // Tells the user of damage and offers the check and repair (ReportDamagedEnt).
    void AskForRepairOfDamage(const CString& text);
    void CleanHistory();
    void ClampHistoryPos();
    // Shows the element at the position as the current place.
    void ShowHistoryPlace(int nPos);

    CTypedPtrArray<CObArray, CReg*> m_regs;
    int m_nUpdateLocks = 0;
    std::vector<CRegDocRepaintClient*> m_repaintClients;  // skipped drawing under the lock
    CAutocompleteData m_autocomplete;
    COwningObArray m_configMgrs;  // CRegDocConfigObjectMapMgr
    std::unique_ptr<CRegDocSettings> m_pSettings;
    std::vector<CRegDocHistoryElt> m_history;
    int m_nHistoryPos = 0;
    int m_nHistorySuspend = 0;
    CRegDocHistoryElt m_lastPosition;
    CNamedStringMap m_namedStrings{10};
    DWORD m_dwDocFlags = 0;
    DWORD m_dwFilePosition = 0;
    int m_nRecordTotal = 0;
    BOOL m_bIndexRebuild = FALSE;
    BOOL m_bModified = FALSE;
    BOOL m_bImportSource = FALSE;
    BOOL m_bDamageReported = FALSE;
    BOOL m_bRepairRequested = FALSE;
    // While a file is opened (COpeningScope): damaged records that reading meets are not
    // reported one by one (ReportDamagedEnt) but named together after the load
    // (ReportDamageFoundOnLoad); the message of the first is kept for it, and goes with what was
    // read when a file read into a document of its own becomes this one's (SwapDatabase).
    BOOL m_bGatheringDamage = FALSE;
    CString m_strDamageGathered;
    BOOL m_bChangedWhileLoading = FALSE;
    CString m_strOpeningPath;  // while a file is opened (COpeningScope)
    // The names of each register's indexes before the record kinds made their missing ones, from
    // an open until its report of damaged indexes (ReportDamagedIndexesOnLoad).
    std::vector<std::vector<CString>> m_indexesBeforeKinds;
    // The running repair's answer for all damaged records (ask for each, or the choice for all)
    // and the records it deleted.
    struct CRepairRemoved {
        int nRegNo;
        int nEntry;
        CString strName;
    };
    struct CRepairState {
        BOOL bAskEach = FALSE;
        EDamagedEntChoice all = damagedLeave;
        int nLeft = 0;  // records left marked as damaged
        std::vector<CRepairRemoved> removed;
        std::vector<CRepairRemoved> linkers;  // the records that linked to those, first name kept
        std::vector<CRepairRemoved> kept;     // records of damaged parts kept as they read
    } m_repair;
    static BOOL FindRepairName(const std::vector<CRepairRemoved>& list, const CReg& reg, int nEntry, CString& name);
    // The repair's first question about the damaged records it will meet; sets m_repair.
    void AskAboutDamagedEnts(BOOL bCheck);
    long long m_lastIdleSecond = -1;
    CString m_strPathName;
    unsigned long long m_nLastFileSize = 0;
    CRegViewSource* m_pRegViewSource = nullptr;
};

// Holds the document's display lock while it lives; the release of the outermost lock
// repaints the active view once.
class CRegDocUpdateLock {
public:
    explicit CRegDocUpdateLock(CRegDoc* pDoc) : m_pDoc(pDoc)
    {
        if (m_pDoc)
            m_pDoc->LockUpdates();
    }
    ~CRegDocUpdateLock()
    {
        if (m_pDoc)
            m_pDoc->UnlockUpdates();
    }
    CRegDocUpdateLock(const CRegDocUpdateLock&) = delete;
    CRegDocUpdateLock& operator=(const CRegDocUpdateLock&) = delete;

private:
    CRegDoc* m_pDoc;
};
