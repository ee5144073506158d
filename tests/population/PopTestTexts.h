// Reading back what the results give: a CSV reader as a spreadsheet reads the file (quoted
// fields, doubled quotes, CR LF lines; a line break inside quotes stays in the field), the lines
// and fields of a tab-separated text file, and the lines of a details pane's text.
#pragma once

#include "population/PopTabbedText.h"

#include <string>
#include <vector>

// Each line of the text with its cells joined by "|".
inline std::vector<CString> PopTabbedTextLines(const CPopTabbedText& text)
{
    std::vector<CString> lines;
    for (int i = 0; i < text.GetLineCount(); ++i) {
        CString line;
        for (INT_PTR c = 0; c < text.GetLine(i).m_cells.GetSize(); ++c)
            line += (c ? "|" : "") + text.GetLine(i).m_cells[c];
        lines.push_back(line);
    }
    return lines;
}

inline std::vector<std::vector<std::string>> ParsePopCsv(const std::string& text)
{
    std::vector<std::vector<std::string>> out(1);
    std::string field;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (quoted) {
            if (ch == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (ch == '"') {
                quoted = false;
            } else {
                field += ch;
            }
        } else if (ch == '"') {
            quoted = true;
        } else if (ch == ',') {
            out.back().push_back(field);
            field.clear();
        } else if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out.back().push_back(field);
            field.clear();
            out.emplace_back();
            ++i;
        } else {
            field += ch;
        }
    }
    out.pop_back();  // after the last line break
    return out;
}

inline std::vector<std::vector<std::string>> ParsePopTabbedText(const std::string& text)
{
    std::vector<std::vector<std::string>> out;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::vector<std::string>& fields = out.emplace_back();
        size_t from = 0;
        for (size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
            fields.push_back(line.substr(from, tab - from));
        fields.push_back(line.substr(from));
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
    return out;
}
