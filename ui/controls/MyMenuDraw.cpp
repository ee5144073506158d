// Measuring and drawing the program's owner-drawn menu items, and finding their pictures on
// the tool bars. Sizes are pixels; the picture cell is 16 x 15 and sits in a box at the left.
#include "platform/gdi/DC.h"
#include "platform/gdi/ImageList.h"
#include "platform/window/Desktop.h"
#include "platform/window/WinApp.h"
#include "platform/window/WindowDC.h"

#include "foundation/window/ToolkitGlobals.h"

#include "ui/controls/MenuCommandTables.h"
#include "ui/controls/MyMenu.h"

#include <algorithm>

namespace {

constexpr int kCell = TOOLKIT_PICTURE_CX;   // 16
constexpr int kCellY = TOOLKIT_PICTURE_CY;  // 15

CFont* MenuFont()
{
    static CFont font;
    if (!font.m_hObject)
        font.CreateFontIndirect(&GetMenuLogFont());
    return &font;
}

CString WithoutAmpersands(const CString& text)
{
    CString out(text);
    out.Remove('&');
    return out;
}

int Find(const CUIntArray* ids, UINT command)
{
    for (int i = 0; ids && i < ids->GetSize(); ++i)
        if ((*ids)[i] == command)
            return i;
    return -1;
}

}  // namespace

// ---- Pictures --------------------------------------------------------------------------------

int CMyMenu::LoadOwnImageSource(UINT nSource)
{
    for (int i = 0; i < m_imageSources.GetSize(); ++i)
        if (m_imageSources[i] == nSource)
            return i + 1;
    CUIntArray ids;
    std::unique_ptr<CImageList> list;
    if (!menutables::ReadImageSource(nSource, ids, list))
        return 0;
    m_imageSources.Add(nSource);
    m_imageIds.push_back(ids);
    m_imageLists.push_back(std::move(list));
    return int(m_imageSources.GetSize());
}

CImageList* CMyMenu::GetImageList(int nList)
{
    if (nList < 0)
        return menutables::ProgramImageList(nList);
    CMyMenu* root = GetRootMenu();
    return nList > 0 && size_t(nList) <= root->m_imageLists.size() ? root->m_imageLists[size_t(nList) - 1].get()
                                                                   : nullptr;
}

const CUIntArray* CMyMenu::GetImageIds(int nList)
{
    if (nList < 0)
        return menutables::ProgramImageIds(nList);
    CMyMenu* root = GetRootMenu();
    return nList > 0 && size_t(nList) <= root->m_imageIds.size() ? &root->m_imageIds[size_t(nList) - 1] : nullptr;
}

void CMyMenu::ResolveItemImage(CMyMenuItem& item)
{
    item.m_bImageResolved = 1;
    item.m_nImageList = 0;
    item.m_nImageIndex = -1;
    if (item.IsSeparator() || (item.IsPopup() && item.m_nImageCommand == -1))
        return;
    UINT command = item.m_nImageCommand == -1 ? UINT(item.m_nID) : UINT(item.m_nImageCommand);
    if (command == 0)
        return;
    if (item.m_nImageSource == -1) {
        int index = -1;
        int list = menutables::FindRegisteredSource(command, index);
        UINT alias = 0;
        if (!list && menutables::LookupCommandImageAlias(command, alias))
            list = menutables::FindRegisteredSource(alias, index);
        if (list) {
            item.m_nImageList = list;
            item.m_nImageIndex = index;
        }
        return;
    }
    const int list = GetRootMenu()->LoadOwnImageSource(UINT(item.m_nImageSource));
    if (!list)
        return;
    item.m_nImageList = list;
    item.m_nImageIndex = Find(GetImageIds(list), command);
}

// ---- Measuring ---------------------------------------------------------------------------------

void CMyMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    auto* item = lpMIS ? reinterpret_cast<CMyMenuItem*>(lpMIS->itemData) : nullptr;
    if (!item)
        return;
    if (item->IsSeparator()) {
        lpMIS->itemWidth = 0;
        lpMIS->itemHeight = UINT(::GetSystemMetrics(SM_CYMENU) / 2);
        return;
    }
    CWnd* main = AfxGetMainWnd();
    HWND hWnd = main && main->GetSafeHwnd() ? main->GetSafeHwnd() : ::GetDesktopWindow();
    HDC hdc = ::GetDC(hWnd);
    CDC* pDC = CDC::FromHandle(hdc);
    CFont* old = pDC->SelectObject(MenuFont());
    const CString text = WithoutAmpersands(item->m_strText);
    const int width = int(pDC->GetTextExtent(text).cx);
    pDC->SelectObject(old);
    ::ReleaseDC(hWnd, hdc);
    lpMIS->itemHeight = UINT(std::max(::GetSystemMetrics(SM_CYMENU), kCellY + 4));
    // Items of a menu bar show their text alone.
    lpMIS->itemWidth = UINT(item->m_pMenu && item->m_pMenu->m_bMenuBar ? width : width + 2 * kCell + 1);
}

// ---- Drawing -----------------------------------------------------------------------------------

void CMyMenu::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    auto* item = lpDIS ? reinterpret_cast<CMyMenuItem*>(lpDIS->itemData) : nullptr;
    CDC* pDC = lpDIS ? CDC::FromHandle(lpDIS->hDC) : nullptr;
    if (!item || !pDC)
        return;
    CRect rect(lpDIS->rcItem);
    if (item->IsSeparator()) {
        CRect line(rect.left, rect.top + rect.Height() / 2, rect.right, rect.top + rect.Height() / 2 + 2);
        pDC->DrawEdge(&line, EDGE_ETCHED, BF_TOP);
        return;
    }
    CMyMenu* menu = item->m_pMenu ? item->m_pMenu : this;
    CMyMenu* root = menu->GetRootMenu();
    BOOL flat = FALSE;
    ::SystemParametersInfo(SPI_GETFLATMENU, 0, &flat, 0);
    const int backIndex = g_nWindowsVersionLevel > 6 && flat && root->m_bMenuBar ? COLOR_MENUBAR : COLOR_MENU;
    const COLORREF back = GetToolkitSysColor(backIndex);
    COLORREF textColour = GetToolkitSysColor(COLOR_MENUTEXT);
    if (!item->m_bImageResolved)
        menu->ResolveItemImage(*item);

    const BOOL selected = (lpDIS->itemState & ODS_SELECTED) != 0;
    const BOOL grey = (lpDIS->itemState & ODS_GRAYED) != 0;
    const BOOL checked = (lpDIS->itemState & ODS_CHECKED) != 0;
    CImageList* images = item->m_nImageIndex >= 0 ? menu->GetImageList(item->m_nImageList) : nullptr;
    const BOOL hasImage = images != nullptr;
    BOOL useCheckImages = FALSE;
    if (checked && !hasImage && m_pCheckImages)
        useCheckImages = (m_bCheckImageWhenHighlighted && selected) || m_bCheckImageAlways;

    if (selected) {
        CRect fill(rect);
        if (checked || hasImage || useCheckImages)
            fill.left += kCell + 5;
        if (CBrush* hl = GetToolkitBrush(COLOR_HIGHLIGHT))
            pDC->FillRect(&fill, hl);
        textColour = GetToolkitSysColor(COLOR_HIGHLIGHTTEXT);
    } else {
        pDC->FillSolidRect(&rect, back);
        pDC->Draw3dRect(&rect, back, back);
    }

    const int e = std::max(0, (rect.Height() - kCellY - 4) / 2);
    CRect box(rect.left + 1, rect.top + e + 1, rect.left + kCell + 3, rect.top + e + kCellY + 3);
    const CPoint picture(rect.left + 2, rect.top + e + 2);
    if (useCheckImages) {
        pDC->FillSolidRect(&box, back);
        pDC->Draw3dRect(&box, back, back);
        m_pCheckImages->Draw(pDC, selected ? 1 : 0, picture, ILD_TRANSPARENT);
    } else if (hasImage && grey) {
        // Embossed from a copy on the menu colour.
        CBitmap bitmap;
        menutables::DrawOnMenuColour(*images, item->m_nImageIndex, kCell, kCellY, bitmap, pDC);
        pDC->DrawState(picture, CSize(kCell, kCellY), &bitmap, DSS_DISABLED);
    } else if (hasImage && selected) {
        pDC->FillSolidRect(&box, back);
        pDC->Draw3dRect(&box, GetToolkitSysColor(checked ? COLOR_3DSHADOW : COLOR_3DHILIGHT),
                        GetToolkitSysColor(checked ? COLOR_3DHILIGHT : COLOR_3DSHADOW));
        images->Draw(pDC, item->m_nImageIndex, picture, ILD_TRANSPARENT);
    } else if (hasImage) {
        if (checked) {
            pDC->FillSolidRect(&box, GetToolkitSysColor(COLOR_3DLIGHT));
            pDC->Draw3dRect(&box, GetToolkitSysColor(COLOR_3DSHADOW), GetToolkitSysColor(COLOR_3DHILIGHT));
        } else {
            pDC->FillSolidRect(&box, back);
            pDC->Draw3dRect(&box, back, back);
        }
        images->Draw(pDC, item->m_nImageIndex, picture, ILD_TRANSPARENT);
    } else if (checked) {
        CRect check(rect.left + 1, rect.top + e + 2, rect.left + 17, rect.top + e + 17);
        pDC->FillSolidRect(&check, GetToolkitSysColor(selected ? COLOR_MENU : COLOR_3DLIGHT));
        pDC->DrawEdge(&check, BDR_SUNKENOUTER, BF_RECT);
        MENUITEMINFO info;
        info.fMask = MIIM_CHECKMARKS;
        const BOOL radio = !item->IsPopup() && GetMenuItemInfo(UINT(item->m_nID), &info, FALSE) && info.hbmpChecked;
        const COLORREF ink = GetToolkitSysColor(COLOR_MENUTEXT);
        if (radio) {
            CBrush* brush = GetToolkitBrush(COLOR_MENUTEXT);
            CPen* pen = GetToolkitPen(COLOR_MENUTEXT);
            CBrush* oldBrush = brush ? pDC->SelectObject(brush) : nullptr;
            CPen* oldPen = pen ? pDC->SelectObject(pen) : nullptr;
            pDC->Ellipse(check.left + 5, check.top + 4, check.left + 11, check.top + 10);
            if (oldPen)
                pDC->SelectObject(oldPen);
            if (oldBrush)
                pDC->SelectObject(oldBrush);
        } else {
            const int x = check.left + 4, y = check.top + 4;
            static const POINT kTick[] = {{0, 2}, {0, 3}, {0, 4}, {1, 3}, {1, 4}, {1, 5}, {2, 4}, {6, 1}, {6, 2}};
            for (const POINT& p : kTick)
                pDC->SetPixelV(x + p.x, y + p.y, ink);
            for (int i = 0; i <= 3; ++i) {
                pDC->SetPixelV(x + i + 2, y - i + 5, ink);
                pDC->SetPixelV(x + i + 2, y - i + 6, ink);
                pDC->SetPixelV(x + i + 3, y - i + 3, ink);
            }
        }
    }

    if (item->m_strText.IsEmpty())
        return;
    const BOOL bar = root->m_bMenuBar && menu == root;
    CRect textRect(bar ? rect.left : rect.left + kCell + 9, rect.top - 1, rect.right, rect.bottom);
    const int tab = item->m_strText.ReverseFind('\t');
    const CString label = tab >= 0 ? item->m_strText.Left(tab) : item->m_strText;
    const CString accel = tab >= 0 ? item->m_strText.Mid(tab + 1) : CString();
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* oldFont = pDC->SelectObject(MenuFont());
    auto draw = [&](COLORREF colour, int dx, int dy) {
        pDC->SetTextColor(colour);
        CRect r(textRect);
        r.OffsetRect(dx, dy);
        pDC->DrawText(label, &r, DT_VCENTER | DT_SINGLELINE | (bar ? UINT(DT_CENTER) : 0u));
        if (!accel.IsEmpty()) {
            r.right -= kCell;
            pDC->DrawText(accel, &r, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
        }
    };
    if (!grey) {
        draw(textColour, 0, 0);
    } else if (selected) {
        draw(back, 0, 0);
    } else {
        draw(GetToolkitSysColor(COLOR_3DHILIGHT), 1, 1);
        draw(GetToolkitSysColor(COLOR_GRAYTEXT), 0, 0);
    }
    pDC->SelectObject(oldFont);
    pDC->SetBkMode(oldMode);
}
