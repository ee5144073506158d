/*
 * Supplies the shared behaviour of sort orders, match conditions and replace settings for fields,
 * their stored forms, and the narrowing of an index to the entries a condition can match. In an
 * archive or a string an object follows its class number, from which reading creates the right
 * kind before that object loads its own part. Bad archive input throws, while bad string input
 * gives FALSE or a null pointer. For narrowing, a condition gives bounds through GetRange and
 * NarrowIndexRangeBy finds their places by binary search, which relies on the index being sorted
 * by the order used for the search.
 */
#include "fields/FieldCriteria.h"

#include "platform/base/Archive.h"

#include "resources/storage/ids/FieldLoadErrors.h"

#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"
#include "foundation/PromptException.h"

#include "fields/FieldReplaceSettings.h"
#include "fields/FieldVal.h"
#include "fields/FieldWindowServices.h"
#include "fields/IndexRangeSearch.h"

#include <memory>
#include <typeinfo>
#include <utility>

IMPLEMENT_DYNAMIC(CFieldCompareData, CObject)
IMPLEMENT_DYNAMIC(CFieldMatchData, CObject)
IMPLEMENT_DYNAMIC(CFieldReplaceData, CObject)

BOOL TestComparison(int nOperator, int nCompare)
{
    switch (nOperator) {
    case fcmp_equal:
        return nCompare == 0;
    case fcmp_notequal:
        return nCompare != 0;
    case fcmp_less:
        return nCompare < 0;
    case fcmp_notgreater:
        return nCompare <= 0;
    case fcmp_greater:
        return nCompare > 0;
    case fcmp_notless:
        return nCompare >= 0;
    // An unknown operator matches nothing.
    default:
        return FALSE;
    }
}

// Turns a value into an "equal to" condition. For a null value only nCondition changes and
// nOperator keeps what it held, so callers should look at the result or the condition before using
// the operator.
BOOL SetEqualToValue(const CFieldVal& value, int& nCondition, int& nOperator)
{
    if (value.IsNull()) {
        nCondition = fcond_notset;
        return FALSE;
    }
    nCondition = fcond_specific;
    nOperator = fcmp_equal;
    return TRUE;
}

// A specific condition counts here as soon as its operator is something other than equality; a
// condition of "not set" gives FALSE.
BOOL IsAnyValueWithOperator(int nCondition, int nOperator)
{
    if (nCondition == fcond_specific)
        return nOperator != fcmp_equal;
    return nCondition == fcond_any;
}

// "Not equal to" is left out because its matches lie on both sides of the operand, which one low
// and one high bound cannot describe.
BOOL HasOperatorRange(int nCondition, int nOperator)
{
    return nCondition == fcond_specific && nOperator >= fcmp_equal && nOperator <= fcmp_notless &&
           nOperator != fcmp_notequal;
}

// Takes ownership of both bounds and hands back those the operator needs; the other is deleted and
// returned as null, meaning open on that side. With operand 20, "less" keeps only the high bound
// and "equal to" keeps both. The narrowing search includes entries equal to a bound, so for "less"
// the 20s are still in the range and the condition itself must be tested on each entry.
void GiveOperatorBounds(int nOperator, CFieldVal* pLowBound, CFieldVal* pHighBound, CFieldVal*& pLow, CFieldVal*& pHigh)
{
    std::unique_ptr<CFieldVal> low(pLowBound), high(pHighBound);
    if (nOperator == fcmp_less || nOperator == fcmp_notgreater)
        low.reset();
    if (nOperator == fcmp_greater || nOperator == fcmp_notless)
        high.reset();
    pLow = low.release();
    pHigh = high.release();
}

namespace {
BYTE ReadByteFrom(CArchive& ar)
{
    BYTE b = 0;
    ar >> b;
    return b;
}

WORD ReadWordFrom(CArchive& ar)
{
    WORD w = 0;
    ar >> w;
    return w;
}
}  // namespace

// ---- CFieldCompareData ----------------------------------------------------------------------

BOOL CFieldCompareData::IsEqual(const CCloneableObject& other) const
{
    const auto* pOther = dynamic_cast<const CFieldCompareData*>(&other);
    // The exact class must agree, so that a derived kind never equals another kind with the same
    // field and direction. Directions are compared as true or false because m_bAscending may hold
    // any nonzero byte after loading.
    return pOther != nullptr && typeid(*pOther) == typeid(*this) && pOther->m_field == m_field &&
           (pOther->m_bAscending != 0) == (m_bAscending != 0);
}

// Compares the direction alone. NarrowIndexRangeBy has the field checked beforehand by
// CanNarrowIndex.
BOOL CFieldCompareData::HasSameOrder(const CFieldCompareData& other) const
{
    return (other.m_bAscending != 0) == (m_bAscending != 0);
}

CString CFieldCompareData::Describe(void*) const
{
    return CString(m_bAscending ? "ascending" : "descending");
}

BOOL CFieldCompareData::Edit(CReg* pReg, CWnd* pParent)
{
    // Without window services nothing can be edited and the result is FALSE, the same as when the
    // editing call itself returns FALSE.
    CFieldWindowServices* pServices = GetFieldWindowServices();
    return pServices && pServices->EditCompareData(*this, pReg, pParent);
}

// The default for kinds without sort keys: no cache is made, filling does nothing and all
// positions compare equal. A kind that makes a cache has to override the filling, comparing and
// freeing along with it, as CDateFieldCompareData does.
void CFieldCompareData::AllocSortKeys(void*& pCache, int, void*) const
{
    pCache = nullptr;
}

void CFieldCompareData::FillSortKey(void*, int, const CFieldVal&, void*) const {}

void CFieldCompareData::PrepareSortKeys(void*, int, void*) const {}

int CFieldCompareData::CompareSortKeys(void*, int, int, void*) const
{
    return 0;
}

void CFieldCompareData::FreeSortKeys(void*& pCache) const
{
    pCache = nullptr;
}

void CFieldCompareData::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << BYTE(0x83) << BYTE(0) << WORD(m_field) << BYTE(m_bAscending ? 1 : 0);
        return;
    }
    // Defaults go in first, and the fields read below are held in locals until the last read has
    // succeeded, so a failed load cannot leave a new field with an old direction.
    m_field = FIELD_NONE;
    m_bAscending = TRUE;
    try {
        if (ReadByteFrom(ar) != 0x83)
            ThrowPromptException(IDS_LOADERR_FIELD_COMPARE_EXPECTED, 1);
        if (ReadByteFrom(ar) > 0)
            ThrowPromptException(IDS_LOADERR_FIELD_COMPARE_FORMAT, 2);
        const WORD field = ReadWordFrom(ar);
        const BYTE ascending = ReadByteFrom(ar);
        m_field = static_cast<EField>(field);
        m_bAscending = ascending;
    } catch (...) {
        m_field = FIELD_NONE;
        m_bAscending = TRUE;
        throw;
    }
}

// ---- CFieldMatchData ------------------------------------------------------------------------

CString CFieldMatchData::GetBaseDescription() const
{
    if (m_nCondition == fcond_notset)
        return CString("not set");
    if (m_nCondition == fcond_any)
        return CString("matches any value");
    return CString();
}

BOOL CFieldMatchData::IsEqual(const CCloneableObject& other) const
{
    const auto* pOther = dynamic_cast<const CFieldMatchData*>(&other);
    return pOther != nullptr && typeid(*pOther) == typeid(*this) && pOther->m_field == m_field &&
           pOther->m_nCondition == m_nCondition;
}

// Only the kind of condition is taken from the value; a class with an operand has to store that
// itself.
void CFieldMatchData::SetFromValue(const CFieldVal& value)
{
    m_nCondition = value.IsNull() ? fcond_notset : fcond_specific;
}

// Only a specific condition on the index's own field can narrow it. "Any value" and "not set" are
// turned away here, before a range is asked for.
BOOL CFieldMatchData::CanNarrowIndex(const CFieldCompareData& order) const
{
    return order.m_field == m_field && m_nCondition == fcond_specific;
}

// The default has no range, which makes NarrowIndexRangeBy give up and leave its caller's
// positions as they were. An override returning TRUE passes ownership of the order and the bounds
// to the caller.
BOOL CFieldMatchData::GetRange(CFieldCompareData*& pOrder, CFieldVal*& pLow, CFieldVal*& pHigh) const
{
    pOrder = nullptr;
    pLow = nullptr;
    pHigh = nullptr;
    return FALSE;
}

BOOL CFieldMatchData::IsAnyValue() const
{
    return m_nCondition == fcond_any;
}

CFieldCompareData* CFieldMatchData::NewCompareData() const
{
    return nullptr;
}

CString CFieldMatchData::SaveToString() const
{
    return SaveBaseToString();
}

BOOL CFieldMatchData::LoadFromString(const CString& text)
{
    return LoadBaseFromString(text);
}

CString CFieldMatchData::Describe(CReg*) const
{
    return GetBaseDescription();
}

CFieldMatchDataEditor* CFieldMatchData::NewEditor(void* pHost) const
{
    CFieldWindowServices* pServices = GetFieldWindowServices();
    return pServices ? pServices->NewMatchDataEditor(*this, pHost) : nullptr;
}

// Packs a form marker "a", the field id and the condition, as numbers in text. LoadBaseFromString
// insists on exactly these three items, so the two have to change together.
CString CFieldMatchData::SaveBaseToString() const
{
    CStringArray items;
    items.Add(CString("a"));
    items.Add(IntToStr(m_field));
    items.Add(IntToStr(m_nCondition));
    return PackStringArray(items);
}

BOOL CFieldMatchData::LoadBaseFromString(const CString& text)
{
    // Resetting first, and assigning the members only after the checks have passed, means that a
    // FALSE result never leaves a half loaded condition.
    Reset();
    CStringArray items;
    if (!UnpackStringArray(text, items) || items.GetSize() != 3 || items[0] != "a")
        return FALSE;
    int field = 0;
    int condition = 0;
    // Valid ids run from 1 to FIELD_ID_COUNT - 1; 0 is refused here.
    if (!StrToInt(items[1], field) || field < 1 || field >= FIELD_ID_COUNT)
        return FALSE;
    if (!StrToInt(items[2], condition))
        return FALSE;
    m_field = static_cast<EField>(field);
    m_nCondition = condition;
    return TRUE;
}

void CFieldMatchData::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << BYTE(0x88) << BYTE(1) << WORD(m_field) << BYTE(m_nCondition);
        return;
    }
    Reset();
    try {
        if (ReadByteFrom(ar) != 0x88)
            ThrowPromptException(IDS_LOADERR_FIELD_MATCH_EXPECTED, 1);
        const BYTE version = ReadByteFrom(ar);
        if (version > 1)
            ThrowPromptException(IDS_LOADERR_FIELD_MATCH_FORMAT, 2);
        const WORD field = ReadWordFrom(ar);
        const BYTE condition = ReadByteFrom(ar);
        m_field = static_cast<EField>(field);
        // In version 0 the byte is a flag: nonzero means "not set" and 0 means a specific
        // condition. Version 1 holds the condition itself, and a number above fcond_notset is read
        // as specific. Treating the old byte as a condition would give old data another meaning.
        if (version == 0)
            m_nCondition = condition != 0 ? int(fcond_notset) : int(fcond_specific);
        else
            m_nCondition = condition > fcond_notset ? int(fcond_specific) : int(condition);
    } catch (...) {
        Reset();
        throw;
    }
}

// ---- CFieldReplaceData ----------------------------------------------------------------------

BOOL CFieldReplaceData::IsEqual(const CCloneableObject& other) const
{
    const auto* pOther = dynamic_cast<const CFieldReplaceData*>(&other);
    return pOther != nullptr && typeid(*pOther) == typeid(*this) && pOther->m_field == m_field &&
           pOther->m_nFindCondition == m_nFindCondition &&
           (pOther->m_bReplaceWithNothing != 0) == (m_bReplaceWithNothing != 0);
}

void CFieldReplaceData::SetFromValue(const CFieldVal& value)
{
    m_nFindCondition = value.IsNull() ? fcond_notset : fcond_specific;
}

void CFieldReplaceData::SaveSettings(CFieldReplaceSettings& settings) const
{
    settings.m_field = m_field;
}

void CFieldReplaceData::LoadSettings(const CFieldReplaceSettings& settings)
{
    m_field = settings.m_field;
}

CFieldReplaceDataEditor* CFieldReplaceData::NewEditor(void* pHost, EField field) const
{
    CFieldWindowServices* pServices = GetFieldWindowServices();
    return pServices ? pServices->NewReplaceDataEditor(*this, pHost, field) : nullptr;
}

// The caller tests its own operand and passes the outcome in bSpecificHolds, which counts only for
// a specific condition. A null value never meets a specific condition, whatever the caller found.
BOOL CFieldReplaceData::FindPartHolds(const CFieldVal& value, BOOL bSpecificHolds) const
{
    switch (m_nFindCondition) {
    case fcond_specific:
        return !value.IsNull() && bSpecificHolds;
    case fcond_any:
        return !value.IsNull();
    case fcond_notset:
        return value.IsNull();
    default:
        return FALSE;
    }
}

// Settles the cases that need no replacement value. frs_put leaves the value untouched, and the
// caller must then write the replacement; frs_cleared means the value was set to null here.
// Clearing a value that is null already is reported as unchanged, so callers can tell whether
// anything was altered.
CFieldReplaceData::EReplaceStep CFieldReplaceData::FirstReplaceStep(CFieldVal& value, BOOL bFindHolds) const
{
    if (!bFindHolds)
        return frs_unchanged;
    if (!m_bReplaceWithNothing)
        return frs_put;
    if (value.IsNull())
        return frs_unchanged;
    value.SetNull();
    return frs_cleared;
}

// ---- Shared stored forms --------------------------------------------------------------------

int SerializeCriteriaKindHeader(CArchive& ar, BYTE marker, BYTE versionWritten, BYTE maxVersion, UINT nMissingId,
                                UINT nFormatId)
{
    // Writes or checks the marker and version at the head of a kind's own data. The version is
    // returned in both directions, so the caller can decide which parts to read. A version above
    // maxVersion is refused, since its layout is unknown here.
    if (ar.IsStoring()) {
        ar << marker << versionWritten;
        return versionWritten;
    }
    if (ReadByteFrom(ar) != marker)
        ThrowPromptException(nMissingId, 1);
    const BYTE version = ReadByteFrom(ar);
    if (version > maxVersion)
        ThrowPromptException(nFormatId, 2);
    return version;
}

namespace {
// Stores one object as a marker, a 0 version byte and its class number, followed by the object's
// own data. Class number 0 stands for a null pointer; bAllowNull is looked at only when reading.
template <class T>
void SerializeCriteriaPtr(CArchive& ar, T*& pData, BOOL bAllowNull, BYTE marker, UINT nMissingId, UINT nFormatId,
                          UINT nClassId, int nNullLocation, T* (*pfnNew)(int))
{
    if (ar.IsStoring()) {
        const int number = pData ? pData->GetClassNumber() : 0;
        ar << marker << BYTE(0) << BYTE(number);
        if (number != 0)
            pData->Serialize(ar);
        return;
    }
    // The old pointer is overwritten, not deleted, so a caller must not load into a pointer that
    // still owns an object.
    pData = nullptr;
    if (ReadByteFrom(ar) != marker)
        ThrowPromptException(nMissingId, 1);
    if (ReadByteFrom(ar) != 0)
        ThrowPromptException(nFormatId, 2);
    const BYTE number = ReadByteFrom(ar);
    if (number > fcc_int)
        ThrowPromptException(nClassId, 2);
    if (number == 0) {
        if (!bAllowNull)
            ThrowPromptException(nClassId, nNullLocation);
        return;
    }
    // The new object is held here until its data has been read; if Serialize throws, it is deleted
    // and pData stays null.
    std::unique_ptr<T> pNew(pfnNew(number));
    if (!pNew)
        ThrowPromptException(nClassId, 2);
    pNew->Serialize(ar);
    pData = pNew.release();
}

// Stores the marker, a 0 version byte and a word count, then each element through pfnPtr with its
// own prefix, so one array can hold objects of different classes.
template <class TArray, class T>
void SerializeCriteriaArray(CArchive& ar, TArray& array, BYTE marker, UINT nMissingId, UINT nFormatId,
                            void (*pfnPtr)(CArchive&, T*&, BOOL))
{
    if (ar.IsStoring()) {
        ar << marker << BYTE(0) << WORD(array.GetSize());
        for (INT_PTR i = 0; i < array.GetSize(); ++i) {
            T* p = array.GetAt(i);
            pfnPtr(ar, p, FALSE);
        }
        return;
    }
    // The array owns its elements, so the old ones are deleted before new ones are read.
    array.DeleteAll();
    try {
        if (ReadByteFrom(ar) != marker)
            ThrowPromptException(nMissingId, 1);
        if (ReadByteFrom(ar) != 0)
            ThrowPromptException(nFormatId, 2);
        const WORD count = ReadWordFrom(ar);
        for (WORD i = 0; i < count; ++i) {
            T* p = nullptr;
            // Null is not allowed for an element: class number 0 in the input throws instead of
            // adding an empty place.
            pfnPtr(ar, p, FALSE);
            array.Add(p);
        }
    } catch (...) {
        // Elements read before the failure are deleted as well, leaving the array empty.
        array.DeleteAll();
        throw;
    }
}
}  // namespace

void SerializeCompareDataPtr(CArchive& ar, CFieldCompareData*& pData, BOOL bAllowNull)
{
    SerializeCriteriaPtr<CFieldCompareData>(ar, pData, bAllowNull, 0x90, IDS_LOADERR_FIELD_COMPARE_PREFIX_EXPECTED,
                                            IDS_LOADERR_FIELD_COMPARE_PREFIX_FORMAT,
                                            IDS_LOADERR_FIELD_COMPARE_PREFIX_CLASS, 1, NewFieldCompareDataOfClass);
}

void SerializeMatchDataPtr(CArchive& ar, CFieldMatchData*& pData, BOOL bAllowNull)
{
    SerializeCriteriaPtr<CFieldMatchData>(ar, pData, bAllowNull, 0x8F, IDS_LOADERR_FIELD_MATCH_PREFIX_EXPECTED,
                                          IDS_LOADERR_FIELD_MATCH_PREFIX_FORMAT, IDS_LOADERR_FIELD_MATCH_PREFIX_CLASS,
                                          2, NewFieldMatchDataOfClass);
}

// Deletes the objects before emptying the array, since RemoveAll by itself would only forget the
// pointers.
void CFieldCompareDataArray::DeleteAll()
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    RemoveAll();
}

void CFieldCompareDataArray::Serialize(CArchive& ar)
{
    SerializeCriteriaArray<CFieldCompareDataArray, CFieldCompareData>(
        ar, *this, 0x87, IDS_LOADERR_FIELD_COMPARE_ARRAY_EXPECTED, IDS_LOADERR_FIELD_COMPARE_ARRAY_FORMAT,
        SerializeCompareDataPtr);
}

void CFieldMatchDataArray::DeleteAll()
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    RemoveAll();
}

void CFieldMatchDataArray::Serialize(CArchive& ar)
{
    SerializeCriteriaArray<CFieldMatchDataArray, CFieldMatchData>(
        ar, *this, 0x8C, IDS_LOADERR_FIELD_MATCH_ARRAY_EXPECTED, IDS_LOADERR_FIELD_MATCH_ARRAY_FORMAT,
        SerializeMatchDataPtr);
}

// ---- String forms ---------------------------------------------------------------------------

CString MatchDataToString(const CFieldMatchData& data)
{
    CString text;
    // The class number becomes a letter in front of the saved text: class 1 gives 'B', class 2
    // gives 'C'. NewMatchDataFromString takes the same letter off again.
    text += static_cast<char>('A' + data.GetClassNumber());
    text += data.SaveToString();
    return text;
}

CFieldMatchData* NewMatchDataFromString(const CString& text)
{
    if (text.IsEmpty())
        return nullptr;
    const char letter = text.GetString()[0];
    // 'B' to 'I' are classes 1 to 8, with 'H', class 7, refused. 'A' would be class 0, which
    // stands for no object in the archive form. A class that is to be loaded from text has to pass
    // this test as well as be known to NewFieldMatchDataOfClass.
    if (letter < 'B' || letter > 'I' || letter == 'H')
        return nullptr;
    std::unique_ptr<CFieldMatchData> pData(NewFieldMatchDataOfClass(letter - 'A'));
    if (!pData || !pData->LoadFromString(CString(text.GetString() + 1)))
        return nullptr;
    return pData.release();
}

// The base string goes in as one packed item, followed by the items of the kind. An operator
// condition thus has four: "a", the base, the operator and the operand.
CString SaveMatchDataKindString(const CFieldMatchData& data, const CStringArray& kindItems)
{
    CStringArray items;
    items.Add(CString("a"));
    items.Add(data.SaveBaseToString());
    for (INT_PTR i = 0; i < kindItems.GetSize(); ++i)
        items.Add(kindItems[i]);
    return PackStringArray(items);
}

BOOL LoadMatchDataKindString(CFieldMatchData& data, const CString& text, int nKindItems, CStringArray& kindItems)
{
    data.Reset();
    kindItems.RemoveAll();
    CStringArray items;
    // The count must match exactly: with two kind items, a text of three or five items is refused.
    if (!UnpackStringArray(text, items) || items.GetSize() != 2 + nKindItems || items[0] != "a")
        return FALSE;
    if (!data.LoadBaseFromString(items[1]))
        return FALSE;
    for (int i = 0; i < nKindItems; ++i)
        kindItems.Add(items[2 + i]);
    return TRUE;
}

CString SaveOperatorKindString(const CFieldMatchData& data, int nOperator, const CString& operand)
{
    CStringArray items;
    items.Add(IntToStr(nOperator));
    items.Add(operand);
    return SaveMatchDataKindString(data, items);
}

// nOperator and operand are set only on success. The base part of the data may already be loaded
// when the operator turns out to be bad, so after FALSE the data should not be used.
BOOL LoadOperatorKindString(CFieldMatchData& data, const CString& text, int& nOperator, CString& operand)
{
    CStringArray items;
    int op = 0;
    if (!LoadMatchDataKindString(data, text, 2, items) || !StrToInt(items[0], op) || op < 0 || op > 5)
        return FALSE;
    nOperator = op;
    operand = items[1];
    return TRUE;
}

// ---- Narrowing ------------------------------------------------------------------------------

int CIndexBoundComparer::GetCount() const
{
    return m_source.GetCount();
}

int CIndexBoundComparer::CompareAt(int nPos, const CFieldVal& bound, const CFieldCompareData& order)
{
    const CFieldVal* pValue = m_source.GetValueAt(nPos);
    // An entry without a value equals a null bound and comes after any other, so Compare is never
    // called on a null pointer.
    if (pValue == nullptr)
        return bound.IsNull() ? 0 : 1;
    return pValue->Compare(bound, m_pReg, order, m_pContext);
}

// Binary search for the first position at the bound, or past it with bAfter; GetCount() when there
// is none. For entries 10, 20, 20, 30 and bound 20 it gives 1, and with bAfter 3, so the 20s are
// at 1 to 3 - 1 = 2. Positions before nFrom are not looked at.
int CIndexBoundComparer::FindFirstPos(const CFieldVal& bound, const CFieldCompareData& order, int nFrom, bool bAfter)
{
    int lo = nFrom;
    int hi = GetCount();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        const int r = CompareAt(mid, bound, order);
        if (bAfter ? r > 0 : r >= 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

BOOL NarrowIndexRange(const CFieldMatchData& condition, const CFieldCompareData& indexKey, CIndexValueSource& source,
                      CReg* pReg, void* pContext, int& nFirst, int& nLast)
{
    CIndexBoundComparer comparer(source, pReg, pContext);
    return NarrowIndexRangeBy(condition, indexKey, comparer, nFirst, nLast);
}

// Finds the inclusive positions between which all matches must lie. FALSE means that the index
// cannot be narrowed by this condition, and nFirst and nLast are then unchanged. TRUE with nLast
// below nFirst means that no entry lies within the bounds.
BOOL NarrowIndexRangeBy(const CFieldMatchData& condition, const CFieldCompareData& indexKey,
                        CIndexBoundComparer& comparer, int& nFirst, int& nLast)
{
    if (!condition.CanNarrowIndex(indexKey))
        return FALSE;
    CFieldCompareData* pOrderRaw = nullptr;
    CFieldVal* pLowRaw = nullptr;
    CFieldVal* pHighRaw = nullptr;
    const BOOL bRange = condition.GetRange(pOrderRaw, pLowRaw, pHighRaw);
    // The results are taken into owners before they are checked, so each return below frees them.
    std::unique_ptr<CFieldCompareData> pOrder(pOrderRaw);
    std::unique_ptr<CFieldVal> pLow(pLowRaw);
    std::unique_ptr<CFieldVal> pHigh(pHighRaw);
    if (!bRange || !pOrder)
        return FALSE;
    if (!indexKey.IsAscending()) {
        // A descending index meets the high values first, so the bounds change places. For entries
        // 30, 20, 10 and "no less than 20", the low bound 20 becomes the end of the range, giving
        // positions 0 to 1.
        std::swap(pLow, pHigh);
        pOrder->SetAscending(FALSE);
    }
    if (!pOrder->HasSameOrder(indexKey))
        return FALSE;

    const int count = comparer.GetCount();
    int first = 0;
    if (pLow) {
        comparer.PrepareBound(*pLow, *pOrder);
        first = comparer.FindFirstPos(*pLow, *pOrder, 0, false);
    }
    // Without a high bound the range runs to the last entry; an empty index gives 0 to -1.
    int last = count - 1;
    if (pHigh) {
        // A condition on one value has equal bounds: the bound made for the first search serves.
        if (!pLow || !pLow->IsEqual(*pHigh))
            comparer.PrepareBound(*pHigh, *pOrder);
        // The search starts at first, so last cannot fall below first - 1. Bound 25 on both sides
        // in 10, 20, 20, 30 gives first 3 and last 2, an empty range.
        last = comparer.FindFirstPos(*pHigh, *pOrder, first, true) - 1;
    }
    nFirst = first;
    nLast = last;
    return TRUE;
}
