// The four genetic analyses of an animal's Tools menu, run as a user runs them: greyed without
// a gene configuration or a selected record, each dialog answered, and the report shown with
// CR LF lines when copied and with its heading in the printed PDF.
#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"
#include "platform/gdi/Printing.h"
#include "platform/window/Clipboard.h"
#include "platform/window/DialogDriver.h"
#include "platform/window/Menu.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/animal/ids/AnimalGeneticsPage.h"
#include "resources/genetics/ids/GeneticAnalysisDialogs.h"
#include "resources/toolkit/ids/TextPrintDialog.h"

#include "database/RegViewSite.h"

#include "ui/print/TextPrintDlg.h"
#include "ui/questions/ListDlg.h"

#include "genetics/GeneConfigLoader.h"
#include "genetics/window/GeneticAnalysisDlgs.h"
#include "records/animal/AnimalGenetics.h"
#include "records/animal/window/AnimalCmdTable.h"
#include "records/animal/window/AnimalEntMenus.h"
#include "records/animal/window/AnimalGeneticsCmds.h"

#include "tests/records/SelectedRecordView.h"
#include "tests/records/animal/AnimalTestDoc.h"
#include "tests/registers/RegTestDoc.h"
#include "tests/support/window/RunWhenUp.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs the analysis commands through their modal dialogs: a test first builds a CDialogSteps
// object, then starts the analysis, and the steps answer the windows in the order they open while
// that call is still running. What a step sees goes into captured locals, which are checked once
// the call has returned. The fixture shares a document holding a boar, a sow and their pup, and a
// view that says which record is selected. The current gene configuration lives outside the
// fixture, so tests load the one they need and TearDown deletes it.
const char* kConfig = "[genes G]\nusefor all\ngene A A:50, a:50\ngene B B:50, b:50\n"
                      "polygene weight places=0 ranges=0,light,10,heavy,20\npolygene length places=0\n";

// Text of a PDF file as poppler reads it (the program started with its arguments as a list).
std::string PdfText(const std::string& pdf)
{
    // The text goes to a file beside the PDF. If pdftotext cannot be started, that file is not
    // written, the stream fails to open and the result is an empty string, which a caller's search
    // then reports as missing text.
    const std::string out = pdf + ".txt";
    const pid_t pid = fork();
    if (pid == 0) {
        execlp("pdftotext", "pdftotext", pdf.c_str(), out.c_str(), static_cast<char*>(nullptr));
        // Reached only when execlp fails. _exit ends the child at once, without running the exit
        // handlers or flushing the stream buffers it inherited from the test program.
        _exit(127);
    }
    int status = 0;
    // The text file is complete only when the child has ended, so the wait must come before the
    // read.
    waitpid(pid, &status, 0);
    std::ifstream in(out, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class AnimalGeneticAnalysesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pup's negative parents stand for animals of this same list, whose entry numbers are
        // known only once AddAnimals returns. Later calls can pass e[0] and e[1] in those places.
        e = AddAnimals(doc, {{"Boar", sex_male}, {"Sow", sex_female}, {"Pup", sex_male, -1, -2}});
        EditAnimal(doc, e[0], [](CEnt& a) { a.SetTextFieldVal(a_str_breeddb_othergenotype, "Aa weight=12"); });
        EditAnimal(doc, e[1], [](CEnt& a) { a.SetTextFieldVal(a_str_breeddb_othergenotype, "aa weight=8"); });
        EditAnimal(doc, e[2], [](CEnt& a) { a.SetTextFieldVal(a_str_breeddb_othergenotype, "Aa weight=11"); });
        // The view has to name the animals' register for its m_nSelected to count as a selected
        // animal. Each test sets m_nSelected itself.
        views.m_nRegNo = doc.Animals().GetRegNo();
        doc.SetRegViewSource(&views);
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order, so views goes before doc. The document must drop
        // its pointer to the view while both still exist.
        doc.SetRegViewSource(nullptr);
        // The configuration would otherwise outlive the test, and the greyed-command test depends
        // on starting without one.
        DeleteCurrentGeneConfiguration();
    }
    static void LoadConfig()
    {
        CString error;
        auto set = LoadGeneConfigurationText(kConfig, error);
        // A failed ASSERT leaves only this helper, not the test that called it. The test then goes
        // on without the configuration.
        ASSERT_TRUE(set) << error;
        SetCurrentGeneConfiguration(std::move(set));
    }
    // Makes a new command for the pup on each call, so the answer reflects the selection and the
    // configuration of that moment.
    BOOL Enabled(UINT nID) { return NewAnimalEntCmd(&doc.Ent(e[2]), nID)->IsEnabled(); }

    CAnimalTestDoc doc;
    CSelectedRecordView views;  // the animals' view
    // Entry numbers in the order of SetUp's list: e[0] the boar, e[1] the sow, e[2] the pup.
    std::vector<int> e;
};

}  // namespace

TEST_F(AnimalGeneticAnalysesTest, GreyedWithoutAConfigurationOrASelectedRecord)
{
    const UINT ids[] = {ID_ANIMAL_COVARIANCE_RELATIVES, ID_ANIMAL_COVARIANCE_TRAITS, ID_ANIMAL_GENE_FREQ_ANALYSIS,
                        ID_ANIMAL_GENE_PROB_ANALYSIS};
    // A record is selected first, so that the missing configuration is the only reason left for
    // the commands to be grey.
    views.m_nSelected = e[2];
    for (UINT id : ids)
        EXPECT_FALSE(Enabled(id)) << id;
    LoadConfig();
    for (UINT id : ids)
        EXPECT_TRUE(Enabled(id)) << id;
    // Now the configuration is there and only the selection is missing, which shows that each
    // condition greys the commands by itself.
    views.m_nSelected = ENTRY_NONE;
    for (UINT id : ids)
        EXPECT_FALSE(Enabled(id)) << id;
    // The prototype record takes no part.
    views.m_nSelected = e[2];
    // The selection is back on the pup and the configuration is loaded, so only the record the
    // command was made for can grey it.
    EXPECT_FALSE(NewAnimalEntCmd(static_cast<CAnimalEnt*>(doc.Animals().GetSampleEnt()), ids[0])->IsEnabled());

    // The Tools menu carries the four in its "Mendelian Genetics" submenu.
    CMenu menu;
    menu.CreatePopupMenu();
    CAnimalEntMenuBuilder().FillToolsMenu(doc.Ent(e[2]), menu, nullptr);
    const int last = menu.GetMenuItemCount() - 1;
    CString text;
    // Both this call and GetSubMenu below go by position, as a popup entry has no command number
    // of its own to look up.
    menu.GetMenuString(UINT(last), text, MF_BYPOSITION);
    EXPECT_EQ(text, "Mendelian Genetics");
    CMenu* pSub = menu.GetSubMenu(last);
    ASSERT_NE(pSub, nullptr);
    // The count is asserted before the loop, which also fixes the order of the four entries to
    // that of ids.
    ASSERT_EQ(pSub->GetMenuItemCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pSub->GetMenuItemID(i), ids[i]);
}

// Each analysis from its dialog to its report; a table of what to answer and what to find.
TEST_F(AnimalGeneticAnalysesTest, EachAnalysisRunsThroughItsDialog)
{
    LoadConfig();
    views.m_nSelected = e[2];
    struct SCase {
        UINT nID;
        const char* caption;
        // Runs before OK is sent. Cases that give nullptr hold an empty function, which the step
        // tests for before calling, and so accept the dialog as it opens.
        std::function<void(CWnd&)> answer;
        const char* title;
    };
    const SCase cases[] = {
        {ID_ANIMAL_COVARIANCE_RELATIVES, "Covariance Between Relatives",
         [](CWnd& d) {
             // The first polygene is chosen at the start.
             CString polygene;
             // kConfig lists weight before length, so weight is the expected first choice.
             d.GetDlgItemText(IDC_COVARIANCE_POLYGENE, polygene);
             EXPECT_EQ(polygene, "weight");
         },
         "Covariance Analysis Between Relatives"},
        {ID_ANIMAL_COVARIANCE_TRAITS, "Covariance Between Traits", nullptr, "Covariance Analysis Between Traits"},
        {ID_ANIMAL_GENE_FREQ_ANALYSIS, "Gene Frequency Analysis", nullptr, "Gene Frequency Analysis"},
        {ID_ANIMAL_GENE_PROB_ANALYSIS, "Gene Probability Analysis", nullptr, "Gene Probability Analysis"},
    };
    for (const SCase& c : cases) {
        CString caption, title, report;
        // The steps must exist before the analysis starts, because RunAnimalGeneticAnalysis does
        // not return until its dialog has closed. The caption is read before OK, while the window
        // is still there.
        CDialogSteps steps({[&](CWnd& d) {
            d.GetWindowText(caption);
            if (c.answer)
                c.answer(d);
            d.SendMessage(WM_COMMAND, IDOK);
        }});
        EXPECT_TRUE(RunAnimalGeneticAnalysis(doc.Ent(e[2]), c.nID, title, report)) << c.caption;
        EXPECT_EQ(caption, c.caption);
        // The report's title is checked apart from the dialog's caption, since the two differ for
        // the covariance analyses: "Covariance Between Traits" asks, "Covariance Analysis Between
        // Traits" reports.
        EXPECT_EQ(title, c.title);
        EXPECT_FALSE(report.IsEmpty()) << c.caption;
    }
}

// The animals' cluster of a saved copy damaged: each report, as it is shown, copied and
// printed, heads its text with the warning that names the damaged animals it read; the sound
// copy gives the same analyses without a warning.
TEST_F(AnimalGeneticAnalysesTest, EachReportOfADamagedDatabaseWarnsAndNamesTheAnimalsItRead)
{
    LoadConfig();
    const CString folder = TempFolder("genetic-reports");
    ASSERT_TRUE(SaveSoundAndDamagedCopies(doc, breg_animals, folder + "/good.pdb", folder + "/damaged.pdb"));
    const UINT ids[] = {ID_ANIMAL_COVARIANCE_RELATIVES, ID_ANIMAL_COVARIANCE_TRAITS, ID_ANIMAL_GENE_FREQ_ANALYSIS,
                        ID_ANIMAL_GENE_PROB_ANALYSIS};
    // The sound copy runs first and acts as the control: the same steps on the same animals must
    // give reports that do not contain the word at all.
    for (const bool bDamaged : {false, true}) {
        CAnimalTestDoc back;
        {
            // The script lives only in this block, so its IDNO can answer a question asked while
            // opening but nothing asked by the analyses below.
            CMessageBoxScript answers({IDNO});
            ASSERT_TRUE(back.OnOpenDocument(folder + (bDamaged ? "/damaged.pdb" : "/good.pdb")));
        }
        // The pup keeps its entry number in the saved copies, so e[2] is valid in back as well.
        // This also proves that the damage reached the pup before any report is judged by it.
        ASSERT_EQ(back.Animals().IsEntUnreliable(e[2]), bDamaged);
        // The fixture's view serves doc; the reopened document has its own register number and
        // needs a view of its own.
        CSelectedRecordView view;
        view.m_nRegNo = back.Animals().GetRegNo();
        view.m_nSelected = e[2];
        back.SetRegViewSource(&view);
        for (const UINT id : ids) {
            SCOPED_TRACE(testing::Message() << (bDamaged ? "damaged " : "sound ") << id);
            CString title, report;
            CDialogSteps steps({[](CWnd& d) { d.SendMessage(WM_COMMAND, IDOK); }});
            EXPECT_TRUE(RunAnimalGeneticAnalysis(back.Ent(e[2]), id, title, report));
            if (!bDamaged) {
                EXPECT_FALSE(report.IsEmpty());
                EXPECT_EQ(report.Find("Warning"), -1) << report.GetString();
                continue;
            }
            // Position 0 means the report opens with the warning. The searches after it accept any
            // position, as they check only that the register's title and the pup are named.
            EXPECT_EQ(report.Find("Warning: "), 0) << report.GetString();
            EXPECT_NE(report.Find("damaged record"), -1) << report.GetString();
            EXPECT_NE(report.Find(back.Animals().GetTitle() + ": "), -1) << report.GetString();
            EXPECT_NE(report.Find("(Pup)"), -1) << report.GetString();
        }
        // view is declared after back and so is destroyed first; the document must let go of it
        // before the loop body ends.
        back.SetRegViewSource(nullptr);
    }
}

// Covers both ways of refusing: the covariance dialog answers bad input with a message and stays
// open, while ResolveGeneNames returns its complaint as text.
TEST_F(AnimalGeneticAnalysesTest, TheDialogsRefuseWhatCannotBeAnalysed)
{
    LoadConfig();
    views.m_nSelected = e[2];
    CMessageBoxScript boxes;
    CString title, report;
    // An expression chosen but left empty, then one that cannot be read; Cancel at last.
    CDialogSteps steps({[&](CWnd& d) {
        // CheckDlgButton changes one button and leaves the rest of its group alone, so the
        // polygene choice has to be cleared by hand.
        d.CheckDlgButton(IDC_COVARIANCE_POLYGENE_RADIO, BST_UNCHECKED);
        d.CheckDlgButton(IDC_COVARIANCE_EXPRESSION_RADIO, BST_CHECKED);
        d.SetDlgItemText(IDC_COVARIANCE_EXPRESSION, "");
        // SendMessage returns only after the refusal has been shown and answered by boxes, so the
        // next expression can be entered straight away in the same window.
        d.SendMessage(WM_COMMAND, IDOK);
        d.SetDlgItemText(IDC_COVARIANCE_EXPRESSION, "Qq");
        d.SendMessage(WM_COMMAND, IDOK);
        // Two refused OKs must leave the dialog running. The FALSE expected below then shows that
        // it ended without an accepted input.
        EXPECT_TRUE(d.ContinueModal());
    }});
    EXPECT_FALSE(RunAnimalGeneticAnalysis(doc.Ent(e[2]), ID_ANIMAL_COVARIANCE_RELATIVES, title, report));
    ASSERT_EQ(boxes.GetAsked().size(), 2u);
    EXPECT_EQ(boxes.GetAsked()[0].text.Find("Please enter between 1 and 32767 characters"), 0);
    EXPECT_EQ(boxes.GetAsked()[1].text.Find("Invalid genetic expression 'Qq' - unknown allele"), 0)
        << boxes.GetAsked()[1].text;

    // Gene names: a polygene or an unknown name is refused.
    CGeneFreqAnalysisToolDlg freq(nullptr, doc.Animals().GetIndex(0), e[2], 1, nullptr);
    CString error;
    std::vector<int> numbers;
    auto set = GetCurrentGeneConfiguration();
    freq.genome = set->GetGenome(0);
    EXPECT_EQ(freq.ResolveGeneNames("B, A", numbers), "");
    // Genes count from 1 in the order of the configuration, A being 1 and B being 2, and the
    // result keeps the order typed, so "B, A" gives 2, 1.
    EXPECT_EQ(numbers, (std::vector<int>{2, 1}));
    // weight is in the configuration but is a polygene, so it is refused together with Z, which
    // does not exist. Spaces separate names as well as commas do.
    EXPECT_EQ(freq.ResolveGeneNames("A weight Z", numbers), "unknown discrete gene(s): weight, Z");
}

// Takes one report through the whole command and compares three forms of it: the text in the
// window, the clipboard and the printed page.
TEST_F(AnimalGeneticAnalysesTest, TheReportKeepsItsLinesWhenCopiedAndPrintsItsHeading)
{
    LoadConfig();
    views.m_nSelected = e[2];
    const std::string pdf = std::string(std::getenv("TMPDIR")) + "/analysis.pdf";
    CProfile::Get().WriteProfileString("Preferences", "TextPrintDevice", PdfPrinterName());
    // Answers the system dialogs that printing brings up: a file-save dialog gets the PDF's path
    // first, and any kind is then closed with OK. The hook that was set before is kept and put
    // back after the command.
    AfxDialogDriverHook before = AfxSetDialogDriverHook([&](CDialogDriver& d) {
        if (d.GetKind() == CDialogDriver::FileSave)
            d.SetFileName(pdf.c_str());
        d.Click(IDOK);
    });
    CString shown, copied;
    CDialogSteps steps({[](CWnd& d) { d.SendMessage(WM_COMMAND, IDOK); },
                        [&](CWnd& d) {
                            // The cast to a reference throws if the second window is not the text
                            // window, so a wrong window cannot pass unnoticed.
                            shown = dynamic_cast<CTextPrintDlg&>(d).GetText();
                            AfxSimulateClick(d.GetDlgItem(IDC_TEXT_PRINT_COPY)->m_hWnd);
                            AfxGetClipboardText(copied);
                            AfxSimulateClick(d.GetDlgItem(IDC_TEXT_PRINT_PRINT)->m_hWnd);
                            // Lets waiting messages be handled before the step ends and the window
                            // goes away.
                            AfxPumpFor(10);
                        }});
    NewAnimalEntCmd(&doc.Ent(e[2]), ID_ANIMAL_GENE_FREQ_ANALYSIS)->Execute();
    AfxSetDialogDriverHook(before);
    EXPECT_EQ(steps.GetDone(), 2u);
    ASSERT_NE(shown.Find("\r\n"), -1) << shown;
    CString bare = shown;
    bare.Replace("\r\n", "");
    // With the pairs taken out, a line feed still found had no carriage return before it:
    // "a\r\nb\n" becomes "ab\n" and fails.
    EXPECT_EQ(bare.Find('\n'), -1) << "every line ends in CR LF";
    EXPECT_EQ(copied, shown);
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Gene Frequency Analysis"), std::string::npos) << text;
}

// A register that keeps hardly any record unpacked, as on a large database: the analyses read
// the relatives and let go of the records read before, the animal the command was made for
// among them, and the command still shows its report.
TEST_F(AnimalGeneticAnalysesTest, TheCommandsShowTheirReportWhenTheAnimalIsLetGo)
{
    LoadConfig();
    // Two full siblings bring the register to five animals, giving the analyses more relatives to
    // read than the low limit set below lets stay unpacked.
    AddAnimals(doc, {{"Pup two", sex_female, e[0], e[1]}, {"Pup three", sex_male, e[0], e[1]}});
    views.m_nSelected = e[2];
    CReg& animals = doc.Animals();
    animals.SetResidentLimit(2, 1);
    const UINT ids[] = {ID_ANIMAL_COVARIANCE_RELATIVES, ID_ANIMAL_COVARIANCE_TRAITS, ID_ANIMAL_GENE_FREQ_ANALYSIS,
                        ID_ANIMAL_GENE_PROB_ANALYSIS};
    for (UINT id : ids) {
        // Trimming before each command keeps the records unpacked by one analysis from helping the
        // next.
        animals.TrimResidentEnts(TRUE);
        CString shown;
        CDialogSteps steps({[](CWnd& d) { d.SendMessage(WM_COMMAND, IDOK); },
                            [&](CWnd& d) {
                                shown = dynamic_cast<CTextPrintDlg&>(d).GetText();
                                d.SendMessage(WM_COMMAND, IDOK);
                            }});
        // The pup is fetched by number for each command. A reference kept from before the trim
        // could point to a record that has been let go.
        NewAnimalEntCmd(&doc.Ent(e[2]), id)->Execute();
        EXPECT_EQ(steps.GetDone(), 2u) << id;
        EXPECT_FALSE(shown.IsEmpty()) << id;
    }
}

// What the dialogs do for matings (rules of the father, no sex choice) and for a section
// without polygenes.
TEST_F(AnimalGeneticAnalysesTest, DialogsFollowTheRulesRecordAndTheSectionsGenes)
{
    CString error;
    auto set = LoadGeneConfigurationText("[genes G]\nusefor all\ngene A A:50, a:50\n", error);
    ASSERT_TRUE(set) << error;
    SetCurrentGeneConfiguration(std::move(set));
    const CAnimalGeneticsRecords records(doc.Animals());
    CRegIndex* pIndex = doc.Animals().GetIndex(0);

    // No polygene: only an expression can be chosen.
    BOOL expressionChecked = FALSE, polygeneEnabled = TRUE;
    {
        CDialogSteps steps({[&](CWnd& d) {
            expressionChecked = d.IsDlgButtonChecked(IDC_COVARIANCE_EXPRESSION_RADIO) == BST_CHECKED;
            polygeneEnabled = d.GetDlgItem(IDC_COVARIANCE_POLYGENE_RADIO)->IsWindowEnabled();
        }});
        // The step only looks and does not press OK, so the dialog's result is not checked here.
        CGeneticCovarianceRelativesDlg dlg(nullptr, pIndex, e[2], 1, &records);
        dlg.DoModal();
    }
    EXPECT_TRUE(expressionChecked);
    EXPECT_FALSE(polygeneEnabled);

    // A mating's gene probabilities: the father's rules, the sex choice greyed.
    BOOL sexEnabled = TRUE, labelEnabled = TRUE;
    {
        CDialogSteps steps({[&](CWnd& d) {
            sexEnabled = d.GetDlgItem(IDC_GENETIC_ANALYSIS_SEX)->IsWindowEnabled();
            labelEnabled = d.GetDlgItem(IDC_GENETIC_ANALYSIS_SEX_LABEL)->IsWindowEnabled();
            d.SendMessage(WM_COMMAND, IDOK);
        }});
        // The last argument tells the dialog whose record decides the rules. It returns the boar
        // here, although the dialog is opened for the pup.
        CGeneProbabilitiesToolDlg dlg(nullptr, pIndex, e[2], 1, &records, [&](int) { return e[0]; });
        // Must be set before DoModal, as the step looks at the controls as soon as the window is
        // up.
        dlg.sexChoiceEnabled = FALSE;
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.sexRestriction, 2);
        EXPECT_EQ(dlg.alleleName, "A");
    }
    EXPECT_FALSE(sexEnabled);
    EXPECT_FALSE(labelEnabled);

    // A mating without a father has no gene rules: the dialog says so and ends without OK.
    CMessageBoxScript boxes;
    CGeneProbabilitiesToolDlg orphan(nullptr, pIndex, e[2], 1, &records, [](int) { return ENTRY_NONE; });
    // A code of its own lets a caller tell missing gene rules from a dialog that the user
    // cancelled.
    EXPECT_EQ(orphan.DoModal(), CGeneticAnalysisToolBaseDlg::kNoGeneRules);
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_EQ(boxes.GetAsked()[0].text.Find("Cannot determine gene rules for 'Pup'"), 0) << boxes.GetAsked()[0].text;
}

// "Select..." lists the discrete genes only (polygenes sit between them), preselects those
// typed, and writes exactly the genes chosen.
TEST_F(AnimalGeneticAnalysesTest, SelectGenesWritesTheChosenDiscreteGenes)
{
    CString error;
    auto set = LoadGeneConfigurationText(
        "[genes G]\nusefor all\ngene A A, a\npolygene weight places=0\ngene B B, b\npolygene length places=0\n"
        "gene C C, c\n",
        error);
    ASSERT_TRUE(set) << error;
    SetCurrentGeneConfiguration(std::move(set));
    const CAnimalGeneticsRecords records(doc.Animals());
    CStringArray offered, preselected;
    CString written;
    CDialogSteps steps({[&](CWnd& d) {
                            d.CheckDlgButton(IDC_GENE_FREQ_ALL, BST_UNCHECKED);
                            d.CheckDlgButton(IDC_GENE_FREQ_SPECIFIC, BST_CHECKED);
                            d.SetDlgItemText(IDC_GENE_FREQ_NAMES, "B");
                            // "Select..." opens the second window inside this call, and the second
                            // step answers it before SendMessage returns. The names read on the
                            // next line are therefore already the new ones.
                            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GENE_FREQ_SELECT, BN_CLICKED),
                                          LPARAM(d.GetDlgItem(IDC_GENE_FREQ_SELECT)->m_hWnd));
                            d.GetDlgItemText(IDC_GENE_FREQ_NAMES, written);
                            d.SendMessage(WM_COMMAND, IDOK);
                        },
                        [&](CWnd& d) {
                            auto& pick = dynamic_cast<CMultiSelStringDlg&>(d);
                            // The lists are copied because the selection window and its members
                            // are gone when the test checks them.
                            offered.Copy(pick.m_strings);
                            preselected.Copy(pick.m_selectedStrings);
                            CListBox& list = pick.GetList();
                            // Index -1 clears the whole list, removing the preselected B so that
                            // only the two rows chosen below count.
                            list.SetSel(-1, FALSE);
                            list.SetSel(0, TRUE);  // A
                            list.SetSel(2, TRUE);  // C
                            d.SendMessage(WM_COMMAND, IDOK);
                        }});
    CGeneFreqAnalysisToolDlg dlg(nullptr, doc.Animals().GetIndex(0), e[2], 1, &records);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(offered.GetSize(), 3);
    EXPECT_EQ(offered[1], "B");
    ASSERT_EQ(preselected.GetSize(), 1);
    EXPECT_EQ(preselected[0], "B");
    EXPECT_EQ(written, "A C");
    // Numbers count polygenes too: A 1, weight 2, B 3, length 4, C 5. Rows 0 and 2 of the list
    // must give 1 and 5; numbering by row would give 1 and 3.
    EXPECT_EQ(dlg.geneNumbers, (std::vector<int>{1, 5}));
}
