/*
 * Holds the details block of a form, saves and loads it, and generates its texts. CDetailsBox
 * wraps a CDetailsBoxData and adds a field prefix; the data consists of a kind, a style, a custom
 * flag and custom texts. BuildTextArea takes the custom texts when the flag is set and otherwise
 * has BuildDefaultDetailsTexts compose them from kind and style. Generated texts are not part of
 * the saved string, so a change to the defaults also shows in boxes that were saved earlier.
 */
#include "forms/DetailsBox.h"

#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"
#include "foundation/Terms.h"

#include "typeset/DetailsMarkup.h"
#include "typeset/StyleConfig.h"

IMPLEMENT_DYNAMIC(CDetailsBox, CBox)

// ---- data -------------------------------------------------------------------------------------

CDetailsBoxData::CDetailsBoxData(int nKind) : m_nKind(nKind)
{
    // Set once, before the reset: clearing the style leaves this alignment alone, so later resets
    // need not repeat it.
    m_style.m_nDefaultAlign = 8;  // south-west
    ResetKeepingKind();
}

void CDetailsBoxData::Reset()
{
    m_customTexts.Reset();
    for (CString& style : m_customTexts.m_styles)
        style = "Default";
    m_nUseCustomStyle = 0;
    m_style.Clear();
    m_nKind = 0;
}

void CDetailsBoxData::ResetKeepingKind()
{
    // Reset puts the kind back to 0, so it is carried around the call.
    const int kind = m_nKind;
    Reset();
    m_nKind = kind;
}

BOOL CDetailsBoxData::IsEqual(const CDetailsBoxData& other) const
{
    // The flag is compared as set or not set, so two different nonzero values count as equal. The
    // custom texts are compared even while the flag is off.
    return (m_nUseCustomStyle != 0) == (other.m_nUseCustomStyle != 0) && m_style == other.m_style &&
           m_nKind == other.m_nKind && m_customTexts.IsEqual(other.m_customTexts);
}

CString CDetailsBoxData::ToString() const
{
    // FromString expects exactly these five items for version "d", so an added or moved item needs
    // a new version letter there.
    CStringArray a;
    a.Add("d");
    a.Add(StyleKindToLetter(m_nKind));
    a.Add(m_style.ToString());
    a.Add(Bool3ToStr(m_nUseCustomStyle));
    a.Add(m_customTexts.ToString());
    return PackStringArray(a);
}

BOOL CDetailsBoxData::FromString(LPCTSTR text)
{
    // The reset comes first and the items are read into locals that are assigned at the very end.
    // A failure at any point therefore leaves a cleared object with its former kind, never a
    // half-read one.
    ResetKeepingKind();
    CStringArray a;
    if (!text || !UnpackStringArray(text, a) || a.GetSize() < 1)
        return FALSE;
    const CString version = a[0];
    const INT_PTR n = a.GetSize();
    const bool fiveItems = version == "a" || version == "b" || version == "d";
    if (!(fiveItems && n == 5) && !(version == "c" && n == 8))
        return FALSE;
    int kind = m_nKind;
    if (!StyleKindFromLetter(a[1], kind))
        return FALSE;
    // The older forms keep only option words; clearing keeps the default alignment.
    CStyleSpec style = m_style;
    BOOL styleRead = FALSE;
    if (version == "a") {
        styleRead = style.FromOptionWordText(a[2]);
    } else if (version == "b") {
        styleRead = style.FromOptionWordHex(a[2]);
    } else if (version == "c") {
        const CString words[STYLE_WORDS] = {a[2], a[3], a[4], a[5]};
        styleRead = style.FromOptionWordsHex(words);
    } else {
        styleRead = style.FromString(a[2]);
    }
    // Version "c" spreads the style over items 2 to 5, so the flag is item 6 and the custom texts
    // are item 7. In the other versions they are items 3 and 4.
    const INT_PTR next = version == "c" ? 6 : 3;
    int useCustom = 0;
    CTextArea custom;
    if (!styleRead || !StrToBool3(a[next], useCustom) || !custom.FromString(a[next + 1]))
        return FALSE;
    m_nKind = kind;
    m_style = style;
    m_nUseCustomStyle = useCustom;
    m_customTexts = custom;
    return TRUE;
}

// The prefix is applied to the area that is handed out, so the stored custom texts stay without
// it. While the flag is off they remain stored but are not used.
void CDetailsBoxData::BuildTextArea(CTextArea& area, const CString& prefix) const
{
    area.Reset();
    if (!m_nUseCustomStyle)
        BuildDefaultDetailsTexts(area, m_nKind, m_style);
    else
        area = m_customTexts;
    if (!prefix.IsEmpty())
        area.PrefixFieldTokens(prefix);
}

// ---- generated texts --------------------------------------------------------------------------

namespace {

// Keeps references to the caller's area and style, so it must not outlive them.
struct CDetailsTexts {
    CTextArea& area;
    int kind;
    const CStyleSpec& style;

    CString Name(LPCTSTR prefix) const { return BuildDetailsNameMarkup(style, kind, 2, prefix, "^"); }
    // In the calls below, mask 8 goes with the father, 2 with the mother and 16 with the mating
    // itself. Di passes 0 and a position instead, with the filter on.
    CString D(UINT mask, int layout, BOOL filter = FALSE, int align = 0) const
    {
        return BuildDetailsMarkup(mask, kind, style, layout, filter, align, 0);
    }
    // The details of position i: one per line in the top row and the centre, tabbed beside
    // the others (or one per line everywhere).
    CString Di(int i, bool layout0Everywhere) const { return D(0, layout0Everywhere || i <= 2 ? 0 : 1, TRUE, i); }
    bool PedigreeOf() const { return DetailsStyleIncludesPedigreeOf(style, kind) != FALSE; }
    void Set(int position, LPCTSTR styleName, const CString& text) const { area.SetEntry(position, styleName, text); }

    // Both parents with their details, the between text in the middle, the mating's own
    // details below.
    CString Parents(LPCTSTR between) const
    {
        return "{k+}{h+1}{b+}{s+}" + Name("Father") + "{k-}" + "[e,\r\n,[m" + D(8, 2) + "]]" + between +
               "{k+}{h+1}{b+}{s+}" + Name("Mother") + "{k-}" + "[e,\r\n,[m" + D(2, 2) + "]]" + "[e,\r\n\r\n,[m" +
               D(16, 0) + "]]";
    }
    CString Couple() const { return "{h+10%}" + Name("Father") + "{h-}\r\nx\r\n{h+10%}" + Name("Mother") + "{h-}"; }
};

}  // namespace

void BuildDefaultDetailsTexts(CTextArea& area, int nKind, const CStyleSpec& style)
{
    area.Reset();
    const CDetailsTexts t{area, nKind, style};
    switch (nKind) {
    // Position 1 is left out of the loop because it carries the name as well. Its own details
    // follow the name, and the switch to the details style is added only when there are some. Kind
    // 2 enlarges the name by 40%, or by 10% below a "Pedigree of" line.
    case 1:
    case 2: {
        for (int i = 0; i < TEXT_AREA_POSITIONS; ++i) {
            if (i == 1)
                continue;
            t.Set(i, "Pedigree - Details", t.Di(i, false));
        }
        const CString d1 = t.Di(1, false);
        CString h = "{h+10%}";
        if (nKind == 2)
            h = t.PedigreeOf() ? "~Pedigree~ ~Of~\r\n{h+10%}" : "{h+40%}";
        t.Set(1, "Pedigree - Name",
              h + t.Name(nullptr) + "{h-}" + (d1.IsEmpty() ? CString() : CString("{fPedigree - Details}\r\n")) + d1);
        break;
    }
    case 3:
    case 4: {
        LPCTSTR styleName = nKind == 3 ? "Label" : "Normal";
        for (int i = 0; i < TEXT_AREA_POSITIONS; ++i) {
            const CString di = t.Di(i, true);
            CString text = di;
            // Position 6 also carries the name. Kind 3 adds a line break only when details follow,
            // while kind 4 ends the name with a colon and a break in either case.
            if (i == 6) {
                const CString name = "{s+}{h+20%}" + t.Name(nullptr) + "{h-}{s-}";
                text = nKind == 3 ? name + (di.IsEmpty() ? CString() : CString("\r\n")) + di : name + ":\r\n" + di;
            }
            t.Set(i, styleName, text);
        }
        break;
    }
    // The loop starts at 1 because position 0, the centre, is composed separately: one name for
    // kind 5, both parents' names for 9 and 13.
    case 5:
    case 9:
    case 13: {
        for (int i = 1; i < TEXT_AREA_POSITIONS; ++i)
            t.Set(i, "Pedigree Cover Sheet - Details", t.Di(i, false));
        const CString d0 = t.Di(0, false);
        const CString details = (d0.IsEmpty() ? CString() : CString("{fPedigree Cover Sheet - Details}\r\n")) + d0;
        CString centre;
        if (nKind == 5) {
            centre = (t.PedigreeOf() ? "~Pedigree~ ~Of~\r\n" : "") + CString("{s+}{h+20%}") + t.Name(nullptr) +
                     "{h-}{s-}\r\n\r\n\r\n" + details;
        } else {
            const CString of = nKind == 9 ? "~LitterPedigree~ ~Of~\r\n" : "~TrialMatingPedigree~ ~Of~\r\n";
            centre = (t.PedigreeOf() ? of : CString()) + t.Couple() + details;
        }
        t.Set(0, "Pedigree Cover Sheet", centre);
        break;
    }
    case 6:
    case 11:
        t.Set(1, "Normal", t.Parents("{v2}x{v2}"));
        break;
    case 7:
        t.Set(6, "Mating Cert. - Details", "<Tag>");
        t.Set(0, "Mating Cert. - Details", t.Parents("{v2}~wasmatedto~{v2}"));
        break;
    case 8:
        t.Set(6, "Litter Cert. - Details", "<Tag>");
        t.Set(0, "Litter Cert. - Details", t.Parents("{v2}x{v2}"));
        break;
    case 10:
    // Uses two positions: the couple goes into 1 and the details of both parents and the mating
    // into 8. The others stay as the reset left them.
    case 12: {
        const CString of = nKind == 10 ? "~LitterPedigree~ ~Of~\r\n" : "~TrialMatingPedigree~ ~Of~\r\n";
        t.Set(1, nKind == 10 ? "Litter Pedigree - Heading" : "Trial Mating - Heading",
              (t.PedigreeOf() ? of : CString()) + t.Couple());
        const CString father = ExpandTerms("~Father~"), mother = ExpandTerms("~Mother~");
        const CString q = "[\r\nj[e,[m" + father + ": ],[m" + t.D(8, 2) + "]]\r\n[e,[m" + mother + ": ],[m" +
                          t.D(2, 2) + "]]\r\n" + t.D(16, 0) + "]";
        t.Set(8, nKind == 10 ? "Litter Pedigree - Details" : "Trial Mating - Details", q);
        break;
    }
    default:
        break;  // kind 0 and unknown kinds print nothing unless custom texts are used
    }
}

// ---- the box ----------------------------------------------------------------------------------

CDetailsBox::CDetailsBox(int nKind) : m_details(nKind)
{
    // The name is assigned after the base reset, here as in Reset, so that the reset cannot
    // replace it.
    CBuiltTextAreaBox::Reset();
    m_data.m_name = "Details";
}

BOOL CDetailsBox::IsEqual(const CCloneableObject& other) const
{
    auto* o = dynamic_cast<const CDetailsBox*>(&other);
    return o && IsEqualBase(*o) && m_details.IsEqual(o->m_details) && m_strFieldPrefix == o->m_strFieldPrefix;
}

void CDetailsBox::Reset()
{
    CBuiltTextAreaBox::Reset();
    // The kind given to the constructor survives a reset of the box.
    m_details.ResetKeepingKind();
    m_data.m_name = "Details";
    m_strFieldPrefix.Empty();
}

CString CDetailsBox::SaveToString() const
{
    CStringArray a;
    a.Add("b");
    // Written by CBox directly and read back by CBox::LoadFromString, so the two calls have to
    // stay a pair.
    a.Add(CBox::SaveToString());
    a.Add(m_details.ToString());
    a.Add(m_strFieldPrefix);
    return PackStringArray(a);
}

BOOL CDetailsBox::LoadFromString(LPCTSTR text)
{
    CStringArray a;
    if (!text || !UnpackStringArray(text, a) || a.GetSize() < 1)
        return FALSE;
    // Version "a" has no item for the prefix. Loading it empties the prefix, so none is left over
    // from the box's earlier content.
    const bool versionA = a[0] == "a" && a.GetSize() == 3;
    const bool versionB = a[0] == "b" && a.GetSize() == 4;
    if (!versionA && !versionB)
        return FALSE;
    if (!CBox::LoadFromString(a[1]) || !m_details.FromString(a[2]))
        return FALSE;
    m_strFieldPrefix = versionB ? a[3] : CString();
    return TRUE;
}

void RegisterDetailsBoxKind()
{
    // The factory creates the box without naming a kind; the saved one arrives when LoadFromString
    // reads the details.
    RegisterBoxKind('d', [] { return std::unique_ptr<CBox>(std::make_unique<CDetailsBox>()); });
}
