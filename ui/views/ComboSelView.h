// A view with a label and a drop-down list at the top (the record view's "View:" box of
// indexes) above its own status bar; derived views place their own controls in the rest of
// the client area.
#pragma once

#include "ui/controls/MyEdit.h"
#include "ui/controls/MyListBox.h"
#include "ui/views/StatusBarView.h"

class CComboSelView : public CStatusBarView {
    DECLARE_DYNAMIC(CComboSelView)
public:
    CComboSelView();
    ~CComboSelView() override;

    static constexpr UINT kSelLabelID = 39116;
    static constexpr UINT kSelComboID = 39115;

    CMyComboBox& GetSelCombo() { return m_selCombo; }
    CMyStatic& GetSelLabel() { return m_selLabel; }

    int OnCreate(LPCREATESTRUCT lpCreateStruct);

protected:
    DECLARE_MESSAGE_MAP()

    // After the status bar's step: places the box at the top (where FitComboToRect puts it)
    // with its label ending a pixel before it, and takes that band off the top of the
    // rectangle. FALSE before the box exists.
    BOOL AdjustClientRect(CRect& rect) override;
    // The box's rectangle inside the client rectangle: by default it reaches the right edge.
    virtual void FitComboToRect(const CRect& client, CRect& combo);

    CString m_strSelLabel = " View:";

private:
    CMyStatic m_selLabel;
    CMyComboBox m_selCombo;
};
