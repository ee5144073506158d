// The rules around the user's forms: which form is current, checking and making a new form,
// and exporting the displayed form as a database of its own.
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"

#include "foundation/ConfigObjectMapMgr.h"

#include "database/RegDocSettings.h"
#include "registers/CurrentForm.h"
#include "registers/FormMapMgr.h"

#include "breeding/document/PvDoc.h"
#include "forms/FormExport.h"
#include "forms/NewUserForm.h"

#include "tests/forms/support/TestForms.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

CString Def(const CNamedStringMap& map, const char* name)
{
    CString text = "<none>";
    map.Lookup(name, text);
    return text;
}

// Holds one definition map and one number map for each form type, and a CUserFormMaps that points
// into them. The pointers refer to this very object: a copy would still point at the maps of the
// original, so it is used in place and outlives the calls that get its maps.
struct WorkingMaps {
    CNamedStringMap definitions[FORMTYPE_COUNT];
    CNamedIntMap numbers[FORMTYPE_COUNT];
    CUserFormMaps maps;
    WorkingMaps()
    {
        for (int i = 0; i < FORMTYPE_COUNT; ++i) {
            maps.definitions[i] = &definitions[i];
            maps.numbers[i] = &numbers[i];
        }
    }
};

}  // namespace

TEST(CurrentForm, DefaultFormThenFirstAndStoredAsCurrent)
{
    CFormsTestDoc t;
    CConfigObjectMapMgr& forms = *t.reg->GetUserFormMapMgr(FORMTYPE_TEXT);
    // An empty manager gets its sample forms, and the kind's default form is current.
    EXPECT_EQ(ChooseCurrentFormName(*t.reg, FORMTYPE_TEXT), "Details Sample");
    // This has to follow the call above, since choosing the current form is what put the sample
    // forms into the manager.
    EXPECT_GT(forms.m_definitions.GetCount(), 1);

    SetCurrentFormName(*t.reg, FORMTYPE_TEXT, "Stock Text");
    // A stored name that still has a form wins over the default form.
    EXPECT_EQ(ChooseCurrentFormName(*t.reg, FORMTYPE_TEXT), "Stock Text");

    // A deleted current form: the default form, stored as current.
    forms.m_definitions.RemoveKey("Stock Text");
    EXPECT_EQ(ChooseCurrentFormName(*t.reg, FORMTYPE_TEXT), "Details Sample");
    // Reads the stored name on its own, which shows that the replacement was saved and not just
    // returned.
    EXPECT_EQ(GetCurrentFormName(*t.reg, FORMTYPE_TEXT), "Details Sample");

    // Without the default either: the first form.
    forms.m_definitions.RemoveKey("Details Sample");
    // The added form also keeps the manager from being empty, the state in which the sample forms,
    // with the default among them, are put in.
    forms.m_definitions.SetAt("A first", "x");
    EXPECT_EQ(ChooseCurrentFormName(*t.reg, FORMTYPE_TEXT), "A first");
    EXPECT_EQ(GetCurrentFormName(*t.reg, FORMTYPE_TEXT), "A first");

    // No form and no sample form of the type: none.
    EXPECT_EQ(ChooseCurrentFormName(*t.reg, FORMTYPE_HTML), "");
}

TEST(NewUserForm, NameCharactersAndNamesOfEveryType)
{
    WorkingMaps w;
    // The name is entered under one form type only. The check is given the maps of all types and
    // no type to look in, so a name is used up for every type at once.
    w.definitions[FORMTYPE_TEXT].SetAt("Taken", "x");
    // An empty message means that the name is accepted. Otherwise the whole text is compared,
    // including the character it quotes: two bytes for "\xC3\xA9", three for "\xE2\x82\xAC".
    // Cutting such a character after its first byte would leave broken UTF-8 in the message.
    struct Case {
        const char* name;
        const char* message;
    } cases[] = {
        {"Pedigrees - My Custom Layout", ""},
        {"a_b-c.d,e;f&g$h*i(j)k@l+m#n/o'p%q 1", ""},
        {"Time: 3", "You may not use the : character here"},
        {"Say \"hi\"", "You may not use the \" character here"},
        {"Tab\there", "You may not use the \t character here"},
        // A character of several bytes is named whole.
        {"Caf\xC3\xA9", "You may not use the \xC3\xA9 character here"},
        {"5 \xE2\x82\xAC off", "You may not use the \xE2\x82\xAC character here"},
        {"Taken", "There is already a form with this name. Please choose a different name."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckNewFormName(c.name, w.maps), c.message) << c.name;
}

TEST(NewUserForm, MadeByATemplateOrCopiedFromAUserTemplate)
{
    CFormsTestDoc t;
    t.reg->CreateDefaultLists();
    WorkingMaps w;
    // One request serves all the calls below and only the changed fields are set again, so the
    // form type stays the same throughout.
    CNewUserFormRequest request;
    request.nFormType = FORMTYPE_TEXT;
    request.strName = "Mine";
    request.strTemplateName = "Record Details";

    // The wizard starts from the default layout; what it chooses makes the form.
    CString started;
    // Stands in for the wizard: it gets the choice already filled in, changes it in place and
    // returns true to go on. The layout is noted before it is overwritten, so that the default can
    // be checked afterwards.
    auto chooseFancy = [&](CFormTemplate&, std::unique_ptr<CFormTemplateData>& choice) {
        started = choice->m_strLayout;
        choice->m_strLayout = "Fancy";
        return true;
    };
    ASSERT_TRUE(MakeNewUserForm(*t.reg, request, w.maps, chooseFancy));
    EXPECT_EQ(started, "Plain");
    CTestForm form(FORMTYPE_TEXT);
    ASSERT_TRUE(form.LoadFromString(Def(w.definitions[FORMTYPE_TEXT], "Mine")));
    // The layout comes from the callback and the style from the template's own data.
    EXPECT_EQ(form.m_strText, "layout Fancy style 2");
    int number = 0;
    // The form's number is stored under the same name in the map beside the definitions; a new
    // form needs both entries.
    EXPECT_TRUE(w.numbers[FORMTYPE_TEXT].Lookup("Mine", number));
    EXPECT_EQ(number, 44);

    // Cancelling the template's wizard adds nothing.
    request.strName = "Cancelled";
    // Returning false is the cancel. MakeNewUserForm passes it on as its own result and must not
    // have touched the maps by then.
    EXPECT_FALSE(MakeNewUserForm(*t.reg, request, w.maps, [](auto&, auto&) { return false; }));
    EXPECT_EQ(Def(w.definitions[FORMTYPE_TEXT], "Cancelled"), "<none>");

    // A copy of a built-in template takes its built-in definition.
    request.bCreateNew = FALSE;
    request.strName = "Copied";
    request.strUserTemplate = "Record Details - Styled Plain";
    // Copying asks nothing, so no wizard callback is given.
    ASSERT_TRUE(MakeNewUserForm(*t.reg, request, w.maps, nullptr));
    ASSERT_TRUE(form.LoadFromString(Def(w.definitions[FORMTYPE_TEXT], "Copied")));
    EXPECT_EQ(form.m_strText, "layout Plain style 2");
    request.strName = "Copied stock";
    request.strUserTemplate = "Stock Text";
    ASSERT_TRUE(MakeNewUserForm(*t.reg, request, w.maps, nullptr));
    // A stock form's definition is copied word for word, while the template's one above is first
    // made from its layout and style.
    EXPECT_EQ(Def(w.definitions[FORMTYPE_TEXT], "Copied stock"), "stock definition");
    request.strUserTemplate = "No such template";
    request.strName = "Nothing";
    // An unknown template name is reported by the return value and not by an exception.
    EXPECT_FALSE(MakeNewUserForm(*t.reg, request, w.maps, nullptr));
}

TEST(FormExport, TheDisplayedFormAloneInANewDatabase)
{
    CPvDoc source;
    {
        // The script lives only as long as this block, so it is in place for OnNewDocument and
        // gone before the export.
        CMessageBoxScript script;
        source.OnNewDocument();
    }
    // The same register number is read again from the exported file, so the two must stay equal.
    CReg* reg = source.GetReg(1);
    ASSERT_NE(reg, nullptr);
    CConfigObjectMapMgr& forms = *reg->GetUserFormMapMgr(FORMTYPE_TEXT);
    forms.m_definitions.SetAt("Exported", "my form's definition");
    // The number is kept in a map of its own, apart from the definition, and the export has to
    // carry over both.
    forms.m_ids.SetAt("Exported", 43);
    // ExportFormAsDatabase takes a form type but no form name, so the form to be exported has to
    // be made the current one first.
    SetCurrentFormName(*reg, FORMTYPE_TEXT, "Exported");
    // getenv returns null when the variable is not set, hence the test before its value goes into
    // the string.
    const CString path = CString(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/exported.vdb";
    ASSERT_TRUE(ExportFormAsDatabase(*reg, FORMTYPE_TEXT, path));

    // A second document reads the file back, so the checks below see what was written and not what
    // the source still holds in memory.
    CPvDoc opened;
    {
        CMessageBoxScript script;
        ASSERT_TRUE(opened.OnOpenDocument(path));
    }
    CReg* target = opened.GetReg(1);
    EXPECT_EQ(Def(target->GetUserFormMapMgr(FORMTYPE_TEXT)->m_definitions, "Exported"), "my form's definition");
    int number = 0;
    EXPECT_TRUE(target->GetUserFormMapMgr(FORMTYPE_TEXT)->m_ids.Lookup("Exported", number));
    EXPECT_EQ(number, 43);
    // The export carries the form but no records: every register of the new database must be
    // empty.
    for (int r = 0; r < opened.GetRegCount(); ++r)
        EXPECT_EQ(opened.GetReg(r)->GetEntCount(), 0) << r;
}
