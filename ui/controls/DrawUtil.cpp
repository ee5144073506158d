#include "ui/controls/DrawUtil.h"

#include "platform/gdi/DC.h"
#include "platform/window/Wnd.h"

#include "foundation/ColourText.h"
#include "foundation/NamedColours.h"
#include "foundation/window/ToolkitGlobals.h"

#include <algorithm>
#include <cstring>
#include <vector>

RECT CentredSquareInRect(const RECT& rect)
{
    int side = std::min(rect.right - rect.left, rect.bottom - rect.top);
    return PositionRectInRect(side, side, rect, 0, 0, 0);
}

COLORREF GetContrastTextColour(COLORREF background)
{
    double hue = 0, lightness = 0, saturation = 0;
    RgbToHsl(background, hue, lightness, saturation);
    return GetToolkitSysColor(lightness > 0.6 ? COLOR_WINDOWTEXT : COLOR_WINDOW);
}

COLORREF AdjustColourBrightness(COLORREF colour, int percent)
{
    auto adjust = [percent](int c) { return std::clamp(c + percent * c / 100, 0, 255); };
    return RGB(adjust(GetRValue(colour)), adjust(GetGValue(colour)), adjust(GetBValue(colour)));
}

void SetBrushColour(CBrush& brush, COLORREF colour)
{
    brush.DeleteObject();
    if (colour == COLORREF(-1))
        brush.CreateStockObject(HOLLOW_BRUSH);
    else
        brush.CreateSolidBrush(colour);
}

void DrawTextInRect(CDC* pDC, const RECT& rect, int leftMargin, int rightMargin, LPCTSTR text, UINT flags, CFont* pFont)
{
    if (!pDC)
        return;
    CFont* oldFont = pFont ? pDC->SelectObject(pFont) : nullptr;
    const UINT align = flags & DTIR_ALIGNMASK;
    const UINT format = flags & ~UINT(DTIR_ALIGNMASK);
    const int usableLeft = rect.left + leftMargin;
    const int usableRight = rect.right - rightMargin;
    const int usableWidth = std::max(0, usableRight - usableLeft);
    LPCTSTR s = text ? text : "";

    CRect measure(usableLeft, rect.top, usableLeft + usableWidth, rect.top);
    pDC->DrawText(s, -1, &measure, format | DT_CALCRECT);
    const int drawnWidth = std::min(measure.Width(), usableWidth);
    const int textHeight = measure.Height();

    int x = usableLeft;
    if (align & DTIR_RIGHT)
        x = usableRight - drawnWidth;
    else if (align & DTIR_CENTRE)
        x = usableLeft + (usableWidth - drawnWidth) / 2;
    const int height = rect.bottom - rect.top;
    int y = rect.top;
    if (textHeight <= height) {
        if (align & DTIR_BOTTOM)
            y = rect.bottom - textHeight;
        else if (align & DTIR_VCENTRE)
            y = rect.top + (height - textHeight) / 2;
    }
    CRect out(x, y, x + drawnWidth, std::min(y + textHeight, int(rect.bottom)));
    pDC->DrawText(s, -1, &out, format | DT_WORD_ELLIPSIS);
    if (oldFont)
        pDC->SelectObject(oldFont);
}

void DrawTextAtPosition(CDC* pDC, const RECT& rect, LPCTSTR text, int nPosition, UINT flags)
{
    if (!pDC)
        return;
    LPCTSTR s = text ? text : "";
    CRect measure(rect);
    const int height = pDC->DrawText(s, -1, &measure, flags | DT_CALCRECT);
    RECT placed = PositionRectInRect(measure.Width(), height, rect, 0, 0, nPosition);
    pDC->DrawText(s, -1, &placed, flags);
}

void DrawRecordedPath(CDC* pDC, const POINT* points, const BYTE* types, int count, BOOL bOutlineOnly, COLORREF colour)
{
    if (!pDC || !points || !types || count <= 0)
        return;
    pDC->BeginPath();
    std::vector<POINT> curve;
    auto flushCurve = [&] {
        const size_t whole = curve.size() - curve.size() % 3;
        if (whole)
            pDC->PolyBezierTo(curve.data(), int(whole));
        curve.clear();
    };
    for (int i = 0; i < count; ++i) {
        const BYTE type = types[i] & BYTE(~PT_CLOSEFIGURE);
        if (type != PT_BEZIERTO)
            flushCurve();
        if (type == PT_MOVETO)
            pDC->MoveTo(points[i]);
        else if (type == PT_LINETO)
            pDC->LineTo(points[i]);
        else if (type == PT_BEZIERTO)
            curve.push_back(points[i]);
    }
    flushCurve();
    pDC->CloseFigure();
    pDC->EndPath();
    if (bOutlineOnly) {
        pDC->StrokePath();
        return;
    }
    CBrush brush;
    brush.CreateSolidBrush(colour);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    CGdiObject* oldPen = pDC->SelectStockObject(NULL_PEN);
    const int oldMode = pDC->SetPolyFillMode(WINDING);
    pDC->FillPath();
    pDC->SetPolyFillMode(oldMode);
    if (oldPen)
        pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
}

void HideDlgItem(CWnd* pDialog, int nID)
{
    if (CWnd* item = pDialog ? pDialog->GetDlgItem(nID) : nullptr)
        item->ShowWindow(SW_HIDE);
}

void HideDlgItemAndLabel(CWnd* pDialog, int nID)
{
    CWnd* item = pDialog ? pDialog->GetDlgItem(nID) : nullptr;
    if (!item)
        return;
    item->ShowWindow(SW_HIDE);
    if (CWnd* label = item->GetWindow(GW_HWNDPREV))
        label->ShowWindow(SW_HIDE);
}
