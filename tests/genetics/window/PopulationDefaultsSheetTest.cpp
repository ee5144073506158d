// The background population defaults sheet worked as a user works it: an allele's override
// typed, shown in blue and dropped again, bad values stored as 0, polygene values, and OK
// storing and applying the overrides while Cancel leaves the file and the configuration alone.
#include "platform/base/FileSystem.h"
#include "platform/base/Folders.h"
#include "platform/gdi/DC.h"
#include "platform/window/Controls.h"
#include "platform/window/WinApp.h"

#include "resources/genetics/ids/PopulationDefaultsDialogs.h"

#include "foundation/StringUtil.h"

#include "genetics/GeneConfigLoader.h"
#include "genetics/Genome.h"
#include "genetics/window/PopulationDefaultsSheet.h"

#include "tests/support/window/RunWhenUp.h"
#include "tests/ui/controls/Pixels.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// The gene's two shares add up to 100%, so A at 12.5 reads back as the fraction 0.125, while the
// polygene's default of 12.5 stays a plain number. The tests count on the order: gene A is row 0
// of the allele page, a is row 1, and weight is the polygene page's one row.
const char* kConfig = "[genes G]\ngene A A:12.5, a:87.5\npolygene weight places=1 default=12.5\n";

// The bytes are read in binary mode so that two readings can be compared exactly. A file that
// cannot be opened reads as an empty string, which lets the tests use empty() to tell whether an
// overrides file was written.
std::string ReadAll(const CString& path)
{
    std::ifstream in(path.GetString(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class PopulationDefaultsSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: the unnamed stream closes at the end of its statement, so the
        // configuration text is on disk before the reload, and an overrides file left by an
        // earlier test is deleted first, so that the values start from those in kConfig.
        CreateFolder(GetDataFolder());
        std::ofstream(AppendPath(GetDataFolder(), GENETICS_TEXT_FILE).GetString(), std::ios::binary) << kConfig;
        DeleteFile(GetPopulationDefaultsFile());
        ASSERT_TRUE(ReloadGeneConfiguration(TRUE, FALSE));
    }
    void TearDown() override
    {
        DeleteCurrentGeneConfiguration();
        DeleteFile(GetPopulationDefaultsFile());
    }
    // The section is looked up on each call rather than kept, so a check made after the sheet has
    // closed sees the configuration that is current then.
    static const CGenome& Section() { return *GetCurrentGeneConfiguration()->GetGenome(0); }
    static CString Cell(CGeneticsPopulationDefaultsValueListBasePage& page, int row, int column, BOOL* pBlue = nullptr)
    {
        CString text;
        BOOL overridden = FALSE;
        page.GetCellText(row, column, text, overridden);
        if (pBlue)
            *pBlue = overridden;
        return text;
    }
    // CheckDlgButton changes a button's state without sending a click, so both buttons are set as
    // a radio pair would be and the BN_CLICKED notification is sent by hand. SendMessage returns
    // after the page has handled it, so the caller can check the cells at once.
    static void Click(CWnd& page, int id)
    {
        page.CheckDlgButton(IDC_POPULATION_USE_DEFAULT, id == IDC_POPULATION_USE_DEFAULT ? BST_CHECKED : BST_UNCHECKED);
        page.CheckDlgButton(IDC_POPULATION_USE_OVERRIDE,
                            id == IDC_POPULATION_USE_OVERRIDE ? BST_CHECKED : BST_UNCHECKED);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(page.GetDlgItem(id)->m_hWnd));
    }
    // The text is replaced whole and followed by EN_CHANGE, so one call stands for a complete
    // entry, not for single keystrokes.
    static void Type(CWnd& page, const char* text)
    {
        page.SetDlgItemText(IDC_POPULATION_OVERRIDE, text);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POPULATION_OVERRIDE, EN_CHANGE),
                         LPARAM(page.GetDlgItem(IDC_POPULATION_OVERRIDE)->m_hWnd));
    }
};

}  // namespace

TEST_F(PopulationDefaultsSheetTest, AnAlleleOverrideIsTypedShownInBlueAndDropped)
{
    // The fraction is shown as a percentage and padded with spaces to seven characters, as are "0%
    // " and "100%   ", so the cell texts below must be compared with their trailing spaces.
    EXPECT_EQ(FormatAllelePercentage(0.125), "12.5%  ");
    // The steps are set up before the sheet is run because the run does not return until the sheet
    // closes; the lambda works inside it and must end by pressing a button.
    CDialogSteps steps({[&](CWnd& w) {
        auto& sheet = dynamic_cast<CGeneticsPopulationDefaultsSheet&>(w);
        auto& page = sheet.allelePage;
        CString text;
        w.GetWindowText(text);
        EXPECT_EQ(text, "Population Defaults");
        ASSERT_EQ(page.GetRowCount(), 2);
        EXPECT_EQ(Cell(page, 0, 0), "A");
        EXPECT_EQ(Cell(page, 0, 1), "12.5%  ");
        page.GetDlgItemText(IDC_POPULATION_USE_DEFAULT, text);
        EXPECT_EQ(text, "Use default (12.5%)");
        EXPECT_FALSE(page.GetDlgItem(IDC_POPULATION_OVERRIDE)->IsWindowEnabled());

        Click(page, IDC_POPULATION_USE_OVERRIDE);
        EXPECT_TRUE(page.GetDlgItem(IDC_POPULATION_OVERRIDE)->IsWindowEnabled());
        BOOL blue = FALSE;
        EXPECT_EQ(Cell(page, 0, 1, &blue), "0%     ") << "an empty box overrides with 0";
        EXPECT_TRUE(blue);
        struct {
            const char* typed;
            const char* shown;
        } const cases[] = {{"25", "25%    "}, {"120", "0%     "}, {"abc", "0%     "}, {"100.000001", "100%   "}};
        // Each text replaces the one before in the same row. 120 and abc are stored as 0, but
        // 100.000001 is accepted although it lies slightly above 100.
        for (const auto& c : cases) {
            Type(page, c.typed);
            EXPECT_EQ(Cell(page, 0, 1), c.shown) << c.typed;
        }
        double fraction = 0;
        ASSERT_TRUE(sheet.data.GetAlleleFrequency(Section().FindGene("A")->symbols[0], fraction));
        // 100.000001 / 100 is 1.00000001. The tolerance of 1e-12 is far below the excess of 1e-8,
        // so a value cut back to exactly 1 would fail here.
        EXPECT_NEAR(fraction, 1.00000001, 1e-12);

        // The row is drawn in blue while overridden (looked at with another row selected).
        Type(page, "25");
        auto blueInRow0 = [&] {
            page.itemList.InvalidateAll();
            AfxPumpFor(5);
            CShot shot(page.itemList);
            const CRect r = page.itemList.GetRowRect(0);
            int n = 0;
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) {
                    const COLORREF c = shot.Pixel(x, y);
                    // The comparison adds 1 or 0 for each pixel: strong blue with weak red and
                    // green counts, while white fails on red and green and black fails on blue.
                    n += GetBValue(c) > 150 && GetRValue(c) < 90 && GetGValue(c) < 90;
                }
            return n;
        };
        page.itemList.SetCurSel(1);
        EXPECT_GT(blueInRow0(), 0);
        // Row 0 is selected again before the click, since the override to be dropped is the one of
        // gene A.
        page.itemList.SetCurSel(0);
        Click(page, IDC_POPULATION_USE_DEFAULT);
        page.itemList.SetCurSel(1);
        EXPECT_EQ(blueInRow0(), 0);
        page.itemList.SetCurSel(0);
        EXPECT_EQ(Cell(page, 0, 1, &blue), "12.5%  ");
        EXPECT_FALSE(blue);
        // Going back to the default removes the entry from the sheet's data, so the lookup reports
        // FALSE; an override of 0 would still be found.
        EXPECT_FALSE(sheet.data.GetAlleleFrequency(Section().FindGene("A")->symbols[0], fraction));

        // The polygene page.
        sheet.SetActivePage(&sheet.polygenePage);
        // Messages are pumped after the change of page so that the polygene page is up before its
        // rows and controls are used.
        AfxPumpFor(5);
        auto& poly = sheet.polygenePage;
        ASSERT_EQ(poly.GetRowCount(), 1);
        EXPECT_EQ(Cell(poly, 0, 1), "12.5");
        Click(poly, IDC_POPULATION_USE_OVERRIDE);
        Type(poly, "7");
        EXPECT_EQ(Cell(poly, 0, 1, &blue), "7");
        EXPECT_TRUE(blue);
        sheet.PressButton(PSBTN_OK);
    }});
    ASSERT_TRUE(RunPopulationDefaultsSheet(nullptr));
    EXPECT_EQ(steps.GetDone(), 1u);
    // The 7 typed in the sheet has replaced 12.5 in the running configuration, and the file
    // deleted in SetUp exists again: OK both applies and stores.
    EXPECT_DOUBLE_EQ(Section().GetGene(Section().FindGeneIndex("weight"))->GetDefaultValue(), 7);
    EXPECT_FALSE(ReadAll(GetPopulationDefaultsFile()).empty());
}

TEST_F(PopulationDefaultsSheetTest, CancelLeavesTheFileAndTheConfigurationAlone)
{
    // A stored override to begin with.
    {
        // The override is saved and applied alike, so the file and the configuration agree on 3
        // when the sheet opens, and a change to either one can be noticed afterwards.
        CGeneticsPopulationDefaultsData data;
        data.SetPolygeneDefault(Section().FindGeneIndex("weight"), 3);
        ASSERT_TRUE(SavePopulationDefaults(data, *GetCurrentGeneConfiguration()));
        ApplyPopulationDefaults(data, *GetCurrentGeneConfigurationForUpdate());
    }
    const std::string before = ReadAll(GetPopulationDefaultsFile());
    // Without this check two missing files would both read as empty and the comparison after
    // Cancel would pass without proving a thing.
    ASSERT_FALSE(before.empty());
    CDialogSteps steps({[&](CWnd& w) {
        auto& sheet = dynamic_cast<CGeneticsPopulationDefaultsSheet&>(w);
        auto& page = sheet.allelePage;
        Click(page, IDC_POPULATION_USE_OVERRIDE);
        Type(page, "50");
        sheet.PressButton(PSBTN_CANCEL);
    }});
    EXPECT_FALSE(RunPopulationDefaultsSheet(nullptr));
    EXPECT_EQ(ReadAll(GetPopulationDefaultsFile()), before);
    // The typed 50 would show here as 0.5 if Cancel let it through. The polygene keeps 3, the
    // override applied earlier, and does not fall back to 12.5.
    EXPECT_DOUBLE_EQ(Section().GetAlleleFrequency(Section().FindGene("A")->symbols[0]), 0.125);
    EXPECT_DOUBLE_EQ(Section().GetGene(Section().FindGeneIndex("weight"))->GetDefaultValue(), 3);
}
