/*
 * Leaves the floating-window lists before any self-deletion, so they keep no dangling pointer.
 */
#include "ui/MyWnd.h"

IMPLEMENT_DYNAMIC(CMyWnd, CWnd)

CMyWnd::CMyWnd()
{
    m_pMixinWnd = this;
    CloseFloatingWindows();
}

CMyWnd::~CMyWnd() = default;

void CMyWnd::PostNcDestroy()
{
    Unregister();
    CWnd::PostNcDestroy();
    if (m_bDeleteOnDestroy)
        delete this;
}
