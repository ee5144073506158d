// The toolkit's window base: a window that closes the floating windows when it is made and
// may register itself to be closed when a dialog or a message box opens.
#pragma once

#include "platform/window/Wnd.h"

#include "foundation/window/DestroyOnDlgOrMsgBox.h"

class CMyWnd : public CWnd, public CDestroyOnDlgOrMsgBoxMixin {
    DECLARE_DYNAMIC(CMyWnd)
public:
    CMyWnd();
    ~CMyWnd() override;

    BOOL m_bNoEraseBackground = FALSE;
    DWORD m_dwHelpContextId = 0;
    BOOL m_bHelpHandled = FALSE;
    BOOL m_bDeleteOnDestroy = FALSE;

protected:
    // Leaves the floating-window lists; deletes the object when it is marked so.
    void PostNcDestroy() override;
};
