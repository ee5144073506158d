// The breed entry's sheet: the gestation period's check, the genotype page's common and
// sex-specific columns, the gene configuration dialog and the genotype selection window it opens.
#include "platform/base/FileSystem.h"
#include "platform/base/Folders.h"
#include "platform/window/PropertySheet.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/lookup/ids/LookupDialogs.h"

#include "foundation/Terms.h"

#include "database/RegDocBatch.h"
#include "registers/Reg.h"

#include "breeding/BreedEnt.h"
#include "breeding/window/BreedEntSheet.h"
#include "breeding/window/LookupWindowServices.h"
#include "genetics/GeneConfigLoader.h"
#include "genetics/Genome.h"

#include "tests/breeding/LookupTestUtil.h"
#include "tests/genetics/window/SelectGenotypeDriver.h"
#include "tests/support/window/RunWhenUp.h"

#include <cstdlib>
#include <fstream>
#include <functional>

namespace {
// Two genes with two alleles each. Against this text "Aa" and "ee" can be read, while "Qq" names a
// gene that is not there, which the genotype selection test relies on.
const char* kGenes = "[genes Cavies]\n"
                     "usefor all\n"
                     "gene A A:50, a:50\n"
                     "gene E E:50, e:50\n";
// Written to the file straight after kGenes, whose last line ends with a line break, so this
// command starts a line of its own.
const char* kSelect = "selectgenotype genes choices=Agouti*:AA|Carrier:Aa|Self:aa\n";

// Runs the sheet of a standard breed entry; the body works it once it is up.
class BreedSheetTest : public LookupTest {
protected:
    // The base fixture comes first because the breed database is opened on what it prepares. The
    // batch is begun before the entry is put into edit, and TearDown ends the two in the opposite
    // order.
    void SetUp() override
    {
        LookupTest::SetUp();
        EnsureBreedDatabaseOpen();
        m_pDoc = GetBreedDatabase();
        m_batch = std::make_unique<CRegDocBatch>(m_pDoc);
        m_pEnt = m_pDoc->GetLookupReg()->BeginEditEnt(m_pDoc->FindEntByKeyText(a_str_breeddb_full, "Dutch Red"));
    }
    // Cancelling the edit drops whatever a test or its sheet wrote to the entry. The rest clears
    // program-wide state, so that the next test starts without a driver and without a gene
    // configuration.
    void TearDown() override
    {
        m_pDoc->GetLookupReg()->CancelEditEnt(m_pEnt);
        m_batch.reset();
        // The driver set by Run captures that call's parameter by reference, so it must not stay
        // installed once the call is over.
        LookupWindowServices().dialogDriver = nullptr;
        // GenotypeSelectionNeedsAGeneConfiguration expects its select command to be disabled at
        // first, which holds only if no earlier test leaves a configuration loaded.
        DeleteCurrentGeneConfiguration();
        LookupTest::TearDown();
    }
    // Installs the driver before DoModal, since the sheet calls it while DoModal is still running.
    // The body may end the sheet through PressOK; otherwise the driver cancels it. The result is
    // that of DoModal, so IDOK tells that the sheet was accepted.
    int Run(std::function<void(CBreedEntSheet&)> body)
    {
        LookupWindowServices().dialogDriver = [&](CWnd& w) {
            // A cast to a reference throws std::bad_cast for another kind of window, so a body is
            // never handed a window that is not the breed sheet.
            auto& sheet = dynamic_cast<CBreedEntSheet&>(w);
            // Reset for each sheet, because one test may call Run repeatedly, as the gestation
            // test does for its five cases.
            m_bPressed = false;
            body(sheet);
            // Without this a body that only looks at the sheet would leave it open and DoModal
            // would not return. It also covers a failed ASSERT in the body, which returns from the
            // lambda only.
            if (!m_bPressed)
                sheet.PressButton(PSBTN_CANCEL);
        };
        CBreedEntSheet sheet(m_pEnt, FALSE, m_pDoc, "Breed Details", nullptr);
        return static_cast<int>(sheet.DoModal());
    }
    static CString Text(CWnd& page, int id)
    {
        CString s;
        page.GetDlgItemText(id, s);
        return s;
    }
    static void ShowGenotypePage(CBreedEntSheet& sheet)
    {
        // The messages are pumped after the change of page so that the page is up before a test
        // reads or clicks its controls.
        sheet.SetActivePage(&sheet.m_geneticsPage);
        AfxPumpFor(5);
    }
    static BOOL CommandEnabled(CBreedGeneticsPage& page, int id)
    {
        // Runs the update handlers at once instead of waiting for idle time, so the state read
        // next is current. With FALSE, controls that have no handler keep the state they have.
        page.UpdateDialogControls(&page, FALSE);
        return page.GetDlgItem(id)->IsWindowEnabled();
    }

    // Ends the sheet with OK.
    void PressOK(CBreedEntSheet& sheet)
    {
        // Tells Run that the sheet is already ending, so that it does not press Cancel as well.
        m_bPressed = true;
        sheet.PressButton(PSBTN_OK);
    }

    bool m_bPressed = false;
    CBreedDoc* m_pDoc = nullptr;
    // Held by pointer so that TearDown can end the batch at a chosen moment, after the edit is
    // cancelled and before the base fixture is taken down.
    std::unique_ptr<CRegDocBatch> m_batch;
    // In edit from SetUp to TearDown. Tests set its fields before Run to decide what the sheet
    // shows, and read them afterwards to see what OK stored.
    CEnt* m_pEnt = nullptr;
};
}  // namespace

// UpdateData does the checking, so its result, the number of message boxes and the stored text
// must agree for each case.
TEST_F(BreedSheetTest, GestationPeriodMustBeAWholeNumberUpTo1000)
{
    struct Case {
        const char* text;
        bool ok;
    };
    // Both ends of the range are accepted, 0 and 1000, and 1001 is the first value above it. The
    // last two fail as text without digits and as a negative number.
    const Case cases[] = {{"1000", true}, {"0", true}, {"1001", false}, {"abc", false}, {"-1", false}};
    for (const Case& c : cases) {
        // A new script for each case keeps the count to that case alone: no box for an accepted
        // value, exactly one for a refused one.
        CMessageBoxScript script;
        BOOL saved = FALSE;
        Run([&](CBreedEntSheet& sheet) {
            sheet.m_breedPage.SetDlgItemText(IDC_BREED_GESTATION, c.text);
            // TRUE moves the texts from the controls into the page and checks them; the result is
            // FALSE when a check refuses. The sheet then stays without OK and Run cancels it.
            saved = sheet.m_breedPage.UpdateData(TRUE);
            // The record keeps the value only when the sheet ends with OK.
            if (saved)
                PressOK(sheet);
        });
        EXPECT_EQ(c.ok, saved != FALSE) << c.text;
        EXPECT_EQ(c.ok ? 0u : 1u, script.GetAsked().size()) << c.text;
        if (c.ok) {
            EXPECT_EQ(CString(c.text), GetLookupFieldText(*m_pEnt, a_str_breeddb_gestation));
        }
    }
}

// The common fields and the male and female ones start with different texts, "AA" against "aa" and
// "Aa" for the breed genotype, so that a column filled from the wrong field shows up.
TEST_F(BreedSheetTest, CommonAndSexSpecificColumns)
{
    m_pEnt->SetTextFieldVal(a_str_breeddb_breedgenotype, "AA");
    m_pEnt->SetTextFieldVal(a_str_breeddb_othergenotype, "Ee");
    m_pEnt->SetTextFieldVal(a_str_breeddb_breedgenotype_male, "aa");
    m_pEnt->SetTextFieldVal(a_str_breeddb_breedgenotype_female, "Aa");
    const int result = Run([&](CBreedEntSheet& sheet) {
        ShowGenotypePage(sheet);
        CBreedGeneticsPage& page = sheet.m_geneticsPage;
        // Common: the left column holds the common genotypes, the right one is off and empty.
        EXPECT_EQ(BST_CHECKED, page.IsDlgButtonChecked(IDC_GENOTYPE_COMMON));
        EXPECT_EQ(CString("AA"), Text(page, IDC_GENOTYPE_BREED_LEFT));
        EXPECT_EQ(CString("Ee"), Text(page, IDC_GENOTYPE_OTHER_LEFT));
        EXPECT_TRUE(Text(page, IDC_GENOTYPE_BREED_RIGHT).IsEmpty());
        EXPECT_FALSE(page.GetDlgItem(IDC_GENOTYPE_BREED_RIGHT)->IsWindowEnabled());
        EXPECT_EQ(ExpandTerms("Common ~Genotypes~:"), Text(page, IDC_GENOTYPE_LEFT_GROUP));

        // Sex specific: every left text is copied to the right, over what it held.
        page.SetDlgItemText(IDC_GENOTYPE_COATCOLOUR_LEFT, "  Ee  ");
        // The click copies "  Ee  " to the right column without its outer spaces, which is why
        // "Ee" is expected there.
        AfxSimulateClick(page.GetDlgItem(IDC_GENOTYPE_SEXSPECIFIC)->GetSafeHwnd());
        AfxPumpFor(5);
        EXPECT_TRUE(page.IsSexSpecificSelected());
        // "AA" comes from the left column. The female field of the record holds "Aa", so the
        // switch copies the text on the page and does not load the stored one.
        EXPECT_EQ(CString("AA"), Text(page, IDC_GENOTYPE_BREED_RIGHT));
        EXPECT_EQ(CString("Ee"), Text(page, IDC_GENOTYPE_COATCOLOUR_RIGHT));
        EXPECT_TRUE(page.GetDlgItem(IDC_GENOTYPE_BREED_RIGHT)->IsWindowEnabled());
        EXPECT_EQ(ExpandTerms("~Female~ ~Genotypes~:"), Text(page, IDC_GENOTYPE_RIGHT_GROUP));
        // Back to common: the left texts stay, the right column empties.
        AfxSimulateClick(page.GetDlgItem(IDC_GENOTYPE_COMMON)->GetSafeHwnd());
        AfxPumpFor(5);
        EXPECT_EQ(CString("AA"), Text(page, IDC_GENOTYPE_BREED_LEFT));
        EXPECT_TRUE(Text(page, IDC_GENOTYPE_BREED_RIGHT).IsEmpty());
        // A text that differs from the stored "AA" is needed to show that OK writes the left
        // column to the common field.
        page.SetDlgItemText(IDC_GENOTYPE_BREED_LEFT, "Aa");
        PressOK(sheet);
    });
    // In the check of the flag that follows, the default 2 is neither TRUE nor FALSE, so a flag
    // that was never stored would fail instead of passing as 0.
    EXPECT_EQ(IDOK, result);
    // Saved in common mode: the common fields change, the male and female ones stay.
    EXPECT_EQ(0, m_pEnt->GetBOOLOrDefault(breeddb_flag_hassexspecificgenotypes, 2));
    EXPECT_EQ(CString("Aa"), GetLookupFieldText(*m_pEnt, a_str_breeddb_breedgenotype));
    // The page held "AA" in both columns while it was sex-specific, yet the male field still has
    // its first value.
    EXPECT_EQ(CString("aa"), GetLookupFieldText(*m_pEnt, a_str_breeddb_breedgenotype_male));
    EXPECT_EQ(CString("Aa"), GetLookupFieldText(*m_pEnt, a_str_breeddb_breedgenotype_female));
}

// With the flag already stored the page opens in sex-specific mode, where the left column stands
// for the male fields and the right one for the female fields. Each direction is tried once: "x"
// from field to page, "y" from page to field.
TEST_F(BreedSheetTest, SexSpecificColumnsExchangeTheMaleAndFemaleFields)
{
    m_pEnt->SetBOOLFieldVal(breeddb_flag_hassexspecificgenotypes, TRUE);
    m_pEnt->SetTextFieldVal(a_str_breeddb_diseasegenotype_male, "x");
    Run([&](CBreedEntSheet& sheet) {
        ShowGenotypePage(sheet);
        CBreedGeneticsPage& page = sheet.m_geneticsPage;
        EXPECT_TRUE(page.IsSexSpecificSelected());
        EXPECT_EQ(CString("x"), Text(page, IDC_GENOTYPE_DISEASE_LEFT));
        page.SetDlgItemText(IDC_GENOTYPE_DISEASE_RIGHT, "y");
        PressOK(sheet);
    });
    EXPECT_EQ(CString("y"), GetLookupFieldText(*m_pEnt, a_str_breeddb_diseasegenotype_female));
}

TEST_F(BreedSheetTest, GenotypeSelectionNeedsAGeneConfiguration)
{
    Run([&](CBreedEntSheet& sheet) {
        ShowGenotypePage(sheet);
        CBreedGeneticsPage& page = sheet.m_geneticsPage;
        EXPECT_FALSE(CommandEnabled(page, IDC_GENOTYPE_SELECT_LEFT));
        EXPECT_TRUE(CommandEnabled(page, IDC_GENOTYPE_CONFIGURE));

        // Gene Configuration opens the Mendelian genetics dialog, which loads the configuration
        // file of the data folder.
        CreateFolder(GetDataFolder());
        {
            // The stream is a temporary that closes at the end of the statement, so the file is
            // complete before the dialog reads it. Binary mode keeps the line breaks as they are
            // written.
            std::ofstream(AppendPath(GetDataFolder(), GENETICS_TEXT_FILE).GetString(), std::ios::binary)
                << kGenes << kSelect;
        }
        CString caption;
        {
            CMessageBoxScript script;
            CDialogSteps steps({[&](CWnd& w) { w.GetWindowText(caption); }});
            // SendMessage returns only when the command has been handled, so the caption and the
            // loaded configuration can be checked right after it.
            page.SendMessage(WM_COMMAND, IDC_GENOTYPE_CONFIGURE);
            EXPECT_EQ(1u, steps.GetDone());
        }
        EXPECT_EQ(CString("Configure Mendelian Genetics"), caption);
        // What follows needs the configuration, so a failed load ends the body here and Run
        // cancels the sheet.
        ASSERT_NE(nullptr, GetCurrentGeneConfiguration()) << GetLastGeneConfigurationError();
        EXPECT_TRUE(CommandEnabled(page, IDC_GENOTYPE_SELECT_LEFT));
        EXPECT_FALSE(CommandEnabled(page, IDC_GENOTYPE_SELECT_RIGHT));  // only for sex-specific genotypes

        // A genotype the configuration cannot read is named; a good one opens the selection
        // window, whose OK spreads the genotype over the column's fields.
        page.SetDlgItemText(IDC_GENOTYPE_BREED_LEFT, "Qq");
        CMessageBoxScript bad;
        page.SendMessage(WM_COMMAND, IDC_GENOTYPE_SELECT_LEFT);
        ASSERT_EQ(1u, bad.GetAsked().size());
        // The first letter is left out of the search, so the message may begin with a capital or a
        // small one.
        EXPECT_NE(std::string::npos, AskedTexts(bad)[0].find("rror in genotype 'Qq'")) << AskedTexts(bad)[0];
        page.SetDlgItemText(IDC_GENOTYPE_BREED_LEFT, "Aa");
        page.SetDlgItemText(IDC_GENOTYPE_OTHER_LEFT, "ee");
        CMessageBoxScript good;
        CString selectCaption;
        CDialogSteps select({[&](CWnd& w) {
            w.GetWindowText(selectCaption);
            w.SendMessage(WM_COMMAND, IDOK);
        }});
        page.SendMessage(WM_COMMAND, IDC_GENOTYPE_SELECT_LEFT);
        EXPECT_EQ(1u, select.GetDone());
        EXPECT_EQ(0u, good.GetAsked().size());
        EXPECT_EQ(ExpandTerms("Select ~Genotype~"), selectCaption);
        CString all;
        for (int id : {IDC_GENOTYPE_BREED_LEFT, IDC_GENOTYPE_OTHER_LEFT})
            AppendWithSpace(all, Text(page, id));
        // The two boxes are joined because the test does not fix which genotype goes into which
        // box. "Aa", a space and "ee" make 5 characters, so the length shows that nothing was
        // doubled or added.
        EXPECT_TRUE(all.Find("Aa") >= 0 && all.Find("ee") >= 0 && all.GetLength() == 5) << all;
    });
}

// For a person to look at: the sheet's two pages as they open, terms expanded.
TEST_F(BreedSheetTest, Pictures)
{
    const char* folder = std::getenv("PEDIVAR_TEST_PICTURES");
    if (!folder)
        GTEST_SKIP() << "PEDIVAR_TEST_PICTURES names no folder";
    Run([&](CBreedEntSheet& sheet) {
        AfxPumpFor(20);
        sheet.RenderToPng(CString(folder) + "/BreedPage.png");
        ShowGenotypePage(sheet);
        AfxPumpFor(20);
        sheet.RenderToPng(CString(folder) + "/BreedGenotypePage.png");
    });
}

// On the standard configuration the selection window is a sheet; its OK takes the choice into
// the column's genotype boxes.
TEST_F(BreedSheetTest, SelectGenotypeOKFillsTheColumn)
{
    CreateFolder(GetDataFolder());
    // With neither the text file nor the enciphered one in the data folder, the reload below falls
    // back to the standard configuration.
    DeleteFile(AppendPath(GetDataFolder(), GENETICS_TEXT_FILE));
    DeleteFile(AppendPath(GetDataFolder(), GENETICS_ENCIPHERED_FILE));
    ASSERT_TRUE(ReloadGeneConfiguration(TRUE, FALSE)) << GetLastGeneConfigurationError();
    // Declared outside the body so that the boxes of the whole run are still there to be looked
    // through after the sheet has closed.
    CMessageBoxScript boxes;
    SSelectGenotypeSeen seen;
    CString shown;
    Run([&](CBreedEntSheet& sheet) {
        ShowGenotypePage(sheet);
        CBreedGeneticsPage& page = sheet.m_geneticsPage;
        // Must exist before the command is sent, because the selection window opens and is
        // answered while that command is being handled.
        CSelectGenotypeAnswer select({"Self", "Chocolate"});
        page.SendMessage(WM_COMMAND, IDC_GENOTYPE_SELECT_LEFT);
        AfxPumpFor(5);
        EXPECT_EQ(select.Count(), 1);
        // Copied out of the body, as the answering object ends with it.
        seen = select.Seen();
        for (int id : {IDC_GENOTYPE_BREED_LEFT, IDC_GENOTYPE_COATCOLOUR_LEFT, IDC_GENOTYPE_COATPATTERN_LEFT,
                       IDC_GENOTYPE_EYECOLOUR_LEFT, IDC_GENOTYPE_OTHER_LEFT, IDC_GENOTYPE_DISEASE_LEFT})
            AppendWithSpace(shown, Text(page, id));
    });
    EXPECT_EQ(seen.caption, ExpandTerms("Select ~Genotype~"));
    // Position 0 means that the genotype begins with these pairs; more genes may follow them.
    EXPECT_EQ(seen.genotype.Find("aa bb EE PP"), 0) << seen.genotype;
    EXPECT_NE(seen.phenotype.Find("chocolate"), -1) << seen.phenotype;
    EXPECT_TRUE(seen.closedByOK);
    // Other messages are allowed here; only one that contains "at most" fails the test.
    for (const auto& asked : boxes.GetAsked())
        EXPECT_EQ(asked.text.Find("at most"), -1) << asked.text;
    // Looked for one by one in the joined text of the six boxes, so the order and the box of each
    // pair are left open.
    for (const char* pair : {"aa", "bb", "EE", "PP"})
        EXPECT_NE(shown.Find(pair), -1) << shown;
}
