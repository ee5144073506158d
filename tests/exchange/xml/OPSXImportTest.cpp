// Reading the exchange file: what this program writes comes back equal (every field kind, the
// contacts, text beyond Latin-9, a comma-decimal locale), a second import adds nothing, the
// animal's extras read as the file means them, and damaged or hostile files stop with a message
// naming the line and change nothing.
#include "foundation/CurrencyText.h"

#include "tests/exchange/DamagedInput.h"
#include "tests/exchange/xml/OPSXTestSupport.h"
#include "tests/support/ScopedTerms.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <tuple>

namespace {

// Each animal as one line of its fields' texts (the record dates and source left out: an import
// sets its own), with its parents and contacts by name; sorted.
std::vector<std::string> Describe(CContactTestDoc& doc)
{
    // This list decides what "equal" means in the round-trip and damage tests: a field missing
    // from it can change in an import without a test failing. Pictures 3 and 4, for example, are
    // not compared.
    static const EField kFields[] = {a_str_name,
                                     a_flag_male,
                                     a_flag_entire,
                                     a_currency_saleprice,
                                     a_currency_purchaseprice,
                                     a_date_birth,
                                     a_str_cage,
                                     a_strmulti_healthnotes,
                                     a_str_title_full,
                                     a_str_title_short,
                                     a_str_title_highlightstyle,
                                     a_strmulti_additionaltitles,
                                     a_str_additionaltitles_highlightstyle,
                                     a_strpath_picture1,
                                     a_strpath_picture2,
                                     a_strmulti_wins,
                                     a_str_regno,
                                     a_date_registered,
                                     a_str_regcountry,
                                     a_str_regbody,
                                     a_str_regno2,
                                     a_date_registered2,
                                     a_str_regbody2,
                                     a_str_breeddb_full,
                                     a_str_breeddb_short,
                                     g_strmulti_notes,
                                     g_str_u1,
                                     g_date_u1,
                                     g_flag_u1,
                                     g_currency_u1,
                                     g_int_u1};
    std::vector<std::string> out;
    CReg& animals = doc.Animals();
    for (int e : AllEntries(animals)) {
        CEnt& a = *animals.GetEnt(e);
        std::string line;
        // An empty field still takes its place as "-", so a value that lands in the wrong field
        // changes the line instead of sliding into a neighbour's column.
        for (EField f : kFields)
            line += std::string(a.IsFieldEmpty(f) ? "-" : a.GetFieldVal(f)->GetCanonicalText().GetString()) + "|";
        // Parents are stored as entry numbers, which need not agree between two databases. The
        // parent's name stands in for the number, which works as long as names within a herd are
        // distinct.
        for (EField link : {a_refanimal_father, a_refanimal_mother}) {
            const int n = a.GetRefOrDefault(link, ENTRY_NONE);
            line +=
                std::string(n == ENTRY_NONE ? "-" : animals.GetEnt(n)->GetTextFieldVal(a_str_name).GetString()) + "|";
        }
        // Just these two contact links are compared; a vet or second breeder that went astray
        // would not show here.
        for (EField link : {a_refcontact_breeder, a_refcontact_owner}) {
            const int n = a.GetRefOrDefault(link, ENTRY_NONE);
            line += std::string(n == ENTRY_NONE ? "-" : doc.Contact(n).GetFullName().GetString()) + "|";
        }
        out.push_back(line);
    }
    // Sorting takes the entries' order out of the comparison. Equal lines are kept, so an animal
    // stored twice still makes the lists differ.
    std::sort(out.begin(), out.end());
    return out;
}

// Full names alone, sorted and with repeats kept: a contact stored twice gives two equal entries
// and fails a comparison, while a changed address goes unnoticed.
std::vector<std::string> ContactNames(CContactTestDoc& doc)
{
    std::vector<std::string> out;
    for (int e : AllEntries(doc.Contacts()))
        out.push_back(doc.Contact(e).GetFullName().GetString());
    std::sort(out.begin(), out.end());
    return out;
}

// A value the animal's read hook gave, by field and link field; "<none>" when it gave none.
std::string Of(const std::map<std::pair<int, int>, std::string>& fields, int field, int link)
{
    // The lookup tells a field that was not assigned from one assigned an empty text, which a
    // plain default would blur.
    const auto it = fields.find({field, link});
    return it == fields.end() ? "<none>" : it->second;
}

// Restores the currency settings a test changed.
struct CCurrencyLocale {
    // The member initializer copies the settings before the constructor's body changes the two
    // symbols; that order is what gives the destructor the old values to put back.
    CCurrencySettings saved = GetCurrencySettings();
    CCurrencyLocale(const char* decimal, const char* group)
    {
        GetCurrencySettings().m_strDecimalSymbol = decimal;
        GetCurrencySettings().m_strGroupSymbol = group;
    }
    // The restore also happens when a failed ASSERT leaves the test early, so later tests in the
    // same process do not inherit the comma.
    ~CCurrencyLocale() { GetCurrencySettings() = saved; }
};

// Random animals with a value in every field kind, texts beyond Latin-9 among them.
void MakeRandomHerd(CContactTestDoc& doc, int nAnimals, int nContacts)
{
    // The seed is fixed, so a failing herd comes back on the next run of the same build. Adding or
    // moving a pick() call changes the values drawn after it.
    std::mt19937 rng(56);
    // Gives 0 to n - 1, so pick(2) is a coin toss and pick(100) serves for cents. n must not be 0,
    // which means a herd needs at least one contact.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // UTF-8 texts of three kinds: letters that Latin-9 has (é, €, Š, ë), characters it lacks
    // (Cyrillic, Chinese, the curly apostrophe), and the characters & < > that XML must escape.
    static const char* const kWords[] = {"Amber",
                                         "Bl\xC3\xA9",
                                         "\xD0\x96\xD1\x83\xD1\x87\xD0\xBA\xD0\xB0",
                                         "\xE2\x82\xAC uro",
                                         "\xC5\xA0pot",
                                         "It\xE2\x80\x99s",
                                         "Tom & <Jerry>",
                                         "\xE4\xB8\xAD\xE6\x96\x87",
                                         "Zo\xC3\xAB"};
    // The 9 is the length of kWords and has to change with it: a smaller number leaves words
    // untested, a larger one reads past the array.
    auto word = [&] { return CString(kWords[pick(9)]); };
    std::vector<int> contacts;
    for (int i = 0; i < nContacts; ++i) {
        CString surname;
        // The index makes each surname distinct even when the same word is drawn twice, so that a
        // name identifies one contact in the comparisons. Contacts with an odd index also get a
        // title.
        surname.Format("%s%d", word().GetString(), i);
        contacts.push_back(AddContact(doc, {i % 2 ? "Mr" : "", "Ann", surname}, 1));
    }
    std::vector<int> animals;
    CRegDocBatch batch(&doc, 1);
    for (int i = 0; i < nAnimals; ++i) {
        CEnt* e = doc.Animals().NewEnt();
        CString name;
        // The index keeps names unique, as in "Amber 0" and "Amber 7"; parents are compared by
        // name, so two animals sharing one could hide a wrong link.
        name.Format("%s %d", word().GetString(), i);
        e->SetTextFieldVal(a_str_name, name);
        e->SetBOOLFieldVal(a_flag_male, pick(2));
        e->SetBOOLFieldVal(a_flag_entire, pick(2));
        // Sale prices reach 1999999.99, well into the range where a locale's thousands separator
        // would appear; purchase prices stay below 100 but may be negative.
        e->SetCurrencyFieldVal(a_currency_saleprice, MakeCurrencyAmount(pick(2000000), pick(100), false), 1);
        e->SetCurrencyFieldVal(a_currency_purchaseprice, MakeCurrencyAmount(pick(100), pick(100), pick(2)), 1);
        // Months run from 0 to 12 and days from 0 to 28, so dates with a zero month or day are
        // among them. Stopping at 28 avoids days that some month lacks.
        e->SetDateFieldVal(a_date_birth, 1990 + pick(30), pick(13), pick(29));
        e->SetTextFieldVal(a_str_cage, word());
        e->SetTextFieldVal(a_strmulti_healthnotes, word() + "\r\n" + word());
        // Full title, short title and style are set together or not at all. The import fills in
        // the partners of a lone short title, so a half-set title would come back with more than
        // it left with.
        if (pick(2)) {
            e->SetTextFieldVal(a_str_title_full, "Grand " + word());
            e->SetTextFieldVal(a_str_title_short, "G" + word());
            e->SetTextFieldVal(a_str_title_highlightstyle, pick(2) ? "Bold" : "Default");
        }
        if (pick(2)) {
            e->SetTextFieldVal(a_strmulti_additionaltitles, word() + "\r\n" + word());
            e->SetTextFieldVal(a_str_additionaltitles_highlightstyle, "Default");
        }
        e->SetTextFieldVal(a_strpath_picture1, "pics/" + word() + ".jpg");
        e->SetTextFieldVal(a_strmulti_wins, "Best " + word() + "\r\nSecond");
        e->SetTextFieldVal(a_str_regno, word() + "-1");
        e->SetDateFieldVal(a_date_registered, 2000 + pick(20), 1 + pick(12), 1 + pick(28));
        e->SetTextFieldVal(a_str_regcountry, "France");
        e->SetTextFieldVal(a_str_regbody, "Club " + word());
        if (pick(2))
            e->SetDateFieldVal(a_date_registered2, 2010, 5, 0);  // a registration of its date only
        e->SetTextFieldVal(a_str_breeddb_full, word() + " Rex");
        e->SetTextFieldVal(a_str_breeddb_short, "R");
        e->SetTextFieldVal(g_strmulti_notes, "Note " + word() + "\r\n\r\nend");
        e->SetTextFieldVal(g_str_u1, word());
        e->SetDateFieldVal(g_date_u1, 2001, 2, 3);
        e->SetBOOLFieldVal(g_flag_u1, pick(2));
        e->SetCurrencyFieldVal(g_currency_u1, MakeCurrencyAmount(pick(5000), 5, true), 1);
        // Covers -1000000 to 999999, so both signs are tried.
        e->SetIntFieldVal(g_int_u1, pick(2000000) - 1000000);
        // A parent is drawn from animals made earlier, and this one joins the list further down,
        // so the herd can hold neither a loop nor an animal that is its own parent. The first
        // animal has none.
        if (!animals.empty() && pick(3)) {
            const int parent = animals[static_cast<size_t>(pick(static_cast<int>(animals.size())))];
            // The parent's sex picks the link: "t" in its male flag makes it the father, anything
            // else the mother. Each animal therefore gets at most one parent.
            e->SetRefFieldVal(doc.Animals().GetEnt(parent)->GetFieldVal(a_flag_male)->GetCanonicalText() == "t"
                                  ? a_refanimal_father
                                  : a_refanimal_mother,
                              parent);
        }
        // About three animals in four get a breeder and half get an owner, so some have neither,
        // and a contact may end up linked by nobody.
        if (pick(4))
            e->SetRefFieldVal(a_refcontact_breeder, contacts[static_cast<size_t>(pick(nContacts))]);
        if (pick(2))
            e->SetRefFieldVal(a_refcontact_owner, contacts[static_cast<size_t>(pick(nContacts))]);
        animals.push_back(e->GetEntryNo());
        doc.Animals().AddNewEnt(e);
    }
    batch.End(1, 0, 0);
}

std::string GoodFile()
{
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n\r\n"
           "<opsg version='2' source='pedivar'>\r\n"
           " <data>\r\n"
           "  <t tid='1'>\r\n"
           "   <record><f fid='500'>Ace</f><f fid='502'>1</f><f fid='611' format='%a.%b'>12.50</f></record>\r\n"
           "   <record><f fid='500'>Bea</f><f fid='506'>Ace</f><g><f fid='530'>R1</f></g>"
           "<g><f fid='633'>Doe</f></g></record>\r\n"
           "  </t>\r\n"
           "  <t tid='2'>\r\n"
           "   <record><f fid='201'>Mrs Jane Doe</f><g><f fid='209'>Paris</f><f fid='211'>France</f></g></record>\r\n"
           "  </t>\r\n"
           " </data>\r\n"
           "</opsg>\r\n";
}

}  // namespace

TEST(OPSXImportTest, RandomHerdWithContactsComesBackEqualUnderACommaLocaleAndASecondImportAddsNothing)
{
    // Set before the herd is made and kept through the export and both imports, so a
    // locale-dependent step in either direction would show.
    CCurrencyLocale locale(",", ".");
    CContactTestDoc source;
    MakeRandomHerd(source, 500, 20);
    CExportOPSXSettings settings;
    settings.m_bIncludeUserFields = TRUE;
    const std::string file = WriteToString(source, settings);
    // With these symbols a locale-formatted 1234.50 would read "1.234,50"; the file's own form has
    // a point before the cents and no grouping.
    ASSERT_EQ(file.find("1.234,"), std::string::npos);  // no locale in the money form

    CContactTestDoc target;
    COPSXRun run;
    ASSERT_TRUE(run.Run(target, file)) << run.report.Format().GetString();
    EXPECT_EQ(target.Animals().GetEntCount(), 500);
    EXPECT_EQ(Describe(target), Describe(source));
    std::vector<std::string> linked;  // only the breeders and owners travel
    for (int e : AllEntries(source.Animals()))
        for (EField link : {a_refcontact_breeder, a_refcontact_owner}) {
            const int n = source.Animals().GetEnt(e)->GetRefOrDefault(link, ENTRY_NONE);
            if (n != ENTRY_NONE)
                linked.push_back(source.Contact(n).GetFullName().GetString());
        }
    std::sort(linked.begin(), linked.end());
    // unique() drops only neighbouring repeats, hence the sort before it. A contact linked by many
    // animals is expected once, and since ContactNames keeps repeats, a contact imported twice
    // would fail the comparison.
    linked.erase(std::unique(linked.begin(), linked.end()), linked.end());
    EXPECT_EQ(ContactNames(target), linked);

    const int nAnimals = target.Animals().GetEntCount(), nContacts = target.Contacts().GetEntCount();
    COPSXRun again;
    // The result is not asserted here; what matters is that nothing is added. The counts catch new
    // records and the last comparison catches existing ones that were altered.
    again.Run(target, file);
    EXPECT_EQ(again.report.GetAdded(), 0) << again.report.Format().GetString();
    EXPECT_EQ(target.Animals().GetEntCount(), nAnimals);
    EXPECT_EQ(target.Contacts().GetEntCount(), nContacts);
    EXPECT_EQ(Describe(target), Describe(source));
}

TEST(OPSXImportTest, AContactFromItsTableAndFromAnAnimalsGroupIsOneRecordWithItsAddress)
{
    CContactTestDoc doc;
    COPSXRun run;
    run.settings.m_strDefaultCountry = "England";
    ASSERT_TRUE(run.Run(doc, GoodFile())) << run.report.Format().GetString();
    ASSERT_EQ(doc.Contacts().GetEntCount(), 1);
    // One entry is expected although the contact appears twice, as a table record and as Bea's
    // breeder, and the number is kept to check that Bea's link leads to this same record.
    const int contact = AllEntries(doc.Contacts())[0];
    EXPECT_EQ(doc.Contact(contact).GetTextFieldVal(c_str_title), "Mrs");
    EXPECT_NE(doc.Contact(contact).GetTextFieldVal(c_strmulti_addr).Find("Paris"), -1);
    ASSERT_EQ(doc.Animals().GetEntCount(), 2);
    // The entries' order is not assumed. The count of two asserted above is what lets the else
    // branch take the other animal to be Ace.
    for (int e : AllEntries(doc.Animals())) {
        CEnt& a = *doc.Animals().GetEnt(e);
        if (a.GetTextFieldVal(a_str_name) == "Bea") {
            EXPECT_EQ(a.GetRefOrDefault(a_refcontact_breeder, ENTRY_NONE), contact);
            EXPECT_EQ(a.GetTextFieldVal(a_str_regno), "R1");
        } else {
            EXPECT_EQ(a.GetFieldVal(a_currency_saleprice)->GetCanonicalText(), "12.50");
        }
    }

    // Without the contacts table the animals still name their breeder.
    CContactTestDoc other;
    // With the contacts table switched off, the breeder can come only from Bea's group, which
    // holds the surname "Doe" and nothing else. One contact is still made, and its address has to
    // be empty.
    COPSXRun animalsOnly;
    animalsOnly.settings.m_bImportContacts = FALSE;
    ASSERT_TRUE(animalsOnly.Run(other, GoodFile())) << animalsOnly.report.Format().GetString();
    ASSERT_EQ(other.Contacts().GetEntCount(), 1);
    EXPECT_TRUE(other.Contact(AllEntries(other.Contacts())[0]).IsFieldEmpty(c_strmulti_addr));
}

// The contacts' pass keeps the animals it reads past: a later pass takes the same records, with
// their values, groups and lines, from what it kept; a budget too small for them keeps none.
TEST(OPSXImportTest, TheAnimalsKeptByTheContactsPassAreThoseTheFileHolds)
{
    const std::string file = GoodFile();
    // Flattens a record to its table, its line and six parts of each value, so that a part lost or
    // altered in the store makes the texts differ.
    auto text = [](const COPSXRecord& r) {
        std::string s = std::to_string(r.m_nTid) + "@" + std::to_string(r.m_nLine);
        for (const SExchangeValue& v : r.m_values)
            s += "|" + std::to_string(v.m_nFid) + "/" + std::to_string(v.m_nGroup) + "/" + v.m_strType.GetString() +
                 "/" + v.m_strFormat.GetString() + "/" + v.m_strShort.GetString() + "/" + v.m_strText.GetString();
        return s;
    };
    std::vector<std::string> read, kept;
    // This reader takes the animals' table directly and gives the reference that the kept records
    // are measured against.
    COPSXReader animals(reinterpret_cast<const BYTE*>(file.data()), file.size(), {1});
    for (COPSXRecord r; animals.Next(r);)
        read.push_back(text(r));
    ASSERT_EQ(read.size(), 2u);
    // The file's own size is room enough for what it holds; 40 bytes is too little for two
    // animals, and then the store must be absent rather than hold a part of them.
    for (const size_t budget : {file.size(), size_t(40)}) {
        COPSXReader contacts(reinterpret_cast<const BYTE*>(file.data()), file.size(), {2});
        contacts.KeepOtherRecords({1}, budget);
        EXPECT_EQ(contacts.TakeOtherRecords(), nullptr);  // not before the end
        int nContacts = 0;
        // The loop checks that no animal slips out among the contacts, and it also drains the
        // reader: the store is handed over only once the end is reached.
        for (COPSXRecord r; contacts.Next(r);)
            EXPECT_EQ(r.m_nTid, 2) << ++nContacts;
        std::unique_ptr<COPSXRecordStore> store = contacts.TakeOtherRecords();
        if (budget < file.size()) {
            EXPECT_EQ(store, nullptr);
            continue;
        }
        ASSERT_NE(store, nullptr);
        kept.clear();
        for (COPSXRecord r; store->Next(r);)
            kept.push_back(text(r));
        EXPECT_EQ(kept, read);
    }
}

// An exchange file of the animals' table alone, its records from line 5 on, one a line.
std::string AnimalsFile(const char* pszOpsgAttributes, std::initializer_list<const char*> records)
{
    std::string file = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n<opsg version='2'" +
                       std::string(pszOpsgAttributes) + ">\n <data>\n  <t tid='1'>\n";
    for (const char* record : records)
        file += std::string("   <record>") + record + "</record>\n";
    return file + "  </t>\n </data>\n</opsg>\n";
}

// A file whose sires run in a loop (Pip's sire is Pip(2), Pip(2)'s Squeak and Squeak's Pip) is
// not stored as read: the link that would close the loop is left out and named with the line of
// its record, in the program's own words; the other two stay.
TEST(OPSXImportTest, ASireLinkThatWouldCloseALoopIsLeftOutAndNamed)
{
    CScopedTerms terms;
    const std::string file =
        AnimalsFile(" source='pedivar'", {"<f fid='500'>Pip</f><f fid='502'>1</f><f fid='506'>Pip(2)</f>",
                                          "<f fid='500'>Pip(2)</f><f fid='502'>1</f><f fid='506'>Squeak</f>",
                                          "<f fid='500'>Squeak</f><f fid='502'>1</f><f fid='506'>Pip</f>"});
    CContactTestDoc doc;
    COPSXRun run;
    ASSERT_TRUE(run.Run(doc, file)) << run.report.Format().GetString();
    ASSERT_EQ(doc.Animals().GetEntCount(), 3);
    // The names serve as keys, which works because the three differ; "Pip(2)" is a name of its
    // own, not a second "Pip".
    std::map<CString, CString> sires;  // by name, "-" for none
    for (int e : AllEntries(doc.Animals())) {
        const int sire = doc.Animals().GetEnt(e)->GetRefOrDefault(a_refanimal_father, ENTRY_NONE);
        sires[doc.Animals().GetEnt(e)->GetTextFieldVal(a_str_name)] =
            sire == ENTRY_NONE ? CString("-") : doc.Animals().GetEnt(sire)->GetTextFieldVal(a_str_name);
    }
    // A name missing from the map gives an empty text, which equals neither "-" nor a name, so a
    // lost animal fails the checks below.
    auto sireOf = [&](const char* name) { return sires[name]; };
    EXPECT_EQ(sireOf("Pip"), "Pip(2)");
    EXPECT_EQ(sireOf("Pip(2)"), "-");
    EXPECT_EQ(sireOf("Squeak"), "Pip");
    CString expected;
    // The field's label is asked of the register rather than spelled out, so the expected text
    // follows whatever wording the program uses for the sire.
    expected.Format("herd.xml, line 6: Warning: Pip(2) would become its own ancestor through the %s link to Squeak; "
                    "that link was left out.",
                    doc.Animals().GetFieldLongLabel(a_refanimal_father).GetString());
    EXPECT_EQ(run.report.GetWarningCount(), 1);
    EXPECT_NE(run.report.Format().Find(expected), -1) << run.report.Format().GetString();
}

// A value its field cannot hold (a date, a flag, an amount) is named with the line of its record
// and counted, and its record comes in without it; a sex reads as the sex column reads it.
TEST(OPSXImportTest, AValueItsFieldCannotHoldIsNamedAndCounted)
{
    CScopedTerms terms;
    const std::string file = AnimalsFile("", {"<f fid='500'>Pip</f><f fid='502'>B</f><f fid='509'>soon</f>",
                                              "<f fid='500'>Pam</f><f fid='502'>?</f><f fid='611'>lots</f>"});
    CContactTestDoc doc;
    COPSXRun run;
    ASSERT_TRUE(run.Run(doc, file)) << run.report.Format().GetString();
    ASSERT_EQ(doc.Animals().GetEntCount(), 2);
    const int pip = FindNamedAnimal(doc, "Pip");
    ASSERT_NE(pip, ENTRY_NONE);
    auto& pipEnt = *static_cast<CAnimalEnt*>(doc.Animals().GetEnt(pip));
    // "B" is accepted as male here, though the plain yes/no form of the file would not be expected
    // to hold it; a warning about it would also upset the count of three.
    EXPECT_EQ(pipEnt.GetSex(), sex_male);
    EXPECT_TRUE(pipEnt.IsFieldEmpty(a_date_birth));
    const CString text = run.report.Format();
    CReg& reg = doc.Animals();
    for (const auto& [line, field, value] : {std::tuple{5, a_date_birth, "soon"}, std::tuple{6, a_flag_male, "?"},
                                             std::tuple{6, a_currency_saleprice, "lots"}}) {
        CString expected;
        expected.Format("herd.xml, line %d: Warning: The %s field cannot hold \"%s\"; it was left out.", line,
                        reg.GetFieldLongLabel(field).GetString(), value);
        EXPECT_NE(text.Find(expected), -1) << text.GetString();
    }
    EXPECT_EQ(run.report.GetValuesLeftOut(), 3);
    EXPECT_NE(text.Find("3 values that could not be read were left out."), -1) << text.GetString();
}

TEST(OPSXImportTest, BadAndHostileFilesStopWithAMessageNamingTheLineAndChangeNothing)
{
    const std::string head = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n";
    std::string deep = head + "<opsg version='2'>";
    // The root and 24 nested elements make 25 levels, the deepest that is read. That text alone
    // fails because it ends unclosed, with "no element found"; one more <x/> makes 26 and gives
    // the depth message instead.
    for (int i = 0; i < 24; ++i)
        deep += "<x>";
    const std::string tooDeep = deep + "<x/>";
    // Deep in the animals' table, which the contacts' pass reads past.
    std::string deepRecord = head + "<opsg version='2'><data><t tid='1'><record>";
    // Root, data, table and record are 4 levels, and 21 more make 25, so the <x/> added in the
    // case below is the 26th. The limit must hold inside skipped records too.
    for (int i = 0; i < 21; ++i)
        deepRecord += "<x>";
    const std::string good = GoodFile();
    // Messages are matched as substrings, so some omit the file name and others stop before the
    // parser's own wording. The document type cases are refused at the declaration, before an
    // entity could expand. The oversized value is 1048577 characters, one past 1 MiB. A file with
    // another root is well formed but has nothing to import, and that counts as a failed run as
    // well.
    const struct {
        const char* what;
        std::string bytes;
        const char* message;  // in the report; empty: no error
    } cases[] = {
        {"version 1", head + "<opsg version='1'><data/></opsg>",
         "herd.xml, line 2: Error: XML format error: "
         "invalid/unsupported version seen"},
        {"26 levels", tooDeep, "XML format error: stack overflow"},
        {"26 levels in a record", deepRecord + "<x/>", "herd.xml, line 2: Error: XML format error: stack overflow"},
        {"25 levels are read", deep, "XML parse error near line 2: no element found"},
        {"cut in the third record", good.substr(0, good.find("Doe</f></g></record>") + 3),
         "XML parse error near line 7: "},
        {"billion laughs",
         head + "<!DOCTYPE opsg [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>\n"
                "<opsg version='2'><data><t tid='1'><record><f fid='500'>&b;</f></record></t></data></opsg>",
         "herd.xml, line 2: Error: XML format error: a document type declaration is not accepted"},
        {"external entity", head + "<!DOCTYPE opsg SYSTEM \"file:///etc/passwd\">\n<opsg version='2'><data/></opsg>",
         "XML format error: a document type declaration is not accepted"},
        {"another encoding", "<?xml version=\"1.0\" encoding=\"KOI8-R\"?><opsg version='2'/>",
         "XML parse error near line 1: "},
        {"a value over 1 MiB",
         head + "<opsg version='2'><data><t tid='1'><record><f fid='500'>" + std::string((1 << 20) + 1, 'x') +
             "</f></record></t></data></opsg>",
         "XML format error: a value is longer than 1 MiB"},
        {"another root", head + "<html><data><t tid='1'><record><f fid='500'>A</f></record></t></data></html>",
         "No data was imported."},
    };
    for (const auto& c : cases) {
        CContactTestDoc doc;
        // One animal is there beforehand, so the checks tell an untouched database from an emptied
        // one: the count must stay 1, neither 0 nor 2, with no contacts.
        AddAnimals(doc, {{"Kept"}});
        COPSXRun run;
        EXPECT_FALSE(run.Run(doc, c.bytes)) << c.what;
        EXPECT_NE(run.report.Format().Find(c.message), -1) << c.what << ": " << run.report.Format().GetString();
        EXPECT_EQ(doc.Animals().GetEntCount(), 1) << c.what;
        EXPECT_EQ(doc.Contacts().GetEntCount(), 0) << c.what;
    }
}

TEST(OPSXImportTest, TheEncodingNameIgnoresCaseAndLatin9AndOldWindowsBytesKeepTheirCharacters)
{
    // € and Š as Latin-9 bytes, a right quotation mark as an older version wrote it (0x92).
    const std::string file = "<?xml version='1.0' encoding='iso-8859-15'?><opsg version='2'><data><t tid='1'>"
                             "<record><f fid='500'>\xA4\xA6 \x92 &#8217;&#013;x</f></record></t></data></opsg>";
    CContactTestDoc doc;
    COPSXRun run;
    ASSERT_TRUE(run.Run(doc, file)) << run.report.Format().GetString();
    // The byte 0x92 and the reference &#8217; both end as the right quotation mark U+2019, and the
    // lone carriage return &#013; comes back as a full \r\n line break.
    EXPECT_EQ(doc.Animals().GetEnt(AllEntries(doc.Animals())[0])->GetTextFieldVal(a_str_name),
              "\xE2\x82\xAC\xC5\xA0 \xE2\x80\x99 \xE2\x80\x99\r\nx");
}

TEST(OPSXImportTest, TheValueFormsReadAsTheFileWritesThem)
{
    int n = 0;
    // Nine digits are the limit on either side of zero. 1000000000 is refused although a 32-bit
    // int could hold it, and so is a number followed by other text.
    EXPECT_TRUE(ParseOPSXInt("999999999", n));
    EXPECT_TRUE(ParseOPSXInt("-999999999", n));
    EXPECT_EQ(n, -999999999);
    EXPECT_FALSE(ParseOPSXInt("1000000000", n));
    EXPECT_FALSE(ParseOPSXInt("12a", n));
    BOOL b = FALSE;
    // Letters are read in either case; a digit other than those for yes and no is an error and not
    // simply "true".
    EXPECT_TRUE(ParseOPSXBool("y", b) && b);
    EXPECT_TRUE(ParseOPSXBool("N", b) && !b);
    EXPECT_FALSE(ParseOPSXBool("2", b));
    int y = 0, m = 0, d = 0;
    // Day 00 is allowed and means a date without its day: "20200100" is January 2020. Year 0000 is
    // refused, as is a text of seven digits.
    EXPECT_TRUE(ParseOPSXDate("20200100", y, m, d));
    EXPECT_EQ(m, 1);
    EXPECT_FALSE(ParseOPSXDate("00000101", y, m, d));
    EXPECT_FALSE(ParseOPSXDate("2020011", y, m, d));
    // The minus may stand before or after the currency symbol, and a single decimal counts as
    // tens, so "7.5" is 7.50. Grouping commas, a third decimal and a whole part of eight digits
    // are refused rather than rounded or cut.
    const struct {
        const char* text;
        const char* format;
        bool ok;
        DWORD amount;
    } money[] = {
        {"1234.50", "%a.%b", true, MakeCurrencyAmount(1234, 50, false)},
        {"-0.05", "%a.%b", true, MakeCurrencyAmount(0, 5, true)},
        {"$12.34", "", true, MakeCurrencyAmount(12, 34, false)},
        {"$-12.34", "", true, MakeCurrencyAmount(12, 34, true)},
        {"-$1.00", "", true, MakeCurrencyAmount(1, 0, true)},
        {"EUR 7.5", "S %a.%b", true, MakeCurrencyAmount(7, 50, false)},
        {"1,234.50", "%a.%b", false, 0},
        {"10000000.00", "%a.%b", false, 0},
        {"12.345", "%a.%b", false, 0},
    };
    for (const auto& c : money) {
        DWORD amount = 0;
        EXPECT_EQ(bool(ParseOPSXCurrency(c.text, c.format, amount)), c.ok) << c.text;
        // For a refused text only the result is checked; the amount left behind is not part of
        // what is promised.
        if (c.ok) {
            EXPECT_EQ(amount, c.amount) << c.text;
        }
    }
}

TEST(OPSXImportTest, TheAnimalsExtrasReadAsTheFileMeansThem)
{
    // Runs the hook with a style check that knows "Bold" alone and keys the results by field and
    // link field. Link field 0 stands for the animal itself; a second assignment to the same pair
    // would replace the first in this map.
    auto read = [](std::vector<SExchangeValue> values) {
        std::vector<SExchangeAssignment> out;
        ReadAnimalExchangeRecord(
            values, TRUE, [](const CString& s) { return s == "Bold"; }, out);
        std::map<std::pair<int, int>, std::string> fields;
        for (const auto& a : out)
            fields[{a.m_field, a.m_linkField}] = a.m_strText.GetString();
        return fields;
    };
    // The group number ties values together: those with the same one describe one title,
    // registration or contact, and 0 is used for values outside a group.
    auto v = [](int fid, int group, const char* text, const char* shortAttr = "") {
        SExchangeValue x;
        x.m_nFid = fid, x.m_nGroup = group, x.m_strText = text, x.m_strShort = shortAttr, x.m_strType = "string";
        return x;
    };
    // A lone short title serves for both, with the default style; a style the database lacks is
    // not taken.
    auto f = read({v(520, 1, "Ch", "1"), v(-116, 1, "Fancy")});
    EXPECT_EQ(Of(f, a_str_title_full, 0), "Ch");
    EXPECT_EQ(Of(f, a_str_title_short, 0), "Ch");
    EXPECT_EQ(Of(f, a_str_title_highlightstyle, 0), "Default");
    f = read({v(520, 1, "Ch"), v(520, 1, "GrCh"), v(-116, 1, "Bold")});
    // Two titles in one group are joined in file order with " & ", and their shared style is kept
    // because the check accepts it.
    EXPECT_EQ(Of(f, a_str_title_full, 0), "Ch & GrCh");
    EXPECT_EQ(Of(f, a_str_title_highlightstyle, 0), "Bold");
    // Five pictures: the fifth is dropped.
    f = read({v(802, 0, "1"), v(802, 0, "2"), v(802, 0, "3"), v(802, 0, "4"), v(802, 0, "5")});
    EXPECT_EQ(Of(f, a_strpath_picture4, 0), "4");
    // The size matters as much as the values: it shows that the fifth picture was not put into
    // some other field.
    EXPECT_EQ(f.size(), 4u);
    // Registrations group by group: a date alone is one, the third is ignored.
    f = read({v(532, 1, "20200102"), v(530, 2, "B"), v(531, 2, "Club"), v(530, 3, "C")});
    EXPECT_EQ(Of(f, a_date_registered, 0), "20200102");
    EXPECT_EQ(Of(f, a_str_regno, 0), "<none>");
    EXPECT_EQ(Of(f, a_str_regno2, 0), "B");
    EXPECT_EQ(Of(f, a_str_regbody2, 0), "Club");
    // Exactly three assignments: the date from group 1, and the number and club from group 2.
    // Group 3's "C" must not appear anywhere.
    EXPECT_EQ(f.size(), 3u);
    // Contacts: by their parts, else by the full name; breeders fill their links in turn.
    f = read(
        {v(630, 1, "Mr John Smith"), v(633, 1, "Smith"), v(631, 1, "Mr"), v(630, 2, "Dr Ann Lee"), v(578, 3, "Vet")});
    // Both breeders fill the same surname field, so the link field is what keeps Smith and Lee
    // apart. The second group has no parts, and its "Dr Ann Lee" is split into forename and
    // surname.
    EXPECT_EQ(Of(f, c_str_surname, a_refcontact_breeder), "Smith");
    EXPECT_EQ(Of(f, c_str_title, a_refcontact_breeder), "Mr");
    EXPECT_EQ(Of(f, c_str_surname, a_refcontact_breeder2), "Lee");
    EXPECT_EQ(Of(f, c_str_forename, a_refcontact_breeder2), "Ann");
    EXPECT_EQ(Of(f, c_str_surname, a_refcontact_usualvet), "Vet");
}

TEST(OPSXImportTest, DamagedCopiesOfAGoodFileEndInTheReportAndChangeNothingWhenRefused)
{
    const std::string good = GoodFile();
    const std::vector<BYTE> bytes(good.begin(), good.end());
    // One database for every copy (a new one each time would take most of the run): a copy that is
    // refused must leave it as it was.
    CContactTestDoc doc;
    // The snapshots are taken anew for each copy because a damaged copy may still be readable and
    // add or change records. The state to hold on to is the one just before the refused run, not
    // the one at the start.
    RunOnDamagedCopies(bytes, [&doc](const BYTE* p, size_t n) {
        const std::vector<std::string> animals = Describe(doc), contacts = ContactNames(doc);
        COPSXRun run;
        if (!run.Run(doc, std::string(reinterpret_cast<const char*>(p), n))) {
            EXPECT_EQ(Describe(doc), animals);
            EXPECT_EQ(ContactNames(doc), contacts);
        }
    });
}

TEST(OPSXImportTest, DamageIsReportedOnceThoughBothTablesAreRead)
{
    const std::string good = GoodFile();
    CContactTestDoc doc;
    COPSXRun run;
    // Dropping 12 bytes removes the root's end tag and cuts into </data>. Both tables are complete
    // by then, so the pass over each of them can run into the same damage, yet the report must
    // hold one error.
    EXPECT_FALSE(run.Run(doc, good.substr(0, good.size() - 12)));
    EXPECT_EQ(run.report.GetErrorCount(), 1) << run.report.Format().GetString();
}

TEST(OPSXImportTest, FieldsOnlyThisProgramHasAreTakenOnlyFromItsFiles)
{
    // The two files differ in nothing but the source attribute, so a difference in the outcome can
    // come from there alone. Both imports must succeed: a field that is not taken does not fail
    // the file.
    for (const char* source : {"pedivar", "lineovo"}) {
        std::string file = "<?xml version='1.0' encoding='ISO-8859-15'?><opsg version='2' source='";
        file += source;
        file += "'><data><t tid='1'><record><f fid='500'>Ace</f><f fid='-108'>0</f></record></t></data></opsg>";
        CContactTestDoc doc;
        COPSXRun run;
        ASSERT_TRUE(run.Run(doc, file)) << run.report.Format().GetString();
        CEnt& ace = *doc.Animals().GetEnt(AllEntries(doc.Animals())[0]);
        // The file's 0 reads as "f". For the other source the flag must not be "f", which shows
        // that the value was passed over and not stored.
        const BOOL bKept = ace.GetFieldVal(a_flag_includeinregistrationdocs)->GetCanonicalText() == "f";
        EXPECT_EQ(bKept, std::string(source) == "pedivar") << source;
    }
}
