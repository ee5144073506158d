// A breeder's database written in every form the program exports and read back into a new
// database by the program's own imports, in the program's own words: with each stock text layout
// of every record kind, as the XML exchange file and as the importable text pedigree that Copy To
// Clipboard gives. Every record comes back with every field, sex, link and role that the form
// carries, compared field by field; what a form cannot carry by its nature is named where the
// comparison leaves it out.
#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/NumberText.h"

#include "database/EntConfig.h"
#include "fields/BOOLFieldVal.h"
#include "fields/CurrencyFieldVal.h"
#include "fields/DateFieldVal.h"
#include "fields/FieldValHost.h"
#include "fields/IntFieldVal.h"
#include "fields/TextFieldVal.h"
#include "fields/TimeOfDayFieldVal.h"

#include "exchange/ExportOutput.h"
#include "exchange/ImportReport.h"
#include "exchange/import/ImportFields.h"
#include "exchange/text/TextExportWriter.h"
#include "exchange/textped/TextPedigreeImport.h"
#include "exchange/xml/OPSXExport.h"
#include "exchange/xml/OPSXFields.h"
#include "exchange/xml/OPSXImport.h"
#include "forms/TextForm.h"
#include "forms/TextPedigreeTemplate.h"
#include "records/contact/ContactEnt.h"
#include "typeset/StyleConfig.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/exchange/text/LayoutColumns.h"
#include "tests/exchange/text/TextImportTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace {

std::vector<int> Entries(CReg& reg)
{
    std::vector<int> entries;
    for (int e = reg.m_allocMap.FindNextEnt(0); e != ENTRY_NONE; e = reg.m_allocMap.FindNextEnt(e + 1))
        entries.push_back(e);
    return entries;
}

// Changes one record in a batch of the program's mode.
template <class Fn> void EditEnt(CPvDoc& doc, CReg& reg, int n, Fn fn)
{
    CRegDocBatch batch(&doc, 1);
    CEnt* e = reg.BeginEditEnt(n);
    fn(*e);
    reg.StoreEditedEnt(e);
    batch.Commit();
}

// The roles of the mask that the contact has.
DWORD RolesOf(CEnt& contact, DWORD mask)
{
    DWORD roles = 0;
    for (DWORD bit = 1; bit && bit <= mask; bit <<= 1) {
        const EField field = (mask & bit) ? GetContactRoleField(bit) : FIELD_NONE;
        if (field != FIELD_NONE && !contact.IsFieldEmpty(field) && contact.GetBOOLFieldVal(field))
            roles |= bit;
    }
    return roles;
}

CString FillText(CReg& reg, EField field, int i)
{
    CString text;
    if (GetFieldValHost(&reg).IsMultilineField(field))
        text.Format("%s %d,\r\n\"line\" two", reg.GetFieldLongLabel(field).GetString(), i);
    else
        text.Format("%s %d, \"%d\"", reg.GetFieldLongLabel(field).GetString(), i, static_cast<int>(field));
    return text;
}

// Gives the field a value of its kind, each record (i) and field another; FALSE for a kind it
// does not fill (a link).
BOOL FillField(CEnt& e, CReg& reg, EField field, int i)
{
    CFieldVal* pValue = e.GetFieldVal(field);
    const DWORD k = static_cast<DWORD>(field);
    if (!pValue || IsLinkField(reg, field))
        return FALSE;
    if (dynamic_cast<CDateFieldVal*>(pValue))
        e.SetDateFieldVal(field, 2015 + i, 1 + static_cast<int>(k % 12), 1 + i);
    else if (dynamic_cast<CCurrencyFieldVal*>(pValue))
        e.SetCurrencyFieldVal(field, 2500 + 100 * static_cast<DWORD>(i) + k, 1);
    else if (dynamic_cast<CIntFieldVal*>(pValue))
        e.SetIntFieldVal(field, 7 + i + static_cast<int>(k % 50));
    else if (dynamic_cast<CTimeOfDayFieldVal*>(pValue))
        e.SetTimeOfDayFieldVal(field, 9 * 60 + 30 + i);
    else if (dynamic_cast<CBOOLFieldVal*>(pValue))
        e.SetBOOLFieldVal(field, (i + static_cast<int>(k)) % 2);
    else if (dynamic_cast<CTextFieldVal*>(pValue))
        e.SetTextFieldVal(field, FillText(reg, field, i));
    else
        return FALSE;
    return TRUE;
}

// The stock export layouts of a register by name.
std::map<CString, CExportTextFileLayout> StockLayouts(CReg& reg)
{
    CreateDefaultExportLayouts(reg);
    std::map<CString, CExportTextFileLayout> out;
    const CMapStringToString& layouts = reg.GetListManager(CReg::listExportLayouts)->m_definitions;
    for (POSITION pos = layouts.GetStartPosition(); pos;) {
        CString name, definition;
        layouts.GetNextAssoc(pos, name, definition);
        CImportReport report;
        EXPECT_TRUE(LoadExportLayout(layouts, name, out[name], report)) << name.GetString();
    }
    return out;
}

// A breeder's database: contacts with their roles (two named alike), animals of every sex and
// status whose names hold commas, double quotes and a line break, two of them named as an import
// from a genealogy program names animals of one name ("Pip(2)"), each with a breeder, and records
// of every other kind linked to them. Every field that a stock layout or the exchange file
// carries has a value.
struct CBreederDatabase {
    CPvTestHost host;
    CPvDoc doc;
    std::vector<int> contacts, animals;

    CReg& Reg(int r) { return *doc.GetReg(r); }

    CBreederDatabase()
    {
        MakeEmptyDatabase(doc, host);
        AddContacts();
        AddAnimals();
        for (int r = 0; r < doc.GetRegCount(); ++r)
            if (r != breg_contacts && r != breg_animals)
                AddRecords(Reg(r), 3);
        FillExchangeFields(Reg(breg_contacts), RoleFields());
        // No animal has a name suffix here: a titled name (title, name and suffix in one text, as
        // the text forms write it) reads back as a title and a name, which then holds the suffix.
        FillExchangeFields(Reg(breg_animals), {a_flag_male, a_flag_entire, a_str_namesuffix});
        FillAnimalExtras();
    }

    void AddContacts()
    {
        const struct {
            const char *title, *forenames, *surname;
            DWORD roles;
        } people[] = {
            {"Mr", "Tom", "Hill", crole_breeder},
            {"Mrs", "Ann \"Nan\"", "Smith", crole_breeder},
            {"Dr", "Ann", "Smith", crole_breeder | crole_vet},
            {"Mr", "Jim", "Judge", crole_judge},
        };
        CReg& reg = Reg(breg_contacts);
        CRegDocBatch batch(&doc, 1);
        int i = 0;
        for (const auto& c : people) {
            CEnt* e = reg.NewEnt(nullptr, nullptr, c.roles, nullptr);
            e->SetTextOrNullStr(c_str_title, c.title);
            e->SetTextOrNullStr(c_str_forename, c.forenames);
            e->SetTextOrNullStr(c_str_surname, c.surname);
            for (EField f : {c_str_prefixes, c_strtel_phone, c_stremail_email, c_strwebsite_website})
                FillField(*e, reg, f, i);
            contacts.push_back(e->GetEntryNo());
            reg.AddNewEnt(e);
            ++i;
        }
        batch.Commit();
    }

    void AddAnimals()
    {
        const struct {
            const char* name;
            int sex, entire;     // entire 2: not set
            int father, mother;  // by place in this table, -1 none
            const char* title;
            const char* regNo;
            size_t breeder;
        } herd[] = {
            {"Smith, Rex", sex_male, 1, -1, -1, "CH", "R-1", 0},
            {"Pip \"Junior\"", sex_female, 0, -1, -1, "", "R-2", 1},
            {"Pip", sex_male, 1, 0, 1, "", "R,4", 0},
            {"Cara \"Cee\", the Second", sex_female, 1, 0, 1, "", "R-7", 0},
            {"Pip(2)", sex_male, 0, 2, 3, "CH", "R-5", 1},
            {"Kit", sex_unknown, 2, 4, 3, "", "", 2},
            {"Pip(3)", sex_female, 2, 4, 3, "", "R-8", 1},
            {"Line\r\nBreak", sex_female, 2, 2, 6, "GR CH", "", 2},
        };
        CReg& reg = Reg(breg_animals);
        CRegDocBatch batch(&doc, 1);
        int i = 0;
        for (const auto& a : herd) {
            CEnt* e = reg.NewEnt();
            e->SetTextFieldVal(a_str_name, a.name);
            if (a.sex != sex_unknown)
                e->SetBOOLFieldVal(a_flag_male, a.sex == sex_male);
            if (a.entire != 2)
                e->SetBOOLFieldVal(a_flag_entire, a.entire);
            if (a.father >= 0)
                e->SetRefFieldVal(a_refanimal_father, animals[static_cast<size_t>(a.father)]);
            if (a.mother >= 0)
                e->SetRefFieldVal(a_refanimal_mother, animals[static_cast<size_t>(a.mother)]);
            e->SetRefFieldVal(a_refcontact_breeder, contacts[a.breeder]);
            if (i % 3 == 0)
                e->SetRefFieldVal(a_refcontact_owner, contacts[2 - a.breeder]);
            if (*a.title) {
                CString full, style;
                CTestLookups().FindTitleByShort(a.title, full, style);
                e->SetTextFieldVal(a_str_title_short, a.title);
                e->SetTextFieldVal(a_str_title_full, full);
                e->SetTextFieldVal(a_str_title_highlightstyle, "Default");
            }
            e->SetTextOrNullStr(a_str_regno, a.regNo);
            e->SetTextFieldVal(a_str_breeddb_var, i % 2 ? "Self Black" : "Dutch, Red");
            e->SetTextFieldVal(a_str_breeddb_group, i % 2 ? "Selfs" : "Marked \"AOV\"");
            e->SetDateFieldVal(a_date_birth, 2018 + i / 2, 3, 4 + i);
            CString picture;
            picture.Format("pictures/%d, \"front\".jpg", i);
            e->SetTextFieldVal(a_strpath_picture1, picture);
            animals.push_back(e->GetEntryNo());
            reg.AddNewEnt(e);
            ++i;
        }
        batch.Commit();
    }

    // Records of a kind with every field its stock layouts read directly; a link goes to one of
    // the herd, a sire to a boar and a dam to a sow, or to a contact of the link's role.
    void AddRecords(CReg& reg, int nRecords)
    {
        std::set<EField> fields;
        for (const auto& [name, layout] : StockLayouts(reg))
            for (const CString& token : ExportColumns(layout))
                if (const std::optional<SImportColumn> column = ImportColumnOf(reg, token))
                    fields.insert(column->field);
        CRegDocBatch batch(&doc, 1);
        for (int i = 0; i < nRecords; ++i) {
            CEnt* e = reg.NewEnt();
            for (EField field : fields)
                if (!FillField(*e, reg, field, i) && IsLinkField(reg, field))
                    e->SetRefFieldVal(field, LinkTargetFor(reg, field, static_cast<size_t>(i)));
            reg.AddNewEnt(e);
        }
        batch.Commit();
    }

    // Record i's target of the link: one of the herd (a sire a boar, a dam a sow) or a contact of
    // the link's roles.
    int LinkTargetFor(CReg& reg, EField field, size_t i)
    {
        CReg& target = *GetLinkTarget(reg, field);
        const DWORD kind = GetLinkNewRecordKind(reg, field);
        const std::vector<int>& candidates = target.GetRegNo() == breg_animals ? animals : contacts;
        for (size_t k = 0; k < candidates.size(); ++k) {
            const int n = candidates[(k + i * 3) % candidates.size()];
            CEnt& e = *target.GetEnt(n);
            if (target.GetRegNo() == breg_contacts
                    ? RolesOf(e, kind) == kind
                    : kind == 0 || static_cast<CAnimalEnt&>(e).GetSex() == (kind == apf_male ? sex_male : sex_female))
                return n;
        }
        return ENTRY_NONE;
    }

    static std::set<EField> RoleFields()
    {
        std::set<EField> roles;
        for (DWORD bit = 1; bit; bit <<= 1)
            if (GetContactRoleField(bit) != FIELD_NONE)
                roles.insert(GetContactRoleField(bit));
        return roles;
    }

    // Every field of the exchange file's table that is still empty, but those left as they are
    // (a sex not known stays so).
    void FillExchangeFields(CReg& reg, const std::set<EField>& leave)
    {
        CDWordArray codes, subFields, opens, closes;
        CFieldArray fields;
        GetOPSXFieldChoices(reg, codes, fields, subFields, opens, closes, TRUE);
        CRegDocBatch batch(&doc, 1);
        int i = 0;
        for (int n : Entries(reg)) {
            CEnt* e = reg.BeginEditEnt(n);
            for (INT_PTR k = 0; k < fields.GetSize(); ++k)
                if (!subFields[k] && !leave.count(fields[k]) && e->IsFieldEmpty(fields[k]))
                    FillField(*e, reg, fields[k], i);
            reg.StoreEditedEnt(e);
            ++i;
        }
        batch.Commit();
    }

    // What the animal kind writes to the exchange file besides its numbered fields: titles with
    // their styles, pictures, wins, both registrations, the breed, notes and every contact link.
    void FillAnimalExtras()
    {
        CReg& reg = Reg(breg_animals);
        CRegDocBatch batch(&doc, 1);
        int i = 0;
        for (int n : animals) {
            CEnt* e = reg.BeginEditEnt(n);
            if (i % 2) {
                e->SetTextFieldVal(a_strmulti_additionaltitles, "Best \"in\" Show\r\nBest, Opposite");
                e->SetTextFieldVal(a_str_additionaltitles_highlightstyle, "Default");
            }
            for (EField f : {a_strpath_picture2, a_strpath_picture3, a_strpath_picture4, a_str_regno2,
                             a_str_breeddb_full, a_str_regcountry})
                FillField(*e, reg, f, i);
            e->SetTextFieldVal(a_strmulti_wins, "1st, \"Open\"\r\n2nd & <Adult>");
            e->SetTextFieldVal(a_str_regbody, "ACBA");
            e->SetDateFieldVal(a_date_registered, 2019, 2, 1 + i);
            e->SetTextFieldVal(a_str_regbody2, "BCC");
            e->SetDateFieldVal(a_date_registered2, 2020, 3, 1 + i);
            e->SetTextFieldVal(a_str_regcountry2, "France");
            e->SetTextFieldVal(a_str_breeddb_short, "SB");
            e->SetTextFieldVal(g_strmulti_notes, "Notes, \"one\"\r\n&two <three>");
            size_t k = 0;
            for (EField f : {a_refcontact_owner, a_refcontact_usualvet, a_refcontact_purchasedfrom, a_refcontact_soldto,
                             a_refcontact_breeder2, a_refcontact_breeder3, a_refcontact_owner2, a_refcontact_owner3})
                if (e->IsFieldEmpty(f))
                    e->SetRefFieldVal(f, contacts[(static_cast<size_t>(i) + k++) % contacts.size()]);
            reg.StoreEditedEnt(e);
            ++i;
        }
        batch.Commit();
    }
};

// A new, empty database for an import, with the tests' title and registering-body lookups.
struct CImportInto {
    CPvTestHost host;
    CPvDoc doc;
    CImportScript script;
    CTestLookups lookups;
    CImportReport report;

    CImportInto() { MakeEmptyDatabase(doc, host); }
    CReg& Reg(int r) { return *doc.GetReg(r); }
    CImportContext Context(const CString& source)
    {
        CImportContext context(doc, script, report, source, &lookups);
        context.m_options.bAutomaticMode = TRUE;
        return context;
    }
    std::string Messages() const
    {
        std::string out = report.Format().GetString();
        for (const CString& m : script.m_messages)
            out += "\n" + std::string(m.GetString());
        return out;
    }
};

// A text with its line ends shown, so that a CR LF that came back as LF shows.
std::string Shown(const CString& text)
{
    std::string out;
    for (const char* p = text.GetString(); *p; ++p)
        out += *p == '\r' ? std::string("\\r") : *p == '\n' ? std::string("\\n") : std::string(1, *p);
    return out;
}

// ---- Text layouts ------------------------------------------------------------------------------------

// A record as the import reads a layout's columns: each field a column writes (a titled name its
// title and name, a contact's full name its three names, a column of a linked record that
// record's field), and for a link that makes a record of a kind what the linked record is for
// it: an animal's sex, a contact's role.
std::vector<std::string> AsColumns(CReg& reg, int n, const std::vector<CString>& tokens)
{
    std::vector<std::string> out;
    for (const CString& token : tokens) {
        const std::optional<SImportColumn> column = ImportColumnOf(reg, token);
        if (!column)
            continue;
        CReg* pAt = &reg;
        int at = n;
        EField field = column->field;
        if (IsLinkField(reg, column->field)) {
            pAt = GetLinkTarget(reg, column->field);
            at = reg.GetEnt(n)->GetRefOrDefault(column->field, ENTRY_NONE);
            field = column->sub;
            const DWORD kind = GetLinkNewRecordKind(reg, column->field);
            if (kind && at != ENTRY_NONE) {
                CEnt& e = *pAt->GetEnt(at);
                out.push_back(token.GetString() + (pAt->GetRegNo() == breg_animals
                                                       ? " sex " + std::to_string(static_cast<CAnimalEnt&>(e).GetSex())
                                                       : " roles " + std::to_string(RolesOf(e, kind))));
            }
        }
        std::vector<EField> fields = {field};
        if (field == x_titledanimal)
            fields = {a_str_title_short, a_str_title_full, a_str_name};
        else if (field == x_fullcontactname)
            fields = {c_str_title, c_str_forename, c_str_surname};
        for (EField f : fields) {
            CEnt* pEnt = at != ENTRY_NONE ? pAt->GetEnt(at) : nullptr;
            const CString text = pEnt && !pEnt->IsFieldEmpty(f) ? pEnt->GetFieldVal(f)->GetCanonicalText() : CString();
            out.push_back(std::string(token.GetString()) + " " + pAt->GetFieldLongLabel(f).GetString() + "=" +
                          Shown(text));
        }
    }
    return out;
}

std::multiset<std::vector<std::string>> RegisterAsColumns(CReg& reg, const std::vector<CString>& tokens)
{
    std::multiset<std::vector<std::string>> out;
    for (int n : Entries(reg))
        out.insert(AsColumns(reg, n, tokens));
    return out;
}

std::string Listed(const std::multiset<std::vector<std::string>>& records,
                   const std::multiset<std::vector<std::string>>& other)
{
    std::string s;
    for (const auto& r : records)
        if (!other.count(r)) {
            for (const std::string& c : r)
                s += c + " | ";
            s += "\n";
        }
    return s;
}

}  // namespace

// Every stock layout of every record kind, written by the text export and read back through an
// import layout of the same columns into a new database: as many records, and each the same in
// every column an import reads, its links' targets of the links' kinds (a sire a boar, a breeder
// a breeder, a judge a judge). Two layouts leave out a field their kind requires, so that their
// files cannot make a record at all; the import says which field and keeps nothing. Columns that
// no field holds (values the program computes) are written and not read.
TEST(ExchangeRoundTripTest, EveryStockLayoutOfEveryKindImportsBackWithEveryRecordFieldSexAndRoleEqual)
{
    CBreederDatabase source;
    const std::map<std::string, std::string> withoutRequired = {
        {"JabRec: CustomSample", "Vet"},
        {"Acct: CustomSample", "Category"},
    };
    std::set<std::string> computed;
    int nLayouts = 0;
    for (int r = 0; r < source.doc.GetRegCount(); ++r) {
        CReg& reg = source.Reg(r);
        const CString kind = reg.GetConfig()->m_strKindKey;
        for (const auto& [name, layout] : StockLayouts(reg)) {
            const std::string which = (kind + ": " + name).GetString();
            SCOPED_TRACE(which);
            ++nLayouts;
            CImportReport report;
            const CString written = ExportTextToString(reg, Entries(reg), layout, report);
            const std::vector<CString> tokens = ExportColumns(layout);
            for (const CString& token : tokens)
                if (!ImportColumnOf(reg, token))
                    computed.insert((kind + " " + token).GetString());

            CImportInto target;
            CReg& into = target.Reg(r);
            const BOOL bKept = RunTextImport(
                target.Context("records.csv"), r, CImportTextFileSettings(), ImportLayoutFor(into, layout),
                reinterpret_cast<const BYTE*>(written.GetString()), static_cast<size_t>(written.GetLength()));
            const auto required = withoutRequired.find(which);
            if (required != withoutRequired.end()) {
                EXPECT_FALSE(bKept);
                EXPECT_EQ(into.GetEntCount(), 0);
                EXPECT_NE(target.Messages().find("The " + required->second + " field"), std::string::npos)
                    << target.Messages();
                continue;
            }
            ASSERT_TRUE(bKept) << target.Messages() << "\n" << written.GetString();
            EXPECT_EQ(into.GetEntCount(), reg.GetEntCount()) << written.GetString();
            const auto expected = RegisterAsColumns(reg, tokens), got = RegisterAsColumns(into, tokens);
            EXPECT_TRUE(got == expected) << "written:\n"
                                         << written.GetString() << "\nexpected:\n"
                                         << Listed(expected, got) << "got:\n"
                                         << Listed(got, expected);
        }
    }
    EXPECT_EQ(nLayouts, 20);
    EXPECT_EQ(computed,
              (std::set<std::string>{"Animal [s<InbreedingLock>,Yes,i,]", "JabRec <Summary>",
                                     "Mating <ExpectedDateOfBirth>", "Mating <MotherGestationPeriodDescription>",
                                     "Showing <Awards>", "TrialMating <InbreedingCoefficient>"}));
}

// ---- The exchange file ----------------------------------------------------------------------------------

namespace {

// The record's stored fields as texts, a link as the name of the record it leads to; the
// stamps an import gives the records it writes are its own.
std::map<EField, std::string> FieldTexts(CReg& reg, int n, const std::set<EField>& fields = {})
{
    std::map<EField, std::string> out;
    CEnt& e = *reg.GetEnt(n);
    const CFieldArray& stored = reg.GetConfig()->m_fields;
    for (INT_PTR k = 0; k < stored.GetSize(); ++k) {
        const EField field = stored[k];
        if ((!fields.empty() && !fields.count(field)) || e.IsFieldEmpty(field) ||
            (field >= g_date_created && field <= g_tod_updated))
            continue;
        if (IsLinkField(reg, field)) {
            const int linked = e.GetRefOrDefault(field, ENTRY_NONE);
            if (linked != ENTRY_NONE)
                out[field] = Shown(GetLinkTarget(reg, field)->GetEntName(linked));
        } else
            out[field] = Shown(e.GetFieldVal(field)->GetCanonicalText());
    }
    return out;
}

// Every record of the source is in the target under its name, field for field.
void ExpectSameRecords(CReg& source, CReg& target, const std::vector<int>& records, const std::set<EField>& fields = {})
{
    std::map<CString, int> byName;
    for (int n : Entries(target))
        byName[target.GetEntName(n)] = n;
    for (int n : records) {
        const CString name = source.GetEntName(n);
        SCOPED_TRACE(Shown(name));
        const auto found = byName.find(name);
        ASSERT_NE(found, byName.end());
        const std::map<EField, std::string> expected = FieldTexts(source, n, fields),
                                            got = FieldTexts(target, found->second, fields);
        for (const auto& [field, text] : expected)
            EXPECT_EQ(got.count(field) ? got.at(field) : "(none)", text) << source.GetFieldLongLabel(field).GetString();
        for (const auto& [field, text] : got)
            EXPECT_TRUE(expected.count(field)) << source.GetFieldLongLabel(field).GetString() << " given: " << text;
    }
}

}  // namespace

// The exchange file of every animal with the contacts that breed or own them, read into a new
// database: every animal and contact with every field, the contacts with all their roles, the
// animals' sexes (one not known), statuses, titles and links; the contacts linked only as vet,
// seller or buyer come back as the links' names.
TEST(ExchangeRoundTripTest, TheExchangeFileImportsBackWithEveryRecordFieldSexAndRoleEqual)
{
    CBreederDatabase source;
    // The exchange file has a field for the suffix of a name.
    for (int n : source.animals)
        EditEnt(source.doc, source.Reg(breg_animals), n,
                [](CEnt& e) { e.SetTextFieldVal(a_str_namesuffix, "Jr, \"2\""); });
    CExportOPSXSettings written;
    written.m_bIncludeUserFields = TRUE;
    CExportBytes out;
    CImportReport report;
    WriteOPSX(source.doc, source.animals, written, out, report);
    const std::string bytes(out.GetBytes().begin(), out.GetBytes().end());

    CImportInto target;
    ASSERT_TRUE(RunOPSXImport(target.Context("herd.xml"), CImportOPSXSettings(),
                              reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()))
        << target.Messages();
    EXPECT_EQ(target.Reg(breg_animals).GetEntCount(), source.Reg(breg_animals).GetEntCount());
    ExpectSameRecords(source.Reg(breg_animals), target.Reg(breg_animals), source.animals);
    EXPECT_EQ(target.Reg(breg_contacts).GetEntCount(), source.Reg(breg_contacts).GetEntCount());
    ExpectSameRecords(source.Reg(breg_contacts), target.Reg(breg_contacts), source.contacts);
}

// ---- The importable text pedigree ----------------------------------------------------------------------

// The "Importable 4 G" text pedigree of an animal, as Display > Pedigree > Text Pedigree shows it
// and Copy To Clipboard gives it, imported as Database > Import > Text Pedigree does from the
// clipboard (decoded automatically, 4 generations): the subject and each ancestor come back with
// their names (commas and double quotes in them), titles, sexes (the subject's own, one not
// known; a sire a boar, a dam a sow), dates of birth, registration numbers, breeds and links. A
// text pedigree carries nothing else (no breeder, no status, no title style: those come from the
// database it is imported into). It is one line an animal, so a name that holds a line break
// cannot stand in it: that pedigree is refused with the program's message and nothing changes.
TEST(ExchangeRoundTripTest, TheImportableTextPedigreeImportsBackWithEveryAnimalNameSexAndLinkEqual)
{
    CBreederDatabase source;
    CReg& animals = source.Reg(breg_animals);
    const std::set<EField> carried = {a_str_name,         a_str_title_short,  a_str_title_full,
                                      a_flag_male,        a_date_birth,       a_str_regno,
                                      a_str_breeddb_full, a_refanimal_father, a_refanimal_mother};
    const struct {
        size_t subject;
        int nAnimals;  // the subject and its ancestors, each once
        const char* refused;
    } cases[] = {
        {5, 6, nullptr},  // Kit, whose sex is not known
        {6, 6, nullptr},  // Pip(3)
        {7, 0, "Unable to decode pedigree"},
    };
    for (const auto& c : cases) {
        const int subject = source.animals[c.subject];
        SCOPED_TRACE(Shown(animals.GetEntName(subject)));
        CAncTextFormTemplate tmpl(105, "Text Pedigree", 2);
        CTextForm form;
        tmpl.CreateFormForView(0, &animals, form, *tmpl.CreateChoice("", STYLECODE_IMPORTABLE), "ci4");
        CStringArray lines;
        MakeTextFormLines(ExpandTextFormTemplate(animals, subject, form.m_strText), 0, lines);
        CString clipboard;
        for (INT_PTR i = 0; i < lines.GetSize(); ++i)
            clipboard += (i ? "\r\n" : "") + lines[i];

        CImportInto target;
        CReg& into = target.Reg(breg_animals);
        const CImportTextPedSettings settings;
        CTextPedDecoded decoded;
        const CString error = DecodeTextPedigree(PrepareTextPedigree(clipboard), settings, CString(), into, decoded);
        if (c.refused) {
            EXPECT_EQ(error, c.refused);
            EXPECT_EQ(into.GetEntCount(), 0);
            continue;
        }
        ASSERT_EQ(error, "") << clipboard.GetString();
        ASSERT_TRUE(RunTextPedigreeImport(target.Context("the clipboard"), settings, decoded)) << target.Messages();
        EXPECT_EQ(into.GetEntCount(), c.nAnimals) << clipboard.GetString();
        std::vector<int> pedigree = {subject};
        for (size_t i = 0; i < pedigree.size(); ++i)
            for (EField parent : {a_refanimal_father, a_refanimal_mother}) {
                const int n = animals.GetEnt(pedigree[i])->GetRefOrDefault(parent, ENTRY_NONE);
                if (n != ENTRY_NONE && std::find(pedigree.begin(), pedigree.end(), n) == pedigree.end())
                    pedigree.push_back(n);
            }
        ASSERT_EQ(static_cast<int>(pedigree.size()), c.nAnimals);
        ExpectSameRecords(animals, into, pedigree, carried);
    }
}
