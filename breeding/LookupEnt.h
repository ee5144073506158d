// The record kind of every lookup database (breeds, animal titles): an ordinary record whose
// kind adds the "user defined" mark and the standard indexes that lookups need.
#pragma once

#include "database/Ent.h"

class CLookupDoc;
class CRegIndexColItemArray;

class CLookupEnt : public CEnt {
    DECLARE_DYNAMIC(CLookupEnt)

public:
    // The lookup document that holds the record's register, or null.
    CLookupDoc* GetLookupDoc() const;

    // An entry the user adds is marked user-defined; standard entries added in bulk are not.
    void BeforeInsert() override;

    // The indexes every lookup register needs, made when missing: the selector list (the
    // index with the empty name) sorted by up to three text fields and showing the columns,
    // the "d-uniq" index, and one "d-<key>" index per key field of the kind, offered in the
    // entries window's Sort list. TRUE when a "d-" index had to be made.
    static BOOL CreateLookupIndexes(CReg* pReg, EField sort1, EField sort2, EField sort3,
                                    const CRegIndexColItemArray& columns);
};
