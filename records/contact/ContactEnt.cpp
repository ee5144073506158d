// The contact record's own rules: its full name, its roles, its presets, the flags kept in step
// with the e-mail address and web site, its counts and its stored layouts of older versions.
#include "records/contact/ContactEnt.h"

#include "platform/base/Settings.h"

#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "fields/FieldVal.h"

#include "records/KindEntCopy.h"
#include "records/contact/ContactRegTransientState.h"

#include <array>

IMPLEMENT_DYNCREATE(CContactEnt, CEnt)

namespace {
struct SRoleField {
    DWORD m_bit;
    EField m_field;
};
// In the order in which presets are appended to a field list.
const SRoleField s_roles[] = {
    {crole_breeder, c_flag_breeder},
    {crole_judge, c_flag_judge},
    {crole_showmanager, c_flag_showmanager},
    {crole_organisingbody, c_flag_showorganisingbody},
    {crole_studowner, c_flag_studowner},
    {crole_vet, c_flag_vet},
    {crole_clubsecretary, c_flag_clubsecretary},
    {crole_supplier, c_flag_supplier},
    {crole_media, c_flag_media},
    {crole_employee, c_flag_employee},
    {crole_petshop, c_flag_petshop},
    {crole_other, c_flag_other},
    {crole_studenquiry, c_flag_stud_enquiry},
    {crole_usedyourstuds, c_flag_usedyourstuds},
    {crole_usedtheirstuds, c_flag_usedtheirstuds},
    {crole_saleenquiry, c_flag_animal_enquiry},
    {crole_boughtfromyou, c_flag_boughtanimalsfromyou},
    {crole_boughtfromthem, c_flag_boughtanimalsfromthem},
};

// The roles as the "Attributes" text lists them.
const EField s_attributeFields[] = {
    c_flag_breeder,
    c_flag_judge,
    c_flag_showmanager,
    c_flag_showorganisingbody,
    c_flag_clubsecretary,
    c_flag_studowner,
    c_flag_vet,
    c_flag_supplier,
    c_flag_media,
    c_flag_employee,
    c_flag_petshop,
    c_flag_other,
    c_flag_stud_enquiry,
    c_flag_usedyourstuds,
    c_flag_usedtheirstuds,
    c_flag_animal_enquiry,
    c_flag_boughtanimalsfromyou,
    c_flag_boughtanimalsfromthem,
};

CString DefaultCountry()
{
    return CProfile::Get().GetProfileString("Preferences", "DefaultCountry", "");
}

// The text of a field that is set; empty otherwise.
CString SetText(CEnt& ent, EField field)
{
    return ent.IsFieldEmpty(field) ? CString() : ent.GetTextFieldVal(field);
}

// Hidden2 and Hidden3 say whether the contact has an e-mail address and a web site, so that the
// indexes of those contacts select on a flag. An address stored as an empty text, or as blanks
// only, is no address: such a contact has nothing to write to or visit.
void KeepPresenceFlags(CEnt& ent)
{
    const std::pair<EField, EField> pairs[] = {{c_flag_hasemailaddress, c_stremail_email},
                                               {c_flag_haswebsite, c_strwebsite_website}};
    for (auto [flag, text] : pairs) {
        CString address = SetText(ent, text);
        address.Trim();
        const BOOL bHas = !address.IsEmpty();
        if (ent.IsFieldEmpty(flag) || ent.GetBOOLFieldVal(flag) != bHas) {
            ent.GetFieldValForEdit(flag);
            ent.SetBOOLFieldVal(flag, bHas);
        }
    }
}
}  // namespace

EField GetContactRoleField(DWORD dwRoleBit)
{
    for (const SRoleField& r : s_roles)
        if (r.m_bit == dwRoleBit)
            return r.m_field;
    return FIELD_NONE;
}

CContactEnt::CContactEnt()
{
    SetConfig(&GetContactEntConfig());
}

CContactEnt* CContactEnt::Clone() const
{
    return CopyOfKindEnt(*this);
}

CString CContactEnt::GetFullName()
{
    if (IsFieldEmpty(c_str_surname))
        return CString();
    CString name;
    for (EField f : {c_str_title, c_str_forename, c_str_surname}) {
        const CString part = SetText(*this, f);
        if (part.IsEmpty())
            continue;
        if (!name.IsEmpty())
            name += ' ';
        name += part;
    }
    return name;
}

CString CContactEnt::GetAttributesText()
{
    CString text;
    for (EField f : s_attributeFields) {
        if (IsFieldEmpty(f) || !GetBOOLFieldVal(f))
            continue;
        CString label = ExpandTerms(GetConfig()->GetFieldDescriptionLine(f, 1));
        if (label.Right(1) == "?")
            label = label.Left(label.GetLength() - 1);
        if (!text.IsEmpty())
            text += ", ";
        text += label;
    }
    return text;
}

EField CContactEnt::GetFormatField(EField field)
{
    switch (field) {
    case c_strtel_phone:
    case c_strtel_phone2:
        return c_str_phonemask;
    case c_strtel_fax:
        return c_str_faxmask;
    case c_strtel_mobile:
        return c_str_mobilemask;
    case c_strmulti_addr:
        return c_str_addrmask;
    default:
        return FIELD_NONE;
    }
}

void CContactEnt::InitNewRecord(const CFieldValArray* pPresets, DWORD dwRoleMask)
{
    CEnt::InitNewRecord(pPresets, dwRoleMask);
    for (const SRoleField& r : s_roles)
        if (dwRoleMask & r.m_bit) {
            GetFieldValForEdit(r.m_field);
            SetBOOLFieldVal(r.m_field, TRUE);
        }
    const CString country = DefaultCountry();
    if (!country.IsEmpty())
        SetTextFieldVal(c_str_country, country);
}

BOOL CContactEnt::AddNewRecordKind(DWORD dwRoleMask)
{
    BOOL bChanged = FALSE;
    for (const SRoleField& r : s_roles)
        if ((dwRoleMask & r.m_bit) && (IsFieldEmpty(r.m_field) || !GetBOOLFieldVal(r.m_field))) {
            GetFieldValForEdit(r.m_field);
            SetBOOLFieldVal(r.m_field, TRUE);
            bChanged = TRUE;
        }
    return bChanged;
}

void CContactEnt::GetPresetFields(DWORD dwRoleMask, CFieldArray& fields) const
{
    CEnt::GetPresetFields(dwRoleMask, fields);
    for (const SRoleField& r : s_roles)
        if ((dwRoleMask & r.m_bit) && !fields.Contains(r.m_field))
            fields.AddField(r.m_field);
    if (!DefaultCountry().IsEmpty())
        fields.AddField(c_str_country);
}

void CContactEnt::GetCompositeFieldParts(EField field, CRefArray& refs) const
{
    refs.RemoveAll();
    // Only the first breeder and owner count: an animal whose contact is its second or third
    // breeder adds nothing to BredCount.
    static const std::pair<EField, ERef> counted[] = {
        {c_brc_owned, ref_a_owner},    {c_brc_bred, ref_a_breeder},   {c_brc_purchasedfrom, ref_a_purchasedfrom},
        {c_brc_soldto, ref_a_soldto},  {c_brc_vetrecs, ref_v_vet},    {c_brc_jabrecs, ref_j_vet},
        {c_brc_accts, ref_ac_contact}, {c_brc_appts, ref_ap_contact},
    };
    for (auto [count, ref] : counted)
        if (count == field)
            refs.Add(ref);
}

void CContactEnt::BeforeInsert()
{
    KeepPresenceFlags(*this);
}

void CContactEnt::BeforeUpdate()
{
    KeepPresenceFlags(*this);
}

CRegTransientState* CContactEnt::NewRegTransientState() const
{
    return new CContactRegTransientState;
}

// ---- Stored layouts of older versions -----------------------------------------------------------

namespace {
using CVersionLists = std::array<CFieldArray, CONTACT_LAYOUT_VERSION>;

struct SStep {
    int m_nVersion;
    const int* m_fields;  // 0-ended
};

// Each version's list is the one before with that version's fields appended; a version without
// a step repeats the one before. first is the list of the first version that has any.
CVersionLists Build(int nFirstVersion, const int* first, std::initializer_list<SStep> steps)
{
    CVersionLists lists;
    auto it = steps.begin();
    for (int v = 0; v < CONTACT_LAYOUT_VERSION; ++v) {
        if (v == nFirstVersion)
            lists[size_t(v)].SetFields(first);
        else if (v > nFirstVersion)
            lists[size_t(v)] = lists[size_t(v - 1)];
        if (it != steps.end() && it->m_nVersion == v) {
            lists[size_t(v)].AddFields(it->m_fields);
            ++it;
        }
    }
    for (CFieldArray& list : lists)
        list.BuildIndex();
    return lists;
}

const CVersionLists& FlagLists()
{
    static const CVersionLists lists = [] {
        static const int v0[] = {c_flag_breeder, c_flag_judge,         c_flag_showmanager, c_flag_studowner,
                                 c_flag_vet,     c_flag_clubsecretary, c_flag_supplier,    c_flag_media,
                                 c_flag_petshop, c_flag_employee,      c_flag_other,       0};
        static const int v2[] = {c_flag_showorganisingbody, 0};
        static const int v3[] = {c_flag_islicenceduser, c_flag_hasemailaddress, c_flag_haswebsite, 0};
        static const int v4[] = {c_flag_stud_enquiry,
                                 c_flag_usedyourstuds,
                                 c_flag_usedtheirstuds,
                                 c_flag_animal_enquiry,
                                 c_flag_boughtanimalsfromyou,
                                 c_flag_boughtanimalsfromthem,
                                 0};
        static const int v6[] = {g_flag_u1, g_flag_u2, g_flag_u3, g_flag_u4, g_flag_u5, 0};
        return Build(0, v0, {{2, v2}, {3, v3}, {4, v4}, {6, v6}});
    }();
    return lists;
}

const CVersionLists& TextLists()
{
    static const CVersionLists lists = [] {
        static const int v0[] = {
            c_str_surname,    c_str_forename, c_str_title,      c_strtel_phone,  g_str_u1,
            g_str_u2,         g_str_u3,       c_stremail_email, c_strmulti_addr, c_strwebsite_website,
            g_strmulti_notes, c_strtel_fax,   c_strtel_mobile,  c_str_country,   0};
        static const int v1[] = {c_strmulti_showsmanaged, c_strmulti_animalsbred, c_strmulti_clubssecretaryof,
                                 c_strmulti_animalsjudged, 0};
        static const int v5[] = {c_strmulti_clubsmemberof, 0};
        static const int v6[] = {
            c_str_addrmask, c_str_phonemask, c_str_faxmask, c_str_mobilemask, g_str_u4, g_str_u5, 0};
        static const int v7[] = {c_str_prefixes, 0};
        static const int v8[] = {c_strtel_phone2, c_stremail_email2, c_str_prefixnumber, 0};
        return Build(0, v0, {{1, v1}, {5, v5}, {6, v6}, {7, v7}, {8, v8}});
    }();
    return lists;
}

const CVersionLists& DateLists()
{
    static const CVersionLists lists = [] {
        static const int v5[] = {c_date_studenquiry, c_date_saleenquiry, 0};
        static const int v6[] = {g_date_u1, g_date_u2, g_date_u3, g_date_u4, g_date_u5, 0};
        return Build(5, v5, {{6, v6}});
    }();
    return lists;
}

const CVersionLists& CurrencyLists()
{
    static const CVersionLists lists = [] {
        static const int v6[] = {g_currency_u1, g_currency_u2, g_currency_u3, g_currency_u4, g_currency_u5, 0};
        return Build(6, v6, {});
    }();
    return lists;
}

const CVersionLists& IntLists()
{
    static const CVersionLists lists = [] {
        static const int v6[] = {g_int_u1, g_int_u2, g_int_u3, g_int_u4, g_int_u5, 0};
        return Build(6, v6, {});
    }();
    return lists;
}
}  // namespace

void CContactEnt::GetOlderLayoutFields(EPackedValueKind kind, BYTE version, CFieldArray& fields) const
{
    fields.RemoveAll();
    if (version >= CONTACT_LAYOUT_VERSION)
        return;
    switch (kind) {
    case pk_bool:
        fields = FlagLists()[version];
        break;
    case pk_text:
        fields = TextLists()[version];
        break;
    case pk_date:
        fields = DateLists()[version];
        break;
    case pk_currency:
        fields = CurrencyLists()[version];
        break;
    case pk_int:
        fields = IntLists()[version];
        break;
    default:  // times and links: none in any version
        break;
    }
}
