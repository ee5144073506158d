// The pictures of frame styles: border-style pictures in "BorderStyles" and corner-style
// pictures in "CornerStyles" below the program's folder, one per style or one per position
// ("Vine_n", "Vine_s" ... beside "Vine"), read through the picture cache and drawn tiled into
// a frame's line or fitted into a corner. Frames draw them through DrawFramePicture unless a
// drawer of their own is set (Frame.h).
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

class CDC;
class CDib;
struct CFramePictureRequest;

// The folder that holds "BorderStyles" and "CornerStyles": the program's folder, or the one
// set here (an empty text goes back to the program's).
void SetFrameStyleFolder(LPCTSTR folder);
// The full path of the style's picture for the position (an EGravity value): the file named
// as the style with the position's suffix first, else the one named as the style, names
// compared without regard to case and without extension; empty when there is none (shape
// styles have none). Only files of the folder are found, whatever the style's text holds.
CString GetBorderStylePicture(LPCTSTR style, int gravity);
CString GetCornerStylePicture(LPCTSTR style, int gravity);
// The styles to offer: the folder's pictures without their position suffixes, and the four
// shapes, sorted once each.
void ListBorderStyles(CStringArray& styles);
void ListCornerStyles(CStringArray& styles);

// What the editing page asks of a style picture: whether it loads, takes a colour (a two-colour
// bitmap), is a bitmap, or is a bitmap or recorded picture.
struct CFrameStylePictureInfo {
    BOOL loads = FALSE;
    BOOL recolourable = FALSE;
    BOOL bitmap = FALSE;
    BOOL bitmapOrMetafile = FALSE;
};
CFrameStylePictureInfo GetFrameStylePictureInfo(const CString& path);

// The width over the height of the corner style's picture for the position, as a corner shows
// it (a bitmap at the screen's resolution); FALSE when there is none or it does not load.
BOOL GetCornerPictureAspect(LPCTSTR style, int gravity, double& aspect);

// A picture as a frame or a watermark shows it: a two-colour bitmap takes the colour (unless
// it is the automatic colour) and, transparent, leaves its white out; fade (0 to 1) lightens
// any bitmap towards white.
void TintPictureBitmap(CDib& dib, COLORREF colour, BOOL transparent, double fade);

// Draws the request's style picture: a line's tiled from its anchor with tiles of the
// picture's size at the line's resolution and magnification, a corner's fitted into its box
// keeping its proportions. A two-colour bitmap takes the colour and, transparent, leaves its
// white out; fade lightens any bitmap towards white. FALSE when the style has no picture or it
// does not load.
BOOL DrawFramePicture(CDC* pDC, const CFramePictureRequest& request);
