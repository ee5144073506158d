#include "platform/base/Settings.h"

#include "foundation/MsgBox.h"
#include "foundation/ProfileExchange.h"
#include "foundation/Terms.h"

#include <gtest/gtest.h>

class MsgBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetMessageBoxSettings();
        ClearRegisteredMessagePrompts();
        RemoveAllTerms();
        AddTerm("animal", "cavy");
        AddTerm("Animal", "Cavy");
        SetSettingsChangedFlag(FALSE);
    }
    void TearDown() override
    {
        ResetMessageBoxSettings();
        RemoveAllTerms();
    }
};

TEST_F(MsgBoxTest, TextIsExpandedCapitalisedAndEnded)
{
    CMessageBoxScript script;
    WarningMsg(nullptr, 0, "the ~animal~ '%s' has no sire", CString("Bramble ~x~"));
    InfoMsg(nullptr, "%d ~animal~ records. Continue?", 3);
    EXPECT_EQ(InfoMsg(nullptr, "%s", ""), IDCANCEL);  // empty text: no box
    ASSERT_EQ(script.GetAsked().size(), 2u);
    // Arguments are shown as given; only the format's terms are expanded.
    EXPECT_STREQ(script.GetAsked()[0].text, "The cavy 'Bramble ~x~' has no sire.");
    EXPECT_EQ(script.GetAsked()[0].nType, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_STREQ(script.GetAsked()[1].text, "3 cavy records. Continue?");

    // A term that brings a "%" cannot change what the format reads.
    AddTerm("Odd", "100%s");
    InfoMsg(nullptr, "~Odd~ %d", 5);
    EXPECT_STREQ(script.GetAsked()[2].text, "100%s 5.");

    // A text that ends in line breaks gets its full stop on its last line, not on a line of its own.
    struct {
        const char* given;
        const char* shown;
    } endings[] = {{"Saved to a file\n", "Saved to a file."}, {"Use Save.\n", "Use Save."}, {"Why?\r\n\n", "Why?"}};
    for (const auto& e : endings) {
        CMessageBoxScript one;
        InfoMsg(nullptr, "%s", e.given);
        ASSERT_EQ(one.GetAsked().size(), 1u);
        EXPECT_STREQ(one.GetAsked()[0].text, e.shown) << e.given;
    }
}

TEST_F(MsgBoxTest, QuestionsAndDefaults)
{
    CMessageBoxScript script{IDYES, IDNO};
    EXPECT_TRUE(YesNoMsg(nullptr, 0, "Delete it?"));
    EXPECT_FALSE(YesNoMsgDefaultNo(nullptr, 0, "Really?"));
    EXPECT_FALSE(YesNoMsgCaptionDefaultNo(nullptr, "Title", "Unanswered?"));  // the default: No
    EXPECT_EQ(YesNoCancelWarningMsgCaptionDefaultCancel("T", "Save?"), IDCANCEL);
    const auto& asked = script.GetAsked();
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[0].nType, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(asked[1].nType, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    EXPECT_STREQ(asked[2].strCaption, "Title");
    EXPECT_FALSE(asked[2].bDontShowOffered);  // no key, no check box
}

TEST_F(MsgBoxTest, StoredAnswersReplaceTheBox)
{
    RegisterMessagePrompt("WarnOnLengthySearch", "Long search\nLengthy Search Warning",
                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    int answer = 0;
    EXPECT_TRUE(GetMessageBoxSetting("WarnOnLengthySearch", &answer));
    EXPECT_EQ(answer, IDNO);  // assumed from the registered box type

    {
        CMessageBoxScript script;
        script.Answer(IDYES, TRUE);  // Yes, and "don't show again" ticked
        EXPECT_TRUE(YesNoMsg("WarnOnLengthySearch", 0, "This may take long. Go on?"));
        ASSERT_EQ(script.GetAsked().size(), 1u);
        EXPECT_TRUE(script.GetAsked()[0].bDontShowOffered);
    }
    EXPECT_FALSE(GetMessageBoxSetting("WarnOnLengthySearch", &answer));
    EXPECT_EQ(answer, IDYES);
    EXPECT_TRUE(GetSettingsChangedFlag());
    {
        CMessageBoxScript script{IDNO};
        EXPECT_TRUE(YesNoMsg("WarnOnLengthySearch", 0, "This may take long. Go on?"));  // stored answer
        EXPECT_TRUE(script.GetAsked().empty());
    }
    {
        // Cancelling never stores an answer.
        CMessageBoxScript script;
        script.Answer(IDCANCEL, TRUE);
        EXPECT_EQ(YesNoCancelMsg("PromptClearTags", "Clear the tags first?"), IDCANCEL);
        EXPECT_TRUE(GetMessageBoxSetting("PromptClearTags"));
    }

    // The answers survive a save and a load of the settings.
    EXPECT_TRUE(PersistMessageBoxSettings(FALSE));
    ResetMessageBoxSettings();
    EXPECT_TRUE(GetMessageBoxSetting("WarnOnLengthySearch"));
    EXPECT_TRUE(PersistMessageBoxSettings(TRUE));
    EXPECT_FALSE(GetMessageBoxSetting("WarnOnLengthySearch", &answer));
    EXPECT_EQ(answer, IDYES);

    // Damaged stored answers are refused and leave the current ones.
    CProfile::Get().WriteProfileString("Settings", "MessageBoxes", "a2,3,1,Keyx");
    EXPECT_FALSE(PersistMessageBoxSettings(TRUE));
    EXPECT_FALSE(GetMessageBoxSetting("WarnOnLengthySearch"));
}

TEST_F(MsgBoxTest, FatalMessageEndsTheProgram)
{
    int exitCode = -1;
    auto old = SetFatalExitHandler([&](int code) { exitCode = code; });
    {
        CMessageBoxScript script;
        FatalErrorMsg("disk on fire");
        EXPECT_STREQ(script.GetAsked().at(0).text, "Disk on fire.");
    }
    EXPECT_EQ(exitCode, 1);
    SetFatalExitHandler(old);
}
