// The contact register's 24 standard indexes, the searches by a contact's names and the records
// that concern a contact.
#include "database/EntMatchData.h"
#include "database/RegIndex.h"
#include "fields/TextFieldVal.h"

#include "tests/records/contact/ContactTestDoc.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Lists the index names in register order, and the tests check around it that the standard indexes
// are set up once, select the right contacts and serve the searches by name. The first test
// compares by position, so a new index needs its name at the same place here and a new count
// there. The later tests look indexes up by name and read entry numbers from them. Searches go
// through match data, which is filled by the contact or from its names and then run on an index.
const char* const kKeys[] = {"",
                             "allfields",
                             "userfields",
                             "d-uniq",
                             "subset",
                             "country",
                             "s-c-unique",
                             "s-c-withemailaddresses-byname",
                             "s-c-withwebsites-byname",
                             "prefixes",
                             "d-c-judges",
                             "d-c-showmanagers",
                             "d-c-showorganisingbodies",
                             "d-c-breeders",
                             "d-c-vets",
                             "d-c-aha",
                             "boughtfromyou",
                             "boughtfromthem",
                             "usedyourstuds",
                             "usedtheirstuds",
                             "animalenquiry",
                             "studenquiry",
                             "bycreationdate",
                             "byupdatedate"};

TEST(ContactIndexesTest, NewDatabaseHasTheTwentyFourIndexesAndASecondRunAddsNone)
{
    CContactTestDoc doc;
    CReg& reg = doc.Contacts();
    // The count is asserted before the loop, because kKeys has just 24 names and a longer register
    // would read past its end.
    ASSERT_EQ(reg.GetIndexCount(), 24);
    for (int i = 0; i < reg.GetIndexCount(); ++i)
        EXPECT_EQ(reg.GetIndex(i)->GetName(), CString(kKeys[i])) << i;
    ASSERT_EQ(reg.m_popupIndexNames.GetSize(), 7);
    EXPECT_EQ(reg.m_popupIndexNames[0], CString("d-uniq"));
    EXPECT_EQ(reg.m_popupIndexNames[4], CString("d-c-breeders"));
    EXPECT_EQ(reg.m_defaultSortKeys.GetKeyCount(), 3);
    EXPECT_EQ(reg.FindIndex("d-c-vets")->m_nValue, 0x1800);
    EXPECT_EQ(reg.FindIndex("d-c-showorganisingbodies")->m_nValue, 0x2200);
    EXPECT_EQ(reg.FindIndex("country")->m_compareData.GetKeyCount(), 4);

    // The user's own sort of "country" stays; its extra columns are the program's again.
    CRegIndex* pCountry = reg.FindIndex("country");
    // One phone key replaces the four standard keys of this index, so a reset by the second run
    // could not go unseen.
    CEntCompareData order;
    order.AddKey(new CTextFieldCompareData(c_strtel_phone, FALSE));
    pCountry->SetSortOrder(order);
    pCountry->m_fixedColumns.RemoveAll();
    // The document's constructor has already run this once, so this is the second run over
    // existing indexes.
    doc.NotifyEntKinds();
    EXPECT_EQ(reg.GetIndexCount(), 24);
    // The same pointer shows that the index was updated in place and not replaced by a new one.
    EXPECT_EQ(pCountry, reg.FindIndex("country"));
    EXPECT_EQ(pCountry->m_compareData.GetKey(0).GetField(), c_strtel_phone);
    EXPECT_EQ(pCountry->m_fixedColumns.GetSize(), 7);
    // Still seven: the second run must not append the popup names to those already there.
    EXPECT_EQ(reg.m_popupIndexNames.GetSize(), 7);
}

TEST(ContactIndexesTest, RoleListsAndSearchResultsSelectTheirContacts)
{
    CContactTestDoc doc;
    const int vet = AddContact(doc, {"", "", "Hurst", "", crole_vet});
    const int breeder = AddContact(doc, {"", "", "Ashworth", "Bramblewick", crole_breeder});
    AddContact(doc, {"", "", "Doyle", "", crole_judge});
    CReg& reg = doc.Contacts();
    auto entries = [](CRegIndex* p) {
        std::vector<int> out;
        for (int i = 0; i < p->GetCount(); ++i)
            out.push_back(p->GetEntryAt(i));
        return out;
    };
    // Each list holds one contact of the three. Doyle, a judge, is in neither, and entry numbers
    // are compared, not positions.
    EXPECT_EQ(entries(reg.FindIndex("d-c-vets")), std::vector<int>{vet});
    EXPECT_EQ(entries(reg.FindIndex("d-c-breeders")), std::vector<int>{breeder});
    EXPECT_EQ(reg.FindIndex("subset")->GetCount(), 0);
    EXPECT_EQ(reg.FindIndex("")->GetCount(), 3);
    // Ashworth was added second but sorts before Doyle and Hurst.
    EXPECT_EQ(reg.FindIndex("")->GetEntryAt(0), breeder);  // by surname
}

TEST(ContactIndexesTest, RelatedAnimalsAreThoseOfAnyContactWithTheSameNames)
{
    CContactTestDoc doc;
    const int ann = AddContact(doc, {"", "Ann", "Smith"});
    const int twin = AddContact(doc, {"", "ANN", "smith"});
    const int titled = AddContact(doc, {"Mrs", "Ann", "Smith"});
    // Rex and Queen belong to contacts whose names differ only in letter case. Duke's breeder has
    // a title as well, which makes it another name, and Lad has no breeder, so the subset is
    // expected to hold the first two.
    const auto animals = AddAnimals(doc, {{"Rex", ann}, {"Queen", twin}, {"Duke", titled}, {"Lad"}});
    CRegIndex* pIndex = nullptr;
    CEntMatchData search;
    CString title;
    ASSERT_TRUE(doc.Contact(ann).GetRelatedSubset(CContactEnt::subset_bred, search, pIndex, &title));
    EXPECT_EQ(pIndex, doc.Animals().FindIndex("s-a-all-bybreeder"));
    EXPECT_NE(title.Find("Ann Smith"), -1);
    auto matching = [](CRegIndex* p, const CEntMatchData& s) {
        std::vector<int> found;
        // FindMatch gives a position in the index, or a negative number when nothing more fits.
        // Each search starts one past the last hit; starting at the hit would find it again
        // without end.
        for (int pos = p->FindMatch(s, 0, ENTRY_NONE); pos >= 0; pos = p->FindMatch(s, pos + 1, ENTRY_NONE))
            found.push_back(p->GetEntryAt(pos));
        // Index order need not be entry order, so the numbers are sorted to compare them with the
        // order of adding.
        std::sort(found.begin(), found.end());
        return found;
    };
    EXPECT_EQ(matching(pIndex, search), (std::vector<int>{animals[0], animals[1]}));

    // The contact with the same names in other letter case shares the subset.
    CEntMatchData twinSearch;
    // The title is optional: a null pointer is accepted in its place.
    ASSERT_TRUE(doc.Contact(twin).GetRelatedSubset(CContactEnt::subset_bred, twinSearch, pIndex, nullptr));
    EXPECT_EQ(matching(pIndex, twinSearch), (std::vector<int>{animals[0], animals[1]}));

    // Without a surname, or of a register this database lacks, no subset; type 9 is none.
    const int nameless = AddContact(doc, {"", "Ann", "x"});
    EditEnt(doc, doc.Contacts(), nameless, [](CEnt& e) { e.ClearFieldVal(c_str_surname); });
    for (int type = 0; type < CContactEnt::nSubsets; ++type)
        EXPECT_FALSE(doc.Contact(nameless).GetRelatedSubset(type, search, pIndex, nullptr)) << type;
    EXPECT_FALSE(doc.Contact(ann).GetRelatedSubset(CContactEnt::subset_vetrecs, search, pIndex, nullptr));
    EXPECT_FALSE(doc.Contact(ann).GetRelatedSubset(9, search, pIndex, &title));
    // Both were filled by the first successful call. A refused call has to clear them, or the
    // caller would go on with the search and heading of an earlier subset.
    EXPECT_EQ(search.GetConditionCount(), 0);
    EXPECT_TRUE(title.IsEmpty());
}

TEST(ContactIndexesTest, NameSearchAndNameSortOfALink)
{
    CContactTestDoc doc;
    const int plain = AddContact(doc, {"", "", "Smith"});
    AddContact(doc, {"", "Ann", "Smith"});
    CEntMatchData search;
    // The empty title and forenames count as conditions too, which makes three. "Ann Smith"
    // therefore does not match, while "SMITH" finds "Smith" in spite of the letter case.
    MakeContactNameMatchData(search, "", "", "SMITH");
    EXPECT_EQ(search.GetConditionCount(), 3);
    CRegIndex* pUnique = doc.Contacts().FindIndex("d-uniq");
    const int pos = pUnique->FindMatch(search, 0, ENTRY_NONE);
    ASSERT_GE(pos, 0);
    EXPECT_EQ(pUnique->GetEntryAt(pos), plain);
    EXPECT_LT(pUnique->FindMatch(search, pos + 1, ENTRY_NONE), 0);

    CEntCompareData order;
    // Sorting by one link field takes three keys, as many as the register's default sort has.
    AddContactNameSortKeys(order, a_refcontact_breeder);
    EXPECT_EQ(order.GetKeyCount(), 3);
}

}  // namespace
