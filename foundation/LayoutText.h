// Small text helpers of laid-out text: compass positions written as letters, and the tidying
// of blank lines that generated texts leave behind.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

// 0 to 8 as "c", "n", "s", "e", "w", "ne", "nw", "se", "sw"; anything else gives "c".
CString GravityToStr(int nGravity);
// Those letters in any case to 0 to 8; FALSE for anything else.
BOOL StrToGravity(LPCTSTR text, int& nGravity);

// Removes leading and trailing line feeds and cuts every run of three or more line feeds to
// two; a text of line feeds only becomes empty. Carriage returns are left alone.
void TidyBlankLines(CString& text);
