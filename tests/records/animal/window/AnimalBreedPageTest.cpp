// The Breed page and its check against the breed data file: the gestation period by sex, the
// question when the animal's breed fields differ from its breed's entry (the animal brought into
// line, or the entry), a missing entry added, values missing from the standard lists added, and
// Cancel stopping the save.
#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/lookup/ids/LookupDialogs.h"
#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/MsgBox.h"

#include "registers/window/EntDlgRunner.h"
#include "registers/window/RegIndexListWnd.h"

#include "ui/questions/RadioQuestionDlg.h"

#include "breeding/BreedDoc.h"
#include "breeding/window/LookupSelectorPopup.h"
#include "breeding/window/LookupWindowServices.h"
#include "records/animal/window/AnimalEntSheet.h"

#include "tests/records/animal/AnimalTestDoc.h"
#include "tests/records/animal/window/AnimalWindowTestEnv.h"
#include "tests/support/window/RunWhenUp.h"

#include <gtest/gtest.h>

namespace {

// Checks an animal against the breed data file in two ways: by calling ReconcileWithBreedDataFile
// on an unsaved record, and by working the Breed page of the animal sheet. The fixture supplies
// the window environment, a document and Dutch Red's variety as read from the breed database at
// the start of the test. A sheet or question runs inside the call that opens it, so its answers
// must be set up in CDialogSteps or CMessageBoxScript before that call. The script objects also
// record what was asked, which is how the tests show that a question did or did not appear.
class AnimalBreedPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CString var;
        GetBreedDatabase()->FetchEntFieldValues(a_str_breeddb_full, "Dutch Red", a_str_breeddb_var, &var, 0);
        dutchVar = var;
        // An empty variety would make the later comparisons pass without showing anything. A fatal
        // failure here keeps the test body from running at all.
        ASSERT_FALSE(dutchVar.IsEmpty());
    }
    void TearDown() override
    {
        // MakeAnimal's record is never added to the register, so nothing but the fixture gives it
        // up. Tests that work through the sheet leave pAnimal null. TearDown runs before the
        // members are destroyed, so doc can still take the record back.
        if (pAnimal)
            doc.Animals().DiscardNewEnt(pAnimal);
    }
    // Answers the breed file question with the option, or Cancel (-1).
    static std::function<void(CWnd&)> Answer(int nOption)
    {
        // nOption is captured by value because the returned function runs long after Answer has
        // returned.
        return [nOption](CWnd& wnd) {
            // A cast to a reference throws when another kind of window came up, so the test fails
            // there instead of reading the wrong dialog.
            auto& question = dynamic_cast<CRadioQuestionDlg&>(wnd);
            CString text;
            question.GetDlgItemText(IDC_RADIO_QUESTION_MESSAGE, text);
            EXPECT_NE(text.Find("Dutch Red"), -1) << text.GetString();
            // Cancel has to leave before the array below, as -1 is no valid index into ids.
            if (nOption < 0) {
                question.EndDialog(IDCANCEL);
                return;
            }
            const int ids[3] = {IDC_RADIO_QUESTION_FIRST, IDC_ANIMAL_BREED_OPTION2, IDC_ANIMAL_BREED_OPTION3};
            question.CheckRadioButton(ids[0], ids[2], ids[nOption]);
            // The command is sent, not posted, so the dialog's OK handling has finished when the
            // step returns.
            question.SendMessage(WM_COMMAND, IDOK);
        };
    }

    // A new female, not added.
    void MakeAnimal()
    {
        pAnimal = doc.Animals().NewEnt();
        pAnimal->SetBOOLFieldVal(a_flag_male, FALSE);
    }

    // Members are built in this order and destroyed in reverse, so the window environment is there
    // for the whole life of the document.
    CAnimalWindowTestEnv env;
    CAnimalTestDoc doc;
    CEnt* pAnimal = nullptr;
    // The variety before a test changes anything. It stays as it was even when a test writes a new
    // variety into the breed's entry.
    CString dutchVar;
};

// One animal goes through four calls, each starting from what the last one left. Its variety is
// "Odd", stays "Odd" after Cancel, becomes dutchVar, then is set to "Speckled" and written to the
// entry, after which the two agree.
TEST_F(AnimalBreedPageTest, ADifferingAnimalIsBroughtIntoLineWithItsBreedOrTheBreedWithIt)
{
    MakeAnimal();
    pAnimal->SetTextFieldVal(a_str_breeddb_full, "Dutch Red");
    pAnimal->SetTextFieldVal(a_str_breeddb_var, "Odd");
    // Cancel stops the save and changes nothing.
    {
        CDialogSteps steps({Answer(-1)});
        // The second argument turns on the check against the standard lists and the third the
        // check against the breed's entry. Only the entry is compared here, so one radio question
        // is all that can come.
        EXPECT_FALSE(ReconcileWithBreedDataFile(*pAnimal, FALSE, TRUE, nullptr));
        EXPECT_EQ(steps.GetDone(), 1u);
    }
    EXPECT_EQ(pAnimal->GetTextFieldVal(a_str_breeddb_var), "Odd");
    // The animal takes the breed's values; no list question follows.
    {
        // Both checks are on in this call. The script has no answers because the variety just
        // taken from the breed should give the list check nothing to ask.
        CMessageBoxScript script;
        CDialogSteps steps({Answer(0)});
        EXPECT_TRUE(ReconcileWithBreedDataFile(*pAnimal, TRUE, TRUE, nullptr));
        EXPECT_TRUE(script.GetAsked().empty());
    }
    EXPECT_EQ(pAnimal->GetTextFieldVal(a_str_breeddb_var), dutchVar);
    // The breed entry takes the animal's values.
    pAnimal->SetTextFieldVal(a_str_breeddb_var, "Speckled");
    {
        CDialogSteps steps({Answer(1)});
        EXPECT_TRUE(ReconcileWithBreedDataFile(*pAnimal, FALSE, TRUE, nullptr));
    }
    CString var;
    // Read again from the database, as dutchVar still holds the old variety and the animal's own
    // field would not show that the entry changed.
    GetBreedDatabase()->FetchEntFieldValues(a_str_breeddb_full, "Dutch Red", a_str_breeddb_var, &var, 0);
    EXPECT_EQ(var, "Speckled");
    // In line now: nothing is asked.
    CDialogSteps none({});
    EXPECT_TRUE(ReconcileWithBreedDataFile(*pAnimal, FALSE, TRUE, nullptr));
    EXPECT_EQ(none.GetDone(), 0u);
}

// The same new breed name is tried three times and only the short breed differs: empty, then one
// already in use, then a unique one. The first two must stop the save.
TEST_F(AnimalBreedPageTest, AMissingBreedIsAddedOnlyWithAUniqueShortBreed)
{
    MakeAnimal();
    pAnimal->SetTextFieldVal(a_str_breeddb_full, "Moonbeam");
    {
        // Yes agrees to add the entry and OK closes the message that refuses it, hence two boxes
        // and a result of FALSE.
        CMessageBoxScript script({IDYES, IDOK});
        EXPECT_FALSE(ReconcileWithBreedDataFile(*pAnimal, FALSE, TRUE, nullptr));
        ASSERT_EQ(script.GetAsked().size(), 2u);
        EXPECT_NE(script.GetAsked()[1].text.Find("before an entry can be added"), -1);
    }
    CString dutchShort;
    // Taking the short breed from Dutch Red's own entry makes sure that it collides, whatever text
    // the data file holds there.
    GetBreedDatabase()->FetchEntFieldValues(a_str_breeddb_full, "Dutch Red", a_str_breeddb_short, &dutchShort, 0);
    pAnimal->SetTextFieldVal(a_str_breeddb_short, dutchShort);
    {
        CMessageBoxScript script({IDYES, IDOK});
        EXPECT_FALSE(ReconcileWithBreedDataFile(*pAnimal, FALSE, TRUE, nullptr));
        ASSERT_EQ(script.GetAsked().size(), 2u);
        EXPECT_NE(script.GetAsked()[1].text.Find("existing record"), -1);
    }
    pAnimal->SetTextFieldVal(a_str_breeddb_short, "MB");
    {
        CMessageBoxScript script({IDYES});
        EXPECT_TRUE(ReconcileWithBreedDataFile(*pAnimal, FALSE, TRUE, nullptr));
    }
    // Looking the breed up by its full name shows that the entry was stored, which the TRUE result
    // alone would not.
    EXPECT_NE(GetBreedDatabase()->FindEntByKeyText(a_str_breeddb_full, "Moonbeam"), ENTRY_NONE);
    // Cancel of the question stops the save.
    pAnimal->SetTextFieldVal(a_str_breeddb_full, "Sunbeam");
    CMessageBoxScript cancel({IDCANCEL});
    EXPECT_FALSE(ReconcileWithBreedDataFile(*pAnimal, FALSE, TRUE, nullptr));
}

TEST_F(AnimalBreedPageTest, ValuesMissingFromTheStandardListsAreOfferedForThem)
{
    MakeAnimal();
    pAnimal->SetTextFieldVal(a_str_breeddb_var, "Zebra");
    CString upper = dutchVar;
    upper.MakeUpper();
    pAnimal->SetTextFieldVal(a_str_breeddb_eyecolour, "Purple");
    {
        // One Yes covers both values: variety and eye colour are listed in the same message, so a
        // single box is expected.
        CMessageBoxScript script({IDYES});
        EXPECT_TRUE(ReconcileWithBreedDataFile(*pAnimal, TRUE, FALSE, nullptr));
        ASSERT_EQ(script.GetAsked().size(), 1u);
        EXPECT_NE(script.GetAsked()[0].text.Find("= 'Zebra'"), -1);
        EXPECT_NE(script.GetAsked()[0].text.Find("= 'Purple'"), -1);
    }
    CStringArray values;
    GetBreedDatabase()->GetDropDownValues(a_str_breeddb_var, values, TRUE);
    BOOL bFound = FALSE;
    // The whole list is searched, so the test does not depend on where a new value is placed.
    for (int i = 0; i < values.GetSize(); ++i)
        bFound |= values[i] == "Zebra";
    EXPECT_TRUE(bFound);
    // A value that differs from a list entry only in case is there already.
    pAnimal->SetTextFieldVal(a_str_breeddb_var, upper);
    // With the eye colour gone, the upper-case variety is the one value of the two left for the
    // check to judge.
    pAnimal->ClearFieldVal(a_str_breeddb_eyecolour);
    CMessageBoxScript none;
    EXPECT_TRUE(ReconcileWithBreedDataFile(*pAnimal, TRUE, FALSE, nullptr));
    EXPECT_TRUE(none.GetAsked().empty());
}

TEST_F(AnimalBreedPageTest, TheGestationPeriodFollowsTheSexAndANonStandardBreedIsNotChecked)
{
    CScopedPref entry("UpdateBreedDatabaseDuringAnimalEntry", 1);
    // The step below works m_general, the page of the full sheet, so the simplified sheet must be
    // off.
    CScopedPref full("UseSimplifiedAnimalEntSheet", 0);
    CMessageBoxScript script;
    int nEntry = ENTRY_NONE;
    CDialogSteps steps({[&](CWnd& wnd) {
        auto& sheet = dynamic_cast<CAnimalEntSheet&>(wnd);
        sheet.m_general.SetDlgItemText(IDC_ANIMAL_NAME, "Dot");
        // The sex is set before the Breed page is shown, because the page's gestation box follows
        // it: filled and enabled for this button, empty and disabled for the male one.
        sheet.m_general.CheckRadioButton(IDC_ANIMAL_SEX, IDC_ANIMAL_SEX_UNKNOWN, IDC_ANIMAL_SEX);
        sheet.SetActivePage(&sheet.m_breed);
        CString days;
        sheet.m_breed.GetDlgItemText(IDC_BREED_GESTATION, days);
        EXPECT_EQ(days, "68");
        EXPECT_TRUE(sheet.m_breed.GetDlgItem(IDC_BREED_GESTATION)->IsWindowEnabled());
        sheet.m_breed.SetDlgItemText(IDC_BREED_GESTATION, "1001");
        sheet.PressButton(PSBTN_OK);  // refused: out of range
        // ContinueModal is still TRUE, so OK did not end the sheet and the same step can correct
        // the number and press OK again.
        EXPECT_TRUE(sheet.ContinueModal());
        sheet.m_breed.SetDlgItemText(IDC_BREED_GESTATION, "70");
        // This name is meant to have no entry, so without the non-standard tick below a question
        // about the missing breed would be expected as a second box.
        sheet.m_breed.SetDlgItemText(IDC_BREED_FULL, "Nowhere Breed");
        sheet.m_breed.CheckDlgButton(IDC_ANIMAL_NONSTANDARD, BST_CHECKED);
        sheet.PressButton(PSBTN_OK);
    }});
    ASSERT_TRUE(doc.Animals().NewEntBasedOn(nullptr, nullptr, 0, 0, 0, nullptr, &nEntry));
    ASSERT_EQ(script.GetAsked().size(), 1u);  // the range message only: a non-standard breed is not checked
    EXPECT_EQ(doc.Ent(nEntry).GetTextFieldVal(a_str_breeddb_gestation), "70");
    // A male has no gestation period.
    CDialogSteps male({[&](CWnd& wnd) {
        auto& sheet = dynamic_cast<CAnimalEntSheet&>(wnd);
        sheet.m_general.CheckRadioButton(IDC_ANIMAL_SEX, IDC_ANIMAL_SEX_UNKNOWN, IDC_ANIMAL_SEX_MALE);
        sheet.SetActivePage(&sheet.m_breed);
        CString days;
        sheet.m_breed.GetDlgItemText(IDC_BREED_GESTATION, days);
        EXPECT_EQ(days, "");
        EXPECT_FALSE(sheet.m_breed.GetDlgItem(IDC_BREED_GESTATION)->IsWindowEnabled());
        sheet.PressButton(PSBTN_OK);
    }});
    doc.Animals().EditEntViaDlg(nEntry, FALSE, 0, nullptr);
    // The stored 70 must be gone from the record after OK, not just hidden on the page while the
    // male button is set.
    EXPECT_TRUE(doc.Ent(nEntry).IsFieldEmpty(a_str_breeddb_gestation));
}

}  // namespace

namespace {

TEST_F(AnimalBreedPageTest, ANewAnimalStartsWithTheDefaultBreed)
{
    CBreedDoc& breeds = *GetBreedDatabase();
    // SetUp has already read a variety from Dutch Red, so the lookup finds an entry here.
    breeds.SetDefaultEntNo(breeds.FindEntByKeyText(a_str_breeddb_full, "Dutch Red"));
    CMessageBoxScript script;
    CString shown;
    CDialogSteps steps({[&](CWnd& wnd) {
        auto& sheet = dynamic_cast<CAnimalEntSheet&>(wnd);
        // Read from the record being edited while the sheet is open, and kept in a local, since
        // Cancel means that no stored animal is left to look at.
        shown = sheet.GetEnt()->GetTextFieldVal(a_str_breeddb_var);
        sheet.PressButton(PSBTN_CANCEL);
    }});
    doc.Animals().NewEntBasedOn(nullptr, nullptr, 0, awf_simplified_sheet, 0, nullptr, nullptr);
    EXPECT_EQ(shown, dutchVar);
}

}  // namespace

namespace {

// As the user does it: Choose From Standard Breeds on the Breed page, "Self Black" typed into the
// list and Enter, then OK while the Breed page shows; the window opened again shows the breed.
TEST_F(AnimalBreedPageTest, AStandardBreedChosenOnTheBreedPageIsStoredByOkThere)
{
    // The Breed page's choose button opens its list through the openSelectorPopup hook. The hook
    // outlives the test, so the last line clears it again.
    InstallLookupSelectorPopup();
    CMessageBoxScript script;
    struct SShown {
        CString full, variety, group, eyes;
    };
    // One reader serves both openings of the sheet, so the chosen and the reopened values come
    // from the same four controls.
    auto read = [](CWnd& page) {
        SShown shown;
        page.GetDlgItemText(IDC_BREED_FULL, shown.full);
        page.GetDlgItemText(IDC_BREED_VARIETY, shown.variety);
        page.GetDlgItemText(IDC_BREED_GROUP, shown.group);
        page.GetDlgItemText(IDC_BREED_EYECOLOUR, shown.eyes);
        return shown;
    };
    SShown chosen, reopened;
    int nEntry = ENTRY_NONE;
    CDialogSteps steps({[&](CWnd& wnd) {
        auto& sheet = dynamic_cast<CAnimalEntSheet&>(wnd);
        sheet.m_simplified.SetDlgItemText(IDC_ANIMAL_NAME, "Inky");
        sheet.m_simplified.CheckRadioButton(IDC_ANIMAL_SEX, IDC_ANIMAL_SEX_UNKNOWN, IDC_ANIMAL_SEX);
        sheet.SetActivePage(&sheet.m_breed);
        AfxSimulateClick(sheet.m_breed.GetDlgItem(IDC_ANIMAL_BREED_SELECT)->GetSafeHwnd());
        // The popup should have taken the focus on the click. FromHandlePermanent gives only
        // windows that already have a lasting CWnd object, so the cast tests the real popup and
        // not a temporary wrapper.
        auto* pPopup = dynamic_cast<CRegIndexPopupWnd*>(CWnd::FromHandlePermanent(::GetFocus()));
        ASSERT_NE(pPopup, nullptr);
        AfxSimulateTyping(pPopup->m_hWnd, "self black");
        AfxSimulateKey(pPopup->m_hWnd, VK_RETURN);
        // Lets waiting messages be handled, so the choice has reached the page before its fields
        // are read.
        AfxPumpFor(10);
        chosen = read(sheet.m_breed);
        sheet.PressButton(PSBTN_OK);
    }});
    ASSERT_TRUE(doc.Animals().NewEntBasedOn(nullptr, nullptr, 0, awf_simplified_sheet, 0, nullptr, &nEntry));
    EXPECT_EQ(chosen.full, "Self Black");
    EXPECT_EQ(chosen.variety, "Black");
    EXPECT_EQ(chosen.group, "Self");
    EXPECT_EQ(chosen.eyes, "Dark");
    // What the record holds itself (an empty field is not taken from the breed).
    CEnt& animal = doc.Ent(nEntry);
    EXPECT_EQ(animal.GetTextOrDefault(a_str_breeddb_full, ""), "Self Black");
    EXPECT_EQ(animal.GetTextOrDefault(a_str_breeddb_var, ""), "Black");
    EXPECT_EQ(animal.GetTextOrDefault(a_str_breeddb_group, ""), "Self");
    EXPECT_EQ(animal.GetTextOrDefault(a_str_breeddb_eyecolour, ""), "Dark");
    CDialogSteps again({[&](CWnd& wnd) {
        auto& sheet = dynamic_cast<CAnimalEntSheet&>(wnd);
        sheet.SetActivePage(&sheet.m_breed);
        reopened = read(sheet.m_breed);
        sheet.PressButton(PSBTN_CANCEL);
    }});
    doc.Animals().EditEntViaDlg(nEntry, FALSE, 0, nullptr, nullptr, awf_simplified_sheet);
    EXPECT_EQ(reopened.variety, "Black");
    EXPECT_EQ(reopened.group, "Self");
    EXPECT_EQ(reopened.eyes, "Dark");
    LookupWindowServices().openSelectorPopup = nullptr;
}

}  // namespace
