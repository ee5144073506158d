// HTML forms and the HTML pedigree template: the stored form (and damaged ones), the page text
// the template writes (its rows and spans, colours, sizes, pictures, the litter page), the
// sample forms it registers, and pages expanded for animals whose names hold markup.
#include "foundation/PackedArray.h"
#include "foundation/Terms.h"

#include "database/EntConfig.h"

#include "forms/AncHtmlFormTemplate.h"
#include "forms/HtmlForm.h"
#include "typeset/StyleConfig.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/support/PackedStrings.h"

#include <gtest/gtest.h>

namespace {

// Matches do not overlap, as the search goes on behind each one. The text looked for must not be
// empty, or the search would not advance.
int Count(const CString& text, const CString& what)
{
    int n = 0;
    for (int at = text.Find(what); at >= 0; at = text.Find(what, at + what.GetLength()))
        ++n;
    return n;
}

// The ancestors' table of a page: from its opening tag to the end.
CString AncestorTable(const CString& page)
{
    // The tag must match exactly. If it is absent the result is empty and every count on it is 0,
    // so a test that expects a count of 0 also needs one that expects something to be there.
    const int at = page.Find("\\<table border=\"2\" width=\"100%\" bgcolor=\"#FFFFFF\">");
    return at < 0 ? CString() : page.Mid(at);
}

// The text returned is still a form: a tag's opening bracket is written with a backslash before
// it, while a bare one begins a field such as <Name>. The number 104 is passed for every style
// kind, as the content tested here follows from the kind.
CString Page(int nStyleKind, const CAncHtmlFormTemplateData& settings, const CString& options = CString(),
             int nOverall = 2)
{
    CAncHtmlFormTemplate tmpl(104, nStyleKind, "HTML Pedigree");
    return tmpl.BuildPageText(nOverall, settings, options);
}

}  // namespace

// ---- The form ----------------------------------------------------------------------------------

TEST(HtmlFormTest, StoredFormReadsBackAndDamagedOnesLeaveItEmpty)
{
    CHtmlForm empty;
    EXPECT_EQ(empty.m_nId, -1);
    CHtmlForm back;
    ASSERT_TRUE(back.LoadFromString(empty.SaveToString()));
    EXPECT_TRUE(back.IsEqual(empty));

    CHtmlForm form;
    form.m_nId = 104;
    // The text mixes what packing could trip over: quotes, a comma, a line break, brackets, a
    // backslash and a field.
    form.m_strHtml = "\\<td a=\"1\">x, y\r\n[e,<Name>]\"";
    ASSERT_TRUE(back.LoadFromString(form.SaveToString()));
    EXPECT_EQ(back.m_strHtml, form.m_strHtml);
    CHtmlForm other = form;
    other.m_nId = 41;
    EXPECT_FALSE(other.IsEqual(form));
    EXPECT_TRUE(CHtmlForm(form).IsEqual(form));

    // This is the smallest valid part, a version mark with nothing after it. A whole form has four
    // items: its version, the form part, the data part and the text. Each case below breaks one of
    // these rules and keeps the others.
    const CString a = Pack({"a"});
    struct Case {
        const char* what;
        CString text;
    } cases[] = {
        {"three items", Pack({"a", a, a})},
        {"five items", Pack({"a", a, a, "x", "y"})},
        {"another version", Pack({"b", a, a, "x"})},
        {"another form part", Pack({"a", Pack({"b"}), a, "x"})},
        {"another data part", Pack({"a", a, Pack({"a", "1"}), "x"})},
        {"not packed", "<html>"},
    };
    for (const Case& c : cases) {
        // Each load starts from a filled form, so an empty text afterwards proves that the failed
        // load cleared it.
        CHtmlForm f = form;
        EXPECT_FALSE(f.LoadFromString(c.text)) << c.what;
        EXPECT_TRUE(f.m_strHtml.IsEmpty()) << c.what;
    }
}

TEST(HtmlFormTest, TemplateHasTheFixedLayoutAndItsWizardTitles)
{
    CHtmlFormTemplate plain(60, "Plain");
    CStringArray names;
    CArray<int, int> values;
    plain.GetLayouts(names, values);
    ASSERT_EQ(names.GetSize(), 1);
    EXPECT_EQ(names[0], "Fixed");
    EXPECT_EQ(plain.GetWizardTitle(TRUE), "HTML Wizard");
    EXPECT_EQ(plain.GetWizardTitle(FALSE), "HTML Template Wizard");
    CHtmlForm made;
    // The text of a layout is itself a stored form, so it must load like one, here with an empty
    // page.
    ASSERT_TRUE(made.LoadFromString(plain.GetLayoutText("Fixed")));
    EXPECT_TRUE(made.m_strHtml.IsEmpty());

    EXPECT_EQ(CAncHtmlFormTemplate(104, 2, "HTML Pedigree").GetWizardTitle(TRUE), "HTML Pedigree Wizard");
    // The name "x" appears in neither title expected here, so the titles do not come from the
    // template's name.
    EXPECT_EQ(CAncHtmlFormTemplate(41, 10, "x").GetWizardTitle(FALSE), "HTML Litter Pedigree Template Wizard");
    EXPECT_EQ(CAncHtmlFormTemplate(48, 12, "x").GetWizardTitle(TRUE), "HTML Trial Mating Pedigree Wizard");
}

// ---- Settings ------------------------------------------------------------------------------------

TEST(AncHtmlFormTemplateTest, DefaultsAndResetWidths)
{
    CAncHtmlFormTemplateData d;
    EXPECT_EQ(d.m_nGenerations, 3);
    EXPECT_EQ(d.m_widths[0].ToString() + "," + d.m_widths[1].ToString() + "," + d.m_widths[2].ToString(), "20,30,50");
    // Colours appear in the page as hexadecimal red, green and blue: this one is #FFD700, and the
    // uniform background below is #FFFFE0.
    EXPECT_EQ(d.m_crTitleBack, RGB(255, 215, 0));
    EXPECT_EQ(d.m_crUniform, RGB(255, 255, 224));
    EXPECT_EQ(d.m_crHeadingBack, RGB(192, 192, 192));
    EXPECT_EQ(d.m_strAncFace, "Verdana");
    EXPECT_EQ(d.m_nGenderCoded, 0);

    d.m_nGenerations = 6;
    d.ResetHtmlWidths();
    CString widths;
    for (int i = 0; i < 6; ++i)
        widths += d.m_widths[size_t(i)].ToString() + " ";
    // The widths are percentages of the table and add up to 100 for six generations, as the
    // default 20, 30 and 50 do for three.
    EXPECT_EQ(widths, "13 15 17 17 18 20 ");
    // Seven generations keep what there is.
    d.m_nGenerations = 7;
    d.ResetHtmlWidths();
    EXPECT_EQ(d.m_widths[0].ToString(), "13");

    // Changing the overall style resets every style but not the widths.
    CAncHtmlFormTemplateData s;
    // 33 is no default width, so finding it afterwards shows that ResetStyles left the widths
    // alone.
    s.m_widths[0].SetFromDouble(33);
    s.ResetStyles(0x22, 2);
    CStyleSpec expected;
    // The two numbers go to this function in the opposite order to ResetStyles.
    InitStyleConfigForKind(2, 0x22, expected);
    EXPECT_EQ(s.m_headingStyle, expected);
    EXPECT_EQ(s.m_widths[0].ToString(), "33");
}

// ---- The page ------------------------------------------------------------------------------------

TEST(AncHtmlFormTemplateTest, DefaultPageHasALabelRowAndEightRowsSpanningTheirParents)
{
    const CString page = Page(2, CAncHtmlFormTemplateData());
    // 63 is the length of the expected opening, up to and including the title tag.
    EXPECT_EQ(page.Left(63), "\\<!DOCTYPE html>\r\n\\<html>\\<head>\\<meta charset=\"utf-8\">\\<title>");
    const CString end = "\\</tr>\\</table>\\</body>\\</html>";
    EXPECT_EQ(page.Right(end.GetLength()), end);
    // Tokens in the page's pattern are marked with tildes, so one left over would mean a token
    // that was not replaced.
    EXPECT_EQ(page.Find('~'), -1);
    EXPECT_EQ(Count(page, "\\<table"), Count(page, "\\</table>"));
    EXPECT_EQ(Count(page, "\\<td"), Count(page, "\\</td>"));

    const CString table = AncestorTable(page);
    // One row holds the labels. The others are one for each ancestor of the last generation, 2 * 2
    // * 2 = 8. Each of the 2 parents spans 4 of them and each of the 4 grandparents spans 2, while
    // the last generation needs no span, which makes 6 spans in all.
    EXPECT_EQ(Count(table, "\\<tr>"), 1 + 8);
    EXPECT_EQ(Count(table, "rowspan=\"4\""), 2);
    EXPECT_EQ(Count(table, "rowspan=\"2\""), 4);
    EXPECT_EQ(Count(table, "rowspan"), 6);
    // The first row: the father, his father and that one's father.
    const int firstRow = table.Find("\\<tr>", table.Find("\\</tr>"));
    const CString row = table.Mid(firstRow, table.Find("\\</tr>", firstRow) - firstRow);
    EXPECT_EQ(Count(row, "\\<td"), 3);
    EXPECT_NE(row.Find("<FatherFatherFatherShortTitledName>"), -1);
    // Labels: each generation's width and its plural word.
    EXPECT_NE(table.Find("width=\"20%\" align=\"center\" bgcolor=\"#FFD700\""), -1);
    EXPECT_NE(table.Find("width=\"50%\" align=\"center\""), -1);
}

TEST(AncHtmlFormTemplateTest, OneGenerationHasTwoRowsWithoutSpans)
{
    CAncHtmlFormTemplateData s;
    s.m_nGenerations = 1;
    s.ResetHtmlWidths();
    // Without titles the label row is gone, so the two rows counted are the father's and the
    // mother's.
    s.m_nShowTitles = 0;
    const CString table = AncestorTable(Page(2, s));
    EXPECT_EQ(Count(table, "\\<tr>"), 2);
    EXPECT_EQ(Count(table, "rowspan"), 0);
    EXPECT_NE(table.Find("\\</td>\\</tr>\\<tr>\\<td"), -1);
}

TEST(AncHtmlFormTemplateTest, ColoursSizesAndFontTags)
{
    CAncHtmlFormTemplateData s;
    s.m_nGenerations = 6;
    s.ResetHtmlWidths();
    s.m_nGenderCoded = 1;
    const CString page = Page(2, s);
    // Every mother is on the female background, from the parents on.
    EXPECT_EQ(Count(page, "bgcolor=\"#FFC0CB\""), 63);
    EXPECT_EQ(Count(page, "bgcolor=\"#7D9EC0\""), 63);
    // Sizes shrink by generation, never below 1.
    for (int size = 1; size <= 5; ++size) {
        CString font;
        font.Format("face=\"Verdana\" size=\"%d\">", size);
        EXPECT_NE(page.Find(font), -1) << size;
    }
    // The fifth generation's 32 cells and the sixth's 64.
    EXPECT_EQ(Count(page, "color=\"#00008B\" face=\"Verdana\" size=\"1\">"), 32 + 64);
    // A bold heading that is not italic closes its bold tag.
    EXPECT_NE(page.Find("\\</b>\\</font>\\</td>\\</tr>"), -1);

    // A font face is text, never markup or a token.
    s.m_strHeadingFace = "Ver\"dana><script>~x~";
    // The tilde is written as &#126;, so a face typed as ~x~ cannot be taken for a token when the
    // page is built.
    const CString hostile = Page(2, s);
    EXPECT_NE(hostile.Find("face=\"Ver&quot;dana&gt;&lt;script&gt;&#126;x&#126;\""), -1);
}

TEST(AncHtmlFormTemplateTest, OptionsTurnOnPicturesAndCountsAndTheLitterPageHasBothParents)
{
    const CString page = Page(2, CAncHtmlFormTemplateData(), "ap3");
    EXPECT_NE(page.Find("<PictureFileName1,htmlimagepath>"), -1);
    EXPECT_NE(page.Find("\\<br>\\<i><Name>\\</i>"), -1);
    // White main details and ancestors, each of the three generations with its picture.
    EXPECT_NE(page.Find("bgcolor=\"#FFFFFF\" valign=\"top\""), -1);
    EXPECT_EQ(Count(AncestorTable(page), "bgcolor=\"#FFFFE0\""), 0);
    // Three generations have 2 + 4 + 8 = 14 ancestors, each with one picture.
    EXPECT_EQ(Count(AncestorTable(page), "\\<img src="), 14);

    CAncHtmlFormTemplateData s;
    // The settings still say three generations. The 4 in the options overrides them for this page
    // and gives 16 ancestor rows.
    const CString four = AncestorTable(Page(2, s, "g4"));
    EXPECT_EQ(Count(four, "\\<tr>"), 1 + 16);
    EXPECT_NE(four.Find("width=\"32%\""), -1);
    // A count outside 1 to 6 leaves the settings' count.
    EXPECT_EQ(Count(AncestorTable(Page(2, s, "9")), "\\<tr>"), 1 + 8);

    s.m_nMainPicture = 1;
    const CString litter = Page(10, s);
    EXPECT_NE(litter.Find("&nbsp;x&nbsp;"), -1);
    // Only the main picture is turned on, without the ancestors' pictures, so the two found belong
    // to the father and the mother.
    EXPECT_EQ(Count(litter, "htmlimagepath>"), 2);
    EXPECT_NE(litter.Find("<FatherPictureFileName1,htmlimagepath>"), -1);
    EXPECT_NE(litter.Find("<MotherPictureFileName1,htmlimagepath>"), -1);
    EXPECT_NE(litter.Find("^Father"), -1);
    EXPECT_NE(litter.Find("^Mother"), -1);
}

TEST(AncHtmlFormTemplateTest, UrlPrefixIsWebOrRelativeAndEncoded)
{
    // A prefix may be a web address, with its scheme in either case, or a relative path. Another
    // scheme, or a start with two slashes, which would name another host, is refused and gives an
    // empty result. Characters that could end the attribute or mean something in the form's text
    // are percent-encoded, and an ampersand becomes an entity.
    struct Case {
        const char* prefix;
        BOOL ok;
        const char* safe;
    } cases[] = {
        {"https://cavies.example/pics/", TRUE, "https://cavies.example/pics/"},
        {"HTTP://x/a b/", TRUE, "HTTP://x/a%20b/"},
        {"pics/", TRUE, "pics/"},
        {"pics/\"><script>[e,~x~]", TRUE, "pics/%22%3E%3Cscript%3E%5Be%2C%7Ex%7E%5D"},
        {"a?b=1&c=2", TRUE, "a?b=1&amp;c=2"},
        {"javascript:alert(1)", FALSE, ""},
        {"file:///etc/", FALSE, ""},
        {"//elsewhere.example/", FALSE, ""},
    };
    for (const Case& c : cases) {
        CString safe;
        EXPECT_EQ(MakeSafeHtmlUrlPrefix(c.prefix, safe), c.ok) << c.prefix;
        EXPECT_EQ(safe, c.safe) << c.prefix;
    }
    CAncHtmlFormTemplateData s;
    s.m_nUseUrlPrefix = 1;
    s.m_strUrlPrefix = "javascript:alert(1)//";
    // Pictures are turned on by the options, so there are addresses that could carry the prefix. A
    // refused prefix must leave no trace in them.
    const CString page = Page(2, s, "ap3");
    EXPECT_EQ(page.Find("javascript"), -1);
    EXPECT_EQ(page.Find("htmlimagefilename"), -1);
    s.m_strUrlPrefix = "https://x/";
    EXPECT_NE(Page(2, s, "ap3").Find("src=\"https://x/]%\""), -1);
}

// ---- Registration --------------------------------------------------------------------------------

TEST(AncHtmlFormTemplateTest, RecordKindsRegisterTheTemplateWithItsSampleForms)
{
    struct Case {
        int kind;
        const char* name;
        int number;
    } cases[] = {{2, "HTML Pedigree", 104}, {10, "HTML Litter Pedigree", 41}, {12, "HTML Trial Mating Pedigree", 48}};
    for (const Case& c : cases) {
        // A fresh configuration for each kind keeps the registrations apart, so the one template
        // is at index 0.
        CEntConfig config;
        RegisterHtmlPedigreeFormTemplates(config, c.kind);
        ASSERT_EQ(config.GetFormTemplateCount(FORMTYPE_HTML), 1) << c.kind;
        const auto* tmpl = dynamic_cast<CAncHtmlFormTemplate*>(config.GetFormTemplate(FORMTYPE_HTML, 0));
        ASSERT_TRUE(tmpl);
        EXPECT_EQ(tmpl->GetName(), c.name);
        EXPECT_EQ(tmpl->GetFormKindNumber(), c.number);
        // The description is the same for all three kinds, although their names differ.
        EXPECT_EQ(tmpl->GetDescription(), "Pedigree - HTML Pedigree");
        EXPECT_EQ(tmpl->m_strPluralCategory, "Pedigree Layouts");

        // The flags are gathered over all rows, so the test does not depend on the order in which
        // the samples are registered.
        bool picture = false, basic4 = false, reg4 = false;
        for (int row = 0; row < config.GetSampleFormCount(FORMTYPE_HTML); ++row) {
            CString display, param4;
            int group = 0;
            config.GetSampleFormRow(FORMTYPE_HTML, row, nullptr, nullptr, &display, &group, nullptr, nullptr, &param4,
                                    nullptr);
            picture = picture || param4.Find('p') >= 0;
            // The group is the sample's overall style and the fourth parameter its options, so
            // this finds the sample with four generations in style 2. The next line looks for the
            // same in style 0x22.
            basic4 = basic4 || (group == 2 && param4 == "4");
            reg4 = reg4 || (group == 0x22 && param4 == "4");
            // Other option sets get only the framework's one row of the template's defaults.
            if ((group & (STYLECODE_FULL_BREED | STYLECODE_PHENOTYPES)) != 0 && !param4.IsEmpty())
                ADD_FAILURE() << display.GetString();
        }
        // Only the samples of kind 2 include one with pictures.
        EXPECT_EQ(picture, c.kind == 2) << c.kind;
        EXPECT_TRUE(basic4) << c.kind;
        EXPECT_TRUE(reg4) << c.kind;
        EXPECT_FALSE(config.GetDefaultSampleFormName(FORMTYPE_HTML).IsEmpty()) << c.kind;
    }
}

// ---- Pages for records ---------------------------------------------------------------------------

class HtmlPageTest : public ::testing::Test {
protected:
    void SetUp() override { MakeEmptyDatabase(m_doc, m_host); }
    CReg& Animals() { return *m_doc.GetReg(breg_animals); }
    // The host is declared before the document, so it is destroyed after it.
    CPvTestHost m_host;
    CPvDoc m_doc;
};

TEST_F(HtmlPageTest, NamesWithMarkupShowAsTextAndMissingAncestorsAsSpaces)
{
    const int sire = AddTestAnimal(m_doc, "<script>alert(1)</script>", 1);
    const int dam = AddTestAnimal(m_doc, "Dam & \"Daughter\" [e,x]_{b+}\\", 0);
    // The sire and the dam are entered without parents, so all four grandparents of the pup are
    // unknown.
    const int pup = AddTestAnimal(m_doc, "Pup 'O", 2, sire, dam);

    CAncHtmlFormTemplate tmpl(104, 2, "HTML Pedigree");
    const std::unique_ptr<CFormTemplateData> choice = tmpl.CreateChoice(CString(), -1);
    CString definition;
    int number = 0;
    tmpl.GenerateFormDefinition(0, &Animals(), *choice, definition, number, "p3");
    EXPECT_EQ(number, 104);
    CHtmlForm form;
    // The generated definition is a stored form, not bare page text, so it has to be loaded before
    // its page can be expanded.
    ASSERT_TRUE(form.LoadFromString(definition));

    const CString page = ExpandHtmlFormText(Animals(), pup, form.m_strHtml);
    EXPECT_EQ(page.Find("<script"), -1);
    EXPECT_NE(page.Find("&lt;script&gt;alert(1)&lt;/script&gt;"), -1);
    // Besides the markup characters, those with a meaning in the form's text are written as
    // numbers too, so a name like [e,x] is shown and not evaluated.
    EXPECT_NE(page.Find("Dam &amp; &quot;Daughter&quot; &#91;e&#44;x&#93;&#95;&#123;b+&#125;&#92;"), -1);
    EXPECT_NE(page.Find("Pup &#39;O"), -1);
    // Unknown grandparents are shown as non-breaking spaces; no expression is left over.
    EXPECT_GE(Count(page, ">&nbsp;<"), 4);
    // Names have these characters encoded, so any found here would be left over from the form's
    // own expressions.
    EXPECT_EQ(page.FindOneOf("[]{}~"), -1);
    EXPECT_EQ(page.Find("\\<"), -1);

    CStringArray lines;
    MakeHtmlFormLines(page, lines);
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        // Lines can be broken only at spaces. One without a space may be longer than the limit, so
        // only the others are checked.
        if (lines[i].Find(' ') >= 0) {
            EXPECT_LE(lines[i].GetLength(), kHtmlFormLineLength) << lines[i].GetString();
        }
    }
}

TEST_F(HtmlPageTest, LitterPageShowsBothParentsAndTheirAncestors)
{
    const int grandsire = AddTestAnimal(m_doc, "Grand <Sire>", 1);
    const int sire = AddTestAnimal(m_doc, "Sire & Co", 1, grandsire);
    const int dam = AddTestAnimal(m_doc, "Dam", 0);
    int mating = ENTRY_NONE;
    {
        CRegDocBatch batch(&m_doc);
        CReg& matings = *m_doc.GetReg(breg_matings);
        CEnt* e = matings.NewEnt();
        e->SetRefFieldVal(m_refanimal_father, sire);
        e->SetRefFieldVal(m_refanimal_mother, dam);
        // The number is read before the entry is handed over to the register, and it is used after
        // this block to expand the page.
        mating = e->GetEntryNo();
        matings.AddNewEnt(e);
        batch.Commit();
    }
    CAncHtmlFormTemplate tmpl(41, 10, "HTML Litter Pedigree");
    const std::unique_ptr<CFormTemplateData> choice = tmpl.CreateChoice(CString(), -1);
    CHtmlForm form;
    // The cast is to a reference, so a choice of another type would throw and fail the test here.
    // The page text is built directly, without going through a stored definition.
    form.m_strHtml = tmpl.BuildPageText(2, dynamic_cast<CAncHtmlFormTemplateChoice&>(*choice).m_settings, "3");
    const CString page = ExpandHtmlFormText(*m_doc.GetReg(breg_matings), mating, form.m_strHtml);
    // The heading joins both parents' names with an x between non-breaking spaces. The grandsire
    // checked next can only come from the sire's ancestors, as the dam has none.
    EXPECT_NE(page.Find("Sire &amp; Co&nbsp;x&nbsp;Dam"), -1);
    EXPECT_NE(page.Find("Grand &lt;Sire&gt;"), -1);
    EXPECT_EQ(page.FindOneOf("[]{}~"), -1);
}
