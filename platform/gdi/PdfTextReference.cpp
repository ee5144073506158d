/*
 * Writes a PDF by asking a callback for the texts of each page and drawing them with one painter
 * on a QPdfWriter. The callback fills a vector that is emptied before each call, and its FALSE
 * ends the loop. Page size and margins are set before the painter begins.
 */
#include "platform/gdi/PdfTextReference.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/DCPrivate.h"

#include <QFont>
#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

using namespace pvgdi;

BOOL WritePlacedTextsToPdf(const char* path, double widthInches, double heightInches, int ppi, const char* face,
                           int pixelHeight, const std::function<BOOL(int page, std::vector<SPlacedText>& texts)>& next)
{
    EnsureGuiApplication();
    QPdfWriter writer(QString::fromUtf8(path));
    writer.setResolution(ppi);
    writer.setPageSize(QPageSize(QSizeF(widthInches, heightInches), QPageSize::Inch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer))
        return FALSE;
    QFont font(QString::fromUtf8(GetSubstituteFaceName(face).GetString()));
    font.setPixelSize(pixelHeight);
    painter.setFont(font);
    const int ascent = QFontMetrics(font, &writer).ascent();
    std::vector<SPlacedText> texts;
    for (int page = 0;; ++page) {
        texts.clear();
        if (!next(page, texts))
            break;
        // The writer starts with a page open, so only later pages need this.
        if (page > 0)
            writer.newPage();
        // drawText places the baseline, hence the ascent.
        for (const SPlacedText& t : texts)
            painter.drawText(t.x, t.y + ascent, QString::fromUtf8(t.text.data(), int(t.text.size())));
    }
    return painter.end();
}
