// What the kinds' sample letters, agreements and invoices share: the line that explains a field
// code by example. Typesetter markup; the form expands the code for the record it shows.
#pragma once

#include "platform/base/String.h"

// "{b+}\<Code>{b-} is <meaning> (here: <value>)." and a line break: the code as written, in bold,
// what it stands for, and its value for the record shown (nothing when it has none), so that
// the example shows what the code becomes.
inline CString SampleFieldCodeLine(const char* pszCode, const char* pszMeaning)
{
    CString line;
    line.Format("{b+}\\<%s>{b-} is %s[e, (here: %%),[m[j<%s>]]].\r\n", pszCode, pszMeaning, pszCode);
    return line;
}
