// The values a new database's sample data is made from: the sample values map handed to the
// record kinds, with its contact values by country and the references it expands.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

class CNamedStringMap;

enum ESampleContactTable { sampleContactsUK, sampleContactsInternational, sampleContactsUS };

// The 122 contact values of the table, names and values in the same order.
void GetSampleContactValues(ESampleContactTable table, CStringArray& names, CStringArray& values);
// The table for the country of the regional settings: the United Kingdom's, the international
// one for a country the program knows, else the United States'.
ESampleContactTable GetSampleContactTableForCountry();
// Stores the pairs in the map, each value's references between "!" expanded from the map
// first, then from the terms.
void AddSampleValues(CNamedStringMap& map, const CStringArray& names, const CStringArray& values);
