#include "registers/window/RegView.h"
#include "registers/window/RegViewCmdGroups.h"

std::unique_ptr<CCmdBase> NewRegViewTagCmd(CRegView&, UINT)
{
    return nullptr;
}
