#include "platform/gdi/PdfTextReference.h"

#include <QFont>
#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

struct CPdfTextReference::CImpl {
    CImpl(const QString& path, int width, int height, int dpi) : writer(path)
    {
        writer.setResolution(dpi);
        writer.setPageSize(QPageSize(QSizeF(double(width) / dpi, double(height) / dpi), QPageSize::Inch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    }
    QPdfWriter writer;
    QPainter painter;
    int ascent = 0;
    bool bFirst = true;
};

CPdfTextReference::CPdfTextReference(LPCTSTR path, int width, int height, int dpi, LPCTSTR face, int points)
    : m_p(std::make_unique<CImpl>(QString::fromUtf8(path), width, height, dpi))
{
    if (!m_p->painter.begin(&m_p->writer))
        return;
    QFont font(QString::fromUtf8(face));
    font.setPointSize(points);
    m_p->painter.setFont(font);
    m_p->ascent = QFontMetrics(font, &m_p->writer).ascent();
}

CPdfTextReference::~CPdfTextReference()
{
    Finish();
}

void CPdfTextReference::AddPage(const std::vector<SPdfTextItem>& items)
{
    if (!m_p->painter.isActive())
        return;
    if (!m_p->bFirst)
        m_p->writer.newPage();
    m_p->bFirst = false;
    for (const SPdfTextItem& item : items)
        m_p->painter.drawText(item.x, item.y + m_p->ascent,
                              QString::fromUtf8(item.text.GetString(), item.text.GetLength()));
}

BOOL CPdfTextReference::Finish()
{
    if (!m_p->painter.isActive())
        return FALSE;
    return m_p->painter.end() ? TRUE : FALSE;
}
