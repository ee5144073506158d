// A long reverse pedigree opens the program's progress window, and its Cancel button ends the
// chart.
#include "platform/window/Simulate.h"

#include "ui/ProgressWndDisplay.h"

#include "forms/ReversePedigree.h"

#include "tests/breeding/document/PvDocTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The real progress window; the user clicks its Cancel button once it shows.
class CClickedCancelDisplay : public CProgressWndDisplay {
public:
    explicit CClickedCancelDisplay(int* pShown) : m_pShown(pShown) {}
    void Start(CWnd* pParent, UINT nProgressId, LPCTSTR pszTitle, DWORD dwStyle) override
    {
        CProgressWndDisplay::Start(pParent, nProgressId, pszTitle, dwStyle);
        CWnd* pCancel = GetWnd().GetDlgItem(IDCANCEL);
        if (pCancel && pCancel->IsWindowVisible()) {
            ++*m_pShown;
            AfxSimulateClick(pCancel->GetSafeHwnd());
        }
    }

private:
    int* m_pShown;
};

TEST(ReversePedigreeCancelTest, CancelInTheProgressWindowEndsTheChart)
{
    CPvTestHost host;
    CPvDoc doc;
    MakeEmptyDatabase(doc, host);
    // Two animals per generation, each a child of both of the generation before: the lines of
    // descent double with every generation.
    const int root = AddTestAnimal(doc, "Root", 1);
    int sire = root, dam = ENTRY_NONE;
    for (int g = 1; g <= 16; ++g) {
        CString m, f;
        m.Format("M%02d", g);
        f.Format("F%02d", g);
        const int nextSire = AddTestAnimal(doc, m, 1, sire, dam);
        dam = AddTestAnimal(doc, f, 0, sire, dam);
        sire = nextSire;
    }
    int shown = 0;
    const ProgressDisplayFactory before =
        SetProgressDisplayFactory([&shown] { return std::make_unique<CClickedCancelDisplay>(&shown); });
    CReversePedigreeOptions options;
    options.m_nGenerations = 16;
    CString chart;
    const EReversePedigreeResult result = BuildReversePedigreeOfAnimal(chart, *doc.GetReg(breg_animals), root, options);
    SetProgressDisplayFactory(before);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(result, EReversePedigreeResult::cancelled);
    EXPECT_NE(chart.Find("cancelled"), -1);
}

}  // namespace
