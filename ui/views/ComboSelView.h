// A view with a label and a drop-down list at the top (the record view's "View:" box of
// indexes); derived views place their own controls in the rest of the client area.
#pragma once

#include "platform/window/DocView.h"

#include "ui/controls/MyEdit.h"
#include "ui/controls/MyListBox.h"

class CComboSelView : public CView {
    DECLARE_DYNAMIC(CComboSelView)
public:
    CComboSelView();
    ~CComboSelView() override;

    static constexpr UINT kSelLabelID = 39116;
    static constexpr UINT kSelComboID = 39115;

    CMyComboBox& GetSelCombo() { return m_selCombo; }
    CMyStatic& GetSelLabel() { return m_selLabel; }

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    // Lays the view out again for its present size.
    void RecalcLayout();

protected:
    DECLARE_MESSAGE_MAP()

    // Places the box at the top (where FitComboToRect puts it) with its label ending a pixel
    // before it, and takes that band off the top of the rectangle. FALSE before the box exists.
    virtual BOOL AdjustClientRect(CRect& rect);
    // The box's rectangle inside the client rectangle: by default it reaches the right edge.
    virtual void FitComboToRect(const CRect& client, CRect& combo);
    // Derived views place their controls in what is left.
    virtual BOOL ApplyLayout(int left, int top, int right, int bottom);

    CString m_strSelLabel = " View:";

private:
    CMyStatic m_selLabel;
    CMyComboBox m_selCombo;
};
