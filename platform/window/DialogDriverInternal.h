// Private to platform/window: running the toolkit's dialogs for the system's dialogs. Only
// platform/window sources include it.
#pragma once

#include "platform/window/DialogDriver.h"

#include <memory>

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
class DialogGuard;  // tracks the dialog's deletion; defined where Qt is seen

class DialogHolderBase {
public:
    explicit DialogHolderBase(QDialog* dialog);
    ~DialogHolderBase();  // deletes the dialog unless it is gone already
    DialogHolderBase(const DialogHolderBase&) = delete;
    DialogHolderBase& operator=(const DialogHolderBase&) = delete;
    QDialog* get() const;  // null once the dialog was deleted

private:
    std::unique_ptr<DialogGuard> m_guard;
};

template <class D> class DialogHolder : private DialogHolderBase {
public:
    explicit DialogHolder(D* dialog) : DialogHolderBase(dialog) {}
    D& operator*() const { return *static_cast<D*>(get()); }
};

}  // namespace pvwin
