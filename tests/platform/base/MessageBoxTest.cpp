/*
 * Checks how a plain message box is answered when nobody is there to click: by a script, by an
 * installed handler, or else by the default button with the text written to stderr.
 */
#include "platform/base/MessageBox.h"
#include "platform/base/StringTable.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageBoxTest, DefaultButtons)
{
    // MB_DEFBUTTON2 picks the second button of the set, so with MB_YESNO the answer is IDNO.
    struct Case {
        UINT type;
        int answer;
    } cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
        {MB_RETRYCANCEL, IDRETRY},
        {MB_OK | MB_DEFBUTTON3, IDOK},  // no third button: the first
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AfxGetDefaultMessageBoxButton(c.type), c.answer) << c.type;
        testing::internal::CaptureStderr();
        EXPECT_EQ(AfxMessageBox("unattended", c.type), c.answer);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "unattended\n");
    }
}

TEST(MessageBoxTest, ScriptedAnswersAndRecord)
{
    // The last field is the length of the text, 14 characters.
    static const AFX_STRING_RESOURCE strings[] = {{61000, "From the table", 14}};
    AfxRegisterStringTable(strings, 1);
    int shown = 0;
    // Counts its calls. IDCANCEL is no button of MB_OK, so getting it below proves that the
    // handler answered.
    AfxSetMessageBoxHandler([&](const CString&, UINT, UINT) { return ++shown, IDCANCEL; });
    {
        CMessageBoxScript script{IDNO};
        EXPECT_EQ(AfxMessageBox("Save changes?", MB_YESNOCANCEL), IDNO);
        {
            // While it lives, the inner script takes the boxes, and the outer one does not record
            // them.
            CMessageBoxScript inner;
            inner.Answer(IDRETRY);
            EXPECT_EQ(AfxMessageBox("Disk?", MB_RETRYCANCEL), IDRETRY);
            EXPECT_EQ(inner.GetAsked().size(), 1u);
        }
        EXPECT_EQ(AfxMessageBox(61000u, MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);  // queue empty: default
        ASSERT_EQ(script.GetAsked().size(), 2u);
        EXPECT_EQ(script.GetAsked()[0].text, "Save changes?");
        EXPECT_EQ(script.GetAsked()[0].nType, MB_YESNOCANCEL);
        EXPECT_EQ(script.GetAsked()[1].text, "From the table");
        // A box given by string number uses that number as its help ID.
        EXPECT_EQ(script.GetAsked()[1].nIDHelp, 61000u);
    }
    EXPECT_EQ(shown, 0);
    // Without a script the installed box answers.
    EXPECT_EQ(AfxMessageBox("real", MB_OK), IDCANCEL);
    EXPECT_EQ(shown, 1);
    // The handler refers to the local counter, so it must go before the test returns.
    AfxSetMessageBoxHandler(nullptr);
}

}  // namespace
