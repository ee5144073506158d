// Lines of generated text: splitting a text into lines broken at word boundaries for a fixed
// width in characters (text forms on screen and on paper, printed texts), and writing lines to
// a file.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

// Replaces the array's contents with the text's lines, split at every "\r\n" (a lone "\n"
// does not split). With a width above 0, every line longer than the width (in characters) is
// cut into runs of blanks and non-blanks and packed greedily into lines of at most the width;
// blanks at a break are dropped, a word longer than the width stays whole, a line of blanks
// only becomes empty and leading blanks stay with the first word.
void SplitAndWrapLines(CStringArray& lines, const CString& text, int nWidth);

// Writes every line followed by "\r\n" to the path, through a new file beside it that replaces
// the old one only once it is written whole. On failure the message names the file; it goes
// to *pError when given, else to a warning. TRUE on success. The file is not synced: what is
// written here is made from a form and can be made again.
BOOL WriteLinesToFile(const CStringArray& lines, LPCTSTR pszPath, int nFileKind, CString* pError = nullptr);
