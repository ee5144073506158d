#include "platform/window/DialogDriverInternal.h"
#include "platform/window/WinApp.h"
#include "platform/window/WindowInternal.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <optional>

namespace {

AfxDialogDriverHook& DriverHook()
{
    static AfxDialogDriverHook hook;
    return hook;
}

}  // namespace

AfxDialogDriverHook AfxSetDialogDriverHook(AfxDialogDriverHook hook)
{
    AfxDialogDriverHook old = std::move(DriverHook());
    DriverHook() = std::move(hook);
    return old;
}

namespace pvwin {

class DialogGuard {
public:
    explicit DialogGuard(QDialog* dialog) : m_dialog(dialog) {}
    QPointer<QDialog> m_dialog;
};

DialogHolderBase::DialogHolderBase(QDialog* dialog) : m_guard(std::make_unique<DialogGuard>(dialog)) {}

DialogHolderBase::~DialogHolderBase()
{
    delete m_guard->m_dialog.data();
}

QDialog* DialogHolderBase::get() const
{
    return m_guard->m_dialog.data();
}

QWidget* dialogOwner(HWND hParent)
{
    QWidget* w = hParent ? widgetOf(hParent) : nullptr;
    if (!w && !hParent) {
        w = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
        if (w && !w->isVisible())
            w = nullptr;
    }
    if (!w) {
        CWnd* main = AfxGetMainWnd();
        w = main && main->GetSafeHwnd() ? widgetOf(main->GetSafeHwnd()) : nullptr;
    }
    return w ? w->window() : nullptr;
}

QWidget* dialogOwner(CWnd* pParent)
{
    return dialogOwner(pParent ? pParent->GetSafeHwnd() : HWND(nullptr));
}

bool dialogsCanBeAnswered()
{
    return DriverHook() || QGuiApplication::platformName() != QLatin1String("offscreen");
}

int execDialog(QDialog* dialog, CDialogDriver& driver)
{
    // Offscreen nobody sees the dialog, and nobody could ever close it: it ends at once as
    // cancelled unless a driver works it.
    if (!dialogsCanBeAnswered())
        return QDialog::Rejected;
    if (DriverHook()) {
        AfxDialogDriverHook hook = DriverHook();
        QPointer<QDialog> guard(dialog);
        QTimer::singleShot(0, dialog, [guard, hook, &driver] {
            if (guard && guard->isVisible())
                hook(driver);
            if (guard && guard->isVisible())
                guard->reject();
        });
    }
    // As a dialog of the program's own, the dialog keeps the window it belongs to from input
    // until it is answered: that window is disabled meanwhile (the dialog itself, which Qt
    // disables with its parent, stays enabled).
    HWND hOwner = nullptr;
    for (QWidget* p = dialog->parentWidget(); p && !hOwner; p = p->parentWidget())
        hOwner = hwndOfWidget(p);
    std::optional<ModalOwner> owner;
    if (hOwner)
        owner.emplace(CWnd::FromHandle(hOwner));
    dialog->setEnabled(true);
    QPointer<QDialog> alive(dialog);
    enterModal();
    const int result = dialog->exec();
    leaveModal();
    if (owner)
        owner->Restore();
    return alive ? result : -1;
}

}  // namespace pvwin
