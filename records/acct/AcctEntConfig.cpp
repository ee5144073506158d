// The accounting schema: its fields with their labels, keys, widths and flags, its field lists,
// named texts and templates, filled once before any accounting record exists.
#include "resources/breeding/ids/BreedingCommands.h"

#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/EntFieldTable.h"

#include "exchange/layouts/TextLayouts.h"
#include "records/KindSchemaRows.h"
#include "records/RegisterNumbers.h"
#include "records/acct/AcctEnt.h"
#include "records/animal/AnimalEnt.h"
#include "records/contact/ContactEnt.h"

namespace {
// The flag words of the accounting fields that no other kind uses: the transaction date and
// the category must be given, and so must the payee.
constexpr DWORD fldAcctRequired = fldListed | eff_required;
constexpr DWORD fldAcctLinkRequired = fldLink | eff_required;
// For the two flags that CAcctEnt derives itself, from the net income and the payment date:
// hidden, but open to sorting and searching.
constexpr DWORD fldHiddenFlag = eff_hidden | eff_sortable | eff_searchable;
constexpr DWORD fldAcctNotes = fldNotes | eff_inherit;
// The combined words are pinned to their values, so a change to one of the shared flag words stops
// the build here instead of quietly changing the accounting fields.
static_assert(fldAcctRequired == 0x51E);
static_assert(fldAcctLinkRequired == 0x1E);
static_assert(fldHiddenFlag == 0x7);
static_assert(fldAcctNotes == 0x1040C);

// The fields in stored order; the shared user and standard fields go between them.
const SFieldDef s_first[] = {
    {ac_date_acct, "Date", "~Date~", nullptr, nullptr, fdk_date, 10, fldAcctRequired},
    {ac_str_category, "Ctgory", "~Category~", nullptr, nullptr, fdk_text, 15, fldAcctRequired},
    {ac_str_description, "Description", "~Description~", nullptr, nullptr, fdk_text, 20, fldListed},
    {ac_str_num, "Num", "~Num~", nullptr, nullptr, fdk_text, 0, fldListed},
    {ac_str_vatcode, "VATCode", "~VAT~ ~TaxCode~", nullptr, nullptr, fdk_text, 0, fldListed},
    {ac_str_vatrate, "VATRate", "~VAT~ ~TaxRate~", nullptr, nullptr, fdk_text, 0, fldListed},
};
// A table of its own because the notes are stored after user fields 1 to 3, which
// BuildAcctEntConfig adds between s_first and this row.
const SFieldDef s_notes[] = {
    {g_strmulti_notes, "Notes", "~Notes~", nullptr, nullptr, fdk_text, 0, fldAcctNotes},
};
// The second text of a row is its key, by which title templates, export layouts and the summary
// refer to the field; renaming one breaks those references. The fifth entry, where given, is a
// shorter label, such as "~Net~ ~ShortIncome~" for the net income.
const SFieldDef s_main[] = {
    {ac_currency_expensegross, "GrossExpense", "~Gross~ ~Expense~", nullptr, "~Gross~ ~ShortExpense~", fdk_currency, 8,
     fldListed},
    {ac_currency_expensenet, "NetExpense", "~Net~ ~Expense~", nullptr, "~Net~ ~ShortExpense~", fdk_currency, 8,
     fldListed},
    {ac_currency_expensevat, "VATExpense", "~VAT~ ~Expense~", nullptr, "~VAT~ ~ShortExpense~", fdk_currency, 8,
     fldListed},
    {ac_currency_incomegross, "GrossIncome", "~Gross~ ~Income~", nullptr, "~Gross~ ~ShortIncome~", fdk_currency, 8,
     fldListed},
    {ac_currency_incomenet, "NetIncome", "~Net~ ~Income~", nullptr, "~Net~ ~ShortIncome~", fdk_currency, 8, fldListed},
    {ac_currency_incomevat, "VATIncome", "~VAT~ ~Income~", nullptr, "~VAT~ ~ShortIncome~", fdk_currency, 8, fldListed},
    {ac_flag_expense, "IsExpense", "~Expense~?", nullptr, "~ShortExpense~?", fdk_words, 4, fldHiddenFlag},
    {ac_flag_paid, "Paid", "~Paid~?", nullptr, nullptr, fdk_yesno, 4, fldHiddenFlag},
    {ac_date_paid, "DatePaid", "~DatePaid~", nullptr, nullptr, fdk_date, 10, fldListed},
    {ac_date_entered, "DateEntered", "~DateEntered~", nullptr, nullptr, fdk_date, 10, fldPlain},
    {ac_tod_entered, "TimeEntered", "~TimeEntered~", nullptr, nullptr, fdk_time, 8, fldPlain},
    {ac_refcontact_link, "Contact", "~Contact~", nullptr, nullptr, fdk_link, 20, fldAcctLinkRequired},
    {ac_refanimal_link, "Radu", "~Animal~", nullptr, nullptr, fdk_link, 18, fldLink},
    {ac_refcontact_user, "LicUser", "~User~", nullptr, nullptr, fdk_link, 20, fldLink},
};

// One row for each fdk_link field of s_main. Payee and user both lead to the contacts register, so
// only their reference numbers tell the two relations apart.
const SFieldLinkDef s_links[] = {
    {ac_refcontact_link, breg_contacts, ref_ac_contact, "contact", 0, ID_PVDOC_GOTO_CONTACTS},
    {ac_refanimal_link, breg_animals, ref_ac_animal, "~animal~", 0, ID_PVDOC_GOTO_ANIMALS},
    {ac_refcontact_user, breg_contacts, ref_ac_user, "user", 0, ID_PVDOC_GOTO_CONTACTS},
};
// Stops the build when the shared reference numbers are changed.
static_assert(ref_ac_contact == 23 && ref_ac_animal == 22 && ref_ac_user == 31);

// Clear: income, set: expense.
const SFieldWordsDef s_words[] = {
    {ac_flag_expense, "~Expense~", "E", "~Income~", "I", -1, -1, -1},
};
// Given to RegisterFieldDefs with each of the three row tables, although only s_main has link and
// words fields.
const SFieldTableParts s_parts = {s_links, s_words, nullptr};
const SExtraColumnDef s_extraColumns[] = {{"Record ID", "<RecordID>", 0}};

constexpr UINT IDI_ACCOUNTS = 1550;

// The text-export layouts every register of the kind starts with.
void AddAcctExportLayouts(CEntConfig& c)
{
    // Names such as ContactFullName, LicUserFullName and RaduShortTitledName are no fields of this
    // kind. They are a link's key followed by a named text of the linked record, which
    // BuildAcctEntConfig copies in before it adds these layouts.
    static const LPCTSTR sample[] = {"Date",       "ContactFullName", "LicUserFullName", "RaduShortTitledName",
                                     "Num",        "Ctgory",          "Description",     "NetExpense",
                                     "VATExpense", "GrossExpense",    "NetIncome",       "VATIncome",
                                     "GrossIncome"};
    // The 13 is the number of names in the array above and has to change with it.
    c.AddDefaultExportLayout("Sample", CExportTextFileLayout::MakeDefinitions(sample, 13, FALSE), TRUE, FALSE);
    c.AddDefaultExportLayout(
        "CustomSample",
        CExportTextFileLayout::MakeDefinition("<Date>,<Contact>,<Description>,<GrossExpense>,<GrossIncome>"), TRUE,
        TRUE);
}

// Fills the empty schema in one pass: settings and lists, fields, names and templates, then texts
// borrowed from the linked kinds. The attribute word combines the layout version as low byte with
// 1 as high byte, 0x0103 for version 3. Raising the version also means giving OlderFields in
// AcctEnt.cpp the lists of the version left behind.
void BuildAcctEntConfig(CEntConfig& c)
{
    // 1. Kind settings and field lists.
    c.m_strKindKey = "Acct";
    c.m_pEntClass = RUNTIME_CLASS(CAcctEnt);
    c.m_nKindAttributeNumber = 65;
    // Layout version 3; versions above 1 carry one more header byte.
    c.m_wKindAttributes = MAKEWORD(ACCT_LAYOUT_VERSION, 1);
    // The closing 0 ends the list, so a new field has to go before it.
    c.SetFieldListWithUserFields(TRUE, ac_date_acct, ac_str_category, ac_str_num, ac_str_description,
                                 ac_currency_expensegross, ac_currency_expensenet, ac_currency_expensevat,
                                 ac_currency_incomegross, ac_currency_incomenet, ac_currency_incomevat, ac_date_paid,
                                 ac_refcontact_link, ac_refanimal_link, 0);
    // The 0 comes at once here, so this list names no field.
    c.SetFieldList(TRUE, 0);
    c.AppendFieldList(ac_str_category, ac_str_description, g_str_u1, g_str_u2, g_str_u3, g_str_u4, g_str_u5, 0);
    // Each pair is a field of this record and, for a link, the field of the linked record that
    // goes with it: the contact's surname, the animal's name. The description is the record's own
    // text and has 0 there.
    c.AddPackedPair(ac_str_description, 0);
    c.AddPackedPair(ac_refcontact_link, c_str_surname);
    c.AddPackedPair(ac_refanimal_link, a_str_name);

    // 2. The fields, in stored order.
    RegisterFieldDefs(c, s_first, s_parts);
    // The order of these calls is the stored order: six fields of the kind, user fields 1 to 3,
    // the notes, the amounts with flags, dates and links, the later user fields, the standard
    // fields. Moving a call would move the fields in the records.
    c.AddUserFields1To3();
    RegisterFieldDefs(c, s_notes, s_parts);
    RegisterFieldDefs(c, s_main, s_parts);
    AddLaterUserFields(c);
    c.AddStandardFields();

    // 3. Names, icons and templates.
    c.m_primaryField = ac_str_category;
    c.m_nKindValue2 = IDI_ACCOUNTS;
    c.m_nKindCommandId = ID_PVDOC_GOTO_ACCTS;
    c.m_nKindCode1 = c.m_nKindCode2 = 0x1D00;
    c.m_nKindValue1 = breg_accts;
    c.m_strSingularName = "accounting record";
    c.m_strPluralName = "accounting records";
    c.m_kindCodeByte = 160;  // the first byte of every stored accounting record
    CString title;
    // Format puts the five names in from left to right and turns %% into a single %, so the
    // category part becomes "[:e:%, :[m<Ctgory>]]". Another placeholder needs its argument at the
    // same position.
    title.Format("%s, %s, [:e:%%, :[m%s]][e,[m~net~ ~expense~] ,[m%s]] [e,[m~net~ ~income~] ,[m%s]]", "<Date>",
                 "<ContactFullName>", "<Ctgory>", "<NetExpense>", "<NetIncome>");
    // The terms between tildes are replaced now, while the schema is built; the names in angle
    // brackets stay for each record to fill.
    c.SetTitleTemplate(ExpandTerms(title));
    c.SetShortTitleTemplate(ExpandTerms(title));

    // 4. Named texts: the animal's under "Radu", the contact's under "Contact" and "LicUser".
    c.AddNamedString("Record ID", "RecordID", FALSE, TRUE);
    c.AddNamedString("Tags", "Tags", FALSE, FALSE);
    AddExtraColumns(c, s_extraColumns);
    // Asking for the animal and contact schemas builds them if need be, so their builders must not
    // ask for the accounting schema, which is still unfinished here. The prefixes keep payee and
    // user apart, as both are contacts.
    GetAnimalEntConfig().CopyNamedStringsTo(c, "~Animal~", "Radu", TRUE);
    GetContactEntConfig().CopyNamedStringsTo(c, "~Contact~", "Contact", TRUE);
    GetContactEntConfig().CopyNamedStringsTo(c, "~User~", "LicUser", FALSE);
    // Runs when the last field and named text are in; new ones belong above this line.
    c.BuildIndexes();
    PublishFieldFlags(c);
    AddAcctExportLayouts(c);
}
}  // namespace

CEntConfig& GetAcctEntConfig()
{
    // The builder runs on the first call; later calls get the same schema. The constructor of
    // CAcctEnt comes through here, so no record exists without it.
    return SchemaBuiltOnce<&BuildAcctEntConfig>();
}
