// A view manager with a label and a drop-down list above its views: choosing an entry shows
// that view. The record-kind pane switches between the record kinds with it.
#pragma once

#include "ui/controls/MyEdit.h"
#include "ui/controls/MyListBox.h"
#include "ui/views/ViewManager.h"

class CComboViewManager : public CViewManager {
    DECLARE_DYNCREATE(CComboViewManager)
public:
    CComboViewManager();
    ~CComboViewManager() override;

    // Also an entry of the list, with the icon of the value's bits 8 to 15 and the view as its
    // data; the first entry is selected.
    CViewManagerItem* AddView(int nValue, LPCTSTR lpszLabel, CRuntimeClass* pViewClass,
                              CCreateContext* pContext) override;
    void GetViewRect(LPRECT lpRect) const override;
    BOOL CreateChildControls() override;
    void RecalcLayout() override;
    void OnViewSelected(int nOld, int nNew) override;

    // The list's rectangle (in the manager's client coordinates); empty without a window.
    CRect GetComboRect() const;
    CMyComboBox& GetCombo() { return m_combo; }

    void OnComboSelChange();

    // The label's text, set before the window is made.
    CString m_strLabelText;

    static constexpr UINT kComboID = 101;
    static constexpr UINT kLabelID = 0xFFFF;

protected:
    DECLARE_MESSAGE_MAP()

    CMyStatic m_label;
    CMyComboBox m_combo;
    int m_nHeaderHeight = 0;
    int m_nLineHeight = 0;
    BOOL m_bComboBusy = FALSE;
};
