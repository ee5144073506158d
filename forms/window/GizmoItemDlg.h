#pragma once
// "Merge Field": one item of a merge-field box — its Id, place and size, text style, source
// and rendition — with the pages of the rendition and the data source in force shown in two
// sheets inside the dialog. The dialog edits a working copy; OK copies it back.
#include "ui/MyDialog.h"
#include "ui/MyPropertySheetControl.h"
#include "ui/controls/MyListBox.h"

#include "forms/GizmoBox.h"
#include "forms/window/GizmoPages.h"

#include <memory>
#include <vector>

class CReg;

// The "Posn:" lists of the merge-field dialogs: the nine positions (American spelling when
// chosen) and their compass pictures.
CString GizmoPositionLabels();
constexpr const char* GIZMO_POSITION_PICTURES = "68,69,70,71,72,73,74,75,76";

class CGizmoBoxItemDlg : public CMyDialog {
public:
    explicit CGizmoBoxItemDlg(CWnd* pParent);

    // Edits the item (box items: for the duplicate-Id check); TRUE after OK, with the item
    // changed.
    static BOOL EditItem(CGizmoBoxItem& item, CReg* pReg, const std::vector<CGizmoBoxItem*>& boxItems, CWnd* pParent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The source list's entries: field code x 16 + source kind.
    static DWORD MakeSourceValue(UINT fieldCode, int sourceKind) { return DWORD(fieldCode) * 16 + DWORD(sourceKind); }

    CGizmoBoxItem m_workItem;
    std::vector<CGizmoBoxItem*> m_boxItems;
    CReg* m_pReg = nullptr;
    CString m_initialId;

    CMyPropertySheetControl m_renditionSheet;
    CMyPropertySheetControl m_dataSheet;
    std::vector<std::unique_ptr<CGizmoBoxItemDlgPage>> m_renditionPages;
    std::vector<std::unique_ptr<CGizmoBoxItemDlgPage_Data>> m_dataPages;

private:
    void FillSourceList();
    void FillRenditionList(BOOL chooseFirst);
    void ShowPages();
    void UpdateHiddenState();
    int SelectedSourceKind();
    UINT SelectedFieldCode();
    int SelectedRenditionKind();

    CMyComboBox m_source;
    CMyComboBox m_position;
    int m_sourceBusy = 0;
    int m_renditionBusy = 0;
    int m_hiddenBusy = 0;
    BOOL m_bSheetsMade = FALSE;
};
