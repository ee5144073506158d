// The base class of every record kind: its field values (one slot per field of its schema),
// the saved originals while changes are tracked, its back-references, copying, comparison
// by a sort order and the default answers of the record kinds' operations.
#pragma once

#include "database/EntConfig.h"
#include "database/FieldIds.h"
#include "fields/FieldCriteria.h"
#include "fields/FieldValKinds.h"
#include "platform/base/Map.h"
#include "platform/base/Object.h"

#include <memory>
#include <vector>

class CReg;
class CEntCompareData;
class CEntMatchData;
class CPropertySheet;

constexpr int ENTRY_NONE = 0x100000;   // "no record"

// Packed back-reference: bits 0-19 the linking record's entry, bits 20-23 its register,
// bits 24-29 the link kind; 0 means none.
DWORD PackLinkRef(int entry, int regNo, int ref);
void UnpackLinkRef(DWORD packed, int& entry, int& regNo, int& ref);
// Counts the non-zero values under the key (register << 6) | link kind.
void CountLinkRefsByKind(const CDWordArray& packed, CMap<DWORD, DWORD, int, int>& counts);

class CEnt : public CObject
{
    DECLARE_DYNAMIC(CEnt)

public:
    CEnt();
    ~CEnt() override;
    CEnt(const CEnt&) = delete;
    CEnt& operator=(const CEnt&) = delete;

    int GetEntryNo() const { return m_nEntryNo; }
    CReg* GetReg() const { return m_pReg; }
    const CEntConfig* GetConfig() const { return m_pConfig; }
    void SetConfig(const CEntConfig* pConfig) { m_pConfig = pConfig; }

    // Field values.
    void ResetFieldCache();
    // The value held for the field, or null (not created yet, or no value kept for it).
    CFieldVal* PeekFieldVal(EField field) const;
    // The value, created when missing; null for a field the schema keeps no value for.
    CFieldVal* GetFieldVal(EField field);
    // As GetFieldVal, and while changes are tracked the value's original is saved first.
    CFieldVal* GetFieldValForEdit(EField field);
    BOOL IsFieldEmpty(EField field) const;
    void SetTextOrNull(EField field, const CString& text);
    void SetBOOLOrNull(EField field, int value3);   // 2: not set
    void SetRefOrNull(EField field, int entry);     // ENTRY_NONE: not set
    void SetTrackChanges(BOOL bTrack) { m_bTrackChanges = bTrack; }
    const CFieldVal* GetSavedOldValue(EField field) const;

    virtual void CopyFrom(const CEnt& other);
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
    virtual BOOL ResolveRelatedToken(const CString& token, CReg*& pReg, int& entry)
    {
        (void)token;
        (void)pReg;
        (void)entry;
        return FALSE;
    }

    CReg* m_pReg = nullptr;
    const CEntConfig* m_pConfig = nullptr;
    CFieldValArray m_values;       // one slot per field of the schema's field list
    CFieldValArray m_oldValues;    // saved originals while changes are tracked
    BOOL m_bTrackChanges = FALSE;
    CFieldValArray m_thirdValues;
    int m_nEntryNo = -1;
    std::vector<BYTE> m_backRefs;  // packed back-references, 4 bytes each, least significant first
    int m_nBackRefCount = 0;
    DWORD m_dwFlags = 0;
    std::unique_ptr<BYTE[]> m_pMemBlock;

private:
    int SlotOf(EField field) const;
};
