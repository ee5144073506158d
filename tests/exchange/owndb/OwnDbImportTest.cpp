// The import from another database of this program: a source database saved to a file and
// opened as an import source gives its contacts and animals, linked as they were; a second
// import adds nothing; only tagged records when asked; the settings' stored forms.
#include "foundation/PackedArray.h"

#include "registers/RegTags.h"

#include "exchange/ImportReport.h"
#include "exchange/owndb/OwnDbImport.h"

#include "tests/exchange/text/TextImportTestSupport.h"
#include "tests/records/contact/ContactTestDoc.h"
#include "tests/support/ScopedTerms.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

// Each animal as "name|father|breeder's surname", sorted.
std::vector<std::string> Animals(CContactTestDoc& doc)
{
    std::vector<std::string> out;
    CReg& reg = doc.Animals();
    for (int e = reg.m_allocMap.FindNextEnt(0); e != ENTRY_NONE; e = reg.m_allocMap.FindNextEnt(e + 1)) {
        CEnt& a = *reg.GetEnt(e);
        const int father = a.GetRefOrDefault(a_refanimal_father, ENTRY_NONE);
        const int breeder = a.GetRefOrDefault(a_refcontact_breeder, ENTRY_NONE);
        out.push_back(std::string(a.GetTextFieldVal(a_str_name).GetString()) + "|" +
                      (father == ENTRY_NONE ? "" : reg.GetEnt(father)->GetTextFieldVal(a_str_name).GetString()) + "|" +
                      (breeder == ENTRY_NONE ? "" : doc.Contact(breeder).GetTextFieldVal(c_str_surname).GetString()));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// A source database in a file, opened again as an import source.
struct CSource {
    CContactTestDoc doc;
    CSource(std::vector<int>* pAnimals = nullptr)
    {
        CContactTestDoc made;
        const int hill = AddContact(made, {"Mr", "Tom", "Hill"});
        const int vale = AddContact(made, {"", "Ann", "Vale"});
        std::vector<int> a = AddAnimals(made, {{"Sire", hill}, {"Dam", vale}, {"Kid", hill}});
        EditEnt(made, made.Animals(), a[2], [&](CEnt& e) { e.SetRefFieldVal(a_refanimal_father, a[0]); });
        made.Animals().UpdateEntTagBits(a[2], 0x02, tagop_set, TRUE);
        const std::string path = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/source.vdb";
        EXPECT_TRUE(made.OnSaveDocument(path.c_str()));
        doc.SetImportSource();
        EXPECT_TRUE(doc.OnOpenDocument(path.c_str()));
        if (pAnimals)
            *pAnimals = a;
    }
};

struct CPvRun {
    CImportScript script;
    CImportReport report;
    CImportPvSettings settings;
    CImportRunOptions options;
    BOOL Run(CContactTestDoc& doc, CContactTestDoc& source, const ImportPvTagChoice& tags = {})
    {
        report = CImportReport();
        CImportContext context(doc, script, report);
        context.m_options = options;
        return RunImportPv(context, source, settings, tags);
    }
};

}  // namespace

TEST(OwnDbImportTest, ContactsAndAnimalsComeLinkedAsTheyWereAndASecondImportAddsNothing)
{
    CSource source;
    ASSERT_EQ(source.doc.Animals().GetEntCount(), 3);
    CContactTestDoc doc;
    CPvRun run;
    run.settings.m_dwRecordKinds = 1 | 2;
    ASSERT_TRUE(run.Run(doc, source.doc)) << run.report.Format().GetString();
    const std::vector<std::string> expected = {"Dam||Vale", "Kid|Sire|Hill", "Sire||Hill"};
    EXPECT_EQ(Animals(doc), expected);
    EXPECT_EQ(doc.Contacts().GetEntCount(), 2);

    CPvRun again;
    again.settings = run.settings;
    again.Run(doc, source.doc);
    EXPECT_EQ(again.report.GetAdded(), 0) << again.report.Format().GetString();
    EXPECT_EQ(Animals(doc), expected);
    EXPECT_EQ(doc.Contacts().GetEntCount(), 2);
}

// In the database the kid is already the sire's sire: the source's link from the kid to the sire
// would close a loop, so it is left out and named (in the program's own words, with the number
// of the source's record), and the other records come as they are.
TEST(OwnDbImportTest, ALinkThatWouldCloseAPedigreeLoopIsLeftOutAndNamed)
{
    CScopedTerms terms;
    CSource source;
    CContactTestDoc doc;
    const std::vector<int> here = AddAnimals(doc, {{"Sire"}, {"Kid"}});
    EditEnt(doc, doc.Animals(), here[0], [&](CEnt& e) { e.SetRefFieldVal(a_refanimal_father, here[1]); });
    CPvRun run;
    run.settings.m_dwRecordKinds = 1 | 2;
    ASSERT_TRUE(run.Run(doc, source.doc)) << run.report.Format().GetString();
    EXPECT_EQ(Animals(doc), (std::vector<std::string>{"Dam||Vale", "Kid||Hill", "Sire|Kid|Hill"}));
    CString expected;
    expected.Format("record 3: Warning: Kid would become its own ancestor through the %s link to Sire; that link was "
                    "left out.",
                    doc.Animals().GetFieldLongLabel(a_refanimal_father).GetString());
    EXPECT_EQ(run.report.GetWarningCount(), 1);
    EXPECT_NE(run.report.Format().Find(expected), -1) << run.report.Format().GetString();
}

TEST(OwnDbImportTest, TaggedOnlyReadsTheChosenTagsAndItsLinksComeByName)
{
    CSource source;
    CContactTestDoc doc;
    CPvRun run;
    run.settings.m_dwRecordKinds = 2;
    run.settings.m_bTaggedOnly = TRUE;
    int nAsked = 0;
    ASSERT_TRUE(run.Run(doc, source.doc, [&](CReg&, DWORD& tags) {
        ++nAsked;
        tags = 0x02;
        return TRUE;
    })) << run.report.Format().GetString();
    EXPECT_EQ(nAsked, 1);
    // The kid, and its father and breeder made from what identifies them.
    EXPECT_EQ(Animals(doc), (std::vector<std::string>{"Kid|Sire|Hill", "Sire||"}));

    // A cancelled tag choice reads nothing, and nothing is imported.
    CContactTestDoc other;
    CPvRun cancelled;
    cancelled.settings = run.settings;
    EXPECT_FALSE(cancelled.Run(other, source.doc, [](CReg&, DWORD&) { return FALSE; }));
    EXPECT_EQ(other.Animals().GetEntCount(), 0);
}

TEST(OwnDbImportTest, PassOrderAndTheStoredSettings)
{
    EXPECT_EQ(GetImportPvPasses(4 | 1 | 256 | 2), (std::vector<int>{0, 1, 2, 8}));
    CImportPvSettings s;
    s.m_dwRecordKinds = 5;
    s.m_bTaggedOnly = TRUE;
    CImportPvSettings t;
    t.FromString(s.ToString());
    EXPECT_EQ(t.ToString(), s.ToString());
    CStringArray items;
    ASSERT_TRUE(UnpackStringArray(s.ToString(), items));
    items[0] = "a";
    items.RemoveAt(3);
    t.FromString(PackStringArray(items));
    EXPECT_EQ(t.m_dwRecordKinds, 5u);
    EXPECT_FALSE(t.m_bTaggedOnly);
    items[2] = "-1";
    t.FromString(PackStringArray(items));
    EXPECT_EQ(t.ToString(), CImportPvSettings().ToString());

    CContactTestDoc doc, source;
    CPvRun none;
    none.settings.m_dwRecordKinds = 0;
    EXPECT_FALSE(none.Run(doc, source));
    EXPECT_NE(none.report.Format().Find("No data was imported"), -1);
}
