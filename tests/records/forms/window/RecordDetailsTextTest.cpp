// The animals' Record Details as a user has them, with the program's terms: every line is
// captioned with its field's name, in the text forms as in the document forms, never with the
// field's key, and a yes/no field's line states the answer without the question mark. The text
// form of a titled sample animal shows its title's highlight style by its name, its sire's
// titled name plain, and its picture's file name. In the document forms every value keeps to
// the value column.
#include "platform/gdi/Picture.h"

#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "database/RegDocBatch.h"
#include "database/RegIndex.h"

#include "forms/DocForm.h"
#include "forms/TextBoxes.h"
#include "forms/TextForm.h"

#include "tests/typeset/TypesetTestSupport.h"

#include "SampleForms.h"

#include <filesystem>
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
    // The picture's file name, without the folder that the sample writes with a backslash.
    const CString stored = animals.ExpandFieldTokens(entry, "<PictureFileName1>");
    ASSERT_NE(stored.Find('\\'), -1) << stored.GetString();
    EXPECT_NE(text.Find(ExpandTerms("~Picture~ #1: ") + stored.Mid(stored.ReverseFind('\\') + 1) + "\n"), -1)
        << text.GetString();
    EXPECT_EQ(text.Find('\\'), -1) << text.GetString();
    EXPECT_EQ(text.FindOneOf("{}"), -1) << text.GetString();
}

// A picture is named by its file's name on every Record Details form and text form that shows it,
// the name whole on one line, blanks and all; the folder it lies in is nowhere. The picture
// itself is drawn from its path.
TEST_F(RecordDetailsTextTest, PicturesAreNamedByTheirFilesName)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    CReg& animals = m_db.Reg(breg_animals);
    const int entry = m_db.FindRecord(breg_animals, {"<PictureFileName1>"});
    ASSERT_NE(entry, ENTRY_NONE);
    // A picture of the user's, in a folder whose name has a blank as its own has.
    const std::string folder = printtest::TempPath("my pics");
    std::filesystem::create_directories(folder);
    const std::string photo = folder + "/star photo.jpg";
    CDib dib;
    ASSERT_TRUE(dib.Create(120, 90, RGB(200, 120, 40)));
    ASSERT_TRUE(SavePictureFile(photo.c_str(), EPictureFormat::Jpeg, dib, nullptr));
    const struct {
        const char* stored;  // as the record holds it; null: the sample's own
        const char* name;
        const char* folder;
    } kPictures[] = {{nullptr, "Radu.tgf", "SamplePictures"}, {photo.c_str(), "star photo.jpg", "my pics"}};
    const struct {
        int type;
        const char* form;
    } kForms[] = {{FORMTYPE_DOCUMENT, "Record Details - General"},
                  {FORMTYPE_DOCUMENT, "Record Details - All Details"},
                  {FORMTYPE_DOCUMENT, "Record Details - All Pictures"},
                  {FORMTYPE_TEXT, "Record Details - Text Forms - General"},
                  {FORMTYPE_TEXT, "Record Details - Text Forms - All Details"}};
    int printed = 0;
    for (const auto& picture : kPictures) {
        if (picture.stored) {
            CRegDocBatch batch(&m_db.Doc());
            CEnt* pEnt = animals.BeginEditEnt(entry);
            ASSERT_NE(pEnt, nullptr);
            pEnt->SetTextFieldVal(a_strpath_picture1, picture.stored);
            animals.StoreEditedEnt(pEnt);
            batch.Commit();
        }
        for (const auto& f : kForms) {
            const std::string where = std::string(f.form) + " with " + picture.name;
            const sampleforms::SPrinted shown =
                m_db.ShowAndPrint(breg_animals, f.type, f.form, entry, "picture-name-" + std::to_string(printed++));
            ASSERT_FALSE(shown.text.empty()) << where;
            // The line that names the picture names it whole.
            EXPECT_NE(shown.text.find(picture.name), std::string::npos) << where << "\n" << shown.text;
            EXPECT_EQ(shown.text.find(picture.folder), std::string::npos) << where << "\n" << shown.text;
        }
    }
}

// The document forms as shown and printed, at a screen's resolution and a finer one: a value
// that wraps (a long vaccination summary), a text of several lines (the faults) and a contact's
// address start every line in the value column, never under the labels, and every label has
// its value beside it. The labels are drawn red, so that the values' ink is told from theirs.
TEST_F(RecordDetailsTextTest, EveryValueOfADocumentKeepsToTheValueColumn)
{
    CReg& animals = m_db.Reg(breg_animals);
    int kestrel = ENTRY_NONE;
    CRegIndex* pAll = animals.FindIndex("");
    for (int i = 0; pAll && i < pAll->GetCount(); ++i)
        if (animals.ExpandFieldTokens(pAll->GetEntryAt(i), "<Name>") == "Bramblewick Kestrel")
            kestrel = pAll->GetEntryAt(i);
    ASSERT_NE(kestrel, ENTRY_NONE);
    {
        CRegDocBatch batch(&m_db.Doc());
        CEnt* pCopy = animals.BeginEditEnt(kestrel);
        ASSERT_NE(pCopy, nullptr);
        pCopy->SetTextFieldVal(a_str_vacc_summary,
                               "Bacterial Podermatitis, Ringworm, Scurvy, Mites, Lice, Fungal Skin Infection, "
                               "Respiratory Infection, Bordetella, Streptococcus, Salmonella, Pasteurella, "
                               "Yersinia, Listeria, Lymphocytic Choriomeningitis, Coronavirus");
        pCopy->SetTextFieldVal(a_strmulti_faults, "Big ears\nLong nose");
        animals.StoreEditedEnt(pCopy);
        batch.Commit();
    }
    const auto& forms = animals.GetUserFormMapMgr(FORMTYPE_DOCUMENT)->m_definitions;
    for (const char* layout : {"Record Details - Breed", "Record Details - Health"})
        for (int ppi : {96, 200}) {
            const std::string what = std::string(layout) + " at " + std::to_string(ppi) + " units an inch";
            CString definition;
            ASSERT_TRUE(forms.Lookup(layout, definition)) << what;
            CDocForm form;
            ASSERT_TRUE(form.LoadFromString(definition)) << what;
            auto* pText = dynamic_cast<CSimpleTextBox*>(form.FindTextBox());
            ASSERT_NE(pText, nullptr) << what;
            CString markup = pText->m_simpleData.m_strText;
            ASSERT_GT(markup.Replace("{b+}", "{b+}{r#ff0000}"), 3) << what;
            markup.Replace("{b-}", "{b-}{rDefault}");
            form.SetTextBoxText(markup);

            const std::unique_ptr<CTypesetCanvas> drawn =
                sampleforms::LayOutAndDrawBox(form, animals, kestrel, *pText, ppi);
            ASSERT_NE(drawn, nullptr) << what;
            CTypesetCanvas& canvas = *drawn;
            const CRect box(pText->m_rect);

            // Per row: whether a label is drawn there, and where its first value ink is.
            auto red = [](COLORREF c) { return GetRValue(c) > 150 && GetGValue(c) < 120 && GetBValue(c) < 120; };
            auto black = [](COLORREF c) {
                const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
                return r + g + b < 450 && std::max({r, g, b}) - std::min({r, g, b}) < 60;
            };
            std::vector<bool> labelRow(size_t(box.Height()));
            std::vector<int> valueStart(size_t(box.Height()), INT_MAX);
            for (int y = 0; y < box.Height(); ++y)
                for (int x = 0; x < box.Width(); ++x) {
                    const COLORREF c = canvas.dc.GetPixel(x, y);
                    if (red(c))
                        labelRow[size_t(y)] = true;
                    else if (black(c))
                        valueStart[size_t(y)] = std::min(valueStart[size_t(y)], x);
                }
            // The value column: where the first label's value starts.
            int column = INT_MAX, labels = 0;
            for (int y = 0; y < box.Height(); ++y) {
                if (!labelRow[size_t(y)])
                    continue;
                // A label's rows, one line's run of them.
                int end = y;
                int beside = INT_MAX;
                while (end < box.Height() && labelRow[size_t(end)])
                    beside = std::min(beside, valueStart[size_t(end++)]);
                if (labels++ == 0)
                    column = beside;
                EXPECT_NE(beside, INT_MAX) << what << ": label " << labels << " has no value beside it";
                y = end;
            }
            ASSERT_GT(labels, 3) << what;
            ASSERT_NE(column, INT_MAX) << what;
            int leftmost = INT_MAX, at = -1;
            for (int y = 0; y < box.Height(); ++y)
                if (valueStart[size_t(y)] < leftmost)
                    leftmost = valueStart[size_t(y)], at = y;
            // Letters start a pixel or two apart within their cells.
            EXPECT_GE(leftmost, column - ppi / 24) << what << ": a value starts under the labels at row " << at;
        }
}
