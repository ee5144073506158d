// Entry numbers, as the record storage names them. They are defined with the utilities
// (foundation/EntryNo.h), so that the preferences, which remember records, use the same names.
#pragma once

#include "foundation/EntryNo.h"
