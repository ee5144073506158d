// What the tree views (TreeCtrl.cpp) and list views (ListCtrl.cpp) share: pictures of image
// lists as icons, text copied out, the image lists given to each control, and the registration
// of the two classes with InitCommonControls. Tooltips are in ToolTipCtrl.cpp.
#include "platform/gdi/DCInternal.h"
#include "platform/window/CommonControlsInternal.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <cstring>
#include <map>

namespace pvwin {

// A picture of an image list as an icon.
QIcon iconOf(HIMAGELIST list, int index)
{
    if (!list || index < 0 || index >= ImageList_GetImageCount(list))
        return QIcon();
    int cx = 16, cy = 16;
    ImageList_GetIconSize(list, &cx, &cy);
    QImage img(std::max(1, cx), std::max(1, cy), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    HDC dc = pvgdi::CreateImageDC(&img);
    ImageList_Draw(list, index, dc, 0, 0, 0);
    pvgdi::ReleasePainterDC(dc);
    return QIcon(QPixmap::fromImage(img));
}

void copyText(const QString& s, LPTSTR buf, int max)
{
    if (!buf || max <= 0)
        return;
    const QByteArray b = s.toUtf8();
    Utf8CopyCut(buf, size_t(max), b.constData(), size_t(b.size()));
}

// The image list objects given to each control, so that SetImageList can return the previous.
CImageList* swapImageList(HWND h, int type, CImageList* now)
{
    static std::map<std::pair<HWND, int>, CImageList*> lists;
    CImageList*& slot = lists[{h, type}];
    CImageList* old = slot;
    slot = now;
    return old;
}

void registerCommonControlKinds()
{
    registerKind("SysTreeView32", makeTreeKind);
    registerKind("SysListView32", makeListViewKind);
}

}  // namespace pvwin

using namespace pvwin;

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce)
{
    // Every control class is built in; only a malformed request fails.
    if (!picce || picce->dwSize != sizeof(INITCOMMONCONTROLSEX))
        return FALSE;
    registerStandardKinds();
    return TRUE;
}

void InitCommonControls()
{
    registerStandardKinds();
}
