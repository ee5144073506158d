// Printing a text: a heading and lines of plain text, on as many pages as they need, in a
// fixed-pitch font. The user picks the printer (the program's PDF printer asks for a file).
// The typesetter's print jobs, with printer configurations and text styles, take this over
// through the runner.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <functional>

class CDC;
class CWnd;

// Runs a print job of the document title, the heading and the body text; FALSE when it was
// cancelled or failed (the user has been told why).
using TextPrintRunner = std::function<BOOL(CWnd* pParent, LPCTSTR lpszDocTitle, LPCTSTR lpszHeading, LPCTSTR lpszBody)>;
// Returns the runner installed before; none installed: the plain printing below.
TextPrintRunner SetTextPrintRunner(TextPrintRunner runner);
BOOL RunTextPrintJob(CWnd* pParent, LPCTSTR lpszDocTitle, LPCTSTR lpszHeading, LPCTSTR lpszBody);

// The plain printing: the print dialog (on the printer used last), a file name for the PDF
// printer, then the pages.
BOOL PrintPlainTextJob(CWnd* pParent, LPCTSTR lpszDocTitle, LPCTSTR lpszHeading, LPCTSTR lpszBody);
// Lays the heading and the lines out on the pages of a printer context whose document has
// started; lines too long for the page are broken. Returns the number of pages, 0 on failure.
int PrintPlainTextPages(CDC* pDC, LPCTSTR lpszHeading, LPCTSTR lpszBody);
