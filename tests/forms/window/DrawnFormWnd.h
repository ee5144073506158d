// A form window drawn into a bitmap of its client size as it paints itself, and its pixels
// counted by colour; and the context menu a right click in a form window brings up.
#pragma once

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/window/Menu.h"
#include "platform/window/Simulate.h"

#include "forms/window/FormWnd.h"

#include <algorithm>
#include <vector>

class CDrawnFormWnd {
public:
    explicit CDrawnFormWnd(CFormWnd& wnd)
    {
        wnd.GetClientRect(&m_client);
        m_dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateBitmap(m_client.Width(), m_client.Height(), 1, 32, nullptr);
        m_old = m_dc.SelectObject(&m_bitmap);
        wnd.OnDraw(&m_dc);
    }
    ~CDrawnFormWnd() { m_dc.SelectObject(m_old); }
    CDrawnFormWnd(const CDrawnFormWnd&) = delete;
    CDrawnFormWnd& operator=(const CDrawnFormWnd&) = delete;

    const CRect& GetClient() const { return m_client; }
    COLORREF GetPixel(int x, int y) const { return m_dc.GetPixel(x, y); }
    // How many pixels of the area's part within the window pass the test.
    template <class Test> int Count(const CRect& area, Test test) const
    {
        int n = 0;
        for (int y = std::max(0, int(area.top)); y < std::min(area.bottom, m_client.bottom); ++y)
            for (int x = std::max(0, int(area.left)); x < std::min(area.right, m_client.right); ++x)
                n += test(m_dc.GetPixel(x, y)) ? 1 : 0;
        return n;
    }

private:
    CRect m_client;
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
};

// Text ink: dark, and the title's navy blue.
inline bool IsDarkInk(COLORREF c)
{
    return GetRValue(c) + GetGValue(c) + GetBValue(c) < 300 && GetBValue(c) < GetRValue(c) + 60;
}
inline bool IsNavyInk(COLORREF c)
{
    return GetBValue(c) > GetRValue(c) + 60 && GetBValue(c) > GetGValue(c) + 60;
}

// Right-clicks the middle of the window and reads the context menu's entries ("-" a separator,
// a submenu's text in brackets); the entry named `choose` is chosen, else none.
inline std::vector<CString> RightClickMenu(CWnd& wnd, const char* choose = nullptr)
{
    std::vector<CString> entries;
    const AfxPopupMenuHook before = AfxSetPopupMenuHook([&](CMenu* menu) -> UINT {
        UINT chosen = 0;
        for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
            CString text;
            menu->GetMenuString(UINT(i), text, MF_BYPOSITION);
            if (menu->GetSubMenu(i))
                text = "[" + text + "]";
            else if (text.IsEmpty())
                text = "-";
            else if (choose && text == choose)
                chosen = menu->GetMenuItemID(i);
            entries.push_back(text);
        }
        return chosen;
    });
    CRect client;
    wnd.GetClientRect(&client);
    AfxSimulateClick(wnd.GetSafeHwnd(), client.CenterPoint(), TRUE);
    AfxSetPopupMenuHook(before);
    return entries;
}
