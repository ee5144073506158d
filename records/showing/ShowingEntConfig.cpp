// The show record schema: its fields with their labels, keys, widths and flags in stored order,
// the field lists, the names of the linked animal and contacts under their prefixes and the extra
// columns, filled once before any show record exists.
#include "resources/breeding/ids/BreedingCommands.h"

#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/EntFieldTable.h"

#include "exchange/layouts/TextLayouts.h"
#include "records/KindSchemaRows.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"
#include "records/contact/ContactEnt.h"
#include "records/showing/ShowingEnt.h"

namespace {
// The flag words of this kind that the shared names do not cover.
constexpr DWORD fldRequiredLink = fldLink | eff_required;
// Each of these words adds a flag to a shared one: fldDate is 0x8050E, and the required flag adds
// 0x10, which makes 0x8051E.
constexpr DWORD fldRequiredDate = fldDate | eff_required;
constexpr DWORD fldRequiredText = fldListed | eff_required;
constexpr DWORD fldNotesListed = fldNotes | eff_inherit;
constexpr DWORD fldAward = fldListed | eff_defaultno;
// The asserts pin the finished words, the shared ones included. A change to a shared flag then
// stops the build here instead of quietly altering how the fields of this kind behave.
static_assert(fldRequiredLink == 0x1E);
static_assert(fldRequiredDate == 0x8051E);
static_assert(fldRequiredText == 0x51E);
static_assert(fldLink == 0xE);
static_assert(fldListed == 0x50E);
static_assert(fldListedMore == 0x70E);
static_assert(fldNotesListed == 0x1040C);
static_assert(fldNotes == 0x1000C);
static_assert(fldNotesMore == 0x1020C);
static_assert(fldDate == 0x8050E);
static_assert(fldAward == 0x2050E);
static_assert(fldHiddenDefaultNo == 0x20001);

// In the order of the table of the kind; the user fields are registered between the rows.
const SFieldDef s_first[] = {
    {s_refanimal_animal, "Radu", "~Animal~", nullptr, nullptr, fdk_link, 28, fldRequiredLink},
    {s_date_show, "ShowDate", "~Show~ ~Date~", nullptr, "~Date~", fdk_date, 10, fldRequiredDate},
    {s_str_showname, "ShowName", "~Show~ ~Name~", nullptr, "~Show~", fdk_text, 20, fldRequiredText},
    {s_str_classname, "ClassName", "~Class~ ~Name~", nullptr, "~Class~", fdk_text, 20, fldRequiredText},
    {s_refcontact_judge, "Judge", "~Judge~", nullptr, nullptr, fdk_link, 20, fldLink},
    {s_refcontact_manager, "ShowManager", "~ShowManager~", nullptr, nullptr, fdk_link, 20, fldLink},
    {s_refcontact_organisingbody, "OrganisingBody", "~Organising~ ~Body~", nullptr, nullptr, fdk_link, 20, fldLink},
    {s_refcontact_bisjudge, "BISJudge", "~BIS~ ~Judge~", nullptr, nullptr, fdk_link, 20, fldLink},
    {s_refcontact_bobjudge, "BOBJudge", "~BOB~ ~Judge~", nullptr, nullptr, fdk_link, 20, fldLink},
    {s_str_placing, "Placing", "~Placing~", nullptr, nullptr, fdk_text, 0, fldListed},
    {s_str_otheraward, "OtherAwards", "~Other~ ~Awards~", nullptr, nullptr, fdk_text, 0, fldListed},
};
// Rows are registered from top to bottom, and that is the stored order, so a row must not be moved
// or slipped in between others. The second value is the key that layouts, title and export
// templates use as plain text, and it can differ from the id: s_flag_male is "Sex" and
// s_flag_cc_reserve is "CCWithheld". Renaming a key means finding each such text by hand.
const SFieldDef s_middle[] = {
    {s_str_classnumber, "ClassNumber", "~Class~ ~ShortNumber~", nullptr, nullptr, fdk_text, 0, fldListed},
    {s_strmulti_judgescomments, "Comments", "~JudgesComments~", nullptr, nullptr, fdk_text, 0, fldNotesListed},
    {s_str_catalognumber, "CtlogNumber", "~Catalogue~ ~ShortNumber~", nullptr, "~Catalogue~.", fdk_text, 0, fldListed},
    {s_str_numentered, "NumberEntered", "#~Entered~", nullptr, nullptr, fdk_text, 0, fldListed},
    {s_str_numshown, "NumberShown", "#~Shown~", nullptr, nullptr, fdk_text, 0, fldListed},
    {s_str_sponsor, "Sponsor", "~Sponsor~", nullptr, nullptr, fdk_text, 0, fldListedMore},
    {s_str_points, "Points", "~Points~", nullptr, nullptr, fdk_text, 0, fldListed},
    {g_strmulti_notes, "Notes", "~Notes~", nullptr, nullptr, fdk_text, 0, fldNotes},
    {s_strmulti_location, "ShowLocation", "~Show~ ~Location~", nullptr, "~Location~", fdk_text, 0, fldNotesMore},
    {s_str_type, "Type", "~Class~ ~Type~", nullptr, "~Type~", fdk_text, 8, fldListed},
    {s_str_showstatus, "Status", "~ShowStatus~", nullptr, nullptr, fdk_text, 8, fldListed},
    {s_str_showkind, "Kind", "~ShowKind~", nullptr, nullptr, fdk_text, 8, fldListed},
    {s_date_entered, "EnteredDate", "~Date~ ~Entered~", nullptr, nullptr, fdk_date, 10, fldDate},
    {s_date_closing, "ClosingDate", "~ClosingDate~", nullptr, nullptr, fdk_date, 10, fldDate},
    {s_currency_entryfee, "EntryFee", "~EntryFee~", nullptr, nullptr, fdk_currency, 8, fldListed},
    {s_currency_prizemoney, "PrizeMoney", "~PrizeMoney~", nullptr, nullptr, fdk_currency, 8, fldListed},
    {s_flag_cc, "CC", "~CC~", nullptr, nullptr, fdk_yesno, 4, fldAward},
    {s_flag_cc_reserve, "CCWithheld", "~CCwithheld~", nullptr, nullptr, fdk_yesno, 4, fldAward},
    {s_flag_gcc, "GCC", "~GCC~", nullptr, nullptr, fdk_yesno, 4, fldAward},
    {s_flag_gcc_reserve, "GCCReserve", "~GCCwithheld~", nullptr, nullptr, fdk_yesno, 4, fldAward},
    {s_flag_bob, "BOB", "~BestOfBreed~", nullptr, "~BOB~", fdk_yesno, 4, fldAward},
    {s_flag_bis, "BIS", "~BestInShow~", nullptr, "~BIS~", fdk_yesno, 4, fldAward},
    // The marks of the follow-up records made when the record was saved; no page shows them.
    {s_flag_hasaddedprizemoneyacctent, "HasAddedPrizeMoneyAccountingRecord", "Has Added Prize Money Accounting Record",
     nullptr, nullptr, fdk_yesno, 4, fldHiddenDefaultNo},
    {s_flag_hasaddedentryfeeacctent, "HasAddedEntryFeeAccountingRecord", "Has Added Entry Fee Accounting Record",
     nullptr, nullptr, fdk_yesno, 4, fldHiddenDefaultNo},
    {s_flag_hasaddedapptent, "HasAddedAppointmentRecord", "Has Added Appointment/Task Record", nullptr, nullptr,
     fdk_yesno, 4, fldHiddenDefaultNo},
    // The sex the class is open to: set males, clear females, unset either.
    {s_flag_male, "Sex", "~Sex~", nullptr, nullptr, fdk_words, 8, fldListed},
    {s_flag_bis_reserve, "RBIS", "~ReserveBestInShow~", nullptr, "~RBIS~", fdk_yesno, 4, fldAward},
    {s_flag_bob_reserve, "RBOB", "~ReserveBestOfBreed~", nullptr, "~RBOB~", fdk_yesno, 4, fldAward},
};
// Kept apart from the other rows because it is registered after the later user fields, the place
// where stored layouts from version 9 on have it.
const SFieldDef s_shadow[] = {
    {s_str_points_shadow, "ShadowPoints", "Shadow Points", nullptr, nullptr, fdk_text, 0, eff_hidden},
};
// One row for each fdk_link field of s_first; a new link field needs its row here as well. The BIS
// and BOB judges share the role crole_judge with the class judge, but each has a ref id of its
// own, so the three links stay distinct.
const SFieldLinkDef s_links[] = {
    {s_refanimal_animal, breg_animals, ref_s_animal, "~animal~", 0, ID_PVDOC_GOTO_ANIMALS},
    {s_refcontact_judge, breg_contacts, ref_s_judge, "judge", crole_judge, ID_PVDOC_GOTO_CONTACTS},
    {s_refcontact_manager, breg_contacts, ref_s_manager, "~showmanager~", crole_showmanager, ID_PVDOC_GOTO_CONTACTS},
    {s_refcontact_organisingbody, breg_contacts, ref_s_organisingbody, "~organising~ body", crole_organisingbody,
     ID_PVDOC_GOTO_CONTACTS},
    {s_refcontact_bisjudge, breg_contacts, ref_s_bisjudge, "BIS judge", crole_judge, ID_PVDOC_GOTO_CONTACTS},
    {s_refcontact_bobjudge, breg_contacts, ref_s_bobjudge, "BOB judge", crole_judge, ID_PVDOC_GOTO_CONTACTS},
};
// Serves the one fdk_words field of the tables. The male words come first, for a set flag, and the
// female words after them, for a clear one.
const SFieldWordsDef s_words[] = {
    {s_flag_male, "~MaleAnimal~", "~MaleAnimalLetter~", "~FemaleAnimal~", "~FemaleAnimalLetter~", -1, -1, -1},
};
// The same parts go with all three field tables, although the links belong to rows of s_first and
// the words to a row of s_middle.
const SFieldTableParts s_parts = {s_links, s_words, nullptr};
// These columns are given as templates because no row of the field tables stands for them; the
// awards, for one, are put together from several flags and a text.
const SExtraColumnDef s_extraColumns[] = {{"Record ID", "<RecordID>", 0}, {"~Awards~", "<Awards>", 1}};

// The text-export layouts every register of the kind starts with.
void AddShowingExportLayouts(CEntConfig& c)
{
    // Names of linked records are written as prefix and name together: JudgeFullName is the
    // FullName of the contact under "Judge". They must match what the schema registers.
    static const LPCTSTR sample[] = {
        "RaduShortTitledName", "ShowName", "ShowDate",  "ClassName", "JudgeFullName", "Placing", "Awards",
        "OtherAwards",         "Points",   "PrizeMoney"};
    // The 10 is the number of names in the array above and has to be changed along with it.
    c.AddDefaultExportLayout("Sample", CExportTextFileLayout::MakeDefinitions(sample, 10, FALSE), TRUE, FALSE);
    // Here the whole line is one template, commas included, where the layout above is made from a
    // list of names.
    c.AddDefaultExportLayout(
        "CustomSample",
        CExportTextFileLayout::MakeDefinition(
            "<RaduName>,<RaduType>,<ShowDate>,<ShowName>,<ClassName>,<Sex>,<Type>,<Placing>,<JudgeFullName>"),
        TRUE, TRUE);
}

// Works on an empty schema and in a fixed sequence: settings, fields in stored order, titles, then
// the names borrowed from the animal and contact schemas. The export layouts come last, when the
// names they mention have been registered.
void BuildShowingEntConfig(CEntConfig& c)
{
    // 1. Kind settings and the field lists.
    c.m_nKindValue1 = breg_showings;
    c.m_nKindCode1 = c.m_nKindCode2 = 0x1700;
    c.m_strKindKey = "Showing";
    c.m_pEntClass = RUNTIME_CLASS(CShowingEnt);
    // The closing 0 ends the list, as it does in the field list calls below; a field added after
    // it would not count.
    c.m_extraFields.SetFields(s_str_showname, s_strmulti_judgescomments, s_str_classname, s_str_placing,
                              s_strmulti_location, s_str_sponsor, g_str_u1, g_str_u2, g_str_u3, g_str_u4, g_str_u5, 0);
    // MAKEWORD takes the low byte first, so version 10 gives 0x0A below and 7 gives 0x07 above.
    // Swapped arguments would store 0x0A07.
    c.m_wKindAttributes = MAKEWORD(SHOWING_LAYOUT_VERSION, SHOWING_EXTRA_BYTE_VERSION);
    // Stops the build when either constant changes, as a reminder that stored records depend on
    // both. A higher layout version also needs its predecessor's fields in
    // CShowingEnt::GetOlderLayoutFields.
    static_assert(SHOWING_LAYOUT_VERSION == 10 && SHOWING_EXTRA_BYTE_VERSION == 7, "the stored attributes are 0x070A");
    c.m_nKindAttributeNumber = 65;
    c.SetFieldListWithUserFields(TRUE, s_refanimal_animal, s_date_show, s_str_showname, s_str_classname,
                                 s_refcontact_judge, s_str_placing, 0);
    // Nothing but the terminator, so this second list is set to empty.
    c.SetFieldList(TRUE, 0);
    // A link is paired with the name field of the record it points to, the animal's name or the
    // contact's surname. The show and class names are texts of the record itself and have 0 in
    // that place.
    c.AddPackedPair(s_refanimal_animal, a_str_name);
    c.AddPackedPair(s_str_showname, 0);
    c.AddPackedPair(s_str_classname, 0);
    c.AddPackedPair(s_refcontact_judge, c_str_surname);

    // 2. The fields, in stored order.
    RegisterFieldDefs(c, s_first, s_parts);
    // User fields 1 to 3 belong exactly here, between the other awards and the class number.
    // GetOlderLayoutFields lists g_str_u1 to g_str_u3 at the same point of its texts.
    c.AddUserFields1To3();
    RegisterFieldDefs(c, s_middle, s_parts);
    // The remaining user fields follow the kind's own rows, as they do in stored layouts from
    // version 8 on. Registering them earlier would shift the fields after them.
    AddLaterUserFields(c);
    RegisterFieldDefs(c, s_shadow, s_parts);
    c.AddStandardFields();

    // 3. Names: a record is its animal, its show and its class.
    c.m_primaryField = s_str_showname;
    c.m_nKindValue2 = 1556;  // icon
    c.m_nKindCommandId = ID_PVDOC_GOTO_SHOWINGS;
    c.m_strSingularName = "show record";
    c.m_strPluralName = "show records";
    c.m_kindCodeByte = 150;
    c.m_dReal = 0.5;
    // Gives a title such as "Rex, Spring Show, 1 May, Open Dog", the date in whatever format the
    // date field uses. The column heading below names the same four parts in the same order, so
    // the two must change together.
    c.SetTitleTemplate("<RaduShortTitledName>, <ShowName>, <ShowDate>, <ClassName>");
    // The terms are expanded while the schema is built, which happens once, so the heading keeps
    // the wording in force at that moment.
    c.m_strTitleColumnHeading = ExpandTerms("~Name~, ~Show~ ~Name~, ~Show~ ~Date~, ~Class~");

    // 4. The linked records' names under their prefixes, the awards and the extra columns.
    GetAnimalEntConfig().CopyNamedStringsTo(c, "~Animal~", "Radu", TRUE);
    // One contact schema is copied five times under different prefixes. The prefix alone tells
    // JudgeFullName from BISJudgeFullName, so each must be unique, and each equals the key of its
    // link field.
    const CEntConfig& contacts = GetContactEntConfig();
    contacts.CopyNamedStringsTo(c, "~Judge~", "Judge", TRUE);
    contacts.CopyNamedStringsTo(c, "~BIS~ ~Judge~", "BISJudge", FALSE);
    contacts.CopyNamedStringsTo(c, "~BOB~ ~Judge~", "BOBJudge", FALSE);
    contacts.CopyNamedStringsTo(c, "~ShowManager~", "ShowManager", FALSE);
    contacts.CopyNamedStringsTo(c, "~Organising~ ~Body~", "OrganisingBody", FALSE);
    // Registers a name without a field behind it. CShowingEnt::GetAttribute answers to this same
    // name, so the two spellings must agree.
    c.AddNamedString("~Awards~", "Awards", TRUE, FALSE);
    AddExtraColumns(c, s_extraColumns);
    FinishKindSchema(c);
    AddShowingExportLayouts(c);
}
}  // namespace

CEntConfig& GetShowingEntConfig()
{
    // The build function is the template argument, which gives this kind a schema of its own;
    // callers share that one object by reference, and a change made through it is seen by them
    // all.
    return SchemaBuiltOnce<&BuildShowingEntConfig>();
}
