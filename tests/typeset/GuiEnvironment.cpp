// Fonts need a GUI application object; one offscreen application is made before the first test.
#include "platform/gdi/DCInternal.h"

#include <gtest/gtest.h>

namespace {
class GuiEnvironment : public testing::Environment {
public:
    void SetUp() override { pvgdi::EnsureGuiApplication(); }
};
const testing::Environment* const kGui = testing::AddGlobalTestEnvironment(new GuiEnvironment);
}  // namespace
