#include "ui/views/PlaceholderViews.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

#include "foundation/window/ToolkitGlobals.h"

namespace {

// The test picture's text: 5 mm high.
constexpr int kTextHeight = 500;

}  // namespace

IMPLEMENT_DYNCREATE(CDummyView, CView)

BEGIN_MESSAGE_MAP(CDummyView, CView)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CDummyView::CDummyView() : m_strText("dummy view text not set") {}

void CDummyView::OnPrepareDC(CDC* pDC, void* pInfo)
{
    pDC->SetMapMode(MM_HIMETRIC);
    CView::OnPrepareDC(pDC, pInfo);
}

void CDummyView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    CSize size = client.Size();
    pDC->DPtoLP(&size);
    const int w = std::abs(int(size.cx)), h = std::abs(int(size.cy));
    const CRect picture(0, 0, w, -h);
    CFont font;
    font.CreateFont(-kTextHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, FF_SWISS, "Arial");
    CFont* old = pDC->SelectObject(&font);
    pDC->Ellipse(&picture);
    pDC->TextOut(0, 0, m_strText);
    CString line;
    line.Format("Rect: %4.4d,%4.4d", w, h - kTextHeight);
    pDC->TextOut(0, -kTextHeight, line);
    pDC->SelectObject(old);
}

void CDummyView::OnLButtonDown(UINT, CPoint)
{
    Default();
}

IMPLEMENT_DYNCREATE(CDummyView1, CDummyView)

CDummyView1::CDummyView1()
{
    m_strText = "CDummyView1";
}

IMPLEMENT_DYNCREATE(CEmptyView, CView)

BEGIN_MESSAGE_MAP(CEmptyView, CView)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CEmptyView::OnDraw(CDC*) {}

BOOL CEmptyView::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    if (CBrush* face = GetToolkitBrush(COLOR_3DFACE))
        pDC->FillRect(&client, face);
    return TRUE;
}
