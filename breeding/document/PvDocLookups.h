// The lookup databases (breeds and animal titles) as the breeding database uses them: opened
// before a database is created or opened, asked for their sample entries, and consulted for
// the breed and title values of sample records.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

class CEnt;

// Opens the program-wide breed and animal-title databases when they are not open yet.
void EnsurePvDocLookupDatabases();
// The name/value pairs of the lookups' sample entries for the sample values, and the texts of
// the entries they had to add to their lists.
void GetPvDocLookupSampleValues(CStringArray& keys, CStringArray& values, CStringArray& added);
