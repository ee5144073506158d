#pragma once
// The definition rows of the details-style catalogues (StyleCatalogues.cpp), for building
// a catalogue and for the tests that check the tables.
#include "platform/base/Map.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "foundation/StyleSpec.h"

#include <vector>

// A row with bit -1 is a heading (flag 1, its name the heading) or a separator (flag 2).
// Ancestor rows: t1 plain markup, t2 field names, t3 field numbers "first:second". Other
// rows: t1 first identity, t2 second label, t3 second markup, t4 second identity.
struct CStyleRow {
    UINT flags = 0;
    CString description;
    int bit = -1;
    CString name, label, markup, t1, t2, t3, t4;
};

// 0 ancestor, 1 animal, 2 mating, 3 trial mating.
std::vector<CStyleRow> GetStyleCatalogueRows(int nCatalogue);
void BuildStyleCatalogue(CStyleConfigInfo& info, int nCatalogue, const CMapStringToString& terms);
