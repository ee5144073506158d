// The record form view base: the form it shows by the rule of the current form, and when it
// has a record to show.
#include "foundation/ConfigObjectMapMgr.h"

#include "registers/CurrentForm.h"

#include "forms/window/EntFormView.h"

#include "tests/forms/support/TestForms.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
class CTestFormView : public CEntFormView {
public:
    int GetFormType() const override { return FORMTYPE_TEXT; }
    void ShowForm(const CString& name) override { shown.push_back(name); }
    void OnDraw(CDC*) override {}
    std::vector<CString> shown;
};
}  // namespace

TEST(EntFormView, ShowsTheCurrentFormAndKnowsWhenARecordIsDisplayed)
{
    const int level = CEntConfig::s_nSystemLevel;
    CEntConfig::s_nSystemLevel = 6;  // "Later Sample" needs a level above 4
    CFormsTestDoc t;
    CTestFormView view;
    view.SetRecord(t.reg, t.reg, ENTRY_NONE);
    // The empty forms manager got its sample forms; the kind's default form is shown.
    ASSERT_EQ(view.shown.size(), 1u);
    EXPECT_EQ(view.shown[0], "Details Sample");
    EXPECT_EQ(view.GetDisplayedFormName(), "Details Sample");
    EXPECT_FALSE(view.HasDisplayedRecord());

    // A deleted current form: the first form, stored as current.
    t.reg->GetUserFormMapMgr(FORMTYPE_TEXT)->m_definitions.RemoveKey("Details Sample");
    view.OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(view.shown.back(), "Later Sample");
    EXPECT_EQ(GetCurrentFormName(*t.reg, FORMTYPE_TEXT), "Later Sample");

    CEnt* ent = t.reg->NewEnt();
    const int entry = ent->GetEntryNo();
    t.reg->AddNewEnt(ent);
    view.SetRecord(t.reg, t.reg, entry);
    EXPECT_TRUE(view.HasDisplayedRecord());
    view.SetRecord(t.reg, nullptr, entry);  // no list the record came from
    EXPECT_FALSE(view.HasDisplayedRecord());
    view.SetRecord(t.reg, t.reg, entry + 1);  // not a record of the register
    EXPECT_FALSE(view.HasDisplayedRecord());
    EXPECT_EQ(view.shown.size(), 2u);  // the register was attached once

    // Another register's record: its own forms (a new one shows the kind's default, where the
    // first shows "Later Sample"), and its record displayed.
    CFormsTestDoc other;
    CEnt* theirs = other.reg->NewEnt();
    other.reg->AddNewEnt(theirs);
    view.SetRecord(other.reg, other.reg, theirs->GetEntryNo());
    EXPECT_EQ(view.GetReg(), other.reg);
    EXPECT_EQ(view.shown.back(), "Details Sample");
    EXPECT_TRUE(view.HasDisplayedRecord());
    CEntConfig::s_nSystemLevel = level;
}
