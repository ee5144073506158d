// What the shell needs of the breeding database and the subsystems around it, which are not
// built in this part of the program. Start-up, the application's commands and its idle step
// call through this interface; the breeding database installs its own implementation when it
// starts. The defaults say what a user gets until then: no lookup databases to open, no
// session copies to recover, documents without an idle pass, and plain messages for the
// commands that need a database.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

class CDocument;
class CMenu;

class CShellServices {
public:
    virtual ~CShellServices() = default;

    // Start-up, before the first document: the schemas of the record kinds and the lookup
    // entries' field tables.
    virtual void InitRecordKindSchemas() {}
    // The copies a session that the desktop ended left behind: restore, keep or discard each.
    // FALSE when the user chose to end the program.
    virtual BOOL RecoverPreviousSession() { return TRUE; }
    // The desktop asks whether its session may end: FALSE holds the end while the open
    // database or the settings are unsaved.
    virtual BOOL QueryEndSession() { return TRUE; }
    // The session ends (bEnding) or goes on after all: a changed database is copied for the
    // next start.
    virtual void EndSession(BOOL bEnding) { (void)bEnding; }
    // Install mode: the breed and title data files made in the data folder when missing.
    virtual void EnsureLookupDatabases() {}
    // Exit: the lookup databases and the genetics configuration released.
    virtual void ReleaseGlobals() {}
    // The main menu, loaded and with its terms expanded: the entries that only the database
    // knows are added.
    virtual void CompleteMainMenu(CMenu*) {}
    // The text of a problem with the default printer's set-up, empty when there is none.
    virtual CString GetDefaultPrinterProblem();

    // The program-wide mark that a tutorial was opened in this run, which the first-run set-up
    // of a new database also reads and sets.
    virtual BOOL WasTutorialOpened() { return FALSE; }
    virtual void SetTutorialOpened() {}
    // The program version that last wrote the opened document, empty when it was this one.
    virtual CString GetOldProgramVersion(CDocument*) { return CString(); }
    // The idle pass of every open database; TRUE when a database wants more idle time.
    virtual BOOL RunDocumentIdle(LONG) { return FALSE; }
    // Command 34485: the record named by the command line's goto option is shown again.
    virtual void CommandLineJump();
    // After OK in the Preferences sheet: the open database rebuilds its views and drops what
    // it derived from the old options.
    virtual void PreferencesChanged() {}
    // The database's choice to carry its own terms, and its change by the Terminology dialog.
    virtual BOOL GetSaveTermsWithDatabase() { return FALSE; }
    virtual void SetSaveTermsWithDatabase(BOOL) {}
    // The animals' field names, as the population preferences name user fields (field ids 2,
    // 3, 4, 376 and 377); empty where the open database has none.
    virtual CString GetAnimalFieldLabel(int nField);
    // The extra column groups of the population analyses (at most five); the first is "User
    // Text Fields".
    virtual int GetPopulationColumnGroups(CString* pNames, int nMax);
    // The left pane's share of the main window (percent) for a record kind's register
    // number, until a width is stored for it.
    virtual int GetDefaultSplitterShare(int nRegKind);
    // Checks a text of reproductive values ("M, 7y, 1.0; ..."); FALSE with the reason.
    virtual BOOL CheckReproductiveValues(LPCTSTR text, BOOL bYearMode, CString& error);
};

// The services in force (the defaults until the breeding database installs its own).
CShellServices& ShellServices();
// Installs an implementation (null: the defaults); returns the one before. The caller keeps
// ownership.
CShellServices* SetShellServices(CShellServices* pServices);
