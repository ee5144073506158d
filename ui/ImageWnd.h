// A window that shows one picture file (the picture preview beside file-name edits): the
// picture fitted into the window at a scale, on a background colour.
#pragma once

#include "ui/Image.h"
#include "ui/MyWnd.h"

class CImageWnd : public CMyWnd {
    DECLARE_DYNAMIC(CImageWnd)
public:
    CImageWnd() = default;

    // Shows the picture of the file (none for an empty name or a file that is no picture)
    // on the colour (CLR_NONE: the button face), at a share of the window's size. Flag 1
    // draws the picture at its own size when that is smaller than the window. FALSE when
    // the file was named but could not be read.
    BOOL SetPicture(LPCTSTR path, COLORREF colour = CLR_NONE, double scale = 1.0, UINT nFlags = 0);
    const CImage& GetImage() const { return m_image; }
    // The file named last, its separators made forward slashes.
    const CString& GetPath() const { return m_strPath; }
    CString GetError() const { return m_strError; }

    // Paints the background and the picture.
    void DrawPicture(CDC* pDC, const RECT& client);
    BOOL OnEraseBkgnd(CDC* pDC);
    // A paint opens the paint context, whose erasing draws the picture.
    void OnPaint();

protected:
    // The picture drawn: the file's own, unless a kind of preview shows it changed.
    virtual const CImage& GetShownImage() { return m_image; }

    DECLARE_MESSAGE_MAP()

private:
    CImage m_image;
    CString m_strPath;
    CString m_strError;
    COLORREF m_colour = CLR_NONE;
    double m_scale = 1.0;
    UINT m_nFlags = 0;
};
