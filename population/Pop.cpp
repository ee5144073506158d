// The population model: construction, the readers and the augmentation string groups. The
// building is in PopBuild.cpp, the ancestry and the analysis pedigrees in PopAncestry.cpp.
#include "population/Pop.h"

#include "platform/base/Assert.h"

#include "database/FieldIds.h"

#include <algorithm>

CPop::CPop(std::unique_ptr<CPopRecordSource> pSource) : m_pSource(std::move(pSource))
{
    m_prefs.Load();
}

CPop::~CPop() = default;

void CPop::Clear()
{
    m_indis.Release();
    m_nIndis = 0;
    for (CKindBlock& k : m_kinds) {
        k.m_lookup.Release();
        k.m_nPairs = 0;
        k.m_nTagged = 0;
    }
    m_offspring.Release();
    m_names.Release();
    m_augTexts.Release();
    m_augSlots.Release();
    m_unreliable = CUnreliableEnts();
    m_nAug = 0;
    m_augKeys.RemoveAll();
    m_augLabels.RemoveAll();
    m_augLabelsLower.RemoveAll();
}

LPCTSTR CPop::GetName(int n) const
{
    const CIndi* p = GetIndi(n);
    return p && p->m_pszName ? p->m_pszName : "";
}

int CPop::Find(EPopKind kind, int entry) const
{
    if (entry == ENTRY_NONE)
        return 0;
    const CKindBlock& k = m_kinds[kind];
    const CPopNumberPair* first = k.m_lookup.Get();
    const CPopNumberPair* last = first + k.m_nPairs;
    const CPopNumberPair* p =
        std::lower_bound(first, last, entry, [](const CPopNumberPair& a, int e) { return a.m_nKey < e; });
    return p != last && p->m_nKey == entry ? p->m_nValue : 0;
}

BOOL CPopStartSetIterator::Next(int& number)
{
    while (m_nChunk < m_set.m_chunks.size()) {
        const CPopNumberList& c = m_set.m_chunks[m_nChunk];
        if (m_nItem < c.m_nCount) {
            number = c.m_pList[m_nItem++];
            return TRUE;
        }
        ++m_nChunk;
        m_nItem = 0;
    }
    return FALSE;
}

namespace {
// The extra identifying fields the result lists can show beside the name, in groups that
// the "PopAugStringGroups" preference chooses by bit.
const std::vector<std::vector<EField>>& AugStringGroups()
{
    static const std::vector<std::vector<EField>> groups = {
        {g_str_u1, g_str_u2, g_str_u3, g_str_u4, g_str_u5},  // "User Text Fields"
        {a_str_regno, a_str_tattoo, a_str_brandmark},
        {a_str_causeofdeath},
        {a_str_breeddb_var, a_str_breeddb_group, a_str_breeddb_coatcolour},
    };
    return groups;
}
}  // namespace

int CPop::GetAugStringGroupCount()
{
    return static_cast<int>(AugStringGroups().size());
}

const std::vector<EField>& CPop::GetAugStringGroup(int i)
{
    PV_ASSERT(i >= 0 && i < GetAugStringGroupCount());
    return AugStringGroups()[static_cast<size_t>(i)];
}

CString CPop::GetAugStringGroupName(int i)
{
    return i == 0 ? CString("User Text Fields") : CString();
}
