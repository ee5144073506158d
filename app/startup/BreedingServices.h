// The shell's services answered by the breeding database: the record kinds and lookup
// databases made ready at start and released at the end, the open database's idle pass, its
// older version, the command-line jump, the preferences' and terminology's effects on it.
#pragma once

#include "app/startup/ShellServices.h"

class CBreedingShellServices : public CShellServices {
public:
    void InitRecordKindSchemas() override;
    void EnsureLookupDatabases() override;
    BOOL RecoverPreviousSession() override;
    BOOL QueryEndSession() override;
    void EndSession(BOOL bEnding) override;
    void CompleteMainMenu(CMenu* pMenu) override;
    void ReleaseGlobals() override;
    BOOL WasTutorialOpened() override;
    void SetTutorialOpened() override;
    CString GetOldProgramVersion(CDocument* pDoc) override;
    BOOL RunDocumentIdle(LONG lCount) override;
    void CommandLineJump() override;
    void PreferencesChanged() override;
    BOOL GetSaveTermsWithDatabase() override;
    void SetSaveTermsWithDatabase(BOOL bSave) override;
    CString GetAnimalFieldLabel(int nField) override;
};

// Installs the breeding database's services (once; start-up calls it first) and tells the
// database what the command line and the help files hold.
void InstallBreedingServices();
void ShareStartValuesWithDatabase();
