// A small record kind for the tests of the registers, indexes and the database file until the
// real kinds arrive: a name, notes, a flag, a date, a time, an amount, a count, a link to a
// record of the same kind (a parent) and a computed count of the records linking here.
#pragma once

#include "database/EntConfig.h"
#include "database/FieldIds.h"

// The test kind's fields.
constexpr EField TK_NAME = a_str_name;
constexpr EField TK_NOTES = g_strmulti_notes;
constexpr EField TK_FLAG = a_flag_male;
constexpr EField TK_DATE = a_date_birth;
constexpr EField TK_TIME = g_tod_created;
constexpr EField TK_AMOUNT = a_currency_saleprice;
constexpr EField TK_COUNT = g_int_u1;
constexpr EField TK_PARENT = a_refanimal_father;
constexpr EField TK_CHILDREN = a_brc_offspring;

// The schema, built once; its link field points at register 0.
CEntConfig& GetTestKindConfig();

// The same kind as record sheets show it: the same fields (the time of day is the creation
// time), a flag that may be not set and a cage text, the stamps, source and history, and the
// user fields of every value kind, which the user may rename; the name is required. Its
// records count the records that link to them as their parent.
CEntConfig& GetTestSheetKindConfig();
constexpr EField TK_ENTIRE = a_flag_entire;
constexpr EField TK_CAGE = a_str_cage;
