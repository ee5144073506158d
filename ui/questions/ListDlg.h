// Small reusable choosers: one entry of a list, several entries of a list (with Select All),
// and two measurements within limits.
#pragma once

#include "platform/base/Array.h"
#include "platform/window/Controls.h"

#include "foundation/Decimal.h"

#include "ui/MyDialog.h"
#include "ui/controls/MyListBox.h"

// One entry of a list (template IDD_LIST or the caller's with the same controls). A double
// click chooses the entry at once.
class CListDlg : public CMyDialog {
    DECLARE_DYNAMIC(CListDlg)
public:
    explicit CListDlg(UINT nIDTemplate, CWnd* pParent = nullptr);

    CStringArray m_strings;
    CUIntArray m_dataIndexes;  // item data of each entry
    CString m_strPrompt;
    CString m_strInitial;  // selected when the dialog opens, when in the list
    CString m_strChosen;   // after OK: the selected entry's text, empty for none
    // The list without item data, keeping its texts in its window (the template's list must
    // then keep texts); else the list keeps its own entries (an owner-drawn template list).
    BOOL m_bPlain = FALSE;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnListDblClk();
    CMyListBox& GetList() { return m_list; }

protected:
    DECLARE_MESSAGE_MAP()
    CMyListBox m_list;
};

// Several entries of a list (template IDD_MULTI_SEL_STRING, or IDD_SELECT_IMPORT_CONFIGURATION
// for the import's configuration data).
class CMultiSelStringDlg : public CMyDialog {
    DECLARE_DYNAMIC(CMultiSelStringDlg)
public:
    explicit CMultiSelStringDlg(UINT nIDTemplate, CWnd* pParent = nullptr);

    CStringArray m_strings;
    CUIntArray m_dataIndexes;
    // In: the entries selected at the start. Out: the entries chosen.
    CStringArray m_selectedStrings;
    // Out: where each chosen entry stands among the strings (-1 when it is not there).
    CArray<int, int> m_selectedIndexes;
    CString m_strPrompt;
    BOOL m_bPlain = FALSE;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSelectAll();
    CMyListBox& GetList() { return m_list; }

protected:
    DECLARE_MESSAGE_MAP()
    CMyListBox m_list;
};

// Two measurements (X and Y) within the same limits (template IDD_XY_MEASUREMENT).
class CXYMeasurementDlg : public CMyDialog {
    DECLARE_DYNAMIC(CXYMeasurementDlg)
public:
    CXYMeasurementDlg(UINT nIDTemplate, CWnd* pParent, const CDecimal& minimum, const CDecimal& maximum);

    CDecimal m_x, m_y;
    CDecimal m_xMin, m_xMax, m_yMin, m_yMax;
    CString m_strPrompt;
    CString m_strXLabel = "X";
    CString m_strYLabel = "Y";

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
