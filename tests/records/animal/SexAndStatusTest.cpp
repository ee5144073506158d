// The "SexAndStatus" field code: one text per sex and status, from the code's arguments or the
// defaults, nothing while the sex is not set.
#include "database/FieldIds.h"

#include "tests/records/animal/AnimalTestDoc.h"

#include <gtest/gtest.h>

TEST(SexAndStatusTest, EachSexAndStatusGivesItsArgumentOrDefault)
{
    CAnimalTestDoc doc;
    // status: 1 entire, 0 not entire, -1 not set (counts as entire).
    struct Case {
        int sex, status;
        const char* plain;
        const char* custom;
    } cases[] = {
        {sex_male, 1, "M", "Boar"},  {sex_male, 0, "MN", "Neutered boar"}, {sex_male, -1, "M", "Boar"},
        {sex_female, 1, "F", "Sow"}, {sex_female, 0, "FN", "Spayed sow"},  {sex_female, -1, "F", "Sow"},
        {sex_unknown, 1, "", ""},
    };
    for (const Case& c : cases) {
        const int n = AddAnimal(doc, {"A", c.sex});
        if (c.status >= 0)
            EditAnimal(doc, n, [&](CEnt& e) { e.SetBOOLFieldVal(a_flag_entire, c.status == 1); });
        EXPECT_EQ(doc.Animals().ExpandFieldTokens(n, "<SexAndStatus>"), c.plain) << c.sex << " " << c.status;
        EXPECT_EQ(doc.Animals().ExpandFieldTokens(n, "<sexandstatus,Boar,Neutered boar,Sow,Spayed sow>"), c.custom)
            << c.sex << " " << c.status;
    }
    // Arguments that stop short leave the later ones at their defaults.
    const int spayed = AddAnimal(doc, {"B", sex_female});
    EditAnimal(doc, spayed, [](CEnt& e) { e.SetBOOLFieldVal(a_flag_entire, FALSE); });
    EXPECT_EQ(doc.Animals().ExpandFieldTokens(spayed, "<SexAndStatus,Boar>"), "FN");
}
