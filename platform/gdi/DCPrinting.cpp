// Printing on a printer context: documents and pages, aborting, and the abort procedure.
// Printers and their settings are in Printing.cpp; printer contexts are made in DC.cpp.
#include "platform/base/Exceptions.h"
#include "platform/gdi/DCPrivate.h"

#include <QPaintEngine>
#include <QPrinter>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

using namespace pvgdi;

namespace {

// The program's own text for a failed file operation: the file and the system's reason.
CString FileErrorText(const CException& e)
{
    CString text;
    if (!e.GetErrorMessage(text) || text.IsEmpty())
        text = "The file could not be written.";
    return text;
}

// A PDF file is whole when it ends in its end-of-file marker, which the writer puts last:
// anything cut short by a full disk or a failed write lacks it.
bool EndsAsPdf(int fd)
{
    struct stat st;
    if (fstat(fd, &st) != 0 || st.st_size < 6)
        return false;
    char tail[32] = {};
    const off_t from = st.st_size > off_t(sizeof tail) ? st.st_size - off_t(sizeof tail) : 0;
    const ssize_t got = pread(fd, tail, size_t(st.st_size - from), from);
    return got > 0 && std::string_view(tail, size_t(got)).find("%%EOF") != std::string_view::npos;
}

}  // namespace

int CDC::StartDoc(DOCINFO* lpDocInfo)
{
    Dc* dc = D(m_hDC);
    if (!dc || dc->kind != DcKind::Printer || dc->infoOnly || dc->inDoc)
        return SP_ERROR;
    dc->docError.Empty();
    QPrinter* printer = dc->printer.get();
    if (lpDocInfo && lpDocInfo->lpszDocName)
        printer->setDocName(QString::fromUtf8(lpDocInfo->lpszDocName));
    CString target;
    if (lpDocInfo && lpDocInfo->lpszOutput && *lpDocInfo->lpszOutput) {
        // Printing into a file: PDF, whatever the printer.
        printer->setOutputFormat(QPrinter::PdfFormat);
        target = lpDocInfo->lpszOutput;
    } else if (printer->outputFormat() == QPrinter::PdfFormat) {
        target = printer->outputFileName().toUtf8().constData();
    }
    if (printer->outputFormat() == QPrinter::PdfFormat && target.IsEmpty())
        return SP_ERROR;
    dc->outputTarget = target;
    dc->outputFile.reset();
    if (!target.IsEmpty()) {
        // The document goes into a new file beside the target, which takes the target's place
        // only when the document ends whole: a job that is cancelled, fails or is killed
        // leaves the old file as it was.
        auto file = std::make_unique<CSaveTempFile>();
        try {
            file->Create(target);
        } catch (CException& e) {
            dc->docError = FileErrorText(e);
            return SP_ERROR;
        }
        printer->setOutputFileName(QString::fromUtf8(file->GetFilePath().GetString()));
        dc->outputFile = std::move(file);
    }
    if (!dc->ownPainter->begin(printer)) {
        if (dc->outputFile) {
            dc->docError = FileErrorText(CFileException(CFileException::genericException, 0, target));
            dc->outputFile.reset();
            printer->setOutputFileName(QString::fromUtf8(target.GetString()));
        }
        return SP_ERROR;
    }
    // The printer's engine outlives its documents and keeps the pen, brush, font and opacity
    // the last one ended with, while the new painter starts with the defaults and passes on only
    // what differs from them: black text after white would come out white. The painter's state
    // goes to the engine with the first drawing; only its clip is left out, which is no clip
    // (clipping is off) and would clip everything away if it were taken for one.
    if (QPaintEngine* engine = dc->ownPainter->paintEngine())
        engine->setDirty(QPaintEngine::DirtyFlags(QPaintEngine::AllDirty &
                                                  ~(QPaintEngine::DirtyClipRegion | QPaintEngine::DirtyClipPath)));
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
    if (!dc->outputFile)
        return ok ? 1 : SP_ERROR;
    std::unique_ptr<CSaveTempFile> file = std::move(dc->outputFile);
    dc->printer->setOutputFileName(QString::fromUtf8(dc->outputTarget.GetString()));
    try {
        if (!ok || !file->IsOpen() || !EndsAsPdf(file->GetFile().m_hFile))
            AfxThrowFileException(CFileException::genericException, 0, dc->outputTarget);
        file->CommitReplace(dc->outputTarget);
    } catch (CException& e) {
        dc->docError = FileErrorText(e);
        return SP_ERROR;
    }
    return 1;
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
    // An abandoned document's file goes; the file it was to replace stays as it was.
    if (dc->outputFile) {
        dc->outputFile.reset();
        dc->printer->setOutputFileName(QString::fromUtf8(dc->outputTarget.GetString()));
    }
    return 1;
}

CString CDC::GetPrintError() const
{
    Dc* dc = D(m_hDC);
    return dc ? dc->docError : CString();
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
