// The litter's windows driven as a user would: "~Litter~ Mates..." on a mating asks for a missing
// date of birth (Cancel changes nothing and shows no list), lists the litter, and pups added
// there get the parents, the date and the mother's owner; the database's Add Litter asks for the
// parents and the date and opens the new litter's window; Sell is offered only for a pup of an
// own user.
#include "platform/base/MessageBox.h"
#include "platform/window/CommonControls.h"
#include "platform/window/Messages.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/animal/ids/LitterDialogs.h"
#include "resources/breeding/ids/BreedingCommands.h"
#include "resources/docforms/ids/DocForms.h"
#include "resources/toolkit/ids/ToolkitDialogs.h"

#include "foundation/Terms.h"

#include "database/RegDocBatch.h"
#include "registers/window/EntDlgRunner.h"
#include "registers/window/EntKindWindows.h"

#include "ui/DateDlg.h"

#include "breeding/document/OwnUsers.h"
#include "breeding/document/window/PvDocCmds.h"
#include "breeding/document/window/PvDocument.h"
#include "records/animal/AnimalEnt.h"
#include "records/animal/window/AnimalEntSheet.h"
#include "records/animal/window/AnimalLitterMatesDlg.h"
#include "records/mating/MatingEnt.h"
#include "records/mating/window/MatingCmds.h"
#include "records/mating/window/MatingKindWindows.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/support/window/RunWhenUp.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// Stands in for the animal window: OK, with a new name for every animal it adds.
class CAnimalSheetStandIn {
public:
    // The sheet runner is shared by all registers. The one in place is kept and put back by the
    // destructor, and since the new one points at this object, the object must live as long as
    // windows may open.
    CAnimalSheetStandIn()
    {
        m_before = CReg::SheetRunner();
        CReg::SheetRunner() = [this](CEnt* pEnt, BOOL bNew, DWORD dwFlags, const CString&, LPARAM, BOOL,
                                     BOOL* pModified) {
            // Noted before the check for a new entry, so windows of existing animals are counted
            // as well.
            flags.push_back(dwFlags);
            // An existing animal's window is closed as cancelled, so nothing in it changes.
            if (!bNew)
                return IDCANCEL;
            CString name;
            // The count goes up before the name is built, so the first animal is "Pup 1".
            name.Format("Pup %d", ++added);
            // Only the name is set here. Whatever else the tests find in the pup was put there by
            // the litter window.
            pEnt->SetTextFieldVal(a_str_name, name);
            *pModified = TRUE;
            return IDOK;
        };
    }
    ~CAnimalSheetStandIn() { CReg::SheetRunner() = m_before; }
    int added = 0;
    std::vector<DWORD> flags;  // the window flags of every animal window opened

private:
    CReg::EntSheetRunner m_before;
};

// Runs the litter commands on a real document holding one contact, a sire and a dam. The windows
// are modal, so each test first sets up CDialogSteps with one function per window, in the order
// they open, and then executes the command. A step works its window and has to end it, or the
// command would not return. Afterwards GetDone tells how many windows came up, and the registers
// show what was stored.
class LitterMatesWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The commands find their windows through these registrations, so they come before any
        // test runs a command.
        RegisterEntKindWindows(GetMatingKindWindows());
        RegisterAnimalEntDlgs();
        InstallEntDlgRunner();
        // The document is a member of the fixture and must not delete itself when it is closed.
        document.m_bAutoDelete = FALSE;
        doc.SetHost(&host);
        {
            // Takes up any message box of the new document and ends with the block, so each test
            // can start its own script.
            CMessageBoxScript script;
            doc.OnNewDocument();
        }
        {
            CRegDocBatch batch(&doc, 1);
            CEnt* e = doc.GetReg(breg_contacts)->NewEnt();
            e->SetTextFieldVal(c_str_surname, "Keeper");
            owner = e->GetEntryNo();
            doc.GetReg(breg_contacts)->AddNewEnt(e);
            batch.End(1, 0, 0);
        }
        // The sire has no owner and the dam has one, so an owner found on a pup can only have come
        // through the mother.
        sire = AddAnimal("Sire", TRUE, ENTRY_NONE);
        dam = AddAnimal("Dam", FALSE, owner);
    }
    // ENTRY_NONE and an empty date leave their fields empty, so a test can leave out a parent, the
    // owner or the birth date.
    int AddAnimal(const CString& name, BOOL bMale, int nOwner, int father = ENTRY_NONE, int mother = ENTRY_NONE,
                  CDateYMD born = {})
    {
        CRegDocBatch batch(&doc, 1);
        CEnt* e = Animals().NewEnt();
        e->SetTextFieldVal(a_str_name, name);
        e->SetBOOLFieldVal(a_flag_male, bMale);
        if (nOwner != ENTRY_NONE)
            e->SetRefFieldVal(a_refcontact_owner, nOwner);
        if (father != ENTRY_NONE)
            e->SetRefFieldVal(a_refanimal_father, father);
        if (mother != ENTRY_NONE)
            e->SetRefFieldVal(a_refanimal_mother, mother);
        if (!born.IsEmpty())
            e->SetDateFieldVal(a_date_birth, born.m_year, born.m_month, born.m_day);
        const int n = e->GetEntryNo();
        Animals().AddNewEnt(e);
        batch.End(1, 0, 0);
        return n;
    }
    // The mating has a start but no date of birth, which is what makes Litter Mates ask for the
    // date first.
    int AddMating()
    {
        CRegDocBatch batch(&doc, 1);
        CEnt* e = Matings().NewEnt();
        e->SetRefFieldVal(m_refanimal_father, sire);
        e->SetRefFieldVal(m_refanimal_mother, dam);
        e->SetDateFieldVal(m_date_start, 2027, 3, 1);
        const int n = e->GetEntryNo();
        Matings().AddNewEnt(e);
        batch.End(1, 0, 0);
        return n;
    }
    CReg& Animals() { return *doc.GetReg(breg_animals); }
    CReg& Matings() { return *doc.GetReg(breg_matings); }
    // Looks the command up by its id in the mating's table, as a menu would, and executes it.
    // Execute returns once the windows are closed, so results can be checked right after the call.
    // The ASSERT leaves only this helper; the calling test goes on.
    void RunLitterMates(int nMating)
    {
        auto* pMating = dynamic_cast<CMatingEnt*>(Matings().GetEnt(nMating));
        std::unique_ptr<CCmdBase> pCmd = NewCmdFromTables<CEnt>(GetMatingEntCmds(), pMating, ID_MATING_LITTER_MATES);
        ASSERT_TRUE(pCmd && pCmd->IsEnabled());
        pCmd->Execute();
    }

    // The document holds a pointer to the host. Members are destroyed in reverse order, so the
    // host declared first outlives it.
    CPvTestHost host;
    CPvDocument document;
    // Refers to a part of document and therefore has to be declared after it.
    CPvDoc& doc = document.GetPvDoc();
    int owner = ENTRY_NONE, sire = ENTRY_NONE, dam = ENTRY_NONE;
};

TEST_F(LitterMatesWindowTest, AMissingDateIsAskedAndCancelShowsNoList)
{
    const int n = AddMating();
    CMessageBoxScript script;
    CString prompt;
    CDialogSteps steps({[&](CWnd& wnd) {
        auto& dlg = dynamic_cast<CDateDlg&>(wnd);
        dlg.GetDlgItemText(IDC_DATE_PROMPT, prompt);
        // Cancelling the date has to end the whole command, so no step is given for a list window.
        dlg.EndDialog(IDCANCEL);
    }});
    RunLitterMates(n);
    EXPECT_EQ(steps.GetDone(), 1u);
    EXPECT_NE(prompt.Find("for the"), -1);
    EXPECT_TRUE(Matings().GetEnt(n)->IsFieldEmpty(m_date_birth));
}

TEST_F(LitterMatesWindowTest, TheDateIsStoredAndPupsAddedGetParentsDateAndOwner)
{
    const int n = AddMating();
    // Same parents and the date entered below, so this pup belongs to the litter. The next one has
    // the same parents but was born in September and must not be listed.
    AddAnimal("Earlier Pup", FALSE, ENTRY_NONE, sire, dam, CDateYMD(2027, 5, 8));
    AddAnimal("Other Day", FALSE, ENTRY_NONE, sire, dam, CDateYMD(2027, 9, 8));
    CMessageBoxScript script;
    CAnimalSheetStandIn sheet;
    // Notes the help the window asks for.
    class CHelpApp : public CWinApp {
    public:
        void WinHelp(DWORD_PTR dwData, UINT nCmd) override { asked.emplace_back(DWORD(dwData), nCmd); }
        std::vector<std::pair<DWORD, UINT>> asked;
    } app;
    int listed = -1, afterAdd = -1;
    CString label;
    CDialogSteps steps({[&](CWnd& wnd) {
                            auto& dlg = dynamic_cast<CDateDlg&>(wnd);
                            // The date is read with the day first: 8 May 2027, as the check of the
                            // stored value confirms.
                            dlg.SetDlgItemText(IDC_DATE_EDIT, "08/05/2027");
                            dlg.OnOK();
                        },
                        [&](CWnd& wnd) {
                            auto& dlg = dynamic_cast<CAnimalEntLitterMatesDlg&>(wnd);
                            dlg.GetDlgItemText(IDC_LITTER_MATES_LABEL, label);
                            listed = dlg.m_list.GetRowCount();
                            dlg.AddRecord(nullptr);
                            afterAdd = dlg.m_list.GetRowCount();
                            // Clicked while the list is still open; the help id is expected to be
                            // the resource base plus the dialog's own id.
                            AfxSimulateClick(::GetDlgItem(dlg.m_hWnd, ID_HELP));
                            dlg.EndDialog(IDCANCEL);
                        }});
    RunLitterMates(n);
    EXPECT_EQ(steps.GetDone(), 2u);
    int y = 0, m = 0, d = 0;
    Matings().GetEnt(n)->GetDateFieldVal(m_date_birth, y, m, d);
    EXPECT_EQ(CDateYMD(y, m, d), CDateYMD(2027, 5, 8));
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(afterAdd, 2);
    EXPECT_EQ(app.asked, (std::vector<std::pair<DWORD, UINT>>{{HID_BASE_RESOURCE + IDD_LITTER_MATES, HELP_CONTEXT}}));
    EXPECT_NE(label.Find(Matings().GetEntName(n)), -1) << label;
    ASSERT_EQ(sheet.added, 1);
    // The pup: the litter's parents and date, the mother's owner as breeder and owner.
    auto& mating = dynamic_cast<CMatingEnt&>(*Matings().GetEnt(n));
    // The litter now holds Earlier Pup and the new one. The pup added last comes second, hence
    // litter[1] below.
    const std::vector<int> litter = mating.GetLitterMates(FALSE);
    ASSERT_EQ(litter.size(), 2u);
    CEnt* pPup = Animals().GetEnt(litter[1]);
    EXPECT_EQ(pPup->GetTextFieldVal(a_str_name), "Pup 1");
    EXPECT_EQ(pPup->GetRefFieldVal(a_refanimal_father), sire);
    EXPECT_EQ(pPup->GetRefFieldVal(a_refanimal_mother), dam);
    EXPECT_EQ(pPup->GetRefFieldVal(a_refcontact_owner), owner);
    EXPECT_EQ(pPup->GetRefFieldVal(a_refcontact_breeder), owner);
}

TEST_F(LitterMatesWindowTest, AddLitterAsksForParentsAndDateThenListsTheLitter)
{
    // Born on 1 June 2027, the date typed below as "01/06/2027", so the new litter's window has
    // one row from the start.
    AddAnimal("Born Earlier", TRUE, ENTRY_NONE, sire, dam, CDateYMD(2027, 6, 1));
    CMessageBoxScript script;
    int listed = -1;
    CString label;
    CDialogSteps steps({[&](CWnd& wnd) {
                            auto& dlg = dynamic_cast<CAddLitterDlg&>(wnd);
                            dlg.SetDlgItemText(IDC_ADD_LITTER_DOB, "01/06/2027");
                            // A refused OK shows a message and leaves the dialog open, which
                            // ContinueModal confirms. The step can then fill in the next field and
                            // try again.
                            dlg.OnOK();  // no father: refused
                            ASSERT_TRUE(dlg.ContinueModal());
                            dlg.m_father.OnPopupChosen(sire);
                            dlg.OnOK();  // no mother: refused
                            ASSERT_TRUE(dlg.ContinueModal());
                            dlg.m_mother.OnPopupChosen(dam);
                            // Both parents and the date are there now, so this OK is accepted and
                            // the litter's window follows as the second step.
                            dlg.OnOK();
                        },
                        [&](CWnd& wnd) {
                            auto& dlg = dynamic_cast<CAnimalEntLitterMatesDlg&>(wnd);
                            listed = dlg.m_list.GetRowCount();
                            dlg.GetDlgItemText(IDC_LITTER_MATES_LABEL, label);
                            dlg.EndDialog(IDCANCEL);
                        }});
    // This command comes from the document's own table and needs no mating, so the test adds none.
    std::unique_ptr<CCmdBase> pCmd = NewPvDocCmd(document, ID_PVDOC_ADD_LITTER);
    ASSERT_TRUE(pCmd && pCmd->IsEnabled());
    pCmd->Execute();
    EXPECT_EQ(steps.GetDone(), 2u);
    // One message for each of the two refusals and none for the third OK.
    ASSERT_EQ(script.GetAsked().size(), 2u);
    EXPECT_NE(script.GetAsked()[0].text.Find("You must specify the"), -1);
    EXPECT_EQ(listed, 1);
    EXPECT_NE(label.Find("Sire x Dam, 01/06/2027"), -1) << label;
}

}  // namespace

TEST_F(LitterMatesWindowTest, PrintPedigreeOpensPrintFormOnTheRememberedFormAndCancelKeepsIt)
{
    const int n = AddMating();
    const int pup = AddAnimal("Pup", FALSE, ENTRY_NONE, sire, dam, CDateYMD(2027, 5, 8));
    auto& animal = dynamic_cast<CAnimalEnt&>(*Animals().GetEnt(pup));
    EXPECT_EQ(animal.GetLitterPedigreeFormName(), "Pedigree - 3 G Grid, Logo, Inbreeding");
    animal.SetLitterSaleAgreementFormName("");  // an empty name is not remembered
    // The default name is still given, which shows that the empty name was passed over.
    EXPECT_EQ(animal.GetLitterSaleAgreementFormName(), ExpandTerms("Agreements - Sale Agreement"));
    CMessageBoxScript script;
    std::vector<CString> captions;
    CDialogSteps steps({[&](CWnd& wnd) {
                            auto& dlg = dynamic_cast<CDateDlg&>(wnd);
                            dlg.SetDlgItemText(IDC_DATE_EDIT, "08/05/2027");
                            dlg.OnOK();
                        },
                        [&](CWnd& wnd) {
                            auto& dlg = dynamic_cast<CAnimalEntLitterMatesDlg&>(wnd);
                            // Both print buttons work on the selected animal, so the pup is
                            // selected first.
                            EXPECT_TRUE(dlg.m_list.SelectEnt(pup));
                            // The call returns only after the print window is closed. The third
                            // and fourth steps therefore run inside this one, before the list
                            // itself is ended.
                            dlg.SendMessage(WM_COMMAND, IDC_LITTER_MATES_PRINT_PEDIGREE);
                            dlg.SendMessage(WM_COMMAND, IDC_LITTER_MATES_PRINT_AGREEMENT);
                            dlg.EndDialog(IDCANCEL);
                        },
                        [&](CWnd& wnd) {
                            CString caption;
                            wnd.GetWindowText(caption);
                            captions.push_back(caption);
                            EXPECT_NE(wnd.GetDlgItem(IDC_DOCFORM_PRINT_FORM), nullptr);
                            // Leaves the print window without printing, so the remembered form
                            // name must not change.
                            wnd.SendMessage(WM_COMMAND, IDCANCEL);
                        },
                        [&](CWnd& wnd) {
                            CString caption;
                            wnd.GetWindowText(caption);
                            captions.push_back(caption);
                            wnd.SendMessage(WM_COMMAND, IDCANCEL);
                        }});
    RunLitterMates(n);
    EXPECT_EQ(steps.GetDone(), 4u);
    // Both buttons open "Print Form" for the pup; nothing printed, nothing remembered.
    EXPECT_EQ(captions, (std::vector<CString>{"Print Form", "Print Form"}));
    EXPECT_TRUE(script.GetAsked().empty());
    EXPECT_EQ(animal.GetLitterPedigreeFormName(), "Pedigree - 3 G Grid, Logo, Inbreeding");
    animal.SetLitterPedigreeFormName("Own Pedigree");
    // Set through the pup and read through the sire: the name is remembered for the animals in
    // common, not for one of them.
    EXPECT_EQ(dynamic_cast<CAnimalEnt&>(*Animals().GetEnt(sire)).GetLitterPedigreeFormName(), "Own Pedigree");
}

TEST_F(LitterMatesWindowTest, SellIsOfferedOnlyForALitterMateOfAnOwnUser)
{
    // The mother's owner is the database's own user; another breeder owns the second pup.
    SetOwnUsers({{"", "", "Keeper"}});
    int other = ENTRY_NONE;
    {
        CRegDocBatch batch(&doc, 1);
        CEnt* e = doc.GetReg(breg_contacts)->NewEnt();
        e->SetTextFieldVal(c_str_surname, "Stranger");
        other = e->GetEntryNo();
        doc.GetReg(breg_contacts)->AddNewEnt(e);
        batch.End(1, 0, 0);
    }
    const int n = AddMating();
    const int own = AddAnimal("Own Pup", FALSE, owner, sire, dam, CDateYMD(2027, 5, 8));
    const int theirs = AddAnimal("Their Pup", TRUE, other, sire, dam, CDateYMD(2027, 5, 8));
    const int unowned = AddAnimal("Nobody's Pup", TRUE, ENTRY_NONE, sire, dam, CDateYMD(2027, 5, 8));
    CMessageBoxScript script;
    std::vector<BOOL> enabled;
    CString tip;
    CDialogSteps steps({[&](CWnd& wnd) {
                            auto& dlg = dynamic_cast<CDateDlg&>(wnd);
                            dlg.SetDlgItemText(IDC_DATE_EDIT, "08/05/2027");
                            dlg.OnOK();
                        },
                        [&](CWnd& wnd) {
                            auto& dlg = dynamic_cast<CAnimalEntLitterMatesDlg&>(wnd);
                            // The unowned pup comes last on purpose: the button is then greyed
                            // when its tip is read after the loop.
                            for (int pup : {own, theirs, unowned}) {
                                EXPECT_TRUE(dlg.m_list.SelectEnt(pup));
                                // Called by hand, so that the button follows each new selection
                                // before its state is read.
                                dlg.UpdateControlStates();
                                enabled.push_back(dlg.GetDlgItem(IDC_LITTER_MATES_SELL)->IsWindowEnabled());
                            }
                            // The tip of the greyed button says when it is not.
                            tip = AfxSimulateToolTip(dlg.GetDlgItem(IDC_LITTER_MATES_SELL)->GetSafeHwnd(), POINT{3, 3});
                            dlg.EndDialog(IDCANCEL);
                        }});
    RunLitterMates(n);
    // The own users are set outside the document and would carry over into later tests.
    SetOwnUsers({});
    EXPECT_EQ(steps.GetDone(), 2u);
    // An animal without an owner is treated like a stranger's: only the first of the three may be
    // sold.
    EXPECT_EQ(enabled, (std::vector<BOOL>{TRUE, FALSE, FALSE}));
    CString flat = tip;
    // The pairs are replaced first. The other way round, each "\n" would be gone already and a
    // stray "\r" would stay in the text.
    flat.Replace("\r\n", " ");
    flat.Replace("\n", " ");
    EXPECT_NE(flat.Find(ExpandTerms("Only ~animals~ that one of the own users owns can be sold")), -1)
        << tip.GetString();
}

namespace {
// A litter mate's window keeps the litter's date and writes nothing back to the ancestors, and with
// the mother's owner as breeder keeps the breeder too; the litter mates window keeps its own
// place on the screen and its own column widths ("littermatesdlg").
TEST_F(LitterMatesWindowTest, ThePupsWindowKeepsTheLittersValuesAndTheWindowItsOwnSettings)
{
    const int withOwner = dam;
    const int withoutOwner = AddAnimal("Stray", FALSE, ENTRY_NONE);
    // With an owned mother the breeder is known and two more flags keep it; without one, only the
    // ancestors and the birth date are kept.
    const struct {
        int mother;
        DWORD flags;
    } cases[] = {
        {withOwner, awf_no_ancestors | awf_no_birth_date | awf_no_breeder | awf_no_auto_breeder},
        {withoutOwner, awf_no_ancestors | awf_no_birth_date},
    };
    // Ties the names to their values: the first case expects 0x41 | 0xA0 = 0xE1, the second 0x41.
    static_assert((awf_no_ancestors | awf_no_birth_date) == 0x41 && (awf_no_breeder | awf_no_auto_breeder) == 0xA0,
                  "the flags the litter mates window gives");
    CMessageBoxScript script;
    CPoint placed(0, 0);
    int keyedWidth = -1;
    for (const auto& c : cases) {
        CAnimalSheetStandIn sheet;
        // The dialog is built directly from parents and date, so no date window comes first and a
        // single step is enough.
        CAnimalEntLitterMatesDlg dlg(nullptr, &Animals(), sire, c.mother, CDateYMD(2027, 5, 8));
        EXPECT_EQ(dlg.m_strSettingsName, "littermatesdlg");
        CDialogSteps steps({[&](CWnd& wnd) {
            auto& d = dynamic_cast<CAnimalEntLitterMatesDlg&>(wnd);
            d.AddRecord(nullptr);
            CRect r;
            // Read before the first case moves the window. In the second case it therefore holds
            // the place at which the new window came up.
            d.GetWindowRect(&r);
            if (c.mother == withOwner) {
                // The first opening: moved, and a column widened, as the user does.
                d.SetWindowPos(nullptr, 37, 41, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                ASSERT_GT(d.m_list.GetColumnCount(), 0);
                const CString key = d.m_list.GetColumn(0).m_strKey;
                // The column's key starts with the window's own settings name, which keeps its
                // widths apart from those of other lists.
                EXPECT_EQ(key.Find("littermatesdlg_"), 0) << key;
                // The width is stored under the key and not set on the open list, so it shows only
                // in the next window.
                SetListWindowExtent(key, 151);
            } else {
                placed = r.TopLeft();
                keyedWidth = d.m_list.GetColumn(0).m_nWidth;
            }
            d.EndDialog(IDCANCEL);
        }});
        dlg.DoModal();
        ASSERT_EQ(sheet.flags.size(), 1u);
        EXPECT_EQ(sheet.flags[0], c.flags);
    }
    // Place and width were given to the first dialog and read from the second, so both were kept
    // between two separate windows.
    EXPECT_EQ(placed, CPoint(37, 41));
    EXPECT_EQ(keyedWidth, 151);
}

// The Add Litter dialog's date of birth has its tip.
TEST_F(LitterMatesWindowTest, TheAddLitterDateOfBirthHasItsTip)
{
    // The dialog is never opened; the tip is asked for by the control's id alone.
    CAddLitterDlg dlg(&Animals());
    EXPECT_EQ(dlg.GetToolTipText(IDC_ADD_LITTER_DOB),
              ExpandTerms("This is where you enter the ~dateofbirth~ of the ~children~ in this ~litter~."));
    // The comparison above would also hold if the terms stayed unexpanded on both sides. This
    // check rules that out, as no "~" may be left.
    EXPECT_EQ(dlg.GetToolTipText(IDC_ADD_LITTER_DOB).Find('~'), -1);
}
}  // namespace
