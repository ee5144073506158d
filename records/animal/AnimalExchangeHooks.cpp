// The animal's extras in the XML exchange file: declared after the table's numbered fields,
// written after a record's numbered fields, read back from the values of one record.
#include "records/animal/AnimalEnt.h"
#include "records/animal/AnimalExchange.h"
#include "records/contact/ContactEnt.h"

#include <map>
#include <set>

namespace {

// A linked contact travels as a group of four: its full name at the base, then title,
// forenames and surname.
struct SContactLink {
    EField m_link;
    int m_nBase;
};
constexpr SContactLink kContactLinks[] = {
    {a_refcontact_breeder, 630},       {a_refcontact_owner, 634},  {a_refcontact_usualvet, 575},
    {a_refcontact_purchasedfrom, 612}, {a_refcontact_soldto, 606}, {a_refcontact_breeder2, 630},
    {a_refcontact_breeder3, 630},      {a_refcontact_owner2, 634}, {a_refcontact_owner3, 634},
};
constexpr int kBreederBase = 630;
constexpr int kOwnerBase = 634;

struct SRegistration {
    EField m_no, m_date, m_country, m_body;
};
constexpr SRegistration kRegistrations[] = {
    {a_str_regno, a_date_registered, a_str_regcountry, a_str_regbody},
    {a_str_regno2, a_date_registered2, a_str_regcountry2, a_str_regbody2},
};

constexpr EField kPictures[] = {a_strpath_picture1, a_strpath_picture2, a_strpath_picture3, a_strpath_picture4};

CString TextOf(CEnt& ent, EField field)
{
    return ent.IsFieldEmpty(field) ? CString() : ent.GetTextFieldVal(field);
}

// The lines of a text split at CR, LF or CR LF, empty ones left out.
std::vector<CString> Lines(const CString& text)
{
    std::vector<CString> lines;
    CString line;
    for (int i = 0; i <= text.GetLength(); ++i) {
        const char c = i < text.GetLength() ? text[i] : '\n';
        if (c == '\r' || c == '\n') {
            if (!line.IsEmpty())
                lines.push_back(line);
            line.Empty();
        } else
            line += c;
    }
    return lines;
}

class CLineWriter {
public:
    explicit CLineWriter(const SAnimalExchangeWriter& w) : m_w(w) {}
    BOOL Value(int nFid, const CString& text, BOOL bShort = FALSE)
    {
        if (text.IsEmpty())
            return TRUE;
        CString line;
        line.Format(bShort ? "<f fid='%d' short='1'>%s</f>" : "<f fid='%d'>%s</f>", nFid, m_w.escape(text).GetString());
        return m_w.writeLine(line);
    }
    BOOL Open()
    {
        if (!m_w.writeLine("<g>"))
            return FALSE;
        if (m_w.indent)
            m_w.indent(2);
        return TRUE;
    }
    BOOL Close()
    {
        if (m_w.indent)
            m_w.indent(-2);
        return m_w.writeLine("</g>");
    }

private:
    const SAnimalExchangeWriter& m_w;
};

}  // namespace

BOOL WriteAnimalExchangeDeclarations(const SAnimalExchangeWriter& writer)
{
    static const struct {
        const char* name;
        int fid;
        const char* type;
    } kDeclarations[] = {
        {"Pre Title", afid_pretitle, "string"},
        {"Post Title", afid_posttitle, "string"},
        {"Pre Title Style", afid_pretitlestyle, "string"},
        {"Post Title Style", afid_posttitlestyle, "string"},
        {"Win", afid_win, "string"},
        {"Picture", afid_picture, "string"},
        {"Notes", afid_notes, "string"},
        {"Reg No", afid_regno, "string"},
        {"Reg Date", afid_regdate, "date"},
        {"Reg Country", afid_regcountry, "string"},
        {"Reg Body", afid_regbody, "string"},
        {"Full Breed Description", afid_fullbreed, "string"},
    };
    for (const auto& d : kDeclarations) {
        CString line;
        line.Format("<field name='%s' fid='%d' type='%s'/>", d.name, d.fid, d.type);
        if (!writer.writeLine(line))
            return FALSE;
    }
    return TRUE;
}

BOOL WriteAnimalExchangeRecord(CAnimalEnt& ent, const SAnimalExchangeWriter& writer)
{
    CLineWriter out(writer);
    const CString full = TextOf(ent, a_str_title_full), shortTitle = TextOf(ent, a_str_title_short);
    if (!full.IsEmpty() || !shortTitle.IsEmpty()) {
        if (!out.Open() || !out.Value(afid_pretitle, full) || !out.Value(afid_pretitle, shortTitle, TRUE) ||
            !out.Value(afid_pretitlestyle, TextOf(ent, a_str_title_highlightstyle)) || !out.Close())
            return FALSE;
    }
    const std::vector<CString> additional = Lines(TextOf(ent, a_strmulti_additionaltitles));
    for (const CString& line : additional)
        if (!out.Value(afid_posttitle, line))
            return FALSE;
    if (!additional.empty() && !out.Value(afid_posttitlestyle, TextOf(ent, a_str_additionaltitles_highlightstyle)))
        return FALSE;
    for (EField picture : kPictures)
        if (!out.Value(afid_picture, TextOf(ent, picture)))
            return FALSE;
    for (const CString& line : Lines(TextOf(ent, a_strmulti_wins)))
        if (!out.Value(afid_win, line))
            return FALSE;
    for (const SRegistration& r : kRegistrations) {
        const CString no = TextOf(ent, r.m_no), country = TextOf(ent, r.m_country), body = TextOf(ent, r.m_body);
        int y = 0, m = 0, d = 0;
        if (!ent.IsFieldEmpty(r.m_date))
            ent.GetDateFieldVal(r.m_date, y, m, d);
        CString date;
        if (y != 0)
            date.Format("%04d%02d%02d", y, m, d);
        if (no.IsEmpty() && date.IsEmpty() && country.IsEmpty() && body.IsEmpty())
            continue;
        if (!out.Open() || !out.Value(afid_regno, no) || !out.Value(afid_regdate, date) ||
            !out.Value(afid_regcountry, country) || !out.Value(afid_regbody, body) || !out.Close())
            return FALSE;
    }
    if (!out.Value(afid_fullbreed, TextOf(ent, a_str_breeddb_full)) ||
        !out.Value(afid_fullbreed, TextOf(ent, a_str_breeddb_short), TRUE))
        return FALSE;
    for (const SContactLink& link : kContactLinks) {
        const int nContact = ent.GetRefOrDefault(link.m_link, ENTRY_NONE);
        CEnt* pContact = nContact == ENTRY_NONE || !writer.getContact ? nullptr : writer.getContact(nContact);
        if (!pContact)
            continue;
        const CString surname = TextOf(*pContact, c_str_surname);
        if (surname.IsEmpty())
            continue;  // a contact without a surname cannot be found again by its name
        if (!out.Open() || !out.Value(link.m_nBase, static_cast<CContactEnt*>(pContact)->GetFullName()) ||
            !out.Value(link.m_nBase + 1, TextOf(*pContact, c_str_title)) ||
            !out.Value(link.m_nBase + 2, TextOf(*pContact, c_str_forename)) || !out.Value(link.m_nBase + 3, surname) ||
            !out.Close())
            return FALSE;
    }
    return out.Value(afid_notes, TextOf(ent, g_strmulti_notes));
}

void ReadAnimalExchangeRecord(const std::vector<SExchangeValue>& values, BOOL bFromThisProgram,
                              const std::function<BOOL(const CString& style)>& hasStyle,
                              std::vector<SExchangeAssignment>& out)
{
    (void)bFromThisProgram;  // the styles are checked against the database instead
    auto set = [&](EField field, const CString& text, EField link = FIELD_NONE) {
        if (!text.IsEmpty())
            out.push_back({field, link, text});
    };
    auto trimmed = [](CString s) {
        s.Trim();
        return s;
    };
    auto firstOf = [&](int nFid) -> const SExchangeValue* {
        for (const SExchangeValue& v : values)
            if (v.m_nFid == nFid)
                return &v;
        return nullptr;
    };
    auto join = [](CString& into, const CString& part, LPCTSTR separator) {
        if (part.IsEmpty())
            return;
        if (!into.IsEmpty())
            into += separator;
        into += part;
    };
    auto styleOf = [&](int nFid, const CString& text) {
        CString style = text.IsEmpty() ? CString() : CString("Default");
        const SExchangeValue* p = text.IsEmpty() ? nullptr : firstOf(nFid);
        if (p) {
            const CString named = trimmed(p->m_strText);
            if (!named.IsEmpty() && hasStyle && hasStyle(named))
                style = named;
        }
        return style;
    };

    // Titles: several of a kind join with " & "; a lone one of either kind serves for both.
    CString full, shortTitle;
    for (const SExchangeValue& v : values)
        if (v.m_nFid == afid_pretitle)
            join(v.m_strShort == "1" ? shortTitle : full, trimmed(v.m_strText), " & ");
    if (full.IsEmpty())
        full = shortTitle;
    if (shortTitle.IsEmpty())
        shortTitle = full;
    set(a_str_title_short, shortTitle);
    set(a_str_title_full, full);
    set(a_str_title_highlightstyle, styleOf(afid_pretitlestyle, full));

    CString additional, wins, notes;
    int nPictures = 0;
    for (const SExchangeValue& v : values) {
        if (v.m_nFid == afid_posttitle)
            join(additional, v.m_strText, "\r\n");
        else if (v.m_nFid == afid_win)
            join(wins, v.m_strText, "\r\n");
        else if (v.m_nFid == afid_oldnotes || v.m_nFid == afid_notes)
            join(notes, v.m_strText, "\r\n");
        else if (v.m_nFid == afid_picture && v.m_strType.CompareNoCase("string") == 0 && nPictures < 4) {
            // Only the names: the pictures themselves are not in the file.
            const CString name = trimmed(v.m_strText);
            if (!name.IsEmpty())
                set(kPictures[nPictures++], name);
        }
    }
    set(a_strmulti_additionaltitles, additional);
    set(a_str_additionaltitles_highlightstyle, styleOf(afid_posttitlestyle, additional));
    set(a_strmulti_wins, wins);

    // Registrations group by group: the first group with any registration part is the main
    // one, the second the alternative one. Parts outside groups make registrations of their
    // own, a new one starting where a part repeats.
    struct SRegRead {
        int nGroup;
        std::map<int, CString> parts;
    };
    std::vector<SRegRead> regs;
    for (const SExchangeValue& v : values) {
        if (v.m_nFid < afid_regno || v.m_nFid > afid_regcountry)
            continue;
        SRegRead* p = nullptr;
        for (SRegRead& r : regs)
            if (r.nGroup == v.m_nGroup && (v.m_nGroup != 0 || !r.parts.count(v.m_nFid)))
                p = &r;
        if (!p || (v.m_nGroup == 0 && &regs.back() != p)) {
            regs.push_back({v.m_nGroup, {}});
            p = &regs.back();
        }
        if (!p->parts.count(v.m_nFid))
            p->parts[v.m_nFid] = trimmed(v.m_strText);
    }
    for (size_t i = 0; i < regs.size() && i < 2; ++i) {
        const SRegistration& r = kRegistrations[i];
        auto& parts = regs[i].parts;
        set(r.m_no, parts[afid_regno]);
        set(r.m_body, parts[afid_regbody]);
        const CString date = parts[afid_regdate];
        if (date.GetLength() == 8 && date.SpanIncluding("0123456789") == date && date.Left(4) != "0000")
            set(r.m_date, date);
        set(r.m_country, parts[afid_regcountry]);
    }

    // The breed description: the first full and the first short one.
    const SExchangeValue* pFull = nullptr;
    const SExchangeValue* pShort = nullptr;
    for (const SExchangeValue& v : values) {
        if (v.m_nFid != afid_fullbreed)
            continue;
        const SExchangeValue*& first = v.m_strShort == "1" ? pShort : pFull;
        if (!first)
            first = &v;
    }
    if (pFull)
        set(a_str_breeddb_full, trimmed(pFull->m_strText));
    if (pShort)
        set(a_str_breeddb_short, trimmed(pShort->m_strText));

    // The linked contacts: by their name parts first, then by a full name for a link that has
    // no name yet. Breeders and owners fill their three links in turn.
    std::set<EField> named;
    std::set<int> groupsNamed;
    auto linkFor = [&](int nBase) -> EField {
        static const EField breeders[] = {a_refcontact_breeder, a_refcontact_breeder2, a_refcontact_breeder3};
        static const EField owners[] = {a_refcontact_owner, a_refcontact_owner2, a_refcontact_owner3};
        if (nBase == kBreederBase || nBase == kOwnerBase) {
            for (EField link : nBase == kBreederBase ? breeders : owners)
                if (!named.count(link))
                    return link;
            return FIELD_NONE;
        }
        for (const SContactLink& l : kContactLinks)
            if (l.m_nBase == nBase)
                return named.count(l.m_link) ? FIELD_NONE : l.m_link;
        return FIELD_NONE;
    };
    auto inGroup = [&](int nFid, int nGroup) {
        for (const SExchangeValue& v : values)
            if (v.m_nFid == nFid && v.m_nGroup == nGroup)
                return trimmed(v.m_strText);
        return CString();
    };
    auto store = [&](EField link, const CString& title, const CString& forenames, const CString& surname) {
        named.insert(link);
        set(c_str_surname, surname, link);
        set(c_str_title, title, link);
        set(c_str_forename, forenames, link);
    };
    static const int kBases[] = {575, 606, 612, 630, 634};
    for (const SExchangeValue& v : values) {
        for (int base : kBases) {
            if (v.m_nFid != base + 3)
                continue;
            const CString surname = trimmed(v.m_strText);
            const EField link = surname.IsEmpty() ? FIELD_NONE : linkFor(base);
            if (link == FIELD_NONE)
                continue;
            store(link, inGroup(base + 1, v.m_nGroup), inGroup(base + 2, v.m_nGroup), surname);
            if (v.m_nGroup != 0)
                groupsNamed.insert(v.m_nGroup);
        }
    }
    for (const SExchangeValue& v : values) {
        for (int base : kBases) {
            if (v.m_nFid != base || (v.m_nGroup != 0 && groupsNamed.count(v.m_nGroup)))
                continue;
            CString surname, title, forenames;
            if (!SplitPersonName(trimmed(v.m_strText), surname, title, forenames) || surname.IsEmpty())
                continue;
            const EField link = linkFor(base);
            if (link != FIELD_NONE)
                store(link, title, forenames, surname);
        }
    }
    set(g_strmulti_notes, notes);
}
