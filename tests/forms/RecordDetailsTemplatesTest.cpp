// "Record Details": the layout builder's markup for document and text forms, the two templates
// that take it from the record kind, and their registration with a kind.
#include "foundation/BracketExpr.h"
#include "foundation/Terms.h"

#include "database/Ent.h"
#include "database/EntConfig.h"
#include "database/RegDoc.h"
#include "registers/FieldTokens.h"
#include "registers/Reg.h"

#include "forms/DocForm.h"
#include "forms/RecordDetailsTemplates.h"
#include "forms/TextBoxes.h"
#include "forms/TextForm.h"
#include "typeset/Typesetter.h"

#include <gtest/gtest.h>

namespace {

// A record kind whose details layouts name the style and form type they were asked for.
class CDetailsKindEnt : public CEnt {
    // Gives the class the run-time information that lets the config refer to it through
    // RUNTIME_CLASS. It needs the matching IMPLEMENT_DYNCREATE below.
    DECLARE_DYNCREATE(CDetailsKindEnt)
public:
    // Echoes its arguments, so a test can read from the finished form which type, style and
    // parameter reached the kind. The term between tildes is there to show whether the caller
    // expands terms in the text it gets back.
    CString GetDetailsFormSpec(int nFormType, int nStyle, const CString& param) override
    {
        CString s;
        s.Format("~Animal~ type %d style %d %s", nFormType, nStyle, param.GetString());
        return s;
    }
};
IMPLEMENT_DYNCREATE(CDetailsKindEnt, CEnt)

CEntConfig& DetailsKindConfig()
{
    // Built once, on the first call, and shared by the tests that use this kind. It is not
    // deleted, so registers initialised with its address can refer to it until the program ends.
    static CEntConfig* pConfig = [] {
        auto* c = new CEntConfig;
        c->m_strSingularName = "Cavy";
        c->m_strPluralName = "Cavies";
        c->m_pEntClass = RUNTIME_CLASS(CDetailsKindEnt);
        c->m_wKindAttributes = 0x0001;
        c->AddTextField(a_str_name, 0x43E, "Name\nName\nName\nName\n20", nullptr);
        // Called after the field has been added, so the indexes are built from the finished field
        // list.
        c->BuildIndexes();
        c->m_primaryField = a_str_name;
        return c;
    }();
    return *pConfig;
}

// doc is declared before reg because members are constructed in that order, and the constructor
// passes the address of doc to the register.
struct DetailsKindDoc {
    CRegDoc doc;
    CReg* reg = new CReg;
    DetailsKindDoc() { reg->Init(&doc, &DetailsKindConfig()); }
};

// The lines of a text, split at CR LF.
std::vector<CString> Lines(const CString& text)
{
    // A text that ends in CR LF gives a last, empty item: "a\r\nb\r\n" becomes "a", "b" and "". An
    // empty text gives one empty line, so the result has at least one item.
    std::vector<CString> lines;
    int start = 0;
    for (int at = text.Find("\r\n"); at >= 0; at = text.Find("\r\n", start)) {
        lines.push_back(text.Mid(start, at - start));
        // Steps over both characters of the line end, so the next search starts on the following
        // line.
        start = at + 2;
    }
    lines.push_back(text.Mid(start));
    return lines;
}

}  // namespace

// Runs one add method per case on a new builder and compares both outputs. The link and multi-line
// kinds start with a line break in the document markup, because they put a blank line before
// themselves.
TEST(EntDetailsFormCreationHelper, EachLineWritesTheMarkupOfItsKind)
{
    struct Case {
        const char* what;
        std::function<void(CEntDetailsFormCreationHelper&)> add;
        // Taken from GetDocumentText, where {Lvalues} is still a placeholder. GetLayoutText
        // replaces it once the column of the values is known.
        const char* doc;   // the document markup written
        // A tab in this value marks where a continuation line must be indented. It is replaced by
        // blanks below before comparing.
        const char* text;  // the text value kept for text forms
    };
    const std::vector<Case> cases = {
        {"field", [](auto& h) { h.AddField("Born", "DateOfBirth"); },
         "[e,{b+}[mBorn]:{b-}{t}{Lvalues}%{L0}\r\n,[m<DateOfBirth>]]", "<DateOfBirth>"},
        {"format", [](auto& h) { h.AddField("Pic", "P1", "%\r\n{p%}"); },
         "[e,{b+}[mPic]:{b-}{t}{Lvalues}%\r\n{p%}{L0}\r\n,[m<P1>]]", "<P1>"},
        {"link", [](auto& h) { h.AddRefField("Club", "MemberOf"); },
         "\r\n[e,{b+}[mClub]:{b-}{t}{Lvalues}%{L0}\r\n,[m[{v0}j<MemberOf>]]]", "[\r\n\tj<MemberOf>]"},
        {"multi-line", [](auto& h) { h.AddMultiLineField("Wins", "Wins"); },
         "\r\n[e,{b+}[mWins]:{b-}{t}{Lvalues}%{L0}\r\n,[m[e,%\r\n\r\n,[m<Wins>]]]]", "[e,\r\n%\r\n,[m<Wins>]]"},
        {"titled name", [](auto& h) { h.AddTitledNameField("Sire", "Father"); },
         "[e,{b+}[mSire]:{b-}{t}{Lvalues}{k+}%{k-}{L0}\r\n,[m<FatherTitleHighlightStyle><FatherShortTitledName>]]",
         "<FatherShortTitledName>"},
        {"prefixed titled", [](auto& h) { h.AddPrefixedTitledField("Dam", "FullTitledName", "Mother"); },
         "[e,{b+}[mDam]:{b-}{t}{Lvalues}%{L0}\r\n,[m[e,{k+}%{k-},[m<MotherTitleHighlightStyle><MotherFullTitledName>]]]"
         "]",
         "<MotherFullTitledName>"},
    };
    for (const Case& c : cases) {
        CEntDetailsFormCreationHelper h;
        c.add(h);
        EXPECT_EQ(h.GetDocumentText(), c.doc) << c.what;
        // Even the kinds that bring their own blank line count as one line, because breaks are
        // kept apart from the lines.
        ASSERT_EQ(h.GetLineCount(), 1) << c.what;
        // The text form prints the kept value; a continuation line is indented past the label.
        CString value(c.text);
        // Only the link case has a tab. Its label "Club" has 4 characters, the colon and the blank
        // after it make 6, so the values start 6 blanks in.
        value.Replace("\t", CString(' ', 6));
        const CString text = h.GetLayoutText(FORMTYPE_TEXT);
        // Compares just the tail of the text, since the label part is covered by other tests. The
        // 5 is the length of ",[m" plus "]]" around the value.
        EXPECT_EQ(text.Right(value.GetLength() + 5), ",[m" + value + "]]") << c.what << ": " << text.GetString();
    }

    // The contact block keeps every line optional but the name and address, its terms expanded.
    CEntDetailsFormCreationHelper contact;
    contact.AddContactBlock("~Breeder~", "Breeder");
    const CString doc = contact.GetDocumentText();
    EXPECT_EQ(doc.Find("\r\n[e"), -1) << "no blank line before the block";
    // The phone label goes through ExpandTerms here too, so the check holds whatever wording the
    // term has.
    EXPECT_NE(doc.Find(",[m[{v0}j[\r\nj<BreederFullName>\r\n<BreederAddress>[e,\r\n[m" + ExpandTerms("~Phone~") +
                       "]: ,[m<BreederPhone>]]"),
              -1)
        << doc.GetString();
    // 27 is the length of the expected tail, so this also shows that nothing follows the closing
    // brackets.
    EXPECT_EQ(doc.Right(27), "[m[u<BreederWebsite>]]]]]]]") << doc.GetString();
    EXPECT_EQ(doc.Find('~'), -1);
}

TEST(EntDetailsFormCreationHelper, StandardAndUserFieldsInTheirOrder)
{
    CEntDetailsFormCreationHelper h;
    h.AddStandardFields();
    // Source, created, updated, then a blank line and the history.
    ASSERT_EQ(h.GetLineCount(), 4);
    ASSERT_EQ(h.GetSectionBreaks().GetSize(), 1);
    EXPECT_EQ(h.GetSectionBreaks()[0], 2);
    // The time sits in an expression of its own, with the blank as its lead, so a record without a
    // time shows the date with no trailing blank.
    EXPECT_NE(h.GetDocumentText().Find("<DateCreated>[e, ,[m<TimeCreated>]]"), -1);
    EXPECT_NE(h.GetDocumentText().Find("[m<History>]"), -1);

    CEntDetailsFormCreationHelper user;
    user.AddUserFields();
    ASSERT_EQ(user.GetLineCount(), 21);
    // A blank line, then each field's line with its own line end, so that an empty one leaves
    // nothing.
    const CString doc = user.GetDocumentText();
    EXPECT_EQ(doc.Left(2), "\r\n");
    // Found at 2, directly after the CR LF of the blank line. The label is itself a token,
    // <User1,name>, and not a fixed word.
    EXPECT_EQ(doc.Find("[e,{b+}[m<User1,name>]:{b-}{t}{Lvalues}%{L0}\r\n,[m<User1>]]"), 2);
    // Find gives positions, so comparing them checks the order: attributes, then dates, then
    // counts.
    EXPECT_LT(doc.Find("[m<UserAttributes>]"), doc.Find("[m<UserDate1,name>]"));
    EXPECT_LT(doc.Find("[m<UserDate1,name>]"), doc.Find("[m<UserCount5>]"));
}

// The tab is the length of the longest label plus 10: 25 gives {T35}, and a builder without lines
// gives {T10}. The length is taken with the tildes, before terms are expanded, although the labels
// written in the document are expanded.
TEST(EntDetailsFormCreationHelper, DocumentMarkupSetsTheTabAfterTheLongestStoredLabel)
{
    CEntDetailsFormCreationHelper h;
    h.AddField("~Name~", "Name");
    h.AddStandardFields();  // "~Date~ ~Record~ ~Created~": 25 characters as stored
    EXPECT_TRUE(h.GetLayoutText(FORMTYPE_DOCUMENT).Find("{T35}[e,{b+}[m") == 0);
    // Every line's values keep to the tab's column, then the margin ends with the line.
    EXPECT_NE(h.GetLayoutText(FORMTYPE_DOCUMENT).Find("[mName]:{b-}{t}{L35}%{L0}\r\n"), -1);
    EXPECT_EQ(h.GetLayoutText(FORMTYPE_DOCUMENT).Find("{Lvalues}"), -1);
    // The builder writes markup for document and text forms; for the HTML type the result is
    // empty.
    EXPECT_TRUE(h.GetLayoutText(FORMTYPE_HTML).IsEmpty());
    // Characters, not bytes.
    CEntDetailsFormCreationHelper accents;
    // "Société" has 7 characters, which gives 17. Counting its 9 bytes in UTF-8 would give 19 and
    // move the values to the right.
    accents.AddField("Société", "Club");
    EXPECT_EQ(accents.GetLayoutText(FORMTYPE_DOCUMENT).Left(5), "{T17}");
}

// The label column is the longest stored label plus its colon, 25 + 1 = 26. One blank follows it,
// so the values and their continuation lines start after 27 characters.
TEST(EntDetailsFormCreationHelper, TextMarkupAlignsLabelsIn26AndIndentsContinuationsBy27)
{
    CEntDetailsFormCreationHelper h;
    h.AddField("~Name~", "Name");
    h.AddStandardFields();
    h.AddRefField("~Owner~", "Owner");
    const CString text = h.GetLayoutText(FORMTYPE_TEXT);
    const std::vector<CString> lines = Lines(text);
    // The line end belongs to the expression that prints the value, so the CR LF falls before
    // ",[m<Name>]]" and the next line's markup follows without a break. A line with an empty value
    // then takes its line end with it. Terms stay unexpanded in this markup.
    EXPECT_EQ(lines[0], "[e,[m[26r~Name~:]] %");
    EXPECT_EQ(lines[1], ",[m<Name>]][e,[m[26r~Source~:]] %");
    EXPECT_NE(text.Find("[26r~Date~ ~Record~ ~Created~:]"), -1);
    // The link's continuation line starts 27 blanks in, under the values.
    EXPECT_NE(text.Find("[m[\r\n" + CString(' ', 27) + "j<Owner>]]"), -1) << text.GetString();
    EXPECT_EQ(text.Find('\t'), -1);
    // A line ends where the next begins, except at the breaks before the history and the owner.
    CString scan = text;
    // Replace returns the number of replacements, used here as a count. It changes the string,
    // hence the copy.
    EXPECT_EQ(scan.Replace("]\r\n[e,[m[26r", ""), 2) << text.GetString();
}

TEST(EntDetailsFormCreationHelper, AppendShiftsTheOtherBuildersBreaksAndCopyReplaces)
{
    CEntDetailsFormCreationHelper first, second;
    for (int i = 0; i < 5; ++i)
        first.AddField("~Name~", "Name");
    second.AddField("A", "A");
    second.AddField("B", "B");
    second.AddField("C", "C");
    second.AddBlankLine();  // after its line 2
    second.AddField("D", "D");
    first.Append(second);
    ASSERT_EQ(first.GetLineCount(), 9);
    ASSERT_EQ(first.GetSectionBreaks().GetSize(), 1);
    EXPECT_EQ(first.GetSectionBreaks()[0], 7);
    EXPECT_TRUE(first.GetDocumentText().Right(second.GetDocumentText().GetLength()) == second.GetDocumentText());

    CEntDetailsFormCreationHelper copy;
    // Gives the copy a line of its own, so the comparison after CopyFrom fails if the old content
    // is kept.
    copy.AddField("X", "X");
    copy.CopyFrom(second);
    EXPECT_EQ(copy.GetLayoutText(FORMTYPE_TEXT), second.GetLayoutText(FORMTYPE_TEXT));
    copy.Clear();
    EXPECT_EQ(copy.GetLineCount(), 0);
    // Clearing drops lines and breaks alike; with no label to measure, just the base tab of 10 is
    // left.
    EXPECT_EQ(copy.GetLayoutText(FORMTYPE_DOCUMENT), "{T10}");
}

TEST(EntDetailsFormCreationHelper, TwoBlankLinesInARowBothShowAndLaterBreaksStillCome)
{
    CEntDetailsFormCreationHelper h;
    h.AddBlankLine();  // before any line: nowhere to go in a text form
    h.AddField("A", "A");
    h.AddBlankLine();
    h.AddMultiLineField("B", "B");  // a second break after line 0
    h.AddField("C", "C");
    h.AddBlankLine();
    h.AddField("D", "D");
    const CString text = h.GetLayoutText(FORMTYPE_TEXT);
    EXPECT_NE(text.Find("[m<A>]]\r\n\r\n[e,"), -1) << text.GetString();
    EXPECT_NE(text.Find("[m<C>]]\r\n[e,"), -1) << text.GetString();
}

// A document line ends inside its bracket expression: a line whose value is empty leaves no
// empty line behind in the document.
TEST(EntDetailsFormCreationHelper, ALineWithoutItsValueLeavesNoBlankLine)
{
    DetailsKindDoc t;
    CEnt* ent = t.reg->NewEnt();
    // The number is read before the record is handed to the register, and used afterwards to
    // expand the tokens.
    const int entry = ent->GetEntryNo();
    ent->SetTextFieldVal(a_str_name, "Rex");
    t.reg->AddNewEnt(ent);
    CEntDetailsFormCreationHelper h;
    h.AddField("First", "Name");
    // The line between two filled ones has a label but no value, which would show up as "Empty:"
    // or as an empty line if the markup kept either.
    h.AddLine("Empty", "", "");
    h.AddField("Last", "Name");
    // The order matters: tokens are replaced first, so that the bracket expressions can see which
    // values are empty, and the typesetter's codes are removed last.
    const CString shown = CTypesetter::StripCodes(ExpandBracketExpressions(t.reg->ExpandFieldTokens(
        entry, h.GetLayoutText(FORMTYPE_DOCUMENT), nullptr, nullptr, FIELDTOKENS_ESCAPE_MARKUP)));
    // The final empty item is what follows the last line's CR LF, not a line left by the empty
    // value.
    EXPECT_EQ(Lines(shown), (std::vector<CString>{"First:Rex", "Last:Rex", ""})) << shown.GetString();
}

TEST(EntDetailsTemplates, FormsTakeTheKindsMarkupForTheStyle)
{
    DetailsKindDoc t;
    CEntDetailsDocFormTemplate doc;
    EXPECT_EQ(doc.GetName(), "Record Details");
    EXPECT_EQ(doc.GetFormKindNumber(), 43);
    EXPECT_EQ(doc.m_nWizardDialog, 521);
    EXPECT_EQ(doc.GetWizardTitle(TRUE), "Record Details Wizard");
    EXPECT_EQ(doc.m_data.m_strLayout, "Fixed");

    CString definition;
    // Starts at a value that is no form kind, so the check below shows that the call has set it.
    int number = -1;
    // The layout name is left empty: the markup depends on the style number 7 and the parameter
    // "p", which both come back in the box's text.
    doc.GenerateFormDefinition(0, t.reg, *doc.CreateChoice("", 7), definition, number, "p");
    EXPECT_EQ(number, 43);
    CDocForm form;
    ASSERT_TRUE(form.LoadFromString(definition));
    EXPECT_EQ(form.m_data.m_printerConfig, "Default-Portrait");
    auto* box = dynamic_cast<CSimpleTextBox*>(form.FindBox("Text"));
    ASSERT_TRUE(box);
    // The template asks the kind for type 0 here and for type 1 in the text form below, and it
    // expands the terms in the answer.
    EXPECT_EQ(box->m_simpleData.m_strText, ExpandTerms("~Animal~ type 0 style 7 p"));
    EXPECT_EQ(box->m_simpleData.m_strStyle, "Default");
    EXPECT_EQ(box->m_simpleData.m_nTidy, 1);

    CEntDetailsTextFormTemplate text;
    EXPECT_EQ(text.GetDescription(), "Record Details - Text Forms");
    EXPECT_EQ(text.GetFormKindNumber(), 43);
    CTextForm made;
    text.CreateFormForView(0, t.reg, made, *text.CreateChoice("", 3), "");
    // The blank at the end is what the format leaves before an empty parameter.
    EXPECT_EQ(made.m_strText, ExpandTerms("~Animal~ type 1 style 3 "));

    // Without a register the form keeps the empty layout.
    CTextForm none;
    text.CreateFormForView(0, nullptr, none, *text.CreateChoice("", 3), "");
    EXPECT_TRUE(none.m_strText.IsEmpty());
}

// The document forms follow the list of style names, four of them. The text forms are limited by
// m_nTextStyles, so they use the first three names and leave out "All Pictures".
TEST(EntDetailsTemplates, RegistrationGivesOneSampleFormPerLayoutAndTheShownTitles)
{
    CEntConfig config;
    CRecordDetailsForms forms;
    for (const char* name : {"General", "~Breed~", "Notes", "All Pictures"})
        forms.m_styleNames.Add(name);
    forms.m_nTextStyles = 3;
    forms.m_shownTitles.Add("General");
    forms.m_shownTitles.Add("All Pictures");
    forms.m_strDefaultTitle = "General";
    RegisterRecordDetailsFormTemplates(config, forms);

    ASSERT_EQ(config.GetFormTemplateCount(FORMTYPE_DOCUMENT), 1);
    ASSERT_EQ(config.GetFormTemplateCount(FORMTYPE_TEXT), 1);
    EXPECT_TRUE(config.GetFormTemplate(FORMTYPE_DOCUMENT, 0)->IsKindOf(RUNTIME_CLASS(CEntDetailsDocFormTemplate)));
    ASSERT_EQ(config.GetSampleFormCount(FORMTYPE_DOCUMENT), 4);
    ASSERT_EQ(config.GetSampleFormCount(FORMTYPE_TEXT), 3);

    CString tmplName, layout, display, object;
    int group = -1;
    config.GetSampleFormRow(FORMTYPE_DOCUMENT, 1, &tmplName, &layout, &display, &group, nullptr, nullptr, nullptr,
                            &object);
    EXPECT_EQ(tmplName, "Record Details");
    EXPECT_EQ(layout, "Fixed");
    // The style name is given as a term and must be expanded in the name shown to the user.
    EXPECT_EQ(display, "Record Details - " + ExpandTerms("~Breed~"));
    EXPECT_EQ(group, 1);
    config.GetSampleFormRow(FORMTYPE_DOCUMENT, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            &object);
    EXPECT_EQ(object, "Record Details - General");
    // The default is found by its full name, which is the template's name and the default title
    // joined by " - ".
    EXPECT_EQ(config.GetDefaultSampleFormName(FORMTYPE_DOCUMENT), "Record Details - General");
    config.GetSampleFormRow(FORMTYPE_TEXT, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &object);
    // Text forms take the template's description as their prefix, so their names differ from those
    // of the document forms with the same title.
    EXPECT_EQ(object, "Record Details - Text Forms - General");
}
