// The colour gradients of matrix cells: a gradient from one value and colour to another in a
// number of steps, its stored text form, and the colour scale that looks a value's colour up.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <vector>

struct CPopGradient {
    double m_fFrom = 0.0;
    double m_fTo = 1.0;
    COLORREF m_crFrom = RGB(255, 255, 255);
    COLORREF m_crTo = RGB(0, 0, 0);
    int m_nSteps = 20;
};

// The packed text "a", from, from colour, to, to colour, steps.
CString PopGradientToText(const CPopGradient& gradient);
// Reads the text back, the steps clamped to 2..1000; FALSE (gradient unchanged) for a text
// that does not read.
BOOL PopGradientFromText(LPCTSTR text, CPopGradient& gradient);

class CPopColourScale : public CPopGradient {
public:
    // Takes the gradient's ends, colours and steps; the table is rebuilt on the next lookup.
    void SetGradient(const CPopGradient& gradient);
    // The colour of the lower end at or below it, of the upper end at or above it, else the
    // step the value falls in (2 to 100 colours from one end to the other). The ends may be
    // given either way round.
    COLORREF GetColour(double value);

private:
    std::vector<COLORREF> m_table;
};
