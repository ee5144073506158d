#include "database/RegIndex.h"

#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"

#include "resources/storage/ids/RegLoadErrors.h"

#include "foundation/PromptException.h"
#include "foundation/Terms.h"

#include "database/EntNoArray.h"
#include "database/IndexKeyTable.h"
#include "database/RegDoc.h"
#include "database/RegDocSettings.h"
#include "database/RegMap.h"
#include "fields/FieldArray.h"
#include "fields/IndexRangeSearch.h"
#include "registers/Reg.h"

#include <algorithm>
#include <cstring>
#include <vector>

// ---- Entry-number arrays ------------------------------------------------------------------

void ReadEntNosHead(CArchive& ar)
{
    ReadStoredWordHead(ar, 0xFD09, 0, IDS_LOADERR_ENTNO_ARRAY_EXPECTED, IDS_LOADERR_ENTNO_ARRAY_FORMAT);
}

void SerializeEntNos(CArchive& ar, CItemVector& entries)
{
    if (ar.IsStoring()) {
        ar << WORD(0xFD09) << WORD(0);
        entries.Serialize(ar);
        return;
    }
    entries.SetSize(4, 0);
    try {
        ReadEntNosHead(ar);
        entries.Serialize(ar);
        if (entries.GetCount() > 0 && entries.GetItemSize() != 4)
            ThrowPromptException(IDS_LOADERR_ENTNO_ARRAY_RANGE, 3);
        const int perBlock = std::max(1, entries.GetItemsPerBlock());
        for (int i = 0; i < entries.GetCount(); i += perBlock) {
            const DWORD* p = reinterpret_cast<const DWORD*>(entries.GetItemPtr(i));
            const int n = std::min(perBlock, entries.GetCount() - i);
            DWORD highest = 0;  // one test a block, so that the loop runs on vectors
            for (int k = 0; k < n; ++k)
                highest = std::max(highest, p[k]);
            if (highest > DWORD(ENTRY_MAX))
                ThrowPromptException(IDS_LOADERR_ENTNO_ARRAY_RANGE, 3);
        }
    } catch (...) {
        entries.SetSize(4, 0);
        throw;
    }
}

namespace {
// The bits of n entries stored at p ORed together.
DWORD OrOfEntries(const BYTE* p, size_t n)
{
    DWORD bits = 0;
    for (size_t k = 0; k < n; ++k) {
        DWORD entry;
        std::memcpy(&entry, p + 4 * k, sizeof entry);
        bits |= entry;
    }
    return bits;
}
}  // namespace

const BYTE* ReadEntNosInPlace(CArchive& ar, int& nCount, CItemVector::CPass* pPass)
{
    nCount = 0;
    ReadEntNosHead(ar);
    int nItemSize = 0, n = 0;
    // An entry past the highest entry number has a bit above its bits set: the bits of all of
    // them together tell (a loop the compiler makes of vectors, over the millions of entries of
    // a large database's indexes).
    static_assert((ENTRY_MAX & (ENTRY_MAX + 1)) == 0, "the highest entry number is all ones");
    DWORD bits = 0;
    CItemVector::CPass pass;
    if (pPass) {
        pass.see = [&](const BYTE* p, size_t nBytes) {
            if (nBytes % 4 != 0)
                return;  // not entry numbers: refused below by their width
            bits |= OrOfEntries(p, nBytes / 4);
            if (pPass->see)
                pPass->see(p, nBytes);
        };
    }
    const BYTE* p = CItemVector::ReadItemsInPlace(ar, nItemSize, n, pPass ? &pass : nullptr);
    // As a vector of 32-bit values refuses items of another width.
    if (nItemSize != 4)
        ThrowPromptException(IDS_LOADERR_INVALID_SIGNED_DWORD_VECTOR, 1);
    if (pPass) {
        pPass->bPassed = pass.bPassed;
        pPass->passed = pass.passed;
    }
    if (!pass.bPassed)
        bits = OrOfEntries(p, size_t(n));
    if (bits > DWORD(ENTRY_MAX))
        ThrowPromptException(IDS_LOADERR_ENTNO_ARRAY_RANGE, 3);
    nCount = n;
    return p;
}

namespace {
// The 32-bit list of old index versions: byte 1, then in a checksum block the number of words,
// the growth step and the words; read only to be skipped.
void SkipLegacyBitmap(CArchive& ar)
{
    BYTE version = 0;
    ar >> version;
    if (version != 1)
        AfxThrowArchiveException(CArchiveException::genericException);
    ar.BeginCrcBlock();
    DWORD words = 0, growth = 0;
    ar >> words >> growth;
    // One bit per entry number at most, and no more than the file still holds.
    if (words > DWORD(ENTRY_NONE / 32) || words * 4 > ar.GetRemainingBytes())
        AfxThrowArchiveException(CArchiveException::endOfFile);
    std::vector<BYTE> raw(size_t(words) * 4);
    if (!raw.empty())
        ar.ReadExact(raw.data(), UINT(raw.size()));
    const WORD computed = ar.EndCrcBlock();
    WORD stored = 0;
    ar >> stored;
    if (stored != computed)
        AfxThrowArchiveException(CArchiveException::genericException);
}
}  // namespace

// ---- Index --------------------------------------------------------------------------------

namespace {
// Entries left in the file that did not read again as they were: the records give them.
void BuildLostEntries(void* pIndex)
{
    static_cast<CRegIndex*>(pIndex)->Rebuild();
}
}  // namespace

CRegIndex::CRegIndex(CReg* pReg, const CRegIndexDef& def)
{
    Init(pReg);
    m_entries.SetLostHandler(BuildLostEntries, this);
    m_options = def.m_options;
    m_nIndexId = def.m_nIndexId;
    m_strName = def.m_strName;
    m_nFlag = !def.m_strTitle.IsEmpty() && !m_strName.IsEmpty() && m_strName.CompareNoCase("subset") != 0 ? 1 : 0;
    m_nSortKind = def.m_nSortKind;
    if (def.m_pCompareData)
        m_compareData.CopyFrom(*def.m_pCompareData);
    if (def.m_pMatchData)
        m_matchData.CopyFrom(*def.m_pMatchData);
    if (def.m_pColumns && def.m_pColumns->GetSize() > 0)
        m_columns.Copy(*def.m_pColumns);
    else
        for (int i = 0; i < m_compareData.GetKeyCount(); ++i)
            m_columns.Add(CRegIndexColItem(m_compareData.GetKey(i).GetField()));
    m_defaultColumns.Copy(m_columns);
    m_strTitle = ExpandTerms(def.m_strTitle);
    m_strDescription = def.m_strDescription;
    m_bTagCachesEnabled = m_nSortKind == sortkind_deferred;
}

CRegIndex::CRegIndex(CReg* pReg)
{
    Init(pReg);
    m_entries.SetLostHandler(BuildLostEntries, this);
}

CRegIndex::~CRegIndex()
{
    DropKeys();
}

void CRegIndex::Init(CReg* pReg)
{
    CEnt* pSample = pReg ? pReg->GetSampleEnt() : nullptr;
    if (pSample)
        Init(pReg, pSample->GetMaxBalanceType(), pSample->GetBalanceValueSize());
    else
        Init(pReg, -1, 0);
}

void CRegIndex::Init(CReg* pReg, int nBalanceValue, int nBalanceItemSize)
{
    m_nIndexId = -1;
    m_strName.Empty();
    m_pReg = pReg;
    m_compareData.RemoveAll();
    m_matchData.RemoveAll();
    m_matchData.m_nMode = 0;
    m_nSortKind = sortkind_deferred;
    m_entries.RemoveAll();
    DropKeys();
    m_strTitle.Empty();
    m_strDescription.Empty();
    m_columns.RemoveAll();
    m_defaultColumns.RemoveAll();
    m_nFlag = 1;
    m_nPicture1 = m_nPicture2 = -1;
    m_bTagCachesEnabled = FALSE;
    m_bTaggedBuilt = FALSE;
    m_taggedEntries.RemoveAll();
    m_nFirstTagged = m_nLastTagged = -1;
    m_nTaggedCount = 0;
    m_nTaggedFlags[0] = m_nTaggedFlags[1] = m_nTaggedFlags[2] = 0;
    m_nBalanceKind = nBalanceValue <= 0 ? nBalanceValue : 0;
    m_nBalanceItemSize = nBalanceValue >= 0 && nBalanceItemSize > 0 ? nBalanceItemSize : 0;
    m_balances.SetSize(m_nBalanceItemSize, 0);
    m_taggedBalances.SetSize(m_nBalanceItemSize, 0);
    m_nValidBalances = m_nValidTaggedBalances = 0;
    m_options = 0;
    m_nValue = -1;
}

namespace {
CRegDocSettings* SettingsOf(const CReg* pReg)
{
    CRegDoc* pDoc = pReg ? pReg->GetDoc() : nullptr;
    return pDoc ? pDoc->GetSettings() : nullptr;
}
}  // namespace

int CRegIndex::GetRememberedEnt() const
{
    const CRegDocSettings* pSettings = SettingsOf(m_pReg);
    return pSettings ? pSettings->GetIndexPosition(m_pReg->GetRegNo(), m_strName) : ENTRY_NONE;
}

void CRegIndex::SetRememberedEnt(int nEntry)
{
    if (CRegDocSettings* pSettings = SettingsOf(m_pReg))
        pSettings->SetIndexPosition(m_pReg->GetRegNo(), m_strName, nEntry);
}

void CRegIndex::ResetEntries()
{
    m_entries.RemoveAll();
    DropKeys();
    m_bTaggedBuilt = FALSE;
    m_taggedEntries.RemoveAll();
    m_nFirstTagged = m_nLastTagged = -1;
    m_nTaggedCount = 0;
    m_nTaggedFlags[0] = m_nTaggedFlags[1] = m_nTaggedFlags[2] = 0;
    m_balances.SetSize(m_nBalanceItemSize, 0);
    m_taggedBalances.SetSize(m_nBalanceItemSize, 0);
    m_nValidBalances = m_nValidTaggedBalances = 0;
    m_columns.Copy(m_defaultColumns);
    m_nPicture1 = m_nPicture2 = -1;
}

void CRegIndex::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << BYTE(0x8D) << BYTE(4);
        m_entries.Serialize(ar);
        ar.BeginCrcBlock();
        ar << WORD(m_nSortKind);
        m_compareData.Serialize(ar);
        m_matchData.Serialize(ar);
        ar << m_strName << m_strTitle << m_strDescription;
        m_columns.SerializeItems(ar);
        ar << DWORD(m_nPicture1) << DWORD(m_nPicture2);
        const WORD itemSize = m_nBalanceKind == 0 ? WORD(m_nBalanceItemSize) : WORD(0);
        ar << WORD(m_bTagCachesEnabled ? 1 : 0) << WORD(m_nBalanceKind) << itemSize;
        if (itemSize != 0)
            m_balances.Serialize(ar);
        ar << DWORD(itemSize != 0 ? m_nValidBalances : 0);
        ar << WORD(m_nFlag);
        ar << DWORD(m_nIndexId);
        const WORD crc = ar.EndCrcBlock();
        ar << crc;
        return;
    }

    ResetEntries();
    try {
        const BYTE version = ReadHeadAndEntries(ar);
        if (!ReadDefinition(ar, version))
            AfxThrowArchiveException(CArchiveException::genericException);
    } catch (...) {
        ResetDefinition();
        throw;
    }
}

BYTE CRegIndex::ReadHeadAndEntries(CArchive& ar)
{
    ResetEntries();
    const BYTE version = ReadStoredByteHead(ar, 0x8D, 4, IDS_LOADERR_INDEX_EXPECTED, IDS_LOADERR_INDEX_FORMAT);
    // The register's records, as the open checks the entries against them (CReg::
    // CheckLoadedEntries), so that entries left in the file are checked as they pass.
    const CRegMap* pMap = m_pReg ? &m_pReg->m_allocMap : nullptr;
    m_entries.Serialize(ar, pMap ? pMap->GetWords() : nullptr, pMap ? unsigned(pMap->GetCapacity() + 1) : 0);
    return version;
}

BOOL CRegIndex::ReadDefinition(CArchive& ar, BYTE version)
{
    ar.BeginCrcBlock();
    WORD w = 0;
    ar >> w;
    m_nSortKind = w;
    m_compareData.Serialize(ar);
    m_matchData.Serialize(ar);
    ar >> m_strName >> m_strTitle;
    if (version >= 1)
        ar >> m_strDescription;
    else
        m_strDescription.Empty();
    if (version < 3) {
        CFieldArray fields;
        fields.Serialize(ar);
        m_columns.SetFromFieldArray(fields);
    } else {
        m_columns.SerializeItems(ar);
    }
    DWORD dw = 0;
    ar >> dw;
    m_nPicture1 = int(LONG(dw));
    ar >> dw;
    m_nPicture2 = int(LONG(dw));
    ar >> w;
    m_bTagCachesEnabled = w != 0;
    if (w != 0 && version <= 3) {
        ar >> dw;
        SkipLegacyBitmap(ar);
    }
    // The tagged entries are built again on first use.
    m_bTaggedBuilt = FALSE;
    ar >> w;
    m_nBalanceKind = short(w);
    WORD storedSize = 0;
    ar >> storedSize;
    if (storedSize != 0) {
        m_balances.SetSize(storedSize, 0);
        m_balances.Serialize(ar);
        if (m_balances.GetCount() > 0 && m_balances.GetItemSize() != storedSize)
            AfxThrowArchiveException(CArchiveException::genericException);
    } else {
        m_balances.SetSize(0, 0);
    }
    ar >> dw;
    m_nValidBalances = int(LONG(dw));
    if (m_nValidBalances < 0 || m_nValidBalances > m_balances.GetCount())
        m_nValidBalances = 0;
    if (storedSize != m_nBalanceItemSize) {
        // Balances of another size are computed again at the kind's size.
        const int n = m_balances.GetCount();
        m_balances.SetSize(m_nBalanceItemSize, m_nBalanceItemSize ? n : 0);
        m_taggedBalances.SetSize(m_nBalanceItemSize, m_nBalanceItemSize ? m_taggedBalances.GetCount() : 0);
        m_nValidBalances = 0;
        m_nValidTaggedBalances = 0;
    }
    ar >> w;
    m_nFlag = w;
    if (version < 2) {
        m_nIndexId = -1;
    } else {
        ar >> dw;
        m_nIndexId = int(LONG(dw));
    }
    const WORD computed = ar.EndCrcBlock();
    WORD stored = 0;
    ar >> stored;
    return stored == computed;
}

void CRegIndex::ResetDefinition()
{
    // Nothing half read stays behind.
    ResetEntries();
    m_compareData.RemoveAll();
    m_matchData.RemoveAll();
    m_matchData.m_nMode = 0;
    m_strName.Empty();
    m_strTitle.Empty();
    m_strDescription.Empty();
}

// ---- Filling and running balances ---------------------------------------------------------

namespace {
// The values of a source index's records by position, for the halving search.
class CIndexFieldValues : public CIndexValueSource {
public:
    CIndexFieldValues(const CRegIndex& index, EField field) : m_index(index), m_field(field) {}
    int GetCount() const override { return m_index.GetCount(); }
    const CFieldVal* GetValueAt(int nPos) override
    {
        // A resident record's value is read in place, a packed one's into the one value the
        // holder fills again for every probe: a search probes many records, and a copy of each
        // probed value would cost more than the comparison itself.
        const int entry = m_index.GetEntryAt(nPos);
        if (const CEnt* pEnt = m_index.m_pReg->GetResidentEnt(entry))
            if (const CFieldVal* pValue = pEnt->PeekFieldVal(m_field))
                return pValue;
        m_index.m_pReg->GetEntFieldVal(m_value, entry, m_field);
        return m_value.Get();
    }

private:
    const CRegIndex& m_index;
    EField m_field;
    CEntFieldValPtr m_value;
};

// The keys kept beside the entries answer the search's comparisons without reaching the
// records, which a search of a large index would otherwise fetch from all over memory; the
// values answer what the keys cannot.
class CIndexKeyComparer : public CIndexBoundComparer {
public:
    CIndexKeyComparer(const CRegIndex& index, CIndexValueSource& values, void* pContext)
        : CIndexBoundComparer(values, index.m_pReg, pContext), m_index(index),
          m_pKeys(index.HasKeys() ? const_cast<CRegIndex&>(index).GetKeys(CEnt::modeCurrent) : nullptr)
    {}
    void PrepareBound(const CFieldVal& bound, const CFieldCompareData& order) override
    {
        m_bKeys = m_pKeys && m_pKeys->PrepareBound(bound, order);
    }
    int CompareAt(int nPos, const CFieldVal& bound, const CFieldCompareData& order) override
    {
        int r = 0;
        if (m_bKeys && m_pKeys->CompareWithBound(m_index.GetEntryAt(nPos), r))
            return r;
        return CIndexBoundComparer::CompareAt(nPos, bound, order);
    }
    // By the keys, chunk by chunk of the entries (and onward from nFrom, where the range of a
    // condition for one value mostly ends), not position by position.
    int FindFirstPos(const CFieldVal& bound, const CFieldCompareData& order, int nFrom, bool bAfter) override
    {
        if (!m_bKeys)
            return CIndexBoundComparer::FindFirstPos(bound, order, nFrom, bAfter);
        bool bAnswered = true;
        const int pos = m_index.m_entries.FindFirstFrom(
            nFrom,
            [&](int e) {
                int r = 0;
                if (!m_pKeys->CompareWithBound(e, r))
                    bAnswered = false;
                return !bAnswered || (bAfter ? r > 0 : r >= 0);
            },
            [&](int e) { m_pKeys->PrefetchFirstKey(e); });
        // Keys of a form that cannot answer: the values decide.
        return bAnswered ? pos : CIndexBoundComparer::FindFirstPos(bound, order, nFrom, bAfter);
    }

private:
    const CRegIndex& m_index;
    CIndexKeyTable* m_pKeys;
    BOOL m_bKeys = FALSE;
};

}  // namespace

BOOL CRegIndex::Fill(const CRegIndex* pSource, void* pContext)
{
    if (!pSource || !m_pReg)
        return FALSE;
    const CRegIndexColItemArray columns = m_columns;
    const int nPicture1 = m_nPicture1, nPicture2 = m_nPicture2;
    ResetEntries();
    m_columns.Copy(columns);
    m_nPicture1 = nPicture1;
    m_nPicture2 = nPicture2;

    int first = 0, last = -1;
    pSource->GetMatchRange(m_matchData, first, last, pContext);
    if (first > last)
        return TRUE;
    auto keys = std::make_unique<CIndexKeyTable>(m_pReg, m_compareData, pContext);
    keys->DeferLinked();
    std::unique_ptr<CEnt> pScratch;
    std::vector<int> list;
    for (int pos = first; pos <= last; ++pos) {
        const int entry = pSource->GetEntryAt(pos);
        CEnt* pEnt = m_pReg->PeekEnt(entry, pScratch);
        if (pEnt && m_matchData.Matches(*pEnt, pContext)) {
            list.push_back(entry);
            keys->Fill(entry, *pEnt, CEnt::modeCurrent);
        }
    }
    keys->ResolveLinked(CEnt::modeCurrent);
    keys->Sort(list);
    m_entries.Assign(list);
    AdoptKeys(std::move(keys));
    return TRUE;
}

void CRegIndex::GetMatchRange(const CEntMatchData& search, int& nFirst, int& nLast, void* pContext) const
{
    nFirst = 0;
    nLast = GetCount() - 1;
    // Relaxed matching with two conditions or more may match outside any one condition's range.
    const int nConditions = search.GetConditionCount();
    if (nConditions == 0 || (nConditions > 1 && search.IsAnyMode()) || m_compareData.GetKeyCount() == 0 || !m_pReg)
        return;
    // An index searched often enough through its records' values keeps the keys of its records
    // from then on, so that the next searches compare kept keys.
    if (!HasKeys() && ++m_nValueSearches >= kValueSearchesBeforeKeys)
        const_cast<CRegIndex*>(this)->GetKeys(CEnt::modeCurrent);
    // Every match lies in the range of each condition on the first sort key.
    const CFieldCompareData& key = m_compareData.GetKey(0);
    CIndexFieldValues values(*this, key.GetField());
    CIndexKeyComparer comparer(*this, values, pContext);
    for (int i = 0; i < nConditions && nFirst <= nLast; ++i) {
        int first = 0, last = -1;
        if (!NarrowIndexRangeBy(search.GetCondition(i), key, comparer, first, last))
            continue;
        nFirst = std::max(nFirst, first);
        nLast = std::min(nLast, last);
    }
}

void CRegIndex::BuildTaggedEntries(const CRegMap& tagged)
{
    m_taggedEntries.RemoveAll();
    m_nFirstTagged = m_nLastTagged = -1;
    m_nTaggedCount = 0;
    for (int pos = 0; pos < m_entries.GetCount(); ++pos) {
        if (!tagged.IsSet(m_entries.GetAt(pos)))
            continue;
        m_taggedEntries.Add(m_entries.GetAt(pos));
        if (m_nFirstTagged < 0)
            m_nFirstTagged = pos;
        m_nLastTagged = pos;
        ++m_nTaggedCount;
    }
    m_bTaggedBuilt = TRUE;
    m_nTaggedFlags[0] = m_nTaggedFlags[1] = m_nTaggedFlags[2] = 1;
    m_nValidTaggedBalances = 0;
}

void CRegIndex::SetBalanceType(int nType)
{
    if (m_nBalanceItemSize <= 0 || nType < 0 || nType == m_nBalanceKind)
        return;
    m_nBalanceKind = nType;
    m_nValidBalances = m_nValidTaggedBalances = 0;
}

void CRegIndex::BalancesStaleFrom(BOOL bTagged, int nPos)
{
    if (m_nBalanceItemSize <= 0)
        return;
    int& valid = bTagged ? m_nValidTaggedBalances : m_nValidBalances;
    const unsigned gen = bTagged ? m_nTaggedBalancesGeneration : m_nBalancesGeneration;
    const CRegIndexEntries& entries = bTagged ? m_taggedEntries : m_entries;
    if (gen != entries.GetGeneration())
        valid = 0;  // changed where nobody said: nothing computed can be trusted
    else if (nPos < valid)
        valid = nPos < 0 ? 0 : nPos;
}

void CRegIndex::BalancesFollowEntries(BOOL bTagged)
{
    if (bTagged)
        m_nTaggedBalancesGeneration = m_taggedEntries.GetGeneration();
    else
        m_nBalancesGeneration = m_entries.GetGeneration();
}

int CRegIndex::ComputeBalancesUpTo(BOOL bTagged, int nPos)
{
    if (m_nBalanceItemSize <= 0 || m_nBalanceKind < 0 || !m_pReg || (bTagged && !m_bTaggedBuilt))
        return 0;
    const CRegIndexEntries& entries = bTagged ? m_taggedEntries : m_entries;
    CItemVector& balances = bTagged ? m_taggedBalances : m_balances;
    int& valid = bTagged ? m_nValidTaggedBalances : m_nValidBalances;
    unsigned& gen = bTagged ? m_nTaggedBalancesGeneration : m_nBalancesGeneration;
    if (gen != entries.GetGeneration()) {
        // The rows changed by a path that did not say where: start again from the top.
        valid = 0;
        gen = entries.GetGeneration();
    }
    const int count = entries.GetCount();
    if (count == 0)
        return 0;
    if (nPos > count - 1)
        nPos = count - 1;
    valid = valid < 0 ? 0 : (valid > count ? count : valid);
    if (nPos < valid)
        return 0;
    // Resizing keeps the rows above the first changed one.
    if (balances.GetCount() != count || balances.GetItemSize() != m_nBalanceItemSize)
        balances.SetSize(m_nBalanceItemSize, count);
    CEnt* pPrototype = m_pReg->GetSampleEnt();
    if (!pPrototype)
        return 0;
    int computed = 0;
    if (valid == 0) {
        pPrototype->ComputeFirstBalance(m_nBalanceKind, balances.GetItemPtr(0), m_pReg, entries.GetAt(0));
        valid = 1;
        ++computed;
    }
    for (int p = valid; p <= nPos; ++p) {
        pPrototype->ComputeNextBalance(m_nBalanceKind, balances.GetItemPtr(p - 1), balances.GetItemPtr(p), m_pReg,
                                       entries.GetAt(p));
        valid = p + 1;
        ++computed;
    }
    return computed;
}

const BYTE* CRegIndex::GetBalance(BOOL bTagged, int nPos) const
{
    const CItemVector& balances = bTagged ? m_taggedBalances : m_balances;
    const int valid = bTagged ? m_nValidTaggedBalances : m_nValidBalances;
    if (nPos < 0 || nPos >= valid || nPos >= balances.GetCount())
        return nullptr;
    return balances.GetItemPtr(nPos);
}
