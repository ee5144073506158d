// The document of a lookup database: a small record database of one register in its own data
// file, whose entries hold standard values of fields that animal records carry too (breeds,
// animal titles). Picking an entry copies its linked fields into a record; several fields also
// offer drop-down lists built from the entries and from lists the user edited.
//
// Map: LookupDoc.cpp (construction, the data file, drop-down values), LookupDocFields.cpp
// (looking entries up, copying fields, adding and updating entries, sample entries),
// LookupDocInit.cpp (opening or initialising from a standard set), LookupStandardSet*.cpp (the
// standard sets), LookupEnt.cpp (the record kind's base and its indexes). The record pages'
// side (controls, select button) is in breeding/window/.
//
// ---- The data file ("cavybreeds.dat", "cavytitles.dat" in the data folder) -------------------
// Little-endian; every value goes through the archive (database/FileFormat.h, section 1).
//   WORD   0xFD14
//   WORD   version: 6 written, 0 to 6 read (5 and 6 read alike)
//   string the species tag "radu"
//   DWORD  default entry number, ENTRY_NONE for none          (read from version 3)
//   DWORD  N, then N times: DWORD field id and that field's user list as a string array
//          (count, then the strings)                          (read from version 4)
//   string name of the standard set the file was made from     (read from version 5)
//   then the registers document block, exactly as a breeding database file (FileFormat.h,
//   section 3); from header version 2 on the archive reads it in the newer layout.
// Rules of the header:
//  1. Saving always writes version 6, every drop-down field's user list (empty ones too) in
//     the order of the drop-down fields, and the default entry number as it is stored.
//  2. Loading takes a user list only for a drop-down field of the document; the others are
//     read and dropped. A drop-down field the file does not name keeps an empty list.
//  3. Every count is checked against the bytes left in the file and a maximum before memory
//     is taken; damage ends in "Corrupt file (...)" and an empty document.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

#include "foundation/NamedMaps.h"

#include "database/DropDownValueSource.h"
#include "database/RegDoc.h"
#include "fields/FieldArray.h"

#include <memory>
#include <vector>

class CEnt;
class CEntConfig;
class CLookupStandardSet;
class CProgressDisplay;
class CReg;
class CWnd;

// Flags of a linked field.
enum ELinkedFieldFlag : DWORD {
    lff_dropdown = 0x1,      // edited in a combo box listing the field's drop-down values
    lff_key = 0x2,           // a text in this field identifies an entry
    lff_autocomplete = 0x4,  // the field's edit completes from the database's words
    lff_mainpage = 0x8,      // shown on the main record page (breed page, title fields, entry page)
    lff_genetics = 0x10,     // shown on the animal's genetics page
};

// One field that a lookup entry and an animal record share. A table of them ends at the
// first row whose field is 0.
struct LinkedFieldDef {
    DWORD m_field;
    DWORD m_flags;  // ELinkedFieldFlag
    DWORD m_controlId;

    BOOL Matches(DWORD mask) const { return (m_flags & mask) != 0; }
};

// One field of a transfer list: where its text and its record number go. The destinations
// point at the item's own storage until the caller points them elsewhere, so items live in
// place (arrays) and are not copied.
struct LinkedFieldItem {
    LinkedFieldItem() { Init(FIELD_NONE, nullptr); }
    LinkedFieldItem(const LinkedFieldItem&) = delete;
    LinkedFieldItem& operator=(const LinkedFieldItem&) = delete;

    // InitLinkedFieldItem: the field and row, both destinations at the item's own storage,
    // both texts empty.
    void Init(EField field, const LinkedFieldDef* pDef);

    EField m_field = FIELD_NONE;
    CString* m_pText = nullptr;
    CString m_strText;
    CString m_strText2;
    int* m_pRef = nullptr;
    int m_nRef = ENTRY_NONE;
    const LinkedFieldDef* m_pDef = nullptr;
};

// Marks a document as adding standard entries (which then stay not user-defined) while it
// lives.
class CLookupAddingScope {
public:
    explicit CLookupAddingScope(class CLookupDoc& doc);
    ~CLookupAddingScope();
    CLookupAddingScope(const CLookupAddingScope&) = delete;
    CLookupAddingScope& operator=(const CLookupAddingScope&) = delete;

private:
    class CLookupDoc& m_doc;
};

// A field id and a text, as the add and update operations take them.
struct LookupFieldText {
    EField m_field;
    CString m_strText;
};

class CLookupDoc : public CRegDoc, public CDropDownValueSource {
public:
    static constexpr WORD LOOKUP_MAGIC = 0xFD14;
    static constexpr WORD LOOKUP_VERSION = 6;
    static constexpr const char* SPECIES_TAG = "radu";
    // At most this many user lists, and values in one list, are read from a file.
    enum { nMaxUserLists = 1000, nMaxUserListValues = 100000 };

    // The schema of the record kind, the data file's name in the data folder, the linked-field
    // table (ending with field 0) and the field whose "d-" index the entries window shows first.
    CLookupDoc(CEntConfig* pSchema, LPCTSTR pszFileName, const LinkedFieldDef* pLinkedFields, EField primaryIndexField);
    ~CLookupDoc() override;

    // ---- Names and the register ----------------------------------------------------------
    CReg* GetLookupReg() const { return m_pReg; }
    const LinkedFieldDef* GetLinkedFields() const { return m_pLinkedFields; }
    // The number of rows of the linked-field table.
    int GetLinkedFieldCount() const;
    const CString& GetSingularName() const { return m_strSingular; }
    const CString& GetPluralName() const { return m_strPlural; }
    const CString& GetSingularTitle() const { return m_strSingularTitle; }
    const CString& GetPluralTitle() const { return m_strPluralTitle; }
    const CString& GetDataFilePath() const { return m_strDataFilePath; }
    EField GetPrimaryIndexField() const { return m_primaryIndexField; }
    // The caption of load and save failures: the title-case plural and " File".
    CString GetFileTypeName() const override;
    void SetResaveAfterOpen(BOOL b) { m_bResaveAfterOpen = b; }
    BOOL GetResaveAfterOpen() const { return m_bResaveAfterOpen; }

    // ---- The document ------------------------------------------------------------------------
    void DeleteContents() override;
    // Empties the registers and the lookup data (user lists, default entry, set name); the
    // value sets stay as they are.
    void ResetLookupData();
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCTSTR pszPath) override;
    BOOL OnSaveDocument(LPCTSTR pszPath) override;
    void SerializeFile(CArchive& ar) override;
    // Opens the data file, or makes it from a standard set when it is missing (asking the
    // user which set and options); the document is unmodified afterwards.
    void OpenOrInitialise();

    // ---- Operations the derived kinds supply ----------------------------------------------------
    // Presets fields of an entry the user is about to add.
    virtual void InitNewEnt(CEnt* pEnt) { (void)pEnt; }
    // Run after the data file was made from a standard set.
    virtual void AfterInitialise() {}

    // ---- Standard sets ----------------------------------------------------------------------------
    // Names the set and appends it (not owned: sets are program-wide).
    void AddStandardSet(LPCTSTR pszName, CLookupStandardSet* pSet);
    int GetStandardSetCount() const { return static_cast<int>(m_standardSets.size()); }
    CLookupStandardSet* GetStandardSet(int i) const { return m_standardSets[static_cast<size_t>(i)]; }
    // The only set, or the one the user picks from a list; null when none.
    CLookupStandardSet* ChooseStandardSet();
    // The first set of that name (case-sensitive), or null.
    CLookupStandardSet* FindStandardSet(const CString& name) const;
    // The set the data file was made from (empty: none).
    const CString& GetStandardSetName() const { return m_strStandardSetName; }
    void SetStandardSetName(LPCTSTR psz) { m_strStandardSetName = psz ? psz : ""; }
    // Decodes the set against this document's schema; FALSE after a warning naming the fault.
    BOOL DecodeStandardSet(CLookupStandardSet& set);

    // ---- Bulk adding of standard entries ----------------------------------------------------
    BOOL IsAddingStandardEnts() const { return m_bAddingStandardEnts; }
    void SetAddingStandardEnts(BOOL b) { m_bAddingStandardEnts = b; }
    // The progress display of a bulk add (null: none) with its total; the count starts at 0.
    void SetAddProgress(CProgressDisplay* pProgress, int nTotal);
    CProgressDisplay* GetAddProgress() const { return m_pAddProgress; }
    // One more entry added: the display shows the count of the total.
    void UpdateAddProgress();
    int GetAddedCount() const { return m_nAddedCount; }
    // Adds or refreshes every entry of the chosen options of the set in one change batch, with
    // the adding flag set and a progress display above 500 entries (or for sets of more than
    // 2000); TRUE when every entry was added. The title is that of the progress display.
    BOOL AddStandardEnts(CLookupStandardSet& set, const CStringArray& optionNames, LPCTSTR pszProgressTitle);

    // ---- Default entry ------------------------------------------------------------------------
    // The stored default when it names an existing entry, else ENTRY_NONE.
    int GetDefaultEntNo() const;
    // Stored without a check.
    void SetDefaultEntNo(int nEntry) { m_nDefaultEntNo = nEntry; }
    int GetStoredDefaultEntNo() const { return m_nDefaultEntNo; }

    // ---- Drop-down values ---------------------------------------------------------------------
    const CFieldArray& GetDropDownFields() const { return m_dropDownFields; }
    // Each drop-down field's set holds the texts the entries hold in it.
    void RebuildValueSets();
    void AddValueToSet(EField field, const CString& text);
    // After the entries window added or changed the entry: it becomes user-defined (unless
    // standard entries are being added) and its texts join the value sets.
    void NoteEditedEnt(CEnt* pEnt);
    // The field's values sorted ignoring case; with the user list, each once ignoring case.
    void GetDropDownValues(EField field, CStringArray& values, BOOL bIncludeUserList) const override;
    // The user list becomes its old values and the texts, sorted, each once (exactly).
    void MergeUserListValues(EField field, const CStringArray& texts);
    void SetUserListValues(EField field, const CStringArray& values);
    CStringArray& GetUserList(EField field);
    // Appends each non-empty text to its field's user list; FALSE at the first pair whose field
    // is no drop-down field.
    BOOL AddUserListValues(int n, const LookupFieldText* pPairs);

    // ---- Entry lookup and field transfer (LookupDocFields.cpp) -----------------------------------
    const CFieldArray& GetKeyFields();
    BOOL HasKeyFields() const;
    // The first entry whose field equals the text (whole text, case ignored), through the
    // register's "d-<key>" index; ENTRY_NONE when none.
    int FindEntByKeyText(EField field, const CString& text) const;
    // For an entry whose key field holds the text: the key text becomes the entry's own, and
    // each item receives the entry's value (texts to the text destination, record numbers to
    // the reference destination). FALSE, changing nothing, for an empty or unknown key text.
    BOOL FetchEntFields(EField keyField, CString& keyText, int n, LinkedFieldItem* pItems) const;
    BOOL FetchEntFieldsByKey(EField keyField, const CString& keyText, int n, LinkedFieldItem* pItems) const;
    // Pairs of field and text destination, ending with field 0. The key is a plain text: what
    // precedes "..." may not be a reference.
    BOOL FetchEntFieldValues(EField keyField, LPCTSTR pszKeyText, ...) const;
    // Initialises the next items for every linked field the array does not hold; how many.
    int AddMissingLinkedFields(LinkedFieldItem* pItems, const CFieldArray& fields) const;
    // Each item's text destination receives the record's text of its field.
    void LoadItemsFromRecord(int n, LinkedFieldItem* pItems, CEnt& record) const;
    // The record's fields (when a record is given) from the items' texts.
    void ApplyFetchedFields(int n, const LinkedFieldItem* pItems, CEnt* pRecord) const;
    // A new entry with the texts in one change batch; FALSE when none could be made.
    BOOL AddEntWithTexts(int n, const LookupFieldText* pPairs);
    // The entry whose key field holds the text gets the items' values (texts, and numbers for
    // the other fields) in one change batch; FALSE when there is no such entry.
    BOOL UpdateEntWithTexts(EField keyField, const CString& keyText, int n, const LinkedFieldItem* pItems);
    // The field's text of the standard entries numbered for sample groups 1 to n, adding to
    // the data file those that are missing (each named in the messages).
    void GetSampleEntTexts(CStringArray& texts, int n, EField field, CStringArray& messages);
    // Enters every linked field matching the mask in the set (pages leave them to the lookup).
    void AddLinkedFieldsToSet(DWORD mask, CFieldBitSet& fieldSet) const;

protected:
    CEntConfig* m_pSchema;
    const LinkedFieldDef* m_pLinkedFields;
    CReg* m_pReg = nullptr;  // owned by the document's register list
    CString m_strSingular;
    CString m_strPlural;
    CString m_strSingularTitle;
    CString m_strPluralTitle;
    CString m_strDataFilePath;
    BOOL m_bResaveAfterOpen = FALSE;
    EField m_primaryIndexField;
    CFieldArray m_dropDownFields;
    std::vector<std::unique_ptr<CNamedIntMap>> m_valueSets;  // parallel to m_dropDownFields
    std::vector<std::unique_ptr<CStringArray>> m_userLists;  // parallel to m_dropDownFields
    BOOL m_bAddingStandardEnts = FALSE;
    int m_nDefaultEntNo = ENTRY_NONE;
    std::vector<CLookupStandardSet*> m_standardSets;
    CProgressDisplay* m_pAddProgress = nullptr;
    int m_nAddedCount = 0;
    int m_nAddTotal = 0;
    CString m_strStandardSetName;
    CFieldArray m_keyFields;
    BOOL m_bKeyFieldsBuilt = FALSE;

private:
    // The position of a drop-down field; asserted to be one.
    int DropDownPos(EField field) const;
    void ReadHeader(CArchive& ar);
    void WriteHeader(CArchive& ar);
    // Fills empty slots from the set's sample groups (FindEntInDoc).
    void FillSampleTexts(CLookupStandardSet& set, CStringArray& texts, EField field);
};

// The field's text of a record ("" when the record has no such value or it is not set).
CString GetLookupFieldText(CEnt& ent, EField field);
