/*
 * Checks the twelve tag definitions of a register, the pattern that decides which tags count as a
 * match, the stored bytes of both, and the questions asked before tags are changed. The storage
 * tests save a good set, alter single bytes at known offsets and load the result, so they depend
 * on the exact layout that is compared first. The confirmation tests queue answers in a message
 * box script and look at the texts asked. Message box settings outlive a single call and have to
 * be reset by the test that changes them.
 */
#include "resources/storage/ids/RegLoadErrors.h"

#include "foundation/MsgBox.h"

#include "database/RegDocSettings.h"
#include "registers/RegTags.h"

#include "tests/foundation/ArchiveFixture.h"
#include "tests/registers/RegTestDoc.h"

#include <gtest/gtest.h>

using namespace testing_archive;

TEST(RegTags, DefaultsAndLabels)
{
    CRegTagDefs defs;
    EXPECT_EQ(defs[0].m_strLabel, "Tag 1");
    EXPECT_EQ(defs[7].m_strLabel, "Tag 8");
    // The mask is one bit at the tag's index: 1 << 7 is 0x80.
    EXPECT_EQ(defs[7].m_dwMask, 0x80u);
    EXPECT_EQ(defs[4].m_shape, rts_circle);
    // A COLORREF holds red in its lowest byte, so this is red 255, green 104, blue 32.
    EXPECT_EQ(defs[2].m_colour, COLORREF(0x002068FF));
    EXPECT_EQ(defs[8].m_strLabel, "Inserted Manually");
    EXPECT_EQ(defs[11].m_dwMask, REG_TAG_UPDATED_BY_IMPORT);
    EXPECT_EQ(defs[11].m_bSystem, 1);
    EXPECT_EQ(defs.FormatTagLabels(0x3 | REG_TAG_UPDATED_MANUALLY), "'Tag 1', 'Tag 2', 'Updated Manually'");
    // Bit 8 belongs to no definition: the system tags start at index 8, but their masks do not
    // follow on from 0x80.
    EXPECT_TRUE(defs.FormatTagLabels(0x100).IsEmpty());
    // Valid indexes are 0 to 11.
    EXPECT_THROW(defs[12], CInvalidArgException);
}

TEST(RegTags, MatchRule)
{
    CRegTagPattern pattern;  // every tag, relaxed: any tagged record matches
    EXPECT_TRUE(pattern.Matches(0x10));
    EXPECT_FALSE(pattern.Matches(0));
    // Mode 0 needs all bits of the pattern, so tags 0x1 fail against 0x3 because 0x2 is missing.
    // Mode 1 needs just one of them, so the same tags pass.
    struct Case {
        DWORD pattern;
        int mode;
        DWORD tags;
        BOOL matches;
    } cases[] = {
        {0x3, 0, 0x3, TRUE}, {0x3, 0, 0x1, FALSE},       {0x3, 1, 0x1, TRUE},
        {0x3, 1, 0x3, TRUE}, {0x0F000003, 0, 0x3, TRUE},  // bits outside the tags in use never hold a record back
    };
    for (const Case& c : cases) {
        CRegTagPattern p{c.pattern, c.mode};
        EXPECT_EQ(p.Matches(c.tags), c.matches) << std::hex << c.pattern << " " << c.tags;
    }
}

TEST(RegTags, StoredForms)
{
    CRegTagDefs defs;
    defs[2].m_strLabel = "Sold";
    defs[2].m_shape = rts_triangle;
    const Bytes bytes = Store([&](CArchive& ar) { defs.Serialize(ar); });
    // The set's marker and version, the count 12 as a little-endian DWORD, then the marker and
    // version of the first definition. The altered copies below rely on these offsets: 0 and 1 for
    // the set, 2 to 5 for the count, 7 for the first definition's version.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 8), (Bytes{0xA7, 0, 12, 0, 0, 0, 0xA6, 0}));
    CRegTagDefs back;
    Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_TRUE(back == defs);

    // Fourteen stored definitions: the first twelve are kept.
    CRegTagDef extra = defs[0];
    extra.m_strLabel = "Extra";
    const Bytes fourteen = Store([&](CArchive& ar) {
        // The header is written by hand, because Serialize of a set would store its own count of
        // twelve.
        ar << BYTE(0xA7) << BYTE(0) << DWORD(14);
        for (int i = 0; i < 12; ++i)
            defs[i].Serialize(ar);
        extra.Serialize(ar);
        extra.Serialize(ar);
    });
    Load(fourteen, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_TRUE(back == defs);

    // A definition of version 1 makes the whole set fall back to the defaults.
    Bytes newer = bytes;
    newer[7] = 1;
    // Until here back holds the label "Sold", so equality with a new set shows that the failed
    // load put the defaults in place.
    auto err = PromptError([&] { Load(newer, [&](CArchive& ar) { back.Serialize(ar); }); });
    EXPECT_EQ(err, std::make_pair(UINT(IDS_LOADERR_TAG_DEF_FORMAT), 2));
    EXPECT_TRUE(back == CRegTagDefs());
    Bytes wrongSet = bytes;
    // The marker of a single definition where that of the set belongs.
    wrongSet[0] = 0xA6;
    err = PromptError([&] { Load(wrongSet, [&](CArchive& ar) { back.Serialize(ar); }); });
    EXPECT_EQ(err, std::make_pair(UINT(IDS_LOADERR_TAG_DEFS_EXPECTED), 1));
    Bytes newerSet = bytes;
    newerSet[1] = 1;
    err = PromptError([&] { Load(newerSet, [&](CArchive& ar) { back.Serialize(ar); }); });
    EXPECT_EQ(err, std::make_pair(UINT(IDS_LOADERR_TAG_DEFS_FORMAT), 2));
    // A count far beyond the data is refused before anything is read.
    Bytes huge = bytes;
    // The top byte of the count: 12 becomes 0x7F00000C.
    huge[5] = 0x7F;
    EXPECT_THROW(Load(huge, [&](CArchive& ar) { back.Serialize(ar); }), CArchiveException);

    CRegTagPattern pattern{0x5, 0};
    const Bytes pbytes = Store([&](CArchive& ar) { pattern.Serialize(ar); });
    // Version 1, the mask 5 as a little-endian DWORD, then the mode in one byte.
    EXPECT_EQ(pbytes, (Bytes{1, 5, 0, 0, 0, 0}));
    CRegTagPattern pback;
    Load(pbytes, [&](CArchive& ar) { pback.Serialize(ar); });
    EXPECT_EQ(pback.m_dwMask, 5u);
    // A new pattern starts out relaxed, so the 0 must have come from the bytes.
    EXPECT_EQ(pback.m_nMode, 0);
    Bytes pnewer = pbytes;
    pnewer[0] = 2;
    EXPECT_THROW(Load(pnewer, [&](CArchive& ar) { pback.Serialize(ar); }), CArchiveException);
}

TEST(RegTags, ConfirmingATagOperation)
{
    CRegTagDefs defs;
    DWORD active = 0x1;
    BOOL changed = FALSE;
    {
        // No, choose tags 2 and 3, then Yes: the operation goes on with them.
        CMessageBoxScript script({IDNO, IDYES});
        // Writes the new choice through the reference; TRUE means that a choice was made.
        auto choose = [](DWORD& d) {
            d = 0x6;
            return TRUE;
        };
        // No leads to the chooser, and the question is then asked again with the new tags. So the
        // second text names tags 2 and 3 (0x6), and active and changed are updated.
        EXPECT_TRUE(ConfirmTagOperation(defs, active, "set", "PromptSelectTagForTaggingOperation", choose, &changed));
        EXPECT_EQ(active, 0x6u);
        EXPECT_TRUE(changed);
        ASSERT_EQ(script.GetAsked().size(), 2u);
        EXPECT_NE(script.GetAsked()[0].text.Find("- 'Tag 1'"), -1);
        EXPECT_NE(script.GetAsked()[1].text.Find("- 'Tag 2', 'Tag 3'"), -1);
    }
    {
        // Cancel ends the operation before a chooser is needed, so none is passed.
        CMessageBoxScript script({IDCANCEL});
        EXPECT_FALSE(ConfirmTagOperation(defs, active, "cleared", "PromptSelectTagForTaggingOperation", nullptr));
    }
    // Switched off with No as the answer: the chosen tags are taken without asking for ever.
    SetMessageBoxSetting("PromptSelectTagForTaggingOperation", FALSE, IDNO);
    int choices = 0;
    EXPECT_TRUE(ConfirmTagOperation(defs, active, "set", "PromptSelectTagForTaggingOperation", [&](DWORD& d) {
        ++choices;
        d = 0x8;
        return TRUE;
    }));
    // With the prompt off, the stored No would lead back to the chooser each time; one call shows
    // that the loop ends after the first choice.
    EXPECT_EQ(choices, 1);
    EXPECT_EQ(active, 0x8u);
    // The setting is shared by the whole program and would silence this prompt in later tests.
    ResetMessageBoxSettings();
}

TEST(RegTags, ConfirmingReplacingTags)
{
    int cleared = 0;
    auto clear = [&] { ++cleared; };
    // With nothing tagged there is no question and nothing to clear, so this runs before the
    // script is set up.
    EXPECT_TRUE(ConfirmTagReplace(0, "cavy", "cavies", "PromptClearTagsForTaggingOperation", clear));
    // Yes clears the old tags and goes on, No goes on and keeps them, Cancel stops the operation.
    CMessageBoxScript script({IDYES, IDNO, IDCANCEL});
    EXPECT_TRUE(ConfirmTagReplace(1, "cavy", "cavies", "PromptClearTagsForTaggingOperation", clear));
    EXPECT_EQ(cleared, 1);
    EXPECT_NE(script.GetAsked()[0].text.Find("There is already 1 tagged cavy.\n\nDo you want to untag the previously "
                                             "tagged cavy first?"),
              -1);
    EXPECT_TRUE(ConfirmTagReplace(1500, "cavy", "cavies", "PromptClearTagsForTaggingOperation", clear));
    EXPECT_EQ(cleared, 1);
    // The plural form, with the number grouped by thousands.
    EXPECT_NE(script.GetAsked()[1].text.Find("There are already 1,500 tagged cavies."), -1);
    EXPECT_FALSE(ConfirmTagReplace(3, "cavy", "cavies", "PromptClearTagsForTaggingOperation", clear));
}

TEST(RegTags, AShortStoredListKeepsTheDefaultsOfTheRest)
{
    CRegTagDefs defs;
    defs[0].m_strLabel = "First";
    const Bytes ten = Store([&](CArchive& ar) {
        ar << BYTE(0xA7) << BYTE(0) << DWORD(10);
        for (int i = 0; i < 10; ++i)
            defs[i].Serialize(ar);
    });
    CRegTagDefs back;
    // Changed before loading, so that the default label found afterwards shows that definitions
    // absent from the stored ten are reset and not left as they were.
    back[11].m_strLabel = "Changed";
    Load(ten, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back[0].m_strLabel, "First");
    EXPECT_EQ(back[11].m_strLabel, "Updated by Import");
}

TEST(RegTags, TheTagColumnModeIsTheDatabasesSettingForTheRegister)
{
    CTestRegDoc doc;
    EXPECT_EQ(doc.Reg(1).GetShowTagColumn(), 0);  // no settings yet
    doc.SetSettings(new CRegDocSettings);
    // Only register 0 gets a stored value, so register 1 falls back to 0 just as it did without
    // settings.
    doc.GetSettings()->SetShowTagColumn(0, 2);
    EXPECT_EQ(doc.Reg(0).GetShowTagColumn(), 2);
    EXPECT_EQ(doc.Reg(1).GetShowTagColumn(), 0);  // beyond the stored list
}
