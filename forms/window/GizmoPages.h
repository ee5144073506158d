#pragma once
// The pages of the merge-field item dialog: one per rendition (flag, one line, several lines)
// and one per data source, each editing its element of the dialog's working item. The data
// pages share the options of every source (the question's layout, remembering, the
// alternative record and the format element); each kind adds its own controls.
#include "ui/MyPropertySheet.h"
#include "ui/controls/MyListBox.h"

#include "forms/GizmoBox.h"

#include <memory>

class CReg;

class CGizmoBoxItemDlgPage : public CMyPropertyPage {
    DECLARE_DYNAMIC(CGizmoBoxItemDlgPage)
public:
    explicit CGizmoBoxItemDlgPage(UINT nIDTemplate) : CMyPropertyPage(nIDTemplate) {}
    // Greys or enables controls from the page's own choices.
    virtual void UpdateControls() {}
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The checks apply only while this is set (the item dialog clears it for a hidden item).
    BOOL m_bStrictCheck = TRUE;
    BOOL m_bInitialising = TRUE;

protected:
    BOOL IsChecked(int nID) const { return IsDlgButtonChecked(nID) == BST_CHECKED; }
    void Enable(int nID, BOOL bEnable);
};

class CGizmoBoxItemDlgPage_Rendition_BOOL : public CGizmoBoxItemDlgPage {
public:
    explicit CGizmoBoxItemDlgPage_Rendition_BOOL(CGizmoBoxItemElt_Rendition_BOOL& elt);
    void DoDataExchange(CDataExchange* pDX) override;
    CGizmoBoxItemElt_Rendition_BOOL& m_elt;

private:
    CMyComboBox m_marks[3];
};

class CGizmoBoxItemDlgPage_Rendition_Text : public CGizmoBoxItemDlgPage {
public:
    explicit CGizmoBoxItemDlgPage_Rendition_Text(CGizmoBoxItemElt_Rendition_Text& elt);
    void DoDataExchange(CDataExchange* pDX) override;
    void UpdateControls() override;
    CGizmoBoxItemElt_Rendition_Text& m_elt;

private:
    CMyComboBox m_case;
};

class CGizmoBoxItemDlgPage_Rendition_TextMulti : public CGizmoBoxItemDlgPage {
public:
    explicit CGizmoBoxItemDlgPage_Rendition_TextMulti(CGizmoBoxItemElt_Rendition_TextMulti& elt);
    void DoDataExchange(CDataExchange* pDX) override;
    void UpdateControls() override;
    CGizmoBoxItemElt_Rendition_TextMulti& m_elt;

private:
    CMyComboBox m_case;
};

class CGizmoBoxItemDlgPage_Data : public CGizmoBoxItemDlgPage {
public:
    // pReg: the form's register (its record kind's alternative records and indexes). The page's
    // template is the kind's (by its index); the kind's own options are the element's to say.
    CGizmoBoxItemDlgPage_Data(CGizmoBoxItemElt_Data& elt, int kindIndex, CReg* pReg);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void UpdateControls() override;
    void OnRecordSourceChange();
    // The item's field changed: the format elements of its text field are offered.
    void SetSourceField(UINT field, UINT link, CReg* pReg);

    CGizmoBoxItemElt_Data& m_elt;
    CReg* m_pReg;
    // The custom kinds offer the alternative records of every record kind.
    BOOL m_bListAllKinds = FALSE;

protected:
    int m_firstSource = 0;
    int m_lastSource = 0;
    CMyComboBox m_sources;
};

// The page of a rendition (by kind) or of a data source (by element index) of the item.
std::unique_ptr<CGizmoBoxItemDlgPage> CreateGizmoRenditionPage(CGizmoBoxItem& item, int renditionKind);
std::unique_ptr<CGizmoBoxItemDlgPage_Data> CreateGizmoDataPage(CGizmoBoxItem& item, int index, CReg* pReg);
