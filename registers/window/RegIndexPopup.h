// How a link group's select button opens the popup list of records (the record list's popup,
// RegIndexListWnd.h): a request with the owner, the place and the index; an opener that tests or
// other windows may put in its place.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/Types.h"

#include "fields/EntryNo.h"

#include <functional>

class CRegIndex;
class CWnd;

// What the popup is opened with. Its answer goes to the owner: WM_POPUP_ACCEPTED with the
// chosen entry number in lParam, or WM_POPUP_CANCELLED.
struct CRegIndexPopupRequest {
    CWnd* pOwner = nullptr;
    POINT ptAnchor{0, 0};  // screen point under which the list opens (its top left)
    int nWidth = 0;
    int nMaxHeight = 0;
    CRegIndex* pIndex = nullptr;
    int nInitialEntry = ENTRY_NONE;
    const CDWordArray* pExcluded = nullptr;  // records that may not be chosen
    UINT nFirstChar = 0;                     // a letter typed to open it, 0 for none
    BOOL bFirstColumnOnly = FALSE;
};

// Opens the popup; the window it made (null when it could not).
using RegIndexPopupOpener = std::function<HWND(const CRegIndexPopupRequest& request)>;
// Returns the opener installed before.
RegIndexPopupOpener SetRegIndexPopupOpener(RegIndexPopupOpener opener);
// Through the installed opener, else the record popup list. Nothing opens (null) without an
// owner, or when the index has no record that may be chosen.
HWND OpenRegIndexPopup(const CRegIndexPopupRequest& request);
