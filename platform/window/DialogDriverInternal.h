// Private to platform/window: running the toolkit's dialogs for the system's dialogs. Only
// platform/window sources include it (it brings QPointer).
#pragma once

#include "platform/window/DialogDriver.h"

#include <QPointer>

class QDialog;
class QWidget;
class CWnd;

namespace pvwin {

// The widget that owns a system dialog: the parent's window, else the main window's.
QWidget* dialogOwner(CWnd* pParent);
QWidget* dialogOwner(HWND hParent);

// FALSE when dialogs would wait for ever: offscreen without a driver hook.
bool dialogsCanBeAnswered();

// Runs the dialog modally and returns QDialog::exec's result, or -1 when the dialog was
// deleted meanwhile (with its owner); the driver hook, when one is installed, works the
// dialog once it is up.
int execDialog(QDialog* dialog, CDialogDriver& driver);

// Owns a dialog made on the heap: the owner window may be destroyed while the dialog runs,
// and takes its child dialogs with it, so the dialog never lives on the stack.
template <class D>
class DialogHolder {
public:
    explicit DialogHolder(D* dialog) : m_dialog(dialog) {}
    ~DialogHolder() { delete m_dialog.data(); }
    DialogHolder(const DialogHolder&) = delete;
    DialogHolder& operator=(const DialogHolder&) = delete;
    D& operator*() const { return *m_dialog; }

private:
    QPointer<D> m_dialog;
};

}  // namespace pvwin
