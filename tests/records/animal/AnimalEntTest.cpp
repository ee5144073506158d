// The animal record kind: its schema, new records and presets, the variety it computes when
// saved, its names, the find condition on a name, the computed counts and its stored layouts.
#include "foundation/Terms.h"

#include "database/EntMatchData.h"

#include "records/animal/AnimalEnt.h"

#include "tests/records/animal/AnimalTestDoc.h"

#include <gtest/gtest.h>

namespace {

// Checks the animal record kind mostly through stored records: a test builds its own
// CAnimalTestDoc, adds and edits animals in change batches, then reads the record back from the
// register. Values that are computed on saving can therefore only be asserted after the batch has
// stored the record. Expected results sit in small case tables, with the failing key or input
// streamed into the message. The tests of stored layouts and exchange numbers use no document,
// because they read fixed field tables. Preferences and terms outlive a document, so the tests
// that change them put them back.
TEST(AnimalKindTest, FieldsAreFoundByTheirKeysWithTheirWidthsAndLinks)
{
    CAnimalTestDoc doc;
    CReg& reg = doc.Animals();
    const CEntConfig& config = GetAnimalEntConfig();
    // Keys and enumerators need not resemble each other: "Sex" must lead to a_flag_male and
    // "AdditionalOwner3" to a_refcontact_owner3. The rows mix flags, texts, dates, links, counts
    // and times, so that several kinds of value are looked up.
    struct Row {
        const char* key;
        EField field;
        int width;
    } rows[] = {{"Name", a_str_name, 28},
                {"Sex", a_flag_male, 4},
                {"Father", a_refanimal_father, 28},
                {"DateOfBirth", a_date_birth, 10},
                {"InbreedingLock", a_flag_inbreedinglock, 4},
                {"Var", a_str_breeddb_var, 0},
                {"BreedGenotype", a_str_breeddb_breedgenotype, 0},
                {"UserCount5", g_int_u5, 8},
                {"TimeUpdated", g_tod_updated, 8},
                {"AdditionalOwner3", a_refcontact_owner3, 20}};
    for (const Row& r : rows) {
        EXPECT_EQ(reg.FindFieldByKey(r.key), r.field) << r.key;
        EXPECT_EQ(reg.GetFieldWidth(r.field), r.width) << r.key;
    }
    // The way from a link field to its register has two steps, checked apart: field to link kind,
    // then link kind to target register. Parents lead back into the animal register, owners and
    // the vet into the contacts.
    struct Link {
        EField field;
        ERef ref;
        int target;
    } links[] = {{a_refanimal_father, ref_a_father, breg_animals},
                 {a_refanimal_mother, ref_a_mother, breg_animals},
                 {a_refcontact_owner, ref_a_owner, breg_contacts},
                 {a_refcontact_usualvet, ref_a_usualvet, breg_contacts},
                 {a_refcontact_owner3, ref_a_owner3, breg_contacts}};
    for (const Link& l : links) {
        EXPECT_EQ(config.GetFieldRef(l.field), l.ref);
        EXPECT_EQ(config.GetRefTargetReg(l.ref), l.target);
    }
    EXPECT_EQ(config.m_unique.GetSize(), 1);
    EXPECT_EQ(config.m_unique[0], a_str_name);
    CString label;
    // These keys are answered by the token lookup; only the result is checked, the label it fills
    // in is not compared.
    for (const char* key : {"FatherName", "MotherShortTitledName", "FatherInbreedingCoefficient", "Variety", "Tags"})
        EXPECT_TRUE(config.LookupToken(key, label)) << key;
    CRegIndexColItemArray columns;
    reg.MakeColumnArray(columns, 0, 0);
    EXPECT_EQ(columns.GetSize(), 9);
}

TEST(AnimalKindTest, NewRecordTakesItsSexFromTheFlagsAndTheDefaultRegistry)
{
    CAnimalTestDoc doc;
    CReg& reg = doc.Animals();
    // With both flags given male wins, and with neither the sex stays unknown rather than falling
    // to female.
    struct Case {
        DWORD flags;
        int sex;
    } cases[] = {{apf_male, sex_male}, {apf_female, sex_female}, {0, sex_unknown}, {apf_male | apf_female, sex_male}};
    for (const Case& c : cases) {
        CEnt* e = reg.NewEnt(nullptr, nullptr, c.flags, nullptr);
        EXPECT_EQ(static_cast<CAnimalEnt*>(e)->GetSex(), c.sex) << c.flags;
        EXPECT_TRUE(e->IsFieldEmpty(a_str_regbody));
        // The presets are asked for with the same flags as the new record, since the sex counts as
        // preset only when a flag chose it.
        CFieldArray presets;
        e->GetPresetFields(c.flags, presets);
        EXPECT_EQ(presets.Contains(a_flag_male), c.flags != 0);
        EXPECT_FALSE(presets.Contains(a_str_regbody));
        // The record was never added to the register, so it has to be handed back here instead of
        // being stored.
        reg.DiscardNewEnt(e);
    }
    // From here on a default registry is set, so the same field that was empty above is filled and
    // reported as a preset. The destructor puts the old preference back at the end of the test.
    CScopedPref registry("DefaultRegistry", "BCC");
    CEnt* e = reg.NewEnt();
    EXPECT_EQ(e->GetTextOrDefault(a_str_regbody, ""), CString("BCC"));
    CFieldArray presets;
    e->GetPresetFields(0, presets);
    EXPECT_TRUE(presets.Contains(a_str_regbody));
    reg.DiscardNewEnt(e);
}

TEST(AnimalKindTest, SavingFillsAnEmptyVarietyFromTheBreedOrTheCoat)
{
    // Without a breed the variety is the trimmed coat colour and pattern joined by one blank: "
    // Agouti" and " Dutch " give "Agouti Dutch". A variety already entered stays, and preference 0
    // computes nothing. A breed goes before the coat and loses its group: "Self Black Abyssinian"
    // becomes "Self Black". A breed equal to its group is kept whole, as cutting it would leave
    // nothing.
    struct Case {
        const char* type;
        const char* group;
        const char* colour;
        const char* pattern;
        const char* var;
        int pref;
        const char* expected;
    } cases[] = {
        {"", "", "  Agouti ", "", "", 1, "Agouti"},
        {"", "", " Agouti", " Dutch ", "", 1, "Agouti Dutch"},
        {"", "", "", " Dutch ", "", 1, "Dutch"},
        {"", "", "Agouti", "", "Self", 1, "Self"},
        {"", "", "Agouti", "", "", 0, ""},
        {"Self Black Abyssinian", "Abyssinian", "Black", "", "", 1, "Self Black"},
        {"Abyssinian", "Abyssinian", "Black", "", "", 1, "Abyssinian"},
    };
    for (const Case& c : cases) {
        // The preference must be in place before the edit, because the variety is computed while
        // the edited record is stored.
        CScopedPref pref("AutoComputeVarietyField", c.pref);
        CAnimalTestDoc doc;
        const int n = AddAnimal(doc, {"Rex"});
        // All five texts are set in one edit, so the computation sees the complete case and not a
        // half-filled record.
        EditAnimal(doc, n, [&](CEnt& e) {
            e.SetTextOrNullStr(a_str_breeddb_full, c.type);
            e.SetTextOrNullStr(a_str_breeddb_group, c.group);
            e.SetTextOrNullStr(a_str_breeddb_coatcolour, c.colour);
            e.SetTextOrNullStr(a_str_breeddb_coatpattern, c.pattern);
            e.SetTextOrNullStr(a_str_breeddb_var, c.var);
        });
        EXPECT_EQ(doc.Ent(n).GetTextOrDefault(a_str_breeddb_var, ""), CString(c.expected)) << c.type << c.colour;
    }
}

TEST(AnimalKindTest, NamesJoinTitleNameAndSuffix)
{
    CAnimalTestDoc doc;
    const int n = AddAnimal(doc, {"Rex", sex_male});
    EditAnimal(doc, n, [](CEnt& e) {
        e.SetTextFieldVal(a_str_title_short, "Ch");
        e.SetTextFieldVal(a_str_title_full, "Champion");
        e.SetTextFieldVal(a_str_namesuffix, "II");
    });
    EXPECT_EQ(doc.Ent(n).GetShortTitledName(), CString("Ch Rex II"));
    EXPECT_EQ(doc.Ent(n).GetFullTitledName(), CString("Champion Rex II"));
    // The register's name for an entry is the short titled form, not the bare name or the full
    // title.
    EXPECT_EQ(doc.Animals().GetEntName(n), CString("Ch Rex II"));
    // Terms do not belong to the document, so the added one must be removed again or later tests
    // would read "B" for males.
    AddTerm("MaleLetter", "B");
    EXPECT_EQ(doc.Ent(n).GetSexLetter(), CString("B"));
    RemoveTerm("MaleLetter");
    // A title alone makes no name: without a name the result is empty, not "Ch". The sex was never
    // set either, which gives the question mark.
    const int nameless = AddAnimal(doc, {""});
    EditAnimal(doc, nameless, [](CEnt& e) { e.SetTextFieldVal(a_str_title_short, "Ch"); });
    EXPECT_EQ(doc.Ent(nameless).GetShortTitledName(), CString());
    EXPECT_EQ(doc.Ent(nameless).GetSexLetter(), CString("?"));
}

TEST(AnimalKindTest, FindConditionMatchesTheLinkedAnimalsNameIgnoringCase)
{
    CAnimalTestDoc doc;
    // The -1 names the first animal of the list, so Rex is Pup's father and Stray has none.
    const auto e = AddAnimals(doc, {{"Rex", sex_male}, {"Pup", sex_female, -1}, {"Stray"}});
    CEntMatchData search;
    ASSERT_TRUE(doc.Ent(e[0]).BuildFindMatchData(search, a_refanimal_father));
    EXPECT_EQ(search.GetConditionCount(), 1);
    EXPECT_TRUE(search.Matches(doc.Ent(e[1]), nullptr));
    EXPECT_FALSE(search.Matches(doc.Ent(e[2]), nullptr));
    // The search was built while the name was still "Rex"; it must go on matching after the change
    // of case.
    EditAnimal(doc, e[0], [](CEnt& ent) { ent.SetTextFieldVal(a_str_name, "REX"); });
    EXPECT_TRUE(search.Matches(doc.Ent(e[1]), nullptr));

    const int nameless = AddAnimal(doc, {""});
    // A record without a name offers nothing to search for, so the call reports FALSE and adds no
    // condition that would match at random.
    CEntMatchData none;
    EXPECT_FALSE(doc.Ent(nameless).BuildFindMatchData(none, a_refanimal_father));
    EXPECT_EQ(none.GetConditionCount(), 0);
}

TEST(AnimalKindTest, CountsCountTheLinkingRecords)
{
    CAnimalTestDoc doc;
    const auto e =
        AddAnimals(doc, {{"Dam", sex_female}, {"A", sex_male, ENTRY_NONE, -1}, {"B", sex_female, ENTRY_NONE, -1}});
    CRefArray refs;
    // Offspring are counted over two links, father first and mother second, because the same field
    // serves both sexes.
    doc.Ent(e[0]).GetCompositeFieldParts(a_brc_offspring, refs);
    ASSERT_EQ(refs.GetSize(), 2);
    EXPECT_EQ(refs[0], ref_a_father);
    EXPECT_EQ(refs[1], ref_a_mother);
    // The array still holds the two links from the call before; a field that is not a composite
    // must leave it empty.
    doc.Ent(e[0]).GetCompositeFieldParts(a_str_name, refs);
    EXPECT_EQ(refs.GetSize(), 0);
    CEntFieldValPtr count;
    doc.Animals().GetEntFieldVal(count, e[0], a_brc_offspring);
    // A and B both name Dam as mother and no animal names her as father, so the count is 0 + 2.
    EXPECT_EQ(count.GetInt(0), 2);
}

TEST(AnimalKindTest, CloneIsAnIndependentCopy)
{
    CAnimalTestDoc doc;
    const int n = AddAnimal(doc, {"Rex", sex_male, ENTRY_NONE, ENTRY_NONE, 2020, 3, 1});
    // The caller owns the clone, hence the unique_ptr. The copy keeps the entry number of its
    // source and is not a new record.
    std::unique_ptr<CAnimalEnt> copy(doc.Ent(n).Clone());
    EXPECT_EQ(copy->GetEntryNo(), n);
    EXPECT_EQ(copy->GetTextFieldVal(a_str_name), CString("Rex"));
    EXPECT_EQ(copy->GetSex(), sex_male);
    copy->SetTextFieldVal(a_str_name, "Max");
    EXPECT_EQ(doc.Ent(n).GetTextFieldVal(a_str_name), CString("Rex"));
}

TEST(AnimalKindTest, StoredLayoutsGrowByVersion)
{
    const CAnimalEnt ent;
    const CEntConfig& config = GetAnimalEntConfig();
    // The current lists, in the order of the value kinds.
    const CFieldArray* current[pk_count] = {&config.m_boolFields, &config.m_textFields,     &config.m_dateFields,
                                            &config.m_timeFields, &config.m_currencyFields, &config.m_linkFields,
                                            &config.m_countFields};
    // Version 12 must equal the current lists field by field, since two swapped fields would leave
    // the size unchanged. The loop number is cast to the value kind, so the array above has to
    // follow the order of that enumeration.
    for (int kind = 0; kind < pk_count; ++kind) {
        CFieldArray fields;
        ent.GetOlderLayoutFields(EPackedValueKind(kind), 12, fields);
        ASSERT_EQ(fields.GetSize(), current[kind]->GetSize());
        for (INT_PTR i = 0; i < fields.GetSize(); ++i)
            EXPECT_EQ(fields[i], (*current[kind])[i]) << i;
        // Versions above 12 have no layout. The array still holds the version 12 list on the first
        // pass, so the call must also clear what it is given.
        for (int v : {13, 200, 255}) {
            ent.GetOlderLayoutFields(EPackedValueKind(kind), BYTE(v), fields);
            EXPECT_EQ(fields.GetSize(), 0) << v;
        }
    }
    CFieldArray v4, v5, v0, v1, v2, time;
    ent.GetOlderLayoutFields(pk_text, 4, v4);
    ent.GetOlderLayoutFields(pk_text, 5, v5);
    EXPECT_EQ(v4.GetSize(), v5.GetSize());
    ent.GetOlderLayoutFields(pk_text, 0, v0);
    ent.GetOlderLayoutFields(pk_text, 1, v1);
    ent.GetOlderLayoutFields(pk_text, 2, v2);
    EXPECT_EQ(v0.GetSize(), 40);
    // Position matters as well as presence: from version 1 the additional titles stand directly
    // between the brandmark and the temperament. The fur type is absent there and follows the tail
    // type in version 2.
    EXPECT_EQ(v1[v1.Find(a_str_brandmark) + 1], a_strmulti_additionaltitles);
    EXPECT_EQ(v1[v1.Find(a_strmulti_additionaltitles) + 1], a_str_temperament);
    EXPECT_FALSE(v1.Contains(a_str_breeddb_furtype));
    EXPECT_EQ(v2[v2.Find(a_str_breeddb_tailtype) + 1], a_str_breeddb_furtype);
    // Version 10 holds no time fields at all; the two appear with version 11.
    ent.GetOlderLayoutFields(pk_time, 10, time);
    EXPECT_EQ(time.GetSize(), 0);
    ent.GetOlderLayoutFields(pk_time, 11, time);
    EXPECT_EQ(time.GetSize(), 2);
}

TEST(AnimalKindTest, ExchangeFileNumbersTheFields)
{
    std::vector<SExchangeField> rows;
    GetAnimalExchangeFieldMap(rows, FALSE);
    ASSERT_EQ(rows.size(), 53u);
    EXPECT_EQ(rows[0].nNumber, 101);
    EXPECT_EQ(rows[3].field, a_str_name);
    // The row is found by its number, as its position is not fixed by this test. The link is
    // exchanged through the father's name, which is why the row carries a subfield.
    const auto father =
        std::find_if(rows.begin(), rows.end(), [](const SExchangeField& r) { return r.nNumber == 506; });
    ASSERT_NE(father, rows.end());
    EXPECT_EQ(father->field, a_refanimal_father);
    EXPECT_EQ(father->subField, a_str_name);
    // Numbers can be negative, so the type that holds them must be signed.
    EXPECT_EQ(rows.back().nNumber, -111);
    // With TRUE the same vector ends up with 78 rows, 25 more than with FALSE.
    GetAnimalExchangeFieldMap(rows, TRUE);
    ASSERT_EQ(rows.size(), 78u);
    EXPECT_EQ(rows[5].nNumber, 11);
    EXPECT_EQ(rows[5].field, g_date_u1);
    EXPECT_EQ(rows[24].nNumber, 45);
    EXPECT_EQ(rows[24].field, g_int_u5);
}

}  // namespace
