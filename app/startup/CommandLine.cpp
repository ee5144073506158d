#include "app/startup/CommandLine.h"

#include "platform/base/FileSystem.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// An option that takes the rest of the parameter as its value: "goto " and "datadir " must be
// followed by their blank to match.
BOOL MatchPrefix(const CString& param, LPCTSTR prefix, CString& value)
{
    const int n = int(strlen(prefix));
    if (param.GetLength() < n || param.Left(n).CompareNoCase(prefix) != 0)
        return FALSE;
    value = param.Mid(n);
    return TRUE;
}

}  // namespace

BOOL IsWritableFolder(LPCTSTR lpszFolder)
{
    return lpszFolder && *lpszFolder && FolderExists(lpszFolder) && access(lpszFolder, W_OK | X_OK) == 0;
}

void CPvCommandLineInfo::ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL bLast)
{
    if (bFlag) {
        const CString param = pszParam;
        CString value;
        if (MatchPrefix(param, "goto ", value)) {
            m_strGoto = value;
            return;
        }
        if (MatchPrefix(param, "datadir ", value)) {
            // A folder that cannot be used is ignored: the default data folder stands.
            m_strDataFolder = IsWritableFolder(value) ? value : CString();
            return;
        }
        if (param.CompareNoCase("forcemainwinsize") == 0) {
            m_bForceMainWindowSize = TRUE;
            return;
        }
        if (param.CompareNoCase("install") == 0) {
            m_bInstall = TRUE;
            return;
        }
        if (param.CompareNoCase("resetprinters") == 0) {
            m_bResetPrinters = TRUE;
            return;
        }
        if (param.CompareNoCase("disablecheck") == 0) {
            m_bDisableCheck = TRUE;
            return;
        }
        if (MatchPrefix(param, "winver=", value)) {
            char* end = nullptr;
            const long level = value.IsEmpty() ? 0 : strtol(value, &end, 10);
            if (end && *end == '\0' && level >= 1 && level <= 9)
                m_nWindowsVersionLevel = int(level);
            return;
        }
    }
    CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
}

CPvCommandLineInfo& CommandLineInfo()
{
    static CPvCommandLineInfo info;
    return info;
}

void ParsePvCommandLine(const std::vector<CString>& args, CCommandLineInfo& info)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const CString& a = args[i];
        const BOOL flag = a.GetLength() > 1 && a[0] == '-';
        CString param = flag ? (a.GetLength() > 2 && a[1] == '-' ? a.Mid(2) : a.Mid(1)) : a;
        // An option that takes a value, given with its value as the next word ("-goto" "@file",
        // as a shell passes -goto @file): the two are read as the one-word form is, so that the
        // value is never taken for a database to open.
        if (flag && i + 1 < args.size() && (param.CompareNoCase("goto") == 0 || param.CompareNoCase("datadir") == 0))
            param += " " + args[++i];
        info.ParseParam(param, flag, i + 1 == args.size());
    }
}
