// The mating and trial-mating stock forms. Map of the file:
//   the two tables;
//   texts (help, the sample agreement, the inbreeding analyses of a pairing);
//   box and page helpers;
//   the builders (agreement, mating certificates, litter and trial pedigrees, analyses);
//   the kept tables and their registration.
#include "records/mating/forms/MatingStockForms.h"

#include "platform/base/Assert.h"

#include "foundation/Decimal.h"
#include "foundation/PackedArray.h"
#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/FormTemplate.h"

#include "forms/DetailsBox.h"
#include "forms/DocForm.h"
#include "forms/LogoBox.h"
#include "forms/PedigreeHeaderLayouts.h"
#include "forms/RectAncBox.h"
#include "forms/TextBoxes.h"
#include "records/SampleFieldCodes.h"
#include "records/mating/forms/MatingFormTemplates.h"
#include "typeset/StyleConfig.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The position in this table is the contract. BuildMatingStockFormDefinition counts rows from 1
// and picks the builder by number: row 1 the agreement, rows 2 to 4 certificates, rows 5 to 7
// litter pedigrees, the rest analyses. Moving one of the first seven rows therefore gives its name
// another form's content. The array has a fixed size, so a removed row without a change of
// MATING_STOCK_FORM_COUNT leaves a zeroed entry with a null name at the end.
const CStockFormEntry kMatingStockForms[MATING_STOCK_FORM_COUNT] = {
    {"Agreement - Mating Agreement, Fancy Style", "Agreements - Mating Agreement, Fancy Style",
     MATING_AGREEMENT_FORM_KIND, 0},
    {"Mating Certificate - 3 G Copperplate", nullptr, MATING_CERTIFICATE_FORM_KIND, 0},
    {"Mating Certificate - 3 G With Text Watermark", nullptr, MATING_CERTIFICATE_FORM_KIND, 0},
    {"Mating Certificate - 4 G With Watermark", nullptr, MATING_CERTIFICATE_FORM_KIND, 0},
    {"Litter Pedigree - 4 G Copperplate", "Pedigree - 4 G Copperplate", LITTER_PEDIGREE_FORM_KIND, 0},
    {"Litter Pedigree - 4 G With Text Watermark", "Pedigree - 4 G With Text Watermark", LITTER_PEDIGREE_FORM_KIND, 0},
    {"Litter Pedigree - 4 G With Watermark", "Pedigree - 4 G With Watermark", LITTER_PEDIGREE_FORM_KIND, 0},
    {"Inbreeding Analysis - Coefficient To 16 G", nullptr, INBREEDING_ANALYSIS_FORM_KIND, 0},
    {"Inbreeding Analysis - Coefficient To 24 G", nullptr, INBREEDING_ANALYSIS_FORM_KIND, 0},
    {"Inbreeding Analysis - Coefficient To 32 G", nullptr, INBREEDING_ANALYSIS_FORM_KIND, 0},
    {"Inbreeding Analysis - Coefficients To 8 16 24 32 G", nullptr, INBREEDING_ANALYSIS_FORM_KIND, 0},
    {"Inbreeding Analysis - Coefficient To 8 G", nullptr, INBREEDING_ANALYSIS_FORM_KIND, 0},
    {"Inbreeding Analysis - Optimization Comparison 2 to 10 G", nullptr, INBREEDING_ANALYSIS_FORM_KIND, 0},
    {"Inbreeding Analysis - Optimization Comparison 2 to 16 G", nullptr, INBREEDING_ANALYSIS_FORM_KIND, 0},
    {"Inbreeding Analysis - Rate Of Inbreeding 2 to 10 G", nullptr, INBREEDING_ANALYSIS_FORM_KIND, 0},
    {"Inbreeding Analysis - Rate Of Inbreeding 2 to 16 G", nullptr, INBREEDING_ANALYSIS_FORM_KIND, 0},
};

// The first three rows are picked by index in BuildTrialPedigree; the analyses after them are
// picked by their names in AnalysisText. That is why the form with the four coefficients can stand
// last here but in the middle of the mating's table.
const CStockFormEntry kTrialMatingStockForms[TRIAL_MATING_STOCK_FORM_COUNT] = {
    {"Trial Mating Pedigree - 4 G With Text Watermark", "Pedigree - 4 G With Text Watermark",
     TRIAL_MATING_PEDIGREE_FORM_KIND, 0},
    {"Trial Mating Pedigree - 5 G Copperplate", "Pedigree - 5 G Copperplate", TRIAL_MATING_PEDIGREE_FORM_KIND, 0},
    {"Trial Mating Pedigree - 5 G With Watermark", "Pedigree - 5 G With Watermark", TRIAL_MATING_PEDIGREE_FORM_KIND, 0},
    {"Inbreeding Analysis - Coefficient To 16 G", nullptr, INBREEDING_ANALYSIS_FORM_KIND, 0},
    {"Inbreeding Analysis - Coefficient To 24 G", nullptr, INBREEDING_ANALYSIS_FORM_KIND, 0},
    {"Inbreeding Analysis - Coefficient To 32 G", nullptr, INBREEDING_ANALYSIS_FORM_KIND, 0},
    {"Inbreeding Analysis - Coefficient To 8 G", nullptr, INBREEDING_ANALYSIS_FORM_KIND, 0},
    {"Inbreeding Analysis - Optimization Comparison 2 to 10 G", nullptr, INBREEDING_ANALYSIS_FORM_KIND, 0},
    {"Inbreeding Analysis - Optimization Comparison 2 to 16 G", nullptr, INBREEDING_ANALYSIS_FORM_KIND, 0},
    {"Inbreeding Analysis - Rate Of Inbreeding 2 to 10 G", nullptr, INBREEDING_ANALYSIS_FORM_KIND, 0},
    {"Inbreeding Analysis - Rate Of Inbreeding 2 to 16 G", nullptr, INBREEDING_ANALYSIS_FORM_KIND, 0},
    {"Inbreeding Analysis - Coefficients To 8 16 24 32 G", nullptr, INBREEDING_ANALYSIS_FORM_KIND, 0},
};

// ---- Texts ----------------------------------------------------------------------------------

const char* const kBorderHelp =
    "\r\n\r\nTo apply a page border to a form of your own, select Form Properties from the Form menu and choose the "
    "'Page Border' tab.\r\n\r\n"
    "The decorative words at the top are a picture shown in a logo box that has been ~customised~: double-click the "
    "logo box in Design Mode to choose another picture.";
// The help tails begin with blank lines because they are appended straight after the sentence that
// describes the form.
const char* const kWatermarkHelp =
    "\r\n\r\nTo change the watermark, select Form Properties from the Form menu, then change the filename in the "
    "'Fixed file name' box.\r\n\r\n"
    "Watermark images can be set separately for each 'document' form.";

// Words between tildes are terms that NewForm passes through ExpandTerms, so these constants must
// reach a form by way of NewForm and not be stored directly.
const char* const kCopperplateCertificateHelp =
    "This is an example of a mating certificate form that has been ~customised~ to include an ornate border and a "
    "special, decorative, form of the words 'Mating Certificate'.";
const char* const kTextWatermarkCertificateHelp =
    "This is an example of a form that contains the words 'Mating Certificate' displayed in a very light ~colour~ "
    "and 'tiled' over the background of the printout.";
// Used by a certificate, a litter pedigree and a trial pedigree, so the wording must not name the
// kind of form.
const char* const kWatermarkImageHelp = "This is an example of a form that contains a watermark image.";
const char* const kCopperplateLitterHelp =
    "This is an example of a ~litter~ pedigree form that has been ~customised~ to include an ornate border and a "
    "special, decorative, form of the word 'Pedigree'.";
const char* const kTextWatermarkLitterHelp =
    "This is an example of a litter pedigree that contains the word 'Pedigree' displayed in a very light ~colour~ "
    "and 'tiled' over the background of the document.";
const char* const kTextWatermarkTrialHelp =
    "This is an example of a form that contains the words 'Trial Pedigree' displayed in a very light ~colour~ and "
    "'tiled' over the background of the pedigree.";
const char* const kCopperplateTrialHelp =
    "This is an example of a trial paedigree that has been ~customised~ to include an ornate border and a special, "
    "decorative, form of the words 'Trial Pedigree'.";

// The stock agreement's text: how field codes work, by two examples shown with their values.
CString SampleAgreementText()
{
    // Unlike the help texts this one does not go through ExpandTerms in this file; the agreement's
    // box gets it as written, with its field codes and style marks unresolved.
    CString text = "\r\n"
                   "<$Date>\r\n"
                   "\r\n"
                   "This is an example of an agreement. The words in angle brackets are field codes: when the form is "
                   "displayed or printed for a mating they are replaced by its details. For example:\r\n"
                   "\r\n";
    // The codes are given by bare name here, without the angle brackets that the other texts write
    // around theirs.
    text += SampleFieldCodeLine("FatherBreederFullName", "the full name of the breeder of the sire");
    text += SampleFieldCodeLine("MotherDateOfBirth", "the date of birth of the dam");
    text += "\r\n"
            "To create a form of your own, choose {b+}New Form{b-} from the Form menu. To change this one, choose "
            "{b+}Design Mode{b-} from the Form menu and double-click the text. To start from a copy, choose "
            "{b+}Organise Forms...{b-} and then {b+}Duplicate Form...{b-}.\r\n"
            "\r\n"
            "TIP: to switch to the standard mating agreement and see how it is made:\r\n"
            "a. Choose 'Agreements' above the form, then 'Mating Agreement'.\r\n"
            "b. Choose {b+}Design Mode{b-} from the Form menu.\r\n"
            "c. Double-click the text to open its 'Text Box Details' window.";
    return text;
}

// A Format pattern with seven %s: the role once, then the parent six times. "%%" becomes the
// single "%" that marks where a [e,...] group puts its value. Such a group disappears when its
// value is empty, and since the line break is inside the group, an owner without a fax leaves no
// blank line.
const char* const kOwnerBlock = "{i+}Owner of %s:{i-}\r\n"
                                "<%sOwnerFullName>\r\n"
                                "<%sOwnerAddress>"
                                "[e,\r\n[mPhone]: %%,[m<%sOwnerPhone>]]"
                                "[e,\r\n[mFax]: %%,[m<%sOwnerFax>]]"
                                "[e,\r\n[mEmail]: %%,[m[u<%sOwnerEmail>]]]"
                                "[e,\r\n[mWeb]: %%,[m[u<%sOwnerWebsite>]]]";

// Used as it stands and never as a Format pattern, so its "%" signs are single where kOwnerBlock
// doubles them. The groups are nested: without an expected date of birth the whole first sentence
// goes, while without a gestation period just the bracketed part inside it goes.
const char* const kDatesText =
    "Mating date(s): <MatingDates>\r\n"
    "\r\n"
    "[e,[mPups may be expected on or about] %[e, (%),[m<MotherGestationPeriodDescription>]]. ,[m<ExpectedDateOfBirth>]]"
    "[e,[mPups will be ready for sale from] %[e, (%),[m<ReadyWhenPeriod>]].,[m<ReadyWhenDate>]]\r\n"
    "\r\n"
    "Signed: {T10}{t}........................\r\n"
    "\r\n"
    "Date: {t}........................";

// Shared by the copperplate and the watermark image litter pedigrees; the one with the text
// watermark has no signature line.
const char* const kSignatureText = "I certify that this pedigree is correct to the best of my knowledge. "
                                   "Signed...................................... Date..................";

// The role is the word shown in the heading and the parent is the prefix of the field codes.
// OwnerBlock("Sire", "Father") gives "Owner of Sire:" followed by <FatherOwnerFullName>,
// <FatherOwnerAddress> and so on.
CString OwnerBlock(LPCTSTR role, LPCTSTR parent)
{
    CString text;
    // The arguments must match the seven %s of kOwnerBlock in number and order, as Format can't
    // check them.
    text.Format(kOwnerBlock, role, parent, parent, parent, parent, parent, parent);
    return text;
}

// ---- Inbreeding analyses of a pairing -------------------------------------------------------

// The pair's names, then (for a mating) its dates, each line left out when empty.
CString PairHeader(LPCTSTR tabStops, bool tabbed, bool dates)
{
    // With a tab the values line up at the first tab stop. The wide tables pass false, because
    // their stops are set for the number columns and the first may be as near as 8, too narrow for
    // these labels.
    const CString sep = tabbed ? ":{t}" : ": ";
    // The tab stops open the text and are not set again, so they also serve the table that the
    // caller appends. Their number must suit that table's columns.
    CString text = tabStops;
    CString line;
    for (const char* p : {"Sire", "Dam"}) {
        // Compared as a CString because two char pointers would be compared by address. The label
        // says Sire or Dam while the field codes say Father or Mother.
        const char* parent = CString(p) == "Sire" ? "Father" : "Mother";
        // For the sire, tabbed, this yields
        // "[e,{b+}[mSire]:{t}{b-}{k+}%{k-},[m<FatherTitleHighlightStyle><FatherShortTitledName>]]"
        // and a line break.
        line.Format("[e,{b+}[m%s]%s{b-}{k+}%%{k-},[m<%sTitleHighlightStyle><%sShortTitledName>]]\r\n", p,
                    sep.GetString(), parent, parent);
        text += line;
    }
    if (dates) {
        // Pairs of a label and the field code that supplies its value. The mating's analyses ask
        // for these lines and the trial mating's do not.
        static const char* const kDates[][2] = {{"Start Date", "StartDate"},
                                                {"End Date", "EndDate"},
                                                {"Gestation Period", "MotherGestationPeriodDescription"},
                                                {"Due Date", "ExpectedDateOfBirth"},
                                                {"Actual Date Of Birth", "DateOfBirth"}};
        for (const auto& d : kDates) {
            line.Format("[e,{b+}[m%s]%s{b-}%%,[m<%s>]]\r\n", d[0], sep.GetString(), d[1]);
            text += line;
        }
    }
    return text + "\r\n";
}

CString CoefficientText(int generations, bool dates)
{
    // One tab stop is enough, since the names and the result lines form a label and a value
    // column.
    return PairHeader("{T35}", true, dates) + InbreedingResultLines(generations);
}

CString FourCoefficientsText(bool dates)
{
    // The four stops serve the columns 8, 16, 24 and 32. InbreedingResultColumns takes no
    // argument, so this heading has to be kept in step with the columns it writes.
    return PairHeader("{T35,52,71,90}", true, dates) + "{b+}[mMax generations]:{t}8{t}16{t}24{t}32{b-}\r\n" +
           InbreedingResultColumns();
}

CString OptimizationText(int last, bool dates)
{
    // The heading is spread over four lines, read downwards: the first number column is "F%,
    // Strict+, Minimum, CmnAnc F%". A column added here needs a tab stop, a piece in each heading
    // line and a field code in the loop.
    CString text = PairHeader("{T8,28,48,68}", false, dates) + "{b+}{t}F%{t}F%{t}F%{t}F%\r\n"
                                                               "{t}Strict+{t}Strict+{t}Relaxed+{t}Relaxed+\r\n"
                                                               "{t}Minimum{t}Maximum{t}Prefer{t}Prefer{b-}\r\n"
                                                               "[m#G]{t}CmnAnc F%{t}CmnAnc F%{t}Max F%{t}Max Speed\r\n";
    CString line;
    for (int g = 2; g <= last; ++g) {
        // The generation is passed five times, once for the row label and once per column. For g =
        // 2 the row begins "{b+}2G:{t}{b-}<InbreedingCoefficient,0,2,1>". The last argument runs
        // from 1 to 4 in the order of the headings. With last = 10 the loop writes nine rows, 2G
        // to 10G.
        line.Format("{b+}%dG:{t}{b-}<InbreedingCoefficient,0,%d,1>{t}<InbreedingCoefficient,0,%d,2>{t}"
                    "<InbreedingCoefficient,0,%d,3>{t}<InbreedingCoefficient,0,%d,4>\r\n",
                    g, g, g, g, g);
        text += line;
    }
    return text +
           "\r\nThe above table demonstrates the effects of the differing optimization settings available for the "
           "inbreeding calculation. For further information please select {b+}Help Topics{b-} from the {b+}Help{b-} "
           "menu and search for the section on {b+}Inbreeding Configuration{b-}.";
}

CString RateText(int last, bool dates)
{
    // Three tab stops for the columns F%, Rate% and LOH%, which the rows below fill with first
    // arguments 0, 10 and 11. For g = 2 that is <InbreedingCoefficient,0,2>,
    // <InbreedingCoefficient,10,2> and <InbreedingCoefficient,11,2>.
    CString text = PairHeader("{T15,35,53}", false, dates) + "{b+}[m#G]{t}F%{t}Rate%{t}LOH%{b-}\r\n";
    CString line;
    for (int g = 2; g <= last; ++g) {
        line.Format("{b+}%dG:{t}{b-}<InbreedingCoefficient,0,%d>{t}<InbreedingCoefficient,10,%d>{t}"
                    "<InbreedingCoefficient,11,%d>\r\n",
                    g, g, g, g);
        text += line;
    }
    // Written once, after the loop, for the highest generation of the table. The three tabs put
    // the Max LOH value under the LOH% column.
    line.Format("Max LOH:{t}{t}{t}<InbreedingCoefficient,13,%d>\r\n\r\n<InbreedingCoefficient,9,%d>", last, last);
    return text + line;
}

// ---- Boxes and pages ------------------------------------------------------------------------

CDecimal Inches(LPCTSTR text)
{
    // Sizes are given as text so that a value such as 0.005 is read in decimal notation and is not
    // first rounded to a binary double.
    CDecimal value;
    value.SetFromText(text);
    return value;
}

void SetPlainBorder(CBox& box)
{
    // The same figures are repeated for the plain page border and for the two partly ruled frames
    // of the litter pedigree; change all four places together to keep the lines alike.
    box.m_data.m_frame.SetPlainBorder(Inches("0.005"), Inches("0.02"), RGB(0, 0, 0));
}

CDocForm NewForm(LPCTSTR printer, LPCTSTR helpKey, const CString& helpText)
{
    // Common start of all the builders. Help is expanded here, so callers pass it with its tildes.
    // The agreement and the analyses have no help and pass an empty text, which is stored without
    // a call to ExpandTerms.
    CDocForm form;
    form.m_data.SetPrinterConfigName(printer);
    form.m_data.SetHelpKey(helpKey);
    form.m_data.SetHelpText(helpText.IsEmpty() ? CString() : ExpandTerms(helpText));
    return form;
}

// A fixed watermark file: tiled or not, magnification and fade in percent.
void SetWatermark(CDocForm& form, LPCTSTR file, bool tiled, int magnification, int fade)
{
    CDocFormData& d = form.m_data;
    d.m_wmSource = 1;
    d.m_wmFile = file;
    d.m_wmAlign = gravCentre;
    d.m_wmTiling = tiled ? 1 : 0;
    d.m_wmMagnification = CDecimal::Constant(magnification);
    // The same for all watermarks here, so the size of a picture on the page is tuned through the
    // magnification alone.
    d.m_wmDPI = 72;
    d.m_wmFade = CDecimal::Constant(fade);
}

// The ornate border of the copperplate forms: a picture in each corner.
void SetCornerBorder(CDocForm& form, LPCTSTR style, LPCTSTR pad)
{
    CFrame& frame = form.m_data.m_pageBorder;
    // Cleared first so that nothing from an earlier border stays beside the corner pictures. All
    // four sides are then switched on and all corners get the same picture and sizes; the padding
    // is the one measure that callers vary.
    frame.Clear();
    frame.m_top = frame.m_right = frame.m_bottom = frame.m_left = 1;
    for (CFrame::CCorner& corner : frame.m_corners) {
        corner.style = style;
        corner.size = Inches("0.7");
        corner.gapX = corner.gapY = Inches("0.1");
        corner.padX = corner.padY = Inches(pad);
        corner.magnification = CDecimal::Constant(100);
    }
}

void SetPlainPageBorder(CDocForm& form)
{
    CFrame& frame = form.m_data.m_pageBorder;
    frame.SetPlainBorder(Inches("0.005"), Inches("0.02"), RGB(0, 0, 0));
    // Must follow SetPlainBorder, because it goes by the widths found in the frame afterwards.
    // Lines of zero width keep the style they have.
    for (CFrame::CLine& line : frame.m_lines)
        if (line.width.ToDouble() > 0)
            line.style = "Solid";
}

// Common path by which the helpers put a box on a form: name it, place it, then hand it over. The
// form owns the box from then on, and the returned reference lets the caller go on setting it up
// while the form holds it.
template <class TBox>
TBox& Add(CDocForm& form, std::unique_ptr<TBox> box, LPCTSTR name, LPCTSTR x, LPCTSTR y, LPCTSTR width, LPCTSTR height)
{
    // Taken before the move, since the unique_ptr is empty once the form has the box.
    TBox& ref = *box;
    // A null name leaves the name that the box was made with.
    if (name)
        box->m_data.m_name = name;
    PlaceBox(*box, x, y, width, height);
    form.AddBox(std::move(box));
    return ref;
}

// The text is stored with its field codes, which are replaced when the form is shown for a record.
// Callers use the returned box for what differs, such as a border or the flags for page spanning.
CSimpleTextBox& AddSimpleText(CDocForm& form, LPCTSTR name, LPCTSTR x, LPCTSTR y, LPCTSTR width, LPCTSTR height,
                              const CString& text, LPCTSTR style, int position)
{
    auto& box = Add(form, std::make_unique<CSimpleTextBox>(name), name, x, y, width, height);
    box.m_simpleData.m_strText = text;
    box.m_simpleData.m_strStyle = style;
    box.m_simpleData.m_nPosition = position;
    return box;
}

CLogoBox& AddLogo(CDocForm& form, LPCTSTR x, LPCTSTR y, LPCTSTR width, LPCTSTR height, LPCTSTR picture)
{
    auto& box = Add(form, std::make_unique<CLogoBox>(), "Logo", x, y, width, height);
    // Without a picture the box keeps the kind it was constructed with. The sample text for a
    // custom logo is set in both cases.
    if (picture) {
        box.m_logo.m_nKind = CLogoBoxData::kindPicture;
        box.m_logo.m_strPicturePath = picture;
    }
    box.m_logo.m_customArea.Reset();
    box.m_logo.m_customArea.SetEntry(gravCentre, "Logo", "Sample custom logo");
    return box;
}

CDetailsBox& AddDetails(CDocForm& form, int kind, LPCTSTR x, LPCTSTR y, LPCTSTR width, LPCTSTR height)
{
    // The kind goes to the constructor, to m_nKind and to the style set-up, and the three must
    // agree. Callers pass 7 for certificates, 10 for litter pedigrees and 12 for trial pedigrees.
    auto& box = Add(form, std::make_unique<CDetailsBox>(kind), "Details", x, y, width, height);
    box.m_details.m_nKind = kind;
    // The inbreeding flag is added to the default style code with OR, so the other default choices
    // are kept.
    InitStyleConfigForKind(kind, DefaultStyleCode() | STYLECODE_INBREEDING, box.m_details.m_style);
    return box;
}

// A chart with its generation widths, grid, lines and the gender colours of every design.
CRectAncBox& AddChart(CDocForm& form, LPCTSTR x, LPCTSTR y, LPCTSTR height, const std::vector<const char*>& widths,
                      int grid, LPCTSTR thickness, COLORREF line)
{
    auto& box = Add(form, std::make_unique<CRectAncBox>(), "Ancestors", x, y, "ap100%", height);
    CRectAncBoxData& s = box.m_settings;
    // The number of widths is the number of generations, so the two can't disagree: {"20", "30",
    // "50"} makes a chart of three. The widths in use here add up to 100. The list must not be
    // longer than m_widths, which is indexed directly.
    s.m_nGenerations = int(widths.size());
    s.ApplyToAll(CGenSizesAndStylesData::DEFAULT_OVERALL_STYLE);
    int g = 0;
    for (const char* w : widths)
        s.m_widths[size_t(g++)].SetFromText(w);
    s.m_nGridStyle = grid;
    s.m_thickness = Inches(thickness);
    s.m_crLine = line;
    s.m_crFemale = RGB(0xff, 0xc0, 0xcb);
    s.m_crMale = RGB(0x7d, 0x9e, 0xc0);
    return box;
}

// The path prefix and the root prefix are set separately for the upper and lower parent. The
// pedigrees leave both paths empty and name Father and Mother as roots; the certificate starts
// both paths from the father.
void SetCaptions(CRectAncBox& box, LPCTSTR fatherPath, LPCTSTR fatherCaption, LPCTSTR motherPath, LPCTSTR motherCaption)
{
    box.SetFatherPathPrefix(fatherPath);
    box.SetFatherRootPrefix(fatherCaption);
    box.SetMotherPathPrefix(motherPath);
    box.SetMotherRootPrefix(motherCaption);
}

// The value of the Windows constant CLR_DEFAULT. RGB leaves the high byte zero, so this can't be
// mistaken for a real colour such as black.
constexpr COLORREF kDefaultColour = 0xff000000;
constexpr COLORREF kBlueLines = RGB(0x7b, 0x7b, 0xc0);

// ---- The mating's forms ---------------------------------------------------------------------

// Row 1, the fancy mating agreement.
CDocForm BuildMatingAgreement()
{
    CDocForm form = NewForm("Default-Portrait", "", CString());
    SetCornerBorder(form, "Std-Corner-Curly", "0.5");
    AddLogo(form, "p0:aa0 in", "p0:aa0 in", "ap100%", "ap15%", "DecorativeText\\MatingAgreement\\Fancy-01.tgf");
    // Stands directly under the logo; 15% and 85% together fill the page height.
    auto& text = AddSimpleText(form, "Text", "p0:aa0 in", "U1:aa0 in", "ap100%", "ap85%", SampleAgreementText(),
                               "Letter", gravNorthWest);
    // Lets a long agreement continue on further pages, as with the analyses.
    text.m_data.m_allowPageSpan = 1;
    text.m_data.m_stretchToFit = 1;
    return form;
}

// Rows 2-4, the mating certificates: logo and the sire owner, the details, the sire's chart,
// the dates beside the dam owner, the fees.
CDocForm BuildMatingCertificate(int row)
{
    // The row is the table's number counted from 1. Row 2 is the copperplate form, row 3 has the
    // tiled words and row 4 the watermark picture; the last branch of the choices below takes row
    // 4 without testing for it.
    CString help;
    LPCTSTR key = "";
    if (row == 2) {
        help = CString(kCopperplateCertificateHelp) + kBorderHelp;
        key = "Mating_CopperplateMatingCert";
    } else if (row == 3) {
        help = CString(kTextWatermarkCertificateHelp) + kWatermarkHelp;
        key = "Mating_WithTextWatermark";
    } else {
        help = CString(kWatermarkImageHelp) + kWatermarkHelp;
        key = "Mating_WithWatermark";
    }
    CDocForm form = NewForm("Default-Portrait", key, help);
    if (row == 2)
        SetCornerBorder(form, "Std-Corner-Floral", "0.45");
    else if (row == 3)
        SetWatermark(form, "DecorativeText\\MatingCertificate\\OneLine\\Italic-01.tgf", true, 25, 95);
    else
        SetWatermark(form, "SamplePictures\\Radu.tgf", false, 25, 85);

    const LPCTSTR logoAnchor = row == 2 ? "p4:aa0 in" : "p0:aa0 in";
    const LPCTSTR bodyAnchor = row == 3 ? "p0:aa0 in" : "p4:aa0 in";
    AddLogo(form, logoAnchor, "p0:aa0 in", "ap49%", row == 2 ? "ap19%" : "ap15%",
            row == 2 ? "DecorativeText\\MatingCertificate\\TwoLine\\Fancy-01.tgf" : nullptr);
    // The digit in anchors such as L1 or U3 counts the boxes in the order they are added: logo 1,
    // this box 2, details 3, chart 4, dates 5. A box inserted or moved changes the numbers of
    // those after it, and the anchors must then be changed too. The height "ab1,100%" follows the
    // logo's.
    auto& owner = AddSimpleText(form, "Name & Address", "P0:aa0 in", "L1:aa0 in", "ap49%", "ab1,100%",
                                OwnerBlock("Sire", "Father"), "Mating Cert. - Name & Address", gravCentre);
    SetPlainBorder(owner);
    // The heights and gaps are balanced to fill the page. Row 2 has 19 + 1 + 16 + 1 + 42 + 2 + 14
    // + 1 + 4 = 100, and rows 3 and 4 also come to 100 with their own logo, details and chart
    // heights. Enlarging one part means taking the same from another.
    AddDetails(form, 7, bodyAnchor, "U1:ap1%", "ap100%", row == 2 ? "ap16%" : row == 3 ? "ap25%" : "ap20%");
    const bool four = row == 4;
    auto& chart =
        AddChart(form, bodyAnchor, "U3:ap1%", row == 3 ? "ap37%" : "ap42%",
                 four ? std::vector<const char*>{"21", "22", "25", "32"} : std::vector<const char*>{"20", "30", "50"},
                 four ? rag_variable_table : rag_table, four ? "0.02" : "0.005", four ? kBlueLines : kDefaultColour);
    // The certificate shows the sire's ancestors alone, so both sides of the chart are reached
    // through the father.
    SetCaptions(chart, "Father", "Father", "Father", "Father");
    auto& dates =
        AddSimpleText(form, "Dates", "p4:aa0 in", "U4:ap2%", "ap49%", "ap14%", kDatesText, "Mating Cert. - Dates", 0);
    SetPlainBorder(dates);
    // Hangs under the chart like the dates box, not under the dates box, so the two stand side by
    // side; 49% each leaves a gap of 2% between them.
    auto& dam = AddSimpleText(form, "Dam Owner", "P4:aa0 in", "U4:ap2%", "ap49%", "ap14%", OwnerBlock("Dam", "Mother"),
                              "Mating Cert. - Owner Details", 0);
    SetPlainBorder(dam);
    auto& fees = Add(form, std::make_unique<CTextBox>(), "Fees", "p0:aa0 in", "U5:ap1%", "ap100%", "ap4%");
    SetPlainBorder(fees);
    CTextArea& area = fees.m_textData.m_area;
    // Entries are set by position in the area. The reset makes sure that positions not named below
    // are left without text.
    area.Reset();
    const LPCTSTR style = "Mating Cert. - Fees";
    area.SetEntry(1, style, "[e,[mCosts]: %,[m<Costs>]][e, (%),[m<ReasonForCosts>]]");
    area.SetEntry(2, style, "Please advise results in due course.");
    area.SetEntry(5, style, "[e,[mTotal Due]: %,[m<TotalCharge>]]");
    area.SetEntry(6, style, "[e,[mStud Fee]: %,[m<Fee>]]");
    return form;
}

// The heading and details texts of the copperplate litter pedigree.
CString ParentHeading(LPCTSTR parent)
{
    CString text;
    // The doubled percent signs come out single: "{h+30%}" is a mark with a percentage, and the
    // other is the place for the additional titles. Those form a [e,...] group with its own
    // leading space and comma, so a parent without additional titles leaves no stray comma behind
    // the name.
    text.Format("{h+30%%}{k+}<%sTitleHighlightStyle><%sFullTitledName>{k-}[e, {k+}<%sAdditionalTitlesHighlightStyle>%%"
                "{k-},[m[j<%sAdditionalTitles>]]]{h-}",
                parent, parent, parent, parent);
    return text;
}

CString ParentDetails(LPCTSTR label, LPCTSTR parent)
{
    CString text = CString(label) + "[,_j";
    // Pairs of the label shown and the end of the field code; the parent's name goes in front, so
    // {"Variety", "Var"} becomes <FatherVar> for the sire. Items without a value vanish with their
    // line break.
    static const char* const kItems[][2] = {
        {"Breed", "Breed"}, {"Variety", "Var"}, {"Legs", "Legs"}, {"GC#", "GCNumber"}, {"D.o.B", "DateOfBirth"}};
    CString item;
    for (const auto& i : kItems) {
        item.Format("[e,%s:_%%\r\n,[m<%s%s>]]", i[0], parent, i[1]);
        text += item;
    }
    return text + "]";
}

// Rows 5-7, the litter pedigrees (landscape): the litter's two parents in a 4-generation chart.
CDocForm BuildLitterPedigree(int row)
{
    // Rows 5 and 6 begin with a logo and put the details beside it; row 7 has no logo and runs the
    // details across the page. This shifts the box numbers that later anchors rely on.
    CString help;
    LPCTSTR key = "";
    if (row == 5) {
        help = CString(kCopperplateLitterHelp) + kBorderHelp;
        key = "Mating_CopperplatePedigree";
    } else if (row == 6) {
        help = CString(kTextWatermarkLitterHelp) + kWatermarkHelp;
        key = "Mating_TextTiledWatermark";
    } else {
        help = CString(kWatermarkImageHelp) + kWatermarkHelp;
        key = "Form_Watermark";
    }
    CDocForm form = NewForm("Default-Landscape", key, help);
    if (row == 5) {
        SetCornerBorder(form, "Std-Corner-Curly", "0.5");
    } else if (row == 6) {
        SetWatermark(form, "DecorativeText\\Pedigree\\Italic-01.tgf", true, 25, 95);
    } else {
        SetPlainPageBorder(form);
        SetWatermark(form, "SamplePictures\\SampleWatermark2.tgf", false, 100, 90);
    }

    // Points to the box owned by the form, so that the custom texts of row 5 can be set after the
    // layout is chosen.
    CDetailsBox* pDetails = nullptr;
    if (row == 7) {
        pDetails = &AddDetails(form, 10, "p0:aa0 in", "p0:aa0 in", "ap100%", "ap25%");
        CFrame& frame = pDetails->m_data.m_frame;
        frame.SetPlainBorder(Inches("0.005"), Inches("0.02"), RGB(0, 0, 0));
        // Switching off three sides after SetPlainBorder leaves a single rule at the bottom,
        // between the details and the chart.
        frame.m_top = frame.m_right = frame.m_left = 0;
    } else {
        AddLogo(form, "p0:aa0 in", "p0:aa0 in", "ap28%", "ap25%",
                row == 5 ? "DecorativeText\\Pedigree\\Fancy-01.tgf" : nullptr);
        pDetails = &AddDetails(form, 10, "P0:aa0 in", "L1:aa0 in", "ap71%", "ab1,100%");
        if (row == 6)
            SetPlainBorder(*pDetails);
    }
    if (row == 5) {
        // Makes the details box use the custom texts instead of the standard style. Style and text
        // of an entry are matched by index, here 1 for the heading and 8 for the details.
        pDetails->m_details.m_nUseCustomStyle = 1;
        CTextArea& area = pDetails->m_details.m_customTexts;
        area.Reset();
        area.m_styles[1] = "Litter Pedigree - Heading";
        area.m_texts[1] = ParentHeading("Father") + "\r\nx\r\n" + ParentHeading("Mother");
        area.m_styles[8] = "Litter Pedigree - Details";
        area.m_texts[8] = ParentDetails("Sire: ", "Father") + "\r\n" + ParentDetails("Dam: ", "Mother");
    }
    const int grid = row == 5 ? rag_table : row == 6 ? rag_variable_table : rag_bracketed;
    // Row 6 has no signature, so its chart takes the rest of the page: 25 + 1 + 74 = 100. In rows
    // 5 and 7 the sum is 25 + 1 + 67 + 3 + 4 = 100, with the signature at the foot.
    auto& chart = AddChart(form, "p0:aa0 in", "U1:ap1%", row == 6 ? "ap74%" : "ap67%", {"21", "22", "25", "32"}, grid,
                           "0.005", row == 5 ? kDefaultColour : kBlueLines);
    SetCaptions(chart, "", "Father", "", "Mother");
    if (row != 6) {
        // The signature hangs under the chart, which is box 3 in row 5, after logo and details,
        // but box 2 in row 7, where there is no logo.
        auto& signature = AddSimpleText(form, "Signature", "p0:aa0 in", row == 5 ? "U3:ap3%" : "U2:ap3%", "ap100%",
                                        "ap4%", kSignatureText, "Pedigree - Signature", gravCentre);
        if (row == 7) {
            CFrame& frame = signature.m_data.m_frame;
            frame.SetPlainBorder(Inches("0.005"), Inches("0.02"), RGB(0, 0, 0));
            // The counterpart of the details frame: just the top rule is left, between the chart
            // and the signature.
            frame.m_right = frame.m_bottom = frame.m_left = 0;
        }
    }
    return form;
}

// Rows 8-16 of the mating and the nine analyses of the trial mating: one text filling the page.
CDocForm BuildInbreedingAnalysis(const CString& text)
{
    CDocForm form = NewForm("Default-Portrait", "", CString());
    auto& box =
        AddSimpleText(form, "Text", "p0:aa0 in", "p0:aa0 in", "ap100%", "ap100%", text, "Default", gravNorthWest);
    box.m_simpleData.m_nTidy = 1;
    // The analysis may run over more than one page.
    box.m_data.m_allowPageSpan = 1;
    box.m_data.m_stretchToFit = 1;
    return form;
}

// The analysis of a name: "Coefficient To 16 G", "Optimization Comparison 2 to 10 G" ...
CString AnalysisText(const CString& name, bool dates)
{
    // The name is the one place where the number of generations is kept, so renaming a row in a
    // table changes or breaks its analysis.
    int n = 0;
    if (name.Find("Coefficients To 8 16 24 32 G") >= 0)
        return FourCoefficientsText(dates);
    // A result of 1 means that the number was read: "Coefficient To 16 G" gives n = 16. The " G"
    // after it does not affect the result. The plural "Coefficients" fails at its "s" and can't
    // match here.
    if (sscanf(name.GetString(), "Inbreeding Analysis - Coefficient To %d G", &n) == 1)
        return CoefficientText(n, dates);
    // The "2" is literal text in the name and matches the loops of the table texts, which start at
    // generation 2.
    if (sscanf(name.GetString(), "Inbreeding Analysis - Optimization Comparison 2 to %d G", &n) == 1)
        return OptimizationText(n, dates);
    if (sscanf(name.GetString(), "Inbreeding Analysis - Rate Of Inbreeding 2 to %d G", &n) == 1)
        return RateText(n, dates);
    // Reached when a name fits none of the patterns; the form would then get an empty text.
    PV_ASSERT(false);  // the names are the tables' own
    return CString();
}

// The version "a" definition of the agreement: the same list without the three-state flag.
CString WithoutFormFlag(const CString& definition)
{
    CStringArray items;
    // A definition that can't be unpacked, or with fewer than four items, is returned unchanged.
    // The test also guarantees that items 0 and 3 exist for the two edits below.
    if (!UnpackStringArray(definition, items) || items.GetSize() < 4)
        return definition;
    items[0] = "a";
    // Takes out the fourth item and closes the gap, so a list of version, x, y, flag, z becomes
    // "a", x, y, z.
    items.RemoveAt(3);
    return PackStringArray(items);
}

// ---- The trial mating's pedigrees -----------------------------------------------------------

CDocForm BuildTrialPedigree(int n)
{
    // Here n counts from 0, unlike the row numbers of the mating's builders: 0 is the text
    // watermark, 1 the copperplate, 2 the watermark picture.
    CString help;
    LPCTSTR key = "";
    if (n == 0) {
        help = CString(kTextWatermarkTrialHelp) + kWatermarkHelp;
        key = "TrialMating_TextWatermarkPedigree";
    } else if (n == 1) {
        help = CString(kCopperplateTrialHelp) + kBorderHelp;
        key = "TrialMating_CopperplatePedigree";
    } else {
        help = CString(kWatermarkImageHelp) + kWatermarkHelp;
        key = "TrialMating_PedigreeWithWatermark";
    }
    CDocForm form = NewForm("Default-Landscape", key, help);
    if (n == 0)
        SetWatermark(form, "DecorativeText\\TrialPedigree\\TwoLine\\Italic-01.tgf", true, 25, 95);
    else if (n == 1)
        SetCornerBorder(form, "Std-Corner-Curly", "0.5");
    else
        SetWatermark(form, "SamplePictures\\SampleWatermark2.tgf", false, 100, 90);
    const bool copperplate = n == 1;
    AddLogo(form, "p0:aa0 in", "p0:aa0 in", copperplate ? "ap38%" : "ap28%", "ap25%",
            copperplate ? "DecorativeText\\TrialPedigree\\TwoLine\\Fancy-01.tgf" : nullptr);
    AddDetails(form, 12, "P0:aa0 in", "L1:aa0 in", copperplate ? "ap61%" : "ap71%", "ab1,100%");
    // The text watermark form shows four generations and the other two show five. There is no
    // signature, so 25 + 1 + 74 fills the height.
    auto& chart = AddChart(form, "p0:aa0 in", "U1:ap1%", "ap74%",
                           n == 0 ? std::vector<const char*>{"21", "22", "25", "32"}
                                  : std::vector<const char*>{"15", "15", "20", "25", "25"},
                           rag_table, "0.005", kDefaultColour);
    SetCaptions(chart, "", "Father", "", "Mother");
    return form;
}

// Hands over the count and two function pointers, not finished definitions; no form is built in
// this function. The count, the entry lookup and the builder must come from the same kind, as they
// share one index.
void Register(CEntConfig& config, bool trial)
{
    if (trial)
        SetKindStockForms(config, TRIAL_MATING_STOCK_FORM_COUNT, &GetTrialMatingStockFormEntry,
                          &BuildTrialMatingStockFormDefinition);
    else
        SetKindStockForms(config, MATING_STOCK_FORM_COUNT, &GetMatingStockFormEntry, &BuildMatingStockFormDefinition);
}

}  // namespace

// The reference is to a constant table that lives as long as the program, so callers may keep it.
const CStockFormEntry& GetMatingStockFormEntry(int n)
{
    PV_ASSERT(n >= 0 && n < MATING_STOCK_FORM_COUNT);
    return kMatingStockForms[n];
}

const CStockFormEntry& GetTrialMatingStockFormEntry(int n)
{
    PV_ASSERT(n >= 0 && n < TRIAL_MATING_STOCK_FORM_COUNT);
    return kTrialMatingStockForms[n];
}

CString BuildMatingStockFormDefinition(int n)
{
    PV_ASSERT(n >= 0 && n < MATING_STOCK_FORM_COUNT);
    // From index to row number: n = 0 is the agreement, n = 4 is row 5, the first litter pedigree,
    // and n = 7 the first analysis.
    const int row = n + 1;
    // The agreement is the one form stored in the "a" layout; the others keep the list that
    // SaveToString makes.
    if (row == 1)
        return WithoutFormFlag(BuildMatingAgreement().SaveToString());
    if (row <= 4)
        return BuildMatingCertificate(row).SaveToString();
    if (row <= 7)
        return BuildLitterPedigree(row).SaveToString();
    return BuildInbreedingAnalysis(AnalysisText(kMatingStockForms[n].m_pszName, true)).SaveToString();
}

CString BuildTrialMatingStockFormDefinition(int n)
{
    PV_ASSERT(n >= 0 && n < TRIAL_MATING_STOCK_FORM_COUNT);
    if (n < 3)
        return BuildTrialPedigree(n).SaveToString();
    // Indexes 3 to 11, without the date lines that the mating's analyses show under the names.
    return BuildInbreedingAnalysis(AnalysisText(kTrialMatingStockForms[n].m_pszName, false)).SaveToString();
}

void RegisterMatingStockForms(CEntConfig& config)
{
    Register(config, false);
}

void RegisterTrialMatingStockForms(CEntConfig& config)
{
    Register(config, true);
}
