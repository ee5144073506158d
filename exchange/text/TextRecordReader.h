// Cuts the records of a delimited or fixed-width text into column texts, as an import layout
// says. The text is taken whole: a leading UTF-8 byte-order mark is skipped, and a text that
// is not valid UTF-8 is read as Windows-1252 throughout (as stored texts are).
//
// Delimited records follow RFC 4180: a quotation character opens a quoted part only at the
// start of a field; inside it a doubled quotation character is one literal character, and
// delimiters and line breaks are data (a line break kept as the file has it). A layout without
// a quotation character ("None") reads a field that begins with a double quote so too, as the
// export writes one that needs quotes. Line ends may be CR LF, LF or a lone CR. Blank lines
// between records are skipped; every column text is trimmed of white space at both ends.
//
// Damage (a NUL character, a quoted part that is never closed) ends in a CImportException
// that names the line where the record began.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "exchange/ImportInput.h"

#include <string>
#include <utility>
#include <vector>

class CImportTextFileLayout;

class CTextRecordReader {
public:
    // A fixed-width line is cut here: its rest is dropped.
    static constexpr int nMaxFixedLine = 2046;

    struct CFixedColumn {
        int nColumn = 1;  // from 1, in characters
        int nWidth = 1;
    };

    // The bytes are copied (and converted where needed); pszName names the source in messages.
    CTextRecordReader(const BYTE* pData, size_t nSize, LPCTSTR pszName, const CImportTextFileLayout& layout,
                      int nColumns, std::vector<CFixedColumn> fixedColumns = {});

    // The next record's texts, exactly one per column; FALSE at the end of the text.
    BOOL ReadRecord(CStringArray& texts);
    // The line on which the record last read began (from 1).
    int GetRecordLine() const { return m_nRecordLine; }
    CImportPlace GetPlace() const;

private:
    BOOL ReadDelimited(CStringArray& texts);
    BOOL ReadFixed(CStringArray& texts);
    [[noreturn]] void Fail(const CString& reason) const;

    std::string m_text;
    size_t m_pos = 0;
    int m_nLine = 1;  // line of m_pos
    int m_nRecordLine = 0;
    CString m_strName;
    BOOL m_bDelimited = TRUE;
    char m_delimiter = ',';
    char m_quote = 0;
    BOOL m_bIgnoreHeader = FALSE;
    BOOL m_bFirst = TRUE;
    int m_nColumns = 0;
    std::vector<CFixedColumn> m_fixed;
};
