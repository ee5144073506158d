#include "platform/window/SystemMessageBox.h"

#include "platform/window/DialogDriverInternal.h"
#include "platform/window/WinApp.h"
#include "platform/window/WindowInternal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>
#include <utility>
#include <vector>

using namespace pvwin;

namespace {

QMessageBox::StandardButton StandardOf(int id)
{
    switch (id) {
    case IDOK:
        return QMessageBox::Ok;
    case IDCANCEL:
        return QMessageBox::Cancel;
    case IDABORT:
        return QMessageBox::Abort;
    case IDRETRY:
        return QMessageBox::Retry;
    case IDIGNORE:
        return QMessageBox::Ignore;
    case IDYES:
        return QMessageBox::Yes;
    case IDNO:
        return QMessageBox::No;
    default:
        return QMessageBox::NoButton;
    }
}

QMessageBox::Icon IconOf(UINT nType)
{
    switch (nType & MB_ICONMASK) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QString Q(const CString& s)
{
    return QString::fromUtf8(s.GetString(), s.GetLength());
}
CString C(const QString& s)
{
    return CString(s.toUtf8().constData());
}

// The buttons of a box with their answers, in the order they were added.
using BoxButtons = std::vector<std::pair<int, QAbstractButton*>>;

class MessageBoxDriver : public CDialogDriver {
public:
    MessageBoxDriver(QMessageBox& box, UINT type, const BoxButtons& buttons)
        : m_box(box), m_type(type), m_buttons(buttons)
    {}
    Kind GetKind() const override { return MessageBox; }
    CString GetTitle() const override { return C(m_box.windowTitle()); }
    CString GetText() const override { return C(m_box.text()); }
    std::vector<int> GetButtons() const override
    {
        std::vector<int> ids;
        for (const auto& [id, button] : m_buttons)
            ids.push_back(id);
        return ids;
    }
    int GetDefaultButton() const override
    {
        for (const auto& [id, button] : m_buttons)
            if (button == m_box.defaultButton())
                return id;
        return 0;
    }
    UINT GetIcon() const override { return m_type & MB_ICONMASK; }
    HWND GetOwner() const override
    {
        for (QWidget* w = m_box.parentWidget(); w; w = w->parentWidget())
            if (HWND h = hwndOfWidget(w))
                return h;
        return nullptr;
    }
    BOOL GetWindowRect(RECT* r) const override
    {
        if (!r)
            return FALSE;
        const QRect g = m_box.geometry();
        *r = RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
        return TRUE;
    }
    BOOL IsModal() const override { return m_box.isModal() && m_box.windowModality() != Qt::NonModal; }
    BOOL PressKey(UINT nVirtKey, BOOL bShift, BOOL bCtrl) override
    {
        QWidget* focus = QApplication::focusWidget();
        QWidget* target = focus && focus->window() == &m_box ? focus : &m_box;
        return simulateKeyOn(target, nVirtKey, bShift, bCtrl, FALSE) ? TRUE : FALSE;
    }
    BOOL HasCheckBox() const override { return m_box.checkBox() != nullptr; }
    void SetCheck(BOOL bCheck) override
    {
        if (m_box.checkBox())
            m_box.checkBox()->setChecked(bCheck != FALSE);
    }
    BOOL Click(int nID) override
    {
        for (const auto& [id, button] : m_buttons)
            if (id == nID) {
                button->click();
                return TRUE;
            }
        return FALSE;
    }
    BOOL RenderToPng(LPCTSTR path) const override { return path && m_box.grab().save(QString::fromUtf8(path), "PNG"); }

private:
    QMessageBox& m_box;
    UINT m_type;
    BoxButtons m_buttons;
};

// The window a box asked through CWnd::MessageBox belongs to, while it is being asked.
HWND& BoxOwner()
{
    static HWND owner = nullptr;
    return owner;
}

// The owner for the box being shown now; a box asked while it is up has its own.
HWND TakeBoxOwner()
{
    HWND h = BoxOwner();
    BoxOwner() = nullptr;
    return ::IsWindow(h) ? h : nullptr;
}

CString DefaultCaption()
{
    LPCTSTR name = AfxGetAppName();
    return name && *name ? CString(name) : CString("Pedivar");
}

}  // namespace

int AfxShowSystemMessageBox(HWND hOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType, AFX_MSGBOX_EX* pEx)
{
    int buttons[3];
    const int count = AfxGetMessageBoxButtons(nType, buttons);
    const std::vector<int> ids(buttons, buttons + count);
    const int defaultId = AfxGetDefaultMessageBoxButton(nType);

    if (!dialogsCanBeAnswered()) {
        // As the box would be without a screen: the text on the error output, the default
        // button as the answer.
        std::fprintf(stderr, "%s\n", lpszText ? lpszText : "");
        if (pEx)
            pEx->bDontShowAgain = FALSE;
        return defaultId;
    }

    CString caption = pEx && !pEx->strCaption.IsEmpty() ? pEx->strCaption : CString(lpszCaption ? lpszCaption : "");
    if (caption.IsEmpty())
        caption = DefaultCaption();

    DialogHolder<QMessageBox> holder(new QMessageBox(dialogOwner(hOwner)));
    QMessageBox& box = *holder;
    box.setWindowTitle(Q(caption));
    box.setText(Q(CString(lpszText ? lpszText : "")));
    box.setTextFormat(Qt::PlainText);  // the program's texts are never markup
    box.setIcon(IconOf(nType));
    BoxButtons boxButtons;
    const BOOL bToAll = pEx && (pEx->nExtButtons & MBX_TOALL);
    for (int id : ids) {
        boxButtons.emplace_back(id, box.addButton(StandardOf(id)));
        // "Yes to all" and "No to all" follow Yes and No, in their roles.
        if (bToAll && id == IDYES)
            boxButtons.emplace_back(IDYESTOALL, box.addButton(QStringLiteral("Yes to &all"), QMessageBox::YesRole));
        if (bToAll && id == IDNO)
            boxButtons.emplace_back(IDNOTOALL, box.addButton(QStringLiteral("No to a&ll"), QMessageBox::NoRole));
    }
    box.setDefaultButton(StandardOf(defaultId));
    // Escape follows the classic box: Cancel, else OK when it is the only button, else none.
    int escapeId = 0;
    for (int id : ids)
        if (id == IDCANCEL)
            escapeId = IDCANCEL;
    if (!escapeId && count == 1)
        escapeId = ids[0];
    box.setEscapeButton(escapeId ? box.button(StandardOf(escapeId)) : nullptr);
    if (pEx) {
        pEx->bDontShowAgain = FALSE;
        if (pEx->bOfferDontShowAgain)
            box.setCheckBox(new QCheckBox(QStringLiteral("Don't show this message again")));
    }

    MessageBoxDriver driver(box, nType, boxButtons);
    const bool alive = execDialog(&box, driver) != -1;

    int answer = escapeId ? escapeId : defaultId;
    if (!alive)
        return answer;
    if (QAbstractButton* clicked = box.clickedButton())
        for (const auto& [id, button] : boxButtons)
            if (button == clicked)
                answer = id;
    if (pEx && box.checkBox())
        pEx->bDontShowAgain = box.checkBox()->isChecked() ? TRUE : FALSE;
    return answer;
}

namespace pvwin {

// A window's box goes through AfxMessageBoxEx, so that scripted answers reach it too (they
// see its caption); the installed box takes the window as its owner: it is centred on it and
// keeps it from input while it is up.
int showMessageBox(HWND hOwner, LPCTSTR text, LPCTSTR caption, UINT type)
{
    AFX_MSGBOX_EX ex;
    ex.strCaption = caption ? caption : "";
    HWND previous = BoxOwner();
    BoxOwner() = hOwner;
    int answer = AfxMessageBoxEx(text, type, 0, ex);
    BoxOwner() = previous;
    return answer;
}

}  // namespace pvwin

void AfxInstallPrinterSettingsDialog();  // CommonDialogs.cpp

void AfxInstallSystemDialogs()
{
    AfxSetMessageBoxHandler([](const CString& text, UINT nType, UINT) {
        return AfxShowSystemMessageBox(TakeBoxOwner(), text, nullptr, nType, nullptr);
    });
    AfxSetMessageBoxExHandler([](const CString& text, UINT nType, UINT, AFX_MSGBOX_EX& ex) {
        return AfxShowSystemMessageBox(TakeBoxOwner(), text, nullptr, nType, &ex);
    });
    AfxInstallPrinterSettingsDialog();
}
