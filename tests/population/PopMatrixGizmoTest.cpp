// The matrix gizmos over small reports: orderings that keep summary lines in place, cell texts
// on screen and in an export, marks that follow a re-sort, colours by gradient, and the
// stored datum settings.
#include "platform/base/Settings.h"

#include "foundation/Terms.h"

#include "population/PopDisplayStrings.h"
#include "population/PopMatrixGizmo.h"
#include "population/PopMatrixReport.h"
#include "population/PopTabbedText.h"

#include "tests/population/PopTestMatrix.h"
#include "tests/population/PopTestRecords.h"
#include "tests/population/PopTestTexts.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Rows Cora, Ash, Birch and the "Unknown Founders" line; columns Dot, Kit.
struct PopMatrixGizmoTest : ::testing::Test {
    CTestRecords r;
    CPopReport_FounderContributionsMatrix report;
    void SetUp() override
    {
        r.Animal(1, "Cora", 0, ENTRY_NONE, ENTRY_NONE, 2020);
        r.Animal(2, "Ash", 1, ENTRY_NONE, ENTRY_NONE, 2018);
        r.Animal(3, "Birch", 1, ENTRY_NONE, ENTRY_NONE, 2019);
        r.Animal(4, "Dot", 0, ENTRY_NONE, ENTRY_NONE, 2017);
        r.Animal(5, "Kit", 0, ENTRY_NONE, ENTRY_NONE, 2016);
        ASSERT_EQ("", r.Build());
        report.m_pPop = r.pop.get();
        const int rows[] = {r.pop->FindAnimal(1), r.pop->FindAnimal(2), r.pop->FindAnimal(3), -1};
        const int columns[] = {r.pop->FindAnimal(4), r.pop->FindAnimal(5)};
        ASSERT_TRUE(report.SetUpSinglevaluedMatrix(1, 1, rows, 4, columns, 2));
        report.m_rowLabels[-1] = "Unknown Founders";
        report.SetCellValue(1, 1, 1, 0.25);  // Cora
        report.SetCellValue(2, 2, 1, 0.75);  // Ash
        report.SetCellValue(3, 1, 1, 0.5);   // Birch
        report.SetCellValue(4, 1, 1, 1.0);   // the summary line
    }
    static std::vector<CString> RowNames(const CPopDisplayMatrixGizmo& g)
    {
        std::vector<CString> names;
        for (int row = 0; row < g.GetRowCount(); ++row)
            names.push_back(g.GetRowHeaderText(row));
        return names;
    }
};

}  // namespace

TEST_F(PopMatrixGizmoTest, OrderingsKeepTheSummaryLineLast)
{
    CPopDisplayMatrixGizmo_Asymmetric g(*r.pop, report);
    ASSERT_EQ(4, g.GetRowCount());
    EXPECT_EQ((std::vector<CString>{"Cora", "Ash", "Birch", "Unknown Founders"}), RowNames(g));
    EXPECT_FALSE(g.IsRowIndividual(3));

    struct SCase {
        int ordering;
        std::vector<CString> rows;
    };
    const SCase cases[] = {
        {CPopDisplayMatrixGizmo_Asymmetric::ORDER_NAME, {"Ash", "Birch", "Cora", "Unknown Founders"}},
        {CPopDisplayMatrixGizmo_Asymmetric::ORDER_VALUE_MAX, {"Ash", "Birch", "Cora", "Unknown Founders"}},
        {CPopDisplayMatrixGizmo_Asymmetric::ORDER_VALUE_MIN, {"Cora", "Birch", "Ash", "Unknown Founders"}},
        {CPopDisplayMatrixGizmo::ORDER_ANCESTRY, {"Cora", "Ash", "Birch", "Unknown Founders"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.ordering);
        ASSERT_TRUE(g.SetRowOrdering(c.ordering));
        EXPECT_EQ(c.rows, RowNames(g));
    }
    EXPECT_FALSE(g.SetRowOrdering(99));
    EXPECT_EQ(CPopDisplayMatrixGizmo::ORDER_ANCESTRY, g.GetRowOrdering());

    // Columns by their largest value among the individuals: Kit's 0.75 before Dot's 0.5 (the
    // summary line's 1.0 takes no part).
    ASSERT_TRUE(g.SetColumnOrdering(CPopDisplayMatrixGizmo_Asymmetric::ORDER_VALUE_MAX));
    EXPECT_EQ("Kit", g.GetColumnHeaderText(0));
    ASSERT_TRUE(g.SetColumnOrdering(CPopDisplayMatrixGizmo_Asymmetric::ORDER_NAME));
    EXPECT_EQ("Dot", g.GetColumnHeaderText(0));
    report.SetCellValue(1, 1, 1, 2.0);
    ASSERT_TRUE(g.SetColumnOrdering(CPopDisplayMatrixGizmo_Asymmetric::ORDER_VALUE_MAX));
    EXPECT_EQ("Dot", g.GetColumnHeaderText(0));
}

TEST_F(PopMatrixGizmoTest, CellTextsColoursAndMarks)
{
    CPopDisplayMatrixGizmo_Asymmetric g(*r.pop, report);
    EXPECT_EQ("", g.GetCellText(0, 1, false));  // an empty cell
    EXPECT_EQ("", g.GetCellText(0, 1, true));
    EXPECT_NE("", g.GetCellText(0, 0, true));

    // The summary line: the grid's default background and blue text.
    EXPECT_EQ(RGB(1, 2, 3), g.GetCellBackColour(RGB(1, 2, 3), 3, 0, RGB(9, 9, 9)));
    EXPECT_EQ(CPopDisplayMatrixGizmo::OTHER_TEXT_COLOUR, g.GetCellTextColour(0, 3, 0, RGB(9, 9, 9)));

    // A fixed white-to-black gradient over 0..0.75, then reversed.
    CPopMatrixDatum& datum = g.GetShownDatum();
    datum.m_bUseAutoFrom[0] = datum.m_bUseAutoTo[0] = false;
    datum.m_gradient[0] = CPopGradient{0.0, 0.75, RGB(255, 255, 255), RGB(0, 0, 0), 20};
    datum.m_bGradientOn[0] = true;
    g.ComputeColourScales();
    const COLORREF normal = RGB(200, 200, 200);
    EXPECT_EQ(normal, g.GetCellBackColour(0, 0, 1, normal));        // empty: no gradient colour
    EXPECT_EQ(RGB(0, 0, 0), g.GetCellBackColour(0, 1, 1, normal));  // Ash at 0.75
    const COLORREF mid = g.GetCellBackColour(0, 2, 0, normal);      // Birch at 0.5
    EXPECT_NE(RGB(0, 0, 0), mid);
    EXPECT_NE(RGB(255, 255, 255), mid);
    EXPECT_EQ(RGB(255, 255, 255), g.GetCellTextColour(0, 1, 1, normal));       // light text on the dark cell
    EXPECT_EQ(RGB(7, 7, 7), g.GetCellTextColour(RGB(7, 7, 7), 0, 1, normal));  // uncoloured: the default
    datum.m_gradient[0].m_fFrom = 0.75;
    datum.m_gradient[0].m_fTo = 0.0;
    g.ComputeColourScales();
    EXPECT_EQ(RGB(255, 255, 255), g.GetCellBackColour(0, 1, 1, normal));  // reversed: "from" colour at the top
    datum.m_bGradientOn[0] = false;
    EXPECT_EQ(normal, g.GetCellBackColour(0, 1, 1, normal));

    // Marks: only with a marker; they stay on the cell's individuals through a re-sort and
    // the export keeps the marker.
    g.ToggleCellMark(0, 0);
    EXPECT_FALSE(g.GetCellMark(0, 0));
    g.EnableMarks(" *");
    g.ToggleCellMark(0, 0);  // Cora / Dot
    g.ToggleCellMark(-1, 0);
    g.ToggleCellMark(4, 0);
    g.ToggleCellMark(0, 2);
    ASSERT_TRUE(g.SetRowOrdering(CPopDisplayMatrixGizmo_Asymmetric::ORDER_NAME));
    EXPECT_EQ("Cora", g.GetRowHeaderText(2));
    EXPECT_TRUE(g.GetCellMark(2, 0));
    EXPECT_FALSE(g.GetCellMark(0, 0));
    EXPECT_EQ(g.GetCellText(2, 0, true).Right(2), " *");
    g.ToggleCellMark(2, 0);
    EXPECT_FALSE(g.GetCellMark(2, 0));
}

// The details pane of a cell: who the cell is about, its value, then each individual's own
// details under its name; a summary line has none, and an empty cell shows nothing.
TEST_F(PopMatrixGizmoTest, CellDetails)
{
    CPopDisplayMatrixGizmo_Asymmetric g(*r.pop, report);
    CPopTabbedText text;
    g.FillCellDetails(text, 2, 0);  // Birch / Dot: 0.5
    std::vector<CString> lines = PopTabbedTextLines(text);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ("Founder|Dot", lines[0]);
    EXPECT_EQ("Descendant|Birch", lines[1]);
    EXPECT_EQ("|0.5", lines[2]);  // a value the report does not name
    EXPECT_EQ("Birch:", lines[3]);
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), CString("Dot:")));
    EXPECT_NE(lines.end(),  // Birch's birth, under his name
              std::find_if(lines.begin() + 4, lines.end(), [](const CString& l) { return l.Find("2019") != -1; }));
    g.FillCellDetails(text, 3, 0);  // the summary line
    lines = PopTabbedTextLines(text);
    EXPECT_EQ("Descendant|Unknown Founders", lines[1]);
    EXPECT_EQ(lines.end(), std::find(lines.begin(), lines.end(), CString("Unknown Founders:")));
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), CString("Dot:")));
    g.FillCellDetails(text, 0, 1);  // Cora / Kit: empty
    EXPECT_EQ(0, text.GetLineCount());
    g.FillCellDetails(text, 9, 0);  // no such cell
    EXPECT_EQ(0, text.GetLineCount());

    // A relationship matrix's diagonal: one name line, "Details:" and, with offspring, "Offspring:";
    // its rows and columns keep the nouns of every matrix, "Row" and "Col".
    CTestRecords family;
    family.Animal(1, "Rex", 1, ENTRY_NONE, ENTRY_NONE, 2018);
    family.Animal(2, "Tess", 0, ENTRY_NONE, ENTRY_NONE, 2018);
    family.Animal(3, "Bob", 1, 1, 2, 2020);
    ASSERT_EQ("", family.Build());
    CPopReport_RelationshipMatrix sym;
    ASSERT_TRUE(SetUpRelationshipMatrix(sym, family, {1, 3}));
    sym.SetCellValue(1, 1, 1, 1.0);
    sym.SetCellValue(2, 1, 1, 0.5);
    CPopDisplayMatrixGizmo_Symmetric s(*family.pop, sym);
    s.FillCellDetails(text, 0, 0);
    lines = PopTabbedTextLines(text);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ("Col/Row|Rex", lines[0]);
    EXPECT_EQ("Details:", lines[2]);
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), CString("Offspring:")));
    EXPECT_NE(lines.end(),
              std::find_if(lines.begin(), lines.end(), [](const CString& l) { return l.Find("Bob") != -1; }));
    // Off the diagonal: both names, each one's details; Bob has no offspring to show.
    s.FillCellDetails(text, 1, 0);
    lines = PopTabbedTextLines(text);
    EXPECT_EQ("Row|Bob", lines[0]);
    EXPECT_EQ("Col|Rex", lines[1]);
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), CString("Bob:")));
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), CString("Offspring of Rex:")));
    EXPECT_EQ(lines.end(), std::find(lines.begin(), lines.end(), CString("Offspring of Bob:")));
}

TEST_F(PopMatrixGizmoTest, SymmetricSharesOneOrderAndColoursTheDiagonalApart)
{
    CPopReport_RelationshipMatrix sym;
    ASSERT_TRUE(SetUpRelationshipMatrix(sym, r, {1, 2, 3}));
    sym.SetCellValue(1, 1, 1, 1.0);
    sym.SetCellValue(1, 2, 1, 0.5);
    CPopDisplayMatrixGizmo_Symmetric g(*r.pop, sym);
    EXPECT_EQ(g.GetCellText(0, 1, true), g.GetCellText(1, 0, true));  // (2,1) = (1,2)
    EXPECT_EQ("", g.GetCellText(0, 2, false));
    CPopMatrixDatum& datum = g.GetShownDatum();
    for (int i = 0; i < 2; ++i) {
        datum.m_bGradientOffered[i] = datum.m_bGradientOn[i] = true;
        datum.m_bUseAutoFrom[i] = datum.m_bUseAutoTo[i] = false;
    }
    datum.m_gradient[0] = CPopGradient{0.0, 1.0, RGB(255, 255, 255), RGB(255, 0, 0), 20};
    datum.m_gradient[1] = CPopGradient{0.0, 1.0, RGB(255, 255, 255), RGB(0, 0, 255), 20};
    g.ComputeColourScales();
    EXPECT_EQ(RGB(0, 0, 255), g.GetCellBackColour(0, 0, 0, RGB(9, 9, 9)));  // the diagonal at 1.0
    const COLORREF off = g.GetCellBackColour(0, 0, 1, RGB(9, 9, 9));        // 0.5 off it: a red tint
    EXPECT_EQ(255, GetRValue(off));
    EXPECT_LT(GetGValue(off), 255);
    EXPECT_EQ(RGB(9, 9, 9), g.GetCellBackColour(0, 0, 2, RGB(9, 9, 9)));  // empty
    ASSERT_TRUE(g.SetRowOrdering(CPopDisplayMatrixGizmo_Symmetric::ORDER_NAME));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(g.GetRowHeaderText(i), g.GetColumnHeaderText(i));
    EXPECT_EQ("Ash", g.GetRowHeaderText(0));
}

TEST(PopMatrixDatumTest, SettingsTextRoundTripAndRefusals)
{
    CPopMatrixDatum datum;
    datum.m_bDisplayAlways = false;
    datum.m_bGradientOn[1] = false;
    datum.m_gradient[0] = CPopGradient{0.1, 0.9, RGB(1, 2, 3), RGB(4, 5, 6), 7};
    datum.m_bUseAutoTo[0] = false;
    CPopMatrixDatum back;
    ASSERT_TRUE(PopMatrixDatumFromText(PopMatrixDatumToText(datum), back));
    EXPECT_FALSE(back.m_bDisplayAlways);
    EXPECT_FALSE(back.m_bGradientOn[1]);
    EXPECT_TRUE(back.m_bGradientOn[0]);
    EXPECT_FALSE(back.m_bUseAutoTo[0]);
    EXPECT_EQ(7, back.m_gradient[0].m_nSteps);
    EXPECT_EQ(RGB(4, 5, 6), back.m_gradient[0].m_crTo);

    CPopMatrixDatum untouched;
    EXPECT_FALSE(PopMatrixDatumFromText("", untouched));
    EXPECT_FALSE(PopMatrixDatumFromText("garbage", untouched));
    EXPECT_FALSE(PopMatrixDatumFromText(nullptr, untouched));
    CString wrongVersion = PopMatrixDatumToText(datum);
    wrongVersion.Replace("a", "b");
    EXPECT_FALSE(PopMatrixDatumFromText(wrongVersion, untouched));
    EXPECT_EQ("V", GetPopMatrixDatumCode(1));
    EXPECT_EQ("MAXGU", GetPopMatrixDatumCode(13));
    EXPECT_EQ("", GetPopMatrixDatumCode(0));
    EXPECT_EQ("", GetPopMatrixDatumCode(14));
}

// The "from" and "to" edits of a gradient: zeros shown, percentages read with or without
// their sign, anything that is no number read as 0.
TEST_F(PopMatrixGizmoTest, GradientEndsAsTheirEditsShowAndReadThem)
{
    report.m_datums.assign(1, CPopValueDescriptor());
    report.m_datums[0].m_nId = 1;
    struct Case {
        int format, decimals;
        double value;
        const char* shown;
        const char* typed;
        double read;
    };
    const Case cases[] = {
        {2, 1, 0.25, "25%", "25%", 0.25},       {2, 1, 0.0, "0%", " 12.5 ", 0.125}, {2 | 32, 1, 0.5, "50%", "x", 0.0},
        {4, 1, 0.125, "12.5%", "6.25", 0.0625}, {4, 2, 0.0, "0%", "-", 0.0},        {0, 3, 0.25, "0.25", "0.5", 0.5},
        {0, 3, 0.0, "0", "50%", 0.0},           {0, 2, 1.0, "1", "", 0.0},          {2, 3, 0.01, "1%", "1e400%", 0.0},
    };
    for (const Case& c : cases) {
        report.m_datums[0].m_nFormat = c.format;
        report.m_datums[0].m_nDecimals = c.decimals;
        CPopDisplayMatrixGizmo_Asymmetric g(*r.pop, report);
        EXPECT_EQ(c.shown, g.FormatGradientValue(1, c.value)) << c.format << " " << c.value;
        EXPECT_DOUBLE_EQ(c.read, g.ParseGradientValue(1, c.typed)) << c.format << " " << c.typed;
    }
}

// Orderings by the individuals' own attributes, what the extra bands show under each ordering
// (summary lines show nothing), and the codes the orderings and the value are kept under.
TEST_F(PopMatrixGizmoTest, AttributeOrderingsBandsAndCodes)
{
    using A = CPopDisplayMatrixGizmo_Asymmetric;
    CPopDisplayMatrixGizmo_Asymmetric g(*r.pop, report);
    ASSERT_TRUE(g.SetRowOrdering(A::ORDER_BIRTH));
    EXPECT_EQ((std::vector<CString>{"Ash", "Birch", "Cora", "Unknown Founders"}), RowNames(g));
    EXPECT_TRUE(g.HasBandValues(true));
    EXPECT_NE(-1, g.GetBandText(true, 0).Find("2018"));
    EXPECT_EQ("", g.GetBandText(true, 3));
    EXPECT_EQ("", g.GetBandText(true, 4));  // past the end
    EXPECT_FALSE(g.GetBandTitle(true).IsEmpty());
    ASSERT_TRUE(g.SetRowOrdering(A::ORDER_SEX));
    EXPECT_TRUE(g.GetRowHeaderText(0) == "Cora" || g.GetRowHeaderText(2) == "Cora");  // the female at one end
    EXPECT_NE(g.GetBandText(true, 0), g.GetBandText(true, 2));                        // one sex, then the other

    ASSERT_TRUE(g.SetColumnOrdering(A::ORDER_VALUE_MAX));
    EXPECT_EQ("Kit", g.GetColumnHeaderText(0));
    EXPECT_EQ("0.75", g.GetBandText(false, 0));
    EXPECT_EQ("0.5", g.GetBandText(false, 1));
    EXPECT_EQ("Maximum", g.GetBandTitle(false));
    ASSERT_TRUE(g.SetColumnOrdering(A::ORDER_NAME));
    EXPECT_FALSE(g.HasBandValues(false));
    EXPECT_EQ("", g.GetBandText(false, 0));
    EXPECT_EQ("", g.GetBandTitle(false));

    ASSERT_TRUE(g.SetRowOrdering(A::ORDER_BIRTH));
    ASSERT_TRUE(g.SetColumnOrdering(A::ORDER_OFFSPRING));
    g.SaveState("PDD_TEST_CODES");
    EXPECT_EQ("A4", GetPopDisplayString("PDD_TEST_CODES_RANKSORTBY"));
    EXPECT_EQ("B1", GetPopDisplayString("PDD_TEST_CODES_FILESORTBY"));
    EXPECT_EQ("V", GetPopDisplayString("PDD_TEST_CODES_CURRENTDATUM"));
    CPopDisplayMatrixGizmo_Asymmetric again(*r.pop, report);
    again.LoadState("PDD_TEST_CODES");
    EXPECT_EQ(A::ORDER_BIRTH, again.GetRowOrdering());
    EXPECT_EQ(A::ORDER_OFFSPRING, again.GetColumnOrdering());
    EXPECT_EQ("Ash", again.GetRowHeaderText(0));
    SetPopDisplayString("PDD_TEST_CODES_RANKSORTBY", "Q7");  // not a code: the default stays
    CPopDisplayMatrixGizmo_Asymmetric third(*r.pop, report);
    third.LoadState("PDD_TEST_CODES");
    EXPECT_EQ(CPopDisplayMatrixGizmo::ORDER_ANCESTRY, third.GetRowOrdering());
    EXPECT_EQ(A::ORDER_OFFSPRING, third.GetColumnOrdering());

    struct Code {
        bool rows;
        int ordering;
        const char* code;
    };
    for (const Code& c : {Code{true, 1, "A0"}, Code{false, 1, "A4"}, Code{true, 23, "A7"}, Code{false, 21, "A9"},
                          Code{false, 22, "B0"}, Code{true, 2, "A1"}, Code{false, 3, "A6"}, Code{true, 29, "A8"},
                          Code{true, 32, "B1"}, Code{false, 29, "A0"}, Code{false, 32, "A3"}, Code{true, 33, "B2"},
                          Code{true, 52, "D1"}, Code{true, 53, ""}, Code{false, 56, "D5"}, Code{true, 99, ""}})
        EXPECT_EQ(c.code, g.GetOrderingCode(c.rows, c.ordering)) << c.ordering;

    CPopReport_RelationshipMatrix sym;
    ASSERT_TRUE(SetUpRelationshipMatrix(sym, r, {1, 2}));
    CPopDisplayMatrixGizmo_Symmetric s(*r.pop, sym);
    const char* symCodes[] = {"", "A0", "A1", "A2"};
    for (int id = 1; id <= 3; ++id)
        EXPECT_EQ(symCodes[id], s.GetOrderingCode(true, id));
    EXPECT_EQ("A3", s.GetOrderingCode(true, 19));
    EXPECT_EQ("A5", s.GetOrderingCode(true, 21));
    ASSERT_TRUE(s.SetRowOrdering(CPopDisplayMatrixGizmo_Symmetric::ORDER_BIRTH));
    EXPECT_EQ("Ash", s.GetColumnHeaderText(0));
    EXPECT_EQ(s.GetBandText(true, 0), s.GetBandText(false, 0));
    s.SaveState("PDD_TEST_SYMCODES");
    EXPECT_EQ("A2", GetPopDisplayString("PDD_TEST_SYMCODES_FINKSORTBY"));
}

// The report's numbers of the row individuals (the parents' inbreeding, say) order the rows in
// the report's direction and show in the band; a column axis without them offers no such
// ordering.
TEST_F(PopMatrixGizmoTest, IndexOrderingsByTheReportsNumbers)
{
    using A = CPopDisplayMatrixGizmo_Asymmetric;
    // Cora, Ash, Birch and the summary line; the summary has no number.
    report.m_rowInfo.push_back({24, 1, 4, 25, "Inbreeding", "F", 1, {0.3f, 0.1f, 0.2f}});
    report.m_rowInfo.push_back({27, -1, 2, 17, "Genome uniqueness", "GU", 1, {0.5f, 0.25f, 0.75f}});
    A g(*r.pop, report);
    ASSERT_TRUE(g.SetRowOrdering(24));
    EXPECT_EQ((std::vector<CString>{"Ash", "Birch", "Cora", "Unknown Founders"}), RowNames(g));
    EXPECT_EQ("10%", g.GetBandText(true, 0));
    EXPECT_EQ("", g.GetBandText(true, 3));
    EXPECT_EQ("Descendant Inbreeding", g.GetBandTitle(true));  // whose number it is
    ASSERT_TRUE(g.SetRowOrdering(27));                         // higher first
    EXPECT_EQ((std::vector<CString>{"Birch", "Cora", "Ash", "Unknown Founders"}), RowNames(g));
    EXPECT_EQ("75%", g.GetBandText(true, 0));
    EXPECT_EQ("D5", g.GetOrderingCode(true, 27));
    EXPECT_EQ("E0", g.GetOrderingCode(false, 28));
    EXPECT_FALSE(g.SetColumnOrdering(24));
    EXPECT_FALSE(g.SetRowOrdering(25));  // not given by the report
}

// A matrix of several values orders each axis by the smallest or largest of any of them (the
// report numbers those orderings), and the band's title names the value; the founders'
// matrices order their columns by a summary line, largest first.
TEST_F(PopMatrixGizmoTest, ValueOrderingsOfEachValueAndTheReportsLineOrderings)
{
    using A = CPopDisplayMatrixGizmo_Asymmetric;
    // Rows Cora, Ash, Birch; columns Dot, Kit; values 1 and "F" (2) with its orderings 29/30
    // (rows) and 33/34 (columns).
    CPopReport_PairingsMatrix m;
    m.m_pPop = r.pop.get();
    const int rows[] = {r.pop->FindAnimal(1), r.pop->FindAnimal(2), r.pop->FindAnimal(3)};
    const int columns[] = {r.pop->FindAnimal(4), r.pop->FindAnimal(5)};
    ASSERT_TRUE(m.SetUpAsymmetricMatrix(1, 1, rows, 3, columns, 2));
    for (int kind : {1, 2}) {
        m.m_kinds.push_back(kind);
        m.m_planes.push_back(std::make_unique<CPopRectMatrix>());
        ASSERT_TRUE(m.m_planes.back()->Allocate(3, 2));
        CPopValueDescriptor d;
        d.m_nId = kind;
        d.m_nouns = kind == 1 ? SetUpMatrixNouns("Value", "Value", "Values", "V", "Vs")
                              : SetUpMatrixNouns("F", "Inbreeding", "Inbreedings", "Inb", "Inbs");
        d.m_nFlags = CPopValueDescriptor::FLAG_NAMED_IN_ORDERING;  // as the pairings matrix gives its values
        m.m_datums.push_back(d);
    }
    m.m_rowSortKeys = {{2, 1, 0}, {3, 1, 1}, {29, 2, 0}, {30, 2, CPopMatrixSortKey::FLAG_MAXIMUM}};
    m.m_columnSortKeys = {{2, 1, 0}, {3, 1, 1}, {33, 2, 0}, {34, 2, CPopMatrixSortKey::FLAG_MAXIMUM}};
    // Cora/Dot 0.9, Ash/Kit 0.1, Birch/Dot 0.4 (value 1: 0.1, 0.9, 0.5).
    const struct {
        int row, column;
        double v, f;
    } cells[] = {{1, 1, 0.1, 0.9}, {2, 2, 0.9, 0.1}, {3, 1, 0.5, 0.4}};
    for (const auto& c : cells) {
        m.SetCellValue(c.row, c.column, 1, c.v);
        m.SetCellValue(c.row, c.column, 2, c.f);
    }
    A g(*r.pop, m);
    ASSERT_TRUE(g.SetRowOrdering(30));  // largest F first
    EXPECT_EQ((std::vector<CString>{"Cora", "Birch", "Ash"}), RowNames(g));
    // The band's title names the value by its singular name, or by its first form with symbols;
    // a value not marked to be named is not.
    EXPECT_EQ("Maximum Inbreeding", g.GetBandTitle(true));
    CProfile::Get().WriteProfileInt("Preferences", "PopUseSymbols", 1);
    EXPECT_EQ("Max F", g.GetBandTitle(true));
    CProfile::Get().WriteProfileString("Preferences", "PopUseSymbols", nullptr);
    m.m_datums[1].m_nFlags = 0;
    EXPECT_EQ("Maximum", g.GetBandTitle(true));
    m.m_datums[1].m_nFlags = CPopValueDescriptor::FLAG_NAMED_IN_ORDERING;
    ASSERT_TRUE(g.SetRowOrdering(A::ORDER_VALUE_MAX));  // largest main value first
    EXPECT_EQ((std::vector<CString>{"Ash", "Birch", "Cora"}), RowNames(g));
    ASSERT_TRUE(g.SetRowOrdering(29));
    EXPECT_EQ((std::vector<CString>{"Ash", "Birch", "Cora"}), RowNames(g));
    EXPECT_EQ("Minimum Inbreeding", g.GetBandTitle(true));
    ASSERT_TRUE(g.SetColumnOrdering(33));  // Kit's smallest F 0.1 before Dot's 0.4
    EXPECT_EQ("Kit", g.GetColumnHeaderText(0));
    EXPECT_EQ("B2", g.GetOrderingCode(false, 33));
    EXPECT_FALSE(g.SetRowOrdering(34));  // a column ordering's number means nothing for rows
    g.SaveState("PDD_TEST_VALUES");
    EXPECT_EQ("A8", GetPopDisplayString("PDD_TEST_VALUES_RANKSORTBY"));
    A again(*r.pop, m);
    again.LoadState("PDD_TEST_VALUES");
    EXPECT_EQ(29, again.GetRowOrdering());
    EXPECT_EQ(33, again.GetColumnOrdering());

    // The founders' own ordering: the columns by summary line 1 (the first report row),
    // largest first; a column without a value there goes last.
    report.m_columnLineOrderings = {{29, 1, false}};
    CPopReport_FounderContributionsMatrix& founders = report;
    founders.SetCellValue(1, 2, 1, 0.3);  // Cora/Kit
    A byLine(*r.pop, report);
    ASSERT_TRUE(byLine.SetColumnOrdering(29));
    EXPECT_EQ("Kit", byLine.GetColumnHeaderText(0));  // 0.3 before Dot's 0.25
    EXPECT_FALSE(byLine.HasBandValues(false));
    founders.m_plane.Free();
    ASSERT_TRUE(founders.m_plane.Allocate(4, 2));
    founders.SetCellValue(1, 1, 1, 0.2);  // only Dot has a value on the line
    ASSERT_TRUE(byLine.SetColumnOrdering(29));
    EXPECT_EQ("Dot", byLine.GetColumnHeaderText(0));
}
