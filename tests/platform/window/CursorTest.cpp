// Cursors: the standard shapes, those beyond the classic set, and the current cursor.
#include "platform/window/Wnd.h"

#include <gtest/gtest.h>
#include <set>

namespace {

TEST(CursorTest, EveryNamedShapeLoadsOnceAndDiffersFromTheOthers)
{
    std::set<HCURSOR> seen;
    for (LPCTSTR id :
         {IDC_ARROW, IDC_SIZEWE, IDC_HAND, IDC_PV_OPENHAND, IDC_PV_CLOSEDHAND, IDC_PV_SPLITH, IDC_PV_SPLITV}) {
        HCURSOR h = LoadCursor(nullptr, id);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(LoadCursor(nullptr, id), h);  // the same handle each time
        EXPECT_TRUE(seen.insert(h).second);
    }
    EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(1)), nullptr);
    HCURSOR before = SetCursor(LoadCursor(nullptr, IDC_PV_CLOSEDHAND));
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_PV_CLOSEDHAND));
    SetCursor(before);
}

}  // namespace
