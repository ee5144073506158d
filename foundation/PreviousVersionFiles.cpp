#include "foundation/PreviousVersionFiles.h"

#include "platform/base/FileSystem.h"

#include "foundation/StringUtil.h"

namespace {

// The current major version is 6, the previous ones 5 and 4. Only a name that ends with a
// blank and the digit is a version's folder ("Pedivar for Cavies 6", not "Data6").
BOOL EndsWithVersion(const CString& folder, char digit)
{
    const int n = folder.GetLength();
    return n >= 2 && folder[n - 1] == digit && folder[n - 2] == ' ';
}

CString WithVersion(const CString& folder, char digit)
{
    CString other = folder;
    other.SetAt(other.GetLength() - 1, digit);
    return other;
}

BOOL CopyIfThere(const CString& candidate, LPCTSTR lpszPath)
{
    // The copy goes through a temporary file: a failure leaves no half-made file.
    return FileExists(candidate) && CopyFile(candidate, lpszPath, TRUE);
}

}  // namespace

BOOL ImportFileFromPreviousVersion(LPCTSTR lpszPath, LPCTSTR lpszProgramFolder)
{
    if (!lpszPath || !*lpszPath || PathExists(lpszPath))
        return FALSE;
    CString folder, name;
    if (!SplitPath(lpszPath, &folder, &name) || name.IsEmpty())
        return FALSE;
    NormalizePath(folder, folder);
    if (EndsWithVersion(folder, '6')) {
        const CString candidate = AppendPath(WithVersion(folder, '5'), name);
        if (FileExists(candidate))
            return CopyIfThere(candidate, lpszPath);
    }
    const CString program = NormalizePath(lpszProgramFolder ? lpszProgramFolder : "");
    if (!EndsWithVersion(program, '6'))
        return FALSE;
    for (char digit : {'5', '4'}) {
        const CString candidate = AppendPath(WithVersion(program, digit), name);
        if (FileExists(candidate))
            return CopyIfThere(candidate, lpszPath);
    }
    return FALSE;
}
