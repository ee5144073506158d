// The Database Locator: the places to search, the databases found newest first, and what can
// be done with the one selected (open it, import from it, copy it, test it); it also checks the
// recently used database list and removes the entries that no longer lead to a database.
#pragma once

#include "platform/base/Array.h"

#include "ui/CmdTable.h"
#include "ui/MyDialog.h"
#include "ui/lists/Grid.h"

#include "breeding/locator/DatabaseLocator.h"

#include <vector>

class CPvDocument;
class CRecentFileList;

class CLocateDatabaseDlg : public CMyDialog {
    DECLARE_DYNAMIC(CLocateDatabaseDlg)
public:
    // A row of the found list: the database's cells.
    class CLocatedRow : public CGridElt {
    public:
        explicit CLocatedRow(const CLocatedDatabase& found);
        CLocatedDatabase m_found;
    };

    CLocateDatabaseDlg(CPvDocument* pDoc, CRecentFileList* pRecentFileList, CWnd* pParent = nullptr);

    // The database to open after OK; empty otherwise.
    CString m_strOpenPath;
    // The home folder searched (tests point it elsewhere) and the mount table read (null: the
    // system's).
    CString m_strHome;
    CString m_strMountTable;

    void FillLocationList();
    void ClearFoundList();
    // The selected row's path; empty when none is selected.
    CString GetSelectedPath() const;
    void UpdateFoundLabel();
    void UpdateSelectionDetails();

    void OnSearch();
    void OnRefresh();
    void OnOpen();
    void OnImport();
    void OnSaveAs();
    void OnTest();
    void OnCheckRecentList();

    CGrid<CLocatedRow>& GetGrid() { return m_grid; }
    std::vector<CLocatorListItem>& GetLocationItems() { return m_items; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    DECLARE_MESSAGE_MAP()

private:
    const CLocatedDatabase* GetSelected() const;
    CPvDocument* m_pDoc;
    CRecentFileList* m_pRecentFileList;
    std::vector<CLocatorPlace> m_places;
    std::vector<CLocatorListItem> m_items;
    CGrid<CLocatedRow> m_grid;
};

// Why Save As may not copy the source to the destination (onto itself, or onto the open
// database, whatever the case of the letters or the way the file is reached); empty when it may.
CString CheckLocatorSaveAs(const CString& source, const CString& destination, const CString& openPath);

// The recently used database list checked: entries that are no database are removed. The
// message shown, and whether any entry was removed (a warning then).
CString CheckRecentDatabaseList(CRecentFileList& list, BOOL& bRemoved);

// The table of the Database Locator command; registering adds it to the database's command
// tables (once).
CCmdTable<CPvDocument> GetLocatorCmds();
void RegisterLocatorCmds();
