// "Displayed Form...": the current form of a type written as a database file of its own that
// holds that one form and nothing else, so that it can be mailed and imported elsewhere.
#pragma once

#include "platform/base/String.h"

class CReg;

// The register's current form of the type (a built-in form with its stock definition) into a
// new database at the path, in the register of the same position. FALSE when there is no form
// or the save failed (the document's save reports file errors).
BOOL ExportFormAsDatabase(CReg& reg, int nFormType, const CString& path);
