// The list windows of title highlight styles and registering bodies, opened by their Configure
// commands on a database that keeps both lists.
#include "platform/base/MessageBox.h"
#include "platform/window/Simulate.h"

#include "resources/toolkit/ids/ConfigObjectDialogs.h"
#include "resources/toolkit/ids/ToolkitDialogs.h"

#include "database/RegDoc.h"

#include "ui/controls/MyListBox.h"

#include "breeding/RegisteringBody.h"
#include "breeding/TitleHighLight.h"
#include "breeding/window/LookupListDlgs.h"

#include "tests/ui/DialogScript.h"

#include <gtest/gtest.h>

namespace {
class CListsDoc : public CRegDoc {
public:
    CListsDoc()
    {
        ReplaceConfigObjectMapMgr(configTitleHighlights, new CTitleHighLightMapMgr);
        AddConfigObjectMapMgr(m_pBodies = new CRegisteringBodyMapMgr);
        for (int i = 0; i < GetConfigObjectMapMgrCount(); ++i)
            GetConfigObjectMapMgr(i)->CreateDefaults(0);
        SetModifiedFlag(FALSE);
    }
    void UpdateAllViews(LPARAM lHint) override { m_hints.Add(int(lHint)); }
    CRegisteringBodyMapMgr* m_pBodies;
    CArray<int, int> m_hints;
};

BOOL Enabled(CWnd& d, int id)
{
    return d.GetDlgItem(id)->IsWindowEnabled();
}

void Select(CWnd& d, LPCTSTR name)
{
    auto* pList = static_cast<CMyListBox*>(d.GetDlgItem(IDC_CONFIG_OBJECTS_LIST));
    pList->SetCurSel(pList->FindStringExact(-1, name));
    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CONFIG_OBJECTS_LIST, LBN_SELCHANGE), LPARAM(pList->m_hWnd));
}

struct InstalledLists {
    InstalledLists() { InstallLookupListWindows(); }
    ~InstalledLists()
    {
        SetKindListDlgFactory(RUNTIME_CLASS(CTitleHighLight), nullptr);
        SetKindListDlgFactory(RUNTIME_CLASS(CRegisteringBody), nullptr);
    }
};
}  // namespace

TEST(LookupListDlgs, RegisteringBodiesAreBareNamesThatMayHoldPunctuation)
{
    InstalledLists lists;
    CListsDoc doc;
    CMessageBoxScript boxes;
    CDialogSteps steps;
    steps.Add([](CMyDialog& d) {
        auto* pDlg = dynamic_cast<CRegisteringBodiesDlg*>(&d);
        ASSERT_NE(pDlg, nullptr);
        EXPECT_EQ(pDlg->m_nHelpId, 1036u);
        CString caption;
        d.GetWindowText(caption);
        EXPECT_STREQ(caption, "Configure Registering Bodies");
        EXPECT_STREQ(pDlg->GetSelectedName(), "ACBA");
        EXPECT_TRUE(Enabled(d, IDC_CONFIG_OBJECTS_NEW));
        EXPECT_TRUE(Enabled(d, IDC_CONFIG_OBJECTS_RENAME));
        EXPECT_FALSE(Enabled(d, IDC_CONFIG_OBJECTS_UPDATE));
        EXPECT_FALSE(Enabled(d, IDC_CONFIG_OBJECTS_DUPLICATE));
        {
            CDialogSteps names;
            names.Add([](CMyDialog& n) {
                TypeInto(n, IDC_GET_TEXT_EDIT, "B&W (North), Ltd");
                n.OnOK();
            });
            AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDC_CONFIG_OBJECTS_NEW));
        }
        EXPECT_STREQ(pDlg->GetSelectedName(), "B&W (North), Ltd");
        d.OnOK();
    });
    EXPECT_TRUE(ConfigureRegisteringBodies(doc));
    int id = 0;
    EXPECT_TRUE(doc.m_pBodies->m_ids.Lookup("B&W (North), Ltd", id));
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(doc.m_hints.GetSize(), 1);
    EXPECT_EQ(doc.m_hints[0], 1);
    EXPECT_TRUE(boxes.GetAsked().empty());
}

TEST(LookupListDlgs, TitleHighlightStylesKeepTheirFixedAndProtectedNames)
{
    InstalledLists lists;
    CListsDoc doc;
    CDialogSteps steps;
    steps.Add([](CMyDialog& d) {
        auto* pDlg = dynamic_cast<CTitleHighLightsDlg*>(&d);
        ASSERT_NE(pDlg, nullptr);
        EXPECT_EQ(pDlg->m_nHelpId, 1043u);
        EXPECT_TRUE(d.GetDlgItem(IDC_CONFIG_OBJECTS_SUMMARY)->IsWindowVisible());
        Select(d, "Bold*");  // fixed: not edited, not renamed
        EXPECT_FALSE(Enabled(d, IDC_CONFIG_OBJECTS_UPDATE));
        EXPECT_FALSE(Enabled(d, IDC_CONFIG_OBJECTS_RENAME));
        CString summary;
        d.GetDlgItemText(IDC_CONFIG_OBJECTS_SUMMARY, summary);
        EXPECT_STREQ(summary, "Bold");
        Select(d, "Default*");  // protected: edited, but neither renamed nor deleted
        EXPECT_TRUE(Enabled(d, IDC_CONFIG_OBJECTS_UPDATE));
        EXPECT_FALSE(Enabled(d, IDC_CONFIG_OBJECTS_DELETE));
        d.EndDialog(IDCANCEL);
    });
    EXPECT_FALSE(ConfigureTitleHighLights(doc));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.m_hints.GetSize(), 0);
}
