// The tips the Tip of the Day dialog shows: a title, a body (with ~terms~ and the typesetter's
// bold marks; single line breaks join, an empty line separates paragraphs) and a footer.
#pragma once

struct CBuiltInTip {
    const char* title;
    const char* body;
    const char* footer;
};

int GetBuiltInTipCount();
const CBuiltInTip& GetBuiltInTip(int nIndex);
