/*
 * Copies, compares, stores and tests two kinds of record criteria: a sort order, which is a list
 * of keys, and a search, which is a list of conditions with a mode. Both own clones of their
 * items, so copies share nothing. In an archive each is a magic word, a version word and its list,
 * the search adding its mode, and a load that throws empties the object before the exception goes
 * on. A search also has a text form, and a record is tested by handing its field values to
 * MatchesValues.
 */
#include "platform/base/Archive.h"

#include "resources/storage/ids/RegLoadErrors.h"

#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"
#include "foundation/PromptException.h"

#include "database/Ent.h"
#include "database/EntCompareData.h"
#include "database/EntMatchData.h"

#include <algorithm>
#include <utility>

namespace {
// Reads two words, so it must run before the list is read. Each class has its own magic, 0xFD11 or
// 0xFD12, so one kind cannot load as the other, and 0 is the one version accepted.
void CheckMagicAndVersion(CArchive& ar, WORD magic, UINT nMissingId, UINT nFormatId)
{
    WORD w = 0;
    ar >> w;
    if (w != magic)
        ThrowPromptException(nMissingId, 1);
    ar >> w;
    if (w != 0)
        ThrowPromptException(nFormatId, 2);
}
}  // namespace

// ---- Sort order ---------------------------------------------------------------------------

void CEntCompareData::CopyFrom(const CEntCompareData& other)
{
    // RemoveAll below would empty the source too if both were the same object.
    if (&other == this)
        return;
    RemoveAll();
    for (int i = 0; i < other.GetKeyCount(); ++i)
        m_keys.Add(other.GetKey(i).Clone());
}

// Keys are compared by position, so the same keys in another order are not equal.
BOOL CEntCompareData::IsEqual(const CEntCompareData& other) const
{
    if (GetKeyCount() != other.GetKeyCount())
        return FALSE;
    for (int i = 0; i < GetKeyCount(); ++i)
        if (!GetKey(i).IsEqual(other.GetKey(i)))
            return FALSE;
    return TRUE;
}

// Appends to what the caller already has and skips duplicates: fields {3} with keys on 3, 7 and 7
// become {3, 7}.
void CEntCompareData::AddKeyFields(std::vector<EField>& fields) const
{
    for (int i = 0; i < GetKeyCount(); ++i) {
        const EField field = GetKey(i).GetField();
        if (std::find(fields.begin(), fields.end(), field) == fields.end())
            fields.push_back(field);
    }
}

void CEntCompareData::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << WORD(0xFD11) << WORD(0);
        m_keys.Serialize(ar);
        return;
    }
    RemoveAll();
    try {
        CheckMagicAndVersion(ar, 0xFD11, IDS_LOADERR_ENT_COMPARE_EXPECTED, IDS_LOADERR_ENT_COMPARE_FORMAT);
        m_keys.Serialize(ar);
    } catch (...) {
        RemoveAll();
        throw;
    }
}

// ---- Search -------------------------------------------------------------------------------

void CEntMatchData::CopyFrom(const CEntMatchData& other)
{
    if (&other == this)
        return;
    RemoveAll();
    for (int i = 0; i < other.GetConditionCount(); ++i)
        m_conditions.Add(other.GetCondition(i).Clone());
    m_nMode = other.m_nMode;
}

void CEntMatchData::Swap(CEntMatchData& other) noexcept
{
    m_conditions.Swap(other.m_conditions);
    std::swap(m_nMode, other.m_nMode);
}

BOOL CEntMatchData::IsEqual(const CEntMatchData& other) const
{
    if (m_nMode != other.m_nMode || GetConditionCount() != other.GetConditionCount())
        return FALSE;
    for (int i = 0; i < GetConditionCount(); ++i)
        if (!GetCondition(i).IsEqual(other.GetCondition(i)))
            return FALSE;
    return TRUE;
}

// Packs "a", a mode letter, the condition count and one text per condition. Mode 1 with two
// conditions gives five items starting "a", "t", "2".
CString CEntMatchData::ToText() const
{
    CStringArray items;
    items.Add("a");
    items.Add(m_nMode == 0 ? "f" : m_nMode == 1 ? "t" : "i");
    CString count;
    count.Format("%d", GetConditionCount());
    items.Add(count);
    for (int i = 0; i < GetConditionCount(); ++i)
        items.Add(MatchDataToString(GetCondition(i)));
    return PackStringArray(items);
}

// Clears the search first, so the old content is gone even when the result is FALSE.
BOOL CEntMatchData::FromText(const CString& text)
{
    RemoveAll();
    CStringArray items;
    if (!UnpackStringArray(text, items) || items.GetSize() < 1 || items[0] != "a" || items.GetSize() < 3)
        return FALSE;
    int mode = 0;
    if (!StrToBool3(items[1], mode))
        return FALSE;
    m_nMode = mode;
    UINT count = 0;
    // The count must agree with the items present: a count of 2 needs exactly 5, the three leading
    // ones and two conditions. This keeps the index 3 + i below in range.
    if (!ParseUnsignedValue(items[2], count) || items.GetSize() != INT_PTR(count) + 3)
        return FALSE;
    for (UINT i = 0; i < count; ++i) {
        CFieldMatchData* condition = NewMatchDataFromString(items[3 + i]);
        if (!condition)
            return FALSE;
        m_conditions.Add(condition);
    }
    return TRUE;
}

BOOL CEntMatchData::Holds(const CFieldVal* value, CReg* pReg, const CFieldMatchData& condition, void* pContext)
{
    // A field without a value is decided as an unset one.
    return value ? value->Matches(pReg, condition, pContext) : condition.IsNotSet();
}

BOOL CEntMatchData::Matches(CEnt& ent, void* pContext) const
{
    return MatchesValues(
        ent.GetReg(), [&](EField field) -> const CFieldVal* { return ent.GetFieldVal(field); }, pContext);
}

BOOL CEnt::Matches(const CEntMatchData& search, void* context)
{
    return search.Matches(*this, context);
}

void CEntMatchData::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << WORD(0xFD12) << WORD(0);
        m_conditions.Serialize(ar);
        // The mode passes through a BYTE, so only values from 0 to 255 come back unchanged.
        ar << DWORD(BYTE(m_nMode));
        return;
    }
    RemoveAll();
    try {
        CheckMagicAndVersion(ar, 0xFD12, IDS_LOADERR_ENT_MATCH_EXPECTED, IDS_LOADERR_ENT_MATCH_FORMAT);
        m_conditions.Serialize(ar);
        DWORD mode = 0;
        ar >> mode;
        m_nMode = static_cast<int>(mode);
    } catch (...) {
        RemoveAll();
        throw;
    }
}
