#pragma once
// The "Merge Fields" page of a merge-field box's properties: the items in order, added,
// duplicated, edited, deleted, moved up and down, scaled, moved, given common properties and
// tried out in the printing window. The page edits copies; the box takes them back when the
// sheet is applied. Also "Merge Fields Common Data", the properties several items share.
#include "resources/mergefields/ids/MergeFieldCommands.h"

#include "ui/CmdTable.h"
#include "ui/MyDialog.h"
#include "ui/MyPropertySheet.h"
#include "ui/controls/MyListBox.h"

#include "forms/GizmoBox.h"

#include <memory>
#include <vector>

class CReg;

class CGizmoBoxItemsCommonDataDlg : public CMyDialog {
public:
    explicit CGizmoBoxItemsCommonDataDlg(CWnd* pParent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void UpdateControls();

    CGizmoBoxItem m_sharedValues;
    CReg* m_pReg = nullptr;
    std::vector<CGizmoBoxItem*> m_editedItems;
    // 0x1 X, 0x2 W, 0x4 Y, 0x8 H, 0x10 Posn, 0x20 Style, 0x40 Hidden, 0x80 Opaque, 0x100 Framed.
    UINT m_commonMask = 0;
    int m_filling = 0;

private:
    CMyComboBox m_position;
};

class CGizmoBoxPage : public CMyPropertyPage {
public:
    // pBox: the box whose printing window "Test Printing Window..." tries (may be null).
    CGizmoBoxPage(CGizmoBox* pBox, CReg* pReg, DWORD entry);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void AddItem();
    void EditSelectedItem();
    void DeleteSelectedItems();
    void MoveSelected(int step);
    void DuplicateSelected();
    void ScaleAll();
    void MoveAll();
    void CommonProperties();
    void SelectAll();
    void TestPrintingWindow();
    void UpdateButtons();

    std::vector<int> GetSelectedLines() const;

    CGizmoBoxData m_pageData;
    std::vector<std::unique_ptr<CGizmoBoxItem>> m_listItems;

private:
    std::vector<CGizmoBoxItem*> ListItemPointers() const;
    void InsertLine(int at, CGizmoBoxItem* item);
    void FitTabStops();

    CGizmoBox* m_pBox;
    CReg* m_pReg;
    DWORD m_entry;
};

// The commands of the page's Advanced menu (resources/mergefields/MergeFieldCommands.rc).
CCmdTables<CGizmoBoxPage> GetGizmoBoxPageCmdTables();

// The page of the box, filled with a copy of its items; applying it gives the items back.
std::unique_ptr<CGizmoBoxPage> MakeGizmoBoxPage(CGizmoBox& box, CReg* pReg, DWORD entry);
// TRUE when the page's items differ from the box's, which then take them.
BOOL ApplyGizmoBoxPage(CGizmoBox& box, const CGizmoBoxPage& page);
