/*
 * Tests how a configuration turns specification strings into sample form rows, and how it builds a
 * list of default forms from those rows and a stock table. Each row is filed under the form type
 * that its template gives for the row's fourth parameter, and is then read by index or found by
 * its display title. The test is one sequence on a single configuration, so later steps rely on
 * the rows, titles and object names left by earlier ones. A stub template and a stub form manager
 * record how they are called.
 */
#include "foundation/ConfigObjectMapMgr.h"

#include "database/EntConfig.h"
#include "database/FormTemplate.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
// A text-form template whose set-up names its forms, and whose "html" sample forms are
// HTML forms.
class CTestTemplate : public CFormTemplate {
    DECLARE_DYNAMIC(CTestTemplate)

public:
    CTestTemplate() : CFormTemplate(1, "Pedigree") {}
    int GetFormType() const override { return 1; }
    std::unique_ptr<CForm> CreateFormObject() const override { return nullptr; }
    // The parameter is the fifth field of a row's specification, so one template can supply rows
    // to two form types.
    int GetFormTypeForParam(const CString& param4) const override { return param4 == "html" ? 2 : 1; }
    void SetUpLayouts() override
    {
        ++m_nSetUps;
        AddLayout("Standard Pedigree", "text");
    }
    int m_nSetUps = 0;
};
IMPLEMENT_DYNAMIC(CTestTemplate, CFormTemplate)

class CTestFormManager : public CFormManager {
public:
    // The result carries the row number: row 1 of kind 1 gives "form 1/1" and id 101, which cannot
    // be confused with the stock ids 7 to 9 used below.
    BOOL CreateFormFromSampleRow(int nFormKind, int nRow, CString& definition, int& nId) override
    {
        rows.push_back(nRow);
        definition.Format("form %d/%d", nFormKind, nRow);
        nId = 100 + nRow;
        return TRUE;
    }
    std::vector<int> rows;
};
}  // namespace

TEST(SampleForms, EntriesRowsTitlesAndDefaultForms)
{
    // The empty fifth field still gets its colon, so the object name stays in sixth place.
    EXPECT_EQ(FormatSampleFormSpec("Four", "4 generations", "4", 0x4, "", "Obj"), "Four:4 generations:4:4::Obj");
    CStringArray entries;
    entries.Add("a");
    entries.Add("b:c");
    // Entries are joined as they are: the colon inside "b:c" is not escaped.
    EXPECT_EQ(JoinWithSemicolons(entries), "a;b:c");

    CEntConfig cfg;
    auto* tmpl = new CTestTemplate;
    cfg.AddFormTemplate(tmpl);
    EXPECT_EQ(cfg.FindFormTemplate(1, "Pedigree"), tmpl);
    // The name has to match in case, and the form type has to match too.
    EXPECT_EQ(cfg.FindFormTemplate(1, "pedigree"), nullptr);
    EXPECT_EQ(cfg.FindFormTemplate(0, "Pedigree"), nullptr);

    // An empty specification: one row named by the template's set-up, without a title.
    cfg.AddSampleForms(tmpl, 3, "Plain ", nullptr);
    EXPECT_EQ(tmpl->m_nSetUps, 1);
    EXPECT_EQ(tmpl->m_data.m_nStyle, 3);  // the first style is the default
    // The fields are name, display title, second parameter, flags, fourth parameter and object
    // name. Trailing fields may be left out, as "Five" shows.
    const CString spec = CString("Three:3 generations:3:0::") + ";" + "Hidden:Hidden:1:4::Secret" + ";" +
                         "Web:Web page:0:0:html:" + ";" + "Five";
    cfg.AddSampleForms(tmpl, 4, "Styled ", spec);
    // Type 1 now has row 0 "Standard Pedigree", 1 "Three", 2 "Hidden" and 3 "Five". The html row
    // went to type 2, so it takes no number here.
    ASSERT_EQ(cfg.GetSampleFormCount(1), 4);
    ASSERT_EQ(cfg.GetSampleFormCount(2), 1);

    CString name, display, param2, param4, object, templateName;
    int group = -1;
    DWORD flags = 0;
    cfg.GetSampleFormRow(1, 0, &templateName, &name, &display, &group, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(templateName, "Pedigree");
    EXPECT_EQ(name, "Standard Pedigree");
    // A title is the template name, " - ", the group's prefix and the row's own title. This row
    // has none, so the prefix's trailing space ends the text.
    EXPECT_EQ(display, "Pedigree - Plain ");
    EXPECT_EQ(group, 3);
    cfg.GetSampleFormRow(1, 3, nullptr, &name, &display, nullptr, nullptr, &flags, nullptr, nullptr);
    EXPECT_EQ(name, "Five");
    EXPECT_EQ(display, "Pedigree - Styled Five");  // a lone name is its title too
    EXPECT_THROW(cfg.GetSampleFormRow(1, 4, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
                 CInvalidArgException);
    ASSERT_TRUE(cfg.FindSampleForm(1, "Pedigree - Styled Hidden", nullptr, &name, nullptr, &group, &param2, &flags,
                                   &param4, &object));
    EXPECT_EQ(name, "Hidden");
    EXPECT_EQ(group, 4);
    EXPECT_EQ(param2, "1");
    EXPECT_EQ(flags, 4u);
    EXPECT_EQ(object, "Secret");
    // The same title is found under type 2 and not under type 1, as a lookup stays within one form
    // type.
    EXPECT_FALSE(cfg.FindSampleForm(1, "Pedigree - Styled Web page", nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr));
    EXPECT_TRUE(cfg.FindSampleForm(2, "Pedigree - Styled Web page", nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr));

    CArray<int, int> indexes;
    CStringArray names;
    cfg.GetSampleFormGroups(tmpl, indexes, names);
    ASSERT_EQ(indexes.GetSize(), 2);
    // Each AddSampleForms call made a group, under the style number and prefix it was given.
    EXPECT_EQ(indexes[1], 4);
    EXPECT_EQ(names[1], "Styled ");

    tmpl->SetDescription("Pedigrees");
    cfg.SetSampleFormTitle(tmpl, "Pedigree - Styled 3 generations", "Three Generations", TRUE);
    // The row is still found by its old display title. The new title went into the object name,
    // after the template's description.
    cfg.FindSampleForm(1, "Pedigree - Styled 3 generations", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, &object);
    EXPECT_EQ(object, "Pedigrees - Three Generations");
    EXPECT_EQ(cfg.GetDefaultSampleFormName(1), "Pedigrees - Three Generations");

    // Default forms: rows with an object name that are offered by default, then stock forms.
    static const LPCTSTR stockNames[] = {"Card", "Pedigrees - Three Generations", "Internal", nullptr};
    // The stock arrays run in parallel: one index describes one form, and a null name ends the
    // table.
    static const LPCTSTR stockDefs[] = {"", "", "", nullptr};
    static const int stockIds[] = {7, 8, 9, 0};
    static const int stockKinds[] = {1, 1, 1, 0};
    static const LPCTSTR stockSecond[] = {"", "", "", nullptr};
    static const DWORD stockFlags[] = {0, 0, 0x20000, 0};
    cfg.SetKindPointers(stockNames, stockDefs, stockIds, stockKinds, stockSecond, stockFlags);
    CConfigObjectMapMgr list;
    list.m_definitions.SetAt("Old", "x");
    list.m_ids.SetAt("Old", 1);
    CTestFormManager forms;
    cfg.CreateDefaultForms(list, 1, forms);
    // Rows 0 and 3 have no object name, which leaves row 1.
    ASSERT_EQ(forms.rows.size(), 1u);  // "Secret" carries flag 0x4
    EXPECT_EQ(forms.rows[0], 1);
    CString definition;
    int id = 0;
    // The list is refilled, not added to, so an entry from before the call is gone.
    EXPECT_FALSE(list.m_ids.Lookup("Old", id));
    ASSERT_TRUE(list.m_definitions.Lookup("Pedigrees - Three Generations", definition));
    EXPECT_EQ(definition, "form 1/1");
    ASSERT_TRUE(list.m_ids.Lookup("Pedigrees - Three Generations", id));
    EXPECT_EQ(id, 101);  // the sample form wins over the stock form of the same name
    ASSERT_TRUE(list.m_ids.Lookup("Card", id));
    EXPECT_EQ(id, 7);
    // "Internal" is the stock form with flag 0x20000, and it is left out.
    EXPECT_FALSE(list.m_ids.Lookup("Internal", id));
    EXPECT_EQ(list.m_definitions.GetCount(), 2);
}
