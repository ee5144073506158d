// The contact kind as the breeding database lists it (records/RecordKinds.h), with the one
// sample contact of a new database: the breeder whose cattery name the sample animals carry.
#include "foundation/NamedMaps.h"

#include "registers/Reg.h"

#include "records/RecordKinds.h"
#include "records/RegisterNumbers.h"
#include "records/contact/ContactEnt.h"

namespace {
struct SSampleValue {
    EField m_field;
    const char* m_text;  // terms of the sample values, expanded when stored
};
const SSampleValue s_sample[] = {
    {x_fullcontactname, "~DomesticBreeder1Name~"},
    {c_str_prefixes, "~myprefix~"},
    {c_strmulti_addr, "~DomesticBreeder1Address~"},
    {c_str_addrmask, "~DomesticBreeder1AddrMask~"},
    {c_str_country, "~DomesticCountry~"},
    {c_strtel_phone, "~DomesticBreeder1Phone~"},
    {c_str_phonemask, "~DomesticBreeder1PhoneMask~"},
    {c_stremail_email, "~DomesticBreeder1Email~"},
    {c_strwebsite_website, "~DomesticBreeder1WebSite~"},
    {c_flag_supplier, "f"},
    {c_flag_breeder, "t"},
    {c_flag_vet, "f"},
    {c_flag_studowner, "t"},
    {c_flag_judge, "f"},
    {c_flag_showorganisingbody, "f"},
    {c_flag_showmanager, "f"},
    {c_strmulti_showsmanaged, ""},
};

void AddSampleContacts(CPvDoc&, CReg& reg, const CNamedStringMap& values)
{
    CFieldArray fields;
    CStringArray texts;
    for (const SSampleValue& v : s_sample) {
        fields.Add(v.m_field);
        texts.Add(v.m_text);
    }
    reg.AddSampleRecords(&values, fields, texts, 1, nullptr);
}
}  // namespace

const SRecordKind& GetContactRecordKind()
{
    static const SRecordKind kind = {breg_contacts, &GetContactEntConfig, &AddSampleContacts};
    return kind;
}
