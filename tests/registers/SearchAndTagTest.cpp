#include "foundation/MsgBox.h"

#include "database/EntMatchData.h"
#include "database/EntSearch.h"
#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "registers/Reg.h"

#include "tests/support/TestKind.h"

#include <gtest/gtest.h>
#include <set>

TEST(SearchAndTag, LongSearchQuestion)
{
    CMessageBoxScript script;
    EXPECT_TRUE(ConfirmLengthySearch(2000));
    EXPECT_TRUE(script.GetAsked().empty());

    script.Answer(IDYES);
    EXPECT_TRUE(ConfirmLengthySearch(2001));
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_NE(script.GetAsked()[0].text.Find("searching up to 2,001 records"), -1);

    // No ends the search whatever answer is stored for the prompt.
    SetMessageBoxSetting("WarnOnLengthySearch", TRUE, 0);
    script.Answer(IDNO);
    EXPECT_FALSE(ConfirmLengthySearch(5000));
    // Switched off with Yes as its answer: no question, the search goes on.
    SetMessageBoxSetting("WarnOnLengthySearch", FALSE, IDYES);
    EXPECT_TRUE(ConfirmLengthySearch(5000));
    EXPECT_EQ(script.GetAsked().size(), 2u);
    ResetMessageBoxSettings();
}

TEST(SearchAndTag, TagsTheMatchesOfAnIndex)
{
    CRegDoc doc;
    CReg* reg = new CReg;
    reg->Init(&doc, &GetTestKindConfig());
    CRegIndex index(reg);
    for (int i = 0; i < 6; ++i) {
        CEnt* e = reg->NewEnt();
        e->SetRefOrNull(TK_PARENT, i % 2 == 0 ? 0 : ENTRY_NONE);
        index.m_entries.Add(e->GetEntryNo());
        reg->AddNewEnt(e);
    }
    CEntMatchData search;
    search.AddCondition(new CDynRefFieldMatchData(TK_PARENT, fcond_specific, 0));
    std::set<int> tagged = {2};
    auto tag = [&](int entry) { return BOOL(tagged.insert(entry).second); };
    CSearchAndTagResult result;
    EXPECT_EQ(SearchAndTagIndex(index, search, nullptr, tag, result), sat_tagged);
    EXPECT_EQ(result.m_nChanged, 2);
    EXPECT_EQ(result.m_nAlready, 1);
    EXPECT_EQ(FormatSearchAndTagResult(result, "Cavy", "Cavies"),
              "3 Cavies tagged. (1 were already tagged; 2 changed).");
    // Everything tagged already: nothing changed.
    EXPECT_EQ(SearchAndTagIndex(index, search, nullptr, tag, result), sat_nothing);
    // Declining the tag question stops before anything is tagged.
    EXPECT_EQ(SearchAndTagIndex(
                  index, search, [] { return FALSE; }, tag, result),
              sat_cancelled);

    CSearchAndTagResult one;
    one.m_nChanged = 1;
    EXPECT_EQ(FormatSearchAndTagResult(one, "Cavy", "Cavies"), "1 Cavy tagged.");
}
