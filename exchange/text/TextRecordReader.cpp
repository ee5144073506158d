#include "exchange/text/TextRecordReader.h"

#include "exchange/layouts/TextLayouts.h"

#include <algorithm>

CTextRecordReader::CTextRecordReader(const BYTE* pData, size_t nSize, LPCTSTR pszName,
                                     const CImportTextFileLayout& layout, int nColumns,
                                     std::vector<CFixedColumn> fixedColumns)
    : m_strName(pszName ? pszName : ""), m_bDelimited(layout.m_bDelimited != 0),
      m_delimiter(DelimiterOfKind(layout.m_nDelimiterKind, layout.m_strOtherDelimiter)),
      m_quote(QuoteOfKind(layout.m_nQuoteKind, layout.m_strOtherQuote)),
      m_bIgnoreHeader(layout.m_bIgnoreHeaderLine != 0), m_nColumns(std::max(nColumns, 0)),
      m_fixed(std::move(fixedColumns))
{
    const char* p = reinterpret_cast<const char*>(pData);
    size_t n = pData ? nSize : 0;
    if (n >= 3 && static_cast<BYTE>(p[0]) == 0xEF && static_cast<BYTE>(p[1]) == 0xBB &&
        static_cast<BYTE>(p[2]) == 0xBF) {
        p += 3;
        n -= 3;
    }
    // The converter works on int lengths; LoadFile keeps inputs far below that.
    const int len = static_cast<int>(std::min<size_t>(n, 0x7FFFFFFF));
    m_text = Utf8IsValid(p, len) ? std::string(p, static_cast<size_t>(len)) : StoredTextToUtf8(p, len);
    // Without a quotation character of the layout's, a field that begins with a double quote is
    // read by RFC 4180 all the same, as the export writes a text that needs quotes there.
    if (!m_quote)
        m_quote = '"';
    if (m_quote == m_delimiter)
        m_quote = 0;  // a quotation character that is also the delimiter cannot quote
}

CImportPlace CTextRecordReader::GetPlace() const
{
    CImportPlace place;
    place.m_strSource = m_strName;
    place.m_nLine = m_nRecordLine;
    return place;
}

void CTextRecordReader::Fail(const CString& reason) const
{
    throw CImportException(reason, GetPlace());
}

BOOL CTextRecordReader::ReadRecord(CStringArray& texts)
{
    for (;;) {
        texts.RemoveAll();
        const BOOL bFound = m_bDelimited ? ReadDelimited(texts) : ReadFixed(texts);
        if (!bFound)
            return FALSE;
        const BOOL bFirst = m_bFirst;
        m_bFirst = FALSE;
        if (bFirst && m_bIgnoreHeader)
            continue;
        texts.SetSize(m_nColumns);
        for (int i = 0; i < m_nColumns; ++i)
            texts[i].Trim();
        return TRUE;
    }
}

BOOL CTextRecordReader::ReadDelimited(CStringArray& texts)
{
    const size_t n = m_text.size();
    const char* s = m_text.data();
    // Blanks, control characters and blank lines before the record; not the delimiter.
    while (m_pos < n) {
        const unsigned char c = static_cast<unsigned char>(s[m_pos]);
        if (c == 0)
            break;
        if (static_cast<char>(c) == m_delimiter || !(c <= 32 || c == 127))
            break;
        if (c == '\n' || (c == '\r' && !(m_pos + 1 < n && s[m_pos + 1] == '\n')))
            ++m_nLine;
        ++m_pos;
    }
    m_nRecordLine = m_nLine;
    if (m_pos >= n)
        return FALSE;
    if (s[m_pos] == 0)
        Fail("a NUL character in the text");

    std::string field;
    BOOL bQuoted = FALSE;  // inside a quoted part
    BOOL bAtStart = TRUE;  // nothing of the field read yet
    int nQuoteLine = 0;
    auto endField = [&] {
        texts.Add(CString(field.data(), static_cast<int>(field.size())));
        field.clear();
        bAtStart = TRUE;
    };
    // The characters that end a run of data: outside quotes the delimiter, the quotation
    // character and the line ends; inside, the quotation character and the line ends (counted).
    const auto plainOutside = [&](char c) {
        return c != 0 && c != m_delimiter && c != '\n' && c != '\r' && !(m_quote && c == m_quote);
    };
    const auto plainInside = [&](char c) { return c != 0 && c != m_quote && c != '\n' && c != '\r'; };
    while (m_pos < n) {
        // A run of plain characters is taken at once.
        size_t end = m_pos;
        if (bQuoted)
            while (end < n && plainInside(s[end]))
                ++end;
        else
            while (end < n && plainOutside(s[end]))
                ++end;
        if (end > m_pos) {
            if (!bQuoted && bAtStart)
                for (size_t i = m_pos; i < end && bAtStart; ++i)
                    bAtStart = s[i] == ' ' || s[i] == '\t';
            field.append(s + m_pos, end - m_pos);
            m_pos = end;
            continue;
        }
        const char c = s[m_pos];
        if (c == 0)
            Fail("a NUL character in the text");
        if (bQuoted) {
            ++m_pos;
            if (c == m_quote) {
                if (m_pos < n && s[m_pos] == m_quote) {
                    field += c;  // a doubled quotation character is one literal
                    ++m_pos;
                } else
                    bQuoted = FALSE;
                continue;
            }
            // A line break inside quotes is data, kept as the file has it (CR LF, LF or CR).
            if (c == '\r') {
                field += c;
                if (m_pos < n && s[m_pos] == '\n') {
                    field += '\n';
                    ++m_pos;
                }
                ++m_nLine;
                continue;
            }
            if (c == '\n')
                ++m_nLine;
            field += c;
            continue;
        }
        if (c == '\n' || c == '\r') {
            ++m_pos;
            if (c == '\r' && m_pos < n && s[m_pos] == '\n')
                ++m_pos;
            ++m_nLine;
            break;
        }
        ++m_pos;
        if (c == m_delimiter) {
            endField();
            continue;
        }
        if (m_quote && c == m_quote && bAtStart && field.find_first_not_of(" \t") == std::string::npos) {
            field.clear();  // blanks before the opening quotation character are not data
            bQuoted = TRUE;
            bAtStart = FALSE;
            nQuoteLine = m_nLine;
            continue;
        }
        field += c;
        if (c != ' ' && c != '\t')
            bAtStart = FALSE;
    }
    if (bQuoted) {
        CString reason;
        reason.Format("a quoted field that begins on line %d is not closed", nQuoteLine);
        Fail(reason);
    }
    endField();
    return TRUE;
}

BOOL CTextRecordReader::ReadFixed(CStringArray& texts)
{
    const size_t n = m_text.size();
    const char* s = m_text.data();
    for (;;) {
        if (m_pos >= n)
            return FALSE;
        m_nRecordLine = m_nLine;
        size_t end = m_pos;
        while (end < n && s[end] != '\n' && s[end] != '\r')
            ++end;
        const size_t start = m_pos;
        m_pos = end;
        if (m_pos < n) {
            if (s[m_pos] == '\r' && m_pos + 1 < n && s[m_pos + 1] == '\n')
                ++m_pos;
            ++m_pos;
        }
        ++m_nLine;
        if (std::find(s + start, s + end, '\0') != s + end)
            Fail("a NUL character in the text");
        // Character offsets of the line, cut after nMaxFixedLine characters.
        std::vector<size_t> offsets;
        offsets.reserve(std::min<size_t>(end - start, nMaxFixedLine) + 1);
        int pos = static_cast<int>(start);
        while (static_cast<size_t>(pos) < end && offsets.size() < static_cast<size_t>(nMaxFixedLine)) {
            offsets.push_back(static_cast<size_t>(pos));
            Utf8Decode(s, static_cast<int>(end), pos);
        }
        offsets.push_back(static_cast<size_t>(pos));
        const int nChars = static_cast<int>(offsets.size()) - 1;
        const BOOL bFirst = m_bFirst;
        if (bFirst && m_bIgnoreHeader) {
            m_bFirst = FALSE;
            continue;
        }
        if (nChars == 0)
            continue;  // an empty line holds no record
        for (int i = 0; i < m_nColumns; ++i) {
            if (i >= static_cast<int>(m_fixed.size())) {
                texts.Add(CString());
                continue;
            }
            const int from = m_fixed[static_cast<size_t>(i)].nColumn - 1;
            if (from < 0 || from >= nChars || m_fixed[static_cast<size_t>(i)].nWidth <= 0) {
                texts.Add(CString());
                continue;
            }
            const int to = std::min(nChars, from + m_fixed[static_cast<size_t>(i)].nWidth);
            const size_t a = offsets[static_cast<size_t>(from)];
            const size_t b = offsets[static_cast<size_t>(to)];
            texts.Add(CString(s + a, static_cast<int>(b - a)));
        }
        // The header flag is spent by the first line only; ReadRecord must not skip again.
        if (bFirst)
            m_bIgnoreHeader = FALSE;
        return TRUE;
    }
}
