// Tests that build the record kinds' schemas run with the program's own words, loaded before the
// first test as the program loads them before it builds anything: the schemas and the style
// catalogues take their words (the sexes, "Inbreeding") once, when they are first built, so a
// test that built them without the terms would leave its words to every test after it.
#include "platform/base/Folders.h"

#include "foundation/TermTables.h"

#include <gtest/gtest.h>

namespace {

class ProgramTermsEnvironment : public testing::Environment {
public:
    void SetUp() override { LoadDefaultTerminology(GetProgramFolder()); }
};

const auto* const g_env = testing::AddGlobalTestEnvironment(new ProgramTermsEnvironment);

}  // namespace
