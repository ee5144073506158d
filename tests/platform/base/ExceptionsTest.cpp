/*
 * Exercises the exception classes from throwing to display. The AfxThrow helpers must raise
 * objects that can be caught as CException or std::exception, and errno values must turn into file
 * causes. The message is then read as a CString, through a caller's buffer, through what() and
 * through ReportError, and these forms have to agree. For ReportError a CMessageBoxScript must
 * exist first, since it supplies the answer and records what was asked.
 */
#include "platform/base/Exceptions.h"
#include "platform/base/MessageBox.h"
#include "platform/base/StringTable.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

TEST(Exceptions, OneBaseCaughtByReference)
{
    // The unary plus turns each lambda into a plain function pointer. Without it every lambda
    // would have its own type and the list could not be deduced.
    const auto throwers = {
        +[] { AfxThrowMemoryException(); },
        +[] { AfxThrowFileException(CFileException::diskFull, ENOSPC, "a.pdv"); },
        +[] { AfxThrowArchiveException(CArchiveException::badSchema, "a.pdv"); },
        +[] { AfxThrowUserException(); },
        +[] { AfxThrowInvalidArgException(); },
        +[] { AfxThrowNotSupportedException(); },
    };
    for (auto thrower : throwers) {
        bool caught = false;
        try {
            thrower();
        } catch (CException& e) {
            caught = true;
            e.Delete();  // harmless for code written for heap exceptions
        }
        EXPECT_TRUE(caught);
    }
    // They are standard exceptions too.
    try {
        AfxThrowMemoryException();
    } catch (std::exception& e) {
        EXPECT_STREQ(e.what(), "Out of memory.");
    }
}

TEST(Exceptions, ErrnoMapsToFileCause)
{
    struct Case {
        int err;
        int cause;
    };
    // Several errno values may share a cause, as EACCES, EPERM and EROFS do. EINVAL gets the
    // generic cause, and 0, meaning no error, gives none.
    const Case cases[] = {
        {ENOENT, CFileException::fileNotFound},     {ENOTDIR, CFileException::badPath},
        {ENAMETOOLONG, CFileException::badPath},    {EMFILE, CFileException::tooManyOpenFiles},
        {EACCES, CFileException::accessDenied},     {EPERM, CFileException::accessDenied},
        {EROFS, CFileException::accessDenied},      {EBADF, CFileException::invalidFile},
        {ESPIPE, CFileException::badSeek},          {EIO, CFileException::hardIO},
        {EBUSY, CFileException::sharingViolation},  {EAGAIN, CFileException::lockViolation},
        {ENOSPC, CFileException::diskFull},         {EDQUOT, CFileException::diskFull},
        {EINVAL, CFileException::genericException}, {0, CFileException::none},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFileException::OsErrorToException(c.err), c.cause) << c.err;
}

TEST(Exceptions, FileMessageNamesFileAndSystemError)
{
    try {
        CFileException::ThrowOsError(ENOENT, "/data/cavies.pdv");
    } catch (CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
        EXPECT_EQ(e.m_lOsError, ENOENT);
        EXPECT_EQ(e.m_strFileName, "/data/cavies.pdv");
        CString msg;
        EXPECT_TRUE(e.GetErrorMessage(msg));
        EXPECT_NE(msg.Find("\"/data/cavies.pdv\""), -1) << msg.GetString();
        EXPECT_NE(msg.Find(std::strerror(ENOENT)), -1) << msg.GetString();
        // what() must return the full message, including file name and system text, not a fixed
        // string for the class.
        EXPECT_STREQ(e.what(), msg);
    }
    // Without a system error number there is no system text; without a name, still a sentence.
    const CFileException plain(CFileException::endOfFile);
    CString msg;
    plain.GetErrorMessage(msg);
    // An opening parenthesis marks the system text, so finding none shows that nothing was added.
    EXPECT_EQ(msg.Find('('), -1);
    EXPECT_FALSE(msg.IsEmpty());
}

TEST(Exceptions, EveryCauseHasItsOwnMessage)
{
    // Collects the messages already seen. It carries over into the second loop, so archive
    // messages must also differ from the file messages.
    CString seen;
    // Relies on the causes being numbered without gaps; a cause added after the last one needs the
    // loop bound moved.
    for (int cause = CFileException::genericException; cause <= CFileException::endOfFile; ++cause) {
        CString msg;
        EXPECT_TRUE(CFileException(cause, -1, "f").GetErrorMessage(msg));
        // Find looks for a substring, so a message that merely repeats part of an earlier one
        // fails as well.
        EXPECT_EQ(seen.Find(msg), -1) << msg.GetString();
        seen += msg + "\n";
    }
    for (int cause = CArchiveException::genericException; cause <= CArchiveException::bufferFull; ++cause) {
        CString msg;
        EXPECT_TRUE(CArchiveException(cause).GetErrorMessage(msg));
        EXPECT_EQ(seen.Find(msg), -1) << msg.GetString();
        EXPECT_TRUE(msg[0] >= 'A' && msg[0] <= 'Z') << msg.GetString();
        seen += msg + "\n";
    }
}

TEST(Exceptions, UserExceptionHasNothingToShow)
{
    // Starts with text in it to show that GetErrorMessage clears the string even when it returns
    // FALSE.
    CString msg("x");
    EXPECT_FALSE(CUserException().GetErrorMessage(msg));
    EXPECT_TRUE(msg.IsEmpty());
}

TEST(Exceptions, MessageBufferIsCutAtACharacter)
{
    // Each é takes two bytes in UTF-8, which is what lets a byte limit fall inside a character.
    const CFileException e(CFileException::fileNotFound, -1, "ééééé");
    CString full;
    e.GetErrorMessage(full);
    // Room for "The file \"" and half an é: the half character is dropped.
    char buf[12];
    // Twelve bytes hold eleven plus the terminating null. The fixed text takes ten, so the
    // eleventh would be the first half of an é and has to be left out.
    EXPECT_TRUE(e.GetErrorMessage(buf, sizeof buf));
    EXPECT_STREQ(buf, "The file \"");
    EXPECT_EQ(full.Left(10), buf);
    // With size 0 there is no room even for the terminating null, so the call reports failure.
    EXPECT_FALSE(e.GetErrorMessage(buf, 0));
}

namespace {

// A program exception with its own text, as derived classes provide it.
class CTextException : public CArchiveException {
public:
    explicit CTextException(const char* text) : CArchiveException(genericException), m_text(text) {}
    // Overrides only the buffer form, on which the other forms are expected to build. The override
    // hides the inherited overloads by name, so the using declaration below brings the CString
    // form back. snprintf cuts long text to max and terminates it.
    BOOL GetErrorMessage(LPTSTR buf, UINT max, PUINT help = nullptr) const override
    {
        if (help)
            *help = 0;
        std::snprintf(buf, max, "%s", m_text.GetString());
        return TRUE;
    }
    using CException::GetErrorMessage;

private:
    CString m_text;
};

}  // namespace

TEST(Exceptions, DerivedMessageReachesEveryForm)
{
    try {
        throw CTextException("Corrupt file (test)");
    } catch (CException& e) {
        // The object is seen only as a CException here, so its text can arrive only through the
        // virtual buffer form.
        CString msg;
        e.GetErrorMessage(msg);
        EXPECT_EQ(msg, "Corrupt file (test)");
        EXPECT_STREQ(e.what(), "Corrupt file (test)");
    }
}

TEST(Exceptions, ReportErrorShowsTheMessage)
{
    CMessageBoxScript script{IDOK};
    const CFileException e(CFileException::accessDenied, EACCES, "locked.pdv");
    // The box's answer, IDOK from the script, is passed back as the result.
    EXPECT_EQ(e.ReportError(MB_OK | MB_ICONSTOP), IDOK);
    // A cancel has nothing to show unless the caller gives a text.
    EXPECT_EQ(CUserException().ReportError(), 0);
    // Two reports but one box: the user exception returned 0 without asking anything.
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_NE(script.GetAsked()[0].text.Find("\"locked.pdv\""), -1);
    EXPECT_EQ(script.GetAsked()[0].nType, MB_OK | MB_ICONSTOP);
}

TEST(Exceptions, ReportErrorFallsBackOnTheGivenText)
{
    // Static, so the rows stay valid after the test returns, as the registration is not undone
    // here.
    static const AFX_STRING_RESOURCE table[] = {{61001, "Could not finish.", 17}};
    AfxRegisterStringTable(table, std::size(table));
    CMessageBoxScript script;
    // The exception has no message of its own, so the text registered under the given number is
    // shown instead.
    CUserException().ReportError(MB_OK, 61001);
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_EQ(script.GetAsked()[0].text, "Could not finish.");
}
