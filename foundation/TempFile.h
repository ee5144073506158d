#pragma once
// The program's temporary files (page files, scratch copies). Each is made with a unique,
// unguessable name in the program's private temporary folder (mode 0600), used through the
// descriptor that made it, and deleted when the object goes, whatever path the code takes.
// Only the file it made is ever deleted: never a folder, never a file found by its name.
#include "platform/base/TempFile.h"

class CTempFile {
public:
    // Makes the file "_pv<pid>_XXXXXX.<extension>" (extension "tmp" when none is given).
    // Throws CFileException when it cannot be made.
    explicit CTempFile(LPCTSTR extension = nullptr);
    CTempFile(const CTempFile&) = delete;
    CTempFile& operator=(const CTempFile&) = delete;

    CString GetFilePath() const { return m_file.GetFilePath(); }
    CFile& GetFile() { return m_file.GetFile(); }
    // Deletes the file now (the destructor does nothing more).
    void Delete() { m_file.Delete(); }

private:
    CSecureTempFile m_file;
};
