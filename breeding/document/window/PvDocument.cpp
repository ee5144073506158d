/*
 * Joins the class library's document to the breeding database held in m_doc. File, save and
 * modified calls from the framework are passed to m_doc, and the path, title and modified flag of
 * the library's side are brought into line with it. In the other direction m_doc asks its
 * CPvDocWindowHost, which answers through views, messages and dialogs. Two file-level pointers,
 * the open document and the installed record views, are shared by both directions. Commands try
 * two sets of command tables before the base class.
 */
#include "breeding/document/window/PvDocument.h"

#include "platform/base/FileSystem.h"
#include "platform/window/Messages.h"
#include "platform/window/WinApp.h"

#include "resources/breeding/ids/BreedingCommands.h"

#include "foundation/MsgBox.h"
#include "foundation/Terms.h"
#include "foundation/window/ShellOpen.h"

#include "database/window/RegDocCmds.h"
#include "registers/Reg.h"

#include "ui/BrowseFile.h"

#include "breeding/document/PvDocProgram.h"
#include "breeding/document/window/PvDocCmds.h"
#include "breeding/document/window/PvDocDialogs.h"

IMPLEMENT_DYNCREATE(CPvDocument, CMyDocument)

namespace {
CPvDocument* g_pOpenDocument = nullptr;
CPvDocViews* g_pViews = nullptr;
}  // namespace

CPvDocument* GetOpenPvDocument()
{
    return g_pOpenDocument;
}

// ---- The windows' answers ---------------------------------------------------------------------

BOOL CPvDocWindowHost::HasView()
{
    return !m_owner.GetViews().empty();
}

int CPvDocWindowHost::GetActiveRegNo()
{
    return m_owner.GetRecordViews().GetActiveRegNo();
}

BOOL CPvDocWindowHost::ActivateRegView(int nRegNo)
{
    // Tests the pointer itself, since GetRecordViews would give the empty default object and hide
    // that no views are installed.
    if (!g_pViews)
        return FALSE;
    g_pViews->ActivateRegView(nRegNo);
    return TRUE;
}

void CPvDocWindowHost::UpdateAllViews(LPARAM lHint)
{
    // A null sender means that no view is left out of the update.
    m_owner.CDocument::UpdateAllViews(nullptr, lHint);
}

void CPvDocWindowHost::PostInitialUpdate()
{
    // Posted so that the initial update runs once the opening in progress has returned to the
    // message loop; without a view nothing is posted.
    if (!m_owner.GetViews().empty())
        m_owner.GetViews().front()->PostMessage(WM_COMMAND, ID_PVDOC_INIT_UPDATE);
}

void CPvDocWindowHost::SendAutoSaveCommand(CPvDoc& doc)
{
    // SendMessage waits until the command has been handled; without a main window the base class's
    // version takes over.
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SendMessage(WM_COMMAND, ID_PVDOC_AUTOSAVE);
    else
        CPvDocHost::SendAutoSaveCommand(doc);
}

BOOL CPvDocWindowHost::DoSaveAs()
{
    return m_owner.SaveAs();
}

int CPvDocWindowHost::AskNewDatabaseStart()
{
    return AskNewDatabaseStartDlg();
}

int CPvDocWindowHost::AskImportRecordTypes()
{
    return AskImportRecordTypesDlg();
}

BOOL CPvDocWindowHost::RunNewDatabaseTextImport(int nRegNo)
{
    CPvDocument* pDoc = GetOpenPvDocument();
    // Installed with the exchange windows at start (the start checks it).
    if (const auto& service = PvDocNewDatabaseTextImportService(); service && pDoc)
        return service(*pDoc, nRegNo);
    return FALSE;
}

CString CPvDocWindowHost::GetTutorialPath(int nTutorial)
{
    const CPvDocProgramValues& values = PvDocProgramValues();
    return nTutorial == tutorialPopulation ? values.m_strPopulationTutorial : values.m_strImportingTutorial;
}

void CPvDocWindowHost::OpenWithDesktop(const CString& path)
{
    ShellOpen(path);
}

BOOL CPvDocWindowHost::ChooseImportDatabase(const CString& title, CString& path)
{
    CBrowseFileDlg dlg(TRUE, title, FILEKIND_DATABASE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       AfxGetMainWnd());
    dlg.SetControlText(IDOK, "Import");
    if (dlg.DoModal() != IDOK)
        return FALSE;
    // path is written only after the dialog was confirmed, so a cancel leaves the caller's value
    // as it was.
    path = dlg.GetChosenPath();
    return !path.IsEmpty();
}

int CPvDocWindowHost::AskConfigImportMode(const CString& question)
{
    return AskConfigImportModeDlg(question);
}

int CPvDocWindowHost::ChooseConfigItems(const CStringArray& names, CStringArray& chosen)
{
    return ChooseConfigItemsDlg(names, chosen);
}

// ---- The document -----------------------------------------------------------------------------

CPvDocument::CPvDocument() : m_host(*this)
{
    m_doc.SetHost(&m_host);
    g_pOpenDocument = this;
    RegisterConfigDataPrompts();
    RegisterRecordKindGotoCmds();
}

CPvDocument::~CPvDocument()
{
    // Another document may have been constructed since and taken the pointer; then it stays.
    if (g_pOpenDocument == this)
        g_pOpenDocument = nullptr;
    // m_host is declared after m_doc and so is destroyed first; detaching it here keeps m_doc from
    // calling a dead host while it is destroyed itself.
    m_doc.SetHost(nullptr);
}

CPvDocViews& CPvDocument::GetRecordViews()
{
    static CPvDocViews none;
    return g_pViews ? *g_pViews : none;
}

void CPvDocument::SetRecordViews(CPvDocViews* pViews)
{
    g_pViews = pViews;
}

CPvDocViews* CPvDocument::GetInstalledRecordViews()
{
    return g_pViews;
}

BOOL CPvDocument::OnNewDocument()
{
    const BOOL bOk = m_doc.OnNewDocument();
    m_strPathName.Empty();
    return bOk;
}

BOOL CPvDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    if (m_doc.OnOpenDocument(lpszPathName))
        return TRUE;
    // A failed open leaves an empty, untitled database: nothing names the file before.
    if (m_doc.GetPathName().IsEmpty()) {
        m_strPathName.Empty();
        if (CDocTemplate* pTemplate = GetDocTemplate())
            pTemplate->SetDefaultTitle(this);
        else
            SetTitle("Untitled");
    }
    return FALSE;
}

BOOL CPvDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    if (!m_doc.OnSaveDocument(lpszPathName))
        return FALSE;
    // Names the base class because this class's own SetModifiedFlag would go on to m_doc and every
    // register.
    CMyDocument::SetModifiedFlag(FALSE);
    return TRUE;
}

void CPvDocument::OnCloseDocument()
{
    // m_doc comes first: the library's close can delete this document, and m_doc with it.
    m_doc.OnCloseDocument();
    CMyDocument::OnCloseDocument();
}

void CPvDocument::DeleteContents()
{
    m_doc.DeleteContents();
}

BOOL CPvDocument::IsModified()
{
    return m_doc.IsModified();
}

void CPvDocument::SetModifiedFlag(BOOL bModified)
{
    m_doc.SetModifiedFlag(bModified);
    // Clearing reaches down to each register; setting marks no register, as which one changed is
    // not known here.
    if (!bModified)
        for (int r = 0; r < m_doc.GetRegCount(); ++r)
            m_doc.GetReg(r)->SetModified(FALSE);
    CMyDocument::SetModifiedFlag(bModified);
}

BOOL CPvDocument::HasExtensiveChanges()
{
    return m_doc.IsExtensiveChanges();
}

BOOL CPvDocument::SaveWithoutPrompt()
{
    return m_doc.SaveWithoutPrompt();
}

BOOL CPvDocument::DoFileSave()
{
    return m_doc.DoFileSave();
}

BOOL CPvDocument::SaveAs()
{
    // The null path makes the library ask for a file name, and TRUE makes the chosen path the
    // document's own.
    return CDocument::DoSave(nullptr, TRUE);
}

void CPvDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    CMyDocument::SetPathName(lpszPathName, bAddToMRU);
    m_doc.SetPathName(lpszPathName);
}

// ---- Commands ---------------------------------------------------------------------------------

BOOL CPvDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The database document's commands first, then the breeding database's command tables.
    if (RouteCmdTables(GetRegDocCmdTables(), &m_doc, nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // These tables get the document itself, the ones above get m_doc; the first to handle the
    // command ends the search.
    if (RouteCmdTables(GetPvDocCmdTables(), this, nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CMyDocument::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
