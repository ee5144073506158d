/*
 * Supplies the list of contact titles and fills it with standard names while it is empty. A title
 * has no content besides its id, so its stored text is just a version entry, which loading demands
 * back. The manager's constructor installs the callbacks for the title class and sets the list
 * options; the defaults are then stored as that same text under each name.
 */
#include "breeding/document/ContactTitles.h"

#include "foundation/PackedArray.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

namespace {
// Read as a comma-separated list of names (round brackets protect commas); "Lady" is listed
// twice and kept once.
constexpr const char* kDefaultTitles = "Mr,Mr.,Mrs,Mrs.,Ms,Ms.,Miss,Lady,Mr & Mrs,Mr. & Mrs.,Mr and Mrs,Mr. and Mrs.,"
                                       "Sir,Dr,Dr.,Prof.,Rev.,Professor,Reverend,Captain,Lord,Lady";
constexpr const char* kVersion = "a";
}  // namespace

IMPLEMENT_DYNCREATE(CContactTitle, CConfigObject)

CConfigObject* CContactTitle::Clone() const
{
    auto* p = new CContactTitle;
    p->m_nId = m_nId;
    return p;
}

BOOL CContactTitle::IsEqual(const CCloneableObject& other) const
{
    // An object of another class makes the cast null and so compares unequal.
    const auto* o = dynamic_cast<const CContactTitle*>(&other);
    return o && o->m_nId == m_nId;
}

CString CContactTitle::SaveToString() const
{
    CStringArray items;
    items.Add(kVersion);
    return PackStringArray(items);
}

BOOL CContactTitle::LoadFromString(const CString& text)
{
    // Resetting first means that a refused text leaves no earlier state behind. The size is tested
    // before items[0] is read, since the list may be empty.
    Reset();
    CStringArray items;
    return UnpackStringArray(text, items) && items.GetSize() == 1 && items[0] == kVersion;
}

CContactTitleMapMgr::CContactTitleMapMgr() : CPvDocConfigObjectMapMgr(GetKindName(), GetPluralKindName())
{
    m_strNote = GetDescription();
    CConfigObjectKindCallbacks<CContactTitle, &CContactTitleMapMgr::GetKindName>::Install(*this);
    // A list of bare names: nothing to update or duplicate, and names may hold more characters
    // ("Mr & Mrs").
    m_listOptions.pObjectClass = RUNTIME_CLASS(CContactTitle);
    m_listOptions.bEditingDisabled = TRUE;
    m_listOptions.bWideCharSet = TRUE;
    m_listOptions.bPlainList = TRUE;
}

const CString& CContactTitleMapMgr::GetKindName()
{
    // Expanded once, on the first call; a later change of the terms does not reach this text.
    static const CString text = ExpandTerms("Contact ~ContactTitle~");
    return text;
}

const CString& CContactTitleMapMgr::GetPluralKindName()
{
    static const CString text = ExpandTerms("Contact ~ContactTitles~");
    return text;
}

const CString& CContactTitleMapMgr::GetDescription()
{
    static const CString text = ExpandTerms("This list of standard ~contacttitles~ may be ~customised~ by selecting "
                                            "'Contact ~ContactTitles~' from the Configure menu.");
    return text;
}

void CContactTitleMapMgr::CreateDefaults(DWORD)
{
    if (m_definitions.GetCount() > 0)
        return;
    CStringArray names;
    SplitString(kDefaultTitles, names, ',', SPLIT_TRIM, 0, '(', ')');
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        CString stored;
        // Turns the 22 names listed into 21 entries.
        if (m_definitions.Lookup(names[i], stored))
            continue;
        m_definitions.SetAt(names[i], CContactTitle().SaveToString());
        m_ids.SetAt(names[i], -1);
    }
}
