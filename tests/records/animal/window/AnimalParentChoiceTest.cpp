// Choosing an animal's parents as a user does: a click on a link's box opens the list of
// candidates with one highlighted, and Enter takes it; the animal itself and its descendants
// are never offered, and one of them is refused when it comes in some other way.
#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/animal/ids/AnimalCommands.h"

#include "registers/window/EntKindWindows.h"
#include "registers/window/RegIndexListWnd.h"
#include "registers/window/SelectRefDlg.h"

#include "records/animal/window/AnimalEntCmds.h"
#include "records/animal/window/AnimalEntSheet.h"
#include "records/animal/window/AnimalKindWindows.h"
#include "records/animal/window/AnimalRelatedRecords.h"

#include "tests/records/animal/AnimalTestDoc.h"
#include "tests/records/animal/window/AnimalWindowTestEnv.h"
#include "tests/support/window/RunWhenUp.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A click on the box's name opens the list; then Enter where the keyboard is. A desktop may
// leave the keyboard in the dialog when the list opens: the name's button is greyed while its
// list is open, so the keys then reach the next button of the box, which may be New.
void ClickThenEnter(CRefCtrls& group, BOOL bKeysStayInDialog)
{
    AfxSimulateClick(group.m_select.GetSafeHwnd());
    AfxPumpFor(10);
    ASSERT_NE(group.m_hPopup, nullptr);
    const HWND hTarget = bKeysStayInDialog ? group.m_new.GetSafeHwnd() : ::GetFocus();
    ASSERT_NE(hTarget, nullptr);
    AfxSimulateKey(hTarget, VK_RETURN);
    AfxPumpFor(10);
}

class AnimalParentChoiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CProfile::Get().WriteProfileString("Preferences", "DataEntryDateFormat", "dd/mm/yyyy");
        e = AddAnimals(doc, {{"Bramble", sex_male},
                             {"Clover", sex_female},
                             {"Pippin", sex_male, -1, -2},
                             {"Quince", sex_female, -3, -2}});
    }
    CAnimalWindowTestEnv env;
    CAnimalTestDoc doc;
    std::vector<int> e;
};

TEST_F(AnimalParentChoiceTest, EnterInTheSireListOfTheAncestorsPageTakesTheHighlightedCandidate)
{
    for (BOOL bKeysStayInDialog : {FALSE, TRUE}) {
        CMessageBoxScript script;
        int nShown = ENTRY_NONE;
        // A second window (the new-animal window the New button opens) would be a step of its own.
        CDialogSteps steps({[&](CWnd& wnd) {
            auto& sheet = dynamic_cast<CAnimalEntSheet&>(wnd);
            sheet.SetActivePage(&sheet.m_ancestors);
            AfxPumpFor(10);
            CAncestorRefCtrls& sire = sheet.m_ancestors.m_boxes[ANCESTOR_ROW_SIRE];
            ClickThenEnter(sire, bKeysStayInDialog);
            nShown = sire.m_nEntry;
            sheet.PressButton(PSBTN_CANCEL);
        }});
        doc.Animals().NewEntBasedOn(nullptr, nullptr, 0, awf_simplified_sheet, 0, nullptr, nullptr);
        EXPECT_EQ(steps.GetDone(), 1u) << bKeysStayInDialog;
        EXPECT_TRUE(nShown == e[0] || nShown == e[2]) << nShown;
        EXPECT_EQ(doc.Animals().GetEntCount(), 4);
    }
}

TEST_F(AnimalParentChoiceTest, ANewParentIsNeverStoredWithoutAName)
{
    CMessageBoxScript script;
    BOOL bStillOpen = FALSE;
    CDialogSteps steps({[&](CWnd& wnd) {
                            auto& sheet = dynamic_cast<CAnimalEntSheet&>(wnd);
                            sheet.SetActivePage(&sheet.m_ancestors);
                            AfxPumpFor(10);
                            AfxSimulateClick(sheet.m_ancestors.m_boxes[ANCESTOR_ROW_SIRE].m_new.GetSafeHwnd());
                            AfxPumpFor(10);
                            sheet.PressButton(PSBTN_CANCEL);
                        },
                        // The sire's window, left without a name.
                        [&](CWnd& wnd) {
                            auto& sheet = dynamic_cast<CAnimalEntSheet&>(wnd);
                            sheet.PressButton(PSBTN_OK);
                            AfxPumpFor(10);
                            bStillOpen = sheet.GetSafeHwnd() && sheet.ContinueModal();
                        }});
    doc.Animals().NewEntBasedOn(nullptr, nullptr, 0, awf_simplified_sheet, 0, nullptr, nullptr);
    EXPECT_EQ(steps.GetDone(), 2u);
    EXPECT_TRUE(bStillOpen);
    ASSERT_FALSE(script.GetAsked().empty());
    EXPECT_EQ(script.GetAsked().back().text, "The Name field must be specified.");
    EXPECT_EQ(doc.Animals().GetEntCount(), 4);
}

// The parent boxes of an animal with offspring never offer its children (nor the animal).
TEST_F(AnimalParentChoiceTest, TheAncestorBoxesLeaveOutTheAnimalsDescendants)
{
    CMessageBoxScript script;
    std::vector<int> leftOut;
    CDialogSteps steps({[&](CWnd& wnd) {
        auto& sheet = dynamic_cast<CAnimalEntSheet&>(wnd);
        sheet.SetActivePage(&sheet.m_ancestors);
        AfxPumpFor(10);
        const CDWordArray& excluded = sheet.m_ancestors.m_boxes[ANCESTOR_ROW_DAM].m_excluded;
        for (INT_PTR i = 0; i < excluded.GetSize(); ++i)
            leftOut.push_back(int(excluded[i]));
        sheet.PressButton(PSBTN_CANCEL);
    }});
    doc.Animals().EditEntViaDlg(e[1], FALSE, 0, nullptr, "Clover");
    EXPECT_EQ(steps.GetDone(), 1u);
    std::sort(leftOut.begin(), leftOut.end());
    leftOut.erase(std::unique(leftOut.begin(), leftOut.end()), leftOut.end());
    EXPECT_EQ(leftOut, (std::vector<int>{e[1], e[2], e[3]}));
}

TEST_F(AnimalParentChoiceTest, EnterInTheSetFatherListTakesTheHighlightedCandidate)
{
    RegisterEntKindWindows(GetAnimalKindWindows());
    for (BOOL bKeysStayInDialog : {FALSE, TRUE}) {
        CMessageBoxScript script;
        CDialogSteps steps({[&](CWnd& wnd) {
            auto& dlg = dynamic_cast<CSelectRefDlg&>(wnd);
            ClickThenEnter(dlg.GetRefCtrls(), bKeysStayInDialog);
            EXPECT_EQ(dlg.GetRefCtrls().m_nEntry, e[0]);
            dlg.SendMessage(WM_COMMAND, IDOK);
        }});
        CAnimalEntRefShortcutCmd(&doc.Ent(e[1]), ID_ANIMAL_FATHER_SET).Execute();
        EXPECT_EQ(steps.GetDone(), 1u) << bKeysStayInDialog;
        EXPECT_EQ(doc.State().GetSire(e[1]), e[0]);
        EXPECT_EQ(doc.Animals().GetEntCount(), 4);
    }
}

}  // namespace
