// Printing on a printer context: documents and pages, aborting, and the abort procedure.
// Printers and their settings are in Printing.cpp; printer contexts are made in DC.cpp.
#include "platform/gdi/DCPrivate.h"

#include <QFile>
#include <QPrinter>

using namespace pvgdi;

int CDC::StartDoc(DOCINFO* lpDocInfo)
{
    Dc* dc = D(m_hDC);
    if (!dc || dc->kind != DcKind::Printer || dc->infoOnly || dc->inDoc)
        return SP_ERROR;
    QPrinter* printer = dc->printer.get();
    if (lpDocInfo && lpDocInfo->lpszDocName)
        printer->setDocName(QString::fromUtf8(lpDocInfo->lpszDocName));
    if (lpDocInfo && lpDocInfo->lpszOutput && *lpDocInfo->lpszOutput) {
        // Printing into a file: PDF, whatever the printer.
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromUtf8(lpDocInfo->lpszOutput));
    }
    if (printer->outputFormat() == QPrinter::PdfFormat && printer->outputFileName().isEmpty())
        return SP_ERROR;
    dc->outputFile = printer->outputFormat() == QPrinter::PdfFormat ? printer->outputFileName() : QString();
    if (!dc->ownPainter->begin(printer))
        return SP_ERROR;
    dc->painter = dc->ownPainter.get();
    dc->inDoc = true;
    dc->pagesStarted = 0;
    m_bPrinting = TRUE;
    static int jobs = 0;
    return ++jobs;
}

int CDC::StartDoc(LPCTSTR lpszDocName)
{
    DOCINFO di{};
    di.cbSize = sizeof(DOCINFO);
    di.lpszDocName = lpszDocName;
    return StartDoc(&di);
}

int CDC::StartPage()
{
    Dc* dc = D(m_hDC);
    if (!dc || !dc->inDoc || dc->inPage)
        return SP_ERROR;
    if (dc->pagesStarted > 0 && !dc->printer->newPage())
        return SP_ERROR;
    ++dc->pagesStarted;
    dc->inPage = true;
    return 1;
}

int CDC::EndPage()
{
    Dc* dc = D(m_hDC);
    if (!dc || !dc->inDoc || !dc->inPage)
        return SP_ERROR;
    dc->inPage = false;
    if (QueryAbort())
        return 1;
    AbortDoc();
    return SP_APPABORT;
}

int CDC::EndDoc()
{
    Dc* dc = D(m_hDC);
    if (!dc || !dc->inDoc)
        return SP_ERROR;
    dc->inDoc = dc->inPage = false;
    bool ok = dc->ownPainter->end();
    dc->painter = nullptr;
    return ok ? 1 : SP_ERROR;
}

int CDC::AbortDoc()
{
    Dc* dc = D(m_hDC);
    if (!dc || !dc->inDoc)
        return SP_ERROR;
    dc->inDoc = dc->inPage = false;
    dc->printer->abort();
    if (dc->ownPainter->isActive())
        dc->ownPainter->end();
    dc->painter = nullptr;
    // An abandoned document leaves no half-written file behind.
    if (!dc->outputFile.isEmpty())
        QFile::remove(dc->outputFile);
    return 1;
}

int CDC::SetAbortProc(ABORTPROC lpfn)
{
    Dc* dc = D(m_hDC);
    if (!dc)
        return SP_ERROR;
    dc->abortProc = lpfn;
    return 1;
}

BOOL CDC::QueryAbort() const
{
    Dc* dc = D(m_hDC);
    if (!dc || !dc->abortProc)
        return TRUE;
    return dc->abortProc(m_hDC, 0);
}
