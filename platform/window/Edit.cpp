// Edits ("EDIT"): single- and multi-line text, selection and lines in the program's byte
// offsets and "\r\n" line ends, typing limits, and CEdit. The other controls are in their
// own files (see Controls.cpp).
#include "platform/window/ControlsInternal.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <cstring>

namespace pvwin {

namespace {

// Multi-line edits keep "\n"; the program sees "\r\n".
QString fromCrlf(const char* s)
{
    // Only whole "\r\n" pairs become "\n". A lone "\n" from the program stays as it is, so it
    // comes back as "\r\n" when the text is next read through toCrlf.
    QString q = toQ(s);
    q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return q;
}

QString toCrlf(const QString& s)
{
    // Expects the widget's own text, where a line end is a bare "\n". Text that already held
    // "\r\n" would come out with "\r\r\n".
    QString q = s;
    q.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return q;
}

class PvLineEdit : public QLineEdit, public WidgetHost {
public:
    using QLineEdit::QLineEdit;
    PVWIN_WIDGET_HOOK(QLineEdit)
};
class PvPlainTextEdit : public QPlainTextEdit, public WidgetHost {
public:
    using QPlainTextEdit::QPlainTextEdit;
    PVWIN_WIDGET_HOOK(QPlainTextEdit)
};

// What the user may type: digits only (ES_NUMBER) and at most the text limit. Text set by
// the program is not limited, as with the classic edit.
class TypingValidator : public QValidator {
public:
    // The edit is the validator's parent, so the validator is deleted with it. Starting from the
    // current text makes the first judgement right even when the edit is already filled.
    explicit TypingValidator(QLineEdit* e) : QValidator(e), before(e->text())
    {
        // textChanged comes after a change has been judged and let in, so during validate()
        // "before" still holds the old text. Changes by the program arrive here too and become the
        // new baseline.
        QObject::connect(e, &QLineEdit::textChanged, this, [this](const QString& t) { before = t; });
    }
    bool digitsOnly = false;
    int limit = 0;
    QString before;  // the text before the change being judged
    // Judged against the text before the change, so that what the program put there (letters
    // in a number edit, more than the limit) never stops the user from deleting it.
    State validate(QString& input, int&) const override
    {
        // Comparing counts, instead of asking for digits alone, lets old letters stay. With "12a"
        // put there by the program, typing "3" keeps the count at 1 and passes, typing "b" raises
        // it to 2 and is refused, and deleting "a" lowers it to 0.
        auto others = [](const QString& s) {
            return std::count_if(s.begin(), s.end(), [](QChar c) { return !c.isDigit(); });
        };
        if (digitsOnly && others(input) > others(before))
            return Invalid;
        // Refused only when the text is over the limit and also growing. With a limit of 5 and 8
        // characters set by the program, going to 7 or overtyping one character passes, while
        // going to 9 does not.
        if (limit > 0 && input.size() > limit && input.size() > before.size())
            return Invalid;
        return Acceptable;
    }
};

// Runs one edit window on either of two Qt widgets. The program's side counts in UTF-8 bytes with
// "\r\n" line ends, the widget's side in QString indexes with "\n", so each offset that crosses
// over has to go through getSel, widgetIndex or the same kind of conversion.
class EditKind : public ControlKind {
public:
    // Decides which widget createWidget makes. It is read from the creation style alone; a later
    // style change does not turn one kind of edit into the other.
    explicit EditKind(DWORD style) : multi((style & ES_MULTILINE) != 0) {}
    std::unique_ptr<CWnd> makeStandIn() override { return std::make_unique<CEdit>(); }
    bool multi;
    // Set while this class itself changes the text. The textChanged handlers then send no
    // notifications and, in multi-line edits, do not enforce the limit.
    bool quiet = false;
    int limit = 0;          // characters; 0 = no limit of ours
    CString handleText;     // what EM_GETHANDLE hands out
    int lastChangeEnd = 0;  // multi-line: where the latest change of the text ended

    QWidget* createWidget(WndRecord& rec, QWidget* parent) override
    {
        // The handlers below keep the handle, not the record, and look the record up at each
        // signal; when the lookup finds nothing they do nothing.
        HWND h = rec.hwnd;
        if (multi) {
            auto* e = new PvPlainTextEdit(parent);
            rec.host = e;
            // With ES_WANTRETURN the Tab key types a tab; without it Tab moves on to the next
            // control.
            e->setTabChangesFocus(!(rec.style & ES_WANTRETURN));
            // Either horizontal scrolling style turns wrapping off, so long lines run on to the
            // right.
            e->setLineWrapMode((rec.style & (WS_HSCROLL | ES_AUTOHSCROLL)) ? QPlainTextEdit::NoWrap
                                                                           : QPlainTextEdit::WidgetWidth);
            e->setVerticalScrollBarPolicy((rec.style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            e->setHorizontalScrollBarPolicy((rec.style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            // The document reports contentsChange before the edit's textChanged, so enforceLimit
            // below already sees the end of this change. Pasting 3 characters at index 5 gives 5 +
            // 3 = 8.
            QObject::connect(e->document(), &QTextDocument::contentsChange, &life,
                             [this](int pos, int, int added) { lastChangeEnd = pos + added; });
            QObject::connect(e, &QPlainTextEdit::textChanged, &life, [this, h] {
                if (!quiet) {
                    if (WndRecord* r = record(h)) {
                        // The cut comes before the notifications, so a parent that reads the text
                        // in EN_UPDATE or EN_CHANGE gets it within the limit.
                        enforceLimit(*r);
                        notify(*r, EN_UPDATE);
                        notify(*r, EN_CHANGE);
                    }
                }
            });
        } else {
            auto* e = new PvLineEdit(parent);
            rec.host = e;
            e->setFrame((rec.style & WS_BORDER) || (rec.exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)));
            QObject::connect(e, &QLineEdit::textChanged, &life, [this, h] {
                if (WndRecord* r = record(h); r && !quiet) {
                    notify(*r, EN_UPDATE);
                    notify(*r, EN_CHANGE);
                }
            });
        }
        applyStyle(rec);
        return rec.widget ? rec.widget : dynamic_cast<QWidget*>(rec.host);
    }

    // Brings the widget in line with rec.style and the limit. It runs at creation and again after
    // style, limit and read-only changes, so it must be harmless to repeat.
    void applyStyle(WndRecord& rec)
    {
        // At creation the record may not have its widget yet; the host set just before is the same
        // object, reached by a cast across its two base classes.
        QWidget* w = rec.widget ? rec.widget : dynamic_cast<QWidget*>(rec.host);
        Qt::Alignment align = (rec.style & ES_RIGHT)    ? Qt::AlignRight
                              : (rec.style & ES_CENTER) ? Qt::AlignHCenter
                                                        : Qt::AlignLeft;
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setReadOnly(rec.style & ES_READONLY);
            e->setEchoMode((rec.style & ES_PASSWORD) ? QLineEdit::Password : QLineEdit::Normal);
            e->setAlignment(align | Qt::AlignVCenter);
            // validator() hands out a const pointer, hence the cast. The validator is made once
            // and then reused, so it keeps its "before" text when only the settings change.
            auto* v = const_cast<TypingValidator*>(dynamic_cast<const TypingValidator*>(e->validator()));
            if (!v) {
                v = new TypingValidator(e);
                e->setValidator(v);
            }
            v->digitsOnly = (rec.style & ES_NUMBER) != 0;
            // Single-line edits hold the limit here, before a change is accepted. Multi-line edits
            // have no validator and are cut back afterwards by enforceLimit.
            v->limit = limit;
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
            p->setReadOnly(rec.style & ES_READONLY);
        }
    }

    void styleChanged(WndRecord& rec) override { applyStyle(rec); }

    // This and plain() give null for the other kind of edit and also while there is no widget, so
    // callers test the result to choose their branch.
    QLineEdit* line(WndRecord& rec) { return qobject_cast<QLineEdit*>(rec.widget); }
    QPlainTextEdit* plain(WndRecord& rec) { return qobject_cast<QPlainTextEdit*>(rec.widget); }

    // The text as the program sees it ("\r\n" line ends in multi-line edits).
    QString programText(WndRecord& rec)
    {
        if (QLineEdit* e = line(rec))
            return e->text();
        if (QPlainTextEdit* p = plain(rec))
            return toCrlf(p->toPlainText());
        return QString();
    }

    void enforceLimit(WndRecord& rec)
    {
        QPlainTextEdit* p = plain(rec);
        if (!p || limit <= 0)
            return;
        // Counted in the widget's own text, so a line end uses up one character of the limit, not
        // two.
        QString t = p->toPlainText();
        if (t.size() <= limit)
            return;
        // What went over the limit is cut from the end of the text just added, so typing or
        // pasting in the middle of a full edit keeps what was there.
        int excess = int(t.size()) - limit;
        // Example: limit 10, nine characters, "XYZ" pasted at index 4. The size is 12, the excess
        // 2 and the change ends at 7, so 5 to 7 is removed and only "X" stays. The lower bound
        // keeps end - excess from going below 0.
        int end = std::clamp(lastChangeEnd, excess, int(t.size()));
        // Removing text raises textChanged again. Without this flag the handler would run inside
        // itself and notify the parent twice for one change.
        quiet = true;
        QTextCursor c(p->document());
        c.setPosition(end - excess);
        c.setPosition(end, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        quiet = false;
    }

    CString getText(WndRecord& rec) override { return fromQ(programText(rec)); }

    void setText(WndRecord& rec, const CString& text) override
    {
        if (QLineEdit* e = line(rec)) {
            // Single-line edits tell the parent every time, even when the text stays the same.
            HWND h = rec.hwnd;
            // The signal is silenced because both notifications are sent by hand below; otherwise
            // a text that really changed would be announced twice.
            quiet = true;
            e->setText(toQ(text));
            e->setModified(false);
            quiet = false;
            if (WndRecord* r = record(h)) {
                notify(*r, EN_UPDATE);
                // The parent's EN_UPDATE handler may have destroyed the edit, so the record is
                // looked up afresh before the second notification.
                if ((r = record(h)) != nullptr)
                    notify(*r, EN_CHANGE);
            }
        } else if (QPlainTextEdit* p = plain(rec)) {
            quiet = true;  // multi-line edits do not
            // With the handler silenced the limit is not enforced either, so the program can set a
            // longer text than the user could type.
            p->setPlainText(fromCrlf(text));
            p->document()->setModified(false);
            quiet = false;
        }
    }

    // Gives the selection as program byte offsets, both equal to the caret when nothing is
    // selected. Without a widget start and end are left untouched, so the caller has to initialise
    // them.
    void getSel(WndRecord& rec, int& start, int& end)
    {
        QString t = programText(rec);
        int s = 0, e = 0;
        if (QLineEdit* l = line(rec)) {
            if (l->hasSelectedText()) {
                s = l->selectionStart();
                e = s + int(l->selectedText().size());
            } else {
                s = e = l->cursorPosition();
            }
            start = byteOffset(t, s);
            end = byteOffset(t, e);
        } else if (QPlainTextEdit* p = plain(rec)) {
            QTextCursor c = p->textCursor();
            QString plainText = p->toPlainText();
            // An index grows by one for each line end before it. In "ab\ncd" the widget's index 4
            // has one "\n" before it, so it becomes 5 in "ab\r\ncd", and that index is then turned
            // into bytes.
            start = byteOffset(toCrlf(plainText.left(c.selectionStart())),
                               c.selectionStart() + int(plainText.left(c.selectionStart()).count(QChar('\n'))));
            end = byteOffset(toCrlf(plainText.left(c.selectionEnd())),
                             c.selectionEnd() + int(plainText.left(c.selectionEnd()).count(QChar('\n'))));
        }
    }

    // Program byte offset -> index into the widget's own text.
    int widgetIndex(WndRecord& rec, int offset)
    {
        QString t = programText(rec);
        int idx = qtIndexOf(t, offset);
        if (plain(rec)) {
            // Each "\r\n" counts one in the widget.
            int crs = int(t.left(idx).count(QChar('\r')));
            // The way back from getSel: in "ab\r\ncd" index 5 has one "\r" before it and becomes
            // 4. An offset between "\r" and "\n" (3) becomes 2, the end of the line.
            idx -= crs;
        }
        return idx;
    }

    void setSel(WndRecord& rec, int start, int end)
    {
        if (start == -1) {
            // Removes the selection, keeping the caret.
            if (QLineEdit* l = line(rec))
                l->deselect();
            else if (QPlainTextEdit* p = plain(rec)) {
                // textCursor() returns a copy; the edit changes only when the copy is handed back
                // with setTextCursor.
                QTextCursor c = p->textCursor();
                c.clearSelection();
                p->setTextCursor(c);
            }
            return;
        }
        // The length is in bytes of the program's text, the unit start and end come in. An end
        // that is negative or too large means the end of the text, so 0 and -1 select everything.
        int len = int(programText(rec).toUtf8().size());
        if (end < 0 || end > len)
            end = len;
        start = std::min(start, len);
        int s = widgetIndex(rec, start), e = widgetIndex(rec, end);
        if (QLineEdit* l = line(rec)) {
            // An empty range only moves the caret. When start lies after end the length is
            // negative, which QLineEdit accepts, and the caret still ends at e.
            if (s == e)
                l->setCursorPosition(s);
            else
                l->setSelection(s, e - s);  // the caret ends at e
        } else if (QPlainTextEdit* p = plain(rec)) {
            QTextCursor c = p->textCursor();
            // The first call sets the anchor and the second moves only the caret, so the caret
            // ends at e here as well.
            c.setPosition(s);
            c.setPosition(e, QTextCursor::KeepAnchor);
            p->setTextCursor(c);
        }
    }

    // Answers the edit messages. True means the message is dealt with and result is set; false
    // leaves it to the caller. At most one of l and p is non-null.
    bool defProc(WndRecord& rec, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        QLineEdit* l = line(rec);
        QPlainTextEdit* p = plain(rec);
        switch (msg) {
        case EM_GETSEL: {
            int s = 0, e = 0;
            getSel(rec, s, e);
            if (wParam)
                *reinterpret_cast<DWORD*>(wParam) = DWORD(s);
            if (lParam)
                *reinterpret_cast<DWORD*>(lParam) = DWORD(e);
            // The packed result has 16 bits for each offset, so larger ones are held at 65535. An
            // offset of 70000 can be read in full only through the two pointers.
            result = MAKELRESULT(std::min(s, 0xFFFF), std::min(e, 0xFFFF));
            return true;
        }
        case EM_SETSEL:
            // The casts to int bring back the -1 that the unsigned WPARAM carries as a huge
            // number.
            setSel(rec, int(wParam), int(lParam));
            result = 0;
            return true;
        case EM_REPLACESEL: {
            QString text = p ? fromCrlf(reinterpret_cast<LPCTSTR>(lParam)) : toQ(reinterpret_cast<LPCTSTR>(lParam));
            if (l) {
                // The program's text is not held to digits; the text limit keeps what fits.
                auto* v = const_cast<TypingValidator*>(dynamic_cast<const TypingValidator*>(l->validator()));
                if (limit > 0) {
                    // The selected text is about to be replaced, so its room counts as free: limit
                    // 10, 9 characters, 2 of them selected gives 10 - 9 + 2 = 3. A text already
                    // over the limit can give a negative number, taken as 0.
                    int room = limit - int(l->text().size()) + int(l->selectedText().size());
                    text.truncate(std::max(0, room));
                }
                bool digits = v && v->digitsOnly;
                if (v)
                    v->digitsOnly = false;
                l->insert(text);
                if (v)
                    v->digitsOnly = digits;
            } else if (p) {
                // This change is not silenced, so the textChanged handler cuts what exceeds the
                // limit and notifies the parent.
                p->textCursor().insertText(text);
            }
            result = 0;
            return true;
        }
        case EM_LIMITTEXT: {
            // Zero, or a value that turns negative as an int, means no limit, since the limit is
            // tested with "> 0" wherever it is used. Text already in the edit is not shortened
            // here.
            limit = int(wParam);
            applyStyle(rec);
            result = 0;
            return true;
        }
        case EM_GETLIMITTEXT:
            result = limit > 0 ? limit : 0x7FFFFFFE;
            return true;
        // The style bit is changed along with the widget because applyStyle sets the widget from
        // it and ctlColorType picks the colour by it.
        case EM_SETREADONLY:
            if (wParam)
                rec.style |= ES_READONLY;
            else
                rec.style &= ~ES_READONLY;
            applyStyle(rec);
            result = TRUE;
            return true;
        case EM_GETMODIFY:
            result = l ? l->isModified() : (p ? p->document()->isModified() : 0);
            return true;
        case EM_SETMODIFY:
            if (l)
                l->setModified(wParam != 0);
            else if (p)
                p->document()->setModified(wParam != 0);
            result = 0;
            return true;
        case EM_GETLINECOUNT:
            // A line is a text block, that is, the text between two line ends. A long line wrapped
            // over several rows counts once, and the other line messages number lines the same
            // way.
            result = p ? std::max(1, p->document()->blockCount()) : 1;
            return true;
        case EM_LINEINDEX: {
            if (!p) {
                result = int(wParam) <= 0 ? 0 : -1;
                return true;
            }
            // A negative line number asks for the line the caret is in.
            int lineNo = int(wParam);
            if (lineNo < 0)
                lineNo = p->textCursor().blockNumber();
            QTextBlock b = p->document()->findBlockByNumber(lineNo);
            if (!b.isValid()) {
                result = -1;
                return true;
            }
            QString before = toCrlf(p->toPlainText().left(b.position()));
            result = before.toUtf8().size();
            return true;
        }
        case EM_LINELENGTH: {
            QString t = programText(rec);
            if (!p) {
                result = t.toUtf8().size();
                return true;
            }
            // The parameter is a byte offset somewhere in the line, not a line number; a negative
            // one means the caret's line. The length comes back in bytes, without the line end.
            int offset = int(wParam);
            int idx = widgetIndex(rec, offset < 0 ? 0 : offset);
            QTextBlock b = offset < 0 ? p->textCursor().block() : p->document()->findBlock(idx);
            result = b.isValid() ? b.text().toUtf8().size() : 0;
            return true;
        }
        case EM_LINEFROMCHAR: {
            if (!p) {
                result = 0;
                return true;
            }
            int idx = int(wParam) < 0 ? p->textCursor().position() : widgetIndex(rec, int(wParam));
            result = p->document()->findBlock(idx).blockNumber();
            return true;
        }
        case EM_GETLINE: {
            // The first WORD of the buffer gives its size; the line is copied without an end.
            auto* buf = reinterpret_cast<char*>(lParam);
            if (!buf) {
                result = 0;
                return true;
            }
            WORD size = 0;
            // The size must be read before the line is written over it. It is copied out because a
            // char buffer need not be aligned for a WORD.
            std::memcpy(&size, buf, sizeof(size));
            QByteArray text;
            if (p) {
                QTextBlock b = p->document()->findBlockByNumber(int(wParam));
                // A line number that does not exist gives an empty text, so nothing is copied and
                // the result is 0.
                text = b.isValid() ? b.text().toUtf8() : QByteArray();
            } else {
                text = programText(rec).toUtf8();
            }
            // The line has no terminator of its own: as much as the buffer holds, whole characters.
            const int n = Utf8CutLength(text.constData(), int(text.size()), size);
            std::memcpy(buf, text.constData(), size_t(n));
            result = n;
            return true;
        }
        case EM_SCROLLCARET:
            // A line edit keeps its caret in view by itself.
            if (p)
                p->ensureCursorVisible();
            result = TRUE;
            return true;
        case EM_LINESCROLL:
            if (p) {
                // The bar keeps its value within its range, so scrolling too far stops at the
                // first or last position.
                p->verticalScrollBar()->setValue(p->verticalScrollBar()->value() + int(lParam));
                p->horizontalScrollBar()->setValue(p->horizontalScrollBar()->value() + int(wParam));
            }
            result = TRUE;
            return true;
        case EM_GETFIRSTVISIBLELINE:
            result = p ? p->cursorForPosition(QPoint(0, 0)).blockNumber() : 0;
            return true;
        case EM_CANUNDO:
            result = l ? l->isUndoAvailable() : (p ? p->document()->isUndoAvailable() : 0);
            return true;
        case EM_UNDO:
        case WM_UNDO:
            if (l)
                l->undo();
            else if (p)
                p->undo();
            result = TRUE;
            return true;
        case EM_EMPTYUNDOBUFFER:
            if (p)
                p->document()->clearUndoRedoStacks();
            result = 0;
            return true;
        case EM_SETPASSWORDCHAR:
            if (l)
                l->setEchoMode(wParam ? QLineEdit::Password : QLineEdit::Normal);
            // The style bit has to follow the echo mode: the next applyStyle sets the mode from
            // this bit, and WM_CUT tests it.
            if (wParam)
                rec.style |= ES_PASSWORD;
            else
                rec.style &= ~ES_PASSWORD;
            result = 0;
            return true;
        case EM_SETTABSTOPS:
            result = TRUE;
            return true;
        case EM_SETMARGINS:
            if (l)
                l->setTextMargins(LOWORD(lParam), 0, HIWORD(lParam), 0);
            result = 0;
            return true;
        case EM_GETHANDLE:
            // The pointer handed out points into this member, so it stays good only until the next
            // EM_GETHANDLE or the end of this object. It is a copy: writing through it would not
            // change the edit.
            handleText = fromQ(programText(rec));
            result = reinterpret_cast<LRESULT>(handleText.GetString());
            return true;
        case WM_CUT:
            // A password is not copied, so it is not cut either (that would only delete it).
            if (l && !(rec.style & ES_PASSWORD))
                l->cut();
            else if (p)
                p->cut();
            result = 0;
            return true;
        case WM_COPY:
            // QLineEdit copies nothing while it shows a password.
            if (l)
                l->copy();
            else if (p)
                p->copy();
            result = 0;
            return true;
        case WM_PASTE:
            if (l)
                l->paste();
            else if (p)
                p->paste();
            result = 0;
            return true;
        case WM_CLEAR:
            if (l)
                l->del();
            else if (p)
                p->textCursor().removeSelectedText();
            result = 0;
            return true;
        default:
            return false;
        }
    }

    // Read-only and disabled edits are coloured like labels.
    int ctlColorType(WndRecord& rec) override
    {
        bool grey = (rec.style & ES_READONLY) || (rec.widget && !rec.widget->isEnabled());
        return grey ? int(CTLCOLOR_STATIC) : int(CTLCOLOR_EDIT);
    }

    UINT dlgCode(WndRecord& rec) override
    {
        UINT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        // Asking for all keys makes a dialog leave Return to the edit as a new line instead of
        // pressing its default button.
        if (multi && (rec.style & ES_WANTRETURN))
            code |= DLGC_WANTALLKEYS;
        return code;
    }

    void afterDefault(WndRecord& rec, UINT msg, WPARAM, LPARAM) override
    {
        if (msg == WM_SETFOCUS)
            notify(rec, EN_SETFOCUS);
        else if (msg == WM_KILLFOCUS)
            notify(rec, EN_KILLFOCUS);
    }
};

}  // namespace

std::unique_ptr<WindowKind> makeEditKind(DWORD style)
{
    return std::make_unique<EditKind>(style);
}

}  // namespace pvwin

using namespace pvwin;

IMPLEMENT_DYNAMIC(CEdit, CWnd)
BEGIN_MESSAGE_MAP(CEdit, CWnd)
END_MESSAGE_MAP()

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    // The offsets are fetched through pointers because the packed return value stops at 65535.
    DWORD s = 0, e = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    nStartChar = int(s);
    nEndChar = int(e);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll)
{
    SendMessage(EM_SETSEL, WPARAM(nStartChar), nEndChar);
    if (!bNoScroll)
        SendMessage(EM_SCROLLCARET);
}

int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const
{
    // The buffer must have room for the size WORD that EM_GETLINE reads from its start, even if
    // the line itself is shorter.
    if (!lpszBuffer || nMaxLength < int(sizeof(WORD)))
        return 0;
    // The size travels in a WORD, so a larger buffer is announced as 65535 bytes instead of
    // wrapping round to a small number.
    WORD size = WORD(std::min(nMaxLength, 0xFFFF));
    std::memcpy(lpszBuffer, &size, sizeof(size));
    // Returns the number of bytes copied, and no null is added. With a buffer of 80 and the line
    // "abc" the result is 3, and the caller has to end the string itself.
    return int(SendMessage(EM_GETLINE, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}
