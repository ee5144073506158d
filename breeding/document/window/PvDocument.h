// The breeding database as the class library's document: the one document of the program's
// document template. It holds the breeding database (CPvDoc), answers what the database asks
// of the windows around it (views, the main window, the first-run and import questions), and
// carries the database's commands: the configure, import, export and go-to entries, the tool
// bar's recent e-mail and web-site buttons, the posted automatic save and initial update, and
// the import and reset entries of every kind of configuration data.
#pragma once

#include "foundation/MsgBox.h"

#include "ui/MyDocument.h"

#include "breeding/document/InitialUpdate.h"
#include "breeding/document/PvDoc.h"
#include "breeding/document/PvDocHost.h"

class CPvDocument;

// The answers of the windows for the open database.
class CPvDocWindowHost : public CPvDocHost {
public:
    explicit CPvDocWindowHost(CPvDocument& owner) : m_owner(owner) {}

    BOOL HasView() override;
    int GetActiveRegNo() override;
    BOOL ActivateRegView(int nRegNo) override;
    void UpdateAllViews(LPARAM lHint) override;
    void PostInitialUpdate() override;
    void SendAutoSaveCommand(CPvDoc& doc) override;
    BOOL DoSaveAs() override;
    int AskNewDatabaseStart() override;
    int AskImportRecordTypes() override;
    BOOL RunNewDatabaseTextImport(int nRegNo) override;
    CString GetTutorialPath(int nTutorial) override;
    void OpenWithDesktop(const CString& path) override;
    BOOL ChooseImportDatabase(const CString& title, CString& path) override;
    int AskConfigImportMode(const CString& question) override;
    int ChooseConfigItems(const CStringArray& names, CStringArray& chosen) override;

private:
    CPvDocument& m_owner;
};

class CPvDocument : public CMyDocument {
    DECLARE_DYNCREATE(CPvDocument)
public:
    CPvDocument();
    ~CPvDocument() override;

    CPvDoc& GetPvDoc() { return m_doc; }
    // The record views (none until the record view installs its own).
    CPvDocViews& GetRecordViews();
    static void SetRecordViews(CPvDocViews* pViews);
    static CPvDocViews* GetInstalledRecordViews();

    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
    void OnCloseDocument() override;
    void DeleteContents() override;
    BOOL IsModified() override;
    void SetModifiedFlag(BOOL bModified = TRUE) override;
    BOOL HasExtensiveChanges() override;
    BOOL SaveWithoutPrompt() override;
    BOOL DoFileSave() override;
    void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE) override;
    // Save As through the class library (the file dialog, then the save).
    BOOL SaveAs();

    // The database's commands from its command tables (PvDocCmds.h): each id builds its command
    // object, which runs or updates the command's user interface.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

private:
    CPvDoc m_doc;
    CPvDocWindowHost m_host;
};

// The program's breeding database document, null before the template made it.
CPvDocument* GetOpenPvDocument();
