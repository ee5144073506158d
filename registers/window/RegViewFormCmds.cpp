#include "registers/window/RegView.h"
#include "registers/window/RegViewCmdGroups.h"

std::unique_ptr<CCmdBase> NewRegViewFormCmd(CRegView&, UINT)
{
    return nullptr;
}
