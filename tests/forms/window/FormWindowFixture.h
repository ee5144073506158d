// For tests of the document form window: a record view that remembers being brought forward,
// and the window's pages drawn into a bitmap as it shows them.
#pragma once

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

#include "database/RegViewSite.h"

#include "forms/window/DocFormWnd.h"

#include <algorithm>

// The register's record view as the document sees it: it remembers being brought forward.
class CRecordingSite : public CRegViewSite, public CRegViewSource {
public:
    BOOL GetCurIndexName(CString& name) const override
    {
        name.Empty();
        return TRUE;
    }
    void SetCurIndex(const CString&) override {}
    BOOL IsActiveTab() const override { return m_bActive; }
    void ActivateTab() override { m_bActive = TRUE; }
    void Refresh() override { ++m_nRefreshes; }
    void ClearSelection() override {}
    CRegViewSite* FindRegView(int) override { return this; }
    BOOL m_bActive = FALSE;
    int m_nRefreshes = 0;
};

// The form window's pages drawn into a bitmap of its client area, as they show on screen.
class CDrawnFormPages {
public:
    // `whitePaper`: the bitmap is white before the pages are drawn on it.
    explicit CDrawnFormPages(CDocFormWnd& wnd, bool whitePaper = false)
    {
        wnd.GetClientRect(&m_client);
        m_dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateBitmap(m_client.Width(), m_client.Height(), 1, 32, nullptr);
        m_old = m_dc.SelectObject(&m_bitmap);
        if (whitePaper)
            m_dc.FillSolidRect(&m_client, RGB(255, 255, 255));
        wnd.DrawPages(&m_dc, m_client);
    }
    ~CDrawnFormPages() { m_dc.SelectObject(m_old); }
    CDrawnFormPages(const CDrawnFormPages&) = delete;
    CDrawnFormPages& operator=(const CDrawnFormPages&) = delete;

    const CRect& GetClient() const { return m_client; }
    COLORREF GetPixel(int x, int y) const { return m_dc.GetPixel(x, y); }
    // Calls `visit` with the colour of every `step`th pixel, across and down, of the area's
    // part within the window.
    template <class Visit> void ForEachPixel(const CRect& area, Visit visit, int step = 1) const
    {
        for (int y = std::max(0, int(area.top)); y < std::min(area.bottom, m_client.bottom); y += step)
            for (int x = std::max(0, int(area.left)); x < std::min(area.right, m_client.right); x += step)
                visit(m_dc.GetPixel(x, y));
    }
    // How many of those pixels are not white.
    int CountInk(const CRect& area, int step = 1) const
    {
        int ink = 0;
        ForEachPixel(
            area, [&](COLORREF c) { ink += c != RGB(255, 255, 255); }, step);
        return ink;
    }

private:
    CRect m_client;
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
};
