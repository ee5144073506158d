/*
 * Builds the forms of a pedigree template by combining sixteen header styles with an optional
 * footer and the caller's ancestor box. A table gives each style's boxes as geometry texts; one
 * function turns a row into a form, adding the header boxes first, then a clone of the ancestor
 * box, then the footer. Later boxes are placed relative to earlier ones by number, so the order of
 * adding is part of the geometry. Registration runs through every style with and without a footer
 * and stores each form in the template as text, under a name made from its boxes.
 */
#include "forms/PedigreeHeaderLayouts.h"

#include "platform/base/Assert.h"

#include "foundation/Decimal.h"
#include "foundation/Terms.h"

#include "database/FormTemplate.h"

#include "forms/CircAncBox.h"
#include "forms/DetailsBox.h"
#include "forms/DocForm.h"
#include "forms/LogoBox.h"
#include "forms/PictureBox.h"
#include "forms/TextBoxes.h"

namespace {

// Compass codes of a simple text box's position.
constexpr int kPositionCentre = 0;
constexpr int kPositionWest = 4;
// The details kinds of the header: the ancestor details, and the basic details of "Basic header".
constexpr int kDetailsAncestor = 2;
constexpr int kDetailsBasic = 1;

// The ~terms~ are expanded when the box is made. Each phone, fax, email and web line carries its
// own line break inside its bracket, so the break belongs to that optional part and not to the
// line before it.
const char* const kNameAndAddressText = "{i+}~Breeder~:{i-}\r\n"
                                        "<BreederFullName>\r\n"
                                        "<BreederAddress>"
                                        "[e,\r\n[m~Phone~]: %,[m<BreederPhone>]]"
                                        "[e,\r\n[m~Fax~]: %,[m<BreederFax>]]"
                                        "[e,\r\n[m~Email~]: %,[m[u<BreederEmail>]]]"
                                        "[e,\r\n[m~Web~]: %,[m[u<BreederWebsite>]]]";
const char* const kSignatureText =
    "~PedigreeCertification~. ~Signed~...................................... ~Date~..................";
// Left out while the program's user has no name: "Printed by" alone says nothing.
const char* const kByLineText = "[e,Printed by %,[m<$LicencedUserFullName>]]";

enum EHeaderBox { hbLogo, hbDetails, hbBasicDetails, hbPicture, hbNameAddress, hbBlank };

// One header box as stored: its kind and geometry; "H" in a height stands for the header height.
struct SHeaderBox {
    // Also decides the border and, for hbBlank, the numbered name; see MakeHeaderBox.
    EHeaderBox kind;
    const char* x;
    const char* y;
    const char* width;
    const char* height;
};

// One row of the style table. The two pairs of numbers are handed on unchanged as the layout's
// listed value and sample mark, one pair for the form with a footer and one for the form without.
struct SHeaderStyle {
    const char* fixedName;  // null: the boxes' names joined by "+"
    int listedWithFooter, markWithFooter;
    int listedAlone, markAlone;
    SHeaderBox boxes[4];
    // Must match the boxes filled in above: unfilled entries are zeroed, so a larger count would
    // pass null geometry texts to PlaceBox.
    int count;
};

// Geometry texts name earlier boxes by number, counted from 1 in the order they are added, so a
// row may refer only to boxes before it. The widths and gaps of a row add up to the page width:
// three boxes take 33 + 1 + 32 + 1 + 33 = 100 per cent.
constexpr const char* kTopLeft = "p0:aa0 in";
constexpr const char* kSameTop = "L1:aa0 in";
constexpr const char* kFarEdge = "P0:aa0 in";
constexpr const char* kFullHeight = "ab1,100%";

// The sixteen header styles; ap25% (the rectangular header) is replaced by the circular
// template's height where it stands for the header.
const SHeaderStyle kStyles[PEDIGREE_HEADER_STYLES] = {
    {nullptr,
     1,
     1,
     1,
     1,
     {{hbLogo, kTopLeft, kTopLeft, "ap33%", "H"}, {hbDetails, kFarEdge, kSameTop, "ap66%", kFullHeight}},
     2},
    {nullptr,
     1,
     1,
     1,
     1,
     {{hbLogo, kTopLeft, kTopLeft, "ap33%", "H"},
      {hbDetails, "U1:ap1%", kSameTop, "ap32%", kFullHeight},
      {hbNameAddress, "U2:ap1%", kSameTop, "ap33%", kFullHeight}},
     3},
    {nullptr,
     1,
     1,
     1,
     1,
     {{hbLogo, kTopLeft, kTopLeft, "ap33%", "H"},
      {hbDetails, "U1:ap1%", kSameTop, "ap32%", kFullHeight},
      {hbPicture, "U2:ap1%", kSameTop, "ap33%", kFullHeight}},
     3},
    {nullptr,
     1,
     0,
     1,
     0,
     {{hbLogo, kTopLeft, kTopLeft, "ap24%", "H"},
      {hbDetails, "U1:ap1%", kSameTop, "ap24%", kFullHeight},
      {hbPicture, "U2:ap1%", kSameTop, "ap24%", kFullHeight},
      {hbNameAddress, "U3:ap1%", kSameTop, "ap25%", kFullHeight}},
     4},
    {nullptr, 1, 1, 1, 1, {{hbDetails, kTopLeft, kTopLeft, "ap100%", "H"}}, 1},
    {nullptr,
     1,
     0,
     1,
     0,
     {{hbDetails, kTopLeft, kTopLeft, "ap49%", "H"}, {hbNameAddress, kFarEdge, kSameTop, "ap49%", kFullHeight}},
     2},
    {nullptr,
     1,
     1,
     1,
     1,
     {{hbDetails, kTopLeft, kTopLeft, "ap49%", "H"}, {hbPicture, kFarEdge, kSameTop, "ap49%", kFullHeight}},
     2},
    {nullptr,
     1,
     0,
     1,
     0,
     {{hbDetails, kTopLeft, kTopLeft, "ap33%", "H"},
      {hbPicture, "U1:ap1%", kSameTop, "ap32%", kFullHeight},
      {hbNameAddress, "U2:ap1%", kSameTop, "ap33%", kFullHeight}},
     3},
    {"No header boxes", 0, 0, 1, 0, {}, 0},
    {"Basic header", 0, 0, 1, 0, {{hbBasicDetails, kTopLeft, kTopLeft, "ap100%", "H"}}, 1},
    {nullptr,
     1,
     1,
     0,
     0,
     {{hbLogo, kTopLeft, kTopLeft, "ap33%", "H"}, {hbDetails, kFarEdge, kSameTop, "ap66%", kFullHeight}},
     2},
    {"Blank header style A",
     1,
     0,
     1,
     0,
     {{hbBlank, kTopLeft, kTopLeft, "ap33%", "H"},
      {hbBlank, "U1:ap1%", kSameTop, "ap32%", kFullHeight},
      {hbBlank, "U2:ap1%", "L2:aa0 in", "ap33%", "ab2,100%"}},
     3},
    {"Blank header style B",
     1,
     0,
     1,
     0,
     {{hbBlank, kTopLeft, kTopLeft, "ap49%", "H"}, {hbBlank, "U1:ap2%", kSameTop, "ap49%", kFullHeight}},
     2},
    {"Blank header style C",
     1,
     0,
     1,
     0,
     {{hbBlank, kTopLeft, kTopLeft, "ap33%", "H"}, {hbBlank, "U1:ap1%", kSameTop, "ap66%", kFullHeight}},
     2},
    {"Blank header style D",
     1,
     0,
     1,
     0,
     {{hbBlank, kTopLeft, kTopLeft, "ap66%", "H"}, {hbBlank, "U1:ap1%", kSameTop, "ap33%", kFullHeight}},
     2},
    {"Blank header style E", 1, 0, 1, 0, {{hbBlank, kTopLeft, kTopLeft, "ap100%", "H"}}, 1},
};
// An index into kStyles, so a row inserted before it must move this number too. The row has the
// same boxes as style 0 and differs only in its footer.
constexpr int kByLineStyle = 10;

void SetPlainBorder(CBox& box)
{
    CDecimal width, pad;
    width.SetFromText("0.005");
    pad.SetFromText("0.02");
    box.m_data.m_frame.SetPlainBorder(width, pad, RGB(0, 0, 0));
}

// The text is stored as passed; a caller whose text holds ~terms~ expands them first.
std::unique_ptr<CSimpleTextBox> MakeSimpleText(LPCTSTR name, LPCTSTR text, LPCTSTR style, int position)
{
    auto box = std::make_unique<CSimpleTextBox>(name);
    box->m_simpleData.m_strText = text;
    box->m_simpleData.m_strStyle = style;
    box->m_simpleData.m_nPosition = position;
    return box;
}

// Returns the box unplaced and hands back its name for the layout name. nBlank matters for hbBlank
// alone, where it gives "Header 1", "Header 2" and so on, keeping the blank boxes of one form
// apart.
std::unique_ptr<CBox> MakeHeaderBox(EHeaderBox kind, int nBlank, CString& name)
{
    std::unique_ptr<CBox> box;
    switch (kind) {
    case hbLogo:
        box = std::make_unique<CLogoBox>();
        break;
    case hbDetails:
        box = std::make_unique<CDetailsBox>(kDetailsAncestor);
        break;
    case hbBasicDetails:
        box = std::make_unique<CDetailsBox>(kDetailsBasic);
        break;
    case hbPicture:
        box = std::make_unique<CPictureBox>();
        break;
    case hbNameAddress:
        // Centred in its box, its lines justified as a new text's are: to the left.
        box = MakeSimpleText("Name & Address", ExpandTerms(kNameAndAddressText), "Pedigree - Name & Address",
                             kPositionCentre);
        break;
    case hbBlank:
        box = std::make_unique<CTextBox>();
        box->m_data.m_name.Format("Header %d", nBlank);
        break;
    }
    name = box->m_data.m_name;
    // Logo and picture boxes keep the frame they were constructed with.
    if (kind != hbLogo && kind != hbPicture)
        SetPlainBorder(*box);
    return box;
}

}  // namespace

// Sets all four dimensions from their texts. Parsing stops at the first text that fails, leaving
// the remaining dimensions as they were.
void PlaceBox(CBox& box, LPCTSTR x, LPCTSTR y, LPCTSTR width, LPCTSTR height)
{
    const BOOL ok = box.m_data.m_horz.FromString(x) && box.m_data.m_vert.FromString(y) &&
                    box.m_data.m_width.FromString(width) && box.m_data.m_height.FromString(height);
    PV_ASSERT(ok);  // the texts are the program's own
    (void)ok;
}

// Fills out and returns true, or returns false with out untouched for a style out of range or for
// the by-line style without a footer, which would only repeat style 0 under the same name.
bool BuildPedigreeHeaderLayout(int nStyle, bool bFooter, const CBox& modelAncestorBox, CPedigreeHeaderLayout& out)
{
    if (nStyle < 0 || nStyle >= PEDIGREE_HEADER_STYLES || (nStyle == kByLineStyle && !bFooter))
        return false;
    const SHeaderStyle& style = kStyles[nStyle];
    const bool circular = modelAncestorBox.IsKindOf(RUNTIME_CLASS(CCircAncBox));
    // Per cent of the page height. The circular chart gets the lower header and so more room for
    // itself.
    const int header = circular ? 18 : 25;
    CString headerHeight;
    headerHeight.Format("ap%d%%", header);

    auto form = std::make_unique<CDocForm>();
    form->m_data.SetPrinterConfigName(circular ? "Default-Portrait" : "Default-Landscape");
    CString name;
    int blanks = 0;
    for (int i = 0; i < style.count; ++i) {
        const SHeaderBox& spec = style.boxes[i];
        CString boxName;
        auto box = MakeHeaderBox(spec.kind, spec.kind == hbBlank ? ++blanks : 0, boxName);
        // The first box of each style has "H" and the others take their height from an earlier
        // box, so this one substitution sets the whole header row.
        const CString height = CString(spec.height) == "H" ? headerHeight : CString(spec.height);
        PlaceBox(*box, spec.x, spec.y, spec.width, height);
        form->AddBox(std::move(box));
        if (!name.IsEmpty())
            name += "+";
        name += boxName;
    }
    if (style.fixedName)
        name = style.fixedName;

    // The chart fills what the header (and 1 % below it) and the footer leave.
    const bool hasHeader = style.count > 0;
    // With a rectangular chart, 100 - 25 - 1 = 74 per cent, or 67 above a footer; with a circular
    // one 81 or 74. The 7 taken off for the footer is its 3 per cent gap plus its 4 per cent
    // height, so a change to either must be made here too.
    int chartHeight = hasHeader ? 100 - header - 1 : 100;
    if (bFooter)
        chartHeight -= 7;
    // The model serves every layout of the template, so each form gets and owns its own copy.
    std::unique_ptr<CBox> chart(static_cast<CBox*>(modelAncestorBox.Clone()));
    PV_ASSERT(chart != nullptr);
    CString chartHeightText;
    chartHeightText.Format("ap%d%%", chartHeight);
    // Hanging the chart on box 1 is enough because the header boxes share one top and one height.
    PlaceBox(*chart, "p0:aa0 in", hasHeader ? "U1:ap1%" : "p0:aa0 in", "ap100%", chartHeightText);
    const int chartId = form->AddBox(std::move(chart));

    if (bFooter) {
        const bool byLine = nStyle == kByLineStyle;
        auto footer =
            byLine ? MakeSimpleText("ByLine", kByLineText, "Pedigree - Signature", kPositionWest)
                   : MakeSimpleText("Signature", ExpandTerms(kSignatureText), "Pedigree - Signature", kPositionCentre);
        CString below;
        // The chart's number depends on how many header boxes came before it, so it is taken from
        // AddBox: after three header boxes the footer hangs on box 4.
        below.Format("U%d:ap3%%", chartId);
        PlaceBox(*footer, "p0:aa0 in", below, "ap100%", "ap4%");
        // Appended after any fixed name has replaced the joined one, giving for example "Basic
        // header+Signature", so the two forms of a style have different names. The name is read
        // before the box is moved into the form.
        name += "+" + footer->m_data.m_name;
        form->AddBox(std::move(footer));
    }
    out.m_strName = name;
    out.m_pForm = std::move(form);
    out.m_nListed = bFooter ? style.listedWithFooter : style.listedAlone;
    out.m_nSampleMark = bFooter ? style.markWithFooter : style.markAlone;
    return true;
}

// Adds 31 layouts: sixteen styles twice, less the by-line style without a footer. For each style
// the form with the footer is added first.
void RegisterPedigreeHeaderLayouts(CFormTemplate& tmpl, const CBox& modelAncestorBox)
{
    for (int style = 0; style < PEDIGREE_HEADER_STYLES; ++style)
        for (const bool footer : {true, false}) {
            // Fresh for each pass; the form is stored as text and freed when the pass ends.
            CPedigreeHeaderLayout layout;
            if (BuildPedigreeHeaderLayout(style, footer, modelAncestorBox, layout))
                tmpl.AddLayout(layout.m_strName, layout.m_pForm->SaveToString(), -1, layout.m_nListed,
                               layout.m_nSampleMark);
        }
}
