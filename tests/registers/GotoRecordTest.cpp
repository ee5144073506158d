// Going to a record and showing search results in a register's record view: which index is
// shown, when the user is asked, what the index remembers and which tab becomes active.
#include "platform/base/MessageBox.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/UserFeedback.h"

#include "database/RegDoc.h"
#include "database/RegDocSettings.h"
#include "database/RegIndex.h"
#include "database/RegViewSite.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

#include "tests/support/TestKind.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Stands in for a record view: it keeps the index name it is given and counts activations,
// refreshes and cleared selections. The counters only grow, so a test compares them with the calls
// made since its fixture was set up.
class CFakeView : public CRegViewSite {
public:
    CString index = "";
    BOOL active = FALSE;
    int refreshed = 0;
    int activations = 0;
    int cleared = 0;
    BOOL GetCurIndexName(CString& name) const override
    {
        name = index;
        return TRUE;
    }
    void SetCurIndex(const CString& name) override { index = name; }
    BOOL IsActiveTab() const override { return active; }
    void ActivateTab() override
    {
        active = TRUE;
        ++activations;
    }
    void Refresh() override { ++refreshed; }
    void ClearSelection() override { ++cleared; }
};

class CViewsDoc : public CRegDoc {
public:
    // Makes two registers, each with a view at the same position, so that a register number also
    // picks its view. Init is what ties a register to the document; GetReg finds it by number
    // afterwards.
    CViewsDoc()
    {
        SetSettings(new CRegDocSettings);
        for (int i = 0; i < 2; ++i) {
            auto* pReg = new CReg;
            pReg->Init(this, &GetTestKindConfig());
            for (int k = 0; k < CReg::nListManagers; ++k)
                pReg->AddListManager(new CConfigObjectMapMgr);
            views.push_back(std::make_unique<CFakeView>());
        }
    }
    // A number without a view makes at() throw std::out_of_range instead of giving a null pointer,
    // so a caller has to check the number before it asks for the view.
    CRegViewSite* FindRegView(int nRegNo) const override { return views.at(size_t(nRegNo)).get(); }
    std::vector<std::unique_ptr<CFakeView>> views;
};

class GotoRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"Tom", "Anna", "Bert"}) {
            CEnt* e = reg.NewEnt();
            e->SetTextOrNull(TK_NAME, name);
            entries.push_back(e->GetEntryNo());
            reg.AddNewEnt(e);
        }
        // Without conditions, mode 1 lets every record in and mode 0 none, so "subset" starts
        // empty. "toms" has mode 0 too, but its condition on the name lets Tom in.
        AddIndex("", 1, nullptr);  // every record
        AddIndex("subset", 0, nullptr);
        AddIndex("toms", 0, "Tom");
        view.index = "toms";
    }
    // The search and the sort key are complete before the register gets the index, because no
    // Rebuild follows here. A null pattern leaves the search without conditions.
    CRegIndex& AddIndex(LPCTSTR name, int mode, LPCTSTR pattern)
    {
        auto* pIndex = new CRegIndex(&reg);
        pIndex->m_strName = name;
        pIndex->m_strTitle = CString(name) + " title";
        pIndex->m_matchData.m_nMode = mode;
        if (pattern) {
            auto* c = new CTextFieldMatchData(TK_NAME, fcond_specific);
            c->m_strPattern = pattern;
            pIndex->m_matchData.AddCondition(c);
        }
        pIndex->m_compareData.AddKey(reg.NewFieldCompareData(TK_NAME, 0));
        reg.AddIndex(pIndex, 0);
        return *pIndex;
    }
    // reg and view are bound from doc, so doc has to be declared, and thereby constructed, before
    // them.
    CViewsDoc doc;
    CReg& reg = *doc.GetReg(0);
    CFakeView& view = *doc.views[0];
    std::vector<int> entries;  // Tom, Anna, Bert
};

}  // namespace

TEST_F(GotoRecordTest, ARecordOutsideTheViewsIndexAsksBeforeTheMainIndexIsShown)
{
    {
        // "toms" lacks Anna, hence the question. After No, GotoEnt returns FALSE and the view
        // keeps its index without a refresh. The block ends this script before the next one is set
        // up, so each counts only its own questions.
        CMessageBoxScript boxes({IDNO});
        EXPECT_FALSE(doc.GotoEnt(&reg, nullptr, entries[1]));
        ASSERT_EQ(boxes.GetAsked().size(), 1u);
        EXPECT_NE(boxes.GetAsked()[0].text.Find("'Anna' is not included in the active"), -1);
        EXPECT_NE(boxes.GetAsked()[0].text.Find("'toms title'"), -1);
        EXPECT_EQ(view.index, CString("toms"));
        EXPECT_EQ(view.refreshed, 0);
    }
    CMessageBoxScript boxes({IDYES});
    EXPECT_TRUE(doc.GotoEnt(&reg, nullptr, entries[1]));
    EXPECT_EQ(view.index, CString(""));
    // The view is told only the name of the index; the record to show is left with the index
    // itself.
    EXPECT_EQ(reg.FindIndex("")->GetRememberedEnt(), entries[1]);
    EXPECT_TRUE(view.active);
    EXPECT_EQ(view.refreshed, 1);
    // A record the view's index holds: no question, no switch.
    EXPECT_TRUE(doc.GotoEnt(&reg, nullptr, entries[2]));
    // Still the one question about Anna, since the main index, now shown, holds Bert as well.
    EXPECT_EQ(boxes.GetAsked().size(), 1u);
}

TEST_F(GotoRecordTest, FromSearchResultsOrANamedIndexNoQuestionIsAsked)
{
    CMessageBoxScript boxes;
    // Anna is not in the empty "subset" either, yet leaving search results for the main index asks
    // nothing. The script has no answers, and the check for questions further down covers both
    // calls.
    view.index = "subset";
    EXPECT_TRUE(doc.GotoEnt(&reg, nullptr, entries[1]));
    EXPECT_EQ(view.index, CString(""));
    view.index = "";
    EXPECT_TRUE(doc.GotoEnt(&reg, "toms", entries[0]));
    EXPECT_EQ(view.index, CString("toms"));
    EXPECT_TRUE(boxes.GetAsked().empty());
    // "No record" in another register only activates its tab and clears the selection.
    CFakeView& other = *doc.views[1];
    auto* pMain = new CRegIndex(doc.GetReg(1));
    doc.GetReg(1)->AddIndex(pMain, 0);
    EXPECT_TRUE(doc.GotoEnt(doc.GetReg(1), nullptr, ENTRY_NONE));
    EXPECT_TRUE(other.active);
    EXPECT_EQ(other.cleared, 1);
    EXPECT_EQ(other.index, CString(""));
    // A register number out of range beeps.
    int beeps = 0;
    // The former hooks are put back before the test ends, because the lambda refers to the local
    // beeps and must not be called after it is gone. Register 5 does not exist; there are only 0
    // and 1.
    const CUserFeedbackHooks before = SetUserFeedbackHooks({nullptr, nullptr, [&] { ++beeps; }});
    EXPECT_FALSE(doc.ActivateRegisterByIndex(5, nullptr, ENTRY_NONE));
    SetUserFeedbackHooks(before);
    EXPECT_EQ(beeps, 1);
}

TEST_F(GotoRecordTest, TheSameSearchShownTwiceFillsTheSubsetOnce)
{
    CEntMatchData search;
    auto* c = new CTextFieldMatchData(TK_NAME, fcond_specific);
    c->m_nFlags = 1 | 4;  // begins with, case ignored
    c->m_strPattern = "b";
    search.AddCondition(c);
    CEntCompareData order;
    order.AddKey(reg.NewFieldCompareData(TK_NAME, 0));
    CRegIndexColItemArray columns;
    columns.AppendFields(TK_NAME, 0);
    // Of Tom, Anna and Bert only Bert begins with "b" when case is ignored, so one entry is
    // expected, entries[2].
    ASSERT_TRUE(doc.ShowSubset(&reg, search, order, columns, 0, "Names with B"));
    // This reference is used again after the second ShowSubset, so that call has to keep the same
    // index object.
    CRegIndex& subset = *reg.FindIndex("subset");
    EXPECT_EQ(view.index, CString("subset"));
    ASSERT_EQ(subset.GetCount(), 1);
    EXPECT_EQ(subset.GetEntryAt(0), entries[2]);
    EXPECT_EQ(subset.GetTitle(), CString("Search Results - Names with B"));
    EXPECT_TRUE(subset.m_columns.IsEqual(columns));
    // Unchanged search and order: the index is not filled again (an entry put in by hand stays).
    subset.m_entries.Add(entries[0]);
    // A refill would bring the count back from 2 to 1, since Tom does not match. The view is
    // refreshed by both calls all the same.
    ASSERT_TRUE(doc.ShowSubset(&reg, search, order, columns, 0, "Again"));
    EXPECT_EQ(subset.GetCount(), 2);
    EXPECT_EQ(view.refreshed, 2);
}
