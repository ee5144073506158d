// The standard folders of the program. Paths come without a trailing '/'.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

// The names under which the program's folders are made: the company and the program's folder
// name ("Quorel Technologies Ltd", "Pedivar"). Set once at start-up.
void SetFolderIdentity(LPCTSTR pszCompany, LPCTSTR pszProgramFolder);
// The data folder named on the command line ("datadir"); an empty text goes back to the default.
void SetDataFolderOverride(LPCTSTR pszFolder);

// The user's home folder ($HOME, else the password database, else "/").
CString GetHomeFolder();
// $XDG_CONFIG_HOME, else ~/.config.
CString GetConfigFolder();
// The data folder: the command line's, else $XDG_DATA_HOME (else ~/.local/share) / company /
// program folder. Made (with its parents) when bCreate is set and it is missing.
CString GetDataFolder(BOOL bCreate = TRUE);
// The user's documents and pictures folders from the desktop's user-dirs file, else
// ~/Documents or ~/Pictures when they exist, else the home folder.
CString GetDocumentsFolder();
CString GetPicturesFolder();
// $TMPDIR, else /tmp. (Temporary files go in the private folder of TempFile.h.)
CString GetTempFolder();
// The folder of the running program (/proc/self/exe).
CString GetProgramFolder();
// The pictures drawn for the program (the default logo "DemoLogo.tgf", the decorative texts,
// the frame styles, the sample pictures): the program's folder when they lie beside the program
// (a build), else ../share/pedivar beside it when they were installed there, else the
// program's folder. FindProgramArtworkFolder does it for a given program folder.
CString GetProgramArtworkFolder();
CString FindProgramArtworkFolder(LPCTSTR programFolder);
// The program's resources (pictures, built-in data, help): $PEDIVAR_RESOURCES when set, else
// "resources" beside the program, else ../share/pedivar beside it, else the source tree's
// resources folder the program was built from.
CString GetResourcesFolder();

// A text made usable as one file or folder name: '/' and control characters become '_', and
// "", "." and ".." become "_".
CString SafeFileName(LPCTSTR pszName);
