// A population built from a test pedigree.
#pragma once

#include "platform/base/MessageBox.h"

#include "tests/population/PopTestPedigree.h"
#include "tests/population/PopTestRecords.h"

#include <gtest/gtest.h>

// Entry k is individual k, born in 2000 + k; odd numbers male; `bNamed` names them "A00001" on,
// else they have no names.
inline void BuildFrom(CTestRecords& r, const CTestPedigree& ped, bool bNamed = true)
{
    for (int k = 1; k <= ped.Count(); ++k) {
        const CPopParentPair p = ped.pairs[k];
        CString name;
        if (bNamed)
            name.Format("A%05d", k);
        r.Animal(k, name, k % 2, p.m_sire ? p.m_sire : ENTRY_NONE, p.m_dam ? p.m_dam : ENTRY_NONE, 2000 + k);
    }
    CMessageBoxScript script;
    ASSERT_EQ("", r.Build());
}
