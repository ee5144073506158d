// The toolkit's own PDF writer driven straight: pages of plain texts at given places in one
// font, with nothing of the program in between. The yardstick of the report benchmark, which
// prints the same texts at the same places as a report; only benchmarks call it.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <memory>
#include <vector>

struct SPdfTextItem {
    int x = 0;  // device units at the writer's resolution; y is the top of the text
    int y = 0;
    CString text;
};

class CPdfTextReference {
public:
    // A page of width x height device units at dpi; the font by face and points.
    CPdfTextReference(LPCTSTR path, int width, int height, int dpi, LPCTSTR face, int points);
    ~CPdfTextReference();
    CPdfTextReference(const CPdfTextReference&) = delete;
    CPdfTextReference& operator=(const CPdfTextReference&) = delete;

    // Draws one page of texts.
    void AddPage(const std::vector<SPdfTextItem>& items);
    // Ends the file; FALSE when it could not be written.
    BOOL Finish();

private:
    struct CImpl;
    std::unique_ptr<CImpl> m_p;
};
