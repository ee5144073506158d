// The animal kind's stock forms. Map of the file:
//   the table of the 42 forms;
//   the texts (help, agreement, details, inbreeding analyses);
//   box and page helpers;
//   one builder per group of forms (stud cards, agreement, pedigrees, copperplate
//   pedigrees, inbreeding analyses);
//   registering the table with the animal kind.
#include "records/animal/forms/AnimalStockForms.h"

#include "platform/base/Assert.h"

#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/FormTemplate.h"

#include "forms/DetailsBox.h"
#include "forms/DocForm.h"
#include "forms/LogoBox.h"
#include "forms/PedigreeHeaderLayouts.h"
#include "forms/PictureBox.h"
#include "forms/RectAncBox.h"
#include "forms/StockForms.h"
#include "forms/TextBoxes.h"
#include "records/SampleFieldCodes.h"
#include "typeset/DetailsMarkup.h"
#include "typeset/StyleConfig.h"

#include <memory>
#include <vector>

namespace {

// Builds the animal kind's 42 ready-made forms in code and hands them over as saved definition
// text. A form is known by its place in kStockForms: callers ask for index n, and BuildStockForm
// dispatches on the form number n + 1. The builders share no changing state. Each starts a form
// with NewForm, adds boxes through the Add helpers and returns it, and BuildStockFormDefinition
// turns the result into a string. The order in which a builder adds its boxes matters, because
// positions such as U1 refer to other boxes by number.
constexpr DWORD kLevel5 = CEntConfig::formentry_level5;

// The order is part of the contract: the entry at index n describes the form that BuildStockForm
// makes for n + 1, so a row moved or inserted here must be matched in that switch and in the
// number tests of the builders. Index 2, the split pedigree, is form 3 and the one entry with a
// level flag. The array bound rejects a surplus row at compile time, but a missing row would leave
// an entry of null names at the end.
const CStockFormEntry kStockForms[STOCK_FORM_COUNT] = {
    {"Stud Card - Reverse", nullptr, stockkind_stud_card, 0},
    {"Agreement - Sale Agreement, Fancy Style", "Agreements - Sale Agreement, Fancy Style", stockkind_agreement, 0},
    {"Pedigree - 5 G Split", nullptr, stockkind_pedigree, kLevel5},
    {"Stud Card - Front - Left Aligned White Text - With Edge Bleed", nullptr, stockkind_stud_card, 0},
    {"Pedigree - 4 G Portrait With Notes", nullptr, stockkind_pedigree, 0},
    {"Stud Card - Front - Left Aligned Black Text - Normal Margins", nullptr, stockkind_stud_card, 0},
    {"Stud Card - Front - Left Aligned Black Text - With Edge Bleed", nullptr, stockkind_stud_card, 0},
    {"Stud Card - Front - Left Aligned White Text - Normal Margins", nullptr, stockkind_stud_card, 0},
    {"Stud Card - Front - Right Aligned Black Text - Normal Margins", nullptr, stockkind_stud_card, 0},
    {"Stud Card - Front - Right Aligned Black Text - With Edge Bleed", nullptr, stockkind_stud_card, 0},
    {"Stud Card - Front - Right Aligned White Text - Normal Margins", nullptr, stockkind_stud_card, 0},
    {"Stud Card - Front - Right Aligned White Text - With Edge Bleed", nullptr, stockkind_stud_card, 0},
    {"Pedigree - 3 G Pictorial", nullptr, stockkind_pedigree, 0},
    {"Pedigree - 3 G With Watermark", nullptr, stockkind_pedigree, 0},
    {"Pedigree - 3 G With Watermark, Tiled Border", nullptr, stockkind_pedigree, 0},
    {"Pedigree - 4 G Large Title", nullptr, stockkind_pedigree, 0},
    {"Pedigree - 4 G Pictorial", nullptr, stockkind_pedigree, 0},
    {"Pedigree - 4 G With Watermark", nullptr, stockkind_pedigree, 0},
    {"Pedigree - 4 G With Watermark, Tiled Border", nullptr, stockkind_pedigree, 0},
    {"Pedigree - 5 G With Text Watermark", nullptr, stockkind_pedigree, 0},
    {"Pedigree - 6 G Copperplate Portrait", nullptr, stockkind_pedigree, 0},
    {"Pedigree - 3 G Copperplate - Standard", nullptr, stockkind_pedigree, 0},
    {"Pedigree - 3 G Copperplate - With Picture", nullptr, stockkind_pedigree, 0},
    {"Pedigree - 3 G Copperplate - With Signature", nullptr, stockkind_pedigree, 0},
    {"Pedigree - 3 G Copperplate - With Signature, Watermark", nullptr, stockkind_pedigree, 0},
    {"Pedigree - 3 G Copperplate - With Watermark", nullptr, stockkind_pedigree, 0},
    {"Pedigree - 3 G Copperplate - With Picture, Signature", nullptr, stockkind_pedigree, 0},
    {"Pedigree - 4 G Copperplate - Standard", nullptr, stockkind_pedigree, 0},
    {"Pedigree - 4 G Copperplate - With Picture", nullptr, stockkind_pedigree, 0},
    {"Pedigree - 4 G Copperplate - With Picture, Signature", nullptr, stockkind_pedigree, 0},
    {"Pedigree - 4 G Copperplate - With Signature", nullptr, stockkind_pedigree, 0},
    {"Pedigree - 4 G Copperplate - With Signature, Watermark", nullptr, stockkind_pedigree, 0},
    {"Pedigree - 4 G Copperplate - With Watermark", nullptr, stockkind_pedigree, 0},
    {"Inbreeding Analysis - Coefficient To 8 G", nullptr, stockkind_inbreeding, 0},
    {"Inbreeding Analysis - Coefficient To 16 G", nullptr, stockkind_inbreeding, 0},
    {"Inbreeding Analysis - Coefficient To 24 G", nullptr, stockkind_inbreeding, 0},
    {"Inbreeding Analysis - Coefficient To 32 G", nullptr, stockkind_inbreeding, 0},
    {"Inbreeding Analysis - Coefficients To 8 16 24 32 G", nullptr, stockkind_inbreeding, 0},
    {"Inbreeding Analysis - Optimization Comparison 2 to 10 G", nullptr, stockkind_inbreeding, 0},
    {"Inbreeding Analysis - Optimization Comparison 2 to 16 G", nullptr, stockkind_inbreeding, 0},
    {"Inbreeding Analysis - Rate Of Inbreeding 2 to 10 G", nullptr, stockkind_inbreeding, 0},
    {"Inbreeding Analysis - Rate Of Inbreeding 2 to 16 G", nullptr, stockkind_inbreeding, 0},
};

// ---- Texts ----------------------------------------------------------------------------------

// The stud cards' help; the three variants name a different button and group.
const char* const kStudCardHelp =
    "This form is one side of a postcard-sized, double-sided stud card: the front shows the ~animal~'s picture "
    "and name, the reverse its pedigree.\r\n\r\n"
    "To print a stud card:\r\n"
    "1. Switch to the ~animal~ you want to print the stud card for.\r\n"
    "2. Click the '%s' button above the form and choose the '%s' group.\r\n"
    "3. Choose 'Front' and then one of the front styles.\r\n"
    "4. Check that photo 1 is set in the ~animal~'s record: the front prints it over the whole card.\r\n"
    "5. Print the front.\r\n"
    "6. Turn the printed sheet over and put it back into the printer.\r\n"
    "7. Choose 'Reverse' from the same group and print it.\r\n\r\n"
    "Notes:\r\n"
    "- Landscape pictures work best when they are about 1.4 times as wide as they are deep.\r\n"
    "- The forms are set up for portrait paper; the card takes a quarter of the sheet.\r\n"
    "- Trim the printed sheet to the edge of the card; the 'With Edge Bleed' fronts print the picture to the "
    "edge of the paper so that no white margin is left after trimming.\r\n"
    "- Thin card gives the best result; laminating the finished card keeps it clean at shows.\r\n"
    "- To print a different size, set up a custom printer/paper configuration and choose it in Form "
    "Properties.";

const char* const kSplitPedigreeHelp =
    "A pedigree with the first 2 generations written sideways and the ~animal~'s name sideways on the left. It "
    "prints on the top half of portrait paper, so that the pedigrees can be kept in a 'split pedigree' book.";
const char* const kPedWithNotesHelp = "A pedigree with a box for the ~animal~'s notes at the bottom of the page.";
const char* const kPictorialHelp =
    "A pedigree with the ~animal~'s picture at the upper right and pictures of the first 2 generations of "
    "ancestors. Each ~animal~ record needs its picture field 1 set.";
const char* const kWatermarkHelp =
    "A pedigree with a watermark image. Change the image in Form Properties ('Fixed file name').";
const char* const kWatermarkTiledBorderHelp =
    "A pedigree with a watermark image and a tiled border. Change the border on the Page Border tab of Form "
    "Properties.";
const char* const kTiledWatermarkHelp = "A pedigree with a tiled watermark image.";
const char* const kTextWatermarkHelp =
    "A pedigree with the words 'Pedigree Certificate' very light and tiled over the background.";
const char* const kCopperplateHelp =
    "A pedigree with an ornate border and a decorative picture of the words 'Pedigree Certificate' in a logo box.";

const char* const kAgreementTail =
    "\r\n"
    "To make an agreement of your own, create a new form from the Form menu, or duplicate this one with "
    "'~Organise~ Forms' and change the copy.\r\n"
    "\r\n"
    "In Design Mode (Form menu) you can move and size the boxes of the form, and double-click a box to change "
    "its text, its style and its border.\r\n"
    "\r\n"
    "Tip: look at the standard sale agreement among the forms of the ~animal~ for a complete example.";

// The fancy agreement's text: how field codes work, by two examples shown with their values.
CString AgreementText()
{
    // The ~animal~ and ~Organise~ terms stay unexpanded here and in kAgreementTail;
    // BuildSaleAgreement expands them once over the joined text.
    CString text = "\r\n"
                   "<$Date>\r\n"
                   "\r\n"
                   "This is an example of an agreement. Forms like this one are filled in from the record shown, "
                   "by field codes such as these:\r\n"
                   "\r\n";
    text += SampleFieldCodeLine("FullTitledName", "the ~animal~'s full titled name");
    text += SampleFieldCodeLine("BreederFullName", "the name of its breeder");
    return text + kAgreementTail;
}

// Shared by form 20 and by the copperplate forms with a signature. It holds no ~terms~, and its
// callers pass it on without ExpandTerms, so a term added here would print as written.
const char* const kSignatureText = "I certify that this pedigree is correct to the best of my knowledge. "
                                   "Signed...................................... Date..................";

// ---- Boxes and pages ------------------------------------------------------------------------

enum ENameKind { nameFull, nameShortWithTitles, nameShort };

// The animal's titled name with the title highlight.
CString NameMarkup(ENameKind kind, LPCTSTR rootPrefix = "", bool missingTest = false)
{
    // The three kinds differ by two flags: nameFull sets both the full title and the additional
    // titles, nameShortWithTitles sets just the additional titles, and nameShort sets neither. The
    // title highlight is on for all three.
    UINT flags = NAMEMARKUP_TITLE_HIGHLIGHT;
    if (missingTest)
        flags |= NAMEMARKUP_MISSING_TEST;
    if (kind == nameFull)
        flags |= NAMEMARKUP_FULL_TITLE;
    if (kind != nameShort)
        flags |= NAMEMARKUP_ADDITIONAL_TITLES;
    // With the default empty prefix the markup names the animal itself; SetGenerationName passes
    // "^" for the names inside the chart.
    return BuildTitledNameMarkup(flags, "", rootPrefix);
}

// A detail written only when its value is there: "label_value" ahead of the separator.
CString Detail(LPCTSTR label, LPCTSTR token, LPCTSTR before = "", LPCTSTR after = "\r\n")
{
    // A separator holding a comma is quoted, so that it does not end the label.
    const CString quoted = *before ? CString("[m") + before + "]" : CString();
    // Detail("Sex:_", "<Sex>") gives "[e,Sex:_%", a line break, then ",[m<Sex>]]". Detail("Tel:_",
    // "<OwnerPhone>", ", ", "") gives "[e,[m, ]Tel:_%,[m<OwnerPhone>]]". Because the separator
    // sits inside the conditional part, a missing phone number takes its comma with it. The
    // doubled percent sign in the format leaves the single % that the markup needs.
    CString text;
    text.Format("[e,%s%s%%%s,[m%s]]", quoted.GetString(), label, after, token);
    return text;
}

// Turns a box kind letter into its number. AddDetails is the caller, with the letters u, s and a
// written into the builders, so a letter that is not known is a programming error and trips the
// assertion.
int Kind(LPCTSTR letter)
{
    int kind = 0;
    const BOOL ok = StyleKindFromLetter(letter, kind);
    PV_ASSERT(ok);
    (void)ok;
    return kind;
}

// Starts a form with its printer configuration and help. The help text has its ~terms~ expanded
// here, so callers pass it raw; a null text gives empty help, as the agreement and the inbreeding
// analyses use it.
CDocForm NewForm(LPCTSTR printer, LPCTSTR helpKey, LPCTSTR helpText)
{
    CDocForm form;
    form.m_data.SetPrinterConfigName(printer);
    form.m_data.SetHelpKey(helpKey);
    form.m_data.SetHelpText(helpText ? ExpandTerms(helpText) : CString());
    return form;
}

// The fields follow the order of the brace lists in the builders, so a new field belongs at the
// end or in all of those lists. An empty list {} leaves file null, which BuildWatermarkPedigree
// reads as no watermark.
struct SWatermark {
    const char* file;  // a fixed file, or null for the field code
    const char* fieldCode;
    int align;
    int tiling;  // 0 none, else tiled
    int magnification;
    int dpi;
    int fade;
    bool bleed;
};

// Copies the description into the form's data. A fixed file takes precedence: the source is 1 when
// file is set and 0 when the picture comes from the field code, as on the stud card fronts.
void SetWatermark(CDocForm& form, const SWatermark& w)
{
    CDocFormData& d = form.m_data;
    d.m_wmSource = w.file ? 1 : 0;
    // Null pointers become empty strings here, so the unused one of the two sources is stored as
    // empty.
    d.m_wmFile = w.file ? w.file : "";
    d.m_wmFieldCode = w.fieldCode ? w.fieldCode : "";
    d.m_wmAlign = w.align;
    d.m_wmTiling = w.tiling;
    d.m_wmMagnification = CDecimal::Constant(w.magnification);
    d.m_wmDPI = w.dpi;
    d.m_wmFade = CDecimal::Constant(w.fade);
    d.m_wmBleed = w.bleed ? 1 : 0;
}

// Takes text instead of a floating-point number, so that values such as 0.02 do not pass through
// binary rounding on their way to a decimal. No unit is attached to the result; the name says how
// the callers mean it.
CDecimal Inches(LPCTSTR text)
{
    CDecimal value;
    value.SetFromText(text);
    return value;
}

enum EPageBorder { borderNone, borderCornersCurly, borderCornersLeaves, borderTiledRadu, borderSwirlTop };

// Replaces the whole page border. The frame is cleared first, so borderNone amounts to clearing,
// and the other styles set just the fields they need on top of an empty frame.
void SetPageBorder(CDocForm& form, EPageBorder border)
{
    CFrame& frame = form.m_data.m_pageBorder;
    frame.Clear();
    if (border == borderNone)
        return;
    // The top edge is on for each border that gets this far. The swirl is a band along the top of
    // the page, so its other three edges are switched off.
    frame.m_top = 1;
    frame.m_right = frame.m_bottom = frame.m_left = border == borderSwirlTop ? 0 : 1;
    frame.m_padX = frame.m_padY = Inches("0.1");
    // One line description serves both families: a thin brown line with corner pictures, or a wide
    // line filled with a tiled picture.
    CFrame::CLine& line = frame.m_lines[0];
    switch (border) {
    case borderCornersCurly:
    case borderCornersLeaves:
        line.width = Inches("0.02");
        line.colour = RGB(0x40, 0x30, 0x20);
        // The four values of style differ by border alone, so all corners of the frame get the
        // same picture and size.
        for (CFrame::CCorner& corner : frame.m_corners) {
            corner.style = border == borderCornersCurly ? "Std-Corner-Curly" : "Std-Corner-Leaves";
            corner.size = Inches("0.75");
            corner.magnification = CDecimal::Constant(100);
        }
        break;
    case borderTiledRadu:
    case borderSwirlTop:
        // The tiled borders are 0.25 wide against 0.02 for the cornered ones, since the width here
        // has to hold a picture and not just a stroke.
        line.width = Inches("0.25");
        line.style = border == borderTiledRadu ? "Std-Radu" : "Std-Swirl";
        line.tiling = CFrame::tileAll;
        line.magnification = CDecimal::Constant(100);
        break;
    default:
        break;
    }
}

// Names, places and hands a new box to the form, which owns it from then on. The caller gets a
// reference to go on filling in the box, to be used only while the form still holds it. A null
// name leaves the name the box was constructed with.
template <class TBox>
TBox& Add(CDocForm& form, std::unique_ptr<TBox> box, LPCTSTR name, LPCTSTR x, LPCTSTR y, LPCTSTR width, LPCTSTR height)
{
    // Taken before the move below, because the pointer is empty once the box has been handed to
    // the form.
    TBox& ref = *box;
    if (name)
        box->m_data.m_name = name;
    // Placing has to come before AddBox, which takes the pointer away.
    PlaceBox(*box, x, y, width, height);
    form.AddBox(std::move(box));
    return ref;
}

// Adds a box with one text at one position, where position is one of the grav codes. The text is
// stored as given, so a caller whose text holds ~terms~ expands them first.
CSimpleTextBox& AddSimpleText(CDocForm& form, LPCTSTR name, LPCTSTR x, LPCTSTR y, LPCTSTR width, LPCTSTR height,
                              const CString& text, LPCTSTR style, int justification, int position,
                              bool sideways = false)
{
    auto& box = Add(form, std::make_unique<CSimpleTextBox>(name), name, x, y, width, height);
    box.m_simpleData.m_strText = text;
    box.m_simpleData.m_strStyle = style;
    box.m_simpleData.m_nJustification = justification;
    box.m_simpleData.m_nPosition = position;
    box.m_simpleData.m_nTidy = 1;
    box.m_simpleData.m_nSideways = sideways ? 1 : 0;
    return box;
}

// A details box of the kind letter; custom texts are filled by the caller.
CDetailsBox& AddDetails(CDocForm& form, LPCTSTR name, LPCTSTR kindLetter, bool useCustom, LPCTSTR x, LPCTSTR y,
                        LPCTSTR width, LPCTSTR height, int styleCode = DefaultStyleCode() | STYLECODE_INBREEDING)
{
    // The same kind number goes to the constructor, the stored data and the style set-up; the
    // three must agree, so it is looked up once.
    const int kind = Kind(kindLetter);
    auto& box = Add(form, std::make_unique<CDetailsBox>(kind), name, x, y, width, height);
    box.m_details.m_nKind = kind;
    // This fills the style with the defaults for the kind. Builders that want their own list of
    // fields call SetPedigreeDetailsFields afterwards, which clears part of what is set here.
    InitStyleConfigForKind(kind, styleCode, box.m_details.m_style);
    // Decides whether the box shows its custom texts or the fields chosen in its style. The texts
    // may be stored while this is 0, as most copperplate forms do.
    box.m_details.m_nUseCustomStyle = useCustom ? 1 : 0;
    return box;
}

// Options of the animal details catalogue that the pedigrees' details list.
enum : int {
    // These are the catalogue's own option numbers, given as they are to CStyleSpec::Select, so
    // they must stay equal to the catalogue's values. The gaps are expected, since just the
    // options used here are listed.
    detopt_breed = 2,
    detopt_sex = 5,
    detopt_birth = 6,
    detopt_inbreeding = 20,
    detopt_variety = 64,
    detopt_legs = 67,
    detopt_gc_number = 68,
};

// The details of the pedigree designs: Legs at the south-east, the others at the south-west,
// each with its label.
void SetPedigreeDetailsFields(CStyleSpec& style, bool legsOnly, bool birth, bool inbreeding)
{
    // Drops the fields that AddDetails set up, so this function must run after it and the result
    // depends on the arguments alone.
    style.Clear();
    style.m_nDefaultAlign = gravSouthWest;
    style.Select(STYLEOPT_INCLUDE_LABELS);
    // Legs is selected like the other fields; the customisation that follows only moves it from
    // the default south-west to the south-east.
    style.Select(detopt_legs);
    CStyleFieldCustomisation legs(gravSouthEast);
    legs.m_nOption = detopt_legs;
    style.AddCustomisation(legs);
    // With legsOnly the last two arguments have no effect. Form 21 passes true for all three and
    // gets Legs alone.
    if (legsOnly)
        return;
    for (int option : {detopt_sex, detopt_breed, detopt_variety, detopt_gc_number})
        style.Select(option);
    if (birth)
        style.Select(detopt_birth);
    if (inbreeding)
        style.Select(detopt_inbreeding);
}

// The area keeps style, text and justification in three parallel arrays indexed by the grav code,
// so position must be one of the area's places. Other positions are left alone, which lets a
// builder fill several corners of one box by repeated calls.
void SetAreaText(CTextArea& area, int position, LPCTSTR style, const CString& text, int justification = 0)
{
    area.m_styles[size_t(position)] = style;
    area.m_texts[size_t(position)] = text;
    area.m_justifications[size_t(position)] = justification;
}

// The ancestor chart with its column widths; the name texts of the generations in the mask
// are the chart's own.
CRectAncBox& AddAncestors(CDocForm& form, LPCTSTR name, LPCTSTR x, LPCTSTR y, LPCTSTR width, LPCTSTR height,
                          const std::vector<const char*>& widths)
{
    auto& box = Add(form, std::make_unique<CRectAncBox>(), name, x, y, width, height);
    CRectAncBoxData& s = box.m_settings;
    // The number of generations is taken from the list of widths, so the two cannot disagree:
    // {"20", "30", "50"} makes a chart of 3 generations.
    s.m_nGenerations = int(widths.size());
    // The overall default goes in first, so that the widths and colours set below it stand.
    s.ApplyToAll(CGenSizesAndStylesData::DEFAULT_OVERALL_STYLE);
    int g = 0;
    for (const char* w : widths)
        s.m_widths[size_t(g++)].SetFromText(w);
    // A blue for males and a pink for females, the same in each chart of these forms.
    s.m_crMale = RGB(0x7d, 0x9e, 0xc0);
    s.m_crFemale = RGB(0xff, 0xc0, 0xcb);
    return box;
}

// Gives one generation its own name text and style. Generations count from 0 for the parents, so g
// must be below the number of widths given to AddAncestors.
void SetGenerationName(CRectAncBox& box, int g, ENameKind kind, LPCTSTR style)
{
    // Each generation has one bit: setting 0, 1 and 2, as the split pedigree does, gives 1 + 2 + 4
    // = 7, and generations 3 and 4 keep the chart's ordinary texts.
    box.m_nCustomMask |= 1u << g;
    CTextArea& area = box.m_customTexts[size_t(g)];
    // Empties the other positions, so that the centred name is the one text in the cell.
    area.Reset();
    SetAreaText(area, gravCentre, style, NameMarkup(kind, "^", true), 1);
}

// Without a picture the logo keeps the kind its class starts with, as forms 13 to 20 and their
// shared builder do; with one it is switched to a picture logo showing that file.
CLogoBox& AddLogo(CDocForm& form, LPCTSTR x, LPCTSTR y, LPCTSTR width, LPCTSTR height, LPCTSTR picture = nullptr)
{
    auto& box = Add(form, std::make_unique<CLogoBox>(), "Logo", x, y, width, height);
    if (picture) {
        box.m_logo.m_nKind = CLogoBoxData::kindPicture;
        box.m_logo.m_strPicturePath = picture;
    }
    return box;
}

CPictureBox& AddPicture(CDocForm& form, LPCTSTR name, LPCTSTR x, LPCTSTR y, LPCTSTR width, LPCTSTR height)
{
    auto& box = Add(form, std::make_unique<CPictureBox>(), name, x, y, width, height);
    // Picture 1 is the field that the pictorial help text asks the user to set, so the two have to
    // change together.
    box.m_picture.m_nPictureNumber = 1;
    return box;
}

// ---- The groups of forms --------------------------------------------------------------------

// Form 1, the stud card's reverse.
CDocForm BuildStudCardReverse()
{
    CString help;
    // The help is a format string with two places, the button and then the group. A literal
    // percent sign added to it would have to be doubled. The terms are expanded later, in NewForm.
    help.Format(kStudCardHelp, "My Forms", "Stud Cards");
    CDocForm form = NewForm("Default-Portrait", "Animal_StudCards", help);
    auto& details = AddDetails(form, "Details", "u", true, "p2:aa0 in", "p2:aa0 in", "ap100%", "ap7%");
    // Each owner detail brings its own leading comma, so an owner with just an address and an
    // email prints as name, address, Email: and the value, with no empty places between.
    CString text = "{h-50%}Pedigree of{h-}\r\n" + NameMarkup(nameFull) +
                   "\r\n{h-50%} {h-}\r\nEnquiries to: <OwnerFullName>" + Detail("", "<OwnerAddress>", ", ", "") +
                   Detail("Tel:_", "<OwnerPhone>", ", ", "") + Detail("Fax:_", "<OwnerFax>", ", ", "") +
                   Detail("Email:_", "<OwnerEmail>", ", ", "") + Detail("Web:_", "<OwnerWebsite>", ", ", "");
    SetAreaText(details.m_details.m_customTexts, gravNorth, "Pedigree - Name", text, 1);
    // The chart hangs on box 1, the details above it. The heights are 7% for the details, a 1% gap
    // and 42% for the chart, 50% in all.
    auto& chart = AddAncestors(form, "Ancestors", "p2:aa0 in", "U1:ap1%", "ap100%", "ap42%", {"21", "22", "25", "32"});
    // The names get shorter from left to right because each generation holds twice as many: 2 and
    // 4 full names, 8 with the additional titles and 16 short ones.
    SetGenerationName(chart, 0, nameFull, "4G - Parents Name");
    SetGenerationName(chart, 1, nameFull, "4G - G-Parents Name");
    SetGenerationName(chart, 2, nameShortWithTitles, "4G - GG-P Name");
    SetGenerationName(chart, 3, nameShort, "4G - GGG-P Name");
    return form;
}

// Form 2, the sale agreement.
CDocForm BuildSaleAgreement()
{
    CDocForm form = NewForm("Default-Portrait", "", nullptr);
    SetPageBorder(form, borderCornersCurly);
    // The logo takes 15% of the height and the text 85%, together the whole page, with no gap
    // between them.
    auto& logo =
        AddLogo(form, "p0:aa0 in", "p0:aa0 in", "ap100%", "ap15%", "DecorativeText\\SaleAgreement\\Fancy-01.tgf");
    SetAreaText(logo.m_logo.m_customArea, gravCentre, "Logo", "Sample custom logo", 1);
    // Terms are expanded over the finished text, so those in the sample field code lines and in
    // the tail are covered as well.
    AddSimpleText(form, "Text", "p0:aa0 in", "U1:aa0 in", "ap100%", "ap85%", ExpandTerms(AgreementText()), "Letter", 0,
                  gravNorthWest);
    return form;
}

// Form 3, the split pedigree.
CDocForm BuildSplitPedigree()
{
    // Both boxes are 49% high, which keeps the pedigree on the top half of the sheet as the help
    // promises.
    CDocForm form = NewForm("Default-Portrait", "Animal_SplitPedigree", kSplitPedigreeHelp);
    AddSimpleText(form, "Text", "p2:aa0 in", "p2:aa0 in", "ap6%", "ap49%", NameMarkup(nameFull), "Pedigree - Name", 1,
                  gravCentre, true);
    auto& chart =
        AddAncestors(form, "Cat's Ancestors", "P2:aa0 in", "L1:aa0 in", "ap93%", "ap49%", {"5", "7", "20", "30", "38"});
    // The first 2 generations are written sideways, which is why their columns can be as narrow as
    // 5 and 7 out of 100.
    chart.m_settings.m_nSideways = 2;
    SetGenerationName(chart, 0, nameFull, "5G - GG-P Name");
    SetGenerationName(chart, 1, nameFull, "5G - GGG-P Name");
    SetGenerationName(chart, 2, nameShortWithTitles, "5G - GGG-P Name");
    return form;
}

// Forms 4 and 6-12, the stud card fronts: the name over the animal's picture 1.
CDocForm BuildStudCardFront(bool right, bool white, bool bleed, bool pluralGroup)
{
    CString help;
    // The group name in the help is plural for form 4 and singular for forms 6 to 12; the button
    // is the same for all of them.
    help.Format(kStudCardHelp, "Display", pluralGroup ? "Stud Cards" : "Stud Card");
    CDocForm form = NewForm("Default-Portrait", "Animal_StudCards", help);
    // The photo is printed as the page's watermark and not as a picture box, so the name can lie
    // over it and the bleed setting applies to it. The null file makes SetWatermark use the field
    // code, which follows the record shown.
    SetWatermark(form, {nullptr, "<PictureFileName1>", gravNorthWest, 0, 100, 300, 0, bleed});
    auto& box = Add(form, std::make_unique<CTextBox>(), "Multipart Text", right ? "P1:aa0 in" : "p1:aa0 in",
                    "p1:aa0 in", "ap50%", "ap50%");
    // The right-aligned cards mirror the left ones: the box moves to the other side, the text to
    // the north-east corner, and the justification from 0 to 2.
    SetAreaText(box.m_textData.m_area, right ? gravNorthEast : gravNorthWest,
                white ? "Stud Card - Title - White" : "Stud Card - Title - Black", "<FullTitledName>", right ? 2 : 0);
    return form;
}

// Form 5, the portrait pedigree with the animal's notes.
CDocForm BuildPedigreeWithNotes()
{
    CDocForm form = NewForm("Default-Portrait", "Animal_PedWithNotes", kPedWithNotesHelp);
    // The heading and the list of details share this one box, the first in its north-west and the
    // second in its south-west position.
    auto& details = AddDetails(form, "Cat's Details", "s", true, "p4:aa0 in", "p4:aa0 in", "ap40%", "ap15%");
    SetAreaText(details.m_details.m_customTexts, gravNorthWest, "Normal",
                "Pedigree Of:\r\n{h+20%}{s+}" + NameMarkup(nameFull) + ":{s-}{h-}");
    // Each line ends in a break inside its own conditional part, so a missing value leaves no
    // blank line. The last one passes an empty ending, so the list does not finish with an empty
    // line.
    SetAreaText(details.m_details.m_customTexts, gravSouthWest, "Normal",
                Detail("Sex:_", "<Sex>") + Detail("Breed:_", "<Breed>") + Detail("Variety:_", "<Var>") +
                    Detail("Legs:_", "<Legs>") + Detail("GC#:_", "<GCNumber>") +
                    Detail("D.o.B:_", "<DateOfBirth>", "", ""));
    AddPicture(form, "Cat's Picture", "P1:aa0 in", "L1:aa0 in", "ap59%", "ab1,100%");
    AddSimpleText(form, "Text", "p2:aa0 in", "P1:aa0 in", "ap100%", "ap22%", "{b+}NOTES:{b-}\r\n<Notes>", "Normal", 0,
                  gravNorthWest);
    // No generation is customised here, so the chart writes its ordinary name texts. It hangs on
    // box 1, the details, although the picture and the notes were added in between.
    AddAncestors(form, "Cat's Ancestors", "p4:aa0 in", "U1:ap1%", "ap100%", "ap60%", {"21", "22", "25", "32"});
    return form;
}

// Column widths for a chart, each list adding up to 100: for 5 generations 15 + 15 + 20 + 25 + 25.
// The default serves 4 generations, and any count not listed also gets it; since AddAncestors
// counts the widths, such a chart would have 4 generations. The pointers are to string literals,
// so they outlive the vector.
std::vector<const char*> Widths(int generations)
{
    switch (generations) {
    case 3:
        return {"20", "30", "50"};
    case 5:
        return {"15", "15", "20", "25", "25"};
    case 6:
        return {"13", "13", "13", "17", "19", "25"};
    default:
        return {"21", "22", "25", "32"};
    }
}

// Forms 13-20: logo, details (and picture) over the chart, on a watermark or a border.
CDocForm BuildWatermarkPedigree(int number)
{
    // One row of the table below. The margins are kept as the bare number of the page reference,
    // so "3" becomes "p3:aa0 in" for the left and top and "P3:aa0 in" for the far side.
    struct SDesign {
        int number;
        const char* help;
        const char* helpText;
        SWatermark watermark;
        EPageBorder border;
        int generations;
        const char* margin;  // the page reference of the header and the chart
        const char* chartMargin;
        const char* chartHeight;
    };
    // There is no row for 16, which has its own builder and is dispatched before this one is
    // reached. The rows are found by number, so their order does not matter.
    static const SDesign kDesigns[] = {
        {13, "Animal_PictorialPedigree", kPictorialHelp, {}, borderNone, 3, "4", "4", "ap74%"},
        {14,
         "Form_Watermark",
         kWatermarkHelp,
         {"SamplePictures\\SampleWatermark2.tgf", nullptr, gravCentre, 0, 100, 72, 90, false},
         borderNone,
         3,
         "3",
         "3",
         "ap74%"},
        {15,
         "Form_WatermarkWithTiledBorder",
         kWatermarkTiledBorderHelp,
         {"SamplePictures\\Radu.tgf", nullptr, gravCentre, 0, 100, 72, 90, false},
         borderTiledRadu,
         4,
         "0",
         "0",
         "ap74%"},
        {17, "Animal_PictorialPedigree", kPictorialHelp, {}, borderNone, 4, "4", "4", "ap74%"},
        {18,
         "Form_Watermark",
         kWatermarkHelp,
         {"SamplePictures\\SampleWatermark.tgf", nullptr, gravCentre, 0, 100, 72, 80, false},
         borderNone,
         4,
         "0",
         "3",
         "ap74%"},
        {19,
         "Form_WatermarkWithTiledBorder",
         kWatermarkTiledBorderHelp,
         {"SamplePictures\\SampleWatermark2.tgf", nullptr, gravCentre, 0, 100, 300, 90, false},
         borderTiledRadu,
         4,
         "0",
         "0",
         "ap74%"},
        {20,
         "Animal_TextTiledWatermark",
         kTextWatermarkHelp,
         {"DecorativeText\\PedigreeCertificate\\OneLine\\Italic-01.tgf", nullptr, gravCentre, 1, 20, 72, 95, false},
         borderNone,
         5,
         "0",
         "0",
         "ap68%"},
    };
    const SDesign* d = nullptr;
    for (const SDesign& design : kDesigns)
        if (design.number == number)
            d = &design;
    // A number without a row would leave d null, and it is used from the next line on. A form
    // number sent here by BuildStockForm therefore needs a row.
    PV_ASSERT(d != nullptr);
    CDocForm form = NewForm("Default-Landscape", d->help, d->helpText);
    if (d->watermark.file)
        SetWatermark(form, d->watermark);
    SetPageBorder(form, d->border);
    // The pictorial forms fit three boxes across the top, 33% + 1% + 32% + 1% + 33% = 100%. The
    // others fit two, a 33% logo and 66% of details, which leaves 1% between them.
    const bool pictorial = number == 13 || number == 17;
    const CString top = CString("p") + d->margin + ":aa0 in";
    AddLogo(form, top, top, "ap33%", "ap25%");
    CDetailsBox* pDetails = nullptr;
    if (pictorial) {
        pDetails = &AddDetails(form, "Details", "a", false, "U1:ap1%", "L1:aa0 in", "ap32%", "ab1,100%");
        AddPicture(form, "Picture", "U2:ap1%", "L1:aa0 in", "ap33%", "ab1,100%");
    } else {
        const CString far = CString("P") + d->margin + ":aa0 in";
        pDetails = &AddDetails(form, "Details", "a", false, far, "L1:aa0 in", "ap66%", "ab1,100%");
    }
    // Done after either branch, because it replaces the field list that AddDetails set up. These
    // forms show the date of birth but not the inbreeding.
    SetPedigreeDetailsFields(pDetails->m_details.m_style, false, true, false);
    const CString chartX = CString("p") + d->chartMargin + ":aa0 in";
    // The logo's 25%, a 1% gap and the chart's 74% fill the page height. Form 20 uses 68% to leave
    // room for the signature: 25 + 1 + 68 + 1 + 5 = 100.
    AddAncestors(form, "Ancestors", chartX, "U1:ap1%", "ap100%", d->chartHeight, Widths(d->generations));
    // U3 is the chart, the third box after the logo and the details. That holds because form 20
    // has no picture box; one added before the chart would shift the numbers.
    if (number == 20)
        AddSimpleText(form, "Signature", "p0:aa0 in", "U3:ap1%", "ap100%", "ap5%", kSignatureText,
                      "Pedigree - Signature", 0, gravCentre);
    return form;
}

// Form 16, the large-title pedigree on a tiled watermark.
CDocForm BuildLargeTitlePedigree()
{
    CDocForm form = NewForm("Default-Landscape", "Form_PedigreeWithTiledWatermark", kTiledWatermarkHelp);
    SetWatermark(form, {"SamplePictures\\SampleWatermarkTile.tgf", nullptr, gravCentre, 1, 100, 200, 90, false});
    // The title box is 58.5% wide and the details 40.5%, which with the 1% gap makes 100%. The
    // text picks its own fonts in the markup, so the Normal style hardly shows in the heading.
    AddSimpleText(form, "Text", "p3:aa0 in", "p3:aa0 in", "ap58.5%", "ap25%",
                  "{k+}{fTimes New Roman,30,Bold}Pedigree{k-}\r\n{k+}{fTimes New Roman,9,Bold}of{k-}\r\n"
                  "{k+}{fTimes New Roman,40,Bold}" +
                      NameMarkup(nameFull) + "{k-}",
                  "Normal", 1, gravNorthWest);
    auto& details = AddDetails(form, "Dog's Details", "s", true, "U1:ap1%", "L1:aa0 in", "ap40.5%", "ab1,100%");
    // {T20} sets the tab stop that lines up the values, and each label carries the {t} that jumps
    // to it.
    SetAreaText(details.m_details.m_customTexts, gravSouthEast, "Normal",
                "{T20}" + Detail("{b+}Sex:{b-}{t}", "<Sex>") + Detail("{b+}Breed:{b-}{t}", "<Breed>") +
                    Detail("{b+}Variety:{b-}{t}", "<Var>") + Detail("{b+}Legs:{b-}{t}", "<Legs>") +
                    Detail("{b+}GC#:{b-}{t}", "<GCNumber>") + Detail("{b+}D.o.B:{b-}{t}", "<DateOfBirth>", "", ""));
    AddAncestors(form, "Dam's Ancestors", "p3:aa0 in", "U1:ap1%", "ap100%", "ap74%", Widths(4));
    return form;
}

// Forms 21-33, the copperplate pedigrees.
CDocForm BuildCopperplatePedigree(int number)
{
    // The form number alone decides the design, so these tests must agree with the names in
    // kStockForms: 23 and 29 have a picture, 27 and 30 a picture and a signature. A form moved in
    // the table has to be moved in each of these lines.
    const bool withPicture = number == 23 || number == 27 || number == 29 || number == 30;
    const bool withSignature = number == 24 || number == 25 || number == 27 || (number >= 30 && number <= 32);
    const bool watermark = number == 21 || number == 25 || number == 26 || number == 32 || number == 33;
    const bool leaves = number == 23 || number == 24 || number == 25 || number == 27 || (number >= 29 && number <= 32);
    // Form 21 has 6 generations, 22 to 27 have 3 and 28 to 33 have 4; the tests are read from left
    // to right, so 21 has to be caught first.
    const int generations = number == 21 ? 6 : number <= 27 ? 3 : 4;

    CDocForm form = NewForm(number == 21 ? "Default-Portrait" : "Default-Landscape", "Animal_CopperplatePedigree",
                            kCopperplateHelp);
    if (number == 21) {
        SetWatermark(form, {"SamplePictures\\SampleWatermarkTile.tgf", nullptr, gravCentre, 1, 100, 300, 85, false});
        SetPageBorder(form, borderSwirlTop);
    } else {
        if (watermark)
            SetWatermark(form, {"SamplePictures\\SampleWatermark.tgf", nullptr, gravCentre, 0, 100, 72, 90, false});
        // The curly corners are left for 22, 26, 28 and 33, the forms with neither a picture nor a
        // signature.
        SetPageBorder(form, leaves ? borderCornersLeaves : borderCornersCurly);
    }

    const char* const logoPicture = "DecorativeText\\PedigreeCertificate\\TwoLine\\Fancy-01.tgf";
    // The geometry of the five designs.
    const bool tall = number == 22 || number == 23 || number == 26 || number == 28 || number == 29 || number == 33;
    // Among forms 22 to 33 the tall ones are exactly those without a signature. Their heights are
    // 31% + 1% + 68% = 100%; the others use 25% + 1% + 67% and give the remaining 7% to the
    // signature, as a 3% gap and a 4% box.
    const CString margin = number == 21 ? "p3:aa0 in" : tall ? "p4:aa0 in" : "p0:aa0 in";
    AddLogo(form, margin, margin, number == 21 ? "ap50%" : "ap33%",
            number == 21 ? "ap15%"
            : tall       ? "ap31%"
                         : "ap25%",
            logoPicture);
    CDetailsBox* pDetails = nullptr;
    const bool custom = number == 21 || number == 30;
    if (number == 21)
        pDetails = &AddDetails(form, "Details", "a", custom, "P3:aa0 in", "L1:aa0 in", "ap49%", "ab1,100%");
    else if (withPicture)
        pDetails = &AddDetails(form, "Details", "a", custom, "U1:ap1%", "L1:aa0 in", "ap32%", "ab1,100%");
    else
        pDetails =
            &AddDetails(form, "Details", "a", custom, tall ? "P1:ap0%" : "P0:aa0 in", "L1:aa0 in", "ap66%", "ab1,100%");
    // Form 21 lists Legs alone, and form 27 leaves out the date of birth. This list is what shows
    // unless the custom flag is set, while the custom text stored further down has its own set of
    // fields.
    SetPedigreeDetailsFields(pDetails->m_details.m_style, number == 21, number != 27, true);
    if (withPicture)
        AddPicture(form, "Picture", tall ? "U2:ap1%" : "P2:ap0%", "L1:aa0 in", "ap33%", "ab1,100%");
    const CString chartX = number == 21 ? "p0:aa0 in" : margin;
    const char* chartHeight = number == 21 ? "ap74%" : tall ? "ap68%" : "ap67%";
    // The chart's number follows from the order of adding: logo 1, details 2, then the picture as
    // 3 if there is one, then the chart. A box added earlier would have to be counted here too.
    const int chartId = withPicture ? 4 : 3;
    auto& chart = AddAncestors(form, "Ancestors", chartX, "U1:ap1%", "ap100%", chartHeight, Widths(generations));
    // The tall designs without a picture keep the chart's id of the designs with one.
    if (number != 21 && tall && !withPicture)
        chart.m_data.m_id = 4;
    if (withSignature) {
        CString below;
        // The signature hangs 3% below the chart: "U4:ap3%" for form 27, which has a picture, and
        // "U3:ap3%" for form 24, which has none. The doubled percent sign leaves one in the
        // result.
        below.Format("U%d:ap3%%", chartId);
        AddSimpleText(form, "Signature", "p0:aa0 in", below, "ap100%", "ap4%", kSignatureText, "Pedigree - Signature",
                      0, gravCentre);
    }

    // The custom text every copperplate details box stores; forms 21 and 30 show it.
    const int enlarge = (number == 22 || number == 26 || number == 28 || number == 33)   ? 100
                        : (number == 23 || number == 27 || number == 29 || number == 30) ? 50
                        : number == 21                                                   ? 10
                                                                                         : 80;
    CString north;
    // For form 22 this gives the name between {h+100%} and {h-}. The name is put in as an argument
    // and not as part of the format, so a percent sign in its markup is harmless.
    north.Format("{h+%d%%}%s{h-}", enlarge, NameMarkup(nameFull).GetString());
    CTextArea& area = pDetails->m_details.m_customTexts;
    SetAreaText(area, gravNorth, "Pedigree - Name", north, 1);
    SetAreaText(area, gravSouthEast, "Pedigree - Details", "{T8}" + Detail("Legs:_{t}", "<Legs>", "", ""));
    CString west = "{T19}" + Detail("Sex:_{t}", "<Sex>") + Detail("Breed:_{t}", "<Breed>") +
                   Detail("Variety:_{t}", "<Var>") + Detail("GC#:_{t}", "<GCNumber>") +
                   Detail("D.o.B:_{t}", "<DateOfBirth>");
    // Form 21 leaves the inbreeding line out of its text.
    if (number != 21)
        west += Detail("Inbreeding:_{t}", "<InbreedingCoefficient>");
    // The breeder and the owner are compared: if they are the same, one Breeder/Owner line is
    // written, otherwise a line for each. The alternatives are wrapped in [m...] because they
    // contain commas of their own, which would otherwise end the argument.
    west += "[s[m<BreederFullName>],[m<OwnerFullName>],[m" + Detail("Breeder/Owner:_{t}", "<BreederFullName>", "", "") +
            "],[m" + Detail("Breeder:_{t}", "<BreederFullName>") + Detail("Owner:_{t}", "<OwnerFullName>", "", "") +
            "]]";
    SetAreaText(area, gravSouthWest, "Pedigree - Details", west);
    return form;
}

// Forms 34-42, the inbreeding analyses: one text filling the page.
CString InbreedingHeader(LPCTSTR tabStops)
{
    // The tab stops come first, as they apply to the tables that follow the header too; the first
    // stop also lines up the name, suffix and title. Here the line breaks stand outside the
    // conditional parts, so a missing suffix leaves its line empty and the table keeps its place.
    return CString(tabStops) + "[e,{b+}[mName]:{t}{b-}%,[m<Name>]]\r\n"
                               "[e,{b+}[mSuffix]:{t}{b-}%,[m<Suffix>]]\r\n"
                               "[e,{b+}[mFull Title]:{t}{b-}%,[m<FullTitle>]]\r\n"
                               "\r\n";
}

CString CoefficientText(int generations)
{
    return InbreedingHeader("{T35}") + InbreedingResultLines(generations);
}

CString FourCoefficientsText()
{
    // There is one tab stop for each of the four columns, 35, 52, 71 and 90 for 8, 16, 24 and 32
    // generations. The columns from InbreedingResultColumns have to come in the same order.
    return InbreedingHeader("{T35,52,71,90}") + "{b+}[mMax generations]:{t}{b-}8{t}16{t}24{t}32\r\n" +
           InbreedingResultColumns();
}

CString OptimizationText(int last)
{
    // The headings are stacked over four lines, one word group to a line, so that they fit the
    // four narrow columns. The first column reads F%, Strict+, Minimum, CmnAnc F%.
    CString text = InbreedingHeader("{T8,28,48,68}") + "{t}F%{t}F%{t}F%{t}F%\r\n"
                                                       "{t}Strict+{t}Strict+{t}Relaxed+{t}Relaxed+\r\n"
                                                       "{t}Minimum{t}Maximum{t}Prefer{t}Prefer\r\n"
                                                       "#G{t}CmnAnc F%{t}CmnAnc F%{t}Max F%{t}Max Speed\r\n";
    CString line;
    // Both ends are included, so last = 10 gives 9 rows, from 2G to 10G, and last = 16 gives 15.
    for (int g = 2; g <= last; ++g) {
        // For g = 2 the row starts "2G:{t}<InbreedingCoefficient,0,2,1>" and the final argument
        // runs from 1 to 4, one optimization setting for each column. The generation is needed
        // five times, once for the label and once per column.
        line.Format("%dG:{t}<InbreedingCoefficient,0,%d,1>{t}<InbreedingCoefficient,0,%d,2>{t}"
                    "<InbreedingCoefficient,0,%d,3>{t}<InbreedingCoefficient,0,%d,4>\r\n",
                    g, g, g, g, g);
        text += line;
    }
    return text +
           "\r\nThe above table demonstrates the effects of the differing optimization settings available for the "
           "inbreeding calculation. For further information please select {b+}Help Topics{b-} from the {b+}Help{b-} "
           "menu and search for the section on {b+}Inbreeding Configuration{b-}.";
}

CString RateText(int last)
{
    // The percent signs are single because this text is joined and not formatted; moved into a
    // Format call they would have to be doubled.
    CString text = InbreedingHeader("{T15,35,53}") + "#G{t}F%{t}Rate%{t}LOH%\r\n";
    CString line;
    for (int g = 2; g <= last; ++g) {
        // The first argument of the field code chooses the column: 0 for F%, 10 for Rate% and 11
        // for LOH%, all for the generation of the row.
        line.Format("%dG:{t}<InbreedingCoefficient,0,%d>{t}<InbreedingCoefficient,10,%d>{t}"
                    "<InbreedingCoefficient,11,%d>\r\n",
                    g, g, g, g);
        text += line;
    }
    // The three tabs carry the maximum past the F% and Rate% columns into the LOH% column. Both
    // closing codes use last, so they cover the full range of the table.
    line.Format("Max LOH:{t}{t}{t}<InbreedingCoefficient,13,%d>\r\n<InbreedingCoefficient,9,%d>", last, last);
    return text + line;
}

// Wraps a finished text in a single box over the whole page. Its callers pass markup without
// ~terms~, so nothing is expanded here.
CDocForm BuildInbreedingAnalysis(const CString& text)
{
    CDocForm form = NewForm("Default-Portrait", "", nullptr);
    auto& box =
        AddSimpleText(form, "Text", "p0:aa0 in", "p0:aa0 in", "ap100%", "ap100%", text, "Default", 0, gravNorthWest);
    // The analysis may run over more than one page.
    box.m_data.m_allowPageSpan = 1;
    box.m_data.m_stretchToFit = 1;
    return form;
}

// Maps a form number from 1 to 42 to its builder. Form 16 and the analyses are caught by the
// switch, which is why the range tests after it can be simple.
CDocForm BuildStockForm(int number)
{
    switch (number) {
    case 1:
        return BuildStudCardReverse();
    case 2:
        return BuildSaleAgreement();
    case 3:
        return BuildSplitPedigree();
    case 4:
        // The arguments are right, white, bleed and the plural group name, so this is the
        // left-aligned white card with edge bleed; the order must match the names in kStockForms.
        return BuildStudCardFront(false, true, true, true);
    case 5:
        return BuildPedigreeWithNotes();
    case 6:
        return BuildStudCardFront(false, false, false, false);
    case 7:
        return BuildStudCardFront(false, false, true, false);
    case 8:
        return BuildStudCardFront(false, true, false, false);
    case 9:
        return BuildStudCardFront(true, false, false, false);
    case 10:
        return BuildStudCardFront(true, false, true, false);
    case 11:
        return BuildStudCardFront(true, true, false, false);
    case 12:
        return BuildStudCardFront(true, true, true, false);
    case 16:
        return BuildLargeTitlePedigree();
    case 34:
    case 35:
    case 36:
    case 37:
        // 34 gives 8 generations, 35 gives 16, 36 gives 24 and 37 gives 32, as 8 * (number - 33).
        return BuildInbreedingAnalysis(CoefficientText(8 * (number - 33)));
    case 38:
        return BuildInbreedingAnalysis(FourCoefficientsText());
    case 39:
    case 40:
        return BuildInbreedingAnalysis(OptimizationText(number == 39 ? 10 : 16));
    case 41:
    case 42:
        return BuildInbreedingAnalysis(RateText(number == 41 ? 10 : 16));
    default:
        break;
    }
    // Form 16 lies in this range but has already returned above. What is left after this test is
    // 21 to 33, so a new form number needs its own case before it, or it would be built as a
    // copperplate pedigree.
    if (number >= 13 && number <= 20)
        return BuildWatermarkPedigree(number);
    return BuildCopperplatePedigree(number);
}

}  // namespace

// Takes the index from 0, not the form number. The reference is to the static table, so it stays
// valid for the whole run and the caller frees nothing.
const CStockFormEntry& GetStockFormEntry(int n)
{
    PV_ASSERT(n >= 0 && n < STOCK_FORM_COUNT);
    return kStockForms[n];
}

// Builds the form afresh on each call and returns it as text; nothing is cached, so a caller that
// needs it often should keep the string.
CString BuildStockFormDefinition(int n)
{
    PV_ASSERT(n >= 0 && n < STOCK_FORM_COUNT);
    // The step from index to form number happens here and nowhere else: index 0 is form 1, the
    // stud card's reverse.
    return BuildStockForm(n + 1).SaveToString();
}

// Connects the table to the animal kind by passing the count and two functions, one for an entry
// and one for its definition. Both take the same index, from 0 to STOCK_FORM_COUNT - 1, so the
// name and the content of a form stay paired.
void RegisterAnimalStockForms(CEntConfig& config)
{
    SetKindStockForms(config, STOCK_FORM_COUNT, &GetStockFormEntry, &BuildStockFormDefinition);
    config.AddFormFamily("Stud Card", "Stud Cards", nullptr, TRUE);
}
