/*
 * Compares, matches, replaces and stores links whose value is an entry number in another register.
 * Whatever concerns the linked record comes through one shared host, which must be installed
 * before a link is followed. An order or condition may own a nested criterion on a field of the
 * linked record: the value asks the host for the target register, fetches that field and lets the
 * nested criterion decide. The dynamic forms work on the entry number alone and need no host. In
 * bulk sorting, keys are allocated, filled by position, compared and then freed, while
 * CRefSortContext holds the linked keys and null marks.
 */
#include "fields/RefFieldVal.h"

#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"

#include "resources/storage/ids/FieldLoadErrors.h"

#include "foundation/PackedArray.h"
#include "foundation/PromptException.h"

#include <cstdint>
#include <typeinfo>

// ---- Host -----------------------------------------------------------------------------------

namespace {
// Without registers no link can be followed.
class CNoRefFieldHost : public CRefFieldHost {
public:
    CReg* GetTargetReg(CReg*, EField) override { AfxThrowInvalidArgException(); }
    std::unique_ptr<CFieldVal> GetEntFieldVal(CReg*, int, EField, void*) override { AfxThrowInvalidArgException(); }
    const CFieldVal* PeekEntFieldVal(CReg*, int, EField) override { AfxThrowInvalidArgException(); }
    CString GetEntName(CReg*, int) override { AfxThrowInvalidArgException(); }
    EField GetPrincipalField(CReg*) override { AfxThrowInvalidArgException(); }
    const CFieldVal* GetSampleFieldVal(CReg*, EField) override { AfxThrowInvalidArgException(); }
    CString GetFieldLongLabel(CReg*, EField) override { AfxThrowInvalidArgException(); }
    CString GetSingularName(CReg*) override { AfxThrowInvalidArgException(); }
};

CNoRefFieldHost g_noHost;
CRefFieldHost* g_pHost = nullptr;

// Compares instead of subtracting, because a - b can overflow when the numbers lie far apart.
int Sign(int a, int b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// The stored form of the dynamic kinds after the base part.
void SerializeDynRefCompareHeader(CArchive& ar)
{
    SerializeCriteriaKindHeader(ar, 0x9A, 0, 0, IDS_LOADERR_DYNREF_COMPARE_EXPECTED, IDS_LOADERR_DYNREF_COMPARE_FORMAT);
}

void SerializeDynRefMatchBody(CArchive& ar, int& nEntry)
{
    SerializeCriteriaKindHeader(ar, 0x9B, 0, 0, IDS_LOADERR_DYNREF_MATCH_EXPECTED, IDS_LOADERR_DYNREF_MATCH_FORMAT);
    if (ar.IsStoring()) {
        ar << DWORD(nEntry);
        return;
    }
    DWORD entry = 0;
    ar >> entry;
    // An entry number beyond "no record" is damage, not a record.
    if (entry > DWORD(ENTRY_NONE))
        ThrowPromptException(IDS_LOADERR_DYNREF_MATCH_FORMAT, 3);
    // The test above ran on the unsigned number, so a stored 0xFFFFFFFF has been refused there and
    // cannot arrive here as entry -1.
    nEntry = int(entry);
}
}  // namespace

// Keeps the bare pointer without owning it, so the host must outlive its use here. Passing null
// brings back the host that raises an error on each call; GetRefFieldHost therefore has an object
// to return in either case.
void SetRefFieldHost(CRefFieldHost* pHost)
{
    g_pHost = pHost;
}

CRefFieldHost& GetRefFieldHost()
{
    return g_pHost ? *g_pHost : g_noHost;
}

// ---- Value ----------------------------------------------------------------------------------

void CRefFieldVal::CopyFrom(const CFieldVal& other)
{
    if (&other == this)
        return;
    CopyBase(other);
    if (const auto* p = dynamic_cast<const CRefFieldVal*>(&other))
        m_nEntryNo = p->m_nEntryNo;
}

// Two null links are equal even if different entry numbers are left in them, and a null link
// differs from a set one. The field the values belong to is not compared.
BOOL CRefFieldVal::IsEqual(const CCloneableObject& other) const
{
    const auto* p = dynamic_cast<const CRefFieldVal*>(&other);
    if (!p)
        return FALSE;
    if (IsNull() || p->IsNull())
        return IsNull() && p->IsNull();
    return m_nEntryNo == p->m_nEntryNo;
}

int CRefFieldVal::CompareSetValues(const CFieldVal& other, CReg*, void*) const
{
    const auto* p = dynamic_cast<const CRefFieldVal*>(&other);
    return p ? Sign(m_nEntryNo, p->m_nEntryNo) : 0;
}

int CRefFieldVal::CompareValues(const CFieldVal& other, CReg* pReg, const CFieldCompareData& order,
                                void* pContext) const
{
    // Null is settled before the direction is looked at, so links that are not set come last in
    // ascending and descending order alike.
    if (IsNull())
        return other.IsNull() ? 0 : 1;
    if (other.IsNull())
        return -1;
    const auto* p = dynamic_cast<const CRefFieldVal*>(&other);
    // Two links to the same record tie whatever field the order uses, which saves both lookups
    // through the host. A value of another kind also counts as a tie.
    if (!p || p->m_nEntryNo == m_nEntryNo)
        return 0;
    const auto* pRefOrder = dynamic_cast<const CRefFieldCompareData*>(&order);
    if (pRefOrder && pRefOrder->m_pLinked) {
        CRefFieldHost& host = GetRefFieldHost();
        CReg* pTarget = host.GetTargetReg(pReg, m_field);
        const EField linked = pRefOrder->m_pLinked->GetField();
        std::unique_ptr<CFieldVal> a = host.GetEntFieldVal(pTarget, m_nEntryNo, linked, pContext);
        std::unique_ptr<CFieldVal> b = host.GetEntFieldVal(pTarget, p->m_nEntryNo, linked, pContext);
        // The linked key carries the direction itself.
        return CFieldVal::CompareMaybeNull(a.get(), b.get(), pTarget, *pRefOrder->m_pLinked, pContext);
    }
    // Without a nested key the numbers decide and the direction is applied here: entries 4 and 9
    // give -1 ascending and 1 descending.
    const int r = Sign(m_nEntryNo, p->m_nEntryNo);
    return order.IsAscending() ? r : -r;
}

// The key is the entry number in both cases. The result tells the caller whether that number is
// the order itself or whether the order depends on a field of the linked record, in which case
// comparing the numbers would give the wrong sequence.
int CRefFieldVal::MakeSortKey(const CFieldCompareData& order, long long& nKey, std::string&) const
{
    nKey = m_nEntryNo;
    const auto* pRefOrder = dynamic_cast<const CRefFieldCompareData*>(&order);
    return pRefOrder && pRefOrder->m_pLinked ? skf_linked : skf_number;
}

int CRefFieldVal::Compare(const CFieldVal& bound, CReg* pReg, const CFieldCompareData& order, void* pContext) const
{
    if (IsNull() || bound.IsNull()) {
        const int a = IsNull() ? (bound.IsNull() ? 0 : 1) : -1;
        return order.IsAscending() ? a : -a;
    }
    const auto* pRefOrder = dynamic_cast<const CRefFieldCompareData*>(&order);
    // With a nested key the bound is a value of the linked record's field, not a link. It pairs
    // with CRefFieldMatchData::GetRange, which passes on the bounds of its nested condition
    // unchanged, so this side must be fetched from the linked record before the two can be
    // compared.
    if (pRefOrder && pRefOrder->m_pLinked) {
        CRefFieldHost& host = GetRefFieldHost();
        CReg* pTarget = host.GetTargetReg(pReg, m_field);
        std::unique_ptr<CFieldVal> v =
            host.GetEntFieldVal(pTarget, m_nEntryNo, pRefOrder->m_pLinked->GetField(), pContext);
        return CFieldVal::CompareMaybeNull(v.get(), &bound, pTarget, *pRefOrder->m_pLinked, pContext);
    }
    const auto* p = dynamic_cast<const CRefFieldVal*>(&bound);
    const int r = p ? Sign(m_nEntryNo, p->m_nEntryNo) : 0;
    return order.IsAscending() ? r : -r;
}

BOOL CRefFieldVal::MatchesSpecific(CReg* pReg, const CFieldMatchData& condition, void* pContext) const
{
    // A condition on one particular record is decided by number, before the host is asked for
    // anything.
    if (const auto* pDyn = dynamic_cast<const CDynRefFieldMatchData*>(&condition))
        return m_nEntryNo == pDyn->m_nEntry;
    const auto* pRef = dynamic_cast<const CRefFieldMatchData*>(&condition);
    if (!pRef || !pRef->m_pLinked)
        return FALSE;
    CRefFieldHost& host = GetRefFieldHost();
    CReg* pTarget = host.GetTargetReg(pReg, m_field);
    std::unique_ptr<CFieldVal> v = host.GetEntFieldVal(pTarget, m_nEntryNo, pRef->m_pLinked->GetField(), pContext);
    // The linked record may have no value for the field. There is then nothing to test, and the
    // link matches exactly when the nested condition asks for "not set".
    return v ? v->Matches(pTarget, *pRef->m_pLinked, pContext) : pRef->m_pLinked->IsNotSet();
}

CFieldCompareData* CRefFieldVal::NewCompareData(EField field, CReg* pReg, int nOption) const
{
    // Any option other than 0 gives the order by entry number, which needs neither the host nor a
    // register.
    if (nOption != 0)
        return new CDynRefFieldCompareData(field, TRUE);
    CRefFieldHost& host = GetRefFieldHost();
    CReg* pTarget = host.GetTargetReg(pReg, field);
    const EField principal = host.GetPrincipalField(pTarget);
    const CFieldVal* pSample = host.GetSampleFieldVal(pTarget, principal);
    // The sample value knows which kind of order suits the principal field. If that field is
    // itself a link, option 0 makes it follow its own target in turn. With no sample there is no
    // nested key and the order falls back to entry numbers. The nested key belongs to the new
    // object, and that to the caller.
    CFieldCompareData* pLinked = pSample ? pSample->NewCompareData(principal, pTarget, 0) : nullptr;
    return new CRefFieldCompareData(field, TRUE, pLinked);
}

CFieldMatchData* CRefFieldVal::NewMatchData(EField field, CReg* pReg, void* pContext) const
{
    // The context is a marker number dressed as a pointer: it may be compared but must never be
    // dereferenced.
    if (pContext == REFFIELD_DYNAMIC_CONTEXT)
        return new CDynRefFieldMatchData(field, fcond_specific, ENTRY_NONE);
    CRefFieldHost& host = GetRefFieldHost();
    CReg* pTarget = host.GetTargetReg(pReg, field);
    const EField principal = host.GetPrincipalField(pTarget);
    const CFieldVal* pSample = host.GetSampleFieldVal(pTarget, principal);
    // Null is passed down, not pContext, so a principal field that is a link also yields a
    // condition through its link instead of one on a single record.
    CFieldMatchData* pLinked = pSample ? pSample->NewMatchData(principal, pTarget, nullptr) : nullptr;
    return new CRefFieldMatchData(field, fcond_specific, pLinked);
}

void CRefFieldVal::AddMatchDataForValue(CFieldMatchDataArray& conditions, CReg*) const
{
    if (IsNull())
        conditions.Add(new CDynRefFieldMatchData(m_field, fcond_notset, ENTRY_NONE));
    else
        conditions.Add(new CDynRefFieldMatchData(m_field, fcond_specific, m_nEntryNo));
}

// The result tells whether the value was changed. With find entry 5 and replacement 8, a link to 5
// becomes 8 and gives TRUE; a link that already points to 8 gives FALSE even if the find part
// holds for it.
BOOL CRefFieldVal::ApplyReplace(const CFieldReplaceData& replace)
{
    const auto* p = dynamic_cast<const CRefFieldReplaceData*>(&replace);
    if (!p)
        return FALSE;
    if (!p->FindPartHolds(*this, !IsNull() && m_nEntryNo == p->m_nFindEntry))
        return FALSE;
    if (p->m_bReplaceWithNothing) {
        const BOOL bWasSet = !IsNull();
        SetNull();
        // The number is cleared along with the flag because the dynamic sort key reads the number
        // without looking at the flag; a leftover entry would sort the emptied link as if it still
        // pointed there.
        m_nEntryNo = ENTRY_NONE;
        return bWasSet;
    }
    if (!IsNull() && m_nEntryNo == p->m_nReplacementEntry)
        return FALSE;
    SetEntryNo(p->m_nReplacementEntry);
    return TRUE;
}

// Fills in only the find part, from this value: "not set" for a null link, otherwise its entry.
// The replacement entry stays ENTRY_NONE until the caller chooses one.
CFieldReplaceData* CRefFieldVal::NewReplaceData(EField field, CReg*, void*) const
{
    auto* p = new CRefFieldReplaceData(field);
    p->m_nFindCondition = fcond_notset;
    p->m_bReplaceWithNothing = FALSE;
    if (!IsNull()) {
        p->m_nFindCondition = fcond_specific;
        p->m_nFindEntry = m_nEntryNo;
    }
    return p;
}

CString CRefFieldVal::GetText(CReg* pReg) const
{
    if (IsNull())
        return CString();
    CRefFieldHost& host = GetRefFieldHost();
    return host.GetEntName(host.GetTargetReg(pReg, m_field), m_nEntryNo);
}

CString CRefFieldVal::GetColumnText(CReg* pReg, const CFieldCompareData* pColumnOrder) const
{
    const auto* pRefOrder = dynamic_cast<const CRefFieldCompareData*>(pColumnOrder);
    if (IsNull() || !pRefOrder || !pRefOrder->m_pLinked)
        return CString();
    CRefFieldHost& host = GetRefFieldHost();
    CReg* pTarget = host.GetTargetReg(pReg, m_field);
    std::unique_ptr<CFieldVal> v = host.GetEntFieldVal(pTarget, m_nEntryNo, pRefOrder->m_pLinked->GetField(), nullptr);
    // No column order is passed on, so the text goes one link deep: if the linked field is itself
    // a link, its column text is empty.
    return v ? v->GetColumnText(pTarget, nullptr) : CString();
}

CString CRefFieldVal::FormatForOutput(CReg* pReg, int, const CStringArray&, void*) const
{
    return GetText(pReg);
}

// ---- Sort keys ------------------------------------------------------------------------------

void CRefSortContext::Begin(const CFieldCompareData& linkedCriterion, CReg* pTargetReg, int nCount)
{
    m_linkedField = linkedCriterion.GetField();
    // The criterion is borrowed, not copied. It has to stay alive while the context refers to it,
    // since End frees the keys through it.
    m_pCurrentCriterion = &linkedCriterion;
    m_pTargetReg = pTargetReg;
    linkedCriterion.AllocSortKeys(m_pLinkedCache, nCount, nullptr);
    // Positions start out unmarked, which reads as "has a key". Each one must therefore go through
    // FillSortKey before it is compared. A count of zero or less leaves no positions at all.
    m_nullBits.assign(size_t(nCount > 0 ? nCount : 0), false);
    m_nNullCount = 0;
}

void CRefSortContext::End()
{
    // Only the criterion knows how its keys were allocated, so it must free them. FillSortKey may
    // have replaced the one given to Begin by its own nested key; that object must then still
    // exist here.
    if (m_pCurrentCriterion)
        m_pCurrentCriterion->FreeSortKeys(m_pLinkedCache);
    m_pLinkedCache = nullptr;
    m_nullBits.clear();
    m_nNullCount = 0;
}

// The nested key is cloned because each object deletes its own; sharing the pointer would delete
// it twice.
CRefFieldCompareData::CRefFieldCompareData(const CRefFieldCompareData& other)
    : CFieldCompareData(other), m_pLinked(other.m_pLinked ? other.m_pLinked->Clone() : nullptr)
{}

CRefFieldCompareData::~CRefFieldCompareData()
{
    delete m_pLinked;
}

void CRefFieldCompareData::SetLinked(CFieldCompareData* pLinked)
{
    // Handing in the key already held must do nothing, or it would be deleted and then kept.
    if (pLinked == m_pLinked)
        return;
    delete m_pLinked;
    m_pLinked = pLinked;
}

BOOL CRefFieldCompareData::IsEqual(const CCloneableObject& other) const
{
    const auto* p = dynamic_cast<const CRefFieldCompareData*>(&other);
    if (!p || p->m_field != m_field || (p->m_bAscending != 0) != (m_bAscending != 0))
        return FALSE;
    if (!m_pLinked || !p->m_pLinked)
        return !m_pLinked && !p->m_pLinked;
    return m_pLinked->GetField() == p->m_pLinked->GetField() && m_pLinked->IsEqual(*p->m_pLinked);
}

// The direction is held in both objects. Comparisons through the link return the nested result as
// it is, so a nested key left behind would keep sorting the old way.
void CRefFieldCompareData::SetAscending(BOOL bAscending)
{
    m_bAscending = bAscending;
    if (m_pLinked)
        m_pLinked->SetAscending(bAscending);
}

// Unlike IsEqual this leaves out the link field itself: two orders on different link fields agree
// if direction, linked field and nested order agree.
BOOL CRefFieldCompareData::HasSameOrder(const CFieldCompareData& other) const
{
    const auto* p = dynamic_cast<const CRefFieldCompareData*>(&other);
    if (!p || (p->m_bAscending != 0) != (m_bAscending != 0))
        return FALSE;
    if (!m_pLinked || !p->m_pLinked)
        return !m_pLinked && !p->m_pLinked;
    return m_pLinked->GetField() == p->m_pLinked->GetField() && m_pLinked->HasSameOrder(*p->m_pLinked);
}

CString CRefFieldCompareData::Describe(void* pContext) const
{
    if (!m_pLinked)
        return CString();
    CRefFieldHost& host = GetRefFieldHost();
    CReg* pTarget = host.GetTargetReg(static_cast<CReg*>(pContext), m_field);
    return host.GetFieldLongLabel(pTarget, m_pLinked->GetField()) + ", " + m_pLinked->Describe(pTarget);
}

void CRefFieldCompareData::AllocSortKeys(void*& pCache, int nCount, void* pContext) const
{
    const auto* ctx = static_cast<const CRefSortContext*>(pContext);
    // An array of its own is needed only when the keys are entry numbers. Otherwise the linked
    // keys live in the context, where Begin has allocated them, and the cache stays null.
    pCache = ctx && ctx->m_bEntryNumbers ? new int[size_t(nCount > 0 ? nCount : 0)]() : nullptr;
}

void CRefFieldCompareData::FillSortKey(void* pCache, int nPos, const CFieldVal& value, void* pContext) const
{
    auto* ctx = static_cast<CRefSortContext*>(pContext);
    const auto* pRef = dynamic_cast<const CRefFieldVal*>(&value);
    const int entry = pRef ? pRef->m_nEntryNo : ENTRY_NONE;
    if (!ctx)
        return;
    // In this mode just the entry number is noted per position; the linked record's value is
    // looked up later, in the keys of the inner context.
    if (ctx->m_bEntryNumbers) {
        if (pCache)
            static_cast<int*>(pCache)[nPos] = entry;
        return;
    }
    if (nPos < 0 || size_t(nPos) >= ctx->m_nullBits.size())
        AfxThrowInvalidArgException();
    const CFieldVal* pLinkedVal = nullptr;
    // Numbers outside the range of real entries are not looked up; they leave no linked value and
    // so end as null below.
    if (m_pLinked && entry >= 0 && entry < ENTRY_NONE)
        pLinkedVal = GetRefFieldHost().PeekEntFieldVal(ctx->m_pTargetReg, entry, ctx->m_linkedField);
    if (pLinkedVal && !pLinkedVal->IsNull()) {
        // A position may be filled again, so mark and count move together. If position 3 is first
        // filled with null and then with a value, the count goes from 0 to 1 and back to 0.
        if (ctx->m_nullBits[size_t(nPos)]) {
            ctx->m_nullBits[size_t(nPos)] = false;
            --ctx->m_nNullCount;
        }
        ctx->m_pCurrentCriterion = m_pLinked;
        m_pLinked->FillSortKey(ctx->m_pLinkedCache, nPos, *pLinkedVal, nullptr);
    } else if (!ctx->m_nullBits[size_t(nPos)]) {
        ctx->m_nullBits[size_t(nPos)] = true;
        ++ctx->m_nNullCount;
    }
}

int CRefFieldCompareData::CompareSortKeys(void* pCache, int nPosA, int nPosB, void* pContext) const
{
    auto* ctx = static_cast<CRefSortContext*>(pContext);
    if (!ctx)
        return 0;
    // Turns positions into entry numbers and goes on with the context that holds keys by entry. If
    // positions 0 and 1 hold links to entries 7 and 4, the linked keys at 7 and 4 are compared.
    if (ctx->m_bEntryNumbers && pCache) {
        nPosA = static_cast<int*>(pCache)[nPosA];
        nPosB = static_cast<int*>(pCache)[nPosB];
        if (ctx->m_pInner)
            ctx = ctx->m_pInner;
    }
    const auto isNull = [ctx](int pos) {
        // A position outside the marks counts as null. This covers links to entries for which the
        // context has no key, and it guards the key lookup below.
        return pos < 0 || size_t(pos) >= ctx->m_nullBits.size() || ctx->m_nullBits[size_t(pos)];
    };
    const bool aNull = isNull(nPosA);
    const bool bNull = isNull(nPosB);
    // Decided before the nested key applies its direction, so nulls come last either way, as in
    // CompareValues.
    if (aNull)
        return bNull ? 0 : 1;
    if (bNull)
        return -1;
    return m_pLinked ? m_pLinked->CompareSortKeys(ctx->m_pLinkedCache, nPosA, nPosB, nullptr) : 0;
}

// Frees only the entry-number array; deleting null does nothing. The linked keys belong to the
// context and go in CRefSortContext::End.
void CRefFieldCompareData::FreeSortKeys(void*& pCache) const
{
    delete[] static_cast<int*>(pCache);
    pCache = nullptr;
}

void CRefFieldCompareData::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CFieldCompareData::Serialize(ar);
        // With no nested key, GetClassNumber reports the dynamic kind, so the body must be written
        // in that layout too. The loading branch below accepts only the layout with a nested key.
        if (!m_pLinked) {
            SerializeDynRefCompareHeader(ar);
            return;
        }
        SerializeCriteriaKindHeader(ar, 0x85, 0, 0, IDS_LOADERR_REF_COMPARE_EXPECTED, IDS_LOADERR_REF_COMPARE_FORMAT);
        SerializeCompareDataPtr(ar, m_pLinked, FALSE);
        return;
    }
    // The old nested key goes first, so a load that fails part way cannot leave it combined with a
    // newly read base part.
    SetLinked(nullptr);
    try {
        CFieldCompareData::Serialize(ar);
        SerializeCriteriaKindHeader(ar, 0x85, 0, 0, IDS_LOADERR_REF_COMPARE_EXPECTED, IDS_LOADERR_REF_COMPARE_FORMAT);
        CFieldCompareData* pLinked = nullptr;
        SerializeCompareDataPtr(ar, pLinked, FALSE);
        m_pLinked = pLinked;
    } catch (...) {
        SetLinked(nullptr);
        throw;
    }
}

BOOL CDynRefFieldCompareData::HasSameOrder(const CFieldCompareData& other) const
{
    return (other.m_bAscending != 0) == (m_bAscending != 0);
}

void CDynRefFieldCompareData::AllocSortKeys(void*& pCache, int nCount, void*) const
{
    pCache = new int[size_t(nCount > 0 ? nCount : 0)]();
}

void CDynRefFieldCompareData::FillSortKey(void* pCache, int nPos, const CFieldVal& value, void*) const
{
    // The link's entry number, whatever its null flag says.
    const auto* pRef = dynamic_cast<const CRefFieldVal*>(&value);
    if (pCache)
        static_cast<int*>(pCache)[nPos] = pRef ? pRef->m_nEntryNo : ENTRY_NONE;
}

int CDynRefFieldCompareData::CompareSortKeys(void* pCache, int nPosA, int nPosB, void*) const
{
    if (!pCache)
        return 0;
    const int* keys = static_cast<int*>(pCache);
    // The keys are bare numbers, so the direction is applied here. Missing links get no rule of
    // their own: ENTRY_NONE is higher than any usable entry, which puts them last in ascending
    // order.
    return Directed(Sign(keys[nPosA], keys[nPosB]));
}

void CDynRefFieldCompareData::FreeSortKeys(void*& pCache) const
{
    delete[] static_cast<int*>(pCache);
    pCache = nullptr;
}

void CDynRefFieldCompareData::Serialize(CArchive& ar)
{
    CFieldCompareData::Serialize(ar);
    SerializeDynRefCompareHeader(ar);
}

// ---- Conditions -----------------------------------------------------------------------------

CRefFieldMatchData::CRefFieldMatchData(const CRefFieldMatchData& other)
    : CFieldMatchData(other), m_pLinked(other.m_pLinked ? other.m_pLinked->Clone() : nullptr)
{}

CRefFieldMatchData::~CRefFieldMatchData()
{
    delete m_pLinked;
}

void CRefFieldMatchData::SetLinked(CFieldMatchData* pLinked)
{
    if (pLinked == m_pLinked)
        return;
    delete m_pLinked;
    m_pLinked = pLinked;
}

BOOL CRefFieldMatchData::IsEqual(const CCloneableObject& other) const
{
    const auto* p = dynamic_cast<const CRefFieldMatchData*>(&other);
    if (!p || p->m_field != m_field || p->m_nCondition != m_nCondition)
        return FALSE;
    if (!m_pLinked || !p->m_pLinked)
        return !m_pLinked && !p->m_pLinked;
    return m_pLinked->GetField() == p->m_pLinked->GetField() && m_pLinked->IsEqual(*p->m_pLinked);
}

// Leaves the condition as it is. The value carries just an entry number and no register is passed
// in, so the linked record's field cannot be read here.
void CRefFieldMatchData::SetFromValue(const CFieldVal&) {}

// An index sorted through the link helps only if it is sorted by the very field the nested
// condition tests; in an order by another field the matching records would lie scattered.
BOOL CRefFieldMatchData::CanNarrowIndex(const CFieldCompareData& order) const
{
    if (!CFieldMatchData::CanNarrowIndex(order) || !m_pLinked)
        return FALSE;
    const auto* p = dynamic_cast<const CRefFieldCompareData*>(&order);
    return p && p->m_pLinked && p->m_pLinked->GetField() == m_pLinked->GetField();
}

// The bounds come from the nested condition and are values of the linked field; only the order is
// wrapped in one for the link. On success the caller receives the new order and owns it together
// with its nested key.
BOOL CRefFieldMatchData::GetRange(CFieldCompareData*& pOrder, CFieldVal*& pLow, CFieldVal*& pHigh) const
{
    if (m_nCondition != fcond_specific || !m_pLinked)
        return FALSE;
    CFieldCompareData* pLinkedOrder = nullptr;
    if (!m_pLinked->GetRange(pLinkedOrder, pLow, pHigh))
        return FALSE;
    pOrder = new CRefFieldCompareData(m_field, TRUE, pLinkedOrder);
    return TRUE;
}

BOOL CRefFieldMatchData::IsAnyValue() const
{
    if (m_nCondition == fcond_notset)
        return FALSE;
    if (m_nCondition == fcond_any)
        return TRUE;
    return m_pLinked ? m_pLinked->IsAnyValue() : FALSE;
}

// Gives null when the nested condition offers no order. Wrapping a null one would produce an order
// by entry number, which has nothing to do with the linked field.
CFieldCompareData* CRefFieldMatchData::NewCompareData() const
{
    if (!m_pLinked)
        return nullptr;
    CFieldCompareData* pLinkedOrder = m_pLinked->NewCompareData();
    return pLinkedOrder ? new CRefFieldCompareData(m_field, TRUE, pLinkedOrder) : nullptr;
}

CString CRefFieldMatchData::SaveToString() const
{
    CStringArray items;
    items.Add("a");
    // A condition without a nested part is written as the single item "a". LoadFromString wants
    // three items and refuses it, so such a condition does not come back from text.
    if (!m_pLinked)
        return PackStringArray(items);
    items.Add(SaveBaseToString());
    items.Add(MatchDataToString(*m_pLinked));
    return PackStringArray(items);
}

// FALSE does not mean unchanged: the nested condition is already gone, and the base part may have
// been replaced if only the nested text was bad.
BOOL CRefFieldMatchData::LoadFromString(const CString& text)
{
    SetLinked(nullptr);
    CStringArray items;
    if (!UnpackStringArray(text, items) || items.GetSize() != 3 || items[0] != "a")
        return FALSE;
    if (!LoadBaseFromString(items[1]))
        return FALSE;
    CFieldMatchData* pLinked = NewMatchDataFromString(items[2]);
    if (!pLinked)
        return FALSE;
    m_pLinked = pLinked;
    return TRUE;
}

CString CRefFieldMatchData::Describe(CReg* pReg) const
{
    // Answered before any host call, so this text is available even when no host is installed.
    if (m_nCondition == fcond_notset)
        return CString("not set");
    CRefFieldHost& host = GetRefFieldHost();
    if (m_nCondition == fcond_any) {
        CReg* pTarget = host.GetTargetReg(pReg, m_field);
        return "matches any " + host.GetSingularName(pTarget);
    }
    if (!m_pLinked)
        return CString();
    CReg* pTarget = host.GetTargetReg(pReg, m_field);
    return host.GetFieldLongLabel(pTarget, m_pLinked->GetField()) + " " + m_pLinked->Describe(pTarget);
}

void CRefFieldMatchData::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CFieldMatchData::Serialize(ar);
        if (!m_pLinked) {
            // Stored as a dynamic condition, which must carry an entry number; ENTRY_NONE makes it
            // a condition on no record.
            int entry = ENTRY_NONE;
            SerializeDynRefMatchBody(ar, entry);
            return;
        }
        SerializeCriteriaKindHeader(ar, 0x8A, 0, 0, IDS_LOADERR_REF_MATCH_EXPECTED, IDS_LOADERR_REF_MATCH_FORMAT);
        SerializeMatchDataPtr(ar, m_pLinked, FALSE);
        return;
    }
    SetLinked(nullptr);
    try {
        CFieldMatchData::Serialize(ar);
        SerializeCriteriaKindHeader(ar, 0x8A, 0, 0, IDS_LOADERR_REF_MATCH_EXPECTED, IDS_LOADERR_REF_MATCH_FORMAT);
        CFieldMatchData* pLinked = nullptr;
        SerializeMatchDataPtr(ar, pLinked, FALSE);
        m_pLinked = pLinked;
    } catch (...) {
        SetLinked(nullptr);
        throw;
    }
}

BOOL CDynRefFieldMatchData::IsEqual(const CCloneableObject& other) const
{
    const auto* p = dynamic_cast<const CDynRefFieldMatchData*>(&other);
    return p && p->m_field == m_field && p->m_nCondition == m_nCondition && p->m_nEntry == m_nEntry;
}

void CDynRefFieldMatchData::SetFromValue(const CFieldVal& value)
{
    const auto* p = dynamic_cast<const CRefFieldVal*>(&value);
    if (!p || p->IsNull()) {
        m_nCondition = fcond_notset;
        return;
    }
    m_nCondition = fcond_specific;
    m_nEntry = p->m_nEntryNo;
}

// A range of exactly one record: entry 12 gives 12 as both low and high. The bounds are two
// separate objects so that each can be deleted on its own.
BOOL CDynRefFieldMatchData::GetRange(CFieldCompareData*& pOrder, CFieldVal*& pLow, CFieldVal*& pHigh) const
{
    if (m_nCondition != fcond_specific)
        return FALSE;
    auto* pValue = new CRefFieldVal(m_field);
    pValue->SetEntryNo(m_nEntry);
    pLow = pValue;
    pHigh = pValue->Clone();
    pOrder = new CDynRefFieldCompareData(m_field, TRUE);
    return TRUE;
}

CString CDynRefFieldMatchData::SaveToString() const
{
    CStringArray items;
    items.Add("a");
    return PackStringArray(items);
}

BOOL CDynRefFieldMatchData::LoadFromString(const CString&)
{
    return FALSE;
}

CString CDynRefFieldMatchData::Describe(CReg*) const
{
    return GetBaseDescription();
}

void CDynRefFieldMatchData::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CFieldMatchData::Serialize(ar);
        SerializeDynRefMatchBody(ar, m_nEntry);
        return;
    }
    try {
        CFieldMatchData::Serialize(ar);
        SerializeDynRefMatchBody(ar, m_nEntry);
    } catch (...) {
        // A failed load leaves no record chosen instead of the entry from before, which would not
        // belong to the base part just read.
        m_nEntry = ENTRY_NONE;
        throw;
    }
}

// ---- Find and replace -----------------------------------------------------------------------

BOOL CRefFieldReplaceData::IsEqual(const CCloneableObject& other) const
{
    const auto* p = dynamic_cast<const CRefFieldReplaceData*>(&other);
    return p && CFieldReplaceData::IsEqual(other) && p->m_nFindEntry == m_nFindEntry &&
           p->m_nReplacementEntry == m_nReplacementEntry;
}

// Sets only the find part; the replacement entry chosen earlier is kept.
void CRefFieldReplaceData::SetFromValue(const CFieldVal& value)
{
    const auto* p = dynamic_cast<const CRefFieldVal*>(&value);
    if (!p || p->IsNull()) {
        m_nFindCondition = fcond_notset;
        return;
    }
    m_nFindCondition = fcond_specific;
    m_nFindEntry = p->m_nEntryNo;
}
