// What the breeding database asks of the program around it: its views, its main window and the
// dialogs of its first-run choices and configuration import. The window share answers for the
// open database (breeding/document/window/PvDocument.h); without it (an import source, the
// tests) the defaults answer as a database with no windows: nothing is shown, every question
// is answered as cancelled, and the automatic save command runs directly.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

class CNamedStringMap;
class CPvDoc;
class CRegDocHistoryElt;

class CPvDocHost {
public:
    virtual ~CPvDocHost() = default;

    // ---- Views and the main window --------------------------------------------------------
    virtual BOOL HasView() { return FALSE; }
    virtual void UpdateAllViews(LPARAM lHint) { (void)lHint; }
    virtual int GetActiveRegNo() { return -1; }
    virtual BOOL GetActiveViewPosition(CString& index, int& nEntry)
    {
        (void)index;
        (void)nEntry;
        return FALSE;
    }
    virtual BOOL ShowHistoryElt(const CRegDocHistoryElt& elt)
    {
        (void)elt;
        return FALSE;
    }
    // Switches the record-kind view to the register's view; FALSE when the host has no record
    // views of its own.
    virtual BOOL ActivateRegView(int nRegNo)
    {
        (void)nRegNo;
        return FALSE;
    }
    // Command 33194 posted to the first view (the initial update of the record views).
    virtual void PostInitialUpdate() {}
    // Command 33148 sent to the main window (the automatic save); runs the save at once here.
    virtual void SendAutoSaveCommand(CPvDoc& doc);
    // The class library's Save As: asks for a file and saves there. FALSE: nothing saved.
    virtual BOOL DoSaveAs() { return FALSE; }
    virtual BOOL IsSplashShowing() { return FALSE; }

    // ---- First-run choices of a new database ----------------------------------------------
    enum EStartChoice { startImport = 0, startSampleData = 1, startTestData = 2, startEmpty = 3 };
    virtual int AskNewDatabaseStart() { return startEmpty; }
    // 0: animals only, 1: contacts and then animals, -1: cancelled.
    virtual int AskImportRecordTypes() { return -1; }
    // The text import of a new database into the register; FALSE when cancelled.
    virtual BOOL RunNewDatabaseTextImport(int nRegNo)
    {
        (void)nRegNo;
        return FALSE;
    }
    enum ETutorial { tutorialImportingData, tutorialPopulation };
    // The tutorial's file, empty when the program has none.
    virtual CString GetTutorialPath(int nTutorial)
    {
        (void)nTutorial;
        return CString();
    }
    // Opens a file with the program the desktop associates with it.
    virtual void OpenWithDesktop(const CString& path) { (void)path; }

    // ---- Configuration import --------------------------------------------------------------
    // The database file to import from; FALSE when the user cancelled.
    virtual BOOL ChooseImportDatabase(const CString& title, CString& path)
    {
        (void)title;
        (void)path;
        return FALSE;
    }
    // 0: import everything of the kind, 1: select items, -1: cancelled.
    virtual int AskConfigImportMode(const CString& question)
    {
        (void)question;
        return -1;
    }
    enum EItemChoice { itemsOk = 1, itemsCancel = 2, itemsCancelAll = 91 };
    // The items to import of one kind (none chosen beforehand); an EItemChoice.
    virtual int ChooseConfigItems(const CStringArray& names, CStringArray& chosen)
    {
        (void)names;
        chosen.RemoveAll();
        return itemsCancel;
    }
};

// The host of documents that have none of their own.
CPvDocHost& GetDefaultPvDocHost();
