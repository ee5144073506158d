// Walks records of a register: one record, an index (all or its tag-matched records), the
// tag-matched records, all records, a bitmap or a list. The end is always ENTRY_NONE.
#pragma once

#include "platform/base/Types.h"

#include "fields/EntryNo.h"

class CReg;
class CRegIndex;
class CRegMap;
class CSmartEntNoArray;

class CEntIterator {
public:
    enum EMode {
        modeOne = 2,
        modeIndexTagged = 3,
        modeIndex = 4,
        modeTagged = 5,
        modeAll = 6,
        modeMap = 7,
        modeList = 8,
    };

    CEntIterator() = default;
    static CEntIterator One(CReg* pReg, int nEntry);
    static CEntIterator Index(CRegIndex* pIndex, BOOL bTaggedOnly);
    static CEntIterator Tagged(CReg* pReg, CRegIndex* pIndex);
    static CEntIterator All(CReg* pReg);
    static CEntIterator Map(CReg* pReg, const CRegMap* pMap);
    static CEntIterator List(CReg* pReg, const CSmartEntNoArray* pList);

    int First(BOOL bReverse = FALSE);
    int Next();
    int GetCount() const;
    void Copy(const CEntIterator& other) { *this = other; }
    int GetMode() const { return m_nMode; }
    CReg* GetReg() const { return m_pReg; }

private:
    CReg* m_pReg = nullptr;
    CRegIndex* m_pIndex = nullptr;
    const CRegMap* m_pMap = nullptr;
    const CSmartEntNoArray* m_pList = nullptr;
    int m_nEntry = ENTRY_NONE;
    int m_nMode = 0;
    int m_nPos = -1;
    BOOL m_bReverse = FALSE;
};
