// The vaccination record's own values: the summary of its types, what a copy leaves behind and
// the fields of its older stored layouts.
#include "records/jabrec/JabRecEnt.h"

#include "platform/base/Array.h"

#include "foundation/CharTables.h"

#include "records/KindEntCopy.h"
#include "records/UserFields.h"
#include "records/jabrec/JabRecRegTransientState.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CJabRecEnt, CEnt)

const SJabSlot& GetJabSlot(int nSlot)
{
    static const SJabSlot slots[JABREC_SLOTS] = {
        {j_str_type1, j_str_vaccinebrand1, j_str_batchnos1}, {j_str_type2, j_str_vaccinebrand2, j_str_batchnos2},
        {j_str_type3, j_str_vaccinebrand3, j_str_batchnos3}, {j_str_type4, j_str_vaccinebrand4, j_str_batchnos4},
        {j_str_type5, j_str_vaccinebrand5, j_str_batchnos5}, {j_str_type6, j_str_vaccinebrand6, j_str_batchnos6},
        {j_str_type7, j_str_vaccinebrand7, j_str_batchnos7}, {j_str_type8, j_str_vaccinebrand8, j_str_batchnos8},
    };
    // Slot numbers start at 1 and out-of-range ones are clamped: 0 gives slot 1 and 9 gives slot
    // 8, so the table is not read outside its bounds.
    return slots[std::clamp(nSlot, 1, JABREC_SLOTS) - 1];
}

CJabRecEnt* CJabRecEnt::Clone() const
{
    return CopyOfKindEnt(*this);
}

CString CJabRecEnt::GetSummary()
{
    std::vector<CString> types;
    for (int slot = 1; slot <= JABREC_SLOTS; ++slot) {
        const CString type = GetTextOrDefault(GetJabSlot(slot).type, "");
        if (!type.IsEmpty())
            types.push_back(type);
    }
    auto less = [](const CString& a, const CString& b) { return CompareCollatedNoCase(a, b) < 0; };
    // Sorting must come first because std::unique drops only neighbouring equals. Being stable,
    // the sort keeps equal types in slot order, so the spelling in the lowest slot survives:
    // "Flu", "Cat", "flu" become "Cat", "Flu", "flu" and end as "Cat, Flu".
    std::stable_sort(types.begin(), types.end(), less);
    auto same = [](const CString& a, const CString& b) { return CompareCollatedNoCase(a, b) == 0; };
    types.erase(std::unique(types.begin(), types.end(), same), types.end());
    CString summary;
    for (const CString& t : types) {
        if (!summary.IsEmpty())
            summary += ", ";
        summary += t;
    }
    return summary;
}

void CJabRecEnt::ResetAfterCopy()
{
    // The copy has no follow-up vet record of its own yet.
    SetBOOLFieldVal(j_flag_hasaddedvetent, FALSE);
}

CString CJabRecEnt::GetAttribute(LPCTSTR pszName, const CStringArray& params)
{
    // The attribute name matches in any letter case; other names go to the base class.
    if (CString(pszName).CompareNoCase("Summary") == 0)
        return GetSummary();
    return CEnt::GetAttribute(pszName, params);
}

CString CJabRecEnt::GetSummaryTemplate()
{
    return "    ~Date~: <Date>\n    ~Animal~: <RaduFullTitledName>\n    ~Summary~: <Summary>\n";
}

// Fills the list with one value kind's fields for a stored layout from 0 to 3. Within a slot the
// order is brand, batch numbers, type, matching the order in which the schema registers them.
void CJabRecEnt::GetOlderLayoutFields(EPackedValueKind kind, BYTE version, CFieldArray& fields) const
{
    fields.RemoveAll();
    // Layout 4 is the one now written, so it and anything higher leave the list empty.
    if (version > 3)
        return;
    switch (kind) {
    case pk_bool:
        // Layouts 0 and 1 have no yes/no field of this kind.
        if (version >= 2)
            fields.AddField(j_flag_hasaddedvetent);
        break;
    case pk_text:
        fields.AddFields(j_str_vaccinebrand1, j_str_batchnos1, j_str_type1, g_str_u1, g_str_u2, g_str_u3,
                         g_strmulti_notes, 0);
        // Layout 0 has seven text fields, with slot 1 as its only vaccination. Layouts 1 to 3 add
        // nine for slots 2 to 4, making sixteen before any user fields. Slots 5 to 8 are in none
        // of these lists.
        if (version >= 1)
            fields.AddFields(j_str_vaccinebrand2, j_str_batchnos2, j_str_type2, j_str_vaccinebrand3, j_str_batchnos3,
                             j_str_type3, j_str_vaccinebrand4, j_str_batchnos4, j_str_type4, 0);
        break;
    case pk_date:
        fields.AddField(j_date_jab);
        break;
    case pk_ref:
        fields.AddFields(j_refanimal_animal, j_refcontact_vet, 0);
        break;
    default:
        break;
    }
    // Layout 3 added the user fields after the kind's own.
    if (version == 3)
        AddUserFieldsOfKind(kind, fields);
}

CRegTransientState* CJabRecEnt::NewRegTransientState() const
{
    return new CJabRecRegTransientState;
}
