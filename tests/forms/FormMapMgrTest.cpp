// The form lists of a register: availability of built-in entries, the templates manager's
// built-in entries (made on demand, never stored), the forms manager's sample forms, and the
// form base's own part of a definition.
#include "platform/base/Archive.h"
#include "platform/base/Assert.h"
#include "platform/base/Exceptions.h"
#include "platform/base/File.h"

#include "foundation/PackedArray.h"

#include "registers/FormMapMgr.h"

#include "tests/forms/support/TestForms.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<char>;

// Writes the manager through an archive to one scratch file and returns the file's raw bytes, so
// two managers can be compared by what they store. Each call reuses the same path. That works
// because modeCreate starts the file afresh and the result is a copy in memory, so a later call
// can't change bytes returned earlier.
Bytes Store(CConfigObjectMapMgr& mgr)
{
    const std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/forms.bin";
    {
        // The inner block ends the life of the archive and then of the file before the path is
        // opened for reading. Without it the reader could find the file short, with bytes still in
        // a buffer.
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        mgr.Serialize(ar);
        // Closing flushes the archive's buffer while the file object below it still exists.
        ar.Close();
    }
    std::ifstream in(path, std::ios::binary);
    // The stream-buffer iterators take every byte as it is. Formatted stream iterators would skip
    // bytes that look like white space.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A file whose every write fails as on a full disk.
class CFullFile : public CFile {
public:
    // The archive buffers what it is given, so this exception comes up only when the buffer is
    // flushed, which may be in the middle of a Serialize or at Close.
    void Write(const void*, UINT) override { AfxThrowFileException(CFileException::diskFull); }
};

// Sets the global system level for one scope. The destructor puts the old value back even when an
// ASSERT leaves the test early. Guards may nest: with 4 set first and 5 after it, leaving the
// scope restores 4 and then the level from before the test.
struct SystemLevel {
    explicit SystemLevel(int n) : saved(CEntConfig::s_nSystemLevel) { CEntConfig::s_nSystemLevel = n; }
    ~SystemLevel() { CEntConfig::s_nSystemLevel = saved; }
    int saved;
};

// Precondition: the register already has a CFormMapMgr for this type, since the result of the cast
// is dereferenced at once. The reference stays the register's.
CFormMapMgr& Templates(CReg& reg, int type)
{
    return *dynamic_cast<CFormMapMgr*>(reg.GetSampleFormMapMgr(type));
}
CFormMapMgr& Forms(CReg& reg, int type)
{
    return *dynamic_cast<CFormMapMgr*>(reg.GetUserFormMapMgr(type));
}
CString Def(const CConfigObjectMapMgr& mgr, const char* name)
{
    CString text = "<none>";
    mgr.m_definitions.Lookup(name, text);
    return text;
}
// Works like Def: -99 comes back for a name without a number, and the tests use no such number for
// an entry.
int Num(const CConfigObjectMapMgr& mgr, const char* name)
{
    int n = -99;
    mgr.m_ids.Lookup(name, n);
    return n;
}
// Gives the text a real form saves, so that LoadFromString accepts it and it can be compared with
// generated definitions.
CString TextForm(const char* text)
{
    CTestForm form(FORMTYPE_TEXT);
    form.m_strText = text;
    return form.SaveToString();
}

}  // namespace

// The table pins a lowest level for three flags: 0x100 opens at 2, 0x200 at 5 and 0x400 at 7. With
// 0x4 or 0x20000 an entry stays closed even at level 9. Flags add up as conditions: 0x600 at level
// 6 meets 0x200 but not 0x400, so the entry is unavailable, and 0x4 | 0x100 fails at 9 although
// 0x100 alone would pass.
TEST(FormEntryAvailability, FlagsAgainstSystemLevels)
{
    struct Case {
        DWORD flags;
        int level;
        BOOL available;
    } cases[] = {
        {0, 1, TRUE},     {0x4, 9, FALSE},   {0x20000, 9, FALSE},     {0x100, 1, FALSE},
        {0x100, 2, TRUE}, {0x200, 4, FALSE}, {0x200, 5, TRUE},        {0x400, 6, FALSE},
        {0x400, 7, TRUE}, {0x600, 6, FALSE}, {0x4 | 0x100, 9, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CEntConfig::IsFormEntryAvailable(c.flags, c.level), c.available)
            << std::hex << c.flags << " at level " << std::dec << c.level;
}

// The own part is a packed string array holding exactly one item, "a". A second item, another
// letter and an empty array are each refused, and so is text that isn't a packed array, so a
// change to what SaveOwnPart writes has to be matched in LoadOwnPart.
TEST(FormOwnPart, OnlyTheOneVersionLetterLoads)
{
    EXPECT_TRUE(CForm::LoadOwnPart(CForm::SaveOwnPart()));
    struct Case {
        std::vector<const char*> items;
        BOOL loads;
    } cases[] = {{{"a"}, TRUE}, {{"a", "x"}, FALSE}, {{"b"}, FALSE}, {{}, FALSE}};
    for (const Case& c : cases) {
        CStringArray items;
        for (const char* s : c.items)
            items.Add(s);
        EXPECT_EQ(CForm::LoadOwnPart(PackStringArray(items)), c.loads) << c.items.size();
    }
    EXPECT_FALSE(CForm::LoadOwnPart("not packed at all"));
}

TEST(FormTemplate, LayoutsNumbersDefaultAndWizardTitles)
{
    CTestFormTemplate tmpl(FORMTYPE_TEXT, 43, "Details");
    tmpl.AddLayout("First", TextForm("1"));  // -1: the template's number
    // The 0 keeps this layout out of GetLayouts, and the last argument is the value GetLayouts
    // returns beside a listed name, as with 9 for "Third".
    tmpl.AddLayout("Second", TextForm("2"), 50, 0, 7);
    tmpl.AddLayout("Third", TextForm("3"), 51, 1, 9);
    EXPECT_EQ(tmpl.GetLayoutNumber("First"), 43);
    EXPECT_EQ(tmpl.GetLayoutNumber("Second"), 50);
    // The first layout added becomes the default without being asked for.
    EXPECT_EQ(tmpl.m_data.m_strLayout, "First");
    EXPECT_EQ(tmpl.m_nSetUps, 0);  // it had layouts: no set-up
    CStringArray names;
    CArray<int, int> values;
    tmpl.GetLayouts(names, values);
    ASSERT_EQ(names.GetSize(), 2);  // "Second" is not listed, yet can be chosen
    EXPECT_EQ(names[0], "First");
    EXPECT_EQ(names[1], "Third");
    EXPECT_EQ(values[1], 9);
    EXPECT_EQ(tmpl.m_nSetUps, 0);

    // A layout of the name replaces the earlier one and the default stays.
    tmpl.AddLayout("First", TextForm("1b"), 60);
    // Replacing works by name: the number moves from 43 to 60, and no second "First" is made.
    EXPECT_EQ(tmpl.GetLayoutNumber("First"), 60);
    EXPECT_EQ(tmpl.m_data.m_strLayout, "First");

    EXPECT_EQ(tmpl.GetWizardTitle(TRUE), "Form Wizard");
    EXPECT_EQ(tmpl.GetWizardTitle(FALSE), "Template Wizard");
    // The %s takes nothing for a form and "Template " with its trailing space for a template, so
    // the pattern itself has no space before "Wizard".
    tmpl.m_strWizardTitlePattern = "Record Details %sWizard";
    EXPECT_EQ(tmpl.GetWizardTitle(TRUE), "Record Details Wizard");
    EXPECT_EQ(tmpl.GetWizardTitle(FALSE), "Record Details Template Wizard");
}

TEST(FormTemplate, GeneratesFormsFromTheChoice)
{
    CTestFormTemplate tmpl(FORMTYPE_TEXT, 43, "Details");
    // These layouts are added only when the template sets itself up, which happens on first need.
    // The -1 again stands for the template's own number, here 43.
    tmpl.m_layoutsToAdd = {{"Plain", -1, 1}, {"Fancy", 44, 1}};
    CString definition = "old";
    int number = 0;
    auto choice = tmpl.CreateChoice("Fancy", 3);
    // With the number-only flag the old definition is cleared, not kept, and the number still
    // comes from the chosen layout: "Fancy" gives 44 where the template has 43.
    tmpl.GenerateFormDefinition(FORM_MAKE_NUMBER_ONLY, nullptr, *choice, definition, number, "");
    EXPECT_EQ(tmpl.m_nSetUps, 1);
    EXPECT_TRUE(definition.IsEmpty());
    EXPECT_EQ(number, 44);

    tmpl.GenerateFormDefinition(0, nullptr, *choice, definition, number, "extra");
    CTestForm form(FORMTYPE_TEXT);
    ASSERT_TRUE(form.LoadFromString(definition));
    EXPECT_EQ(form.m_strText, "layout Fancy style 3 param extra");
    EXPECT_EQ(number, 44);

    // The defaults: the first layout and no style.
    tmpl.GenerateFormDefinition(0, nullptr, *tmpl.CreateChoice("", -1), definition, number, "");
    ASSERT_TRUE(form.LoadFromString(definition));
    EXPECT_EQ(form.m_strText, "layout Plain style -1");
    EXPECT_EQ(number, 43);

    // A layout the template lacks loads nothing into the form.
    tmpl.GenerateFormDefinition(0, nullptr, *tmpl.CreateChoice("Missing", -1), definition, number, "");
    ASSERT_TRUE(form.LoadFromString(definition));
    // The layout would have supplied the start of the text. As none was loaded, only the style
    // part is appended to an empty form, and the number falls back to the template's 43.
    EXPECT_EQ(form.m_strText, " style -1");
    EXPECT_EQ(number, 43);
}

TEST(FormMapMgr, TemplatesManagerMakesBuiltInEntriesAndKeepsTheUsers)
{
    SystemLevel level(4);
    CFormsTestDoc t;
    CFormMapMgr& templates = Templates(*t.reg, FORMTYPE_TEXT);
    EXPECT_EQ(templates.m_strKindName, "Template");
    EXPECT_EQ(Forms(*t.reg, FORMTYPE_TEXT).m_strPluralName, "Forms");
    // A user template of a sample entry's name stays as it is.
    templates.m_definitions.SetAt("Record Details - Styled Plain", "mine");
    templates.m_ids.SetAt("Record Details - Styled Plain", 1);
    templates.m_definitions.SetAt("Old built-in", "");
    templates.m_ids.SetAt("Old built-in", 2);
    templates.CreateDefaults(0);
    EXPECT_EQ(Def(templates, "Record Details - Styled Plain"), "mine");
    EXPECT_EQ(Def(templates, "Old built-in"), "<none>");
    EXPECT_EQ(Def(templates, "Record Details - Styled Never"), "<none>");  // flag 0x4
    EXPECT_EQ(Def(templates, "Record Details - Styled Later"), "<none>");  // 0x200 needs level 5
    EXPECT_EQ(Def(templates, "Stock Text"), "");
    EXPECT_EQ(Num(templates, "Stock Text"), 7);
    EXPECT_EQ(Def(templates, "Internal"), "<none>");  // 0x20000

    // The level is read on each call, so running CreateDefaults again at level 5 adds the entry
    // that 4 held back.
    SystemLevel higher(5);
    templates.CreateDefaults(0);
    EXPECT_EQ(Def(templates, "Record Details - Styled Later"), "");
    EXPECT_EQ(Num(templates, "Record Details - Styled Later"), 44);

    CStringArray fixed, undeletable;
    templates.GetFixedNames(fixed);
    ASSERT_EQ(fixed.GetSize(), 1);
    EXPECT_EQ(fixed[0], "Record Details - Styled Plain");
    // The array still holds one name from the call above, so a size of 0 also shows that
    // GetFixedNames empties it first.
    Forms(*t.reg, FORMTYPE_TEXT).GetFixedNames(fixed);
    EXPECT_EQ(fixed.GetSize(), 0);
}

TEST(FormMapMgr, BuiltInTemplatesAreNeverStoredAndStayHeld)
{
    CFormsTestDoc t;
    CFormMapMgr& templates = Templates(*t.reg, FORMTYPE_TEXT);
    templates.CreateDefaults(0);
    const int held = int(templates.m_definitions.GetCount());
    ASSERT_GT(held, 0);
    CFormMapMgr empty(FORMTYPE_TEXT, FALSE);
    // The built-in entries must leave no trace in the bytes, not even a count. The two checks
    // after it show that storing doesn't cost the manager its entries in memory.
    EXPECT_EQ(Store(templates), Store(empty));  // two empty maps
    EXPECT_EQ(templates.m_definitions.GetCount(), held);
    EXPECT_EQ(templates.m_ids.GetCount(), held);

    // A user template is stored; a number without a definition is not.
    templates.m_definitions.SetAt("Mine", TextForm("x"));
    templates.m_ids.SetAt("Mine", 43);
    templates.m_ids.SetAt("Stray", 1);
    CFormMapMgr only(FORMTYPE_TEXT, FALSE);
    only.m_definitions.SetAt("Mine", TextForm("x"));
    only.m_ids.SetAt("Mine", 43);
    // Just one entry is stored on each side, so the order in which a map is walked can't make the
    // bytes differ.
    EXPECT_EQ(Store(templates), Store(only));
    EXPECT_EQ(Num(templates, "Stray"), 1);

    // A failed store gives every entry back too.
    for (int i = 0; i < 20; ++i) {
        CString name;
        name.Format("User %d with a name long enough to fill the buffer of the archive", i);
        templates.m_definitions.SetAt(name, TextForm(name));
        templates.m_ids.SetAt(name, i);
    }
    const INT_PTR before = templates.m_definitions.GetCount();
    CFullFile full;
    EXPECT_THROW(
        {
            CArchive ar(&full, CArchive::store, 128);
            templates.Serialize(ar);
            ar.Close();
        },
        CFileException);
    EXPECT_EQ(templates.m_definitions.GetCount(), before);
    EXPECT_EQ(Def(templates, "Stock Text"), "");
    EXPECT_EQ(Num(templates, "Stray"), 1);
}

TEST(FormMapMgr, FormsManagerGetsSampleFormsAndStoresBuiltInsEmpty)
{
    // Level 6 satisfies flag 0x200, which lets "Later Sample" in.
    SystemLevel level(6);
    CFormsTestDoc t;
    t.reg->CreateDefaultLists();
    CFormMapMgr& forms = Forms(*t.reg, FORMTYPE_TEXT);
    CTestForm text(FORMTYPE_TEXT);
    // Unlike the templates manager, the forms manager holds a sample entry as a finished form
    // generated from its layout, style and parameter. Only the stock entry stays empty here.
    ASSERT_TRUE(text.LoadFromString(Def(forms, "Details Sample")));
    EXPECT_EQ(text.m_strText, "layout Plain style 2");
    EXPECT_EQ(Num(forms, "Details Sample"), 43);
    ASSERT_TRUE(text.LoadFromString(Def(forms, "Later Sample")));
    EXPECT_EQ(text.m_strText, "layout Fancy style 2 param p");
    EXPECT_EQ(Def(forms, "Stock Text"), "");
    EXPECT_EQ(Num(forms, "Stock Text"), 7);
    EXPECT_EQ(forms.m_definitions.GetCount(), 3);

    // A document sample form with a printer/paper name keeps it.
    CTestForm doc(FORMTYPE_DOCUMENT);
    ASSERT_TRUE(doc.LoadFromString(Def(Forms(*t.reg, FORMTYPE_DOCUMENT), "Card Sample")));
    EXPECT_EQ(doc.m_strText, "layout Blank style 1 param q");
    EXPECT_EQ(doc.m_strPrinterPaper, "Letter Paper");

    // A forms manager is stored whole, its built-in form with its empty definition.
    CFormMapMgr copy(FORMTYPE_TEXT, TRUE);
    CopyNamedMap(copy.m_definitions, forms.m_definitions);
    CopyNamedMap(copy.m_ids, forms.m_ids);
    const Bytes stored = Store(forms);
    EXPECT_EQ(stored, Store(copy));
    // Two managers with equal maps would store equal bytes even if both left the built-in form
    // out, so the name itself is looked for too.
    EXPECT_NE(std::string(stored.begin(), stored.end()).find("Stock Text"), std::string::npos);

    // Filled only while empty.
    forms.m_definitions.RemoveKey("Details Sample");
    forms.CreateDefaults(0);
    EXPECT_EQ(Def(forms, "Details Sample"), "<none>");
}

TEST(FormMapMgr, BuiltInDefinitionsAndRemovingEntries)
{
    CFormsTestDoc t;
    t.reg->CreateDefaultLists();
    CFormMapMgr& templates = Templates(*t.reg, FORMTYPE_TEXT);
    CString definition = "untouched";
    int number = -5;
    // On failure neither output is written, so a caller may preset its own defaults.
    EXPECT_FALSE(templates.GetBuiltInDefinition(FALSE, "Nothing", number, definition));
    EXPECT_EQ(definition, "untouched");
    EXPECT_EQ(number, -5);
    // TRUE asks only whether the entry exists and what its number is. The definition isn't
    // generated and the caller's text stays as it was.
    EXPECT_TRUE(templates.GetBuiltInDefinition(TRUE, "Record Details - Styled Plain", number, definition));
    EXPECT_EQ(definition, "untouched");
    EXPECT_EQ(number, 43);
    EXPECT_TRUE(templates.GetBuiltInDefinition(FALSE, "Record Details - Styled Plain", number, definition));
    EXPECT_EQ(definition, TextForm("layout Plain style 2"));
    // The register falls back on the stock form of the name.
    EXPECT_EQ(CFormMapMgr::GetRegBuiltInDefinition(*t.reg, FORMTYPE_TEXT, "Stock Text"), "stock definition");
    EXPECT_EQ(CFormMapMgr::GetRegBuiltInDefinition(*t.reg, FORMTYPE_TEXT, "Nothing"), "");

    templates.m_definitions.SetAt("Mine", "x");
    templates.m_ids.SetAt("Mine", 1);
    templates.m_definitions.SetAt("Half", "y");
    // FALSE removes the entries with empty definitions and leaves those with text, so "Mine" and
    // "Half" remain. TRUE further down removes whatever is left.
    templates.RemoveObjects(FALSE);
    EXPECT_EQ(templates.m_definitions.GetCount(), 2);
    EXPECT_EQ(Def(templates, "Mine"), "x");
    EXPECT_FALSE(templates.RemoveObject("Half"));  // it had no number
    EXPECT_TRUE(templates.RemoveObject("Mine"));
    templates.RemoveObjects(TRUE);
    EXPECT_EQ(templates.m_definitions.GetCount(), 0);
}

TEST(FormMapMgrDeathTest, SampleEntryOfAnUnregisteredTemplate)
{
    // The expected death is an assert, so with asserts compiled out the statement would run on and
    // the test would fail.
    if (!PV_ASSERTS_ON)
        GTEST_SKIP() << "asserts are off";
    // The statement runs in a child process, so all objects are built inside it and none outlive
    // it here. The sample entry names a template that AddFormTemplate never received. The last
    // argument is matched against the child's error output, so renaming the asserted variable
    // breaks this test.
    EXPECT_DEATH(
        {
            CEntConfig config;
            config.AddTextField(a_str_name, 0x43E, "Name\nName\nName\nName\n20", nullptr);
            config.BuildIndexes();
            CTestFormTemplate stray(FORMTYPE_TEXT, 1, "Stray");
            config.AddSampleForms(&stray, 0, "", "Only:Only::0::");
            CRegDoc doc;
            auto* reg = new CReg;
            reg->Init(&doc, &config);
            CFormMapMgr* templates = CFormMapMgr::Create(FORMTYPE_TEXT, FALSE);
            reg->AddListManager(templates);
            templates->CreateDefaults(0);
        },
        "pTemplate");
}
