/*
 * Keeps a text style as a face, a size and effects, reads and writes it as comma-separated text,
 * and turns it into a device font. The manager class holds the named definitions of a document,
 * and GetTextStyleMap exposes that map so that FromStringOrName can resolve a name. From there
 * FillLogFont and CreateFont build the font for a device and scale.
 */
#include "typeset/TextStyle.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

#include "foundation/NamedColours.h"
#include "foundation/NumberText.h"
#include "foundation/Terms.h"

#include "typeset/TextStyleSet.h"

#include <algorithm>
#include <cstring>

namespace {
TextStyleEditor& Editor()
{
    // The function-local static is constructed on first use, so an editor can be installed at any
    // point, even during static initialisation.
    static TextStyleEditor editor;
    return editor;
}
}  // namespace

IMPLEMENT_DYNCREATE(CTextStyle, CConfigObject)

CConfigObject* CTextStyle::Clone() const
{
    auto* p = new CTextStyle;
    p->m_nId = m_nId;
    p->m_strFace = m_strFace;
    p->m_nSize = m_nSize;
    p->m_effects = m_effects;
    p->m_strColourRead = m_strColourRead;
    p->m_colourRead = m_colourRead;
    return p;
}

// The remembered colour spelling is left out: two styles with the same colour are equal even if
// they would be saved with different spellings.
BOOL CTextStyle::IsEqual(const CCloneableObject& other) const
{
    const auto* o = dynamic_cast<const CTextStyle*>(&other);
    return o && o->m_nId == m_nId && o->m_effects.m_wFlags == m_effects.m_wFlags &&
           o->m_effects.m_colour == m_effects.m_colour && o->m_nSize == m_nSize && o->m_strFace == m_strFace;
}

void CTextStyle::Reset()
{
    m_nId = TEXT_STYLE_ID;
    m_strFace = "Times New Roman";
    m_nSize = 10;
    m_effects = CTextStyleFlags();
    m_strColourRead.Empty();
}

CString CTextStyle::SaveToString() const
{
    // Joined, not formatted, so that a face holding a null character is written whole; the
    // colour in the spelling it was read in while it is that colour.
    CString size;
    size.Format("%d", m_nSize);
    const CString colour = m_effects.m_colour == m_colourRead ? m_strColourRead : CString();
    return m_strFace + "," + size + "," + TextStyleToNames(m_effects, colour);
}

// The face must not be empty and a size is required; the effects are optional. In "Arial,12" the
// comma is at 5 and the size is read from 6. The face is stored before the size is checked, so
// after FALSE the style may be partly changed, and FromStringOrName resets it for that reason.
BOOL CTextStyle::LoadFromString(const CString& text)
{
    const int first = text.Find(',');
    if (first <= 0)
        return FALSE;
    m_strFace = text.Left(first);
    const int second = text.Find(',', first + 1);
    CString size;
    m_strColourRead.Empty();
    if (second < 0) {
        size = text.Mid(first + 1);
        m_effects = CTextStyleFlags();
    } else {
        size = text.Mid(first + 1, second - first - 1);
    }
    int value = 0;
    if (!StrToInt(size, value))
        return FALSE;
    m_nSize = value;
    if (second >= 0) {
        ParseTextStyle(m_effects, text.Mid(second + 1), &m_strColourRead);
        // The colour is kept beside its spelling so that SaveToString can tell whether the effects
        // still have it.
        m_colourRead = m_effects.m_colour;
    }
    return TRUE;
}

CString CTextStyle::GetSummary() const
{
    CString summary;
    summary.Format("%s, %d pt", m_strFace.GetString(), m_nSize);
    const CString effects = TextStyleToDisplayText(m_effects);
    if (!effects.IsEmpty())
        summary += ", " + effects;
    return summary;
}

// Without an installed editor this returns TRUE and leaves the style unchanged.
BOOL CTextStyle::EditProperties(CWnd* pParent, const CString& caption, BOOL, void*, LPARAM)
{
    if (!Editor())
        return TRUE;
    return Editor()(*this, pParent, caption);
}

// A comma decides the case: text with one is read as a definition, text without one is looked up
// as a name. A null map finds no name. FALSE means that the style was loaded from the fallback
// definition instead.
BOOL CTextStyle::FromStringOrName(const CMapStringToString* pStyles, const CString& text, CTextStyle& style)
{
    style.Reset();
    if (text.Find(',') >= 0) {
        if (style.LoadFromString(text))
            return TRUE;
    } else {
        CString definition;
        if (pStyles && pStyles->Lookup(text, definition) && style.LoadFromString(definition))
            return TRUE;
    }
    style.Reset();
    style.LoadFromString(TEXT_STYLE_FALLBACK);
    return FALSE;
}

void CTextStyle::FillLogFont(int ppiY, LOGFONT& lf, double scale) const
{
    std::memset(&lf, 0, sizeof lf);
    Utf8CopyCut(lf.lfFaceName, LF_FACESIZE, m_strFace.GetString(), size_t(m_strFace.GetLength()));
    lf.lfWeight = (m_effects.m_wFlags & tsf_bold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (m_effects.m_wFlags & tsf_italic) ? 1 : 0;
    lf.lfUnderline = (m_effects.m_wFlags & tsf_underline) ? 1 : 0;
    // At least 4 pixels of character height, so that tiny styles still show.
    const int height = int(m_nSize * scale * ppiY / 72.0);
    // A negative height asks GDI for character height instead of cell height. At 96 pixels per
    // inch and scale 1, 10 points give 13.3, cut to 13 and stored as -13; 2 points give 2, raised
    // to 4.
    lf.lfHeight = -std::max(height, 4);
}

void CTextStyle::CreateFont(CDC* pDC, LOGFONT& lf, CFont& font, TEXTMETRIC* ptm, double scale) const
{
    FillLogFont(GetLayoutPPIY(pDC), lf, scale);
    // The CFont may still hold an earlier font, which has to be released before a new handle is
    // attached.
    font.DeleteObject();
    if (!font.CreateFontIndirect(&lf))
        font.CreateStockObject(SYSTEM_FONT);
    // The font is selected just long enough to read its metrics; putting the old one back leaves
    // the caller's device context as it was.
    if (ptm && pDC) {
        CFont* old = pDC->SelectObject(&font);
        pDC->GetTextMetrics(ptm);
        pDC->SelectObject(old);
    }
}

void SetTextStyleEditor(TextStyleEditor editor)
{
    Editor() = std::move(editor);
}

// ---- CTextStyleMapMgr ---------------------------------------------------------------------------

CTextStyleMapMgr::CTextStyleMapMgr() : CRegDocConfigObjectMapMgr(TEXT_STYLE_LIST, 211)
{
    m_strKindName = GetKindName();
    m_strPluralName = GetPluralKindName();
    m_strNote = GetDescription();
    CConfigObjectKindCallbacks<CTextStyle, &CTextStyleMapMgr::GetKindName>::Install(*this);
    m_listOptions.pObjectClass = RUNTIME_CLASS(CTextStyle);
    m_listOptions.strButtonNoun = "Style";
}

const CString& CTextStyleMapMgr::GetKindName()
{
    static const CString text("Text Style");
    return text;
}

const CString& CTextStyleMapMgr::GetPluralKindName()
{
    static const CString text("Text Styles");
    return text;
}

const CString& CTextStyleMapMgr::GetDescription()
{
    // The terms are expanded once, on the first call, and that text is returned from then on.
    static const CString text = ExpandTerms(
        "A text style is simply a description of a typeface (font), and formatting characteristics such as "
        "~colour~, bold, italic etc.\r\n\r\nPedivar uses many predefined text styles in various places, but you can "
        "~customise~ these by selecting 'Text Styles' from the Configure menu.");
    return text;
}

void CTextStyleMapMgr::CreateDefaults(DWORD)
{
    int count = 0;
    const STextStyleDefault* defaults = GetTextStyleDefaults(count);
    for (int i = 0; i < count; ++i) {
        CString existing;
        // A definition already present under a default's name wins, so changed styles survive and
        // only absent ones are added.
        if (m_definitions.Lookup(defaults[i].m_name, existing))
            continue;
        CTextStyle style;
        style.LoadFromString(defaults[i].m_definition);
        m_definitions.SetAt(defaults[i].m_name, defaults[i].m_definition);
        // The ids are kept under the same names as the definitions, so an entry is added to both
        // maps together.
        m_ids.SetAt(defaults[i].m_name, style.m_nId);
    }
}

// These are the same names CreateDefaults fills in, whether or not their definitions have been
// changed since.
void CTextStyleMapMgr::GetUndeletableNames(CStringArray& names) const
{
    names.RemoveAll();
    int count = 0;
    const STextStyleDefault* defaults = GetTextStyleDefaults(count);
    for (int i = 0; i < count; ++i)
        names.Add(defaults[i].m_name);
}

// Both arrays are emptied first and filled in step, so one index gives a name and its definition.
void GetBuiltInTextStyles(CStringArray& names, CStringArray& definitions)
{
    names.RemoveAll();
    definitions.RemoveAll();
    int count = 0;
    const STextStyleDefault* defaults = GetTextStyleDefaults(count);
    for (int i = 0; i < count; ++i) {
        names.Add(defaults[i].m_name);
        definitions.Add(defaults[i].m_definition);
    }
}

const CMapStringToString* GetTextStyleMap(const CRegDoc* pDoc)
{
    // The list number is used as an index, so the count has to be greater than it. The result is
    // null without a document or manager; otherwise it points into the manager, which keeps
    // ownership.
    if (!pDoc || pDoc->GetConfigObjectMapMgrCount() <= TEXT_STYLE_LIST)
        return nullptr;
    const CRegDocConfigObjectMapMgr* pMgr = pDoc->GetConfigObjectMapMgr(TEXT_STYLE_LIST);
    return pMgr ? &pMgr->m_definitions : nullptr;
}
