// The new-version notice: when it is looked for, what a fetched text shows, and that a
// failed fetch changes nothing.
#include "platform/base/MessageBox.h"
#include "platform/window/Shell.h"

#include "foundation/MsgBox.h"

#include "app/frame/UpdateNotice.h"

#include "StartupFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(UpdateNoticeText, MessageAndLinkComeFromTheLinesAfterTheFirst)
{
    struct {
        std::vector<const char*> lines;
        BOOL ok;
        const char* message;
        const char* link;
    } cases[] = {
        {{"", UPDATE_NOTICE_MAGIC, "Version 7 is out.", "", "Link: https://example.org/v7", "Much faster."},
         TRUE,
         "Version 7 is out.\nMuch faster.",
         "https://example.org/v7"},
        {{UPDATE_NOTICE_MAGIC, "Link: file:///etc/passwd"}, TRUE, "", ""},  // only web links are opened
        {{UPDATE_NOTICE_MAGIC}, TRUE, "", ""},
        {{"<html>", UPDATE_NOTICE_MAGIC}, FALSE, "", ""},  // an error page is no notice
        {{}, FALSE, "", ""},
    };
    for (const auto& c : cases) {
        CStringArray lines;
        for (const char* l : c.lines)
            lines.Add(l);
        CString message, link;
        EXPECT_EQ(ParseUpdateNotice(lines, message, link), c.ok) << c.lines.size();
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(link, c.link);
    }
}

TEST_F(StartupTest, TheNoticeIsLookedForOnceAFortnightAndAFailedFetchChangesNothing)
{
    NoTip();
    Store("Config", "UpdateInfoUrl", "https://example.org/notice.txt");
    ASSERT_TRUE(Start({"-disablecheck"}));
    int fetches = 0;
    BOOL answer = FALSE;
    CStringArray served;
    UpdateNoticeFetcher before = SetUpdateNoticeFetcher([&](const CString& url, CStringArray& lines) {
        ++fetches;
        EXPECT_EQ(url, "https://example.org/notice.txt");
        lines.Copy(served);
        return answer;
    });
    std::vector<CString> opened;
    AfxLaunchHook launchBefore = AfxSetLaunchHook([&](const std::vector<CString>& argv) {
        opened.push_back(argv.back());
        return TRUE;
    });
    CMessageBoxScript script;

    // A first run only notes the day.
    RunUpdateNotice("2026/03/01");
    EXPECT_EQ(Prefs().m_strCheckUpdateInfo, "2026/03/01");
    EXPECT_EQ(fetches, 0);
    // Not yet due.
    Prefs().m_strCheckUpdateInfo = "2026/03/02";
    RunUpdateNotice("2026/03/01");
    EXPECT_EQ(fetches, 0);
    // Due, but the server does not answer: the date stays.
    RunUpdateNotice("2026/03/02");
    EXPECT_EQ(fetches, 1);
    EXPECT_EQ(Prefs().m_strCheckUpdateInfo, "2026/03/02");
    EXPECT_TRUE(script.GetAsked().empty());
    // It answers: the next look in 14 days, the message shown, the link offered and opened.
    answer = TRUE;
    served.Add(UPDATE_NOTICE_MAGIC);
    served.Add("A new version is here.");
    served.Add("Link: https://example.org/new");
    script.Answer(IDOK);
    script.Answer(IDYES);
    RunUpdateNotice("2026/03/25");
    EXPECT_EQ(Prefs().m_strCheckUpdateInfo, "2026/04/08");
    ASSERT_EQ(script.GetAsked().size(), 2u);
    EXPECT_EQ(script.GetAsked()[0].text, "A new version is here.");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://example.org/new");
    // Switched off: nothing is fetched any more.
    SetMessageBoxSetting("EnableUpdateInfo", FALSE, IDOK);
    Prefs().m_strCheckUpdateInfo = "2026/01/01";
    RunUpdateNotice("2026/05/01");
    EXPECT_EQ(fetches, 2);

    AfxSetLaunchHook(launchBefore);
    SetUpdateNoticeFetcher(before);
}

}  // namespace
