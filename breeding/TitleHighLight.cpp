/*
 * Keeps the named highlight styles and turns a style name into a colour, markup or HTML for
 * output. A definition is held as text, which CTitleHighLight parses into its effects and writes
 * back. The output functions all go through LookupStyle, which parses the definition anew on each
 * call, so a change in the map shows at the next call. InstallTitleHighlightTexts connects the
 * field values to these functions and has to run before they can draw on them.
 */
#include "breeding/TitleHighLight.h"

#include "foundation/NamedColours.h"
#include "foundation/Terms.h"

namespace {
// Held in a function so that the editor exists by the time anyone asks for it, even if
// SetTitleHighLightEditor is called while static objects are still being set up.
TitleHighLightEditor& Editor()
{
    static TitleHighLightEditor editor;
    return editor;
}

struct SDefaultStyle {
    const char* m_name;
    WORD m_flags;
    COLORREF m_colour;
};
// The colours are COLORREF values, with red in the lowest byte: 0x0000FF is red, 0xFF0000 is blue,
// and 0x82004B has red 4B, green 00 and blue 82.
const SDefaultStyle s_defaults[] = {
    {"Default", 0, 0x0000FF}, {"", 0, AUTO_COLOUR},    {"Bold", tsf_bold, AUTO_COLOUR},
    {"Blue", 0, 0xFF0000},    {"Indigo", 0, 0x82004B},
};

// The stored style of the name; FALSE for an empty or unknown name.
BOOL LookupStyle(const CMapStringToString& styles, const CString& name, CTitleHighLight& style)
{
    CString text;
    // The empty name is refused even though the list holds a definition for it, so a title without
    // a style name gets no highlighting whatever that definition says. The caller's style is left
    // untouched on FALSE.
    if (name.IsEmpty() || !styles.Lookup(name, text))
        return FALSE;
    style.FromString(text);
    return TRUE;
}

}  // namespace

// ---- CTitleHighLight ----------------------------------------------------------------------------

CConfigObject* CTitleHighLight::Clone() const
{
    // Only the effects need copying; the constructor has already set the id.
    auto* p = new CTitleHighLight;
    p->m_effects = m_effects;
    return p;
}

BOOL CTitleHighLight::IsEqual(const CCloneableObject& other) const
{
    // An object of another class makes the cast null and counts as unequal.
    const auto* o = dynamic_cast<const CTitleHighLight*>(&other);
    return o && o->m_nId == m_nId && o->m_effects.m_wFlags == m_effects.m_wFlags &&
           o->m_effects.m_colour == m_effects.m_colour;
}

void CTitleHighLight::Reset()
{
    m_nId = TITLE_HIGHLIGHT_ID;
    m_effects = CTextStyleFlags();
}

CString CTitleHighLight::ToString() const
{
    return TextStyleToNames(m_effects);
}

void CTitleHighLight::FromString(const CString& text)
{
    ParseTextStyle(m_effects, text);
}

BOOL CTitleHighLight::LoadFromString(const CString& text)
{
    // Parsing reports no failure, so no stored definition is ever rejected.
    FromString(text);
    return TRUE;
}

CString CTitleHighLight::GetSummary() const
{
    // Works on a copy with the colour and the fixed-width flag removed: the colour is worded
    // separately below, and fixed width is not mentioned in the summary at all.
    CTextStyleFlags effects = m_effects;
    effects.m_colour = AUTO_COLOUR;
    effects.m_wFlags &= ~tsf_fixedwidth;
    CString summary = TextStyleToDisplayText(effects);
    if (m_effects.m_colour != AUTO_COLOUR) {
        CString colour = GetColourNameOrText(m_effects.m_colour);
        // A text starting with '#' is a code rather than a colour name, so a general label is
        // shown instead.
        if (!colour.IsEmpty() && colour[0] == '#')
            colour = ExpandTerms("Custom ~Colour~");
        // The separator is added only after effect labels; a style with nothing but a colour gives
        // the colour's name alone.
        if (!summary.IsEmpty())
            summary += ", ";
        summary += colour;
    }
    return summary;
}

BOOL CTitleHighLight::EditProperties(CWnd* pParent, const CString& caption, BOOL, void*, LPARAM)
{
    // Calling an empty std::function would throw, so the missing editor has to be caught first.
    if (!Editor())
        return TRUE;
    return Editor()(*this, pParent, caption);
}

void SetTitleHighLightEditor(TitleHighLightEditor editor)
{
    // Replaces any earlier editor; an empty one brings back the behaviour of accepting styles
    // unedited.
    Editor() = std::move(editor);
}

IMPLEMENT_DYNCREATE(CTitleHighLight, CConfigObject)

// ---- CTitleHighLightMapMgr ----------------------------------------------------------------------------

CTitleHighLightMapMgr::CTitleHighLightMapMgr() : CRegDocConfigObjectMapMgr(TITLE_HIGHLIGHT_LIST, 103)
{
    m_strKindName = GetKindName();
    m_strPluralName = GetPluralKindName();
    m_strNote = GetDescription();
    CConfigObjectKindCallbacks<CTitleHighLight, &CTitleHighLightMapMgr::GetKindName>::Install(*this);
    m_listOptions.pObjectClass = RUNTIME_CLASS(CTitleHighLight);
}

const CString& CTitleHighLightMapMgr::GetKindName()
{
    static const CString text = ExpandTerms("~AnimalTitle~ Highlight Style");
    return text;
}

const CString& CTitleHighLightMapMgr::GetPluralKindName()
{
    static const CString text = ExpandTerms("~AnimalTitle~ Highlight Styles");
    return text;
}

const CString& CTitleHighLightMapMgr::GetDescription()
{
    static const CString text = ExpandTerms(
        "A ~animaltitle~ highlight style determines how the text of a titled ~animal~ is highlighted in a printout. "
        "A typical use is to highlight champions in red. The highlight style can be set separately for the main "
        "~animaltitle~ (the 'before' ~animaltitle~) and any additional ~animaltitles~ (the 'after' "
        "~animaltitles~).\r\n\r\nPedivar supports multiple highlight styles, e.g. grand champions in blue.\r\n\r\nYou "
        "can ~customise~ the available styles by selecting '~AnimalTitle~ Highlight Styles' from the Configure menu.");
    return text;
}

const CString& CTitleHighLightMapMgr::GetColumnCaption()
{
    static const CString text("Style");
    return text;
}

void CTitleHighLightMapMgr::CreateDefaults(DWORD)
{
    // Each default is checked by itself, so the list may already hold other styles, and a second
    // run adds nothing.
    for (const SDefaultStyle& d : s_defaults) {
        CString existing;
        // Only the presence of the name counts; the text found is not examined.
        if (m_definitions.Lookup(d.m_name, existing))
            continue;
        CTitleHighLight style;
        style.m_effects.m_wFlags = d.m_flags;
        style.m_effects.m_colour = d.m_colour;
        m_definitions.SetAt(d.m_name, style.ToString());
        m_ids.SetAt(d.m_name, TITLE_HIGHLIGHT_ID);
    }
}

void CTitleHighLightMapMgr::GetFixedNames(CStringArray& names) const
{
    // The base class's names are kept and these are added to them. They repeat the names in
    // s_defaults except "Default", so a new default that must not be edited has to be listed here
    // as well.
    CRegDocConfigObjectMapMgr::GetFixedNames(names);
    names.Add("");
    names.Add("Bold");
    names.Add("Blue");
    names.Add("Indigo");
}

void CTitleHighLightMapMgr::GetUndeletableNames(CStringArray& names) const
{
    // Starting from the fixed names ensures that whatever cannot be edited cannot be deleted
    // either. "Default" is added only here, so its look may be changed while the entry itself
    // stays.
    GetFixedNames(names);
    names.Add("Default");
}

// ---- Style names to output ------------------------------------------------------------------------------

COLORREF GetTitleHighlightColour(const CMapStringToString& styles, const CString& name)
{
    CTitleHighLight style;
    return LookupStyle(styles, name, style) ? style.m_effects.m_colour : AUTO_COLOUR;
}

void FormatTitleHighlightStyle(CString& out, const CMapStringToString& styles, const CString& name)
{
    CTitleHighLight style;
    // The output is assigned in both cases, so text left in it from an earlier call never survives
    // an unknown name.
    out = LookupStyle(styles, name, style) ? TextStyleToMarkup(style.m_effects) : CString();
}

void FormatTitleHighlightHtml(CString& out, const CMapStringToString& styles, const CString& name, BOOL bOpening)
{
    CTitleHighLight style;
    out = LookupStyle(styles, name, style) ? MarkupToHtml(style.m_effects, bOpening != FALSE) : CString();
}

void FormatTitleHighlightColourHex(CString& out, const CMapStringToString& styles, const CString& name)
{
    CTitleHighLight style;
    out = LookupStyle(styles, name, style) ? TextStyleColourToText(style.m_effects) : CString();
}

CString FormatTitleHighlightText(const CMapStringToString& styles, ETitleHighlightText what, const CString& name)
{
    CString out;
    // A value with no case of its own leaves the result empty.
    switch (what) {
    case tht_style:
        FormatTitleHighlightStyle(out, styles, name);
        break;
    case tht_htmlcolour:
        FormatTitleHighlightColourHex(out, styles, name);
        break;
    case tht_htmleffectson:
    case tht_htmleffectsoff:
        // Both HTML cases arrive here, and the comparison picks the opening tags for one and the
        // closing tags for the other.
        FormatTitleHighlightHtml(out, styles, name, what == tht_htmleffectson);
        break;
    }
    return out;
}

void InstallTitleHighlightTexts()
{
    // Texts and colours are installed together, so that both are derived from the same style
    // definitions.
    SetTitleHighlightTextFn(FormatTitleHighlightText);
    SetTitleHighlightColourFn(GetTitleHighlightColour);
}
