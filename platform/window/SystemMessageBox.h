// The system's message box on screen, and the installation of the window layer's dialogs
// into the layers below it (the message box of platform/base, the printer settings dialog
// of platform/gdi).
#pragma once

#include "platform/base/MessageBox.h"

// Shows the box: MB_* buttons, icon and default button; the caption (empty: the program's
// name); with pEx, its caption and its "Don't show this message again" check box. Returns
// the ID* of the button pressed. Esc and the close button answer IDCANCEL when the box has
// a Cancel button, IDOK when OK is its only button, and do nothing otherwise. Offscreen,
// where nobody could answer, the text goes to the error output and the default button is
// the answer (unless a test's driver hook works the box).
int AfxShowSystemMessageBox(HWND hOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType,
                            AFX_MSGBOX_EX* pEx = nullptr);

// Makes AfxMessageBox, AfxMessageBoxEx and the printer settings dialog show the real
// dialogs. The program's start calls it once the toolkit runs; tests that want the real
// boxes call it themselves (the others keep the scripted or default answers).
void AfxInstallSystemDialogs();
