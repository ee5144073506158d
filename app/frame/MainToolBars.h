// The main frame's two tool bars: the large one (32 x 32 pictures on 48 x 51 buttons, 29
// places) and the small one (16 x 16 pictures, 73 places), each with a Go to button per record
// kind besides (38 and 82 places with the nine kinds). Each has its table of every button the
// user may put on it, in its order, and the buttons a first run takes off again.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/Types.h"

#include "ui/controls/MyToolBar.h"

#include <memory>

class CDib;
class CImageList;
class CFrameWnd;

struct SMainToolBar {
    UINT nID;  // the bar's window id, also its show/hide command
    const MYTOOLBARBUTTON* pButtons;
    int nButtons;
    const UINT* pFirstRunRemovals;
    int nFirstRunRemovals;
    int nPictureSize;  // square pictures
    CSize buttonSize;
    const char* pszStateValue;  // where the bar's layout is kept in the frame's key
};

const SMainToolBar& GetLargeToolBar();
const SMainToolBar& GetSmallToolBar();

// The bar's pictures, one cell per button that is not a separator, in the table's order.
BOOL ComposeToolBarPictures(const SMainToolBar& bar, CDib& strip);

// The bar's pictures as menus show them: 16 x 16 on the menu's colour, for the commands of the
// bar that have one, in the table's order (a reader of menu pictures).
BOOL ReadToolBarMenuPictures(const SMainToolBar& bar, CUIntArray& ids, std::unique_ptr<CImageList>& list);

// Makes the bar on the frame: its buttons, pictures and drop-downs, the saved layout (or, on
// a first run, the full set less the first-run removals). FALSE when it cannot be made.
BOOL CreateMainToolBar(CFrameWnd* pFrame, CMyToolBar& wnd, const SMainToolBar& bar, DWORD dwStyle);
