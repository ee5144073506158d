// Recorded pictures: CMetaFileDC records drawing into a picture, which is then played into a
// rectangle of any context, copied and deleted through its handle. Reading WMF and EMF files is
// in Metafile.cpp.
#include "platform/base/HandleSet.h"
#include "platform/gdi/DCPrivate.h"

#include <algorithm>
#include <cmath>

using namespace pvgdi;

namespace {

// Records drawing into a QPicture through a context of its own and plays the result scaled into a
// rectangle of another context. CreateEnhanced starts the recording, ClosePicture ends it and
// turns the picture into a handle, and that handle is entered in a live set that playing, copying,
// measuring and deleting all consult. Both handle types are addresses of the same MetaPicture
// record. The caller owns a closed picture until it is deleted.
CHandleSet<MetaPicture>& LivePictures()
{
    static auto* live = new CHandleSet<MetaPicture>;  // never destroyed, as LiveDCs
    return *live;
}

MetaPicture* PictureOf(const void* h)
{
    auto* m = static_cast<MetaPicture*>(const_cast<void*>(h));
    // The set is searched by address before anything is read from it, so null and unknown handles
    // come out as null.
    return h && LivePictures().count(m) ? m : nullptr;
}

void* ClosePicture(CDC* cdc)
{
    Dc* dc = D(cdc->m_hDC);
    if (!dc || dc->kind != DcKind::Metafile || !dc->meta)
        return nullptr;
    // Recording ends before the picture is measured or moved out, as the painter still writes to
    // it until then.
    dc->ownPainter->end();
    dc->painter = nullptr;
    // Taken out of the context first, because DeleteDC below ends the context that held it.
    std::unique_ptr<MetaPicture> meta = std::move(dc->meta);
    // Without a given frame, the area that was drawn on becomes the frame.
    if (!dc->metaHasFrame)
        meta->frame = meta->picture.boundingRect();
    meta->ppiX = dc->ppiX;
    meta->ppiY = dc->ppiY;
    cdc->DeleteDC();
    MetaPicture* raw = meta.release();
    LivePictures().insert(raw);
    return raw;
}

bool PlayPicture(Dc* dc, MetaPicture* m, const QRectF& target)
{
    QPainter* p = Painter(dc);
    if (!p || !m)
        return false;
    QRectF frame = m->frame;
    // An empty frame has nothing to scale and would divide by zero below; it counts as played.
    if (frame.width() <= 0 || frame.height() <= 0)
        return true;
    p->save();
    // The last step applies first: the frame's corner moves to the origin, is scaled, then moved
    // to the target. With a frame from 0 to 100 and a target from 50 to 250, x = 25 lands on 50 +
    // 25 * 2 = 100.
    p->translate(target.left(), target.top());
    p->scale(target.width() / frame.width(), target.height() / frame.height());
    p->translate(-frame.left(), -frame.top());
    p->drawPicture(0, 0, m->picture);
    p->restore();
    return true;
}

}  // namespace

CMetaFileDC::~CMetaFileDC()
{
    // Reached with a painter when the recording was not closed; it ends here while its picture
    // still exists.
    if (Dc* dc = D(m_hDC); dc && dc->painter)
        dc->ownPainter->end();
}

BOOL CMetaFileDC::Create(LPCTSTR lpszFilename)
{
    return CreateEnhanced(nullptr, lpszFilename, nullptr, nullptr);
}

BOOL CMetaFileDC::CreateEnhanced(CDC* pDCRef, LPCTSTR, const RECT* lpBounds, LPCTSTR)
{
    if (m_hDC)
        return FALSE;
    Dc* dc = NewDc(DcKind::Metafile);
    // The reference context lends just its resolution, which sets how the bounds convert to
    // pixels.
    if (Dc* ref = pDCRef ? D(pDCRef->m_hDC) : nullptr) {
        dc->ppiX = ref->ppiX;
        dc->ppiY = ref->ppiY;
    }
    dc->meta = std::make_unique<MetaPicture>();
    if (lpBounds) {
        // The frame is in hundredths of a millimetre of the reference device.
        dc->metaHasFrame = true;
        // An inch has 2540 hundredths of a millimetre: at 600 per inch a bound of 2540 becomes 600
        // pixels.
        double px = dc->ppiX / 2540.0, py = dc->ppiY / 2540.0;
        dc->meta->frame = QRectF(QPointF(lpBounds->left * px, lpBounds->top * py),
                                 QPointF(lpBounds->right * px, lpBounds->bottom * py))
                              .normalized();
        dc->width = int(std::clamp(std::ceil(dc->meta->frame.right()), 1.0, double(1 << 24)));
        dc->height = int(std::clamp(std::ceil(dc->meta->frame.bottom()), 1.0, double(1 << 24)));
    } else {
        dc->width = dc->height = 32767;
    }
    dc->ownPainter = std::make_unique<QPainter>();
    // The painter keeps the picture's address, so the MetaPicture stays in place on the heap until
    // ClosePicture.
    if (!dc->ownPainter->begin(&dc->meta->picture)) {
        FreeDc(dc);
        return FALSE;
    }
    dc->painter = dc->ownPainter.get();
    return Attach(H(dc));
}

HMETAFILE CMetaFileDC::Close()
{
    return static_cast<HMETAFILE>(ClosePicture(this));
}
HENHMETAFILE CMetaFileDC::CloseEnhanced()
{
    return static_cast<HENHMETAFILE>(ClosePicture(this));
}

BOOL CDC::PlayMetaFile(HMETAFILE hMF)
{
    Dc* dc = D(m_hDC);
    MetaPicture* m = PictureOf(hMF);
    if (!dc || !m)
        return FALSE;
    // A plain recorded picture plays in the context's current logical units.
    QRectF frame = m->frame;
    // The frame's numbers are read as logical units here, not as pixels of the recording.
    QRectF target = DevRect(dc, frame.left(), frame.top(), frame.right(), frame.bottom());
    return PlayPicture(dc, m, target);
}

BOOL CDC::PlayMetaFile(HENHMETAFILE hEnhMetaFile, const RECT* lpBounds)
{
    Dc* dc = D(m_hDC);
    MetaPicture* m = PictureOf(hEnhMetaFile);
    if (!dc || !m || !lpBounds)
        return FALSE;
    return PlayPicture(dc, m, DevRect(dc, lpBounds->left, lpBounds->top, lpBounds->right, lpBounds->bottom));
}

BOOL DeleteMetaFile(HMETAFILE hmf)
{
    MetaPicture* m = PictureOf(hmf);
    if (!m)
        return FALSE;
    // Removed from the set before it is freed, so that the handle is no longer found.
    LivePictures().erase(m);
    delete m;
    return TRUE;
}

BOOL DeleteEnhMetaFile(HENHMETAFILE hemf)
{
    return DeleteMetaFile(reinterpret_cast<HMETAFILE>(hemf));
}

HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE hemf, LPCTSTR)
{
    MetaPicture* m = PictureOf(hemf);
    if (!m)
        return nullptr;
    // The copy is a record of its own and has to be deleted separately.
    auto* copy = new MetaPicture(*m);
    LivePictures().insert(copy);
    return reinterpret_cast<HENHMETAFILE>(copy);
}

BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE hemf, const RECT* lprect)
{
    CDC* dc = CDC::FromHandle(hdc);
    return dc && dc->PlayMetaFile(hemf, lprect);
}

BOOL GetEnhMetaFileFrame(HENHMETAFILE hemf, RECT* lpFrame)
{
    MetaPicture* m = PictureOf(hemf);
    if (!m || !lpFrame)
        return FALSE;
    // The reverse of the conversion in CreateEnhanced: 600 pixels at 600 per inch give 2540 again.
    lpFrame->left = LONG(std::lround(m->frame.left() * 2540.0 / m->ppiX));
    lpFrame->top = LONG(std::lround(m->frame.top() * 2540.0 / m->ppiY));
    lpFrame->right = LONG(std::lround(m->frame.right() * 2540.0 / m->ppiX));
    lpFrame->bottom = LONG(std::lround(m->frame.bottom() * 2540.0 / m->ppiY));
    return TRUE;
}
