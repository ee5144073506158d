// Text forms: their stored text, their lists, the template that makes them, the text made for
// a record, the recently used list and the print settings.
#include "foundation/PackedArray.h"

#include "database/RegDocSettings.h"

#include "forms/TextForm.h"
#include "forms/TextFormTemplate.h"

#include "tests/forms/support/TestForms.h"
#include "tests/support/PackedStrings.h"

#include <gtest/gtest.h>

namespace {
// The check in here is not fatal, because GoogleTest's fatal checks work only in functions that
// return nothing. Callers have to check the number of items before they read them.
CStringArray Unpacked(const CString& text)
{
    CStringArray items;
    EXPECT_TRUE(UnpackStringArray(text, items));
    return items;
}

// Copies the array into a vector, which can be compared with a list of expected lines in one
// check. An empty array gives an empty vector.
std::vector<CString> ToVector(const CStringArray& a)
{
    return std::vector<CString>(a.GetData(), a.GetData() + a.GetSize());
}
}  // namespace

TEST(TextForm, ANewFormIsStoredAsFourItemsAndReadsBackEqual)
{
    CTextForm form;
    const CStringArray items = Unpacked(form.SaveToString());
    ASSERT_EQ(items.GetSize(), 4);
    EXPECT_EQ(items[0], "a");
    EXPECT_EQ(items[1], Pack({"a"}));
    // The form data are a version mark, the title, the greatest line length and the kind of file.
    // A new form has an empty title, 80 characters and plain text.
    EXPECT_EQ(items[2], Pack({"a", "", "80", "t"}));
    EXPECT_EQ(items[3], "");

    form.m_nId = 12;
    form.m_data.m_strTitle = "<Name>";
    form.m_data.m_nMaxLineLength = 0;
    form.m_strText = "Line one\r\nLine two";
    CTextForm back;
    ASSERT_TRUE(back.LoadFromString(form.SaveToString()));
    back.m_nId = 12;  // the manager keeps the id, not the text
    EXPECT_TRUE(back.IsEqual(form));
    // One added blank is enough to make the forms differ, so the text is compared exactly.
    back.m_strText += " ";
    EXPECT_FALSE(back.IsEqual(form));
    std::unique_ptr<CConfigObject> clone(form.Clone());
    EXPECT_TRUE(clone->IsEqual(form));
}

TEST(TextForm, TextsThatDoNotReadAreRefused)
{
    // Two well-formed parts. Each case below but the last spoils one thing around or inside them,
    // and the good form at the end is packed from the same two, so a refusal comes from that one
    // change.
    const CString own = Pack({"a"});
    const CString data = Pack({"a", "T", "80", "t"});
    const struct {
        const char* what;
        CString text;
    } cases[] = {
        {"a fifth item", Pack({"a", own, data, "body", "extra"})},
        {"another version", Pack({"b", own, data, "body"})},
        {"a bad own part", Pack({"a", Pack({"b"}), data, "body"})},
        {"form data of three items", Pack({"a", own, Pack({"a", "T", "80"}), "body"})},
        {"a negative line length", Pack({"a", own, Pack({"a", "T", "-1", "t"}), "body"})},
        {"a line length that is no number", Pack({"a", own, Pack({"a", "T", "8x", "t"}), "body"})},
        {"an unknown file kind", Pack({"a", own, Pack({"a", "T", "80", "zz"}), "body"})},
        {"no packed list", "garbage"},
    };
    for (const auto& c : cases) {
        // A new form for each case: the texts that reach this far carry "body", so an empty text
        // afterwards shows that a refused form took nothing over from it.
        CTextForm form;
        EXPECT_FALSE(form.LoadFromString(c.text)) << c.what;
        EXPECT_EQ(form.m_strText, "") << c.what;
    }
    CTextForm good;
    ASSERT_TRUE(good.LoadFromString(Pack({"a", own, data, "body"})));
    EXPECT_EQ(good.m_data.m_strTitle, "T");
    EXPECT_EQ(good.m_strText, "body");
}

TEST(TextFormMapMgr, TheRegistersTextListsAreTextFormManagers)
{
    // Installed before the test document is made, so that the register's text lists come from the
    // text form factory.
    InstallTextForms();
    CFormsTestDoc t;
    auto* forms = dynamic_cast<CTextFormMapMgr*>(t.reg->GetUserFormMapMgr(FORMTYPE_TEXT));
    auto* templates = dynamic_cast<CTextFormMapMgr*>(t.reg->GetSampleFormMapMgr(FORMTYPE_TEXT));
    ASSERT_TRUE(forms && templates);
    EXPECT_EQ(forms->m_strKindName, "Form");
    EXPECT_EQ(templates->m_strPluralName, "Templates");
    EXPECT_EQ(forms->m_listOptions.strCaptionFormat, "~Organise~ %s");
    EXPECT_EQ(templates->m_listOptions.strCaptionFormat, "Text Form %s");
    EXPECT_EQ(forms->m_listOptions.pObjectClass, RUNTIME_CLASS(CTextForm));
    EXPECT_NE(forms->m_strNote.Find("simple formatted text"), -1);
    // The factory is shared by the whole test program and outlives the document, so it is cleared
    // again for the tests that follow.
    CFormMapMgr::Factory(FORMTYPE_TEXT) = nullptr;
}

TEST(TextFormTemplate, MakesFormsFromTheWizardsChoice)
{
    CTextFormTemplate tmpl(CTextFormTemplate::kBlankTemplateNumber, "Blank Text Form", "Title <Name>");
    EXPECT_EQ(tmpl.GetWizardTitle(TRUE).Find("Wizard") >= 0, true);

    // The defaults: the template's title, 80, plain text, no text.
    std::unique_ptr<CFormTemplateData> choice = tmpl.CreateChoice(CString(), -1);
    CTextForm form;
    tmpl.CreateFormForView(0, nullptr, form, *choice, CString());
    EXPECT_EQ(form.m_data.m_strTitle, "Title <Name>");
    EXPECT_EQ(form.m_data.m_nMaxLineLength, 80);
    EXPECT_EQ(form.m_data.m_nFileKind, FILEKIND_TEXT);
    EXPECT_EQ(form.m_strText, "");
    // The form made takes the template's number as its id.
    EXPECT_EQ(form.m_nId, CTextFormTemplate::kBlankTemplateNumber);

    // What the wizard changed reaches the form, unless only the number is wanted.
    auto& text = dynamic_cast<CTextFormTemplateData&>(*choice);
    // The reference leads into the choice itself, so these changes are seen by both calls below
    // that are handed the same choice.
    text.m_formData.m_strTitle = "Changed";
    text.m_formData.m_nMaxLineLength = 0;
    CTextForm changed;
    tmpl.CreateFormForView(0, nullptr, changed, *choice, CString());
    EXPECT_EQ(changed.m_data.m_strTitle, "Changed");
    EXPECT_EQ(changed.m_data.m_nMaxLineLength, 0);
    CTextForm kept;
    tmpl.CreateFormForView(FORM_MAKE_NUMBER_ONLY, nullptr, kept, *choice, CString());
    EXPECT_EQ(kept.m_data.m_strTitle, "");

    // A choice of another class leaves the form alone.
    CFormTemplateData other;
    CTextForm untouched;
    untouched.m_strText = "as it was";
    tmpl.CreateFormForView(0, nullptr, untouched, other, CString());
    EXPECT_EQ(untouched.m_strText, "as it was");
    // The id is still the -1 of a new form, so the wrong class is noticed before anything is set,
    // the number included.
    EXPECT_EQ(untouched.m_nId, -1);
}

TEST(TextFormText, RecordValuesArePrintedAsWrittenAndBlankLinesTidied)
{
    CFormsTestDoc t;
    CEnt* ent = t.reg->NewEnt();
    const int entry = ent->GetEntryNo();
    ent->SetTextFieldVal(a_str_name, "Rex {b+}[1+1]");
    t.reg->AddNewEnt(ent);

    // The brace marks of the template disappear, while the same marks and the bracketed sum inside
    // the record's name stay as typed. The bracket at the end puts its last part in place of the
    // percent sign, which gives "(x)".
    EXPECT_EQ(ExpandTextFormTemplate(*t.reg, entry, "{b+}Name: <Name>{b-} [e,(%),x]"), "Name: Rex {b+}[1+1] (x)");

    CStringArray lines;
    MakeTextFormLines("\r\n\r\n\r\nA\r\n\r\n\r\n\r\nB\r\n", 80, lines);
    // The empty lines at the start go, the three between A and B become one, and the line break at
    // the end adds no line.
    EXPECT_EQ(ToVector(lines), (std::vector<CString>{"A", "", "B"}));

    CString words;
    for (int i = 0; i < 50; ++i)
        words += "word ";
    // Fifty times five characters make 250. A length of 0 means no wrapping and gives one line;
    // with 20, four words fit on a line, which takes about 13 lines and is well above the 10 asked
    // for.
    MakeTextFormLines(words, 0, lines);
    EXPECT_EQ(lines.GetSize(), 1);
    MakeTextFormLines(words, 20, lines);
    EXPECT_GT(lines.GetSize(), 10);
}

TEST(TextFormRecent, OnlyTheRegistersOwnTextFormsAreKept)
{
    CFormsTestDoc t;
    CConfigObjectMapMgr* forms = t.reg->GetUserFormMapMgr(FORMTYPE_TEXT);
    forms->m_definitions.SetAt("Mine", CTextForm().SaveToString());
    forms->m_definitions.SetAt("Other", CTextForm().SaveToString());
    AddToRecentTextForms(*t.reg, "Mine");
    // No form of this name is in the register's list, so it must not turn up among the recent
    // ones.
    AddToRecentTextForms(*t.reg, "Nowhere");
    AddToRecentTextForms(*t.reg, "Other");
    CStringArray names;
    GetRecentTextForms(*t.reg, names);
    EXPECT_EQ(ToVector(names), (std::vector<CString>{"Other", "Mine"}));
    // The form is removed from the list without touching the recent names. Reading them leaves out
    // names that no longer have a form, and it replaces what the array held before.
    forms->m_definitions.RemoveKey("Other");
    GetRecentTextForms(*t.reg, names);
    EXPECT_EQ(ToVector(names), (std::vector<CString>{"Mine"}));
}

TEST(TextFormPrintSettings, ReadBackAndFallBackToTheDefaults)
{
    CFormsTestDoc t;
    CTextFormPrintSettings settings;
    settings.LoadForReg(*t.reg);
    EXPECT_EQ(settings.m_strPrinter, "Default-Portrait");
    EXPECT_TRUE(settings.m_bPageNumbers);
    EXPECT_TRUE(settings.m_bDateTime);

    settings.m_strPrinter = "Labels";
    settings.m_bDateTime = FALSE;
    settings.SaveForReg(*t.reg);
    CTextFormPrintSettings back;
    back.LoadForReg(*t.reg);
    EXPECT_EQ(back.m_strPrinter, "Labels");
    EXPECT_TRUE(back.m_bPageNumbers);
    EXPECT_FALSE(back.m_bDateTime);

    // A list one item short, a last item that is no flag, and a text that is no packed list. On
    // the first pass the settings still hold "Labels" and the switched-off date, so the checks
    // show that a failed read goes back to the defaults and does not keep the old values.
    for (const CString& bad : {Pack({"a", "Labels", "f"}), Pack({"a", "Labels", "f", "maybe"}), CString("x")}) {
        back.LoadFromString(bad);
        EXPECT_EQ(back.m_strPrinter, "Default-Portrait");
        EXPECT_TRUE(back.m_bPageNumbers && back.m_bDateTime);
    }
}
