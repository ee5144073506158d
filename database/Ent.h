// The base class of every record kind: its field values (one slot per field of its schema),
// the saved originals while changes are tracked, its back-references, copying, comparison
// by a sort order and the default answers of the record kinds' operations.
#pragma once

#include "platform/base/Map.h"
#include "platform/base/Object.h"

#include "database/EntConfig.h"
#include "database/FieldIds.h"
#include "fields/EntryNo.h"
#include "fields/FieldCriteria.h"
#include "fields/FieldValKinds.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CReg;
class CEntCompareData;
class CEntMatchData;
class CPropertySheet;
class CByteBuffer;
class CRegTransientState;
class CRegIndex;
class CRegIndexColItemArray;

// Packed back-reference: bits 0-19 the linking record's entry, bits 20-23 its register,
// bits 24-29 the link kind; 0 means none.
DWORD PackLinkRef(int entry, int regNo, int ref);
void UnpackLinkRef(DWORD packed, int& entry, int& regNo, int& ref);
// Counts the non-zero values under the key (register << 6) | link kind.
void CountLinkRefsByKind(const CDWordArray& packed, CMap<DWORD, DWORD, int, int>& counts);

// The value kinds of the packed record form, in the order of its blocks.
enum EPackedValueKind : int { pk_bool, pk_text, pk_date, pk_time, pk_currency, pk_ref, pk_int, pk_count };

class CEnt : public CObject {
    DECLARE_DYNAMIC(CEnt)

public:
    CEnt();
    ~CEnt() override;
    // Records are unpacked and released by the thousand: they come from the value pools
    // (fields/FieldValPool.h), the record kinds' classes too.
    static void* operator new(size_t size);
    static void operator delete(void* p, size_t size);
    CEnt(const CEnt&) = delete;
    CEnt& operator=(const CEnt&) = delete;

    int GetEntryNo() const { return m_nEntryNo; }
    CReg* GetReg() const { return m_pReg; }
    const CEntConfig* GetConfig() const { return m_pConfig; }
    void SetConfig(const CEntConfig* pConfig) { m_pConfig = pConfig; }

    // Field values.
    void ResetFieldCache();
    // The value held for the field, or null (not created yet, or no value kept for it).
    // Inline: every getter and reader of the record comes through here.
    CFieldVal* PeekFieldVal(EField field) const { return HeldAt(SlotOf(field)); }
    // The value, created when missing; null for a field the schema keeps no value for.
    CFieldVal* GetFieldVal(EField field);
    // As GetFieldVal, and while changes are tracked the value's original is saved first.
    CFieldVal* GetFieldValForEdit(EField field);
    BOOL IsFieldEmpty(EField field) const;
    void SetTextOrNull(EField field, const CString& text);
    void SetBOOLOrNull(EField field, int value3);  // 2: not set
    void SetRefOrNull(EField field, int entry);    // ENTRY_NONE: not set
    void SetTrackChanges(BOOL bTrack) { m_bTrackChanges = bTrack; }
    const CFieldVal* GetSavedOldValue(EField field) const;

    virtual void CopyFrom(const CEnt& other);
    // A record just copied from another for a new one ("New based on"): the kind resets what
    // must not be carried over, such as the marks of follow-up records made for the original.
    // Nothing in the base.
    virtual void ResetAfterCopy() {}
    // Whether the record meets the search (database/EntMatchData.h).
    BOOL Matches(const CEntMatchData& search, void* context = nullptr);
    // The first non-zero key result; unset values sort after set ones in either direction.
    int CompareFields(const CEnt& other, const CEntCompareData& order, int nKeys = 0, void* context = nullptr) const;

    // Back-references held in the record.
    int GetBackRefCount() const { return m_nBackRefCount; }
    int GetBackRefSlots() const { return static_cast<int>(m_backRefs.size() / 4); }
    DWORD GetBackRef(int slot) const;
    // Takes a zero slot when there is one free, else appends; raises the count.
    void AddBackRef(DWORD packed);
    // Replaces the value by 0 and lowers the count; FALSE when it is not held.
    BOOL RemoveBackRef(DWORD packed);
    int CountBackRefsOfKinds(const CRefArray& refs) const;
    // Mode 1 gives the linked record of the target register this record's back-reference,
    // mode 2 takes it away; the linked record's register is marked changed.
    void UpdateBackRef(CReg* pTargetReg, int linkedEntry, ERef ref, int mode);
    // Tells every record this one links to: argument 1 adds, 2 removes the back-references.
    void NotifyLinkedRecords(int argument);

    // Defaults of the record kinds' operations.
    virtual void CreateSampleRecords() {}
    virtual CPropertySheet* CreateSheet() { return nullptr; }
    virtual CEntMatchData* BuildFindMatchData() { return nullptr; }
    virtual void GetCompositeFieldParts(EField field, CRefArray& refs) const;
    virtual BOOL DeclareForExchange() { return TRUE; }
    virtual BOOL WriteForExchange() { return TRUE; }
    virtual void BeforeInsert() {}
    virtual void BeforeUpdate() {}
    virtual void CreateDefaultReportLayouts() {}
    // The kind's own items of the record popup menu and its relation submenus, appended to
    // the menu (a window-layer handle; the menus are built by database/window); none in the
    // base kind.
    virtual void AddKindPopupItems(HMENU hMenu) { (void)hMenu; }
    virtual void AddRelationMenus(HMENU hMenu) { (void)hMenu; }
    // Appends the kind's standard display columns that the list does not hold yet; none in
    // the base kind.
    virtual void AddStandardColumns(CRegIndexColItemArray& columns) { (void)columns; }
    // The kind's idle step for its register; whether it wants more idle time.
    virtual int OnIdle(CReg* pReg, int nPhase)
    {
        (void)pReg;
        (void)nPhase;
        return 0;
    }
    // The text colour of the record's row in a record list, given the colour the list chose;
    // the base keeps it.
    virtual void GetListRowColour(CReg* pReg, int nEntry, COLORREF& crText) { (void)pReg, (void)nEntry, (void)crText; }
    // The record kind's standard indexes of the register, made after a database is created
    // or opened.
    virtual void CreateStandardIndexes(CReg* pReg) { (void)pReg; }
    // The record kind's working state of a register; null gives the base state.
    virtual CRegTransientState* NewRegTransientState() const { return nullptr; }
    virtual BOOL ResolveRelatedToken(const CString& token, CReg*& pReg, int& entry)
    {
        (void)token;
        (void)pReg;
        (void)entry;
        return FALSE;
    }

    // ---- Field access by mode (EntFieldAccess.cpp) -----------------------------------------
    // Modes of every read: the current values, the values saved before their first change
    // while changes are tracked, and the snapshot taken when the record was handed out for
    // editing. A field the record kind does not define raises the invalid-argument error.
    enum { modeCurrent = 0, modePrevious = 1, modeEditSnapshot = 2 };

    BOOL HasField(EField field) const;
    // The value object, created in modes 0 and 2 when missing; null only in mode 1 when the
    // saved value is asked for a field that has none and no current value object either.
    CFieldVal* GetFieldVal(EField field, int nMode);
    // The same lookup without creating a value object.
    CFieldVal* PeekFieldVal(EField field, int nMode) const;
    BOOL IsFieldEmpty(EField field, int nMode) const;
    // The current value object, created on demand, its previous value saved first while
    // changes are tracked.
    CFieldVal* GetFieldValForChange(EField field);
    // The same lookups for a value that must be of the given class (none: any); a value of
    // another class raises the invalid-argument error.
    CFieldVal* GetFieldVal(EField field, CRuntimeClass* pClass, int nMode);
    CFieldVal* PeekFieldVal(EField field, CRuntimeClass* pClass, int nMode) const;
    CFieldVal* GetFieldValForChange(EField field, CRuntimeClass* pClass);

    // Stored values, without looking at the null flag.
    BOOL GetBOOLFieldVal(EField field, int nMode = modeCurrent);
    int GetIntFieldVal(EField field, int nMode = modeCurrent);
    void GetCurrencyFieldVal(EField field, DWORD& dwAmount, DWORD& dwPresent, int nMode = modeCurrent);
    void GetDateFieldVal(EField field, int& nYear, int& nMonth, int& nDay, int nMode = modeCurrent);
    int GetTimeOfDayFieldVal(EField field, int nMode = modeCurrent);
    int GetRefFieldVal(EField field, int nMode = modeCurrent);
    CString GetTextFieldVal(EField field, int nMode = modeCurrent);

    // The kinds' setters: each saves the previous value while tracking, stores the value and
    // works out the null flag by the kind's rule.
    void SetBOOLFieldVal(EField field, BOOL bValue);
    void SetIntFieldVal(EField field, int nValue);                            // 1000000000: not set
    void SetCurrencyFieldVal(EField field, DWORD dwAmount, DWORD dwPresent);  // present 0: not set
    void SetDateFieldVal(EField field, int nYear, int nMonth, int nDay);      // year 0: not set
    void SetTimeOfDayFieldVal(EField field, int nMinutes);                    // outside 0..1439: not set
    void SetRefFieldVal(EField field, int nEntry);
    void SetTextFieldVal(EField field, const CString& text);  // an empty text is set
    void SetTextFieldValStr(EField field, LPCTSTR pszText);   // null counts as empty
    // Makes the field not set (the stored value stays); nothing when it is not set already.
    CFieldVal* ClearFieldVal(EField field);

    // Typed getters: the default when the field is not set.
    BOOL GetBOOLOrDefault(EField field, BOOL bDefault, int nMode = modeCurrent);
    int GetIntOrDefault(EField field, int nDefault, int nMode = modeCurrent);
    void GetCurrencyOrDefault(EField field, DWORD& dwAmount, DWORD& dwPresent, DWORD dwDefaultAmount,
                              DWORD dwDefaultPresent, int nMode = modeCurrent);
    void GetDateOrDefault(EField field, int& nYear, int& nMonth, int& nDay, int nDefaultYear, int nDefaultMonth,
                          int nDefaultDay, int nMode = modeCurrent);
    int GetTimeOfDayOrDefault(EField field, int nDefault, int nMode = modeCurrent);
    int GetRefOrDefault(EField field, int nDefault, int nMode = modeCurrent);
    CString GetTextOrDefault(EField field, LPCTSTR pszDefault, int nMode = modeCurrent);

    // Typed setters that take an out-of-range argument for "not set".
    void SetBOOLOrNull(EField field, int nValue, int nNullValue);
    void SetIntOrNull(EField field, int nValue);  // outside +-999999999: not set
    void SetCurrencyOrNull(EField field, DWORD dwAmount, DWORD dwPresent);
    void SetDateOrNull(EField field, int nYear, int nMonth, int nDay);
    void SetTimeOfDayOrNull(EField field, int nMinutes);
    void SetTextOrNullStr(EField field, LPCTSTR pszText);  // null or empty: not set
    // Stores the text with its ~terms~ replaced.
    void SetTextExpanded(EField field, LPCTSTR pszText);

    // Applies preset values of a new record: every set value of a known kind goes to the
    // field of the same id. A null list does nothing.
    virtual void InitNewRecord(const CFieldValArray* pPresets, DWORD dwFlags);
    // Makes every field not set, saving previous values while tracking.
    void ClearAllFields();
    void BeginChangeTracking() { m_bTrackChanges = TRUE; }
    void EndChangeTracking();
    // Takes copies of all current values as the edit snapshot; FreeEditSnapshot drops them.
    void TakeEditSnapshot();
    void FreeEditSnapshot();
    // The edit snapshot is the values of the record the edit started from (its before-image,
    // which nothing changes while it is kept), read there without copying them. The image
    // must outlive the snapshot or be copied first with OwnEditSnapshot.
    void ShareEditSnapshot(const CEnt& image);
    // The same read from the image's packed fields (the packed record form of EntPacking.cpp),
    // each value made when it is first asked for. The bytes must outlive the snapshot or be
    // read whole first with OwnEditSnapshot.
    void ShareEditSnapshot(const BYTE* pPacked, int nLength);
    // Copies a shared snapshot's values into the record's own; nothing when it has its own.
    void OwnEditSnapshot();
    BOOL HasEditSnapshot() const
    {
        return m_pSnapshotImage != nullptr || m_pSnapshotPacked != nullptr || GetThirdValueCount() > 0;
    }
    // Today's date and the time of day into the created or updated stamps; 0 without change
    // when the kind has no creation date field.
    int SetCreatedStamp();
    int SetUpdatedStamp();
    // Named attributes of printed forms: "UserAttributes" (the labels of the user flags that
    // are set and true), "Tags" (the record's tags in one of six styles, when the document
    // shows tags in forms) and "TagValue" (the flag text of whether the record has the named
    // tag); an unknown name gives "!" and the name.
    virtual CString GetAttribute(LPCTSTR pszName, const CStringArray& params);
    // Who answers the names no record kind knows (the listings of forms, which live above the
    // record kinds); FALSE: not one of its names. Without one such a name gives "!" and the name.
    using AttributeResolver =
        std::function<BOOL(CEnt& ent, const CString& name, const CStringArray& params, CString& out)>;
    static AttributeResolver SetAttributeResolver(AttributeResolver resolver);
    // The number of records that link here through the link kinds a back-link count field
    // counts, grouped; empty for none.
    CString GetLinkCountText(EField countField) const;
    // Fills the automatic values of the register's text field settings for the mode (EAutoValueMode:
    // insert, update or import) into the fields that are not set, numbering where the settings say
    // so; TRUE when a field was filled.
    BOOL SetDefaultValues(int nMode);
    // The fields a new record may be given preset values for: those with a default.
    virtual void GetPresetFields(DWORD dwFlags, CFieldArray& fields) const;
    // Gives the record what InitNewRecord gives a new record of the flags, where the record is not
    // otherwise already (a contact takes the roles besides its own, an animal without a sex the
    // sex); TRUE when it changed. The base kind has no such flags.
    virtual BOOL AddNewRecordKind(DWORD dwFlags);
    // A related-record subset of the record kind (its search, the index it runs over and its
    // title); the base kind has none: the title is emptied and FALSE returned.
    virtual BOOL GetRelatedSubset(int nSubset, CEntMatchData& search, CRegIndex*& pIndex, CString* pTitle);
    // The display columns of such a subset; none in the base kind.
    virtual CRegIndexColItemArray& GetSubsetColumns(CRegIndexColItemArray& columns, int nSubset) const;
    // The texts of the radio buttons of a group that shows two yes/no fields together, for
    // the values (no, no), (no, yes), (yes, no), (yes, yes) and, fifth, not known. The base
    // joins the two fields' own texts.
    virtual void GetPairedFlagTexts(EField first, EField second, CStringArray& texts) const;
    // The exchange file's read hook; every record is accepted.
    virtual BOOL ReadOPSXRecord() { return TRUE; }
    // The exchange-file type name and value text of a field's current value.
    virtual CString GetOPSXFieldType(EField field, CString& extra);
    virtual CString GetOPSXFieldValue(EField field, CString& extra);
    // The linking records of the record's back-references through the link field(s).
    int GetLinkedEntsOfReg(int nLinkField, CDWordArray& entries) const;
    int GetLinkedEntsOfReg(int nLinkField1, int nLinkField2, CDWordArray& entries) const;
    // The codes and fields offered for field choices; returns 0.
    virtual int GetFieldChoices(CDWordArray& codes, CFieldArray& fields, CDWordArray& subFields, CDWordArray& flags1,
                                CDWordArray& flags2, BOOL bWithUserFields);

    // Running balances of the kinds that keep them (the accounts: gross, net and VAT). The
    // highest balance type the kind has (below 0: none), the size of one balance value, the
    // balance of an index's first row and of each next row from the one before (the previous
    // value and the destination may be one buffer), and what lists and reports show of it.
    virtual int GetMaxBalanceType() const { return -1; }
    virtual int GetBalanceValueSize() const { return 0; }
    virtual void ComputeFirstBalance(int nType, BYTE* pBalance, CReg* pReg, int nEntry)
    {
        (void)nType, (void)pBalance, (void)pReg, (void)nEntry;
    }
    virtual void ComputeNextBalance(int nType, const BYTE* pPrevious, BYTE* pBalance, CReg* pReg, int nEntry)
    {
        (void)nType, (void)pPrevious, (void)pBalance, (void)pReg, (void)nEntry;
    }
    virtual CString GetBalanceTitle(int nType) const
    {
        (void)nType;
        return CString();
    }
    virtual CString GetBalanceKey(int nType) const
    {
        (void)nType;
        return CString();
    }
    virtual int GetBalanceColumnWidth(int nType) const
    {
        (void)nType;
        return 0;
    }
    virtual CString FormatBalance(int nType, const BYTE* pBalance, CReg* pReg) const
    {
        (void)nType, (void)pBalance, (void)pReg;
        return CString();
    }
    // The balance as a list's cell shows it, with the name of its colour ("red"; empty: the
    // list's own text colour).
    virtual CString GetBalanceCellText(int nType, const BYTE* pBalance, CString& colourName) const
    {
        (void)nType, (void)pBalance;
        colourName.Empty();
        return CString();
    }

    // Base answers of the record kinds' texts and defaults.
    // The markup of one "Record Details" layout (nStyle: the kind's layout number) for a
    // document form (form type 0) or a text form (1); empty for a layout the kind lacks.
    virtual CString GetDetailsFormSpec(int nFormType, int nStyle, const CString& param)
    {
        (void)nFormType, (void)nStyle, (void)param;
        return CString();
    }
    // The body text of a new letter, agreement or invoice of the style, for the first and the
    // second letter template the kind registers; empty for a style without text ("Blank").
    virtual CString GetLetterFormText(int nFormType, int nStyle, const CString& param)
    {
        (void)nFormType, (void)nStyle, (void)param;
        return CString();
    }
    virtual CString GetSecondLetterFormText(int nFormType, int nStyle, const CString& param)
    {
        (void)nFormType, (void)nStyle, (void)param;
        return CString();
    }
    // A text of field tokens, one line per field with its label, that sums a record up.
    virtual CString GetSummaryTemplate() { return CString(); }
    // Fills the record's empty fields that have a default text.
    virtual BOOL ApplyDefaultFieldValues();

    // The kind's fields of one value kind that an older layout version of the packed record
    // form held, in stored order; the base knows no older version and gives none.
    virtual void GetOlderLayoutFields(EPackedValueKind kind, BYTE version, CFieldArray& fields) const;

    // ---- Checks before a record is stored (EntValidation.cpp) -------------------------------
    // Each gives the whole message, or an empty text when the record passes.
    // The required fields that are not set (also into the list when one is given).
    CString CheckRequiredFields(CFieldArray* pMissing = nullptr);
    // A clash with another record on the kind's unique fields, through the "d-uniq" index.
    CString CheckUniqueFields(int* pClashEntry = nullptr);
    // A clash on a text field whose duplicates the register detects.
    CString CheckDupDetectFields(EField* pField = nullptr, int* pClashEntry = nullptr);
    // For a record made from another: the fields that must not be copied become not set,
    // except those in the list.
    void ClearDupDetectFieldsExcept(const CFieldArray& keep);
    void ClearAutoValueFieldsExcept(const CFieldArray& keep, int nMode);

    // ---- Packed record form (EntPacking.cpp) ------------------------------------------------
    // Appends the record's values in the compact stored form.
    void PackFields(CReg* pReg, CByteBuffer& out) const;
    // Fills the record from a packed record of its kind; FALSE when the bytes are not one.
    BOOL UnpackFields(CReg* pReg, const BYTE* pBytes, int nOffset, int nLength);
    // The same for a record that held another record's values (CReg keeps released records
    // for the next ones unpacked): its value objects are filled again where they are of the
    // field's class, the others dropped, so that it ends as a record made afresh and unpacked.
    BOOL UnpackFieldsAgain(CReg* pReg, const BYTE* pBytes, int nOffset, int nLength);
    // Only the link fields of a packed record of its kind, into their values (the others stay
    // as they are), for work that reads nothing else of a record; FALSE when the bytes are not
    // one. A record of an older layout is read whole.
    BOOL UnpackLinkFields(CReg* pReg, const BYTE* pBytes, int nOffset, int nLength);
    // One field read from a packed record without unpacking the others: a new value owned by
    // the caller (not set when the record has none), or null when the bytes are damaged.
    CFieldVal* UnpackField(CReg* pReg, const BYTE* pBytes, int nOffset, int nLength, EField field) const;

    // The saved originals while changes are tracked, and the edit snapshot's own values (values
    // read from a shared packed image are kept there too): made when the first is kept and given
    // up with the last, so that the many records never edited carry neither list.
    CFieldValArray& OldValues() const { return EditValues().oldValues; }
    CFieldValArray& ThirdValues() const { return EditValues().thirdValues; }
    INT_PTR GetOldValueCount() const { return m_pEdit ? m_pEdit->oldValues.GetSize() : 0; }
    INT_PTR GetThirdValueCount() const { return m_pEdit ? m_pEdit->thirdValues.GetSize() : 0; }

    CReg* m_pReg = nullptr;
    const CEntConfig* m_pConfig = nullptr;
    CFieldValArray m_values;  // one slot per field of the schema's field list
    BOOL m_bTrackChanges = FALSE;
    int m_nEntryNo = -1;
    std::vector<BYTE> m_backRefs;  // packed back-references, 4 bytes each, least significant first
    int m_nBackRefCount = 0;
    DWORD m_dwFlags = 0;
    // Its packed fields could not be read: it shows what could be read, is kept out of edits,
    // and its stored bytes are written back as they were.
    BOOL m_bDamaged = FALSE;

private:
    struct CEditValues {
        CFieldValArray oldValues;
        CFieldValArray thirdValues;
    };
    CEditValues& EditValues() const;
    // Gives the lists up when both are empty.
    void DropEmptyEditValues();
    int SlotOf(EField field) const { return m_pConfig ? m_pConfig->GetFieldPos(field) : -1; }
    // The slot of a field of the schema, -1 for an id out of range or one the schema lacks.
    int SlotOfKnown(EField field) const { return IsFieldIdInRange(field) ? SlotOf(field) : -1; }
    // The value held in a slot of the schema's field list, or null (none there, or slot -1).
    CFieldVal* HeldAt(int slot) const
    {
        return slot >= 0 && slot < m_values.GetSize() ? m_values.GetData()[slot] : nullptr;
    }
    BOOL Unpack(CReg* pReg, const BYTE* pBytes, int nOffset, int nLength, bool bAgain);
    BOOL UnpackCurrent(CReg* pReg, const BYTE* pBytes, int nOffset, int nLength, int nStart, bool bIntEncoding,
                       bool bAgain, std::uint64_t* filled);

    // The snapshot's value of the field in the slot: its own, else the shared image's (read from
    // the packed image into its own on first use).
    CFieldVal* SnapshotValue(EField field, int slot) const;

    mutable std::unique_ptr<CEditValues> m_pEdit;
    // The record whose values are the edit snapshot (ShareEditSnapshot); the snapshot's own
    // values then hold only values made for snapshot fields the image has none of.
    const CEnt* m_pSnapshotImage = nullptr;
    // Or the packed fields of the record the edit started from.
    const BYTE* m_pSnapshotPacked = nullptr;
    int m_nSnapshotPacked = 0;
};
