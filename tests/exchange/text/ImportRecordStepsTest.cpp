// The steps of writing one import record that the other tests do not reach: two links of a row
// to one new record, and the values of a linked record that are no keys, which reach their
// record after the pass (by the link, or through an external key).
#include "tests/exchange/text/TextImportTestSupport.h"
#include "tests/records/contact/ContactTestDoc.h"

#include <gtest/gtest.h>

namespace {

const CString kName = Column(a_str_name);

// A breeder and an owner of one row that name a contact not yet in the database make one
// contact, and both links point to it.
TEST(ImportRecordStepsTest, TwoLinksOfARowToOneNewContactMakeItOnce)
{
    CContactTestDoc doc;
    const std::string csv = "Name,Breeder,Owner\nFred,Jones,JONES\n";
    CImportScript script;
    CImportReport report;
    CImportTextFileSettings settings;
    ASSERT_TRUE(RunTextImport(
        CImportContext(doc, script, report, "animals.csv"), breg_animals, settings,
        CsvLayout({kName, Column(a_refcontact_breeder, c_str_surname), Column(a_refcontact_owner, c_str_surname)}),
        reinterpret_cast<const BYTE*>(csv.data()), csv.size()))
        << report.Format().GetString();
    ASSERT_EQ(doc.Contacts().GetEntCount(), 1);
    const int jones = doc.Contacts().m_allocMap.FindNextEnt(0);
    const int fred = doc.Animals().m_allocMap.FindNextEnt(0);
    EXPECT_EQ(doc.Animals().GetEnt(fred)->GetRefOrDefault(a_refcontact_breeder, ENTRY_NONE), jones);
    EXPECT_EQ(doc.Animals().GetEnt(fred)->GetRefOrDefault(a_refcontact_owner, ENTRY_NONE), jones);
    EXPECT_EQ(report.GetAdded(), 2);
}

// A record that an import makes for a link is made as the link names it: the contact of a breeder
// link is a breeder (so that the Breeder list of the animal page offers it), a usual vet's a vet,
// an owner's has no role; a sire made after the pass is male and a dam female. The breeder is the
// same contact when a later row names it again as owner.
TEST(ImportRecordStepsTest, ARecordMadeForALinkIsOfTheKindTheLinkNames)
{
    CContactTestDoc doc;
    CImportRun run;
    ASSERT_TRUE(
        run.Run(doc,
                CsvLayout({kName, Column(a_refanimal_father, a_str_name), Column(a_refanimal_mother, a_str_name),
                           Column(a_refcontact_breeder, c_str_surname), Column(a_refcontact_usualvet, c_str_surname),
                           Column(a_refcontact_owner, c_str_surname)}),
                "Name,Father,Mother,Breeder,Vet,Owner\n"
                "Fred,Old Sire,Old Dam,Jones,Herriot,Smith\n"
                "Ginger,,,,,Jones\n"))
        << run.report.Format().GetString();
    ASSERT_EQ(doc.Contacts().GetEntCount(), 3);
    auto roles = [&](const char* surname) {
        CString out;
        for (int e = doc.Contacts().m_allocMap.FindNextEnt(0); e != ENTRY_NONE;
             e = doc.Contacts().m_allocMap.FindNextEnt(e + 1)) {
            CContactEnt& c = doc.Contact(e);
            if (c.GetTextFieldVal(c_str_surname) != surname)
                continue;
            for (const auto& [field, letter] : {std::pair(c_flag_breeder, "B"), std::pair(c_flag_vet, "V"),
                                                std::pair(c_flag_judge, "J"), std::pair(c_flag_other, "O")})
                if (!c.IsFieldEmpty(field) && c.GetBOOLFieldVal(field))
                    out += letter;
        }
        return out;
    };
    EXPECT_EQ(roles("Jones"), "B");
    EXPECT_EQ(roles("Herriot"), "V");
    EXPECT_EQ(roles("Smith"), "");
    CRegIndex* pBreeders = doc.Contacts().FindIndex("d-c-breeders");
    ASSERT_NE(pBreeders, nullptr);
    ASSERT_EQ(pBreeders->GetCount(), 1);
    EXPECT_EQ(doc.Contact(pBreeders->GetEntryAt(0)).GetTextFieldVal(c_str_surname), "Jones");
    for (const auto& [name, sex] : {std::pair("Old Sire", sex_male), std::pair("Old Dam", sex_female)}) {
        int n = ENTRY_NONE;
        for (int e = doc.Animals().m_allocMap.FindNextEnt(0); e != ENTRY_NONE;
             e = doc.Animals().m_allocMap.FindNextEnt(e + 1))
            if (doc.Animals().GetEnt(e)->GetTextFieldVal(a_str_name) == name)
                n = e;
        ASSERT_NE(n, ENTRY_NONE) << name;
        EXPECT_EQ(static_cast<CAnimalEnt*>(doc.Animals().GetEnt(n))->GetSex(), sex) << name;
    }
}

// A record that cannot be written after its links were resolved (the database holds two Pips,
// so that the one it matched fails the check of unique names) keeps the contact made for its
// breeder link: the import holds every record it made, and the user, shown the record, skips it.
TEST(ImportRecordStepsTest, ARecordMadeForALinkOfARecordNotWrittenStays)
{
    CContactTestDoc doc;
    AddAnimals(doc, {{"Pip"}, {"Pip"}});
    CImportRun run;
    run.script.m_steps = {Step(CImportStep::Skip)};
    ASSERT_TRUE(
        run.Run(doc, CsvLayout({kName, Column(a_refcontact_breeder, c_str_surname)}), "Name,Breeder\nPip,Jones\n"))
        << run.report.Format().GetString();
    ASSERT_EQ(run.script.m_messages.size(), 1u);
    EXPECT_NE(run.script.m_messages[0].Find("must be unique"), -1) << run.script.m_messages[0].GetString();
    ASSERT_EQ(doc.Contacts().GetEntCount(), 1);
    EXPECT_EQ(doc.Contact(doc.Contacts().m_allocMap.FindNextEnt(0)).GetTextFieldVal(c_str_surname), "Jones");
    EXPECT_EQ(run.report.GetAdded(), 1);
    EXPECT_EQ(run.report.GetRefused(), 1);
    for (int e = doc.Animals().m_allocMap.FindNextEnt(0); e != ENTRY_NONE;
         e = doc.Animals().m_allocMap.FindNextEnt(e + 1))
        EXPECT_EQ(doc.Animals().GetEnt(e)->GetRefOrDefault(a_refcontact_breeder, ENTRY_NONE), ENTRY_NONE);
}

// A value of the sire that is no key of the animals (the coat colour) reaches the sire once the
// pass is over, whether the sire was in the database, comes later in the file or is made from
// the link; a sire named by its pet name flagged as an external key is found by that name.
TEST(ImportRecordStepsTest, ValuesOfALinkedRecordThatAreNoKeysReachItAfterThePass)
{
    CAnimalTestDoc doc;
    const int old = AddAnimal(doc, {"Old Sire"});
    EditAnimal(doc, old, [](CEnt& e) { e.SetTextFieldVal(a_str_petname, "Fluffy"); });
    CImportRun run;
    const CString colour = Column(a_refanimal_father, a_str_breeddb_coatcolour);
    const CString byPetName = Column(a_refanimal_mother, a_str_petname, "0,,,t");
    const std::string csv = "Name,Father,Colour,Mother\n"
                            "A,Old Sire,Black,\n"
                            "B,Later Sire,Red,Fluffy\n"
                            "C,New Sire,Cream,\n"
                            "Later Sire,,,\n";
    ASSERT_TRUE(run.Run(doc, CsvLayout({kName, Column(a_refanimal_father, a_str_name), colour, byPetName}), csv))
        << run.report.Format().GetString();
    EXPECT_EQ(doc.Animals().GetEntCount(), 6);
    EXPECT_EQ(doc.Ent(old).GetTextFieldVal(a_str_breeddb_coatcolour), "Black");
    EXPECT_EQ(doc.Ent(FindAnimal(doc, "Later Sire")).GetTextFieldVal(a_str_breeddb_coatcolour), "Red");
    EXPECT_EQ(doc.Ent(FindAnimal(doc, "New Sire")).GetTextFieldVal(a_str_breeddb_coatcolour), "Cream");
    const int b = FindAnimal(doc, "B");
    EXPECT_EQ(doc.Ent(b).GetRefOrDefault(a_refanimal_mother, ENTRY_NONE), old);
    EXPECT_EQ(doc.Ent(b).GetRefOrDefault(a_refanimal_father, ENTRY_NONE), FindAnimal(doc, "Later Sire"));
    EXPECT_EQ(doc.Ent(FindAnimal(doc, "A")).GetRefOrDefault(a_refanimal_mother, ENTRY_NONE), ENTRY_NONE);
}

// Each record that is not written is counted as what befell it: skipped by the user, refused
// (the import could not take it, and the user skipped it), ignored at a clash, or matched and
// left as it was.
TEST(ImportRecordStepsTest, RecordsNotWrittenAreCountedSkippedOrRefused)
{
    CAnimalTestDoc doc;
    AddAnimals(doc, {{"Fred"}, {"Old"}});
    CImportRun run;
    run.options.bAutomaticMode = FALSE;
    run.script.m_steps = {Step(CImportStep::Skip), Step(CImportStep::Add), Step(CImportStep::Skip),
                          Step(CImportStep::Add),  Step(CImportStep::Add), Step(CImportStep::Add)};
    run.script.m_clashes = {{EImportResolve::IgnoreImport, FALSE}, {EImportResolve::MergePriorityExisting, FALSE}};
    ASSERT_TRUE(run.Run(doc, CsvLayout({kName, Column(g_strmulti_notes)}),
                        "Name,Notes\nSkipped,\n,no name\nFred,\nNew,\nOld,\n"))
        << run.report.Format().GetString();
    EXPECT_EQ(run.report.GetAdded(), 1);
    EXPECT_EQ(run.report.GetUpdated(), 0);
    EXPECT_EQ(run.report.GetSkipped(), 3);  // Skipped, Fred (ignored) and Old (as it was)
    EXPECT_EQ(run.report.GetRefused(), 1);  // the record without a name
    EXPECT_EQ(doc.Animals().GetEntCount(), 3);
}

}  // namespace
