// The genotype selection window worked as a user works it: a genotype whose other genes are
// not covered by any control keeps them, shown in brackets, and returns them with the choice.
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "ui/rundlg/DynDataDlg.h"

#include "genetics/GeneConfigLoader.h"
#include "genetics/Genome.h"
#include "genetics/window/GenotypeSelector.h"

#include "tests/ui/DialogScript.h"

#include <gtest/gtest.h>
#include <memory>

namespace {
const char* kConfig = "[genes G]\ngene A A, a\ngene B B, b\n"
                      "[rules Colour]\nbaseon G\nA,- say agouti\naa say self\n"
                      "selectgenotype genes label=Colour choices=Agouti:AA|Carrier:Aa|Self:aa\n";

CString WindowText(HWND h)
{
    CString s;
    CWnd::FromHandle(h)->GetWindowText(s);
    return s;
}

// The window among the items' controls whose text is the given one, or that follows the
// label with that text.
HWND FindControl(CDynDataDlgOrPageMixin& dyn, LPCTSTR text, BOOL afterLabel)
{
    for (int i = 0; i < dyn.GetItemCount(); ++i) {
        const CHWndArray& windows = dyn.GetItem(i).m_windows;
        for (INT_PTR w = 0; w < windows.GetSize(); ++w) {
            CString s = WindowText(windows[w]);
            s.Remove('&');
            if (s == text)
                return afterLabel ? (w + 1 < windows.GetSize() ? windows[w + 1] : nullptr) : windows[w];
        }
    }
    return nullptr;
}

// Picks "Self" in the colour choice: a click on its radio button, or a pick in the list.
void ChooseSelf(CMyDialog& d, CDynDataDlgOrPageMixin& dyn)
{
    for (int i = 0; i < dyn.GetItemCount(); ++i) {
        auto* select = dynamic_cast<CDynDataDlgOrPageMixinSelectItem*>(&dyn.GetItem(i));
        if (!select)
            continue;
        if (select->IsRadio()) {
            HWND self = FindControl(dyn, "Self", FALSE);
            ASSERT_NE(self, nullptr);
            AfxSimulateClick(self);
        } else {
            const int index = select->m_combo.FindStringExact(-1, "Self");
            ASSERT_GE(index, 0);
            select->m_combo.SetCurSel(index);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(select->m_nComboID, CBN_SELCHANGE), LPARAM(select->m_combo.m_hWnd));
        }
        AfxPumpMessages();
        return;
    }
    FAIL() << "no choice shown";
}

class GenotypeSelectorTest : public testing::Test {
protected:
    void SetUp() override
    {
        CString error;
        std::unique_ptr<CGenomeSet> set = LoadGeneConfigurationText(kConfig, error);
        ASSERT_TRUE(set) << error.GetString();
        SetCurrentGeneConfiguration(std::move(set));
        rules = GetCurrentGeneConfiguration()->FindGenomeByName("Colour");
        ASSERT_NE(rules, nullptr);
        genes = rules->ResolveGenesSection();
        ASSERT_NE(genes, nullptr);
    }
    void TearDown() override { DeleteCurrentGeneConfiguration(); }

    const CGenome* rules = nullptr;
    const CGenome* genes = nullptr;
};
}  // namespace

TEST_F(GenotypeSelectorTest, UncoveredGenesAreShownInBracketsAndKept)
{
    CGenotypeSelectRequest request(nullptr);
    request.sex = 1;
    request.section = rules;
    request.genesSection = genes;
    ASSERT_STREQ(request.genotype.Parse("Aa BB", *genes, 1, 0), "");
    CDialogSteps steps;
    steps.Add([&](CMyDialog& d) {
        auto& dyn = dynamic_cast<CDynDataDlgOrPageMixin&>(d);
        HWND shown = FindControl(dyn, "Specified genotype:", TRUE);
        ASSERT_NE(shown, nullptr);
        EXPECT_STREQ(WindowText(shown), "Aa (BB)");
        ChooseSelf(d, dyn);
        EXPECT_STREQ(WindowText(shown), "aa (BB)");
        d.EndDialog(IDOK);
    });
    ASSERT_TRUE(CGenotypeSelector::Run(request));
    EXPECT_EQ(steps.GetDoneCount(), 1u);
    EXPECT_STREQ(request.genotype.ToText(*genes, 0), "aa BB");
}
