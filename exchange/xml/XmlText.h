// The text of the XML exchange file. The file is ISO-8859-15 (Latin-9); the program's text
// is UTF-8, so the writer puts every character Latin-9 has as its byte and any other as a
// numeric character reference, and nothing is lost either way. Values are element content;
// attribute values escape the quotes as well.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <string>

// The Unicode character of a Latin-9 byte (0x80-0x9F: the C1 controls, as the set has them).
char32_t Latin9ToUnicode(BYTE b);
// The Latin-9 byte of a character; FALSE when the set has none.
BOOL UnicodeToLatin9(char32_t cp, BYTE& b);

// A value for the file: LF becomes "&#013;" (the file's own line break in a value), CR is
// dropped, '&', '<' and '>' become references, and a character outside Latin-9 a numeric
// reference ("&#8217;"). The result is Latin-9 bytes.
std::string XmlEscape(const CString& text);
// An attribute value: as XmlEscape, and the apostrophe and quotation mark as references too,
// so that a value can never end its attribute.
std::string XmlEscapeAttribute(const CString& text);
// A line of the file, its markup in place (values already escaped), as Latin-9 bytes: a
// character outside Latin-9 becomes a numeric reference; one that XML 1.0 cannot hold at all
// (a control other than tab, U+FFFE, U+FFFF) is left out.
std::string XmlLineToLatin9(const CString& line);
// The same, appended to bytes already made; how many characters were left out.
int AppendXmlLineToLatin9(std::string& out, const CString& line);
// Latin-9 bytes as the program's UTF-8 text.
CString Latin9ToUtf8(const char* p, size_t n);

// The type of a field element without a "type" attribute, by its exchange id: "date",
// "bool", "currency", "int" or "string".
LPCTSTR GetDefaultOPSXType(int fid);
