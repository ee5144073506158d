// The numbers by which the exchange file names the fields of a contact record, and the extra
// fields it carries for a contact (its full name and its address in parts). The reader and
// writer of the file use the table; negative numbers are fields the table definition does not
// declare.
#include "fields/TextFieldMask.h"

#include "records/contact/ContactEnt.h"

#include <cctype>
#include <vector>

namespace {
// Ties one number of the exchange file to the record field it stands for. The order of the rows is
// the order in which GetFieldChoices offers the fields.
struct SRow {
    int m_nFid;
    EField m_field;
};
// Title, forename and surname must stay next to each other in this order. GetFieldChoices marks
// just the title row as the start and the surname row as the end of the name group, so a row put
// between them would become part of it.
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

// Appends the contact's rows after whatever the base class puts in. The five arrays run in
// parallel: each pass adds one element to each of them, so the same index describes the same field
// in all five. bWithUserFields matters to the base call alone.
int CContactEnt::GetFieldChoices(CDWordArray& codes, CFieldArray& fields, CDWordArray& subFields, CDWordArray& flags1,
                                 CDWordArray& flags2, BOOL bWithUserFields)
{
    CEnt::GetFieldChoices(codes, fields, subFields, flags1, flags2, bWithUserFields);
    for (const SRow& row : s_rows) {
        // A negative number wraps when stored as a DWORD: -209 becomes 4294967087. Whoever reads
        // codes has to convert back to a signed int to get -209 again.
        codes.Add(DWORD(row.m_nFid));
        fields.Add(row.m_field);
        subFields.Add(0);
        // The title, forenames and surname travel as one group: flags1 opens it, flags2 closes it.
        flags1.Add(row.m_field == c_str_title);
        flags2.Add(row.m_field == c_str_surname);
    }
    return 0;
}

// Points pFields at a static table of eight entries and returns that count. The table lives as
// long as the program, so the caller must not free it.
int GetContactExtraExchangeFields(const SContactExtraField*& pFields)
{
    static const SContactExtraField s_extra[] = {
        {201, "Full Name"}, {206, "Street1"}, {207, "Street2"}, {208, "Street3"},
        {209, "City"},      {210, "State"},   {211, "Country"}, {212, "Postcode or Zip"},
    };
    pFields = s_extra;
    return static_cast<int>(sizeof(s_extra) / sizeof(*s_extra));
}

// ---- The extra fields -------------------------------------------------------------------------------

namespace {
// The forms of address SplitPersonName knows, the contact titles' default set.
const char* const kKnownTitles[] = {"Mr", "Mr.", "Mrs",   "Mrs.", "Ms",        "Ms.",      "Miss",    "Lady", "Sir",
                                    "Dr", "Dr.", "Prof.", "Rev.", "Professor", "Reverend", "Captain", "Lord"};

// A value as element content in the file's own style, the animal's values' too: numeric
// character references, a line break as "&#013;", CR dropped.
CString EscapeXml(const CString& text)
{
    CString out;
    // One pass over the source text, so the ampersand that a replacement brings in is not itself
    // escaped again.
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        switch (c) {
        case '&':
            out += "&#038;";
            break;
        case '<':
            out += "&#060;";
            break;
        case '>':
            out += "&#062;";
            break;
        // Dropping CR makes a CR LF pair come out as one line break instead of two. A CR on its
        // own disappears.
        case '\r':
            break;
        case '\n':
            out += "&#013;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Escapes the value itself, so callers pass plain text; text escaped beforehand would be escaped
// twice.
CString FieldLine(int nFid, const CString& value)
{
    CString line;
    line.Format("<f fid='%d'>%s</f>", nFid, EscapeXml(value).GetString());
    return line;
}

// The pieces of a part (lines of an element's value) joined by the separator.
CString JoinPieces(const CString& value, LPCTSTR separator)
{
    CString out;
    CString piece;
    // Ends the current piece: trims it, skips it when blank, and puts the separator only between
    // two pieces that have text. With ", " the lines "12 High St", "" and " Flat 2 " give "12 High
    // St, Flat 2".
    auto flush = [&]() {
        piece.Trim();
        if (!piece.IsEmpty()) {
            if (!out.IsEmpty())
                out += separator;
            out += piece;
        }
        piece.Empty();
    };
    // CR and LF both end a piece. For a CR LF pair the second flush finds an empty piece and adds
    // nothing.
    for (int i = 0; i < value.GetLength(); ++i) {
        if (value[i] == '\n' || value[i] == '\r')
            flush();
        else
            piece += value[i];
    }
    // The last line has no break after it, so it has to be flushed here or it would be lost.
    flush();
    return out;
}

CString TextOf(CEnt& ent, EField field)
{
    return ent.IsFieldEmpty(field) ? CString() : ent.GetTextFieldVal(field);
}
}  // namespace

BOOL WriteContactExchangeDeclarations(const SContactExchangeWriter& writer)
{
    const SContactExtraField* pFields = nullptr;
    const int n = GetContactExtraExchangeFields(pFields);
    for (int i = 0; i < n; ++i) {
        CString line;
        // The names go into the quoted attribute unescaped, which works because the fixed table
        // holds no quotes or markup characters. A new name must keep to that.
        line.Format("<field name='%s' fid='%d' type='string'/>", pFields[i].m_name, pFields[i].m_nFid);
        if (!writer.writeLine(line))
            return FALSE;
    }
    return TRUE;
}

// Writes the full name as a line of its own, then the address parts as one group. The record keeps
// its address as a single text, and the format named in c_str_addrmask tells how to divide it. The
// first line that cannot be written ends the work with FALSE.
BOOL WriteContactExchangeRecord(CContactEnt& ent, const SContactExchangeWriter& writer,
                                const ContactAddressFormatLookup& formats)
{
    // A contact without a full name (no surname) has none to write.
    const CString fullName = ent.GetFullName();
    if (!fullName.IsEmpty() && !writer.writeLine(FieldLine(cfid_fullname, fullName)))
        return FALSE;
    const CString address = TextOf(ent, c_strmulti_addr);
    const CString country = TextOf(ent, c_str_country);
    const CString formatName = TextOf(ent, c_str_addrmask);
    CString street1, street2, street3, city, state, postcode;
    CString stringForm;
    CTextFieldMask mask;
    // The tests run from left to right, and stringForm is filled by the lookup before the mask
    // parses it. If one of them fails, the street, city, state and postcode stay empty and just
    // the country can still be written.
    if (!address.IsEmpty() && !formatName.IsEmpty() && formats && formats(formatName, stringForm) &&
        mask.FromString(stringForm)) {
        auto part = [&](LPCTSTR name, LPCTSTR separator) {
            return JoinPieces(mask.Apply(address, name, "\n"), separator);
        };
        street1 = part("Street1", ", ");
        street2 = part("Street2", ", ");
        const CString s3 = part("Street3", ", "), s4 = part("Street4", ", ");
        // A format can name four street parts but the file has three numbers for them, so the last
        // two share one. "Mill Lane" and "Rear" become "Mill Lane, Rear"; if either is empty the
        // other stands without a separator.
        street3 = s3.IsEmpty() ? s4 : s4.IsEmpty() ? s3 : s3 + ", " + s4;
        city = part("TownOrCity", ",");
        state = part("StateOrRegion", ",");
        postcode = part("ZipOrPostcode", ",");
    }
    // The order here is the order of the lines in the group, with the country before the postcode.
    const std::pair<int, const CString*> parts[] = {
        {cfid_street1, &street1}, {cfid_street2, &street2}, {cfid_street3, &street3},   {cfid_city, &city},
        {cfid_state, &state},     {cfid_country, &country}, {cfid_postcode, &postcode},
    };
    bool bAny = false;
    for (const auto& [fid, pValue] : parts)
        bAny = bAny || !pValue->IsEmpty();
    // Having no address is not a failure: no empty group is written and the result is TRUE.
    if (!bAny)
        return TRUE;
    if (!writer.writeLine("<g>"))
        return FALSE;
    if (writer.indent)
        writer.indent(2);
    for (const auto& [fid, pValue] : parts)
        if (!pValue->IsEmpty() && !writer.writeLine(FieldLine(fid, *pValue)))
            return FALSE;  // the group stays open: the writer gives up on the file
    if (writer.indent)
        writer.indent(-2);
    return writer.writeLine("</g>");
}

// Takes the last word that begins with a letter as the surname, a known form of address at the
// front as the title, and what lies between as forenames. "Mrs. Ann Mary Smith" gives "Smith",
// "Mrs." and "Ann Mary". Without such a word, as in "" or "123", it returns FALSE with the three
// results empty.
BOOL SplitPersonName(const CString& fullName, CString& surname, CString& title, CString& forenames)
{
    surname.Empty();
    title.Empty();
    forenames.Empty();
    std::vector<CString> words;
    CString word;
    // Runs one step past the end, where a blank stands in for the missing character, so the last
    // word is stored like the others.
    for (int i = 0; i <= fullName.GetLength(); ++i) {
        const char c = i < fullName.GetLength() ? fullName[i] : ' ';
        if (c == ' ' || c == '\t') {
            // Runs of blanks must not store empty words, because the search below reads the first
            // character of each word it visits.
            if (!word.IsEmpty())
                words.push_back(word);
            word.Empty();
        } else
            word += c;
    }
    int last = -1;
    // Goes backwards so that a trailing number is passed over: in "John Smith 3" the surname is
    // "Smith", and the "3" goes into none of the results.
    for (int i = static_cast<int>(words.size()) - 1; i >= 0 && last < 0; --i) {
        const unsigned char c = static_cast<unsigned char>(words[size_t(i)][0]);
        // A letter, or the first byte of a character beyond ASCII (accented letters).
        if (isalpha(c) || c >= 0x80)
            last = i;
    }
    if (last < 0)
        return FALSE;
    surname = words[size_t(last)];
    int first = 0;
    // With one usable word there is no title to look for: "Lord" alone is a surname. The
    // comparison ignores case, but the title keeps the spelling of the input.
    if (last > 0)
        for (const char* known : kKnownTitles)
            if (words[0].CompareNoCase(known) == 0) {
                title = words[0];
                first = 1;
                break;
            }
    for (int i = first; i < last; ++i) {
        if (!forenames.IsEmpty())
            forenames += ' ';
        forenames += words[size_t(i)];
    }
    return TRUE;
}

// Values already in the record win for the name, address, country and address format, so fields
// set before this call are kept. The phone formats are the exception. The result is TRUE whatever
// was found.
BOOL ReadContactExchangeRecord(CContactEnt& ent, const SContactExchangeInput& input)
{
    // A number that is not in the input gives an empty text, the same as a blank value. Only
    // spaces are trimmed, so line breaks at the ends remain.
    auto valueOf = [&](int fid) {
        const auto it = input.values.find(fid);
        CString text = it == input.values.end() ? CString() : it->second;
        text.Trim(' ');
        return text;
    };
    // A record that already has a surname ignores the full name altogether, even if its title or
    // forenames are empty.
    if (ent.IsFieldEmpty(c_str_surname) && input.values.count(cfid_fullname)) {
        CString surname, title, forenames;
        if (SplitPersonName(input.values.at(cfid_fullname), surname, title, forenames)) {
            ent.SetTextFieldVal(c_str_surname, surname);
            // The forenames and title may come back empty, as for "Smith", hence SetTextOrNullStr
            // here where the surname uses SetTextFieldVal.
            if (ent.IsFieldEmpty(c_str_forename))
                ent.SetTextOrNullStr(c_str_forename, forenames);
            if (ent.IsFieldEmpty(c_str_title))
                ent.SetTextOrNullStr(c_str_title, title);
        }
    }
    // formatAddress gets the parts by position: the postcode comes before the country, unlike the
    // order in which the writer puts them out.
    const CString parts[7] = {valueOf(cfid_street1), valueOf(cfid_street2),  valueOf(cfid_street3), valueOf(cfid_city),
                              valueOf(cfid_state),   valueOf(cfid_postcode), valueOf(cfid_country)};
    CString address, country, format;
    // Without this callback the three texts stay empty and none of the tests below sets anything,
    // not even the country.
    if (input.formatAddress)
        input.formatAddress(parts, address, country, format);
    if (ent.IsFieldEmpty(c_strmulti_addr) && !address.IsEmpty())
        ent.SetTextFieldVal(c_strmulti_addr, address);
    if (ent.IsFieldEmpty(c_str_country) && !country.IsEmpty())
        ent.SetTextFieldVal(c_str_country, country);
    if (ent.IsFieldEmpty(c_str_addrmask) && !format.IsEmpty())
        ent.SetTextFieldVal(c_str_addrmask, format);
    // Pairs the file number of a phone, mobile or fax number with the field that holds its format.
    // The numbers must agree with s_rows.
    static const std::pair<int, EField> kPhones[] = {
        {213, c_str_phonemask}, {215, c_str_mobilemask}, {216, c_str_faxmask}};
    for (const auto& [fid, formatField] : kPhones) {
        const CString number = valueOf(fid);
        if (number.IsEmpty() || !input.detectPhoneFormat)
            continue;
        const CString found = input.detectPhoneFormat(number);
        // A detected format replaces one already in the record; if none is detected, the old one
        // stays.
        if (!found.IsEmpty())
            ent.SetTextFieldVal(formatField, found);
    }
    return TRUE;
}
