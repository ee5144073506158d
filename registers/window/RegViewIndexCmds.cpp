#include "registers/window/RegView.h"
#include "registers/window/RegViewCmdGroups.h"

std::unique_ptr<CCmdBase> NewRegViewIndexCmd(CRegView&, UINT)
{
    return nullptr;
}
