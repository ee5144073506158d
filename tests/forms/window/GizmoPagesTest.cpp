// The rendition and data-source pages of "Merge Field", each shown alone in a sheet: what their
// choices enable, the alternative records they offer and what they store.
#include "platform/window/Controls.h"
#include "platform/window/WinApp.h"

#include "resources/mergefields/ids/MergeFieldDialogs.h"

#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "forms/window/GizmoPages.h"

#include "tests/support/TestKind.h"
#include "tests/ui/DialogScript.h"

#include <gtest/gtest.h>
#include <map>

namespace {

class CPageSheet : public CMyPropertySheet {
public:
    using CMyPropertySheet::CMyPropertySheet;
    std::function<void(CPageSheet&)> body;
    BOOL OnInitDialog() override
    {
        const BOOL r = CMyPropertySheet::OnInitDialog();
        PostMessage(WM_TEST_RUN_SCRIPT);
        return r;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_TEST_RUN_SCRIPT)
            return CMyPropertySheet::WindowProc(message, wParam, lParam);
        if (auto run = std::move(body))
            run(*this);
        if (GetSafeHwnd() && (m_nFlags & CWnd::WF_CONTINUEMODAL))
            EndDialog(IDCANCEL);
        return 0;
    }
};

// Shows the page alone, runs the body, then OK.
INT_PTR RunPage(CPropertyPage& page, std::function<void(CPropertyPage&)> body)
{
    CPageSheet sheet(nullptr, "Page");
    sheet.AddPage(&page);
    sheet.body = [&](CPageSheet& s) {
        body(page);
        s.PressButton(PSBTN_OK);
    };
    return sheet.DoModal();
}

void Click(CWnd& page, int id, bool check)
{
    CButton* b = static_cast<CButton*>(page.GetDlgItem(id));
    b->SetCheck(check ? BST_CHECKED : BST_UNCHECKED);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(b->m_hWnd));
}

BOOL Enabled(CWnd& page, int id)
{
    return page.GetDlgItem(id)->IsWindowEnabled();
}

}  // namespace

TEST(GizmoPagesTest, LinedEnablesTheHeightsAndWordWrapButNotTheWidths)
{
    CGizmoBoxItem item;
    CGizmoBoxItemDlgPage_Rendition_TextMulti page(item.m_renditionTextMulti);
    std::map<int, BOOL> on;
    EXPECT_EQ(RunPage(page,
                      [&](CPropertyPage& p) {
                          Click(p, IDC_GIZMO_MULTI_NORMAL, false);
                          Click(p, IDC_GIZMO_MULTI_LINED, true);
                          for (int id : {IDC_GIZMO_MULTI_H, IDC_GIZMO_MULTI_GAPY, IDC_GIZMO_WORD_WRAP,
                                         IDC_GIZMO_MULTI_W, IDC_GIZMO_MULTI_GAPX, IDC_GIZMO_JOIN_TEXT})
                              on[id] = Enabled(p, id);
                      }),
              IDOK);
    EXPECT_TRUE(on[IDC_GIZMO_MULTI_H]);
    EXPECT_TRUE(on[IDC_GIZMO_MULTI_GAPY]);
    EXPECT_TRUE(on[IDC_GIZMO_WORD_WRAP]);
    EXPECT_FALSE(on[IDC_GIZMO_MULTI_W]);
    EXPECT_FALSE(on[IDC_GIZMO_MULTI_GAPX]);
    EXPECT_FALSE(on[IDC_GIZMO_JOIN_TEXT]);
    EXPECT_EQ(item.m_renditionTextMulti.m_mode, CGizmoBoxItemElt_Rendition_TextMulti::ModeLined);
}

TEST(GizmoPagesTest, RecordSourcesOfTheFormsKindAndRememberingGreysItsOptions)
{
    CRegDoc doc;
    CReg* reg = new CReg;
    reg->Init(&doc, &GetTestKindConfig());
    CGizmoBoxItem item;
    auto* elt = item.GetDataElt(4);  // a text field
    elt->m_flags |= GIZMOOPT_ALTERNATIVE_RECORD | GIZMOOPT_SHARE;
    std::unique_ptr<CGizmoBoxItemDlgPage_Data> page = CreateGizmoDataPage(item, 4, reg);
    int count = 0;
    CString first;
    BOOL shareOn = TRUE, rememberOn = FALSE;
    EXPECT_EQ(RunPage(*page,
                      [&](CPropertyPage& p) {
                          auto* sources = static_cast<CMyComboBox*>(
                              CWnd::FromHandlePermanent(p.GetDlgItem(IDC_GIZMO_RECORD_SOURCE)->m_hWnd));
                          ASSERT_NE(sources, nullptr);
                          count = sources->GetCount();
                          sources->GetLBText(0, first);
                          sources->SetCurSel(3);
                          Click(p, IDC_GIZMO_REMEMBER, false);
                          shareOn = Enabled(p, IDC_GIZMO_SHARE);
                          rememberOn = Enabled(p, IDC_GIZMO_REMEMBER);
                      }),
              IDOK);
    EXPECT_EQ(count, 20);
    EXPECT_EQ(first, "Cavy 1");
    EXPECT_EQ(elt->m_recordSource, 23);
    EXPECT_TRUE(rememberOn);
    EXPECT_FALSE(shareOn);
    EXPECT_TRUE(elt->m_flags & GIZMOOPT_SHARE);  // greyed boxes keep their bits

    std::unique_ptr<CGizmoBoxItemDlgPage_Data> custom = CreateGizmoDataPage(item, 6, reg);
    RunPage(*custom, [&](CPropertyPage& p) {
        count = static_cast<CComboBox*>(CWnd::FromHandlePermanent(p.GetDlgItem(IDC_GIZMO_RECORD_SOURCE)->m_hWnd))
                    ->GetCount();
    });
    EXPECT_EQ(count, 180);
}

TEST(GizmoPagesTest, CountPageRefusesAMaximumBelowTheMinimum)
{
    CGizmoBoxItem item;
    auto& elt = static_cast<CGizmoBoxItemElt_Data_TEXTFROMASKINT&>(*item.GetDataElt(16));
    std::unique_ptr<CGizmoBoxItemDlgPage_Data> page = CreateGizmoDataPage(item, 16, nullptr);
    CMessageBoxScript boxes;
    RunPage(*page, [&](CPropertyPage& p) {
        TypeInto(p, IDC_GIZMO_MIN, "10");
        TypeInto(p, IDC_GIZMO_MAX, "5");
    });
    ASSERT_FALSE(boxes.GetAsked().empty());
    EXPECT_EQ(boxes.GetAsked()[0].text.Find("Maximum value must not be less than minimum"), 0);
    EXPECT_EQ(elt.m_maxValue, 5);  // read before the check refused it
}
