// What a record view remembers of its finds and searches: which kind of find ran last and
// whether it found a record (Find Next repeats it), and the last search and tag search until
// they are saved.
#pragma once

#include "database/EntCompareData.h"
#include "database/EntMatchData.h"
#include "database/RegIndexColItem.h"

class CRegViewFindState {
public:
    // Set by Find, cleared by Advanced Find: which conditions Find Next repeats.
    BOOL m_bLastSearchWasFind = FALSE;
    BOOL m_bLastFindSucceeded = FALSE;

    // The last Search or Advanced Search; m_bLastSearchUnsaved until it is saved.
    CEntMatchData m_lastSearch;
    CEntCompareData m_lastOrder;
    CRegIndexColItemArray m_lastColumns;
    BOOL m_bLastSearchUnsaved = FALSE;

    CEntMatchData m_lastTagSearch;
    BOOL m_bLastTagSearchUnsaved = FALSE;
};
