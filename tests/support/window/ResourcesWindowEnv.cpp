// Window tests that show the program's dialogs run with one toolkit application, made offscreen
// before the first test, with the program's resources and the toolkit's pictures and fonts.
#include "platform/window/WinApp.h"

#include "resources/Resources.h"

#include "foundation/window/ToolkitGlobals.h"

#include <gtest/gtest.h>

namespace {

class WindowEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(AfxWinInit(0, nullptr));
        PedivarRegisterResources();
        InitToolkitGlobals();
    }
    void TearDown() override { AfxWinTerm(); }
};

const auto* const g_env = testing::AddGlobalTestEnvironment(new WindowEnvironment);

}  // namespace
