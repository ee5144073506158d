/*
 * Gives the shared behaviour of field values and of the array that owns them. The public comparing
 * and matching functions settle null values first and pass only set ones to the protected hooks
 * CompareSetValues and MatchesSpecific, which a kind overrides. Most other operations answer here
 * with an empty or refusing result. Dialog requests go to a window services object that has to be
 * installed beforehand.
 */
#include "fields/FieldVal.h"

#include "fields/FieldCriteria.h"
#include "fields/FieldWindowServices.h"

#include <typeinfo>

IMPLEMENT_DYNAMIC(CFieldVal, CObject)

BOOL CFieldVal::IsEqual(const CCloneableObject& other) const
{
    const auto* pOther = dynamic_cast<const CFieldVal*>(&other);
    // Both must be of exactly the same class, not merely related, before CompareSetValues sees
    // them. The field ids are not compared, so equal values of two different fields count as
    // equal.
    if (pOther == nullptr || typeid(*pOther) != typeid(*this))
        return FALSE;
    if (IsNull() || pOther->IsNull())
        return IsNull() && pOther->IsNull();
    return CompareSetValues(*pOther, nullptr, nullptr) == 0;
}

int CFieldVal::CompareValues(const CFieldVal& other, CReg* pReg, const CFieldCompareData& order, void* pContext) const
{
    // Null values collect after the set ones in both directions, so that the halving search
    // over an index sees one consistent order.
    if (IsNull())
        return other.IsNull() ? 0 : 1;
    if (other.IsNull())
        return -1;
    int r = CompareSetValues(other, pReg, pContext);
    // The kind's result is cut to its sign before the direction is applied: 7 becomes 1 and, in
    // descending order, -1. This also keeps the negation from overflowing on the smallest int.
    r = r < 0 ? -1 : (r > 0 ? 1 : 0);
    return order.IsAscending() ? r : -r;
}

int CFieldVal::CompareMaybeNull(const CFieldVal* a, const CFieldVal* b, CReg* pReg, const CFieldCompareData& order,
                                void* pContext)
{
    // A missing pointer and a null value fall into one group, so two of them compare as 0
    // whichever form each has. CompareValues is reached only with two set values.
    const bool aSet = a && !a->IsNull();
    const bool bSet = b && !b->IsNull();
    if (!aSet)
        return bSet ? 1 : 0;
    if (!bSet)
        return -1;
    return a->CompareValues(*b, pReg, order, pContext);
}

int CFieldVal::Compare(const CFieldVal& bound, CReg* pReg, const CFieldCompareData& order, void* pContext) const
{
    return CompareValues(bound, pReg, order, pContext);
}

BOOL CFieldVal::Matches(CReg* pReg, const CFieldMatchData& condition, void* pContext) const
{
    // Null is settled first, so a kind's MatchesSpecific can rely on a set value. For a set value,
    // a condition code other than "any" and "specific" gives FALSE.
    if (IsNull())
        return condition.m_nCondition == fcond_notset;
    if (condition.m_nCondition == fcond_any)
        return TRUE;
    if (condition.m_nCondition == fcond_notset)
        return FALSE;
    if (condition.m_nCondition != fcond_specific)
        return FALSE;
    return MatchesSpecific(pReg, condition, pContext);
}

CFieldCompareData* CFieldVal::NewCompareData(EField, CReg*, int) const
{
    return nullptr;
}

// Every kind answers 8, 10, 11 and 23 itself; these answers only keep a kind that does not
// yet from doing harm.
CFieldMatchData* CFieldVal::NewMatchData(EField, CReg*, void*) const
{
    return nullptr;
}

BOOL CFieldVal::ApplyReplace(const CFieldReplaceData&)
{
    return FALSE;
}

CFieldReplaceData* CFieldVal::NewReplaceData(EField, CReg*, void*) const
{
    return nullptr;
}

CString CFieldVal::GetCanonicalText() const
{
    return CString();
}

void CFieldVal::AddMatchDataForValue(CFieldMatchDataArray& conditions, CReg* pReg) const
{
    CFieldMatchData* pCondition = NewMatchData(m_field, pReg, nullptr);
    // A kind that makes no condition adds nothing to the array.
    if (pCondition == nullptr)
        return;
    pCondition->SetFromValue(*this);
    conditions.Add(pCondition);
}

CString CFieldVal::GetText(CReg*) const
{
    return CString();
}

CString CFieldVal::GetColumnText(CReg* pReg, const CFieldCompareData*) const
{
    return GetText(pReg);
}

void CFieldVal::Draw(CReg*, CColumnListWnd*, CDC*, const RECT&, UINT, COLORREF, COLORREF) const {}

CString CFieldVal::GetDefaultImportParams(void*) const
{
    return CString();
}

CDialog* CFieldVal::NewImportTextItemDlg(CWnd* pParent, void* pImportContext) const
{
    CFieldWindowServices* pServices = GetFieldWindowServices();
    // Without installed services there is no dialog and the caller gets null; EditInDialog answers
    // FALSE in the same case, which reads like a cancelled dialog.
    return pServices ? pServices->NewImportTextItemDlg(*this, pParent, pImportContext) : nullptr;
}

CString CFieldVal::DescribeImportParams(const CString&, void*) const
{
    return CString();
}

CString CFieldVal::GetValueText(void*) const
{
    return CString();
}

void CFieldVal::GetFields(CFieldArray& fields) const
{
    // The caller's list is replaced, not extended.
    fields.RemoveAll();
    fields.Add(m_field);
}

int CFieldVal::ImportFromText(void*, const CString&, const CString&, CFieldValArray&) const
{
    return 0;
}

BOOL CFieldVal::EditInDialog(void* pContext, CWnd* pParent)
{
    CFieldWindowServices* pServices = GetFieldWindowServices();
    return pServices && pServices->EditValueInDialog(*this, pContext, pParent);
}

CString CFieldVal::FormatForOutput(CReg*, int, const CStringArray&, void*) const
{
    return CString();
}

CString CFieldVal::GetExchangeTypeName(CString&) const
{
    return CString();
}

CString CFieldVal::GetExchangeValue(void*, CString&) const
{
    return CString();
}

int CFieldVal::MakeSortKey(const CFieldCompareData&, long long&, std::string&) const
{
    return skf_none;
}

int CFieldVal::CompareSetValues(const CFieldVal&, CReg*, void*) const
{
    // A kind that does not override this has all its set values equal, for sorting and for IsEqual
    // alike.
    return 0;
}

BOOL CFieldVal::MatchesSpecific(CReg*, const CFieldMatchData&, void*) const
{
    return FALSE;
}

// ---- CFieldValArray -------------------------------------------------------------------------

CFieldValArray::~CFieldValArray()
{
    DeleteAll();
}

void CFieldValArray::DeleteAll()
{
    // A record's array has a place for every field of its kind, most of them empty: the places
    // are passed over in one block.
    CFieldVal** pValues = GetData();
    // Empty places hold null, which delete accepts. RemoveAll drops only the pointers, so the
    // values have to be freed before it.
    for (INT_PTR i = 0, n = GetSize(); i < n; ++i)
        delete pValues[i];
    RemoveAll();
}

void CFieldValArray::DeleteAt(INT_PTR nIndex)
{
    // The value is freed while its slot still holds the pointer. Later values then move down one
    // place, so a loop that deletes must not step past the index it just removed.
    delete GetAt(nIndex);
    RemoveAt(nIndex);
}

void CFieldValArray::CloneFrom(const CFieldValArray& other)
{
    // Copying onto itself would delete the very values about to be cloned.
    if (this == &other)
        return;
    // The values go, the room for them stays: a record copied into a new one has room already.
    // The places are passed over in one block, as in DeleteAll.
    CFieldVal** pOwn = GetData();
    for (INT_PTR i = 0, n = GetSize(); i < n; ++i) {
        delete pOwn[i];
        // Cleared slots keep the destructor from deleting a value twice if SetSize or a Clone
        // below throws.
        pOwn[i] = nullptr;
    }
    SetSize(other.GetSize());
    // SetSize may move the block, so pOwn must not be used after it.
    CFieldVal** pTo = GetData();
    const CFieldVal* const* pFrom = other.GetData();
    for (INT_PTR i = 0, n = other.GetSize(); i < n; ++i)
        pTo[i] = pFrom[i] ? pFrom[i]->Clone() : nullptr;
}

CFieldVal* CFieldValArray::FindField(EField field, int& pos) const
{
    // The search includes pos itself, so the next match is found by passing pos + 1. With fields
    // 5, 9, 5 and a search for 5, pos 0 gives 0, pos 1 gives 2 and pos 3 gives -1. A negative pos
    // starts again at 0, so a loop must stop at the null result.
    for (INT_PTR i = pos < 0 ? 0 : pos; i < GetSize(); ++i) {
        CFieldVal* pValue = GetAt(i);
        if (pValue != nullptr && pValue->GetField() == field) {
            pos = static_cast<int>(i);
            return pValue;
        }
    }
    pos = -1;
    return nullptr;
}

int CFieldValArray::FindFieldPos(EField field) const
{
    int pos = 0;
    FindField(field, pos);
    return pos;
}

namespace {
// Not owned: nothing here deletes it, so the installer must keep the object alive or set null
// first.
CFieldWindowServices* g_pFieldWindowServices = nullptr;
}

void SetFieldWindowServices(CFieldWindowServices* pServices)
{
    g_pFieldWindowServices = pServices;
}

CFieldWindowServices* GetFieldWindowServices()
{
    return g_pFieldWindowServices;
}
