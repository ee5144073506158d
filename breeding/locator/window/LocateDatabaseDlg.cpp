/*
 * Runs the dialog that searches for databases and acts on the one selected, and the menu command
 * that shows it. The selected location's code becomes a set of root folders, a search of these
 * fills the grid's rows, and the selected row then feeds opening, testing, importing and copying.
 * The dialog does not open a database itself: it leaves a path in m_strOpenPath and ends with
 * IDOK, and the command posts the opening to the main window afterwards. The rows, the row count,
 * the label and the details must agree, so code that changes the rows refreshes the other three
 * after it.
 */
#include "breeding/locator/window/LocateDatabaseDlg.h"

#include "platform/base/FileSystem.h"
#include "platform/base/Folders.h"
#include "platform/window/Controls.h"
#include "platform/window/DocView.h"
#include "platform/window/Messages.h"
#include "platform/window/WinApp.h"

#include "resources/app/ids/AppCommands.h"
#include "resources/safety/ids/SafetyCommands.h"
#include "resources/safety/ids/SafetyDialogs.h"
#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/CopyFiles.h"
#include "foundation/FileKinds.h"
#include "foundation/MsgBox.h"
#include "foundation/NumberText.h"
#include "foundation/ProgressDisplay.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "ui/BrowseFile.h"
#include "ui/Cmd.h"
#include "ui/MyDocument.h"

#include "breeding/document/window/PvDocCmds.h"
#include "breeding/document/window/PvDocument.h"
#include "breeding/sessions/Backup.h"

#include <memory>
#include <utility>

namespace {
// Icons of the progress windows.
constexpr UINT kSearchIcon = 1505, kCopyIcon = 1508;

// The place's code of the location list's entry.
int ItemCode(CListBox& list, int nIndex)
{
    // Item data is unsigned and as wide as a pointer, so the cast goes through the signed INT_PTR
    // to bring back negative codes such as -2, all fixed places. An index below 0, no selection,
    // gives 0, which is also the code of a place.
    return nIndex < 0 ? 0 : static_cast<int>(static_cast<INT_PTR>(list.GetItemData(nIndex)));
}

// Two names for one file: equal ignoring case (as the program always compared them), or the
// same file reached another way.
BOOL SameFile(const CString& a, const CString& b)
{
    // The text test needs no file on disk, so it also decides for a destination that does not
    // exist yet. Paths that differ only in case count as one file even where the file system keeps
    // them apart, which errs on the side of refusing a copy.
    return CompareNoCase(a, b) == 0 || IsSameFile(a, b);
}

// "Drive" of the messages: the place the file was found in.
CString PlaceOf(const CLocatedDatabase& found)
{
    // The root is empty for a file that was found outside a named place; the folder then stands
    // in, so that the message still says where the file is.
    return found.m_strRoot.IsEmpty() ? found.m_strFolder : found.m_strRoot;
}
}  // namespace

// The row keeps its own copy of the record, so it stays usable after the locator that found it is
// destroyed at the end of OnSearch. The cells must lie in the order of EColumn, because
// OnInitDialog sets up the grid's columns by those numbers.
CLocateDatabaseDlg::CLocatedRow::CLocatedRow(const CLocatedDatabase& found) : m_found(found)
{
    for (INT_PTR i = 0; i < found.m_cells.GetSize(); ++i)
        AddCell(found.m_cells[i]);
}

IMPLEMENT_DYNAMIC(CLocateDatabaseDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CLocateDatabaseDlg, CMyDialog)
    ON_BN_CLICKED(IDC_LOCATE_SEARCH, &CLocateDatabaseDlg::OnSearch)
    ON_LBN_DBLCLK(IDC_LOCATE_LOCATIONS, &CLocateDatabaseDlg::OnSearch)
    ON_BN_CLICKED(IDC_LOCATE_REFRESH, &CLocateDatabaseDlg::OnRefresh)
    ON_BN_CLICKED(IDC_LOCATE_CHECK_RECENT, &CLocateDatabaseDlg::OnCheckRecentList)
    ON_BN_CLICKED(IDC_LOCATE_OPEN, &CLocateDatabaseDlg::OnOpen)
    ON_BN_CLICKED(IDC_LOCATE_TEST, &CLocateDatabaseDlg::OnTest)
    ON_BN_CLICKED(IDC_LOCATE_IMPORT, &CLocateDatabaseDlg::OnImport)
    ON_BN_CLICKED(IDC_LOCATE_SAVE_AS, &CLocateDatabaseDlg::OnSaveAs)
END_MESSAGE_MAP()

CLocateDatabaseDlg::CLocateDatabaseDlg(CPvDocument* pDoc, CRecentFileList* pRecentFileList, CWnd* pParent)
    : CMyDialog(IDD_LOCATE_DATABASE, pParent), m_strHome(GetHomeFolder()), m_pDoc(pDoc),
      m_pRecentFileList(pRecentFileList)
{
    // The list window of the template is the grid's.
    m_grid.RegisterWindowClass(IDC_LOCATE_FOUND);
}

BOOL CLocateDatabaseDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    // The lists grow with the window; the buttons keep to their edges.
    const DWORD grow = RC_RIGHT_MOVE, side = RC_LEFT_MOVE | RC_RIGHT_MOVE, both = RC_RIGHT_MOVE | RC_BOTTOM_MOVE,
                below = RC_TOP_MOVE | RC_BOTTOM_MOVE | RC_RIGHT_MOVE, corner = RC_MOVE_WITH_CORNER,
                bottom = RC_TOP_MOVE | RC_BOTTOM_MOVE;
    // Moving one edge stretches a control, moving two opposite edges shifts it. So the location
    // list only gets wider, the found list grows both ways, the details below it move down and get
    // wider, and the buttons keep their size.
    const std::pair<UINT, DWORD> anchors[] = {
        {IDC_LOCATE_LOCATIONS, grow},
        {IDC_LOCATE_SEARCH, side},
        {IDC_LOCATE_REFRESH, side},
        {IDC_LOCATE_FOUND, both},
        {IDC_LOCATE_SELECTED_GROUP, below},
        {IDC_LOCATE_FILE, below},
        {IDC_LOCATE_SUMMARY, below},
        {IDC_LOCATE_OPEN, corner},
        {IDC_LOCATE_IMPORT, corner},
        {IDC_LOCATE_SAVE_AS, corner},
        {IDC_LOCATE_TEST, corner},
        {IDC_LOCATE_CHECK_RECENT, bottom},
        {IDOK, corner},
        {IDCANCEL, corner},
        {IDC_DIALOG_HELP, corner},
    };
    for (const auto& [nID, dwFlags] : anchors)
        AddControl(nID, dwFlags);
    m_grid.SetTitle("dlg_ldb_dbs2");
    m_grid.AddColumn("Date", CLocatedDatabase::colDate, 18, "date");
    m_grid.AddColumn("File", CLocatedDatabase::colFile, 18, "file");
    m_grid.AddColumn("Size", CLocatedDatabase::colSize, 9, "size");
    m_grid.AddColumn(ExpandTerms("~Animals~"), CLocatedDatabase::colAnimals, 7, "animals");
    m_grid.AddColumn("Type", CLocatedDatabase::colType, 12, "type");
    m_grid.AddColumn("Drive", CLocatedDatabase::colDrive, 16, "drive");
    m_grid.AddColumn("Folder", CLocatedDatabase::colFolder, 0, "folder");
    FillLocationList();
    // Sets the row count, the label, the "nothing selected" text and the disabled buttons for a
    // list that stays empty until the first search.
    ClearFoundList();
    return TRUE;
}

// Answers the drawing and selection notices of the found list; other codes from that list, and
// notices from other controls, go on to the base class. TRUE tells the framework that the notice
// has been dealt with.
BOOL CLocateDatabaseDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pHeader = reinterpret_cast<NMHDR*>(lParam);
    if (pHeader && pHeader->idFrom == IDC_LOCATE_FOUND) {
        if (pHeader->code == LWN_DRAWCELL) {
            // The cast to the larger structure holds only for this code, which is why the code is
            // tested first.
            m_grid.DrawCell(reinterpret_cast<NMLISTWNDDRAWCELL*>(lParam), pResult);
            return TRUE;
        }
        if (pHeader->code == LWN_SELCHANGE) {
            UpdateSelectionDetails();
            return TRUE;
        }
    }
    return CMyDialog::OnNotify(wParam, lParam, pResult);
}

void CLocateDatabaseDlg::FillLocationList()
{
    // An empty mount table text goes in as null, which makes GetLocatorPlaces read the system's
    // table; a text set by a test is used instead.
    GetLocatorPlaces(m_places, m_strHome, m_strMountTable.IsEmpty() ? nullptr : m_strMountTable.GetString());
    // The codes of the items refer to m_places, so the places, the items and the list box are
    // rebuilt together. Refilling one of them alone could make a code lead to a different folder
    // from the one shown.
    BuildLocatorList(m_places, m_pRecentFileList ? m_pRecentFileList->GetCount() : 0, m_items);
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_LOCATE_LOCATIONS));
    pList->ResetContent();
    for (const CLocatorListItem& item : m_items) {
        // AddString returns the index the entry really got, which need not be the loop's count if
        // the list box sorts its entries, so the code is attached by that index.
        const int n = pList->AddString(item.m_strText);
        pList->SetItemData(n, static_cast<DWORD_PTR>(static_cast<INT_PTR>(item.m_nCode)));
    }
    int tabs[] = {120};
    pList->SetTabStops(1, tabs);
    // With the first entry selected, Search can be clicked at once, and ItemCode gets a real
    // index.
    if (pList->GetCount() > 0)
        pList->SetCurSel(0);
}

// The row count follows the rows, and the label and details come last because both are worked out
// from the rows.
void CLocateDatabaseDlg::ClearFoundList()
{
    m_grid.m_rows.clear();
    m_grid.SetRowCount();
    UpdateFoundLabel();
    UpdateSelectionDetails();
}

// The pointer leads into m_grid.m_rows and holds only until the rows change, so callers use it at
// once or copy what they need. The const_cast is there to reach the list window from a const
// method; nothing is changed through it.
const CLocatedDatabase* CLocateDatabaseDlg::GetSelected() const
{
    const int row = const_cast<CGrid<CLocatedRow>&>(m_grid).GetListWnd().GetCurSel();
    // The window's selection and the rows are kept apart and can disagree for a moment, as when
    // the rows have been cleared but the count has not been set yet. An index past the end
    // therefore counts as no selection.
    if (row < 0 || static_cast<size_t>(row) >= m_grid.m_rows.size())
        return nullptr;
    return &m_grid.m_rows[static_cast<size_t>(row)].m_found;
}

CString CLocateDatabaseDlg::GetSelectedPath() const
{
    const CLocatedDatabase* pFound = GetSelected();
    return pFound ? pFound->GetPath() : CString();
}

void CLocateDatabaseDlg::UpdateFoundLabel()
{
    SetDlgItemText(IDC_LOCATE_FOUND_LABEL,
                   FormatQuantity(static_cast<long long>(m_grid.m_rows.size()), "Database Found:", "Databases Found:"));
}

void CLocateDatabaseDlg::UpdateSelectionDetails()
{
    // Reads the selection afresh each time, so it can be called after a change of rows as well as
    // after a change of selection.
    const CLocatedDatabase* pFound = GetSelected();
    if (!pFound) {
        SetDlgItemText(IDC_LOCATE_FILE, "No database selected - click 'Search'");
        SetDlgItemText(IDC_LOCATE_SUMMARY, "");
    } else {
        CString file;
        file.Format("File:\t%s\nPath:\t%s", pFound->m_strFile.GetString(), pFound->m_strFolder.GetString());
        SetDlgItemText(IDC_LOCATE_FILE, file);
        SetDlgItemText(IDC_LOCATE_SUMMARY, "This database contains " + pFound->m_strSummary);
    }
    // The four actions need a selected row, so they are switched together with the text. Their
    // handlers test for a selection again, so none of them relies on its button being disabled.
    for (UINT id : {IDC_LOCATE_OPEN, IDC_LOCATE_TEST, IDC_LOCATE_IMPORT, IDC_LOCATE_SAVE_AS})
        GetDlgItem(id)->EnableWindow(pFound != nullptr);
}

// Reading the places again can add or drop volumes, so the rows of the last search, which may lie
// on a volume that has gone, are cleared with them.
void CLocateDatabaseDlg::OnRefresh()
{
    FillLocationList();
    ClearFoundList();
    UpdateSelectionDetails();
}

// Asks first, turns the selected location into roots, searches them and replaces the rows with
// what was found. The result of Search is not looked at: after a cancel, the databases found up to
// then are listed just as after a full walk.
void CLocateDatabaseDlg::OnSearch()
{
    if (!YesNoMsgDefaultNo("PromptLocateSearch", 0, "%s",
                           ExpandTerms("When searching for database files cursory checks will be carried out on all "
                                       "files found on the given drive(s) to see if they appear to be ~AppName~ "
                                       "database files.\r\n\r\nThese checks are NOT comprehensive checks that each "
                                       "file contains valid data and has not e.g. been damaged/corrupted/truncated."
                                       "\r\n\r\nTo carry out additional checks that a ~AppName~ database file appears "
                                       "to be valid you should open it with ~AppName~.\r\n\r\nDo you wish to "
                                       "proceed?")))
        return;
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_LOCATE_LOCATIONS));
    CStringArray recent, roots;
    if (m_pRecentFileList)
        for (int i = 0; i < m_pRecentFileList->GetCount(); ++i)
            recent.Add((*m_pRecentFileList)[i]);
    BOOL bSubfolders = TRUE;
    // The recent files are gathered whichever entry is selected, but they matter for the
    // recent-folders code, -5. The call also decides bSubfolders, so the TRUE above is only a
    // starting value.
    GetLocatorRoots(m_places, ItemCode(*pList, pList->GetCurSel()), recent, roots, bSubfolders);
    // With nothing to search, the rows of the previous search stay on show.
    if (roots.GetSize() == 0)
        return;
    // The display may be null. The search then gets a null pointer and runs to its end without
    // showing folders or offering a cancel.
    std::unique_ptr<CProgressDisplay> pProgress = NewProgressDisplay();
    if (pProgress)
        pProgress->Start(this, kSearchIcon, "Searching - please wait", CCopyFiles::kProgressStyle);
    CDatabaseLocator locator;
    locator.Search(roots, bSubfolders, pProgress.get());
    // The display is destroyed before the grid is refilled, so its work is over by the time the
    // results are shown.
    pProgress.reset();
    m_grid.m_rows.clear();
    for (const CLocatedDatabase& found : locator.GetFound())
        m_grid.m_rows.emplace_back(found);
    m_grid.SetRowCount();
    // If the list still reports a selected row under the new count, that index stays, although it
    // may now stand for another file. Otherwise row 0, the newest database, is selected. This has
    // to come before UpdateSelectionDetails, which reads the selection.
    if (!m_grid.m_rows.empty() && m_grid.GetListWnd().GetCurSel() < 0)
        m_grid.GetListWnd().SetCurSel(0);
    UpdateFoundLabel();
    UpdateSelectionDetails();
}

void CLocateDatabaseDlg::OnOpen()
{
    const CString path = GetSelectedPath();
    if (path.IsEmpty())
        return;
    // The path is only handed over here; the command acts on it after DoModal has returned IDOK.
    m_strOpenPath = path;
    EndDialog(IDOK);
}

void CLocateDatabaseDlg::OnImport()
{
    if (GetSelectedPath().IsEmpty())
        return;
    // The chosen database is the source of an import into the open one.
    const auto& service = PvDocPvDatabaseImportService();
    // Installed with the exchange windows at start (the start checks it).
    if (!service || !m_pDoc) {
        return;
    }
    // When the import returns FALSE the dialog stays open, so another database can be tried. On
    // success m_strOpenPath is still empty, and the command then opens nothing although it gets
    // IDOK.
    if (service(*m_pDoc, GetSelectedPath()))
        EndDialog(IDOK);
}

// Consent, the choice of a destination, the refusal check and the copy follow each other, and each
// can end the command with the dialog still open. The refusal check has to come before the copier
// starts, because the copier may replace a file once the user agrees.
void CLocateDatabaseDlg::OnSaveAs()
{
    const CLocatedDatabase* pFound = GetSelected();
    if (!pFound)
        return;
    const CString source = pFound->GetPath();
    const CString place = PlaceOf(*pFound);
    if (!YesNoMsg("PromptLocateSaveAs", 0,
                  "This will make a copy of the selected database - '%s' from drive %s.\n\nE.g. to copy it to your "
                  "documents folder.\n\nThe next window will ask you to specify the folder and filename you wish to "
                  "save the copy as.\n\nOnce the database has been copied to the destination folder you will then have "
                  "the option to open the copied database immediately in %s.\n\nDo you want to continue?",
                  pFound->m_strFile, place, ExpandTerms("~AppName~")))
        return;
    CBrowseFileDlg dlg(FALSE, "Save As", FILEKIND_DATABASE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST,
                       this);
    if (dlg.DoModal() != IDOK)
        return;
    const CString destination = dlg.GetChosenPath();
    if (destination.IsEmpty())
        return;
    // The open database's path is empty when there is no document or it has not been saved to a
    // file yet; CheckLocatorSaveAs then tests against the source alone.
    const CString refusal =
        CheckLocatorSaveAs(source, destination, m_pDoc ? m_pDoc->GetPvDoc().GetPathName() : CString());
    if (!refusal.IsEmpty()) {
        WarningMsg(nullptr, 0, "%s", refusal);
        return;
    }
    CCopyFiles copy;
    // The browse window was opened without a flag for an overwrite prompt, so the question about
    // replacing a file is left to the copier.
    copy.m_bAskOverwrite = TRUE;
    // Asks that a failed copy be removed, so that a cut-off database is not left behind under the
    // name the user chose.
    copy.m_bRemoveCopiesOnFailure = TRUE;
    copy.AddFile(source, destination);
    if (!copy.CopyAll(this, "Database Locator - Save As", kCopyIcon))
        return;  // reported by the copy
    // Yes leaves by the same way as OnOpen, with the copy's path. No keeps the dialog and its
    // rows, so the new copy is not listed until another search finds it.
    if (YesNoMsgDefaultNo(nullptr, 0,
                          "The database has been copied.\n\nWould you like to open the copied database immediately?")) {
        m_strOpenPath = destination;
        EndDialog(IDOK);
    }
}

void CLocateDatabaseDlg::OnTest()
{
    const CLocatedDatabase* pFound = GetSelected();
    if (!pFound)
        return;
    const CString path = pFound->GetPath();
    if (!YesNoMsg("PromptLocateTest", 0,
                  "Use this option to carry out a more detailed check that selected database - '%s' from drive %s - "
                  "appears to be a valid %s database.\n\nDo you want to continue?",
                  pFound->m_strFile, PlaceOf(*pFound), ExpandTerms("~AppName~")))
        return;
    // The scratch document lives only in the inner block, so what it loaded is released before the
    // result is shown and the user is kept waiting on a message.
    BOOL bLoaded = FALSE;
    {
        CPvDoc test;
        test.SetImportSource();  // a scratch document: the open database is not touched
        // Reads the file through to its end, where the search read only the header; a file cut off
        // after its header can thus be listed by the search and still fail here.
        bLoaded = ReadWholeFile(test, path);
    }
    if (bLoaded)
        InfoMsg(nullptr, "The database appears to be OK.\n\nNOTE: an exhaustive test of the database has not been "
                         "performed, but the file can be read successfully.");
    else
        WarningMsg(nullptr, 0, "One or more errors occurred");
}

// The source is compared first, so selecting the open database and saving it onto itself gives the
// first message, not the second. With the open path "/h/Herd.x" and the destination "/h/herd.x"
// the second applies, since case is ignored.
CString CheckLocatorSaveAs(const CString& source, const CString& destination, const CString& openPath)
{
    if (SameFile(destination, source))
        return "Source and destination file paths are the same.\n\nYou cannot use this feature to copy a database "
               "onto itself.";
    if (!openPath.IsEmpty() && SameFile(destination, openPath))
        return "You cannot use this feature to overwrite the currently open database.\n\nChoose a different file "
               "name to save as, then open under that name instead.";
    return CString();
}

// Removes entries in one walk, then words the message from the counts. Blank entries are left out,
// so nCount is nGood plus nBad: four entries and a blank, with one bad, give 4, 3 and 1 and the
// "one of which" wording. Only the list in memory changes here; the caller writes it when bRemoved
// is set.
CString CheckRecentDatabaseList(CRecentFileList& list, BOOL& bRemoved)
{
    int nCount = 0, nGood = 0;
    CStringArray removed;
    // The index moves only past an entry that stays. Each pass either steps forward or takes out
    // one entry that is not blank, so the loop ends even if a removal leaves a blank entry at the
    // end of the list.
    for (int i = 0; i < list.GetCount();) {
        CString entry = list[i];
        TrimString(entry);
        if (entry.IsEmpty()) {
            ++i;
            continue;
        }
        ++nCount;
        CLocatedDatabase found;
        // Only the verdict is used; the filled record is thrown away. A file that cannot be opened
        // at the moment, such as one on a volume that is not mounted, fails just like a file of
        // another kind, and its entry goes.
        if (CDatabaseLocator::CheckDatabaseHeader(entry, found)) {
            ++nGood;
            ++i;
            continue;
        }
        // Noted before the removal, since list[i] stands for another entry afterwards. The text is
        // the one the list held, not the trimmed copy.
        removed.Add(list[i]);
        list.Remove(i);  // the later entries move up: the same index is checked again
    }
    bRemoved = removed.GetSize() > 0;
    // Blank entries alone also end here; nothing was removed in that case, so bRemoved is FALSE.
    if (nCount == 0)
        return "The recently used database list is empty.";
    const int nBad = static_cast<int>(removed.GetSize());
    const CString entries = FormatQuantity(nCount, "entry", "entries");
    CString sentence;
    // With nothing bad, nGood equals nCount, so testing nGood for 1 also chooses between singular
    // and plural.
    if (nBad == 0) {
        sentence.Format("The recently used database list contains %s", entries.GetString());
        sentence += nGood == 1 ? " which currently exists and appears to be a ~AppName~ database."
                               : ", all of which currently exist and appear to be ~AppName~ databases.";
    } else {
        // In the past tense, because the bad entries have already left the list.
        sentence.Format("The recently used database list contained %s", entries.GetString());
        if (nGood > 0) {
            if (nBad == 1) {
                sentence += ", one of which did not exist or did not appear to be a ~AppName~ database";
            } else {
                CString part;
                part.Format(", %d of which did not exist or did not appear to be ~AppName~ databases", nBad);
                sentence += part;
            }
        } else {
            // No entry was good here, so nBad is the whole count: 1 takes the singular, more take
            // "none of which".
            sentence += nBad == 1 ? " which does not exist or appear to be a ~AppName~ database"
                                  : ", none of which currently exist or appear to be ~AppName~ databases";
        }
        sentence += ".\r\n\r\n";
        if (nBad == 1) {
            sentence += "The following entry has been removed from the list:";
        } else {
            CString part;
            part.Format("The following %d entries have been removed from the list:", nBad);
            sentence += part;
        }
    }
    // The terms are expanded before the paths are added, so a "~" in a path is shown as it is and
    // not taken for the mark of a term.
    CString text = ExpandTerms(sentence);
    for (INT_PTR i = 0; i < removed.GetSize(); ++i)
        text += "\r\n- " + removed[i];
    CStringArray notes;
    notes.Add(ExpandTerms("The checks carried out here on database files are NOT comprehensive checks that such "
                          "files contain valid data and have not e.g. been damaged/corrupted/truncated. To carry out "
                          "additional checks that a ~AppName~ database file appears to be valid you should open it "
                          "with ~AppName~."));
    if (nBad > 0)
        notes.Add("When entries are removed from the recently used database list, the underlying files are not "
                  "deleted if they exist. If you wish to delete the file(s), use Windows Explorer (or similar) to "
                  "locate and manually delete them.");
    text += "\r\n\r\n";
    // A single note stands without a number. When entries were removed there are two, numbered
    // from 1, hence n + 1.
    if (notes.GetSize() == 1) {
        text += "NOTE:\r\n" + notes[0];
    } else {
        text += "NOTES:";
        for (INT_PTR n = 0; n < notes.GetSize(); ++n) {
            CString line;
            line.Format("\r\n%d. ", static_cast<int>(n + 1));
            text += line + notes[n];
        }
    }
    return text;
}

void CLocateDatabaseDlg::OnCheckRecentList()
{
    if (!m_pRecentFileList)
        return;
    BOOL bRemoved = FALSE;
    const CString text = CheckRecentDatabaseList(*m_pRecentFileList, bRemoved);
    // The shortened list is stored before the warning appears, because the message reports the
    // removal as done.
    if (bRemoved) {
        m_pRecentFileList->WriteList();
        WarningMsg(nullptr, 0, "%s", text);
    } else {
        InfoMsg(nullptr, "%s", text);
    }
}

// ---- The command ------------------------------------------------------------------------------

namespace {
class CPvDocLocateDatabase : public CCmd<CPvDocument> {
public:
    using CCmd<CPvDocument>::CCmd;
    void Execute() override
    {
        CWinApp* pApp = AfxGetApp();
        // Without an application object the dialog gets a null list: it then counts no recent
        // files, and the check of the recent list does nothing.
        CLocateDatabaseDlg dlg(GetOwner(), pApp ? pApp->m_pRecentFileList : nullptr);
        // IDOK alone is not enough, since an import also ends the dialog with it but leaves no
        // path.
        if (dlg.DoModal() != IDOK || dlg.m_strOpenPath.IsEmpty())
            return;
        // Opened once this command has returned, as the current database.
        DeferredOpenPath = dlg.m_strOpenPath;
        // Posted rather than sent, so the call returns at once and this command finishes with its
        // document before another is opened. The path is stored first, so it is in place whenever
        // the message is handled.
        if (CWnd* pMain = AfxGetMainWnd())
            pMain->PostMessage(WM_COMMAND, ID_APP_DEFERRED_OPEN);
    }
};

// Database menu: the database locator.
const SCmdRow<CPvDocument> kLocatorCmds[] = {
    {ID_PVDOC_LOCATE_DATABASE, &Make<CPvDocLocateDatabase>},
};
}  // namespace

CCmdTable<CPvDocument> GetLocatorCmds()
{
    return kLocatorCmds;
}

void RegisterLocatorCmds()
{
    RegisterPvDocCmds(kLocatorCmds);
}
