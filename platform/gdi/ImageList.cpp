// Image lists.
#include "platform/gdi/ImageList.h"

#include "platform/base/HandleSet.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/DCInternal.h"
#include "platform/gdi/GdiPrivate.h"

#include <QImage>
#include <QPainter>
#include <unordered_set>

using namespace pvgdi;

namespace {

// Keeps image lists as sets of ARGB pictures of one size, with transparency held in the alpha
// channel, and draws them through DrawImageOnDC. A handle is the address of a heap record that is
// entered in a live set on creation; the functions look it up there first, so a handle that is not
// in the set gives a failure value. Bitmaps come in as strips that are cut up and made transparent
// when they are added, and drawing then just reads the stored pictures. CImageList owns one handle
// and forwards to the same functions.
struct ImageListData {
    int cx = 0, cy = 0;
    std::vector<QImage> images;  // ARGB32, transparency in alpha
    // CLR_NONE means no background: ImageList_Draw then leaves the transparent pixels as they are.
    COLORREF bk = CLR_NONE;
};

// Never destroyed: lists owned by static objects are destroyed at exit, after this file's
// statics, and must still be recognised to be freed.
CHandleSet<ImageListData>& Live()
{
    static auto* live = new CHandleSet<ImageListData>;
    return *live;
}

ImageListData* L(HIMAGELIST h)
{
    auto* d = reinterpret_cast<ImageListData*>(h);
    // The address is looked up, not followed, so any value can be tested here.
    return h && Live().count(d) ? d : nullptr;
}

int AddImages(ImageListData* list, QImage strip, const QImage* mask, const QRgb* key)
{
    strip = strip.convertToFormat(QImage::Format_ARGB32);
    // The strip's height is not tested: copy() below fills rows the strip lacks with transparent
    // pixels.
    if (list->cx <= 0 || list->cy <= 0 || strip.width() < list->cx)
        return -1;
    int first = int(list->images.size());
    // A remainder narrower than cx is dropped: a strip 50 wide with cx 16 is cut at 0, 16 and 32,
    // and its last two columns are lost.
    for (int x = 0; x + list->cx <= strip.width(); x += list->cx) {
        QImage img = strip.copy(x, 0, list->cx, list->cy);
        for (int yy = 0; yy < img.height(); ++yy) {
            auto* row = reinterpret_cast<QRgb*>(img.scanLine(yy));
            for (int xx = 0; xx < img.width(); ++xx) {
                bool clear = false;
                // Alpha is left out of the comparison, so the key matches on its colour bytes
                // alone.
                if (key)
                    clear = (row[xx] & 0xFFFFFF) == (*key & 0xFFFFFF);
                // Image pixels that lie outside a smaller mask stay as they were.
                if (mask && mask->valid(x + xx, yy))
                    clear = qGray(mask->pixel(x + xx, yy)) >= 128;
                if (clear)
                    row[xx] = 0;
            }
        }
        list->images.push_back(img);
    }
    // The index of the first image added; the others of the strip follow it without gaps.
    return first;
}

}  // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT, int, int)
{
    if (cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096)
        return nullptr;
    auto* d = new ImageListData;
    d->cx = cx;
    d->cy = cy;
    Live().insert(d);
    return reinterpret_cast<HIMAGELIST>(d);
}

BOOL ImageList_Destroy(HIMAGELIST himl)
{
    ImageListData* d = L(himl);
    if (!d)
        return FALSE;
    // Taken out of the set before it is freed, so the set holds no address of a freed list.
    Live().erase(d);
    delete d;
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST himl)
{
    ImageListData* d = L(himl);
    return d ? int(d->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy)
{
    ImageListData* d = L(himl);
    if (!d || !cx || !cy)
        return FALSE;
    *cx = d->cx;
    *cy = d->cy;
    return TRUE;
}

int ImageList_Add(HIMAGELIST himl, HBITMAP hbmImage, HBITMAP hbmMask)
{
    ImageListData* d = L(himl);
    const QImage* img = BitmapImage(hbmImage);
    if (!d || !img)
        return -1;
    return AddImages(d, *img, BitmapImage(hbmMask), nullptr);
}

int ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask)
{
    ImageListData* d = L(himl);
    const QImage* img = BitmapImage(hbmImage);
    if (!d || !img)
        return -1;
    QRgb key = qRgb(GetRValue(crMask), GetGValue(crMask), GetBValue(crMask));
    return AddImages(d, *img, nullptr, &key);
}

BOOL ImageList_Remove(HIMAGELIST himl, int i)
{
    ImageListData* d = L(himl);
    if (!d)
        return FALSE;
    if (i == -1) {
        d->images.clear();
        return TRUE;
    }
    if (i < 0 || size_t(i) >= d->images.size())
        return FALSE;
    // The images behind i move down by one, so indexes kept by callers change.
    d->images.erase(d->images.begin() + i);
    return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST himl, COLORREF clrBk)
{
    ImageListData* d = L(himl);
    if (!d)
        return CLR_NONE;
    COLORREF old = d->bk;
    d->bk = clrBk;
    return old;
}

BOOL ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle)
{
    ImageListData* d = L(himl);
    if (!d || i < 0 || size_t(i) >= d->images.size())
        return FALSE;
    // QImage shares its pixels until one copy is written, so the changes below do not reach the
    // stored image.
    QImage img = d->images[size_t(i)];
    RECT target{x, y, x + d->cx, y + d->cy};
    if (fStyle & ILD_MASK) {
        // The mask: black where the image is, white where it is transparent.
        QImage mask(img.size(), QImage::Format_RGB32);
        for (int yy = 0; yy < img.height(); ++yy)
            for (int xx = 0; xx < img.width(); ++xx)
                mask.setPixel(xx, yy, qAlpha(img.pixel(xx, yy)) ? 0xFF000000u : 0xFFFFFFFFu);
        return DrawImageOnDC(hdcDst, mask, target);
    }
    // With a background colour the image is flattened onto it and becomes opaque; ILD_TRANSPARENT
    // skips this.
    if (!(fStyle & ILD_TRANSPARENT) && d->bk != CLR_NONE) {
        QImage filled(img.size(), QImage::Format_RGB32);
        filled.fill(QColor(GetRValue(d->bk), GetGValue(d->bk), GetBValue(d->bk)));
        QPainter p(&filled);
        p.drawImage(0, 0, img);
        // The painter has to let go of the picture before it is handed on.
        p.end();
        img = filled;
    }
    if (fStyle & (ILD_BLEND25 | ILD_BLEND50)) {
        // Blended with the highlight colour, as selected items show.
        COLORREF hl = GetSysColor(COLOR_HIGHLIGHT);
        // ILD_BLEND50 wins when both bits are set.
        int share = (fStyle & ILD_BLEND50) ? 50 : 25;
        // The flattened picture is RGB32; the loop below needs pixels with a plain alpha byte.
        img = img.convertToFormat(QImage::Format_ARGB32);
        for (int yy = 0; yy < img.height(); ++yy) {
            auto* row = reinterpret_cast<QRgb*>(img.scanLine(yy));
            for (int xx = 0; xx < img.width(); ++xx) {
                QRgb c = row[xx];
                // A weighted mean for each channel: 200 with a highlight of 100 at 25 percent
                // gives (200 * 75 + 100 * 25) / 100 = 175. Alpha is kept, so transparent pixels
                // stay invisible.
                row[xx] = qRgba((qRed(c) * (100 - share) + GetRValue(hl) * share) / 100,
                                (qGreen(c) * (100 - share) + GetGValue(hl) * share) / 100,
                                (qBlue(c) * (100 - share) + GetBValue(hl) * share) / 100, qAlpha(c));
            }
        }
    }
    return DrawImageOnDC(hdcDst, img, target);
}

BOOL ImageList_DrawDisabled(HIMAGELIST himl, int i, HDC hdcDst, int x, int y)
{
    ImageListData* d = L(himl);
    if (!d || i < 0 || size_t(i) >= d->images.size())
        return FALSE;
    const QImage& img = d->images[size_t(i)];
    COLORREF hi = GetSysColor(COLOR_3DHILIGHT), sh = GetSysColor(COLOR_3DSHADOW);
    // One pixel larger each way, to hold the highlight that is shifted down and right.
    QImage out(img.width() + 1, img.height() + 1, QImage::Format_ARGB32);
    out.fill(0);
    // The image's dark parts embossed: highlight one pixel down and right, shadow on top.
    for (int pass = 0; pass < 2; ++pass) {
        COLORREF c = pass == 0 ? hi : sh;
        QRgb rgb = qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
        for (int yy = 0; yy < img.height(); ++yy)
            for (int xx = 0; xx < img.width(); ++xx) {
                QRgb px = img.pixel(xx, yy);
                // Mostly transparent and light pixels are left out. The second pass writes over
                // the first, so the shadow covers the highlight where they meet.
                if (qAlpha(px) > 128 && qGray(px) < 192)
                    out.setPixel(xx + (pass == 0), yy + (pass == 0), rgb);
            }
    }
    // Grown by the same pixel as the picture, so that it is drawn without scaling.
    RECT target{x, y, x + d->cx + 1, y + d->cy + 1};
    return DrawImageOnDC(hdcDst, out, target);
}

IMPLEMENT_DYNAMIC(CImageList, CObject)

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    // An existing list has to be deleted first; it is not replaced.
    if (m_hImageList)
        return FALSE;
    m_hImageList = ImageList_Create(cx, cy, nFlags, nInitial, nGrow);
    return m_hImageList != nullptr;
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(nBitmapID))
        return FALSE;
    BITMAP bm{};
    bitmap.GetBitmap(&bm);
    // The bitmap's height becomes the image height, so the whole bitmap is one row of images.
    if (!Create(cx, bm.bmHeight, ILC_COLOR32 | ILC_MASK, 0, nGrow))
        return FALSE;
    return Add(&bitmap, crMask) >= 0;
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList)
        return FALSE;
    ImageList_Destroy(m_hImageList);
    // Cleared so that the destructor, which also calls this, finds nothing left to free.
    m_hImageList = nullptr;
    return TRUE;
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    return pbmImage ? ImageList_Add(m_hImageList, *pbmImage, pbmMask ? static_cast<HBITMAP>(*pbmMask) : nullptr) : -1;
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    return pbmImage ? ImageList_AddMasked(m_hImageList, *pbmImage, crMask) : -1;
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return pDC && ImageList_Draw(m_hImageList, nImage, pDC->GetSafeHdc(), pt.x, pt.y, nStyle);
}

BOOL CImageList::DrawDisabled(CDC* pDC, int nImage, POINT pt)
{
    return pDC && ImageList_DrawDisabled(m_hImageList, nImage, pDC->GetSafeHdc(), pt.x, pt.y);
}
