// Title highlight styles: how the text of a titled animal is emphasised in printouts and lists
// (bold, italic, underline, small capitals, all capitals, one point bigger, a colour). Each
// database keeps a named list of them (its title-highlight configuration list); animals and
// title entries name a style. Free functions turn a style name into a colour, typesetter
// markup, HTML tags or a colour code.
#pragma once

#include "foundation/ConfigObject.h"
#include "foundation/NamedMaps.h"
#include "foundation/TextUtil.h"

#include "database/RegDoc.h"
#include "database/RegDocConfigObjectMapMgr.h"
#include "fields/FieldValHost.h"

#include <functional>

// The id every title highlight style has in its list.
constexpr int TITLE_HIGHLIGHT_ID = 55;
// The position of the title-highlight list among a record database's configuration lists.
constexpr int TITLE_HIGHLIGHT_LIST = CRegDoc::configTitleHighlights;

class CTitleHighLight : public CConfigObject {
    DECLARE_DYNCREATE(CTitleHighLight)
public:
    CTitleHighLight() { m_nId = TITLE_HIGHLIGHT_ID; }

    CConfigObject* Clone() const override;
    // Same id, effects and colour.
    BOOL IsEqual(const CCloneableObject& other) const override;
    void Reset() override;
    // "Normal", or the effect words then the colour's name (or "#rrggbb"), one space apart.
    CString ToString() const;
    // Reads any letter case; unknown words are taken as a colour when they name one. Never
    // fails.
    void FromString(const CString& text);
    CString SaveToString() const override { return ToString(); }
    BOOL LoadFromString(const CString& text) override;
    // The effects' labels and the colour's name ("Custom Colour" outside the named colours),
    // joined by ", ".
    CString GetSummary() const override;
    // The style dialog (installed by the window share); without it the style is taken as it
    // is.
    BOOL EditProperties(CWnd* pParent, const CString& caption, BOOL bNew, void* pOwner, LPARAM lUser) override;

    CTextStyleFlags m_effects;
};

// The style dialog: TRUE when the user confirmed the style (changed in place).
using TitleHighLightEditor = std::function<BOOL(CTitleHighLight& style, CWnd* pParent, const CString& caption)>;
void SetTitleHighLightEditor(TitleHighLightEditor editor);

// The list of a database's title highlight styles.
class CTitleHighLightMapMgr : public CRegDocConfigObjectMapMgr {
public:
    CTitleHighLightMapMgr();

    // Adds each default style ("Default" red, the empty name, "Bold", "Blue", "Indigo") that
    // is missing; existing ones, a changed "Default" too, stay.
    void CreateDefaults(DWORD dwKindArg) override;
    // The empty name, "Bold", "Blue" and "Indigo" may not be edited.
    void GetFixedNames(CStringArray& names) const override;
    // ... nor deleted or renamed, and neither may "Default".
    void GetUndeletableNames(CStringArray& names) const override;

    // The kind texts, expanded once.
    static const CString& GetKindName();
    static const CString& GetPluralKindName();
    static const CString& GetDescription();
    static const CString& GetColumnCaption();
};

// ---- From a style name, through a database's name-to-definition map ----------------------------
// 0xFF000000 (no colour) for an empty or unknown name or a style without colour.
COLORREF GetTitleHighlightColour(const CMapStringToString& styles, const CString& name);
// The typesetter markup that switches the style on; empty for an empty or unknown name.
void FormatTitleHighlightStyle(CString& out, const CMapStringToString& styles, const CString& name);
// The opening or closing HTML tags; empty for an empty or unknown name.
void FormatTitleHighlightHtml(CString& out, const CMapStringToString& styles, const CString& name, BOOL bOpening);
// Six upper-case hexadecimal digits red, green, blue ("000000" without colour); empty for an
// empty or unknown name.
void FormatTitleHighlightColourHex(CString& out, const CMapStringToString& styles, const CString& name);
// The text the field values ask for (FormatForOutput's title highlight texts).
CString FormatTitleHighlightText(const CMapStringToString& styles, ETitleHighlightText what, const CString& name);
// Makes the field values' title highlight texts and colours come from the functions above.
void InstallTitleHighlightTexts();
