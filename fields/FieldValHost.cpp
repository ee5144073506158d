/*
 * Supplies the default answers that value kinds get about fields, registers and preferences.
 * GetFieldValHost picks the host: the installed resolver is asked first, and the default host
 * serves when it has no answer. The default host reads flags and flag texts from tables shared by
 * the whole program, which have to be filled before their facts are asked for. Its register and
 * document lookups find nothing.
 */
#include "fields/FieldValHost.h"

#include "platform/base/Exceptions.h"
#include "platform/base/Folders.h"
#include "platform/base/Settings.h"

#include "foundation/Terms.h"

#include <map>
#include <mutex>

namespace {

struct CSchemaTables {
    // Indexed directly by field id, so each access is preceded by a range check.
    DWORD flags[FIELD_ID_COUNT] = {};
    std::map<int, CFlagFieldTexts> flagTexts;
};

CSchemaTables& Tables()
{
    // Built on first use, so a schema may register its fields even while other static objects are
    // being constructed.
    static CSchemaTables tables;
    return tables;
}

CFieldValHost* (*g_pfnResolve)(CReg*) = nullptr;

void CopyFlagTexts(CFlagFieldTexts& to, const CFlagFieldTexts& from)
{
    // The string arrays have no assignment operator, so the struct is copied member by member.
    to.m_texts.Copy(from.m_texts);
    to.m_patterns.Copy(from.m_patterns);
    for (int i = 0; i < 3; ++i)
        to.m_pictures[i] = from.m_pictures[i];
}

}  // namespace

DWORD CFieldValHost::GetFieldFlags(EField field) const
{
    return GetFieldSchemaFlags(field);
}

BOOL CFieldValHost::IsMultilineField(EField field) const
{
    const DWORD flags = GetFieldFlags(field);
    // The combined import bit wins: flags 0x10040 hold both bits and give FALSE.
    return (flags & fvf_multiline) != 0 && (flags & fvf_importcomposite) == 0;
}

const CFlagFieldTexts& CFieldValHost::GetFlagFieldTexts(EField field) const
{
    auto& texts = Tables().flagTexts;
    auto it = texts.find(static_cast<int>(field));
    if (it == texts.end()) {
        // Fields without texts of their own read as the program's two flag texts.
        static CFlagFieldTexts plain;
        // The two texts are fetched again on each call, while the import words are added once.
        // Callers share this one object, so a reference kept from an earlier call sees the refill.
        plain.m_texts.RemoveAll();
        plain.m_texts.Add(GetFlagText(FALSE));
        plain.m_texts.Add(GetFlagText(TRUE));
        if (plain.m_patterns.IsEmpty()) {
            plain.m_patterns.Add("n,no,f,false,0");
            plain.m_patterns.Add("y,yes,t,true,1");
        }
        return plain;
    }
    // Callers may index [0] and [1] without a test of their own; the third entry is optional and
    // must be checked.
    if (it->second.m_texts.GetSize() < 2 || it->second.m_patterns.GetSize() < 2)
        AfxThrowInvalidArgException();
    return it->second;
}

CTokenStore* CFieldValHost::FindTokenStore(EField) const
{
    return nullptr;
}

EField CFieldValHost::GetFormatField(EField) const
{
    return FIELD_NONE;
}

BOOL CFieldValHost::GetEntFieldText(int, EField, CString&) const
{
    return FALSE;
}

BOOL CFieldValHost::LookupTextFieldMask(EField, const CString&, CString&) const
{
    return FALSE;
}

void CFieldValHost::GetTextFieldMasks(EField, CStringArray& stringForms) const
{
    // Emptied so that forms left from an earlier call are not taken for this field's.
    stringForms.RemoveAll();
}

CString CFieldValHost::GetTitleHighlightText(ETitleHighlightText, const CString&) const
{
    return CString();
}

namespace {
// Both stay null until installed, so users of the getters must test the result before calling it.
TitleHighlightTextFn g_pfnTitleHighlightText = nullptr;
TitleHighlightColourFn g_pfnTitleHighlightColour = nullptr;
}  // namespace

void SetTitleHighlightTextFn(TitleHighlightTextFn fn)
{
    g_pfnTitleHighlightText = fn;
}

TitleHighlightTextFn GetTitleHighlightTextFn()
{
    return g_pfnTitleHighlightText;
}

void SetTitleHighlightColourFn(TitleHighlightColourFn fn)
{
    g_pfnTitleHighlightColour = fn;
}

TitleHighlightColourFn GetTitleHighlightColourFn()
{
    return g_pfnTitleHighlightColour;
}

BOOL CFieldValHost::LookupImportTable(const CString&, const CString&, CString&) const
{
    return FALSE;
}

CFieldValHost& GetFieldValHost(CReg* pReg)
{
    static CFieldValHost defaultHost;
    if (pReg != nullptr && g_pfnResolve != nullptr) {
        // A resolver may return null for a register it does not know, and the default host then
        // answers.
        if (CFieldValHost* pHost = g_pfnResolve(pReg))
            return *pHost;
    }
    return defaultHost;
}

void SetFieldValHostResolver(CFieldValHost* (*pfnResolve)(CReg*))
{
    g_pfnResolve = pfnResolve;
}

void SetFieldSchemaFlags(EField field, DWORD flags)
{
    // Writing flags for an id outside 0 to 480 throws, while reading them gives 0, so a lookup
    // with a stray id just finds no bits set.
    if (!IsFieldIdInRange(field))
        AfxThrowInvalidArgException();
    Tables().flags[field] = flags;
}

DWORD GetFieldSchemaFlags(EField field)
{
    return IsFieldIdInRange(field) ? Tables().flags[field] : 0;
}

void SetFlagFieldTexts(EField field, const CFlagFieldTexts& texts)
{
    // Everything is checked before the map is touched, so refused texts leave the earlier entry as
    // it was. Registering a field again replaces its texts.
    if (!IsFieldIdInRange(field) || texts.m_texts.GetSize() < 2 || texts.m_patterns.GetSize() < 2)
        AfxThrowInvalidArgException();
    CopyFlagTexts(Tables().flagTexts[static_cast<int>(field)], texts);
}

void ResetFieldSchemaTables()
{
    // Only the tables are cleared; the resolver and the title highlight functions stay installed.
    CSchemaTables& t = Tables();
    for (DWORD& f : t.flags)
        f = 0;
    t.flagTexts.clear();
}

// ---- Preferences ---------------------------------------------------------------------------

namespace {

CString Preference(LPCTSTR name, LPCTSTR defaultValue)
{
    CString value = CProfile::Get().GetProfileString("Preferences", name, defaultValue);
    // A stored but empty preference counts as not set, so a format cannot be blanked this way.
    return value.IsEmpty() ? CString(defaultValue) : value;
}

}  // namespace

CString GetDateFormatPreference(LPCTSTR name)
{
    // Day first, as the program's regional default; the output form leaves out a missing day
    // or month.
    const CString key(name);
    // Only this name gets the form with optional parts; any other name, known or not, falls back
    // to the plain one.
    if (key == "OutputDateFormat")
        return Preference(name, "(dd(/mm/yyyy");
    return Preference(name, "dd/mm/yyyy");
}

CString GetDefaultPictureFolder()
{
    CString folder = CProfile::Get().GetProfileString("Preferences", "DefaultPictureFolder", "");
    // As with the formats, an empty entry means no choice was made.
    return folder.IsEmpty() ? GetPicturesFolder() : folder;
}
