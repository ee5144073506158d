/*
 * Answers the import's questions about a register from its configuration, and reads sex names from
 * text. The field functions return an empty list, FALSE, null or 0 when the register has no
 * configuration. The link functions build on IsLinkField, which therefore decides first whether a
 * field has a target at all. CSexNames expands its table once on construction and then searches it
 * in order, so the order of the rows settles which sex a shared name means.
 */
#include "exchange/import/ImportFields.h"

#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/FieldIds.h"
#include "database/RegDoc.h"
#include "registers/Reg.h"

namespace {
// Gives the getters that return a reference something lasting to refer to when there is no
// configuration.
const CFieldArray s_none;
}  // namespace

void GetImportableFields(CFieldArray& fields, const CReg& reg)
{
    fields.RemoveAll();
    const CEntConfig* c = reg.GetConfig();
    if (!c)
        return;
    for (INT_PTR i = 0; i < c->m_fields.GetSize(); ++i) {
        const EField f = c->m_fields[i];
        if (!c->m_hidden.Contains(f) && !IsStampOrHistoryField(f))
            fields.AddField(f);
    }
    // Combined fields are added without the test for hidden fields, as IsImportableField also
    // accepts them before looking at m_hidden.
    for (INT_PTR i = 0; i < c->m_importComposite.GetSize(); ++i)
        fields.AddField(c->m_importComposite[i]);
}

BOOL IsImportableField(const CReg& reg, EField field)
{
    const CEntConfig* c = reg.GetConfig();
    if (!c || !IsFieldIdInRange(field) || IsStampOrHistoryField(field))
        return FALSE;
    return c->m_importComposite.Contains(field) || (c->m_fields.Contains(field) && !c->m_hidden.Contains(field));
}

BOOL IsLinkField(const CReg& reg, EField field)
{
    const CEntConfig* c = reg.GetConfig();
    return c && IsFieldIdInRange(field) && c->m_linkFields.Contains(field);
}

CReg* GetLinkTarget(const CReg& reg, EField linkField)
{
    if (!IsLinkField(reg, linkField) || !reg.GetDoc())
        return nullptr;
    // Not null here: IsLinkField has already refused a register without a configuration.
    const CEntConfig* c = reg.GetConfig();
    const int target = c->GetRefTargetReg(c->GetFieldRef(linkField));
    if (target < 0 || target >= reg.GetDoc()->GetRegCount())
        return nullptr;
    return reg.GetDoc()->GetReg(target);
}

DWORD GetLinkNewRecordKind(const CReg& reg, EField linkField)
{
    if (!IsLinkField(reg, linkField))
        return 0;
    const CEntConfig* c = reg.GetConfig();
    return c->GetRefNewRecordKind(c->GetFieldRef(linkField));
}

const CFieldArray& GetUniqueKeyFields(const CReg& reg)
{
    return reg.GetConfig() ? reg.GetConfig()->m_unique : s_none;
}

const CFieldArray& GetIdentifyingFields(const CReg& reg)
{
    return reg.GetConfig() ? reg.GetConfig()->m_thirdList : s_none;
}

const CFieldArray& GetRequiredFields(const CReg& reg)
{
    return reg.GetConfig() ? reg.GetConfig()->m_required : s_none;
}

const CFieldArray& GetCommonFields(const CReg& reg)
{
    return reg.GetConfig() ? reg.GetConfig()->m_firstList : s_none;
}

CString ImportFieldLabel(const CReg& reg, EField linkField, EField field)
{
    // A zero link field means that the field belongs to the register itself.
    if (!linkField)
        return reg.GetFieldLongLabel(field);
    const CReg* pTarget = GetLinkTarget(reg, linkField);
    return reg.GetFieldLongLabel(linkField) + " " + (pTarget ? pTarget->GetFieldLongLabel(field) : CString());
}

BOOL IsSexField(EField field)
{
    return field == a_flag_male || field == s_flag_male;
}

namespace {
// The names of the sexes, in the order they are tried: the installed terms' before the plain.
const struct {
    LPCTSTR name;
    BOOL bLetter;
    BOOL bMale;
} s_sexNames[] = {{"~MaleAnimal~", FALSE, TRUE},
                  {"~MaleAnimalLetter~", TRUE, TRUE},
                  {"~FemaleAnimal~", FALSE, FALSE},
                  {"~FemaleAnimalLetter~", TRUE, FALSE},
                  {"Male", FALSE, TRUE},
                  {"M", TRUE, TRUE},
                  {"Female", FALSE, FALSE},
                  {"F", TRUE, FALSE}};

// The first character of a text.
CString FirstCharacter(const CString& text)
{
    // Receives the length in bytes of the first character, so that Left keeps a multi-byte letter
    // whole; it stays 0 for an empty text.
    int n = 0;
    if (!text.IsEmpty())
        Utf8Decode(text.GetString(), text.GetLength(), n);
    return text.Left(n);
}
}  // namespace

CSexNames::CSexNames()
{
    for (const auto& sex : s_sexNames) {
        const CString upper = ToUpperText(ExpandTerms(sex.name));
        m_names.push_back({upper, FirstCharacter(upper), sex.bLetter, sex.bMale});
    }
}

BOOL CSexNames::ReadText(const CString& textIn, BOOL& bMale) const
{
    CString text = textIn;
    text.Trim();
    const CString upper = ToUpperText(text);
    if (upper.IsEmpty())
        return FALSE;
    // The first equal name wins. If the terms give "M" as the female letter, "m" becomes "M" and
    // meets that row before the plain male one, so bMale is FALSE. Without a match bMale is left
    // untouched.
    for (const CName& name : m_names)
        if (name.upper == upper) {
            bMale = name.bMale;
            return TRUE;
        }
    return FALSE;
}

BOOL CSexNames::ReadLetter(const CString& text, BOOL& bMale) const
{
    // Unlike ReadText, this does not trim: a leading blank counts as the first character.
    const CString letter = FirstCharacter(ToUpperText(text));
    if (letter.IsEmpty())
        return FALSE;
    // Only letter rows take part, so a text is never matched by the initial of a whole word such
    // as "Male".
    for (const CName& name : m_names)
        if (name.bLetter && name.first == letter) {
            bMale = name.bMale;
            return TRUE;
        }
    return FALSE;
}

BOOL ReadSexText(const CString& text, BOOL& bMale)
{
    return CSexNames().ReadText(text, bMale);
}
