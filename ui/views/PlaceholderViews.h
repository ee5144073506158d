// Views that only stand in: CDummyView1 is the view the single-document template names (the
// main frame builds its own panes); CEmptyView is the pane content that shows nothing but
// the button-face colour.
#pragma once

#include "platform/window/DocView.h"

class CDummyView : public CView {
    DECLARE_DYNCREATE(CDummyView)
public:
    CDummyView();
    CString m_strText;

    void OnPrepareDC(CDC* pDC, void* pInfo = nullptr) override;
    // A test picture: an ellipse filling the view, its text and its size in 0.01 mm.
    void OnDraw(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point);

protected:
    DECLARE_MESSAGE_MAP()
};

class CDummyView1 : public CDummyView {
    DECLARE_DYNCREATE(CDummyView1)
public:
    CDummyView1();
};

class CEmptyView : public CView {
    DECLARE_DYNCREATE(CEmptyView)
public:
    void OnDraw(CDC* pDC) override;
    BOOL OnEraseBkgnd(CDC* pDC);

protected:
    DECLARE_MESSAGE_MAP()
};
