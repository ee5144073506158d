// Statics ("STATIC"): text with mnemonics, frames and rectangles, pictures, owner drawing,
// notifications, and CStatic. The other controls are in their own files (see Controls.cpp).
#include "platform/window/ControlsInternal.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <cstdlib>

namespace pvwin {

namespace {

// "&File" shows "File" with its mnemonic; "&&" is one ampersand.
QString stripMnemonic(const QString& s)
{
    QString r;
    for (int i = 0; i < s.size(); ++i) {
        if (s.at(i) == QChar('&')) {
            if (i + 1 < s.size() && s.at(i + 1) == QChar('&')) {
                r += QChar('&');
                // Steps over the second ampersand of a pair, so that it does not start a new one:
                // "a&&&b" gives "a&b".
                ++i;
            }
            continue;
        }
        r += s.at(i);
    }
    return r;
}

// The label behind a static. Its wrapping depends on text, font and width, so fitText runs again
// whenever one of them changes: from setText, changeEvent and resizeEvent.
class PvLabel : public QLabel, public WidgetHost {
public:
    using QLabel::QLabel;
    PVWIN_WIDGET_HOOK(QLabel)
    bool ownerDraw = false;
    bool wraps = false;  // the style lets the text wrap
    // A text as wide as the label (as the drawing context measures it, in whole pixels per
    // character) stays on one line; only a longer one wraps.
    void fitText()
    {
        if (!wraps)
            return;
        // The drawing context adds whole-pixel advances, one character at a time.
        const QFontMetrics metrics(font());
        // Rounding each character can make this sum smaller or larger than the fractional width.
        // Ten characters of 10.3 pixels are 103 wide, but 100 when each is rounded to 10.
        int whole = 0;
        for (const QChar ch : text())
            whole += metrics.horizontalAdvance(ch);
        const qreal natural = QFontMetricsF(font()).horizontalAdvance(text());
        const int width = contentsRect().width();
        // Either measure is enough to keep the text on one line, the fractional one with 2 pixels
        // to spare. A text with a line break never counts as fitting.
        const bool fits = !text().contains(QChar('\n')) && (natural <= width + 2.0 || whole <= width);
        // Equal means that the label is set the wrong way round; otherwise it is left untouched.
        if (wordWrap() == fits)
            setWordWrap(!fits);
    }
    void resizeEvent(QResizeEvent* e) override
    {
        QLabel::resizeEvent(e);
        fitText();
    }
    void changeEvent(QEvent* e) override
    {
        QLabel::changeEvent(e);
        if (e->type() == QEvent::FontChange)
            fitText();
    }
    void paintEvent(QPaintEvent* e) override
    {
        // An owner-drawn static skips QLabel's painting altogether; the handler of the draw
        // request gets this painter and the full rectangle.
        if (!ownerDraw) {
            QLabel::paintEvent(e);
            return;
        }
        QPainter p(this);
        sendDrawItem(hwnd, p, width(), height(), ODT_STATIC, 0, isEnabled() ? 0 : ODS_DISABLED, rect(), 0);
    }
};

// Maps the static styles to one PvLabel. The type is fixed on construction and decides what
// createWidget sets up and whether setText shows anything, while flags such as SS_NOPREFIX and
// SS_NOTIFY are read from the record when needed.
class StaticKind : public ControlKind {
public:
    explicit StaticKind(DWORD style) : type(style & SS_TYPEMASK) {}
    std::unique_ptr<CWnd> makeStandIn() override { return std::make_unique<CStatic>(); }
    DWORD type;
    // The text as it was set, ampersands included, since the label may hold a stripped version or
    // none.
    CString text;
    // The handle last set or loaded, null at first. This class never frees it.
    HANDLE image = nullptr;

    QWidget* createWidget(WndRecord& rec, QWidget* parent) override
    {
        auto* l = new PvLabel(parent);
        rec.host = l;
        l->ownerDraw = type == SS_OWNERDRAW;
        switch (type) {
        case SS_ETCHEDHORZ:
            l->setFrameStyle(QFrame::HLine | QFrame::Sunken);
            break;
        case SS_ETCHEDVERT:
            l->setFrameStyle(QFrame::VLine | QFrame::Sunken);
            break;
        case SS_ETCHEDFRAME:
        case SS_GRAYFRAME:
        case SS_BLACKFRAME:
        case SS_WHITEFRAME:
            l->setFrameStyle(QFrame::Box | QFrame::Sunken);
            break;
        case SS_BLACKRECT:
        case SS_GRAYRECT:
        case SS_WHITERECT: {
            // The rectangle is nothing but the label's background, so the fill must be on for the
            // palette colour to show.
            l->setAutoFillBackground(true);
            QPalette pal = l->palette();
            pal.setColor(QPalette::Window, type == SS_BLACKRECT   ? Qt::black
                                           : type == SS_WHITERECT ? Qt::white
                                                                  : Qt::gray);
            l->setPalette(pal);
            break;
        }
        default:
            break;
        }
        // Comes after the switch, so the sunken panel replaces a frame chosen there.
        if (rec.style & SS_SUNKEN)
            l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        Qt::Alignment a = Qt::AlignTop;
        DWORD align = rec.style & 0x3;
        if (type == SS_CENTER || (type <= SS_RIGHT && align == SS_CENTER))
            a |= Qt::AlignHCenter;
        else if (type == SS_RIGHT)
            a |= Qt::AlignRight;
        else
            a |= Qt::AlignLeft;
        // Top alignment has to be taken out first, as two vertical flags must not be combined.
        if (rec.style & SS_CENTERIMAGE)
            a = (a & ~Qt::AlignTop) | Qt::AlignVCenter;
        l->setAlignment(a);
        // Just these three types break lines. Wrapping starts switched on, and fitText turns it
        // off for a text that fits.
        l->wraps = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT;
        l->setWordWrap(l->wraps);
        // QLabel would otherwise guess the format, and a text such as "<b>" could be taken as
        // markup.
        l->setTextFormat(Qt::PlainText);
        return l;
    }

    void setText(WndRecord& rec, const CString& t) override
    {
        // Stored before any early return, so getText answers even for types that show no text or
        // while there is no widget.
        text = t;
        auto* l = qobject_cast<QLabel*>(rec.widget);
        if (l && type == SS_ICON) {
            // An icon control of a dialog template names the program's icon by its number.
            char* end = nullptr;
            // Accepted only as a whole number from 1 to 0xFFFF, the range of a resource number:
            // "128" loads icon 128, "128x" leaves the picture alone. For an empty text end stays
            // null and n is 0.
            const long n = t.IsEmpty() ? 0 : std::strtol(t, &end, 10);
            if (n > 0 && n <= 0xFFFF && end && *end == 0)
                if (HICON icon = LoadIcon(nullptr, MAKEINTRESOURCE(n))) {
                    image = icon;
                    applyStaticImage(rec.hwnd, icon, nullptr);
                }
            return;
        }
        // Frames, rectangles, etched lines and pictures keep their text for getText but do not
        // show it.
        if (!l || type == SS_ICON || type == SS_BITMAP || (type >= SS_BLACKRECT && type <= SS_WHITEFRAME) ||
            type >= SS_ETCHEDHORZ)
            return;
        QString q = toQ(t);
        // With SS_NOPREFIX "R&D" is shown as it is; without it the label reads "RD".
        l->setText((rec.style & SS_NOPREFIX) ? q : stripMnemonic(q));
        if (auto* pv = dynamic_cast<PvLabel*>(l))
            pv->fitText();
    }
    CString getText(WndRecord&) override { return text; }

    bool defProc(WndRecord& rec, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        switch (msg) {
        case STM_SETICON:
        case STM_SETIMAGE: {
            HANDLE old = image;
            // STM_SETICON carries the handle in wParam. STM_SETIMAGE carries it in lParam and uses
            // wParam for the kind, 0 for a bitmap and 1 for an icon.
            image = msg == STM_SETICON ? reinterpret_cast<HANDLE>(wParam) : reinterpret_cast<HANDLE>(lParam);
            applyStaticImage(rec.hwnd, msg == STM_SETICON || wParam == 1 ? reinterpret_cast<HICON>(image) : nullptr,
                             msg == STM_SETIMAGE && wParam == 0 ? reinterpret_cast<HBITMAP>(image) : nullptr);
            // The previous handle goes back to the sender, which can then free it if it owns it.
            result = reinterpret_cast<LRESULT>(old);
            return true;
        }
        case STM_GETICON:
        case STM_GETIMAGE:
            result = reinterpret_cast<LRESULT>(image);
            return true;
        default:
            return false;
        }
    }

    void afterDefault(WndRecord& rec, UINT msg, WPARAM, LPARAM) override
    {
        // Without SS_NOTIFY the parent hears nothing of mouse clicks.
        if (!(rec.style & SS_NOTIFY))
            return;
        // The press itself counts as the click; the release is not waited for.
        if (msg == WM_LBUTTONDOWN)
            notify(rec, STN_CLICKED);
        else if (msg == WM_LBUTTONDBLCLK)
            notify(rec, STN_DBLCLK);
    }
    UINT dlgCode(WndRecord&) override { return DLGC_STATIC; }
    int ctlColorType(WndRecord&) override { return int(CTLCOLOR_STATIC); }
};

}  // namespace

std::unique_ptr<WindowKind> makeStaticKind(DWORD style)
{
    return std::make_unique<StaticKind>(style);
}

}  // namespace pvwin

using namespace pvwin;

IMPLEMENT_DYNAMIC(CStatic, CWnd)
BEGIN_MESSAGE_MAP(CStatic, CWnd)
    ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}

// Does nothing by default; a derived class overrides it to paint a static with SS_OWNERDRAW.
void CStatic::DrawItem(LPDRAWITEMSTRUCT) {}
