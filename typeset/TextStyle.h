// Text styles: a named typeface description (face, size in points, effects and colour) kept
// in a database's text-style list, and the list's manager with its built-in set. The
// typesetter refers to styles by name ({fName}, the initial style of a text) or by style
// string ("Times New Roman,14,Bold SmallCaps") and turns a style into a font here.
#pragma once

#include "platform/base/Map.h"
#include "platform/base/String.h"
#include "platform/gdi/GdiTypes.h"

#include "foundation/ConfigObject.h"
#include "foundation/TextUtil.h"

#include "database/RegDoc.h"
#include "database/RegDocConfigObjectMapMgr.h"

#include <functional>

class CDC;
class CFont;

// The id every text style has in its list.
constexpr int TEXT_STYLE_ID = 52;
// The position of the text-style list among a database's configuration lists.
constexpr int TEXT_STYLE_LIST = CRegDoc::configTextStyles;
// What a style that cannot be resolved falls back to.
constexpr const char* TEXT_STYLE_FALLBACK = "Times New Roman,10";

class CTextStyle : public CConfigObject {
    DECLARE_DYNCREATE(CTextStyle)
public:
    CTextStyle() { m_nId = TEXT_STYLE_ID; }

    CConfigObject* Clone() const override;
    // Id, flags, colour, size and face (case-sensitive) equal.
    BOOL IsEqual(const CCloneableObject& other) const override;
    void Reset() override;
    // "%s,%d,%s": face, size and the effects' words ("Normal" without any); the colour in the
    // spelling LoadFromString read it in ("#ffffff" stays so, not "White") while the style
    // keeps that colour, so that a stored style string reads back to the same text.
    CString SaveToString() const override;
    // Face before the first comma (not empty), then the size (a whole number), then the
    // effects when a second comma follows; fields read before a failure stay changed.
    BOOL LoadFromString(const CString& text) override;
    // "%s, %d pt", then ", " and the effects' description when there is one.
    CString GetSummary() const override;
    // The style dialog (installed by the window share); without it the style stays as it is.
    BOOL EditProperties(CWnd* pParent, const CString& caption, BOOL bNew, void* pOwner, LPARAM lUser) override;

    // A text with a comma is a style string, otherwise a style name looked up in the map.
    // When neither reads, the style is the fallback and the answer FALSE.
    static BOOL FromStringOrName(const CMapStringToString* pStyles, const CString& text, CTextStyle& style);

    // The font of the style on the context: face (at most 31 characters), weight, italic,
    // underline, and a character height of size x scale x vertical pixels per inch / 72,
    // truncated and at least 4 pixels. The font is made (the stock system font when it cannot
    // be) and, when ptm is given, its metrics are read with the context's font restored.
    void FillLogFont(int ppiY, LOGFONT& lf, double scale = 1.0) const;
    void CreateFont(CDC* pDC, LOGFONT& lf, CFont& font, TEXTMETRIC* ptm, double scale = 1.0) const;

    CString m_strFace = "Times New Roman";
    int m_nSize = 10;
    CTextStyleFlags m_effects;  // bold, italic, underline, small and all capitals, bigger, fixed width; colour

private:
    CString m_strColourRead;  // the colour's word as last read, and the colour it named
    COLORREF m_colourRead = AUTO_COLOUR;
};

// The style dialog: TRUE when the user confirmed the style (changed in place).
using TextStyleEditor = std::function<BOOL(CTextStyle& style, CWnd* pParent, const CString& caption)>;
void SetTextStyleEditor(TextStyleEditor editor);

// The list of a database's text styles (name to style string: the style map of the
// typesetter).
class CTextStyleMapMgr : public CRegDocConfigObjectMapMgr {
public:
    CTextStyleMapMgr();

    // Adds each built-in style that is missing; styles the user changed stay as they are.
    void CreateDefaults(DWORD dwKindArg) override;
    // The built-in names may be edited but neither deleted nor renamed (the list marks them).
    void GetUndeletableNames(CStringArray& names) const override;

    static const CString& GetKindName();
    static const CString& GetPluralKindName();
    static const CString& GetDescription();
};

// The built-in set, in its order: names and style strings.
void GetBuiltInTextStyles(CStringArray& names, CStringArray& definitions);

// The style map of a database: its text-style list's names and strings; null without one.
const CMapStringToString* GetTextStyleMap(const CRegDoc* pDoc);
