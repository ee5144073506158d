/*
 * Follows one message box call through the three places that can answer it: a script first, then
 * the extended handler, then the plain one. The check box state travels back in the caller's
 * AFX_MSGBOX_EX. Handlers are process-wide, so the test puts the former ones back at the end; the
 * plain one also refers to a local variable.
 */
#include "platform/base/MessageBox.h"

#include <gtest/gtest.h>

TEST(MessageBoxEx, FallsBackToThePlainBoxAndCarriesTheCheckBox)
{
    CString seen;
    auto oldPlain = AfxSetMessageBoxHandler([&](const CString& text, UINT, UINT) {
        seen = text;
        return IDYES;
    });
    AFX_MSGBOX_EX ex;
    ex.strCaption = "Caption";
    ex.bOfferDontShowAgain = TRUE;
    ex.bDontShowAgain = TRUE;  // reset by the call
    EXPECT_EQ(AfxMessageBoxEx("Plain?", MB_YESNO, 0, ex), IDYES);
    EXPECT_STREQ(seen, "Plain?");
    EXPECT_FALSE(ex.bDontShowAgain);

    // Ticks the box exactly when one is offered, and answers IDNO only if the caption arrived.
    auto oldEx = AfxSetMessageBoxExHandler([](const CString&, UINT, UINT, AFX_MSGBOX_EX& box) {
        box.bDontShowAgain = box.bOfferDontShowAgain;
        return box.strCaption == "Caption" ? IDNO : IDCANCEL;
    });
    EXPECT_EQ(AfxMessageBoxEx("Extended?", MB_YESNO, 0, ex), IDNO);
    EXPECT_TRUE(ex.bDontShowAgain);

    {
        // A script answers before either handler; a tick counts only where a box offers one.
        CMessageBoxScript script;
        script.Answer(IDOK, TRUE);
        script.Answer(IDOK, TRUE);
        // Offers no check box, so the scripted tick is dropped.
        AFX_MSGBOX_EX plain;
        EXPECT_EQ(AfxMessageBoxEx("No check box", MB_OK, 0, plain), IDOK);
        EXPECT_FALSE(plain.bDontShowAgain);
        EXPECT_EQ(AfxMessageBoxEx("Check box", MB_OK, 7, ex), IDOK);
        EXPECT_TRUE(ex.bDontShowAgain);
        ASSERT_EQ(script.GetAsked().size(), 2u);
        EXPECT_STREQ(script.GetAsked()[1].strCaption, "Caption");
        EXPECT_TRUE(script.GetAsked()[1].bDontShowAgain);
        EXPECT_EQ(script.GetAsked()[1].nIDHelp, 7u);
    }
    AfxSetMessageBoxExHandler(oldEx);
    AfxSetMessageBoxHandler(oldPlain);
}
