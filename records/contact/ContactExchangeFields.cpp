// The numbers by which the exchange file names the fields of a contact record, and the extra
// fields it carries for a contact (its full name and its address in parts). The reader and
// writer of the file use the table; negative numbers are fields the table definition does not
// declare.
#include "records/contact/ContactEnt.h"

namespace {
struct SRow {
    int m_nFid;
    EField m_field;
};
const SRow s_rows[] = {
    {225, g_strmulti_notes},
    {202, c_str_title},  // opens the name group
    {203, c_str_forename},
    {204, c_str_surname},  // closes it
    {222, c_str_prefixes},
    {213, c_strtel_phone},
    {216, c_strtel_fax},
    {215, c_strtel_mobile},
    {217, c_stremail_email},
    {205, c_strmulti_addr},
    {218, c_strwebsite_website},
    {-209, c_flag_breeder},
    {-210, c_flag_judge},
    {-212, c_flag_showmanager},
    {-213, c_flag_studowner},
    {-214, c_flag_vet},
    {-215, c_flag_clubsecretary},
    {-216, c_flag_supplier},
    {-217, c_flag_media},
    {-218, c_flag_employee},
    {-219, c_flag_petshop},
    {-220, c_flag_other},
    {224, c_strmulti_showsmanaged},
    {-221, c_strmulti_animalsbred},
    {-203, c_strmulti_clubssecretaryof},
    {223, c_strmulti_animalsjudged},
    {-222, c_flag_showorganisingbody},
    {-226, c_flag_stud_enquiry},
    {-227, c_flag_usedyourstuds},
    {-228, c_flag_usedtheirstuds},
    {-229, c_flag_animal_enquiry},
    {-224, c_flag_boughtanimalsfromyou},
    {-225, c_flag_boughtanimalsfromthem},
    {-201, c_date_studenquiry},
    {-202, c_date_saleenquiry},
    {220, c_strmulti_clubsmemberof},
    {-204, c_str_addrmask},
    {-205, c_str_phonemask},
    {-206, c_str_faxmask},
    {-207, c_str_mobilemask},
    {214, c_strtel_phone2},
    {-208, c_stremail_email2},
    {221, c_str_prefixnumber},
};
}  // namespace

int CContactEnt::GetFieldChoices(CDWordArray& codes, CFieldArray& fields, CDWordArray& subFields, CDWordArray& flags1,
                                 CDWordArray& flags2, BOOL bWithUserFields)
{
    CEnt::GetFieldChoices(codes, fields, subFields, flags1, flags2, bWithUserFields);
    for (const SRow& row : s_rows) {
        codes.Add(DWORD(row.m_nFid));
        fields.Add(row.m_field);
        subFields.Add(0);
        // The title, forenames and surname travel as one group: flags1 opens it, flags2 closes it.
        flags1.Add(row.m_field == c_str_title);
        flags2.Add(row.m_field == c_str_surname);
    }
    return 0;
}

int GetContactExtraExchangeFields(const SContactExtraField*& pFields)
{
    static const SContactExtraField s_extra[] = {
        {201, "Full Name"}, {206, "Street1"}, {207, "Street2"}, {208, "Street3"},
        {209, "City"},      {210, "State"},   {211, "Country"}, {212, "Postcode or Zip"},
    };
    pFields = s_extra;
    return static_cast<int>(sizeof(s_extra) / sizeof(*s_extra));
}
