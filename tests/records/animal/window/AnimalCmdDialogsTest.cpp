// The dialogs of the animal kind's commands worked as a user works them. Tagging ancestors and
// descendants: its texts name the register's records, a number of generations out of range
// keeps it open, a tag question answered Cancel keeps it open with nothing tagged, and Tag...
// tags and reports. The checks of the animal register offered for choosing. Setting a link: the record list of the link, with a new parent of its sex.
#include "platform/base/MessageBox.h"

#include "resources/animal/ids/AnimalCommands.h"
#include "resources/animal/ids/TagRelativesDialogs.h"
#include "resources/registers/ids/BulkChangeDialogs.h"
#include "resources/toolkit/ids/ToolkitWindows.h"

#include "database/RegIndex.h"
#include "registers/window/RefCtrls.h"
#include "registers/window/RegCheckOptions.h"
#include "registers/window/SelectRefDlg.h"

#include "ui/questions/CheckSelDlg.h"

#include "records/animal/AnimalEnt.h"
#include "records/animal/AnimalRegTransientState.h"
#include "records/animal/window/AnimalEntCmds.h"
#include "records/animal/window/AnimalEntSheet.h"
#include "records/animal/window/AnimalKindWindows.h"
#include "records/animal/window/AnimalRelatedRecords.h"
#include "records/animal/window/TagRelativesDlg.h"

#include "tests/records/animal/AnimalTestDoc.h"
#include "tests/ui/DialogScript.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {
// Runs the dialogs behind the animal commands and checks what they leave in the register. A test
// adds this small family, prepares the box answers and a script, then opens the dialog; the script
// runs inside the modal call, and tags and links are checked mostly after it returns. CScripted
// wraps a dialog that the test creates itself, while CDialogSteps works one that a command
// creates. Message box answers are used in order, so their list follows the sequence of questions.
struct SFamily {
    CAnimalViewDoc doc;
    // Entry numbers by position in the list below, so tests can say 0 for Sire up to 4 for Kit.
    std::vector<int> e;
    SFamily()
    {
        // Negative parent numbers point to animals of this same list, -1 being the first. Kit's -4
        // and -3 make Bob his father and Ann his mother, so his parents are full siblings.
        e = AddAnimals(doc, {{"Sire", sex_male},
                             {"Dam", sex_female},
                             {"Ann", sex_female, -1, -2, 2021, 4, 1},
                             {"Bob", sex_male, -1, -2, 2021, 4, 1},
                             {"Kit", sex_male, -4, -3, 2023, 1, 1}});
    }
    int Tagged() { return doc.Animals().CountTagged(doc.Animals().m_dwActiveTags); }
    bool IsTagged(int i)
    {
        // All active tag bits must be set, not just one of them. With a mask of 3, bits of 1 give
        // 1, which is not 3, so the animal does not count as tagged.
        const DWORD mask = doc.Animals().m_dwActiveTags;
        return (doc.Animals().GetEntTagBits(e[size_t(i)]) & mask) == mask;
    }
};

BOOL IsOpen(CWnd& d)
{
    // After EndDialog the window can still exist until the modal loop unwinds, so the handle alone
    // does not tell. MFC clears the modal flag as soon as the loop is told to end.
    return d.GetSafeHwnd() && (d.m_nFlags & CWnd::WF_CONTINUEMODAL);
}

void ChooseScope(CWnd& d, int nScope)
{
    auto* pCombo = static_cast<CComboBox*>(d.GetDlgItem(IDC_MULTIPLE_ENTRY_SCOPE));
    // The scope is found by its item data, not by its position. A scope that is not in the list
    // leaves the selection as it was.
    for (int i = 0; i < pCombo->GetCount(); ++i)
        if (int(pCombo->GetItemData(i)) == nScope)
            pCombo->SetCurSel(i);
}
}  // namespace

TEST(AnimalCmdDialogsTest, TextsNameTheRecordsAndOutOfRangeGenerationsKeepItOpen)
{
    SFamily f;
    CMessageBoxScript boxes;
    // TRUE opens the dialog for ancestors, FALSE for descendants. The last argument is the
    // selected animal, here Ann, whose name then appears in the scope text.
    CScripted<CTagAncestorsOrDescendentsDlg> dlg(TRUE, nullptr, f.doc.Animals(), nullptr, f.e[2]);
    dlg.script = [&](CScripted<CTagAncestorsOrDescendentsDlg>& d) {
        // Pictures are written only when the environment variable names a folder; the checks do
        // not depend on it.
        if (const char* folder = std::getenv("PEDIVAR_TEST_PICTURES"))
            d.RenderToPng(CString(folder) + "/TagAncestors.png");
        EXPECT_STREQ(d.ItemText(IDC_TAG_RELATIVES_WHICH), "1. Which animals do you want to tag ancestors for?");
        EXPECT_STREQ(d.ItemText(IDC_TAG_RELATIVES_SHARED_BY_ALL),
                     "Only those located ancestors that are shared by all animals given in (1)");
        EXPECT_STREQ(d.ItemText(IDC_TAG_RELATIVES_GENERATIONS), "8");
        EXPECT_STREQ(d.ItemText(IDC_MULTIPLE_ENTRY_SCOPE), "The currently selected animal, only (Ann)");
        // One number is too low and one too high. Each brings up one message, which gives the two
        // boxes counted after the dialog closes.
        for (const char* bad : {"0", "101"}) {
            d.SetDlgItemText(IDC_TAG_RELATIVES_GENERATIONS, bad);
            d.OnOK();
            EXPECT_TRUE(IsOpen(d)) << bad;
        }
        d.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(boxes.GetAsked().size(), 2u);
    EXPECT_EQ(f.Tagged(), 0);
}

TEST(AnimalCmdDialogsTest, TagsTheChosenGenerationsAndStaysOpenWhenTheTagQuestionIsCancelled)
{
    SFamily f;
    // Descendants of Sire to one generation: his children only, never Sire himself.
    CMessageBoxScript boxes({IDCANCEL, IDYES, IDOK});
    CScripted<CTagAncestorsOrDescendentsDlg> dlg(FALSE, nullptr, f.doc.Animals(), nullptr, f.e[0]);
    dlg.script = [&](CScripted<CTagAncestorsOrDescendentsDlg>& d) {
        EXPECT_STREQ(d.ItemText(IDC_TAG_RELATIVES_HOW_MANY),
                     "2. How many generations of descendants of the above animals do you want to consider for "
                     "tagging?");
        // The choice about all ancestors has no meaning for descendants, so the control must not
        // be there at all.
        EXPECT_FALSE(d.GetDlgItem(IDC_TAG_RELATIVES_ALL_ANCESTORS));
        d.SetDlgItemText(IDC_TAG_RELATIVES_GENERATIONS, "1");
        d.OnOK();  // the tag question answered Cancel
        ASSERT_TRUE(IsOpen(d));
        EXPECT_EQ(f.Tagged(), 0);
        // The second OK uses the remaining answers: Yes to the tag question, then OK to the
        // report. It shows that the cancelled attempt left the dialog usable.
        d.OnOK();
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Ann and Bob are one generation below Sire. Kit is two below, so a limit of 1 leaves him out.
    EXPECT_EQ(f.Tagged(), 2);
    EXPECT_TRUE(f.IsTagged(2) && f.IsTagged(3));
    EXPECT_FALSE(f.IsTagged(0) || f.IsTagged(4));
    ASSERT_EQ(boxes.GetAsked().size(), 3u);
    EXPECT_STREQ(boxes.GetAsked()[2].text, "2 animals tagged.");
}

TEST(AnimalCmdDialogsTest, TheTaggedAnimalsCanBeChosenAndOnlyWhatAllOfThemShareIsTagged)
{
    SFamily f;
    CReg& animals = f.doc.Animals();
    for (int i : {3, 4})  // Bob and Kit, his son by Ann
        animals.UpdateEntTagBits(f.e[size_t(i)], animals.m_dwActiveTags, tagop_set, TRUE);
    // Set the tags; keep the old ones; the report.
    CRegIndex* pIndex = animals.FindIndex("s-a-all-bymother");
    ASSERT_TRUE(pIndex);
    pIndex->m_bTagCachesEnabled = TRUE;
    CMessageBoxScript boxes({IDYES, IDNO, IDOK});
    CScripted<CTagAncestorsOrDescendentsDlg> dlg(TRUE, nullptr, animals, pIndex, f.e[2]);
    dlg.script = [&](CScripted<CTagAncestorsOrDescendentsDlg>& d) {
        // The tagged animals, Bob and Kit, replace Ann, who was handed to the dialog as the
        // selected one.
        ChooseScope(d, CMultipleEntryScope::scopeTagged);
        d.CheckRadioButton(IDC_TAG_RELATIVES_SELECTION, IDC_TAG_RELATIVES_SHARED_BY_ALL,
                           IDC_TAG_RELATIVES_SHARED_BY_ALL);
        // Moves the controls' state into the dialog's members, which GetChosenEnts needs here
        // because OnOK has not run yet.
        ASSERT_TRUE(d.UpdateData(TRUE));
        EXPECT_EQ(d.GetChosenEnts(), (std::vector<int>{f.e[3], f.e[4]}));
        d.OnOK();
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Sire and Dam are ancestors of both; Ann of Kit only; Bob and Kit stay tagged.
    EXPECT_TRUE(f.IsTagged(0) && f.IsTagged(1) && f.IsTagged(3) && f.IsTagged(4));
    EXPECT_FALSE(f.IsTagged(2));
    ASSERT_EQ(boxes.GetAsked().size(), 3u);
    // The report counts the newly tagged Sire and Dam only, although four animals carry the tag by
    // now.
    EXPECT_STREQ(boxes.GetAsked()[2].text, "2 animals tagged.");
}

TEST(AnimalCmdDialogsTest, TheCommandRunsTheDialogForTheSelectedAnimal)
{
    SFamily f;
    RegisterEntKindWindows(GetAnimalKindWindows());
    f.doc.m_nSelected = f.e[4];  // Kit: Bob x Ann
    // Two answers are enough: nothing was tagged before, so no question about keeping old tags is
    // expected between the Yes and the report.
    CMessageBoxScript boxes({IDYES, IDOK});
    // The command creates its dialog itself, so the step is queued beforehand and works whichever
    // dialog comes up.
    CDialogSteps steps;
    steps.Add([](CMyDialog& d) {
        d.SetDlgItemText(IDC_TAG_RELATIVES_GENERATIONS, "2");
        d.OnOK();
    });
    CAnimalEntTagRelativesCmd tag(&f.doc.Ent(f.e[4]), ID_ANIMAL_TAG_ANCESTORS);
    EXPECT_TRUE(tag.ExecuteIfEnabled());
    // Sire and Dam are reached both through Bob and through Ann but count once each: two parents
    // and two grandparents.
    EXPECT_EQ(f.Tagged(), 4);  // Ann, Bob, Sire and Dam
    EXPECT_FALSE(f.IsTagged(4));
}

TEST(AnimalCmdDialogsTest, SettingALinkPicksFromItsListAndMakesNewParentsOfItsSex)
{
    SFamily f;
    RegisterEntKindWindows(GetAnimalKindWindows());
    f.doc.m_nSelected = f.e[4];
    struct {
        UINT nID;
        DWORD dwFlags;
        int nShown;   // the link shown when the list opens
        int nChosen;  // -1: Cancel
    } const cases[] = {
        {ID_ANIMAL_FATHER_SET, awf_sex_fixed | awf_male_icon, 3, 0},
        {ID_ANIMAL_MOTHER_SET, awf_sex_fixed | awf_female_icon, 2, -1},
        {ID_ANIMAL_BREEDER_SET, 0, -1, -1},
    };
    // The cases share Kit and run in order. Each opens with the link he holds at that moment, and
    // a Cancel must leave that link alone.
    for (const auto& c : cases) {
        CDialogSteps steps;
        steps.Add([&](CMyDialog& d) {
            auto* pSelect = dynamic_cast<CSelectRefDlg*>(&d);
            ASSERT_TRUE(pSelect);
            EXPECT_EQ(pSelect->GetRefCtrls().m_dwDialogFlags, c.dwFlags) << c.nID;
            // Kit has no breeder, so that list must open with no entry shown instead of an index
            // into the family.
            EXPECT_EQ(pSelect->GetRefCtrls().m_nEntry, c.nShown < 0 ? ENTRY_NONE : f.e[size_t(c.nShown)]) << c.nID;
            if (c.nChosen < 0) {
                d.EndDialog(IDCANCEL);
                return;
            }
            pSelect->GetRefCtrls().SetRef(f.e[size_t(c.nChosen)]);
            d.OnOK();
        });
        CAnimalEntRefShortcutCmd(&f.doc.Ent(f.e[4]), c.nID).ExecuteIfEnabled();
    }
    // The father went from Bob to Sire through OK. The mother is still Ann because her dialog was
    // cancelled.
    EXPECT_EQ(f.doc.Ent(f.e[4]).GetRefFieldVal(a_refanimal_father), f.e[0]);
    EXPECT_EQ(f.doc.Ent(f.e[4]).GetRefFieldVal(a_refanimal_mother), f.e[2]);
}

TEST(AnimalCmdDialogsTest, CheckOptionsOfferTheChecksWithTheUnavailableOnesDisabledAndOneCircularityDepth)
{
    RegisterEntKindWindows(GetAnimalKindWindows());
    CAnimalTestDoc doc;
    for (int gap : {0, 6}) {
        // Set before the options are added, since whether the generation gap check can be ticked
        // depends on it. The value lasts for one turn of the loop.
        CScopedPref minGap("MinGenGap", gap);
        CScripted<CCheckSelDlg> dlg(IDD_CHECK_SEL);
        AddRegCheckOptions(doc.Animals(), dlg);
        dlg.script = [&](CScripted<CCheckSelDlg>& d) {
            if (const char* folder = std::getenv("PEDIVAR_TEST_PICTURES"))
                d.RenderToPng(CString(folder) + "/AnimalCheckOptions.png");
            // Eleven options take the control numbers from IDC_CHECK_SEL_FIRST + 0 to + 10, which
            // the offsets below rely on.
            ASSERT_EQ(d.GetOptionCount(), 11);
            EXPECT_STREQ(d.ItemText(IDC_CHECK_SEL_FIRST + 1), "Animals with unknown sex");
            // The generation gaps need a range set.
            EXPECT_EQ(d.GetDlgItem(IDC_CHECK_SEL_FIRST + 6)->IsWindowEnabled(), gap > 0);
            // Ticking 16 generations after 8 leaves 16 only.
            d.ClickItem(IDC_CHECK_SEL_FIRST + 7);
            d.ClickItem(IDC_CHECK_SEL_FIRST + 8);
            d.ClickItem(IDC_CHECK_SEL_FIRST + 10);
            d.OnOK();
        };
        ASSERT_EQ(dlg.DoModal(), IDOK);
        // Three boxes were clicked but two bits come back, as the second circularity depth
        // replaced the first.
        EXPECT_EQ(dlg.m_dwChecked,
                  DWORD(CAnimalRegTransientState::check_circular16 | CAnimalRegTransientState::check_similar_names));
    }
}
