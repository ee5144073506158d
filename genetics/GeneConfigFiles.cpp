/*
 * Lists, checks, installs and edits gene configuration files without touching the configuration
 * held in memory, so a changed file takes effect only at a later load. The listing yields bare
 * names, which the loading step joins to the same folder and parses into a throwaway CGenomeSet,
 * keeping just its descriptive texts. Installing copies a chosen file over the one in the data
 * folder, while the editor gets raw lines and hands them back to be written. Failures come back as
 * text for the caller to show.
 */
#include "genetics/GeneConfigFiles.h"

#include "platform/base/Exceptions.h"
#include "platform/base/File.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Folders.h"
#include "platform/base/TempFile.h"

#include "foundation/CopyFiles.h"
#include "foundation/FileKinds.h"
#include "foundation/StringUtil.h"

#include "genetics/GeneConfigLoader.h"
#include "genetics/Genome.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <vector>

namespace {
// A configuration is text of a few hundred kilobytes; a file beyond this is not one.
constexpr ULONGLONG kMaxConfigurationBytes = 64ull * 1024 * 1024;
}  // namespace

CString GetStandardGeneConfigurationsFolder()
{
    return AppendPath(GetResourcesFolder(), "genetics");
}

void ListStandardGeneConfigurationFiles(LPCTSTR folder, CStringArray& names)
{
    names.RemoveAll();
    CDirListArray entries;
    if (!FolderExists(folder) || !entries.Fill(AppendPath(folder, "*")))
        return;
    // The outer loop puts the txt group ahead of the gen group; files with other extensions match
    // neither and are left out.
    for (const char* extension : {"txt", "gen"}) {
        std::vector<CString> group;
        for (int i = 0; i < entries.GetSize(); ++i) {
            const CDirListEntry& entry = entries[i];
            if (!entry.IsDirectory() && CompareNoCase(GetPathExtension(entry.strFileName), extension) == 0)
                group.push_back(entry.strFileName);
        }
        std::sort(group.begin(), group.end(),
                  [](const CString& a, const CString& b) { return CompareNoCase(a, b) < 0; });
        for (const CString& name : group)
            names.Add(name);
    }
}

CString LoadStandardGeneConfiguration(LPCTSTR folder, LPCTSTR fileName, CStandardGeneConfiguration& out)
{
    const int kind = CompareNoCase(GetPathExtension(fileName), "gen") == 0 ? FILEKIND_GENETICS : FILEKIND_TEXT;
    CStringArray lines;
    CString error;
    std::unique_ptr<CGenomeSet> set;
    // When reading fails, error is filled and set stays null; the return on a non-empty error
    // below keeps that null from being used.
    if (ReadGeneConfigurationLines(AppendPath(folder, fileName), kind, lines, FALSE, &error)) {
        CArray<int, int> numbers;
        numbers.SetSize(lines.GetSize());
        for (int i = 0; i < lines.GetSize(); ++i)
            numbers[i] = i + 1;
        set = std::make_unique<CGenomeSet>();
        error = set->Load(lines, numbers, FALSE);
    }
    if (!error.IsEmpty()) {
        CString message;
        message.Format("Error in standard gene configuration '%s', %s", fileName, error.GetString());
        if (kind == FILEKIND_GENETICS)
            message += " Please report this error.";
        return message;
    }
    // Reached only after a full load, so on an error out keeps its former contents.
    out.fileName = fileName;
    out.description = set->GetDescriptionText();
    out.notes = set->GetNotes();
    out.version = set->GetVersionText();
    return CString();
}

BOOL ReplaceGeneConfigurationFile(LPCTSTR source, int kind, BOOL removeOther, CString& error)
{
    error.Empty();
    const CString folder = GetDataFolder();
    const bool gen = kind == FILEKIND_GENETICS;
    const CString target = AppendPath(folder, gen ? GENETICS_ENCIPHERED_FILE : GENETICS_TEXT_FILE);
    const CString other = AppendPath(folder, gen ? GENETICS_TEXT_FILE : GENETICS_ENCIPHERED_FILE);
    if (IsSameFile(source, target))
        return TRUE;
    // The platform's copy writes a temporary file beside the target and renames it into place.
    errno = 0;
    if (!CopyFile(source, target, FALSE)) {
        // errno was cleared just before the copy, so a nonzero value comes from this call.
        error.Format("Failed to copy the file %s to %s (%s).", source, target.GetString(),
                     errno ? SystemErrorText(errno).GetString() : "unknown error");
        return FALSE;
    }
    // GetGeneConfigurationFile prefers the text file when both exist, so a newly installed
    // enciphered one is used only once the text file is gone.
    if (removeOther && FileExists(other))
        DeleteFile(other);
    return TRUE;
}

BOOL ReadGeneConfigurationForEdit(LPCTSTR path, CStringArray& lines, CString& error)
{
    lines.RemoveAll();
    error.Empty();
    // Only a name that holds nothing starts an empty configuration: anything else there (a
    // FIFO, a folder) is opened, and refused with what it is.
    if (!PathExists(path))
        return TRUE;
    CString text;
    try {
        CFile file(path, CFile::modeRead);
        const ULONGLONG length = file.GetLength();
        // Checked before the buffer is allocated; the limit also keeps the length within the
        // narrower casts to UINT and int below.
        if (length > kMaxConfigurationBytes) {
            error.Format("The file '%s' is too large to be a gene configuration.", path);
            return FALSE;
        }
        std::vector<char> data(static_cast<size_t>(length));
        if (length && file.Read(data.data(), static_cast<UINT>(length)) != length) {
            error.Format("Failed to read from gene configuration file %s", path);
            return FALSE;
        }
        text = CString(data.data(), static_cast<int>(data.size()));
    } catch (const CException& e) {
        error.Format("Failed to open gene configuration file %s for read access%s", path,
                     FileErrorReason(e).GetString());
        return FALSE;
    }
    ConvertCRLFToLF(text);
    // Blank lines inside the text are kept: "a\n\nb\n" splits into a, an empty line, b and a final
    // empty piece, of which only the last is dropped. A text without a closing line end keeps its
    // last line.
    SplitString(text, lines, '\n', SPLIT_KEEPEMPTY);
    // The last line end makes no line of its own.
    if (lines.GetSize() && lines[lines.GetSize() - 1].IsEmpty())
        lines.RemoveAt(lines.GetSize() - 1);
    return TRUE;
}

BOOL WriteGeneConfigurationText(LPCTSTR path, const CStringArray& lines, CString& error)
{
    error.Empty();
    try {
        CSaveTempFile file;
        file.Create(path);
        CString text;
        for (int i = 0; i < lines.GetSize(); ++i)
            text += lines[i] + "\n";
        if (!text.IsEmpty())
            file.GetFile().Write(text.GetString(), static_cast<UINT>(text.GetLength()));
        // The target changes only at this call; a failure while writing leaves it alone. An empty
        // list gives an empty file, and a text that lacked a final line end gains one.
        file.CommitReplace(path);
    } catch (const CException&) {
        error.Format("Failed to write to gene configuration file %s", path);
        return FALSE;
    }
    return TRUE;
}
