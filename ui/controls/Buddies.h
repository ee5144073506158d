// Enabling a control together with the controls that belong to it: a button with the edit box
// and label before it, a control with its label.
#pragma once

#include "platform/base/Types.h"

class CWnd;

// Enables or disables the window; when the window before it is an edit box, that too, and
// when the window before the edit is a label, that too.
void EnableWithBuddies(CWnd* pWnd, BOOL bEnable);
// Enables or disables the window and then the window before it (its label), when there is
// one; 0 without a window.
BOOL EnableWithLabel(CWnd* pWnd, BOOL bEnable);
BOOL EnableDlgItemWithLabel(CWnd* pDialog, int nID, BOOL bEnable);
