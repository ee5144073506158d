// Control bars on a frame: each tool bar sits in a dock on one of the frame's sides or floats
// in a small tool window of its own; the user drags it by its gripper. The frame saves and
// restores where its bars are.
#include "platform/base/Settings.h"
#include "platform/window/Frame.h"
#include "platform/window/WindowInternal.h"

#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QPainter>
#include <QToolBar>

namespace pvwin {
namespace {

// The handle a docked bar is dragged by: two etched lines along the bar's short side.
class Gripper : public QWidget {
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return QSize(8, 8); }
    QSize minimumSizeHint() const override { return QSize(8, 8); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QPalette& pal = palette();
        bool across = width() <= height();  // a bar lying across: the lines stand upright
        for (int k = 0; k < 2; ++k) {
            int at = 2 + 3 * k;
            QLine light = across ? QLine(at, 2, at, height() - 3) : QLine(2, at, width() - 3, at);
            p.setPen(pal.color(QPalette::Light));
            p.drawLine(light);
            p.setPen(pal.color(QPalette::Dark));
            p.drawLine(light.translated(1, 1));
        }
    }
};

class PvBarDock : public QDockWidget {
public:
    PvBarDock(QToolBar* bar, QMainWindow* frame) : QDockWidget(frame), m_bar(bar)
    {
        setObjectName(QStringLiteral("bar"));
        setWidget(bar);
        setTitleBarWidget(new Gripper(this));
        setFeatures(QDockWidget::NoDockWidgetFeatures);
        bar->installEventFilter(this);
        connect(this, &QDockWidget::dockLocationChanged, this, [this](Qt::DockWidgetArea a) {
            // Hiding takes the dock off its side for a moment: the side it was on still counts.
            if (a != Qt::NoDockWidgetArea)
                m_area = a;
            orient();
        });
        connect(this, &QDockWidget::topLevelChanged, this, [this](bool) { orient(); });
    }

    // The bar lies along its side: across the top and bottom, upright on the left and right.
    void orient()
    {
        bool upright =
            !isFloating() ? (m_area == Qt::LeftDockWidgetArea || m_area == Qt::RightDockWidgetArea) : m_uprightFloat;
        m_bar->setOrientation(upright ? Qt::Vertical : Qt::Horizontal);
        QDockWidget::DockWidgetFeatures f =
            m_movable ? (DockWidgetMovable | DockWidgetFloatable) : NoDockWidgetFeatures;
        if (!upright)
            f |= DockWidgetVerticalTitleBar;
        setFeatures(f);
    }

    void setMovable(bool movable)
    {
        m_movable = movable;
        orient();
    }

    bool m_uprightFloat = false;
    Qt::DockWidgetArea m_area = Qt::TopDockWidgetArea;

protected:
    // Hiding or showing the bar itself hides or shows its dock (and a floating window).
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_bar) {
            if (e->type() == QEvent::HideToParent)
                hide();
            else if (e->type() == QEvent::ShowToParent)
                show();
        }
        return false;
    }

private:
    QToolBar* m_bar;
    bool m_movable = false;
};

PvBarDock* dockOf(HWND bar)
{
    QWidget* w = widgetOf(bar);
    return w ? dynamic_cast<PvBarDock*>(w->parentWidget()) : nullptr;
}

QMainWindow* frameOf(PvBarDock* dock)
{
    return dock ? qobject_cast<QMainWindow*>(dock->parentWidget()) : nullptr;
}

Qt::DockWidgetArea areaOf(UINT side)
{
    switch (side) {
    case AFX_IDW_DOCKBAR_LEFT:
        return Qt::LeftDockWidgetArea;
    case AFX_IDW_DOCKBAR_RIGHT:
        return Qt::RightDockWidgetArea;
    case AFX_IDW_DOCKBAR_BOTTOM:
        return Qt::BottomDockWidgetArea;
    default:
        return Qt::TopDockWidgetArea;
    }
}

Qt::DockWidgetAreas areasOf(DWORD align)
{
    Qt::DockWidgetAreas a;
    if (align & CBRS_ALIGN_TOP)
        a |= Qt::TopDockWidgetArea;
    if (align & CBRS_ALIGN_BOTTOM)
        a |= Qt::BottomDockWidgetArea;
    if (align & CBRS_ALIGN_LEFT)
        a |= Qt::LeftDockWidgetArea;
    if (align & CBRS_ALIGN_RIGHT)
        a |= Qt::RightDockWidgetArea;
    return a;
}

void dockOn(PvBarDock* dock, Qt::DockWidgetArea area)
{
    QMainWindow* frame = frameOf(dock);
    if (!frame)
        return;
    bool shown = !dock->isHidden();
    if (dock->isFloating())
        dock->setFloating(false);
    // Bars on the top and bottom take a row each, bars on the sides a column each.
    frame->removeDockWidget(dock);
    bool rows = area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea;
    frame->addDockWidget(area, dock, rows ? Qt::Vertical : Qt::Horizontal);
    dock->m_area = area;
    dock->setVisible(shown);
    dock->orient();
}

}  // namespace

// A tool bar made on a frame goes into a dock on the side its style names.
bool placeControlBar(QMainWindow* frame, WndRecord& child)
{
    auto* bar = qobject_cast<QToolBar*>(child.widget);
    if (!frame || !bar)
        return false;
    auto* dock = new PvBarDock(bar, frame);
    DWORD align = CBRS_ALIGN_TOP;
    if (auto* cb = dynamic_cast<CControlBar*>(child.pWnd); cb && (cb->GetBarStyle() & CBRS_ALIGN_ANY))
        align = cb->GetBarStyle() & CBRS_ALIGN_ANY;
    Qt::DockWidgetArea area = (align & CBRS_ALIGN_TOP)      ? Qt::TopDockWidgetArea
                              : (align & CBRS_ALIGN_BOTTOM) ? Qt::BottomDockWidgetArea
                              : (align & CBRS_ALIGN_LEFT)   ? Qt::LeftDockWidgetArea
                                                            : Qt::RightDockWidgetArea;
    bool rows = area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea;
    frame->addDockWidget(area, dock, rows ? Qt::Vertical : Qt::Horizontal);
    dock->m_area = area;
    dock->orient();
    // The dock shows or hides with the bar from the start: made visible it shows at once (not
    // later, when the frame would get round to it), made hidden it stays hidden.
    if (child.style & WS_VISIBLE)
        dock->show();
    else
        bar->hide();
    // The dock goes with the bar.
    QObject::connect(bar, &QObject::destroyed, dock, &QObject::deleteLater);
    return true;
}

}  // namespace pvwin

using namespace pvwin;

// ==== CControlBar ==============================================================================

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    auto* frame = dynamic_cast<CFrameWnd*>(GetParent());
    if (frame && IsWindowVisible())
        OnUpdateCmdUI(frame, BOOL(wParam));
    return 0;
}

BOOL CControlBar::IsVisible() const
{
    if (PvBarDock* dock = dockOf(m_hWnd))
        return !dock->isHidden();
    QWidget* w = widgetOf(m_hWnd);
    return w && !w->isHidden();
}

void CControlBar::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle;
    PvBarDock* dock = dockOf(m_hWnd);
    if (!dock)
        return;
    auto* frame = dynamic_cast<CFrameWnd*>(GetParent());
    DWORD sides = dwDockStyle & (frame ? frame->m_dwDockStyle : 0) & CBRS_ALIGN_ANY;
    dock->setAllowedAreas(areasOf(sides));
    dock->setMovable((dwDockStyle & CBRS_ALIGN_ANY) != 0);
}

BOOL CControlBar::IsFloating() const
{
    PvBarDock* dock = dockOf(m_hWnd);
    return dock && dock->isFloating();
}

UINT CControlBar::GetDockSide() const
{
    PvBarDock* dock = dockOf(m_hWnd);
    QMainWindow* frame = frameOf(dock);
    if (!frame)
        return (m_dwStyle & CBRS_ALIGN_BOTTOM) ? AFX_IDW_DOCKBAR_BOTTOM : AFX_IDW_DOCKBAR_TOP;
    if (dock->isFloating())
        return AFX_IDW_DOCKBAR_FLOAT;
    switch (dock->m_area) {
    case Qt::LeftDockWidgetArea:
        return AFX_IDW_DOCKBAR_LEFT;
    case Qt::RightDockWidgetArea:
        return AFX_IDW_DOCKBAR_RIGHT;
    case Qt::BottomDockWidgetArea:
        return AFX_IDW_DOCKBAR_BOTTOM;
    default:
        return AFX_IDW_DOCKBAR_TOP;
    }
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    return dynamic_cast<CFrameWnd*>(GetParent());
}

// ==== Docking on the frame =====================================================================

std::vector<CControlBar*> CFrameWnd::GetControlBars() const
{
    std::vector<CControlBar*> bars;
    if (WndRecord* r = record(m_hWnd))
        for (HWND child : r->children)
            if (auto* bar = dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(child)))
                bars.push_back(bar);
    return bars;
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle;
    for (CControlBar* bar : GetControlBars())
        if (dockOf(bar->m_hWnd))
            bar->EnableDocking(bar->m_dwDockStyle);
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT)
{
    PvBarDock* dock = pBar ? dockOf(pBar->m_hWnd) : nullptr;
    if (!dock || frameOf(dock) != widgetOf(m_hWnd))
        return;
    if (nDockBarID == 0) {
        // The first side both the bar and the frame allow, top first.
        DWORD sides = pBar->m_dwDockStyle & m_dwDockStyle;
        nDockBarID = (sides & CBRS_ALIGN_TOP)      ? AFX_IDW_DOCKBAR_TOP
                     : (sides & CBRS_ALIGN_BOTTOM) ? AFX_IDW_DOCKBAR_BOTTOM
                     : (sides & CBRS_ALIGN_LEFT)   ? AFX_IDW_DOCKBAR_LEFT
                     : (sides & CBRS_ALIGN_RIGHT)  ? AFX_IDW_DOCKBAR_RIGHT
                                                   : AFX_IDW_DOCKBAR_TOP;
    }
    dockOn(dock, areaOf(nDockBarID));
    RecalcLayout();
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle)
{
    PvBarDock* dock = pBar ? dockOf(pBar->m_hWnd) : nullptr;
    if (!dock || frameOf(dock) != widgetOf(m_hWnd))
        return;
    dock->m_uprightFloat =
        (dwStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) && !(dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM));
    dock->setFloating(true);
    dock->orient();
    dock->adjustSize();
    dock->move(point.x, point.y);
    RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL)
{
    if (!pBar)
        return;
    pBar->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    if (PvBarDock* dock = dockOf(pBar->m_hWnd))
        dock->setVisible(bShow != FALSE);
    RecalcLayout();
}

// ==== Saved bar states =========================================================================
// "<name>-Summary" holds the number of bars; "<name>-Bar<n>" each bar's id, visibility, side,
// and its place while floating.

namespace {
CString barSection(LPCTSTR profile, int n)
{
    CString s;
    s.Format("%s-Bar%d", profile, n);
    return s;
}
}  // namespace

void CFrameWnd::SaveBarState(LPCTSTR lpszProfileName) const
{
    if (!lpszProfileName || !*lpszProfileName)
        return;
    CProfile& p = CProfile::Get();
    CString summary = CString(lpszProfileName) + "-Summary";
    // Bars of an earlier layout that are gone now leave no sections behind.
    int before = int(p.GetProfileInt(summary, "Bars", 0));
    std::vector<CControlBar*> bars = GetControlBars();
    for (int n = int(bars.size()); n < before && n < 256; ++n)
        p.WriteProfileString(barSection(lpszProfileName, n), nullptr, nullptr);
    for (size_t n = 0; n < bars.size(); ++n) {
        CControlBar* bar = bars[n];
        CString section = barSection(lpszProfileName, int(n));
        p.WriteProfileInt(section, "BarID", int(bar->GetDlgCtrlID()));
        p.WriteProfileInt(section, "Visible", bar->IsVisible() ? 1 : 0);
        p.WriteProfileInt(section, "Floating", bar->IsFloating() ? 1 : 0);
        p.WriteProfileInt(section, "DockSide", int(bar->GetDockSide()));
        if (PvBarDock* dock = dockOf(bar->m_hWnd); dock && dock->isFloating()) {
            p.WriteProfileInt(section, "XPos", dock->x());
            p.WriteProfileInt(section, "YPos", dock->y());
            p.WriteProfileInt(section, "Upright", dock->m_uprightFloat ? 1 : 0);
        }
    }
    p.WriteProfileInt(summary, "Bars", int(bars.size()));
}

BOOL CFrameWnd::LoadBarState(LPCTSTR lpszProfileName)
{
    if (!lpszProfileName || !*lpszProfileName)
        return FALSE;
    CProfile& p = CProfile::Get();
    int count = int(p.GetProfileInt(CString(lpszProfileName) + "-Summary", "Bars", -1));
    if (count < 0 || count > 256)
        return FALSE;
    CRect work;
    GetWorkArea(&work);
    for (int n = 0; n < count; ++n) {
        CString section = barSection(lpszProfileName, n);
        int id = int(p.GetProfileInt(section, "BarID", 0));
        CControlBar* bar = id > 0 ? GetControlBar(UINT(id)) : nullptr;
        if (!bar)
            continue;  // a bar this frame no longer has
        UINT side = p.GetProfileInt(section, "DockSide", 0);
        if (dockOf(bar->m_hWnd)) {
            if (p.GetProfileInt(section, "Floating", 0) == 1) {
                // A floating bar comes back on the desktop, however the screens changed.
                CPoint at(int(p.GetProfileInt(section, "XPos", work.left)),
                          int(p.GetProfileInt(section, "YPos", work.top)));
                at.x = std::clamp<LONG>(at.x, work.left, std::max(work.left, work.right - 40));
                at.y = std::clamp<LONG>(at.y, work.top, std::max(work.top, work.bottom - 20));
                FloatControlBar(bar, at,
                                p.GetProfileInt(section, "Upright", 0) == 1 ? CBRS_ALIGN_LEFT : CBRS_ALIGN_TOP);
            } else if (side >= AFX_IDW_DOCKBAR_TOP && side <= AFX_IDW_DOCKBAR_BOTTOM) {
                DockControlBar(bar, side);
            }
        }
        int visible = int(p.GetProfileInt(section, "Visible", -1));
        if (visible == 0 || visible == 1)
            ShowControlBar(bar, visible, FALSE);
    }
    return TRUE;
}
