// The show kind's forms: its templates, sample forms and titles in the kind's order, the text
// forms' record title, the sample custom form, and the Record Details layouts and sample letter
// the kind hands the templates.
#include "foundation/Terms.h"

#include "database/EntConfig.h"

#include "forms/DocForm.h"
#include "forms/KindFormTemplates.h"
#include "forms/OtherDocTemplate.h"
#include "forms/TextForm.h"
#include "records/RegisterNumbers.h"
#include "records/showing/ShowingEnt.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// One sample form row, cut down to the four columns the tests compare. The defaulted comparison
// takes the members in turn, so whole vectors of rows can be checked in a single EXPECT_EQ.
struct SRow {
    std::string tmpl, display, object;
    int style;
    bool operator==(const SRow&) const = default;
};

// Walks the rows by index and passes null for the columns that are not wanted. The style starts at
// -1, so a row whose style is never filled in cannot pass for style 0, which several expected rows
// have.
std::vector<SRow> SampleRows(const CEntConfig& config, int type)
{
    std::vector<SRow> rows;
    for (int i = 0; i < config.GetSampleFormCount(type); ++i) {
        CString tmpl, display, object;
        int style = -1;
        config.GetSampleFormRow(type, i, &tmpl, nullptr, &display, &style, nullptr, nullptr, nullptr, &object);
        rows.push_back({tmpl.GetString(), display.GetString(), object.GetString(), style});
    }
    return rows;
}

std::vector<std::string> TemplateNames(const CEntConfig& config, int type)
{
    std::vector<std::string> names;
    for (int n = 0; n < config.GetFormTemplateCount(type); ++n)
        names.push_back(config.GetFormTemplate(type, n)->GetName().GetString());
    return names;
}

// GoogleTest finds this by name and argument type when a comparison of rows fails, and prints it
// in place of the row's raw bytes. It has to stay in the namespace of SRow to be found.
void PrintTo(const SRow& r, std::ostream* os)
{
    *os << r.tmpl << " | " << r.display << " | " << r.object << " | " << r.style;
}
}  // namespace

TEST(ShowFormTemplates, RegisteredInTheKindsOrderWithTheirSampleFormsAndTitles)
{
    CEntConfig config;
    RegisterKindFormTemplates(breg_showings, config);
    EXPECT_EQ(TemplateNames(config, FORMTYPE_DOCUMENT),
              (std::vector<std::string>{"Record Details", "Letter", "Custom Form", "Merge"}));
    EXPECT_EQ(TemplateNames(config, FORMTYPE_TEXT), (std::vector<std::string>{"Record Details", "Custom Form"}));

    const std::vector<SRow> doc = SampleRows(config, FORMTYPE_DOCUMENT);
    // Five layouts of Record Details, two letters, one custom form and nine merges make 17 rows.
    // The check has to be fatal: taking the first nine rows and the last one below would run off a
    // shorter vector.
    ASSERT_EQ(doc.size(), 5u + 2u + 1u + 9u);
    const std::vector<SRow> head = {
        {"Record Details", "Record Details - Admin", "Record Details - Admin", 0},
        {"Record Details", "Record Details - All Details", "Record Details - All Details", 1},
        {"Record Details", "Record Details - Results", "Record Details - Results", 2},
        {"Record Details", "Record Details - Notes", "Record Details - Notes", 3},
        {"Record Details", "Record Details - User Defined Fields", "", 4},
        {"Letter", "Letter - Sample", "Letter - Sample Letter", 1},
        {"Letter", "Letter - Blank", "", 0},
        {"Custom Form", "Custom Form - FixedStyle", "", 0},
        {"Merge", "Merge - 1 page", "", 0},
    };
    // The first nine rows, up to the one-page merge, are compared as a block. In the two merge
    // rows checked here the style is one below the page count: 0 for 1 page, 8 for 9 pages.
    EXPECT_EQ(std::vector<SRow>(doc.begin(), doc.begin() + long(head.size())), head);
    EXPECT_EQ(doc.back(), (SRow{"Merge", "Merge - 9 pages", "", 8}));
    EXPECT_EQ(config.GetDefaultSampleFormName(FORMTYPE_DOCUMENT), CString("Record Details - All Details"));

    // The text forms: the same five layouts and titles, each record printed under its title.
    const std::vector<SRow> text = SampleRows(config, FORMTYPE_TEXT);
    ASSERT_EQ(text.size(), 5u);
    EXPECT_EQ(text[2],
              (SRow{"Record Details", "Record Details - Results", "Record Details - Text Forms - Results", 2}));
    EXPECT_EQ(text[4].object, "");
    EXPECT_EQ(config.GetDefaultSampleFormName(FORMTYPE_TEXT), CString("Record Details - Text Forms - All Details"));
    for (const char* name : {"Record Details", "Custom Form"}) {
        CFormTemplate* pTemplate = config.FindFormTemplate(FORMTYPE_TEXT, name);
        ASSERT_NE(pTemplate, nullptr) << name;
        CTextForm form;
        ASSERT_TRUE(form.LoadFromString(pTemplate->GetLayoutText("Fixed"))) << name;
        EXPECT_EQ(form.m_data.m_strTitle, CString("<ShowDate>, <ShowName>, <RaduShortTitledName>")) << name;
    }
}

TEST(ShowFormTemplates, TheSampleCustomFormIsTheLogoOverTheAnimalsCircularAncestors)
{
    CEntConfig config;
    RegisterKindFormTemplates(breg_showings, config);
    // The cast gives null both for a name that is not found and for a template of another class,
    // so the one check below covers the two.
    auto* pCustom = dynamic_cast<COtherDocFormTemplate*>(config.FindFormTemplate(FORMTYPE_DOCUMENT, "Custom Form"));
    ASSERT_NE(pCustom, nullptr);
    CString sampleLayout;
    ASSERT_TRUE(config.FindSampleForm(FORMTYPE_DOCUMENT, "Custom Form - FixedStyle", nullptr, &sampleLayout, nullptr,
                                      nullptr, nullptr, nullptr, nullptr, nullptr));
    // The expected name goes through ExpandTerms as well, so the test does not depend on the word
    // in use for the animal.
    const CString layout = ExpandTerms("Header-Logo - Body-1 Box - ~Animal~'s Ancestors (Circular)");
    EXPECT_EQ(sampleLayout, layout);
    // The name is one the template makes when its layouts are built.
    pCustom->CallSetUpIfNoLayouts();
    CDocForm form;
    ASSERT_TRUE(form.LoadFromString(pCustom->GetLayoutText(layout)));
    EXPECT_NE(form.FindBox("Logo"), nullptr);
    EXPECT_NE(form.FindBox(ExpandTerms("~Animal~'s Ancestors")), nullptr);
}

TEST(ShowingDetailsLayouts, EachLayoutAddsItsOwnLinesToTheEntryAndItsJudge)
{
    CShowingEnt ent;
    ent.SetConfig(&GetShowingEntConfig());
    // Each case lists codes that must be in the layout and codes that must stay out of it. Layout
    // 1 is the one with all details and has nothing in its second list.
    const struct {
        int layout;
        std::vector<const char*> shown;
        std::vector<const char*> absent;
    } cases[] = {
        {0, {"<DateCreated>", "<History>"}, {"<PrizeMoney>", "<Notes>", "<User1>"}},
        {1,
         {"<RaduDateOfBirth>", "<RaduRegNo>", "<CtlogNumber>", "<EntryFee>", "<Comments>", "j<ShowLocation>",
          "<ClosingDate>", "<ShowManagerFullName>", "<OrganisingBodyFullName>", "<BOBJudgeFullName>", "<User5>",
          "<Notes>", "<History>"},
         {}},
        {2, {"<PrizeMoney>", "<Comments>", "<BISJudgeFullName>", "<BOBJudgeFullName>"}, {"<Notes>", "<EntryFee>"}},
        {3, {"<Notes>"}, {"<PrizeMoney>", "<User1>", "<History>"}},
        {4, {"<User1>", "<UserCount5>"}, {"<Notes>", "<History>"}},
    };
    for (const auto& c : cases)
        for (int type : {FORMTYPE_DOCUMENT, FORMTYPE_TEXT}) {
            // Five layouts in two form types give ten passes over the same checks. The trace adds
            // the layout and type to a failure, which by itself would show just the code.
            SCOPED_TRACE(testing::Message() << "layout " << c.layout << ", type " << type);
            const CString spec = ent.GetDetailsFormSpec(type, c.layout, CString());
            // Every layout starts with the entry, its result and the class judge.
            for (const char* common : {"<RaduShortTitledName>", "<RaduType>", "<ShowDate>", "<ClassName>", "<Sex>",
                                       "<Placing>", "<Awards>", "<Points>", "<JudgeFullName>"})
                EXPECT_GE(spec.Find(common), 0) << common;
            // Find gives -1 for a missing code, and -1 also counts as earlier, so the order means
            // something only together with the presence checks before it.
            EXPECT_LT(spec.Find("<RaduShortTitledName>"), spec.Find("<JudgeFullName>"));
            for (const char* token : c.shown)
                EXPECT_GE(spec.Find(token), 0) << token;
            for (const char* token : c.absent)
                EXPECT_EQ(spec.Find(token), -1) << token;
        }
    // The results' prize money follows the judge; the other judges come last.
    const CString results = ent.GetDetailsFormSpec(FORMTYPE_DOCUMENT, 2, CString());
    EXPECT_LT(results.Find("<JudgeFullName>"), results.Find("<PrizeMoney>"));
    EXPECT_LT(results.Find("<Comments>"), results.Find("<BISJudgeFullName>"));
    // Nothing beyond the five layouts or the two markups.
    EXPECT_TRUE(ent.GetDetailsFormSpec(FORMTYPE_DOCUMENT, SHOWING_DETAILS_LAYOUTS, CString()).IsEmpty());
    // Layouts count from 0 to 4, so the line above asks for one past the end and this one for one
    // before the start.
    EXPECT_TRUE(ent.GetDetailsFormSpec(FORMTYPE_DOCUMENT, -1, CString()).IsEmpty());
    // Layout 1 exists, so it is the form type alone that makes this text empty.
    EXPECT_TRUE(ent.GetDetailsFormSpec(FORMTYPE_HTML, 1, CString()).IsEmpty());

    // The sample letter shows its field codes as written; the blank letter has no text.
    const CString letter = ent.GetLetterFormText(FORMTYPE_DOCUMENT, showing_letter_sample, CString());
    // Position 0 means the letter opens with an empty line and has its date code alone on the
    // second line.
    EXPECT_EQ(letter.Find("\r\n<$Date>\r\n"), 0);
    // The doubled backslash is the C++ spelling of one: the letter holds a single backslash before
    // each code, between the two brace marks.
    for (const char* code : {"{b+}\\<JudgeFullName>{b-}", "{b+}\\<Comments>{b-}", "{b+}\\<RaduShortTitledName>{b-}"})
        EXPECT_GE(letter.Find(code), 0) << code;
    EXPECT_TRUE(ent.GetLetterFormText(FORMTYPE_DOCUMENT, showing_letter_blank, CString()).IsEmpty());
}
