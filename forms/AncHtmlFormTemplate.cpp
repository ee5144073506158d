// Map: the settings and their defaults, the safe texts (URL prefix, literals, picture markup),
// the template and its page text, the sample forms and the registration per record kind.
#include "forms/AncHtmlFormTemplate.h"

#include "foundation/NumberText.h"
#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "registers/FieldTokens.h"

#include "records/animal/Ancestry.h"
#include "typeset/DetailsMarkup.h"
#include "typeset/HtmlTextWriter.h"
#include "typeset/StyleConfig.h"

#include <algorithm>
#include <cctype>
#include <cstring>

IMPLEMENT_DYNAMIC(CAncHtmlFormTemplate, CHtmlFormTemplate)

// ---- Settings ----------------------------------------------------------------------------------

void CAncHtmlFormTemplateData::SetHtmlDefaults()
{
    m_strUrlPrefix.Empty();
    m_nUseUrlPrefix = 0;
    m_crHeadingBack = RGB(192, 192, 192);
    m_crHeadingText = RGB(0, 0, 139);
    m_strHeadingFace = "Verdana";
    m_nHeadingSize = 5;
    m_nHeadingBold = 1;
    m_nHeadingItalic = 0;
    m_headingStyle = CStyleSpec();
    m_crMainBack = RGB(255, 255, 224);
    m_crMainText = RGB(0, 0, 139);
    m_strMainFace = "Verdana";
    m_nMainSize = 4;
    m_nMainBold = 0;
    m_nMainItalic = 0;
    m_nMainPicture = 0;
    m_mainPictureField = a_strpath_picture1;
    m_nMainPictureWidth = 200;
    m_nMainPictureHeight = 160;
    m_crAncText = RGB(0, 0, 139);
    m_strAncFace = "Verdana";
    m_nAncSize = 5;
    m_nAncBold = 0;
    m_nAncItalic = 0;
    m_nReduceSize = 1;
    m_nAncPictureWidth = 100;
    m_nAncPictureHeight = 80;
    m_nTitleHighlight = 1;
    m_nGenerations = 3;
    ResetHtmlWidths();
    m_crTitleBack = RGB(255, 215, 0);
    m_crTitleText = RGB(0, 0, 139);
    m_crUniform = RGB(255, 255, 224);
}

void CAncHtmlFormTemplateData::CopyHtmlFrom(const CAncHtmlFormTemplateData& other)
{
    m_strUrlPrefix = other.m_strUrlPrefix;
    m_nUseUrlPrefix = other.m_nUseUrlPrefix;
    m_crHeadingBack = other.m_crHeadingBack;
    m_crHeadingText = other.m_crHeadingText;
    m_strHeadingFace = other.m_strHeadingFace;
    m_nHeadingSize = other.m_nHeadingSize;
    m_nHeadingBold = other.m_nHeadingBold;
    m_nHeadingItalic = other.m_nHeadingItalic;
    m_headingStyle = other.m_headingStyle;
    m_crMainBack = other.m_crMainBack;
    m_crMainText = other.m_crMainText;
    m_strMainFace = other.m_strMainFace;
    m_nMainSize = other.m_nMainSize;
    m_nMainBold = other.m_nMainBold;
    m_nMainItalic = other.m_nMainItalic;
    m_nMainPicture = other.m_nMainPicture;
    m_mainPictureField = other.m_mainPictureField;
    m_nMainPictureWidth = other.m_nMainPictureWidth;
    m_nMainPictureHeight = other.m_nMainPictureHeight;
    m_crAncText = other.m_crAncText;
    m_strAncFace = other.m_strAncFace;
    m_nAncSize = other.m_nAncSize;
    m_nAncBold = other.m_nAncBold;
    m_nAncItalic = other.m_nAncItalic;
    m_nReduceSize = other.m_nReduceSize;
    m_nAncPictureWidth = other.m_nAncPictureWidth;
    m_nAncPictureHeight = other.m_nAncPictureHeight;
    m_nTitleHighlight = other.m_nTitleHighlight;
}

void CAncHtmlFormTemplateData::ResetHtmlWidths()
{
    static const int kWidths[6][6] = {
        {100}, {40, 60}, {20, 30, 50}, {21, 22, 25, 32}, {15, 15, 20, 25, 25}, {13, 15, 17, 17, 18, 20},
    };
    if (m_nGenerations < kMinGenerations || m_nGenerations > kMaxGenerations)
        return;
    for (int i = 0; i < m_nGenerations; ++i)
        m_widths[size_t(i)].SetFromDouble(kWidths[m_nGenerations - 1][i]);
}

void CAncHtmlFormTemplateData::ResetStyles(int nOverallStyle, int nStyleKind)
{
    ApplyToAll(nOverallStyle);
    InitStyleConfigForKind(nStyleKind, nOverallStyle, m_headingStyle);
}

// ---- Safe texts ------------------------------------------------------------------------------------

CString EscapeHtmlTemplateLiteral(const CString& text)
{
    // "~" would be read as a term when the page's terms are expanded.
    CString out = EscapeHtmlValue(text);
    out.Replace("~", "&#126;");
    return out;
}

BOOL MakeSafeHtmlUrlPrefix(const CString& prefix, CString& safe)
{
    safe.Empty();
    CString lower = prefix;
    lower.MakeLower();
    const bool web = lower.Left(7) == "http://" || lower.Left(8) == "https://";
    if (!web) {
        // A relative address: no scheme before the path, not another host's ("//host").
        const int colon = prefix.Find(':');
        const int end = prefix.FindOneOf("/?#");
        if ((colon >= 0 && (end < 0 || colon < end)) || prefix.Left(2) == "//" || prefix.Left(1) == "\\")
            return FALSE;
    }
    static const char kHex[] = "0123456789ABCDEF";
    for (int i = 0; i < prefix.GetLength(); ++i) {
        const auto u = static_cast<unsigned char>(prefix[i]);
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
            strchr("-./:?#@=+;%", char(u)) != nullptr) {
            safe += char(u);
        } else if (u == '&') {
            safe += "&amp;";
        } else {
            safe += '%';
            safe += kHex[u >> 4];
            safe += kHex[u & 0xF];
        }
    }
    return TRUE;
}

CString BuildHtmlPictureMarkup(LPCTSTR prefix, LPCTSTR pictureKey, BOOL bUrl, LPCTSTR urlPrefix, int nWidth,
                               int nHeight, LPCTSTR caption)
{
    CString width, height, text;
    if (nWidth > 0)
        width.Format(" width=\"%d\"", nWidth);
    if (nHeight > 0)
        height.Format(" height=\"%d\"", nHeight);
    const char* p = prefix ? prefix : "";
    const char* key = pictureKey ? pictureKey : "";
    const char* c = caption ? caption : "";
    if (bUrl)
        text.Format("[e&nbsp;,[m\\<img src=\"%s]%%\"%s%s>[m%s],[u[m<%s%s,htmlimagefilename>]]]",
                    urlPrefix ? urlPrefix : "", width.GetString(), height.GetString(), c, p, key);
    else
        text.Format("[e&nbsp;,[m\\<img src=\"]%%[m\"%s%s>%s],[u[m<%s%s,htmlimagepath>]]]", width.GetString(),
                    height.GetString(), c, p, key);
    return text;
}

// ---- The template ----------------------------------------------------------------------------------

namespace {

struct SFontTags {
    CString open, close;
};

SFontTags FontTags(COLORREF colour, const CString& face, int size, int bold, int italic, bool fixedSize3 = false)
{
    SFontTags t;
    const CString safeFace = EscapeHtmlTemplateLiteral(face);
    if (fixedSize3)
        t.open.Format("\\<font color=\"#%s\" face=\"%s\" size=\"3\">", ColourToHtmlHex(colour).GetString(),
                      safeFace.GetString());
    else
        t.open.Format("\\<font color=\"#%s\" face=\"%s\" size=\"%d\">", ColourToHtmlHex(colour).GetString(),
                      safeFace.GetString(), size);
    if (bold)
        t.open += "\\<b>";
    if (italic)
        t.open += "\\<i>";
    if (italic)
        t.close += "\\</i>";
    if (bold)
        t.close += "\\</b>";
    t.close += "\\</font>";
    return t;
}

CString Background(COLORREF colour)
{
    CString text;
    text.Format("bgcolor=\"#%s\"", ColourToHtmlHex(colour).GetString());
    return text;
}

// The key of a picture file field; the first picture for anything else.
CString PictureKey(EField field)
{
    switch (field) {
    case a_strpath_picture2:
        return "PictureFileName2";
    case a_strpath_picture3:
        return "PictureFileName3";
    case a_strpath_picture4:
        return "PictureFileName4";
    default:
        return "PictureFileName1";
    }
}

}  // namespace

CAncHtmlFormTemplate::CAncHtmlFormTemplate(int nFormKindNumber, int nStyleKind, LPCTSTR pszName)
    : CHtmlFormTemplate(nFormKindNumber, pszName), m_nStyleKind(nStyleKind)
{
    switch (nStyleKind) {
    case 2:
        m_strWizardTitlePattern = "HTML Pedigree %sWizard";
        break;
    case 10:
        m_strWizardTitlePattern = "HTML Litter Pedigree %sWizard";
        break;
    case 12:
        m_strWizardTitlePattern = "HTML Trial Mating Pedigree %sWizard";
        break;
    default:
        break;
    }
}

std::unique_ptr<CFormTemplateData> CAncHtmlFormTemplate::CreateChoice(const CString& layout, int nStyle) const
{
    auto base = CHtmlFormTemplate::CreateChoice(layout, nStyle);
    auto choice = std::make_unique<CAncHtmlFormTemplateChoice>();
    static_cast<CFormTemplateData&>(*choice) = *base;
    choice->m_settings = m_htmlData;
    choice->m_settings.CopyHtmlFrom(m_htmlData);
    choice->m_settings.ResetStyles(
        choice->m_nStyle >= 0 ? choice->m_nStyle : CGenSizesAndStylesData::DEFAULT_OVERALL_STYLE, m_nStyleKind);
    return choice;
}

void CAncHtmlFormTemplate::CreateFormForView(DWORD dwFlags, CReg* pReg, CForm& form, const CFormTemplateData& choice,
                                             const CString& param)
{
    if (const auto* pHtml = dynamic_cast<const CAncHtmlFormTemplateChoice*>(&choice))
        GenerateHtml(dwFlags, pReg, form, choice, pHtml->m_settings, param);
}

void CAncHtmlFormTemplate::GenerateHtml(DWORD dwFlags, CReg* pReg, CForm& form, const CFormTemplateData& choice,
                                        const CAncHtmlFormTemplateData& settings, const CString& options)
{
    CreateFormFromLayout(dwFlags, pReg, form, choice, options);
    if (dwFlags & FORM_MAKE_NUMBER_ONLY)
        return;
    if (auto* pHtml = dynamic_cast<CHtmlForm*>(&form)) {
        const int overall = choice.m_nStyle >= 0 ? choice.m_nStyle : CGenSizesAndStylesData::DEFAULT_OVERALL_STYLE;
        pHtml->m_strHtml = BuildPageText(overall, settings, options);
    }
}

CString CAncHtmlFormTemplate::BuildPageText(int nOverallStyle, CAncHtmlFormTemplateData s, const CString& options) const
{
    // Options: leading letters, then a generation count.
    int i = 0;
    bool ancestorPictures = false;
    for (; i < options.GetLength() && isalpha(static_cast<unsigned char>(options[i])); ++i) {
        switch (options[i]) {
        case 'a':
            s.m_crUniform = RGB(255, 255, 255);
            ancestorPictures = true;
            break;
        case 'g':
            s.m_nGenderCoded = 1;
            break;
        case 'p':
            s.m_nMainPicture = 1;
            s.m_crMainBack = RGB(255, 255, 255);
            break;
        default:
            break;
        }
    }
    int n = 0;
    if (i < options.GetLength() && ParseIntValue(options.Mid(i), n) && n >= CAncHtmlFormTemplateData::kMinGenerations &&
        n <= CAncHtmlFormTemplateData::kMaxGenerations) {
        // A sample form of another count gets that count's widths too: the template's widths
        // cover only its own count.
        const bool other = n != s.m_nGenerations;
        s.m_nGenerations = n;
        s.ResetStyles(nOverallStyle, m_nStyleKind);
        if (other)
            s.ResetHtmlWidths();
        if (ancestorPictures)
            for (int g = 0; g < n; ++g)
                AncestorStyleSelectPicture1(s.m_styles[size_t(g)]);
    }
    const int count = std::clamp(s.m_nGenerations, CAncHtmlFormTemplateData::kMinGenerations,
                                 CAncHtmlFormTemplateData::kMaxGenerations);
    s.m_nGenerations = count;

    CString urlPrefix;
    const BOOL bUrl = s.m_nUseUrlPrefix && MakeSafeHtmlUrlPrefix(s.m_strUrlPrefix, urlPrefix);
    if (!bUrl)
        urlPrefix.Empty();

    CHtmlTextWriter w;
    // Without the doctype a browser lays the page out in quirks mode.
    w.WriteTag("!DOCTYPE", "html", TRUE, TRUE);
    w.OpenTag("html");
    w.OpenTag("head");
    // The page is written in UTF-8; without saying so a browser reads names with accents
    // in its own encoding.
    w.WriteTag("meta", "charset=\"utf-8\"", TRUE);
    w.OpenTag("title");
    w.AppendText(m_nStyleKind == 10   ? ExpandTerms("~AppName~ HTML ~LitterPedigree~")
                 : m_nStyleKind == 12 ? ExpandTerms("~AppName~ HTML ~TrialMatingPedigree~")
                                      : ExpandTerms("~AppName~ HTML ~Pedigree~"));
    w.CloseTag();
    w.CloseTag();
    w.OpenTag("body");
    w.OpenTag("table", "border=\"2\" width=\"100%\"");

    // Heading.
    const SFontTags heading =
        FontTags(s.m_crHeadingText, s.m_strHeadingFace, s.m_nHeadingSize, s.m_nHeadingBold, s.m_nHeadingItalic);
    w.OpenTag("tr");
    w.OpenTag("td", Background(s.m_crHeadingBack));
    w.AppendText(heading.open);
    const int group = StyleKindGroup(m_nStyleKind);
    if (group == 1) {
        w.AppendText(ExpandTerms("~Pedigree~ ~Of~ "));
        w.AppendText(BuildDetailsNameMarkup(s.m_headingStyle, m_nStyleKind, NAMEMARKUP_HTML, "", "^"));
    } else {
        w.AppendText(ExpandTerms(group == 2 ? "~LitterPedigree~ ~Of~ " : "~TrialMatingPedigree~ ~Of~ "));
        w.AppendText(BuildDetailsNameMarkup(s.m_headingStyle, m_nStyleKind, NAMEMARKUP_HTML, "Father", "^"));
        w.AppendText("&nbsp;x&nbsp;");
        w.AppendText(BuildDetailsNameMarkup(s.m_headingStyle, m_nStyleKind, NAMEMARKUP_HTML, "Mother", "^"));
    }
    w.AppendText(heading.close);
    w.CloseTag();
    w.CloseTag();

    // Main details, beside the picture when it is shown.
    const SFontTags main = FontTags(s.m_crMainText, s.m_strMainFace, s.m_nMainSize, s.m_nMainBold, s.m_nMainItalic);
    w.OpenTag("tr");
    w.OpenTag("td", Background(s.m_crMainBack));
    if (s.m_nMainPicture) {
        w.OpenTag("table", "border=\"0\" width=\"100%\"");
        w.OpenTag("tr");
        w.OpenTag("td", Background(s.m_crMainBack) + " valign=\"top\"");
    }
    w.OpenTag("table", "border=\"0\" width=\"100%\"");
    CDetailsHtmlTable rows;
    rows.labelPrefix = main.open + "\\<strong>";
    rows.labelSuffix = "\\</strong>" + main.close;
    rows.valuePrefix = main.open;
    rows.valueSuffix = main.close;
    w.AppendText(BuildDetailsMarkup(0, m_nStyleKind, s.m_headingStyle, 5, FALSE, 0, 20, rows));
    w.CloseTag();
    if (s.m_nMainPicture) {
        w.CloseTag();
        const CString key = PictureKey(s.m_mainPictureField);
        const CString cellAttributes = Background(s.m_crMainBack) + " align=\"center\"";
        if (group == 1) {
            w.OpenTag("td", cellAttributes);
            w.AppendText(BuildHtmlPictureMarkup("", key, bUrl, urlPrefix, s.m_nMainPictureWidth, s.m_nMainPictureHeight,
                                                "\\<br>\\<i><Name>\\</i>"));
            w.CloseTag();
        } else {
            for (const char* parent : {"Father", "Mother"}) {
                CString caption;
                caption.Format("\\<br>\\<i>%s: <%sShortTitledName>\\</i>",
                               ExpandTerms(CString("~") + parent + "~").GetString(), parent);
                w.OpenTag("td", cellAttributes);
                w.AppendText(BuildHtmlPictureMarkup(parent, key, bUrl, urlPrefix, s.m_nMainPictureWidth,
                                                    s.m_nMainPictureHeight, caption));
                w.CloseTag();
            }
        }
        w.CloseTag();
        w.CloseTag();
    }
    w.CloseTag();
    w.CloseTag();
    w.CloseTag();

    // The ancestors.
    w.OpenTag("table", "border=\"2\" width=\"100%\" bgcolor=\"#FFFFFF\"");
    if (s.m_nShowTitles) {
        const SFontTags labels = FontTags(s.m_crTitleText, s.m_strAncFace, 3, s.m_nAncBold, s.m_nAncItalic, true);
        w.OpenTag("tr");
        for (int g = 0; g < count; ++g) {
            CString attributes;
            attributes.Format("width=\"%s%%\" align=\"center\" %s", s.m_widths[size_t(g)].ToString().GetString(),
                              Background(s.m_crTitleBack).GetString());
            w.OpenTag("td", attributes);
            w.OpenTag("strong");
            w.AppendText(labels.open);
            w.AppendText(EscapeHtmlTemplateLiteral(GetParentGenerationWord(g, TRUE)));
            w.AppendText(labels.close);
            w.CloseTag();
            w.CloseTag();
        }
        w.CloseTag();
    }
    bool rowOpen = false;
    AppendAncestorCells(s, rowOpen, w, 0, 0, CString());
    AppendAncestorCells(s, rowOpen, w, 0, 1, CString());
    w.CloseTag();
    w.CloseTag();
    w.CloseTag();
    return ExpandTerms(w.GetText());
}

void CAncHtmlFormTemplate::AppendAncestorCells(const CAncHtmlFormTemplateData& s, bool& bRowOpen, CHtmlTextWriter& w,
                                               int d, int b, const CString& path) const
{
    const int count = s.m_nGenerations;
    if (d >= count)
        return;
    const bool mother = (b & 1) != 0;
    const COLORREF back = s.m_nGenderCoded ? (mother ? s.m_crFemale : s.m_crMale) : s.m_crUniform;
    const CString ancestor = path + (mother ? "Mother" : "Father");
    CString side;
    if (StyleKindGroup(m_nStyleKind) != 1)
        side = b < (1 << d) ? "^Father" : "^Mother";
    const int size = s.m_nReduceSize ? std::max(1, s.m_nAncSize - d) : s.m_nAncSize;
    const SFontTags font = FontTags(s.m_crAncText, s.m_strAncFace, size, s.m_nAncBold, s.m_nAncItalic);
    if (!bRowOpen) {
        w.OpenTag("tr");
        bRowOpen = true;
    }
    CString attributes;
    attributes.Format("align=\"center\" width=\"%s%%\" %s", s.m_widths[size_t(d)].ToString().GetString(),
                      Background(back).GetString());
    if (d < count - 1) {
        CString span;
        span.Format(" rowspan=\"%d\"", 1 << (count - d - 1));
        attributes += span;
    }
    CString urlPrefix;
    const BOOL bUrl = s.m_nUseUrlPrefix && MakeSafeHtmlUrlPrefix(s.m_strUrlPrefix, urlPrefix);
    const CStyleSpec& style = s.m_styles[size_t(d)];
    w.OpenTag("td", attributes);
    w.AppendText("[,!e&nbsp;,[m");
    w.AppendText(font.open);
    w.AppendText("]![m");
    w.AppendText(font.close);
    w.AppendText("],[m");
    w.AppendText(BuildAncestorMarkupWithPicture(style, s.m_nTitleHighlight ? 7 : 5, ancestor, side,
                                                s.m_nAncPictureWidth, s.m_nAncPictureHeight, bUrl != FALSE,
                                                bUrl ? urlPrefix.GetString() : nullptr));
    w.AppendText(BuildAncestorDetailsMarkup(style, 7, FALSE, 6, ancestor, "", d));
    w.AppendText("]]");
    w.CloseTag();
    if (d == count - 1) {
        w.CloseTag();
        bRowOpen = false;
    }
    AppendAncestorCells(s, bRowOpen, w, d + 1, 2 * b, ancestor);
    AppendAncestorCells(s, bRowOpen, w, d + 1, 2 * b + 1, ancestor);
}

// ---- Sample forms ------------------------------------------------------------------------------------

void CAncHtmlFormTemplate::RegisterSampleForms(CEntConfig& config, const CArray<int, int>& generations,
                                               int nDefaultGenerations, const CArray<int, int>& optionSets,
                                               const CStringArray& optionNames, const CArray<int, int>& marks,
                                               const std::vector<CHtmlTitledSample>& samples)
{
    static const struct {
        const char* letters;
        const char* name;
    } kVariants[] = {
        {"", "Basic Layout"},
        {"p", "~Animal~'s Picture"},
        {"a", "Ancestors Pictures"},
        {"ap", "~Animal~'s and Ancestors Pictures"},
        {"g", "Gender-~Coloured~ Ancestors"},
    };
    config.AddFormTemplate(this);
    const bool animals = StyleKindGroup(m_nStyleKind) == 1;
    for (INT_PTR i = 0; i < optionSets.GetSize(); ++i) {
        const int set = optionSets[i];
        const bool marked = i < marks.GetSize() && marks[i] != 0;
        CStringArray specs;
        for (INT_PTR g = 0; g < generations.GetSize(); ++g) {
            const int count = generations[g];
            for (const auto& v : kVariants) {
                if (strchr(v.letters, 'p') && !animals)
                    continue;
                CString name;
                name.Format("%s - %d G", v.name, count);
                bool wanted = marked && count == nDefaultGenerations;
                for (size_t k = 0; !wanted && k < samples.size(); ++k)
                    wanted = samples[k].nOptionSet == set && samples[k].strName == name;
                if (!wanted)
                    continue;
                CString param;
                param.Format("%s%d", v.letters, count);
                specs.Add(FormatSampleFormSpec("", " - " + name, "", 0, param, ""));
            }
        }
        config.AddSampleForms(this, set, i < optionNames.GetSize() ? optionNames[i] : CString(),
                              JoinWithSemicolons(specs));
    }
    for (const CHtmlTitledSample& sample : samples) {
        const CString display = GetName() + " - " + DescribeStyleOptions(sample.nOptionSet) + " - " + sample.strName;
        config.SetSampleFormTitle(this, display, sample.strTitle, sample.bFlag);
    }
}

void RegisterHtmlPedigreeFormTemplates(CEntConfig& config, int nStyleKind)
{
    const CAncHtmlTemplateKind* pKind = nullptr;
    for (const CAncHtmlTemplateKind& k : kHtmlPedigreeKinds)
        if (k.nStyleKind == nStyleKind)
            pKind = &k;
    if (!pKind)
        return;
    auto tmpl = std::make_unique<CAncHtmlFormTemplate>(pKind->nFormKindNumber, pKind->nStyleKind, pKind->pszName);
    tmpl->SetDescription("Pedigree - HTML Pedigree");
    tmpl->m_strSingularCategory = "Pedigree Layout";
    tmpl->m_strPluralCategory = "Pedigree Layouts";

    CArray<int, int> generations, sets, marks;
    for (int g : {3, 4, 5})
        generations.Add(g);
    CStringArray names;
    ListStyleConfigOptions(sets, names, marks, 0);

    // The titled samples of each kind: style option set, sample name, title, default.
    std::vector<CHtmlTitledSample> samples;
    auto add = [&](int set, const char* name, const char* title, BOOL flag) {
        samples.push_back({set, name, title, flag});
    };
    if (nStyleKind == 2) {
        add(0x02, "Basic Layout - 3 G", "3 G Basic Layout", TRUE);
        add(0x42, "~Animal~'s Picture - 3 G", "3 G Inbreeding, ~Animal~'s Picture", FALSE);
        add(0x02, "Basic Layout - 4 G", "4 G Basic Layout", FALSE);
        add(0x42, "~Animal~'s and Ancestors Pictures - 3 G", "3 G Inbreeding, ~Animal~'s and Ancestors Pictures",
            FALSE);
        add(0x22, "Basic Layout - 4 G", "4 G Reg. No.s", FALSE);
        add(0x02, "Gender-~Coloured~ Ancestors - 4 G", "4 G Gender ~Coloured~", FALSE);
    } else {
        add(0x02, "Basic Layout - 3 G", "3 G Basic Layout", TRUE);
        add(0x02, "Basic Layout - 4 G", "4 G Basic Layout", FALSE);
        add(0x42, "Ancestors Pictures - 3 G", "3 G Inbreeding, Ancestors Pictures", FALSE);
        add(0x22, "Basic Layout - 4 G", "4 G Reg. No.s", FALSE);
        add(0x02, "Gender-~Coloured~ Ancestors - 4 G", "4 G Gender ~Coloured~", FALSE);
    }
    CAncHtmlFormTemplate* pTemplate = tmpl.release();
    pTemplate->RegisterSampleForms(config, generations, 3, sets, names, marks, samples);
}
