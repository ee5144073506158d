// Tokens of records followed through link fields, and back-references kept by linked records.
#include "database/Ent.h"
#include "database/EntConfig.h"
#include "database/RegDoc.h"
#include "registers/Reg.h"

#include <gtest/gtest.h>

namespace {
// Animals answer the related token "Surname" with contact 0's record, and "Nobody" with no
// record.
class CTestAnimalEnt : public CEnt {
    DECLARE_DYNCREATE(CTestAnimalEnt)

public:
    BOOL ResolveRelatedToken(const CString& token, CReg*& pReg, int& entry) override
    {
        if (token != "Surname" && token != "Nobody")
            return FALSE;
        pReg = m_pReg->GetDoc()->GetReg(0);
        entry = token == "Surname" ? 0 : ENTRY_NONE;
        return TRUE;
    }
};

IMPLEMENT_DYNCREATE(CTestAnimalEnt, CEnt)

// Register 0 contacts (surname); register 1 animals (name, two breeders, a father).
struct Doc {
    CEntConfig contacts, animals;
    CRegDoc doc;
    CReg* contactReg = new CReg;
    CReg* animalReg = new CReg;

    Doc()
    {
        contacts.AddTextField(c_str_surname, 0x41E, "Surname\nSurname\nSurname\nSurname\n20", nullptr);
        contacts.BuildIndexes();
        animals.m_pEntClass = RUNTIME_CLASS(CTestAnimalEnt);
        animals.AddTextField(a_str_name, 0x43E, "Name\nName\nName\nName\n20", nullptr);
        animals.AddRefField(a_refcontact_breeder, 0x41E, "Breeder\nBreeder\nBreeder\nBreeder\n20", 0, ref_a_breeder,
                            "breeder", 0, 1, 33182);
        animals.AddRefField(a_refcontact_breeder2, 0x40E, "Breeder 2\nB2\nB2\nBreeder2\n20", 0, ref_a_breeder2,
                            "breeder", 0, 1, 33182);
        animals.AddRefField(a_refanimal_father, 0x41E, "Father\nFather\nFather\nRadu\n28", 1, ref_a_father, "father", 0,
                            1, 35248);
        animals.BuildIndexes();
        contactReg->Init(&doc, &contacts);
        animalReg->Init(&doc, &animals);
    }

    int AddContact(const char* surname)
    {
        CEnt* e = contactReg->NewEnt();
        e->SetTextOrNull(c_str_surname, surname);
        const int n = e->GetEntryNo();
        contactReg->AddNewEnt(e);
        return n;
    }

    int AddAnimal(const char* name, int breeder, int breeder2, int father)
    {
        CEnt* e = animalReg->NewEnt();
        e->SetTextOrNull(a_str_name, name);
        e->SetRefOrNull(a_refcontact_breeder, breeder);
        e->SetRefOrNull(a_refcontact_breeder2, breeder2);
        e->SetRefOrNull(a_refanimal_father, father);
        const int n = e->GetEntryNo();
        animalReg->AddNewEnt(e);
        return n;
    }

    CString Token(int entry, const char* token)
    {
        CString out = "junk";
        animals.GetTokenValue(out, animalReg, entry, token, 0);
        return out;
    }
};
}  // namespace

TEST(RecordTokens, FollowLinksByTheLongestKey)
{
    Doc d;
    EXPECT_EQ(d.contactReg->GetRegNo(), 0);
    EXPECT_EQ(d.animalReg->GetRegNo(), 1);
    const int smith = d.AddContact("Smith");
    const int jones = d.AddContact("Jones");
    const int sire = d.AddAnimal("Sire", jones, ENTRY_NONE, ENTRY_NONE);
    const int pup = d.AddAnimal("Pup", smith, jones, sire);

    EXPECT_STREQ(d.Token(pup, "Name"), "Pup");
    EXPECT_STREQ(d.Token(pup, "name"), "Pup");
    EXPECT_STREQ(d.Token(pup, "BreederSurname"), "Smith");
    EXPECT_STREQ(d.Token(pup, "Breeder2Surname"), "Jones");  // the longer key wins
    EXPECT_STREQ(d.Token(pup, "breeder2surname"), "Jones");
    EXPECT_STREQ(d.Token(pup, "RaduName"), "Sire");
    EXPECT_STREQ(d.Token(pup, "RaduBreederSurname"), "Jones");  // two links in a row
    EXPECT_STREQ(d.Token(pup, "Radu..Name"), "Pup");            // stays on the record
    // The key alone is the link field itself, whose text is the linked record's name.
    EXPECT_STREQ(d.Token(pup, "Breeder"), d.contactReg->GetEntName(smith));
    EXPECT_STREQ(d.Token(pup, "Breeder,x"), d.contactReg->GetEntName(smith));
    EXPECT_STREQ(d.Token(sire, "Breeder2Surname"), "");  // unset link
    EXPECT_STREQ(d.Token(sire, "RaduName"), "");
    EXPECT_STREQ(d.Token(0x100001, "BreederSurname"), "");  // invalid entry
    EXPECT_STREQ(d.Token(77, "BreederSurname"), "");        // unallocated
    EXPECT_STREQ(d.Token(ENTRY_NONE, "BreederSurname"), "");
    EXPECT_STREQ(d.Token(pup, ""), "");
    // A name that is no field goes to the record as a named attribute; the base answers
    // "!" and the name.
    EXPECT_STREQ(d.Token(pup, "NoSuchField"), "!NoSuchField");
    // The kind's related token.
    EXPECT_STREQ(d.Token(pup, "Surname"), "Smith");
    EXPECT_STREQ(d.Token(pup, "Nobody"), "");

    // No record leads to no record in the linked register.
    CString token = "BreederSurname";
    int linked = -1;
    CReg* pLinked = nullptr;
    EXPECT_TRUE(d.animals.ResolveLinkPrefix(d.animalReg, ENTRY_NONE, token, linked, pLinked));
    EXPECT_EQ(linked, ENTRY_NONE);
    EXPECT_EQ(pLinked, d.contactReg);
    EXPECT_STREQ(token, "Surname");
    token = "Radu..Name";
    EXPECT_TRUE(d.animals.ResolveLinkPrefix(d.animalReg, pup, token, linked, pLinked));
    EXPECT_EQ(linked, pup);
    EXPECT_EQ(pLinked, d.animalReg);
    EXPECT_STREQ(token, "Name");
    token = "Breeder2Surname";
    EXPECT_FALSE(d.animals.ResolveLinkPrefix(d.animalReg, sire, token, linked, pLinked));
    token = "Name";
    EXPECT_FALSE(d.animals.ResolveLinkPrefix(d.animalReg, pup, token, linked, pLinked));
}

// A token resolved once for many records (an export's column) reads what the token reads for
// each record; tokens that are no field through links are left to the token's own way.
TEST(RecordTokens, ResolvedOnceReadsWhatTheTokenReads)
{
    Doc d;
    const int smith = d.AddContact("Smith");
    const int jones = d.AddContact("Jones");
    const int sire = d.AddAnimal("Sire", jones, ENTRY_NONE, ENTRY_NONE);
    const int pup = d.AddAnimal("Pup", smith, jones, sire);
    const int stray = d.AddAnimal("Stray", ENTRY_NONE, ENTRY_NONE, pup);
    for (const char* token : {"Name", "name", "BreederSurname", "Breeder2Surname", "RaduName", "RaduBreederSurname",
                              "RaduRaduName", "Radu..Name", "Radu..RaduName", "Breeder", "RaduBreeder"}) {
        SCOPED_TRACE(token);
        CEntConfig::CTokenPath path;
        ASSERT_TRUE(d.animals.ResolveTokenPath(d.animalReg, token, path));
        for (int entry : {pup, sire, stray, 77, 0x100001, ENTRY_NONE}) {
            CString out = "junk";
            CEntConfig::GetTokenPathValue(out, entry, path, 0);
            EXPECT_STREQ(out, d.Token(entry, token)) << entry;
        }
    }
    for (const char* token : {"", "Surname", "Nobody", "NoSuchField", "Name,cnv=1", "$Today", "RecordID"}) {
        CEntConfig::CTokenPath path;
        EXPECT_FALSE(d.animals.ResolveTokenPath(d.animalReg, token, path)) << token;
    }
}

TEST(RecordTokens, LinkedRecordsKeepBackReferences)
{
    Doc d;
    const int smith = d.AddContact("Smith");
    const int jones = d.AddContact("Jones");
    const int sire = d.AddAnimal("Sire", ENTRY_NONE, ENTRY_NONE, ENTRY_NONE);
    const int pup = d.AddAnimal("Pup", smith, jones, sire);
    CEnt* pPup = d.animalReg->GetEnt(pup);
    d.contactReg->SetModified(FALSE);

    pPup->NotifyLinkedRecords(1);
    CEnt* pSmith = d.contactReg->GetEnt(smith);
    CEnt* pJones = d.contactReg->GetEnt(jones);
    CEnt* pSire = d.animalReg->GetEnt(sire);
    ASSERT_EQ(pSmith->GetBackRefSlots(), 1);
    EXPECT_EQ(pSmith->GetBackRef(0), PackLinkRef(pup, 1, ref_a_breeder));
    EXPECT_EQ(pJones->GetBackRef(0), PackLinkRef(pup, 1, ref_a_breeder2));
    EXPECT_EQ(pSire->GetBackRef(0), PackLinkRef(pup, 1, ref_a_father));
    EXPECT_TRUE(d.contactReg->IsModified());
    CRefArray fathers;
    fathers.Add(ref_a_father);
    EXPECT_EQ(pSire->CountBackRefsOfKinds(fathers), 1);

    pPup->NotifyLinkedRecords(3);  // other arguments change nothing
    EXPECT_EQ(pSmith->GetBackRefCount(), 1);

    pPup->NotifyLinkedRecords(2);
    EXPECT_EQ(pSmith->GetBackRefCount(), 0);
    EXPECT_EQ(pSmith->GetBackRef(0), 0u);
    EXPECT_EQ(pSire->CountBackRefsOfKinds(fathers), 0);
}
