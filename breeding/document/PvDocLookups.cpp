// The lookup databases are a library of their own that is not part of the program yet: until
// it is, there is nothing to open and no sample entry to add.
#include "breeding/document/PvDocLookups.h"

void EnsurePvDocLookupDatabases() {}

void GetPvDocLookupSampleValues(CStringArray& keys, CStringArray& values, CStringArray& added)
{
    keys.RemoveAll();
    values.RemoveAll();
    added.RemoveAll();
}
