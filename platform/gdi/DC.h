// Device contexts: drawing on memory bitmaps, windows, printers and recorded pictures.
//
// Everything is drawn in device units with the classic semantics: rectangles exclude their
// right and bottom edges, lines exclude their last point, text is placed by its cell's top
// left corner unless the text alignment says otherwise. Fonts with a negative height are
// sized in pixels of character height, so code that scales by a device's pixels per inch
// (GetDeviceCaps LOGPIXELSX/Y, or the values a CDCWithPPIOverride carries) gets the same
// layout on every device.
//
// Contract with the window layer (platform/window):
//   A CDC never sees a widget. The window layer makes the handle itself with the functions
//   of platform/gdi/DCInternal.h, which only platform/window .cpp files include:
//     HDC pvgdi::CreatePainterDC(QPainter* painter, int width, int height);
//       a device context drawing with a painter that the window layer owns and keeps active
//       (for example the painter of a widget's paint event, or one on a backing image);
//       width and height are the client area in pixels (GetClipBox, HORZRES/VERTRES).
//     HDC pvgdi::CreateImageDC(QImage* image);
//       the same over an image that the window layer owns (a window's backing store).
//     HDC ::CreateDC("DISPLAY", nullptr, nullptr, nullptr);
//       a screen context for measuring text outside painting; what is drawn into it is
//       discarded.
//   CPaintDC/CClientDC/CWindowDC derive from CDC: they Attach such a handle, and before
//   their painter ends they call pvgdi::ReleasePainterDC(Detach()), which flushes
//   and destroys the handle without touching the painter. A handle made this way reports
//   TECHNOLOGY DT_RASDISPLAY and the screen's pixels per inch.
//   The same header converts fonts, brushes and bitmaps into their Qt counterparts for the
//   widgets (WM_SETFONT, WM_CTLCOLOR brushes, bitmaps on buttons and tool bars).
#pragma once

#include "platform/base/Object.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"

#include <memory>

// Data that a higher layer keeps with one context object and that dies with it (the
// typesetter's realised fonts); the context owns it.
class CDCAttachment {
public:
    virtual ~CDCAttachment() = default;
};

class CDC : public CObject {
    DECLARE_DYNAMIC(CDC)
public:
    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;
    BOOL m_bPrinting = FALSE;

    CDC() = default;
    ~CDC() override;  // deletes the handle it still holds
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // The object attached to a handle, or a temporary one that lives as long as the handle.
    static CDC* FromHandle(HDC hDC);
    static void DeleteTempMap() {}

    BOOL Attach(HDC hDC);
    HDC Detach();
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }
    virtual void SetAttribDC(HDC hDC) { m_hAttribDC = hDC; }
    virtual void SetOutputDC(HDC hDC) { m_hDC = hDC; }
    virtual void ReleaseAttribDC() { m_hAttribDC = nullptr; }
    virtual void ReleaseOutputDC() { m_hDC = nullptr; }
    BOOL IsPrinting() const { return m_bPrinting; }
    CDCAttachment* GetAttachment() const { return m_pAttachment.get(); }
    void SetAttachment(std::unique_ptr<CDCAttachment> pAttachment) { m_pAttachment = std::move(pAttachment); }

    // ---- Creation ----
    // lpszDriverName "DISPLAY" gives a screen context; otherwise lpszDeviceName names a
    // printer (see Printing.h), and the special device "PDF" prints into the file that
    // StartDoc names. pInitData, when given, must pass ValidateDevMode.
    BOOL CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData);
    BOOL CreateIC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData);
    // A memory context with a 1x1 two-colour bitmap selected; pDC gives its resolution.
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();

    // ---- State ----
    virtual int SaveDC();
    virtual BOOL RestoreDC(int nSavedDC);
    int GetDeviceCaps(int nIndex) const;

    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    virtual CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    int SelectObject(CRgn* pRgn);
    CGdiObject* SelectObject(CGdiObject* pObject);
    HGDIOBJ SelectObject(HGDIOBJ hObject);
    virtual CGdiObject* SelectStockObject(int nIndex);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;
    CPalette* GetCurrentPalette() const;
    CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
    UINT RealizePalette();

    COLORREF GetBkColor() const;
    virtual COLORREF SetBkColor(COLORREF crColor);
    int GetBkMode() const;
    int SetBkMode(int nBkMode);
    COLORREF GetTextColor() const;
    virtual COLORREF SetTextColor(COLORREF crColor);
    int GetROP2() const;
    int SetROP2(int nDrawMode);
    int GetPolyFillMode() const;
    int SetPolyFillMode(int nPolyFillMode);
    int GetStretchBltMode() const;
    int SetStretchBltMode(int nStretchMode);
    UINT GetTextAlign() const;
    UINT SetTextAlign(UINT nFlags);
    int GetTextCharacterExtra() const;
    int SetTextCharacterExtra(int nCharExtra);
    COLORREF SetDCBrushColor(COLORREF crColor);
    COLORREF SetDCPenColor(COLORREF crColor);
    COLORREF GetNearestColor(COLORREF crColor) const;
    CPoint GetBrushOrg() const;
    CPoint SetBrushOrg(int x, int y);
    CPoint SetBrushOrg(POINT point) { return SetBrushOrg(point.x, point.y); }
    int GetArcDirection() const;
    int SetArcDirection(int nArcDirection);
    int GetGraphicsMode() const;
    int SetGraphicsMode(int iMode);

    // ---- Mapping ----
    int GetMapMode() const;
    virtual int SetMapMode(int nMapMode);
    CPoint GetViewportOrg() const;
    virtual CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    virtual CPoint OffsetViewportOrg(int nWidth, int nHeight);
    CSize GetViewportExt() const;
    virtual CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
    virtual CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
    CPoint GetWindowOrg() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
    CPoint OffsetWindowOrg(int nWidth, int nHeight);
    CSize GetWindowExt() const;
    virtual CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
    virtual CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);
    void DPtoLP(POINT* lpPoints, int nCount = 1) const;
    void DPtoLP(RECT* lpRect) const;
    void DPtoLP(SIZE* lpSize) const;
    void LPtoDP(POINT* lpPoints, int nCount = 1) const;
    void LPtoDP(RECT* lpRect) const;
    void LPtoDP(SIZE* lpSize) const;
    void DPtoHIMETRIC(SIZE* lpSize) const;
    void HIMETRICtoDP(SIZE* lpSize) const;
    void LPtoHIMETRIC(SIZE* lpSize) const;
    void HIMETRICtoLP(SIZE* lpSize) const;

    // ---- Clipping ----
    virtual int GetClipBox(RECT* lpRect) const;
    int SelectClipRgn(CRgn* pRgn);
    int SelectClipRgn(CRgn* pRgn, int nMode);
    int ExcludeClipRect(int x1, int y1, int x2, int y2);
    int ExcludeClipRect(const RECT* lpRect);
    int IntersectClipRect(int x1, int y1, int x2, int y2);
    int IntersectClipRect(const RECT* lpRect);
    int OffsetClipRgn(int x, int y);
    int OffsetClipRgn(SIZE size) { return OffsetClipRgn(size.cx, size.cy); }
    virtual BOOL PtVisible(int x, int y) const;
    BOOL PtVisible(POINT point) const { return PtVisible(point.x, point.y); }
    virtual BOOL RectVisible(const RECT* lpRect) const;
    BOOL SelectClipPath(int nMode);

    // ---- Lines and curves ----
    CPoint GetCurrentPosition() const;
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Arc(const RECT* lpRect, POINT ptStart, POINT ptEnd);
    BOOL ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL ArcTo(const RECT* lpRect, POINT ptStart, POINT ptEnd);
    BOOL AngleArc(int x, int y, int nRadius, float fStartAngle, float fSweepAngle);
    BOOL Polyline(const POINT* lpPoints, int nCount);
    BOOL PolyPolyline(const POINT* lpPoints, const DWORD* lpPolyPoints, int nCount);
    BOOL PolylineTo(const POINT* lpPoints, int nCount);
    BOOL PolyBezier(const POINT* lpPoints, int nCount);
    BOOL PolyBezierTo(const POINT* lpPoints, int nCount);
    BOOL PolyDraw(const POINT* lpPoints, const BYTE* lpTypes, int nCount);

    // ---- Filled shapes ----
    void FillRect(const RECT* lpRect, CBrush* pBrush);
    void FrameRect(const RECT* lpRect, CBrush* pBrush);
    void InvertRect(const RECT* lpRect);
    void DrawFocusRect(const RECT* lpRect);
    BOOL Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Chord(const RECT* lpRect, POINT ptStart, POINT ptEnd);
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    BOOL Ellipse(const RECT* lpRect);
    BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Pie(const RECT* lpRect, POINT ptStart, POINT ptEnd);
    BOOL Polygon(const POINT* lpPoints, int nCount);
    BOOL PolyPolygon(const POINT* lpPoints, const int* lpPolyCounts, int nCount);
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(const RECT* lpRect);
    BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
    BOOL RoundRect(const RECT* lpRect, POINT point);
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);
    void FillSolidRect(const RECT* lpRect, COLORREF clr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    void Draw3dRect(const RECT* lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
    BOOL DrawEdge(RECT* lpRect, UINT nEdge, UINT nFlags);
    BOOL DrawFrameControl(RECT* lpRect, UINT nType, UINT nState);
    BOOL FillRgn(CRgn* pRgn, CBrush* pBrush);
    BOOL FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight);
    BOOL InvertRgn(CRgn* pRgn);
    BOOL PaintRgn(CRgn* pRgn);
    BOOL FloodFill(int x, int y, COLORREF crColor);
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT point) const { return GetPixel(point.x, point.y); }
    COLORREF SetPixel(int x, int y, COLORREF crColor);
    COLORREF SetPixel(POINT point, COLORREF crColor) { return SetPixel(point.x, point.y, crColor); }
    BOOL SetPixelV(int x, int y, COLORREF crColor);

    // DrawState: text (DST_TEXT, DST_PREFIXTEXT), bitmaps (DST_BITMAP, lData = HBITMAP) and
    // callbacks (DST_COMPLEX), normal or disabled (DSS_DISABLED: embossed in the shadow and
    // highlight colours). pBrush colours DSS_MONO output.
    BOOL DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush = nullptr);
    BOOL DrawState(CPoint pt, CSize size, CBitmap* pBitmap, UINT nFlags, CBrush* pBrush = nullptr);
    BOOL DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText = TRUE, int nTextLen = 0,
                   HBRUSH hBrush = nullptr);
    BOOL DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText, int nTextLen,
                   CBrush* pBrush);
    BOOL DrawState(CPoint pt, CSize size, DRAWSTATEPROC lpDrawProc, LPARAM lData, UINT nFlags, HBRUSH hBrush = nullptr);

    // ---- Bitmaps ----
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                    int nSrcHeight, DWORD dwRop);
    // Copies the source leaving out every pixel of colour clrTransparent.
    BOOL TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                        int nSrcWidth, int nSrcHeight, UINT clrTransparent);
    BOOL AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                    int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend);
    // Foreground rop where the mask bitmap is 1 (white), background rop where it is 0.
    BOOL MaskBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, CBitmap& maskBitmap, int xMask,
                 int yMask, DWORD dwRop);
    // Maps the source rectangle onto the parallelogram of lpPoint (upper left, upper right,
    // lower left).
    BOOL PlgBlt(POINT* lpPoint, CDC* pSrcDC, int xSrc, int ySrc, int nWidth, int nHeight, CBitmap& maskBitmap,
                int xMask, int yMask);

    // ---- Text ----
    virtual BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount);
    BOOL TextOut(int x, int y, const CString& str);
    // lpDxWidths, when given, holds the advance of each character (one per character, not
    // per byte).
    virtual BOOL ExtTextOut(int x, int y, UINT nOptions, const RECT* lpRect, LPCTSTR lpszString, UINT nCount,
                            const int* lpDxWidths);
    BOOL ExtTextOut(int x, int y, UINT nOptions, const RECT* lpRect, const CString& str, const int* lpDxWidths);
    virtual CSize TabbedTextOut(int x, int y, LPCTSTR lpszString, int nCount, int nTabPositions,
                                const int* lpnTabStopPositions, int nTabOrigin);
    CSize TabbedTextOut(int x, int y, const CString& str, int nTabPositions, const int* lpnTabStopPositions,
                        int nTabOrigin);
    // Returns the height of the text; with DT_CALCRECT only measures and sets the rectangle.
    // nCount -1 means a zero-terminated text.
    virtual int DrawText(LPCTSTR lpszString, int nCount, RECT* lpRect, UINT nFormat);
    int DrawText(const CString& str, RECT* lpRect, UINT nFormat);
    virtual int DrawTextEx(LPTSTR lpszString, int nCount, RECT* lpRect, UINT nFormat, DRAWTEXTPARAMS* lpDTParams);
    int DrawTextEx(const CString& str, RECT* lpRect, UINT nFormat, DRAWTEXTPARAMS* lpDTParams);
    CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const;
    CSize GetOutputTextExtent(LPCTSTR lpszString, int nCount) const { return GetTextExtent(lpszString, nCount); }
    CSize GetOutputTextExtent(const CString& str) const { return GetTextExtent(str); }
    CSize GetTabbedTextExtent(LPCTSTR lpszString, int nCount, int nTabPositions, const int* lpnTabStopPositions) const;
    CSize GetTabbedTextExtent(const CString& str, int nTabPositions, const int* lpnTabStopPositions) const;
    // How many characters of the text fit into nMaxExtent (when lpnFit is given) and the
    // extent up to the end of each character (when alpDx is given).
    BOOL GetTextExtentExPoint(LPCTSTR lpszString, int nCount, int nMaxExtent, int* lpnFit, int* alpDx,
                              SIZE* lpSize) const;
    BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const;
    BOOL GetOutputTextMetrics(LPTEXTMETRIC lpMetrics) const { return GetTextMetrics(lpMetrics); }
    int GetTextFace(int nCount, LPTSTR lpszFacename) const;
    int GetTextFace(CString& rString) const;
    // Character codes are Unicode code points.
    BOOL GetCharWidth(UINT nFirstChar, UINT nLastChar, int* lpBuffer) const;
    BOOL GetCharWidth32(UINT nFirstChar, UINT nLastChar, int* lpBuffer) const
    {
        return GetCharWidth(nFirstChar, nLastChar, lpBuffer);
    }
    BOOL GetCharABCWidths(UINT nFirstChar, UINT nLastChar, LPABC lpabc) const;
    DWORD GetCharacterPlacement(LPCTSTR lpString, int nCount, int nMaxExtent, GCP_RESULTS* lpResults,
                                DWORD dwFlags) const;

    // ---- Paths ----
    BOOL BeginPath();
    BOOL EndPath();
    BOOL AbortPath();
    BOOL CloseFigure();
    BOOL FillPath();
    BOOL StrokePath();
    BOOL StrokeAndFillPath();
    BOOL FlattenPath();
    BOOL WidenPath();
    // Logical points and PT_ types of the closed path; with nCount 0 only the count.
    int GetPath(POINT* lpPoints, BYTE* lpTypes, int nCount) const;

    // ---- Printing ----
    int StartDoc(LPDOCINFO lpDocInfo);
    int StartDoc(LPCTSTR lpszDocName);
    int StartPage();
    int EndPage();
    int EndDoc();
    int AbortDoc();
    // Why the last StartDoc or EndDoc of a document printed into a file failed: the file and
    // the system's reason ("Access to "/x/a.pdf" was denied. (Permission denied)"), as the
    // program's file messages give them; empty when it did not fail or printed on a printer.
    CString GetPrintError() const;
    int SetAbortProc(ABORTPROC lpfn);
    BOOL QueryAbort() const;

    // ---- Recorded pictures ----
    BOOL PlayMetaFile(HMETAFILE hMF);
    BOOL PlayMetaFile(HENHMETAFILE hEnhMetaFile, const RECT* lpBounds);

private:
    std::unique_ptr<CDCAttachment> m_pAttachment;
};

// A device context that carries its own pixels per inch. Code that lays out or measures for
// a device reads these instead of the device's LOGPIXELSX/LOGPIXELSY (printers and page
// pictures set them to the output's resolution).
class CDCWithPPIOverride : public CDC {
    DECLARE_DYNAMIC(CDCWithPPIOverride)
public:
    int m_nPPIX = 75;
    int m_nPPIY = 75;

    void SetPPI(int x, int y)
    {
        m_nPPIX = x;
        m_nPPIY = y;
    }
    int GetPPIX() const { return m_nPPIX; }
    int GetPPIY() const { return m_nPPIY; }
};

// Pixels per inch of a context for layout: a CDCWithPPIOverride's own values, otherwise
// the device's; the screen's without a context.
int GetLayoutPPIX(const CDC* pDC);
int GetLayoutPPIY(const CDC* pDC);

// A context for recording drawing; Close gives the recorded picture, which plays back scaled
// into any rectangle (CDC::PlayMetaFile). The enhanced and plain variants record alike.
class CMetaFileDC : public CDC {
    DECLARE_DYNAMIC(CMetaFileDC)
public:
    CMetaFileDC() = default;
    ~CMetaFileDC() override;
    BOOL Create(LPCTSTR lpszFilename = nullptr);
    // lpBounds (in HIMETRIC units of the reference context) is the picture's frame; null
    // means the extent of what was drawn.
    BOOL CreateEnhanced(CDC* pDCRef, LPCTSTR lpszFileName, const RECT* lpBounds, LPCTSTR lpszDescription);
    HMETAFILE Close();
    HENHMETAFILE CloseEnhanced();
};

// ---- The same operations on plain handles ----
HDC CreateDC(LPCTSTR lpszDriver, LPCTSTR lpszDevice, LPCTSTR lpszOutput, const DEVMODE* lpInitData);
HDC CreateIC(LPCTSTR lpszDriver, LPCTSTR lpszDevice, LPCTSTR lpszOutput, const DEVMODE* lpInitData);
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hObject);
HGDIOBJ GetCurrentObject(HDC hdc, UINT uObjectType);
int GetDeviceCaps(HDC hdc, int nIndex);
int SaveDC(HDC hdc);
BOOL RestoreDC(HDC hdc, int nSavedDC);
COLORREF SetTextColor(HDC hdc, COLORREF crColor);
COLORREF SetBkColor(HDC hdc, COLORREF crColor);
int SetBkMode(HDC hdc, int nBkMode);
BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC lptm);
BOOL GetTextExtentPoint32(HDC hdc, LPCTSTR lpString, int c, SIZE* psizl);
int DrawText(HDC hdc, LPCTSTR lpchText, int cchText, RECT* lprc, UINT format);
BOOL TextOut(HDC hdc, int x, int y, LPCTSTR lpString, int c);
int FillRect(HDC hdc, const RECT* lprc, HBRUSH hbr);
int FrameRect(HDC hdc, const RECT* lprc, HBRUSH hbr);
BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop);
BOOL StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc, int wSrc,
                int hSrc, DWORD rop);
int SelectClipRgn(HDC hdc, HRGN hrgn);
int GetClipBox(HDC hdc, RECT* lprect);
// 1 and a copy of the clip region in hrgn when the context clips; 0 when it does not.
int GetClipRgn(HDC hdc, HRGN hrgn);
HRGN PathToRegion(HDC hdc);
// Draws a device-independent bitmap (bottom-up unless biHeight is negative; 1, 4, 8, 24 or
// 32 bits per pixel, uncompressed) stretched into the destination; the header and the bits
// are checked against each other and a mismatch draws nothing and returns 0.
int StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc, int ySrc, int SrcWidth,
                  int SrcHeight, const void* lpBits, const BITMAPINFO* lpbmi, UINT iUsage, DWORD rop);
int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD w, DWORD h, int xSrc, int ySrc, UINT StartScan, UINT cLines,
                      const void* lpvBits, const BITMAPINFO* lpbmi, UINT ColorUse);
// Reads the bitmap's rows as 24 or 32-bit device-independent rows (lpvBits null: fills in
// the header only).
int GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, void* lpvBits, BITMAPINFO* lpbmi, UINT usage);
// A bitmap of the header's size and depth, its bits copied from lpbInit when given.
HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* pbmih, DWORD flInit, const void* pjBits, const BITMAPINFO* pbmi,
                       UINT iUsage);
enum : DWORD { CBM_INIT = 0x04 };
// A bitmap whose 32-bit (or 24-bit) top-down or bottom-up rows the caller can write at
// *ppvBits while it lives; drawing into it and writing the bits see each other.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits, void* hSection, DWORD offset);

// Fonts installed on the system, one call per face; pLogFont's lfFaceName (empty: every
// face) and lfPitchAndFamily (FIXED_PITCH: fixed-pitch faces only) filter them.
int EnumFontFamiliesEx(HDC hdc, const LOGFONT* pLogFont, FONTENUMPROC lpProc, LPARAM lParam, DWORD dwFlags);
// The face that a face name of the program's data draws with here ("Arial" gives
// "Liberation Sans", and so on); other names are given back unchanged when installed, and
// otherwise the default face.
CString GetSubstituteFaceName(LPCTSTR lpszFaceName);

// Recorded pictures
BOOL DeleteMetaFile(HMETAFILE hmf);
BOOL DeleteEnhMetaFile(HENHMETAFILE hemf);
HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE hemf, LPCTSTR lpszFile);
BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE hemf, const RECT* lprect);
// The frame of the picture in HIMETRIC units (0.01 mm).
BOOL GetEnhMetaFileFrame(HENHMETAFILE hemf, RECT* lpFrame);

int MulDiv(int nNumber, int nNumerator, int nDenominator);
