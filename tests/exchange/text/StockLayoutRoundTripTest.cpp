// What the program exports with each of the animals' stock layouts imports back through an import
// layout of the same columns: the same animals, and each the same in every column of the layout.
#include "foundation/ConfigObjectMapMgr.h"

#include "exchange/layouts/TextLayouts.h"
#include "exchange/text/ImportTextItem.h"
#include "exchange/text/TextExportWriter.h"
#include "forms/output/AdornedOutputField.h"

#include "tests/exchange/text/LayoutColumns.h"
#include "tests/exchange/text/TextImportTestSupport.h"
#include "tests/records/contact/ContactTestDoc.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The animals in the order of their names, so that two databases list them alike.
std::vector<int> ByName(CReg& reg)
{
    std::vector<int> entries;
    for (int e = reg.m_allocMap.FindNextEnt(0); e != ENTRY_NONE; e = reg.m_allocMap.FindNextEnt(e + 1))
        entries.push_back(e);
    std::sort(entries.begin(), entries.end(), [&](int a, int b) {
        return reg.GetEnt(a)->GetTextFieldVal(a_str_name) < reg.GetEnt(b)->GetTextFieldVal(a_str_name);
    });
    return entries;
}

// A herd of twelve, each with a breeder, whose names hold the delimiter, double quotes and a
// line break; titles, dates, registration numbers and varieties as a breeder keeps them.
void MakeHerd(CContactTestDoc& doc)
{
    const int hill = AddContact(doc, {"Mr", "Tom", "Hill"});
    const int smith = AddContact(doc, {"Mrs", "Ann", "Smith"});
    const struct {
        const char* name;
        int sex, father, mother;  // parents by index into this table, -1 none
        const char* title;
        const char* regNo;
        int year;
    } animals[] = {
        {"Smith, Rex", sex_male, -1, -1, "CH", "R-1", 2018},
        {"Pip \"Junior\"", sex_female, -1, -1, "", "R-2", 2018},
        {"Line\r\nBreak", sex_female, 0, 1, "GR CH", "", 2019},
        {"Kit", sex_male, 0, 1, "", "R,4", 2019},
        {"Ann's Pride", sex_female, 3, 2, "", "", 2020},
        {"Bob", sex_male, 3, 2, "CH", "R-6", 2020},
        {"Cara \"Cee\", the Second", sex_female, 5, 4, "", "R-7", 2021},
        {"Dot", sex_female, 5, 4, "", "", 2021},
        {"Eli", sex_male, 3, 6, "", "R-9", 2022},
        {"Fay", sex_female, 8, 7, "", "", 2022},
        {"Gus", sex_male, 8, 7, "", "R-11", 2023},
        {"Hal", sex_male, 10, 9, "", "", 2023},
    };
    std::vector<int> entries;
    CRegDocBatch batch(&doc, 1);
    for (size_t i = 0; i < std::size(animals); ++i) {
        const auto& a = animals[i];
        CEnt* e = doc.Animals().NewEnt();
        e->SetTextFieldVal(a_str_name, a.name);
        e->SetBOOLFieldVal(a_flag_male, a.sex == sex_male);
        if (a.father >= 0)
            e->SetRefFieldVal(a_refanimal_father, entries[static_cast<size_t>(a.father)]);
        if (a.mother >= 0)
            e->SetRefFieldVal(a_refanimal_mother, entries[static_cast<size_t>(a.mother)]);
        e->SetRefFieldVal(a_refcontact_breeder, i % 2 ? smith : hill);
        if (i % 3 == 0)
            e->SetRefFieldVal(a_refcontact_owner, i % 2 ? hill : smith);
        if (*a.title) {
            CString full, style;
            CTestLookups().FindTitleByShort(a.title, full, style);
            e->SetTextFieldVal(a_str_title_short, a.title);
            e->SetTextFieldVal(a_str_title_full, full);
        }
        e->SetTextOrNullStr(a_str_regno, a.regNo);
        e->SetTextFieldVal(a_str_breeddb_var, i % 2 ? "Self Black" : "Dutch, Red");
        e->SetDateFieldVal(a_date_birth, a.year, 3, 4 + static_cast<int>(i));
        entries.push_back(e->GetEntryNo());
        doc.Animals().AddNewEnt(e);
    }
    batch.End(1, 0, 0);
}

}  // namespace

TEST(StockLayoutRoundTripTest, EveryStockLayoutsFileImportsBackWithEveryRecordAndFieldEqual)
{
    CContactTestDoc source;
    MakeHerd(source);
    CReg& herd = source.Animals();
    ASSERT_GT(CreateDefaultExportLayouts(herd), 0);
    const CMapStringToString& layouts = herd.GetListManager(CReg::listExportLayouts)->m_definitions;
    int nLayouts = 0, nUnquoted = 0;
    for (POSITION pos = layouts.GetStartPosition(); pos;) {
        CString name, definition;
        layouts.GetNextAssoc(pos, name, definition);
        SCOPED_TRACE(name.GetString());
        CImportReport report;
        CExportTextFileLayout layout;
        ASSERT_TRUE(LoadExportLayout(layouts, name, layout, report));
        ++nLayouts;
        nUnquoted += QuoteOfKind(layout.m_nQuoteKind, layout.m_strOtherQuote) == 0;
        const CString written = ExportTextToString(herd, ByName(herd), layout, report);

        // The import layout of the same columns, with the layout's delimiter and quotation.
        CContactTestDoc target;
        const CImportTextFileLayout columns = ImportLayoutFor(target.Animals(), layout);

        CImportScript script;
        CTestLookups lookups;
        CImportReport imported;
        CImportContext context(target, script, imported, "herd.csv", &lookups);
        context.m_options.bAutomaticMode = TRUE;
        CImportTextFileSettings settings;
        ASSERT_TRUE(RunTextImport(context, breg_animals, settings, columns,
                                  reinterpret_cast<const BYTE*>(written.GetString()),
                                  static_cast<size_t>(written.GetLength())))
            << imported.Format().GetString();
        EXPECT_EQ(target.Animals().GetEntCount(), herd.GetEntCount()) << written.GetString();
        CImportReport again;
        EXPECT_EQ(ExportTextToString(target.Animals(), ByName(target.Animals()), layout, again), written);
    }
    EXPECT_EQ(nLayouts, 4);
    EXPECT_EQ(nUnquoted, 2);  // the text expansions quote only what needs it
}
