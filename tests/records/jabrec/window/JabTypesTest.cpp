// The vaccination page's type lists and its types button come from the database's list of
// vaccination types.
#include "foundation/ConfigObjectListDlg.h"

#include "registers/window/EntKindWindows.h"

#include "breeding/document/PvDocConfigObjectMapMgr.h"
#include "records/jabrec/window/JabRecEntSheet.h"
#include "records/jabrec/window/JabRecKindWindows.h"

#include "tests/breeding/document/PvDocTestSupport.h"

#include <gtest/gtest.h>

namespace {
// Kept at file level because NoteListShown is a plain function and has no object in which to leave
// what it was given.
CConfigObjectMapMgr* g_pShown = nullptr;
void* g_pOwner = nullptr;

// Records which list was shown, for whom; no dialog, as a Cancel.
CConfigObjectListDlg* NoteListShown(CConfigObjectMapMgr& mgr, void* pOwner)
{
    g_pShown = &mgr;
    g_pOwner = pOwner;
    return nullptr;
}

// The tests call the page's two hooks without assigning them, so they depend on SetUp having put
// the real ones in place. TearDown clears both, as they outlive the fixture.
class JabTypesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PedivarRegisterResources();
        MakeEmptyDatabase(doc, host);
        RegisterEntKindWindows(GetJabRecKindWindows());
    }
    void TearDown() override
    {
        CJabRecEntGeneralPage::VaccinationTypeNames() = nullptr;
        CJabRecEntGeneralPage::VaccinationTypesWindow() = nullptr;
    }
    CPvDoc doc;
    CPvTestHost host;
};

TEST_F(JabTypesTest, TheNamesAreTheDatabasesListInNameOrder)
{
    CConfigObjectMapMgr& list = *doc.GetPvList(pvlist_jabtypes);
    // Put straight into the list, in lower case, to show that the names are read from the current
    // list and that case does not affect their order.
    list.m_definitions.SetAt("aardvark pox", CString());
    ASSERT_TRUE(CJabRecEntGeneralPage::VaccinationTypeNames());
    CStringArray names;
    CJabRecEntGeneralPage::VaccinationTypeNames()(&doc, names);
    ASSERT_EQ(names.GetSize(), INT_PTR(list.m_definitions.GetCount()));
    EXPECT_EQ(names[0], "aardvark pox");
    bool bDefault = false;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        bDefault = bDefault || names[i] == "Bacterial Podermatitis";
        if (i > 0) {
            EXPECT_LE(names[i - 1].CompareNoCase(names[i]), 0);
        }
    }
    EXPECT_TRUE(bDefault);
    // A database without the list gives none.
    CStringArray none;
    CJabRecEntGeneralPage::VaccinationTypeNames()(nullptr, none);
    EXPECT_EQ(none.GetSize(), 0);
}

TEST_F(JabTypesTest, TheButtonShowsTheListForItsDatabase)
{
    const ConfigObjectListDlgFactory before = SetConfigObjectListDlgFactory(&NoteListShown);
    // Cleared so that a list left from an earlier call cannot satisfy the check below.
    g_pShown = nullptr;
    const BOOL bOK = CJabRecEntGeneralPage::VaccinationTypesWindow()(&doc, "Bacterial Podermatitis");
    // Restored before any check, so the other tests get the usual factory back whatever the
    // outcome here.
    SetConfigObjectListDlgFactory(before);
    // The factory gave no dialog, which must count as nothing changed.
    EXPECT_FALSE(bOK);
    EXPECT_EQ(g_pShown, doc.GetPvList(pvlist_jabtypes));
    EXPECT_EQ(g_pOwner, static_cast<void*>(&doc));
}
}  // namespace
