// The document's page file: before-images of records changed in a change batch that do not
// fit in memory, written back to back and read again when the batch ends. It is a private
// temporary file (unique name, mode 0600, used through the descriptor that made it) made on
// first use and deleted when the batch is committed or the document goes.
//
// Each image: entry number, back-link count, back-link bytes b, packed bytes p and the record
// flag word (32-bit little-endian each), then the b back-link bytes and the p packed bytes.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <memory>
#include <vector>

class CTempFile;

struct CPagedEnt {
    int nEntry = 0;
    int nBackLinkCount = 0;
    std::vector<BYTE> backLinks;
    std::vector<BYTE> packed;
    DWORD dwFlags = 0;
};

class CPageFile {
public:
    enum { HEADER_SIZE = 20 };
    // Parts of an image that a read can fail on.
    enum EPart { partNone = -1, partHeader = 0, partBackLinks = 1, partPacked = 2 };

    CPageFile();
    ~CPageFile();
    CPageFile(const CPageFile&) = delete;
    CPageFile& operator=(const CPageFile&) = delete;

    BOOL IsOpen() const { return m_pFile != nullptr; }
    // Appends an image at the end of the file (made on first use) and gives its position.
    // A file that cannot be made or written (a full disk, for example) gives FALSE with the
    // error text: the file is cut back to what it held before, so every earlier image stays
    // readable. Never raises.
    BOOL Append(const CPagedEnt& ent, DWORD& dwPos, CString& strError);
    // Reads the image at the position. FALSE with the part that could not be read whole; the
    // lengths in the header are checked against the file before anything is allocated.
    BOOL Read(DWORD dwPos, CPagedEnt& ent, EPart& failedPart);
    // Closes and deletes the file (nothing when there is none).
    void Close();
    CString GetFilePath() const;
    ULONGLONG GetLength() const;

private:
    std::unique_ptr<CTempFile> m_pFile;
};
