#include "typeset/window/TypesetServices.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/DrawHelpers.h"

#include "registers/window/UserDefinedFieldNamesSheet.h"

#include "ui/controls/EllipsisTextButton.h"

#include "typeset/StyleConfig.h"
#include "typeset/TextStyle.h"
#include "typeset/Typesetter.h"
#include "typeset/window/TextStyleDlg.h"

#include <algorithm>

namespace {

std::function<const CRegDoc*()>& CaptionDocument()
{
    static std::function<const CRegDoc*()> document;
    return document;
}

// Without a database, style names resolve to the built-in styles of those names.
const CMapStringToString& BuiltInStyleMap()
{
    static const CMapStringToString map = [] {
        CMapStringToString m;
        CStringArray names, definitions;
        GetBuiltInTextStyles(names, definitions);
        for (INT_PTR i = 0; i < names.GetSize() && i < definitions.GetSize(); ++i)
            m.SetAt(names[i], definitions[i]);
        return m;
    }();
    return map;
}

// The open database's text styles, else the built-in ones.
const CMapStringToString& CaptionStyleMap()
{
    const CRegDoc* pDoc = CaptionDocument() ? CaptionDocument()() : nullptr;
    const CMapStringToString* pStyles = GetTextStyleMap(pDoc);
    return pStyles && pStyles->GetCount() > 0 ? *pStyles : BuiltInStyleMap();
}

}  // namespace

void SetRichCaptionDocument(std::function<const CRegDoc*()> document)
{
    CaptionDocument() = std::move(document);
}

BOOL DrawRichCaption(CDC* pDC, const RECT& rect, LPCTSTR markup, LPCTSTR styleSpec)
{
    if (!pDC)
        return FALSE;
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    const CMapStringToString& styles = CaptionStyleMap();
    CTextStyle style;
    const CString initial = CTextStyle::FromStringOrName(&styles, styleSpec ? styleSpec : "", style)
                                ? style.SaveToString()
                                : CString(TEXT_STYLE_FALLBACK);
    CTypesetter ts;
    // One line: the words that would overflow stay on it and end in an ellipsis.
    ts.Typeset(&styles, pDC, w, h, 0, markup ? markup : "", initial, -1, -1, TYPESET_ABSORB);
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
