#include "exchange/ExportOutput.h"

#include "platform/base/Assert.h"
#include "platform/base/Exceptions.h"

#include "registers/UnreliableEnts.h"

#include "exchange/ImportReport.h"

#include <algorithm>

void CExportBytes::Write(const void* pData, size_t nCount)
{
    const auto* p = static_cast<const BYTE*>(pData);
    m_bytes.insert(m_bytes.end(), p, p + nCount);
}

CExportFile::CExportFile(LPCTSTR pszTarget)
    : m_strTarget(pszTarget), m_own(std::make_unique<CSaveTempFile>()), m_file(*m_own)
{
    m_file.Create(pszTarget);
}

CExportFile::CExportFile(CSaveTempFile& file) : m_file(file) {}

// Writers give a line at a time; the bytes gather here and reach the file in large blocks.
void CExportFile::Write(const void* pData, size_t nCount)
{
    const auto* p = static_cast<const BYTE*>(pData);
    if (m_buffer.size() + nCount <= kBufferSize) {
        m_buffer.insert(m_buffer.end(), p, p + nCount);
        return;
    }
    Flush();
    if (nCount < kBufferSize) {
        m_buffer.insert(m_buffer.end(), p, p + nCount);
        return;
    }
    WriteThrough(p, nCount);
}

void CExportFile::Flush()
{
    // Emptied first: after a failed write the file is not committed, and nothing is written twice.
    std::vector<BYTE> pending;
    pending.swap(m_buffer);
    m_buffer.reserve(kBufferSize);
    WriteThrough(pending.data(), pending.size());
}

void CExportFile::WriteThrough(const BYTE* p, size_t nCount)
{
    while (nCount > 0) {
        const size_t nChunk = std::min<size_t>(nCount, 1u << 30);
        m_file.GetFile().Write(p, static_cast<UINT>(nChunk));
        p += nChunk;
        nCount -= nChunk;
    }
}

void CExportFile::Commit()
{
    PV_ASSERT(m_own);  // a file of a set is committed by the set
    Flush();
    m_file.CommitReplace(m_strTarget);
}

BOOL RunExportToFile(LPCTSTR pszTarget, CImportReport& report, const std::function<void(CExportOutput&)>& write)
{
    try {
        CExportFile file(pszTarget);
        write(file);
        if (report.MustRollBack())
            return FALSE;
        file.Commit();
        return TRUE;
    } catch (CException& e) {
        report.AddException(e);
        return FALSE;
    }
}

void WarnOfUnreliableEnts(const CUnreliableEnts& damaged, CImportReport& report)
{
    // The report keeps its messages on a line each: the records are named in one.
    constexpr int kNamed = 20;
    if (!damaged.IsEmpty()) {
        CString text = damaged.GetWarning("exported", kNamed);
        text.Replace("\n", " ");
        report.Warn(CImportPlace(), text);
    }
}
