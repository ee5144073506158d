#include "registers/window/RegView.h"
#include "registers/window/RegViewCmdGroups.h"

std::unique_ptr<CCmdBase> NewRegViewFindCmd(CRegView&, UINT)
{
    return nullptr;
}
