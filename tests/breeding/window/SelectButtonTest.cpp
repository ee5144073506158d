// The lookup select button: a picked breed's linked fields go into an animal record and into
// the page's controls by their kind, within the copy-empty and overwrite rules.
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/ResourceData.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/lookup/ids/LookupDialogs.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/ProfileExchange.h"

#include "database/RegDoc.h"
#include "database/RegDocBatch.h"
#include "registers/Reg.h"
#include "registers/window/RegIndexListWnd.h"

#include "ui/controls/ControlDDX.h"
#include "ui/controls/MyListBox.h"

#include "breeding/window/LookupPageSupport.h"
#include "breeding/window/LookupSelectButton.h"
#include "breeding/window/LookupSelectorPopup.h"
#include "breeding/window/LookupWindowServices.h"
#include "records/animal/AnimalEnt.h"

#include "tests/breeding/LookupTestUtil.h"
#include "tests/support/TestKind.h"

namespace {
constexpr int IDC_SELECT = 900;
constexpr int IDC_NOTES = 901;

// A breeding database of two registers: the tests' kind in place of contacts, then animals.
class CAnimalsDoc : public CRegDoc {
public:
    CAnimalsDoc()
    {
        // The order fixes the register numbers: the test kind takes 0 and the animals 1, which is
        // the number Animals() asks for.
        for (CEntConfig* pConfig : {&GetTestKindConfig(), &GetAnimalEntConfig()}) {
            auto* pReg = new CReg;
            pReg->Init(this, pConfig);
            for (int k = 0; k < CReg::nListManagers; ++k)
                pReg->AddListManager(new CConfigObjectMapMgr);
        }
        NotifyEntKinds();
    }
    CReg& Animals() const { return *GetReg(1); }
};

// A page with the animal's breed controls: full breed (edit), variety (editable combo),
// breed group (list-only combo), eye colour (list box), a multi-line edit and the button.
class CBreedControlsDlg : public CDialog {
public:
    CBreedControlsDlg() { CreateIndirect(Template().Get(), nullptr); }
    static CDialogTemplateData Template()
    {
        CDialogTemplateData t("Breed", WS_POPUP | WS_CAPTION, 0, 0, 240, 160);
        const DWORD child = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
        t.AddItem("EDIT", "", IDC_BREED_FULL, 7, 7, 100, 14, child | WS_BORDER | ES_AUTOHSCROLL);
        t.AddItem("COMBOBOX", "", IDC_BREED_VARIETY, 7, 25, 100, 60, child | CBS_DROPDOWN);
        t.AddItem("COMBOBOX", "", IDC_BREED_GROUP, 7, 43, 100, 60, child | CBS_DROPDOWNLIST);
        t.AddItem("LISTBOX", "", IDC_BREED_EYECOLOUR, 120, 7, 100, 40, child | WS_BORDER);
        t.AddItem("EDIT", "", IDC_NOTES, 120, 50, 100, 40, child | WS_BORDER | ES_MULTILINE);
        t.AddItem("BUTTON", "Choose From Standard Breeds", IDC_SELECT, 7, 100, 120, 14, child | BS_PUSHBUTTON);
        return t;
    }
    void Fill()
    {
        for (const char* group : {"Self", "Dutch", "Rex"})
            SendDlgItemMessage(IDC_BREED_GROUP, CB_ADDSTRING, 0, LPARAM(group));
        // The combo has no CBS_SORT, so the strings keep their order: Self 0, Dutch 1, Rex 2. Rex
        // starts selected, which lets the tests tell an untouched combo (2) from one set to Dutch
        // (1).
        SendDlgItemMessage(IDC_BREED_GROUP, CB_SETCURSEL, 2);
        SendDlgItemMessage(IDC_BREED_VARIETY, CB_ADDSTRING, 0, LPARAM("Red"));
        for (const char* eyes : {"Dark", "Pink"})
            SendDlgItemMessage(IDC_BREED_EYECOLOUR, LB_ADDSTRING, 0, LPARAM(eyes));
    }
    CString Text(int id)
    {
        CString s;
        GetDlgItemText(id, s);
        return s;
    }
    int Sel(int id, UINT msg) { return static_cast<int>(SendDlgItemMessage(id, msg)); }
};

// Joins the three parties of a pick: the open breed database, a new animal record and a page with
// the button. The button works on m_pAnimal and m_dlg, and reports the number picked through
// m_chosen.
class SelectButtonTest : public LookupTest {
protected:
    void SetUp() override
    {
        LookupTest::SetUp();
        EnsureBreedDatabaseOpen();
        m_pBreeds = GetBreedDatabase();
        // The batch is open before the record is created, and TearDown discards the record before
        // it closes the batch.
        m_batch = std::make_unique<CRegDocBatch>(&m_animals);
        m_pAnimal = m_animals.Animals().NewEnt();
        m_dlg.Fill();
        CDataExchange dx(&m_dlg, FALSE);
        CLookupDocSelectButton::SubclassLookupDocSelectButton(&dx, IDC_SELECT, m_button, m_pBreeds, &m_chosen);
    }
    void TearDown() override
    {
        m_animals.Animals().DiscardNewEnt(m_pAnimal);
        m_batch.reset();
        m_dlg.DestroyWindow();
        LookupTest::TearDown();
    }
    int Breed(const char* full) { return m_pBreeds->FindEntByKeyText(a_str_breeddb_full, full); }

    CAnimalsDoc m_animals;
    std::unique_ptr<CRegDocBatch> m_batch;
    CEnt* m_pAnimal = nullptr;
    CBreedDoc* m_pBreeds = nullptr;
    CBreedControlsDlg m_dlg;
    CLookupDocSelectButton m_button;
    int m_chosen = ENTRY_NONE;
};
}  // namespace

TEST_F(SelectButtonTest, PickedBreedGoesIntoTheAnimalAndItsControls)
{
    SetLinkedFieldsOnButton(*m_pBreeds, lff_mainpage, m_button, m_pAnimal, TRUE, TRUE);
    EXPECT_EQ(11, m_button.GetLinkedFieldCount());
    // Picked through the popup, as the user picks it.
    int preselected = -2;
    // Takes the place of the popup window: it notes the entry offered as preselected and applies a
    // pick at once. The lambda holds references to locals, so the hook is emptied before the test
    // returns.
    LookupWindowServices().openSelectorPopup = [&](CLookupDocSelectButton& button, CRegIndex& index, int nPre,
                                                   const RECT&) {
        preselected = nPre;
        EXPECT_EQ(CString(""), index.GetName());
        button.ApplySelectedEnt(nullptr, Breed("Himalayan Seal Point"));
        return TRUE;
    };
    // Lowered first, so that the flag seen after the click was raised by the pick.
    SetSettingsChangedFlag(FALSE);
    AfxSimulateClick(m_button.GetSafeHwnd());
    AfxPumpFor(10);
    LookupWindowServices().openSelectorPopup = nullptr;
    // Nothing had been chosen yet: m_chosen starts as ENTRY_NONE, and that is what the popup is
    // offered.
    EXPECT_EQ(ENTRY_NONE, preselected);
    EXPECT_EQ(Breed("Himalayan Seal Point"), m_chosen);
    // The chosen number is a setting of the program's, saved when the session ends.
    EXPECT_TRUE(GetSettingsChangedFlag());
    SetSettingsChangedFlag(FALSE);
    EXPECT_FALSE(m_button.IsPopupOpen());

    // The animal record holds the breed's linked fields ...
    EXPECT_EQ(CString("Himalayan Seal Point"), GetLookupFieldText(*m_pAnimal, a_str_breeddb_full));
    EXPECT_EQ(CString("Himi Seal"), GetLookupFieldText(*m_pAnimal, a_str_breeddb_short));
    EXPECT_EQ(CString("Himalayan"), GetLookupFieldText(*m_pAnimal, a_str_breeddb_group));
    EXPECT_EQ(CString("Seal Point"), GetLookupFieldText(*m_pAnimal, a_str_breeddb_var));
    EXPECT_EQ(CString("68"), GetLookupFieldText(*m_pAnimal, a_str_breeddb_gestation));
    // ... and the controls show them: an edit takes the text, an editable combo types a text it
    // does not list, a list-only combo without the text keeps its selection, a list box selects.
    EXPECT_EQ(CString("Himalayan Seal Point"), m_dlg.Text(IDC_BREED_FULL));
    EXPECT_EQ(CString("Seal Point"), m_dlg.Text(IDC_BREED_VARIETY));
    // Himalayan is not among Self, Dutch and Rex, so the selection stays on Rex.
    EXPECT_EQ(2, m_dlg.Sel(IDC_BREED_GROUP, CB_GETCURSEL));
    // Dark is 0 and Pink is 1 in the list box, so the breed's eye colour selected Pink.
    EXPECT_EQ(1, m_dlg.Sel(IDC_BREED_EYECOLOUR, LB_GETCURSEL));
}

TEST_F(SelectButtonTest, CopyEmptyAndOverwriteRules)
{
    // Coronet has no variety and no eye colour.
    m_pAnimal->SetTextFieldVal(a_str_breeddb_var, "Cream");
    m_pAnimal->SetTextFieldVal(a_str_breeddb_eyecolour, "Ruby");
    m_pAnimal->SetTextFieldVal(a_str_breeddb_group, "Self");
    m_dlg.SetDlgItemText(IDC_BREED_VARIETY, "Cream");
    // The last two arguments are copy-empty and overwrite. The three rows take them as TRUE/TRUE,
    // FALSE/TRUE and TRUE/FALSE, so each rule is switched off in one row while the variety row has
    // both.
    m_button.AddLinkedField(a_str_breeddb_var, m_pAnimal, IDC_BREED_VARIETY, TRUE, TRUE);
    m_button.AddLinkedField(a_str_breeddb_eyecolour, m_pAnimal, IDC_BREED_EYECOLOUR, FALSE, TRUE);
    m_button.AddLinkedField(a_str_breeddb_group, m_pAnimal, IDC_BREED_GROUP, TRUE, FALSE);
    m_button.ApplySelectedEnt(nullptr, Breed("Coronet"));
    // An empty value clears only with copy-empty set.
    EXPECT_TRUE(GetLookupFieldText(*m_pAnimal, a_str_breeddb_var).IsEmpty());
    EXPECT_TRUE(m_dlg.Text(IDC_BREED_VARIETY).IsEmpty());
    EXPECT_EQ(CString("Ruby"), GetLookupFieldText(*m_pAnimal, a_str_breeddb_eyecolour));
    // Without overwrite a value the record holds stays, and its control is not touched.
    EXPECT_EQ(CString("Self"), GetLookupFieldText(*m_pAnimal, a_str_breeddb_group));
    // The combo still shows Rex (2) while the record says Self (0); had the control been refreshed
    // from the record, it would be 0.
    EXPECT_EQ(2, m_dlg.Sel(IDC_BREED_GROUP, CB_GETCURSEL));

    // With overwrite it is replaced; a second registration of a control id replaces the first.
    m_button.AddLinkedField(a_str_breeddb_group, m_pAnimal, IDC_BREED_GROUP, TRUE, TRUE);
    // Three controls, three rows: the new row for the group combo took the old one's place instead
    // of making a fourth.
    EXPECT_EQ(3, m_button.GetLinkedFieldCount());
    m_button.ApplySelectedEnt(nullptr, Breed("Dutch Red"));
    EXPECT_EQ(CString("Dutch"), GetLookupFieldText(*m_pAnimal, a_str_breeddb_group));
    EXPECT_EQ(1, m_dlg.Sel(IDC_BREED_GROUP, CB_GETCURSEL));

    // No entry picked: nothing changes.
    m_button.ApplySelectedEnt(nullptr, ENTRY_NONE);
    EXPECT_EQ(CString("Dutch"), GetLookupFieldText(*m_pAnimal, a_str_breeddb_group));
}

TEST_F(SelectButtonTest, MultiLineEditGetsANewLine)
{
    // With no record given, the row fills only the control.
    m_button.AddLinkedField(a_str_breeddb_var, nullptr, IDC_NOTES, TRUE, TRUE);
    m_button.ApplySelectedEnt(nullptr, Breed("Dutch Red"));
    EXPECT_EQ(CString("Red"), m_dlg.Text(IDC_NOTES));
    m_dlg.SetDlgItemText(IDC_NOTES, "  A  ");
    m_button.ApplySelectedEnt(nullptr, Breed("Dutch Black"));
    // The text already there is trimmed to "A" and the value follows on a new line. An empty edit,
    // as in the first pick, takes the value with no line break before it.
    EXPECT_EQ(CString("A\r\nBlack"), m_dlg.Text(IDC_NOTES));
}

TEST_F(SelectButtonTest, EmptySelectorListWarnsOrBeeps)
{
    // A new breeding document that is given registers but no breeds, which leaves the button
    // nothing to offer.
    CBreedDoc empty;
    empty.OnNewDocument();
    empty.UpdateAllRegs();
    empty.NotifyEntKinds();
    m_button.SetLookupDoc(&empty);
    // The tildes mark a term; the message box shows the word without them.
    m_button.SetEmptyListMessage("There are no standard ~breeds~ to choose from.");
    int opened = 0;
    // Counts the calls only; the list is empty, so the popup must not be opened and the count
    // stays 0.
    LookupWindowServices().openSelectorPopup = [&](CLookupDocSelectButton&, CRegIndex&, int, const RECT&) {
        ++opened;
        return TRUE;
    };
    {
        // Each script lives in its own block, so the boxes of the first click are not counted in
        // the second.
        CMessageBoxScript script;
        m_button.OnSelectClicked();
        ASSERT_EQ(1u, script.GetAsked().size());
        EXPECT_EQ(std::string("There are no standard breeds to choose from."), AskedTexts(script)[0]);
    }
    m_button.SetEmptyListMessage(nullptr);
    {
        CMessageBoxScript script;
        m_button.OnSelectClicked();
        EXPECT_TRUE(script.GetAsked().empty());
    }
    EXPECT_EQ(0, opened);
    LookupWindowServices().openSelectorPopup = nullptr;
}

TEST_F(SelectButtonTest, ControlsAndRecordsThroughTheTable)
{
    m_pAnimal->SetTextFieldVal(a_str_breeddb_full, "Self Lilac");
    m_pAnimal->SetTextFieldVal(a_str_breeddb_group, "Dutch");
    // The record's fields go to the page here and come back from it below, both through the
    // main-page rows of the linked field table, with no button involved.
    LoadLinkedFieldsIntoControls(*m_pBreeds, lff_mainpage, m_dlg, *m_pAnimal);
    EXPECT_EQ(CString("Self Lilac"), m_dlg.Text(IDC_BREED_FULL));
    EXPECT_EQ(1, m_dlg.Sel(IDC_BREED_GROUP, CB_GETCURSEL));

    m_dlg.SetDlgItemText(IDC_BREED_FULL, " Texel ");
    m_dlg.SendDlgItemMessage(IDC_BREED_GROUP, CB_SETCURSEL, 2);
    StoreLinkedFieldsFromControls(*m_pBreeds, lff_mainpage, m_dlg, *m_pAnimal);
    // The spaces typed around the name are trimmed on the way into the record.
    EXPECT_EQ(CString("Texel"), GetLookupFieldText(*m_pAnimal, a_str_breeddb_full));
    EXPECT_EQ(CString("Rex"), GetLookupFieldText(*m_pAnimal, a_str_breeddb_group));
    EXPECT_TRUE(m_pAnimal->IsFieldEmpty(a_str_breeddb_var));

    // Fetched by key: into the record and the controls of the rows.
    LinkedFieldItem items[20];
    // The 0 ends the field list. n tells how many of the 20 rows were filled, and the fetch and
    // the apply are both given that count.
    const int n = m_pBreeds->AddMissingLinkedFields(items, CFieldArray(a_str_breeddb_full, 0));
    // The key differs from the name Dutch Black only in case, and the lookup still finds it.
    CString key = "dutch black";
    ASSERT_TRUE(m_pBreeds->FetchEntFields(a_str_breeddb_full, key, n, items));
    ApplyFetchedFields(*m_pBreeds, n, items, m_pAnimal, &m_dlg);
    EXPECT_EQ(CString("Black"), m_dlg.Text(IDC_BREED_VARIETY));
    EXPECT_EQ(1, m_dlg.Sel(IDC_BREED_GROUP, CB_GETCURSEL));
    EXPECT_EQ(CString("Dark"), GetLookupFieldText(*m_pAnimal, a_str_breeddb_eyecolour));
}

TEST_F(SelectButtonTest, TheInstalledSelectorPopupPicksByTypingAndCancelsWithEsc)
{
    InstallLookupSelectorPopup();
    AfxSimulateClick(m_button.GetSafeHwnd());
    ASSERT_TRUE(m_button.IsPopupOpen());
    // FromHandlePermanent gives only an object already attached to the window; a temporary CWnd
    // from FromHandle would fail the dynamic_cast. The popup is found by the focus, which it takes
    // on opening.
    auto* pPopup = dynamic_cast<CRegIndexPopupWnd*>(CWnd::FromHandlePermanent(::GetFocus()));
    ASSERT_NE(pPopup, nullptr);
    // These letters are enough to reach the Seal Point among the entries; Return then picks it.
    AfxSimulateTyping(pPopup->m_hWnd, "himalayan s");
    AfxSimulateKey(pPopup->m_hWnd, VK_RETURN);
    AfxPumpFor(10);
    EXPECT_FALSE(m_button.IsPopupOpen());
    EXPECT_EQ(m_chosen, Breed("Himalayan Seal Point"));

    AfxSimulateClick(m_button.GetSafeHwnd());
    pPopup = dynamic_cast<CRegIndexPopupWnd*>(CWnd::FromHandlePermanent(::GetFocus()));
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(pPopup->GetSelectedEnt(), m_chosen);  // opens on the entry chosen before
    AfxSimulateKey(pPopup->m_hWnd, VK_ESCAPE);
    AfxPumpFor(10);
    EXPECT_FALSE(m_button.IsPopupOpen());
    EXPECT_EQ(m_chosen, Breed("Himalayan Seal Point"));
    // The hook outlives the fixture, so it is emptied for the tests that follow.
    LookupWindowServices().openSelectorPopup = nullptr;
}
