/*
 * Checks string resources looked up by ID: tables of texts are registered at run time, and a
 * lookup copies the text into a CString or a caller's buffer, or returns a pointer to it. The
 * tests share one registry and one installed expander, so each registers IDs of its own and the
 * last puts the former expander back.
 */
#include "platform/base/StringTable.h"

#include "resources/Resources.h"
#include "resources/app/ids/Strings.h"

#include <gtest/gtest.h>

namespace {

TEST(StringTableTest, ResourceScriptTextsAreLoaded)
{
    PedivarRegisterResources();
    PedivarRegisterResources();  // later calls do nothing
    CString s;
    EXPECT_TRUE(AfxLoadString(IDS_APP_NAME, s));
    EXPECT_EQ(s, "Pedivar");
    EXPECT_TRUE(s.LoadString(IDS_COMPANY_NAME));
    EXPECT_EQ(s, "Quorel Technologies Ltd");
    // A failed load empties the string; before this call s still held the company name.
    EXPECT_FALSE(s.LoadString(0xFFFFFF));
    EXPECT_TRUE(s.IsEmpty());
}

TEST(StringTableTest, LookupOverrideAndBufferForm)
{
    static const AFX_STRING_RESOURCE table[] = {
        {60001, "first", 5},
        {60002,
         "Gr\xC3\xBC\xC3\x9F"
         "e",
         6},  // "Grüße"
        {60003, "a\0b", 3},
    };
    static const AFX_STRING_RESOURCE later[] = {{60001, "second", 6}};
    AfxRegisterStringTable(table, 3);
    // Both tables hold 60001, and the one registered last wins.
    AfxRegisterStringTable(later, 1);

    CString s;
    EXPECT_TRUE(AfxLoadString(60001, s));
    EXPECT_EQ(s, "second");
    EXPECT_TRUE(AfxLoadString(60003, s));
    // The length comes from the table entry, so the null byte inside the text does not end it.
    EXPECT_EQ(s.GetLength(), 3);
    EXPECT_STREQ(AfxFindStringResource(60002), "Gr\xC3\xBC\xC3\x9F"
                                               "e");
    EXPECT_EQ(AfxFindStringResource(60004), nullptr);

    char buf[8];
    EXPECT_EQ(AfxLoadString(60002, buf, sizeof buf), 6);
    // A size of 5 leaves four bytes beside the terminator: G, r and the two bytes of ü.
    EXPECT_EQ(AfxLoadString(60002, buf, 5), 4);  // "Grü"
    EXPECT_EQ(AfxLoadString(60002, buf, 4), 2);  // "Gr", not half of "ü"
    EXPECT_STREQ(buf, "Gr");
    // An unknown ID returns 0 and still terminates the buffer, which held "Gr" until now.
    EXPECT_EQ(AfxLoadString(60004, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
}

// The program's terms in resource texts read through the expander it installs: a status text
// such as "Open this ~AppName~ database" is shown expanded.
TEST(StringTableTest, LoadedTextsGoThroughTheInstalledExpander)
{
    static const AFX_STRING_RESOURCE table[] = {{60011, "Open this ~AppName~ database", 28}, {60012, "plain", 5}};
    AfxRegisterStringTable(table, 2);
    CString s;
    ASSERT_TRUE(AfxLoadString(60011, s));
    EXPECT_EQ(s, "Open this ~AppName~ database");  // none installed yet
    const AfxResourceTextExpander before = AfxSetResourceTextExpander([](LPCTSTR text) {
        CString out(text);
        out.Replace("~AppName~", "Pedivar");
        return out;
    });
    ASSERT_TRUE(AfxLoadString(60011, s));
    EXPECT_EQ(s, "Open this Pedivar database");
    ASSERT_TRUE(AfxLoadString(60012, s));
    EXPECT_EQ(s, "plain");
    EXPECT_EQ(AfxExpandResourceText("&~AppName~"), "&Pedivar");
    AfxSetResourceTextExpander(before);
}

}  // namespace
