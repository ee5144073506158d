/*
 * Connects the application shell with the breeding database. InstallBreedingServices makes one
 * service object the shell's ShellServices(), whose methods find the open document through
 * GetOpenPvDocument at the moment of the call and fall back to a harmless answer when there is
 * none. InitRecordKindSchemas registers the record kinds and fills the hooks through which lower
 * layers open dialogs they do not know themselves. ShareStartValuesWithDatabase hands the start-up
 * values down in the same direction. EnsureLookupDatabases and ReleaseGlobals open and delete the
 * breed and title databases that the whole program shares.
 */
#include "app/startup/BreedingServices.h"

#include "platform/window/Menu.h"

#include "resources/app/ids/MainFrame.h"

#include "database/RegDoc.h"
#include "registers/Reg.h"
#include "registers/window/EntKindWindows.h"

#include "breeding/BreedDoc.h"
#include "breeding/BreedEnt.h"
#include "breeding/LookupDoc.h"
#include "breeding/TitleDoc.h"
#include "breeding/TitleHighLight.h"
#include "breeding/document/InitialUpdate.h"
#include "breeding/document/PvDoc.h"
#include "breeding/document/PvDocProgram.h"
#include "breeding/document/PvDocSettings.h"
#include "breeding/document/window/PvDocCmds.h"
#include "breeding/document/window/PvDocConfigObjectDlgs.h"
#include "breeding/document/window/PvDocument.h"
#include "breeding/locator/window/LocateDatabaseDlg.h"
#include "breeding/sessions/window/SafetyWindows.h"
#include "breeding/window/LookupDropDownValuesDlg.h"
#include "breeding/window/LookupListChooser.h"
#include "breeding/window/LookupListDlgs.h"
#include "breeding/window/LookupSelectorList.h"
#include "breeding/window/LookupSelectorPopup.h"
#include "breeding/window/LookupWindowServices.h"
#include "breeding/window/TitleHighLightDlg.h"
#include "exchange/window/ExchangeFileDlgs.h"
#include "exchange/window/ExportTextFileDlg.h"
#include "exchange/window/ImportGedcomDlg.h"
#include "exchange/window/ImportPvDatabaseDlg.h"
#include "exchange/window/ImportTextPedDlg.h"
#include "exchange/window/TextImportDlgs.h"
#include "exchange/window/WebDatabaseDlg.h"
#include "genetics/GeneConfigLoader.h"
#include "population/window/PopAnalysisCmds.h"
#include "population/window/PopAnalysisDlg.h"
#include "population/window/PopResultDisplay.h"
#include "print/window/LabelSheetTypeDlg.h"
#include "records/RecordKinds.h"
#include "records/RegisterNumbers.h"
#include "typeset/window/TypesetServices.h"

#include "app/prefs/PrefSheet.h"
#include "app/startup/AppGlobals.h"
#include "app/startup/CommandLine.h"
#include "app/startup/HelpFiles.h"

#include <memory>

// Each record kind's windows (records/<kind>/window/), from the list of kinds.
#define PEDIVAR_DECLARE_KIND_WINDOWS(Name, ...) const SEntKindWindows& Get##Name##KindWindows();
// The list macro applies the given macro to each kind; only the name is used and the other
// arguments are swallowed. A kind called Xyz would declare GetXyzKindWindows(), which that kind's
// own code must define or the program will not link.
PEDIVAR_RECORD_KINDS(PEDIVAR_DECLARE_KIND_WINDOWS)
#undef PEDIVAR_DECLARE_KIND_WINDOWS

namespace {
#define PEDIVAR_KIND_WINDOWS_ROW(Name, ...) &Get##Name##KindWindows,
// The table holds function addresses, not the objects themselves, so nothing of a kind is built
// during static initialisation. The functions are first called in InitRecordKindSchemas, in the
// order of the list.
const SEntKindWindows& (*const kKindWindows[])() = {PEDIVAR_RECORD_KINDS(PEDIVAR_KIND_WINDOWS_ROW)};
#undef PEDIVAR_KIND_WINDOWS_ROW
}  // namespace

// Sets up everything that depends on the record kinds, then the hooks. The lambdas capture
// nothing: they receive the document as an argument or look it up when called, so they stay valid
// when another database is opened.
void CBreedingShellServices::InitRecordKindSchemas()
{
    // Each kind's schema, then its record window, commands, menus and check options.
    for (const auto pfnWindows : kKindWindows)
        RegisterEntKindWindows(pfnWindows());
    InitBreedEntFields();
    InitTitleEntFields();
    InstallTitleHighlightTexts();
    InstallTitleHighLightEditor();
    InstallTypesetWindows();
    // Rich captions use the open database's text styles.
    SetRichCaptionDocument([]() -> const CRegDoc* {
        // Looked up anew at every call, so no pointer to a closed database is kept; null means
        // that none is open.
        CPvDocument* pDocument = GetOpenPvDocument();
        return pDocument ? &pDocument->GetPvDoc() : nullptr;
    });
    InstallPrintWindows();
    // The database's lists open their own list windows.
    InstallLookupListWindows();
    InstallPvDocListWindows();
    // Select buttons of record pages drop down the lookup's entries in the record popup list.
    InstallLookupSelectorPopup();
    // The entries windows edit a drop-down field's list in its own dialog.
    InstallLookupDropDownValuesDlg();
    // A new data folder's lookup databases ask for their standard set and options in list dialogs.
    InstallLookupListChooser();
    InstallLookupSelectorListSheet();
    // The record view's population analyses.
    InstallPopulationAnalysisCmds();
    InstallPopulationAnalysisDialogs();
    InstallPopulationResultWindows();
    // PopPreferencesSheet() gives access to the stored hook, and assigning to it installs the
    // function. The services below are set in the same way.
    PopPreferencesSheet() = [](CWnd* pParent, CReg* pAnimals) {
        CPrefSettingsSheetExtdPageOnly sheet(pParent, pAnimals);
        sheet.DoModal();
    };
    // The record view's text export and the database's text imports.
    InstallTextExchangeWindows();
    PvDocTextImportService() = [](CPvDocument& doc, int nReg) {
        return RunImportTextFileDlg(doc.GetPvDoc(), nReg, AfxGetMainWnd());
    };
    PvDocNewDatabaseTextImportService() = [](CPvDocument& doc, int nReg) {
        // Unlike the ordinary text import above, this dialog's result is turned into a yes or no:
        // only OK counts as an import.
        CImportFromTextFileOnNewDatabaseDlg dlg(doc.GetPvDoc(), nReg, AfxGetMainWnd());
        return dlg.DoModal() == IDOK;
    };
    PvDocGedcomImportService() = [](CPvDocument& doc) {
        CPvDoc& pvDoc = doc.GetPvDoc();
        // The options come from this database's settings, so they belong to the file and not to
        // the program.
        return RunImportGedcomDlg(pvDoc, pvDoc.GetPvSettings().m_strImportGedcomOptions, AfxGetMainWnd());
    };
    PvDocTextPedigreeImportService() = [](CPvDocument& doc) {
        return RunImportTextPedDlg(doc.GetPvDoc(), AfxGetMainWnd());
    };
    PvDocOPSXImportService() = [](CPvDocument& doc) {
        CPvDoc& pvDoc = doc.GetPvDoc();
        return RunImportOPSXDlg(pvDoc, pvDoc.GetPvSettings().m_strImportOPSXData, AfxGetMainWnd());
    };
    // Exports start from what the user is looking at: the active view supplies the name of its
    // index and the selected entry. Without an animals register or an active view the answer is
    // FALSE and no dialog appears.
    PvDocOPSXExportService() = [](CPvDocument& doc) {
        CPvDoc& pvDoc = doc.GetPvDoc();
        CReg* pAnimals = pvDoc.GetReg(breg_animals);
        CString index;
        int nSelected = ENTRY_NONE;
        if (!pAnimals || !pvDoc.GetActiveViewPosition(index, nSelected))
            return FALSE;
        // The view's index may not be one of the animals register's; the register's first index
        // then serves instead.
        CRegIndex* pIndex = pAnimals->FindIndex(index);
        if (!pIndex)
            pIndex = pAnimals->GetIndex(0);
        return RunExportOPSXDlg(pIndex, nSelected, pvDoc.GetPvSettings().m_strExportOPSXData, AfxGetMainWnd());
    };
    PvDocPvDatabaseImportService() = [](CPvDocument& doc, LPCTSTR pszFile) {
        CPvDoc& pvDoc = doc.GetPvDoc();
        // The import is given a function that makes a database object, so it can create a separate
        // CPvDoc for the source file while doc remains the target.
        return RunImportPvDlg(
            pvDoc, pvDoc.GetPvSettings().m_strImportPVOptions, [] { return std::make_unique<CPvDoc>(); },
            AfxGetMainWnd(), pszFile);
    };
    // Takes its starting index and entry as the OPSX export does, but with its own settings
    // string.
    PvDocVelquaExportService() = [](CPvDocument& doc) {
        CPvDoc& pvDoc = doc.GetPvDoc();
        CReg* pAnimals = pvDoc.GetReg(breg_animals);
        CString index;
        int nSelected = ENTRY_NONE;
        if (!pAnimals || !pvDoc.GetActiveViewPosition(index, nSelected))
            return FALSE;
        CRegIndex* pIndex = pAnimals->FindIndex(index);
        if (!pIndex)
            pIndex = pAnimals->GetIndex(0);
        return RunExportVelquaDlg(pIndex, nSelected, pvDoc.GetPvSettings().m_strVelquaData, AfxGetMainWnd());
    };
    // Lookup databases use register 0 for both the import and its layouts. The dialogs belong to
    // the window that asked, not to the main window.
    LookupWindowServices().importTextFile = [](CWnd* pParent, CLookupDoc& doc) {
        return RunImportTextFileDlg(doc, 0, pParent);
    };
    LookupWindowServices().importTextFileLayouts = [](CWnd* pParent, CLookupDoc& doc) {
        EditRegImportLayouts(doc, 0, pParent);
    };
}

BOOL CBreedingShellServices::RecoverPreviousSession()
{
    return RecoverSessionCopies();
}

BOOL CBreedingShellServices::QueryEndSession()
{
    CPvDocument* pDoc = GetOpenPvDocument();
    // With no database open there is nothing to ask about, so the session may end.
    return pDoc ? QueryEndSessionForDocument(*pDoc) : TRUE;
}

void CBreedingShellServices::EndSession(BOOL bEnding)
{
    if (CPvDocument* pDoc = GetOpenPvDocument())
        EndSessionForDocument(*pDoc, bEnding);
}

// Opens the breed and title databases if need be; ReleaseGlobals is the counterpart that deletes
// them.
void CBreedingShellServices::EnsureLookupDatabases()
{
    EnsureBreedDatabaseOpen();
    EnsureTitleDatabaseOpen();
}

namespace {
// The popup menu that holds the item, searched through the submenus; null when none does.
CMenu* FindMenuOfItem(CMenu* pMenu, UINT nID)
{
    // Depth first, in menu order, so the first match wins. An item with a submenu is searched
    // inside and never compared by its own id. The test of pMenu in the condition makes a null
    // menu give null.
    for (int i = 0; pMenu && i < pMenu->GetMenuItemCount(); ++i) {
        if (CMenu* pSub = pMenu->GetSubMenu(i)) {
            if (CMenu* pFound = FindMenuOfItem(pSub, nID))
                return pFound;
        } else if (pMenu->GetMenuItemID(i) == nID)
            return pMenu;
    }
    return nullptr;
}

// The entries the builder makes take the place of the item that marks it.
template <class TBuild> void FillPlace(CMenu* pMenu, UINT nPlaceId, TBuild build)
{
    // The marker is looked up first because deleting it removes the only trace of the place. A
    // menu without the marker is left alone, so completing the same menu a second time adds
    // nothing twice.
    if (CMenu* pPlace = FindMenuOfItem(pMenu, nPlaceId)) {
        pPlace->DeleteMenu(nPlaceId, MF_BYCOMMAND);
        build(pPlace->GetSafeHmenu());
    }
}
}  // namespace

void CBreedingShellServices::CompleteMainMenu(CMenu* pMenu)
{
    FillPlace(pMenu, ID_PVDOC_GOTO_PLACE, &BuildGotoMenu);
    FillPlace(pMenu, ID_PVDOC_IMPORT_TEXT_PLACE, &BuildTextImportMenu);
    // The lambdas fit the two-argument builder to FillPlace; the flag separates the import entries
    // (FALSE) from the reset entries (TRUE).
    FillPlace(pMenu, ID_CONFIG_DATA_IMPORT_PLACE, [](HMENU hMenu) { BuildConfigDataMenu(hMenu, FALSE); });
    FillPlace(pMenu, ID_CONFIG_DATA_RESET_PLACE, [](HMENU hMenu) { BuildConfigDataMenu(hMenu, TRUE); });
}

// CPvApp::ExitInstance calls this first, before it writes the settings.
void CBreedingShellServices::ReleaseGlobals()
{
    DeleteBreedDatabase();
    DeleteTitleDatabase();
    DeleteCurrentGeneConfiguration();
}

// Reads the flag that ShareStartValuesWithDatabase presets and SetTutorialOpened raises; nothing
// here clears it on its own.
BOOL CBreedingShellServices::WasTutorialOpened()
{
    return PvDocProgramValues().m_bTutorialOpened;
}

void CBreedingShellServices::SetTutorialOpened()
{
    PvDocProgramValues().m_bTutorialOpened = TRUE;
}

CString CBreedingShellServices::GetOldProgramVersion(CDocument* pDoc)
{
    // The cast gives null for a null document or one of another class. An empty result tells
    // CPvApp::OpenDocumentFile not to offer a copy for the older version, so the version text is
    // returned only when the database is flagged as old.
    auto* pPvDoc = dynamic_cast<CPvDocument*>(pDoc);
    return pPvDoc && pPvDoc->GetPvDoc().m_bOldVersion ? pPvDoc->GetPvDoc().m_strOldVersion : CString();
}

BOOL CBreedingShellServices::RunDocumentIdle(LONG lCount)
{
    CPvDocument* pDoc = GetOpenPvDocument();
    // TRUE asks the application for another idle round. Without a document the answer must be
    // FALSE, or idle processing would go on with nothing to do.
    return pDoc ? pDoc->GetPvDoc().OnIdle(lCount) : FALSE;
}

void CBreedingShellServices::CommandLineJump()
{
    if (CPvDocument* pDoc = GetOpenPvDocument())
        RunCommandLineJump(pDoc->GetPvDoc(), pDoc->GetRecordViews());
}

void CBreedingShellServices::PreferencesChanged()
{
    // Without an open database nothing needs refreshing, since no view or derived data depends on
    // the preferences.
    if (CPvDocument* pDoc = GetOpenPvDocument()) {
        pDoc->GetPvDoc().UpdateAllViews(1);
        pDoc->GetPvDoc().InvalidateDerivedData();
    }
}

BOOL CBreedingShellServices::GetSaveTermsWithDatabase()
{
    CPvDocument* pDoc = GetOpenPvDocument();
    // No open database counts as not saving the terms, which leaves the box in the terminology
    // dialog unticked.
    return pDoc && pDoc->GetPvDoc().m_bDatabaseTerms;
}

void CBreedingShellServices::SetSaveTermsWithDatabase(BOOL bSave)
{
    CPvDocument* pDoc = GetOpenPvDocument();
    if (!pDoc)
        return;
    // A database that carries its terms is saved again with them, also when no term changed.
    CPvDoc& doc = pDoc->GetPvDoc();
    // The negations reduce both values to 0 or 1 before comparing, so two different non-zero
    // values count as equal. Stored TRUE with bSave FALSE gives 0 != 1 and the flag is cleared;
    // FALSE with FALSE gives 1 != 1 and the document stays unmodified.
    if (bSave || !doc.m_bDatabaseTerms != !bSave) {
        doc.m_bDatabaseTerms = bSave ? TRUE : FALSE;
        pDoc->SetModifiedFlag(TRUE);
    }
}

CString CBreedingShellServices::GetAnimalFieldLabel(int nField)
{
    CPvDocument* pDoc = GetOpenPvDocument();
    // Without a database the base class supplies the label; with one, the animals register does,
    // so its own naming is shown.
    if (!pDoc)
        return CShellServices::GetAnimalFieldLabel(nField);
    return pDoc->GetPvDoc().GetReg(breg_animals)->GetFieldLabel(static_cast<EField>(nField));
}

void InstallBreedingServices()
{
    // The shell is given a pointer, so the object has to live as long as the program may call
    // ShellServices(). Being static it does, and calling this again passes the same object.
    static CBreedingShellServices services;
    SetShellServices(&services);
    RegisterBackupCmds();
    RegisterLocatorCmds();
}

// Copies the values as they stand now, so the command line must be parsed and the help files
// located beforehand; later changes there are not carried over.
void ShareStartValuesWithDatabase()
{
    const CPvCommandLineInfo& cmd = CommandLineInfo();
    CPvDocProgramValues& values = PvDocProgramValues();
    values.m_strPendingGoto = cmd.m_strGoto;
    values.m_strImportingTutorial = HelpFiles().m_strImportingDataTutorialPdf;
    values.m_strPopulationTutorial = HelpFiles().m_strPopulationTutorialPdf;
    // This overwrites the flag, so a call after SetTutorialOpened could lose what was recorded
    // there.
    values.m_bTutorialOpened = AppGlobals().m_bTutorialOffered;
    // These two are set on the classes and not on a document, so they hold for every database
    // opened in this run.
    CRegDoc::ResetPrintersOption() = cmd.m_bResetPrinters;
    CPvDoc::s_bDisableCheck = cmd.m_bDisableCheck;
}
