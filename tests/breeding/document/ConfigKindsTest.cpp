// The kinds of configuration data: their expansion into lists, names, command ids and
// prompts, and the lists they name in a database; the import from another database and the
// reset to what a new database holds.
#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/Terms.h"

#include "breeding/document/ConfigKinds.h"
#include "breeding/document/PvDocConfigObjectMapMgr.h"

#include "tests/breeding/document/PvDocTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {
// Tests the numbered kinds of configuration data, where a number names either one list or a group
// that ExpandConfigKinds turns into its lists. Each record kind has a block of eleven numbers,
// base plus offset; names, command ids and prompts are all found from the same number. The import
// tests save a second database to a file, let CPvTestHost answer for the file, the mode and the
// items and CMessageBoxScript for the message boxes, and then compare definitions by name. The
// reset test works in the same manner on one database.
std::vector<int> Expand(int kind, BOOL* pTemplates = nullptr)
{
    CPvDocMapMgrArray kinds;
    ExpandConfigKinds(kinds, kind, pTemplates);
    return std::vector<int>(kinds.GetData(), kinds.GetData() + kinds.GetSize());
}

// The record kinds in the groups' order: accounts, appointments, animals, contacts, matings,
// vaccination records, vet records, trial matings, shows.
const int kBases[] = {29, 40, 51, 62, 73, 95, 84, 106, 117};

TEST(ConfigKindsTest, AllConfigurationDataExpandsToEightySixListsInTheirOrder)
{
    // The sum is 17 lists from 12 to 28, 5 offsets over 9 record kinds (45), 3 HTML templates, 2
    // offsets over 9 (18) and 3 HTML forms: 86. The offset is the outer loop, so one sort of list
    // comes for all record kinds before the next sort begins.
    std::vector<int> expected;
    for (int k = 12; k <= 28; ++k)
        expected.push_back(k);
    for (int offset : {0, 1, 2, 4, 5})
        for (int base : kBases)
            expected.push_back(base + offset);
    // Offset 6 in the blocks of animals, matings and shows: 51 + 6, 73 + 6 and 106 + 6. The other
    // record kinds have no HTML templates.
    for (int k : {57, 79, 112})
        expected.push_back(k);
    for (int offset : {8, 9})
        for (int base : kBases)
            expected.push_back(base + offset);
    // Offset 10 of the same three blocks.
    for (int k : {61, 83, 116})
        expected.push_back(k);
    BOOL bTemplates = FALSE;
    EXPECT_EQ(Expand(pvmm_all, &bTemplates), expected);
    EXPECT_EQ(expected.size(), 86u);
    EXPECT_TRUE(bTemplates);

    // Groups and single lists are mixed: 32 is offset 3 of the accounts and a group, and 59 is one
    // list that expands to itself. 35 is offset 6 of the accounts, which have no HTML templates,
    // so it expands to nothing.
    struct {
        int kind;
        std::vector<int> leaves;
        BOOL templates;
    } cases[] = {
        {pvmm_allhtmlformtemplates, {57, 79, 112}, TRUE},
        {pvmm_allhtmlforms, {61, 83, 116}, FALSE},
        {32, {33, 34}, TRUE},  // the accounts' form templates: no HTML ones
        {59, {59}, FALSE},
        {35, {}, FALSE},
        {pvmm_textstyles, {pvmm_textstyles}, FALSE},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected value, so the call has to write the flag
        // whichever way it goes.
        BOOL bFlag = !c.templates;
        EXPECT_EQ(Expand(c.kind, &bFlag), c.leaves) << c.kind;
        EXPECT_EQ(bFlag, c.templates) << c.kind;
    }
}

TEST(ConfigKindsTest, TwoHundredAndFiftySixCommandIdsWithTheirPrompts)
{
    // As these are sets, an id given to two kinds would leave fewer ids than expected.
    std::set<UINT> imports, resets;
    for (int k = 0; k < GetConfigKindCount(); ++k) {
        imports.insert(GetConfigImportCmdId(k));
        resets.insert(GetConfigResetCmdId(k));
        // TRUE before the import id, and FALSE from that call before the reset id: the flag has to
        // be written each time to pass.
        BOOL bReset = TRUE;
        EXPECT_EQ(GetConfigKindOfCmd(GetConfigImportCmdId(k), &bReset), k);
        EXPECT_FALSE(bReset);
        EXPECT_EQ(GetConfigKindOfCmd(GetConfigResetCmdId(k), &bReset), k);
        EXPECT_TRUE(bReset);
    }
    // 1 + 51 + 76 ids make 128 imports, one for each kind, and the resets have as many again: 256.
    // No id is in both sets, so the id alone tells import from reset.
    std::set<UINT> expectImports{35034}, expectResets{35035};
    for (UINT id = 33003; id <= 33053; ++id)
        expectImports.insert(id);
    for (UINT id = 35036; id <= 35111; ++id)
        expectImports.insert(id);
    for (UINT id = 33054; id <= 33104; ++id)
        expectResets.insert(id);
    for (UINT id = 35112; id <= 35187; ++id)
        expectResets.insert(id);
    EXPECT_EQ(imports, expectImports);
    EXPECT_EQ(resets, expectResets);
    // An id outside these ranges belongs to no kind and gives -1, since 0 is itself a kind.
    EXPECT_EQ(GetConfigKindOfCmd(57603), -1);

    // The line break parts the long description from the short title. Terms stay between their
    // tildes here, while GetConfigKindName below gives them replaced.
    EXPECT_EQ(GetConfigCmdPrompt(33004), "Import configuration data from another ~AppName~ database file\nImport "
                                         "Configuration Data...");
    EXPECT_EQ(GetConfigCmdPrompt(33016), "Import ~animal~ text file export layouts from another ~AppName~ database "
                                         "file\nImport ~Animal~ Record Text File Export Layouts...");
    EXPECT_EQ(GetConfigCmdPrompt(33055), "Restores all configuration data to their standard settings\nReset All "
                                         "Configuration Data...");
    EXPECT_EQ(GetConfigCmdPrompt(33101), "Restores all label sheet types to their standard settings\nReset Label "
                                         "Sheet Types...");
}

TEST(ConfigKindsTest, NamesAndTheListsTheyNameInADatabase)
{
    AddTerm("Animal", "Cavy");
    EXPECT_EQ(GetConfigKindName(53), "Cavy Report Layouts");
    EXPECT_EQ(GetConfigKindName(95), "Vaccination Record Text File Export Layouts");
    EXPECT_EQ(GetConfigKindName(51), "Cavy Record Text File Export Layouts");
    // Kinds run from 0 to 127, so 128 is one past the end; its name is empty.
    EXPECT_EQ(GetConfigKindName(128), "");
    RemoveTerm("Animal");
    {
        // The name follows the setting at the time of the call. Each setting has a block of its
        // own, so the two do not overlap.
        CPrefScope vat("TaxIsVAT", 1);
        EXPECT_EQ(GetConfigKindName(pvmm_vatcodes), "VAT Codes");
    }
    {
        CPrefScope tax("TaxIsVAT", 0);
        EXPECT_EQ(GetConfigKindName(pvmm_vatcodes), "Tax Codes");
    }

    CPvDoc doc;
    // Holds addresses, so 86 different ones prove that no two kinds lead to the same list.
    std::set<const CConfigObjectMapMgr*> lists;
    for (int k : Expand(pvmm_all)) {
        const CConfigObjectMapMgr* pList = GetConfigMapMgr(doc, k);
        ASSERT_NE(pList, nullptr) << k;
        lists.insert(pList);
    }
    EXPECT_EQ(lists.size(), 86u);
    EXPECT_EQ(GetConfigMapMgr(doc, pvmm_labelsheettypes), doc.GetConfigObjectMapMgr(0));
    EXPECT_EQ(GetConfigMapMgr(doc, pvmm_regbodies), doc.GetPvList(pvlist_regbodies));
    EXPECT_EQ(GetConfigMapMgr(doc, pvmm_showclasstypes), doc.GetPvList(pvlist_showclasstypes));
    // A block's lists are the register's in its (the file's) order.
    const CReg& animals = *doc.GetReg(breg_animals);
    const struct {
        int kind;
        int list;
    } regLists[] = {
        {51, CReg::listExportLayouts},    {52, CReg::listImportLayouts},     {53, CReg::listReportLayouts},
        {55, CReg::listDocFormTemplates}, {56, CReg::listTextFormTemplates}, {57, CReg::listHtmlFormTemplates},
        {59, CReg::listDocForms},         {60, CReg::listTextForms},         {61, CReg::listHtmlForms},
    };
    for (const auto& c : regLists)
        EXPECT_EQ(GetConfigMapMgr(doc, c.kind), animals.GetListManager(c.list)) << c.kind;
    // The block's base plus an offset is the general way to a register's list; the plain numbers
    // above are the same sum worked out for the animals.
    EXPECT_EQ(GetConfigMapMgr(doc, GetConfigKindBlock(breg_matings) + pvoff_reportlayouts),
              doc.GetReg(breg_matings)->GetListManager(CReg::listReportLayouts));
    // A group has no list of its own, so callers have to expand it first.
    EXPECT_EQ(GetConfigMapMgr(doc, pvmm_allforms), nullptr);
    for (int k = 0; k < GetConfigKindCount(); ++k) {
        const int offset = GetConfigKindOffset(k);
        // Offsets 6 and 10 are the places for HTML templates and forms. Six of these numbers
        // exist, in the blocks of animals, matings and shows; the others are unavailable.
        const bool noHtml =
            (offset == 6 || offset == 10) && k != 57 && k != 61 && k != 79 && k != 83 && k != 112 && k != 116;
        EXPECT_EQ(doc.IsConfigKindAvailable(k), !noHtml) << k;
    }
}

// ---- Import and reset ---------------------------------------------------------------------

void Put(CConfigObjectMapMgr& list, LPCTSTR name, LPCTSTR definition, int id)
{
    // A list keeps definitions and ids in two maps under the same name, and both have to be
    // filled: an import brings over the id as well as the definition.
    list.m_definitions.SetAt(name, definition);
    list.m_ids.SetAt(name, id);
}

CString Definition(const CConfigObjectMapMgr& list, LPCTSTR name)
{
    CString d;
    return list.m_definitions.Lookup(name, d) ? d : CString("<none>");
}

// Each test starts with expense types of two sorts: Mine only, which the other database lacks, and
// Feed, which it has with another definition. What becomes of these two tells replacing from
// merging.
class ConfigImportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PedivarRegisterResources(); }
    void SetUp() override
    {
        MakeEmptyDatabase(m_doc, m_host);
        Put(List(m_doc, pvmm_expensetypes), "Mine only", "m", 1);
        Put(List(m_doc, pvmm_expensetypes), "Feed", "my feed", 2);
        // Clears the mark the set-up may have left, so that IsModified later speaks for the import
        // or reset alone.
        m_doc.SetModifiedFlag(FALSE);
    }
    // Dereferences the result at once, so it is meant for kinds that are one list; a group would
    // give null.
    static CConfigObjectMapMgr& List(CPvDoc& doc, int kind) { return *GetConfigMapMgr(doc, kind); }
    // Another database: expense types Feed and Bedding, report layouts A and B, a text style.
    CString SaveOther(DWORD flags = 0)
    {
        CPvDoc other;
        CPvTestHost host;
        MakeEmptyDatabase(other, host);
        Put(List(other, pvmm_expensetypes), "Feed", "their feed", 20);
        Put(List(other, pvmm_expensetypes), "Bedding", "their bedding", 21);
        Put(List(other, 53), "Layout A", "a", 30);
        Put(List(other, 53), "Layout B", "b", 31);
        Put(List(other, pvmm_textstyles), "Heading", "bold", 40);
        // The flags go into the file with the rest, and the import goes by those of the database
        // it reads, not of the one it fills.
        other.SetDocFlags(flags);
        const CString path = TempFolder("config") + "/other.cav";
        CMessageBoxScript script;
        EXPECT_TRUE(other.OnSaveDocument(path));
        // The host gives this path when the import asks for a file.
        m_host.m_importPath = path;
        return path;
    }
    CPvDoc m_doc;
    CPvTestHost m_host;
};

TEST_F(ConfigImportTest, ReplaceMakesTheListsCopiesOfTheOtherDatabases)
{
    SaveOther();
    // Mode 0 replaces a list as a whole. That loses entries, so a warning follows, answered Yes by
    // the script below.
    m_host.m_modes = {0};
    CMessageBoxScript script({IDYES});
    m_doc.ImportConfigData(pvmm_expensetypes);
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_NE(script.GetAsked()[0].text.Find("as it will be overwritten"), -1);
    ASSERT_EQ(m_host.m_questions.size(), 1u);
    EXPECT_EQ(m_host.m_questions[0].Find("Importing Expense Types from "), 0);
    const CConfigObjectMapMgr& list = List(m_doc, pvmm_expensetypes);
    // Theirs: Feed, Bedding and the twelve default expense types.
    EXPECT_EQ(list.m_definitions.GetCount(), 14);
    EXPECT_EQ(Definition(list, "Feed"), "their feed");
    EXPECT_EQ(Definition(list, "Mine only"), "<none>");
    int id = 0;
    // Bedding was stored under id 21 over there and keeps it here.
    EXPECT_TRUE(list.m_ids.Lookup("Bedding", id) && id == 21);
    EXPECT_TRUE(m_doc.IsModified());

    // "No" to the warning changes nothing.
    m_host.m_modes = {0};
    // An entry of this database alone, which a replacement would remove if the answer No were
    // passed over.
    Put(List(m_doc, pvmm_expensetypes), "Again", "x", 9);
    // The first script still exists, but the newer one gives the answers as long as it lives.
    CMessageBoxScript no({IDNO});
    m_doc.ImportConfigData(pvmm_expensetypes);
    EXPECT_EQ(Definition(List(m_doc, pvmm_expensetypes), "Again"), "x");
}

TEST_F(ConfigImportTest, ReplacingWithAnEmptyListLetsTheListMakeItsDefaultsAgain)
{
    // Their phone formats were all deleted; mine has one of my own beside the defaults.
    {
        CPvDoc other;
        CPvTestHost host;
        MakeEmptyDatabase(other, host);
        // Emptied after the database was made, so that the file really holds lists without entries
        // and not the defaults.
        List(other, pvmm_phoneformats).RemoveAll();
        List(other, pvmm_expensetypes).RemoveAll();
        m_host.m_importPath = TempFolder("config") + "/empty-lists.cav";
        CMessageBoxScript script;
        ASSERT_TRUE(other.OnSaveDocument(m_host.m_importPath));
    }
    CConfigObjectMapMgr& phones = List(m_doc, pvmm_phoneformats);
    // Counted before Mine is added, so this is the number of defaults alone and can be compared
    // after the import.
    const INT_PTR defaults = phones.m_definitions.GetCount();
    ASSERT_GT(defaults, 0);
    Put(phones, "Mine", "Num/*/1", 99);

    // Both lists lose the entries of this database and then fill up with their own defaults, since
    // the list taken over is empty.
    for (int kind : {pvmm_phoneformats, pvmm_expensetypes}) {
        m_host.m_modes = {0};
        CMessageBoxScript script({IDYES});
        m_doc.ImportConfigData(kind);
    }
    EXPECT_EQ(Definition(phones, "Mine"), "<none>");
    EXPECT_EQ(phones.m_definitions.GetCount(), defaults);
    EXPECT_NE(Definition(phones, "Area Num"), "<none>");
    // The expense types make their twelve defaults again too.
    EXPECT_EQ(List(m_doc, pvmm_expensetypes).m_definitions.GetCount(), 12);
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(ConfigImportTest, AFileThatIsNoDatabaseEndsTheImportWithThisDatabaseUntouched)
{
    const CString folder = TempFolder("config");
    struct {
        const char* name;
        std::vector<BYTE> bytes;
    } files[] = {
        {"/notes.cav", {'h', 'e', 'l', 'l', 'o', '\n'}},
        {"/empty.cav", {}},
        {"/truncated.cav", {}},  // the first half of a real database
    };
    {
        const CString whole = SaveOther();
        std::vector<BYTE> bytes = ReadFileBytes(whole);
        // Half a real file begins as a database should and then breaks off, a different failure
        // from a plain text or an empty file.
        bytes.resize(bytes.size() / 2);
        files[2].bytes = bytes;
    }
    for (const auto& f : files) {
        const CString path = folder + f.name;
        WriteFileBytes(path, f.bytes);
        m_host.m_importPath = path;
        m_host.m_modes = {0};
        m_host.m_questions.clear();
        // Yes to whatever is asked, so the lists cannot have stayed the same because of a refusal.
        CMessageBoxScript script({IDYES, IDYES, IDYES});
        m_doc.ImportConfigData(pvmm_all);
        ASSERT_FALSE(script.GetAsked().empty()) << f.name;  // the open says what is wrong
        // The open fails before the question about the mode is reached, so mode 0 above is not
        // used.
        EXPECT_TRUE(m_host.m_questions.empty()) << f.name;
        EXPECT_EQ(Definition(List(m_doc, pvmm_expensetypes), "Feed"), "my feed") << f.name;
        EXPECT_EQ(Definition(List(m_doc, pvmm_expensetypes), "Mine only"), "m") << f.name;
        EXPECT_FALSE(m_doc.IsModified()) << f.name;
    }
}

TEST_F(ConfigImportTest, MergeAllAsksNothingAndKeepsWhatOnlyThisDatabaseHas)
{
    SaveOther(CPvDoc::docflagImportConfigWhole);
    CMessageBoxScript script;
    m_doc.ImportConfigData(pvmm_all);
    EXPECT_TRUE(script.GetAsked().empty());
    EXPECT_TRUE(m_host.m_questions.empty());
    // Merging goes by name: Feed is in both and takes the other definition, Bedding is added and
    // Mine only stays.
    const CConfigObjectMapMgr& list = List(m_doc, pvmm_expensetypes);
    EXPECT_EQ(Definition(list, "Mine only"), "m");
    EXPECT_EQ(Definition(list, "Feed"), "their feed");
    EXPECT_EQ(Definition(list, "Bedding"), "their bedding");
    EXPECT_EQ(Definition(List(m_doc, 53), "Layout B"), "b");
    EXPECT_EQ(Definition(List(m_doc, pvmm_textstyles), "Heading"), "bold");
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(ConfigImportTest, SelectAsksKindByKindAndCancelAllKeepsWhatWasImportedBefore)
{
    SaveOther();
    // "All Configuration Data": label sheet types, printer configurations, text styles (one
    // chosen), then Cancel All at the title highlight styles.
    m_host.m_modes = {1};
    // OK with nothing chosen and Cancel both go on to the next list; Cancel All ends the import.
    // That is why just four lists are offered.
    m_host.m_choices = {{CPvDocHost::itemsOk, {}},
                        {CPvDocHost::itemsCancel, {}},
                        {CPvDocHost::itemsOk, {"Heading"}},
                        {CPvDocHost::itemsCancelAll, {}}};
    CMessageBoxScript script;
    m_doc.ImportConfigData(pvmm_all);
    ASSERT_EQ(m_host.m_offered.size(), 4u);
    // None of its own in the other database: the built-in sheets are offered all the same.
    EXPECT_EQ(m_host.m_offered[0].size(), 41u);
    // The other database's text styles: its own and the built-in set.
    EXPECT_EQ(m_host.m_offered[2].size(), 1u + 197u);
    EXPECT_NE(std::find(m_host.m_offered[2].begin(), m_host.m_offered[2].end(), CString("Heading")),
              m_host.m_offered[2].end());
    // What was chosen is taken over list by list, and the later Cancel All does not undo it. The
    // expense types had not been reached, so Feed is unchanged.
    EXPECT_EQ(Definition(List(m_doc, pvmm_textstyles), "Heading"), "bold");
    EXPECT_EQ(Definition(List(m_doc, pvmm_expensetypes), "Feed"), "my feed");
    EXPECT_TRUE(m_doc.IsModified());

    // Every chooser cancelled: one per list, 86, and nothing changed.
    m_doc.SetModifiedFlag(FALSE);
    m_host.m_offered.clear();
    // A new mode is given but no choices are left, and the host then answers Cancel for each list,
    // which goes through all 86.
    m_host.m_modes = {1};
    m_doc.ImportConfigData(pvmm_all);
    EXPECT_EQ(m_host.m_offered.size(), 86u);
    EXPECT_FALSE(m_doc.IsModified());

    // Cancel on the mode question: nothing asked beyond it.
    m_host.m_offered.clear();
    // No mode is left either, which the host gives as Cancel.
    m_doc.ImportConfigData(pvmm_expensetypes);
    EXPECT_TRUE(m_host.m_offered.empty());
}

TEST_F(ConfigImportTest, ResetAsksAboutCustomisedTemplatesOnlyWhenTemplatesAreReset)
{
    CConfigObjectMapMgr& forms = List(m_doc, 59);
    CConfigObjectMapMgr& templates = List(m_doc, 55);
    Put(forms, "Pedigree", "mine", 1);
    Put(templates, "Customised", "my layout", 3);

    {
        // 59 is a list of forms and not of templates, so the confirmation is the one question
        // asked.
        CMessageBoxScript script({IDYES});
        m_doc.ResetConfigData(59);
        EXPECT_EQ(script.GetAsked().size(), 1u);
        // These forms have no defaults, so the reset leaves the list empty.
        EXPECT_EQ(forms.m_definitions.GetCount(), 0);
    }
    // A built-in template (empty definition); the rebuild of the lists above would drop one
    // that the record kind does not offer.
    Put(templates, "Stock", "", 2);
    {
        // Cancel on the template question changes nothing at all.
        CMessageBoxScript script({IDYES, IDCANCEL});
        // The question about templates has to come before the first list is touched; otherwise
        // Feed would be lost by the time Cancel is answered. The 2 templates are Customised and
        // Stock.
        m_doc.ResetConfigData(pvmm_all);
        EXPECT_EQ(script.GetAsked().size(), 2u);
        EXPECT_EQ(templates.m_definitions.GetCount(), 2);
        EXPECT_EQ(Definition(List(m_doc, pvmm_expensetypes), "Feed"), "my feed");
    }
    {
        // No: the templates with a definition of their own stay.
        CMessageBoxScript script({IDYES, IDNO});
        m_doc.ResetConfigData(55);
        EXPECT_EQ(Definition(templates, "Stock"), "<none>");
        EXPECT_EQ(Definition(templates, "Customised"), "my layout");
        EXPECT_TRUE(m_doc.IsModified());
    }
    {
        CMessageBoxScript script({IDYES});
        m_doc.ResetConfigData(pvmm_textstyles);
        EXPECT_EQ(script.GetAsked().size(), 1u);
        // Takes over from the script above for the rest of the block, so this reset is refused and
        // Feed stays.
        CMessageBoxScript no({IDNO});
        m_doc.ResetConfigData(pvmm_expensetypes);
        EXPECT_EQ(Definition(List(m_doc, pvmm_expensetypes), "Feed"), "my feed");
    }
}
}  // namespace
