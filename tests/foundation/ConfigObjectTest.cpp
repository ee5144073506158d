/*
 * Tests adding, editing and checking named configuration objects, using a small kind of object
 * whose edit dialog is replaced by a script. A test fills in the script, calls the manager or the
 * free function, and then looks at the maps, the change count and what the script recorded. The
 * manager reaches the test kind through function pointers set in its constructor. Message boxes
 * are answered and recorded by CMessageBoxScript, so nothing waits for a user.
 */
#include "platform/base/MessageBox.h"

#include "foundation/ConfigObject.h"
#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/PackedArray.h"

#include <gtest/gtest.h>

namespace {
// A kind with one text field, written as the packed array ["a", text].
struct EditScript {
    // Counts the calls of EditProperties, so a test can prove that the dialog was not reached.
    int calls = 0;
    // What the dialog returns: TRUE stands for confirmed, FALSE for cancelled.
    BOOL answer = TRUE;
    CString newText;  // empty: leave the text as it is
    // The idle value is -2 because -1 is already the id of a new object and could not be told from
    // a request to set it.
    int newId = -2;   // -2: leave the id
    CString lastCaption;
    BOOL lastIsNew = FALSE;
};

// Points to the script of the running fixture and is null outside it. EditProperties uses it
// without a check, so a test that can reach the dialog must use the fixture.
EditScript* g_script = nullptr;

class CTestCode : public CConfigObject {
public:
    void Reset() override { m_text = "default"; }
    CString SaveToString() const override
    {
        CStringArray a;
        a.Add("a");
        a.Add(m_text);
        return PackStringArray(a);
    }
    BOOL LoadFromString(const CString& text) override
    {
        // Resetting before the text is unpacked means that a refused text leaves the default and
        // not the previous value.
        Reset();
        CStringArray a;
        if (!UnpackStringArray(text, a) || a.GetSize() != 2 || a[0] != "a")
            return FALSE;
        m_text = a[1];
        return TRUE;
    }
    CString GetSummary() const override { return m_text; }
    // The new text and id are written into the object even when the answer is FALSE. A cancelled
    // edit therefore leaves a changed object behind, and the calling code must not store it.
    BOOL EditProperties(CWnd*, const CString& caption, BOOL bNew, void*, LPARAM) override
    {
        ++g_script->calls;
        g_script->lastCaption = caption;
        g_script->lastIsNew = bNew;
        if (!g_script->newText.IsEmpty())
            m_text = g_script->newText;
        if (g_script->newId != -2)
            m_nId = g_script->newId;
        return g_script->answer;
    }
    CString m_text;
};

CString Packed(const char* text)
{
    CStringArray a;
    a.Add("a");
    a.Add(text);
    return PackStringArray(a);
}

BOOL AddTestCode(const CString& name, CWnd* pParent, CNamedStringMap& defs, CNamedIntMap& ids,
                 ConfigObjectDefaultDefinitionFn fn, void* pOwner, LPARAM lUser)
{
    // The object lives only for this call; what is confirmed survives in the two maps.
    CTestCode temp;
    return AddNewConfigObject(name, pParent, "Code", temp, defs, ids, fn, pOwner, lUser);
}

BOOL EditTestCode(const CStringArray& fixed, const CString& name, CWnd* pParent, CNamedStringMap& defs,
                  CNamedIntMap& ids, ConfigObjectDefaultDefinitionFn fn, void* pOwner, LPARAM lUser)
{
    CTestCode temp;
    return EditConfigObjectByName(fixed, name, pParent, "Code", temp, defs, ids, fn, pOwner, lUser);
}

// Only "Fresh" has a default definition. For other names the empty string says that there is none.
CString DefaultCode(const CString& name, void*, LPARAM)
{
    return name == "Fresh" ? Packed("from default") : CString();
}

class CTestCodeMapMgr : public CConfigObjectMapMgr {
public:
    CTestCodeMapMgr()
    {
        // These pointers connect the general manager to the test kind. AddNew and EditByName on
        // the manager end up in the two functions above.
        m_pfnAdd = AddTestCode;
        m_pfnEdit = EditTestCode;
        m_pfnDefaultDefinition = DefaultCode;
    }
    void GetFixedNames(CStringArray& names) const override
    {
        names.RemoveAll();
        names.Add("Standard");
    }
    void OnChanged(void*) override { ++changes; }
    int changes = 0;
};

// The script is a member, and gtest builds a new fixture for each test, so settings and call
// counts do not carry over from one test to the next.
struct Fixture : ::testing::Test {
    EditScript script;
    void SetUp() override { g_script = &script; }
    void TearDown() override { g_script = nullptr; }
};

using ConfigObjectNames = Fixture;
}  // namespace

TEST_F(ConfigObjectNames, AddNewStoresOnlyWhenConfirmed)
{
    CTestCodeMapMgr mgr;
    script.answer = FALSE;
    EXPECT_FALSE(mgr.AddNew("X", nullptr, nullptr, 0));
    EXPECT_EQ(mgr.m_definitions.GetCount(), 0);
    EXPECT_STREQ(script.lastCaption, "New Code 'X'");
    EXPECT_TRUE(script.lastIsNew);

    script.answer = TRUE;
    script.newId = 12;
    EXPECT_TRUE(mgr.AddNew("X", nullptr, nullptr, 0));
    CString def;
    ASSERT_TRUE(mgr.m_definitions.Lookup("X", def));
    // The script sets no text and "X" has no default definition, so the text from Reset is what
    // gets stored.
    EXPECT_EQ(def, Packed("default"));
    int id = 0;
    EXPECT_TRUE(mgr.m_ids.Lookup("X", id));
    EXPECT_EQ(id, 12);
    // Two calls were made but one change is reported, because the cancelled one does not count.
    EXPECT_EQ(mgr.changes, 1);
}

TEST_F(ConfigObjectNames, EditByName)
{
    CTestCodeMapMgr mgr;
    mgr.m_definitions.SetAt("Mine", Packed("old"));
    mgr.m_ids.SetAt("Mine", 3);
    mgr.m_definitions.SetAt("Broken", "not packed");
    mgr.m_ids.SetAt("Broken", 4);

    // A fixed name, in any letter case, is refused before anything is shown.
    {
        CMessageBoxScript boxes;
        // The stored spelling is "Standard", so the refusal shows that fixed names are compared
        // without regard to case.
        EXPECT_FALSE(mgr.EditByName("STANDARD", nullptr, nullptr, 0));
        ASSERT_EQ(boxes.GetAsked().size(), 1u);
        EXPECT_STREQ(boxes.GetAsked()[0].text, "Sorry, this code is fixed and may not be edited.");
    }
    EXPECT_EQ(script.calls, 0);

    // Unchanged: no change reported.
    EXPECT_FALSE(mgr.EditByName("Mine", nullptr, nullptr, 0));
    // The dialog was shown and confirmed, but text and id stayed the same, so the result is FALSE
    // although the user did not cancel.
    EXPECT_EQ(script.calls, 1);
    EXPECT_STREQ(script.lastCaption, "'Mine' Code Properties");
    EXPECT_FALSE(script.lastIsNew);

    script.newText = "new";
    EXPECT_TRUE(mgr.EditByName("Mine", nullptr, nullptr, 0));
    CString def;
    mgr.m_definitions.Lookup("Mine", def);
    EXPECT_EQ(def, Packed("new"));
    EXPECT_EQ(mgr.changes, 1);

    // A changed id alone counts as a change.
    script.newText.Empty();
    script.newId = 30;
    EXPECT_TRUE(mgr.EditByName("Mine", nullptr, nullptr, 0));
    int id = 0;
    mgr.m_ids.Lookup("Mine", id);
    EXPECT_EQ(id, 30);

    // A definition the kind cannot read: nothing is shown.
    const int calls = script.calls;
    // The text "not packed" fails in LoadFromString, and the unchanged call count proves that the
    // dialog was not opened on it.
    EXPECT_FALSE(mgr.EditByName("Broken", nullptr, nullptr, 0));
    EXPECT_EQ(script.calls, calls);

    // No definition yet: the default-definition function supplies one.
    script.newId = -2;
    script.newText = "edited";
    EXPECT_TRUE(mgr.EditByName("Fresh", nullptr, nullptr, 0));
    mgr.m_definitions.Lookup("Fresh", def);
    // The edit starts from "from default" and the script replaces that text, so the edited version
    // is what ends up in the map.
    EXPECT_EQ(def, Packed("edited"));
}

TEST_F(ConfigObjectNames, CheckNameOrAdd)
{
    CNamedStringMap defs;
    CNamedIntMap ids;
    defs.SetAt("Known", Packed("k"));
    ids.SetAt("Known", 1);
    {
        CMessageBoxScript boxes;
        // The result says whether something was added, not whether the name is known: a known name
        // gives FALSE without asking.
        EXPECT_FALSE(CheckConfigObjectNameOrAdd("Known", nullptr, "Code", AddTestCode, defs, ids, nullptr, nullptr, 0));
        EXPECT_TRUE(boxes.GetAsked().empty());
    }
    {
        CMessageBoxScript boxes{IDNO};
        // Names in the maps are case sensitive, so "known" does not match "Known" and the question
        // appears. Answering no leaves the map as it was.
        EXPECT_FALSE(CheckConfigObjectNameOrAdd("known", nullptr, "Code", AddTestCode, defs, ids, nullptr, nullptr, 0));
        ASSERT_EQ(boxes.GetAsked().size(), 1u);
        EXPECT_STREQ(boxes.GetAsked()[0].text, "The code 'known' is not known.\n\nDid you mean to add a code?");
        EXPECT_EQ(defs.GetCount(), 1);
    }
    {
        CMessageBoxScript boxes{IDYES};
        // After yes, the dialog is confirmed by the script's default answer, and the new name is
        // stored beside "Known", giving two entries.
        EXPECT_TRUE(CheckConfigObjectNameOrAdd("known", nullptr, "Code", AddTestCode, defs, ids, nullptr, nullptr, 0));
        EXPECT_EQ(defs.GetCount(), 2);
    }
}

TEST(ConfigObject, PropertiesTexts)
{
    // No fixture is needed here, because these texts are built without opening the dialog.
    CTestCode code;
    EXPECT_EQ(code.m_nId, -1);
    EXPECT_STREQ(code.GetPropertiesTip("Text Style", 0),
                 "Click here to view/update the properties of the selected text style.");
    // A null kind name is accepted and simply leaves a gap before the full stop.
    EXPECT_STREQ(code.GetPropertiesTip(nullptr, 0), "Click here to view/update the properties of the selected .");
    EXPECT_STREQ(code.GetPropertiesTitle("Text Style", 0), "Text Style Properties");
}
