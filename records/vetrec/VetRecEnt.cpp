// The vet record's own rules: what a copy leaves behind and the fields of its older stored
// layouts.
#include "records/vetrec/VetRecEnt.h"

#include "records/KindEntCopy.h"
#include "records/UserFields.h"
#include "records/vetrec/VetRecRegTransientState.h"

IMPLEMENT_DYNCREATE(CVetRecEnt, CEnt)

CVetRecEnt* CVetRecEnt::Clone() const
{
    return CopyOfKindEnt(*this);
}

void CVetRecEnt::ResetAfterCopy()
{
    // The copy has no follow-up records of its own yet.
    SetBOOLFieldVal(v_flag_hasaddedacctent, FALSE);
    SetBOOLFieldVal(v_flag_hasaddedapptent, FALSE);
}

CString CVetRecEnt::GetSummaryTemplate()
{
    return "    ~DateOfVisit~: <VisitDate>\n    ~Animal~: <RaduFullTitledName>\n    ~Summary~: <Summary>\n";
}

void CVetRecEnt::GetOlderLayoutFields(EPackedValueKind kind, BYTE version, CFieldArray& fields) const
{
    fields.RemoveAll();
    if (version > 2)
        return;
    switch (kind) {
    case pk_bool:
        if (version >= 1)
            fields.AddFields(v_flag_hasaddedacctent, v_flag_hasaddedapptent, 0);
        break;
    case pk_text:
        fields.AddFields(v_str_summary, g_str_u1, g_str_u2, g_str_u3, g_strmulti_notes, 0);
        break;
    case pk_date:
        fields.AddField(v_date_visit);
        break;
    case pk_currency:
        fields.AddField(v_currency_fee);
        break;
    case pk_ref:
        fields.AddFields(v_refanimal_animal, v_refcontact_vet, 0);
        break;
    default:
        break;
    }
    // Layout 2 added the user fields after the kind's own.
    if (version == 2)
        AddUserFieldsOfKind(kind, fields);
}

CRegTransientState* CVetRecEnt::NewRegTransientState() const
{
    return new CVetRecRegTransientState;
}
