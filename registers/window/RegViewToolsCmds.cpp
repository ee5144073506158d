#include "registers/window/RegView.h"
#include "registers/window/RegViewCmdGroups.h"

std::unique_ptr<CCmdBase> NewRegViewToolsCmd(CRegView&, UINT)
{
    return nullptr;
}
