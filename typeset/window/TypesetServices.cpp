#include "typeset/window/TypesetServices.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/DrawHelpers.h"

#include "registers/window/UserDefinedFieldNamesSheet.h"

#include "ui/controls/EllipsisTextButton.h"

#include "typeset/StyleConfig.h"
#include "typeset/Typesetter.h"
#include "typeset/window/TextStyleDlg.h"

#include <algorithm>

BOOL DrawRichCaption(CDC* pDC, const RECT& rect, LPCTSTR markup, LPCTSTR styleSpec)
{
    if (!pDC)
        return FALSE;
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    CTypesetter ts;
    // One line: the words that would overflow stay on it and end in an ellipsis.
    ts.Typeset(nullptr, pDC, w, h, 0, markup ? markup : "", styleSpec ? styleSpec : "", -1, -1, TYPESET_ABSORB);
    ts.AlignLines(1);
    const RECT placed = PositionRectInRect(std::min(ts.GetWidth(), w), std::min(ts.GetHeight(), h), rect, 0, 0, 0);
    RECT target = placed;
    target.right = target.left + ts.GetWidth();
    target.bottom = target.top + ts.GetHeight();
    ts.Draw(pDC, target, rect, nullptr, TSDRAW_ELLIPSIS_CLIP, 1);
    return TRUE;
}

void InstallTypesetWindows()
{
    InstallTextStyleWindows();
    // Renamed user fields show in the details style options at their next use.
    StyleConfigMapsReset() = [](CReg* pReg) { ResetStyleConfigMaps(pReg); };
    SetRichCaptionDrawer(DrawRichCaption);
}
