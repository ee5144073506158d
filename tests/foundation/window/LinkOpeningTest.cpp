// Opening links: which targets reach the opener, in what form, and that nothing else does.
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Shell.h"

#include "foundation/window/ShellOpen.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Records what the opener was asked instead of starting anything.
class LinkOpeningTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The hook captures this fixture, so it must not stay installed after the fixture is gone.
        // TearDown puts the previous hook back for that reason.
        m_old = AfxSetLaunchHook([this](const std::vector<CString>& argv) {
            m_calls.push_back(argv);
            return m_result;
        });
    }
    void TearDown() override { AfxSetLaunchHook(m_old); }

    AfxLaunchHook m_old;
    std::vector<std::vector<CString>> m_calls;
    // What the hook reports to the code under test; a test sets it to FALSE to play an opener that
    // fails.
    BOOL m_result = TRUE;
};

TEST_F(LinkOpeningTest, WebAddresses)
{
    struct Case {
        const char* text;
        const char* opened;  // nullptr: refused
    };
    const Case cases[] = {
        {"www.cavies.org", "http://www.cavies.org"},
        {"cavies.org/shows?year=2024#top", "http://cavies.org/shows?year=2024#top"},
        {"localhost:8080/a", "http://localhost:8080/a"},
        {"http://example.com/x", "http://example.com/x"},
        {"HTTPS://Example.com", "HTTPS://Example.com"},
        {"ftp://example.com", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"mailto:a@b.c", nullptr},
        {"-x.example.com", nullptr},
        {"--help", nullptr},
        {"example.com/a b", nullptr},
        {"example.com\n", nullptr},
        {"http://", nullptr},
        {"evil://http://example.com", nullptr},
        {"user@example.com", nullptr},
        {"example..com", nullptr},
        {"example.com:99999999/", nullptr},
    };
    for (const Case& c : cases) {
        // A new script for each case starts with no recorded boxes, so the counts below belong to
        // this case alone.
        CMessageBoxScript script;
        m_calls.clear();
        BOOL ok = OpenWebLink(c.text);
        if (c.opened) {
            EXPECT_TRUE(ok) << c.text;
            ASSERT_EQ(m_calls.size(), 1u) << c.text;
            // The link travels as one separate argument after the program name, so its characters
            // are not split or interpreted on the way.
            ASSERT_EQ(m_calls[0].size(), 2u);
            EXPECT_STREQ(m_calls[0][0], "xdg-open");
            EXPECT_STREQ(m_calls[0][1], c.opened);
            EXPECT_TRUE(script.GetAsked().empty()) << c.text;
        } else {
            EXPECT_FALSE(ok) << c.text;
            EXPECT_TRUE(m_calls.empty()) << c.text;
            EXPECT_EQ(script.GetAsked().size(), 1u) << c.text;  // the refusal is shown
        }
    }
    // Nothing at all for an empty address.
    CMessageBoxScript script;
    // Empty and null are not treated as refusals: the result is FALSE, but no message appears.
    EXPECT_FALSE(OpenWebLink(""));
    EXPECT_FALSE(OpenWebLink(nullptr));
    EXPECT_TRUE(m_calls.empty());
    EXPECT_TRUE(script.GetAsked().empty());
    // The plain prefix rule stays as callers know it.
    EXPECT_STREQ(AddHttpPrefix("a.b"), "http://a.b");
    // Unlike OpenWebLink, this helper judges nothing: text that already has a scheme passes
    // unchanged, even an unknown one.
    EXPECT_STREQ(AddHttpPrefix("x://y"), "x://y");
    EXPECT_STREQ(AddHttpPrefix(""), "");
}

TEST_F(LinkOpeningTest, MailLinks)
{
    struct Case {
        const char* address;
        const char* subject;
        const char* opened;  // nullptr: refused
    };
    // The subject is encoded byte by byte, so the two UTF-8 bytes of an accented letter become
    // %c3%a9, and & becomes %26 because a bare one would begin another mail field. In the address,
    // @, + and the dot stay readable while ' and % are encoded. An empty address still opens a
    // blank mail. Addresses with ?, &, blanks or line breaks are refused instead of encoded, since
    // they could smuggle in further fields.
    const Case cases[] = {
        {"breeder@cavies.org", nullptr, "mailto:breeder@cavies.org"},
        {"breeder@cavies.org", "", "mailto:breeder@cavies.org"},
        {"a.b+c@x.org", "Show 1 & 2", "mailto:a.b+c@x.org?subject=Show%201%20%26%202"},
        {"o'neil%x@y.z", nullptr, "mailto:o%27neil%25x@y.z"},
        {"a@b.c", "Caf\xC3\xA9", "mailto:a@b.c?subject=Caf%c3%a9"},
        {"", nullptr, "mailto:"},
        {"a@b.c?cc=evil@x.y", nullptr, nullptr},
        {"a@b.c&body=x", nullptr, nullptr},
        {"a b@c.d", nullptr, nullptr},
        {"a@b.c\r\nBcc: x", nullptr, nullptr},
        {"a\t@b.c", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        CMessageBoxScript script;
        m_calls.clear();
        BOOL ok = OpenMailLink(c.address, c.subject);
        if (c.opened) {
            EXPECT_TRUE(ok) << c.address;
            // Stops the test here on a wrong count, because the next line reads the first call.
            ASSERT_EQ(m_calls.size(), 1u) << c.address;
            EXPECT_STREQ(m_calls[0][1], c.opened);
        } else {
            EXPECT_FALSE(ok) << c.address;
            EXPECT_TRUE(m_calls.empty()) << c.address;
            EXPECT_EQ(script.GetAsked().size(), 1u);
        }
    }
    m_calls.clear();
    EXPECT_TRUE(SendMailTo("x@y.z"));
    ASSERT_EQ(m_calls.size(), 1u);
    EXPECT_STREQ(m_calls[0][1], "mailto:x@y.z");
    EXPECT_STREQ(PercentEncode("word &9"), "word%20%269");
}

TEST_F(LinkOpeningTest, FilesAndFailures)
{
    // A path is opened as an absolute path, so that it can never pass for an option.
    CString folder = getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp";
    // One script serves the whole test, so the messages add up across the calls below.
    CMessageBoxScript script;
    EXPECT_TRUE(ShellOpen(folder));
    ASSERT_EQ(m_calls.size(), 1u);
    EXPECT_STREQ(m_calls[0][1], MakeAbsolutePath(folder));

    // A missing file, an unknown scheme and a failing opener each give the message.
    m_calls.clear();
    EXPECT_FALSE(ShellOpen("/no/such/file.pdf"));
    // A leading hyphen gets no special meaning: the text is looked up as a file name and not
    // found.
    EXPECT_FALSE(ShellOpen("-rf"));
    EXPECT_FALSE(ShellOpen("smb://server/share"));
    EXPECT_TRUE(m_calls.empty());
    // From here the opener is reached but fails, which is why one call is recorded and a message
    // still appears.
    m_result = FALSE;
    EXPECT_FALSE(ShellOpen("https://example.com"));
    EXPECT_EQ(m_calls.size(), 1u);
    // Three targets that never reached the opener and one failed opening make four; index 3 is the
    // last. The folder opened first added none.
    ASSERT_EQ(script.GetAsked().size(), 4u);
    EXPECT_STREQ(script.GetAsked()[3].text, "Unable to open https://example.com.");
}

TEST(ClipboardTest, TextIsCopied)
{
    CopyTextToClipboard(nullptr, "Bramble \xC3\xA9");
    CString text;
    ASSERT_TRUE(AfxGetClipboardText(text));
    EXPECT_STREQ(text, "Bramble \xC3\xA9");
    // Null leaves the clipboard as it was instead of emptying it.
    CopyTextToClipboard(nullptr, nullptr);  // nothing
    ASSERT_TRUE(AfxGetClipboardText(text));
    EXPECT_STREQ(text, "Bramble \xC3\xA9");
}

}  // namespace
