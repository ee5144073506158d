// The pedigree with a by-line, printed from the form pane of a new database with the sample
// records: the line names the program's own user when one is set and is left out while none is,
// never "Printed by" alone.
#include "breeding/document/OwnUsers.h"

#include "SampleForms.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class PedigreeByLineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sampleforms::InstallOnce(); }
    void TearDown() override { SetOwnUsers({}); }

    sampleforms::CSampleDatabase m_db;
};

}  // namespace

TEST_F(PedigreeByLineTest, TheByLineNamesTheUserOrIsLeftOut)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    const int entry = m_db.FindRecord(breg_animals, {"<FatherName>"});
    ASSERT_NE(entry, ENTRY_NONE);
    struct SCase {
        std::vector<SOwnUser> users;
        const char* line;  // the by-line printed, or none
    };
    // The sample breeder is a contact of the new database.
    const SCase cases[] = {{{}, nullptr}, {{{"Mrs", "Jane", "Ashworth"}}, "Printed by Mrs Jane Ashworth"}};
    for (const SCase& c : cases) {
        SetOwnUsers(c.users);
        const sampleforms::SPrinted printed = m_db.ShowAndPrint(
            breg_animals, FORMTYPE_DOCUMENT, "Pedigree - 3 G Grid, Logo, Printed By Line", entry, "ByLine");
        ASSERT_FALSE(printed.pdf.empty());
        const std::string text = printtest::Flat(printed.text);
        if (c.line)
            EXPECT_TRUE(sampleforms::Shows(text, c.line)) << text;
        else
            EXPECT_EQ(text.find("Printed by"), std::string::npos) << text;
    }
}
