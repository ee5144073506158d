// The mating and trial-mating templates: the certificates' and pairing pedigrees' layouts with
// their listing values and geometry, the custom-form conflicts, and what the two kinds register.
#include "foundation/Terms.h"

#include "database/EntConfig.h"

#include "forms/DetailsBox.h"
#include "forms/DocForm.h"
#include "forms/OtherDocTemplate.h"
#include "forms/PictureBox.h"
#include "forms/RectAncBox.h"
#include "forms/TextBoxes.h"
#include "records/mating/MatingEnt.h"
#include "records/mating/forms/MatingFormTemplates.h"
#include "records/trialmating/TrialMatingEnt.h"
#include "records/trialmating/forms/TrialMatingFormTemplates.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

// A box as "kind name id x y width height".
CString Describe(const CBox& box)
{
    // The ToString() results are temporaries that live until the end of the whole Format
    // statement, so their raw character pointers are still good while the text is put together.
    // GetString() is spelled out because a variadic call does no conversion to a character
    // pointer.
    CString text;
    text.Format("%c %s %d %s %s %s %s", box.GetKindLetter(), box.m_data.m_name.GetString(), box.m_data.m_id,
                box.m_data.m_horz.ToString().GetString(), box.m_data.m_vert.ToString().GetString(),
                box.m_data.m_width.ToString().GetString(), box.m_data.m_height.ToString().GetString());
    return text;
}

// Keeps the form's own box order, so the tests compare positions as well as contents. The index
// counts from 0 and the box id from 1: entry 0 of a certificate reads "l Logo 1 ...".
std::vector<CString> Boxes(const CDocForm& form)
{
    std::vector<CString> boxes;
    for (int i = 0; i < form.GetBoxCount(); ++i)
        boxes.push_back(Describe(*form.GetBox(i)));
    return boxes;
}

// Returns void because the ASSERT macros need a plain return. A failed ASSERT leaves only this
// helper: the calling test records the failure but goes on with whatever the form holds.
void Load(CFormTemplate& tmpl, LPCTSTR layout, CDocForm& form)
{
    const CString text = tmpl.GetLayoutText(layout);
    ASSERT_FALSE(text.IsEmpty()) << layout;
    ASSERT_TRUE(form.LoadFromString(text)) << layout;
}

// name -> (listed, sample mark), every layout of the template.
std::map<CString, std::pair<int, int>> Listing(CFormTemplate& tmpl)
{
    // Filled in two passes: each name from GetAllLayouts starts as {0, 0}, then those that
    // GetLayouts also returns are overwritten with {1, value}. A name that only GetLayouts
    // returned would turn up as an extra entry and spoil the comparison. Being a map, it says
    // nothing about order, and two layouts of one name would count once.
    std::map<CString, std::pair<int, int>> out;
    CStringArray all, listed;
    CArray<int, int> numbers, values;
    tmpl.GetAllLayouts(all, numbers);
    for (INT_PTR i = 0; i < all.GetSize(); ++i)
        out[all[i]] = {0, 0};
    tmpl.GetLayouts(listed, values);
    for (INT_PTR i = 0; i < listed.GetSize(); ++i)
        out[listed[i]] = {1, values[i]};
    return out;
}

// The layout must hold a box named "Ancestors", since the pointer is dereferenced unchecked. A box
// of another type makes the reference cast throw std::bad_cast, which fails the test.
const CRectAncBox& Chart(const CDocForm& form)
{
    return dynamic_cast<const CRectAncBox&>(*form.FindBox("Ancestors"));
}

// Joins the father's path and root and then the mother's path and root into one comparable text.
// The bars keep empty parts visible: "|Father||Mother" means two empty path prefixes with the
// roots Father and Mother.
CString Subjects(const CRectAncBox& chart)
{
    return chart.m_fatherPathPrefix + "|" + chart.m_fatherRootPrefix + "|" + chart.m_motherPathPrefix + "|" +
           chart.m_motherRootPrefix;
}

TEST(MatingCertificateTemplateTest, NineLayoutsWithTheirListingAndTheNameAndAddressMarks)
{
    // The kind number, type, category and title are checked before the layouts are built, so they
    // must come from the constructor alone.
    CMatingCertificateAncDocFormTemplate tmpl;
    EXPECT_EQ(tmpl.GetFormKindNumber(), 47);
    EXPECT_EQ(tmpl.GetTemplateType(), ratt_mating_certificate);
    EXPECT_EQ(tmpl.m_strPluralCategory, "Mating Certificates");
    EXPECT_EQ(tmpl.GetWizardTitle(TRUE).Find("Mating Certificate "), 0);
    BuildMatingCertificateLayouts(tmpl);
    // The whole map is compared, so an added, missing or renamed layout fails as surely as a
    // changed mark. The blank header styles exist but are not offered in the listing, hence {0,
    // 0}.
    const std::map<CString, std::pair<int, int>> expected = {
        {"Logo+Name & Address", {1, 1}},
        {"Logo+Picture+Name & Address", {1, 1}},
        {"Logo+Picture", {1, 0}},
        {"Logo", {1, 0}},
        {"Picture", {1, 0}},
        {"Picture+Name & Address", {1, 1}},
        {"Blank header style A", {0, 0}},
        {"Blank header style B", {0, 0}},
        {"Blank header style C", {0, 0}},
    };
    EXPECT_EQ(Listing(tmpl), expected);
    EXPECT_EQ(tmpl.m_data.m_strLayout, "Logo+Name & Address");
}

// Works through one pattern for all nine layouts: some header boxes, then the same five body boxes
// whose ids and references shift with the size of the header.
TEST(MatingCertificateTemplateTest, EveryLayoutPutsTheFeesBelowTheDatesBesideTheDamOwner)
{
    CMatingCertificateAncDocFormTemplate tmpl;
    BuildMatingCertificateLayouts(tmpl);
    // Only the number of header boxes differs from case to case; the expected rows below are
    // computed from it.
    const struct {
        const char* layout;
        int headerBoxes;
    } cases[] = {{"Logo+Name & Address", 2},
                 {"Logo+Picture+Name & Address", 3},
                 {"Logo+Picture", 2},
                 {"Logo", 1},
                 {"Picture", 1},
                 {"Picture+Name & Address", 2},
                 {"Blank header style A", 2},
                 {"Blank header style B", 2},
                 {"Blank header style C", 1}};
    for (const auto& c : cases) {
        CDocForm form;
        Load(tmpl, c.layout, form);
        EXPECT_EQ(form.m_data.m_printerConfig, "Default-Portrait");
        // With h header boxes the body starts at index h with id h + 1. For h = 3 that gives
        // Details 4 under box 1, Ancestors 5 under 4, Dates 6 and Mother Owner 7 both under 5, and
        // Fees 8 under 6.
        const int h = c.headerBoxes;
        const std::vector<CString> boxes = Boxes(form);
        // Has to be an ASSERT: the rows below index up to h + 4 and would read past the end of a
        // shorter list.
        ASSERT_EQ(boxes.size(), size_t(h + 5)) << c.layout;
        CString row;
        // Details refers to box 1 whatever the header's size, so its reference is fixed while its
        // id moves. The doubled percent signs come out of Format as single ones.
        row.Format("d Details %d p0:aa0 in U1:ap1%% ap100%% ap25%%", h + 1);
        EXPECT_EQ(boxes[size_t(h)], row) << c.layout;
        row.Format("r Ancestors %d p0:aa0 in U%d:ap1%% ap100%% ap36%%", h + 2, h + 1);
        EXPECT_EQ(boxes[size_t(h + 1)], row) << c.layout;
        row.Format("s Dates %d p0:aa0 in U%d:ap3%% ap49%% ap14%%", h + 3, h + 2);
        EXPECT_EQ(boxes[size_t(h + 2)], row) << c.layout;
        // Refers to the chart's id h + 2, just as Dates does, and not to Dates itself. The two
        // boxes are 49% wide each, which leaves 2% of the width between them.
        row.Format("s Mother Owner %d P0:aa0 in U%d:ap3%% ap49%% ap14%%", h + 4, h + 2);
        EXPECT_EQ(boxes[size_t(h + 3)], row) << c.layout;
        // The reference h + 3 is the id of Dates, so Fees hangs from that box and not from its
        // direct predecessor, Mother Owner.
        row.Format("t Fees %d p0:aa0 in U%d:ap1%% ap100%% ap4%%", h + 5, h + 3);
        EXPECT_EQ(boxes[size_t(h + 4)], row) << c.layout;
        // The chart is the sire's: every subject and caption is the father.
        EXPECT_EQ(Subjects(Chart(form)), "Father|Father|Father|Father");
        EXPECT_EQ(Chart(form).m_settings.m_nGenerations, 3);
    }
    // The layout with the fullest header is used for the contents, as it has logo, picture and
    // address box at once.
    CDocForm form;
    Load(tmpl, "Logo+Picture+Name & Address", form);
    const std::vector<CString> boxes = Boxes(form);
    EXPECT_EQ(boxes[0], "l Logo 1 p0:aa0 in p0:aa0 in ap33% ap15%");
    EXPECT_EQ(boxes[1], "p Picture 2 U1:ap1% L1:aa0 in ap32% ab1,100%");
    EXPECT_EQ(boxes[2], "s Name & Address 3 U2:ap1% L1:aa0 in ap33% ab1,100%");
    const auto& picture = dynamic_cast<const CPictureBox&>(*form.GetBox(1));
    EXPECT_EQ(picture.m_strSource, "Father");
    EXPECT_EQ(picture.m_picture.m_strCaption, "<ShortTitledName>");
    const auto& owner = dynamic_cast<const CSimpleTextBox&>(*form.GetBox(2));
    EXPECT_EQ(owner.m_simpleData.m_strStyle, "Mating Cert. - Name & Address");
    EXPECT_NE(owner.m_simpleData.m_strText.Find("<FatherOwnerFullName>\r\n<FatherOwnerAddress>"), -1);
    // A tilde encloses a term such as ~Mother~, so a remaining one would mean that a term was not
    // expanded when the layout was built.
    EXPECT_EQ(owner.m_simpleData.m_strText.Find('~'), -1);
    const auto& fees = dynamic_cast<const CTextBox&>(*form.FindBox("Fees"));
    // The expected ending is exactly 14 characters long, so Right(14) compares the end of the text
    // and nothing before it. The fee stands in the area text of index 6, with the style of the
    // same index, while index 0 stays empty.
    EXPECT_EQ(fees.m_textData.m_area.m_texts[6].Right(14), "]: %,[m<Fee>]]");
    EXPECT_EQ(fees.m_textData.m_area.m_styles[6], "Mating Cert. - Fees");
    EXPECT_TRUE(fees.m_textData.m_area.m_texts[0].IsEmpty());

    CDocForm blank;
    Load(tmpl, "Blank header style B", blank);
    EXPECT_EQ(Boxes(blank)[0], "t Header Box 1 1 p0:aa0 in p0:aa0 in ap65% ap15%");
    EXPECT_EQ(Boxes(blank)[1], "t Header Box 2 2 U1:ap2% L1:aa0 in ap33% ab1,100%");
}

// Shows that the terms are resolved while the layouts are built and not when a form is loaded from
// them.
TEST(MatingCertificateTemplateTest, TheLayoutsCarryTheTermsOfTheirSetUp)
{
    AddTerm("Mother", "Dam");
    AddTerm("Offspringexpected", "Kits are due on");
    CMatingCertificateAncDocFormTemplate tmpl;
    BuildMatingCertificateLayouts(tmpl);
    // Both terms are removed before the form is loaded, so "Dam" and the due date wording can only
    // come from the stored layout text. Removing them ahead of the checks also keeps a failed
    // ASSERT from leaving them set for later tests.
    RemoveTerm("Mother");
    RemoveTerm("Offspringexpected");
    CDocForm form;
    Load(tmpl, "Logo", form);
    // The term reaches the box name too: the box that is "Mother Owner" under the usual terms is
    // found here as "Dam Owner". The ASSERT protects the dereference that follows.
    ASSERT_NE(form.FindBox("Dam Owner"), nullptr);
    const auto& owner = dynamic_cast<const CSimpleTextBox&>(*form.FindBox("Dam Owner"));
    EXPECT_EQ(owner.m_simpleData.m_strText.Find("{i+}Owner of Dam:{i-}"), 0) << owner.m_simpleData.m_strText;
    const auto& dates = dynamic_cast<const CSimpleTextBox&>(*form.FindBox("Dates"));
    EXPECT_NE(dates.m_simpleData.m_strText.Find("[e,[mKits are due on] %"), -1);
}

TEST(LitterCertificateTemplateTest, OneStandardLayoutWithFifteenLitterMatesAndTheLittersChart)
{
    CLitterCertificateAncDocFormTemplate tmpl;
    EXPECT_EQ(tmpl.GetFormKindNumber(), 87);
    EXPECT_EQ(tmpl.GetTemplateType(), ratt_litter_certificate);
    BuildLitterCertificateLayouts(tmpl);
    // The extra parentheses around the expected value are needed: the preprocessor would otherwise
    // split the macro's arguments at the commas inside the braces.
    EXPECT_EQ(Listing(tmpl), (std::map<CString, std::pair<int, int>>{{"Standard", {1, 1}}}));
    CDocForm form;
    Load(tmpl, "Standard", form);
    EXPECT_EQ(Boxes(form), (std::vector<CString>{"s Caption 1 p0:aa0 in p0:aa0 in ap100% ap5%",
                                                 "s Top 2 p0:aa0 in U1:ap1% ap100% ap10%",
                                                 "s Litter Mates 3 p0:aa0 in U2:ap1% ap100% ap32%",
                                                 "r Ancestors 4 p0:aa0 in U3:ap1% ap100% ap38%",
                                                 "s Bottom 5 p0:aa0 in U4:ap2% ap100% ap10%"}));
    const CString mates = dynamic_cast<const CSimpleTextBox&>(*form.GetBox(2)).m_simpleData.m_strText;
    EXPECT_EQ(mates.Find("{T40,50,70}{b+}"), 0);
    EXPECT_NE(mates.Find("<LitterMate1Name>{t}<LitterMate1Sex>{t}<LitterMate1RegNo>{t}<LitterMate1AbbrevType>\r\n"),
              -1);
    // The two searches fix the count at fifteen: the last field of mate 15 must be there, and no
    // field of mate 16 may be. The second pattern leaves out the closing bracket so that it would
    // match whichever field a sixteenth line began with.
    EXPECT_NE(mates.Find("<LitterMate15AbbrevType>\r\n"), -1);
    EXPECT_EQ(mates.Find("<LitterMate16"), -1);
    // Unlike the mating certificate's chart, which has the father in all four places, this one
    // leaves the paths empty and starts from both parents.
    EXPECT_EQ(Subjects(Chart(form)), "|Father||Mother");
    EXPECT_EQ(Chart(form).m_settings.m_nGenerations, 3);
    const CString top = dynamic_cast<const CSimpleTextBox&>(*form.GetBox(1)).m_simpleData.m_strText;
    EXPECT_NE(top.Find("<MotherOwnerFullName>"), -1);
    EXPECT_EQ(top.Find('~'), -1);
}

// The sample-mark styles of the pairing pedigrees (normal depth, no signature).
const char* const kMarkedPedigreeHeaders[] = {
    "Logo+Details",         "Logo+Details+Sire Picture",        "Logo+Details+Sire Picture+Dam Picture",
    "Details+Sire Picture", "Details+Sire Picture+Dam Picture", "Details"};

TEST(PairPedigreeLayoutsTest, EightyLayoutsNamedByHeaderSignatureAndDepth)
{
    // One builder serves both kinds, so the same names, listing and marks are expected of each;
    // only the template's type and number (41 or 48) change.
    for (const int type : {int(ratt_litter_pedigree), int(ratt_trial_mating_pedigree)}) {
        CRectAncDocFormTemplate tmpl(type, type == ratt_litter_pedigree ? 41 : 48, "Pedigree");
        BuildPairPedigreeLayouts(tmpl, type);
        const auto listing = Listing(tmpl);
        // The listing is keyed by name, so reaching PAIR_PEDIGREE_LAYOUTS entries also proves that
        // no two layouts share a name.
        ASSERT_EQ(listing.size(), size_t(PAIR_PEDIGREE_LAYOUTS));
        EXPECT_EQ(tmpl.m_data.m_strLayout, "Logo+Details+Signature");
        // Samples of how names are put together: the header parts, then "+Signature", then the
        // depth in parentheses at the very end.
        for (const char* name : {"Blank header style E (deep header)", "No header boxes+Signature (deep header)",
                                 "Logo+Details+Dam Picture+Name & Address+Signature"})
            EXPECT_EQ(listing.count(name), 1u) << name;
        // Both values are 0 or 1 in the expected listing, so adding them up counts the listed and
        // the marked layouts.
        int marked = 0, listed = 0;
        for (const auto& [name, values] : listing) {
            marked += values.second;
            listed += values.first;
        }
        // Eight plain header styles in both depths with and without a signature, and the
        // page without header boxes without a signature in both depths.
        EXPECT_EQ(listed, 8 * 4 + 2);
        // Taken with the loop below, which finds a mark of 1 on six named layouts, a total of 6
        // leaves no marks over for the others.
        EXPECT_EQ(marked, 6);
        for (const char* name : kMarkedPedigreeHeaders)
            EXPECT_EQ(listing.at(name), std::make_pair(1, 1)) << name;
        // One layout for each way of missing out: the deep header is listed without a mark, while
        // the signature alone and the address header exist but are not listed. at() throws on an
        // unknown name, where operator[] would quietly add an entry of {0, 0} and let the last two
        // pass.
        EXPECT_EQ(listing.at("Logo+Details (deep header)"), std::make_pair(1, 0));
        EXPECT_EQ(listing.at("No header boxes"), std::make_pair(1, 0));
        EXPECT_EQ(listing.at("No header boxes+Signature"), std::make_pair(0, 0));
        EXPECT_EQ(listing.at("Details+Name & Address"), std::make_pair(0, 0));
    }
}

TEST(PairPedigreeLayoutsTest, TheChartFillsWhatTheHeaderAndSignatureLeave)
{
    CRectAncDocFormTemplate tmpl(ratt_litter_pedigree, 41, "Litter Pedigree");
    BuildPairPedigreeLayouts(tmpl, ratt_litter_pedigree);
    // The chart's height is what remains of 100%. A signature takes 7%, being 4% high with a 3%
    // gap, and the deep header another 7%: 74 becomes 67 with either and 60 with both. Without
    // header boxes the chart becomes box 1, has no gap above it and gets 100%, or 93% over a
    // signature.
    const struct {
        const char* layout;
        const char* chart;
    } cases[] = {
        {"Logo+Details", "r Ancestors 3 p0:aa0 in U1:ap1% ap100% ap74%"},
        {"Logo+Details+Signature", "r Ancestors 3 p0:aa0 in U1:ap1% ap100% ap67%"},
        {"Logo+Details (deep header)", "r Ancestors 3 p0:aa0 in U1:ap1% ap100% ap67%"},
        {"Logo+Details+Signature (deep header)", "r Ancestors 3 p0:aa0 in U1:ap1% ap100% ap60%"},
        {"No header boxes", "r Ancestors 1 p0:aa0 in p0:aa0 in ap100% ap100%"},
        {"No header boxes+Signature", "r Ancestors 1 p0:aa0 in p0:aa0 in ap100% ap93%"},
    };
    for (const auto& c : cases) {
        CDocForm form;
        Load(tmpl, c.layout, form);
        EXPECT_EQ(form.m_data.m_printerConfig, "Default-Landscape");
        EXPECT_EQ(Describe(*form.FindBox("Ancestors")), c.chart) << c.layout;
        EXPECT_EQ(Subjects(Chart(form)), "|Father||Mother");
    }
    // One form is loaded several times from here on. The box list compared after the second load
    // has just the five boxes of that layout, so loading replaces the earlier contents.
    CDocForm form;
    Load(tmpl, "No header boxes+Signature", form);
    EXPECT_EQ(Boxes(form).back(), "s Signature 2 p0:aa0 in U1:ap3% ap100% ap4%");
    // The header row fills the page: widths of 19, 39, 19 and 20% plus three gaps of 1% make 100%.
    // In height, the deep header's 32%, a 1% gap and the chart's 67% do the same.
    Load(tmpl, "Logo+Details+Sire Picture+Name & Address (deep header)", form);
    EXPECT_EQ(Boxes(form), (std::vector<CString>{"l Logo 1 p0:aa0 in p0:aa0 in ap19% ap32%",
                                                 "d Details 2 U1:ap1% L1:aa0 in ap39% ab1,100%",
                                                 "p Sire Picture 3 U2:ap1% L1:aa0 in ap19% ab1,100%",
                                                 "s Name & Address 4 U3:ap1% L1:aa0 in ap20% ab1,100%",
                                                 "r Ancestors 5 p0:aa0 in U1:ap1% ap100% ap67%"}));
    // The litter pedigree uses the style named after the trial mating for its address box; the
    // style name does not follow the template's type.
    EXPECT_EQ(dynamic_cast<const CSimpleTextBox&>(*form.GetBox(3)).m_simpleData.m_strStyle,
              "Trial Mating - Name & Address");
    Load(tmpl, "Blank header style A", form);
    // The third header box takes its references from box 2, its neighbour, whereas the second box
    // of style B below refers to box 1.
    EXPECT_EQ(Boxes(form)[2], "t Header 3 3 U2:ap1% L2:aa0 in ap33% ab2,100%");
    Load(tmpl, "Blank header style B", form);
    EXPECT_EQ(Boxes(form)[1], "t Header 2 2 U1:ap2% L1:aa0 in ap49% ab1,100%");
}

TEST(PairPedigreeLayoutsTest, EachKindHasItsOwnDetailsAndTheTrialCaptionsPicturesOnlyBesideTheAddress)
{
    for (const int type : {int(ratt_litter_pedigree), int(ratt_trial_mating_pedigree)}) {
        // The number 41 is passed for both types here, so the differences checked below can depend
        // only on the type.
        CRectAncDocFormTemplate tmpl(type, 41, "Pedigree");
        BuildPairPedigreeLayouts(tmpl, type);
        CDocForm form;
        Load(tmpl, "Logo+Details+Dam Picture", form);
        // The details box tells the kinds apart by number: 10 for the litter pedigree and 12 for
        // the trial mating.
        EXPECT_EQ(dynamic_cast<const CDetailsBox&>(*form.FindBox("Details")).m_details.m_nKind,
                  type == ratt_litter_pedigree ? 10 : 12);
        const auto& dam = dynamic_cast<const CPictureBox&>(*form.FindBox("Dam Picture"));
        EXPECT_EQ(dam.m_strSource, "Mother");
        // Without the address box only the trial mating leaves the picture's caption empty. The
        // next layout adds the address, and there both kinds have the caption.
        EXPECT_EQ(dam.m_picture.m_strCaption.IsEmpty(), type == ratt_trial_mating_pedigree);
        Load(tmpl, "Details+Dam Picture+Name & Address", form);
        EXPECT_EQ(dynamic_cast<const CPictureBox&>(*form.FindBox("Dam Picture")).m_picture.m_strCaption,
                  "<ShortTitledName>");
    }
}

TEST(MatingCustomFormTest, ParentChartsOfBothShapesAndThePairingsChartWithAParentsAreRefused)
{
    // Bit n stands for entry n of the custom form's palette. Bit 4 is the pairing's own chart, 7
    // and 8 are the father's rectangular and circular charts, and 11 and 12 the mother's. The mask
    // 0x1990 is exactly these five bits, so 0x1FFF without it leaves 0x066F, the eight boxes that
    // are not charts.
    const struct {
        DWORD boxes;
        BOOL refused;
    } cases[] = {
        {0x0000, FALSE},
        {0x1FFF & ~0x1990u, FALSE},               // everything but the charts of the parents
        {(1 << 4) | (1 << 11), TRUE},             // the pairing's chart and the mother's
        {(1 << 4) | (1 << 8), TRUE},              // the pairing's chart and the father's circular one
        {(1 << 7) | (1 << 12), TRUE},             // the father's rectangular and the mother's circular
        {(1 << 7) | (1 << 11), FALSE},            // both rectangular
        {(1 << 8) | (1 << 12), FALSE},            // both circular
        {(1 << 4) | (1 << 5) | (1 << 6), FALSE},  // the pairing's chart with the father's details and picture
    };
    for (const auto& c : cases) {
        // The mating and the trial mating each have their own function, and both must give the
        // same answer to the same set of boxes.
        EXPECT_EQ(IsMatingCustomFormBoxConflict(c.boxes), c.refused) << std::hex << c.boxes;
        EXPECT_EQ(IsTrialMatingCustomFormBoxConflict(c.boxes), c.refused) << std::hex << c.boxes;
    }
}

// Both kinds' palettes as registered: thirteen boxes, the pairing's own details and chart, the
// mother's boxes partnering the father's; no layout puts the pairing's chart beside a parent's
// or a parent's rectangular chart beside a circular one.
TEST(MatingCustomFormTest, EachPairingsPaletteKeepsItsOrderAndItsLayoutsKeepTheRules)
{
    const struct {
        bool trial;
        const char* own;
        const char* detailsStyle;
    } kinds[] = {{false, "Mating", "D;z;"}, {true, "Trial Mating", "D;y;"}};
    for (const auto& k : kinds) {
        CEntConfig config;
        if (k.trial)
            RegisterTrialMatingFormTemplates(config);
        else
            RegisterMatingFormTemplates(config);
        // Gives null both when no template has this name and when it is of another class; the
        // ASSERT below covers the two cases.
        auto* pCustom = dynamic_cast<COtherDocFormTemplate*>(config.FindFormTemplate(FORMTYPE_DOCUMENT, "Custom Form"));
        ASSERT_NE(pCustom, nullptr) << k.own;
        ASSERT_EQ(pCustom->m_boxDefs.GetSize(), 13) << k.own;
        const CString own(k.own);
        EXPECT_EQ(pCustom->m_boxDefs[1], own + " Details;" + own + " Details;t;1;1;" + k.detailsStyle);
        EXPECT_EQ(pCustom->m_boxDefs[4], own + " Ancestors;" + own + " Ancestors;t;1;1;RA;3;;Father;;Mother");
        EXPECT_EQ(pCustom->m_boxDefs[10], ExpandTerms("~Mother~'s Picture;~Mother~'s Picture;t;1;1;P;Mother;1"));
        // Each index holds the index of its counterpart. Entries 5 to 8, the father's, point to 9
        // to 12, the mother's, and back: 7 gives 11 and 11 gives 7. Entries 0 to 4 belong to
        // neither parent and point to themselves. A box inserted into the palette shifts these
        // numbers and the masks below.
        EXPECT_EQ(pCustom->m_partners, (std::vector<unsigned>{0, 1, 2, 3, 4, 9, 10, 11, 12, 5, 6, 7, 8}));
        // 0x1FFB is all thirteen bits except bit 2, and 0x1FF8 in the next check is bits 3 to 12,
        // which leaves out the first three entries.
        EXPECT_EQ(pCustom->m_uniqueInBody, 0x1FFBu);
        EXPECT_EQ(pCustom->m_neverInHeader, 0x1FF8u);
        EXPECT_EQ(pCustom->m_headerPositions[0], 0xFu);
        EXPECT_EQ(pCustom->m_headerPositions[3], 0xEu);

        // The layouts have to be set up before they are read. The lower bound of 100 on their
        // number keeps the loop below from passing on an empty or nearly empty list.
        pCustom->CallSetUpIfNoLayouts();
        CStringArray names;
        CArray<int, int> values;
        pCustom->GetLayouts(names, values);
        ASSERT_GT(names.GetSize(), 100) << k.own;
        const CString pairChart = own + " Ancestors";
        // The closing plus sign tells the shapes apart: "'s Ancestors" is also the beginning of
        // the circular chart's name, but there a space and "(Circular)" follow in place of the
        // plus.
        const CString rect = "'s Ancestors+", circ = "'s Ancestors (Circular)";
        for (INT_PTR i = 0; i < names.GetSize(); ++i) {
            // Adding a plus at the end and turning " - " into "+" closes each box name in the same
            // way, so a rectangular chart is also recognised when it comes last or stands before a
            // dash.
            CString name = names[i] + "+";
            name.Replace(" - ", "+");
            // Searches without the closing plus, so this catches a parent's chart of either shape
            // beside the pairing's. The check after it is about the two shapes appearing together.
            EXPECT_FALSE(name.Find(pairChart) >= 0 && name.Find("'s Ancestors") >= 0) << name.GetString();
            EXPECT_FALSE(name.Find(rect) >= 0 && name.Find(circ) >= 0) << name.GetString();
        }
    }
}

// The details layouts as the text template shows them: the common head of each kind, fifteen pups
// of the litter and fifteen for registration, the parents' blocks in "All Details" only.
TEST(MatingDetailsLayoutsTest, EachLayoutHasTheKindsHeadAndItsOwnSections)
{
    CMatingEnt mating;
    CTrialMatingEnt trial;
    // The expected captions pass through ExpandTerms like the layouts' own, so the test does not
    // depend on the wording of the terms in force.
    const CString pup = ExpandTerms("~Child~ #"), regPup = ExpandTerms("~Child~ ~For~ ~Registration~ #");
    const CString damOwner = ExpandTerms("~OfTheMother~ ~Owner~");
    for (int layout = 0; layout < 4; ++layout) {
        const CString text = mating.GetDetailsFormSpec(FORMTYPE_TEXT, layout, CString());
        const CString doc = mating.GetDetailsFormSpec(FORMTYPE_DOCUMENT, layout, CString());
        EXPECT_NE(text.Find("<FatherShortTitledName>"), -1) << layout;
        EXPECT_NE(doc.Find("<MotherTitleHighlightStyle><MotherShortTitledName>"), -1) << layout;
        EXPECT_NE(text.Find(pup + "15:"), -1) << layout;
        EXPECT_NE(text.Find("<RegLitterMate15ShortTitledName>"), -1) << layout;
        // Without a bracket or prefix the pattern covers both groups, LitterMate16 and
        // RegLitterMate16.
        EXPECT_EQ(text.Find("LitterMate16"), -1) << layout;
        EXPECT_NE(text.Find(regPup + "1:"), -1) << layout;
        EXPECT_NE(text.Find("<ExpectedDateOfBirth>"), -1) << layout;
        // Comparing "found" with a condition on the layout number checks both directions: the
        // section must be present where it belongs and absent from the other layouts. Number 1
        // meets each of these conditions; 2 adds only the notes, 3 only the user fields and 0 only
        // the record dates.
        EXPECT_EQ(text.Find(damOwner) >= 0, layout == 1) << layout;
        EXPECT_EQ(text.Find("<TotalCharge>") >= 0, layout == 1) << layout;
        EXPECT_EQ(text.Find("<Notes>") >= 0, layout == 1 || layout == 2) << layout;
        EXPECT_EQ(text.Find("<UserDate1>") >= 0, layout == 1 || layout == 3) << layout;
        EXPECT_EQ(text.Find("<DateCreated>") >= 0, layout <= 1) << layout;

        const CString trialText = trial.GetDetailsFormSpec(FORMTYPE_TEXT, layout, CString());
        EXPECT_NE(trialText.Find("<MotherShortTitledName>"), -1) << layout;
        // A trial mating has no pups, so neither group of litter mates may appear in its details.
        EXPECT_EQ(trialText.Find("LitterMate"), -1) << layout;
        EXPECT_EQ(trialText.Find("<MotherOwnerFullName>") >= 0, layout == 1) << layout;
        EXPECT_EQ(trialText.Find("<FatherRegNo>") >= 0, layout == 1) << layout;
    }
    // Layouts run from 0 to 3. A number past the end, or a form type that is neither text nor
    // document, gives an empty text and no error.
    EXPECT_TRUE(mating.GetDetailsFormSpec(FORMTYPE_DOCUMENT, 4, CString()).IsEmpty());
    EXPECT_TRUE(trial.GetDetailsFormSpec(FORMTYPE_TEXT, 4, CString()).IsEmpty());
    EXPECT_TRUE(mating.GetDetailsFormSpec(2, 1, CString()).IsEmpty());
    // The trial mating's one letter text is its sample, style 1.
    EXPECT_EQ(trial.GetLetterFormText(FORMTYPE_DOCUMENT, 1, CString())
                  .Find("\r\n<$Date>\r\n\r\nThis is an example of the type of form you might use for a letter or other "
                        "document that is associated with trial mating records."),
              0);
    EXPECT_TRUE(trial.GetLetterFormText(FORMTYPE_DOCUMENT, 0, CString()).IsEmpty());
}

TEST(MatingLetterTextsTest, TheAgreementLeavesOutTheReadyClauseByItsExpression)
{
    const CString agreement = GetMatingLetterFormText(0);
    EXPECT_EQ(agreement.Find("\r\nI have agreed to be bound by the following:"), 0);
    // The clause is the body of an [e,...] expression that closes with the ReadyWhenPeriod field,
    // so the two searches check its start and its end. Unlike the built certificate layouts, this
    // text still carries its terms between tildes, as in ~children~.
    EXPECT_NE(agreement.Find("[e,2. None of the ~children~ from the mating between <FatherFullTitledName> and "
                             "<MotherFullTitledName>"),
              -1);
    EXPECT_NE(agreement.Find(",[m<ReadyWhenPeriod>]]"), -1);
    // The two fields and the line break between them are 43 characters, so the text must end right
    // after the address with no line break behind it.
    EXPECT_EQ(agreement.Right(43), "<MotherOwnerFullName>\r\n<MotherOwnerAddress>");
    EXPECT_NE(GetMatingLetterFormText(1).Find("\\<FatherBreederFullName>"), -1);
    EXPECT_NE(GetMatingSecondLetterFormText(0).Find("an example of a letter"), -1);
    // The first function knows texts 0 and 1 and the second only text 0; the next index gives an
    // empty text in both.
    EXPECT_TRUE(GetMatingLetterFormText(2).IsEmpty());
    EXPECT_TRUE(GetMatingSecondLetterFormText(1).IsEmpty());
}

// The names come in the order of the template index, which the registration tests below compare.
CStringArray TemplateNames(const CEntConfig& config, int formType)
{
    CStringArray names;
    for (int i = 0; i < config.GetFormTemplateCount(formType); ++i)
        names.Add(config.GetFormTemplate(formType, i)->GetName());
    return names;
}

// Stops at the end of a shorter list, so missing names show up as an unequal vector and not as an
// access out of range. Templates registered after the first count do not matter.
std::vector<CString> FirstNames(const CStringArray& names, int count)
{
    std::vector<CString> first;
    for (INT_PTR i = 0; i < names.GetSize() && i < count; ++i)
        first.push_back(names[i]);
    return first;
}

TEST(MatingFormRegistrationTest, TheMatingRegistersItsTemplatesVariantsAndStockForms)
{
    CEntConfig config;
    RegisterMatingFormTemplates(config);
    // The kind's own templates first, then the analyses (KindFormTemplatesTest follows them).
    EXPECT_EQ(
        FirstNames(TemplateNames(config, FORMTYPE_DOCUMENT), 9),
        (std::vector<CString>{"Mating Certificate", "Litter Certificate", "Pedigree Cover Sheet", "Litter Pedigree",
                              "Record Details", "Agreement", "Letter", "Custom Form", "Merge"}));
    EXPECT_EQ(FirstNames(TemplateNames(config, FORMTYPE_TEXT), 3),
              (std::vector<CString>{"Text Litter Pedigree", "Record Details", "Custom Form"}));
    EXPECT_EQ(config.FindFormTemplate(FORMTYPE_DOCUMENT, "Litter Pedigree")->GetFormKindNumber(), 41);
    // The description, not the template's name, begins the sample titles: the samples of "Litter
    // Pedigree" are called "Pedigree - ..." below.
    EXPECT_EQ(config.FindFormTemplate(FORMTYPE_DOCUMENT, "Litter Pedigree")->GetDescription(), "Pedigree");

    // The listed variants become sample forms under their titles (object name: template and layout
    // code); the last marked one is the kind's default document form.
    std::map<CString, CString> samples;
    // Rows without an object name are left out of the map. The null arguments are outputs this
    // test does not need.
    for (int row = 0; row < config.GetSampleFormCount(FORMTYPE_DOCUMENT); ++row) {
        CString templateName, param4, objectName;
        config.GetSampleFormRow(FORMTYPE_DOCUMENT, row, &templateName, nullptr, nullptr, nullptr, nullptr, nullptr,
                                &param4, &objectName);
        if (!objectName.IsEmpty())
            samples[objectName] = templateName + " " + param4;
    }
    // Each value is the template name, a space and the layout code, so a template without a code
    // ends in a bare space, as "Letter " does. A missing sample fails as well, since operator[]
    // then supplies an empty string.
    EXPECT_EQ(samples["Mating Certificate - 3 G Boxed, Inbreeding"], "Mating Certificate x3");
    EXPECT_EQ(samples["Mating Certificate - 4 G Grid, Picture, Inbreeding"], "Mating Certificate t4");
    EXPECT_EQ(samples["Litter Certificate - 3 G Grid, Reg. No.s"], "Litter Certificate t3");
    EXPECT_EQ(samples["Pedigree - 5 G Grid, Inbreeding"], "Litter Pedigree t5");
    EXPECT_EQ(samples["Pedigree - 3 G Variable Table, Sire & Dam Pictures, Inbreeding"], "Litter Pedigree v3");
    // Record Details' "All Details", registered after the certificates, is the default.
    EXPECT_EQ(samples["Record Details - All Details"], "Record Details ");
    EXPECT_EQ(samples["Agreements - Mating Agreement"], "Agreement ");
    EXPECT_EQ(samples["Agreements - New Agreement"], "Agreement ");
    EXPECT_EQ(samples["Letter - Sample Letter"], "Letter ");
    EXPECT_EQ(config.GetDefaultSampleFormName(FORMTYPE_DOCUMENT), "Record Details - All Details");
    EXPECT_EQ(config.GetDefaultSampleFormName(FORMTYPE_TEXT), "Record Details - Text Forms - All Details");

    EXPECT_EQ(config.CountStockForms(FORMTYPE_DOCUMENT), 16);
    EXPECT_FALSE(config.GetNamedEntryText(FORMTYPE_DOCUMENT, "Agreements - Mating Agreement, Fancy Style").IsEmpty());
}

TEST(MatingFormRegistrationTest, TheTrialMatingRegistersItsPedigreeAndStockForms)
{
    CEntConfig config;
    RegisterTrialMatingFormTemplates(config);
    EXPECT_EQ(FirstNames(TemplateNames(config, FORMTYPE_DOCUMENT), 6),
              (std::vector<CString>{"Trial Mating Pedigree", "Pedigree Cover Sheet", "Record Details", "Letter",
                                    "Custom Form", "Merge"}));
    EXPECT_EQ(FirstNames(TemplateNames(config, FORMTYPE_TEXT), 3),
              (std::vector<CString>{"Text Trial Mating Pedigree", "Record Details", "Custom Form"}));
    // The letter's sample comes first; the shown titles of the samples.
    CStringArray letters;
    // The rows are kept in their order, with the shown title and the object name joined by "=".
    // Here the rows with an empty object name are kept too.
    for (int row = 0; row < config.GetSampleFormCount(FORMTYPE_DOCUMENT); ++row) {
        CString templateName, display, objectName;
        config.GetSampleFormRow(FORMTYPE_DOCUMENT, row, &templateName, nullptr, &display, nullptr, nullptr, nullptr,
                                nullptr, &objectName);
        if (templateName == "Letter" || templateName == "Record Details")
            letters.Add(display + "=" + objectName);
    }
    // The title and the object name can differ, as for "Letter - Sample". Nothing after the "="
    // means that the row has a title but no object name, as for the user defined fields and the
    // blank letter.
    EXPECT_EQ(FirstNames(letters, 6),
              (std::vector<CString>{"Record Details - Admin=Record Details - Admin",
                                    "Record Details - All Details=Record Details - All Details",
                                    "Record Details - Notes=Record Details - Notes",
                                    "Record Details - User Defined Fields=", "Letter - Sample=Letter - Sample Letter",
                                    "Letter - Blank="}));
    EXPECT_EQ(config.FindFormTemplate(FORMTYPE_DOCUMENT, "Trial Mating Pedigree")->GetFormKindNumber(), 48);
    // The default here is a pedigree, whereas the mating's is "Record Details - All Details".
    EXPECT_EQ(config.GetDefaultSampleFormName(FORMTYPE_DOCUMENT), "Pedigree - 5 G Grid, Inbreeding");
    EXPECT_EQ(config.CountStockForms(FORMTYPE_DOCUMENT), 12);
}

// Every sample form of the two kinds is made as a new database makes it: its template's form of
// the layout, the style and the chart's layout code.
TEST(MatingFormRegistrationTest, EverySampleFormIsMadeWithTheChartOfItsLayoutCode)
{
    for (const bool trial : {false, true}) {
        CEntConfig config;
        if (trial)
            RegisterTrialMatingFormTemplates(config);
        else
            RegisterMatingFormTemplates(config);
        // Counts the charts checked, so that the filter on template names cannot skip all the rows
        // and leave the test passing with nothing done.
        int charts = 0;
        for (int row = 0; row < config.GetSampleFormCount(FORMTYPE_DOCUMENT); ++row) {
            CString templateName, layout, param;
            int style = -1;
            config.GetSampleFormRow(FORMTYPE_DOCUMENT, row, &templateName, &layout, nullptr, &style, nullptr, nullptr,
                                    &param, nullptr);
            // The chart templates; the cover sheet, merge and analyses have tests of their own.
            if (templateName != "Mating Certificate" && templateName != "Litter Certificate" &&
                templateName != "Litter Pedigree" && templateName != "Trial Mating Pedigree")
                continue;
            CFormTemplate* pTemplate = config.FindFormTemplate(FORMTYPE_DOCUMENT, templateName);
            ASSERT_NE(pTemplate, nullptr) << templateName;
            // The choice is made from the row's layout and style, while the layout code goes
            // separately into GenerateFormDefinition, which writes the definition text and the
            // kind number into its output arguments.
            const auto choice = pTemplate->CreateChoice(layout, style);
            CString definition;
            int number = 0;
            pTemplate->GenerateFormDefinition(0, nullptr, *choice, definition, number, param);
            EXPECT_EQ(number, pTemplate->GetFormKindNumber());
            CDocForm form;
            ASSERT_TRUE(form.LoadFromString(definition)) << templateName << " " << layout;
            // The pointer cast gives null for a missing box as well as for one of another type, so
            // a single ASSERT covers both.
            const auto* pChart = dynamic_cast<const CRectAncBox*>(form.FindBox("Ancestors"));
            ASSERT_NE(pChart, nullptr) << templateName << " " << layout;
            ++charts;
            // "t3": a table of 3 generations; "x", "k" and "v" the other grids.
            ASSERT_EQ(param.GetLength(), 2) << param;
            // The generations are a single digit, which is why the length of 2 is asserted first:
            // "t5" gives '5' - '0' = 5.
            EXPECT_EQ(pChart->m_settings.GetGenerations(), param[1] - '0') << layout << " " << param;
            // Letters other than t, x and k end up as the variable table, so "v3" is expected to
            // give rag_variable_table with 3 generations.
            const int grid = param[0] == 't'   ? rag_table
                             : param[0] == 'x' ? rag_boxes
                             : param[0] == 'k' ? rag_bracketed
                                               : rag_variable_table;
            EXPECT_EQ(pChart->m_settings.m_nGridStyle, grid) << layout << " " << param;
        }
        // The totals are those of the chart templates together: four samples for the trial
        // mating's pedigree and ten for the mating's two certificates and litter pedigree. Adding
        // or removing a sample of these templates changes them.
        EXPECT_EQ(charts, trial ? 4 : 10);
    }
}

}  // namespace
