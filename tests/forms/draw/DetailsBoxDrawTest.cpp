// Details boxes bound to animals and printed: the names, breeds and "Pedigree Of" reach the
// PDF, record values with typesetter and bracket characters print as written, and the layout
// scales with the resolution.
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Printing.h"

#include "foundation/Terms.h"

#include "forms/DetailsBox.h"
#include "forms/DocForm.h"
#include "typeset/StyleConfig.h"

#include "tests/records/animal/AnimalTestDoc.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

// Has pdftotext write to standard output (the "-") and collects it through a pipe. If the pipe
// can't be opened the result is an empty string, so the caller's text searches fail instead of
// crashing.
std::string PdfText(const std::string& pdf)
{
    std::string out;
    const std::string command = "pdftotext '" + pdf + "' -";
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        // fread returns 0 at the end of the output, which ends the loop. A short read still
        // counts, so only the n bytes received are appended.
        while ((n = fread(buffer, 1, sizeof buffer, p)) > 0)
            out.append(buffer, n);
        pclose(p);
    }
    return out;
}

// Each test gets a new fixture, and so its own document with a subject, its father and its mother.
// The terms are registered outside that document, so TearDown has to remove the same four keys
// that SetUp adds.
class DetailsBoxDrawTest : public testing::Test {
protected:
    void SetUp() override
    {
        AddTerm("Pedigree", "Pedigree");
        AddTerm("Of", "Of");
        AddTerm("Breed", "Breed");
        AddTerm("FullBreed", "Full Breed");
        // The parents come first because the child's record takes their ids.
        father = AddAnimal(doc, SAnimal{"Sire", sex_male});
        mother = AddAnimal(doc, SAnimal{"Dam \\ of {Elm} [1]", sex_female});
        SAnimal child{"Bramble", sex_female, father, mother, 2021, 4, 3};
        subject = AddAnimal(doc, child);
        EditAnimal(doc, subject, [](CEnt& e) { e.SetTextFieldVal(a_str_breeddb_full, "Abyssinian"); });
    }
    void TearDown() override
    {
        for (const char* t : {"Pedigree", "Of", "Breed", "FullBreed"})
            RemoveTerm(t);
    }

    // A form of two details boxes: the subject (kind 2, full breed) and, below, its mother
    // (kind 3, whose name line is in capitals).
    void MakeForm(CDocForm& form)
    {
        auto top = std::make_unique<CDetailsBox>(2);
        InitStyleConfigForKind(2, STYLECODE_FULL_BREED, top->m_details.m_style);
        top->m_data.m_name = "Subject";
        top->m_data.m_width = StandardBoxAmount(100);
        top->m_data.m_height = StandardBoxAmount(40);
        // The id has to be kept here: the second box's vertical position is written in terms of
        // it, and the move leaves top empty.
        const int topId = form.AddBox(std::move(top));
        auto below = std::make_unique<CDetailsBox>(3);
        InitStyleConfigForKind(3, 0, below->m_details.m_style);
        // The form is bound to the subject alone; this prefix is what makes the box show the
        // mother's fields.
        below->m_strFieldPrefix = "Mother";
        below->m_data.m_name = "Mother";
        CString vert;
        vert.Format("U%d:aa0.2 in", topId);
        // A failed ASSERT returns from this helper only, before the second box is added; the
        // calling test carries on.
        ASSERT_TRUE(below->m_data.m_vert.FromString(vert));
        below->m_data.m_width = StandardBoxAmount(100);
        below->m_data.m_height = StandardBoxAmount(30);
        form.AddBox(std::move(below));
    }

    CAnimalTestDoc doc;
    int father = 0, mother = 0, subject = 0;
};

TEST_F(DetailsBoxDrawTest, BoundToAnimalsAndPrintedToPdf)
{
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "poppler's pdftotext is not installed";
    CDocForm form;
    MakeForm(form);
    ASSERT_EQ(form.CheckLayout(), "");

    DEVMODE dm{};
    ASSERT_TRUE(CreateDefaultDevMode(PdfPrinterName(), &dm));
    // The same 300 units per inch are used for the page passed to Layout: 8 by 10 inches is 2400
    // by 3000 units.
    dm.dmPrintQuality = dm.dmYResolution = 300;
    CDC dc;
    ASSERT_TRUE(dc.CreateDC(nullptr, PdfPrinterName(), nullptr, &dm));
    const char* dir = std::getenv("TMPDIR");
    const std::string pdf = std::string(dir ? dir : "/tmp") + "/details.pdf";
    DOCINFO di{};
    di.cbSize = sizeof di;
    di.lpszDocName = "Details";
    // DOCINFO holds only a pointer into pdf, so that string has to stay alive and unchanged while
    // it is used.
    di.lpszOutput = pdf.c_str();
    ASSERT_GT(dc.StartDoc(&di), 0);
    ASSERT_GT(dc.StartPage(), 0);
    // Binding comes before Layout, and Layout before the loop, which draws each box at the m_rect
    // it was given.
    form.BindRecord(&doc.Animals(), DWORD(subject));
    ASSERT_TRUE(form.Layout(&doc.Animals(), &dc, 8 * 300, 10 * 300, FALSE));
    for (int i = 0; i < form.GetBoxCount(); ++i) {
        CBoxDrawRequest req;
        req.pDC = &dc;
        req.target = form.GetBox(i)->m_rect;
        req.clip = RECT{0, 0, 8 * 300, 10 * 300};
        req.flags = BOXDRAW_CONTENTS;
        form.GetBox(i)->DrawBox(req);
    }
    ASSERT_GT(dc.EndPage(), 0);
    ASSERT_GT(dc.EndDoc(), 0);

    // Read only after EndDoc, when the PDF is complete.
    const std::string text = PdfText(pdf);
    for (const char* expected : {"Pedigree Of", "Bramble", "Abyssinian", "DAM \\ OF {ELM} [1]"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
}

TEST_F(DetailsBoxDrawTest, LayoutScalesWithTheResolution)
{
    // First index: the resolution; second: the box, in the order MakeForm adds them.
    RECT rects[2][2];
    const int ppis[2] = {96, 600};
    for (int r = 0; r < 2; ++r) {
        CDocForm form;
        MakeForm(form);
        // A memory DC with its resolution overridden stands in for a device, so no printer is
        // needed. The page is 768 by 960 units at 96 and 4800 by 6000 at 600.
        CDCWithPPIOverride dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SetPPI(ppis[r], ppis[r]);
        form.BindRecord(&doc.Animals(), DWORD(subject));
        ASSERT_TRUE(form.Layout(&doc.Animals(), &dc, 8 * ppis[r], 10 * ppis[r], FALSE));
        for (int i = 0; i < 2; ++i)
            rects[r][i] = form.GetBox(i)->m_rect;
    }
    // 600 / 96 = 6.25: every edge in proportion, within a pixel of the rounding.
    for (int i = 0; i < 2; ++i) {
        // One unit at 96 ppi is 6.25 units at 600, hence the tolerance of 7: an edge at 100 may
        // land anywhere from 618 to 632.
        EXPECT_NEAR(rects[1][i].left, rects[0][i].left * 6.25, 7);
        EXPECT_NEAR(rects[1][i].top, rects[0][i].top * 6.25, 7);
        EXPECT_NEAR(rects[1][i].right, rects[0][i].right * 6.25, 7);
        EXPECT_NEAR(rects[1][i].bottom, rects[0][i].bottom * 6.25, 7);
    }
    EXPECT_GT(rects[0][1].top, rects[0][0].bottom);  // the mother's box is below the subject's
}

TEST_F(DetailsBoxDrawTest, RecordValuesKeepTheirBracesAndBrackets)
{
    CDetailsBox box(3);
    InitStyleConfigForKind(3, 0, box.m_details.m_style);
    box.m_strFieldPrefix = "Mother";
    // Setting the record is enough to expand the texts; no form, layout or DC is involved.
    box.SetRecord(&doc.Animals(), DWORD(subject));
    // The name's tokens are filled in, its characters escaped so that they are not read as
    // markup (the PDF above shows them as written).
    const CString shown = box.GetExpanded().m_texts[6];
    EXPECT_EQ(shown.Find("<Mother"), -1) << shown.GetString();
    // Still in mixed case here, though the PDF shows ELM: the capitals are applied after
    // expansion.
    EXPECT_NE(shown.Find("Elm"), -1) << shown.GetString();
    // The text looked for is \{Elm} \[1\]: the opening brace and both brackets are escaped, the
    // closing brace is not.
    EXPECT_NE(shown.Find("\\{Elm} \\[1\\]"), -1) << shown.GetString();
}

}  // namespace
