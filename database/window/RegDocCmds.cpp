#include "database/window/RegDocCmds.h"

std::unique_ptr<CCmdBase> NewRegDocCmd(CRegDoc&, UINT)
{
    return nullptr;
}
