/*
 * Breaks a text into lines of limited width and writes lines to a file. SplitAndWrapLines cuts at
 * "\r\n" and hands lines that are too long to WrapLine, which works on alternating runs of blanks
 * and words. WriteLinesToFile builds the output in a temporary file that replaces the target only
 * at the end.
 */
#include "foundation/TextLines.h"

#include "platform/base/Exceptions.h"
#include "platform/base/TempFile.h"

#include "foundation/CopyFiles.h"
#include "foundation/MsgBox.h"

#include <cerrno>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

int CharCount(const CString& s)
{
    return Utf8CharCount(s, s.GetLength());
}

void TrimBlanksRight(CString& s)
{
    int n = s.GetLength();
    while (n > 0 && IsBlank(s[n - 1]))
        --n;
    s = s.Left(n);
}

// Appends to out. With width 10, "alpha beta gamma" fills up to "alpha beta" (10 characters); the
// next blank no longer fits, so that line is stored and "gamma" starts a new one.
void WrapLine(const CString& line, int nWidth, CStringArray& out)
{
    CString current;
    int currentChars = 0;
    const int len = line.GetLength();
    for (int pos = 0; pos < len;) {
        const bool blank = IsBlank(line[pos]);
        int end = pos;
        while (end < len && IsBlank(line[end]) == blank)
            ++end;
        const CString run = line.Mid(pos, end - pos);
        const int runChars = CharCount(run);
        pos = end;
        if (currentChars + runChars <= nWidth) {
            current += run;
            currentChars += runChars;
            continue;
        }
        if (blank) {
            // A break: the blanks go with it.
            TrimBlanksRight(current);
            out.Add(current);
            current.Empty();
            currentChars = 0;
            continue;
        }
        CString done = current;
        TrimBlanksRight(done);
        // A word longer than nWidth is never split, so such a line may exceed the width.
        if (done.IsEmpty()) {
            // Only leading blanks so far: they stay with the word.
            current += run;
            currentChars += runChars;
            continue;
        }
        out.Add(done);
        current = run;
        currentChars = runChars;
    }
    TrimBlanksRight(current);
    if (!current.IsEmpty() || out.GetSize() == 0)
        out.Add(current);
}

}  // namespace

void SplitAndWrapLines(CStringArray& lines, const CString& text, int nWidth)
{
    // Runs before text is read, so text must not be an element of lines.
    lines.RemoveAll();
    int start = 0;
    for (;;) {
        // A lone "\n" is no break. An empty text gives one empty line, and a final "\r\n" adds an
        // empty line after it.
        const int brk = text.Find("\r\n", start);
        const CString line = brk < 0 ? text.Mid(start) : text.Mid(start, brk - start);
        if (nWidth > 0 && CharCount(line) > nWidth)
            WrapLine(line, nWidth, lines);
        else
            lines.Add(line);
        if (brk < 0)
            break;
        start = brk + 2;
    }
}

BOOL WriteLinesToFile(const CStringArray& lines, LPCTSTR pszPath, int, CString* pError)
{
    const CString path = pszPath ? pszPath : "";
    // Follows the step in progress, so that the handler can name the operation that failed.
    EFileErrorOp op = EFileErrorOp::openWrite;
    try {
        CSaveTempFile file;
        file.SetSync(false);  // lines made from a form: never half written, but made again at will
        file.Create(path);
        op = EFileErrorOp::write;
        CString all;
        for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
            all += lines[i];
            all += "\r\n";
        }
        file.GetFile().Write(LPCTSTR(all), UINT(all.GetLength()));
        op = EFileErrorOp::close;
        file.CommitReplace(path);
        return TRUE;
    } catch (CFileException& e) {
        // EIO stands in when the exception has no system error code. With pError the caller does
        // the reporting and no message appears.
        const CString message = FormatFileError(op, path, e.m_lOsError >= 0 ? int(e.m_lOsError) : EIO);
        if (pError)
            *pError = message;
        else
            WarningMsg(nullptr, 0, "%s", message);
    }
    return FALSE;
}
