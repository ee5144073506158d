/*
 * Pins the field table: which number belongs to which name and kind code, and how a field is found
 * by its key. One test reads entries by number and checks enumerators, bounds and the uniqueness
 * of names. The other goes from key text to number, and from number to key, help and display
 * texts. A field's number is its position in the table, so the enumerators and the table have to
 * stay in step.
 */
#include "platform/base/Exceptions.h"

#include "database/FieldIds.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

TEST(FieldIds, NumberingIsFixed)
{
    // Spot checks across the whole range; the numbers are stored in files.
    const struct {
        int id;
        const char* name;
        // The table gives -1 for unused entries and the end marker, but also for some named fields
        // such as t_refinter.
        int kind;
    } cases[] = {
        {0, "invalid", -1},
        {1, "ignore", -1},
        {2, "g_str_u1", 60},
        {5, "g_strmulti_notes", 60},
        {14, "g_unused_9", -1},
        {15, "a_str_name", 60},
        {17, "a_flag_male", 61},
        {22, "a_currency_saleprice", 64},
        {24, "a_refcontact_owner", 17},
        {26, "a_refcontact_usualvet", 24},
        {27, "a_refanimal_father", 10},
        {28, "a_refanimal_mother", 11},
        {29, "__a_refanimal_mate", 9},
        {30, "a_date_birth", 62},
        {57, "__a_str_OFAnumber", 60},
        {96, "c_str_surname", 60},
        {147, "m_int_survivingmales", 86},
        {153, "m_unused_9", -1},
        {202, "s_refcontact_organisingbody", 34},
        {229, "j_refanimal_animal", 9},
        {231, "j_date_jab", 62},
        {269, "ap_tod_appt", 63},
        {329, "t_refinter", -1},
        {331, "x_titledanimal", -1},
        {343, "__s_flag_cacc", -1},
        {359, "s_str_points_shadow", 60},
        {360, "s_unused47", -1},
        {362, "s_unused49", -1},
        {375, "__c_unused_8", -1},
        {398, "a_brc_offspring", -1},
        {413, "c_brc_appts", -1},
        {414, "__a_str_breeddb_ticacategory", -1},
        {436, "g_date_created", 62},
        {437, "g_tod_created", 63},
        {463, "g_strmulti_history", 60},
        {465, "breeddb_flag_hassexspecificgenotypes", 61},
        {479, "__a_str_dnaprofile", 60},
        {480, "dummy_end_marker", -1},
    };
    for (const auto& c : cases) {
        const SFieldTableEntry& e = GetFieldTableEntry(c.id);
        EXPECT_STREQ(e.m_name, c.name) << c.id;
        EXPECT_EQ(e.m_kindCode, c.kind) << c.name;
    }
    // An entry inserted into only the enumeration or only the table would shift the numbers after
    // it and break these matches.
    EXPECT_EQ(a_str_name, 15);
    EXPECT_EQ(g_strmulti_history, 463);
    EXPECT_EQ(dummy_end_marker, FIELD_ID_COUNT - 1);
    EXPECT_EQ(ref_a_owner3, 35);
    EXPECT_EQ(REF_COUNT, 38);

    // A set drops duplicates, so its size equals the number of ids only if no two entries share a
    // name.
    std::set<std::string> names;
    for (int i = 0; i < FIELD_ID_COUNT; ++i)
        names.insert(GetFieldTableEntry(i).m_name);
    EXPECT_EQ(names.size(), size_t(FIELD_ID_COUNT));
    // Valid ids run from 0 to FIELD_ID_COUNT - 1; the first value beyond either end throws.
    EXPECT_THROW(GetFieldTableEntry(FIELD_ID_COUNT), CInvalidArgException);
    EXPECT_THROW(GetFieldTableEntry(-1), CInvalidArgException);
}

TEST(FieldIds, LookupsByKey)
{
    // Keys match without regard to case.
    EXPECT_EQ(FindFieldByKey("A_STR_NAME"), a_str_name);
    EXPECT_EQ(FindFieldByKey("a_str_name"), a_str_name);
    // An empty or unknown key yields invalid, the same result as the key "invalid" itself, so a
    // caller cannot tell these apart.
    EXPECT_EQ(FindFieldByKey(""), invalid);
    EXPECT_EQ(FindFieldByKey("invalid"), invalid);
    EXPECT_EQ(FindFieldByKey("no_such_field"), invalid);
    EXPECT_EQ(FindFieldByKey("ignore"), ignore);
    EXPECT_STREQ(GetFieldKey(a_refanimal_father), "a_refanimal_father");
    EXPECT_STREQ(GetFieldHelpText(g_strmulti_notes),
                 "This is a general purpose notes field. Use it to store any text you like.");
    EXPECT_STREQ(GetRefKindDisplayName(a_str_petname), "The animal's pet name.");
}
