/*
 * Checks what a record reports and fills in by itself: named attributes such as flags and tags,
 * the text of a link count, automatic values, and the default condition a register makes for a
 * field. Tests put a new register of some record kind into their own document; a record comes from
 * NewEnt, gets its fields, and is then stored with AddNewEnt or given back with DiscardNewEnt.
 * Checks on a stored record fetch it again by entry number. The record kinds are static, so
 * changes belong in the register, record or document, not in the kind.
 */
#include "foundation/Terms.h"

#include "database/Ent.h"
#include "database/RegDoc.h"
#include "registers/Reg.h"
#include "registers/TextFieldSettings.h"

#include "tests/support/TestKind.h"

#include <gtest/gtest.h>
#include <memory>

namespace {
// A kind with a name and the five user flags.
CEntConfig& FlagKind()
{
    // Built on the first call and never deleted, so the pointer given to CReg::Init outlives the
    // test's register. The fields go in before BuildIndexes.
    static CEntConfig* cfg = [] {
        auto* c = new CEntConfig;
        c->AddTextField(a_str_name, 0, "Name\nName\nName\nname\n20", nullptr);
        c->AddUserFlagFields();
        c->BuildIndexes();
        return c;
    }();
    return *cfg;
}

CStringArray Params(std::initializer_list<const char*> items)
{
    CStringArray a;
    for (const char* s : items)
        a.Add(CString(s));
    return a;
}
}  // namespace

TEST(EntAttributes, UserAttributesNameTheTrueFlags)
{
    CRegDoc doc;
    CReg* reg = new CReg;
    reg->Init(&doc, &FlagKind());
    CEnt* e = reg->NewEnt();
    e->SetBOOLFieldVal(g_flag_u1, TRUE);
    e->SetBOOLFieldVal(g_flag_u2, FALSE);
    e->SetBOOLFieldVal(g_flag_u4, TRUE);
    // The second flag is set but FALSE, and the third and fifth are never set, so neither an
    // explicit nor a missing FALSE may show up in the list.
    const CString expected = reg->GetFieldLongLabel(g_flag_u1) + ", " + reg->GetFieldLongLabel(g_flag_u4);
    EXPECT_FALSE(reg->GetFieldLongLabel(g_flag_u1).IsEmpty());
    EXPECT_EQ(e->GetAttribute("userattributes", Params({})), expected);
    // An unknown attribute comes back as its own name behind an exclamation mark, while an empty
    // name gives empty text.
    EXPECT_EQ(e->GetAttribute("Colour", Params({})), "!Colour");
    EXPECT_EQ(e->GetAttribute("", Params({})), "");

    // Flags with a default are offered for presetting, in the kind's order.
    CFieldArray preset;
    e->GetPresetFields(0, preset);
    ASSERT_EQ(preset.GetSize(), 5);
    EXPECT_EQ(preset[0], g_flag_u1);
    reg->DiscardNewEnt(e);
}

TEST(EntAttributes, TagsInEveryStyleAndTagValues)
{
    CRegDoc doc;
    CReg* reg = new CReg;
    reg->Init(&doc, &GetTestKindConfig());
    CEnt* e = reg->NewEnt();
    e->SetTextFieldVal(TK_NAME, "Bramble");
    const int n = e->GetEntryNo();
    reg->AddNewEnt(e);
    // Tag n is bit n - 1, so 0x20, which is bit 5, is Tag 6.
    reg->UpdateEntTagBits(n, 0x1 | 0x20, 0, FALSE);  // "Tag 1" (magenta square), "Tag 6" (yellow circle)
    CEnt* ent = reg->GetEnt(n);
    ASSERT_NE(ent, nullptr);

    struct Case {
        const char* param;
        const char* text;
    };
    // Styles 0 to 2 put picture markup in the text and 3 to 5 give names alone. Styles 3 and 5
    // differ only in the blank after the comma.
    const Case cases[] = {
        {"0", "{y#ff00ff 0,#00ffff 1}"},
        {"1", "{y#ff00ff 0} Tag 1 {y#00ffff 1} Tag 6"},
        {"2", "{y#ff00ff 0} Tag 1\n{y#00ffff 1} Tag 6"},
        {"3", "Tag 1, Tag 6"},
        {"4", "Tag 1\nTag 6"},
        {"5", "Tag 1,Tag 6"},
        {"7", "Tag 1,Tag 6"},  // out of range: style 5
        {"x", "Tag 1,Tag 6"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ent->GetAttribute("Tags", Params({c.param})), c.text) << c.param;
    EXPECT_EQ(ent->GetAttribute("Tags", Params({})), "Tag 1,Tag 6");

    // Only tags of the match pattern count.
    reg->m_tagPattern.m_dwMask = 0x20;
    // Tag 1 is still set on the record, but 0x1 & 0x20 is 0, so it drops out of the list.
    EXPECT_EQ(ent->GetAttribute("Tags", Params({"3"})), "Tag 6");
    reg->m_tagPattern.m_dwMask = REG_TAGS_ALL;

    EXPECT_EQ(ent->GetAttribute("TagValue", Params({"Tag 6"})), GetFlagText(TRUE));
    EXPECT_EQ(ent->GetAttribute("TagValue", Params({"Tag 2"})), GetFlagText(FALSE));
    EXPECT_EQ(ent->GetAttribute("TagValue", Params({"No such tag"})), "!TagValue");
    EXPECT_EQ(ent->GetAttribute("TagValue", Params({})), "!TagValue");

    // The document can keep tags out of forms.
    doc.SetAllowTagDisplayInForms(FALSE);
    if (!doc.GetAllowTagDisplayInForms()) {
        EXPECT_EQ(ent->GetAttribute("Tags", Params({"3"})), "");
    }
}

namespace {
// A record kind whose offspring count counts the records that name it as their father.
class CCountingEnt : public CEnt {
    DECLARE_DYNCREATE(CCountingEnt)

public:
    void GetCompositeFieldParts(EField field, CRefArray& refs) const override
    {
        // The caller's list may hold old entries, so it is emptied first; a field other than the
        // count ends up with no parts.
        refs.RemoveAll();
        if (field == TK_CHILDREN)
            refs.Add(ref_a_father);
    }
};
IMPLEMENT_DYNCREATE(CCountingEnt, CEnt)

CEntConfig& CountingKind()
{
    // ref_a_father is the link type of the parent field and also the part that
    // GetCompositeFieldParts names, which ties the offspring count to that field.
    static CEntConfig* cfg = [] {
        auto* c = new CEntConfig;
        c->AddTextField(TK_NAME, 0x43E, "Name\nName\nName\nName\n20", nullptr);
        c->AddRefField(TK_PARENT, 0x40E, "Father\nFather\nFather\nFather\n20", 0, ref_a_father, "father", 0, 1, 0);
        c->AddField(TK_CHILDREN, 0x200001, "Offspring\nOffspring Count\n#\nOffspringCount\n4");
        c->m_pEntClass = RUNTIME_CLASS(CCountingEnt);
        c->BuildIndexes();
        return c;
    }();
    return *cfg;
}
}  // namespace

TEST(EntAttributes, LinkCountText)
{
    CRegDoc doc;
    CReg* reg = new CReg;
    reg->Init(&doc, &CountingKind());
    CEnt* parent = reg->NewEnt();
    parent->SetTextFieldVal(TK_NAME, "Sire");
    const int p = parent->GetEntryNo();
    reg->AddNewEnt(parent);
    EXPECT_EQ(reg->GetEnt(p)->GetLinkCountText(TK_CHILDREN), "");
    // 1001 is past 999, so the expected text also covers the thousands separator. A count of zero
    // gave empty text above, not "0".
    for (int i = 0; i < 1001; ++i) {
        CEnt* child = reg->NewEnt();
        child->SetRefFieldVal(TK_PARENT, p);
        const int c = child->GetEntryNo();
        reg->AddNewEnt(child);
        // The child is added outside a batch, so this call has to put the back-link on the parent;
        // the count is taken from those links.
        reg->GetEnt(c)->NotifyLinkedRecords(1);
    }
    EXPECT_EQ(reg->GetEnt(p)->GetLinkCountText(TK_CHILDREN), "1,001");
}

TEST(EntAttributes, AutomaticValuesOfNewRecords)
{
    CRegDoc doc;
    CReg* reg = new CReg;
    reg->Init(&doc, &GetTestKindConfig());
    CTextFieldSettings numbered;
    numbered.m_strValue = "CV-*/*";
    numbered.m_bSetOnInsert = TRUE;
    numbered.m_bUseSeq = TRUE;
    numbered.m_nNextSeq = 7;
    // 7 padded to three digits is 007, so the first record gets CV-007.
    numbered.m_nSeqPadding = 3;
    reg->m_textFieldSettings.Set(reg->m_settings, TK_NOTES, numbered);
    CTextFieldSettings plain;
    plain.m_strValue = "Unnamed";
    plain.m_bSetOnInsert = TRUE;
    plain.m_bSetOnUpdate = TRUE;
    reg->m_textFieldSettings.Set(reg->m_settings, TK_NAME, plain);

    // Only the first "*" takes the number; the next record gets the next one.
    CEnt* first = reg->NewEnt();
    EXPECT_TRUE(first->SetDefaultValues(avm_insert));
    EXPECT_EQ(first->GetTextOrDefault(TK_NOTES, ""), "CV-007/*");
    EXPECT_EQ(first->GetTextOrDefault(TK_NAME, ""), "Unnamed");
    reg->AddNewEnt(first);

    CEnt* second = reg->NewEnt();
    second->SetTextFieldVal(TK_NAME, "Bramble");  // a set field keeps its value
    EXPECT_TRUE(second->SetDefaultValues(avm_insert));
    EXPECT_EQ(second->GetTextOrDefault(TK_NOTES, ""), "CV-008/*");
    EXPECT_EQ(second->GetTextOrDefault(TK_NAME, ""), "Bramble");
    // The notes setting has no m_bSetOnUpdate and the name is filled, so nothing is left to set.
    // Neither setting asks for values on import.
    EXPECT_FALSE(second->SetDefaultValues(avm_update));  // the name is set already
    EXPECT_FALSE(second->SetDefaultValues(avm_import));
    reg->AddNewEnt(second);
}

TEST(EntAttributes, DefaultConditionOfAField)
{
    CRegDoc doc;
    CReg* reg = new CReg;
    reg->Init(&doc, &GetTestKindConfig());
    std::unique_ptr<CFieldMatchData> count(reg->NewMatchDataForField(TK_COUNT));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetClassNumber(), fcc_int);
    EXPECT_EQ(count->GetField(), TK_COUNT);
    EXPECT_EQ(count->GetCondition(), fcond_specific);
    std::unique_ptr<CFieldMatchData> name(reg->NewMatchDataForField(TK_NAME));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetClassNumber(), fcc_text);
    EXPECT_EQ(reg->NewMatchDataForField(TK_CHILDREN), nullptr);  // a count of links has no conditions
}
