// The register of one record kind in a database document. Records are kept packed, 32 to a
// cluster, and unpacked into record objects only when they are used; a register limits how
// many are unpacked at once and releases the least recently loaded clusters first. Besides
// its records a register owns its indexes, tags, saved searches, token stores, lists of
// configurable objects, settings and the record kind's transient state, and writes all of
// them as one block of the database file.
#pragma once

#include "database/Ent.h"
#include "database/EntCompareData.h"
#include "database/EntConfig.h"
#include "database/EntMatchData.h"
#include "database/RegIndex.h"
#include "database/RegMap.h"
#include "database/SavedSearch.h"
#include "foundation/ItemVector.h"
#include "foundation/NamedMaps.h"
#include "foundation/OwningArray.h"
#include "foundation/TokenStore.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"
#include "registers/RegTags.h"
#include "registers/TextFieldSettings.h"

#include <memory>
#include <vector>

class CCluster;
class CFieldValHost;
class CConfigObjectMapMgr;
class CRegDoc;
class CRegTransientState;

// A field value that a caller may own or only borrow from a resident record.
class CEntFieldValPtr
{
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

class CReg : public CObject
{
    DECLARE_DYNAMIC(CReg)

public:
    enum { nListManagers = 9, nOldListCount = 5, nTextFieldSettings = 480 };
    enum EChangeSlot { slotReplace = 0, slotInsert = 1, slotRemove = 2 };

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
    BOOL IsEntAllocated(int nEntry) const;
    int GetEntCount() { return m_allocMap.GetCount(); }
    // The record object, unpacked when needed; null for an entry that holds no record.
    CEnt* GetEnt(int nEntry);
    CEnt* GetEnt(int nEntry) const { return const_cast<CReg*>(this)->GetEnt(nEntry); }
    // The record when it is already unpacked, without unpacking it.
    CEnt* GetResidentEnt(int nEntry) const;
    WORD GetEntFlags(int nEntry) const;
    // Back-link words of the record whose link kind is in the set, read without unpacking.
    int CountEntBackLinks(int nEntry, const CRefArray& refs) const;
    // One field of a record that is not unpacked; a new value the caller owns, or null when
    // the packed bytes are damaged.
    CFieldVal* UnpackEntField(int nEntry, EField field) const;
    // The value of a field of a record in the given view (0 current values), owned by the
    // holder or borrowed from the resident record.
    void GetEntFieldVal(CEntFieldValPtr& holder, int nEntry, EField field, int nView = 0);
    // A copy of the record's current value of the field (null when the record or the value
    // is missing).
    std::unique_ptr<CFieldVal> GetEntFieldVal(int nEntry, EField field) const;

    // A new record of the kind with a free entry number, which it takes until AddNewEnt
    // commits the record or DiscardNewEnt gives the number back; null when the register is
    // full. The record belongs to the caller until it is committed.
    CEnt* NewEnt();
    void AddNewEnt(CEnt* pEnt);
    void DiscardNewEnt(CEnt* pEnt);
    // Marks a resident record as changed, so that it is packed again.
    void MarkEntChanged(int nEntry);
    // Puts a record into the slot of n (replace), into a free slot (insert) or takes it out
    // (remove); returns the record that left the slot, which the caller owns.
    CEnt* ChangeSlot(EChangeSlot op, int nEntry, CEnt* pEnt);
    // Clears n in the allocation map, its tag mask and the tag-matched set.
    void FreeEntNo(int nEntry);

    // ---- Residency -------------------------------------------------------------------------
    int TrimResidentEnts(BOOL bForce);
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
    BOOL IsNoTrim() const { return m_bNoTrim; }
    CCluster* GetCluster(int nCluster) const;
    int GetHighestCluster() const { return static_cast<int>(m_clusters.size()) - 1; }
    CCluster* GetResidentHead() const { return m_pResidentHead; }
    CCluster* GetResidentTail() const { return m_pResidentTail; }

    // The records whose tag mask has any bit of the mask.
    int CountTagged(DWORD dwMask) const;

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
    CConfigObjectMapMgr* GetListManager(int i) const;
    int GetListManagerCount() const { return static_cast<int>(m_listManagers.GetSize()); }
    // Appends a list manager (owned from now on); a record kind's register gets nine.
    void AddListManager(CConfigObjectMapMgr* pMgr);

    // ---- Members used by the operations of other files -------------------------------------
    CRegMap m_allocMap;
    DWORD m_dwActiveTags = 1;
    CItemVector m_tagMasks;                 // one DWORD per entry
    CRegTagPattern m_tagPattern;
    CRegMap m_tagMatched;
    CRegTagDefs m_tagDefs;

    CNamedStringMap m_namedStrings;         // the user's changed field definitions
    CEntMatchData m_searchCriteria;
    CFieldMatchData* m_pFieldCondition = nullptr;   // owned
    COwningObArray m_savedSearches[2];      // CSavedSearch
    CNamedStringMap m_settings;             // stored with the register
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
    CTextFieldSettingsCache m_textFieldSettings;   // read from the settings map on demand
    int m_nextSequence[nTextFieldSettings];
    int m_committedSequence[nTextFieldSettings];

private:
    friend class CCluster;
    CEnt* CreateEnt() const;
    void DeleteClusters();
    void ReadBlock(CArchive& ar, BOOL bPreview);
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
    int m_nResident = 0;
    CCluster* m_pResidentHead = nullptr;
    CCluster* m_pResidentTail = nullptr;
    int m_nResidentLimit = 5000;
    int m_nTrimTarget = 2500;
    BOOL m_bNoTrim = FALSE;

    COwningObArray m_indexes;               // CRegIndex
    BOOL m_bIndexesChanged = FALSE;
    CNamedIntMap m_fieldKeys;               // internal name in upper case -> field id
    CFieldArray m_tokenStoreFields;
    std::vector<std::unique_ptr<CTokenStore>> m_tokenStores;
    COwningObArray m_listManagers;          // CConfigObjectMapMgr
    std::unique_ptr<CFieldValHost> m_pHost;
};
