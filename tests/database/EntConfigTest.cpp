/*
 * Checks the configuration that describes a record kind: its fields, links, tokens, defaults,
 * stock forms and texts. Four of the tests build a TestSchema, which registers fields with flags
 * and a description and then calls BuildIndexes; they read the lists in which the fields were
 * filed, or make values and records from them. The others fill a bare CEntConfig with just what
 * they look at, or call its static helpers. Where a record is used, it takes a pointer to the
 * configuration, which is declared before it and so outlives it.
 */
#include "foundation/Terms.h"

#include "database/Ent.h"
#include "database/EntConfig.h"
#include "fields/FieldValKinds.h"

#include <gtest/gtest.h>

namespace {
// A small record kind: a name, a multi-line note, a flag that defaults to No, a flag that
// defaults to Yes, a text with a default, two contact links and the standard fields.
struct TestSchema {
    CEntConfig cfg;
    TestSchema()
    {
        // The 0 ends the field list. Being in this list gives the name its second token, which
        // Weight lacks in TokensAndLinkKeys.
        cfg.SetFieldListWithUserFields(FALSE, a_str_name, 0);
        // A description has five parts divided by newlines. The fourth is the key by which
        // LookupToken finds the field, and words between tildes are replaced by terms when a label
        // is made.
        cfg.AddTextField(a_str_name, 0x43E, "~Name~\n~Name~\n~Name~\nName\n20", nullptr);
        cfg.AddTextField(g_strmulti_notes, 0x1000C, "Notes\nNotes\nNotes\nNotes\n0", nullptr);
        cfg.AddTextField(a_str_cage, 0x10E, "Cage\nCage\nCage\nCage\n8", "");
        cfg.AddTextField(a_str_weight, 0x10E, "Weight\nWeight\nWeight\nWeight\n8", "100 g");
        cfg.AddBOOLField(a_flag_male, 0x2010E, "Male\nMale\nMale\nMale\n4", "Yes", "No", 0xE00, 0xF00, 0x1000);
        cfg.AddBOOLField(a_flag_includeinregistrationdocs, 0x40001, "Inc\nInc\nInc\nIncludeInRegDocs\n4", "Y", "N", -1,
                         -1, -1);
        // Breeder2 is registered before Breeder, so the shortest-first order of m_linkKeys cannot
        // come from the order of registration.
        cfg.AddRefField(a_refcontact_breeder2, 0x40E, "~Breeder~ 2\nB2\nB2\nBreeder2\n20", 0, ref_a_breeder2, "breeder",
                        0, 1, 33182);
        cfg.AddRefField(a_refcontact_breeder, 0x41E, "~Breeder~\nB\nB\nBreeder\n20", 0, ref_a_breeder, "breeder", 0, 1,
                        33182);
        cfg.AddField(a_brc_offspring, 0x200001, "#~Offspring~\n#\n#\nOffspringCount\n4");
        cfg.AddField(x_titledanimal, 0x40, "Titled\nTitled\nTitled\nTitledAnimal\n30");
        cfg.AddStandardFields();
        cfg.AddUserFlagFields();
        cfg.BuildIndexes();
    }
};
}  // namespace

TEST(EntConfig, FieldsAreFiledByTheirFlags)
{
    TestSchema s;
    const CEntConfig& c = s.cfg;
    EXPECT_EQ(c.GetFieldPos(a_str_name), 0);
    EXPECT_EQ(c.GetFieldPos(g_strmulti_notes), 1);
    // Back-reference counts and import composites keep no value in a record.
    EXPECT_EQ(c.GetFieldPos(a_brc_offspring), -1);
    EXPECT_EQ(c.GetFieldPos(x_titledanimal), -1);
    EXPECT_TRUE(c.m_backRefs.Contains(a_brc_offspring));
    EXPECT_TRUE(c.m_importComposite.Contains(x_titledanimal));

    EXPECT_TRUE(c.m_sortable.Contains(a_str_name));
    EXPECT_FALSE(c.m_sortable.Contains(g_strmulti_notes));
    EXPECT_TRUE(c.m_unique.Contains(a_str_name));
    EXPECT_TRUE(c.m_keys.Contains(a_refcontact_breeder));
    EXPECT_TRUE(c.m_hidden.Contains(a_flag_includeinregistrationdocs));
    EXPECT_FALSE(c.m_visibleSearchable.Contains(a_flag_includeinregistrationdocs));
    // Quick search leaves out link fields and the stamps.
    EXPECT_TRUE(c.m_quickSearch.Contains(a_str_name));
    EXPECT_TRUE(c.m_searchable.Contains(a_refcontact_breeder));
    EXPECT_FALSE(c.m_quickSearch.Contains(a_refcontact_breeder));
    EXPECT_TRUE(c.m_searchable.Contains(g_date_created));
    EXPECT_FALSE(c.m_quickSearch.Contains(g_date_created));
    // History is a text field kept out of the second text list.
    EXPECT_TRUE(c.m_textFields.Contains(g_strmulti_history));
    EXPECT_FALSE(c.m_textFields2.Contains(g_strmulti_history));
    EXPECT_EQ(c.GetFieldFlags(g_date_created), DWORD(0x40010E));
    EXPECT_EQ(c.GetFieldFlags(g_flag_u3), DWORD(0x2018E));
    EXPECT_STREQ(c.GetFieldDescription(g_flag_u3), "User Flag 3\nUser Flag 3\nUser Flag 3\nUserFlag3\n4");

    // A null default text with none of the multi-line, composite, unique or key bits
    // counts as "no default"; an empty default given explicitly does not.
    EXPECT_TRUE(c.m_textFieldsNoDefault.Contains(g_str_source));
    // Cage was given an empty default and so is out of the list. The name has a null default like
    // Source, but it is also unique, and that keeps it out.
    EXPECT_FALSE(c.m_textFieldsNoDefault.Contains(a_str_cage));
    EXPECT_FALSE(c.m_textFieldsNoDefault.Contains(a_str_name));
    EXPECT_STREQ(c.GetDefaultText(a_str_weight), "100 g");

    int o1 = 0, o2 = 0, o3 = 0;
    c.GetBOOLFieldOptions(a_flag_male, &o1, &o2, &o3);
    EXPECT_EQ(o1, 0xE00);
    EXPECT_EQ(o3, 0x1000);
    EXPECT_THROW(c.GetFieldFlags(static_cast<EField>(FIELD_ID_COUNT)), CInvalidArgException);
}

TEST(EntConfig, NewFieldValByList)
{
    TestSchema s;
    // NewFieldVal hands over a new object, which the caller must delete; its class follows from
    // the list in which the field was filed. It starts null and already knows its field.
    std::unique_ptr<CFieldVal> v(s.cfg.NewFieldVal(a_str_name));
    EXPECT_NE(dynamic_cast<CTextFieldVal*>(v.get()), nullptr);
    EXPECT_TRUE(v->IsNull());
    EXPECT_EQ(v->GetField(), a_str_name);
    v.reset(s.cfg.NewFieldVal(a_flag_male));
    EXPECT_NE(dynamic_cast<CBOOLFieldVal*>(v.get()), nullptr);
    v.reset(s.cfg.NewFieldVal(a_refcontact_breeder));
    EXPECT_NE(dynamic_cast<CRefFieldVal*>(v.get()), nullptr);
    v.reset(s.cfg.NewFieldVal(g_tod_created));
    EXPECT_NE(dynamic_cast<CTimeOfDayFieldVal*>(v.get()), nullptr);
    v.reset(s.cfg.NewFieldVal(x_titledanimal));
    EXPECT_NE(dynamic_cast<CImportAmalgamFieldVal*>(v.get()), nullptr);
    // Two cases give no object: a back-reference count, and a field that this configuration never
    // registered.
    EXPECT_EQ(s.cfg.NewFieldVal(a_brc_offspring), nullptr);
    EXPECT_EQ(s.cfg.NewFieldVal(c_str_surname), nullptr);
}

TEST(EntConfig, TokensAndLinkKeys)
{
    AddTerm("Name", "Name");
    AddTerm("Breeder", "Breeder");
    TestSchema s;
    CString label;
    EXPECT_TRUE(s.cfg.LookupToken("Name", label));
    EXPECT_STREQ(label, "Name");
    // The name is in the first list, so it also has the second token.
    EXPECT_TRUE(s.cfg.LookupSecondToken("Name", label));
    EXPECT_FALSE(s.cfg.LookupSecondToken("Weight", label));
    // Hidden fields and link fields get no token of their own.
    EXPECT_FALSE(s.cfg.LookupToken("IncludeInRegDocs", label));
    EXPECT_FALSE(s.cfg.LookupToken("Breeder", label));

    // Link keys shortest first, each with its field.
    ASSERT_EQ(s.cfg.m_linkKeys.GetSize(), 2);
    EXPECT_STREQ(s.cfg.m_linkKeys[0], "Breeder");
    EXPECT_STREQ(s.cfg.m_linkKeys[1], "Breeder2");
    EXPECT_EQ(s.cfg.m_linkFieldsByKey[0], a_refcontact_breeder);
    EXPECT_EQ(s.cfg.m_linkFieldsByKey[1], a_refcontact_breeder2);
    EXPECT_EQ(s.cfg.GetRefField(ref_a_breeder2), a_refcontact_breeder2);
    EXPECT_EQ(s.cfg.GetFieldRef(a_refcontact_breeder), ref_a_breeder);
    EXPECT_EQ(s.cfg.GetRefTargetReg(ref_a_breeder), 0);
    // The breeder link leads to register 0, so a link that is not registered, such as the father's
    // here, needs a different answer: -1.
    EXPECT_EQ(s.cfg.GetRefTargetReg(ref_a_father), -1);
    EXPECT_EQ(s.cfg.GetFieldCommandId(a_refcontact_breeder), 33182u);
    EXPECT_STREQ(s.cfg.GetLinkTermForField(a_refcontact_breeder), "breeder");
    EXPECT_STREQ(s.cfg.GetLinkTermForField(a_str_name), "");

    // Inherited keys travel to kinds that link here.
    CEntConfig target;
    // An inherited field is filed in the target under the prefix and its own key, with a label
    // made of the link's term and the field's: Radu + Name gives RaduName, "Breeder, Name". The
    // name's flags 0x43E contain 0x400; the 0x10E of Weight do not, so it stays behind.
    s.cfg.CopyNamedStringsTo(target, "~Breeder~", "Radu", FALSE);
    EXPECT_TRUE(target.LookupToken("RaduName", label));
    EXPECT_STREQ(label, "Breeder, Name");
    EXPECT_FALSE(target.LookupToken("RaduWeight", label));  // no 0x400 bit
}

TEST(EntConfig, NamedListsAndTexts)
{
    CEntConfig c;
    c.AddSortOrderName("By Name", "Breed", "a", FALSE, TRUE);
    // The group name is lower-cased and joined to the order's name. As this makes the same
    // combined name, the second call replaces the definition "a" with "b" and adds no entry.
    c.AddSortOrderName("By Name", "Breed", "b", FALSE, FALSE);
    ASSERT_EQ(c.m_sortOrderNames1.GetSize(), 1);
    EXPECT_EQ(c.m_sortOrderNames2.GetSize(), 0);
    EXPECT_STREQ(c.m_sortOrderNames1[0], "By Name, grouped by breed");
    CString def;
    EXPECT_TRUE(c.LookupSortOrder("By Name, grouped by breed", def));
    EXPECT_STREQ(def, "b");

    c.AddNamedInt(1, "one");
    c.AddNamedInt(2, "two");
    c.AddNamedInt(3, "three");
    CStringArray names;
    // Picks the numbers for which number & 1 equals 1: of 1, 2 and 3 these are 1 and 3, so "three"
    // comes second.
    c.GetNamedIntsByMask(names, 1, 1);
    ASSERT_EQ(names.GetSize(), 2);
    EXPECT_STREQ(names[1], "three");

    c.SetTitleTemplate("<Name>");
    EXPECT_STREQ(c.GetTitleTemplate(), "<Name>");
    c.SetShortTitleTemplate("<Short>");
    EXPECT_STREQ(c.GetTitleTemplate(), "<Short>");

    // TRUE puts the standard advice after the family's own help text, with the family name worked
    // in; FALSE leaves the text alone, as for Card.
    c.AddFormFamily("Pedigree", "Pedigrees", "Extra.", TRUE);
    c.AddFormFamily("Card", "Cards", "Only this.", FALSE);
    CString singular, help;
    c.GetFormFamilyNames(0, &singular, nullptr, &help);
    EXPECT_STREQ(singular, "Pedigree");
    EXPECT_EQ(help.Find("Extra.\n\nThe recommended way to add a new pedigree is to make a copy of one of the sample "
                        "pedigrees"),
              0);
    EXPECT_GE(help.Find("starts with 'Pedigree - '"), 0);
    c.GetFormFamilyNames(1, nullptr, nullptr, &help);
    EXPECT_STREQ(help, "Only this.");
    EXPECT_THROW(c.GetFormFamilyNames(2, nullptr, nullptr, nullptr), CInvalidArgException);
}

TEST(EntConfig, ParseEntryNumberAndLimits)
{
    int e = -1;
    EXPECT_TRUE(CEntConfig::ParseEntryNumber("0", e));
    EXPECT_EQ(e, 0);
    // 1048576 is ENTRY_NONE itself and is still accepted; the next number, 1048577, is refused.
    EXPECT_TRUE(CEntConfig::ParseEntryNumber("1048576", e));
    EXPECT_EQ(e, ENTRY_NONE);
    // Just digits count: an empty text, a sign, a leading space or a trailing letter is refused,
    // and so is a number too long for an int, which must not wrap round into range.
    for (const char* bad : {"1048577", "", "12a", "-1", " 5", "99999999999999999999"})
        EXPECT_FALSE(CEntConfig::ParseEntryNumber(bad, e)) << bad;
    EXPECT_STREQ(CEntConfig::FormatNumber(-12), "-12");

    int limit = 0, trim = 0;
    // A first argument other than 0 sets the limit in thousands: 3 gives 3000 and overrides level
    // 1, which alone would give 1000. The trim mark is half the limit, 1500.
    CEntConfig::ComputeResidentLimits(3, 1, limit, trim);
    EXPECT_EQ(limit, 3000);
    EXPECT_EQ(trim, 1500);
    const int levels[][3] = {{0, 1000, 500},    {1, 1000, 500},  {3, 10000, 5000},
                             {4, 20000, 10000}, {2, 5000, 2500}, {6, 5000, 2500}};
    // With 0 the level decides. Level 6, beyond the others listed, gives the same 5000 as level 2,
    // and in each row the trim mark is half the limit.
    for (const auto& l : levels) {
        CEntConfig::ComputeResidentLimits(0, l[0], limit, trim);
        EXPECT_EQ(limit, l[1]);
        EXPECT_EQ(trim, l[2]);
    }
}

TEST(EntConfig, ApplyDefaultTexts)
{
    TestSchema s;
    CEnt ent;
    ent.SetConfig(&s.cfg);
    ent.ResetFieldCache();
    // Tracking is on before a value is set or filled in, so that the old values are saved;
    // g_flag_u1 is checked for this below.
    ent.SetTrackChanges(TRUE);
    ent.SetBOOLOrNull(a_flag_male, 1);
    // The set flag stays; the other two flags and the text default are filled in.
    EXPECT_TRUE(s.cfg.ApplyDefaultTexts(ent));
    auto* male = static_cast<CBOOLFieldVal*>(ent.PeekFieldVal(a_flag_male));
    ASSERT_NE(male, nullptr);
    EXPECT_TRUE(male->m_bValue);
    auto* inc = static_cast<CBOOLFieldVal*>(ent.PeekFieldVal(a_flag_includeinregistrationdocs));
    ASSERT_NE(inc, nullptr);
    EXPECT_FALSE(inc->IsNull());
    EXPECT_TRUE(inc->m_bValue);
    auto* u1 = static_cast<CBOOLFieldVal*>(ent.PeekFieldVal(g_flag_u1));
    ASSERT_NE(u1, nullptr);
    EXPECT_FALSE(u1->IsNull());
    EXPECT_FALSE(u1->m_bValue);
    EXPECT_STREQ(ent.PeekFieldVal(a_str_weight)->GetText(nullptr), "100 g");
    // The originals were saved unset while changes are tracked.
    const CFieldVal* old = ent.GetSavedOldValue(g_flag_u1);
    ASSERT_NE(old, nullptr);
    EXPECT_TRUE(old->IsNull());
    EXPECT_TRUE(ent.IsFieldEmpty(a_str_cage));

    // Nothing is left to fill in, so the second run reports no change, although Cage is still
    // empty: its default is an empty text.
    EXPECT_FALSE(s.cfg.ApplyDefaultTexts(ent));

    CFieldArray withDefaults;
    s.cfg.GetFieldsWithDefaults(withDefaults);
    EXPECT_TRUE(withDefaults.Contains(a_str_weight));
    EXPECT_TRUE(withDefaults.Contains(a_flag_male));
    EXPECT_TRUE(withDefaults.Contains(g_flag_u5));
    EXPECT_FALSE(withDefaults.Contains(a_str_cage));

    // A field registered after records were made gives the next record its default too.
    s.cfg.AddTextField(a_str_breeddb_coatcolour, 0x10E, "Colour\nColour\nColour\nColour\n8", "Agouti");
    CEnt later;
    later.SetConfig(&s.cfg);
    later.ResetFieldCache();
    EXPECT_TRUE(s.cfg.ApplyDefaultTexts(later));
    ASSERT_NE(later.PeekFieldVal(a_str_breeddb_coatcolour), nullptr);
    EXPECT_STREQ(later.PeekFieldVal(a_str_breeddb_coatcolour)->GetText(nullptr), "Agouti");
    EXPECT_STREQ(later.PeekFieldVal(a_str_weight)->GetText(nullptr), "100 g");
    s.cfg.GetFieldsWithDefaults(withDefaults);
    EXPECT_TRUE(withDefaults.Contains(a_str_breeddb_coatcolour));
}

TEST(EntConfig, StockForms)
{
    // Six parallel arrays: one row across them describes one form. Kind 0 is a real kind, so the
    // closing 0 in kinds cannot by itself mark the end of the rows; the null name can.
    static const LPCTSTR names[] = {"Pedigree", "Card", "Label", "Receipt", nullptr};
    static const LPCTSTR defs[] = {"d0", "t0", "d1", "t1", nullptr};
    static const int ids[] = {10, 11, 12, 13, 0};
    static const int kinds[] = {0, 1, 0, 1, 0};
    static const LPCTSTR seconds[] = {"P", "C", "L", "R", nullptr};
    static const DWORD flags[] = {4, 0, 0x20000, 0, 0};
    CEntConfig c;
    EXPECT_EQ(c.CountStockForms(0), 0);
    c.SetKindPointers(names, defs, ids, kinds, seconds, flags);
    EXPECT_EQ(c.CountStockForms(0), 2);
    EXPECT_EQ(c.CountStockForms(1), 2);
    EXPECT_EQ(c.CountStockForms(2), 0);
    CString name, def, second;
    int id = 0;
    DWORD f = 0;
    // The index counts within a kind. Kind 0 has rows 0 and 2, so index 1 is row 2: Label, d1, 12,
    // L, 0x20000.
    c.GetStockForm(0, 1, &name, &def, &id, &second, &f);
    EXPECT_STREQ(name, "Label");
    EXPECT_STREQ(def, "d1");
    EXPECT_EQ(id, 12);
    EXPECT_STREQ(second, "L");
    EXPECT_EQ(f, DWORD(0x20000));
    EXPECT_THROW(c.GetStockForm(0, 2, &name, nullptr, nullptr, nullptr, nullptr), CInvalidArgException);
    // The result is again the position within the kind: Receipt is row 3 but the second form of
    // kind 1, hence 1. Asked for under kind 0, it is not found.
    EXPECT_EQ(c.FindStockForm(1, "Receipt"), 1);
    EXPECT_EQ(c.FindStockForm(0, "Receipt"), -1);
    EXPECT_EQ(c.FindStockFormBySecondName(1, "C"), 0);
    EXPECT_STREQ(c.GetStockFormDefinition(1, "Receipt"), "t1");
    EXPECT_STREQ(c.GetStockFormDefinition(1, "Nothing"), "");
    EXPECT_STREQ(c.GetNamedEntryText(0, "L"), "d1");
}

TEST(EntConfig, UserAndStandardFieldDescriptions)
{
    CEntConfig c;
    c.AddUserFields1To3();
    c.AddUserFields4And5();
    c.AddUserDateFields();
    c.AddUserFlagFields();
    c.AddUserCurrencyFields();
    c.AddUserCountFields();
    c.AddStandardFields();
    c.BuildIndexes();
    const struct {
        EField field;
        const char* description;
        DWORD flags;
    } cases[] = {
        {g_str_u1, "User Field 1\nUser Field 1\nUser1\nUser1\n10", 0x18E},
        {g_str_u5, "User Field 5\nUser Field 5\nUser5\nUser5\n10", 0x18E},
        {g_date_u2, "User Date 2\nUser Date 2\nUser Date 2\nUserDate2\n10", 0x18E},
        {g_flag_u1, "User Flag 1\nUser Flag 1\nUser Flag 1\nUserFlag1\n4", 0x2018E},
        {g_currency_u1, "User Currency 1\nUser Currency 1\nUser Currency 1\nUserCurrency1\n8", 0x18E},
        {g_int_u5, "User Count 5\nUser Count 5\nUser Count 5\nUserCount5\n8", 0x18E},
        {g_str_source, "~Source~\n~Source~\n~Source~\nSource\n20", 0x10E},
        {g_date_created, "~Date~ ~Record~ ~Created~\n~Date~ ~Record~ ~Created~\n~Date~ ~Created~\nDateCreated\n10",
         0x40010E},
        {g_strmulti_history, "~History~\n~History~\n~History~\nHistory\n0", 0xC10000},
    };
    for (const auto& k : cases) {
        EXPECT_STREQ(c.GetFieldDescription(k.field), k.description) << k.field;
        EXPECT_EQ(c.GetFieldFlags(k.field), k.flags) << k.field;
    }
    // 25 of the 31 are user fields, so AddStandardFields brings 6.
    EXPECT_EQ(c.GetFieldCount(), 31);
    EXPECT_EQ(c.m_userDefined.GetSize(), 25);
    EXPECT_TRUE(c.m_textFieldsNoDefault.Contains(g_str_u3));
    EXPECT_TRUE(c.m_currencyFields.Contains(g_currency_u4));
    EXPECT_TRUE(c.m_countFields.Contains(g_int_u1));
    EXPECT_TRUE(c.m_timeFields.Contains(g_tod_updated));
    CString label;
    EXPECT_TRUE(c.LookupToken("UserCurrency1", label));
    EXPECT_STREQ(label, "User Currency 1");
    // The user field flags 0x18E and 0x2018E lack the 0x400 bit by which a field is inherited.
    EXPECT_TRUE(c.m_inheritedKeys.GetSize() == 0);  // user fields never travel to linking kinds
}
