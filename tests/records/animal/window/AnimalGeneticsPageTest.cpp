// The animal's Genotype page worked as a user works it: the phenotype shown as the genotype is
// typed, the set-up message and greyed commands without a gene configuration, the breed's
// defaults loaded and saved (only the animal's own sex's values change), the genotype checked
// against the parents and chosen through the selection window.
#include "platform/base/FileSystem.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageBox.h"
#include "platform/window/Dialog.h"
#include "platform/window/WinApp.h"

#include "resources/animal/ids/AnimalGeneticsPage.h"
#include "resources/genetics/ids/GeneticsDialogs.h"
#include "resources/lookup/ids/LookupDialogs.h"
#include "resources/toolkit/ids/TextPrintDialog.h"

#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "registers/window/EntDlgRunner.h"

#include "ui/questions/ListDlg.h"

#include "breeding/BreedDoc.h"
#include "breeding/BreedEnt.h"
#include "genetics/GeneConfigLoader.h"
#include "genetics/Genome.h"
#include "records/animal/window/AnimalEntSheet.h"
#include "records/animal/window/AnimalGeneticsPage.h"

#include "tests/genetics/window/SelectGenotypeDriver.h"
#include "tests/records/animal/AnimalTestDoc.h"
#include "tests/records/animal/window/AnimalWindowTestEnv.h"
#include "tests/support/window/RunWhenUp.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Opens an animal in its full sheet and works the Genotype page from inside the modal call. Edit
// takes a list of steps: the first gets the sheet, and later ones get the windows that a click on
// the page opens, so a Click in the first step may return only after later steps have run. Values
// needed afterwards are copied into captured locals, as the windows are gone by the time Edit
// returns. Message boxes are collected by a CMessageBoxScript, which a test declares before Edit.
// The current gene configuration is shared state that TearDown deletes after each test.
constexpr EField kColour = a_str_breeddb_coatcolourgenotype;

class AnimalGeneticsPageTest : public ::testing::Test {
protected:
    // Without this a configuration loaded by one test would still be current in the next, and the
    // test of the greyed commands needs there to be none.
    void TearDown() override { DeleteCurrentGeneConfiguration(); }

    static void LoadStandard()
    {
        CString error;
        ASSERT_TRUE(LoadStandardGeneConfiguration(error)) << error;
    }
    static CString Text(CWnd& page, int id)
    {
        CString s;
        page.GetDlgItemText(id, s);
        return s;
    }
    static BOOL Enabled(CAnimalEntGeneticsPage& page, int id)
    {
        // Brings the buttons' state up to date at once instead of waiting for the idle update.
        // FALSE leaves controls without an update handler as they are.
        page.UpdateDialogControls(&page, FALSE);
        return page.GetDlgItem(id)->IsWindowEnabled();
    }
    static CAnimalEntGeneticsPage& ShowPage(CAnimalEntSheet& sheet)
    {
        // Activating the page is what counts as a visit. The messages are pumped before the page
        // is handed out; the reference is to a member of the sheet and is valid only while the
        // sheet exists.
        sheet.SetActivePage(&sheet.m_genetics);
        AfxPumpFor(10);
        return sheet.m_genetics;
    }
    static void Click(CWnd& page, int id)
    {
        // Sends the notification a button gives when pressed. The call is synchronous, so a modal
        // window opened by the handler has been answered and closed before the next line runs.
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(page.GetDlgItem(id)->GetSafeHwnd()));
        AfxPumpFor(10);
    }

    // Edits the animal in its full sheet; the first step works the sheet, the rest answer the
    // windows it opens.
    BOOL Edit(int nEntry, std::vector<std::function<void(CWnd&)>> steps)
    {
        // Must be built before the modal edit starts and stay alive until it ends, since the steps
        // run inside EditEntViaDlg.
        CDialogSteps run(std::move(steps));
        return doc.Animals().EditEntViaDlg(nEntry, FALSE, 0, nullptr, nullptr, awf_full_sheet);
    }

    // Declared before doc, so the environment is set up before the document is made and is still
    // there when the document is destroyed.
    CAnimalWindowTestEnv env;
    CAnimalTestDoc doc;
};

}  // namespace

TEST_F(AnimalGeneticsPageTest, WithoutAConfigurationTheCommandsAreGreyAndEachVisitSaysSo)
{
    const int n = AddAnimal(doc, {"Toffee"});
    CMessageBoxScript boxes;
    Edit(n, {[&](CWnd& w) {
             auto& sheet = dynamic_cast<CAnimalEntSheet&>(w);
             CAnimalEntGeneticsPage& page = ShowPage(sheet);
             for (int id : {IDC_ANIMAL_GENETICS_SELECT, IDC_ANIMAL_GENETICS_LOAD_BREED_DEFAULT,
                            IDC_ANIMAL_GENETICS_SAVE_BREED_DEFAULT, IDC_ANIMAL_GENETICS_VERIFY_PARENTS,
                            IDC_ANIMAL_GENETICS_VERIFY_FIELDS})
                 EXPECT_FALSE(Enabled(page, id)) << id;
             // Configure must stay usable, as it is the one command here that does not need a
             // configuration to be present.
             EXPECT_TRUE(Enabled(page, IDC_ANIMAL_GENETICS_CONFIGURE));
             // Going to the health page and back makes a second visit, which is why two set-up
             // messages are expected below.
             sheet.SetActivePage(&sheet.m_health);
             ShowPage(sheet);
         }});
    int nSetUp = 0;
    // Counts only the boxes that begin with the set-up text, so another message shown during the
    // edit does not upset the number.
    for (const auto& asked : boxes.GetAsked())
        nSetUp += asked.text.Find("You need to set up the gene configuration") == 0;
    EXPECT_EQ(nSetUp, 2);
}

TEST_F(AnimalGeneticsPageTest, ThePhenotypeFollowsTheTypedGenotype)
{
    LoadStandard();
    // The second animal is given no sex, which the last part of this test depends on.
    const auto e = AddAnimals(doc, {{"Sow", sex_female}, {"Nosex"}});
    Edit(e[0], {[&](CWnd& w) {
             CAnimalEntGeneticsPage& page = ShowPage(dynamic_cast<CAnimalEntSheet&>(w));
             page.SetDlgItemText(IDC_BREED_COATCOLOURGENOTYPE, "Aa Bb EE");
             AfxPumpFor(10);
             // The pairs the rules assume follow the phenotype.
             EXPECT_STREQ(Text(page, IDC_ANIMAL_PHENOTYPE),
                          "Computed phenotype:\r\ngolden agouti carrying chocolate + self\r\n\r\nAssumed "
                          "genotype:\r\nCC PP rnrn SS rr LL RxRx SaSa HrHr X1X1");
             EXPECT_TRUE(Enabled(page, IDC_ANIMAL_GENETICS_SELECT));
             // The record is checked after the edit, and pressing OK is what stores the typed
             // genotype there.
             dynamic_cast<CAnimalEntSheet&>(w).PressButton(PSBTN_OK);
         }});
    EXPECT_EQ(doc.Ent(e[0]).GetTextFieldVal(kColour), "Aa Bb EE");

    Edit(e[1], {[&](CWnd& w) {
             CAnimalEntGeneticsPage& page = ShowPage(dynamic_cast<CAnimalEntSheet&>(w));
             page.SetDlgItemText(IDC_BREED_COATCOLOURGENOTYPE, "aa");
             AfxPumpFor(10);
             EXPECT_STREQ(Text(page, IDC_ANIMAL_PHENOTYPE), "Computed phenotype:\r\nunavailable - sex not specified");
             // The standard configuration is loaded, so the missing sex alone greys the command.
             EXPECT_FALSE(Enabled(page, IDC_ANIMAL_GENETICS_SELECT));
         }});
}

TEST_F(AnimalGeneticsPageTest, SexSpecificBreedDefaultsLoadAndSaveOnlyTheOwnSex)
{
    LoadStandard();
    {
        // The flag is a number and is set through m_pRef; the genotypes are texts set through
        // m_pText. The male, female and common values all differ, so a value taken from or written
        // to the wrong field shows up.
        LinkedFieldItem items[4];
        items[0].Init(breeddb_flag_hassexspecificgenotypes, nullptr);
        *items[0].m_pRef = 1;
        items[1].Init(a_str_breeddb_coatcolourgenotype_male, nullptr);
        *items[1].m_pText = "AA";
        items[2].Init(a_str_breeddb_coatcolourgenotype_female, nullptr);
        *items[2].m_pText = "aa";
        items[3].Init(a_str_breeddb_coatcolourgenotype, nullptr);
        *items[3].m_pText = "Aa";
        // The count must match the items filled in above. The breed is stored before an animal
        // refers to it by name.
        ASSERT_TRUE(UpdateBreedDataFileEntry("Dutch Red", 4, items));
    }
    const auto e = AddAnimals(doc, {{"Boar", sex_male}, {"Nosex"}});
    EditAnimal(doc, e[0], [](CEnt& a) { a.SetTextFieldVal(a_str_breeddb_full, "Dutch Red"); });
    EditAnimal(doc, e[1], [](CEnt& a) { a.SetTextFieldVal(a_str_breeddb_full, "Dutch Red"); });

    CMessageBoxScript boxes;
    Edit(e[0], {[&](CWnd& w) {
             CAnimalEntGeneticsPage& page = ShowPage(dynamic_cast<CAnimalEntSheet&>(w));
             Click(page, IDC_ANIMAL_GENETICS_LOAD_BREED_DEFAULT);
             // The boar must get the male value: the female field would give "aa" and the common
             // one "Aa".
             EXPECT_STREQ(Text(page, IDC_BREED_COATCOLOURGENOTYPE), "AA");
             // The new text matches none of the three stored values, so finding it in the breed's
             // male field proves that the save wrote it.
             page.SetDlgItemText(IDC_BREED_COATCOLOURGENOTYPE, "Aa EE");
             Click(page, IDC_ANIMAL_GENETICS_SAVE_BREED_DEFAULT);
         }});
    CBreedDoc* pBreeds = GetBreedDatabase();
    // Reads the breed back from the breed database by its key text rather than from the page, so
    // the check covers what was really saved.
    CEnt* pBreed = pBreeds->GetLookupReg()->GetEnt(pBreeds->FindEntByKeyText(a_str_breeddb_full, "Dutch Red"));
    EXPECT_EQ(pBreed->GetTextFieldVal(a_str_breeddb_coatcolourgenotype_male), "Aa EE");
    EXPECT_EQ(pBreed->GetTextFieldVal(a_str_breeddb_coatcolourgenotype_female), "aa");
    EXPECT_EQ(pBreed->GetTextFieldVal(a_str_breeddb_coatcolourgenotype), "Aa");

    // Without its sex the animal cannot take sex-specific defaults.
    const size_t before = boxes.GetAsked().size();
    Edit(e[1], {[&](CWnd& w) {
             CAnimalEntGeneticsPage& page = ShowPage(dynamic_cast<CAnimalEntSheet&>(w));
             Click(page, IDC_ANIMAL_GENETICS_LOAD_BREED_DEFAULT);
             // The box stays empty: the common value "Aa" is not used as a substitute when the sex
             // is unknown.
             EXPECT_STREQ(Text(page, IDC_BREED_COATCOLOURGENOTYPE), "");
         }});
    int nWarned = 0;
    for (size_t i = before; i < boxes.GetAsked().size(); ++i)
        nWarned += boxes.GetAsked()[i].text.Find("are specified separately for each sex") >= 0;
    EXPECT_EQ(nWarned, 1);
}

TEST_F(AnimalGeneticsPageTest, ConflictingParentsListTheirPossibleOffspring)
{
    LoadStandard();
    const auto e = AddAnimals(doc, {{"Boar", sex_male}, {"Sow", sex_female}, {"Child", sex_male, -1, -2}});
    EditAnimal(doc, e[0], [](CEnt& a) { a.SetTextFieldVal(kColour, "Aa EE"); });
    EditAnimal(doc, e[1], [](CEnt& a) { a.SetTextFieldVal(kColour, "aa EE"); });
    // A boar Aa and a sow aa can pass on only Aa or aa, so AA in the child is a conflict. EE is
    // the same in all three and cannot be the cause.
    EditAnimal(doc, e[2], [](CEnt& a) { a.SetTextFieldVal(kColour, "AA EE"); });
    CStringArray offspring;
    CString listCaption;
    int shownRows = 0;
    CMessageBoxScript boxes;
    Edit(e[2], {[&](CWnd& w) {
                    CAnimalEntGeneticsPage& page = ShowPage(dynamic_cast<CAnimalEntSheet&>(w));
                    // This click returns only after the next two steps have answered the question
                    // with Yes and seen the list.
                    Click(page, IDC_ANIMAL_GENETICS_VERIFY_PARENTS);
                },
                [](CWnd& question) { dynamic_cast<CDialog&>(question).EndDialog(IDYES); },
                [&](CWnd& list) {
                    list.GetWindowText(listCaption);
                    // Both the strings given to the dialog and the rows in its list box are taken,
                    // so strings that never reach the screen are noticed.
                    offspring.Copy(dynamic_cast<CListDlg&>(list).m_strings);
                    shownRows = dynamic_cast<CListDlg&>(list).GetList().GetCount();
                }});
    EXPECT_EQ(listCaption, ExpandTerms("Possible ~Genotypes~"));
    ASSERT_EQ(offspring.GetSize(), 2);
    EXPECT_EQ(shownRows, 2);
    EXPECT_NE(offspring[0].Find("50.00%"), -1) << offspring[0];
    // The two offspring are equally likely, at 50% each. The rows are joined so that the test does
    // not depend on which comes first.
    EXPECT_NE((offspring[0] + offspring[1]).Find("Aa EE"), -1);
    EXPECT_NE((offspring[0] + offspring[1]).Find("aa EE"), -1);

    // Agreeing parents: one message saying so.
    EditAnimal(doc, e[2], [](CEnt& a) { a.SetTextFieldVal(kColour, "Aa EE"); });
    // Marks where the second edit's messages begin, so that the first one after it can be checked
    // by index.
    const size_t before = boxes.GetAsked().size();
    Edit(e[2],
         {[&](CWnd& w) { Click(ShowPage(dynamic_cast<CAnimalEntSheet&>(w)), IDC_ANIMAL_GENETICS_VERIFY_PARENTS); }});
    ASSERT_GT(boxes.GetAsked().size(), before);
    EXPECT_EQ(boxes.GetAsked()[before].text.Find(
                  ExpandTerms("~Genotype~ appears to be consistent with the ~genotypes~ of the parents")),
              0);
}

TEST_F(AnimalGeneticsPageTest, SelectGenotypeSpreadsTheChoiceOverTheFields)
{
    LoadStandard();
    const int n = AddAnimal(doc, {"Sow", sex_female});
    // Both pairs start in the coat colour field. The choice may move them to other fields, which
    // is why all six are read at the end.
    EditAnimal(doc, n, [](CEnt& a) { a.SetTextFieldVal(kColour, "aa EE"); });
    CString caption;
    CMessageBoxScript boxes;
    Edit(n, {[&](CWnd& w) {
                 CAnimalEntGeneticsPage& page = ShowPage(dynamic_cast<CAnimalEntSheet&>(w));
                 Click(page, IDC_ANIMAL_GENETICS_SELECT);
                 // Click has returned, so the selector is already closed and its choice is on the
                 // page when the sheet's OK stores the record.
                 dynamic_cast<CAnimalEntSheet&>(w).PressButton(PSBTN_OK);
             },
             [&](CWnd& selector) {
                 selector.GetWindowText(caption);
                 selector.SendMessage(WM_COMMAND, IDOK);
             }});
    EXPECT_EQ(caption, ExpandTerms("Select ~Genotype~"));
    CString all;
    for (EField f : {a_str_breeddb_breedgenotype, a_str_breeddb_coatcolourgenotype, a_str_breeddb_coatpatterngenotype,
                     a_str_breeddb_eyecolourgenotype, a_str_breeddb_othergenotype, a_str_breeddb_diseasegenotype})
        all += " " + doc.Ent(n).GetTextFieldVal(f);
    EXPECT_NE(all.Find("aa"), -1) << all;
    EXPECT_NE(all.Find("EE"), -1) << all;
}

// On the standard configuration the selection window is a sheet; its OK takes the choice into
// the page's genotype boxes, and the record keeps it.
TEST_F(AnimalGeneticsPageTest, SelectGenotypeOKFillsTheGenotypeBoxes)
{
    LoadStandard();
    const int n = AddAnimal(doc, {"Sow", sex_female});
    CMessageBoxScript boxes;
    SSelectGenotypeSeen seen;
    CString shown;
    Edit(n, {[&](CWnd& w) {
                 CAnimalEntGeneticsPage& page = ShowPage(dynamic_cast<CAnimalEntSheet&>(w));
                 Click(page, IDC_ANIMAL_GENETICS_SELECT);
                 // Read before the sheet's OK, while the page still exists, so that shown holds
                 // the boxes and stored below holds the record.
                 for (int id : {IDC_BREED_BREEDGENOTYPE, IDC_BREED_COATCOLOURGENOTYPE, IDC_BREED_COATPATTERNGENOTYPE,
                                IDC_BREED_EYECOLOURGENOTYPE, IDC_BREED_OTHERGENOTYPE, IDC_BREED_DISEASEGENOTYPE})
                     AppendWithSpace(shown, Text(page, id));
                 dynamic_cast<CAnimalEntSheet&>(w).PressButton(PSBTN_OK);
             },
             [&](CWnd& selector) {
                 // The helper makes the choices in the selector, presses its OK and returns what
                 // it saw, since the window cannot be asked later.
                 seen = ChooseAndPressOK(selector, {"Self", "Chocolate"});
             }});
    EXPECT_EQ(seen.caption, ExpandTerms("Select ~Genotype~"));
    // Position 0 requires the genotype to begin with these pairs, the choices Self and Chocolate
    // giving aa and bb; further pairs may follow.
    EXPECT_EQ(seen.genotype.Find("aa bb EE PP"), 0) << seen.genotype;
    EXPECT_NE(seen.phenotype.Find("chocolate"), -1) << seen.phenotype;
    EXPECT_TRUE(seen.closedByOK);
    for (const auto& asked : boxes.GetAsked())
        EXPECT_EQ(asked.text.Find("at most"), -1) << asked.text;
    CString stored;
    for (EField f : {a_str_breeddb_breedgenotype, a_str_breeddb_coatcolourgenotype, a_str_breeddb_coatpatterngenotype,
                     a_str_breeddb_eyecolourgenotype, a_str_breeddb_othergenotype, a_str_breeddb_diseasegenotype})
        AppendWithSpace(stored, doc.Ent(n).GetTextFieldVal(f));
    // Each pair is looked for by itself, because the pairs are spread over several fields and need
    // not stand next to each other.
    for (const char* pair : {"aa", "bb", "EE", "PP"}) {
        EXPECT_NE(shown.Find(pair), -1) << shown;
        EXPECT_NE(stored.Find(pair), -1) << stored;
    }
}

TEST_F(AnimalGeneticsPageTest, GeneConfigurationPredictsATestMating)
{
    // The stream below does not create folders, so the data folder must exist before the file is
    // written.
    CreateFolder(GetDataFolder());
    {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the page is opened. The second rules section makes the choice of Agouti
        // in the list a real one.
        std::ofstream(AppendPath(GetDataFolder(), "Genetics.Txt").GetString(), std::ios::binary)
            << "[genes G]\nusefor all\ngene A A:60, a:40\n[rules Agouti]\nbaseon G\nA,- say agouti\naa say self\n"
               "[rules Plain]\nbaseon G\nalways say plain\n";
    }
    const int n = AddAnimal(doc, {"Sow", sex_female});
    CString caption, prediction;
    CMessageBoxScript boxes;
    Edit(n, {[&](CWnd& w) {
                 CAnimalEntGeneticsPage& page = ShowPage(dynamic_cast<CAnimalEntSheet&>(w));
                 Click(page, IDC_ANIMAL_GENETICS_CONFIGURE);
             },
             [&](CWnd& d) {
                 d.GetWindowText(caption);
                 auto* pList = static_cast<CListBox*>(d.GetDlgItem(IDC_GENETICS_RULE_SETS));
                 // Choosing a row from code sends no notification, so the selection change is sent
                 // by hand on the next line. Without it the dialog would not learn of the choice.
                 pList->SetCurSel(pList->FindStringExact(-1, "Agouti"));
                 d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GENETICS_RULE_SETS, LBN_SELCHANGE), LPARAM(pList->m_hWnd));
                 for (int id : {IDC_GENETICS_FEMALE_GENOTYPE, IDC_GENETICS_MALE_GENOTYPE}) {
                     d.SetDlgItemText(id, "Aa");
                     // The change notice is sent explicitly for each parent, before Predict is
                     // pressed.
                     d.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), LPARAM(d.GetDlgItem(id)->m_hWnd));
                 }
                 d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GENETICS_PREDICT, BN_CLICKED),
                               LPARAM(d.GetDlgItem(IDC_GENETICS_PREDICT)->m_hWnd));
                 // Predict is handled inside the SendMessage above, so the text can be read at
                 // once, while the dialog is still open.
                 d.GetDlgItemText(IDC_TEXT_PRINT_TEXT, prediction);
             }});
    EXPECT_EQ(caption, "Configure Mendelian Genetics");
    EXPECT_NE(prediction.Find("Rules section: Agouti\r\n"), -1) << prediction;
    // Aa with Aa gives AA 25%, Aa 50% and aa 25%. The 60 and 40 given for the alleles do not
    // change this, as both parents' genotypes are stated.
    for (const char* percent : {"25.00%", "50.00%"})
        EXPECT_NE(prediction.Find(percent), -1) << prediction;
}

TEST_F(AnimalGeneticsPageTest, VerifyAgainstBreedFieldsNamesTheConsistentFields)
{
    LoadStandard();
    // The first genotype settles no breed field and no variety is entered. The second fits the
    // variety himalayan, so exactly one field is checked and named.
    struct {
        const char* genotype;
        const char* variety;
        const char* said;
    } const cases[] = {
        {"aa EE", "", "Cannot determine any breed field values for the stated genotype."},
        {"caca aa BB EE", "himalayan",
         "1 field(s) checked and found to be consistent with the stated genotype: Variety"},
    };
    for (const auto& c : cases) {
        const int n = AddAnimal(doc, {"Sow", sex_female});
        EditAnimal(doc, n, [&](CEnt& a) {
            a.SetTextFieldVal(kColour, c.genotype);
            // An empty string in the table means that the animal's variety is left unset.
            if (*c.variety)
                a.SetTextFieldVal(a_str_breeddb_var, c.variety);
        });
        // A new script for each case makes index 0 the first message of that case and not one left
        // from the case before.
        CMessageBoxScript boxes;
        Edit(n,
             {[&](CWnd& w) { Click(ShowPage(dynamic_cast<CAnimalEntSheet&>(w)), IDC_ANIMAL_GENETICS_VERIFY_FIELDS); }});
        ASSERT_GE(boxes.GetAsked().size(), 1u) << c.genotype;
        EXPECT_EQ(boxes.GetAsked()[0].text.Find(c.said), 0) << boxes.GetAsked()[0].text;
    }
}
