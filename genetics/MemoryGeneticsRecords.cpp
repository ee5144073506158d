/*
 * Keeps animals in a vector and answers the pedigree and field queries of the genetics engine from
 * it. An entry number is a position in that vector, and single-entry lookups go through a
 * bounds-checked find, so an unknown entry gives a neutral answer instead of a bad access. Child
 * and sibling queries use two parent-to-child maps that are built on the first such query. Adding
 * an animal or changing parents marks those maps stale, and the next query rebuilds them.
 */
#include "genetics/MemoryGeneticsRecords.h"

#include "foundation/StringUtil.h"

#include <algorithm>

int CMemoryGeneticsRecords::Add(LPCTSTR name, int sex, int father, int mother, LPCTSTR genotype)
{
    Animal a;
    a.name = name;
    a.sex = sex;
    a.father = father;
    a.mother = mother;
    // A null or empty genotype stores no field at all, so GetFieldText answers FALSE for it.
    if (genotype && *genotype)
        a.fields[a_str_breeddb_othergenotype] = genotype;
    m_animals.push_back(a);
    // The new animal may name parents, so the parent maps no longer match the vector.
    m_indexed = false;
    return static_cast<int>(m_animals.size()) - 1;
}

void CMemoryGeneticsRecords::SetField(int entry, EField field, LPCTSTR text)
{
    SetFieldTextOrNull(entry, field, text);
}

// Lets a pedigree be linked after its animals are added, for example when a parent gets a higher
// entry number than its child. An unknown entry is ignored; the parent numbers are stored as
// given.
void CMemoryGeneticsRecords::SetParents(int entry, int father, int mother)
{
    if (entry < 0 || entry >= GetCount())
        return;
    m_animals[static_cast<size_t>(entry)].father = father;
    m_animals[static_cast<size_t>(entry)].mother = mother;
    m_indexed = false;
}

// The pointer refers into m_animals, so a later Add may invalidate it; use it at once and do not
// keep it.
const CMemoryGeneticsRecords::Animal* CMemoryGeneticsRecords::Find(int entry) const
{
    return entry >= 0 && entry < GetCount() ? &m_animals[static_cast<size_t>(entry)] : nullptr;
}

int CMemoryGeneticsRecords::GetFather(int entry) const
{
    const Animal* a = Find(entry);
    return a ? a->father : ENTRY_NONE;
}

int CMemoryGeneticsRecords::GetMother(int entry) const
{
    const Animal* a = Find(entry);
    return a ? a->mother : ENTRY_NONE;
}

int CMemoryGeneticsRecords::GetSex(int entry) const
{
    const Animal* a = Find(entry);
    return a ? a->sex : 2;
}

CString CMemoryGeneticsRecords::GetGenotypeText(int entry) const
{
    const Animal* a = Find(entry);
    if (!a)
        return CString();
    std::vector<EField> fields;
    // The genotype can be spread over several fields; those present are joined in the order
    // GetGenotypeFields lists them, and absent ones are skipped.
    GetGenotypeFields(fields);
    CString text;
    for (EField f : fields) {
        auto it = a->fields.find(f);
        if (it != a->fields.end())
            AppendWithSpace(text, it->second);
    }
    return text;
}

BOOL CMemoryGeneticsRecords::GetFieldText(int entry, EField field, CString& text) const
{
    // Emptied first so that a FALSE return never leaves the caller's previous text behind.
    text.Empty();
    const Animal* a = Find(entry);
    if (!a)
        return FALSE;
    auto it = a->fields.find(field);
    if (it == a->fields.end())
        return FALSE;
    text = it->second;
    return TRUE;
}

void CMemoryGeneticsRecords::SetFieldTextOrNull(int entry, EField field, const CString& text)
{
    if (entry < 0 || entry >= GetCount())
        return;
    Animal& a = m_animals[static_cast<size_t>(entry)];
    // Empty text removes the key, which keeps "no text" and "absent field" the same state.
    if (text.IsEmpty())
        a.fields.erase(field);
    else
        a.fields[field] = text;
}

CString CMemoryGeneticsRecords::GetEntName(int entry) const
{
    const Animal* a = Find(entry);
    return a ? a->name : CString();
}

CString CMemoryGeneticsRecords::GetFieldLongLabel(EField field) const
{
    switch (field) {
    case a_str_breeddb_coatcolour:
        return "Coat Colour";
    case a_str_breeddb_coatpattern:
        return "Coat Pattern";
    case a_str_breeddb_eyecolour:
        return "Eye Colour";
    case a_str_breeddb_furtype:
        return "Fur Type";
    case a_str_breeddb_full:
        return "Breed";
    case a_str_breeddb_var:
        return "Variety";
    default:
        break;
    }
    CString s;
    s.Format("Field %d", static_cast<int>(field));
    return s;
}

// Rebuilds both maps from scratch when they are stale. It is const because queries trigger it,
// hence the mutable members.
void CMemoryGeneticsRecords::Index() const
{
    if (m_indexed)
        return;
    m_byFather.clear();
    m_byMother.clear();
    for (int i = 0; i < GetCount(); ++i) {
        const Animal& a = m_animals[static_cast<size_t>(i)];
        if (IsEntryNo(a.father))
            m_byFather.emplace(a.father, i);
        if (IsEntryNo(a.mother))
            m_byMother.emplace(a.mother, i);
    }
    m_indexed = true;
}

void CMemoryGeneticsRecords::ChildrenOf(std::vector<int>& out, int parent, bool viaFather) const
{
    if (!IsEntryNo(parent))
        return;
    Index();
    auto& index = viaFather ? m_byFather : m_byMother;
    auto range = index.equal_range(parent);
    // Equal keys keep their insertion order in a multimap, and Index inserts by rising entry
    // number, so children come out in entry order.
    for (auto it = range.first; it != range.second; ++it)
        out.push_back(it->second);
}

// The sex decides which map is searched; an animal of sex 2, or an unknown entry, yields no
// children.
void CMemoryGeneticsRecords::CollectChildren(std::vector<int>& out, int entry) const
{
    const int sex = GetSex(entry);
    if (sex == 1)
        ChildrenOf(out, entry, true);
    else if (sex == 0)
        ChildrenOf(out, entry, false);
}

// With father's children 3, 4, 5 and mother's children 4, 5, 6, kind 1 gives 4, 5; kind 2 gives 3,
// 4, 5, 4, 5, 6; kind 3 gives 3, 4, 5; kind 4 gives 4, 5, 6; kind 5 gives 3, 6. The animal whose
// parents are passed is itself among the results when it is recorded under them.
void CMemoryGeneticsRecords::CollectSiblings(std::vector<int>& out, int father, int mother, int kind) const
{
    std::vector<int> ofFather, ofMother;
    ChildrenOf(ofFather, father, true);
    ChildrenOf(ofMother, mother, false);
    auto has = [](const std::vector<int>& v, int e) { return std::find(v.begin(), v.end(), e) != v.end(); };
    switch (kind) {
    case 1:
        for (int c : ofFather)
            if (has(ofMother, c))
                out.push_back(c);
        break;
    case 2:
        out.insert(out.end(), ofFather.begin(), ofFather.end());
        out.insert(out.end(), ofMother.begin(), ofMother.end());
        break;
    case 3:
        out.insert(out.end(), ofFather.begin(), ofFather.end());
        break;
    case 4:
        out.insert(out.end(), ofMother.begin(), ofMother.end());
        break;
    case 5:
        for (int c : ofFather)
            if (!has(ofMother, c))
                out.push_back(c);
        for (int c : ofMother)
            if (!has(ofFather, c))
                out.push_back(c);
        break;
    default:
        break;
    }
}
