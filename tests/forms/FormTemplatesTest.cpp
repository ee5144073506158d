// The small template families (Custom Form, named misc templates, merge fields, generations)
// and the Hutch Card template: the layouts they build, the forms they make and what they
// register with a record kind.
#include "foundation/Terms.h"

#include "database/EntConfig.h"

#include "forms/CageCardTemplate.h"
#include "forms/DetailsBox.h"
#include "forms/GizmoBox.h"
#include "forms/MiscFormTemplates.h"
#include "forms/PictureBox.h"
#include "forms/TextBoxes.h"
#include "typeset/StyleConfig.h"

#include "tests/forms/support/TestForms.h"

#include <gtest/gtest.h>

namespace {

// The search resumes one character after each match, so overlapping matches count: "aa" occurs
// twice in "aaa".
int CountOf(const CString& text, const char* what)
{
    int n = 0;
    for (int at = text.Find(what); at >= 0; at = text.Find(what, at + 1))
        ++n;
    return n;
}

// Puts the generations, style and parameter it receives into the text, so one comparison shows
// that all three arrived. "~Animal~" is a term left for the caller to expand, which shows that
// expansion comes after this hook.
class CTestGensDocTemplate : public CGensDocFormTemplate {
public:
    CTestGensDocTemplate() : CGensDocFormTemplate("Descendants", 71) {}
    void BuildGenerationsText(CString& out, CReg*, CDocForm&, int nStyle, const CGensDocFormTemplateData& gens,
                              const CString& param) override
    {
        out.Format("~Animal~ %u generations, style %d, %s", gens.m_nGenerations, nStyle, param.GetString());
    }
};

// The layout text "initial" differs from what the hook writes, so a form that was never filled in
// can't pass for a finished one.
class CTestGensTextTemplate : public CGensTextFormTemplate {
public:
    CTestGensTextTemplate() : CGensTextFormTemplate("Descendants", 72, "initial") {}
    void BuildGenerationsText(CString& out, CReg*, CTextForm&, int, const CGensTextFormTemplateData& gens,
                              const CString&) override
    {
        out.Format("%u generations", gens.m_nGenerations);
    }
};

// Gives a layout as a loaded form, or null when its text doesn't load. Callers check the pointer
// before they look for boxes.
std::unique_ptr<CDocForm> LoadLayout(CFormTemplate& tmpl, const char* name)
{
    auto form = std::make_unique<CDocForm>();
    if (!form->LoadFromString(tmpl.GetLayoutText(name)))
        return nullptr;
    return form;
}

}  // namespace

TEST(BlankTextFormTemplate, ExplainsWithTheSummaryShownLiterallyThenReplaced)
{
    CFormsTestDoc t;
    CEnt* ent = t.reg->NewEnt();
    // The number is taken while the record is still in hand, and is later used to expand the text
    // for that record.
    const int entry = ent->GetEntryNo();
    ent->SetTextFieldVal(a_str_name, "Rex");
    t.reg->AddNewEnt(ent);

    // The summary goes in twice. The first copy has a backslash before its "<", so expansion drops
    // the backslash and shows the placeholder literally; the second is bare and is replaced. With
    // "<Name>" and a record named Rex, the reader sees "<Name>" and then "Rex".
    const CString text = CBlankTextFormTemplate::BuildExplanation("<Name>");
    EXPECT_NE(text.Find("lines:\n\\<Name>\nThen"), -1);
    EXPECT_NE(text.Find("replaced with:\n<Name>\nYou can"), -1);
    // Shown for a record, the first stays a placeholder and the second becomes the value.
    const CString shown = ExpandTextFormTemplate(*t.reg, entry, text);
    EXPECT_NE(shown.Find("lines:\n<Name>\nThen"), -1) << shown.GetString();
    EXPECT_NE(shown.Find("replaced with:\nRex\n"), -1) << shown.GetString();

    CBlankTextFormTemplate tmpl;
    EXPECT_EQ(tmpl.GetName(), "Custom Form");
    EXPECT_EQ(tmpl.GetDescription(), "Custom Forms");
    EXPECT_EQ(tmpl.GetFormKindNumber(), 103);
    EXPECT_FALSE(tmpl.HasWizard());
    // The text is built even when only the number is asked, with Windows line ends only.
    CTextForm form;
    tmpl.CreateFormForView(FORM_MAKE_NUMBER_ONLY, t.reg, form, *tmpl.CreateChoice("", -1), "");
    EXPECT_EQ(form.m_nId, 103);
    EXPECT_NE(form.m_strText.Find("\r\n\r\n----\r\nNOTE:"), -1);
    // Every "\r\n" contains one "\n", so equal counts mean that no line feed stands alone.
    EXPECT_EQ(CountOf(form.m_strText, "\n"), CountOf(form.m_strText, "\r\n"));
    // A line feed that already has its carriage return is left as it is, so converting twice can't
    // double the returns.
    EXPECT_EQ(ToCrLfLineEnds("a\nb\r\nc\n"), "a\r\nb\r\nc\r\n");
}

TEST(MiscFormTemplates, NamedTemplatesHaveOneFixedLayoutAndTheirWizardTitle)
{
    CMiscDocFormTemplate doc("Gene Probabilities", 91);
    EXPECT_EQ(doc.m_nWizardDialog, 603);
    EXPECT_EQ(doc.GetWizardTitle(TRUE), "Gene Probabilities Wizard");
    EXPECT_EQ(doc.GetWizardTitle(FALSE), "Gene Probabilities Template Wizard");
    // The layout is read back by loading its stored text, so this checks what a form made from it
    // would receive and not just what the constructor was given.
    auto form = LoadLayout(doc, "Fixed");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->m_data.m_printerConfig, "Default-Portrait");
    ASSERT_EQ(form->GetBoxCount(), 1);
    auto* text = dynamic_cast<CSimpleTextBox*>(form->FindBox("Text"));
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->m_simpleData.m_strText.IsEmpty());
    EXPECT_EQ(text->m_simpleData.m_strStyle, "Default");

    CMiscTextFormTemplate plain("Predictions", 92, "<Name>");
    EXPECT_EQ(plain.GetWizardTitle(TRUE), "Predictions Wizard");
    CTextForm made;
    // No register is passed: the text goes into the form unexpanded, with its placeholder intact,
    // and record values are filled in at a later step.
    plain.CreateFormForView(0, nullptr, made, *plain.CreateChoice("", -1), "");
    EXPECT_EQ(made.m_strText, "<Name>");
    EXPECT_EQ(made.m_nId, 92);
}

TEST(GizmoDocFormTemplate, NinePageBoxesEachBelowTheLastAndTheStyleGoesToTheRecordKind)
{
    RegisterGizmoBoxKind();  // an earlier test in this program puts its own box under 'z'
    CGizmoDocFormTemplate tmpl("Merge");
    EXPECT_EQ(tmpl.GetFormKindNumber(), 84);
    EXPECT_EQ(tmpl.m_nWizardDialog, 560);
    // No style in the loop is -1, so this start value would show that the hook never ran. The
    // second pass uses another style, so a value left from the first can't pass either.
    int seenStyle = -1;
    CString seenParam;
    // The hook gets the form after the layout has been loaded, so it can count on all nine page
    // boxes being there. The style doesn't affect the layout; it is handed on as it is.
    tmpl.m_pfnMergeForm = [&](CReg*, CDocForm& form, int nStyle, const CString& param) {
        seenStyle = nStyle;
        seenParam = param;
        EXPECT_EQ(form.GetBoxCount(), 9);
    };
    for (int style : {0, 5}) {
        CDocForm form;
        tmpl.CreateFormForView(0, nullptr, form, *tmpl.CreateChoice("", style), "p");
        EXPECT_EQ(seenStyle, style);
        EXPECT_EQ(seenParam, "p");
        ASSERT_EQ(form.GetBoxCount(), 9);
        EXPECT_EQ(form.m_data.m_printerConfig, "Default-Portrait");
        const CBox* previous = nullptr;
        for (int page = 1; page <= 9; ++page) {
            CString name;
            name.Format("Page %d", page);
            const auto* box = dynamic_cast<const CGizmoBox*>(form.FindBox(name));
            ASSERT_TRUE(box) << name.GetString();
            if (previous) {
                // The boxes form a chain by id, not by name: "Page 4" is placed after the box
                // whose id is that of "Page 3". Only the first stands without a reference.
                // Renumbering boxes without updating m_refId would break the order.
                EXPECT_EQ(box->m_data.m_vert.m_kind, CBoxPosition::posAfter);
                EXPECT_EQ(box->m_data.m_vert.m_refId, previous->m_data.m_id);
            } else {
                EXPECT_FALSE(box->m_data.m_vert.UsesReference());
            }
            previous = box;
        }
    }
}

TEST(GizmoDocFormTemplate, PageCountChoicesAreNamedByTheirPages)
{
    // Choice i gets the index first + i and a name with i + 1 pages: three pages from 0 give 0, 1
    // and 2, and one page from 5 gives only 5. The word is singular for one page.
    struct Case {
        int pages, first;
        std::vector<CString> names;
    } cases[] = {
        {1, 5, {"1 page"}},
        {3, 0, {"1 page", "2 pages", "3 pages"}},
    };
    for (const Case& c : cases) {
        // A new configuration for each case keeps the groups of one case out of the count of the
        // next.
        CEntConfig config;
        auto* tmpl = new CGizmoDocFormTemplate("Merge");
        config.AddFormTemplate(tmpl);
        AddPageCountChoices(*tmpl, c.pages, c.first, config);
        CArray<int, int> indexes;
        CStringArray names;
        config.GetSampleFormGroups(tmpl, indexes, names);
        ASSERT_EQ(indexes.GetSize(), INT_PTR(c.names.size()));
        for (size_t i = 0; i < c.names.size(); ++i) {
            EXPECT_EQ(indexes[INT_PTR(i)], c.first + int(i));
            EXPECT_EQ(names[INT_PTR(i)], c.names[i]);
        }
    }
}

TEST(GensFormTemplates, TheGenerationsTextFillsTheFormOnlyForAGenerationsChoice)
{
    CTestGensDocTemplate doc;
    EXPECT_EQ(doc.m_gensData.m_nGenerations, 4u);
    auto choice = doc.CreateChoice("", 3);
    // Six differs from the template's default of four, so the text below proves that the choice's
    // own data is used. The cast to a reference throws if CreateChoice ever returns another type.
    dynamic_cast<CGensDocFormTemplateChoice&>(*choice).m_gens.m_nGenerations = 6;
    CDocForm form;
    doc.CreateFormForView(0, nullptr, form, *choice, "x");
    auto* text = dynamic_cast<CSimpleTextBox*>(form.FindBox("Text"));
    ASSERT_TRUE(text);
    // The expectation passes through ExpandTerms as well, so it holds whatever wording is
    // configured for "~Animal~".
    EXPECT_EQ(text->m_simpleData.m_strText, ExpandTerms("~Animal~ 6 generations, style 3, x"));

    // Only the number: the box keeps the layout's empty text.
    CDocForm numberOnly;
    doc.CreateFormForView(FORM_MAKE_NUMBER_ONLY, nullptr, numberOnly, *choice, "x");
    EXPECT_EQ(numberOnly.m_nId, 71);

    // A plain choice (not from a generations wizard) leaves the form empty.
    CDocFormTemplateChoice plain;
    // Even a valid layout name doesn't help here: the type of the choice decides, and the form
    // isn't given the layout's box.
    plain.m_strLayout = "Fixed";
    CDocForm untouched;
    doc.CreateFormForView(0, nullptr, untouched, plain, "");
    EXPECT_EQ(untouched.GetBoxCount(), 0);

    CTestGensTextTemplate textTmpl;
    CTextForm made;
    // Nobody changed this choice, so the count is the template's default of four. The null
    // register is passed straight to the hook, which doesn't use it in this test.
    textTmpl.CreateFormForView(0, nullptr, made, *textTmpl.CreateChoice("", -1), "");
    EXPECT_EQ(made.m_strText, "4 generations");
    EXPECT_EQ(made.m_data.m_nMaxLineLength, 0);
    CTextForm left;
    textTmpl.CreateFormForView(0, nullptr, left, CTextFormTemplateData(), "");
    EXPECT_TRUE(left.m_strText.IsEmpty());
}

TEST(CageCardDocFormTemplate, DetailsLayoutOnLabelsIsTheDefaultAndTakesTheChosenStyle)
{
    CCageCardDocFormTemplate tmpl("Hutch Card", 3);
    EXPECT_EQ(tmpl.GetFormKindNumber(), 98);
    EXPECT_EQ(tmpl.GetWizardTitle(TRUE), "Hutch Card Wizard");
    EXPECT_EQ(tmpl.m_data.m_strLayout, "Details");

    auto layout = LoadLayout(tmpl, "Details");
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->m_data.m_printerConfig, "Default-Labels");
    auto* box = dynamic_cast<CDetailsBox*>(layout->FindBox("Details"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->m_details.m_nKind, 3);
    EXPECT_EQ(box->m_data.m_width, CBoxAmount::Percent(100));
    EXPECT_EQ(box->m_data.m_height, CBoxAmount::Percent(100));

    CStyleSpec expected;
    // The expected style is computed with the kind given to the constructor, 3, and the style
    // given to the choice, 6. Comparing whole style objects catches a template that mixes up the
    // two or keeps the layout's own style.
    InitStyleConfigForKind(3, 6, expected);
    auto choice = tmpl.CreateChoice("", 6);
    CDocForm form;
    // The form isn't empty to begin with, so finding "Details" afterwards shows that the layout
    // was really loaded into it.
    form.AddBox(std::make_unique<CSimpleTextBox>("Text"));
    tmpl.CreateFormForView(0, nullptr, form, *choice, "");
    EXPECT_EQ(form.m_nId, 98);
    auto* made = dynamic_cast<CDetailsBox*>(form.FindBox("Details"));
    ASSERT_TRUE(made);
    // Zero means the box isn't marked as having a custom style, although a style has been written
    // into it.
    EXPECT_EQ(made->m_details.m_nUseCustomStyle, 0);
    EXPECT_TRUE(made->m_details.m_style == expected);

    // Only the number: the form keeps what it had; another template's choice changes nothing.
    CDocForm numberOnly;
    numberOnly.AddBox(std::make_unique<CSimpleTextBox>("Text"));
    tmpl.CreateFormForView(FORM_MAKE_NUMBER_ONLY, nullptr, numberOnly, *choice, "");
    EXPECT_EQ(numberOnly.GetBoxCount(), 1);
    CDocForm other;
    tmpl.CreateFormForView(0, nullptr, other, CDocFormTemplateChoice(), "");
    EXPECT_EQ(other.GetBoxCount(), 0);
}

TEST(CageCardDocFormTemplate, WithAPictureBoxTheSecondLayoutPutsThePictureFlushRight)
{
    // The picture box maker is shared by the whole program. This guard saves it and puts it back
    // on every way out, including a failed ASSERT. Without it, later tests would build their
    // templates with no maker at all.
    struct CRestoreMaker {
        CCageCardDocFormTemplate::PictureBoxMaker installed = CCageCardDocFormTemplate::PictureBoxFactory();
        ~CRestoreMaker() { CCageCardDocFormTemplate::PictureBoxFactory() = installed; }
    } restore;
    // The maker gives its box no name, yet the box is found below as "Picture", so the template
    // does the naming.
    CCageCardDocFormTemplate::PictureBoxFactory() = [] { return std::make_unique<CSimpleTextBox>(); };
    CCageCardDocFormTemplate tmpl("Hutch Card", 3);
    // The maker is needed only while the template is being constructed. The layouts are stored by
    // then, so clearing it here doesn't affect tmpl, but it does decide what the template built at
    // the end of the test offers.
    CCageCardDocFormTemplate::PictureBoxFactory() = nullptr;
    EXPECT_EQ(tmpl.m_data.m_strLayout, "Details");
    auto layout = LoadLayout(tmpl, "Details+Picture");
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->m_data.m_printerConfig, "Default-Labels");
    const CBox* details = layout->FindBox("Details");
    const CBox* picture = layout->FindBox("Picture");
    ASSERT_TRUE(details && picture);
    EXPECT_EQ(details->m_data.m_width, CBoxAmount::Percent(50));
    // The widths come to 50 + 48 = 98 percent, which leaves 2 percent between the two boxes.
    EXPECT_EQ(picture->m_data.m_width, CBoxAmount::Percent(48));
    // The picture is placed from the page's end and not from the details box, so a change to the
    // width of the details doesn't move it.
    EXPECT_EQ(picture->m_data.m_horz.m_kind, CBoxPosition::posPageEnd);
    EXPECT_FALSE(picture->m_data.m_horz.UsesReference());

    // Without a picture box only "Details" is offered.
    CCageCardDocFormTemplate plain("Hutch Card", 3);
    EXPECT_TRUE(plain.GetLayoutText("Details+Picture").IsEmpty());
}

TEST(CageCardDocFormTemplate, TheProgramsHutchCardShowsTheAnimalsFirstPicture)
{
    CCageCardDocFormTemplate tmpl("Hutch Card", 2);
    auto layout = LoadLayout(tmpl, "Details+Picture");
    ASSERT_TRUE(layout);
    auto* picture = dynamic_cast<CPictureBox*>(layout->FindBox("Picture"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->m_picture.m_nPictureNumber, 1);
    EXPECT_TRUE(picture->m_strSource.IsEmpty());
    EXPECT_EQ(picture->m_data.m_horz.m_kind, CBoxPosition::posPageEnd);
}

TEST(CageCardDocFormTemplate, SampleFormsCoverBasicSetsAndTheNamedEntries)
{
    auto* tmpl = new CCageCardDocFormTemplate("Hutch Card", 3);
    CEntConfig config;
    // These arrays are read in parallel. Entry i of sets, names and basic describes one style set,
    // and entry i of sampleSets, sampleLayouts, sampleNames and flags describes one sample form,
    // so an item must be added to every array of its group.
    CArray<int, int> sets, basic, sampleSets, flags;
    CStringArray names, sampleLayouts, sampleNames;
    // Set 2 is basic; set 7 is not and offers only what a sample entry names.
    sets.Add(2), names.Add(DescribeStyleOptions(2)), basic.Add(1);
    sets.Add(7), names.Add(DescribeStyleOptions(7)), basic.Add(0);
    sampleSets.Add(2), sampleLayouts.Add("Details"), sampleNames.Add("Details"), flags.Add(0);
    sampleSets.Add(2), sampleLayouts.Add("Details+Picture"), sampleNames.Add("Details, Picture"), flags.Add(0);
    tmpl->RegisterSampleForms(config, sets, names, basic, sampleSets, sampleLayouts, sampleNames, flags);

    ASSERT_EQ(config.GetFormTemplateCount(FORMTYPE_DOCUMENT), 1);
    CArray<int, int> groups;
    CStringArray groupNames;
    config.GetSampleFormGroups(tmpl, groups, groupNames);
    // Groups carry the set's number as their index, in the order the sets were added, and not a
    // running count.
    ASSERT_EQ(groups.GetSize(), 2);
    EXPECT_EQ(groups[0], 2);
    EXPECT_EQ(groups[1], 7);
    // Set 7 names nothing and still becomes a style, with one row of the default layout.
    ASSERT_EQ(config.GetSampleFormCount(FORMTYPE_DOCUMENT), 3);
    const CString prefix = "Hutch Card - " + DescribeStyleOptions(2) + " - ";
    CString display, object;
    // Rows count from 0, so row 1 is the second sample of set 2. Outputs that aren't wanted are
    // passed as null.
    config.GetSampleFormRow(FORMTYPE_DOCUMENT, 1, nullptr, nullptr, &display, nullptr, nullptr, nullptr, nullptr,
                            &object);
    // The two names differ on purpose of use: the displayed one joins template, style set and
    // layout name, while the object's name joins the template with the sample's own name and
    // leaves the style set out.
    EXPECT_EQ(display, prefix + "Details+Picture");
    EXPECT_EQ(object, "Hutch Card - Details, Picture");
}
