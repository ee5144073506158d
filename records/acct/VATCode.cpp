#include "records/acct/VATCode.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/PackedArray.h"

namespace {
constexpr LPCTSTR kVersion = "a";
CVATCode::EditHook s_editHook = nullptr;
}  // namespace

IMPLEMENT_DYNCREATE(CVATCode, CConfigObject)

CConfigObject* CVATCode::Clone() const
{
    auto* p = new CVATCode(m_strCode, m_rate);
    p->m_nId = m_nId;
    return p;
}

BOOL CVATCode::IsEqual(const CCloneableObject& other) const
{
    const auto* o = dynamic_cast<const CVATCode*>(&other);
    return o && o->m_nId == m_nId && o->m_rate == m_rate && o->m_strCode == m_strCode;
}

void CVATCode::Reset()
{
    m_strCode.Empty();
    m_rate = CDecimal(CDecimal::PERCENT_PLACES);
}

CString CVATCode::SaveToString() const
{
    CStringArray items;
    items.Add(kVersion);
    items.Add(m_strCode);
    items.Add(GetRateText());
    return PackStringArray(items);
}

BOOL CVATCode::LoadFromString(const CString& text)
{
    Reset();
    CStringArray items;
    if (!UnpackStringArray(text, items) || items.GetSize() != 3 || items[0] != kVersion)
        return FALSE;
    m_strCode = items[1];
    return m_rate.SetFromText(items[2]);
}

CString CVATCode::GetSummary() const
{
    return m_strCode + " (" + GetRateText() + ")";
}

BOOL CVATCode::EditProperties(CWnd* pParent, const CString& caption, BOOL, void*, LPARAM)
{
    if (!s_editHook)
        return FALSE;
    CVATCode copy(m_strCode, m_rate);
    if (!s_editHook(copy, pParent, caption))
        return FALSE;
    m_strCode = copy.m_strCode;
    m_rate = copy.m_rate;
    return TRUE;
}

void CVATCode::SetEditHook(EditHook hook)
{
    s_editHook = hook;
}

BOOL FindVATCode(const CConfigObjectMapMgr& codes, const CString& name, CVATCode& code)
{
    CString text;
    if (name.IsEmpty() || !codes.m_definitions.Lookup(name, text))
        return FALSE;
    return code.LoadFromString(text);
}

void CreateDefaultVATCodes(CConfigObjectMapMgr& codes)
{
    struct SDefault {
        LPCTSTR name;
        LPCTSTR code;
        int rate;
    };
    static const SDefault kDefaults[] = {
        {VATCODE_ZERO_RATED, "Z", 0},
        {VATCODE_EXEMPT, "E", 0},
        {VATCODE_STANDARD, "S", 20},
        {VATCODE_NOT_REGISTERED, "N", 0},
    };
    for (const SDefault& d : kDefaults) {
        CVATCode existing;
        if (FindVATCode(codes, d.name, existing))
            continue;
        CVATCode code(d.code, CDecimal::Constant(d.rate));
        codes.m_definitions.SetAt(d.name, code.SaveToString());
        codes.m_ids.SetAt(d.name, code.m_nId);
    }
}
