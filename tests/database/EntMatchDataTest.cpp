/*
 * Checks a set of match conditions in two ways: written to packed text and read back, and applied
 * to a record. The mode decides how the conditions combine: mode 0 wants all of them to hold, mode
 * 1 is content with one.
 */
#include "foundation/PackedArray.h"

#include "database/Ent.h"
#include "database/EntMatchData.h"
#include "fields/RefFieldVal.h"

#include "tests/support/TestKind.h"

#include <gtest/gtest.h>

namespace {
// Builds expected texts with the packing function itself, so the tests don't depend on its
// separators.
CString Pack(std::initializer_list<const char*> texts)
{
    CStringArray items;
    for (const char* t : texts)
        items.Add(t);
    return PackStringArray(items);
}
}  // namespace

TEST(EntMatchData, TextForm)
{
    CEntMatchData m;
    // The items are a leading "a", the mode and the number of conditions.
    EXPECT_EQ(m.ToText(), Pack({"a", "f", "0"}));
    for (int mode : {0, 1, 2}) {
        m.m_nMode = mode;
        CEntMatchData back;
        // Starts from 7 so that a read which left the mode alone would fail for 0, 1 and 2 alike.
        back.m_nMode = 7;
        EXPECT_TRUE(back.FromText(m.ToText()));
        EXPECT_EQ(back.m_nMode, mode);
        EXPECT_EQ(back.GetConditionCount(), 0);
    }
    m.m_nMode = 9;
    EXPECT_EQ(m.ToText(), Pack({"a", "i", "0"}));

    CEntMatchData back;
    EXPECT_TRUE(back.FromText(Pack({"a", "Y", "0"})));
    EXPECT_EQ(back.m_nMode, 1);
    // Malformed texts.
    for (const CString& bad : {Pack({"a", "1", "1"}), Pack({"b", "1", "0"}), Pack({"a", "1"}), Pack({"a", "x", "0"}),
                               Pack({"a", "1", "-1"}), Pack({"a", "1", "1", "Zjunk"}), Pack({})})
        EXPECT_FALSE(back.FromText(bad)) << bad.GetString();
}

TEST(EntMatchData, TestingARecord)
{
    CEnt ent;
    ent.SetConfig(&GetTestKindConfig());

    CEntMatchData none;
    // An empty set matches nothing in the default mode but matches in mode 1.
    EXPECT_FALSE(none.Matches(ent, nullptr));
    none.m_nMode = 1;
    EXPECT_TRUE(none.Matches(ent, nullptr));

    // The link is not set: the "not set" condition holds, the one on entry 12 does not.
    CEntMatchData all;
    all.AddCondition(new CDynRefFieldMatchData(TK_PARENT, fcond_notset));
    EXPECT_TRUE(all.Matches(ent, nullptr));
    all.AddCondition(new CDynRefFieldMatchData(TK_PARENT, fcond_specific, 12));
    EXPECT_FALSE(all.Matches(ent, nullptr));
    all.m_nMode = 1;
    EXPECT_TRUE(all.Matches(ent, nullptr));

    // Now the two conditions trade places: "not set" fails and entry 12 holds, so mode 0 still
    // refuses and mode 1 still accepts.
    ent.SetRefOrNull(TK_PARENT, 12);
    all.m_nMode = 0;
    EXPECT_FALSE(all.Matches(ent, nullptr));
    all.m_nMode = 1;
    EXPECT_TRUE(all.Matches(ent, nullptr));

    // A field the kind keeps no value for is decided by the condition's answer for unset.
    CEntMatchData computed;
    computed.AddCondition(new CDynRefFieldMatchData(TK_CHILDREN, fcond_notset));
    EXPECT_TRUE(computed.Matches(ent, nullptr));
}
