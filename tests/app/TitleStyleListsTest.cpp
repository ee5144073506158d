// The title style boxes of an animal's record window, simplified and full, on a database with the
// sample records: each style of the database's list once, "Default" first, no empty rows.
#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"
#include "platform/window/Controls.h"
#include "platform/window/PropertySheet.h"

#include "resources/animal/ids/AnimalDialogs.h"

#include "registers/Reg.h"

#include "ui/MyDialog.h"

#include "breeding/document/window/PvDocument.h"
#include "records/RegisterNumbers.h"

#include "StartupFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Runs the animal's record window on the sample records twice, with the simplified sheet and then
// the full one, and compares its title style boxes with the four expected names. The dialog hook
// reads the boxes through Items and then presses Cancel, so the modal call ends without a user.
// Items gives an empty list when the page or the box is absent, which then fails the comparison.
std::vector<CString> Items(CWnd* pPage, int nID)
{
    std::vector<CString> items;
    auto* pCombo = pPage ? static_cast<CComboBox*>(pPage->GetDlgItem(nID)) : nullptr;
    for (int i = 0; pCombo && i < pCombo->GetCount(); ++i) {
        CString text;
        pCombo->GetLBText(i, text);
        items.push_back(text);
    }
    return items;
}

}  // namespace

TEST_F(StartupTest, TheTitleStyleBoxesListEachStyleOnce)
{
    ASSERT_NE(StartOnSampleRecords("styles.vdb", breg_animals), nullptr);
    CReg& animals = *GetOpenPvDocument()->GetPvDoc().GetReg(breg_animals);
    const int n = animals.m_allocMap.FindNextEnt(0);
    const std::vector<CString> styles{"Default", "Blue", "Bold", "Indigo"};
    for (const int simplified : {1, 0}) {
        CProfile::Get().WriteProfileInt("Preferences", "UseSimplifiedAnimalEntSheet", simplified);
        std::vector<std::vector<CString>> lists;
        // The hook writes to lists and reads simplified by reference, so it has to be taken out
        // again before this round of the loop ends.
        const MyDialogInitHook before = SetMyDialogInitHook([&](CWnd& w) {
            auto* pSheet = dynamic_cast<CPropertySheet*>(&w);
            if (!pSheet)
                return;
            lists.push_back(Items(pSheet->GetActivePage(), IDC_ANIMAL_TITLE_STYLE));
            if (!simplified)
                lists.push_back(Items(pSheet->GetActivePage(), IDC_ANIMAL_MORE_TITLES_STYLE));
            pSheet->PressButton(PSBTN_CANCEL);
        });
        CMessageBoxScript script;
        animals.EditEntViaDlg(n, FALSE, 0, nullptr);
        SetMyDialogInitHook(before);
        // The full sheet adds a second list, from its box for more titles.
        ASSERT_EQ(lists.size(), simplified ? 1u : 2u);
        for (const auto& list : lists)
            EXPECT_EQ(list, styles) << (simplified ? "simplified" : "full");
    }
    CProfile::Get().WriteProfileString("Preferences", "UseSimplifiedAnimalEntSheet", nullptr);
}
