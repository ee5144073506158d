// The one-line text of a record in a record list: the index's sort fields that no display
// column shows, then the display columns; a title column joined in front of the name that
// follows it; the part of the type-ahead text that matched, and the colour of the record's
// title highlight; a mark in front of a damaged record's line.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "database/RegIndexColItem.h"

class CReg;
class CRegIndex;

// One line as drawn: its text, the range to draw in inverse colours, its text colour.
struct CRegIndexRowLine {
    CString text;
    int nHighlightStart = -1;  // -1: nothing highlighted
    int nHighlightLength = 0;
    COLORREF crText = 0xFF000000u;  // automatic: the list's own colour
};

// A record whose values are unreliable (CReg::IsEntUnreliable) shows this in front of its line,
// in this colour.
constexpr const char* kUnreliableMark = "[damaged] ";
constexpr COLORREF kUnreliableColour = 0x000000C0u;  // dark red

class CRegIndexRowFormat {
public:
    // The columns of the lines: every sort field of the index that no display column shows,
    // in sort order, then the display columns; with bFirstColumnOnly only the first display
    // column.
    void Build(const CRegIndex& index, const CRegIndexColItemArray& display, BOOL bFirstColumnOnly);

    // The line of a record. Tabbed lines start every cell after the first with a tab, empty
    // ones too, so that the columns line up; others leave empty cells out and join the rest
    // with ", ". The find text (empty: none) is highlighted where the cell of the index's
    // first sort field begins with it, ignoring case.
    void FormatLine(const CReg& reg, int nEntry, BOOL bTabbed, const CString& findText, CRegIndexRowLine& out) const;

    const CRegIndexColItemArray& GetColumns() const { return m_columns; }
    int GetFindColumn() const { return m_nFindColumn; }
    int GetTitleColumn() const { return m_nTitleColumn; }

private:
    CRegIndexColItemArray m_columns;
    int m_nFindColumn = -1;   // the column of the index's first sort field
    int m_nTitleColumn = -1;  // a title shown in front of the next column
    BOOL m_bShowsName = FALSE;
};

// The text colour of the record's title highlight: the style its title highlight field names
// in the database; automatic when none is named or the database has no such style.
COLORREF GetEntTitleHighlightColour(const CReg& reg, int nEntry);
