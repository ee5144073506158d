/*
 * Finds the program's standard folders by trying sources in turn, such as an environment variable,
 * the desktop's user-dirs file or the password database, and then a fallback. Answers are worked
 * out afresh on each call, so a changed environment or disk shows at once. The only state kept is
 * the folder identity and the data folder override, both read by GetDataFolder, so set them before
 * the first call that creates the folder. Many lookups end in GetHomeFolder.
 */
#include "platform/base/Folders.h"

#include "platform/base/FileSystem.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <string>
#include <unistd.h>

#ifndef PEDIVAR_SOURCE_RESOURCES
#define PEDIVAR_SOURCE_RESOURCES ""
#endif

namespace {

CString g_company = "Quorel Technologies Ltd";
CString g_programFolder = "Pedivar";
CString g_dataOverride;

CString TrimSlashes(CString path)
{
    // The length test keeps a lone "/" intact: "/a//" becomes "/a", and "//" becomes "/".
    while (path.GetLength() > 1 && path[path.GetLength() - 1] == '/')
        path = path.Left(path.GetLength() - 1);
    return path;
}

// An absolute folder from the environment, or empty (relative values are ignored, as the
// desktop specifications ask).
CString EnvFolder(const char* name)
{
    const char* v = std::getenv(name);
    if (!v || v[0] != '/')
        return CString();
    return TrimSlashes(v);
}

// The folder named in the desktop's user-dirs file ("XDG_DOCUMENTS_DIR="$HOME/Documents"").
CString UserDir(const char* key)
{
    CString file = JoinPath(GetConfigFolder(), "user-dirs.dirs");
    FILE* f = std::fopen(file, "re");
    if (!f)
        return CString();
    CString result;
    char line[4096];
    size_t keyLen = std::strlen(key);
    while (std::fgets(line, sizeof line, f)) {
        // The '=' must follow the key directly, so a longer name that merely starts with the key
        // does not match; comment lines fail the comparison too.
        if (std::strncmp(line, key, keyLen) != 0 || line[keyLen] != '=')
            continue;
        std::string v = line + keyLen + 1;
        // The line end has to go first, or the closing quote would not be the last character
        // tested below.
        while (!v.empty() && (v.back() == '\n' || v.back() == '\r'))
            v.pop_back();
        if (v.size() < 2 || v.front() != '"' || v.back() != '"')
            continue;
        v = v.substr(1, v.size() - 2);
        std::string path;
        // With a home of "/home/ann", "$HOME/Documents" drops its first five characters and
        // becomes "/home/ann/Documents". Values that are neither $HOME-based nor absolute are
        // skipped.
        if (v.rfind("$HOME", 0) == 0)
            path = std::string(GetHomeFolder().GetString()) + v.substr(5);
        else if (!v.empty() && v[0] == '/')
            path = v;
        else
            continue;
        // Undo the file's backslash escapes.
        std::string plain;
        for (size_t i = 0; i < path.size(); ++i) {
            if (path[i] == '\\' && i + 1 < path.size())
                ++i;
            plain += path[i];
        }
        // The loop reads on, so when a key is set several times the last usable line wins.
        result = TrimSlashes(plain.c_str());
    }
    std::fclose(f);
    return result;
}

CString StandardUserFolder(const char* key, const char* fallbackName)
{
    CString dir = UserDir(key);
    // The user-dirs entry may name a folder that has since been deleted, so it counts only while
    // it exists.
    if (!dir.IsEmpty() && FolderExists(dir))
        return dir;
    CString home = GetHomeFolder();
    CString guess = JoinPath(home, fallbackName);
    return FolderExists(guess) ? guess : home;
}

}  // namespace

void SetFolderIdentity(LPCTSTR pszCompany, LPCTSTR pszProgramFolder)
{
    g_company = pszCompany ? pszCompany : "";
    g_programFolder = pszProgramFolder ? pszProgramFolder : "";
}

void SetDataFolderOverride(LPCTSTR pszFolder)
{
    // Made absolute here, at the time of the call, so a later change of working folder does not
    // move the data folder.
    g_dataOverride = pszFolder && *pszFolder ? TrimSlashes(MakeAbsolutePath(pszFolder)) : CString();
}

CString GetHomeFolder()
{
    CString home = EnvFolder("HOME");
    if (!home.IsEmpty())
        return home;
    if (struct passwd* pw = getpwuid(getuid()))
        if (pw->pw_dir && pw->pw_dir[0] == '/')
            return TrimSlashes(pw->pw_dir);
    return CString("/");
}

CString GetConfigFolder()
{
    CString dir = EnvFolder("XDG_CONFIG_HOME");
    return dir.IsEmpty() ? JoinPath(GetHomeFolder(), ".config") : dir;
}

CString GetDataFolder(BOOL bCreate)
{
    CString dir = g_dataOverride;
    if (dir.IsEmpty()) {
        CString base = EnvFolder("XDG_DATA_HOME");
        if (base.IsEmpty())
            base = JoinPath(GetHomeFolder(), ".local/share");
        // SafeFileName keeps each name to a single path level: a '/' in the company name becomes
        // '_' instead of adding a folder.
        dir = JoinPath(JoinPath(base, SafeFileName(g_company)), SafeFileName(g_programFolder));
    }
    // Mode 0700 keeps the data private to the user. The path is returned whether or not the folder
    // could be made.
    if (bCreate)
        CreateFolder(dir, 0700);
    return dir;
}

CString GetDocumentsFolder()
{
    return StandardUserFolder("XDG_DOCUMENTS_DIR", "Documents");
}

CString GetPicturesFolder()
{
    return StandardUserFolder("XDG_PICTURES_DIR", "Pictures");
}

CString GetTempFolder()
{
    CString dir = EnvFolder("TMPDIR");
    return dir.IsEmpty() ? CString("/tmp") : dir;
}

CString GetProgramFolder()
{
    char buf[PATH_MAX];
    // readlink writes no terminating zero, hence the byte held back for the one added below.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return MakeAbsolutePath(".");
    buf[n] = '\0';
    return GetPathFolder(buf);
}

CString FindProgramArtworkFolder(LPCTSTR programFolder)
{
    const CString program = programFolder ? programFolder : "";
    constexpr const char* kMarker = "DemoLogo.tgf";
    if (FileExists(JoinPath(program, kMarker)))
        return program;
    // The parent of the program's folder is the base: "/usr/bin" gives "/usr/share/pedivar".
    const CString shared = JoinPath(GetPathFolder(program), "share/pedivar");
    if (FileExists(JoinPath(shared, kMarker)))
        return shared;
    return program;
}

CString GetProgramArtworkFolder()
{
    return FindProgramArtworkFolder(GetProgramFolder());
}

CString GetResourcesFolder()
{
    CString dir = EnvFolder("PEDIVAR_RESOURCES");
    if (!dir.IsEmpty())
        return dir;
    CString program = GetProgramFolder();
    // The order matters: a "resources" folder beside the program wins over an installed one. The
    // ".." stays in the returned path, as in "/usr/bin/../share/pedivar".
    for (const char* candidate : {"resources", "../share/pedivar"}) {
        CString path = JoinPath(program, candidate);
        if (FolderExists(path))
            return path;
    }
    return CString(PEDIVAR_SOURCE_RESOURCES);
}

CString SafeFileName(LPCTSTR pszName)
{
    CString name = pszName ? pszName : "";
    if (name.IsEmpty() || name == "." || name == "..")
        return CString("_");
    for (int i = 0; i < name.GetLength(); ++i) {
        // Without the unsigned cast, UTF-8 bytes from 0x80 up could be negative where char is
        // signed, and would be replaced as control characters.
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == '/' || c < 0x20 || c == 0x7F)
            name.SetAt(i, '_');
    }
    return name;
}
