// The simple word search and the text field settings dialogs, worked as a user works them.
#include "platform/base/MessageBox.h"
#include "platform/window/Controls.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/registers/ids/EntCriteriaEditors.h"
#include "resources/registers/ids/SearchDialogs.h"

#include "registers/Reg.h"
#include "registers/window/EntCriteriaEditors.h"
#include "registers/window/SearchDialogs.h"

#include "tests/support/TestKind.h"
#include "tests/support/window/RunWhenUp.h"
#include "tests/support/window/TestKindSheet.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {
void Click(CWnd& d, UINT nID)
{
    AfxSimulateClick(::GetDlgItem(d.m_hWnd, int(nID)));
}

CString Text(CWnd& d, UINT nID)
{
    CString text;
    d.GetDlgItemText(int(nID), text);
    return text;
}

void Picture(CWnd& d, const char* name)
{
    if (const char* folder = std::getenv("PEDIVAR_TEST_PICTURES"))
        static_cast<CMyDialog&>(d).RenderToPng(CString(folder) + "/" + name);
}

class SearchDialogsTest : public ::testing::Test {
protected:
    CTestSheetDoc doc;
    CReg& reg = doc.Reg();
};
}  // namespace

TEST_F(SearchDialogsTest, SimpleSearchRefusesWordsThatAreNoQueryAndConfigureRenewsTheNote)
{
    CDWordArray pairs;
    pairs.Add(DWORD(TK_NAME) << 16);
    reg.SetSimpleSearchFields(pairs);
    CMessageBoxScript boxes({IDOK, IDOK, IDOK});
    CRegSimpleSearchDlg dlg(reg);
    CDialogSteps steps({[&](CWnd& d) {
                            Picture(d, "SimpleSearch.png");
                            EXPECT_NE(Text(d, IDC_SIMPLE_SEARCH_NOTE).Find("the Name field"), -1);
                            for (const char* words : {"", " * "}) {
                                d.SetDlgItemText(IDC_SIMPLE_SEARCH_WORDS, words);
                                d.SendMessage(WM_COMMAND, IDOK);
                                EXPECT_TRUE(d.ContinueModal()) << words;
                            }
                            Click(d, IDC_SIMPLE_SEARCH_CONFIGURE);
                            EXPECT_NE(Text(d, IDC_SIMPLE_SEARCH_NOTE).Find("Name and Cage"), -1);
                            d.SetDlgItemText(IDC_SIMPLE_SEARCH_WORDS, "Haz* bramble");
                            d.SendMessage(WM_COMMAND, IDOK);
                        },
                        [&](CWnd& d) {
                            // The fields: an empty list is refused, then the cage is added.
                            CListBox& left = *static_cast<CListBox*>(d.GetDlgItem(IDC_CRITERIA_LEFT));
                            CListBox& right = *static_cast<CListBox*>(d.GetDlgItem(IDC_CRITERIA_RIGHT));
                            AfxSimulateClick(right.m_hWnd, POINT{5, 5});
                            Click(d, IDC_CRITERIA_REMOVE);
                            AfxPumpFor(10);
                            EXPECT_EQ(right.GetCount(), 0);
                            d.SendMessage(WM_COMMAND, IDOK);
                            EXPECT_TRUE(d.ContinueModal());
                            for (const char* field : {"Name", "Cage"}) {
                                left.SetCurSel(left.FindStringExact(-1, field));
                                Click(d, IDC_CRITERIA_ADD);
                            }
                            d.SendMessage(WM_COMMAND, IDOK);
                        }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(dlg.m_strWords, "Haz* bramble");
    ASSERT_EQ(boxes.GetAsked().size(), 3u);
    EXPECT_NE(boxes.GetAsked()[0].text.Find("valid search query"), -1);
    EXPECT_NE(boxes.GetAsked()[2].text.Find("at least one field"), -1);
    reg.GetSimpleSearchFields(pairs);
    EXPECT_EQ(pairs.GetSize(), 2);
}
