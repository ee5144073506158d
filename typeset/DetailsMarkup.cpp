/*
 * Turns a style's selected options into markup text with fields such as "<FatherName>" left in it
 * to be filled in later; no animal data is read here. The two name builders translate style
 * settings into flags and hand them to BuildTitledNameMarkup, which assembles the string piece by
 * piece. The two details builders collect entries from an option catalogue, let OrderEntries apply
 * the user's order, then wrap each entry in the syntax of the requested layout. Some layouts are
 * plain typesetter text and others HTML, so escaping, line ends and blanks differ between them. An
 * unsupported layout or an empty selection gives an empty string.
 */
#include "typeset/DetailsMarkup.h"

#include "foundation/FixedBufString.h"
#include "foundation/Terms.h"
#include "foundation/TextUtil.h"

#include "typeset/HtmlTextWriter.h"
#include "typeset/StyleConfig.h"

#include <algorithm>
#include <vector>

namespace {

using CBuilder = CFixedBufString<2000>;

// Lets callers pass a null pointer for an omitted text; it then counts as empty in the checks
// further on.
CString Str(LPCTSTR p)
{
    return CString(p ? p : "");
}

// A catalogue markup for one animal: "%s" is the field prefix, "%%" a percent sign.
CString FillPrefix(const CString& markup, const CString& prefix)
{
    // A single pass over the markup, so an inserted prefix is not itself scanned for "%". With
    // prefix "Father", "<%sName> 5%%" becomes "<FatherName> 5%". A "%" followed by something else,
    // or at the very end, is copied unchanged.
    CString out;
    for (int i = 0; i < markup.GetLength(); ++i) {
        if (markup[i] == '%' && i + 1 < markup.GetLength() && markup[i + 1] == 's') {
            out += prefix;
            ++i;
        } else if (markup[i] == '%' && i + 1 < markup.GetLength() && markup[i + 1] == '%') {
            out += '%';
            ++i;
        } else {
            out += markup[i];
        }
    }
    return out;
}

// An empty label gives an empty string even when labels are on, so no stray ": " is left in front
// of the value.
CString LabelPart(const CString& label, BOOL bLabels)
{
    return bLabels && !label.IsEmpty() ? label + ": " : CString();
}

// "_" is the typesetter's unbreakable space: labels and literal texts stay on one line.
CString Unbreakable(CString text)
{
    // The replacement covers the whole text passed in, markup included, so use it only where no
    // ordinary blank has to survive.
    text.Replace(' ', '_');
    return text;
}

// A details entry: one per selected option (and per parent for matings).
struct CEntry {
    // Ancestor details fill only label1 and markup1. Entries for a form's subject may have a
    // second part: ident1 and ident2 identify the two values, and combined is the label for
    // showing both as one.
    CString label1, markup1, ident1, label2, markup2, ident2, combined;
    BOOL showWhenEmpty = FALSE;
    int option = -1;
    // A non-empty ident1 is what marks an entry as two-part, whatever the second label or markup
    // holds.
    bool TwoPart() const { return !ident1.IsEmpty(); }
};

// Customised options first, in the user's order, then the rest as collected.
std::vector<CEntry> OrderEntries(std::vector<CEntry> entries, const CStyleSpec& spec)
{
    // Each customisation moves at most one entry, the first with its option number; those that
    // match nothing are skipped. Collected options 3, 5, 7 with customisations 7, 9, 3 come out as
    // 7, 3, 5.
    std::vector<CEntry> ordered;
    for (INT_PTR i = 0; i < spec.m_customisations.GetSize(); ++i) {
        CStyleFieldCustomisation c;
        if (!c.FromString(spec.m_customisations[i]))
            continue;
        auto it =
            std::find_if(entries.begin(), entries.end(), [&](const CEntry& e) { return e.option == c.m_nOption; });
        if (it != entries.end()) {
            ordered.push_back(*it);
            // The moved entry must leave the source list, or the final insert would add it a
            // second time.
            entries.erase(it);
        }
    }
    ordered.insert(ordered.end(), entries.begin(), entries.end());
    return ordered;
}

// The HTML of one details line: the label in its style, then the value; nothing when the
// value is empty unless it is shown anyway.
CString HtmlRow(const CString& open, const CString& close, const CString* label, const CString& markup,
                BOOL bShowWhenEmpty)
{
    // The style tags are added only around a label that exists, so a null or empty label leaves no
    // empty tag pair behind.
    CHtmlTextWriter w;
    w.AppendDetailLine("", "", label && !label->IsEmpty() ? open + *label + close : CString(), markup, bShowWhenEmpty);
    return w.GetText();
}

}  // namespace

// ---- names ------------------------------------------------------------------------------------

CString BuildTitledNameMarkup(UINT flags, LPCTSTR prefix, LPCTSTR secondPrefix, LPCTSTR pictureField, int htmlWidth,
                              int htmlHeight, LPCTSTR htmlImageBase)
{
    // Pieces are appended in output order: missing test, picture, background on, highlight on,
    // name, highlight off, additional titles, tags, background off. What is opened under a flag is
    // closed under the same flag, so a change to one end needs the matching change at the other.
    const CString p = Str(prefix), q = Str(secondPrefix), field = Str(pictureField);
    const bool html = (flags & NAMEMARKUP_HTML) != 0;
    CString name;
    name.Format((flags & NAMEMARKUP_FULL_TITLE) ? "<%sFullTitledName>" : "<%sShortTitledName>", p.GetString());
    CBuilder b;
    CString part;
    if (flags & NAMEMARKUP_MISSING_TEST) {
        // Leaves two brackets open: the rest of the name markup becomes the last argument of this
        // test, and the "]]" appended at the end closes it.
        part.Format("[s[m%s],,[m<%sShowMissingAncestorsAs>],[m", name.GetString(), q.GetString());
        b.Append(part);
    }
    // The picture sits inside "[e,...]" together with its line break, so an animal without a
    // picture gets no blank line. "%%" passes through Format and comes out as the single "%" that
    // marks the value's place.
    if (!field.IsEmpty()) {
        if (!html) {
            part.Format("[e,{p%%|||s}\r\n,[u[m<%s%s>]]]", p.GetString(), field.GetString());
        } else {
            // The picture's file name under the image base (which the caller made safe), or its
            // full path; the value comes percent-encoded for the "src".
            const bool byName = (flags & NAMEMARKUP_HTML_PICTURE_BY_NAME) != 0;
            const CString src = byName ? Str(htmlImageBase) : CString();
            // The backslash keeps the tag's "<" from being read as the start of a field, which is
            // how "<" is used elsewhere in this markup. With image base "img/" and file name
            // "a.jpg" the source becomes "img/a.jpg".
            part.Format("[e,\\<img src=\"%s%%\" width=\"%d\" height=\"%d\">\\<br>,[u[m<%s%s,%s>]]]", src.GetString(),
                        htmlWidth, htmlHeight, p.GetString(), field.GetString(),
                        byName ? "htmlimagefilename" : "htmlimagepath");
        }
        b.Append(part);
    }
    if (flags & NAMEMARKUP_BACKGROUND) {
        part.Format(html ? "<%sAncestorBkHTMLOn>" : "{k+}<%sAncestorBkEscape>", p.GetString());
        b.Append(part);
    }
    if (flags & NAMEMARKUP_TITLE_HIGHLIGHT) {
        part.Format(html ? "<%sTitleHighlightStyle,htmleffectson>" : "{k+}<%sTitleHighlightStyle>", p.GetString());
        b.Append(part);
    }
    if (flags & NAMEMARKUP_STRIP_PREFIX) {
        // The blank after the user name field belongs to the text to be stripped, so the remaining
        // name does not start with a blank.
        b.Append("[xs,[m");
        b.Append(name);
        b.Append("],[m<LicUserFullName>] ]");
    } else {
        b.Append(name);
    }
    if (flags & NAMEMARKUP_TITLE_HIGHLIGHT) {
        part.Format(html ? "<%sTitleHighlightStyle,htmleffectsoff>" : "{k-}", p.GetString());
        b.Append(part);
    }
    if (flags & NAMEMARKUP_ADDITIONAL_TITLES) {
        // The leading blank and the highlight codes are inside the conditional, so a name without
        // additional titles gets neither. This text is appended without Format, hence the single
        // "%" for the value below.
        b.Append("[e, ");
        if (flags & NAMEMARKUP_TITLE_HIGHLIGHT) {
            part.Format(html ? "<%sAdditionalTitlesHighlightStyle,htmleffectson>"
                             : "{k+}<%sAdditionalTitlesHighlightStyle>",
                        p.GetString());
            b.Append(part);
        }
        b.Append("%");
        if (flags & NAMEMARKUP_TITLE_HIGHLIGHT) {
            part.Format(html ? "<%sAdditionalTitlesHighlightStyle,htmleffectsoff>" : "{k-}", p.GetString());
            b.Append(part);
        }
        part.Format(",[m[j<%sAdditionalTitles>]]]", p.GetString());
        b.Append(part);
    }
    // Tag symbols are written for typeset output only; in HTML the flag has no effect.
    if (!html && (flags & NAMEMARKUP_TAGS)) {
        // The blank only before symbols that are there: none before the details' comma.
        part.Format("[e, %%,[m<%sTags,0>]]", p.GetString());
        b.Append(part);
    }
    if (flags & NAMEMARKUP_BACKGROUND) {
        if (html)
            part.Format("<%sAncestorBkHTMLOff>", p.GetString());
        else
            part = "{k-}";
        b.Append(part);
    }
    if (flags & NAMEMARKUP_MISSING_TEST)
        b.Append("]]");
    return CString(b.GetString());
}

CString BuildAncestorMarkupWithPicture(const CStyleSpec& spec, UINT callerFlags, LPCTSTR prefix, LPCTSTR secondPrefix,
                                       int htmlWidth, int htmlHeight, bool pictureByName, LPCTSTR htmlImageBase)
{
    // Only the low eight bits of the caller's flags are kept; the background is always added, and
    // the rest follows from the style.
    UINT flags = (callerFlags & 0xFF) | NAMEMARKUP_BACKGROUND;
    if (AncestorStyleUsesFullTitle(spec))
        flags |= NAMEMARKUP_FULL_TITLE;
    if (AncestorStyleHasAdditionalTitles(spec))
        flags |= NAMEMARKUP_ADDITIONAL_TITLES;
    if (AncestorStyleStripsUserPrefix(spec))
        flags |= NAMEMARKUP_STRIP_PREFIX;
    if (!AncestorStyleExcludesTagSymbols(spec))
        flags |= NAMEMARKUP_TAGS;
    if (pictureByName)
        flags |= NAMEMARKUP_HTML_PICTURE_BY_NAME;
    // At most one picture is used: the first selected in the order 1 to 4. With none selected the
    // null pointer reaches BuildTitledNameMarkup, which then leaves the picture out.
    LPCTSTR picture = AncestorStyleHasPicture1(spec)   ? "PictureFileName1"
                      : AncestorStyleHasPicture2(spec) ? "PictureFileName2"
                      : AncestorStyleHasPicture3(spec) ? "PictureFileName3"
                      : AncestorStyleHasPicture4(spec) ? "PictureFileName4"
                                                       : nullptr;
    return BuildTitledNameMarkup(flags, prefix, secondPrefix, picture, htmlWidth, htmlHeight, htmlImageBase);
}

CString BuildDetailsNameMarkup(const CStyleSpec& spec, int nKind, UINT callerFlags, LPCTSTR prefix,
                               LPCTSTR secondPrefix)
{
    // Works like the ancestor variant with the settings of this style kind, but adds neither
    // background nor picture.
    UINT flags = callerFlags & 0xFF;
    if (DetailsStyleUsesFullTitle(spec, nKind))
        flags |= NAMEMARKUP_FULL_TITLE;
    if (DetailsStyleHasAdditionalTitles(spec, nKind))
        flags |= NAMEMARKUP_ADDITIONAL_TITLES;
    if (DetailsStyleStripsUserPrefix(spec, nKind))
        flags |= NAMEMARKUP_STRIP_PREFIX;
    if (!DetailsStyleExcludesTagSymbols(spec, nKind))
        flags |= NAMEMARKUP_TAGS;
    return BuildTitledNameMarkup(flags, prefix, secondPrefix);
}

CString GetFirstParentPrefix(int nKind)
{
    // An empty prefix addresses the subject itself: "<%sName>" becomes "<Name>" for group 1 and
    // "<FatherName>" for other groups.
    return StyleKindGroup(nKind) == 1 ? CString() : CString("Father");
}

// ---- ancestor details -------------------------------------------------------------------------

CString BuildAncestorDetailsMarkup(const CStyleSpec& spec, int nLayout, BOOL bFilter, int nAlign, LPCTSTR prefix,
                                   LPCTSTR leadingText, int nGeneration)
{
    if (nLayout < 0 || nLayout > 7)
        return CString();
    CStyleConfigInfo& info = GetAncestorStyleConfigInfo();
    const CString p = Str(prefix), leading = Str(leadingText);
    const BOOL bLabels = spec.IsSelected(STYLEOPT_INCLUDE_LABELS);
    // Alignment filtering applies to layouts 0 and 1 only; elsewhere bFilter and nAlign are
    // ignored.
    const bool filter = bFilter && (nLayout == 0 || nLayout == 1);
    std::vector<CEntry> entries;
    for (int i = 0; i < info.GetCount(); ++i) {
        const CStyleOption& o = info.GetOption(i);
        if (o.label.IsEmpty())
            continue;
        // Layout 6 with generation -1 includes the sex option even when the style does not select
        // it. The option still needs a label to get past the check above.
        const bool selected =
            info.IsOptionSelected(i, spec) || (nLayout == 6 && nGeneration == -1 && o.number == ANCOPT_SEX);
        if (!selected)
            continue;
        // Starts from the style's default alignment before the stored customisation is looked up,
        // so the filter below has an alignment to compare for options the user has not customised.
        CStyleFieldCustomisation c(spec.m_nDefaultAlign);
        info.GetCustomisation(i, spec.m_customisations, c);
        if (filter && c.m_nAlign != nAlign)
            continue;
        CEntry e;
        // A custom label replaces the catalogue label even when it is empty, which is how an item
        // can be shown without its label.
        e.label1 = c.m_nUseCustomLabel ? c.m_strLabel : o.label;
        e.markup1 = FillPrefix(nLayout == 6 ? o.markup2 : o.markup, p);
        e.showWhenEmpty = c.m_nShowWhenEmpty != 0;
        e.option = o.number;
        entries.push_back(e);
    }
    entries = OrderEntries(std::move(entries), spec);
    if (entries.empty())
        return CString();

    CBuilder b;
    switch (nLayout) {
    case 6: {
        // Items are joined by ", " inside one argument, and the animal's name field follows as the
        // last one. The show-when-empty setting is not consulted in this layout.
        b.Append("[;%!e;[m");
        for (size_t i = 0; i < entries.size(); ++i) {
            if (i > 0)
                b.Append(", ");
            b.Append(LabelPart(entries[i].label1, bLabels));
            b.Append(entries[i].markup1);
        }
        b.Append("];[m<");
        b.Append(p);
        b.Append("Name>]]");
        return CString(b.GetString());
    }
    case 7: {
        CTextStyleFlags labelStyle;
        labelStyle.m_wFlags = 0x82;
        labelStyle.m_colour = AUTO_COLOUR;
        CString open = MarkupToHtml(labelStyle, true), close = MarkupToHtml(labelStyle, false);
        // The generated tags go through the same markup as the fields, so their "<" must be
        // escaped to stay literal.
        open.Replace("<", "\\<");
        close.Replace("<", "\\<");
        for (const CEntry& e : entries)
            b.Append(HtmlRow(open, close, bLabels ? &e.label1 : nullptr, e.markup1, e.showWhenEmpty));
        return CString(b.GetString());
    }
    case 4:
        // Items follow each other without line breaks, each starting with the leading text, which
        // no other layout uses. For leading text "; ", label "Sex" and value "M" the result is ";
        // Sex: M"; an empty value drops the leading text too, unless the item is shown anyway.
        for (const CEntry& e : entries) {
            const CString label = LabelPart(e.label1, bLabels);
            if (e.showWhenEmpty) {
                b.Append(leading + label + e.markup1);
            } else {
                // Without a "%" the value follows the label.
                b.Append("[e,[m" + leading + label + "],[m" + e.markup1 + "]]");
            }
        }
        return CString(b.GetString());
    default:
        break;
    }
    // Layouts 0 to 3 and 5: one item per line or joined.
    b.Append(nLayout == 0 || nLayout == 2 ? "[\r\nj" : "[j");
    // Each item carries its own line end for the surrounding join. In the conditional form the
    // line end is inside "[e,...]", so an empty value removes the whole line and not just its
    // text.
    for (const CEntry& e : entries) {
        const CString label = LabelPart(e.label1, bLabels);
        if (e.showWhenEmpty)
            b.Append(label + e.markup1 + "\r\n");
        else
            b.Append("[e,[m" + label + "]%\r\n,[m" + e.markup1 + "]]");
    }
    b.Append("]");
    // Layout 5 keeps ordinary blanks and may therefore wrap; the others have each blank replaced.
    return nLayout == 5 ? CString(b.GetString()) : Unbreakable(b.GetString());
}

// ---- details of a form's subject --------------------------------------------------------------

CString BuildDetailsListLine(LPCTSTR label, LPCTSTR markup, BOOL bLabels, BOOL bShowWhenEmpty)
{
    // The plain form of a line: label, value, line end. Layouts 2 and 3 of BuildDetailsMarkup use
    // it, and the tabbed form reduces to it when labels are off.
    const CString part = LabelPart(Str(label), bLabels);
    if (bShowWhenEmpty)
        return part + Str(markup) + "\r\n";
    return "[e,[m" + part + "]%\r\n,[m" + Str(markup) + "]]";
}

// The last parameter is ignored, so a line with an empty value is dropped here even if its option
// asks to be shown.
CString BuildDetailsConditionalLine(LPCTSTR label, LPCTSTR markup, BOOL bLabels, BOOL)
{
    return "[e,[m" + LabelPart(Str(label), bLabels) + "]%\r\n,[m" + Str(markup) + "]]";
}

CString BuildDetailsTabbedLine(LPCTSTR label, LPCTSTR markup, BOOL bLabels, BOOL bShowWhenEmpty, int nTab)
{
    // Margin, tab and reset are set together or not at all, so the margin is put back to 0 before
    // the line ends. With tab 16, "Sex" and "M" give "{L16}Sex: {t}M{L0}" and the line end.
    CString margin, tab, reset;
    if (bLabels) {
        margin.Format("{L%d}", nTab);
        tab = "{t}";
        reset = "{L0}";
    }
    const CString part = LabelPart(Str(label), bLabels);
    if (bShowWhenEmpty)
        return margin + part + tab + Str(markup) + reset + "\r\n";
    return "[e,[m" + margin + part + tab + "]%" + reset + "\r\n,[m" + Str(markup) + "]]";
}

CString BuildDetailsPaddedLine(LPCTSTR label, LPCTSTR markup, BOOL bLabels, BOOL bShowWhenEmpty, int nWidth)
{
    CString padded;
    if (bLabels) {
        const CString l = Str(label);
        // Label, colon and blanks add up to nWidth + 2 characters, so values line up in a
        // fixed-pitch font. For width 10, "Sex" takes 3 + 1 + 8 = 12, and an empty label gets 12
        // blanks. The lower bound of 0 covers labels longer than the width.
        if (!l.IsEmpty())
            padded = l + ":" + CString(' ', std::max(0, nWidth - l.GetLength() + 1));
        else
            padded = CString(' ', std::max(0, nWidth + 2));
    }
    if (bShowWhenEmpty)
        return padded + Str(markup) + "\r\n";
    return "[e,[m" + padded + "]%\r\n,[m" + Str(markup) + "]]";
}

// Collects the subject's or the parents' entries, orders them, measures the labels, then writes
// them out as HTML rows for layout 5 or as one joined markup string for layouts 0 to 4.
CString BuildDetailsMarkup(UINT parentMask, int nKind, const CStyleSpec& spec, int nLayout, BOOL bFilter, int nAlign,
                           int nTableWidth, const CDetailsHtmlTable& table)
{
    const int group = StyleKindGroup(nKind);
    if (group != 1 && group != 2 && group != 4)
        return CString();
    CStyleConfigInfo& info = GetStyleConfigInfoForKind(nKind);
    const BOOL bLabels = spec.IsSelected(STYLEOPT_INCLUDE_LABELS);
    // An empty mask stands for the default parents. Group 1 has no parent sections, so its mask is
    // not used.
    if (group != 1 && parentMask == 0)
        parentMask = PARENTS_DEFAULT;
    const bool filter = bFilter && nLayout >= 0 && nLayout <= 2;

    // The entries of one section: selected options with a label whose markup does (parents)
    // or does not (the subject, a mating's own options) address an animal by prefix.
    std::vector<CEntry> entries;
    auto collect = [&](int section, const CString& prefix, const CString& labelPrefix) {
        for (int i = 0; i < info.GetCount(); ++i) {
            const CStyleOption& o = info.GetOption(i);
            if (o.label.IsEmpty() || !info.IsOptionSelected(i, spec))
                continue;
            const bool prefixed = o.markup.Find("%s") >= 0;
            // Section 1 takes only markup containing "%s", section 2 only markup without it, and
            // section 0 takes both. This keeps a mating's own options from being repeated for each
            // parent.
            if ((section == 1) != prefixed && section != 0)
                continue;
            CStyleFieldCustomisation c(spec.m_nDefaultAlign);
            info.GetCustomisation(i, spec.m_customisations, c);
            if (filter && c.m_nAlign != nAlign)
                continue;
            CEntry e;
            e.label1 = o.label;
            e.label2 = o.fields;  // the second label
            if (c.m_nUseCustomLabel) {
                // For a two-part option the custom label holds both labels, split at the first
                // comma: "Sire,Dam" gives "Sire" and "Dam". Blanks around the comma are kept.
                // Without a comma the whole text is the first label and the second becomes empty;
                // for a one-part option a comma is ordinary text.
                const int comma = c.m_strLabel.Find(',');
                if (!o.extra.IsEmpty() && comma >= 0) {
                    e.label1 = c.m_strLabel.Left(comma);
                    e.label2 = c.m_strLabel.Mid(comma + 1);
                } else {
                    e.label1 = c.m_strLabel;
                    if (!o.extra.IsEmpty())
                        e.label2.Empty();
                }
            }
            // The catalogue fields have other roles here than in ancestor details: markup2
            // identifies the first value, fieldIds is the second value's markup and extra
            // identifies the second value.
            e.markup1 = o.markup;
            e.ident1 = o.markup2;
            e.markup2 = o.fieldIds;
            e.ident2 = o.extra;
            if (section == 1) {
                for (CString* m : {&e.markup1, &e.ident1, &e.markup2, &e.ident2})
                    *m = FillPrefix(*m, prefix);
            }
            // Must come before the label prefix is added, so that the prefix appears once: "Father
            // Sire/Dam", not "Father Sire/Father Dam".
            if (!e.markup2.IsEmpty())
                e.combined = e.label1 + "/" + e.label2;
            if (!labelPrefix.IsEmpty()) {
                e.label1 = labelPrefix + e.label1;
                if (!e.label2.IsEmpty())
                    e.label2 = labelPrefix + e.label2;
                if (!e.combined.IsEmpty())
                    e.combined = labelPrefix + e.combined;
            }
            e.showWhenEmpty = c.m_nShowWhenEmpty != 0;
            e.option = o.number;
            entries.push_back(e);
        }
    };
    if (group == 1) {
        collect(0, CString(), CString());
    } else {
        // When both bits for a parent are set, the labelled one wins and the parent is still
        // collected only once.
        if (parentMask & (PARENTS_FATHER_LABELLED | PARENTS_FATHER))
            collect(1, "Father", (parentMask & PARENTS_FATHER_LABELLED) ? ExpandTerms("~Father~") + " " : CString());
        if (parentMask & (PARENTS_MOTHER_LABELLED | PARENTS_MOTHER))
            collect(1, "Mother", (parentMask & PARENTS_MOTHER_LABELLED) ? ExpandTerms("~Mother~") + " " : CString());
        if (parentMask & PARENTS_OWN)
            collect(2, CString(), CString());
    }
    entries = OrderEntries(std::move(entries), spec);
    if (entries.empty() || nLayout < 0 || nLayout > 5)
        return CString();

    // The longest label over all entries, combined ones included, sets one common column; without
    // labels it stays 0.
    int width = 0;
    if (bLabels) {
        for (const CEntry& e : entries)
            width = std::max({width, e.label1.GetLength(), e.label2.GetLength(), e.combined.GetLength()});
    }
    // A fifth more than the longest label plus 4, in whole numbers: width 10 gives 16, and width 7
    // gives 84 / 10 + 4 = 12. Multiplying first keeps the fraction from being lost too early.
    const int tab = width * 12 / 10 + 4;
    auto line = [&](const CString& label, const CString& markup, BOOL showWhenEmpty) -> CString {
        switch (nLayout) {
        case 0:
            return BuildDetailsConditionalLine(label, markup, bLabels, showWhenEmpty);
        case 1:
            return BuildDetailsTabbedLine(label, markup, bLabels, showWhenEmpty, tab);
        case 4:
            return BuildDetailsPaddedLine(label, markup, bLabels, showWhenEmpty, width);
        default:
            return BuildDetailsListLine(label, markup, bLabels, showWhenEmpty);
        }
    };

    CBuilder b;
    // The writer produces finished rows, so this layout returns early and skips both the join and
    // the blank replacement.
    if (nLayout == 5) {
        CHtmlTextWriter w;
        const CDetailsHtmlTable& t = table;
        for (const CEntry& e : entries) {
            const CString label1 = bLabels ? e.label1 : CString();
            if (e.TwoPart())
                w.WriteLabelledRowOrPair(t.labelPrefix, t.labelSuffix, t.valuePrefix, t.valueSuffix, nTableWidth,
                                         label1, e.markup1, e.ident1, bLabels ? e.label2 : CString(), e.markup2,
                                         e.ident2, bLabels ? e.combined : CString(), e.showWhenEmpty);
            else
                w.WriteLabelledRow(t.labelPrefix, t.labelSuffix, t.valuePrefix, t.valueSuffix, nTableWidth, label1,
                                   e.markup1, e.showWhenEmpty);
        }
        return w.GetText();
    }
    // The tab stop is set once, ahead of the join, at the same position that the tabbed lines use
    // as their margin. Without labels those lines contain no "{t}", so no stop is needed.
    if (nLayout == 1 && bLabels) {
        CString t;
        t.Format("{T%d}", tab);
        b.Append(t);
    }
    b.Append(nLayout == 2 ? "[, j" : "[\r\nj");
    for (const CEntry& e : entries) {
        if (e.TwoPart()) {
            // The two identities come first, then the single line with the combined label, then
            // the two separate lines. When both identities are the same, one line such as
            // "Sire/Dam: X" replaces two lines repeating the value; it uses the first part's
            // markup.
            b.Append("[s[m" + e.ident1 + "],[m" + e.ident2 + "],[m" + line(e.combined, e.markup1, e.showWhenEmpty) +
                     "],[m" + line(e.label1, e.markup1, e.showWhenEmpty) + line(e.label2, e.markup2, e.showWhenEmpty) +
                     "]]");
        } else {
            b.Append("[m" + line(e.label1, e.markup1, e.showWhenEmpty) + "]");
        }
    }
    b.Append("]");
    // Layout 4 aligns its values with the blanks from BuildDetailsPaddedLine, so these must not be
    // turned into "_".
    return nLayout == 4 ? CString(b.GetString()) : Unbreakable(b.GetString());
}
