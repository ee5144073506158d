// What the database properties dialog says about a database: the size of its file when last
// written (with the bytes per record for larger databases) and the record count of each kind.
#pragma once

#include "platform/base/String.h"

class CRegDoc;

// CR LF-separated lines, each starting with a space; no size line for a database never
// written, no bytes per record for 999 records or fewer in all.
CString FormatRegDocDetails(CRegDoc& doc);
