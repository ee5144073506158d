// A database saved while its contacts register was still a reserved one (two animals, no
// contact) opens with the contact kind: the contacts get their indexes, the animals stay, and a
// contact added with the animals' cattery name is offered as their breeder and owner.
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"

#include "database/RegDocBatch.h"
#include "database/RegIndex.h"

#include "records/contact/ContactEnt.h"
#include "records/contact/ContactRegTransientState.h"

#include "tests/breeding/document/PvDocTestSupport.h"

#include <climits>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

// The file beside the test program, copied to a private temporary folder.
CString CopyOfEarlierDatabase()
{
    char exe[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    std::string folder(exe, n > 0 ? size_t(n) : 0);
    folder = folder.substr(0, folder.rfind('/'));
    std::ifstream in(folder + "/before-contacts.vdb", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const char* tmp = std::getenv("TMPDIR");
    const std::string target = std::string(tmp ? tmp : "/tmp") + "/before-contacts.vdb";
    std::ofstream(target, std::ios::binary) << bytes.str();
    return CString(target.c_str());
}

TEST(EarlierDatabaseTest, OpensWithTheContactKindAndOffersTheCatteryOfItsAnimals)
{
    const CString path = CopyOfEarlierDatabase();
    CPvTestHost host;
    CPvDoc doc;
    doc.SetHost(&host);
    CMessageBoxScript script;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    CReg& contacts = *doc.GetReg(breg_contacts);
    CReg& animals = *doc.GetReg(breg_animals);
    EXPECT_EQ(contacts.GetConfig()->m_strKindKey, "Contact");
    EXPECT_EQ(contacts.GetEntCount(), 0);
    ASSERT_EQ(animals.GetEntCount(), 2);
    ASSERT_NE(contacts.FindIndex("d-c-breeders"), nullptr);
    EXPECT_EQ(contacts.GetIndexCount(), 24);

    std::vector<CString> asked;
    CContactRegTransientState::SetOfferQuestion([&](const CString& text, BOOL) {
        asked.push_back(text);
        return int(IDYES);
    });
    int nContact = ENTRY_NONE;
    {
        CRegDocBatch batch(&doc);
        CEnt* e = contacts.NewEnt();
        e->SetTextFieldVal(c_str_surname, "Ashworth");
        e->SetTextFieldVal(c_str_prefixes, "Bramblewick");
        nContact = e->GetEntryNo();
        contacts.AddNewEnt(e);
        batch.Commit();
    }
    CContactRegTransientState::SetOfferQuestion(nullptr);
    EXPECT_EQ(asked.size(), 2u);
    int bred = 0, owned = 0;
    for (int n = 0; n < 2; ++n) {
        CEnt* pAnimal = animals.GetEnt(animals.FindIndex("")->GetEntryAt(n));
        bred += pAnimal->GetRefOrDefault(a_refcontact_breeder, ENTRY_NONE) == nContact;
        owned += pAnimal->GetRefOrDefault(a_refcontact_owner, ENTRY_NONE) == nContact;
    }
    EXPECT_EQ(bred, 1);
    EXPECT_EQ(owned, 1);
    // Saved and opened again: the contact and its indexes are there.
    ASSERT_TRUE(doc.OnSaveDocument(path));
    CPvDoc again;
    again.SetHost(&host);
    ASSERT_TRUE(again.OnOpenDocument(path));
    EXPECT_EQ(again.GetReg(breg_contacts)->GetEntCount(), 1);
    EXPECT_EQ(again.GetReg(breg_contacts)->GetIndexCount(), 24);
}

}  // namespace
