// What the database document asks of a register's record view when it brings a record or a
// search result into view: the view's index, its tab, its refresh, its repaint. The record
// view answers it; a document without views has none.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "fields/EntryNo.h"

class CRegDoc;

class CRegViewSite {
public:
    virtual ~CRegViewSite() = default;

    // The name of the index the view shows (empty: the main index); FALSE when it shows none.
    virtual BOOL GetCurIndexName(CString& name) const = 0;
    // Shows the index and selects it in the view's index box.
    virtual void SetCurIndex(const CString& name) = 0;
    // Whether the register's tab is the active one, and making it so.
    virtual BOOL IsActiveTab() const = 0;
    virtual void ActivateTab() = 0;
    // Refreshes the view and, when it exists, its list window (which restores its selection
    // from the index's remembered record).
    virtual void Refresh() = 0;
    // The list window selects nothing.
    virtual void ClearSelection() = 0;
    // The view and its list are drawn again, whole, when messages are next handled (the
    // release of the document's display lock asks it of the active view).
    virtual void Repaint() {}
    // The record selected in the list, ENTRY_NONE when none.
    virtual int GetSelectedEnt() const { return ENTRY_NONE; }
    // Empties the view's Find box and gives it the keyboard focus; FALSE when it has none.
    virtual BOOL JumpToFindBox() { return FALSE; }
    // After tags changed: the view lists its rows again and selects the record again, or tells
    // the user that the change hid it.
    virtual void CheckTagChangeVisibility(int nEntry) { (void)nEntry; }
};

// Whatever holds the record views of a database (the main window's register pane).
class CRegViewSource {
public:
    virtual ~CRegViewSource() = default;
    // The register's record view, null when it has none.
    virtual CRegViewSite* FindRegView(int nRegNo) = 0;
};

// A window that drew nothing of its records while the document held its display lock: it is
// drawn again when the outermost lock is released (CRegDoc::RepaintAfterUnlock). It waits for one
// document at a time, and neither it nor the document is told of the other once either is gone.
class CRegDocRepaintClient {
public:
    virtual void RepaintAfterUnlock() = 0;

protected:
    CRegDocRepaintClient() = default;
    ~CRegDocRepaintClient();
    CRegDocRepaintClient(const CRegDocRepaintClient&) = delete;
    CRegDocRepaintClient& operator=(const CRegDocRepaintClient&) = delete;

private:
    friend class CRegDoc;
    CRegDoc* m_pWaitingDoc = nullptr;  // the document whose lock it skipped drawing under
};
