// Private to platform/window: running the toolkit's dialogs for the system's dialogs.
#pragma once

#include "platform/window/DialogDriver.h"

class QDialog;
class QWidget;
class CWnd;

namespace pvwin {

// The widget that owns a system dialog: the parent's window, else the main window's.
QWidget* dialogOwner(CWnd* pParent);
QWidget* dialogOwner(HWND hParent);

// Runs the dialog modally and returns QDialog::exec's result; the driver hook, when one is
// installed, works the dialog once it is up.
int execDialog(QDialog* dialog, CDialogDriver& driver);

}  // namespace pvwin
