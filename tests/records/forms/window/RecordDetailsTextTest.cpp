// The animals' Record Details as a user has them, with the program's terms: every line is
// captioned with its field's name, in the text forms as in the document forms, never with the
// field's key, and a yes/no field's line states the answer without the question mark. The text
// form of a titled sample animal shows its title's highlight style by its name, its sire's
// titled name plain, and its picture's path as the picture is found.
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "forms/TextForm.h"

#include "SampleForms.h"

#include <gtest/gtest.h>

namespace {

class RecordDetailsTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sampleforms::InstallOnce(); }

    sampleforms::CSampleDatabase m_db;
};

}  // namespace

TEST_F(RecordDetailsTextTest, EveryLineIsCaptionedWithItsFieldsName)
{
    struct SCaption {
        int layout;
        const char* key;
        const char* caption;
    };
    const SCaption kCaptions[] = {
        {0, "TitleHighlightStyle", "~AnimalTitle~ ~HighlightStyle~"},
        {0, "IncludeInRegDocs", "~IncludeInRegDocs~"},
        {1, "AbbrevType", "~ShortBreed~"},
        {1, "Var", "~Variety~"},
        {4, "SoldOnDate", "~SoldOn~"},
        {5, "OffspringCount", "#~Offspring~"},
        {5, "AccountingRecordCount", "#~AccountingRecords~"},
    };
    // A caption as each markup writes it: "[m%s]:" in documents, "[%dr%s:]" in texts.
    auto captioned = [](const CString& spec, const CString& caption) {
        return spec.Find("[m" + caption + "]:") >= 0 || spec.Find("r" + caption + ":]") >= 0;
    };
    CEnt& ent = *m_db.Reg(breg_animals).GetSampleEnt();
    for (const SCaption& c : kCaptions)
        for (int type : {FORMTYPE_DOCUMENT, FORMTYPE_TEXT}) {
            const CString spec = ent.GetDetailsFormSpec(type, c.layout, "");
            const CString caption = ExpandTerms(c.caption);
            EXPECT_TRUE(captioned(spec, caption)) << c.key << " " << type << "\n" << spec.GetString();
            EXPECT_FALSE(captioned(spec, c.key)) << c.key << " " << type;
            EXPECT_FALSE(captioned(spec, caption + "?")) << c.key << " " << type;
        }
}

TEST_F(RecordDetailsTextTest, ATitledAnimalsTextShowsItsStyleByNameAndItsNamesPlain)
{
    CReg& animals = m_db.Reg(breg_animals);
    // A titled sample animal with a picture.
    const int entry = m_db.FindRecord(breg_animals, {"<TitleHighlightStyle,text>", "<PictureFileName1>"});
    ASSERT_NE(entry, ENTRY_NONE);
    CStringArray lines;
    MakeTextFormLines(
        ExpandTextFormTemplate(animals, entry, animals.GetSampleEnt()->GetDetailsFormSpec(FORMTYPE_TEXT, 0, "")), 0,
        lines);
    CString text;
    // Each line with its caption and value one blank apart, however they are set out.
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        CString line = lines[i];
        line.Trim();
        while (line.Replace("  ", " ") > 0) {}
        text += line + "\n";
    }
    const CString style = animals.ExpandFieldTokens(entry, "<TitleHighlightStyle,text>");
    EXPECT_NE(text.Find(ExpandTerms("~AnimalTitle~ ~HighlightStyle~: ") + style + "\n"), -1) << text.GetString();
    EXPECT_NE(text.Find(ExpandTerms("~Father~: ") + animals.ExpandFieldTokens(entry, "<FatherShortTitledName>") + "\n"),
              -1)
        << text.GetString();
    // The picture's path as the picture is found: the sample's is written with backslashes.
    const CString stored = animals.ExpandFieldTokens(entry, "<PictureFileName1>");
    ASSERT_NE(stored.Find('\\'), -1) << stored.GetString();
    EXPECT_NE(text.Find(LocateStoredPath(stored) + "\n"), -1) << text.GetString();
    EXPECT_EQ(text.Find('\\'), -1) << text.GetString();
    EXPECT_EQ(text.FindOneOf("{}"), -1) << text.GetString();
}
