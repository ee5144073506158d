// What happens once a breeding database is open or new (command 33194): the record kind shown
// last is selected, every record list is rebuilt with its data view, and the record that the
// command line's goto names is shown; a goto read from an "@" file is carried out one step
// later (command 34485), and again whenever a database of its kind is opened in the run.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "fields/EntryNo.h"

class CPvDoc;

// The record views of the main window as these steps use them. The record view answers for
// them; without it (no main window) the steps do nothing.
class CPvDocViews {
public:
    virtual ~CPvDocViews() = default;
    // The main window has its record-kind view manager.
    virtual BOOL HasRecordKindViews() { return FALSE; }
    // The main window takes commands (it is not disabled by a modal window).
    virtual BOOL IsMainWindowEnabled() { return FALSE; }
    virtual int GetViewCount() { return 0; }
    virtual void SelectView(int nView) { (void)nView; }
    virtual BOOL IsRecordListView(int nView)
    {
        (void)nView;
        return FALSE;
    }
    // The register's list is built again; the data view beside it shows the position.
    virtual void RebuildList(int nReg, int nDataViewPos)
    {
        (void)nReg;
        (void)nDataViewPos;
    }
    // The record at the current position of the register's list, ENTRY_NONE when none.
    virtual int GetCurrentRecord(int nReg)
    {
        (void)nReg;
        return ENTRY_NONE;
    }
    // The register whose view is shown, -1 when none.
    virtual int GetActiveRegNo() { return -1; }
    // Switches the record-kind view to the register's view.
    virtual void ActivateRegView(int nReg) { (void)nReg; }
    // Command 34485 posted to the main window.
    virtual void PostCommandLineJump() {}
};

void RunInitialUpdate(CPvDoc& doc, CPvDocViews& views);
void RunCommandLineJump(CPvDoc& doc, CPvDocViews& views);
// Makes the record the current one of the index in the register's settings (the listing of
// only tag-pattern matches is switched off when the record is not among them); nothing when
// the register has no such index.
void ShowRecordInIndex(CPvDoc& doc, int nReg, const CString& indexName, int nEntry);
