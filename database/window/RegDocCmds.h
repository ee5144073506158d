// The database document's command objects (owner CRegDoc): saving, properties, the
// document's configure entries, clearing history fields, going back and forward through the
// records shown and the jump to the Find box. The breeding document's message map asks this
// table before its own.
#pragma once

#include "ui/Cmd.h"

#include <memory>

class CRegDoc;

// The command object of one of the database document's ids; null for an id it does not carry.
std::unique_ptr<CCmdBase> NewRegDocCmd(CRegDoc& doc, UINT nID);
