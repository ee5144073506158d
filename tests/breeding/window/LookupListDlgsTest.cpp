// The list window of title highlight styles, opened by its Configure command on a database that
// keeps it (the registering bodies' window is the breeding database's own, tested with it).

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
        // Every manager the document holds gets its defaults, so the highlight list has the Bold
        // and Default styles that the test selects.
        for (int i = 0; i < GetConfigObjectMapMgrCount(); ++i)
            GetConfigObjectMapMgr(i)->CreateDefaults(0);
        // Cleared last, so that IsModified later tells only of changes made after construction.
        SetModifiedFlag(FALSE);
    }
    // Records the hint and refreshes nothing, so an empty m_hints shows that no view update was
    // asked for.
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
    // SetCurSel sends no LBN_SELCHANGE, so the notification is sent by hand; without it the dialog
    // would not be told of the new selection, on which its buttons and summary depend.
    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CONFIG_OBJECTS_LIST, LBN_SELCHANGE), LPARAM(pList->m_hWnd));
}

// Ties the list windows to a scope: the destructor takes the title highlight factory out again
// however the test body ends.
struct InstalledLists {
    InstalledLists() { InstallLookupListWindows(); }
    ~InstalledLists() { SetKindListDlgFactory(RUNTIME_CLASS(CTitleHighLight), nullptr); }
};
}  // namespace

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
    // Cancel without an edit gives FALSE and leaves the document unmodified, with no hint sent to
    // its views.
    EXPECT_FALSE(ConfigureTitleHighLights(doc));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.m_hints.GetSize(), 0);
}
