// The vet record's own rules: what a copy leaves behind and the fields of its older stored
// layouts.
#include "records/vetrec/VetRecEnt.h"

#include "records/vetrec/VetRecRegTransientState.h"

IMPLEMENT_DYNCREATE(CVetRecEnt, CEnt)

CVetRecEnt* CVetRecEnt::Clone() const
{
    auto* pCopy = new CVetRecEnt;
    pCopy->SetConfig(GetConfig());
    pCopy->ResetFieldCache();
    pCopy->CopyFrom(*this);
    return pCopy;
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
    auto add = [&](std::initializer_list<int> ids) {
        for (int f : ids)
            fields.Add(static_cast<EField>(f));
    };
    auto range = [&](int first, int last) {
        for (int f = first; f <= last; ++f)
            fields.Add(static_cast<EField>(f));
    };
    switch (kind) {
    case pk_bool:
        if (version >= 1)
            add({v_flag_hasaddedacctent, v_flag_hasaddedapptent});
        if (version == 2)
            range(383, 387);
        break;
    case pk_text:
        add({v_str_summary, g_str_u1, g_str_u2, g_str_u3, g_strmulti_notes});
        if (version == 2)
            add({g_str_u4, g_str_u5});
        break;
    case pk_date:
        add({v_date_visit});
        if (version == 2)
            range(378, 382);
        break;
    case pk_currency:
        add({v_currency_fee});
        if (version == 2)
            range(388, 392);
        break;
    case pk_ref:
        add({v_refanimal_animal, v_refcontact_vet});
        break;
    case pk_int:
        if (version == 2)
            range(393, 397);
        break;
    default:
        break;
    }
}

CRegTransientState* CVetRecEnt::NewRegTransientState() const
{
    return new CVetRecRegTransientState;
}
