// The character sets of GEDCOM files: the bytes of a file become UTF-8 before any line is
// read. The set comes from a byte-order mark, else from the header's CHAR line (ANSEL,
// UTF-8, UNICODE, ASCII, ANSI, IBMPC: the IBM PC's code page 437); a file that names none is
// UTF-8 when it is valid UTF-8 and Windows-1252 otherwise.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <cstddef>
#include <string>
#include <string_view>

enum class EGedcomCharset { Utf8, Utf16LE, Utf16BE, Ansel, Windows1252, Cp437 };

// The character set of the file's bytes.
EGedcomCharset DetectGedcomCharset(const BYTE* pData, size_t nSize);
// The bytes as UTF-8, a byte-order mark left out. Characters that the set does not define
// become U+FFFD, so that damage never stops the reading of the text.
std::string GedcomTextToUtf8(const BYTE* pData, size_t nSize, EGedcomCharset charset);
// The same without a copy where the bytes are UTF-8 already (their mark left out): a view of
// pData, else of converted, which takes the converted text.
std::string_view GedcomTextAsUtf8(const BYTE* pData, size_t nSize, EGedcomCharset charset, std::string& converted);
// ANSEL: the diacritics stand before their letter; a letter with one mark is composed where
// Unicode has the composed character.
std::string AnselToUtf8(const BYTE* pData, size_t nSize);
