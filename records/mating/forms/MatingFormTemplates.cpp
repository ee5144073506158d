// The mating and trial-mating templates. Map of the file:
//   box helpers;
//   the mating certificate's nine layouts and the litter certificate's one;
//   the pairing pedigree's 80 layouts;
//   the registration helpers (Record Details, letters, the custom-form palette);
//   the two template classes; the custom-form conflicts; the registration of the kinds'
//   templates. (The details layouts and letter texts are the kinds' own: MatingFormTexts.cpp,
//   TrialMatingFormTexts.cpp.)
#include "records/mating/forms/MatingFormTemplates.h"

#include "platform/base/Assert.h"

#include "foundation/Decimal.h"
#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/FormTemplate.h"

#include "forms/AncHtmlFormTemplate.h"
#include "forms/AncestorsAnalysisTemplates.h"
#include "forms/BreedingsTemplates.h"
#include "forms/CoverSheetTemplate.h"
#include "forms/DescendantsTemplates.h"
#include "forms/DetailsBox.h"
#include "forms/DocForm.h"
#include "forms/GeneProbabilityForms.h"
#include "forms/LetterTemplates.h"
#include "forms/LogoBox.h"
#include "forms/MatingPredictionTemplates.h"
#include "forms/MiscFormTemplates.h"
#include "forms/OtherDocTemplate.h"
#include "forms/PedigreeHeaderLayouts.h"
#include "forms/PictureBox.h"
#include "forms/PolygenicTemplates.h"
#include "forms/RecordDetailsTemplates.h"
#include "forms/RectAncBox.h"
#include "forms/TextBoxes.h"
#include "forms/TextPedigreeTemplate.h"
#include "records/mating/forms/MatingStockForms.h"
#include "typeset/StyleConfig.h"

#include <memory>
#include <span>

IMPLEMENT_DYNAMIC(CMatingCertificateAncDocFormTemplate, CRectAncDocFormTemplate)
IMPLEMENT_DYNAMIC(CLitterCertificateAncDocFormTemplate, CRectAncDocFormTemplate)

const char* const kMatingRecordTitle =
    "<StartDate>, <FatherShortTitledName> x <MotherShortTitledName>[:e:, ~DOB~ :<DateOfBirth>]";

namespace {

// Compass codes of a text's position.
constexpr int kCentre = 0;
constexpr int kNorthWest = 6;
// The details kinds of the certificates' and pedigrees' main details.
constexpr int kMatingCertificateDetails = 7;
constexpr int kLitterPedigreeDetails = 10;
constexpr int kTrialMatingPedigreeDetails = 12;
// The details kinds of the pairings' own details boxes in their custom forms.
constexpr int kMatingCustomFormDetails = 6;
// The litter certificate lists this many litter mates.
constexpr int kLitterCertificateMates = 15;

// The placement codes name a box by its id, with 0 for the page: p0 starts at the page's near edge
// and P0 at the far one. Ids count from 1 in the order the boxes are added to a form, so L1 and
// ab1 refer to the first header box, and adding boxes in another order would shift the layouts.
constexpr const char* kPage = "p0:aa0 in";
constexpr const char* kFarEdge = "P0:aa0 in";
constexpr const char* kLevelWithFirst = "L1:aa0 in";
constexpr const char* kAsTallAsFirst = "ab1,100%";

// The stud owner's block; the dam owner's is the same with "Mother".
const char* const kOwnerBlock = "{i+}~Owner~ ~of~ ~%s~:{i-}\r\n"
                                "<%sOwnerFullName>\r\n"
                                "<%sOwnerAddress>"
                                "[e,\r\n[m~Phone~]: %%,[m<%sOwnerPhone>]]"
                                "[e,\r\n[m~Fax~]: %%,[m<%sOwnerFax>]]"
                                "[e,\r\n[m~Email~]: %%,[m[u<%sOwnerEmail>]]]"
                                "[e,\r\n[m~Web~]: %%,[m[u<%sOwnerWebsite>]]]";

// This text goes to ExpandTerms without passing through Format, so its per cent signs stand
// single, unlike the doubled ones in kOwnerBlock.
const char* const kDatesText =
    "~MatingDates~: <MatingDates>\r\n"
    "\r\n"
    "[e,[m~Offspringexpected~] %[e, (%),[m<MotherGestationPeriodDescription>]]. ,[m<ExpectedDateOfBirth>]]"
    "[e,[m~Offspringreadyforsale~] %[e, (%),[m<ReadyWhenPeriod>]].,[m<ReadyWhenDate>]]\r\n"
    "\r\n"
    "~Signed~: {T10}{t}........................\r\n"
    "\r\n"
    "~Date~: {t}........................";

const char* const kSignatureText =
    "~PedigreeCertification~. ~Signed~...................................... ~Date~..................";

CString OwnerBlock(LPCTSTR parent)
{
    // kOwnerBlock has seven %s, hence parent seven times; a line added to the block with another
    // %s needs another argument here. Format must run before ExpandTerms, since ~%s~ becomes a
    // term such as ~Mother~ only once the parent is filled in. For "Mother" the name field comes
    // out as <MotherOwnerFullName>, and %% as a single %.
    CString text;
    text.Format(kOwnerBlock, parent, parent, parent, parent, parent, parent, parent);
    return ExpandTerms(text);
}

void SetPlainBorder(CBox& box)
{
    CDecimal width, pad;
    width.SetFromText("0.005");
    pad.SetFromText("0.02");
    box.m_data.m_frame.SetPlainBorder(width, pad, RGB(0, 0, 0));
}

CString Percent(int n)
{
    CString text;
    // The doubled sign comes out as one: Percent(25) gives "ap25%", a quarter of the page.
    text.Format("ap%d%%", n);
    return text;
}

// Below(1, 1) gives "U1:ap1%", one per cent of the page after box 1. The header tables use the
// same code for x, where it means to the right of that box.
CString Below(int id, int percent)
{
    CString text;
    text.Format("U%d:ap%d%%", id, percent);
    return text;
}

template <class TBox>
TBox& Add(CDocForm& form, std::unique_ptr<TBox> box, LPCTSTR x, LPCTSTR y, LPCTSTR width, LPCTSTR height)
{
    // The reference is taken before the box is moved into the form. Moving the unique_ptr leaves
    // the object where it is, so callers can go on filling in the box through the returned
    // reference while the form holds it.
    TBox& ref = *box;
    PlaceBox(*box, x, y, width, height);
    form.AddBox(std::move(box));
    return ref;
}

CSimpleTextBox& AddText(CDocForm& form, LPCTSTR name, LPCTSTR x, LPCTSTR y, LPCTSTR width, LPCTSTR height,
                        LPCTSTR style, int position, const CString& text, bool framed)
{
    auto& box = Add(form, std::make_unique<CSimpleTextBox>(name), x, y, width, height);
    box.m_simpleData.m_strStyle = style;
    box.m_simpleData.m_nPosition = position;
    box.m_simpleData.m_strText = text;
    // An unframed box keeps the border its constructor gave it.
    if (framed)
        SetPlainBorder(box);
    return box;
}

// An empty text box with a plain frame, named "Header Box %d" or "Header %d".
CTextBox& AddBlankHeader(CDocForm& form, LPCTSTR nameFormat, int n, LPCTSTR x, LPCTSTR y, LPCTSTR width, LPCTSTR height)
{
    auto& box = Add(form, std::make_unique<CTextBox>(), x, y, width, height);
    box.m_data.m_name.Format(nameFormat, n);
    SetPlainBorder(box);
    return box;
}

// A null name keeps the name the box was constructed with, which BuildCertHeader then puts into
// the layout's name.
CPictureBox& AddParentPicture(CDocForm& form, LPCTSTR name, LPCTSTR parent, bool caption, LPCTSTR x, LPCTSTR y,
                              LPCTSTR width, LPCTSTR height)
{
    auto& box = Add(form, std::make_unique<CPictureBox>(), x, y, width, height);
    if (name)
        box.m_data.m_name = name;
    box.SetPictureSource(parent);
    if (caption)
        box.m_picture.SetCaptionCode("<ShortTitledName>");
    return box;
}

// The chart with its four subjects and captions (father path, father caption, mother path,
// mother caption).
CRectAncBox& AddChart(CDocForm& form, LPCTSTR y, LPCTSTR height, LPCTSTR fatherPath, LPCTSTR fatherCaption,
                      LPCTSTR motherPath, LPCTSTR motherCaption)
{
    // Passing the same parent four times, as the mating certificate does, gives that one animal's
    // ancestors. Empty paths with the captions Father and Mother make the two parents of the
    // pairing the halves of the chart.
    auto& box = Add(form, std::make_unique<CRectAncBox>(), kPage, y, "ap100%", height);
    box.SetFatherPathPrefix(fatherPath);
    box.SetFatherRootPrefix(fatherCaption);
    box.SetMotherPathPrefix(motherPath);
    box.SetMotherRootPrefix(motherCaption);
    return box;
}

// Three generations with the default styles of the overall style 2, as the certificates show.
void SetCertificateChart(CRectAncBox& box)
{
    CRectAncBoxData& s = box.m_settings;
    // The generation count goes in before the widths are reset and the styles applied, the same
    // order as in the two certificate constructors.
    s.m_nGenerations = 3;
    s.ResetWidths();
    s.ApplyToAll(CGenSizesAndStylesData::DEFAULT_OVERALL_STYLE);
}

void AddLayout(CFormTemplate& tmpl, const CString& name, const CDocForm& form, int listed, int mark)
{
    // The form is written out as a string here, so callers may drop it afterwards, but a box
    // changed after this call would not reach the layout.
    tmpl.AddLayout(name, form.SaveToString(), -1, listed, mark);
}

// ---- Mating and litter certificates ---------------------------------------------------------

enum ECertHeaderBox { chLogo, chPicture, chNameAddress, chBlank };

// There is no y or height, because BuildCertHeader works them out from the box's place in the row.
struct SCertHeaderBox {
    ECertHeaderBox kind;
    const char* x;
    const char* width;
};

// count tells how many of the three slots are in use. The rest are zero-filled and would read as a
// chLogo with null strings, so a loop over the boxes has to stop at count.
struct SCertHeaderStyle {
    SCertHeaderBox boxes[3];
    int count;
    int listed, mark;
};

// The index is the style number. Widths and gaps fill the page: in the second row 33 + 1 + 32 + 1
// + 33 = 100. A row needs at least one box, because the body places its details below box 1, and
// the blank rows stay together at the end, from kFirstBlankCertHeader on.
const SCertHeaderStyle kCertHeaders[MATING_CERTIFICATE_LAYOUTS] = {
    {{{chLogo, kPage, "ap49%"}, {chNameAddress, kFarEdge, "ap49%"}}, 2, 1, 1},
    {{{chLogo, kPage, "ap33%"}, {chPicture, "U1:ap1%", "ap32%"}, {chNameAddress, "U2:ap1%", "ap33%"}}, 3, 1, 1},
    {{{chLogo, kPage, "ap49%"}, {chPicture, kFarEdge, "ap49%"}}, 2, 1, 0},
    {{{chLogo, kPage, "ap100%"}}, 1, 1, 0},
    {{{chPicture, kPage, "ap100%"}}, 1, 1, 0},
    {{{chPicture, kPage, "ap49%"}, {chNameAddress, kFarEdge, "ap49%"}}, 2, 1, 1},
    {{{chBlank, kPage, "ap49%"}, {chBlank, "U1:ap2%", "ap49%"}}, 2, 0, 0},
    {{{chBlank, kPage, "ap65%"}, {chBlank, "U1:ap2%", "ap33%"}}, 2, 0, 0},
    {{{chBlank, kPage, "ap100%"}}, 1, 0, 0},
};
constexpr int kFirstBlankCertHeader = 6;

// The mating certificate's body below h header boxes.
void AddMatingCertificateBody(CDocForm& form, int h)
{
    // The header takes ids 1 to h, so the details are box h + 1, the chart h + 2, the dates h + 3,
    // the owner h + 4 and the fees h + 5; with two header boxes the chart is box 4 and the dates
    // sit below it. The heights just fill the page: 15 + 1 + 25 + 1 + 36 + 3 + 14 + 1 + 4 = 100,
    // so a taller box needs room taken from another.
    auto& details =
        Add(form, std::make_unique<CDetailsBox>(kMatingCertificateDetails), kPage, Below(1, 1), "ap100%", "ap25%");
    details.m_details.m_nKind = kMatingCertificateDetails;
    auto& chart = AddChart(form, Below(h + 1, 1), "ap36%", "Father", "Father", "Father", "Father");
    SetCertificateChart(chart);
    AddText(form, "Dates", kPage, Below(h + 2, 3), "ap49%", "ap14%", "Mating Cert. - Dates", kCentre,
            ExpandTerms(kDatesText), true);
    // Placed below the chart like the dates, but from the far edge, so the two boxes of 49% stand
    // side by side with 2% between them.
    AddText(form, ExpandTerms("~Mother~ Owner"), kFarEdge, Below(h + 2, 3), "ap49%", "ap14%",
            "Mating Cert. - Owner Details", kCentre, OwnerBlock("Mother"), true);
    auto& fees = Add(form, std::make_unique<CTextBox>(), kPage, Below(h + 3, 1), "ap100%", "ap4%");
    fees.m_data.m_name = "Fees";
    SetPlainBorder(fees);
    // One box holds four separate entries: the fee, the costs with their reason, the total and the
    // closing request.
    CTextArea& area = fees.m_textData.m_area;
    area.Reset();
    const LPCTSTR style = "Mating Cert. - Fees";
    area.SetEntry(6, style, "[e,[m~StudFee~]: %,[m<Fee>]]");
    area.SetEntry(1, style, "[e,[m~Costs~]: %,[m<Costs>]][e, (%),[m<ReasonForCosts>]]");
    area.SetEntry(5, style, "[e,[m~TotalDue~]: %,[m<TotalCharge>]]");
    area.SetEntry(2, style, "~Pleaseadviseresults~.");
}

// Adds the header boxes of one style and returns the layout's name, the boxes' names joined by
// "+". The form has to be empty at this point so that the boxes get the ids 1 to count.
CString BuildCertHeader(CDocForm& form, int style)
{
    const SCertHeaderStyle& s = kCertHeaders[style];
    CString name;
    for (int i = 0; i < s.count; ++i) {
        const SCertHeaderBox& b = s.boxes[i];
        // The first box sets the row, 15% of the page high from the top edge. The others take
        // their top and height from it, so they follow when that height changes.
        const LPCTSTR y = i == 0 ? kPage : kLevelWithFirst;
        const LPCTSTR height = i == 0 ? "ap15%" : kAsTallAsFirst;
        CBox* pBox = nullptr;
        switch (b.kind) {
        case chLogo:
            pBox = &Add(form, std::make_unique<CLogoBox>(), b.x, y, b.width, height);
            break;
        case chPicture:
            pBox = &AddParentPicture(form, nullptr, "Father", true, b.x, y, b.width, height);
            break;
        case chNameAddress:
            pBox = &AddText(form, "Name & Address", b.x, y, b.width, height, "Mating Cert. - Name & Address", kCentre,
                            OwnerBlock("Father"), true);
            break;
        case chBlank:
            pBox = &AddBlankHeader(form, "Header Box %d", i + 1, b.x, y, b.width, height);
            break;
        }
        // A box without a name adds nothing to the layout's name, not even a "+".
        if (!pBox->m_data.m_name.IsEmpty())
            name += (name.IsEmpty() ? "" : "+") + pBox->m_data.m_name;
    }
    // Blank styles replace the joined names by a letter: 59 + 6 is 65, the code of 'A', so styles
    // 6, 7 and 8 become A, B and C. The 59 depends on kFirstBlankCertHeader being 6.
    if (style >= kFirstBlankCertHeader)
        name = CString("Blank header style ") + char(59 + style);
    return name;
}

// ---- Pairing pedigrees ----------------------------------------------------------------------

enum EPedHeaderBox { phLogo, phDetails, phSire, phDam, phNameAddress, phBlank };

struct SPedHeaderBox {
    EPedHeaderBox kind;
    const char* x;
    const char* width;
};

// As in SCertHeaderStyle, count bounds the slots in use; the style without a header has 0.
struct SPedHeaderStyle {
    const char* fixedName;  // null: the boxes' names joined by "+"
    SPedHeaderBox boxes[4];
    int count;
};

// The index is the style number, and kNoHeaderStyle, kBlankStyleA, IsPlainHeader and
// IsSampleHeader refer to rows by it, so a row put in the middle means changing them too. Widths
// and gaps across a row with boxes come to 100, as 19 + 1 + 39 + 1 + 19 + 1 + 20 in the fifth.
const SPedHeaderStyle kPedHeaders[PAIR_PEDIGREE_HEADER_STYLES] = {
    {nullptr, {{phLogo, kPage, "ap28%"}, {phDetails, kFarEdge, "ap71%"}}, 2},
    {nullptr, {{phLogo, kPage, "ap28%"}, {phDetails, "U1:ap1%", "ap42%"}, {phNameAddress, "U2:ap1%", "ap28%"}}, 3},
    {nullptr, {{phLogo, kPage, "ap28%"}, {phDetails, "U1:ap1%", "ap42%"}, {phSire, "U2:ap1%", "ap28%"}}, 3},
    {nullptr, {{phLogo, kPage, "ap28%"}, {phDetails, "U1:ap1%", "ap42%"}, {phDam, "U2:ap1%", "ap28%"}}, 3},
    {nullptr,
     {{phLogo, kPage, "ap19%"},
      {phDetails, "U1:ap1%", "ap39%"},
      {phSire, "U2:ap1%", "ap19%"},
      {phNameAddress, "U3:ap1%", "ap20%"}},
     4},
    {nullptr,
     {{phLogo, kPage, "ap19%"},
      {phDetails, "U1:ap1%", "ap39%"},
      {phDam, "U2:ap1%", "ap19%"},
      {phNameAddress, "U3:ap1%", "ap20%"}},
     4},
    {nullptr,
     {{phLogo, kPage, "ap20%"},
      {phDetails, "U1:ap1%", "ap39%"},
      {phSire, "U2:ap1%", "ap19%"},
      {phDam, "U3:ap1%", "ap19%"}},
     4},
    {nullptr, {{phDetails, kPage, "ap73%"}, {phSire, kFarEdge, "ap25%"}}, 2},
    {nullptr, {{phDetails, kPage, "ap73%"}, {phDam, kFarEdge, "ap25%"}}, 2},
    {nullptr, {{phDetails, kPage, "ap43%"}, {phSire, "U1:ap1%", "ap27%"}, {phNameAddress, "U2:ap1%", "ap28%"}}, 3},
    {nullptr, {{phDetails, kPage, "ap43%"}, {phDam, "U1:ap1%", "ap27%"}, {phNameAddress, "U2:ap1%", "ap28%"}}, 3},
    {nullptr, {{phDetails, kPage, "ap50%"}, {phSire, "U1:ap1%", "ap24%"}, {phDam, "U2:ap1%", "ap24%"}}, 3},
    {nullptr, {{phDetails, kPage, "ap100%"}}, 1},
    {nullptr, {{phDetails, kPage, "ap73%"}, {phNameAddress, kFarEdge, "ap25%"}}, 2},
    {"No header boxes", {}, 0},
    {"Blank header style A",
     {{phBlank, kPage, "ap33%"}, {phBlank, "U1:ap1%", "ap32%"}, {phBlank, "U2:ap1%", "ap33%"}},
     3},
    {"Blank header style B", {{phBlank, kPage, "ap49%"}, {phBlank, "U1:ap2%", "ap49%"}}, 2},
    {"Blank header style C", {{phBlank, kPage, "ap33%"}, {phBlank, "U1:ap1%", "ap66%"}}, 2},
    {"Blank header style D", {{phBlank, kPage, "ap66%"}, {phBlank, "U1:ap1%", "ap33%"}}, 2},
    {"Blank header style E", {{phBlank, kPage, "ap100%"}}, 1},
};
constexpr int kNoHeaderStyle = 14;
constexpr int kBlankStyleA = 15;

// Styles 1, 3, 4, 7, 8, 9, 12 and 13 of the table (counted from 1): neither a name and address
// nor blank boxes.
bool IsPlainHeader(int style)
{
    // The numbers here count from 0, one less than in the comment above: 6 is the seventh row,
    // with logo, details and both pictures.
    for (int s : {0, 2, 3, 6, 7, 8, 11, 12})
        if (s == style)
            return true;
    return false;
}

// The styles whose normal-depth layout without a signature the template's own sample forms use.
bool IsSampleHeader(int style)
{
    // These are the plain styles without 3 and 8, the two that show the dam's picture but not the
    // sire's.
    for (int s : {0, 2, 6, 7, 11, 12})
        if (s == style)
            return true;
    return false;
}

// One layout of a pairing pedigree.
void AddPairPedigreeLayout(CFormTemplate& tmpl, int nTemplateType, bool deep, int style, bool signature)
{
    // A type other than the trial pedigree's gets the litter pedigree's details and captions.
    const bool trial = nTemplateType == ratt_trial_mating_pedigree;
    const SPedHeaderStyle& s = kPedHeaders[style];
    // Worked out before the boxes are built, because a picture's caption depends on the address
    // box, which comes later in the row.
    const bool hasNameAddress = [&] {
        for (int i = 0; i < s.count; ++i)
            if (s.boxes[i].kind == phNameAddress)
                return true;
        return false;
    }();
    // The header's height in per cent of the page; what it takes is missing from the chart below.
    const int header = deep ? 32 : 25;

    CDocForm form;
    form.m_data.SetPrinterConfigName("Default-Landscape");
    CString name;
    int blanks = 0;
    for (int i = 0; i < s.count; ++i) {
        const SPedHeaderBox& b = s.boxes[i];
        CString y = i == 0 ? kPage : kLevelWithFirst;
        CString height = i == 0 ? Percent(header) : CString(kAsTallAsFirst);
        // The third blank box of style A is level with the second and as tall.
        if (style == kBlankStyleA && i == 2) {
            y = "L2:aa0 in";
            height = "ab2,100%";
        }
        CBox* pBox = nullptr;
        switch (b.kind) {
        case phLogo:
            pBox = &Add(form, std::make_unique<CLogoBox>(), b.x, y, b.width, height);
            break;
        case phDetails: {
            const int kind = trial ? kTrialMatingPedigreeDetails : kLitterPedigreeDetails;
            auto& details = Add(form, std::make_unique<CDetailsBox>(kind), b.x, y, b.width, height);
            details.m_details.m_nKind = kind;
            SetPlainBorder(details);
            pBox = &details;
            break;
        }
        // A trial pedigree of style 9 has the address box and so gets a captioned picture, while
        // style 7 leaves it without a caption. A litter pedigree has the caption in both.
        case phSire:
        case phDam:
            // The trial pedigree captions its pictures only beside the owner's address.
            pBox = &AddParentPicture(form, b.kind == phSire ? "Sire Picture" : "Dam Picture",
                                     b.kind == phSire ? "Father" : "Mother", !trial || hasNameAddress, b.x, y, b.width,
                                     height);
            break;
        case phNameAddress:
            pBox = &AddText(form, "Name & Address", b.x, y, b.width, height, "Trial Mating - Name & Address", kCentre,
                            OwnerBlock("Father"), true);
            break;
        case phBlank:
            pBox = &AddBlankHeader(form, "Header %d", ++blanks, b.x, y, b.width, height);
            break;
        }
        name += (name.IsEmpty() ? "" : "+") + pBox->m_data.m_name;
    }
    // A fixed name replaces the joined ones; the signature and depth suffixes are still added to
    // it below.
    if (s.fixedName)
        name = s.fixedName;

    const bool hasHeader = s.count > 0;
    // One per cent goes to the gap under the header, and the signature needs 7, a gap of 3 and a
    // height of 4. A normal header leaves the chart 100 - 25 - 1 = 74, or 67 when signed; a deep
    // one leaves 67 or 60, and no header 100 or 93.
    int chartHeight = hasHeader ? 100 - header - 1 : 100;
    if (signature)
        chartHeight -= 7;
    // Read before AddChart, while the next id is still the one the chart will get. The signature
    // is placed below that id, whatever the number of header boxes.
    const int chartId = form.GetNextBoxId();
    AddChart(form, hasHeader ? Below(1, 1) : CString(kPage), Percent(chartHeight), "", "Father", "", "Mother");
    if (signature) {
        AddText(form, "Signature", kPage, Below(chartId, 3), "ap100%", "ap4%", "Pedigree - Signature", kCentre,
                ExpandTerms(kSignatureText), false);
        name += "+Signature";
    }
    // Style 14 has no header boxes, so its deep layout differs from the normal one in this suffix
    // alone.
    if (deep)
        name += " (deep header)";
    // The plain styles are listed at both depths, signed or not, which is 8 x 4 = 32 layouts; the
    // style without a header adds its two unsigned ones, making 34 of the 80.
    const int listed = IsPlainHeader(style) || (style == kNoHeaderStyle && !signature) ? 1 : 0;
    // This marks six layouts of a template, one for each sample style.
    const int mark = !deep && !signature && IsSampleHeader(style) ? 1 : 0;
    AddLayout(tmpl, name, form, listed, mark);
}

void SetCategory(CFormTemplate& tmpl, LPCTSTR description, LPCTSTR singular, LPCTSTR plural)
{
    tmpl.SetDescription(description);
    tmpl.m_strSingularCategory = singular;
    tmpl.m_strPluralCategory = plural;
    tmpl.m_strThirdCategory.Empty();
}

// A template's named variants: per style set its stock-listed variants (name, title, default
// mark). No set is a default set, so only the listed variants are made.
struct SVariant {
    const char* name;
    const char* title;
    int set;
    int makeDefault;
};

// A template's named variants (SPairVariant): no set is a default set, so only the listed variants are
// made.
void CreateVariants(CRectAncDocFormTemplate* pTemplate, CEntConfig& config, std::initializer_list<int> generations,
                    LPCTSTR printer, std::span<const SPairVariant> variants)
{
    // Two groups of parallel arrays are filled, one entry per distinct style set and one per
    // variant. The mating certificate's sets 18, 66, 66 and 98 give three style sets but four
    // stock entries.
    CRectAncStandardForms forms;
    for (int g : generations)
        forms.m_generations.Add(g);
    forms.m_strPrinterConfig = printer;
    for (const SPairVariant& v : variants) {
        // A set shared by several variants is added once, where it first appears, so the style
        // sets keep the order of the variants.
        bool known = false;
        for (INT_PTR i = 0; i < forms.m_styleSets.GetSize(); ++i)
            known = known || forms.m_styleSets[i] == v.set;
        if (!known) {
            forms.m_styleSets.Add(v.set);
            forms.m_styleNames.Add(DescribeStyleOptions(v.set));
            forms.m_styleIsDefault.Add(0);
        }
        forms.m_stockStyleSets.Add(v.set);
        forms.m_stockNames.Add(v.name);
        forms.m_stockTitles.Add(v.title);
        forms.m_stockFlags.Add(DWORD(v.makeDefault));
    }
    pTemplate->CreateStandardForms(config, forms);
}

void RegisterMatingCertificate(CEntConfig& c)
{
    auto* pTemplate = new CMatingCertificateAncDocFormTemplate;
    // The layouts go on before the variants, whose names contain a layout's name: the part
    // "Logo+Name & Address" has the form BuildCertHeader joins with "+". Renaming a box or a
    // layout therefore means looking at these variants too.
    BuildMatingCertificateLayouts(*pTemplate);
    static const SPairVariant kVariants[] = {
        {"Table, Logo+Name & Address - 3 G", "3 G Grid, Predicted Phenotypes", 18, 0},
        {"Boxed, Logo+Name & Address - 3 G", "3 G Boxed, Inbreeding", 66, 1},
        {"Table, Picture+Name & Address - 4 G", "4 G Grid, Picture, Inbreeding", 66, 0},
        {"Table, Logo+Name & Address - 3 G", "3 G Grid, Reg. No.s, Inbreeding", 98, 1},
    };
    // The generations cover the "3 G" and "4 G" of the names above; a variant with five would need
    // 5 added here.
    CreateVariants(pTemplate, c, {3, 4}, "Default-Portrait", kVariants);
}

void RegisterLitterCertificate(CEntConfig& c)
{
    auto* pTemplate = new CLitterCertificateAncDocFormTemplate;
    BuildLitterCertificateLayouts(*pTemplate);
    // "Standard" in both names is the one layout BuildLitterCertificateLayouts adds.
    static const SPairVariant kVariants[] = {
        {"Bracketed, Standard - 3 G", "3 G Bracketed, Inbreeding", 66, 0},
        {"Table, Standard - 3 G", "3 G Grid, Reg. No.s", 34, 0},
    };
    CreateVariants(pTemplate, c, {3, 4}, "Default-Portrait", kVariants);
}

void RegisterLitterPedigree(CEntConfig& c)
{
    // The middle part of each name is a header style of kPedHeaders: "Logo+Details" is the first
    // row and "Details" alone the thirteenth. The generations they name, 3 to 5, are those
    // RegisterPairPedigreeTemplate passes on.
    static const SPairVariant kVariants[] = {
        {"Bracketed, Details - 4 G", "4 G Bracketed, Predicted Phenotypes", 18, 0},
        {"Table, Logo+Details - 5 G", "5 G Grid, Inbreeding", 66, 0},
        {"Boxed, Details+Sire Picture - 3 G", "3 G Boxed, Sire Picture, Inbreeding", 66, 0},
        {"Variable Table, Details+Sire Picture+Dam Picture - 3 G",
         "3 G Variable Table, Sire & Dam Pictures, Inbreeding", 66, 0},
    };
    RegisterPairPedigreeTemplate(c, ratt_litter_pedigree, LITTER_PEDIGREE_FORM_KIND, "Litter Pedigree", kVariants);
}

// ---- Custom-form palette bits -----------------------------------------------------------------

constexpr DWORD kPairAncestors = 1u << 4;
// The bits follow the order in which FillPairCustomFormPalette adds the boxes, the father's at 5
// to 8 and the mother's at 9 to 12. Moving a box there means changing these masks, or the conflict
// check looks at the wrong boxes.
constexpr DWORD kFatherRect = 1u << 7, kFatherCirc = 1u << 8, kMotherRect = 1u << 11, kMotherCirc = 1u << 12;

// "Agreement" and "Letter" under the stud owner's letterhead, their headings with the sire's and
// dam's pictures.
void RegisterMatingLetters(CEntConfig& c)
{
    // The two letter templates have class numbers of their own, 1 here and 2 below. m_titles goes
    // by the name of a style: "New" becomes "New Agreement", while "Blank" is given no title.
    CLetterTemplateForms agreement;
    agreement.m_nClass = 1;
    agreement.m_strName = "Agreement";
    agreement.m_strDescription = "Agreements";
    agreement.m_strSingularCategory = "Agreement";
    agreement.m_strPluralCategory = "Agreements";
    agreement.m_strAddressMarkup = MakeLetterheadMarkup("FatherOwner");
    agreement.m_nPictureType = CLetterDocFormTemplateBase::pictureParents;
    agreement.m_styles = {{0, "Mating Agreement"}, {2, "Blank"}, {1, "New"}};
    agreement.m_titles = {{"Mating Agreement", "Mating Agreement"}, {"New", "New Agreement"}};
    RegisterLetterFormTemplate(c, agreement);

    CLetterTemplateForms letter = MakeLetterForms(2, "FatherOwner", CLetterDocFormTemplateBase::pictureParents);
    letter.m_styles = {{1, "Blank"}, {0, "Sample"}};
    letter.m_titles = {{"Sample", "Sample Letter"}};
    RegisterLetterFormTemplate(c, letter);
}

// The custom-form palette of a pairing (bit n: box n): logo, the pairing's details, text,
// multipart text, the pairing's chart (the parents as its two halves), then the father's
// details, picture, chart and circular chart, and the same four of the mother. The mother's
// boxes partner the father's.
void FillPairCustomFormPalette(COtherDocFormTemplate& t, LPCTSTR kindName, int nDetailsKind, BOOL (*pfnConflict)(DWORD))
{
    const CString own(kindName);
    CStringArray defs;
    defs.Add(MakeLogoBoxDef("Logo", "Logo", TRUE, 1, 1));
    defs.Add(MakeDetailsBoxDef(own + " Details", own + " Details", TRUE, 1, 1, nDetailsKind, ""));
    defs.Add(MakeTextBoxDef("Text", "Text", TRUE, 1, 1, "Normal", 6, ""));
    defs.Add(MakeMultipartTextBoxDef("Multipart Text", "Multipart Text", TRUE, 1, 1, "Normal"));
    defs.Add(MakeAncestorsBoxDef(own + " Ancestors", own + " Ancestors", TRUE, 1, 1, 3, "", "Father", "", "Mother"));
    // The father's four boxes take the indexes 5 to 8 and the mother's 9 to 12. The order inside
    // the loop has to match the partners and masks below.
    for (const char* parent : {"Father", "Mother"}) {
        const CString who = CString("~") + parent + "~'s ";
        defs.Add(MakeDetailsBoxDef(who + "Details", who + "Details", TRUE, 1, 1, 4, parent));
        defs.Add(MakePictureBoxDef(who + "Picture", who + "Picture", TRUE, 1, 1, parent, 1));
        defs.Add(
            MakeAncestorsBoxDef(who + "Ancestors", who + "Ancestors", TRUE, 1, 1, 3, parent, parent, parent, parent));
        defs.Add(MakeCircularAncestorsBoxDef(who + "Ancestors", who + "Ancestors (Circular)", TRUE, 1, 1, 3, parent,
                                             parent, parent, parent));
    }
    t.SetBoxDefs(defs);
    // Entry n is the partner of box n: 5 and 9, 6 and 10, 7 and 11, 8 and 12 point at each other,
    // and 0 to 4 at themselves. A box added to the palette needs an entry here and a higher
    // m_nLastIndex.
    t.m_partners = {0, 1, 2, 3, 4, 9, 10, 11, 12, 5, 6, 7, 8};
    t.m_nLastIndex = 12;
    // 0x1FFF is bits 0 to 12, the whole palette. The body's 0x1FFB lacks bit 2, so the plain text
    // box is exempt from being unique there.
    t.m_uniqueInHeader = 0x1FFF;
    t.m_uniqueInBody = 0x1FFB;
    t.m_notInBoth = 0x1FFF;
    // Bit 0 keeps the logo out of the body. 0x1FF8, bits 3 to 12, keeps multipart text, the charts
    // and the parents' boxes out of the header, which leaves it the logo, the pairing's details
    // and text.
    t.m_neverInBody = 0x0001;
    t.m_neverInHeader = 0x1FF8;
    // 0x000F includes bit 0, the logo; the 0x000E of the other three positions does not, so a logo
    // can stand only in the first.
    t.m_headerPositions[0] = 0x000F;
    t.m_headerPositions[1] = t.m_headerPositions[2] = t.m_headerPositions[3] = 0x000E;
    // pfnConflict is captured by value, so the check goes on working after this function has
    // returned. The lambda just turns the mask into a DWORD.
    t.m_pfnIsInvalid = [pfnConflict](unsigned mask) { return pfnConflict(DWORD(mask)); };
}

}  // namespace

// ---- The template classes -----------------------------------------------------------------------

CMatingCertificateAncDocFormTemplate::CMatingCertificateAncDocFormTemplate()
    : CRectAncDocFormTemplate(ratt_mating_certificate, MATING_CERTIFICATE_FORM_KIND, "Mating Certificate")
{
    m_strWizardTitlePattern = "Mating Certificate %sWizard";
    SetCategory(*this, "Mating Certificate", "Mating Certificate", "Mating Certificates");
    // These settings belong to the template itself. The chart box in each layout has its own,
    // which SetCertificateChart sets to the same values, so the two are changed together.
    m_ancData.m_settings.m_nGenerations = 3;
    m_ancData.m_settings.ResetWidths();
    m_ancData.m_settings.ApplyToAll(CGenSizesAndStylesData::DEFAULT_OVERALL_STYLE);
}

CLitterCertificateAncDocFormTemplate::CLitterCertificateAncDocFormTemplate()
    : CRectAncDocFormTemplate(ratt_litter_certificate, LITTER_CERTIFICATE_FORM_KIND, "Litter Certificate")
{
    m_strWizardTitlePattern = "Litter Certificate %sWizard";
    SetCategory(*this, "Litter Certificate", "Litter Certificate", "Litter Certificates");
    m_ancData.m_settings.m_nGenerations = 3;
    m_ancData.m_settings.ResetWidths();
    m_ancData.m_settings.ApplyToAll(CGenSizesAndStylesData::DEFAULT_OVERALL_STYLE);
}

// ---- Layouts ------------------------------------------------------------------------------------

void BuildMatingCertificateLayouts(CFormTemplate& tmpl)
{
    for (int style = 0; style < MATING_CERTIFICATE_LAYOUTS; ++style) {
        CDocForm form;
        form.m_data.SetPrinterConfigName("Default-Portrait");
        // The header must come first, as the body's placement counts on the header boxes having
        // the ids 1 to count.
        const CString name = BuildCertHeader(form, style);
        AddMatingCertificateBody(form, kCertHeaders[style].count);
        AddLayout(tmpl, name, form, kCertHeaders[style].listed, kCertHeaders[style].mark);
    }
}

void BuildLitterCertificateLayouts(CFormTemplate& tmpl)
{
    // The five boxes get the ids 1 to 5, each placed below the one before. Heights and gaps fill
    // the page: 5 + 1 + 10 + 1 + 32 + 1 + 38 + 2 + 10 = 100.
    CDocForm form;
    form.m_data.SetPrinterConfigName("Default-Portrait");
    AddText(form, "Caption", kPage, kPage, "ap100%", "ap5%", "Litter Cert. - Caption", kCentre, "Litter Certificate",
            false);
    AddText(form, "Top", kPage, Below(1, 1), "ap100%", "ap10%", "Litter Cert. - Details", kNorthWest,
            ExpandTerms("{T14,50,74}{b+}~Breeder~:{b-}{t}<MotherOwnerFullName>{t}{b+}~DateOfBirth~:{b-}{t}"
                        "<DateOfBirth>\r\n"),
            true);
    // The table of litter mates: a bold heading row, then one row per litter mate.
    CString mates;
    // The tab stops come to 40, 50 and 70, one for each of the three {t} in the heading and in a
    // row.
    mates.Format("{T40,50,%d}", 50 + 20);
    mates += "{b+}~Name~{b-}{t}{b+}~Sex~{b-}{t}{b+}~ShortRegistrationNo~{b-}{t}{b+}~FullBreed~{b-}\r\n";
    // Litter mates are numbered from 1, and a row needs n four times, once per field. The layout
    // gets its fifteen rows whatever the size of the litter.
    for (int n = 1; n <= kLitterCertificateMates; ++n) {
        CString row;
        row.Format("<LitterMate%dName>{t}<LitterMate%dSex>{t}<LitterMate%dRegNo>{t}<LitterMate%dAbbrevType>\r\n", n, n,
                   n, n);
        mates += row;
    }
    AddText(form, "Litter Mates", kPage, Below(2, 1), "ap100%", "ap32%", "Litter Cert. - Details", kNorthWest,
            ExpandTerms(mates), true);
    auto& chart = AddChart(form, Below(3, 1), "ap38%", "", "Father", "", "Mother");
    SetCertificateChart(chart);
    // A framed box without text that takes up the rest of the page.
    AddText(form, "Bottom", kPage, Below(4, 2), "ap100%", "ap10%", "Litter Cert. - Details", kNorthWest, "", true);
    AddLayout(tmpl, "Standard", form, 1, 1);
}

void BuildPairPedigreeLayouts(CFormTemplate& tmpl, int nTemplateType)
{
    // Two depths, 20 styles and the choice of a signature make the 80 layouts. Normal depth comes
    // before deep, and within a style the signed layout comes first.
    for (const bool deep : {false, true})
        for (int style = 0; style < PAIR_PEDIGREE_HEADER_STYLES; ++style)
            for (const bool signature : {true, false})
                AddPairPedigreeLayout(tmpl, nTemplateType, deep, style, signature);
}

// ---- Custom forms -------------------------------------------------------------------

BOOL IsMatingCustomFormBoxConflict(DWORD boxes)
{
    // Rectangular and circular charts may not be mixed, even between the parents: bits 7 and 12,
    // the father's rectangular and the mother's circular chart, conflict, while 7 and 11 do not.
    // The pairing's own chart, bit 4, also rules out a parent's chart, as in 0x10 | 0x80.
    const bool rect = (boxes & (kFatherRect | kMotherRect)) != 0;
    const bool circ = (boxes & (kFatherCirc | kMotherCirc)) != 0;
    const bool parentChart = (boxes & (kFatherRect | kFatherCirc | kMotherRect | kMotherCirc)) != 0;
    return (rect && circ) || ((boxes & kPairAncestors) && parentChart);
}

// ---- What the two pairing kinds share ---------------------------------------------------------

void RegisterPairPedigreeTemplate(CEntConfig& c, int nTemplateType, int nFormKind, LPCTSTR pszName,
                                  std::span<const SPairVariant> variants)
{
    auto* pTemplate = new CRectAncDocFormTemplate(nTemplateType, nFormKind, pszName);
    SetCategory(*pTemplate, "Pedigree", "Pedigree Layout", "Pedigree Layouts");
    // The type is passed on because it decides the kind of the details box and the captions of the
    // pictures.
    BuildPairPedigreeLayouts(*pTemplate, nTemplateType);
    CreateVariants(pTemplate, c, {3, 4, 5}, "Default-Landscape", variants);
}

// "Record Details", document and text, with the four layouts of the kind's GetDetailsFormSpec;
// the three shown by their name alone, the default one marked.
void RegisterPairRecordDetails(CEntConfig& c, LPCTSTR defaultTitle)
{
    CRecordDetailsForms forms;
    for (const char* name : {"Admin", "All Details", "Notes", "User Defined Fields"})
        forms.m_styleNames.Add(name);
    for (const char* title : {"Admin", "All Details", "Notes"})
        forms.m_shownTitles.Add(title);
    // A kind may pass null when it has no default title; it is stored as an empty text.
    forms.m_strDefaultTitle = defaultTitle ? defaultTitle : "";
    RegisterRecordDetailsFormTemplates(c, forms);
}

void RegisterPairCustomFormTemplate(CEntConfig& c, LPCTSTR pszKindName, int nDetailsKind, BOOL (*pfnConflict)(DWORD))
{
    // The lambda holds the pointer pszKindName and not a copy of the text. The mating kind passes
    // a literal, which stays valid however late the callback runs.
    RegisterCustomFormTemplate(c, [pszKindName, nDetailsKind, pfnConflict](COtherDocFormTemplate& t) {
        FillPairCustomFormPalette(t, pszKindName, nDetailsKind, pfnConflict);
    });
}

// ---- Registration -------------------------------------------------------------------------------

void RegisterMatingFormTemplates(CEntConfig& c)
{
    // Document templates.
    RegisterMatingCertificate(c);
    RegisterLitterCertificate(c);
    RegisterCoverSheetFormTemplate(c, 10);
    RegisterLitterPedigree(c);
    // The text pedigree goes first so that it heads the text templates, as Record Details
    // adds its document and text templates together.
    RegisterTextPedigreeFormTemplates(c, 10);
    // "Record Details", document and text (samples 0-3 of CMatingEnt::GetDetailsFormSpec),
    // "All Details" the kind's default form.
    RegisterPairRecordDetails(c, "All Details");
    RegisterMatingLetters(c);
    // The conflict check reads the bits of the palette this call builds, so the two have to agree
    // on the order of the boxes.
    RegisterPairCustomFormTemplate(c, "Mating", kMatingCustomFormDetails, &IsMatingCustomFormBoxConflict);
    RegisterMergeFormTemplate(c);

    // Text templates (the text pedigree and Record Details are in above).
    c.AddFormTemplate(new CBlankTextFormTemplate);

    // HTML templates.
    RegisterHtmlPedigreeFormTemplates(c, 10);

    // The analyses: ancestors, descendants, breedings, mating predictions, gene probabilities
    // and polygenic familial analyses.
    RegisterAncestorsFormTemplates(c, 10);
    RegisterMatingDescendantsFormTemplates(c);
    RegisterMatingBreedingsFormTemplates(c);
    RegisterMatingPredictionsTemplates(c);
    RegisterGeneProbabilitiesFormTemplates(c, {"~Mating~"});
    RegisterMatingPolygenicFormTemplates(c);

    // Comes last, when the templates registered above are in the config.
    RegisterMatingStockForms(c);
}
