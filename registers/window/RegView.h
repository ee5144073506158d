// A register's record view in the main window's register pane: the "View:" box of the
// register's indexes, the "Find:" box, and the register's records in the order of the index
// chosen, in a list with columns. It answers the database's requests to show an index, a record
// or a search result, and routes the menus' commands to the records and to its own commands.
#pragma once

#include "platform/window/Controls.h"
#include "platform/window/DocView.h"

#include "database/window/RegDocViewManager.h"
#include "registers/window/EntCmdRouting.h"
#include "registers/window/RegIndexColumnListWnd.h"

#include "ui/controls/MyToolTipCtrl.h"
#include "ui/views/ComboSelView.h"

#include <memory>
#include <vector>

class CReg;
class CRegDoc;
class CRegIndex;
class CEnt;
class CEntCompareData;
class CEntMatchData;
class CRegIndexColItemArray;
class CRegViewFindState;

class CRegView : public CComboSelView, public CRegDocView {
    DECLARE_DYNCREATE(CRegView)
public:
    CRegView();
    ~CRegView() override;

    static constexpr UINT kViewBoxID = CComboSelView::kSelComboID;
    static constexpr UINT kListID = 40043;
    static constexpr UINT kFindBoxID = 40042;
    // Posted by the Find box so that the search runs after the keystroke is taken.
    static constexpr UINT kFindMessage = WM_USER + 26;
    // Hints of OnUpdate: keep the register's forms menu tree; select the current index in the
    // View box again.
    static constexpr LPARAM kHintKeepFormTree = 1;
    static constexpr LPARAM kHintReselectIndex = 4;

    void AttachRegister(CReg* pReg, CViewManager* pManager, int nItem) override;
    CReg* GetReg() const { return m_pReg; }
    CRegDoc* GetRegDoc() const;
    // The index the list shows; null when none (or before the list exists).
    CRegIndex* GetCurrentIndex() const { return m_list.GetIndex(); }
    // The record selected in the list, or ENTRY_NONE for none.
    int GetSelectedEnt() const override { return m_list.GetSelectedEnt(); }
    BOOL HasListWnd() const { return m_list.GetSafeHwnd() != nullptr; }
    CRegIndexColumnListWnd& GetList() { return m_list; }
    CEdit& GetFindBox() { return m_findBox; }
    CMyComboBox& GetViewBox() { return GetSelCombo(); }

    // Shows the named index (unknown names: the main index), selected in the View box.
    void SetCurrentIndex(const CString& name);
    const CString& GetCurrentIndexName() const { return m_strCurIndex; }
    // Whether the register lists only its records that match the tag pattern.
    BOOL ListsTagMatchedOnly() const;
    // Builds the status bar's text (records in the index and the register, tag-matched and
    // hidden counts, the search that filled the index), shows it and returns it.
    CString GetTagStatusText();

    // Deletes the selected record once the user confirms (the register asks about its linked
    // records too); then nothing is selected. FALSE when nothing was deleted.
    BOOL DeleteSelectedRecord();

    BOOL GetCurIndexName(CString& name) const override;
    void SetCurIndex(const CString& name) override;
    BOOL IsActiveTab() const override;
    void ActivateTab() override;
    void Refresh() override;
    void ClearSelection() override;
    // The view and its list invalidated whole: the records are drawn as they are now.
    void Repaint() override;
    // The register's tab was shown: the list and the record pane again, the keys to the list.
    void OnTabShown() override;

    // The keypad's + and * typed into the Find box are text there, not Add or Duplicate Record.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    // In order: a record of the open popup menu, the selected record, the register's sample
    // record, the view's own commands (RegViewCmd.h), then the document and the frame.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // The popup menu of the list at a point of the list (negative: the row's centre): the
    // register's entries for the record (ENTRY_NONE: its register-wide entries); the command
    // chosen goes to the main window. FALSE when there was nothing to show.
    BOOL ShowListPopupMenu(int nRow, int nEntry, CPoint ptList);
    CEntPopupItemTable& GetPopupTable() { return m_popupTable; }

    void OnDraw(CDC* pDC) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnViewBoxChange();
    void OnFindChange();
    LRESULT OnFind(WPARAM, LPARAM);
    void OnListNotify(NMHDR* pNMHDR, LRESULT* pResult);

    static constexpr LPCTSTR kSettingsName = "regview";

protected:
    DECLARE_MESSAGE_MAP()

    void FitComboToRect(const CRect& client, CRect& combo) override;
    BOOL ApplyLayout(int left, int top, int right, int bottom) override;

private:
    // Empties the Find box without starting a search.
    void ClearFindBox();
    // The View box again: the register's listed indexes; FALSE when the register has neither
    // the stored index nor a main one (the next update tries again).
    BOOL FillViewBox();
    std::vector<CRegIndex*> GetOfferedIndexes() const;
    BOOL ViewBoxMatchesIndexes();
    void SelectIndexInViewBox(const CRegIndex* pIndex);
    // Binds the list to the current index (its tag-matched records only when the register asks
    // for that) with the View box's suffix.
    void ShowCurrentIndex();
    // The list's rows and selection again, the record pane and the document's history.
    void RefreshListAndRecordPane();
    // The form pane beside the register pane shows the selected record of the current index.
    void RefreshRecordPane();
    // The first-show step: the list and tips made, the View box to be filled.
    void FirstShow();

    CRegIndexColumnListWnd m_list;
    CStatic m_findLabel;
    CMyEdit m_findBox;
    CMyToolTipCtrl m_tips;
    CString m_strFindText;      // the text last taken from the Find box
    int m_nFillingFindBox = 0;  // above 0 while the view writes the Find box itself
    int m_nFillingViewBox = 0;  // above 0 while the view fills or selects in the View box
    CString m_strCurIndex;
    CReg* m_pReg = nullptr;
    CViewManager* m_pManager = nullptr;
    int m_nItem = -1;
    BOOL m_bFirstShow = TRUE;
    CEntPopupItemTable m_popupTable;

public:
    // ---- State kept for the record editing commands ----

    // Data-entry styles of AddRecord and UpdateRecord, one at a time.
    enum : DWORD {
        entryNormal = 0,
        entryAdvanced = 0x1000000,
        entryQuick = 0x4000000,
        entryNotesOnly = 0x8000000,
        entryUserFieldsOnly = 0x10000000,
    };
    // Adds a record (starting from a copy of the prototype when one is given) in the record's
    // dialog of that style, selects it, and says so when the current index does not list it.
    BOOL AddRecord(CEnt* pPrototype, DWORD dwMode);
    // The selected record in its dialog of that style; afterwards as AddRecord.
    BOOL UpdateRecord(DWORD dwMode);
    // The register's deletion of the records the user chooses (selected, tagged, index, all).
    BOOL DeleteMultipleRecords();
    // After a bulk change: offers to tag the records it changed or located (nothing for none).
    void OfferToTagRecords(CWnd* pParent, LPCTSTR pszTitle, const std::vector<int>& entries, LPCTSTR pszQuestion,
                           LPCTSTR pszTagPrompt, LPCTSTR pszSelectPrompt, LPCTSTR pszClearPrompt);

    // ---- State kept for the find and search commands ----

    // Selects the first record of the list, from the top or after the selected one, that meets
    // the search; a beep when none does. Find Next is enabled while the last find succeeded.
    BOOL FindRecord(BOOL bStartAtTop, const CEntMatchData& search);
    // Lists the records meeting the search in the search results with the count message; the
    // remembered search is offered to Save Last Search.
    BOOL RunSearch(const CEntMatchData& search, const CEntCompareData& order, const CRegIndexColItemArray& columns,
                   const CString& title, BOOL bRemember);
    // Tags the records meeting the search and reports how many.
    BOOL SearchAndTag(const CEntMatchData& search, BOOL bRemember);
    // The finds' and searches' memory (made on first use).
    CRegViewFindState& GetFindState();
    std::shared_ptr<CRegViewFindState> m_pFindState;

    // ---- State kept for the tag commands ----
    // After tags changed: the list is read again and the record selected again when it is
    // still listed; otherwise the user is told that the change hid it. The status text follows.
    void CheckTagChangeVisibility(int nEntry) override;

    // ---- State kept for the index and configure commands ----

    // ---- State kept for the form, database and tools commands ----
    // F10: the Find box emptied and given the keyboard focus (RegViewToolsCmds.cpp).
    BOOL JumpToFindBox() override;
};

// The register pane makes record views of this class from now on.
void InstallRecordViews();
