// The animal's record window as a breeder uses it: a new animal entered through the full
// sheet, the simplified sheet and the compact dialog, with its parents and further ancestors
// chosen by name or created on the Ancestors page, saved and opened again; the automatic name;
// the ancestors' records left alone on Cancel.
#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"
#include "platform/base/StringTable.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/animal/ids/AnimalDialogs.h"
#include "resources/lookup/ids/LookupDialogs.h"

#include "foundation/MsgBox.h"

#include "database/EntMatchData.h"
#include "database/RegIndex.h"
#include "fields/TextFieldVal.h"
#include "registers/window/EntDlgRunner.h"
#include "registers/window/RegIndexListWnd.h"
#include "registers/window/RegIndexPopup.h"

#include "breeding/BreedDoc.h"
#include "records/animal/window/AnimalEntSheet.h"

#include "tests/records/animal/AnimalTestDoc.h"
#include "tests/records/animal/window/AnimalWindowTestEnv.h"
#include "tests/support/window/RunWhenUp.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Walks the entry numbers from 0 to 99999 and returns the first allocated record whose name
// matches exactly, or ENTRY_NONE. It lets a test reach a record created inside a nested window,
// whose entry number is never handed back to the test.
int FindAnimal(CReg& reg, LPCTSTR name)
{
    // Entry numbers can have gaps, so IsEntAllocated is asked first and the name is read only for
    // a number in use.
    for (int n = 0; n < 100000; ++n)
        if (reg.IsEntAllocated(n) && reg.GetEntName(n) == name)
            return n;
    return ENTRY_NONE;
}

// Picks the record by typing the start of its name on the link's select button, as a user
// does, and Enter in the list that opens.
void ChooseByTyping(CRefCtrls& group, LPCTSTR name)
{
    // A fatal assertion leaves only this helper; the calling step goes on with its next line. The
    // message adds the group's state, since a greyed button can come from the group being disabled
    // or from a list with nothing to choose.
    ASSERT_TRUE(group.m_select.IsWindowEnabled()) << name << " enabled " << group.m_bEnabled << " choosable "
                                                  << group.HasChoosableEnt(group.m_select.GetListIndex()) << " index "
                                                  << (group.m_select.GetListIndex() ? "yes" : "no");
    // Only the first letter goes to the button, because that key press opens the list. For "Sire"
    // the button gets "S" and the list gets "i", "r" and "e" below.
    AfxSimulateTyping(group.m_select.GetSafeHwnd(), CString(name).Left(1));
    // FromHandlePermanent gives only a window object already attached to the handle, so the cast
    // yields the real list window, or null if the typing opened none.
    auto* pPopup = dynamic_cast<CRegIndexPopupWnd*>(CWnd::FromHandlePermanent(group.m_hPopup));
    ASSERT_NE(pPopup, nullptr) << name;
    // The whole name is needed to tell similar animals apart: "Grandsire" and "Granddam" share
    // their first five letters. The cast to unsigned char keeps a character above 127 from being
    // sign-extended into a huge UINT.
    for (int i = 1; i < CString(name).GetLength(); ++i)
        pPopup->AppendFindChar(UINT(static_cast<unsigned char>(name[i])));
    pPopup->OnPopupAccept();
    // Lets waiting messages run before the link's entry is read.
    AfxPumpFor(10);
    ASSERT_EQ(group.m_pReg->GetEntName(group.m_nEntry), name);
}

// Saves a picture of the window for looking at by eye, and does nothing unless the environment
// variable names a folder. "More" becomes Animal_More.png there. A window that is neither a
// property sheet nor a dialog of these two classes gives no picture, and no test result depends on
// it.
void Picture(CWnd& wnd, LPCTSTR name)
{
    const char* folder = std::getenv("PEDIVAR_TEST_PICTURES");
    if (!folder)
        return;
    AfxPumpFor(20);
    if (auto* pSheet = dynamic_cast<CMyPropertySheet*>(&wnd))
        pSheet->RenderToPng(CString(folder) + "/Animal_" + name + ".png");
    else if (auto* pDialog = dynamic_cast<CMyDialog*>(&wnd))
        pDialog->RenderToPng(CString(folder) + "/Animal_" + name + ".png");
}

// Each test queues its steps in a CDialogSteps object and then asks the register to create or edit
// an animal, which opens the window. The first step gets that window, and the following ones get
// the windows opened from it, in the order of opening. Once the register call returns, the test
// compares the stored records with what was typed, often through CheckStored.
class AnimalEntSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests type dates with the day first: "07/05/2021" has to be read as 7 May, not 5
        // July.
        CProfile::Get().WriteProfileString("Preferences", "DataEntryDateFormat", "dd/mm/yyyy");
        // The order fixes the indexes used throughout: e[0] is Grandsire, e[1] Granddam and e[2]
        // Sire. Sire starts without parents, so the parents found on his record later can only
        // have come from the Ancestors page.
        e = AddAnimals(doc, {{"Grandsire", sex_male}, {"Granddam", sex_female}, {"Sire", sex_male}});
    }

    // The ancestor boxes' new-record window: a name, then OK.
    static std::function<void(CWnd&)> NameNewAncestor(LPCTSTR name, int nSex, int nPages = 5)
    {
        // The name is captured as a pointer, so its text must outlive the queued step; the callers
        // pass string literals. The page count is 5 for a window opened from an Ancestors box,
        // while the compact dialog's mother link passes 6.
        return [name, nSex, nPages](CWnd& wnd) {
            auto& sheet = dynamic_cast<CAnimalEntSheet&>(wnd);
            // Simplified; an ancestor box's window has no Ancestors page.
            EXPECT_EQ(sheet.GetPageCount(), nPages);
            CWnd& page = *sheet.GetActivePage();
            // The box decides the sex of the new animal, so the user must not be able to change
            // it. The next check reads the sex from the record being edited rather than from the
            // buttons; a flag that is not true counts as female there.
            EXPECT_FALSE(page.GetDlgItem(IDC_ANIMAL_SEX)->IsWindowEnabled());
            EXPECT_EQ(sheet.GetEnt()->GetBOOLFieldVal(a_flag_male) ? sex_male : sex_female, nSex);
            page.SetDlgItemText(IDC_ANIMAL_NAME, name);
            sheet.PressButton(PSBTN_OK);
        };
    }

    // On the Ancestors page: the sire chosen by name, his sire by name and his dam created;
    // the dam created.
    void EnterAncestors(CAnimalEntSheet& sheet)
    {
        // The order of these steps matters. The sire has to be chosen before the boxes of his
        // parents open, and the two New clicks must come in the order of the queued steps, "Nana"
        // first and "Mama" second. The dam's side is numbered 15 after the sire's: SS is box 3 and
        // DS is box 18.
        sheet.SetActivePage(&sheet.m_ancestors);
        AfxPumpFor(10);
        CAnimalEntAncestorsPage& page = sheet.m_ancestors;
        // Only the parents' boxes are open while the animal has none.
        EXPECT_FALSE(page.m_boxes[3].m_select.IsWindowEnabled());  // SS
        ChooseByTyping(page.m_boxes[ANCESTOR_ROW_SIRE], "Sire");
        ChooseByTyping(page.m_boxes[3], "Grandsire");            // SS
        // The click opens the nested new-animal window, where the next queued step types the name
        // and presses OK. Afterwards the box must hold the record just created.
        AfxSimulateClick(page.m_boxes[11].m_new.GetSafeHwnd());  // SD: a new animal
        AfxPumpFor(10);
        EXPECT_EQ(doc.Animals().GetEntName(page.m_boxes[11].m_nEntry), "Nana");
        AfxSimulateClick(page.m_boxes[ANCESTOR_ROW_DAM].m_new.GetSafeHwnd());  // D
        AfxPumpFor(10);
        EXPECT_EQ(doc.Animals().GetEntName(page.m_boxes[ANCESTOR_ROW_DAM].m_nEntry), "Mama");
        // The animal cannot be chosen as its own ancestor.
        EXPECT_NE(page.m_boxes[3].m_excluded.GetSize(), 0);
    }

    // A field on each further page of the full sheet.
    void EnterFurtherPages(CAnimalEntSheet& sheet)
    {
        // Each page is made active before its controls are used, because a property page normally
        // gets its window only when it is first shown. The values typed here are compared with the
        // stored record at the end of the full sheet's test.
        sheet.SetActivePage(&sheet.m_more);
        sheet.m_more.SetDlgItemText(IDC_ANIMAL_REGNO2, "ALT-9");
        sheet.m_more.CheckDlgButton(IDC_ANIMAL_FOR_BREEDING, BST_CHECKED);
        Picture(sheet, "More");
        sheet.SetActivePage(&sheet.m_breed);
        sheet.m_breed.SetDlgItemText(IDC_ANIMAL_TEMPERAMENT, "Calm");
        sheet.m_breed.SetDlgItemText(IDC_BREED_FULL, "Rex Agouti");
        Picture(sheet, "Breed");
        sheet.SetActivePage(&sheet.m_health);
        sheet.m_health.SetDlgItemText(IDC_ANIMAL_BLOOD_TYPE, "B");
        Picture(sheet, "Health");
        sheet.SetActivePage(&sheet.m_transfer);
        sheet.m_transfer.SetDlgItemText(IDC_ANIMAL_PURCHASE_PRICE, "25.50");
        // Nothing has been chosen in the country list, so it must show blank. A list that selected
        // an entry by itself would put a country into the record that the user never entered.
        CString country;
        sheet.m_transfer.GetDlgItemText(IDC_ANIMAL_IMPORT_FROM, country);
        EXPECT_EQ(country, "") << "cur " << sheet.m_transfer.m_countries[0].GetCurSel();
        Picture(sheet, "Transfer");
        sheet.SetActivePage(&sheet.m_pictures);
        sheet.m_pictures.SetDlgItemText(IDC_ANIMAL_PICTURE2, "toffee.jpg");
        Picture(sheet, "Pictures");
    }

    // Checks the result of EnterAncestors on the animal and on its sire. It serves the full and
    // the simplified sheet, and is run again after a cancelled edit to show that nothing changed.
    void CheckStored(int nEntry, LPCTSTR name)
    {
        CReg& reg = doc.Animals();
        // Leaves the helper before the entry number is used to fetch a record when no animal was
        // stored.
        ASSERT_NE(nEntry, ENTRY_NONE);
        CEnt* p = reg.GetEnt(nEntry);
        EXPECT_EQ(p->GetTextFieldVal(a_str_name), name);
        EXPECT_TRUE(p->GetBOOLFieldVal(a_flag_male));
        EXPECT_EQ(p->GetRefFieldVal(a_refanimal_father), e[2]);
        const int nMama = FindAnimal(reg, "Mama");
        ASSERT_NE(nMama, ENTRY_NONE);
        EXPECT_EQ(p->GetRefFieldVal(a_refanimal_mother), nMama);
        EXPECT_FALSE(reg.GetEnt(nMama)->GetBOOLFieldVal(a_flag_male));
        // The sire's own record received the grandparents entered on the page.
        CEnt* pSire = reg.GetEnt(e[2]);
        // The grandparents belong to the sire's record, not to the new animal's, so saving one
        // animal must also update another. Grandsire was chosen by name and Nana was created,
        // which covers both ways of filling a box.
        EXPECT_EQ(pSire->GetRefFieldVal(a_refanimal_father), e[0]);
        EXPECT_EQ(reg.GetEntName(pSire->GetRefFieldVal(a_refanimal_mother)), "Nana");
    }

    // Members are built in this order and destroyed in reverse, so the window environment is there
    // before the document and outlasts it.
    CAnimalWindowTestEnv env;
    CAnimalTestDoc doc;
    std::vector<int> e;
};

TEST_F(AnimalEntSheetTest, ANewAnimalIsEnteredThroughTheFullSheetWithItsAncestors)
{
    // The script has no answers because a complete entry should raise no message. Any that does
    // appear is reported with its text by the loop after the window closes.
    CMessageBoxScript script;
    int nEntry = ENTRY_NONE;
    {
        // The first step fills the outer sheet. The other two serve the windows opened from
        // EnterAncestors while that first step is still running, so their order must match the
        // clicks there.
        CDialogSteps steps({[&](CWnd& wnd) {
                                auto& sheet = dynamic_cast<CAnimalEntSheet&>(wnd);
                                EXPECT_EQ(sheet.GetPageCount(), 11);  // the Genotype page after Health
                                CAnimalEntGeneralPage_Pv& general = sheet.m_general;
                                EXPECT_EQ(sheet.GetActivePage(), &general);
                                general.SetDlgItemText(IDC_ANIMAL_NAME, "Toffee");
                                general.SetDlgItemText(IDC_ANIMAL_SUFFIX, "II");
                                general.SetDlgItemText(IDC_ANIMAL_PET_NAME, "Toff");
                                general.CheckRadioButton(IDC_ANIMAL_SEX, IDC_ANIMAL_SEX_UNKNOWN, IDC_ANIMAL_SEX_MALE);
                                general.SetDlgItemText(IDC_ANIMAL_BORN, "07/05/2021");
                                general.SetDlgItemText(IDC_ANIMAL_CAGE, "Run 2");
                                Picture(sheet, "General");
                                EnterAncestors(sheet);
                                Picture(sheet, "Ancestors");
                                EnterFurtherPages(sheet);
                                sheet.PressButton(PSBTN_OK);
                            },
                            NameNewAncestor("Nana", sex_female), NameNewAncestor("Mama", sex_female)});
        // The layout flag asks for the full sheet directly, so this part does not depend on the
        // simplified-sheet preference. The new entry number comes back through the last argument.
        ASSERT_TRUE(doc.Animals().NewEntBasedOn(nullptr, nullptr, 0, awf_full_sheet, 0, nullptr, &nEntry));
        EXPECT_EQ(steps.GetDone(), 3u);
    }
    for (auto& a : script.GetAsked())
        ADD_FAILURE() << a.text.GetString();
    CheckStored(nEntry, "Toffee");
    CEnt* p = doc.Animals().GetEnt(nEntry);
    EXPECT_EQ(p->GetTextFieldVal(a_str_namesuffix), "II");
    EXPECT_EQ(p->GetTextFieldVal(a_str_petname), "Toff");
    EXPECT_EQ(p->GetTextFieldVal(a_str_cage), "Run 2");
    EXPECT_EQ(p->GetTextFieldVal(a_str_regno2), "ALT-9");
    EXPECT_TRUE(p->GetBOOLFieldVal(a_flag_forbreeding));
    EXPECT_EQ(p->GetTextFieldVal(a_str_temperament), "Calm");
    EXPECT_EQ(p->GetTextFieldVal(a_str_breeddb_full), "Rex Agouti");
    EXPECT_EQ(p->GetTextFieldVal(a_str_bloodtype), "B");
    // Only the presence of the price is checked, not its amount.
    EXPECT_FALSE(p->IsFieldEmpty(a_currency_purchaseprice));
    EXPECT_EQ(p->GetTextFieldVal(a_strpath_picture2), "toffee.jpg");
    EXPECT_TRUE(p->IsFieldEmpty(a_str_countryimportedfrom))
        << p->GetTextFieldVal(a_str_countryimportedfrom).GetString();
    EXPECT_TRUE(p->IsFieldEmpty(a_str_regcountry)) << p->GetTextFieldVal(a_str_regcountry).GetString();
    // The date is packed into one number so that a single comparison covers it: 2021 * 10000 + 5 *
    // 100 + 7 is 20210507. With day and month swapped it would be 20210705.
    int y = 0, m = 0, d = 0;
    p->GetDateFieldVal(a_date_birth, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20210507);

    // Opened again: every field back, the pedigree shown from the records.
    {
        // EditEntViaDlg gets no layout flag below, so the preference picks the sheet; 0 gives the
        // full one, whose General page this step reads.
        CScopedPref full("UseSimplifiedAnimalEntSheet", 0);
        CDialogSteps steps({[&](CWnd& wnd) {
            auto& sheet = dynamic_cast<CAnimalEntSheet&>(wnd);
            CString text;
            sheet.m_general.GetDlgItemText(IDC_ANIMAL_NAME, text);
            EXPECT_EQ(text, "Toffee");
            EXPECT_TRUE(sheet.m_general.IsDlgButtonChecked(IDC_ANIMAL_SEX_MALE));
            sheet.SetActivePage(&sheet.m_ancestors);
            AfxPumpFor(10);
            CAnimalEntAncestorsPage& page = sheet.m_ancestors;
            EXPECT_EQ(page.m_boxes[ANCESTOR_ROW_SIRE].m_nEntry, e[2]);
            EXPECT_EQ(page.m_boxes[3].m_nEntry, e[0]);
            EXPECT_EQ(doc.Animals().GetEntName(page.m_boxes[11].m_nEntry), "Nana");
            EXPECT_EQ(doc.Animals().GetEntName(page.m_boxes[ANCESTOR_ROW_DAM].m_nEntry), "Mama");
            // Clearing the father empties and greys his side; Cancel keeps every record.
            page.m_boxes[ANCESTOR_ROW_SIRE].OnClear();
            EXPECT_EQ(page.m_boxes[3].m_nEntry, ENTRY_NONE);
            EXPECT_FALSE(page.m_boxes[3].m_select.IsWindowEnabled());
            sheet.PressButton(PSBTN_CANCEL);
        }});
        // Cancel makes the call return FALSE. The CheckStored that follows proves that clearing
        // the sire's box changed neither this animal nor the grandparents on the sire's own
        // record.
        EXPECT_FALSE(doc.Animals().EditEntViaDlg(nEntry, FALSE, 0, nullptr));
    }
    CheckStored(nEntry, "Toffee");
}

TEST_F(AnimalEntSheetTest, ANewAnimalIsEnteredThroughTheSimplifiedSheet)
{
    // No layout flag is passed to NewEntBasedOn here, so the preference alone must bring up the
    // simplified sheet.
    CScopedPref simplified("UseSimplifiedAnimalEntSheet", 1);
    CMessageBoxScript script;
    int nEntry = ENTRY_NONE;
    {
        CDialogSteps steps({[&](CWnd& wnd) {
                                auto& sheet = dynamic_cast<CAnimalEntSheet&>(wnd);
                                EXPECT_EQ(sheet.GetActivePage(), &sheet.m_simplified);
                                CWnd& page = sheet.m_simplified;
                                page.SetDlgItemText(IDC_ANIMAL_NAME, "Fudge");
                                page.CheckRadioButton(IDC_ANIMAL_SEX, IDC_ANIMAL_SEX_UNKNOWN, IDC_ANIMAL_SEX_MALE);
                                // Weight and legs are text fields, so "950g" must come back with
                                // its unit, just as typed.
                                page.SetDlgItemText(IDC_ANIMAL_WEIGHT, "950g");
                                page.SetDlgItemText(IDC_ANIMAL_LEGS, "2");
                                page.SetDlgItemText(IDC_ANIMAL_REGNO, "R-77");
                                Picture(sheet, "Simplified");
                                EnterAncestors(sheet);
                                sheet.PressButton(PSBTN_OK);
                            },
                            NameNewAncestor("Nana", sex_female), NameNewAncestor("Mama", sex_female)});
        ASSERT_TRUE(doc.Animals().NewEntBasedOn(nullptr, nullptr, 0, 0, 0, nullptr, &nEntry));
        EXPECT_EQ(steps.GetDone(), 3u);
    }
    CheckStored(nEntry, "Fudge");
    CEnt* p = doc.Animals().GetEnt(nEntry);
    EXPECT_EQ(p->GetTextFieldVal(a_str_weight), "950g");
    EXPECT_EQ(p->GetTextFieldVal(a_str_legs), "2");
    EXPECT_EQ(p->GetTextFieldVal(a_str_regno), "R-77");
}

TEST_F(AnimalEntSheetTest, ANewAnimalIsEnteredThroughTheCompactDialog)
{
    CMessageBoxScript script;
    int nEntry = ENTRY_NONE;
    {
        CDialogSteps steps({[&](CWnd& wnd) {
                                auto& dlg = dynamic_cast<CAnimalEntCompactDlg_Pv&>(wnd);
                                dlg.SetDlgItemText(IDC_ANIMAL_NAME, "Pip");
                                dlg.CheckRadioButton(IDC_ANIMAL_SEX, IDC_ANIMAL_SEX_UNKNOWN, IDC_ANIMAL_SEX_MALE);
                                dlg.SetDlgItemText(IDC_ANIMAL_GCNUMBER, "GC12");
                                // The compact dialog has links for the two parents only, but they
                                // are the same kind of control group as the Ancestors boxes, so
                                // the same helper works on them.
                                ChooseByTyping(dlg.m_father, "Sire");
                                AfxSimulateClick(dlg.m_mother.m_new.GetSafeHwnd());
                                AfxPumpFor(10);
                                Picture(dlg, "Compact");
                                dlg.SendMessage(WM_COMMAND, IDOK);
                            },
                            NameNewAncestor("Mama", sex_female, 6)});
        ASSERT_TRUE(doc.Animals().NewEntBasedOn(nullptr, nullptr, 0, awf_compact_dialog, 0, nullptr, &nEntry));
    }
    // CheckStored does not fit here: it also expects parents on Sire's record, and this dialog
    // enters none.
    ASSERT_NE(nEntry, ENTRY_NONE);
    CEnt* p = doc.Animals().GetEnt(nEntry);
    EXPECT_EQ(p->GetTextFieldVal(a_str_name), "Pip");
    EXPECT_EQ(p->GetTextFieldVal(a_str_gcnumber), "GC12");
    EXPECT_EQ(p->GetRefFieldVal(a_refanimal_father), e[2]);
    EXPECT_EQ(doc.Animals().GetEntName(p->GetRefFieldVal(a_refanimal_mother)), "Mama");
}

TEST_F(AnimalEntSheetTest, AFatherWithRecordedParentsFillsTheBoxesBehindHim)
{
    CMessageBoxScript script;
    // The last two values are Junior's father and mother, so his record already names Grandsire
    // and Granddam before the sheet opens.
    const int nJunior = AddAnimal(doc, {"Junior", sex_male, e[0], e[1]});
    CDialogSteps steps({[&](CWnd& wnd) {
        auto& sheet = dynamic_cast<CAnimalEntSheet&>(wnd);
        sheet.SetActivePage(&sheet.m_ancestors);
        AfxPumpFor(10);
        CAnimalEntAncestorsPage& page = sheet.m_ancestors;
        // Choosing Junior is the only entry made, so whatever the boxes behind him show must have
        // been read from his record.
        ChooseByTyping(page.m_boxes[ANCESTOR_ROW_SIRE], "Junior");
        EXPECT_EQ(page.m_boxes[3].m_nEntry, e[0]);               // SS
        EXPECT_EQ(page.m_boxes[11].m_nEntry, e[1]);              // SD
        EXPECT_TRUE(page.m_boxes[1].m_new.IsWindowEnabled());    // SSS: open now
        EXPECT_FALSE(page.m_boxes[18].m_new.IsWindowEnabled());  // DS: no dam yet
        sheet.PressButton(PSBTN_CANCEL);
    }});
    doc.Animals().NewEntBasedOn(nullptr, nullptr, 0, awf_simplified_sheet, 0, nullptr, nullptr);
    EXPECT_EQ(steps.GetDone(), 1u);
    // The sheet was cancelled, so Junior must still have the father he was given at the start.
    EXPECT_EQ(doc.Ent(nJunior).GetRefFieldVal(a_refanimal_father), e[0]);
}

TEST_F(AnimalEntSheetTest, TheBoxesFollowTheComputedLayoutUnlessOverlappingEntryIsOn)
{
    CMessageBoxScript script;
    for (int overlapping : {0, 1}) {
        CScopedPref pref("UseOverlappingAncestorEntry", overlapping);
        CDialogSteps steps({[&](CWnd& wnd) {
            auto& sheet = dynamic_cast<CAnimalEntSheet&>(wnd);
            sheet.SetActivePage(&sheet.m_ancestors);
            AfxPumpFor(10);
            CAnimalEntAncestorsPage& page = sheet.m_ancestors;
            // GetWindowRect gives screen coordinates while the layout is in the page's client
            // coordinates, hence the ScreenToClient calls. The button's rectangle is used only for
            // its width, which is the same in both.
            CRect client, missing, box;
            page.GetClientRect(&client);
            page.GetDlgItem(IDC_ANIMAL_MISSING_AS)->GetWindowRect(&missing);
            page.ScreenToClient(&missing);
            CRect button;
            page.m_boxes[0].m_new.GetWindowRect(&button);
            // Works out the expected places from the same inputs the page offers: its client area,
            // the bottom edge of the control above the boxes and the width of a New button.
            const SAncestorLayout layout = ComputeAncestorLayout(client, missing.bottom, button.Width());
            // The last great-great-grandparent: its name beside its buttons, in the computed place.
            page.m_boxes[29].m_select.GetWindowRect(&box);
            page.ScreenToClient(&box);
            // With the preference at 0, both top and left must match the computed rectangle. With
            // 1, at least one of them must differ, which shows that the other arrangement is in
            // use.
            EXPECT_EQ(box.top == layout.rects[29].top && box.left == layout.rects[29].left, !overlapping)
                << overlapping;
            sheet.PressButton(PSBTN_CANCEL);
        }});
        doc.Animals().NewEntBasedOn(nullptr, nullptr, 0, awf_simplified_sheet, 0, nullptr, nullptr);
        EXPECT_EQ(steps.GetDone(), 1u);
    }
}

TEST_F(AnimalEntSheetTest, AutoNamesComeFromThePreferenceWhichAdvances)
{
    // The starting value tests the carry: the digits of "A9999" are used up, so the next name must
    // go on to the next letter, "B0000".
    CScopedPref next("NextAutoName", "A9999");
    CMessageBoxScript script({IDYES});  // the sex left unknown on purpose
    int nEntry = ENTRY_NONE;
    {
        CDialogSteps steps({[&](CWnd& wnd) {
            auto& sheet = dynamic_cast<CAnimalEntSheet&>(wnd);
            // Sends the page the message a real button click would send: the control's id with
            // BN_CLICKED, and the button's handle.
            sheet.m_simplified.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ANIMAL_AUTO_NAME, BN_CLICKED),
                                           LPARAM(sheet.m_simplified.GetDlgItem(IDC_ANIMAL_AUTO_NAME)->GetSafeHwnd()));
            sheet.PressButton(PSBTN_OK);
        }});
        ASSERT_TRUE(doc.Animals().NewEntBasedOn(nullptr, nullptr, 0, awf_simplified_sheet, 0, nullptr, &nEntry));
    }
    EXPECT_EQ(doc.Animals().GetEntName(nEntry), "A9999");
    EXPECT_EQ(CProfile::Get().GetProfileString("Preferences", "NextAutoName", ""), "B0000");
    // Exactly one question, the one about the missing sex, may be asked. The field must then be
    // empty, which differs from a stored false: false would mean female.
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_TRUE(doc.Animals().GetEnt(nEntry)->IsFieldEmpty(a_flag_male));
}

}  // namespace

// The Genetics tab is a tab of the advanced animal records, right after Health. With the
// standard records (the first-use default) the sheet's "Want More Fields?" says where they are
// switched on; switched on there, or asked for by Advanced Data Entry, the sheet has the tab.
TEST_F(AnimalEntSheetTest, TheGeneticsTabFollowsHealthInTheAdvancedRecordsAndTheStandardOnesSayWhere)
{
    // Joins the captions with "|" so that the order of the tabs can be compared as one string. The
    // "&" marking a shortcut key is removed, and captions longer than the buffer would be cut
    // short.
    auto tabs = [](CWnd& wnd) {
        // The tabs as the sheet shows them.
        CTabCtrl* pTabs = dynamic_cast<CAnimalEntSheet&>(wnd).GetTabControl();
        CString list;
        for (int i = 0; i < pTabs->GetItemCount(); ++i) {
            char text[80] = {};
            TCITEM item{};
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            pTabs->GetItem(i, &item);
            CString caption(text);
            caption.Remove('&');
            list += (i ? "|" : "") + caption;
        }
        return list;
    };
    // The tabs' texts carry terms, as the program expands them.
    const AfxResourceTextExpander previous = AfxSetResourceTextExpander([](LPCTSTR text) { return ExpandTerms(text); });
    // The expected captions go through the same expansion as the sheet's own texts, so the
    // comparison holds whatever words the terms stand for.
    const CString advanced = ExpandTerms("General|More|Ancestors|~Breed~|Health|~Genotype~|Transfer|Pictures");
    CString shown, told;
    {
        CScopedPref standard("UseSimplifiedAnimalEntSheet", 1);
        CMessageBoxScript script({IDOK});
        CDialogSteps steps({[&](CWnd& wnd) {
            shown = tabs(wnd);
            auto& sheet = dynamic_cast<CAnimalEntSheet&>(wnd);
            sheet.m_simplified.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ANIMAL_MORE_FIELDS, BN_CLICKED),
                                           LPARAM(sheet.m_simplified.GetDlgItem(IDC_ANIMAL_MORE_FIELDS)->m_hWnd));
            sheet.PressButton(PSBTN_CANCEL);
        }});
        doc.Animals().EditEntViaDlg(e[2], FALSE, 0, nullptr);
        ASSERT_EQ(script.GetAsked().size(), 1u);
        told = script.GetAsked()[0].text;
        // Find returns -1 when the text is absent, so this says that the tab is missing, while the
        // next check says that the directions are present.
        EXPECT_EQ(shown.Find(ExpandTerms("~Genotype~")), -1) << shown.GetString();
        EXPECT_NE(told.Find("select 'Preferences' from the Configure menu, switch to the 'User Interface' tab and "
                            "turn on the 'Use advanced " +
                            ExpandTerms("~animal~") + " records'"),
                  -1)
            << told.GetString();
        // Advanced Data Entry opens the advanced records whatever the preference.
        CDialogSteps advancedEntry({[&](CWnd& wnd) { shown = tabs(wnd); }});
        // The preference still asks for the simplified sheet at this point, so the tabs can only
        // come from the layout flag.
        doc.Animals().EditEntViaDlg(e[2], FALSE, 0, nullptr, nullptr, awf_full_sheet);
        // Only the beginning is compared: eight tabs are named here, and the sheet may have
        // further ones after Pictures.
        EXPECT_EQ(shown.Left(advanced.GetLength()), advanced);
    }
    // Switched on as the Preferences' User Interface tab stores it.
    CScopedPref full("UseSimplifiedAnimalEntSheet", 0);
    CDialogSteps steps({[&](CWnd& wnd) { shown = tabs(wnd); }});
    doc.Animals().EditEntViaDlg(e[2], FALSE, 0, nullptr);
    EXPECT_EQ(shown.Left(advanced.GetLength()), advanced);
    // Puts the earlier expander back, so that later tests do not get their resource texts expanded
    // by this one.
    AfxSetResourceTextExpander(previous);
}
