// The breeding database: the nine registers of record kinds (contacts, animals, matings,
// vaccination records, trial matings, vet records, appointments and tasks, accounts, shows),
// the breeding database's own configuration lists, its accounts configuration, the terms it
// may carry and its custom ancestor highlights, with what it does on New, Open, Save, Close
// and in idle time. The file's breeding block, in front of the registers document block, is
// described in FileFormat.h.
//
// Map of the sources
//   PvDoc.cpp          construction, clearing, New, Open, Close, the idle pass, small overrides
//   PvDocFile.cpp      the breeding block: writing, reading and the steps after loading
//   PvDocSave.cpp      saving: the new file, numbered previous versions, the copy of an older
//                      version's file, what a killed save left, the backup reminder, auto-save
//   PvDocNew.cpp       the first-run choices of a new database and the auto-save note
//   SampleData.cpp     sample data and the population analysis test data
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

#include "foundation/NamedMaps.h"
#include "foundation/OwningArray.h"

#include "database/RegDoc.h"

#include "breeding/document/AnalysisPopulation.h"
#include "breeding/document/PvDocKinds.h"
#include "records/acct/AcctConfig.h"

class CSaveFileSet;
class CPvDocHost;
class CPvRectAncUserHighlight;
class CPvDocSettings;
class CRegDocConfigObjectMapMgr;

// The program version a save writes (6.20) and the oldest the numbered rules know.
constexpr DWORD PVDOC_WRITER_VERSION = 620;

class CPvDoc : public CRegDoc {
public:
    static constexpr WORD PVDOC_MAGIC = 0xFD13;
    static constexpr WORD PVDOC_BLOCK_VERSION = 12;
    static constexpr LPCTSTR PVDOC_SPECIES = "radu";
    // The bytes a file starts with (n of them) say it is no database at all: it starts neither
    // with a database's first word nor, after it and the version, with the species, as a database
    // whose first word alone is damaged still does. The first bytes to read for it.
    static constexpr size_t nKindHeadBytes = 2 * sizeof(WORD) + 1 + std::char_traits<char>::length(PVDOC_SPECIES);
    static BOOL IsFileOfAnotherKind(const BYTE* pHead, size_t n);
    // Document flag: the database's configuration data is imported whole, without questions.
    enum { docflagImportConfigWhole = 0x4 };

    CPvDoc();
    ~CPvDoc() override;

    // The program around the document (none: the default host, which shows nothing). The
    // caller keeps the host alive while it is set.
    void SetHost(CPvDocHost* pHost);
    CPvDocHost& GetHost() const;
    CPvDocSettings& GetPvSettings() const;

    // ---- Lifecycle (PvDoc.cpp) ------------------------------------------------------------
    // The registers document's clear, then the breeding database's own data.
    void DeleteContents() override;
    // The previous database's settings saved, the document cleared and the first-run choices
    // made (PvDocNew.cpp); FALSE when a new database could not be made.
    BOOL OnNewDocument() override;
    // The previous database's settings saved, the file read, the settings of the new path loaded
    // and the views' initial update posted. A file that cannot be read leaves the database that
    // was open as it was. An import source shows and asks nothing.
    BOOL OnOpenDocument(LPCTSTR pszPath) override;
    // The settings saved under the current path.
    void OnCloseDocument();
    // The idle pass: the registers' idle work, the automatic save when it is due and one step
    // of the background check. TRUE while more idle passes are wanted.
    BOOL OnIdle(LONG lCount);
    long long GetClockNow() const override { return Now(); }
    // Closing saves a changed database without asking ("DontPromptToSave").
    BOOL SaveWithoutPrompt() const;
    CString GetFileTypeName() const override;
    int GetVersion0ListCount() const override { return 9; }
    void GetGlobalTokenValue(CString& value, const CString& name, const CStringArray& options, UINT flags) override;
    void InvalidateDerivedData() override;
    // The address formats for the field named "AddressFormat", the phone formats for
    // "PhoneFormat", "FaxFormat" and "MobileFormat"; null for any other name.
    CRegDocConfigObjectMapMgr* GetTextMaskMgr(const CString& fieldName) const;
    const CConfigObjectMapMgr* FindTextFieldMaskList(const CReg& reg, EField formatField) const override;
    // The names of the registering bodies, sorted.
    void GetRegisteringBodyNames(CStringArray& names) const;
    // The follow-ups of sample records: the breed's and the title's data from the lookup
    // databases (PvDocLookups.cpp).
    void OnSampleTextSet(CReg& reg, CEnt& ent, EField field, const CString& text) override;
    void ApplySampleBreed(CEnt& ent, const CString& breed);
    void ApplySampleTitle(CEnt& ent, const CString& title);
    // One of the breeding database's thirteen lists (EPvDocList).
    CRegDocConfigObjectMapMgr* GetPvList(int nList) const;

    // ---- Views (answered by the host) -------------------------------------------------------
    int GetActiveRegNo() const override;
    BOOL GetActiveViewPosition(CString& index, int& nEntry) const override;
    void UpdateAllViews(LPARAM lHint = 0) override;
    BOOL ShowHistoryElt(const CRegDocHistoryElt& elt) override;
    BOOL ActivateRegView(int nRegNo) override;
    // Only the record kinds that are part of the program have views to show.
    BOOL CanShowRegister(int nRegNo) const override;
    BOOL TagsManualChanges() const override { return TRUE; }
    // Every view refreshed without recording the place in the history.
    void RefreshViewsWithoutHistory(LPARAM lHint = 0);

    // ---- Settings ------------------------------------------------------------------------------
    void SaveDocSettings();
    void LoadDocSettings(LPCTSTR pszPath);
    void ResetDocSettings();

    // ---- The file (PvDocFile.cpp) ------------------------------------------------------------
    // The breeding block, then the registers document block.
    void SerializeFile(CArchive& ar) override;
    // Only the breeding block of a file, into this (temporary) document.
    void ReadBreedingBlock(CArchive& ar);
    // The steps after a file was read: old versions' messages and checks, the highlights'
    // ranges.
    void OnFileLoaded() override;

    // ---- First-run choices (PvDocNew.cpp) ------------------------------------------------------
    // After the core's new-document step: how the user wants to start (import, sample data,
    // test data, empty); FALSE when a new database could not be made.
    BOOL SetUpNewDatabase();
    // The note about automatic saving after a new (bNew) or opened database.
    void OfferAutoSave(BOOL bNew);
    // Sample data of a new database (SampleData.cpp).
    void AddSampleData();
    // The twenty animals of the population analysis test data, with their indexes.
    void AddAnalysisTestData();

    // ---- Configuration data (ConfigKinds.h, ConfigImport.cpp) ------------------------------------
    // The kind covers at least one list.
    BOOL IsConfigKindAvailable(int nKind) const;
    // The lists of the kind from another database file: replaced, merged whole (a database
    // that asks for it) or chosen item by item. Every outcome is shown to the user.
    void ImportConfigData(int nKind);
    // The lists of the kind back to what a new database holds, after the user agreed.
    void ResetConfigData(int nKind);

    // ---- The population analyses' records (AnalysisPopulation.cpp) ------------------------------
    // Built on the first request and kept until the records change in bulk; null while the
    // population engine has no builder installed.
    CPvDocAnalysisPopulation* GetAnalysisPopulation();
    const CString& GetPopulationBuildText();
    const CString& GetExclusionReport();
    void BuildAnalysisPopulation();
    void ReleaseExclusionReport();
    const CPvDocPopulationSelection& GetPopulationSelection() const { return m_popSelection; }

    // ---- Recently used e-mail addresses and web sites (RecentContacts.cpp) ---------------------
    // After the contact's address was handed to the mail program or the browser: the item goes
    // to the front of the database's list.
    void AddRecentEmailAddress(const CString& title, const CString& forename, const CString& surname,
                               const CString& address);
    void AddRecentWebSite(const CString& title, const CString& forename, const CString& surname,
                          const CString& address);

    // ---- Custom ancestor highlights ------------------------------------------------------------
    int GetHighlightCount() const { return static_cast<int>(m_highlights.GetSize()); }
    CPvRectAncUserHighlight* GetHighlight(int i) const;
    // Replaces the list with clones of the given highlights.
    void SetHighlights(const CObArray& highlights);
    // Each highlight's ranges text into the named strings (stale ones removed first), and back.
    void StoreHighlightRanges();
    void ApplyHighlightRanges();

    // ---- Saving (PvDocSave.cpp) -------------------------------------------------------------
    BOOL OnSaveDocument(LPCTSTR pszPath) override;
    // The class library's save step: Save As when the database has no file yet or its file
    // cannot be written, else a save to its file.
    BOOL DoFileSave() override;
    BOOL DoSaveAs() override;
    // Command 33148: the automatic save. Nothing while the database comes from an older
    // version.
    void RunAutoSave();
    BOOL IsAutoSaving() const { return m_bAutoSaving; }
    // Adds to the set that puts a new file at the path in place what it keeps of the file
    // there: the previous versions move one number on and the file itself becomes the newest of
    // them (or, for a file of an older version, the copy with "ofd" in place of the last three
    // characters; *pbOfd is then set), all or nothing with the new file. FALSE (reported) when no
    // version can be kept.
    BOOL AddPreviousVersions(CSaveFileSet& set, LPCTSTR pszPath, BOOL* pbOfd);
    // The same numbered route for a file that is not the open database (restores).
    static BOOL AddNumberedVersions(CSaveFileSet& set, LPCTSTR pszPath, int nCount);
    // What saves of the path that were killed left beside it, offered to the user: kept under
    // a name that can be opened, or deleted.
    void HandleStaleSaveFiles(LPCTSTR pszPath) override;

    // ---- Members read by other parts ---------------------------------------------------------
    CAcctConfig m_acctConfig;
    BOOL m_bAutoSaved = FALSE;
    BOOL m_bAutoSaveArmed = FALSE;
    long long m_autoSaveDue = 0;  // seconds since 1970
    BOOL m_bOldVersion = FALSE;
    CString m_strOldVersion;
    int m_nStoredByte1 = 0;
    int m_nStoredByte2 = 0;
    BOOL m_bSampleData = FALSE;
    BOOL m_bDatabaseTerms = FALSE;
    CNamedStringMap m_databaseTerms{10};
    COwningObArray m_highlights;  // CPvRectAncUserHighlight

    // What the last read of a file found in its breeding block.
    WORD m_wLoadedBlockVersion = PVDOC_BLOCK_VERSION;
    DWORD m_dwLoadedWriterVersion = PVDOC_WRITER_VERSION;

    // The clock the idle pass and the auto-save timing read (seconds since 1970); tests set it.
    static long long (*s_pfnNow)();
    // The command line's "disablecheck": no background check in idle time.
    static BOOL s_bDisableCheck;

protected:
    // The breeding database's own data back to a new database's.
    void ClearOwnData();
    // The breeding database's own part of what a read of a file fills.
    void SwapDatabase(CRegDoc& other) override;
    void ArmAutoSave();
    long long Now() const;

private:
    CPvDocHost* m_pHost = nullptr;
    CPvDocPopulationSelection m_popSelection;
    std::unique_ptr<CPvDocAnalysisPopulation> m_pPopulation;
    CString m_strPopBuildText;
    BOOL m_bPopulationBuilt = FALSE;
    BOOL m_bAutoSaving = FALSE;
    int m_nFirstList = 0;  // position of the first of the thirteen among the document's lists
};
