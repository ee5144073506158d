#include "foundation/ItemVector.h"

#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"

#include "resources/foundation/ids/LoadErrors.h"

#include "foundation/PromptException.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr WORD kMagic = 0xFD01;
constexpr WORD kVersion = 0;

// The stored vector's magic word and version.
void ReadVectorHead(CArchive& ar)
{
    ReadStoredWordHead(ar, kMagic, kVersion, IDS_LOADERR_ITEM_VECTOR_EXPECTED, IDS_LOADERR_ITEM_VECTOR_FORMAT);
}

// The program uses 4 KB blocks; a stored block size beyond this is damage, and refusing it
// keeps a short file from asking for one huge block.
constexpr DWORD kMaxBlockSize = 16u << 20;

// Whether a stored geometry (d items a block of B bytes, items of s bytes, nCount of them in n
// blocks, e whole ones and f items in the last) agrees exactly.
bool IsStoredGeometry(DWORD d, DWORD s, DWORD nCount, DWORD B, DWORD e, DWORD f, DWORD n)
{
    if (nCount > 0)
        return s > 0 && B > 0 && B <= kMaxBlockSize && s <= B && B / s == d && d > 0 && nCount <= INT_MAX &&
               e == nCount / d && f == nCount % d && n == (f > 0 ? e + 1 : e);
    return e == 0 && f == 0 && n == 0 && (s == 0 || (B > 0 && B <= kMaxBlockSize && s <= B && B / s == d));
}

}  // namespace

CItemVector::CItemVector(const CItemVector& other) : CObject()
{
    Init();
    Copy(other);
}

CItemVector& CItemVector::operator=(const CItemVector& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

CItemVector::~CItemVector()
{
    FreeAll();
}

void CItemVector::Init()
{
    m_nItemsPerBlock = m_nItemSize = m_nCount = 0;
    m_nLastBlock = m_nLastCount = m_nBlockCount = 0;
    m_nBlockSize = nDefaultBlockSize;
    m_blocks.clear();  // the caller has freed the blocks, or there are none
}

BYTE* CItemVector::AllocBlock(BOOL bZero) const
{
    size_t n = size_t(m_nItemsPerBlock) * size_t(m_nItemSize);
    void* p = bZero ? std::calloc(n ? n : 1, 1) : std::malloc(n ? n : 1);
    if (p == nullptr)
        AfxThrowMemoryException();
    return static_cast<BYTE*>(p);
}

void CItemVector::FreeBlock(BYTE* pBlock, int nItems)
{
    if (pBlock != nullptr) {
        DestroyItems(pBlock, nItems, m_nItemSize);
        std::free(pBlock);
    }
}

void CItemVector::DestroyItems(BYTE*, int, int) {}

void CItemVector::FreeAll()
{
    for (size_t k = 0; k < m_blocks.size(); ++k)
        FreeBlock(m_blocks[k], ItemsInBlock(int(k)));
    m_blocks.clear();
    m_blocks.shrink_to_fit();
    // The geometry stays; with no blocks left there are no items either.
    m_nCount = m_nLastBlock = m_nLastCount = m_nBlockCount = 0;
}

void CItemVector::Copy(const CItemVector& other)
{
    if (this == &other)
        return;
    FreeAll();
    m_nItemsPerBlock = other.m_nItemsPerBlock;
    m_nItemSize = other.m_nItemSize;
    m_nCount = other.m_nCount;
    m_nBlockSize = other.m_nBlockSize;
    m_nLastBlock = other.m_nLastBlock;
    m_nLastCount = other.m_nLastCount;
    m_nBlockCount = 0;
    size_t nBytes = size_t(m_nItemsPerBlock) * size_t(m_nItemSize);
    m_blocks.reserve(other.m_blocks.size());
    for (BYTE* pSource : other.m_blocks) {
        BYTE* p = AllocBlock(FALSE);
        std::memcpy(p, pSource, nBytes);
        m_blocks.push_back(p);
        ++m_nBlockCount;
    }
}

void CItemVector::Swap(CItemVector& other) noexcept
{
    std::swap(m_nItemsPerBlock, other.m_nItemsPerBlock);
    std::swap(m_nItemSize, other.m_nItemSize);
    std::swap(m_nCount, other.m_nCount);
    std::swap(m_nBlockSize, other.m_nBlockSize);
    std::swap(m_nLastBlock, other.m_nLastBlock);
    std::swap(m_nLastCount, other.m_nLastCount);
    std::swap(m_nBlockCount, other.m_nBlockCount);
    m_blocks.swap(other.m_blocks);
}

void CItemVector::SetSize(int s, int nCount, int b, BOOL z)
{
    if (nCount < 0 || s < 0)
        AfxThrowInvalidArgException();
    if (s == m_nItemSize && b == m_nBlockSize && nCount == m_nCount)
        return;
    if (s == 0) {
        FreeAll();
        Init();
        m_nBlockSize = b;
        m_nCount = nCount;
        return;
    }
    const int B = std::max(s, b);
    const int d = B / s;
    const int e = nCount / d;
    const int f = nCount % d;
    const int n = f == 0 ? e : e + 1;
    const size_t bytesPerItem = size_t(s);

    if (B == m_nBlockSize && s == m_nItemSize) {
        if (nCount == 0) {
            FreeAll();
            m_nCount = m_nLastBlock = m_nLastCount = m_nBlockCount = 0;
            return;
        }
        if (nCount < m_nCount) {
            for (int k = m_nBlockCount - 1; k >= n; --k)
                FreeBlock(m_blocks[size_t(k)], ItemsInBlock(k));
            m_blocks.resize(size_t(n));
        } else if (n == m_nBlockCount) {
            if (z) {
                // Only the last block changes: zero its newly used places.
                int from = m_nLastCount, to = f == 0 ? d : f;
                std::memset(m_blocks[size_t(n - 1)] + size_t(from) * bytesPerItem, 0, size_t(to - from) * bytesPerItem);
            }
        } else {
            if (z && m_nLastCount > 0) {
                std::memset(m_blocks[size_t(m_nBlockCount - 1)] + size_t(m_nLastCount) * bytesPerItem, 0,
                            size_t(d - m_nLastCount) * bytesPerItem);
            }
            m_blocks.reserve(size_t(n));
            while (int(m_blocks.size()) < n)
                m_blocks.push_back(AllocBlock(z));
        }
        m_nCount = nCount;
        m_nLastBlock = e;
        m_nLastCount = f;
        m_nBlockCount = n;
        return;
    }

    // A new geometry: copy item by item into new blocks, freeing each old block once passed.
    std::vector<BYTE*> blocks(size_t(n), nullptr);
    const int oldD = m_nItemsPerBlock, oldS = m_nItemSize, oldCount = oldS > 0 ? m_nCount : 0;
    const size_t copyBytes = size_t(std::min(oldS, s));
    const int oldItemSize = m_nItemSize;
    try {
        m_nItemsPerBlock = d;
        m_nItemSize = s;
        for (int i = 0; i < nCount; ++i) {
            BYTE*& dest = blocks[size_t(i / d)];
            if (dest == nullptr)
                dest = AllocBlock(z);
            BYTE* pTo = dest + size_t(i % d) * bytesPerItem;
            if (i < oldCount) {
                const BYTE* pFrom = m_blocks[size_t(i / oldD)] + size_t(i % oldD) * size_t(oldS);
                std::memcpy(pTo, pFrom, copyBytes);
                if (copyBytes < bytesPerItem)
                    std::memset(pTo + copyBytes, 0, bytesPerItem - copyBytes);
            }
        }
    } catch (...) {
        for (BYTE* p : blocks)
            std::free(p);
        m_nItemsPerBlock = oldD;
        m_nItemSize = oldItemSize;
        throw;
    }
    m_nItemsPerBlock = oldD;
    m_nItemSize = oldItemSize;
    FreeAll();
    m_blocks = std::move(blocks);
    m_nItemsPerBlock = d;
    m_nItemSize = s;
    m_nBlockSize = B;
    m_nCount = nCount;
    m_nLastBlock = e;
    m_nLastCount = f;
    m_nBlockCount = n;
}

BYTE* CItemVector::GrowByOne(BOOL bZero)
{
    if (m_nItemSize <= 0)
        AfxThrowInvalidArgException();  // no item size yet: there is nowhere to put an item
    SetSize(m_nItemSize, m_nCount + 1, m_nBlockSize, bZero);
    return GetItemPtr(m_nCount - 1);
}

BYTE* CItemVector::InsertAt(int nIndex, const void* pSource)
{
    if (nIndex < 0 || nIndex > m_nCount || m_nItemSize <= 0)
        AfxThrowInvalidArgException();
    Resize(m_nCount + 1);
    InsertGapAt(nIndex);
    BYTE* p = GetItemPtr(nIndex);
    if (pSource != nullptr)
        std::memcpy(p, pSource, size_t(m_nItemSize));
    else
        std::memset(p, 0, size_t(m_nItemSize));
    return p;
}

void CItemVector::RemoveAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nCount)
        AfxThrowInvalidArgException();
    CloseGapAt(nIndex);
    Resize(m_nCount - 1);
}

void CItemVector::SwapItems(int i, int j)
{
    if (i == j)
        return;
    BYTE tmp[64];
    BYTE *a = GetItemPtr(i), *b = GetItemPtr(j);
    for (int done = 0; done < m_nItemSize; done += int(sizeof tmp)) {
        size_t n = size_t(std::min<int>(int(sizeof tmp), m_nItemSize - done));
        std::memcpy(tmp, a + done, n);
        std::memcpy(a + done, b + done, n);
        std::memcpy(b + done, tmp, n);
    }
}

void CItemVector::InsertGapAt(int nIndex)
{
    const int d = m_nItemsPerBlock, last = m_nCount - 1;
    if (nIndex < 0 || nIndex > last)
        return;
    const size_t s = size_t(m_nItemSize);
    const int kFirst = nIndex / d;
    for (int k = last / d; k >= kFirst; --k) {
        BYTE* block = m_blocks[size_t(k)];
        int lo = k == kFirst ? nIndex % d : 0;
        int hi = k == last / d ? last % d : d - 1;
        if (hi > lo)
            std::memmove(block + size_t(lo + 1) * s, block + size_t(lo) * s, size_t(hi - lo) * s);
        if (k > kFirst)
            std::memcpy(block, m_blocks[size_t(k - 1)] + size_t(d - 1) * s, s);
    }
}

void CItemVector::CloseGapAt(int nIndex)
{
    const int d = m_nItemsPerBlock, last = m_nCount - 1;
    if (nIndex < 0 || nIndex > last)
        return;
    const size_t s = size_t(m_nItemSize);
    const int kLast = last / d;
    for (int k = nIndex / d; k <= kLast; ++k) {
        BYTE* block = m_blocks[size_t(k)];
        int lo = k == nIndex / d ? nIndex % d : 0;
        int hi = k == kLast ? last % d : d - 1;
        if (hi > lo)
            std::memmove(block + size_t(lo) * s, block + size_t(lo + 1) * s, size_t(hi - lo) * s);
        if (k < kLast)
            std::memcpy(block + size_t(d - 1) * s, m_blocks[size_t(k + 1)], s);
    }
}

namespace {
// Where n items appended in one piece start: the free places of the last block are skipped
// when they are too few.
int ContiguousStart(int nCount, int nLastCount, int nItemsPerBlock, int n)
{
    const int nFree = nLastCount == 0 ? 0 : nItemsPerBlock - nLastCount;
    return nFree < n ? nCount + nFree : nCount;
}
}  // namespace

BOOL CItemVector::CanAppendContiguous(int n) const
{
    if (n <= 0 || m_nItemSize <= 0 || n > m_nItemsPerBlock)
        return FALSE;
    const long long nNewCount = (long long)ContiguousStart(m_nCount, m_nLastCount, m_nItemsPerBlock, n) + n;
    return m_nCount == 0 || nNewCount <= 64999;
}

BYTE* CItemVector::AppendContiguous(int n, const void* pSource)
{
    if (!CanAppendContiguous(n))
        return nullptr;
    const int nStart = ContiguousStart(m_nCount, m_nLastCount, m_nItemsPerBlock, n);
    const long long nNewCount = (long long)nStart + n;
    SetSize(m_nItemSize, int(nNewCount), m_nBlockSize, TRUE);
    BYTE* p = GetItemPtr(nStart);
    if (pSource != nullptr)
        std::memcpy(p, pSource, size_t(n) * size_t(m_nItemSize));
    return p;
}

BOOL CItemVector::CheckUnique(int& nIndex) const
{
    DWORD maxValue = 0;
    for (int i = 0; i < m_nCount; ++i)
        maxValue = std::max(maxValue, GetDWordAt(i));
    if (maxValue < (1u << 26)) {
        std::vector<bool> seen(size_t(maxValue) + 1);
        for (int i = 0; i < m_nCount; ++i) {
            DWORD v = GetDWordAt(i);
            if (seen[v]) {
                nIndex = i;
                return FALSE;
            }
            seen[v] = true;
        }
        return TRUE;
    }
    // Large values: sort (value, position) pairs instead of a huge bit array.
    std::vector<std::pair<DWORD, int>> items;
    items.reserve(size_t(m_nCount));
    for (int i = 0; i < m_nCount; ++i)
        items.emplace_back(GetDWordAt(i), i);
    std::sort(items.begin(), items.end());
    int firstRepeat = INT_MAX;
    for (size_t i = 1; i < items.size(); ++i) {
        if (items[i].first == items[i - 1].first)
            firstRepeat = std::min(firstRepeat, items[i].second);
    }
    if (firstRepeat == INT_MAX)
        return TRUE;
    nIndex = firstRepeat;
    return FALSE;
}

int CItemVector::FindValue(DWORD dw) const
{
    for (int k = 0; k < m_nBlockCount; ++k) {
        const DWORD* p = reinterpret_cast<const DWORD*>(m_blocks[size_t(k)]);
        int nItems = ItemsInBlock(k);
        for (int j = 0; j < nItems; ++j) {
            if (p[j] == dw)
                return k * m_nItemsPerBlock + j;
        }
    }
    return -1;
}

void CItemVector::DeleteObjects()
{
    for (int i = 0; i < m_nCount; ++i) {
        CObject* p = *reinterpret_cast<CObject**>(GetItemPtr(i));
        delete p;
    }
    SetSize(m_nItemSize, 0, m_nBlockSize, FALSE);
}

void CItemVector::CountSerializedBytes(CArchive& ar)
{
    ar.CountStoredBytes(int(std::min<long long>((long long)m_nCount * m_nItemSize, INT_MAX)));
}

void CItemVector::WriteOrReadItems(CArchive& ar, BYTE* pBlock, int nItems, int nItemSize)
{
    UINT nBytes = UINT(nItems) * UINT(nItemSize);
    if (ar.IsStoring())
        ar.Write(pBlock, nBytes);
    else if (ar.Read(pBlock, nBytes) != nBytes)
        ThrowPromptException(IDS_LOADERR_INVALID_ITEM_VECTOR, 6);
}

void CItemVector::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kMagic << kVersion;
        ar.BeginCrcBlock();
        ar << WORD(0);
        ar << DWORD(m_nItemsPerBlock) << DWORD(m_nItemSize) << DWORD(m_nCount) << DWORD(m_nBlockSize)
           << DWORD(m_nLastBlock) << DWORD(m_nLastCount) << DWORD(m_nBlockCount);
        for (int k = 0; k < m_nBlockCount; ++k)
            WriteOrReadItems(ar, m_blocks[size_t(k)], ItemsInBlock(k), m_nItemSize);
        ar << ar.EndCrcBlock();
        return;
    }

    SetSize(m_nItemSize, 0, m_nBlockSize, FALSE);
    ReadVectorHead(ar);

    const int depth = ar.GetCrcDepth();
    std::vector<BYTE*> blocks;
    DWORD d = 0, s = 0, nCount = 0, B = 0, e = 0, f = 0, n = 0;
    try {
        ar.BeginCrcBlock();
        WORD wFlag;
        ar >> wFlag >> d >> s >> nCount >> B >> e >> f >> n;
        (void)wFlag;  // a short last block would break later growth; every block gets d items

        // The geometry must agree exactly before anything is allocated.
        if (!IsStoredGeometry(d, s, nCount, B, e, f, n))
            ThrowPromptException(IDS_LOADERR_INVALID_ITEM_VECTOR, 3);
        // Every item is stored, so a count the rest of the file cannot hold is a cut-off file.
        if (ULONGLONG(nCount) * s > ar.GetRemainingBytes())
            ThrowPromptException(IDS_LOADERR_INVALID_ITEM_VECTOR, 6);

        const size_t blockBytes = size_t(d) * size_t(s);
        blocks.reserve(n);
        for (DWORD k = 0; k < n; ++k) {
            BYTE* p = static_cast<BYTE*>(std::malloc(blockBytes ? blockBytes : 1));
            if (p == nullptr)
                AfxThrowMemoryException();
            blocks.push_back(p);
            int nItems = int(k == e ? f : d);
            WriteOrReadItems(ar, p, nItems, int(s));
            std::memset(p + size_t(nItems) * s, 0, blockBytes - size_t(nItems) * s);
        }
        WORD wCrc = ar.EndCrcBlock();
        WORD wStored;
        ar >> wStored;
        if (wStored != wCrc)
            ThrowPromptException(IDS_LOADERR_INVALID_ITEM_VECTOR, 5);

        FreeAll();
        m_blocks = std::move(blocks);
        m_nItemsPerBlock = int(d);
        m_nItemSize = int(s);
        m_nCount = int(nCount);
        m_nBlockSize = int(B);
        m_nLastBlock = int(e);
        m_nLastCount = int(f);
        m_nBlockCount = int(n);
    } catch (...) {
        for (size_t k = 0; k < blocks.size(); ++k) {
            DestroyItems(blocks[k], int(k == e ? f : d), int(s));
            std::free(blocks[k]);
        }
        while (ar.GetCrcDepth() > depth)
            ar.EndCrcBlock();
        throw;
    }
}

const BYTE* CItemVector::ReadItemsInPlace(CArchive& ar, int& nItemSize, int& nCount, CPass* pPass)
{
    PV_ASSERT(ar.IsLoading() && ar.GetFileImage());
    nItemSize = 0;
    nCount = 0;
    ReadVectorHead(ar);

    const int depth = ar.GetCrcDepth();
    try {
        ar.BeginCrcBlock();
        WORD wFlag;
        DWORD d = 0, s = 0, count = 0, B = 0, e = 0, f = 0, n = 0;
        ar >> wFlag >> d >> s >> count >> B >> e >> f >> n;
        (void)wFlag;
        if (!IsStoredGeometry(d, s, count, B, e, f, n))
            ThrowPromptException(IDS_LOADERR_INVALID_ITEM_VECTOR, 3);
        // Every item is stored, so a count the rest of the file cannot hold is a cut-off file.
        const ULONGLONG nBytes = ULONGLONG(count) * s;
        if (nBytes > ar.GetRemainingBytes() || nBytes > UINT_MAX)
            ThrowPromptException(IDS_LOADERR_INVALID_ITEM_VECTOR, 6);
        // The blocks lie one after another: the items are stored whole, every block but the
        // last full.
        const BYTE* p = nullptr;
        if (pPass && nBytes > 0)
            pPass->bPassed = ar.PassOverInImage(UINT(nBytes), s, pPass->see, pPass->passed) != FALSE;
        if (nBytes > 0 && !(pPass && pPass->bPassed))
            p = ar.ReadInPlace(UINT(nBytes));
        const WORD wCrc = ar.EndCrcBlock();
        WORD wStored;
        ar >> wStored;
        if (wStored != wCrc)
            ThrowPromptException(IDS_LOADERR_INVALID_ITEM_VECTOR, 5);
        nItemSize = int(s);
        nCount = int(count);
        return p;
    } catch (...) {
        while (ar.GetCrcDepth() > depth)
            ar.EndCrcBlock();
        throw;
    }
}

void CSignedItemVector::CheckLoadedItemSize(CArchive& ar, int nItemSize, UINT nStringId)
{
    CItemVector::Serialize(ar);
    if (ar.IsLoading() && m_nItemSize != nItemSize) {
        FreeAll();
        Init();
        SetSize(nItemSize, 0, nDefaultBlockSize, TRUE);
        ThrowPromptException(nStringId, 1);
    }
}
