#include "registers/window/RegView.h"
#include "registers/window/RegViewCmdGroups.h"

std::unique_ptr<CCmdBase> NewRegViewEditCmd(CRegView&, UINT)
{
    return nullptr;
}
