// The editors of display columns: the two-list part that dialogs and pages host (available
// columns beside the displayed ones, added, removed, ordered, changed), the dialogs and the
// search-results page that host it, and the dialog of one column.
#pragma once

#include "platform/base/String.h"

#include "database/EntCompareData.h"
#include "database/EntMatchData.h"
#include "database/RegIndexColItem.h"
#include "fields/FieldArray.h"

#include "ui/MyDialog.h"
#include "ui/MyPropertySheet.h"

class CDataExchange;
class CListBox;
class CReg;

class CRegIndexDisplayColsMixin {
public:
    CRegIndexDisplayColsMixin() = default;
    virtual ~CRegIndexDisplayColsMixin() = default;

    // What the host sets before the window is up.
    CReg* m_pColsReg = nullptr;
    CRegIndexColItemArray m_columns;         // the current columns; read back after OK
    CRegIndexColItemArray m_defaultColumns;  // Reset's columns; computed when empty
    CString m_strIndexName;                  // the index the default columns are made for
    int m_nDefaultValue = 0;                 // the two parameters of the default arrays
    int m_nDefaultMask = 0;
    BOOL m_bAllowEmpty = FALSE;
    BOOL m_bAllowCustom = TRUE;
    const CEntCompareData* m_pSortOrder = nullptr;  // for computed default columns
    const CEntMatchData* m_pSearch = nullptr;

    // Set-up and the first filling of both lists; the host's window is up.
    void InitColumnLists(CWnd* pHost);
    // The buttons and the check box; TRUE when the command was one of them.
    BOOL OnColumnCommand(UINT nID, UINT nCode);
    // Saving: the displayed columns become the current ones. An empty set where one is needed
    // says so and fails the exchange on the displayed list.
    void ExchangeColumns(CDataExchange* pDX);

    // The lists' items, for the host and its tests.
    const CRegIndexColItemArray& GetAvailableItems() const { return m_available; }
    const CRegIndexColItemArray& GetDisplayedItems() const { return m_displayed; }
    CListBox* GetAvailableList() const;
    CListBox* GetDisplayedList() const;

protected:
    // Opens the column dialog on the item; TRUE on OK. Tests and hosts may replace it.
    virtual BOOL EditColumn(CRegIndexColItem& item);

private:
    // The selected row of the displayed list, -1 when none.
    int GetDisplayedSel() const;
    void FillDisplayed(int nSelect);
    void FillAvailable(int nSelect);
    void Add();
    void Remove();
    void Move(int nBy);
    void Change();

    CWnd* m_pHost = nullptr;
    CFieldArray m_availableFields;
    CFieldArray m_commonFields;
    CRegIndexColItemArray m_defaultArrays[2];  // all, common
    CRegIndexColItem m_customTemplate;
    CRegIndexColItemArray m_displayed;
    CRegIndexColItemArray m_available;
    BOOL m_bCommonOnly = TRUE;
};

// A dialog or page with the two lists: their set-up when it opens, their buttons, and the
// columns read back when it saves.
template <class TBase> class CRegIndexColsHost : public TBase, public CRegIndexDisplayColsMixin {
public:
    using TBase::TBase;

    BOOL OnInitDialog() override
    {
        TBase::OnInitDialog();
        OnInitColumns();
        InitColumnLists(this);
        return TRUE;
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        TBase::DoDataExchange(pDX);
        ExchangeColumns(pDX);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        return OnColumnCommand(LOWORD(wParam), HIWORD(wParam)) || TBase::OnCommand(wParam, lParam);
    }

protected:
    // The host's own set-up before the lists are filled.
    virtual void OnInitColumns() {}
};

// A dialog of display columns (templates 439, 484, 505 and 512); the caption goes to the
// static text above the lists.
class CRegIndexColsDlg : public CRegIndexColsHost<CMyDialog> {
    DECLARE_DYNAMIC(CRegIndexColsDlg)
public:
    CRegIndexColsDlg(UINT nIDTemplate, CWnd* pParent, const CString& caption, BOOL bAllowEmpty);

protected:
    void OnInitColumns() override;

private:
    CString m_strCaptionText;
};

// The "Search Results Columns" page (template 644).
class CRegIndexDataColsPage : public CRegIndexColsHost<CMyPropertyPage> {
    DECLARE_DYNAMIC(CRegIndexDataColsPage)
public:
    explicit CRegIndexDataColsPage(LPCTSTR lpszCaption = nullptr);
};

// One column of a register ("~Customise~ Column"): its label and, for a custom column, its
// output text.
class CRegIndexColItemDlg : public CMyDialog {
    DECLARE_DYNAMIC(CRegIndexColItemDlg)
public:
    CRegIndexColItemDlg(CReg* pReg, CRegIndexColItem& item, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CReg* m_pReg;
    CRegIndexColItem& m_item;
};
