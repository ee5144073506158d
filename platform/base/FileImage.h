// The bytes of a whole file in memory at once, for readers that go on pointing into them (a
// database's packed records) instead of copying them out: either a copy read into fresh memory
// or, where the system allows it, the file itself mapped and kept as it was when it was mapped
// (MapFile). Each reader holds the bytes it points into; the pages that no reader holds any more
// go back to the system, so that the image takes no more memory than what still lies in it.
#pragma once

#include "platform/base/Types.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CFileImage {
public:
    // Room for nBytes, not read yet (the caller fills it); throws CMemoryException.
    explicit CFileImage(size_t nBytes);
    // The nBytes of the ordinary file open on fd from nOffset on, mapped instead of copied, or
    // null, with nothing changed, where that cannot be done here (the caller copies them then).
    // The image goes on holding the bytes as they are now when another program writes to the
    // file or shortens it (see FileImage.cpp).
    static std::unique_ptr<CFileImage> MapFile(int fd, ULONGLONG nOffset, size_t nBytes);
    ~CFileImage();
    CFileImage(const CFileImage&) = delete;
    CFileImage& operator=(const CFileImage&) = delete;

    BYTE* GetData() { return m_pData; }
    const BYTE* GetData() const { return m_pData; }
    size_t GetSize() const { return m_nSize; }
    // Whether p .. p + n lies in the image.
    bool Contains(const void* p, size_t n) const
    {
        const auto at = reinterpret_cast<uintptr_t>(p), start = reinterpret_cast<uintptr_t>(m_pData);
        return at >= start && n <= m_nSize && at - start <= m_nSize - n;
    }
    // A reader points into these bytes from now on, and stops doing so (Release with the same
    // bytes). Pages that nobody holds after ReleaseUnheld have gone back to the system: what
    // they held is not to be read again.
    void Hold(const void* p, size_t n);
    void Release(const void* p, size_t n);
    // Hands every page that nobody holds back to the system (those given back before stay so).
    void ReleaseUnheld();
    // The bytes of the pages still kept.
    size_t GetKeptBytes() const { return m_nKeptPages * kPage; }
    // Whether the bytes are the file's own pages (MapFile) rather than a copy.
    bool IsFileMapping() const { return m_fdLease >= 0; }

private:
    static constexpr size_t kPage = 4096;
    static constexpr size_t kLargePage = size_t(2) << 20;  // the processor's large page (x86-64, AArch64)
    // Pages of a released run given back at once, once this many are waiting.
    static constexpr size_t kReleaseBatch = 256;
    CFileImage() = default;
    void GiveBack(size_t nFirst, size_t nCount);
    void FlushWaiting();
    // The first byte of the first page: a file's bytes are mapped from the page boundary below
    // the first one the image holds, m_nLead bytes before it.
    BYTE* GetBase() const { return m_pData - m_nLead; }
    size_t PageOf(const void* p) const
    {
        return (static_cast<size_t>(static_cast<const BYTE*>(p) - m_pData) + m_nLead) / kPage;
    }

    BYTE* m_pData = nullptr;
    size_t m_nSize = 0;
    size_t m_nMapped = 0;
    size_t m_nLead = 0;
    // A file mapping: the image's own descriptor of the file, which holds the read lease, and
    // its place in the table the lease's signal looks in.
    int m_fdLease = -1;
    int m_nSlot = -1;
    // Per page: how many holders point into it; kGone once it went back to the system.
    std::vector<uint32_t> m_holders;
    static constexpr uint32_t kGone = UINT32_MAX;
    std::vector<size_t> m_waiting;  // pages that lost their last holder, not given back yet
    size_t m_nKeptPages = 0;
};
