/*
 * Runs the vaccination record's edit sheet with scripted steps standing in for a user, then checks
 * what the page showed, what was stored, and what the record's menus hold. Each sheet test sets up
 * its CDialogSteps script before it calls CreateAndEditEnt, because that call shows the sheet. The
 * script copies what it sees into locals, and the checks come after the call, when the page can no
 * longer be asked. The page gets its type names and its types window through static hooks shared
 * by the whole program, so a test that replaces one has to put it back.
 */
#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"
#include "platform/gdi/Picture.h"
#include "platform/window/Menu.h"
#include "platform/window/WinApp.h"

#include "resources/jabrec/ids/JabRecDialogs.h"

#include "foundation/MsgBox.h"
#include "foundation/Terms.h"
#include "foundation/window/ToolkitGlobals.h"

#include "database/window/EntMenus.h"
#include "registers/window/EntDlgRunner.h"
#include "registers/window/EntKindWindows.h"

#include "ui/MyDialog.h"
#include "ui/controls/MyMenu.h"
#include "ui/controls/MyToolTipCtrl.h"

#include "records/jabrec/JabRecEnt.h"
#include "records/jabrec/window/JabRecEntSheet.h"
#include "records/jabrec/window/JabRecKindWindows.h"
#include "records/vetrec/VetRecEnt.h"

#include "tests/records/CareTestDoc.h"
#include "tests/support/window/IconTheme.h"
#include "tests/support/window/RunWhenUp.h"

#include <gtest/gtest.h>

namespace {
class JabRecWindowTest : public ::testing::Test {
protected:
    // The page's type names are replaced after the kind's windows are registered, so the three
    // names below are the ones that stay. The contact is added before the animal because the
    // animal takes the contact's entry number.
    void SetUp() override
    {
        RegisterEntKindWindows(GetJabRecKindWindows());
        InstallEntDlgRunner();
        CCareTestDoc::s_now = UtcSeconds(2026, 6, 1, 12, 0);
        usual = doc.AddContact("Dr Usual");
        tess = doc.AddAnimal("Tess", usual);
        CJabRecEntGeneralPage::VaccinationTypeNames() = [](CRegDoc*, CStringArray& names) {
            for (const char* n : {"Myxomatosis", "Booster", "Rabies"})
                names.Add(n);
        };
    }
    void TearDown() override
    {
        CJabRecEntGeneralPage::VaccinationTypeNames() = nullptr;
        ResetMessageBoxSettings();
    }
    // Lists the vaccination and vet record kinds only; contacts and animals are used by the tests
    // without being listed here.
    CCareTestDoc doc{{{breg_vaccinations, &GetJabRecEntConfig()}, {breg_vetrecs, &GetVetRecEntConfig()}}};
    int usual = ENTRY_NONE;
    int tess = ENTRY_NONE;
};

// The cast result is dereferenced at once, so this may be called only while the general page is
// the active page of the sheet.
CJabRecEntGeneralPage& JabPage(CWnd& sheet)
{
    return *dynamic_cast<CJabRecEntGeneralPage*>(static_cast<CPropertySheet&>(sheet).GetActivePage());
}

TEST_F(JabRecWindowTest, TheGeneralPageFillsTheVetAndClearsItsRows)
{
    // Answers for message boxes that come up during the edit, so that none waits for a user.
    CMessageBoxScript boxes({IDNO, IDNO});
    CString date;
    int shownVet = ENTRY_NONE;
    std::vector<bool> clearEnabled;
    CDialogSteps steps({[&](CWnd& sheet) {
        CJabRecEntGeneralPage& page = JabPage(sheet);
        page.GetDlgItemText(IDC_JABREC_DATE, date);
        // Choosing the animal is what should bring in its usual vet. Messages are pumped before
        // the vet is read, to let that follow-up work run.
        page.m_animal.SetRef(tess);
        AfxPumpFor(20);
        shownVet = page.m_vet.m_nEntry;
        // The controls of a row type have consecutive ids, so row 3 is the first id plus 2, and
        // row 5 below is the first id plus 4.
        const int brand3 = IDC_JABREC_BRAND1 + 2, clear3 = IDC_JABREC_CLEAR1 + 2;
        clearEnabled.push_back(page.GetDlgItem(clear3)->IsWindowEnabled());
        // Blanks alone count as an empty row: the Clear button must stay disabled here and become
        // enabled only with "Acme".
        page.GetDlgItem(brand3)->SetWindowText("   ");
        clearEnabled.push_back(page.GetDlgItem(clear3)->IsWindowEnabled());
        page.GetDlgItem(brand3)->SetWindowText("Acme");
        clearEnabled.push_back(page.GetDlgItem(clear3)->IsWindowEnabled());
        // SendMessage returns only after the page has handled the click, so the brand can be read
        // straight away.
        page.SendMessage(WM_COMMAND, MAKEWPARAM(clear3, BN_CLICKED), LPARAM(page.GetDlgItem(clear3)->GetSafeHwnd()));
        CString brand;
        page.GetDlgItemText(brand3, brand);
        // Unlike the three entries before it, this one records that the brand was emptied, not
        // that the button was enabled.
        clearEnabled.push_back(brand.IsEmpty());
        auto* pType5 = static_cast<CComboBox*>(page.GetDlgItem(IDC_JABREC_TYPE1 + 4));
        // "Booster" has to be among the fixture's names. Were it missing, the search would give -1
        // and SetCurSel would clear the selection instead.
        pType5->SetCurSel(pType5->FindStringExact(-1, "Booster"));
        page.GetDlgItem(IDC_JABREC_BATCH1 + 4)->SetWindowText("B-17");
        static_cast<CPropertySheet&>(sheet).PressButton(PSBTN_OK);
    }});
    CRegDocBatch batch(&doc);
    // Declared after the batch, so it is destroyed before the batch when the test ends.
    std::unique_ptr<CRegDocUpdateLock> lock;
    int n = ENTRY_NONE;
    ASSERT_TRUE(doc.Reg(breg_vaccinations).CreateAndEditEnt(nullptr, 0, 0, 0, &lock, &n));
    batch.Commit();
    EXPECT_EQ(date, CDateYMD::Today().Format(nullptr));
    EXPECT_EQ(shownVet, usual);
    // In order: empty row, row of blanks, row with "Acme", and the brand gone after the click.
    EXPECT_EQ(clearEnabled, (std::vector<bool>{false, false, true, true}));
    CEnt* pJab = doc.Reg(breg_vaccinations).GetEnt(n);
    EXPECT_EQ(pJab->GetTextFieldVal(j_str_type5), "Booster");
    EXPECT_EQ(pJab->GetTextFieldVal(j_str_batchnos5), "B-17");
    // The script never sets the vet itself, so this shows that the filled-in vet is stored and not
    // merely displayed.
    EXPECT_EQ(pJab->GetRefFieldVal(j_refcontact_vet), usual);
}

TEST_F(JabRecWindowTest, TheTypesButtonEditsTheListAndRefillsTheRowsAndTheAnimalCanBeLocked)
{
    // No answers are given, since this edit is expected to ask nothing; the check on GetAsked
    // below confirms it.
    CMessageBoxScript boxes;
    bool bLocked = false;
    CString shownWith, tip;
    int rowCount = 0;
    // The types window adds a name; the rows show it afterwards.
    CJabRecEntGeneralPage::VaccinationTypesWindow() = [&](CRegDoc*, const CString& chosen) -> BOOL {
        shownWith = chosen;
        CJabRecEntGeneralPage::VaccinationTypeNames() = [](CRegDoc*, CStringArray& names) {
            for (const char* n : {"Myxomatosis", "Booster", "Rabies", "Tetanus"})
                names.Add(n);
        };
        // TRUE reports that the list was changed, on which the page reads the names again.
        return TRUE;
    };
    CDialogSteps steps({[&](CWnd& sheet) {
        CJabRecEntGeneralPage& page = JabPage(sheet);
        bLocked = !page.GetDlgItem(IDC_JABREC_ANIMAL)->IsWindowEnabled();
        // If the page has no tooltip control, tip stays empty and the comparison at the end fails,
        // without a null pointer being used here.
        if (CMyToolTipCtrl* pTips = GetDialogToolTip(&page))
            tip = pTips->GetTipText(page.GetDlgItem(IDC_JABREC_TYPES));
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_JABREC_TYPES, BN_CLICKED),
                         LPARAM(page.GetDlgItem(IDC_JABREC_TYPES)->GetSafeHwnd()));
        rowCount = static_cast<CComboBox*>(page.GetDlgItem(IDC_JABREC_TYPE1))->GetCount();
    }});
    CRegDocBatch batch(&doc);
    std::unique_ptr<CRegDocUpdateLock> lock;
    // The 1 in third place, where the test above passes 0, goes with the animal control being
    // disabled. The script never presses OK, so the edit counts as not accepted, the call gives
    // FALSE and the batch is rolled back.
    EXPECT_FALSE(doc.Reg(breg_vaccinations).CreateAndEditEnt(nullptr, 0, 1, 0, &lock, nullptr));
    batch.Rollback();
    // The hook refers to this test's locals, so it must be cleared before they go out of scope.
    CJabRecEntGeneralPage::VaccinationTypesWindow() = nullptr;
    EXPECT_TRUE(bLocked);
    EXPECT_TRUE(boxes.GetAsked().empty());
    // No type had been chosen on the new record, so the types window is handed an empty name.
    EXPECT_EQ(shownWith, "");
    // The three names of the fixture plus "Tetanus"; 3 would mean that the row kept its old list.
    EXPECT_EQ(rowCount, 4);
    EXPECT_EQ(tip, ExpandTerms("Click here to ~customise~ the list of standard vaccination types."));
}
TEST_F(JabRecWindowTest, LinkedRecordsFollowTheSimplifiedAnimalSheetPreference)
{
    const int breeder = doc.AddContact("Breeder One");
    const int breeder2 = doc.AddContact("Breeder Two");
    const int owner = doc.AddContact("Owner One");
    {
        // Committed in its own scope, so that the contacts are in place before the vaccination is
        // made.
        CRegDocBatch batch(&doc, changes_bulk);
        CEnt* p = doc.Reg(breg_animals).BeginEditEnt(tess);
        p->SetRefFieldVal(a_refcontact_breeder, breeder);
        p->SetRefFieldVal(a_refcontact_breeder2, breeder2);
        p->SetRefFieldVal(a_refcontact_owner, owner);
        doc.Reg(breg_animals).StoreEditedEnt(p);
        batch.Commit();
    }
    int n = ENTRY_NONE;
    {
        CRegDocBatch batch(&doc, changes_bulk);
        CEnt* p = doc.Reg(breg_vaccinations).NewEnt();
        p->SetRefFieldVal(j_refanimal_animal, tess);
        p->SetDateFieldVal(j_date_jab, 2026, 5, 1);
        doc.Reg(breg_vaccinations).AddNewEnt(p);
        n = p->GetEntryNo();
        batch.Commit();
    }
    // The items of "Linked Records": the animal and its contacts that are set; no vet.
    auto linkedCount = [&](LPCTSTR simplified) {
        // The preference is written before the menu is built afresh, so each call counts the items
        // under its own setting.
        CProfile::Get().WriteProfileString("Preferences", "UseSimplifiedAnimalEntSheet", simplified);
        CMenu menu;
        menu.CreatePopupMenu();
        NewJabRecMenuBuilder()->AddRelationMenus(*doc.Reg(breg_vaccinations).GetEnt(n), menu);
        for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
            CString text;
            menu.GetMenuString(i, text, MF_BYPOSITION);
            if (text == "Linked Records")
                return menu.GetSubMenu(i)->GetMenuItemCount();
        }
        // Tells a missing submenu from one that is there but empty, which would give 0.
        return -1;
    };
    EXPECT_EQ(linkedCount("0"), 4);  // the animal, its breeder, second breeder and owner
    EXPECT_EQ(linkedCount("1"), 3);  // the animal, its breeder and owner
    // Writing a null value removes the entry, so later tests meet the default again.
    CProfile::Get().WriteProfileString("Preferences", "UseSimplifiedAnimalEntSheet", nullptr);
}

// The kind's command menu gives its commands' texts and pictures.
TEST_F(JabRecWindowTest, TheCommandMenuGivesTextsAndPictures)
{
    CString text;
    ASSERT_TRUE(LookupMenuCommandText(ID_JABREC_SEARCH_VET, text));
    EXPECT_EQ(text, "Vaccination Records Concerning The Same Vet");
    ASSERT_TRUE(LookupMenuCommandText(ID_JABREC_TAG_ANIMAL, text));
    EXPECT_EQ(text, ExpandTerms("Vaccination Records Concerning The Same ~Animal~"));
    // Only the picture checks depend on an installed icon theme. They come last so that the texts
    // are checked on every machine.
    if (!HaveIconTheme())
        GTEST_SKIP() << "no icon theme installed";
    for (UINT id : {ID_JABREC_SEARCH_ANIMAL, ID_JABREC_SEARCH_VET, ID_JABREC_TAG_ANIMAL, ID_JABREC_TAG_VET})
        EXPECT_NE(GetCommandMenuPicture(id), nullptr) << id;
}
}  // namespace
