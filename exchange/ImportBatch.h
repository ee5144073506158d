// Runs a reader in one change batch of the target document: kept when the reader ends without
// an error, else undone completely (damage, an error in the report, the user's Cancel, any
// exception), so that a file is imported whole or not at all.
#pragma once

#include "platform/base/Types.h"

#include <functional>

class CImportReport;
class CRegDoc;

// Runs read() in a bulk change batch of the document. Damage (CImportException), the user's
// Cancel (CUserException) and the program's other exceptions end in the report; an exception
// from outside the program passes on, after the batch was undone. TRUE when the changes were
// kept.
BOOL RunImportBatch(CRegDoc* pDoc, CImportReport& report, const std::function<void()>& read);
