// What the standard controls share: text between the program's UTF-8 and the toolkit, byte
// offsets, owner drawing and measuring through the parent, and the registration of the
// control classes. Each control class is in a file of its own (Button.cpp, Edit.cpp,
// Static.cpp, ListBox.cpp, ComboBox.cpp, ScrollBar.cpp, SpinButtonCtrl.cpp, ProgressCtrl.cpp,
// StatusBarCtrl.cpp, TabCtrl.cpp, ToolTipCtrl.cpp), with ControlsInternal.h for what they share.
#include "platform/gdi/DC.h"
#include "platform/gdi/DCInternal.h"
#include "platform/window/ControlsInternal.h"

#include <cstring>

namespace pvwin {

// ---- Text helpers ------------------------------------------------------------------------------

QString toQ(const char* s)
{
    return QString::fromUtf8(s ? s : "");
}

CString fromQ(const QString& s)
{
    QByteArray b = s.toUtf8();
    return CString(b.constData(), int(b.size()));
}

// Positions the program uses are byte offsets into the UTF-8 text it sees.
int byteOffset(const QString& programText, int qtIndex)
{
    return int(programText.left(std::max(0, qtIndex)).toUtf8().size());
}

int qtIndexOf(const QString& programText, int offset)
{
    if (offset < 0)
        return int(programText.size());
    int bytes = 0;
    for (int i = 0; i < programText.size(); ++i) {
        if (bytes >= offset)
            return i;
        QChar c = programText.at(i);
        if (c.isHighSurrogate() && i + 1 < programText.size()) {
            bytes += 4;
            ++i;
        } else if (c.unicode() < 0x80) {
            bytes += 1;
        } else if (c.unicode() < 0x800) {
            bytes += 2;
        } else {
            bytes += 3;
        }
    }
    return int(programText.size());
}

LRESULT copyOut(const CString& s, LPARAM lParam)
{
    if (lParam)
        std::memcpy(reinterpret_cast<char*>(lParam), s.GetString(), size_t(s.GetLength()) + 1);
    return s.GetLength();
}

// Case-insensitive comparisons by character, as list boxes sort and search.
int compareNoCase(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

// Owner-drawn controls: the parent draws the item through WM_DRAWITEM with a device context
// over the widget's painter (the message reaches the control itself by reflection).
void sendDrawItem(HWND h, QPainter& painter, int width, int height, UINT ctlType, UINT itemID, UINT state,
                  const QRect& r, ULONG_PTR data)
{
    WndRecord* rec = record(h);
    if (!rec || !rec->parent)
        return;
    HDC dc = pvgdi::CreatePainterDC(&painter, width, height);
    if (HFONT f = rec->font)
        ::SelectObject(dc, f);
    DRAWITEMSTRUCT dis{ctlType, rec->id, itemID, ODA_DRAWENTIRE,
                       state,   h,       dc,     RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()},
                       data};
    SendMessage(rec->parent, WM_DRAWITEM, rec->id, reinterpret_cast<LPARAM>(&dis));
    pvgdi::ReleasePainterDC(dc);
}

// Asks the parent for an item's height (WM_MEASUREITEM); 0 when it does not answer.
int measureItem(WndRecord& rec, UINT ctlType, UINT itemID, ULONG_PTR data)
{
    MEASUREITEMSTRUCT mis{ctlType, rec.id, itemID, 0, 0, data};
    SendMessage(rec.parent, WM_MEASUREITEM, rec.id, reinterpret_cast<LPARAM>(&mis));
    return int(mis.itemHeight);
}

void registerStandardKinds()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerKind("BUTTON", makeButtonKind);
    registerKind("EDIT", makeEditKind);
    registerKind("STATIC", makeStaticKind);
    registerKind("LISTBOX", makeListBoxKind);
    registerKind("COMBOBOX", makeComboBoxKind);
    registerKind("SCROLLBAR", makeScrollBarKind);
    registerKind("msctls_updown32", makeUpDownKind);
    registerKind("msctls_progress32", makeProgressKind);
    registerKind("PvStatusBarCtrl", makeStatusBarCtrlKind);
    registerKind("SysTabControl32", makeTabKind);
    registerKind("tooltips_class32", makeToolTipKind);
    registerMoreKinds();
}

}  // namespace pvwin
