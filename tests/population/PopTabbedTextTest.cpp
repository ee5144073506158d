#include "population/PopListGizmo.h"
#include "population/PopReportPairings.h"
#include "population/PopTabbedText.h"

#include "tests/population/PopTestRecords.h"
#include "tests/population/PopTestTexts.h"

#include <gtest/gtest.h>

// Cells split at tabs outside brackets; a heading waits for the line that follows it and
// starts that line's paragraph with its flags.
TEST(PopTabbedTextTest, LinesParagraphsAndHeadings)
{
    CPopTabbedText text;
    text.AddLine("F\t3.25%", CPopTabbedText::styleBold);
    text.AddLine("Name (a\tb)\tx", 0);
    ASSERT_EQ(2, text.GetLineCount());
    EXPECT_EQ(2, text.GetLine(0).m_cells.GetSize());
    EXPECT_EQ("Name (a\tb)", text.GetLine(1).m_cells[0]);
    EXPECT_EQ(1, text.GetParaCount());

    text.SetHeading(CPopTabbedText::paraRule, "Unused", 3);
    text.SetHeading(CPopTabbedText::paraRule, "Mother", 3);  // replaces the pending one
    EXPECT_EQ(2, text.GetLineCount());                       // not shown until a line follows
    text.AddLine("Sex\tF", 2);
    ASSERT_EQ(4, text.GetLineCount());
    EXPECT_EQ("Mother", text.GetLine(2).m_cells[0]);
    ASSERT_EQ(2, text.GetParaCount());
    EXPECT_EQ(2, text.GetPara(1).m_nFirstLine);
    EXPECT_EQ(2, text.GetPara(1).m_nLineCount);
    EXPECT_EQ(CPopTabbedText::paraRule, text.GetPara(1).m_nFlags);

    CPopTabbedText shown;
    shown.TakeFrom(text);
    EXPECT_EQ(4, shown.GetLineCount());
    EXPECT_EQ(0, text.GetLineCount());
    text.AddLine("again", 0);  // the emptied text starts afresh
    EXPECT_EQ(1, text.GetParaCount());
}

// A pairing's details: its values, then the father's and the mother's lines, without sex.
TEST(PopTabbedTextTest, PairingDetails)
{
    CTestRecords r;
    r.Animal(1, "Birch", 1, ENTRY_NONE, ENTRY_NONE, 2020);
    r.Animal(2, "Cora", 0, ENTRY_NONE, ENTRY_NONE);
    r.Animal(3, "Kit", 0, 1, 2);
    ASSERT_EQ("", r.Build());
    const CPop& pop = *r.pop;
    CPopReport_Pairings report;
    const int f = report.AddColumn(112, CPopReport_List::kindFloat);
    report.BeginPairings(pop, 112, true, 0);
    bool isNew;
    const int row = report.AddPairing(report.FindOrAddSire(pop.FindAnimal(1), isNew),
                                      report.FindOrAddDam(pop.FindAnimal(2), isNew));
    report.SetRowValue(row, f, 0.25f);
    report.EndPairings(pop);
    ASSERT_EQ("", report.GetErrorText());

    CPopDisplayVectorGizmo_PairingsReport g(pop);
    g.SetPairingsReport(report);
    CPopTabbedText text;
    g.FillRowDetails(text, 0);
    std::vector<CString> lines;
    for (int i = 0; i < text.GetLineCount(); ++i) {
        CString line = text.GetLine(i).m_cells[0];
        for (INT_PTR c = 1; c < text.GetLine(i).m_cells.GetSize(); ++c)
            line += "|" + text.GetLine(i).m_cells[c];
        lines.push_back(line);
    }
    ASSERT_GE(lines.size(), 5u);
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), CString("Inbreeding|25%")));
    // The father: heading, date of birth, offspring; the mother: heading, offspring.
    const size_t n = lines.size();
    EXPECT_NE(-1, lines[n - 5].Find("Birch"));
    EXPECT_EQ("#Offspring|1", lines[n - 3]);
    EXPECT_NE(-1, lines[n - 2].Find("Cora"));
    EXPECT_EQ("#Offspring|1", lines[n - 1]);
    for (const auto& line : lines)
        EXPECT_EQ(-1, line.Find("Sex")) << line;
    g.FillRowDetails(text, 7);  // no such row: nothing
    EXPECT_EQ(0, text.GetLineCount());
}

// Ash's offspring by birth and mate: two litters with Cora (the same year) and one with Dot;
// a dam reads "with ~father~"; Cora's pup without a year heads an "unknown" group.
TEST(PopTabbedTextTest, OffspringByMate)
{
    CTestRecords r;
    r.Animal(1, "Ash", 1, ENTRY_NONE, ENTRY_NONE, 2015);
    r.Animal(2, "Cora", 0, ENTRY_NONE, ENTRY_NONE, 2016);
    r.Animal(3, "Dot", 0, ENTRY_NONE, ENTRY_NONE, 2016);
    r.Animal(4, "Pip", 1, 1, 2, 2020);
    r.Animal(5, "Ada", 0, 1, 2, 2020);
    r.Animal(6, "Fen", 0, 1, 3, 2019);
    r.Animal(7, "Moss", 0, ENTRY_NONE, 2);
    ASSERT_EQ("", r.Build());
    CPopTabbedText text;
    AppendOffspringByMate(text, *r.pop, r.pop->FindAnimal(1));
    const std::vector<CString> lines = PopTabbedTextLines(text);
    ASSERT_EQ(7u, lines.size());
    EXPECT_EQ("", lines[0]);
    EXPECT_NE(-1, lines[1].Find("2019, with "));
    EXPECT_NE(-1, lines[1].Find(" Dot"));
    EXPECT_EQ(3, text.GetLine(1).m_nStyle);
    EXPECT_EQ("1/3|Fen", lines[2]);
    EXPECT_NE(-1, lines[4].Find("2020, with "));
    EXPECT_NE(-1, lines[4].Find(" Cora"));
    EXPECT_EQ("2/3|Ada", lines[5]);  // by name within the litter
    EXPECT_EQ("3/3|Pip", lines[6]);

    CPopTabbedText dam;
    AppendOffspringByMate(dam, *r.pop, r.pop->FindAnimal(2));
    ASSERT_GE(dam.GetLineCount(), 2);
    bool unknownMate = false;
    for (int i = 0; i < dam.GetLineCount(); ++i)
        unknownMate = unknownMate || dam.GetLine(i).m_cells[0].Find(" unknown") != -1;
    EXPECT_TRUE(unknownMate);  // Moss has no sire

    CPopTabbedText none;
    AppendOffspringByMate(none, *r.pop, r.pop->FindAnimal(4));
    AppendOffspringByMate(none, *r.pop, 0);
    EXPECT_EQ(0, none.GetLineCount());
}
