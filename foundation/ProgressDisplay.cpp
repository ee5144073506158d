#include "foundation/ProgressDisplay.h"

namespace {
ProgressDisplayFactory& Factory()
{
    static ProgressDisplayFactory factory;
    return factory;
}
}  // namespace

ProgressDisplayFactory SetProgressDisplayFactory(ProgressDisplayFactory factory)
{
    ProgressDisplayFactory old = std::move(Factory());
    Factory() = std::move(factory);
    return old;
}

std::unique_ptr<CProgressDisplay> NewProgressDisplay()
{
    return Factory() ? Factory()() : nullptr;
}
