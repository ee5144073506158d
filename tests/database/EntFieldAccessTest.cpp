/*
 * Exercises how a CEnt stores and returns field values: which inputs count as "not set", how
 * earlier values are kept during tracking and snapshots, how presets and stamps fill a record, and
 * how values are looked up by class. Kind builds a small schema, and its New() makes records bound
 * to that schema. Each test then writes through the typed setters and checks what the getters give
 * back. A record is given the address of its Kind's schema, so the tests declare the Kind before
 * the records and keep it alive as long as they do.
 */
#include "platform/base/Time.h"

#include "database/Ent.h"
#include "database/EntConfig.h"

#include <gtest/gtest.h>
#include <memory>

namespace {
EField F(int n)
{
    return static_cast<EField>(n);
}

struct Kind {
    CEntConfig cfg;
    // Passing false leaves out 436, 438 and 439 but keeps the time field 437, so a test can have a
    // time of day without the date that belongs to its stamp.
    explicit Kind(bool withStamps = true)
    {
        cfg.AddBOOLField(F(383), 0, "F\nF\nF\nF\n4", "", "", 0, 0, 0);
        cfg.AddTextField(F(2), 0, "T\nT\nT\nT\n4", nullptr);
        cfg.AddDateField(F(378), 0, "D\nD\nD\nD\n4");
        cfg.AddTimeField(F(437), 0, "H\nH\nH\nH\n4");
        cfg.AddCurrencyField(F(388), 0, "M\nM\nM\nM\n4");
        cfg.AddRefField(F(24), 0, "L\nL\nL\nL\n4", 0, static_cast<ERef>(4), "", 0, 0, 0);
        cfg.AddCountField(F(393), 0, "C\nC\nC\nC\n4");
        if (withStamps) {
            cfg.AddDateField(F(436), 0, "D\nD\nD\nD\n4");
            cfg.AddDateField(F(438), 0, "D\nD\nD\nD\n4");
            cfg.AddTimeField(F(439), 0, "H\nH\nH\nH\n4");
        }
        // Runs after the last Add call, so the optional stamp fields are indexed too.
        cfg.BuildIndexes();
    }
    std::unique_ptr<CEnt> New() const
    {
        auto e = std::make_unique<CEnt>();
        e->SetConfig(&cfg);
        e->ResetFieldCache();
        return e;
    }
};
}  // namespace

TEST(EntFieldAccess, NotSetRulesOfTheSetters)
{
    Kind kind;
    auto e = kind.New();
    struct Case {
        int value;
        bool set;
    };
    // The bounds lie at plus and minus 999999999; one step beyond on either side is stored as not
    // set.
    for (const Case& c :
         {Case{999999999, true}, Case{-999999999, true}, Case{1000000000, false}, Case{-1000000000, false}}) {
        e->SetIntOrNull(F(393), c.value);
        EXPECT_EQ(!e->IsFieldEmpty(F(393), 0), c.set) << c.value;
        // Leaves a value behind for the next case, so a refused number has to clear the field;
        // merely ignoring it would leave 3 and fail the check.
        e->SetIntFieldVal(F(393), 3);
    }
    // The plain setter does not make an out-of-range number readable either: the getter answers
    // with its default, -7.
    e->SetIntFieldVal(F(393), 1000000000);
    EXPECT_EQ(e->GetIntOrDefault(F(393), -7), -7);

    // Times are minutes of the day, so 1439 (23 * 60 + 59) is the last one accepted and 0,
    // midnight, is a real value.
    for (const Case& c : {Case{1439, true}, Case{0, true}, Case{1440, false}, Case{-1, false}}) {
        // With 5 stored first, a refused 1440 or -1 must read as -2; reading 5 would mean that the
        // old time survived.
        e->SetTimeOfDayFieldVal(F(437), 5);
        e->SetTimeOfDayOrNull(F(437), c.value);
        EXPECT_EQ(e->GetTimeOfDayOrDefault(F(437), -2), c.set ? c.value : -2) << c.value;
    }

    // The year decides: year 0 means not set even with a month and day, while 1999 without month
    // or day is a set date.
    e->SetDateFieldVal(F(378), 0, 5, 6);
    EXPECT_TRUE(e->IsFieldEmpty(F(378), 0));
    e->SetDateFieldVal(F(378), 1999, 0, 0);
    EXPECT_FALSE(e->IsFieldEmpty(F(378), 0));

    e->SetTextFieldVal(F(2), "");
    EXPECT_FALSE(e->IsFieldEmpty(F(2), 0));  // an empty text is a set value
    e->SetTextOrNullStr(F(2), "");
    EXPECT_TRUE(e->IsFieldEmpty(F(2), 0));
    // A null default is returned as an empty text.
    EXPECT_EQ(e->GetTextOrDefault(F(2), nullptr), "");
    e->SetTextOrNullStr(F(2), "x");
    EXPECT_EQ(e->GetTextOrDefault(F(2), "d"), "x");

    // The last argument tells whether there is an amount; with 0 the 123 is dropped.
    e->SetCurrencyOrNull(F(388), 123, 0);
    EXPECT_TRUE(e->IsFieldEmpty(F(388), 0));
    // The third argument is the number that stands for "not set": 7 differs from 2 and is stored
    // as a flag, while 2 equals it and clears the field.
    e->SetBOOLOrNull(F(383), 7, 2);
    EXPECT_TRUE(e->GetBOOLFieldVal(F(383)));  // any nonzero flag is stored as 1
    EXPECT_EQ(e->GetBOOLFieldVal(F(383)), TRUE);
    e->SetBOOLOrNull(F(383), 2, 2);
    EXPECT_TRUE(e->IsFieldEmpty(F(383), 0));
    // Entry number 0 is a set link, unlike year 0 in a date.
    e->SetRefFieldVal(F(24), 0);
    EXPECT_FALSE(e->IsFieldEmpty(F(24), 0));

    // A field the kind does not define is a programming error.
    EXPECT_FALSE(e->HasField(F(15)));
    EXPECT_THROW(e->GetFieldVal(F(15), 0), CInvalidArgException);
    EXPECT_THROW(e->SetIntFieldVal(F(2), 1), CInvalidArgException);  // wrong kind
}

TEST(EntFieldAccess, TrackingKeepsTheValueBeforeTheFirstChange)
{
    Kind kind;
    auto e = kind.New();
    e->SetIntFieldVal(F(393), 1);
    // The 1 stored before this call becomes the previous value; changes are saved only from here
    // on.
    e->BeginChangeTracking();
    e->SetIntFieldVal(F(393), 2);
    e->SetIntFieldVal(F(393), 1);  // back to the first value: the saved value stays
    e->ClearFieldVal(F(378));      // not set already: nothing saved
    EXPECT_EQ(e->GetIntFieldVal(F(393), CEnt::modePrevious), 1);
    // Two changes of one field save one old value, and clearing the empty date adds none.
    EXPECT_EQ(e->GetOldValueCount(), 1);
    e->SetTextFieldVal(F(2), "new");
    // "Not set" is kept as an old value too, so the previous view of the text is empty although
    // the current one is "new".
    EXPECT_TRUE(e->IsFieldEmpty(F(2), CEnt::modePrevious));
    EXPECT_EQ(e->GetTextFieldVal(F(2), CEnt::modeCurrent), "new");
    EXPECT_EQ(e->GetIntFieldVal(F(393), CEnt::modeEditSnapshot), 1);  // no snapshot: current

    // The snapshot freezes 393 at 1. After the change to 9 that mode still gives 1, and once the
    // snapshot is freed it follows the current value again.
    e->TakeEditSnapshot();
    e->SetIntFieldVal(F(393), 9);
    EXPECT_EQ(e->GetIntFieldVal(F(393), CEnt::modeEditSnapshot), 1);
    e->FreeEditSnapshot();
    EXPECT_EQ(e->GetIntFieldVal(F(393), CEnt::modeEditSnapshot), 9);

    e->ClearAllFields();
    EXPECT_TRUE(e->IsFieldEmpty(F(393), 0));
    // Clearing the whole record is tracked like any other change, so the old value stays readable
    // until tracking ends.
    EXPECT_FALSE(e->IsFieldEmpty(F(393), CEnt::modePrevious));
    e->EndChangeTracking();
    EXPECT_EQ(e->GetOldValueCount(), 0);
    EXPECT_TRUE(e->IsFieldEmpty(F(393), CEnt::modePrevious));
}

TEST(EntFieldAccess, PresetsStampsAndBaseAnswers)
{
    Kind kind;
    auto e = kind.New();
    CFieldValArray presets;
    auto* count = new CIntFieldVal(F(393));
    count->SetInt(12);
    presets.Add(count);
    presets.Add(new CTextFieldVal(F(2)));  // null: skipped
    auto* link = new CRefFieldVal(F(24));
    link->SetEntryNo(44);
    presets.Add(link);
    presets.Add(nullptr);
    e->InitNewRecord(&presets, 0);
    // A call without presets must not wipe what the first call filled in: 12 and 44 are read only
    // after both calls.
    e->InitNewRecord(nullptr, 0);
    EXPECT_EQ(e->GetIntOrDefault(F(393), 0), 12);
    EXPECT_EQ(e->GetRefOrDefault(F(24), -1), 44);
    EXPECT_TRUE(e->IsFieldEmpty(F(2), 0));

    EXPECT_EQ(e->SetCreatedStamp(), 1);
    EXPECT_FALSE(e->IsFieldEmpty(F(436), 0));
    EXPECT_FALSE(e->IsFieldEmpty(F(437), 0));
    // Without the date field 436 the stamp returns 0 and writes nothing, not even the time field
    // 437 that this kind does have.
    Kind plain(false);
    auto p = plain.New();
    EXPECT_EQ(p->SetCreatedStamp(), 0);
    EXPECT_TRUE(p->IsFieldEmpty(F(437), 0));

    CStringArray params;
    // The base answer to an attribute name is the name itself behind an exclamation mark; an empty
    // name gives an empty text.
    EXPECT_EQ(e->GetAttribute("Colour", params), "!Colour");
    EXPECT_EQ(e->GetAttribute("", params), "");

    CDWordArray codes, subs, f1, f2;
    CFieldArray fields;
    e->GetFieldChoices(codes, fields, subs, f1, f2, TRUE);
    // Stops the test on a wrong size, since the checks below index up to 27. Codes and fields run
    // in parallel: code 4 at index 3 belongs to field 376.
    ASSERT_EQ(codes.GetSize(), 28);
    EXPECT_EQ(codes[3], 4u);
    EXPECT_EQ(fields[3], 376);
    EXPECT_EQ(codes[27], 104u);
    EXPECT_EQ(fields[27], 438);
    // The arrays still hold 28 entries here, so a size of 3 also shows that the call replaces
    // their contents.
    e->GetFieldChoices(codes, fields, subs, f1, f2, FALSE);
    EXPECT_EQ(codes.GetSize(), 3);

    // The first number is the linking entry and the last its register: register 7 finds entries 5
    // and 9, and asking for 7 and 8 together finds all three.
    e->AddBackRef(PackLinkRef(5, 1, 7));
    e->AddBackRef(PackLinkRef(6, 1, 8));
    e->AddBackRef(PackLinkRef(9, 2, 7));
    CDWordArray linked;
    EXPECT_EQ(e->GetLinkedEntsOfReg(7, linked), 2);
    EXPECT_EQ(linked[1], 9u);
    EXPECT_EQ(e->GetLinkedEntsOfReg(7, 8, linked), 3);
}

// Each stamp holds the local date and time of day it was made at.
TEST(EntFieldAccess, StampsHoldTheLocalDateAndTimeNow)
{
    const struct {
        int (CEnt::*stamp)();
        int date, time;
    } cases[] = {{&CEnt::SetCreatedStamp, 436, 437}, {&CEnt::SetUpdatedStamp, 438, 439}};
    Kind kind;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        // Made again should the minute turn while it is made.
        for (int tries = 0; tries < 3; ++tries) {
            auto e = kind.New();
            const CTime before = CTime::GetCurrentTime();
            // The outer parentheses are needed because a call binds tighter than the .* operator.
            ASSERT_EQ(((*e).*c.stamp)(), 1);
            const CTime after = CTime::GetCurrentTime();
            // The expected time is taken from before the stamp, so it holds only if the clock
            // shows the same minute and day afterwards; otherwise a fresh record is stamped.
            if (before.GetMinute() != after.GetMinute() || before.GetDay() != after.GetDay())
                continue;
            int year = 0, month = 0, day = 0;
            e->GetDateFieldVal(F(c.date), year, month, day);
            EXPECT_EQ(year, before.GetYear());
            EXPECT_EQ(month, before.GetMonth());
            EXPECT_EQ(day, before.GetDay());
            // 14:05 is expected as 14 * 60 + 5 = 845.
            EXPECT_EQ(e->GetTimeOfDayFieldVal(F(c.time)), before.GetHour() * 60 + before.GetMinute());
            break;
        }
    }
}

TEST(EntFieldAccess, LookupsByClass)
{
    Kind kind;
    auto e = kind.New();
    // Asking for the base class finds the derived integer value, and a null class leaves the class
    // unchecked.
    EXPECT_NE(e->GetFieldVal(F(393), RUNTIME_CLASS(CFieldVal), 0), nullptr);
    EXPECT_NE(e->GetFieldVal(F(393), nullptr, 0), nullptr);
    EXPECT_EQ(e->PeekFieldVal(F(378), RUNTIME_CLASS(CFieldVal), 0), nullptr);  // never created
    // A class that the text value does not belong to raises an exception, where the peek above
    // answers with null.
    EXPECT_THROW(e->GetFieldValForChange(F(2), RUNTIME_CLASS(CFieldCompareData)), CInvalidArgException);
}
