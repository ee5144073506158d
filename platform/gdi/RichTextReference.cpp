/*
 * Lays styled runs of text out in a QTextDocument, reports the height and line count and, given a
 * device context, paints the result there. The runs go in through one cursor in their order,
 * measuring follows once all are in, and painting comes last.
 */
#include "platform/gdi/RichTextReference.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/DCPrivate.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

using namespace pvgdi;

int LayOutRichTextReference(CDC* pDC, const std::vector<SRichTextRun>& runs, int width, int ppi, int tabWidth, int x,
                            int y, int* pLineCount)
{
    EnsureGuiApplication();
    QTextDocument doc;
    doc.setDocumentMargin(0);
    doc.setTextWidth(width);
    QTextOption option = doc.defaultTextOption();
    option.setTabStopDistance(tabWidth);
    doc.setDefaultTextOption(option);
    QTextCursor cursor(&doc);
    bool first = true;
    for (const SRichTextRun& run : runs) {
        // A new document already has one empty block, so a break before the first run would add a
        // blank line on top.
        if (run.paragraphBreak && !first)
            cursor.insertBlock();
        first = false;
        QTextCharFormat format;
        QFont font(QString::fromUtf8(GetSubstituteFaceName(run.face.c_str()).GetString()));
        // Whole-number arithmetic: 10 points at 96 ppi give 960 / 72 = 13 pixels; Qt needs at
        // least 1.
        font.setPixelSize(std::max(1, run.points * ppi / 72));
        font.setBold(run.bold);
        font.setItalic(run.italic);
        font.setUnderline(run.underline);
        format.setFont(font);
        format.setForeground(QColor(GetRValue(run.colour), GetGValue(run.colour), GetBValue(run.colour)));
        cursor.insertText(QString::fromUtf8(run.text.data(), int(run.text.size())), format);
    }
    // Asking for the size completes the layout, which the line counts below rely on.
    const QSizeF size = doc.documentLayout()->documentSize();
    if (pLineCount) {
        int lines = 0;
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
            lines += block.layout() ? block.layout()->lineCount() : 0;
        *pLineCount = lines;
    }
    if (pDC) {
        if (Dc* dc = D(pDC->GetSafeHdc())) {
            QPainter* painter = Painter(dc);
            // Keeps the shift to (x, y) from leaking into the caller's later drawing.
            painter->save();
            painter->translate(x, y);
            doc.drawContents(painter);
            painter->restore();
        }
    }
    return int(size.height() + 0.5);
}
