/*
 * Stores a named list whose entries carry no data of their own: the name is the map key, and the
 * definition is a packed list holding just the version mark. The map manager's constructor
 * supplies the texts, callbacks and list options, and CreateDefaults later fills m_definitions and
 * m_ids under the same names. Loading accepts only what SaveToString writes, so changing the
 * version mark makes definitions already stored unreadable.
 */
#include "breeding/RegisteringBody.h"

#include "foundation/PackedArray.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

namespace {
// Read as a comma-separated list of names (round brackets protect commas).
constexpr const char* kDefaultBodies = "ACBA";
constexpr const char* kVersion = "a";

}  // namespace

const char* const CRegisteringBodyMapMgr::NAME_CHARS = CONFIG_OBJECT_WIDE_NAME_CHARS;

IMPLEMENT_DYNCREATE(CRegisteringBody, CConfigObject)

CConfigObject* CRegisteringBody::Clone() const
{
    // The id is all that IsEqual compares, so copying it is enough for the clone to equal its
    // source.
    auto* p = new CRegisteringBody;
    p->m_nId = m_nId;
    return p;
}

BOOL CRegisteringBody::IsEqual(const CCloneableObject& other) const
{
    // An object of another class, for which the cast gives null, is simply unequal.
    const auto* o = dynamic_cast<const CRegisteringBody*>(&other);
    return o && o->m_nId == m_nId;
}

CString CRegisteringBody::SaveToString() const
{
    CStringArray items;
    items.Add(kVersion);
    return PackStringArray(items);
}

BOOL CRegisteringBody::LoadFromString(const CString& text)
{
    // Reset comes before parsing, so a failed load does not leave the earlier state behind.
    Reset();
    CStringArray items;
    return UnpackStringArray(text, items) && items.GetSize() == 1 && items[0] == kVersion;
}

CRegisteringBodyMapMgr::CRegisteringBodyMapMgr(int nObjectKind) : CRegDocConfigObjectMapMgr(nObjectKind)
{
    m_strKindName = GetKindName();
    m_strPluralName = GetPluralKindName();
    m_strNote = GetDescription();
    CConfigObjectKindCallbacks<CRegisteringBody, &CRegisteringBodyMapMgr::GetKindName>::Install(*this);
    // A list of bare names: nothing to update or duplicate, and names may hold more characters.
    m_listOptions.pObjectClass = RUNTIME_CLASS(CRegisteringBody);
    m_listOptions.bEditingDisabled = TRUE;
    m_listOptions.bWideCharSet = TRUE;
    m_listOptions.bPlainList = TRUE;
}

const CString& CRegisteringBodyMapMgr::GetKindName()
{
    static const CString text("Registering Body");
    return text;
}

const CString& CRegisteringBodyMapMgr::GetPluralKindName()
{
    static const CString text("Registering Bodies");
    return text;
}

const CString& CRegisteringBodyMapMgr::GetDescription()
{
    // The terms are expanded at the first call and the result is kept for the rest of the run.
    static const CString text = ExpandTerms("This list of ~animal~ registering bodies may be ~customised~ by selecting "
                                            "'Registering Bodies' from the Configure menu.");
    return text;
}

void CRegisteringBodyMapMgr::CreateDefaults(DWORD)
{
    if (m_definitions.GetCount() > 0)
        return;
    CStringArray names;
    SplitString(kDefaultBodies, names, ',', SPLIT_TRIM, 0, '(', ')');
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        CString stored;
        CRegisteringBody body;
        // The map was empty at the start, so a name can be found here only when the default list
        // repeats it.
        if (m_definitions.Lookup(names[i], stored) && body.LoadFromString(stored))
            continue;
        // Both maps are set under the same key, so every default definition also has an id entry.
        m_definitions.SetAt(names[i], CRegisteringBody().SaveToString());
        m_ids.SetAt(names[i], -1);
    }
}
