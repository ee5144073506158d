// What the dialog and page bases do for the toolkit's controls: their tooltip control (made
// before the first data exchange), the icon of the icon mixin, the colours of the grey-edit
// mixin, and the help popup of "?".
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/window/Messages.h"

#include <memory>

class CDC;
class CWnd;
class CMyToolTipCtrl;

// Gives the dialog its own tooltip control unless the code gave it one, and shows the icon of
// a dialog that carries the icon mixin.
void PrepareToolkitDialog(CWnd* pDialog, CMyToolTipCtrl*& pToolTip, std::unique_ptr<CMyToolTipCtrl>& ownToolTip);
// The brush of a listed grey edit of a dialog that carries the grey-edit mixin; null otherwise.
HBRUSH GreyEditColour(CWnd* pDialog, CDC* pDC, CWnd* pWnd, UINT nCtlColor);
// The control's full tip in a help popup when popup help is on, else a beep.
void ShowDialogHelp(CMyToolTipCtrl* pToolTip, const HELPINFO* pHelpInfo);
