// A database document of one register of the tests' record kind with two indexes kept up to
// date at the end of a batch (by name, by parent then name), one kept up to date at once (by
// count), and helpers that capture everything a batch may change.
#pragma once

#include "foundation/ByteBuffer.h"

#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "fields/IntFieldVal.h"
#include "registers/Reg.h"

#include "tests/support/TestKind.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// A sort key of any value kind: the kind's own order of set values.
class CEditTestKey : public CFieldCompareData {
public:
    explicit CEditTestKey(EField field = FIELD_NONE, BOOL bAscending = TRUE) : CFieldCompareData(field, bAscending) {}
    CEditTestKey* Clone() const override { return new CEditTestKey(*this); }
};

class CEditTestDoc : public CRegDoc {
public:
    explicit CEditTestDoc(int nRegs = 1)
    {
        for (int i = 0; i < nRegs; ++i) {
            auto* pReg = new CReg;
            pReg->Init(this, &GetTestKindConfig());
        }
    }
    CReg& Reg(int n = 0) const { return *GetReg(n); }
    BOOL TagsManualChanges() const override { return m_bTags; }
    void ShowRepairMessages(const CStringArray& lines) override
    {
        m_repairLines.clear();
        for (INT_PTR i = 0; i < lines.GetSize(); ++i)
            m_repairLines.push_back(std::string(lines[i].GetString()));
    }
    BOOL m_bTags = FALSE;
    std::vector<std::string> m_repairLines;
};

inline CRegIndex* AddTestIndex(CReg& reg, LPCTSTR name, int nSortKind,
                               std::initializer_list<std::pair<EField, BOOL>> keys)
{
    auto* pIndex = new CRegIndex(&reg);
    pIndex->m_strName = name;
    pIndex->m_strTitle = name;
    pIndex->m_nSortKind = nSortKind;
    pIndex->m_matchData.m_nMode = 1;  // no conditions: every record
    pIndex->m_bTagCachesEnabled = nSortKind == sortkind_deferred;
    // The kinds' own sort keys (a link by entry number), with their key caches.
    for (const auto& k : keys) {
        CFieldCompareData* pKey = reg.NewFieldCompareData(k.first, 1);
        if (!pKey)
            pKey = new CEditTestKey(k.first);
        pKey->SetAscending(k.second);
        pIndex->m_compareData.AddKey(pKey);
    }
    reg.AddIndex(pIndex);
    return pIndex;
}

// Limits the index to the records whose count stands to the value as the operator says.
inline void AddCountCondition(CRegIndex& index, int nOperator, int nValue)
{
    auto* cond = new CIntFieldMatchData(TK_COUNT);
    cond->m_nCondition = fcond_specific;
    cond->m_nOperator = nOperator;
    cond->m_nValue = nValue;
    index.m_matchData.m_nMode = 0;
    index.m_matchData.AddCondition(cond);
}

inline void AddStandardIndexes(CReg& reg)
{
    AddTestIndex(reg, "byname", sortkind_deferred, {{TK_NAME, TRUE}});
    AddTestIndex(reg, "byparent", sortkind_deferred, {{TK_PARENT, TRUE}, {TK_NAME, FALSE}});
    AddTestIndex(reg, "bycount", sortkind_immediate, {{TK_COUNT, TRUE}});
}

// Adds a record inside the open batch (or outside one, where the caller adds back-links).
inline int AddRecord(CReg& reg, const CString& name, int count, int parent = ENTRY_NONE)
{
    CEnt* e = reg.NewEnt();
    e->SetTextFieldVal(TK_NAME, name);
    e->SetIntFieldVal(TK_COUNT, count);
    if (parent != ENTRY_NONE)
        e->SetRefFieldVal(TK_PARENT, parent);
    const int n = e->GetEntryNo();
    reg.AddNewEnt(e);
    return n;
}

inline std::vector<int> IndexEntries(const CRegIndex& index)
{
    std::vector<int> v;
    for (int i = 0; i < index.GetCount(); ++i)
        v.push_back(index.GetEntryAt(i));
    return v;
}

// Everything of a register that a batch may change, in comparable form.
struct CRegState {
    std::map<int, std::vector<BYTE>> packed;    // fields of each record
    std::map<int, std::multiset<DWORD>> links;  // back-link words of each record
    std::map<int, DWORD> tags;
    std::vector<int> tagMatched;
    std::vector<std::vector<int>> indexes;
    int changeCounter = 0;

    bool operator==(const CRegState& o) const
    {
        return packed == o.packed && links == o.links && tags == o.tags && tagMatched == o.tagMatched &&
               indexes == o.indexes && changeCounter == o.changeCounter;
    }
};

inline CRegState CaptureState(CReg& reg)
{
    CRegState s;
    for (int n = reg.m_allocMap.FindNextEnt(0); n < ENTRY_NONE; n = reg.m_allocMap.FindNextEnt(n + 1)) {
        CEnt* e = reg.GetEnt(n);
        CByteBuffer buf;
        e->PackFields(&reg, buf);
        s.packed[n].assign(buf.GetData(), buf.GetData() + buf.GetSize());
        auto& l = s.links[n];
        for (int i = 0; i < e->GetBackRefSlots(); ++i)
            if (e->GetBackRef(i) != 0)
                l.insert(e->GetBackRef(i));
        s.tags[n] = reg.GetEntTagBits(n);
    }
    for (int n = reg.m_tagMatched.FindNextEnt(0); n < ENTRY_NONE; n = reg.m_tagMatched.FindNextEnt(n + 1))
        s.tagMatched.push_back(n);
    for (int i = 0; i < reg.GetIndexCount(); ++i)
        s.indexes.push_back(IndexEntries(*reg.GetIndex(i)));
    s.changeCounter = reg.GetChangeCounter();
    return s;
}

// The back-links every record should have, worked out from the links.
inline std::map<int, std::multiset<DWORD>> ExpectedLinks(CReg& reg)
{
    std::map<int, std::multiset<DWORD>> links;
    for (int n = reg.m_allocMap.FindNextEnt(0); n < ENTRY_NONE; n = reg.m_allocMap.FindNextEnt(n + 1))
        links[n];
    for (int n = reg.m_allocMap.FindNextEnt(0); n < ENTRY_NONE; n = reg.m_allocMap.FindNextEnt(n + 1)) {
        const int parent = reg.GetEnt(n)->GetRefOrDefault(TK_PARENT, ENTRY_NONE);
        if (parent != ENTRY_NONE)
            links[parent].insert(PackLinkRef(n, reg.GetRegNo(), ref_a_father));
    }
    return links;
}

// The order a fresh sort of all the register's records gives each index.
inline std::vector<std::vector<int>> FreshOrders(CReg& reg)
{
    std::vector<std::vector<int>> orders;
    for (int i = 0; i < reg.GetIndexCount(); ++i) {
        const CRegIndex& src = *reg.GetIndex(i);
        CRegIndex fresh(&reg);
        fresh.m_matchData.CopyFrom(src.m_matchData);
        fresh.m_compareData.CopyFrom(src.m_compareData);
        std::vector<CRegIndex*> list{&fresh};
        reg.BuildIndexesWithTempFiles(list, nullptr, nullptr, FALSE);
        orders.push_back(IndexEntries(fresh));
    }
    return orders;
}
