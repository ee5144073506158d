// A record search: field conditions and whether all of them or any one must hold.
#pragma once

#include "platform/base/Object.h"
#include "platform/base/String.h"

#include "fields/FieldCriteria.h"

class CEnt;
class CReg;

class CEntMatchData : public CObject {
public:
    CEntMatchData() = default;
    ~CEntMatchData() override { RemoveAll(); }
    CEntMatchData(const CEntMatchData&) = delete;
    CEntMatchData& operator=(const CEntMatchData&) = delete;

    // Takes ownership of the condition.
    void AddCondition(CFieldMatchData* condition) { m_conditions.Add(condition); }
    int GetConditionCount() const { return static_cast<int>(m_conditions.GetSize()); }
    const CFieldMatchData& GetCondition(int i) const { return *m_conditions.GetAt(i); }
    // Deletes the conditions; the mode stays.
    void RemoveAll() { m_conditions.DeleteAll(); }
    BOOL IsAnyMode() const { return m_nMode != 0; }

    // Clones of the other's conditions and its mode.
    void CopyFrom(const CEntMatchData& other);
    // Exchanges the conditions and the mode with the other, without copying.
    void Swap(CEntMatchData& other) noexcept;
    // Same mode, same number of conditions and pairwise equal conditions.
    BOOL IsEqual(const CEntMatchData& other) const;

    // The text form: the packed list "a", the mode letter, the number of conditions and each
    // condition's typed text.
    CString ToText() const;
    // FALSE for a malformed text; the conditions read up to the fault stay.
    BOOL FromText(const CString& text);

    // Whether the record meets the search. Conditions are tested in order; in any-mode the
    // first that holds decides, in all-mode the first that fails. Without conditions the
    // mode is the answer.
    BOOL Matches(CEnt& ent, void* pContext) const;
    // The same over the values valueOf(field) gives (null: the field has no value) for a record
    // of the register, so that a record need not be unpacked to be tested.
    template <class ValueOf> BOOL MatchesValues(CReg* pReg, ValueOf valueOf, void* pContext) const;
    // Whether the value (null: none) meets the condition, as every search decides it.
    static BOOL Holds(const CFieldVal* value, CReg* pReg, const CFieldMatchData& condition, void* pContext);

    // Word 0xFD12, word version 0, the array of conditions, then the mode as a dword (its low
    // byte). A failed load leaves no conditions.
    void Serialize(CArchive& ar) override;

    CFieldMatchDataArray m_conditions;
    int m_nMode = 0;  // 0: every condition must hold; otherwise one is enough
};

template <class ValueOf> BOOL CEntMatchData::MatchesValues(CReg* pReg, ValueOf valueOf, void* pContext) const
{
    const int count = GetConditionCount();
    if (count == 0)
        return m_nMode != 0;
    const BOOL bAny = m_nMode != 0;
    for (int i = 0; i < count; ++i) {
        const CFieldMatchData& condition = GetCondition(i);
        const BOOL bHolds = Holds(valueOf(condition.GetField()), pReg, condition, pContext);
        if (bAny && bHolds)
            return TRUE;
        if (!bAny && !bHolds)
            return FALSE;
    }
    return bAny ? FALSE : TRUE;
}
