// Small helpers on windows and dialog controls, and the array of window handles that
// dialogs use for groups of controls they create themselves.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

class CWnd;

// Enables or disables each listed control of the parent; the list of ids ends with 0.
void EnableControlList(CWnd* pParent, BOOL bEnable, ...);
// Enables or disables the radio buttons of the group that starts at the control, up to the
// next control that starts a group.
void EnableRadioGroup(CWnd* pDialog, int nFirstID, BOOL bEnable);

// The nearest dialog, property sheet or frame at or above the window (or the first window that
// is not a child); the owner of the dialogs a page or control opens.
CWnd* GetOwningDialogOrFrame(CWnd* pWnd);

// The window's text without white space at both ends.
CString GetTrimmedWindowText(CWnd* pWnd);
// The window's rectangle in its parent's client coordinates (screen coordinates for a
// window without parent).
CRect GetWindowRectInParent(CWnd* pWnd);
CRect GetWindowRectInParent(HWND hWnd);
// The rectangle shrunk by the window frame on each side.
CRect DeflateRectByFrame(const RECT& rect);

// The keyboard state as mouse-message key flags: MK_SHIFT and MK_CONTROL.
UINT GetKeyFlags();
// The client size plus a shown vertical scroll bar's width and a shown horizontal one's
// height.
CSize GetTrueClientSize(CWnd* pWnd);
// The width of a vertical and the height of a horizontal scroll bar, plus 1 pixel each when
// the window has no border.
CSize GetScrollBarSizes(CWnd* pWnd);

// The desktop's default beep.
void DefaultBeep();
// Gives headless code the real wait cursor and beep (foundation/UserFeedback.h); called once at
// start-up.
void InstallWindowFeedback();

// Window handles the code keeps together (controls created for one purpose).
class CHWndArray {
public:
    int Add(HWND hWnd);
    int GetSize() const { return int(m_handles.GetSize()); }
    HWND operator[](int i) const { return m_handles[i]; }
    // Destroys every entry that is still a window and empties the array.
    void DestroyWindows();
    // Enables or disables every entry that is a window.
    void EnableWindows(BOOL bEnable);
    // Shows or hides every entry that is a window.
    void ShowWindows(int nCmdShow);
    // The union of the entries' rectangles in their parent's coordinates (empty when none
    // is a window).
    CRect GetUnionRect() const;
    // Moves every entry that is a window by the distance, keeping its size.
    void OffsetWindows(int dx, int dy);
    // The index of the handle, -1 when absent.
    int Find(HWND hWnd) const;
    void RemoveAll() { m_handles.RemoveAll(); }

private:
    CArray<HWND, HWND> m_handles;
};
