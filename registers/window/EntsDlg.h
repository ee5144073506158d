// Small dialogs over the records of one index: the records dialog, where the user adds,
// duplicates, edits and deletes records without leaving it (record kinds build theirs on it,
// also over an index made for the occasion), and the index picker, which returns a row.
#pragma once

#include "platform/base/String.h"

#include "resources/storage/ids/RecordLists.h"

#include "database/RegDocBatch.h"
#include "fields/EntryNo.h"
#include "fields/FieldVal.h"
#include "registers/window/RegIndexColumnListWnd.h"

#include "ui/Cmd.h"
#include "ui/MyDialog.h"

#include <memory>

class CEnt;
class CReg;
class CRegDocUpdateLock;
class CRegIndex;

class CEntsDlg : public CMyDialog {
    DECLARE_DYNAMIC(CEntsDlg)
public:
    CEntsDlg(UINT nIDTemplate, CWnd* pParent, CReg* pReg, CRegIndex* pIndex);
    ~CEntsDlg() override;

    // Copies the preset values into the array (unless it is the preset array itself); returns
    // the preset flags.
    virtual DWORD GetPresetFieldVals(CFieldValArray& out);

    // The list's current row while the list exists, else -1.
    int GetSelectedRow();
    // The record of that row, ENTRY_NONE when none.
    int GetSelectedEnt();

    // The record operations of the buttons.
    void AddRecord(CEnt* pTemplate);
    void DeleteSelected();
    void UpdateSelected();

    CRegIndexColumnListWnd m_list;
    CReg* m_pReg = nullptr;
    CRegIndex* m_pIndex = nullptr;
    CString m_strFind;            // the first record beginning with it is selected at the start
    CFieldValArray m_presetVals;  // every new record made here receives them
    DWORD m_dwPresetFlags = 0;    // handed to the register's new-record operation
    DWORD m_dwSheetFlags = 0;     // for the sheets of the records added and opened here
    // The mode of the batches the records are added and changed in: a dialog of a tool whose
    // changes are the program's own (changes_bulk) asks for no follow-up records.
    DWORD m_dwChangesMode = changes_interactive;
    BOOL m_bReadOnly = FALSE;  // Update opens records read-only
    // The name under which the dialog keeps its placement and its list's column widths from one
    // opening to the next; empty: it keeps neither.
    CString m_strSettingsName;

    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnAdd();
    void OnDuplicate();
    void OnDelete();
    void OnUpdate();
    void OnUpdateAdd(CCmdUI* pCmdUI);
    void OnUpdateRequiresSelected(CCmdUI* pCmdUI);
    void OnDestroy();

protected:
    // Binds the list to the index and rebuilds its rows; the focus goes to the list when it
    // has rows, else to Add.
    void BindList();
    // After a record operation: the rows rebuilt when it changed something, the lock released,
    // the list redrawn.
    void AfterChange(BOOL bChanged, std::unique_ptr<CRegDocUpdateLock>& lock);
    DECLARE_MESSAGE_MAP()
};

// The commands of the records dialog; record kinds derive their own from the one that needs a
// selected record.
class CEntsDlgAddCmd : public CCmd<CEntsDlg> {
public:
    explicit CEntsDlgAddCmd(CEntsDlg* pDlg) : CCmd<CEntsDlg>(pDlg, IDC_ENTS_DLG_ADD) {}
    void Execute() override { m_pOwner->AddRecord(nullptr); }
};

class CEntsDlgRequiresSelectedEntCmd : public CCmd<CEntsDlg> {
public:
    CEntsDlgRequiresSelectedEntCmd(CEntsDlg* pDlg, UINT nID) : CCmd<CEntsDlg>(pDlg, nID) {}
    BOOL IsEnabled() override { return CCmd<CEntsDlg>::IsEnabled() && m_pOwner->GetSelectedRow() >= 0; }
};

class CEntsDlgCloneCmd : public CEntsDlgRequiresSelectedEntCmd {
public:
    explicit CEntsDlgCloneCmd(CEntsDlg* pDlg);
    void Execute() override;
};

class CEntsDlgDeleteCmd : public CEntsDlgRequiresSelectedEntCmd {
public:
    explicit CEntsDlgDeleteCmd(CEntsDlg* pDlg);
    void Execute() override { m_pOwner->DeleteSelected(); }
};

class CEntsDlgUpdateCmd : public CEntsDlgRequiresSelectedEntCmd {
public:
    explicit CEntsDlgUpdateCmd(CEntsDlg* pDlg);
    void Execute() override { m_pOwner->UpdateSelected(); }
};

// The records dialog over an index the subclass makes when the dialog opens; the index is in
// the register while the dialog is up.
class CEntsWithTempIndexDlg : public CEntsDlg {
    DECLARE_DYNAMIC(CEntsWithTempIndexDlg)
public:
    CEntsWithTempIndexDlg(UINT nIDTemplate, CWnd* pParent, CReg* pReg) : CEntsDlg(nIDTemplate, pParent, pReg, nullptr)
    {}

    // The new index (owned by the caller until the dialog adds it to the register), or null
    // when none can be made; nStartEnt may name the record to start on.
    virtual CRegIndex* CreateTempIndex(int& nStartEnt) = 0;

    BOOL OnInitDialog() override;
    void OnDestroy();

protected:
    DECLARE_MESSAGE_MAP()

private:
    CString m_strTempIndexName;
};

// Lists an index and returns the chosen row ("Send Email", "Visit Website"). An index without
// records ends the dialog at once with the result 3.
class CRegIndexDlg : public CMyDialog {
    DECLARE_DYNAMIC(CRegIndexDlg)
public:
    CRegIndexDlg(UINT nIDTemplate, CWnd* pParent, CRegIndex* pIndex, int nRow = -1);
    ~CRegIndexDlg() override;

    // The list's current row while the list exists, else the row chosen on OK (-1 none).
    int GetSelectedRow();
    int GetSelectedEnt();

    CRegIndexColumnListWnd m_list;
    CRegIndex* m_pIndex = nullptr;
    CString m_strFind;
    int m_nRow = -1;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// The first row of the list whose record's first sort field begins with the text (case
// ignored); -1 when none.
int FindRowBeginningWith(CRegIndexColumnListWnd& list, const CString& text);
