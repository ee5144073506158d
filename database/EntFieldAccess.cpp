// Reading and writing a record's field values by kind, the three views of its values, change
// tracking, presets, stamps and the base answers of a few record-kind operations.
#include "platform/base/Exceptions.h"
#include "platform/base/Time.h"

#include "foundation/NumberText.h"
#include "foundation/Terms.h"

#include "database/Ent.h"
#include "database/EntMatchData.h"
#include "database/RegDoc.h"
#include "database/RegIndexColItem.h"
#include "fields/FieldValHost.h"
#include "registers/FieldTokens.h"
#include "registers/Reg.h"
#include "registers/TextFieldSettings.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <typeinfo>

namespace {
// An int field set to exactly this value is marked null. SetIntOrNull accepts nine digits at most,
// so it clears the field before this number could be stored.
constexpr int INT_NOT_SET = 1000000000;

// Gives the value as a reference of the wanted kind. A class derived from T fails the quick test
// and is accepted by the dynamic_cast; a null pointer fails both and throws like a wrong kind.
template <class T> T& As(CFieldVal* pValue)
{
    // A setter or getter of the wrong kind for a field is a programming error. Values are
    // mostly of the kind's class itself: checked at once, without the cast's search.
    if (pValue != nullptr && &typeid(*pValue) == &typeid(T))
        return *static_cast<T*>(pValue);
    T* p = dynamic_cast<T*>(pValue);
    if (p == nullptr)
        AfxThrowInvalidArgException();
    return *p;
}
// The record's current value of the field when it holds one of exactly the class, else null:
// the usual read, answered without the general lookup.
template <class T> const T* HeldCurrent(const CEnt& ent, EField field)
{
    // Throws for a field the record does not have. A null result therefore means no value yet or a
    // class other than exactly T, and the getters then go on to the general path.
    const CFieldVal* v = ent.PeekFieldVal(field);
    return v != nullptr && &typeid(*v) == &typeid(T) ? static_cast<const T*>(v) : nullptr;
}
}  // namespace

BOOL CEnt::HasField(EField field) const
{
    return SlotOfKnown(field) >= 0;
}

// Looks a value up without creating one for the current view, so callers must expect null. The
// previous and snapshot views fall back to the current value when there is no saved old value or
// no edit snapshot.
CFieldVal* CEnt::PeekFieldVal(EField field, int nMode) const
{
    if (nMode == modeCurrent) {
        // The usual read, with one lookup of the field's slot (as HasField, then the value).
        const int slot = SlotOfKnown(field);
        // A negative slot means the record has no such field. That is an error of the caller,
        // unlike a field that has no value, which gives null.
        if (slot < 0)
            AfxThrowInvalidArgException();
        return HeldAt(slot);
    }
    if (!HasField(field))
        AfxThrowInvalidArgException();
    if (nMode == modePrevious) {
        // Only a field handed out for change while tracking is on has a saved value. For the
        // others the previous value is the current one.
        if (CFieldVal* pSaved = const_cast<CFieldVal*>(GetSavedOldValue(field)))
            return pSaved;
    } else if (nMode == modeEditSnapshot && HasEditSnapshot()) {
        return SnapshotValue(field, m_pConfig->GetFieldPos(field));
    }
    return PeekFieldVal(field);
}

// Finds the value in the edit snapshot, trying the record's own copy first, then the shared image,
// then the packed bytes. Own copies must win because they include values already unpacked or
// created here. The result can be null when the image has no value or when neither source is set.
CFieldVal* CEnt::SnapshotValue(EField field, int slot) const
{
    CFieldVal* pOwn = slot < GetThirdValueCount() ? ThirdValues().GetAt(slot) : nullptr;
    if (pOwn)
        return pOwn;
    if (m_pSnapshotImage)
        return m_pSnapshotImage->PeekFieldVal(field);
    if (!m_pSnapshotPacked)
        return nullptr;
    // Read once from the packed image; a value the bytes cannot give reads as not set.
    CFieldVal* pValue = UnpackField(m_pReg, m_pSnapshotPacked, 0, m_nSnapshotPacked, field);
    if (!pValue)
        pValue = m_pConfig->NewFieldVal(field);
    // Keeping the unpacked value gives it an owner and lets the next call return the same object.
    // The array may still be shorter than the slot, so it is grown to the full field count before
    // SetAt.
    CFieldValArray& own = ThirdValues();
    if (own.GetSize() <= slot)
        own.SetSize(m_pConfig->GetFieldCount());
    own.SetAt(slot, pValue);
    return pValue;
}

// Like PeekFieldVal, but the snapshot view never returns null: a missing value is created and kept
// among the record's own snapshot values.
CFieldVal* CEnt::GetFieldVal(EField field, int nMode)
{
    if (!HasField(field))
        AfxThrowInvalidArgException();
    if (nMode == modePrevious) {
        if (CFieldVal* pSaved = const_cast<CFieldVal*>(GetSavedOldValue(field)))
            return pSaved;
    } else if (nMode == modeEditSnapshot && HasEditSnapshot()) {
        const int slot = m_pConfig->GetFieldPos(field);
        // This may be a value of the shared image itself rather than a copy, so writing through
        // the returned pointer would change the image.
        CFieldVal* pValue = SnapshotValue(field, slot);
        CFieldValArray& own = ThirdValues();
        if (own.GetSize() <= slot)
            own.SetSize(m_pConfig->GetFieldCount());
        if (pValue == nullptr) {
            pValue = m_pConfig->NewFieldVal(field);
            own.SetAt(slot, pValue);
        }
        return pValue;
    }
    return GetFieldVal(field);
}

// Both a missing value and one marked null count as empty. The value is only peeked at, so asking
// about the current view creates nothing.
BOOL CEnt::IsFieldEmpty(EField field, int nMode) const
{
    const CFieldVal* pValue = PeekFieldVal(field, nMode);
    return pValue == nullptr || pValue->IsNull();
}

// The setters below go through here so that the old value is kept. It must be called before the
// value is modified, since the clone is taken at this moment.
CFieldVal* CEnt::GetFieldValForChange(EField field)
{
    if (!HasField(field))
        AfxThrowInvalidArgException();
    CFieldVal* pValue = GetFieldVal(field);
    // Only the first change is saved. If a field goes from 5 to 6 to 7 while tracking, the saved
    // value stays 5 and modePrevious keeps answering 5.
    if (pValue != nullptr && m_bTrackChanges && GetSavedOldValue(field) == nullptr)
        OldValues().Add(pValue->Clone());
    return pValue;
}

namespace {
// Lets null through, and a null class means no check, so callers still have to test the pointer
// they get.
CFieldVal* CheckClass(CFieldVal* pValue, CRuntimeClass* pClass)
{
    if (pValue != nullptr && pClass != nullptr && !pValue->IsKindOf(pClass))
        AfxThrowInvalidArgException();
    return pValue;
}
}  // namespace

CFieldVal* CEnt::GetFieldVal(EField field, CRuntimeClass* pClass, int nMode)
{
    return CheckClass(GetFieldVal(field, nMode), pClass);
}

CFieldVal* CEnt::PeekFieldVal(EField field, CRuntimeClass* pClass, int nMode) const
{
    return CheckClass(PeekFieldVal(field, nMode), pClass);
}

CFieldVal* CEnt::GetFieldValForChange(EField field, CRuntimeClass* pClass)
{
    return CheckClass(GetFieldValForChange(field), pClass);
}

// ---- Stored values --------------------------------------------------------------------------

BOOL CEnt::GetBOOLFieldVal(EField field, int nMode)
{
    // The quick read covers the current view when the value is exactly of this class. Other views,
    // missing values and derived classes take the general lookup, which throws for a wrong kind.
    // The getters below follow the same pattern.
    if (nMode == modeCurrent)
        if (const auto* v = HeldCurrent<CBOOLFieldVal>(*this, field))
            return v->m_bValue;
    return As<CBOOLFieldVal>(GetFieldVal(field, nMode)).m_bValue;
}

int CEnt::GetIntFieldVal(EField field, int nMode)
{
    if (nMode == modeCurrent)
        if (const auto* v = HeldCurrent<CIntFieldVal>(*this, field))
            return v->m_nValue;
    return As<CIntFieldVal>(GetFieldVal(field, nMode)).m_nValue;
}

void CEnt::GetCurrencyFieldVal(EField field, DWORD& dwAmount, DWORD& dwPresent, int nMode)
{
    if (nMode == modeCurrent)
        if (const auto* v = HeldCurrent<CCurrencyFieldVal>(*this, field)) {
            dwAmount = v->m_dwAmount;
            dwPresent = v->m_dwPresent;
            return;
        }
    // The outputs are assigned only after As has accepted the value, so a throw leaves the
    // caller's variables as they were.
    const auto& v = As<CCurrencyFieldVal>(GetFieldVal(field, nMode));
    dwAmount = v.m_dwAmount;
    dwPresent = v.m_dwPresent;
}

void CEnt::GetDateFieldVal(EField field, int& nYear, int& nMonth, int& nDay, int nMode)
{
    if (nMode == modeCurrent)
        if (const auto* v = HeldCurrent<CDateFieldVal>(*this, field)) {
            nYear = v->m_nYear;
            nMonth = v->m_nMonth;
            nDay = v->m_nDay;
            return;
        }
    const auto& v = As<CDateFieldVal>(GetFieldVal(field, nMode));
    nYear = v.m_nYear;
    nMonth = v.m_nMonth;
    nDay = v.m_nDay;
}

int CEnt::GetTimeOfDayFieldVal(EField field, int nMode)
{
    if (nMode == modeCurrent)
        if (const auto* v = HeldCurrent<CTimeOfDayFieldVal>(*this, field))
            return v->m_nMinutes;
    return As<CTimeOfDayFieldVal>(GetFieldVal(field, nMode)).m_nMinutes;
}

int CEnt::GetRefFieldVal(EField field, int nMode)
{
    if (nMode == modeCurrent)
        if (const auto* v = HeldCurrent<CRefFieldVal>(*this, field))
            return v->m_nEntryNo;
    return As<CRefFieldVal>(GetFieldVal(field, nMode)).m_nEntryNo;
}

CString CEnt::GetTextFieldVal(EField field, int nMode)
{
    return As<CTextFieldVal>(GetFieldVal(field, nMode)).m_strText;
}

// ---- The kinds' setters ---------------------------------------------------------------------

void CEnt::SetBOOLFieldVal(EField field, BOOL bValue)
{
    // GetFieldValForChange runs first and saves the old value, and only then is the new one
    // written. As throws when the field is of another kind, before anything is assigned.
    auto& v = As<CBOOLFieldVal>(GetFieldValForChange(field));
    v.m_bValue = bValue ? TRUE : FALSE;
    v.m_bNull = 0;
}

void CEnt::SetIntFieldVal(EField field, int nValue)
{
    auto& v = As<CIntFieldVal>(GetFieldValForChange(field));
    v.m_nValue = nValue;
    // The null mark follows from the number in both directions, so storing a real number after
    // INT_NOT_SET makes the field non-null again.
    v.m_bNull = nValue == INT_NOT_SET ? 1 : 0;
}

void CEnt::SetCurrencyFieldVal(EField field, DWORD dwAmount, DWORD dwPresent)
{
    auto& v = As<CCurrencyFieldVal>(GetFieldValForChange(field));
    v.m_dwAmount = dwAmount;
    v.m_dwPresent = dwPresent;
    // dwPresent decides whether there is an amount at all. An amount of 0 with a nonzero dwPresent
    // is a real value, not an empty field.
    v.m_bNull = dwPresent == 0 ? 1 : 0;
}

void CEnt::SetDateFieldVal(EField field, int nYear, int nMonth, int nDay)
{
    auto& v = As<CDateFieldVal>(GetFieldValForChange(field));
    v.m_nYear = nYear;
    v.m_nMonth = nMonth;
    v.m_nDay = nDay;
    // Year 0 alone marks the date as null; month and day are stored without a check.
    v.m_bNull = nYear == 0 ? 1 : 0;
}

void CEnt::SetTimeOfDayFieldVal(EField field, int nMinutes)
{
    auto& v = As<CTimeOfDayFieldVal>(GetFieldValForChange(field));
    v.m_nMinutes = nMinutes;
    // Valid minutes run from 0 to 1439, which is 23 * 60 + 59. A value outside is still stored,
    // but the field counts as null.
    v.m_bNull = (nMinutes < 0 || nMinutes > 1439) ? 1 : 0;
}

void CEnt::SetRefFieldVal(EField field, int nEntry)
{
    auto& v = As<CRefFieldVal>(GetFieldValForChange(field));
    v.m_nEntryNo = nEntry;
    v.m_bNull = 0;
}

void CEnt::SetTextFieldVal(EField field, const CString& text)
{
    auto& v = As<CTextFieldVal>(GetFieldValForChange(field));
    v.m_strText = text;
    // An empty text set here is a value and not null. SetTextOrNullStr is the setter that turns
    // empty text into a cleared field.
    v.m_bNull = 0;
}

void CEnt::SetTextFieldValStr(EField field, LPCTSTR pszText)
{
    SetTextFieldVal(field, CString(pszText ? pszText : ""));
}

// Marks the value null and returns it, or returns null when the field never had one.
CFieldVal* CEnt::ClearFieldVal(EField field)
{
    CFieldVal* pValue = PeekFieldVal(field, modeCurrent);
    // An already empty field is left before GetFieldValForChange, so clearing it neither creates a
    // value nor records a change.
    if (pValue == nullptr || pValue->IsNull())
        return pValue;
    pValue = GetFieldValForChange(field);
    pValue->SetNull();
    return pValue;
}

// ---- Getters with defaults, setters with "not set" arguments ----------------------------------

BOOL CEnt::GetBOOLOrDefault(EField field, BOOL bDefault, int nMode)
{
    // The emptiness test uses the same view as the read, so the default replaces a value that is
    // missing or null in that view. A wrong kind still throws when the field is not empty.
    return IsFieldEmpty(field, nMode) ? bDefault : GetBOOLFieldVal(field, nMode);
}

int CEnt::GetIntOrDefault(EField field, int nDefault, int nMode)
{
    return IsFieldEmpty(field, nMode) ? nDefault : GetIntFieldVal(field, nMode);
}

void CEnt::GetCurrencyOrDefault(EField field, DWORD& dwAmount, DWORD& dwPresent, DWORD dwDefaultAmount,
                                DWORD dwDefaultPresent, int nMode)
{
    if (IsFieldEmpty(field, nMode)) {
        dwAmount = dwDefaultAmount;
        dwPresent = dwDefaultPresent;
        return;
    }
    GetCurrencyFieldVal(field, dwAmount, dwPresent, nMode);
}

void CEnt::GetDateOrDefault(EField field, int& nYear, int& nMonth, int& nDay, int nDefaultYear, int nDefaultMonth,
                            int nDefaultDay, int nMode)
{
    if (IsFieldEmpty(field, nMode)) {
        nYear = nDefaultYear;
        nMonth = nDefaultMonth;
        nDay = nDefaultDay;
        return;
    }
    GetDateFieldVal(field, nYear, nMonth, nDay, nMode);
}

int CEnt::GetTimeOfDayOrDefault(EField field, int nDefault, int nMode)
{
    return IsFieldEmpty(field, nMode) ? nDefault : GetTimeOfDayFieldVal(field, nMode);
}

int CEnt::GetRefOrDefault(EField field, int nDefault, int nMode)
{
    return IsFieldEmpty(field, nMode) ? nDefault : GetRefFieldVal(field, nMode);
}

CString CEnt::GetTextOrDefault(EField field, LPCTSTR pszDefault, int nMode)
{
    if (IsFieldEmpty(field, nMode))
        return CString(pszDefault ? pszDefault : "");
    return GetTextFieldVal(field, nMode);
}

// The caller chooses which number stands for "not set". With nNullValue 2, passing 2 clears the
// field, 0 stores FALSE and other numbers store TRUE.
void CEnt::SetBOOLOrNull(EField field, int nValue, int nNullValue)
{
    if (nValue == nNullValue)
        ClearFieldVal(field);
    else
        SetBOOLFieldVal(field, nValue);
}

void CEnt::SetIntOrNull(EField field, int nValue)
{
    // Numbers of more than nine digits clear the field: 999999999 is stored, 1000000000 is not.
    if (nValue < -999999999 || nValue > 999999999)
        ClearFieldVal(field);
    else
        SetIntFieldVal(field, nValue);
}

void CEnt::SetCurrencyOrNull(EField field, DWORD dwAmount, DWORD dwPresent)
{
    if (dwPresent == 0)
        ClearFieldVal(field);
    else
        SetCurrencyFieldVal(field, dwAmount, dwPresent);
}

void CEnt::SetDateOrNull(EField field, int nYear, int nMonth, int nDay)
{
    if (nYear == 0)
        ClearFieldVal(field);
    else
        SetDateFieldVal(field, nYear, nMonth, nDay);
}

void CEnt::SetTimeOfDayOrNull(EField field, int nMinutes)
{
    if (nMinutes < 0 || nMinutes > 1439)
        ClearFieldVal(field);
    else
        SetTimeOfDayFieldVal(field, nMinutes);
}

void CEnt::SetTextOrNullStr(EField field, LPCTSTR pszText)
{
    if (pszText == nullptr || *pszText == 0)
        ClearFieldVal(field);
    else
        SetTextFieldVal(field, CString(pszText));
}

void CEnt::SetTextExpanded(EField field, LPCTSTR pszText)
{
    SetTextFieldVal(field, ExpandTerms(pszText ? pszText : ""));
}

// ---- Whole-record operations ----------------------------------------------------------------

BOOL CEnt::AddNewRecordKind(DWORD)
{
    return FALSE;
}

// Copies the presets into the record through the ordinary setters, so with tracking on they count
// as changes. Null entries, null values and fields this record lacks are skipped.
void CEnt::InitNewRecord(const CFieldValArray* pPresets, DWORD)
{
    if (pPresets == nullptr)
        return;
    for (INT_PTR i = 0; i < pPresets->GetSize(); ++i) {
        const CFieldVal* p = pPresets->GetAt(i);
        if (p == nullptr || p->IsNull())
            continue;
        const EField field = p->GetField();
        if (!HasField(field))
            continue;
        // The first class that fits decides which setter runs. Should one of these classes derive
        // from another, the derived one has to be tested before its base.
        if (const auto* t = dynamic_cast<const CTextFieldVal*>(p))
            SetTextFieldVal(field, t->m_strText);
        else if (const auto* b = dynamic_cast<const CBOOLFieldVal*>(p))
            SetBOOLFieldVal(field, b->m_bValue);
        else if (const auto* d = dynamic_cast<const CDateFieldVal*>(p))
            SetDateFieldVal(field, d->m_nYear, d->m_nMonth, d->m_nDay);
        else if (const auto* tm = dynamic_cast<const CTimeOfDayFieldVal*>(p))
            SetTimeOfDayFieldVal(field, tm->m_nMinutes);
        else if (const auto* c = dynamic_cast<const CCurrencyFieldVal*>(p))
            SetCurrencyFieldVal(field, c->m_dwAmount, c->m_dwPresent);
        else if (const auto* r = dynamic_cast<const CRefFieldVal*>(p))
            SetRefFieldVal(field, r->m_nEntryNo);
        else if (const auto* n = dynamic_cast<const CIntFieldVal*>(p))
            SetIntFieldVal(field, n->m_nValue);
    }
}

// Unlike ClearFieldVal, this asks for every configured field for change, so with tracking on an
// old value is saved even for fields that were already null.
void CEnt::ClearAllFields()
{
    if (m_pConfig == nullptr)
        return;
    for (INT_PTR i = 0; i < m_pConfig->m_fields.GetSize(); ++i) {
        if (CFieldVal* p = GetFieldValForChange(m_pConfig->m_fields[i]))
            p->SetNull();
    }
}

// Drops the saved old values, so from here on modePrevious answers with the current values. Does
// nothing when tracking is off.
void CEnt::EndChangeTracking()
{
    if (!m_bTrackChanges)
        return;
    m_bTrackChanges = FALSE;
    if (m_pEdit)
        m_pEdit->oldValues.DeleteAll();
    DropEmptyEditValues();
}

// Makes a snapshot the record owns: the current values are cloned, and any shared image or packed
// bytes are forgotten first.
void CEnt::TakeEditSnapshot()
{
    m_pSnapshotImage = nullptr;
    m_pSnapshotPacked = nullptr;
    m_nSnapshotPacked = 0;
    CFieldValArray& own = ThirdValues();
    own.CloneFrom(m_values);
    // Pads the array so that each field's slot exists, with null for fields that had no value.
    if (m_pConfig != nullptr && own.GetSize() < m_pConfig->GetFieldCount())
        own.SetSize(m_pConfig->GetFieldCount());
}

// Only the record's own snapshot values are deleted. The shared image and the packed bytes are
// merely let go, since they belong to someone else.
void CEnt::FreeEditSnapshot()
{
    m_pSnapshotImage = nullptr;
    m_pSnapshotPacked = nullptr;
    m_nSnapshotPacked = 0;
    if (m_pEdit)
        m_pEdit->thirdValues.DeleteAll();
    DropEmptyEditValues();
}

// Uses another record as the snapshot without copying it. Own values are freed first because
// SnapshotValue prefers them and old ones would hide the image's. The image must outlive its use
// here, until OwnEditSnapshot or FreeEditSnapshot.
void CEnt::ShareEditSnapshot(const CEnt& image)
{
    FreeEditSnapshot();
    m_pSnapshotImage = &image;
}

void CEnt::ShareEditSnapshot(const BYTE* pPacked, int nLength)
{
    // Values read from an image shared before (or made for fields it had none of) are the same
    // values the bytes hold: they stay.
    m_pSnapshotImage = nullptr;
    // Only the pointer is kept, so the bytes must stay valid and unchanged until the snapshot is
    // owned, freed or replaced.
    m_pSnapshotPacked = pPacked;
    m_nSnapshotPacked = nLength;
}

// Turns a shared snapshot into an owned one, to be called while the image or the bytes still
// exist. At most one of the two is set, as each way of sharing clears the other.
void CEnt::OwnEditSnapshot()
{
    // Calling SnapshotValue for each field is enough to unpack it, because it stores what it
    // reads. Fields unpacked earlier are simply found again.
    if (m_pSnapshotPacked != nullptr) {
        if (m_pConfig != nullptr)
            for (INT_PTR i = 0; i < m_pConfig->m_fields.GetSize(); ++i) {
                const EField field = m_pConfig->m_fields[i];
                const int slot = m_pConfig->GetFieldPos(field);
                if (slot >= 0)
                    SnapshotValue(field, slot);
            }
        m_pSnapshotPacked = nullptr;
        m_nSnapshotPacked = 0;
        return;
    }
    if (m_pSnapshotImage == nullptr)
        return;
    const CEnt& image = *m_pSnapshotImage;
    // Values made here for fields the image had none of stay.
    CFieldValArray& own = ThirdValues();
    // Taking the larger size keeps own values that lie beyond the end of the image's array.
    const INT_PTR count = std::max(image.m_values.GetSize(), own.GetSize());
    own.SetSize(count);
    // Values are matched by slot index, not by field, so both records must use the same slot
    // layout. A slot that already has an own value is not overwritten.
    for (INT_PTR i = 0; i < image.m_values.GetSize(); ++i)
        if (own.GetAt(i) == nullptr && image.m_values.GetAt(i) != nullptr)
            own.SetAt(i, image.m_values.GetAt(i)->Clone());
    if (m_pConfig != nullptr && own.GetSize() < m_pConfig->GetFieldCount())
        own.SetSize(m_pConfig->GetFieldCount());
    m_pSnapshotImage = nullptr;
}

namespace {
// The local time now, converted once for a stamp's date and time of day (an import stamps every
// record it adds); all parts 0 when it cannot be converted, as CTime's own parts give then.
struct tm LocalTimeNow()
{
    struct tm now {};
    if (!CTime::GetCurrentTime().GetLocalTm(&now))
        return {};
    // The C library counts years from 1900 and months from 0, while the date fields take the
    // calendar numbers: 124 and 0 become 2024 and 1.
    now.tm_year += 1900;
    now.tm_mon += 1;
    return now;
}
}  // namespace

// Returns 1 when the date was stamped, 0 when the record has no such field. The time of day is
// optional and is skipped if its field is missing.
int CEnt::SetCreatedStamp()
{
    if (!HasField(g_date_created))
        return 0;
    // The clock is read once, so date and time belong to the same moment even around midnight. If
    // the conversion failed, year 0 leaves the date null.
    const struct tm now = LocalTimeNow();
    SetDateFieldVal(g_date_created, now.tm_year, now.tm_mon, now.tm_mday);
    if (HasField(g_tod_created))
        SetTimeOfDayFieldVal(g_tod_created, now.tm_hour * 60 + now.tm_min);
    return 1;
}

// Needs the created date field as well as the updated one: a record without either gets no stamp
// and returns 0.
int CEnt::SetUpdatedStamp()
{
    if (!HasField(g_date_created) || !HasField(g_date_updated))
        return 0;
    const struct tm now = LocalTimeNow();
    SetDateFieldVal(g_date_updated, now.tm_year, now.tm_mon, now.tm_mday);
    // The time is stored as minutes since midnight, so 14:35 becomes 14 * 60 + 35 = 875.
    if (HasField(g_tod_updated))
        SetTimeOfDayFieldVal(g_tod_updated, now.tm_hour * 60 + now.tm_min);
    return 1;
}

namespace {
// The one resolver shared by all records. As a local static it is built on first use, so it can be
// set even while other statics are still being initialised.
CEnt::AttributeResolver& AttributeResolverSlot()
{
    static CEnt::AttributeResolver resolver;
    return resolver;
}
}  // namespace

// Answers a named attribute as text, ignoring case in the name. The built-in names are tried
// first, then the installed resolver; a name nobody answers comes back with "!" in front.
CString CEnt::GetAttribute(LPCTSTR pszName, const CStringArray& params)
{
    if (pszName == nullptr || *pszName == 0)
        return CString();
    const CString name(pszName);
    if (name.CompareNoCase("UserAttributes") == 0) {
        // The labels of the user flags that are set and true, as a list of what the record is.
        CString out;
        for (int id = 383; id <= 387; ++id) {
            const EField field = static_cast<EField>(id);
            if (!HasField(field) || IsFieldEmpty(field, modeCurrent) || !GetBOOLFieldVal(field))
                continue;
            CString label = m_pReg ? m_pReg->GetFieldLongLabel(field) : CString();
            // A label phrased as a question loses its mark, so "Active?" is listed as "Active".
            if (!label.IsEmpty() && label[label.GetLength() - 1] == '?')
                label = label.Left(label.GetLength() - 1);
            if (!out.IsEmpty())
                out += ", ";
            out += label;
        }
        return out;
    }
    if (name.CompareNoCase("Tags") == 0) {
        if (m_pReg == nullptr || m_pReg->GetDoc() == nullptr || !m_pReg->GetDoc()->GetAllowTagDisplayInForms())
            return CString();
        int style = 5;
        // A missing, unreadable or out-of-range style falls back to 5. The reset is needed because
        // the parameter may already have been read into the variable, and style indexes the
        // separators below.
        if (params.GetSize() < 1 || !StrToInt(params[0], style) || style < 0 || style > 5)
            style = 5;
        // Only tags that are set on this entry and also allowed by the register's pattern mask are
        // shown.
        const DWORD tags = m_pReg->GetEntTagBits(m_nEntryNo) & m_pReg->m_tagPattern.m_dwMask;
        CStringArray items;
        for (int i = 0; i < REG_TAG_COUNT; ++i) {
            const CRegTagDef& def = m_pReg->m_tagDefs[i];
            if ((def.m_dwMask & tags) == 0)
                continue;
            char colour[16];
            std::snprintf(colour, sizeof colour, "#%02x%02x%02x", GetRValue(def.m_colour), GetGValue(def.m_colour),
                          GetBValue(def.m_colour));
            CString symbol;
            symbol.Format("%s %d", colour, int(def.m_shape));
            // Style 0 lists symbols only, 1 and 2 put a symbol before each label, 3 to 5 give
            // plain labels.
            if (style == 0)
                items.Add(symbol);
            else if (style <= 2)
                items.Add("{y" + symbol + "} " + EscapeMarkupValue(def.m_strLabel));
            else
                items.Add(def.m_strLabel);
        }
        if (items.GetSize() == 0)
            return CString();
        // Indexed by style, so it needs one entry for each style from 0 to 5. Labels A and B in
        // style 3 give "A, B".
        static const char* const separators[] = {",", " ", "\n", ", ", "\n", ","};
        CString out;
        for (INT_PTR i = 0; i < items.GetSize(); ++i) {
            if (i > 0)
                out += separators[style];
            out += items[i];
        }
        // In style 0 the symbols share a single markup group, so the braces go around the joined
        // list and not around each item.
        return style == 0 ? "{y" + out + "}" : out;
    }
    if (name.CompareNoCase("TagValue") == 0 && params.GetSize() > 0 && m_pReg != nullptr) {
        for (int i = 0; i < REG_TAG_COUNT; ++i) {
            const CRegTagDef& def = m_pReg->m_tagDefs[i];
            // The label must match exactly, including case. If no tag has it, the request goes on
            // to the resolver.
            if (def.m_strLabel == params[0])
                return GetFlagText((m_pReg->GetEntTagBits(m_nEntryNo) & def.m_dwMask) != 0);
        }
    }
    if (AttributeResolver& resolver = AttributeResolverSlot()) {
        CString out;
        if (resolver(*this, name, params, out))
            return out;
    }
    return CString("!") + pszName;
}

// Returns the resolver that was installed before, so that a caller can put it back later.
CEnt::AttributeResolver CEnt::SetAttributeResolver(AttributeResolver resolver)
{
    AttributeResolver previous = std::move(AttributeResolverSlot());
    AttributeResolverSlot() = std::move(resolver);
    return previous;
}

CString CEnt::GetLinkCountText(EField countField) const
{
    CRefArray refs;
    if (m_pReg != nullptr)
        m_pReg->BackRefPartsOf(countField, refs);
    return FormatCountText(FCT_GROUPED | FCT_BLANKZERO, CountBackRefsOfKinds(refs));
}

// Base answer for records without related subsets: the outputs are reset so that the caller does
// not go on with old ones.
BOOL CEnt::GetRelatedSubset(int, CEntMatchData&, CRegIndex*& pIndex, CString* pTitle)
{
    pIndex = nullptr;
    if (pTitle != nullptr)
        pTitle->Empty();
    return FALSE;
}

CRegIndexColItemArray& CEnt::GetSubsetColumns(CRegIndexColItemArray& columns, int) const
{
    columns.RemoveAll();
    return columns;
}

// Fills empty text fields from the register's settings and tells whether any was filled. Fields
// that already have a value are kept, so a second call does not replace them.
BOOL CEnt::SetDefaultValues(int nMode)
{
    if (m_pReg == nullptr || m_pConfig == nullptr)
        return FALSE;
    CFieldArray fields;
    GetAutoValueFields(nMode, m_pConfig->m_textFields, m_pReg->m_textFieldSettings, m_pReg->m_settings, fields);
    BOOL bAny = FALSE;
    for (INT_PTR i = 0; i < fields.GetSize(); ++i) {
        const EField field = fields[i];
        if (!HasField(field) || !IsFieldEmpty(field, modeCurrent))
            continue;
        const CTextFieldSettings& settings = m_pReg->m_textFieldSettings.Get(m_pReg->m_settings, field);
        CString text = settings.m_strValue;
        // With no text configured, a field that uses a sequence gets the number alone, as if the
        // text were "*". Without a sequence there is nothing to fill in.
        if (text.IsEmpty()) {
            if (!settings.m_bUseSeq)
                continue;
            text = "*";
        }
        const int star = text.Find('*');
        // The number is requested only when there is a place for it: a text without a star is
        // stored as it is, and a star without a sequence stays an ordinary character.
        if (settings.m_bUseSeq && star >= 0) {
            // A padding from the settings is kept within what a number can sensibly show.
            const int width =
                settings.m_nSeqPadding < 0 ? 0 : (settings.m_nSeqPadding > 15 ? 15 : settings.m_nSeqPadding);
            CString number;
            // The width sets the leading zeros: "INV-*" with padding 4 and number 27 gives
            // "INV-0027". Only the first star is replaced, and a longer number is not cut.
            number.Format("%0*d", width, m_pReg->NextSeqNo(field, this));
            text = text.Left(star) + number + text.Mid(star + 1);
        }
        if (!text.IsEmpty()) {
            SetTextFieldVal(field, text);
            bAny = TRUE;
        }
    }
    return bAny;
}

void CEnt::GetPresetFields(DWORD, CFieldArray& fields) const
{
    fields.RemoveAll();
    if (m_pConfig != nullptr)
        m_pConfig->GetFieldsWithDefaults(fields);
}

void CEnt::GetPairedFlagTexts(EField first, EField second, CStringArray& texts) const
{
    texts.RemoveAll();
    const CFlagFieldTexts& a = GetFieldValHost(m_pReg).GetFlagFieldTexts(first);
    const CFlagFieldTexts& b = GetFieldValHost(m_pReg).GetFlagFieldTexts(second);
    // i / 2 selects the first flag's text and i % 2 the second's, giving the pairs 0 0, 0 1, 1 0
    // and 1 1. "Not known" follows as the fifth text, so callers can rely on these positions.
    for (int i = 0; i < 4; ++i)
        texts.Add(a.m_texts[i / 2] + ", " + b.m_texts[i % 2]);
    texts.Add(CString("Not known"));
}

CString CEnt::GetOPSXFieldType(EField field, CString& extra)
{
    CFieldVal* p = GetFieldVal(field, modeCurrent);
    return p ? p->GetExchangeTypeName(extra) : CString();
}

CString CEnt::GetOPSXFieldValue(EField field, CString& extra)
{
    CFieldVal* p = GetFieldVal(field, modeCurrent);
    return p ? p->GetExchangeValue(this, extra) : CString();
}

BOOL CEnt::ApplyDefaultFieldValues()
{
    return m_pConfig != nullptr && m_pConfig->ApplyDefaultTexts(*this);
}

// Passing the same link field twice is harmless, as the test is an "or" and each slot is added
// once at most.
int CEnt::GetLinkedEntsOfReg(int nLinkField, CDWordArray& entries) const
{
    return GetLinkedEntsOfReg(nLinkField, nLinkField, entries);
}

// Collects the entries whose back reference uses either link field and returns how many were
// added. An entry linked through several slots appears once per slot.
int CEnt::GetLinkedEntsOfReg(int nLinkField1, int nLinkField2, CDWordArray& entries) const
{
    entries.RemoveAll();
    int added = 0;
    for (int slot = 0; slot < GetBackRefSlots(); ++slot) {
        const DWORD packed = GetBackRef(slot);
        // A packed value of 0 marks an unused slot; later slots can still be in use, so the loop
        // goes on.
        if (packed == 0)
            continue;
        int entry = 0, regNo = 0, link = 0;
        UnpackLinkRef(packed, entry, regNo, link);
        if (link == nLinkField1 || link == nLinkField2) {
            entries.Add(DWORD(entry));
            ++added;
        }
    }
    return added;
}

// Fills five parallel arrays in which one index describes one choice. New choices should go
// through add, which keeps the arrays the same length.
int CEnt::GetFieldChoices(CDWordArray& codes, CFieldArray& fields, CDWordArray& subFields, CDWordArray& flags1,
                          CDWordArray& flags2, BOOL bWithUserFields)
{
    codes.RemoveAll();
    fields.RemoveAll();
    subFields.RemoveAll();
    flags1.RemoveAll();
    flags2.RemoveAll();
    auto add = [&](int code, int field) {
        codes.Add(DWORD(code));
        fields.Add(static_cast<EField>(field));
        subFields.Add(0);
        flags1.Add(FALSE);
        flags2.Add(FALSE);
    };
    // Each run of five pairs consecutive codes with consecutive fields, so code 23 stands for
    // field 385. The three choices after this block are offered in either case.
    if (bWithUserFields) {
        add(1, 2);
        add(2, 3);
        add(3, 4);
        add(4, 376);
        add(5, 377);
        for (int i = 0; i < 5; ++i)
            add(11 + i, 378 + i);
        for (int i = 0; i < 5; ++i)
            add(21 + i, 383 + i);
        for (int i = 0; i < 5; ++i)
            add(31 + i, 388 + i);
        for (int i = 0; i < 5; ++i)
            add(41 + i, 393 + i);
    }
    add(101, 440);
    add(102, 436);
    add(104, 438);
    return 0;
}

void CEnt::GetOlderLayoutFields(EPackedValueKind, BYTE, CFieldArray& fields) const
{
    fields.RemoveAll();
}
